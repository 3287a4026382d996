#pragma once

#include "engine/core/cLog.h"

// Error lines of the player profile ("--->Error in file: cPlayerProfile, on
// line:<n>"), its scene-state records and its profile-state scripts included.
namespace playerprofile_log {

inline constexpr wchar_t kSource[] = L"cPlayerProfile";

// A map marker index beyond the scene record's list, one line per setter.
inline constexpr cLogLine kSetMapLock{kSource, 57};
inline constexpr cLogLine kClearMapLock{kSource, 67};
inline constexpr cLogLine kSetMapMinigame{kSource, 77};
inline constexpr cLogLine kClearMapMinigame{kSource, 87};
inline constexpr cLogLine kSetMapHO{kSource, 97};
inline constexpr cLogLine kClearMapHO{kSource, 107};
inline constexpr cLogLine kSetMapPuzzle{kSource, 117};
inline constexpr cLogLine kClearMapPuzzle{kSource, 127};
inline constexpr cLogLine kMissingScript{kSource, 598};   // a profile-state script that is not there
inline constexpr cLogLine kUnknownElement{kSource, 684};  // a script element of no known kind

}  // namespace playerprofile_log
