#pragma once

#include <array>

#include "engine/core/cTextTable.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "game/cutscenes/cCENewspaper.h"
#include "game/cutscenes/cHalvickPark.h"
#include "game/scenes/floor2_opening/cScene0.h"
#include "game/cutscenes/cCEIntroMovie.h"
#include "game/cutscenes/cEndingTitres.h"
#include "game/cutscenes/cHalvickSewerage.h"
#include "game/cutscenes/cIntroMovie.h"
#include "game/cutscenes/cSEOutroMovie.h"
#include "game/state/SceneRegistry.h"

// The scene host: holds every scene and cutscene cartridge and switches
// between them by the events of the scene registry. A go-to event records
// the location in the profile, has the current frame captured and, two
// queue passes later, the load event removes whatever scene is loaded and
// adds the target; the next pass starts it and fades the captured picture
// out over 0.3 s. At most one scene or cutscene cartridge is in the
// cartridge manager at any time. Its Activate is the resume: it decides
// where play continues when the player enters the game.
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

  // Gives a registry row its cartridge (the row of that cartridge id); a row
  // without one is not entered: its events are logged and change nothing.
  // False for an id that is not in the registry.
  bool AttachCartridge(int cartridgeId, iFrameworkCartridge* cartridge);
  iFrameworkCartridge* GetRowCartridge(const cSceneRow& row) const;

  float GetFadeTime() const { return fadeTime; }

 private:
  void OnGoto(const cSceneRow& row);
  void OnLoad(const cSceneRow& row);
  void OnStart(const cSceneRow& row);
  bool CheckIntro(int gotoEvent);

  std::array<iFrameworkCartridge*, scenes::kRowCount> rowCartridges{};
  float fadeTime = 0.3f;
  cTextureList itemTextures;  // the pictures of the three item sets
  cTextTable itemTextsS;
  cTextTable itemTextsV;
  cTextTable itemTextsD;

  // The scenes, each attached to its registry row by the constructor.
  cScene0 scene0;

  // The picture cutscenes that end the two stories.
  cHalvickPark halvickPark;
  cCENewspaper ceNewspaper;

  // The video cutscenes, the sewerage cutscene and the credits.
  cIntroMovie introMovie;
  cCEIntroMovie ceIntroMovie;
  cSEOutroMovie seOutroMovie;
  cHalvickSewerage halvickSewerage;
  cEndingTitres endingTitres;
};
