/*
 * Runs location 83, where cutting a rope sends a pipe swinging into a glass tube and hoisting it
 * again breaks the glass open. Tables describe the menus, rules and hints; the methods play the
 * timed scenes between two states, each posting the event for the next step. The bit is set when
 * such a scene begins, so a visit cut short loses nothing: effects marked OnRestore, together with
 * RuleStep, put the finished state in place next time. UpdateScene moves the pipe each frame from
 * a timer. The circuit box is a separate path, from the pincers to the latch handle.
 */
#include "game/scenes/bonus_first/cScene83.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene83;

namespace {

constexpr int kRoom = MENU_SCENE_83;
constexpr int kLadder = MENU_SCENE_83_LADDER_ZOOM;
constexpr int kBox = MENU_SCENE_83_CIRCUIT_BOX_ZOOM;
constexpr int kGlass = MENU_SCENE_83_GLASS_ZOOM;

// Both are raised for restored visits alone and arrive in RuleStep, which stands in for the
// animations that the player has already seen.
enum eStep : int { kStepCutRestored = 1, kStepHoistRestored };

// The swing's fixed points: the front rope's anchor, the rear rope's pivot
// and where the rope's end hangs at rest.
constexpr Vec2 kAnchor{0.0429f, 0.545f};
// Has the same x as kAnchor, which PipeSwing relies on when it works out the rear rope's angle.
constexpr Vec2 kRearPivot{0.0429f, 0.4909f};
constexpr Vec2 kRest{0.1932f, 0.2383f};
// The timer's value that leaves the pipe barely moving, and a full swing's.
const float kRopeLength = std::hypot(kRest.x - kAnchor.x, kRest.y - kAnchor.y);
constexpr float kSwingCalm = 250.0f;
// At 0.9 the front rope stands at cos(0.9) * 0.748, about 0.465 radians. Seen from the anchor,
// kRest lies at about 0.456, so a swing begins close to where the rope's end was resting.
constexpr float kSwingFull = 0.9f;

constexpr Vec2 kStroke[2] = {{0.0173f, 0.2082f}, {0.0368f, 0.2007f}};
constexpr int kStrokes = 6;

constexpr Vec2 kLadderSpot{0.2834f, 0.2368f};
constexpr Vec2 kLadderHintSpot{0.2819f, 0.2368f};
constexpr Vec2 kBoxSpot{-0.2894f, -0.4052f};
constexpr Vec2 kBoxHintSpot{-0.2924f, -0.4217f};
constexpr Vec2 kBallSpot{0.0173f, -0.3436f};
constexpr Vec2 kGlassSpot{-0.3451f, 0.1962f};
constexpr Vec2 kPieceSpot{0.1045f, -0.2248f};
constexpr Vec2 kRopeSpot{0.0579f, 0.2849f};
constexpr Vec2 kPipeSpot{-0.2594f, 0.0203f};
constexpr Vec2 kScrewsSpot{0.0519f, 0.0353f};
constexpr Vec2 kHandleSpot{0.0353f, 0.0308f};
constexpr Vec2 kMagnetSpot{0.115f, 0.0098f};
constexpr Vec2 kMagnetHintSpot{0.1376f, 0.0293f};
constexpr Rect4f kBoxHit{-0.4593f, -0.2458f, -0.1556f, -0.548f};
constexpr Rect4f kBoxBlock[] = {kBoxHit};

// The pincers' grip on each screw, and where each screw is drawn to.
struct cScrew {
  // A screw has two pictures: one fixed in the lid, and a loose copy that takes its place and is
  // pulled away.
  int in, free;
  Vec2 grip, target;
};
// The grips repeat the centres of the screw pictures in kBoxRows. If a picture moves, its grip has
// to move too, or the pincers will close beside the screw.
constexpr cScrew kScrews[2] = {{CMP_SCREW_1_IN, CMP_SCREW_1_FREE, {0.0143f, 0.106f}, {0.2097f, 0.1195f}},
                               {CMP_SCREW_2_IN, CMP_SCREW_2_FREE, {0.0218f, -0.0038f}, {0.2143f, -0.0158f}}};

// Lamps that dip now and then; those that flicker steadily.
constexpr int kRoomDips[] = {31, 32, 33, 34, 35, 37, 38, 50, 51, CMP_LIGHT_CRACK, CMP_LIGHT_CORALS};
// The room list leaves out 36 although it belongs to the run 34 to 37, because kFlickers drives
// it. A picture in both lists would have its alpha set from two sides.
constexpr int kLadderDips[] = {54, 56, 59};
// The flicker runs on from visit to visit, a new value every 0.04 s.
constexpr cLampFlicker kLamp{.base = 0.5f, .lastTerm = 1.0f, .extra = 0.1f};
constexpr cLightTarget kFlickers[] = {{.id = 39, .factor = 0.7f, .menu = kRoom},   {.id = 36, .factor = 0.7f, .menu = kRoom},
                                      {.id = 55, .factor = 0.7f, .menu = kLadder}, {.id = 57, .factor = 0.7f, .menu = kLadder},
                                      {.id = 60, .factor = 0.7f, .menu = kLadder}};

// Four places for the row that starts at id 34, which gives the ids 34 to 37 used by kRoomDips and
// kFlickers. Adding a place would run into id 38, which is already taken.
constexpr cPlace kLampLightPlaces[] = {OnPixel(660, 80), OnPixel(840, 90), OnPixel(930, 120), OnPixel(210, 130)};

// The glass has three states on one spot: whole, first crack and second crack. The pipe likewise
// has a moored picture and a separate set of pipe and two ropes that can swing; the set stays
// hidden until PipeReleased or a restored visit swaps them.
constexpr auto kRoomA = JoinRows(
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"back.jpg", .at = AtOrigin()},
    cPictureRow{.id = 31, .picture = L"lamp_light_44.png", .at = OnPixel(120, 90), .flags = kNoHit},
    cPictureRow{.id = 32, .picture = L"lamp_light_46.png", .at = OnPixel(300, 80), .flags = kNoHit},
    cPictureRow{.id = 33, .picture = L"lamp_light_49.png", .at = OnPixel(480, 70), .flags = kNoHit},
    Rows<L"lamp_light_%d.png", 53>(cPictureRow{.id = 34, .flags = kNoHit}, kLampLightPlaces),
    cPictureRow{.id = 38, .picture = L"lamp_all.png", .at = OnPixel(512, 110), .flags = kNoHit},
    cPictureRow{.id = 39, .picture = L"lamp_one.png", .at = OnPixel(390, 100), .flags = kNoHit},
    cPictureRow{.id = CMP_LIGHT_CORALS, .picture = L"light_corals.png", .at = OnPixel(150, 200), .flags = kNoHit},
    cPictureRow{.id = CMP_MAGNET_SCENE, .picture = L"magnet_scene.png", .at = CentreAt(-0.3451f, 0.1962f),
                .flags = kNoHit},
    cPictureRow{.id = 42, .picture = L"back-glass.png", .at = OnPixel(150, 230), .flags = kNoHit},
    cPictureRow{.id = CMP_BOX_CLOSED, .picture = L"circuit_box_closed.png", .at = CentreAt(-0.3075f, -0.397f),
                .flags = kNoHit},
    cPictureRow{.id = CMP_BOX_OPEN, .picture = L"circuit_box_opened.png", .at = CentreAt(-0.3075f, -0.397f),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_GLASS_WHOLE, .picture = L"glass_whole.png", .at = OnPixel(150, 230), .flags = kNoHit},
    cPictureRow{.id = CMP_CRACK_1, .picture = L"glass_crack_1.png", .at = OnPixel(150, 230),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_CRACK_2, .picture = L"glass_crack_2.png", .at = OnPixel(150, 230),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = 48, .picture = L"spool_scene.png", .at = OnPixel(600, 600), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_light.png", .at = OnPixel(960, 590),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = 50, .picture = L"lamp_far_1.png", .at = OnPixel(700, 200), .flags = kNoHit},
    cPictureRow{.id = 51, .picture = L"lamp_far_2.png", .at = OnPixel(800, 210), .flags = kNoHit},
    cPictureRow{.id = CMP_LIGHT_CRACK, .picture = L"light_crack.png", .at = OnPixel(150, 230),
                .flags = kHidden | kNoHit},
    cHotspotRow{.id = CMP_EXIT_87, .hit = {-0.1526f, 0.1f, 0.2082f, -0.1797f}, .click = EV_GOTO_SCENE_87,
                .hover = EV_CURSOR_NORTH},
    cPictureRow{.id = CMP_ROPE_BACK, .picture = L"pipe_rope_back.png", .at = AtPixel(533, 24),
                .flags = kHidden | kNoHit | kLinear},
    cPictureRow{.id = CMP_PIPE, .picture = L"pipe.png", .at = AtPixel(417, 225), .flags = kHidden | kNoHit | kLinear},
    cPictureRow{.id = CMP_ROPE_FRONT, .picture = L"pipe_rope_front.png", .at = AtPixel(527, 7),
                .flags = kHidden | kNoHit | kLinear},
    cPictureRow{.id = CMP_PIPE_MOORED, .picture = L"pipe_moored.png", .at = OnPixel(560, 120), .flags = kNoHit},
    cPictureRow{.id = 52, .picture = L"ladder_rail.png", .at = OnPixel(650, 380), .flags = kNoHit}
);
// Hitting and breaking use the same picture but separate components, since the first strip stays
// on show at its last frame while the second one plays and fades.
constexpr cStripRow kRoomStrips[] = {
    {.menu = kRoom, .id = CMP_ROPE_ANIM, .picture = L"rope_anim.png", .at = OnPixel(560, 120), .duration = 1.0f,
     .hidden = true},
    {.menu = kRoom, .id = CMP_GLASS_HIT_ANIM, .picture = L"broken_glass_anim.png", .at = OnPixel(150, 230),
     .duration = 3.5f, .hidden = true},
    {.menu = kRoom, .id = CMP_GLASS_BREAK_ANIM, .picture = L"broken_glass_anim.png", .at = OnPixel(150, 230),
     .duration = 3.5f, .hidden = true},
    {.menu = kRoom, .id = CMP_BALL_ANIM, .picture = L"ball_anim.png", .at = OnPixel(400, 560), .duration = 4.0f,
     .hidden = true},
};
// The ball and the glass tube start disabled, so their sparkles have postNow off. They are posted
// later, together with the enabling, by EnableWithSparkle or by the rules' SparkleOf.
constexpr cBuildRow kRoomB[] = {
    cInMenuRow{kRoom},
    cHotspotRow{.id = ITEM_GOLF_BALL, .hit = {-0.0353f, -0.2909f, 0.0804f, -0.3962f},
                .click = EV_SCENE_83_GOLF_BALL_CLICKED, .hover = EV_CURSOR_HAND, .flags = kDisabled},
    cPictureRow{.id = 110, .picture = L"rope_loose.png", .at = OnPixel(600, 60), .flags = kNoHit},
    cHotspotRow{.id = CMP_LADDER, .hit = {0.0955f, 0.3962f, 0.5104f, -0.0203f}, .click = EV_SCENE_83_LADDER_CLICKED,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_LADDER, .target = CMP_LADDER, .at = kLadderSpot},
    cHotspotRow{.id = CMP_CIRCUIT_BOX, .hit = kBoxHit, .click = EV_SCENE_83_CIRCUIT_BOX_CLICKED,
                .hover = EV_SCENE_83_CIRCUIT_BOX_HOVER, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_BOX, .target = CMP_CIRCUIT_BOX, .at = kBoxSpot},
    cHotspotRow{.id = CMP_GLASS_TUBE, .hit = {-0.4338f, 0.3751f, -0.2579f, 0.1436f},
                .click = EV_SCENE_83_GLASS_TUBE_CLICKED, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM,
                .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_BALL, .target = ITEM_GOLF_BALL, .at = kBallSpot, .postNow = false},
    cSparkleRow{.window = SPARKLE_GLASS, .target = CMP_GLASS_TUBE, .at = kGlassSpot, .postNow = false},
    cFlickerRow{.lights = kFlickers, .lamp = kLamp, .clock = eClock::Run, .every = 0.04f},
};

// The cut end and the lifted pipe start visible with alpha 0 because they are brought in by a
// fade, while the fallen pipe and the debris are hidden and switched on at once. A change to one
// of them has to use the matching property.
constexpr cBuildRow kLadderRows[] = {
    cMenuRow{kLadder},
    cPictureRow{.id = 6, .picture = L"ladder_back.jpg", .at = OnPixel(512, 330), .size = Pixels(542, 512)},
    cFrameRow{.width = 542, .height = 532, .look = &kCornerFrame},
    cPictureRow{.id = 54, .picture = L"ladder_lamps_all.png", .at = OnPixel(512, 150), .flags = kNoHit},
    cPictureRow{.id = 55, .picture = L"ladder_lamps_one.png", .at = OnPixel(450, 150), .flags = kNoHit},
    cPictureRow{.id = 56, .picture = L"ladder_light_behind_all.png", .at = OnPixel(512, 330), .flags = kNoHit},
    cPictureRow{.id = 57, .picture = L"ladder_light_behind_one.png", .at = OnPixel(560, 330), .flags = kNoHit},
    cPictureRow{.id = 58, .picture = L"ladder_glass_tube.png", .at = OnPixel(330, 300), .flags = kNoHit},
    cPictureRow{.id = 59, .picture = L"ladder_light_above_all.png", .at = OnPixel(512, 110), .flags = kNoHit},
    cPictureRow{.id = 60, .picture = L"ladder_light_above_one.png", .at = OnPixel(560, 110), .flags = kNoHit},
    cPictureRow{.id = CMP_PIPE_INITIAL, .picture = L"ladder_pipe_initial.png", .at = OnPixel(512, 170),
                .flags = kNoHit},
    cPictureRow{.id = 62, .picture = L"ladder_rope_relaxed.png", .at = OnPixel(540, 170), .flags = kHidden | kNoHit},
    cPictureRow{.id = 63, .picture = L"ladder_rope_hang.png", .at = OnPixel(540, 170), .flags = kNoHit},
    cPictureRow{.id = CMP_ROPE_CUT_END, .picture = L"ladder_rope_cut_init.png", .at = OnPixel(560, 150),
                .flags = kNoHit | kLinear, .alpha = 0.0f},
    cPictureRow{.id = CMP_PIPE_DOWN, .picture = L"ladder_pipe_down.png", .at = OnPixel(512, 330),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_PIPE_LIFTED, .picture = L"ladder_pipe_lifted_again.png", .at = CentreAt(-0.0774f, 0.2052f),
                .flags = kNoHit, .alpha = 0.0f},
    cPictureRow{.id = CMP_ROPE_DEBRIS, .picture = L"ladder_rope_debris.png", .at = OnPixel(560, 520),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_KNIFE, .picture = L"ladder_knife.png", .at = CentreAt(0.027f, 0.2045f),
                .flags = kHidden | kNoHit | kLinear},
    cPictureRow{.id = CMP_PIECE_PICTURE, .picture = L"puzzle_piece.png", .at = CentreAt(0.1045f, -0.2248f),
                .flags = kNoHit},
    cHotspotRow{.id = ITEM_PUZZLE_PIECE, .hit = {0.0759f, -0.2022f, 0.1316f, -0.2503f},
                .click = EV_SCENE_83_PUZZLE_PIECE_CLICKED, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_PIECE, .target = ITEM_PUZZLE_PIECE, .at = kPieceSpot},
    cHotspotRow{.id = CMP_ROPE, .hit = {-0.0789f, 0.4563f, 0.1526f, 0.0955f}, .click = EV_SCENE_83_ROPE_CLICKED,
                .hover = EV_CURSOR_GEARS, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_ROPE, .target = CMP_ROPE, .at = kRopeSpot},
    cHotspotRow{.id = CMP_FALLEN_PIPE, .hit = {-0.3826f, 0.4578f, 0.3796f, -0.2819f},
                .click = EV_SCENE_83_PIPE_CLICKED, .hover = EV_CURSOR_GEARS, .channel = CHAN_HELD_ITEM,
                .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_PIPE, .target = CMP_FALLEN_PIPE, .at = kPipeSpot, .postNow = false},
};

// The handle's hot spot lies inside the one for the screws. It starts disabled and is enabled when
// the lid opens, by which time kScrewsOut has disabled the screws.
constexpr cBuildRow kBoxRows[] = {
    cMenuRow{kBox},
    cPictureRow{.id = 77, .picture = L"panel_back.jpg", .at = OnPixel(512, 330), .size = Pixels(540, 512)},
    cFrameRow{.width = 540, .height = 532, .look = &kCornerFrame},
    cPictureRow{.id = CMP_HANDLE_PICTURE, .picture = L"panel_latch_handle.png", .at = CentreAt(0.0166f, 0.0278f),
                .flags = kNoHit},
    cPictureRow{.id = CMP_LID_CLOSED, .picture = L"panel_lid_closed.png", .at = OnPixel(512, 330), .flags = kNoHit},
    cPictureRow{.id = CMP_LID_OPEN, .picture = L"panel_lid_open.png", .at = OnPixel(400, 330),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_SCREW_1_FREE, .picture = L"panel_screw_1_free.png", .at = CentreAt(0.0143f, 0.106f),
                .flags = kHidden | kNoHit | kLinear},
    cPictureRow{.id = CMP_SCREW_1_IN, .picture = L"panel_screw_1_in.png", .at = CentreAt(0.0143f, 0.106f),
                .flags = kNoHit},
    cPictureRow{.id = CMP_SCREW_2_FREE, .picture = L"panel_screw_2_free.png", .at = CentreAt(0.0218f, -0.0038f),
                .flags = kHidden | kNoHit | kLinear},
    cPictureRow{.id = CMP_SCREW_2_IN, .picture = L"panel_screw_2_in.png", .at = CentreAt(0.0218f, -0.0038f),
                .flags = kNoHit},
    cPictureRow{.id = CMP_LID_MASK, .picture = L"panel_lid_mask.png", .at = OnPixel(512, 330), .flags = kNoHit},
    cPictureRow{.id = CMP_BOX_LIGHT, .picture = L"panel_light.png", .at = OnPixel(512, 200), .flags = kNoHit},
    cHotspotRow{.id = CMP_SCREWS, .hit = {-0.1526f, 0.1752f, 0.1812f, -0.1255f}, .click = EV_SCENE_83_SCREWS_CLICKED,
                .hover = EV_CURSOR_GEARS, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_SCREWS, .target = CMP_SCREWS, .at = kScrewsSpot},
    cHotspotRow{.id = ITEM_LATCH_HANDLE, .hit = {-0.0985f, 0.1391f, 0.1316f, -0.0834f},
                .click = EV_SCENE_83_LATCH_HANDLE_CLICKED, .hover = EV_CURSOR_HAND, .flags = kDisabled},
    // Posted while the hot spot is still shut, the interface drops it: the
    // handle shows no sparkle once the lid is open.
    cSparkleRow{.window = SPARKLE_HANDLE, .target = ITEM_LATCH_HANDLE, .at = kHandleSpot},
};
constexpr cStripRow kBoxStrips[] = {
    {.menu = kBox, .id = CMP_PINCERS_ANIM, .picture = L"pincers_anim.png", .at = CentreAt(0.0143f, 0.106f),
     .duration = 0.3f, .hidden = true},
};

constexpr cBuildRow kGlassRows[] = {
    cMenuRow{kGlass},
    cPictureRow{.id = 80, .picture = L"glass_back.jpg", .at = OnPixel(512, 330), .size = Pixels(540, 512)},
    cFrameRow{.width = 540, .height = 532, .look = &kCornerFrame},
    cPictureRow{.id = 81, .picture = L"glass_lamp.png", .at = OnPixel(512, 140), .flags = kNoHit},
    cPictureRow{.id = 82, .picture = L"glass_coral.png", .at = OnPixel(512, 420), .flags = kNoHit},
    cPictureRow{.id = CMP_GLASS_MAGNET, .picture = L"glass_magnet.png", .at = CentreAt(0.1496f, 0.0173f),
                .flags = kNoHit},
    cPictureRow{.id = 84, .picture = L"glass.png", .at = OnPixel(512, 330), .flags = kNoHit},
    cPictureRow{.id = 85, .picture = L"glass_light.png", .at = OnPixel(512, 200), .flags = kNoHit},
    cHotspotRow{.id = ITEM_MAGNET, .hit = {-0.0098f, 0.1571f, 0.309f, -0.1225f}, .click = EV_SCENE_83_MAGNET_CLICKED,
                .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_MAGNET, .target = ITEM_MAGNET, .at = kMagnetSpot},
};

// The rope cut: what the cutting plays is restored at once on a later visit.
constexpr cEffect kRopeCut[] = {
    Disable(kLadder, CMP_ROPE),
    Hide(kLadder, CMP_KNIFE).OnRestore(),
    Hide(kLadder, CMP_PIPE_INITIAL).OnRestore(),
    Hide(kLadder, CMP_ROPE_CUT_END).OnRestore(),
    Show(kLadder, CMP_PIPE_DOWN).OnRestore(),
    Show(kLadder, CMP_ROPE_DEBRIS).OnRestore(),
    Hide(kRoom, CMP_PIPE_MOORED).OnRestore(),
    Show(kRoom, CMP_PIPE).OnRestore(),
    Show(kRoom, CMP_ROPE_FRONT).OnRestore(),
    Show(kRoom, CMP_ROPE_BACK).OnRestore(),
    Hide(kRoom, CMP_GLASS_WHOLE).OnRestore(),
    Show(kRoom, CMP_CRACK_1).OnRestore(),
    Show(kRoom, CMP_LIGHT_CRACK).OnRestore(),
    Enable(kRoom, CMP_LADDER).OnRestore(),
    Enable(kLadder, CMP_FALLEN_PIPE).OnRestore(),
    Enable(kRoom, ITEM_GOLF_BALL).OnRestore(),
    SparkleOf(kRoom, SPARKLE_LADDER).OnRestore(),
    SparkleOf(kLadder, SPARKLE_PIPE).OnRestore(),
    SparkleOf(kRoom, SPARKLE_BALL).OnRestore(),
    SceneStep(kStepCutRestored).OnRestore(),
};
// Not marked OnRestore, because it is needed in both cases: live it removes the ball strip that
// GlassHit played, and on a later visit it removes the one that RuleStep put on its last frame.
constexpr cEffect kBallTaken[] = {Disable(kRoom, ITEM_GOLF_BALL), Hide(kRoom, CMP_BALL_ANIM)};
// The room's picture of the box changes at once, while the close-up is open. The changes inside
// the close-up wait for a restored visit, as ScrewOut and LidOpen play them live.
constexpr cEffect kScrewsOut[] = {
    Disable(kBox, CMP_SCREWS),
    Hide(kRoom, CMP_BOX_CLOSED),
    Show(kRoom, CMP_BOX_OPEN),
    Hide(kBox, CMP_SCREW_1_IN).OnRestore(),
    Hide(kBox, CMP_SCREW_2_IN).OnRestore(),
    Hide(kBox, CMP_LID_MASK).OnRestore(),
    Hide(kBox, CMP_LID_CLOSED).OnRestore(),
    Show(kBox, CMP_LID_OPEN).OnRestore(),
    Enable(kBox, ITEM_LATCH_HANDLE).OnRestore(),
};
constexpr cEffect kHandleTaken[] = {Disable(kRoom, CMP_CIRCUIT_BOX), Hide(kBox, CMP_HANDLE_PICTURE),
                                    Disable(kBox, ITEM_LATCH_HANDLE)};
// The fallen pipe is disabled at once so that it cannot be hoisted twice. The second crack and the
// glass tube are left to GlassBroken in the visit that hoists the pipe.
constexpr cEffect kPipeHoisted[] = {
    Disable(kLadder, CMP_FALLEN_PIPE),
    SceneStep(kStepHoistRestored).OnRestore(),
    Hide(kRoom, CMP_CRACK_1).OnRestore(),
    Show(kRoom, CMP_CRACK_2).OnRestore(),
    Enable(kRoom, CMP_GLASS_TUBE).OnRestore(),
    SparkleOf(kRoom, SPARKLE_GLASS).OnRestore(),
};
// Closes the ladder for good, which is why its rule asks for two bits: with the pipe hoisted but
// the piece still there, the player has to be able to go back.
constexpr cEffect kLadderDone[] = {Disable(kRoom, CMP_LADDER)};
constexpr cEffect kMagnetTaken[] = {Disable(kRoom, CMP_GLASS_TUBE), Hide(kRoom, CMP_MAGNET_SCENE),
                                    Disable(kGlass, ITEM_MAGNET), Hide(kGlass, CMP_GLASS_MAGNET)};
constexpr cEffect kPieceTaken[] = {Disable(kLadder, ITEM_PUZZLE_PIECE), Hide(kLadder, CMP_PIECE_PICTURE)};
// The order matters, because later rules undo parts of earlier ones on a restored visit. kRopeCut
// enables the ball, the ladder and the fallen pipe and shows the first crack; kBallTaken,
// kLadderDone and kPipeHoisted then take these back. In the same way kScrewsOut enables the latch
// handle and kHandleTaken disables it. Moving a rule up could bring back an item that was already
// taken.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_ROPE_CUT), {}, kRopeCut},
    {IsSet(BIT_BALL_TAKEN), {}, kBallTaken},
    {IsSet(BIT_SCREWS_OUT), {}, kScrewsOut},
    {IsSet(BIT_HANDLE_TAKEN), {}, kHandleTaken},
    {IsSet(BIT_PIPE_HOISTED), {}, kPipeHoisted},
    {IsSet(BIT_PIPE_HOISTED), IsSet(BIT_PIECE_TAKEN), kLadderDone},
    {IsSet(BIT_MAGNET_TAKEN), {}, kMagnetTaken},
    {IsSet(BIT_PIECE_TAKEN), {}, kPieceTaken},
};

// The radio line once the rope is down, checked half a second into every
// visit so that a visit cut short before it does not lose it.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_83_RADIO_LINE, .line = RADIO_LINE,
                                 .playedBit = BIT_RADIO_PLAYED, .needBit = BIT_ROPE_CUT, .onActivate = 0.5f,
                                 .remark = REMARK_AFTER_RADIO, .remarkDelay = 5.0f}};

// The row for the puzzle piece stands before those for the knife and the rope reel, although they
// share a spot in the room: the piece needs no item and can be fetched at once. The rows for the
// close-ups repeat the same goals with the exact spot inside.
constexpr cHintRow kHints[] = {
    {.found = ITEM_PINCERS, .bitClear = BIT_HANDLE_TAKEN, .menu = kRoom, .spot = kBoxHintSpot, .free = true},
    {.bitSet = BIT_PIPE_HOISTED, .bitClear = BIT_MAGNET_TAKEN, .menu = kRoom, .spot = kGlassSpot},
    {.bitSet = BIT_ROPE_CUT, .bitClear = BIT_BALL_TAKEN, .menu = kRoom, .spot = kBallSpot},
    {.bitClear = BIT_PIECE_TAKEN, .menu = kRoom, .spot = kLadderHintSpot, .free = true},
    {.found = ITEM_KNIFE, .notUsed = ITEM_KNIFE, .bitClear = BIT_ROPE_CUT, .menu = kRoom, .spot = kLadderHintSpot,
     .free = true},
    {.found = ITEM_ROPE_REEL, .notUsed = ITEM_ROPE_REEL, .bitSet = BIT_ROPE_CUT, .bitClear = BIT_PIPE_HOISTED,
     .menu = kRoom, .spot = kLadderHintSpot, .free = true},
    {.bitClear = BIT_PIECE_TAKEN, .menu = kLadder, .spot = kPieceSpot},
    {.found = ITEM_KNIFE, .bitClear = BIT_ROPE_CUT, .menu = kLadder, .spot = kRopeSpot},
    {.found = ITEM_ROPE_REEL, .bitClear = BIT_PIPE_HOISTED, .menu = kLadder, .spot = kPipeSpot},
    {.found = ITEM_PINCERS, .bitClear = BIT_HANDLE_TAKEN, .menu = kBox, .spot = kHandleSpot},
    {.bitClear = BIT_MAGNET_TAKEN, .menu = kGlass, .spot = kMagnetHintSpot},
};

// Cancelling in the middle of a chain is harmless to progress, as RopeClicked, ScrewsClicked and
// PipeClicked set their bits before they post the first event. A new step with a delay belongs in
// this list, or it may fire after its menus are gone.
constexpr int kCancelOnUnload[] = {
    EV_SCENE_83_KNIFE_STROKE,   EV_SCENE_83_ROPE_CUT,     EV_SCENE_83_PIPE_RELEASED,
    EV_SCENE_83_GLASS_HIT,      EV_SCENE_83_SCREW_OUT,    EV_SCENE_83_LID_OPEN,         EV_SCENE_83_BALL_ARRIVED,
    EV_SCENE_83_PIPE_DOWN,      EV_SCENE_83_GLASS_BROKEN, EV_SCENE_83_PINCERS_AT_SCREW, EV_SCENE_83_RADIO_LINE,
};
// The lamp dips every 4 to 8 s.
constexpr cRepeatRow kRepeats[] = {{.event = EV_SCENE_83_LAMP_DIP, .first = {4.0f, 8.0f}, .every = {4.0f, 8.0f}}};

constexpr cIdRange kOwnIds[] = {{MENU_SCENE_83_LADDER_ZOOM, EV_SCENE_83_PUZZLE_PIECE_CLICKED},
                                {EV_SCENE_83_RADIO_LINE, EV_SCENE_83_RADIO_LINE},
                                {EV_SCENE_83_CIRCUIT_BOX_HOVER, EV_SCENE_83_CIRCUIT_BOX_HOVER}};

constexpr cSceneValues kValues{
    .scene = 83,
    .mapPage = 4,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_80,
    .tracks = {SND_TRACK_DAYS_GONE_BY, SND_TRACK_IDLE_MADNESS, -1, -1, -1, -1},
    .ambience = SND_CE_AMBIENCE_07_OCEANARIUM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 9,
    .folder = L"data/ce/scene83/",
    .mapQueryLine = 1180,
    .cancelOnUnload = kCancelOnUnload,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

// The radio line has no row here because kRadio names its event, and the restore steps go to
// RuleStep rather than through OnStep rows.
const cHandlerRow cScene83::kHandlers[] = {
    On(EV_SCENE_83_LADDER_CLICKED, &cScene83::LadderClicked),
    On(EV_SCENE_83_LAMP_DIP, &cScene83::LampDip),
    On(EV_SCENE_83_ROPE_CLICKED, &cScene83::RopeClicked),
    On(EV_SCENE_83_KNIFE_STROKE, &cScene83::KnifeStroke),
    On(EV_SCENE_83_ROPE_CUT, &cScene83::RopeCut),
    On(EV_SCENE_83_PIPE_RELEASED, &cScene83::PipeReleased),
    On(EV_SCENE_83_GLASS_HIT, &cScene83::GlassHit),
    On(EV_SCENE_83_BALL_ARRIVED, &cScene83::BallArrived),
    On(EV_SCENE_83_PIPE_DOWN, &cScene83::PipeDown),
    On(EV_SCENE_83_CIRCUIT_BOX_CLICKED, &cScene83::CircuitBoxClicked),
    On(EV_SCENE_83_CIRCUIT_BOX_HOVER, &cScene83::CircuitBoxHover),
    On(EV_SCENE_83_SCREWS_CLICKED, &cScene83::ScrewsClicked),
    On(EV_SCENE_83_PINCERS_AT_SCREW, &cScene83::PincersAtScrew),
    On(EV_SCENE_83_SCREW_OUT, &cScene83::ScrewOut),
    On(EV_SCENE_83_LID_OPEN, &cScene83::LidOpen),
    On(EV_SCENE_83_LATCH_HANDLE_CLICKED, &cScene83::HandleTaken),
    On(EV_SCENE_83_GOLF_BALL_CLICKED, &cScene83::BallTaken),
    On(EV_SCENE_83_GLASS_TUBE_CLICKED, &cScene83::GlassTubeClicked),
    On(EV_SCENE_83_PIPE_CLICKED, &cScene83::PipeClicked),
    On(EV_SCENE_83_GLASS_BROKEN, &cScene83::GlassBroken),
    On(EV_SCENE_83_MAGNET_CLICKED, &cScene83::MagnetTaken),
    On(EV_SCENE_83_PUZZLE_PIECE_CLICKED, &cScene83::PieceTaken),
};

cScene83::cScene83() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- the swing and the lamps

cScene83::cSwing cScene83::PipeSwing(float t) {
  const float length = kRopeLength;
  // The swing keeps its full width up to t = 2. After that it shrinks as 1 / (a / 6 + 1), so at t
  // = 8 it is half as wide.
  const float a = std::max(t - 2.0f, 0.0f);
  float damping = 1.0f / (a / 6.0f + 1.0f);
  // The formula alone never reaches zero. Below 0.02, which is past t = 296, the pipe is stopped
  // completely.
  if (damping < 0.02f) damping = 0.0f;
  cSwing s;
  // Measured in radians from hanging straight down. The factor is the widest angle, about 43
  // degrees, before damping.
  s.front = std::cos(t) * damping * 0.7479983f;
  const Vec2 end{kAnchor.x + length * std::sin(s.front), kAnchor.y - length * std::cos(s.front)};
  // The rear rope has to point at the end of the front one. Both pivots share an x, so length *
  // sin(front) is the sideways distance from either, and dividing it by the reach gives the sine
  // of the rear angle. Pivots with a different x would need their own offset here.
  const float reach = std::hypot(end.x - kRearPivot.x, end.y - kRearPivot.y);
  // The rope's end never comes nearer the pivot than its sideways offset,
  // but rounding may push the ratio a hair past 1.
  s.rear = reach > 0.0f ? std::asin(std::clamp(length * std::sin(s.front) / reach, -1.0f, 1.0f)) : 0.0f;
  s.pipeCentre = {end.x + 0.005f, end.y - 0.015f};
  // The pipe tilts on its own, by up to 36 degrees and with a period 0.7 times that of the rope,
  // so the two movements do not run in step.
  s.pipe = std::cos(t / 0.7f) * damping * 0.62831855f;
  return s;
}

float cScene83::LampFlicker(float t) {
  // The leading :: is needed: inside the class the name finds this one-argument method, which
  // hides the two-argument function of the same name.
  return ::LampFlicker(t, kLamp);
}

// Used both when the pipe is released and when it is hoisted, so the two impacts share one
// movement and the same 1.8 s wait before the glass reacts.
void cScene83::StartSwing() {
  swingTimer.SetTime(0.0f);
  swingTimer.SetTime(kSwingFull);
  swinging = true;
}

void cScene83::UpdateSwing() {
  if (!swinging) return;
  swingTimer.Update();
  // The pose is worked out afresh from the timer's value and not added to the last one, so uneven
  // frames cannot build up an error.
  const cSwing s = PipeSwing(swingTimer.GetTime());
  Component(kRoom, CMP_ROPE_FRONT)->SetRotationAbout(s.front, kAnchor);
  Component(kRoom, CMP_ROPE_BACK)->SetRotationAbout(s.rear, kRearPivot);
  iGUIComponent* pipe = Component(kRoom, CMP_PIPE);
  // The centre is set first, since the rotation that follows turns the pipe about that same point.
  pipe->SetCenter(s.pipeCentre);
  pipe->SetRotationAbout(s.pipe, s.pipeCentre);
}

void cScene83::UpdateScene(float /*t*/) {
  UpdateSwing();
}

void cScene83::LampDip() {
  cGUIManager* gui = Gui();
  for (int id : kRoomDips) FadeFromTo(Component(kRoom, id), 0.8f, 1.0f, 0.15f);
  // The close-ups' lamps dip just while their menu takes input. The room's lamps need no such
  // test, and without a GUI manager they are the ones that still dip.
  if (gui && gui->MenuReceivesInput(kLadder))
    for (int id : kLadderDips) FadeFromTo(Component(kLadder, id), 0.8f, 1.0f, 0.15f);
  if (gui && gui->MenuReceivesInput(kBox)) FadeFromTo(Component(kBox, CMP_BOX_LIGHT), 0.8f, 1.0f, 0.15f);
}

// ---------------------------------------------------------------- Load and Activate

void cScene83::BuildMenus() {
  // The strips go between the two halves of the room, after the scenery and before the hot spots.
  // Each table has to be built before anything looks its components up by id.
  Build(kRoomA);
  for (const cStripRow& strip : kRoomStrips) BuildAtlasStrip(strip, Tex(strip.picture));
  Build(kRoomB);
  Build(kLadderRows);
  Build(kBoxRows);
  for (const cStripRow& strip : kBoxStrips) BuildAtlasStrip(strip, Tex(strip.picture));
  Build(kGlassRows);
}

void cScene83::ResetVisitState() {
  // Starts with the timer far along the curve, so a pipe that fell on an earlier visit sways
  // slightly instead of repeating its fall. Before the rope is cut this moves hidden pictures.
  swinging = true;
  swingTimer.SetTime(kSwingCalm);
}

void cScene83::ActivateScene() {
  // A click on the box never reaches the back exit while the handle is in it.
  if (!Bit(BIT_HANDLE_TAKEN)) Post(EV_BLOCK_BACK_ZONE).Data(&kBoxBlock[0]);
}

// The rope came down on an earlier visit: the strips stand on their last
// frames; the pipe hoisted again shows in place of the fallen one.
void cScene83::RuleStep(int step) {
  // The cut's rule has already made the fallen pipe visible, so the hoist uses alpha, as the live
  // fade in PipeClicked does. Any other step is taken as the restored cut.
  if (step == kStepHoistRestored) {
    Component(kLadder, CMP_PIPE_DOWN)->SetAlpha(0.0f);
    Component(kLadder, CMP_PIPE_LIFTED)->SetAlpha(1.0f);
    return;
  }
  // The breaking strip is left out because GlassBroken fades it away, so it has no last frame to
  // show.
  const struct {
    int id, frame;
  } ends[] = {{CMP_ROPE_ANIM, 9}, {CMP_GLASS_HIT_ANIM, 34}, {CMP_BALL_ANIM, 41}};
  for (const auto& end : ends) {
    cAnimatedWindowUV2* strip = GridFlipbook(kRoom, end.id);
    strip->SetVisible(true);
    strip->ShowFrame(end.frame);
  }
}

// ---------------------------------------------------------------- the ladder: knife, rope and pipe

void cScene83::LadderClicked() {
  OpenCloseUp(kLadder);
  Record()->SetMapMinigame(1);
  // Calms the pipe while the player looks at the close-up, so the swing is not still under way
  // when the room returns.
  swingTimer.SetTime(kSwingCalm);
}

void cScene83::RopeClicked() {
  if (CheckHeldItem(ITEM_KNIFE) != eHeldItem::Accepted) {
    ShowMessage(L"need_knife");
    return;
  }
  // The bit comes before the animation. Its rule disables the rope at once, so a second click
  // cannot start the strokes again, and from here on a visit that ends early still counts as a
  // cut.
  SetOwnBitWithSound(BIT_ROPE_CUT, SND_KNIFE);
  Post(EV_HELD_ITEM_USED);
  // Hidden until the pipe is let go; the kit gives the pointer back if the
  // visit ends first.
  Screen().SetPointerOpacity(0);
  // Keeps the player from opening the ladder again while the pipe falls. BallArrived enables it at
  // the end of the chain, and a restored visit does so through kRopeCut.
  Component(kRoom, CMP_LADDER)->SetEnabled(false);
  Component(kLadder, CMP_KNIFE)->SetVisible(true);
  // Fades in over 1.0 s while the strokes last 1.1 s, so the cut end is fully drawn just before
  // the rope parts.
  FadeFromTo(Component(kLadder, CMP_ROPE_CUT_END), 0.0f, 1.0f, 1.0f);
  Post(EV_SCENE_83_KNIFE_STROKE).Desc(0);
}

// Six strokes back and forth between two points, then the rope parts.
void cScene83::KnifeStroke(const cEvent& e) {
  // The stroke number comes from the event, and clamping it keeps the chain finite: a value beyond
  // 5 counts as the last stroke and leads straight to the cut.
  const int k = std::clamp(e.desc, 0, kStrokes - 1);
  iGUIComponent* knife = Component(kLadder, CMP_KNIFE);
  // The first stroke starts halfway between the two points and covers half the distance, so it
  // gets half the time and the knife keeps its speed.
  const float seconds = k == 0 ? 0.1f : 0.2f;
  if (k == 0) {
    knife->SetCenter({(kStroke[0].x + kStroke[1].x) / 2.0f, (kStroke[0].y + kStroke[1].y) / 2.0f});
    knife->SetVisible(true);
  }
  // Even strokes go to the first point and odd ones to the second. With 0.1 s for the first and
  // 0.2 s for each of the other five, the rope parts 1.1 s after the click.
  MoveCentreTo(knife, kStroke[k % 2], seconds);
  if (k + 1 < kStrokes)
    Post(EV_SCENE_83_KNIFE_STROKE).Desc(k + 1).After(seconds);
  else
    Post(EV_SCENE_83_ROPE_CUT).After(0.2f);
}

void cScene83::RopeCut() {
  RestartSound(SND_ROPE_PARTS);
  iGUIComponent* knife = Component(kLadder, CMP_KNIFE);
  knife->SetEnabled(false);
  MoveCentreTo(knife, {0.0338f, 0.5631f}, 0.2f);
  FadeFromTo(knife, 1.0f, 0.0f, 0.2f);
  if (cGUITransform* turn = Component(kLadder, CMP_ROPE_CUT_END)->GetTransform())
    turn->RotateAbout({0.1511f, 0.4578f}, 0.0f, -0.062831856f, 0.4f, -1, kEaseEighthRoot);
  // These three share one delay, matching the knife's exit: the room comes back into view as the
  // pipe is let go, and the close-up's pictures change for the next time it is opened.
  Post(EV_CLOSE_CLOSEUP).After(0.2f);
  Post(EV_SCENE_83_PIPE_RELEASED).After(0.2f);
  Post(EV_SCENE_83_PIPE_DOWN).After(0.2f);
}

void cScene83::PipeReleased() {
  // Sets the timer before the swinging pictures are shown, so they do not appear in the calm pose
  // left by LadderClicked.
  StartSwing();
  Component(kRoom, CMP_PIPE_MOORED)->SetVisible(false);
  for (int id : {CMP_PIPE, CMP_ROPE_FRONT, CMP_ROPE_BACK}) Component(kRoom, id)->SetVisible(true);
  cAnimatedWindowUV2* rope = GridFlipbook(kRoom, CMP_ROPE_ANIM);
  rope->SetVisible(true);
  rope->Restart();
  // Pairs with the opacity of 0 set in RopeClicked, about 1.3 s earlier.
  Screen().RestorePointer();
  // With a timer that runs in seconds the swing is then at 0.9 + 1.8 = 2.7, where the front rope
  // stands at about -0.61 radians: the pipe has crossed to the left, the side where the glass is.
  Post(EV_SCENE_83_GLASS_HIT).After(1.8f);
}

void cScene83::GlassHit() {
  Component(kRoom, CMP_GLASS_WHOLE)->SetVisible(false);
  Component(kRoom, CMP_CRACK_1)->SetVisible(true);
  Component(kRoom, CMP_LIGHT_CRACK)->SetVisible(true);
  for (int id : {CMP_GLASS_HIT_ANIM, CMP_BALL_ANIM}) {
    cAnimatedWindowUV2* strip = GridFlipbook(kRoom, id);
    strip->SetVisible(true);
    strip->Restart();
  }
  // The 4.0 is the duration of CMP_BALL_ANIM in kRoomStrips, so the ball can be taken after 3.2 s,
  // at 80 percent of its strip. Change both numbers together.
  Post(EV_SCENE_83_BALL_ARRIVED).After(0.8f * 4.0f);
  // The check that kRadio makes on entering came before the rope was cut, so the line is asked for
  // again here to be heard in the same visit.
  Post(EV_SCENE_83_RADIO_LINE).After(2.25f);
}

void cScene83::BallArrived() {
  // Ends the falling scene. The ladder and the fallen pipe were kept shut until now so that the
  // hoisting could not start in the middle of it.
  EnableWithSparkle(kRoom, CMP_LADDER, SPARKLE_LADDER);
  EnableWithSparkle(kLadder, CMP_FALLEN_PIPE, SPARKLE_PIPE);
  if (!Bit(BIT_BALL_TAKEN)) EnableWithSparkle(kRoom, ITEM_GOLF_BALL, SPARKLE_BALL);
}

void cScene83::PipeDown() {
  // Leaves the close-up as kRopeCut does on a restored visit. The two have to be kept in step, or
  // the ladder will look different after coming back.
  Component(kLadder, CMP_PIPE_INITIAL)->SetVisible(false);
  Component(kLadder, CMP_ROPE_CUT_END)->SetVisible(false);
  Component(kLadder, CMP_PIPE_DOWN)->SetVisible(true);
  Component(kLadder, CMP_ROPE_DEBRIS)->SetVisible(true);
}

void cScene83::PipeClicked() {
  if (CheckHeldItem(ITEM_ROPE_REEL) != eHeldItem::Accepted) {
    ShowMessage(L"need_rope_reel");
    return;
  }
  Record()->ClearMapMinigame(1);
  SetOwnBitWithSound(BIT_PIPE_HOISTED, SND_ROPE_REEL);
  Post(EV_HELD_ITEM_USED);
  // The two pipes cross-fade within 0.2 s, and the close-up is told to close at 0.25 s, just after
  // the lifted one is fully drawn.
  FadeFromTo(Component(kLadder, CMP_PIPE_DOWN), 1.0f, 0.0f, 0.2f);
  FadeFromTo(Component(kLadder, CMP_PIPE_LIFTED), 0.0f, 1.0f, 0.2f);
  Post(EV_CLOSE_CLOSEUP).After(0.25f);
  StartSwing();
  // Needs no SetVisible: the strip has been on show since PipeReleased, or since RuleStep on a
  // later visit.
  GridFlipbook(kRoom, CMP_ROPE_ANIM)->Restart();
  Post(EV_SCENE_83_GLASS_BROKEN).After(1.8f);
}

void cScene83::GlassBroken() {
  cAnimatedWindowUV2* strip = GridFlipbook(kRoom, CMP_GLASS_BREAK_ANIM);
  strip->SetVisible(true);
  strip->Restart();
  // The strip lasts 3.5 s but is gone after 0.8 s, so just its beginning is seen, over the second
  // crack that is shown beneath it.
  FadeFromTo(strip, 1.0f, 0.0f, 0.8f);
  Component(kRoom, CMP_CRACK_1)->SetVisible(false);
  Component(kRoom, CMP_CRACK_2)->SetVisible(true);
  EnableWithSparkle(kRoom, CMP_GLASS_TUBE, SPARKLE_GLASS);
}

// ---------------------------------------------------------------- the circuit box

// The box sits under the interface's panel: it answers only while the
// panel is drawn down out of its way.
bool cScene83::PanelDown() {
  // Without the interface (a scene played alone) nothing covers the box.
  iGUIComponent* panel = FindComponent(MENU_UI_PANEL, 0);
  if (!panel) return true;
  Vec2 centre{};
  panel->GetCenter(&centre);
  // The panel's centre moves down as it is lowered, and at y = -0.5 or below it counts as out of
  // the way.
  return centre.y <= -0.5f;
}

void cScene83::CircuitBoxClicked() {
  if (!PanelDown()) return;
  OpenCloseUp(kBox);
  // Mark 0 belongs to the circuit box and is cleared by HandleTaken; the ladder uses mark 1.
  Record()->SetMapMinigame(0);
}

void cScene83::CircuitBoxHover() {
  // The hot spot names this event as its hover in place of the zoom cursor, so the pointer does
  // not promise a click that CircuitBoxClicked would ignore.
  if (PanelDown()) Post(EV_CURSOR_ZOOM);
}

void cScene83::ScrewsClicked() {
  if (CheckHeldItem(ITEM_PINCERS) != eHeldItem::Accepted) {
    ShowMessage(L"need_pincers");
    return;
  }
  // The rule disables the screws at once, so the schedule below cannot be started twice.
  SetOwnBitWithSound(BIT_SCREWS_OUT, SND_PINCERS);
  Post(EV_HELD_ITEM_USED);
  // Both screws follow the same pattern, 1.5 s apart. The pincers close in 0.3 s, from 0.2 to 0.5;
  // the screw leaves at 0.6 and is out at 1.3. The second leaves at 2.1 and takes 0.7 s, so the
  // lid opens at 2.8, just as it comes to rest. Longer movements need later times here.
  Post(EV_SCENE_83_PINCERS_AT_SCREW).Desc(1).After(0.2f);
  Post(EV_SCENE_83_SCREW_OUT).Desc(1).After(0.6f);
  Post(EV_SCENE_83_PINCERS_AT_SCREW).Desc(2).After(1.7f);
  Post(EV_SCENE_83_SCREW_OUT).Desc(2).After(2.1f);
  Post(EV_SCENE_83_LID_OPEN).After(2.8f);
}

void cScene83::PincersAtScrew(const cEvent& e) {
  cAnimatedWindowUV2* pincers = GridFlipbook(kBox, CMP_PINCERS_ANIM);
  // Desc counts the screws from 1, so 1 picks entry 0 and any other value picks entry 1.
  pincers->SetCenter(kScrews[e.desc == 1 ? 0 : 1].grip);
  // Needed for the second screw: ScrewOut has faded the pincers to 0 and carried them off with the
  // first one.
  pincers->SetAlpha(1.0f)->SetVisible(true);
  pincers->Restart();
}

void cScene83::ScrewOut(const cEvent& e) {
  const cScrew& screw = kScrews[e.desc == 1 ? 0 : 1];
  Component(kBox, screw.in)->SetVisible(false);
  iGUIComponent* free = Component(kBox, screw.free);
  free->SetVisible(true);
  Vec2 from{};
  free->GetCenter(&from);
  // The way from the loose screw's centre to its target, for the first screw (0.1954, 0.0135). The
  // pincers travel by the same amount from their own centre, with the same time and easing, so
  // they keep their hold on the screw.
  const Vec2 by{screw.target.x - from.x, screw.target.y - from.y};
  iGUIComponent* pincers = Component(kBox, CMP_PINCERS_ANIM);
  Vec2 grip{};
  pincers->GetCenter(&grip);
  MoveCentreTo(free, screw.target, 0.7f, kEaseSqrtOut);
  MoveCentreTo(pincers, {grip.x + by.x, grip.y + by.y}, 0.7f, kEaseSqrtOut);
  // Shorter than the 0.7 s movement, so the screw and the pincers have vanished before they come
  // to a stop.
  FadeFromTo(free, 1.0f, 0.0f, 0.63f);
  FadeFromTo(pincers, 1.0f, 0.0f, 0.63f);
}

void cScene83::LidOpen() {
  Component(kBox, CMP_LID_MASK)->SetVisible(false);
  Component(kBox, CMP_LID_CLOSED)->SetVisible(false);
  Component(kBox, CMP_LID_OPEN)->SetVisible(true);
  // The handle becomes clickable here, not when the screws are clicked, so it cannot be taken
  // through the closed lid. kScrewsOut repeats these four changes for a restored visit.
  Component(kBox, ITEM_LATCH_HANDLE)->SetEnabled(true);
}

// ---------------------------------------------------------------- the items

void cScene83::Take(int bit, const cEvent& e, bool close) {
  // Setting the bit lets the rules disable the item's hot spot before it is handed over. Data and
  // Desc are passed on from the click unchanged, because EV_TAKE_ITEM gets them from no other
  // source.
  SetOwnBit(bit);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  if (close) Post(EV_CLOSE_CLOSEUP).After(1.0f);
}

void cScene83::HandleTaken(const cEvent& e) {
  Record()->ClearMapMinigame(0);
  // The box is disabled from now on, so the area that ActivateScene reserved for it goes back to
  // the back exit.
  Post(EV_CLEAR_BACK_ZONE_BLOCKS);
  Take(BIT_HANDLE_TAKEN, e, true);
}

void cScene83::BallTaken(const cEvent& e) { Take(BIT_BALL_TAKEN, e, true); }
void cScene83::MagnetTaken(const cEvent& e) { Take(BIT_MAGNET_TAKEN, e, true); }
// The ladder's close-up stays open, as the rope or the pipe may still need work there.
void cScene83::PieceTaken(const cEvent& e) { Take(BIT_PIECE_TAKEN, e, false); }

void cScene83::GlassTubeClicked() { OpenCloseUp(kGlass); }

REGISTER_CARTRIDGE(cScene83, cScene83::CART_SCENE_83)
