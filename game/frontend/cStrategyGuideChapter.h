#pragma once

#include <string>
#include <vector>

#include "game/frontend/cStrategyGuidePage.h"

// One chapter of the strategy guide: its title as written and its pages.
struct cStrategyGuideChapter {
  std::wstring title;
  std::vector<cStrategyGuidePage> pages;
};
