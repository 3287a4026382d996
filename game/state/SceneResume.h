#pragma once

#include <functional>

// The profile fields that decide where play continues when the player
// enters the game (all -1 or 0 on a new profile, see cPlayerProfile).
struct cResumeFields {
  int chapterindex = 0;      // 0 main story, 1 bonus chapter, 2 both finished
  int chapterExtraDesc = 0;  // progress inside the ending sequence of the chapter
  int lastChapter = -1;      // chapter for which the scene fields were last reset
  int lastScene = -1;
  int lastSceneEvent = -1;
  int prevLastScene = -1;
  int prevLastSceneEvent = -1;
};

struct cResumeDecision {
  int gotoEvent = -1;        // the go-to event to post; -1: nothing
  bool badProgress = false;  // an ending progress the chapter does not use (logged by the caller)
};

// Brings the scene fields up to date (a chapter change forgets the last
// scenes; a passed scene is never re-entered) and chooses the go-to event:
// an interrupted ending sequence first, then the last location, the one
// before it, and the chapter's first scene. `isPassed` answers whether a
// scene number 0 to 99 is marked passed in the profile.
cResumeDecision DecideResume(cResumeFields& fields, const std::function<bool(int scene)>& isPassed);
