// Saving and loading a full profile: 100 scene records with their lists and
// map flags, a full inventory and many stored component states. A save runs
// at every scene change, so it must stay far below one 60 Hz frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/cLog.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cPlayerProfile.h"
#include "platform/system/Text.h"

namespace {

// A folder on disk, or in memory (where flushing to disk costs nothing) to
// show the cost of the file's content alone.
std::wstring Folder(bool inMemory = false) {
  if (inMemory) {
    static const std::wstring memory = [] {
      char name[] = "/dev/shm/bench_profile_XXXXXX";
      if (mkdtemp(name) == nullptr) std::abort();
      return plat::FromUtf8(name) + L"/";
    }();
    return memory;
  }
  static const std::wstring folder = [] {
    char name[] = "/tmp/bench_profile_XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    cLog::GetInstance().SetPath(L"/dev/null");
    return plat::FromUtf8(name) + L"/";
  }();
  return folder;
}

void FillFullProfile(cPlayerProfile& profile) {
  cInventoryObjectManager& manager = cInventoryObjectManager::GetInstance();
  profile.SetPlayerName(L"Bench");
  for (int id = 1000; id < 1060; ++id) {
    manager.AddObject(103047, id, L"item");
    profile.AddInventoryItem(manager.FindById(id), true);
    profile.AddInvAmount(id, 3);
  }
  for (int id = 0; id < 150; ++id) profile.AddUsedInvObject(2000 + id);
  for (int id = 0; id < 300; ++id) profile.SetObjectState(103000 + id % 50, id, true, id % 2 == 0, 0.5f);
  for (int id = 0; id < 60; ++id) {
    profile.AddJournalEntry(id);
    profile.AddRecording(10000 + id);
  }
  for (cSceneState& state : profile.sceneStates) {
    state.passed = true;
    state.bits = 0x7FFF;
    state.rewardid = 3;
    state.originalActiveItems = state.activeItems = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    state.originalActiveDuplicateItems = state.activeDuplicateItems = {1, 2, 3};
    state.map_lock = state.map_dir = state.map_ho = state.map_puzzle = state.map_minigame = {1, 0, 1, 0};
    state.map_sceneDiscoveredFlag = 1;
  }
}

void BM_SaveFullProfile(benchmark::State& state) {
  cPlayerProfile profile;
  FillFullProfile(profile);
  const std::wstring folder = Folder(state.range(0) == 1);
  for (auto _ : state) benchmark::DoNotOptimize(profile.Save(folder.c_str()));
}
// 0: to disk, synced; 1: to memory.
BENCHMARK(BM_SaveFullProfile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadFullProfile(benchmark::State& state) {
  {
    cPlayerProfile profile;
    FillFullProfile(profile);
    profile.Save(Folder().c_str());
  }
  const std::wstring path = Folder() + L"Bench.pro";
  for (auto _ : state) {
    cPlayerProfile loaded;
    benchmark::DoNotOptimize(loaded.Load(path.c_str()));
    state.PauseTiming();
    cInventoryObjectManager::GetInstance().Clear();  // Load adds a bare object per held item
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadFullProfile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
