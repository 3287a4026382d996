#pragma once

#include <array>

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_west/Scene23Ids.h"

class iGUIComponent;

// One of the six cabinets of the close-up: its picture (in the close-up, and
// the id of its small picture in the room) and its three books.
struct cScene23Cabinet {
  int picture = -1;
  int book1 = -1;
  int book2 = -1;
  int book3 = -1;
};

// Location 23, the study with the wall of book cabinets. The virgo sign
// lies here; the cabinets' close-up takes the switch, after which two
// buttons turn the six stacked cabinets; behind two of the books lie the
// brooch and the cross, and taking both ends the close-up for good. The
// lamp and the window light flicker while the room is shown.
class cScene23 : public cSceneCartridge {
 public:
  cScene23();

  static constexpr int CART_SCENE_23 = scene23::CART_SCENE_23;
  using enum scene23::eBit;
  using enum scene23::eMenu;

  int GetCurrentCabinet() const { return currentCabinet; }
  const iGUIComponent* GetOpenBook() const { return openBook; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void AnswerHintRequest(void* extraData, int extraDesc) override;

 private:
  static const cHandlerRow kHandlers[];

  void OpenCabinets();
  void TurnLeft();
  void TurnRight();
  void EnableShade();
  void CloseUpClosing();
  void BackgroundClicked();
  void BackgroundHovered();
  void EnableCabinetBooks(bool enable, int cabinet);
  void EnableButtons(bool enable);
  void TurnStart(const cEvent& e);
  void TurnSwap(const cEvent& e);
  void TurnEnd(const cEvent& e);
  void BookOut(const cEvent& e);
  void BookBack();
  void TakeHiddenItem(const cEvent& e);
  void Slide(int cabinet, float dx);
  bool BothHiddenItemsFound() const;

  int currentCabinet = 5;
  std::array<cScene23Cabinet, 6> cabinets{};
  int nextCabinet = 5;
  iGUIComponent* openBook = nullptr;  // the book last pulled out, in the close-up's menu
};
