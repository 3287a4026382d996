#pragma once

namespace plat {

// Lets the calling thread give way to the program's other threads whenever
// both want a processor: for background work, such as decoding pictures
// ahead, that must not slow the thread that draws. Only lowers the thread's
// priority, never raises it; false when the system refused.
bool LowerThreadPriority();

}  // namespace plat
