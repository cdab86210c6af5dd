// What the shared event queue and each toolkit back-end (platform/qt, platform/win32) give each other.
#pragma once

#include "platform/gui.h"

namespace plovex::backend {

// The back-end's half: lets the toolkit deliver its pending notifications, which may post events.
// With wait, it first blocks until the toolkit has something to deliver or Wake is called.
void Deliver(bool wait);
// Ends a blocking Deliver early; PostEvent calls it for every event it queues.
void Wake();

// The queue's half: removes the waiting events of a control that is going away.
void DropEvents(TGadget* source);

}  // namespace plovex::backend
