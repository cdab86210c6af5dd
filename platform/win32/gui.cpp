// The control layer on the Win32 API: the back-end of the Windows build.
//
// Implements: a top-level window with a caption, a close box and a status bar; titled group panels
// whose children count from the panel's client area; auto check boxes; a single-line edit field;
// centred static labels; drop-down lists that can only be picked; tool tips; the system's message
// font; Tab, Shift+Tab, Space and the arrow keys through the dialog manager. Events follow the
// Windows behaviour: only the user's own actions post, a list posts only when another entry becomes
// the selected one, and rewriting the field keeps its caret and selection.
// Lacks: the macOS behaviour (this back-end is built for Windows only), icons and tool tips of list
// entries, and any style that the program does not create.
#include "platform/gui.h"

#include <windows.h>
#include <commctrl.h>
#undef CreateWindow  // the layer's own CreateWindow

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/win32/win32_gadget.h"

namespace plovex {

enum class Kind { Window, Panel, CheckBox, TextField, Label, ComboBox };

// A control: its native window, the native window that holds its children, and what the kind
// needs besides. Each control owns the controls inside it.
struct TGadget {
  Kind kind;
  HWND hwnd = nullptr;
  HWND client = nullptr;
  TGadget* parent = nullptr;
  std::vector<std::unique_ptr<TGadget>> children;
  HWND status = nullptr;      // a window's status bar
  HWND tooltips = nullptr;    // a window's tool tip control
  HWND focus = nullptr;       // a window's focused control while it is inactive
  POINT placed{};             // a window's outer top-left corner, as last reported
  bool writing = false;       // the program itself is setting the control's text
  int lastIndex = -1;         // a list's entry last selected, by the user or the program
};

namespace {

constexpr wchar_t ContainerClass[] = L"DorvPlovexContainer";

// The top-level windows; each owns its controls.
std::vector<std::unique_ptr<TGadget>> Windows;
HFONT MessageFont = nullptr;

std::wstring Wide(TextView text) { return std::wstring(text.begin(), text.end()); }

// Our native windows and the controls they belong to. A window that is not here is the system's or
// another module's (a list's pop-up, the tool tips, an input method's window), whatever it keeps in
// its user data.
std::unordered_map<HWND, TGadget*> Gadgets;

TGadget* GadgetOf(HWND hwnd) {
  const auto found = Gadgets.find(hwnd);
  return found == Gadgets.end() ? nullptr : found->second;
}

void Tag(HWND hwnd, TGadget* gadget) { Gadgets[hwnd] = gadget; }

TGadget* TopLevelOf(TGadget* gadget) {
  while (gadget->parent) gadget = gadget->parent;
  return gadget;
}

LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Once per process: the common controls, the class of windows and panel areas, and the font.
void Prepare() {
  static bool prepared = false;
  if (std::exchange(prepared, true)) return;
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ContainerProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = ContainerClass;
  RegisterClassExW(&windowClass);

  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    MessageFont = CreateFontIndirectW(&metrics.lfMessageFont);
  if (!MessageFont) MessageFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Makes the control of a kind around its native windows and gives it to its parent, or to the
// top-level windows.
TGadget* Adopt(TGadget* parent, Kind kind, HWND hwnd, HWND client = nullptr) {
  auto gadget = std::make_unique<TGadget>();
  TGadget* raw = gadget.get();
  raw->kind = kind;
  raw->hwnd = hwnd;
  raw->client = client;
  raw->parent = parent;
  Tag(hwnd, raw);
  if (client && client != hwnd) Tag(client, raw);
  (parent ? parent->children : Windows).push_back(std::move(gadget));
  return raw;
}

// A native child window of parent, in the message font, shown at once.
HWND Child(const wchar_t* windowClass, TextView text, DWORD style, DWORD exStyle, int x, int y, int w, int h,
           HWND parent) {
  HWND hwnd = CreateWindowExW(exStyle, windowClass, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                              x, y, w, h, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont), FALSE);
  return hwnd;
}

// The native window that shows a control's text: a panel's title is its group frame's, the bottom
// window of its area.
HWND TextWindow(TGadget* gadget) {
  return gadget->kind == Kind::Panel ? GetWindow(gadget->client, GW_HWNDLAST) : gadget->hwnd;
}

// A list posts when the entry that the user's action left selected is another than the one last
// selected by either side.
void ListChanged(TGadget* list) {
  const int index = static_cast<int>(SendMessageW(list->hwnd, CB_GETCURSEL, 0, 0));
  if (index == list->lastIndex) return;
  list->lastIndex = index;
  PostEvent(GadgetAction, list, index);
}

// What a control tells its parent about the user's actions.
void Command(HWND control, int code) {
  TGadget* gadget = GadgetOf(control);
  if (!gadget) return;
  switch (gadget->kind) {
    case Kind::CheckBox:
      // BN_CLICKED comes from the user's click or Space, after the box has toggled; BM_SETCHECK
      // sends none.
      if (code == BN_CLICKED)
        PostEvent(GadgetAction, gadget, SendMessageW(control, BM_GETCHECK, 0, 0) == BST_UNCHECKED ? 0 : 1);
      break;
    case Kind::TextField:
      if (code == EN_CHANGE && !gadget->writing) PostEvent(GadgetAction, gadget);
      if (code == EN_KILLFOCUS) PostEvent(GadgetLostFocus, gadget);
      break;
    case Kind::ComboBox:
      if (code == CBN_SELCHANGE || code == CBN_CLOSEUP) ListChanged(gadget);
      break;
    default:
      break;
  }
}

// The window procedure of top-level windows and of the client areas of panels.
LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TGadget* gadget = GadgetOf(hwnd);
  switch (message) {
    case WM_COMMAND:
      if (lParam) Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;  // includes the dialog manager's IDOK and IDCANCEL for Enter and Escape
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    default:
      break;
  }
  if (!gadget || gadget->kind != Kind::Window || gadget->hwnd != hwnd)
    return DefWindowProcW(hwnd, message, wParam, lParam);

  switch (message) {
    case WM_CLOSE:
      // The close box or the system's close command: the window stays until the program ends.
      PostEvent(WindowClose, gadget);
      return 0;
    case WM_ACTIVATE: {
      const WORD state = LOWORD(wParam);
      if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) gadget->focus = focus;
        return 0;
      }
      if (HIWORD(wParam) != 0) break;  // activated while minimised
      PostEvent(WindowActivate, gadget);
      // As a dialog does: the focus goes back where it was, or to the first control.
      HWND focus = gadget->focus && IsWindow(gadget->focus) ? gadget->focus : GetNextDlgTabItem(hwnd, nullptr, FALSE);
      SetFocus(focus ? focus : hwnd);
      return 0;
    }
    case WM_MOVE: {
      // Only a move to another place counts: the system also reports where a window was shown.
      RECT rect;
      GetWindowRect(hwnd, &rect);
      if (IsWindowVisible(hwnd) && (rect.left != gadget->placed.x || rect.top != gadget->placed.y))
        PostEvent(WindowMove, gadget);
      gadget->placed = {rect.left, rect.top};
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The outer rectangle of a window whose client area is the given one.
RECT Outer(int x, int y, int w, int h, DWORD style, DWORD exStyle) {
  RECT rect{x, y, x + w, y + h};
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  return rect;
}

}  // namespace

HWND NativeWindow(TGadget* gadget) { return gadget->hwnd; }
HWND NativeClient(TGadget* gadget) { return gadget->client; }
HWND NativeStatusBar(TGadget* window) { return window->status; }
HWND NativeToolTips(TGadget* window) { return window->tooltips; }

TGadget* CreateWindow(TextView title, int x, int y, int w, int h, TGadget* group, int style) {
  Prepare();
  // A caption with a close box and no minimise or maximise box; never resizable.
  DWORD windowStyle = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
  if (style & WindowTitleBar) windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_CONTROLPARENT;
  HWND owner = group ? TopLevelOf(group)->hwnd : nullptr;
  RECT rect = Outer(x, y, w, h, windowStyle, exStyle);
  HWND hwnd = CreateWindowExW(exStyle, ContainerClass, Wide(title).c_str(), windowStyle, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, owner, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  TGadget* gadget = Adopt(nullptr, Kind::Window, hwnd, hwnd);

  int statusHeight = 0;
  if (style & WindowStatusBar) {
    gadget->status = Child(STATUSCLASSNAMEW, u"", 0, 0, 0, 0, 0, 0, hwnd);
    SendMessageW(gadget->status, WM_SIZE, 0, 0);
    RECT bar;
    GetWindowRect(gadget->status, &bar);
    statusHeight = bar.bottom - bar.top;
  }
  // The client area stands at x, y with the size given; the status bar adds its height below it.
  // Without client coordinates, x and y place the outer frame.
  rect = Outer(x, y, w, h + statusHeight, windowStyle, exStyle);
  if (!(style & WindowClientCoords)) OffsetRect(&rect, x - rect.left, y - rect.top);
  SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  gadget->placed = {rect.left, rect.top};
  if (gadget->status) SetWindowPos(gadget->status, nullptr, 0, h, w, statusHeight, SWP_NOZORDER | SWP_NOACTIVATE);

  gadget->tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  return gadget;
}

TGadget* CreatePanel(int x, int y, int w, int h, TGadget* group, int /*style*/, TextView title) {
  // The panel's area holds the group frame at its full size and, above it, the client area that
  // holds the panel's children: 4 pixels in and 16 down, 8 narrower and 20 lower. A group frame
  // paints only its lines and title, so the area paints its whole background, under the frame too.
  HWND area = Child(ContainerClass, u"", 0, WS_EX_CONTROLPARENT, x, y, w, h, group->client);
  HWND frame = Child(L"BUTTON", title, BS_GROUPBOX, 0, 0, 0, w, h, area);
  HWND client = Child(ContainerClass, u"", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 4, 16, std::max(w - 8, 0),
                      std::max(h - 20, 0), area);
  SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  TGadget* gadget = Adopt(group, Kind::Panel, area, client);
  Tag(frame, gadget);
  return gadget;
}

TGadget* CreateButton(TextView label, int x, int y, int w, int h, TGadget* group, int /*style*/) {
  HWND box = Child(L"BUTTON", label, BS_AUTOCHECKBOX | WS_TABSTOP, 0, x, y, w, h, group->client);
  return Adopt(group, Kind::CheckBox, box);
}

TGadget* CreateTextField(int x, int y, int w, int h, TGadget* group, int /*style*/) {
  HWND field =
      Child(L"EDIT", u"", ES_AUTOHSCROLL | ES_LEFT | WS_TABSTOP, WS_EX_CLIENTEDGE, x, y, w, h, group->client);
  return Adopt(group, Kind::TextField, field);
}

TGadget* CreateLabel(TextView text, int x, int y, int w, int h, TGadget* group, int style) {
  HWND label = Child(L"STATIC", text, (style & LabelCenter) ? SS_CENTER : SS_LEFT, 0, x, y, w, h, group->client);
  return Adopt(group, Kind::Label, label);
}

TGadget* CreateComboBox(int x, int y, int w, int h, TGadget* group, int /*style*/) {
  // The height passed to the system is that of the open list; the closed list is made h high by
  // its item height, whatever the font and the theme add around it.
  constexpr int OpenListHeight = 240;
  HWND list = Child(L"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, x, y, w, h + OpenListHeight,
                    group->client);
  // Some systems report another item height than the one last set, so the set one is kept here.
  auto item = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  for (int tries = 0; tries < 4; ++tries) {
    RECT closed;
    GetWindowRect(list, &closed);
    const int missing = h - (closed.bottom - closed.top);
    if (missing == 0 || item + missing <= 0) break;
    item += missing;
    SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), item);
  }
  return Adopt(group, Kind::ComboBox, list);
}

void FreeGadget(TGadget* gadget) {
  // The native windows go first, so that nothing they send on their way finds a freed control.
  DestroyWindow(gadget->hwnd);
  auto forget = [](auto&& self, TGadget* g) -> void {
    backend::DropEvents(g);
    std::erase_if(Gadgets, [g](const auto& tagged) { return tagged.second == g; });
    for (auto& child : g->children) self(self, child.get());
  };
  forget(forget, gadget);
  auto& owners = gadget->parent ? gadget->parent->children : Windows;
  std::erase_if(owners, [gadget](const auto& owned) { return owned.get() == gadget; });
}

int SetButtonState(TGadget* box, int state) {
  if (box->kind == Kind::CheckBox) SendMessageW(box->hwnd, BM_SETCHECK, state != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  return 0;
}

int ButtonState(TGadget* box) {
  return box->kind == Kind::CheckBox && SendMessageW(box->hwnd, BM_GETCHECK, 0, 0) != BST_UNCHECKED ? 1 : 0;
}

int SetGadgetToolTip(TGadget* gadget, TextView tip) {
  HWND tooltips = TopLevelOf(gadget)->tooltips;
  if (!tooltips) return 0;
  std::wstring text = Wide(tip);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // Deliver relays the mouse's messages to the tool tips: a subclassed control would pay for the
  // subclass's look-up on every message it gets, the program's own reads and writes included.
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = GetParent(gadget->hwnd);
  tool.uId = reinterpret_cast<UINT_PTR>(gadget->hwnd);
  tool.lpszText = text.data();
  SendMessageW(tooltips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!text.empty()) SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  return 0;
}

int SetGadgetText(TGadget* gadget, TextView text) {
  const std::wstring wide = Wide(text);
  switch (gadget->kind) {
    case Kind::TextField: {
      // The caret and the selection stay at the same offsets, as far as the new text reaches.
      DWORD start = 0, end = 0;
      SendMessageW(gadget->hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      gadget->writing = true;
      SetWindowTextW(gadget->hwnd, wide.c_str());
      gadget->writing = false;
      const auto length = static_cast<DWORD>(text.size());
      SendMessageW(gadget->hwnd, EM_SETSEL, std::min(start, length), std::min(end, length));
      break;
    }
    case Kind::ComboBox:
      break;
    default:
      SetWindowTextW(TextWindow(gadget), wide.c_str());
      break;
  }
  return 0;
}

Text GadgetText(TGadget* gadget) {
  HWND hwnd = TextWindow(gadget);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return Text(text.begin(), text.end());
}

int AddGadgetItem(TGadget* list, TextView text, int flags, int /*icon*/, TextView /*tip*/, void* /*extra*/) {
  if (list->kind != Kind::ComboBox) return 0;
  const auto added = SendMessageW(list->hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  if (added >= 0 && (flags & ItemSelected)) SelectGadgetItem(list, static_cast<int>(added));
  return 0;
}

int SelectGadgetItem(TGadget* list, int index) {
  if (list->kind != Kind::ComboBox) return 0;
  // Selecting the entry that is already selected changes nothing; the routines do it often.
  if (SendMessageW(list->hwnd, CB_GETCURSEL, 0, 0) != index)
    SendMessageW(list->hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  list->lastIndex = static_cast<int>(SendMessageW(list->hwnd, CB_GETCURSEL, 0, 0));
  return 0;
}

int SelectedGadgetItem(TGadget* list) {
  return list->kind == Kind::ComboBox ? static_cast<int>(SendMessageW(list->hwnd, CB_GETCURSEL, 0, 0)) : -1;
}

int SetStatusText(TGadget* window, TextView text) {
  if (window->status) SendMessageW(window->status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  return 0;
}

namespace {

bool Waiting = false;  // Deliver is blocked in the system's wait
bool Woken = false;    // an event has been posted since Deliver began

// Hands a message to its window. In our own windows the tool tips see the mouse's messages first, and
// the dialog manager moves the focus with Tab and the arrow keys and toggles boxes with Space.
void DispatchOne(MSG& message) {
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  TGadget* window = GadgetOf(root);
  if (window && window->kind == Kind::Window) {
    if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST && window->tooltips)
      SendMessageW(window->tooltips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
    if (IsDialogMessageW(root, &message)) return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace

// One message at a time, and none after the one that posted an event: the program answers that
// event before the system hands over any further input, so it answers the user's actions in the
// order they came. PeekMessage also runs the window procedure for messages sent from other threads
// and processes, which may post events too.
void backend::Deliver(bool wait) {
  Woken = false;
  MSG message;
  for (;;) {
    while (!Woken && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchOne(message);
    if (Woken || !wait) return;
    Waiting = true;
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    Waiting = false;
  }
}

// An event posted from inside the system's wait, should the wait run a window procedure itself (it
// may handle the display's notices there; not seen in the tests): the wait then ends on the message
// posted to the thread, which PeekMessage takes.
void backend::Wake() {
  Woken = true;
  if (Waiting) PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

}  // namespace plovex
