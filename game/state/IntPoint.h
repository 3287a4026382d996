#pragma once

// A position in whole pixels, as the story tables give them.
struct IntPoint {
  int x = -1;
  int y = -1;
};
