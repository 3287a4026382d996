// Decoding a 640 by 360 Ogg Theora clip to B,G,R,X frames: our video clip
// (worker thread, frame queue, colour conversion) against
// `ffmpeg -threads 1 -i clip -f rawvideo -pix_fmt bgra -y /dev/null`.
// Both report process CPU time (ffmpeg's as a child process) for the clip.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <string>
#include <vector>

#include "platform/video/VideoManager.h"
#include "tests/support/MediaTools.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

constexpr int kFps = 30;
constexpr double kSeconds = 10.0;

double Seconds(const timeval& user, const timeval& system) {
  return static_cast<double>(user.tv_sec + system.tv_sec) + static_cast<double>(user.tv_usec + system.tv_usec) / 1e6;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Seconds(usage.ru_utime, usage.ru_stime);
}

const std::string& ClipFile() {
  static testsupport::TempFolder folder;
  static const std::string path =
      testsupport::MakeClip(folder.Path(), "clip.ogv", 640, 360, kFps, kSeconds, false, "testsrc2");
  return path;
}

void BM_OursDecode(benchmark::State& state) {
  if (ClipFile().empty()) {
    state.SkipWithError("ffmpeg could not make the clip");
    return;
  }
  plat::VideoManager manager(1);
  int frames = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    plat::VideoClip* clip = manager.CreateClip(ClipFile());
    clip->Play();
    frames = 0;
    while (!clip->IsDone()) {
      if (!clip->WaitForReadyFrames(1, 5000)) break;
      plat::VideoFrame* frame = clip->NextFrame();
      if (frame != nullptr) {
        benchmark::DoNotOptimize(frame->Buffer()[0]);
        clip->PopFrame();
        ++frames;
      }
      clip->Update(1.0f / kFps);
    }
    manager.DestroyClip(clip);
    state.SetIterationTime(CpuSeconds() - start);
  }
  state.counters["frames"] = frames;
}

void BM_FfmpegDecode(benchmark::State& state) {
  if (ClipFile().empty()) {
    state.SkipWithError("ffmpeg could not make the clip");
    return;
  }
  std::vector<std::string> args = {"ffmpeg", "-nostdin", "-loglevel", "error", "-threads", "1", "-i", ClipFile(),
                                   "-f", "rawvideo", "-pix_fmt", "bgra", "-y", "/dev/null"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("ffmpeg did not start");
      return;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    state.SetIterationTime(Seconds(usage.ru_utime, usage.ru_stime));
  }
}

}  // namespace

BENCHMARK(BM_OursDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FfmpegDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
