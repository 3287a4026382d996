/*
 * Reads the journal XML into entries that own their strings, so the parsed document can go when
 * Load ends. GetInstance does this once, on its first call; later calls return the same table,
 * even if it stayed empty. Lookups go by the number stored in an entry, not by its place in the
 * file.
 */
#include "game/state/cJournalTable.h"

#include "engine/core/cLog.h"
#include "game/state/StoryXml.h"

cJournalTable& cJournalTable::GetInstance() {
  static cJournalTable instance = [] {
    cJournalTable table;
    table.Load(L"data/scripts/journal.xml");
    return table;
  }();
  return instance;
}

void cJournalTable::Load(const wchar_t* path) {
  entries.clear();
  cStoryXml xml;
  // The table is already empty here, so a file that fails to load leaves no old entries behind.
  if (!xml.Load(path, "journal")) return;
  for (auto* record = xml.GetRoot()->first_node(); record != nullptr; record = record->next_sibling()) {
    // Appended before its fields are read, so a record cut short by an unknown field stays, with
    // defaults for whatever was not reached.
    cJournalEntry& entry = entries.emplace_back();
    for (auto* field = record->first_node(); field != nullptr; field = field->next_sibling()) {
      if (cStoryXml::NameIs(field, "index")) {
        entry.index = cStoryXml::ToInt(field);
      } else if (cStoryXml::NameIs(field, "img0tex")) {
        entry.img0tex = cStoryXml::ToText(field, cJournalEntry::kMaxPictureChars);
      } else if (cStoryXml::NameIs(field, "img0tex_hires")) {
        entry.img0tex_hires = cStoryXml::ToText(field, cJournalEntry::kMaxPictureChars);
      } else if (cStoryXml::NameIs(field, "img0pos")) {
        entry.img0pos = cStoryXml::ToPoint(field);
      } else if (cStoryXml::NameIs(field, "text0id")) {
        entry.text0id = cStoryXml::ToText(field, cJournalEntry::kMaxTextIdChars);
      } else if (cStoryXml::NameIs(field, "text0pos")) {
        entry.text0pos = cStoryXml::ToPoint(field);
      } else if (cStoryXml::NameIs(field, "leftgrunge")) {
        entry.leftgrunge = cStoryXml::FirstOfPoint(field);
      } else if (cStoryXml::NameIs(field, "rightgrunge")) {
        entry.rightgrunge = cStoryXml::FirstOfPoint(field);
      } else {
        LOG_ERROR_EVENTS();
        return;
      }
    }
  }
}

const cJournalEntry* cJournalTable::FindByIndex(int n) const {
  for (const cJournalEntry& entry : entries) {
    if (entry.index == n) return &entry;
  }
  return nullptr;
}
