// The kit's handler table and the rows of its second pass, through a small
// scene: events reach the scene's members by table (with what the kit did
// for doors, slots, pick-ups and radio rows), slots of several items, a
// button held down, a picture slot that changes role, lights and mesh waves that run for the room's life,
// emitters born in polygons, at points and along paths, a picture showing a
// part of its art, a component revealed by a table row, what a scene
// changed of the screen given back on Unload, and runs of rows made from one
// row, a picture pattern and a place table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Utils.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cEmitterB.h"
#include "engine/gui/cEmitterP.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cMesh.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

enum : int {
  kRoom = 990600,
  kCart = 990699,
  EV_LAMP = 990601,
  EV_DOOR_HOVER = 990602,
  EV_DOOR = 990603,
  EV_SOCKETS = 990604,
  EV_SPRING = 990605,
  EV_TAKE_KEY = 990606,
  EV_RADIO = 990607,
  EV_DIAL_HELD = 990608,
  EV_TICK = 990609,
  EV_BELL = 990610,
  EV_RING = 990611,
  EV_KNOCK = 990612,
  EV_ECHO = 990613,
  EV_CALL = 990614,
  EV_WIND = 990615,
  EV_GUST = 990616,
  EV_KNOB = 990617,
  EV_KNOB_HOVER = 990618,
  EV_OPEN_CASE = 990619,
  EV_OPEN_SHELF = 990621,
  EV_REVEAL = 990622,
  EV_REVEAL_STEP = 990623,
  kZoom = 990620,
  EV_GOTO = 110064,
  ITEM_LEFT = 500,
  ITEM_RIGHT = 501,
  ITEM_HOOK = 502,
  ITEM_KEY = 503,
  ITEM_KNOB = 504,
  BIT_LEFT = 1,
  BIT_RIGHT = 2,
  BIT_GLOW = 3,
  BIT_RADIO = 4,
  BIT_CALL = 5,
  BIT_KNOB = 6,
  BIT_CASE_DONE = 7,
  BIT_CASE_LOCKED = 8,
  STEP_GLOW = 7,
  STEP_CALL = 8,
  STEP_REVEAL = 9,
  BIT_REVEAL = 9,
  CMP_SOCKETS = 1,
  CMP_SPRING = 2,
  CMP_DIAL = 3,
  CMP_FLICKER = 10,
  CMP_PULSE = 11,
  CMP_CLOTH = 12,
  CMP_CLOTH_SHADOW = 13,
  CMP_POLYGON = 20,
  CMP_POINTS = 21,
  CMP_PATHS = 22,
  CMP_RESTING = 23,
  CMP_STRIP = 24,
  CMP_KNOB = 25,
  CMP_LIT = 26,
  CMP_CASE = 27,
  CMP_PART = 28,
  CMP_LID_KEY = 29,
  CMP_DRAWER_KEY = 30,
  SPARKLE_LID_KEY = 1300,
  SPARKLE_DRAWER_KEY = 1301,
  COND_LIT = 0,
};

constexpr cSlotItem kHorns[] = {{ITEM_LEFT, BIT_LEFT}, {ITEM_RIGHT, BIT_RIGHT}};
constexpr cLightTarget kFlickering[] = {{CMP_FLICKER, 0.5f}};
constexpr cLightTarget kPulsing[] = {{CMP_PULSE}};
constexpr cLightTarget kResting[] = {{CMP_RESTING}};
constexpr cLightTarget kLitOtherwise[] = {{CMP_LIT}};
constexpr Vec2 kTriangle[] = {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.0f, 0.1f}};
constexpr Vec2 kCourse[] = {{0.0f, 0.0f}, {0.1f, 0.1f}, {0.2f, 0.1f}, {0.3f, 0.0f}};

// The curtain leans in x by its lower rows: rest + (sin(2t + 0.5i) + 1) 0.1 (i/n)^2.
constexpr cWave kLean{.amplitude = 0.1f, .rate = 2.0f, .perRow = 0.5f, .lift = 1.0f, .rowPower = 2.0f};

constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cDoorRow{.id = 4, .hit = {0.6f, 0.4f, 0.8f, 0.2f}, .hover = EV_DOOR_HOVER, .click = EV_DOOR, .pictures = {5, -1, -1},
             .gotoEvent = EV_GOTO},
    cPictureRow{.id = 5, .picture = L"a.png", .at = CentreAt(0.7f, 0.3f), .flags = kHidden},
    cSlotRow{.id = CMP_SOCKETS, .hit = {-0.6f, 0.4f, -0.4f, 0.2f}, .click = EV_SOCKETS, .items = kHorns},
    cSlotRow{.id = CMP_SPRING, .hit = {-0.3f, 0.4f, -0.1f, 0.2f}, .click = EV_SPRING, .item = ITEM_HOOK,
             .hint = L"need", .keepEnabled = true, .actEmpty = true},
    cPickupRow{.item = ITEM_KEY, .picture = L"a.png", .at = CentreAt(0.0f, -0.3f), .click = EV_TAKE_KEY},
    cButtonRow{.id = CMP_DIAL, .normal = L"a.png", .at = CentreAt(0.3f, -0.3f), .held = EV_DIAL_HELD},
    cPictureRow{.id = CMP_FLICKER, .picture = L"a.png", .at = CentreAt(-0.7f, -0.2f)},
    cFlickerRow{.lights = kFlickering, .clock = eClock::Run, .every = 0.1f},
    cPictureRow{.id = CMP_PULSE, .picture = L"a.png", .at = CentreAt(-0.7f, -0.4f)},
    cPulseRow{.lights = kPulsing, .rate = 3.0f, .low = 0.0f, .range = 1.0f, .min = 0.2f, .max = 0.6f},
    cSwingRow{.id = CMP_PULSE, .pivot = {-0.7f, -0.3f}, .from = 0.1f, .to = -0.1f},
    cMeshRow{.id = CMP_CLOTH, .picture = L"a.png", .grid = 4, .at = At(0.2f, 0.4f)},
    cMeshRow{.id = CMP_CLOTH_SHADOW, .picture = L"a.png", .grid = 4, .at = At(0.2f, 0.4f)},
    cMeshWaveRow{.id = CMP_CLOTH, .x = kLean},
    // The shadow waves from the cloth's rest grid, with a depth of its own.
    cMeshWaveRow{.id = CMP_CLOTH_SHADOW, .z = {.bias = 0.05f, .rowPower = 1.0f}, .restOf = CMP_CLOTH},
    cEmitterRow{.id = CMP_POLYGON, .picture = L"a.png", .area = {0.1f, 0.1f}, .centre = {0.05f, 0.05f}, .life = {5.0f, 5.0f}, .rate = 200,
                .polygon = kTriangle, .opacity = 0.5f, .start = true},
    cEmitterRow{.id = CMP_POINTS, .picture = L"a.png", .life = {5.0f, 5.0f}, .rate = 200,
                .points = {L"emitter.txt", L"dust"}},
    cEmitterRow{.id = CMP_PATHS, .picture = L"a.png", .life = {5.0f, 5.0f}, .burst = 4, .paths = kCourse},
    // A light that keeps its value while the close-up is shown.
    cPictureRow{.id = CMP_RESTING, .picture = L"a.png", .at = CentreAt(-0.7f, 0.2f)},
    cPulseRow{.lights = kResting, .rate = 3.0f, .restUnder = kZoom},
    // An atlas strip standing in the table's menu, its frames cut from the whole design area.
    cStripRow{.id = CMP_STRIP, .picture = L"strip.png", .at = AtOrigin(), .duration = 1.0f},
    // A knob that goes into its socket, hidden until then, and is turned from then on.
    cPictureRow{.id = CMP_KNOB, .picture = L"a.png", .at = CentreAt(0.5f, -0.4f), .flags = kHidden},
    cSlotRow{.id = CMP_KNOB, .click = EV_KNOB, .item = ITEM_KNOB, .hint = L"need", .bit = BIT_KNOB, .onPicture = true,
             .fullHover = EV_KNOB_HOVER},
    // A lamp that rests while the room is lit by other means (a condition of the scene).
    cPictureRow{.id = CMP_LIT, .picture = L"a.png", .at = CentreAt(-0.7f, 0.0f)},
    cFlickerRow{.lights = kLitOtherwise, .lamp = {.base = 0.0f}, .restWhile = COND_LIT},
    cHotspotRow{.id = CMP_CASE, .hit = {0.4f, 0.0f, 0.6f, -0.2f}, .click = EV_OPEN_CASE},
    // The middle half of the picture's width, its full height.
    cPictureRow{.id = CMP_PART, .picture = L"a.png", .at = CentreAt(0.4f, 0.3f), .textureRect = {16, 0, 48, 64}},
    // Keys that a handler row and a rule's step make takeable.
    cPictureRow{.id = CMP_LID_KEY, .picture = L"a.png", .at = CentreAt(0.2f, 0.0f), .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_LID_KEY, .target = CMP_LID_KEY, .at = {0.2f, 0.0f}, .postNow = false},
    cPictureRow{.id = CMP_DRAWER_KEY, .picture = L"a.png", .at = CentreAt(0.1f, -0.15f), .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_DRAWER_KEY, .target = CMP_DRAWER_KEY, .at = {0.1f, -0.15f}, .postNow = false},
    cMenuRow{kZoom},
    cPictureRow{.id = 1, .picture = L"a.png", .at = CentreAt(0.0f, 0.0f)},
};

constexpr cEffect kGlow[] = {SceneStep(STEP_GLOW)};
constexpr cEffect kCall[] = {SceneStep(STEP_CALL)};
constexpr cEffect kReveal[] = {SceneStep(STEP_REVEAL)};
constexpr cBitRule kRules[] = {{IsSet(BIT_GLOW), {}, kGlow}, {IsSet(BIT_CALL), {}, kCall}, {IsSet(BIT_REVEAL), {}, kReveal}};
constexpr cRadioRow kRadio[] = {{.event = EV_RADIO, .line = 10077, .playedBit = BIT_RADIO}};
// The case's close-up is marked on the map until both its bits are set; the
// shelf's never is.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_OPEN_CASE, .menu = kZoom, .minigame = 1, .doneBits = {BIT_CASE_DONE, BIT_CASE_LOCKED}},
    {.event = EV_OPEN_SHELF, .menu = kZoom},
};

constexpr cScenePicture kPictures[] = {{L"a.png"}, {L"strip.png", L"strip.xml"}};

constexpr cSceneValues kValues{.scene = 9, .location = 9, .mainMenu = kRoom, .folder = L"data/scenerows/",
                               .sourceName = "cRowsScene", .pictures = kPictures, .rows = kRows, .rules = kRules,
                               .radio = kRadio, .closeUps = kCloseUps};

class cRowsScene : public cSceneCartridge {
 public:
  cRowsScene();
  using cSceneCartridge::Screen;
  using cSceneCartridge::SetOwnBit;

  std::vector<std::pair<int, int>> seen;  // (event, item or played) in the order handled
  bool leavingAtDoor = true;
  int glows = 0;
  int heldTicks = 0;
  bool litOtherwise = false;

 protected:
  bool HoldsCondition(int id) override { return id == COND_LIT && litOtherwise; }

 private:
  static const cHandlerRow kHandlers[];
  void Lamp(const cEvent& e) { seen.emplace_back(e.id, e.desc); }
  void LampTwo() { seen.emplace_back(EV_LAMP, 2000); }
  void Door() { leavingAtDoor = IsLeaving(); }
  void Sockets(const cEvent& e) { seen.emplace_back(e.id, e.item); }
  void Spring(const cEvent& e) { seen.emplace_back(e.id, e.item); }
  void Knob(const cEvent& e) { seen.emplace_back(e.id, e.item); }
  void Case(const cEvent& e) { seen.emplace_back(e.id, e.item); }
  void Key(const cEvent& e) { seen.emplace_back(e.id, e.item); }
  void Radio(const cEvent& e) { seen.emplace_back(e.id, e.played); }
  void Dial() { ++heldTicks; }
  void Glow() { ++glows; }
};

const cHandlerRow cRowsScene::kHandlers[] = {
    OnDesc(EV_LAMP, 2, &cRowsScene::LampTwo),
    On(EV_LAMP, &cRowsScene::Lamp),
    On(EV_DOOR, &cRowsScene::Door),
    On(EV_SOCKETS, &cRowsScene::Sockets),
    On(EV_SPRING, &cRowsScene::Spring),
    On(EV_KNOB, &cRowsScene::Knob),
    On(EV_OPEN_CASE, &cRowsScene::Case),
    On(EV_TAKE_KEY, &cRowsScene::Key),
    On(EV_RADIO, &cRowsScene::Radio),
    On(EV_DIAL_HELD, &cRowsScene::Dial),
    OnStep(STEP_GLOW, &cRowsScene::Glow),
    Relay(EV_BELL, EV_RING),
    RelayLater(EV_KNOCK, EV_ECHO, 0.5f, 3),
    RelayStep(STEP_CALL, EV_CALL, 0.5f, 6),
    RelayAfterRandom(EV_WIND, EV_GUST, 1.0f, 2.0f),
    Reveal(EV_REVEAL, kRoom, CMP_LID_KEY, SPARKLE_LID_KEY),
    RevealStep(STEP_REVEAL, kRoom, CMP_DRAWER_KEY, SPARKLE_DRAWER_KEY),
};

cRowsScene::cRowsScene() : cSceneCartridge(kValues, kHandlers) {}

class SceneKitRowsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WritePicture("data/scenerows/a.png", 64, 64);
    WriteText("data/scenerows/text.txt", L"need=A hook would hold\n");
    WriteText("data/scenerows/emitter.txt", L"dust\n0.5;0.5\n-0.5;0.5\n<end>\n");
    WritePicture("data/scenerows/strip.png", 64, 32);
    WriteData("data/scenerows/strip.xml",
              "<root><frame index=\"0\" rect=\"0,0,32,32\" origsize=\"1024,768\" cut_offset=\"300,400\"/>"
              "<frame index=\"1\" rect=\"32,0,32,32\" origsize=\"1024,768\" cut_offset=\"300,400\"/></root>");
  }
  void Enter() { SceneFixture::Enter(scene, kCart); }
  float VertexX(int id, int row, int column) { return Component(kRoom, id)->AsMesh()->GetVertex(row, column).x; }
  float VertexZ(int id, int row, int column) { return Component(kRoom, id)->AsMesh()->GetVertex(row, column).z; }

  cRowsScene scene;
};

TEST_F(SceneKitRowsTest, EventsReachTheirHandlersByTableWithWhatTheKitDid) {
  Enter();
  // By event, the row naming the desc first.
  Post(EV_LAMP, nullptr, 2);
  Post(EV_LAMP, nullptr, 5);
  // A door's handler runs before the kit leaves.
  Click(SpotOf(kRoom, 4));
  EXPECT_FALSE(scene.leavingAtDoor);
  EXPECT_TRUE(scene.IsLeaving());
  // A pick-up's handler follows the take, with the item.
  Posted().clear();
  Click(CentreOf(kRoom, ITEM_KEY));

  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  // A radio row's handler hears whether the line was asked for now.
  Post(EV_RADIO);
  Post(EV_RADIO);
  // A rule's step reaches its OnStep row.
  scene.SetOwnBit(BIT_GLOW);
  const std::vector<std::pair<int, int>> expected = {
      {EV_LAMP, 2000}, {EV_LAMP, 5}, {EV_TAKE_KEY, ITEM_KEY}, {EV_RADIO, 1}, {EV_RADIO, 0}};
  EXPECT_EQ(scene.seen, expected);
  EXPECT_EQ(scene.glows, 1);
}

TEST_F(SceneKitRowsTest, ASlotOfSeveralItemsTakesEachOnceAndClosesWhenAllAreIn) {
  Enter();
  const Vec2 sockets = SpotOf(kRoom, CMP_SOCKETS);
  Hold(ITEM_HOOK);  // not one of its items
  Posted().clear();
  Click(sockets);
  EXPECT_FALSE(WasPosted(EV_USE_HELD_ITEM));
  Hold(ITEM_RIGHT);
  Click(sockets);
  EXPECT_TRUE(BitOf(9, BIT_RIGHT));
  EXPECT_FALSE(BitOf(9, BIT_LEFT));
  EXPECT_TRUE(Enabled(kRoom, CMP_SOCKETS)) << "the other item is still wanted";
  Hold(ITEM_LEFT);
  Click(sockets);
  Drop();
  EXPECT_TRUE(BitOf(9, BIT_LEFT));
  EXPECT_FALSE(Enabled(kRoom, CMP_SOCKETS));
  EXPECT_EQ(Count(EV_USE_HELD_ITEM), 2);
  EXPECT_EQ(scene.seen, (std::vector<std::pair<int, int>>{{EV_SOCKETS, ITEM_RIGHT}, {EV_SOCKETS, ITEM_LEFT}}));
  Leave();
  Enter();
  EXPECT_FALSE(Enabled(kRoom, CMP_SOCKETS)) << "full on the next visit too";
}

TEST_F(SceneKitRowsTest, ASlotThatActsOnAnEmptyHandAndStaysEnabled) {
  Enter();
  const Vec2 spring = SpotOf(kRoom, CMP_SPRING);
  Posted().clear();
  Click(spring);
  EXPECT_STREQ(MessageText(), L"A hook would hold");
  Hold(ITEM_HOOK);
  Click(spring);
  Drop();
  EXPECT_TRUE(Enabled(kRoom, CMP_SPRING));
  EXPECT_EQ(scene.seen, (std::vector<std::pair<int, int>>{{EV_SPRING, -1}, {EV_SPRING, ITEM_HOOK}}));
}

TEST_F(SceneKitRowsTest, APictureSlotTakesItsItemThenBecomesAPlainButtonOnThisAndLaterVisits) {
  Enter();
  const Vec2 knob = CentreOf(kRoom, CMP_KNOB);
  EXPECT_EQ(Component(kRoom, CMP_KNOB)->GetInputChannel(), CHAN_HELD_ITEM);
  Posted().clear();
  Click(knob);
  EXPECT_STREQ(MessageText(), L"A hook would hold") << "an empty hand hears the hint";
  Hold(ITEM_KNOB);
  Click(knob);
  Drop();
  EXPECT_TRUE(BitOf(9, BIT_KNOB));
  auto turned = [this] {
    iGUIComponent* c = Component(kRoom, CMP_KNOB);
    return c->IsVisible() && c->IsEnabled() && c->GetInputChannel() == -1 &&
           c->GetState().hoverEvent == EV_KNOB_HOVER;
  };
  EXPECT_TRUE(turned());
  // From now on a click is the scene's, with no item and no hint.
  Posted().clear();
  Click(knob);
  EXPECT_EQ(Count(EV_SHOW_MESSAGE), 0);
  EXPECT_EQ(scene.seen, (std::vector<std::pair<int, int>>{{EV_KNOB, ITEM_KNOB}, {EV_KNOB, -1}}));
  Leave();
  Enter();
  EXPECT_TRUE(turned()) << "the bit restores the new role";
}

TEST_F(SceneKitRowsTest, ACloseUpRowOpensItsMenuAndMarksItsMinigameUntilItsBitsAreAllSet) {
  Enter();
  std::vector<int>& marks = profile->GetSceneState(9)->map_minigame;
  auto openCase = [&] {
    scenetest::g_openedCloseUp = -1;
    marks = {0, 0};
    Click(SpotOf(kRoom, CMP_CASE));
    return scenetest::g_openedCloseUp == kZoom;
  };
  EXPECT_TRUE(openCase());
  EXPECT_EQ(marks[1], 1);
  scene.SetOwnBit(BIT_CASE_DONE);
  EXPECT_TRUE(openCase());
  EXPECT_EQ(marks[1], 1) << "one of its bits is not yet done";
  scene.SetOwnBit(BIT_CASE_LOCKED);
  EXPECT_TRUE(openCase());
  EXPECT_EQ(marks[1], 0);
  EXPECT_EQ(scene.seen, (std::vector<std::pair<int, int>>(3, {EV_OPEN_CASE, -1}))) << "the handler runs after";
  // A row with no marker only opens.
  scenetest::g_openedCloseUp = -1;
  Post(EV_OPEN_SHELF);
  EXPECT_EQ(scenetest::g_openedCloseUp, kZoom);
  EXPECT_EQ(marks, (std::vector<int>{0, 0}));
}

TEST_F(SceneKitRowsTest, AButtonPostsItsHeldEventEveryFrameItIsHeldDown) {
  Enter();
  for (int k = 0; k < 3; ++k) {
    Held(CentreOf(kRoom, CMP_DIAL));
    Step();
  }
  EXPECT_EQ(scene.heldTicks, 3);
}

TEST_F(SceneKitRowsTest, ARelayRowPostsItsEventAtOnceOrAfterItsDelayWithItsDesc) {
  Enter();
  Posted().clear();
  Post(EV_BELL, nullptr, 8);
  ASSERT_TRUE(WasPosted(EV_RING));
  for (const PostedEvent& e : Posted())
    if (e.id == EV_RING) {
      EXPECT_EQ(e.desc, -1) << "the relayed event carries no desc of the first";
    }
  Post(EV_KNOCK);
  EXPECT_FALSE(WasPosted(EV_ECHO));
  EXPECT_FALSE(FiresWithin(EV_ECHO, 0.4));
  Posted().clear();
  ASSERT_TRUE(RunUntil(EV_ECHO, 0.2));
  for (const PostedEvent& e : Posted())
    if (e.id == EV_ECHO) {
      EXPECT_EQ(e.desc, 3);
    }
}

// A rule's step that only posts, and a relay at a random time within its span.
TEST_F(SceneKitRowsTest, ARelayStepPostsLaterAndARandomRelayWithinItsSpan) {
  Enter();
  Posted().clear();
  scene.SetOwnBit(BIT_CALL);
  EXPECT_FALSE(WasPosted(EV_CALL));
  EXPECT_FALSE(FiresWithin(EV_CALL, 0.4));
  Posted().clear();
  ASSERT_TRUE(RunUntil(EV_CALL, 0.2));
  EXPECT_EQ(Last(EV_CALL)->desc, 6);
  Post(EV_WIND);
  EXPECT_FALSE(FiresWithin(EV_GUST, 0.95));
  Posted().clear();
  EXPECT_TRUE(RunUntil(EV_GUST, 1.1));
}

// A strip row is built in the menu of the rows above it, from the atlas the
// scene loads, and its picture counts among those the rows name.
TEST_F(SceneKitRowsTest, AStripRowStandsInItsTablesMenu) {
  Enter();
  cAnimatedWindowUV2* strip = Component(kRoom, CMP_STRIP)->AsAnimatedWindowUV2();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->GetSequence().size(), 2u);
  const std::vector<const wchar_t*>& named = scene.GetRowPictures();
  EXPECT_TRUE(std::any_of(named.begin(), named.end(), [](const wchar_t* p) { return std::wstring(p) == L"strip.png"; }));
}

TEST_F(SceneKitRowsTest, APictureRowShowsThePartOfItsArtItNamesAboutItsCentre) {
  Enter();
  const Vec2 whole = *Component(kRoom, CMP_FLICKER)->GetSize();  // the same art, uncut
  const Vec2 part = *Component(kRoom, CMP_PART)->GetSize();
  EXPECT_FLOAT_EQ(part.x, whole.x / 2.0f);
  EXPECT_FLOAT_EQ(part.y, whole.y);
  const Vec2 centre = CentreOf(kRoom, CMP_PART);
  EXPECT_NEAR(centre.x, 0.4f, 1e-5f);
  EXPECT_NEAR(centre.y, 0.3f, 1e-5f);
}

TEST_F(SceneKitRowsTest, RevealRowsEnableTheirComponentAndPostItsSparkle) {
  Enter();
  EXPECT_FALSE(Enabled(kRoom, CMP_LID_KEY));
  EXPECT_FALSE(Enabled(kRoom, CMP_DRAWER_KEY));
  Post(EV_REVEAL);
  EXPECT_TRUE(Enabled(kRoom, CMP_LID_KEY));
  EXPECT_NE(CaughtSparkle(SPARKLE_LID_KEY, CMP_LID_KEY), nullptr);
  EXPECT_FALSE(Enabled(kRoom, CMP_DRAWER_KEY));
  // A rule's step, at the bit and again on the next visit.
  scene.SetOwnBit(BIT_REVEAL);
  EXPECT_TRUE(Enabled(kRoom, CMP_DRAWER_KEY));
  EXPECT_NE(CaughtSparkle(SPARKLE_DRAWER_KEY, CMP_DRAWER_KEY), nullptr);
  Leave();
  Enter();
  EXPECT_TRUE(Enabled(kRoom, CMP_DRAWER_KEY));
  EXPECT_FALSE(Enabled(kRoom, CMP_LID_KEY)) << "an event's reveal is the visit's alone";
}

TEST_F(SceneKitRowsTest, ALightRestsWhileItsCloseUpIsShown) {
  Enter();
  RunFor(0.3);
  gui->ShowMenu(kZoom);
  const float resting = Alpha(kRoom, CMP_RESTING);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_RESTING), resting);
  gui->HideMenu(kZoom);
  RunFor(0.5);
  EXPECT_NE(Alpha(kRoom, CMP_RESTING), resting) << "it goes on once the close-up is gone";
}

TEST_F(SceneKitRowsTest, AFlickerRestsWhileItsConditionHolds) {
  Enter();
  RunFor(0.3);
  scene.litOtherwise = true;
  Step();
  const float resting = Alpha(kRoom, CMP_LIT);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_LIT), resting);
  scene.litOtherwise = false;
  RunFor(0.5);
  EXPECT_NE(Alpha(kRoom, CMP_LIT), resting);
}

TEST_F(SceneKitRowsTest, LightsFlickerAndPulseForTheVisitAndAPacedClockRunsOnAcrossVisits) {
  Enter();
  Step();
  const float first = Alpha(kRoom, CMP_FLICKER);
  Step();
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_FLICKER), first) << "a new value at most every 0.1 s";
  float low = 1.0f, high = 0.0f;
  for (int k = 0; k < 120; ++k) {
    Step();
    low = std::min(low, Alpha(kRoom, CMP_PULSE));
    high = std::max(high, Alpha(kRoom, CMP_PULSE));
    EXPECT_LE(Alpha(kRoom, CMP_FLICKER), 0.5f + 1e-5f);  // its factor
  }
  EXPECT_FLOAT_EQ(low, 0.2f);
  EXPECT_FLOAT_EQ(high, 0.6f);
  cGUITransform* swing = Component(kRoom, CMP_PULSE)->PeekTransform();
  ASSERT_NE(swing, nullptr);
  EXPECT_TRUE(swing->IsBusy()) << "the swing runs for the visit";

  // The flicker's own clock stands at about 2 s; it goes on from there.
  Leave();
  Enter();
  Step();
  const cLampFlicker lamp{};
  EXPECT_NEAR(Alpha(kRoom, CMP_FLICKER), LampFlicker(2.05f + 1.0f / 30.0f, lamp) * 0.5f, 0.05f);
}

TEST_F(SceneKitRowsTest, MeshesWaveFromTheirRestGridAndTwoCanShareOne) {
  Enter();
  cMesh* cloth = Component(kRoom, CMP_CLOTH)->AsMesh();
  const D3DXVECTOR3 restLow = cloth->GetVertex(3, 1);
  const D3DXVECTOR3 restTop = cloth->GetVertex(0, 2);
  const D3DXVECTOR3 restLast = cloth->GetVertex(4, 4);
  RunFor(0.5);
  const float t = scene.GetSceneTime();
  const float lean = (std::sin(2.0f * t + 0.5f * 3.0f) + 1.0f) * 0.1f * (3.0f / 4.0f) * (3.0f / 4.0f);
  EXPECT_NEAR(VertexX(CMP_CLOTH, 3, 1), restLow.x + lean, 1e-4f);
  EXPECT_FLOAT_EQ(VertexX(CMP_CLOTH, 0, 2), restTop.x) << "the top row has no weight";
  EXPECT_FLOAT_EQ(VertexX(CMP_CLOTH, 4, 4), restLast.x) << "the last row and column stay";
  // The shadow's x stays at the shared rest; its depth is its own.
  EXPECT_FLOAT_EQ(VertexX(CMP_CLOTH_SHADOW, 3, 1), restLow.x);
  EXPECT_NEAR(VertexZ(CMP_CLOTH_SHADOW, 3, 1), restLow.z + 0.05f * 0.75f, 1e-5f);
  // Every frame starts from the rest grid: nothing builds up.
  RunFor(1.0);
  EXPECT_NEAR(VertexZ(CMP_CLOTH_SHADOW, 3, 1), restLow.z + 0.05f * 0.75f, 1e-5f);
}

TEST_F(SceneKitRowsTest, EmittersAreBornInTheirPolygonAtTheirPointsAndAlongTheirPaths) {
  Enter();
  cEmitter* polygon = Component(kRoom, CMP_POLYGON)->AsEmitter();
  cEmitterP* points = Component(kRoom, CMP_POINTS)->AsEmitterP();
  cEmitterB* paths = Component(kRoom, CMP_PATHS)->AsEmitterB();
  ASSERT_NE(polygon, nullptr);
  ASSERT_NE(points, nullptr);
  ASSERT_NE(paths, nullptr);
  EXPECT_TRUE(polygon->IsRunning()) << "started by Activate";
  EXPECT_FALSE(points->IsRunning());
  EXPECT_FLOAT_EQ(polygon->GetEffectiveAlpha(), 0.5f);
  EXPECT_EQ(points->GetPointCount(), 2);
  EXPECT_EQ(paths->GetPathCount(), 1);
  RunFor(0.5);
  ASSERT_GT(polygon->GetParticleCount(), 10);
  for (int k = 0; k < polygon->GetParticleCount(); ++k) {
    const Vec2 p = polygon->GetParticle(k).position;
    EXPECT_TRUE(p.x >= -1e-4f && p.y >= -1e-4f && p.x + p.y <= 0.1f + 1e-4f) << p.x << ", " << p.y;
  }
}

TEST_F(SceneKitRowsTest, UnloadGivesBackTheInputThePointerAndTheDrawRangeTheSceneChanged) {
  Enter();
  scene.Screen().SetInputRect(Rect4f{-0.5f, 0.5f, 0.0f, 0.0f});
  scene.Screen().SetPointerOpacity(0);
  scene.Screen().SetDrawRange(1009, 1009, 1.1f, Vec2(0.01f, 0.0f));
  Posted().clear();
  Leave();
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
  int minLayer = 0, maxLayer = 0;
  float scale = 0.0f;
  Vec2 offset;
  gui->GetSpriteEngine()->GetDrawRange(&minLayer, &maxLayer, &scale, &offset);
  EXPECT_EQ(minLayer, -100);
  EXPECT_FLOAT_EQ(scale, 1.0f);
  EXPECT_FALSE(scene.GetScreen().IsInputChanged());
  EXPECT_FALSE(FiresWithin(EV_SET_CURSOR_OPACITY, 0.1)) << "a dimming still queued goes too";

  // A scene that changed nothing gives nothing back.
  Enter();
  Posted().clear();
  Leave();
  EXPECT_FALSE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
}

// The shrink lies between its two bounds: while the shake is strong the
// layer never shows at its full size.
TEST_F(SceneKitRowsTest, AShakeMovesItsLayerOnItsTicksAndEndsWithTheVisit) {
  Enter();
  constexpr float kLeast = 0.01f, kMost = 0.02f;
  scene.Screen().Shake({.layer = 1009, .duration = 1.0f, .interval = 0.08f, .offset = 0.01f, .scale = kMost,
                        .least = kLeast, .tickEvent = EV_TICK});
  int minLayer = 0, maxLayer = 0, strongTicks = 0;
  float scale = 0.0f;
  Vec2 offset;
  for (int frame = 1; frame <= 54; ++frame) {
    Posted().clear();
    Step();
    if (!WasPosted(EV_TICK)) continue;
    gui->GetSpriteEngine()->GetDrawRange(&minLayer, &maxLayer, &scale, &offset);
    EXPECT_EQ(minLayer, 1009);
    EXPECT_EQ(maxLayer, 1009);
    EXPECT_LE(std::fabs(offset.x), 0.01f);
    EXPECT_GE(scale, 1.0f - kMost);
    // The ease rises to 1 at half time; a tick lags its frame by less than two frames.
    const float e = 1.0f - std::fabs(2.0f * float(frame) / 60.0f - 1.0f) - 0.05f;
    if (e < 0.5f) continue;
    ++strongTicks;
    EXPECT_LE(scale, 1.0f - e * kLeast) << "frame " << frame;
  }
  EXPECT_GE(strongTicks, 3);
  Leave();
  EXPECT_FALSE(scene.GetScreen().IsShaking());
  gui->GetSpriteEngine()->GetDrawRange(&minLayer, &maxLayer, &scale, &offset);
  EXPECT_EQ(minLayer, -100);
  EXPECT_FALSE(FiresWithin(EV_TICK, 0.3));
}

// ---------------------------------------------------------------- runs of rows

// Runs made from a row, a picture pattern and a place table stand in the
// table where they are written, among single rows, each row with its id
// step, its numbered picture and its place.
constexpr cPlace kRunPlaces[] = {At(0.1f, 0.2f), CentreAt(0.3f, 0.4f), OnPixel(5, 6)};
constexpr auto kRunTable = JoinRows(
    cMenuRow{kRoom}, Rows<L"roll%d.png">(cPictureRow{.id = 10, .flags = kHidden}, kRunPlaces),
    cPictureRow{.id = 20, .picture = L"single.png"}, Rows<L"bulb_%d.png", 8>(cMeshRow{.id = 30, .grid = 4}, kRunPlaces),
    Rows(cPictureRow{.id = 40, .picture = L"lamp.png"}, kRunPlaces),
    Stacked<L"wheel_%02d.png", 8, 3>(cPictureRow{.id = 50, .at = OnPixel(7, 8)}));

TEST(SceneRows, ARunStepsItsIdsNumbersItsPicturesAndTakesItsPlacesInOrder) {
  struct cExpected {
    int id;
    const wchar_t* picture;
    cPlace at;
  };
  const cExpected expected[] = {
      {10, L"roll0.png", kRunPlaces[0]},    {11, L"roll1.png", kRunPlaces[1]},   {12, L"roll2.png", kRunPlaces[2]},
      {20, L"single.png", {}},              {30, L"bulb_8.png", kRunPlaces[0]},  {31, L"bulb_9.png", kRunPlaces[1]},
      {32, L"bulb_10.png", kRunPlaces[2]},  {40, L"lamp.png", kRunPlaces[0]},    {41, L"lamp.png", kRunPlaces[1]},
      {42, L"lamp.png", kRunPlaces[2]},     {50, L"wheel_08.png", OnPixel(7, 8)}, {51, L"wheel_09.png", OnPixel(7, 8)},
      {52, L"wheel_10.png", OnPixel(7, 8)},
  };
  ASSERT_EQ(kRunTable.size(), 1 + std::size(expected));
  EXPECT_TRUE(std::holds_alternative<cMenuRow>(kRunTable[0]));
  for (size_t k = 0; k < std::size(expected); ++k) {
    const cBuildRow& row = kRunTable[k + 1];
    const cExpected& e = expected[k];
    const auto check = [&](const auto& r) {
      EXPECT_EQ(r.id, e.id) << k;
      EXPECT_EQ(std::wstring(r.picture), e.picture) << k;
      EXPECT_EQ(r.at.from, e.at.from) << k;
      EXPECT_EQ(r.at.at.x, e.at.at.x) << k;
      EXPECT_EQ(r.at.at.y, e.at.at.y) << k;
    };
    if (const auto* mesh = std::get_if<cMeshRow>(&row)) {
      check(*mesh);
      EXPECT_EQ(mesh->grid, 4) << k;  // the rest of the row is the model's
    } else {
      ASSERT_TRUE(std::holds_alternative<cPictureRow>(row)) << k;
      check(std::get<cPictureRow>(row));
      EXPECT_EQ(std::get<cPictureRow>(row).flags, e.id < 20 ? unsigned(kHidden) : 0u) << k;
    }
  }
}

}  // namespace
