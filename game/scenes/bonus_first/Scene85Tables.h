#pragma once

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "game/scenes/bonus_first/Scene85Ids.h"
#include "game/scenes/common/SceneRows.h"

// What the parts of location 85 (the hall with its magnet close-up, the
// play board) share besides the ids: places, zones and the steps of its
// bit rules.
namespace scene85tables {

using namespace scene85;

inline constexpr int kHall = MENU_SCENE_85;
inline constexpr int kMagnetZoom = MENU_SCENE_85_MAGNET_ZOOM;
inline constexpr int kBoardZoom = MENU_SCENE_85_BOARD_PUZZLE;

// Steps of the bit rules that tables cannot say.
enum eStep : int {
  STEP_MAGNET_PLACED = 1,
  STEP_MAGNET_ZOOM,
  STEP_BOARD_RESTORED,
  STEP_BOARD_SOLVED,
};

constexpr bool Inside(const Rect4f& r, Vec2 p) { return r.left < p.x && p.x < r.right && r.bottom < p.y && p.y < r.top; }

// The magnet: where it follows the pointer, where it catches, where it
// lets go (x and y beyond), its home, where a pulled item comes to rest.
inline constexpr Rect4f kMagnetArea{-0.3586f, 0.2789f, 0.3481f, -0.0203f};
inline constexpr Rect4f kCatchZone{-0.3586f, 0.0609f, -0.1661f, -0.0819f};
inline constexpr Vec2 kDropZone{0.1938f, 0.0817f};
inline constexpr Vec2 kMagnetHome{-0.0368f, 0.2233f};
inline constexpr Vec2 kRestingPlace{0.33f, 0.2278f};
inline constexpr Rect4f kMagnetHit{-0.1361f, 0.1947f, -0.0068f, 0.0639f};
// Where a piece may be dragged on the board.
inline constexpr Rect4f kDragArea{-0.4293f, 0.4262f, 0.4247f, -0.2308f};

// Hint points.
inline constexpr Vec2 kBoardHint{0.1691f, -0.2729f};
inline constexpr Vec2 kButtonSpotHint{-0.321f, 0.1045f};
inline constexpr Vec2 kBoardPlayHint{-0.0714f, 0.1316f};
inline constexpr Vec2 kMagnetZoomHint{-0.3345f, -0.0444f};
inline constexpr Vec2 kMagnetSpotHint{-0.0609f, 0.1105f};
inline constexpr Vec2 kMagnetInPlaceHint{-0.4623f, 0.2293f};

// The five buttons, as the hints test them.
inline constexpr int kButtonItems[] = {ITEM_BUTTON_LADDER, ITEM_BUTTON_OTHER, ITEM_BUTTON_CAR, ITEM_BUTTON_PIECE,
                                       ITEM_BUTTON_TUMBLER};

// The lamps, the reflections and the light that flicker together.
inline constexpr int kLamps[] = {CMP_LIGHT, 14, 17, 12, 13, 15, 16};

// A group of lightning arcs: one still atlas frame a component, the group's
// first flash after Activate and its dark pause (seconds, min and max).
struct cArcGroup {
  int first;
  int count;
  const wchar_t* picture;
  cPlace at;
  Vec2 firstFlash;
  Vec2 pause;
};
inline constexpr cArcGroup kArcGroups[4] = {
    {CMP_ARCS_0, 8, L"lightning0anim.png", At(-0.62f, 0.47f), {2.0f, 4.0f}, {4.0f, 7.0f}},
    {CMP_ARCS_0 + 10, 10, L"lightning1anim.png", At(-0.25f, 0.49f), {1.0f, 5.0f}, {3.0f, 5.0f}},
    {CMP_ARCS_0 + 20, 10, L"lightning2anim.png", At(0.08f, 0.47f), {3.0f, 9.0f}, {5.0f, 8.0f}},
    {CMP_ARCS_0 + 30, 13, L"lightning3anim.png", At(0.36f, 0.45f), {9.0f, 10.0f}, {7.0f, 10.0f}},
};

}  // namespace scene85tables
