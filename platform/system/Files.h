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

// fopen through NativePath, for writing and appending ("wb", "ab"). Files
// are read through OpenForReading.
FILE* OpenFile(std::wstring_view path, const char* mode);

// What a file the program reads holds. Each kind has a largest size, so that
// a damaged or hostile file costs bounded memory and time.
enum class FileKind {
  Text,      // UTF-16 tables and records, point lists, XML, scripts, caption files
  Picture,   // PNG, JPEG, DDS, cursors
  Sound,     // Ogg Vorbis, streamed or decoded whole (which bounds its own length)
  Video,     // Ogg Theora, streamed
  Font,      // TrueType and OpenType faces
  Archive,   // PAK archives, read entry by entry
  UserFile,  // what the program writes itself: profiles, settings
};
uint64_t MaxFileSize(FileKind kind);

// The one way every reader of the program opens a file: only a regular
// file, never blocking on the open (a folder, a device, a pipe or a socket
// is refused, and a pipe without a writer does not hang the game), and no
// larger than its kind allows. Each refusal is reported with the file's
// name and the reason (see SetReadRefusalSink); a file that does not exist
// or cannot be opened is not a refusal: the caller decides what that means.
FILE* OpenForReading(std::wstring_view path, FileKind kind);
FILE* OpenNativeForReading(const std::string& nativePath, FileKind kind);
// The whole file, through OpenForReading; also refused when it grows past
// its bound while it is read. A file that opened but could not be read to
// its end gives nothing either, and sets readFailed when it is given.
bool ReadWholeFile(std::wstring_view path, std::vector<unsigned char>& bytes, FileKind kind,
                   bool* readFailed = nullptr);
bool ReadWholeNativeFile(const std::string& nativePath, std::vector<unsigned char>& bytes, FileKind kind,
                         bool* readFailed = nullptr);
// A regular file that can be read, asked without opening it.
bool CanReadFile(std::wstring_view path);

// Who hears of a refused read: the engine's log. Until one is set (and for
// a null sink) the refusal goes to standard error.
using ReadRefusalSink = void (*)(std::wstring_view nativePath, std::wstring_view reason);
void SetReadRefusalSink(ReadRefusalSink sink);

bool FileExists(std::wstring_view path);  // a file or folder that exists
bool IsFolder(std::wstring_view path);
bool CreateFolder(std::wstring_view path);  // one level; true when it exists afterwards
bool DeleteFile(std::wstring_view path);
bool RenameFile(std::wstring_view from, std::wstring_view to);  // replaces the target

// Writes the bytes to a temporary file in the target's folder and renames it
// over the target, so that a crash of the program or a full disk leaves
// either the old file or the new one, never half of one. The temporary file
// is named after the target: "<target>.tmp" and six letters or digits.
// Every outcome is noted (see NoteWriteOutcome).
bool WriteFileAtomic(std::wstring_view path, const void* data, size_t size);

// The permissions a file the program writes gets: read and write for all,
// less the process's umask, as a file made by open(2) or fopen would have.
// WriteFileAtomic's temporary file is made private (mkstemp) and given these
// before its rename.
unsigned NewFileMode();

// Removes the temporary files that a write killed before its rename left in
// `folder`: only names made by WriteFileAtomic for a target whose name
// matches `targetPattern` ("*.pro" removes "a.pro.tmpX1b2C3", never
// "a.pro.tmp" or "notes.tmp1"). Returns how many were removed.
int RemoveLeftoverTempFiles(std::wstring_view folder, std::wstring_view targetPattern);

// Moves `path` aside to "<path><ending>", or to "<path>.2<ending>",
// "<path>.3<ending>" and on when that name is taken: an earlier copy is never
// replaced. Returns the new path; empty when nothing was moved.
std::wstring MoveAside(std::wstring_view path, std::wstring_view ending);

// True when a file can be written in `folder`: a probe of `probeBytes` is
// written, flushed to the disk and removed, so that a full disk fails the
// check as surely as a read-only folder.
bool CanWriteInFolder(std::wstring_view folder, size_t probeBytes = 4096);

// The outcome of the latest write of each file the program saves: a target
// whose latest write failed stays listed until a write of it succeeds.
// Writers that fail before they reach WriteFileAtomic note it themselves.
void NoteWriteOutcome(std::wstring_view path, bool written);
std::vector<std::wstring> FilesLastWriteFailed();
// How many writes have succeeded in this run; a change tells that a save
// worked since it was last read.
uint64_t WritesSucceeded();
void ForgetWriteOutcomes();  // tests

struct FileEntry {
  std::wstring name;     // file name without the folder
  int64_t creationTime;  // birth time where the file system keeps one, else modification time
};

// Files (not folders) in `folder` whose names match `pattern` ("*" and "?",
// letter case ignored), sorted by name.
std::vector<FileEntry> ListFolder(std::wstring_view folder, std::wstring_view pattern);
// The other entries of `folder` whose names match `pattern`: folders, links
// that lead nowhere or to a folder, devices and the like. Sorted by name.
std::vector<std::wstring> ListFolderNonFiles(std::wstring_view folder, std::wstring_view pattern);

// The user's application-data folder ($XDG_DATA_HOME, else ~/.local/share),
// and the all-users fallback; both without a trailing "/". Empty when unknown.
std::wstring AppDataFolder();
std::wstring CommonAppDataFolder();

std::wstring CurrentFolder();

// Matches "*" and "?" wildcards, letter case ignored.
bool MatchPattern(std::wstring_view name, std::wstring_view pattern);

}  // namespace plat
