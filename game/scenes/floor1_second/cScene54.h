#pragma once

#include <array>

#include "engine/core/cTimer.h"
#include "game/scenes/common/cEntranceSparkles.h"
#include "game/scenes/common/cJournalPage.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_second/Scene54Ids.h"
#include "game/scenes/floor1_second/cHangingPiece.h"

// Location 54, a tree in the dark whose hanging pieces swing in a wandering
// wind, under a light that slowly dims and brightens. A journal page lies on
// the ground, a row of bottles rattles once (when the pointer passes them or
// a minute into the visit), and the glittering entrance leads into the
// study's hidden objects until they are all found.
class cScene54 : public cSceneCartridge {
 public:
  cScene54();

  static constexpr int CART_SCENE_54 = scene54::CART_SCENE_54;
  static constexpr int kPieces = 7;

 protected:
  void AfterBuild() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  void WindWander();
  void LightDim();
  void LightBrighten();
  void PlayBottles();
  void BottlesDone();
  void Swing();
  bool StudyPassed() const;

  cJournalPage journal{*this};
  cEntranceSparkles entrance;
  std::array<cHangingPiece, kPieces> pieces{};
  cTimer gust;  // the wind's swell; runs on from visit to visit
  bool gustStarted = false;
};
