#pragma once

#include "engine/core/cLog.h"

// Error lines of the helpers ("--->Error in file: utils, on line:<n>").
namespace utils_log {

inline constexpr wchar_t kSource[] = L"utils";

// Reading a section of a point list.
inline constexpr cLogLine kPointsNullFile{kSource, 20};
inline constexpr cLogLine kPointsNullEndKey{kSource, 26};
inline constexpr cLogLine kPointsUnreadable{kSource, 45};
inline constexpr cLogLine kPointsNoSection{kSource, 82};  // the begin line is not in the file

inline constexpr cLogLine kSplitPathNull{kSource, 251};
inline constexpr cLogLine kSplitPathANull{kSource, 328};
inline constexpr cLogLine kReadWholeFileCannotOpen{kSource, 718};

}  // namespace utils_log
