/*
 * Makes throwaway folders for tests and turns one of them into the process's private working
 * folder. The XDG variables are pointed into that same folder, so whatever follows them stays
 * inside it too.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/system/Text.h"

namespace testsupport {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gametest-XXXXXX").string();
  // mkdtemp fills in the six X's in place, so the buffer must be writable; afterwards it holds the
  // real folder name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::wstring TempFolder::WPath() const { return plat::FromUtf8(path_) + L"/"; }

std::wstring TempFolder::WFile(const std::string& name) const { return plat::FromUtf8(File(name)); }

void EnterPrivateWorkingFolder() {
  // Static, so the folder lasts until the program exits; an automatic object would delete it on
  // return.
  static TempFolder folder;
  const std::string data = folder.File("xdg-data");
  const std::string runtime = folder.File("xdg-runtime");
  std::filesystem::create_directories(data);
  std::filesystem::create_directories(runtime);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  if (::chdir(folder.Path().c_str()) != 0) throw std::runtime_error("chdir failed");
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
