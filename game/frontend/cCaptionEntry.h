#pragma once

#include <string>

// One timed caption of the interview video: the key of its text in the
// extras' page texts and the video frames that show it (both ends included).
struct cCaptionEntry {
  static constexpr size_t kMaxTextIdChars = 255;

  std::wstring textId = L"nothing";  // at most kMaxTextIdChars characters
  int startFrame = -1;
  int endFrame = -1;
};
