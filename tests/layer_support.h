// What the tests of either back-end of the control layer share: the queue's events as plain values
// that tests compare, a small window, and the checks that hold for every back-end.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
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

// As Drain, less the moves of windows: a desktop's window manager frames and places a new window in
// its own time, and on a busy machine the window may be reported at the frame's corner on the way.
// For the tests that are not about moves.
inline Events DrainLessMoves() {
  Events events = Drain();
  std::erase_if(events, [](const Posted& e) { return e.id == WindowMove; });
  return events;
}

// A window with a status bar, a check box, a text field and a list of three entries, the first one
// selected: the window, the box, the field and the list, in this order.
inline std::tuple<TGadget*, TGadget*, TGadget*, TGadget*> BuildSmallWindow(int x, int y, int w, int h) {
  TGadget* window = CreateWindow(u"Layer", x, y, w, h, nullptr, WindowTitleBar | WindowStatusBar | WindowClientCoords);
  TGadget* box = CreateButton(u"Box", 8, 8, 100, 23, window, ButtonCheckBox);
  TGadget* field = CreateTextField(8, 40, 120, 20, window, TextFieldPlain);
  TGadget* list = CreateComboBox(8, 70, 200, 23, window, ComboBoxList);
  AddGadgetItem(list, u"zero", ItemSelected);
  AddGadgetItem(list, u"one");
  AddGadgetItem(list, u"two");
  return {window, box, field, list};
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
  EXPECT_EQ(DrainLessMoves(), Events{});
  EXPECT_EQ(ButtonState(box), 1);
  EXPECT_EQ(GadgetText(field), u"abc");
  EXPECT_EQ(SelectedGadgetItem(list), 3);
}

}  // namespace plovex::testing_support
