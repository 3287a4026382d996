#pragma once

// A scene menu of findable windows for the hidden-object tests, on a fresh
// GUI manager with a seeded random generator and a record of the events.
#include <string>
#include <vector>

#include "engine/gui/cWindow.h"
#include "game/state/cHiddenObjectManager.h"
#include "platform/system/Random.h"
#include "tests/engine/gui/GuiFixture.h"

class HiddenObjectFixture : public GuiFixture {
 protected:
  static constexpr int kMenu = 103300;

  void SetUp() override {
    GuiFixture::SetUp();
    plat::SeedRand(7);
    gui->CreateMenu(kMenu);
  }

  iGUIComponent* MakeWindow(int id, int group = 1) {
    return gui->AddWindow(kMenu)->Create(group, id, nullptr, Vec2(0.1f * (id % 10), 0.5f), Vec2(0.1f, 0.1f));
  }
  // Registers objects `first`..`first + count - 1`, each under its own name.
  void AddSingles(cHiddenObjectManager& m, int first, int count, int group = 1) {
    for (int id = first; id < first + count; ++id) {
      std::wstring name = L"object" + std::to_wstring(id);
      m.AddObject(MakeWindow(id, group), nullptr, name.c_str(), nullptr);
    }
  }
  static std::vector<int> Ids(const cHiddenObjectManager& m, int (cHiddenObjectManager::*count)() const,
                              cHiddenObject* (cHiddenObjectManager::*at)(int) const) {
    std::vector<int> ids;
    for (int i = 0; i < (m.*count)(); ++i) ids.push_back((m.*at)(i)->GetId());
    return ids;
  }
  static std::vector<int> ActiveIds(const cHiddenObjectManager& m) {
    return Ids(m, &cHiddenObjectManager::GetActiveCount, &cHiddenObjectManager::GetActive);
  }
  static std::vector<int> DrawnIds(const cHiddenObjectManager& m) {
    return Ids(m, &cHiddenObjectManager::GetOriginalCount, &cHiddenObjectManager::GetOriginalActive);
  }
};
