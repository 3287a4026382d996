#pragma once

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"

// Where things lie in location 45 and its close-ups (world units, y up),
// shared by the scene's sources and their tests.
namespace scene45 {

// The room.
inline constexpr Vec2 kDoorSpot{0.0f, 0.1504f};
inline constexpr Rect4f kDoorHit{-0.1504f, 0.3609f, 0.1504f, -0.0602f};
inline constexpr Vec2 kChestSpot{-0.4511f, -0.2707f};
inline constexpr Rect4f kChestHit{-0.5714f, -0.1504f, -0.3308f, -0.3910f};
inline constexpr Vec2 kFuseEndSpot{0.3609f, -0.3308f};
inline constexpr Rect4f kFuseEndHit{0.3308f, -0.3008f, 0.3910f, -0.3609f};
inline constexpr Vec2 kFuseSpot{0.1805f, -0.2406f};
inline constexpr Vec2 kHelmetSpot{0.5113f, 0.2406f};
inline constexpr Vec2 kHelmetPivot{0.5113f, 0.3910f};
inline constexpr Vec2 kRadioPivot{-0.6015f, 0.1504f};
inline constexpr Vec2 kLampAPivot{-0.2406f, 0.5714f};
inline constexpr Vec2 kLampBPivot{0.2406f, 0.5714f};
// The spark's way along the fuse, from its end to the door.
inline constexpr Vec2 kSparkPath[] = {{0.3609f, -0.3308f}, {0.2707f, -0.2707f}, {0.1504f, -0.1805f}, {0.0f, -0.0301f}};
// The chest's close-up.
inline constexpr Vec2 kLatchASpot{-0.1504f, 0.0f};
inline constexpr Rect4f kLatchAHit{-0.2105f, 0.0602f, -0.0902f, -0.0602f};
inline constexpr Vec2 kLatchBSpot{0.1504f, 0.0f};
inline constexpr Rect4f kLatchBHit{0.0902f, 0.0602f, 0.2105f, -0.0602f};
inline constexpr Vec2 kHandleSpot{0.0f, 0.1504f};
// The door's close-up.
inline constexpr Vec2 kDoorZoomSpot{0.0f, 0.0752f};
inline constexpr Rect4f kDoorZoomHit{-0.2256f, 0.2256f, 0.2256f, -0.1504f};

}  // namespace scene45
