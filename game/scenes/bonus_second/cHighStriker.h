#pragma once

#include <vector>

#include "engine/core/Vec2.h"

// The high striker of the rollercoaster as a plain model: the hammer's
// state, the power gauge as a function of the aiming clock, the aiming zone
// and what a strike at a given power makes of the coin's run. The scene
// moves pictures and posts events from what the model answers.
class cHighStriker {
 public:
  enum class eState : int { Idle = 0, Aiming = 1, Swinging = 2, Resting = 3 };

  // Power above this rings the bell; exactly this much is a miss.
  static constexpr float kBellPower = 0.9f;
  // The aiming zone, left and above these design pixels (the 1024 x 768
  // layout, whatever the window's size).
  static constexpr float kZoneRight = 600.0f;
  static constexpr float kZoneBottom = 600.0f;
  static constexpr int kBellFrame = 20;
  static constexpr float kBellSeconds = 1.5f;
  static constexpr float kMissFrameSeconds = 0.9f / 11.0f;

  // The gauge at aiming time t: full at 1, empty at 0, a cycle a second.
  static float PowerAt(float t);
  // Whether a design pixel lies in the aiming zone.
  static bool InZone(const Vec2& designPixel);
  // The design pixel under a world point (y up), at every screen width.
  static Vec2 DesignPixelOf(const Vec2& world);
  // The swing's length: 1.0 s at power 0, 0.6 s at power 1.
  static float SwingSeconds(float power);
  // When the hammer hits, counted from the swing's start.
  static float StrikeSeconds(float power) { return SwingSeconds(power) * 7.0f / 16.0f; }
  static bool RingsBell(float power) { return power > kBellPower; }
  // The coin's frames for a strike: to the bell and staying there, or up to
  // frame 6 (power below 0.25) or 7 and back down.
  static std::vector<int> CoinFrames(float power);
  // How long the coin's run lasts.
  static float CoinSeconds(float power);

  // Puts the hammer in hand (placed on the base or picked up from rest).
  void TakeHammer() { state = eState::Aiming; }
  // An aiming frame: the pointer at a design pixel, the aiming clock at t.
  // Outside the zone the hammer is put down (the state becomes Resting) and
  // the power stays 0; inside, the power follows the gauge.
  void Aim(const Vec2& designPixel, float t);
  // A release of the button: swings only while aiming, inside the zone.
  bool Release(const Vec2& designPixel);
  // The hammer hits: true when the bell rang (state Idle, won), else the
  // swing runs out and the player aims again.
  bool Strike();
  void SwingOver() { state = eState::Aiming; }
  // Back to the start of a visit (Activate), then what the record says.
  void Restore(bool hammerPlaced, bool bellRung);

  eState State() const { return state; }
  float Power() const { return power; }
  bool Won() const { return won; }

 private:
  eState state = eState::Idle;
  float power = 0.0f;
  bool won = false;
};
