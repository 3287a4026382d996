#pragma once

#include <string>

#include "engine/core/Vec2.h"

// One item the player can carry: its number, the menu of the scene where it
// lies in the world, its display text and the pictures and sizes the
// interface uses for its icon, its close-up and its pick-up effect.
class cInventoryObject {
 public:
  static constexpr size_t kMaxPathChars = 255;

  void Set(int newMenuId, int newId, const wchar_t* newText);
  // An icon fills all three pictures; a reward or pick-up picture then
  // replaces its own. Null arguments change nothing.
  void SetTextures(const wchar_t* icon, const wchar_t* reward, const wchar_t* pickup);
  void SetVectors(float iconX, float iconY, float rewardX, float rewardY, float pickupX, float pickupY);
  void SetOffsets(float imageX, float imageY, float textX, float textY);
  void SetAmountTextOffset(Vec2 offset) { amountTextOffset = offset; }
  void SetVirtual(int link);
  void SetVirtualAmount(int amount) { virtualAmount = amount; }
  void SetId(int newId) { id = newId; }

  int GetId() const { return id; }
  int GetWindowId() const { return menuId; }
  const wchar_t* GetText() const { return text; }
  int GetVirtualLink() const { return virtualLink; }
  int GetVirtualAmount() const { return virtualAmount; }
  const wchar_t* GetIconPath() const { return iconPath.c_str(); }
  const wchar_t* GetRewardImagePath() const { return rewardImagePath.c_str(); }
  const wchar_t* GetPickupImagePath() const { return pickupImagePath.c_str(); }
  const Vec2* GetIconSize() const { return &iconSize; }
  const Vec2* GetRewardImageSize() const { return &rewardImageSize; }
  const Vec2* GetPickupImageSize() const { return &pickupImageSize; }
  const Vec2* GetAmountTextOffset() const { return &amountTextOffset; }
  Vec2* GetRewardImageOffset(Vec2* out) const;
  Vec2* GetRewardTextOffset(Vec2* out) const;

 private:
  std::wstring iconPath = L"notex";
  std::wstring rewardImagePath = L"notex";
  std::wstring pickupImagePath = L"notex";
  Vec2 iconSize{0.1f, 0.1f};
  Vec2 rewardImageSize{0.1f, 0.1f};
  Vec2 pickupImageSize{0.1f, 0.1f};
  int id = 0;
  int menuId = -1;
  const wchar_t* text = nullptr;  // owned by the item set's text table
  Vec2 rewardImageOffset;
  Vec2 rewardTextOffset;
  Vec2 amountTextOffset;
  int virtualLink = -1;
  int virtualAmount = -1;
};
