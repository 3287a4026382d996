#pragma once

// Payload of EV_BUILD_DIALOG_FRAME (108000): a decorated border frame the
// main menu builds in a menu. The pieces take consecutive component ids from
// firstComponentId: +0..+7 border, +8 close button, +9..+13 ornaments, +14 title plate.
struct cDialogFrameDesc {
  int width = 256;  // pixels of the 1024 by 768 design screen
  int height = 256;
  int menuId = -1;
  int firstComponentId = -1;
  int centerX = 512;
  int centerY = 384;
  bool closeButton = true;
  int closeEvent = -1;  // posted when the close button is clicked
  bool decorUpper = true;
  bool decorTopLeft = true;
  bool decorTopRight = true;
  bool decorBottomLeft = true;
  bool decorBottomRight = true;
  bool title = true;
};
