#include "engine/core/cEventTimer.h"

#include <algorithm>
#include <vector>

#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"

namespace {

// Event timers in construction order. A timer destroyed while UpdateAll walks
// the list (a finish handler that unloads the timer's owner) leaves a null in
// its place, dropped when the walk ends, so the walk never loses its place.
struct EventTimerRegistry {
  std::vector<cEventTimer*> timers;
  int walkDepth = 0;
};

EventTimerRegistry& Registry() {
  // Never destroyed: static event timers may outlive any other static.
  static EventTimerRegistry* registry = new EventTimerRegistry();
  return *registry;
}

void Enrol(cEventTimer* timer) { Registry().timers.push_back(timer); }

void Withdraw(cEventTimer* timer) {
  EventTimerRegistry& registry = Registry();
  auto it = std::find(registry.timers.begin(), registry.timers.end(), timer);
  if (it == registry.timers.end()) return;
  if (registry.walkDepth > 0)
    *it = nullptr;
  else
    registry.timers.erase(it);
}

}  // namespace

cEventTimer::cEventTimer() { Enrol(this); }

cEventTimer::cEventTimer(const cEventTimer& other)
    : cTimer(other),
      duration(other.duration),
      interval(other.interval),
      eventId(other.eventId),
      extraData(other.extraData),
      extraDesc(other.extraDesc),
      finishId(other.finishId),
      accumulator(other.accumulator),
      running(other.running) {
  Enrol(this);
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
  return *this;
}

cEventTimer::~cEventTimer() { Withdraw(this); }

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
  ++registry.walkDepth;
  // Timers made during the walk are appended and reached in the same walk.
  // Most timers lie idle and each lives in its own owner: the walk asks for
  // a timer a few places ahead of the one it reads, so that reading each
  // does not wait for memory in turn.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < registry.timers.size(); ++i) {
    if (i + kAhead < registry.timers.size()) __builtin_prefetch(registry.timers[i + kAhead]);
    if (registry.timers[i] != nullptr) registry.timers[i]->Update();
  }
  if (--registry.walkDepth == 0)
    std::erase(registry.timers, nullptr);
}
