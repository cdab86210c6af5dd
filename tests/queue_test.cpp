// The event queue's rules, without widgets: every back-end feeds this same queue, so they hold for
// each. Sources are only compared, never used, so any distinct addresses stand in for controls.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "layer_support.h"

namespace plovex {
namespace {

using namespace testing_support;

// Each test starts and ends with an empty queue, so no event is left over from one test to the
// next.
class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override { FlushEvents(); }
  void TearDown() override { FlushEvents(); }

  char controls[3] = {};
  TGadget* const window = reinterpret_cast<TGadget*>(&controls[0]);
  TGadget* const box = reinterpret_cast<TGadget*>(&controls[1]);
  TGadget* const field = reinterpret_cast<TGadget*>(&controls[2]);
};

TEST_F(QueueTest, EventsComeOutInTheOrderTheyWentIn) {
  PostEvent(GadgetLostFocus, field, 3);
  PostEvent(GadgetAction, box, 1);
  PostEvent(WindowClose, window);
  EXPECT_EQ(WaitEvent(), GadgetLostFocus);
  EXPECT_EQ(EventSource(), field);
  EXPECT_EQ(EventData(), 3);
  EXPECT_EQ(WaitEvent(), GadgetAction);
  EXPECT_EQ(EventSource(), box);
  EXPECT_EQ(EventData(), 1);
  EXPECT_EQ(WaitEvent(), WindowClose);
  EXPECT_EQ(EventSource(), window);
  EXPECT_EQ(PollEvent(), 0);
  EXPECT_EQ(EventID(), 0) << "no current event once the queue is empty";
  EXPECT_EQ(EventSource(), nullptr);
}

// The ids whose waiting event of the same source takes a new one's data in its place.
class MergingId : public QueueTest, public ::testing::WithParamInterface<int> {};

// Trace: box's event (data 1) waits first; the second post for box returns 1 and rewrites that
// waiting event's data to 0 in the first place, ahead of field's action; window's post has another
// source, so it is added at the end.
TEST_P(MergingId, UpdatesTheWaitingEventOfTheSameSourceInItsPlace) {
  const int id = GetParam();
  PostEvent(id, box, 1);
  PostEvent(GadgetAction, field, 0);
  EXPECT_EQ(PostEvent(id, box, 0), 1);
  PostEvent(id, window, 7);
  EXPECT_EQ(Drain(), (Events{{id, box, 0}, {GadgetAction, field, 0}, {id, window, 7}}));
}

INSTANTIATE_TEST_SUITE_P(Queue, MergingId, ::testing::Values(GadgetAction, WindowMove, WindowSize));

// Every other id is added each time.
class AddedId : public QueueTest, public ::testing::WithParamInterface<int> {};

TEST_P(AddedId, IsAddedEveryTime) {
  const int id = GetParam();
  PostEvent(id, window, 1);
  PostEvent(id, window, 2);
  EXPECT_EQ(Drain(), (Events{{id, window, 1}, {id, window, 2}}));
}

INSTANTIATE_TEST_SUITE_P(Queue, AddedId,
                         ::testing::Values(WindowClose, WindowActivate, GadgetLostFocus, AppTerminate, AppSuspend));

// One box action plus 255 activations fills the queue at 256 events. New events are then refused
// with 0, even a GadgetAction from field, while box's waiting action still takes data 0 and
// returns 1.
TEST_F(QueueTest, FullQueueDropsNewEventsButStillUpdatesAWaitingAction) {
  PostEvent(GadgetAction, box, 1);
  for (int i = 1; i < 256; ++i) ASSERT_EQ(PostEvent(WindowActivate, window, i), 1) << i;
  EXPECT_EQ(PostEvent(WindowClose, window), 0);
  EXPECT_EQ(PostEvent(GadgetAction, field), 0);
  EXPECT_EQ(PostEvent(GadgetAction, box, 0), 1);
  const Events events = Drain();
  ASSERT_EQ(events.size(), 256u);
  EXPECT_EQ(events.front(), (Posted{GadgetAction, box, 0}));
  EXPECT_EQ(events.back(), (Posted{WindowActivate, window, 255}));
  // Taking one out makes room for one.
  for (int i = 0; i < 256; ++i) PostEvent(WindowActivate, window, i);
  // The 256 posts fill the queue again, and the 256 that did not fit were refused; taking one
  // event out frees exactly one place.
  EXPECT_EQ(WaitEvent(), WindowActivate);
  EXPECT_EQ(PostEvent(WindowClose, window), 1);
}

// WaitEvent makes box's action the current event. DropEvents removes box's waiting lost-focus
// event and clears that current event. Events posted without data come out with data 0.
TEST_F(QueueTest, AFreedControlsWaitingEventsGoWithIt) {
  PostEvent(GadgetAction, box, 1);
  PostEvent(WindowActivate, window);
  PostEvent(GadgetLostFocus, box);
  PostEvent(GadgetAction, field);
  ASSERT_EQ(WaitEvent(), GadgetAction);
  backend::DropEvents(box);
  EXPECT_EQ(EventSource(), nullptr) << "the current event named the freed control";
  EXPECT_EQ(Drain(), (Events{{WindowActivate, window, 0}, {GadgetAction, field, 0}}));
}

// Both events are discarded unread, so the poll finds nothing.
TEST_F(QueueTest, FlushEventsEmptiesTheQueue) {
  PostEvent(WindowClose, window);
  PostEvent(GadgetAction, box, 1);
  FlushEvents();
  EXPECT_EQ(PollEvent(), 0);
}

}  // namespace
}  // namespace plovex
