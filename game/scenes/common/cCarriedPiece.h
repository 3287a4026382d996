#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "game/scenes/common/cSceneHelper.h"

class cGUIMenu;
class iGUIComponent;

// Up to N component ids, written as a braced list; those not given are -1
// (never 0, which is a component of its own).
template <size_t N>
struct cIds {
  std::array<int, N> ids{};
  constexpr cIds() { ids.fill(-1); }
  constexpr cIds(std::initializer_list<int> list) {
    ids.fill(-1);
    size_t i = 0;
    for (int id : list)
      if (i < N) ids[i++] = id;
  }
  constexpr int operator[](size_t i) const { return ids[i]; }
  constexpr const int* begin() const { return ids.data(); }
  constexpr const int* end() const { return ids.data() + N; }
};

// A piece the player picks up and carries across a scene: a tool, a part
// to fit, a bottle to pour. Written as one constexpr row per piece.
//
// Picked up, its pictures follow the pointer (drawn on top of the menu)
// and the pointer's own picture is hidden, as for an item in the hand. The release drops it: on the
// target (a rectangle or a polygon, world units, y up) it is placed there
// and the scene goes on from `placedEvent`; anywhere else it glides back to
// its home and is at rest again when the glide ends. A pointer that leaves
// the picture below `dropBelow` lets it go at once. The pointer comes back
// whenever the carrying ends, and on Reset (a scene left in the middle).
struct cCarriedPieceRow {
  int menu = -1;       // -1: the scene's main menu
  int pickEvent = -1;  // the click that picks it up
  // What follows the pointer, brought to the front in this order (the
  // last drawn on top).
  cIds<4> pieces{};
  // A picture that stands in its place at rest: hidden while the piece is
  // away, while the pieces show only then. -1: the pieces rest in place.
  int rest = -1;
  // Disabled while the piece is away (its hot spot); -1: `rest`, else the
  // first piece.
  int trigger = -1;
  Vec2 offset{};  // the pieces' centre relative to the pointer
  Rect4f target{};
  std::span<const Vec2> polygon{};  // a target polygon instead of the rectangle
  // A release on the target keeps the piece in the hand: the target's own
  // event uses it (a tool pressed on what it works on).
  bool keepOnTarget = false;
  // After a drop on the target the pointer stays hidden (and the input
  // blocked) until the scene calls Finish: the piece still works there.
  bool holdOnPlace = false;
  int releaseEvent = 107482;  // EV_MOUSE_LEFT_UP
  float dropBelow = -2.0f;    // world y; the default never lets go
  std::optional<Vec2> home{};  // where it glides back to; none: where its first piece was picked up
  float glideSeconds = 0.25f;
  int glideEase = 0;
  int returnedEvent = -1;  // the glide's end event (its data: the first piece's transform)
  int placedEvent = -1;    // posted at once on a drop on the target
  int droppedEvent = -1;   // posted at once when it is let go elsewhere
  int sound = -1;          // restarted on the pick-up
  bool blockInput = false;  // no menu takes the pointer while it is carried
  // What the scene says when a release sends the piece home (keys of its
  // text table; null: nothing): let go off its target, and let go on its
  // target where the scene refuses it (a tray over a shut freezer). A
  // piece let go by the drop line says nothing: the pointer only left the
  // picture.
  const wchar_t* missLine = nullptr;
  const wchar_t* refusedLine = nullptr;
};

// One carried piece of a scene: a helper (a member of the scene, made on
// it). The frame lets it follow the pointer every frame and see the end of
// its glide home; the scene (or the hidden-object base, which does it for
// the pieces of its values) routes the pick event to Pick and the release
// to Release. The pointer and the input go through the scene's screen, so
// that a scene left in the middle gives them back.
class cCarriedPiece : public cSceneHelper {
 public:
  enum class eState : char {
    Resting,  // in its place
    Carried,  // following the pointer
    Holding,  // placed on its target, the pointer still hidden (holdOnPlace)
    Placed,   // placed on its target; the scene owns its pictures now
    Gliding,  // on its way home
  };

  cCarriedPiece(cSceneCartridge& scene, const cCarriedPieceRow& row);

  const cCarriedPieceRow& Row() const { return *row; }
  eState State() const { return state; }
  bool IsCarried() const { return state == eState::Carried; }
  // Carried, working on its target with the pointer hidden, or gliding home.
  bool IsBusy() const { return state == eState::Carried || state == eState::Holding || state == eState::Gliding; }

  // From rest (or after it was placed): into the hand. False when it is
  // busy already.
  bool Pick();
  // Every frame: the pieces on the pointer; below the drop line, let go.
  void Follow();
  // The release while carried: placed when the pointer lies on the target
  // and `allowed` (true), else sent home (false). A piece that keeps to its
  // target stays in the hand there.
  bool Release(bool allowed = true);
  // Ends the carry where the piece is (the scene uses it on its target).
  void Place();
  // The end of a hold: the pointer and the input back.
  void Finish();
  // Lets go: the pointer back, `droppedEvent`, the glide home.
  void SendHome();
  bool OnTarget() const;
  // The end of its glide home: at rest again. True when the event was it.
  bool HandleEvent(int id, void* extraData);
  // At rest again (a visit's pictures are made anew); the pointer and the
  // input given back when this piece took them.
  void Reset();

 protected:
  void OnActivate() override { Reset(); }
  void OnUpdate() override { Follow(); }
  bool OnEvent(const cEvent& e) override;  // the scene sees the glide's end too
  void OnUnload() override { Reset(); }

 private:
  iGUIComponent* Find(int id) const;
  cGUIMenu* Menu() const;
  void HidePointer();
  void GiveBackPointer();
  void AtRest();

  const cCarriedPieceRow* row;
  int menu;
  eState state = eState::Resting;
  bool pointerTaken = false;  // the pointer hidden (and the input blocked) by this piece
  Vec2 home{};
};
