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
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cJournalTable.h"
#include "game/state/cMapTable.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cRecordingTable.h"
#include "platform/system/Text.h"

namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cLog::GetInstance().SetPath(L"/dev/null");
  char name[] = "/tmp/fuzz_profile_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) std::abort();
  close(fd);
  g_path = name;
  std::atexit([] { unlink(g_path.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  FILE* file = std::fopen(g_path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data + 1, 1, size - 1, file);
  std::fclose(file);
  const std::wstring path = plat::FromUtf8(g_path);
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
