/*
 * Keeps the one shared options block, built on the first call.
 */
#include "engine/core/cGameSettings.h"

cGameSettings& cGameSettings::GetInstance() {
  static cGameSettings live;
  return live;
}
