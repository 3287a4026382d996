#pragma once

#include "engine/core/cLog.h"

// Error lines of the archive list ("--->Error in file: cPAKFileManager, on line:<n>").
namespace pakfilemanager_log {

inline constexpr wchar_t kSource[] = L"cPAKFileManager";

inline constexpr cLogLine kAlreadyAdded{kSource, 15};
inline constexpr cLogLine kOpenFailed{kSource, 24};  // follows the "error in pak file:" line
inline constexpr cLogLine kNotFound{kSource, 107};   // a selected path that was never added
inline constexpr cLogLine kPreloadFailed{kSource, 114};

}  // namespace pakfilemanager_log
