// What the shared event queue and each toolkit back-end (platform/qt, platform/win32) give each other.
#pragma once

#include "platform/gui.h"

namespace plovex::backend {

// The back-end's half: lets the toolkit deliver its pending notifications, which may post events.
// With wait, it blocks until one has posted an event, and returns once that notification has been
// handled, before the toolkit takes any further input: so the program answers each of the user's
// actions before the next one reaches the controls.
void Deliver(bool wait);
// PostEvent calls it for every event it queues: a blocking Deliver then returns, whatever posted the
// event (the user's input, a message from another thread or process, or the program itself).
void Wake();

// The queue's half: removes the waiting events of a control that is going away.
void DropEvents(TGadget* source);

}  // namespace plovex::backend
