#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/vfx/cVFXRain.h"
#include "game/scenes/common/SceneWeather.h"
#include "game/scenes/common/cSceneHelper.h"

// The rain of an outdoor room: the interface's rain cycle answered with the
// room's own pair of events, which start and stop the room's layers of drops
// and the emitters that rain with them (rings on water).
struct cSceneRainValues {
  int onEvent = -1;   // the room's own events, posted by the answers below
  int offEvent = -1;
  int soundVariant = 0;  // of the rain sound the interface plays
  int volumeDesc = -1;
  int emitterMenu = -1;
  std::span<const int> emitters{};  // started and stopped with the drops
};

// Activate asks the interface whether it rains (RequestRain); its
// EV_RAIN_START is answered with onEvent and the rain sound, EV_RAIN_STOP
// with offEvent. The drops fall from onEvent to offEvent and are moved on
// every frame. The scene makes its layers in Load, where they stand in its
// menu's drawing order.
class cSceneRain : public cSceneHelper {
 public:
  cSceneRain(cSceneCartridge& scene, const cSceneRainValues& values) : cSceneHelper(scene), rain(values) {}

  // One more layer of drops and splashes (at most two), made now.
  cVFXRain& AddLayer(int menuId, const cRainLook& look, const std::wstring& pointFile);
  bool IsRaining() const { return raining; }

 protected:
  void OnActivate() override;
  void OnUpdate() override;
  bool OnEvent(const cEvent& event) override;
  void OnUnload() override;

 private:
  void Set(bool on);

  cSceneRainValues rain;
  std::array<cVFXRain, 2> layers;
  size_t count = 0;
  bool raining = false;
};
