#pragma once

#include <array>

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "game/scenes/bonus_first/Scene85Ids.h"
#include "game/scenes/bonus_first/cPlayBoard.h"
#include "game/scenes/common/cIdleRemark.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 85, the fairground's bumper-car hall: lamps flicker on two cars,
// lightning arcs crackle, dust falls from the roof. In the magnet close-up
// the magnet, hung on its rope, is dragged through a catch zone to pull out
// first the deactivator part, then the snowflake. The board close-up takes
// five buttons; with the fifth the cover slides away and eighteen pieces
// are paired on five rows (cPlayBoard) until every button lights and the
// key comes out.
class cScene85 : public cSceneCartridge {
 public:
  cScene85();

  static constexpr int CART_SCENE_85 = scene85::CART_SCENE_85;
  using enum scene85::eBit;
  using enum scene85::eMenu;

  // Where the magnet follows the pointer; the catch zone; the drop zone.
  static bool InMagnetArea(Vec2 p);
  static bool InCatchZone(Vec2 p);
  static bool InDropZone(Vec2 p);
  // Where a drag of a piece may go on.
  static bool InDragArea(Vec2 p);

  const cPlayBoard& Board() const { return board; }
  bool IsMagnetHeld() const { return magnetHeld; }
  bool IsCarrying() const { return carrying; }
  bool IsDragging() const { return dragging; }
  bool IsArcOn(int group) const { return lightningOn[size_t(group)]; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void SolvePuzzle() override;

 private:
  static const cHandlerRow kHandlers[];

  void AddHints();
  // The hall: arcs, dust, the radio.
  void ArcFlash(const cEvent& e);
  void ArcEnd(const cEvent& e);
  void UpdateArcs();
  void DustStart(const cEvent& e);
  void DustFall(const cEvent& e);
  void DustEmitterOff(const cEvent& e);
  void DustCloudOn();
  void DustCloudOff();
  // The magnet close-up.
  void OpenMagnetZoom();
  void MagnetSpot(const cEvent& e);
  void MagnetPlacedLooks();
  void MagnetTakeOut();
  void MagnetPressed();
  void UpdateMagnet();
  void Catch();
  void Released(const cEvent& e);
  void Deliver(const cEvent& e);
  void ItemDelivered(const cEvent& e);
  void DeliveryDone();
  void PulledItemHover(const cEvent& e);
  void DeactivatorClicked(const cEvent& e);
  void SnowflakeClicked(const cEvent& e);
  void RestoreMagnetZoom();
  void RestorePulled(int item, int sparkle);
  // The board close-up.
  void BuildBoard();
  void OpenBoard();
  void ButtonPlaced(const cEvent& e);
  void OpenCover();
  void CoverOpened();
  void PiecePressed(const cEvent& e);
  void UpdateDrag();
  void Drop();
  void PieceDropped(const cEvent& e);
  void PieceLanded(const cEvent& e);
  void CheckPair(const cEvent& e);
  void CheckBoard();
  void BoardSolved();
  void KeyTaken(const cEvent& e);
  void ResetBoard();
  void RestoreBoard();
  void RestoreSolvedBoard();
  void SetPuzzleEnabled(bool on);
  void LightRow(int row, bool lit);
  void ShowFrameOf(int menu, int id, int frame);

  cIdleRemark idle{*this};
  // The hall's lamp flicker runs on from visit to visit.
  cTimer flickerTimer;
  cTimer magnetSoundTimer;
  float glowLevel = 0.0f;
  std::array<bool, 4> lightningOn{};
  bool magnetHeld = false;
  bool magnetOut = false;
  bool carrying = false;
  int carriedItem = -1;
  bool deliveryLock = false;
  // The board: the model, and the piece in the player's hand or in flight.
  cPlayBoard board;
  bool dragging = false;
  int draggedPiece = -1;
  Vec2 dragOrigin{};
  bool targetIsBoard = false;
};
