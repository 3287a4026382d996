#pragma once

// The interface loaded and started with the inventory bar's pictures and a
// set of items, the pointer placed in world units, and whole frames run in
// the framework's order: the game timer, the input routing, the
// interface's update, then the tweens and the event queue.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GlobalTimers.h"
#include "engine/core/Utils.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "game/state/cInventoryObject.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/ui/UIInventoryBar.h"
#include "game/ui/UIInventoryIds.h"
#include "game/ui/UIPanelSlide.h"
#include "platform/window/cScriptedWindowSystem.h"
#include "tests/game/ui/UITestFixture.h"

namespace uitest {

class UIInventoryFixture : public UIFixture {
 protected:
  static constexpr int kItems = 12;

  void SetUp() override {
    UIFixture::SetUp();
    cInventoryObjectManager::GetInstance().Clear();
    Preload("data/ui/uipanel.png", 1024, 256);
    Preload("data/ui/uipanel_perpixelcheck.png", 1024, 256);
    Preload("data/ui/uiinventory.png", 1024, 256);
    for (const char* name : {"uiscrollleft", "uiscrollleft1", "uiscrollleft2"})
      Preload(std::string("data/ui/") + name + ".png", 32, 32);
    // Item k (1..12) has the icon "data/items/k.png", the name "item k".
    for (int k = 1; k <= kItems; ++k) {
      Preload("data/items/" + std::to_string(k) + ".png", 48, 48);
      names.push_back(L"item " + std::to_wstring(k));
    }
    cInventoryObjectManager& items = cInventoryObjectManager::GetInstance();
    for (int k = 1; k <= kItems; ++k) {
      items.AddObject(-1, k, names[size_t(k - 1)].c_str());
      cInventoryObject* object = items.FindById(k);
      const std::wstring icon = L"data/items/" + std::to_wstring(k) + L".png";
      object->SetTextures(icon.c_str(), nullptr, nullptr);
      object->SetVectors(0.06f, 0.06f, 0.1f, 0.1f, 0.1f, 0.1f);
    }
    BeforeLoadUI();
    LoadUI();
    GetInterfaceTimer().Reset();
  }
  // What a fixture built on this one prepares before the interface loads.
  virtual void BeforeLoadUI() {}

  void TearDown() override {
    cInventoryObjectManager::GetInstance().Clear();
    UIFixture::TearDown();
  }

  // The player holds items 1..count, in that order.
  static void Hold(int count) {
    for (int k = 1; k <= count; ++k)
      Profile().AddInventoryItem(cInventoryObjectManager::GetInstance().FindById(k), true);
  }

  // A scene start, with the queued events delivered.
  void Start() {
    ui.Activate();
    cEventManager::GetInstance().Update();
  }

  // One frame of the given length; with hover on, the frame's input routing
  // sends a hover at the pointer first.
  void Frame(bool hover = false, double seconds = 1.0 / 60.0) {
    Advance(seconds);
    GetInterfaceTimer().Update();
    if (hover) {
      Vec2 p;
      GetMouseWorldPos(&p);
      gui->OnHover(p.x, p.y);
    }
    ui.Update();
    gui->Update();
    cEventManager::GetInstance().Update();
    cEventManager::GetInstance().ClearFrameLog();
  }
  void Frames(int n, bool hover = false) {
    for (int i = 0; i < n; ++i) Frame(hover);
  }

  iGUIComponent* Panel(int id) { return Component(MENU_UI_PANEL, id); }
  iGUIComponent* Slot(int i) { return Panel(uiinvbar::kSlotFirst + i); }
  cText* Amount(int i) { return Panel(uiinvbar::kAmountFirst + i)->AsText(); }
  cText* Label() { return Panel(uiinvbar::kLabel)->AsText(); }
  Vec2 CenterOf(iGUIComponent* c) {
    Vec2 center;
    c->GetCenter(&center);
    return center;
  }
  // The item a slot shows, 0 when empty.
  int ItemIn(int i) {
    cTexture* texture = Slot(i)->AsWindow()->GetTexture();
    if (texture == nullptr || texture == GetNullTexture()) return 0;
    cInventoryObject* object = cInventoryObjectManager::GetInstance().FindByIconPath(texture->GetFileName());
    return object != nullptr ? object->GetId() : -1;
  }
  std::vector<int> BarContents() {
    std::vector<int> ids;
    for (int i = 0; i < uiinvbar::kSlotCount; ++i) ids.push_back(ItemIn(i));
    return ids;
  }
  static void Post(int id, int desc = -1, void* data = nullptr) {
    cEventManager::GetInstance().PostEvent(id, data, desc);
  }
  int CountPosted(int id) const {
    int n = 0;
    for (const PostedEvent& e : Posted()) n += e.id == id ? 1 : 0;
    return n;
  }

  std::vector<std::wstring> names;
};

}  // namespace uitest
