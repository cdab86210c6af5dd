/*
 * Connects the toolkit's event queue to the password routines. main runs once: StartUp opens the
 * event queue and then builds the window, and EventLoop blocks in WaitEvent and passes each event
 * to Dispatch forever. Dispatch sends close and activation events from EditWindow to the window's
 * own handlers. It looks up every gadget action in the Actions table, whose handlers call
 * GeneratePassword, ValidatePassword or Special_Password. The table holds the addresses of the
 * control globals rather than their values, so it reads the gadgets that BuildWindow stores later.
 */
#include "window/program.h"

#include "codec/routines.h"
#include "platform/app.h"
#include "window/controls.h"

namespace plovex {

namespace {
// Set before StartUp runs, so a repeated or nested call to main returns 0 at once instead of
// opening a second queue and window.
int MainStarted = 0;
}  // namespace

// The action handlers: the check boxes and the difficulty and room lists run the encoder, the
// password field the decoder, and the hidden-mode list the hidden-mode pick.
int chbBoss1_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbBoss2_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbBoss3_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbBoss4_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbBoss5_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbBoss6_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbBoss7_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbBoss8_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbTripleJump_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbDoubleJump_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbXSludge_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbFeather_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbWallGrip_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chb2xDamage_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbLocation_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbMap_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbOrrexium1_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbOrrexium2_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbOrrexium3_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbOrrexium4_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbOrrexium5_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbOrrexium6_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbOrrexium7_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbKey2_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbKey3_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbKey1_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbPortalC_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbPortalD_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbPortalE_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbPortalA_GA(TGadget*, int) { GeneratePassword(); return 0; }
int chbPortalB_GA(TGadget*, int) { GeneratePassword(); return 0; }
// Unlike the others, the password field's handler takes no event data, so its table entry wraps it
// in a lambda that matches the two-argument handler type.
int tfdPassword_GA(TGadget*) { ValidatePassword(); return 0; }
int cobDifficulty_GA(TGadget*, int) { GeneratePassword(); return 0; }
int cobRoom_GA(TGadget*, int) { GeneratePassword(); return 0; }
int cobSpecial_GA(TGadget*, int) { Special_Password(); return 0; }

namespace {

// The controls that have an action handler, in the order in which the loop compares an action's
// source with them.
struct Action {
  // This is the address of the global control pointer, not its value. The table is built before
  // BuildWindow assigns the gadgets, so dereferencing at dispatch time sees the created gadget.
  TGadget** control;
  int (*handler)(TGadget*, int);
};
const Action Actions[] = {
    {&chbBoss1, chbBoss1_GA},
    {&chbBoss2, chbBoss2_GA},
    {&chbBoss3, chbBoss3_GA},
    {&chbBoss4, chbBoss4_GA},
    {&chbBoss5, chbBoss5_GA},
    {&chbBoss6, chbBoss6_GA},
    {&chbBoss7, chbBoss7_GA},
    {&chbBoss8, chbBoss8_GA},
    {&chbTripleJump, chbTripleJump_GA},
    {&chbDoubleJump, chbDoubleJump_GA},
    {&chbXSludge, chbXSludge_GA},
    {&chbFeather, chbFeather_GA},
    {&chbWallGrip, chbWallGrip_GA},
    {&chb2xDamage, chb2xDamage_GA},
    {&chbLocation, chbLocation_GA},
    {&chbMap, chbMap_GA},
    {&chbOrrexium1, chbOrrexium1_GA},
    {&chbOrrexium2, chbOrrexium2_GA},
    {&chbOrrexium3, chbOrrexium3_GA},
    {&chbOrrexium4, chbOrrexium4_GA},
    {&chbOrrexium5, chbOrrexium5_GA},
    {&chbOrrexium6, chbOrrexium6_GA},
    {&chbOrrexium7, chbOrrexium7_GA},
    {&chbKey2, chbKey2_GA},
    {&chbKey3, chbKey3_GA},
    {&chbKey1, chbKey1_GA},
    {&chbPortalC, chbPortalC_GA},
    {&chbPortalD, chbPortalD_GA},
    {&chbPortalE, chbPortalE_GA},
    {&chbPortalA, chbPortalA_GA},
    {&chbPortalB, chbPortalB_GA},
    {&tfdPassword, [](TGadget* field, int) { return tfdPassword_GA(field); }},  // reads no data
    {&cobDifficulty, cobDifficulty_GA},
    {&cobRoom, cobRoom_GA},
    {&cobSpecial, cobSpecial_GA},
};
// The 31 check boxes, the password field and the three lists make 35. A control added to the
// window without an entry here fails this check instead of having its actions silently ignored by
// Dispatch.
static_assert(std::size(Actions) == 35);

}  // namespace

void Dispatch() {
  switch (EventID()) {
    case WindowClose:
      // Close and activation events are acted on only when they come from EditWindow; the same
      // event ids from any other source are dropped.
      if (EventSource() == EditWindow) EditWindow_WC(EditWindow);
      break;
    case WindowActivate:
      if (EventSource() == EditWindow) EditWindow_WV(EditWindow);
      break;
    case GadgetAction: {
      TGadget* source = EventSource();
      for (const Action& action : Actions) {
        // The first matching entry wins and the search stops. Sources not in the table, such as
        // the labels and group panels, fall through with no handler called.
        if (*action.control == source) {
          action.handler(source, EventData());
          break;
        }
      }
      break;
    }
    default:
      break;
  }
}

void StartUp() {
  StartEventQueue();
  BuildWindow();
}

void EventLoop() {
  for (;;) {
    WaitEvent();
    Dispatch();
  }
}

int main() {
  if (MainStarted) return 0;
  MainStarted = 1;
  StartUp();
  EventLoop();
}

}  // namespace plovex
