#pragma once

#include <string>

#include "game/state/IntPoint.h"

// One journal entry: a picture and a text on a journal page.
struct cJournalEntry {
  static constexpr size_t kMaxPictureChars = 511;
  static constexpr size_t kMaxTextIdChars = 31;

  int index = -1;  // the entry's number, kept in a profile's discoveredJournalEntries
  std::wstring img0tex = L"nothing";
  std::wstring img0tex_hires = L"nothing";
  IntPoint img0pos;
  std::wstring text0id = L"nothing";
  IntPoint text0pos;
  int leftgrunge = -1;
  int rightgrunge = -1;
};
