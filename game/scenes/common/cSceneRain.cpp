/*
 * Runs a room's rain by answering events in two stages. The general start and stop events are
 * turned into the scene's own pair, and only that pair, coming back through OnEvent, calls Set,
 * which switches layers and emitters together. Layers must be added before the rain starts, since
 * Set reaches only those already counted.
 */
#include "game/scenes/common/cSceneRain.h"

#include "engine/core/cPost.h"
#include "engine/gui/iGUIComponent.h"
#include "engine/gui/iParticleEmitter.h"
#include "game/scenes/common/ScenePayloads.h"
#include "game/state/SceneEvents.h"

void cSceneRain::Build() { AddLayer(values.menu, values.look, Path(L"rain.txt")); }

cVFXRain& cSceneRain::AddLayer(int menuId, const cRainLook& look, const std::wstring& pointFile) {
  // With both slots taken, a third call sets up the last layer again instead of running past the
  // array.
  cVFXRain& layer = layers[count < layers.size() ? count++ : layers.size() - 1];
  SetupSceneRain(layer, menuId, look, pointFile);
  return layer;
}

void cSceneRain::OnActivate() { RequestRain(); }

void cSceneRain::OnUpdate() {
  for (size_t i = 0; i < count; ++i) layers[i].Update();
}

bool cSceneRain::OnEvent(const cEvent& e) {
  if (e.id == EV_RAIN_START) {
    AnswerRainStart(values.onEvent, values.soundVariant, values.volumeDesc);
  } else if (e.id == EV_RAIN_STOP) {
    Post(values.offEvent);
  } else if (e.id == values.onEvent || e.id == values.offEvent) {
    Set(e.id == values.onEvent);
  } else {
    return false;
  }
  return true;
}

void cSceneRain::Set(bool on) {
  raining = on;
  for (size_t i = 0; i < count; ++i) on ? layers[i].Start() : layers[i].Stop();
  for (int id : values.emitters)
    if (iGUIComponent* c = Component(values.menu, id))
      if (iParticleEmitter* e = c->AsParticleEmitter()) on ? e->Start() : e->Stop();
}

// The layers' components go with the scene's menus; the next Load builds
// them anew.
void cSceneRain::OnUnload() {
  for (size_t i = 0; i < count; ++i) layers[i].Stop();
  // The next Build starts again at the first slot.
  count = 0;
  raining = false;
}
