#pragma once

#include <span>

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "game/scenes/common/cSceneHelper.h"

// The strip of the interface's panel along the bottom of the screen, as
// the close area of most tutorial pop-ups takes it (world points).
inline constexpr Vec2 kTutorialPanelStrip[] = {
    {-0.7706f, -0.3826f}, {-0.5375f, -0.3766f}, {-0.5089f, -0.4458f}, {0.551f, -0.4443f},  {0.5796f, -0.3345f},
    {0.7675f, -0.3466f},  {0.7675f, -0.518f},   {0.6142f, -0.524f},   {0.6142f, -0.5751f}, {-0.7706f, -0.5751f},
};

// A step pop-up of the tutorial, MENU_TUTORIAL_0 + step: 0 the close area
// over the whole screen, which takes a click only inside its polygon (the
// panel strip: a click there closes the step); 1 the background picture,
// pixel hit (a click of the close area over it does not close the step); 2
// the close button; 3 the skip-all button; 4 the step's text ("tutorialK"
// of the interface's table), then the frame; 5 the title ("tutorial"); 6
// the arrow pointing at what the step explains. The question that starts
// the tutorial has the same shape: a dark shade without events for 0, yes
// and no for 2 and 3, and no arrow. Centres are world units unless named in
// design pixels.
enum eTutorialPart : int {
  TUTORIAL_CLOSE_AREA = 0,
  TUTORIAL_BACKGROUND = 1,
  TUTORIAL_CLOSE = 2,
  TUTORIAL_SKIP_ALL = 3,
  TUTORIAL_TEXT = 4,
  TUTORIAL_TITLE = 5,
  TUTORIAL_ARROW = 6,
  TUTORIAL_YES = TUTORIAL_CLOSE,  // the question's buttons
  TUTORIAL_NO = TUTORIAL_SKIP_ALL,
};

struct cTutorialPopupValues {
  int step = -1;
  int centreX = 512;  // the background's centre and the frame's, design pixels
  int centreY = 384;
  int frameWidth = 480;
  int frameHeight = 240;
  const wchar_t* background = L"data/UI/uigenericmenubg.png";  // a full path
  int closeEvent = -1;                // the close button's and the close area's click
  std::span<const Vec2> closeArea = kTutorialPanelStrip;  // empty: the close area takes no click
  float shade = 0.0f;                 // the close area's opacity (the question darkens the room)
  const wchar_t* closeButton = L"data/mainmenu/close";  // pictures <name>0.png to <name>2.png
  const wchar_t* skipAllButton = L"data/ui/skipall";
  int skipAllEvent = 108198;          // EV_SKIP_ALL_TUTORIALS
  int textFont = 101007;              // FONT_TIMES_25
  Vec2 textBox{0.64f, 0.4f};
  Vec2 text{};
  Vec2 title{};
  Vec2 close{};
  Vec2 skipAll{};
  Rect4f closeHit{};    // not empty: the close button hits in this rectangle instead of its pixels
  Rect4f skipAllHit{};  // the same for the skip-all button
  const wchar_t* arrow = nullptr;  // a picture of the scene's folder; null: none
  Vec2 arrowCentre{};
};

// The tutorial's step pop-ups of a room: built hidden (the scene's Unload
// deletes them), opened over the room and closed again. The tutorial's
// flags live in the profile's `tutbits` word, shared by every room that
// shows a step.
class cTutorial : public cSceneHelper {
 public:
  using cSceneHelper::cSceneHelper;

  void BuildStep(const cTutorialPopupValues& popup);
  // The open sound, and the pop-up shown on top while clicks still reach
  // the menus below it.
  void OpenStep(int menuId);
  // A step's close event sent by `sender`: null is logged under `nullLine`
  // and nothing else happens; the close area clicked while the pointer lies
  // on the pop-up's picture does nothing; the close or skip-all button plays
  // the close sound. Then the pop-up is hidden and `closedEvent` queued for
  // the next pass (it gives the room its input back after this click has
  // been routed). True when the step closed: the caller sets its bits.
  bool CloseStep(int menuId, void* sender, int nullLine, int closedEvent);
  // The tutorial check `delay` seconds from now, any queued one cancelled.
  void PostCheck(float delay = 1.0f);
  bool Bit(int bit) const;
  void SetBit(int bit, bool on = true);
};
