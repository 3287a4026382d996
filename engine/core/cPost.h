#pragma once

#include "engine/core/cEventManager.h"

// The one way to post an event. Every setting is a named step, so a call
// reads the same wherever it stands and moving it never changes its meaning:
//
//   Post(EV_TAKE_ITEM);                               // at once, no data, desc -1
//   Post(EV_TAKE_ITEM).Data(&reward).Desc(3);         // at once, with both
//   Post(EV_DOOR_OPENED).After(1.5f);                 // queued for 1.5 s
//   Post(EV_LOAD_SCENE).AfterFrames(2);               // the second queue pass
//   Post(EV_SAVE).Unique();                           // dropped if already in this frame's log
//
// The event goes out when the statement ends, that is when the temporary that
// Post returns is destroyed. Keep it a temporary: a cPost kept in a variable
// posts when the variable leaves its scope.
class cPost {
 public:
  explicit cPost(int id, cEventManager& events = cEventManager::GetInstance()) : id(id), events(events) {}
  ~cPost();
  cPost(const cPost&) = delete;
  cPost& operator=(const cPost&) = delete;

  cPost& Data(void* data) {
    extraData = data;
    return *this;
  }
  cPost& Data(const void* data) { return Data(const_cast<void*>(data)); }  // the bus never writes through it
  cPost& Desc(int desc) {
    extraDesc = desc;
    return *this;
  }
  // Queued; fires once this many seconds of game time have passed (below
  // cEventManager::kDelayThreshold: at once).
  cPost& After(float seconds) {
    delay = seconds;
    return *this;
  }
  // Queued; fires in the frames-th queue pass that sees it (0 or less: at once).
  cPost& AfterFrames(int count) {
    frames = count;
    return *this;
  }
  // Queued; fires in the next queue pass, never at once.
  cPost& NextPass() {
    kind = Kind::kNextPass;
    return *this;
  }
  // An immediate event whose id is in this frame's log already is dropped.
  cPost& Unique() {
    kind = Kind::kUnique;
    return *this;
  }
  // An immediate event first takes the place of its id's first log entry.
  cPost& Replace() {
    kind = Kind::kReplace;
    return *this;
  }

 private:
  enum class Kind { kPlain, kUnique, kReplace, kNextPass };

  int id;
  cEventManager& events;
  void* extraData = nullptr;
  int extraDesc = -1;
  float delay = 0.0f;
  int frames = -1;  // -1: not frame-counted
  Kind kind = Kind::kPlain;
};

// Post(id) starts a post on the program's event manager; see cPost.
inline cPost Post(int id) { return cPost(id); }
