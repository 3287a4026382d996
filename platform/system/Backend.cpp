#include "platform/system/Backend.h"

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plat {
namespace {

int& HeadlessFlag() {
  static int flag = -1;  // -1: not decided yet
  return flag;
}

}  // namespace

bool IsHeadless() {
  int& flag = HeadlessFlag();
  if (flag < 0) {
    const char* value = std::getenv("GAME_BACKEND");
    flag = (value != nullptr && std::strcmp(value, "headless") == 0) ? 1 : 0;
  }
  return flag == 1;
}

void SetHeadless(bool headless) { HeadlessFlag() = headless ? 1 : 0; }

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Blocks up to 32 MB (every picture but the largest) come from the heap
  // rather than from mappings of their own, which are unmapped when freed;
  // the heap's top goes back to the system only past 64 MB free. One heap
  // for every thread: a picture decoded on a worker is freed by the game
  // thread, and heaps of their own would each keep their highest water.
  // An explicit trim (the OpenGL device's, once the driver holds the
  // pixels) still gives back whatever is free.
  ::mallopt(M_ARENA_MAX, 1);
  ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
  ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace plat
