#pragma once

#include "engine/core/cLog.h"

// Error lines of the GUI manager ("--->Error in file: cGUIManager, on line:<n>").
namespace guimanager_log {

inline constexpr wchar_t kSource[] = L"cGUIManager";

inline constexpr cLogLine kRestoredMenuGone{kSource, 128};  // a restored shown menu no longer exists
inline constexpr cLogLine kMenuExists{kSource, 207};        // a menu made twice
inline constexpr cLogLine kTransformWithoutComponent{kSource, 1075};

}  // namespace guimanager_log
