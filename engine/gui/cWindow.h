#pragma once

#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/iGUIComponent.h"

// The plain picture: one textured quad drawn through one sprite record.
// Backgrounds, objects, overlays and panels are windows; the animated
// windows and the hot link build on it, and the edit box and the trackbar
// draw through windows they hold.
class cWindow : public iGUIComponent {
 public:
  cWindow() = default;
  ~cWindow() override = default;

  cWindow* Create(int group, int id, cTexture* texture, const Vec2& pos, const Vec2& size);
  virtual cWindow* SetTexture(cTexture* texture);
  cTexture* GetTexture() const { return sprite.texture; }

  void Render() override;
  bool HitTestPixel(float x, float y) override;
  D3DXVECTOR3* GetPixelColor(D3DXVECTOR3* out, float x, float y) override;
  using iGUIComponent::SetRenderStates;
  void SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                       int colorArg2) override;
  void SetTextureFilter(int filter) override;
  void SaveState() override;
  void RestoreState() override;
  cWindow* AsWindow() override { return this; }

  // Cuts the other window's picture out of this one's alpha, centred where
  // the other window sits.
  void CutOutWindow(cWindow* other);

  const cSprite& GetSprite() const { return sprite; }

 protected:
  // Fills the sprite from the component and queues it (nothing when the
  // drawn alpha is 0.001 or less). The animated atlas window draws its
  // trimmed frame by giving its own rectangle.
  void DrawSprite(const Vec2& topLeft, const Vec2& size);
  cSprite sprite;
};

// Shows a pixel rectangle (left, top, right, bottom; y down) of the
// component's texture on it; the component must have its texture's size.
void SetTextureRect(iGUIComponent* component, const int rect[4]);
