#include "platform/system/Processor.h"

namespace plat {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

namespace {
// May run among the static constructors, before the compiler's own
// run-time support has asked the processor.
void Ask() { __builtin_cpu_init(); }
}  // namespace

bool ProcessorHasAvx2() {
  Ask();
  return __builtin_cpu_supports("avx2");
}

bool ProcessorHasX86_64V4() {
  Ask();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512dq") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
}

#else

bool ProcessorHasAvx2() { return false; }
bool ProcessorHasX86_64V4() { return false; }

#endif

}  // namespace plat
