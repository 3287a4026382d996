/*
 * Shows rain as one drop emitter plus a set of splash windows, each replayed after its own random
 * wait. Setup makes the emitter and InitSplashes empties the splash set. Splash textures must be
 * added before the points, because AddSplash gives a new window the frames known at that moment.
 * Both setups write the same menu id, so emitter and splashes are looked up in the menu that was
 * set last. Update advances the splashes only while the running flag is set.
 */
#include "engine/vfx/cVFXRain.h"

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/core/cPointListFile.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/render/cResourceManager.h"

cGUIMenu* cVFXRain::Menu() const {
  cGUIManager* manager = cGUIManager::GetInstance();
  return manager && menuId >= 0 ? manager->GetMenu(menuId) : nullptr;
}

cEmitter* cVFXRain::FindEmitter() const {
  cGUIMenu* menu = Menu();
  iGUIComponent* c = menu && emitterId >= 0 ? menu->GetComponent(emitterId) : nullptr;
  return c ? c->AsEmitter() : nullptr;
}

// The kept slot is a hint and the id decides. If another component now stands there, the scan
// finds the id and stores its index for the next call; slot -1 records that the window is gone.
iGUIComponent* cVFXRain::FindSplash(cGUIMenu* menu, cRainSplash& s) const {
  if (!menu) return nullptr;
  iGUIComponent* c = menu->GetComponentAt(s.slot);
  if (c && c->GetId() == s.id) return c;
  for (int i = 0, n = menu->GetComponentCount(); i < n; ++i) {
    c = menu->GetComponentAt(i);
    if (c->GetId() == s.id) {
      s.slot = i;
      return c;
    }
  }
  s.slot = -1;
  return nullptr;
}

void cVFXRain::Setup(int newMenuId, int newEmitterId, int dropsPerSecond, cTexture* dropTexture, int group) {
  menuId = newMenuId;
  emitterId = newEmitterId;
  running = false;
  runningTime = 0;
  timer.Reset();
  cGUIMenu* menu = Menu();
  if (menuId < 0 || emitterId < 0 || !menu || menu->HasComponent(emitterId)) {
    LOG_ERROR_EVENTS();
    return;
  }
  Vec2 drop;
  GetTextureWorldSize(&drop, dropTexture);
  // Drops get half the texture's height: a world size of 0.1 by 0.4 becomes 0.1 by 0.2.
  drop.y /= 2;
  Vec2 screen;
  GetWorldScreenSize(&screen);
  cEmitter* e = cGUIManager::GetInstance()->AddEmitter(menuId);
  // Slanted to the left and falling; drops keep their size.
  e->Create(group, emitterId, screen, Vec2(0.1f, 1.0f), dropTexture, Vec2(0.5f, 1.25f), drop, drop,
            Vec2(-0.3f, -3.0f), Vec2(-0.3f, -2.75f), Vec2(0.25f, 0.25f), 0, dropsPerSecond, 0, 0, Vec2(255, 255),
            Vec2(255, 255), Vec2(255, 255), 2 * dropsPerSecond);
  e->SetUpdateInterval(0.03f);
  // Source alpha over inverse source alpha instead of the additive default.
  e->SetRenderStates(3, 5, 6, 4, 2, 0);
  e->SetTextureFilter(2);
}

void cVFXRain::SetArea(const Vec2& size, const Vec2& centre) {
  cEmitter* e = FindEmitter();
  if (!e) {
    LOG_ERROR_EVENTS();
    return;
  }
  e->SetSize(size);
  e->SetCenter(centre);
}

void cVFXRain::InitSplashes(int newMenuId, int firstId, float animationTime, float lifetime, cTexture* firstFrame,
                            int group) {
  runningTime = 0;
  timer.Reset();
  splashFrames.clear();
  splashes.clear();
  splashGroup = group;
  menuId = newMenuId;
  firstSplashId = firstId;
  // Frame 0 also sets the size of each splash window in AddSplash; textures added later only add
  // frames.
  splashFrames.push_back(firstFrame);
  splashAnimationTime = animationTime;
  splashLifetime = lifetime;
}

void cVFXRain::LoadSplashPoints(const wchar_t* file, const wchar_t* beginName, const wchar_t* endName) {
  cPointListFile& source =
      cResourceManager::GetInstance()->GetPointListFile(cResourceManager::ePointListReader::RainSplashes);
  if (!source.OpenOrReport(file)) return;
  // The callback cannot stop the reading, so this flag makes it skip the points that follow the
  // first failure.
  bool adding = true;
  source.ReadSection(beginName, endName, [&](const Vec2& p) {
    if (!adding) return;
    if (GetSplashCount() >= kMaxSplashes) {
      LOG_ERROR_EVENTS();
      cLog::GetInstance().LogInt(L"Rain splashes kept", kMaxSplashes);
      adding = false;
    } else {
      adding = AddSplash(p);
    }
    if (!adding) LogDataFile(file);
  });
}

bool cVFXRain::AddSplash(const Vec2& position) {
  cGUIMenu* menu = Menu();
  // Ids run on from the first: with first id 500 and three splashes, the next is 503. A failure
  // adds nothing, so another call would try the same id again.
  const int id = firstSplashId + int(splashes.size());
  if (splashFrames.empty() || firstSplashId < 0 || !menu || GetSplashCount() >= kMaxSplashes ||
      menu->HasComponent(id)) {
    LOG_ERROR_EVENTS();
    return false;
  }
  Vec2 size;
  GetTextureWorldSize(&size, splashFrames[0]);
  // Size and duration each vary by up to a tenth: an animation time of 0.5 gives 0.45 to 0.55.
  float scale = RandomFloat(0.9f, 1.1f) * splashScale;
  float duration = RandomFloat(0.9f, 1.1f) * splashAnimationTime;
  cAnimatedWindow* w = cGUIManager::GetInstance()->AddAnimatedWindow(menuId);
  w->Create(splashGroup, id, Vec2(0, 0), size * scale, duration, 0);
  for (cTexture* frame : splashFrames) w->AddFrame(frame, 1);
  w->SetCenter(position);
  w->SetVisible(false);
  cRainSplash s;
  s.id = id;
  // The slot is set only if the new window really stands last in the menu; otherwise FindSplash
  // settles it on first use.
  const int last = menu->GetComponentCount() - 1;
  if (menu->GetComponentAt(last) == w) s.slot = last;
  // A lifetime of 2 gives a wait between 2 and 3 seconds, drawn once and kept for every replay of
  // this splash.
  s.interval = RandomFloat(splashLifetime, splashLifetime + 1);
  // Each starts part of the way into its wait, so they do not play together.
  s.elapsed = RandomFloat(0, s.interval);
  splashes.push_back(s);
  return true;
}

void cVFXRain::SetAlpha(float emitterAlpha, float splashAlpha) {
  cGUIMenu* menu = Menu();
  for (cRainSplash& s : splashes)
    if (iGUIComponent* c = FindSplash(menu, s)) c->SetAlpha(splashAlpha);
  if (cEmitter* e = FindEmitter()) e->SetAlpha(emitterAlpha);
}

void cVFXRain::Start() {
  timer.Reset();
  if (menuId >= 0 && emitterId >= 0) {
    if (cEmitter* e = FindEmitter()) e->Start();
    else LOG_ERROR_EVENTS();
  }
  // This does not depend on the emitter, so splashes can play where no emitter was set up.
  if (menuId >= 0 && firstSplashId >= 0) running = true;
}

void cVFXRain::Stop() {
  // Also safe on a rain whose Setup failed: there is simply nothing to stop.
  if (cEmitter* e = FindEmitter()) e->Stop();
  running = false;
  cGUIMenu* menu = Menu();
  for (cRainSplash& s : splashes)
    if (iGUIComponent* c = FindSplash(menu, s)) c->SetVisible(false);
  runningTime = 0;
}

void cVFXRain::Update() {
  timer.Update();
  if (!running) return;
  const float dt = timer.GetDelta();
  runningTime += dt;
  // Splash waits stand still until the running time has passed 0.4 seconds.
  if (!(runningTime > 0.4f) || splashes.empty()) return;
  cGUIMenu* menu = Menu();
  for (cRainSplash& s : splashes) {
    s.elapsed += dt;
    if (s.interval <= s.elapsed) {
      // Starting again from 0 drops any overshoot: with an interval of 2 and 2.3 elapsed, the 0.3
      // is lost and one replay follows. Doing it before the lookup means a missing window is
      // searched for once per interval, not every frame.
      s.elapsed = 0;
      iGUIComponent* c = FindSplash(menu, s);
      cAnimatedWindow* w = c ? c->AsAnimatedWindow() : nullptr;
      if (!w) continue;
      w->SetVisible(true);
      w->Restart();
    }
  }
}
