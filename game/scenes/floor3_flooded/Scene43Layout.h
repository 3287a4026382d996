#pragma once

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"

// Where things lie in location 43 and the dynamite box's close-up (world
// units, y up), shared by the scene's sources and their tests. The
// lattice's own geometry is cDynamiteLattice's.
namespace scene43 {

// The chamber.
inline constexpr Rect4f kWayOnHit{-0.1504f, 0.2165f, 0.1504f, -0.1338f};
inline constexpr Vec2 kBoxSpot{0.5263f, -0.0782f};
inline constexpr Rect4f kBoxHit{0.4511f, 0.0150f, 0.6015f, -0.1714f};
inline constexpr Vec2 kLampAPivot{-0.3759f, 0.5714f};
inline constexpr Vec2 kLampBPivot{0.3759f, 0.5714f};
inline constexpr Vec2 kChainPivot{-0.0902f, 0.5714f};
inline constexpr Vec2 kSurfacePivot{0.0f, -1.0526f};
// The box's close-up.
inline constexpr Vec2 kDynamiteSpot{0.0f, 0.0481f};
inline constexpr Vec2 kSlotSpot{0.0f, 0.0481f};
inline constexpr Rect4f kSlotHit{-0.2256f, 0.4661f, 0.2256f, -0.3759f};
inline constexpr Vec2 kResetSpot{0.3158f, -0.3609f};
inline constexpr Rect4f kResetHit{0.2857f, -0.3308f, 0.3459f, -0.3910f};
inline constexpr Vec2 kHelpAt{-0.6849f, 0.4999f};

}  // namespace scene43
