// The native windows behind the controls, for code that has to reach them directly (the tests).
#pragma once

#include <windows.h>
#undef CreateWindow  // the layer's own CreateWindow

#include "platform/gui.h"

namespace plovex {

// The native window that is the control itself.
HWND NativeWindow(TGadget* gadget);
// The native window that holds the control's children: a window's or a panel's client area.
HWND NativeClient(TGadget* gadget);
// A window's status bar, and the tool tip control that shows its controls' tips.
HWND NativeStatusBar(TGadget* window);
HWND NativeToolTips(TGadget* window);

}  // namespace plovex
