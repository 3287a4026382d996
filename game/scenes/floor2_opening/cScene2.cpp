/*
 * Runs a room with three close-ups: a door opened by a key, a niche opened by a medallion, and a
 * guitar whose six strings are tuned to free the key. Constant tables describe the pictures,
 * restore rules, hints and tutorial pop-ups, and kHandlers routes events to the methods. Longer
 * actions are chains of posted events, each handler posting the next one, often after the length
 * of the animation it has just started. The guitar methods share selectedString, the tuning
 * indices and the busy flag, which makes UpdateScene vibrate the selected string. Tutorial steps
 * narrow or switch off a menu's input while they are open, and their closed events give it back.
 */
#include "game/scenes/floor2_opening/cScene2.h"

#include "game/scenes/common/SceneKit.h"

// A turn moves the string's index by one and stops at either end of the range. The result only
// tells whether the string number was valid: a turn against the end changes nothing and still
// returns true.
bool cGuitarTuning::Turn(int string, bool up) {
  if (string < 0 || string >= kStrings) return false;
  int& i = index[size_t(string)];
  i = std::clamp(i + (up ? 1 : -1), kLowest, kHighest);
  return true;
}

// One string off its mark is enough for false; the order in which the strings were tuned plays no
// part.
bool cGuitarTuning::IsTuned() const {
  return std::all_of(index.begin(), index.end(), [](int i) { return i == kInTune; });
}

using namespace scene2;

namespace {

// Steps of the bit rules.
enum : int {
  // A rule names one of these numbers in SceneStep, and the OnStep row with the same number in
  // kHandlers picks the method to run. A new step needs both entries and a number of its own.
  STEP_GUITAR_HOTSPOT_WIDE = 1,
  STEP_PEGS_ON = 2,
  STEP_PEGS_AND_ARROWS_OFF = 3,
  STEP_DOOR_STANDS_OPEN = 4,
  STEP_NICHE_OPEN = 5,
};

constexpr int kRoom = MENU_SCENE_2;
constexpr int kDoorZoom = MENU_SCENE_2_DOOR_ZOOM;
constexpr int kMedallionZoom = MENU_SCENE_2_MEDALLION_ZOOM;
constexpr int kGuitarZoom = MENU_SCENE_2_GUITAR_ZOOM;
// Peg ids run without gaps from the first to the last, so a peg's id minus kFirstPeg is its
// string's index from 0 to 5. The tuning, the anchors and the notes are all looked up by that
// index.
constexpr int kFirstPeg = CMP_PEG_FIRST;
constexpr int kLastPeg = CMP_PEG_LAST;
constexpr int kMeshGrid = 8;
// ArrowClicked waits for the flipbook's own duration before it lets the pegs be clicked again, so
// changing this time needs no change there.
constexpr float kPegTurnTime = 0.2f;
constexpr float kDoorOpenTime = 0.85f;
constexpr Rect4f kGuitarHotspot{-0.4217f, 0.0594f, -0.2443f, -0.315f};
// The open guitar takes more room to the right, so the right edge moves from -0.2443 to -0.1601.
// Rectangles here are left, top, right, bottom, with y growing upwards.
constexpr Rect4f kGuitarHotspotWide{-0.4217f, 0.0594f, -0.1601f, -0.2984f};
constexpr Rect4f kEverywhere{-1.0f, 1.0f, 1.0f, -1.0f};

// ---------------------------------------------------------------- files

#define PEG_FRAMES(K)                                                                                                  \
  L"zmG_turn" #K "F0.png", L"zmG_turn" #K "F1.png", L"zmG_turn" #K "F2.png", L"zmG_turn" #K "F3.png",                \
      L"zmG_turn" #K "F4.png", L"zmG_turn" #K "F5.png", L"zmG_turn" #K "F6.png", L"zmG_turn" #K "F7.png",            \
      L"zmG_turn" #K "F0.png"
// Peg 55 - K turns with set K.
constexpr const wchar_t* kPeg55[] = {PEG_FRAMES(0)};
// A set runs from F0 to F7 and ends on F0 again, so a finished turn rests on the picture it began
// with, forwards or in reverse. The highlight uses that same F0 picture and therefore still fits
// the peg at rest.
constexpr const wchar_t* kPeg54[] = {PEG_FRAMES(1)};
constexpr const wchar_t* kPeg53[] = {PEG_FRAMES(2)};
constexpr const wchar_t* kPeg52[] = {PEG_FRAMES(3)};
constexpr const wchar_t* kPeg51[] = {PEG_FRAMES(4)};
constexpr const wchar_t* kPeg50[] = {PEG_FRAMES(5)};
// The shut door is a picture of its own, door4.png, so the opening starts at door3. OpenDoor hides
// the shut picture before it plays these frames.
constexpr const wchar_t* kDoorFrames[] = {L"door3.png", L"door2.png", L"door1.png", L"door0.png"};

// ---------------------------------------------------------------- the menus, in drawing order

constexpr cBuildRow kRows[] = {
    // The room.
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_LOW, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_SCENE_2_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(0.2368f, 0.2203f),
                .flags = kHidden},
    cPictureRow{.id = CMP_SCENE_2_LAMP_GLOW, .picture = L"light.png", .at = CentreAt(0.5f, 0.3f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    // The guitar as it opens: drawn above the room's own pictures, hidden together.
    cPictureRow{.id = CMP_GUITAR_OPEN_SMALL, .picture = L"guitarOpen.png", .at = CentreAt(-0.3f, -0.12f), .flags = kHidden, .group = 1},
    cPictureRow{.id = CMP_KEY_SMALL, .picture = L"keySmall.png", .at = CentreAt(-0.3365f, -0.0233f), .flags = kHidden,
                .group = 1},
    cPictureRow{.id = CMP_KEY_COVER_SMALL, .picture = L"keyCoverSmall.png", .at = CentreAt(-0.3365f, -0.0233f), .flags = kHidden,
                .group = 1},
    cPictureRow{.id = CMP_TUNER_SMALL, .picture = L"tunerSmall.png", .at = CentreAt(-0.24f, -0.15f), .flags = kHidden,
                .group = 1},
    cPictureRow{.id = CMP_DOOR_OPEN_SMALL, .picture = L"doorOpenSmall.png", .at = CentreAt(-0.6608f, -0.2384f), .flags = kHidden},
    cPictureRow{.id = CMP_FLASHLIGHT_SMALL, .picture = L"flashLightSmall.png", .at = CentreAt(-0.6608f, -0.26f), .flags = kHidden},
    cPictureRow{.id = CMP_NICHE_SMALL, .picture = L"pian.png", .at = CentreAt(0.3375f, -0.1068f), .flags = kHidden},
    cPictureRow{.id = CMP_REMOTE_SMALL, .picture = L"remoteSmall.png", .at = CentreAt(0.3375f, -0.1068f), .flags = kHidden},
    cHotspotRow{.id = CMP_SCENE_2_DOOR_HOTSPOT, .hit = {-0.7706f, -0.1331f, -0.5691f, -0.3436f},
                .click = EV_SCENE_2_OPEN_DOOR_ZOOM, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_DOOR, .target = CMP_SCENE_2_DOOR_HOTSPOT, .at = {-0.6608f, -0.3f}},
    cHotspotRow{.id = CMP_SCENE_2_MEDALLION_HOTSPOT, .hit = {0.1661f, -0.0293f, 0.5089f, -0.1842f},
                .click = EV_SCENE_2_OPEN_MEDALLION_ZOOM, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_MEDALLION, .target = CMP_SCENE_2_MEDALLION_HOTSPOT, .at = {0.3255f, -0.124f}},
    cHotspotRow{.id = CMP_SCENE_2_GUITAR_HOTSPOT, .hit = kGuitarHotspot, .click = EV_SCENE_2_OPEN_GUITAR_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_GUITAR, .target = CMP_SCENE_2_GUITAR_HOTSPOT, .at = {-0.3345f, -0.0895f}},

    // The door close-up: the key opens the little door, the flashlight lies behind it.
    cMenuRow{kDoorZoom},
    cPictureRow{.id = CMP_DOOR_SHUT, .picture = L"door4.png", .at = OnPixel(512, 330)},
    cFlipbookRow{.id = CMP_DOOR_OPENING, .frames = kDoorFrames, .duration = kDoorOpenTime, .at = OnPixel(512, 330),
                 .flags = kHidden},
    cPictureRow{.id = CMP_DOOR_KEY, .picture = L"zm_key.png", .at = CentreAt(-0.0233f, 0.0759f), .flags = kHidden},
    cPictureRow{.id = CMP_NO_FLASHLIGHT, .picture = L"zm_noFlashLight.png", .at = CentreAt(0.1045f, 0.0624f), .flags = kHidden},
    cSlotRow{.id = CMP_KEY_SLOT, .hit = {-0.1601f, 0.2218f, 0.0955f, -0.0383f}, .click = EV_SCENE_2_USE_KEY, .item = ITEM_KEY,
             .hint = L"hint2", .sound = SND_SCENE_2_DOOR_KEY, .bit = BIT_DOOR_UNLOCKED},
    cSparkleRow{.window = SPARKLE_KEY_SLOT, .target = CMP_KEY_SLOT, .at = {-0.0233f, 0.0759f}},
    // Never shown: the click target of the flashlight and its world component.
    cPickupRow{.item = ITEM_FLASHLIGHT, .picture = L"flashLight.png", .at = CentreAt(0.106f, 0.0692f),
               .flags = kHidden | kDisabled, .click = EV_SCENE_2_TAKE_FLASHLIGHT,
               .hit = {0.0489f, 0.1195f, 0.1631f, 0.0188f}, .takenBit = BIT_FLASHLIGHT_TAKEN,
               .clearMinigame = 0, .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_FLASHLIGHT, .target = ITEM_FLASHLIGHT, .at = {0.1045f, 0.0624f}, .postNow = false},
    cFrameRow{512, 384, -1, 330},

    // The medallion close-up: the niche opens on the medallion.
    cMenuRow{kMedallionZoom},
    cPictureRow{.id = CMP_NICHE_BACK, .picture = L"zmP_bk.png", .at = OnPixel(512, 330)},
    cPictureRow{.id = CMP_MEDALLION, .picture = L"zmP_medallion.png", .at = CentreAt(-0.0098f, 0.1075f), .flags = kHidden},
    cPictureRow{.id = CMP_NICHE_OPEN, .picture = L"zmP_open.png", .at = OnPixel(512, 330), .flags = kHidden},
    cPictureRow{.id = CMP_REFLECTION, .picture = L"zmP_reflection.png", .at = CentreAt(0.0f, 0.15f)},
    cSlotRow{.id = CMP_MEDALLION_SLOT, .hit = {-0.3135f, 0.2368f, 0.312f, -0.1015f}, .click = EV_SCENE_2_USE_MEDALLION,
             .item = ITEM_MEDALLION, .hint = L"hint1", .sound = SND_SCENE_2_MEDALLION,
             .bit = BIT_MEDALLION_PLACED},
    cSparkleRow{.window = SPARKLE_MEDALLION_SLOT, .target = CMP_MEDALLION_SLOT, .at = {-0.0098f, 0.1075f}},
    cPickupRow{.item = ITEM_REMOTE, .picture = L"remoteControll.png", .at = CentreAt(-0.0384f, 0.0481f),
               .flags = kHidden | kDisabled, .click = EV_SCENE_2_TAKE_REMOTE,
               .hit = {-0.2458f, 0.1586f, 0.1691f, -0.0624f}, .takenBit = BIT_REMOTE_TAKEN,
               .clearMinigame = 1, .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_REMOTE, .target = ITEM_REMOTE, .at = {0.0489f, -0.0233f}, .postNow = false},
    cFrameRow{512, 400, -1, 330},

    // The guitar close-up, up to its strings (BuildStrings makes them).
    cMenuRow{kGuitarZoom},
    cPictureRow{.id = CMP_GUITAR_BACK, .picture = L"zmG_bg0.jpg", .at = At(-0.518f, 0.4668f)},
    cPictureRow{.id = CMP_GUITAR_BACK_RIGHT, .picture = L"zmG_bg1.png", .at = At(0.1917f, 0.4668f)},
    cPictureRow{.id = CMP_SCENE_2_TUNER_SCREEN, .picture = L"zmG_tunerSCreen.png", .at = At(0.0519f, 0.0188f),
                .flags = kHidden},
    cPictureRow{.id = CMP_SCENE_2_TUNER_NEEDLE, .picture = L"zmG_tunerNeedle.png",
                .at = CentreAt(0.1391f, -0.0699f), .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_SCENE_2_TUNER_CASE, .picture = L"zmG_tunerCase.png", .at = At(-0.0353f, 0.0549f),
                .flags = kHidden},
    cPictureRow{.id = CMP_PEG_FIRST + 0 + ORANGE_LIGHT_OF_PEG, .picture = L"zmG_orangeLight.png", .at = CentreAt(0.0729f, 0.0068f), .flags = kHidden},
    cPictureRow{.id = CMP_PEG_FIRST + 0 + GREEN_LIGHT_OF_PEG, .picture = L"zmG_greenLight.png", .at = CentreAt(0.0714f, 0.0068f), .flags = kHidden},
    cPictureRow{.id = CMP_PEG_FIRST + 1 + ORANGE_LIGHT_OF_PEG, .picture = L"zmG_orangeLight.png", .at = CentreAt(0.0654f, -0.0338f), .flags = kHidden},
    cPictureRow{.id = CMP_PEG_FIRST + 1 + GREEN_LIGHT_OF_PEG, .picture = L"zmG_greenLight.png", .at = CentreAt(0.0639f, -0.0338f), .flags = kHidden},
    cPictureRow{.id = CMP_PEG_FIRST + 2 + ORANGE_LIGHT_OF_PEG, .picture = L"zmG_orangeLight.png", .at = CentreAt(0.0669f, -0.0729f), .flags = kHidden},
    cPictureRow{.id = CMP_PEG_FIRST + 2 + GREEN_LIGHT_OF_PEG, .picture = L"zmG_greenLight.png", .at = CentreAt(0.0669f, -0.0729f), .flags = kHidden},
    cPictureRow{.id = CMP_PEG_FIRST + 3 + ORANGE_LIGHT_OF_PEG, .picture = L"zmG_orangeLight.png", .at = CentreAt(0.2248f, 0.0053f), .flags = kHidden},
    cPictureRow{.id = CMP_PEG_FIRST + 3 + GREEN_LIGHT_OF_PEG, .picture = L"zmG_greenLight.png", .at = CentreAt(0.2233f, 0.0053f), .flags = kHidden},
    cPictureRow{.id = CMP_PEG_FIRST + 4 + ORANGE_LIGHT_OF_PEG, .picture = L"zmG_orangeLight.png", .at = CentreAt(0.2293f, -0.0368f), .flags = kHidden},
    cPictureRow{.id = CMP_PEG_FIRST + 4 + GREEN_LIGHT_OF_PEG, .picture = L"zmG_greenLight.png", .at = CentreAt(0.2293f, -0.0368f), .flags = kHidden},
    cPictureRow{.id = CMP_PEG_FIRST + 5 + ORANGE_LIGHT_OF_PEG, .picture = L"zmG_orangeLight.png", .at = CentreAt(0.2278f, -0.0789f), .flags = kHidden},
    cPictureRow{.id = CMP_PEG_FIRST + 5 + GREEN_LIGHT_OF_PEG, .picture = L"zmG_greenLight.png", .at = CentreAt(0.2278f, -0.0789f), .flags = kHidden},
    cPictureRow{.id = CMP_FRETBOARD, .picture = L"zmG_gGrif.png", .at = At(-0.2158f, 0.4668f)},
};

// The rest of the guitar close-up, above its strings.
constexpr cBuildRow kGuitarRows[] = {
    cInMenuRow{kGuitarZoom},
    cPickupRow{.item = ITEM_KEY, .picture = L"zmG_key.png", .at = At(-0.0849f, 0.4082f), .flags = kHidden | kDisabled,
               .click = EV_SCENE_2_TAKE_KEY, .takenBit = BIT_KEY_TAKEN, .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_KEY, .target = ITEM_KEY, .at = {-0.0353f, 0.333f}, .postNow = false},
    cPictureRow{.id = CMP_SCENE_2_KEY_COVER, .picture = L"zmG_keyCover.png", .at = At(-0.0865f, 0.4909f),
                .flags = kLinear},
    // The pegs, each with its highlight at its place.
    cFlipbookRow{.id = CMP_PEG_FIRST + 5, .frames = kPeg55, .duration = kPegTurnTime, .at = At(0.0338f, 0.1722f),
                 .flags = kPixelHit | kDisabled, .click = EV_SCENE_2_PEG_CLICKED},
    cPictureRow{.id = CMP_PEG_FIRST + 5 + GLOW_OF, .picture = L"zmG_turn0F0.png", .at = At(0.0338f, 0.1722f), .flags = kAdditive | kHidden},
    cFlipbookRow{.id = CMP_PEG_FIRST + 4, .frames = kPeg54, .duration = kPegTurnTime, .at = At(0.0398f, 0.2759f),
                 .flags = kPixelHit | kDisabled, .click = EV_SCENE_2_PEG_CLICKED},
    cPictureRow{.id = CMP_PEG_FIRST + 4 + GLOW_OF, .picture = L"zmG_turn1F0.png", .at = At(0.0398f, 0.2759f), .flags = kAdditive | kHidden},
    cFlipbookRow{.id = CMP_PEG_FIRST + 3, .frames = kPeg53, .duration = kPegTurnTime, .at = At(0.0474f, 0.3661f),
                 .flags = kPixelHit | kDisabled, .click = EV_SCENE_2_PEG_CLICKED},
    cPictureRow{.id = CMP_PEG_FIRST + 3 + GLOW_OF, .picture = L"zmG_turn2F0.png", .at = At(0.0474f, 0.3661f), .flags = kAdditive | kHidden},
    cFlipbookRow{.id = CMP_PEG_FIRST + 2, .frames = kPeg52, .duration = kPegTurnTime, .at = CentreAt(-0.1541f, 0.121f),
                 .flags = kPixelHit | kDisabled, .click = EV_SCENE_2_PEG_CLICKED},
    cPictureRow{.id = CMP_PEG_FIRST + 2 + GLOW_OF, .picture = L"zmG_turn3F0.png", .at = CentreAt(-0.1541f, 0.121f),
                .flags = kAdditive | kHidden},
    cFlipbookRow{.id = CMP_PEG_FIRST + 1, .frames = kPeg51, .duration = kPegTurnTime, .at = CentreAt(-0.1481f, 0.2127f),
                 .flags = kPixelHit | kDisabled, .click = EV_SCENE_2_PEG_CLICKED},
    cPictureRow{.id = CMP_PEG_FIRST + 1 + GLOW_OF, .picture = L"zmG_turn4F0.png", .at = CentreAt(-0.1481f, 0.2127f),
                .flags = kAdditive | kHidden},
    cFlipbookRow{.id = CMP_PEG_FIRST + 0, .frames = kPeg50, .duration = kPegTurnTime, .at = CentreAt(-0.1391f, 0.2939f),
                 .flags = kPixelHit | kDisabled, .click = EV_SCENE_2_PEG_CLICKED},
    cPictureRow{.id = CMP_PEG_FIRST + 0 + GLOW_OF, .picture = L"zmG_turn5F0.png", .at = CentreAt(-0.1391f, 0.2939f),
                .flags = kAdditive | kHidden},
    // Letters on the guitar, each beside its peg on the outer side (where
    // the peg's arrows come), so that no letter hides a peg's number.
    cPictureRow{.id = CMP_LETTER_A, .picture = L"a.png", .at = CentreAt(-0.2052f, 0.2984f)},
    cPictureRow{.id = CMP_LETTER_B, .picture = L"b.png", .at = CentreAt(-0.2112f, 0.2248f)},
    cPictureRow{.id = CMP_LETTER_D, .picture = L"d.png", .at = CentreAt(-0.2188f, 0.1301f)},
    cPictureRow{.id = CMP_LETTER_E, .picture = L"e.png", .at = CentreAt(0.1737f, 0.3105f)},
    cPictureRow{.id = CMP_LETTER_E1, .picture = L"e1.png", .at = CentreAt(0.1631f, 0.2383f)},
    cPictureRow{.id = CMP_LETTER_G, .picture = L"g.png", .at = CentreAt(0.1556f, 0.1195f)},
    cPictureRow{.id = CMP_SCENE_2_OVER_GUITAR, .picture = L"zmG_overGuitar.png", .at = At(-0.3857f, 0.4668f)},
    cHotspotRow{.id = CMP_SCENE_2_OPEN_GUITAR, .hit = {-0.3526f, 0.4368f, 0.3375f, -0.2548f},
                .click = EV_SCENE_2_OPEN_GUITAR, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_OPEN_GUITAR, .target = CMP_SCENE_2_OPEN_GUITAR, .at = {0.0f, 0.0f}},
    cSlotRow{.id = CMP_SCENE_2_TUNER_SLOT, .hit = {0.0083f, 0.091f, 0.3045f, -0.1541f},
             .click = EV_SCENE_2_USE_TUNER, .item = ITEM_TUNER, .hint = L"hint0", .sound = SND_SCENE_2_TUNER,
             .bit = BIT_TUNER_PLACED},
    cSparkleRow{.window = SPARKLE_TUNER_SLOT, .target = CMP_SCENE_2_TUNER_SLOT, .at = {0.1631f, -0.0383f}, .postNow = false},
    cPictureRow{.id = CMP_SCENE_2_ARROW_DOWN, .picture = L"arrowDown.png", .flags = kHidden | kDisabled,
                .click = EV_SCENE_2_ARROW_CLICKED},
    cPictureRow{.id = CMP_SCENE_2_ARROW_DOWN + GLOW_OF, .picture = L"arrowDown.png", .flags = kAdditive | kHidden},
    cPictureRow{.id = CMP_SCENE_2_ARROW_UP, .picture = L"arrowUp.png", .flags = kHidden | kDisabled,
                .click = EV_SCENE_2_ARROW_CLICKED},
    cPictureRow{.id = CMP_SCENE_2_ARROW_UP + GLOW_OF, .picture = L"arrowUp.png", .flags = kAdditive | kHidden},
    cHotspotRow{.id = CMP_SCENE_2_PLUCK, .hit = {-0.1255f, 0.0338f, 0.0098f, -0.2413f}, .click = EV_SCENE_2_PLUCK,
                .hover = EV_CURSOR_HAND, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_PLUCK, .target = CMP_SCENE_2_PLUCK, .at = {-0.0669f, -0.1195f}, .postNow = false},
    cPictureRow{.id = CMP_FALL_PIECE, .picture = L"overFallPiece.jpg", .at = At(-0.1737f, -0.3015f)},
    cPictureRow{.id = CMP_FALL_PIECE_SHADE, .at = At(-0.1737f, -0.3015f), .size = SizeOf(L"overFallPiece.jpg"), .flags = kNoHit,
                .opacity = 0.85f, .colour = {0.0f, 0.0f, 0.0f}},
};

// The guitar's frame carries one ornament only, top right.
constexpr cFrameLook kGuitarFrame{.centerY = 330, .decorTopRight = true, .decorBottomLeft = false};

// ---------------------------------------------------------------- what the bits restore

constexpr cEffect kGuitarOpen[] = {
    Disable(kGuitarZoom, CMP_SCENE_2_OPEN_GUITAR), Enable(kGuitarZoom, CMP_SCENE_2_PLUCK),
    SparkleOf(kGuitarZoom, SPARKLE_PLUCK),                  Hide(kGuitarZoom, CMP_SCENE_2_OVER_GUITAR),
    Show(kRoom, CMP_GUITAR_OPEN_SMALL),                               Show(kRoom, CMP_KEY_SMALL),
    Show(kRoom, CMP_KEY_COVER_SMALL),                               SceneStep(STEP_GUITAR_HOTSPOT_WIDE),
};
// The tuner's place takes the tuner, and glints, only once the guitar is
// open and until the tuner is there.
constexpr cEffect kTunerWaits[] = {Enable(kGuitarZoom, CMP_SCENE_2_TUNER_SLOT), SparkleOf(kGuitarZoom, SPARKLE_TUNER_SLOT)};
// The tuner's slot row is built without kDisabled, so this rule is what keeps the tuner from being
// placed on a guitar that is still closed.
constexpr cEffect kGuitarShut[] = {Disable(kGuitarZoom, CMP_SCENE_2_TUNER_SLOT)};
// Placing the tuner also wakes the pegs: they are built disabled, and the step calls PegsOn.
// Before that the strings can be plucked but not turned.
constexpr cEffect kTunerPlaced[] = {
    Show(kGuitarZoom, CMP_SCENE_2_TUNER_SCREEN), Show(kGuitarZoom, CMP_SCENE_2_TUNER_NEEDLE),
    Show(kGuitarZoom, CMP_SCENE_2_TUNER_CASE),   Show(kRoom, CMP_TUNER_SMALL),
    SceneStep(STEP_PEGS_ON),
};
// These effects are for restoring only. While the player watches, OpenDoor and DoorOpened reach
// the same end state step by step; without OnRestore the small open door would show in the room
// before the animation had played.
constexpr cEffect kDoorUnlocked[] = {
    Hide(kDoorZoom, CMP_DOOR_KEY).OnRestore(),     Hide(kDoorZoom, CMP_DOOR_SHUT).OnRestore(),
    SceneStep(STEP_DOOR_STANDS_OPEN).OnRestore(), Show(kRoom, CMP_DOOR_OPEN_SMALL).OnRestore(),
};
// The live counterpart is DoorOpened, which releases the flashlight only when the door animation
// is over. A change to one of the two must be made in the other.
constexpr cEffect kFlashlightWaits[] = {Enable(kDoorZoom, ITEM_FLASHLIGHT).OnRestore(), SparkleOf(kDoorZoom, SPARKLE_FLASHLIGHT).OnRestore(),
                                        Show(kRoom, CMP_FLASHLIGHT_SMALL).OnRestore()};
// With the flashlight gone there is nothing left to do behind the door, so the room's hotspot for
// this close-up is switched off as well.
constexpr cEffect kFlashlightTaken[] = {Show(kDoorZoom, CMP_NO_FLASHLIGHT), Hide(kRoom, CMP_FLASHLIGHT_SMALL),
                                        Disable(kRoom, CMP_SCENE_2_DOOR_HOTSPOT)};
// The medallion appears at once in both cases, but the open niche is restored by a step only, as
// OpenMedallion fades it in during play.
constexpr cEffect kMedallionPlaced[] = {Show(kMedallionZoom, CMP_MEDALLION), SceneStep(STEP_NICHE_OPEN).OnRestore()};
// During play OpenMedallion shows the remote and the EV_SCENE_2_REMOTE_READY row makes it
// clickable after the fade. On restore there is no fade, so these effects do all of it together.
constexpr cEffect kRemoteWaits[] = {Show(kMedallionZoom, ITEM_REMOTE).OnRestore(),
                                    Enable(kMedallionZoom, ITEM_REMOTE).OnRestore(),
                                    SparkleOf(kMedallionZoom, SPARKLE_REMOTE).OnRestore(), Show(kRoom, CMP_REMOTE_SMALL).OnRestore()};
constexpr cEffect kRemoteTaken[] = {Hide(kRoom, CMP_REMOTE_SMALL), Disable(kRoom, CMP_SCENE_2_MEDALLION_HOTSPOT)};
// These undo part of kGuitarOpen, which enables the pluck spot and shows the small key cover. Only
// hiding the large cover is left to restoring, because in play it first shakes and slides away in
// StrumDone and KeyCoverOff.
constexpr cEffect kTuned[] = {
    Disable(kGuitarZoom, CMP_SCENE_2_PLUCK), SceneStep(STEP_PEGS_AND_ARROWS_OFF), Show(kRoom, CMP_KEY_SMALL), Hide(kRoom, CMP_KEY_COVER_SMALL),
    Hide(kGuitarZoom, CMP_SCENE_2_KEY_COVER).OnRestore(),
};
// In play KeyCoverOff does the same once the cover comes off. Without OnRestore the key could be
// taken as soon as the guitar is tuned, before the strum has ended.
constexpr cEffect kKeyWaits[] = {Show(kGuitarZoom, ITEM_KEY).OnRestore(), Enable(kGuitarZoom, ITEM_KEY).OnRestore(),
                                 SparkleOf(kGuitarZoom, SPARKLE_KEY).OnRestore()};
// The small key is hidden here because both kGuitarOpen and kTuned show it in the room. The
// guitar's hotspot goes too, so the close-up can't be opened from the room any more.
constexpr cEffect kKeyTaken[] = {Disable(kRoom, CMP_SCENE_2_GUITAR_HOTSPOT), Hide(kRoom, CMP_KEY_SMALL)};

// Several rows can hold at once and touch the same component, so later stages stand below earlier
// ones. With the guitar open, the tuner placed and the strings tuned, kGuitarOpen enables the
// pluck spot and kTunerPlaced the pegs; kTuned, further down, switches both off again. Moving
// kTuned up would let a solved guitar be played on.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_GUITAR_OPEN), {}, kGuitarOpen},
    {IsClear(BIT_GUITAR_OPEN), {}, kGuitarShut},
    {IsSet(BIT_GUITAR_OPEN), IsClear(BIT_TUNER_PLACED), kTunerWaits},
    {IsSet(BIT_GUITAR_OPEN), IsSet(BIT_TUNER_PLACED), kTunerPlaced},
    {IsSet(BIT_DOOR_UNLOCKED), {}, kDoorUnlocked},
    {IsSet(BIT_DOOR_UNLOCKED), IsClear(BIT_FLASHLIGHT_TAKEN), kFlashlightWaits},
    {IsSet(BIT_FLASHLIGHT_TAKEN), IsSet(BIT_DOOR_UNLOCKED), kFlashlightTaken},
    {IsSet(BIT_MEDALLION_PLACED), {}, kMedallionPlaced},
    {IsSet(BIT_MEDALLION_PLACED), IsClear(BIT_REMOTE_TAKEN), kRemoteWaits},
    {IsSet(BIT_REMOTE_TAKEN), IsSet(BIT_MEDALLION_PLACED), kRemoteTaken},
    {IsSet(BIT_TUNED), {}, kTuned},
    {IsSet(BIT_TUNED), IsClear(BIT_KEY_TAKEN), kKeyWaits},
    {IsSet(BIT_KEY_TAKEN), IsSet(BIT_TUNED), kKeyTaken},
};

// ---------------------------------------------------------------- radio lines and hints

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_2_RADIO_TUNED, .line = 10006, .playedBit = BIT_RADIO_TUNED,
     .needBit = BIT_TUNED, .onActivate = 0.0f},
    {.event = EV_SCENE_2_RADIO_MEDALLION, .line = 10007, .playedBit = BIT_RADIO_MEDALLION,
     .needBit = BIT_MEDALLION_PLACED, .onActivate = 0.0f},
};

// The rows follow two chains: tuner to key to flashlight, and medallion to remote. A row names the
// spot in the room and, where there is one, the place inside the close-up. For a tuner found but
// not used, that is the guitar and then (0.1541, -0.0474), which lies inside the tuner's slot.
constexpr cHintRow kHints[] = {
    {.found = ITEM_TUNER, .notUsed = ITEM_TUNER, .menu = kRoom, .spot = {-0.333f, -0.097f}, .free = true,
     .closeUp = kGuitarZoom, .inside = {0.1541f, -0.0474f}},
    {.notFound = ITEM_KEY, .used = ITEM_TUNER, .menu = kRoom, .spot = {-0.333f, -0.097f}, .free = true},
    {.notFound = ITEM_KEY, .bitSet = BIT_TUNED, .menu = kRoom, .spot = {-0.3365f, -0.0233f}, .free = true,
     .closeUp = kGuitarZoom, .inside = {-0.0398f, 0.3165f}},
    {.found = ITEM_KEY, .notUsed = ITEM_KEY, .menu = kRoom, .spot = {-0.6503f, -0.2789f}, .free = true,
     .closeUp = kDoorZoom, .inside = {-0.0173f, 0.0684f}},
    {.notFound = ITEM_FLASHLIGHT, .used = ITEM_KEY, .menu = kRoom, .spot = {-0.6503f, -0.2789f}, .free = true,
     .closeUp = kDoorZoom, .inside = {0.0985f, 0.0654f}},
    {.found = ITEM_MEDALLION, .notUsed = ITEM_MEDALLION, .menu = kRoom, .spot = {0.3255f, -0.1255f}, .free = true,
     .closeUp = kMedallionZoom, .inside = {-0.0143f, 0.1045f}},
    {.notFound = ITEM_REMOTE, .used = ITEM_MEDALLION, .menu = kRoom, .spot = {0.3255f, -0.1255f}, .free = true,
     .closeUp = kMedallionZoom, .inside = {-0.0594f, 0.0774f}},
};

// ---------------------------------------------------------------- the tutorial's pop-ups

constexpr int kTutorial(int step) { return MENU_TUTORIAL_0 + step; }

// The strip of the panel as step 6 leaves it (its pop-up stands lower left).
constexpr Vec2 kPanelStripB[] = {
    {-0.7706f, -0.3691f}, {-0.7706f, -0.5751f}, {0.5781f, -0.5751f},  {0.6112f, -0.5255f},
    {0.7675f, -0.5225f},  {0.7615f, -0.3345f},  {0.5946f, -0.3345f},  {0.5195f, -0.4999f},
    {0.524f, -0.5736f},   {-0.5315f, -0.5736f}, {-0.5315f, -0.3526f},
};

// A point of the design area in world units.
constexpr Vec2 Design(int x, int y) {
  // The design area is 1024 by 768 with its origin at the top left, while world units start at the
  // centre with y upwards. So (694, 266) gives x = 182 * 0.0015035 = 0.2736 and y = 118 *
  // 0.0015035 = 0.1774.
  constexpr float kPixel = 0.0015035f;  // one design pixel
  return {float(x - 512) * kPixel, float(384 - y) * kPixel};
}
constexpr Vec2 Offset(Vec2 p, float dx, float dy) { return {p.x + dx, p.y + dy}; }

// The inner parts sit around the pop-up's centre as in the first room's pop-ups.
constexpr cTutorialPopupValues Step(int step, int x, int y, int height, const wchar_t* background, int closeEvent,
                                    const wchar_t* arrow, Vec2 arrowCentre) {
  // Two layouts serve all steps: frames higher than 240 get the wider vertical spacing. Step 5,
  // 240 high and centred at y 0.1774, puts its title at 0.1774 + 0.1586 = 0.3360; steps 6 and 7,
  // at 314, use 0.2142 instead.
  const Vec2 c = Design(x, y);
  const bool tall = height > 240;
  return {.step = step, .centreX = x, .centreY = y, .frameHeight = height, .background = background,
          .closeEvent = closeEvent, .text = Offset(c, 0.0f, tall ? 0.0564f : 0.0353f),
          .title = Offset(c, 0.0f, tall ? 0.2142f : 0.1586f), .close = Offset(c, -0.15f, tall ? -0.1331f : -0.0915f),
          .skipAll = Offset(c, 0.15f, tall ? -0.1331f : -0.0915f), .arrow = arrow, .arrowCentre = arrowCentre};
}

constexpr cTutorialPopupValues kStep5 = Step(5, 694, 266, 240, L"data/UI/uigenericmenubg.png", EV_TUTORIAL_5_CLOSE,
                                             L"arrow0.png", {-0.1932f, 0.0925f});
// This pop-up has a wider frame and its own background, so the button places worked out by Step
// don't fit and are replaced.
constexpr cTutorialPopupValues kStep6 = [] {
  cTutorialPopupValues v = Step(6, 224, 413, 314, L"data/scene2/uitutorialbg.png", EV_TUTORIAL_6_CLOSE,
                                L"arrow1.png", {-0.2052f, -0.2203f});
  v.frameWidth = 382;
  v.closeArea = kPanelStripB;
  v.close = {-0.5653f, -0.203f};
  v.skipAll = {-0.3082f, -0.1992f};
  // Each hit rectangle is centred on its button: the middle of -0.6803 and -0.4503 is the close
  // button's x of -0.5653. Move a button and its rectangle together.
  v.closeHit = {-0.6803f, -0.1646f, -0.4503f, -0.2413f};
  v.skipAllHit = {-0.4247f, -0.1586f, -0.1917f, -0.2398f};
  return v;
}();
constexpr cTutorialPopupValues kStep7 = Step(7, 489, 418, 314, L"data/UI/uitutorialbg.png", EV_TUTORIAL_7_CLOSE,
                                             L"arrow2.png", {-0.3977f, -0.0699f});
constexpr cTutorialPopupValues kStep8 = Step(8, 502, 522, 240, L"data/UI/uigenericmenubg.png", EV_TUTORIAL_8_CLOSE,
                                             L"arrow3.png", {-0.3841f, -0.4834f});

// What closing a tutorial step needs: the events and log line passed on to the tutorial, the bits
// to set, and the seconds until the next check. TutorialCheck reads the same bits: a step opens
// when the bit before its done bit is set and the done bit itself is clear.
struct cStepClose {
  int closeEvent;
  int closedEvent;
  int nullLine;
  int doneBit;
  int nextBit;
  float checkAfter;
};
// CloseStep and SkipAllTutorials take a row by step - 5, so the rows must stay in step order
// without gaps. The bits chain the steps: closing step 5 sets 11 and 12, and step 6 waits for 12
// set and 13 clear.
constexpr cStepClose kStepCloses[] = {
    {EV_TUTORIAL_5_CLOSE, EV_TUTORIAL_5_CLOSED, 2456, 11, 12, 1.0f},
    {EV_TUTORIAL_6_CLOSE, EV_TUTORIAL_6_CLOSED, 2412, 13, 14, 1.5f},
    {EV_TUTORIAL_7_CLOSE, EV_TUTORIAL_7_CLOSED, 2369, 15, 16, 1.5f},
    {EV_TUTORIAL_8_CLOSE, EV_TUTORIAL_8_CLOSED, 2325, 17, 18, 1.0f},
};

// Every event of the room's own block that may still be queued; Unload cancels them.
constexpr int kQueuedOwn[] = {
    EV_SCENE_2_OPEN_DOOR,     EV_SCENE_2_DOOR_OPENED,   EV_SCENE_2_OPEN_MEDALLION, EV_SCENE_2_REMOTE_READY,
    EV_SCENE_2_PEG_READY,     EV_SCENE_2_PLUCK_DONE,    EV_SCENE_2_MEASURE,        EV_SCENE_2_CHECK_TUNING,
    EV_SCENE_2_GUITAR_TUNED,  EV_SCENE_2_STRUM,         EV_SCENE_2_STRUM_REST,     EV_SCENE_2_STRUM_DONE,
    EV_SCENE_2_KEY_COVER_OFF, EV_SCENE_2_NEEDLE_WOBBLE, EV_SCENE_2_NEEDLE_RETURN,  EV_SCENE_2_MEASURE_DONE,
};

constexpr cIdRange kOwnIds[] = {{110278, 110313}, {108162, 108163}};

// The guitar is left out because OpenGuitarZoom opens it with extra work. Each minigame number is
// the one that the item inside clears when taken: 0 for the flashlight, 1 for the remote.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_2_OPEN_DOOR_ZOOM, .menu = kDoorZoom, .minigame = 0},
    {.event = EV_SCENE_2_OPEN_MEDALLION_ZOOM, .menu = kMedallionZoom, .minigame = 1},
};

// The puzzle's help position and the record number 2 are repeated in the EnterPuzzleMode calls of
// TunerUsed and OpenGuitarZoom, and map puzzle 0 in OpenGuitarZoom and KeyTaken. A change here
// must be carried over to those methods.
constexpr cSceneValues kValues{
    .scene = 2,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_0,
    .ambience = SND_AMBIENCE_02_MUSIC_ROOM,
    .leaveSound = 1,
    .folder = L"data/scene2/",
    .mapQueryLine = 1548,
    .cancelOnUnload = kQueuedOwn,
    .radioLightComponent = CMP_SCENE_2_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {.decorTopLeft = true, .decorTopRight = true, .decorBottomLeft = true, .decorBottomRight = true},
    // The guitar: a skip counts while its close-up is shown and it is untuned.
    .puzzle = {.menu = kGuitarZoom, .helpAt = {-0.4909f, 0.4308f}, .solvedBit = BIT_TUNED,
               .skipRecord = 2, .mapPuzzle = 0},
    .rows = kRows,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

// The whole screen takes input in a menu again; a menu takes clicks or not.
void InputEverywhere(int menuId) {
  // Undoes the narrowed rectangle that TutorialCheck sets for a step. If the GUI or the menu
  // doesn't exist, nothing happens.
  cGUIManager* gui = Gui();
  if (cGUIMenu* menu = gui ? gui->GetMenu(menuId) : nullptr)
    menu->SetRect(kEverywhere.left, kEverywhere.top, kEverywhere.right, kEverywhere.bottom);
}

void EnableMenu(int menuId, bool on) {
  cGUIManager* gui = Gui();
  if (cGUIMenu* menu = gui ? gui->GetMenu(menuId) : nullptr) menu->SetEnabled(on);
}

}  // namespace

// The four close events of the tutorial share one handler, which works out the step from the event
// id. The closed events differ because the steps hold back different input: step 5 narrows the
// room, 6 and 7 narrow the guitar and switch off the shade, and 8 switches off the room.
const cHandlerRow cScene2::kHandlers[] = {
    On(EV_SCENE_2_USE_KEY, &cScene2::KeyUsed),
    On(EV_SCENE_2_USE_MEDALLION, &cScene2::MedallionUsed),
    On(EV_SCENE_2_USE_TUNER, &cScene2::TunerUsed),
    On(EV_SCENE_2_TAKE_KEY, &cScene2::KeyTaken),
    OnStep(STEP_GUITAR_HOTSPOT_WIDE, &cScene2::WidenGuitarHotspot),
    OnStep(STEP_PEGS_ON, &cScene2::PegsOn),
    OnStep(STEP_PEGS_AND_ARROWS_OFF, &cScene2::PegsAndArrowsOff),
    OnStep(STEP_DOOR_STANDS_OPEN, &cScene2::DoorStandsOpen),
    OnStep(STEP_NICHE_OPEN, &cScene2::NicheOpen),
    On(EV_SCENE_2_OPEN_DOOR, &cScene2::OpenDoor),
    On(EV_SCENE_2_DOOR_OPENED, &cScene2::DoorOpened),
    On(EV_SCENE_2_OPEN_MEDALLION, &cScene2::OpenMedallion),
    Reveal(EV_SCENE_2_REMOTE_READY, kMedallionZoom, ITEM_REMOTE, SPARKLE_REMOTE),
    On(EV_CLOSE_CLOSEUP, &cScene2::CloseUpClosed),
    On(EV_HELP_BUTTON_CLICKED, &cScene2::HelpButtonClicked),
    On(EV_SCENE_2_OPEN_GUITAR_ZOOM, &cScene2::OpenGuitarZoom),
    On(EV_SCENE_2_OPEN_GUITAR, &cScene2::OpenGuitar),
    On(EV_SCENE_2_PEG_CLICKED, &cScene2::PegClicked),
    On(EV_SCENE_2_PEG_READY, &cScene2::PegReady),
    On(EV_SCENE_2_ARROW_CLICKED, &cScene2::ArrowClicked),
    On(EV_SCENE_2_PLUCK, &cScene2::Pluck),
    On(EV_SCENE_2_PLUCK_DONE, &cScene2::PluckDone),
    On(EV_SCENE_2_MEASURE, &cScene2::Measure),
    On(EV_SCENE_2_NEEDLE_WOBBLE, &cScene2::NeedleWobble),
    On(EV_SCENE_2_NEEDLE_RETURN, &cScene2::NeedleReturn),
    On(EV_SCENE_2_MEASURE_DONE, &cScene2::MeasureDone),
    On(EV_SCENE_2_CHECK_TUNING, &cScene2::CheckTuning),
    On(EV_SCENE_2_GUITAR_TUNED, &cScene2::GuitarTuned),
    On(EV_SCENE_2_STRUM, &cScene2::Strum),
    On(EV_SCENE_2_STRUM_REST, &cScene2::StrumRest),
    On(EV_SCENE_2_STRUM_DONE, &cScene2::StrumDone),
    On(EV_SCENE_2_KEY_COVER_OFF, &cScene2::KeyCoverOff),
    On(EV_TUTORIAL_CHECK, &cScene2::TutorialCheck),
    On(EV_SKIP_ALL_TUTORIALS, &cScene2::SkipAllTutorials),
    On(EV_TUTORIAL_5_CLOSE, &cScene2::CloseTutorialStep),
    On(EV_TUTORIAL_6_CLOSE, &cScene2::CloseTutorialStep),
    On(EV_TUTORIAL_7_CLOSE, &cScene2::CloseTutorialStep),
    On(EV_TUTORIAL_8_CLOSE, &cScene2::CloseTutorialStep),
    On(EV_TUTORIAL_5_CLOSED, &cScene2::RoomInputBack),
    On(EV_TUTORIAL_6_CLOSED, &cScene2::GuitarInputBack),
    On(EV_TUTORIAL_7_CLOSED, &cScene2::GuitarInputBack),
    On(EV_TUTORIAL_8_CLOSED, &cScene2::RoomClicksBack),
};

cScene2::cScene2() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load and Activate

void cScene2::BuildMenus() {
  // The calls are in drawing order. kRows ends with the fretboard, the string meshes go on top of
  // it, and kGuitarRows returns to the same menu to put the pegs, the cover and the click areas
  // above the strings. Swapping them would draw the strings over the pegs.
  Build(kRows);
  BuildStrings();
  Build(kGuitarRows);
  PostDialogFrame(kGuitarZoom, 700, 512, kGuitarFrame);
  for (const cTutorialPopupValues* step : {&kStep5, &kStep6, &kStep7, &kStep8}) tutorial.BuildStep(*step);
}

// Each string is a mesh that vibrates, with a hidden copy keeping its rest shape.
void cScene2::BuildStrings() {
  cGUIManager* gui = Gui();
  if (!gui) return;
  // The picture numbers don't follow the string index: indices 5, 4 and 3 use string0 to string2,
  // but 2, 1 and 0 use string5, string4 and string3.
  const struct {
    int id;
    const wchar_t* picture;
    Vec2 centre;
  } strings[] = {{kFirstPeg + 5 + STRING_OF_PEG, L"string0.png", {-0.0293f, -0.1255f}},
                 {kFirstPeg + 4 + STRING_OF_PEG, L"string1.png", {-0.0413f, -0.124f}},
                 {kFirstPeg + 3 + STRING_OF_PEG, L"string2.png", {-0.0639f, -0.124f}},
                 {kFirstPeg + 2 + STRING_OF_PEG, L"string5.png", {-0.112f, -0.1195f}},
                 {kFirstPeg + 1 + STRING_OF_PEG, L"string4.png", {-0.0985f, -0.121f}},
                 {kFirstPeg + STRING_OF_PEG, L"string3.png", {-0.0789f, -0.124f}}};
  for (const auto& s : strings) {
    cTexture* texture = Tex(s.picture);
    const Vec2 size = GetTextureWorldSize(texture);
    // Both meshes get the same texture, size, grid and centre, so their vertices match one to one.
    // VibrateString and RestString depend on that when they copy positions from the hidden mesh to
    // the visible one.
    for (int id : {s.id, s.id + GLOW_OF}) {
      cMesh* mesh = gui->AddMesh(kGuitarZoom);
      if (!mesh) continue;
      mesh->Create(0, id, texture, Vec2(0.0f, 0.0f), size, kMeshGrid);
      mesh->SetCenter(s.centre);
      if (id == s.id)
        mesh->SetTextureFilter(kFilterLinear);
      else
        mesh->SetVisible(false);
    }
  }
}

void cScene2::AfterBuild() {
  // The pivot is read once, before the needle has been turned, and all later swings go round this
  // point.
  Component(kGuitarZoom, CMP_SCENE_2_TUNER_NEEDLE)->GetCenter(&needleCentre);
  // The door stands closed and still until the key turns.
  Flipbook(kDoorZoom, CMP_DOOR_OPENING)->Finish();
}

void cScene2::ResetVisitState() {
  // A room entered before the tutorial question was answered settles it: no tutorial.
  if (!tutorial.Bit(TUT_SETTLED)) {
    tutorial.SetBit(TUT_SETTLED);
    // Switching the tutorial off while marking it settled and offered gives TutorialCheck a
    // definite answer: it passes its first test, then opens no step because TUT_ON is clear.
    tutorial.SetBit(TUT_ON, false);
    tutorial.SetBit(TUT_OFFERED);
  }
  // In peg order from index 0 to 5, at or close to the letters A, B, D, E, E1 and G. PegClicked
  // places the arrows from these points.
  pegAnchors = {Vec2(-0.2022f, 0.2984f), Vec2(-0.2112f, 0.2248f), Vec2(-0.2188f, 0.1301f),
                Vec2(0.1737f, 0.3105f),  Vec2(0.1631f, 0.2383f),  Vec2(0.1556f, 0.1195f)};
  selectedPeg = nullptr;
  // A string is chosen from the start, so that plucking works before a peg has been clicked.
  // selectedPeg stays null all the same, and ArrowClicked does nothing until there is one.
  selectedString = kFirstPeg + 2;
  needleStep = 0.182f;
  // Peg positions belong to the visit: an unfinished tuning starts again from the default indices.
  // Only the solved state is kept, as BIT_TUNED.
  tuning = cGuitarTuning{};
  stringTimer.Reset();
  busy = false;
  wobbleBase = 1.3f;
  // Gives 1.3 * 0.05 = 0.065, so the step time follows the base time when that is changed.
  stepTime = wobbleBase * 0.05f;
  wobble = wobbleBase;
}

void cScene2::ActivateScene() { tutorial.PostCheck(); }

// ---------------------------------------------------------------- steps of the bit rules

void cScene2::WidenGuitarHotspot() {
  Component(kRoom, CMP_SCENE_2_GUITAR_HOTSPOT)->SetClipRect(kGuitarHotspotWide, false);
}

void cScene2::PegsOn() { SetPegsEnabled(true); }

// The arrows are both disabled and hidden, since a peg may have been selected when the last
// measurement solved the puzzle.
void cScene2::PegsAndArrowsOff() {
  SetPegsEnabled(false);
  SetArrowsEnabled(false);
  SetArrowsVisible(false);
}

void cScene2::DoorStandsOpen() {
  cAnimatedWindow* door = Flipbook(kDoorZoom, CMP_DOOR_OPENING);
  door->SetVisible(true);
  // The tiny duration makes the restarted flipbook reach its last frame practically at once, so a
  // restored door stands open without being seen to move. This is for the restored room only;
  // OpenDoor needs the normal duration.
  door->SetDuration(0.0001f);
  door->Restart();
}

void cScene2::NicheOpen() {
  // Full opacity is set explicitly, as the live path in OpenMedallion brings the open niche and
  // the reflection up from zero.
  for (int id : {CMP_MEDALLION, CMP_NICHE_OPEN, CMP_REFLECTION}) Component(kMedallionZoom, id)->SetVisible(true)->SetAlpha(1.0f);
  Component(kRoom, CMP_NICHE_SMALL)->SetVisible(true);
}

// ---------------------------------------------------------------- Update

void cScene2::UpdateScene(float t) {
  // The string timer advances on every update, but the string moves only while busy is set.
  // Handlers that set busy must have a follow-up that clears it, as PluckDone, MeasureDone and
  // StrumRest do.
  stringTimer.Update();
  if (busy) {
    VibrateString(stringTimer.GetTime());
    // The green light burns while the needle stands in the in-tune window.
    const float angle = std::fabs(Component(kGuitarZoom, CMP_SCENE_2_TUNER_NEEDLE)->GetRotation());
    // The window is centred on five steps. With needleStep 0.182 it runs from 0.819 to 1.001:
    // index 5 turns the needle by 0.91 and lights the lamp, and its wobble of 0.03 to each side
    // stays inside. Index 4 stops at 0.728 and stays dark; index 6 ends at 1.092, so it lights the
    // lamp only in passing.
    const bool inTune = angle > 4.5f * needleStep && angle < 5.5f * needleStep;
    Component(kGuitarZoom, selectedString + GREEN_LIGHT_OF_PEG)->SetVisible(inTune);
  }
  lampAlpha = LampFlicker(t, {.base = 0.25f});
  Component(kRoom, CMP_SCENE_2_LAMP_GLOW)->SetAlpha(lampAlpha);
  // The pointer tests concern only parts of the guitar close-up, so they are skipped while it
  // isn't shown.
  if (IsShown(kGuitarZoom)) UpdateHighlights();
}

// Moves the middle rows of the selected string sideways. Rows 0 and 1 and those after row 6 are
// left alone, so the ends stay fixed to the guitar.
void cScene2::VibrateString(float t) {
  if (t <= 0.01f) return;
  cMesh* mesh = Component(kGuitarZoom, selectedString + 6)->AsMesh();
  cMesh* rest = Component(kGuitarZoom, selectedString + STRING_OF_PEG + GLOW_OF)->AsMesh();
  if (!mesh || !rest) return;
  const int i = IndexOf(selectedString);
  for (int r = 2; r <= kMeshGrid - 2; ++r)
    for (int c = 0; c <= kMeshGrid - 1; ++c) {
      const D3DXVECTOR3 from = rest->GetVertex(r, c);
      const D3DXVECTOR3 own = mesh->GetVertex(r, c);
      // The offset starts from the resting x, not from the current one, so it can't add up from
      // frame to frame. Sine plus one keeps it between 0 and 0.002, to one side only. A higher
      // string index swings faster: 75 for index 0, 100 for index 5. The r * c term shifts the
      // phase so that the vertices don't move in step.
      const float x = from.x + (std::sin(t * (75.0f + 5.0f * float(i)) + float(r * c)) + 1.0f) * 0.001f;
      mesh->SetVertex(r, c, x, own.y, own.z);
    }
}

// Copies back exactly the rows that VibrateString moves; both loops must cover the same range or
// part of a string would stay bent after the sound.
void cScene2::RestString(int peg) {
  cMesh* mesh = Component(kGuitarZoom, peg + 6)->AsMesh();
  cMesh* rest = Component(kGuitarZoom, peg + STRING_OF_PEG + GLOW_OF)->AsMesh();
  if (!mesh || !rest) return;
  for (int r = 2; r <= kMeshGrid - 2; ++r)
    for (int c = 0; c <= kMeshGrid - 1; ++c) {
      const D3DXVECTOR3 v = rest->GetVertex(r, c);
      mesh->SetVertex(r, c, v.x, v.y, v.z);
    }
}

void cScene2::UpdateHighlights() {
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  bool lit = false;
  constexpr int kLit[] = {kFirstPeg,     kFirstPeg + 1, kFirstPeg + 2,          kFirstPeg + 3,
                          kFirstPeg + 4, kLastPeg,      CMP_SCENE_2_ARROW_DOWN, CMP_SCENE_2_ARROW_UP};
  for (int id : kLit) {
    iGUIComponent* c = Component(kGuitarZoom, id);
    iGUIComponent* glow = Component(kGuitarZoom, id + GLOW_OF);
    // At most one highlight shows: after the first hit, lit turns the rest off, so the order of
    // kLit decides where areas overlap, pegs before arrows. Disabled parts don't light up, nor
    // does anything while an item is held.
    const bool on = !lit && c->IsEnabled() && HeldItem() < 0 && c->HitTest(pointer.x, pointer.y);
    glow->SetVisible(on);
    if (on) {
      glow->SetAlpha(0.75f);
      lit = true;
    }
  }
}

// ---------------------------------------------------------------- the puzzle's operations

void cScene2::SetPegsEnabled(bool on) {
  for (int peg = kFirstPeg; peg <= kLastPeg; ++peg) Component(kGuitarZoom, peg)->SetEnabled(on);
}

void cScene2::SetArrowsEnabled(bool on) {
  for (int id : {int(CMP_SCENE_2_ARROW_DOWN), int(CMP_SCENE_2_ARROW_UP)}) {
    iGUIComponent* arrow = Component(kGuitarZoom, id);
    // A hidden arrow can't be enabled, so callers must set the visibility first. PegReady relies
    // on this at the ends of the range, where one arrow stays hidden.
    arrow->SetEnabled(on && arrow->IsVisible());
  }
}

void cScene2::SetArrowsVisible(bool on) {
  for (int id : {int(CMP_SCENE_2_ARROW_DOWN), int(CMP_SCENE_2_ARROW_UP)}) Component(kGuitarZoom, id)->SetVisible(on);
}

// The notes lie in one run of sounds, eleven to a string, with d counted from the tuned pitch.
// String 2, two steps too low, plays 11 * 2 + (-2 + 5) = 25 places after the first. Values outside
// the range are ignored, as they would reach another string's notes or leave the run.
void cScene2::PlayStringNote(int s, int d) {
  if (s < 0 || s > 5 || d < -5 || d > 5) return;
  RestartSound(SND_GUITAR_NOTE + 11 * s + (d + 5));
}

// ---------------------------------------------------------------- OnEvent

bool cScene2::IsShown(int menuId) const {
  cGUIManager* gui = Gui();
  return gui && gui->IsMenuShown(menuId);
}

bool cScene2::Receives(int menuId) const {
  cGUIManager* gui = Gui();
  return gui && gui->MenuReceivesInput(menuId);
}

void cScene2::OpenDoor() {
  Component(kDoorZoom, CMP_DOOR_KEY)->SetVisible(false);
  Component(kDoorZoom, CMP_DOOR_SHUT)->SetVisible(false);
  cAnimatedWindow* door = Flipbook(kDoorZoom, CMP_DOOR_OPENING);
  door->SetVisible(true);
  door->Restart();
  // The delay is taken from the flipbook, so the flashlight becomes clickable only after the last
  // door frame.
  Post(EV_SCENE_2_DOOR_OPENED).After(door->GetDuration());
}

void cScene2::DoorOpened() {
  Component(kRoom, CMP_DOOR_OPEN_SMALL)->SetVisible(true);
  Component(kRoom, CMP_FLASHLIGHT_SMALL)->SetVisible(true);
  EnableWithSparkle(kDoorZoom, ITEM_FLASHLIGHT, SPARKLE_FLASHLIGHT);
}

void cScene2::OpenMedallion() {
  for (int c : {int(CMP_NICHE_OPEN), int(CMP_REFLECTION), int(ITEM_REMOTE)}) {
    iGUIComponent* part = Component(kMedallionZoom, c);
    // Opacity goes to zero before the part becomes visible; otherwise it could be seen at full
    // strength before the fade starts.
    part->SetAlpha(0.0f)->SetVisible(true);
    if (cGUITransform* fade = part->GetTransform()) fade->Fade(0.0f, 1.0f, 0.5f, -1);
  }
  // Matches the fade time of 0.5 seconds, so the remote can't be taken while it is still
  // appearing.
  Post(EV_SCENE_2_REMOTE_READY).After(0.5f);
  Component(kRoom, CMP_NICHE_SMALL)->SetVisible(true);
  Component(kRoom, CMP_REMOTE_SMALL)->SetVisible(true);
}

// A close-up closed (the kit brings the hint button back) closes the
// tutorial steps shown over it.
void cScene2::CloseUpClosed() {
  // The close event is handled directly instead of being queued, so the step's closing begins
  // within this call. Steps 6 and 7 are the two that hold the guitar's input.
  if (IsShown(kTutorial(6))) OnEvent(EV_TUTORIAL_6_CLOSE, FindComponent(kTutorial(6), 1), -1);
  if (IsShown(kTutorial(7))) OnEvent(EV_TUTORIAL_7_CLOSE, FindComponent(kTutorial(7), 1), -1);
}

void cScene2::HelpButtonClicked() {
  if (IsShown(kTutorial(7))) OnEvent(EV_TUTORIAL_7_CLOSE, FindComponent(kTutorial(7), 1), -1);
}

void cScene2::OpenGuitar() {
  RestartSound(SND_SCENE_2_OPEN_GUITAR);
  SetOwnBit(BIT_GUITAR_OPEN);  // its rule opens the guitar here and in the room
  tutorial.PostCheck();
  // Only players without the tutorial get the remark, in about three openings out of ten.
  if (!tutorial.Bit(TUT_ON) && RandomInt(0, 10000) < 3000) PostRemark(REMARK_GUITAR, 0.5f);
}

// Selects a peg and moves the arrows to it. Events without a component, or from one that isn't a
// peg, are ignored.
void cScene2::PegClicked(const cEvent& e) {
  iGUIComponent* peg = static_cast<iGUIComponent*>(e.data);
  if (!peg || peg->GetId() < kFirstPeg || peg->GetId() > kLastPeg) return;
  selectedPeg = peg;
  iGUIComponent* down = Component(kGuitarZoom, CMP_SCENE_2_ARROW_DOWN);
  iGUIComponent* up = Component(kGuitarZoom, CMP_SCENE_2_ARROW_UP);
  // The arrows' visibility is checked as well as the id, because selectedString keeps the last peg
  // after its arrows were dismissed. A further click on that peg then selects it again. One
  // visible arrow is enough, as the other is hidden at the end of the range.
  if (peg->GetId() == selectedString && (down->IsVisible() || up->IsVisible())) {
    selectedPeg = nullptr;  // the same peg again: its arrows go
    SetArrowsVisible(false);
    SetArrowsEnabled(false);
    return;
  }
  selectedString = peg->GetId();
  const Vec2 a = pegAnchors[size_t(selectedString - kFirstPeg)];
  // The highlights move along with their arrows. For peg 0, anchored at (-0.2022, 0.2984), the
  // down arrow goes to (-0.2022, 0.2684) and the up arrow to (-0.1822, 0.3284).
  for (int c : {int(CMP_SCENE_2_ARROW_DOWN), CMP_SCENE_2_ARROW_DOWN + GLOW_OF}) Component(kGuitarZoom, c)->SetCenter(Vec2(a.x, a.y - 0.03f));
  for (int c : {int(CMP_SCENE_2_ARROW_UP), CMP_SCENE_2_ARROW_UP + GLOW_OF})
    Component(kGuitarZoom, c)->SetCenter(Vec2(a.x + 0.02f, a.y + 0.03f));
  Post(EV_SCENE_2_PEG_READY);
}

void cScene2::PegReady() {
  const int i = IndexOf(selectedString);
  // Runs after a peg is chosen and after every turn, so an arrow disappears as soon as the string
  // reaches that end and comes back when it leaves it.
  Component(kGuitarZoom, CMP_SCENE_2_ARROW_DOWN)->SetVisible(i != cGuitarTuning::kLowest);
  Component(kGuitarZoom, CMP_SCENE_2_ARROW_UP)->SetVisible(i != cGuitarTuning::kHighest);
  SetPegsEnabled(true);
  SetArrowsEnabled(true);
}

void cScene2::ArrowClicked(const cEvent& e) {
  if (!selectedPeg) return;
  RestartSound(SND_SCENE_2_PEG);
  const iGUIComponent* arrow = static_cast<const iGUIComponent*>(e.data);
  cAnimatedWindow* peg = Flipbook(kGuitarZoom, selectedPeg->GetId());
  if (arrow && arrow->GetId() == CMP_SCENE_2_ARROW_UP) {
    // The index changes at once and the peg's picture catches up: reversed for up, forwards for
    // down. Any other sender changes no index and is logged.
    tuning.Turn(selectedString - kFirstPeg, true);
    peg->SetReverse(true);
  } else if (arrow && arrow->GetId() == CMP_SCENE_2_ARROW_DOWN) {
    tuning.Turn(selectedString - kFirstPeg, false);
    peg->SetReverse(false);
  } else {
    LogErrorWithEvents("cScene2", ARROW_CLICK_LINE);
  }
  // Further clicks are blocked until EV_SCENE_2_PEG_READY, so that one click is one step and the
  // running turn isn't restarted.
  SetArrowsEnabled(false);
  SetPegsEnabled(false);
  peg->Restart();
  Post(EV_SCENE_2_PEG_READY).After(peg->GetDuration());
}

void cScene2::Pluck() {
  // The visible tuner case stands for a placed tuner and chooses between two ways of plucking.
  // With the tuner, the string is measured and the tuning checked afterwards; without it, the note
  // just sounds for a second and a hint appears, so the puzzle can't be solved by ear alone.
  if (Component(kGuitarZoom, CMP_SCENE_2_TUNER_CASE)->IsVisible()) {
    SetPegsEnabled(false);
    SetArrowsEnabled(false);
    Component(kGuitarZoom, CMP_SCENE_2_PLUCK)->SetEnabled(false);
    // Measure subtracts from this value, so it has to be filled up again before each measurement.
    wobble = wobbleBase;
    Post(EV_SCENE_2_MEASURE);
  } else {
    PlayStringNote(selectedString - kFirstPeg, IndexOf(selectedString) - cGuitarTuning::kInTune);
    Component(kGuitarZoom, CMP_SCENE_2_PLUCK)->SetEnabled(false);
    busy = true;
    Post(EV_SCENE_2_PLUCK_DONE).After(1.0f);
    ShowMessage(L"hint3");
  }
}

void cScene2::PluckDone() {
  // Comes at the end of the plain pluck. The spot was disabled for that second so that a second
  // click couldn't overlap the first note.
  EnableWithSparkle(kGuitarZoom, CMP_SCENE_2_PLUCK, SPARKLE_PLUCK);
  busy = false;
  RestString(selectedString);
}

void cScene2::Measure() {
  const int i = IndexOf(selectedString);
  const float d = MeasureTime();
  busy = true;
  Component(kGuitarZoom, selectedString + ORANGE_LIGHT_OF_PEG)->SetVisible(true);
  // The swing out and the swing back are taken off the wobble, which keeps the whole measurement
  // at wobbleBase. If a swing takes 0.3 seconds, the wobble lasts 1.3 - 0.6 = 0.7, and 0.3 + 0.7 +
  // 0.3 is 1.3 again.
  wobble -= 2.0f * d;
  PlayStringNote(selectedString - kFirstPeg, i - cGuitarTuning::kInTune);
  if (cGUITransform* swing = Component(kGuitarZoom, CMP_SCENE_2_TUNER_NEEDLE)->GetTransform())
    swing->RotateAboutBy(needleCentre, -float(i) * needleStep, d, EV_SCENE_2_NEEDLE_WOBBLE, 0, 0.0f);
}

void cScene2::NeedleWobble() {
  iGUIComponent* needle = Component(kGuitarZoom, CMP_SCENE_2_TUNER_NEEDLE);
  const float r = needle->GetRotation();
  // Long swings can use up more than the whole base time, here from 0.65 seconds each, and a
  // duration below zero must not reach the transform.
  wobble = std::max(wobble, 0.0f);
  if (cGUITransform* t = needle->GetTransform())
    t->RotateAbout(needleCentre, r + 0.03f, r - 0.03f, wobble, EV_SCENE_2_NEEDLE_RETURN, kEaseWobble7, 0.0f);
}

void cScene2::NeedleReturn() {
  iGUIComponent* needle = Component(kGuitarZoom, CMP_SCENE_2_TUNER_NEEDLE);
  // The current angle is read instead of computed from the index, because the wobble may have left
  // the needle beside its mark. Turning by exactly -r brings it back to zero, which the next
  // measurement starts from.
  const float r = needle->GetRotation();
  if (cGUITransform* t = needle->GetTransform())
    t->RotateAboutBy(needleCentre, -r, MeasureTime(), EV_SCENE_2_MEASURE_DONE, 0, 0.0f);
}

// Ends a measurement: both lights go out, the string goes back to its resting shape, and only then
// is the tuning judged. The controls stay locked until CheckTuning either solves the puzzle or
// frees them.
void cScene2::MeasureDone() {
  Component(kGuitarZoom, selectedString + ORANGE_LIGHT_OF_PEG)->SetVisible(false);
  Component(kGuitarZoom, selectedString + GREEN_LIGHT_OF_PEG)->SetVisible(false);
  busy = false;
  RestString(selectedString);
  if (!Bit(BIT_TUNED)) Post(EV_SCENE_2_CHECK_TUNING);
}

void cScene2::CheckTuning() {
  if (Bit(BIT_TUNED)) return;
  // All strings are judged after each measured pluck, whichever one was plucked. The strings are
  // therefore accepted as soon as the last wrong one is corrected and plucked.
  if (tuning.IsTuned()) {
    Post(EV_PUZZLE_SOLVED);
    Post(EV_SCENE_2_GUITAR_TUNED);
  } else {
    EnableWithSparkle(kGuitarZoom, CMP_SCENE_2_PLUCK, SPARKLE_PLUCK);
    SetPegsEnabled(true);
    SetArrowsEnabled(true);
  }
}

void cScene2::GuitarTuned() {
  if (Bit(BIT_TUNED)) return;  // solved once only
  // The bit is set before the strum is posted, so a second EV_SCENE_2_GUITAR_TUNED finds it set
  // and can't start another strum. Both CheckTuning and SolvePuzzle post this event.
  SetOwnBit(BIT_TUNED);  // pegs, arrows and the pluck spot go quiet; the key shows in the room
  Post(EV_SCENE_2_STRUM).Desc(kFirstPeg).After(0.5f);
}

// Sounds one string and hands over to StrumRest, which calls the next. A string lasts 0.2 seconds
// with a pause of 0.1, so the six start 0.3 apart, and the last one begins 1.5 seconds after the
// first.
void cScene2::Strum(const cEvent& e) {
  if (e.desc < kFirstPeg || e.desc > kLastPeg) return;
  // UpdateScene vibrates selectedString, so the strum has to move the selection along with the
  // sound.
  selectedString = e.desc;
  busy = true;
  PlayStringNote(e.desc - kFirstPeg, IndexOf(e.desc) - cGuitarTuning::kInTune);
  Post(EV_SCENE_2_STRUM_REST).Desc(e.desc).After(0.2f);
  if (e.desc == kLastPeg) Post(EV_SCENE_2_STRUM_DONE).After(0.2f);
}

void cScene2::StrumRest(const cEvent& e) {
  busy = false;
  if (e.desc < kFirstPeg || e.desc > kLastPeg) return;
  // Each string is put back before the next starts, as only the selected one is moved and a string
  // left bent would stay so.
  RestString(e.desc);
  if (e.desc < kLastPeg) Post(EV_SCENE_2_STRUM).Desc(e.desc + 1).After(0.1f);
}

// The cover shakes for half a second and its transform then sends EV_SCENE_2_KEY_COVER_OFF. That
// event is the only way to the key in this visit, so a shake that doesn't run to its end would
// leave the key locked.
void cScene2::StrumDone() {
  if (cGUITransform* shake = Component(kGuitarZoom, CMP_SCENE_2_KEY_COVER)->GetTransform())
    shake->RotateTo(0.1f, -0.1f, 0.5f, EV_SCENE_2_KEY_COVER_OFF, kEaseFlicker, 0.0f);
  RestartSound(SND_SCENE_2_KEY_COVER);
  Post(EV_SCENE_2_RADIO_TUNED).After(0.5f);
}

void cScene2::KeyCoverOff() {
  iGUIComponent* cover = Component(kGuitarZoom, CMP_SCENE_2_KEY_COVER);
  Vec2 from;
  cover->GetCenter(&from);
  if (cGUITransform* slide = cover->GetTransform())
    slide->MoveTo(from, Vec2(-0.1195f, -0.3842f), 0.75f, -1, kEaseCubicIn, true, 0.0f);
  // The key is released while the cover is still sliding away, so it can be taken without waiting
  // for the 0.75 seconds.
  Component(kGuitarZoom, ITEM_KEY)->SetVisible(true)->SetEnabled(true);
  PostSparkleOf(kGuitarZoom, SPARKLE_KEY);
}

// The division needs the close events two ids apart, in step order. EV_TUTORIAL_7_CLOSE, four
// after that of step 5, gives 5 + 4 / 2 = 7.
void cScene2::CloseTutorialStep(const cEvent& e) { CloseStep(5 + (e.id - EV_TUTORIAL_5_CLOSE) / 2, e.data); }

void cScene2::SkipAllTutorials() {
  Post(EV_PLAY_CLOSE_SOUND);
  // Only the steps on screen are closed, and through their normal close events, so the input they
  // held is given back in the usual way.
  for (int step = 5; step <= 8; ++step)
    if (IsShown(kTutorial(step))) Post(kStepCloses[step - 5].closeEvent).Data(FindComponent(kTutorial(step), 2));
}

// A closed step gives back what it held: the room's input, the guitar's
// with the shade's clicks, the room's clicks.
void cScene2::RoomInputBack() { InputEverywhere(kRoom); }

void cScene2::GuitarInputBack() {
  // Steps 6 and 7 took two things away, the shade's clicks and most of the guitar's area; both
  // must come back or the close-up would be left partly dead.
  EnableMenu(MENU_MODAL_SHADE, true);
  InputEverywhere(kGuitarZoom);
}

void cScene2::RoomClicksBack() { EnableMenu(kRoom, true); }

void cScene2::KeyUsed() {
  // The key is seen in the lock for half a second before OpenDoor hides it again.
  Component(kDoorZoom, CMP_DOOR_KEY)->SetVisible(true);
  Post(EV_SCENE_2_OPEN_DOOR).After(0.5f);
}

void cScene2::MedallionUsed() {
  Post(EV_SCENE_2_OPEN_MEDALLION).After(0.5f);
  // The radio line comes half a second after the niche starts to open, when the fade is over.
  Post(EV_SCENE_2_RADIO_MEDALLION).After(1.0f);
}

void cScene2::TunerUsed() {
  // Needed here because the close-up is already open when the tuner is placed. On later openings
  // OpenGuitarZoom enters puzzle mode itself.
  EnterPuzzleMode(L"help", {-0.4909f, 0.4308f}, 2);
  // Placing the tuner always completes the step that points at it.
  Post(EV_TUTORIAL_6_CLOSE).Data(FindComponent(kTutorial(6), 2));
}

void cScene2::KeyTaken() { Record()->ClearMapPuzzle(0); }

void cScene2::OpenGuitarZoom() {
  OpenCloseUp(kGuitarZoom);
  Record()->SetMapPuzzle(0);
  // Puzzle mode starts with the tuner on the guitar (not as the kit's
  // OpenPuzzle does, at once), and the marker stays until the key is taken.
  if (Component(kGuitarZoom, CMP_SCENE_2_TUNER_CASE)->IsVisible()) EnterPuzzleMode(L"help", {-0.4909f, 0.4308f}, 2);
  // A solved guitar may still hold the key, so the close-up can be opened again after tuning; it
  // then goes to hint mode, as there is nothing left to skip.
  if (Bit(BIT_TUNED)) PostHintMode();
  tutorial.PostCheck();
  // Step 5 points at the guitar from the room and has done its work once the close-up is open. It
  // is closed here in case the player used the guitar and not the pop-up.
  if (IsShown(kTutorial(5))) OnEvent(EV_TUTORIAL_5_CLOSE, FindComponent(kTutorial(5), 1), -1);
}

void cScene2::SolvePuzzle() {
  // The kit lets a skip through only while the close-up is shown and the
  // strings are not tuned (a second solve would strum and release the key
  // twice); it counts only once the tuner sits on the guitar, as puzzle
  // mode starts with the tuner.
  if (!Bit(BIT_TUNER_PLACED) || Bit(BIT_TUNED)) return;
  // A skip joins the normal ending at GuitarTuned, so the strum, the falling cover and the key
  // follow as after real tuning.
  Post(EV_SCENE_2_GUITAR_TUNED);
  PostHintMode();
}

// ---------------------------------------------------------------- the tutorial

void cScene2::TutorialCheck() {
  if (!tutorial.Bit(TUT_OFFERED)) return;
  // Checks are posted from many places; dropping those still queued keeps them from piling up and
  // opening a step twice.
  Events().CancelQueued(EV_TUTORIAL_CHECK);
  cGUIManager* gui = Gui();
  if (!gui) return;
  // Steps 5 and 6 are about placing the tuner, so they make sense only between finding it and
  // using it.
  const bool tunerWaits = Found(ITEM_TUNER) && !Used(ITEM_TUNER);
  if (Receives(kRoom)) {
    if (!tutorial.Bit(TUT_SETTLED) || !tutorial.Bit(TUT_ON)) return;
    if (tutorial.Bit(10) && !tutorial.Bit(11) && tunerWaits && !Bit(BIT_TUNED)) {
      tutorial.OpenStep(kTutorial(5));
      // While step 5 is open the room takes input only in a small area around the guitar, so the
      // next click there has to be the one asked for.
      if (cGUIMenu* room = gui->GetMenu(kRoom)) room->SetRect(-0.4247f, 0.0519f, -0.2218f, -0.312f);
    }
    if (tutorial.Bit(16) && !tutorial.Bit(17) && Used(ITEM_TUNER)) {
      tutorial.OpenStep(kTutorial(8));
      if (cGUIMenu* room = gui->GetMenu(kRoom)) room->SetEnabled(false);
    }
    // With the room in front the check isn't posted again. Whatever may open a step here later
    // must call PostCheck, as ActivateScene and CloseStep do.
    return;
  }
  if (tutorial.Bit(TUT_ON)) {
    const bool guitarUp = Receives(kGuitarZoom) && !Bit(BIT_TUNED) && Bit(BIT_GUITAR_OPEN);
    if (tutorial.Bit(12) && !tutorial.Bit(13) && guitarUp && tunerWaits) {
      tutorial.OpenStep(kTutorial(6));
      if (cGUIMenu* shade = gui->GetMenu(MENU_MODAL_SHADE)) shade->SetEnabled(false);
      // The area left open covers nearly all of the tuner's slot, so the tuner can still be placed
      // while the step is shown.
      if (cGUIMenu* guitar = gui->GetMenu(kGuitarZoom)) guitar->SetRect(0.0128f, 0.4954f, 0.5616f, -0.1767f);
      return;
    }
    // Step 7 waits until the tuner is in place. Bit 14 comes from closing step 6, which TunerUsed
    // does even if the player hasn't.
    if (tutorial.Bit(14) && !tutorial.Bit(15) && guitarUp && Found(ITEM_TUNER) && Used(ITEM_TUNER)) {
      tutorial.OpenStep(kTutorial(7));
      if (cGUIMenu* shade = gui->GetMenu(MENU_MODAL_SHADE)) shade->SetEnabled(false);
      if (cGUIMenu* guitar = gui->GetMenu(kGuitarZoom)) guitar->SetRect(-0.5871f, 0.5285f, 0.5721f, 0.3691f);
      return;
    }
  }
  // While the room isn't taking input and no step opened, the check keeps posting itself. That way
  // a step can open as soon as its conditions come true inside a close-up.
  tutorial.PostCheck();
}

void cScene2::CloseStep(int step, void* sender) {
  const cStepClose& close = kStepCloses[step - 5];
  // The bits are set only if the tutorial accepts the close. A refused one changes nothing, so a
  // repeated close event doesn't move the tutorial on.
  if (!tutorial.CloseStep(kTutorial(step), sender, close.nullLine, close.closedEvent)) return;
  tutorial.SetBit(close.doneBit);
  tutorial.SetBit(close.nextBit);
  // The wait is 1 or 1.5 seconds depending on the step, so the next pop-up doesn't follow the
  // closed one at once.
  tutorial.PostCheck(close.checkAfter);
}

REGISTER_CARTRIDGE(cScene2, cScene2::CART_SCENE_2)
