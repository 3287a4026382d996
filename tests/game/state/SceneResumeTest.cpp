#include "game/state/SceneResume.h"

#include <gtest/gtest.h>

#include <set>

#include "game/state/SceneRegistry.h"

namespace {

struct cCase {
  const char* what;
  cResumeFields before;
  std::set<int> passed;
  int gotoEvent;
  bool bad;
  cResumeFields after;
};

// Fields in the order chapterindex, chapterExtraDesc, lastChapter, lastScene,
// lastSceneEvent, prevLastScene, prevLastSceneEvent.
const cCase kCases[] = {
    {"new profile", {0, 0, -1, -1, -1, -1, -1}, {}, EV_GOTO_SCENE_0, false, {0, 0, 0, -1, -1, -1, -1}},
    {"quit in scene 12", {0, 0, 0, 12, 110084, 11, 110082}, {}, 110084, false, {0, 0, 0, 12, 110084, 11, 110082}},
    {"last scene passed: the one before",
     {0, 0, 0, 60, 119176, 5, 110070}, {60}, 110070, false, {0, 0, 0, -1, -1, 5, 110070}},
    {"both passed: chapter start", {0, 0, 0, 60, 119176, 5, 110070}, {5, 60}, EV_GOTO_SCENE_0, false,
     {0, 0, 0, -1, -1, -1, -1}},
    {"only the one before passed", {0, 0, 0, 7, 110074, 60, 119176}, {60}, 110074, false,
     {0, 0, 0, 7, 110074, -1, -1}},
    {"no last scene: the one before is not tested", {0, 0, 0, -1, -1, 5, 110070}, {5}, 110070, false,
     {0, 0, 0, -1, -1, 5, 110070}},
    {"sewer interrupted", {0, 1, 0, 55, 110170, 54, 110168}, {}, EV_GOTO_HALVICK_SEWERAGE, false,
     {0, 1, 0, 55, 110170, 54, 110168}},
    {"outro interrupted", {0, 2, 0, 80, 108762, 80, 108876}, {}, EV_GOTO_SE_OUTRO_MOVIE, false,
     {0, 2, 0, 80, 108762, 80, 108876}},
    {"park interrupted", {0, 3, 0, 80, 108879, 80, 108762}, {}, EV_GOTO_HALVICK_PARK, false,
     {0, 3, 0, 80, 108879, 80, 108762}},
    {"newspaper interrupted", {1, 1, 1, 94, 108808, 93, 108805}, {}, EV_GOTO_CE_NEWSPAPER, false,
     {1, 1, 1, 94, 108808, 93, 108805}},
    {"progress the chapter does not use", {1, 2, 1, 94, 108808, -1, -1}, {}, -1, true,
     {1, 2, 1, 94, 108808, -1, -1}},
    {"progress after both chapters", {2, 1, 2, -1, -1, -1, -1}, {}, -1, true, {2, 1, 2, -1, -1, -1, -1}},
    {"first resume of the bonus chapter", {1, 0, -1, -1, -1, -1, -1}, {}, EV_GOTO_SCENE_80, false,
     {1, 0, 1, -1, -1, -1, -1}},
    {"chapter change forgets the last scenes", {1, 0, 0, 55, 110170, 54, 110168}, {}, EV_GOTO_SCENE_80, false,
     {1, 0, 1, -1, -1, -1, -1}},
    {"both chapters done: nowhere", {2, 0, -1, -1, -1, -1, -1}, {}, -1, false, {2, 0, 2, -1, -1, -1, -1}},
    {"cutscene resumed like a scene", {0, 0, 0, 0, 110182, -1, -1}, {}, EV_GOTO_INTRO_MOVIE, false,
     {0, 0, 0, 0, 110182, -1, -1}},
};

bool SameFields(const cResumeFields& a, const cResumeFields& b) {
  return a.chapterindex == b.chapterindex && a.chapterExtraDesc == b.chapterExtraDesc &&
         a.lastChapter == b.lastChapter && a.lastScene == b.lastScene && a.lastSceneEvent == b.lastSceneEvent &&
         a.prevLastScene == b.prevLastScene && a.prevLastSceneEvent == b.prevLastSceneEvent;
}

}  // namespace

TEST(SceneResume, DecidesWherePlayContinues) {
  for (const cCase& c : kCases) {
    cResumeFields fields = c.before;
    const cResumeDecision decision = DecideResume(fields, [&c](int scene) { return c.passed.count(scene) != 0; });
    EXPECT_EQ(decision.gotoEvent, c.gotoEvent) << c.what;
    EXPECT_EQ(decision.badProgress, c.bad) << c.what;
    EXPECT_TRUE(SameFields(fields, c.after)) << c.what;
  }
}

TEST(SceneResume, ScenesOutsideTheRangeAreNotTested) {
  cResumeFields fields{0, 0, 0, 120, 999, 100, 998};
  int asked = 0;
  const cResumeDecision decision = DecideResume(fields, [&asked](int) {
    ++asked;
    return true;
  });
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(decision.gotoEvent, 999);
}
