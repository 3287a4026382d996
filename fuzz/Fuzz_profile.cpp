// Fuzzes the readers of the game state: the profile save file (as the
// profile database loads it) and the XML story tables and profile-state
// scripts. The first byte picks the reader; the rest is the file, written
// to a private temporary file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/cLog.h"
#include "fuzz/FuzzScratchFile.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cJournalTable.h"
#include "game/state/cMapTable.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cRecordingTable.h"
#include "platform/system/Text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::MakeScratchFile("fuzz_profile");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzzsupport::WriteScratchFile(data + 1, size - 1);
  const std::wstring path = plat::FromUtf8(fuzzsupport::ScratchPath());
  switch (data[0] % 5) {
    case 0: {
      cPlayerProfile profile;
      profile.Load(path.c_str());
      profile.SyncInventory();
      cInventoryObjectManager::GetInstance().Clear();  // bare objects would pile up
      break;
    }
    case 1:
      cMapTable::GetInstance().Load(path.c_str());
      cPlayerProfile().RebuildMapMarkers();
      break;
    case 2:
      cJournalTable::GetInstance().Load(path.c_str());
      break;
    case 3:
      cRecordingTable::GetInstance().Load(path.c_str());
      break;
    default: {
      cPlayerProfile profile;
      profile.ApplyProfileState(path.c_str());
      break;
    }
  }
  return 0;
}
