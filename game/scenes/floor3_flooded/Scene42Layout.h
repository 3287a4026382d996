#pragma once

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"

// Where things lie in location 42 and its water's close-up (world units,
// y up), shared by the scene and its tests.
namespace scene42 {

inline constexpr Vec2 kDoorSpot{0.0f, 0.0812f};
inline constexpr Vec2 kBoardSpot{0.403f, 0.0812f};
inline constexpr Rect4f kBoardHit{0.3128f, 0.1714f, 0.4932f, -0.0090f};
inline constexpr Vec2 kPondFishSpot{-0.1985f, -0.2f};
inline constexpr Rect4f kPondFishHit{-0.2466f, -0.1759f, -0.1504f, -0.2241f};
inline constexpr Vec2 kPuddleSpot{0.0f, -0.4f};
inline constexpr Rect4f kPuddleHit{-0.3609f, -0.3158f, 0.3609f, -0.4962f};
inline constexpr Vec2 kWaterPolygon[] = {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.55f, -0.47f}, {-0.55f, -0.47f}};
inline constexpr Vec2 kWaterSpot{0.15f, -0.3f};
// The close-up.
inline constexpr Vec2 kFishSpot{0.0f, 0.0361f};
inline constexpr Rect4f kFishHit{-0.0962f, 0.0842f, 0.0962f, -0.0120f};

}  // namespace scene42
