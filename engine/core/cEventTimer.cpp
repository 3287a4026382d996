#include "engine/core/cEventTimer.h"

#include <algorithm>
#include <vector>

#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"

namespace {

// The event timers that may act, in construction order (by serial). A timer
// destroyed while UpdateAll walks the list (a finish handler that unloads
// the timer's owner) leaves a null in its place, and one that falls idle
// stays until the walk ends, when both are dropped, so the walk never loses
// its place. A timer woken during a walk goes into its place in the order:
// a walk reaches it when that place is still ahead.
struct EventTimerRegistry {
  struct cEntry {
    unsigned long long serial;
    cEventTimer* timer;
  };
  std::vector<cEntry> awake;
  unsigned long long nextSerial = 0;
  // The places of the walks under way (a handler may walk again).
  std::vector<size_t*> walks;
};

EventTimerRegistry& Registry() {
  // Never destroyed: static event timers may outlive any other static.
  static EventTimerRegistry* registry = new EventTimerRegistry();
  return *registry;
}

auto PlaceOf(EventTimerRegistry& registry, unsigned long long serial) {
  return std::lower_bound(registry.awake.begin(), registry.awake.end(), serial,
                          [](const EventTimerRegistry::cEntry& e, unsigned long long s) { return e.serial < s; });
}

}  // namespace

cEventTimer::cEventTimer() : serial(Registry().nextSerial++) {}

cEventTimer::cEventTimer(const cEventTimer& other)
    : cTimer(other),
      duration(other.duration),
      interval(other.interval),
      eventId(other.eventId),
      extraData(other.extraData),
      extraDesc(other.extraDesc),
      finishId(other.finishId),
      accumulator(other.accumulator),
      running(other.running),
      serial(Registry().nextSerial++) {
  Wake();
}

cEventTimer& cEventTimer::operator=(const cEventTimer& other) {
  if (this == &other) return *this;
  cTimer::operator=(other);
  duration = other.duration;
  interval = other.interval;
  eventId = other.eventId;
  extraData = other.extraData;
  extraDesc = other.extraDesc;
  finishId = other.finishId;
  accumulator = other.accumulator;
  running = other.running;
  Wake();
  return *this;
}

cEventTimer::~cEventTimer() {
  if (!listed) return;
  EventTimerRegistry& registry = Registry();
  const auto at = PlaceOf(registry, serial);
  if (at == registry.awake.end() || at->timer != this) return;
  if (!registry.walks.empty())
    at->timer = nullptr;
  else
    registry.awake.erase(at);
}

void cEventTimer::Wake() {
  if (listed) return;
  listed = true;
  EventTimerRegistry& registry = Registry();
  const auto at = PlaceOf(registry, serial);
  const size_t place = size_t(at - registry.awake.begin());
  registry.awake.insert(at, {serial, this});
  // A walk already past the place keeps to the timer it was at.
  for (size_t* walkAt : registry.walks)
    if (place <= *walkAt) ++*walkAt;
}

void cEventTimer::Start(float durationSeconds, float intervalSeconds, int tickId, void* data, int desc, int endId) {
  duration = durationSeconds;
  interval = intervalSeconds;
  eventId = tickId;
  extraData = data;
  extraDesc = desc;
  finishId = endId;
  running = true;
  Reset();
  accumulator = 0.0f;
}

cEventTimer& cEventTimer::Reset() {
  cTimer::Reset();
  Wake();
  return *this;
}

cEventTimer& cEventTimer::SetTime(float seconds) {
  cTimer::SetTime(seconds);
  Wake();
  return *this;
}

void cEventTimer::UpdateDown() {
  cTimer::UpdateDown();
  Wake();
}

void cEventTimer::Update() {
  if (GetTime() < duration) {
    cTimer::Update();
    accumulator += GetDelta();
    if (accumulator >= interval) {
      Post(eventId).Data(extraData).Desc(extraDesc);
      accumulator = 0.0f;
    } else if (GetTime() >= duration) {
      // The end of the duration always brings a last tick.
      Post(eventId).Data(extraData).Desc(extraDesc);
    }
    return;
  }
  if (running) {
    running = false;
    Post(finishId).Data(this).Desc(extraDesc);
  }
}

float cEventTimer::GetProgress() const {
  if (duration <= 0.0f) return 1.0f;
  return std::min(GetTime() / duration, 1.0f);
}

void cEventTimer::Stop() {
  running = false;
  duration = 0.0f;
}

void cEventTimer::UpdateAll() {
  EventTimerRegistry& registry = Registry();
  size_t at = 0;
  registry.walks.push_back(&at);
  // Timers started during the walk are reached in it when their place is
  // ahead. Each timer lives in its own owner: the walk asks for a timer a
  // few places ahead of the one it reads, so that reading each does not
  // wait for memory in turn.
  constexpr size_t kAhead = 8;
  for (; at < registry.awake.size(); ++at) {
    if (at + kAhead < registry.awake.size())
      if (cEventTimer* ahead = registry.awake[at + kAhead].timer) __builtin_prefetch(ahead);
    if (cEventTimer* timer = registry.awake[at].timer) timer->Update();
  }
  registry.walks.pop_back();
  if (!registry.walks.empty()) return;
  std::erase_if(registry.awake, [](const EventTimerRegistry::cEntry& e) {
    if (e.timer == nullptr) return true;
    if (e.timer->IsAwake()) return false;
    e.timer->listed = false;
    return true;
  });
}
