// Location 27's coin box: the radio knob, the missing pin's slot, the three
// pins dragged along their rails (cCoinPuzzle holds the rules), the links
// between them, and the lid over the coin.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_west/cScene27.h"

using namespace scene27;

namespace {

constexpr int kSite = MENU_SCENE_27;
constexpr int kCoin = MENU_SCENE_27_COIN_PUZZLE;

constexpr Vec2 O = cCoinPuzzle::kCentre;
constexpr float kQuarter = 0.0481f;  // a lid quarter's centre from the coin's
constexpr cColour kLinkColour{192.0f / 255.0f, 186.0f / 255.0f, 133.0f / 255.0f};
constexpr Rect4f kPinSlotHit{0.1473f, 0.3759f, 0.2255f, 0.2977f};
constexpr Vec2 kKnob{-0.2436f, 0.2766f};

// The lid's quarters and the way each slides open.
struct cLidQuarter {
  int id;
  Vec2 open;
};
constexpr cLidQuarter kLid[] = {{CMP_LID_FIRST, {0.1f, -0.1f}},
                                {CMP_LID_FIRST + 1, {-0.1f, -0.1f}},
                                {CMP_LID_FIRST + 2, {-0.1f, 0.1f}},
                                {CMP_LID_FIRST + 3, {0.1f, 0.1f}}};

constexpr cPictureRow Link(int id) {
  return {.id = id, .picture = L"link.jpg", .at = CentreAt(O.x, O.y), .size = WorldUnits(0.0075f, 0.0075f),
          .flags = kLinear | kHidden | kNoHit, .alpha = 0.35f, .colour = kLinkColour};
}
constexpr cPictureRow Pin(int k, unsigned flags) {
  const Vec2 c = cCoinPuzzle::kPinStart[size_t(k)];
  return {.id = CMP_PIN_FIRST + k, .picture = L"p_button.png", .at = CentreAt(c.x, c.y), .flags = flags,
          .hover = EV_CURSOR_HAND};
}
constexpr cPictureRow PinLight(int k) {
  const Vec2 c = cCoinPuzzle::kPinStart[size_t(k)];
  return {.id = CMP_PIN_FIRST + k + PIN_LIGHT_OFFSET, .picture = L"p_buttonLight.png", .at = CentreAt(c.x, c.y),
          .flags = kAdditive | kLinear | kHidden | kNoHit};
}

constexpr cFrameLook kCoinFrame{512, 512, 318, false, false, true, false, false, false};

constexpr cPlace kLidPlaces[] = {CentreAt(O.x + kQuarter, O.y - kQuarter), CentreAt(O.x - kQuarter, O.y - kQuarter),
    CentreAt(O.x - kQuarter, O.y + kQuarter), CentreAt(O.x + kQuarter, O.y + kQuarter)};

constexpr auto kCoinRows = JoinRows(
    cMenuRow{kCoin},
    cPictureRow{.id = 10, .picture = L"p_center.png", .at = OnPixel(512, 318)},
    cPickupRow{.item = ITEM_COIN, .picture = L"p_moned.png", .at = CentreAt(O.x, O.y), .flags = kDisabled,
               .click = EV_SCENE_27_TAKE_COIN, .takenBit = BIT_COIN_TAKEN, .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_COIN, .target = ITEM_COIN, .at = O, .postNow = false},
    Rows<L"p_open%d.png">(cPictureRow{.id = CMP_LID_FIRST}, kLidPlaces),
    // The box's edge: part of the close-up wherever it is drawn (where the
    // knob lay too, once it is taken), though it answers no click itself.
    cPictureRow{.id = 16, .picture = L"p_back0.png", .at = OnPixel(512, 318)},
    cPictureRow{.id = 17, .picture = L"p_back1.jpg", .at = OnPixel(512, 476)},
    cPickupRow{.item = ITEM_RADIO_KNOB, .picture = L"radio_knob.png", .at = CentreAt(kKnob.x, kKnob.y),
               .flags = kLinear},
    cSparkleRow{.window = SPARKLE_RADIO_KNOB, .target = ITEM_RADIO_KNOB, .at = kKnob},
    Link(CMP_LINK_FIRST),
    Link(CMP_LINK_FIRST + 2),
    Link(CMP_LINK_FIRST + 5),
    cPictureRow{.id = 30, .picture = L"p_centerRed.png", .at = CentreAt(O.x, O.y), .flags = kNoHit},
    cPictureRow{.id = CMP_CENTRE_LIGHT, .picture = L"p_centerRedLight.png", .at = CentreAt(O.x, O.y),
                .flags = kAdditive | kLinear | kHidden | kNoHit},
    Link(CMP_LINK_FIRST + 1),
    Link(CMP_LINK_FIRST + 3),
    Link(CMP_LINK_FIRST + 4),
    Pin(0, kHidden | kDisabled),
    PinLight(0),
    Pin(1, kDisabled),
    PinLight(1),
    Pin(2, kDisabled),
    PinLight(2),
    cSlotRow{.id = CMP_PIN_SLOT, .hit = kPinSlotHit, .click = EV_SCENE_27_PIN_SLOT, .item = ITEM_PIN,
             .hint = L"hint2", .sound = SND_PIN_IN, .bit = BIT_PIN_IN},
    cSparkleRow{.window = SPARKLE_PIN_SLOT, .target = CMP_PIN_SLOT,
                .at = {(kPinSlotHit.left + kPinSlotHit.right) / 2.0f, (kPinSlotHit.top + kPinSlotHit.bottom) / 2.0f}},
    cFrameRow{.width = 780, .height = 520, .look = &kCoinFrame}
);

// A link of the drag: from `start` to `end`, `d` thick.
struct cLinkEnds {
  int id;
  int start;  // a pin's index, or -1 for the centre
  int end;
  Vec2 d;
};
constexpr cLinkEnds kLinks[] = {
    {CMP_LINK_FIRST, 0, -1, {0.003f, 0.0f}},     {CMP_LINK_FIRST + 1, 0, 1, {0.003f, 0.0f}},
    {CMP_LINK_FIRST + 2, 1, -1, {0.0f, 0.003f}}, {CMP_LINK_FIRST + 3, 1, 2, {0.0f, 0.003f}},
    {CMP_LINK_FIRST + 4, 2, 0, {0.003f, 0.0f}},  {CMP_LINK_FIRST + 5, 2, -1, {0.0f, 0.003f}},
};

constexpr float kDragSoundTail = 0.15f;

}  // namespace

void cScene27::BuildCoinBox() {
  Build(kCoinRows);
  for (int k = 0; k < cCoinPuzzle::kPins; ++k)
    Component(kCoin, CMP_PIN_FIRST + k)->SetPressEvent(EV_SCENE_27_PIN_PRESS);
}

// ---------------------------------------------------------------- opening

void cScene27::OpenCoinPuzzle() {
  OpenCloseUp(kCoin);
  if (!Bit(BIT_SOLVED)) {
    if (Bit(BIT_PIN_IN)) EnterPuzzleMode(L"help", {-0.5569f, 0.4578f});
    Record()->SetMapPuzzle(0);
  }
  if (!Bit(BIT_BOX_OPENED_BEFORE) && RandomInt(0, 10000) < 3000) PostRemark(63, 0.5f);
  SetOwnBit(BIT_BOX_OPENED_BEFORE);
}

// The pin in its slot: the three pins can be dragged from now on.
void cScene27::PinIn() { EnterPuzzleMode(L"help", {-0.5569f, 0.4578f}); }

void cScene27::CoinTaken() { Record()->ClearMapPuzzle(0); }

// ---------------------------------------------------------------- the drag

void cScene27::PinPress(const cEvent& e) {
  const iGUIComponent* pin = e.Sender();
  if (!pin) return;
  pinHeld = pin->GetState().id - CMP_PIN_FIRST;
  ShowPuzzleState(true);
}

void cScene27::MouseUp() {
  if (pinHeld < 0) return;
  Sound().StopSound(SND_PIN_DRAG, 0.0f);
  pinHeld = -1;
  ShowPuzzleState(false);
}

void cScene27::ShowPuzzleState(bool show) {
  for (const cLinkEnds& link : kLinks) Component(kCoin, link.id)->SetVisible(show);
}

// One frame of a drag: the held pin follows the pointer along its rail,
// the links follow the pins, and the box is tested after every move.
void cScene27::DragPin() {
  if (pinHeld < 0 || !Gui()->IsMenuShown(kCoin)) return;
  Vec2 p = PointerInWorld();
  if (Vec2Distance(&storedPointer, &p) > 0.00001f) {
    dragTimer.Reset();
    dragTimer.SetTime(kDragSoundTail);
    Sound().PlaySound(SND_PIN_DRAG, 1.0f, 0.0f, 0.0f, 0, false);
  }
  storedPointer = p;
  const Vec2 n = coins.Drag(pinHeld, p);
  Component(kCoin, CMP_PIN_FIRST + pinHeld)->SetCenter(n);
  Component(kCoin, CMP_PIN_FIRST + pinHeld + PIN_LIGHT_OFFSET)->SetCenter(n);
  PlaceLinks();
  if (coins.IsSolved()) Post(EV_SCENE_27_PUZZLE_SOLVED);
}

void cScene27::PlaceLinks() {
  const auto at = [this](int pin) { return pin < 0 ? O : coins.Pin(pin); };
  for (const cLinkEnds& link : kLinks) {
    const Vec2 a = at(link.start), b = at(link.end);
    Component(kCoin, link.id)
        ->SetCorners(D3DXVECTOR3(a.x, a.y, 0.0f), D3DXVECTOR3(b.x, b.y, 0.0f),
                     D3DXVECTOR3(a.x + link.d.x, a.y + link.d.y, 0.0f), D3DXVECTOR3(b.x + link.d.x, b.y + link.d.y, 0.0f));
  }
}

// ---------------------------------------------------------------- solved

void cScene27::PuzzleSolved() {
  if (Bit(BIT_SOLVED)) return;  // a second test in the same frame
  SetOwnBit(BIT_SOLVED);
  cSoundEngine& sound = Sound();
  sound.StopSound(SND_PIN_DRAG, 0.0f);
  RestartSound(SND_SOLVED);
  pinHeld = -1;
  CoinBoxSolvedLook();
  Post(EV_SCENE_27_OPEN_LID).After(0.5f);
  Post(EV_PUZZLE_SOLVED);
  PostHintMode();
}

// Solved: the pins rest lit, the box in the site shows the coin.
void cScene27::CoinBoxSolvedLook() {
  for (int k = 0; k < cCoinPuzzle::kPins; ++k) {
    Component(kCoin, CMP_PIN_FIRST + k)->SetEnabled(false);
    Component(kCoin, CMP_PIN_FIRST + k + PIN_LIGHT_OFFSET)->SetVisible(true);
  }
  ShowPuzzleState(false);
  Component(kCoin, CMP_CENTRE_LIGHT)->SetVisible(true);
  Component(kSite, CMP_BOX_WITH_COIN)->SetVisible(true);
  Component(kSite, CMP_BOX_OPEN)->SetVisible(true);
}

// A revisit after the solve: the look, the lid open at once, the coin ready.
void cScene27::CoinBoxSolvedRestore() {
  CoinBoxSolvedLook();
  for (const cLidQuarter& q : kLid) {
    iGUIComponent* quarter = Component(kCoin, q.id);
    Vec2 c = CentreOf(quarter);
    quarter->SetCenter(Vec2(c.x + q.open.x, c.y + q.open.y));
  }
  CoinReady();
}

void cScene27::OpenLid() {
  for (const cLidQuarter& q : kLid) {
    iGUIComponent* quarter = Component(kCoin, q.id);
    Vec2 c = CentreOf(quarter);
    if (cGUITransform* slide = quarter->GetTransform())
      slide->MoveTo(c, Vec2(c.x + q.open.x, c.y + q.open.y), 1.0f, -1, kEaseCubicInOut, true);
  }
  Post(EV_SCENE_27_COIN_READY).After(1.0f);
}

void cScene27::CoinReady() {
  EnableWithSparkle(kCoin, ITEM_COIN, SPARKLE_COIN);
}
