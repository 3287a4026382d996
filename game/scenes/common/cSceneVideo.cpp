#include "game/scenes/common/cSceneVideo.h"

#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cLibtheoraPlayer.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/scenes/common/SceneEngine.h"

bool cSceneVideo::Open(cTextureList& textures, const wchar_t* file, const wchar_t* targetName) {
  Close();
  textures.AddVideoTarget(targetName);
  target = textures.Find(targetName);
  player = Resources()->CreateVideoPlayer();
  open = player != nullptr && player->Open(file, target);
  if (!open) return false;
  // Open leaves the clip decoding ahead; it waits at its start until Play.
  player->Pause();
  target->Fill(0.0f, 0.0f, 0.0f, 0.0f);
  return true;
}

cWindow* cSceneVideo::AddWindow(int menuId, int id, int group, float scale) {
  cGUIManager* gui = Gui();
  cWindow* window = gui ? gui->AddWindow(menuId) : nullptr;
  if (!window) return nullptr;
  if (!IsOpen()) {
    window->Create(group, id, GetNullTexture(), Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
    window->SetAlpha(0.0f);
    return window;
  }
  const Vec2 size = GetTextureWorldSize(target);
  return window->Create(group, id, target, Vec2(0.0f, 0.0f), Vec2(size.x * scale, size.y * scale));
}

void cSceneVideo::Play() {
  if (!IsOpen()) return;
  player->Play();
  player->Update();
}

void cSceneVideo::Update() {
  if (IsOpen()) player->Update();
}

float cSceneVideo::GetTime() const { return IsOpen() ? player->GetTime() : 0.0f; }
float cSceneVideo::GetDuration() const { return IsOpen() ? player->GetDuration() : 0.0f; }

// At the end of its time the clip is over in game time, whether or not its
// decoder has read the last frame yet.
bool cSceneVideo::IsDone() const {
  if (!IsOpen()) return true;
  const float duration = player->GetDuration();
  return player->IsDone() || (duration > 0.0f && player->GetTime() >= duration);
}

void cSceneVideo::Close() {
  if (player) {
    if (cResourceManager* resources = Resources()) resources->Remove(player);
  }
  player = nullptr;
  target = nullptr;  // released with the scene's picture list
  open = false;
}
