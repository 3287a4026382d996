#pragma once

#include <array>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXLeaves.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "engine/vfx/cVFXRain.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor3_fountain/Scene38Ids.h"

// Location 38, the house front beyond the stone door of location 35. The
// front door opens on location 39 and the side path leads to 40; the page
// blowing about the yard carries the keypad code of location 49. The box's
// close-up takes the star in its lock, gives the horseshoe, and once the
// horse and the archer stand in their places opens its compartment on the
// sagittarius sign.
class cScene38 : public cSceneCartridge {
 public:
  cScene38();

  static constexpr int CART_SCENE_38 = scene38::CART_SCENE_38;

 protected:
  void AfterBuild() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;
  void RuleStep(int step) override;

 private:
  struct cGrass {
    int id;
    int size;  // cells a side
    float rate, spread;
    cTimer clock;
    std::vector<Vec3> rest;
  };

  void BuildEffects();
  void UpdateLights();
  void UpdateGrass();
  void UpdateLamps();
  void SetBoxLook(const wchar_t* picture);
  void SetSidePath(bool pageTaken);
  void OpenDoor();
  void TakePage();
  void FadeIn(int menu, int id, float duration);

  cVFXLeaves leaves;
  cVFXRain heavyRain;
  cVFXRain lightRain;
  cTimer stepClock;
  cTimer flickerClock;  // runs across visits: the lamps never start over
  cVFXSwing leafSwing;
  cVFXMeshRipple leafRipple;
  std::array<cGrass, 4> grass{};
};
