// Sparkles: a small star that now and then flashes over a scene object the
// player can use. One list for the whole run; at most one flash at a time,
// at least 5.25 s apart anywhere, and only in a menu that takes input (no
// close-up or dialog covers it). Outside casual mode the sparkles run at
// half the pace, drawn far off the screen where nobody sees them.
#include <algorithm>

#include "engine/core/Ease.h"
#include "engine/core/GlobalTimers.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cSparkleDesc.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIMapIds.h"
#include "game/ui/cUICartridge.h"

namespace {

constexpr float kLeastScale = 0.9f;
constexpr float kFlashSeconds = 0.5f;
constexpr float kFlashStep = 0.01f;
// Where a sparkle is drawn outside casual mode: this many design pixels to
// the side and above, off the screen.
constexpr int kHiddenOffsetPixels = 2048;
const wchar_t* const kStarPicture = L"data/ui/vane_sparkle.png";

bool IsCasual() {
  cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  return profile != nullptr && profile->IsCasualMode();
}

// Whether the entry's components are still there and its target still
// counts as present for its follow mode.
bool IsAlive(cSparkleEntry& entry) {
  if (entry.sparkle.Find(entry.menuId, entry.sparkleId) == nullptr) return false;
  iGUIComponent* target = entry.target.Find(entry.targetMenuId, entry.targetId);
  if (target == nullptr) return false;
  switch (entry.followMode) {
    case 0:
      return target->IsVisible();
    case 1:
      return target->IsEnabled();
    case 2:
      return target->IsVisible() || target->IsEnabled();
    default:
      return true;
  }
}

// The star: the sparkle picture at the request's scale, drawn additively,
// invisible until its first flash; outside casual mode off the screen.
void SetUpStar(cWindow* star, const Vec2& centre, float scale, bool casual) {
  cTexture* texture = FindTexture(kStarPicture);
  Vec2 size(0, 0);
  texture->GetWorldSize(&size);
  star->SetTexture(texture);
  star->SetSize(Vec2(size.x * scale, size.y * scale));
  star->SetRenderStates(kRenderAdditive);
  star->SetCenter(centre);
  star->SetAlpha(1.0f);
  if (!casual) {
    Vec2 away;
    PixelsToWorldSize(&away, kHiddenOffsetPixels, kHiddenOffsetPixels);
    star->SetOffset(away, true);
  }
  star->PushAlphaModifier(0.0f);
  star->SetTextureFilter(kFilterLinear);
  star->SaveState();
}

}  // namespace

bool cUICartridge::OnSparkleEvent(int id, void* extraData) {
  switch (id) {
    case EV_ADD_SPARKLE:
      OnAddSparkle(extraData);
      return true;
    case EV_SPARKLE_FLASH:
      OnSparkleFlash(extraData);
      return true;
    case EV_SPARKLE_FLASH_DONE:
      OnSparkleFlashDone(extraData);
      return true;
    default:
      return false;
  }
}

void cUICartridge::OnAddSparkle(void* extraData) {
  const auto* desc = static_cast<const cSparkleDesc*>(extraData);
  if (desc == nullptr) {
    uihelp::LogError(uicartridge_log::kSparkleWithoutRecord);
    return;
  }
  if (desc->sparkleImage == nullptr) {
    uihelp::LogError(uicartridge_log::kSparkleWithoutWindow);
    return;
  }
  if (desc->target == nullptr) {
    uihelp::LogError(uicartridge_log::kSparkleWithoutTarget);
    return;
  }
  AddSparkle(desc->sparkleImage, desc->target, desc->keepWhile, desc->offset, desc->period, desc->scale, desc->alpha);
}

void cUICartridge::AddSparkle(iGUIComponent* sparkle, iGUIComponent* target, int followMode, const Vec2& centre,
                              float period, float scale, float /*alpha*/) {
  // Both components are found again by their ids every frame, so both must be in a menu.
  cGUIMenu* menu = sparkle != nullptr ? sparkle->GetMenu() : nullptr;
  cGUIMenu* targetMenu = target != nullptr ? target->GetMenu() : nullptr;
  if (menu == nullptr || targetMenu == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  // Sparkles are drawn opaque whatever the request says.
  scale = std::max(scale, kLeastScale);
  cWindow* star = sparkle->AsWindow();
  if (star == nullptr) return;  // logged by the downcast
  const bool casual = IsCasual();
  for (const cSparkleEntry& entry : sparkles) {
    if (entry.menuId != menu->GetId() || entry.sparkleId != sparkle->GetId()) continue;
    // The first registration's period and mode stay. A scene whose menu was
    // made again under the same ids brings a new star window: set that one up.
    if (star->GetTexture() != FindTexture(kStarPicture)) SetUpStar(star, centre, scale, casual);
    return;
  }
  cSparkleEntry entry;
  entry.menuId = menu->GetId();
  entry.sparkleId = sparkle->GetId();
  entry.targetMenuId = targetMenu->GetId();
  entry.targetId = target->GetId();
  entry.followMode = followMode;
  entry.period = period * (casual ? 1.0f : 2.0f);
  entry.elapsed = RandomFloat(0.0f, period);
  sparkles.push_back(entry);
  SetUpStar(star, centre, scale, casual);
}

void cUICartridge::UpdateSparkles() {
  if (sparkles.empty()) return;
  std::erase_if(sparkles, [](cSparkleEntry& entry) { return !IsAlive(entry); });

  cGUIManager* gui = cGUIManager::GetInstance();
  sparkleGapTimer.Update();
  sparkleMenus.clear();
  sparkleMenuInput.clear();
  if (sparkleGapTimer.GetTime() >= sparkleGap) {
    gui->GetShownMenuIds(sparkleMenus);
    for (int menuId : sparkleMenus) sparkleMenuInput.push_back(gui->MenuReceivesInput(menuId));
  }
  const float delta = GetInterfaceTimer().GetDelta();
  int flashed = -1;
  // By index: a flash is delivered at once, and a handler may register more sparkles meanwhile.
  for (size_t i = 0; i < sparkles.size(); ++i) {
    sparkles[i].elapsed += delta;
    if (sparkles[i].elapsed < sparkles[i].period || sparkleGapTimer.GetTime() < sparkleGap) continue;
    const auto shown = std::find(sparkleMenus.begin(), sparkleMenus.end(), sparkles[i].menuId);
    if (shown == sparkleMenus.end() || !sparkleMenuInput[size_t(shown - sparkleMenus.begin())]) continue;
    sparkles[i].elapsed = 0.0f;
    sparkleGapTimer.Reset();
    flashed = int(i);
    Post(EV_SPARKLE_FLASH).Data(sparkles[i].sparkle.Find(sparkles[i].menuId, sparkles[i].sparkleId));
  }
  // The one that flashed goes behind the others that are due, so that they take turns.
  if (flashed >= 0 && size_t(flashed) < sparkles.size()) {
    const cSparkleEntry entry = sparkles[size_t(flashed)];
    sparkles.erase(sparkles.begin() + flashed);
    sparkles.push_back(entry);
  }
}

void cUICartridge::OnSparkleFlash(void* extraData) {
  auto* star = static_cast<iGUIComponent*>(extraData);
  if (star == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  star->RestoreState();
  star->ClearAlphaModifiers();
  if (cGUITransform* tweens = star->GetTransform())
    tweens->ScaleFromTo(Vec2(0.01f, 0.01f), Vec2(1.0f, 1.0f), kFlashSeconds, EV_SPARKLE_FLASH_DONE, kEaseThereAndBack,
                        kFlashStep);
}

// Hidden until its next flash.
void cUICartridge::OnSparkleFlashDone(void* extraData) {
  auto* tweens = static_cast<cGUITransform*>(extraData);
  iGUIComponent* star = tweens != nullptr ? tweens->GetComponent() : nullptr;
  if (star == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  star->PushAlphaModifier(0.0f);
}
