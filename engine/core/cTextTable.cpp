#include "engine/core/cTextTable.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/cIniFileReader.h"
#include "platform/system/Text.h"

namespace {

std::vector<cTextTable*>& Registry() {
  static std::vector<cTextTable*> tables;
  return tables;
}

}  // namespace

cTextTable::cTextTable() { Registry().push_back(this); }

cTextTable::~cTextTable() { Unregister(); }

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
  reader.Open(file, -1);  // a missing file logs and leaves the table as it is
  while (reader.NextRecord() != nullptr) {
    std::wstring value = reader.GetValue();
    if (replaceBreaks) std::replace(value.begin(), value.end(), lineBreak, L'\n');
    Add(value.c_str(), reader.GetKey());
  }
}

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
