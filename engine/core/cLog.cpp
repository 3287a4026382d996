#include "engine/core/cLog.h"

#include <cwchar>
#include <string_view>

#include "engine/core/cEventManager.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

namespace {

// Files the platform layer refused to read (a pipe, a device, a file too
// large for its kind) are named in the log, with the reason.
void LogReadRefusal(std::wstring_view nativePath, std::wstring_view reason) {
  const std::wstring label = L"Not read (" + std::wstring(reason) + L")";
  cLog::GetInstance().LogText(label.c_str(), std::wstring(nativePath).c_str());
}

[[maybe_unused]] const bool kRefusalsLogged = (plat::SetReadRefusalSink(&LogReadRefusal), true);

}  // namespace

cLog& cLog::GetInstance() {
  static cLog instance;
  return instance;
}

void cLog::SetPath(const wchar_t* newPath) {
  if (newPath != nullptr) path = newPath;
}

bool cLog::Open() {
  Close();
  file = plat::OpenFile(path, "ab");
  return file != nullptr;
}

bool cLog::Close() {
  if (file == nullptr) return false;
  std::fclose(file);
  file = nullptr;
  return true;
}

bool cLog::Write(const wchar_t* text, bool newline) {
  if (file == nullptr) return false;
  // Text-mode semantics: every line feed is stored as CR LF.
  std::string bytes;
  for (char c : plat::ToUtf8(text != nullptr ? text : L"")) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  if (newline) bytes += "\r\n";
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

void cLog::Log(const wchar_t* text) {
  bool written = Open() && Write(text, true);
  // A full disk shows only when the buffered line is flushed, at the close.
  if (file != nullptr) written = std::fclose(file) == 0 && written;
  file = nullptr;
  if (!written) std::fprintf(stderr, "%s\n", plat::ToUtf8(text != nullptr ? text : L"").c_str());
}

void cLog::LogInt(const wchar_t* label, int value) {
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"%i", value);
  LogText(label, buffer);
}

void cLog::LogFloat(const wchar_t* label, float value) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%f", static_cast<double>(value));
  LogText(label, buffer);
}

void cLog::LogText(const wchar_t* label, const wchar_t* text) {
  std::wstring line = label != nullptr ? label : L"";
  line += L"=";
  line += text != nullptr ? text : L"";
  Log(line.c_str());
}

void LogError(const wchar_t* sourceFile, int line) {
  // The line holds at most 257 characters, as the error buffer always did.
  wchar_t buffer[258];
  std::swprintf(buffer, 258, L"--->Error in file: %ls, on line:%i", sourceFile != nullptr ? sourceFile : L"", line);
  cLog::GetInstance().Log(buffer);
}

void LogDataFile(std::wstring_view path) {
  if (path.empty()) return;
  std::wstring line = L"--->Data file: ";
  for (wchar_t c : path) line += (c == L'\n' || c == L'\r') ? L'?' : c;
  cLog::GetInstance().Log(line.c_str());
}

void LogDataFile(const wchar_t* path) {
  if (path != nullptr) LogDataFile(std::wstring_view(path));
}

namespace {

// __FILE__ is the path the compiler was given: the build maps the project
// root away, but a compiler cache may hand it over as "../../engine/...".
// Either way the report names the file relative to the project.
std::wstring ProjectRelative(const char* sourceFile) {
  std::string_view name = sourceFile != nullptr ? sourceFile : "";
  while (true) {
    if (name.starts_with("../"))
      name.remove_prefix(3);
    else if (name.starts_with("./"))
      name.remove_prefix(2);
    else
      break;
  }
  return plat::FromUtf8(name);
}

}  // namespace

void LogError(const char* sourceFile, int line) { LogError(ProjectRelative(sourceFile).c_str(), line); }

void LogErrorWithEvents(const char* sourceFile, int line) {
  LogErrorWithEvents(ProjectRelative(sourceFile).c_str(), line);
}

void LogErrorWithEvents(const wchar_t* sourceFile, int line) {
  LogError(sourceFile, line);
  cEventManager::GetInstance().DumpFrameLog();
}
