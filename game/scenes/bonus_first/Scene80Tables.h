#pragma once

#include "engine/core/Vec2.h"
#include "game/scenes/bonus_first/Scene80Ids.h"

// What the parts of location 80 (the square, its close-ups, the
// rhombus-light lock) share besides the ids.
namespace scene80tables {

inline constexpr int kRoom = scene80::MENU_SCENE_80;
inline constexpr int kLock = scene80::MENU_SCENE_80_LOCK_ZOOM;
inline constexpr int kTicket = scene80::MENU_SCENE_80_TICKET_ZOOM;
inline constexpr int kHand = scene80::MENU_SCENE_80_HAND_ZOOM;
inline constexpr int kRhombus = scene80::MENU_SCENE_80_RHOMBUS_PUZZLE;

// Steps of the bit rules that tables cannot say.
enum eStep : int {
  kStepGateOpen = 1,
  kStepTicketOut,
  kStepLever,
  kStepHandOpen,
  kStepSideDoorOpen,
  kStepPieceIn,
  kStepRoundStart,
  kStepRadioDue,
  kStepLightning,
};

// Hint and layout points (world units).
inline constexpr Vec2 kGolfClubSpot{0.1135f, -0.3601f};
inline constexpr Vec2 kSideDoorSpot{0.5631f, -0.1827f};
inline constexpr Vec2 kKeyholeSpot{-0.0579f, 0.0278f};
inline constexpr Vec2 kBoothSpot{-0.0413f, -0.1195f};
inline constexpr Vec2 kCoinSlotSpot{0.1812f, 0.1932f};
inline constexpr Vec2 kTicketSpot{-0.0895f, 0.0759f};
inline constexpr Vec2 kHandSpot{-0.124f, -0.1075f};
inline constexpr Vec2 kSocketSpot{0.0564f, 0.1706f};
inline constexpr Vec2 kOpenerSpot{-0.0459f, 0.0308f};
inline constexpr Vec2 kGateSpot{0.2503f, -0.109f};
inline constexpr Vec2 kPieceSlotSpot{0.2248f, 0.0519f};
inline constexpr Vec2 kHelpAt{-0.342f, 0.5044f};

// The coin's and the ticket's ends of travel (top-left corners).
inline constexpr Vec2 kCoinIn{0.1616f, 0.2052f};
inline constexpr Vec2 kTicketOut{-0.1872f, 0.1962f};

// The lever's travel: it follows the pointer between these heights while
// the pointer stays within kLeverBand of it sideways; the bottom opens the hand.
inline constexpr float kLeverTop = 0.3541f;
inline constexpr float kLeverBottom = -0.0639f;
inline constexpr float kLeverBand = 0.1f;

// The rhombus-light lock: the big light's centre at each step, a shutter
// half's slide, the bolts' slide.
inline constexpr Vec2 kBigLight[3] = {{-0.0804f, 0.3015f}, {-0.0248f, 0.1691f}, {0.0308f, 0.0398f}};
inline constexpr float kShutterSlide = 0.037f;
inline constexpr float kBoltSlide = 0.04f;
inline constexpr int kShutterPairs = 7;

// The remarks after the chapter's first radio line.
inline constexpr int kFirstRemarks[3] = {51, 56, 65};

}  // namespace scene80tables
