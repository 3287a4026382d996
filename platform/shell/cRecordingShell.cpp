/*
 * Stores each accepted request in call order and answers with the preset results, so a test can
 * read back what was asked; a copy is recorded even when its preset answer is failure.
 */
#include "platform/shell/cRecordingShell.h"

namespace plat {

bool cRecordingShell::CopyFile(std::wstring_view source, std::wstring_view destination) {
  requests.push_back({cRequest::Kind::kCopy, std::wstring(source), std::wstring(destination)});
  return copyResult;
}

iShell::Result cRecordingShell::SetDesktopPicture(std::wstring_view picture) {
  requests.push_back({cRequest::Kind::kDesktopPicture, std::wstring(picture), {}});
  return pictureResult;
}

bool cRecordingShell::OpenWebAddress(std::wstring_view address) {
  // Checked before recording, so a refused address leaves no request behind.
  if (!IsWebAddress(address)) return false;
  requests.push_back({cRequest::Kind::kWebAddress, std::wstring(address), {}});
  return true;
}

std::vector<cRecordingShell::cRequest> cRecordingShell::RequestsOf(cRequest::Kind kind) const {
  std::vector<cRequest> out;
  for (const cRequest& r : requests) {
    if (r.kind == kind) out.push_back(r);
  }
  return out;
}

cRecordingShell& GetRecordingShell() {
  static cRecordingShell shell;
  return shell;
}

}  // namespace plat
