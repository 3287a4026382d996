#pragma once

// The ids of location 20 that its scene and its tests share.
namespace scene20 {

inline constexpr int CART_SCENE_20 = 110020;

// Bits of record 20.
enum eBit : int {
  BIT_MIRROR_SWUNG = 0,
  BIT_PAGE_TAKEN = 1,
};

enum eMenu : int { MENU_SCENE_20 = 103116 };

enum eId : int {
  EV_GOTO_SCENE_16 = 110092,

  // The room's own events: 120096 to 120100 and 120105.
  EV_SCENE_20_CHAIN_PULLED = 120096,
  EV_SCENE_20_CHAIN_DOWN = 120097,
  EV_SCENE_20_MIRROR_CLICKED = 120098,
  EV_SCENE_20_MIRROR_SWUNG = 120099,
  EV_SCENE_20_MIRROR_SETTLED = 120100,
  EV_SCENE_20_DRIP_STOP = 120105,

  ITEM_HOOK = 4000,
  ITEM_MOSAIC_PART = 4001,

  SND_CHAIN = 280,
  SND_MIRROR = 281,
  SND_AMBIENCE_27_WC = 105026,

  CMP_SPEECH_LIGHT = 852456,
  CMP_CHAIN = 2,
  CMP_LIGHT = 4,
  CMP_MIRROR_GLOW = 5,
  CMP_SHARD = 6,
  CMP_PAGE = 8,
  CMP_MIRROR = 9,
  CMP_DRIP = 22,
  SPARKLE_PAGE = 14002,

  JOURNAL_ENTRY_PAGE = 20,
};

}  // namespace scene20
