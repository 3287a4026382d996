#pragma once

#include "engine/core/cLog.h"

// Error lines of the in-game interface ("--->Error in file: cUICartridge, on
// line:<n>"). The interface also reports lines it numbers itself (__LINE__ of
// the reporting file, through uihelp::LogError); those are not listed here.
namespace uicartridge_log {

inline constexpr wchar_t kSource[] = L"cUICartridge";

inline constexpr cLogLine kMissingStateComponent{kSource, 1901};  // a state record's component is not in its menu
inline constexpr cLogLine kNullRemarkStep{kSource, 2704};         // a remark step without its record
inline constexpr cLogLine kBadLocation{kSource, 2935};            // a visited location outside 0-99
inline constexpr cLogLine kNoPopupMenu{kSource, 3193};            // the popup's menu does not exist
inline constexpr cLogLine kNoPopupData{kSource, 3217};            // a one-time popup request without its binding
inline constexpr cLogLine kSparkleWithoutRecord{kSource, 4196};   // a sparkle request without its record
inline constexpr cLogLine kSparkleWithoutWindow{kSource, 4201};   // the same without the sparkle's own window
inline constexpr cLogLine kSparkleWithoutTarget{kSource, 4206};   // the same without the component it marks
inline constexpr cLogLine kMissingTextShown{kSource, 5200};       // a top-bar message without text, bar shown
inline constexpr cLogLine kMissingTextHidden{kSource, 5223};      // the same, bar hidden
inline constexpr cLogLine kNoBlockRect{kSource, 5356};            // a back-zone block without its rectangle
inline constexpr cLogLine kNoHintEntry{kSource, 5818};            // a hint pick for an object no list entry names
inline constexpr cLogLine kSkipWithoutPuzzle{kSource, 5899};      // a confirmed skip with no puzzle current
inline constexpr cLogLine kNoCloseup{kSource, 6049};              // a close-up request without data
inline constexpr cLogLine kMissingCloseupMenu{kSource, 6068};     // a close-up menu that does not exist
inline constexpr cLogLine kNoFoundSlot{kSource, 6759};            // a find while every found-object slot is busy
inline constexpr cLogLine kNoHOManager{kSource, 6893};            // a hidden-object round set without its manager
inline constexpr cLogLine kNoSelection{kSource, 7306};            // flying the held item back with nothing held
inline constexpr cLogLine kReservedEmptySlot{kSource, 7557};      // the slot found for a new item is taken
inline constexpr cLogLine kReservedAfterScroll{kSource, 7589};    // the same after scrolling to the bar's end
inline constexpr cLogLine kNoEmptySlot{kSource, 7603};            // no slot free for a new item
inline constexpr cLogLine kNoObjectNewSlot{kSource, 7610};        // landing in a new slot with no last held item
inline constexpr cLogLine kNoObjectBack{kSource, 7637};           // landing back in its slot with no last held item

// Reward tip, radio speech bar, journal and recordings.
inline constexpr cLogLine kPlayPastEnd{kSource, 1636};
inline constexpr cLogLine kPlayMissing{kSource, 1645};
inline constexpr cLogLine kListMissing{kSource, 1866};
inline constexpr cLogLine kListTitleMissing{kSource, 1874};
inline constexpr cLogLine kTakeWithoutComponent{kSource, 4502};
inline constexpr cLogLine kShowWithoutRecord{kSource, 4529};
inline constexpr cLogLine kShowUnknownItem{kSource, 4560};
inline constexpr cLogLine kItemAlreadyInBar{kSource, 7334};
inline constexpr cLogLine kUnknownItemToBar{kSource, 7343};
inline constexpr cLogLine kMissingLeftStain{kSource, 2533};
inline constexpr cLogLine kMissingRightStain{kSource, 2575};
inline constexpr cLogLine kPictureWithoutComponent{kSource, 2845};
inline constexpr cLogLine kPictureWithoutEntry{kSource, 2879};
inline constexpr cLogLine kPictureJournalHidden{kSource, 2885};
inline constexpr cLogLine kUnknownLine{kSource, 4711};
inline constexpr cLogLine kNoTextWhileShown{kSource, 4741};
inline constexpr cLogLine kNoText{kSource, 4788};
inline constexpr cLogLine kNoGrainStrip{kSource, 5078};

}  // namespace uicartridge_log
