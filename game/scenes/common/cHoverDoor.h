#pragma once

#include <array>

// An exit whose look changes while the pointer rests on it: its hot spot's
// hover and held event is a scene event, whose handler calls Show (the door
// pictures appear, the door's sound plays when they were hidden until then,
// and the exit's direction cursor is posted). The scene's Update calls
// HideUnlessHovered every frame, so the pictures go in the first frame the
// pointer is elsewhere, unless the scene holds the door open (leaving, or an
// animation of its own).
class cHoverDoor {
 public:
  static constexpr int kMaxPictures = 3;

  cHoverDoor(int menuId, int hoverEvent, std::array<int, kMaxPictures> pictures, int soundId, int cursorEvent,
             int optionalPicture = -1);

  // The first picture tells whether the door shows already. The optional
  // picture (a light behind the door) shows only when `withOptional`.
  void Show(bool withOptional = true) const;
  void HideUnlessHovered(bool holdOpen) const;
  void Hide() const;
  bool IsShown() const;
  int GetHoverEvent() const { return hoverEvent; }

 private:
  int menuId;
  int hoverEvent;
  std::array<int, kMaxPictures> pictures;  // -1 for an unused place
  int soundId;
  int cursorEvent;
  int optionalPicture;
};
