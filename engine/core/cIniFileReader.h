#pragma once

#include <string>

#include "engine/core/cFileReader.h"

// Cuts a UTF-16 file of key=value lines into records. There is no quoting,
// no escape and no comment: keys and values are taken exactly as they stand.
//
// The reader keeps some odd rules on purpose, because the game's text files
// and saved profiles were written against them:
//  - "a=b=c" gives the key "b" and the value "c" (each "=" after some text
//    makes that text the key);
//  - a line that ends right after "=" (or an empty line) yields no record: its
//    key is carried into the next line, whose own key then replaces it;
//  - a line without "=" is a record with an empty key (or the carried key);
//  - keys and values keep at most kMaxUnits units; the rest is cut, logged.
class cIniFileReader {
 public:
  static constexpr int kMaxUnits = 4095;

  bool Open(const wchar_t* path, int cipherMode);
  bool OpenBytes(const unsigned char* bytes, size_t size, int cipherMode);
  void Rewind();
  // The next record, or null when no unit is left.
  cIniFileReader* NextRecord();

  const wchar_t* GetKey() const { return key.c_str(); }
  const wchar_t* GetValue() const { return value.c_str(); }

  void SetKey(const unsigned short* units, int count);
  void SetValue(const unsigned short* units, int count);
  // The file opened last; empty for bytes given in memory.
  const std::wstring& GetSource() const { return file.GetSource(); }

 private:
  std::wstring key;
  std::wstring value;
  cFileReader file;
  unsigned short scratch[kMaxUnits + 1] = {};
  int scratchCount = 0;
};
