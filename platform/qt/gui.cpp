// The control layer on Qt Widgets: the back-end of this machine's build and of the macOS build.
#include "platform/gui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/app.h"
#include "platform/backend.h"
#include "platform/qt/qt_gadget.h"

namespace plovex {

// A control: its widget, the widget that holds its children, and what the kind needs besides.
struct TGadget : QObject {
  TGadget(QWidget* widget, QWidget* client) : QObject(widget), widget(widget), client(client) {
    widget->setProperty("plovexGadget", QVariant::fromValue(static_cast<QObject*>(this)));
  }
  ~TGadget() override;

  QWidget* widget;
  QWidget* client;
  QLabel* status = nullptr;  // a window's status bar text
  int lastIndex = -1;        // a list's entry last selected, by the user or the program
};

namespace {

QString ToQt(TextView text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

Text FromQt(const QString& text) { return text.toStdU16String(); }

QWidget* ParentOf(TGadget* group) { return group ? group->client : nullptr; }

// Places a child control inside its group's client area and shows it.
template <typename W>
W* Place(W* widget, int x, int y, int w, int h) {
  widget->setGeometry(x, y, w, h);
  widget->show();
  return widget;
}

// The top-level window: a close request only posts WindowClose; activation posts WindowActivate.
class Window : public QWidget {
 public:
  TGadget* gadget = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    PostEvent(WindowClose, gadget);
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) PostEvent(WindowActivate, gadget);
    if (event->type() == QEvent::Move && event->spontaneous()) PostEvent(WindowMove, gadget);
    return QWidget::event(event);
  }
};

// A drop-down list. With macOS behaviour every opening reports the entry selected when the list
// closes, however it closes: by a pick, by Escape or a click elsewhere, or hidden by the toolkit
// (when the application loses the foreground, say).
class ComboBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  TGadget* gadget = nullptr;

  void showPopup() override {
    if (open) return QComboBox::showPopup();
    open = true;
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    popup->installEventFilter(this);
    // A list that was not shown, or one that opened and closed again within the call (a native
    // menu runs there until it closes), has closed already.
    if (!popup->isVisible()) Closed();
  }

  // Whether the user's change of the entry comes from the list's opening, whose closing reports it.
  bool OpeningReports() const { return open || closing; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && watched == view()->window()) Closed();
    return QComboBox::eventFilter(watched, event);
  }

 private:
  // The toolkit closes the list before it applies the pick, so the report waits until the pick
  // has been applied; it is dropped with the list if the list goes first.
  void Closed() {
    if (!std::exchange(open, false)) return;
    closing = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          closing = false;
          if (CurrentBehaviour() != Behaviour::MacOS) return;
          gadget->lastIndex = currentIndex();
          PostEvent(GadgetAction, gadget, currentIndex());
        },
        Qt::QueuedConnection);
  }

  bool open = false;     // the list is open
  bool closing = false;  // the list has closed and its report waits
};

// A check box that toggles on a click anywhere in its rectangle, as the desktop systems' own do;
// the toolkit's reacts only on its indicator and the label's text.
class CheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Reports the text field's loss of focus.
class FocusWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut)
      PostEvent(GadgetLostFocus, GadgetOf(static_cast<QWidget*>(watched)));
    return false;
  }
};

}  // namespace

TGadget::~TGadget() { backend::DropEvents(this); }

QWidget* GadgetWidget(TGadget* gadget) { return gadget->widget; }
QWidget* GadgetClient(TGadget* gadget) { return gadget->client; }
TGadget* GadgetOf(QWidget* widget) {
  return static_cast<TGadget*>(widget->property("plovexGadget").value<QObject*>());
}

TGadget* CreateWindow(TextView title, int x, int y, int w, int h, TGadget* group, int style) {
  auto* window = new Window;
  window->setParent(ParentOf(group), Qt::Window);
  window->setWindowTitle(ToQt(title));
  // A title bar with a close box, and no minimise or maximise box.
  if (style & WindowTitleBar)
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
  auto* client = new QWidget(window);
  auto* gadget = new TGadget(window, client);
  window->gadget = gadget;

  const bool mac = CurrentBehaviour() == Behaviour::MacOS;
  int statusHeight = 0;
  if (style & WindowStatusBar) {
    auto* bar = new QStatusBar(window);
    bar->setSizeGripEnabled(false);
    gadget->status = new QLabel(bar);
    bar->addWidget(gadget->status, 1);
    // The macOS status bar is 18 pixels high whatever the font; elsewhere the toolkit's own height.
    statusHeight = mac ? 18 : bar->sizeHint().height();
    bar->setGeometry(0, h, w, statusHeight);
  }
  client->setGeometry(0, 0, w, h);
  window->setFixedSize(w, h + statusHeight);
  // A top-level widget's geometry is its inside, without the frame that the window manager adds.
  // On macOS the client area's x and y count from the corner of the screen's visible area, below
  // the menu bar, rather than from the screen's own corner.
  if (style & WindowClientCoords) {
    QPoint origin(x, y);
    if (QScreen* screen = QGuiApplication::primaryScreen(); mac && screen)
      origin += screen->availableGeometry().topLeft();
    window->setGeometry(QRect(origin, QSize(w, h + statusHeight)));
  } else {
    window->move(x, y);
  }
  window->show();
  return gadget;
}

TGadget* CreatePanel(int x, int y, int w, int h, TGadget* group, int /*style*/, TextView title) {
  // A titled frame; its client area starts 4 pixels in and 16 down, and is 8 narrower, 20 lower.
  auto* box = Place(new QGroupBox(ToQt(title), ParentOf(group)), x, y, w, h);
  auto* client = Place(new QWidget(box), 4, 16, w - 8, h - 20);
  return new TGadget(box, client);
}

TGadget* CreateButton(TextView label, int x, int y, int w, int h, TGadget* group, int /*style*/) {
  auto* button = new CheckBox(ToQt(label), ParentOf(group));
  auto* gadget = new TGadget(Place(button, x, y, w, h), nullptr);
  // clicked comes only from the user (mouse or keyboard), after the box has toggled.
  QObject::connect(button, &QAbstractButton::clicked, gadget,
                   [gadget](bool checked) { PostEvent(GadgetAction, gadget, checked ? 1 : 0); });
  return gadget;
}

TGadget* CreateTextField(int x, int y, int w, int h, TGadget* group, int /*style*/) {
  auto* field = Place(new QLineEdit(ParentOf(group)), x, y, w, h);
  auto* gadget = new TGadget(field, nullptr);
  // textEdited comes for every change the user makes (typing, deleting, pasting, cutting, undo),
  // never for setText.
  QObject::connect(field, &QLineEdit::textEdited, gadget, [gadget] { PostEvent(GadgetAction, gadget); });
  field->installEventFilter(new FocusWatch(gadget));
  return gadget;
}

TGadget* CreateLabel(TextView text, int x, int y, int w, int h, TGadget* group, int style) {
  auto* label = Place(new QLabel(ToQt(text), ParentOf(group)), x, y, w, h);
  label->setAlignment((style & LabelCenter) ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
  return new TGadget(label, nullptr);
}

TGadget* CreateComboBox(int x, int y, int w, int h, TGadget* group, int /*style*/) {
  auto* list = Place(new ComboBox(ParentOf(group)), x, y, w, h);
  auto* gadget = new TGadget(list, nullptr);
  list->gadget = gadget;
  // activated comes only from the user: for a pick in the open list, also when the entry stays
  // the same, and for a change made on the closed list (arrow keys, typing, the wheel). Windows
  // behaviour reports only a change against the entry last selected by either side; macOS
  // behaviour reports every change on the closed list, and leaves a pick to the list's closing.
  QObject::connect(list, &QComboBox::activated, gadget, [list, gadget](int index) {
    if (CurrentBehaviour() == Behaviour::MacOS ? list->OpeningReports() : index == gadget->lastIndex) return;
    gadget->lastIndex = index;
    PostEvent(GadgetAction, gadget, index);
  });
  return gadget;
}

void FreeGadget(TGadget* gadget) { delete gadget->widget; }

int SetButtonState(TGadget* box, int state) {
  if (auto* button = qobject_cast<QAbstractButton*>(box->widget)) button->setChecked(state != 0);
  return 0;
}

int ButtonState(TGadget* box) {
  auto* button = qobject_cast<QAbstractButton*>(box->widget);
  return button && button->isChecked() ? 1 : 0;
}

int SetGadgetToolTip(TGadget* gadget, TextView tip) {
  gadget->widget->setToolTip(ToQt(tip));
  return 0;
}

int SetGadgetText(TGadget* gadget, TextView text) {
  QWidget* widget = gadget->widget;
  if (auto* field = qobject_cast<QLineEdit*>(widget)) {
    if (CurrentBehaviour() == Behaviour::MacOS) {
      field->setText(ToQt(text));
      return 0;
    }
    // Keep the caret and the selection at the same offsets, as far as the new text reaches.
    const int cursor = field->cursorPosition();
    const int anchor = field->hasSelectedText()
                           ? (cursor == field->selectionStart() ? field->selectionEnd() : field->selectionStart())
                           : cursor;
    field->setText(ToQt(text));
    const int length = static_cast<int>(text.size());
    const int newCursor = std::min(cursor, length);
    const int newAnchor = std::min(anchor, length);
    if (newAnchor == newCursor)
      field->setCursorPosition(newCursor);
    else
      field->setSelection(newAnchor, newCursor - newAnchor);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(ToQt(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(ToQt(text));
  } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    box->setTitle(ToQt(text));
  } else if (widget->isWindow()) {
    widget->setWindowTitle(ToQt(text));
  }
  return 0;
}

Text GadgetText(TGadget* gadget) {
  QWidget* widget = gadget->widget;
  if (auto* field = qobject_cast<QLineEdit*>(widget)) return FromQt(field->text());
  if (auto* label = qobject_cast<QLabel*>(widget)) return FromQt(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return FromQt(button->text());
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return FromQt(box->title());
  if (auto* list = qobject_cast<QComboBox*>(widget)) return FromQt(list->currentText());
  return FromQt(widget->windowTitle());
}

int AddGadgetItem(TGadget* list, TextView text, int flags, int /*icon*/, TextView tip, void* /*extra*/) {
  auto* combo = qobject_cast<QComboBox*>(list->widget);
  if (!combo) return 0;
  const int selected = combo->currentIndex();
  combo->addItem(ToQt(text));
  const int added = combo->count() - 1;
  if (!tip.empty()) combo->setItemData(added, ToQt(tip), Qt::ToolTipRole);
  // The toolkit selects the first entry of an empty list by itself; only the flag selects here.
  SelectGadgetItem(list, (flags & ItemSelected) ? added : selected);
  return 0;
}

int SelectGadgetItem(TGadget* list, int index) {
  if (auto* combo = qobject_cast<QComboBox*>(list->widget)) {
    combo->setCurrentIndex(index);
    list->lastIndex = combo->currentIndex();
  }
  return 0;
}

int SelectedGadgetItem(TGadget* list) {
  auto* combo = qobject_cast<QComboBox*>(list->widget);
  return combo ? combo->currentIndex() : -1;
}

int SetStatusText(TGadget* window, TextView text) {
  if (window->status) window->status->setText(ToQt(text));
  return 0;
}

namespace {

// The wait of Deliver: a local loop of the toolkit's, so that the toolkit knows that the program
// is running one (on macOS a termination request is otherwise granted at once, without asking).
QEventLoop* Waiting = nullptr;
bool Delivering = false;  // Deliver is letting the toolkit deliver
bool Woken = false;       // an event has been posted since Deliver began

// The toolkit hands over the display's input in batches: a paste and the click behind it can reach
// their controls in one go, before the program has answered the paste. So once an event has been
// posted, further input for our windows waits here, in its order, and reaches them only when the
// program comes back for more: it answers each action before the next one reaches a control.
struct HeldInput {
  QPointer<QObject> window;
  std::unique_ptr<QEvent> event;
  void (*renew)(QEvent*) = nullptr;  // readies a held pointer event for its delivery
};
std::deque<HeldInput> Held;
QEvent* Replaying = nullptr;

// A held copy of a mouse or wheel event. The toolkit keeps one point for the pointing device and
// shares it with the last event it built; building the next one rewrites that point's scene and
// screen positions before it lets go of it. So a copy kept aside would later tell where the pointer
// went next, and the window would route a held release to its box at a point outside it. The copy
// keeps the rest of the event whole (spontaneous, double click, time, buttons, modifiers, device) and
// notes the positions that it came with, and just before its delivery takes the point of a fresh
// event built at those positions, as the toolkit builds a live event just before it delivers it.
template <typename PointerEvent>
class HeldPointerEvent : public PointerEvent {
 public:
  explicit HeldPointerEvent(const PointerEvent& event)
      : PointerEvent(event),
        position(event.position()),
        scenePosition(event.scenePosition()),
        globalPosition(event.globalPosition()) {}

  static void Renew(QEvent* event) { static_cast<HeldPointerEvent*>(event)->RenewPoint(); }

 private:
  void RenewPoint() {
    if constexpr (std::is_same_v<PointerEvent, QWheelEvent>) {
      const QWheelEvent fresh(position, globalPosition, this->pixelDelta(), this->angleDelta(), this->buttons(),
                              this->modifiers(), this->phase(), this->inverted(), this->source(),
                              this->pointingDevice());
      this->m_points = fresh.points();
    } else {
      const QMouseEvent fresh(this->type(), position, scenePosition, globalPosition, this->button(),
                              this->buttons(), this->modifiers(), this->source(), this->pointingDevice());
      this->m_points = fresh.points();
    }
    this->setTimestamp(this->timestamp());  // the new point's time, too
  }

  QPointF position, scenePosition, globalPosition;
};

template <typename PointerEvent>
HeldInput HoldPointer(QObject* window, QEvent* event) {
  using Copy = HeldPointerEvent<PointerEvent>;
  return {window, std::make_unique<Copy>(*static_cast<PointerEvent*>(event)), &Copy::Renew};
}

// The kinds of input that wait, and how each is held.
std::optional<HeldInput> Hold(QObject* window, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return HoldPointer<QMouseEvent>(window, event);
    case QEvent::Wheel:
      return HoldPointer<QWheelEvent>(window, event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
      return HeldInput{window, std::unique_ptr<QEvent>(event->clone())};
    default:
      return std::nullopt;
  }
}

class InputOrder : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event == Replaying || !receiver->isWindowType()) return false;
    if (Held.empty() && !(Delivering && Woken)) return false;
    std::optional<HeldInput> input = Hold(receiver, event);
    if (!input) return false;
    Held.push_back(std::move(*input));
    return true;
  }
};

// Hands the held input to its windows, oldest first, until some of it posts an event.
void ReplayHeldInput() {
  while (!Held.empty() && !Woken) {
    HeldInput input = std::move(Held.front());
    Held.pop_front();
    if (!input.window) continue;
    if (input.renew) input.renew(input.event.get());
    // Straight to notify, as the window system's delivery goes: the copy stays spontaneous, so that a
    // replayed click moves the focus as the first delivery would have (sendEvent would clear that).
    Replaying = input.event.get();
    qApp->notify(input.window, input.event.get());
    Replaying = nullptr;
  }
}

// Blocks in a local loop until an event is posted, letting the toolkit deliver meanwhile.
void WaitForEvent() {
  QEventLoop loop;
  QEventLoop* const outer = std::exchange(Waiting, &loop);
  loop.exec();
  Waiting = outer;
  // Once something has told the toolkit to exit (QCoreApplication::exit), a local loop ends at
  // once, every time; then the wait lets the toolkit deliver one round of its notifications, so
  // that the caller's wait still blocks and the program carries on.
  if (!Woken) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

void backend::Deliver(bool wait) {
  static bool watching = false;
  if (!watching && qApp) {
    qApp->installEventFilter(new InputOrder(qApp));
    watching = true;
  }
  Woken = false;
  Delivering = true;
  ReplayHeldInput();
  if (!Woken) {
    if (wait)
      WaitForEvent();
    else
      QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  Delivering = false;
}

// Ends the wait once the toolkit has finished delivering the notification that posted the event.
void backend::Wake() {
  Woken = true;
  if (Waiting) Waiting->exit();
}

std::intptr_t ActiveWindow() {
  QWidget* window = QApplication::activeWindow();
  return window ? static_cast<std::intptr_t>(window->winId()) : 0;
}

}  // namespace plovex
