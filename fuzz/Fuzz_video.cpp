// Fuzzes the Ogg Theora reader of the video layer: the bytes are written to
// a scratch file (clips are read from files) and every frame is decoded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/video/VideoManager.h"
#include "fuzz/FuzzChecksums.h"

// Mutations keep the page checksums valid, so that the pages reach the decoder.
LLVM_FUZZER_CHECKSUM_MUTATOR(fuzzsupport::MutateOgg)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static plat::VideoManager manager(1);
  static const std::string path = "/tmp/fuzz-video-" + std::to_string(getpid()) + ".ogv";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  plat::VideoClip* clip = manager.CreateClip(path, 4);
  if (clip != nullptr) {
    clip->Play();
    for (int step = 0; step < 1000 && !clip->IsDone(); ++step) {
      clip->WaitForReadyFrames(1, 1000);
      if (plat::VideoFrame* frame = clip->NextFrame()) {
        volatile uint8_t first = frame->Buffer()[0];
        (void)first;
        clip->PopFrame();
      }
      clip->Update(1.0f / clip->FramesPerSecond());
    }
    manager.DestroyClip(clip);
  }
  std::remove(path.c_str());
  return 0;
}
