#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class MessageIcon { None, Information, Warning, Error };

struct MessageBoxRecord {
  std::wstring text;
  std::wstring caption;
  MessageIcon icon;
  std::wstring shown;  // the text as the box lays it out (see WrapMessageText)
};

// Shows a modal message box with an OK button. On the real backend it is
// SDL's simple message box when a display is there, else standard error. On
// the headless backend it is written to standard error and recorded.
void ShowMessageBox(std::wstring_view text, std::wstring_view caption, MessageIcon icon);

// What the headless backend recorded, oldest first.
const std::vector<MessageBoxRecord>& RecordedMessageBoxes();
void ClearRecordedMessageBoxes();

// The widest line of a message box, in characters: at the box's font about
// 500 pixels, so that the box fits the smallest screen the game runs on.
inline constexpr size_t kMessageLineChars = 72;

// A message box is as wide as its longest line and never breaks one itself:
// the text is broken into lines of at most `lineChars` characters at spaces,
// the spaces at a break dropped. A word longer than a line (a path) is cut
// after its last "/" that fits, else at the line's end. Line breaks of the
// text are kept.
std::wstring WrapMessageText(std::wstring_view text, size_t lineChars = kMessageLineChars);

}  // namespace plat
