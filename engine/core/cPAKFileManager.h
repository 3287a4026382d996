#pragma once

#include <list>
#include <memory>

#include "engine/core/cPAKFile.h"

// The opened PAK archives and the one selected archive that the file loaders
// read from (by file name alone) before the disk. Nothing selects an archive
// in the game: GetCurrent stays null and every file is a loose file.
class cPAKFileManager {
 public:
  static cPAKFileManager& GetInstance();

  void Add(const wchar_t* path);
  void Remove(const wchar_t* path);
  void Clear();
  bool Has(const wchar_t* path) const;
  cPAKFile* Find(const wchar_t* path) const;
  // A path selects that archive (preloading its data when asked); null
  // selects none.
  void Select(const wchar_t* path, bool preload);
  cPAKFile* GetCurrent() const { return current; }

 private:
  cPAKFileManager() = default;
  std::list<std::unique_ptr<cPAKFile>> archives;
  cPAKFile* current = nullptr;
};
