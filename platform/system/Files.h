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
// either the old file or the new one, never half of one. The temporary file
// is named after the target: "<target>.tmp" and six letters or digits.
// Every outcome is noted (see NoteWriteOutcome).
bool WriteFileAtomic(std::wstring_view path, const void* data, size_t size);

// Removes the temporary files that a write killed before its rename left in
// `folder`: only names made by WriteFileAtomic for a target whose name
// matches `targetPattern` ("*.pro" removes "a.pro.tmpX1b2C3", never
// "a.pro.tmp" or "notes.tmp1"). Returns how many were removed.
int RemoveLeftoverTempFiles(std::wstring_view folder, std::wstring_view targetPattern);

// Moves `path` aside to "<path><ending>", or to "<path>.2<ending>",
// "<path>.3<ending>" and on when that name is taken: an earlier copy is never
// replaced. Returns the new path; empty when nothing was moved.
std::wstring MoveAside(std::wstring_view path, std::wstring_view ending);

// True when a file can be made in `folder` (a file is made and removed).
bool CanWriteInFolder(std::wstring_view folder);

// The outcome of the latest write of each file the program saves: a target
// whose latest write failed stays listed until a write of it succeeds.
// Writers that fail before they reach WriteFileAtomic note it themselves.
void NoteWriteOutcome(std::wstring_view path, bool written);
std::vector<std::wstring> FilesLastWriteFailed();
void ForgetWriteOutcomes();  // tests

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
