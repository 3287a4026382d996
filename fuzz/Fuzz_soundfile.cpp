// Fuzzes opening a sound from a file, the way the sound engine opens every
// effect, voice and track: a stream read from disk as it plays and a sample
// decoded whole, each played and mixed for a moment.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzScratchFile.h"
#include "platform/sound/Sound.h"
#include "platform/system/Backend.h"
#include "fuzz/FuzzChecksums.h"

namespace snd = plat::sound;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::MakeScratchFile("fuzz-soundfile");
  plat::SetHeadless(true);
  return 0;
}

// Mutations keep the page checksums valid, so that the pages reach the decoder.
LLVM_FUZZER_CHECKSUM_MUTATOR(fuzzsupport::MutateOgg)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool opened = snd::Init(snd::kMixRate, snd::kChannels, 0);
  if (!opened) return 0;
  fuzzsupport::WriteScratchFile(data, size);
  const char* path = fuzzsupport::ScratchPath().c_str();
  std::vector<int16_t> mix(2 * 4096);
  if (snd::Stream* stream = snd::OpenStreamFile(path)) {
    snd::SetStreamLoopMode(stream, snd::kLoopNormal);
    snd::PlayStream(0, stream);
    snd::MixFrames(mix.data(), 4096);
    snd::SetStreamPosition(stream, snd::StreamLength(stream) / 2);
    snd::MixFrames(mix.data(), 4096);
    snd::CloseStream(stream);
  }
  if (snd::Sample* sample = snd::LoadSampleFile(path)) {
    snd::PlaySample(1, sample);
    snd::MixFrames(mix.data(), 4096);
    snd::FreeSample(sample);
  }
  return 0;
}
