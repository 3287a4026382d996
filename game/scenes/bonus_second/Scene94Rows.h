/*
 * Describes a fence puzzle scene purely as constant data: menu layouts, rain looks, a timed finale
 * and rules that turn saved state into visible state. Component ids tie the tables together, since
 * a picture, its hotspot, its sparkle and the effects on it all refer to the same number within a
 * menu. kValues gathers the rules, the unload list and the id ranges, while the row arrays, the
 * rain looks and kFinale are not reached through it. Within a menu's rows a later picture lies
 * over an earlier one, so moving a row changes what covers what.
 */
#pragma once

// The tables of location 94: its files, the rows of its menus in drawing
// order, the finale's timeline and the scene's values.
#include "game/scenes/bonus_second/BonusLook.h"
#include "game/scenes/bonus_second/Scene94Ids.h"
#include "game/scenes/common/SceneWeather.h"
#include "game/scenes/common/cClipShow.h"
#include "game/scenes/common/cSceneValues.h"
#include "game/state/CursorEvents.h"

namespace scene94rows {

using namespace scene94;

// The fence and the close-up are separate menus, so an effect must name the menu as well as the
// component. kDeactivatorIn, for example, disables the socket in kCloseUp but shows the far
// picture in kRoom.
inline constexpr int kRoom = MENU_SCENE_94;
inline constexpr int kCloseUp = MENU_SCENE_94_DEACTIVATOR;
inline constexpr int kFinaleMenuId = MENU_SCENE_94_FINALE;

// Step numbers count up from 1, so kStepFinaleDue is 4. A step carries no action of its own: a
// rule issues it through SceneStep, and the handler bound to the same name does the work.
enum eStep : int { kStepFenceDark = 1, kStepFence, kStepZoomed, kStepFinaleDue };
// This is an index into the scene's own conditions, not a bit of the record. kRules marks it with
// kOwnCondition to keep it apart from bit 0.
enum eCondition : int { kSolved = 0 };

// ---------------------------------------------------------------- the rain, over everything

inline constexpr cBuildRow kRainMenu[] = {cMenuRow{MENU_SCENE_94_RAIN, FINALE_LAYER}};
// The falling rain, 370 drops a second. Its splash ids start at 1600000 and those of kSplashes at
// 1610000, so the two sets have 10000 numbers between them and must not grow past that.
inline constexpr cRainLook kRain{.emitterId = 1500000, .dropsPerSecond = 370, .splashScale = 0.75f,
                                 .firstSplashId = 1600000, .splashTime = 0.25f, .splashLife = 0.6f,
                                 .dropAlpha = 0.25f, .splashAlpha = 0.35f, .group = FINALE_LAYER};
// A rate of 0 asks for no falling drops, so this look adds splashes to the rain above. It replaces
// the splash pictures through splashFrames and stays in the same layer.
inline constexpr cRainLook kSplashes{.emitterId = 1510000, .dropsPerSecond = 0, .splashScale = 0.85f,
                                     .firstSplashId = 1610000, .splashTime = 0.25f, .splashLife = 0.55f,
                                     .dropAlpha = 0.2f, .splashAlpha = 0.2f, .splashFrames = bonus::kNewspaperDrops,
                                     .group = FINALE_LAYER};

// ---------------------------------------------------------------- the finale

// Seconds from the start; the clip's own end also ends the finale.
inline constexpr cStep kTimeline[] = {
    {EV_SCENE_94_SHOW_SKIP, 3.0f},         {EV_SCENE_94_SHOW_SPEECH_PANEL, 5.0f, 0},
    {EV_SCENE_94_ENABLE_SKIP, 5.0f},       {EV_SHOW_ENDING_CAPTION, 5.25f, 0},
    {EV_HIDE_ENDING_CAPTION, 17.5f, 0},    {EV_SHOW_ENDING_CAPTION, 18.0f, 1},
    {EV_HIDE_ENDING_CAPTION, 30.0f, 1},    {EV_SHOW_ENDING_CAPTION, 30.5f, 2},
    {EV_HIDE_ENDING_CAPTION, 42.0f, 2},    {EV_SHOW_ENDING_CAPTION, 42.5f, 3},
    {EV_HIDE_ENDING_CAPTION, 52.0f, 3},    {EV_SCENE_94_HIDE_SKIP, 52.0f},
    {EV_SCENE_94_HIDE_SPEECH_PANEL, 52.0f, 0}, {EV_SCENE_94_SKIP_FINALE, 58.0f, 0},
};
inline constexpr cClipShowValues kFinale{.menu = kFinaleMenuId,
                                         .clip = L"data/ce/scene94/anim.ogg",
                                         .clipId = CMP_VIDEO,
                                         .layer = FINALE_LAYER,
                                         .texts = L"data/ce/recordings/text.txt",
                                         .captionKey = L"grandefinale_full",
                                         .captionId = CMP_CAPTION,
                                         .timeline = kTimeline,
                                         .skipId = CMP_SKIP,
                                         .skipEvent = EV_SCENE_94_SKIP_FINALE,
                                         .showSkip = EV_SCENE_94_SHOW_SKIP,
                                         .hideSkip = EV_SCENE_94_HIDE_SKIP,
                                         .enableSkip = EV_SCENE_94_ENABLE_SKIP,
                                         .recording = RECORDING_FINALE,
                                         .voiceFade = 1.5f,
                                         .blackId = CMP_CURTAIN,
                                         .blackFade = 3.5f,
                                         .clickedFade = 2.5f,
                                         .fadedEvent = EV_SCENE_94_CURTAIN_DONE};

// Creating the menu is kept out of kFinaleRows, which begins with cInMenuRow and so needs this
// menu to exist already. The split lets other components be built between the two tables.
inline constexpr cBuildRow kFinaleMenu[] = {cMenuRow{kFinaleMenuId}};
// The panel, the tape and the radio start at alpha 0, ready to be faded in, while the light starts
// hidden and must be made visible instead. The radio has the same centre as the panel and comes
// later, so it lies on top of it; the tape mirrors them at x 0.6713. The menu is entered a second
// time to put the light into FINALE_LAYER.
inline constexpr cBuildRow kFinaleRows[] = {
    cInMenuRow{kFinaleMenuId},
    cPictureRow{.id = CMP_PANEL, .picture = L"data/ui/halvickspeech_radio.png", .at = CentreAt(-0.6713f, 0.5195f),
                .alpha = 0.0f},
    cPictureRow{.id = CMP_TAPE, .picture = L"data/ui/halvickspeech_tape.png", .at = CentreAt(0.6713f, 0.5195f),
                .flags = kLinear, .alpha = 0.0f},
    cPictureRow{.id = CMP_RADIO, .picture = L"data/ui/halvickspeech_radio1.png", .at = CentreAt(-0.6713f, 0.5195f),
                .alpha = 0.0f},
    cInMenuRow{kFinaleMenuId, FINALE_LAYER},
    cPictureRow{.id = CMP_FINALE_LIGHT, .picture = L"radio_light.png", .at = AtPixel(54, 148),
                .flags = kHidden | kAdditive},
};

// ---------------------------------------------------------------- the fence

inline constexpr cPlace kFenceArcPlaces[] = {AtPixel(968, 396), AtPixel(938, 378), AtPixel(968, 407), AtPixel(790, 360),
    AtPixel(775, 363), AtPixel(790, 366)};
// Raised needles from left to right. Rows pairs place i with id 131 + i, so the third needle is
// 133 at pixel (496, 435), and reordering the places would move pictures to the wrong needles.
inline constexpr cPlace kNeedleUpPlaces[] = {AtPixel(459, 435), AtPixel(478, 435), AtPixel(496, 435), AtPixel(514, 435)};
// The same needles lowered, in the same order, 5 or 6 pixels further down. A lowered needle's id
// is its raised id plus 4, such as 132 and 136. These start hidden, so a needle drops by swapping
// which of the two is visible.
inline constexpr cPlace kNeedleDownPlaces[] = {AtPixel(457, 440), AtPixel(475, 440), AtPixel(494, 441), AtPixel(512, 441)};

// The glows and the six arcs, ids 106 to 111, are additive and start at alpha 0, so the fence
// looks dead until something raises them. The hit rectangle reads left, top, right, bottom with y
// upwards, which is why its second number, 0.0068, is larger than its fourth, -0.3841.
inline constexpr auto kRoomRows = JoinRows(
    cMenuRow{kRoom},
    cPictureRow{.id = 100, .picture = L"bg.jpg", .at = AtOrigin(), .size = Pixels(1024, 768)},
    cPictureRow{.id = CMP_SLIDERS_FAR, .picture = L"sliders_initial.png", .at = AtPixel(457, 452)},
    cPictureRow{.id = CMP_DEACTIVATOR_FAR, .picture = L"deactivator_scene.png", .at = AtPixel(472, 458),
                .flags = kHidden},
    cPictureRow{.id = 104, .picture = L"fence_glow_1.png", .at = AtPixel(770, 333), .flags = kAdditive, .alpha = 0.0f},
    cPictureRow{.id = 105, .picture = L"fence_glow_2.png", .at = AtPixel(770, 333), .flags = kAdditive, .alpha = 0.0f},
    Rows<L"fence_arc_%d.png", 1>(cPictureRow{.id = 106, .flags = kAdditive, .alpha = 0.0f}, kFenceArcPlaces),
    Rows<L"needle_up_%d.png">(cPictureRow{.id = 131}, kNeedleUpPlaces),
    Rows<L"needle_down_%d.png">(cPictureRow{.id = 135, .flags = kHidden}, kNeedleDownPlaces),
    cHotspotRow{.id = CMP_SOCKET_SPOT, .hit = {-0.1962f, 0.0068f, 0.1135f, -0.3841f},
                .click = EV_SCENE_94_OPEN_DEACTIVATOR, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_SOCKET_SPOT, .target = CMP_SOCKET_SPOT, .at = {-0.0353f, -0.127f}}
);

// ---------------------------------------------------------------- the deactivator's close-up

inline constexpr cPlace kDeactivatorNeedlePlaces[] = {OnPixel(429, 272), OnPixel(484, 272), OnPixel(539, 272),
    OnPixel(592, 272)};
// The needles of kDeactivatorNeedlePlaces as seen in the zoomed view, index for index: 114 + i
// there is 120 + i here. They stand about 128 pixels apart instead of 55, a magnification of
// roughly 2.3, so both lists have to change together.
inline constexpr cPlace kDeactivatorNeedleZoomPlaces[] = {OnPixel(323, 239), OnPixel(451, 239), OnPixel(580, 239),
    OnPixel(706, 239)};

// One menu holds two views: the plain one is there from the start, and the zoomed background,
// needles and locks wait at alpha 0. Each slider is a button with an additive copy at the same
// place, whose id is 20 higher, such as 126 and 146. The button uses one picture for all its
// states, so the hidden copy is what can mark it as hovered. The sliders start disabled and must
// be enabled before they can be grabbed, which happens on the held event, not on a click.
inline constexpr auto kCloseUpRows = JoinRows(
    cMenuRow{kCloseUp},
    cPictureRow{.id = 112, .picture = L"deactivator_bg.jpg", .at = OnPixel(512, 330),
                .textureRect = {171, 0, 853, 512}},
    Rows(cPictureRow{.id = 114, .picture = L"deactivator_needle.png", .flags = kLinear}, kDeactivatorNeedlePlaces),
    cPictureRow{.id = CMP_INSERTED, .picture = L"deactivator_inserted.png", .at = AtPixel(480, 319),
                .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_ZOOM_BG, .picture = L"deactivator_bg_zoom.jpg", .at = OnPixel(512, 330), .alpha = 0.0f,
                .textureRect = {171, 0, 853, 512}},
    Rows(cPictureRow{.id = 120, .picture = L"deactivator_needle_zoom.png", .flags = kLinear, .alpha = 0.0f},
         kDeactivatorNeedleZoomPlaces),
    cButtonRow{.id = 124, .normal = L"slider_0.png", .hovered = L"slider_0.png", .pressed = L"slider_0.png",
               .at = AtPixel(294, 414), .flags = kDisabled | kLinear, .hover = EV_SCENE_94_SLIDER_HOVER,
               .held = EV_SCENE_94_GRAB_SLIDER},
    cPictureRow{.id = 144, .picture = L"slider_0.png", .at = AtPixel(294, 414), .flags = kHidden | kAdditive | kLinear},
    cButtonRow{.id = 125, .normal = L"slider_1.png", .hovered = L"slider_1.png", .pressed = L"slider_1.png",
               .at = AtPixel(307, 301), .flags = kDisabled | kLinear, .hover = EV_SCENE_94_SLIDER_HOVER,
               .held = EV_SCENE_94_GRAB_SLIDER},
    cPictureRow{.id = 145, .picture = L"slider_1.png", .at = AtPixel(307, 301), .flags = kHidden | kAdditive | kLinear},
    cButtonRow{.id = 126, .normal = L"slider_2.png", .hovered = L"slider_2.png", .pressed = L"slider_2.png",
               .at = AtPixel(663, 300), .flags = kDisabled | kLinear, .hover = EV_SCENE_94_SLIDER_HOVER,
               .held = EV_SCENE_94_GRAB_SLIDER},
    cPictureRow{.id = 146, .picture = L"slider_2.png", .at = AtPixel(663, 300), .flags = kHidden | kAdditive | kLinear},
    cButtonRow{.id = 127, .normal = L"slider_3.png", .hovered = L"slider_3.png", .pressed = L"slider_3.png",
               .at = AtPixel(623, 410), .flags = kDisabled | kLinear, .hover = EV_SCENE_94_SLIDER_HOVER,
               .held = EV_SCENE_94_GRAB_SLIDER},
    cPictureRow{.id = 147, .picture = L"slider_3.png", .at = AtPixel(623, 410), .flags = kHidden | kAdditive | kLinear},
    cPictureRow{.id = CMP_LOCKS_SHUT, .picture = L"locks_shut.png", .at = AtPixel(258, 253), .alpha = 0.0f},
    cPictureRow{.id = CMP_LOCKS_OPEN, .picture = L"locks_open.png", .at = AtPixel(258, 253), .alpha = 0.0f},
    cPictureRow{.id = CMP_INSERTED_ZOOM, .picture = L"deactivator_inserted_zoom.png", .at = AtPixel(388, 325),
                .alpha = 0.0f},
    cHotspotRow{.id = CMP_SOCKET, .hit = {-0.1812f, 0.2173f, 0.1601f, 0.0158f}, .click = EV_SCENE_94_USE_SOCKET,
                .hover = EV_CURSOR_GEARS, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_SOCKET, .target = CMP_SOCKET, .at = {-0.0023f, 0.0654f}},
    cFrameRow{.width = 711, .height = 532}
);

// ---------------------------------------------------------------- rules and values

inline constexpr cEffect kDeactivatorIn[] = {Disable(kCloseUp, CMP_SOCKET), Show(kRoom, CMP_DEACTIVATOR_FAR),
                                             SceneStep(kStepZoomed).OnRestore()};
// Solved on an earlier visit: the game was left before the finale began,
// which the visit starts.
inline constexpr cEffect kSolvedFence[] = {SceneStep(kStepFenceDark).OnRestore(),
                                           SceneStep(kStepFinaleDue).OnRestore()};
// Restore-only like its solved counterpart, so the fence's life starts when a visit is set up and
// is not started again by a change during play.
inline constexpr cEffect kLiveFence[] = {SceneStep(kStepFence).OnRestore()};
// The two kSolved rules test opposite values, so exactly one of them applies, whatever the first
// rule does. With the deactivator in and the fence unsolved, a restored visit gets the disabled
// socket, the far picture, kStepZoomed and kStepFence. Once solved, kStepFenceDark and
// kStepFinaleDue take the place of kStepFence.
inline constexpr cBitRule kRules[] = {
    {IsSet(BIT_DEACTIVATOR_IN), {}, kDeactivatorIn},
    {{kSolved, true, kOwnCondition}, {}, kSolvedFence},
    {{kSolved, false, kOwnCondition}, {}, kLiveFence},
};

// Events that may still be waiting when the scene is unloaded, withdrawn so that a late tick does
// not reach menus that are gone. The list is explicit, so a new delayed event has to be added by
// hand. EV_CLOSE_CLOSEUP is a shared event, not one of the scene's own, and needs its entry for
// the same reason.
inline constexpr int kCancelOnUnload[] = {
    EV_SCENE_94_OPEN_DEACTIVATOR, EV_SCENE_94_ARC_ON,         EV_SCENE_94_ARC_OFF,       EV_SCENE_94_FENCE_GLOW,
    EV_SCENE_94_USE_SOCKET,       EV_SCENE_94_PUSH_DEACTIVATOR, EV_SCENE_94_ZOOM_DEACTIVATOR, EV_SCENE_94_OPEN_LOCKS,
    EV_SCENE_94_GRAB_SLIDER,      EV_SCENE_94_CHECK_SLIDERS,  EV_SCENE_94_SLIDER_HOVER,  EV_SCENE_94_HIDE_SLIDER_GLOW,
    EV_SCENE_94_SKIP_FINALE,      EV_SCENE_94_CURTAIN_DONE,   EV_SCENE_94_VIDEO_SHOWN,   EV_SCENE_94_START_ZOOM_OUT,
    EV_SCENE_94_ZOOM_OUT_TICK,    EV_SCENE_94_LEAVE,          EV_CLOSE_CLOSEUP,
};

// Both ends of a range belong to it: the last entry covers the single id 108891, and the first
// covers 13 ids.
inline constexpr cIdRange kOwnIds[] = {{120830, 120842}, {109086, 109097}, {108891, 108891}};

// The rules, the unload list and the id ranges are referred to from here, so they are defined
// above as constants. The close-up and the finale are not named, since mainMenu takes just the
// room.
inline constexpr cSceneValues kValues{
    .scene = 94,
    .mapPage = bonus::kMapPage,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_93,
    .tracks = bonus::kTracks,
    .ambience = SND_AMBIENCE_15_ROOF,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/ce/scene94/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOnUnload = kCancelOnUnload,
    .sparkle = bonus::kSparkle,
    .frame = bonus::kFrame,
    .rules = kRules,
    .ownIds = kOwnIds,
};

}  // namespace scene94rows
