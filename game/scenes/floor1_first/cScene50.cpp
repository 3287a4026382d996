/*
 * Runs a room with a covered dish whose lock, lid and cake layers hide a saw, while leaves, a
 * clockwork and a web move around it. The handle in the lock starts kKeySequence, which leads
 * through KeyTurned to LidOff; CutCake then takes three layers off and uncovers the saw. The bits
 * keep the stages between visits, and cakeStep counts layers within one visit. What a handler
 * shows by hand, the rules' OnRestore effects show again later, so the two must be changed
 * together. The leaves and the clockwork keep going by posting their own events again.
 */
#include "game/scenes/floor1_first/cScene50.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene50;

namespace {

constexpr int kRoom = MENU_SCENE_50;
constexpr int kZoom = MENU_SCENE_50_LID_ZOOM;

// Shared by the key's flipbook and the first wait of kKeySequence, so the open lock appears just
// as the key stops turning.
constexpr float kKeyTime = 1.25f;
// The dish's sparkle and the saw's hint in the room both use this spot.
constexpr Vec2 kDishSpot{-0.2654f, -0.2488f};
// The centre of the lock's hit area: halfway from -0.0758 to 0.0142 is -0.0308, and halfway from
// 0.1675 to 0.0775 is 0.1225. The cake's sparkle and the hint inside the close-up use it too.
constexpr Vec2 kCakeSpot{-0.0308f, 0.1225f};
// The part of the close-up's pictures that shows, in their pixels.
constexpr std::array<int, 4> kZoomShown{0, 65, 512, 450};
// Links the restore effect in kLayerOff with the OnStep row that sets cakeStep to 1.
constexpr int kStepOneLayerOff = 1;

// Pulses from 0.35 up to 0.35 + 0.65 = 1.0, so the sunlight never goes out entirely.
constexpr cLightTarget kSun[] = {{CMP_SUN}};

constexpr const wchar_t* kKeyFrames[] = {L"lidKey0.png", L"lidKey1.png", L"lidKey2.png", L"lidKey3.png"};

// The room behind the clockwork, which is cut from an atlas between rows.
constexpr cBuildRow kRoomBack[] = {
    cMenuRow{kRoom},
    cHotspotRow{.id = CMP_EXIT, .hit = {0.5736f, 0.3300f, 0.7675f, -0.3300f}, .click = EV_GOTO_SCENE_49,
                .hover = EV_CURSOR_EAST},
    cDoorRow{.id = CMP_DOOR, .hit = {-0.7555f, 0.3600f, -0.5300f, -0.3200f}, .hover = EV_SCENE_50_DOOR_HOVER,
             .click = EV_SCENE_50_DOOR_CLICKED, .pictures = {CMP_LIT_DOOR, -1, -1}, .sound = SND_DOOR, .volume = 1.0f,
             .cursor = EV_CURSOR_NORTH, .gotoEvent = EV_GOTO_SCENE_51},
    cPictureRow{.id = CMP_BACK_LEFT, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_RIGHT, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_FIRST_LEAF, .picture = L"leaf0.png", .at = CentreAt(-0.6f, 0.4f), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_FIRST_LEAF + 1, .picture = L"leaf1.png", .at = CentreAt(-0.6f, 0.35f), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_FIRST_LEAF + 2, .picture = L"leaf2.png", .at = CentreAt(-0.6f, 0.3f), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_WINDOW, .picture = L"window.png", .at = OnPixel(400, 160), .flags = kNoHit},
    cPictureRow{.id = CMP_LIT_DOOR, .picture = L"door.jpg", .at = OnPixel(75, 370), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DISH_TAKEN, .picture = L"lid0.png", .at = OnPixel(334, 550), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DISH_SAW, .picture = L"lid1.png", .at = OnPixel(334, 550), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DISH_CUT, .picture = L"lid2.png", .at = OnPixel(334, 550), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DISH_LIFTED, .picture = L"lid3.png", .at = OnPixel(334, 550), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DISH_TURNED, .picture = L"lid4.png", .at = OnPixel(334, 550), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_DISH_CLOSED, .picture = L"lid5.png", .at = OnPixel(334, 550), .flags = kNoHit},
};
// In front of the clockwork.
constexpr cBuildRow kRoomFront[] = {
    cMeshRow{.id = CMP_CLOCK_SHADOW, .picture = L"shadowClock.png", .grid = 32, .at = OnPixel(820, 300), .flags = kLinear},
    cMeshRow{.id = CMP_WEB, .picture = L"web.png", .grid = 32, .at = CentreAt(-0.3526f, -0.1406f), .flags = kLinear},
    cPickupRow{.item = ITEM_AQUARIUS, .picture = L"aquariusScene.png", .at = CentreAt(0.3255f, -0.3315f),
               .hit = {0.2955f, -0.3015f, 0.3555f, -0.3615f}},
    cSparkleRow{.window = SPARKLE_AQUARIUS, .target = ITEM_AQUARIUS, .at = {0.3255f, -0.3315f}, .scale = 1.0f,
                .alpha = 1.0f},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGrenLight.png", .at = OnPixel(930, 120),
                .flags = kHidden | kAdditive | kNoHit},
    cPictureRow{.id = CMP_SUN, .picture = L"sunLight.png", .at = OnPixel(600, 520), .size = Scaled(2.0f),
                .flags = kAdditive | kNoHit},
    cPulseRow{.lights = kSun, .low = 0.35f, .range = 0.65f},
    cPictureRow{.id = CMP_SHADOW, .picture = L"shadow.png", .at = OnPixel(512, 384), .size = Scaled(2.0f), .flags = kNoHit},
    cHotspotRow{.id = CMP_DISH, .hit = {-0.3600f, -0.1900f, -0.1700f, -0.3100f}, .click = EV_SCENE_50_OPEN_LID_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_DISH, .target = CMP_DISH, .at = kDishSpot},

    cMenuRow{kZoom},
    cPictureRow{.id = CMP_CAKE_EMPTY, .picture = L"cake0.jpg", .at = OnPixel(512, 320), .flags = kHidden,
                .textureRect = kZoomShown},
    cPickupRow{.item = ITEM_SAW, .picture = L"cake1.jpg", .at = OnPixel(512, 320), .flags = kDisabled,
               .click = EV_SCENE_50_SAW_CLICKED, .hit = {-0.1000f, 0.2000f, 0.0400f, 0.0500f},
               .takenBit = BIT_SAW_TAKEN, .clearMinigame = 0, .closeCloseUp = true},
    cPictureRow{.id = CMP_CAKE_ONE, .picture = L"cake2.jpg", .at = OnPixel(512, 320), .flags = kHidden,
                .textureRect = kZoomShown},
    cPictureRow{.id = CMP_CAKE_TWO, .picture = L"cake3.jpg", .at = OnPixel(512, 320), .flags = kHidden,
                .textureRect = kZoomShown},
    cPictureRow{.id = CMP_CAKE_THREE, .picture = L"cake4.jpg", .at = OnPixel(512, 320), .flags = kHidden,
                .textureRect = kZoomShown},
    cPictureRow{.id = CMP_LID, .picture = L"lid.jpg", .at = OnPixel(512, 320), .textureRect = kZoomShown},
    cFlipbookRow{.id = CMP_KEY_TURNING, .frames = kKeyFrames, .duration = kKeyTime, .at = CentreAt(-0.0308f, 0.1225f),
                 .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_OPEN_LOCK, .picture = L"lidLock.png", .at = CentreAt(-0.0308f, 0.1225f),
                .flags = kHidden | kNoHit},
    cSlotRow{.id = CMP_LOCK, .hit = {-0.0758f, 0.1675f, 0.0142f, 0.0775f}, .click = EV_SCENE_50_LOCK_CLICKED,
             .item = ITEM_HANDLE, .hint = L"hint0", .sound = SND_KEY, .bit = BIT_LOCK_OPEN, .actEmpty = true},
    cSparkleRow{.window = SPARKLE_LOCK, .target = CMP_LOCK, .at = kCakeSpot},
    cHotspotRow{.id = CMP_CAKE, .hit = {-0.2500f, 0.2300f, 0.2500f, -0.1000f}, .click = EV_SCENE_50_CAKE_CLICKED,
                .hover = EV_CURSOR_HAND, .channel = CHAN_HELD_ITEM, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_CAKE, .target = CMP_CAKE, .at = kCakeSpot, .postNow = false},
    cSparkleRow{.window = SPARKLE_SAW, .target = ITEM_SAW, .at = {-0.0300f, 0.1250f}, .postNow = false},
    cFrameRow{.width = 520, .height = 400},
};

// The lock turned: in the close-up the lid is off and the cake ready; in the
// room the dish shows its lid lifted. The key's turn plays this as it goes.
constexpr cEffect kLidOff[] = {
    Hide(kZoom, CMP_OPEN_LOCK).OnRestore(),  Hide(kZoom, CMP_KEY_TURNING).OnRestore(),
    Show(kZoom, CMP_CAKE_THREE).OnRestore(), Hide(kZoom, CMP_LID).OnRestore(),
    Enable(kZoom, CMP_CAKE).OnRestore(),     SparkleOf(kZoom, SPARKLE_CAKE).OnRestore(),
    Show(kRoom, CMP_DISH_LIFTED).OnRestore(), Hide(kRoom, CMP_DISH_TURNED).OnRestore(),
    Hide(kRoom, CMP_DISH_CLOSED).OnRestore(),
};
// A layer off (a second one is not kept: a later visit finds one off).
constexpr cEffect kLayerOff[] = {
    Hide(kRoom, CMP_DISH_LIFTED), Show(kRoom, CMP_DISH_CUT),
    Show(kZoom, CMP_CAKE_TWO),    Hide(kZoom, CMP_CAKE_THREE),
    SceneStep(kStepOneLayerOff).OnRestore(),
};
// All three off: the saw lies open (it takes clicks from the next pass on).
constexpr cEffect kSawOpen[] = {
    Hide(kRoom, CMP_DISH_CUT),   Show(kRoom, CMP_DISH_SAW),
    Disable(kZoom, CMP_CAKE),    Hide(kZoom, CMP_CAKE_ONE),
    Hide(kZoom, CMP_CAKE_TWO),   Hide(kZoom, CMP_CAKE_THREE),
    Show(kZoom, CMP_CAKE_EMPTY), Show(kZoom, ITEM_SAW),
    Enable(kZoom, ITEM_SAW).OnRestore(),     SparkleOf(kZoom, SPARKLE_SAW).OnRestore(),
};
// The last of six dish pictures lying on the same pixel: closed, turned, lifted, cut, saw, taken.
// Each stage hides the one before it, and the hotspot is disabled here because the close-up has
// nothing more to give.
constexpr cEffect kSawTaken[] = {Disable(kRoom, CMP_DISH), Hide(kRoom, CMP_DISH_SAW), Show(kRoom, CMP_DISH_TAKEN)};
// The order follows the stages and matters on restore. With all four bits set, the lifted dish is
// shown and hidden again, then the cut one, then the one with the saw, which leaves only the taken
// dish. The layer and saw rules also ask for the open lock.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_LOCK_OPEN), {}, kLidOff},
    {IsSet(BIT_FIRST_LAYER), IsSet(BIT_LOCK_OPEN), kLayerOff},
    {IsSet(BIT_SAW_UNCOVERED), IsSet(BIT_LOCK_OPEN), kSawOpen},
    {IsSet(BIT_SAW_TAKEN), {}, kSawTaken},
};

// The key turns, the lock opens, the lid comes off.
constexpr cStep kKeySteps[] = {{EV_SCENE_50_KEY_TURNED, kKeyTime}, {EV_SCENE_50_LID_OPEN, 0.5f}};
// The waits add up: the lock shows open at 1.25 s and the lid comes off at 1.75 s.
constexpr cSequenceRow kKeySequence{.steps = kKeySteps, .lockInput = false};
constexpr const cSequenceRow* kSequences[] = {&kKeySequence};

// The first line needs no bit and can come soon after arrival; the second is held back until the
// saw is taken. Each has its own played bit, so one doesn't use up the other.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_50_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED, .onActivate = 0.75f,
     .journal = JOURNAL_ENTRY, .lowerMusic = true, .lineRemark = {64, -1, -1}, .lineRemarkDelay = 6.5f},
    {.event = EV_SCENE_50_RADIO_CHECK_2, .line = RADIO_LINE_2, .playedBit = BIT_RADIO_2_PLAYED,
     .needBit = BIT_SAW_TAKEN, .onActivate = 0.4f},
};

// The saw's hint also requires the handle to be found, so the player isn't sent to a lock that
// can't be opened yet.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_AQUARIUS, .menu = kRoom, .spot = {0.3255f, -0.3315f}},
    {.notFound = ITEM_SAW, .found = ITEM_HANDLE, .menu = kRoom, .spot = kDishSpot, .free = true, .closeUp = kZoom,
     .inside = kCakeSpot},
};

// Exceptions to cancelOwnIds: both steps of the key sequence are spared as well as the radio
// checks.
constexpr int kKeptOnUnload[] = {EV_SCENE_50_RADIO_CHECK, EV_SCENE_50_RADIO_CHECK_2, kZoom, EV_SCENE_50_KEY_TURNED,
                                 EV_SCENE_50_LID_OPEN};

// The leaf events are in these ranges and not among the kept ones, so leaving cancels them.
// ActivateScene posts new ones; if the old stayed, a leaf would have two chains of drifts running
// at once.
constexpr cIdRange kOwnIds[] = {{kZoom, EV_SCENE_50_SAW_READY},
                                {EV_SCENE_50_LEAF_0, EV_SCENE_50_LEAF_2},
                                {EV_SCENE_50_RADIO_CHECK, EV_SCENE_50_RADIO_CHECK_2}};

// The dish's click opens the close-up through this row, which is why kHandlers has no entry for
// it. The minigame number is the same one the saw's pickup row clears.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_50_OPEN_LID_ZOOM, .menu = kZoom, .minigame = 0},
};

// `rows` names only the back table, while BuildMenus builds both tables itself with the clockwork
// between them. A further table has to be added there.
constexpr cSceneValues kValues{
    .scene = 50,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_18,
    .ambience = SND_AMBIENCE_30_DINING_ROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 2,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene50/",
    .mapQueryLine = 493,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rows = kRoomBack,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

// Where each leaf drifts past the window, left to right (world units).
constexpr std::array<std::array<Vec2, 4>, 3> kLeafPaths = {{
    {{{-0.62f, 0.42f}, {-0.45f, 0.30f}, {-0.25f, 0.46f}, {-0.02f, 0.26f}}},
    {{{-0.62f, 0.30f}, {-0.40f, 0.40f}, {-0.20f, 0.22f}, {-0.02f, 0.34f}}},
    {{{-0.62f, 0.36f}, {-0.42f, 0.20f}, {-0.22f, 0.38f}, {-0.02f, 0.18f}}},
}};
// Shortest and longest rest in seconds for each leaf, in the order of kLeafPaths; x is the lower
// bound and y the upper.
constexpr Vec2 kLeafRests[3] = {{8.0f, 15.0f}, {13.0f, 20.0f}, {10.0f, 15.0f}};
// The cake's layers in the close-up, top first.
constexpr int kCakeLayers[] = {CMP_CAKE_THREE, CMP_CAKE_TWO, CMP_CAKE_ONE};

}  // namespace

// The three leaf events share one handler, which works out the leaf from the event's id. The relay
// after a closed reward brings the second radio check once the saw has been taken and looked at.
const cHandlerRow cScene50::kHandlers[] = {
    On(EV_SCENE_50_LOCK_CLICKED, &cScene50::ClickLock),
    On(EV_SCENE_50_KEY_TURNED, &cScene50::KeyTurned),
    On(EV_SCENE_50_LID_OPEN, &cScene50::LidOff),
    On(EV_SCENE_50_CAKE_CLICKED, &cScene50::CutCake),
    Reveal(EV_SCENE_50_SAW_READY, kZoom, ITEM_SAW, SPARKLE_SAW),
    On(EV_SCENE_50_CLOCKWORK, &cScene50::RunClockwork),
    On(EV_SCENE_50_LEAF_0, &cScene50::DriftLeaf),
    On(EV_SCENE_50_LEAF_1, &cScene50::DriftLeaf),
    On(EV_SCENE_50_LEAF_2, &cScene50::DriftLeaf),
    On(EV_RADIO_LINE_ENDED, &cScene50::LineEnded),
    RelayLater(EV_REWARD_CLOSED, EV_SCENE_50_RADIO_CHECK_2, 0.4f, 0),
    OnStep(kStepOneLayerOff, &cScene50::OneLayerOff),
};

cScene50::cScene50() : cSceneCartridge(kValues, kHandlers) {}

void cScene50::BuildMenus() {
  Build(kRoomBack);
  // Has to stand between the two Build calls: what is built later lies in front, so the strip
  // covers the back pictures and is covered by the shadow and web.
  if (cAnimatedWindowUV2* clockwork = AddAtlasStrip(kRoom, 0, CMP_CLOCKWORK, Tex(L"watchMech.png"),
                                                    Vec2(0.3300f, 0.3400f), 0.5f)) {
    // No loop, because RunClockwork restarts the strip itself at the end of each run, the other
    // way round.
    clockwork->SetLoop(false);
    // RunClockwork flips the direction before it plays, so starting reversed makes the first run
    // go forwards.
    clockwork->SetReverse(true);
    clockwork->SetTextureFilter(kFilterLinear);
  }
  Build(kRoomFront);
  // The pickup row sets no texture rectangle, so the saw's picture gets it here, after the front
  // table has created the component. Otherwise it would not line up with the other cake pictures.
  SetTextureRect(Component(kZoom, ITEM_SAW), kZoomShown.data());  // the cake's pictures show the same part
  // The centre repeats that of the web's row in kRoomFront; move both together.
  if (cMesh* mesh = Mesh(kRoom, CMP_WEB)) web.Setup(mesh, Vec2(-0.3526f, -0.1406f), 2048.0f, 3.0f, 0.05f, 1.0f, 1);
}

// Starts the count from no layer; if the first layer was cut earlier, the restore step then raises
// it to 1.
void cScene50::ResetVisitState() { cakeStep = 0; }

// The first starts are spread out, 2 to 5, 9 to 15 and 10 to 20 s, so the leaves don't set off
// together. The clockwork starts without a delay.
void cScene50::ActivateScene() {
  Post(EV_SCENE_50_LEAF_0).After(RandomFloat(2.0f, 5.0f));
  Post(EV_SCENE_50_LEAF_1).After(RandomFloat(9.0f, 15.0f));
  Post(EV_SCENE_50_LEAF_2).After(RandomFloat(10.0f, 20.0f));
  Post(EV_SCENE_50_CLOCKWORK);
}

// The next cut then begins at the second entry of kCakeLayers, matching the picture that kLayerOff
// shows.
void cScene50::OneLayerOff() { cakeStep = 1; }

void cScene50::UpdateScene(float /*t*/) { web.Update(); }

// An empty hand rattles the lock; the handle turns it, and the lid comes off.
void cScene50::ClickLock(const cEvent& e) {
  // The lock's row has actEmpty, so a click without an item arrives here too, with a negative
  // item.
  if (e.item < 0) {
    RestartSound(SND_LOCK_NOTHING);
    return;
  }
  // BIT_LOCK_OPEN comes from the slot's row. All of kLidOff is marked OnRestore, so the bit
  // doesn't take the lid off ahead of the turning key.
  cAnimatedWindow* key = Flipbook(kZoom, CMP_KEY_TURNING);
  key->SetVisible(true);
  key->Restart();
  Component(kRoom, CMP_DISH_TURNED)->SetVisible(true);
  Component(kRoom, CMP_DISH_CLOSED)->SetVisible(false);
  Start(kKeySequence);
}

// The open lock is built after the key's flipbook at the same spot, so it lies over the last frame
// until LidOff hides both.
void cScene50::KeyTurned() { Component(kZoom, CMP_OPEN_LOCK)->SetVisible(true); }

void cScene50::LidOff() {
  for (int hidden : {CMP_OPEN_LOCK, CMP_KEY_TURNING, CMP_LID}) Component(kZoom, hidden)->SetVisible(false);
  Component(kZoom, CMP_CAKE_THREE)->SetVisible(true);
  // The cake's row starts disabled; until this point no click can cut it through the lid.
  Component(kZoom, CMP_CAKE)->SetEnabled(true);
  Component(kRoom, CMP_DISH_TURNED)->SetVisible(false);
  Component(kRoom, CMP_DISH_LIFTED)->SetVisible(true);
  PostSparkleOf(kZoom, SPARKLE_CAKE);
}

// A layer off. The first one's looks and the saw's are the bits' rules; the
// room's dish shows cut from the first layer on.
void cScene50::CutCake() {
  RestartSound(SND_CAKE);
  // The sound has played by now, so a further click is still heard but cuts nothing. The limit
  // also keeps cakeStep from reading past the third entry of kCakeLayers.
  if (Bit(BIT_SAW_UNCOVERED) || cakeStep >= 3) return;
  if (!Bit(BIT_FIRST_LAYER)) {
    // Set by hand because the SceneStep in kLayerOff runs only on restore. The pictures change
    // through the rule when the bit is set.
    cakeStep = 1;
    SetOwnBit(BIT_FIRST_LAYER);
    return;
  }
  // Second cut: cakeStep is 1, so CMP_CAKE_TWO goes, the count becomes 2 and CMP_CAKE_ONE shows.
  // Third cut: CMP_CAKE_ONE goes, the count becomes 3 and the code falls through to the saw.
  Component(kZoom, kCakeLayers[cakeStep])->SetVisible(false);
  if (++cakeStep < 3) {
    Component(kZoom, kCakeLayers[cakeStep])->SetVisible(true);
    return;
  }
  SetOwnBit(BIT_SAW_UNCOVERED);
  // The saw lies within the cake's hit area, so it is enabled one pass later; otherwise the click
  // that makes the last cut could also take the saw.
  Post(EV_SCENE_50_SAW_READY).NextPass();
}

void cScene50::DriftLeaf(const cEvent& e) {
  // Needs the three leaf event ids to be consecutive: the index 0 to 2 picks the path, the
  // component and the rest time.
  const int leaf = e.id - EV_SCENE_50_LEAF_0;
  const float seconds = RandomFloat(4.0f, 7.0f);
  const std::array<Vec2, 4>& p = kLeafPaths[size_t(leaf)];
  if (cGUITransform* drift = Component(kRoom, CMP_FIRST_LEAF + leaf)->GetTransform())
    drift->MoveAlongCurve(p[0], p[1], p[2], p[3], seconds, -1, kEaseLinear, true);
  const float rest = RandomFloat(kLeafRests[leaf].x, kLeafRests[leaf].y);
  // The wait is at least as long as the drift, so a leaf isn't sent back to its start while still
  // moving. With a drift of 5 s and a rest of 10 s, the next start comes 5 to 15 s from now.
  Post(e.id).After(RandomFloat(seconds, seconds + rest));
}

void cScene50::RunClockwork() {
  cAnimatedWindowUV2* clockwork = GridFlipbook(kRoom, CMP_CLOCKWORK);
  // Each run goes opposite to the last, so the strip swings to and fro without a jump between its
  // last and first frames.
  clockwork->SetReverse(!clockwork->IsReversed());
  clockwork->Restart();
  // One full duration later the strip has just ended, and the same handler plays it back.
  Post(EV_SCENE_50_CLOCKWORK).After(clockwork->GetDuration());
}

// The first line's end brings the player's remark.
void cScene50::LineEnded(const cEvent& e) {
  // desc holds the line that ended, so the end of RADIO_LINE_2 passes without a remark.
  if (e.desc == RADIO_LINE) Post(EV_PLAY_REMARK).Desc(57);
}

REGISTER_CARTRIDGE(cScene50, cScene50::CART_SCENE_50)
