#pragma once

#include <list>
#include <vector>

#include "engine/core/cTimer.h"

// One event: an id (1 or more), an untyped pointer that belongs to the poster
// (the bus never reads, copies or frees it) and an integer whose meaning is
// chosen per event.
struct cEventRecord {
  int id = -1;
  void* extraData = nullptr;
  int extraDesc = -1;
};

// One entry of the queue of delayed and frame-counted events.
struct cQueuedEvent {
  bool active = true;  // false once fired or cancelled; erased by the next pass
  cEventRecord event;
  float delay = 0.0f;    // seconds after which the entry fires
  double elapsed = 0.0;  // seconds summed so far (double: see cTimer)
  int framesLeft = -1;   // -1: timed; else queue passes still to wait
};

using EventListener = void (*)(int id, void* extraData, int extraDesc);

// The bus through which every part of the game talks to every other part.
// An event posted without delay is delivered at once, synchronously, to the
// listeners; a delayed or frame-counted one waits in a queue worked off once
// per frame by Update. Every delivered event also goes into the frame log,
// which code reads to ask "was this posted in this frame?".
//
// The program has one event manager (GetInstance); tests may build their own.
// The GUI manager runs GetInstance().Update() once per frame.
class cEventManager {
 public:
  // A delay at or above this many seconds queues the event.
  static constexpr float kDelayThreshold = 0.00001f;
  // The delay given to frame-counted entries, so that time never fires them.
  static constexpr float kFrameCountedDelay = 1000000.0f;

  static cEventManager& GetInstance();

  cEventManager();
  ~cEventManager();
  cEventManager(const cEventManager&) = delete;
  cEventManager& operator=(const cEventManager&) = delete;

  // Ids below 1 are ignored by every posting operation.
  void PostEvent(int id, void* extraData = nullptr, int extraDesc = -1, float delaySeconds = 0.0f);
  // As PostEvent, but an immediate event whose id is in the frame log already is dropped.
  void PostEventUnique(int id, void* extraData = nullptr, int extraDesc = -1, float delaySeconds = 0.0f);
  // As PostEvent, but an immediate event first takes the place of its id's first log entry.
  void PostEventReplace(int id, void* extraData = nullptr, int extraDesc = -1, float delaySeconds = 0.0f);
  // Fires in the next queue pass, never at once.
  void QueueEvent(int id, void* extraData = nullptr, int extraDesc = -1);
  // Fires in the frames-th queue pass that sees it; 0 or less: at once.
  void QueueEventFrames(int id, void* extraData, int extraDesc, int frames);

  bool CancelQueued(int id);  // true only when the queue was empty
  // Cancels every queued entry whose extra data is this pointer: an object
  // that queued events point at calls it as it goes, so that none of them
  // reaches code that would read the freed object.
  void CancelQueuedData(const void* extraData);
  bool IsQueued(int id) const;
  void SetQueuedElapsed(int id, float elapsed);
  // Whether the event is still to come: asks the pending query installed by
  // the GUI manager (running tweens), else IsQueued.
  bool IsPending(int id) const;
  static void SetPendingQuery(bool (*query)(int id));

  bool WasPostedThisFrame(int id) const;
  void ConsumeFromLog(int id);
  // The first frame-log entry with this id, or null; valid until the log changes.
  cEventRecord* FindInFrameLog(int id);
  int GetFrameLogSize() const { return static_cast<int>(frameLog.size()); }
  void ClearFrameLog() { frameLog.clear(); }
  void Clear();  // empties the queue and the frame log

  void AddListener(EventListener listener);
  void RemoveListener(EventListener listener);

  void Update();        // one queue pass
  void DumpFrameLog();  // the frame log, written to the program's log

 private:
  void Deliver(int id, void* extraData, int extraDesc);
  void Enqueue(int id, void* extraData, int extraDesc, float delay, int framesLeft);

  // A list, so that entries keep their place while a pass walks a snapshot
  // and handlers queue new ones.
  std::list<cQueuedEvent> queue;
  std::vector<cEventRecord> frameLog;
  std::vector<EventListener> listeners;
  cTimer timer;  // kind 0: frozen while the game is paused
  int passDepth = 0;
};
