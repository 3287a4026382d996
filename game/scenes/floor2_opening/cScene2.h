#pragma once

#include <array>

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cTutorial.h"
#include "game/scenes/floor2_opening/Scene2Ids.h"

class iGUIComponent;

// The six strings of the guitar and their tuning: each string stands at an
// index 0 to 10 and is in tune at 5. A peg turn moves one string one step;
// the guitar is tuned when every string stands at 5.
struct cGuitarTuning {
  static constexpr int kStrings = 6;
  static constexpr int kInTune = 5;
  static constexpr int kLowest = 0;
  static constexpr int kHighest = 10;
  // Where the strings stand when the close-up is entered (none in tune).
  static constexpr std::array<int, kStrings> kStart{3, 7, 4, 6, 2, 8};

  std::array<int, kStrings> index = kStart;

  // One step up or down; a string never leaves 0..10. False for another string.
  bool Turn(int string, bool up);
  bool IsTuned() const;
};

// Location 2, the music room reached through location 0's right door. A
// door close-up hides the flashlight behind a small locked door, a niche
// takes the medallion and gives the remote control, and the guitar close-up
// holds the tuning puzzle: the tuner placed on the opened guitar, each
// string turned by its peg and plucked to read the needle; once all six
// are in tune the guitar strums itself and the key under its cover comes
// free. The room also shows the tutorial's steps 5 to 8.
class cScene2 : public cSceneCartridge {
 public:
  cScene2();

  static constexpr int CART_SCENE_2 = scene2::CART_SCENE_2;
  using enum scene2::eBit;
  using enum scene2::eMenu;

  const cGuitarTuning& GetTuning() const { return tuning; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void SolvePuzzle() override;

 public:
  // The puzzle's own operations.
  void SetPegsEnabled(bool on);
  void SetArrowsEnabled(bool on);
  void SetArrowsVisible(bool on);
  void PlayStringNote(int s, int d);

 private:
  static const cHandlerRow kHandlers[];
  void KeyUsed();
  void MedallionUsed();
  void TunerUsed();
  void KeyTaken();
  void WidenGuitarHotspot();
  void PegsOn();
  void PegsAndArrowsOff();
  void DoorStandsOpen();
  void NicheOpen();
  void OpenDoor();
  void DoorOpened();
  void OpenMedallion();
  void CloseUpClosed();
  void HelpButtonClicked();
  void OpenGuitar();
  void PegClicked(const cEvent& e);
  void PegReady();
  void ArrowClicked(const cEvent& e);
  void Pluck();
  void PluckDone();
  void Measure();
  void NeedleWobble();
  void NeedleReturn();
  void MeasureDone();
  void CheckTuning();
  void GuitarTuned();
  void Strum(const cEvent& e);
  void StrumRest(const cEvent& e);
  void StrumDone();
  void KeyCoverOff();
  void CloseTutorialStep(const cEvent& e);
  void SkipAllTutorials();
  void RoomInputBack();
  void GuitarInputBack();
  void RoomClicksBack();
  void BuildStrings();
  void OpenGuitarZoom();
  void TutorialCheck();
  void CloseStep(int step, void* sender);
  void VibrateString(float t);
  void RestString(int peg);
  void UpdateHighlights();
  bool IsShown(int menuId) const;
  bool Receives(int menuId) const;
  int IndexOf(int peg) const { return tuning.index[size_t(peg - scene2::CMP_PEG_FIRST)]; }
  float MeasureTime() const { return float(IndexOf(selectedString)) * stepTime; }

  float lampAlpha = 0.0f;
  cGuitarTuning tuning;
  std::array<Vec2, 6> pegAnchors{};
  iGUIComponent* selectedPeg = nullptr;
  int selectedString = scene2::CMP_PEG_FIRST + 2;
  float needleStep = 0.182f;
  float wobbleBase = 1.3f;
  float stepTime = 0.065f;
  float wobble = 0.0f;
  bool busy = false;
  cTimer stringTimer;
  Vec2 needleCentre;
  cTutorial tutorial{*this};
};
