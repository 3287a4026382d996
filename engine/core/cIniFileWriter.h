#pragma once

#include "engine/core/cFileWriter.h"

// Writes key=value records, one per line, each ended by a single line feed,
// into a UTF-16 file that starts with a byte-order mark. Each record is
// flushed as soon as it is written; the file on disk is replaced as a whole
// when the writer is closed (see cFileWriter).
class cIniFileWriter {
 public:
  void Open(const wchar_t* path, bool append, int cipherMode);
  bool Close();
  bool IsOpen() const { return writer.IsOpen(); }

  // False (and nothing written) when the key or the value holds a line
  // break: one record is always one line.
  bool WriteString(const wchar_t* key, const wchar_t* value);
  bool WriteFloat(const wchar_t* key, float value);  // "%.3f", always a point
  bool WriteInt(const wchar_t* key, int value);      // "%i"

 private:
  void PutText(const wchar_t* text);
  cFileWriter writer;
};
