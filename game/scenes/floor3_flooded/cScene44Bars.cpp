// The bars' close-up of location 44: the saw cuts the three bars one after
// the other in 7.5 s, two saw pictures taking turns, and frees the jack.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene44Ids.h"
#include "game/scenes/floor3_flooded/Scene44Layout.h"
#include "game/scenes/floor3_flooded/cScene44.h"

using namespace scene44;

namespace {

constexpr int kRoom = MENU_SCENE_44;
constexpr int kZoom = MENU_SCENE_44_BARS_ZOOM;
constexpr int kBars = 3;
constexpr int kSawSteps[] = {EV_SCENE_44_SAW0_STROKE, EV_SCENE_44_SAW1_STROKE, EV_SCENE_44_BAR_CUT,
                             EV_SCENE_44_SAW_SWAP};

Vec2 Plus(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }

void Fade(iGUIComponent* c, float from, float to) { c->GetTransform()->Fade(from, to, 0.25f, -1); }

}  // namespace

// The kit took the saw and set its bit: the first stroke comes at once.
void cScene44::SawIn() {
  Post(EV_SCENE_44_SAW1_STROKE).Desc(0);
  RestartSound(SND_SAW);
}

void cScene44::StrokeA(const cEvent& e) { SawStroke(e.desc, false); }
void cScene44::StrokeB(const cEvent& e) { SawStroke(e.desc, true); }

void cScene44::SwapSaws(const cEvent& e) {
  sawing = strokeA = strokeB = false;
  Fade(Component(kZoom, CMP_SAW_B), -1.0f, 0.0f);
  Fade(Component(kZoom, CMP_SAW_A), 0.0f, 1.0f);
  Post(EV_SCENE_44_SAW0_STROKE).Desc(e.desc).After(0.25f);
}

// Closed in the middle of the sawing: the bars are gone at once.
void cScene44::BarsClosed() {
  if (Bit(BIT_SAWN)) SawnLook();
}

// One stroke of a saw picture over bar `bar`: picture B down and along,
// picture A up and along, 1 s each.
void cScene44::SawStroke(int bar, bool pictureB) {
  sawing = true;
  strokeB = pictureB;
  strokeA = !pictureB;
  sawClock.Reset();
  iGUIComponent* a = Component(kZoom, CMP_SAW_A);
  iGUIComponent* b = Component(kZoom, CMP_SAW_B);
  if (pictureB) {
    a->SetOffset(Vec2(0.0f, 0.0f), false);
    a->SetPosition(kSawA[bar]);
    b->SetAlpha(1.0f);
    b->SetOffset(Vec2(0.0f, 0.0f), false);
    if (bar == 0) b->SetPosition(kSawB[0]);
  } else {
    a->SetAlpha(1.0f);
  }
  iGUIComponent* saw = pictureB ? b : a;
  const Vec2 from = *saw->GetPosition();
  saw->GetTransform()->MoveTo(from, Plus(from, pictureB ? Vec2(0.015f, -0.04f) : Vec2(0.02f, 0.04f)), 1.0f, -1,
                              kEaseWaveTen);
  Post(pictureB ? EV_SCENE_44_SAW_SWAP : EV_SCENE_44_BAR_CUT).Desc(bar).After(1.0f);
}

void cScene44::BarCut(const cEvent& e) {
  const int bar = e.desc;
  sawing = strokeA = strokeB = false;
  Fade(Component(kZoom, CMP_BAR_FIRST + bar), -1.0f, 0.0f);
  const int next = bar + 1;
  Fade(Component(kZoom, CMP_SAW_A), -1.0f, 0.0f);
  if (next < kBars) {
    iGUIComponent* b = Component(kZoom, CMP_SAW_B);
    b->SetOffset(Vec2(0.0f, 0.0f), false);
    b->SetPosition(kSawB[next]);
    Fade(b, 0.0f, 1.0f);
    Post(EV_SCENE_44_SAW1_STROKE).Desc(next).After(0.25f);
    if (next == 1) Post(EV_SCENE_44_RADIO_CHECK);
    return;
  }
  Component(kRoom, CMP_BARS)->SetVisible(false);
  EnableWithSparkle(kZoom, ITEM_JACK, CMP_JACK_SPARKLE);
}

// The bars cut, the jack free (unless taken); no saw step follows.
void cScene44::SawnLook() {
  Component(kZoom, CMP_ZOOM_BARS)->SetEnabled(false);
  for (int id : {int(CMP_SAW_A), int(CMP_SAW_B), CMP_BAR_FIRST + 0, CMP_BAR_FIRST + 1, CMP_BAR_FIRST + 2})
    Component(kZoom, id)->SetVisible(false);
  Component(kRoom, CMP_BARS)->SetVisible(false);
  for (int step : kSawSteps) Events().CancelQueued(step);
  sawing = strokeA = strokeB = false;
  Sound().StopSound(SND_SAW, 0.0f);
  if (Bit(BIT_JACK_TAKEN)) return;
  EnableWithSparkle(kZoom, ITEM_JACK, CMP_JACK_SPARKLE);
}
