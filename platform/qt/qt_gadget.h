// The Qt widgets behind the controls, for code that has to reach them directly (the tests).
#pragma once

#include <QWidget>

#include "platform/gui.h"

namespace plovex {

// The widget that is the control itself.
QWidget* GadgetWidget(TGadget* gadget);
// The widget that holds the control's children: a window's or panel's client area.
QWidget* GadgetClient(TGadget* gadget);
// The control whose widget this is, or nullptr.
TGadget* GadgetOf(QWidget* widget);

}  // namespace plovex
