#pragma once

#include "game/cutscenes/cEndingTitres.h"

// The credits opened from the main menu: no end picture, the first credit
// after 1.7 s, and at the end EV_CREDITS_FINISHED, on which the main menu
// removes this cartridge and restores its own screen.
class cEndingTitres2 : public cEndingTitres {
 public:
  cEndingTitres2();
};
