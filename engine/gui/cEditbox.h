#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/cTimer.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"

// A one-line text input: a background window with a label centred in it,
// the typed characters, a blinking cursor, optional limits (characters,
// width in pixels, accepted ranges), a capitalisation rule and a password
// mode. It takes characters only while it has the focus; a click gives the
// focus, Enter takes it away.
class cEditbox : public iGUIComponent {
 public:
  cEditbox* Create(int group, int id, cTexture* background, const Vec2& pos, const Vec2& size, const Vec2& textScale,
                   cFont* font, int format, const wchar_t* text);
  void SetText(const wchar_t* text);
  void SetInt(int n);
  void SetFloat(float x);
  void Clear() { typed.clear(); }
  // The typed characters (null when none); valid until the next call.
  const wchar_t* GetText();
  int GetInt();
  float GetFloat();
  void AddCharRange(wchar_t first, wchar_t last);
  cEditbox* SetMaxChars(int count);
  cEditbox* SetMaxTextWidth(int pixels);
  cEditbox* SetCaseMode(int mode);
  cEditbox* SetCursorChar(wchar_t ch);
  cEditbox* SetCursorPeriod(float seconds);
  cEditbox* SetPassword();
  cEditbox* SetFocus(bool on);
  bool HasFocus() const { return focus; }
  cText* GetTextComponent() { return &label; }
  cWindow* GetBackground() { return &background; }
  std::wstring BuildDisplayText(bool withCursor);

  int OnLButtonUp(float x, float y) override;
  int OnChar(wchar_t ch) override;
  bool HitTest(float x, float y) override { return background.HitTest(x, y); }
  void Render() override;
  using iGUIComponent::SetRenderStates;
  void SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                       int colorArg2) override;
  void SetTextureFilter(int filter) override;
  void SetTexCoord(int corner, const Vec2& uv) override;
  Vec2* GetTexCoord(int corner, Vec2* out) override { return background.GetTexCoord(corner, out); }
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
  iGUIComponent* DisableClip() override;
  cEditbox* AsEditbox() override { return this; }

 private:
  Vec2 TextAreaSize() const;
  Vec2 TextAreaCorner() const;

  cText label;
  cWindow background;
  bool focus = false;
  std::vector<wchar_t> typed;
  float cursorPeriod = 0.4f;
  cTimer cursorTimer{0};
  wchar_t cursorChar = L'|';
  std::wstring buffer;
  int maxChars = -1;
  Vec2 textScale{1, 1};
  int caseMode = 0;
  int maxTextWidth = -1;
  std::vector<std::pair<wchar_t, wchar_t>> ranges;
  bool password = false;
};
