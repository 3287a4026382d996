#pragma once

// Payload of EV_SHOW_POPUP_ONCE (108081): a popup shown once per profile,
// remembered by a bit of a flag word (normally the sender's scene bits).
struct cFlagBinding {
  int menuId = -1;
  int* flags = nullptr;  // null: shown every time
  int bit = 0;
  bool pulse = true;
};
