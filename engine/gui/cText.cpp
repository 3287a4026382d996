/*
 * Keeps a private copy of a string and has a font draw it. Render only queues a record that points
 * back at the label; the drawing happens later in DrawText, with the state the label has at that
 * moment. A resize either stores a new box or builds scale matrices measured from baseSize, which
 * Create sets, so Create comes first.
 */
#include "engine/gui/cText.h"

#include <cstring>
#include <cwchar>

#include "engine/gui/cGUIManager.h"

namespace {
// A null part counts as empty, so two nulls give just the terminator.
std::unique_ptr<wchar_t[]> CopyText(const wchar_t* a, const wchar_t* b = nullptr) {
  size_t la = a ? std::wcslen(a) : 0, lb = b ? std::wcslen(b) : 0;
  std::unique_ptr<wchar_t[]> out(new wchar_t[la + lb + 1]);
  if (la) std::wmemcpy(out.get(), a, la);
  if (lb) std::wmemcpy(out.get() + la, b, lb);
  out[la + lb] = L'\0';
  return out;
}

// Replaces the colour's own alpha byte, cutting off the fraction: 0.5 gives int(127.5) = 127, or
// 0x7F. Alpha is expected in 0..1.
uint32_t WithAlpha(uint32_t argb, float alpha) {
  return (argb & 0x00FFFFFFu) | (uint32_t(int(alpha * 255)) << 24);
}
}  // namespace

cText::cText() = default;

cText* cText::Create(int group, int id, cFont* f, int fmt, const Vec2& pos, const Vec2& size,
                     const wchar_t* initial) {
  st.group = group;
  SetId(id);
  font = f;
  format = fmt;
  iGUIComponent::SetPosition(pos);
  // The class's own SetSize would scale the glyphs against the default 1 x 1 baseSize instead of
  // storing the box.
  iGUIComponent::SetSize(size);
  SetText(initial);
  baseSize = size;
  return this;
}

void cText::SetText(const wchar_t* t) {
  // The copy is finished before the old buffer is freed, so t may point into the label's own text.
  text = t ? CopyText(t) : nullptr;
  ++textVersion;
}

void cText::AppendText(const wchar_t* t) {
  if (!t) return;
  if (!text) {
    SetText(t);
    return;
  }
  text = CopyText(text.get(), t);
  ++textVersion;
}

cText* cText::SetFont(cFont* f) {
  font = f;
  return this;
}

cText* cText::SetFormat(int f) {
  format = f;
  return this;
}

cText* cText::SetScaleOnResize(bool on) {
  scaleOnResize = on;
  return this;
}

cText* cText::SetPixelSnap(bool on) {
  pixelSnap = on;
  return this;
}

void cText::SetOutline(float alpha, int thicknessPx, uint32_t argb) {
  outlineOn = true;
  outlineAlpha = alpha;
  outlineThickness = thicknessPx < 0 ? 0 : thicknessPx;
  outlineColor = argb;
}

// A colour of 0xFFFFFF or below asks for the label's own colour.
void cText::SetShadow(float alpha, const Vec2& offset, uint32_t color, const Vec2& scale) {
  shadowOn = true;
  shadowAlpha = alpha;
  shadowOffset = offset;
  shadowScale = scale;
  shadowColor = color > 0xFFFFFFu ? color : ColorFromFloats(1, st.red, st.green, st.blue);
  if (scale.x != 1 || scale.y != 1) {
    D3DXMatrixScaling(&shadowScaleMatrix, st.size.x / baseSize.x * scale.x, st.size.y / baseSize.y * scale.y, 1);
    shadowScaling = true;
  }
}

// PrepareDraw is not called here, so the label's rotation and scale matrices are not handed to the
// font for measuring.
plat::Rect* cText::GetTextRect(plat::Rect* out) {
  *out = plat::Rect();
  if (!font) return out;
  *out = font->DrawText(text ? text.get() : L"", st.position.x + st.offset.x, st.position.y + st.offset.y,
                        st.size.x, st.size.y, format | DT_CALCRECT, 0, pixelSnap);
  return out;
}

iGUIComponent* cText::SetSize(const Vec2& size) {
  if (!scaleOnResize) {
    iGUIComponent::SetSize(size);
    baseSize = size;
    return this;
  }
  // Factors come from baseSize, not from the last size, so repeated calls do not pile up: with a
  // base of 2 x 1, a size of 3 x 1 gives 1.5 and 1, and 2 x 1 gives 1 and 1 again. Neither side of
  // baseSize may be zero.
  float sx = size.x / baseSize.x, sy = size.y / baseSize.y;
  D3DXMatrixScaling(&textScaleMatrix, sx, sy, 1);
  textScaling = true;
  D3DXMatrixScaling(&shadowScaleMatrix, sx * shadowScale.x, sy * shadowScale.y, 1);
  shadowScaling = true;
  return this;
}

void cText::SetRotation(float angle) { iGUIComponent::SetRotation(angle); }

void cText::SetRotationAbout(float angle, const Vec2& pivot) {
  SetRotation(angle);
  st.rotationPivot = pivot;
  st.pivotSet = true;
}

void cText::SaveState() {
  // RestoreState casts stateClone to cText, so the clone is asked for by this type before the base
  // class saves.
  cText* clone = EnsureClone<cText>();
  iGUIComponent::SaveState();
  clone->baseSize = baseSize;
  clone->textScaling = textScaling;
  clone->shadowScaling = shadowScaling;
  clone->textScaleMatrix = textScaleMatrix;
  clone->shadowScaleMatrix = shadowScaleMatrix;
  clone->shadowScale = shadowScale;
  clone->pixelSnap = pixelSnap;
  clone->scaleOnResize = scaleOnResize;
}

void cText::RestoreState() {
  if (!stateClone) return;
  iGUIComponent::RestoreState();
  cText* clone = static_cast<cText*>(stateClone);
  baseSize = clone->baseSize;
  textScaling = clone->textScaling;
  shadowScaling = clone->shadowScaling;
  textScaleMatrix = clone->textScaleMatrix;
  shadowScaleMatrix = clone->shadowScaleMatrix;
  shadowScale = clone->shadowScale;
  pixelSnap = clone->pixelSnap;
  scaleOnResize = clone->scaleOnResize;
}

void cText::Render() {
  if (!font || !text) return;
  // The queue gets the address of a member, so the label must live until the batch is drawn.
  sprite.text = this;
  if (cGUIManager* manager = cGUIManager::GetInstance()) manager->QueueSprite(&sprite);
}

// The font's settings last for one draw, so they are given before each.
void cText::PrepareDraw(const D3DXMATRIX* parent) {
  if (st.rotated) font->SetNextTransform(&st.rotationMatrix, st.pivotSet, st.pivotSet ? st.rotationPivot : Vec2(0, 0));
  font->SetNextFilter(sprite.filter);
  if (parent) font->SetNextParentTransform(parent);
}

void cText::DrawText() {
  // Tested again because the font or text may have been taken away since Render queued the record.
  if (!font || !text) return;
  float alpha = GetEffectiveAlpha();
  if (alpha <= 0.001f) return;
  float x = st.position.x + st.offset.x, y = st.position.y + st.offset.y;
  float w = st.size.x, h = st.size.y;
  const wchar_t* s = text.get();
  if (outlineOn) {
    Vec2 t;
    PixelsToWorldSize(&t, outlineThickness, outlineThickness);
    uint32_t colour = WithAlpha(outlineColor, alpha * outlineAlpha);
    const Vec2 shifts[4] = {{t.x, t.y}, {t.x, -t.y}, {-t.x, -t.y}, {-t.x, t.y}};
    for (const Vec2& d : shifts) {
      PrepareDraw(nullptr);
      font->DrawText(s, x + d.x, y + d.y, w, h, format, colour, pixelSnap);
    }
  }
  if (shadowOn) {
    PrepareDraw(shadowScaling ? &shadowScaleMatrix : nullptr);
    // The y offset is subtracted, so a positive one drops the shadow: y 5 with offset 0.1 draws at
    // 4.9.
    font->DrawText(s, x + shadowOffset.x, y - shadowOffset.y, w, h, format, WithAlpha(shadowColor, alpha * shadowAlpha),
                   pixelSnap);
  }
  PrepareDraw(textScaling ? &textScaleMatrix : nullptr);
  font->DrawText(s, x, y, w, h, format, ColorFromFloats(alpha, st.red, st.green, st.blue), pixelSnap);
}
