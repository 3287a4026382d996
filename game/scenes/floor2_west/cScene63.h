#pragma once

#include "game/scenes/common/cHOGameCartridge.h"

// Hidden-object scene 63, the bathroom cabinet behind location 22's shelf.
// Two rounds of twelve objects, one per visit of the story, chosen by the
// record's reward id (the second round when it is the toilet man, 4631;
// the first otherwise). Some objects take steps first: the cabinet door
// opens on the objects behind it, the toothbrush carried onto the dirty
// tooth uncovers the clean one, the batteries carried into the razor make
// it buzz, the soap bubble is released, and the origami is folded in four
// clicks. A carried tool hides the cursor and keeps object clicks away
// until it is used or let go.
class cScene63 : public cHOGameCartridge {
 public:
  cScene63();

  static constexpr int CART_SCENE_63 = 119062;
  static constexpr int SECOND_ROUND_REWARD = 4631;

  // Bits of record 63.
  enum : int {
    BIT_DOOR_OPEN = 0,
    BIT_RAZOR_LOADED = 1,
    BIT_BUBBLE_RELEASED = 2,
    BIT_ORIGAMI_FOLDED = 3,
    BIT_TOOTH_BRUSHED = 4,
    BIT_RAZOR_FOUND = 5,
  };

  enum : int { MENU_SCENE_63 = 103079 };

  bool IsFirstRound() const { return firstRound; }
  bool IsBrushHeld() const { return brushHeld != 0; }
  bool AreBatteriesHeld() const { return batteriesHeld != 0; }
  int GetOrigamiStep() const { return origamiStep; }

 protected:
  void BuildMenus() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleGameEvent(int id, void* extraData, int extraDesc) override;
  void UnloadGame() override;

 private:
  void DrawRound();
  void RestoreSteps();
  void ClickObject(iGUIComponent* component, int extraDesc);
  bool HandleCabinet(int id, void* extraData, int extraDesc);
  bool HandleBrush(int id);
  bool HandleRazor(int id);
  bool HandleBubbleAndOrigami(int id);
  void PickUpTool(int sound, int tool, int carried);
  void SendToolHome(int carried, Vec2 home, int backEvent);
  void PutToolBack(int tool, int carried);
  void LetGoOnPress();
  void StartBuzz();
  void SetHint(int object, Vec2 point);
  bool IsShown(int menuId) const;

  bool firstRound = true;
  int brushHeld = 0;
  int batteriesHeld = 0;
  int origamiStep = 0;
};
