#pragma once

// The pieces of puzzle mode that the interface builds: the skip button of
// the bottom panel and the skip confirmation dialog.
namespace uiskip {

// The skip button, component 26 of MENU_UI_PANEL, in the hint button's
// place: hidden and disabled until puzzle mode.
void BuildSkipButton();
// MENU_SKIP_CONFIRM: the shade, the panel, Yes and No, the question and
// the frame the main menu builds (it is active while the interface loads).
void BuildSkipConfirm();

}  // namespace uiskip
