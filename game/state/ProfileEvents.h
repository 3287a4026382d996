#pragma once

// Ids the profile cartridge answers and posts. CART_PROFILE, EV_SAVE and
// EV_STORE_OPTIONS are shared with the framework and live in its id list.
#include "engine/core/FrameworkEvents.h"

enum : int {
  EV_RELOAD_PROFILES = 107631,  // read the profile files again
};
