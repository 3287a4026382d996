/*
 * Keeps the current screen as a bare pointer and answers with a built-in fixed screen while it is
 * null.
 */
#include "engine/core/iScreenMetrics.h"

#include "engine/core/cFixedScreenMetrics.h"

namespace {

iScreenMetrics* g_metrics = nullptr;

}  // namespace

void SetScreenMetrics(iScreenMetrics* metrics) { g_metrics = metrics; }

iScreenMetrics& GetScreenMetrics() {
  static cFixedScreenMetrics fallback;
  return g_metrics != nullptr ? *g_metrics : fallback;
}
