#pragma once

// The lever beside the needle lock of location 73: dragged up it starts the
// needle, back to the middle it stops and rewinds it, down it closes every
// gate. While the pointer drags it, its angle follows the pointer's height;
// once the angle passes a state's threshold the drag ends in that state.
// A plain model of the arithmetic; the scene turns the picture.
class cNeedleLever {
 public:
  enum : int { kMiddle = 0, kUp = 1, kDown = 2 };
  static constexpr float kTop = 0.1376f;  // the pointer's height range of a drag, world units
  static constexpr float kBottom = -0.1316f;
  static constexpr float kRange = kTop - kBottom;
  static constexpr float kLimit = 0.15f;  // the largest angle either way, radians

  // The angle the pointer's height `y` asks for while dragging from
  // `state`; not yet held within the limits.
  static float AngleAt(int state, float y);
  // The angle the lever shows for it: held within +-kLimit.
  static float Shown(float angle);
  // The state the drag ends in at that (unlimited) angle; `state` itself
  // while no threshold is passed.
  static int StateAfter(int state, float angle);
  // The angle the lever rests at in a state.
  static float StateAngle(int state);
  // How long the lever takes to turn between two angles.
  static float TurnTime(float from, float to);

  // A release while dragging from `state`; `desc` is the state the drag
  // ended in, or -1 for the player letting go between states. When the
  // release only settles the lever, nothing starts or stops.
  struct cRelease {
    int state = kMiddle;
    bool settleOnly = true;
  };
  static cRelease Release(int state, int desc);
};
