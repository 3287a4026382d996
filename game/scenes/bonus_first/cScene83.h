#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "game/scenes/bonus_first/Scene83Ids.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 83, a pump room under the fairground: a ladder up to the next
// part of the chapter, a pipe tied under the ceiling beside a glass tube of
// corals with a magnet inside, and a circuit box by the floor. The knife
// cuts the pipe down (it swings into the tube and a golf ball rolls out),
// the pincers open the box on the latch handle, the rope reel hoists the
// pipe again to break the tube on the magnet.
class cScene83 : public cSceneCartridge {
 public:
  cScene83();

  static constexpr int CART_SCENE_83 = scene83::CART_SCENE_83;
  using enum scene83::eBit;
  using enum scene83::eMenu;

  // Where the swinging pipe and its two ropes are `t` seconds into a swing.
  struct cSwing {
    float front = 0.0f;  // front rope's angle about the anchor
    float rear = 0.0f;   // rear rope's angle about its pivot
    Vec2 pipeCentre{};
    float pipe = 0.0f;  // the pipe's own turn about its centre
  };
  static cSwing PipeSwing(float t);
  // The lamps' flicker value at `t` seconds of the flicker clock, 0.6 to 1.
  static float LampFlicker(float t);

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void RuleStep(int step) override;

 private:
  static const cHandlerRow kHandlers[];

  void LadderClicked();
  void LampDip();
  void RopeClicked();
  void KnifeStroke(const cEvent& e);
  void RopeCut();
  void PipeReleased();
  void GlassHit();
  void BallArrived();
  void PipeDown();
  void CircuitBoxClicked();
  void CircuitBoxHover();
  void ScrewsClicked();
  void PincersAtScrew(const cEvent& e);
  void ScrewOut(const cEvent& e);
  void LidOpen();
  void HandleTaken(const cEvent& e);
  void BallTaken(const cEvent& e);
  void GlassTubeClicked();
  void PipeClicked();
  void GlassBroken();
  void MagnetTaken(const cEvent& e);
  void PieceTaken(const cEvent& e);
  void Take(int bit, const cEvent& e, bool close);
  bool PanelDown();
  void StartSwing();
  void UpdateSwing();

  bool swinging = false;
  cTimer swingTimer;
};
