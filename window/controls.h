// The main window and the controls that the program keeps. Each reference is set once, while the
// window is built, and the controls are the only store of the progress selection.
#pragma once

#include "platform/gui.h"

namespace plovex {

extern TGadget* EditWindow;
extern TGadget *chbBoss1, *chbBoss2, *chbBoss3, *chbBoss4, *chbBoss5, *chbBoss6, *chbBoss7, *chbBoss8;
extern TGadget *chbTripleJump, *chbDoubleJump, *chbXSludge, *chbFeather, *chbWallGrip, *chb2xDamage,
    *chbLocation, *chbMap;
extern TGadget *chbOrrexium1, *chbOrrexium2, *chbOrrexium3, *chbOrrexium4, *chbOrrexium5,
    *chbOrrexium6, *chbOrrexium7;
extern TGadget *chbKey2, *chbKey3, *chbKey1;
extern TGadget *chbPortalC, *chbPortalD, *chbPortalE, *chbPortalA, *chbPortalB;
extern TGadget* tfdPassword;
extern TGadget *cobDifficulty, *cobRoom, *cobSpecial;
extern TGadget *Label8, *lblOptions;

// The password of no flag, Normal and room 01: what the password field shows when the window opens.
inline constexpr TextView InitialPassword = u"DWJ03ANWBY";

// Builds the window and all its controls, with the password field and the lists filled.
void BuildWindow();

}  // namespace plovex
