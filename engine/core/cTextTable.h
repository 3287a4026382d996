#pragma once

#include <deque>

#include "engine/core/cTextPair.h"

// The records of one key=value file as a key-to-text table. Lookups ignore
// letter case and return the first match, so a table loaded twice keeps
// answering with its first copy. Every table registers itself on creation in
// a global registry that the static lookups search in creation order.
//
// Pointers returned by Get stay valid for the table's life (entries never
// move when the table grows).
class cTextTable {
 public:
  cTextTable();
  ~cTextTable();
  cTextTable(const cTextTable&) = delete;
  cTextTable& operator=(const cTextTable&) = delete;

  void Unregister();  // leaves the entries in place
  void Add(const wchar_t* value, const wchar_t* key);  // value first
  void Load(const wchar_t* file);
  // As Load, with every `lineBreak` unit in a value turned into a line feed.
  void LoadText(const wchar_t* file, wchar_t lineBreak);

  const wchar_t* Get(const wchar_t* key) const;
  bool IsEmpty() const { return entries.empty(); }
  int GetCount() const { return static_cast<int>(entries.size()); }
  const wchar_t* FindValueByPrefix(const wchar_t* prefix) const;

  static const wchar_t* FindInAll(const wchar_t* key);
  static const wchar_t* FindValueByPrefixInAll(const wchar_t* prefix);

 private:
  void LoadRecords(const wchar_t* file, bool replaceBreaks, wchar_t lineBreak);
  std::deque<cTextPair> entries;
};
