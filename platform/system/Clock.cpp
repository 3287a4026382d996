/*
 * Supplies time either from the system or from a simulated tick count. GetClock prefers an
 * installed clock and otherwise asks the backend on each call.
 */
#include "platform/system/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/system/Backend.h"

namespace plat {

// Steady time doesn't jump when the system date changes; its nanosecond unit must match Frequency.
int64_t cRealClock::Counter() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t cRealClock::Frequency() { return 1000000000; }

void cRealClock::Sleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int64_t cRealClock::WallSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

cVirtualClock::cVirtualClock(double stepSeconds) { SetStep(stepSeconds); }

void cVirtualClock::SetStep(double stepSeconds) {
  // Adding 0.5 before the truncating cast rounds to the nearest tick: 2.6 becomes 3.1, then 3.
  step_ = static_cast<int64_t>(stepSeconds * static_cast<double>(kFrequency) + 0.5);
}

void cVirtualClock::Advance(double seconds) {
  if (seconds > 0) now_ += static_cast<int64_t>(seconds * static_cast<double>(kFrequency) + 0.5);
}

void cVirtualClock::Sleep(int milliseconds) {
  // Moves now_ forward instead of blocking the thread.
  if (milliseconds > 0) now_ += static_cast<int64_t>(milliseconds) * (kFrequency / 1000);
}

namespace {
iClock* g_installed = nullptr;
}

iClock& GetClock() {
  if (g_installed != nullptr) return *g_installed;
  if (IsHeadless()) {
    static cVirtualClock virtualClock;
    return virtualClock;
  }
  static cRealClock realClock;
  return realClock;
}

// Keeps only the pointer, so the clock must outlive its use; null restores the backend's default.
void SetClock(iClock* clock) { g_installed = clock; }

}  // namespace plat
