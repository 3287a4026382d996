// Fuzzes the Ogg Vorbis readers of the sound layer: a stream and a sample
// from the same bytes, each played and mixed for a moment.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound/Sound.h"
#include "platform/system/Backend.h"
#include "fuzz/FuzzChecksums.h"

namespace snd = plat::sound;

// Mutations keep the page checksums valid, so that the pages reach the decoder.
LLVM_FUZZER_CHECKSUM_MUTATOR(fuzzsupport::MutateOgg)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool opened = [] {
    plat::SetHeadless(true);
    return snd::Init(snd::kMixRate, snd::kChannels, 0);
  }();
  if (!opened) return 0;
  std::vector<int16_t> mix(2 * 4096);
  if (snd::Stream* stream = snd::OpenStreamMemory(data, size)) {
    snd::SetStreamLoopMode(stream, snd::kLoopNormal);
    snd::PlayStream(0, stream);
    snd::MixFrames(mix.data(), 4096);
    snd::SetStreamPosition(stream, snd::StreamLength(stream) / 2);
    snd::MixFrames(mix.data(), 4096);
    snd::CloseStream(stream);
  }
  if (snd::Sample* sample = snd::LoadSampleMemory(data, size)) {
    snd::PlaySample(1, sample);
    snd::SetLoopMode(1, snd::kLoopNormal);
    snd::MixFrames(mix.data(), 4096);
    snd::FreeSample(sample);
  }
  return 0;
}
