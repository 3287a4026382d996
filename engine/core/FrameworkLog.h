#pragma once

#include "engine/core/cLog.h"

// Error lines of the framework ("--->Error in file: framework, on line:<n>").
namespace framework_log {

inline constexpr wchar_t kSource[] = L"framework";

inline constexpr cLogLine kResetFailed{kSource, 278};  // the lost device would not reset
// The frame's drawing steps, in the order DrawFrame takes them.
inline constexpr cLogLine kBeginScene{kSource, 302};
inline constexpr cLogLine kClearPortrait{kSource, 316};
inline constexpr cLogLine kSaveBackBufferScaled{kSource, 338};  // the call failed
inline constexpr cLogLine kNoBackBufferScaled{kSource, 343};    // it gave no surface
inline constexpr cLogLine kSetScaleTarget{kSource, 350};
inline constexpr cLogLine kSaveBackBufferCapture{kSource, 361};
inline constexpr cLogLine kNoBackBufferCapture{kSource, 366};
inline constexpr cLogLine kSetTransitionTarget{kSource, 373};
inline constexpr cLogLine kClear{kSource, 381};
inline constexpr cLogLine kNoSavedBackBufferScaled{kSource, 399};
inline constexpr cLogLine kStretchScaleToTransition{kSource, 414};
inline constexpr cLogLine kStretchScalePortrait{kSource, 428};
inline constexpr cLogLine kStretchScale{kSource, 455};
inline constexpr cLogLine kRestoreBackBufferScaled{kSource, 462};
inline constexpr cLogLine kStretchTransition{kSource, 479};
inline constexpr cLogLine kNoSavedBackBufferCapture{kSource, 484};
inline constexpr cLogLine kRestoreBackBufferCapture{kSource, 491};
inline constexpr cLogLine kEndScene{kSource, 506};
inline constexpr cLogLine kUpdateReentered{kSource, 724};  // an update pass started inside another

}  // namespace framework_log
