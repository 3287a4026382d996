#pragma once

#include "engine/core/cLog.h"

// Error lines of the scene host ("--->Error in file: cEntryCartridge, on line:<n>").
namespace entrycartridge_log {

inline constexpr wchar_t kSource[] = L"cEntryCartridge";

// A last scene stored with a negative number or go-to event (stored all the same).
inline constexpr cLogLine kNegativeLastScene{kSource, 3243};
inline constexpr cLogLine kNegativeLastSceneEvent{kSource, 3248};

}  // namespace entrycartridge_log
