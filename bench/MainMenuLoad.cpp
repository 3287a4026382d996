// The main menu's shared resources, read from the data kit beside the
// program on the headless backend.
//
//   PreloadVsFloor: the 477 preloaded pictures as the main menu loads them
//     (read and decoded on worker threads, textures made on the recording
//     device) against the floor: reading the same files and decoding them
//     into memory with libpng and libjpeg, one after the other, as plainly
//     as the libraries allow. Both run in turn in every iteration, so a
//     busy machine slows both alike; the counters are the CPU time (every
//     thread of the process) and the wall time of each, and the ratios
//     ours / floor as median, lowest and highest over the iterations.
//   ColdPreload, ColdFloor: the same, each once in a fresh process (forked),
//     so that nothing is warm but the files in the system's cache.
//   LoadSounds: the shared sounds through the sound engine, plainly and
//     opened ahead on workers (the loading thread's CPU beside wall time).
#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
// jpeglib.h needs size_t and FILE first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/support/PngMemory.h"
#include "engine/core/cTextTable.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/cSoundPrefetch.h"
#include "game/frontend/cSharedResources.h"
#include "game/state/cRecordingTable.h"
#include "platform/sound/Sound.h"
#include "platform/system/Backend.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "platform/window/Window.h"

namespace {

struct Cost {
  double cpu = 0;   // seconds, every thread
  double wall = 0;  // seconds
};

template <class Work>
Cost Measure(Work work) {
  const double cpu = CpuSeconds();
  const auto wall = std::chrono::steady_clock::now();
  work();
  return {CpuSeconds() - cpu, std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count()};
}

void StartDevices() {
  static bool started = false;
  if (started) return;
  started = true;
  plat::SetHeadless(true);
  plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
  cDirect3D9Graphics* graphics = cDirect3D9Graphics::GetInstance();
  plat::iWindow* window = plat::GetWindowSystem().CreateWindow(L"bench", plat::STYLE_WINDOWED, 0, 0, 1100, 900);
  graphics->Init(window, false);
  cSoundEngine::GetInstance().Init(1);
}

// --- the floor: the libraries' own decoding into memory ---

using benchsupport::PngRead;
using benchsupport::PngSource;

void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngQuiet(png_structp, png_const_charp) {}

// The rows as the file stores them, into one buffer.
bool FloorPng(const std::vector<unsigned char>& bytes, std::vector<png_bytep>& rows, unsigned char*& pixels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
  png_infop info = png_create_info_struct(png);
  PngSource source{bytes.data(), bytes.size(), 0};
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &source, PngRead);
    png_read_info(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    pixels = static_cast<unsigned char*>(std::malloc(rowBytes * height));
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + y * rowBytes;
    png_read_image(png, rows.data());
    ok = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};
void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// The library's own output, R, G, B, into one buffer.
bool FloorJpeg(const std::vector<unsigned char>& bytes, unsigned char*& pixels) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  jpeg_create_decompress(&info);
  volatile bool ok = false;
  if (setjmp(error.jump) == 0) {
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const size_t rowBytes = size_t(info.output_width) * size_t(info.output_components);
    pixels = static_cast<unsigned char*>(std::malloc(rowBytes * info.output_height));
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = pixels + size_t(info.output_scanline) * rowBytes;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    ok = true;
  }
  jpeg_destroy_decompress(&info);
  return ok;
}

// Reads and decodes every preloaded picture, keeping each in memory until
// all are done, as the textures are kept.
int FloorOnce() {
  std::vector<unsigned char*> kept;
  std::vector<png_bytep> rows;
  int decoded = 0;
  for (const auto& group : cSharedResources::PictureGroups()) {
    for (const auto& picture : group) {
      std::vector<unsigned char> bytes;
      if (!plat::ReadWholeFile(picture.path, bytes, plat::FileKind::Picture) || bytes.size() < 4) continue;
      unsigned char* pixels = nullptr;
      const bool ok = bytes[0] == 0x89 ? FloorPng(bytes, rows, pixels) : FloorJpeg(bytes, pixels);
      decoded += ok ? 1 : 0;
      kept.push_back(pixels);
    }
  }
  for (unsigned char* p : kept) std::free(p);
  return decoded;
}

// --- ours ---

size_t PreloadOnce(Cost* cost) {
  cTextureList pictures;
  cTextTable guideText;
  *cost = Measure([&] { cSharedResources::PreloadPictures(pictures, guideText, [] {}); });
  const size_t loaded = pictures.GetCount();
  pictures.ReleaseAll();
  return loaded;
}

// The ratios of the iterations: median, lowest and highest.
void RatioCounters(benchmark::State& state, const char* name, const std::vector<double>& ratios) {
  const std::string base(name);
  state.counters[base] = Median(ratios);
  state.counters[base + "_min"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
  state.counters[base + "_max"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
}

// Runs `work` once in a fresh child process and answers what it cost there.
template <class Work>
bool InChild(Work work, Cost* cost) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    StartDevices();
    const Cost measured = Measure(work);
    const ssize_t written = write(pipeEnds[1], &measured, sizeof(measured));
    _exit(written == ssize_t(sizeof(measured)) ? 0 : 1);
  }
  close(pipeEnds[1]);
  const bool read_ = child > 0 && read(pipeEnds[0], cost, sizeof(*cost)) == ssize_t(sizeof(*cost));
  close(pipeEnds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return read_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ColdRun(benchmark::State& state, bool ours) {
  std::vector<double> cpu, wall;
  for (auto _ : state) {
    Cost cost;
    const bool ok = ours ? InChild([] {
      cTextureList pictures;
      cTextTable guideText;
      cSharedResources::PreloadPictures(pictures, guideText, [] {});
    }, &cost)
                         : InChild([] { FloorOnce(); }, &cost);
    if (!ok) {
      state.SkipWithError("the child process failed");
      return;
    }
    state.SetIterationTime(cost.cpu);
    cpu.push_back(cost.cpu * 1000);
    wall.push_back(cost.wall * 1000);
  }
  state.counters["cpu_ms"] = Median(cpu);
  state.counters["wall_ms"] = Median(wall);
}
// Registered first: the parent process has loaded nothing when they fork.
BENCHMARK_CAPTURE(ColdRun, ColdPreload, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(ColdRun, ColdFloor, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void PreloadVsFloor(benchmark::State& state) {
  StartDevices();
  std::vector<double> oursCpu, floorCpu, ratioCpu, ratioWall;
  size_t loaded = 0;
  int decoded = 0;
  bool oursFirst = false;
  for (auto _ : state) {
    Cost ours, floor;
    oursFirst = !oursFirst;  // neither always goes first
    if (oursFirst) loaded = PreloadOnce(&ours);
    floor = Measure([&] { decoded = FloorOnce(); });
    if (!oursFirst) loaded = PreloadOnce(&ours);
    oursCpu.push_back(ours.cpu * 1000);
    floorCpu.push_back(floor.cpu * 1000);
    ratioCpu.push_back(ours.cpu / floor.cpu);
    ratioWall.push_back(ours.wall / floor.wall);
  }
  state.counters["pictures"] = double(loaded);
  state.counters["floor_decoded"] = decoded;
  state.counters["ours_cpu_ms"] = Median(oursCpu);
  state.counters["floor_cpu_ms"] = Median(floorCpu);
  RatioCounters(state, "ratio_cpu", ratioCpu);
  RatioCounters(state, "ratio_wall", ratioWall);
}
BENCHMARK(PreloadVsFloor)->Unit(benchmark::kMillisecond)->Iterations(15);

// The shared music, sounds and recordings as the main menu loads them,
// plainly and with the files opened ahead on the sound workers, in turn
// (the first side changing every iteration): the loading thread's own CPU
// and the wall time of each, as medians. The sound engine starts afresh
// before each load, so nothing is shared between the two.
void LoadSounds(benchmark::State& state) {
  StartDevices();
  const auto loadOnce = [](bool ahead) {
    cSoundEngine::DestroyInstance();
    plat::sound::Close();
    cSoundEngine::GetInstance().Init(1);
    const double cpu = ThreadCpuMs();
    const auto wall = std::chrono::steady_clock::now();
    if (ahead) {
      {
        cSoundPrefetch prefetch(cSharedResources::SoundRequests());
        cSharedResources::LoadMusicTracks(&prefetch);
        cSharedResources::LoadSounds([] {}, &prefetch);
      }
      cSharedResources::LoadRecordings();
    } else {
      cSharedResources::LoadMusicTracks();
      cSharedResources::LoadSounds([] {});
      // The recordings one by one, as they loaded before the workers.
      cRecordingTable& table = cRecordingTable::GetInstance();
      table.Load(L"data/scripts/rec.xml");
      for (int i = 0; i < table.GetCount(); ++i) {
        const cRecordingEntry* entry = table.GetAt(i);
        if (entry != nullptr && plat::FileExists(entry->soundfilepath))
          cSoundEngine::GetInstance().LoadSound(entry->soundfilepath.c_str(), entry->soundfileindex, false, true);
      }
    }
    return Cost{(ThreadCpuMs() - cpu) / 1e3, std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count()};
  };
  std::vector<double> plainCpu, plainWall, aheadCpu, aheadWall;
  bool aheadFirst = false;
  for (auto _ : state) {
    aheadFirst = !aheadFirst;
    Cost plain, ahead;
    if (aheadFirst) ahead = loadOnce(true);
    plain = loadOnce(false);
    if (!aheadFirst) ahead = loadOnce(true);
    plainCpu.push_back(plain.cpu * 1000);
    plainWall.push_back(plain.wall * 1000);
    aheadCpu.push_back(ahead.cpu * 1000);
    aheadWall.push_back(ahead.wall * 1000);
  }
  state.counters["sounds"] = double(cFMODPlayer::SharedRecords().size());
  state.counters["plain_thread_cpu_ms"] = Median(plainCpu);
  state.counters["plain_wall_ms"] = Median(plainWall);
  state.counters["ahead_thread_cpu_ms"] = Median(aheadCpu);
  state.counters["ahead_wall_ms"] = Median(aheadWall);
}
BENCHMARK(LoadSounds)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
