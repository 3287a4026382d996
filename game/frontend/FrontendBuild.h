#pragma once

// The front end's one way to build and find the pieces of its screens: the
// shade and panel every dialog begins with, buttons from their three
// pictures, texts in the front end's look, dialog frames, and lookups that
// answer null (never crash) when a menu or component is missing. The main
// menu's screens and the extras share it.
#include "engine/core/Vec2.h"

class cButton;
class cCheckbox;
class cEditbox;
class cGUIMenu;
class cText;
class cTrackbar;
class cWindow;
class iGUIComponent;

namespace frontend {

// DrawText formats of the front end's texts.
enum : int {
  kFormatCentredLine = 5,      // centred both ways on one line
  kFormatLeftWrapped = 16,
  kFormatCentredWrapped = 17,  // centred across, word-wrapped
  kFormatRightWrapped = 18,
  kFormatMiddleWrapped = 20,   // left, vertically centred, word-wrapped
  kFormatMiddleWrappedNoClip = 276,  // the same, drawn past its box where glyphs reach out
  kFormatCentred = 21,         // centred both ways, word-wrapped
  kFormatCentredBottom = 22,
  kFormatSingleLineNoClip = 288,
};

// The first id of the border frame every front-end dialog gets.
constexpr int kFirstFramePiece = 512;

cGUIMenu* Menu(int menuId);
iGUIComponent* Find(int menuId, int componentId);
cText* FindText(int menuId, int componentId);
cButton* FindButton(int menuId, int componentId);
cCheckbox* FindCheckbox(int menuId, int componentId);
cEditbox* FindEditbox(int menuId, int componentId);
cTrackbar* FindTrackbar(int menuId, int componentId);
bool IsShown(int menuId);

// The front end's text look: warm light letters, (223, 193, 130) of 255,
// with a black drop shadow.
void StyleText(cText* text, float shadowAlpha, const Vec2& shadowOffset);

// A black window over the design area, 1024 by 1024 design pixels, in group
// 1, dimmed by the alpha modifier: the shade under a dialog.
cWindow* AddShade(int menuId, int componentId, float alpha);
// The panel picture centred on design pixel (512, 384), moved by `nudge`
// world units, at its own size unless a size in design pixels is given.
cWindow* AddPanel(int menuId, int componentId, const wchar_t* picture, int widthPx = 0, int heightPx = 0,
                  const Vec2& nudge = Vec2(0, 0));
// A button of three pictures (normal, hover, pressed) at the normal
// picture's size, top-left at the origin until placed.
cButton* AddButton(int menuId, int componentId, const wchar_t* normal, const wchar_t* hover,
                   const wchar_t* pressed, int clickEvent);
// The same for pictures named <stem>0.png, <stem>1.png and <stem>2.png.
cButton* AddButton(int menuId, int componentId, const wchar_t* stem, int clickEvent);
cText* AddText(int menuId, int componentId, int fontId, int format, const Vec2& topLeft, const Vec2& size,
               const wchar_t* text);

// The border frame of a dialog, centred on design pixel (512, centreY):
// the close button posts closeEvent (below 1: no button); of the six
// ornaments all (the title plate lies under the dialog's title), all but the
// title plate, or only the top-right one.
enum class eOrnaments { kAll, kAllButTitle, kTopRightOnly };
void BuildFrame(int menuId, int widthPx, int heightPx, int closeEvent, eOrnaments ornaments, int centreY = 384);

// Stops a sound and plays it again from the start in the effects category
// (a sound still playing would ignore a second play). The stop is the sound
// engine's stop without a fade, which also takes the sound off the engine's
// list of playing sounds: a bare channel stop would leave it listed, and
// every later play of it would be ignored.
void PlayFromStart(int soundId, float volume);

// A control's usable look (input on, no dimming) or unusable look (input
// off, dimmed by one alpha modifier).
void SetUsable(iGUIComponent* component, bool usable, float dimmedAlpha);

// A design-pixel distance as world units (x right, y up).
Vec2 Pixels(int x, int y);

}  // namespace frontend
