#pragma once

#include "engine/core/cLog.h"

// Error lines of the hidden objects ("--->Error in file: cHiddenObject, on line:<n>").
namespace hiddenobject_log {

inline constexpr wchar_t kSource[] = L"cHiddenObject";

inline constexpr cLogLine kNullComponent{kSource, 58};  // the object is not made
inline constexpr cLogLine kNoMenu{kSource, 75};         // neither shown nor hinted at

}  // namespace hiddenobject_log
