/*
 * Builds tutorial steps as menus, shows them, and turns a click on one into a hidden menu plus a
 * follow-up event. Step number, menu id and text key are tied together: BuildStep derives the last
 * two from the first, and OpenStep and CloseStep then work on the menu id alone. CloseStep only
 * reports that the step closed; the caller records it through SetBit, which writes to the current
 * profile.
 */
#include "game/scenes/common/cTutorial.h"

#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/ScenePopups.h"
#include "game/state/cPlayerProfile.h"

namespace {

bool IsEmpty(const Rect4f& r) { return r.left == r.right || r.top == r.bottom; }

}  // namespace

void cTutorial::BuildStep(const cTutorialPopupValues& p) {
  cGUIManager* gui = Gui();
  const int menu = MENU_TUTORIAL_0 + p.step;
  if (!gui || !CreateMenu(menu)) return;
  Vec2 origin, centre;
  GetVirtualOriginWorld(&origin);
  VirtualToWorld(&centre, p.centreX, p.centreY);

  // The close area: the whole screen, hit only inside its polygon.
  cWindow* area = AddScreenShade(menu, TUTORIAL_CLOSE_AREA, 1, p.shade);
  if (area && !p.closeArea.empty()) {
    area->SetClickEvent(p.closeEvent);
    for (const Vec2& point : p.closeArea) area->AddHitPoint(point, true);  // world points, kept relative
  }

  cTexture* backTexture = FindTexture(p.background);
  cWindow* back = gui->AddWindow(menu)->Create(0, TUTORIAL_BACKGROUND, backTexture, origin, GetTextureWorldSize(backTexture));
  back->SetCenter(centre);
  back->SetPixelHitTest(true, 0.0f);

  auto button = [&](int id, const wchar_t* name, Vec2 at, const Rect4f& hit, int click) {
    cButton* b = AddPopupButton(menu, id, name, at, click);
    if (!b) return;
    if (IsEmpty(hit))
      b->SetPixelHitTest(true, 0.0f);
    else
      b->SetClipRect(hit, false);
  };
  button(TUTORIAL_CLOSE, p.closeButton, p.close, p.closeHit, p.closeEvent);
  button(TUTORIAL_SKIP_ALL, p.skipAllButton, p.skipAll, p.skipAllHit, p.skipAllEvent);

  // Step 3 goes into menu MENU_TUTORIAL_0 + 3 and shows the text under the key tutorial3.
  const std::wstring key = L"tutorial" + std::to_wstring(p.step);
  AddPopupText(menu, TUTORIAL_TEXT, p.textFont, kTextCentredWordBreak, p.textBox, key.c_str(), p.text);
  PostPopupFrame(menu, p.frameWidth, p.frameHeight, p.centreX, p.centreY);
  AddPopupText(menu, TUTORIAL_TITLE, FONT_TIMES_30, kTextCentredWordBreak, Vec2(0.3f, 0.1f), L"tutorial", p.title);

  if (!p.arrow) return;
  cTexture* arrowTexture = Tex(p.arrow);
  cWindow* arrow = gui->AddWindow(menu)->Create(0, TUTORIAL_ARROW, arrowTexture, origin, GetTextureWorldSize(arrowTexture));
  arrow->SetCenter(p.arrowCentre);
}

void cTutorial::OpenStep(int menuId) {
  Post(EV_PLAY_OPEN_SOUND);
  if (cGUIManager* gui = Gui()) gui->ShowMenu(menuId, false, true);
}

bool cTutorial::CloseStep(int menuId, void* sender, int nullLine, int closedEvent) {
  if (!sender) {
    LogLine(nullLine);
    return false;
  }
  // The sender must have been posted as an iGUIComponent pointer, since a cast from void* neither
  // checks nor adjusts it, and the comparisons below rely on the address.
  const iGUIComponent* from = static_cast<const iGUIComponent*>(sender);
  if (from == FindComponent(menuId, TUTORIAL_CLOSE_AREA)) {
    Vec2 pointer;
    GetMouseWorldPos(&pointer);
    iGUIComponent* back = FindComponent(menuId, TUTORIAL_BACKGROUND);
    if (back && back->HitTest(pointer.x, pointer.y)) return false;  // a click on the pop-up itself
  }
  // The close area gets here without a sound, and so does a sender that matches none of the parts;
  // both still close the step.
  if (from == FindComponent(menuId, TUTORIAL_CLOSE) || from == FindComponent(menuId, TUTORIAL_SKIP_ALL)) Post(EV_PLAY_CLOSE_SOUND);
  if (cGUIManager* gui = Gui()) gui->HideMenu(menuId);
  Post(closedEvent).NextPass();
  return true;
}

void cTutorial::PostCheck(float delay) {
  // Cancelling first means a second call restarts the wait: called at 0 s and again at 0.4 s with
  // the default delay, the check comes once, at 1.4 s.
  Events().CancelQueued(EV_TUTORIAL_CHECK);
  Post(EV_TUTORIAL_CHECK).Desc(0).After(delay);
}

bool cTutorial::Bit(int bit) const {
  const cPlayerProfile* profile = CurrentProfile();
  return profile && TestBit(profile->tutbits, bit);
}

void cTutorial::SetBit(int bit, bool on) {
  // The leading :: picks the free function; without it the lookup would stop at this member. With
  // no profile the write is dropped, and Bit then reads false.
  if (cPlayerProfile* profile = CurrentProfile()) ::SetBit(&profile->tutbits, bit, on);
}
