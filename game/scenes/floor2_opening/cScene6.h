#pragma once

#include <array>

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "engine/vfx/cVFXShadowTransform.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cJournalPage.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_opening/Scene6Ids.h"

// One node of the ball puzzle's circle: the ball that lies on it, the nodes
// and link lights it is joined to, and the ball picture it shows now.
struct cScene6Node {
  int node = -1;
  int neighbourA = -1;
  int neighbourB = -1;
  int ball = 0;      // K of ball component 300 + K, which never leaves this node
  int linkA = -1;    // link light components touching the node (not paired with the neighbours)
  int linkB = -1;
  int picture = 0;   // K of the picture bK.png the ball shows now

  constexpr cScene6Node() = default;
  constexpr cScene6Node(int n, int a, int b, int k, int la, int lb, int p)
      : node(n), neighbourA(a), neighbourB(b), ball(k), linkA(la), linkB(lb), picture(p) {}
  constexpr bool IsNeighbour(int other) const { return other >= 0 && (other == neighbourA || other == neighbourB); }
};

// The ball puzzle as a pure model: ten nodes on one open chain, solved when
// every node shows its own picture. Exchanges are allowed between linked
// nodes only.
struct cBallPuzzle {
  static constexpr int kNodes = 10;
  std::array<cScene6Node, kNodes> nodes{};

  // The start arrangement every visit begins with.
  static cBallPuzzle Start();
  // The node holding ball K (the ball's component id minus 300), or kNodes
  // when none does.
  int NodeOfBall(int ballIndex) const;
  int CorrectCount() const;
  bool IsSolved() const { return CorrectCount() == kNodes; }
  // Exchanges the pictures of two linked nodes; false (nothing changes) for
  // nodes that are not linked or out of range.
  bool Swap(int nodeA, int nodeB);
  // Every node shows its own picture.
  void Solve();
};

// Location 6, the play room behind location 5's right door. A ceiling lamp
// swings after every push, its shadows sway and the lights flicker. The
// one-hand apparatus takes the coin and, pulled, spins its rolls and frees
// the fan; the ball puzzle takes the four missing balls and, solved, opens
// the door to the horn. The screw and a journal page lie in the room.
class cScene6 : public cSceneCartridge {
 public:
  cScene6();

  static constexpr int CART_SCENE_6 = scene6::CART_SCENE_6;
  using enum scene6::eBit;
  using enum scene6::eMenu;

  // The node of a ball component (300 + K), 10 when no node holds it.
  int NodeOfBall(int ballComponentId) const { return mNodes.NodeOfBall(ballComponentId - scene6::CMP_SCENE_6_BALL_0); }
  const cBallPuzzle& GetPuzzle() const { return mNodes; }
  bool IsSelecting() const { return mSelecting; }
  float GetSwingAmplitude() const { return mSwingAmplitude; }
  bool IsSwingActive() const { return mSwingActive != 0; }
  bool IsLeverBusy() const { return mLeverBusy; }

 protected:
  void BuildMenus() override;
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void SolvePuzzle() override;
  void UnloadScene() override;

 private:
  static const cHandlerRow kHandlers[];
  void BuildBalls();
  void BuildBoardMarks();
  void BuildBoardLights();
  iGUIComponent* SelectedBall();
  void CloseSwapGate(int gateId, int node, int openEvent);
  void OpenSwapGate(int gateId, int raiseEvent);
  void HideSpeechLight();
  void BallHover(const cEvent& e);
  void BallClicked(const cEvent& e);
  void ShowRingsOf(const cEvent& e);
  void ShowLinksOf(const cEvent& e);
  void RedButtonClicked();
  void OpenDoor();
  void ReleaseBalls();
  void CloseTrayGates();
  void SlideTrayCover();
  void OpenNodeGates();
  void RaiseBalls();
  void BallsReady();
  void Swap(const cEvent& e);
  void SwapLowerFirst();
  void SwapLowerSecond(const cEvent& e);
  void SwapCloseFirstGate();
  void SwapCloseSecondGate();
  void SwapPictures(const cEvent& e);
  void SwapOpenFirstGate();
  void SwapOpenSecondGate();
  void SwapRaiseFirst();
  void SwapRaiseSecond();
  void LampZoomClicked();
  void CoinIn();
  void BlinkLamps(const cEvent& e);
  void LeverPulled();
  void RollsStopped();
  void LampsGlow();
  void LeverReady();
  void LampPush();
  void LampSwingFree();
  void RadioLine(const cEvent& e);
  void RemarkEarly();
  void RemarkLate();
  void RadioLineEnded(const cEvent& e);
  void OpenBoard();
  void EnterBoardPuzzleMode();
  void FillTray(const cEvent& e);
  void CoinUsed();
  void HornTaken();
  void RollsAtRest();
  void FanFree();
  void DoorStandsOpen();
  void FirstPush();
  void PushLater();
  void BoardStaysSolved();
  void BallsOut();
  void BallsFree();
  void BallsInTray();
  void TrayGatesOpen();
  void SelectBall(iGUIComponent* ball);
  void ShowRings(int node);
  void ShowLinks(int node);
  void ClearSelection();
  void BoardSolved();
  void LayOutBalls();
  void PullLever();
  void Rattle();
  void FlashLamp(int lamp, float seconds, int endEvent);
  void StopLampTweens();
  void SetLampAlpha(float alpha);
  void UpdateLamp();
  // A ball named by an event's data; null for data that is no ball on a node.
  iGUIComponent* BallOf(void* extraData) const;
  iGUIComponent* Ball(int k);
  void SetBallsEnabled(bool on);

  const float mBigSwingAmplitude = 0.055f;
  const float mSmallSwingAmplitude = 0.028f;
  cTimer mSwingTimer{0};
  cTimer mFlickerTimer{0};
  float mFlickerAlpha = 0.0f;
  cVFXSwing mLampSwing;
  float mSwingAmplitude = 0.028f;
  float mSwingSpeed = 10.0f;
  int mSwingActive = 0;
  bool mLeverBusy = false;
  std::array<cVFXShadowTransform, 6> mShadows;
  std::array<Vec2, 10> mNodeBallPos{};
  std::array<Vec2, 10> mTrayPos{};
  std::array<Vec2, 10> mNodeGatePos{};
  std::array<Vec2, 10> mTrayGatePos{};
  bool mSelecting = false;
  int mSelectedNode = 0;
  int mSelectedBallId = 0;
  int mCorrectCount = 0;
  float mGateDuration = 0.2f;
  int mMovingBallId = 0;
  cBallPuzzle mNodes;
  cJournalPage journal{*this};
};
