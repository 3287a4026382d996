#pragma once

// A scene's table of small handlers: which of its member functions answers
// which of its events. The frame looks each event up in the table after the
// kit has had its say, and calls the one row that matches:
//
//   const cHandlerRow cScene20::kHandlers[] = {
//       On(EV_SCENE_20_CHAIN_PULLED, &cScene20::PullChain),
//       On(EV_SCENE_20_MIRROR_SWUNG, &cScene20::SwingBack),
//       OnDesc(EV_SCENE_0_DOOR_OPENED, DOOR_FRONT, &cScene0::FrontDoorOpened),
//       OnStep(STEP_BALL_AT_REST, &cScene0::PutBallAtRest),
//       Relay(EV_RAIN_STOP, EV_SCENE_13_RAIN_OFF),
//   };
//   cScene20::cScene20() : cSceneCartridge(kValues, kHandlers) {}
//
// The table is a private static member of the scene, so that it may name
// private member functions; a handler takes the event (const cEvent&) or
// nothing. Events of the kit's own rows reach the table too:
//   - a door's click: before the kit leaves or opens the close-up;
//   - a held-item slot's click: after the kit took the item (cEvent::item is
//     the item), or with nothing held when the slot acts on an empty hand
//     (item -1);
//   - a pick-up's own click event: after the kit handed the item on;
//   - a radio row's check: after the kit decided (cEvent::played);
//   - a timed sequence's step: as a plain event, before the next is posted.
// A SceneStep effect of a bit rule calls the OnStep row of its number.
// An event that only leads on to another (a click that goes to a scene, the
// rain's stop that ends the scene's own rain) is a Relay row: no handler;
// so is a step that only posts an event (RelayStep). An event or step that
// only makes a component usable (enabled, its sparkle posted) is a Reveal or
// RevealStep row.
#include <climits>
#include <span>

class cSceneCartridge;
class iGUIComponent;

// One event as a handler sees it.
struct cEvent {
  int id = -1;
  void* data = nullptr;
  int desc = -1;
  // What the kit did before the handler runs: the item a slot accepted or a
  // pick-up handed on (-1: nothing, or no such row).
  int item = -1;
  // A radio row's check asked for its line now.
  bool played = false;

  // The component that sent the event (clicks and hovers carry it).
  iGUIComponent* Sender() const { return static_cast<iGUIComponent*>(data); }
  template <class T>
  T* Data() const {
    return static_cast<T*>(data);
  }
};

// A row matches every desc unless it names one.
inline constexpr int kAnyDesc = INT_MIN;

using cEventHandler = void (cSceneCartridge::*)(const cEvent&);
using cPlainHandler = void (cSceneCartridge::*)();

struct cHandlerRow {
  enum class eKind : char { Event, Step };
  eKind kind = eKind::Event;
  int key = -1;  // the event id, or the step number
  int desc = kAnyDesc;
  cEventHandler withEvent = nullptr;
  cPlainHandler plain = nullptr;
  // A relay row's event, posted with `postDesc` after `postAfter` seconds
  // (0: at once), or after a random time up to `postAfterMax` when that is
  // larger; -1: the row calls a handler.
  int posts = -1;
  int postDesc = -1;
  float postAfter = 0.0f;
  float postAfterMax = 0.0f;
  // A reveal row's component, enabled, and its kept sparkle window, posted
  // (EnableWithSparkle); -1: none.
  int revealMenu = -1;
  int revealId = -1;
  int revealSparkle = -1;
};

// The scene's member function for `event` (any desc).
template <class Scene>
constexpr cHandlerRow On(int event, void (Scene::*handler)(const cEvent&)) {
  return {cHandlerRow::eKind::Event, event, kAnyDesc, static_cast<cEventHandler>(handler), nullptr};
}
template <class Scene>
constexpr cHandlerRow On(int event, void (Scene::*handler)()) {
  return {cHandlerRow::eKind::Event, event, kAnyDesc, nullptr, static_cast<cPlainHandler>(handler)};
}
// Only for `event` with the extra desc `desc`.
template <class Scene>
constexpr cHandlerRow OnDesc(int event, int desc, void (Scene::*handler)(const cEvent&)) {
  return {cHandlerRow::eKind::Event, event, desc, static_cast<cEventHandler>(handler), nullptr};
}
template <class Scene>
constexpr cHandlerRow OnDesc(int event, int desc, void (Scene::*handler)()) {
  return {cHandlerRow::eKind::Event, event, desc, nullptr, static_cast<cPlainHandler>(handler)};
}
// A SceneStep effect of the scene's bit rules.
template <class Scene>
constexpr cHandlerRow OnStep(int step, void (Scene::*handler)()) {
  return {cHandlerRow::eKind::Step, step, kAnyDesc, nullptr, static_cast<cPlainHandler>(handler)};
}
// `event` answered by posting `posted` at once (no data), with `postedDesc`.
constexpr cHandlerRow Relay(int event, int posted, int postedDesc = -1) {
  return {.kind = cHandlerRow::eKind::Event, .key = event, .posts = posted, .postDesc = postedDesc};
}
// `event` answered by posting `posted` with `postedDesc`, `after` seconds later.
constexpr cHandlerRow RelayLater(int event, int posted, float after, int postedDesc = -1) {
  return {.kind = cHandlerRow::eKind::Event, .key = event, .posts = posted, .postDesc = postedDesc, .postAfter = after};
}
// `event` answered by posting `posted` at a random time from `from` to `to`
// seconds later (a wind that wanders on now and then).
constexpr cHandlerRow RelayAfterRandom(int event, int posted, float from, float to, int postedDesc = -1) {
  return {.kind = cHandlerRow::eKind::Event,
          .key = event,
          .posts = posted,
          .postDesc = postedDesc,
          .postAfter = from,
          .postAfterMax = to};
}
// A SceneStep effect of the bit rules answered by posting `posted` with
// `postedDesc`, `after` seconds later (a radio line or a puzzle's round due
// on a revisit).
constexpr cHandlerRow RelayStep(int step, int posted, float after = 0.0f, int postedDesc = -1) {
  return {.kind = cHandlerRow::eKind::Step, .key = step, .posts = posted, .postDesc = postedDesc, .postAfter = after};
}
// `event` answered by enabling the component `id` of `menu` and posting its
// kept sparkle `sparkle` (an item that becomes takeable when a lid opens).
constexpr cHandlerRow Reveal(int event, int menu, int id, int sparkle) {
  return {.kind = cHandlerRow::eKind::Event, .key = event, .revealMenu = menu, .revealId = id, .revealSparkle = sparkle};
}
// The same for a SceneStep effect of the bit rules.
constexpr cHandlerRow RevealStep(int step, int menu, int id, int sparkle) {
  return {.kind = cHandlerRow::eKind::Step, .key = step, .revealMenu = menu, .revealId = id, .revealSparkle = sparkle};
}
