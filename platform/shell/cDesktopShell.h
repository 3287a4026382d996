#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/shell/Shell.h"

namespace plat {

// The real backend's shell on a Linux desktop. Programs are started with an
// argument vector (never through a shell), so nothing in a path or an
// address can change what runs.
class cDesktopShell : public iShell {
 public:
  ~cDesktopShell() override;

  std::wstring GetDesktopFolder() override;
  bool CopyFile(std::wstring_view source, std::wstring_view destination) override;
  // GNOME's picture setting through gsettings; other desktops: not supported.
  // Waits at most kCommandSeconds of the program's clock (GetClock) for the
  // setting; a setting that takes longer is stopped and has failed.
  static constexpr double kCommandSeconds = 3.0;
  Result SetDesktopPicture(std::wstring_view picture) override;
  // Starts xdg-open with the address and does not wait for the browser.
  bool OpenWebAddress(std::wstring_view address) override;

 private:
  // Collects the browsers' launchers that have ended, so that none is left
  // behind as a zombie.
  void ReapLaunchers();

  std::vector<pid_t> launchers;
};

}  // namespace plat
