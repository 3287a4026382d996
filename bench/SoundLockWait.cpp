// How long a game-thread sound call waits for the mixer while 32 looping Ogg
// Vorbis streams play: a mixing thread pulls 1024-frame blocks at the pace of
// a sound device (one every 23.2 ms) while the game thread calls SetVolume,
// which takes the same lock, as often as it can. Reports the longest call,
// the 99th percentile and the mean, in microseconds, over 3 s of audio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/sound/Sound.h"
#include "platform/system/Backend.h"
#include "tests/support/MediaTools.h"
#include "tests/support/TempFolder.h"

namespace snd = plat::sound;

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kBlock = 1024;
constexpr auto kBlockTime = std::chrono::microseconds(1000000 * kBlock / snd::kMixRate);
constexpr int kBlocks = 3 * snd::kMixRate / int(kBlock);

const std::string& ToneFile() {
  static testsupport::TempFolder folder;
  static const std::string path = testsupport::MakeTone(folder.Path(), "stream.ogg", 2.0, 44100, 2, 0.5);
  return path;
}

void BM_GameThreadLockWait(benchmark::State& state) {
  if (ToneFile().empty()) {
    state.SkipWithError("sox could not make the test tone");
    return;
  }
  plat::SetHeadless(true);
  snd::Init(snd::kMixRate, snd::kChannels, 0);
  std::vector<snd::Stream*> streams;
  for (int slot = 0; slot < snd::kChannels; ++slot) {
    snd::Stream* stream = snd::OpenStreamFile(ToneFile().c_str());
    snd::SetStreamLoopMode(stream, snd::kLoopNormal);
    snd::PlayStream(slot, stream);
    streams.push_back(stream);
  }
  std::vector<double> waits;
  for (auto _ : state) {
    std::atomic<bool> mixing{true};
    std::thread mixer([&mixing] {
      std::vector<int16_t> out(2 * kBlock);
      Clock::time_point next = Clock::now();
      for (int block = 0; block < kBlocks; ++block) {
        snd::MixFrames(out.data(), kBlock);
        next += kBlockTime;
        std::this_thread::sleep_until(next);
      }
      mixing = false;
    });
    int slot = 0;
    while (mixing) {
      const Clock::time_point start = Clock::now();
      snd::SetVolume(slot, 128);
      waits.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      slot = (slot + 1) % snd::kChannels;
      std::this_thread::sleep_for(std::chrono::microseconds(200));  // a frame's few sound calls
    }
    mixer.join();
  }
  std::sort(waits.begin(), waits.end());
  double sum = 0;
  for (double w : waits) sum += w;
  if (!waits.empty()) {
    state.counters["max_us"] = waits.back();
    state.counters["p99_us"] = waits[waits.size() * 99 / 100];
    state.counters["mean_us"] = sum / double(waits.size());
    state.counters["calls"] = double(waits.size());
  }
  for (snd::Stream* stream : streams) snd::CloseStream(stream);
  snd::Close();
}
BENCHMARK(BM_GameThreadLockWait)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
