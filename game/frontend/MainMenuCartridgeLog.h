#pragma once

#include "engine/core/cLog.h"

// Error lines of the main menu and of the services it carries for the whole
// game, such as the dialog frames ("--->Error in file: cMainMenuCartridge,
// on line:<n>").
namespace mainmenucartridge_log {

inline constexpr wchar_t kSource[] = L"cMainMenuCartridge";

inline constexpr cLogLine kFontNotAdded{kSource, 48};           // the game's face could not be registered
inline constexpr cLogLine kFontNotRemoved{kSource, 2514};        // nor given back when the menu went
inline constexpr cLogLine kFrameWithoutRequest{kSource, 2547};   // a dialog frame asked for without its description
inline constexpr cLogLine kDefaultProfileKept{kSource, 4563};  // the default profile could not be deleted

}  // namespace mainmenucartridge_log
