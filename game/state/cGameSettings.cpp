/*
 * Hands out one shared settings object, built on the first call.
 */
#include "game/state/cGameSettings.h"

cGameSettings& cGameSettings::GetInstance() {
  static cGameSettings live;
  return live;
}
