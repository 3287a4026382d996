#pragma once

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/system/Thread.h"

// Work on a known list of items, done on worker threads a few items ahead
// of the one thread that takes the results, in the list's order. Loaders
// use it to read and decode files while the game thread makes from each
// result what only it may make (textures, sound records), so the game
// thread's calls, their order and their log lines stay those of loading one
// by one; only the waiting is shorter.
//
// `Result` is movable and frees what it holds when destroyed: results
// skipped or never taken are dropped with the queue.
template <typename Result>
class cPrefetchQueue {
 public:
  using Work = std::function<Result(size_t index)>;

  // Starts working at once. `workers` 0 takes one thread fewer than the
  // processors the program may use (at least one, at most four); where no
  // thread can be started, Take does the work itself.
  cPrefetchQueue(size_t count, Work work, int workers = 0)
      : count(count), work(std::move(work)), slots(std::make_unique<cSlot[]>(count)) {
    if (workers <= 0) workers = std::clamp(plat::UsableProcessors() - 1, 1, 4);
    // Enough items ahead to keep every worker busy while the taker uses a
    // result, few enough to bound the memory the results hold.
    window = size_t(workers) * 2 + 2;
    for (int i = 0; i < workers && count > 0; ++i) {
      try {
        threads.emplace_back(&cPrefetchQueue::Run, this);
      } catch (const std::system_error&) {
        break;
      }
    }
  }

  ~cPrefetchQueue() {
    {
      std::lock_guard<std::mutex> hold(lock);
      stopping = true;
    }
    roomAhead.notify_all();
    for (std::thread& thread : threads) thread.join();
  }

  cPrefetchQueue(const cPrefetchQueue&) = delete;
  cPrefetchQueue& operator=(const cPrefetchQueue&) = delete;

  // The first item not taken yet.
  size_t Next() const { return consumed; }
  size_t Count() const { return count; }
  int GetWorkerCount() const { return int(threads.size()); }

  // The result of item `index` (at or after Next()): the items between are
  // dropped, and the window moves on past this one.
  Result Take(size_t index) {
    std::unique_lock<std::mutex> hold(lock);
    for (size_t skipped = consumed; skipped < index; ++skipped) slots[skipped].result = Result{};
    const size_t skippedCount = index - consumed;
    consumed = index;
    claimed = std::max(claimed, index);  // items skipped before a worker took them are never worked on
    WakeWorkers(skippedCount);
    if (index >= claimed && threads.empty()) {
      claimed = index + 1;
      hold.unlock();
      Result result = work(index);
      hold.lock();
      consumed = index + 1;
      return result;
    }
    slotReady.wait(hold, [&] { return slots[index].ready; });
    Result result = std::move(slots[index].result);
    consumed = index + 1;
    hold.unlock();
    WakeWorkers(1);
    return result;
  }

 private:
  struct cSlot {
    Result result{};
    bool ready = false;  // guarded by `lock`
  };

  // The window moved on by `items`: as many more items may be claimed, so
  // as many waiting workers can go on (a busy worker looks for one itself
  // before it waits again).
  void WakeWorkers(size_t items) {
    if (items == 1) roomAhead.notify_one();
    else if (items > 1) roomAhead.notify_all();
  }

  void Run() {
    // The taker also draws the loading screen: it comes first whenever both
    // want a processor.
    plat::LowerThreadPriority();
    for (;;) {
      size_t index = 0;
      {
        std::unique_lock<std::mutex> hold(lock);
        roomAhead.wait(hold, [this] { return stopping || claimed >= count || claimed < consumed + window; });
        if (stopping || claimed >= count) return;
        index = claimed++;
      }
      Result result = work(index);
      {
        std::lock_guard<std::mutex> hold(lock);
        // Taken past already: dropped here rather than kept to the end.
        if (index >= consumed) slots[index].result = std::move(result);
        slots[index].ready = true;
      }
      slotReady.notify_one();  // only the taker waits for a result
    }
  }

  const size_t count;
  const Work work;
  std::unique_ptr<cSlot[]> slots;
  // Items below `claimed` are taken by a worker; a worker takes one only
  // while it is fewer than `window` ahead of `consumed`.
  size_t claimed = 0;
  size_t consumed = 0;
  size_t window = 0;
  bool stopping = false;
  std::mutex lock;
  std::condition_variable slotReady;
  std::condition_variable roomAhead;
  std::vector<std::thread> threads;
};
