#pragma once

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "engine/gui/GuiRenderSeam.h"

class cAnimatedWindow;
class cGUIMenu;
class iGUIComponent;

// The dot product of two vectors.
float Vec2Dot(const Vec2* a, const Vec2* b);

// Moves a sprite about a rectangular area with the wander behaviour: a
// circle travels ahead of the mover, a target on that circle jumps sideways
// at intervals, and the mover turns towards the target and advances. It
// builds its components in a menu: the mover (base id), the area (base +
// 10) and a debug view of the circles, the target and the steering lines
// (base + 1 to base + 8, markers base + 11 to base + 13). Held by value;
// the owner calls Update every frame.
class cWanderSteering {
 public:
  cWanderSteering();
  void Create(int menuId, int baseId, const Vec2* position, const Vec2* size, float frameDuration,
              float wanderRadius, float jitterRange, float jitterInterval, float speed, const Rect4f* area,
              bool wanderOn, bool moveOn, bool turnOn);
  void Start();
  void Stop() { running = false; }
  void AddMoverFrame(cTexture* frame);
  void SetMoverRotation(float angle);
  iGUIComponent* GetAreaComponent() const;
  void SetDebugView(bool on);
  void Update();

  bool IsRunning() const { return running; }
  int GetMode() const { return mode; }
  float GetTurnFactor() const { return turnFactor; }
  float GetHeading() const { return heading; }
  float GetJitterAngle() const { return jitterAngle; }
  const Vec2& GetMoverCentre() const { return moverCentre; }
  const Vec2& GetWanderCentre() const { return wanderCentre; }
  const Vec2& GetTarget() const { return targetCentre; }
  const cTexture* GetCircleTexture() const { return &circle; }

 private:
  struct cLine {
    Vec2 from, to;
    float width = 0.0015f;
  };

  cGUIMenu* Menu() const;
  iGUIComponent* Component(int offset) const;
  // Places the wander-circle centre and the target from the mover, the
  // heading and the last jump, and moves the markers and circles there.
  void PlaceAhead();
  void BuildLines();
  void Move();
  void Jump();
  void Turn();

  cTexture circle;  // the circle picture of the debug view
  int menuId = -1;
  int baseId = -1;
  bool running = false;
  cTimer moveTimer, jitterTimer, turnTimer;
  Vec2 wanderCentre;
  float wanderRadius = 0;
  Vec2 moverCentre;
  float moverRadius = 0;
  Vec2 targetCentre;
  float targetRadius = 0;
  cLine lines[5];
  float jitterInterval = 0;
  float turnFactor = 1;
  float farLength = 0, nearLength = 0;
  Vec2 markers[3];
  bool wanderOn = false, moveOn = false, turnOn = false;
  float speed = 0;
  float heading = 0;
  float jitterAngle = 0;
  int mode = 0;
  bool debugView = false;
};
