// What the processor running the program offers beyond the x86-64 baseline
// the program is built for, so that a loop built for more can be chosen at
// run time. Each answer is asked of the processor on every call (it is
// cheap); callers keep it. Safe to call from static constructors.
#pragma once

namespace plat {

// AVX2.
bool ProcessorHasAvx2();
// x86-64-v4: AVX-512 F, BW, CD, DQ and VL, and beneath them AVX2, FMA and
// BMI 1 and 2.
bool ProcessorHasX86_64V4();

// Lane masks for the loops chosen by these answers.
// The first `m` lanes of a 16-lane register (none for m <= 0, all for
// m >= 16): the lanes a block's last, shorter part reads and writes.
constexpr unsigned short FirstLanes16(int m) {
  return m >= 16 ? 0xFFFF : m <= 0 ? 0 : static_cast<unsigned short>((1u << m) - 1);
}
// Points of three floats (x, y, z) read `width` floats a register: the
// lanes of register `block` (0, 1, 2 for the 3 · width floats of `width`
// points) that hold coordinate `field` (0 x, 1 y, 2 z).
constexpr unsigned CoordinateLanes(int width, int field, int block) {
  unsigned lanes = 0;
  for (int lane = 0; lane < width; ++lane)
    if ((width * block + lane) % 3 == field) lanes |= 1u << lane;
  return lanes;
}

}  // namespace plat
