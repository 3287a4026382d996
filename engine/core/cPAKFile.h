#pragma once

#include <string>
#include <vector>

#include "engine/core/cLog.h"
#include "engine/core/cPAKEntry.h"
#include "engine/core/cPAKHeader.h"

// A PAK archive: every file of one folder packed into one file whose
// directory and data bytes are stored shifted by a per-archive amount.
//
// Layout: the header (32 bytes), count directory entries (76 bytes each),
// one zero byte, then each entry's data in directory order. Everything read
// from an archive is checked against the file's real size, so a damaged or
// hostile archive fails to open instead of causing huge allocations or reads
// outside the file.
//
// The directory is kept in list order: each entry read or scanned is put in
// front, so the list runs in reverse file order (lookups of a repeated name
// find the entry stored last).
class cPAKFile {
 public:
  cPAKFile() = default;
  cPAKFile(const cPAKFile&) = delete;
  cPAKFile& operator=(const cPAKFile&) = delete;

  bool Create(const char* folder, const char* pakPath);
  bool Open(const wchar_t* path);
  bool OpenA(const char* path);
  int Preload();  // bytes of the data area read into memory, 0 on failure

  bool Exists(const wchar_t* name) const;
  int ReadEntry(const wchar_t* name);
  int ReadEntryA(const char* name);
  int GetEntrySize() const { return entrySize; }
  const unsigned char* GetEntryData() const { return entryData; }
  void FreeEntry();
  void FreePreload();

  bool Extract(const char* name);
  bool ExtractAll();

  bool ScanFolder();
  bool ComputeOffsets();
  void Reset();

  const std::wstring& GetPathW() const { return pathW; }
  const cPAKHeader& GetHeader() const { return header; }
  const std::vector<cPAKEntry>& GetDirectory() const { return directory; }

 private:
  unsigned char Unshift(unsigned char stored) const;
  unsigned char Shift(unsigned char plain) const;
  // The lines a read reports an archive it cannot open and no room for the
  // bytes under (none: the reader has no line of its own for it).
  struct cReadLines {
    cLogLine cannotOpen;
    const cLogLine* noMemory;
  };
  bool ReadPlainBytes(uint32_t offset, uint32_t size, std::vector<unsigned char>& out, const cReadLines& lines) const;
  bool WriteEntryFile(const cPAKEntry& entry, const std::vector<unsigned char>& data,
                      const cLogLine& cannotWrite) const;
  const cPAKEntry* FindEntry(const char* name) const;
  const cPAKEntry* FindInList(std::vector<const cPAKEntry*>& list, const char* name, bool take);

  // The entry read last: points into `entryBuffer` or the preloaded area.
  const unsigned char* entryData = nullptr;
  int entrySize = 0;
  std::vector<unsigned char> entryBuffer;

  std::vector<unsigned char> preloaded;
  uint32_t preloadStart = 0;
  std::vector<const cPAKEntry*> firstLookup;
  std::vector<const cPAKEntry*> secondLookup;

  std::string folder;
  std::string path;
  std::wstring pathW;
  cPAKHeader header;
  std::vector<cPAKEntry> directory;  // list order, see above
};
