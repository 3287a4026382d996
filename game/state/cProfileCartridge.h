#pragma once

#include <string>

#include "engine/core/iFrameworkCartridge.h"

class cTextTable;

// Loads the profile database when added and saves the current profile on
// every save event; the first save of a profile's file that fails is told to
// the player (see WarnSaveFailed). The start-up gives it the user data folder and the
// settings table (for the last profile's name) before it is added.
class cProfileCartridge : public iFrameworkCartridge {
 public:
  void SetUserFolder(const std::wstring& path) { userFolder = path; }
  void SetSettingsTable(const cTextTable* table) { settings = table; }

  void Load() override;
  void Activate() override {}
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override {}

  void LoadProfiles();

 private:
  std::wstring userFolder = L"data/core/";
  const cTextTable* settings = nullptr;
};
