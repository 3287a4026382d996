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

}  // namespace plat
