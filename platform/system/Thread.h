#pragma once

namespace plat {

// The nice value a background thread takes.
constexpr int kBackgroundNice = 10;

// Lets the calling thread give way to the program's other threads whenever
// both want a processor: for background work, such as decoding pictures
// ahead, that must not slow the thread that draws. Only lowers the thread's
// priority, never raises it: a thread that runs at kBackgroundNice or lower
// already (the whole program started under `nice`) keeps its value. False
// when the system refused.
bool LowerThreadPriority();

// The processors this process may run on: those of its affinity mask (a
// program started under `taskset` or in a container limited to two cores
// gets two), or the machine's count where the mask cannot be read; at
// least 1.
int UsableProcessors();

}  // namespace plat
