#pragma once

#include <array>

#include "game/scenes/common/ScenePayloads.h"

// What the park's locations share on the frame: the mood's two tracks, the
// map page, and the close-ups' frame (first id 112000, centred at 330, every
// corner ornament on).
namespace bonus {

inline constexpr std::array<int, 6> kTracks{105060, 105061, -1, -1, -1, -1};
inline constexpr int kMapPage = 4;
inline constexpr cFrameLook kFrame{.firstComponentId = 112000,
                                   .centerX = 512,
                                   .centerY = 330,
                                   .decorUpper = false,
                                   .decorTopLeft = true,
                                   .decorTopRight = true,
                                   .decorBottomLeft = true,
                                   .decorBottomRight = true};
inline constexpr cSparkleLook kSparkle{.period = 4.0f, .keepWhile = 1, .alpha = 1.0f, .scale = 1.0f};
inline constexpr int EV_IDLE_REMARK_SOUND = 61;

}  // namespace bonus
