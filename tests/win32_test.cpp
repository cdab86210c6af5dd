// The Win32 back-end on real native controls, in process: the messages that the system sends a
// control for the user's clicks and keys are sent to it, and the layer's queue and the window are read
// back. A small window shows the layer's rules; the main window shows the program's answers.
#include <gtest/gtest.h>

#include "platform/win32/win32_gadget.h"

#include <commctrl.h>

#include <atomic>
#include <chrono>
#include <future>
#include <initializer_list>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/app.h"
#include "platform/backend.h"
#include "layer_support.h"
#include "window/controls.h"
#include "window/program.h"

namespace plovex {
namespace {

using namespace testing_support;

std::string Narrow(const Text& text) { return std::string(text.begin(), text.end()); }

// A mouse click at a point of the control's own client area.
void ClickAt(HWND control, int x, int y) {
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// A key pressed and released while the control has the focus, through the layer's message loop.
void Key(HWND control, WPARAM key) {
  PostMessageW(control, WM_KEYDOWN, key, 1);
  PostMessageW(control, WM_KEYUP, key, 0xC0000001);
}

// Characters typed into a field where its caret stands, one code unit at a time.
void Type(HWND field, std::u16string_view text) {
  for (char16_t unit : text) SendMessageW(field, WM_CHAR, unit, 1);
}

// Text put on the clipboard.
void ToClipboard(const std::u16string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  auto* units = static_cast<wchar_t*>(GlobalLock(memory));
  std::copy(text.begin(), text.end(), units);
  units[text.size()] = 0;
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// Text put on the clipboard and pasted into a field where its caret stands.
void Paste(HWND field, const std::u16string& text) {
  ToClipboard(text);
  SendMessageW(field, WM_PASTE, 0, 0);
}

std::pair<DWORD, DWORD> Selection(HWND field) {
  DWORD start = 0, end = 0;
  SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

RECT RectIn(HWND control, HWND reference) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, reference, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The system's own account of activation: the windows of this thread that it activated, in order,
// seen by a CBT hook. A window manager activates a new window once more when it gets round to
// framing it, which on a busy machine may come after the test has activated another one: what the
// layer must answer is what the system did, whenever the window manager had it done.
class ActivationRecord {
 public:
  ActivationRecord() : hook_(SetWindowsHookExW(WH_CBT, Record, nullptr, GetCurrentThreadId())) { Activated().clear(); }
  ~ActivationRecord() { UnhookWindowsHookEx(hook_); }
  ActivationRecord(const ActivationRecord&) = delete;
  ActivationRecord& operator=(const ActivationRecord&) = delete;

  // The WindowActivate that each activation of one of these windows since the last call should have
  // posted, oldest first.
  Events Take(std::initializer_list<TGadget*> windows) {
    Events expected;
    for (HWND hwnd : std::exchange(Activated(), {}))
      for (TGadget* window : windows)
        if (NativeWindow(window) == hwnd) expected.push_back({WindowActivate, window, 0});
    return expected;
  }

 private:
  static std::vector<HWND>& Activated() {
    static std::vector<HWND> activated;
    return activated;
  }
  static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) Activated().push_back(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  HHOOK hook_;
};

class Win32LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FlushEvents();
    std::tie(window, box, field, list) = BuildSmallWindow(40, 50, 300, 130);
    panel = CreatePanel(150, 10, 140, 60, window, PanelGroup, u"Group");
    inner = CreateButton(u"Inner", 0, 0, 60, 23, panel, ButtonCheckBox);
    shown = DrainLessMoves();
  }
  void TearDown() override {
    FreeGadget(window);
    FlushEvents();
  }

  TGadget *window = nullptr, *panel = nullptr, *box = nullptr, *field = nullptr, *list = nullptr, *inner = nullptr;
  Events shown;  // what showing the window posted
};

TEST_F(Win32LayerTest, ClientAreaStandsWhereAskedWithTheStatusBarBelowIt) {
  HWND hwnd = NativeWindow(window);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  EXPECT_EQ(origin.x, 40);
  EXPECT_EQ(origin.y, 50);
  RECT client;
  GetClientRect(hwnd, &client);
  const RECT bar = RectIn(NativeStatusBar(window), hwnd);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(bar.top, 130);
  EXPECT_GT(bar.bottom - bar.top, 0);
  EXPECT_EQ(client.bottom, bar.bottom) << "the window grows by the status bar's height";
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

TEST_F(Win32LayerTest, PanelChildrenCountFromItsInsetClientArea) {
  const RECT rect = RectIn(NativeWindow(inner), NativeWindow(window));
  EXPECT_EQ(rect.left, 150 + 4);
  EXPECT_EQ(rect.top, 10 + 16);
  RECT client;
  GetClientRect(NativeClient(panel), &client);
  EXPECT_EQ(client.right, 140 - 8);
  EXPECT_EQ(client.bottom, 60 - 20);
  EXPECT_EQ(Narrow(GadgetText(panel)), "Group");
}

TEST_F(Win32LayerTest, ClosedListIsAsHighAsAsked) {
  const RECT rect = RectIn(NativeWindow(list), NativeWindow(window));
  EXPECT_EQ(rect.bottom - rect.top, 23);
  EXPECT_EQ(rect.right - rect.left, 200);
}

TEST_F(Win32LayerTest, ShowingTheWindowPostsItsActivation) {
  EXPECT_EQ(shown, (Events{{WindowActivate, window, 0}}));
}

TEST_F(Win32LayerTest, ActivationPostsWindowActivateAndDeactivationNothing) {
  ActivationRecord record;
  TGadget* other = CreateWindow(u"Other", 400, 50, 100, 50, nullptr, WindowTitleBar | WindowClientCoords);
  // What a step posted against what the system activated meanwhile, the window manager's late
  // activations included; the step's own activation comes first.
  auto expectActivations = [&](TGadget* activatedFirst) {
    const Events posted = DrainLessMoves();
    const Events activated = record.Take({window, other});
    ASSERT_FALSE(activated.empty()) << "the system activated nothing";
    EXPECT_EQ(activated.front(), (Posted{WindowActivate, activatedFirst, 0}));
    EXPECT_EQ(posted, activated) << "one WindowActivate for each activation, nothing for a deactivation";
  };
  expectActivations(other);
  SetActiveWindow(NativeWindow(window));
  expectActivations(window);
  FreeGadget(other);
}

TEST_F(Win32LayerTest, CloseRequestPostsWindowCloseAndLeavesTheWindowOpen) {
  PostMessageW(NativeWindow(window), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(DrainLessMoves(), (Events{{WindowClose, window, 0}}));
  EXPECT_TRUE(IsWindowVisible(NativeWindow(window)));
}

TEST_F(Win32LayerTest, CheckBoxTogglesAnywhereInItsRectangleThenPostsItsNewState) {
  ClickAt(NativeWindow(box), 98, 11);  // right of the label, at the rectangle's far end
  EXPECT_EQ(DrainLessMoves(), (Events{{GadgetAction, box, 1}}));
  EXPECT_EQ(ButtonState(box), 1);
  ClickAt(NativeWindow(box), 5, 11);
  EXPECT_EQ(DrainLessMoves(), (Events{{GadgetAction, box, 0}}));
  EXPECT_EQ(ButtonState(box), 0);
}

TEST_F(Win32LayerTest, ProgramWritesPostNothing) { ExpectProgramWritesPostNothing(window, box, field, list); }

TEST_F(Win32LayerTest, TextFieldPostsEveryEditWithDataZeroAndItsLossOfFocus) {
  HWND hwnd = NativeWindow(field);
  SetFocus(hwnd);
  Type(hwnd, u"ab");
  EXPECT_EQ(DrainLessMoves(), (Events{{GadgetAction, field, 0}}));
  SendMessageW(hwnd, WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(DrainLessMoves(), (Events{{GadgetAction, field, 0}}));
  Paste(hwnd, u"cd");
  EXPECT_EQ(DrainLessMoves(), (Events{{GadgetAction, field, 0}}));
  EXPECT_EQ(Narrow(GadgetText(field)), "acd");
  SetFocus(NativeWindow(box));
  EXPECT_EQ(DrainLessMoves(), (Events{{GadgetLostFocus, field, 0}}));
}

TEST_F(Win32LayerTest, RewritingTheFieldKeepsItsCaretAndSelection) {
  HWND hwnd = NativeWindow(field);
  SetGadgetText(field, u"abcdef");
  SendMessageW(hwnd, EM_SETSEL, 2, 4);
  SetGadgetText(field, u"ABCDEF");
  EXPECT_EQ(Selection(hwnd), (std::pair<DWORD, DWORD>{2, 4}));
  SetGadgetText(field, u"ABC");
  EXPECT_EQ(Selection(hwnd), (std::pair<DWORD, DWORD>{2, 3})) << "as far as the new text reaches";
}

TEST_F(Win32LayerTest, ListPostsOnlyWhenAnotherEntryBecomesTheSelectedOne) {
  HWND hwnd = NativeWindow(list);
  SetFocus(hwnd);
  Drain();
  Key(hwnd, VK_DOWN);  // on the closed list
  EXPECT_EQ(Drain(GadgetAction), (Events{{GadgetAction, list, 1}}));
  // Opened and closed again on the same entry.
  SendMessageW(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
  SendMessageW(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_EQ(Drain(GadgetAction), Events{});
  // The entry that the program selected last counts as well.
  SelectGadgetItem(list, 2);
  Key(hwnd, VK_END);
  EXPECT_EQ(Drain(GadgetAction), Events{});
  Key(hwnd, VK_HOME);
  EXPECT_EQ(Drain(GadgetAction), (Events{{GadgetAction, list, 0}}));
}

TEST_F(Win32LayerTest, TabMovesTheFocusInCreationOrderAndSpaceTogglesABox) {
  SetFocus(NativeWindow(box));
  Key(NativeWindow(box), VK_TAB);
  Drain();
  EXPECT_EQ(GetFocus(), NativeWindow(field));
  Key(NativeWindow(field), VK_TAB);
  Drain();
  EXPECT_EQ(GetFocus(), NativeWindow(list));
  Key(NativeWindow(list), VK_TAB);
  Drain();
  EXPECT_EQ(GetFocus(), NativeWindow(inner)) << "into the panel";
  Key(NativeWindow(inner), VK_SPACE);
  EXPECT_EQ(DrainLessMoves(), (Events{{GadgetAction, inner, 1}}));
}

TEST_F(Win32LayerTest, AnotherWindowsUserDataIsNeverTakenForAControl) {
  WNDCLASSW foreignClass{};
  foreignClass.lpfnWndProc = DefWindowProcW;
  foreignClass.hInstance = GetModuleHandleW(nullptr);
  foreignClass.lpszClassName = L"Foreign";
  RegisterClassW(&foreignClass);
  HWND foreign = CreateWindowExW(0, L"Foreign", L"Foreign", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  // What another module may keep there; no control of ours lives at that address.
  SetWindowLongPtrW(foreign, GWLP_USERDATA, 0x10);
  Key(foreign, VK_TAB);
  ClickAt(foreign, 5, 5);
  // And a command that names it as the control it comes from.
  PostMessageW(NativeWindow(window), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(foreign));
  EXPECT_EQ(DrainLessMoves(), Events{});
  DestroyWindow(foreign);
}

// A message that another thread (or process) sends the window while the program waits for events.
struct SentMessage {
  const char* name;
  friend void PrintTo(const SentMessage& row, std::ostream* os) { *os << row.name; }
  UINT message;
  WPARAM wParam;
  int event;
};

class Win32SentMessageTest : public Win32LayerTest, public ::testing::WithParamInterface<SentMessage> {};

TEST_P(Win32SentMessageTest, EndsTheWaitWithTheEventItPosted) {
  const SentMessage& sent = GetParam();
  HWND hwnd = NativeWindow(window);
  std::promise<void> answered;
  std::atomic<bool> rescued = false;
  std::thread sender([&, waited = answered.get_future()] {
    SendMessageW(hwnd, sent.message, sent.wParam, 0);
    // A wait that missed the event would go on until the next input; a posted message is one.
    if (waited.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
      rescued = true;
      PostMessageW(hwnd, WM_NULL, 0, 0);
    }
  });
  int id = WaitEvent();
  while (id == WindowMove) id = WaitEvent();  // the window manager placing the window
  answered.set_value();
  sender.join();
  EXPECT_FALSE(rescued) << "the wait went on after the sent message had posted its event";
  EXPECT_EQ(id, sent.event);
  EXPECT_EQ(EventSource(), window);
}

INSTANTIATE_TEST_SUITE_P(FromAnotherThread, Win32SentMessageTest,
                         ::testing::Values(SentMessage{"Close", WM_CLOSE, 0, WindowClose},
                                           SentMessage{"Activate", WM_ACTIVATE, WA_ACTIVE, WindowActivate}),
                         [](const ::testing::TestParamInfo<SentMessage>& info) { return std::string(info.param.name); });

// The whole program on the native controls: what the user's actions make of the window.
class Win32ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FlushEvents();
    BuildWindow();
    Settle();
  }
  void TearDown() override {
    FreeGadget(EditWindow);
    FlushEvents();
    PlovexStarted = 0;
  }
  static void Settle() {
    while (PollEvent() != 0) Dispatch();
  }
  static std::string Field() { return Narrow(GadgetText(tfdPassword)); }
  static std::string Status() {
    HWND bar = NativeStatusBar(EditWindow);
    std::wstring text(LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0)) + 1, L'\0');
    text.resize(LOWORD(SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()))));
    return std::string(text.begin(), text.end());
  }
  static void TypeIntoField(std::u16string_view text) {
    HWND hwnd = NativeWindow(tfdPassword);
    SetFocus(hwnd);
    for (char16_t unit : text) {
      SendMessageW(hwnd, WM_CHAR, unit, 1);
      Settle();
    }
  }
};

TEST_F(Win32ProgramTest, StartsWithTheInitialPasswordAndTheVersionLine) {
  EXPECT_EQ(Field(), "DWJ03ANWBY");
  EXPECT_EQ(Status(), "Version 1.05 by Ombrisk");
  EXPECT_EQ(SelectedGadgetItem(cobDifficulty), 1);
  EXPECT_EQ(SelectedGadgetItem(cobRoom), 0);
}

TEST_F(Win32ProgramTest, FirstActivationGivesTheWindowTheExecutablesIcon) {
  // This test program carries the program's icon group as its own first icon.
  EXPECT_NE(SendMessageW(NativeWindow(EditWindow), WM_GETICON, ICON_BIG, 0), 0);
}

TEST_F(Win32ProgramTest, AppFileIsTheExecutablesFullPathWithForwardSlashes) {
  const std::string path = Narrow(AppFile());
  EXPECT_TRUE(path.ends_with("/win32_tests.exe")) << path;
  EXPECT_EQ(path.find('\\'), std::string::npos) << path;
  EXPECT_EQ(path.substr(1, 2), ":/") << path;
}

// Boxes nested one and two panels deep stand where the window's table puts them.
TEST_F(Win32ProgramTest, NestedBoxesStandInTheirPanelsClientAreas) {
  HWND window = NativeWindow(EditWindow);
  const RECT portal = RectIn(NativeWindow(chbPortalA), window);
  EXPECT_EQ(portal.left, 454 + 4 + 8);
  EXPECT_EQ(portal.top, 63 + 16 + 5);
  EXPECT_EQ(portal.right - portal.left, 38);
  const RECT jump = RectIn(NativeWindow(chbTripleJump), window);
  EXPECT_EQ(jump.left, 14 + 4 + 4 + 4 + 59);
  EXPECT_EQ(jump.top, 63 + 16 + 125 + 16 + 0);
  EXPECT_EQ(jump.bottom - jump.top, 23);
}

TEST_F(Win32ProgramTest, BossAndShardBoxesHaveTheirToolTips) {
  HWND tips = NativeToolTips(EditWindow);
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 15);
  auto tip = [tips](TGadget* box) {
    wchar_t text[80] = {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetParent(NativeWindow(box));
    tool.uId = reinterpret_cast<UINT_PTR>(NativeWindow(box));
    tool.lpszText = text;
    SendMessageW(tips, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return std::wstring(text);
  };
  EXPECT_EQ(tip(chbBoss6), L"Doppleganger Constructor");
  EXPECT_EQ(tip(chbOrrexium6), L"$1966 Volt Tower");
  EXPECT_EQ(tip(chbKey1), L"");
}

TEST_F(Win32ProgramTest, ThePointerRestingOnABossBoxShowsItsToolTip) {
  HWND box = NativeWindow(chbBoss6);
  HWND tips = NativeToolTips(EditWindow);
  SendMessageW(tips, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
  RECT rect;
  GetWindowRect(box, &rect);
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  PostMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM((rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2));
  // The tip comes with a timer of the tool tip control's; 30 s is a bound against a hang.
  const ULONGLONG deadline = GetTickCount64() + 30'000;
  while (!IsWindowVisible(tips) && GetTickCount64() < deadline) {
    Settle();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  ASSERT_TRUE(IsWindowVisible(tips));
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  EXPECT_TRUE(SendMessageW(tips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_EQ(tool.uId, reinterpret_cast<UINT_PTR>(box));
}

TEST_F(Win32ProgramTest, ABoxClickWritesThePasswordOfTheNewSelection) {
  SendMessageW(NativeWindow(chbBoss1), BM_CLICK, 0, 0);
  Settle();
  EXPECT_EQ(Field(), "DW203ANWBY");
  EXPECT_EQ(SelectedGadgetItem(cobRoom), 1);
  EXPECT_EQ(Status(), "");
}

TEST_F(Win32ProgramTest, TypedPasswordIsUpperCasedAndReadBackWithTheCaretWhereItWas) {
  SendMessageW(NativeWindow(tfdPassword), EM_SETSEL, 0, -1);
  TypeIntoField(u"dw203anwbh");
  EXPECT_EQ(Field(), "DW203ANWBH");
  EXPECT_EQ(Selection(NativeWindow(tfdPassword)), (std::pair<DWORD, DWORD>{10, 10}));
  EXPECT_EQ(ButtonState(chbBoss1), 1);
  EXPECT_EQ(ButtonState(chbMap), 1);
  EXPECT_EQ(Status(), "");
}

TEST_F(Win32ProgramTest, KeyboardOnTheClosedHiddenModeListPutsInTheModesCode) {
  HWND hwnd = NativeWindow(cobSpecial);
  SetFocus(hwnd);
  Key(hwnd, VK_END);
  Settle();
  EXPECT_EQ(Field(), "MASKGLANCE");
  EXPECT_EQ(Status(), "Dialog Face Viewer");
  EXPECT_EQ(SelectedGadgetItem(cobSpecial), 10);
}

TEST_F(Win32ProgramTest, TypingOnTheClosedDifficultyListPicksTheEntryThatBeginsSo) {
  HWND hwnd = NativeWindow(cobDifficulty);
  SetFocus(hwnd);
  PostMessageW(hwnd, WM_CHAR, L'e', 1);
  Settle();
  EXPECT_EQ(SelectedGadgetItem(cobDifficulty), 0);
  EXPECT_EQ(Field(), "D6J03ANWBY");
}

// An edit of the field and a click on a box, both waiting before the loop runs: the program answers
// the edit first, so the decoder's reset comes before the tick, and the tick stands.
struct QueuedEdit {
  const char* name;
  friend void PrintTo(const QueuedEdit& row, std::ostream* os) { *os << row.name; }
  std::u16string text;
  bool paste;
  const char* field;  // after the click on Boss 1
};

class Win32QueuedInputTest : public Win32ProgramTest, public ::testing::WithParamInterface<QueuedEdit> {};

TEST_P(Win32QueuedInputTest, TheEditIsAnsweredBeforeTheClickBehindIt) {
  const QueuedEdit& edit = GetParam();
  HWND hwnd = NativeWindow(tfdPassword);
  SetFocus(hwnd);
  SendMessageW(hwnd, EM_SETSEL, 0, -1);
  if (edit.paste) {
    ToClipboard(edit.text);
    PostMessageW(hwnd, WM_PASTE, 0, 0);
  } else {
    for (char16_t unit : edit.text) PostMessageW(hwnd, WM_CHAR, unit, 1);
  }
  ClickAt(NativeWindow(chbBoss1), 5, 11);
  Settle();
  EXPECT_EQ(ButtonState(chbBoss1), 1);
  EXPECT_EQ(Field(), edit.field);
  EXPECT_EQ(Status(), "");
}

INSTANTIATE_TEST_SUITE_P(
    EditThenClick, Win32QueuedInputTest,
    ::testing::Values(QueuedEdit{"TypedNoPassword", u"qqqqqqqqqq", false, "DW203ANWBY"},
                      QueuedEdit{"TypedMapsPassword", u"dwj03anwbh", false, "DW203ANWBH"},
                      QueuedEdit{"PastedMapsPassword", u"DWJ03ANWBH", true, "DW203ANWBH"},
                      QueuedEdit{"MegabytePaste", std::u16string(1 << 20, u'q'), true, "DW203ANWBY"}),
    [](const ::testing::TestParamInfo<QueuedEdit>& info) { return std::string(info.param.name); });

// Whatever reaches the field ends in one of the decoder's outcomes, and the window goes on answering.
struct BadInput {
  const char* name;
  friend void PrintTo(const BadInput& row, std::ostream* os) { *os << row.name; }
  std::u16string text;
  bool paste;
  const char* field;
  const char* status;
};

class Win32BadInputTest : public Win32ProgramTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(Win32BadInputTest, EndsInADecoderOutcome) {
  const BadInput& input = GetParam();
  HWND hwnd = NativeWindow(tfdPassword);
  SendMessageW(hwnd, EM_SETSEL, 0, -1);
  if (input.paste) {
    SetFocus(hwnd);
    Paste(hwnd, input.text);
    Settle();
  } else {
    TypeIntoField(input.text);
  }
  const Text text = GadgetText(tfdPassword);
  EXPECT_LE(text.size(), 10u);
  if (input.field) {
    EXPECT_EQ(Narrow(text), input.field);
  }
  EXPECT_EQ(Status(), input.status);
  // The window still answers: a click builds the password of what the boxes then show.
  const int boss1 = ButtonState(chbBoss1);
  SendMessageW(NativeWindow(chbBoss1), BM_CLICK, 0, 0);
  Settle();
  EXPECT_NE(ButtonState(chbBoss1), boss1);
  EXPECT_EQ(Field().size(), 10u);
  EXPECT_EQ(Status(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Field, Win32BadInputTest,
    ::testing::Values(
        BadInput{"MegabytePaste", std::u16string(1 << 20, u'q') + u"DWJ03ANWBY", true, "QQQQQQQQQQ",
                 "Invalid Password"},
        BadInput{"PasswordWithAMegabyteTail", u"dw203anwbh" + std::u16string(1 << 20, u'x'), true, "DW203ANWBH", ""},
        BadInput{"CharactersBeyondTheBasicPlane", u"DW203\U0001F600ANW", false, nullptr, "Invalid Password"},
        BadInput{"LoneSurrogates", std::u16string(10, u'\xD800'), false, nullptr, "Invalid Password"},
        BadInput{"TooShort", u"\xDC00\xD800", false, nullptr, "Enter exactly 10 Characters"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plovex
