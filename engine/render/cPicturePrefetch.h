#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx/TextureLoader.h"

class cTextureList;

// Reads and decodes a known list of pictures on worker threads, a few
// pictures ahead of the thread that makes the textures from them. The
// device is only ever called from the thread that calls LoadInto, in the
// list's order, so loading through it makes exactly the textures, the log
// lines and the order of loading without it; only the waiting is shorter.
class cPicturePrefetch {
 public:
  struct cRequest {
    std::wstring file;
    int format = 0;
  };

  // Starts decoding at once, for the resource manager's device. `workers`
  // 0 takes one thread fewer than the machine has (at least one, at most
  // four).
  explicit cPicturePrefetch(std::vector<cRequest> requests, int workers = 0);
  ~cPicturePrefetch();
  cPicturePrefetch(const cPicturePrefetch&) = delete;
  cPicturePrefetch& operator=(const cPicturePrefetch&) = delete;

  // Called about every `interval` milliseconds while LoadInto waits for a
  // picture that is still being decoded (the loading screen draws a frame
  // from it).
  void SetWhileWaiting(std::function<void()> whileWaiting, int intervalMs);

  // As list.Load(file, format): when `file` is the next picture of the
  // list (pictures skipped on the way are dropped), its texture is made
  // from the prepared picture; any other picture loads as usual.
  bool LoadInto(cTextureList& list, const wchar_t* file, int format);

  int GetWorkerCount() const { return int(workers.size()); }

 private:
  struct cSlot {
    plat::PreparedTexture prepared;
    bool ready = false;  // guarded by `lock`
  };

  void Work();
  // Waits for slot `index`, calling the waiting callback meanwhile.
  void WaitFor(size_t index);

  std::vector<cRequest> requests;
  std::unique_ptr<cSlot[]> slots;
  plat::DeviceCaps caps;
  // Slots below `claimed` are taken by a worker; a worker takes one only
  // while it is fewer than `window` ahead of `consumed`.
  size_t claimed = 0;
  size_t consumed = 0;
  size_t window = 0;
  bool stopping = false;
  std::mutex lock;
  std::condition_variable slotReady;
  std::condition_variable roomAhead;
  std::function<void()> whileWaiting;
  int waitIntervalMs = 10;
  std::vector<std::thread> workers;
};
