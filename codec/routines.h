// The codec's routines over the window's controls. Each reads what it needs from the controls,
// writes its results back to them, keeps nothing, and returns 0.
#pragma once

namespace plovex {

// Builds the password of the selection that the controls show and writes it into the password
// field; the hidden-mode list goes back to its dash line, a room list on its dash line moves to
// room 01, and the status bar is emptied.
int GeneratePassword();

// Upper-cases the password field and cuts it to 10 characters; reads 10 characters back into the
// controls as a hidden mode or a progress selection, or reports the text in the status bar.
int ValidatePassword();

// Puts the code of the hidden mode picked in its list into the password field and reads it back.
int Special_Password();

}  // namespace plovex
