/*
 * Holds texts under keys and finds them by key or by the start of the text, in one table or across
 * all of them. Each table enters itself in a shared registry when constructed and leaves it when
 * destroyed, which is what the InAll searches walk. Loading appends records to what the table
 * already holds.
 */
#include "engine/core/cTextTable.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/cIniFileReader.h"
#include "engine/core/cLog.h"
#include "platform/system/Text.h"

namespace {

// A function-local static is built on first use, so a global table in any source file can register
// during start-up.
std::vector<cTextTable*>& Registry() {
  static std::vector<cTextTable*> tables;
  return tables;
}

}  // namespace

cTextTable::cTextTable() { Registry().push_back(this); }

cTextTable::~cTextTable() { Unregister(); }

// Removing a table that is no longer registered changes nothing, so a repeated call is harmless.
void cTextTable::Unregister() {
  auto& tables = Registry();
  tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

void cTextTable::Add(const wchar_t* value, const wchar_t* key) {
  if (value == nullptr || key == nullptr) return;
  entries.push_back(cTextPair{value, key});
}

void cTextTable::Load(const wchar_t* file) { LoadRecords(file, false, 0); }

void cTextTable::LoadText(const wchar_t* file, wchar_t lineBreak) { LoadRecords(file, true, lineBreak); }

void cTextTable::LoadRecords(const wchar_t* file, bool replaceBreaks, wchar_t lineBreak) {
  cIniFileReader reader;
  // A missing file is logged by the reader and leaves the table as it is.
  const bool opened = reader.Open(file, -1);
  int keyed = 0;
  while (reader.NextRecord() != nullptr) {
    std::wstring value = reader.GetValue();
    if (replaceBreaks) std::replace(value.begin(), value.end(), lineBreak, L'\n');
    // Records without a key are still added, but only keyed ones count towards the check below.
    if (*reader.GetKey() != 0) ++keyed;
    Add(value.c_str(), reader.GetKey());
  }
  // An empty file, or one without a single "key=" (not UTF-16 text, say),
  // gives a table in which every look-up fails: worth a line of its own.
  if (keyed == 0 && file != nullptr && (opened || FileExists(file))) {
    LOG_ERROR();
    LogDataFile(file);
  }
}

// The first match wins, so a key added twice keeps giving its earlier text. The pointer belongs to
// the table and may dangle after a further Add.
const wchar_t* cTextTable::Get(const wchar_t* key) const {
  if (key == nullptr) return nullptr;
  for (const cTextPair& entry : entries) {
    if (plat::EqualNoCase(entry.key, key)) return entry.value.c_str();
  }
  return nullptr;
}

const wchar_t* cTextTable::FindValueByPrefix(const wchar_t* prefix) const {
  if (prefix == nullptr) return nullptr;
  const std::wstring_view wanted(prefix);
  for (const cTextPair& entry : entries) {
    if (std::wstring_view(entry.value).starts_with(wanted)) return entry.value.c_str();
  }
  return nullptr;
}

// Tables are searched in the order they were constructed, so the oldest one holding the key
// decides.
const wchar_t* cTextTable::FindInAll(const wchar_t* key) {
  for (const cTextTable* table : Registry()) {
    if (const wchar_t* value = table->Get(key)) return value;
  }
  return nullptr;
}

const wchar_t* cTextTable::FindValueByPrefixInAll(const wchar_t* prefix) {
  for (const cTextTable* table : Registry()) {
    if (const wchar_t* value = table->FindValueByPrefix(prefix)) return value;
  }
  return nullptr;
}
