#pragma once

#include "engine/core/cLog.h"

// Error lines of the menus ("--->Error in file: cGUIMenu, on line:<n>").
namespace guimenu_log {

inline constexpr wchar_t kSource[] = L"cGUIMenu";

inline constexpr cLogLine kMoveNextToItself{kSource, 1069};
inline constexpr cLogLine kDuplicateIds{kSource, 1165};  // the first pair of components with one id

}  // namespace guimenu_log
