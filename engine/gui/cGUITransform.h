#pragma once

#include <string>
#include <vector>

#include "engine/core/cTimer.h"
#include "engine/gui/GuiSeam.h"
#include "engine/gui/cBezierCurve.h"

class iGUIComponent;
class cText;
class cGUIManager;

// The tween controller of one component: up to thirteen channels (fade,
// blink, plain size or size about a pivot, straight or curve move, rotation
// about the centre or a pivot, texture scroll and zoom, typewriter, three
// 3-D axes) that write interpolated values through the component's own
// setters once per frame, each on its own kind-0 timer (so a paused game
// stands every tween still) and each posting its end event when it ends.
// The pairs that share one set of fields exclude each other.
class cGUITransform {
 public:
  cGUITransform() = default;
  virtual ~cGUITransform();
  cGUITransform(const cGUITransform&) = delete;
  cGUITransform& operator=(const cGUITransform&) = delete;

  // ---- start operations (each returns the controller) ----
  cGUITransform* Fade(float from, float to, float duration, int endEvent, int ease = 0, float interval = 0);
  cGUITransform* Blink(int colorA, int colorB, float alphaA, float alphaB, float period, float duration,
                       int endEvent);
  cGUITransform* ResizeTo(const Vec2& fromSize, const Vec2& toSize, float duration, int endEvent,
                          int ease = 0, float interval = 0);
  cGUITransform* ScaleBy(const Vec2& scale, float duration, int endEvent, int ease = 0, float interval = 0);
  cGUITransform* ScaleFromTo(const Vec2& fromScale, const Vec2& toScale, float duration, int endEvent,
                             int ease = 0, float interval = 0);
  cGUITransform* ResizeAbout(const Vec2& pivot, const Vec2& fromScale, const Vec2& toScale, float duration,
                             int endEvent, int ease = 0, float interval = 0);
  cGUITransform* AddScaleKey(float key);
  cGUITransform* MoveTo(const Vec2& from, const Vec2& to, float duration, int endEvent, int ease = 0,
                        bool byCenter = false, float interval = 0);
  cGUITransform* MoveAtSpeed(const Vec2& speed, float duration, int endEvent, int ease = 0,
                             bool byCenter = false, float interval = 0);
  cGUITransform* MoveAlongCurve(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float duration,
                                int endEvent, int ease = 0, bool byCenter = false, float interval = 0);
  cGUITransform* AddPathPoint(const Vec2& point);
  cGUITransform* RotateTo(float from, float to, float duration, int endEvent, int ease = 0, float interval = 0);
  cGUITransform* RotateAbout(const Vec2& pivot, float from, float to, float duration, int endEvent,
                             int ease = 0, float interval = 0);
  cGUITransform* RotateBy(float delta, float duration, int endEvent, int ease = 0, float interval = 0);
  cGUITransform* RotateAboutBy(const Vec2& pivot, float delta, float duration, int endEvent, int ease = 0,
                               float interval = 0);
  cGUITransform* SetRotatePivot(const Vec2& pivot);
  cGUITransform* ScrollTexCoords(const Vec2& delta, float duration, int endEvent, int ease = 0,
                                 float interval = 0);
  cGUITransform* ZoomTexCoords(const Vec2& amount, float duration, int endEvent, int ease = 0,
                               float interval = 0);
  cGUITransform* Rotate3DX(const D3DXVECTOR3& pivot, float from, float to, float duration, int endEvent,
                           int ease = 0, float interval = 0);
  cGUITransform* Rotate3DY(const D3DXVECTOR3& pivot, float from, float to, float duration, int endEvent,
                           int ease = 0, float interval = 0);
  cGUITransform* Rotate3DZ(const D3DXVECTOR3& pivot, float from, float to, float duration, int endEvent,
                           int ease = 0, float interval = 0);
  cGUITransform* TypeText(float secondsPerChar, int endEvent, int ease = 0);

  // ---- control ----
  void Attach(iGUIComponent* component);
  iGUIComponent* GetComponent() const { return component; }
  cGUITransform* SetEnabled(bool on);
  bool IsEnabled() const { return enabled; }
  void StopAll();
  bool IsBusy() const;
  // Whether a running channel will post this end event.
  bool WillPost(int eventId) const;
  virtual void Update();

  // One step of each channel; the fade's, the moves' and the pivot
  // rotation's are called right after their start to write the first value
  // in the same frame.
  void UpdateFade();
  void UpdateBlink();
  void UpdateResize();
  void UpdateResizeAbout();
  void UpdateMove();
  void UpdateCurveMove();
  void UpdateRotate();
  void UpdateRotateAbout();
  void UpdateScrollTexCoords();
  void UpdateZoomTexCoords();
  void UpdateTypeText();
  void UpdateRotate3DX();
  void UpdateRotate3DY();
  void UpdateRotate3DZ();

  void PostEndEvent(int id);
  void ResetTexCoords();
  void FlipVertical();
  void FlipHorizontal();

 private:
  friend class cGUIManager;

  // Tells the manager that made this controller that a channel has started,
  // so that its frame walk visits the controller again.
  void Wake();
  // The timing every channel but the blink shares.
  struct cClock {
    cTimer timer{0};
    float accumulator = 0;
    float duration = 0;
    int endEvent = -1;
    int ease = 0;
    float interval = 0;
    void Start(float newDuration, int newEndEvent, int newEase, float newInterval);
  };
  // Takes the common step; false when nothing is written this frame.
  // t is the eased progress, ended whether the channel has just ended.
  bool Step(cClock& c, bool& running, float& t, bool& ended);
  bool Step3D(cClock& c, bool& running, float& t, bool& ended);
  float ApplyScaleKeys(float t) const;
  void UpdateAxis(int axis);
  cGUITransform* StartAxis(int axis, const D3DXVECTOR3& pivot, float from, float to, float duration,
                           int endEvent, int ease, float interval);

  bool enabled = true;
  iGUIComponent* component = nullptr;
  // The manager that made this controller (none for one made elsewhere),
  // the controller's place in the order they were made, and whether it is
  // on the manager's list of controllers to visit.
  cGUIManager* owner = nullptr;
  unsigned long long serial = 0;
  bool listed = false;
  // Which channels run, side by side beside the component: a resting
  // controller's update reads no further than this.
  bool fadeRunning = false;
  bool resizeRunning = false, resizeAboutRunning = false;
  bool moveRunning = false, curveRunning = false;
  bool rotateRunning = false, rotateAboutRunning = false;
  bool zoomRunning = false;
  bool scrollRunning = false;
  bool blinkRunning = false;
  bool typeRunning = false;
  bool axisRunning[3] = {false, false, false};  // the 3-D turns about x, y and z

  cClock fade;
  float fadeFrom = 0, fadeTo = 0;

  cClock size;
  Vec2 fromSize, toSize, startCentre, endCentre;
  std::vector<float> scaleKeys;

  cClock move;
  Vec2 moveFrom, moveTo;
  bool byCenter = false;
  Vec2 currentPoint{0, 0};
  cBezierCurve curve;
  // Whether the curve move has taken a step since it started (or its curve
  // last changed), and the point that step wrote: a step again before the
  // clock moves writes that point again (see UpdateCurveMove).
  bool curveStepped = false;
  Vec2 curvePoint{0, 0};

  cClock rotate;
  float rotateFrom = 0, rotateTo = 0;
  Vec2 rotatePivot;

  cClock zoom;
  Vec2 zoomAmount;
  Vec2 zoomSaved[4];

  cClock scroll;
  Vec2 scrollDelta;
  Vec2 scrollSaved[4];

  cTimer blinkTimer{0};
  int blinkColorA = 0, blinkColorB = 0;
  float blinkAlphaA = 1, blinkAlphaB = 1, blinkPeriod = 0, blinkDuration = 0;
  int blinkEndEvent = -1;
  float savedRed = 1, savedGreen = 1, savedBlue = 1;

  cClock type;
  std::wstring fullText;
  cText* typeLabel = nullptr;
  wchar_t* typeBuffer = nullptr;  // the label's own buffer, written in place
  unsigned typeVersion = 0;       // the label's text version at the start
  int typeLength = 0;

  struct cAxis {
    cClock clock;
    float from = 0, to = 0;
    D3DXVECTOR3 pivot;
  } axes[3];
};
