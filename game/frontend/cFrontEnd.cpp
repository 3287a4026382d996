/*
 * Finds the running framework's front end by dynamic_cast, so another type yields null.
 */
#include "game/frontend/cFrontEnd.h"

#include "engine/core/cFramework.h"

cFrontEnd* cFrontEnd::Current() {
  cFramework* framework = cFramework::GetInstance();
  return framework != nullptr ? dynamic_cast<cFrontEnd*>(framework->GetFrontEnd()) : nullptr;
}
