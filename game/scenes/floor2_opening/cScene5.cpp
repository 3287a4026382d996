/*
 * Describes a room almost wholly as constant tables: rows for its pictures, doors, pickups and
 * effects, a victim table, a radio line and two hints, which kValues hands to the cartridge base.
 * BuildMenus turns the rows into components and then adjusts two of them by hand, the fog's render
 * state and the clothes mesh, so the rows have to be built first. The victim view works from its
 * own table and is shown on each activation. After that the one thing left to do in each frame is
 * the heaving of the clothes.
 */
#include "game/scenes/floor2_opening/cScene5.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene5;

namespace {

constexpr int kRoom = MENU_SCENE_5;
constexpr int kView = MENU_SCENE_5_VICTIM_VIEW;
constexpr int kZoom = MENU_SCENE_5_VICTIM_ZOOM;

constexpr float kFirstRadioDelay = 5.0f;
// The fog drifts left by 0.025 of its texture a second, for as long as anyone stays.
constexpr Vec2 kFogScroll{-2500.0f, 0.0f};
// At this length the scroll runs for nearly 28 hours, so a stay in the room does not reach its
// end.
constexpr float kFogScrollTime = 100000.0f;

// ---------------------------------------------------------------- the room, in drawing order

constexpr Rect4f kRightDoorHit{0.2323f, 0.1346f, 0.4744f, -0.3496f};
// The edges run left, top, right, bottom, with y growing upwards. The picture places below are the
// centres of these rectangles: here (-0.2939 - 0.0338) / 2 = -0.16385 and (0.0714 - 0.312) / 2 =
// -0.1203.
constexpr Rect4f kFrontDoorHit{-0.2939f, 0.0714f, -0.0338f, -0.312f};

// A door row refers to its two pictures by id, so both need rows of their own in kRows, where they
// start hidden; -1 fills the unused third place.
constexpr cDoorRow kRightDoor{.id = CMP_RIGHT_DOOR, .hit = kRightDoorHit, .hover = EV_SCENE_5_HOVER_RIGHT_DOOR,
                              .click = EV_SCENE_5_ENTER_RIGHT_DOOR, .pictures = {CMP_RIGHT_DOOR_OPEN, CMP_RIGHT_DOOR_LIGHT, -1},
                              .sound = SND_SCENE_5_RIGHT_DOOR, .volume = 0.75f, .cursor = EV_CURSOR_NORTHEAST,
                              .gotoEvent = EV_GOTO_SCENE_6};
constexpr cDoorRow kFrontDoor{.id = CMP_FRONT_DOOR, .hit = kFrontDoorHit, .hover = EV_SCENE_5_HOVER_FRONT_DOOR,
                              .click = EV_SCENE_5_ENTER_FRONT_DOOR, .pictures = {CMP_FRONT_DOOR_OPEN, CMP_FRONT_DOOR_LIGHT, -1},
                              .sound = SND_SCENE_5_FRONT_DOOR, .volume = 0.8f, .cursor = EV_CURSOR_NORTH,
                              .gotoEvent = EV_GOTO_SCENE_7};

// The room's light and the doors' highlights flicker as one lamp.
constexpr cLightTarget kLamps[] = {{CMP_LIGHT}, {CMP_RIGHT_DOOR_LIGHT}, {CMP_FRONT_DOOR_LIGHT}};

// The door highlights cover their doors' hot spots.
constexpr cPlace kRightDoorPlace = CentreAt(0.35335f, -0.1075f);
// 161 pixels match the hit rectangle's width of 0.2421 and 322 its height of 0.4842, both at about
// 665 pixels to a unit. Resize the picture and the rectangle together.
constexpr cSize kRightDoorSize = Pixels(161, 322);
constexpr cPlace kFrontDoorPlace = CentreAt(-0.16385f, -0.1203f);
constexpr cSize kFrontDoorSize = Pixels(173, 255);

// The fog lies over the clothes and the mask over the fog; the room's light comes after the other
// pictures because it adds itself to what is already drawn. The second scroll row has to name its
// menu, as its fog belongs to the close-up and not to the room.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    kRightDoor,
    kFrontDoor,
    cPictureRow{.id = CMP_BACK_TOP, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_BOTTOM, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cMeshRow{.id = CMP_CLOTHES, .picture = L"victim_clothes.png", .grid = 16, .at = At(-0.3225f, 0.3255f),
             .flags = kLinear},
    cPictureRow{.id = CMP_FOG, .picture = L"water_fog.png", .at = OnPixel(560, 610), .size = Pixels(460, 320),
                .flags = kLinear},
    cPictureRow{.id = CMP_MASK, .picture = L"mask.png", .at = CentreAt(-0.52f, 0.16f)},
    cPickupRow{.item = ITEM_BUCKET, .picture = L"bucket.png", .at = CentreAt(0.127f, -0.2759f)},
    cSparkleRow{.window = SPARKLE_BUCKET, .target = ITEM_BUCKET, .at = {0.1225f, -0.2594f}},
    cPickupRow{.item = ITEM_MOP, .picture = L"mop.png", .at = CentreAt(0.0008f, -0.1661f)},
    cSparkleRow{.window = SPARKLE_MOP, .target = ITEM_MOP, .at = {0.0008f, -0.1556f}},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_greenLight.png", .at = CentreAt(0.2406f, 0.3105f),
                .flags = kHidden},
    cPictureRow{.id = CMP_RIGHT_DOOR_OPEN, .picture = L"right_door.png", .at = kRightDoorPlace, .size = kRightDoorSize, .flags = kHidden},
    cPictureRow{.id = CMP_RIGHT_DOOR_LIGHT, .picture = L"light_right_door.png", .at = kRightDoorPlace, .size = kRightDoorSize,
                .flags = kAdditive | kLinear | kHidden},
    cPictureRow{.id = CMP_FRONT_DOOR_OPEN, .picture = L"front_door.png", .at = kFrontDoorPlace, .size = kFrontDoorSize, .flags = kHidden},
    cPictureRow{.id = CMP_FRONT_DOOR_LIGHT, .picture = L"light_front_door.png", .at = kFrontDoorPlace, .size = kFrontDoorSize,
                .flags = kAdditive | kLinear | kHidden},
    cPictureRow{.id = CMP_LIGHT, .picture = L"light.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cHotspotRow{.id = CMP_VICTIM_SPOT, .hit = {-0.3f, 0.4729f, 0.0098f, 0.121f}, .click = EV_SCENE_5_OPEN_VICTIM_ZOOM,
                .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = SPARKLE_VICTIM_SPOT, .target = CMP_VICTIM_SPOT, .at = {-0.1105f, 0.336f}},
    cFlickerRow{.lights = kLamps},
    cScrollRow{.id = CMP_FOG, .by = kFogScroll, .seconds = kFogScrollTime},
    cScrollRow{.id = CMP_CLOSEUP_FOG, .by = kFogScroll, .seconds = kFogScrollTime, .menu = kZoom},
};

// The room's victim hot spot posts the same event that is given here as openCloseUp, so the two
// must stay equal for a click to open the close-up.
constexpr cVictimPictures kVictim{
    .frameWidth = 520,
    .frameHeight = 390,
    .viewMenu = kView,
    .closeUpMenu = kZoom,
    .flashOn = EV_SCENE_5_FLASH,
    .flashOff = EV_SCENE_5_FLASH_END,
    .openCloseUp = EV_SCENE_5_OPEN_VICTIM_ZOOM,
    .closeUpClicked = EV_SCENE_5_LOOK_VICTIM,
    .hintKey = L"hint0",
    .closeUpHit = {-0.3225f, 0.33f, 0.3135f, -0.118f},
    .fog = L"water_fog.png",
    .fogWidth = 512,
    .fogHeight = 384,
    .fogCentreX = 512,
    .fogCentreY = 320,
};

// ---------------------------------------------------------------- radio line and hints

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_5_RADIO_CHECK, .line = LINE_WASHROOM, .playedBit = BIT_RADIO_PLAYED,
     .journal = JOURNAL_WASHROOM, .victimWait = kFirstRadioDelay},
};

// The mop first, then the bucket; nothing once both are taken.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_MOP, .menu = kRoom, .spot = {0.0008f, -0.1661f}},
    {.notFound = ITEM_BUCKET, .menu = kRoom, .spot = {0.127f, -0.2759f}},
};

// Each pair gives a first and a last id; equal ends, as with kView, stand for a single id.
constexpr cIdRange kOwnIds[] = {{110408, 110410}, {110423, 110428}, {108166, 108166}, {kView, kView}};

constexpr cSceneValues kValues{
    .scene = 5,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_0,
    .ambience = SND_AMBIENCE_04_ICARUS,
    .moodAt = eMoodAt::AfterHintMode,
    .leaveSound = 3,
    .folder = L"data/scene5/",
    .mapQueryLine = 359,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {.firstComponentId = 512, .centerX = 512, .centerY = 318, .decorTopLeft = true,
              .decorBottomRight = true},
    .rows = kRows,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

// The base is constructed before the members, so the view receives a cartridge whose base part
// already exists. Both tables have static storage and outlive the scene.
cScene5::cScene5() : cSceneCartridge(kValues), victim(*this, kVictim) {}

// The fog's component is used without a test, so its row must stay in kRows. The clothes are
// tested: without their mesh the bulge simply gets no setup.
void cScene5::BuildMenus() {
  Build(kRows);
  Component(kRoom, CMP_FOG)->SetRenderStates(kRenderWrapBlend);  // so that the texture can drift
  victim.Build();
  if (cMesh* mesh = Mesh(kRoom, CMP_CLOTHES)) clothes.Setup(mesh, Vec2(0.0564f, -0.0669f), 2048.0f, 3.0f, 0.05f, 1.0f, 1);
}

// The intro track plays until the victim has been seen once; the mood is
// chosen before this visit's view sets the bit.
int cScene5::IntroTrack() const {
  // Without a profile, or without a record for this scene, the victim counts as not yet seen and
  // the track is chosen; -1 stands for no track.
  cPlayerProfile* profile = Profile();
  cSceneState* record = profile ? profile->GetSceneState(kValues.scene) : nullptr;
  const bool seen = record && TestBit(record->bits, BIT_VICTIM_SEEN);
  return seen ? -1 : SND_TRACK_PRELUDE_TO_DANGER;
}

void cScene5::ActivateScene() {
  // A line missed by leaving within its first seconds plays at once next
  // time: the view holds it back only while it has not been seen.
  victim.Show();
}

// The bulge was bound by hand in BuildMenus, so it is advanced by hand too; fog and lamps get
// their motion from rows.
void cScene5::UpdateScene(float /*t*/) { clothes.Update(); }

REGISTER_CARTRIDGE(cScene5, cScene5::CART_SCENE_5)
