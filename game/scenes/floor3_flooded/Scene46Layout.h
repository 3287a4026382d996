#pragma once

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"

// Where things lie in location 46 and its tray's close-up (world units,
// y up), shared by the scene's source and its tests.
namespace scene46 {

inline constexpr Rect4f kVictimHit{-0.52f, 0.30f, -0.22f, -0.02f};
inline constexpr Vec2 kTraySpot{0.36f, -0.26f};
inline constexpr Rect4f kTrayHit{0.26f, -0.16f, 0.46f, -0.36f};
inline constexpr Vec2 kEntranceSpot{-0.02f, 0.06f};
inline constexpr Vec2 kEntrancePolygon[] = {{-0.14f, 0.22f}, {0.10f, 0.22f}, {0.10f, -0.10f}, {-0.14f, -0.10f}};
inline constexpr Vec2 kDropSpot{0.0f, -0.04f};
inline constexpr Rect4f kDropHit{-0.12f, 0.08f, 0.12f, -0.16f};
inline constexpr Vec2 kHorseSpot{0.0f, 0.02f};
inline constexpr Vec2 kWebACentre{0.2383f, -0.0489f};  // where each ripple starts
inline constexpr Vec2 kWebBCentre{-0.7104f, -0.2894f};
inline constexpr Vec2 kTrayWaterCentre{-0.1165f, 0.0083f};

}  // namespace scene46
