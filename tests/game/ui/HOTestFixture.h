#pragma once

// The interface loaded with a hidden-object scene beside it: a scene menu
// of object windows registered with a manager, the list's fonts standing
// in by id, and frames that move the virtual clock and run the GUI
// manager (tweens, the event queue, the event timers).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GlobalTimers.h"
#include "engine/core/cTextTable.h"
#include "engine/core/cTimer.h"
#include "engine/gui/cAnimatedWindowUV.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "game/state/cHOPanelDesc.h"
#include "game/state/cHiddenObjectManager.h"
#include "game/ui/UIHOIds.h"
#include "platform/system/Random.h"
#include "tests/game/ui/UITestFixture.h"

namespace uitest {

// A font of fixed metrics found under an id of the game's fonts.
class HOFixture : public UIFixture {
 protected:
  static constexpr int kSceneMenu = 110600;
  static constexpr int kObjectGroup = 5;
  static constexpr int kFontEntry = 101013, kFontBuilt = 101004, kFontLit = 101005;

  void SetUp() override {
    UIFixture::SetUp();
    plat::SeedRand(11);
    cTimer::ResyncAll();  // the event queue's timer reads the virtual clock from now on
    for (int id : {101004, 101005, 101006, 101007, 101009, 101013}) fonts.push_back(std::make_unique<cIdFont>(id));
    Preload("data/ui/crossout0.png", 256, 128);
    Preload("data/ui/vane_ho_itemfound_sparkle.png", 64, 64);
    gui->CreateMenu(kSceneMenu);
    gui->CreateMenu(MENU_FLAG_FOUND_EFFECT);
    LoadUI();
  }
  void TearDown() override {
    forwardTo = nullptr;
    fonts.clear();
    UIFixture::TearDown();
  }

  // An object window of the scene, registered with the manager (which
  // keeps a pointer to the text, as the scene's text table holds it).
  cWindow* AddObject(int id, const Vec2& centre, const std::wstring& text, const wchar_t* name) {
    cWindow* w = gui->AddWindow(kSceneMenu);
    w->Create(kObjectGroup, id, nullptr, Vec2(0, 0), Vec2(0.08f, 0.06f));
    w->SetCenter(centre);
    texts.push_back(text);
    manager.AddObject(w, texts.back().c_str(), name, nullptr);
    return w;
  }
  // A round of every registered object of the scene's group.
  void DrawRound(int count) { manager.SelectActiveItems(count, kObjectGroup, -1, -1, -1, true); }

  void Post(int id, void* data = nullptr, int desc = -1) { cEventManager::GetInstance().PostEvent(id, data, desc); }
  void ShowList(float fade = 0, float step = 0, float delay = 0, bool show = true) {
    cHOPanelDesc request;
    request.showList = show;
    request.manager = &manager;
    request.textFadeTime = fade;
    request.rowDelayStep = step;
    request.rowDelayStart = delay;
    Post(EV_SET_HO_MANAGER, &manager);
    Post(EV_SHOW_HO_LIST, &request);
  }

  cText* Entry(int i) { return Component(MENU_UI_PANEL, CMP_HO_ENTRY_BASE + i)->AsText(); }
  cAnimatedWindowUV* Stroke(int i) {
    return Component(MENU_UI_PANEL, CMP_HO_CROSSOUT_BASE + i)->AsAnimatedWindowUV();
  }
  // The entry whose channel names the object, -1 when none.
  int EntryOf(int objectId) {
    for (int i = 0; i < HO_LIST_ENTRIES; ++i)
      if (Entry(i)->GetInputChannel() == objectId) return i;
    return -1;
  }
  static std::wstring Text(cText* t) { return t->GetText() != nullptr ? t->GetText() : L""; }
  static Vec2 Centre(iGUIComponent* c) {
    Vec2 v;
    c->GetCenter(&v);
    return v;
  }

  void Frame(double seconds = 1.0 / 60.0) {
    Advance(seconds);
    GetParticleTimer().Update();  // as the framework's frame does
    gui->Update();
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) Frame();
  }
  int CountPosted(int id) const {
    int n = 0;
    for (const PostedEvent& e : Posted()) n += e.id == id ? 1 : 0;
    return n;
  }

  std::vector<std::unique_ptr<cIdFont>> fonts;
  std::deque<std::wstring> texts;
  cHiddenObjectManager manager;
};

}  // namespace uitest
