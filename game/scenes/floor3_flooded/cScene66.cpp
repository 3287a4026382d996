#include "game/scenes/floor3_flooded/cScene66.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene66Ids.h"

using namespace scene66;

namespace {

constexpr int kMachine = MENU_SCENE_66;
constexpr float kMagnetY = 0.1556f;
constexpr float kMagnetParkedX = 0.0008f;
constexpr float kMagnetIdleX = 0.18f;
constexpr int kPowerSteps = 18;

Vec2 Plus(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
float Between(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

constexpr const wchar_t* kWeightPictures[kValues] = {L"1.png", L"2.png", L"3.png", L"4.png", L"5.png", L"6.png", L"7.png", L"8.png", L"9.png", L"10.png", L"11.png", L"12.png", L"13.png", L"14.png"};
constexpr std::array<const wchar_t*, 3> kButtonPictures[kValues] = {
    {L"button1idle.png", L"button1over.png", L"button1click.png"},
    {L"button2idle.png", L"button2over.png", L"button2click.png"},
    {L"button3idle.png", L"button3over.png", L"button3click.png"},
    {L"button4idle.png", L"button4over.png", L"button4click.png"},
    {L"button5idle.png", L"button5over.png", L"button5click.png"},
    {L"button6idle.png", L"button6over.png", L"button6click.png"},
    {L"button7idle.png", L"button7over.png", L"button7click.png"},
    {L"button8idle.png", L"button8over.png", L"button8click.png"},
    {L"button9idle.png", L"button9over.png", L"button9click.png"},
    {L"button10idle.png", L"button10over.png", L"button10click.png"},
    {L"button11idle.png", L"button11over.png", L"button11click.png"},
    {L"button12idle.png", L"button12over.png", L"button12click.png"},
    {L"button13idle.png", L"button13over.png", L"button13click.png"},
    {L"button14idle.png", L"button14over.png", L"button14click.png"},
};

// The balances' middles, between their pans.
constexpr float BalanceX(int i) { return (kPanX[size_t(2 * i)] + kPanX[size_t(2 * i + 1)]) / 2.0f; }
constexpr float kPixel = 0.0015035f;  // one design pixel in world units (for the constant layout)
constexpr float kDisplayTop = -0.345f;  // where a display's digit reads
// The digit strips scroll down to show a digit (their offsets only move them
// down): each strip's window sits this many pixels above its display, so that
// every digit's cell, blank to 1, can be brought down to the display.
constexpr float kStripAbove = 300.0f;
constexpr float kBeamY = -0.285f;
// The stock: values 1 to 7 in the upper row, 8 to 14 below, each button
// with its three lights in a row to its right.
constexpr Vec2 StockButton(int j) { return {-0.64f + 0.18f * float(j % 7), 0.40f - 0.08f * float(j / 7)}; }
constexpr Vec2 StockLightAt(int j, int k) {
  return {StockButton(j).x + 0.05f + 17.0f * kPixel * float(k), StockButton(j).y};
}
constexpr int kGears[] = {9, 3, 6, 4, 5, 8, 7};  // drawing order
constexpr Vec2 kGearAt[] = {{0.46f, 0.66f}, {0.40f, 0.60f}, {0.70f, 0.56f}, {0.50f, 0.55f},
                            {0.60f, 0.62f}, {0.62f, 0.49f}, {0.36f, 0.51f}};
constexpr const wchar_t* kGearPictures[] = {L"gear6.png", L"gear0.png", L"gear3.png", L"gear1.png",
                                            L"gear2.png", L"gear5.png", L"gear4.png"};
constexpr Rect4f kMagnetArea{-0.6438f, 0.2188f, 0.7675f, -0.3135f};
constexpr int kLamps[] = {CMP_LAMP_RED_A, CMP_LAMP_YELLOW_A, CMP_LAMP_RED_B, CMP_LAMP_YELLOW_B};

// The displays under the machine's picture, the picture, the gears and
// their shade, the first overlay, the beams.
constexpr auto kMachineRows = [] {
  std::array<cBuildRow, 1 + 2 * kBalances + 1 + 7 + 2 + kBalances> rows{};
  size_t n = 0;
  rows[n++] = cMenuRow{kMachine};
  for (int i = 0; i < kBalances; ++i)
    for (int d = 0; d < 2; ++d)
      rows[n++] = cPictureRow{.id = d == 0 ? DigitTens(i) : DigitUnits(i), .picture = L"numbers0.png",
                              .at = At(BalanceX(i) + kPixel * (18.0f * float(d) - 17.0f),
                                       kDisplayTop + kPixel * kStripAbove),
                              .flags = kNoHit};
  rows[n++] = cPictureRow{.id = CMP_MACHINE, .picture = L"back1.png", .at = AtOrigin(), .flags = kNoHit};
  for (int g = 0; g < 7; ++g)
    rows[n++] = cPictureRow{.id = kGears[g], .picture = kGearPictures[g], .at = CentreAt(kGearAt[g].x, kGearAt[g].y),
                            .flags = kLinear | kNoHit};
  rows[n++] = cPictureRow{.id = CMP_GEAR_SHADE, .picture = L"gear_darken.png", .at = CentreAt(0.53f, 0.58f),
                          .size = Scaled(2.0f), .flags = kLinear | kNoHit};
  rows[n++] = cPictureRow{.id = CMP_OVERLAY, .picture = L"over0.png", .at = AtOrigin(), .flags = kNoHit};
  for (int i = 0; i < kBalances; ++i)
    rows[n++] = cPictureRow{.id = CMP_BEAM_FIRST + i, .picture = L"weight1.png", .at = CentreAt(BalanceX(i), kBeamY),
                            .size = Pixels(100, 16), .flags = kNoHit};
  return rows;
}();

// The stock, value by value: its three lights and its button; then the
// pointer light, the magnet, its red glow and the reset button.
constexpr auto kStockRows = [] {
  std::array<cBuildRow, 1 + 4 * kValues + 4> rows{};
  size_t n = 0;
  rows[n++] = cInMenuRow{kMachine};
  for (int j = 0; j < kValues; ++j) {
    for (int k = 0; k < kCopies; ++k)
      rows[n++] = cPictureRow{.id = StockLight(j, k), .picture = L"available_light.png",
                              .at = CentreAt(StockLightAt(j, k).x, StockLightAt(j, k).y),
                              .flags = kAdditive | kNoHit, .alpha = 0.0f, .opacity = 0.75f};
    rows[n++] = cButtonRow{.id = WeightButton(j), .normal = kButtonPictures[j][0], .hovered = kButtonPictures[j][1],
                           .pressed = kButtonPictures[j][2], .at = CentreAt(StockButton(j).x, StockButton(j).y),
                           .flags = kDisabled, .click = EV_SCENE_66_WEIGHT_BUTTON};
  }
  rows[n++] = cPictureRow{.id = CMP_POINTER_LIGHT, .picture = L"magnet_light.png",
                          .at = CentreAt(kMagnetIdleX, kMagnetY - 256.0f * kPixel),
                          .flags = kAdditive | kNoHit, .opacity = 0.0f};
  rows[n++] = cButtonRow{.id = CMP_MAGNET, .normal = L"magnet.png", .hovered = L"magnet.png", .pressed = L"magnet1.png",
                         .at = CentreAt(kMagnetIdleX, kMagnetY), .flags = kDisabled,
                         .click = EV_SCENE_66_MAGNET_CLICKED, .hit = kMagnetArea};
  rows[n++] = cPictureRow{.id = CMP_RED_GLOW, .picture = L"magnet_red.png", .at = CentreAt(kMagnetIdleX, kMagnetY),
                          .flags = kNoHit, .opacity = 0.0f};
  rows[n++] = cButtonRow{.id = CMP_RESET, .normal = L"reset0.png", .hovered = L"reset1.png", .pressed = L"reset2.png",
                         .at = CentreAt(0.68f, 0.36f), .flags = kDisabled, .click = EV_SCENE_66_RESET};
  return rows;
}();

// The 42 weights, unseen until taken; each carries its value on its channel.
constexpr auto kWeightRows = [] {
  std::array<cBuildRow, 1 + kValues * kCopies> rows{};
  size_t n = 0;
  rows[n++] = cInMenuRow{kMachine};
  for (int j = 0; j < kValues; ++j)
    for (int k = 0; k < kCopies; ++k)
      rows[n++] = cPictureRow{.id = WeightWindow(j, k), .picture = kWeightPictures[j],
                              .at = CentreAt(StockButton(j).x, StockButton(j).y), .flags = kNoHit, .alpha = 0.0f,
                              .channel = j + 1};
  return rows;
}();

// The star, the empty slot over nearly the whole machine, the second
// overlay, the lamps and the cartridge once it is in.
constexpr cBuildRow kFrontRows[] = {
    cInMenuRow{kMachine},
    cPickupRow{.item = ITEM_STAR, .picture = L"star.png", .at = CentreAt(kMagnetParkedX, -0.0299f),
               .flags = kHidden | kDisabled, .click = EV_SCENE_66_STAR_CLICKED,
               .hit = {-0.0804f, 0.1135f, 0.091f, -0.0444f}, .takenBit = BIT_STAR_TAKEN},
    cSparkleRow{.window = CMP_STAR_SPARKLE, .target = ITEM_STAR, .at = {0.0038f, 0.0323f}, .postNow = false},
    cPictureRow{.id = CMP_SLOT_LOOK, .picture = L"missing.png", .at = CentreAt(-0.0068f, 0.4864f), .flags = kNoHit},
    cSlotRow{.id = CMP_SLOT, .hit = {-0.6969f, 0.6804f, 0.6924f, -0.3195f}, .click = EV_SCENE_66_SLOT_CLICKED,
             .item = ITEM_CARTRIDGE, .hint = L"hint0", .sound = SND_CARTRIDGE, .bit = BIT_CARTRIDGE_IN,
             .use = eItemUse::Used, .actEmpty = true},
    cSparkleRow{.window = CMP_SLOT_SPARKLE, .target = CMP_SLOT, .at = {-0.0068f, 0.4864f}},
    cPictureRow{.id = CMP_TOP_OVERLAY, .picture = L"over1.png", .at = AtOrigin(), .flags = kNoHit},
    cPictureRow{.id = CMP_LAMP_RED_A, .picture = L"red.png", .at = CentreAt(-0.62f, 0.60f),
                .flags = kAdditive | kNoHit, .alpha = 0.0f},
    cPictureRow{.id = CMP_LAMP_YELLOW_A, .picture = L"yellow.png", .at = CentreAt(-0.55f, 0.60f),
                .flags = kAdditive | kNoHit, .alpha = 0.0f},
    cPictureRow{.id = CMP_LAMP_RED_B, .picture = L"red.png", .at = CentreAt(-0.48f, 0.60f),
                .flags = kAdditive | kNoHit, .alpha = 0.0f},
    cPictureRow{.id = CMP_LAMP_YELLOW_B, .picture = L"yellow.png", .at = CentreAt(-0.41f, 0.60f),
                .flags = kAdditive | kNoHit, .alpha = 0.0f},
    cPictureRow{.id = CMP_CARTRIDGE, .picture = L"cartridge.png", .at = CentreAt(0.0128f, 0.4879f),
                .size = Scaled(0.686f), .flags = kLinear | kNoHit, .alpha = 0.0f},
};

// What the bits restore: the cartridge in powers the machine (the puzzle
// open while unsolved); solved, the machine stays locked and, until it is
// taken, the star hangs under the parked magnet.
enum : int { STEP_POWERED, STEP_PUZZLE, STEP_SOLVED, STEP_MAP_PUZZLE };
constexpr cEffect kCartridgeIn[] = {Show(kMachine, CMP_CARTRIDGE).OnRestore(), Hide(kMachine, CMP_SLOT_LOOK),
                                    Enable(kMachine, CMP_MAGNET), Enable(kMachine, CMP_RESET),
                                    SceneStep(STEP_POWERED).OnRestore()};
constexpr cEffect kOpenPuzzle[] = {SceneStep(STEP_PUZZLE).OnRestore()};
constexpr cEffect kLocked[] = {Disable(kMachine, CMP_MAGNET), Disable(kMachine, CMP_RESET)};
constexpr cEffect kStarWaits[] = {Show(kMachine, ITEM_STAR).OnRestore(), Enable(kMachine, ITEM_STAR).OnRestore(),
                                  SparkleOf(kMachine, CMP_STAR_SPARKLE).OnRestore(),
                                  SceneStep(STEP_SOLVED).OnRestore()};
constexpr cEffect kPuzzleOpen[] = {SceneStep(STEP_MAP_PUZZLE).OnRestore()};
constexpr cBitRule kRules[] = {
    {.when = IsClear(BIT_SOLVED), .effects = kPuzzleOpen},
    {.when = IsSet(BIT_CARTRIDGE_IN), .effects = kCartridgeIn},
    {.when = IsSet(BIT_CARTRIDGE_IN), .also = IsClear(BIT_SOLVED), .effects = kOpenPuzzle},
    {.when = IsSet(BIT_SOLVED), .effects = kLocked},
    {.when = IsSet(BIT_SOLVED), .also = IsClear(BIT_STAR_TAKEN), .effects = kStarWaits},
};

// The cartridge in: the pointer rests until the stock's buttons come on.
constexpr cStep kInsertionSteps[] = {{EV_SCENE_66_POWER_UP, 0.5f}, {EV_SCENE_66_POWER_STEP, 1.631f}};
// Then the lamps flash in turn and a light runs along the beams and back.
constexpr auto kShowSteps = [] {
  std::array<cStep, kPowerSteps - 1> steps{};
  for (int s = 1; s < kPowerSteps; ++s) steps[size_t(s - 1)] = {EV_SCENE_66_POWER_STEP + s, s <= 4 ? 0.1f : 0.05f};
  return steps;
}();
// The flights of the weights: from the stock to the magnet, off a pan to
// the magnet, onto a pan and its landing's swing, back to the stock.
constexpr cStep kTakeSteps[] = {{EV_SCENE_66_WEIGHT_TAKEN, 0.0f}, {EV_SCENE_66_WEIGHT_AT_MAGNET, kByTween}};
constexpr cStep kLiftSteps[] = {{EV_SCENE_66_WEIGHT_LIFTED, kByTween}};
constexpr cStep kDropSteps[] = {{EV_SCENE_66_WEIGHT_LANDED, kByTween}, {EV_SCENE_66_LANDING_END, kByTween}};
constexpr cStep kReturnSteps[] = {{EV_SCENE_66_WEIGHT_RETURNED, 0.14f}};
// The end: the machine locks (at once after a solve, fading after a skip),
// the magnet rides out and back with the star, which is then to be taken.
constexpr cStep kSolvedSteps[] = {{EV_SCENE_66_LOCK_DOWN, 0.0f, -1},
                                  {EV_SCENE_66_MAGNET_EXIT, 0.5f},
                                  {EV_SCENE_66_MAGNET_RETURN, kByTween},
                                  {EV_SCENE_66_STAR_READY, kByTween}};
constexpr cStep kSkippedSteps[] = {{EV_SCENE_66_LOCK_DOWN, 0.0f, 0},
                                   {EV_SCENE_66_MAGNET_EXIT, 0.5f},
                                   {EV_SCENE_66_MAGNET_RETURN, kByTween},
                                   {EV_SCENE_66_STAR_READY, kByTween}};
constexpr cStep kLeaveSteps[] = {{EV_SCENE_66_GO_BACK, 0.65f}};
constexpr int kLightsOn[] = {EV_SCENE_66_LIGHT_ON};
constexpr int kSwings[] = {EV_SCENE_66_SWING_END, EV_SCENE_66_LIFT_SWING_END, EV_SCENE_66_CHECK_FULL_PAN,
                           EV_SCENE_66_PAN_FULL};
constexpr int kBlinks[] = {EV_SCENE_66_BLINK_EVEN, EV_SCENE_66_BLINK_ODD};
}  // namespace

// The flights, seen by the puzzle's half of the scene too.
namespace scene66 {
const cSequenceRow kInsertion{.steps = kInsertionSteps, .dimPointer = false, .sideEvents = kLightsOn};
const cSequenceRow kPowerShow{.steps = kShowSteps, .lockInput = false};
const cSequenceRow kTakeFlight{.steps = kTakeSteps, .dimPointer = false, .sideEvents = kSwings};
const cSequenceRow kLiftFlight{.steps = kLiftSteps, .dimPointer = false, .sideEvents = kSwings};
const cSequenceRow kDropFlight{.steps = kDropSteps, .dimPointer = false, .sideEvents = kSwings};
const cSequenceRow kReturnFlight{.steps = kReturnSteps, .dimPointer = false};
const cSequenceRow kSolvedEnd{.steps = kSolvedSteps, .lockInput = false, .sideEvents = kBlinks};
const cSequenceRow kSkippedEnd{.steps = kSkippedSteps, .lockInput = false, .sideEvents = kBlinks};
const cSequenceRow kLeave{.steps = kLeaveSteps, .dimPointer = false};
}  // namespace scene66

namespace {

constexpr const cSequenceRow* kSequences[] = {&kInsertion,  &kPowerShow,    &kTakeFlight, &kLiftFlight, &kDropFlight,
                                              &kReturnFlight, &kSolvedEnd, &kSkippedEnd, &kLeave};

constexpr cHintRow kHints[] = {
    {.found = ITEM_CARTRIDGE, .notUsed = ITEM_CARTRIDGE, .menu = kMachine, .spot = {-0.0068f, 0.4834f}},
    {.bitSet = BIT_SOLVED, .menu = kMachine, .spot = {0.0023f, 0.0323f}},
};

constexpr cIdRange kOwnIds[] = {{108436, 108503}, {MENU_SCENE_66, MENU_SCENE_66}};

constexpr cSceneValues kScene{
    .scene = 66,
    .location = LOCATION,
    .mapPage = 3,
    .mainMenu = kMachine,
    .backTarget = EV_GOTO_SCENE_40,
    .leaveOnEntryBit = BIT_STAR_TAKEN,  // the star taken, the way back to 40 cut
    .tracks = {SND_TRACK_RAZORS_EDGE, SND_TRACK_PUPPETEER, SND_TRACK_FALSE_CALM, -1, -1, -1},
    .ambience = SND_AMBIENCE_102_WEIGHT_PUZZLE,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 4,
    .folder = L"data/scene66/",
    .mapQueryLine = 1094,
    .cancelOnUnload = kBlinks,
    .puzzle = {.menu = kMachine, .helpAt = {-0.7089f, 0.4984f}, .solvedBit = BIT_SOLVED},
    .rules = kRules,
    .sequences = kSequences,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

const cHandlerRow cScene66::kHandlers[] = {
    On(EV_SCENE_66_SLOT_CLICKED, &cScene66::SlotClicked),
    On(EV_SCENE_66_PUZZLE_MODE, &cScene66::EnterPuzzle),
    On(EV_SCENE_66_POWER_UP, &cScene66::PowerUp),
    On(EV_SCENE_66_LIGHT_ON, &cScene66::LightOn),
    On(EV_SCENE_66_WEIGHT_BUTTON, &cScene66::PressWeightButton),
    On(EV_SCENE_66_WEIGHT_TAKEN, &cScene66::WeightTaken),
    On(EV_SCENE_66_WEIGHT_AT_MAGNET, &cScene66::WeightAtMagnet),
    On(EV_SCENE_66_SWING_END, &cScene66::SwingEnd),
    On(EV_SCENE_66_WEIGHT_RETURNED, &cScene66::WeightReturned),
    On(EV_SCENE_66_MAGNET_CLICKED, &cScene66::MagnetClicked),
    On(EV_SCENE_66_WEIGHT_LANDED, &cScene66::WeightLanded),
    On(EV_SCENE_66_LANDING_END, &cScene66::LandingEnd),
    On(EV_SCENE_66_WEIGHT_LIFTED, &cScene66::WeightLifted),
    On(EV_SCENE_66_LIFT_SWING_END, &cScene66::SwingEnd),
    On(EV_SCENE_66_CHECK_FULL_PAN, &cScene66::CheckFullPan),
    On(EV_SCENE_66_PAN_FULL, &cScene66::PanFull),
    On(EV_SCENE_66_RESET, &cScene66::ResetPuzzle),
    On(EV_SCENE_66_LOCK_DOWN, &cScene66::LockDown),
    On(EV_SCENE_66_MAGNET_EXIT, &cScene66::MagnetExit),
    On(EV_SCENE_66_MAGNET_RETURN, &cScene66::MagnetReturn),
    Reveal(EV_SCENE_66_STAR_READY, kMachine, ITEM_STAR, CMP_STAR_SPARKLE),
    On(EV_SCENE_66_BLINK_EVEN, &cScene66::BlinkEven),
    On(EV_SCENE_66_BLINK_ODD, &cScene66::BlinkOdd),
    On(EV_SCENE_66_STAR_CLICKED, &cScene66::StarTaken),
    On(EV_REWARD_CLOSED, &cScene66::RewardClosed),
    Relay(EV_SCENE_66_GO_BACK, EV_GO_BACK, 0),
    OnStep(STEP_POWERED, &cScene66::RestorePowered),
    OnStep(STEP_PUZZLE, &cScene66::EnterPuzzle),
    OnStep(STEP_SOLVED, &cScene66::RestoreSolved),
    OnStep(STEP_MAP_PUZZLE, &cScene66::MarkMapPuzzle),
};

cScene66::cScene66() : cSceneCartridge(kScene, kHandlers) {}

// ---------------------------------------------------------------- Load

void cScene66::BuildMenus() {
  Build(kMachineRows);
  Build(kStockRows);
  Build(kWeightRows);
  Build(kFrontRows);
}

// The digits keep their place to come back to; the glows pulse for good.
void cScene66::AfterBuild() {
  for (int p = 0; p < 2 * kBalances; ++p)
    anchors[size_t(p)] = kPanX[size_t(p)] - PixelsToWorldSize(p / 2 == 3 ? 4 : 3, 0).x;
  for (int i = 0; i < kBalances; ++i) {
    Component(kMachine, DigitTens(i))->SaveState();
    Component(kMachine, DigitUnits(i))->SaveState();
  }
  Component(kMachine, CMP_POINTER_LIGHT)->GetTransform()->Fade(0.8f, 1.0f, 100000.0f, -1, kEaseWaveTen, 0.1f);
  Component(kMachine, CMP_RED_GLOW)->GetTransform()->Fade(0.0f, 1.0f, 100000.0f, -1, kEaseWaveTen, 0.1f);
}

// ---------------------------------------------------------------- Activate

void cScene66::ResetVisitState() {
  machine.Reset();
  machine.ArmOnTargetSound(false);
  pan = {};
  returning = {};
  gearTimer.Reset();
  gearTimer.SetTime(0.0f);
  gearDirection = 1.0f;
  busy = ending = starOut = false;
}

void cScene66::ActivateScene() { EntryRemark(BIT_ENTRY_REMARK, 1.15f); }

void cScene66::MarkMapPuzzle() { RecordOf(SCENE_40)->SetMapPuzzle(MAP_MARKER); }

// The cartridge in place on a later visit: the machine stands powered,
// the magnet parked in the middle, the stock full.
void cScene66::RestorePowered() {
  Component(kMachine, CMP_CARTRIDGE)->SetAlpha(1.0f);
  Component(kMachine, CMP_SLOT_LOOK)->SetAlpha(0.0f);
  Magnet()->SetCenter(Vec2(kMagnetParkedX, kMagnetY));
  for (int j = 0; j < kValues; ++j) {
    ShowStockCount(j);
    Component(kMachine, WeightButton(j))->SetEnabled(true);
  }
  Component(kMachine, CMP_RED_GLOW)->ClearAlphaModifiers();
  EvaluateBalances(false);
}

void cScene66::EnterPuzzle() { EnterPuzzleMode(L"help", Vec2(-0.7089f, 0.4984f)); }

// ---------------------------------------------------------------- the cartridge

// With nothing held the kit has shown the need; the journal notes the
// machine. The cartridge taken, it settles into the slot and the power-up
// begins, the pointer resting until the stock comes on.
void cScene66::SlotClicked(const cEvent& e) {
  if (e.item != ITEM_CARTRIDGE) {
    Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.5f);
    return;
  }
  Post(EV_SCENE_66_PUZZLE_MODE);
  iGUIComponent* cartridge = Component(kMachine, CMP_CARTRIDGE);
  cartridge->SetVisible(true);
  cartridge->GetTransform()->Fade(0.0f, 1.0f, 0.15f, -1);
  cartridge->GetTransform()->ScaleFromTo(Vec2(1.3f, 1.3f), Vec2(1.0f, 1.0f), 0.4f, -1, kEaseLinear, 0.01f);
  Component(kMachine, CMP_SLOT_LOOK)->GetTransform()->Fade(1.0f, 0.0f, 0.15f, -1);
  Post(EV_HIDE_MESSAGE);
  Start(kInsertion);
}

// Each light of the stock comes on in turn, faster towards the end.
void cScene66::PowerUp() {
  for (int j = 0; j < kValues; ++j)
    for (int k = 0; k < kCopies; ++k) {
      const float t = 0.5f * std::pow(float(j) / 14.0f, 2.0f) + 0.075f * float(j) + (k == 0 ? 0.0f : k == 1 ? 0.025f : 0.075f);
      Post(EV_SCENE_66_LIGHT_ON).Desc(StockLight(j, k)).After(t);
    }
}

void cScene66::LightOn(const cEvent& e) {
  const int j = (e.desc - StockLight(0, 0)) / 1000, k = (e.desc - StockLight(0, 0)) % 1000;
  if (j < 0 || j >= kValues || k < 0 || k >= kCopies) return;
  Component(kMachine, e.desc)->GetTransform()->Fade(0.0f, 1.0f, 0.15f, -1, kEaseLinear, 0.05f);
}

void cScene66::HandleEvent(int id, void* /*extraData*/, int /*extraDesc*/) {
  if (id >= EV_SCENE_66_POWER_STEP && id < EV_SCENE_66_POWER_STEP + kPowerSteps) PowerStep(id - EV_SCENE_66_POWER_STEP);
}

// Step 0 brings the stock's buttons on (and the pointer back); the lamps
// flash one after another, then a light runs along the beams and back,
// and the empty magnet glows.
void cScene66::PowerStep(int step) {
  if (step == 0) {
    for (int j = 0; j < kValues; ++j) Component(kMachine, WeightButton(j))->SetEnabled(true);
    Start(kPowerShow);
  }
  if (step < 4) {
    Flash(kLamps[step]);
  } else if (step < 11) {
    BeamLit(step - 4, true);
  } else {
    BeamLit(step - 11, false);
    if (step == kPowerSteps - 1) Component(kMachine, CMP_RED_GLOW)->ClearAlphaModifiers();
  }
}

void cScene66::Flash(int lamp) {
  Component(kMachine, lamp)->GetTransform()->Fade(0.0f, 1.0f, 0.45f, -1, kEaseGentleThereAndBack, 0.1f);
}

void cScene66::BeamLit(int balance, bool lit) {
  if (cWindow* beam = Component(kMachine, CMP_BEAM_FIRST + balance)->AsWindow())
    beam->SetTexture(Tex(lit ? L"weight1on.png" : L"weight1.png"));
}

// ---------------------------------------------------------------- the end

void cScene66::SolvePuzzle() {
  if (Bit(BIT_CARTRIDGE_IN)) Finish(kSkippedEnd);
}

// What the end settles is settled at once: the bit (the machine locks by
// its rules), the parent's puzzle marker; the look follows in the sequence.
void cScene66::Finish(const cSequenceRow& end) {
  if (ending) return;
  ending = true;
  SetOwnBit(BIT_SOLVED);
  RecordOf(SCENE_40)->ClearMapPuzzle(MAP_MARKER);
  Start(end);
}

// Desc 1 (a later visit): at once; 0 (a skip): every weight fades; -1 (a
// solve): the weights stay on their pans, only a carried one fades.
void cScene66::LockDown(const cEvent& e) {
  const float f = e.desc == 1 ? 0.0f : 0.25f;
  auto fadeOut = [f](iGUIComponent* c, float seconds) {
    if (seconds <= 0.0f)
      c->SetAlpha(0.0f);
    else
      c->GetTransform()->Fade(c->GetAlpha(), 0.0f, seconds, -1);
  };
  fadeOut(Component(kMachine, CMP_POINTER_LIGHT), f);
  fadeOut(Component(kMachine, CMP_RED_GLOW), f);
  for (int j = 0; j < kValues; ++j) {
    for (int k = 0; k < kCopies; ++k) {
      fadeOut(Component(kMachine, StockLight(j, k)), f);
      if (e.desc >= 0) fadeOut(Component(kMachine, WeightWindow(j, k)), f);
    }
    Component(kMachine, WeightButton(j))->SetEnabled(false);
  }
  if (e.desc < 0 && !machine.Carried().IsEmpty()) fadeOut(Window(machine.Carried()), 0.15f);
  if (e.desc != 1)
    for (int i = 0; i < kBalances; ++i) BeamLit(i, true);
}

void cScene66::MagnetExit() {
  RestartSound(SND_MAGNET_EXIT);
  const Vec2 from = MagnetCentre(), to(1.0f, from.y);
  Magnet()->GetTransform()->MoveTo(from, to, Between(from, to) + 0.5f, EV_SCENE_66_MAGNET_RETURN, kEaseQuadInOut,
                                   true);
  Post(EV_SCENE_66_BLINK_EVEN).After(0.25f);
}

void cScene66::MagnetReturn() {
  starOut = true;
  Component(kMachine, ITEM_STAR)->SetVisible(true)->SetAlpha(1.0f);
  HangStarOnMagnet();
  const Vec2 from = MagnetCentre(), to(kMagnetParkedX, from.y);
  Magnet()->GetTransform()->MoveTo(from, to, Between(from, to) + 0.5f, EV_SCENE_66_STAR_READY, kEaseQuadInOut, true);
}

// Solved on an earlier visit: locked at once, the star under the parked
// magnet (the rules show it and its sparkle), the beams blinking.
void cScene66::RestoreSolved() {
  ending = starOut = true;
  LockDown(cEvent{EV_SCENE_66_LOCK_DOWN, nullptr, 1});
  HangStarOnMagnet();
  Post(EV_SCENE_66_BLINK_EVEN).After(0.25f);
}

void cScene66::BlinkEven() {
  Tick();
  for (int i = 0; i < kBalances; ++i) BeamLit(i, i % 2 == 0);
  Post(EV_SCENE_66_BLINK_ODD).After(0.25f);
}

void cScene66::BlinkOdd() {
  Tick();
  for (int i = 0; i < kBalances; ++i) BeamLit(i, i % 2 == 1);
  Post(EV_SCENE_66_BLINK_EVEN).After(0.25f);
}

// The tick on the first of its three voices that is free.
void cScene66::Tick() {
  cSoundEngine& sound = Sound();
  for (int id : {SND_BLINK, SND_BLINK_2, SND_BLINK_3})
    if (!sound.IsSoundPlaying(id)) {
      sound.PlaySound(id, 1.0f, 0.0f, 0.0f, 0, false);
      return;
    }
  RestartSound(SND_BLINK);
}

// The kit has handed the star on and set its bit.
void cScene66::StarTaken() {
  cSoundEngine& sound = Sound();
  for (int id : {SND_BLINK, SND_BLINK_2, SND_BLINK_3}) sound.StopSoundNow(id);
  starOut = false;
  for (int i = 0; i < kBalances; ++i) BeamLit(i, false);
  for (int id : kBlinks) Events().CancelQueued(id);
}

// The star's tip closed: back to the parent, the pointer resting meanwhile.
void cScene66::RewardClosed() {
  if (Bit(BIT_STAR_TAKEN)) Start(kLeave);
}

void cScene66::HangStarOnMagnet() {
  Component(kMachine, ITEM_STAR)->SetCenter(Plus(MagnetCentre(), PixelsToWorldSize(3, -95)));
}

REGISTER_CARTRIDGE(cScene66, CART_SCENE_66)
