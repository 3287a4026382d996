#pragma once

// How many of a counted item the player holds.
struct cInvAmount {
  int itemId = -1;
  int amount = -1;
};
