#include "engine/core/cTimer.h"

#include "engine/core/TimerLog.h"
#include "engine/core/cLog.h"
#include "platform/system/Clock.h"

namespace {

// A fixed array with swap-with-last removal: registering and unregistering
// take constant time and the registry-wide operations walk a dense array.
// Plain zero-initialised storage, so it exists before any static timer and
// outlives every one of them.
cTimer* g_slots[cTimer::kRegistrySlots];
int g_count = 0;

int64_t Now() { return plat::GetClock().Counter(); }

}  // namespace

cTimer::cTimer() {
  lastCount = currentCount = Now();
  Register();
}

cTimer::cTimer(int timerKind) : cTimer() { kind = timerKind; }

cTimer::cTimer(const cTimer& other)
    : kind(other.kind),
      elapsed(other.elapsed),
      lastDelta(other.lastDelta),
      lastCount(other.lastCount),
      currentCount(other.currentCount),
      paused(other.paused),
      speed(other.speed),
      freezeFactor(other.freezeFactor) {
  Register();
}

cTimer& cTimer::operator=(const cTimer& other) {
  if (this == &other) return *this;
  kind = other.kind;
  elapsed = other.elapsed;
  lastDelta = other.lastDelta;
  lastCount = other.lastCount;
  currentCount = other.currentCount;
  paused = other.paused;
  speed = other.speed;
  freezeFactor = other.freezeFactor;
  return *this;
}

cTimer::~cTimer() {
  if (registryIndex < 0) {
    LogError(timer_log::kDestroyUnregistered);
    return;
  }
  // Only give up the slot when it really is ours (a registry cleared by
  // ClearRegistry no longer holds us).
  if (registryIndex >= g_count || g_slots[registryIndex] != this) return;
  cTimer* last = g_slots[g_count - 1];
  g_slots[registryIndex] = last;
  last->registryIndex = registryIndex;
  g_slots[g_count - 1] = nullptr;
  --g_count;
  registryIndex = -1;
}

void cTimer::Register() {
  if (g_count >= kMaxRegistered) {
    LogError(timer_log::kRegistryFull);
    return;
  }
  if (g_slots[g_count] != nullptr) {
    LogError(timer_log::kSlotTaken);
    return;
  }
  g_slots[g_count] = this;
  registryIndex = g_count;
  ++g_count;
}

void cTimer::EnsureRegistered() {
  if (registryIndex < 0 || registryIndex >= g_count || g_slots[registryIndex] != this) Register();
}

// Every timer updated in a frame steps over the same span of the clock, so
// the last span's seconds are kept (per thread) and the division is made
// only when the span or the frequency differs: the quotient is the same.
float cTimer::Step() {
  plat::iClock& clock = plat::GetClock();
  currentCount = clock.Counter();
  const int64_t frequency = clock.Frequency();
  const int64_t span = currentCount - lastCount;
  struct cLastSpan {
    int64_t span = 0;
    int64_t frequency = 0;
    double seconds = 0.0;
  };
  static thread_local cLastSpan last;
  double raw = 0.0;
  if (frequency > 0) {
    if (span != last.span || frequency != last.frequency)
      last = cLastSpan{span, frequency, static_cast<double>(span) / static_cast<double>(frequency)};
    raw = last.seconds;
  }
  lastCount = currentCount;
  return speed * freezeFactor * static_cast<float>(raw);
}

bool cTimer::ClockUnmoved() const { return plat::GetClock().Counter() == lastCount; }

void cTimer::Update() {
  lastDelta = Step();
  if (paused)
    lastDelta = 0.0f;
  else
    elapsed += lastDelta;
}

void cTimer::UpdateDown() {
  lastDelta = Step();
  if (paused)
    lastDelta = 0.0f;
  else
    elapsed -= lastDelta;
}

cTimer& cTimer::Reset() {
  elapsed = 0.0;
  lastDelta = 0.0f;
  lastCount = currentCount = Now();
  return *this;
}

void cTimer::SetPaused(bool pause) {
  paused = pause;
  if (pause) lastCount = currentCount = Now();
}

void cTimer::SetFrozen(bool frozen) { freezeFactor = frozen ? 0.0f : 1.0f; }

cTimer& cTimer::SetSpeed(float newSpeed) {
  speed = newSpeed;
  return *this;
}

cTimer& cTimer::SetTime(float seconds) {
  elapsed = seconds;
  return *this;
}

void cTimer::ClearRegistry() {
  for (int i = 0; i < kRegistrySlots; ++i) g_slots[i] = nullptr;
  g_count = 0;
}

void cTimer::ResyncAll() {
  int64_t now = Now();
  for (int i = 0; i < g_count; ++i) g_slots[i]->lastCount = g_slots[i]->currentCount = now;
}

void cTimer::SetFrozenKinds(bool frozen, int minKind, int maxKind) {
  for (int i = 0; i < g_count; ++i) {
    cTimer* timer = g_slots[i];
    if (timer->kind >= minKind && timer->kind <= maxKind) timer->SetFrozen(frozen);
  }
}

bool cTimer::IsMostlyFrozen() {
  if (g_count == 0) return false;
  int frozen = 0;
  for (int i = 0; i < g_count; ++i)
    if (g_slots[i]->IsFrozen()) ++frozen;
  // The bound is the single-precision 0.9 (0.89999998), so exactly nine
  // frozen timers of ten count as mostly frozen.
  return static_cast<double>(frozen) / static_cast<double>(g_count) > static_cast<double>(0.9f);
}

int cTimer::GetRegisteredCount() { return g_count; }
