/*
 * Each timer is built by the first call that asks for it.
 */
#include "engine/core/GlobalTimers.h"

cTimer& GetParticleTimer() {
  static cTimer timer(0);
  return timer;
}

cTimer& GetInterfaceTimer() {
  static cTimer timer(0);
  return timer;
}
