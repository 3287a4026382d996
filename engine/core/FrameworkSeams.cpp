#include "engine/core/FrameworkSeams.h"

#include <algorithm>

#include "engine/core/FrameworkAdapters.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cEventTimer.h"
#include "engine/core/cPost.h"
#include "engine/core/cStandInGui.h"

namespace {

// A device that is always there and never fails; draws nothing.
class cStandInGraphics : public iFrameworkGraphics {
 public:
  void Init(plat::iWindow*, bool fullscreen) override {
    initialised = true;
    this->fullscreen = fullscreen;
  }
  bool IsInitialised() override { return initialised; }
  void SetCompatibilityMode() override {}
  void GetWindowSize(float& width, float& height) override {
    width = 1024.0f;
    height = 768.0f;
  }
  void LogAdapterInfo() override {}
  void RefreshWindowInfo() override {}
  void OnDisplayChange(int, int) override {}
  bool IsFullscreen() override { return fullscreen; }
  // forceWindowed wins over the toggle: a windowed device stays windowed, where a plain toggle
  // would make it fullscreen.
  void ToggleFullscreen(bool forceWindowed) override { fullscreen = forceWindowed ? false : !fullscreen; }
  void GetWindowTopLeft(int& left, int& top) override { left = top = 0; }
  eCooperation TestCooperativeLevel() override { return eCooperation::Ok; }
  bool ResetDevice() override { return true; }
  bool IsScaledMode() override { return false; }
  bool IsPortraitDisplay() override { return false; }
  bool HasTransitionTarget() override { return initialised; }
  void ResetSpriteStateCache() override {}
  // From here to Present each step reports success, since a false would make the framework log a
  // failed drawing step.
  bool BeginScene() override { return true; }
  bool ClearPortraitBackBuffer() override { return true; }
  bool SaveBackBuffer() override { return true; }
  bool HasSavedBackBuffer() override { return true; }
  bool SetScaleTarget() override { return true; }
  bool SetTransitionTarget() override { return true; }
  bool Clear() override { return true; }
  bool StretchScaleToTransition() override { return true; }
  bool StretchScaleToBackBuffer(bool) override { return true; }
  bool StretchTransitionToBackBuffer() override { return true; }
  bool RestoreBackBuffer() override { return true; }
  bool EndScene() override { return true; }
  bool Present() override { return true; }
  void PauseAllResources() override {}
  void ResumeAllResources() override {}
  void ReleaseAllResources() override {}
  void Destroy() override { initialised = false; }

 private:
  bool initialised = false;
  bool fullscreen = false;
};

// No sound device: volumes are kept, nothing plays.
class cStandInSound : public iFrameworkSound {
 public:
  void Init(int) override {}
  bool HasEngine() override { return false; }
  void SetMusicVolume(float v) override { volumes[0] = v; }
  void SetAmbienceVolume(float v) override { volumes[1] = v; }
  void SetEffectsVolume(float v) override { volumes[2] = v; }
  void SetVoiceVolume(float v) override { volumes[3] = v; }
  float GetMusicVolume() override { return volumes[0]; }
  float GetAmbienceVolume() override { return volumes[1]; }
  float GetEffectsVolume() override { return volumes[2]; }
  float GetVoiceVolume() override { return volumes[3]; }
  void SuspendAll(bool) override {}
  void Update() override {}
  void OnEvent(int, void*, int) override {}
  void ClearVolumeFactors() override {}
  void StopAmbientSound(int, float) override {}
  void Destroy() override {}

 private:
  // Order: music, ambience, effects, voice. The setters and getters share these indices and do not
  // clamp.
  float volumes[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// No player profiles: the options keep their defaults.
class cStandInProfiles : public iFrameworkProfiles {
 public:
  void Start() override {}
  bool HasCurrentProfile() override { return false; }
  std::wstring GetCurrentProfileName() override { return {}; }
  cFrameworkOptions& GlobalOptions() override { return options; }
  void CopyProfileOptionsToGlobal() override {}
  void CopyGlobalOptionsToProfile() override {}

 private:
  cFrameworkOptions options;
};

}  // namespace

// The stand-ins live for the whole process (nothing may outlive them).
iFrameworkProfiles& StandInProfiles() {
  // Held by pointer and never deleted, so no destructor runs at exit and other static destructors
  // can still call it.
  static cStandInProfiles* profiles = new cStandInProfiles();
  return *profiles;
}

namespace {

// Not owned: whoever installs an object must keep it alive until it is replaced or set back to
// null. A reference fetched earlier does not follow a later change.
iFrameworkGraphics* g_graphics = nullptr;
iFrameworkGui* g_gui = nullptr;
iFrameworkSound* g_sound = nullptr;
iFrameworkProfiles* g_profiles = nullptr;
FrameworkFrontEndMaker g_makeFrontEnd = nullptr;

}  // namespace

cStandInGui& StandInGui() {
  static cStandInGui* gui = new cStandInGui();
  return *gui;
}

iFrameworkGraphics& StandInGraphics() {
  static cStandInGraphics* graphics = new cStandInGraphics();
  return *graphics;
}
iFrameworkSound& StandInSound() {
  static cStandInSound* sound = new cStandInSound();
  return *sound;
}

iFrameworkGraphics& FrameworkGraphics() { return g_graphics ? *g_graphics : Direct3D9Adapter(); }
iFrameworkGui& FrameworkGui() { return g_gui ? *g_gui : GuiManagerAdapter(); }
iFrameworkSound& FrameworkSound() { return g_sound ? *g_sound : SoundEngineAdapter(); }
iFrameworkProfiles& FrameworkProfiles() { return g_profiles ? *g_profiles : StandInProfiles(); }

void SetFrameworkGraphics(iFrameworkGraphics* graphics) { g_graphics = graphics; }
void SetFrameworkGui(iFrameworkGui* gui) { g_gui = gui; }
void SetFrameworkSound(iFrameworkSound* sound) { g_sound = sound; }
void SetFrameworkProfiles(iFrameworkProfiles* profiles) { g_profiles = profiles; }
void SetFrameworkFrontEnd(FrameworkFrontEndMaker make) { g_makeFrontEnd = make; }

// Null when no maker is installed, so the caller must test the result; otherwise the caller owns
// the object.
std::unique_ptr<iFrameworkFrontEnd> MakeFrameworkFrontEnd() {
  return g_makeFrontEnd ? g_makeFrontEnd() : nullptr;
}

// ---------------------------------------------------------------- stand-in GUI

void cStandInGui::Update() {
  // The queue pass runs before the timers, so anything they add to the queue waits for a later
  // pass.
  cEventManager::GetInstance().Update();
  cEventTimer::UpdateAll();
}

cStandInGui::cComponent* cStandInGui::Find(int menuId, int componentId) {
  // Uses find because operator[] would create an empty menu for an unknown id. The pointer
  // returned leads into the menu's own storage, so use it before components are added or the menu
  // is deleted.
  auto menu = menus.find(menuId);
  if (menu == menus.end()) return nullptr;
  for (cComponent& c : menu->second) {
    if (c.id == componentId) return &c;
  }
  return nullptr;
}

void cStandInGui::QueueDeleteMenu(int menuId) {
  // The menu goes at once, despite the queued name. Hiding it first keeps a deleted id out of the
  // shown list.
  HideMenu(menuId);
  menus.erase(menuId);
}

void cStandInGui::AddPlainWindow(int menuId, int componentId) {
  // operator[] creates the menu when it is missing. A second add with the same id changes nothing,
  // so the component keeps its alpha, colour and texture.
  if (Find(menuId, componentId) == nullptr) menus[menuId].push_back({componentId, 1.0f});
}

int cStandInGui::GetComponentCount(int menuId) {
  auto menu = menus.find(menuId);
  return menu == menus.end() ? 0 : static_cast<int>(menu->second.size());
}

int cStandInGui::GetComponentIdAt(int menuId, int index) {
  auto menu = menus.find(menuId);
  // Indices follow the order of adding: after components 7 and 3, index 0 gives 7 and index 2
  // gives -1.
  if (menu == menus.end() || index < 0 || index >= static_cast<int>(menu->second.size())) return -1;
  return menu->second[index].id;
}

// Both flags are ignored, and an unknown menu is not shown. The test for a shown menu keeps its id
// from being listed twice.
void cStandInGui::ShowMenu(int menuId, bool, bool) {
  // Showing a shown menu does not move it.
  if (MenuExists(menuId) && !IsMenuShown(menuId)) shown.push_back(menuId);
}

void cStandInGui::HideMenu(int menuId) { std::erase(shown, menuId); }

void cStandInGui::BringMenuToFront(int menuId) {
  // Without this test a hidden menu would become shown. With 1, 2, 3 shown, bringing 1 to the
  // front leaves 2, 3, 1.
  if (!IsMenuShown(menuId)) return;
  HideMenu(menuId);
  shown.push_back(menuId);
}

bool cStandInGui::IsMenuShown(int menuId) {
  return std::find(shown.begin(), shown.end(), menuId) != shown.end();
}

float cStandInGui::GetAlpha(int menuId, int componentId) {
  cComponent* c = Find(menuId, componentId);
  return c ? c->alpha : 0.0f;
}

void cStandInGui::SetWindowTexture(int menuId, int componentId, cTexture* texture, bool) {
  if (cComponent* c = Find(menuId, componentId)) c->texture = texture;
}

cTexture* cStandInGui::GetWindowTexture(int menuId, int componentId) {
  cComponent* c = Find(menuId, componentId);
  return c ? c->texture : nullptr;
}

void cStandInGui::SetColor(int menuId, int componentId, float r, float g, float b) {
  if (cComponent* c = Find(menuId, componentId)) {
    c->color[0] = r;
    c->color[1] = g;
    c->color[2] = b;
  }
}

void cStandInGui::GetColor(int menuId, int componentId, float rgb[3]) {
  cComponent* c = Find(menuId, componentId);
  // A missing component gives -1 in each channel, so rgb is filled either way.
  for (int i = 0; i < 3; ++i) rgb[i] = c ? c->color[i] : -1.0f;
}

void cStandInGui::SetAlpha(int menuId, int componentId, float alpha) {
  if (cComponent* c = Find(menuId, componentId)) c->alpha = alpha;
}

void cStandInGui::Fade(int menuId, int componentId, float, float to, float seconds, int endEvent, int, float) {
  cComponent* c = Find(menuId, componentId);
  // Without the component no end event is posted, so a caller must not count on one.
  if (c == nullptr) return;
  // The alpha takes its final value now, with from, ease and interval ignored: a fade to 0 already
  // reads 0 while its end event is pending. A negative to keeps the present alpha.
  if (to >= 0.0f) c->alpha = to;
  // The end comes when the fade's time has run, never within the call.
  if (seconds >= cEventManager::kDelayThreshold) {
    Post(endEvent).After(seconds);
  } else {
    Post(endEvent).NextPass();
  }
}

void cStandInGui::Destroy() {
  // End events of fades already posted are not withdrawn here.
  menus.clear();
  shown.clear();
}
