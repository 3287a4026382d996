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
};

// Shows a modal message box with an OK button. On the real backend it is
// SDL's simple message box when a display is there, else standard error. On
// the headless backend it is written to standard error and recorded.
void ShowMessageBox(std::wstring_view text, std::wstring_view caption, MessageIcon icon);

// What the headless backend recorded, oldest first.
const std::vector<MessageBoxRecord>& RecordedMessageBoxes();
void ClearRecordedMessageBoxes();

}  // namespace plat
