#pragma once

#include <vector>

#include "engine/core/cEventTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneVideo.h"
#include "game/scenes/floor3_flooded/cDynamiteLattice.h"

class cMesh;

// Location 43, the water chamber. Lamps and a chain swing, their light
// flickers and ripples with the water. The box in the wall opens the
// dynamite-box close-up: the four-elements item lifts its covers, the
// lattice's sticks turn about their ends until the four coloured ones
// light their LEDs, and the dynamite can be taken. The way on is first a
// dive: a scripted ride of about 19 seconds down into the water under the
// picture, with flashes, blur, a clip and a radio line; after it the same
// way leads to location 44.
class cScene43 : public cSceneCartridge {
 public:
  cScene43();

  const scene43::cDynamiteLattice& GetLattice() const { return lattice; }
  bool IsDragging() const { return dragging; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void UnloadScene() override;
  void SolvePuzzle() override;
  int IntroTrack() const override;

 private:
  static const cHandlerRow kHandlers[];
  // The chamber and the dive (cScene43.cpp).
  void BuildRoom();
  void SwaySurface(float t);
  void BubblesStop();
  void RadioEnded();
  void WayOn();
  void DiveBegins();
  void SwayStarts();
  void Sway();
  void StartCamera(int startEvent);
  void CameraTick(int tickEvent);
  void Flash(const cEvent& e);
  void FlashOut();
  void VideoStarts();
  void RadioCue();
  void ZoomStarts();
  void Zoom();
  void WhiteOut();
  void EndDive();
  // The box (cScene43Box.cpp).
  void BuildBox();
  void BuildPieces();
  void CoversStandOpen();
  void PuzzleReady();
  void BoxStandsEmpty();
  void OpenBox();
  void ItemPlaced();
  void CoversOpen();
  void SetPuzzleEnabled(bool on);
  void PressPiece(const cEvent& e);
  void DragPiece();
  void DropPiece();
  void PieceDropped();
  void Solve();
  void DynamiteTaken();
  void ResetClicked();
  void ResetDone();
  void ResetBox();
  void LayPiece(int edge);

  scene43::cDynamiteLattice lattice;
  // The drag of a piece.
  bool pressed = false;
  iGUIComponent* dragged = nullptr;
  int pivot = -1;
  bool dragging = false;
  bool halfTurn = false;
  float lastTurn = 0.0f;  // the stick's turn in the last frame of the drag

  // The dive: the view of the chamber's layer and the timers that move it.
  cEventTimer cameraTimer, swayTimer, zoomTimer;
  float viewScale = 1.0f;
  Vec2 viewOffset{};
  float zoomStartScale = 1.0f;
  bool surfaceSwayStopped = false;
  bool diving = false;  // the mood of the dive has its intro track
  cSceneVideo video;

  // The surface seen from below, swaying until the dive's zoom.
  cMesh* surfaceMesh = nullptr;
  std::vector<D3DXVECTOR3> surfaceRest;  // 16 x 16, row by row
};
