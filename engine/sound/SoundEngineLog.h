#pragma once

#include "engine/core/cLog.h"

// Error lines of the sound engine ("--->Error in file: cSoundEngine, on line:<n>").
namespace soundengine_log {

inline constexpr wchar_t kSource[] = L"cSoundEngine";

inline constexpr cLogLine kMoodWithoutSettings{kSource, 161};  // the mood plays on the default settings
// Loading a registered sound, in the order the load meets them.
inline constexpr cLogLine kLoadNoPlayer{kSource, 471};
inline constexpr cLogLine kLoadNotRegistered{kSource, 483};
inline constexpr cLogLine kLoadStreamFailed{kSource, 490};
inline constexpr cLogLine kLoadSampleFailed{kSource, 496};
inline constexpr cLogLine kRegisteredTwice{kSource, 723};  // the first path stays
// The effects' single sounds: an id that is not registered, and one the
// effects player has not loaded.
inline constexpr cLogLine kStopNotLoaded{kSource, 904};
inline constexpr cLogLine kStopNotRegistered{kSource, 923};
inline constexpr cLogLine kVolumeNotLoaded{kSource, 1089};
inline constexpr cLogLine kVolumeNotRegistered{kSource, 1097};
inline constexpr cLogLine kPlayNotLoaded{kSource, 1121};
inline constexpr cLogLine kPlayNotRegistered{kSource, 1139};

}  // namespace soundengine_log
