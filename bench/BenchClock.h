// The clocks and the summary the benchmarks share: the process's own
// processor time, for benchmarks that report CPU seconds beside wall time,
// and the calling thread's own (the game thread's, which the workers that
// decode pictures and sounds do not add to).
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <vector>

inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

inline double ThreadCpuMs() { return ThreadCpuSeconds() * 1e3; }

// The middle value (the upper of the two middle ones for an even count).
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
