// The whole program on real widgets: which routine each user action runs through the event loop's
// dispatch, what runs nothing, the window's activation and close request, and a second start.
#include <QApplication>
#include <QGroupBox>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

#include "codec/format.h"
#include "codec/hidden_modes.h"
#include "window_fixture.h"

namespace plovex {
namespace {

using namespace testing_support;

constexpr const char* Version = "Version 1.05 by Ombrisk";

// The password of a selection: the given flags, the difficulty and the room.
std::string Encoded(std::initializer_list<Entry> flags, bool normal = true, int room = 1) {
  Progress progress;
  progress.room = room;
  for (Entry flag : flags) progress.Set(flag);
  progress.Set(Entry::Normal, normal);
  return Narrow(PasswordFromProgress(progress));
}

// Hands every waiting event to the dispatch, as Settle does, and tells whether one of them was an
// event with this id from this source.
bool SettleNoting(int id, TGadget* source) {
  bool seen = false;
  while (PollEvent() != 0) {
    seen = seen || (EventID() == id && EventSource() == source);
    Dispatch();
  }
  return seen;
}

// Another window takes the activation, then the main window gets it back.
void LeaveAndComeBack() {
  QWidget other;
  other.setGeometry(0, 0, 50, 50);
  other.show();
  other.activateWindow();
  QApplication::processEvents();
  QWidget* window = GadgetWidget(EditWindow);
  window->activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), window);
}

class ProgramTest : public WindowTest {};

// ---- What each user action runs ----------------------------------------------------------------

// A user's action and what the controls show once the loop has handled it. Before the action the
// status bar shows "marker", the hidden-mode list entry 2 and the room list its dash line, so a run
// of the encoder shows as an empty status bar, hidden-mode list 0 and room 01 at least.
struct ActionCase {
  std::string name;
  std::function<void()> act;
  std::string field;
  std::string status;
  int room;
  int special;
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

const ActionCase ActionCases[] = {
    {"BoxBoss1RunsEncoder", [] { Click(chbBoss1); }, Encoded({Entry::chbBoss1}), "", 1, 0},
    {"BoxMapRunsEncoder", [] { Click(chbMap); }, Encoded({Entry::chbMap}), "", 1, 0},
    {"BoxPortalBRunsEncoder", [] { Click(chbPortalB); }, Encoded({Entry::chbPortalB}), "", 1, 0},
    {"ClickAtTheFarRightOfABoxTicksItAndRunsEncoder",
     [] {
       QCheckBox* box = CheckBoxOf(chbBoss1);
       QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() / 2));
     },
     Encoded({Entry::chbBoss1}), "", 1, 0},
    {"DifficultyPickRunsEncoder", [] { Pick(cobDifficulty, 0); }, Encoded({}, false), "", 1, 0},
    {"RoomPickRunsEncoder", [] { Pick(cobRoom, 12); }, Encoded({}, true, 12), "", 12, 0},
    {"FieldKeystrokeRunsDecoder",
     [] {
       SetGadgetText(tfdPassword, u"abc");
       FieldOf(tfdPassword)->end(false);
       Type("d");
     },
     "ABCD", "Enter exactly 10 Characters", 0, 2},
    {"HiddenModePickRunsSpecialPassword", [] { Pick(cobSpecial, 4); }, Narrow(SpecialCode(4)), "Boss Rush", 0, 4},
};

class UserActionTest : public ProgramTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(UserActionTest, RunsItsControlsRoutineThroughTheLoop) {
  const ActionCase& c = GetParam();
  SetStatusText(EditWindow, u"marker");
  SelectGadgetItem(cobSpecial, 2);
  c.act();
  EXPECT_EQ(StatusText(), "marker") << "ran before the loop took the event";
  Settle();
  EXPECT_EQ(FieldText(), c.field);
  EXPECT_EQ(StatusText(), c.status);
  EXPECT_EQ(SelectedGadgetItem(cobRoom), c.room);
  EXPECT_EQ(SelectedGadgetItem(cobSpecial), c.special);
}

INSTANTIATE_TEST_SUITE_P(Controls, UserActionTest, ::testing::ValuesIn(ActionCases),
                         [](const ::testing::TestParamInfo<ActionCase>& info) { return info.param.name; });

TEST_F(ProgramTest, EveryCheckBoxRunsTheEncoder) {
  const QList<QCheckBox*> boxes = GadgetWidget(EditWindow)->findChildren<QCheckBox*>();
  ASSERT_EQ(boxes.size(), FlagCount);
  for (QCheckBox* box : boxes) {
    const std::string name = box->parentWidget()->parentWidget()->property("title").toString().toStdString() +
                             " / " + box->text().toStdString();
    SetStatusText(EditWindow, u"marker");
    const std::string before = FieldText();
    Click(GadgetOf(box));
    Settle();
    EXPECT_TRUE(box->isChecked()) << name;
    EXPECT_NE(FieldText(), before) << name;
    EXPECT_EQ(StatusText(), "") << name;
  }
  Progress all;
  for (int flag = 0; flag < FlagCount; ++flag) all.Set(static_cast<Entry>(flag));
  all.Set(Entry::Normal);
  EXPECT_EQ(FieldText(), Narrow(PasswordFromProgress(all)));
}

// ---- What runs nothing --------------------------------------------------------------------------

TEST_F(ProgramTest, ProgramsOwnWritesRunNoRoutine) {
  SetButtonState(chbBoss3, 1);
  SetGadgetText(tfdPassword, u"abc");  // the decoder would upper-case it, the encoder rewrite it
  SelectGadgetItem(cobDifficulty, 0);
  SelectGadgetItem(cobRoom, 7);
  SelectGadgetItem(cobSpecial, 3);
  SetStatusText(EditWindow, u"marker");
  const Shown written = WindowShows();
  ASSERT_EQ(written.field, "abc");
  Settle();
  EXPECT_EQ(WindowShows(), written);
}

TEST_F(ProgramTest, ClicksAndActionsOfLabelsPanelsAndStatusBarRunNothing) {
  SetGadgetText(tfdPassword, u"abc");
  SelectGadgetItem(cobSpecial, 3);
  SetStatusText(EditWindow, u"marker");
  const Shown before = WindowShows();
  QWidget* window = GadgetWidget(EditWindow);
  QList<QWidget*> targets{GadgetWidget(Label8), GadgetWidget(lblOptions), window->findChild<QStatusBar*>()};
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->text() == "Password:" || label->text() == "Difficulty:" || label->text() == "Room #:")
      targets.append(label);
  for (QGroupBox* group : window->findChildren<QGroupBox*>()) targets.append(group);
  ASSERT_EQ(targets.size(), 12);
  for (QWidget* target : targets) {
    const std::string name = target->metaObject()->className() + std::string(" ") +
                             target->property("title").toString().toStdString() +
                             target->property("text").toString().toStdString();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    if (TGadget* gadget = GadgetOf(target)) PostEvent(GadgetAction, gadget, 1);
    Settle();
    EXPECT_EQ(WindowShows(), before) << name;
  }
}

// ---- The window's activation ------------------------------------------------------------------

// ---- Input that the toolkit hands over in one go ------------------------------------------------

// The toolkit can hand over a run of input in one delivery, while the program has yet to answer the
// first of it. The program answers each action before the next one reaches a control, and each one
// reaches the control that was under the pointer when the user acted. The input comes the way the
// window system delivers it: to the window, at points of the window.
class HandedOverTogetherTest : public ProgramTest {
 protected:
  static QWindow* Window() { return GadgetWidget(EditWindow)->windowHandle(); }
  static QPoint PointOf(TGadget* control) {
    QWidget* widget = GadgetWidget(control);
    return widget->mapTo(GadgetWidget(EditWindow), widget->rect().center());
  }
  // Sends the input in one delivery of the toolkit's, then lets the program answer it.
  static void HandOver(const std::function<void()>& input) {
    QTimer::singleShot(0, input);
    Settle();
  }
};

// The click on Boss 1 comes while the field has the focus: its press takes the focus, which posts an
// event, and the rest waits while the pointer moves on, over Map and into the field.
TEST_F(HandedOverTogetherTest, ClicksBehindAFocusChangeTickTheBoxesUnderThem) {
  FieldOf(tfdPassword)->setFocus();
  HandOver([this] {
    QTest::mouseClick(Window(), Qt::LeftButton, {}, PointOf(chbBoss1));
    QTest::mouseClick(Window(), Qt::LeftButton, {}, PointOf(chbMap));
    QTest::mouseMove(Window(), PointOf(tfdPassword));
  });
  EXPECT_EQ(BoxStates(), "1000000000000000000000000000001");
  EXPECT_EQ(FieldText(), Encoded({Entry::chbBoss1, Entry::chbMap}));
  EXPECT_EQ(QApplication::focusWidget(), CheckBoxOf(chbMap)) << "the second press, handed over later, takes the focus";
}

// The paste is answered first (no password: every box cleared), then each click, so every tick stands.
TEST_F(HandedOverTogetherTest, ClicksBehindAPasteAreAnsweredAfterIt) {
  const std::array boxes{chbBoss1, chbPortalA, chbKey3};
  FieldOf(tfdPassword)->selectAll();
  HandOver([&] {
    Paste("QQQQQQQQQQ");
    for (TGadget* box : boxes) QTest::mouseClick(Window(), Qt::LeftButton, {}, PointOf(box));
  });
  for (TGadget* box : boxes) EXPECT_TRUE(CheckBoxOf(box)->isChecked());
  EXPECT_EQ(FieldText(), Encoded({Entry::chbBoss1, Entry::chbPortalA, Entry::chbKey3}));
  EXPECT_EQ(StatusText(), "");
  EXPECT_EQ(QApplication::focusWidget(), CheckBoxOf(chbKey3)) << "the clicks, handed over later, still take the focus";
}

// A turn of the wheel over the closed difficulty list, behind a paste, moves the list up to Easy once
// the paste has been answered.
TEST_F(HandedOverTogetherTest, AWheelTurnBehindAPasteIsAnsweredAfterIt) {
  FieldOf(tfdPassword)->selectAll();
  HandOver([this] {
    Paste("QQQQQQQQQQ");
    const QPoint point = PointOf(cobDifficulty);
    QWheelEvent turn(point, Window()->mapToGlobal(point), {}, {0, QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Window(), &turn);
  });
  EXPECT_EQ(SelectedGadgetItem(cobDifficulty), 0);
  EXPECT_EQ(FieldText(), Encoded({}, false));
}

class FirstActivationTest : public WindowTest {
 protected:
  void SetUp() override {
    SetBehaviour(Behaviour::Windows);
    FlushEvents();
    BuildWindow();
  }
};

TEST_F(FirstActivationTest, FirstActivationWritesTheVersionLine) {
  EXPECT_EQ(StatusText(), "");
  EXPECT_EQ(PlovexStarted, 0);
  GadgetWidget(EditWindow)->activateWindow();
  EXPECT_TRUE(SettleNoting(WindowActivate, EditWindow));
  EXPECT_EQ(StatusText(), Version);
  EXPECT_EQ(PlovexStarted, 1);
}

TEST_F(FirstActivationTest, OtherWindowsActivationAndCloseRequestAreDropped) {
  QApplication::processEvents();
  FlushEvents();  // the main window's own first activation, if the platform reported one
  TGadget* other = CreateWindow(u"Other", 0, 0, 120, 80, nullptr, WindowTitleBar | WindowStatusBar);
  GadgetWidget(other)->activateWindow();
  GadgetWidget(other)->close();
  PostEvent(WindowActivate, chbBoss1);
  PostEvent(WindowClose, chbBoss1);
  PostEvent(WindowActivate, nullptr);
  PostEvent(WindowClose, nullptr);
  bool activationSeen = false, closeSeen = false;
  while (PollEvent() != 0) {
    activationSeen = activationSeen || (EventID() == WindowActivate && EventSource() == other);
    closeSeen = closeSeen || (EventID() == WindowClose && EventSource() == other);
    Dispatch();  // a handled close request would end this process
  }
  EXPECT_TRUE(activationSeen);
  EXPECT_TRUE(closeSeen);
  EXPECT_EQ(StatusText(), "");
  EXPECT_EQ(PlovexStarted, 0);
  FreeGadget(other);
}

// What the status bar shows when the window is activated again.
struct LaterActivationCase {
  std::string name;
  std::function<void()> act;
  std::string status;
};

void PrintTo(const LaterActivationCase& c, std::ostream* os) { *os << c.name; }

const LaterActivationCase LaterActivationCases[] = {
    {"VersionLine", [] {}, Version},
    {"InvalidPassword",
     [] {
       FieldOf(tfdPassword)->selectAll();
       Type("qqqqqqqqqq");
     },
     "Invalid Password"},
    {"Empty", [] { Click(chbKey1); }, ""},
};

class LaterActivationTest : public ProgramTest, public ::testing::WithParamInterface<LaterActivationCase> {};

TEST_P(LaterActivationTest, LeavesTheStatusBarAsItIs) {
  ASSERT_EQ(StatusText(), Version);  // the fixture's activation was the first
  ASSERT_EQ(PlovexStarted, 1);
  GetParam().act();
  Settle();
  ASSERT_EQ(StatusText(), GetParam().status);

  LeaveAndComeBack();
  EXPECT_TRUE(SettleNoting(WindowActivate, EditWindow));
  EXPECT_EQ(StatusText(), GetParam().status);

  PostEvent(WindowActivate, EditWindow);
  Settle();
  EXPECT_EQ(StatusText(), GetParam().status);
  EXPECT_EQ(PlovexStarted, 1);
}

INSTANTIATE_TEST_SUITE_P(StatusBar, LaterActivationTest, ::testing::ValuesIn(LaterActivationCases),
                         [](const ::testing::TestParamInfo<LaterActivationCase>& info) { return info.param.name; });

// ---- Ending the program and starting it twice ---------------------------------------------------

// In a child process: gives up with exit code 4 when the loop has not ended the process in time.
void Watchdog() {
  QTimer::singleShot(20000, [] {
    std::fputs("the event loop did not end the process\n", stderr);
    std::_Exit(4);
  });
}

// In a child process: reports a failed check and ends with exit code 3.
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "failed: %s\n", what);
  std::_Exit(3);
}

class ProgramDeathTest : public ProgramTest {};

TEST_F(ProgramDeathTest, CloseRequestEndsTheProgramWithCodeZeroDespiteWaitingEvents) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Click(chbBoss1);
        Pick(cobRoom, 3);
        Type("x");
        GadgetWidget(EditWindow)->close();
        Click(chbBoss2);
        PostEvent(WindowActivate, EditWindow);
        Type("y");
        Watchdog();
        EventLoop();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ProgramStartDeathTest, SecondMainReturnsZeroAndChangesNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        QTimer::singleShot(0, [] {
          TGadget* const window = EditWindow;
          TGadget* const field = tfdPassword;
          const Shown shown = WindowShows();
          Check(plovex::main() == 0, "a second main returns 0");
          Check(EditWindow == window && tfdPassword == field, "the control references stay");
          Check(WindowShows() == shown, "the controls keep what they show");
          int windows = 0;
          for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowType() == Qt::Window) ++windows;
          Check(windows == 1, "one window");
          GadgetWidget(EditWindow)->close();
        });
        Watchdog();
        plovex::main();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace plovex
