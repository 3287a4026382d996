// Mixing 32 looping Ogg Vorbis channels for 60 s of audio: our mixer against
// SDL_mixer doing the same work (32 channels of the same decoded sound).
// Both report process CPU time per 60 s of audio. SDL_mixer mixes on SDL's
// own audio thread: the "disk" audio driver writing to /dev/null without
// delay lets it run as fast as it can.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/BenchClock.h"
#include "platform/sound/Sound.h"
#include "platform/system/Backend.h"
#include "tests/support/MediaTools.h"
#include "tests/support/TempFolder.h"

namespace snd = plat::sound;

namespace {

constexpr size_t kFrames = 60 * 44100;
constexpr size_t kBlock = 1024;

// The tone is made on the first call and reused by every benchmark. The folder is declared before
// the path so that it lasts until the program exits. An empty path means the tone could not be
// made, which callers check first.
const std::string& ToneFile() {
  static testsupport::TempFolder folder;
  static const std::string path = testsupport::MakeTone(folder.Path(), "loop.ogg", 2.0, 44100, 2, 0.5);
  return path;
}

void OursMix(benchmark::State& state, bool streams) {
  if (ToneFile().empty()) {
    state.SkipWithError("sox could not make the test tone");
    return;
  }
  plat::SetHeadless(true);
  snd::Init(snd::kMixRate, snd::kChannels, 0);
  // With samples, one loaded sound is shared by every slot; with streams, each slot opens the file
  // for itself and this pointer stays null.
  snd::Sample* sample = streams ? nullptr : snd::LoadSampleFile(ToneFile().c_str());
  std::vector<snd::Stream*> opened;
  for (int slot = 0; slot < snd::kChannels; ++slot) {
    if (streams) {
      snd::Stream* stream = snd::OpenStreamFile(ToneFile().c_str());
      snd::SetStreamLoopMode(stream, snd::kLoopNormal);
      snd::PlayStream(slot, stream);
      opened.push_back(stream);
    } else {
      snd::PlaySample(slot, sample);
      // Looping keeps every slot sounding to the end of the run; a slot that fell silent would
      // leave less to mix and flatter the result.
      snd::SetLoopMode(slot, snd::kLoopNormal);
    }
    snd::SetVolume(slot, 128);
  }
  // Two 16-bit values a frame, left and right, so 2048 for a block of 1024 frames.
  std::vector<int16_t> out(2 * kBlock);
  for (auto _ : state) {
    const double start = CpuSeconds();
    // Whole blocks only: 2,646,000 frames take 2584 calls, 16 frames more than 60 s.
    for (size_t done = 0; done < kFrames; done += kBlock) snd::MixFrames(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
    state.SetIterationTime(CpuSeconds() - start);
  }
  for (snd::Stream* stream : opened) snd::CloseStream(stream);
  snd::FreeSample(sample);
  snd::Close();
}

void BM_OursSamples(benchmark::State& state) { OursMix(state, false); }
void BM_OursStreams(benchmark::State& state) { OursMix(state, true); }

// Added to on SDL's audio thread and polled by the benchmark's thread, hence atomic.
std::atomic<size_t> mixedBytes{0};
void CountMixed(void*, Uint8*, int length) { mixedBytes += static_cast<size_t>(length); }

void BM_SdlMixer(benchmark::State& state) {
  if (ToneFile().empty()) {
    state.SkipWithError("sox could not make the test tone");
    return;
  }
  // SDL reads these when it opens the audio device, so they must be set before SDL_Init; the final
  // 1 replaces a value already in the environment.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, kBlock) != 0) {
    state.SkipWithError("SDL_mixer could not open the disk audio driver");
    return;
  }
  Mix_AllocateChannels(32);
  Mix_Chunk* chunk = Mix_LoadWAV(ToneFile().c_str());
  if (chunk == nullptr) {
    state.SkipWithError("SDL_mixer could not load the tone");
    Mix_CloseAudio();
    return;
  }
  Mix_Pause(-1);
  Mix_SetPostMix(CountMixed, nullptr);
  for (auto _ : state) {
    for (int channel = 0; channel < 32; ++channel) {
      Mix_Volume(channel, MIX_MAX_VOLUME / 2);
      // All channels share the one chunk, decoded at loading and so outside the timing; -1 repeats
      // it until the channel is halted.
      Mix_PlayChannel(channel, chunk, -1);
    }
    const double start = CpuSeconds();
    // Each iteration counts from zero up to 10,584,000 bytes: 2,646,000 frames of two 16-bit
    // samples.
    mixedBytes = 0;
    Mix_Resume(-1);
    while (mixedBytes < kFrames * 4) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // CPU time of the whole process takes in SDL's audio thread, while this thread mostly sleeps.
    state.SetIterationTime(CpuSeconds() - start);
    Mix_HaltChannel(-1);
  }
  Mix_SetPostMix(nullptr, nullptr);
  Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_Quit();
}

}  // namespace

// Manual time makes the library report the CPU seconds handed to SetIterationTime instead of its
// own clock.
BENCHMARK(BM_OursSamples)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SdlMixer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OursStreams)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
