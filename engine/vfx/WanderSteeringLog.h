#pragma once

#include "engine/core/cLog.h"

// Error lines of the wander steering ("--->Error in file: cWanderSteering, on line:<n>").
namespace wandersteering_log {

inline constexpr wchar_t kSource[] = L"cWanderSteering";

// Finding the circle picture beside the working folder.
inline constexpr cLogLine kNoCurrentFolder{kSource, 47};
inline constexpr cLogLine kCurrentFolderTooLong{kSource, 54};
inline constexpr cLogLine kNegativeBaseId{kSource, 105};
inline constexpr cLogLine kFrameWithoutBaseId{kSource, 272};  // the frame is not added
// A jump of the target.
inline constexpr cLogLine kUnknownMode{kSource, 465};
inline constexpr cLogLine kNoWanderRadius{kSource, 473};

}  // namespace wandersteering_log
