// Process start and the executable's path on the Win32 API.
#include "platform/app.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace plovex {

int RunApplication(int /*argc*/, char** /*argv*/, int (*entry)()) { return entry(); }

// The window procedure raises the events; there is nothing to attach before the first window.
void StartEventQueue() {}

Text AppFile() {
  // The buffer grows until the whole path fits, however long it is.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  std::replace(path.begin(), path.end(), L'\\', L'/');
  return Text(path.begin(), path.end());
}

std::intptr_t ActiveWindow() { return reinterpret_cast<std::intptr_t>(GetActiveWindow()); }

}  // namespace plovex
