#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "game/scenes/common/cCornerLift.h"
#include "game/scenes/common/cSceneCartridge.h"

class cAnimatedWindowUV2;
class cMesh;

// Location 22, the bathroom with the snakes. The opened shelf leads to the
// hidden-object scene 63 under its entrance sparkles; the sack with the
// snake goes into the water and the snake's eye into the water's close-up,
// and then the snakes leave, a wall picture lifts and the steel mark can be
// taken; the mirror part makes the mirror uncover the picklock and the
// handle. The water ripples where it is clicked and waves every frame.
class cScene22 : public cSceneCartridge {
 public:
  cScene22();

  static constexpr int CART_SCENE_22 = 110022;

  // Bits of record 22.
  enum : int {
    BIT_SHELF_OPEN = 0,
    BIT_SACK_EMPTIED = 1,
    BIT_EYE_SET = 2,
    BIT_MIRROR_PART = 3,
    BIT_RADIO_PLAYED = 10,
  };

  enum : int {
    MENU_SCENE_22 = 103118,
    MENU_SCENE_22_SNAKE_ZOOM = 103222,
  };

  bool IsWaitingForRoomSnake() const { return waitingForRoomSnake; }
  bool IsMirrorRunning() const { return mirrorRunning; }
  float GetLiftRatio() const { return lift.Ratio(); }

  // Sets every cell's alpha from its distance to `point`: 1 at the point,
  // falling to 0 at `radius` (a radius of 100 shows the whole mesh).
  static void RevealMeshAround(Vec2 point, cMesh* mesh, float radius);

  // The snakes leave with the input blocked: from the close-up, or from the
  // room once its snake has played into the close-up's opening.
  static const cSequenceRow kSnakesInZoom;
  static const cSequenceRow kSnakesFromRoom;

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  static const cCornerLiftValues kLift;

  // What the bits restore on a visit.
  void ShelfLeadsOn();
  void ShelfSparklesWhileDue();
  void MirrorMarker();
  void WallSnakesPlay();
  void MirrorStaysDone();
  void BuildZoom();
  void BuildBubbles();
  void ClipRoomPictures();
  void TakeRestGrids();

  // ---- the water task and the snakes' leaving ----
  void WaterClicked(const cEvent& e);
  void ZoomWaterClicked();
  void EyeSet();
  void SnakesDone();
  void SnakeFades();
  void SnakeSlides();
  void CloseZoom();
  void LiftPicture();
  void PictureLifted();
  void RadioCheck();
  // ---- the shelf, the steel mark and the mirror ----
  bool SnakesGone();
  void OpenShelf();
  void ShelfOpened();
  void SteelmarkHover();
  void SteelmarkClicked();
  void MirrorClicked(const cEvent& e);
  void TakeMirrorItem(const cEvent& e);
  void SackIntoWater();
  void EyeIntoSocket();
  void RevealZoomWater();
  void StartRipple(cTimer& timer, Vec2& point);
  void UpdateDrip();
  void UpdateMirror();
  bool UpdateSnakeWait();  // false: the rest of this frame's update is skipped
  void UpdateRipple(cTimer& timer, Vec2 point, cMesh* mesh, float scale);
  void UpdateWaves(float t);
  void Fade(int menu, int id, float from, float to, float seconds, int endEvent = -1, int ease = 0);
  void SetState(int menu, int id, bool visible, bool enabled, float alpha);
  void StartEntranceSparkles();
  void StopEntranceSparkles();

  cTimer waveClock;  // runs on across visits: only its differences matter
  cMesh* roomWater = nullptr;
  cMesh* zoomWater = nullptr;
  cMesh* bigSnake = nullptr;
  std::vector<D3DXVECTOR3> roomWaterRest;
  std::vector<D3DXVECTOR3> zoomWaterRest;
  std::vector<D3DXVECTOR3> bigSnakeRest;
  Vec2 bigSnakeRestCentre{};
  cTimer rippleA, rippleB;  // close-up, room: counting down, below 0 idle
  Vec2 rippleAPoint{}, rippleBPoint{};
  bool waitingForRoomSnake = false;
  cTimer snakeWait;  // how long the sequence has waited for the room snake
  bool mirrorRunning = false;
  cAnimatedWindowUV2* drip = nullptr;
  // The wall picture lifting off once both items are in.
  cCornerLift lift{*this, kLift};
};
