#pragma once

#include "engine/core/cLog.h"

// Error lines of the main menu ("--->Error in file: cMainMenuCartridge, on line:<n>").
namespace mainmenucartridge_log {

inline constexpr wchar_t kSource[] = L"cMainMenuCartridge";

inline constexpr cLogLine kAddFontFailed{kSource, 48};  // loading goes on without the game's face
inline constexpr cLogLine kRemoveFontFailed{kSource, 2514};
inline constexpr cLogLine kDefaultProfileKept{kSource, 4563};  // the default profile could not be deleted

}  // namespace mainmenucartridge_log
