#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/vfx/cVFXRain.h"
#include "game/scenes/common/SceneWeather.h"
#include "game/scenes/common/cSceneHelper.h"

// What an outdoor room's rain differs in: its look, its menu, the scene's
// own pair of events that start and stop it, what it asks of the rain
// sound, and the room's emitters that rain with it (rings on water).
struct cRainValues {
  cRainLook look{};
  int menu = -1;
  int onEvent = -1;
  int offEvent = -1;
  int soundVariant = -1;  // EV_SET_RAIN_SOUND_VARIANT's desc; -1 none
  int volumeDesc = -1;    // EV_PLAY_RAIN_SOUND's desc
  std::span<const int> emitters{};  // of `menu`, started and stopped with the drops
};

// The rain of an outdoor room. The scene builds it where it stands in the
// menu's drawing order (a second layer of drops, if the room has one, where
// that one stands); every Activate asks whether it rains (at once while it
// rains, else some 20 s later), EV_RAIN_START starts it through the scene's
// own event with its sound, EV_RAIN_STOP stops it, and it falls every frame
// until the visit ends.
class cSceneRain : public cSceneHelper {
 public:
  cSceneRain(cSceneCartridge& scene, const cRainValues& values) : cSceneHelper(scene), values(values) {}

  // Drops and splashes of the values' look (splash points from section
  // "rain0" of the scene's "rain.txt"), stopped.
  void Build();
  // One more layer of drops and splashes (at most two in all), stopped.
  cVFXRain& AddLayer(int menuId, const cRainLook& look, const std::wstring& pointFile);
  bool IsRaining() const { return raining; }

 protected:
  void OnActivate() override;
  void OnUpdate() override;
  bool OnEvent(const cEvent& event) override;
  void OnUnload() override;

 private:
  void Set(bool on);

  cRainValues values;
  std::array<cVFXRain, 2> layers;
  size_t count = 0;
  bool raining = false;
};
