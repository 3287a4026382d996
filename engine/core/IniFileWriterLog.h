#pragma once

#include "engine/core/cLog.h"

// Error lines of the record writer ("--->Error in file: cIniFileWriter, on line:<n>").
namespace inifilewriter_log {

inline constexpr wchar_t kSource[] = L"cIniFileWriter";

inline constexpr cLogLine kFlushFailed{kSource, 39};

}  // namespace inifilewriter_log
