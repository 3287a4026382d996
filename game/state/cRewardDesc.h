#pragma once

// Payload of EV_SHOW_REWARD (107045): the reward tip presenting an item.
struct cRewardDesc {
  int itemId = -1;          // -1: the tip without an item
  bool goBackAfter = true;  // go back to the parent location when the tip closes
};
