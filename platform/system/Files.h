#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Paths inside the program are wide strings that may use "\" or "/".
// NativePath is the one place that turns such a path into what the
// operating system takes:
//  - "\" becomes "/";
//  - a relative path whose first folder is "data" is resolved against the
//    data root (see SetDataRoot), so the game finds its data wherever it is
//    started from;
//  - when the path does not exist as written, each part is looked up without
//    regard to letter case, so a data folder copied from a case-insensitive
//    file system still loads. The first match in name order wins.
std::string NativePath(std::wstring_view path);

// The data root: GAME_DATA_DIR when set, else "data" beside the program.
std::wstring DataRoot();
void SetDataRoot(std::wstring_view folder);  // tests and tools; empty restores the default

// The folder of the running program, with a trailing "/".
std::wstring ProgramFolder();
// Tests put the program's loose files elsewhere; empty restores the default.
void SetProgramFolder(std::wstring_view folder);

// fopen through NativePath. Modes are the C library's ("rb", "wb", "ab").
FILE* OpenFile(std::wstring_view path, const char* mode);

bool FileExists(std::wstring_view path);  // a file or folder that exists
bool IsFolder(std::wstring_view path);
bool CreateFolder(std::wstring_view path);  // one level; true when it exists afterwards
bool DeleteFile(std::wstring_view path);
bool RenameFile(std::wstring_view from, std::wstring_view to);  // replaces the target
bool ReadWholeFile(std::wstring_view path, std::vector<unsigned char>& bytes);

// Writes the bytes to a temporary file in the target's folder and renames it
// over the target, so that a crash of the program or a full disk leaves
// either the old file or the new one, never half of one.
bool WriteFileAtomic(std::wstring_view path, const void* data, size_t size);

struct FileEntry {
  std::wstring name;     // file name without the folder
  int64_t creationTime;  // birth time where the file system keeps one, else modification time
};

// Files (not folders) in `folder` whose names match `pattern` ("*" and "?",
// letter case ignored), sorted by name.
std::vector<FileEntry> ListFolder(std::wstring_view folder, std::wstring_view pattern);

// The user's application-data folder ($XDG_DATA_HOME, else ~/.local/share),
// and the all-users fallback; both without a trailing "/". Empty when unknown.
std::wstring AppDataFolder();
std::wstring CommonAppDataFolder();

std::wstring CurrentFolder();

// Matches "*" and "?" wildcards, letter case ignored.
bool MatchPattern(std::wstring_view name, std::wstring_view pattern);

}  // namespace plat
