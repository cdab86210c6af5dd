// Process start and end, and the window icon.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace plovex {

// Starts the GUI toolkit and calls entry, the program's own start; returns what it returns.
int RunApplication(int argc, char** argv, int (*entry)());

// Readies the event queue for the application's own events; call it before the first window.
void StartEventQueue();

// The full path of the running executable, with "/" between its parts.
Text AppFile();

// The native handle of this thread's active window, or 0.
std::intptr_t ActiveWindow();

// Ends the process at once with the given exit code.
[[noreturn]] void End(int code);

// Makes the first icon of the executable file at path the large icon of the native window.
// Returns 0; a file without an icon leaves the window as it was.
int SetIcon(TextView path, std::intptr_t window);

}  // namespace plovex
