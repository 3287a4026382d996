#pragma once

#include <vector>

#include "game/state/PlayerProfileLog.h"

// The saved state of one scene number: completion, 32 flags, the current
// hidden-object search and the scene's map markers.
class cSceneState {
 public:
  std::vector<int> originalActiveItems;           // hidden objects drawn for the search, as drawn
  std::vector<int> originalActiveDuplicateItems;  // duplicate sets drawn, as drawn
  std::vector<int> activeItems;                   // still to be found
  std::vector<int> activeDuplicateItems;
  bool passed = false;
  int bits = 0;  // set and tested with SetBit / TestBit
  int rewardid = -1;  // number of the scene's current hidden-object search
  // One flag (0 or 1) per marker of that kind of the scene's map record;
  // sized by cPlayerProfile::RebuildMapMarkers.
  std::vector<int> map_lock;
  std::vector<int> map_dir;
  std::vector<int> map_puzzle;
  std::vector<int> map_ho;
  std::vector<int> map_minigame;
  int map_sceneDiscoveredFlag = 0;

  // An index outside its vector is logged and changes nothing. The error
  // names the profile and a line of its own for each setter, as the other
  // profile errors do.
  void SetMapLock(int i) { SetFlag(map_lock, i, 1, playerprofile_log::kSetMapLock); }
  void ClearMapLock(int i) { SetFlag(map_lock, i, 0, playerprofile_log::kClearMapLock); }
  void SetMapPuzzle(int i) { SetFlag(map_puzzle, i, 1, playerprofile_log::kSetMapPuzzle); }
  void ClearMapPuzzle(int i) { SetFlag(map_puzzle, i, 0, playerprofile_log::kClearMapPuzzle); }
  void SetMapHO(int i) { SetFlag(map_ho, i, 1, playerprofile_log::kSetMapHO); }
  void ClearMapHO(int i) { SetFlag(map_ho, i, 0, playerprofile_log::kClearMapHO); }
  void SetMapMinigame(int i) { SetFlag(map_minigame, i, 1, playerprofile_log::kSetMapMinigame); }
  void ClearMapMinigame(int i) { SetFlag(map_minigame, i, 0, playerprofile_log::kClearMapMinigame); }
  // False when already discovered; else marks the scene discovered, sets
  // every lock and direction flag and returns true.
  bool Discover();

  void ClearHiddenObjectLists();

 private:
  static void SetFlag(std::vector<int>& flags, int i, int value, const cLogLine& error);
};
