#pragma once

#include <array>

#include "engine/core/Vec2.h"
#include "engine/core/cEventTimer.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXShadowTransform.h"
#include "game/scenes/common/ScenePayloads.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_west/Scene21Puzzles.h"

class cMesh;

// One of the 64 places on the ring lock's circle that the drag snaps to.
struct cScene21Slot {
  int index = 0;
  Vec2 point{};
  float angle = 0.0f;
  void Reset() { *this = cScene21Slot{}; }
};

// Half of one of the ball machine's five coloured locks.
struct cScene21LockHalf {
  float openAngle = 0.0f;
  Vec2 pivot{};
  int componentId = -1;
  bool open = false;
};

// A hole of the ball machine's spiral track.
struct cScene21Hole {
  Vec2 position{};
  bool enabled = true;
  int componentId = -1;
  float angle = 0.0f;
};

// Location 21, the hub of the west branch: doors to locations 22 (left),
// 23 (right, behind a ring lock) and 24 (centre), a swinging ceiling lamp
// whose shadows sway with it, the ring lock's close-up opened with the
// picklock, and the ball machine on the table, opened with the two brooch
// halves, which gives the lighter once its five coloured locks are open.
class cScene21 : public cSceneCartridge {
 public:
  cScene21();

  static constexpr int CART_SCENE_21 = 110021;

  // Bits of record 21.
  enum : int {
    BIT_BROOCH_FIRST = 3,
    BIT_BROOCH_SECOND = 4,
    BIT_LIGHTER_TAKEN = 5,
    BIT_MACHINE_SOLVED = 6,
    BIT_PICK_INSERTED = 20,
    BIT_LOCK_OPEN = 21,
    BIT_MACHINE_REMARK = 25,
    BIT_RADIO_PLAYED = 30,
  };

  enum : int {
    MENU_SCENE_21 = 103117,
    MENU_SCENE_21_DOOR_LOCK = 103283,
    MENU_SCENE_21_LOCK_PUZZLE = 110466,
  };

  int GetLockStage() const { return lock.stage; }
  bool IsRolling() const { return rolling; }
  int GetSelectedBall() const { return selectedBall; }
  bool IsLockHalfOpen(int record) const { return lockHalves[size_t(record)].open; }
  bool IsHoleEnabled(int record) const { return holes[size_t(record)].enabled; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  bool IsDoorHeldOpen(const cDoorRow& door) const override;
  void SolvePuzzle() override;
  void UnloadScene() override;

 private:
  static const cHandlerRow kHandlers[];

  // ---- the room ----
  void CentreDoorHovered(const cEvent& e);
  void LeaveByCentreDoor();
  void RightDoorSwingsOpen();
  void AmbientSound();
  void UpdateRoom(float t);

  // ---- the ring lock ----
  void BuildLock();
  void OpenDoorLock();
  void LockClicked(const cEvent& e);
  void MousePressed();
  void UpdateLock();  // the drag, every frame
  void OpenLock();
  void Rattle();
  void PlacePick(Vec2 tip);
  void PlacePickAtHole(int k);
  cScene21Slot* NearestSlot(Vec2 p);
  void EndDrag();

  // ---- the ball machine: its door, the solve and the lighter ----
  void BuildMachine();
  void BuildMachineBalls();
  void BuildMachineHoles();
  void ResetMachine();
  void MachineStaysOpen();
  void MachineStaysSolved();
  void OpenMachine();
  void EnterMachinePuzzleMode();
  void BroochIn();
  void StartDoorsOpening();
  void MachineDoorsOpen();
  void MachineDoorsWide();
  void MachineReady();
  void StartBaseOpening();
  void BaseOpens();
  void BaseOpensMore();
  void BaseOpenWide();
  void LighterReady();
  void LighterTaken();
  void ColourLockTurns(const cEvent& e);
  void ColourLockOpened();
  void OpenColourLock(int ball, bool followUp);
  void MachineSolved();

  // ---- a shot ----
  bool ShotOver() { return Bit(BIT_MACHINE_SOLVED); }
  void PortPressed();
  void HammerPressed();
  void MouseReleased();
  void PortReleased();
  void PortSnapped();
  void HammerReleased();
  void HammerReturnStep();
  void HammerReturned();
  void LaunchRequested();
  void ShowBallShade(const cEvent& e);
  void BallAtTop();
  void BallOnTrack();
  void HoleReached(const cEvent& e);
  void BallDroppedIn(const cEvent& e);
  void UpdateMeter();
  void UpdateMachine();
  void TrackStep();
  void BeginSlowing();
  void UpdateTrail();
  void EnableLauncher(bool on);
  void EnableHoles(bool on);
  void StopShot();
  void LaunchBall();
  void DropBall(int holeRecord);
  void BallDropped(int holeComponent);
  float MachineVolume();

  // Room.
  cVFXShadowTransform shadowA, shadowB, shadowC;
  bool rightDoorKeptOpen = false;
  int centreDoorGuard = 0;
  bool leavingByCentre = false;  // the centre door was clicked: its picture stays open

  // Ring lock.
  std::array<cScene21Slot, scene21::kSlotCount> slotRecords{};
  cScene21Slot* previousSlot = nullptr;
  cScene21Slot* currentSlot = nullptr;
  float step = 0.0f;
  scene21::cRingLock lock;  // the holes' rotations and the stage reached
  bool mouseDown = false;
  cTimer ringIdle;

  // Ball machine.
  std::array<cScene21LockHalf, 10> lockHalves{};
  std::array<cScene21Hole, scene21::kHoleCount> holes{};
  bool portDragging = false;
  float portAngle = 0.0f;
  float portY0 = 0.1827f;
  float portY1 = 0.3481f;
  float portSlope = 0.0f;
  int selectedBall = -1;  // the ball's component, -1 none
  bool hammerDragging = false;
  Vec2 releasePoint{};
  int power = 0;
  float returnDuration = 0.25f;
  cEventTimer hammerReturn;
  float flightTime = 0.75f;
  Vec2 entry{0.3360f, 0.0444f};
  bool rolling = false;
  scene21::cRollingShot shot;  // the shot on the track
  cTimer stepTimer;
  cTimer rollClock;
  Vec2 rememberedBallSize{};
  std::array<Vec2, 4> trail{};
  bool trailing = false;
  bool trailFading = false;
  cTimer trailTimer;
  cTimer trailFadeTimer;
  cTimer meter;
  Vec2 pointerNow{};
  Vec2 pointerBefore{};
};
