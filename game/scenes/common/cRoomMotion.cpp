/*
 * Keeps a room's standing motion going: lights that flicker or pulse, swinging components,
 * scrolling textures and waving meshes. Add stores pointers to the rows, so the rows must outlive
 * the lists. After the build TakeRest binds the wavers to rest vertices, Activate hands swings and
 * scrolls to their transforms, and Update then works out only lights and waves.
 */
#include "game/scenes/common/cRoomMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cMesh.h"
#include "engine/gui/iGUIComponent.h"
#include "game/scenes/common/SceneEngine.h"

void cRoomMotion::Add(const cFlickerRow& row, int menu) { flickers.push_back({&row, menu}); }
void cRoomMotion::Add(const cPulseRow& row, int menu) { pulses.push_back({&row, menu}); }
// A swing's own menu, when not negative, wins over the menu passed in; scroll and wave rows follow
// the same rule.
void cRoomMotion::Add(const cSwingRow& row, int menu) { swings.push_back({&row, row.menu >= 0 ? row.menu : menu}); }
void cRoomMotion::Add(const cScrollRow& row, int menu) { scrolls.push_back({&row, row.menu >= 0 ? row.menu : menu}); }
void cRoomMotion::Add(const cMeshWaveRow& row, int menu) {
  waves.push_back({&row, row.menu >= 0 ? row.menu : menu, {}});
}

void cRoomMotion::Forget() {
  flickers.clear();
  pulses.clear();
  swings.clear();
  scrolls.clear();
  waves.clear();
  restGrids.clear();
}

cMesh* cRoomMotion::MeshOf(int menu, int id) { return find(menu, id)->AsMesh(); }

// Each mesh's rest vertices are taken once, as the build left them; a wave
// of another mesh with the same grid can share them.
void cRoomMotion::TakeRest() {
  for (cWaving& w : waves) {
    const int restId = w.row->restOf >= 0 ? w.row->restOf : w.row->id;
    auto grid = restGrids.find(restId);
    if (grid == restGrids.end()) {
      cMesh* source = MeshOf(w.menu, restId);
      if (!source) continue;
      grid = restGrids.emplace(restId, cMeshWaver::RestOf(*source)).first;
    }
    // The waver keeps a span into this vector; map entries stay put when others are added, so
    // earlier spans hold.
    w.waver.Setup(MeshOf(w.menu, w.row->id), grid->second, *w.row);
  }
}

void cRoomMotion::Activate() {
  // The visit clock starts again at 0, so a time left from later in a visit would hold the lamp
  // still.
  for (auto& p : flickers) p.nextAt = 0.0f;
  for (const auto& s : swings) {
    cGUITransform* t = find(s.menu, s.row->id)->GetTransform();
    if (!t) continue;
    if (s.row->aboutCentre)
      t->RotateTo(s.row->from, s.row->to, s.row->seconds, -1, s.row->ease, s.row->interval);
    else
      t->RotateAbout(s.row->pivot, s.row->from, s.row->to, s.row->seconds, -1, s.row->ease, s.row->interval);
  }
  for (const auto& s : scrolls) {
    if (cGUITransform* t = find(s.menu, s.row->id)->GetTransform()) t->ScrollTexCoords(s.row->by, s.row->seconds, -1, s.row->ease);
  }
}

float cRoomMotion::TimeOf(const void* row, eClock clock, float visitTime) {
  if (clock == eClock::Visit) return visitTime;
  cTimer& timer = runClocks[row];
  timer.Update();
  return timer.GetTime();
}

void cRoomMotion::Light(std::span<const cLightTarget> lights, int menu, float value) {
  for (const cLightTarget& l : lights) find(l.menu >= 0 ? l.menu : menu, l.id)->SetAlpha(value * l.factor + l.offset);
}

namespace {

bool Resting(int closeUp) {
  if (closeUp < 0) return false;
  cGUIManager* gui = Gui();
  return gui && gui->IsMenuShown(closeUp);
}

}  // namespace

void cRoomMotion::Update(float visitTime) {
  for (auto& f : flickers) {
    if (Resting(f.row->restUnder) || Holds(f.row->restWhile)) continue;
    const float t = TimeOf(f.row, f.row->clock, visitTime);
    if (f.row->every > 0.0f) {
      if (t < f.nextAt) continue;
      // Counted from now, not from the missed time: with every 0.5 and t 1.7 the next value comes
      // at 2.2, without catching up.
      f.nextAt = t + f.row->every;
    }
    Light(f.row->lights, f.menu, LampFlicker(t, f.row->lamp));
  }
  for (const auto& p : pulses) {
    const cPulseRow& r = *p.row;
    if (Resting(r.restUnder)) continue;
    const float t = TimeOf(p.row, r.clock, visitTime);
    // The sine is brought from −1 .. 1 to 0 .. 1: low 0.2, range 0.6 and sine 0 give 0.5.
    const float value = r.low + (std::sin(r.rate * t + r.phase) + 1.0f) / 2.0f * r.range;
    Light(r.lights, p.menu, std::clamp(value, r.min, r.max));
  }
  // Each waver may take the sines of the one before it (see cMeshWaver::Apply).
  const cMeshWaver* before = nullptr;
  for (cWaving& w : waves) {
    w.waver.Apply(TimeOf(w.row, w.row->clock, visitTime), before);
    before = &w.waver;
  }
}
