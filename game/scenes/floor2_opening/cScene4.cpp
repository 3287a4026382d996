/*
 * Runs a room where three pieces are stacked on one floor spot in a fixed order, after which a
 * button releases the item inside. SlotRefusal sends back a piece whose forerunner is missing,
 * PlacePiece posts the accepted piece's event, and PieceReady makes it clickable one queue pass
 * later. PressButton starts a chain in which the end of one animation triggers the next, until the
 * eye can be taken. The record's bits hold the progress and kRules rebuilds the picture from them.
 * Meanwhile UpdateScene swings the lamp, flickers its light and runs the shake from timers kept in
 * the scene.
 */
#include "game/scenes/floor2_opening/cScene4.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene4;

namespace {

// Both steps are raised by OnRestore effects alone, so Opened and MarkPuzzle run when the room is
// entered and not when a bit changes during play.
enum : int { STEP_OPENED = 1, STEP_MARK_PUZZLE = 2 };

constexpr int kRecord = 4;  // the room's own record
constexpr int kRoom = MENU_SCENE_4;
// The lamp and its light turn about this one point, 0.227 above the centre of the lamp's picture
// and on the same x as both pictures, so the beam stays attached to the lamp.
constexpr Vec2 kLampPivot{0.0098f, 0.6781f};
// Where MoveLight takes the window's light: about 0.12 above the window, close to the flipbook
// that opens the model's top.
constexpr Vec2 kLightEnd{-0.2127f, 0.1676f};
constexpr float kShakeTime = 0.7f;
// With 0.7 s in all, a shake has room for at most 14 offsets.
constexpr float kShakeStep = 0.05f;
constexpr float kFlickerStep = 0.04f;
constexpr cLampFlicker kLamp{0.5f, 1.0f};

// ---------------------------------------------------------------- files

// The motes are born in the lamp's cone of light, narrow under the lamp and
// wide on the floor; both emitters share it.
constexpr Vec2 kLightCone[] = {{-0.08f, 0.35f}, {0.1f, 0.35f}, {0.31f, -0.35f}, {-0.29f, -0.35f}};

constexpr cEmitterRow Dust(int id, int rate, int burst, int copies, int most, float alpha) {
  return {.id = id, .picture = L"data/ui/vane_ho_microparticle.png", .area = {0.6f, 0.7f}, .centre = {0.0098f, 0.0f},
          .life = {1.0f, 2.0f}, .startSize = {0.003f * 1.6f, 0.0045f * 1.6f}, .endSize = {0.003f * 1.8f, 0.0045f * 1.8f},
          .speedMin = {0.0f, -0.005f}, .speedMax = {0.0f, -0.003f}, .fade = {0.25f, 0.25f}, .burstPeriod = 1.0f,
          .rate = rate, .burst = burst, .copies = copies, .maxParticles = most, .alpha = alpha, .flags = kLinear,
          .polygon = kLightCone};
}

// The towel sways sideways, more towards its lower edge; its clock runs
// across visits.
constexpr cMeshWaveRow kTowelSway{
    .id = CMP_TOWEL,
    .x = {.amplitude = -0.01f, .rate = 1.5f, .perRow = 0.05f, .lift = 1.0f, .rowPower = 1.5f},
    .clock = eClock::Run};

// ---------------------------------------------------------------- the room, in drawing order

// The three pieces of the house go on one spot of the floor, in this order
// (cScene4::SlotRefusal hands a piece offered too early back).
struct cPiece {
  // needs is the bit of the piece that must already lie on the floor, or -1 for none. component
  // and sparkle are what PieceReady enables and posts once the piece is down.
  int item, needs, sound, placedEvent, component, sparkle;
};
// The needs column forms the chain base, house, top. The last row's sparkle belongs to the button
// and not to the piece, because the button is the next thing to use.
constexpr cPiece kPieces[] = {
    {ITEM_HOUSE_BASE, -1, SND_SCENE_4_BASE, EV_SCENE_4_BASE_PLACED, CMP_BASE, SPARKLE_BASE},
    {ITEM_HOUSE, BIT_BASE_PLACED, SND_SCENE_4_HOUSE, EV_SCENE_4_HOUSE_PLACED, CMP_HOUSE, SPARKLE_HOUSE},
    {ITEM_HOUSE_TOP, BIT_HOUSE_PLACED, SND_SCENE_4_TOP, EV_SCENE_4_TOP_PLACED, CMP_MODEL, SPARKLE_BUTTON},
};
// The slot pairs an item with the bit that records it. The same bits appear in the needs column
// above and in kRules, so the three tables must agree.
constexpr cSlotItem kPieceItems[] = {
    {ITEM_HOUSE_BASE, BIT_BASE_PLACED}, {ITEM_HOUSE, BIT_HOUSE_PLACED}, {ITEM_HOUSE_TOP, BIT_TOP_PLACED}};

// Gives null for an item that is not one of the three pieces; both callers test for it.
const cPiece* PieceOf(int item) {
  for (const cPiece& piece : kPieces)
    if (piece.item == item) return &piece;
  return nullptr;
}
// Whether the piece of `bit` lies on the floor (a question for the const
// refusal, which the frame's bit look-up is not).
bool PieceDown(cPlayerProfile* profile, int bit) {
  // Without a profile or a record the answer is no, so a piece that needs another one is then
  // refused.
  const cSceneState* record = profile ? profile->GetSceneState(kRecord) : nullptr;
  return record && TestBit(record->bits, bit);
}
// The way back from event to piece, which lets one handler serve the three placed events.
const cPiece* PieceByEvent(int event) {
  for (const cPiece& piece : kPieces)
    if (piece.placedEvent == event) return &piece;
  return nullptr;
}

// Texts of the pieces looked at.
struct cLook {
  int event;
  const wchar_t* key;
};
constexpr cLook kLooks[] = {{EV_SCENE_4_LOOK_BASE, L"hint2"}, {EV_SCENE_4_LOOK_HOUSE, L"hint3"}};

// Shared by the model and the overlay that PressButton fades in, so the opened picture lands
// exactly on the closed one.
constexpr cPlace kModelPlace = CentreAt(-0.2203f, 0.0117f);

// Later rows cover earlier ones: the window's dark and light pictures lie under the house, the
// house's mask lies over it, and the lamp's light and the darkening come near the end. The floor
// slot has keepEnabled set because it has to accept three pieces one after another.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin(), .size = Pixels(1024, 768)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(0.4511f, 0.3459f),
                .flags = kHidden},
    cHotspotRow{.id = CMP_FLOOR_SPOT, .hit = {-0.3992f, -0.1286f, -0.0444f, -0.2112f}, .click = EV_SCENE_4_LOOK_FLOOR,
                .hover = EV_CURSOR_GEARS},
    cSparkleRow{.window = SPARKLE_FLOOR_SPOT, .target = CMP_FLOOR_SPOT, .at = {-0.2188f, -0.1827f}, .scale = 0.9f},
    cButtonRow{.id = CMP_BUTTON, .normal = L"redbutton0.png", .hovered = L"redbutton1.png", .pressed = L"redbutton2.png",
               .at = CentreAt(-0.2037f, -0.2428f), .click = EV_SCENE_4_RED_BUTTON, .hover = EV_CURSOR_FINGER},
    cSparkleRow{.window = SPARKLE_BUTTON, .target = CMP_BUTTON, .at = {-0.2007f, -0.2398f}, .postNow = false},
    cPickupRow{.item = ITEM_PIN, .picture = L"pin.png", .at = CentreAt(-0.4977f, -0.2759f), .size = Pixels(57, 50),
               .hit = {-0.5405f, -0.2383f, -0.4548f, -0.3135f}},
    cSparkleRow{.window = SPARKLE_PIN, .target = ITEM_PIN, .at = {-0.4984f, -0.2699f}, .scale = 0.9f},
    cMeshRow{.id = CMP_TOWEL, .picture = L"towel.png", .grid = cScene4::kTowelGrid, .at = At(0.539f, 0.3511f),
             .flags = kLinear},
    kTowelSway,
    cSlotRow{.id = CMP_FLOOR_ITEM_SPOT, .hit = {-0.4518f, 0.2143f, 0.0684f, -0.321f}, .click = EV_SCENE_4_FLOOR_ITEM,
             .hover = -1, .items = kPieceItems, .use = eItemUse::Used, .keepEnabled = true},
    cPictureRow{.id = CMP_BASE, .picture = L"floor0.png", .at = CentreAt(-0.2188f, -0.0842f), .size = Pixels(204, 115),
                .flags = kHidden | kDisabled, .click = EV_SCENE_4_LOOK_BASE, .hover = EV_CURSOR_GEARS,
                .hit = {-0.3721f, 0.0023f, -0.0654f, -0.1706f}},
    cSparkleRow{.window = SPARKLE_BASE, .target = CMP_BASE, .at = {-0.2158f, -0.1135f}, .postNow = false},
    cPictureRow{.id = CMP_WINDOW_DARK, .picture = L"windowdarkness.png", .at = CentreAt(-0.2173f, 0.0458f),
                .flags = kHidden},
    cPictureRow{.id = CMP_WINDOW_LIGHT, .picture = L"windowlight.png", .at = CentreAt(-0.2173f, 0.0458f),
                .flags = kHidden},
    cPictureRow{.id = CMP_HOUSE, .picture = L"floor1.png", .at = CentreAt(-0.224f, 0.0461f), .size = Pixels(209, 236),
                .flags = kHidden | kDisabled, .click = EV_SCENE_4_LOOK_HOUSE, .hover = EV_CURSOR_GEARS,
                .hit = {-0.3811f, 0.2237f, -0.0669f, -0.1316f}},
    cPictureRow{.id = CMP_HOUSE_MASK, .picture = L"floor1mask.png", .at = CentreAt(-0.2173f, 0.0458f), .flags = kHidden},
    cSparkleRow{.window = SPARKLE_HOUSE, .target = CMP_HOUSE, .at = {-0.2173f, 0.0233f}, .postNow = false},
    cPictureRow{.id = CMP_MODEL, .picture = L"floor2.png", .at = kModelPlace, .size = Pixels(190, 261),
                .flags = kHidden | kDisabled, .click = EV_SCENE_4_TOUCH_HOUSE, .hover = EV_CURSOR_ZOOM,
                .hit = {-0.3631f, 0.2112f, -0.0774f, -0.1812f}},
    cPickupRow{.item = ITEM_SNAKE_EYE, .picture = L"snakeeye_scene.png", .at = CentreAt(-0.2248f, 0.1541f),
               .size = Pixels(46, 36), .flags = kHidden | kDisabled, .click = EV_SCENE_4_TAKE_SNAKE_EYE,
               .hit = {-0.2594f, 0.1812f, -0.1902f, 0.127f}, .takenBit = BIT_EYE_TAKEN},
    cSparkleRow{.window = SPARKLE_SNAKE_EYE, .target = ITEM_SNAKE_EYE, .at = {-0.2173f, 0.1526f}, .postNow = false,
                .scale = 0.9f},
    cGridFlipbookRow{.id = CMP_OPENING, .picture = L"out_anim.png", .count = 5, .cellWidth = 128, .cellHeight = 64,
                     .duration = 0.75f, .at = CentreAt(-0.2203f, 0.1526f), .flags = kHidden},
    cPictureRow{.id = CMP_OPENED_OVERLAY, .picture = L"over0.png", .at = kModelPlace, .alpha = 0.0f},
    Dust(CMP_DUST, 150, 40, 0, 768, 0.4f),
    Dust(CMP_DUST_MORE, 14, 7, 1, 256, 0.8f),
    cPictureRow{.id = CMP_LAMP, .picture = L"lamp.png", .at = CentreAt(0.0098f, 0.4511f), .flags = kLinear},
    cPictureRow{.id = CMP_LAMP_LIGHT, .picture = L"light.png", .at = CentreAt(0.0098f, 0.0f),
                .flags = kLinear | kAdditive},
    cPictureRow{.id = CMP_DARKEN, .picture = L"darken.png", .at = OnPixel(512, 512), .size = Pixels(1026, 1026),
                .flags = kLinear},
};

// ---------------------------------------------------------------- what the bits restore

// Each piece shows from its bit on; the one below it goes out of reach. A
// piece just placed waits for the next queue pass to take clicks, a later
// visit shows it ready.
constexpr cEffect kBase[] = {Show(kRoom, CMP_BASE), Enable(kRoom, CMP_BASE).OnRestore(), Disable(kRoom, CMP_FLOOR_SPOT)};
// Holds while the base is the topmost piece, so an old piece does not glint on a later visit.
// During play the glint comes from PieceReady instead.
constexpr cEffect kBaseWaiting[] = {SparkleOf(kRoom, SPARKLE_BASE).OnRestore()};
constexpr cEffect kHouse[] = {Show(kRoom, CMP_HOUSE), Enable(kRoom, CMP_HOUSE).OnRestore(), Disable(kRoom, CMP_BASE)};
constexpr cEffect kHouseWaiting[] = {SparkleOf(kRoom, SPARKLE_HOUSE).OnRestore()};
// The mask is in view from the placing of the house until the release. FadeMask fades it out
// during play; afterwards this rule no longer holds and the mask stays hidden, as it was built.
constexpr cEffect kHouseWindow[] = {Show(kRoom, CMP_HOUSE_MASK)};
constexpr cEffect kTop[] = {Show(kRoom, CMP_MODEL), Enable(kRoom, CMP_MODEL).OnRestore(), Disable(kRoom, CMP_HOUSE),
                            Show(kRoom, CMP_WINDOW_DARK), Show(kRoom, CMP_OPENING)};
constexpr cEffect kTopWaiting[] = {Show(kRoom, CMP_WINDOW_LIGHT), SparkleOf(kRoom, SPARKLE_BUTTON).OnRestore()};
// Released: the eye has risen out of the opened model (the light that
// travelled there and the window's mask are gone for good).
constexpr cEffect kReleased[] = {Disable(kRoom, CMP_BUTTON), Disable(kRoom, CMP_MODEL),
                                 Show(kRoom, ITEM_SNAKE_EYE).OnRestore(), Enable(kRoom, ITEM_SNAKE_EYE).OnRestore(),
                                 SceneStep(STEP_OPENED).OnRestore()};
constexpr cEffect kEyeWaiting[] = {SparkleOf(kRoom, SPARKLE_SNAKE_EYE).OnRestore()};
// Until the eye is out, the map marks the room's puzzle.
constexpr cEffect kPuzzleOpen[] = {SceneStep(STEP_MARK_PUZZLE).OnRestore()};

// The rules have to stay in building order. With base and house placed, a visit first enables the
// base through kBase, then kHouse disables it and enables the house, leaving just the upper piece
// clickable. Swapped, the base would end up enabled under the house. The model depends on the same
// order between kTop and kReleased.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_BASE_PLACED), {}, kBase},
    {IsSet(BIT_BASE_PLACED), IsClear(BIT_HOUSE_PLACED), kBaseWaiting},
    {IsSet(BIT_HOUSE_PLACED), {}, kHouse},
    {IsSet(BIT_HOUSE_PLACED), IsClear(BIT_TOP_PLACED), kHouseWaiting},
    {IsSet(BIT_HOUSE_PLACED), IsClear(BIT_EYE_RELEASED), kHouseWindow},
    {IsSet(BIT_TOP_PLACED), {}, kTop},
    {IsSet(BIT_TOP_PLACED), IsClear(BIT_EYE_RELEASED), kTopWaiting},
    {IsSet(BIT_EYE_RELEASED), {}, kReleased},
    {IsSet(BIT_EYE_RELEASED), IsClear(BIT_EYE_TAKEN), kEyeWaiting},
    {IsClear(BIT_EYE_RELEASED), {}, kPuzzleOpen},
};

// ---------------------------------------------------------------- hints

constexpr cHintRow kHints[] = {
    {.notFound = ITEM_PIN, .menu = kRoom, .spot = {-0.4924f, -0.2729f}},
    {.found = ITEM_HOUSE_BASE, .notUsed = ITEM_HOUSE_BASE, .menu = kRoom, .spot = {-0.2203f, -0.1842f}},
    {.found = ITEM_HOUSE, .used = ITEM_HOUSE_BASE, .notUsed = ITEM_HOUSE, .menu = kRoom, .spot = {-0.2263f, -0.0845f}},
    {.found = ITEM_HOUSE_TOP, .used = ITEM_HOUSE, .notUsed = ITEM_HOUSE_TOP, .menu = kRoom, .spot = {-0.2173f, 0.1255f}},
};

constexpr cIdRange kOwnIds[] = {{108389, 108405}, {109129, 109129}};

// The hints are not listed here, because the constructor adds kHints itself after two tests that
// have to come first.
constexpr cSceneValues kValues{
    .scene = kRecord,
    .location = 4,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_3,
    .ambience = SND_AMBIENCE_60_DECORATORS_ROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 2,
    .folder = L"data/scene4/",
    .mapQueryLine = 370,
    .firstVisitScript = L"data/scripts/4.xml",
    .firstVisitHost = HO_OF_SCENE_26,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 1.0f, 0.95f},
    .rows = kRows,
    .rules = kRules,
    .ownIds = kOwnIds,
};

}  // namespace

// PieceReady answers three events and LookPiece two; both use the event's id to find their table
// row. Reveal closes the release chain: it answers the event posted when the eye has finished
// rising, and names the eye and its sparkle.
const cHandlerRow cScene4::kHandlers[] = {
    On(EV_SCENE_4_LOOK_FLOOR, &cScene4::LookFloor),
    On(EV_SCENE_4_LOOK_BASE, &cScene4::LookPiece),
    On(EV_SCENE_4_LOOK_HOUSE, &cScene4::LookPiece),
    On(EV_SCENE_4_FLOOR_ITEM, &cScene4::PlacePiece),
    On(EV_SCENE_4_BASE_PLACED, &cScene4::PieceReady),
    On(EV_SCENE_4_HOUSE_PLACED, &cScene4::PieceReady),
    On(EV_SCENE_4_TOP_PLACED, &cScene4::PieceReady),
    On(EV_SCENE_4_TOUCH_HOUSE, &cScene4::TouchHouse),
    On(EV_SCENE_4_SHAKE, &cScene4::Shake),
    On(EV_SCENE_4_RED_BUTTON, &cScene4::PressButton),
    On(EV_SCENE_4_FADE_MASK, &cScene4::FadeMask),
    On(EV_SCENE_4_FADE_IN_LIGHT, &cScene4::FadeInLight),
    On(EV_SCENE_4_MOVE_LIGHT, &cScene4::MoveLight),
    On(EV_SCENE_4_RAISE_EYE, &cScene4::RaiseEye),
    Reveal(EV_SCENE_4_EYE_RAISED, kRoom, ITEM_SNAKE_EYE, SPARKLE_SNAKE_EYE),
    OnStep(STEP_OPENED, &cScene4::Opened),
    OnStep(STEP_MARK_PUZZLE, &cScene4::MarkPuzzle),
};

cScene4::cScene4() : cSceneCartridge(kValues, kHandlers) {
  // First the complete house: the button until the eye is out (whatever
  // lies over the room), then the eye.
  auto allUsed = [this] { return Used(ITEM_HOUSE_BASE) && Used(ITEM_HOUSE_TOP) && Used(ITEM_HOUSE); };
  // The enabled state of the eye separates the two stages. PressButton leaves it disabled while it
  // rises, so the button is still the hint; once it can be clicked, the hint below points at the
  // eye. Finding the eye ends both.
  hints.Add([this, allUsed] { return allUsed() && !Found(ITEM_SNAKE_EYE) && !Component(kRoom, ITEM_SNAKE_EYE)->IsEnabled(); },
            kAnyMenu, Vec2(-0.2037f, -0.2428f));
  hints.Add([this, allUsed] { return allUsed() && !Found(ITEM_SNAKE_EYE) && Component(kRoom, ITEM_SNAKE_EYE)->IsEnabled(); },
            kRoom, Vec2(-0.2158f, 0.1511f));
  // The pin's row can still apply when the house is complete, so it must not come ahead of the two
  // tests above.
  for (const cHintRow& row : kHints) hints.Add(row, 4);
}

// ---------------------------------------------------------------- Load and Activate

void cScene4::AfterBuild() {
  for (int id : {CMP_DUST, CMP_DUST_MORE}) Emitter(kRoom, id)->Start();
  iGUIComponent* lamp = Component(kRoom, CMP_LAMP);
  lampSwing.Start(lamp, kLampPivot, -0.025f, 0.015f, 2.0f, 15);
  // One update before the first frame gives the lamp its starting angle, which the light then
  // copies; otherwise the light could first be drawn out of line with the lamp.
  lampSwing.Update();
  Component(kRoom, CMP_LAMP_LIGHT)->SetRotationAbout(lamp->GetRotation(), kLampPivot);
}

// Ends a shake that was still running when the room was left. The clocks need no reset here, since
// Shake resets them when it starts.
void cScene4::ResetVisitState() { shaking = false; }

// Marks the room on entry while the eye is not out; PressButton clears the same index.
void cScene4::MarkPuzzle() { Record()->SetMapMinigame(0); }

void cScene4::Opened() {
  // Frame 0 is where RaiseEye's backward run ends, so a later visit shows the top standing open
  // without playing it again.
  cAnimatedWindowUV2* opening = GridFlipbook(kRoom, CMP_OPENING);
  opening->ClearFrames();
  opening->AddFrame(0, 1);
}

// ---------------------------------------------------------------- Update

void cScene4::UpdateScene(float /*t*/) {
  // The time passed in is not used; the shake, the swing and the flicker run on timers of their
  // own.
  UpdateShake();
  lampSwing.Update();
  iGUIComponent* lamp = Component(kRoom, CMP_LAMP);
  // Has to follow the swing's update, so that the light copies this frame's angle and not the last
  // one. The pivot is read through a pointer and relies on the swing having been started in
  // AfterBuild.
  Component(kRoom, CMP_LAMP_LIGHT)->SetRotationAbout(lamp->GetRotation(), *lamp->GetRotationPivot());
  lampPhase.Update();
  flickerTick.Update();
  // The timer starts again from zero, so the time beyond the step is dropped. At 60 frames a
  // second the value changes on every third frame, after about 0.05 s.
  if (flickerTick.GetTime() >= kFlickerStep) {
    flickerTick.Reset();
    lampAlpha = LampFlicker(lampPhase.GetTime(), kLamp);
    Component(kRoom, CMP_LAMP_LIGHT)->SetAlpha(lampAlpha);
    iGUIComponent* window = Component(kRoom, CMP_WINDOW_LIGHT);
    // The flicker is laid over the window's light as a modifier, which leaves its own alpha free
    // for the fades of the release. The old modifier is removed first, or they would pile up with
    // each tick.
    window->ClearAlphaModifiers();
    window->PushAlphaModifier(lampAlpha);
  }
}

// The model trembles: a bump of 0.7 s, a new random offset every 0.05 s.
void cScene4::UpdateShake() {
  if (!shaking) return;
  shakeTick.Update();
  // Between two steps the offsets stay as they are, so the model jumps from place to place and
  // does not glide.
  if (shakeTick.GetTime() < kShakeStep) return;
  shakeTick.Reset();
  shakeClock.Update();
  // The share of the shake that has passed: 0.35 s gives 0.5, the middle of the bump. From 1 on
  // the amplitude stays 0, so the offsets drawn below come out as zero.
  const float k = shakeClock.GetTime() / kShakeTime;
  float amplitude = 0.0f;
  if (k >= 1.0f)
    shaking = false;  // the last pass puts every offset back
  else
    amplitude = Ease(k, kEaseCubicThereAndBack, kShakeTime);
  auto shake = [amplitude](float x, float y) {
    return Vec2(RandomFloat(-x, x) * amplitude, RandomFloat(-y, y) * amplitude);
  };
  // One offset is drawn for each part, not for each picture: the house, its windows and its mask
  // share one and stay together, as do the model and its opening. The house moves furthest, up to
  // 0.004 sideways at an amplitude of 1.
  const Vec2 base = shake(0.0015f, 0.0015f);
  const Vec2 house = shake(0.004f, 0.0025f);
  const Vec2 model = shake(0.0015f, 0.0015f);
  Component(kRoom, CMP_BASE)->SetOffset(base, false);
  for (int id : {CMP_WINDOW_DARK, CMP_WINDOW_LIGHT, CMP_HOUSE, CMP_HOUSE_MASK})
    Component(kRoom, id)->SetOffset(house, false);
  for (int id : {CMP_MODEL, CMP_OPENING}) Component(kRoom, id)->SetOffset(model, false);
}

// ---------------------------------------------------------------- OnEvent

void cScene4::LookFloor() {
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_FLOOR).After(0.25f);
  ShowMessage(L"hint1");
}

void cScene4::LookPiece(const cEvent& e) {
  for (const cLook& look : kLooks)
    if (look.event == e.id) ShowMessage(look.key);
}

// A piece just placed takes clicks from the next pass on, with its glint.
void cScene4::PieceReady(const cEvent& e) {
  // For the top piece this enables the model and posts the button's sparkle. It does during play
  // what the Enable and SparkleOf entries marked OnRestore do on a later visit.
  if (const cPiece* piece = PieceByEvent(e.id)) {
    Component(kRoom, piece->component)->SetEnabled(true);
    PostSparkleOf(kRoom, piece->sparkle);
  }
}

void cScene4::TouchHouse() {
  ShowMessage(L"hint5");
  Post(EV_SCENE_4_SHAKE);
}

void cScene4::Shake() {
  if (shaking) return;  // a running shake is not started again
  RestartSound(SND_SCENE_4_SHAKE);
  PostRemarks({REMARK_SHAKE});
  shaking = true;
  // Both clocks start at zero, so the first offset comes one step of 0.05 s later.
  shakeClock.Reset();
  shakeTick.Reset();
}

// The release: the window's mask fades, its light comes up and travels to
// the model's top, which opens, and the eye rises out of it.
void cScene4::FadeMask() {
  // The light lies beneath the mask, so it is made transparent first; otherwise it would show
  // through as the mask fades.
  Component(kRoom, CMP_WINDOW_LIGHT)->SetAlpha(0.0f);
  if (cGUITransform* fade = Component(kRoom, CMP_HOUSE_MASK)->GetTransform())
    fade->Fade(1.0f, 0.0f, 0.15f, EV_SCENE_4_FADE_IN_LIGHT);
}

void cScene4::FadeInLight() {
  iGUIComponent* light = Component(kRoom, CMP_WINDOW_LIGHT);
  light->SetAlpha(0.0f);
  // The steps of the release last 0.15 s for the mask, 0.35 s here, 1.75 s for the journey and 1 s
  // for the eye, about 3.25 s from the button until the eye can be taken.
  if (cGUITransform* fade = light->GetTransform()) fade->Fade(0.0f, 1.0f, 0.35f, EV_SCENE_4_MOVE_LIGHT);
}

void cScene4::MoveLight() {
  iGUIComponent* light = Component(kRoom, CMP_WINDOW_LIGHT);
  Vec2 from;
  // The start is read from the light itself, so the journey begins where the light is drawn, even
  // if its row is moved; the end is fixed.
  light->GetCenter(&from);
  if (cGUITransform* move = light->GetTransform()) move->MoveTo(from, kLightEnd, 1.75f, EV_SCENE_4_RAISE_EYE, 0, true, 0.035f);
}

void cScene4::RaiseEye() {
  cAnimatedWindowUV2* opening = GridFlipbook(kRoom, CMP_OPENING);
  opening->ClearFrames();
  // The five frames are added from last to first, so the run comes to rest on frame 0, the one
  // Opened keeps.
  for (int frame = 4; frame >= 0; --frame) opening->AddFrame(frame, 1);
  opening->Restart();
  iGUIComponent* eye = Component(kRoom, ITEM_SNAKE_EYE);
  Vec2 place;
  eye->GetCenter(&place);
  // The eye starts 16 pixels lower and rises to the place its row gives it. As the end of the move
  // is the built position, a later visit can show the eye without moving it.
  const Vec2 below(place.x, place.y - PixelsToWorldSize(0, 16).y);
  if (cGUITransform* rise = eye->GetTransform()) rise->MoveTo(below, place, 1.0f, EV_SCENE_4_EYE_RAISED, 0, true);
}

// The floor's slot took a piece (its bit shows it over the one below, its
// clicks wait for the next pass); a piece offered too early goes back with a
// word, any other item is the interface's to refuse.
const wchar_t* cScene4::SlotRefusal(const cSlotRow& /*slot*/, int item) const {
  // Null means no objection from here. The house offered before the base gives hint4, the base
  // itself has needs = -1 and passes, and a foreign item has no piece and passes on as well.
  const cPiece* piece = PieceOf(item);
  return piece && piece->needs >= 0 && !PieceDown(Profile(), piece->needs) ? L"hint4" : nullptr;
}

void cScene4::PlacePiece(const cEvent& e) {
  // An item that is not a piece leaves this without effect. The piece's picture is already in view
  // by now through its bit; what is posted here is its readiness for clicks.
  if (const cPiece* piece = PieceOf(e.item)) {
    Post(piece->placedEvent).NextPass();
    RestartSound(piece->sound);
  }
}

void cScene4::PressButton() {
  // Until the three pieces are down, a press gives just a sound and a word and changes no state,
  // so it can be repeated.
  if (!Bit(BIT_BASE_PLACED) || !Bit(BIT_HOUSE_PLACED) || !Bit(BIT_TOP_PLACED)) {
    RestartSound(SND_SCENE_4_BUTTON_IDLE);
    ShowMessage(L"hint0");
    return;
  }
  Record()->ClearMapMinigame(0);
  // The bit is set before the animation starts. Its rule disables the button, so a second press
  // cannot start the chain again, and if the player leaves halfway, the next visit finds the eye
  // already out.
  SetOwnBit(BIT_EYE_RELEASED);  // button and model out of reach
  // This fade runs beside the chain that starts below and takes 1 s; the chain does not wait for
  // it.
  if (cGUITransform* fade = Component(kRoom, CMP_OPENED_OVERLAY)->GetTransform()) fade->Fade(0.0f, 1.0f, 1.0f, -1);
  Component(kRoom, ITEM_SNAKE_EYE)->SetVisible(true)->SetEnabled(false);  // it rises before it can be taken
  Post(EV_SCENE_4_FADE_MASK);
  RestartSound(SND_SCENE_4_BUTTON);
}

REGISTER_CARTRIDGE(cScene4, cScene4::CART_SCENE_4)
