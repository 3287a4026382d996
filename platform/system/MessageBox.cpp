/*
 * Shows a message to the user, or records it when the backend is headless. The text is first
 * wrapped paragraph by paragraph into lines of bounded width, then converted to UTF-8 for SDL or
 * standard error. Headless boxes collect in one list shared by the functions at the end, which
 * grows until it is cleared.
 */
#include "platform/system/MessageBox.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/system/Backend.h"
#include "platform/system/Text.h"

namespace plat {
namespace {

std::vector<MessageBoxRecord>& Records() {
  static std::vector<MessageBoxRecord> records;
  return records;
}

Uint32 SdlFlags(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning:
      return SDL_MESSAGEBOX_WARNING;
    case MessageIcon::Error:
      return SDL_MESSAGEBOX_ERROR;
    default:
      return SDL_MESSAGEBOX_INFORMATION;
  }
}

// Lays out one line of the text (no line break in it) into `out`.
void WrapLine(std::wstring_view source, size_t lineChars, std::wstring& out) {
  std::wstring line;
  const auto flush = [&out, &line] {
    out += line;
    out += L'\n';
    line.clear();
  };
  size_t at = 0;
  while (at < source.size()) {
    const size_t wordAt = source.find_first_not_of(L' ', at);
    if (wordAt == std::wstring_view::npos) break;  // trailing spaces
    const size_t wordEnd = std::min(source.find(L' ', wordAt), source.size());
    std::wstring_view spaces = source.substr(at, wordAt - at);
    std::wstring_view word = source.substr(wordAt, wordEnd - wordAt);
    // Leading spaces of a paragraph survive, since an empty line never breaks here.
    if (!line.empty() && line.size() + spaces.size() + word.size() > lineChars) {
      flush();
      spaces = {};
    }
    line += spaces;
    // With a width of 10, "/home/user/saves" has its last fitting slash at index 5, so "/home/" is
    // flushed and "user/saves" fills the next line. The second condition keeps the subtraction
    // below from wrapping around when leading spaces alone exceed the width.
    while (line.size() + word.size() > lineChars && line.size() < lineChars) {
      const size_t room = lineChars - line.size();
      const size_t slash = word.substr(0, room).find_last_of(L'/');
      const size_t cut = slash != std::wstring_view::npos && slash > 0 ? slash + 1 : room;
      line += word.substr(0, cut);
      word.remove_prefix(cut);
      flush();
    }
    line += word;
    at = wordEnd;
  }
  // The last piece gets no line break; the caller adds one only where the text had it.
  out += line;
}

}  // namespace

std::wstring WrapMessageText(std::wstring_view text, size_t lineChars) {
  // A width of zero turns wrapping off.
  if (lineChars == 0) return std::wstring(text);
  std::wstring out;
  size_t at = 0;
  while (true) {
    const size_t end = text.find(L'\n', at);
    WrapLine(text.substr(at, end == std::wstring_view::npos ? std::wstring_view::npos : end - at), lineChars, out);
    if (end == std::wstring_view::npos) break;
    out += L'\n';
    at = end + 1;
  }
  return out;
}

void ShowMessageBox(std::wstring_view text, std::wstring_view caption, MessageIcon icon) {
  const std::wstring shown = WrapMessageText(text);
  const std::string utf8Text = ToUtf8(shown);
  const std::string utf8Caption = ToUtf8(caption);
  if (IsHeadless()) {
    Records().push_back({std::wstring(text), std::wstring(caption), icon, shown});
  } else if (SDL_ShowSimpleMessageBox(SdlFlags(icon), utf8Caption.c_str(), utf8Text.c_str(), nullptr) == 0) {
    return;
  }
  // Reached when headless and also when SDL could not show the box.
  std::fprintf(stderr, "[%s] %s\n", utf8Caption.c_str(), utf8Text.c_str());
}

// This is the live list, so a later headless box or a clear invalidates references to its
// elements.
const std::vector<MessageBoxRecord>& RecordedMessageBoxes() { return Records(); }

void ClearRecordedMessageBoxes() { Records().clear(); }

}  // namespace plat
