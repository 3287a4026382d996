#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/VideoClip.h"

namespace plat {

// The video library: one worker thread decoding for every clip it owns.
// Created and deleted by the program; Instance gives the one alive (null when
// none).
class VideoManager {
 public:
  explicit VideoManager(int workerThreads = 1);
  ~VideoManager();  // destroys every clip left
  VideoManager(const VideoManager&) = delete;
  VideoManager& operator=(const VideoManager&) = delete;

  static VideoManager* Instance();

  // Opens an Ogg Theora file. queueSize 0 takes the default of 16 frames.
  // Null (and the reason in LastError) when the file is missing, not Ogg
  // Theora, or damaged, or the frame queue's memory cannot be reserved.
  VideoClip* CreateClip(const std::string& nativePath, int queueSize = 0);
  void DestroyClip(VideoClip* clip);
  const std::string& LastError() const { return lastError; }

  static constexpr int kDefaultQueueSize = 16;
  static constexpr int64_t kMaxQueueBytes = int64_t(256) << 20;
  // The number of queue slots a clip of that picture size gets.
  static int FitQueue(int width, int height, int queueSize);

 private:
  friend class VideoClip;
  void WorkerLoop();
  void Wake();

  std::mutex lock;
  std::condition_variable work;
  std::vector<VideoClip*> clips;
  std::vector<std::thread> workers;
  bool quitting = false;
  std::string lastError;
};

}  // namespace plat
