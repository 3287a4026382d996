#pragma once

// Ids the profile cartridge answers and posts.
enum : int {
  CART_PROFILE = 102100,
  EV_SAVE = 107510,             // save the current profile
  EV_STORE_OPTIONS = 107629,    // the framework copies the live options into the current profile
  EV_RELOAD_PROFILES = 107631,  // read the profile files again
};
