#pragma once

// Payload of EV_PLAY_RADIO_LINE (108073): a radio line with its voice, text
// and light. The interface fills in `text` and `voiceSoundId`.
struct cDialogueRequest {
  int lineId = -1;  // soundfileindex of a recordings-table record
  int lightComponentId = -1;
  int lightMenuId = -1;
  int journalEntry = -1;  // 0 or more: unlocked by the line
  const wchar_t* text = nullptr;
  int voiceSoundId = -1;
};
