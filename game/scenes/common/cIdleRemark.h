#pragma once

#include <array>

#include "game/scenes/common/cSceneHelper.h"

// A room that answers the interface's idle tick with the player's idle
// remark (AnswerIdleTick), except while one of its `quiet` menus is shown
// (a speech bar, a pop-up over the room).
class cIdleRemark : public cSceneHelper {
 public:
  explicit cIdleRemark(cSceneCartridge& scene, std::array<int, 2> quiet = {-1, -1})
      : cSceneHelper(scene), quietMenus(quiet) {}

 protected:
  bool OnEvent(const cEvent& event) override;

 private:
  std::array<int, 2> quietMenus;
};
