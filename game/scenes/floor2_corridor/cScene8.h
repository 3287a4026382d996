#pragma once

#include "engine/core/Vec2.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cJournalPage.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/floor2_corridor/Scene8Ids.h"
#include "game/scenes/floor2_corridor/cLightRings.h"

class iGUIComponent;

// Location 8, the radio room: a dead end off location 7. A rust remover, a
// mosaic part and a journal page lie in the room; the room shakes now and
// then (dust from the ceiling, the lamp swings) and a drip plays once when
// the pointer passes over it. Two close-ups: the switch box, whose cover
// comes off with the screwdriver and whose two connections the scissors
// make (location 7 reads the finished box), and the small radio, which
// takes two knobs and then is a puzzle of two rings of lights to be paired
// in the middle; the key lies behind its door.
class cScene8 : public cSceneCartridge {
 public:
  cScene8();

  static constexpr int CART_SCENE_8 = scene8::CART_SCENE_8;
  using enum scene8::eBit;
  using enum scene8::eMenu;
  // The radio's knob slots and button (of MENU_SCENE_8_RADIO_ZOOM).
  static constexpr int CMP_LEFT_KNOB = scene8::CMP_LEFT_KNOB;
  static constexpr int CMP_RIGHT_KNOB = scene8::CMP_RIGHT_KNOB;
  static constexpr int CMP_BUTTON = scene8::CMP_BUTTON;

  const cLightRings& GetRings() const { return rings; }
  bool IsSwinging() const { return swinging; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;

 private:
  static const cHandlerRow kHandlers[];
  // ---- the room ----
  void TakeMosaicPart(const cEvent& e);
  void DripHovered();
  void Shake();
  void DustStart();
  void DustFall();
  void DustSecondBurst();
  void StopEmitter(const cEvent& e);
  void LampSwing(const cEvent& e);
  void PlaceRoomPieces();
  void DripDry();

  // ---- the switch box ----
  void OpenSwitchBox();
  void CoverUsed();
  void NextScrew(const cEvent& e);
  void ScrewDone(const cEvent& e);
  void OpenCover();
  void CoverOpened();
  void BoltFall(const cEvent& e);
  void DropCover();
  void ConnectionClicked(const cEvent& e);
  void BoxDone();
  void CloseBoxZoom();
  void SparksEvent(const cEvent& e);
  void BoxStandsOpen();
  void RightConnected();
  void LeftConnected();
  void NeedleAtOne();
  void NeedleAtBoth();
  void ShowBoxOpened();
  void MakeConnection(iGUIComponent* hotspot);
  void ShowConnection(int hotspotId);
  void TurnNeedle(float target);
  void DropBolt(int bolt);
  void Sparks(bool left, bool on);

  // ---- the radio ----
  void BuildRadio();
  void OpenRadio();
  void SkipRadio();
  void KnobClickedEvent(const cEvent& e);
  void KnobTurned();
  void KnobWiggleDone();
  void LightsMatch();
  void LightsMismatch();
  void LightsReturn(const cEvent& e);
  void LightsBack(const cEvent& e);
  void CheckSolved();
  void PairsGone();
  void RadioReady();
  void RadioStandsOpen();
  void LightsGone();
  void KnobIn();
  void TurnKnob(iGUIComponent* knob);
  void PressButton();
  void CompareLights();
  void SlideBack(int desc);
  void SolveRadio();
  void TakeKey(const cEvent& e);
  void SetRadioControlsEnabled(bool on);
  // A light moved by the bars: its turn about the ring made its own placement.
  void SlideLight(int light, Vec2 by);
  Vec2 Nudge(int light) const;
  void KeepLightsUpright();

  float lampLightAlpha = 0.0f;
  float sparkLightAlpha = 0.0f;
  float secondSparkLightAlpha = 0.0f;
  Vec2 screwSpots[4]{};
  Vec2 leftBarSlide{}, rightBarSlide{};
  Vec2 leftLightNudges[9]{}, rightLightNudges[9]{};
  bool buttonSparkleArmed = false;
  bool knobSparklesArmed = false;
  cVFXSwing lampLightSwing, lampSwing;
  bool swinging = false;
  float shakePeriod = 5.0f;
  iGUIComponent* pendingKnob = nullptr;
  Vec2 knobPivots[2]{};
  cLightRings rings;
  cJournalPage journal{*this};
};
