#include "engine/core/cEventManager.h"

#include <algorithm>

#include "engine/core/KeptRoom.h"
#include "engine/core/cLog.h"

namespace {
bool (*g_pendingQuery)(int id) = nullptr;
}

cEventManager& cEventManager::GetInstance() {
  // Never destroyed: objects destroyed at exit may still post or cancel.
  static cEventManager* instance = new cEventManager();
  return *instance;
}

cEventManager::cEventManager() : timer(0) {}

cEventManager::~cEventManager() { Clear(); }

void cEventManager::Deliver(int id, void* extraData, int extraDesc) {
  // Logged before any listener runs, so a listener asking whether its own
  // event was posted this frame gets true. Listeners may post further
  // events; those are delivered depth first before this call returns.
  frameLog.push_back({id, extraData, extraDesc});
  // By index: a listener may add or remove listeners while we call them.
  for (size_t i = 0; i < listeners.size(); ++i) listeners[i](id, extraData, extraDesc);
}

void cEventManager::Enqueue(int id, void* extraData, int extraDesc, float delay, int framesLeft) {
  cQueuedEvent entry;
  entry.event = {id, extraData, extraDesc};
  entry.delay = delay;
  entry.framesLeft = framesLeft;
  queue.push_back(entry);
}

void cEventManager::PostEvent(int id, void* extraData, int extraDesc, float delaySeconds) {
  if (id < 1) return;
  if (delaySeconds >= kDelayThreshold)
    Enqueue(id, extraData, extraDesc, delaySeconds, -1);
  else
    Deliver(id, extraData, extraDesc);
}

void cEventManager::PostEventUnique(int id, void* extraData, int extraDesc, float delaySeconds) {
  if (id < 1) return;
  if (delaySeconds < kDelayThreshold && WasPostedThisFrame(id)) return;
  PostEvent(id, extraData, extraDesc, delaySeconds);
}

void cEventManager::PostEventReplace(int id, void* extraData, int extraDesc, float delaySeconds) {
  if (id < 1) return;
  if (delaySeconds < kDelayThreshold) ConsumeFromLog(id);
  PostEvent(id, extraData, extraDesc, delaySeconds);
}

void cEventManager::QueueEvent(int id, void* extraData, int extraDesc) {
  if (id < 1) return;
  Enqueue(id, extraData, extraDesc, 0.0f, -1);
}

void cEventManager::QueueEventFrames(int id, void* extraData, int extraDesc, int frames) {
  if (id < 1) return;
  if (frames <= 0)
    PostEvent(id, extraData, extraDesc);
  else
    Enqueue(id, extraData, extraDesc, kFrameCountedDelay, frames);
}

bool cEventManager::CancelQueued(int id) {
  bool wasEmpty = queue.empty();
  for (cQueuedEvent& entry : queue)
    if (entry.event.id == id) entry.active = false;
  return wasEmpty;
}

void cEventManager::CancelQueuedData(const void* extraData) {
  if (extraData == nullptr) return;
  for (cQueuedEvent& entry : queue)
    if (entry.event.extraData == extraData) entry.active = false;
}

bool cEventManager::IsQueued(int id) const {
  return std::any_of(queue.begin(), queue.end(), [id](const cQueuedEvent& e) { return e.event.id == id; });
}

void cEventManager::SetQueuedElapsed(int id, float elapsed) {
  for (cQueuedEvent& entry : queue)
    if (entry.event.id == id) entry.elapsed = elapsed;
}

bool cEventManager::IsPending(int id) const {
  if (g_pendingQuery != nullptr) return g_pendingQuery(id);
  return IsQueued(id);
}

void cEventManager::SetPendingQuery(bool (*query)(int id)) { g_pendingQuery = query; }

bool cEventManager::WasPostedThisFrame(int id) const {
  return std::any_of(frameLog.begin(), frameLog.end(), [id](const cEventRecord& e) { return e.id == id; });
}

void cEventManager::ConsumeFromLog(int id) {
  auto it = std::find_if(frameLog.begin(), frameLog.end(), [id](const cEventRecord& e) { return e.id == id; });
  if (it != frameLog.end()) frameLog.erase(it);
}

cEventRecord* cEventManager::FindInFrameLog(int id) {
  auto it = std::find_if(frameLog.begin(), frameLog.end(), [id](const cEventRecord& e) { return e.id == id; });
  return it != frameLog.end() ? &*it : nullptr;
}

void cEventManager::Clear() {
  // During a pass the snapshot still points at the entries: retire them and
  // let the pass erase them.
  if (passDepth > 0)
    for (cQueuedEvent& entry : queue) entry.active = false;
  else
    queue.clear();
  frameLog.clear();
}

void cEventManager::AddListener(EventListener listener) {
  if (listener == nullptr) return;
  if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

void cEventManager::RemoveListener(EventListener listener) { std::erase(listeners, listener); }

void cEventManager::Update() {
  ++passDepth;
  timer.Update();
  float delta = timer.GetDelta();
  if (!queue.empty()) {
    // Only the entries queued before this pass take part; those queued by
    // the handlers of fired events wait for the next pass. Entries fire in
    // the order in which they were queued, not in order of their due times.
    // The snapshot's room is kept from pass to pass; a pass started from a
    // handler of another takes a room of its own.
    static cKeptRoom<cQueuedEvent*> kept;
    cBorrowedRoom<cQueuedEvent*> room(kept);
    std::vector<cQueuedEvent*>& snapshot = room.List();
    for (cQueuedEvent& entry : queue) snapshot.push_back(&entry);
    for (cQueuedEvent* entry : snapshot) {
      if (!entry->active) continue;
      entry->elapsed += delta;
      if (entry->elapsed >= entry->delay) {
        entry->active = false;
        PostEvent(entry->event.id, entry->event.extraData, entry->event.extraDesc);
      }
      if (entry->active && entry->framesLeft > 0 && --entry->framesLeft == 0) {
        entry->active = false;
        PostEvent(entry->event.id, entry->event.extraData, entry->event.extraDesc);
      }
    }
  }
  // A pass started from a handler of this one leaves the erasing to the
  // outer pass, whose snapshot still points at the entries.
  if (--passDepth == 0) queue.remove_if([](const cQueuedEvent& e) { return !e.active; });
}

void cEventManager::DumpFrameLog() {
  cLog& log = cLog::GetInstance();
  log.Log(L"Last frame event log:");
  for (const cEventRecord& record : frameLog) {
    log.LogInt(L"Event id:", record.id);
    log.LogInt(L"Event extra desc:", record.extraDesc);
    log.LogText(L"Event extra data:", record.extraData != nullptr ? L"Not NULL" : L"NULL");
  }
  log.Log(L"End event log");
}
