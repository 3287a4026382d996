#pragma once

#include <string>
#include <vector>

#include "platform/shell/Shell.h"

namespace plat {

// The headless backend's shell: it keeps every request and answers with the
// results a test sets, and touches neither the desktop nor the file system.
class cRecordingShell : public iShell {
 public:
  struct cRequest {
    enum class Kind { kCopy, kDesktopPicture, kWebAddress };
    Kind kind;
    std::wstring first;   // the source, the picture or the address
    std::wstring second;  // the copy's destination
  };

  std::wstring GetDesktopFolder() override { return desktopFolder; }
  bool CopyFile(std::wstring_view source, std::wstring_view destination) override;
  Result SetDesktopPicture(std::wstring_view picture) override;
  // Refuses what the real shell refuses, so tests see the same answers.
  bool OpenWebAddress(std::wstring_view address) override;

  const std::vector<cRequest>& Requests() const { return requests; }
  // The requests of one kind, in order.
  std::vector<cRequest> RequestsOf(cRequest::Kind kind) const;
  void Clear() { requests.clear(); }

  // The answers; by default a desktop folder and success.
  void SetDesktopFolder(std::wstring folder) { desktopFolder = std::move(folder); }
  void SetCopyResult(bool ok) { copyResult = ok; }
  void SetDesktopPictureResult(Result result) { pictureResult = result; }

 private:
  std::vector<cRequest> requests;
  std::wstring desktopFolder = L"/home/player/Desktop";
  bool copyResult = true;
  Result pictureResult = Result::kDone;
};

// The recording shell the headless backend uses (also when a test has put
// another in place with SetShell).
cRecordingShell& GetRecordingShell();

}  // namespace plat
