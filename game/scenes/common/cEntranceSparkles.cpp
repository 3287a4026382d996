/*
 * Builds and switches the group of particle emitters that marks the entrance to a hidden-object
 * scene. Standard, Compact and Faint prepare the values, each of the latter two altering the one
 * before it. CreateEntranceSparkles turns them into emitters with consecutive ids, by which the
 * start and stop calls find them again, so it must run first for the same menu. Starting and
 * stopping also set or clear a marker in the host scene's record in the player's profile.
 */
#include "game/scenes/common/cEntranceSparkles.h"

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/state/cPlayerProfile.h"

namespace {

constexpr int kLinearFilter = 2;
constexpr int kMaxParticles = 256;
constexpr int kTriangleEase = 106;  // grows to mid-life, shrinks back

// World size of a picture of w by h pixels, shrunk k times: 64 by 64 with k = 16 gives a sixteenth
// of its width and height.
Vec2 PixelsDivided(int w, int h, float k) {
  const Vec2 size = PixelsToWorldSize(w, h);
  return Vec2(size.x / k, size.y / k);
}

// Logs and returns null for an emitter that is not in the menu; the callers then skip it and go on
// with the others.
iParticleEmitter* FindEmitter(int menuId, int id) {
  cGUIManager* gui = Gui();
  cGUIMenu* menu = gui ? gui->GetMenu(menuId) : nullptr;
  iGUIComponent* c = menu ? menu->GetComponent(id) : nullptr;
  if (!c) {
    LOG_ERROR();  // started or stopped before it was created in that menu
    return nullptr;
  }
  return c->AsParticleEmitter();
}

// Needs a current profile with a record for the host scene; without either it logs an error and
// changes nothing, and the emitters are still started or stopped.
void SetHostMarker(int hostScene, bool on) {
  cPlayerProfile* profile = CurrentProfile();
  cSceneState* record = profile ? profile->GetSceneState(hostScene) : nullptr;
  if (!record) {
    LOG_ERROR();
    return;
  }
  if (on)
    record->SetMapHO(0);
  else
    record->ClearMapHO(0);
}

}  // namespace

// The base of the other two looks: a change here also reaches Compact and Faint wherever they do
// not set the value themselves.
cEntranceSparkleValues cEntranceSparkles::Standard(int hostScene) {
  cEntranceSparkleValues v;
  v.hostScene = hostScene;
  v.emitters[0] = {.texture = L"data/ui/vane_ho_smoke1.png", .area = {0.3f, 0.4f},
                   .offset = {0.0f, PixelsToWorldSize(0, 32).y}, .life = {2.0f, 3.0f},
                   .startSize = PixelsToWorldSize(32, 32), .endSize = PixelsToWorldSize(256, 256),
                   .speedMin = {-0.03f, -0.03f}, .speedMax = {0.03f, 0.03f}, .fade = {0.0f, 0.0f},
                   .burstPeriod = 1.0f, .rate = 16, .burst = 15, .sizeEase = kTriangleEase, .multiply = true};
  v.emitters[1] = {.texture = L"data/ui/vane_ho_microparticle.png", .area = {0.18f, 0.24f}, .life = {1.15f, 2.0f},
                   .startSize = {0.003f, 0.0045f}, .endSize = {0.003f, 0.0045f}, .speedMin = {-0.005f, -0.003f},
                   .speedMax = {0.005f, -0.0025f}, .fade = {0.2f, 0.1f}, .rate = 25, .alpha = 0.75f};
  v.emitters[2] = {.texture = L"data/ui/vane_ho_spark.png", .area = {0.3f, 0.4f}, .life = {0.9f, 1.0f},
                   .startSize = PixelsDivided(64, 64, 16), .endSize = PixelsDivided(64, 64, 4),
                   .speedMin = {0.0f, 0.02f}, .speedMax = {0.0f, 0.03f}, .fade = {0.5f, 0.5f}, .rate = 4,
                   .sizeEase = kTriangleEase, .alpha = 0.5f};
  v.emitters[3] = {.texture = L"data/ui/vane_ho_spark.png", .area = {0.3f, 0.4f}, .life = {0.75f, 1.25f},
                   .startSize = PixelsDivided(64, 64, 12), .endSize = PixelsDivided(64, 64, 2),
                   .speedMin = {0.0f, 0.05f}, .speedMax = {0.0f, 0.07f}, .fade = {0.3f, 0.3f}, .rate = 8,
                   .sizeEase = kTriangleEase, .alpha = 0.5f};
  // A copy of the fourth emitter with faster, sparser and more opaque sparks. The copy comes
  // before its own values are set, so later changes to the fourth belong above this line.
  v.emitters[4] = v.emitters[3];
  v.emitters[4].speedMin = {0.0f, 0.06f};
  v.emitters[4].speedMax = {0.0f, 0.08f};
  v.emitters[4].rate = 3;
  v.emitters[4].copies = 1;
  v.emitters[4].alpha = 0.75f;
  return v;
}

// The standard look drawn into a smaller space: another smoke picture without the upward offset,
// and narrower areas.
cEntranceSparkleValues cEntranceSparkles::Compact(int hostScene) {
  cEntranceSparkleValues v = Standard(hostScene);
  cEntranceEmitter& smoke = v.emitters[0];
  smoke.texture = L"data/ui/vane_ho_smoke0.png";
  smoke.area = {0.1f, 0.15f};
  smoke.offset = {};
  smoke.endSize = PixelsToWorldSize(128, 256);
  v.emitters[1].life = {0.1f, 0.15f};
  // Starts at 2 to reach only the spark emitters: the smoke has its own area above, and the
  // microparticles keep their standard 0.18 by 0.24.
  for (size_t k = 2; k < v.emitters.size(); ++k) v.emitters[k].area = {0.2f, 0.3f};
  return v;
}

// The compact look with thin smoke, 3 in place of 16 for the rate and 4 in place of 15 for the
// burst, but with twice the microparticle rate, 50 for 25.
cEntranceSparkleValues cEntranceSparkles::Faint(int hostScene) {
  cEntranceSparkleValues v = Compact(hostScene);
  cEntranceEmitter& smoke = v.emitters[0];
  smoke.startSize = PixelsToWorldSize(20, 20);
  smoke.rate = 3;
  smoke.burst = 4;
  v.emitters[1].rate = 50;
  return v;
}

void cEntranceSparkles::CreateEntranceSparkles(int menuId, Vec2 position) const {
  cGUIManager* gui = Gui();
  if (!gui) return;
  for (int k = 0; k < int(values.emitters.size()); ++k) {
    const cEntranceEmitter& e = values.emitters[size_t(k)];
    cEmitter* emitter = gui->AddEmitter(menuId);
    if (!emitter) continue;
    const Vec2 white(255.0f, 255.0f);
    // The id is the first emitter's plus the index, so the ids after EMIT_HO_ENTRANCE_SMOKE must
    // stay free for the whole array; Start and Stop work them out in the same way.
    emitter->Create(0, EMIT_HO_ENTRANCE_SMOKE + k, e.area, Vec2(position.x + e.offset.x, position.y + e.offset.y),
                    FindTexture(e.texture), e.life, e.startSize, e.endSize, e.speedMin, e.speedMax, e.fade,
                    e.burstPeriod, e.rate, e.burst, e.copies, white, white, white, kMaxParticles);
    // A negative curve or alpha means not given, and the emitter then keeps what it has after
    // Create.
    if (e.sizeEase >= 0) emitter->SetSizeEaseCurve(e.sizeEase);
    emitter->SetTextureFilter(kLinearFilter);
    if (e.multiply) emitter->SetBlendMode(false, false, false, true);
    if (e.alpha >= 0.0f) emitter->SetAlpha(e.alpha);
  }
}

// The marker is set before the emitters are looked up, so it is recorded even when the menu has
// none of them.
void cEntranceSparkles::StartEntranceSparkles(int menuId) const {
  SetHostMarker(values.hostScene, true);
  for (int k = 0; k < int(values.emitters.size()); ++k)
    if (iParticleEmitter* e = FindEmitter(menuId, EMIT_HO_ENTRANCE_SMOKE + k)) e->Start();
}

// Clears the marker that the start set; the emitters stay in the menu and can be started again.
void cEntranceSparkles::StopEntranceSparkles(int menuId) const {
  SetHostMarker(values.hostScene, false);
  for (int k = 0; k < int(values.emitters.size()); ++k)
    if (iParticleEmitter* e = FindEmitter(menuId, EMIT_HO_ENTRANCE_SMOKE + k)) e->Stop();
}
