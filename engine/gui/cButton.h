#pragma once

#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/iGUIComponent.h"

// A picture with three looks (normal, hover, pressed) that follows the
// mouse. The look lasts one frame: input sets it before drawing, drawing
// puts it back to normal.
class cButton : public iGUIComponent {
 public:
  enum { STATE_NORMAL = 0, STATE_HOVER = 1, STATE_PRESSED = 2 };

  cButton* Create(int group, int id, cTexture* normal, cTexture* hover, cTexture* pressed, const Vec2& pos,
                  const Vec2& size);
  void SetTextures(cTexture* normal, cTexture* hover, cTexture* pressed);
  cTexture* GetNormalTexture() const { return normalTexture; }
  cTexture* GetHoverTexture() const { return hoverTexture; }
  cTexture* GetPressedTexture() const { return pressedTexture; }
  void SetState(int s) { state = s; }
  int GetState() const { return state; }

  int OnHover(float x, float y) override;
  int OnLButtonUp(float x, float y) override;
  int OnLButtonHeld(float x, float y) override;
  void Render() override;
  bool HitTest(float x, float y) override { return iGUIComponent::HitTest(x, y); }
  bool HitTestPixel(float x, float y) override;
  using iGUIComponent::SetRenderStates;
  void SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                       int colorArg2) override;
  void SetTextureFilter(int filter) override { sprite.filter = filter; }
  void SaveState() override;
  void RestoreState() override;
  cButton* AsButton() override { return this; }

  const cSprite& GetSprite() const { return sprite; }

 private:
  cSprite sprite;
  int state = STATE_NORMAL;
  cTexture* normalTexture = nullptr;
  cTexture* hoverTexture = nullptr;
  cTexture* pressedTexture = nullptr;
};

// Fills a button-like sprite from the component: the box, the texture
// coordinates, the colour, the rotation and the texture with its colour
// stage (modulate with a picture, flat diffuse without). False when the
// drawn alpha is 0.001 or less and nothing is to be drawn.
bool FillComponentSprite(const iGUIComponent::cState& st, float alpha, cTexture* texture, cSprite* sprite);
