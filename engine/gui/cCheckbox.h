#pragma once

#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/iGUIComponent.h"

// A picture with two looks that flips between them on every click; the
// flip comes before the click event is posted, so its handler reads the
// new state.
class cCheckbox : public iGUIComponent {
 public:
  cCheckbox* Create(int group, int id, cTexture* checkedTexture, cTexture* uncheckedTexture, const Vec2& pos,
                    const Vec2& size);
  bool IsChecked() const { return checked; }
  void SetChecked(bool on) { checked = on; }
  void Toggle() { checked = !checked; }
  void SetTextures(cTexture* checkedTexture, cTexture* uncheckedTexture);
  cTexture* GetCheckedTexture() const { return checkedTex; }
  cTexture* GetUncheckedTexture() const { return uncheckedTex; }

  int OnHover(float x, float y) override;
  int OnLButtonUp(float x, float y) override;
  int OnLButtonHeld(float x, float y) override;
  void Render() override;
  bool HitTestPixel(float x, float y) override;
  using iGUIComponent::SetRenderStates;
  void SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                       int colorArg2) override;
  void SetTextureFilter(int filter) override { sprite.filter = filter; }
  void SaveState() override;
  void RestoreState() override;
  cCheckbox* AsCheckbox() override { return this; }

  const cSprite& GetSprite() const { return sprite; }

 private:
  cSprite sprite;
  bool checked = false;
  cTexture* checkedTex = nullptr;
  cTexture* uncheckedTex = nullptr;
};
