#pragma once

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"

// Where things lie in scene 65 (world units, y up), shared by the scene and
// its tests. The statue's targets, the glue's points and the drop line are
// the logic's; the rest is layout.
namespace scene65 {

// The statue: where the glue goes, where its top goes, and the glue's dabs.
inline constexpr Rect4f kGlueTarget{0.1286f, 0.1977f, 0.3601f, -0.0413f};
inline constexpr Vec2 kTopTarget[] = {{0.0624f, 0.1526f}, {0.112f, 0.0519f}, {0.2398f, 0.1015f}, {0.1556f, 0.2278f}};
inline constexpr Vec2 kGluePoints[] = {
    {0.1737f, 0.0594f}, {0.1376f, 0.0338f}, {0.1706f, 0.0459f}, {0.1481f, 0.0278f}, {0.1887f, 0.0383f}};
inline constexpr Vec2 kGlueGone{0.0714f, 0.2127f};
inline constexpr float kDropLine = -0.3165f;
inline constexpr Vec2 kStatueSpot{0.2f, 0.08f};
inline constexpr Vec2 kTopSpot{0.0429f, 0.0398f};  // also the statue's hint once the glue is on
inline constexpr Vec2 kGlueSpot{0.5646f, 0.0444f};  // also the statue's hint before
// The pin cushion and where the five pins lie.
inline constexpr Vec2 kCushionSpot{0.05f, -0.4f};
// The last pin lies above the bottom right corner, where the panel's map button
// would take its click.
inline constexpr Vec2 kPinSpots[] = {{-0.1f, 0.16f}, {0.44f, 0.16f}, {0.26f, -0.26f}, {0.08f, -0.12f}, {0.62f, -0.26f}};
// The piles of cobwebs.
inline constexpr Vec2 kAbacusSpot{-0.37f, 0.16f};
inline constexpr Vec2 kMedallionSpot{0.44f, -0.26f};
// The water and its caustics.
inline constexpr Vec2 kWaterCentre{-0.4458f, -0.2699f};
inline constexpr Vec2 kCausticsCentre{-0.4518f, -0.3451f};

}  // namespace scene65
