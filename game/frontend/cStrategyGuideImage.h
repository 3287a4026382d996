#pragma once

#include <string>

// One screenshot of a guide page: the picture's path under the guide's
// screens folder and where the viewer places it (a digit 0..9).
struct cStrategyGuideImage {
  std::wstring path;
  int position = 0;
};
