// A fresh main window for each test, and the user's actions on it: clicks, picks and keystrokes
// through Qt Test on the real widgets.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTest>
#include <array>
#include <ostream>
#include <string>

#include "codec/format.h"
#include "platform/gui.h"
#include "platform/qt/qt_gadget.h"
#include "window/controls.h"
#include "window/program.h"

namespace plovex::testing_support {

inline std::string Narrow(TextView text) { return QString::fromStdU16String(Text(text)).toStdString(); }

// The box states of no box ticked, and the decoder's two messages.
constexpr const char* AllClear = "0000000000000000000000000000000";
constexpr const char* EnterTen = "Enter exactly 10 Characters";
constexpr const char* Invalid = "Invalid Password";

inline QCheckBox* CheckBoxOf(TGadget* box) { return static_cast<QCheckBox*>(GadgetWidget(box)); }
inline QComboBox* ComboOf(TGadget* list) { return static_cast<QComboBox*>(GadgetWidget(list)); }
inline QLineEdit* FieldOf(TGadget* field) { return static_cast<QLineEdit*>(GadgetWidget(field)); }

// What the status bar shows.
inline std::string StatusText() {
  return GadgetWidget(EditWindow)->findChild<QStatusBar*>()->findChild<QLabel*>()->text().toStdString();
}
inline std::string FieldText() { return Narrow(GadgetText(tfdPassword)); }

// Hands every waiting event to the program's dispatch, as its event loop would.
inline void Settle() {
  while (PollEvent() != 0) Dispatch();
}

// A mouse click on the check box's indicator.
inline void Click(TGadget* box) {
  QCheckBox* widget = CheckBoxOf(box);
  QStyleOptionButton option;
  option.initFrom(widget);
  const QPoint indicator = widget->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, widget).center();
  QTest::mouseClick(widget, Qt::LeftButton, {}, indicator);
}

// Opens the list, moves to the entry at index and chooses it with Enter.
inline void Pick(TGadget* list, int index) {
  QComboBox* combo = ComboOf(list);
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  view->setCurrentIndex(view->model()->index(index, 0));
  QTest::keyClick(view, Qt::Key_Return);
}

// Keys typed into the password field where its caret stands.
inline void Type(const QString& keys) {
  QLineEdit* field = FieldOf(tfdPassword);
  field->setFocus();
  QTest::keyClicks(field, keys);
}

// The 31 check boxes in a fixed order, that of the flags in Entry: the bosses 1 to 8, the portals A to E,
// the energy shards 1 to 7, the keys 1 to 3, then double jump, triple jump, location, damage amp,
// X-Sludge, feather, wall grip and map.
inline std::array<TGadget*, 31> AllBoxes() {
  return {chbBoss1,     chbBoss2,     chbBoss3,      chbBoss4,     chbBoss5,      chbBoss6,     chbBoss7,
          chbBoss8,     chbPortalA,   chbPortalB,    chbPortalC,   chbPortalD,    chbPortalE,   chbOrrexium1,
          chbOrrexium2, chbOrrexium3, chbOrrexium4,  chbOrrexium5, chbOrrexium6,  chbOrrexium7, chbKey1,
          chbKey2,      chbKey3,      chbDoubleJump, chbTripleJump, chbLocation,  chb2xDamage,  chbXSludge,
          chbFeather,   chbWallGrip,  chbMap};
}

// The box states in the order of AllBoxes(), "1" for a ticked box and "0" for a clear one.
inline std::string BoxStates() {
  std::string states;
  for (TGadget* box : AllBoxes()) states += CheckBoxOf(box)->isChecked() ? '1' : '0';
  return states;
}

// Clicks, one after the other, every box whose state differs from states (in the order of AllBoxes()),
// letting the program handle each click.
inline void ClickTo(const std::string& states) {
  const auto boxes = AllBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (CheckBoxOf(boxes[i])->isChecked() != (states.at(i) == '1')) {
      Click(boxes[i]);
      Settle();
    }
  }
}

// Brings the window, as a user would, to these box states, Easy and this room, each change handled
// by the program.
inline void ShowEasy(const std::string& states, int room) {
  ClickTo(states);
  Pick(cobDifficulty, 0);
  Settle();
  Pick(cobRoom, room);
  Settle();
}

// A key pressed in the password field, such as Backspace, Delete, Home, End or an arrow.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QLineEdit* field = FieldOf(tfdPassword);
  field->setFocus();
  QTest::keyClick(field, key, modifiers);
}

// Characters typed into the password field where its caret stands, beyond what Type() can spell: each
// character one key event, a character above U+FFFF (a surrogate pair) included, as a keyboard or an
// input method delivers it.
inline void TypeCharacters(const QString& text) {
  QLineEdit* field = FieldOf(tfdPassword);
  field->setFocus();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text.mid(i, units), Qt::NoModifier);
    i += units - 1;
  }
}

// The text put on the clipboard and pasted into the password field with Ctrl+V where its caret stands.
inline void Paste(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  Press(Qt::Key_V, Qt::ControlModifier);
}

inline int Caret() { return FieldOf(tfdPassword)->cursorPosition(); }

// Everything that the codec's routines write, as the window shows it.
struct Shown {
  std::string field;
  std::string status;
  std::string boxes;  // as BoxStates()
  // The selected entries of the difficulty list, the room list and the hidden-mode list.
  int difficulty = 1;
  int room = 0;
  int special = 0;

  friend bool operator==(const Shown&, const Shown&) = default;
  friend void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{field \"" << s.field << "\", status \"" << s.status << "\", boxes " << s.boxes
        << ", difficulty " << s.difficulty << ", room " << s.room << ", special " << s.special << "}";
  }
};

inline Shown WindowShows() {
  return {FieldText(),
          StatusText(),
          BoxStates(),
          ComboOf(cobDifficulty)->currentIndex(),
          ComboOf(cobRoom)->currentIndex(),
          ComboOf(cobSpecial)->currentIndex()};
}

// The progress selection that a window shows: its boxes, its difficulty, and its room (the room list's
// dash line read as room 01).
inline Progress ProgressOf(const Shown& shown) {
  Progress progress;
  for (int flag = 0; flag < FlagCount; ++flag) progress.Set(static_cast<Entry>(flag), shown.boxes.at(flag) == '1');
  progress.Set(Entry::Normal, shown.difficulty != 0);
  progress.room = shown.room < 1 ? 1 : shown.room;
  return progress;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBehaviour(Behaviour::Windows);
    FlushEvents();
    BuildWindow();
    QApplication::setActiveWindow(GadgetWidget(EditWindow));
    Settle();
  }
  void TearDown() override {
    FreeGadget(EditWindow);
    FlushEvents();
    PlovexStarted = 0;
  }
};

}  // namespace plovex::testing_support
