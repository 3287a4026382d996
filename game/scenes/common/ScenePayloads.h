#pragma once

// The payload records a scene fills for the in-game interface, the main
// menu and the cursor, and the small protocols built on them. Every record
// here is posted at once and lives on the caller's stack: delivery is
// synchronous and the receivers copy what they keep. A record posted with a
// delay must be a member of the scene instead.
#include <initializer_list>

#include "engine/core/Vec2.h"
#include "game/state/cDialogFrameDesc.h"
#include "game/state/cSparkleDesc.h"

class iGUIComponent;
class cWindow;

// The part of a sparkle record that a scene chooses once for all its
// sparkles (rooms of the opening floor: 0.95 and 0.875; later floors 1.0
// and 1.0 and other pairs).
struct cSparkleLook {
  float period = 4.0f;
  int keepWhile = 1;  // 0: while the target is visible, 1: while enabled, 2: either
  float alpha = 1.0f;
  float scale = 1.0f;
};

cSparkleDesc MakeSparkle(iGUIComponent* target, iGUIComponent* window, Vec2 position, const cSparkleLook& look);
// EV_ADD_SPARKLE. A second post for a window whose sparkle still runs adds nothing.
void PostSparkle(cSparkleDesc& desc);

// The part of a close-up's border frame that a scene chooses once: the first
// component id, the centre and the ornaments.
struct cFrameLook {
  int firstComponentId = 512;
  int centerX = 512;
  int centerY = 318;
  bool decorUpper = false;
  bool decorTopLeft = false;
  bool decorTopRight = true;
  bool decorBottomLeft = true;
  bool decorBottomRight = false;
  bool title = false;
  bool closeButton = true;  // posting EV_CLOSE_CLOSEUP; pop-ups close their own way
};

// The close-ups' frame of first id 112000, centred at 330, with an ornament
// in every corner: the look of the first floor, the flooded wing and the park.
inline constexpr cFrameLook kCornerFrame{.firstComponentId = 112000,
                                         .centerX = 512,
                                         .centerY = 330,
                                         .decorUpper = false,
                                         .decorTopLeft = true,
                                         .decorTopRight = true,
                                         .decorBottomLeft = true,
                                         .decorBottomRight = true};

// The same four corner ornaments on a frame of first id 512 centred at 318.
inline constexpr cFrameLook kCornerFrameAt318{.firstComponentId = 512,
                                              .centerX = 512,
                                              .centerY = 318,
                                              .decorUpper = false,
                                              .decorTopLeft = true,
                                              .decorTopRight = true,
                                              .decorBottomLeft = true,
                                              .decorBottomRight = true};

// EV_BUILD_DIALOG_FRAME for a close-up menu of width x height design
// pixels, with the close button (when the look has one) posting EV_CLOSE_CLOSEUP.
cDialogFrameDesc MakeDialogFrame(int menuId, int width, int height, const cFrameLook& look);
void PostDialogFrame(int menuId, int width, int height, const cFrameLook& look);

// While an item is held, the interface queues EV_HELD_ITEM_REJECTED on the
// release that clicked a hot spot. A hot spot that opens a close-up drops
// that rejection, from this frame's log and from the queue, so the item
// stays on the cursor inside the close-up.
void KeepHeldItemHeld();
// A held item that a target knows but will not take yet goes back to its
// slot without the interface's refusal text: the rejection is dropped and
// EV_RETURN_HELD_ITEM posted (the target shows a text of its own).
void ReturnHeldItem();
// Keeps a held item held, then EV_OPEN_CLOSEUP with {menu, -1}.
void OpenCloseUp(int menuId);

// What is on the cursor when a held-item target is clicked.
enum class eHeldItem { Nothing, Other, Accepted };
eHeldItem CheckHeldItem(int acceptedItemId);

// EV_PLAY_RADIO_LINE {line, light component, its menu, journal entry}.
void PostRadioLine(int lineId, int lightComponentId, int lightMenuId, int journalEntry = -1);
// EV_PLAY_REMARK: one sound as the extra desc, or up to three in a record.
void PostRemark(int soundId, float delaySeconds = 0.0f);
void PostRemarks(std::initializer_list<int> soundIds);

// EV_IDLE_TICK's answer: remark 61 (RandomInt's upper bound is exclusive).
void AnswerIdleTick();
// Rain scenes: EV_RAIN_START at once while it rains (bit 20 of record 26),
// with `descNow`, else 20 to 22 s later.
void RequestRain(int descNow = -1);
// The answer to EV_RAIN_START: the scene's rain-on event, its sound variant
// (-1: none) and the rain sound at `volumeDesc`.
void AnswerRainStart(int rainOnEvent, int soundVariant, int volumeDesc);

// A sound played from its start: playing an id that plays already does
// nothing, so it is stopped first.
void RestartSound(int soundId, float volume = 1.0f);

// A window with the null texture and no size at the origin: the anchor a
// sparkle is drawn on.
cWindow* AddZeroWindow(int menuId, int componentId);

// The component's shown, enabled and alpha state kept in the current
// profile, so that the interface restores it on every later visit.
void StoreComponentState(iGUIComponent* component);
