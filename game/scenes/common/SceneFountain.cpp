/*
 * Sets up path and point emitters for water; the jet helpers change an emitter the caller already
 * owns or found, while the rain helper adds its own to a menu.
 */
#include "game/scenes/common/SceneFountain.h"

#include "engine/core/Utils.h"
#include "engine/gui/GuiSeam.h"
#include "engine/gui/cEmitterB.h"
#include "engine/gui/cEmitterP.h"
#include "engine/gui/cGUIManager.h"
#include "game/scenes/common/SceneEngine.h"

void SetJetPaths(cEmitterB& jet, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
  // Paths accumulate, so without this the old curves would stay in use beside the new.
  jet.ClearPaths();
  jet.AddPath(p0, p1, p2, p3);
  jet.AddPath(p0 + PixelsToWorldSize(2, 0), p1 + PixelsToWorldSize(-2, 1), p2 + PixelsToWorldSize(0, 2),
              p3 + PixelsToWorldSize(-1, 2));
}

// Random ages must be on before the simulation step that emits the burst. Burst count and random
// ages end at 0 and off, whatever they were before.
void WarmUp(cEmitter& emitter, int burst) {
  emitter.SetRandomStartAge(true);
  emitter.SetBurstCount(burst);
  emitter.Simulate();
  emitter.SetBurstCount(0);
  emitter.SetRandomStartAge(false);
}

void AddRainCircles(int menuId, cTexture* ring, const wchar_t* pointFile, const wchar_t* firstSection,
                    const wchar_t* secondSection) {
  cGUIManager* gui = Gui();
  if (!gui) return;
  // The second set is smaller and shorter-lived but has twice the rate, 4 against 2.
  const struct {
    int id;
    const wchar_t* section;
    Vec2 life, endSize;
    int rate;
    Vec2 red, green, blue;
  } kRings[2] = {{8018, firstSection, {0.75f, 1.0f}, {0.05f, 0.1f}, 2, {160, 160}, {145, 145}, {120, 120}},
                 {9018, secondSection, {0.5f, 0.75f}, {0.025f, 0.05f}, 4, {170, 170}, {150, 150}, {110, 110}}};
  // An emitter that cannot be added is skipped and the other still built.
  for (const auto& r : kRings)
    if (cEmitterP* rings = gui->AddEmitterP(menuId)) {
      rings->Create(0, r.id, ring, r.life, Vec2(0.001f, 0.025f), r.endSize, Vec2(0, 0), Vec2(0, 0), Vec2(0.1f, 0.8f),
                    1.0f, r.rate, 0, 0, r.red, r.green, r.blue, 256);
      rings->LoadPoints(pointFile, r.section, L"<end>");
      rings->SetRenderStates(3, 5, 6, 4, 2, 0);
      rings->SetAlpha(0.35f);
      rings->SetTextureFilter(2);
    }
}
