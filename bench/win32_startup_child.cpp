// The Windows side of wine_startup_bench: one start of the program, or of a bare window, per process.
//
//   startup_child.exe MODE [FILE]
//
// MODE is one of
//   program    the program's start up to its loop's first wait with the window shown: StartUp(), then
//              the loop until the window's first activation has been handled, then the window's
//              pending paint done;
//   bare       a window built as the program builds its own (the same class, style and client size,
//              a status bar in the message font, the common controls of the manifest), shown,
//              activated and painted;
//   bare_text  the same, with the version line put in the status bar at the activation, as the
//              program does;
//   burst      the program as in program mode, then a burst of 500 clicks on boxes picked at random
//              (the same ones every run), all waiting in the message queue at once, and the loop
//              until it has answered the last one; answered_ms is the time from the clicks' posting
//              to then, and the child fails (exit code 6) unless every box ends as its clicks left it;
//   hold       writes "ready" and waits until its standard input ends: it keeps Wine's server and
//              its own processes alive between the rounds of the benchmark.
// On getting there, the child writes one line with its figures to its standard output (or to FILE)
// and ends at once:
//   MODE main_ms=.. built_ms=.. process_ms=.. cpu_ms=.. peak_ws_kib=.. ws_kib=.. pagefile_kib=..
//        peak_pagefile_kib=..
// main_ms counts from main(), process_ms from the process's creation as the system records it;
// built_ms is the share of main_ms until the window was built and shown (StartUp() returned, or the
// bare window's UpdateWindow);
// cpu_ms is the process's user and kernel time; the memory figures are the process's own
// (GetProcessMemoryInfo) at that moment, the peaks included. A burst child adds answered_ms.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
#include <shellapi.h>
#undef CreateWindow  // the control layer's own CreateWindow

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "platform/win32/win32_gadget.h"
#include "window/controls.h"
#include "window/program.h"

namespace {

constexpr DWORD ChildTimeout = 60'000;  // milliseconds before a child that never gets there ends itself

LARGE_INTEGER MainStarted, Built;

double MsBetween(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
}

std::int64_t FileTimeTicks(const FILETIME& time) {
  return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
}

void Write(const char* text, const wchar_t* file) {
  const DWORD length = static_cast<DWORD>(std::strlen(text));
  DWORD written = 0;
  if (file) {
    HANDLE handle = CreateFileW(file, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) ExitProcess(4);
    const BOOL ok = WriteFile(handle, text, length, &written, nullptr);
    CloseHandle(handle);
    if (!ok || written != length) ExitProcess(4);
  } else if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, length, &written, nullptr) || written != length) {
    ExitProcess(4);
  }
}

// Paints whatever is still pending in the window and its controls, then reports and ends.
[[noreturn]] void ReportAndEnd(const char* mode, HWND window, const wchar_t* file, const char* extra = "") {
  if (!window || !IsWindowVisible(window) || IsIconic(window)) ExitProcess(5);
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();

  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  FILETIME wallNow, created, ended, kernel, user;
  GetSystemTimePreciseAsFileTime(&wallNow);
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);

  const double mainMs = MsBetween(MainStarted, now);
  const double builtMs = MsBetween(MainStarted, Built);
  const double processMs = static_cast<double>(FileTimeTicks(wallNow) - FileTimeTicks(created)) * 1e-4;
  const double cpuMs = static_cast<double>(FileTimeTicks(kernel) + FileTimeTicks(user)) * 1e-4;
  char line[400];
  std::snprintf(line, sizeof line,
                "%s main_ms=%.3f built_ms=%.3f process_ms=%.3f cpu_ms=%.3f peak_ws_kib=%llu ws_kib=%llu pagefile_kib=%llu "
                "peak_pagefile_kib=%llu%s\n",
                mode, mainMs, builtMs, processMs, cpuMs, static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024),
                static_cast<unsigned long long>(memory.WorkingSetSize / 1024),
                static_cast<unsigned long long>(memory.PagefileUsage / 1024),
                static_cast<unsigned long long>(memory.PeakPagefileUsage / 1024), extra);
  Write(line, file);
  ExitProcess(0);
}

// The program's start up to its loop's first wait: StartUp(), then the loop until it has handled the
// window's first activation; the active window is then the program's.
void StartProgram() {
  plovex::StartUp();
  QueryPerformanceCounter(&Built);
  while (plovex::PlovexStarted == 0) {
    plovex::WaitEvent();
    plovex::Dispatch();
  }
}

[[noreturn]] void RunProgram(const wchar_t* file) {
  StartProgram();
  ReportAndEnd("program", GetActiveWindow(), file);
}

[[noreturn]] void RunBurst(const wchar_t* file) {
  using namespace plovex;
  StartProgram();
  TGadget* const boxes[] = {
      chbBoss1,      chbBoss2,      chbBoss3,     chbBoss4,     chbBoss5,     chbBoss6,     chbBoss7,     chbBoss8,
      chbTripleJump, chbDoubleJump, chbXSludge,   chbFeather,   chbWallGrip,  chb2xDamage,  chbLocation,  chbMap,
      chbOrrexium1,  chbOrrexium2,  chbOrrexium3, chbOrrexium4, chbOrrexium5, chbOrrexium6, chbOrrexium7,
      chbKey2,       chbKey3,       chbKey1,      chbPortalC,   chbPortalD,   chbPortalE,   chbPortalA,   chbPortalB,
  };
  static_assert(std::size(boxes) == 31);
  bool ticked[std::size(boxes)] = {};
  std::minstd_rand random(2012);
  LARGE_INTEGER posted, answered;
  QueryPerformanceCounter(&posted);
  for (int click = 0; click < 500; ++click) {
    const std::size_t n = random() % std::size(boxes);
    ticked[n] = !ticked[n];
    PostMessageW(NativeWindow(boxes[n]), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 11));
    PostMessageW(NativeWindow(boxes[n]), WM_LBUTTONUP, 0, MAKELPARAM(5, 11));
  }
  while (PollEvent() != 0) Dispatch();
  QueryPerformanceCounter(&answered);
  for (std::size_t n = 0; n < std::size(boxes); ++n)
    if (ButtonState(boxes[n]) != ticked[n]) ExitProcess(6);
  char extra[48];
  std::snprintf(extra, sizeof extra, " answered_ms=%.3f", MsBetween(posted, answered));
  ReportAndEnd("burst", GetActiveWindow(), file, extra);
}

// The bare window's state: activated once, and the status bar to write at that moment.
bool Activated = false;
bool WithText = false;
HWND StatusBar = nullptr;

LRESULT CALLBACK BareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0 && !Activated) {
    Activated = true;
    if (WithText && StatusBar) {
      const std::wstring version(plovex::VersionString.begin(), plovex::VersionString.end());
      SendMessageW(StatusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(version.c_str()));
    }
  }
  if (message == WM_CLOSE) return 0;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The program's window with nothing in it but the status bar, made with the same calls.
[[noreturn]] void RunBare(const char* mode, bool withText, const wchar_t* file) {
  WithText = withText;
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = BareProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"BareWindow";
  RegisterClassExW(&windowClass);
  HFONT font = nullptr;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    font = CreateFontIndirectW(&metrics.lfMessageFont);
  if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

  constexpr int X = 610, Y = 186, W = 529, H = 321;
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_CONTROLPARENT;
  RECT rect{X, Y, X + W, Y + H};
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  HWND window = CreateWindowExW(exStyle, L"BareWindow", L"Grellwick 2: Vantorrow - Password Generator", style,
                                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  StatusBar = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  SendMessageW(StatusBar, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(StatusBar, WM_SIZE, 0, 0);
  RECT bar;
  GetWindowRect(StatusBar, &bar);
  const int barHeight = bar.bottom - bar.top;
  rect = {X, Y, X + W, Y + H + barHeight};
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(StatusBar, nullptr, 0, H, W, barHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  QueryPerformanceCounter(&Built);

  MSG message;
  while (!Activated && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  ReportAndEnd(mode, window, file);
}

// Keeps the process alive until the parent closes its standard input.
[[noreturn]] void Hold() {
  Write("ready\n", nullptr);
  char buffer[64];
  DWORD read = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) && read > 0) {
  }
  ExitProcess(0);
}

DWORD WINAPI Watchdog(void*) {
  Sleep(ChildTimeout);
  ExitProcess(3);
}

}  // namespace

int main() {
  QueryPerformanceCounter(&MainStarted);
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments || count < 2 || count > 3) return 2;
  const std::wstring mode = arguments[1];
  const wchar_t* file = count == 3 ? arguments[2] : nullptr;
  if (mode == L"hold") Hold();
  CloseHandle(CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr));
  if (mode == L"program") RunProgram(file);
  if (mode == L"burst") RunBurst(file);
  if (mode == L"bare") RunBare("bare", false, file);
  if (mode == L"bare_text") RunBare("bare_text", true, file);
  return 2;
}
