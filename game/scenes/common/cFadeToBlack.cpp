/*
 * Start finds the shade window by the menu and window ids that Build gave it, so Build has to run
 * first.
 */
#include "game/scenes/common/cFadeToBlack.h"

#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "engine/render/RenderStates.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/scenes/common/ScenePopups.h"

void cFadeToBlack::Build() {
  if (!CreateMenu(menu)) return;
  if (cWindow* black = AddScreenShade(menu, window, 0, 1.0f)) {
    black->SetTextureFilter(kFilterLinear);
    // Matches the 0 that Start's fade begins from, so the veil does not jump when shown.
    black->SetAlpha(0.0f);
  }
}

void cFadeToBlack::Start(float seconds, int endEvent) {
  if (cGUIManager* gui = Gui()) gui->ShowMenu(menu, false, false);
  if (cGUITransform* fade = Component(menu, window)->GetTransform()) fade->Fade(0.0f, 1.0f, seconds, endEvent);
}
