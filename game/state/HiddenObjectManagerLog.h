#pragma once

#include "engine/core/cLog.h"

// Error lines of the hidden-object manager ("--->Error in file: cHiddenObjectManager, on line:<n>").
namespace hiddenobjectmanager_log {

inline constexpr wchar_t kSource[] = L"cHiddenObjectManager";

inline constexpr cLogLine kNoRandomPick{kSource, 244};      // the forced ids leave no random pick
inline constexpr cLogLine kNothingToHintInMenu{kSource, 519};  // a hint asked for one menu
inline constexpr cLogLine kNothingToHint{kSource, 561};     // a hint asked for any menu
inline constexpr cLogLine kNegativeDrawnIndex{kSource, 761};
// A saved id that no registered object has, one line per list of the record.
inline constexpr cLogLine kUnknownDrawn{kSource, 847};
inline constexpr cLogLine kUnknownDrawnDuplicate{kSource, 854};
inline constexpr cLogLine kUnknownActive{kSource, 861};
inline constexpr cLogLine kUnknownActiveDuplicate{kSource, 868};

}  // namespace hiddenobjectmanager_log
