#pragma once

#include <string>
#include <vector>

#include "engine/core/cBinaryCipher.h"

// Collects 16-bit text units and writes them out as UTF-16 little-endian on
// Flush, passing them through cBinaryCipher with the writer's mode. Open puts
// the byte-order mark U+FEFF first (also in append mode, so an appended file
// gets a second mark in the middle).
//
// The file on disk is replaced only when the writer is closed: flushed bytes
// are kept and written to a temporary file in the same folder that is then
// renamed over the target, so that a crash or a full disk leaves the old
// file or the new one, never half of one. Units still waiting in the buffer
// at Close are not written (record writers flush after every record).
class cFileWriter {
 public:
  cFileWriter();
  ~cFileWriter();
  cFileWriter(const cFileWriter&) = delete;
  cFileWriter& operator=(const cFileWriter&) = delete;

  // Nothing when the path is null or a file is open already. A path whose
  // folder does not exist leaves the writer closed.
  void Open(const wchar_t* path, bool append, int cipherMode);
  // Writes the flushed bytes to disk; false (and a logged error) when that fails.
  bool Close();
  bool IsOpen() const { return open; }

  void Put(wchar_t unit);
  void Reserve(int newCapacity);
  bool Flush();

  // The bytes flushed so far (what Close will write).
  const std::vector<unsigned char>& GetFlushedBytes() const { return flushed; }

 private:
  static constexpr int kInitialCapacity = 256;
  static constexpr int kGrowth = 64;

  std::wstring path;
  bool open = false;
  std::vector<unsigned char> flushed;
  std::vector<unsigned short> buffer;
  int count = 0;
  int capacity = 0;
  int cipherMode = -1;
  cBinaryCipher cipher;
};
