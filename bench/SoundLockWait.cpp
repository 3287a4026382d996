// How long a game-thread sound call waits for the mixer while 32 looping Ogg
// Vorbis streams play: a mixing thread pulls 1024-frame blocks at the pace of
// a sound device (one every 23.2 ms) while the game thread calls SetVolume,
// which takes the same lock, as often as it can. Reports the longest call,
// the 99th percentile and the mean, in microseconds, over 3 s of audio.
//
// A call can also be long because the machine took the processor from the
// game thread meanwhile, which is no wait on the lock. Each call's thread
// counts its involuntary context switches: calls during which the thread was
// preempted are counted apart (preempted_*), and the wait figures are those
// of the other calls. Repetitions follow --benchmark_repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sys/resource.h>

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

// How often the calling thread was taken off the processor against its will.
long Preemptions() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nivcsw;
}

struct Figures {
  double max = 0, p99 = 0, mean = 0;
};

Figures Summarise(std::vector<double>& values) {
  Figures f;
  if (values.empty()) return f;
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (double v : values) sum += v;
  f.max = values.back();
  f.p99 = values[values.size() * 99 / 100];
  f.mean = sum / double(values.size());
  return f;
}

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
  std::vector<double> waits, preempted;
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
      const long switchesBefore = Preemptions();
      const Clock::time_point start = Clock::now();
      snd::SetVolume(slot, 128);
      const double took = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      (Preemptions() != switchesBefore ? preempted : waits).push_back(took);
      slot = (slot + 1) % snd::kChannels;
      std::this_thread::sleep_for(std::chrono::microseconds(200));  // a frame's few sound calls
    }
    mixer.join();
  }
  const Figures wait = Summarise(waits);
  state.counters["max_us"] = wait.max;
  state.counters["p99_us"] = wait.p99;
  state.counters["mean_us"] = wait.mean;
  state.counters["calls"] = double(waits.size());
  const Figures lost = Summarise(preempted);
  state.counters["preempted_calls"] = double(preempted.size());
  state.counters["preempted_max_us"] = lost.max;
  for (snd::Stream* stream : streams) snd::CloseStream(stream);
  snd::Close();
}
BENCHMARK(BM_GameThreadLockWait)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
