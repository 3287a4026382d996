#include "game/scenes/common/cSceneRain.h"

#include "engine/core/cPost.h"
#include "game/scenes/common/ScenePayloads.h"
#include "game/state/SceneEvents.h"

void cSceneRain::Build() { SetupSceneRain(rain, values.menu, values.look, Path(L"rain.txt")); }

void cSceneRain::OnActivate() { RequestRain(); }

bool cSceneRain::OnEvent(const cEvent& e) {
  if (e.id == EV_RAIN_START) {
    AnswerRainStart(values.onEvent, values.soundVariant, values.volumeDesc);
  } else if (e.id == EV_RAIN_STOP) {
    Post(values.offEvent);
  } else if (e.id == values.onEvent) {
    rain.Start();
    raining = true;
  } else if (e.id == values.offEvent) {
    rain.Stop();
    raining = false;
  } else {
    return false;
  }
  return true;
}

void cSceneRain::OnUnload() {
  rain.Stop();
  raining = false;
}
