/*
 * Carries out the framework's GUI calls by forwarding them to the one GUI manager, or to a menu or
 * component found by its id. Lookups start again from the manager singleton, so the adapter holds
 * no state of its own. A missing manager, menu or component turns a command into nothing and a
 * query into a neutral answer such as null, 0, -1 or false. A menu therefore has to be created
 * before components are added to it, and a component before it is addressed by id.
 */
#include <algorithm>
#include "engine/core/FrameworkAdapters.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cText.h"
#include "engine/render/cFont.h"
#include "engine/render/cTexture.h"

namespace {

// The framework's GUI calls on the GUI manager.
class cGuiManagerAdapter : public iFrameworkGui {
 public:
  // Asked anew on each call instead of being stored, because Destroy deletes the manager and a
  // kept pointer would dangle.
  static cGUIManager* Gui() { return cGUIManager::GetInstance(); }
  static cGUIMenu* Menu(int menuId) {
    cGUIManager* gui = Gui();
    return gui ? gui->GetMenu(menuId) : nullptr;
  }
  // Resolves manager, menu and component in turn and stops at the first null, so a caller needs
  // one null check for all three cases.
  static iGUIComponent* Component(int menuId, int componentId) {
    cGUIMenu* menu = Menu(menuId);
    return menu ? menu->GetComponent(componentId) : nullptr;
  }

  void Update() override {
    if (cGUIManager* gui = Gui()) gui->Update();
  }
  void Render() override {
    if (cGUIManager* gui = Gui()) gui->Render();
  }
  void EndRender() override {
    if (cGUIManager* gui = Gui()) gui->EndRender();
  }
  bool MenuExists(int menuId) override { return Menu(menuId) != nullptr; }
  // Goes straight to one menu, past the manager's own Render, and does not check here whether that
  // menu is shown.
  void RenderMenu(int menuId) override {
    if (cGUIMenu* menu = Menu(menuId)) menu->Render();
  }
  void UpdateMenu(int menuId) override {
    if (cGUIMenu* menu = Menu(menuId)) menu->Update();
  }
  // Reaches the named menu alone, while OnLButtonHeld hands the same input to the manager.
  void MenuLButtonHeld(int menuId, float x, float y) override {
    if (cGUIMenu* menu = Menu(menuId)) menu->OnLButtonHeld(x, y);
  }
  void OnHover(float x, float y) override {
    if (cGUIManager* gui = Gui()) gui->OnHover(x, y);
  }
  void OnLButtonDown(float x, float y) override {
    if (cGUIManager* gui = Gui()) gui->OnLButtonDown(x, y);
  }
  void OnLButtonHeld(float x, float y) override {
    if (cGUIManager* gui = Gui()) gui->OnLButtonHeld(x, y);
  }
  void OnLButtonUp(float x, float y) override {
    if (cGUIManager* gui = Gui()) gui->OnLButtonUp(x, y);
  }
  void OnRButtonDown(float x, float y) override {
    if (cGUIManager* gui = Gui()) gui->OnRButtonDown(x, y);
  }
  void OnRButtonHeld(float x, float y) override {
    if (cGUIManager* gui = Gui()) gui->OnRButtonHeld(x, y);
  }
  void OnRButtonUp(float x, float y) override {
    if (cGUIManager* gui = Gui()) gui->OnRButtonUp(x, y);
  }
  void OnChar(wchar_t ch) override {
    if (cGUIManager* gui = Gui()) gui->OnChar(ch);
  }
  void OnKeyUp(int key) override {
    if (cGUIManager* gui = Gui()) gui->OnKeyUp(key);
  }

  void CreateMenu(int menuId) override {
    if (cGUIManager* gui = Gui()) gui->CreateMenu(menuId);
  }
  void QueueDeleteMenu(int menuId) override {
    if (cGUIManager* gui = Gui()) gui->QueueDeleteMenu(menuId);
  }
  // Covers the whole screen with a black window: position and size both come from the screen's
  // world extent. SetWindowTexture can later put a picture on it.
  void AddPlainWindow(int menuId, int componentId) override {
    cGUIManager* gui = Gui();
    // The menu is checked before the manager is asked for a window, so an unknown menu id adds
    // nothing. The other Add methods open with the same test.
    if (gui == nullptr || Menu(menuId) == nullptr) return;
    cWindow* window = gui->AddWindow(menuId);
    if (window == nullptr) return;
    Vec2 origin;
    Vec2 size;
    GetScreenOriginWorld(&origin);
    GetWorldScreenSize(&size);
    window->Create(0, componentId, guiseam::GetNullTexture(), origin, size);
    window->SetColor(0.0f, 0.0f, 0.0f);
  }
  void SetWindowTexture(int menuId, int componentId, cTexture* texture, bool ownSize) override {
    // The cast gives null both for a missing component and for one that is not a cWindow, so one
    // test covers both.
    auto* window = dynamic_cast<cWindow*>(Component(menuId, componentId));
    if (window == nullptr || texture == nullptr) return;
    window->SetTexture(texture);
    // White replaces the black set by AddPlainWindow, which would otherwise remain the window's
    // colour under the new texture.
    window->SetColor(1.0f, 1.0f, 1.0f);
    // With ownSize the window takes the texture's world size around its present centre; without it
    // the window keeps the size it has.
    if (ownSize) {
      Vec2 size;
      texture->GetWorldSize(&size);
      window->SetSizeKeepCenter(size);
    }
  }
  void AddAnimatedWindow(int menuId, int componentId, cTexture* texture, int cellWidth, int cellHeight,
                         float duration, bool loop) override {
    cGUIManager* gui = Gui();
    if (gui == nullptr || Menu(menuId) == nullptr) return;
    // Without a texture there is nothing to cut into frames, so a plain black window takes the id
    // and later lookups of that id still find a component.
    if (texture == nullptr) {
      AddPlainWindow(menuId, componentId);
      return;
    }
    cAnimatedWindowUV2* window = gui->AddAnimatedWindowUV2(menuId);
    if (window == nullptr) return;
    Vec2 origin;
    GetScreenOriginWorld(&origin);
    // A positive cellWidth selects a regular grid. With 0 or less the frames come from the
    // texture's atlas and cellHeight is ignored.
    if (cellWidth > 0) {
      // Whole columns times whole rows: a 512 by 256 texture with 128 by 128 cells gives 4 * 2 = 8
      // frames. Integer division drops a partial cell, so a width of 500 gives 3 columns. The max
      // keeps a cellHeight of 0 from dividing by zero.
      const int frames = (texture->GetWidth() / cellWidth) * (texture->GetHeight() / std::max(cellHeight, 1));
      window->CreateFromGrid(0, componentId, texture, frames, origin, cellWidth, cellHeight, duration, 0);
    } else {
      window->CreateFromAtlas(0, componentId, texture, origin, duration, 0);
    }
    window->SetLoop(loop);
  }
  void AddWindow(int menuId, int componentId, cTexture* texture, int group, float left, float top, float width,
                 float height) override {
    cGUIManager* gui = Gui();
    if (gui == nullptr || Menu(menuId) == nullptr) return;
    if (cWindow* window = gui->AddWindow(menuId)) {
      // A null texture is swapped for the engine's null texture, so Create receives a texture
      // object either way.
      window->Create(group, componentId, texture ? texture : guiseam::GetNullTexture(), Vec2{left, top},
                     Vec2{width, height});
    }
  }
  void AddText(int menuId, int componentId, int fontId, int format, float left, float top, float width,
               float height, const wchar_t* text) override {
    cGUIManager* gui = Gui();
    if (gui == nullptr || Menu(menuId) == nullptr) return;
    if (cText* label = gui->AddText(menuId)) {
      label->Create(0, componentId, cFont::Find(fontId), format, Vec2{left, top}, Vec2{width, height}, text);
    }
  }
  void SetText(int menuId, int componentId, const wchar_t* text) override {
    iGUIComponent* component = Component(menuId, componentId);
    if (cText* label = component ? component->AsText() : nullptr) label->SetText(text);
  }
  void AddHotlink(int menuId, int componentId, float left, float top, float width, float height) override {
    cGUIManager* gui = Gui();
    if (gui == nullptr || Menu(menuId) == nullptr) return;
    if (cHotlink* hotlink = gui->AddHotlink(menuId)) {
      hotlink->Create(0, componentId, Vec2{left, top}, Vec2{width, height});
    }
  }
  void SetColor(int menuId, int componentId, float r, float g, float b) override {
    if (iGUIComponent* component = Component(menuId, componentId)) component->SetColor(r, g, b);
  }
  void SetTextureFilter(int menuId, int componentId, int filter) override {
    if (iGUIComponent* component = Component(menuId, componentId)) component->SetTextureFilter(filter);
  }
  // Corners 0 and 1 are the left edge and 2 and 3 the right, as in SetHorizontalSlice, where 0 to
  // 1 is the unmirrored picture. Here u is 1 on the left and 0 on the right, while v is unchanged.
  // The values are absolute: a second call does not flip the picture back, and a slice set earlier
  // is overwritten by the full width.
  void MirrorHorizontally(int menuId, int componentId) override {
    iGUIComponent* component = Component(menuId, componentId);
    if (component == nullptr) return;
    component->SetTexCoord(0, Vec2{1.0f, 1.0f});
    component->SetTexCoord(1, Vec2{1.0f, 0.0f});
    component->SetTexCoord(2, Vec2{0.0f, 1.0f});
    component->SetTexCoord(3, Vec2{0.0f, 0.0f});
  }
  void SetAnimationFrames(int menuId, int componentId, const std::vector<int>& frames, bool reverse) override {
    cAnimatedWindowUV2* window = Animated(menuId, componentId);
    if (window == nullptr) return;
    // The old sequence goes first, so the given list replaces it instead of being appended. An
    // empty list adds no frames after the clearing.
    window->ClearFrames();
    for (int f : frames) window->AddFrame(f, 1);
    window->SetReverse(reverse);
  }
  void SetTopLeft(int menuId, int componentId, float x, float y) override {
    if (iGUIComponent* component = Component(menuId, componentId)) component->SetPosition(Vec2{x, y});
  }
  // Makes the component show the part of the picture between the fractions from and to, placed
  // where that part lies on the other component. With along at x 100 and 400 wide, 0.25 to 0.75
  // gives a width of 0.5 * 400 = 200 at x 100 + 0.25 * 400 = 200, with u running from 0.25 to
  // 0.75.
  void SetHorizontalSlice(int menuId, int componentId, int alongId, float from, float to) override {
    iGUIComponent* component = Component(menuId, componentId);
    iGUIComponent* along = Component(menuId, alongId);
    if (component == nullptr || along == nullptr) return;
    // Position and size are copied before anything is changed, so the sums still use the old
    // values when both ids name the same component.
    const Vec2 position = *along->GetPosition();
    const Vec2 size = *along->GetSize();
    component->SetSize(Vec2{(to - from) * size.x, size.y});
    component->SetPosition(Vec2{position.x + from * size.x, position.y});
    component->SetTexCoord(0, Vec2{from, 1.0f});
    component->SetTexCoord(1, Vec2{from, 0.0f});
    component->SetTexCoord(2, Vec2{to, 1.0f});
    component->SetTexCoord(3, Vec2{to, 0.0f});
  }
  void RestartAnimation(int menuId, int componentId) override {
    if (cAnimatedWindowUV2* window = Animated(menuId, componentId)) window->Restart();
  }
  void FinishAnimation(int menuId, int componentId) override {
    if (cAnimatedWindowUV2* window = Animated(menuId, componentId)) window->Finish();
  }
  static cAnimatedWindowUV2* Animated(int menuId, int componentId) {
    iGUIComponent* component = Component(menuId, componentId);
    return component ? component->AsAnimatedWindowUV2() : nullptr;
  }
  cTexture* GetWindowTexture(int menuId, int componentId) override {
    auto* window = dynamic_cast<cWindow*>(Component(menuId, componentId));
    return window ? window->GetTexture() : nullptr;
  }
  // A missing menu counts as empty, so a loop over GetComponentIdAt does not run at all.
  int GetComponentCount(int menuId) override {
    cGUIMenu* menu = Menu(menuId);
    return menu ? menu->GetComponentCount() : 0;
  }
  // Returns -1 when the menu is missing or has no component at that index.
  int GetComponentIdAt(int menuId, int index) override {
    cGUIMenu* menu = Menu(menuId);
    iGUIComponent* component = menu ? menu->GetComponentAt(index) : nullptr;
    return component ? component->GetId() : -1;
  }
  void ShowMenu(int menuId, bool alwaysInput, bool passInputThrough) override {
    if (cGUIManager* gui = Gui()) gui->ShowMenu(menuId, alwaysInput, passInputThrough);
  }
  void HideMenu(int menuId) override {
    if (cGUIManager* gui = Gui()) gui->HideMenu(menuId);
  }
  void HideAllMenus() override {
    if (cGUIManager* gui = Gui()) gui->HideAllMenus();
  }
  void BringMenuToFront(int menuId) override {
    if (cGUIManager* gui = Gui()) gui->BringMenuToFront(menuId);
  }
  bool IsMenuShown(int menuId) override {
    cGUIManager* gui = Gui();
    return gui != nullptr && gui->IsMenuShown(menuId);
  }
  std::vector<int> GetShownMenuIds() override {
    std::vector<int> ids;
    if (cGUIManager* gui = Gui()) gui->GetShownMenuIds(ids);
    return ids;
  }
  void SetInputRect(float left, float top, float right, float bottom) override {
    if (cGUIManager* gui = Gui()) gui->SetInputRect(left, top, right, bottom);
  }
  // A missing component reads as 0, which a caller cannot tell from one whose alpha really is 0.
  float GetAlpha(int menuId, int componentId) override {
    iGUIComponent* component = Component(menuId, componentId);
    return component ? component->GetAlpha() : 0.0f;
  }
  void SetAlpha(int menuId, int componentId, float alpha) override {
    if (iGUIComponent* component = Component(menuId, componentId)) component->SetAlpha(alpha);
  }
  void SetCenter(int menuId, int componentId, float x, float y) override {
    if (iGUIComponent* component = Component(menuId, componentId)) component->SetCenter(Vec2{x, y});
  }
  void Fade(int menuId, int componentId, float from, float to, float seconds, int endEvent, int ease,
            float interval) override {
    iGUIComponent* component = Component(menuId, componentId);
    if (component == nullptr) return;
    // Fading is done by the component's transform. Without one the request is dropped and endEvent
    // is not passed on.
    if (cGUITransform* transform = component->GetTransform()) {
      transform->Fade(from, to, seconds, endEvent, ease, interval);
    }
  }
  void Destroy() override {
    // Deleted without the shut-down mark, so that the test driver can start
    // the program again in the same process; nothing asks for the GUI
    // manager after the framework's destruction.
    cGUIManager::ResetInstance();
  }
};

}  // namespace

iFrameworkGui& GuiManagerAdapter() {
  // Created on the first call and never deleted, so the reference stays valid even while static
  // objects are being destroyed at exit.
  static cGuiManagerAdapter* adapter = new cGuiManagerAdapter();
  return *adapter;
}
