/*
 * Posts the event from the destructor; a frame count of 0 or more takes precedence over the chosen
 * kind, and the delay is then not used.
 */
#include "engine/core/cPost.h"

cPost::~cPost() {
  if (frames >= 0) {
    events.QueueEventFrames(id, extraData, extraDesc, frames);
    return;
  }
  switch (kind) {
    case Kind::kPlain:
      events.PostEvent(id, extraData, extraDesc, delay);
      break;
    case Kind::kUnique:
      events.PostEventUnique(id, extraData, extraDesc, delay);
      break;
    case Kind::kReplace:
      events.PostEventReplace(id, extraData, extraDesc, delay);
      break;
    case Kind::kNextPass:
      events.QueueEvent(id, extraData, extraDesc);
      break;
  }
}
