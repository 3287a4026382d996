// The main menu's shared resources, read from the data kit beside the
// program on the headless backend: the 477 preloaded pictures on the
// recording device, and the shared sounds through the sound engine. The
// loading screen waits for both while the program starts, so together they
// must stay well under a second.
#include <benchmark/benchmark.h>

#include "engine/core/cTextTable.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/cSharedResources.h"
#include "platform/gfx/cRecorder.h"
#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "platform/window/Window.h"

namespace {

void StartDevices() {
  static bool started = false;
  if (started) return;
  started = true;
  plat::SetHeadless(true);
  plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
  plat::ResetRecordingConfig();
  cDirect3D9Graphics* graphics = cDirect3D9Graphics::GetInstance();
  plat::iWindow* window = plat::GetWindowSystem().CreateWindow(L"bench", plat::STYLE_WINDOWED, 0, 0, 1100, 900);
  graphics->Init(window, false);
  graphics->GetDevice()->GetRecorder()->SetEnabled(false);
  cSoundEngine::GetInstance().Init(1);
}

void PreloadPictures(benchmark::State& state) {
  StartDevices();
  size_t loaded = 0;
  for (auto _ : state) {
    cTextureList pictures;
    cTextTable guideText;
    cSharedResources::PreloadPictures(pictures, guideText, [] {});
    loaded = pictures.GetCount();
    state.PauseTiming();
    pictures.ReleaseAll();
    state.ResumeTiming();
  }
  state.counters["pictures"] = static_cast<double>(loaded);
}
BENCHMARK(PreloadPictures)->Unit(benchmark::kMillisecond);

void LoadSounds(benchmark::State& state) {
  StartDevices();
  cSoundEngine& sound = cSoundEngine::GetInstance();
  for (auto _ : state) {
    cSharedResources::LoadMusicTracks();
    cSharedResources::LoadSounds([] {});
    cSharedResources::LoadRecordings();
    state.PauseTiming();
    for (const auto& track : cSharedResources::MusicTracks()) sound.UnloadSound(track.id);
    for (const auto& group : cSharedResources::SoundGroups()) {
      for (const auto& load : group) sound.UnloadSound(load.id);
    }
    for (int id = 10000; id < 10100; ++id) sound.UnloadSound(id);
    state.ResumeTiming();
  }
}
BENCHMARK(LoadSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
