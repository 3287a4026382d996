#pragma once

#include <array>
#include <vector>

#include "engine/core/cTimer.h"
#include "engine/gui/GuiSeam.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cJournalPage.h"
#include "game/scenes/common/cViewShake.h"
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

  // The wires' clock, shared by every visit.
  float GetWireTime() const { return wireClock.GetTime(); }
  bool IsShaking() const { return shake.IsRunning(); }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void UnloadScene() override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;

 private:
  // The room, the sack and the note (cScene41.cpp).
  void BuildRoom();
  void BuildSack();
  void ShowRoomFromBits();
  void OpenSack();
  void TakeNote();
  void CloseUpClosed();
  void LampBursts();
  void LightUpRoom();
  void RoomNoise();
  void ShimmerHeat();
  void FlickerWires();
  void FlickerLampLight();
  // The generator's close-up (cScene41Generator.cpp).
  void BuildGenerator();
  void ShowGeneratorFromBits();
  bool HandleGeneratorEvent(int id, void* extraData);
  void TankClicked();
  void FuelDropped();
  void Fuel();
  void PourStarts();
  void PullHandle();
  void StartAttempt();
  void FlowFuel();
  void FadeColdMachine();
  void SetGeneratorAlpha(float alpha);

  cVFXRain rain;
  cRemarkDesc lampRemark;
  // The heat over the running generator.
  cMesh* heatMesh = nullptr;
  std::vector<D3DXVECTOR3> heatRest;  // 16 x 16, row by row
  cTimer heatClock;
  // The wires flicker on a clock that runs across visits; the lamp's light
  // takes a new value 25 times a second.
  cTimer wireClock;
  bool wireClockStarted = false;
  float wireB = 0.0f;  // the second wire's value, which the cold machine's fade uses
  cTimer lampStep;
  // The fuel stream and the cold machine's fade count down; below 0 they rest.
  cMesh* streamMesh = nullptr;
  cTimer pourClock;
  float pourDuration = 7.0f;
  cTimer darkClock;
  cViewShake shake;
  cJournalPage journal{*this};
};
