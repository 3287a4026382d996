/*
 * Steers a sprite from three values: the mover's centre, the heading and the jitter angle. Create
 * stores the settings and builds the components, Start arms the run, and Update then lets Move,
 * Jump and Turn change those values in that order. Each change is followed by PlaceAhead, which
 * recomputes the wander centre and target and pushes them to the components, so the next step
 * reads fresh positions. Move also sets the mode and turn factor that Jump and Turn use.
 */
#include "engine/vfx/cWanderSteering.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cWindow.h"
#include "engine/vfx/WanderSteeringLog.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"

namespace {

constexpr float kSqrt2 = std::numbers::sqrt2_v<float>;
constexpr size_t kMaxDirectoryChars = 260;

// Counter-clockwise by angle about a centre (y grows upwards).
Vec2 RotateAbout(const Vec2& p, const Vec2& centre, float angle) {
  // A quarter turn takes (1, 0) about the origin to (0, 1). Positive angles here run opposite to
  // those of Heading, which gives +pi/2 for (1, 0).
  float c = std::cos(angle), s = std::sin(angle);
  Vec2 d = p - centre;
  return Vec2(centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c);
}

Vec2 Unit(const Vec2& v) {
  Vec2 out;
  Vec2Normalize(&out, &v);
  return out;
}

// Angle from +y, clockwise positive.
float Heading(const Vec2& v) { return std::atan2(v.x, v.y); }

}  // namespace

float Vec2Dot(const Vec2* a, const Vec2* b) { return a->x * b->x + a->y * b->y; }

cWanderSteering::cWanderSteering() = default;

cGUIMenu* cWanderSteering::Menu() const {
  cGUIManager* manager = cGUIManager::GetInstance();
  return manager && menuId >= 0 ? manager->GetMenu(menuId) : nullptr;
}

iGUIComponent* cWanderSteering::Component(int offset) const {
  cGUIMenu* menu = Menu();
  // A negative base is refused before the offset is added, since -1 + 10 would give id 9 and could
  // reach an unrelated component.
  return menu && baseId >= 0 ? menu->GetComponent(baseId + offset) : nullptr;
}

iGUIComponent* cWanderSteering::GetAreaComponent() const { return Component(10); }

void cWanderSteering::Create(int newMenuId, int newBaseId, const Vec2* position, const Vec2* size,
                             float frameDuration, float radius, float jitterRange, float interval, float newSpeed,
                             const Rect4f* area, bool wander, bool move, bool turn) {
  // The circle picture lies in "WanderSteer" beside the working folder.
  std::wstring folder = plat::CurrentFolder();
  if (folder.empty()) {
    LogErrorWithEvents(wandersteering_log::kNoCurrentFolder);
  } else if (folder.size() > kMaxDirectoryChars) {
    LogErrorWithEvents(wandersteering_log::kCurrentFolderTooLong);
  } else {
    // Drops the last folder name: from /games/run the picture is sought at
    // /games/WanderSteer/circle.png.
    size_t cut = folder.find_last_of(L"/\\");
    std::wstring path = (cut == std::wstring::npos ? folder : folder.substr(0, cut)) + L"/WanderSteer/circle.png";
    std::vector<unsigned char> bytes;
    plat::Image image;
    if (plat::ReadWholeFile(path, bytes, plat::FileKind::Picture) && plat::DecodeImage(bytes.data(), bytes.size(), &image))
      circle.SetPixels(image.width, image.height, std::move(image.pixels));
  }
  speed = newSpeed;
  jitterInterval = interval;
  wanderOn = wander;
  moveOn = move;
  turnOn = turn;
  menuId = newMenuId;
  baseId = newBaseId;
  if (baseId < 0) LogErrorWithEvents(wandersteering_log::kNegativeBaseId);
  heading = 0;
  jitterAngle = 0;
  mode = 0;
  moveTimer.Reset();
  jitterTimer.Reset();
  turnTimer.Reset();
  moverCentre = position ? *position : Vec2();
  const Vec2 moverSize = size ? *size : Vec2();
  moverRadius = std::max(moverSize.x, moverSize.y) / 2;
  wanderRadius = radius;
  targetRadius = jitterRange;
  // The wander centre sits sqrt 2 radii ahead, so the circle's farthest point is (sqrt 2 + 1)
  // radii from the mover. Move divides by this length to get its pace.
  farLength = (kSqrt2 + 1) * radius;
  nearLength = (kSqrt2 - 1) * radius;

  cGUIManager* manager = cGUIManager::GetInstance();
  // The settings above are kept even when this returns, but no components are built and the wander
  // centre and target are not placed.
  if (!manager || !Menu() || baseId < 0) return;
  const Rect4f a = area ? *area : Rect4f{};
  cHotlink* areaLink = manager->AddHotlink(menuId)->Create(0, baseId + 10, Vec2(a.left, a.top),
                                                          Vec2(a.right - a.left, a.top - a.bottom));
  areaLink->SetClipRect(a, false);
  areaLink->PushAlphaModifier(0.15f);

  cAnimatedWindow* mover = manager->AddAnimatedWindow(menuId);
  mover->Create(0, baseId, Vec2(0, 0), moverSize, frameDuration, 0);
  mover->SetLoop(true);
  mover->SetTextureFilter(2);
  mover->SetCenter(moverCentre);
  mover->Restart();

  const auto window = [&](int offset, float side, int r, int g, int b) {
    cWindow* w = manager->AddWindow(menuId)->Create(0, baseId + offset, &circle, Vec2(0, 0), Vec2(side, side));
    w->SetColor255(r, g, b);
    w->SetVisible(false);
  };
  const auto link = [&](int offset, float side, bool debug) {
    cHotlink* h = manager->AddHotlink(menuId)->Create(0, baseId + offset, Vec2(0, 0), Vec2(side, side));
    if (debug) h->SetShow(true);
    return h;
  };
  window(1, 2 * radius, 50, 50, 50);
  link(11, 0.01f, false);
  link(2, 0.0075f, true)->SetColor255(242, 0, 6);
  link(12, 0.01f, false);
  window(3, 2 * jitterRange, 250, 250, 250);
  link(13, 0.01f, false);
  const int lineColours[5][3] = {{255, 255, 255}, {223, 28, 221}, {245, 243, 37}, {245, 243, 37}, {0, 200, 0}};
  // Created with no size, since BuildLines sets their corners; the colours follow the order of its
  // lines array.
  for (int i = 0; i < 5; ++i) link(4 + i, 0, true)->SetColor255(lineColours[i][0], lineColours[i][1], lineColours[i][2]);
  for (int offset = 1; offset <= 8; ++offset)
    if (iGUIComponent* c = Component(offset)) c->SetVisible(false);
  PlaceAhead();
}

void cWanderSteering::Start() {
  moveTimer.Reset();
  jitterTimer.Reset();
  turnTimer.Reset();
  mode = 0;
  running = menuId >= 0 && baseId >= 0;
}

void cWanderSteering::AddMoverFrame(cTexture* frame) {
  if (baseId < 0) {
    LogErrorWithEvents(wandersteering_log::kFrameWithoutBaseId);
    return;
  }
  iGUIComponent* c = Component(0);
  cAnimatedWindow* mover = c ? c->AsAnimatedWindow() : nullptr;
  if (mover) mover->AddFrame(frame, 1);
}

void cWanderSteering::SetMoverRotation(float angle) {
  if (iGUIComponent* mover = Component(0)) mover->SetRotation(angle);
}

void cWanderSteering::SetDebugView(bool on) {
  for (int offset = 1; offset <= 8; ++offset)
    if (iGUIComponent* c = Component(offset)) c->SetVisible(on);
  for (int offset = 10; offset <= 13; ++offset)
    if (iGUIComponent* c = Component(offset))
      if (cHotlink* h = c->AsHotlink()) h->SetShow(on);
  debugView = on;
  // PlaceAhead skips the lines while the view is off, so they must be brought up to date here.
  if (on) BuildLines();
}

// The jump turns the target about the wander-circle centre and the turn
// turns the whole set-up about the mover; both are kept, composed here,
// rather than letting the later of the two replace the other.
void cWanderSteering::PlaceAhead() {
  // Laid out first as if the heading were 0, straight up, then turned. With the mover at (0, 0),
  // radius 1 and no jitter, the wander centre is (0, 1.41) and the target (0, 2.41); a jitter of
  // pi/2 puts the target at (-1, 1.41).
  const Vec2 localWander = moverCentre + Vec2(0, kSqrt2 * wanderRadius);
  const Vec2 localTarget = RotateAbout(localWander + Vec2(0, wanderRadius), localWander, jitterAngle);
  wanderCentre = RotateAbout(localWander, moverCentre, heading);
  targetCentre = RotateAbout(localTarget, moverCentre, heading);
  markers[0] = wanderCentre;
  markers[1] = targetCentre;
  markers[2] = targetCentre;
  const int atWander[] = {1, 11}, atTarget[] = {2, 12, 3, 13};
  for (int offset : atWander)
    if (iGUIComponent* c = Component(offset)) c->SetCenter(wanderCentre);
  for (int offset : atTarget)
    if (iGUIComponent* c = Component(offset)) c->SetCenter(targetCentre);
  if (iGUIComponent* mover = Component(0)) {
    mover->SetCenter(moverCentre);
    mover->SetRotationAbout(heading, moverCentre);
  }
  if (debugView) BuildLines();
}

void cWanderSteering::BuildLines() {
  const Vec2 headingEnd = moverCentre + (wanderCentre - moverCentre) * 0.75f;
  lines[0] = {wanderCentre, targetCentre};
  lines[1] = {moverCentre, headingEnd};
  // Seen from sqrt 2 radii away, the tangents to the circle leave at 45 degrees, as sin 45 = 1 /
  // sqrt 2. These two lines therefore bound the directions in which the target can lie.
  lines[2] = {moverCentre, RotateAbout(wanderCentre, moverCentre, kPi / 4)};
  lines[3] = {moverCentre, RotateAbout(wanderCentre, moverCentre, -kPi / 4)};
  lines[4] = {moverCentre, targetCentre};
  for (int i = 0; i < 5; ++i) {
    iGUIComponent* c = Component(4 + i);
    if (!c) continue;
    const cLine& l = lines[i];
    Vec2 d = Unit(l.to - l.from);
    Vec2 n = Vec2(-d.y, d.x) * (l.width / 2);
    c->SetCorners(D3DXVECTOR3(l.from.x - n.x, l.from.y - n.y, 0), D3DXVECTOR3(l.from.x + n.x, l.from.y + n.y, 0),
                  D3DXVECTOR3(l.to.x - n.x, l.to.y - n.y, 0), D3DXVECTOR3(l.to.x + n.x, l.to.y + n.y, 0));
  }
}

void cWanderSteering::Move() {
  const float dt = moveTimer.GetDelta();
  const Vec2 direction = Unit(wanderCentre - moverCentre);
  const Vec2 steering = targetCentre - moverCentre;
  // A target straight ahead gives pace 1; one on the near side of the circle gives 0.41 / 2.41,
  // about 0.17, so the mover slows as the target swings round. A zero radius gives 0 and no
  // advance.
  const float pace = farLength > 0 ? Vec2Length(&steering) / farLength : 0;
  const Vec2 step = direction * (pace * speed * dt);
  const Vec2 next = moverCentre + step;
  iGUIComponent* area = GetAreaComponent();
  // Tests the next centre alone, not the sprite's extent. A refused step is dropped whole and the
  // mover stays put; a missing area refuses each step.
  if (area && area->HitTest(next.x, next.y)) {
    mode = 0;
    turnFactor = 1;
    moverCentre = next;
    PlaceAhead();
  } else {
    // Mode 2 limits the next jumps to negative, clockwise offsets and the factor doubles the
    // turning, so a blocked mover keeps to one side instead of dithering at the edge.
    mode = 2;
    turnFactor = 2;
  }
}

void cWanderSteering::Jump() {
  if (!(jitterTimer.GetTime() > jitterInterval)) return;
  // Reset before the radius check, so a zero radius logs once per interval and not on each update.
  jitterTimer.Reset();
  float offset = 0;
  switch (mode) {
    case 0: offset = RandomFloat(-targetRadius, targetRadius); break;
    case 1: offset = RandomFloat(0, targetRadius); break;
    case 2: offset = RandomFloat(-targetRadius, 0); break;
    default: LogErrorWithEvents(wandersteering_log::kUnknownMode); break;
  }
  if (wanderRadius == 0) {
    LogErrorWithEvents(wandersteering_log::kNoWanderRadius);  // no circle to jump on: the target stays put
    return;
  }
  // Arc length over radius gives radians: 0.02 on a radius of 0.1 is 0.2. It replaces the previous
  // angle, so jumps do not add up.
  jitterAngle = offset / wanderRadius;
  PlaceAhead();
}

void cWanderSteering::Turn() {
  const float dt = turnTimer.GetDelta();
  const Vec2 p = Unit(targetCentre - moverCentre);
  const Vec2 q = Unit(wanderCentre - moverCentre);
  float diff = Heading(p) - Heading(q);
  // Takes the short way across the seam of atan2: headings 3.0 and -3.0 differ by 6.0, which
  // becomes about -0.28.
  if (diff > kPi) diff -= 2 * kPi;
  else if (diff < -kPi) diff += 2 * kPi;
  // Subtracted because diff is clockwise positive and heading counter-clockwise positive. The
  // target turns along with the heading, so diff does not shrink and the mover keeps curving until
  // the next jump.
  heading -= diff * dt * 3 * turnFactor;
  PlaceAhead();
}

void cWanderSteering::Update() {
  moveTimer.Update();
  jitterTimer.Update();
  turnTimer.Update();
  if (!running) return;
  // Move goes first so that a blocked step affects the jump range and turn rate in the same
  // update.
  if (moveOn) Move();
  if (wanderOn) Jump();
  if (turnOn) Turn();
}
