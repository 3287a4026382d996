/*
 * Runs the needle lock as a chain of posted events around one shared cNeedleLock. The slot click
 * or a restored step turns the puzzle on, gate clicks change the lock, and while the needle turns
 * TrackTip feeds it the tip's direction each frame and posts an event when the lock reports a new
 * level. ChangeLevel turns that level into positions measured from the rest centres and, at the
 * centre, records the solve before showing it. Solve then leads through StopNeedle and OpenCover
 * to ShowLibra, the last two delayed until the motion before them has ended. The lever's handlers
 * start, halt and reset the needle through the same table.
 */
#include "game/scenes/floor1_first/cScene73.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor1_first/cNeedleLever.h"

using namespace scene73;

namespace {

constexpr int kDial = MENU_SCENE_73;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kTurnTime = 10.0f;
constexpr float kSpotSize = 0.065f;
constexpr int kNarrowGates[] = {15, 18};  // gates close to a neighbour: their spots are flatter

constexpr Vec2 kSlotSpot{-0.6067f, -0.0023f};
constexpr Vec2 kLibraSpot{-0.0624f, -0.0233f};
// The parts that turn with the needle, and those that move along it.
constexpr int kTurning[] = {CMP_TIP, CMP_FIRST_SEGMENT, CMP_FIRST_SEGMENT + 1, CMP_FIRST_SEGMENT + 2,
                            CMP_FIRST_SEGMENT + 3, CMP_NEEDLE_BASE};
// Same order as kShares and rest, which are indexed together with it. The last segment and the
// needle's base are missing because they turn but do not slide.
constexpr int kSliding[] = {CMP_TIP, CMP_FIRST_SEGMENT, CMP_FIRST_SEGMENT + 1, CMP_FIRST_SEGMENT + 2};
// The shares make the needle telescope: at level 3 the tip and segment 0 have moved three steps,
// segment 1 two and segment 2 one.
constexpr float kShares[] = {1.0f, 1.0f, 2.0f / 3.0f, 1.0f / 3.0f};  // of a level's step, by sliding part
constexpr int kPlates[] = {CMP_PLATE_0, CMP_PLATE_1};

// Segments start hidden, so a dial without its needle shows none; PuzzleOn and ShowSolved reveal
// them.
constexpr cPictureRow Segment(int k, const wchar_t* picture, float x) {
  return {.id = CMP_FIRST_SEGMENT + k, .picture = picture, .at = CentreAt(x, 0.0038f), .flags = kHidden | kLinear | kNoHit};
}

// Under the gates: the dial's floor, the libra and its cover.
constexpr cBuildRow kUnder[] = {
    cMenuRow{kDial},
    cPictureRow{.id = CMP_BOTTOM_0, .picture = L"bottom0.png", .at = AtOrigin(), .flags = kNoHit},
    cPictureRow{.id = CMP_BOTTOM_1, .picture = L"bottom1.png", .at = AtOrigin(512), .flags = kNoHit},
    cPickupRow{.item = ITEM_LIBRA, .picture = L"zodiak.png", .at = At(-0.2624f, 0.1887f), .flags = kDisabled | kPixelHit,
               .click = EV_SCENE_73_LIBRA_CLICKED, .takenBit = BIT_LIBRA_TAKEN},
    cSparkleRow{.window = CMP_LIBRA_SPARKLE, .target = ITEM_LIBRA, .at = {-0.1045f, -0.0173f}, .postNow = false},
    cPictureRow{.id = CMP_PLATE_0, .picture = L"p_base0.png", .at = CentreAt(-0.1345f, 0.0008f), .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_PLATE_1, .picture = L"p_base1.png", .at = CentreAt(-0.0149f, 0.0008f), .flags = kLinear | kNoHit},
};
// Over them: the needle, the frame, the lever, the slot for the needle.
constexpr cBuildRow kOver[] = {
    cHotspotRow{.id = CMP_TIP, .hit = {-0.5014f, 0.0113f, -0.4864f, -0.0037f}, .flags = kNoHit},
    cPictureRow{.id = CMP_FRAME_0, .picture = L"back0.png", .at = AtOrigin(), .flags = kNoHit},
    cPictureRow{.id = CMP_FRAME_1, .picture = L"back1.png", .at = AtOrigin(512), .flags = kNoHit},
    cPictureRow{.id = CMP_NEEDLE_BASE, .picture = L"needleBase.png", .at = CentreAt(-0.0749f, 0.0008f),
                .flags = kLinear | kNoHit},
    cPictureRow{.id = CMP_LEVER, .picture = L"neddleSSR.png", .at = CentreAt(0.33f, 0.0008f), .flags = kDisabled | kLinear,
                .hover = EV_CURSOR_HAND},
    Segment(0, L"needle0.png", -0.4414f),
    Segment(1, L"needle1.png", -0.3364f),
    Segment(2, L"needle2.png", -0.2314f),
    Segment(3, L"needle3.png", -0.1264f),
    cPictureRow{.id = CMP_SHADE, .picture = L"shadow.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear | kNoHit},
    cSlotRow{.id = CMP_SLOT, .hit = {-0.7706f, 0.5781f, 0.7675f, -0.339f}, .click = EV_SCENE_73_SLOT_CLICKED,
             .item = ITEM_NEEDLE, .hint = L"hint0", .sound = SND_NEEDLE_PLACED, .bit = BIT_NEEDLE_PLACED},
    cSparkleRow{.window = CMP_SLOT_SPARKLE, .target = CMP_SLOT, .at = {-0.6052f, 0.0006f}},
};

enum eStep : int { kStepPuzzleOff, kStepPuzzleOn, kStepSolved };
constexpr cEffect kNeedleAway[] = {SceneStep(kStepPuzzleOff)};
// A later visit to a dial with the needle on it is the puzzle again.
constexpr cEffect kNeedlePlaced[] = {SceneStep(kStepPuzzleOn).OnRestore()};
constexpr cEffect kSolved[] = {SceneStep(kStepSolved).OnRestore()};
// Once the needle is placed, the solved bit picks exactly one of the last two rows, so the puzzle
// and the solved look are not both chosen.
constexpr cBitRule kRules[] = {
    {IsClear(BIT_NEEDLE_PLACED), {}, kNeedleAway},
    {IsSet(BIT_NEEDLE_PLACED), IsClear(BIT_SOLVED), kNeedlePlaced},
    {IsSet(BIT_SOLVED), {}, kSolved},
};

constexpr cHintRow kHints[] = {
    {.found = ITEM_NEEDLE, .notUsed = ITEM_NEEDLE, .menu = kDial, .spot = kSlotSpot},
    {.bitSet = BIT_SOLVED, .bitClear = BIT_LIBRA_TAKEN, .menu = kDial, .spot = kLibraSpot},
};

constexpr cIdRange kOwnIds[] = {{EV_SCENE_73_SLOT_CLICKED, EV_SCENE_73_LIBRA_CLICKED}};

// Only kUnder is given as rows here; AfterBuild adds the gates and then kOver itself. Skipping the
// puzzle posts the same event that ChangeLevel posts after a real solve, so both end in Solve.
constexpr cSceneValues kValues{
    .scene = 73,
    .location = LOCATION,
    .mapPage = 1,
    .mainMenu = kDial,
    .backTarget = EV_GOTO_SCENE_19,
    .ambience = SND_AMBIENCE_53_LIVING_ROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 5,
    .folder = L"data/scene73/",
    .mapQueryLine = 346,
    .cancelOwnIds = true,
    .puzzle = {.menu = kDial, .helpAt = {-0.6849f, 0.4999f}, .solvedBit = BIT_SOLVED, .skipEvent = EV_SCENE_73_SOLVED},
    .rows = kUnder,
    .rules = kRules,
    .hints = kHints,
    .ownIds = kOwnIds,
};

// Passes a missing component on as a null transform, so the loops over kTurning can skip that
// part.
cGUITransform* TransformOf(iGUIComponent* c) { return c ? c->GetTransform() : nullptr; }

}  // namespace

// PlaceNeedle serves both the fresh slot click and the step for a dial that already has its
// needle, so it must not assume that the needle has just been put down.
const cHandlerRow cScene73::kHandlers[] = {
    On(EV_SCENE_73_SLOT_CLICKED, &cScene73::PlaceNeedle),
    On(EV_SCENE_73_RESET_LOCK, &cScene73::ResetLock),
    On(EV_SCENE_73_GATE_CLICKED, &cScene73::ClickGate),
    On(EV_SCENE_73_FIXED_NODE_CLICKED, &cScene73::ClickFixedNode),
    On(EV_SCENE_73_TURN, &cScene73::Turn),
    On(EV_SCENE_73_LEVEL_CHANGED, &cScene73::ChangeLevel),
    On(EV_SCENE_73_STOP_NEEDLE, &cScene73::StopNeedle),
    On(EV_SCENE_73_SOLVED, &cScene73::Solve),
    On(EV_SCENE_73_OPEN_COVER, &cScene73::OpenCover),
    On(EV_SCENE_73_SHOW_LIBRA, &cScene73::ShowLibra),
    RelayLater(EV_REWARD_CLOSED, EV_GOTO_SCENE_19, 0.5f),
    On(EV_SCENE_73_LEVER_PRESSED, &cScene73::GrabLever),
    On(EV_MOUSE_LEFT_UP, &cScene73::ReleaseLever),
    On(EV_SCENE_73_LEVER_READY, &cScene73::LeverReady),
    On(EV_SCENE_73_LEVER_CENTRE, &cScene73::CentreLever),
    On(EV_SCENE_73_RUN, &cScene73::Run),
    On(EV_SCENE_73_HALT, &cScene73::Halt),
    OnStep(kStepPuzzleOff, &cScene73::PuzzleOff),
    OnStep(kStepPuzzleOn, &cScene73::PlaceNeedle),
    OnStep(kStepSolved, &cScene73::ShowSolved),
};

cScene73::cScene73() : cSceneCartridge(kValues, kHandlers) {}

void cScene73::AfterBuild() {
  // The gates in their atlas frames and the hot spots over every node,
  // between the libra's cover and the needle.
  for (int i = 0; i < cNeedleLock::kGates; ++i) {
    // Each gate is two windows on the same spot, closed and open, and a toggle only swaps which
    // one is visible. Both stay disabled because the separate hot spots take the clicks.
    for (auto [id, atlas] : {std::pair{CMP_FIRST_CLOSED_GATE + i, L"gatesClosed.png"},
                             std::pair{CMP_FIRST_OPEN_GATE + i, L"gatesOpened.png"}}) {
      cAnimatedWindowUV2* gate = AddAtlasStrip(kDial, 0, id, Tex(atlas), Vec2(0.0f, 0.0f), 1.0f);
      if (!gate) continue;
      gate->ClearFrames();
      // The atlas frames run against the gate numbers: gate 0 takes the last frame and the last
      // gate takes frame 0.
      gate->AddFrame(cNeedleLock::kGates - 1 - i, 1);
      gate->SetLoop(false);
      gate->SetTextureFilter(kFilterLinear);
      gate->SetCenter(lock.Node(i).spot);
      gate->SetEnabled(false);
      // This test relies on the open gates' ids lying above all the closed gates' ids.
      if (id >= CMP_FIRST_OPEN_GATE) gate->SetVisible(false);
    }
  }
  // The lock numbers its gates first and the fixed nodes after them, so node kGates becomes the
  // first fixed spot.
  for (int i = 0; i < cNeedleLock::kNodes; ++i) {
    const bool gate = i < cNeedleLock::kGates;
    const Vec2 c = lock.Node(i).spot;
    // Left, top, right, bottom with y pointing up: half of 0.065 puts each edge 0.0325 from the
    // node's centre.
    const Rect4f box{c.x - kSpotSize / 2, c.y + kSpotSize / 2, c.x + kSpotSize / 2, c.y - kSpotSize / 2};
    const int id = gate ? CMP_FIRST_GATE_SPOT + i : CMP_FIRST_FIXED_SPOT + i - cNeedleLock::kGates;
    cHotlink* spot = AddHotspot(kDial, id, box, gate ? EV_SCENE_73_GATE_CLICKED : EV_SCENE_73_FIXED_NODE_CLICKED,
                                EV_CURSOR_FINGER);
    if (!spot) continue;
    spot->SetHeldEvent(EV_CURSOR_FINGER);
    if (gate && (i == kNarrowGates[0] || i == kNarrowGates[1])) spot->SetSize(Vec2(kSpotSize, 0.05f));
  }
  // Must come before the lines below, which use the lever, tip and segments that kOver creates.
  Build(kOver);
  Component(kDial, CMP_LEVER)->SetPressEvent(EV_SCENE_73_LEVER_PRESSED);
  // Taken before anything has slid. ChangeLevel and StopNeedle compute their targets from these
  // centres, so capturing them later would shift the whole needle.
  for (int k = 0; k < 4; ++k) Component(kDial, kSliding[k])->GetCenter(&rest[size_t(k)]);
}

void cScene73::ResetVisitState() {
  turning = false;
  solvedShown = false;
  timeScale = 1.0f;
  grabbed = false;
  leverState = cNeedleLever::kMiddle;
  creak.Reset();
  lock.Reset();
  // The windows have to match the lock that was just reset, in which the gates are shut.
  CloseGates();  // a solved dial's rule takes them away
}

void cScene73::ActivateScene() {
  EntryRemark(BIT_ENTRY_REMARK, 1.15f);
  Post(EV_SCENE_VISITED).Desc(73);
}

void cScene73::OpenPuzzleMode() { EnterPuzzleMode(L"help", kValues.puzzle.helpAt); }

// The needle not on the dial yet: no gate, no lever.
void cScene73::PuzzleOff() {
  SetPuzzleEnabled(false);
  Component(kDial, CMP_LEVER)->SetEnabled(false);
}

void cScene73::PuzzleOn() {
  for (int k = 0; k < 4; ++k) Component(kDial, CMP_FIRST_SEGMENT + k)->SetVisible(true);
  SetPuzzleEnabled(true);
  Component(kDial, CMP_LEVER)->SetEnabled(true);
}

// Solved: the dial stands open, gates and plates gone, the libra offered.
void cScene73::ShowSolved() {
  PuzzleOff();
  // PuzzleOff leaves the segments' visibility alone and they are built hidden, so a dial restored
  // as solved has to show them here.
  for (int k = 0; k < 4; ++k) Component(kDial, CMP_FIRST_SEGMENT + k)->SetVisible(true);
  for (int i = 0; i < cNeedleLock::kGates; ++i)
    for (int id : {CMP_FIRST_CLOSED_GATE + i, CMP_FIRST_OPEN_GATE + i}) Component(kDial, id)->SetVisible(false);
  for (int id : kPlates) Component(kDial, id)->SetVisible(false);
  ShowLibra();
}

// The libra is built disabled with its sparkle held back. A restored solved dial comes here
// directly, a fresh solve only once the cover has slid away.
void cScene73::ShowLibra() {
  EnableWithSparkle(kDial, ITEM_LIBRA, CMP_LIBRA_SPARKLE);
}

// The needle goes on the dial: the lock is a puzzle from now on.
void cScene73::PlaceNeedle() {
  OpenPuzzleMode();
  PuzzleOn();
}

// Covers the hot spots but not the lever: Run shuts the gates off while the needle turns, yet the
// player still needs the lever to halt it.
void cScene73::SetPuzzleEnabled(bool on) {
  for (int i = 0; i < cNeedleLock::kGates; ++i) Component(kDial, CMP_FIRST_GATE_SPOT + i)->SetEnabled(on);
  for (int j = 0; j < cNeedleLock::kFixedNodes; ++j) Component(kDial, CMP_FIRST_FIXED_SPOT + j)->SetEnabled(on);
}

// The lever pushed down: every gate shuts again (a skip meanwhile has
// taken the gates away for good).
void cScene73::ResetLock() {
  turning = false;
  lock.Reset();
  if (!Bit(BIT_SOLVED)) CloseGates();
}

void cScene73::CloseGates() {
  for (int i = 0; i < cNeedleLock::kGates; ++i) {
    Component(kDial, CMP_FIRST_CLOSED_GATE + i)->SetVisible(true);
    Component(kDial, CMP_FIRST_OPEN_GATE + i)->SetVisible(false);
  }
}

void cScene73::ClickGate(const cEvent& e) {
  const iGUIComponent* spot = e.Sender();
  // One handler serves all the gates and takes the number from the sender's id: the spot
  // CMP_FIRST_GATE_SPOT + 4 is gate 4. No sender gives -1, which the range check drops.
  const int gate = spot ? spot->GetId() - CMP_FIRST_GATE_SPOT : -1;
  if (gate < 0 || gate >= cNeedleLock::kGates) return;
  RestartSound(SND_GATE);
  // The windows follow the state the lock returns rather than their own visibility, so picture and
  // lock cannot drift apart.
  const bool open = lock.ToggleGate(gate);
  Component(kDial, CMP_FIRST_CLOSED_GATE + gate)->SetVisible(!open);
  Component(kDial, CMP_FIRST_OPEN_GATE + gate)->SetVisible(open);
}

void cScene73::Turn() {
  turning = true;
  for (int id : kTurning)
    if (cGUITransform* t = TransformOf(Component(kDial, id)))
      t->RotateAboutBy(cNeedleLock::kPivot, -kTwoPi, kTurnTime * timeScale, -1, kEaseLinear);
  // Queues the next turn, which keeps the needle going. StopNeedle has to cancel this post, or a
  // halted needle would set off again.
  Post(EV_SCENE_73_TURN).After(kTurnTime);
}

// Called every frame, so it checks whether the sound is playing before starting or stopping it;
// otherwise the loop would restart each frame.
void cScene73::TrackTip() {
  cSoundEngine& sound = Sound();
  if (!turning) {
    if (sound.IsSoundPlaying(SND_TURNING)) sound.StopSoundNow(SND_TURNING);
    return;
  }
  if (!sound.IsSoundPlaying(SND_TURNING)) sound.PlaySound(SND_TURNING, 1.0f, 0.0f, 0.0f, 0, true);
  Vec2 tip;
  Component(kDial, CMP_TIP)->GetRotatedCenter(&tip);
  // A negative result means no change of level. The value itself is not passed on, since
  // ChangeLevel reads the level from the lock.
  if (lock.Track(cNeedleLock::Direction(cNeedleLock::kPivot, tip)) >= 0) Post(EV_SCENE_73_LEVEL_CHANGED);
}

void cScene73::ChangeLevel() {
  RestartSound(SND_LEVEL);
  const int level = lock.Level();
  const float seconds = cNeedleLock::LevelTime(level) * timeScale;
  for (int k = 0; k < 4; ++k) {
    iGUIComponent* part = Component(kDial, kSliding[k]);
    Vec2 from;
    part->GetCenter(&from);
    // Measured from rest and not from the current place, so a slide cut short by the next level
    // leaves no error behind. Only x changes; the turning is a separate motion about the pivot.
    const Vec2 to{rest[size_t(k)].x + cNeedleLock::kStep * kShares[k] * float(level), rest[size_t(k)].y};
    if (cGUITransform* t = part->GetTransform()) t->MoveTo(from, to, seconds, -1, kEaseLinear, true);
  }
  if (!lock.IsSolved()) return;
  // The lock is solved the moment the needle reaches the centre; its look
  // (the rewind, the cover) follows once the needle has settled there.
  RecordSolve();
  // A last slide of 1.5 seconds, for example, brings the solved look after 3.5. RecordSolve has
  // already run, so the solve does not depend on this event arriving.
  Post(EV_SCENE_73_SOLVED).After(seconds + 2.0f);
}

// Settles the solve for good, before anything shows it: the bit and the
// interface's end of the puzzle, and no more gates or lever.
void cScene73::RecordSolve() {
  // ChangeLevel and Solve both come here; the bit keeps the second call from ending the puzzle
  // again.
  if (Bit(BIT_SOLVED)) return;
  PuzzleSolved();
  SetPuzzleEnabled(false);
  Component(kDial, CMP_LEVER)->SetEnabled(false);
}

void cScene73::StopNeedle(const cEvent& e) {
  const int desc = e.desc;
  turning = false;
  // The gate windows stay as they are on a stop; shutting the gates is left to ResetLock.
  lock.Rewind();
  for (int id : kTurning)
    if (cGUITransform* t = TransformOf(Component(kDial, id))) t->StopAll();
  // Has to go along with stopping the transforms, because a queued turn would start them again
  // during the rewind.
  Events().CancelQueued(EV_SCENE_73_TURN);
  // Drops the whole turns so the needle does not unwind each of them: after 2.25 turns backwards
  // only -0.25 of a turn is left. The sign is kept, so it goes back the way it came.
  const float turned = std::fmod(Component(kDial, CMP_TIP)->GetRotation(), kTwoPi);
  // One second for a full turn, but at least half a second: 0.75 of a turn takes 0.75 seconds,
  // 0.25 takes 0.5.
  const float seconds = std::max(std::fabs(turned) / kTwoPi, 0.5f);
  for (int id : kTurning)
    if (cGUITransform* t = TransformOf(Component(kDial, id)))
      t->RotateAbout(cNeedleLock::kPivot, turned, 0.0f, seconds, -1, kEaseLinear);
  // The slide home lasts as long as the rotation, so both are finished when the event posted below
  // arrives.
  for (int k = 0; k < 4; ++k) {
    iGUIComponent* part = Component(kDial, kSliding[k]);
    Vec2 from;
    part->GetCenter(&from);
    if (cGUITransform* t = part->GetTransform()) t->MoveTo(from, rest[size_t(k)], seconds, -1, kEaseLinear, true);
  }
  // Solve marks its stop with DESC_SOLVING and goes on to the cover; a stop from Halt gives the
  // lever back instead.
  Post(desc == DESC_SOLVING ? EV_SCENE_73_OPEN_COVER : EV_SCENE_73_LEVER_READY).After(seconds);
}

// The solved look: the needle rewinds, then the cover opens. A skip solves
// here too; a skip and the needle's arrival play it once.
void cScene73::Solve() {
  if (solvedShown) return;
  solvedShown = true;
  RecordSolve();
  cSoundEngine& sound = Sound();
  // Stops the whole run of ids between these two, so a sound added among them in the enum is cut
  // off here as well.
  for (int id = SND_NEEDLE_PLACED; id <= SND_SOLVED; ++id) sound.StopSoundNow(id);
  RestartSound(SND_SOLVED);
  Post(EV_SCENE_73_STOP_NEEDLE).Desc(DESC_SOLVING);
  TurnLever(0.0f, 0.5f, kEaseCubicInOut);
}

void cScene73::OpenCover() {
  auto slide = [](iGUIComponent* c) {
    Vec2 from = *c->GetPosition();
    if (cGUITransform* t = c->GetTransform()) t->MoveTo(from, Vec2(from.x, from.y + 1.0f), 2.0f, -1, kEaseCubicInOut);
  };
  // Both windows of a gate move, since either may be the visible one, and the pair stays together.
  for (int i = 0; i < cNeedleLock::kGates; ++i) {
    slide(Component(kDial, CMP_FIRST_CLOSED_GATE + i));
    slide(Component(kDial, CMP_FIRST_OPEN_GATE + i));
  }
  for (int id : kPlates) slide(Component(kDial, id));
  // Equals the two seconds of the slides above; change them together, or the libra is offered
  // before the cover is gone.
  Post(EV_SCENE_73_SHOW_LIBRA).After(2.0f);
}

void cScene73::UpdateScene(float /*t*/) {
  // Dragging comes before the countdown so that a movement in this frame refills the creak timer
  // first. When the lever has been still for longer than that time, the timer falls below zero and
  // the creak stops.
  if (grabbed) DragLever();
  TrackTip();
  creak.UpdateDown();
  if (creak.GetTime() < 0.0f && Sound().IsSoundPlaying(SND_CREAK))
    Sound().StopSoundNow(SND_CREAK);
}

// A fixed node cannot be toggled: the click only gives a sound and a message, and the lock is not
// touched.
void cScene73::ClickFixedNode() {
  RestartSound(SND_FIXED_NODE);
  ShowMessage(L"hint1");
}

REGISTER_CARTRIDGE(cScene73, cScene73::CART_SCENE_73)
