// Location 80's rhombus-light lock: three rounds of three steps in which
// the player picks, from seventeen rhombi, the symbol each step expects
// (the rules are cRhombusLock's); shutters slide open to show the clues and
// answers, lamps light for right answers and rounds, bolts slide away.
#include "game/scenes/bonus_first/Scene80Tables.h"
#include "game/scenes/bonus_first/cScene80.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene80;
using namespace scene80tables;

namespace {

using eTry = cRhombusLock::eTry;

constexpr int kClueX[4] = {392, 472, 552, 632};
constexpr int kClueY = 110;
constexpr int kAnswerX[3] = {432, 512, 592};
constexpr int kAnswerY = 200;
constexpr int kHalfWidth = 16;  // a shutter half's offset from its window's centre, design pixels
// In world units, unlike the pixel constants above: half the width and height of a rhombus's
// square box, and so the distance from its centre to each corner of its hit outline.
constexpr float kRhombusHalf = 0.035f;

// The board's rhombi in rows of six, five and six (design pixels).
struct cPixel {
  int x;
  int y;
};
constexpr cPixel kRhombi[cRhombusLock::kRhombi] = {
    {300, 400}, {355, 400}, {410, 400}, {465, 400}, {520, 400}, {575, 400}, {327, 455}, {382, 455}, {437, 455},
    {492, 455}, {547, 455}, {300, 510}, {355, 510}, {410, 510}, {465, 510}, {520, 510}, {575, 510},
};

// Shutter pair p covers clue p / 2 when p is even, answer (p - 1) / 2 when odd.
cPixel ShutterAt(int pair) {
  // Integer division serves both rows: pair 4 gives clue 2 at x 552, pair 5 gives answer 2 at x
  // 592. With four clues and three answers the pairs run from 0 to 6; pair 7 would read past
  // kAnswerX.
  return pair % 2 == 0 ? cPixel{kClueX[pair / 2], kClueY} : cPixel{kAnswerX[pair / 2], kAnswerY};
}

}  // namespace

// ---------------------------------------------------------------- Load

void cScene80::BuildRhombusBoard() {
  cStripRow window{.menu = kRhombus, .picture = L"firstRomb.png", .duration = 2.0f};
  // A single run of the blank frame, so the clue and answer windows hold no symbol until
  // ShowSymbol replaces their frames. The row refers to this local array, which therefore has to
  // live through the builds below.
  const cRun blank[] = {{cRhombusLock::kBlank, cRhombusLock::kBlank}};
  window.runs = blank;
  for (int i = 0; i < 4; ++i) {
    window.id = CMP_CLUE_0 + i;
    window.at = OnPixel(kClueX[i], kClueY);
    BuildAtlasStrip(window, Tex(window.picture));
  }
  for (int s = 0; s < cRhombusLock::kSteps; ++s) {
    window.id = CMP_ANSWER_0 + s;
    window.at = OnPixel(kAnswerX[s], kAnswerY);
    BuildAtlasStrip(window, Tex(window.picture));
  }
  for (int p = 0; p < kShutterPairs; ++p) {
    // Pair p shows frame p of both shutter pictures, and its halves sit 16 pixels either side of
    // the window's centre: for pair 0 that is x 376 and x 408.
    const cRun frame[] = {{p, p}};
    const cPixel at = ShutterAt(p);
    const cStripRow left{.menu = kRhombus, .id = CMP_SHUTTER_LEFT_0 + p, .picture = L"overRombLeft.png",
                         .at = OnPixel(at.x - kHalfWidth, at.y), .runs = frame};
    const cStripRow right{.menu = kRhombus, .id = CMP_SHUTTER_RIGHT_0 + p, .picture = L"overRombRight.png",
                          .at = OnPixel(at.x + kHalfWidth, at.y), .runs = frame};
    BuildAtlasStrip(left, Tex(left.picture));
    BuildAtlasStrip(right, Tex(right.picture));
  }
  for (int k = 0; k < cRhombusLock::kRhombi; ++k) {
    Vec2 c;
    VirtualToWorld(&c, kRhombi[k].x, kRhombi[k].y);
    const float h = kRhombusHalf;
    cHotlink* spot = AddHotspot(kRhombus, CMP_RHOMBUS_0 + k, {c.x - h, c.y + h, c.x + h, c.y - h},
                                EV_SCENE_80_RHOMBUS_CLICKED, EV_SCENE_80_RHOMBUS_HOVER);
    if (!spot) continue;
    // Centred on its rhombus, hit inside the rhombus's outline, which moves with it.
    spot->SetPosition({c.x - h, c.y + h});
    spot->SetSize({2.0f * h, 2.0f * h});
    spot->SetHeldEvent(EV_SCENE_80_RHOMBUS_HELD);
    spot->SetHitQuad({c.x, c.y + h}, {c.x + h, c.y}, {c.x, c.y - h}, {c.x - h, c.y}, true);
    // Off until StepStart switches the whole board on, so no pick can reach the lock before a step
    // is under way.
    spot->SetEnabled(false);
  }
}

// ---------------------------------------------------------------- opening and the piece

void cScene80::PuzzleDoorClicked() {
  if (Bit(BIT_GATE_OPEN)) {
    Post(EV_GOTO_SCENE_83);
    PostHintMode();
    return;
  }
  EntryRemark(BIT_PUZZLE_OPENED, 1.15f);
  Record()->SetMapPuzzle(0);
  OpenCloseUp(kRhombus);
  if (Bit(BIT_PIECE_IN)) {
    EnterPuzzleMode(L"help", kHelpAt);
  } else {
    PostHintMode();
  }
}

void cScene80::PieceInserted() {
  EnterPuzzleMode(L"help", kHelpAt);
  Post(EV_SCENE_80_STEP_START).Desc(0);
}


// The gate stands open: its hot spot leads to location 83.
void cScene80::GateOpen() {
  Component(kRoom, CMP_GATE)->SetHoverEvent(EV_CURSOR_NORTH)->SetInputChannel(-1);
}

// ---------------------------------------------------------------- rounds and steps

void cScene80::SetPuzzleEnabled(bool on) {
  for (int k = 0; k < cRhombusLock::kRhombi; ++k) Component(kRhombus, CMP_RHOMBUS_0 + k)->SetEnabled(on);
}

// Swaps the strip's whole frame list for the one frame numbered symbol, so the lock's symbol
// numbers and the picture's frame numbers have to agree.
void cScene80::ShowSymbol(int window, int symbol) {
  cAnimatedWindowUV2* strip = GridFlipbook(kRhombus, window);
  strip->ClearFrames();
  strip->AddFrame(symbol, 1);
  strip->Restart();
}

// The goal is measured from where the component stands at the call. Opening and closing a shutter
// therefore cancel out only if one move has ended before the next begins.
void cScene80::MoveBy(int menu, int id, Vec2 by, float seconds) {
  iGUIComponent* c = Component(menu, id);
  const Vec2 from = *c->GetPosition();
  if (cGUITransform* move = c->GetTransform())
    move->MoveTo(from, {from.x + by.x, from.y + by.y}, seconds, -1, kEaseCubicInOut);
}

void cScene80::RoundStart(const cEvent& e) {
  // Comes first because the clue symbols below are read from the round the lock has just started.
  lock.StartRound(e.desc);
  for (int s = 0; s < cRhombusLock::kSteps; ++s) {
    Component(kRhombus, CMP_STEP_LAMP_0 + s)->SetVisible(false);
    Component(kRhombus, CMP_RIGHT_LAMP_0 + s)->SetVisible(false);
  }
  for (int i = 0; i < 4; ++i) ShowSymbol(CMP_CLUE_0 + i, lock.Current().shown[size_t(i)]);
}

// A step still queued when a skip solved the lock leaves the board still.
void cScene80::StepStart(const cEvent& e) {
  if (lock.IsSolved()) return;
  SetPuzzleEnabled(true);
  Component(kRhombus, CMP_SELECTION_LIGHT)->SetVisible(false);
  // Four clues are spread over three steps: step 0 uncovers pairs 0 and 2, step 1 pair 4 and step
  // 2 pair 6. The odd pairs, which cover the answers, are left to RhombusCheck.
  if (e.desc == 0) Post(EV_SCENE_80_SHUTTER_OPEN).Desc(0);
  Post(EV_SCENE_80_BIG_LIGHT).Desc(e.desc).After(0.75f);
  Post(EV_SCENE_80_STEP_LIGHT).Desc(lock.Step()).After(0.75f);
  Post(EV_SCENE_80_SHUTTER_OPEN).Desc(2 * e.desc + 2);
}

void cScene80::ShutterOpen(const cEvent& e) {
  if (e.desc < 0 || e.desc >= kShutterPairs) return;
  MoveBy(kRhombus, CMP_SHUTTER_LEFT_0 + e.desc, {-kShutterSlide, 0.0f}, 0.5f);
  MoveBy(kRhombus, CMP_SHUTTER_RIGHT_0 + e.desc, {kShutterSlide, 0.0f}, 0.5f);
}

void cScene80::BigLight(const cEvent& e) {
  if (e.desc < 0 || e.desc >= cRhombusLock::kSteps) return;
  Component(kRhombus, CMP_BIG_LIGHT)->SetCenter(kBigLight[e.desc]);
  Component(kRhombus, CMP_BIG_LIGHT)->SetVisible(true);
}

void cScene80::StepLight(const cEvent& e) {
  if (e.desc >= 0 && e.desc < cRhombusLock::kSteps) Component(kRhombus, CMP_STEP_LAMP_0 + e.desc)->SetVisible(true);
}

// ---------------------------------------------------------------- the player's tries

void cScene80::RhombusHover(const cEvent& e) {
  if (!e.Sender()) return;
  Vec2 c;
  e.Sender()->GetCenter(&c);
  Component(kRhombus, CMP_HOVER_LIGHT)->SetCenter(c);
  Component(kRhombus, CMP_HOVER_LIGHT)->SetVisible(true);
  RhombusHeld();
}

void cScene80::RhombusHeld() {
  Post(EV_CURSOR_FINGER);
  Post(EV_CURSOR_REFRESH);
}

void cScene80::RhombusClicked(const cEvent& e) {
  if (!e.Sender() || lock.Step() >= cRhombusLock::kSteps) return;
  const int k = e.Sender()->GetId() - CMP_RHOMBUS_0;
  // The board stays dead until RhombusCheck has judged this pick, so a second click cannot queue
  // another check for the same step.
  SetPuzzleEnabled(false);
  Component(kRhombus, CMP_HOVER_LIGHT)->SetVisible(false);
  Vec2 c;
  e.Sender()->GetCenter(&c);
  Component(kRhombus, CMP_SELECTION_LIGHT)->SetCenter(c);
  Component(kRhombus, CMP_SELECTION_LIGHT)->SetVisible(true);
  ShowSymbol(CMP_ANSWER_0 + lock.Step(), cRhombusLock::SymbolOf(k));
  Post(EV_SCENE_80_RHOMBUS_CHECK).Desc(k);
  RestartSound(SND_RHOMBUS);
}

void cScene80::RhombusCheck(const cEvent& e) {
  // Read before Try, so the lamp and the step number further down belong to the step this pick
  // answered, even if Try moves the lock on.
  const int step = lock.Step();
  // Asked before Try counts this pick. The answer's shutter opens on the first try only, since a
  // second opening would push its halves another kShutterSlide outwards. In step 1 it is pair 3,
  // over answer 1.
  if (lock.FirstTryOfStep()) Post(EV_SCENE_80_SHUTTER_OPEN).Desc(2 * step + 1);
  const eTry result = lock.Try(e.desc);
  if (result == eTry::Wrong || result == eTry::Ignored) {
    // The board comes back without the rhombus just tried; one refused earlier in the same step is
    // enabled again.
    SetPuzzleEnabled(true);
    Component(kRhombus, CMP_RHOMBUS_0 + e.desc)->SetEnabled(false);
    return;
  }
  Component(kRhombus, CMP_RIGHT_LAMP_0 + step)->SetVisible(true);
  // Carries the number of steps finished: 1 or 2 makes StepDone start the step of that number,
  // while 3, equal to kSteps, makes it end the round.
  Post(EV_SCENE_80_STEP_DONE).Desc(step + 1);
}

void cScene80::StepDone(const cEvent& e) {
  if (e.desc < cRhombusLock::kSteps) {
    RestartSound(SND_STEP_RIGHT);
    Post(EV_SCENE_80_STEP_START).Desc(e.desc);
    return;
  }
  const int won = lock.Round();  // rounds won so far, 1 to 3
  // Rounds won count from 1 and bolts from 0, so the first round won slides bolt 0.
  MoveBy(kRhombus, CMP_BOLT_0 + won - 1, {kBoltSlide, 0.0f}, 0.5f);
  Post(EV_SCENE_80_ROUND_DONE).Desc(won).After(0.5f);
  // After the last round the gate's sound, started in Solved, is heard instead.
  if (won < cRhombusLock::kRounds) RestartSound(SND_ROUND_WON);
}

void cScene80::RoundDone(const cEvent& e) {
  if (e.desc < 1 || e.desc > cRhombusLock::kRounds) return;
  Component(kRhombus, CMP_ROUND_LAMP_0 + e.desc)->SetVisible(true);
  if (e.desc == cRhombusLock::kRounds) {
    Post(EV_SCENE_80_PUZZLE_SOLVED);
  } else {
    Post(EV_SCENE_80_SHUTTERS_CLOSE);
  }
}

void cScene80::ShuttersClose() {
  Component(kRhombus, CMP_BIG_LIGHT)->SetVisible(false);
  // By now the round has opened each pair once, the even ones through StepStart and the odd ones
  // on first tries, so sliding them all back by the same distance covers the windows again.
  for (int p = 0; p < kShutterPairs; ++p) {
    MoveBy(kRhombus, CMP_SHUTTER_LEFT_0 + p, {kShutterSlide, 0.0f}, 0.25f);
    MoveBy(kRhombus, CMP_SHUTTER_RIGHT_0 + p, {-kShutterSlide, 0.0f}, 0.25f);
  }
  // Matches the length of the closing slide, so the new round's symbols are put in only when the
  // windows are covered.
  Post(EV_SCENE_80_NEXT_ROUND).After(0.25f);
}

void cScene80::NextRound() {
  Post(EV_SCENE_80_ROUND_START).Desc(lock.Round());
  Post(EV_SCENE_80_STEP_START).Desc(lock.Step());
}

// ---------------------------------------------------------------- the end

void cScene80::SolvePuzzle() { Post(EV_SCENE_80_PUZZLE_SOLVED); }

// Reached by the last round or by the skip, whichever comes first: a round
// end still queued after a skip finds the lock solved and changes nothing.
void cScene80::Solved() {
  if (!lock.MarkSolved() || Bit(BIT_GATE_OPEN)) return;
  SetPuzzleEnabled(false);
  Record()->ClearMapLock(0);
  PuzzleSolved();
  Post(EV_CLOSE_CLOSEUP).After(0.5f);
  PostHintMode();
  RestartSound(SND_GATE_OPENS);
}
