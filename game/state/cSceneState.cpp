/*
 * Changes a scene's saved flags and lists in place, with a bounds check on single markers.
 */
#include "game/state/cSceneState.h"

#include <algorithm>

#include "engine/core/cLog.h"

void cSceneState::SetFlag(std::vector<int>& flags, int i, int value, const cLogLine& errorLine) {
  if (i < 0 || static_cast<size_t>(i) >= flags.size()) {
    LogErrorWithEvents(errorLine);
    return;
  }
  flags[static_cast<size_t>(i)] = value;
}

bool cSceneState::Discover() {
  if (map_sceneDiscoveredFlag != 0) return false;
  map_sceneDiscoveredFlag = 1;
  // Only markers already in the vectors are set, and later calls return before this point, so a
  // second discovery leaves cleared locks alone.
  std::fill(map_lock.begin(), map_lock.end(), 1);
  std::fill(map_dir.begin(), map_dir.end(), 1);
  return true;
}

void cSceneState::ClearHiddenObjectLists() {
  activeItems.clear();
  activeDuplicateItems.clear();
  originalActiveItems.clear();
  originalActiveDuplicateItems.clear();
}
