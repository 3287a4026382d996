#pragma once

#include "engine/core/cLog.h"

// Error lines of the hidden-object games' common base ("--->Error in file:
// cHOGameCartridge, on line:<n>").
namespace hogamecartridge_log {

inline constexpr wchar_t kSource[] = L"cHOGameCartridge";

inline constexpr cLogLine kNullObject{kSource, 37};  // a found-object event without its object

}  // namespace hogamecartridge_log
