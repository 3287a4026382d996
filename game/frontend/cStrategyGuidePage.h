#pragma once

#include <string>
#include <vector>

#include "game/frontend/cStrategyGuideImage.h"

// One page of the strategy guide: its screenshots and its paragraphs (every
// list item of the page in file order, '^' already turned into a line feed).
struct cStrategyGuidePage {
  std::vector<cStrategyGuideImage> pictures;
  std::vector<std::wstring> texts;
};
