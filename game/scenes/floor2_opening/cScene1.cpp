/*
 * Runs a room that starts dark, is lit by a switch and leads through a curtained entrance to scene
 * 60, with a close-up where drying the hair opens a face and uncovers the scissors. Constant
 * tables describe the menus, hints, radio lines and sequences, and kHandlers ties events to the
 * methods. An action sets its bit and plays its animation, mostly as a chain of posted events; on
 * a later visit kRules reads the bits and puts the finished look in place. UpdateScene moves the
 * flashlight's beam and the dryer, steered by flashlightLit and drying. A change to a live look
 * therefore needs the same change in its restore.
 */
#include "game/scenes/floor2_opening/cScene1.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene1;

namespace {

constexpr int kRoom = MENU_SCENE_1;
constexpr int kFace = MENU_SCENE_1_FACE_ZOOM;
constexpr int kTips = MENU_SCENE_1_TIPS;
constexpr int kTutorial9 = MENU_TUTORIAL_0 + 9;
// The room's looks switch whole groups at once. CMP_BEAM, CMP_LOW_LIGHT and CMP_DARK_ROOM belong
// to no group, so the methods that change the look set them one by one.
constexpr int kLit = 1;    // groups of the room: the lit room
constexpr int kDark = 2;   // the dark room and its switch
constexpr int kBeam = 3;   // the flashlight's bright centre
// Time the pointer must rest on the hair with the dryer running. UpdateDrying compares dryTimer
// with it and also divides by it for the dry hair's alpha, so a new value changes the length and
// the fade together.
constexpr float kDryingNeeded = 3.0f;
// Conditions the scene answers for its rows: scene 60 is passed; the
// flashlight lights the dark room (the lamp rests meanwhile).
enum : int { COND_HO_PASSED = 0, COND_FLASHLIGHT_LIT };
constexpr Vec2 kEntrance{0.4638f, 0.0158f};
// The room's rectangle while tutorial step 9 is open, as left, top, right, bottom with y growing
// upward. It holds the whole entrance hotspot (x 0.2338 to 0.6382, y -0.2639 to 0.2954) and leaves
// out the face's hotspot, which ends at x 0.0323. Move the entrance and this must follow.
constexpr Rect4f kEntranceOnly{0.1977f, 0.4278f, 0.7224f, -0.2879f};
constexpr Rect4f kEverywhere{-1.0f, 1.0f, 1.0f, -1.0f};
constexpr Rect4f kDryerReach{-0.5601f, 0.4984f, 0.554f, -0.2969f};  // outside it the pointer shows again
// The dryer's point is held in this smaller box while the pointer may roam all of kDryerReach. It
// has to lie inside that rectangle, or the dryer would jump at the edge.
constexpr Rect4f kDryerClamp{-0.4898f, 0.3586f, 0.2458f, -0.0038f};

// ---------------------------------------------------------------- files

constexpr const wchar_t* kCurtainFrames[] = {L"curtainsF0.png", L"curtainsF1.png", L"curtainsF2.png",
                                             L"curtainsF3.png", L"curtainsF4.png", L"curtainsF5.png",
                                             L"curtainsF6.png", L"curtainsF7.png"};
constexpr const wchar_t* kSmileFrames[] = {L"zm_smileF0.png", L"zm_smileF1.png", L"zm_smileF2.png",
                                           L"zm_smileF3.png"};
constexpr const wchar_t* kHairStartFrames[] = {L"hairF0.png", L"hairF1.png", L"hairF2.png", L"hairF3.png"};
// The frames run up to F7 and back down to F5, so the wrap to F4 is one frame's step and the loop
// shows no jump. It also carries on from F3, the last frame of kHairStartFrames.
constexpr const wchar_t* kHairLoopFrames[] = {L"hairF4.png", L"hairF5.png", L"hairF6.png",
                                              L"hairF7.png", L"hairF6.png", L"hairF5.png"};
constexpr const wchar_t* kFaceFrames[] = {L"zm_faceOpenF0.png", L"zm_faceOpenF1.png", L"zm_faceOpenF2.png",
                                          L"zm_faceOpenF3.png", L"zm_faceOpenF4.png", L"zm_faceOpenF5.png",
                                          L"zm_faceOpenF6.png", L"zm_faceOpenF7.png"};

constexpr cColour kBlack{0.0f, 0.0f, 0.0f};
// Shared by the wet and the dry hair, so that the dry picture fades in exactly over the wet one.
// The two hair flip-books sit 0.06 higher.
constexpr Vec2 kHairCentre{-0.0188f, 0.233f};
constexpr Vec2 kScissorsCentre{-0.0639f, 0.2248f};

// ---------------------------------------------------------------- the menus, in drawing order

constexpr cLightTarget kLamp[] = {{CMP_LAMP}};

// The room up to the entrance's sparkle; the entrance's cloud, the tips and
// the tutorial's pop-up come next (BuildMenus), then kRoomTop.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_LIT_BACK, .picture = L"back10.jpg", .at = AtOrigin(), .group = kLit},
    cPictureRow{.id = CMP_LIT_BACK_LOW, .picture = L"back11.jpg", .at = AtOrigin(512), .group = kLit},
    cPictureRow{.id = CMP_DARK_BACK, .picture = L"back00.jpg", .at = AtOrigin(), .group = kDark},
    cPictureRow{.id = CMP_DARK_BACK_LOW, .picture = L"back01.jpg", .at = AtOrigin(512), .group = kDark},
    cPictureRow{.id = CMP_SWITCH, .picture = L"switch.png", .at = CentreAt(-0.7007f, -0.0993f),
                .click = EV_SCENE_1_FLIP_SWITCH, .hover = EV_CURSOR_HAND, .group = kDark,
                .hit = {-0.7706f, 0.0353f, -0.6307f, -0.2338f}},
    cSparkleRow{.window = SPARKLE_SWITCH, .target = CMP_SWITCH, .at = {-0.7074f, -0.2097f}, .postNow = false, .period = 3.5f},
    cPictureRow{.id = CMP_SWITCH_FRONT, .picture = L"switch_fg.png", .at = CentreAt(-0.7007f, -0.0993f), .flags = kNoHit,
                .group = kDark},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenRadioLight.png", .at = CentreAt(-0.3451f, 0.4022f),
                .flags = kAdditive | kLinear | kHidden},
    cPictureRow{.id = CMP_DRYER_IN_SOCKET, .picture = L"airBlower.png", .at = CentreAt(-0.2443f, -0.0398f), .flags = kHidden},
    cPictureRow{.id = CMP_HEAD_WITH_SCISSORS, .picture = L"headSmallScissors.png", .at = CentreAt(-0.1895f, -0.0925f), .flags = kHidden},
    cPictureRow{.id = CMP_HEAD, .picture = L"headSmall.png", .at = CentreAt(-0.1895f, -0.0925f), .flags = kHidden},
    cFlipbookRow{.id = CMP_CURTAINS, .frames = kCurtainFrames, .duration = 0.5f, .at = CentreAt(0.4518f, -0.0083f)},
    cPictureRow{.id = CMP_LAMP, .picture = L"light_512_768.png", .at = AtOrigin(), .size = Pixels(512, 768),
                .flags = kLinear | kAdditive, .group = kLit},
    // The beam rests at the origin until the flashlight moves it.
    cPictureRow{.id = CMP_BEAM, .picture = L"flash.png", .at = AtOrigin(), .flags = kLinear},
    cPictureRow{.id = CMP_BEAM_CENTRE, .picture = L"flashCenter.png", .at = AtOrigin(), .flags = kLinear,
                .group = kBeam},
    cPictureRow{.id = CMP_LOW_LIGHT, .picture = L"lowLight.png", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kLinear},
    // The dark room takes the flashlight and stays in place for the beam;
    // an empty hand is told it is too dark, or, with the beam on, to find the switch.
    cSlotRow{.id = CMP_DARK_ROOM, .hit = {-0.7698f, 0.5774f, 0.7698f, -0.3773f}, .click = EV_SCENE_1_DARK_ROOM_CLICKED,
             .item = ITEM_FLASHLIGHT, .sound = SND_SCENE_1_FLASHLIGHT, .bit = BIT_FLASHLIGHT_USED, .keepEnabled = true,
             .actEmpty = true},
    cHotspotRow{.id = CMP_ENTRANCE, .hit = {0.2338f, 0.2954f, 0.6382f, -0.2639f}, .click = EV_SCENE_1_OPEN_CURTAINS,
                .hover = EV_CURSOR_HAND, .group = kLit},
    cSparkleRow{.window = SPARKLE_ENTRANCE, .target = CMP_ENTRANCE, .at = {0.4413f, -0.0113f}, .postNow = false,
                .period = 3.25f},
    cFlickerRow{.lights = kLamp, .restWhile = COND_FLASHLIGHT_LIT},
};

// Goes back into the room's menu after the pop-ups were built. The face's hotspot starts disabled
// but is in the lit group, so ShowRoomVariantA is what opens it to clicks.
constexpr cBuildRow kRoomTop[] = {
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_FACE_HOTSPOT, .hit = {-0.4112f, 0.0128f, 0.0323f, -0.1977f},
                .click = EV_SCENE_1_OPEN_FACE_ZOOM, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM,
                .flags = kDisabled, .group = kLit},
    cSparkleRow{.window = SPARKLE_FACE, .target = CMP_FACE_HOTSPOT, .at = {-0.2323f, -0.0053f}, .postNow = false,
                .period = 3.25f},
    cPictureRow{.id = CMP_TUTORIAL_SHADE, .picture = L"tut9_fade.png", .at = AtOrigin(), .size = Pixels(1024, 1024),
                .flags = kLinear | kHidden, .opacity = 0.0f},

    // The face close-up.
    cMenuRow{kFace},
    cPictureRow{.id = CMP_FACE_BACK, .picture = L"zm_bg0.jpg", .at = OnPixel(512, 318)},
    cPictureRow{.id = CMP_FACE_BACK_RIGHT, .picture = L"zm_bg1.png", .at = OnPixel(768, 320)},
    cPictureRow{.id = CMP_WET_HAIR, .picture = L"zm_wetHair.png", .at = CentreAt(kHairCentre.x, kHairCentre.y)},
    cPictureRow{.id = CMP_DRY_HAIR, .picture = L"zm_dryHair.png", .at = CentreAt(kHairCentre.x, kHairCentre.y),
                .flags = kHidden},
    cFlipbookRow{.id = CMP_SMILE, .frames = kSmileFrames, .duration = 0.5f, .at = CentreAt(-0.0188f, 0.0f)},
    cFlipbookRow{.id = CMP_HAIR_START, .frames = kHairStartFrames, .duration = 0.15f,
                 .at = CentreAt(kHairCentre.x, kHairCentre.y + 0.06f), .size = SizeOf(L"hairF1.png")},
    cFlipbookRow{.id = CMP_HAIR_LOOP, .frames = kHairLoopFrames, .duration = 0.5f,
                 .at = CentreAt(kHairCentre.x, kHairCentre.y + 0.06f), .size = SizeOf(L"hairF4.png"),
                 .flags = kHidden},
    cFlipbookRow{.id = CMP_FACE_OPENING, .frames = kFaceFrames, .duration = 1.0f, .at = CentreAt(-0.0188f, 0.0f),
                 .flags = kHidden},
    cPictureRow{.id = CMP_SCISSOR_PLACE, .picture = L"zm_scissorPlace.png",
                .at = CentreAt(kScissorsCentre.x, kScissorsCentre.y), .flags = kHidden},
    cPickupRow{.item = ITEM_SCISSORS, .picture = L"zm_scissor.png", .at = CentreAt(kScissorsCentre.x, kScissorsCentre.y),
               .flags = kHidden | kDisabled, .click = EV_SCENE_1_TAKE_SCISSORS,
               .takenBit = BIT_SCISSORS_TAKEN, .clearMinigame = FACE_MINIGAME, .closeCloseUp = true},
    cPictureRow{.id = CMP_DRYER_ON_TABLE, .picture = L"zm_dryerTable.png", .at = CentreAt(0.2143f, -0.1631f),
                .flags = kPixelHit | kHidden | kDisabled, .click = EV_SCENE_1_TAKE_DRYER, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_DRYER, .target = CMP_DRYER_ON_TABLE, .at = {0.2143f, -0.1631f}, .postNow = false,
                .period = 3.5f},
    cPictureRow{.id = CMP_CABLE, .picture = L"zm_dryerPlugedIn.png", .at = CentreAt(0.4458f, 0.1075f),
                .flags = kHidden},
    cEmitterRow{.id = EMIT_DUST, .picture = L"dust.png", .area = {0.01f, 0.01f}, .centre = {0.0699f, 0.2954f},
                .life = {0.2f, 0.4f}, .startSize = {0.04f, 0.06f}, .endSize = {0.1f, 0.15f},
                .speedMin = {-0.55f, -0.1f}, .speedMax = {-0.65f, -0.12f}, .burstPeriod = 1.0f, .rate = 50,
                .alpha = 0.025f, .flags = kNormalBlend},
    cPictureRow{.id = CMP_DRYER_IN_HAND, .picture = L"zm_dryer.png", .at = CentreAt(0.2199f, 0.0204f),
                .flags = kHidden},
    cSlotRow{.id = CMP_SOCKET, .hit = {0.3601f, 0.2022f, 0.5345f, 0.0188f}, .click = EV_SCENE_1_SOCKET_CLICKED,
             .item = ITEM_DRYER, .hint = L"hint2", .sound = SND_SCENE_1_PLUG, .bit = BIT_DRYER_PLUGGED},
    cSparkleRow{.window = SPARKLE_SOCKET, .target = CMP_SOCKET, .at = {0.4458f, 0.1075f}, .period = 3.5f},
    cHotspotRow{.id = CMP_HAIR, .hit = {-0.1601f, 0.4278f, 0.1225f, 0.0383f}, .click = EV_SCENE_1_HAIR_CLICKED,
                .hover = EV_SCENE_1_HAIR_HOVER},
    cSparkleRow{.window = SPARKLE_HAIR, .target = CMP_HAIR, .at = {-0.0218f, 0.3556f}, .period = 3.25f},
    cPictureRow{.id = CMP_DRYER_SHADE, .picture = L"overDryer_739_194.jpg", .at = At(-0.5571f, -0.2849f),
                .size = Pixels(739, 194), .flags = kNoHit},
    cPictureRow{.id = CMP_DRYER_DARKEN, .at = At(-0.5571f, -0.2849f), .size = Pixels(739, 194), .flags = kNoHit, .opacity = 0.85f,
                .colour = kBlack},
    cFrameRow{746, 530},
};

// ---------------------------------------------------------------- the pop-ups

constexpr cTipsPopupValues kTipsPopup{
    .menu = kTips,
    .illustration = {L"tip0.png", L"tip1.png"},
    .illustrationCentre = {0.1782f, 0.091f},
    .closeCentre = {0.3962f, -0.0413f},
    .closeEvent = EV_SCENE_1_HIDE_TIPS,
    .textCentres = {{0.5044f, 0.097f}, {0.5029f, 0.0038f}},
    .titleCentre = {0.4022f, 0.2563f},
    .arrow = L"arrow1.png",
    .arrowCentre = {0.312f, 0.33f},
};

// The step number has to agree with kTutorial9, the menu id by which the methods below open and
// close this pop-up.
constexpr cTutorialPopupValues kStep9{.step = 9, .centreX = 282, .centreY = 353,
                                      .closeEvent = EV_TUTORIAL_9_CLOSE, .text = {-0.3436f, 0.0729f},
                                      .title = {-0.3436f, 0.2052f}, .close = {-0.5029f, -0.0594f},
                                      .skipAll = {-0.1932f, -0.0594f}, .arrow = L"arrow0.png",
                                      .arrowCentre = {0.1676f, 0.0263f}};

// ---------------------------------------------------------------- hints

constexpr cHintRow kFlashlightHint{.found = ITEM_FLASHLIGHT, .notUsed = ITEM_FLASHLIGHT, .menu = kRoom,
                                   .spot = {-0.0714f, 0.0413f}};
constexpr cHintRow kCurtainsHint{.bitClear = BIT_CURTAINS_OPEN, .menu = kRoom, .spot = {0.4849f, -0.0248f}};
// Holds from finding the dryer until it is used. The spot is the dryer's place in the room, and
// inside is the matching point on the socket in the close-up.
constexpr cHintRow kSocketHint{.found = ITEM_DRYER, .notUsed = ITEM_DRYER, .menu = kRoom, .spot = {-0.2443f, -0.0398f},
                               .closeUp = kFace, .inside = {0.4443f, 0.1015f}};
// Takes over from the socket's hint once the dryer is used and ends when the scissors are found;
// inside is the scissors' own centre.
constexpr cHintRow kHairHint{.notFound = ITEM_SCISSORS, .used = ITEM_DRYER, .menu = kRoom,
                             .spot = {-0.2443f, -0.0398f}, .closeUp = kFace, .inside = {-0.0639f, 0.2248f}};

// ---------------------------------------------------------------- what the bits restore

// Steps of the rules for what a table cannot say (groups of the room shown,
// a flip-book resting on its last frame, the entrance's cloud).
enum : int {
  // Each step has one OnStep row in kHandlers that names its method, so a new step needs an entry
  // in both places.
  STEP_LIT = 1,
  STEP_HAIR_DRY,
  STEP_MARK_LIGHTS,
  STEP_DARK,
  STEP_FLASHLIGHT,
  STEP_CURTAINS_OPEN,
  STEP_ENTRANCE_CLOSED,
};

// Every visit shows what the player did before; the live actions play their
// own animations, so each look is a restore only.
constexpr cEffect kLitLook[] = {SceneStep(STEP_LIT).OnRestore()};
constexpr cEffect kLitCurtainsShut[] = {SparkleOf(kRoom, SPARKLE_ENTRANCE).OnRestore()};
// The same five changes as DryerPlugged makes live; keep the two alike.
constexpr cEffect kPlugged[] = {
    Show(kRoom, CMP_DRYER_IN_SOCKET).OnRestore(), Show(kFace, CMP_DRYER_ON_TABLE).OnRestore(),
    Enable(kFace, CMP_DRYER_ON_TABLE).OnRestore(), SparkleOf(kFace, SPARKLE_DRYER).OnRestore(),
    Show(kFace, CMP_CABLE).OnRestore()};
// Sums up what HairDried, ShowFaceOpen, OpenFace and FaceOpened do one after another. It hangs on
// BIT_HAIR_DRY alone, so a player who leaves while the face is still opening finds it open and the
// scissors ready on the next visit. It also disables the table's dryer, which kPlugged has
// enabled.
constexpr cEffect kHairDry[] = {
    Hide(kFace, CMP_WET_HAIR).OnRestore(),          Show(kFace, CMP_DRY_HAIR).OnRestore(),
    SceneStep(STEP_HAIR_DRY).OnRestore(),           Disable(kFace, CMP_DRYER_ON_TABLE).OnRestore(),
    Disable(kFace, CMP_HAIR).OnRestore(),           Show(kRoom, CMP_HEAD_WITH_SCISSORS).OnRestore(),
    Show(kFace, CMP_SCISSOR_PLACE).OnRestore(),     Show(kFace, ITEM_SCISSORS).OnRestore(),
    Enable(kFace, ITEM_SCISSORS).OnRestore()};
// Takes back part of kHairDry: the head with the scissors gives way to the plain head and the
// pickup is hidden, while CMP_SCISSOR_PLACE stays in view. The face's hotspot is disabled again
// because the lit look enables its whole group.
constexpr cEffect kScissorsTaken[] = {
    Hide(kRoom, CMP_HEAD_WITH_SCISSORS).OnRestore(), Show(kRoom, CMP_HEAD).OnRestore(),
    Hide(kFace, ITEM_SCISSORS).OnRestore(), Disable(kFace, ITEM_SCISSORS).OnRestore(),
    Disable(kRoom, CMP_FACE_HOTSPOT).OnRestore()};
constexpr cEffect kDarkMarked[] = {SceneStep(STEP_MARK_LIGHTS).OnRestore()};
constexpr cEffect kFlashlight[] = {SceneStep(STEP_FLASHLIGHT).OnRestore()};
constexpr cEffect kDarkLook[] = {SceneStep(STEP_DARK).OnRestore()};
constexpr cEffect kCurtains[] = {SceneStep(STEP_CURTAINS_OPEN).OnRestore()};
constexpr cEffect kEntranceClosed[] = {Disable(kRoom, CMP_ENTRANCE).OnRestore(),
                                       SceneStep(STEP_ENTRANCE_CLOSED).OnRestore()};

constexpr cEffect kCurtainsShut[] = {SparkleOf(kRoom, SPARKLE_ENTRANCE).OnRestore()};

// Several rows can hold at once and later ones undo parts of earlier ones, so the order counts.
// With the lights on, the dryer plugged, the hair dry and the scissors taken, kLitLook enables the
// face's hotspot, kPlugged the dryer, kHairDry disables the dryer and shows the scissors, and
// kScissorsTaken hides them and disables the hotspot. In the same way kEntranceClosed has to
// follow both kLitLook, which enables the entrance, and kCurtains, which starts its cloud.
constexpr cBitRule kRules[] = {
    {IsClear(BIT_CURTAINS_OPEN), {}, kCurtainsShut},
    {IsSet(BIT_LIGHTS_ON), {}, kLitLook},
    {IsSet(BIT_LIGHTS_ON), IsClear(BIT_CURTAINS_OPEN), kLitCurtainsShut},
    {IsSet(BIT_DRYER_PLUGGED), IsSet(BIT_LIGHTS_ON), kPlugged},
    {IsSet(BIT_HAIR_DRY), IsSet(BIT_LIGHTS_ON), kHairDry},
    {IsSet(BIT_SCISSORS_TAKEN), IsSet(BIT_LIGHTS_ON), kScissorsTaken},
    {IsClear(BIT_LIGHTS_ON), {}, kDarkMarked},
    {IsClear(BIT_LIGHTS_ON), IsSet(BIT_FLASHLIGHT_USED), kFlashlight},
    {IsClear(BIT_LIGHTS_ON), IsClear(BIT_FLASHLIGHT_USED), kDarkLook},
    {IsSet(BIT_CURTAINS_OPEN), {}, kCurtains},
    {IsSet(BIT_CURTAINS_OPEN), Condition(COND_HO_PASSED), kEntranceClosed},
};

// The room's own events that may still be queued; Unload cancels them (and
// the sequences' steps).
constexpr int kQueuedOwn[] = {
    EV_SCENE_1_SWITCH_FLIPPED, EV_SCENE_1_HAIR_DRIED,     EV_SCENE_1_STOP_DRYING, EV_SCENE_1_SMILE_DONE,
    EV_SCENE_1_FACE_OPENED,    EV_SCENE_1_CURTAINS_OPENED, EV_SCENE_1_PUT_DRYER_BACK, EV_SCENE_1_HAIR_SWITCH,
    EV_SCENE_1_HAIR_DONE,      EV_SCENE_1_HAIR_INTRO,      EV_SCENE_1_SMILE,       EV_SCENE_1_HAIR_BLOW,
};

// The lights' line earns the room's journal entry; the face's line plays
// once it is open.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_1_LIGHTS_RADIO, .line = LINE_LIGHTS, .playedBit = BIT_RADIO_LIGHTS, .needBit = BIT_LIGHTS_ON,
     .journal = JOURNAL_LIGHTS},
    {.event = EV_SCENE_1_FACE_RADIO, .line = LINE_FACE, .playedBit = BIT_RADIO_FACE, .needBit = BIT_FACE_OPEN},
};

// The lights' block, while the speech bar is open: from the switch to the
// lights' line, and from a line asked for to its tips. The pointer stays bright.
constexpr cStep kLightsLineSteps[] = {{EV_SCENE_1_LIGHTS_RADIO, 0.5f, 0}};
constexpr cSequenceRow kLightsLine{.steps = kLightsLineSteps, .dimPointer = false};
constexpr cStep kTipsSteps[] = {{EV_SCENE_1_SHOW_TIPS, 1.0f, 0}};
// Started by LightsRadio, not by the switch, so the tips follow a line that was really asked for.
constexpr cSequenceRow kTipsDue{.steps = kTipsSteps, .dimPointer = false};
constexpr const cSequenceRow* kSequences[] = {&kLightsLine, &kTipsDue};

constexpr cIdRange kOwnIds[] = {{110220, 110245}, {108164, 108165}, {108217, 108217}, {108364, 108365}};

constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_1_OPEN_FACE_ZOOM, .menu = kFace, .minigame = FACE_MINIGAME},
};

// Hands the tables to the base class through the constructor. kRoomTop, kTipsPopup and kStep9 are
// not part of it: BuildMenus and the constructor use them by name.
constexpr cSceneValues kValues{
    .scene = 1,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_0,
    .ambience = SND_AMBIENCE_03_DRESSING_ROOM,
    .leaveSound = 1,
    .folder = L"data/scene1/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOnUnload = kQueuedOwn,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {.decorTopLeft = true, .decorTopRight = true, .decorBottomLeft = true, .decorBottomRight = true},
    .rows = kRows,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

// The speech bar shows lines in full: the lights block input for their line and tips.
bool SpeechExpanded(const cPlayerProfile* profile) {
  // Without a profile the bar counts as collapsed, so neither input block is started.
  return profile && !profile->collapseSpeech;
}

cGUIMenu* RoomMenu() {
  cGUIManager* gui = Gui();
  return gui ? gui->GetMenu(kRoom) : nullptr;
}

// The edges count as inside. Top is the larger y, so a rectangle with top and bottom swapped would
// hold no point.
bool Inside(const Rect4f& r, Vec2 p) { return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top; }

}  // namespace

// The three speech events share one method, as the tips go in all three cases. kRadio answers the
// two radio events as well; LightsRadio only adds the tips to its line.
const cHandlerRow cScene1::kHandlers[] = {
    On(EV_SCENE_1_DARK_ROOM_CLICKED, &cScene1::DarkRoomClicked),
    On(EV_SCENE_1_FLASHLIGHT_ON, &cScene1::FlashlightOn),
    On(EV_SCENE_1_FLIP_SWITCH, &cScene1::FlipSwitch),
    On(EV_SCENE_1_SWITCH_FLIPPED, &cScene1::SwitchFlipped),
    On(EV_SCENE_1_LIGHTS_RADIO, &cScene1::LightsRadio),
    On(EV_SCENE_1_SHOW_TIPS, &cScene1::ShowTips),
    On(EV_SCENE_1_HIDE_TIPS, &cScene1::HideTips),
    On(EV_RADIO_LINE_ENDED, &cScene1::PostHideTips),
    On(EV_COLLAPSE_SPEECH_BAR, &cScene1::PostHideTips),
    On(EV_EXPAND_SPEECH_BAR, &cScene1::PostHideTips),
    On(EV_SCENE_1_OPEN_CURTAINS, &cScene1::OpenCurtains),
    On(EV_SCENE_1_CURTAINS_OPENED, &cScene1::CurtainsOpened),
    On(EV_SCENE_1_ENTER_HO, &cScene1::EnterHo),
    Relay(EV_SCENE_1_SOCKET_CLICKED, EV_SCENE_1_DRYER_PLUGGED),
    On(EV_SCENE_1_TAKE_SCISSORS, &cScene1::ScissorsTaken),
    On(EV_SCENE_1_DRYER_PLUGGED, &cScene1::DryerPlugged),
    On(EV_SCENE_1_TAKE_DRYER, &cScene1::TakeDryer),
    On(EV_MOUSE_LEFT_UP, &cScene1::MouseLeftUp),
    On(EV_SCENE_1_STOP_DRYING, &cScene1::StopDrying),
    On(EV_SCENE_1_PUT_DRYER_BACK, &cScene1::PutDryerBack),
    On(EV_SCENE_1_SMILE, &cScene1::Smile),
    On(EV_SCENE_1_SMILE_DONE, &cScene1::SmileDone),
    On(EV_SCENE_1_HAIR_BLOW, &cScene1::HairBlow),
    On(EV_SCENE_1_HAIR_INTRO, &cScene1::HairIntro),
    On(EV_SCENE_1_HAIR_SWITCH, &cScene1::HairSwitch),
    On(EV_SCENE_1_HAIR_DONE, &cScene1::HairDone),
    On(EV_SCENE_1_HAIR_HOVER, &cScene1::HairHover),
    On(EV_SCENE_1_HAIR_CLICKED, &cScene1::HairClicked),
    On(EV_SCENE_1_HAIR_DRIED, &cScene1::HairDried),
    On(EV_SCENE_1_SHOW_FACE_OPEN, &cScene1::ShowFaceOpen),
    On(EV_SCENE_1_OPEN_FACE, &cScene1::OpenFace),
    On(EV_SCENE_1_FACE_OPENED, &cScene1::FaceOpened),
    On(EV_TUTORIAL_CHECK, &cScene1::TutorialCheck),
    On(EV_TUTORIAL_9_CLOSE, &cScene1::Tutorial9Close),
    On(EV_TUTORIAL_9_CLOSED, &cScene1::Tutorial9Closed),
    On(EV_SKIP_ALL_TUTORIALS, &cScene1::SkipAllTutorials),
    OnStep(STEP_LIT, &cScene1::RestoreLit),
    OnStep(STEP_HAIR_DRY, &cScene1::RestoreHairDry),
    OnStep(STEP_MARK_LIGHTS, &cScene1::MarkLightsPuzzle),
    OnStep(STEP_DARK, &cScene1::RestoreDark),
    OnStep(STEP_FLASHLIGHT, &cScene1::RestoreFlashlight),
    OnStep(STEP_CURTAINS_OPEN, &cScene1::RestoreCurtains),
    OnStep(STEP_ENTRANCE_CLOSED, &cScene1::CloseEntrance),
};

cScene1::cScene1() : cSceneCartridge(kValues, kHandlers), entrance(cEntranceSparkles::Standard(1)), tips(*this, kTipsPopup) {
  // The hints in their order: two of them ask what the table cannot say.
  hints.Add(kFlashlightHint, 1);
  // Holds from the flashlight's use until SwitchFlipped clears the flag, and points at the switch.
  hints.Add([this] { return flashlightLit; }, kRoom, Vec2(-0.7074f, -0.1451f));
  hints.Add(kCurtainsHint, 1);
  // Follows the curtains' hint: they are open but scene 60 is not passed yet. Profile() is tested
  // before ScenePassed, so without a profile the hint does not hold.
  hints.Add([this] { return Bit(BIT_CURTAINS_OPEN) && Profile() && !ScenePassed(HO_SCENE); }, kRoom,
            Vec2(0.4503f, 0.0459f));
  hints.Add(kSocketHint, 1);
  hints.Add(kHairHint, 1);
}

// ---------------------------------------------------------------- Load

void cScene1::BuildMenus() {
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  const Vec2 px = PixelsToWorldSize(1, 1);
  // The beam's centre may move over a 1024 by 768 screen less 4 pixels at the left and at the
  // right (1024 - 4 = 1020). The bottom is the origin minus the height because y grows upward.
  beamArea = {origin.x + 4.0f * px.x, origin.y, origin.x + 1020.0f * px.x, origin.y - 768.0f * px.y};
  // The three calls build in drawing order, so swapping them would change what covers what:
  // kRoomTop has to lie over the entrance's cloud.
  Build(kRows);
  CreateEntranceSparkles(kRoom, kEntrance);
  Build(kRoomTop);
}

// Builds the tips and tutorial step 9 along with the cloud, which puts both pop-ups between the
// two row tables. A second call just for another cloud would build the pop-ups again too.
void cScene1::CreateEntranceSparkles(int menuId, Vec2 position) {
  entrance.CreateEntranceSparkles(menuId, position);
  tips.Build();
  tutorial.BuildStep(kStep9);
}

void cScene1::StartEntranceSparkles(int menuId) { entrance.StartEntranceSparkles(menuId); }

void cScene1::StopEntranceSparkles(int menuId) { entrance.StopEntranceSparkles(menuId); }

// ---------------------------------------------------------------- the room's looks

void cScene1::ShowRoomVariantB() {
  // The dark room before the flashlight is used: the dark pictures show, but their group is
  // disabled, so the switch cannot be used yet.
  if (cGUIMenu* room = RoomMenu()) {
    room->SetGroupVisible(kLit, false);
    room->SetGroupEnabled(kLit, false);
    room->SetGroupVisible(kDark, true);
    room->SetGroupEnabled(kDark, false);
    room->SetGroupVisible(kBeam, true);
    room->SetGroupEnabled(kBeam, true);
  }
  // Has to come after the group call above, which has just made the beam's centre visible.
  Component(kRoom, CMP_BEAM_CENTRE)->SetVisible(false);
}

void cScene1::ShowRoomVariantB2() {
  // The dark room under the flashlight. Unlike ShowRoomVariantB it enables the dark group, which
  // makes the switch work, and leaves the beam's centre in view.
  if (cGUIMenu* room = RoomMenu()) {
    room->SetGroupVisible(kLit, false);
    room->SetGroupEnabled(kLit, false);
    room->SetGroupVisible(kDark, true);
    room->SetGroupEnabled(kDark, true);
    room->SetGroupVisible(kBeam, true);
    room->SetGroupEnabled(kBeam, false);
  }
  PostSparkleOf(kRoom, SPARKLE_SWITCH);
}

void cScene1::ShowRoomVariantA() {
  // The dark room's slot has no group, so it is disabled by name; otherwise it would still lie
  // over the lit room. CMP_BEAM and CMP_LOW_LIGHT are left to the caller: RestoreLit hides them,
  // SwitchFlipped fades them out. Enabling the lit group also enables the entrance and the face's
  // hotspot, so whatever closes one of them must run after this.
  Component(kRoom, CMP_DARK_ROOM)->SetEnabled(false);
  if (cGUIMenu* room = RoomMenu()) {
    room->SetGroupVisible(kLit, true);
    room->SetGroupEnabled(kLit, true);
    room->SetGroupVisible(kDark, false);
    room->SetGroupEnabled(kDark, false);
    room->SetGroupVisible(kBeam, false);
    room->SetGroupEnabled(kBeam, false);
  }
  PostSparkleOf(kRoom, SPARKLE_FACE);
}

// ---------------------------------------------------------------- Activate

void cScene1::ResetVisitState() {
  // Unload cancels the queued events that would clear smileBusy and hairBusy. Left set, they would
  // keep the smile and the hair from starting on the next visit.
  drying = smiling = smileBusy = hairBlowing = hairBusy = false;
  cursorHidden = false;
  dryTimer.Reset();
  // The timer rests until the pointer is on the hair. This reset is the one place where the drying
  // time goes back to zero, so within a visit the player may dry in several goes.
  dryTimer.SetPaused(true);
  jitter = Vec2(0.0f, 0.0f);
  // RestoreFlashlight sets this again when the bit calls for it, so the reset has to run before
  // the rules.
  flashlightLit = false;
}

void cScene1::ActivateScene() {
  // Both lines are asked for on arrival whatever the state of the room; needBit and playedBit in
  // kRadio carry the conditions. A line the player missed by leaving early gets another chance
  // this way.
  Post(EV_SCENE_1_LIGHTS_RADIO);
  Post(EV_SCENE_1_FACE_RADIO);
  tutorial.PostCheck();
}

bool cScene1::HoldsCondition(int id) {
  // Asked by the lamp's flicker row (restWhile) and by the rule for the closed entrance. An id
  // other than these two gives false.
  if (id == COND_FLASHLIGHT_LIT) return flashlightLit;
  return id == COND_HO_PASSED && ScenePassed(HO_SCENE);
}

// ---------------------------------------------------------------- restores (steps of the bit rules)

void cScene1::RestoreLit() {
  // The look hides the beam's centre with its group; the beam and the low light have none and
  // follow here.
  ShowRoomVariantA();
  Component(kRoom, CMP_BEAM)->SetVisible(false);
  Component(kRoom, CMP_LOW_LIGHT)->SetVisible(false);
}

void cScene1::RestoreHairDry() {
  cAnimatedWindow* face = Flipbook(kFace, CMP_FACE_OPENING);
  face->SetVisible(true);
  // So short a duration runs through the eight frames at once, and the player sees the open face
  // with no animation. RestoreCurtains does the same for the curtains.
  face->SetDuration(0.0001f);
  face->Restart();  // it rests on its last frame
}

// Set on a visit with the lights still off and cleared by SwitchFlipped.
void cScene1::MarkLightsPuzzle() { Record()->SetMapMinigame(LIGHTS_MINIGAME); }

void cScene1::RestoreDark() { ShowRoomVariantB(); }

void cScene1::RestoreFlashlight() {
  ShowRoomVariantB2();
  flashlightLit = true;
  // The slot keeps its click, so an empty hand still gets hint3, but gives up its hover event and
  // input channel. DarkRoomClicked does the same when the flashlight is used live.
  Component(kRoom, CMP_DARK_ROOM)->SetHoverEvent(-1)->SetInputChannel(-1);
}

void cScene1::RestoreCurtains() {
  cAnimatedWindow* curtains = Flipbook(kRoom, CMP_CURTAINS);
  curtains->SetDuration(0.0001f);
  curtains->Restart();
  StartEntranceSparkles(kRoom);
  // The click that opened the curtains now leads to scene 60. Unlike CurtainsOpened this does not
  // enable the hotspot: the lit look has done so, and kEntranceClosed may disable it afterwards.
  Component(kRoom, CMP_ENTRANCE)->SetClickEvent(EV_SCENE_1_ENTER_HO)->SetHoverEvent(EV_CURSOR_ZOOM);
}

// Runs after RestoreCurtains, which starts the cloud whether or not scene 60 is passed.
void cScene1::CloseEntrance() { StopEntranceSparkles(kRoom); }

void cScene1::UnloadScene() {
  // The lights' block and a hidden pointer are given back by the frame.
  Sound().StopSound(SND_SCENE_1_DRYER_RUN, 0.0f);
}

// ---------------------------------------------------------------- Update

void cScene1::UpdateScene(float t) {
  cGUIManager* gui = Gui();
  if (gui && gui->IsMenuShown(MENU_SPEECH_BAR))
    if (cGUIMenu* tips = gui->GetMenu(kTips)) {
      // With the speech bar open, the tips sit 105 pixels lower while the top bar shows and at
      // offset 0 while it does not. With the speech bar closed the offset is left as it was. The
      // local tips hides the member of that name here.
      const float down = PixelsToWorldSize(0, 105).y;
      tips->SetOffsetAll(gui->IsMenuShown(MENU_TOP_BAR) ? Vec2(0.0f, -down) : Vec2(0.0f, 0.0f), false);
    }
  if (flashlightLit) UpdateBeam(t);
  // Called without regard to drying, because the smile and the hair have to be wound back after
  // the dryer is put down.
  UpdateDrying();
}

void cScene1::UpdateBeam(float t) {
  Vec2 p;
  GetMouseWorldPos(&p);
  p.x = std::clamp(p.x, beamArea.left, beamArea.right);
  p.y = std::clamp(p.y, beamArea.bottom, beamArea.top);
  // The sway is added after the clamp, so the centre can pass the edge of beamArea by up to 0.001
  // sideways and 0.01 up or down.
  p.x += std::sin(t) * 0.001f;
  p.y += std::sin(t) * 0.01f;
  // The tremble is sideways only: jitter.y keeps the 0 that ResetVisitState gave it. Both pictures
  // get the same offset and centre, which keeps the bright centre in the middle of the beam.
  jitter.x = RandomFloat(0.001f, 0.004f);
  for (int id : {int(CMP_BEAM), int(CMP_BEAM_CENTRE)}) {
    iGUIComponent* beam = Component(kRoom, id);
    beam->SetOffset(jitter, false);
    beam->SetCenter(p);
  }
}

void cScene1::SetCursorHidden(bool hidden) {
  // UpdateDrying calls this frame after frame, so the pointer is touched only when the state
  // changes, and it is given back only after it was hidden here.
  if (hidden == cursorHidden) return;
  cursorHidden = hidden;
  if (hidden)
    Screen().SetPointerOpacity(0);
  else
    Screen().RestorePointer();
}

void cScene1::UpdateDrying() {
  if (drying) {
    Vec2 p;
    GetMouseWorldPos(&p);
    if (!Inside(kDryerReach, p)) {
      SetCursorHidden(false);  // the dryer stays where it was
    } else {
      // Example: a pointer at (0.5, 0.45) is within reach but is held at (0.2458, 0.3586), which
      // puts the dryer's centre at (0.3958, 0.0836).
      p.x = std::clamp(p.x, kDryerClamp.left, kDryerClamp.right);
      p.y = std::clamp(p.y, kDryerClamp.bottom, kDryerClamp.top);
      SetCursorHidden(true);
      if (cEmitter* dust = Emitter(kFace, EMIT_DUST)) {
        // The dust comes from the dryer's mouth.
        const Vec2 size = *dust->GetSize();
        // Half the size to the left and up is the emitter's top left corner, so its middle lies on
        // the held point.
        dust->SetPosition(Vec2(p.x - size.x / 2.0f, p.y + size.y / 2.0f));
      }
      Component(kFace, CMP_DRYER_IN_HAND)->SetCenter(Vec2(p.x + 0.15f, p.y - 0.275f));
    }
  }
  // CMP_HAIR posts its hover event while the pointer is on it, and that is the test for blowing at
  // the hair. Frames without it fall through to the part below, which stops the timer but keeps
  // the time gathered so far.
  if (drying && Events().WasPostedThisFrame(EV_SCENE_1_HAIR_HOVER)) {
    dryTimer.SetPaused(false);
    dryTimer.Update();
    const float d = dryTimer.GetTime();
    // smiling is the state wanted, smileBusy says that an animation is still running. If the
    // pointer leaves in the middle of a smile, the way back waits until SmileDone clears
    // smileBusy. hairBlowing and hairBusy work in the same way.
    if (!smileBusy && !smiling) {
      smiling = smileBusy = true;
      Post(EV_SCENE_1_SMILE).Desc(1);
    }
    if (!hairBusy && !hairBlowing) {
      hairBlowing = hairBusy = true;
      // The codes run opposite to the smile's: for the hair 0 starts and 1 stops, for the smile 1
      // plays forward and 0 backward.
      Post(EV_SCENE_1_HAIR_BLOW).Desc(0);
    }
    if (d > kDryingNeeded) {
      Component(kFace, CMP_HAIR)->SetEnabled(false);
      Post(EV_SCENE_1_HAIR_DRIED).After(0.5f);
      // Cleared at once, so that letting go of the button in the next half second does not post a
      // second StopDrying. The one posted below lacks the 1 that MouseLeftUp gives, so the dryer
      // is not put back for use. The pointer stays hidden until that event arrives.
      drying = false;
      Post(EV_SCENE_1_STOP_DRYING).After(0.5f);
      RestartSound(SND_SCENE_1_DRYER_SWITCH);
      Sound().StopSound(SND_SCENE_1_DRYER_RUN, 0.0f);
    } else {
      Component(kFace, CMP_WET_HAIR)->SetVisible(true);
      // The dry picture fades in over the wet one, which stays visible beneath: 1.5 on the timer
      // gives an alpha of 0.5.
      Component(kFace, CMP_DRY_HAIR)->SetVisible(true)->SetAlpha(d / kDryingNeeded);
    }
    return;
  }
  // Reached when the dryer is away from the hair or not in hand. The smile and the hair go back
  // one time each, as their flags are cleared with the post.
  dryTimer.SetPaused(true);
  if (!smileBusy && smiling) {
    smiling = false;
    smileBusy = true;
    Post(EV_SCENE_1_SMILE).Desc(0);
  }
  if (!hairBusy && hairBlowing) {
    hairBlowing = false;
    hairBusy = true;
    Post(EV_SCENE_1_HAIR_BLOW).Desc(1);
  }
}

// ---------------------------------------------------------------- OnEvent

bool cScene1::IsShown(int menuId) const {
  cGUIManager* gui = Gui();
  return gui && gui->IsMenuShown(menuId);
}

void cScene1::ScissorsTaken() {
  // The pickup row sets the bit, clears the minigame and closes the close-up; what is left is the
  // room's view of the head. kScissorsTaken restores the same.
  Component(kRoom, CMP_HEAD_WITH_SCISSORS)->SetVisible(false);
  Component(kRoom, CMP_HEAD)->SetVisible(true);
  Component(kRoom, CMP_FACE_HOTSPOT)->SetEnabled(false);  // the close-up cannot open again
}

// The slot took the flashlight (its sound, bit and use), or an empty hand clicked.
void cScene1::DarkRoomClicked(const cEvent& e) {
  if (e.item != ITEM_FLASHLIGHT) {
    Vec2 p;
    GetMouseWorldPos(&p);
    // Before the flashlight is used the message is hint0, afterwards hint3. On the switch itself
    // hint3 is held back, so a click meant for the lever brings up no message.
    if (!Bit(BIT_FLASHLIGHT_USED))
      ShowMessage(L"hint0");
    else if (!Component(kRoom, CMP_SWITCH)->HitTest(p.x, p.y))
      ShowMessage(L"hint3");
    return;
  }
  Post(EV_SCENE_1_FLASHLIGHT_ON);
  Component(kRoom, CMP_DARK_ROOM)->SetHoverEvent(-1)->SetInputChannel(-1);
}

void cScene1::FlashlightOn() {
  ShowRoomVariantB2();
  // From here on UpdateBeam follows the pointer, the lamp's flicker rests and the hint for the
  // switch holds.
  flashlightLit = true;
}

void cScene1::FlipSwitch() {
  iGUIComponent* lever = Component(kRoom, CMP_SWITCH);
  // Disabled first, so a second click cannot start the move again. The lever dips by 0.05 and
  // returns, and SwitchFlipped does the rest when the move ends.
  lever->SetEnabled(false);
  const Vec2 from = *lever->GetPosition();
  if (cGUITransform* move = lever->GetTransform())
    move->MoveTo(from, Vec2(from.x, from.y - 0.05f), 0.25f, EV_SCENE_1_SWITCH_FLIPPED, kEaseThereAndBack, false, 0.0f);
  RestartSound(SND_SCENE_1_SWITCH);
}

void cScene1::SwitchFlipped() {
  Record()->ClearMapMinigame(LIGHTS_MINIGAME);
  // Set before the radio line is asked for below, as its row in kRadio needs this bit.
  SetOwnBit(BIT_LIGHTS_ON);
  ShowRoomVariantA();
  if (!Bit(BIT_CURTAINS_OPEN)) PostSparkleOf(kRoom, SPARKLE_ENTRANCE);
  // While this is set, UpdateBeam would pull the beam back to the pointer in the next frame and
  // spoil the burst at the switch.
  flashlightLit = false;
  iGUIComponent* beam = Component(kRoom, CMP_BEAM);
  beam->SetOffset(Vec2(0.0f, 0.0f), false);
  beam->SetCenter(Vec2(-0.6924f, -0.0248f));
  if (cGUITransform* burst = beam->GetTransform()) {
    // The beam fades from 1 to 0 while it grows, all within 0.05, as the lit room appears behind
    // it. The low light goes out over the same time.
    burst->Fade(1.0f, 0.0f, 0.05f, -1);
    burst->ScaleBy(Vec2(10.0f, 10.0f), 0.05f, -1, 0, 0.01f);
  }
  if (cGUITransform* fade = Component(kRoom, CMP_LOW_LIGHT)->GetTransform()) fade->Fade(1.0f, 0.0f, 0.05f, -1);
  // The line comes 0.5 later either way; with the bar expanded the sequence also blocks input
  // until then.
  if (SpeechExpanded(Profile()))
    Start(kLightsLine);
  else
    Post(EV_SCENE_1_LIGHTS_RADIO).Desc(0).After(0.5f);
}

// A line asked for now shows the tips a second later. A line played before
// (a script may set its bit) shows none, and the block the switch began
// ends with this check.
void cScene1::LightsRadio(const cEvent& e) {
  if (e.played && SpeechExpanded(Profile())) Start(kTipsDue);
}

void cScene1::ShowTips() {
  Post(EV_PLAY_OPEN_SOUND);
  if (cGUIManager* gui = Gui()) gui->ShowMenuBelow(kTips, MENU_UI_PANEL, false, false);
}

void cScene1::HideTips(const cEvent& e) {
  // The speech events arrive whether or not the tips are open, so this check keeps them from doing
  // anything, the sound included, when there is nothing to hide.
  if (!IsShown(kTips)) return;
  // The close sound needs an event that carries data. PostHideTips sends none, so tips that go
  // with the end of the line go silently.
  if (e.data) Post(EV_PLAY_CLOSE_SOUND);
  if (cGUIManager* gui = Gui()) gui->HideMenu(kTips);
}

// The tips go with the line's end, or when the speech bar changes.
void cScene1::PostHideTips() {
  Post(EV_SCENE_1_HIDE_TIPS);
}

void cScene1::OpenCurtains() {
  // Set before the animation, so a player who leaves halfway finds the curtains open.
  SetOwnBit(BIT_CURTAINS_OPEN);
  // Disabled while the curtains move, so they cannot be opened twice; CurtainsOpened enables it
  // again with a new click event.
  Component(kRoom, CMP_ENTRANCE)->SetEnabled(false);
  Flipbook(kRoom, CMP_CURTAINS)->Restart();
  Post(EV_SCENE_1_CURTAINS_OPENED).After(Flipbook(kRoom, CMP_CURTAINS)->GetDuration());
  RestartSound(SND_SCENE_1_CURTAINS);
  // TutorialCheck needs the bit set above. The curtains take 0.5, so after 1.15 the entrance
  // already answers when step 9 points at it.
  tutorial.PostCheck(1.15f);
}

void cScene1::CurtainsOpened() {
  StartEntranceSparkles(kRoom);
  Component(kRoom, CMP_ENTRANCE)
      ->SetClickEvent(EV_SCENE_1_ENTER_HO)
      ->SetHoverEvent(EV_CURSOR_ZOOM)
      ->SetEnabled(true);
}

void cScene1::EnterHo() {
  Post(EV_GOTO_SCENE_60);
  // Closes step 9 for a player who goes straight in. The direct call handles it before the posted
  // scene change, and the component is passed because Tutorial9Close hands its data on to
  // CloseStep.
  if (IsShown(kTutorial9)) OnEvent(EV_TUTORIAL_9_CLOSE, FindComponent(kTutorial9, 1), -1);
}

void cScene1::DryerPlugged() {
  Component(kRoom, CMP_DRYER_IN_SOCKET)->SetVisible(true);
  Component(kFace, CMP_DRYER_ON_TABLE)->SetVisible(true)->SetEnabled(true);
  PostSparkleOf(kFace, SPARKLE_DRYER);
  Component(kFace, CMP_CABLE)->SetVisible(true);
}

void cScene1::TakeDryer() {
  Component(kFace, CMP_DRYER_ON_TABLE)->SetVisible(false)->SetEnabled(false)->SetAlpha(1.0f);
  // StopDrying fades this picture out to 0, so a second take has to bring its alpha back to 1.
  Component(kFace, CMP_DRYER_IN_HAND)->SetVisible(true)->SetAlpha(1.0f);
  // UpdateDrying now moves the dryer with the pointer, until the left button is released or the
  // hair is dry.
  drying = true;
  Emitter(kFace, EMIT_DUST)->Start();
  EnableWithSparkle(kFace, CMP_HAIR, SPARKLE_HAIR);
  SetCursorHidden(true);
  RestartSound(SND_SCENE_1_DRYER_SWITCH);
  cSoundEngine& sound = Sound();
  // Stopped before it is played, so that a run left over from an earlier take does not sound
  // twice.
  sound.StopSound(SND_SCENE_1_DRYER_RUN, 0.0f);
  sound.PlaySound(SND_SCENE_1_DRYER_RUN, 1.0f, 0.25f, 0.0f, 0, true);
}

void cScene1::MouseLeftUp() {
  // Releases at other times are ignored. The 1 tells StopDrying that the hair is not dry yet and
  // the dryer must be ready to take again.
  if (drying) Post(EV_SCENE_1_STOP_DRYING).Desc(1);
}

void cScene1::StopDrying(const cEvent& e) {
  RestartSound(SND_SCENE_1_DRYER_SWITCH);
  Sound().StopSound(SND_SCENE_1_DRYER_RUN, 0.0f);
  SetCursorHidden(false);
  drying = false;
  Emitter(kFace, EMIT_DUST)->Stop();
  iGUIComponent* table = Component(kFace, CMP_DRYER_ON_TABLE);
  // The two dryers cross-fade over 0.5. The one on the table is visible from now on but stays
  // disabled, so it cannot be taken in the middle of the fade.
  table->SetAlpha(0.0f)->SetVisible(true);
  if (cGUITransform* fade = table->GetTransform()) fade->Fade(0.0f, 1.0f, 0.5f, -1);
  if (cGUITransform* fade = Component(kFace, CMP_DRYER_IN_HAND)->GetTransform()) fade->Fade(1.0f, 0.0f, 0.5f, -1);
  // After a release, PutDryerBack enables the table's dryer when the fade is over. Once the hair
  // is dry this is skipped, and the dryer lies there only to be seen.
  if (e.desc == 1) Post(EV_SCENE_1_PUT_DRYER_BACK).After(0.5f);
}

void cScene1::PutDryerBack() {
  Component(kFace, CMP_DRYER_IN_HAND)->SetVisible(false);
  EnableWithSparkle(kFace, CMP_DRYER_ON_TABLE, SPARKLE_DRYER);
}

void cScene1::Smile(const cEvent& e) {
  cAnimatedWindow* smile = Flipbook(kFace, CMP_SMILE);
  // A 1 plays the smile forward, another value plays it back. smileBusy stays set for the whole
  // duration, so the two directions cannot overlap.
  smile->SetReverse(e.desc != 1);
  smile->Restart();
  Post(EV_SCENE_1_SMILE_DONE).Desc(e.desc).After(smile->GetDuration());
}

void cScene1::SmileDone() {
  smileBusy = false;
}

void cScene1::HairBlow(const cEvent& e) {
  // To stop, the loop gets one more duration to run out before HairSwitch plays the start frames
  // backward: 0.5 + 0.15 = 0.65 until hairBusy clears. To start, HairIntro plays the start frames
  // and the loop takes over after 0.15.
  if (e.desc == 1) {
    cAnimatedWindow* loop = Flipbook(kFace, CMP_HAIR_LOOP);
    loop->SetLoop(false);
    Post(EV_SCENE_1_HAIR_SWITCH).Desc(1).After(loop->GetDuration());
  } else {
    Post(EV_SCENE_1_HAIR_INTRO);
  }
}

void cScene1::HairIntro(const cEvent& e) {
  cAnimatedWindow* start = Flipbook(kFace, CMP_HAIR_START);
  if (e.desc != 1) {
    // The last stop left this flip-book reversed, so forward has to be set anew.
    start->SetReverse(false);
    Post(EV_SCENE_1_HAIR_SWITCH).After(start->GetDuration());
  }
  start->Restart();
}

void cScene1::HairSwitch(const cEvent& e) {
  cAnimatedWindow* start = Flipbook(kFace, CMP_HAIR_START);
  cAnimatedWindow* loop = Flipbook(kFace, CMP_HAIR_LOOP);
  if (e.desc == 1) {
    start->SetVisible(true);
    loop->SetVisible(false);
    start->SetReverse(true);
    start->Restart();
    Post(EV_SCENE_1_HAIR_DONE).After(start->GetDuration());
  } else {
    start->SetVisible(false);
    loop->SetVisible(true);
    loop->SetLoop(true);
    loop->Restart();
    // The running loop may be ended at any time, so hairBusy is cleared without waiting for its
    // duration. The other branch has to wait for the reversed frames.
    Post(EV_SCENE_1_HAIR_DONE);
  }
}

void cScene1::HairDone() {
  hairBusy = false;
}

void cScene1::HairHover() {
  // With the dryer in hand the pointer is hidden and the same event counts as drying in
  // UpdateDrying, so the gears show only without it.
  if (!drying) Post(EV_CURSOR_GEARS);
}

void cScene1::HairClicked() {
  if (!drying) ShowMessage(L"hint1");
}

void cScene1::HairDried() {
  Post(EV_SCENE_1_SHOW_FACE_OPEN);
  // From here a later visit shows the finished face through kHairDry, even if the posted steps did
  // not get to run.
  SetOwnBit(BIT_HAIR_DRY);
}

void cScene1::ShowFaceOpen() {
  Component(kFace, CMP_FACE_OPENING)->SetVisible(true);
  Post(EV_SCENE_1_OPEN_FACE);
}

void cScene1::OpenFace() {
  // The face's radio line needs this bit, so it is set before the line is asked for.
  SetOwnBit(BIT_FACE_OPEN);
  cAnimatedWindow* face = Flipbook(kFace, CMP_FACE_OPENING);
  face->Restart();
  Post(EV_SCENE_1_FACE_OPENED).After(face->GetDuration());
  Component(kRoom, CMP_HEAD_WITH_SCISSORS)->SetVisible(true);
  RestartSound(SND_SCENE_1_FACE_OPEN);
  // The face takes 1.0 to open, so the line starts 0.25 after FaceOpened has brought out the
  // scissors.
  Post(EV_SCENE_1_FACE_RADIO).Desc(0).After(1.25f);
}

void cScene1::FaceOpened() {
  Component(kFace, CMP_SCISSOR_PLACE)->SetVisible(true);
  // Built hidden and disabled, so the scissors cannot be taken before the face has finished
  // opening.
  Component(kFace, ITEM_SCISSORS)->SetVisible(true)->SetEnabled(true);
}

void cScene1::TutorialCheck() {
  cGUIManager* gui = Gui();
  if (!tutorial.Bit(TUT_OFFERED)) return;
  // Arrival, the curtains and the end of a step each post a check, and this folds those still
  // waiting into one. It has to come before PostCheck below, or it would cancel the check just
  // posted.
  Events().CancelQueued(EV_TUTORIAL_CHECK);
  // While another menu keeps the input from the room the check is posted again, so the step opens
  // once the room is free.
  if (!gui || !gui->MenuReceivesInput(kRoom)) {
    tutorial.PostCheck();
    return;
  }
  // If one of these fails, nothing is posted again; the next outside PostCheck, such as the one in
  // OpenCurtains, tries anew.
  if (!tutorial.Bit(TUT_SETTLED) || !tutorial.Bit(TUT_ON) || !tutorial.Bit(TUT_STEP9_ARMED) ||
      tutorial.Bit(TUT_STEP9_DONE) || !Bit(BIT_CURTAINS_OPEN) || !Profile() || ScenePassed(HO_SCENE))
    return;
  tutorial.OpenStep(kTutorial9);
  if (cGUIMenu* room = gui->GetMenu(kRoom))
    room->SetRect(kEntranceOnly.left, kEntranceOnly.top, kEntranceOnly.right, kEntranceOnly.bottom);
  Component(kRoom, CMP_TUTORIAL_SHADE)->SetVisible(true);
}

void cScene1::Tutorial9Close(const cEvent& e) {
  // When CloseStep returns false, the step's bits and the shade stay as they are.
  if (!tutorial.CloseStep(kTutorial9, e.data, TUTORIAL_9_NULL_LINE, EV_TUTORIAL_9_CLOSED)) return;
  tutorial.SetBit(TUT_STEP9_DONE);
  Component(kRoom, CMP_TUTORIAL_SHADE)->SetVisible(false);
  // Step 10 is armed but has no pop-up here: the check posted next finds step 9 done and returns.
  tutorial.SetBit(TUT_STEP10_ARMED);
  tutorial.PostCheck();
}

void cScene1::Tutorial9Closed() {
  cGUIManager* gui = Gui();
  // The full rectangle comes back only with the closed event, so until then the room stays limited
  // to the entrance.
  if (cGUIMenu* room = gui ? gui->GetMenu(kRoom) : nullptr)
    room->SetRect(kEverywhere.left, kEverywhere.top, kEverywhere.right, kEverywhere.bottom);
}

void cScene1::SkipAllTutorials() {
  Post(EV_PLAY_CLOSE_SOUND);
  // Closes an open step 9 by its own event, so its bits and the room's rectangle are settled in
  // the usual way. The data is component 2 of the pop-up, where EnterHo passes component 1.
  if (IsShown(kTutorial9)) Post(EV_TUTORIAL_9_CLOSE).Data(FindComponent(kTutorial9, 2));
}

REGISTER_CARTRIDGE(cScene1, cScene1::CART_SCENE_1)
