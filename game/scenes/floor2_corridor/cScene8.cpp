#include "game/scenes/floor2_corridor/cScene8.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utils.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene8;

namespace {

// Steps of the bit rules.
enum : int {
  STEP_DRIP_DRY = 1,
  STEP_PAIRS_GONE,
  STEP_RADIO_READY,
  STEP_RADIO_OPEN,
  STEP_LIGHTS_GONE,
  STEP_BOX_OPEN,
  STEP_RIGHT_CONNECTED,
  STEP_LEFT_CONNECTED,
  STEP_NEEDLE_ONE,
  STEP_NEEDLE_BOTH,
};

constexpr int kRoom = MENU_SCENE_8;
constexpr int kBox = MENU_SCENE_8_SWITCH_BOX_ZOOM;
constexpr int kRadio = MENU_SCENE_8_RADIO_ZOOM;

// The lines this scene logs under its own name.
constexpr wchar_t kSource[] = L"cScene8";
constexpr int kMapQueryLine = 311;
constexpr cLogLine kKnobTurnedWithoutKnob{kSource, 1489};

constexpr Vec2 kNeedlePivot{0.0203f, 0.2894f};
constexpr Vec2 kLampPivot{0.0233f, 0.3721f};
constexpr Vec2 kButtonCentre{-0.0008f, 0.0083f};
constexpr float kKnobTurn = 0.69813174f;  // a ninth of a turn
constexpr float kSlideTime = 0.5f;
constexpr float kKnobTime = 0.25f;
constexpr Rect4f kMosaicBlock{-0.3902f, -0.3766f, -0.1526f, -0.4548f};

// ---------------------------------------------------------------- files

constexpr const wchar_t* kDripFrames[] = {
    L"dropF0.png",  L"dropF1.png",  L"dropF2.png",  L"dropF3.png",  L"dropF4.png",  L"dropF5.png",  L"dropF6.png",
    L"dropF7.png",  L"dropF8.png",  L"dropF9.png",  L"dropF10.png", L"dropF11.png", L"dropF12.png", L"dropF13.png",
    L"dropF14.png", L"dropF15.png", L"dropF16.png", L"dropF17.png", L"dropF18.png", L"dropF19.png", L"dropF20.png",
    L"dropF21.png", L"dropF22.png", L"dropF23.png", L"dropF24.png", L"dropF25.png", L"dropF26.png", L"dropF27.png",
    L"dropF28.png", L"dropF29.png", L"dropF30.png", L"dropF31.png", L"dropF32.png", L"dropF33.png", L"dropF34.png",
    L"dropF35.png", L"dropF36.png", L"dropF37.png", L"dropF38.png", L"dropF39.png", L"dropF40.png", L"dropF41.png",
    L"dropF42.png"};
constexpr const wchar_t* kCoverFrames[] = {L"zmS_connCoverF0.png", L"zmS_connCoverF1.png"};
constexpr const wchar_t* kRightBottomFrames[] = {L"zmS_sdRightBottomF0.png", L"zmS_sdRightBottomF1.png",
                                                 L"zmS_sdRightBottomF2.png", L"zmS_sdRightBottomF3.png",
                                                 L"zmS_sdRightBottomF4.png"};
constexpr const wchar_t* kLeftBottomFrames[] = {L"zmS_sdLeftBottomF0.png", L"zmS_sdLeftBottomF1.png",
                                                L"zmS_sdLeftBottomF2.png", L"zmS_sdLeftBottomF3.png",
                                                L"zmS_sdLeftBottomF4.png"};
constexpr const wchar_t* kRightTopFrames[] = {L"zmS_sdRightTopF0.png", L"zmS_sdRightTopF1.png",
                                              L"zmS_sdRightTopF2.png", L"zmS_sdRightTopF3.png",
                                              L"zmS_sdRightTopF4.png"};
constexpr const wchar_t* kLeftTopFrames[] = {L"zmS_sdLeftTopF0.png", L"zmS_sdLeftTopF1.png", L"zmS_sdLeftTopF2.png",
                                             L"zmS_sdLeftTopF3.png", L"zmS_sdLeftTopF4.png"};

// ---------------------------------------------------------------- the room, in drawing order

constexpr unsigned kGlow = kAdditive | kLinear;

constexpr cBuildRow kRoomBack[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_LOW, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_RADIO, .picture = L"radio.png", .at = At(-0.2293f, 0.2338f)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.2007f, 0.1616f),
                .flags = kGlow | kHidden},
    // Placed by its bottom centre in BuildMenus.
    cPictureRow{.id = CMP_DUST_SHEET, .picture = L"dust.png", .flags = kLinear, .alpha = 0.0f},
};

constexpr cBuildRow kRoomDust[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_DUST_BOTTOM, .picture = L"overDustBottom.png", .at = At(0.3060f, -0.2323f)},
    cPictureRow{.id = CMP_DUST_TOP, .picture = L"overDustTop.png", .at = CentreAt(0.3661f, 0.4789f)},
};

constexpr cBuildRow kRoomRadioAndBox[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_RADIO_SMALL, .picture = L"radioSmall.png", .at = At(0.0293f, -0.0564f)},
    cPictureRow{.id = CMP_RADIO_OPEN_SMALL, .picture = L"radioOpenSmall.png", .at = CentreAt(0.0774f, -0.1195f)},
    cPictureRow{.id = CMP_GEARS_SMALL, .picture = L"gearsSmall.png", .at = At(0.0278f, -0.0985f)},
    cPictureRow{.id = CMP_RADIO_GREEN_SMALL, .picture = L"greenLightSmall.png", .at = CentreAt(0.1045f, -0.1240f),
                .flags = kGlow | kHidden},
    cPictureRow{.id = CMP_KEY_SMALL, .picture = L"keySmall.png", .at = CentreAt(0.0789f, -0.1180f), .flags = kHidden},
    cPickupRow{.item = ITEM_RUST_REMOVER, .picture = L"rustRemoverSmall.png", .at = At(0.5841f, -0.0910f)},
    cSparkleRow{.window = SPARKLE_RUST_REMOVER, .target = ITEM_RUST_REMOVER, .at = {0.6247f, -0.1857f}},
    cPictureRow{.id = CMP_SWITCH_ON, .picture = L"electricSwitchOn.png", .at = At(-0.6037f, 0.0819f), .flags = kHidden},
    cPictureRow{.id = CMP_SWITCH_DOWN, .picture = L"electricSwitchDown.png", .at = At(-0.5555f, -0.1827f), .flags = kHidden},
    cPictureRow{.id = CMP_LEFT_GOOD, .picture = L"conection0good.png", .at = At(-0.5706f, 0.0865f), .flags = kHidden},
    cPictureRow{.id = CMP_LEFT_BAD, .picture = L"conection0bad.png", .at = At(-0.5706f, 0.0865f), .flags = kHidden},
};

constexpr cBuildRow kRoomRightConnection[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_ROOM_LEFT_GLOW, .picture = L"light_spark.png", .at = CentreAt(-0.5661f, -0.0068f),
                .flags = kGlow | kHidden},
    cPictureRow{.id = CMP_RIGHT_GOOD, .picture = L"conection1good.png", .at = At(-0.5495f, 0.0865f), .flags = kHidden},
    cPictureRow{.id = CMP_RIGHT_BAD, .picture = L"conection1bad.png", .at = At(-0.5495f, 0.0865f), .flags = kHidden},
};

constexpr cBuildRow kRoomNeedles[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_ROOM_RIGHT_GLOW, .picture = L"light_spark.png", .at = CentreAt(-0.5420f, -0.0098f),
                .flags = kGlow | kHidden},
    cPictureRow{.id = CMP_ROOM_NEEDLE_REST, .picture = L"needle0.png", .at = CentreAt(-0.5420f, 0.1286f)},
    cPictureRow{.id = CMP_ROOM_NEEDLE_ONE, .picture = L"needle1.png", .at = CentreAt(-0.5676f, 0.1331f),
                .flags = kHidden},
    cPictureRow{.id = CMP_ROOM_NEEDLE_BOTH, .picture = L"needle2.png", .at = CentreAt(-0.5736f, 0.1105f),
                .flags = kHidden},
    cPictureRow{.id = CMP_SHADOW, .picture = L"shadow.png", .at = AtOrigin(), .size = Scaled(2.0f)},
    cJournalPageRow{.picture = L"journal0.png", .at = CentreAt(-0.2864f, -0.3015f),
                    .hit = {-0.3390f, -0.2729f, -0.2308f, -0.3225f}, .glintAt = {-0.2864f, -0.3015f},
                    .glintAlpha = 1.0f, .glintScale = 1.0f,
                    .large = L"data/journal/scene8a.png", .entry = JOURNAL_PAGE_ENTRY, .readKey = L"hint3"},
};

constexpr cBuildRow kRoomFront[] = {
    cInMenuRow{kRoom},
    cFlipbookRow{.id = CMP_DRIP, .frames = kDripFrames, .duration = 2.5f, .at = At(-0.3195f, 0.0669f),
                 .hover = EV_SCENE_8_DRIP_HOVERED},
    cPictureRow{.id = CMP_LAMP_LIGHT, .picture = L"light_1200_700.png", .at = CentreAt(-0.0053f, 0.0504f),
                .size = Pixels(1220, 700), .flags = kGlow},
    cPictureRow{.id = CMP_LAMP, .picture = L"lamp.png", .at = At(-0.0759f, 0.4563f), .flags = kLinear},
    cHotspotRow{.id = CMP_BOX_HOTSPOT, .hit = {-0.6397f, 0.1240f, -0.4864f, -0.1496f},
                .click = EV_SCENE_8_OPEN_SWITCH_BOX, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_BOX_SPOT, .target = CMP_BOX_HOTSPOT, .at = {-0.5555f, -0.0128f}, .period = 3.25f},
    // Taken within its hit area (BuildMenus), not by its pixels.
    cPictureRow{.id = ITEM_MOSAIC_PART, .picture = L"mosaicpart.png", .at = CentreAt(-0.2819f, -0.4278f),
                .click = EV_SCENE_8_TAKE_MOSAIC_PART, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_MOSAIC_PART, .target = ITEM_MOSAIC_PART, .at = {-0.2639f, -0.4217f}, .period = 3.25f,
                .scale = 0.95f, .alpha = 1.0f},
};

constexpr cBuildRow kRoomRadioHotspot[] = {
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_RADIO_HOTSPOT, .hit = {-0.0188f, -0.0248f, 0.1691f, -0.1752f},
                .click = EV_SCENE_8_OPEN_RADIO, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_RADIO_SPOT, .target = CMP_RADIO_HOTSPOT, .at = {0.0804f, -0.1105f}, .period = 3.25f},
};

// ---------------------------------------------------------------- the switch box

constexpr cBuildRow kBoxBack[] = {
    cMenuRow{kBox},
    cPictureRow{.id = CMP_BOX_BACK, .picture = L"zmS_bg.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_BOX_NEEDLE, .picture = L"zmS_needle.png", .at = CentreAt(0.0188f, 0.3330f)},
    cPictureRow{.id = CMP_BOX_OVER_NEEDLE, .picture = L"zmS_overNeedle.png", .at = At(-0.0789f, 0.3225f)},
    cPictureRow{.id = CMP_BOX_RIGHT_CONNECTION, .picture = L"zmS_connectionRight.png", .at = At(-0.0338f, 0.1947f),
                .flags = kHidden},
};

constexpr cBuildRow kBoxLeftConnection[] = {
    cInMenuRow{kBox},
    cPictureRow{.id = CMP_BOX_RIGHT_GLOW, .picture = L"zmS_light_right_sparK.png", .at = CentreAt(0.0654f, -0.0053f),
                .size = Scaled(2.0f), .flags = kGlow | kHidden},
    cPictureRow{.id = CMP_BOX_LEFT_CONNECTION, .picture = L"zmS_connectionLeft.png", .at = At(-0.1556f, 0.1887f),
                .flags = kHidden},
};

constexpr cBuildRow kBoxFront[] = {
    cInMenuRow{kBox},
    cPictureRow{.id = CMP_BOX_LEFT_GLOW, .picture = L"zmS_light_left_sparK.png", .at = CentreAt(-0.0413f, -0.0083f),
                .size = Scaled(2.0f), .flags = kGlow | kHidden},
    cFlipbookRow{.id = CMP_COVER, .frames = kCoverFrames, .duration = 0.5f, .at = At(-0.1887f, 0.1767f),
                 .flags = kLinear},
    cPictureRow{.id = CMP_BOLT_FIRST, .picture = L"zmS_boltRightBottom.png", .at = CentreAt(0.1331f, -0.1631f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_BOLT_FIRST + 1, .picture = L"zmS_boltLeftBottom.png", .at = CentreAt(-0.0865f, -0.1857f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_BOLT_FIRST + 2, .picture = L"zmS_boltRightTop.png", .at = CentreAt(0.1361f, 0.1496f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_BOLT_LAST, .picture = L"zmS_boltLeftTop.png", .at = CentreAt(-0.0865f, 0.1481f),
                .flags = kLinear | kHidden},
    cPictureRow{.id = CMP_SCREW_SHADOW, .picture = L"zmS_screwDriveShadow.png", .at = AtOrigin(), .flags = kHidden},
    cFlipbookRow{.id = FIRST_SCREW - 1000, .frames = kRightBottomFrames, .duration = 0.75f, .at = At(0.0940f, -0.1511f),
                 .flags = kHidden},
    cFlipbookRow{.id = FIRST_SCREW - 999, .frames = kLeftBottomFrames, .duration = 0.75f, .at = At(-0.1000f, -0.1270f),
                 .flags = kHidden},
    cFlipbookRow{.id = FIRST_SCREW - 998, .frames = kRightTopFrames, .duration = 0.75f, .at = At(0.0955f, 0.1676f), .flags = kHidden},
    cFlipbookRow{.id = LAST_SCREW - 1000, .frames = kLeftTopFrames, .duration = 0.75f, .at = At(-0.1466f, 0.1646f), .flags = kHidden},
    // The screwdriver on the cover: the kit answers nothing held, another
    // item and the screwdriver, which sets the cover bit and is used up.
    cSlotRow{.id = CMP_COVER_HOTSPOT, .hit = {-0.1301f, 0.2067f, 0.1782f, -0.2097f}, .click = EV_SCENE_8_COVER_CLICKED,
             .item = ITEM_SCREWDRIVER, .hint = L"hint0", .bit = BIT_COVER_OFF},
    cSparkleRow{.window = SPARKLE_COVER, .target = CMP_COVER_HOTSPOT, .at = {0.0158f, -0.0098f}, .period = 4.0f},
    cPictureRow{.id = CMP_BOX_OVER_COVER, .picture = L"zmS_overCover.jpg", .at = At(-0.1586f, -0.2864f), .size = Pixels(256, 193)},
    cPictureRow{.id = CMP_BOX_SHADE, .at = At(-0.1586f, -0.2864f), .size = Pixels(256, 193), .opacity = 0.85f,
                .colour = {0.0f, 0.0f, 0.0f}},
    // The two connections take the scissors, which stay on the pointer for
    // the second (the scene reports the use when both are made); they take
    // clicks once the cover is off.
    cSlotRow{.id = CMP_LEFT_HOTSPOT, .hit = {-0.0880f, 0.2037f, 0.0068f, -0.2158f},
             .click = EV_SCENE_8_CONNECTION_CLICKED, .item = ITEM_SCISSORS, .hint = L"hint1",
             .bit = BIT_LEFT_CONNECTION, .use = eItemUse::Keep},
    cSparkleRow{.window = CMP_LEFT_CONNECTION_SPARKLE, .target = CMP_LEFT_HOTSPOT, .at = {-0.0459f, -0.0053f},
                .postNow = false, .period = 4.0f},
    cSlotRow{.id = CMP_RIGHT_HOTSPOT, .hit = {0.0083f, 0.2007f, 0.1075f, -0.2052f},
             .click = EV_SCENE_8_CONNECTION_CLICKED, .item = ITEM_SCISSORS, .hint = L"hint1",
             .bit = BIT_RIGHT_CONNECTION, .use = eItemUse::Keep},
    cSparkleRow{.window = CMP_RIGHT_CONNECTION_SPARKLE, .target = CMP_RIGHT_HOTSPOT, .at = {0.0579f, -0.0008f},
                .postNow = false, .period = 4.0f},
};
constexpr cFrameLook kBoxFrame{.firstComponentId = CMP_DIALOG_FRAME_BASE, .decorUpper = false, .decorTopLeft = true,
                               .decorTopRight = true, .decorBottomLeft = true, .decorBottomRight = true};

// ---------------------------------------------------------------- the radio

// Either knob fits either socket; once in, it is the knob that turns its ring.
constexpr int kRightKnobToo[] = {ITEM_RIGHT_KNOB};
constexpr int kLeftKnobToo[] = {ITEM_LEFT_KNOB};

constexpr cPlace kLeftLightPlaces[] = {At(-0.1526f, 0.0609f), At(-0.1872f, 0.1225f), At(-0.1902f, -0.0128f),
    At(-0.2533f, -0.0654f), At(-0.3270f, -0.0368f), At(-0.3721f, 0.0203f), At(-0.3751f, 0.0940f), At(-0.3315f, 0.1451f),
    At(-0.2579f, 0.1601f)};
constexpr cPlace kRightLightPlaces[] = {At(0.0684f, 0.0579f), At(0.2774f, 0.0173f), At(0.1586f, 0.1601f),
    At(0.1571f, -0.0474f), At(0.2759f, 0.0940f), At(0.0925f, -0.0113f), At(0.0940f, 0.1225f), At(0.2338f, -0.0293f),
    At(0.2308f, 0.1526f)};

constexpr auto kRadioBack = JoinRows(
    cMenuRow{kRadio},
    cPictureRow{.id = CMP_RADIO_BACK, .picture = L"zmR_bg0.jpg", .at = At(-0.4954f, 0.4819f)},
    cPictureRow{.id = CMP_RADIO_BACK_RIGHT, .picture = L"zmR_bg1.png", .at = OnPixel(768, 320)},
    cPictureRow{.id = CMP_DOOR, .picture = L"zmR_openDoor.png", .at = At(-0.1947f, 0.0789f), .flags = kHidden},
    cPictureRow{.id = ITEM_KEY, .picture = L"zmR_key.png", .at = At(-0.1902f, -0.0413f),
                .flags = kLinear | kHidden | kDisabled, .click = EV_SCENE_8_TAKE_KEY, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = CMP_KEY_SPARKLE, .target = ITEM_KEY, .at = {-0.0549f, -0.0759f}, .postNow = false,
                .period = 4.0f},
    cPictureRow{.id = CMP_LEFT_BAR, .picture = L"zmR_bar.png", .at = At(-0.3150f, 0.0293f), .flags = kLinear},
    cPictureRow{.id = CMP_LEFT_MASK, .picture = L"zmR_blackMask.png", .at = At(-0.4157f, 0.1962f)},
    cPictureRow{.id = CMP_LEFT_GEAR, .picture = L"zmR_gear.png", .at = At(-0.4187f, 0.1992f), .flags = kLinear},
    cPictureRow{.id = CMP_LEFT_KNOB, .picture = L"zmR_switch.png", .at = At(-0.3225f, 0.1030f), .flags = kLinear | kHidden},
    cSlotRow{.id = CMP_LEFT_KNOB, .click = EV_SCENE_8_KNOB_CLICKED, .item = ITEM_LEFT_KNOB, .orItems = kRightKnobToo,
             .hint = L"hint2", .sound = SND_KNOB_IN, .bit = BIT_LEFT_KNOB, .keepEnabled = true, .onPicture = true,
             .fullHover = EV_CURSOR_HAND},
    cSparkleRow{.window = CMP_LEFT_KNOB_SPARKLE, .target = CMP_LEFT_KNOB, .at = {-0.2263f, 0.0083f},
                .period = 4.0f},
    cPictureRow{.id = CMP_LEFT_SHADOW, .picture = L"zmR_switchShadow.png", .at = At(-0.3240f, 0.0669f),
                .flags = kHidden},
    Rows<L"zmR_l%d.png">(cPictureRow{.id = CMP_LEFT_LIGHT_FIRST, .flags = kLinear}, kLeftLightPlaces),
    cPictureRow{.id = CMP_RIGHT_BAR, .picture = L"zmR_bar.png", .at = At(0.1195f, 0.0293f), .flags = kLinear},
    cPictureRow{.id = CMP_RIGHT_MASK, .picture = L"zmR_blackMask.png", .at = At(0.0293f, 0.1977f)},
    cPictureRow{.id = CMP_RIGHT_GEAR, .picture = L"zmR_gear.png", .at = At(0.0338f, 0.1992f), .flags = kLinear},
    cPictureRow{.id = CMP_RIGHT_KNOB, .picture = L"zmR_switch.png", .at = At(0.1286f, 0.1030f), .flags = kLinear | kHidden},
    cSlotRow{.id = CMP_RIGHT_KNOB, .click = EV_SCENE_8_KNOB_CLICKED, .item = ITEM_RIGHT_KNOB, .orItems = kLeftKnobToo,
             .hint = L"hint2", .sound = SND_KNOB_IN, .bit = BIT_RIGHT_KNOB, .keepEnabled = true, .onPicture = true,
             .fullHover = EV_CURSOR_HAND},
    cSparkleRow{.window = CMP_RIGHT_KNOB_SPARKLE, .target = CMP_RIGHT_KNOB, .at = {0.2263f, 0.0098f},
                .period = 4.0f},
    cPictureRow{.id = CMP_RIGHT_SHADOW, .picture = L"zmR_switchShadow.png", .at = At(0.1270f, 0.0669f),
                .flags = kHidden},
    Rows<L"zmR_r%d.png">(cPictureRow{.id = CMP_RIGHT_LIGHT_FIRST, .flags = kLinear}, kRightLightPlaces)
);

constexpr cBuildRow kRadioFront[] = {
    cInMenuRow{kRadio},
    cPictureRow{.id = CMP_GREEN_LIGHT, .picture = L"zmR_greenLight.png", .at = CentreAt(0.3180f, -0.1511f),
                .flags = kGlow | kHidden},
};
constexpr cFrameLook kRadioFrame{.firstComponentId = 512, .decorUpper = false, .decorTopLeft = false,
                                 .decorTopRight = true, .decorBottomLeft = false, .decorBottomRight = false};

// The light nudges by light id - 20 and - 34: a few pixels that make each
// pair meet exactly.
constexpr Vec2 kLeftNudges[9] = {{0, 0},      {0.002f, 0}, {0, -0.0015f}, {0, 0},     {0, -0.003f},
                                 {0, -0.003f}, {0, -0.002f}, {0, 0},       {0.001f, 0}};
constexpr Vec2 kRightNudges[9] = {{0.001f, 0}, {0, -0.002f}, {0, -0.0015f}, {0, 0}, {0, -0.002f},
                                  {0, 0},      {0, 0},       {0, 0},        {0, 0}};

constexpr int kSparkSequenceRoomAndRight[] = {6, 3, 0, 5, 1, 0, 4, 1, 0, 1, 2, 1, 3};
constexpr int kSparkSequenceLeft[] = {2, 4, 0, 6, 1, 2, 5, 3};

// ---------------------------------------------------------------- hints

constexpr cHintRow kHints[] = {
    {.notFound = ITEM_RUST_REMOVER, .menu = kRoom, .spot = {0.6217f, -0.1962f}},
    {.found = ITEM_SCREWDRIVER, .notUsed = ITEM_SCREWDRIVER, .menu = kRoom, .spot = {-0.5525f, -0.0113f},
     .closeUp = kBox, .inside = {0.0218f, -0.0158f}},
    {.found = ITEM_SCISSORS, .notUsed = ITEM_SCISSORS, .bitSet = BIT_COVER_OFF, .menu = kRoom,
     .spot = {-0.5525f, -0.0113f}, .closeUp = kBox, .inside = {0.0218f, -0.0158f}},
    // A knob: inside, at the empty slot (the right one once the left is in).
    {.found = ITEM_LEFT_KNOB, .notUsed = ITEM_LEFT_KNOB, .bitSet = BIT_LEFT_KNOB, .menu = kRoom,
     .spot = {0.0774f, -0.1060f}, .closeUp = kRadio, .inside = {0.2248f, 0.0038f}},
    {.found = ITEM_LEFT_KNOB, .notUsed = ITEM_LEFT_KNOB, .bitClear = BIT_LEFT_KNOB, .menu = kRoom,
     .spot = {0.0774f, -0.1060f}, .closeUp = kRadio, .inside = {-0.2293f, 0.0023f}},
    {.found = ITEM_RIGHT_KNOB, .notUsed = ITEM_RIGHT_KNOB, .bitSet = BIT_LEFT_KNOB, .menu = kRoom,
     .spot = {0.0774f, -0.1060f}, .closeUp = kRadio, .inside = {0.2248f, 0.0038f}},
    {.found = ITEM_RIGHT_KNOB, .notUsed = ITEM_RIGHT_KNOB, .bitClear = BIT_LEFT_KNOB, .menu = kRoom,
     .spot = {0.0774f, -0.1060f}, .closeUp = kRadio, .inside = {-0.2293f, 0.0023f}},
    // The key step and the mosaic part follow from the constructor.
};

// ---------------------------------------------------------------- what the bits restore

// The drip, the radio and the switch box as the player left them; the
// live actions play their own animations, so every look is a restore.
constexpr cEffect kDripDry[] = {SceneStep(STEP_DRIP_DRY).OnRestore()};
constexpr cEffect kPairsGone[] = {SceneStep(STEP_PAIRS_GONE).OnRestore()};
constexpr cEffect kLeftKnobIn[] = {Show(kRadio, CMP_LEFT_SHADOW)};
constexpr cEffect kRightKnobIn[] = {Show(kRadio, CMP_RIGHT_SHADOW)};
constexpr cEffect kRadioReady[] = {SceneStep(STEP_RADIO_READY).OnRestore()};
constexpr cEffect kRadioOpen[] = {
    Show(kRadio, CMP_GREEN_LIGHT).OnRestore(),      Show(kRadio, CMP_DOOR).OnRestore(),
    Show(kRadio, ITEM_KEY).OnRestore(),             Enable(kRadio, ITEM_KEY).OnRestore(),
    SceneStep(STEP_RADIO_OPEN).OnRestore(),         Hide(kRoom, CMP_RADIO_OPEN_SMALL).OnRestore(),
    Show(kRoom, CMP_RADIO_GREEN_SMALL).OnRestore(), Show(kRoom, CMP_KEY_SMALL).OnRestore()};
constexpr cEffect kKeyTaken[] = {Disable(kRoom, CMP_RADIO_HOTSPOT).OnRestore(), Hide(kRoom, CMP_KEY_SMALL).OnRestore(),
                                 Hide(kRadio, ITEM_KEY).OnRestore(), Disable(kRadio, ITEM_KEY).OnRestore()};
constexpr cEffect kLightsGone[] = {SceneStep(STEP_LIGHTS_GONE).OnRestore()};
constexpr cEffect kBoxOpen[] = {SceneStep(STEP_BOX_OPEN).OnRestore()};
constexpr cEffect kRightConnected[] = {SceneStep(STEP_RIGHT_CONNECTED).OnRestore()};
constexpr cEffect kLeftConnected[] = {SceneStep(STEP_LEFT_CONNECTED).OnRestore()};
constexpr cEffect kNeedleOne[] = {SceneStep(STEP_NEEDLE_ONE).OnRestore()};
constexpr cEffect kBoxDone[] = {Disable(kRoom, CMP_BOX_HOTSPOT).OnRestore(), SceneStep(STEP_NEEDLE_BOTH).OnRestore()};

constexpr cEffect kBoxShut[] = {Disable(kBox, CMP_LEFT_HOTSPOT), Disable(kBox, CMP_RIGHT_HOTSPOT)};

constexpr cBitRule kRules[] = {
    {IsClear(BIT_COVER_OFF), {}, kBoxShut},
    {IsSet(BIT_DRIP_SEEN), {}, kDripDry},
    {{}, {}, kPairsGone},
    {IsSet(BIT_LEFT_KNOB), {}, kLeftKnobIn},
    {IsSet(BIT_RIGHT_KNOB), {}, kRightKnobIn},
    {IsSet(BIT_LEFT_KNOB), IsSet(BIT_RIGHT_KNOB), kRadioReady},
    {IsSet(BIT_RADIO_SOLVED), {}, kRadioOpen},
    {IsSet(BIT_KEY_TAKEN), IsSet(BIT_RADIO_SOLVED), kKeyTaken},
    {IsSet(BIT_SOLVED_BY_PLAY), IsSet(BIT_RADIO_SOLVED), kLightsGone},
    {IsSet(BIT_COVER_OFF), {}, kBoxOpen},
    {IsSet(BIT_RIGHT_CONNECTION), IsSet(BIT_COVER_OFF), kRightConnected},
    {IsSet(BIT_RIGHT_CONNECTION), IsClear(BIT_BOX_DONE), kNeedleOne},
    {IsSet(BIT_LEFT_CONNECTION), IsSet(BIT_COVER_OFF), kLeftConnected},
    {IsSet(BIT_LEFT_CONNECTION), IsClear(BIT_BOX_DONE), kNeedleOne},
    {IsSet(BIT_BOX_DONE), IsSet(BIT_COVER_OFF), kBoxDone},
};

// ---------------------------------------------------------------- the unscrewing, radio lines

// The screwdriver takes the four screws one after the other, the cover
// opens and its bolts fall: input is locked until the cover drops away.
// The handlers chain the steps between (each screw's end posts the next,
// the cover's bolts post the drop).
constexpr cStep kUnscrewSteps[] = {{EV_SCENE_8_NEXT_SCREW, 0.0f, FIRST_SCREW}, {EV_SCENE_8_DROP_COVER, kByTween}};
constexpr int kUnscrewSide[] = {EV_SCENE_8_SCREW_DONE, EV_SCENE_8_NEXT_SCREW, EV_SCENE_8_OPEN_COVER,
                                EV_SCENE_8_COVER_OPENED, EV_SCENE_8_BOX_OPENED, EV_SCENE_8_BOLT_FALL};
constexpr cSequenceRow kUnscrew{.steps = kUnscrewSteps, .sideEvents = kUnscrewSide};
constexpr const cSequenceRow* kSequences[] = {&kUnscrew};

// The power's line once both connections are made, the radio's once it is open.
constexpr cRadioRow kRadioLines[] = {
    {.event = EV_SCENE_8_RADIO_LINE_POWER, .line = RADIO_LINE_POWER, .playedBit = BIT_LINE_POWER,
     .needBit = BIT_LEFT_CONNECTION, .alsoBit = BIT_RIGHT_CONNECTION},
    {.event = EV_SCENE_8_RADIO_LINE_SOLVED, .line = RADIO_LINE_SOLVED, .playedBit = BIT_LINE_SOLVED,
     .needBit = BIT_RADIO_SOLVED},
};

constexpr int kCancelOnUnload[] = {
    110371, 110372, 110373, 110374, 110375, 110376, 110377, 110378, 110379, 110380, 110381, 110382,
    110383, 110384, 110385, 110386, 110387, 110388, 110389, 110390, 110391, 110392, 110393, 110394,
    110395, 110396, 110397, 110398, 110399, 110400, 110401, 110402, 110403, 110404, 110405, 110406};

constexpr cIdRange kOwnIds[] = {{108168, 108169}, {108332, 108333}, {110369, 110407}};

constexpr cSceneValues kValues{
    .scene = 8,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_7,
    .ambience = SND_AMBIENCE_07_TECHICAL,
    .moodAt = eMoodAt::First,
    .leaveSound = 0,
    .folder = L"data/scene8/",
    .mapQueryLine = kMapQueryLine,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {.centerY = 318},
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadioLines,
    .hints = kHints,
    .ownIds = kOwnIds,
};


// A spark strip over a grid of equal cells, centred and hidden; its frames
// 0 to n - 1 and then `more`.
cAnimatedWindowUV2* AddSparkStrip(int menu, int id, cTexture* picture, int frames, int cellWidth, int cellHeight,
                                  Vec2 centre, std::span<const int> more) {
  cAnimatedWindowUV2* strip = AddGridStrip(menu, 0, id, picture, frames, cellWidth, cellHeight, Vec2(0.0f, 0.0f), 2.0f);
  if (!strip) return nullptr;
  strip->SetCenter(centre);
  for (int frame : more) strip->AddFrame(frame, 1);
  strip->SetVisible(false);
  return strip;
}

// The dust emitters: points of the scene's emitter file, created stopped.
void AddDust(int menu, int id, cTexture* picture, const wchar_t* section, Vec2 endSize, Vec2 speedMin, Vec2 speedMax,
             float burstPeriod, int rate, int burst, const std::wstring& pointFile) {
  cGUIManager* gui = Gui();
  cEmitterP* dust = gui ? gui->AddEmitterP(menu) : nullptr;
  if (!dust) return;
  dust->Create(0, id, picture, Vec2(1.0f, 2.0f), Vec2(0.04f, 0.05f), endSize, speedMin, speedMax, Vec2(0.1f, 0.3f),
               burstPeriod, rate, burst, 0, Vec2(148, 148), Vec2(143, 143), Vec2(121, 121), 256);
  dust->LoadPoints(pointFile.c_str(), section, L"<end>");
  dust->SetRenderStates(kRenderBlend);
  dust->SetTextureFilter(kFilterPoint);
  dust->SetAlpha(0.85f);
}

// Flicker D: the second spark's glow.
float SecondSparkFlicker(float t) {
  const float v = ((std::sin(21.0f * t) + 1.0f) * 0.13f + (std::sin(15.0f * t) + 1.0f) * 0.27f +
                   (std::sin(7.0f * t) + 1.0f) * 0.25f + (std::cos(1.2f * t) + 1.0f) * 0.25f +
                   (std::cos(t) + 1.0f) * 0.15f + (std::cos(t) + 0.15f) * 0.05f) /
                  2.0f;
  return v < 1.0f ? v : 1.0f;
}

cGUITransform* Tween(iGUIComponent* c) { return c->GetTransform(); }

Vec2 Position(iGUIComponent* c) { return *c->GetPosition(); }

}  // namespace

const cHandlerRow cScene8::kHandlers[] = {
    // The room.
    On(EV_SCENE_8_TAKE_MOSAIC_PART, &cScene8::TakeMosaicPart),
    On(EV_CLOSE_CLOSEUP, &cScene8::PostHintMode),
    Relay(EV_SCENE_8_MOSAIC_PART_TAKEN, EV_CLEAR_BACK_ZONE_BLOCKS),
    On(EV_SCENE_8_DRIP_HOVERED, &cScene8::DripHovered),
    On(EV_SCENE_8_SHAKE, &cScene8::Shake),
    On(EV_SCENE_8_DUST_START, &cScene8::DustStart),
    On(EV_SCENE_8_DUST_FALL, &cScene8::DustFall),
    On(EV_SCENE_8_DUST_SECOND_BURST, &cScene8::DustSecondBurst),
    On(EV_SCENE_8_STOP_EMITTER, &cScene8::StopEmitter),
    On(EV_SCENE_8_LAMP_SWING, &cScene8::LampSwing),
    // The switch box.
    On(EV_SCENE_8_OPEN_SWITCH_BOX, &cScene8::OpenSwitchBox),
    On(EV_SCENE_8_COVER_CLICKED, &cScene8::CoverUsed),
    On(EV_SCENE_8_NEXT_SCREW, &cScene8::NextScrew),
    On(EV_SCENE_8_SCREW_DONE, &cScene8::ScrewDone),
    On(EV_SCENE_8_OPEN_COVER, &cScene8::OpenCover),
    On(EV_SCENE_8_COVER_OPENED, &cScene8::CoverOpened),
    On(EV_SCENE_8_BOLT_FALL, &cScene8::BoltFall),
    On(EV_SCENE_8_BOX_OPENED, &cScene8::ShowBoxOpened),
    On(EV_SCENE_8_DROP_COVER, &cScene8::DropCover),
    On(EV_SCENE_8_CONNECTION_CLICKED, &cScene8::ConnectionClicked),
    On(EV_SCENE_8_BOX_DONE, &cScene8::BoxDone),
    On(EV_SCENE_8_CLOSE_BOX_ZOOM, &cScene8::CloseBoxZoom),
    On(EV_SCENE_8_LEFT_SPARK_ON, &cScene8::SparksEvent),
    On(EV_SCENE_8_LEFT_SPARK_OFF, &cScene8::SparksEvent),
    On(EV_SCENE_8_RIGHT_SPARK_ON, &cScene8::SparksEvent),
    On(EV_SCENE_8_RIGHT_SPARK_OFF, &cScene8::SparksEvent),
    // The radio.
    On(EV_SCENE_8_OPEN_RADIO, &cScene8::OpenRadio),
    On(EV_SKIP_PUZZLE, &cScene8::SkipRadio),
    On(EV_SCENE_8_KNOB_CLICKED, &cScene8::KnobClickedEvent),
    On(EV_SCENE_8_KNOB_TURNED, &cScene8::KnobTurned),
    On(EV_SCENE_8_KNOB_WIGGLE_DONE, &cScene8::KnobWiggleDone),
    On(EV_SCENE_8_BUTTON_PRESSED, &cScene8::PressButton),
    On(EV_SCENE_8_COMPARE_LIGHTS, &cScene8::CompareLights),
    On(EV_SCENE_8_LIGHTS_MATCH, &cScene8::LightsMatch),
    On(EV_SCENE_8_LIGHTS_MISMATCH, &cScene8::LightsMismatch),
    On(EV_SCENE_8_LIGHTS_RETURN, &cScene8::LightsReturn),
    On(EV_SCENE_8_LIGHTS_BACK, &cScene8::LightsBack),
    On(EV_SCENE_8_CHECK_SOLVED, &cScene8::CheckSolved),
    On(EV_SCENE_8_RADIO_SOLVED, &cScene8::SolveRadio),
    On(EV_SCENE_8_TAKE_KEY, &cScene8::TakeKey),
    Reveal(EV_SCENE_8_KEY_READY, kRadio, ITEM_KEY, CMP_KEY_SPARKLE),
    // Steps of the bit rules.
    OnStep(STEP_DRIP_DRY, &cScene8::DripDry),
    OnStep(STEP_PAIRS_GONE, &cScene8::PairsGone),
    OnStep(STEP_RADIO_READY, &cScene8::RadioReady),
    OnStep(STEP_RADIO_OPEN, &cScene8::RadioStandsOpen),
    OnStep(STEP_LIGHTS_GONE, &cScene8::LightsGone),
    OnStep(STEP_BOX_OPEN, &cScene8::BoxStandsOpen),
    OnStep(STEP_RIGHT_CONNECTED, &cScene8::RightConnected),
    OnStep(STEP_LEFT_CONNECTED, &cScene8::LeftConnected),
    OnStep(STEP_NEEDLE_ONE, &cScene8::NeedleAtOne),
    OnStep(STEP_NEEDLE_BOTH, &cScene8::NeedleAtBoth),
};

cScene8::cScene8() : cSceneCartridge(kValues, kHandlers) {
  // The key: charged in the room too (the radio is open, only the key is left).
  auto keyWaits = [this] { return !Found(ITEM_KEY) && Bit(BIT_LEFT_KNOB) && Bit(BIT_RIGHT_KNOB); };
  hints.Add(keyWaits, kRoom, Vec2(0.0774f, -0.1060f));
  hints.Add(keyWaits, kRadio, Vec2(0.0098f, -0.0910f));
  hints.Add(cHintRow{.notFound = ITEM_MOSAIC_PART, .menu = kRoom, .spot = {-0.2639f, -0.4202f}}, kValues.scene);
}

// ---------------------------------------------------------------- Load

void cScene8::BuildMenus() {
  const std::wstring points = Path(L"emitter.txt");
  cTexture* dust = Tex(L"dust1.png");
  Build(kRoomBack);
  AddDust(kRoom, CMP_DUST_FALL, dust, L"emitter1", Vec2(0.07f, 0.09f), Vec2(-0.005f, 0.03f), Vec2(0.005f, 0.05f),
          0.0f, 40, 0, points);
  Build(kRoomDust);
  AddDust(kRoom, CMP_DUST_BURST, dust, L"emitter0", Vec2(0.06f, 0.08f), Vec2(-0.003f, -0.03f),
          Vec2(0.003f, -0.05f), 1.0f, 30, 10, points);
  Build(kRoomRadioAndBox);
  AddSparkStrip(kRoom, CMP_ROOM_LEFT_SPARKS, Tex(L"light_left_spark.png"), 7, 16, 16, Vec2(-0.5661f, -0.0068f),
               kSparkSequenceRoomAndRight);
  Build(kRoomRightConnection);
  AddSparkStrip(kRoom, CMP_ROOM_RIGHT_SPARKS, Tex(L"light_right_spark.png"), 7, 8, 16, Vec2(-0.5420f, -0.0128f),
               kSparkSequenceRoomAndRight);
  Build(kRoomNeedles);
  Build(kRoomFront);
  PlaceRoomPieces();

  Build(kBoxBack);
  if (auto* s = AddSparkStrip(kBox, CMP_BOX_RIGHT_SPARKS, Tex(L"zmS_right_spark.png"), 7, 32, 32,
                             Vec2(0.0639f, -0.0128f), kSparkSequenceRoomAndRight)) {
    s->SetRenderStates(kRenderAdditive);
    s->SetTextureFilter(kFilterLinear);
  }
  Build(kBoxLeftConnection);
  if (auto* s = AddSparkStrip(kBox, CMP_BOX_LEFT_SPARKS, Tex(L"zmS_left_spark.png"), 7, 32, 64,
                             Vec2(-0.0444f, -0.0053f), kSparkSequenceLeft)) {
    s->SetRenderStates(kRenderAdditive);
    s->SetTextureFilter(kFilterLinear);
  }
  Build(kBoxFront);
  PostDialogFrame(kBox, 500, 520, kBoxFrame);
  screwSpots[0] = Vec2(0.1421f, -0.2143f);
  screwSpots[1] = Vec2(-0.0774f, -0.2398f);
  screwSpots[2] = Vec2(0.1421f, 0.0880f);
  screwSpots[3] = Vec2(-0.0804f, 0.0910f);

  Build(kRoomRadioHotspot);
  BuildRadio();
}

// The radio's close-up: its rows, the knobs' round hit areas, the mirrored
// right side, the button, the cap and the frame.
void cScene8::BuildRadio() {
  knobPivots[0] = Vec2(-0.2263f, 0.0083f);
  knobPivots[1] = Vec2(0.2248f, 0.0083f);
  Build(kRadioBack);
  // The back picture, placed by its top-left corner, is larger than the
  // frame: it is cut at the frame's inside edge, right and bottom.
  Vec2 insideBottomRight;
  VirtualToWorld(&insideBottomRight, 840, 576);
  iGUIComponent* back = Component(kRadio, CMP_RADIO_BACK);
  const Vec2 whole = *back->GetSize(), corner = Position(back);
  const Vec2 shown(std::clamp(insideBottomRight.x - corner.x, 0.0f, whole.x),
                   std::clamp(corner.y - insideBottomRight.y, 0.0f, whole.y));
  if (whole.x > 0.0f && whole.y > 0.0f) {
    const float u = shown.x / whole.x, v = shown.y / whole.y;
    back->SetSize(shown);
    back->SetTexCoord(0, Vec2(0.0f, v));
    back->SetTexCoord(1, Vec2(0.0f, 0.0f));
    back->SetTexCoord(2, Vec2(u, v));
    back->SetTexCoord(3, Vec2(u, 0.0f));
  }
  Component(kRadio, ITEM_KEY)->SetClipRect(Rect4f{-0.0985f, -0.0609f, 0.1075f, -0.1270f}, false);
  Component(kRadio, CMP_LEFT_KNOB)->SetHitCircle(knobPivots[0], 0.1f, true);
  Component(kRadio, CMP_RIGHT_KNOB)->SetHitCircle(knobPivots[1], 0.1f, true);
  Component(kRadio, CMP_RIGHT_SHADOW)->SetInputChannel(CHAN_HELD_ITEM);
  for (int mirrored : {int(CMP_RIGHT_BAR), int(CMP_RIGHT_MASK), int(CMP_RIGHT_GEAR)}) Tween(Component(kRadio, mirrored))->FlipHorizontal();
  if (cGUIManager* gui = Gui(); cButton* button = gui ? gui->AddButton(kRadio) : nullptr) {
    cTexture* normal = Tex(L"zmR_button.png");
    button->Create(0, CMP_BUTTON, normal, Tex(L"zmR_button_over.png"), Tex(L"zmR_button_click.png"),
                   Vec2(0.0f, 0.0f), GetTextureWorldSize(normal));
    button->SetCenter(Vec2(-0.0008f, 0.0068f));
    button->SetClickEvent(EV_SCENE_8_BUTTON_PRESSED);
    button->SetHoverEvent(EV_CURSOR_FINGER);
    button->SetEnabled(false);
  }
  AddSparkle(kRadio, CMP_BUTTON_SPARKLE, Component(kRadio, CMP_BUTTON), kButtonCentre, true, 4.0f);
  if (cAnimatedWindowUV2* cap = AddAtlasStrip(kRadio, 0, CMP_CAP, Tex(L"cap_anim.png"), Vec2(0.0f, 0.0f), 0.5f)) {
    cap->SetCenter(Vec2(0.0008f, 0.0489f));
    cap->SetLoop(false);
    cap->SetReverse(true);
    cap->ClearFrames();
    for (int frame = 0; frame < 5; ++frame) cap->AddFrame(frame, 1);
  }
  Build(kRadioFront);
  PostDialogFrame(kRadio, 680, 530, kRadioFrame);
}

void cScene8::PlaceRoomPieces() {
  iGUIComponent* sheet = Component(kRoom, CMP_DUST_SHEET);
  sheet->SetBottomCenter(Vec2(0.3691f, 0.4022f));
  sheet->SaveState();  // each shake starts the sheet again from here, unseen

  Component(kRoom, CMP_DRIP)->SetClipRect(Rect4f{-0.2864f, 0.1015f, -0.1767f, -0.0714f}, false);

  Component(kRoom, ITEM_MOSAIC_PART)->SetClipRect(Rect4f{-0.3616f, -0.3917f, -0.1661f, -0.4488f}, false);
}

// ---------------------------------------------------------------- Activate

void cScene8::ResetVisitState() {
  swinging = false;
  shakePeriod = 5.0f;
  pendingKnob = nullptr;
  buttonSparkleArmed = true;
  knobSparklesArmed = true;
  rings.Reset();
  Component(kBox, CMP_BOX_NEEDLE)->SetRotationAbout(-0.5f, kNeedlePivot);
  leftBarSlide = Vec2(0.112f, 0.0f);
  rightBarSlide = Vec2(-0.112f, 0.0f);
  for (int i = 0; i < 9; ++i) {
    leftLightNudges[i] = kLeftNudges[i];
    rightLightNudges[i] = kRightNudges[i];
  }
}

void cScene8::ActivateScene() {
  if (!Found(ITEM_MOSAIC_PART)) Post(EV_BLOCK_BACK_ZONE).Data(const_cast<Rect4f*>(&kMosaicBlock));
  Post(EV_SCENE_8_SHAKE).After(4.0f);
  Post(EV_SCENE_8_RADIO_LINE_POWER);
  Post(EV_SCENE_8_RADIO_LINE_SOLVED);
}

// ---------------------------------------------------------------- steps of the bit rules

// The drip played on an earlier visit: it hangs still.
void cScene8::DripDry() {
  cAnimatedWindow* drip = Flipbook(kRoom, CMP_DRIP);
  drip->SetEnabled(false);
  drip->SetDuration(0.0001f);
  drip->Restart();
}

// ---------------------------------------------------------------- Update

void cScene8::UpdateScene(float t) {
  if (swinging) {
    lampLightSwing.Update();
    lampSwing.Update();
  }
  sparkLightAlpha = LampFlicker(t, {.base = 0.0f});
  for (int glow : {int(CMP_BOX_LEFT_GLOW), int(CMP_BOX_LEFT_SPARKS), int(CMP_BOX_RIGHT_GLOW), int(CMP_BOX_RIGHT_SPARKS)}) Component(kBox, glow)->SetAlpha(sparkLightAlpha);
  Component(kRoom, CMP_ROOM_LEFT_GLOW)->SetAlpha(sparkLightAlpha);
  secondSparkLightAlpha = SecondSparkFlicker(t);
  Component(kRoom, CMP_ROOM_RIGHT_GLOW)->SetAlpha(secondSparkLightAlpha);
  lampLightAlpha = LampFlicker(t);
  Component(kRoom, CMP_LAMP_LIGHT)->SetAlpha(lampLightAlpha);
  KeepLightsUpright();
}

// ---------------------------------------------------------------- OnEvent

void cScene8::DripHovered() {
  SetOwnBit(BIT_DRIP_SEEN);
  cAnimatedWindow* drip = Flipbook(kRoom, CMP_DRIP);
  drip->SetEnabled(false);
  drip->Restart();
  RestartSound(SND_DRIP);
  PostRemarks({RandomInt(51, 53), 64});
}

// Now and then the room shakes: dust from the ceiling, the lamp swings.
void cScene8::Shake() {
  Post(EV_SCENE_8_DUST_START);
  Post(EV_SCENE_8_LAMP_SWING).Desc(6).After(shakePeriod);
  swinging = true;
  lampLightSwing.Start(Component(kRoom, CMP_LAMP_LIGHT), kLampPivot, -0.04f, 0.03f, 2.0f, 15);
  lampSwing.Start(Component(kRoom, CMP_LAMP), kLampPivot, -0.04f, 0.03f, 2.0f, 15);
}

void cScene8::DustStart() {
  Component(kRoom, CMP_DUST_SHEET)->RestoreState();
  Post(EV_SCENE_8_DUST_FALL);
  Emitter(kRoom, CMP_DUST_BURST)->Start();
  Post(EV_SCENE_8_STOP_EMITTER).Desc(CMP_DUST_BURST).After(0.35f);
}

void cScene8::DustFall() {
  const float d = shakePeriod;
  iGUIComponent* sheet = Component(kRoom, CMP_DUST_SHEET);
  sheet->SetVisible(true)->SetAlpha(0.0f);
  const Vec2 from = Position(sheet);
  Tween(sheet)->MoveTo(from, from + Vec2(0.0f, -2.0f), d, -1, 0);
  Tween(sheet)->Fade(0.0f, 1.0f, d, -1, kEaseThereAndBack);
  Post(EV_SCENE_8_DUST_SECOND_BURST).After(d * 0.4f);
}

void cScene8::DustSecondBurst() {
  Emitter(kRoom, CMP_DUST_FALL)->Start();
  Post(EV_SCENE_8_STOP_EMITTER).Desc(CMP_DUST_FALL).After(0.35f);
}

void cScene8::StopEmitter(const cEvent& e) { Emitter(kRoom, e.desc)->Stop(); }

void cScene8::LampSwing(const cEvent& e) {
  swinging = false;
  const float to = e.desc == 0 ? 0.0f : -0.75f * Component(kRoom, CMP_LAMP)->GetRotation();
  if (e.desc == 0)
    Post(EV_SCENE_8_SHAKE).After(RandomFloat(6.5f, 16.5f));
  else
    Post(EV_SCENE_8_LAMP_SWING).Desc(e.desc - 1).After(1.5f);
  for (int swung : {CMP_LAMP_LIGHT, CMP_LAMP}) {
    iGUIComponent* c = Component(kRoom, swung);
    Tween(c)->RotateAbout(kLampPivot, c->GetRotation(), to, 1.5f, -1, kEaseQuadInOut);
  }
}

void cScene8::TakeMosaicPart(const cEvent& e) {
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  // The back zone's block goes after the interface has taken the part.
  Post(EV_SCENE_8_MOSAIC_PART_TAKEN).NextPass();
}

void cScene8::TakeKey(const cEvent& e) {
  SetOwnBit(BIT_KEY_TAKEN);
  Component(kRoom, CMP_RADIO_HOTSPOT)->SetEnabled(false);
  Component(kRoom, CMP_KEY_SMALL)->SetVisible(false);
  Post(EV_CLOSE_CLOSEUP);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  Record()->ClearMapPuzzle(0);
}

// ---------------------------------------------------------------- the switch box

// The cover came off on an earlier visit.
void cScene8::BoxStandsOpen() {
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_BOX_ENTRY).After(0.25f);
  Component(kBox, CMP_COVER_HOTSPOT)->SetEnabled(false);
  Component(kBox, CMP_COVER)->SetVisible(false);
  ShowBoxOpened();
}

void cScene8::RightConnected() { ShowConnection(CMP_RIGHT_HOTSPOT); }

void cScene8::LeftConnected() { ShowConnection(CMP_LEFT_HOTSPOT); }

// One connection made: the needles stand at one.
void cScene8::NeedleAtOne() {
  TurnNeedle(0.5f);
  Component(kRoom, CMP_ROOM_NEEDLE_REST)->SetVisible(false);
  Component(kRoom, CMP_ROOM_NEEDLE_ONE)->SetVisible(true);
}

void cScene8::NeedleAtBoth() {
  TurnNeedle(1.5f);
  Component(kRoom, CMP_ROOM_NEEDLE_REST)->SetVisible(false);
  Component(kRoom, CMP_ROOM_NEEDLE_ONE)->SetVisible(false);
  Component(kRoom, CMP_ROOM_NEEDLE_BOTH)->SetVisible(true);
}

// The cover is off: the room shows the open box, and the connections take the scissors.
void cScene8::ShowBoxOpened() {
  for (int shown : {CMP_LEFT_GOOD, CMP_RIGHT_GOOD, CMP_SWITCH_ON, CMP_SWITCH_DOWN}) Component(kRoom, shown)->SetVisible(true);
  EnableWithSparkle(kBox, CMP_LEFT_HOTSPOT, CMP_LEFT_CONNECTION_SPARKLE);
  EnableWithSparkle(kBox, CMP_RIGHT_HOTSPOT, CMP_RIGHT_CONNECTION_SPARKLE);
}

// A made connection as it stands: hot spot off, the wire in, sparks on.
void cScene8::ShowConnection(int hotspotId) {
  Component(kBox, hotspotId)->SetEnabled(false);
  Component(kBox, hotspotId - 16)->SetVisible(true);
  Component(kRoom, hotspotId - 6)->SetVisible(false);
  Component(kRoom, hotspotId - 4)->SetVisible(true);
  Post(hotspotId == CMP_RIGHT_HOTSPOT ? EV_SCENE_8_RIGHT_SPARK_ON : EV_SCENE_8_LEFT_SPARK_ON);
}

void cScene8::TurnNeedle(float target) {
  iGUIComponent* needle = Component(kBox, CMP_BOX_NEEDLE);
  Tween(needle)->RotateAbout(kNeedlePivot, needle->GetRotation(), target, 0.5f, -1, 0);
}

// The screwdriver on the cover: no input until the cover has fallen away.
void cScene8::CoverUsed() { Start(kUnscrew); }

void cScene8::OpenSwitchBox() {
  if (Bit(BIT_COVER_OFF)) Component(kBox, CMP_COVER)->SetVisible(false);
  OpenCloseUp(kBox);
  Record()->SetMapMinigame(0);
}

// The four screws one after the other (desc: the screw), then the cover.
void cScene8::NextScrew(const cEvent& e) {
  if (e.desc > LAST_SCREW) {
    Post(EV_SCENE_8_OPEN_COVER);
    return;
  }
  if (e.desc < FIRST_SCREW) return;
  iGUIComponent* shadow = Component(kBox, CMP_SCREW_SHADOW);
  shadow->SetCenter(screwSpots[e.desc - FIRST_SCREW]);
  shadow->SetVisible(true);
  cAnimatedWindow* driver = Flipbook(kBox, e.desc - 1000);
  driver->SetVisible(true);
  driver->Restart();
  Post(EV_SCENE_8_SCREW_DONE).Desc(e.desc).After(driver->GetDuration());
  RestartSound(SND_SCREWDRIVER);
}

void cScene8::ScrewDone(const cEvent& e) {
  if (e.desc < FIRST_SCREW || e.desc > LAST_SCREW) return;
  Component(kBox, e.desc - 1005)->SetVisible(true);
  Component(kBox, e.desc - 1000)->SetVisible(false);
  Component(kBox, CMP_SCREW_SHADOW)->SetVisible(false);
  Post(EV_SCENE_8_NEXT_SCREW).Desc(e.desc + 1);
}

void cScene8::OpenCover() {
  cAnimatedWindow* cover = Flipbook(kBox, CMP_COVER);
  cover->Restart();
  Post(EV_SCENE_8_COVER_OPENED).After(cover->GetDuration());
  RestartSound(SND_COVER);
}

void cScene8::CoverOpened() {
  Post(EV_SCENE_8_BOX_OPENED);
  for (int bolt = CMP_BOLT_FIRST; bolt <= CMP_BOLT_LAST; ++bolt)
    Post(EV_SCENE_8_BOLT_FALL).Desc(bolt).After(float(bolt - CMP_BOLT_FIRST) * 0.15f);
}

void cScene8::BoltFall(const cEvent& e) { DropBolt(e.desc); }

// The last step of the unscrewing: its end gives the input back.
void cScene8::DropCover() {
  iGUIComponent* cover = Component(kBox, CMP_COVER);
  const Vec2 from = Position(cover);
  Tween(cover)->MoveTo(from, from + Vec2(0.0f, -0.6f), 1.0f, -1, kEaseCubicInOut);
  Tween(cover)->RotateBy(0.3f, 1.0f, -1, 0);
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_BOX_ENTRY).After(1.0f);
}

void cScene8::ConnectionClicked(const cEvent& e) {
  if (e.item == ITEM_SCISSORS) MakeConnection(e.Sender());
}

void cScene8::BoxDone() {
  SetOwnBit(BIT_BOX_DONE);
  Component(kRoom, CMP_BOX_HOTSPOT)->SetEnabled(false);
  Post(EV_SCENE_8_CLOSE_BOX_ZOOM).Desc(0).After(0.5f);
}

void cScene8::CloseBoxZoom() {
  if (cGUIManager* gui = Gui(); gui && gui->IsMenuShown(kBox)) Post(EV_CLOSE_CLOSEUP);
}

void cScene8::SparksEvent(const cEvent& e) {
  Sparks(e.id == EV_SCENE_8_LEFT_SPARK_ON || e.id == EV_SCENE_8_LEFT_SPARK_OFF,
         e.id == EV_SCENE_8_LEFT_SPARK_ON || e.id == EV_SCENE_8_RIGHT_SPARK_ON);
}

void cScene8::DropBolt(int bolt) {
  if (bolt < CMP_BOLT_FIRST || bolt > CMP_BOLT_LAST) return;
  const Vec2 drop(0.0f, bolt <= CMP_BOLT_FIRST + 1 ? -0.15f : -0.45f);
  iGUIComponent* b = Component(kBox, bolt);
  Vec2 centre;
  b->GetCenter(&centre);
  const Vec2 apart = centre - drop;
  const float d = Vec2Length(&apart) + 0.15f;
  const Vec2 from = Position(b);
  Tween(b)->MoveTo(from, from + drop, d, -1, kEaseCubicIn);
  if (bolt == CMP_BOLT_LAST) Post(EV_SCENE_8_DROP_COVER).After(d);
}

void cScene8::MakeConnection(iGUIComponent* hotspot) {
  if (!hotspot) return;
  const int c = hotspot->GetId();
  if (c != CMP_LEFT_HOTSPOT && c != CMP_RIGHT_HOTSPOT) return;
  ShowConnection(c);  // the slot set its bit
  Component(kRoom, CMP_ROOM_NEEDLE_REST)->SetVisible(false);
  Component(kRoom, CMP_ROOM_NEEDLE_ONE)->SetVisible(true);
  if (Bit(BIT_LEFT_CONNECTION) && Bit(BIT_RIGHT_CONNECTION)) {
    RecordOf(LOCATION_7)->ClearMapLock(1);
    Record()->ClearMapMinigame(0);
    Post(EV_USE_HELD_ITEM);
    Post(EV_SCENE_8_BOX_DONE);
    Component(kRoom, CMP_ROOM_NEEDLE_ONE)->SetVisible(false);
    Component(kRoom, CMP_ROOM_NEEDLE_BOTH)->SetVisible(true);
    RestartSound(SND_SECOND_CONNECTION);
    Post(EV_SCENE_8_RADIO_LINE_POWER).Desc(0).After(0.75f);
    TurnNeedle(1.5f);
  } else {
    // The scissors stay on the cursor for the second connection.
    KeepHeldItemHeld();
    RestartSound(SND_FIRST_CONNECTION);
    TurnNeedle(0.5f);
  }
}

void cScene8::Sparks(bool left, bool on) {
  const int boxSparks = left ? CMP_BOX_LEFT_SPARKS : CMP_BOX_RIGHT_SPARKS;
  const int roomSparks = left ? CMP_ROOM_LEFT_SPARKS : CMP_ROOM_RIGHT_SPARKS;
  for (auto [menu, strip, glow] : {std::tuple{kBox, boxSparks, boxSparks + 100},
                                   std::tuple{kRoom, roomSparks, roomSparks + 100}}) {
    iGUIComponent* sparks = Component(menu, strip);
    sparks->SetVisible(on);
    if (cAnimatedWindowUV2* s = sparks->AsAnimatedWindowUV2()) s->SetLoop(on);
    Component(menu, glow)->SetVisible(on);
  }
  if (!left) {
    cSoundEngine& sound = Sound();
    sound.StopSound(SND_RIGHT_SPARKS, 0.0f);
    if (on) {
      cGUIManager* gui = Gui();
      sound.PlaySound(SND_RIGHT_SPARKS, gui && gui->IsMenuShown(kBox) ? 1.0f : 0.25f, 0.0f, 0.0f, 0, false);
    }
  }
  const int next = left ? (on ? EV_SCENE_8_LEFT_SPARK_OFF : EV_SCENE_8_LEFT_SPARK_ON)
                        : (on ? EV_SCENE_8_RIGHT_SPARK_OFF : EV_SCENE_8_RIGHT_SPARK_ON);
  Post(next).After(on ? RandomFloat(2.0f, 5.0f) : RandomFloat(1.0f, 3.0f));
}

// ---------------------------------------------------------------- the radio

// The light rings as the player left them: the pairs made are gone.
void cScene8::PairsGone() {
  for (int left : cLightRings::kLeftStart) {
    if (!Bit(BIT_FIRST_PAIR + left - CMP_LEFT_LIGHT_FIRST)) continue;
    Component(kRadio, left)->SetVisible(false);
    Component(kRadio, left + cLightRings::kPairOffset)->SetVisible(false);
    rings.RemovePair(left);
  }
}

void cScene8::RadioReady() {
  SetRadioControlsEnabled(true);
  if (cAnimatedWindowUV2* cap = Component(kRadio, CMP_CAP)->AsAnimatedWindowUV2()) {
    cap->SetDuration(0.0001f);
    cap->Restart();
  }
}

void cScene8::RadioStandsOpen() {
  SetRadioControlsEnabled(false);
  PostSparkleOf(kRadio, CMP_KEY_SPARKLE);
}

void cScene8::LightsGone() {
  for (int light = CMP_LEFT_LIGHT_FIRST; light <= CMP_RIGHT_LIGHT_LAST; ++light)
    if (light <= CMP_LEFT_LIGHT_LAST || light >= CMP_RIGHT_LIGHT_FIRST) Component(kRadio, light)->SetVisible(false);
}

void cScene8::SetRadioControlsEnabled(bool on) {
  Component(kRadio, CMP_BUTTON)->SetEnabled(on);
  if (buttonSparkleArmed) PostSparkleOf(kRadio, CMP_BUTTON_SPARKLE);
  Component(kRadio, CMP_LEFT_KNOB)->SetEnabled(on);
  Component(kRadio, CMP_RIGHT_KNOB)->SetEnabled(on);
  if (knobSparklesArmed) {
    PostSparkleOf(kRadio, CMP_LEFT_KNOB_SPARKLE);
    PostSparkleOf(kRadio, CMP_RIGHT_KNOB_SPARKLE);
  }
}

void cScene8::OpenRadio() {
  Record()->SetMapPuzzle(0);
  OpenCloseUp(kRadio);
  if (!Bit(BIT_RADIO_SOLVED) && Bit(BIT_LEFT_KNOB) && Bit(BIT_RIGHT_KNOB))
    EnterPuzzleMode(L"help", Vec2(-0.4759f, 0.4638f));
  EntryRemark(BIT_RADIO_OPENED, 0.5f);
}

// Only while the radio is in front of the player and still closed.
void cScene8::SkipRadio() {
  if (cGUIManager* gui = Gui(); gui && gui->IsMenuShown(kRadio) && !Bit(BIT_RADIO_SOLVED))
    Post(EV_SCENE_8_RADIO_SOLVED);
}

// A knob put into its socket (the kit played its sound, set its bit and
// reported the use), or a knob in place turned.
void cScene8::KnobClickedEvent(const cEvent& e) {
  if (e.item >= 0)
    KnobIn();
  else
    TurnKnob(e.Sender());
}

void cScene8::KnobIn() {
  if (!Bit(BIT_LEFT_KNOB) || !Bit(BIT_RIGHT_KNOB)) return;
  if (cAnimatedWindowUV2* cap = Component(kRadio, CMP_CAP)->AsAnimatedWindowUV2()) cap->Restart();
  SetRadioControlsEnabled(true);
  EnterPuzzleMode(L"help", Vec2(-0.4759f, 0.4638f));
}

void cScene8::KnobTurned() {
  if (!pendingKnob) {
    LogErrorWithEvents(kKnobTurnedWithoutKnob);
    return;
  }
  rings.Step(pendingKnob->GetId() == CMP_LEFT_KNOB ? 0 : 1);
  if (!Bit(BIT_RADIO_SOLVED)) SetRadioControlsEnabled(true);
  pendingKnob = nullptr;
}

void cScene8::KnobWiggleDone() {
  SetRadioControlsEnabled(true);
  Component(kRadio, CMP_BUTTON)->SetEnabled(false);
}

void cScene8::LightsMatch() {
  const int l = rings.Facing(0), r = rings.Facing(1);
  for (auto [bar, slide] : {std::pair{CMP_LEFT_BAR, leftBarSlide}, std::pair{CMP_RIGHT_BAR, rightBarSlide}}) {
    iGUIComponent* b = Component(kRadio, bar);
    Tween(b)->MoveTo(Position(b), Position(b) - slide, kSlideTime, -1, kEaseCubicInOut);
  }
  for (int light : {l, r}) {
    cGUITransform* t = Tween(Component(kRadio, light));
    t->ResizeAbout(kButtonCentre, Vec2(1.0f, 1.0f), Vec2(0.75f, 0.75f), kSlideTime, -1, 0);
    t->Fade(1.0f, 0.0f, kSlideTime, -1, 0);
  }
  SetOwnBit(BIT_FIRST_PAIR + l - CMP_LEFT_LIGHT_FIRST);
  rings.RemoveFacing();
  Post(EV_SCENE_8_LIGHTS_BACK).Desc(-1).After(0.55f);
}

void cScene8::LightsMismatch() {
  const int l = rings.Facing(0), r = rings.Facing(1);
  for (auto [c, by] : {std::pair{int(CMP_LEFT_BAR), Vec2(-0.005f, 0.0f)}, std::pair{l, Vec2(-0.005f, 0.0f)},
                       std::pair{int(CMP_RIGHT_BAR), Vec2(0.005f, 0.0f)}, std::pair{r, Vec2(0.005f, 0.0f)}}) {
    iGUIComponent* moved = Component(kRadio, c);
    Tween(moved)->MoveTo(Position(moved), Position(moved) + by, 0.15f, -1, kEaseThereAndBack);
  }
  Post(EV_SCENE_8_LIGHTS_RETURN).Desc(0).After(0.15f);
}

void cScene8::LightsReturn(const cEvent& e) { SlideBack(e.desc); }

void cScene8::LightsBack(const cEvent& e) {
  if (e.desc == 0)
    for (int light : {rings.Facing(0), rings.Facing(1)})
      if (light != cLightRings::kGone) Component(kRadio, light)->RestoreState();
  Post(EV_SCENE_8_CHECK_SOLVED);
}

void cScene8::CheckSolved() {
  if (Bit(BIT_RADIO_SOLVED)) return;  // skipped while the last slide ran: opened already
  if (rings.IsEmpty()) {
    SetOwnBit(BIT_SOLVED_BY_PLAY);
    Post(EV_PUZZLE_SOLVED);
    Post(EV_SCENE_8_RADIO_SOLVED);
  } else {
    SetRadioControlsEnabled(true);
  }
}

void cScene8::TurnKnob(iGUIComponent* knob) {
  if (!knob) return;
  const int c = knob->GetId();
  if (c != CMP_LEFT_KNOB && c != CMP_RIGHT_KNOB) return;
  const int side = c == CMP_LEFT_KNOB ? 0 : 1;
  const float turn = side == 0 ? -kKnobTurn : kKnobTurn;
  pendingKnob = knob;
  RestartSound(SND_KNOB_TURN);
  const bool both = Bit(BIT_LEFT_KNOB) && Bit(BIT_RIGHT_KNOB);
  if (both) knobSparklesArmed = false;
  SetRadioControlsEnabled(false);
  const float by = both ? turn : turn * 0.3f;
  const int ease = both ? kEaseLinear : kEaseThereAndBack;
  const Vec2 pivot = knobPivots[side];
  Tween(Component(kRadio, c - 1))
      ->RotateAboutBy(pivot, by, kKnobTime, both ? EV_SCENE_8_KNOB_TURNED : EV_SCENE_8_KNOB_WIGGLE_DONE, ease);
  Tween(knob)->RotateAboutBy(pivot, by, kKnobTime, -1, ease);
  for (int light : rings.Ring(side))
    if (light != cLightRings::kGone) Tween(Component(kRadio, light))->RotateAboutBy(pivot, by, kKnobTime, -1, ease);
  if (!both) ShowMessage(L"hint4");
}

Vec2 cScene8::Nudge(int light) const {
  if (light >= CMP_LEFT_LIGHT_FIRST && light <= CMP_LEFT_LIGHT_LAST) return leftLightNudges[light - CMP_LEFT_LIGHT_FIRST];
  if (light >= CMP_RIGHT_LIGHT_FIRST && light <= CMP_RIGHT_LIGHT_LAST)
    return rightLightNudges[light - CMP_RIGHT_LIGHT_FIRST];
  return {};
}

// A light travels round its knob with the ring and so takes the ring's turn;
// its picture is turned back the other way inside the light, so that its
// number always reads upright wherever the light stands.
void cScene8::KeepLightsUpright() {
  // The corners' places in the picture, from its centre, y up.
  constexpr Vec2 kCorners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
  for (int light = CMP_LEFT_LIGHT_FIRST; light <= CMP_RIGHT_LIGHT_LAST; ++light) {
    if (light > CMP_LEFT_LIGHT_LAST && light < CMP_RIGHT_LIGHT_FIRST) continue;
    iGUIComponent* c = Component(kRadio, light);
    const float angle = c->GetRotation();
    const float cs = std::cos(angle), sn = std::sin(angle);
    for (int corner = 0; corner < 4; ++corner) {
      const Vec2 p = kCorners[corner];
      c->SetTexCoord(corner, Vec2(0.5f + p.x * cs - p.y * sn, 0.5f - (p.x * sn + p.y * cs)));
    }
  }
}

void cScene8::SlideLight(int light, Vec2 by) {
  iGUIComponent* c = Component(kRadio, light);
  c->SaveState();
  // The turn about the ring becomes the light's own placement, so that it
  // slides straight and keeps its angle.
  Vec2 centre;
  c->GetRotatedCenter(&centre);
  const float angle = c->GetRotation();
  c->SetRotation(0.0f);
  c->SetCenter(centre);
  c->SetRotation(angle);
  Tween(c)->MoveTo(Position(c), Position(c) + by, kSlideTime, -1, kEaseCubicInOut);
}

void cScene8::PressButton() {
  RestartSound(SND_SLIDE);
  buttonSparkleArmed = false;
  SetRadioControlsEnabled(false);
  const int l = rings.Facing(0), r = rings.Facing(1);
  iGUIComponent* left = Component(kRadio, CMP_LEFT_BAR);
  Tween(left)->MoveTo(Position(left), Position(left) + leftBarSlide, kSlideTime, -1, kEaseCubicInOut);
  if (l != cLightRings::kGone) SlideLight(l, leftBarSlide + Nudge(l));
  iGUIComponent* right = Component(kRadio, CMP_RIGHT_BAR);
  Tween(right)->MoveTo(Position(right), Position(right) + rightBarSlide, kSlideTime, -1, kEaseCubicInOut);
  if (r != cLightRings::kGone) SlideLight(r, rightBarSlide + Nudge(r));
  Post(EV_SCENE_8_COMPARE_LIGHTS).After(kSlideTime * 1.1f);
}

void cScene8::CompareLights() {
  switch (rings.Judge()) {
    case cLightRings::eJudge::Match:
      RestartSound(SND_PAIR);
      Post(EV_SCENE_8_LIGHTS_MATCH);
      break;
    case cLightRings::eJudge::OneGone:
      Post(EV_SCENE_8_LIGHTS_RETURN);
      break;
    case cLightRings::eJudge::Mismatch:
      RestartSound(SND_WRONG_PAIR);
      Post(EV_SCENE_8_LIGHTS_MISMATCH);
      break;
  }
}

void cScene8::SlideBack(int desc) {
  RestartSound(SND_SLIDE);
  const int l = rings.Facing(0), r = rings.Facing(1);
  for (auto [bar, slide, light] :
       {std::tuple{CMP_LEFT_BAR, leftBarSlide, l}, std::tuple{CMP_RIGHT_BAR, rightBarSlide, r}}) {
    iGUIComponent* b = Component(kRadio, bar);
    Tween(b)->MoveTo(Position(b), Position(b) - slide, kSlideTime, -1, kEaseCubicInOut);
    if (light == cLightRings::kGone) continue;
    iGUIComponent* c = Component(kRadio, light);
    Tween(c)->MoveTo(Position(c), Position(c) - (slide + Nudge(light)), kSlideTime, -1, kEaseCubicInOut);
  }
  Post(EV_SCENE_8_LIGHTS_BACK).Desc(desc == -1 ? 0 : desc).After(0.55f);
}

void cScene8::SolveRadio() {
  // The door opens once: a skip and the last pair cannot both open it.
  if (Bit(BIT_RADIO_SOLVED)) return;
  Post(EV_SCENE_8_RADIO_LINE_SOLVED).Desc(0).After(0.5f);
  RestartSound(SND_RADIO_SOLVED);
  SetRadioControlsEnabled(false);
  SetOwnBit(BIT_RADIO_SOLVED);
  Component(kRadio, CMP_GREEN_LIGHT)->SetVisible(true);
  for (int faded : {int(CMP_DOOR), int(ITEM_KEY)}) {
    iGUIComponent* c = Component(kRadio, faded);
    c->SetVisible(true)->SetAlpha(0.0f);
    Tween(c)->Fade(0.0f, 1.0f, 0.5f, -1, 0);
  }
  Component(kRoom, CMP_RADIO_OPEN_SMALL)->SetVisible(false);
  Component(kRoom, CMP_RADIO_GREEN_SMALL)->SetVisible(true);
  Component(kRoom, CMP_KEY_SMALL)->SetVisible(true);
  Post(EV_SCENE_8_KEY_READY).After(0.5f);
}

REGISTER_CARTRIDGE(cScene8, cScene8::CART_SCENE_8)
