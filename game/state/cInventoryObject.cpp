/*
 * Fills one item's fields group by group. The groups overlap only in iconPath, which both
 * SetTextures and SetVirtual write, so the later write wins.
 */
#include "game/state/cInventoryObject.h"

#include "engine/core/cLog.h"

namespace {

// Paths come from data tables: longer ones are cut, with a logged error.
void SetPath(std::wstring& field, const wchar_t* path) {
  // The path must not be null, which std::wstring cannot take; SetTextures tests for that before
  // it calls. A path of 300 characters keeps its first 255.
  field = path;
  if (field.size() > cInventoryObject::kMaxPathChars) {
    LOG_ERROR();
    field.resize(cInventoryObject::kMaxPathChars);
  }
}

}  // namespace

void cInventoryObject::Set(int newMenuId, int newId, const wchar_t* newText) {
  menuId = newMenuId;
  id = newId;
  // Only the pointer is kept, so the text must outlive this object.
  text = newText;
}

void cInventoryObject::SetTextures(const wchar_t* icon, const wchar_t* reward, const wchar_t* pickup) {
  if (icon != nullptr) {
    // Comes first because it overwrites all three pictures. A later call with just an icon also
    // replaces reward and pick-up pictures set before.
    SetPath(iconPath, icon);
    rewardImagePath = pickupImagePath = iconPath;
  }
  if (pickup != nullptr) SetPath(pickupImagePath, pickup);
  if (reward != nullptr) SetPath(rewardImagePath, reward);
}

void cInventoryObject::SetVectors(float iconX, float iconY, float rewardX, float rewardY, float pickupX,
                                  float pickupY) {
  iconSize = {iconX, iconY};
  rewardImageSize = {rewardX, rewardY};
  pickupImageSize = {pickupX, pickupY};
}

void cInventoryObject::SetOffsets(float imageX, float imageY, float textX, float textY) {
  rewardImageOffset = {imageX, imageY};
  rewardTextOffset = {textX, textY};
}

void cInventoryObject::SetVirtual(int link) {
  iconPath = L"__virtual";
  virtualLink = link;
}

Vec2* cInventoryObject::GetRewardImageOffset(Vec2* out) const {
  if (out != nullptr) *out = rewardImageOffset;
  return out;
}

Vec2* cInventoryObject::GetRewardTextOffset(Vec2* out) const {
  if (out != nullptr) *out = rewardTextOffset;
  return out;
}
