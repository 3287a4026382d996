#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// The memory of a clip's frame queue: one block holding `frames` pictures of
// `frameBytes` each. The block is reserved, not touched: its pages come in
// when the decoding worker first writes a frame, never on the thread that
// opens the clip. Where the system allows, it is backed by large pages, so
// that first writes fault a few times instead of once per 4 KB.
//
// Rings are expensive to bring in and cheap to keep, so the video library
// keeps the ring of the last clip closed (KeepRing) and gives it to the next
// clip that asks for the same picture size and at most as many frames
// (TakeRing). At most one ring is kept, and none larger than kMaxKeptBytes;
// ReleaseKeptRing lets it go (the program's shutdown).
class FrameRing {
 public:
  FrameRing() = default;
  // Reserves the block; Empty() when the system refused it.
  FrameRing(size_t frameBytes, int frames);
  ~FrameRing();
  FrameRing(FrameRing&& other) noexcept;
  FrameRing& operator=(FrameRing&& other) noexcept;
  FrameRing(const FrameRing&) = delete;
  FrameRing& operator=(const FrameRing&) = delete;

  bool Empty() const { return base == nullptr; }
  uint8_t* Frame(int index) const { return base + static_cast<size_t>(index) * frameBytes; }
  size_t FrameBytes() const { return frameBytes; }
  int Frames() const { return frames; }
  size_t Bytes() const { return frameBytes * static_cast<size_t>(frames); }

  static constexpr size_t kMaxKeptBytes = size_t(64) << 20;
  // The kept ring when it fits (same frame size, enough frames), else a new
  // one (the kept ring is released first).
  static FrameRing TakeRing(size_t frameBytes, int frames);
  // Keeps `ring` in place of any kept before; one over kMaxKeptBytes is
  // released instead, and the one kept before stays.
  static void KeepRing(FrameRing ring);
  static void ReleaseKeptRing();
  static size_t KeptBytes();

 private:
  void Release();

  uint8_t* base = nullptr;
  size_t frameBytes = 0;
  int frames = 0;
  size_t mapped = 0;  // bytes of the mapping at base
};

}  // namespace plat
