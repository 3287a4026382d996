#pragma once

#include "engine/core/cLog.h"

// Error lines of the point emitter ("--->Error in file: cEmitterP, on line:<n>").
namespace emitterp_log {

inline constexpr wchar_t kSource[] = L"cEmitterP";

inline constexpr cLogLine kOffsetWithoutPoints{kSource, 25};
inline constexpr cLogLine kNoFileName{kSource, 72};
inline constexpr cLogLine kCannotOpen{kSource, 85};  // the points stay
inline constexpr cLogLine kNoPoints{kSource, 119};   // a section missing or empty: nothing spawns

}  // namespace emitterp_log
