/*
 * Checks how the saved progress fields of a profile are turned into the go-to event where play
 * continues. A table of cases gives the fields before, the scenes already passed and the scenes
 * that cannot be entered, then the expected event, faults and fields after. One loop runs
 * DecideResume on a copy of each case's fields, with two callbacks that answer from the case and
 * the scene registry. A separate test covers scene numbers too high to be asked about. Because
 * DecideResume changes the fields it is given, the result and the changed fields are both checked.
 */
#include "game/state/SceneResume.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "game/state/SceneRegistry.h"

namespace {

using enum eResumeFault;

// Go-to events of the registry whose scenes this "build" lacks, in every
// case unless the case names its own.
const std::set<int> kNotBuilt = {110120 /* location 30 */, 108781 /* location 85 */};

// One row of the table below. Take "last scene passed": the fields hold scene 60 with event 119176
// and, before it, scene 5 with event 110070. Scene 60 is in the passed set, so its pair becomes
// -1, the older pair stays, and the expected event is 110070. With 5 passed as well, both pairs
// become -1 and play goes to the chapter's first scene.
struct cCase {
  const char* what;
  cResumeFields before;
  std::set<int> passed;
  // -1 means there is nowhere to go, as when chapterindex is 2 and both chapters are done.
  int gotoEvent;
  // Expected in the order they are reported. A refused last scene comes before a refused first
  // scene of the chapter, as the case with two faults shows.
  std::vector<cResumeFaultRecord> faults;
  cResumeFields after;
  // Being last with a default, it can be left out of a row. An explicit empty set is different
  // from leaving it out: it makes 110120 enterable in the final case, while the default refuses
  // that event.
  std::set<int> notBuilt = kNotBuilt;
};

// Fields in the order chapterindex, chapterExtraDesc, lastChapter, lastScene,
// lastSceneEvent, prevLastScene, prevLastSceneEvent.
const cCase kCases[] = {
    {"new profile", {0, 0, -1, -1, -1, -1, -1}, {}, EV_GOTO_SCENE_0, {}, {0, 0, 0, -1, -1, -1, -1}},
    {"quit in scene 12", {0, 0, 0, 12, 110084, 11, 110082}, {}, 110084, {}, {0, 0, 0, 12, 110084, 11, 110082}},
    {"last scene passed: the one before",
     {0, 0, 0, 60, 119176, 5, 110070}, {60}, 110070, {}, {0, 0, 0, -1, -1, 5, 110070}},
    {"both passed: chapter start", {0, 0, 0, 60, 119176, 5, 110070}, {5, 60}, EV_GOTO_SCENE_0, {},
     {0, 0, 0, -1, -1, -1, -1}},
    {"only the one before passed", {0, 0, 0, 7, 110074, 60, 119176}, {60}, 110074, {},
     {0, 0, 0, 7, 110074, -1, -1}},
    {"no last scene: the one before is not tested", {0, 0, 0, -1, -1, 5, 110070}, {5}, 110070, {},
     {0, 0, 0, -1, -1, 5, 110070}},
    {"sewer interrupted", {0, 1, 0, 55, 110170, 54, 110168}, {}, EV_GOTO_HALVICK_SEWERAGE, {},
     {0, 1, 0, 55, 110170, 54, 110168}},
    {"outro interrupted", {0, 2, 0, 80, 108762, 80, 108876}, {}, EV_GOTO_SE_OUTRO_MOVIE, {},
     {0, 2, 0, 80, 108762, 80, 108876}},
    {"park interrupted", {0, 3, 0, 80, 108879, 80, 108762}, {}, EV_GOTO_HALVICK_PARK, {},
     {0, 3, 0, 80, 108879, 80, 108762}},
    {"newspaper interrupted", {1, 1, 1, 94, 108808, 93, 108805}, {}, EV_GOTO_CE_NEWSPAPER, {},
     {1, 1, 1, 94, 108808, 93, 108805}},
    {"first resume of the bonus chapter", {1, 0, -1, -1, -1, -1, -1}, {}, EV_GOTO_SCENE_80, {},
     {1, 0, 1, -1, -1, -1, -1}},
    {"chapter change forgets the last scenes", {1, 0, 0, 55, 110170, 54, 110168}, {}, EV_GOTO_SCENE_80, {},
     {1, 0, 1, -1, -1, -1, -1}},
    {"both chapters done: nowhere", {2, 0, -1, -1, -1, -1, -1}, {}, -1, {}, {2, 0, 2, -1, -1, -1, -1}},
    {"cutscene resumed like a scene", {0, 0, 0, 0, 110182, -1, -1}, {}, EV_GOTO_INTRO_MOVIE, {},
     {0, 0, 0, 0, 110182, -1, -1}},

    // Fields that do not lead to a scene of this build.
    {"progress the chapter does not use: cleared, the last scene resumes", {1, 2, 1, 94, 108808, -1, -1}, {},
     108808, {{ProgressNotUsed, 2}}, {1, 0, 1, 94, 108808, -1, -1}},
    {"progress after both chapters: cleared, nowhere", {2, 1, 2, -1, -1, -1, -1}, {}, -1, {{ProgressNotUsed, 1}},
     {2, 0, 2, -1, -1, -1, -1}},
    {"location 30, not built", {0, 0, 0, 30, 110120, 20, 110100}, {}, EV_GOTO_SCENE_0, {{NotEnterable, 110120}},
     {0, 0, 0, -1, -1, 20, 110100}},
    {"location 99, no such scene", {0, 0, 0, 99, 110258, -1, -1}, {}, EV_GOTO_SCENE_0, {{NotEnterable, 110258}},
     {0, 0, 0, -1, -1, -1, -1}},
    {"the save event", {0, 0, 0, 12, EV_SAVE, -1, -1}, {}, EV_GOTO_SCENE_0, {{NotEnterable, EV_SAVE}},
     {0, 0, 0, -1, -1, -1, -1}},
    {"the quit request, as the one before", {0, 0, 0, -1, -1, 3, EV_QUIT_REQUEST}, {}, EV_GOTO_SCENE_0,
     {{NotEnterable, EV_QUIT_REQUEST}}, {0, 0, 0, -1, -1, -1, -1}},
    {"a scene's load event", {0, 0, 0, 12, 110085, -1, -1}, {}, EV_GOTO_SCENE_0, {{NotEnterable, 110085}},
     {0, 0, 0, -1, -1, -1, -1}},
    {"garbage", {0, 0, 0, -5, -123456, 7, 2147483647}, {}, EV_GOTO_SCENE_0, {{NotEnterable, -123456}},
     {0, 0, 0, -1, -1, 7, 2147483647}},
    // An ending's cutscene is followed only through the ending progress:
    // from the last-scene fields it would skip the story or finish a chapter.
    {"the sewerage mid-story", {0, 0, 0, 80, EV_GOTO_HALVICK_SEWERAGE, 12, 110084}, {}, EV_GOTO_SCENE_0,
     {{CutsceneOutOfPlace, EV_GOTO_HALVICK_SEWERAGE}}, {0, 0, 0, -1, -1, 12, 110084}},
    {"the newspaper in the main story", {0, 0, 0, 80, EV_GOTO_CE_NEWSPAPER, -1, -1}, {}, EV_GOTO_SCENE_0,
     {{CutsceneOutOfPlace, EV_GOTO_CE_NEWSPAPER}}, {0, 0, 0, -1, -1, -1, -1}},
    {"the newspaper without its progress", {1, 0, 1, 80, EV_GOTO_CE_NEWSPAPER, 93, 108805}, {}, EV_GOTO_SCENE_80,
     {{CutsceneOutOfPlace, EV_GOTO_CE_NEWSPAPER}}, {1, 0, 1, -1, -1, 93, 108805}},
    {"the park as the one before", {0, 0, 0, -1, -1, 80, EV_GOTO_HALVICK_PARK}, {}, EV_GOTO_SCENE_0,
     {{CutsceneOutOfPlace, EV_GOTO_HALVICK_PARK}}, {0, 0, 0, -1, -1, -1, -1}},
    {"the credits", {1, 0, 1, 80, EV_GOTO_ENDING_TITRES, -1, -1}, {}, EV_GOTO_SCENE_80,
     {{CutsceneOutOfPlace, EV_GOTO_ENDING_TITRES}}, {1, 0, 1, -1, -1, -1, -1}},
    {"the bonus chapter's opening in the main story", {0, 0, 0, 80, EV_GOTO_CE_INTRO_MOVIE, -1, -1}, {},
     EV_GOTO_SCENE_0, {{CutsceneOutOfPlace, EV_GOTO_CE_INTRO_MOVIE}}, {0, 0, 0, -1, -1, -1, -1}},
    {"the bonus chapter's opening in the bonus chapter", {1, 0, 1, 80, EV_GOTO_CE_INTRO_MOVIE, -1, -1}, {},
     EV_GOTO_CE_INTRO_MOVIE, {}, {1, 0, 1, 80, EV_GOTO_CE_INTRO_MOVIE, -1, -1}},
    {"a bonus location not built, in the bonus chapter", {1, 0, 1, 85, 108781, 80, 108765}, {}, EV_GOTO_SCENE_80,
     {{NotEnterable, 108781}}, {1, 0, 1, -1, -1, 80, 108765}},
    {"chapter out of range: the main story", {7, 0, 7, 12, 110084, -1, -1}, {}, EV_GOTO_SCENE_0,
     {{ChapterOutOfRange, 7}}, {0, 0, 0, -1, -1, -1, -1}},
    {"negative chapter", {-1, 3, -1, -1, -1, -1, -1}, {}, EV_GOTO_HALVICK_PARK, {{ChapterOutOfRange, -1}},
     {0, 3, 0, -1, -1, -1, -1}},
    {"bonus chapter without its first scene: asked for all the same", {1, 0, 1, 85, 108781, -1, -1}, {},
     EV_GOTO_SCENE_80, {{NotEnterable, 108781}, {FirstSceneNotEnterable, EV_GOTO_SCENE_80}},
     {1, 0, 1, -1, -1, -1, -1}, {108781, EV_GOTO_SCENE_80}},
    {"a scene built since the profile was saved", {0, 0, 0, 30, 110120, -1, -1}, {}, 110120, {},
     {0, 0, 0, 30, 110120, -1, -1}, {}},
};

// Compares the seven fields one by one. A field added to cResumeFields has to be added here too,
// or a wrong value in it would go unnoticed.
bool SameFields(const cResumeFields& a, const cResumeFields& b) {
  return a.chapterindex == b.chapterindex && a.chapterExtraDesc == b.chapterExtraDesc &&
         a.lastChapter == b.lastChapter && a.lastScene == b.lastScene && a.lastSceneEvent == b.lastSceneEvent &&
         a.prevLastScene == b.prevLastScene && a.prevLastSceneEvent == b.prevLastSceneEvent;
}

// Order and count matter as well as content, so an extra, missing or swapped fault fails the case.
// The size check comes first so that the loop can index both vectors.
bool SameFaults(const std::vector<cResumeFaultRecord>& a, const std::vector<cResumeFaultRecord>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].fault != b[i].fault || a[i].value != b[i].value) return false;
  }
  return true;
}

}  // namespace

// Failures carry the case's description, since all the cases run inside this one test. The checks
// are EXPECT, so one failing case does not stop those after it.
TEST(SceneResume, DecidesWherePlayContinues) {
  for (const cCase& c : kCases) {
    // DecideResume writes to the fields, and the table is const, so it works on a copy.
    cResumeFields fields = c.before;
    // An event can be refused in two ways: it is no row's go-to event, as with a load event such
    // as 110085, or it belongs to a row but the case lists it as not built, as with 110120.
    const auto canEnter = [&c](int gotoEvent) {
      return scenes::FindByGoto(gotoEvent) != nullptr && c.notBuilt.count(gotoEvent) == 0;
    };
    const cResumeDecision decision =
        DecideResume(fields, [&c](int scene) { return c.passed.count(scene) != 0; }, canEnter);
    EXPECT_EQ(decision.gotoEvent, c.gotoEvent) << c.what;
    EXPECT_TRUE(SameFaults(decision.faults, c.faults)) << c.what;
    EXPECT_TRUE(SameFields(fields, c.after)) << c.what;
  }
}

// The passed callback would answer true for any scene, which would clear both pairs if it were
// called. The scene numbers 120 and 100 must keep it from being called at all, 100 being the first
// number above the range 0 to 99.
TEST(SceneResume, ScenesOutsideTheRangeAreNotTested) {
  cResumeFields fields{0, 0, 0, 120, 999, 100, 998};
  int asked = 0;
  const cResumeDecision decision = DecideResume(
      fields,
      [&asked](int) {
        ++asked;
        return true;
      },
      [](int) { return true; });
  EXPECT_EQ(asked, 0);
  // The event is returned unchanged because the second callback accepts everything, even 999. Had
  // scene 120 counted as passed, its event would have been dropped.
  EXPECT_EQ(decision.gotoEvent, 999);
}
