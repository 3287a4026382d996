#pragma once

#include "engine/gui/cWindow.h"

// A horizontal slider: a track window, a thumb window and a value from 0 to
// 1 that follows the thumb's place along the track. Holding the left
// button over the slider drags the thumb to the pointer.
class cTrackbar : public iGUIComponent {
 public:
  cTrackbar* Create(int group, int id, cTexture* trackTexture, cTexture* thumbTexture, const Vec2& pos,
                    const Vec2& trackSize, const Vec2& thumbSize);
  cTrackbar* SetValue(float value);
  float GetValue() const { return value; }
  cWindow* GetTrack() { return &track; }
  cWindow* GetThumb() { return &thumb; }

  int OnLButtonHeld(float x, float y) override;
  int OnLButtonUp(float x, float y) override;
  bool HitTest(float x, float y) override { return track.HitTest(x, y); }
  void Render() override;
  using iGUIComponent::SetRenderStates;
  void SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                       int colorArg2) override;
  void SetTextureFilter(int filter) override;
  void SetTexCoord(int corner, const Vec2& uv) override;
  Vec2* GetTexCoord(int corner, Vec2* out) override { return thumb.GetTexCoord(corner, out); }
  void SetRotation(float angle) override;
  void SetRotationAbout(float angle, const Vec2& pivot) override;
  iGUIComponent* SetAlpha(float alpha) override;
  void PushAlphaModifier(float factor) override;
  void ClearAlphaModifiers() override;
  void SetColor(float r, float g, float b) override;
  void SetOffset(const Vec2& v, bool permanent) override;
  void AddOffset(const Vec2& v) override;
  iGUIComponent* SetPosition(const Vec2& pos) override;
  iGUIComponent* SetSize(const Vec2& size) override;
  void SaveState() override;
  void RestoreState() override;
  void SetClipRect(const Rect4f& rect, bool relative) override;
  cTrackbar* AsTrackbar() override { return this; }

 private:
  // Moves the thumb's centre to x (in the track's unrotated frame), kept
  // on the track; recomputes the value unless placing.
  void Drag(float x, float y, bool unrotate);
  void PlaceThumb();

  cWindow track;
  cWindow thumb;
  float value = 0.5f;
  bool placing = false;
};
