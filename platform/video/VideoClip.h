#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/video/FrameRing.h"

namespace plat {

class VideoManager;
struct VideoDecoder;  // platform/video/VideoDecoder.h

// One decoded picture: Height() rows of Width() 32-bit pixels, one row right
// after the other, each pixel the bytes B, G, R, X (what an A8R8G8B8 texture
// holds in memory; X is 255).
class VideoFrame {
 public:
  const uint8_t* Buffer() const { return pixels; }
  int FrameNumber() const { return number; }  // 0 for the first frame of the clip
  double DisplayTime() const { return time; }  // seconds from the start

 private:
  friend class VideoClip;
  // The slot's part of the clip's ring, never cleared: a frame is only read
  // once a decode has filled it.
  uint8_t* pixels = nullptr;
  int number = 0;
  double time = 0.0;
  int state = 0;  // free, being decoded, ready
};

// An Ogg Theora clip being played. The manager's worker thread decodes
// frames ahead into a queue of fixed size; the program's thread advances the
// clip's clock with Update and takes the frame whose time has come. Only the
// queue and the requests to the worker are shared between the two threads,
// behind the clip's lock. Any other track of the file (sound) is skipped:
// the program plays a clip's sound itself.
//
// A clip starts paused at its beginning. Created and destroyed through its
// VideoManager.
class VideoClip {
 public:
  ~VideoClip();
  VideoClip(const VideoClip&) = delete;
  VideoClip& operator=(const VideoClip&) = delete;

  void Play();
  void Pause();
  bool IsPaused() const;
  // Back to the first frame; playing or paused as before.
  void Restart();
  // Moves the clock to `seconds` (clamped to the clip) and decodes from there.
  void Seek(float seconds);
  // At its end the clip starts again by itself instead of being done.
  void SetAutoRestart(bool autoRestart);
  bool GetAutoRestart() const;

  // Advances the clip's clock by `seconds` while it plays.
  void Update(float seconds);

  // The ready frame to show at the present time, or null. Frames whose time
  // has passed while a later one is also due are dropped. The frame stays
  // valid until PopFrame, Restart or Seek.
  VideoFrame* NextFrame();
  void PopFrame();

  // The clock has reached the end and every frame has been shown (never with
  // automatic restart).
  bool IsDone() const;
  float TimePosition() const;
  float Duration() const;
  float FramesPerSecond() const;
  int FrameCount() const;
  int Width() const;
  int Height() const;
  int ReadyFrames() const;
  int QueueSize() const;
  // Blocks until at least `count` frames are ready, the decoder has nothing
  // more to give, or `milliseconds` of real time have passed. True when the
  // frames are there. For the pre-buffering wait after opening.
  bool WaitForReadyFrames(int count, int milliseconds) const;
  // Blocks until the frame NextFrame is to give at the present time is
  // settled: a ready frame due later stands behind it, or the decoder has
  // nothing more to give. Frames late by then are dropped as NextFrame drops
  // them. With it, the frames shown follow the clip's clock alone and not
  // the worker's pace, as a run on a virtual clock needs. False when
  // `milliseconds` of real time passed first.
  bool WaitForDueFrame(int milliseconds);

 private:
  friend class VideoManager;
  // `ring` holds at least `queueSize` frames of the decoder's picture size.
  VideoClip(VideoManager* manager, std::unique_ptr<VideoDecoder> decoder, int queueSize, FrameRing ring);

  // The worker's share: Claim picks what to do under the lock (manager's
  // lock held too), Run decodes without the lock and hands the frame over.
  struct Job {
    int seekFrame = -1;
    int slot = -1;
    int generation = 0;
    bool autoRestart = false;
  };
  bool Claim(Job& job);
  void Run(const Job& job);
  void WaitIdle();
  bool WorkerWanted() const;  // under the lock
  bool DropLateFrames();      // under the lock; true when any went
  bool DueFrameSettled() const;  // under the lock
  double DurationSeconds() const { return fps > 0.0 ? frameCount / fps : 0.0; }

  VideoManager* manager;
  std::unique_ptr<VideoDecoder> decoder;  // worker only, once created
  int decodeLoop = 0;                     // worker only: how often the clip restarted by itself
  int width = 0, height = 0, frameCount = 0;
  double fps = 0.0;
  FrameRing ring;  // the slots' pixels; given back to the library with the clip

  // Shared between the worker and the program's thread, behind `lock`.
  mutable std::mutex lock;
  mutable std::condition_variable changed;  // a frame is ready or the worker let go
  std::vector<VideoFrame> queue;            // fixed number of slots
  std::deque<int> ready;                    // slots holding ready frames, oldest first
  double time = 0.0;
  bool paused = true;
  bool autoRestart = false;
  bool endOfFile = false;  // the decoder has given its last frame
  bool busy = false;       // the worker is decoding for this clip
  int generation = 0;      // raised by Restart and Seek: frames decoded before are dropped
  int seekFrame = -1;      // a pending reposition for the worker
};

}  // namespace plat
