// What another program does when it asks a window to close (a task manager's "end task", an
// uninstaller, a script): finds the window by its title and sends it WM_CLOSE from its own process.
//
//   send_close.exe TITLE
// Exits 0 once the window has taken the message, 1 when no window has that title, 2 on wrong usage.
#include <windows.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  HWND window = FindWindowA(nullptr, argv[1]);
  if (!window) return 1;
  SendMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}
