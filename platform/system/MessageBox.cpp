#include "platform/system/MessageBox.h"

#include <SDL.h>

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

}  // namespace

void ShowMessageBox(std::wstring_view text, std::wstring_view caption, MessageIcon icon) {
  const std::string utf8Text = ToUtf8(text);
  const std::string utf8Caption = ToUtf8(caption);
  if (IsHeadless()) {
    Records().push_back({std::wstring(text), std::wstring(caption), icon});
  } else if (SDL_ShowSimpleMessageBox(SdlFlags(icon), utf8Caption.c_str(), utf8Text.c_str(), nullptr) == 0) {
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", utf8Caption.c_str(), utf8Text.c_str());
}

const std::vector<MessageBoxRecord>& RecordedMessageBoxes() { return Records(); }

void ClearRecordedMessageBoxes() { Records().clear(); }

}  // namespace plat
