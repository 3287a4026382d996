#include "platform/video/FrameRing.h"

#include <sys/mman.h>

#include <mutex>
#include <utility>

namespace plat {

namespace {

constexpr size_t kLargePage = size_t(2) << 20;

size_t RoundUp(size_t bytes, size_t step) { return (bytes + step - 1) / step * step; }

// The ring kept between clips. Never destroyed: clips can close during the
// program's exit, after other statics are gone.
struct Kept {
  std::mutex lock;
  FrameRing ring;
};

Kept& KeptRing() {
  static Kept* kept = new Kept;
  return *kept;
}

}  // namespace

FrameRing::FrameRing(size_t frameBytes, int frames) {
  if (frameBytes == 0 || frames <= 0) return;
  const size_t bytes = RoundUp(frameBytes * static_cast<size_t>(frames), kLargePage);
  // Mapped with a large page of slack so that the block can start on a
  // large-page boundary; the slack is given back at once.
  const size_t reserve = bytes + kLargePage;
  void* at = mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) return;
  auto* start = static_cast<uint8_t*>(at);
  auto* aligned = reinterpret_cast<uint8_t*>(RoundUp(reinterpret_cast<uintptr_t>(start), kLargePage));
  if (aligned > start) munmap(start, static_cast<size_t>(aligned - start));
  const size_t tail = reserve - static_cast<size_t>(aligned - start) - bytes;
  if (tail > 0) munmap(aligned + bytes, tail);
#ifdef MADV_HUGEPAGE
  madvise(aligned, bytes, MADV_HUGEPAGE);  // advice only: small pages work too
#endif
  base = aligned;
  mapped = bytes;
  this->frameBytes = frameBytes;
  this->frames = frames;
}

FrameRing::~FrameRing() { Release(); }

FrameRing::FrameRing(FrameRing&& other) noexcept
    : base(std::exchange(other.base, nullptr)),
      frameBytes(std::exchange(other.frameBytes, 0)),
      frames(std::exchange(other.frames, 0)),
      mapped(std::exchange(other.mapped, 0)) {}

FrameRing& FrameRing::operator=(FrameRing&& other) noexcept {
  if (this != &other) {
    Release();
    base = std::exchange(other.base, nullptr);
    frameBytes = std::exchange(other.frameBytes, 0);
    frames = std::exchange(other.frames, 0);
    mapped = std::exchange(other.mapped, 0);
  }
  return *this;
}

void FrameRing::Release() {
  if (base != nullptr) munmap(base, mapped);
  base = nullptr;
  mapped = 0;
  frameBytes = 0;
  frames = 0;
}

FrameRing FrameRing::TakeRing(size_t frameBytes, int frames) {
  FrameRing old;
  {
    Kept& kept = KeptRing();
    std::lock_guard<std::mutex> guard(kept.lock);
    if (!kept.ring.Empty() && kept.ring.FrameBytes() == frameBytes && kept.ring.Frames() >= frames) {
      return std::move(kept.ring);
    }
    old = std::move(kept.ring);
  }
  old.Release();  // before the new ring is reserved, and outside the lock
  return FrameRing(frameBytes, frames);
}

void FrameRing::KeepRing(FrameRing ring) {
  if (ring.Bytes() > kMaxKeptBytes) return;  // released as `ring` goes
  Kept& kept = KeptRing();
  std::lock_guard<std::mutex> guard(kept.lock);
  std::swap(kept.ring, ring);  // the ring kept before goes with `ring`
}

void FrameRing::ReleaseKeptRing() {
  FrameRing old;
  Kept& kept = KeptRing();
  std::lock_guard<std::mutex> guard(kept.lock);
  old = std::move(kept.ring);
}

size_t FrameRing::KeptBytes() {
  Kept& kept = KeptRing();
  std::lock_guard<std::mutex> guard(kept.lock);
  return kept.ring.Bytes();
}

}  // namespace plat
