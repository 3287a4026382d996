#include "engine/sound/iSoundPlayer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
std::vector<iSoundPlayer*>& Registry() {
  static std::vector<iSoundPlayer*> players;
  return players;
}

// Counts every player made or destroyed, so that an update can tell whether
// the players it copied are all still there without searching for each.
uint64_t g_registryChanges = 0;
}  // namespace

iSoundPlayer::iSoundPlayer() {
  Registry().push_back(this);
  ++g_registryChanges;
}

iSoundPlayer::~iSoundPlayer() {
  auto& players = Registry();
  auto it = std::find(players.begin(), players.end(), this);
  if (it != players.end()) players.erase(it);
  ++g_registryChanges;
}

void iSoundPlayer::UpdateAll(cEventManager* events) {
  // A copy: a handler of a posted event may create or destroy players. The
  // copy's room is kept from tick to tick; an update started from within an
  // update (a handler's) copies into a room of its own.
  static std::vector<iSoundPlayer*> kept;
  static bool keptInUse = false;
  std::vector<iSoundPlayer*> own;
  const bool useKept = !keptInUse;
  std::vector<iSoundPlayer*>& players = useKept ? kept : own;
  players.assign(Registry().begin(), Registry().end());
  keptInUse = true;
  const uint64_t changes = g_registryChanges;
  for (iSoundPlayer* player : players) {
    if (g_registryChanges != changes) {
      const auto& now = Registry();
      if (std::find(now.begin(), now.end(), player) == now.end()) continue;
    }
    player->Update(events);
  }
  if (useKept) keptInUse = false;
}

int iSoundPlayer::GetRegisteredCount() { return static_cast<int>(Registry().size()); }
