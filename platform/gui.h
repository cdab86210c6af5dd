// The GUI control layer: one window with a status bar, titled group panels, check boxes, a
// single-line text field, labels and drop-down lists, and the queue of events that the user's
// actions raise. The program's own writes to a control raise no event.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace plovex {

// A control. The creation calls return it; events name it as their source.
struct TGadget;

// Event ids.
inline constexpr int AppSuspend = 0x101;
inline constexpr int AppResume = 0x102;
inline constexpr int AppTerminate = 0x103;
inline constexpr int GadgetAction = 0x2001;
inline constexpr int GadgetLostFocus = 0x2008;
inline constexpr int WindowMove = 0x4001;
inline constexpr int WindowSize = 0x4002;
inline constexpr int WindowClose = 0x4003;
inline constexpr int WindowActivate = 0x4004;

// Window style bits. Windows are shown at once and cannot be resized; one without ClientCoords is
// placed by its outer frame.
inline constexpr int WindowTitleBar = 1;
inline constexpr int WindowStatusBar = 8;
inline constexpr int WindowClientCoords = 32;
// Control styles: the only ones there are.
inline constexpr int PanelGroup = 3;    // titled group frame
inline constexpr int ButtonCheckBox = 2;
inline constexpr int TextFieldPlain = 0;
inline constexpr int LabelCenter = 16;  // centred, without frame
inline constexpr int ComboBoxList = 0;  // entries can be picked, not typed
// AddGadgetItem flag: the new entry becomes the selected one.
inline constexpr int ItemSelected = 1;

// Where the desktop systems' controls differ: with Windows behaviour a list reports a pick only when
// it selects another entry, and rewriting the text field keeps its caret and selection; with macOS
// behaviour every opening of a list reports the entry selected when it closes, the field's caret is
// left to the toolkit, and the application's Quit command only posts AppTerminate.
enum class Behaviour { Windows, MacOS };
void SetBehaviour(Behaviour behaviour);
Behaviour CurrentBehaviour();

// x and y count from the top-left corner of the group's client area (of the screen for a window).
TGadget* CreateWindow(TextView title, int x, int y, int w, int h, TGadget* group, int style);
TGadget* CreatePanel(int x, int y, int w, int h, TGadget* group, int style, TextView title = u"");
TGadget* CreateButton(TextView label, int x, int y, int w, int h, TGadget* group, int style);
TGadget* CreateTextField(int x, int y, int w, int h, TGadget* group, int style);
TGadget* CreateLabel(TextView text, int x, int y, int w, int h, TGadget* group, int style);
TGadget* CreateComboBox(int x, int y, int w, int h, TGadget* group, int style);
// Destroys a control with everything inside it; its waiting events go too.
void FreeGadget(TGadget* gadget);

int SetButtonState(TGadget* box, int state);  // 0 clears a check box, any other value ticks it
int ButtonState(TGadget* box);                // 1 ticked, 0 clear
int SetGadgetToolTip(TGadget* gadget, TextView tip);
int SetGadgetText(TGadget* gadget, TextView text);
Text GadgetText(TGadget* gadget);
int AddGadgetItem(TGadget* list, TextView text, int flags = 0, int icon = -1, TextView tip = u"",
                  void* extra = nullptr);
int SelectGadgetItem(TGadget* list, int index);
int SelectedGadgetItem(TGadget* list);  // -1 when no entry is selected
int SetStatusText(TGadget* window, TextView text);

// The event queue: first in, first out, at most 256 waiting events. A GadgetAction, WindowMove or
// WindowSize of a source that already has one of the same id waiting updates that one's data.
// PostEvent returns 1 when the event was queued or merged, 0 when the full queue dropped it.
int PostEvent(int id, TGadget* source, int data = 0);
int WaitEvent();  // blocks until an event waits, lets the toolkit deliver its notifications meanwhile
int PollEvent();  // as WaitEvent, but returns 0 at once when nothing waits
int EventID();
TGadget* EventSource();
int EventData();
void FlushEvents();

}  // namespace plovex
