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

// Where a fresh start of each chapter goes; both chapters finished: nowhere
// (the main menu does not enter the game then).
constexpr int kFirstScene[] = {EV_GOTO_SCENE_0, EV_GOTO_SCENE_80, -1};
// The cutscene each chapter opens with, which its first scene leads to.
constexpr int kOpeningCutscene[] = {EV_GOTO_INTRO_MOVIE, EV_GOTO_CE_INTRO_MOVIE, -1};
constexpr int kChapterCount = 3;

// A cutscene's go-to read from the last-scene fields. Every cutscene but the
// chapter's opening one belongs to an ending sequence, which is resumed only
// through the chapter's ending progress: followed from these fields it would
// skip the rest of the story (or finish a chapter) for good.
bool IsCutsceneOutOfPlace(int gotoEvent, int chapter) {
  const cSceneRow* row = scenes::FindByGoto(gotoEvent);
  return row != nullptr && row->scene < 0 && gotoEvent != kOpeningCutscene[chapter];
}

int EndingStep(const cResumeFields& f) {
  for (const cEndingStep& step : kEndingSteps) {
    if (step.chapter == f.chapterindex && step.progress == f.chapterExtraDesc) return step.gotoEvent;
  }
  return -1;
}

void UpdateSceneFields(cResumeFields& f, const std::function<bool(int scene)>& isPassed) {
  if (f.lastChapter != f.chapterindex) {
    f.lastChapter = f.chapterindex;
    f.prevLastSceneEvent = f.lastSceneEvent = f.prevLastScene = f.lastScene = -1;
  }
  if (IsSceneNumber(f.lastScene)) {
    if (isPassed(f.lastScene)) f.lastScene = f.lastSceneEvent = -1;
    if (IsSceneNumber(f.prevLastScene) && isPassed(f.prevLastScene)) f.prevLastScene = f.prevLastSceneEvent = -1;
  }
}

}  // namespace

cResumeDecision DecideResume(cResumeFields& f, const std::function<bool(int scene)>& isPassed,
                             const std::function<bool(int gotoEvent)>& canEnter) {
  cResumeDecision decision;
  if (f.chapterindex < 0 || f.chapterindex >= kChapterCount) {
    decision.faults.push_back({eResumeFault::ChapterOutOfRange, f.chapterindex});
    f.chapterindex = 0;
  }
  UpdateSceneFields(f, isPassed);
  const int firstScene = kFirstScene[f.chapterindex];

  // The field the choice came from, cleared when it cannot be followed.
  int* fromScene = nullptr;
  int* fromEvent = nullptr;
  int chosen = -1;
  if (f.chapterExtraDesc != 0) {
    chosen = EndingStep(f);
    if (chosen == -1) {
      decision.faults.push_back({eResumeFault::ProgressNotUsed, f.chapterExtraDesc});
      f.chapterExtraDesc = 0;
    }
  }
  if (f.chapterExtraDesc == 0) {
    if (f.lastSceneEvent != -1) {
      fromScene = &f.lastScene;
      fromEvent = &f.lastSceneEvent;
    } else if (f.prevLastSceneEvent != -1) {
      fromScene = &f.prevLastScene;
      fromEvent = &f.prevLastSceneEvent;
    }
    chosen = fromEvent != nullptr ? *fromEvent : firstScene;
  }

  const bool outOfPlace = fromEvent != nullptr && IsCutsceneOutOfPlace(chosen, f.chapterindex);
  if (chosen != -1 && chosen != firstScene && (outOfPlace || !canEnter(chosen))) {
    decision.faults.push_back({outOfPlace ? eResumeFault::CutsceneOutOfPlace : eResumeFault::NotEnterable, chosen});
    if (fromEvent != nullptr) *fromScene = *fromEvent = -1;
    chosen = firstScene;
  }
  if (chosen != -1 && chosen == firstScene && !canEnter(chosen)) {
    decision.faults.push_back({eResumeFault::FirstSceneNotEnterable, chosen});
  }
  decision.gotoEvent = chosen;
  return decision;
}
