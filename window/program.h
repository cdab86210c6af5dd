// The program: its start, the event loop, the action handlers and the window's own events.
#pragma once

#include "platform/gui.h"

namespace plovex {

// The program's start: builds the window and runs the event loop until the window is closed. The
// first call never returns; any later call returns 0 at once.
int main();

// Start-up without the loop: the event queue, then the window with all its controls.
void StartUp();

// Takes one event at a time and hands it to its handler; never returns.
[[noreturn]] void EventLoop();

// Handles the event that WaitEvent or PollEvent has just taken.
void Dispatch();

// The window's own events: closing ends the program; the first activation shows the version line
// and gives the window its icon.
[[noreturn]] int EditWindow_WC(TGadget* window);
int EditWindow_WV(TGadget* window);
// 1 once the window has been activated for the first time.
extern int PlovexStarted;
inline constexpr TextView VersionString = u"Version 1.05 by Ombrisk";

}  // namespace plovex
