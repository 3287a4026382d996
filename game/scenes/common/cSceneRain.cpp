#include "game/scenes/common/cSceneRain.h"

#include "engine/core/cPost.h"
#include "engine/gui/iGUIComponent.h"
#include "engine/gui/iParticleEmitter.h"
#include "game/scenes/common/ScenePayloads.h"
#include "game/state/SceneEvents.h"

cVFXRain& cSceneRain::AddLayer(int menuId, const cRainLook& look, const std::wstring& pointFile) {
  cVFXRain& layer = layers[count < layers.size() ? count++ : layers.size() - 1];
  SetupSceneRain(layer, menuId, look, pointFile);
  return layer;
}

void cSceneRain::OnActivate() {
  raining = false;
  RequestRain();
}

void cSceneRain::OnUpdate() {
  for (size_t i = 0; i < count; ++i) layers[i].Update();
}

bool cSceneRain::OnEvent(const cEvent& e) {
  if (e.id == EV_RAIN_START) {
    AnswerRainStart(rain.onEvent, rain.soundVariant, rain.volumeDesc);
  } else if (e.id == EV_RAIN_STOP) {
    Post(rain.offEvent);
  } else if (e.id == rain.onEvent || e.id == rain.offEvent) {
    Set(e.id == rain.onEvent);
  } else {
    return false;
  }
  return true;
}

void cSceneRain::Set(bool on) {
  raining = on;
  for (size_t i = 0; i < count; ++i) on ? layers[i].Start() : layers[i].Stop();
  for (int id : rain.emitters)
    if (iParticleEmitter* e = Component(rain.emitterMenu, id)->AsParticleEmitter()) on ? e->Start() : e->Stop();
}

// The layers' components go with the scene's menus; Load makes them anew.
void cSceneRain::OnUnload() {
  count = 0;
  raining = false;
}
