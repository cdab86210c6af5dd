// The window icon on Windows: the first icon of the executable file.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/app.h"

namespace plovex {

int SetIcon(TextView path, std::intptr_t window) {
  // The path goes to the shell as the 16-bit text it is: a copy cut to 8 bits could name another
  // file, or none.
  const std::wstring file(path.begin(), path.end());
  HICON icon = ExtractIconW(GetModuleHandleW(nullptr), file.c_str(), 0);
  // The shell answers 1 for a file that is no executable, library or icon file.
  if (icon != nullptr && icon != reinterpret_cast<HICON>(1))
    SendMessageW(reinterpret_cast<HWND>(window), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  return 0;
}

}  // namespace plovex
