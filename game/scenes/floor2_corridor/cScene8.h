#pragma once

#include "engine/core/Vec2.h"
#include "engine/vfx/cVFXSwing.h"
#include "game/scenes/common/cJournalPage.h"
#include "game/scenes/common/cSceneCartridge.h"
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

  static constexpr int CART_SCENE_8 = 110008;

  // Bits of record 8.
  enum : int {
    BIT_BOX_DONE = 3,
    BIT_DRIP_SEEN = 4,
    BIT_COVER_OFF = 5,
    BIT_RIGHT_CONNECTION = 6,
    BIT_LEFT_CONNECTION = 7,
    BIT_LEFT_KNOB = 8,
    BIT_RIGHT_KNOB = 9,
    BIT_RADIO_SOLVED = 10,
    BIT_KEY_TAKEN = 11,
    BIT_SOLVED_BY_PLAY = 12,
    BIT_FIRST_PAIR = 13,  // bits 13 to 21: the pair of left light 20 to 28
    BIT_RADIO_OPENED = 29,
    BIT_LINE_POWER = 30,
    BIT_LINE_SOLVED = 31,
  };

  enum : int {
    MENU_SCENE_8 = 103065,
    MENU_SCENE_8_SWITCH_BOX_ZOOM = 110369,
    MENU_SCENE_8_RADIO_ZOOM = 110370,
  };

  // The radio's knob slots and button (of MENU_SCENE_8_RADIO_ZOOM).
  enum : int { CMP_LEFT_KNOB = 18, CMP_RIGHT_KNOB = 32, CMP_BUTTON = 12 };

  const cLightRings& GetRings() const { return rings; }
  bool IsSwinging() const { return swinging; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;

 private:
  // ---- the room ----
  bool HandleRoom(int id, void* extraData, int extraDesc);
  void TakeMosaicPart(void* extraData, int extraDesc);
  void PlaceRoomPieces();
  void ActivateDrip();

  // ---- the switch box ----
  bool HandleSwitchBox(int id, void* extraData, int extraDesc);
  void ActivateSwitchBox();
  void ShowBoxOpened();
  void MakeConnection(iGUIComponent* hotspot);
  void ShowConnection(int hotspotId);
  void TurnNeedle(float target);
  void DropBolt(int bolt);
  void Sparks(bool left, bool on);

  // ---- the radio ----
  bool HandleRadio(int id, void* extraData, int extraDesc);
  void ActivateRadio();
  void ShowKnobIn(int slot);
  void KnobClicked(iGUIComponent* slot);
  void PressButton();
  void CompareLights();
  void SlideBack(int desc);
  void SolveRadio();
  void TakeKey(void* extraData, int extraDesc);
  void SetRadioControlsEnabled(bool on);
  // A light moved by the bars: its turn about the ring made its own placement.
  void SlideLight(int light, Vec2 by);
  Vec2 Nudge(int light) const;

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
