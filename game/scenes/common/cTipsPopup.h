#pragma once

#include <array>

#include "engine/core/Vec2.h"
#include "game/scenes/common/cSceneHelper.h"

// The tips-and-tricks pop-up of a location: a framed panel with an
// illustration that plays in a loop, two texts and a title of the
// interface's text table, an arrow and a close button.
struct cTipsPopupValues {
  int menu = -1;
  int centreX = 777;  // the panel's centre and the frame's, design pixels
  int centreY = 330;
  const wchar_t* panel = L"data/UI/uigenericmenubg.png";
  std::array<const wchar_t*, 2> illustration{};  // pictures of the scene's folder, played in turn
  float illustrationTime = 1.25f;
  Vec2 illustrationCentre{};  // drawn one design pixel right and two down of it
  Vec2 closeCentre{};
  int closeEvent = -1;  // the close button's click (extra data: the button)
  const wchar_t* textKeys[2] = {L"tipstricks0", L"tipstricks1"};
  Vec2 textCentres[2] = {};
  const wchar_t* titleKey = L"tipstricks";
  Vec2 titleCentre{};
  const wchar_t* arrow = nullptr;  // a picture of the scene's folder
  Vec2 arrowCentre{};
  int frameWidth = 480;
  int frameHeight = 260;
};

// The tips pop-up, built hidden by Build (the scene shows and hides it; its
// Unload deletes it): 0 an invisible backdrop without events, 1 the panel
// (pixel hit), 2 the illustration, 3 the close button, 4 and 5 the texts,
// the frame, 6 the title, 7 the arrow.
class cTipsPopup : public cSceneHelper {
 public:
  cTipsPopup(cSceneCartridge& scene, const cTipsPopupValues& values) : cSceneHelper(scene), tips(values) {}
  void Build();

 private:
  cTipsPopupValues tips;
};
