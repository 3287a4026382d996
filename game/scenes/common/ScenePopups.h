#pragma once

// The parts the scenes' pop-ups (the tutorial's steps, the tips) are made
// of, in the interface's look.
#include "engine/core/Vec2.h"

class cButton;
class cText;
class cWindow;

// A text of the loaded tables (`key`) in the interface's colour with a drop
// shadow one pixel down right, centred at `at`.
cText* AddPopupText(int menuId, int id, int font, int format, Vec2 box, const wchar_t* key, Vec2 at);
// The ornate frame with a title bar and no close button, centred on the
// design pixel (centreX, centreY).
void PostPopupFrame(int menuId, int width, int height, int centreX, int centreY);
// A black window over the whole screen in `group`, drawn at `opacity`.
cWindow* AddScreenShade(int menuId, int id, int group, float opacity);
// A button of the pictures <name>0.png to <name>2.png (full paths),
// centred at `at`.
cButton* AddPopupButton(int menuId, int id, const wchar_t* name, Vec2 at, int clickEvent);

// Text formats of cText.
inline constexpr int kTextWordBreak = 16;
inline constexpr int kTextCentredWordBreak = 21;
