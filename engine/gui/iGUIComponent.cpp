#include "engine/gui/iGUIComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/gui/GUIComponentLog.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"

iGUIComponent::iGUIComponent() {
  SetOffset(Vec2(0, 0), false);
  SetRotation(0);
}

iGUIComponent::~iGUIComponent() {
  // Delayed events that carry this component (a button's click, a fade's
  // target) die with it.
  cEventManager::GetInstance().CancelQueuedData(this);
  // The GUI manager deletes a controller that has lost its component.
  if (transform) transform->Attach(nullptr);
  if (menu) menu->ForgetComponent(this);
  delete stateClone;
}

int iGUIComponent::OnHover(float, float) { return st.hoverEvent; }
int iGUIComponent::OnLButtonUp(float, float) { return st.clickEvent; }
int iGUIComponent::OnLButtonHeld(float, float) { return st.heldEvent; }
int iGUIComponent::OnLButtonDown(float, float) { return st.pressEvent; }
int iGUIComponent::OnRButtonUp(float, float) { return st.rightClickEvent; }
int iGUIComponent::OnRButtonHeld(float, float) { return st.rightHeldEvent; }
int iGUIComponent::OnRButtonDown(float, float) { return st.rightPressEvent; }
int iGUIComponent::OnChar(wchar_t) { return st.charEvent; }

int iGUIComponent::OnKeyUp(int key) {
  for (const auto& binding : st.hotkeys)
    if (binding.first == key) return binding.second;
  return -1;
}

// Exactly one shape decides: the clip rectangle, else the hit polygon, else
// the box (with the pixel test when it is on). Edges count as inside.
bool iGUIComponent::HitTest(float x, float y) {
  const Vec2& off = st.offset;
  if (st.clipOn) {
    Rect4f r = st.clipRect;
    if (st.shapesRelative) {
      if (st.rotated) RotatePoint(&x, &y, true);
      r.left += st.position.x; r.right += st.position.x;
      r.top += st.position.y; r.bottom += st.position.y;
    }
    return r.left + off.x <= x && x <= r.right + off.x && r.bottom + off.y <= y &&
           y <= r.top + off.y;
  }
  if (!st.hitPolygon.empty()) {
    Vec2 shift = off;
    if (st.shapesRelative) {
      if (st.rotated) RotatePoint(&x, &y, true);
      shift = st.position + off;
    }
    Vec2 p(x, y);
    return PointInPolygonOffset(&p, &st.hitPolygon, &shift);
  }
  if (st.rotated) RotatePoint(&x, &y, true);
  bool inside = st.position.x + off.x <= x && x <= st.position.x + st.size.x + off.x &&
                st.position.y - st.size.y + off.y <= y && y <= st.position.y + off.y;
  if (inside && st.pixelTest) return HitTestPixel(x, y);
  return inside;
}

bool iGUIComponent::HitTestPixel(float, float) { return false; }

bool iGUIComponent::HitTestTextureAlpha(cTexture* texture, float x, float y) const {
  if (!texture || !texture->GetD3DTexture()) return false;
  Vec2 uv;
  ToLocalUV(&uv, x, y);
  return !texture->IsTransparentAt(uv.x, uv.y, st.alphaThreshold);
}

D3DXVECTOR3* iGUIComponent::GetPixelColor(D3DXVECTOR3* out, float, float) {
  *out = D3DXVECTOR3(1, 1, 1);
  return out;
}

void iGUIComponent::SetRenderStates(int, int, int, int, int, int) {}

void iGUIComponent::SetBlendMode(bool wrap, bool additive, bool screen, bool multiply) {
  // Direct3D 9 values: blend SRCALPHA 5, INVSRCALPHA 6, ONE 2, INVDESTCOLOR 10,
  // ZERO 1, SRCCOLOR 3; op MODULATE 4; args TEXTURE 2, DIFFUSE 0.
  int address = wrap ? 1 : 3;
  int src = 5, dest = 6;
  if (additive) { src = 5; dest = 2; }
  if (screen) { src = 10; dest = 2; }
  if (multiply) { src = 1; dest = 3; }
  SetRenderStates(address, src, dest, 4, 2, 0);
}

void iGUIComponent::SetTextureFilter(int) {}

static int ClampCorner(int corner) { return std::clamp(corner, 0, 3); }

void iGUIComponent::SetTexCoord(int corner, const Vec2& uv) { st.texCoords[ClampCorner(corner)] = uv; }

Vec2* iGUIComponent::GetTexCoordRef(int corner) { return &st.texCoords[ClampCorner(corner)]; }

Vec2* iGUIComponent::GetTexCoord(int corner, Vec2* out) {
  *out = st.texCoords[ClampCorner(corner)];
  return out;
}

void iGUIComponent::SetRotation(float angle) {
  const D3DXMATRIX* view = guiseam::GetCameraView();
  if (!view) return;
  st.pivotSet = false;
  if (std::fabs(angle) <= 0.00001f) {
    st.rotated = false;
    angle = 0;
  } else {
    st.rotated = true;
  }
  // The view direction: the component turns in the plane facing the camera.
  D3DXVECTOR3 axis{view->_13, view->_23, view->_33};
  D3DXMatrixRotationAxis(&st.rotationMatrix, &axis, angle);
  D3DXMatrixRotationZ(&st.inverseRotationMatrix, -angle);
  st.angle = angle;
}

void iGUIComponent::SetRotationAbout(float angle, const Vec2& pivot) {
  SetRotation(angle);
  st.rotationPivot = pivot;
  st.pivotSet = true;
}

iGUIComponent* iGUIComponent::SetAlpha(float alpha) {
  st.alpha = alpha;
  return this;
}

void iGUIComponent::PushAlphaModifier(float factor) { st.alphaFactors.push_back(factor); }
void iGUIComponent::ClearAlphaModifiers() { st.alphaFactors.clear(); }

// Values above 1 are read as 0..255: all three are cut to integers and
// divided by 255 (so a 0.5 next to a 2 becomes 0). Callers pass both ranges.
void iGUIComponent::SetColor(float r, float g, float b) {
  if (r > 1 || g > 1 || b > 1) {
    SetColor255(int(r), int(g), int(b));
    return;
  }
  st.red = r;
  st.green = g;
  st.blue = b;
}

void iGUIComponent::SetColor255(int r, int g, int b) {
  SetColor(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f);
}

void iGUIComponent::SetOffset(const Vec2& v, bool permanent) {
  if (!permanent) {
    st.offset = v;
    return;
  }
  st.rotationPivot = st.rotationPivot + v;
  st.clipRect.left += v.x; st.clipRect.right += v.x;
  st.clipRect.top += v.y; st.clipRect.bottom += v.y;
  SetPosition(st.position + v);
}

void iGUIComponent::AddOffset(const Vec2& v) { SetOffset(st.offset + v, false); }

iGUIComponent* iGUIComponent::SetPosition(const Vec2& pos) {
  st.position = pos;
  return this;
}

iGUIComponent* iGUIComponent::SetSize(const Vec2& size) {
  st.size = size;
  return this;
}

void iGUIComponent::SaveState() {
  if (stateClone) stateClone->st = st;
}

void iGUIComponent::RestoreState() {
  if (!stateClone) return;
  const int oldId = st.id, oldHover = st.hoverEvent;
  st = stateClone->st;
  if (menu && st.id != oldId) menu->ComponentIdChanged(this, oldId);
  if (menu && st.hoverEvent != oldHover) menu->HoverEventChanged();
}

iGUIComponent* iGUIComponent::CopyStateFrom(const iGUIComponent& other) {
  const int flags = st.userFlags, oldId = st.id, oldHover = st.hoverEvent;
  st = other.st;
  st.userFlags = flags;
  if (menu && st.id != oldId) menu->ComponentIdChanged(this, oldId);
  if (menu && st.hoverEvent != oldHover) menu->HoverEventChanged();
  return this;
}

void iGUIComponent::SetId(int id) {
  const int oldId = st.id;
  st.id = id;
  if (menu && id != oldId) menu->ComponentIdChanged(this, oldId);
}

void iGUIComponent::SetClipFromSize(const Vec2& scale, bool relative) {
  float hw = st.size.x * scale.x * 0.5f, hh = st.size.y * scale.y * 0.5f;
  Vec2 c;
  GetCenter(&c);
  SetClipRect(Rect4f{c.x - hw, c.y + hh, c.x + hw, c.y - hh}, relative);
}

void iGUIComponent::SetClipRect(const Rect4f& rect, bool relative) {
  st.clipOn = true;
  st.shapesRelative = relative;
  st.clipRect = rect;
  if (relative) {
    st.clipRect.left -= st.position.x; st.clipRect.right -= st.position.x;
    st.clipRect.top -= st.position.y; st.clipRect.bottom -= st.position.y;
  }
  st.hitPolygon.clear();
  SetPixelHitTest(false, 0);
}

iGUIComponent* iGUIComponent::DisableClip() {
  st.clipOn = false;
  return this;
}

Vec2* iGUIComponent::GetCenter(Vec2* out) {
  *out = Vec2(st.position.x + st.size.x / 2, st.position.y - st.size.y / 2);
  return out;
}

void iGUIComponent::SetCenter(const Vec2& c) {
  SetPosition(Vec2(c.x - st.size.x / 2, c.y + st.size.y / 2));
}

// The base answers a downcast with null and its error line; each kind
// overrides its own downcast to return itself.
cMesh* iGUIComponent::AsMesh() { LogError(guicomponent_log::kAsMesh); return nullptr; }
cWindow* iGUIComponent::AsWindow() { LogError(guicomponent_log::kAsWindow); return nullptr; }
cButton* iGUIComponent::AsButton() { LogError(guicomponent_log::kAsButton); return nullptr; }
cText* iGUIComponent::AsText() { LogError(guicomponent_log::kAsText); return nullptr; }
cCheckbox* iGUIComponent::AsCheckbox() { LogError(guicomponent_log::kAsCheckbox); return nullptr; }
cEditbox* iGUIComponent::AsEditbox() { LogError(guicomponent_log::kAsEditbox); return nullptr; }
cTrackbar* iGUIComponent::AsTrackbar() { LogError(guicomponent_log::kAsTrackbar); return nullptr; }
cAnimatedWindow* iGUIComponent::AsAnimatedWindow() { LogError(guicomponent_log::kAsAnimatedWindow); return nullptr; }
cAnimatedWindowUV* iGUIComponent::AsAnimatedWindowUV() {
  LogError(guicomponent_log::kAsAnimatedWindowUV);
  return nullptr;
}
cAnimatedWindowUV2* iGUIComponent::AsAnimatedWindowUV2() {
  LogError(guicomponent_log::kAsAnimatedWindowUV2);
  return nullptr;
}
cHotlink* iGUIComponent::AsHotlink() { LogError(guicomponent_log::kAsHotlink); return nullptr; }
cEmitter* iGUIComponent::AsEmitter() { LogError(guicomponent_log::kAsEmitter); return nullptr; }
cEmitterP* iGUIComponent::AsEmitterP() { LogError(guicomponent_log::kAsEmitterP); return nullptr; }
cEmitterB* iGUIComponent::AsEmitterB() { LogError(guicomponent_log::kAsEmitterB); return nullptr; }
iParticleEmitter* iGUIComponent::AsParticleEmitter() { LogError(guicomponent_log::kAsParticleEmitter); return nullptr; }

iGUIComponent* iGUIComponent::SetZ(float z) {
  st.z = z;
  return this;
}

iGUIComponent* iGUIComponent::SetGroup(int group) {
  st.group = group;
  return this;
}

iGUIComponent* iGUIComponent::SetVisible(bool on) {
  st.visible = on;
  return this;
}

iGUIComponent* iGUIComponent::SetEnabled(bool on) {
  st.enabled = on;
  return this;
}

iGUIComponent* iGUIComponent::SetInputChannel(int channel) {
  st.inputChannel = channel;
  return this;
}

iGUIComponent* iGUIComponent::SetStopsInput(bool on, bool evenHidden) {
  st.stopsInput = char(on ? (evenHidden ? 2 : 1) : 0);
  return this;
}

void iGUIComponent::SetUserFlag(int bit, bool on) { SetBit(&st.userFlags, bit, on); }
bool iGUIComponent::HasUserFlag(int bit) const { return TestBit(st.userFlags, bit); }

cGUIMenu* iGUIComponent::GetMenu() {
  if (!menu) LogError(guicomponent_log::kNoMenu);
  return menu;
}

cGUITransform* iGUIComponent::GetTransform() {
  if (!transform) {
    cGUIManager* manager = cGUIManager::GetInstance();
    if (manager) transform = manager->CreateTransform(this);
  }
  return transform;
}

iGUIComponent* iGUIComponent::SetHoverEvent(int id) {
  if (menu && id != st.hoverEvent) menu->HoverEventChanged();
  st.hoverEvent = id;
  return this;
}
iGUIComponent* iGUIComponent::SetClickEvent(int id) { st.clickEvent = id; return this; }
iGUIComponent* iGUIComponent::SetRightClickEvent(int id) { st.rightClickEvent = id; return this; }
iGUIComponent* iGUIComponent::SetHeldEvent(int id) { st.heldEvent = id; return this; }
iGUIComponent* iGUIComponent::SetPressEvent(int id) { st.pressEvent = id; return this; }
iGUIComponent* iGUIComponent::SetRightPressEvent(int id) { st.rightPressEvent = id; return this; }
iGUIComponent* iGUIComponent::SetRightHeldEvent(int id) { st.rightHeldEvent = id; return this; }

void iGUIComponent::AddHotkey(int key, int event) {
  for (const auto& binding : st.hotkeys)
    if (binding.first == key) return;  // the first binding of a key stays
  st.hotkeys.emplace_back(key, event);
}

void iGUIComponent::RemoveHotkey(int key) {
  auto& h = st.hotkeys;
  h.erase(std::remove_if(h.begin(), h.end(), [key](const auto& b) { return b.first == key; }),
          h.end());
}

float iGUIComponent::AlphaTimesModifiers() const {
  float a = st.alpha;
  for (float f : st.alphaFactors) a *= f;
  return a;
}

D3DXVECTOR3* iGUIComponent::GetColor(D3DXVECTOR3* out) const {
  *out = D3DXVECTOR3(st.red, st.green, st.blue);
  return out;
}

void iGUIComponent::SetSizeKeepCenter(const Vec2& size) {
  Vec2 c;
  GetCenter(&c);
  SetSize(size);
  SetCenter(c);
}

void iGUIComponent::SetBottomCenter(const Vec2& p) {
  SetPosition(Vec2(p.x - st.size.x / 2, p.y + st.size.y));
}

D3DXVECTOR3 iGUIComponent::GetCenter3D() {
  Vec2 c;
  GetCenter(&c);
  return D3DXVECTOR3(c.x, c.y, st.z);
}

Vec2* iGUIComponent::GetRotatedCenter(Vec2* out) {
  GetCenter(out);
  RotatePoint(&out->x, &out->y, false);
  return out;
}

Vec2* iGUIComponent::ToLocalUV(Vec2* out, float x, float y) const {
  out->x = (x - (st.position.x + st.offset.x)) / st.size.x;
  out->y = ((st.position.y + st.offset.y) - y) / st.size.y;
  return out;
}

void iGUIComponent::RotatePoint(float* x, float* y, bool inverse) const {
  Vec2 c(st.position.x + st.size.x / 2 + st.offset.x, st.position.y - st.size.y / 2 + st.offset.y);
  Vec2 t = st.pivotSet ? st.rotationPivot : c;
  D3DXVECTOR3 p(*x - t.x, *y - t.y, 0), out;
  if (inverse) {
    D3DXVec3TransformCoord(&out, &p, &st.inverseRotationMatrix);
  } else {
    D3DXMATRIX forward;
    D3DXMatrixRotationZ(&forward, st.angle);
    D3DXVec3TransformCoord(&out, &p, &forward);
  }
  *x = out.x + t.x;
  *y = out.y + t.y;
}

void iGUIComponent::RotatePoint3D(float* x, float* y, float* z) const {
  D3DXVECTOR3 p(*x - st.pivot3D.x, *y - st.pivot3D.y, *z - st.pivot3D.z), out;
  D3DXVec3TransformCoord(&out, &p, &st.rotation3D);
  *x = out.x + st.pivot3D.x;
  *y = out.y + st.pivot3D.y;
  *z = out.z + st.pivot3D.z;
}

void iGUIComponent::SetRotation3D(float x, float y, float z, const D3DXVECTOR3& pivot) {
  st.angle3DX = x;
  st.angle3DY = y;
  st.angle3DZ = z;
  st.rotation3DOn = true;
  st.pivot3D = pivot;
  BuildRotation3D();
}

void iGUIComponent::SetRotation3DX(float angle, const D3DXVECTOR3& pivot) {
  SetRotation3D(angle, st.angle3DY, st.angle3DZ, pivot);
}

void iGUIComponent::SetRotation3DY(float angle, const D3DXVECTOR3& pivot) {
  SetRotation3D(st.angle3DX, angle, st.angle3DZ, pivot);
}

void iGUIComponent::SetRotation3DZ(float angle, const D3DXVECTOR3& pivot) {
  SetRotation3D(st.angle3DX, st.angle3DY, angle, pivot);
}

// Element (i, j) of m·I sums, in the order k = 0..3, m(i, k)·I(k, j): m(i, j)
// once and m(i, k)·0 = ±0 (the sign of m(i, k)) for the three other k. With
// round to nearest, adding a zero leaves any other value as it is, and a
// sum of zeros is -0 only when every one of them is. So the element is
// m(i, j) + z, with z = -0 when all four signs of the row are negative and
// +0 otherwise (m(i, j) + -0 is m(i, j) for every value, and +0 + +0 is +0).
// A row holding an infinity or a NaN is left to the product itself
// (there ∞·0 is a NaN that spreads along the row).
void iGUIComponent::AsTimesIdentity(D3DXMATRIX* m) {
  for (int i = 0; i < 4; ++i) {
    const float r0 = m->At(i, 0), r1 = m->At(i, 1), r2 = m->At(i, 2), r3 = m->At(i, 3);
    if (!(std::isfinite(r0) && std::isfinite(r1) && std::isfinite(r2) && std::isfinite(r3))) {
      const D3DXMATRIX identity;
      D3DXMATRIX product;
      D3DXMatrixMultiply(&product, m, &identity);
      for (int j = 0; j < 4; ++j) m->At(i, j) = product.At(i, j);
      continue;
    }
    const bool negative = std::signbit(r0) && std::signbit(r1) && std::signbit(r2) && std::signbit(r3);
    const float zero = negative ? -0.0f : 0.0f;
    for (int j = 0; j < 4; ++j) m->At(i, j) += zero;
  }
}

// With row vectors a point is turned about z first, then y, then x. The
// turn starts as the identity times the turn about x, worked out without
// the product: for a finite angle the rows of the turn about x are finite
// and none is all negative (the first and last elements of rows 1 and 2
// are +0), so the product adds +0 to each element (AsTimesIdentity), which
// changes only a -0 sine, and leaves the 1s and +0s elsewhere as they are.
// A turn about y by a zero angle (of either sign) is left out the same
// way: its rows are 1 on the diagonal and signed zeros elsewhere, so each
// element of its product with that finite turn about x, which holds no -0,
// is the element itself plus three zeros, the element unchanged.
// Tumbling leaves never turn about y: for them, with finite angles about x
// and z, the product of the turn about z with that about x is written out
// element by element (TurnAboutZThenX).
void iGUIComponent::BuildRotation3D() {
  if (st.angle3DY == 0.0f && std::isfinite(st.angle3DX) && std::isfinite(st.angle3DZ)) {
    TurnAboutZThenX(&st.rotation3D, st.angle3DX, st.angle3DZ);
    return;
  }
  D3DXMATRIX m, r;
  D3DXMatrixRotationX(&m, st.angle3DX);
  const bool finiteX = std::isfinite(st.angle3DX);
  if (finiteX) {
    m._22 += 0.0f;
    m._23 += 0.0f;
    m._32 += 0.0f;
    m._33 += 0.0f;
  } else {
    AsTimesIdentity(&m);
  }
  if (!finiteX || st.angle3DY != 0.0f) {
    D3DXMatrixRotationY(&r, st.angle3DY);
    D3DXMatrixMultiply(&m, &r, &m);
  }
  D3DXMatrixRotationZ(&r, st.angle3DZ);
  D3DXMatrixMultiply(&st.rotation3D, &r, &m);
}

// The product Rz·X of the turn about z, Rz = (cz sz 0 0 / -sz cz 0 0 /
// 0 0 1 0 / 0 0 0 1), with the turn about x as BuildRotation3D makes it,
// X = (1 0 0 0 / 0 a b 0 / 0 c d 0 / 0 0 0 1) with a = d = cx + 0,
// b = sx + 0, c = -sx + 0, none of them -0. Each element of the product is
// a sum of four products in the order k = 0..3 in which, for finite
// angles, all but at most one term are zeros and at least one of those
// zeros is +0: the element is that one term plus +0 (the term itself
// unless it is a zero, which becomes +0), or +0 where every term is a
// zero. The cosine of a finite float is never zero.
void iGUIComponent::TurnAboutZThenX(D3DXMATRIX* out, float angleX, float angleZ) {
  const float cx = std::cos(angleX), sx = std::sin(angleX);
  const float cz = std::cos(angleZ), sz = std::sin(angleZ);
  const float a = cx + 0.0f, b = sx + 0.0f, c = -sx + 0.0f;
  D3DXMATRIX& m = *out;
  m._11 = cz + 0.0f;
  m._12 = sz * a + 0.0f;
  m._13 = sz * b + 0.0f;
  m._14 = 0.0f;
  m._21 = -sz + 0.0f;
  m._22 = cz * a + 0.0f;
  m._23 = cz * b + 0.0f;
  m._24 = 0.0f;
  m._31 = 0.0f;
  m._32 = c + 0.0f;
  m._33 = a + 0.0f;
  m._34 = 0.0f;
  m._41 = 0.0f;
  m._42 = 0.0f;
  m._43 = 0.0f;
  m._44 = 1.0f;
}

iGUIComponent* iGUIComponent::SetBillboard(bool on) {
  st.billboard = on;
  return this;
}

void iGUIComponent::SetCorners(D3DXVECTOR3 c0, D3DXVECTOR3 c1, D3DXVECTOR3 c2, D3DXVECTOR3 c3) {
  st.corners[0] = c0;
  st.corners[1] = c1;
  st.corners[2] = c2;
  st.corners[3] = c3;
  st.explicitCorners = true;
}

void iGUIComponent::GetCorners(D3DXVECTOR3* c0, D3DXVECTOR3* c1, D3DXVECTOR3* c2, D3DXVECTOR3* c3) {
  if (!st.explicitCorners) {
    D3DXVECTOR3 c = GetCenter3D();
    float hw = st.size.x / 2, hh = st.size.y / 2;
    st.corners[0] = c + D3DXVECTOR3(hw, hh, 0);
    st.corners[1] = c + D3DXVECTOR3(hw, -hh, 0);
    st.corners[2] = c + D3DXVECTOR3(-hw, hh, 0);
    st.corners[3] = c + D3DXVECTOR3(-hw, -hh, 0);
  }
  *c0 = st.corners[0];
  *c1 = st.corners[1];
  *c2 = st.corners[2];
  *c3 = st.corners[3];
}

void iGUIComponent::SetPixelHitTest(bool on, float alphaThreshold) {
  st.pixelTest = on;
  st.alphaThreshold = alphaThreshold;
  if (on) {
    DisableClip();
    st.hitPolygon.clear();
  }
}

void iGUIComponent::AddHitPoint(const Vec2& p, bool relative) {
  st.shapesRelative = relative;
  st.hitPolygon.push_back(relative ? p - st.position : p);
  DisableClip();
  SetPixelHitTest(false, 0);
}

void iGUIComponent::SetHitTriangle(const Vec2& p0, const Vec2& p1, const Vec2& p2, bool relative) {
  st.hitPolygon.clear();
  for (const Vec2* p : {&p0, &p1, &p2}) AddHitPoint(*p, relative);
}

void iGUIComponent::SetHitQuad(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                               bool relative) {
  st.hitPolygon.clear();
  for (const Vec2* p : {&p0, &p1, &p2, &p3}) AddHitPoint(*p, relative);
}

void iGUIComponent::SetHitCircle(const Vec2& centre, float radius, bool relative) {
  st.hitPolygon.clear();
  for (int i = 0; i < 32; ++i) {
    float a = float(i) * 6.2831855f / 32;
    AddHitPoint(Vec2(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)), relative);
  }
}
