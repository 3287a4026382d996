#include "platform/system/Random.h"

namespace plat {
namespace {
uint32_t g_state = 1;

uint32_t Step(uint32_t& state) {
  state = state * 214013u + 2531011u;
  return (state >> 16) & 0x7FFFu;
}
}  // namespace

int Rand() { return static_cast<int>(Step(g_state)); }

void RandFill(int* out, size_t count) {
  uint32_t state = g_state;  // kept in a register, not reread after each store
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<int>(Step(state));
  g_state = state;
}

void SeedRand(uint32_t seed) { g_state = seed; }

}  // namespace plat
