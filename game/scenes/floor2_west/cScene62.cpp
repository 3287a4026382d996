/*
 * Builds the close-up of the box and its panel from constant row tables and runs the story around
 * the puzzle: lid, cover, switch, solve, train, cutter and the return to location 25. Events reach
 * the methods through kHandlers; progress is kept in bits, and kRules brings finished steps back
 * on a later visit. A solve goes through Solved, AfterSolve and StartTrain, after which
 * UpdateTrainEnd watches the run frame by frame until it can show the cutter. The run's visibility
 * and exitPending are the state of the two per-frame waits. BuildBox and BuildPanel must have made
 * the components before the handlers use them.
 */
#include "game/scenes/floor2_west/cScene62.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor2_west/Scene62Ids.h"

using namespace scene62;

namespace {

constexpr int kRoom = cScene62::MENU_SCENE_62;
constexpr int kPanel = cScene62::MENU_SCENE_62_PANEL;

// ---------------------------------------------------------------- the box

constexpr Vec2 kBoxOutline[] = {{0.2368f, 0.5285f},  {0.0489f, 0.3511f}, {-0.3150f, 0.3857f},
                                {-0.6578f, -0.0173f}, {0.2413f, -0.0895f}, {0.6894f, 0.1586f},
                                {0.4924f, 0.2774f},  {0.4789f, 0.4368f}, {0.3180f, 0.4533f}};
// The lid and the panel hotspot share this quad: BuildBox gives it to the lid, a row below to
// CMP_PANEL_SPOT. Both cover the same place, so kLidOpen has to disable one as it enables the
// other.
constexpr Vec2 kLidQuad[] = {{0.1316f, -0.2278f}, {0.2203f, -0.3992f}, {0.5601f, -0.3015f}, {0.4518f, -0.1421f}};
constexpr const wchar_t* kLidFrames[] = {L"top0.png", L"top1.png"};
constexpr Vec2 kTriggerCentre{0.2413f, -0.3120f};

// The room is split over three tables because BuildBox makes the train's run between A and B, and
// the cutter's sparkle window between B and C. Moving a row to another table changes the order in
// which the components are made.
constexpr cBuildRow kBoxRowsA[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"back.jpg", .at = AtOrigin()},
    cHotspotRow{.id = CMP_BOX, .click = EV_SCENE_62_BOX_CLICKED, .hover = EV_CURSOR_ZOOM, .polygon = kBoxOutline},
    cPictureRow{.id = CMP_TRIGGER_OFF, .picture = L"triggeroff.png", .at = CentreAt(kTriggerCentre.x, kTriggerCentre.y),
                .flags = kHidden},
    cPictureRow{.id = CMP_TRIGGER_ON, .picture = L"triggeron.png", .at = CentreAt(kTriggerCentre.x, kTriggerCentre.y),
                .flags = kHidden},
    cFlipbookRow{.id = CMP_LID, .frames = kLidFrames, .duration = 0.1f, .at = CentreAt(0.4187f, -0.2744f),
                 .click = EV_SCENE_62_LID_CLICKED, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = 4, .target = CMP_LID, .at = {0.3526f, -0.2624f}},
    cHotspotRow{.id = CMP_PANEL_SPOT, .click = EV_SCENE_62_OPEN_PANEL, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM, .flags = kDisabled, .polygon = kLidQuad},
    cSparkleRow{.window = SPARKLE_PANEL, .target = CMP_PANEL_SPOT, .at = {0.2413f, -0.3105f}},
    cGridFlipbookRow{.id = CMP_PROPELLER, .picture = L"prop_anim.png", .count = 7, .cellWidth = 256, .cellHeight = 256,
                     .duration = 0.75f, .at = CentreAt(0.1586f, 0.3225f), .reverse = true},
};
constexpr cBuildRow kBoxRowsB[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = 13, .picture = L"over0.png", .at = CentreAt(0.4293f, 0.3330f)},
    cPictureRow{.id = CMP_TRAIN, .picture = L"train3.png", .at = CentreAt(0.2819f, -0.0203f), .flags = kHidden},
    cPictureRow{.id = CMP_CUTTER, .picture = L"glasscutter.png", .at = CentreAt(0.4097f, 0.0338f),
                .flags = kHidden | kDisabled, .click = EV_SCENE_62_CUTTER_CLICKED, .hover = EV_CURSOR_HAND},
};
constexpr cBuildRow kBoxRowsC[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(2.4100f, 2.0340f)},
};

// ---------------------------------------------------------------- the panel's shell

constexpr cBuildRow kPanelFace[] = {
    cInMenuRow{kPanel},
    cPictureRow{.id = 1, .picture = L"p_back.png", .at = OnPixel(512, 330)},
};
constexpr cBuildRow kPanelSocket[] = {
    cInMenuRow{kPanel},
    cButtonRow{.id = CMP_SWITCH, .normal = L"p_tumbler0.png", .hovered = L"p_tumbler1.png",
               .pressed = L"p_tumbler1.png", .at = CentreAt(-0.2864f, 0.0910f), .flags = kLinear | kHidden | kDisabled,
               .click = EV_SCENE_62_SWITCH_CLICKED, .hover = EV_CURSOR_FINGER},
    cSlotRow{.id = CMP_SOCKET, .hit = {-0.5676f, 0.3826f, 0.4999f, -0.2067f}, .click = EV_SCENE_62_SOCKET_CLICKED,
             .item = ITEM_SWITCH, .hint = L"tip0", .sound = SND_SWITCH_PLACED, .bit = BIT_SWITCH_PLACED,
             .use = eItemUse::Used},
    cSparkleRow{.window = 4, .target = CMP_SOCKET, .at = {-0.3180f, 0.0940f}},
};
constexpr cBuildRow kPanelCover[] = {
    cInMenuRow{kPanel},
    cPictureRow{.id = CMP_COVER, .picture = L"p_top.png", .at = CentreAt(0.1887f, 0.0865f), .flags = kLinear},
    cPictureRow{.id = 5001, .picture = L"p_patch.jpg", .at = CentreAt(0.6728f, 0.0849f)},
    cPictureRow{.id = 5002, .picture = L"p_topmask.png", .at = OnPixel(512, 330)},
    cFrameRow{.width = 882, .height = 516},
};

// Hub of the switch's half turn. SwitchClicked animates about it and SwitchStaysOn jumps about it,
// so both end in the same pose; the hint inside the panel points here too.
constexpr Vec2 kSwitchPivot{-0.3165f, 0.0925f};

// ---------------------------------------------------------------- bits, radio, hints

enum : int { STEP_LID_OPEN = 1, STEP_SWITCH_ON = 2, STEP_COVER_AWAY = 3 };

// The cover slides this far (design pixels) on the first opening.
constexpr int kCoverTravel = 432;

// OpenLid sets the bit and leaves the exchange of lid and panel hotspot to this rule. The step is
// marked OnRestore because LidStaysOpen replaces the frames, which would cut off a lid that is
// still opening.
constexpr cEffect kLidOpen[] = {Disable(kRoom, CMP_LID), Enable(kRoom, CMP_PANEL_SPOT),
                                SceneStep(STEP_LID_OPEN).OnRestore()};
constexpr cEffect kSwitchOn[] = {SceneStep(STEP_SWITCH_ON).OnRestore()};
// Kept to the restore, since CoverStaysAway adds the whole travel to the cover's centre; during
// the first opening that would come on top of the slide OpenPanel has just started.
constexpr cEffect kCoverAway[] = {SceneStep(STEP_COVER_AWAY).OnRestore()};
constexpr cBitRule kRules[] = {
    {IsSet(BIT_LID_OPEN), {}, kLidOpen},
    {IsSet(BIT_SWITCH_ON), {}, kSwitchOn},
    {IsSet(BIT_COVER_SLID), {}, kCoverAway},
};

// The line has two ways in: UpdateTrainEnd posts the check half a second after the train's run,
// and onActivate serves a visit that begins with the puzzle already solved.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_62_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED, .needBit = BIT_SOLVED,
     .onActivate = 1.0f},
};

constexpr Vec2 kPanelSpot{0.3420f, -0.2699f};
constexpr cHintRow kHints[] = {
    // Solved: the cutter, until it is taken.
    {.notFound = ITEM_GLASS_CUTTER, .bitSet = BIT_SOLVED, .menu = kRoom, .spot = {0.4052f, 0.0323f}},
    // The switch placed: the panel (the puzzle itself is never hinted).
    {.bitSet = BIT_SWITCH_PLACED, .bitClear = BIT_SOLVED, .menu = kRoom, .spot = kPanelSpot},
    // The switch in the bag: the panel, free, then the socket inside.
    {.found = ITEM_SWITCH, .notUsed = ITEM_SWITCH, .menu = kRoom, .spot = kPanelSpot, .closeUp = kPanel,
     .inside = kSwitchPivot},
};

// Input blocks while the player waits (the pointer keeps its brightness):
// the cover's slide, and the solve until the train starts. Each ends with
// an event that the step before it posts.
constexpr cStep kCoverSlideSteps[] = {{EV_SCENE_62_COVER_SLID, kByTween}};
constexpr cSequenceRow kCoverSlide{.steps = kCoverSlideSteps, .dimPointer = false};
// AfterSolve posts this event half a second after the solve. Without that post the sequence would
// have nothing to end it.
constexpr cStep kSolveSteps[] = {{EV_SCENE_62_START_TRAIN, kByTween}};
constexpr cSequenceRow kSolve{.steps = kSolveSteps, .dimPointer = false};
constexpr const cSequenceRow* kSequences[] = {&kCoverSlide, &kSolve};

constexpr cIdRange kOwnIds[] = {{108092, 108125}, {108909, 108909}, {103196, 103196}};

constexpr cSceneValues kValues{
    .scene = 62,
    .location = LOCATION,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_25,
    .ambience = SND_AMBIENCE_24_RAILROAD,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 1,
    .folder = L"data/scene62/",
    .mapQueryLine = kLineMapQuery,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = {6000, 512, 330, false, false, true, true, true, false},
    .puzzle = {.menu = kPanel, .helpKey = L"help", .helpAt = {-0.6352f, 0.4383f}, .solvedBit = BIT_SOLVED},
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

// Gives null without a GUI manager, so the callers test the result before using it.
cGUIMenu* Menu(int id) {
  cGUIManager* gui = Gui();
  return gui ? gui->GetMenu(id) : nullptr;
}

}  // namespace

// Clicks, delayed posts and finished tweens arrive here as events. The end of the cover's slide
// needs no method: the relay turns it into the journal entry 0.25 seconds later. The OnStep rows
// pair with the STEP numbers sent by kRules.
const cHandlerRow cScene62::kHandlers[] = {
    On(EV_SCENE_62_LID_CLICKED, &cScene62::OpenLid),
    On(EV_SCENE_62_OPEN_PANEL, &cScene62::OpenPanel),
    RelayLater(EV_SCENE_62_COVER_SLID, EV_ADD_JOURNAL_ENTRY, 0.25f, JOURNAL_ENTRY),
    On(EV_SCENE_62_SOCKET_CLICKED, &cScene62::SocketClicked),
    On(EV_SCENE_62_ENABLE_SWITCH, &cScene62::EnableSwitch),
    On(EV_SCENE_62_SWITCH_CLICKED, &cScene62::SwitchClicked),
    On(EV_SCENE_62_PUZZLE_MODE, &cScene62::PuzzleMode),
    On(EV_SCENE_62_SOLVED, &cScene62::Solved),
    On(EV_SCENE_62_AFTER_SOLVE, &cScene62::AfterSolve),
    On(EV_SCENE_62_START_TRAIN, &cScene62::StartTrain),
    On(EV_SCENE_62_CUTTER_CLICKED, &cScene62::TakeCutter),
    On(EV_SCENE_62_BOX_CLICKED, &cScene62::BoxClicked),
    On(EV_CLOSE_CLOSEUP, &cScene62::PanelClosed),
    On(EV_SCENE_62_TILE_SELECTED, &cScene62::TileSelected),
    On(EV_SCENE_62_DESELECT, &cScene62::ClearSelection),
    On(EV_SCENE_62_ARROW_CLICKED, &cScene62::ArrowClicked),
    On(EV_SCENE_62_RING_DONE, &cScene62::CommitRing),
    On(EV_SCENE_62_WRAP_HALF_DONE, &cScene62::WrapHalfDone),
    On(EV_SCENE_62_RECHECK_FLOW, &cScene62::RecheckFlow),
    On(EV_SCENE_62_RESET_CLICKED, &cScene62::ResetPuzzle),
    On(EV_MOUSE_LEFT_UP, &cScene62::DeselectOnRelease),
    OnStep(STEP_LID_OPEN, &cScene62::LidStaysOpen),
    OnStep(STEP_SWITCH_ON, &cScene62::SwitchStaysOn),
    OnStep(STEP_COVER_AWAY, &cScene62::CoverStaysAway),
};

cScene62::cScene62() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load

void cScene62::BuildMenus() {
  BuildBox();
  BuildPanel();
}

void cScene62::BuildBox() {
  Build(kBoxRowsA);
  if (cAnimatedWindowUV2* prop = GridFlipbook(kRoom, CMP_PROPELLER)) {
    prop->SetLoop(true);
    prop->Restart();
  }
  Component(kRoom, CMP_LID)->SetHitQuad(kLidQuad[0], kLidQuad[1], kLidQuad[2], kLidQuad[3], true);
  // The train's run over the box, from its atlas: played backwards, once.
  if (cGUIManager* gui = Gui())
    if (cAnimatedWindowUV2* run = gui->AddAnimatedWindowUV2(kRoom)) {
      // Built hidden, and hidden means not running: StartTrain shows it, and UpdateTrainEnd takes
      // its visibility as the sign that there is a run to watch.
      run->CreateFromAtlas(0, CMP_TRAIN_RUN, Tex(L"train_anim.png"), Vec2(-0.0023f, 0.5029f), 3.25f, 0);
      run->SetLoop(false);
      run->SetReverse(true);
      run->SetVisible(false);
    }
  Build(kBoxRowsB);
  // The cutter's sparkle waits for the train.
  sparkleCutter = MakeSparkle(Component(kRoom, CMP_CUTTER), AddZeroWindow(kRoom, CMP_CUTTER_SPARKLE),
                              Vec2(0.4323f, 0.0413f), GetValues().sparkle);
  Build(kBoxRowsC);
}

// Goes from the back of the panel to the front, with the cover last. BuildSelectButtons also has
// to follow BuildTiles, which clears each place, its selectButton included, and works out the
// centres the buttons are set on.
void cScene62::BuildPanel() {
  CreateSceneMenu(kPanel);
  // The dark ground behind the tiles.
  if (cGUIManager* gui = Gui())
    if (cWindow* ground = gui->AddWindow(kPanel)) {
      ground->Create(0, 0, nullptr, Vec2(0.0f, 0.0f), Vec2(0.4f, 0.4f));
      ground->SetCenter(Vec2(0.1992f, 0.0895f));
      ground->SetColor255(0, 0, 0);
    }
  BuildTiles();
  Build(kPanelFace);
  BuildSelectButtons();
  Build(kPanelSocket);
  BuildOutlets();
  BuildArrowsAndReset();
  Build(kPanelCover);
}

// The lid stands open for good.
void cScene62::LidStaysOpen() {
  cAnimatedWindow* lid = Flipbook(kRoom, CMP_LID);
  // With the open picture as the sole frame the lid shows open at once, instead of starting from
  // the closed picture in kLidFrames.
  lid->ClearFrames();
  lid->AddFrame(Tex(L"top1.png"), 1);
  lid->SetEnabled(false);
}

void cScene62::SwitchStaysOn() {
  if (cGUITransform* turn = Component(kPanel, CMP_SWITCH)->GetTransform()) {
    // With a duration of zero, the update called next puts the switch at its end angle without an
    // animation, and -1 posts no event. The angles and the pivot must equal those in
    // SwitchClicked.
    turn->RotateAbout(kSwitchPivot, 0.0f, kPi, 0.0f, -1, 0, 0.08f);
    turn->UpdateRotateAbout();
  }
}

void cScene62::CoverStaysAway() {
  iGUIComponent* cover = Component(kPanel, CMP_COVER);
  Vec2 centre;
  cover->GetCenter(&centre);
  // The shift is relative to the cover's present centre, so it fits a freshly built panel. Run
  // twice, it would move the cover 864 design pixels instead of 432.
  cover->SetCenter(centre + PixelsToWorldSize(kCoverTravel, 0));
}

// ---------------------------------------------------------------- Activate

// The cover's journal entry follows its slide, but the slide is marked
// done as it starts: a slide cut by closing the game gives the entry on
// the next visit instead of never.
void cScene62::ActivateScene() {
  EntryRemark(BIT_VISITED, 1.15f);
  RecordOf(LOCATION)->SetMapPuzzle(0);
  // The event carries the member's address, so the description has to outlive the one-second
  // delay; a local variable would be gone by then.
  Post(EV_ADD_SPARKLE).Data(&sparkleCutter).Desc(0).After(1.0f);  // ignored while the cutter is not there
  // Once the cutter has been taken, a later visit arms the same countdown that TakeCutter uses,
  // here with 0.5 seconds.
  if (ScenePassed(62)) {
    exitPending = true;
    exitDelay = 0.5f;
  }
  const cPlayerProfile* profile = Profile();
  if (profile && Bit(BIT_COVER_SLID) && !profile->HasJournalEntry(JOURNAL_ENTRY))
    Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY);
  // Stopped first so that entering the scene again does not lay a second loop over one that is
  // still playing.
  Sound().StopSound(SND_BOX_LOOP, 0.0f);
  Sound().PlaySound(SND_BOX_LOOP, 1.0f, 0.0f, 0.0f, 0, true);
  // UpdateReturn counts down by this clock's deltas, so it starts afresh with the visit.
  clock.Reset();
}

// ---------------------------------------------------------------- Update

void cScene62::UpdateScene(float /*t*/) {
  // Ticks before its reader, and also on frames where the countdown is held, so time spent under
  // another menu is not taken off in one piece afterwards.
  clock.Update();
  UpdateReturn();
  UpdateTrainEnd();
  UpdateSelectionFade();
}

void cScene62::UpdateReturn() {
  cGUIManager* gui = Gui();
  // The countdown waits while anything covers the box.
  if (!exitPending || !gui || !gui->MenuReceivesInput(kRoom)) return;
  // With exitDelay at 0.5 and frames of 0.02 seconds, the return is posted on about the 25th
  // frame.
  exitDelay -= clock.GetDelta();
  if (exitDelay > 0.0f) return;
  // Cleared before the post; otherwise each further frame of this scene would post the return
  // again.
  exitPending = false;
  Post(EV_GOTO_SCENE_25);
}

// Ends what StartTrain began. The run plays in reverse, so its frame number counts down, and frame
// 0 while playing means the train has arrived; the still picture and the cutter then take its
// place.
void cScene62::UpdateTrainEnd() {
  cAnimatedWindowUV2* run = GridFlipbook(kRoom, CMP_TRAIN_RUN);
  if (!run->IsVisible()) return;
  // The reversed run ends on its frame 0. A run without frames (its atlas
  // did not load) ends as soon as it starts.
  if (!run->GetSequence().empty() && !(run->IsPlaying() && run->GetCurrentFrame() == 0)) return;
  Component(kRoom, CMP_TRAIN)->SetVisible(true);
  Component(kRoom, CMP_CUTTER)->SetVisible(true)->SetEnabled(true);
  Post(EV_ADD_SPARKLE).Data(&sparkleCutter);
  Post(EV_SCENE_62_RADIO_CHECK).Desc(0).After(0.5f);
  // Hiding the run makes the steps above happen once: the next frame leaves at the visibility
  // test.
  run->SetVisible(false);
}

// ---------------------------------------------------------------- events

void cScene62::OpenLid() {
  SetOwnBit(BIT_LID_OPEN);
  Flipbook(kRoom, CMP_LID)->Restart();
  PostSparkleOf(kRoom, SPARKLE_PANEL);
  RestartSound(SND_LID);
}

void cScene62::EnableSwitch() { Component(kPanel, CMP_SWITCH)->SetEnabled(true); }

void cScene62::PuzzleMode() { EnterPuzzleMode(L"help", GetValues().puzzle.helpAt); }

// The event that calls this is also the one that ends kSolve and gives the input back. Showing the
// run hands it over to UpdateTrainEnd.
void cScene62::StartTrain() {
  cAnimatedWindowUV2* run = GridFlipbook(kRoom, CMP_TRAIN_RUN);
  run->SetVisible(true);
  run->Restart();
  RestartSound(SND_TRAIN);
}

// The pass and the missing cutter are recorded at the click, so leaving during the 0.85 seconds
// before the return still counts as finished. UpdateReturn then does the leaving.
void cScene62::TakeCutter() {
  if (cPlayerProfile* profile = Profile()) profile->SetScenePassed(62);
  KeepState(kRoom, CMP_CUTTER, false, false, 1.0f);
  Post(EV_TAKE_ITEM).Data(Component(kRoom, CMP_CUTTER));
  exitPending = true;
  exitDelay = 0.85f;
  RecordOf(LOCATION)->ClearMapPuzzle(0);
}

void cScene62::BoxClicked() { ShowMessage(L"tip1"); }

// Undoes the drop to 0.25 that OpenPanel makes for as long as the panel is up.
void cScene62::PanelClosed() { Sound().SetSoundVolume(SND_BOX_LOOP, 1.0f); }

void cScene62::OpenPanel() {
  OpenCloseUp(kPanel);
  Sound().SetSoundVolume(SND_BOX_LOOP, 0.25f);
  if (!Bit(BIT_COVER_SLID)) {
    // The first opening: the cover slides away while the player waits.
    RestartSound(SND_COVER);
    Start(kCoverSlide);
    SetOwnBit(BIT_COVER_SLID);
    // The slide starts at the cover's built centre and ends 432 design pixels further along x
    // after 1.75 seconds. CoverStaysAway must land on the same spot, or the cover would stand
    // elsewhere on the next visit.
    iGUIComponent* cover = Component(kPanel, CMP_COVER);
    Vec2 centre;
    cover->GetCenter(&centre);
    if (cGUITransform* slide = cover->GetTransform())
      slide->MoveTo(centre, centre + PixelsToWorldSize(kCoverTravel, 0), 1.75f, EV_SCENE_62_COVER_SLID, kEaseCubicInOut, true, 0.03f);
  }
  // The panel is built with unlit tiles and a disabled select group, so a visit that begins with
  // the switch already on gets its lights and its playable tiles here.
  if (Bit(BIT_SWITCH_ON)) {
    Post(EV_SCENE_62_RECHECK_FLOW);
    Post(EV_SCENE_62_PUZZLE_MODE);
    if (cGUIMenu* panel = Menu(kPanel)) panel->SetGroupEnabled(GROUP_SELECT, true);
  }
}

// The switch is in (the socket's row took it): it fades in on the panel
// and shows in the room.
void cScene62::SocketClicked() {
  StoreComponentState(Component(kPanel, CMP_SOCKET));
  iGUIComponent* flip = Component(kPanel, CMP_SWITCH);
  // Updating the fade before the switch is shown puts alpha 0 in force at once; otherwise the
  // switch could stand there opaque before the fade begins.
  if (cGUITransform* fade = flip->GetTransform()) {
    fade->Fade(0.0f, 1.0f, 0.1f, -1, 0, 0.05f);
    fade->UpdateFade();
  }
  flip->SetVisible(true);
  // The record has the switch usable straight away, while the button itself waits for
  // EnableSwitch. A visit that ends in between still leaves a switch that can be turned.
  KeepState(kPanel, CMP_SWITCH, true, true, 1.0f);
  // The click that placed the switch must not also flip it.
  Post(EV_SCENE_62_ENABLE_SWITCH).NextPass();
  iGUIComponent* off = Component(kRoom, CMP_TRIGGER_OFF);
  off->SetVisible(true);
  StoreComponentState(off);
}

void cScene62::SwitchClicked() {
  RestartSound(SND_SWITCH_TURNED);
  // Recorded as visible but disabled: the switch is turned on once and cannot be turned back.
  KeepState(kPanel, CMP_SWITCH, true, false, 1.0f);
  iGUIComponent* flip = Component(kPanel, CMP_SWITCH);
  flip->SetEnabled(false);
  // The flow is traced when the half turn ends after 0.45 seconds, so the tiles light up as the
  // switch arrives and not at the click.
  if (cGUITransform* turn = flip->GetTransform())
    turn->RotateAbout(kSwitchPivot, 0.0f, kPi, 0.45f, EV_SCENE_62_RECHECK_FLOW, 0, 0.08f);
  SetOwnBit(BIT_SWITCH_ON);
  // Both trigger pictures lie on kTriggerCentre, so one is shown as the other is hidden, and the
  // two states are stored together.
  iGUIComponent* on = Component(kRoom, CMP_TRIGGER_ON);
  on->SetVisible(true);
  StoreComponentState(on);
  iGUIComponent* off = Component(kRoom, CMP_TRIGGER_OFF);
  off->SetVisible(false);
  StoreComponentState(off);
  Post(EV_SCENE_62_PUZZLE_MODE);
  if (cGUIMenu* panel = Menu(kPanel)) panel->SetGroupEnabled(GROUP_SELECT, true);
  iGUIComponent* reset = Component(kPanel, CMP_RESET);
  reset->SetEnabled(true);
  StoreComponentState(reset);
}

// Takes the same road as a solve by the tiles, where RecheckFlow finds the corners connected and
// ShowOutlets calls Solved.
void cScene62::SolvePuzzle() { Solved(); }

void cScene62::Solved() {
  // Once: a flow re-traced or a skip after the solve finds the bit set.
  if (Bit(BIT_SOLVED)) return;
  for (auto& row : tiles)
    for (cPipeTile& place : row)
      if (place.selectButton) place.selectButton->SetVisible(false);
  // Keeps the panel from taking further clicks during the half second until its close-up is
  // closed.
  if (cGUIMenu* panel = Menu(kPanel)) panel->SetEnabled(false);
  PuzzleSolved();
  for (int id : {int(CMP_PANEL_SPOT), int(CMP_BOX)}) {
    iGUIComponent* c = Component(kRoom, id);
    c->SetEnabled(false);
    StoreComponentState(c);
  }
  // The sequence has to be running before AfterSolve posts the event that ends it.
  Start(kSolve);
  AfterSolve();
  Post(EV_CLOSE_CLOSEUP).Desc(0).After(0.5f);
}

void cScene62::AfterSolve() {
  SetOwnBit(BIT_TRAIN_STARTED);
  Post(EV_SCENE_62_START_TRAIN).Desc(0).After(0.5f);
  // Written to the profile before the run is shown, so a game closed during the run still has the
  // train and the cutter on record. UpdateTrainEnd shows the live components later.
  if (cPlayerProfile* profile = Profile()) {
    profile->SetObjectState(kRoom, CMP_TRAIN, true, true, 1.0f);
    profile->SetObjectState(kRoom, CMP_CUTTER, true, true, 1.0f);
  }
}

// ---------------------------------------------------------------- Unload

void cScene62::UnloadScene() {
  // The ring and the moves point into tiles, while the tiles and selected point at components made
  // by the GUI. Dropping them here leaves no pointer into the menus of a visit that is over.
  moves.clear();
  ring.clear();
  selected = nullptr;
  for (auto& row : tiles)
    for (cPipeTile& place : row) place.Clear();
}

REGISTER_CARTRIDGE(cScene62, cScene62::CART_SCENE_62)
