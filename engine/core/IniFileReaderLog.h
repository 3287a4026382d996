#pragma once

#include "engine/core/cLog.h"

// Error lines of the record reader ("--->Error in file: cIniFileReader, on
// line:<n>"). Its key and value setters report under the name of the
// reader's header, "cinifilereader.h", in lower case as the log has always
// shown it.
namespace inifilereader_log {

inline constexpr wchar_t kSource[] = L"cIniFileReader";
inline constexpr wchar_t kHeaderSource[] = L"cinifilereader.h";

inline constexpr cLogLine kKeyTooLong{kHeaderSource, 32};
inline constexpr cLogLine kValueTooLong{kHeaderSource, 55};
inline constexpr cLogLine kTextTooLong{kSource, 81};  // a text of a record cut to its first units

}  // namespace inifilereader_log
