#pragma once

#include "engine/core/cLog.h"

// Error lines of the texture-rectangle helper ("--->Error in file: utils2, on line:<n>").
namespace utils2_log {

inline constexpr wchar_t kSource[] = L"utils2";

inline constexpr cLogLine kNoComponent{kSource, 17};
inline constexpr cLogLine kNegativeWidth{kSource, 26};
inline constexpr cLogLine kNegativeHeight{kSource, 32};

}  // namespace utils2_log
