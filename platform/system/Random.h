#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// The program's one random generator. It keeps the classic C library range
// 0..32767 on purpose: many game formulas (RandomFloat's "% 32767", mask
// tests against 35000, shuffles) were tuned for exactly that range.
// x = x * 214013 + 2531011, result (x >> 16) & 0x7FFF.
constexpr int kRandMax = 32767;

int Rand();
void SeedRand(uint32_t seed);
// The next `count` numbers Rand would give, in the same order, as if it had
// been called `count` times.
void RandFill(int* out, size_t count);

}  // namespace plat
