#pragma once

#include "engine/core/cTimer.h"

// A timer that posts an event at a fixed interval for a given duration, then
// a finish event with itself as extra data. Every event timer is updated once
// per frame through UpdateAll (the GUI manager calls it after the event
// queue's pass). At most one tick event is posted per frame.
//
// An idle timer (its duration reached and its finish posted, or never
// started) does nothing in its update, and most timers are idle: UpdateAll
// walks only those that may act. A timer joins the walk again when it is
// started, copied or assigned, or its time is set back through its own
// Reset, SetTime or UpdateDown (not through a cTimer reference).
class cEventTimer : public cTimer {
 public:
  cEventTimer();
  cEventTimer(const cEventTimer& other);
  cEventTimer& operator=(const cEventTimer& other);
  ~cEventTimer();

  // Starts (or restarts from zero): ticks of eventId every intervalSeconds
  // for durationSeconds, then finishId with this timer as extra data.
  void Start(float durationSeconds, float intervalSeconds, int eventId, void* extraData, int extraDesc, int finishId);
  void Update();
  float GetProgress() const;  // elapsed / duration, at most 1
  void Stop();                // falls idle without a finish event
  bool IsRunning() const { return running; }
  cEventTimer& Reset();
  cEventTimer& SetTime(float seconds);
  void UpdateDown();

  // Update of every event timer, in construction order.
  static void UpdateAll();

 private:
  // Whether the update may do something: ticks or the finish are to come.
  bool IsAwake() const { return running || GetTime() < duration; }
  // Puts the timer on UpdateAll's walk (in its place in construction order).
  void Wake();

  float duration = 0.0f;
  float interval = 0.0f;
  int eventId = -1;
  void* extraData = nullptr;
  int extraDesc = -1;
  int finishId = -1;
  float accumulator = 0.0f;
  bool running = false;
  unsigned long long serial = 0;  // construction order
  bool listed = false;            // on the walk
};
