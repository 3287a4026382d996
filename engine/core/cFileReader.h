#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/cBinaryDecipher.h"
#include "engine/core/cLog.h"

// Loads a whole UTF-16 little-endian text file into memory and hands out its
// 16-bit units one by one. On load a leading byte-order mark (either byte
// order) becomes a line feed and every carriage return becomes a line feed,
// so that record readers only ever see line feeds. Big-endian files are not
// byte-swapped: only little-endian text reads correctly.
//
// When a PAK archive is selected the file is read from it by its file name
// alone; otherwise from disk (paths may use "\" and any letter case, see
// plat::NativePath).
class cFileReader {
 public:
  cFileReader() = default;
  ~cFileReader() = default;
  cFileReader(const cFileReader&) = delete;
  cFileReader& operator=(const cFileReader&) = delete;

  bool Load(const wchar_t* path, int cipherMode);
  // The same steps on bytes already in memory (an archive entry, a test).
  bool LoadBytes(const unsigned char* bytes, size_t size, int cipherMode);
  void Free();

  bool ReadUnit(wchar_t* out);
  void Seek(int newPosition);  // only meaningful within the loaded units
  bool HasMore() const;
  int GetCount() const { return count; }
  // The path of the file loaded last (empty for bytes given in memory), for
  // error lines that name the data.
  const std::wstring& GetSource() const { return source; }

 private:
  // noMemory: the line that reports no room for the units (it names the source)
  bool Decode(const unsigned char* bytes, size_t size, int cipherMode, const cLogLine& noMemory);
  void ReportError(const cLogLine& at) const;

  std::wstring source;
  std::vector<unsigned short> units;
  bool loaded = false;
  int count = 0;
  int position = 0;
  cBinaryDecipher decipher;
  int cipherMode = -1;
};

// Whether a file can be read: from the selected archive by its file name,
// else whether it opens for reading on disk.
bool FileExists(const wchar_t* path);
