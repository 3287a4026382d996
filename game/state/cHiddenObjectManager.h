#pragma once

#include <deque>
#include <vector>

#include "game/state/cHiddenObject.h"

class cSceneState;

// The objects of one hidden-object scene and its current round: which
// objects (one per set) are still to find, which were drawn, and which
// copies of the drawn sets remain. It also feeds the hint system and keeps
// the round in the scene's state record across visits.
//
// The objects live in two deques that registration only appends to, so
// the pointers of the round's lists stay valid until Clear.
class cHiddenObjectManager {
 public:
  void AddObject(iGUIComponent* component, const wchar_t* text, const wchar_t* name,
                 cTexture* silhouette);
  // The object of that component id, masters and single objects first, then copies.
  cHiddenObject* FindObject(int id);

  // Draws a round of `count` objects of `group`, with up to three forced ids
  // (-1: none) placed at random places among the random picks.
  void SelectActiveItems(int count, int group, int forcedId1, int forcedId2, int forcedId3,
                         bool clearFirst);
  void FoundObject(int id);

  bool IsActive(int id) const;
  int GetActiveCount() const { return static_cast<int>(active.size()); }
  cHiddenObject* GetActive(int i) const;
  int GetOriginalCount() const { return static_cast<int>(drawn.size()); }
  cHiddenObject* GetOriginalActive(int i) const;
  int GetFoundCount() const;
  // The n-th object (from 0) of the round as drawn that is found already,
  // counting on into the drawn copies.
  cHiddenObject* GetFoundObject(int n) const;
  cHiddenObject* FindActiveByMaster(int masterId) const;
  bool IsActiveMaster(int masterId) const { return FindActiveByMaster(masterId) != nullptr; }
  int CountActiveDuplicates(int masterId) const;

  // menuId below 0: the next object of the hint cycle, which names every
  // active object once before any repeats. 0 or more: a random active
  // object of that menu.
  cHiddenObject* PickHintObject(int menuId);

  void SaveToSceneState(cSceneState* sceneState) const;
  void LoadFromSceneState(const cSceneState* sceneState);

  void ClearSelection();
  void Clear();

  // Kept for scenes that rebuild or prune a round by hand.
  void RebuildDrawn();
  void RemoveFromSelection(int id);
  void AddToOriginal(int id);
  cHiddenObject* PickRandomActive() const;
  void CollectOriginalIds(std::vector<int>& out) const;
  void CollectActive(std::vector<cHiddenObject*>& out) const;
  cHiddenObject* GetLastFound() const { return lastFound; }
  void HideObject(int id);

  int GetObjectCount() const { return static_cast<int>(objects.size()); }
  int GetDuplicateCount() const { return static_cast<int>(duplicates.size()); }
  cHiddenObject* GetObject(int i) { return &objects[static_cast<size_t>(i)]; }
  cHiddenObject* GetDuplicate(int i) { return &duplicates[static_cast<size_t>(i)]; }

 private:
  using List = std::vector<cHiddenObject*>;

  cHiddenObject* FindPrimaryByName(const wchar_t* name);
  // Adds the object to the drawn and active lists and its set's copies to
  // the two duplicate lists.
  void Activate(cHiddenObject* object);
  void PlaceForced(int id, int group);
  static bool Contains(const List& list, const cHiddenObject* object);

  std::deque<cHiddenObject> objects;
  std::deque<cHiddenObject> duplicates;
  List active;
  List activeDuplicates;
  List drawn;
  List drawnDuplicates;
  List hintPool;
  cHiddenObject* lastFound = nullptr;
};
