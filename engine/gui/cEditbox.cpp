/*
 * Keeps the typed characters in a vector and turns them into a display string, cursor included,
 * each time the box is drawn. Input arrives through OnLButtonUp, which gives the focus, and
 * OnChar, which edits the vector after its filters. The box draws nothing of its own: a background
 * and a label do, so the setters for place, colour and alpha pass their values on to both. The
 * label's rectangle is derived from the box's position, size and text scale, and has to be worked
 * out again when one of the first two changes.
 */
#include "engine/gui/cEditbox.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

cEditbox* cEditbox::Create(int group, int id, cTexture* bg, const Vec2& pos, const Vec2& size, const Vec2& scale,
                           cFont* font, int format, const wchar_t* text) {
  // The base versions are called by name because the overrides here would also move the two parts,
  // which are created only below. Position, size and text scale must be set before TextAreaCorner
  // and TextAreaSize are used for the label.
  iGUIComponent::SetPosition(pos);
  iGUIComponent::SetSize(size);
  textScale = scale;
  st.group = group;
  SetId(id);
  background.Create(0, 0, bg, pos, size);
  label.Create(0, 0, font, format, TextAreaCorner(), TextAreaSize(), nullptr);
  if (text) SetText(text);
  return this;
}

Vec2 cEditbox::TextAreaSize() const { return Vec2(st.size.x * textScale.x, st.size.y * textScale.y); }

// The text area sits centred in the box.
Vec2 cEditbox::TextAreaCorner() const {
  Vec2 area = TextAreaSize();
  // Y grows upwards, so the inset is subtracted to go down. A 200x40 box at (100, 300) with scale
  // (0.9, 0.5) has a 180x20 area, whose corner is (110, 290).
  return Vec2(st.position.x + std::fabs(st.size.x - area.x) / 2, st.position.y - std::fabs(st.size.y - area.y) / 2);
}

// Replaces the content as given: the ranges, limits and case rule of OnChar are not applied. Null
// leaves the old text.
void cEditbox::SetText(const wchar_t* text) {
  if (!text) return;
  typed.assign(text, text + std::wcslen(text));
}

void cEditbox::SetInt(int n) {
  wchar_t s[32];
  std::swprintf(s, 32, L"%i", n);
  SetText(s);
}

void cEditbox::SetFloat(float x) {
  // The largest float has 39 digits before the point; with sign, point and three decimals that is
  // 44 characters, so 64 hold any value.
  wchar_t s[64];
  std::swprintf(s, 64, L"%.3f", double(x));
  SetText(s);
}

const wchar_t* cEditbox::GetText() {
  if (typed.empty()) return nullptr;
  // The vector has no terminating zero, so the text is copied to a member string that outlives the
  // call. GetInt and GetFloat come through here too and also replace it.
  buffer.assign(typed.begin(), typed.end());
  return buffer.c_str();
}

// An empty box reads as 1: callers use it for counts that must not be 0.
int cEditbox::GetInt() {
  const wchar_t* t = GetText();
  // Only an empty box gives 1. Text that does not start with a number gives 0, and "12ab" gives
  // 12.
  return t ? int(std::wcstol(t, nullptr, 10)) : 1;
}

float cEditbox::GetFloat() {
  const wchar_t* t = GetText();
  return t ? std::wcstof(t, nullptr) : 1.0f;
}

// Both ends are included and the ranges add up; with none set, every character passes.
void cEditbox::AddCharRange(wchar_t first, wchar_t last) { ranges.emplace_back(first, last); }

// A negative count means no limit; 0 refuses all typing.
cEditbox* cEditbox::SetMaxChars(int count) { maxChars = count; return this; }
cEditbox* cEditbox::SetMaxTextWidth(int pixels) { maxTextWidth = pixels; return this; }
// Mode 1 makes the first character upper case and the rest lower case; other values leave them as
// typed.
cEditbox* cEditbox::SetCaseMode(int mode) { caseMode = mode; return this; }
cEditbox* cEditbox::SetCursorChar(wchar_t ch) { cursorChar = ch; return this; }
cEditbox* cEditbox::SetCursorPeriod(float seconds) { cursorPeriod = seconds; return this; }
cEditbox* cEditbox::SetPassword() { password = true; return this; }
cEditbox* cEditbox::SetFocus(bool on) { focus = on; return this; }

// The cursor is hidden for the first period and shown for the next; in its
// place a space keeps the text's width. In password mode every character
// but the last of the result is a '*'.
std::wstring cEditbox::BuildDisplayText(bool withCursor) {
  std::wstring out(typed.begin(), typed.end());
  if (withCursor) {
    bool shown = false;
    if (focus) {
      cursorTimer.Update();
      float t = cursorTimer.GetTime();
      shown = t > cursorPeriod;
      // With a period of 0.4 the cursor is hidden up to 0.4 s, then shown until a call finds the
      // time past 0.8 s. That call still shows it, as `shown` is already set.
      if (t > 2 * cursorPeriod) cursorTimer.Reset();
    }
    out.push_back(shown ? cursorChar : L' ');
  }
  // The spared last place is the cursor's when there is one: "abc" gives "***|", but "**c" without
  // a cursor. Writing i + 1 < size keeps an empty string from wrapping the unsigned size.
  if (password)
    for (size_t i = 0; i + 1 < out.size(); ++i) out[i] = L'*';
  return out;
}

int cEditbox::OnLButtonUp(float, float) {
  focus = true;
  return st.clickEvent;
}

int cEditbox::OnChar(wchar_t ch) {
  if (!focus) return st.charEvent;
  if (ch == 27) return -1;  // Escape posts nothing
  if (ch == 13) {
    focus = false;
    return st.charEvent;
  }
  // Handled ahead of the filters, so that a full box or a range without this code can still be
  // erased.
  if (ch == 8) {
    if (!typed.empty()) typed.pop_back();
    return st.charEvent;
  }
  // The ranges see the character as typed, before the case rule: with only a to z and mode 1, a
  // first 'b' is stored as 'B', while a typed 'B' is refused.
  if (!ranges.empty()) {
    bool accepted = false;
    for (const auto& r : ranges) accepted = accepted || (r.first <= ch && ch <= r.second);
    if (!accepted) return st.charEvent;
  }
  if (maxChars >= 0 && int(typed.size()) >= maxChars) return st.charEvent;
  if (caseMode == 1) ch = typed.empty() ? wchar_t(std::towupper(wint_t(ch))) : wchar_t(std::towlower(wint_t(ch)));
  typed.push_back(ch);
  // The character is added first and taken back if the whole text is then too wide. The first one
  // is not measured, so a narrow limit still lets one in.
  if (maxTextWidth > 0 && typed.size() > 1) {
    // A trailing space has no width in the font's measure: a full stop
    // stands in for it.
    bool replaced = ch == L' ';
    if (replaced) typed.back() = L'.';
    label.SetText(BuildDisplayText(false).c_str());
    plat::Rect r;
    label.GetTextRect(&r);
    if (r.right - r.left > maxTextWidth) typed.pop_back();
    else if (replaced) typed.back() = L' ';
  }
  return st.charEvent;
}

void cEditbox::Render() {
  // Set anew on each draw, which also replaces the text OnChar left in the label after measuring
  // and moves the cursor's blinking on.
  label.SetText(BuildDisplayText(true).c_str());
  background.Render();
  label.Render();
}

void cEditbox::SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                               int colorArg2) {
  background.SetRenderStates(addressMode, srcBlend, destBlend, colorOp, colorArg1, colorArg2);
}

void cEditbox::SetTextureFilter(int filter) {
  background.SetTextureFilter(filter);
  label.SetTextureFilter(filter);
}

void cEditbox::SetTexCoord(int corner, const Vec2& uv) {
  iGUIComponent::SetTexCoord(corner, uv);
  background.SetTexCoord(corner, uv);
}

void cEditbox::SetRotation(float angle) {
  iGUIComponent::SetRotation(angle);
  background.SetRotation(angle);
  label.SetRotation(angle);
}

void cEditbox::SetRotationAbout(float angle, const Vec2& pivot) {
  iGUIComponent::SetRotationAbout(angle, pivot);
  background.SetRotationAbout(angle, pivot);
  label.SetRotationAbout(angle, pivot);
}

iGUIComponent* cEditbox::SetAlpha(float alpha) {
  iGUIComponent::SetAlpha(alpha);
  background.SetAlpha(alpha);
  label.SetAlpha(alpha);
  return this;
}

void cEditbox::PushAlphaModifier(float factor) {
  background.PushAlphaModifier(factor);
  label.PushAlphaModifier(factor);
}

void cEditbox::ClearAlphaModifiers() {
  iGUIComponent::ClearAlphaModifiers();
  background.ClearAlphaModifiers();
  label.ClearAlphaModifiers();
}

void cEditbox::SetColor(float r, float g, float b) {
  iGUIComponent::SetColor(r, g, b);
  background.SetColor(r, g, b);
  label.SetColor(r, g, b);
}

// A permanent offset moves the box through SetPosition, which already
// places both parts; passing it on as well would move them twice.
void cEditbox::SetOffset(const Vec2& v, bool permanent) {
  iGUIComponent::SetOffset(v, permanent);
  if (permanent) return;
  background.SetOffset(v, permanent);
  label.SetOffset(v, permanent);
}

void cEditbox::AddOffset(const Vec2& v) {
  iGUIComponent::AddOffset(v);
  background.AddOffset(v);
  label.AddOffset(v);
}

iGUIComponent* cEditbox::SetPosition(const Vec2& pos) {
  // The base goes first: TextAreaCorner reads the position it stores.
  iGUIComponent::SetPosition(pos);
  background.SetPosition(pos);
  label.SetPosition(TextAreaCorner());
  return this;
}

iGUIComponent* cEditbox::SetSize(const Vec2& size) {
  iGUIComponent::SetSize(size);
  background.SetSize(size);
  // The inset depends on the size, so the label moves as well: at a scale of 0.9, widening from
  // 200 to 300 takes it from 10 to 15.
  label.SetPosition(TextAreaCorner());
  label.SetSize(TextAreaSize());
  return this;
}

void cEditbox::SaveState() {
  EnsureClone<cEditbox>();
  iGUIComponent::SaveState();
  background.SaveState();
  label.SaveState();
}

void cEditbox::RestoreState() {
  // Without an earlier SaveState there is nothing to go back to, and both parts are left alone
  // too.
  if (!stateClone) return;
  iGUIComponent::RestoreState();
  background.RestoreState();
  label.RestoreState();
}

void cEditbox::SetClipRect(const Rect4f& rect, bool relative) {
  iGUIComponent::SetClipRect(rect, relative);
  background.SetClipRect(rect, relative);
}

iGUIComponent* cEditbox::DisableClip() {
  background.DisableClip();
  return this;
}
