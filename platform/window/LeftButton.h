#pragma once

namespace plat {

// The window procedure's left-button flag: set by a left-button press over
// the window, cleared by its release. A screen that must end a drag itself
// (the pointer left the design area with the button still down) reads and
// clears it, and posts the release on its own.
bool IsLeftButtonHeld();
void SetLeftButtonHeld(bool held);
inline void ClearLeftButtonHeld() { SetLeftButtonHeld(false); }

}  // namespace plat
