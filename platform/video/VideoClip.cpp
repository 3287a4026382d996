#include "platform/video/VideoClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoManager.h"

namespace plat {

namespace {
constexpr int kFree = 0, kDecoding = 1, kReady = 2;
// Clocks advanced by float steps fall a hair short of a frame's time; a
// frame counts as due this close to it.
constexpr double kTimeSlack = 1e-4;
}  // namespace

VideoClip::VideoClip(VideoManager* manager, std::unique_ptr<VideoDecoder> decoder, int queueSize, FrameRing ring)
    : manager(manager), decoder(std::move(decoder)), ring(std::move(ring)) {
  width = this->decoder->Width();
  height = this->decoder->Height();
  frameCount = this->decoder->FrameCount();
  fps = this->decoder->FramesPerSecond();
  queue.resize(static_cast<size_t>(queueSize));
  for (int i = 0; i < queueSize; ++i) queue[static_cast<size_t>(i)].pixels = this->ring.Frame(i);
}

// The worker is done with the clip by now (DestroyClip and the manager's
// destructor see to it), so its ring can serve the next clip.
VideoClip::~VideoClip() { FrameRing::KeepRing(std::move(ring)); }

void VideoClip::Play() {
  std::lock_guard<std::mutex> guard(lock);
  paused = false;
}

void VideoClip::Pause() {
  std::lock_guard<std::mutex> guard(lock);
  paused = true;
}

bool VideoClip::IsPaused() const {
  std::lock_guard<std::mutex> guard(lock);
  return paused;
}

void VideoClip::Restart() { Seek(0.0f); }

void VideoClip::Seek(float seconds) {
  {
    std::lock_guard<std::mutex> guard(lock);
    const double to = std::clamp(static_cast<double>(seconds), 0.0, DurationSeconds());
    ++generation;
    for (int slot : ready) queue[static_cast<size_t>(slot)].state = kFree;
    ready.clear();
    time = to;
    endOfFile = false;
    seekFrame = std::min(static_cast<int>(std::floor(to * fps + 1e-6)), frameCount);
  }
  manager->Wake();
}

void VideoClip::SetAutoRestart(bool value) {
  {
    std::lock_guard<std::mutex> guard(lock);
    autoRestart = value;
  }
  manager->Wake();
}

bool VideoClip::GetAutoRestart() const {
  std::lock_guard<std::mutex> guard(lock);
  return autoRestart;
}

void VideoClip::Update(float seconds) {
  std::lock_guard<std::mutex> guard(lock);
  if (paused || seconds <= 0.0f) return;
  time += seconds;
  if (!autoRestart) time = std::min(time, DurationSeconds());
}

// Waking the worker costs the program's thread a system call and the worker
// a thread switch, so a slot freed is not worth it alone: the worker is woken
// once half the queue is free and then fills it in one go. A worker busy for
// this clip looks for free slots again by itself when it is done.
bool VideoClip::WorkerWanted() const { return !busy && ready.size() * 2 <= queue.size(); }

// A frame is late when the one after it is already due: it is dropped.
bool VideoClip::DropLateFrames() {
  bool dropped = false;
  while (ready.size() >= 2 && queue[static_cast<size_t>(ready[1])].time <= time + kTimeSlack) {
    queue[static_cast<size_t>(ready.front())].state = kFree;
    ready.pop_front();
    dropped = true;
  }
  return dropped;
}

// Frames come in the order of their times, so the last one ready decides
// whether a later frame is known; without one, only the decoder's end (for
// the clip as it now stands) settles it.
bool VideoClip::DueFrameSettled() const {
  if (seekFrame >= 0) return false;
  if (!ready.empty() && queue[static_cast<size_t>(ready.back())].time > time + kTimeSlack) return true;
  return endOfFile && !busy && !autoRestart;
}

VideoFrame* VideoClip::NextFrame() {
  bool wake = false;
  VideoFrame* frame = nullptr;
  {
    std::lock_guard<std::mutex> guard(lock);
    const bool dropped = DropLateFrames();
    if (!ready.empty() && queue[static_cast<size_t>(ready.front())].time <= time + kTimeSlack) {
      frame = &queue[static_cast<size_t>(ready.front())];
    }
    wake = dropped && WorkerWanted();
  }
  if (wake) manager->Wake();
  return frame;
}

void VideoClip::PopFrame() {
  bool wake = false;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (ready.empty()) return;
    queue[static_cast<size_t>(ready.front())].state = kFree;
    ready.pop_front();
    wake = WorkerWanted();
  }
  if (wake) manager->Wake();
}

bool VideoClip::IsDone() const {
  std::lock_guard<std::mutex> guard(lock);
  return !autoRestart && endOfFile && ready.empty() && seekFrame < 0 && time + kTimeSlack >= DurationSeconds();
}

float VideoClip::TimePosition() const {
  std::lock_guard<std::mutex> guard(lock);
  const double duration = DurationSeconds();
  if (autoRestart && duration > 0.0) return static_cast<float>(std::fmod(time, duration));
  return static_cast<float>(time);
}

float VideoClip::Duration() const { return static_cast<float>(DurationSeconds()); }
float VideoClip::FramesPerSecond() const { return static_cast<float>(fps); }
int VideoClip::FrameCount() const { return frameCount; }
int VideoClip::Width() const { return width; }
int VideoClip::Height() const { return height; }

int VideoClip::ReadyFrames() const {
  std::lock_guard<std::mutex> guard(lock);
  return static_cast<int>(ready.size());
}

int VideoClip::QueueSize() const { return static_cast<int>(queue.size()); }

bool VideoClip::WaitForReadyFrames(int count, int milliseconds) const {
  const size_t want = static_cast<size_t>(std::clamp(count, 0, static_cast<int>(queue.size())));
  bool wake = false;
  {
    std::lock_guard<std::mutex> guard(lock);
    wake = ready.size() < want && !busy;  // the worker may be resting on a queue not yet half free
  }
  if (wake) manager->Wake();  // not under the clip's lock: the worker takes the manager's lock first
  std::unique_lock<std::mutex> guard(lock);
  changed.wait_for(guard, std::chrono::milliseconds(milliseconds), [&] {
    return ready.size() >= want || (endOfFile && !busy && seekFrame < 0 && !autoRestart);
  });
  return ready.size() >= want;
}

bool VideoClip::WaitForDueFrame(int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  std::unique_lock<std::mutex> guard(lock);
  bool woken = false;
  for (;;) {
    // Frames dropped here free slots the worker has not seen: it may have
    // filled the queue and gone to rest since it was last woken (while the
    // lock was let go for the wake), so it needs waking again.
    if (DropLateFrames()) woken = false;
    if (DueFrameSettled()) return true;
    if (!woken && !busy) {
      // The worker may be resting on a queue that is not half free; it is
      // woken once for each change it has not answered yet. Not under the
      // clip's lock: the worker takes the manager's lock first.
      woken = true;
      guard.unlock();
      manager->Wake();
      guard.lock();
      continue;
    }
    if (changed.wait_until(guard, deadline) == std::cv_status::timeout) {
      DropLateFrames();
      return DueFrameSettled();
    }
    woken = false;
  }
}

bool VideoClip::Claim(Job& job) {
  std::lock_guard<std::mutex> guard(lock);
  if (busy) return false;
  int slot = -1;
  for (size_t i = 0; i < queue.size(); ++i) {
    if (queue[i].state == kFree) {
      slot = static_cast<int>(i);
      break;
    }
  }
  const bool canDecode = slot >= 0 && (!endOfFile || autoRestart);
  if (seekFrame < 0 && !canDecode) return false;
  job.seekFrame = seekFrame;
  job.slot = canDecode ? slot : -1;
  job.generation = generation;
  job.autoRestart = autoRestart;
  seekFrame = -1;
  busy = true;
  if (job.slot >= 0) queue[static_cast<size_t>(slot)].state = kDecoding;
  return true;
}

void VideoClip::Run(const Job& job) {
  if (job.seekFrame >= 0) {
    decoder->SeekToFrame(job.seekFrame);
    decodeLoop = 0;
  }
  bool decoded = false;
  int number = 0;
  if (job.slot >= 0) {
    if (decoder->AtEnd() && job.autoRestart) {
      decoder->Rewind();
      ++decodeLoop;
    }
    // The slot is ours until handed back below.
    VideoFrame& slot = queue[static_cast<size_t>(job.slot)];
    if (!decoder->AtEnd()) decoded = decoder->DecodeFrame(slot.pixels, number);
  }
  const bool atEnd = decoder->AtEnd();
  {
    std::lock_guard<std::mutex> guard(lock);
    busy = false;
    const bool current = job.generation == generation;
    if (job.slot >= 0) {
      VideoFrame& frame = queue[static_cast<size_t>(job.slot)];
      if (decoded && current) {
        frame.state = kReady;
        frame.number = number;
        frame.time = decodeLoop * DurationSeconds() + number / fps;
        ready.push_back(job.slot);
      } else {
        frame.state = kFree;
      }
    }
    if (current) endOfFile = atEnd;
    // Notified under the lock: DestroyClip may delete the clip as soon as
    // it sees the worker gone, which must be after this call.
    changed.notify_all();
  }
}

void VideoClip::WaitIdle() {
  std::unique_lock<std::mutex> guard(lock);
  changed.wait(guard, [&] { return !busy; });
}

}  // namespace plat
