#pragma once

// The saved state of one interface component.
struct cObjectState {
  int componentId = -1;
  int menuId = -1;
  bool visible = false;
  bool enabled = false;
  float alpha = 1.0f;
};
