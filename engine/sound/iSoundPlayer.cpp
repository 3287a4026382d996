#include "engine/sound/iSoundPlayer.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<iSoundPlayer*>& Registry() {
  static std::vector<iSoundPlayer*> players;
  return players;
}
}  // namespace

iSoundPlayer::iSoundPlayer() { Registry().push_back(this); }

iSoundPlayer::~iSoundPlayer() {
  auto& players = Registry();
  auto it = std::find(players.begin(), players.end(), this);
  if (it != players.end()) players.erase(it);
}

void iSoundPlayer::UpdateAll(cEventManager* events) {
  // A copy: a handler of a posted event may create or destroy players.
  const std::vector<iSoundPlayer*> players = Registry();
  for (iSoundPlayer* player : players) {
    const auto& now = Registry();
    if (std::find(now.begin(), now.end(), player) != now.end()) player->Update(events);
  }
}

int iSoundPlayer::GetRegisteredCount() { return static_cast<int>(Registry().size()); }
