#pragma once

#include <functional>
#include <vector>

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

// A field the resume could not follow (a damaged or hand-edited profile, or
// one saved by a build with scenes this one lacks). Each is logged by the
// caller with the value that was refused.
enum class eResumeFault {
  ChapterOutOfRange,      // not 0, 1 or 2: the main story is played
  ProgressNotUsed,        // an ending progress the chapter does not use: cleared
  NotEnterable,           // the go-to event chosen is not that of a scene of this build
  CutsceneOutOfPlace,     // a cutscene other than the chapter's opening, from the last-scene fields
  FirstSceneNotEnterable, // not even the chapter's first scene can be entered: it is
                          // asked for all the same (the scene host logs it and stays)
};

struct cResumeFaultRecord {
  eResumeFault fault;
  int value;  // the refused field's value
};

struct cResumeDecision {
  int gotoEvent = -1;  // the go-to event to post; -1: nothing
  std::vector<cResumeFaultRecord> faults;
};

// Brings the scene fields up to date (a chapter change forgets the last
// scenes; a passed scene is never re-entered) and chooses the go-to event:
// an interrupted ending sequence first, then the last location, the one
// before it, and the chapter's first scene. `isPassed` answers whether a
// scene number 0 to 99 is marked passed in the profile.
//
// Play resumes only through a go-to event that `canEnter` accepts (one of a
// scene or cutscene this build has), and a cutscene of an ending sequence
// only through the chapter's ending progress. Any other choice (an event of
// no scene, a scene not built, a non-scene event, an ending cutscene in the
// last-scene fields) is a fault: the field is cleared and
// the chapter's first scene is entered instead, so that a profile can never
// leave the player in front of an empty screen. A chapter outside 0 to 2 is
// played as the main story.
cResumeDecision DecideResume(cResumeFields& fields, const std::function<bool(int scene)>& isPassed,
                             const std::function<bool(int gotoEvent)>& canEnter);
