// The tutorial's step pop-ups, as the rooms that show them build, open and
// close them.
#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cTexture.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"

namespace {

constexpr int kCentredWordBreak = 21;

// No width or no height is enough: a rectangle of four zeros means that no hit area was given.
bool IsEmpty(const Rect4f& r) { return r.left == r.right || r.top == r.bottom; }

}  // namespace

// The menu id is the first tutorial menu plus the step, so step 2 builds MENU_TUTORIAL_0 + 2.
// Component ids are fixed: 0 the close area, 1 the background, 2 close, 3 skip all, 4 the text, 5
// the title, 6 the arrow. CloseTutorialStep tells its senders apart by 0 to 3, so the two must
// change together.
void cSceneCartridge::BuildTutorialPopup(const cTutorialPopupValues& p) {
  cGUIManager* gui = cGUIManager::GetInstance();
  const int menu = MENU_TUTORIAL_0 + p.step;
  if (!gui || !CreateSceneMenu(menu)) return;
  Vec2 origin, centre;
  GetVirtualOriginWorld(&origin);
  VirtualToWorld(&centre, p.centreX, p.centreY);

  // The close area: the whole screen, hit only inside its polygon.
  cWindow* area = gui->AddWindow(menu)->Create(1, 0, GetNullTexture(), origin, PixelsToWorldSize(1024, 1024));
  area->SetColor(0.0f, 0.0f, 0.0f);
  area->PushAlphaModifier(p.shade);
  // Without a polygon the area gets no click event, and only the buttons can close the pop-up.
  if (!p.closeArea.empty()) {
    area->SetClickEvent(p.closeEvent);
    for (const Vec2& point : p.closeArea) area->AddHitPoint(point, true);  // world points, kept relative
  }

  cTexture* backTexture = FindTexture(p.background);
  cWindow* back = gui->AddWindow(menu)->Create(0, 1, backTexture, origin, GetTextureWorldSize(backTexture));
  back->SetCenter(centre);
  // Hit by its pixels, not its whole rectangle; CloseTutorialStep relies on this test to tell a
  // click on the pop-up from one beside it.
  back->SetPixelHitTest(true, 0.0f);

  auto button = [&](int id, const wchar_t* name, Vec2 at, const Rect4f& hit, int click) {
    cTexture* t[3];
    // The three pictures of a button are numbered from 0: the name "close" loads close0.png,
    // close1.png and close2.png. The first one gives the button its size.
    for (int k = 0; k < 3; ++k) t[k] = FindTexture((std::wstring(name) + std::to_wstring(k) + L".png").c_str());
    cButton* b = gui->AddButton(menu);
    b->Create(0, id, t[0], t[1], t[2], origin, GetTextureWorldSize(t[0]));
    b->SetCenter(at);
    // A button without a hit rectangle of its own is hit by the pixels of its picture.
    if (IsEmpty(hit))
      b->SetPixelHitTest(true, 0.0f);
    else
      b->SetClipRect(hit, false);
    b->SetClickEvent(click);
  };
  button(2, p.closeButton, p.close, p.closeHit, p.closeEvent);
  button(3, p.skipAllButton, p.skipAll, p.skipAllHit, p.skipAllEvent);

  // Texts in the interface's colour with a drop shadow one pixel down right.
  auto text = [&](int id, int font, Vec2 box, const wchar_t* key, Vec2 at) {
    cText* label = gui->AddText(menu);
    label->Create(0, id, cFont::Find(font), kCentredWordBreak, origin, box, cTextTable::FindInAll(key));
    label->SetColor255(223, 193, 130);
    label->SetShadow(0.75f, PixelsToWorldSize(1, 1), ColorARGB(255, 0, 0, 0), Vec2(1.0f, 1.0f));
    label->SetCenter(at);
  };
  // Each step has its own text key, "tutorial3" for step 3, while the title below uses the plain
  // "tutorial" in every step.
  const std::wstring key = L"tutorial" + std::to_wstring(p.step);
  text(4, p.textFont, p.textBox, key.c_str(), p.text);
  cFrameLook look;
  look.centerX = p.centreX;
  look.centerY = p.centreY;
  look.decorUpper = look.decorTopLeft = look.decorTopRight = look.decorBottomLeft = look.decorBottomRight =
      look.title = true;
  cDialogFrameDesc frame = MakeDialogFrame(menu, p.frameWidth, p.frameHeight, look);
  // The pop-up brings its own close button, component 2, so the frame must not add a second.
  frame.closeButton = false;
  Post(EV_BUILD_DIALOG_FRAME).Data(&frame);
  text(5, FONT_TIMES_30, Vec2(0.3f, 0.1f), L"tutorial", p.title);

  // The arrow is optional and comes last, so leaving here still gives a complete pop-up.
  if (!p.arrow) return;
  cTexture* arrowTexture = Tex(p.arrow);
  cWindow* arrow = gui->AddWindow(menu)->Create(0, 6, arrowTexture, origin, GetTextureWorldSize(arrowTexture));
  arrow->SetCenter(p.arrowCentre);
}

void cSceneCartridge::OpenTutorialStep(int menuId) {
  Post(EV_PLAY_OPEN_SOUND);
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->ShowMenu(menuId, false, true);
}

// True only when the menu was told to hide and closedEvent was posted; a null sender is logged
// under nullLine and changes nothing.
bool cSceneCartridge::CloseTutorialStep(int menuId, void* sender, int nullLine, int closedEvent) {
  if (!sender) {
    LogErrorWithEvents(values.sourceName, nullLine);
    return false;
  }
  const iGUIComponent* from = static_cast<const iGUIComponent*>(sender);
  // The close area spans the screen, so a click on the pop-up can arrive as a click on component
  // 0. The pointer is therefore tested against the background before anything closes.
  if (from == FindComponent(menuId, 0)) {
    Vec2 pointer;
    GetMouseWorldPos(&pointer);
    iGUIComponent* back = FindComponent(menuId, 1);
    if (back && back->HitTest(pointer.x, pointer.y)) return false;  // a click on the pop-up itself
  }
  // Only the two buttons sound; a click beside the pop-up closes it silently.
  if (from == FindComponent(menuId, 2) || from == FindComponent(menuId, 3)) Post(EV_PLAY_CLOSE_SOUND);
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->HideMenu(menuId);
  // Held until the next queue pass, so its handler runs after the menu has been hidden.
  Post(closedEvent).NextPass();
  return true;
}

void cSceneCartridge::PostTutorialCheck(float delay) {
  // At most one check stays queued, and the latest call sets its time: a call with 5 s, then one
  // with 2 s a second later, gives a single check 3 s after the first call.
  cEventManager::GetInstance().CancelQueued(EV_TUTORIAL_CHECK);
  Post(EV_TUTORIAL_CHECK).Desc(0).After(delay);
}

bool cSceneCartridge::TutorialBit(int bit) const {
  const cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  // Without a current profile every bit reads as unset, and SetTutorialBit stores nothing.
  return profile && TestBit(profile->tutbits, bit);
}

void cSceneCartridge::SetTutorialBit(int bit, bool on) {
  if (cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile()) SetBit(&profile->tutbits, bit, on);
}
