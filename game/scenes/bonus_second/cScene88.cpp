/*
 * Runs a rollercoaster scene in which a tumbler in the control panel starts the ride and the car
 * brings a box within reach. Progress lives in bits: kRules turns them into visible components and
 * posted steps, and kHandlers sends steps and events to the methods. Those methods change bits,
 * components and flipbooks, and post delayed events that carry the sequence on. The ride depends
 * on the tumbler being flipped, and the box on the ride, while a hammer and bell lead separately
 * to a coin. rideOver and the striker's state are reset for a visit, so the rules and steps must
 * set them up again from the bits.
 */
#include "game/scenes/bonus_second/cScene88.h"

#include "game/scenes/bonus_second/BonusLook.h"
#include "game/scenes/bonus_second/Scene88Rows.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene88;
using namespace scene88rows;

namespace {

constexpr float kRadioAfter = 0.5f;
// Seconds between two pictures, so ten a second: going from picture 54 to picture 61 takes about
// 0.7 seconds.
constexpr float kRideStep = 0.1f;
constexpr int kBoxSpotFrom = 61;  // the box is reachable once the car passes this picture
constexpr int kRadioAtPicture = 54;

// A number that HoldsCondition understands, not a bit: being empty depends on three bits together.
enum eCondition : int { kBoxEmpty = 0 };
enum eStep : int {
  kStepTumblerReady = 1, kStepRideOver, kStepRideAgain, kStepBoxOpen, kStepHammerRests, kStepCoinAtBell, kStepStriker
};

constexpr cEffect kTumblerIn[] = {Show(kPanel, CMP_TUMBLER), SceneStep(kStepTumblerReady)};
// With the spot and the slot both disabled, a flipped tumbler can't be reached and flipped again.
constexpr cEffect kFlipped[] = {Disable(kRoom, CMP_PANEL_SPOT), Disable(kPanel, CMP_TUMBLER_SLOT)};
constexpr cEffect kRideOver[] = {SceneStep(kStepRideOver).OnRestore()};
constexpr cEffect kRideAgain[] = {SceneStep(kStepRideAgain).OnRestore()};
constexpr cEffect kBoxOpen[] = {Show(kBox, CMP_SHIM_IN), SceneStep(kStepBoxOpen).OnRestore()};
constexpr cEffect kArrowTaken[] = {Hide(kBox, CMP_BOX), Show(kBox, CMP_BOX_EMPTY), Show(kBox, CMP_SHIM_IN),
                                   Disable(kBox, CMP_ARROW)};
constexpr cEffect kBoxEmptied[] = {Disable(kRoom, CMP_BOX_SPOT)};
constexpr cEffect kStrikerWaits[] = {SceneStep(kStepStriker)};
constexpr cEffect kHammerRests[] = {SceneStep(kStepHammerRests).OnRestore()};
constexpr cEffect kCoinAtBell[] = {SceneStep(kStepCoinAtBell).OnRestore()};
constexpr cEffect kCoinTaken[] = {Disable(kRoom, CMP_COIN), Hide(kRoom, CMP_COIN_RUN)};
// The two rules that need both BIT_TUMBLER_FLIPPED and a state of BIT_RIDE_RUN exclude each other.
// Flipped with the ride run puts the car at the end of its track; flipped without it starts the
// ride, which covers a visit broken off between the flip and the start. BIT_BELL_RUNG likewise
// chooses between the waiting striker and the coin at the bell.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_TUMBLER_IN), {}, kTumblerIn},
    {IsSet(BIT_TUMBLER_FLIPPED), {}, kFlipped},
    {IsSet(BIT_TUMBLER_FLIPPED), IsSet(BIT_RIDE_RUN), kRideOver},
    {IsSet(BIT_TUMBLER_FLIPPED), IsClear(BIT_RIDE_RUN), kRideAgain},
    {IsSet(BIT_BOX_OPEN), {}, kBoxOpen},
    {IsSet(BIT_ARROW_TAKEN), {}, kArrowTaken},
    {{kBoxEmpty, true, kOwnCondition}, {}, kBoxEmptied},
    {IsClear(BIT_BELL_RUNG), {}, kStrikerWaits},
    {IsSet(BIT_HAMMER_PLACED), {}, kHammerRests},
    {IsSet(BIT_BELL_RUNG), {}, kCoinAtBell},
    {IsSet(BIT_COIN_TAKEN), {}, kCoinTaken},
};

constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_88_RADIO_CHECK, .line = RADIO_LINE,
                                 .playedBit = BIT_RADIO_PLAYED, .needBit = BIT_RIDE_RUN, .onActivate = kRadioAfter}};

constexpr int kKeptOnUnload[] = {EV_SCENE_88_RADIO_CHECK, MENU_SCENE_88_TUMBLER_ZOOM, MENU_SCENE_88_BOX_ZOOM};

// Both ends of a range belong to it, as the single id 108956 shows. Id 120268 lies between the
// first two ranges and is left out.
constexpr cIdRange kOwnIds[] = {{120248, 120267}, {120269, 120270}, {108956, 108956}};

// The tumbler's close-up needs nothing beyond this row. The box has its own handler, OpenBox,
// because opening it also depends on a bit and posts a journal entry.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_88_OPEN_TUMBLER_ZOOM, .menu = kPanel, .minigame = MINIGAME_PANEL},
};

constexpr cSceneValues kValues{
    .scene = 88,
    .mapPage = bonus::kMapPage,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_87,
    .tracks = bonus::kTracks,
    .ambience = SND_AMBIENCE_11_ROLLERCOASTER,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/ce/scene88/",
    .textsBeforeSounds = true,
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = bonus::kSparkle,
    .frame = bonus::kFrame,
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

constexpr cRainLook kRain{.emitterId = EMIT_RAIN, .dropsPerSecond = 300, .splashScale = 0.75f,
                          .firstSplashId = CMP_RAIN_SPLASHES, .splashTime = 0.25f, .splashLife = 0.6f,
                          .dropAlpha = 0.25f, .splashAlpha = 0.45f};

}  // namespace

const cHandlerRow cScene88::kHandlers[] = {
    OnStep(kStepTumblerReady, &cScene88::TumblerReady),
    On(EV_SCENE_88_FLIP_TUMBLER, &cScene88::Flip),
    On(EV_SCENE_88_START_RIDE, &cScene88::StartRide),
    On(EV_SCENE_88_RIDE_STEP, &cScene88::RideStep),
    OnStep(kStepRideOver, &cScene88::RideOver),
    RelayStep(kStepRideAgain, EV_SCENE_88_START_RIDE, 0.5f),
    On(EV_SCENE_88_OPEN_BOX_ZOOM, &cScene88::OpenBox),
    On(EV_SCENE_88_INSERT_BOX_SHIM, &cScene88::ShimIn),
    OnStep(kStepBoxOpen, &cScene88::BoxStandsOpen),
    On(EV_SCENE_88_BOX_OPENED, &cScene88::BoxOpened),
    On(EV_SCENE_88_TAKE_ARROW, &cScene88::TakeArrow),
    On(EV_SCENE_88_TAKE_PUZZLE_PIECE, &cScene88::BoxItemTaken),
    On(EV_SCENE_88_TAKE_PINION_WHEEL, &cScene88::BoxItemTaken),
    On(EV_IDLE_TICK, &cScene88::IdleRemark),
    On(EV_SCENE_88_PLACE_HAMMER, &cScene88::PlaceHammer),
    On(EV_SCENE_88_PICK_UP_HAMMER, &cScene88::PickUpHammer),
    On(EV_MOUSE_LEFT_UP, &cScene88::MouseUp),
    On(EV_SCENE_88_SWING, &cScene88::Swing),
    On(EV_SCENE_88_HIDE_SWING, &cScene88::HideSwing),
    On(EV_SCENE_88_STRIKE, &cScene88::Strike),
    On(EV_SCENE_88_SWING_OVER, &cScene88::SwingOver),
    On(EV_SCENE_88_HAMMER_RESTED, &cScene88::HammerRested),
    On(EV_SCENE_88_BELL_RUNG, &cScene88::BellRung),
    On(EV_SCENE_88_TAKE_COIN, &cScene88::TakeCoin),
    OnStep(kStepHammerRests, &cScene88::HammerRests),
    OnStep(kStepCoinAtBell, &cScene88::CoinAtBell),
    OnStep(kStepStriker, &cScene88::StrikerWaits),
};

// The hint conditions look up components when they run, not when they are added, so they can be
// registered before BuildMenus has built the menus.
cScene88::cScene88() : cSceneCartridge(kValues, kHandlers) { AddHints(); }

// ---------------------------------------------------------------- Load and Activate

void cScene88::BuildMenus() {
  Build(kRoomRows);
  // The rain joins the room after kRoomRows and before kRoomC, so its place among the room's parts
  // depends on this order.
  SetupSceneRain(rain, kRoom, kRain, Path(L"rain.txt"));
  Build(kRoomC);
  Build(kPanelRows);
  Build(kBoxRows);
}

void cScene88::ResetVisitState() {
  striker.Restore(false, false);
  rideOver = false;
}

void cScene88::ActivateScene() { rain.Start(); }

// Answers the kOwnCondition rule and the box methods alike, so they agree on when the box is
// empty: arrow, piece and wheel must all be taken.
bool cScene88::HoldsCondition(int id) {
  return id == kBoxEmpty && Bit(BIT_ARROW_TAKEN) && Bit(BIT_PIECE_TAKEN) && Bit(BIT_WHEEL_TAKEN);
}

// ---------------------------------------------------------------- the panel and the ride

// The tumbler sits in its slot: the slot now flips it.
void cScene88::TumblerReady() {
  Component(kPanel, CMP_TUMBLER_SLOT)->SetHoverEvent(EV_CURSOR_HAND)->SetClickEvent(EV_SCENE_88_FLIP_TUMBLER);
}

void cScene88::Flip() {
  RestartSound(SND_TUMBLER_FLIP);
  Record()->ClearMapMinigame(MINIGAME_PANEL);
  SetOwnBit(BIT_TUMBLER_FLIPPED);
  // The pointer stays invisible until StartRide restores it 1.7 seconds later, after the close-up
  // has been told to close at 1.3 seconds.
  Screen().SetPointerOpacity(0);
  cAnimatedWindowUV2* tumbler = GridFlipbook(kPanel, CMP_TUMBLER);
  tumbler->SetLoop(false);
  tumbler->Restart();
  Post(EV_CLOSE_CLOSEUP).After(1.3f);
  Post(EV_SCENE_88_START_RIDE).After(1.7f);
}

void cScene88::StartRide() {
  // Set at the start of the ride, not at its end: a player who leaves halfway finds the car at the
  // end of the track on returning.
  SetOwnBit(BIT_RIDE_RUN);
  Screen().RestorePointer();
  Post(EV_SCENE_88_RIDE_STEP).Desc(CMP_FIRST_RIDE).After(kRideStep);
  RestartSound(SND_RIDE);
}

// Moves the ride on by one picture and posts itself with the next id. For a = 61 within the ride,
// picture 61 is hidden, 62 is shown, the next step carries 62, and the box spot is enabled unless
// the box is empty.
void cScene88::RideStep(const cEvent& e) {
  const int a = e.desc;
  if (a == kRadioAtPicture)
    Post(EV_SCENE_88_RADIO_CHECK).Desc(0).After(0.5f);
  // The last picture ends the chain before anything is hidden, so the car stays in view. An id
  // below the first picture ends it too.
  if (a < CMP_FIRST_RIDE || a >= CMP_LAST_RIDE) {
    rideOver = true;
    PostSparkleOf(kRoom, SPARKLE_BOX);
    return;
  }
  Component(kRoom, a)->SetVisible(false);
  Component(kRoom, a + 1)->SetVisible(true);
  Post(EV_SCENE_88_RIDE_STEP).Desc(a + 1).After(kRideStep);
  if (a >= kBoxSpotFrom) Component(kRoom, CMP_BOX_SPOT)->SetEnabled(!HoldsCondition(kBoxEmpty));
}

// The car stands at the end of its track; the box is reachable.
void cScene88::RideOver() {
  // The ride's other pictures are left alone here, since this path jumps straight from the first
  // picture to the last.
  Component(kRoom, CMP_FIRST_RIDE)->SetVisible(false);
  Component(kRoom, CMP_LAST_RIDE)->SetVisible(true);
  rideOver = true;
  BoxInReach();
}

// The box takes clicks (and sparkles) while the car stands at the end of
// its track and the box still holds something.
void cScene88::BoxInReach() {
  if (!rideOver || HoldsCondition(kBoxEmpty)) return;
  EnableWithSparkle(kRoom, CMP_BOX_SPOT, SPARKLE_BOX);
}


// ---------------------------------------------------------------- the box

void cScene88::OpenBox() {
  OpenCloseUp(kBox);
  // The map marks the box as a minigame while the arrow is still inside; TakeArrow clears the
  // mark.
  if (!Bit(BIT_ARROW_TAKEN)) Record()->SetMapMinigame(MINIGAME_BOX);
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.75f);
}

void cScene88::ShimIn() {
  cAnimatedWindowUV2* box = GridFlipbook(kBox, CMP_BOX);
  box->SetLoop(false);
  box->Restart();
  // BoxOpened waits for this event, so the arrow can't be taken while the lid is still moving.
  Post(EV_SCENE_88_BOX_OPENED).After(0.701f);
}

void cScene88::BoxStandsOpen() {
  cAnimatedWindowUV2* box = GridFlipbook(kBox, CMP_BOX);
  // A single open frame replaces the animation, so the box appears already open instead of playing
  // its opening again.
  box->ClearFrames();
  box->AddFrame(BOX_OPEN_FRAME, 1);
  if (Bit(BIT_ARROW_TAKEN)) return;
  BoxOpened();
}

void cScene88::BoxOpened() {
  EnableWithSparkle(kBox, CMP_ARROW, SPARKLE_ARROW);
}

void cScene88::TakeArrow(const cEvent& e) {
  Record()->ClearMapMinigame(MINIGAME_BOX);
  // The bit must be set before BoxItemTaken, which reads it to decide whether the box is empty.
  SetOwnBit(BIT_ARROW_TAKEN);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  BoxItemTaken();
}

// The third of the box's items taken: the box has nothing left.
void cScene88::BoxItemTaken() {
  // Shared by all three items and dependent on their bits being set by now. With arrow and piece
  // gone but the wheel left, it returns; once the wheel's bit is set too, the spot is disabled and
  // the close-up closes a second later.
  if (!HoldsCondition(kBoxEmpty)) return;
  Component(kRoom, CMP_BOX_SPOT)->SetEnabled(false);
  Post(EV_CLOSE_CLOSEUP).After(1.0f);
}

void cScene88::IdleRemark() {
  // A tick that falls during a swing is dropped, not postponed.
  if (striker.State() == cHighStriker::eState::Swinging) return;
  Post(EV_PLAY_REMARK).Desc(RandomInt(bonus::EV_IDLE_REMARK_SOUND, 62));
}

// ---------------------------------------------------------------- hints

void cScene88::AddHints() {
  auto enabled = [this](int menu, int id) { return Component(menu, id)->IsEnabled(); };
  // An item is ready when it has been found and not yet used.
  auto ready = [this](int item) { return Found(item) && !Used(item); };
  hints.Add([=] { return enabled(kRoom, CMP_PANEL_SPOT) && ready(ITEM_TUMBLER); }, kRoom, Vec2(-0.118f, -0.115f),
            eHintKind::Free);
  // Wheel and piece justify a look into the box by themselves, but the arrow needs the shim first.
  // With wheel and piece taken and no shim found, this hint stays away.
  hints.Add([=, this] {
    return enabled(kRoom, CMP_BOX_SPOT) && (!Bit(BIT_WHEEL_TAKEN) || !Bit(BIT_PIECE_TAKEN) ||
                                            (!Bit(BIT_ARROW_TAKEN) && Found(ITEM_BOX_SHIM)));
  }, kRoom, Vec2(0.3631f, -0.1361f), eHintKind::Free);
  hints.Add([=, this] {
    return (enabled(kRoom, CMP_STRIKER_BASE) || enabled(kRoom, CMP_HAMMER_AT_REST) ||
            striker.State() == cHighStriker::eState::Resting) && Found(ITEM_HAMMER);
  }, kRoom, Vec2(-0.5736f, -0.1511f));
  hints.Add([=] { return enabled(kRoom, CMP_COIN); }, kRoom, Vec2(-0.3872f, -0.3285f));
  // Covers two stages in the same place: putting the tumbler into its slot, then flipping it once
  // it is in.
  hints.Add([=, this] {
    return (ready(ITEM_TUMBLER) && enabled(kPanel, CMP_TUMBLER_SLOT)) ||
           (Bit(BIT_TUMBLER_IN) && !Bit(BIT_TUMBLER_FLIPPED));
  }, kPanel, Vec2(-0.121f, 0.0474f));
  hints.Add([=] { return enabled(kBox, CMP_WHEEL); }, kBox, Vec2(0.1902f, -0.1301f));
  hints.Add([=] { return enabled(kBox, CMP_PIECE); }, kBox, Vec2(-0.2188f, -0.1737f));
  hints.Add([=, this] { return !Bit(BIT_BOX_OPEN) && ready(ITEM_BOX_SHIM); }, kBox, Vec2(0.0804f, 0.0639f));
  hints.Add([this] { return Bit(BIT_BOX_OPEN) && !Bit(BIT_ARROW_TAKEN); }, kBox, Vec2(-0.0083f, 0.1812f));
}

REGISTER_CARTRIDGE(cScene88, cScene88::CART_SCENE_88)
