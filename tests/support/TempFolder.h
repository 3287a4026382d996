#pragma once

#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with its
// content when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }                  // no trailing "/"
  std::wstring WPath() const;                                         // with a trailing "/"
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::wstring WFile(const std::string& name) const;

 private:
  std::string path_;
};

// Makes a temporary folder the working folder of the test program and points
// XDG_DATA_HOME and XDG_RUNTIME_DIR into it; called once from main.
void EnterPrivateWorkingFolder();

// The whole content of a file as bytes; empty when missing.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace testsupport
