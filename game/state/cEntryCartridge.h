#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/cTextTable.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "game/state/SceneRegistry.h"

// The scene host: holds every scene and cutscene cartridge and switches
// between them by the events of the scene registry. A go-to event records
// the location in the profile, has the current frame captured and, two
// queue passes later, the load event removes whatever scene is loaded and
// adds the target; the next pass starts it and fades the captured picture
// out over 0.3 s. At most one scene or cutscene cartridge is in the
// cartridge manager at any time. Its Activate is the resume: it decides
// where play continues when the player enters the game.
//
// The host makes one object of every registered scene and cutscene
// (REGISTER_CARTRIDGE) when it is built and owns them until it goes; it
// knows them only as cartridges.
class cEntryCartridge : public iFrameworkCartridge {
 public:
  cEntryCartridge();

  void Load() override {}
  void Activate() override;
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override { UnloadAllScenes(); }

  void UnloadAllScenes();
  void SetLastScene(int sceneNumber, int gotoEvent);
  void BuildItemTables();

  // Gives a registry row its cartridge (the row of that cartridge id), in
  // place of the registered one; a row without one is not entered: its
  // events are logged and change nothing. False for an id that is not in
  // the registry.
  bool AttachCartridge(int cartridgeId, iFrameworkCartridge* cartridge);
  iFrameworkCartridge* GetRowCartridge(const cSceneRow& row) const;

  float GetFadeTime() const { return fadeTime; }

 private:
  void OnGoto(const cSceneRow& row);
  void OnLoad(const cSceneRow& row);
  void OnStart(const cSceneRow& row);
  // The go-to event of the intro cutscene that plays instead on the first
  // visit of a chapter's first scene; the event itself otherwise.
  int IntroInstead(int gotoEvent);

  std::array<iFrameworkCartridge*, scenes::kRowCount> rowCartridges{};
  float fadeTime = 0.3f;
  cTextureList itemTextures;  // the pictures of the three item sets
  cTextTable itemTextsS;
  cTextTable itemTextsV;
  cTextTable itemTextsD;

  // One object of every registered scene and cutscene, in registry order.
  std::vector<std::unique_ptr<iFrameworkCartridge>> owned;
};
