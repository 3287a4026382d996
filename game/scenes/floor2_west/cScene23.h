#pragma once

#include <array>

#include "game/scenes/common/cSceneCartridge.h"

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

  static constexpr int CART_SCENE_23 = 110023;

  // Bits of record 23.
  enum : int {
    BIT_SWITCH_FITTED = 3,
    BIT_CABINETS_DONE = 4,
    BIT_RADIO_PLAYED = 10,
  };

  enum : int {
    MENU_SCENE_23 = 103119,
    MENU_SCENE_23_CABINET_ZOOM = 116534,
  };

  int GetCurrentCabinet() const { return currentCabinet; }
  int GetNextCabinet() const { return nextCabinet; }
  const iGUIComponent* GetOpenBook() const { return openBook; }
  float GetLampAlpha() const { return lampAlpha; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void AnswerHintRequest(void* extraData, int extraDesc) override;

 private:
  void EnableCabinetBooks(bool enable, int cabinet);
  void EnableButtons(bool enable);
  void TurnStart(int direction);
  void TurnSwap(int direction);
  void TurnEnd(int direction);
  void BookOut(iGUIComponent* book);
  void BookBack();
  void TakeHiddenItem(void* extraData, int extraDesc);
  void Slide(int cabinet, float dx);
  bool BothHiddenItemsFound() const;

  float lampAlpha = 0.0f;
  int currentCabinet = 5;
  std::array<cScene23Cabinet, 6> cabinets{};
  int nextCabinet = 5;
  iGUIComponent* openBook = nullptr;  // the book last pulled out, in the close-up's menu
};
