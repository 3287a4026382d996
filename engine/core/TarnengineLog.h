#pragma once

#include "engine/core/cLog.h"

// Error lines of the program's start-up ("--->Error in file: tarnengine, on line:<n>").
namespace tarnengine_log {

inline constexpr wchar_t kSource[] = L"tarnengine";

// Building the user data folder under the user's application-data folder:
// the company folder, the game folder below a new company folder, the game
// folder below an existing one.
inline constexpr cLogLine kUserCompanyFolder{kSource, 528};
inline constexpr cLogLine kUserGameFolderNew{kSource, 539};
inline constexpr cLogLine kUserGameFolder{kSource, 560};
// The same three under the all-users application-data folder.
inline constexpr cLogLine kCommonCompanyFolder{kSource, 592};
inline constexpr cLogLine kCommonGameFolderNew{kSource, 603};
inline constexpr cLogLine kCommonGameFolder{kSource, 624};
inline constexpr cLogLine kNoAppDataFolder{kSource, 635};  // neither folder is known

}  // namespace tarnengine_log
