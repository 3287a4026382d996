/*
 * Builds the menu button and the transition overlay, and stops and restarts the running game
 * around the options dialog. The two builders add their component to a menu of the GUI manager and
 * give up with a logged error when that yields none. PauseGame and ResumeGame are counterparts:
 * each goes through sounds, timers and resources, and then posts its event to tell the rest of the
 * program.
 */
#include "game/ui/UIGameMenu.h"

#include "engine/core/Rect4f.h"
#include "engine/core/Utils.h"
#include "engine/core/cPost.h"
#include "engine/core/cTimer.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cRenderTargetTexture.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/SharedIds.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"

namespace uigamemenu {

namespace {

// Timers of kind 0 are the game's; kind 1 are the frame and film-grain timers.
constexpr int kGameTimers = 0;
constexpr int kFrameTimers = 1;

// A picture that is not found is logged, but the null texture is still returned, so the button
// gets built without it.
cTexture* Picture(const wchar_t* file) {
  cTexture* texture = FindTexture(file);
  if (texture == GetNullTexture()) cLog::GetInstance().LogText(L"Interface picture not loaded: ", file);
  return texture;
}

// The captured last frame, when the device has made its capture target.
cTexture* TransitionPicture() {
  cDirect3D9Graphics* graphics = cDirect3D9Graphics::GetInstance();
  if (graphics == nullptr || !graphics->IsInitialized()) return nullptr;
  cRenderTargetTexture* target = graphics->GetTransitionTarget();
  return target != nullptr && target->IsValid() ? target : nullptr;
}

}  // namespace

void BuildMenuButton() {
  cTexture* normal = Picture(L"data/ui/uimenu0.png");
  cTexture* hover = Picture(L"data/ui/uimenu1.png");
  cTexture* pressed = Picture(L"data/ui/uimenu2.png");
  cButton* button = cGUIManager::GetInstance()->AddButton(MENU_UI_PANEL);
  if (button == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  Vec2 size;
  // The pressed picture's size is used for the button in all its states.
  pressed->GetWorldSize(&size);
  button->Create(0, kMenuButton, normal, hover, pressed, Vec2(0, 0), size);
  // The button is created at the origin and moved here, because its place is given by its centre
  // and not by its corner.
  button->SetCenter(Vec2(0.6864f, -0.551f));
  button->SetClipRect(Rect4f{0.6142f, -0.53f, 0.763f, -0.5751f}, false);
  button->SetClickEvent(EV_MENU_BUTTON_CLICKED);
}

// Placed at the screen's own top-left corner, which on a wide screen lies
// left of and above the design area by half the extra size.
void BuildTransition() {
  cWindow* overlay = cGUIManager::GetInstance()->AddWindow(MENU_TRANSITION);
  if (overlay == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  Vec2 topLeft, size;
  GetScreenOriginWorld(&topLeft);
  GetWorldScreenSize(&size);
  cTexture* captured = TransitionPicture();
  // Without a capture the null texture fills the window, and the zero colour below turns it black.
  overlay->Create(0, kTransition, captured != nullptr ? captured : GetNullTexture(), topLeft, size);
  if (captured == nullptr) overlay->SetColor(0.0f, 0.0f, 0.0f);
}

void OpenOptions() { Post(EV_OPEN_OPTIONS); }
int OpenOptionsEvent() { return EV_OPEN_OPTIONS; }

void PauseGame() {
  cSoundEngine::GetInstance().SuspendPlayingSounds(true);
  // The two numbers are the first and last kind to freeze, so 0 to 0 leaves the frame timers of
  // kind 1 running.
  cTimer::SetFrozenKinds(true, kGameTimers, kGameTimers);
  cResourceManager::GetInstance()->PauseAll();
  Post(EV_GAME_PAUSED);
}

void ResumeGame() {
  cSoundEngine::GetInstance().SuspendAll(false);
  // Covers kinds 0 to 1, wider than the pause, so frame timers run afterwards even if something
  // else had frozen them.
  cTimer::SetFrozenKinds(false, kGameTimers, kFrameTimers);
  // Without this step the timers would count the time spent in the pause as game time.
  cTimer::ResyncAll();
  cResourceManager::GetInstance()->ResumeAll();
  Post(EV_GAME_RESUMED);
}

}  // namespace uigamemenu
