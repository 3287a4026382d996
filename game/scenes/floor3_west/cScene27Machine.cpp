// Location 27's machine: the rusty wheel slot cleaned with the rust
// remover, the wheel strip played by an empty hand, the rubber band fitted
// as the belt, and the motor button, which with the band opens the door to
// the garage.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_west/cScene27.h"

using namespace scene27;

namespace {

constexpr int kSite = MENU_SCENE_27;
constexpr int kWheel = MENU_SCENE_27_WHEEL_ZOOM;

constexpr Rect4f kSlotHit{-0.0631f, 0.0361f, 0.0631f, -0.0842f};
constexpr Vec2 kSprayTo{0.1676f, 0.2594f};
constexpr Vec2 kRust{0.0f, -0.0241f};

constexpr cFrameLook kMachineFrame{512, 512, 318, false, true, true, true, true, false};

constexpr cBuildRow kMachineRows[] = {
    cMenuRow{kWheel},
    cPictureRow{.id = 10, .picture = L"z_bg.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_BAND, .picture = L"z_rubberBand.png", .at = CentreAt(0.0f, 0.0361f), .flags = kHidden},
    cPictureRow{.id = CMP_WHEEL_LARGE, .picture = L"z_wheel0.png", .at = CentreAt(-0.0631f, 0.2015f), .flags = kLinear},
    cPictureRow{.id = CMP_WHEEL_MOTOR, .picture = L"z_wheel1.png", .at = CentreAt(0.0722f, -0.0541f), .flags = kLinear},
    cPictureRow{.id = CMP_WHEEL_THIRD, .picture = L"z_wheel1.png", .at = CentreAt(-0.0631f, -0.1293f), .flags = kLinear},
    cPictureRow{.id = 15, .picture = L"z_small_Shadow.png", .at = CentreAt(0.0f, 0.0f), .size = Scaled(2.0f),
                .flags = kNoHit},
    cGridFlipbookRow{.id = CMP_WHEEL_ANIM, .picture = L"anim.png", .count = 10, .cellWidth = 256, .cellHeight = 256,
                     .duration = 1.0f, .at = CentreAt(0.0f, 0.1263f), .flags = kNoHit, .reverse = true},
    cPictureRow{.id = CMP_RUST_0, .picture = L"layer0.png", .at = CentreAt(kRust.x, kRust.y), .flags = kNoHit},
    cPictureRow{.id = CMP_RUST_1, .picture = L"layer1.png", .at = CentreAt(kRust.x, kRust.y), .flags = kNoHit},
};

constexpr cBuildRow kMachineRowsAfterFrames[] = {
    cInMenuRow{kWheel},
    cPictureRow{.id = CMP_RUST_3, .picture = L"layer3.png", .at = CentreAt(kRust.x, kRust.y), .flags = kNoHit},
    cPictureRow{.id = CMP_CLEAN_SLOT, .picture = L"layer5.png", .at = CentreAt(kRust.x, kRust.y),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_MOTOR_BUTTON, .picture = L"z_button.png", .at = CentreAt(0.1323f, -0.2045f),
                .flags = kHidden, .click = EV_SCENE_27_MOTOR_BUTTON, .hover = EV_CURSOR_HAND,
                .hit = {0.0872f, -0.1594f, 0.1774f, -0.2496f}},
    cPictureRow{.id = CMP_SPRAY, .picture = L"layer4.png", .at = CentreAt(0.0722f, -0.0992f), .flags = kHidden | kNoHit},
    cPictureRow{.id = 18, .picture = L"z_shadow.png", .at = OnPixel(512, 320), .size = Scaled(2.0f),
                .flags = kLinear | kNoHit},
    // One spot, two slots: the rusty slot takes the remover and, clean,
    // plays the wheel strip for an empty hand; then the belt's slot takes
    // the band.
    cSlotRow{.id = CMP_WHEEL_SLOT, .hit = kSlotHit, .click = EV_SCENE_27_WHEEL_SLOT,
             .hover = EV_SCENE_27_WHEEL_SLOT_HOVER, .item = ITEM_RUST_REMOVER, .sound = SND_RUST_REMOVER,
             .bit = BIT_RUST_REMOVED, .use = eItemUse::Used, .keepEnabled = true, .actEmpty = true},
    cSlotRow{.id = CMP_BELT_SLOT, .hit = kSlotHit, .click = EV_SCENE_27_BELT_SLOT, .item = ITEM_RUBBER_BAND,
             .hint = L"hint0", .sound = SND_BAND_FITTED, .bit = BIT_BAND_FITTED},
    cSparkleRow{.window = SPARKLE_WHEEL_SLOT, .target = CMP_WHEEL_SLOT, .at = MiddleOf(kSlotHit)},
    cFrameRow{.width = 340, .height = 520, .look = &kMachineFrame},
    cPictureRow{.id = CMP_OVERLAY, .picture = L"layer7.png", .at = OnPixel(512, 320), .flags = kNoHit},
};


}  // namespace

// The wheel strip shows its last cell until played, then runs back to the
// first; the rust's frames lie between the rust layers.
void cScene27::BuildMachine() {
  Build(kMachineRows);
  GridFlipbook(kWheel, CMP_WHEEL_ANIM)->AddFrame(9, 1);
  if (cAnimatedWindowUV2* rust =
          AddAtlasStrip(kWheel, 0, CMP_RUST_FRAMES, Tex(L"layer2.png"), Vec2(0.0f, 0.0f), 4.0f)) {
    rust->SetCenter(CentreOf(Component(kWheel, CMP_RUST_1)));
    rust->SetLoop(false);
    rust->SetVisible(false);
  }
  Build(kMachineRowsAfterFrames);
}

void cScene27::OpenWheelZoom() {
  OpenCloseUp(kWheel);
  Record()->SetMapLock(0);
}

// ---------------------------------------------------------------- the wheel slot

// The remover taken (the kit set the bit), or an empty hand: rusty, the
// slot only creaks; clean, the wheel strip plays.
void cScene27::WheelSlot(const cEvent& e) {
  if (cleaning) return;  // the spray is still at work
  if (e.item == ITEM_RUST_REMOVER)
    CleanRust();
  else if (!Bit(BIT_RUST_REMOVED))
    RustySlot();
  else
    PlayWheelStrip();
}

void cScene27::RustySlot() {
  RestartSound(SND_RUSTY_SLOT);
  ShowMessage(L"hint5");
}

void cScene27::CleanRust() {
  cleaning = true;
  Post(EV_SCENE_27_RUST_SPRAY);
  // The clean look is kept by the profile, not by the bits.
  for (int id : {CMP_RUST_0, CMP_RUST_1, CMP_RUST_FRAMES, CMP_RUST_3, CMP_SPRAY}) KeepState(kWheel, id, false, false, 0.0f);
  KeepState(kSite, CMP_MACHINE_RUSTY, false, false, 0.0f);
  KeepState(kSite, CMP_MACHINE_CLEAN, true, true, 1.0f);
  KeepState(kWheel, CMP_CLEAN_SLOT, true, true, 1.0f);
}

// Clean, an empty hand plays the wheel strip and leaves the belt-less switch.
void cScene27::PlayWheelStrip() {
  SetOwnBit(BIT_BELT_STEP);
  cAnimatedWindowUV2* wheels = GridFlipbook(kWheel, CMP_WHEEL_ANIM);
  wheels->Restart();
  Post(EV_SCENE_27_BELT_ANIM_DONE).After(wheels->GetDuration());
  RestartSound(SND_WHEEL_ANIM);
  KeepState(kSite, CMP_MACHINE_CLEAN, false, false, 0.0f);
  Component(kSite, CMP_MACHINE_CLEAN)->SetVisible(false);
}

// While the motor runs the band is handed back with a word of its own.
const wchar_t* cScene27::SlotRefusal(const cSlotRow& slot, int /*item*/) const {
  return slot.id == CMP_BELT_SLOT && motorOn ? L"hint1" : nullptr;
}

void cScene27::BeltAnimDone() {
  Component(kSite, CMP_SWITCH_BELT)->SetVisible(true);
  Component(kSite, CMP_SWITCH_NO_BELT)->SetVisible(true);
  Component(kWheel, CMP_BELT_SLOT)->SetEnabled(true);
}

// A revisit after the belt step: the wheel strip at its first cell.
void cScene27::BeltStepLook() {
  cAnimatedWindowUV2* wheels = GridFlipbook(kWheel, CMP_WHEEL_ANIM);
  wheels->SetDuration(0.0001f);
  wheels->Restart();
}

// ---------------------------------------------------------------- cleaning

void cScene27::RustSpray() {
  iGUIComponent* spray = Component(kWheel, CMP_SPRAY);
  spray->SetVisible(true);
  if (cGUITransform* move = spray->GetTransform())
    move->MoveTo(CentreOf(spray), kSprayTo, 1.0f, EV_SCENE_27_RUST_SPRAY_MOVED, 0, true);
  cAnimatedWindowUV2* frames = GridFlipbook(kWheel, CMP_RUST_FRAMES);
  frames->SetVisible(true);
  frames->Restart();
  Post(EV_SCENE_27_RUST_FRAMES_DONE).Desc(0).After(frames->GetDuration());
}

void cScene27::RustSprayMoved() {
  if (cGUITransform* fade = Component(kWheel, CMP_SPRAY)->GetTransform()) fade->Fade(1.0f, 0.0f, 0.75f, -1, 0);
}

void cScene27::RustFramesDone() {
  if (cGUITransform* fade = Component(kWheel, CMP_RUST_1)->GetTransform())
    fade->Fade(1.0f, 0.0f, 0.75f, EV_SCENE_27_RUST_CLEAN, 0);
}

void cScene27::RustClean() {
  for (int id : {CMP_RUST_0, CMP_RUST_1, CMP_RUST_FRAMES, CMP_RUST_3, CMP_SPRAY})
    Component(kWheel, id)->SetVisible(false);
  Component(kWheel, CMP_CLEAN_SLOT)->SetVisible(true);
  Component(kSite, CMP_MACHINE_RUSTY)->SetVisible(false);
  Component(kSite, CMP_MACHINE_CLEAN)->SetVisible(true);
  cleaning = false;
}

// ---------------------------------------------------------------- the motor

void cScene27::MotorButton() {
  RestartSound(SND_MOTOR_BUTTON);
  cSoundEngine& sound = Sound();
  iGUIComponent* button = Component(kWheel, CMP_MOTOR_BUTTON);
  if (motorOn) {
    motorOn = false;
    button->SetVisible(false);
    if (cGUITransform* wheel = Component(kWheel, CMP_WHEEL_MOTOR)->GetTransform()) wheel->StopAll();
    sound.StopSound(SND_MOTOR_LOOP, 0.0f);
    return;
  }
  sound.StopSound(SND_MOTOR_LOOP, 0.0f);
  sound.PlaySound(SND_MOTOR_LOOP, 1.0f, 0.0f, 0.0f, 0, true);
  motorOn = true;
  button->SetVisible(true);
  if (!Bit(BIT_BAND_FITTED)) {
    // Without the belt only the motor's own wheel turns, until the next click.
    if (cGUITransform* wheel = Component(kWheel, CMP_WHEEL_MOTOR)->GetTransform())
      wheel->RotateBy(10000.0f, 3000.0f, -1, 0);
    return;
  }
  button->SetEnabled(false);
  for (int id : {CMP_WHEEL_LARGE, CMP_WHEEL_MOTOR, CMP_WHEEL_THIRD})
    if (cGUITransform* wheel = Component(kWheel, id)->GetTransform()) wheel->RotateBy(60.0f, 30.0f, -1, 0);
  Post(EV_SCENE_27_MOTOR_BELTED);
  Post(EV_SCENE_27_DOOR_OPENS).Desc(0).After(1.0f);
  Post(EV_CLOSE_CLOSEUP).Desc(0).After(2.0f);
  Post(EV_SCENE_27_MOTOR_STOP).Desc(0).After(2.0f);
}

// The run with the band is recorded at once: a visit cut short shows the door open.
void cScene27::MotorBelted() {
  SetOwnBit(BIT_MACHINE_RAN);
  Record()->ClearMapLock(0);
}

void cScene27::DoorOpens() {
  Component(kSite, CMP_EXIT)->SetHoverEvent(EV_CURSOR_NORTH);
  Component(kSite, CMP_DOOR)->SetVisible(true);
  RestartSound(SND_DOOR);
}

void cScene27::MotorStop() { Sound().StopSound(SND_MOTOR_LOOP, 0.0f); }
