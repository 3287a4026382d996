/*
 * Builds a particle emitter from one table row: registers it with the GUI manager, then sets its
 * texture, motion, colours, render states and birth points.
 */
#include "game/scenes/floor3_west/PointEmitters.h"

#include "engine/render/cTextureList.h"
#include "engine/gui/cEmitterP.h"
#include "engine/gui/cGUIManager.h"

cEmitterP* AddPointEmitter(int menuId, const std::wstring& folder, const cPointEmitterRow& r) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cEmitterP* e = gui ? gui->AddEmitterP(menuId) : nullptr;
  // Null comes back when there is no GUI manager or it yields no emitter, so callers must check
  // the result.
  if (!e) return nullptr;
  e->Create(r.group, r.id, FindTexture((folder + r.picture).c_str()), r.life, r.startSize, r.endSize, r.speedMin,
            r.speedMax, r.fade, r.burstPeriod, r.rate, r.burst, 0, Vec2(r.red, r.red), Vec2(r.green, r.green),
            Vec2(r.blue, r.blue), 256);
  e->SetRenderStates(3, 5, 6, 4, 2, 0);
  e->SetTextureFilter(r.linear ? 2 : 1);
  if (r.alpha != 1.0f) e->SetAlpha(r.alpha);
  e->LoadPoints((folder + L"emitter.txt").c_str(), r.section, L"<end>");
  return e;
}
