#include "platform/video/VideoManager.h"

#include <algorithm>
#include <atomic>

#include "platform/video/VideoDecoder.h"

namespace plat {

namespace {
std::atomic<VideoManager*> instance{nullptr};
}

VideoManager::VideoManager(int workerThreads) {
  VideoManager* none = nullptr;
  instance.compare_exchange_strong(none, this);
  const int count = std::max(1, workerThreads);
  for (int i = 0; i < count; ++i) workers.emplace_back([this] { WorkerLoop(); });
}

VideoManager::~VideoManager() {
  {
    std::lock_guard<std::mutex> guard(lock);
    quitting = true;
  }
  work.notify_all();
  for (std::thread& worker : workers) worker.join();
  for (VideoClip* clip : clips) delete clip;
  VideoManager* self = this;
  instance.compare_exchange_strong(self, nullptr);
}

VideoManager* VideoManager::Instance() { return instance.load(); }

// A damaged or hostile header can claim a picture of thousands of pixels a
// side: the queue then holds fewer frames, so that it never takes more than
// kMaxQueueBytes (never fewer than two frames, which the player needs).
int VideoManager::FitQueue(int width, int height, int queueSize) {
  const int wanted = queueSize > 0 ? queueSize : kDefaultQueueSize;
  const int64_t frameBytes = int64_t(width) * int64_t(height) * 4;
  if (frameBytes <= 0) return wanted;
  const int64_t fitting = std::max<int64_t>(2, kMaxQueueBytes / frameBytes);
  return static_cast<int>(std::min<int64_t>(wanted, fitting));
}

VideoClip* VideoManager::CreateClip(const std::string& nativePath, int queueSize) {
  auto decoder = std::make_unique<VideoDecoder>();
  std::string error;
  if (!decoder->Open(nativePath, error)) {
    std::lock_guard<std::mutex> guard(lock);
    lastError = error;
    return nullptr;
  }
  const int slots = FitQueue(decoder->Width(), decoder->Height(), queueSize);
  // Reserved here but brought in by the worker as it first writes each frame.
  FrameRing ring = FrameRing::TakeRing(size_t(decoder->Width()) * size_t(decoder->Height()) * 4, slots);
  if (ring.Empty()) {
    std::lock_guard<std::mutex> guard(lock);
    lastError = "no memory for the frame queue of " + nativePath;
    return nullptr;
  }
  auto* clip = new VideoClip(this, std::move(decoder), slots, std::move(ring));
  {
    std::lock_guard<std::mutex> guard(lock);
    clips.push_back(clip);
  }
  work.notify_all();
  return clip;
}

void VideoManager::DestroyClip(VideoClip* clip) {
  if (clip == nullptr) return;
  {
    std::lock_guard<std::mutex> guard(lock);
    auto it = std::find(clips.begin(), clips.end(), clip);
    if (it == clips.end()) return;
    clips.erase(it);
  }
  clip->WaitIdle();  // the worker may still be decoding for it
  delete clip;
}

void VideoManager::Wake() {
  { std::lock_guard<std::mutex> guard(lock); }
  work.notify_all();
}

void VideoManager::WorkerLoop() {
  std::unique_lock<std::mutex> guard(lock);
  size_t next = 0;
  while (!quitting) {
    VideoClip* chosen = nullptr;
    VideoClip::Job job;
    for (size_t i = 0; i < clips.size() && chosen == nullptr; ++i) {
      const size_t at = (next + i) % clips.size();
      if (clips[at]->Claim(job)) {
        chosen = clips[at];
        next = at + 1;
      }
    }
    if (chosen == nullptr) {
      work.wait(guard);
      continue;
    }
    guard.unlock();
    chosen->Run(job);
    guard.lock();
  }
}

}  // namespace plat
