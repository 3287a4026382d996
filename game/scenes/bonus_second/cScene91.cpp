/*
 * Runs a room with a mine opening that plays once, a skull whose close-up yields two items, a
 * dripping drop with ripples, and a puzzle that leads to a lamp. Saved bits decide what a visit
 * finds: kRules sets plain visibility directly and uses scene steps to call the methods that
 * rebuild a finished state. Live play reaches the same states through chains of delayed events, so
 * the opening and the skull each have an animated path and a restoring method that must agree. The
 * drop is an endless chain from DropFall through DropSplash and three ripples back to DropFall.
 */
#include "game/scenes/bonus_second/cScene91.h"

#include "game/scenes/bonus_second/BonusLook.h"
#include "game/scenes/bonus_second/Scene91Rows.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene91;
using namespace scene91rows;

namespace {

// Same x as kDropBottom, so the drop falls straight down, 0.8 units in the 0.75 s DropFall gives
// it.
constexpr Vec2 kDropTop{0.4473f, 0.3345f};
constexpr Vec2 kDropBottom{0.4473f, -0.4655f};
constexpr Vec2 kChainPivot{0.103f, 0.336f};
// Nearly 28 hours, so the wobble outlasts a visit. The timer and the easing in ChainSwayTick must
// both use this value, or the wobble's speed would change.
constexpr float kSwaySeconds = 100000.0f;

enum eStep : int { kStepOpening = 1, kStepOpeningPlayed, kStepSkullOpen, kStepSolved, kStepReset };

constexpr cEffect kSolved[] = {SceneStep(kStepSolved).OnRestore()};
constexpr cEffect kUnsolved[] = {SceneStep(kStepReset).OnRestore()};
constexpr cEffect kLampTaken[] = {Disable(kRoom, CMP_PUZZLE_SPOT), Hide(kRoom, CMP_SMALL_LAMP)};
// The jaw in the room appears in live play too, but the step is for restoring only: after a live
// click JawboneIn and CloseJaw play the change, and jumping to the end state would cut them off.
constexpr cEffect kSkullOpen[] = {Show(kRoom, CMP_ROOM_JAW), SceneStep(kStepSkullOpen).OnRestore()};
constexpr cEffect kPartTaken[] = {Disable(kJaw, CMP_PART), Hide(kJaw, CMP_PART)};
constexpr cEffect kShimTaken[] = {Disable(kJaw, CMP_SHIM), Hide(kJaw, CMP_SHIM)};
constexpr cEffect kSkullEmpty[] = {Disable(kRoom, CMP_SKULL_SPOT)};
constexpr cEffect kOpening[] = {SceneStep(kStepOpening).OnRestore()};
// MineStage1 sets the played bit while the opening still runs. Without OnRestore this rule would
// answer at once and skip to the final pictures.
constexpr cEffect kOpeningPlayed[] = {SceneStep(kStepOpeningPlayed).OnRestore()};
// The opening and the puzzle each have a rule for the set and one for the clear bit, so a restored
// room takes exactly one of the two paths. The skull's rule comes before those for its items: with
// only the shim taken, both items are enabled first, then the shim is disabled and hidden while
// the part stays.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_SOLVED), {}, kSolved},
    {IsClear(BIT_SOLVED), {}, kUnsolved},
    {IsSet(BIT_LAMP_TAKEN), {}, kLampTaken},
    {IsSet(BIT_SKULL_OPEN), {}, kSkullOpen},
    {IsSet(BIT_PART_TAKEN), {}, kPartTaken},
    {IsSet(BIT_SHIM_TAKEN), {}, kShimTaken},
    {IsSet(BIT_PART_TAKEN), IsSet(BIT_SHIM_TAKEN), kSkullEmpty},
    {IsSet(BIT_OPENING_PLAYED), {}, kOpeningPlayed},
    {IsClear(BIT_OPENING_PLAYED), {}, kOpening},
};

constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_91_RADIO_LINE_1, .line = RADIO_FIRST, .playedBit = BIT_RADIO_FIRST, .onActivate = 2.5f},
    {.event = EV_SCENE_91_RADIO_LINE_2, .line = RADIO_LAMP, .playedBit = BIT_RADIO_LAMP, .needBit = BIT_LAMP_TAKEN,
     .onActivate = 0.5f},
};

constexpr int kKeptOnUnload[] = {EV_SCENE_91_RADIO_LINE_1, EV_SCENE_91_RADIO_LINE_2, MENU_SCENE_91_JAW_ZOOM,
                                 MENU_SCENE_91_PUZZLE};

constexpr cIdRange kOwnIds[] = {{116870, 116895}, {108964, 108965}};

// The 0 is the map mark that SkullItemTaken clears once both items are gone.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_91_OPEN_JAW_ZOOM, .menu = kJaw, .minigame = 0},
};

constexpr cSceneValues kValues{
    .scene = 91,
    .mapPage = bonus::kMapPage,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_87,
    .tracks = bonus::kTracks,
    .ambience = SND_AMBIENCE_09_HORROR_HALL,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/ce/scene91/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 1.0f},
    .frame = bonus::kFrame,
    .puzzle = {.menu = kPuzzle, .helpKey = L"help", .helpAt = {-0.2789f, 0.5135f}, .solvedBit = BIT_SOLVED},
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

}  // namespace

const cHandlerRow cScene91::kHandlers[] = {
    OnStep(kStepOpening, &cScene91::Opening),
    OnStep(kStepOpeningPlayed, &cScene91::OpeningPlayed),
    On(EV_SCENE_91_MINE_STAGE_1, &cScene91::MineStage1),
    On(EV_SCENE_91_MINE_STAGE_2, &cScene91::MineStage2),
    On(EV_SCENE_91_MINE_SMOKE, &cScene91::MineSmoke),
    On(EV_SCENE_91_START_CHAIN_SWAY, &cScene91::StartChainSway),
    On(EV_SCENE_91_CHAIN_SWAY_TICK, &cScene91::ChainSwayTick),
    On(EV_SCENE_91_DROP_FALL, &cScene91::DropFall),
    On(EV_SCENE_91_DROP_SPLASH, &cScene91::DropSplash),
    On(EV_SCENE_91_RIPPLE, &cScene91::Ripple),
    On(EV_SCENE_91_SCALE_FIRE_LAYER, &cScene91::ScaleFireLayer),
    RelayLater(EV_REWARD_CLOSED, EV_SCENE_91_RADIO_LINE_2, 0.5f, 0),
    On(EV_SCENE_91_USE_JAWBONE, &cScene91::JawboneIn),
    On(EV_SCENE_91_CLOSE_JAW, &cScene91::CloseJaw),
    OnStep(kStepSkullOpen, &cScene91::SkullStandsOpen),
    On(EV_SCENE_91_ITEMS_READY, &cScene91::ItemsReady),
    On(EV_SCENE_91_TAKE_DEACTIVATOR_PART, &cScene91::TakePart),
    On(EV_SCENE_91_TAKE_BOX_SHIM, &cScene91::TakeShim),
    On(EV_SCENE_91_OPEN_PUZZLE, &cScene91::OpenBoard),
    On(EV_SCENE_91_TOGGLE_LIGHT, &cScene91::Toggle),
    On(EV_SCENE_91_RESET_PUZZLE, &cScene91::ResetBoard),
    On(EV_SCENE_91_SOLVED, &cScene91::Solved),
    On(EV_SCENE_91_OPEN_GATES, &cScene91::OpenGates),
    On(EV_SCENE_91_LAMP_READY, &cScene91::LampReady),
    On(EV_SCENE_91_TAKE_LAMP, &cScene91::TakeLamp),
    OnStep(kStepSolved, &cScene91::GatesStandOpen),
    OnStep(kStepReset, &cScene91::ResetQuietly),
};

cScene91::cScene91() : cSceneCartridge(kValues, kHandlers) { AddHints(); }

// ---------------------------------------------------------------- Load and Activate

void cScene91::BuildMenus() {
  Build(kRoomRows);
  Build(kJawRows);
  Build(kPuzzleRows);
  // Saves the state as built, before anything moves, because DropFall and Ripple return to it at
  // the start of each round.
  for (int id : {12, 13, 14, int(CMP_DROP)}) Component(kRoom, id)->SaveState();
}

void cScene91::ActivateScene() {
  Post(EV_SCENE_91_START_CHAIN_SWAY);
  Post(EV_SCENE_91_DROP_FALL).After(RandomFloat(3.0f, 10.0f));
  // After the interface's own activation, which resets the draw range.
  Events().QueueEvent(EV_SCENE_91_SCALE_FIRE_LAYER);
}

// The sway timer runs far longer than a visit; left going, its ticks would keep reaching for a
// chain in an unloaded room.
void cScene91::UnloadScene() { swayTimer.Stop(); }

void cScene91::ScaleFireLayer() { Screen().SetDrawRange(FIRE_LAYER, FIRE_LAYER, 1.2f, {0.0f, 0.0f}); }

// ---------------------------------------------------------------- the opening

void cScene91::Opening() {
  // From here the first stage starts at 0.1 s, the remark at 0.35 s, the second stage at 0.85 s
  // and the second smoke at 1.65 s.
  RestartSound(SND_OPENING);
  Post(EV_SCENE_91_MINE_STAGE_1).After(0.1f);
}

// Leaves the room as MineStage2 does, but without smoke and with the strip already at its end. A
// change to the final pictures belongs in both.
void cScene91::OpeningPlayed() {
  Component(kRoom, CMP_MINE_1)->SetVisible(false);
  Component(kRoom, CMP_INSCRIPTION)->SetVisible(false);
  Component(kRoom, CMP_MINE_2)->SetVisible(true);
  StandAtEnd(GridFlipbook(kRoom, CMP_MINE_2));
  SwingChain();
}

void cScene91::SwingChain() {
  if (cGUITransform* t = Component(kRoom, CMP_CHAIN)->GetTransform())
    t->RotateAbout(kChainPivot, 0.02f, -0.02f, 100000.0f, -1, kEaseWobble);
}

// The first chain's top leans into the room and back on a slow wobble.
void cScene91::StartChainSway(const cEvent& e) {
  swayTimer.Start(kSwaySeconds, 0.01f, EV_SCENE_91_CHAIN_SWAY_TICK, nullptr, e.desc, -1);
}

void cScene91::ChainSwayTick() {
  // The eased value picks a depth between -0.01 and 0.01, and 0.5 gives 0. Only the two top
  // corners get it, so the chain leans while its foot keeps its place.
  const float e = Ease(swayTimer.GetProgress(), kEaseWobbleSlow, kSwaySeconds);
  SetCornerDepth(Component(kRoom, CMP_SWAYING_CHAIN), kCornerTopRight | kCornerTopLeft, Lerp(-0.01f, 0.01f, e));
}

void cScene91::MineStage1() {
  Post(EV_PLAY_REMARK).Desc(REMARK_OPENING).After(0.25f);
  // Set at the start and not at the end, so a player who leaves during the opening finds it
  // finished on return.
  SetOwnBit(BIT_OPENING_PLAYED);
  GridFlipbook(kRoom, CMP_MINE_1)->Restart();
  Post(EV_SCENE_91_MINE_STAGE_2).After(0.75f);
}

void cScene91::MineStage2() {
  Emitter(kRoom, CMP_SMOKE_1)->Simulate();
  Component(kRoom, CMP_MINE_1)->SetVisible(false);
  Component(kRoom, CMP_INSCRIPTION)->SetVisible(false);
  Component(kRoom, CMP_MINE_2)->SetVisible(true);
  GridFlipbook(kRoom, CMP_MINE_2)->Restart();
  Post(EV_SCENE_91_MINE_SMOKE).After(0.8f);
  SwingChain();
}

void cScene91::MineSmoke() { Emitter(kRoom, CMP_SMOKE_2)->Simulate(); }

// ---------------------------------------------------------------- the drop and its ripples

void cScene91::DropFall() {
  iGUIComponent* drop = Component(kRoom, CMP_DROP);
  // Undoes the last round's move and fade; without it the drop would fall again invisible.
  drop->RestoreState();
  if (cGUITransform* t = drop->GetTransform()) t->MoveTo(kDropTop, kDropBottom, 0.75f, -1, 0, true);
  // 0.675 s is nine tenths of the fall. DropSplash fades the drop over 0.075 s, so it is gone at
  // 0.75 s, just as it lands.
  Post(EV_SCENE_91_DROP_SPLASH).After(0.675f);
}

void cScene91::DropSplash() {
  cGUIManager* gui = Gui();
  // Full volume only while the room itself takes input; under a close-up, or with no interface
  // manager, the drop sounds at a fifth.
  RestartSound(SND_DROP, gui && gui->MenuReceivesInput(kRoom) ? 1.0f : 0.2f);
  FadeFromTo(Component(kRoom, CMP_DROP), 1.0f, 0.0f, 0.075f);
  Post(EV_SCENE_91_RIPPLE).Desc(0).After(0.0675f);
}

void cScene91::Ripple(const cEvent& e) {
  if (e.desc < 0 || e.desc > 2) return;
  iGUIComponent* ripple = Component(kRoom, CMP_FIRST_RIPPLE + e.desc);
  // Needed each round because the ripple is scaled relative to its size and would otherwise keep
  // growing from one drop to the next.
  ripple->RestoreState();
  if (cGUITransform* t = ripple->GetTransform()) {
    t->Fade(0.0f, 1.0f, 0.75f, -1, kEaseThereAndBack);
    t->ScaleBy({2.0f, 2.0f}, 0.75f, -1, 0, 0.01f);
  }
  // Ripples start 0.2 s apart and last 0.75 s, so they overlap. The third waits out its own 0.75 s
  // plus 6 to 9 s, which puts the next drop 6.75 to 9.75 s later.
  if (e.desc < 2)
    Post(EV_SCENE_91_RIPPLE).Desc(e.desc + 1).After(0.2f);
  else
    Post(EV_SCENE_91_DROP_FALL).After(0.75f + RandomFloat(6.0f, 9.0f));
}


// ---------------------------------------------------------------- the skull

void cScene91::JawboneIn() {
  // The jaw closes half a second later and the items can be taken half a second after that, once
  // the skull's strip has had time to play.
  Component(kJaw, CMP_JAW_OPENED)->SetVisible(true);
  Post(EV_SCENE_91_CLOSE_JAW).After(0.5f);
}

void cScene91::CloseJaw() {
  Component(kJaw, CMP_JAW_OPENED)->SetVisible(false);
  Component(kJaw, CMP_JAW_CLOSED)->SetVisible(true);
  GridFlipbook(kJaw, CMP_SKULL_ANIM)->Restart();
  // The room's skull changes behind the close-up, so it already matches when the player returns.
  Component(kRoom, CMP_SKULL_CLOSED)->SetVisible(false);
  Component(kRoom, CMP_SKULL_OPEN)->SetVisible(true);
  Post(EV_SCENE_91_ITEMS_READY).After(0.5f);
}

// A skull opened on an earlier visit: the jaw shut, the skull open, its two
// items there until taken (the taken bits' rules follow this one).
void cScene91::SkullStandsOpen() {
  Component(kJaw, CMP_JAW_CLOSED)->SetVisible(true);
  StandAtEnd(GridFlipbook(kJaw, CMP_SKULL_ANIM));
  Component(kRoom, CMP_SKULL_CLOSED)->SetVisible(false);
  Component(kRoom, CMP_SKULL_OPEN)->SetVisible(true);
  ItemsReady();
}

void cScene91::ItemsReady() {
  EnableWithSparkle(kJaw, CMP_PART, SPARKLE_PART);
  EnableWithSparkle(kJaw, CMP_SHIM, SPARKLE_SHIM);
}

// One click over both items takes only the upper one, the shim.
void cScene91::TakePart(const cEvent& e) {
  if (Events().WasPostedThisFrame(EV_SCENE_91_TAKE_BOX_SHIM)) return;
  SetOwnBit(BIT_PART_TAKEN);
  SkullItemTaken(e);
}

void cScene91::TakeShim(const cEvent& e) {
  if (Events().WasPostedThisFrame(EV_SCENE_91_TAKE_DEACTIVATOR_PART)) return;
  SetOwnBit(BIT_SHIM_TAKEN);
  SkullItemTaken(e);
}

// The caller must set its own bit first. The second item taken then finds both bits set, in
// whichever order they went, and closes the close-up.
void cScene91::SkullItemTaken(const cEvent& e) {
  if (Bit(BIT_PART_TAKEN) && Bit(BIT_SHIM_TAKEN)) {
    Record()->ClearMapMinigame(0);
    Post(EV_CLOSE_CLOSEUP);
  }
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
}

// ---------------------------------------------------------------- hints

void cScene91::AddHints() {
  // A local lambda, so the hints that use it capture a copy; a reference would be left dangling
  // when AddHints returns. Whether the jawbone is used decides which point in the close-up is
  // hinted.
  auto skullDue = [this] { return Found(ITEM_JAWBONE) && (!Found(ITEM_BOX_SHIM) || !Found(ITEM_DEACTIVATOR_PART)); };
  hints.Add(skullDue, kRoom, Vec2(-0.1872f, 0.0083f), eHintKind::Free);
  hints.Add([=, this] { return skullDue() && Used(ITEM_JAWBONE); }, kJaw, Vec2(-0.0128f, 0.2368f));
  hints.Add([=, this] { return skullDue() && !Used(ITEM_JAWBONE); }, kJaw, Vec2(0.0083f, -0.0338f));
  // The next hint's condition holds here too, so this solved case is added ahead of it.
  hints.Add([this] { return !Bit(BIT_LAMP_TAKEN) && Bit(BIT_SOLVED); }, kRoom, Vec2(0.33f, 0.0293f), eHintKind::Free);
  hints.Add([this] { return !Bit(BIT_LAMP_TAKEN); }, kRoom, Vec2(0.33f, 0.0293f));
  hints.Add([this] { return !Bit(BIT_LAMP_TAKEN); }, kPuzzle, Vec2(0.0023f, -0.0398f));
}

REGISTER_CARTRIDGE(cScene91, cScene91::CART_SCENE_91)
