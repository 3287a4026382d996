#pragma once

#include "engine/core/cTimer.h"

// A timer that posts an event at a fixed interval for a given duration, then
// a finish event with itself as extra data. Every event timer is updated once
// per frame through UpdateAll (the GUI manager calls it after the event
// queue's pass). At most one tick event is posted per frame.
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

  // Update of every event timer, in construction order.
  static void UpdateAll();

 private:
  float duration = 0.0f;
  float interval = 0.0f;
  int eventId = -1;
  void* extraData = nullptr;
  int extraDesc = -1;
  int finishId = -1;
  float accumulator = 0.0f;
  bool running = false;
};
