#pragma once

#include <cstdint>
#include <memory>

#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/iGUIComponent.h"

// A wide-character text on screen, laid out and drawn by its font in the
// component's box with Windows DrawText flags. Drawn in up to three passes
// (outline copies, drop shadow, the text) with the label's alpha, colour
// and rotation. The label queues a text record, and the batcher calls
// DrawText back at that place in the drawing order. By default a later
// change of size scales the glyphs instead of re-laying the text, so size
// tweens enlarge and shrink the lettering.
class cText : public iGUIComponent {
 public:
  static constexpr int DT_CALCRECT = 0x400;

  cText();
  ~cText() override = default;

  cText* Create(int group, int id, cFont* font, int format, const Vec2& pos, const Vec2& size,
                const wchar_t* text);
  void SetText(const wchar_t* text);
  void AppendText(const wchar_t* text);
  // The label's own buffer (null when none); valid until the text changes.
  wchar_t* GetText() { return text.get(); }
  // Grows with every SetText and AppendText, so a holder of the buffer can
  // tell that it has been replaced.
  unsigned GetTextVersion() const { return textVersion; }
  cText* SetFont(cFont* f);
  cFont* GetFont() const { return font; }
  cText* SetFormat(int f);
  int GetFormat() const { return format; }
  cText* SetScaleOnResize(bool on);
  cText* SetPixelSnap(bool on);
  void SetOutline(float alpha, int thicknessPx, uint32_t argb);
  void DisableOutline() { outlineOn = false; }
  void SetShadow(float alpha, const Vec2& offset, uint32_t color, const Vec2& scale);
  void DisableShadow() { shadowOn = false; }
  plat::Rect* GetTextRect(plat::Rect* out);

  iGUIComponent* SetSize(const Vec2& size) override;
  void SetRotation(float angle) override;
  void SetRotationAbout(float angle, const Vec2& pivot) override;
  void SetTextureFilter(int filter) override { sprite.filter = filter; }
  void SaveState() override;
  void RestoreState() override;
  void Render() override;
  cText* AsText() override { return this; }

  // The call-back the batcher makes when it reaches the label's record.
  void DrawText();

  bool IsTextScaling() const { return textScaling; }
  const D3DXMATRIX& GetTextScaleMatrix() const { return textScaleMatrix; }
  const D3DXMATRIX& GetShadowScaleMatrix() const { return shadowScaleMatrix; }
  uint32_t GetShadowColor() const { return shadowColor; }
  const Vec2& GetBaseSize() const { return baseSize; }

 private:
  void PrepareDraw(const D3DXMATRIX* parent);

  cSprite sprite;
  cFont* font = nullptr;
  std::unique_ptr<wchar_t[]> text;
  unsigned textVersion = 0;
  int format = 0;
  bool outlineOn = false;
  int outlineThickness = 1;
  float outlineAlpha = 1;
  uint32_t outlineColor = 0xFF000000;
  bool shadowOn = false;
  Vec2 shadowOffset;
  float shadowAlpha = 1;
  uint32_t shadowColor = 0;
  Vec2 baseSize{1, 1};
  bool textScaling = false, shadowScaling = false;
  D3DXMATRIX textScaleMatrix, shadowScaleMatrix;
  Vec2 shadowScale{1, 1};
  bool pixelSnap = false;
  bool scaleOnResize = true;
};
