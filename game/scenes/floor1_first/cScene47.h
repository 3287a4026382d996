#pragma once

#include <array>
#include <vector>

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cVictimView.h"
#include "game/scenes/floor1_first/Scene47Ids.h"
#include "game/scenes/floor1_first/cFigureTable.h"

// Location 47, the servants' restroom: the victim view on the first visit,
// a mosaic part, a swaying cobweb, shafts of light that breathe, doors east
// and west, and the half-round table whose five slots take the animal
// figures; set right, the table opens and gives the towing cable.
class cScene47 : public cSceneCartridge {
 public:
  cScene47();

  static constexpr int CART_SCENE_47 = scene47::CART_SCENE_47;
  using enum scene47::eBit;
  using enum scene47::eMenu;

  const cFigureTable& GetTable() const { return table; }
  int GetHeldFigure() const { return table.Held(); }
  bool IsLightListed(int id) const;

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  bool IsDoorHeldOpen(const cDoorRow& door) const override;
  void AnswerHintRequest(void* extraData, int extraDesc) override;
  int IntroTrack() const override;

 private:
  static const cHandlerRow kHandlers[];
  // The room (cScene47.cpp).
  static bool IsPointerOverWestDoor();
  void OpenWestDoorUnderPointer();
  void ListDoorLight();
  std::vector<iGUIComponent*> ListedLights();
  void DimLightsNow();
  void BrightenLightsNow();
  // The table (cScene47Table.cpp).
  void BuildTable();
  void AddTableHints();
  void LoadSlots();
  void SaveSlots();
  void MarkEmptySlots();
  void ClickSlot(const cEvent& e);
  void HoverSlot(const cEvent& e);
  void DropFigure();
  void EnableMarker(const cEvent& e);
  void PickUp(int figure);
  void TestSolution();
  void OpenSliders();
  void ShowSolved();
  void ShowFigures();
  std::array<bool, cFigureTable::kFigures> FoundFigures() const;

  cFigureTable table;
  std::array<bool, cFigureTable::kSlots> marked{};   // a sparkle asked for on the empty slot
  std::array<bool, cFigureTable::kSlots> hovered{};  // the figure in the slot shows its highlight
  cTimer hoverClock;
  std::vector<int> lights;  // the room's components the light loop fades
  cVictimView victim;
  bool viewDue = false;  // this visit shows the victim: the mood starts with its intro
};
