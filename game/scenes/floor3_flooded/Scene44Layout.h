#pragma once

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"

// Where things lie in location 44 and its bars' close-up (world units,
// y up), shared by the scene and its tests.
namespace scene44 {

inline constexpr Rect4f kWayOnHit{-0.1504f, 0.1504f, 0.1504f, -0.1504f};
inline constexpr Vec2 kScorpionSpot{-0.4511f, -0.3308f};
inline constexpr Vec2 kBarsSpot{0.4511f, -0.0301f};
inline constexpr Rect4f kBarsSpotHit{0.3609f, 0.1654f, 0.5413f, -0.2256f};
// The bars' close-up.
inline constexpr Vec2 kZoomBarsSpot{-0.1504f, 0.0902f};
inline constexpr Rect4f kZoomBarsHit{-0.3308f, 0.3609f, 0.0301f, -0.1504f};
inline constexpr Vec2 kJackSpot{-0.1504f, 0.0301f};
// The saw pictures' top-left corners for bars 0, 1 and 2.
inline constexpr Vec2 kSawA[] = {{-0.2729f, 0.0819f}, {-0.1887f, 0.0579f}, {-0.103f, 0.0744f}};
inline constexpr Vec2 kSawB[] = {{-0.309f, 0.3736f}, {-0.2203f, 0.3811f}, {-0.1346f, 0.4007f}};

}  // namespace scene44
