#pragma once

// The reward tip's request: the in-game interface opens its tip presenting
// an item. Hidden-object scenes send it with their reward when the round is
// over; the interface sends it itself when a scene hands it an item to take.
enum : int { EV_SHOW_REWARD = 107045 };

// Payload of EV_SHOW_REWARD.
struct cRewardDesc {
  int itemId = -1;          // -1: the tip without an item
  bool goBackAfter = true;  // go back to the parent location when the tip closes
};
