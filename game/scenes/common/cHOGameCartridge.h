#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/HOEvents.h"
#include "game/state/cHiddenObjectManager.h"

class cGUITransform;

// The base of the hidden-object scenes: a scene of the common frame (its
// values set hiddenObjectBack, so that the back target goes as
// EV_HO_BACK_TARGET) with the scene's hidden-object manager. On top of the
// frame it answers the interface's hint requests through the manager, the
// list request, and carries the common steps of a find and of the end of a
// game: the scene passed, the host's hidden-object marker cleared, the
// profile saved and the reward shown, whose tip leaves the scene when it
// closes (going back to the host).
class cHOGameCartridge : public cSceneCartridge {
 public:
  // Hint buttons have ids below this; list entries of the panel carry
  // their set's master id in their input channel.
  static constexpr int kFirstListEntryId = 100;

  // `hostScene`: the location the scene is entered from, whose map_ho
  // marker 0 shows the entrance.
  cHOGameCartridge(const cSceneValues& values, int hostScene);

  // The handler that turns the interface's hint requests into hint
  // targets; posts what the interface needs and returns the id.
  int HandleHOEvent(int id, void* extraData, int extraDesc);

  cHiddenObjectManager hoManager;

 protected:
  // EV_HINT_REQUEST: while the profile has a hint left and an object is
  // still to find, the request is answered as EV_HO_HINT_TARGET; otherwise
  // (or when the asking component names nothing still to find) with
  // EV_HINT_ANSWER and null data: nothing to hint. Exactly one answer.
  void AnswerHintRequest(void* extraData, int extraDesc) override;
  void HandleEvent(int id, void* extraData, int extraDesc) final;
  void UnloadScene() final;

  // ---- what each hidden-object scene supplies ----
  virtual void HandleGameEvent(int /*id*/, void* /*extraData*/, int /*extraDesc*/) {}
  virtual void UnloadGame() {}
  // Whether a click may find now (the interface's found-object flags); the
  // scene answers from the menus it knows.
  virtual bool MayFind() const { return true; }

  // ---- the common steps ----
  // EV_HO_OBJECT_CLICKED: a listed object still to find is found: the
  // silhouette shown in its place, the component hidden and disabled, the
  // interface told (manager, then the object with the click's desc), the
  // round saved while objects remain. False when nothing was found.
  bool FindObject(iGUIComponent* component, int extraDesc);
  // EV_HO_OBJECT_ARRIVED: when the flight was one of this scene's objects,
  // none is left and the found-object effects are idle, the game ends.
  void OnObjectArrived(cGUITransform* flight);
  // The end of a game: the host's marker off, the scene passed, the round
  // cleared and saved, EV_SAVE, then the reward tip with the record's
  // reward id, which goes back to the host when it closes.
  void FinishGame();

 private:
  void PostHintObject(cHiddenObject* object);
  // EV_HO_HINT_TARGET for `component`: false when nothing was posted.
  bool AnswerHintTarget(iGUIComponent* component);

  int hostScene;
};
