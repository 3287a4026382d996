/*
 * A GUI that keeps menu state in memory while its drawing and input handlers do nothing. Menus map
 * an id to a list of components, and a separate list holds the ids of the menus shown, so a menu
 * can exist without being shown. Callers can set and read back component state such as alpha,
 * texture and colour.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/core/FrameworkSeams.h"

// See StandInGui in FrameworkSeams.h.
class cStandInGui : public iFrameworkGui {
 public:
  void Update() override;
  void Render() override {}
  void EndRender() override {}
  bool MenuExists(int menuId) override { return menus.count(menuId) != 0; }
  void RenderMenu(int) override {}
  void UpdateMenu(int) override {}
  void MenuLButtonHeld(int, float, float) override {}
  void OnHover(float, float) override {}
  void OnLButtonDown(float, float) override {}
  void OnLButtonHeld(float, float) override {}
  void OnLButtonUp(float, float) override {}
  void OnRButtonDown(float, float) override {}
  void OnRButtonHeld(float, float) override {}
  void OnRButtonUp(float, float) override {}
  void OnChar(wchar_t) override {}
  void OnKeyUp(int) override {}

  // Indexing the map creates an empty menu when the id is new and leaves an existing menu's
  // components untouched.
  void CreateMenu(int menuId) override { menus[menuId]; }
  void QueueDeleteMenu(int menuId) override;
  void AddPlainWindow(int menuId, int componentId) override;
  int GetComponentCount(int menuId) override;
  int GetComponentIdAt(int menuId, int index) override;
  void ShowMenu(int menuId, bool alwaysInput, bool passInputThrough) override;
  void HideMenu(int menuId) override;
  // Hiding clears only the shown list; the menus and their components remain.
  void HideAllMenus() override { shown.clear(); }
  void BringMenuToFront(int menuId) override;
  bool IsMenuShown(int menuId) override;
  // Returns a copy, so a caller can show or hide menus while looping over it.
  std::vector<int> GetShownMenuIds() override { return shown; }
  void SetInputRect(float, float, float, float) override {}

  float GetAlpha(int menuId, int componentId) override;
  void SetAlpha(int menuId, int componentId, float alpha) override;
  void SetCenter(int, int, float, float) override {}
  void SetWindowTexture(int menuId, int componentId, cTexture* texture, bool ownSize) override;
  cTexture* GetWindowTexture(int menuId, int componentId) override;
  void SetColor(int menuId, int componentId, float r, float g, float b) override;
  // The colour set last (white by default); all -1 for no such component.
  void GetColor(int menuId, int componentId, float rgb[3]);
  // Kept as a plain window with a texture; the animation's numbers and flag are dropped.
  void AddAnimatedWindow(int menuId, int componentId, cTexture* texture, int, int, float, bool) override {
    AddPlainWindow(menuId, componentId);
    SetWindowTexture(menuId, componentId, texture, false);
  }
  void Fade(int menuId, int componentId, float from, float to, float seconds, int endEvent, int ease,
            float interval) override;

  void Destroy() override;  // forgets every menu

 private:
  // id and alpha have no default value, so whoever creates a component must supply both.
  struct cComponent {
    int id;
    float alpha;
    cTexture* texture = nullptr;
    float color[3] = {1.0f, 1.0f, 1.0f};
  };
  // The pointer leads into the menu's vector, so use it at once: adding a component to that menu
  // or deleting the menu can invalidate it.
  cComponent* Find(int menuId, int componentId);
  std::map<int, std::vector<cComponent>> menus;
  std::vector<int> shown;
};
