// Location 28's ball-and-arc track: the balls, the stops' hot spots, the
// arcs that mark the targets, the reset button and the slide knight. The
// rules of the track (what a ball may reach) are cBallTrack's; the scene
// moves the pictures, plays the sounds and tells the interface.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_west/cScene28.h"

using namespace scene28;

namespace {

constexpr int kGarage = MENU_SCENE_28;
constexpr int kPuzzle = MENU_SCENE_28_BALL_PUZZLE;
constexpr int kStopHotSpots = 16;  // stops 0 to 15; stop 16 is an end marker
constexpr Vec2 kKnight{0.0045f, -0.1203f};

constexpr cFrameLook kPuzzleFrame{10000, 519, 330, false, false, true, false, false, false};

constexpr const wchar_t* kBallPictures[] = {L"ball0.png", L"ball1.png", L"ball2.png", L"ball3.png",
                                            L"ball4.png", L"ball5.png", L"ball6.png"};
constexpr const wchar_t* kArcPictures[] = {L"arc0.png", L"arc1.png", L"arc2.png", L"arc3.png",
                                           L"arc4.png", L"arc5.png", L"arc6.png"};

constexpr cBuildRow kBoardRows[] = {
    cMenuRow{kPuzzle},
    // The board takes no input of its own, but a click on it is a click in
    // the close-up (it has no hit rectangle that would say otherwise).
    cPictureRow{.id = 98, .picture = L"puzzle_bg0.png", .at = OnPixel(519, 300)},
    cPictureRow{.id = 99, .picture = L"puzzle_bg1.png", .at = OnPixel(519, 555)},
};

constexpr cBuildRow kFrontRows[] = {
    cInMenuRow{kPuzzle},
    cPictureRow{.id = 211, .picture = L"shadow_over_puzzle0.png", .at = OnPixel(519, 150), .flags = kNoHit},
    cPictureRow{.id = 212, .picture = L"shadow_over_puzzle1.png", .at = OnPixel(519, 480), .flags = kNoHit},
    cPickupRow{.item = ITEM_KNIGHT, .picture = L"slide_knight.png", .at = CentreAt(kKnight.x, kKnight.y),
               .flags = kHidden | kDisabled, .click = EV_SCENE_28_TAKE_KNIGHT,
               .hit = {-0.0436f, -0.1744f, 0.0526f, -0.2797f}},
    cSparkleRow{.window = SPARKLE_KNIGHT, .target = ITEM_KNIGHT, .at = {0.0053f, -0.2037f}, .postNow = false},
    cPictureRow{.id = 213, .picture = L"over_prize.png", .at = OnPixel(515, 535), .flags = kNoHit},
    cButtonRow{.id = CMP_RESET, .normal = L"reset_butt0.png", .hovered = L"reset_butt1.png",
               .pressed = L"reset_butt2.png", .at = OnPixel(780, 540), .click = EV_SCENE_28_RESET,
               .hover = EV_CURSOR_FINGER},
    cFrameRow{.width = 692, .height = 534, .look = &kPuzzleFrame},
};

bool Posted(int id) { return Events().WasPostedThisFrame(id); }

}  // namespace

// The board, the base pictures and the balls on their start stops, the
// stops' hot spots, the arcs under the target stops, then the front.
void cScene28::BuildTrack() {
  Build(kBoardRows);
  for (int j = 0; j < cBallTrack::kBalls; ++j) AddPictureCentred(kPuzzle, CMP_BASE_FIRST + j, kBallPictures[j], {});
  for (int j = 0; j < cBallTrack::kBalls; ++j) {
    if (cWindow* ball = AddPictureCentred(kPuzzle, CMP_BALL_FIRST + j, kBallPictures[j], track.BallCentre(j))) {
      ball->SetPixelHitTest(true, 0.0f);
      ball->SetHoverEvent(EV_SCENE_28_BALL_HOVER);
      ball->SetPressEvent(EV_SCENE_28_BALL_PRESS);
    }
  }
  for (int k = 0; k < kStopHotSpots; ++k) {
    const Vec2 at = cBallTrack::kStopAt[size_t(k)];
    const bool siding = k == cBallTrack::kSiding;
    const Rect4f hit{at.x - 0.024f, at.y + (siding ? 0.017f : 0.015f), at.x + 0.024f, at.y - (siding ? 0.012f : 0.02f)};
    if (cHotlink* stop = AddHotspot(kPuzzle, CMP_STOP_FIRST + k, hit, -1, -1))
      stop->SetPressEvent(EV_SCENE_28_STOP_PRESS);
  }
  for (int j = 0; j < cBallTrack::kBalls; ++j) {
    const Vec2 target = cBallTrack::kStopAt[size_t(track.Target(j))];
    if (cWindow* arc = AddPictureCentred(kPuzzle, CMP_ARC_FIRST + j, kArcPictures[j], {target.x, target.y - 0.04f}))
      arc->SetClipRect(Rect4f{0.0f, 0.0f, 0.0f, 0.0f}, false);
  }
  Build(kFrontRows);
  PlaceBalls();
}

// ---------------------------------------------------------------- Activate

// A solved track shows the knight slide out again, and the board in the
// garage while the knight waits.
void cScene28::SolvedLook() {
  Post(EV_PUZZLE_SOLVED);
  for (int j = 0; j < cBallTrack::kBalls; ++j) Component(kPuzzle, CMP_BALL_FIRST + j)->SetEnabled(false);
  for (int k = 0; k < kStopHotSpots; ++k) Component(kPuzzle, CMP_STOP_FIRST + k)->SetEnabled(false);
  Post(EV_SCENE_28_KNIGHT_SLIDE);
  Component(kPuzzle, CMP_RESET)->SetEnabled(false);
  if (Component(kGarage, CMP_PUZZLE)->IsEnabled()) Component(kGarage, CMP_SOLVED_BOARD)->SetVisible(true);
}

void cScene28::OpenPuzzle() {
  Record()->SetMapPuzzle(0);
  Screen().FullInput();
  cSceneCartridge::OpenPuzzle();
  if (!Bit(BIT_PUZZLE_OPENED_BEFORE) && RandomInt(0, 10000) < 3000) PostRemark(63, 0.5f);
  SetOwnBit(BIT_PUZZLE_OPENED_BEFORE);
}

// ---------------------------------------------------------------- pressing and dragging

void cScene28::BallHover(const cEvent& e) {
  const iGUIComponent* ball = e.Sender();
  if (!ball) return;
  Component(kPuzzle, ball->GetState().id)->SetRenderStates(kRenderAdditive);
}

void cScene28::BallPress() { ballPressed = true; }

// A press picks a ball up from its stop; the release (which presses the
// last stop again) drops the held ball where the drag took it.
void cScene28::StopPress(const cEvent& e) {
  const iGUIComponent* stop = e.Sender();
  if (!stop) return;
  lastStopPressed = stop->GetState().id;
  const int held = track.Held();
  if (!track.Press(lastStopPressed - CMP_STOP_FIRST) || held < 0) return;
  const Vec2 at = track.BallCentre(held);
  Component(kPuzzle, CMP_BALL_FIRST + held)->SetCenter(at);
}

void cScene28::MouseUp() {
  ballPressed = false;
  if (track.Held() < 0 || !Gui()->IsMenuShown(kPuzzle)) return;
  Post(EV_SCENE_28_STOP_PRESS).Data(Component(kPuzzle, lastStopPressed));
}

void cScene28::DragBall() {
  const int held = track.Held();
  if (held < 0) return;
  iGUIComponent* ball = Component(kPuzzle, CMP_BALL_FIRST + held);
  ball->SetRenderStates(kRenderAdditive);
  Vec2 p = PointerInWorld();
  const bool moved = track.Drag(p);
  ball->SetCenter(track.BallCentre(held));
  if (moved) RestartSound(SND_BALL_MOVE);
}

// An arc goes out as its ball reaches it (with the fit sound while the ball
// is still rolling); all seven out asks for the solve.
void cScene28::TestTargets() {
  if (Bit(BIT_SOLVED)) return;
  cSoundEngine& sound = Sound();
  int inPlace = 0;
  for (int j = cBallTrack::kBalls - 1; j >= 0; --j) {
    iGUIComponent* arc = Component(kPuzzle, CMP_ARC_FIRST + j);
    if (!track.InPlace(j)) {
      arc->SetVisible(true);
      continue;
    }
    if (arc->IsVisible() && sound.IsSoundPlaying(SND_BALL_MOVE)) {
      sound.StopSound(SND_BALL_MOVE, 0.0f);
      RestartSound(SND_BALL_FITS);
    }
    arc->SetVisible(false);
    ++inPlace;
  }
  if (inPlace == cBallTrack::kBalls) Post(EV_SCENE_28_CHECK_SOLVED);
}

void cScene28::UpdateTrackBefore() {
  if (!Posted(EV_SCENE_28_BALL_HOVER))
    for (int j = 0; j < cBallTrack::kBalls; ++j) Component(kPuzzle, CMP_BALL_FIRST + j)->SetRenderStates(kRenderBlend);
  DragBall();
  TestTargets();
}

void cScene28::UpdateTrackAfter() {
  for (int j = 0; j < cBallTrack::kBalls; ++j) {
    Vec2 c = CentreOf(Component(kPuzzle, CMP_BALL_FIRST + j));
    Component(kPuzzle, CMP_BASE_FIRST + j)->SetCenter(c);
  }
  iGUIComponent* reset = Component(kPuzzle, CMP_RESET);
  if (track.Held() >= 0)
    reset->SetEnabled(false);
  else if (!Bit(BIT_SOLVED))
    reset->SetEnabled(true);
  if (!Component(kGarage, CMP_PUZZLE)->IsEnabled()) Component(kGarage, CMP_SOLVED_BOARD)->SetVisible(false);
}

void cScene28::PlaceBalls() {
  for (int j = 0; j < cBallTrack::kBalls; ++j) Component(kPuzzle, CMP_BALL_FIRST + j)->SetCenter(track.BallCentre(j));
}

// ---------------------------------------------------------------- reset and solve

void cScene28::Reset() {
  if (ballPressed) return;
  if (Gui()->IsMenuShown(kPuzzle)) RestartSound(SND_RESET);
  track.Reset();
  lastStopPressed = -1;
  PlaceBalls();
}

// Not while the button is down: the frame after the release solves it.
void cScene28::CheckSolved() {
  if (Bit(BIT_SOLVED) || Posted(EV_MOUSE_LEFT_DOWN) || Posted(EV_MOUSE_LEFT_PRESSED)) return;
  Component(kGarage, CMP_SOLVED_BOARD)->SetVisible(true);
  Solved();
}

void cScene28::SolvePuzzle() { Solved(); }

void cScene28::Solved() {
  PuzzleSolved();
  for (int j = 0; j < cBallTrack::kBalls; ++j) Component(kPuzzle, CMP_BALL_FIRST + j)->SetEnabled(false);
  for (int k = 0; k < kStopHotSpots; ++k) Component(kPuzzle, CMP_STOP_FIRST + k)->SetEnabled(false);
  Post(EV_SCENE_28_KNIGHT_SLIDE);
  Component(kPuzzle, CMP_RESET)->SetEnabled(false);
}

// ---------------------------------------------------------------- the knight

void cScene28::KnightSlide() {
  if (Gui()->IsMenuShown(kPuzzle)) RestartSound(SND_KNIGHT);
  iGUIComponent* knight = Component(kPuzzle, ITEM_KNIGHT);
  knight->SetVisible(true);
  Component(kGarage, CMP_SOLVED_BOARD)->SetVisible(true);
  Vec2 c = CentreOf(knight);
  if (cGUITransform* slide = knight->GetTransform())
    slide->MoveTo(c, Vec2(c.x, -0.2263f), 0.5f, EV_SCENE_28_KNIGHT_READY, 0, true);
}

