// Decoding a 640 by 360 Ogg Theora clip of 10 s to B,G,R,X frames.
//
//   OursDecode: our video clip as the game plays it (worker thread, frame
//     queue, colour conversion), process CPU time.
//   DecoderAlone: our decoder and colour conversion without the clip.
//   TheoraDirect: libtheora and libogg called directly on the same file in
//     this process: pages, packets, pictures, no colour conversion (the
//     floor of decoding).
//   OursVsTheora: both in turn in every iteration; the ratio ours / direct
//     (CPU time) as median, lowest and highest.
//   ClipVsDecoder: the clip as played and our decoder alone in turn, the
//     side that runs first changing every iteration; the ratio clip /
//     decoder (process CPU time) as median, lowest and highest, against the
//     goal of 1.15.
//   FfmpegDecode: `ffmpeg -threads 1 ... -pix_fmt bgra -f null`, timed by
//     ffmpeg's own -benchmark (its decoding and conversion, not its
//     process start-up).
//   Convert/0, Convert/1: the colour conversion of one picture, plain and
//     vectorised.
//   PlayerTicks: the clip as a room plays it: our player on the recording
//     device, one tick per 1/60 s of the virtual clock, each frame due
//     copied into the clip's texture (a tick that found no frame waits a
//     millisecond for the decoder, as the game's frame pacing would). The
//     game thread's CPU per tick, per tick that took a frame, and the
//     process CPU of the whole clip against our decoder alone (in turn,
//     the side that runs first changing every iteration).
#include <benchmark/benchmark.h>
#include <ogg/ogg.h>
#include <spawn.h>
#include <sys/wait.h>
#include <theora/theoradec.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchClock.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cLibtheoraPlayer.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cTextureList.h"
#include "platform/system/Backend.h"
#include "platform/system/Clock.h"
#include "platform/system/Text.h"
#include "platform/window/Window.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoManager.h"
#include "platform/video/YuvToBgrx.h"
#include "tests/support/MediaTools.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

constexpr int kFps = 30;
constexpr double kSeconds = 10.0;

const std::string& ClipFile() {
  static testsupport::TempFolder folder;
  static const std::string path =
      testsupport::MakeClip(folder.Path(), "clip.ogv", 640, 360, kFps, kSeconds, false, "testsrc2");
  return path;
}

// Our clip, played to its end as the game plays it; answers the frames.
int OursOnce(plat::VideoManager& manager) {
  plat::VideoClip* clip = manager.CreateClip(ClipFile());
  clip->Play();
  int frames = 0;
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
  return frames;
}

// The file through libogg and libtheora alone: every picture decoded and
// fetched, as any program using the library does; answers the pictures.
int TheoraOnce() {
  FILE* file = std::fopen(ClipFile().c_str(), "rb");
  if (file == nullptr) return 0;
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  ogg_stream_state stream{};
  bool streamReady = false;
  th_info info;
  th_comment comment;
  th_info_init(&info);
  th_comment_init(&comment);
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;
  int headers = 0, pictures = 0;
  ogg_page page;
  ogg_packet packet;
  for (;;) {
    while (ogg_sync_pageout(&sync, &page) != 1) {
      char* buffer = ogg_sync_buffer(&sync, 65536);
      const size_t got = std::fread(buffer, 1, 65536, file);
      if (got == 0) goto done;
      ogg_sync_wrote(&sync, long(got));
    }
    if (!streamReady) {
      ogg_stream_init(&stream, ogg_page_serialno(&page));
      streamReady = true;
    }
    if (ogg_page_serialno(&page) != stream.serialno) continue;
    ogg_stream_pagein(&stream, &page);
    while (ogg_stream_packetout(&stream, &packet) == 1) {
      if (headers < 3) {
        if (th_decode_headerin(&info, &comment, &setup, &packet) > 0) ++headers;
        if (headers == 3) decoder = th_decode_alloc(&info, setup);
        continue;
      }
      ogg_int64_t granule = 0;
      if (decoder != nullptr && th_decode_packetin(decoder, &packet, &granule) == 0) {
        th_ycbcr_buffer planes;
        th_decode_ycbcr_out(decoder, planes);
        benchmark::DoNotOptimize(planes[0].data[0]);
        ++pictures;
      }
    }
  }
done:
  if (decoder != nullptr) th_decode_free(decoder);
  if (setup != nullptr) th_setup_free(setup);
  th_info_clear(&info);
  th_comment_clear(&comment);
  if (streamReady) ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  std::fclose(file);
  return pictures;
}

// Our decoder alone, as the clip's worker drives it: every frame decoded
// and converted into one buffer.
int DecoderOnce() {
  plat::VideoDecoder decoder;
  std::string error;
  if (!decoder.Open(ClipFile(), error)) return 0;
  std::vector<uint8_t> frame(size_t(decoder.Width()) * size_t(decoder.Height()) * 4);
  int frames = 0, number = 0;
  while (decoder.DecodeFrame(frame.data(), number)) ++frames;
  benchmark::DoNotOptimize(frame.data());
  return frames;
}

bool HaveClip(benchmark::State& state) {
  if (!ClipFile().empty()) return true;
  state.SkipWithError("ffmpeg could not make the clip");
  return false;
}

// The median ratio of an iteration's two sides and its range.
void ReportRatios(benchmark::State& state, std::vector<double>& ratios) {
  if (ratios.empty()) return;
  std::sort(ratios.begin(), ratios.end());
  state.counters["ratio"] = ratios[ratios.size() / 2];
  state.counters["ratio_min"] = ratios.front();
  state.counters["ratio_max"] = ratios.back();
}

// Each iteration plays the clip once through `ours` and once through the
// decoder alone, in turn first, and takes the ratio of their CPU times
// against the 1.15 it may cost.
template <class Ours>
void AgainstDecoderAlone(benchmark::State& state, Ours ours) {
  std::vector<double> ratios;
  bool oursFirst = true;
  for (auto _ : state) {
    double mine = 0, alone = 0;
    for (int side = 0; side < 2; ++side) {
      const bool runOurs = (side == 0) == oursFirst;
      const double start = CpuSeconds();
      if (runOurs) {
        ours();
      } else {
        DecoderOnce();
      }
      (runOurs ? mine : alone) = CpuSeconds() - start;
    }
    oursFirst = !oursFirst;
    ratios.push_back(mine / alone);
    state.SetIterationTime(mine + alone);
  }
  ReportRatios(state, ratios);
  state.counters["goal"] = 1.15;
}

void OursDecode(benchmark::State& state) {
  if (!HaveClip(state)) return;
  plat::VideoManager manager(1);
  int frames = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    frames = OursOnce(manager);
    state.SetIterationTime(CpuSeconds() - start);
  }
  state.counters["frames"] = frames;
}

void DecoderAlone(benchmark::State& state) {
  if (!HaveClip(state)) return;
  int frames = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    frames = DecoderOnce();
    state.SetIterationTime(CpuSeconds() - start);
  }
  state.counters["frames"] = frames;
}

void TheoraDirect(benchmark::State& state) {
  if (!HaveClip(state)) return;
  int pictures = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    pictures = TheoraOnce();
    state.SetIterationTime(CpuSeconds() - start);
  }
  state.counters["pictures"] = pictures;
}

void OursVsTheora(benchmark::State& state) {
  if (!HaveClip(state)) return;
  plat::VideoManager manager(1);
  std::vector<double> ratios;
  for (auto _ : state) {
    const double t0 = CpuSeconds();
    OursOnce(manager);
    const double t1 = CpuSeconds();
    TheoraOnce();
    const double t2 = CpuSeconds();
    ratios.push_back((t1 - t0) / (t2 - t1));
    state.SetIterationTime(t2 - t0);
  }
  ReportRatios(state, ratios);
}

void ClipVsDecoder(benchmark::State& state) {
  if (!HaveClip(state)) return;
  plat::VideoManager manager(1);
  AgainstDecoderAlone(state, [&] { OursOnce(manager); });
}

// The recording device in a window of its own, for the player's texture.
class cHeadlessDevice {
 public:
  cHeadlessDevice() {
    plat::SetHeadless(true);
    plat::SetClock(&clock);
    cDirect3D9Graphics* graphics = cDirect3D9Graphics::GetInstance();
    Vec2 size;
    graphics->GetWindowSize(&size);
    window = plat::GetWindowSystem().CreateWindow(L"bench", plat::STYLE_WINDOWED, 0, 0, int(size.x), int(size.y));
    graphics->Init(window, false);
    list.AddVideoTarget(L"video");
  }
  ~cHeadlessDevice() {
    list.ReleaseAll();
    cResourceManager::GetInstance()->ReleaseAll();
    cResourceManager::DestroyInstance();
    cDirect3D9Graphics::DestroyInstance();
    if (window != nullptr) plat::GetWindowSystem().DestroyWindow(window);
    plat::SetClock(nullptr);
  }
  cTexture* Target() { return list.Find(L"video"); }

  plat::cVirtualClock clock{1.0 / 60.0};

 private:
  plat::iWindow* window = nullptr;
  cTextureList list;
};

struct cPlayed {
  int ticks = 0, frames = 0;
  double tickCpu = 0, frameTickCpu = 0;  // seconds of the game thread
};

cPlayed PlayerOnce(cHeadlessDevice& device) {
  cPlayed played;
  cLibtheoraPlayer* player = cResourceManager::GetInstance()->CreateVideoPlayer();
  if (player->Open(plat::FromUtf8(ClipFile()).c_str(), device.Target())) {
    player->Play();
    int shown = player->GetFrameNumber();
    while (!player->IsDone() && played.ticks < 100000) {
      device.clock.Tick();
      const double start = ThreadCpuSeconds();
      player->Update();
      const double spent = ThreadCpuSeconds() - start;
      ++played.ticks;
      played.tickCpu += spent;
      if (player->GetFrameNumber() != shown) {
        shown = player->GetFrameNumber();
        ++played.frames;
        played.frameTickCpu += spent;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }
  cResourceManager::GetInstance()->Remove(player);
  return played;
}

void PlayerTicks(benchmark::State& state) {
  if (!HaveClip(state)) return;
  cHeadlessDevice device;
  cPlayed all;
  AgainstDecoderAlone(state, [&] {
    const cPlayed once = PlayerOnce(device);
    all.ticks += once.ticks;
    all.frames += once.frames;
    all.tickCpu += once.tickCpu;
    all.frameTickCpu += once.frameTickCpu;
  });
  const double iterations = double(state.iterations());
  state.counters["ticks"] = all.ticks / iterations;
  state.counters["frames"] = all.frames / iterations;
  state.counters["us_per_tick"] = all.ticks > 0 ? all.tickCpu / all.ticks * 1e6 : 0;
  state.counters["us_per_frame_tick"] = all.frames > 0 ? all.frameTickCpu / all.frames * 1e6 : 0;
}

// ffmpeg's own account of its work: "bench: utime=1.234s stime=0.012s ...".
void FfmpegDecode(benchmark::State& state) {
  if (!HaveClip(state)) return;
  std::vector<std::string> args = {"ffmpeg", "-nostdin", "-hide_banner", "-benchmark", "-threads", "1",
                                   "-i", ClipFile(), "-pix_fmt", "bgra", "-f", "null", "-"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) break;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof(buffer))) > 0) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    double user = -1, system = 0;
    const size_t at = text.find("utime=");
    if (spawned != 0 || at == std::string::npos ||
        std::sscanf(text.c_str() + at, "utime=%lfs stime=%lfs", &user, &system) < 1) {
      state.SkipWithError("ffmpeg gave no timing");
      return;
    }
    state.SetIterationTime(user + system);
  }
}

// One 640 x 360 picture of 4:2:0 planes.
void Convert(benchmark::State& state) {
  const int w = 640, h = 360;
  std::vector<uint8_t> y(size_t(w) * h), u(size_t(w / 2) * (h / 2)), v(u.size()), out(size_t(w) * h * 4);
  for (size_t i = 0; i < y.size(); ++i) y[i] = uint8_t(i * 7);
  for (size_t i = 0; i < u.size(); ++i) {
    u[i] = uint8_t(i * 3);
    v[i] = uint8_t(i * 5);
  }
  plat::YuvPicture picture;
  picture.planes[0] = y.data();
  picture.planes[1] = u.data();
  picture.planes[2] = v.data();
  picture.strides[0] = w;
  picture.strides[1] = picture.strides[2] = w / 2;
  picture.width = w;
  picture.height = h;
  const bool vector = state.range(0) == 1;
  for (auto _ : state) {
    if (vector) {
      plat::YuvToBgrx(picture, out.data(), w * 4);
    } else {
      plat::YuvToBgrxPlain(picture, out.data(), w * 4);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["vectorised"] = vector && plat::YuvToBgrxIsVectorised() ? 1 : 0;
}

}  // namespace

BENCHMARK(OursDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DecoderAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TheoraDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OursVsTheora)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(ClipVsDecoder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(PlayerTicks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(FfmpegDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Convert)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
