#include "platform/system/Random.h"

namespace plat {
namespace {
uint32_t g_state = 1;
}

int Rand() {
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

void SeedRand(uint32_t seed) { g_state = seed; }

}  // namespace plat
