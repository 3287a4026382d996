/*
 * Lays out one menu from a table of values in a single pass: panel, looping picture, close button,
 * texts, frame, title and arrow. The panel's centre is given in design pixels and goes through
 * VirtualToWorld, while the illustration's and the arrow's centres are used as world units. The
 * code neither shows the pop-up nor answers its clicks; the close button only carries the event
 * named in the values.
 */
#include "game/scenes/common/cTipsPopup.h"

#include "engine/core/Utils.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/scenes/common/ScenePopups.h"
#include "game/state/SharedIds.h"

void cTipsPopup::Build() {
  cGUIManager* gui = Gui();
  if (!gui || !CreateMenu(tips.menu)) return;
  Vec2 origin, centre;
  GetVirtualOriginWorld(&origin);
  VirtualToWorld(&centre, tips.centreX, tips.centreY);

  AddScreenShade(tips.menu, 0, 1, 0.0f);
  cTexture* panelTexture = FindTexture(tips.panel);
  cWindow* panel = gui->AddWindow(tips.menu)->Create(0, 1, panelTexture, origin, GetTextureWorldSize(panelTexture));
  panel->SetCenter(centre);
  panel->SetPixelHitTest(true, 0.0f);

  // The first picture alone sets the size of the animated window.
  cTexture* first = Tex(tips.illustration[0]);
  cAnimatedWindow* picture = gui->AddAnimatedWindow(tips.menu);
  picture->Create(0, 2, origin, GetTextureWorldSize(first), tips.illustrationTime, 0);
  for (const wchar_t* frame : tips.illustration) picture->AddFrame(Tex(frame), 1);
  picture->SetLoop(true);
  // World y grows upward, so two pixels down is a subtraction while one pixel right is an
  // addition.
  const Vec2 nudge = PixelsToWorldSize(1, 2);
  picture->SetCenter(Vec2(tips.illustrationCentre.x + nudge.x, tips.illustrationCentre.y - nudge.y));
  picture->SetPixelHitTest(true, 0.0f);

  // Without a button only its hit test is skipped, and the rest is still built.
  if (cButton* close = AddPopupButton(tips.menu, 3, L"data/mainmenu/close", tips.closeCentre, tips.closeEvent))
    close->SetPixelHitTest(true, 0.0f);

  const Vec2 textBox(0.4f, 0.2f);
  AddPopupText(tips.menu, 4, FONT_TIMES_23, kTextWordBreak, textBox, tips.textKeys[0], tips.textCentres[0]);
  AddPopupText(tips.menu, 5, FONT_TIMES_23, kTextWordBreak, textBox, tips.textKeys[1], tips.textCentres[1]);
  PostPopupFrame(tips.menu, tips.frameWidth, tips.frameHeight, tips.centreX, tips.centreY);
  AddPopupText(tips.menu, 6, FONT_TIMES_30, kTextCentredWordBreak, Vec2(0.3f, 0.1f), tips.titleKey, tips.titleCentre);

  cTexture* arrow = Tex(tips.arrow);
  cWindow* pointer = gui->AddWindow(tips.menu)->Create(0, 7, arrow, origin, GetTextureWorldSize(arrow));
  pointer->SetCenter(tips.arrowCentre);
}
