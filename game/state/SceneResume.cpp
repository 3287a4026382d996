#include "game/state/SceneResume.h"

#include "game/state/SceneRegistry.h"

namespace {

bool IsSceneNumber(int n) { return n >= 0 && n <= 99; }

// The ending chains: which go-to event continues an interrupted sequence.
struct cEndingStep {
  int chapter;
  int progress;
  int gotoEvent;
};
constexpr cEndingStep kEndingSteps[] = {
    {0, 1, EV_GOTO_HALVICK_SEWERAGE},
    {0, 2, EV_GOTO_SE_OUTRO_MOVIE},
    {0, 3, EV_GOTO_HALVICK_PARK},
    {1, 1, EV_GOTO_CE_NEWSPAPER},
};

}  // namespace

cResumeDecision DecideResume(cResumeFields& f, const std::function<bool(int scene)>& isPassed) {
  if (f.lastChapter != f.chapterindex) {
    f.lastChapter = f.chapterindex;
    f.prevLastSceneEvent = f.lastSceneEvent = f.prevLastScene = f.lastScene = -1;
  }
  if (IsSceneNumber(f.lastScene)) {
    if (isPassed(f.lastScene)) f.lastScene = f.lastSceneEvent = -1;
    if (IsSceneNumber(f.prevLastScene) && isPassed(f.prevLastScene)) f.prevLastScene = f.prevLastSceneEvent = -1;
  }

  cResumeDecision decision;
  if (f.chapterExtraDesc != 0) {
    for (const cEndingStep& step : kEndingSteps) {
      if (step.chapter == f.chapterindex && step.progress == f.chapterExtraDesc) decision.gotoEvent = step.gotoEvent;
    }
    decision.badProgress = decision.gotoEvent == -1;
    return decision;
  }
  if (f.lastSceneEvent != -1) {
    decision.gotoEvent = f.lastSceneEvent;
  } else if (f.prevLastSceneEvent != -1) {
    decision.gotoEvent = f.prevLastSceneEvent;
  } else if (f.chapterindex == 0) {
    decision.gotoEvent = EV_GOTO_SCENE_0;
  } else if (f.chapterindex == 1) {
    decision.gotoEvent = EV_GOTO_SCENE_80;
  }
  return decision;
}
