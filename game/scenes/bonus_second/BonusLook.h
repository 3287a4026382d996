#pragma once

#include <array>

#include "engine/render/cTextureList.h"
#include "game/scenes/common/ScenePayloads.h"

// What the park's locations share on the frame: the mood's two tracks, the
// map page, and the close-ups' frame (first id 112000, centred at 330, every
// corner ornament on).
namespace bonus {

inline constexpr std::array<int, 6> kTracks{105060, 105061, -1, -1, -1, -1};
inline constexpr int kMapPage = 4;
inline constexpr cFrameLook kFrame = kCornerFrame;
inline constexpr cSparkleLook kSparkle{.period = 4.0f, .keepWhile = 1, .alpha = 1.0f, .scale = 1.0f};
inline constexpr int EV_IDLE_REMARK_SOUND = 61;

// The splash frames of the newspaper's rain that the plaza and the fence
// borrow for their puddles; the scene loads them into its own list, which
// Unload releases.
inline constexpr const wchar_t* kNewspaperDrops[] = {L"data/ce/Newspaper/drop0.png", L"data/ce/Newspaper/drop1.png",
                                                     L"data/ce/Newspaper/drop2.png", L"data/ce/Newspaper/drop3.png",
                                                     L"data/ce/Newspaper/drop4.png"};
inline void LoadNewspaperDrops(cTextureList& list) {
  constexpr int kArgb = 21;  // 32-bit ARGB, as every scene picture
  for (const wchar_t* drop : kNewspaperDrops) list.Load(drop, kArgb);
}

}  // namespace bonus
