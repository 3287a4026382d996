#pragma once

#include <array>
#include <vector>

#include "engine/core/cTimer.h"
#include "game/scenes/common/cMeshSway.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor1_first/cFigureTable.h"

// Location 47, the servants' restroom: the victim view on the first visit,
// a mosaic part, a swaying cobweb, shafts of light that breathe, doors east
// and west, and the half-round table whose five slots take the animal
// figures; set right, the table opens and gives the towing cable.
class cScene47 : public cSceneCartridge {
 public:
  cScene47();

  const cFigureTable& GetTable() const { return table; }
  int GetHeldFigure() const { return table.Held(); }
  bool IsLightListed(int id) const;

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void AnswerHintRequest(void* extraData, int extraDesc) override;

 private:
  // The room (cScene47.cpp).
  void WatchWestDoor();
  void BreatheLights(bool dim);
  void TakeCable(void* extraData, int extraDesc);
  // The table (cScene47Table.cpp).
  void BuildTable();
  void AddTableHints();
  void LoadSlots();
  void SaveSlots();
  void MarkEmptySlots();
  void ClickSlot(int slot);
  void HoverSlot(int slot);
  void PickUp(int figure);
  void TestSolution();
  void OpenSliders();
  void ShowSolved();
  void ShowFigures();
  bool HandleTableEvent(int id, void* extraData, int extraDesc);
  std::array<bool, cFigureTable::kFigures> FoundFigures() const;

  cFigureTable table;
  std::array<bool, cFigureTable::kSlots> marked{};   // a sparkle asked for on the empty slot
  std::array<bool, cFigureTable::kSlots> hovered{};  // the figure in the slot shows its highlight
  cTimer hoverClock;
  std::vector<int> lights;  // the room's components the light loop fades
  cMeshSway web;
  cTimer webClock;
};
