// The events that the control layer's queue gives out, as plain values that tests compare.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/gui.h"

namespace plovex::testing_support {

struct Posted {
  int id;
  TGadget* source;
  int data;
  bool operator==(const Posted&) const = default;
  friend void PrintTo(const Posted& e, std::ostream* os) {
    *os << "{0x" << std::hex << e.id << std::dec << ", " << e.source << ", " << e.data << "}";
  }
};
using Events = std::vector<Posted>;

// Lets the toolkit deliver what is waiting, then takes every waiting event out of the queue, oldest
// first.
inline Events Drain() {
  Events events;
  while (PollEvent() != 0) events.push_back({EventID(), EventSource(), EventData()});
  return events;
}

// As Drain, keeping only the events with this id (a desktop's window manager adds activations and
// focus changes of its own around a list's popup).
inline Events Drain(int id) {
  Events events;
  for (const Posted& e : Drain())
    if (e.id == id) events.push_back(e);
  return events;
}

// The program's writes to a window's controls post nothing, whatever the back-end: the list has at
// least three entries.
inline void ExpectProgramWritesPostNothing(TGadget* window, TGadget* box, TGadget* field, TGadget* list) {
  SetButtonState(box, 1);
  SetGadgetText(field, u"abc");
  SelectGadgetItem(list, 2);
  AddGadgetItem(list, u"added", ItemSelected);
  SetStatusText(window, u"status");
  SetGadgetToolTip(box, u"tip");
  EXPECT_EQ(Drain(), Events{});
  EXPECT_EQ(ButtonState(box), 1);
  EXPECT_EQ(GadgetText(field), u"abc");
  EXPECT_EQ(SelectedGadgetItem(list), 3);
}

}  // namespace plovex::testing_support
