#pragma once

#include <array>

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cVictimView.h"
#include "game/scenes/floor2_west/Scene25Ids.h"

class cMesh;

// Location 25, the victim's room. On the first visit the victim's picture
// pops up; the victim can be looked at closer; a radio line plays once; the
// panel box on the wall leads to its close-up scene until that is done.
// Flickering lights, fog, a turning wing picture, a swaying decoration and
// a looping strip keep the room alive.
class cScene25 : public cSceneCartridge {
 public:
  cScene25();

  static constexpr int CART_SCENE_25 = scene25::CART_SCENE_25;
  using enum scene25::eBit;
  using enum scene25::eMenu;

  // The light alphas of the last frame (components 1 and 3; component 2).
  float GetLightAlpha() const { return AlphaOf(scene25::CMP_LIGHT); }
  float GetGlowAlpha() const { return AlphaOf(scene25::CMP_GLOW); }
  float GetFlickerTime() const { return flickerClock.GetTime(); }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  int IntroTrack() const override;
  bool HoldsCondition(int id) override;

 private:
  float AlphaOf(int id) const;

  // The sway's clock and its gate run from the room's first frame in the
  // program run and are never reset, so the phase goes on from one visit to
  // the next.
  cTimer flickerClock;
  cTimer swayGate;
  bool clocksStarted = false;
  bool popupDue = false;
  cMesh* swayMesh = nullptr;
  std::array<D3DXVECTOR3, 16> baseVertex{};  // row * 4 + column; rows 2 and 3 are used
  cVictimView victim;
};
