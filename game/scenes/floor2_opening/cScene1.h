#pragma once

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "game/scenes/common/cEntranceSparkles.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cTipsPopup.h"
#include "game/scenes/common/cTutorial.h"
#include "game/scenes/floor2_opening/Scene1Ids.h"

// Location 1, the dressing room left of the first room. It starts dark: the
// flashlight finds the light switch, and the lights come on with a radio
// line and the tips pop-up. In the lit room a head's close-up takes the
// hair dryer in its socket; the dryer held over the wet hair for three
// seconds in all dries it, the face opens and gives the scissors. Behind
// the curtains lies the entrance of the hidden-object scene 60, marked by
// its sparkles and by the tutorial's step 9.
class cScene1 : public cSceneCartridge {
 public:
  cScene1();

  static constexpr int CART_SCENE_1 = scene1::CART_SCENE_1;
  using enum scene1::eBit;
  using enum scene1::eMenu;

  bool IsFlashlightLit() const { return flashlightLit; }
  bool IsDrying() const { return drying; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  bool HoldsCondition(int id) override;
  void UpdateScene(float t) override;
  void UnloadScene() override;

 public:
  // The room's three looks: dark, lit by the flashlight, lit.
  void ShowRoomVariantB();
  void ShowRoomVariantB2();
  void ShowRoomVariantA();
  // The entrance of scene 60 behind the curtains.
  void CreateEntranceSparkles(int menuId, Vec2 position);
  void StartEntranceSparkles(int menuId);
  void StopEntranceSparkles(int menuId);

 private:
  static const cHandlerRow kHandlers[];
  void RestoreLit();
  void RestoreHairDry();
  void RestoreDark();
  void RestoreFlashlight();
  void RestoreCurtains();
  void MarkLightsPuzzle();
  void CloseEntrance();
  void DarkRoomClicked(const cEvent& e);
  void FlashlightOn();
  void FlipSwitch();
  void SwitchFlipped();
  void LightsRadio(const cEvent& e);
  void ShowTips();
  void HideTips(const cEvent& e);
  void PostHideTips();
  void OpenCurtains();
  void CurtainsOpened();
  void EnterHo();
  void ScissorsTaken();
  void DryerPlugged();
  void TakeDryer();
  void MouseLeftUp();
  void StopDrying(const cEvent& e);
  void PutDryerBack();
  void Smile(const cEvent& e);
  void SmileDone();
  void HairBlow(const cEvent& e);
  void HairIntro(const cEvent& e);
  void HairSwitch(const cEvent& e);
  void HairDone();
  void HairHover();
  void HairClicked();
  void HairDried();
  void ShowFaceOpen();
  void OpenFace();
  void FaceOpened();
  void TutorialCheck();
  void Tutorial9Close(const cEvent& e);
  void Tutorial9Closed();
  void SkipAllTutorials();
  void UpdateBeam(float t);
  void UpdateDrying();
  void SetCursorHidden(bool hidden);
  bool IsShown(int menuId) const;

  cEntranceSparkles entrance;
  Rect4f beamArea{};
  Vec2 jitter{};
  bool flashlightLit = false;
  bool drying = false;
  bool smiling = false;
  bool smileBusy = false;
  bool hairBlowing = false;
  bool hairBusy = false;
  bool cursorHidden = false;  // the dryer stands in for the pointer
  cTimer dryTimer;
  cTutorial tutorial{*this};
  cTipsPopup tips;
};
