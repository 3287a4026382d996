#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// What the game asks of the user's desktop: the desktop folder, copying a
// file there, making a picture the desktop picture and opening a web address
// in the user's browser. The real backend works on the running desktop; the
// headless backend (tests, CI) only records the requests, so that no test
// changes a desktop or opens a browser.
class iShell {
 public:
  enum class Result {
    kDone,
    kNotSupported,  // this desktop has no known way to do it
    kFailed,
  };

  virtual ~iShell() = default;

  // The user's desktop folder without a trailing "/": $XDG_DESKTOP_DIR (from
  // the environment, else from the user-dirs file of the XDG configuration
  // folder), else ~/Desktop. Empty when no such folder exists.
  virtual std::wstring GetDesktopFolder() = 0;

  // Copies a file, replacing a file of the same name at the destination. The
  // source is one of the program's paths, the destination an absolute one.
  // The
  // bytes go to a temporary file beside the destination, which is renamed
  // over it at the end: a failed copy never leaves half a file behind.
  virtual bool CopyFile(std::wstring_view source, std::wstring_view destination) = 0;

  // Makes the picture file the desktop picture. The path is one of the
  // program's own ("data/..." lies under the data root).
  virtual Result SetDesktopPicture(std::wstring_view picture) = 0;

  // Opens an http or https address in the user's browser. Any other address
  // is refused (false) without starting anything: a data file must not be
  // able to run a program.
  virtual bool OpenWebAddress(std::wstring_view address) = 0;
};

// The shell of the backend in use (the recording one when headless).
iShell& GetShell();
// Tests put a shell of their own in place; null restores the backend's.
void SetShell(iShell* shell);

// ---- pieces of the real backend, open to tests ----

// True for an address that starts with "http://" or "https://" (letter case
// ignored) and has something after it.
bool IsWebAddress(std::wstring_view address);

// A file URI of an absolute path: "file://" followed by the path with every
// byte outside the unreserved characters and "/" percent-encoded.
std::string FileUri(std::string_view absolutePath);

// The argument vectors that set the GNOME desktop picture to the file URI:
// the light picture first, then the dark one of newer GNOME versions.
std::vector<std::vector<std::string>> GnomePictureCommands(std::string_view fileUri);

// Whether the desktop named by XDG_CURRENT_DESKTOP (a ":"-separated list) is
// one whose picture setting we know (GNOME and the desktops built on it).
bool IsGnomeDesktop(std::string_view currentDesktop);

// The desktop folder from the values the real backend reads: the
// environment's XDG_DESKTOP_DIR, the text of the user-dirs file and HOME.
// The user-dirs file holds lines such as XDG_DESKTOP_DIR="$HOME/Desktop".
std::string ResolveDesktopFolder(std::string_view environmentValue, std::string_view userDirsText,
                                 std::string_view home);

// The same, with the user-dirs text read from its file (through the
// program's file reader: a missing, special or oversized file counts as empty).
std::string ResolveDesktopFolderFromFile(std::string_view environmentValue, const std::string& userDirsFile,
                                         std::string_view home);

// Copies source to destination through a temporary file in the
// destination's folder and a rename (what the real backend's CopyFile does).
bool CopyFileAtomic(const std::string& source, const std::string& destination);

}  // namespace plat
