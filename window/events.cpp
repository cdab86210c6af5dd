// The main window's own events.
#include "platform/app.h"
#include "window/controls.h"
#include "window/program.h"

namespace plovex {

int PlovexStarted = 0;

int EditWindow_WC(TGadget*) { End(0); }

int EditWindow_WV(TGadget*) {
  if (PlovexStarted != 0) return 0;
#ifndef __APPLE__
  // While the window's activation is handled, the active window is the program's window.
  SetIcon(AppFile(), ActiveWindow());
#endif
  SetStatusText(EditWindow, VersionString);
  PlovexStarted = 1;
  return 0;
}

}  // namespace plovex
