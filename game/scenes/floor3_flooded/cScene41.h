#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cJournalPage.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneRain.h"
#include "game/state/cRemarkDesc.h"

class cMesh;

// Location 41, the generator room behind the yard's door. Dark at first:
// wires spark, clouds drift past the window, rain splashes on its sill. The
// sack's close-up holds the pick, a note on the wall is a journal page, and
// the generator's close-up takes the full can and a pull of its starter.
// Running, it lights the room, the lamp bursts, heat shimmers over it, and
// its bit lights location 39 and the light behind location 40's door.
class cScene41 : public cSceneCartridge {
 public:
  cScene41();

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void UpdateScene(float t) override;
  void UnloadScene() override;

 private:
  static const cHandlerRow kHandlers[];
  // The room, the sack and the note (cScene41.cpp).
  void BuildRoom();
  void BuildSack();
  void SackOpenLook();
  void SackEmptyLook();
  void RoomLitLook();
  void LampSettles();
  void OpenSackZoom();
  void OpenSack();
  void TakeNote();
  void CloseUpClosed();
  void DarkGone();
  void LampBursts();
  void LampPieceLanded(const cEvent& e);
  void LightUpRoom();
  void RoomNoise();
  void FlickerWires();
  void FlickerLampLight();
  // The generator's close-up (cScene41Generator.cpp).
  void BuildGenerator();
  void GaugeFullLook();
  void TankClicked();
  void Fuel();
  void PourStarts();
  void PourEnds();
  void PullHandle();
  void HandleBack();
  void StartAttempt();
  void FlowFuel();
  void FadeColdMachine();
  void SetGeneratorAlpha(float alpha);

  cSceneRain rain;
  cRemarkDesc lampRemark;
  // The wires flicker on a clock that runs across visits; the lamp's light
  // takes a new value 25 times a second.
  cTimer wireClock;
  bool wireClockStarted = false;
  // The extra data of the generator's own queued close, by which it is told
  // from any other close.
  static constexpr int kGeneratorClose = 0;
  float wireB = 0.0f;  // the second wire's value, which the cold machine's fade uses
  cTimer lampStep;
  // The fuel stream and the cold machine's fade count down; below 0 they rest.
  cMesh* streamMesh = nullptr;
  cTimer pourClock;
  cTimer darkClock;
  cJournalPage journal{*this};
};
