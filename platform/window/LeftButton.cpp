/*
 * Keeps one process-wide flag, false at start, behind a getter and setter.
 */
#include "platform/window/LeftButton.h"

namespace plat {

namespace {
bool leftButtonHeld = false;
}  // namespace

bool IsLeftButtonHeld() { return leftButtonHeld; }
void SetLeftButtonHeld(bool held) { leftButtonHeld = held; }

}  // namespace plat
