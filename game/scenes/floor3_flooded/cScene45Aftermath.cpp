// Location 45's timed and per-frame work: the burning fuse, the aftermath
// of the explosion (timber, dust, smoke, a short shake) and its settled
// look, and the ambience: water, lights, swaying lamps and the helmet.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene45Ids.h"
#include "game/scenes/floor3_flooded/Scene45Layout.h"
#include "game/scenes/floor3_flooded/cScene45.h"

using namespace scene45;

namespace {

constexpr int kRoom = MENU_SCENE_45;
constexpr int kChest = MENU_SCENE_45_CHEST_ZOOM;
constexpr int kDoor = MENU_SCENE_45_DOOR_ZOOM;
constexpr int kGrid = 16;
constexpr float kBurnTime = 4.0f;
// Stands for no end: 100000 s is nearly 28 hours, far longer than a visit.
constexpr float kEndless = 100000.0f;

constexpr cDustCurtain kDust1{EV_SCENE_45_DUST1_FALL, EV_SCENE_45_DUST1_STOP, 0.35f, 2.0f};
constexpr cDustCurtain kDust2{EV_SCENE_45_DUST2_FALL, EV_SCENE_45_DUST2_STOP, 0.35f, 3.0f};

constexpr cShake kShake{.layer = GROUP_ROOM, .duration = 0.5f, .interval = 0.08f, .offset = 0.005f, .scale = 0.015f,
                        .least = 0.005f, .tickEvent = EV_SCENE_45_SHAKE_TICK};

// What goes and what comes with the blown door.
constexpr int kGoneWithTheDoor[] = {CMP_LAMP_A, CMP_LAMP_B, CMP_LAMP_LIGHT_C, CMP_LAMP_LIGHT_A, CMP_LAMP_LIGHT_B,
                                    CMP_WATER_LIGHT_A, CMP_WATER_LIGHT_B, CMP_WATER_LIGHT_C, CMP_HELMET,
                                    CMP_HELMET_SHADOW, CMP_DOOR, CMP_LID_CLOSED, CMP_WOOD_PIECE, CMP_LID_OPEN,
                                    CMP_FUSE, CMP_FUSE_LOOSE, CMP_DYNAMITE_AT_DOOR};
// No id may stand in both lists: ShowRuins hides the first list and then shows this one, so a
// shared id would end up visible.
constexpr int kCameWithTheBlast[] = {CMP_LAMP_A_BROKEN, CMP_LAMP_B_BROKEN, CMP_DAYLIGHT_A, CMP_DAYLIGHT_B,
                                     CMP_RUIN_LIGHT, CMP_DOOR_BLOWN_A, CMP_DOOR_BLOWN_B, CMP_LID_BROKEN};

// Rocks a component about the pivot between amount and -amount. The -1 posts no event, as nothing
// waits for a sway to end.
void Swing(iGUIComponent* c, Vec2 pivot, float amount, int curve) {
  c->GetTransform()->RotateAbout(pivot, amount, -amount, kEndless, -1, curve);
}

}  // namespace

// ---------------------------------------------------------------- what the bits restore

// Lit and left before it burnt: it burns anew from its full length.
void cScene45::Relight() {
  Component(kRoom, CMP_FUSE_END)->SetEnabled(false);
  // The spark, the timer and the delayed end all start in LightFuse, so a fuse restored this way
  // takes the full four seconds again.
  Post(EV_SCENE_45_LIGHT_FUSE);
}

void cScene45::Ruins() {
  Post(EV_SCENE_45_SHOW_RUINS);
  Component(kRoom, CMP_FUSE_END)->SetEnabled(false);
  Component(kRoom, CMP_DOOR_SPOT)->SetEnabled(true);
}

void cScene45::FirstAftermath() {
  // Set before the show starts, so that leaving halfway through still counts as having seen it.
  SetOwnBit(BIT_AFTERMATH_SEEN);
  Post(EV_SCENE_45_AFTERMATH);
}

// ---------------------------------------------------------------- the sway and the aftermath

void cScene45::HelmetSwings() {
  RestartSound(SND_HELMET);
  Component(kRoom, CMP_HELMET)->GetTransform()->RotateAbout(kHelmetPivot, 0.01f, -0.05f, 0.3f, -1, kEaseThereAndBack);
}

// Runs one pass after Aftermath has started the smoke. The random ages serve only the first cloud;
// puffs born later begin at the start of their life.
void cScene45::SmokeAgeOff() { Emitter(kRoom, CMP_SMOKE)->SetRandomStartAge(false); }

// Reached when the smoke's five-second move in Aftermath ends. The motes take over here;
// SettledAftermath has no smoke to wait for and starts them itself.
void cScene45::SmokeDone() {
  Emitter(kRoom, CMP_SMOKE)->Stop();
  Emitter(kRoom, CMP_MOTES)->Start();
}

void cScene45::Shake() { Screen().Shake(kShake); }
void cScene45::Dust1() { kDust1.Start(Component(kRoom, CMP_DUST_1), Emitter(kRoom, CMP_DUST_1_PUFFS)); }
void cScene45::Dust1Falls() { kDust1.Fall(Component(kRoom, CMP_DUST_1)); }
void cScene45::Dust1Stops() { Emitter(kRoom, CMP_DUST_1_PUFFS)->Stop(); }
void cScene45::Dust2() { kDust2.Start(Component(kRoom, CMP_DUST_2), Emitter(kRoom, CMP_DUST_2_PUFFS)); }
void cScene45::Dust2Falls() { kDust2.Fall(Component(kRoom, CMP_DUST_2)); }
void cScene45::Dust2Stops() { Emitter(kRoom, CMP_DUST_2_PUFFS)->Stop(); }

// The intact room: the radio and the lamps sway, the helmet swings now and then.
void cScene45::StartSway() {
  for (int id : {CMP_RADIO, CMP_RADIO_LIGHT}) Swing(Component(kRoom, id), kRadioPivot, 0.013f, kEaseWobbleSlow);
  // Lamp A turns about kLampBPivot and lamp B about kLampAPivot. ShowRuins pairs the broken lamps
  // the same way, so a change to a pivot moves the intact and the broken lamp together.
  for (int id : {CMP_LAMP_A, CMP_LAMP_LIGHT_A}) Swing(Component(kRoom, id), kLampBPivot, 0.013f, kEaseWave);
  for (int id : {CMP_LAMP_B, CMP_LAMP_LIGHT_B}) Swing(Component(kRoom, id), kLampAPivot, 0.013f, kEaseWobble);
  StartRepeat(EV_SCENE_45_HELMET_SWING);
}

void cScene45::ShowRuins() {
  Component(kRoom, CMP_DOOR_SPOT)->SetHoverEvent(EV_CURSOR_NORTH);
  for (int id : {CMP_RADIO, CMP_RADIO_LIGHT}) Swing(Component(kRoom, id), kRadioPivot, 0.013f, kEaseWobbleSlow);
  // Hiding comes before showing, and the broken lamps get their own wider sways below: 0.023 and
  // 0.033 against 0.013 for the whole ones.
  for (int id : kGoneWithTheDoor) Component(kRoom, id)->SetVisible(false);
  for (int id : kCameWithTheBlast) Component(kRoom, id)->SetVisible(true);
  Swing(Component(kRoom, CMP_LAMP_A_BROKEN), kLampBPivot, 0.023f, kEaseWobble);
  Swing(Component(kRoom, CMP_LAMP_B_BROKEN), kLampAPivot, 0.033f, kEaseWave);
  // Visibility and input are separate switches: the loop above has hidden the helmet, and this
  // also stops it from answering the mouse.
  Component(kRoom, CMP_HELMET)->SetEnabled(false);
  Component(kRoom, CMP_CHEST_SPOT)->SetEnabled(false);
  Component(kDoor, CMP_DZ_SPOT)->SetEnabled(false);
}

// The spark runs along the fuse to the door in 4 s while the fuse
// shortens; a fuse lit again on a later visit burns from its full length.
void cScene45::LightFuse() {
  PostRemark(REMARK_FUSE);
  iGUIComponent* spark = Component(kRoom, CMP_SPARK);
  Emitter(kRoom, CMP_SPARK)->Start();
  spark->GetTransform()->MoveAlongCurve(kSparkPath[0], kSparkPath[1], kSparkPath[2], kSparkPath[3], kBurnTime, -1, 0,
                                         true);
  // Stopped first so that the progress BurnStep reads starts from zero even if the timer was still
  // running.
  burnTimer.Stop();
  burnTimer.Start(kBurnTime, 0.01f, EV_SCENE_45_FUSE_TICK, nullptr, -1, -1);
  // The spark's path, the timer and this event share kBurnTime, so the spark arrives, the fuse
  // stops shrinking and the burn ends together. Change the constant, not one of the three.
  Post(EV_SCENE_45_FUSE_BURNT).After(kBurnTime);
}

void cScene45::BurnStep() {
  // The fuse loses 13 % of its length over the burn. Halfway, after 2 s, u is 0.935, so a fuse
  // built 200 wide is drawn 187 wide.
  const float u = Lerp(1.0f, 0.87f, burnTimer.GetProgress());
  iGUIComponent* fuse = Component(kRoom, CMP_FUSE);
  // The texture is cut at the same u as the width. Changing the size alone would squeeze the whole
  // picture instead of shortening the fuse.
  fuse->SetTexCoord(2, Vec2(u, 1.0f));
  fuse->SetTexCoord(3, Vec2(u, 0.0f));
  // Worked out from the size as built, not from the current one; otherwise each tick would shrink
  // an already shortened fuse. fuseSize must be filled before the first tick, as it starts at
  // zero.
  fuse->SetSize(Vec2(u * fuseSize.x, fuseSize.y));
}

void cScene45::Aftermath() {
  PostRemark(RandomInt(61, 62));
  RestartSound(SND_AFTERMATH);
  Component(kRoom, CMP_TIMBER)->SetVisible(true);
  Component(kRoom, CMP_TIMBER_STANDING)->SetVisible(false);
  // The order of the show: the first dust at once, the timber and the second dust after 0.5 s, the
  // shake near the end of the fall, and the smoke gone after 5 s.
  Post(EV_SCENE_45_TIMBER_FALL).After(0.5f);
  Post(EV_SCENE_45_DUST1);
  Post(EV_SCENE_45_DUST2).After(0.5f);
  cEmitter* smoke = Emitter(kRoom, CMP_SMOKE);
  // Random ages must be on before the emitter starts: together with Simulate they give a cloud
  // that already hangs in the room, not one that begins with a single puff.
  smoke->SetRandomStartAge(true);
  smoke->Start();
  smoke->Simulate();
  Component(kRoom, CMP_SMOKE)->GetTransform()->MoveTo(Vec2(0.0f, 0.0f), Vec2(0.0f, -1.0f), 5.0f,
                                                      EV_SCENE_45_SMOKE_DONE, kEaseCubicInOut, true);
  Post(EV_SCENE_45_SMOKE_AGE_OFF).NextPass();
}

void cScene45::TimberFalls() {
  cAnimatedWindowUV2* timber = GridFlipbook(kRoom, CMP_TIMBER);
  timber->Restart();
  // The room shakes as the timber lands, at nine tenths of its strip: a strip of 2 s shakes the
  // room after 1.8 s. Taking the time from the strip keeps the two in step.
  Post(EV_SCENE_45_SHAKE).After(0.9f * timber->GetDuration());
}

// Seen before: the timber lies fallen and the motes drift.
void cScene45::SettledAftermath() {
  Emitter(kRoom, CMP_MOTES)->Start();
  Component(kRoom, CMP_TIMBER_STANDING)->SetVisible(false);
  cAnimatedWindowUV2* timber = GridFlipbook(kRoom, CMP_TIMBER);
  timber->SetVisible(true);
  // With so short a duration the strip is through its frames at once, so the fall is not seen
  // again. No shake is posted here either.
  timber->SetDuration(0.0001f);
  timber->Restart();
}

// ---------------------------------------------------------------- Update

void cScene45::UpdateScene(float t) {
  for (cVFXMeshRipple& r : ripples) r.Update();
  PulseDaylight(t);
}

// The daylight through the blown door and the ripples breathe slowly.
void cScene45::PulseDaylight(float t) {
  const auto pulse = [t](float k) { return Ease(1.0f, kEaseWave, k * t); };
  Component(kRoom, CMP_DAYLIGHT_A)->SetAlpha(0.25f + 0.5f * pulse(0.5f));
  // Counts on three consecutive ids from CMP_RIPPLE_FIRST. The ripples share the first daylight's
  // rate of 0.5; the second daylight pulses twice as fast and the ruin light slowest, at 0.3.
  for (int id = CMP_RIPPLE_FIRST; id < CMP_RIPPLE_FIRST + 3; ++id)
    Component(kRoom, id)->SetAlpha(0.5f + 0.5f * pulse(0.5f));
  Component(kRoom, CMP_DAYLIGHT_B)->SetAlpha(0.25f + 0.5f * pulse(1.0f));
  Component(kRoom, CMP_RUIN_LIGHT)->SetAlpha(0.25f + 0.5f * pulse(0.3f));
}
