// One frame of falling leaves in a room's menu: ten leaves (a 9 x 9 grid
// each, tumbling about their pivots) among 200 other components, the menu
// updated (it steps the leaves' tweens) and then the effect, as a scene
// does it; nothing drawn. Reports the time per frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GlobalTimers.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cHotlink.h"
#include "engine/vfx/cVFXLeaves.h"
#include "platform/system/Backend.h"
#include "platform/system/Clock.h"
#include "platform/system/Random.h"

namespace {

constexpr int kLeaves = 10;
constexpr int kOthers = 200;
constexpr int kFirstLeafId = 5000;

// The fall's curve as a point list (UTF-16LE with its byte-order mark).
std::filesystem::path WritePath() {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("leaves_fall_" + std::to_string(::getpid()) + ".txt");
  const std::wstring text = L"leaf0\n-0.8;1.2\n0.4;0.6\n-0.4;-0.2\n0.6;-1.3\n<end>\n";
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    bytes += char(c & 0xFF);
    bytes += char((c >> 8) & 0xFF);
  }
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

void BM_LeavesFrame(benchmark::State& state) {
  plat::SetHeadless(true);
  plat::SeedRand(1);
  plat::cVirtualClock clock(1.0 / 60.0);
  plat::SetClock(&clock);
  const std::filesystem::path pathFile = WritePath();
  {
    cTexture picture;
    picture.SetPixels(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu));
    cGUIManager* gui = cGUIManager::GetInstance();
    gui->CreateMenu(1);
    gui->ShowMenu(1);
    for (int k = 0; k < kOthers; ++k) gui->AddHotlink(1)->Create(0, 100 + k, Vec2(0, 0), Vec2(0.1f, 0.1f));
    cVFXLeaves leaves;
    leaves.Setup(1, kFirstLeafId, &picture, nullptr, Vec2(1, 1), 1, 0);
    for (int k = 1; k < kLeaves; ++k) leaves.SpawnLeaf(&picture);
    leaves.LoadPath(pathFile.wstring().c_str(), L"leaf0", L"<end>");
    // Long enough that no leaf lands while it is timed.
    leaves.SetFallDuration(1e6f);
    leaves.Start();
    for (auto _ : state) {
      clock.Tick();
      gui->Update();
      leaves.Update();
    }
    cGUIManager::ResetInstance();
  }
  std::filesystem::remove(pathFile);
  plat::SetClock(nullptr);
}
BENCHMARK(BM_LeavesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
