#include "engine/sound/iSoundPlayer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/KeptRoom.h"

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
  static cKeptRoom<iSoundPlayer*> kept;
  cBorrowedRoom<iSoundPlayer*> room(kept);
  std::vector<iSoundPlayer*>& players = room.List();
  players.assign(Registry().begin(), Registry().end());
  const uint64_t changes = g_registryChanges;
  for (iSoundPlayer* player : players) {
    if (g_registryChanges != changes) {
      const auto& now = Registry();
      if (std::find(now.begin(), now.end(), player) == now.end()) continue;
    }
    player->Update(events);
  }
}

int iSoundPlayer::GetRegisteredCount() { return static_cast<int>(Registry().size()); }
