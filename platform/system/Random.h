#pragma once

#include <cstdint>

namespace plat {

// The program's one random generator. It keeps the classic C library range
// 0..32767 on purpose: many game formulas (RandomFloat's "% 32767", mask
// tests against 35000, shuffles) were tuned for exactly that range.
// x = x * 214013 + 2531011, result (x >> 16) & 0x7FFF.
constexpr int kRandMax = 32767;

int Rand();
void SeedRand(uint32_t seed);

}  // namespace plat
