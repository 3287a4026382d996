#pragma once

#include "engine/core/cLog.h"

// Error lines of the general particle emitter ("--->Error in file: cEmitter, on line:<n>").
namespace emitter_log {

inline constexpr wchar_t kSource[] = L"cEmitter";

// Reading the emission mask.
inline constexpr cLogLine kMaskWithoutTexture{kSource, 43};  // the old mask stays
inline constexpr cLogLine kMaskNoMemory{kSource, 60};
inline constexpr cLogLine kMaskLockFailed{kSource, 87};
inline constexpr cLogLine kMaskUnlockFailed{kSource, 113};  // the mask stays filled
// A particle's alpha byte outside 0..255, clamped.
inline constexpr cLogLine kAlphaAbove{kSource, 209};
inline constexpr cLogLine kAlphaBelow{kSource, 215};
// Spawning through the mask.
inline constexpr cLogLine kMaskColumnPastLast{kSource, 378};
inline constexpr cLogLine kMaskRowPastLast{kSource, 385};
inline constexpr cLogLine kOutsideMask{kSource, 392};      // the spawn step ends
inline constexpr cLogLine kMaskTriesRejected{kSource, 412};  // the spawn goes on
// An area with a side of 0 or less (the values stay).
inline constexpr cLogLine kCreateEmptyArea{kSource, 520};
inline constexpr cLogLine kSetSizeEmpty{kSource, 591};

}  // namespace emitter_log
