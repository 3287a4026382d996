#pragma once

#include "engine/core/cLog.h"

// Error lines of the player profile ("--->Error in file: cPlayerProfile, on
// line:<n>"). The profile also reports lines it numbers itself (its own file
// and line, through LOG_ERROR); those are not listed here.
namespace playerprofile_log {

inline constexpr wchar_t kSource[] = L"cPlayerProfile";

// A map-marker index at or beyond its vector, one line per setter.
inline constexpr cLogLine kSetMapLock{kSource, 57};
inline constexpr cLogLine kClearMapLock{kSource, 67};
inline constexpr cLogLine kSetMapMinigame{kSource, 77};
inline constexpr cLogLine kClearMapMinigame{kSource, 87};
inline constexpr cLogLine kSetMapHO{kSource, 97};
inline constexpr cLogLine kClearMapHO{kSource, 107};
inline constexpr cLogLine kSetMapPuzzle{kSource, 117};
inline constexpr cLogLine kClearMapPuzzle{kSource, 127};

// Profile scripts.
inline constexpr cLogLine kScriptMissing{kSource, 598};         // an empty or missing script
inline constexpr cLogLine kScriptUnknownElement{kSource, 684};  // an element the script format does not know
// A script record that changes a scene while none is selected (no index yet,
// or an index that is no number in 0..99): its changes are skipped.
inline constexpr cLogLine kScriptNoRecord{kSource, 690};

}  // namespace playerprofile_log
