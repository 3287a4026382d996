/*
 * Runs a horizontal slider made of two components, a track and a thumb, with value as the thumb's
 * place along the track. Control flows both ways through Drag: a pointer moves the thumb and sets
 * value, while PlaceThumb turns value into a thumb place with placing set, so that value is left
 * alone. Changes of look, rotation, offset and clipping are passed on to both parts, which do the
 * drawing.
 */
#include "engine/gui/cTrackbar.h"

#include <algorithm>

cTrackbar* cTrackbar::Create(int group, int id, cTexture* trackTexture, cTexture* thumbTexture, const Vec2& pos,
                             const Vec2& trackSize, const Vec2& thumbSize) {
  st.group = group;
  SetId(id);
  track.Create(0, 0, trackTexture, pos, trackSize);
  thumb.Create(0, 0, thumbTexture, pos, thumbSize);
  iGUIComponent::SetPosition(pos);
  iGUIComponent::SetSize(trackSize);
  return this;
}

// The drawn thumb follows the track's offset: it is placed from the
// track's position, and the offset both share is added when drawing.
void cTrackbar::Drag(float x, float y, bool unrotate) {
  if (unrotate) {
    // A pointer is in drawn space: take the shared drawing offset off.
    track.RotatePoint(&x, &y, true);
    x -= track.GetOffset()->x;
  }
  const Vec2& tp = *track.GetPosition();
  const Vec2& ts = *track.GetSize();
  const Vec2& hs = *thumb.GetSize();
  // The thumb's centre stays half a thumb inside each end. With a track at x 10, 100 wide, and a
  // thumb 20 wide, it runs from 20 to 100, and x = 60 gives (60 - 10 - 10) / 80 = 0.5. A thumb
  // wider than the track ends at maxX with value 0.
  float minX = tp.x + hs.x / 2, maxX = tp.x + ts.x - hs.x / 2;
  if (x < minX) x = minX;
  if (x > maxX) x = maxX;
  Vec2 trackCentre;
  track.GetCenter(&trackCentre);
  thumb.SetCenter(Vec2(x, trackCentre.y));
  // While placing, value is the source: working it out again from the clamped x would overwrite
  // what SetValue was given.
  if (!placing) {
    float span = ts.x - hs.x;
    value = span > 0 ? (x - tp.x - hs.x / 2) / span : 0.0f;
  }
}

cTrackbar* cTrackbar::SetValue(float v) {
  value = v;
  PlaceThumb();
  return this;
}

void cTrackbar::PlaceThumb() {
  const Vec2& tp = *track.GetPosition();
  const Vec2& ts = *track.GetSize();
  const Vec2& hs = *thumb.GetSize();
  placing = true;
  // The reverse of Drag's sum: 0.5 on that track gives 10 + 10 + 0.5 * 80 = 60. The y is not used
  // without unrotating.
  Drag(tp.x + hs.x / 2 + value * (ts.x - hs.x), 0, false);
  placing = false;
}

int cTrackbar::OnLButtonHeld(float x, float y) {
  Drag(x, y, true);
  return st.heldEvent;
}

int cTrackbar::OnLButtonUp(float x, float y) {
  // A last drag brings value up to the release point before the click event is returned.
  Drag(x, y, true);
  return st.clickEvent;
}

void cTrackbar::Render() {
  // Track first, so that the thumb is drawn after it.
  track.Render();
  thumb.Render();
}

void cTrackbar::SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                                int colorArg2) {
  track.SetRenderStates(addressMode, srcBlend, destBlend, colorOp, colorArg1, colorArg2);
  thumb.SetRenderStates(addressMode, srcBlend, destBlend, colorOp, colorArg1, colorArg2);
}

void cTrackbar::SetTextureFilter(int filter) {
  track.SetTextureFilter(filter);
  thumb.SetTextureFilter(filter);
}

void cTrackbar::SetTexCoord(int corner, const Vec2& uv) {
  iGUIComponent::SetTexCoord(corner, uv);
  track.SetTexCoord(corner, uv);
  thumb.SetTexCoord(corner, uv);
}

void cTrackbar::SetRotation(float angle) {
  iGUIComponent::SetRotation(angle);
  track.SetRotation(angle);
  Vec2 c;
  track.GetCenter(&c);
  // Turned about its own centre, the thumb would leave the line of the turned track.
  thumb.SetRotationAbout(angle, c);
}

void cTrackbar::SetRotationAbout(float angle, const Vec2& pivot) {
  iGUIComponent::SetRotationAbout(angle, pivot);
  track.SetRotationAbout(angle, pivot);
  thumb.SetRotationAbout(angle, pivot);
}

iGUIComponent* cTrackbar::SetAlpha(float alpha) {
  iGUIComponent::SetAlpha(alpha);
  track.SetAlpha(alpha);
  thumb.SetAlpha(alpha);
  return this;
}

void cTrackbar::PushAlphaModifier(float factor) {
  track.PushAlphaModifier(factor);
  thumb.PushAlphaModifier(factor);
}

void cTrackbar::ClearAlphaModifiers() {
  iGUIComponent::ClearAlphaModifiers();
  track.ClearAlphaModifiers();
  thumb.ClearAlphaModifiers();
}

void cTrackbar::SetColor(float r, float g, float b) {
  iGUIComponent::SetColor(r, g, b);
  track.SetColor(r, g, b);
  thumb.SetColor(r, g, b);
}

// A permanent offset moves the slider through SetPosition, which moves the
// track and re-places the thumb. A drawing offset goes to the track and to
// the thumb alike, so the thumb stays on the track.
void cTrackbar::SetOffset(const Vec2& v, bool permanent) {
  iGUIComponent::SetOffset(v, permanent);
  if (permanent) return;
  track.SetOffset(v, false);
  thumb.SetOffset(v, false);
}

void cTrackbar::AddOffset(const Vec2& v) {
  iGUIComponent::AddOffset(v);
  track.AddOffset(v);
  thumb.AddOffset(v);
}

iGUIComponent* cTrackbar::SetPosition(const Vec2& pos) {
  // The track moves first because PlaceThumb reads its position.
  track.SetPosition(pos);
  value = std::clamp(value, 0.0f, 1.0f);
  PlaceThumb();
  iGUIComponent::SetPosition(pos);
  return this;
}

iGUIComponent* cTrackbar::SetSize(const Vec2& size) {
  // Taken before the track is resized, since the thumb grows by the same ratio: a track going from
  // 100 to 200 wide turns a 20 wide thumb into 40. A zero old side keeps the thumb's.
  const Vec2 old = *track.GetSize();
  iGUIComponent::SetSize(size);
  track.SetSize(size);
  const Vec2 thumbSize = *thumb.GetSize();
  float sx = old.x != 0 ? size.x / old.x : 1, sy = old.y != 0 ? size.y / old.y : 1;
  thumb.SetSize(Vec2(thumbSize.x * sx, thumbSize.y * sy));
  return this;
}

void cTrackbar::SaveState() {
  EnsureClone<cTrackbar>();
  iGUIComponent::SaveState();
  track.SaveState();
  thumb.SaveState();
}

void cTrackbar::RestoreState() {
  // Without a saved state the parts are left alone too.
  if (!stateClone) return;
  iGUIComponent::RestoreState();
  track.RestoreState();
  thumb.RestoreState();
}

// Render draws just the two parts, so clipping the base alone would not cut the picture.
void cTrackbar::SetClipRect(const Rect4f& rect, bool relative) {
  iGUIComponent::SetClipRect(rect, relative);
  track.SetClipRect(rect, relative);
  thumb.SetClipRect(rect, relative);
}
