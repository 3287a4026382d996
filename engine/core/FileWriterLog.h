#pragma once

#include "engine/core/cLog.h"

// Error lines of the file writer ("--->Error in file: cFileWriter, on line:<n>").
namespace filewriter_log {

inline constexpr wchar_t kSource[] = L"cFileWriter";

inline constexpr cLogLine kNoMemory{kSource, 76};     // the buffer could not grow: the old one stays
inline constexpr cLogLine kShortWrite{kSource, 103};  // units that did not reach the file

}  // namespace filewriter_log
