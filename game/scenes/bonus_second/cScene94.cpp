/*
 * Runs a rain-swept location whose sparking fence goes dark once four sliders in a close-up are
 * locked. Placing the deactivator starts a chain of delayed events that pushes it in, fades in the
 * zoomed view and enables the sliders. Grab and MouseUp only mark which slider is held; the frame
 * update moves it, turns the needles to match and hands over to LockSlider near the track's end.
 * The saved bits carry progress between visits, while the arc count and held slider last for one
 * visit.
 */
#include "game/scenes/bonus_second/cScene94.h"

#include "game/scenes/bonus_second/Scene94Rows.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene94;
using namespace scene94rows;

namespace {

constexpr float kLockAt = 0.85f;  // past this share of its track a slider locks at the end
// Start and end of each track in design pixels. Every track is level and runs 120 pixels to the
// right, so with kLockAt a slider locks once it is more than 102 pixels along.
constexpr int kSliderStart[4][2] = {{294, 414}, {307, 301}, {663, 300}, {623, 410}};
constexpr int kSliderTarget[4][2] = {{414, 414}, {427, 301}, {783, 300}, {743, 410}};
// Needle angles and shakes are in degrees, periods in seconds, and index k is the needle of slider
// k. These are the values at the track's start; Needles() scales angle and shake down to zero at
// the target.
constexpr float kNeedleBase[4] = {-130.0f, -160.0f, -150.0f, -140.0f};
constexpr float kNeedleShake[4] = {3.0f, 2.0f, 3.0f, 2.0f};
constexpr float kNeedlePeriod[4] = {0.21f, 0.33f, 0.15f, 0.20f};
// The deactivator's parts alone are handed back with their own text.
constexpr int kParts[] = {ITEM_DEACTIVATOR_PART_A, ITEM_DEACTIVATOR_PART_B, ITEM_DEACTIVATOR_PART_C,
                          ITEM_DEACTIVATOR_PART_D};

// A design pixel in world units, the same at every screen width.
Vec2 Design(int x, int y) { return {(2.0f * float(x) - 1025.0f) / 1330.2f, (769.0f - 2.0f * float(y)) / 1330.2f}; }


}  // namespace

// The timed steps below reach each other through this table rather than by direct calls: the
// socket posts the push, the push posts the zoom and the zoom posts the locks. A row taken out
// stops its chain at that point.
const cHandlerRow cScene94::kHandlers[] = {
    On(EV_SCENE_94_ARC_ON, &cScene94::ArcOn),
    On(EV_SCENE_94_ARC_OFF, &cScene94::ArcOff),
    On(EV_SCENE_94_FENCE_GLOW, &cScene94::FenceGlow),
    OnStep(kStepFenceDark, &cScene94::FenceDark),
    OnStep(kStepFence, &cScene94::StartFence),
    On(EV_SCENE_94_OPEN_DEACTIVATOR, &cScene94::OpenDeactivator),
    On(EV_SCENE_94_USE_SOCKET, &cScene94::Socket),
    On(EV_SCENE_94_PUSH_DEACTIVATOR, &cScene94::Push),
    On(EV_SCENE_94_ZOOM_DEACTIVATOR, &cScene94::Zoom),
    On(EV_SCENE_94_OPEN_LOCKS, &cScene94::OpenLocks),
    OnStep(kStepZoomed, &cScene94::StandsZoomed),
    OnStep(kStepFinaleDue, &cScene94::FinaleDue),
    On(EV_SCENE_94_GRAB_SLIDER, &cScene94::Grab),
    On(EV_SCENE_94_SLIDER_HOVER, &cScene94::SliderHover),
    On(EV_MOUSE_LEFT_UP, &cScene94::MouseUp),
    On(EV_SCENE_94_HIDE_SLIDER_GLOW, &cScene94::HideGlow),
    On(EV_SCENE_94_CHECK_SLIDERS, &cScene94::CheckSliders),
    On(EV_CLOSE_CLOSEUP, &cScene94::CloseUpClosed),
    On(EV_SCENE_94_VIDEO_SHOWN, &cScene94::VideoShown),
    On(EV_SCENE_94_SHOW_SPEECH_PANEL, &cScene94::ShowPanel),
    On(EV_SCENE_94_HIDE_SPEECH_PANEL, &cScene94::HidePanel),
    On(EV_SHOW_ENDING_CAPTION, &cScene94::Caption),
    On(EV_SCENE_94_START_ZOOM_OUT, &cScene94::StartZoomOut),
    On(EV_SCENE_94_ZOOM_OUT_TICK, &cScene94::ZoomTick),
    On(EV_SCENE_94_SKIP_FINALE, &cScene94::Skip),
    On(EV_SCENE_94_CURTAIN_DONE, &cScene94::CurtainDone),
    On(EV_SCENE_94_LEAVE, &cScene94::Leave),
};

cScene94::cScene94() : cSceneCartridge(kValues, kHandlers), show(*this, kFinale) { AddHints(); }

Vec2 cScene94::SliderStart(int k) { return Design(kSliderStart[k][0], kSliderStart[k][1]); }
Vec2 cScene94::SliderTarget(int k) { return Design(kSliderTarget[k][0], kSliderTarget[k][1]); }

// ---------------------------------------------------------------- Load and Activate

void cScene94::BuildMenus() {
  // The texts are created anew for each build and dropped again in UnloadScene(). The rain menu is
  // built before the two SetupSceneRain() calls that name it.
  recordingTexts.emplace();
  recordingTexts->LoadText(L"data/ce/recordings/text.txt", L'^');
  Build(kRainMenu);
  SetupSceneRain(rain, MENU_SCENE_94_RAIN, kRain, Path(L"rain.txt"));
  bonus::LoadNewspaperDrops(textures);
  SetupSceneRain(splashes, MENU_SCENE_94_RAIN, kSplashes, Path(L"splashes.txt"));
  Build(kFinaleMenu);
  show.Build();
  Build(kFinaleRows);
  Build(kRoomRows);
  Build(kCloseUpRows);
}

// Clears only what belongs to one visit. Locked sliders and the inserted deactivator live in bits
// and are left alone here.
void cScene94::ResetVisitState() {
  litArcCount = 0;
  heldSlider = 0;
  finaleStarted = false;
  finaleEnded = false;
}

void cScene94::ActivateScene() {
  if (cGUIManager* gui = Gui()) gui->ShowMenu(MENU_SCENE_94_RAIN, true, true);
  rain.Start();
  splashes.Start();
  // Only a locked slider has a bit, so only those are put back at their targets, taken out of play
  // and shown in the room with the needle down. How far an unlocked slider had been moved is not
  // recorded.
  for (int k = 0; k < 4; ++k) {
    if (!Bit(BIT_FIRST_SLIDER + k)) continue;
    Component(kCloseUp, CMP_FIRST_SLIDER + k)->SetPosition(SliderTarget(k));
    Component(kCloseUp, CMP_FIRST_SLIDER + k)->SetEnabled(false);
    Component(kRoom, CMP_FIRST_NEEDLE_UP + k)->SetVisible(false);
    Component(kRoom, CMP_FIRST_NEEDLE_DOWN + k)->SetVisible(true);
  }
}

// Once the finale has ended, -1 takes the place of the sound the base class would choose.
int cScene94::LeaveSound() const { return finaleEnded ? -1 : cSceneCartridge::LeaveSound(); }

void cScene94::UnloadScene() {
  zoomOutTimer.Stop();
  // Unregister() needs the object alive, so it comes before reset(); the test covers an unload
  // with no texts loaded.
  if (recordingTexts) recordingTexts->Unregister();
  recordingTexts.reset();
}

// ---------------------------------------------------------------- the fence

void cScene94::ArcOn(const cEvent& e) {
  // The arc's component id travels in desc, and ArcOn and ArcOff keep posting each other with it,
  // so each arc flickers on its own. The next event waits for the fade t1 plus a pause t2: an arc
  // goes out 0.06 to 0.14 seconds after it starts to light, and returns after 0.93 to 2.17 seconds
  // of dark.
  const float t1 = RandomFloat(0.03f, 0.07f), t2 = RandomFloat(0.03f, 0.07f);
  FadeFromTo(Component(kRoom, e.desc), 0.0f, 1.0f, t1);
  ++litArcCount;
  Post(EV_SCENE_94_FENCE_GLOW).After(t1 / 2.0f);
  Post(EV_SCENE_94_ARC_OFF).Desc(e.desc).After(t1 + t2);
}

void cScene94::ArcOff(const cEvent& e) {
  const float t1 = RandomFloat(0.03f, 0.07f), t2 = RandomFloat(0.9f, 2.1f);
  FadeFromTo(Component(kRoom, e.desc), 1.0f, 0.0f, t1);
  // The count drives the glow's brightness, so it is kept from falling below zero.
  litArcCount = std::max(0, litArcCount - 1);
  Post(EV_SCENE_94_FENCE_GLOW).After(t1 / 2.0f);
  Post(EV_SCENE_94_ARC_ON).Desc(e.desc).After(t1 + t2);
}

void cScene94::FenceGlow() {
  // Brightness follows the number of lit arcs: none gives 0.6, three give 0.8 and all six give
  // 1.0.
  for (int id : {int(CMP_FIRST_GLOW), CMP_FIRST_GLOW + 1})
    Component(kRoom, id)->SetAlpha(0.6f + 0.4f * float(litArcCount) / 6.0f);
}

// Being solved has no bit of its own; it is worked out from the four slider bits. An id other than
// kSolved is answered with false.
bool cScene94::HoldsCondition(int id) {
  if (id != kSolved) return false;
  for (int k = 0; k < 4; ++k)
    if (!Bit(BIT_FIRST_SLIDER + k)) return false;
  return true;
}

void cScene94::StartFence() {
  // Random delays keep the six arcs from flashing in step.
  for (int arc = CMP_FIRST_ARC; arc < CMP_FIRST_ARC + 6; ++arc)
    Post(EV_SCENE_94_ARC_ON).Desc(arc).After(RandomFloat(0.1f, 0.4f));
}

// Solved: the fence is dark.
void cScene94::FenceDark() {
  Component(kRoom, CMP_SOCKET_SPOT)->SetEnabled(false);
  // One loop hides glows and arcs together, which relies on the glow ids running straight on to
  // the arc ids.
  for (int id = CMP_FIRST_GLOW; id < CMP_FIRST_ARC + 6; ++id) Component(kRoom, id)->SetVisible(false);
  // Each arc event posts its successor, so both kinds must be cancelled to end the flicker; one
  // left in the queue would keep its arc's chain going.
  Events().CancelQueued(EV_SCENE_94_ARC_ON);
  Events().CancelQueued(EV_SCENE_94_ARC_OFF);
}

// ---------------------------------------------------------------- the deactivator

void cScene94::OpenDeactivator() {
  OpenCloseUp(kCloseUp);
  // Closing the view does not stop the hum, Hum() merely mutes it, so a second opening must not
  // start another.
  if (!Sound().IsSoundPlaying(SND_HUM)) Sound().PlaySound(SND_HUM, 1.0f, 0, 0, 0, true);
  Record()->SetMapMinigame(0);
}

void cScene94::Socket(const cEvent&) {
  // An empty hand gets a message, a loose part is handed back with its own text, and the whole
  // deactivator goes in. Other items get no response here.
  const int held = HeldItem();
  if (held < 0) {
    ShowMessage(L"need_deactivator");
  } else if (std::find(std::begin(kParts), std::end(kParts), held) != std::end(kParts)) {
    Post(EV_RETURN_HELD_ITEM);
    ShowMessage(L"wrong_deactivator");
  } else if (held == ITEM_DEACTIVATOR) {
    SetOwnBitWithSound(BIT_DEACTIVATOR_IN, SND_INSERTED);
    Component(kCloseUp, CMP_INSERTED)->SetVisible(true);
    Component(kRoom, CMP_DEACTIVATOR_FAR)->SetVisible(true);
    Post(EV_HELD_ITEM_USED);
    Post(EV_SCENE_94_PUSH_DEACTIVATOR).After(0.2f);
  }
}

void cScene94::Push() {
  // The slide lasts one second and moves the deactivator up by 20 design pixels; the zoom follows
  // 0.15 seconds after it ends.
  if (cGUITransform* t = Component(kCloseUp, CMP_INSERTED)->GetTransform())
    t->MoveTo(Design(480, 319), Design(480, 299), 1.0f, -1, kEasePowerOneAndHalf);
  Post(EV_SCENE_94_ZOOM_DEACTIVATOR).After(1.15f);
}

void cScene94::Zoom() {
  // The same ids are listed in StandsZoomed(), which shows them without the fade, so the two lists
  // must stay alike. The locks open at 0.5 seconds, after the 0.3 second fade is over.
  for (int id : {119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 130}) FadeFromTo(Component(kCloseUp, id), 0.0f, 1.0f, 0.3f);
  for (int k = 0; k < 4; ++k) Component(kCloseUp, CMP_FIRST_SLIDER + k)->SetEnabled(true);
  Post(EV_SCENE_94_OPEN_LOCKS).After(0.5f);
  SetOwnBit(BIT_ZOOMED);
}

void cScene94::OpenLocks() {
  Component(kCloseUp, CMP_LOCKS_SHUT)->SetVisible(false);
  Component(kCloseUp, CMP_LOCKS_OPEN)->SetAlpha(1.0f);
}

// The deactivator went in on an earlier visit: the zoomed view at once.
void cScene94::StandsZoomed() {
  for (int id : {119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 130}) Component(kCloseUp, id)->SetAlpha(1.0f);
  for (int k = 0; k < 4; ++k) Component(kCloseUp, CMP_FIRST_SLIDER + k)->SetEnabled(true);
  OpenLocks();
}

// ---------------------------------------------------------------- the sliders

void cScene94::Grab(const cEvent& e) {
  // Zero means no slider is held, and a second grab is refused until then. Both positions are kept
  // so that Drag() can move the slider by the pointer's travel instead of jumping to the pointer.
  iGUIComponent* slider = e.Sender();
  if (heldSlider != 0 || !slider) return;
  heldSlider = slider->GetId();
  grabSliderPos = *slider->GetPosition();
  GetMouseWorldPos(&grabPointerPos);
}

void cScene94::SliderHover(const cEvent& e) {
  iGUIComponent* slider = e.Sender();
  if (!slider) return;
  // A slider's glow has the slider's id plus 20, here and in the methods below.
  iGUIComponent* glow = Component(kCloseUp, slider->GetId() + 20);
  glow->SetVisible(true);
  Post(EV_CURSOR_FINGER);
  // Each hover event puts the hiding off by another 0.11 seconds, so the glow stays while hovers
  // keep coming and goes out soon after they stop.
  Events().CancelQueued(EV_SCENE_94_HIDE_SLIDER_GLOW);
  Post(EV_SCENE_94_HIDE_SLIDER_GLOW).Data(glow).After(0.11f);
}

void cScene94::MouseUp() {
  // A released slider stays where it was left; only its glow goes.
  if (heldSlider == 0) return;
  Post(EV_SCENE_94_HIDE_SLIDER_GLOW).Data(Component(kCloseUp, heldSlider + 20)).After(0.11f);
  heldSlider = 0;
}

void cScene94::HideGlow(const cEvent& e) {
  if (iGUIComponent* glow = e.Sender()) glow->SetVisible(false);
}

// The held slider follows the pointer's horizontal motion along its track.
void cScene94::Drag() {
  const int k = heldSlider - CMP_FIRST_SLIDER;
  if (k < 0 || k > 3) return;
  Vec2 pointer{};
  GetMouseWorldPos(&pointer);
  const Vec2 start = SliderStart(k), target = SliderTarget(k);
  const float x = grabSliderPos.x + (pointer.x - grabPointerPos.x);
  // Share of the track covered, from 0 at the start to 1 at the target. Pulling back past the
  // start is held at 0, and the lock takes over before 1 can be passed. For slider 0, 60 design
  // pixels to the right gives 0.5.
  const float frac = std::max(0.0f, (x - start.x) / (target.x - start.x));
  if (frac > kLockAt) {
    LockSlider(k);
    return;
  }
  const Vec2 p{start.x + (target.x - start.x) * frac, start.y + (target.y - start.y) * frac};
  iGUIComponent* slider = Component(kCloseUp, heldSlider);
  const Vec2 now = *slider->GetPosition();
  // Only real movement renews the sliding sound's 0.15 seconds, so it fades out of use when the
  // pointer rests with the button still down.
  if (std::fabs(p.x - now.x) > 0.00001f || std::fabs(p.y - now.y) > 0.00001f) {
    slideSoundLeft = 0.15f;
    Sound().PlaySound(SND_SLIDING, 1.0f, 0, 0, 0, false);
  }
  slider->SetPosition(p);
  Component(kCloseUp, heldSlider + 20)->SetPosition(p);
  Events().CancelQueued(EV_SCENE_94_HIDE_SLIDER_GLOW);
}

void cScene94::LockSlider(int k) {
  // The bit is set before the check is queued, because CheckSliders() reads the bits. Clearing
  // heldSlider ends the drag, so the next frame does not pull against the short move to the
  // target.
  SetOwnBitWithSound(BIT_FIRST_SLIDER + k, SND_SLIDER_LOCKS);
  heldSlider = 0;
  for (int id : {CMP_FIRST_SLIDER + k, CMP_FIRST_SLIDER + k + 20}) {
    iGUIComponent* c = Component(kCloseUp, id);
    if (cGUITransform* t = c->GetTransform()) t->MoveTo(*c->GetPosition(), SliderTarget(k), 0.1f, -1);
  }
  Component(kCloseUp, CMP_FIRST_SLIDER + k)->SetEnabled(false);
  Post(EV_SCENE_94_HIDE_SLIDER_GLOW).Data(Component(kCloseUp, CMP_FIRST_SLIDER + k + 20)).After(0.11f);
  Events().QueueEvent(EV_SCENE_94_CHECK_SLIDERS);
}

void cScene94::CheckSliders() {
  // Runs after each lock, but goes on only when the fourth slider is in.
  if (!HoldsCondition(kSolved)) return;
  RestartSound(SND_ALL_LOCKED);
  FenceDark();
  Post(EV_CLOSE_CLOSEUP).After(1.8f);
}

void cScene94::Needles() {
  needleClock.Update();
  const float t = needleClock.GetTime();
  for (int k = 0; k < 4; ++k) {
    const Vec2 start = SliderStart(k), target = SliderTarget(k);
    // f is 1 at the track's start and 0 at the target, and a locked slider counts as 0 at once,
    // even while it still glides home. Needle 0 thus starts at -130 degrees shaking by 3, stands
    // at -65 shaking by 1.5 halfway, and rests at 0.
    const float f = Bit(BIT_FIRST_SLIDER + k)
                        ? 0.0f
                        : (Component(kCloseUp, CMP_FIRST_SLIDER + k)->GetPosition()->x - target.x) / (start.x - target.x);
    const float angle = DegToRad(kNeedleShake[k] * f) * std::sin(2.0f * std::numbers::pi_v<float> * t / kNeedlePeriod[k]) +
                        DegToRad(kNeedleBase[k]) * f;
    Component(kCloseUp, CMP_FIRST_NEEDLE + k)->SetRotation(angle);
    Component(kCloseUp, CMP_FIRST_ZOOM_NEEDLE + k)->SetRotation(angle);
  }
}

// The close-up's hum: full once zoomed in, softer before, silent behind the room.
void cScene94::Hum() {
  cSoundEngine& sound = Sound();
  if (!sound.IsSoundPlaying(SND_HUM)) return;
  cGUIManager* gui = Gui();
  const bool shown = gui && gui->IsMenuShown(kCloseUp);
  sound.SetSoundVolume(SND_HUM, !shown ? 0.0f : Bit(BIT_ZOOMED) ? 1.0f : 0.4f);
}

void cScene94::UpdateScene(float) {
  Hum();
  rain.Update();
  splashes.Update();
  // Needles() updates the clock whose delta is used below, so it has to run before the sound's
  // time is counted down. Drag() also comes first, so that fresh movement renews that time before
  // the stop is decided.
  Needles();
  if (heldSlider != 0) Drag();
  slideSoundLeft -= needleClock.GetDelta();
  if (slideSoundLeft < 0.0f) Sound().StopSound(SND_SLIDING, 0.0f);
}

// ---------------------------------------------------------------- hints

void cScene94::AddHints() {
  // The conditions are evaluated when a hint is wanted, not here. The first hint captures this
  // helper by copy, since the local is gone once AddHints() returns.
  auto unsolved = [this] { return !HoldsCondition(kSolved); };
  hints.Add([=, this] { return unsolved() && Found(ITEM_DEACTIVATOR); }, kRoom, Vec2(-0.0353f, -0.1045f),
            eHintKind::Free);
  hints.Add([this] { return Found(ITEM_DEACTIVATOR) && !Bit(BIT_DEACTIVATOR_IN); }, kCloseUp, Vec2(-0.0023f, 0.0654f));
  // A slider may stand part of its way along its track: the hint is where it stands.
  for (int k = 0; k < 4; ++k) {
    hints.AddAt([this, k] { return Found(ITEM_DEACTIVATOR) && !Bit(BIT_FIRST_SLIDER + k); }, kCloseUp, [this, k] {
      Vec2 centre{};
      Component(kCloseUp, CMP_FIRST_SLIDER + k)->GetCenter(&centre);
      return centre;
    });
  }
}

REGISTER_CARTRIDGE(cScene94, cScene94::CART_SCENE_94)
