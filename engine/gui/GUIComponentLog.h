#pragma once

#include "engine/core/cLog.h"

// Error lines of the component base ("--->Error in file: iGUIComponent, on line:<n>").
namespace guicomponent_log {

inline constexpr wchar_t kSource[] = L"iGUIComponent";

inline constexpr cLogLine kNoMenu{kSource, 1131};  // the component is in no menu

}  // namespace guicomponent_log
