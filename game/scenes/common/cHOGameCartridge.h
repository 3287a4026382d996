#pragma once

#include <deque>
#include <span>
#include <utility>
#include <vector>

#include "game/scenes/common/cCarriedPiece.h"
#include "game/scenes/common/cHOValues.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/HOEvents.h"
#include "game/state/cHiddenObjectManager.h"

class cGUITransform;

// The naming rule of a hidden object's pictures: an object `name` lies in
// the room as "<name><lying>.png" and shows in the list, found, as
// "<name><found>.png"; a scene keeps one pair of suffixes for its objects.
// For one object's row this gives its picture, found picture and list key,
// as HOObject takes them:
//
//   HO_OBJECT_PICTURES(c, u, paddle)    "paddlec.png", "paddleu.png", "paddle"
#define HO_OBJECT_PICTURES(lying, found, name) L"" #name #lying ".png", L"" #name #found ".png", L"" #name

// The base of the hidden-object scenes: a scene of the common frame (its
// values set hiddenObjectBack, so that the back target goes as
// EV_HO_BACK_TARGET) with the scene's hidden-object manager. A scene is its
// cSceneValues (with cHOObjectRow rows for its objects), its cHOValues and
// its handler table, plus the steps that are really its own. The base sees
// every event before the scene's handlers: the list request, the finds, the
// flights' landings and the shields' ends are its alone; its pieces'
// pick-ups and releases reach the scene's handlers too.
//
// What the base does:
//   Load: every cHOObjectRow registered right after its window is built.
//   Activate: the game chosen by the record's reward id (cHOGameRow), or,
//     when the games are owed (cHOValues::owedGames), the game under way,
//     else the first one due whose reward the player lacks; the
//     game in progress restored from the record (what was found hidden and
//     disabled), or a new one drawn, which the record keeps only from its
//     first find on (leaving before that draws afresh); then the bit rules,
//     which may ask InGame and Listed; then the scene's ActivateGame and the
//     list request, which the base answers (EV_SHOW_HO_LIST).
//   The find (EV_HO_OBJECT_CLICKED, or OfferFind): the click shields what
//     lies below (cHOShieldRow); nothing while the back zone was clicked in
//     this frame, a found object's flight or the find flag is up, a piece is
//     busy, the scene's MayFind refuses, or the object is not on the list;
//     else the scene's BeforeFind, then found: the flag shown, the found picture, the component hidden and
//     disabled, the interface told, the record saved while objects remain,
//     the object's doneBit set, then the scene's OnFound.
//   The end: when the last flight lands and the found-object effects rest,
//     the host's entrance marker off (unless the scene keeps it), the scene
//     passed (both only when no further owed game is due), the record
//     emptied and saved with the reward of the record's reward id waiting
//     in the profile, then that reward's tip, which goes back to the host
//     when it closes.
//   Hints: a request while the profile has a hint and an object is to find
//     goes to HandleHOEvent (EV_HO_HINT_TARGET); otherwise it gets no answer.
//   Carried pieces (cHOValues::pieces, helpers of the scene): picked up by
//     their event while no piece is busy, released by their release event
//     (MayPlace decides a drop on the target); they follow the pointer and
//     glide home by themselves, and the screen gives the pointer back.
class cHOGameCartridge : public cSceneCartridge {
 public:
  // Hint buttons have ids below this; list entries of the panel carry
  // their set's master id in their input channel.
  static constexpr int kFirstListEntryId = 100;

  // `handlers`: the scene's handler table (SceneHandlers.h).
  cHOGameCartridge(const cSceneValues& values, const cHOValues& ho, std::span<const cHandlerRow> handlers = {});

  // The handler that turns the interface's hint requests into hint
  // targets; posts what the interface needs and returns the id.
  int HandleHOEvent(int id, void* extraData, int extraDesc);

  const cHOValues& GetHOValues() const { return ho; }
  // The game of this visit: the index of its cHOGameRow (-1: none).
  int GetGame() const { return game; }
  // A piece in the hand, held on its target or gliding home.
  bool IsBusy() const;
  cCarriedPiece& Piece(size_t index) { return pieces[index]; }
  const cCarriedPiece& Piece(size_t index) const { return pieces[index]; }

  cHiddenObjectManager hoManager;

 protected:
  // ---- what each hidden-object scene supplies ----
  virtual void ResetGameVisit() {}  // per-visit members, before the bit rules
  virtual void ActivateGame() {}    // its own steps of Activate, once the game is restored or drawn
  virtual void UpdateGame(float /*t*/) {}
  // An event that neither the base nor a row of the handler table takes.
  virtual void HandleGameEvent(int /*id*/, void* /*extraData*/, int /*extraDesc*/) {}
  virtual void UnloadGame() {}
  // A guard of the scene's own on every find (a click timer, a step still
  // running); the base's guards are checked besides.
  virtual bool MayFind(iGUIComponent* /*object*/) { return true; }
  // An accepted find of `id`, before the find flag goes up and the object
  // is taken (a pop-up that points at it closes first).
  virtual void BeforeFind(int /*id*/) {}
  // After an accepted find of `id`.
  virtual void OnFound(int /*id*/) {}
  // Whether a piece released on its target may stay there (a bottle only
  // into an open bag).
  virtual bool MayPlace(const cCarriedPiece& /*piece*/) { return true; }

  // ---- the common steps ----
  // The find with every guard (as a click makes it); true when accepted.
  bool OfferFind(iGUIComponent* object, int extraDesc);
  bool OfferFind(int objectId, int extraDesc = -1);
  // The steps of a cHOStepRow's object are done: its readyBit set (with its
  // rules) and, for an object found by itself, the find offered until it is
  // accepted.
  void ObjectReady(int objectId, int extraDesc = -1);
  // The find itself, without the guards: false when the object is not on
  // the list.
  bool FindObject(iGUIComponent* component, int extraDesc);
  // A click on `clicked` keeps the components below it from the same click
  // (cHOShieldRow).
  void Shield(iGUIComponent* clicked);
  void SetHintPoint(int objectId, Vec2 point);
  // EV_HO_OBJECT_ARRIVED: when the flight was one of this scene's objects,
  // none is left and the found-object effects are idle, the game ends.
  void OnObjectArrived(cGUITransform* flight);
  void FinishGame();

  // ---- the frame's steps, taken by the base ----
  void OnObjectBuilt(const cHOObjectRow& row, iGUIComponent* window) final;
  bool HoldsCondition(int id) final;
  void ResetVisitState() final;
  void ActivateScene() final;
  void UpdateScene(float t) final;
  void HandleEvent(int id, void* extraData, int extraDesc) final;
  void UnloadScene() final;
  // EV_HINT_REQUEST: while the profile has a hint left and an object is
  // still to find, HandleHOEvent with EV_HO_HINT_TARGET; otherwise no answer.
  void AnswerHintRequest(void* extraData, int extraDesc) override;

 private:
  // The base's part of every event, seen before the scene's handlers.
  class cRouter : public cSceneHelper {
   public:
    explicit cRouter(cHOGameCartridge& scene) : cSceneHelper(scene), base(scene) {}

   protected:
    bool OnEvent(const cEvent& e) override;

   private:
    cHOGameCartridge& base;
  };

  // True when the event is the base's alone.
  bool Route(const cEvent& e);
  void ChooseGame();
  // The reward, unless the player has it, as the profile's waiting item.
  void AwaitReward(int itemId);
  void ChooseOwedGame();
  int GameUnderWay();
  int NextOwedGame(int except);
  void LoadGame();
  void ForgetUntakenFinds();
  void HideFound();
  bool MayFindNow(iGUIComponent* object);
  const cHOStepRow* StepOf(int objectId) const;
  void OfferPendingFinds();
  void RoutePieces(int id);
  void SyncHandCursors();
  void PostHintObject(cHiddenObject* object);
  // EV_HO_HINT_TARGET for `component`: false when nothing was posted.
  bool AnswerHintTarget(iGUIComponent* component);

  const cHOValues& ho;
  cRouter router;                    // made before the pieces: it sees every event first
  std::deque<cCarriedPiece> pieces;  // helpers stay where they were made
  std::vector<std::pair<int, int>> pendingFinds;  // (object, desc) offered again each frame
  int game = -1;
  bool handCursorsQuiet = false;
};
