/*
 * Runs the room's side of the scene and ties it to the figure table that the class also handles.
 * Constant rows describe pictures, hotspots, rules and the close-up; the constructor hands them to
 * the base together with the handler table. ResetVisitState clears what belongs to one visit, and
 * ActivateScene starts a light loop in which the dimming and brightening handlers post each other.
 * Each update opens the west door under the pointer, matches the light list to that door, then
 * shows the figures. The fades and the door check share the list `lights`.
 */
#include "game/scenes/floor1_first/cScene47.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene47;

namespace {

constexpr int kRoom = MENU_SCENE_47;
constexpr int kTable = MENU_SCENE_47_TABLE_ZOOM;

// Left, top, right, bottom, with y growing upward. The door's row and IsPointerOverWestDoor share
// it, so the door's own hover and the scene's check agree on where the door is.
constexpr Rect4f kWestExit{-0.7179f, 0.33f, -0.4714f, -0.3105f};
constexpr Vec2 kTableSpot{0.0038f, -0.2353f};
constexpr Vec2 kMosaicSpot{-0.2293f, 0.2789f};

// Dust in the four shafts of light.
constexpr Vec2 kShaft0[] = {{-0.62f, 0.45f}, {-0.50f, 0.45f}, {-0.30f, -0.30f}, {-0.44f, -0.30f}};
// Corners run round the shaft: upper left, upper right, lower right, lower left. The shaft leans
// right, its left edge going from x -0.45 at the top to -0.26 at the bottom.
constexpr Vec2 kShaft1[] = {{-0.45f, 0.45f}, {-0.33f, 0.45f}, {-0.12f, -0.30f}, {-0.26f, -0.30f}};
constexpr Vec2 kShaft2[] = {{0.10f, 0.50f}, {0.24f, 0.50f}, {0.40f, -0.25f}, {0.26f, -0.25f}};
constexpr Vec2 kShaft3[] = {{0.30f, 0.50f}, {0.44f, 0.50f}, {0.60f, -0.25f}, {0.46f, -0.25f}};

// The span only points at the corners, so they must outlive the row; the shafts are constants of
// the whole program and do.
constexpr cEmitterRow Dust(int id, std::span<const Vec2> shaft) {
  return FloatingDust(id, shaft, {.area = {0.4f, 0.8f}, .centre = {0.0f, 0.1f}, .rate = 15, .opacity = 0.3f});
}

// The web hangs from its top and sways, more the lower the row.
constexpr cMeshWaveRow kWebSway{
    .id = CMP_WEB,
    .x = {.amplitude = -0.01f, .rate = 1.0f, .perRow = 0.01f, .lift = 1.0f},
    .z = {.amplitude = 0.024f, .rate = 4.0f, .perRow = 0.15f, .bias = -0.05f},
};

// The menu comes first because the rows after it go into it. The open table, the open door and its
// light start hidden: kSolved shows the first, the west door's row names the other two.
constexpr cBuildRow kRoomRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"bg.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_TABLE_OPEN, .picture = L"puzzle_opened_scene.png", .at = AtPixel(386, 524),
                .flags = kHidden | kNoHit},
    cMeshRow{.id = CMP_WEB, .picture = L"spiderweb.png", .grid = 32, .at = AtPixel(287, 22), .flags = kLinear},
    kWebSway,
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_light.png", .at = AtPixel(479, 204), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_LIGHT, .picture = L"light_contour.png", .at = AtPixel(0, -130), .flags = kNoHit},
    cPictureRow{.id = CMP_DOOR_OPEN, .picture = L"door_opened.png", .at = AtPixel(61, 178), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DOOR_LIGHT, .picture = L"door_light_contour.png", .at = AtPixel(31, 139),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_SUNLIGHT, .picture = L"sunlight.png", .at = AtPixel(104, 221), .flags = kNoHit},
    Dust(CMP_DUST_FIRST, kShaft0),
    Dust(CMP_DUST_FIRST + 1, kShaft1),
    Dust(CMP_DUST_FIRST + 2, kShaft2),
    Dust(CMP_DUST_FIRST + 3, kShaft3),
    cHotspotRow{.id = CMP_EAST_EXIT, .hit = {0.5375f, 0.3135f, 0.6939f, -0.312f}, .click = EV_GOTO_SCENE_33,
                .hover = EV_CURSOR_EAST},
    // The west door shows open with its light under the pointer.
    cDoorRow{.id = CMP_WEST_EXIT, .hit = kWestExit, .hover = EV_SCENE_47_WEST_DOOR_HOVER,
             .click = EV_SCENE_47_WEST_DOOR_CLICK, .pictures = {CMP_DOOR_OPEN, -1, -1}, .light = CMP_DOOR_LIGHT,
             .sound = SND_DOOR, .volume = 1.0f, .cursor = EV_CURSOR_WEST, .gotoEvent = EV_GOTO_SCENE_48},
    cPickupRow{.item = ITEM_MOSAIC_PART, .picture = L"mosaicpart.png", .at = AtPixel(331, 137)},
    cSparkleRow{.window = SPARKLE_MOSAIC_PART, .target = ITEM_MOSAIC_PART, .at = kMosaicSpot},
    cHotspotRow{.id = CMP_VICTIM, .hit = {-0.121f, 0.2338f, 0.1045f, -0.121f}, .click = EV_OPEN_VICTIM_ZOOM,
                .hover = EV_CURSOR_ZOOM},
    cHotspotRow{.id = CMP_TABLE, .hit = {-0.2684f, -0.1962f, 0.2804f, -0.312f}, .click = EV_SCENE_47_OPEN_TABLE,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_TABLE, .target = CMP_TABLE, .at = {0.0038f, -0.2293f}},
};

// Solved: the table stands open (its sliders swing away as it opens), the
// slots take nothing more, and the cable waits until it is taken.
constexpr cEffect kSolved[] = {
    Show(kRoom, CMP_TABLE_OPEN),
    Hide(kTable, CMP_FIRST_SLIDER).OnRestore(),     Hide(kTable, CMP_FIRST_SLIDER + 1).OnRestore(),
    Hide(kTable, CMP_FIRST_SLIDER + 2).OnRestore(), Hide(kTable, CMP_FIRST_SLIDER + 3).OnRestore(),
    Hide(kTable, CMP_FIRST_SLIDER + 4).OnRestore(), Hide(kTable, CMP_FIRST_SLIDER + 5).OnRestore(),
    Disable(kTable, CMP_FIRST_AREA),     Disable(kTable, CMP_FIRST_AREA + 1), Disable(kTable, CMP_FIRST_AREA + 2),
    Disable(kTable, CMP_FIRST_AREA + 3), Disable(kTable, CMP_FIRST_AREA + 4),
};
// The cable is built disabled and its sparkle is not asked for while building, so this rule turns
// both on.
constexpr cEffect kCableDue[] = {Enable(kTable, CMP_CABLE), SparkleOf(kTable, SPARKLE_CABLE)};
// Only the hotspot goes dead; the picture of the open table stays, because the solved rule still
// holds.
constexpr cEffect kCableTaken[] = {Disable(kRoom, CMP_TABLE)};
// Two bits give three stages. Unsolved matches no rule, solved matches the first two, and solved
// with the cable taken matches the first and the third.
constexpr cBitRule kRules[] = {
    {IsSet(cFigureTable::kBitSolved), {}, kSolved},
    {IsSet(cFigureTable::kBitSolved), IsClear(BIT_CABLE_TAKEN), kCableDue},
    {IsSet(BIT_CABLE_TAKEN), {}, kCableTaken},
};

constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_47_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .journal = JOURNAL_ENTRY, .victimWait = 5.0f}};

constexpr cVictimPictures kVictim{.frameWidth = 520, .frameHeight = 390};

// A light event left waiting could run a second loop beside the one ActivateScene starts on the
// next visit.
constexpr int kCancelled[] = {EV_SCENE_47_LIGHT_DIM,    EV_SCENE_47_LIGHT_UP,      EV_SCENE_47_OPEN_TABLE,
                              EV_SCENE_47_SLOT_CLICK,   EV_SCENE_47_SLOT_HOVER,    EV_SCENE_47_OPEN_SLIDERS,
                              EV_SCENE_47_TAKE_CABLE,   EV_SCENE_47_DROP_FIGURE};

// Both ends belong to a range, so a lone id is written twice.
constexpr cIdRange kOwnIds[] = {{EV_SCENE_47_LIGHT_DIM, EV_SCENE_47_WEST_DOOR_CLICK},
                                {EV_SCENE_47_RADIO_CHECK, EV_SCENE_47_RADIO_CHECK}};

// This row answers the click on the table, which is why kHandlers has no entry for the event.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_47_OPEN_TABLE, .menu = kTable, .minigame = 0},
};

constexpr cSceneValues kValues{
    .scene = 47,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_49,
    .ambience = SND_AMBIENCE_35_SERVANTS_RESTROOM,
    .moodAt = eMoodAt::ByScene,
    .leaveSound = 0,
    .folder = L"data/scene47/",
    .mapQueryLine = 1238,
    .cancelOnUnload = kCancelled,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rows = kRoomRows,
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

// Six lights at the start of a visit; the door's light makes a seventh while the door shows open.
constexpr int kFirstLights[] = {CMP_SUNLIGHT, CMP_LIGHT, CMP_DUST_FIRST, CMP_DUST_FIRST + 1, CMP_DUST_FIRST + 2,
                                CMP_DUST_FIRST + 3};

}  // namespace

// The drop waits 0.1 s after the button's release so that ClickSlot can cancel it. If no slot
// does, DropFigure reloads the saved layout and a carried figure is back in its slot.
const cHandlerRow cScene47::kHandlers[] = {
    RelayLater(EV_SCENE_47_TAKE_CABLE, EV_CLOSE_CLOSEUP, 1.0f),
    On(EV_SCENE_47_LIGHT_DIM, &cScene47::DimLightsNow),
    On(EV_SCENE_47_LIGHT_UP, &cScene47::BrightenLightsNow),
    RelayLater(EV_MOUSE_LEFT_UP, EV_SCENE_47_DROP_FIGURE, 0.1f),  // back, unless a slot takes it first
    On(EV_SCENE_47_SLOT_CLICK, &cScene47::ClickSlot),
    On(EV_SCENE_47_SLOT_HOVER, &cScene47::HoverSlot),
    On(EV_SCENE_47_DROP_FIGURE, &cScene47::DropFigure),
    On(EV_SCENE_47_ENABLE_MARKER, &cScene47::EnableMarker),
    On(EV_SCENE_47_OPEN_SLIDERS, &cScene47::OpenSliders),
};

cScene47::cScene47() : cSceneCartridge(kValues, kHandlers), victim(*this, kVictim) {
  // The condition runs when hints are worked out, not here, so it sees the layout that
  // ActivateScene loads later. It points at the table as a whole; AddTableHints adds the single
  // slots for the close-up.
  hints.Add([this] { return !Bit(BIT_CABLE_TAKEN) && table.NextFigureHint(FoundFigures()).Any(); }, kRoom, kTableSpot,
            eHintKind::Free);
  hints.Add({.notFound = ITEM_MOSAIC_PART, .menu = kRoom, .spot = kMosaicSpot}, 47);
  AddTableHints();
}

void cScene47::BuildMenus() {
  victim.Build();
  Build(kRoomRows);
  BuildTable();
}

bool cScene47::IsLightListed(int id) const { return std::find(lights.begin(), lights.end(), id) != lights.end(); }

void cScene47::ResetVisitState() {
  table.Drop();
  // MarkEmptySlots passes over a slot already marked, so a mark kept from the last visit would
  // leave an empty slot without its sparkle.
  marked = {};
  hovered = {};
  lights.assign(std::begin(kFirstLights), std::end(kFirstLights));
}

int cScene47::IntroTrack() const { return viewDue ? int(SND_TRACK_PRELUDE_TO_DANGER) : -1; }

void cScene47::ActivateScene() {
  // This must come before the mood is played, since IntroTrack reads viewDue to choose between the
  // intro and -1, no intro.
  viewDue = victim.ShowOnce();
  PlaySceneMood();
  Post(EV_SCENE_47_LIGHT_DIM).After(RandomFloat(2.0f, 5.0f));
  // Loading comes first because the marks depend on which slots it fills.
  LoadSlots();
  MarkEmptySlots();
}

void cScene47::UpdateScene(float /*t*/) {
  OpenWestDoorUnderPointer();
  ListDoorLight();
  ShowFigures();
}

bool cScene47::IsPointerOverWestDoor() {
  const Vec2 p = PointerInWorld();
  return PointInRect(&p, &kWestExit);
}

// The west door shows open wherever the pointer stands over it, also while
// a close-up covers the room and the door's own hover does not come.
bool cScene47::IsDoorHeldOpen(const cDoorRow& /*door*/) const { return IsPointerOverWestDoor(); }

void cScene47::OpenWestDoorUnderPointer() {
  // The hover is posted just while the open picture is hidden, so a resting pointer does not post
  // it again once the door shows. IsDoorHeldOpen then keeps it open.
  if (IsPointerOverWestDoor() && !Component(kRoom, CMP_DOOR_OPEN)->IsVisible())
    Post(EV_SCENE_47_WEST_DOOR_HOVER).Desc(kDoorShownByScene);
}

// The west door's light breathes with the others while the door shows open.
void cScene47::ListDoorLight() {
  const bool open = Component(kRoom, CMP_DOOR_OPEN)->IsVisible();
  // This runs at each update; without the check the id would pile up in the list.
  if (open && !IsLightListed(CMP_DOOR_LIGHT)) lights.push_back(CMP_DOOR_LIGHT);
  if (!open) lights.erase(std::remove(lights.begin(), lights.end(), int(CMP_DOOR_LIGHT)), lights.end());
}

// The result is a copy made as a fade starts, so a door light that joins halfway waits for the
// next fade.
std::vector<iGUIComponent*> cScene47::ListedLights() {
  std::vector<iGUIComponent*> listed;
  for (int id : lights) listed.push_back(Component(kRoom, id));
  return listed;
}

// DimLights returns the delay to wait, so brightening is posted for when the dimming is through.
void cScene47::DimLightsNow() { Post(EV_SCENE_47_LIGHT_UP).After(DimLights(ListedLights(), {})); }

void cScene47::BrightenLightsNow() { Post(EV_SCENE_47_LIGHT_DIM).After(BrightenLights(ListedLights(), {})); }

REGISTER_CARTRIDGE(cScene47, cScene47::CART_SCENE_47)
