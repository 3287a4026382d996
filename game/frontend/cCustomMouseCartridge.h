#pragma once

#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "game/state/CursorEvents.h"

namespace plat {
class cCursor;
}
class iGUIComponent;

// The game's own mouse pointer: a picture that follows the mouse and turns
// into an animated shape (walk this way, look closer, take, use, operate,
// point) while the pointer rests on a component whose hover event is one of
// the shape events. The same shapes are kept on the system pointer (from
// ".cur" files), which is what the player sees when the game's picture is
// switched off in the options, and while the mouse is above the play area
// (over a window's title bar). On a wide screen the layer also covers the
// screen beside the 1024 x 768 play area with side bars.
//
// The framework adds and activates it first and draws its layer above every
// other menu. The cursor layer is never shown in the GUI's shown list, so it
// takes no input.
class cCustomMouseCartridge : public iFrameworkCartridge {
 public:
  enum : int {
    kIdleSprite = 0,
    kAnimatedSprite = 1003,
    kLeftBar = 661,
    kRightBar = 662,
    kTopStrip = 663,
    kBottomStrip = 664,
    kGroup = 10000,
    kAnimatedGroup = 10030,
  };
  // Shape countdown, kept in the current sprite's input channel: 33 to 45
  // (one per shape) means the shape was asked for in this frame; without a
  // new request it becomes 66, then 65 (still drawn), then 64 (idle again).
  enum : int { kShapeHeld = 66, kShapeLastFrame = 65, kShapeGone = 64 };
  static constexpr int kArrowCursor = -1;       // the system's standard arrow
  static constexpr int kHardwareCursorKinds = 13;  // kinds 0 to 12 come from files
  // One row of the shape table: the event, its system pointer and its
  // animated picture.
  struct cShape;

  void Load() override;
  void Activate() override {}
  void Deactivate() override {}
  void Update() override;
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  // Sets the system pointer: kinds 0 to 12 are ".cur" files of
  // "data/common/", -1 the arrow, anything else the cursor loaded last.
  // Nothing happens when the kind is the one set last. Each file is read
  // once and its cursor kept for the whole run.
  void SetHardwareCursor(int kind);

  // Whether the in-game interface carries an inventory object on the
  // pointer; shape events are ignored meanwhile.
  static bool IsItemHeld();

  // What the pointer shows, for the options screen and tests.
  int GetCurrentSpriteId() const { return currentSprite; }
  iGUIComponent* GetSprite(int componentId) const;
  int GetSpriteKind() const { return spriteKind; }
  int GetLastHardwareCursor() const { return lastHardwareCursor; }
  bool IsSystemCursorForced() const { return systemCursorForced; }
  bool IsSystemCursorShown() const { return systemCursorShown; }
  // The cursor kept for a file kind (0 to 12); null before its first use or
  // when its file could not be read.
  const plat::cCursor* GetHardwareCursorHandle(int kind) const;

 private:
  static const cShape* FindShape(int eventId);

  void LoadPictures();
  void AddSideBars();
  void SetShape(const cShape& shape);
  void SetUpAnimation(const cShape& shape);
  void BackToIdle();
  void UseSystemCursor();
  void UseOwnCursor();
  void PlaceSprites();
  void FollowPlayArea();
  void StopTweens(int componentId);
  void HideSprite(int componentId);
  void UnhideSprite(int componentId);
  // Fades a sprite's alpha to `to`; `now` writes the value in this call
  // rather than at the next tween update.
  void FadeSprite(int componentId, float to, float seconds, bool now);
  void SetSpriteAlphaNow(int componentId, float alpha);
  const plat::cCursor* CursorOfKind(int kind);

  int spriteKind = -1;
  float crossFadeTime = 0.0f;  // 0: the idle picture and the shape switch at once
  bool systemCursorForced = false;
  cTextureList textures;
  int currentSprite = kIdleSprite;
  bool systemCursorShown = false;
  int lastHardwareCursor = -2;
  // One cursor per file kind, read on first use; a kind whose file failed
  // is not read again.
  const plat::cCursor* hardwareCursors[kHardwareCursorKinds] = {};
  bool hardwareCursorTried[kHardwareCursorKinds] = {};
  const plat::cCursor* loadedCursor = nullptr;  // the cursor of the last kind set
};
