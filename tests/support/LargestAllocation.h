#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

// The sanitizers' runtime tells of every allocation; a build without one
// leaves this null.
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void*, size_t), void (*freeHook)(const volatile void*));

namespace testsupport {

namespace largest_allocation {
inline std::atomic<bool> watching{false};
inline std::atomic<size_t> largest{0};
inline void OnMalloc(const volatile void*, size_t size) {
  if (!watching.load(std::memory_order_relaxed)) return;
  size_t seen = largest.load(std::memory_order_relaxed);
  while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
}
inline void OnFree(const volatile void*) {}
}  // namespace largest_allocation

// The largest single allocation made while `work` runs, or -1 where no
// sanitizer runtime reports allocations (the caller then checks what it
// can without). For what a damaged file must not make the program reserve.
inline long long LargestAllocationDuring(const std::function<void()>& work) {
  namespace la = largest_allocation;
  static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                __sanitizer_install_malloc_and_free_hooks(la::OnMalloc, la::OnFree) != 0;
  la::largest = 0;
  la::watching = true;
  work();
  la::watching = false;
  return installed ? static_cast<long long>(la::largest.load()) : -1;
}

}  // namespace testsupport
