// The scene kit through a small scene written in its tables: rows built in
// place, doors, held-item slots, pick-ups, bit rules, timed sequences,
// radio rows and look-ups of missing components.
#include <gtest/gtest.h>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cMesh.h"
#include "engine/gui/cEmitter.h"
#include "game/state/SceneEvents.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/cIntPair.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

// Drives the scene cartridge base class through constexpr tables and two small scenes, and checks
// the result in components, saved scene state, posted events and the log. Entering a scene builds
// its components from the rows; posted events then reach doors, slots, pick-ups, sequences and
// radio rows, which answer with further events and with bits in the state of scene 9. Bits outlive
// a visit while sequences and delayed events do not, so several tests leave and enter again.
// Posted events are cleared just before an action whose own events are to be judged.
enum : int {
  kRoom = 990300,
  kZoom = 990301,
  kCart = 990399,
  EV_HOVER_DOOR = 990310,
  EV_CLICK_DOOR = 990311,
  EV_HOVER_GATE = 990312,
  EV_CLICK_GATE = 990313,
  EV_SLOT = 990314,
  EV_TAKE_COIN = 990315,
  EV_RADIO = 990316,
  EV_STEP_A = 990317,
  EV_STEP_B = 990318,
  EV_SIDE = 990319,
  EV_GOTO_ELSEWHERE = 110064,
  EV_GOTO_GATE = 110066,
  kBitGate = 3,
  kBitSlot = 4,
  kBitCoin = 5,
  kBitRadio = 6,
  kBitLamp = 7,
  kStepGlow = 1,
};

constexpr const wchar_t* kFrames[] = {L"a.png", L"b.png"};

constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cDoorRow{.id = 1, .hit = {-0.5f, 0.5f, -0.3f, 0.3f}, .hover = EV_HOVER_DOOR, .click = EV_CLICK_DOOR,
             .pictures = {10, 11, -1}, .light = 12, .lightOf = {1, 4}, .sound = 101,
             .cursor = EV_CURSOR_NORTHWEST, .gotoEvent = EV_GOTO_ELSEWHERE},
    cDoorRow{.id = 2, .hit = {0.3f, 0.5f, 0.5f, 0.3f}, .hover = EV_HOVER_GATE, .click = EV_CLICK_GATE,
             .pictures = {13, -1, -1}, .cursor = EV_CURSOR_NORTH, .gotoEvent = EV_GOTO_GATE, .exitBit = kBitGate,
             .closeUp = kZoom},
    cPictureRow{.id = 10, .picture = L"a.png", .at = At(-0.5f, 0.5f), .flags = kHidden},
    cPictureRow{.id = 11, .picture = L"a.png", .at = CentreAt(0.1f, 0.2f), .flags = kHidden | kAdditive},
    cPictureRow{.id = 12, .picture = L"a.png", .at = OnPixel(512, 384), .flags = kHidden},
    cPictureRow{.id = 13, .at = AtOrigin(512), .size = Pixels(64, 32), .flags = kHidden, .opacity = 0.5f,
                .colour = {0.0f, 0.0f, 0.0f}},
    cPictureRow{.id = 14, .picture = L"a.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kNoHit},
    cPickupRow{.item = 200, .picture = L"a.png", .at = At(0.0f, 0.0f)},
    cPickupRow{.item = 201, .frames = kFrames, .duration = 0.5f, .at = CentreAt(0.2f, -0.2f),
               .size = SizeOf(L"a.png", 0.5f), .click = EV_TAKE_COIN, .takenBit = kBitCoin, .clearMinigame = 0,
               .closeCloseUp = true},
    cSparkleRow{.window = 1201, .target = 201, .at = {0.2f, -0.2f}, .postNow = false},
    cEmitterRow{.id = 30, .picture = L"a.png", .area = {0.1f, 0.1f}, .life = {1.0f, 1.0f}, .burst = 3,
                .flags = kNormalBlend},
    cMenuRow{kZoom},
    cSlotRow{.id = 20, .hit = {-0.1f, 0.1f, 0.1f, -0.1f}, .click = EV_SLOT, .item = 500, .hint = L"need",
             .sound = 102, .bit = kBitSlot, .mapLock = 0},
    cFlipbookRow{.id = 21, .frames = kFrames, .duration = 0.4f, .at = At(0.0f, 0.0f), .flags = kHidden},
    cFrameRow{300, 200},
};

// Show takes effect both when the bit is set and when the scene is entered with it set; the
// OnRestore step runs only on entry. SetOwnBit(kBitLamp) therefore shows 14 but leaves glows at 0
// until the next Enter.
constexpr cEffect kLampOn[] = {Show(kRoom, 14), SceneStep(kStepGlow).OnRestore()};
constexpr cEffect kSlotUsed[] = {Show(kZoom, 21), SparkleOf(kRoom, 1201).OnRestore()};
// Both conditions of a rule must hold, and an empty second one adds no demand. The second rule
// needs bit 4 set and bit 5 clear, so taking the coin keeps flip-book 21 from being restored.
constexpr cBitRule kRules[] = {
    {IsSet(kBitLamp), {}, kLampOn},
    {IsSet(kBitSlot), IsClear(kBitCoin), kSlotUsed},
};

// Each delay counts from the step before it, so the steps fall at about 0.5, 1.0 and 1.5 seconds.
// The 7 travels as the event's desc and tells the chain's own close from one posted by somebody
// else with -1.
constexpr cStep kChainSteps[] = {{EV_STEP_A, 0.5f}, {EV_CLOSE_CLOSEUP, 0.5f, 7}, {EV_STEP_B, 0.5f}};
// Side events are not posted by the sequence; listing them here ties them to it, so that unloading
// the scene cancels any still queued.
constexpr int kChainSide[] = {EV_SIDE};
constexpr cSequenceRow kChain{.steps = kChainSteps, .sideEvents = kChainSide};
constexpr cStep kFreeSteps[] = {{EV_STEP_A, 0.2f}};
constexpr cSequenceRow kFree{.steps = kFreeSteps, .lockInput = false};
constexpr const cSequenceRow* kSequences[] = {&kChain, &kFree};

// The first row stays silent until the slot's bit is set, and its played bit prevents a repeat.
// Its remark is due one second after the line; the second row's remark is due after two, which
// leaves time to end that line first.
constexpr cRadioRow kRadio[] = {{.event = EV_RADIO, .line = 10077, .playedBit = kBitRadio, .needBit = kBitSlot,
                                 .onActivate = 0.0f, .remark = 57, .remarkDelay = 1.0f},
                                {.event = EV_RADIO + 100, .line = 10078, .playedBit = kBitRadio + 1,
                                 .lowerMusic = true, .lineRemark = {64, 56, -1}, .lineRemarkDelay = 2.0f}};

// The scene number must match the state the fixture prepares and reads, GetSceneState(9). The
// puzzle's mapPuzzle, like mapLock and clearMinigame in the rows, is an index into a list of that
// state.
constexpr cSceneValues kValues{.scene = 9, .location = 9, .mainMenu = kRoom, .folder = L"data/scenekit/",
                               .sourceName = "cKitScene", .puzzle = {.menu = kZoom, .solvedBit = 8, .mapPuzzle = 0},
                               .rows = kRows, .rules = kRules, .sequences = kSequences, .radio = kRadio};

// The using lines make protected members of the base callable from the tests, and the overridden
// hooks only record that they ran. The counters are never reset, so they add up over all visits
// within one test.
class cKitScene : public cSceneCartridge {
 public:
  cKitScene() : cSceneCartridge(kValues) {}
  using cSceneCartridge::Component;
  using cSceneCartridge::Emitter;
  using cSceneCartridge::Flipbook;
  using cSceneCartridge::SetOwnBit;
  using cSceneCartridge::Start;
  using cSceneCartridge::ChangeComponentLater;
  using cSceneCartridge::OpenPuzzle;
  int solved = 0;
  std::vector<int> handled;
  int glows = 0;
  int slotsUsed = 0;
  int pickedUp = 0;

 protected:
  // Keeps the ids in order of arrival, which lets the sequence test compare the order of steps and
  // not just their number.
  void HandleEvent(int id, void*, int) override { handled.push_back(id); }
  // The comparison adds 1 for kStepGlow and 0 for any other step.
  void RuleStep(int step) override { glows += step == kStepGlow; }
  void OnSlotUsed(const cSlotRow&, iGUIComponent*) override { ++slotsUsed; }
  void OnPickedUp(const cPickupRow&, iGUIComponent*) override { ++pickedUp; }
  // Reached through a skip while the close-up is shown. PuzzleSolved does the bookkeeping the
  // puzzle test looks for: bit 8, the cleared map entry and EV_PUZZLE_SOLVED. Without that call
  // the puzzle would count as unsolved and a second skip could solve it again.
  void SolvePuzzle() override {
    ++solved;
    PuzzleSolved();
  }
};

class SceneKitTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WritePicture("data/scenekit/a.png", 64, 64);
    WriteText("data/scenekit/text.txt", L"need=Something round\n");
    // Each list needs an entry 0 because the rows index it. Lock and minigame start at 1 so that
    // clearing them shows; the puzzle starts at 0 so that opening it shows.
    profile->GetSceneState(9)->map_lock = {1};
    profile->GetSceneState(9)->map_minigame = {1};
    profile->GetSceneState(9)->map_puzzle = {0};
  }
  // The qualified name is required: this overload hides the fixture's two-argument Enter. Entering
  // is left to each test because some change the state between visits.
  void Enter() { SceneFixture::Enter(scene, kCart); }
  // Posts the click event directly with the component as its data, so neither hit testing nor the
  // input channel takes part. The component has to exist already, hence Enter comes first.
  void Click(int id, int menu, int component, int desc = -1) {
    cEventManager::GetInstance().PostEvent(id, Component(menu, component), desc);
  }
  int Bits() { return profile->GetSceneState(9)->bits; }

  cKitScene scene;
};

// Compares positions and sizes with values worked out from the picture's world size, so the
// expectations do not depend on fixed world units for 64 pixels.
TEST_F(SceneKitTest, RowsArePlacedSizedAndSetUpAsTheTablesSay) {
  Enter();
  const Vec2 picture = GetTextureWorldSize(FindTexture(L"data/scenekit/a.png"));
  struct Case {
    int menu, id;
    Vec2 centre;
    Vec2 size;
  };
  Vec2 pixel, origin;
  VirtualToWorld(&pixel, 512, 384);
  GetVirtualOriginWorld(&origin);
  const Vec2 half = PixelsToWorldSize(64, 32);
  // AtOrigin(512) moves a row down by 512 pixels. Row 13 is 64 by 32, so its centre lies 32 pixels
  // right of the origin and 512 + 16 = 528 pixels below it; y is subtracted because world y grows
  // upwards.
  const Vec2 down = PixelsToWorldSize(0, 512);
  // At gives the top left corner, so half the size is added in x and taken off in y, while
  // CentreAt gives the centre itself. Row 14 is doubled, so its half size is one whole picture.
  const Case cases[] = {
      {kRoom, 10, {-0.5f + picture.x / 2, 0.5f - picture.y / 2}, picture},
      {kRoom, 11, {0.1f, 0.2f}, picture},
      {kRoom, 12, pixel, picture},
      {kRoom, 13, {origin.x + half.x / 2, origin.y - down.y - half.y / 2}, half},
      {kRoom, 14, {origin.x + picture.x, origin.y - picture.y}, {picture.x * 2, picture.y * 2}},
      {kRoom, 201, {0.2f, -0.2f}, {picture.x / 2, picture.y / 2}},
  };
  for (const Case& c : cases) {
    iGUIComponent* component = Component(c.menu, c.id);
    // A fatal check, because the lines below dereference the component.
    ASSERT_NE(component, nullptr) << c.id;
    Vec2 centre;
    component->GetCenter(&centre);
    EXPECT_NEAR(centre.x, c.centre.x, 1e-4f) << c.id;
    EXPECT_NEAR(centre.y, c.centre.y, 1e-4f) << c.id;
    EXPECT_NEAR(component->GetSize()->x, c.size.x, 1e-4f) << c.id;
    EXPECT_NEAR(component->GetSize()->y, c.size.y, 1e-4f) << c.id;
  }
  EXPECT_FALSE(Component(kRoom, 10)->IsVisible());
  EXPECT_FLOAT_EQ(Component(kRoom, 13)->GetEffectiveAlpha(), 0.5f);
  // The point lies just inside the picture's top left corner, so only kNoHit can make the test
  // fail there.
  EXPECT_FALSE(Component(kRoom, 14)->HitTest(origin.x + 0.01f, origin.y - 0.01f));  // no hit area
  iGUIComponent* coin = Component(kRoom, 201);
  ASSERT_NE(coin->AsAnimatedWindow(), nullptr);
  EXPECT_TRUE(coin->IsPixelHitTest());
  EXPECT_EQ(coin->GetState().hoverEvent, EV_CURSOR_HAND);
  // Pick-up 200 names no click event and gets the general EV_TAKE_ITEM; 201 names its own, which
  // sends the take through the scene first.
  EXPECT_EQ(Component(kRoom, 200)->GetState().clickEvent, EV_TAKE_ITEM);
  EXPECT_EQ(Component(kZoom, 20)->GetInputChannel(), CHAN_HELD_ITEM);
  EXPECT_NE(Component(kRoom, 30)->AsEmitter(), nullptr);
  EXPECT_TRUE(WasPosted(EV_BUILD_DIALOG_FRAME));
  EXPECT_EQ(scene.GetDoors().size(), 2u);
  EXPECT_EQ(scene.GetSlots().size(), 1u);
  EXPECT_EQ(scene.GetPickups().size(), 2u);
  // A table that names an id no row builds would leave this message in the log.
  EXPECT_EQ(log.Text().find("has no component"), std::string::npos) << log.Text();
}

TEST_F(SceneKitTest, AMissingComponentIsLoggedOnceWithItsMenuAndAnswersAHarmlessStandIn) {
  Enter();
  // Three rounds repeat each failing look-up, so the log can show that only the first is reported.
  // The chained calls also prove that the returned object can be used without a null check.
  for (int k = 0; k < 3; ++k) {
    iGUIComponent* missing = scene.Component(kRoom, 4242);
    ASSERT_NE(missing, nullptr);
    missing->SetVisible(true)->SetEnabled(false);
    scene.Flipbook(kZoom, 4243)->Restart();
    // Id 10 exists but is the wrong kind, and the typed look-up must still return something on
    // which Finish can be called.
    scene.Flipbook(kRoom, 10)->Finish();  // a window, not a flip-book
    scene.Emitter(kRoom, 4244)->Simulate();
  }
  const std::string text = log.Text();
  EXPECT_NE(text.find("cKitScene: menu 990300 has no component 4242"), std::string::npos);
  EXPECT_NE(text.find("menu 990301 has no component 4243"), std::string::npos);
  EXPECT_NE(text.find("menu 990300 has no component 4244"), std::string::npos);
  // The first and last places where 4242 occurs are the same, so it was written exactly once in
  // spite of three look-ups.
  EXPECT_EQ(text.find("4242"), text.rfind("4242")) << "logged once per visit";
  EXPECT_EQ(scene.Component(kRoom, 10), Component(kRoom, 10));  // the real one when there is one
}

// Follows a door from hover to leaving. Update hides a door's pictures unless its hover event is
// in the log of the current frame, so ClearFrameLog plays the part of the pointer moving away.
TEST_F(SceneKitTest, DoorsShowUnderThePointerAndLeaveOrOpenTheirCloseUp) {
  Enter();
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_HOVER_DOOR);
  EXPECT_TRUE(Component(kRoom, 10)->IsVisible());
  EXPECT_TRUE(Component(kRoom, 11)->IsVisible());
  EXPECT_FALSE(Component(kRoom, 12)->IsVisible());  // its light waits for bit 4 of record 1
  EXPECT_TRUE(WasPosted(EV_CURSOR_NORTHWEST));
  scene.Update();
  EXPECT_TRUE(Component(kRoom, 10)->IsVisible());  // hovered this frame
  cEventManager::GetInstance().ClearFrameLog();
  scene.Update();
  EXPECT_FALSE(Component(kRoom, 10)->IsVisible());

  // lightOf {1, 4} reads bit 4 of scene 1, not of the scene the door stands in, so the test writes
  // to that other state.
  SetBit(&profile->GetSceneState(1)->bits, 4, true);
  cEventManager::GetInstance().PostEvent(EV_HOVER_DOOR);
  EXPECT_TRUE(Component(kRoom, 12)->IsVisible());

  // The gate is a close-up opener until its bit; a held item stays held.
  Hold(500);
  // Queued by hand as the interface would do when a held item is clicked on something. The gate
  // has to withdraw it, or the player would see a refusal although the close-up opened.
  cEventManager::GetInstance().QueueEvent(EV_HELD_ITEM_REJECTED);
  Posted().clear();
  Click(EV_CLICK_GATE, kRoom, 2);
  EXPECT_EQ(OpenedCloseUp(), kZoom);
  EXPECT_FALSE(WasPosted(EV_GOTO_GATE));
  EXPECT_FALSE(FiresWithin(EV_HELD_ITEM_REJECTED, 0.1));
  // Before its exit bit the gate listens on the held-item channel, so it can be clicked with an
  // item in hand; setting the bit moves it to channel -1 and makes it a plain exit.
  EXPECT_EQ(Component(kRoom, 2)->GetInputChannel(), CHAN_HELD_ITEM);
  Drop();
  scene.SetOwnBit(kBitGate);
  EXPECT_EQ(Component(kRoom, 2)->GetInputChannel(), -1);
  EXPECT_EQ(Component(kRoom, 2)->GetState().hoverEvent, EV_HOVER_GATE);
  Posted().clear();
  Click(EV_CLICK_GATE, kRoom, 2);
  EXPECT_TRUE(WasPosted(EV_GOTO_GATE));
  EXPECT_TRUE(scene.IsLeaving());
  // With no hover in the frame log Update would normally hide the door picture; once the scene is
  // leaving it must not.
  cEventManager::GetInstance().ClearFrameLog();
  scene.Update();
  EXPECT_TRUE(Component(kRoom, 13)->IsVisible()) << "a door stays open while the scene leaves";
}

TEST_F(SceneKitTest, ASlotAnswersNothingHeldTheWrongItemAndTheRightOne) {
  Enter();
  // The right item comes last because success sets the bit and disables the slot. An empty hand
  // gets the hint; a wrong item gets no message from the slot, since refusing it is left to the
  // interface.
  struct Case {
    int held;  // -1: nothing
    bool message, used;
  } cases[] = {{-1, true, false}, {213, false, false}, {500, false, true}};
  for (const Case& c : cases) {
    if (c.held < 0)
      Drop();
    else
      Hold(c.held);
    Posted().clear();
    Click(EV_SLOT, kZoom, 20);
    EXPECT_EQ(WasPosted(EV_SHOW_MESSAGE), c.message) << c.held;
    EXPECT_EQ(WasPosted(EV_USE_HELD_ITEM), c.used) << c.held;
    EXPECT_EQ(TestBit(Bits(), kBitSlot), c.used) << c.held;
  }
  EXPECT_FALSE(Component(kZoom, 20)->IsEnabled());
  EXPECT_EQ(profile->GetSceneState(9)->map_lock[0], 0);
  EXPECT_EQ(scene.slotsUsed, 1);
  // The rule also needs the coin's bit to be clear, which holds here because this test never takes
  // the coin.
  EXPECT_TRUE(Component(kZoom, 21)->IsVisible()) << "its bit's rule applies at once";
  Drop();
}

TEST_F(SceneKitTest, APickupRecordsTheTakeBeforeHandingTheItemOn) {
  Enter();
  Posted().clear();
  // A take without a component has nothing to hand on, so it must log an error and post no
  // EV_TAKE_ITEM.
  cEventManager::GetInstance().PostEvent(EV_TAKE_COIN, nullptr, -1);
  EXPECT_FALSE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(log.HasErrors());
  Click(EV_TAKE_COIN, kRoom, 201, 5);
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(kRoom, 201));
  // The desc of the click, 5, must arrive unchanged in the event that passes the item on.
  EXPECT_EQ(Last(EV_TAKE_ITEM)->desc, 5);
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_TRUE(TestBit(Bits(), kBitCoin));
  EXPECT_EQ(profile->GetSceneState(9)->map_minigame[0], 0);
  EXPECT_EQ(scene.pickedUp, 1);
  // A new visit builds the rows again, so only the saved bit 5 can keep the coin hidden and
  // disabled.
  Leave();
  Enter();
  EXPECT_FALSE(Component(kRoom, 201)->IsVisible());  // kept away on the next visit
  EXPECT_FALSE(Component(kRoom, 201)->IsEnabled());
  // A take through EV_TAKE_ITEM itself is the interface's: the scene only hears of it.
  Click(EV_TAKE_ITEM, kRoom, 200);
  EXPECT_EQ(scene.handled.back(), EV_TAKE_ITEM);
}

TEST_F(SceneKitTest, RulesApplyOnActivateAndWhenTheirBitIsSetButRestoreOnlyStepsWaitForActivate) {
  Enter();
  EXPECT_FALSE(Component(kRoom, 14)->IsVisible() && scene.glows > 0);
  // Row 14 starts visible, so it is hidden here first; otherwise the check after SetOwnBit would
  // pass without the rule doing anything.
  Component(kRoom, 14)->SetVisible(false);
  Posted().clear();
  scene.SetOwnBit(kBitLamp);
  EXPECT_TRUE(Component(kRoom, 14)->IsVisible());
  EXPECT_EQ(scene.glows, 0) << "a restore-only step is left to the action's animation";
  scene.SetOwnBit(kBitSlot);
  EXPECT_FALSE(WasPosted(EV_ADD_SPARKLE));
  Leave();
  // Cleared after leaving, so that the sparkle found below can only come from entering with the
  // bit set.
  Posted().clear();
  Enter();
  EXPECT_EQ(scene.glows, 1);
  EXPECT_TRUE(Component(kZoom, 21)->IsVisible());
  EXPECT_TRUE(WasPosted(EV_ADD_SPARKLE));
  EXPECT_FALSE(Component(kZoom, 20)->IsEnabled()) << "a slot whose bit is set stays used";
  Leave();
  // Written straight to the state while the scene is left, so the rule is judged only on entry.
  // Flip-book 21 is hidden by its row and now stays so.
  SetBit(&profile->GetSceneState(9)->bits, kBitCoin, true);  // the second condition fails
  Enter();
  EXPECT_FALSE(Component(kZoom, 21)->IsVisible());
}

TEST_F(SceneKitTest, ASequencePostsItsStepsLocksInputAndUnlocksAfterTheLast) {
  Enter();
  Posted().clear();
  scene.Start(kChain);
  EXPECT_TRUE(scene.IsInputLocked());
  EXPECT_TRUE(scene.IsSequenceRunning(kChain));
  // Runs of 0.55 seconds end at 0.55, 1.10 and 1.65, each just past one step due at 0.5, 1.0 and
  // 1.5, so one step is seen per run.
  RunFor(0.55);
  EXPECT_EQ(Count(EV_STEP_A), 1);
  // Another sender's close does not stand for the step.
  cEventManager::GetInstance().PostEvent(EV_CLOSE_CLOSEUP, nullptr, -1);
  RunFor(0.55);
  ASSERT_EQ(Count(EV_CLOSE_CLOSEUP), 2);
  EXPECT_EQ(Last(EV_CLOSE_CLOSEUP)->desc, 7);
  EXPECT_TRUE(scene.IsInputLocked());
  RunFor(0.55);
  EXPECT_EQ(Count(EV_STEP_B), 1);
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_FALSE(scene.IsSequenceRunning(kChain));
  std::vector<int> steps;
  for (int id : scene.handled)
    if (id == EV_STEP_A || id == EV_STEP_B || id == EV_CLOSE_CLOSEUP) steps.push_back(id);
  // The two closes are the foreign one and then the chain's own; the scene's handler hears both.
  EXPECT_EQ(steps, (std::vector<int>{EV_STEP_A, EV_CLOSE_CLOSEUP, EV_CLOSE_CLOSEUP, EV_STEP_B}));

  // An unlocked sequence leaves the input alone.
  scene.Start(kFree);
  EXPECT_FALSE(scene.IsInputLocked());
  RunFor(0.3);
  EXPECT_FALSE(scene.IsSequenceRunning(kFree));
}

TEST_F(SceneKitTest, UnloadCancelsEverySequencesStepsAndSideEventsAndUnlocks) {
  Enter();
  scene.Start(kChain);
  // Due 1.0 second from now, thus still 0.45 seconds away when the scene is left after 0.55. At
  // that moment step A has passed and the close is the step still pending.
  cEventManager::GetInstance().PostEvent(EV_SIDE, nullptr, -1, 1.0f);
  RunFor(0.55);
  Leave();
  EXPECT_FALSE(scene.IsInputLocked());
  for (int id : {EV_STEP_B, EV_SIDE}) EXPECT_FALSE(FiresWithin(id, 2.0)) << id;
  EXPECT_FALSE(FiresWithin(EV_CLOSE_CLOSEUP, 1.0));
  // The running mark must not survive into the next visit, or the chain would seem to run with
  // nothing left to finish it.
  Enter();
  EXPECT_FALSE(scene.IsSequenceRunning(kChain));
}

TEST_F(SceneKitTest, AComponentChangesAfterItsDelayUnlessTheSceneIsLeftFirst) {
  Enter();
  iGUIComponent* lamp = Component(kRoom, 14);
  // The low alpha shows that a delayed Show also restores full opacity, not just visibility.
  lamp->SetAlpha(0.3f)->SetVisible(false);
  scene.ChangeComponentLater(eEffect::Show, lamp, 0.2f);
  scene.ChangeComponentLater(eEffect::Disable, lamp, 0.4f);
  // At 0.25 seconds the Show due at 0.2 has happened and the Disable due at 0.4 has not; the next
  // run reaches 0.45, past both.
  RunFor(0.25);
  EXPECT_TRUE(lamp->IsVisible());
  EXPECT_FLOAT_EQ(lamp->GetAlpha(), 1.0f);
  EXPECT_TRUE(lamp->IsEnabled());
  RunFor(0.2);
  EXPECT_FALSE(lamp->IsEnabled());
  cEventManager::GetInstance().PostEvent(EV_HIDE_COMPONENT, nullptr, -1);
  EXPECT_TRUE(log.HasErrors());
  // Still 0.5 seconds away when the scene is left. It must be cancelled, since it is meant for a
  // component of the scene being unloaded.
  scene.ChangeComponentLater(eEffect::Hide, Component(kRoom, 11), 0.5f);
  Leave();
  EXPECT_FALSE(FiresWithin(EV_HIDE_COMPONENT, 1.0));
}

// Goes through the puzzle's states in order: opened but not shown, shown, solved, closed, and
// opened again once solved. The map entry goes from 0 to 1 on opening and back to 0 on solving.
TEST_F(SceneKitTest, APuzzleOpensInPuzzleModeAndASkipSolvesItOnlyWhileItIsShown) {
  Enter();
  Posted().clear();
  scene.OpenPuzzle();
  EXPECT_EQ(OpenedCloseUp(), kZoom);
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_EQ(profile->GetSceneState(9)->map_puzzle[0], 1);
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  EXPECT_EQ(scene.solved, 0) << "the close-up is not shown (the interface shows it)";
  // OpenPuzzle only asks for the close-up, so the test shows the menu itself before the skip can
  // count.
  gui->ShowMenu(kZoom);
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  EXPECT_EQ(scene.solved, 1);
  EXPECT_TRUE(WasPosted(EV_PUZZLE_SOLVED));
  EXPECT_TRUE(TestBit(Bits(), 8));
  EXPECT_EQ(profile->GetSceneState(9)->map_puzzle[0], 0);
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  EXPECT_EQ(scene.solved, 1) << "a solved puzzle is not solved again";
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_CLOSE_CLOSEUP);
  EXPECT_TRUE(WasPosted(EV_HINT_MODE));
  Posted().clear();
  // Bit 8 is set by now, so opening again goes to hint mode instead of puzzle mode.
  scene.OpenPuzzle();
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_TRUE(WasPosted(EV_HINT_MODE));
}

TEST_F(SceneKitTest, ARadioRowPlaysOnceWhenItsBitIsSetWithItsRemark) {
  Enter();
  Posted().clear();
  RunFor(0.1);  // Activate queued the check: the slot's bit is not set yet
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  scene.SetOwnBit(kBitSlot);
  // The second post finds the played bit set and must stay silent.
  for (int k = 0; k < 2; ++k) cEventManager::GetInstance().PostEvent(EV_RADIO);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  EXPECT_TRUE(TestBit(Bits(), kBitRadio));
  RunFor(1.1);
  EXPECT_EQ(Count(EV_PLAY_REMARK), 1);
  EXPECT_EQ(Last(EV_PLAY_REMARK)->desc, 57);

  // A line that ends before its remark is due drops the remark.
  cEventManager::GetInstance().PostEvent(EV_RADIO + 100);
  // Half of the second row's 2.0 second delay, so its remark must still be waiting in the queue.
  RunFor(1.0);
  EXPECT_TRUE(cEventManager::GetInstance().IsQueued(EV_PLAY_REMARK));
  Posted().clear();
  // The desc names the line that ended, 10078, which ties the event to the second row. The 1.5
  // seconds that follow reach 2.5 in all, past the point where the remark would have played.
  cEventManager::GetInstance().PostEvent(EV_RADIO_LINE_ENDED, nullptr, 10078);
  RunFor(1.5);
  EXPECT_FALSE(WasPosted(EV_PLAY_REMARK));
}

// ---------------------------------------------------------------- rows of the rooms with moving parts

enum : int {
  kParts = 990320,
  kPartsCart = 990398,
  EV_MOUNT = 990321,
  EV_PRESS = 990322,
  EV_PEEK = 990323,
  kBitMount = 2,
};

// Ids 41, 42 and 46 share a cell of 32 by 64, and 42 differs by its scale. Id 46 names a picture
// that SetUp does not write, to cover a strip that cannot be loaded. Slot 45 knows two items: 260
// fits, while 6664060 is handed back with its own text.
constexpr cBuildRow kPartRows[] = {
    cMenuRow{kParts},
    cMeshRow{.id = 40, .picture = L"a.png", .grid = 4, .at = At(-0.2f, 0.2f), .flags = kLinear},
    cGridFlipbookRow{.id = 41, .picture = L"strip.png", .count = 4, .cellWidth = 32, .cellHeight = 64,
                     .duration = 0.4f, .at = CentreAt(0.1f, 0.1f), .reverse = true},
    cGridFlipbookRow{.id = 42, .picture = L"strip.png", .count = 4, .cellWidth = 32, .cellHeight = 64,
                     .duration = 0.4f, .size = Scaled(2.0f)},
    cGridFlipbookRow{.id = 46, .picture = L"gone.png", .count = 4, .cellWidth = 32, .cellHeight = 64},
    cButtonRow{.id = 43, .normal = L"a.png", .hovered = L"a.png", .pressed = L"a.png", .at = CentreAt(0.3f, -0.3f),
               .click = EV_PRESS},
    cPictureRow{.id = 44, .picture = L"a.png", .at = CentreAt(0.0f, 0.0f), .click = EV_PEEK,
                .hit = {-0.01f, 0.01f, 0.01f, -0.01f}},
    cSlotRow{.id = 45, .hit = {-0.1f, 0.1f, 0.1f, -0.1f}, .click = EV_MOUNT, .item = 260, .hint = L"need",
             .bit = kBitMount, .use = eItemUse::Used, .returnItem = 6664060, .returnHint = L"other"},
};

constexpr cScenePicture kPartPictures[] = {{L"a.png"}, {L"strip.png"}, {L"gone.png"}};

constexpr cSceneValues kPartValues{.scene = 9, .location = 9, .mainMenu = kParts, .folder = L"data/scenekit/",
                                   .sourceName = "cPartsScene", .pictures = kPartPictures, .rows = kPartRows};

// Overrides no hooks, so these rows must work with the base class alone.
class cPartsScene : public cSceneCartridge {
 public:
  cPartsScene() : cSceneCartridge(kPartValues) {}
  using cSceneCartridge::GridFlipbook;
  using cSceneCartridge::Mesh;
};

// Pictures and texts are written before Enter because building the rows uses them. Both tests need
// just one visit, so entering is part of SetUp.
class SceneKitPartsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WritePicture("data/scenekit/a.png", 64, 64);
    WritePicture("data/scenekit/strip.png", 64, 128);  // 2 x 2 cells
    WriteText("data/scenekit/text.txt", L"need=A fan fits here\nother=Not this one\n");
    Enter(scene, kPartsCart);
  }
  cPartsScene scene;
};

TEST_F(SceneKitPartsTest, MeshesGridFlipbooksButtonsAndHitRectanglesAreBuiltAsTheRowsSay) {
  cMesh* mesh = scene.Mesh(kParts, 40);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetGridSize(), 4);
  const Vec2 picture = GetTextureWorldSize(FindTexture(L"data/scenekit/a.png"));
  EXPECT_NEAR(mesh->GetSize()->x, picture.x, 1e-5f);

  cAnimatedWindowUV2* book = scene.GridFlipbook(kParts, 41);
  const Vec2 cell = PixelsToWorldSize(32, 64);
  EXPECT_NEAR(book->GetSize()->x, cell.x, 1e-5f);
  EXPECT_NEAR(book->GetSize()->y, cell.y, 1e-5f);
  EXPECT_TRUE(book->IsReversed());
  // The order of cells stays ascending; reversing is a separate setting that only changes the
  // direction of play.
  EXPECT_EQ(book->GetSequence(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(book->IsPlaying());
  book->Restart();
  // 30 frames of 1/60 second make 0.5 seconds, more than the 0.4 that the whole strip of four
  // cells lasts.
  for (int k = 0; k < 30; ++k) {
    Advance(1.0 / 60.0);
    gui->Update();
  }
  EXPECT_FALSE(book->IsPlaying()) << "played once, no loop";
  EXPECT_EQ(book->GetCurrentFrame(), 0) << "backwards: it ends on the first cell";
  EXPECT_NEAR(scene.GridFlipbook(kParts, 42)->GetSize()->x, cell.x * 2, 1e-5f);
  // A strip whose picture is missing still stands, one cell large, and plays nothing.
  cAnimatedWindowUV2* gone = scene.GridFlipbook(kParts, 46);
  EXPECT_NEAR(gone->GetSize()->y, cell.y, 1e-5f);
  // Restarting and updating have nothing to draw from here; the point is that neither call
  // crashes.
  gone->Restart();
  gone->Update();

  iGUIComponent* button = Component(kParts, 43);
  ASSERT_NE(button->AsButton(), nullptr);
  EXPECT_EQ(button->GetState().clickEvent, EV_PRESS);

  iGUIComponent* peek = Component(kParts, 44);
  // The hit rectangle reaches 0.01 to each side of the centre, so 0.005 is inside and 0.02
  // outside, though the picture itself is larger.
  EXPECT_TRUE(peek->HitTest(0.005f, 0.0f));
  EXPECT_FALSE(peek->HitTest(0.02f, 0.0f)) << "inside the picture but outside its hit rectangle";
  EXPECT_EQ(log.Text().find("has no component"), std::string::npos) << log.Text();
}

TEST_F(SceneKitPartsTest, ASlotHandsTheItemItKnowsBackWithItsOwnText) {
  iGUIComponent* mount = Component(kParts, 45);
  Hold(6664060);
  // Queued in place of the interface's own refusal. For an item the slot knows, it must be
  // withdrawn, or two answers would follow one click; for the unknown item 213 below, it must go
  // through.
  cEventManager::GetInstance().QueueEvent(EV_HELD_ITEM_REJECTED);
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_MOUNT, mount, -1);
  EXPECT_TRUE(WasPosted(EV_RETURN_HELD_ITEM));
  ASSERT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  // The row holds only the key, other; the message must carry the text that text.txt gives for it.
  EXPECT_STREQ(static_cast<const wchar_t*>(Last(EV_SHOW_MESSAGE)->data), L"Not this one");
  EXPECT_FALSE(FiresWithin(EV_HELD_ITEM_REJECTED, 0.1)) << "the interface's refusal is dropped";
  EXPECT_TRUE(mount->IsEnabled());

  Hold(213);  // an item the mount does not know: the interface refuses it
  cEventManager::GetInstance().QueueEvent(EV_HELD_ITEM_REJECTED);
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_MOUNT, mount, -1);
  EXPECT_FALSE(WasPosted(EV_RETURN_HELD_ITEM));
  EXPECT_FALSE(WasPosted(EV_SHOW_MESSAGE));
  EXPECT_TRUE(FiresWithin(EV_HELD_ITEM_REJECTED, 0.1));

  Hold(260);
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_MOUNT, mount, -1);
  // This row asks for eItemUse::Used, so success is announced with EV_HELD_ITEM_USED, where slot
  // 20, which sets no use, posts EV_USE_HELD_ITEM.
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(TestBit(profile->GetSceneState(9)->bits, kBitMount));
  EXPECT_FALSE(mount->IsEnabled());
  Drop();
}

}  // namespace
