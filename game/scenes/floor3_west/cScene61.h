#pragma once

#include "game/scenes/common/cHOGameCartridge.h"
#include "game/scenes/floor3_west/Scene61Ids.h"

// Hidden-object scene 61, the cellar under the well yard (shown on the map
// as part of it). Thirty objects in two groups; the record's reward id
// chooses the hunt: the rubber band's hunt of group 1, or any other
// reward's of group 2. Four objects need a step first: a hat that lets out
// a rabbit and a piggy bank that breaks into coins (group 2), a button that
// punches out a boxing glove and bellows that blow up a balloon in four
// pumps (group 1).
class cScene61 : public cHOGameCartridge {
 public:
  cScene61();

  static constexpr int CART_SCENE_61 = scene61::CART_SCENE_61;
  // The games of the hunt, in the order of the scene's game rows.
  enum : int { BAND_GAME = 0, VALVE_GAME = 1 };

  int GetPumps() const { return pumps; }

 protected:
  void BuildMenus() override;
  void ResetGameVisit() override { pumps = 0; }
  void ActivateGame() override;
  void OnFound(int id) override;

 private:
  static const cHandlerRow kHandlers[];

  void HatClick();
  void RabbitClick(const cEvent& e);
  void PigClick();
  void PigFall();
  void PigBreak();
  void CoinsReady();
  void ButtonClick();
  void GloveOut();
  void GloveReady();
  void GloveClick(const cEvent& e);
  void BellowsClick();
  void BellowsReady();
  void BalloonFull();
  void PigBrokenLook();
  void GloveOutLook();
  void BalloonFullLook();

  int pumps = 0;
};
