/*
 * Animates one GUI component over time. A start call records the end values, restarts a clock,
 * raises a running flag and wakes the owning manager; with no component attached it starts nothing
 * and still returns the controller, so chained calls hold. Update then runs the steps of the
 * running channels: a step turns elapsed time into eased progress, mixes the start and end values,
 * writes the result through the component's setters and, on the last step, posts the end event.
 * Paired channels such as the two rotations share a clock and fields, so starting one drops the
 * other. Scale keys and an altered pivot must be set after the start call, which clears or
 * overwrites them.
 */
#include "engine/gui/cGUITransform.h"

#include <algorithm>
#include <cwchar>

#include "engine/core/Ease.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cText.h"
#include "engine/gui/iGUIComponent.h"

namespace {
// lerp(a, b, t) = (1 - t) a + t b, per axis for points.
float Mix(float a, float b, float t) { return (1 - t) * a + t * b; }
Vec2 Mix(const Vec2& a, const Vec2& b, float t) { return Vec2{Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
// Per-axis product, used both for sizes and for offsets from a pivot.
Vec2 Scale(const Vec2& a, const Vec2& s) { return Vec2(a.x * s.x, a.y * s.y); }
}  // namespace

// Restarting a channel that is still running replaces its end event, and the earlier one is not
// posted.
void cGUITransform::cClock::Start(float newDuration, int newEndEvent, int newEase, float newInterval) {
  timer.Reset();
  duration = newDuration;
  endEvent = newEndEvent;
  ease = newEase;
  interval = newInterval;
  // The first step comes on the very next update whatever the interval.
  accumulator = newInterval + 1;
}

// Progress comes from the total elapsed time, so an interval makes the motion coarser but not
// slower. The end is noticed on a step that passes the interval test: with a duration of 1 and
// steps at 0, 0.4, 0.8 and 1.2 seconds, the channel ends at 1.2.
bool cGUITransform::Step(cClock& c, bool& running, float& t, bool& ended) {
  c.timer.Update();
  c.accumulator += c.timer.GetDelta();
  if (c.accumulator < c.interval) return false;
  // Dropped to 0 instead of reduced by the interval, so time gathered beyond the interval is not
  // carried into the next one.
  c.accumulator = 0;
  float elapsed = c.timer.GetTime();
  // A duration of 0 or less counts as complete, which also avoids the division; the channel then
  // writes its final value and ends on its first step.
  t = c.duration > 0 ? elapsed / c.duration : 1;
  ended = elapsed >= c.duration;
  // Cleared before the caller writes the last value and posts, so WillPost no longer counts this
  // channel by the time its event goes out.
  if (ended) running = false;
  // A late frame can overshoot, for example 1.3 seconds into a duration of 1, so the progress is
  // capped before the easing curve sees it.
  t = std::min(t, 1.0f);
  t = Ease(t, c.ease, c.duration);
  // Caps the eased value from above only; a curve that dips below 0 passes through and carries the
  // result back beyond the start value.
  t = std::min(t, 1.0f);
  return true;
}

// The 3-D axes: ease 0 clamps to 0..1 and ends at 1; an ease of 100 or more
// takes the common rule; any other id runs raw and never ends by itself.
bool cGUITransform::Step3D(cClock& c, bool& running, float& t, bool& ended) {
  // These ids share the capping, easing and ending of the other channels.
  if (c.ease >= 100) return Step(c, running, t, ended);
  c.timer.Update();
  c.accumulator += c.timer.GetDelta();
  if (c.accumulator < c.interval) return false;
  c.accumulator = 0;
  float elapsed = c.timer.GetTime();
  // For ids other than 0 this value is used as it is and keeps growing: 5 seconds into a duration
  // of 2 gives 2.5, so a turn from 0 to 360 is written as 900. Such a turn goes on until it is
  // stopped or restarted.
  t = c.duration > 0 ? elapsed / c.duration : 1;
  ended = false;
  if (c.ease == 0) {
    t = std::clamp(t, 0.0f, 1.0f);
    ended = t >= 1;
    if (ended) running = false;
  }
  return true;
}

// ---------------------------------------------------------------- starts

// Delayed events that carry this controller (a fade's hide request) die with it.
cGUITransform::~cGUITransform() { cEventManager::GetInstance().CancelQueuedData(this); }

// A negative from or to stands for the component's alpha at the time of the call, so Fade(-1, 0,
// ...) fades out from whatever is showing.
cGUITransform* cGUITransform::Fade(float from, float to, float duration, int endEvent, int ease, float interval) {
  if (!component) return this;
  fadeFrom = from < 0 ? component->GetAlpha() : from;
  fadeTo = to < 0 ? component->GetAlpha() : to;
  fade.Start(duration, endEvent, ease, interval);
  fadeRunning = true;
  Wake();
  return this;
}

cGUITransform* cGUITransform::Blink(int colorA, int colorB, float alphaA, float alphaB, float period,
                                    float duration, int endEvent) {
  if (!component) return this;
  // The blink has its own timer and fields instead of a cClock, because it switches between two
  // states and has no eased progress or interval.
  blinkTimer.Reset();
  blinkColorA = colorA;
  blinkColorB = colorB;
  blinkAlphaA = alphaA;
  blinkAlphaB = alphaB;
  blinkPeriod = period;
  blinkDuration = duration;
  blinkEndEvent = endEvent;
  // Remembers the colour that UpdateBlink puts back when the duration runs out. StopAll just
  // clears the flag and does not restore it.
  D3DXVECTOR3 c;
  component->GetColor(&c);
  savedRed = c.x;
  savedGreen = c.y;
  savedBlue = c.z;
  blinkRunning = true;
  Wake();
  return this;
}

cGUITransform* cGUITransform::ResizeTo(const Vec2& from, const Vec2& to, float duration, int endEvent, int ease,
                                       float interval) {
  if (!component) return this;
  fromSize = from;
  toSize = to;
  size.Start(duration, endEvent, ease, interval);
  // ResizeAbout uses the same clock and size fields, so its flag must drop or both steps would be
  // marked as running on one clock.
  resizeAboutRunning = false;
  // Keys belong to one run, so AddScaleKey has to be called after the start call, not before it.
  scaleKeys.clear();
  resizeRunning = true;
  Wake();
  return this;
}

// The size is read once, at the call: 200 by 100 scaled by (1.5, 2) ends at 300 by 200, even if
// something else resizes the component meanwhile.
cGUITransform* cGUITransform::ScaleBy(const Vec2& scale, float duration, int endEvent, int ease, float interval) {
  if (!component) return this;
  Vec2 s = *component->GetSize();
  return ResizeTo(s, Scale(s, scale), duration, endEvent, ease, interval);
}

// Both scales are measured against the current size, so the first step may jump: a width of 100
// with scales 0.5 and 2 runs from 50 to 200.
cGUITransform* cGUITransform::ScaleFromTo(const Vec2& fromScale, const Vec2& toScale, float duration, int endEvent,
                                          int ease, float interval) {
  if (!component) return this;
  Vec2 s = *component->GetSize();
  return ResizeTo(Scale(s, fromScale), Scale(s, toScale), duration, endEvent, ease, interval);
}

cGUITransform* cGUITransform::ResizeAbout(const Vec2& pivot, const Vec2& fromScale, const Vec2& toScale,
                                          float duration, int endEvent, int ease, float interval) {
  if (!component) return this;
  Vec2 s = *component->GetSize(), c;
  component->GetCenter(&c);
  fromSize = Scale(s, fromScale);
  toSize = Scale(s, toScale);
  // The centre's offset from the pivot scales along with the size. With the pivot at x = 100, the
  // centre at 140 and a scale of 0.5, the centre goes to 120.
  startCentre = pivot + Scale(c - pivot, fromScale);
  endCentre = pivot + Scale(c - pivot, toScale);
  size.Start(duration, endEvent, ease, interval);
  resizeRunning = false;
  scaleKeys.clear();
  resizeAboutRunning = true;
  Wake();
  return this;
}

// Starts nothing by itself. Keys are taken in the order added and are fractions of the way between
// the two sizes, where 0 is the start size and 1 the end size; values outside that range
// overshoot.
cGUITransform* cGUITransform::AddScaleKey(float key) {
  scaleKeys.push_back(key);
  return this;
}

cGUITransform* cGUITransform::MoveTo(const Vec2& from, const Vec2& to, float duration, int endEvent, int ease,
                                     bool center, float interval) {
  if (!component) return this;
  moveFrom = from;
  moveTo = to;
  byCenter = center;
  currentPoint = from;
  move.Start(duration, endEvent, ease, interval);
  // The clock has just been reset for another run, so a curve point kept from before must not be
  // reused.
  curveStepped = false;
  curveRunning = false;
  moveRunning = true;
  Wake();
  return this;
}

// The end point is fixed at the start: a speed of 50 per second for 2 seconds travels 100. Easing
// alters the pace along the way, so the given speed is then an average.
cGUITransform* cGUITransform::MoveAtSpeed(const Vec2& speed, float duration, int endEvent, int ease, bool center,
                                          float interval) {
  if (!component) return this;
  Vec2 from;
  if (center) component->GetCenter(&from);
  else from = *component->GetPosition();
  return MoveTo(from, from + speed * duration, duration, endEvent, ease, center, interval);
}

cGUITransform* cGUITransform::MoveAlongCurve(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                                             float duration, int endEvent, int ease, bool center, float interval) {
  if (!component) return this;
  curve.SetCubic(p0, p1, p2, p3);
  byCenter = center;
  move.Start(duration, endEvent, ease, interval);
  // Forces the first step to evaluate the new curve; otherwise UpdateCurveMove could take the
  // freshly reset clock for a repeated step and write the previous curve's point.
  curveStepped = false;
  moveRunning = false;
  curveRunning = true;
  Wake();
  return this;
}

cGUITransform* cGUITransform::AddPathPoint(const Vec2& point) {
  curve.AddPoint(point);
  // The kept point was computed on the curve before this addition, so the next step has to
  // evaluate again.
  curveStepped = false;
  return this;
}

cGUITransform* cGUITransform::RotateTo(float from, float to, float duration, int endEvent, int ease,
                                       float interval) {
  if (!component) return this;
  rotateFrom = from;
  rotateTo = to;
  rotate.Start(duration, endEvent, ease, interval);
  // Both rotations share the rotate clock and the from and to angles, so just one of them may run.
  rotateAboutRunning = false;
  rotateRunning = true;
  Wake();
  return this;
}

cGUITransform* cGUITransform::RotateAbout(const Vec2& pivot, float from, float to, float duration, int endEvent,
                                          int ease, float interval) {
  if (!component) return this;
  rotatePivot = pivot;
  rotateFrom = from;
  rotateTo = to;
  rotate.Start(duration, endEvent, ease, interval);
  rotateRunning = false;
  rotateAboutRunning = true;
  Wake();
  return this;
}

// Counts from the angle at the call, not from the target of a turn in progress: a second
// RotateBy(90) made when the first has reached 30 ends at 120.
cGUITransform* cGUITransform::RotateBy(float delta, float duration, int endEvent, int ease, float interval) {
  if (!component) return this;
  float a = component->GetRotation();
  return RotateTo(a, a + delta, duration, endEvent, ease, interval);
}

cGUITransform* cGUITransform::RotateAboutBy(const Vec2& pivot, float delta, float duration, int endEvent, int ease,
                                            float interval) {
  if (!component) return this;
  float a = component->GetRotation();
  return RotateAbout(pivot, a, a + delta, duration, endEvent, ease, interval);
}

// UpdateRotateAbout reads the pivot on each step, so a running turn picks up the change at once.
// RotateAbout overwrites it, so call this afterwards.
cGUITransform* cGUITransform::SetRotatePivot(const Vec2& pivot) {
  rotatePivot = pivot;
  return this;
}

cGUITransform* cGUITransform::ScrollTexCoords(const Vec2& delta, float duration, int endEvent, int ease,
                                              float interval) {
  if (!component) return this;
  // The corners at the start are the base to which later steps add their offset, so writes made to
  // them by others during the run are overwritten.
  for (int i = 0; i < 4; ++i) component->GetTexCoord(i, &scrollSaved[i]);
  scrollDelta = delta;
  scroll.Start(duration, endEvent, ease, interval);
  scroll.accumulator = 0;  // with an interval the first step waits for it
  scrollRunning = true;
  Wake();
  return this;
}

cGUITransform* cGUITransform::ZoomTexCoords(const Vec2& amount, float duration, int endEvent, int ease,
                                            float interval) {
  if (!component) return this;
  for (int i = 0; i < 4; ++i) component->GetTexCoord(i, &zoomSaved[i]);
  zoomAmount = amount;
  zoom.Start(duration, endEvent, ease, interval);
  zoomRunning = true;
  Wake();
  return this;
}

// The axis indexes the arrays unchecked and must be 0, 1 or 2. Each axis has its own clock and
// pivot, so the three turns can run together.
cGUITransform* cGUITransform::StartAxis(int axis, const D3DXVECTOR3& pivot, float from, float to, float duration,
                                        int endEvent, int ease, float interval) {
  if (!component) return this;
  cAxis& a = axes[axis];
  a.pivot = pivot;
  a.from = from;
  a.to = to;
  a.clock.Start(duration, endEvent, ease, interval);
  axisRunning[axis] = true;
  Wake();
  return this;
}

cGUITransform* cGUITransform::Rotate3DX(const D3DXVECTOR3& pivot, float from, float to, float duration,
                                        int endEvent, int ease, float interval) {
  return StartAxis(0, pivot, from, to, duration, endEvent, ease, interval);
}

cGUITransform* cGUITransform::Rotate3DY(const D3DXVECTOR3& pivot, float from, float to, float duration,
                                        int endEvent, int ease, float interval) {
  return StartAxis(1, pivot, from, to, duration, endEvent, ease, interval);
}

cGUITransform* cGUITransform::Rotate3DZ(const D3DXVECTOR3& pivot, float from, float to, float duration,
                                        int endEvent, int ease, float interval) {
  return StartAxis(2, pivot, from, to, duration, endEvent, ease, interval);
}

cGUITransform* cGUITransform::TypeText(float secondsPerChar, int endEvent, int ease) {
  if (!component) return this;
  cText* label = component->AsText();
  // A component that is not a text label, or a label without text, starts nothing, and so posts no
  // end event.
  if (!label || !label->GetText()) return this;
  typeLabel = label;
  typeBuffer = label->GetText();
  typeVersion = label->GetTextVersion();
  // The copy must be taken before the buffer is blanked below, as it is the source the steps type
  // from.
  fullText = typeBuffer;
  typeLength = int(fullText.size());
  // With zeros throughout, the label reads as empty, and whatever part is typed later is already
  // followed by a terminator.
  std::fill(typeBuffer, typeBuffer + typeLength, L'\0');
  // The interval equals the time per character: 10 characters at 0.05 seconds run for 0.5 seconds
  // with a step about every 0.05. An empty text has a duration of 0 and ends on its first step.
  type.Start(float(typeLength) * secondsPerChar, endEvent, ease, secondsPerChar);
  typeRunning = true;
  Wake();
  return this;
}

// ---------------------------------------------------------------- control

void cGUITransform::Attach(iGUIComponent* c) {
  component = c;
  // Start values, saved corners and the label's buffer belong to the previous component, so the
  // channels are stopped before they could write them to the new one.
  StopAll();
  if (!c && owner) owner->TransformOrphaned();
}

void cGUITransform::Wake() {
  // The listed test keeps a controller already on the manager's list from being announced again
  // when a further channel starts.
  if (owner && !listed) owner->WakeTransform(this);
}

cGUITransform* cGUITransform::SetEnabled(bool on) {
  // Just stores the flag; Update and the steps do not look at it, so honouring it is up to the
  // caller.
  enabled = on;
  return this;
}

// Leaves the component at the values last written and posts no end events, so a caller waiting for
// one will not get it from a stopped channel.
void cGUITransform::StopAll() {
  fadeRunning = blinkRunning = resizeRunning = resizeAboutRunning = false;
  moveRunning = curveRunning = rotateRunning = rotateAboutRunning = false;
  zoomRunning = scrollRunning = typeRunning = false;
  for (bool& running : axisRunning) running = false;
  typeLabel = nullptr;
  typeBuffer = nullptr;
}

bool cGUITransform::IsBusy() const {
  // A new channel's flag has to be added here as well as in StopAll and WillPost; if it is absent
  // here, Update returns early whenever that channel runs alone.
  return fadeRunning || blinkRunning || resizeRunning || resizeAboutRunning || moveRunning || curveRunning ||
         rotateRunning || rotateAboutRunning || zoomRunning || scrollRunning || typeRunning || axisRunning[0] ||
         axisRunning[1] || axisRunning[2];
}

bool cGUITransform::WillPost(int id) const {
  // Matches PostEndEvent, which sends nothing for ids below 1; without this test, a channel
  // started with -1 would match a query for -1.
  if (id < 1) return false;
  return (fadeRunning && fade.endEvent == id) || (blinkRunning && blinkEndEvent == id) ||
         ((resizeRunning || resizeAboutRunning) && size.endEvent == id) ||
         ((moveRunning || curveRunning) && move.endEvent == id) ||
         ((rotateRunning || rotateAboutRunning) && rotate.endEvent == id) ||
         (zoomRunning && zoom.endEvent == id) || (scrollRunning && scroll.endEvent == id) ||
         (typeRunning && type.endEvent == id) || (axisRunning[0] && axes[0].clock.endEvent == id) ||
         (axisRunning[1] && axes[1].clock.endEvent == id) || (axisRunning[2] && axes[2].clock.endEvent == id);
}

// Each channel's step returns at once while the channel rests, reading
// its running flag first: a resting one is not called at all. A step
// reads the flag as it stands when the channels before have run, as here.
void cGUITransform::Update() {
  if (!component || !IsBusy()) return;  // most controllers rest most of the time
  if (axisRunning[0]) UpdateRotate3DX();
  if (axisRunning[1]) UpdateRotate3DY();
  if (axisRunning[2]) UpdateRotate3DZ();
  if (rotateRunning) UpdateRotate();
  else if (rotateAboutRunning) UpdateRotateAbout();
  if (fadeRunning) UpdateFade();
  if (blinkRunning) UpdateBlink();
  if (resizeRunning) UpdateResize();
  else if (resizeAboutRunning) UpdateResizeAbout();
  // Moves come after the size steps, which also set the centre, so when both write in one frame
  // the move's placement stands.
  if (moveRunning) UpdateMove();
  else if (curveRunning) UpdateCurveMove();
  if (scrollRunning) UpdateScrollTexCoords();
  // Scroll and zoom write the same four corners from their own saved sets, so in a frame where
  // both write, the zoom's values replace the scroll's.
  if (zoomRunning) UpdateZoomTexCoords();
  if (typeRunning) UpdateTypeText();
}

void cGUITransform::PostEndEvent(int id) {
  // An id of 0 or less means that no event is wanted. The event carries this controller as its
  // data, which is why the destructor cancels queued ones.
  if (id > 0) Post(id).Data(this);
}

// ---------------------------------------------------------------- steps

void cGUITransform::UpdateFade() {
  float t;
  bool ended;
  // The order of the tests matters: t and ended are set only when Step returns true. The steps are
  // public and may be called outside Update, so they check the component and flag themselves.
  if (!component || !fadeRunning || !Step(fade, fadeRunning, t, ended)) return;
  component->SetAlpha(Mix(fadeFrom, fadeTo, t));
  if (ended) PostEndEvent(fade.endEvent);
}

void cGUITransform::UpdateBlink() {
  if (!component || !blinkRunning) return;
  blinkTimer.Update();
  float elapsed = blinkTimer.GetTime();
  // The first test guards the division; a duration of 0 or less ends the blink on its first update
  // without showing either colour.
  if (blinkDuration <= 0 || elapsed / blinkDuration >= 1) {
    blinkRunning = false;
    component->SetColor(savedRed, savedGreen, savedBlue);
    component->ClearAlphaModifiers();
    PostEndEvent(blinkEndEvent);
    return;
  }
  // A period of 0 or less holds colour A.
  int k = blinkPeriod > 0 ? int(elapsed / blinkPeriod) : 0;
  // Even periods show A and odd ones B: with a period of 0.25, 0.6 seconds gives k = 2 and so A.
  int color = k % 2 == 0 ? blinkColorA : blinkColorB;
  // The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so
  // 0xFF8000 becomes 255, 128, 0. Higher bits are ignored.
  component->SetColor255((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
  // Clearing before the push leaves one modifier in place instead of adding another on each
  // update.
  component->ClearAlphaModifiers();
  component->PushAlphaModifier(k % 2 == 0 ? blinkAlphaA : blinkAlphaB);
}

// Progress keys reshape the eased progress: key i is reached at t = (i+1)/n.
float cGUITransform::ApplyScaleKeys(float t) const {
  if (scaleKeys.empty()) return t;
  int n = int(scaleKeys.size());
  // With keys 1.2, 0.9 and 1.0 and t = 0.5, u is 1.5 and k is 1, so the result lies halfway from
  // 1.2 to 0.9, at 1.05.
  float u = t * float(n);
  // At least 1, so that k - 1 is a valid index. Before the first key is reached, the line through
  // the first two keys is extended backwards.
  int k = std::max(int(u), 1);
  k = std::min(k, n);
  float lo = scaleKeys[size_t(k - 1)];
  // At the last key the upper index is held at n - 1, so both ends are that key: t = 1 gives it
  // exactly, and a single key gives a constant.
  float hi = scaleKeys[size_t(std::min(k, n - 1))];
  return lo + (u - float(k)) * (hi - lo);
}

void cGUITransform::UpdateResize() {
  float t;
  bool ended;
  if (!component || !resizeRunning || !Step(size, resizeRunning, t, ended)) return;
  t = ApplyScaleKeys(t);
  Vec2 c;
  // The centre is read before the size changes and put back after, so the component grows around
  // its middle. Reading it on each step lets a move run alongside.
  component->GetCenter(&c);
  component->SetSize(Mix(fromSize, toSize, t));
  component->SetCenter(c);
  if (ended) PostEndEvent(size.endEvent);
}

void cGUITransform::UpdateResizeAbout() {
  float t;
  bool ended;
  if (!component || !resizeAboutRunning || !Step(size, resizeAboutRunning, t, ended)) return;
  t = ApplyScaleKeys(t);
  component->SetSize(Mix(fromSize, toSize, t));
  // Size and centre use the same t, which keeps the pivot point fixed on the component throughout
  // the resize.
  component->SetCenter(Mix(startCentre, endCentre, t));
  if (ended) PostEndEvent(size.endEvent);
}

void cGUITransform::UpdateMove() {
  float t;
  bool ended;
  if (!component || !moveRunning || !Step(move, moveRunning, t, ended)) return;
  currentPoint = Mix(moveFrom, moveTo, t);
  if (byCenter) component->SetCenter(currentPoint);
  else component->SetPosition(currentPoint);
  if (ended) PostEndEvent(move.endEvent);
}

// A curve moved by an effect that steps it itself and again by the frame
// walk takes two steps at one clock count. The second one's timer update
// adds 0 (the move's clock runs at speed 1), which leaves the elapsed time
// and the gathered time as they are, so the step writes nothing when the
// first one wrote nothing (an interval not reached), and otherwise, its
// gathered time being 0 again, writes the first one's point again when
// the interval allows a write at once. The first step cannot have ended
// the move (it would not run). So that step is taken from what the first
// one left, without the timer, the easing or the curve.
void cGUITransform::UpdateCurveMove() {
  if (!component || !curveRunning) return;
  bool ended = false;
  if (curveStepped && move.timer.ClockUnmoved()) {
    // After a first step that wrote, the gathered time is 0: an interval of 0.1 stops the repeat
    // here, while an interval of 0 lets it write the same point again.
    if (move.accumulator < move.interval) return;
    move.accumulator = 0;
  } else {
    float t;
    // Set before Step so that a step held back by its interval also counts; a repeat is then held
    // back by the accumulator test above.
    curveStepped = true;
    if (!Step(move, curveRunning, t, ended)) return;
    curvePoint = curve.Evaluate(t);
  }
  const Vec2 p = curvePoint;
  if (byCenter) component->SetCenter(p);
  else component->SetPosition(p);
  if (ended) PostEndEvent(move.endEvent);
}

void cGUITransform::UpdateRotate() {
  float t;
  bool ended;
  if (!component || !rotateRunning || !Step(rotate, rotateRunning, t, ended)) return;
  component->SetRotation(Mix(rotateFrom, rotateTo, t));
  if (ended) PostEndEvent(rotate.endEvent);
}

void cGUITransform::UpdateRotateAbout() {
  float t;
  bool ended;
  if (!component || !rotateAboutRunning || !Step(rotate, rotateAboutRunning, t, ended)) return;
  component->SetRotationAbout(Mix(rotateFrom, rotateTo, t), rotatePivot);
  if (ended) PostEndEvent(rotate.endEvent);
}

void cGUITransform::UpdateScrollTexCoords() {
  float t;
  bool ended;
  if (!component || !scrollRunning || !Step(scroll, scrollRunning, t, ended)) return;
  // Computed from the saved corners instead of the current ones, so rounding does not build up: a
  // delta of (1, 0) at t = 0.5 puts the corners 0.5 to the side of where they began.
  for (int i = 0; i < 4; ++i) component->SetTexCoord(i, scrollSaved[i] + scrollDelta * t);
  if (ended) PostEndEvent(scroll.endEvent);
}

void cGUITransform::UpdateZoomTexCoords() {
  float t;
  bool ended;
  if (!component || !zoomRunning || !Step(zoom, zoomRunning, t, ended)) return;
  // Positive amounts pull the corners inwards, assuming the layout ResetTexCoords sets. From full
  // coordinates, an amount of 0.25 on both axes ends at 0.25 to 0.75, so the middle half is
  // magnified; negative amounts widen the range.
  float x = t * zoomAmount.x, y = t * zoomAmount.y;
  component->SetTexCoord(0, zoomSaved[0] + Vec2(x, -y));
  component->SetTexCoord(1, zoomSaved[1] + Vec2(x, y));
  component->SetTexCoord(2, zoomSaved[2] + Vec2(-x, -y));
  component->SetTexCoord(3, zoomSaved[3] + Vec2(-x, y));
  if (ended) PostEndEvent(zoom.endEvent);
}

// Writes into the label's own buffer; when the label's text has been
// replaced since the start, the old buffer is gone and the channel stops
// instead of writing into freed memory.
void cGUITransform::UpdateTypeText() {
  if (!component || !typeRunning) return;
  if (!typeLabel || typeLabel->GetTextVersion() != typeVersion) {
    // The end event is not posted in this case.
    typeRunning = false;
    return;
  }
  float t;
  bool ended;
  if (!Step(type, typeRunning, t, ended)) return;
  // The last step writes the full text whatever the easing curve returns at its end; before that,
  // the count is clamped because a curve may go below 0. With 8 characters and t = 0.5, 4 are
  // shown.
  int count = ended ? typeLength : std::clamp(int(float(typeLength) * t), 0, typeLength);
  std::copy(fullText.begin(), fullText.begin() + count, typeBuffer);
  if (ended) PostEndEvent(type.endEvent);
}

void cGUITransform::UpdateAxis(int axis) {
  cAxis& a = axes[axis];
  float t;
  bool ended;
  if (!component || !axisRunning[axis] || !Step3D(a.clock, axisRunning[axis], t, ended)) return;
  // For the raw ease ids t may exceed 1, and Mix then carries the angle on past the end value at
  // the same rate.
  float angle = Mix(a.from, a.to, t);
  if (axis == 0) component->SetRotation3DX(angle, a.pivot);
  else if (axis == 1) component->SetRotation3DY(angle, a.pivot);
  else component->SetRotation3DZ(angle, a.pivot);
  if (ended) PostEndEvent(a.clock.endEvent);
}

void cGUITransform::UpdateRotate3DX() { UpdateAxis(0); }
void cGUITransform::UpdateRotate3DY() { UpdateAxis(1); }
void cGUITransform::UpdateRotate3DZ() { UpdateAxis(2); }

void cGUITransform::ResetTexCoords() {
  if (!component) return;
  // Corners 0 and 1 lie on the texture's u = 0 edge, 2 and 3 on u = 1; 0 and 2 have v = 1, 1 and 3
  // have v = 0. The zoom and both flips rely on this order.
  component->SetTexCoord(0, Vec2(0, 1));
  component->SetTexCoord(1, Vec2(0, 0));
  component->SetTexCoord(2, Vec2(1, 1));
  component->SetTexCoord(3, Vec2(1, 0));
}

// Swaps corners 0 with 1 and 2 with 3 at once, without a channel; a second call undoes it. A
// scroll or zoom already running goes on writing from the corners it saved before the flip.
void cGUITransform::FlipVertical() {
  if (!component) return;
  Vec2 c[4];
  for (int i = 0; i < 4; ++i) component->GetTexCoord(i, &c[i]);
  component->SetTexCoord(0, c[1]);
  component->SetTexCoord(1, c[0]);
  component->SetTexCoord(2, c[3]);
  component->SetTexCoord(3, c[2]);
}

void cGUITransform::FlipHorizontal() {
  if (!component) return;
  Vec2 c[4];
  // All four are read before the first write, since a swap done in place would lose the corner it
  // overwrites.
  for (int i = 0; i < 4; ++i) component->GetTexCoord(i, &c[i]);
  component->SetTexCoord(0, c[2]);
  component->SetTexCoord(2, c[0]);
  component->SetTexCoord(1, c[3]);
  component->SetTexCoord(3, c[1]);
}
