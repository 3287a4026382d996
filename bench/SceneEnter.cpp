// Entering a location of the opening rooms: the scene's Load (its sounds,
// texts and every picture read from the data kit beside the program, its
// menus built) and its Activate, on the headless backend. A player waits
// through this at every door, so each location must stay well under 150 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cTextTable.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/gui/cGUIManager.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/cSharedResources.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "platform/gfx/cRecorder.h"
#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "platform/window/Window.h"

namespace {

cTextureList g_shared;  // what the main menu keeps for the whole run
cTextTable g_guide;
bool g_started = false;  // the program's start-up runs once per run

void StartGame() {
  if (g_started) return;
  g_started = true;
  plat::SetHeadless(true);
  plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
  plat::ResetRecordingConfig();
  cDirect3D9Graphics* graphics = cDirect3D9Graphics::GetInstance();
  plat::iWindow* window = plat::GetWindowSystem().CreateWindow(L"bench", plat::STYLE_WINDOWED, 0, 0, 1100, 900);
  graphics->Init(window, false);
  graphics->GetDevice()->GetRecorder()->SetEnabled(false);
  cSoundEngine::GetInstance().Init(1);
  cSharedResources::PreloadPictures(g_shared, g_guide, [] {});
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "scene-enter-bench";
  std::filesystem::create_directories(home);
  cPlayerProfileDB& players = cPlayerProfileDB::GetInstance();
  players.SetFolder(home.wstring().c_str());
  players.CreateProfile(L"Bench");
  players.GetCurrentProfile()->gameDifficulty = 2;
}

std::unique_ptr<iFrameworkCartridge> Make(int cartridgeId) {
  for (const cCartridgeRegistration& r : scenes::Registered())
    if (r.cartridgeId == cartridgeId) return r.make();
  return nullptr;
}

void EnterLocation(benchmark::State& state, int cartridgeId) {
  StartGame();
  std::unique_ptr<iFrameworkCartridge> scene = Make(cartridgeId);
  if (!scene) {
    state.SkipWithError("the scene is not registered");
    return;
  }
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  for (auto _ : state) {
    cartridges.Add(scene.get(), cartridgeId);  // Load
    cartridges.Activate(cartridgeId);
    state.PauseTiming();
    cartridges.Remove(cartridgeId);  // Deactivate, Unload
    cGUIManager::GetInstance()->Update();  // the menus go
    cEventManager::GetInstance().Clear();
    state.ResumeTiming();
  }
}

BENCHMARK_CAPTURE(EnterLocation, location0, 110000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EnterLocation, location1, 110001)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EnterLocation, location2, 110002)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EnterLocation, scene60, 119059)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
