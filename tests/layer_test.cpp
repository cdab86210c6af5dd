// The control layer's events, shown on a small window of real widgets driven by simulated input:
// what each kind of control posts for the user's actions and not for the program's writes, the
// caret of the text field, the lists' two behaviours, closing, activation, and how the
// toolkit's events meet the queue's merging and limit.
#include <QCloseEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <cstdlib>
#include <unistd.h>
#include <ostream>
#include <vector>

#include "platform/app.h"
#include "layer_support.h"
#include "window_fixture.h"

namespace plovex {

void PrintTo(Behaviour behaviour, std::ostream* os) { *os << (behaviour == Behaviour::MacOS ? "MacOS" : "Windows"); }

namespace {

using namespace testing_support;

// The events with this id, taken one at a time with WaitEvent as the program's loop takes them,
// until the toolkit has delivered what it had pending (reports it defers included). An event that
// waits is taken before the toolkit runs again, so two posts for one action cannot merge into one.
Events Taken(int id) {
  QTimer::singleShot(20, [] { PostEvent(WindowSize, nullptr, -1); });
  Events events;
  while (WaitEvent() != WindowSize || EventSource() != nullptr)
    if (EventID() == id) events.push_back({EventID(), EventSource(), EventData()});
  return events;
}

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBehaviour(Behaviour::Windows);
    FlushEvents();
    std::tie(window, box, field, list) = BuildSmallWindow(40, 40, 300, 110);
    QApplication::setActiveWindow(GadgetWidget(window));
    Drain();
  }
  void TearDown() override {
    SetBehaviour(Behaviour::Windows);
    FreeGadget(window);
    FlushEvents();
  }

  void TypeIntoField(const QString& keys) {
    FieldOf(field)->setFocus();
    QTest::keyClicks(FieldOf(field), keys);
  }

  TGadget* window = nullptr;
  TGadget* box = nullptr;
  TGadget* field = nullptr;
  TGadget* list = nullptr;
};

TEST_F(LayerTest, CheckBoxTogglesThenPostsItsNewState) {
  Click(box);
  EXPECT_EQ(ButtonState(box), 1);
  EXPECT_EQ(Drain(GadgetAction), (Events{{GadgetAction, box, 1}}));
  Click(box);
  EXPECT_EQ(ButtonState(box), 0);
  EXPECT_EQ(Drain(GadgetAction), (Events{{GadgetAction, box, 0}}));
  CheckBoxOf(box)->setFocus();
  QTest::keyClick(CheckBoxOf(box), Qt::Key_Space);
  EXPECT_EQ(ButtonState(box), 1);
  EXPECT_EQ(Drain(GadgetAction), (Events{{GadgetAction, box, 1}}));
}

TEST_F(LayerTest, ProgramWritesPostNothing) { ExpectProgramWritesPostNothing(window, box, field, list); }

TEST_F(LayerTest, TextFieldPostsEveryEditWithDataZeroAndItsLossOfFocus) {
  TypeIntoField("ab");
  EXPECT_EQ(Drain(), (Events{{GadgetAction, field, 0}}));  // the second key merges into the first
  QTest::keyClick(FieldOf(field), Qt::Key_Backspace);
  EXPECT_EQ(Narrow(GadgetText(field)), "a");
  EXPECT_EQ(Drain(), (Events{{GadgetAction, field, 0}}));
  QTest::keyClick(FieldOf(field), Qt::Key_Tab);
  EXPECT_FALSE(FieldOf(field)->hasFocus());
  EXPECT_EQ(Drain(), (Events{{GadgetLostFocus, field, 0}}));
}

// The caret, and the other end of the selection, where the user left them.
struct Caret {
  int anchor;
  int cursor;
  bool operator==(const Caret&) const = default;
  friend void PrintTo(const Caret& c, std::ostream* os) { *os << "anchor " << c.anchor << ", cursor " << c.cursor; }
};

Caret CaretOf(QLineEdit* field) {
  const int cursor = field->cursorPosition();
  if (!field->hasSelectedText()) return {cursor, cursor};
  return {cursor == field->selectionStart() ? field->selectionEnd() : field->selectionStart(), cursor};
}

// Moves the caret to anchor with the arrow keys, then selects with Shift up to cursor.
void PlaceCaret(QLineEdit* field, Caret caret) {
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Home);
  for (int i = 0; i < caret.anchor; ++i) QTest::keyClick(field, Qt::Key_Right);
  for (int i = caret.anchor; i < caret.cursor; ++i) QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
  for (int i = caret.anchor; i > caret.cursor; --i) QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
  ASSERT_EQ(CaretOf(field), caret);
}

struct CaretCase {
  const char* name;
  Caret before;
  const char16_t* text;  // written over "DWJ03ANWBY"
  Caret after;
  friend void PrintTo(const CaretCase& c, std::ostream* os) { *os << c.name; }
};

class FieldCaret : public LayerTest, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(FieldCaret, ProgramsTextKeepsTheCaretAsFarAsTheTextReaches) {
  const CaretCase& c = GetParam();
  SetGadgetText(field, u"DWJ03ANWBY");
  PlaceCaret(FieldOf(field), c.before);
  SetGadgetText(field, c.text);
  EXPECT_EQ(Narrow(GadgetText(field)), Narrow(c.text));
  EXPECT_EQ(CaretOf(FieldOf(field)), c.after);
}

INSTANTIATE_TEST_SUITE_P(Layer, FieldCaret, ::testing::Values(
    CaretCase{"CaretStays", {4, 4}, u"ABCDEFGHIJ", {4, 4}},
    CaretCase{"CaretStopsAtTheEndOfAShorterText", {8, 8}, u"ABCDE", {5, 5}},
    CaretCase{"ForwardSelectionStays", {2, 6}, u"ABCDEFGHIJ", {2, 6}},
    CaretCase{"BackwardSelectionStays", {6, 2}, u"ABCDEFGHIJ", {6, 2}},
    CaretCase{"SelectionCutByAShorterText", {3, 8}, u"ABCDE", {3, 5}},
    CaretCase{"SelectionBeyondAShorterTextCollapses", {9, 7}, u"ABCDE", {5, 5}}),
    [](const ::testing::TestParamInfo<CaretCase>& info) { return info.param.name; });

TEST_F(LayerTest, MacOSLeavesTheCaretToTheToolkit) {
  SetBehaviour(Behaviour::MacOS);
  SetGadgetText(field, u"DWJ03ANWBY");
  PlaceCaret(FieldOf(field), {3, 6});
  SetGadgetText(field, u"ABCDEFGHIJK");
  EXPECT_EQ(CaretOf(FieldOf(field)), (Caret{11, 11}));  // QLineEdit::setText puts the caret at the end
}

TEST_F(LayerTest, WindowsListPostsOnlyAPickOfAnotherEntry) {
  Pick(list, 0);  // selected by AddGadgetItem's flag
  EXPECT_EQ(Taken(GadgetAction), Events{});
  Pick(list, 2);
  EXPECT_EQ(Taken(GadgetAction), (Events{{GadgetAction, list, 2}}));
  Pick(list, 2);
  EXPECT_EQ(Taken(GadgetAction), Events{});
  SelectGadgetItem(list, 1);
  EXPECT_EQ(Narrow(GadgetText(list)), "one");
  Pick(list, 1);
  EXPECT_EQ(Taken(GadgetAction), Events{});
  Pick(list, 0);
  EXPECT_EQ(Taken(GadgetAction), (Events{{GadgetAction, list, 0}}));
}

TEST_F(LayerTest, MacOSListPostsEveryOpeningOnceWithTheEntrySelectedAtClosing) {
  SetBehaviour(Behaviour::MacOS);
  ComboOf(list)->showPopup();
  ComboOf(list)->hidePopup();
  EXPECT_EQ(Taken(GadgetAction), (Events{{GadgetAction, list, 0}}));
  Pick(list, 2);
  EXPECT_EQ(Taken(GadgetAction), (Events{{GadgetAction, list, 2}}));
  Pick(list, 2);
  EXPECT_EQ(Taken(GadgetAction), (Events{{GadgetAction, list, 2}}));
  SelectGadgetItem(list, 1);
  EXPECT_EQ(Taken(GadgetAction), Events{});
  Pick(list, 1);
  EXPECT_EQ(Taken(GadgetAction), (Events{{GadgetAction, list, 1}}));
}

TEST_F(LayerTest, MacOSListHiddenByTheToolkitStillPosts) {
  SetBehaviour(Behaviour::MacOS);
  SelectGadgetItem(list, 1);
  ComboOf(list)->showPopup();
  QWidget* popup = ComboOf(list)->view()->window();
  ASSERT_TRUE(popup->isVisible());
  popup->close();  // as the toolkit closes its popups when the application loses the foreground
  EXPECT_EQ(Taken(GadgetAction), (Events{{GadgetAction, list, 1}}));
}

class ListBehaviour : public LayerTest, public ::testing::WithParamInterface<Behaviour> {};

TEST_P(ListBehaviour, ChangeByKeyOnTheClosedListPostsTheNewEntryOnce) {
  SetBehaviour(GetParam());
  QComboBox* combo = ComboOf(list);
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_FALSE(combo->view()->isVisible());
  EXPECT_EQ(SelectedGadgetItem(list), 1);
  EXPECT_EQ(Taken(GadgetAction), (Events{{GadgetAction, list, 1}}));
  QTest::keyClicks(combo, "t");  // to "two"
  EXPECT_EQ(SelectedGadgetItem(list), 2);
  EXPECT_EQ(Taken(GadgetAction), (Events{{GadgetAction, list, 2}}));
  QTest::keyClick(combo, Qt::Key_Down);  // already the last entry
  EXPECT_EQ(Taken(GadgetAction), Events{});
}

TEST_P(ListBehaviour, PickOfTheSelectedEntryPostsOnlyOnMacOS) {
  SetBehaviour(GetParam());
  Pick(list, 0);
  EXPECT_EQ(Taken(GadgetAction),
            GetParam() == Behaviour::MacOS ? (Events{{GadgetAction, list, 0}}) : Events{});
}

INSTANTIATE_TEST_SUITE_P(Layer, ListBehaviour, ::testing::Values(Behaviour::Windows, Behaviour::MacOS),
                         [](const ::testing::TestParamInfo<Behaviour>& info) {
                           return info.param == Behaviour::MacOS ? "MacOS" : "Windows";
                         });

// The Quit event as the toolkit sends it for the Quit command and for the system's termination
// request: spontaneous, the request granted when the event comes back accepted.
bool QuitAccepted() {
  QEvent quit(QEvent::Quit);
  QSpontaneKeyEvent::setSpontaneous(&quit);
  QCoreApplication::sendEvent(qApp, &quit);
  return quit.isAccepted();
}

TEST_F(LayerTest, MacOSRefusesQuitPostsAppTerminateAndLeavesEverythingAsItWas) {
  SetBehaviour(Behaviour::MacOS);
  StartEventQueue();
  SetButtonState(box, 1);
  SetGadgetText(field, u"abc");
  SelectGadgetItem(list, 2);
  // Sent inside a running local loop, as the wait of WaitEvent runs one.
  QEventLoop running;
  bool accepted = true;
  bool stillRunning = false;
  QTimer::singleShot(0, &running, [&] {
    accepted = QuitAccepted();
    stillRunning = running.isRunning();
    running.exit();
  });
  running.exec();
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(stillRunning);
  EXPECT_EQ(Drain(), (Events{{AppTerminate, nullptr, 0}}));
  EXPECT_TRUE(GadgetWidget(window)->isVisible());
  EXPECT_EQ(ButtonState(box), 1);
  EXPECT_EQ(Narrow(GadgetText(field)), "abc");
  EXPECT_EQ(SelectedGadgetItem(list), 2);
}

TEST_F(LayerTest, WindowsQuitPostsNoAppTerminate) {
  StartEventQueue();
  QuitAccepted();
  EXPECT_EQ(Drain(AppTerminate), Events{});
  EXPECT_TRUE(GadgetWidget(window)->isVisible());
}

// macOS grants a termination request at once when no loop of the toolkit's runs.
TEST_F(LayerTest, WaitRunsALocalLoopOfTheToolkitUntilAnEventIsPosted) {
  int level = -1;
  QTimer::singleShot(0, [&] { level = QThread::currentThread()->loopLevel(); });
  QTimer::singleShot(10, [this] { PostEvent(GadgetLostFocus, field, 7); });
  EXPECT_EQ(WaitEvent(), GadgetLostFocus);
  EXPECT_EQ(level, 1);
}

TEST_F(LayerTest, MacOSQuitEndsTheWaitWithAppTerminateAndLaterWaitsWork) {
  SetBehaviour(Behaviour::MacOS);
  StartEventQueue();
  QTimer::singleShot(0, [] { QuitAccepted(); });
  EXPECT_EQ(WaitEvent(), AppTerminate);
  QTimer::singleShot(10, [this] { PostEvent(GadgetLostFocus, field, 7); });
  EXPECT_EQ(WaitEvent(), GadgetLostFocus);
  EXPECT_EQ(EventData(), 7);
  PostEvent(WindowClose, window);
  EXPECT_EQ(PollEvent(), WindowClose);
  EXPECT_TRUE(GadgetWidget(window)->isVisible());
}

TEST_F(LayerTest, CloseRequestPostsWindowCloseAndLeavesTheWindowOpen) {
  EXPECT_FALSE(GadgetWidget(window)->close());
  QCloseEvent close;
  QApplication::sendEvent(GadgetWidget(window), &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_TRUE(GadgetWidget(window)->isVisible());
  EXPECT_EQ(Drain(), (Events{{WindowClose, window, 0}, {WindowClose, window, 0}}));
}

TEST_F(LayerTest, ActivationPostsWindowActivateAndDeactivationNothing) {
  QApplication::setActiveWindow(nullptr);
  EXPECT_EQ(Drain(WindowActivate), Events{});
  QApplication::setActiveWindow(GadgetWidget(window));
  EXPECT_EQ(Drain(WindowActivate), (Events{{WindowActivate, window, 0}}));
}

TEST_F(LayerTest, WaitingActionOfTheSameControlTakesTheNewDataInItsPlace) {
  Click(box);
  TypeIntoField("x");
  Click(box);
  EXPECT_EQ(Drain(GadgetAction), (Events{{GadgetAction, box, 0}, {GadgetAction, field, 0}}));
}

TEST_F(LayerTest, FullQueueDropsNewEventsButStillUpdatesAWaitingAction) {
  Click(box);
  for (int i = 1; i < 256; ++i) ASSERT_EQ(PostEvent(WindowActivate, window, i), 1) << i;
  EXPECT_EQ(PostEvent(WindowClose, window), 0);
  Click(box);
  TypeIntoField("x");
  const Events events = Drain();
  ASSERT_EQ(events.size(), 256u);
  EXPECT_EQ(events.front(), (Posted{GadgetAction, box, 0}));
  EXPECT_EQ(events.back(), (Posted{WindowActivate, window, 255}));
}

// After QCoreApplication::exit the toolkit ends every local loop at once; the wait must neither
// spin nor stop delivering (in a child process, since the toolkit cannot be told to run loops again).
TEST(LayerDeathTest, WaitStillBlocksAndDeliversAfterTheToolkitWasToldToExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(20);
        FlushEvents();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QTimer::singleShot(30, [] { PostEvent(WindowClose, nullptr, 1); });
        if (WaitEvent() != WindowClose || EventData() != 1) std::_Exit(3);
        QTimer::singleShot(30, [] { PostEvent(WindowClose, nullptr, 2); });
        if (WaitEvent() != WindowClose || EventData() != 2) std::_Exit(3);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Clearing the boxes, writing the initial password and filling the lists raise no action.
TEST(BuildingTheWindow, PostsNoGadgetAction) {
  SetBehaviour(Behaviour::Windows);
  FlushEvents();
  BuildWindow();
  EXPECT_EQ(Drain(GadgetAction), Events{});
  FreeGadget(EditWindow);
  FlushEvents();
}

}  // namespace
}  // namespace plovex
