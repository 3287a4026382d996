#pragma once

#include "engine/core/cLog.h"

// Error lines of the path emitter ("--->Error in file: cEmitterB, on line:<n>").
namespace emitterb_log {

inline constexpr wchar_t kSource[] = L"cEmitterB";

// A particle's alpha byte outside 0..255, clamped.
inline constexpr cLogLine kAlphaAbove{kSource, 183};
inline constexpr cLogLine kAlphaBelow{kSource, 189};
inline constexpr cLogLine kNoPath{kSource, 206};  // the drawn position is not recomputed
inline constexpr cLogLine kNoFileName{kSource, 275};
inline constexpr cLogLine kCannotOpen{kSource, 288};

}  // namespace emitterb_log
