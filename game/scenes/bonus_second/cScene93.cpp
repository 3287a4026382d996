/*
 * Runs a tower room with flickering energy flows, a sparking passage and a drifting leaf, together
 * with a ladder that unlocks the exit and a panel that takes four parts before its grid starts.
 * The room's effects are events that post their own successors, started once in ActivateScene.
 * EnergyTick sets which flows are visible, and UpdateScene reads that back on each update to fade
 * the glow. Progress lives in bits, which kRules turns into the look of the room and the panel on
 * a return; ladderUp holds only for the current visit.
 */
#include "game/scenes/bonus_second/cScene93.h"

#include "game/scenes/bonus_second/BonusLook.h"
#include "game/scenes/bonus_second/Scene93Rows.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene93;
using namespace scene93rows;

namespace {

constexpr float kEnergyTick = 0.025f;
// Used for the anchor's move, for the leaf's timer and in the gap to the next flight, which keeps
// the three in step.
constexpr float kFlightSeconds = 15.0f;
// The path belongs to an anchor component; the leaf itself hangs 0.2 lower and swings about it.
constexpr Vec2 kLeafPath[] = {{0.4262f, 0.7014f}, {0.3631f, 0.1556f}, {0.5465f, -0.1f}, {0.757f, -0.318f}};
constexpr float kLeafBelowAnchor = 0.2f;
// The glow dies by half a frame once no flow shows; past this many frames
// it is invisible, so the count (and its one alpha factor) stops there.
constexpr int kMostFadeFrames = 32;

enum eStep : int { kStepLadder = 1, kStepGatesOpen };

// A placed part closes its corner on the panel and appears both there and in the room. The corner,
// the placed picture, the room picture and the bit share one index across kCorner0 to kCorner3.
constexpr cEffect kCorner0[] = {Disable(kPanel, CMP_FIRST_CORNER), Show(kPanel, CMP_FIRST_PLACED),
                                Show(kRoom, CMP_ROOM_FIRST_PART)};
constexpr cEffect kCorner1[] = {Disable(kPanel, CMP_FIRST_CORNER + 1), Show(kPanel, CMP_FIRST_PLACED + 1),
                                Show(kRoom, CMP_ROOM_FIRST_PART + 1)};
constexpr cEffect kCorner2[] = {Disable(kPanel, CMP_FIRST_CORNER + 2), Show(kPanel, CMP_FIRST_PLACED + 2),
                                Show(kRoom, CMP_ROOM_FIRST_PART + 2)};
constexpr cEffect kCorner3[] = {Disable(kPanel, CMP_FIRST_CORNER + 3), Show(kPanel, CMP_FIRST_PLACED + 3),
                                Show(kRoom, CMP_ROOM_FIRST_PART + 3)};
// The fourth part ends the use of the part slot and switches the gates in the room from their off
// picture to the live one.
constexpr cEffect kAllParts[] = {Disable(kPanel, CMP_PART_SLOT), Show(kRoom, CMP_ROOM_GATES),
                                 Hide(kRoom, CMP_ROOM_GATES_OFF)};
// Every visit to an unsolved panel deals a new grid.
constexpr cEffect kGridLive[] = {Posts(EV_SCENE_93_START_GRID)};
// Hides the gates that kAllParts shows. A solved panel has both bits set, so this rule has to come
// after that one.
constexpr cEffect kSolved[] = {Show(kRoom, CMP_ROOM_LEDS), Hide(kRoom, CMP_ROOM_GATES),
                               SceneStep(kStepGatesOpen).OnRestore()};
constexpr cEffect kTaken[] = {Hide(kRoom, CMP_ROOM_DEACTIVATOR), Disable(kRoom, CMP_PANEL_SPOT)};
// The step runs only on a return visit, through LadderStands; when the arrow has just gone in,
// kRise raises the ladder.
constexpr cEffect kLadder[] = {Show(kRoom, CMP_ARROW), SceneStep(kStepLadder).OnRestore()};
constexpr cBitRule kRules[] = {
    {IsSet(BIT_FIRST_PART), {}, kCorner0},
    {IsSet(BIT_FIRST_PART + 1), {}, kCorner1},
    {IsSet(BIT_FIRST_PART + 2), {}, kCorner2},
    {IsSet(BIT_FIRST_PART + 3), {}, kCorner3},
    {IsSet(BIT_ALL_PARTS), {}, kAllParts},
    {IsSet(BIT_ALL_PARTS), IsClear(BIT_SOLVED), kGridLive},
    {IsSet(BIT_SOLVED), {}, kSolved},
    {IsSet(BIT_DEACTIVATOR_TAKEN), {}, kTaken},
    {IsSet(BIT_LADDER), {}, kLadder},
};

// The ladder rises in seven steps over 1.75 s; the exit may be clicked
// meanwhile (it answers "not yet"), so the chain locks no input.
constexpr cStep kRiseSteps[] = {
    {EV_SCENE_93_LADDER_STEP, 0.0f, 0},  {EV_SCENE_93_LADDER_STEP_END, 0.05f, 0},
    {EV_SCENE_93_LADDER_STEP, 0.2f, 1},  {EV_SCENE_93_LADDER_STEP_END, 0.05f, 1},
    {EV_SCENE_93_LADDER_STEP, 0.2f, 2},  {EV_SCENE_93_LADDER_STEP_END, 0.05f, 2},
    {EV_SCENE_93_LADDER_STEP, 0.2f, 3},  {EV_SCENE_93_LADDER_STEP_END, 0.05f, 3},
    {EV_SCENE_93_LADDER_STEP, 0.2f, 4},  {EV_SCENE_93_LADDER_STEP_END, 0.05f, 4},
    {EV_SCENE_93_LADDER_STEP, 0.2f, 5},  {EV_SCENE_93_LADDER_STEP_END, 0.05f, 5},
    {EV_SCENE_93_LADDER_STEP, 0.2f, 6},  {EV_SCENE_93_LADDER_STEP_END, 0.05f, 6},
    {EV_SCENE_93_LADDER_UP, 0.2f, -1},
};
// Delays count from the step before, so step k shows at 0.25 * k s and ends 0.05 s later: step 6
// runs from 1.5 to 1.55 s, and the ladder counts as up at 1.75 s.
constexpr cSequenceRow kRise{.steps = kRiseSteps, .lockInput = false};
constexpr const cSequenceRow* kSequences[] = {&kRise};

// Checked half a second after arrival and half a second after a reward closes, which the
// RelayLater row in kHandlers arranges. It stays silent until the deactivator is taken.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_93_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .needBit = BIT_DEACTIVATOR_TAKEN, .onActivate = 0.5f, .journal = 93}};

// The junk store's second search, for the deactivator part.
constexpr int kFirstVisitHunts[] = {96};

constexpr int kKeptOnUnload[] = {EV_SCENE_93_RADIO_CHECK, MENU_SCENE_93_PUZZLE};

constexpr cIdRange kOwnIds[] = {{116847, 116869}, {108968, 108968}};

// No hint table is named: some conditions here ask about any of four parts, so AddHints registers
// them as functions.
constexpr cSceneValues kValues{
    .scene = 93,
    .mapPage = bonus::kMapPage,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_92,
    .tracks = bonus::kTracks,
    .ambience = SND_AMBIENCE_14_ELECTRIC_TOWER,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/ce/scene93/",
    .mapQueryLine = MAP_QUERY_LINE,
    .firstVisitScript = L"data/scripts/93.xml",
    .firstVisitHost = MAP_HOST,
    .firstVisitHunts = kFirstVisitHunts,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 1.0f, 0.95f},
    .frame = bonus::kFrame,
    .puzzle = {.menu = kPanel, .helpKey = L"help", .helpAt = {-0.3556f, 0.4533f}, .solvedBit = BIT_SOLVED},
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .ownIds = kOwnIds,
};

// False while another menu takes the input, and also without a GUI manager. The energy and spark
// sounds use it to drop to a volume of 0.2.
bool RoomHasInput() {
  cGUIManager* gui = Gui();
  return gui && gui->MenuReceivesInput(kRoom);
}

}  // namespace

const cHandlerRow cScene93::kHandlers[] = {
    On(EV_SCENE_93_ENERGY_TICK, &cScene93::EnergyTick),
    On(EV_SCENE_93_PASSAGE_FLICKER, &cScene93::PassageFlicker),
    On(EV_SCENE_93_SPARK, &cScene93::Spark),
    On(EV_SCENE_93_LEAF_FLIGHT, &cScene93::LeafFlight),
    On(EV_SCENE_93_LEAF_TICK, &cScene93::LeafTick),
    On(EV_SCENE_93_ARROW_SLOT, &cScene93::ArrowIn),
    On(EV_SCENE_93_LADDER_STEP, &cScene93::LadderStep),
    On(EV_SCENE_93_LADDER_STEP_END, &cScene93::LadderStepEnd),
    On(EV_SCENE_93_LADDER_UP, &cScene93::LadderUp),
    OnStep(kStepLadder, &cScene93::LadderStands),
    On(EV_SCENE_93_EXIT, &cScene93::Exit),
    RelayLater(EV_REWARD_CLOSED, EV_SCENE_93_RADIO_CHECK, 0.5f, 0),
    OnDesc(EV_RADIO_LINE_ENDED, RADIO_LINE, &cScene93::LineEnded),
    On(EV_SCENE_93_OPEN_PANEL, &cScene93::OpenPanel),
    On(EV_CLOSE_CLOSEUP, &cScene93::ClosePanel),
    On(EV_SCENE_93_PART_SLOT, &cScene93::PartPlaced),
    On(EV_SCENE_93_START_GRID, &cScene93::StartGrid),
    On(EV_SCENE_93_DEAL_GRID, &cScene93::DealGrid),
    On(EV_SCENE_93_CHECK_GRID, &cScene93::CheckGrid),
    On(EV_SCENE_93_CELL_CLICK, &cScene93::CellClick),
    On(EV_SCENE_93_SWAP_CELLS, &cScene93::SwapCells),
    On(EV_SCENE_93_RESET_GRID, &cScene93::ResetGrid),
    On(EV_SCENE_93_GRID_SOLVED, &cScene93::GridSolved),
    On(EV_SCENE_93_OPEN_GATES, &cScene93::OpenGates),
    On(EV_SCENE_93_GATES_OPEN, &cScene93::GatesOpen),
    On(EV_SCENE_93_TAKE_DEACTIVATOR, &cScene93::TakeDeactivator),
    OnStep(kStepGatesOpen, &cScene93::GatesStandOpen),
};

// The hints are added once per object and not per visit. Their conditions read items and bits when
// asked, so they need no refresh.
cScene93::cScene93() : cSceneCartridge(kValues, kHandlers) { AddHints(); }

// ---------------------------------------------------------------- Load and Activate

void cScene93::BuildMenus() {
  Build(kRoomA);
  // The flows are strips for the sake of their frames, but EnergyTick picks the frame, not the
  // strip's own playback.
  for (const cStripRow& flow : kFlows) BuildAtlasStrip(flow, Tex(flow.picture));
  Build(kRoomB);
  BuildStrips();
  Build(kRoomD);
  SetupSceneRain(rain, kRoom, kRain, Path(L"rain.txt"));
  rain.SetArea({0.2087f, 0.5025f}, {0.4532f, 0.5488f});
  Build(kRoomF);
  Build(kPanelA);
  BuildGrid();
  Build(kPanelC);
}

// The ladder's two strips, with the rising pool between them.
void cScene93::BuildStrips() {
  // Each ladder frame gets two windows, one for the moment it rises and one for when it stands.
  // LadderStep and LadderStepEnd swap them by the same index.
  BuildFrameStrips(kRising, kLadderFrames);
  Build(kRoomC);
  BuildFrameStrips(kRisen, kLadderFrames);
}

// `count` windows from the row's id on, window id + k standing on atlas frame k alone.
void cScene93::BuildFrameStrips(const cStripRow& first, int count) {
  for (int k = 0; k < count; ++k) {
    // A copy, because the shared row is constant and only the id and the frame run change. For k =
    // 6 the window is id + 6 and shows frame 6 alone; kSingleFrames must have at least `count`
    // entries.
    cStripRow row = first;
    row.id += k;
    row.runs = {&kSingleFrames[size_t(k)], 1};
    BuildAtlasStrip(row, Tex(row.picture));
  }
}

// Clears what a former visit left behind. ladderUp starts false even with the ladder raised, since
// the restore step sets it again through LadderUp.
void cScene93::ResetVisitState() {
  ladderUp = false;
  firstPick = secondPick = -1;
  glowFadeFrames = 0;
  gate = cColourGate();
  for (cTimer& timer : energyTimers) timer.Reset();
  // Slightly different speeds let the flows drift apart: these two need about 0.91 s and 1.11 s
  // for a cycle of 1.0.
  energyTimers[1].SetSpeed(1.1f);
  energyTimers[2].SetSpeed(0.9f);
}

void cScene93::ActivateScene() {
  cSoundEngine& sound = Sound();
  // Stopped first, so that a hum still sounding is not joined by a second one.
  sound.StopSound(SND_HUM, 0.0f);
  sound.PlaySound(SND_HUM, 1.0f, 0.0f, 0.0f, 0, true);
  rain.Start();
  // One post is enough for each of these, as its handler posts the next. The pending ones are
  // dropped on leaving, through cancelOwnIds; otherwise a return would add a second chain.
  Post(EV_SCENE_93_ENERGY_TICK);
  Post(EV_SCENE_93_PASSAGE_FLICKER);
  Post(EV_SCENE_93_LEAF_FLIGHT).Desc(0).After(kFlightSeconds);
}

void cScene93::UpdateScene(float /*t*/) {
  rain.Update();
  cGUIManager* gui = Gui();
  if (gui && gui->IsMenuShown(kPanel)) HoverGlow();
  bool anyFlow = false;
  // Asks the windows that EnergyTick last switched, so the glow follows what is on screen.
  for (int k = 0; k < 3; ++k) anyFlow = anyFlow || Component(kRoom, CMP_FIRST_FLOW + k)->IsVisible();
  FadeGlow(anyFlow);
}

// The timer would otherwise go on posting leaf ticks for a room that has been left.
void cScene93::UnloadScene() { leafTimer.Stop(); }

// ---------------------------------------------------------------- the energy flows and the glow

void cScene93::EnergyTick() {
  bool anyFlow = false;
  for (int k = 0; k < 3; ++k) {
    cTimer& timer = energyTimers[size_t(k)];
    timer.Update();
    // A flow shows in the last quarter of its cycle. At 0.7 it is dark, at 0.8 it shows, and past
    // 1.0 it shows for one more tick while the timer starts over.
    const bool shows = timer.GetTime() > 0.75f;
    Component(kRoom, CMP_FIRST_FLOW + k)->SetVisible(shows);
    anyFlow = anyFlow || shows;
    if (timer.GetTime() > 1.0f) timer.Reset();
  }
  // The first flow flickers on its own; the other two in step.
  const int first = RandomInt(0, 2);
  const int others = RandomInt(0, 2);
  for (int k = 0; k < 3; ++k) {
    cAnimatedWindowUV2* flow = GridFlipbook(kRoom, CMP_FIRST_FLOW + k);
    // One frame at a time, drawn anew on each tick, makes the flicker. Without the clear the
    // frames would pile up, forty a second.
    flow->ClearFrames();
    flow->AddFrame(k == 0 ? first : others, 1);
  }
  SetEnergyVolume(anyFlow);
  Post(EV_SCENE_93_ENERGY_TICK).After(kEnergyTick);
}

void cScene93::SetEnergyVolume(bool anyFlow) {
  cSoundEngine& sound = Sound();
  if (!anyFlow) {
    // Silenced and not stopped, so the sound runs on and the next flow only has to raise the
    // volume.
    sound.SetSoundVolume(SND_ENERGY, 0.0f);
    return;
  }
  if (!sound.IsSoundPlaying(SND_ENERGY)) sound.PlaySound(SND_ENERGY, 1.0f, 0.0f, 0.0f, 0, true);
  sound.SetSoundVolume(SND_ENERGY, RoomHasInput() ? 1.0f : 0.2f);
}

// The glow shows at the flicker's alpha while a flow shows, and halves in
// every frame without one: one alpha factor of 0.5^n, not one factor a frame.
void cScene93::FadeGlow(bool anyFlow) {
  // Any flow sets the count back to 0 and with it the full glow. After three frames without one
  // the factor is 2^-3 = 0.125.
  glowFadeFrames = anyFlow ? 0 : std::min(glowFadeFrames + 1, kMostFadeFrames);
  for (int id : {int(CMP_ELECTRICITY_A), int(CMP_ELECTRICITY_B)}) {
    iGUIComponent* glow = Component(kRoom, id);
    // Cleared on each call because a factor is pushed below; left in place, they would multiply.
    glow->ClearAlphaModifiers();
    if (glowFadeFrames > 0) glow->PushAlphaModifier(std::ldexp(1.0f, -glowFadeFrames));
  }
}

// ---------------------------------------------------------------- the passage, the spark, the leaves

void cScene93::PassageFlicker() {
  constexpr float kStep = 0.1f;
  cAnimatedWindowUV2* passage = GridFlipbook(kRoom, CMP_PASSAGE);
  passage->ClearFrames();
  for (int frame : {1, 2, 3, 2}) passage->AddFrame(frame, 1);
  // The bound is exclusive, so about one round in three ends with a spark.
  if (RandomInt(0, 3) != 0) {
    passage->SetDuration(4 * kStep);
  } else {
    passage->AddFrame(1, 1);
    passage->AddFrame(0, 1);
    // Five frames of 0.1 s come first, so the spark falls together with the closing frame 0, which
    // runs from 0.5 to 0.6 s.
    Post(EV_SCENE_93_SPARK).After(5 * kStep);
    passage->SetDuration(6 * kStep);
  }
  passage->Restart();
  // Read after SetDuration, so the next round starts just as this one ends, at 0.4 s or 0.6 s.
  Post(EV_SCENE_93_PASSAGE_FLICKER).After(passage->GetDuration());
}

void cScene93::Spark() {
  // The easing goes there and back, so the spark is gone again after 0.1 s without a second event.
  if (cGUITransform* t = Component(kRoom, CMP_SPARK)->GetTransform()) t->Fade(0.0f, 1.0f, 0.1f, -1, kEaseThereAndBack);
  RestartSound(SND_SPARK, RoomHasInput() ? 1.0f : 0.2f);
}

void cScene93::LeafFlight() {
  const Vec2* p = kLeafPath;
  if (cGUITransform* t = Component(kRoom, CMP_LEAF_ANCHOR)->GetTransform())
    t->MoveAlongCurve(p[0], p[1], p[2], p[3], kFlightSeconds, -1, 0, true);
  const int leaf = CMP_FIRST_LEAF + RandomInt(0, 3);
  // Ticks every 0.01 s for the whole flight, with the chosen leaf's component id as desc.
  leafTimer.Start(kFlightSeconds, 0.01f, EV_SCENE_93_LEAF_TICK, nullptr, leaf, -1);
  // The next flight starts 45 to 65 s after this one, so the anchor and the timer are free again
  // by then.
  Post(EV_SCENE_93_LEAF_FLIGHT).Desc(0).After(RandomFloat(30.0f, 50.0f) + kFlightSeconds);
}

// The leaf hangs below the moving anchor and sways about it.
void cScene93::LeafTick(const cEvent& e) {
  if (e.desc < CMP_FIRST_LEAF || e.desc > CMP_FIRST_LEAF + 2) return;
  // The eased progress is spread over -0.2 to 0.2 radians, about 11 degrees to either side.
  const float angle = Lerp(-0.2f, 0.2f, Ease(leafTimer.GetProgress(), kEaseWobble, 15.0f));
  Vec2 anchor;
  Component(kRoom, CMP_LEAF_ANCHOR)->GetRotatedCenter(&anchor);
  iGUIComponent* leaf = Component(kRoom, e.desc);
  // The leaf is placed straight below before it is turned about the anchor, which makes it swing
  // like a pendulum. With the anchor at (0.5, 0.1) the centre goes to (0.5, -0.1).
  leaf->SetCenter({anchor.x, anchor.y - kLeafBelowAnchor});
  leaf->SetRotationAbout(angle, anchor);
}

// ---------------------------------------------------------------- the ladder and the exit

// The kit took the arrow (bit, sound, map lock, use); the ladder rises.
void cScene93::ArrowIn() { Start(kRise); }

void cScene93::LadderStep(const cEvent& e) {
  if (e.desc < 0 || e.desc >= kLadderFrames) return;
  Component(kRoom, CMP_FIRST_RISING + e.desc)->SetVisible(true);
  // The pool starts to rise with the first ladder frame.
  if (e.desc == 0) {
    Component(kRoom, CMP_WATER)->SetVisible(false);
    Component(kRoom, CMP_WATER_RISING)->SetVisible(true);
  }
}

void cScene93::LadderStepEnd(const cEvent& e) {
  if (e.desc < 0 || e.desc >= kLadderFrames) return;
  // The standing window replaces the rising one and stays, so the ladder builds up frame by frame.
  Component(kRoom, CMP_FIRST_RISING + e.desc)->SetVisible(false);
  Component(kRoom, CMP_FIRST_RISEN + e.desc)->SetVisible(true);
  // The raised pool already appears when the first step ends, after 0.05 s; the last step sets the
  // same state once more.
  if (e.desc == 0 || e.desc == kLadderFrames - 1) {
    Component(kRoom, CMP_WATER_RISING)->SetVisible(false);
    Component(kRoom, CMP_WATER_RISEN)->SetVisible(true);
  }
}

void cScene93::LadderUp() {
  // The exit shows the way north only from now on. Both the live sequence and LadderStands end
  // here.
  Component(kRoom, CMP_EXIT)->SetHoverEvent(EV_CURSOR_NORTH);
  ladderUp = true;
}

// The ladder raised on an earlier visit stands at once.
void cScene93::LadderStands() {
  // Sets directly what the seven steps would leave behind, including the pool.
  for (int k = 0; k < kLadderFrames; ++k) {
    Component(kRoom, CMP_FIRST_RISING + k)->SetVisible(false);
    Component(kRoom, CMP_FIRST_RISEN + k)->SetVisible(true);
  }
  Component(kRoom, CMP_WATER)->SetVisible(false);
  Component(kRoom, CMP_WATER_RISING)->SetVisible(false);
  Component(kRoom, CMP_WATER_RISEN)->SetVisible(true);
  LadderUp();
}

void cScene93::Exit() {
  // Tests the flag and not BIT_LADDER, because the bit is set as soon as the arrow goes in while
  // the ladder still needs 1.75 s.
  if (ladderUp)
    Post(EV_GOTO_SCENE_94);
  else
    ShowMessage(L"hint2");
}

// ---------------------------------------------------------------- the radio line


void cScene93::LineEnded() { PostRemark(REMARK_AFTER_LINE); }

// ---------------------------------------------------------------- hints

void cScene93::AddHints() {
  // True while at least one of the four parts has been found but not yet placed.
  auto partHeld = [this] {
    for (int part : {ITEM_PART_A, ITEM_PART_B, ITEM_PART_C, ITEM_PART_D})
      if (Found(part) && !Used(part)) return true;
    return false;
  };
  const Vec2 panel{-0.3556f, 0.0248f};
  const Vec2 gates{-0.3541f, 0.0248f};
  hints.Add([this] { return !Found(ITEM_CONTAINER_HANDLE); }, kRoom, Vec2(0.0849f, -0.3811f));
  hints.Add([this] { return Found(ITEM_ARROW) && !Bit(BIT_LADDER); }, kRoom, Vec2(0.1571f, -0.0624f));
  // partHeld is a local, so it is captured by value; a reference would dangle once AddHints
  // returns.
  hints.Add([=, this] { return partHeld() && !Bit(BIT_ALL_PARTS); }, kRoom, panel, eHintKind::Free);
  hints.Add(partHeld, kPanel, Vec2(0.0068f, 0.0985f));
  // Points at the gates while the grid waits to be solved; the next hint takes over until the
  // deactivator is taken, and the one after it covers both stages inside the panel.
  hints.Add([this] { return Bit(BIT_ALL_PARTS) && !Bit(BIT_SOLVED); }, kRoom, gates);
  hints.Add([this] { return Bit(BIT_SOLVED) && !Bit(BIT_DEACTIVATOR_TAKEN); }, kRoom, gates, eHintKind::Free);
  hints.Add([this] { return Bit(BIT_ALL_PARTS) && !Bit(BIT_DEACTIVATOR_TAKEN); }, kPanel, Vec2(0.0263f, 0.0083f));
}

REGISTER_CARTRIDGE(cScene93, cScene93::CART_SCENE_93)
