#pragma once

#include <string>

// One entry of a cTextTable: a text and the key it is found by.
struct cTextPair {
  std::wstring value;
  std::wstring key;
};
