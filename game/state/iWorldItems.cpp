#include "game/state/iWorldItems.h"

namespace {
iWorldItems* g_items = nullptr;
}

void SetWorldItems(iWorldItems* items) { g_items = items; }

iWorldItems* GetWorldItems() { return g_items; }
