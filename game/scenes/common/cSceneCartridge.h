#pragma once

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "engine/core/cTextTable.h"
#include "engine/core/cTimer.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "game/scenes/common/SceneHandlers.h"
#include "game/scenes/common/ScenePayloads.h"
#include "game/scenes/common/SceneRows.h"
#include "game/scenes/common/cHintTable.h"
#include "game/scenes/common/cSceneScreen.h"
#include "game/scenes/common/cSceneValues.h"
#include "game/state/cRemarkDesc.h"
#include "game/state/cSceneState.h"

class cAnimatedWindow;
class cAnimatedWindowUV2;
class cEmitter;
class cMesh;
class cPicturePrefetch;
class cPlayerProfile;
class cGUIMenu;
class cHotlink;
class cRoomMotion;
class cSceneHelper;
struct cSceneFiles;
class cTexture;
class cWindow;
class iGUIComponent;

// The one frame every scene is built on, and the kit on it. A scene is its
// table of values (cSceneValues, with the kit's tables of SceneRows.h), its
// table of handlers (SceneHandlers.h) and the few steps that are really its
// own; game/scenes/README.md shows how to write one, with location 20 as the
// example, and lists the options that hold what the floors differ in.
//
// The scene host owns each scene (made from its REGISTER_CARTRIDGE line) for
// the whole run; the object is loaded, activated and unloaded once per
// visit. The constructor touches no file, menu, sound or profile. A visit's
// state is set again by Load and Activate; what outlasts the visit lives in
// the profile.
//
// Slots, with the overridable steps:
//   Load: first-visit script, sounds, texts (textsBeforeSounds: texts
//     first), pictures, then BuildMenus (by default the value rows; a scene
//     that needs code between rows builds them itself), AfterBuild, the
//     meshes' rest vertices and the helpers' OnLoad.
//   Activate: the standard posts, the radio off and the scene clock reset,
//     the doors' and the scene's per-visit state (ResetVisitState), every
//     bit rule and the kit's own restores (used slots, exits, taken items),
//     the room's swings, drifts and started emitters, then ActivateScene
//     (the scene's own steps and delayed self-events), the repeats started
//     on Activate, the helpers' OnActivate and the radio checks of the radio
//     table.
//   Update: the doors' per-frame hide, the scene clock, the radio light
//     (formula A), the room's lights and mesh waves, the helpers, then
//     UpdateScene(t).
//   OnEvent: the map query, the hint request (AnswerHintRequest), the radio
//     light, EV_SKIP_PUZZLE (SolvePuzzle, only while the puzzle is shown and
//     unsolved), EV_HINT_MODE on every EV_CLOSE_CLOSEUP of a scene with a
//     puzzle, the delayed component changes, the shake's ticks, then the
//     helpers, the doors, slots, pick-ups and radio rows, and the scene's
//     handler table; an event no row of it names goes to HandleEvent. A step
//     of a running sequence is handled so, then the kit posts the next step;
//     a repeat's round ends so, then the kit posts it again. The scene's own
//     calls later (Later) are answered first.
//   Unload: a queued remark (cancelRemarkOnUnload), leave sound, pictures
//     released, the helpers' OnUnload, every menu the scene made queued for
//     deletion, texts dropped, UnloadScene, every sequence's events and
//     those of CancelledOnUnload cancelled, the repeats and calls later stopped, sounds
//     unloaded; what the scene changed of
//     the screen for the whole game (input rectangle, pointer opacity, draw
//     range) is given back, so a visit cut short never leaves the game
//     without a mouse.
class cSceneCartridge : public iFrameworkCartridge {
 public:
  explicit cSceneCartridge(const cSceneValues& values, std::span<const cHandlerRow> handlers = {});
  ~cSceneCartridge() override;

  void Load() override;
  void Activate() override;
  void Deactivate() override {}
  void Update() override;
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  const cSceneValues& GetValues() const { return values; }
  // The ids Unload cancels from the event queue by the values
  // (cancelOwnIds, keepOnUnload, cancelOnUnload), each once.
  std::vector<int> CancelledOnUnload() const;
  // The pictures and sounds Load loads: the values' own lists when they give
  // any, else those the build wrote for the scene's folder from the data
  // kit's tables (common/SceneFiles.h).
  std::span<const cScenePicture> Pictures() const;
  std::span<const cSceneSound> Sounds() const;
  // The location reported to the map and with EV_SCENE_VISITED.
  int Location() const { return values.location >= 0 ? values.location : values.scene; }
  const char* SourceName() const { return sourceName.c_str(); }  // for logged errors
  // The radio light's menu: the main menu unless the values name another.
  int RadioLightMenu() const {
    return values.radioLightMenu < 0 && values.radioLightComponent >= 0 ? values.mainMenu : values.radioLightMenu;
  }
  const cHintTable& GetHints() const { return hints; }
  bool IsInputLocked() const { return inputLocked; }
  // The entry goes on at once by the back target (values' leaveOnEntryBit).
  bool LeavesOnEntry() { return values.leaveOnEntryBit >= 0 && Bit(values.leaveOnEntryBit); }
  bool IsRadioOn() const { return radioOn; }
  bool IsLeaving() const { return leaving; }
  float GetSceneTime() const { return sceneClock.GetTime(); }
  const cSceneScreen& GetScreen() const { return screen; }

  // The kit's tables as Load found them among the rows, with the menu each
  // lies in (the scene kit's test walks them for every registered scene).
  template <class Row>
  struct cPlaced {
    int menu;
    const Row* row;
  };
  const std::vector<cPlaced<cDoorRow>>& GetDoors() const { return doors; }
  const std::vector<cPlaced<cSlotRow>>& GetSlots() const { return slots; }
  const std::vector<cPlaced<cPickupRow>>& GetPickups() const { return pickups; }
  const std::vector<cPlaced<cJournalPageRow>>& GetJournalPages() const { return journalPages; }
  // Every picture a row of this visit names (relative to the folder, or a
  // full path), as Load built them.
  const std::vector<const wchar_t*>& GetRowPictures() const { return rowPictures; }
  // The menus this visit made, in the order it made them.
  const std::vector<int>& GetMenus() const { return menus; }
  // The kept sparkles of this visit, by (menu, window).
  const std::vector<std::pair<std::pair<int, int>, cSparkleDesc>>& GetSparkles() const { return sparkles; }
  bool IsSequenceRunning(const cSequenceRow& sequence) const;
  bool HoldsDoorOpen(const cDoorRow& door) const { return IsDoorHeldOpen(door); }

 protected:
  // ---- what each scene supplies besides its tables ----
  virtual void BuildMenus() { Build(values.rows); }
  virtual void AfterBuild() {}
  virtual void ResetVisitState() {}  // per-visit members, before the bit rules
  virtual void ActivateScene() {}
  virtual void UpdateScene(float /*t*/) {}
  // An event that no row of the handler table names.
  virtual void HandleEvent(int /*id*/, void* /*extraData*/, int /*extraDesc*/) {}
  virtual void UnloadScene() {}
  virtual int IntroTrack() const { return values.introTrack; }
  // The n of the leave sound that Unload posts (-1: none): the values' by
  // default; a scene whose end hands over to a cutscene leaves in silence.
  virtual int LeaveSound() const { return values.leaveSound; }
  // The mood's music tracks: the values' by default; a scene whose tracks
  // depend on where it was entered from chooses them here (scene 9).
  virtual std::array<int, 6> MoodTracks() const { return values.tracks; }
  // The map page answered to the map query: the values' by default; a
  // scene between two floors answers by its state (scene 9).
  virtual int MapPage() const { return values.mapPage; }
  // Activate's mode step after the back target: EV_HINT_MODE by default. A
  // close-up that is a puzzle from the start enters puzzle mode instead
  // (scenes 69 and 70).
  virtual void ActivateMode() { PostHintMode(); }
  // EV_HINT_REQUEST: the scene's hint table by default; a hidden-object
  // scene hands the request to its object manager instead.
  virtual void AnswerHintRequest(void* /*extraData*/, int /*extraDesc*/) {
    if (values.answerHints) hints.Answer();
  }
  // EV_SKIP_PUZZLE while the puzzle is shown and unsolved, for a puzzle row
  // with no `skipEvent`: solve it as the player would, ending with
  // PuzzleSolved.
  virtual void SolvePuzzle() {}
  // A door that its scene keeps open while the pointer is elsewhere (an
  // animation of its own).
  virtual bool IsDoorHeldOpen(const cDoorRow& /*door*/) const { return false; }
  // A held-item slot's accepted item that the scene hands back for now (a
  // belt while the motor runs): the key of the text that says why, or null
  // to let the slot take it.
  virtual const wchar_t* SlotRefusal(const cSlotRow& /*slot*/, int /*item*/) const { return nullptr; }
  // What a refusal does besides handing the item back with its text (the
  // scene counts the text as read).
  virtual void OnSlotRefused(const cSlotRow& /*slot*/, int /*item*/) {}
  // The hooks of the kit's rows from before the handler table, while the
  // scenes written on them move to it; a scene written now names the row's
  // event (or OnStep) in its handler table instead.
  virtual void OnSlotUsed(const cSlotRow& /*slot*/, iGUIComponent* /*target*/) {}
  virtual void OnPickedUp(const cPickupRow& /*pickup*/, iGUIComponent* /*item*/) {}
  virtual void RuleStep(int /*step*/) {}
  // A condition of the bit rules that the scene answers (a cBitTest whose
  // record is kOwnCondition; `id` is its bit). None by default.
  virtual bool HoldsCondition(int /*id*/) { return false; }
  // A hidden-object row's window was built (the hidden-object base
  // registers the object).
  virtual void OnObjectBuilt(const cHOObjectRow& /*row*/, iGUIComponent* /*window*/) {}

  // ---- the standard steps, for scenes that order them their own way ----
  void ApplyFirstVisitScript();
  void LoadSounds();
  void LoadTexts();
  void LoadPictures(cPicturePrefetch& prefetch);
  void PlaySceneMood();
  void PostVisited();
  void ShowMainMenu();
  void PostBackTarget();
  void PostHintMode();
  void ResetVisit();  // scene clock reset, radio off, not leaving
  void ApplyRules();  // every bit rule that holds, with the kit's own restores

  // ---- the profile ----
  cSceneState* Record() { return RecordOf(values.scene); }
  // Never null: without a current profile (logged) a scratch record answers.
  cSceneState* RecordOf(int scene);
  // A hidden-object scene whose games are owed (cHOValues::owedGames) and
  // one of which has just fallen due: the scene opens again (no longer
  // passed), its search under way, if any, kept with its finds, where a
  // script's "passed 0" would empty it. Which game it plays is its own.
  void OpenHunt(int scene);
  bool Bit(int ownBit);
  bool Bit(cSceneBit other);
  // Sets (or clears) a bit of another scene's record.
  void SetOtherBit(cSceneBit other, bool on = true);
  // A rule's condition: a bit of the own record or another's set (or
  // clear), or a condition of the scene's own; bit -1 always holds.
  bool Holds(const cBitTest& test);
  // Sets (or clears) a bit of the own record; a rule that comes true with
  // it applies its effects at once.
  void SetOwnBit(int bit, bool on = true);
  // The sound of an action played from its start, then the action's bit set.
  void SetOwnBitWithSound(int bit, int soundId);
  bool Found(int itemId) const;
  bool Used(int itemId) const;
  // The current profile; null while there is none.
  cPlayerProfile* Profile() const;
  bool ScenePassed(int scene) const;
  // The id of the item on the cursor; -1 for none.
  int HeldItem() const;
  // A component's look kept in the profile, as the next visit restores it.
  void KeepState(int menuId, int componentId, bool shown, bool enabled, float alpha);

  // ---- texts and pictures of the scene's folder ----
  std::wstring Path(const wchar_t* name) const;
  cTexture* Tex(const wchar_t* name) const;  // the null texture when missing
  const wchar_t* Text(const wchar_t* key) const;  // null when missing
  void ShowMessage(const wchar_t* key) const;

  // ---- components ----
  // Never null: a component that is missing is logged with the scene, menu
  // and id, and a detached stand-in answers, on which every call is
  // harmless. FindComponent is the quiet question.
  iGUIComponent* Component(int menuId, int componentId);
  cAnimatedWindow* Flipbook(int menuId, int componentId);
  cAnimatedWindowUV2* GridFlipbook(int menuId, int componentId);
  cEmitter* Emitter(int menuId, int componentId);
  // A mesh row's mesh; null (logged once) when it is missing, since a
  // stand-in has no vertices to move.
  cMesh* Mesh(int menuId, int componentId);
  iGUIComponent* FindComponent(int menuId, int componentId) const;

  // ---- building menus (group 0 unless a menu row names its layer) ----
  void Build(std::span<const cBuildRow> rows);
  cGUIMenu* CreateSceneMenu(int menuId);  // deleted again by Unload
  // A picture at its own world size with its top-left corner at topLeft.
  cWindow* AddPicture(int menuId, int id, const wchar_t* name, Vec2 topLeft);
  cWindow* AddPictureCentred(int menuId, int id, const wchar_t* name, Vec2 centre);
  // Centred on a pixel of the 1024 x 768 design area (close-up backgrounds).
  cWindow* AddPictureOnPixel(int menuId, int id, const wchar_t* name, int x, int y);
  // A full-width picture whose top edge lies `pixelsDown` below the design area's top.
  cWindow* AddBackground(int menuId, int id, const wchar_t* name, int pixelsDown = 0);
  // A hot spot with an absolute hit rectangle (left, top, right, bottom; y up).
  cHotlink* AddHotspot(int menuId, int id, const Rect4f& hit, int clickEvent, int hoverEvent,
                       int channel = -1);
  // A takeable item: id = item id, pixel hit test, linear filter, hover hand.
  cWindow* AddItem(int menuId, int itemId, const wchar_t* name, Vec2 topLeft, int clickEvent);
  cAnimatedWindow* AddFlipbook(int menuId, int id, Vec2 topLeft, Vec2 size, float duration,
                               std::initializer_list<const wchar_t*> frames);
  // The sparkle of `target`: a zero window `windowId` in `menuId` and the
  // filled record; posted at once when `postNow`. The record is kept, so
  // that PostSparkleOf(menuId, windowId) posts it again.
  cSparkleDesc AddSparkle(int menuId, int windowId, iGUIComponent* target, Vec2 position, bool postNow,
                          float period = -1.0f, int keepWhile = -1, float scale = -1.0f, float alpha = -1.0f);
  void PostSparkleOf(int menuId, int windowId);
  // A component that becomes usable: enabled, and its kept sparkle posted.
  void EnableWithSparkle(int menuId, int componentId, int sparkleWindow);
  // A kept sparkle whose target has moved (a lever left where it was let
  // go) sparkles at `position` from its next post on.
  void MoveSparkleOf(int menuId, int windowId, Vec2 position);
  void FrameCloseUp(int menuId, int width, int height) const;

  // ---- timed sequences ----
  // Locks input when the sequence asks, and posts its first step; a
  // sequence started again while it runs starts over.
  void Start(const cSequenceRow& sequence);

  // ---- the scene's own calls, later ----
  // A step of the scene run `seconds` of game time from now (at once below
  // the event queue's threshold), in the same queue pass, order and pause as
  // an own event posted now with that delay would be; Unload drops the calls
  // still waiting. A call may schedule further calls.
  void Later(float seconds, std::function<void()> call);
  template <class Scene>
  void Later(float seconds, void (Scene::*member)()) {
    Later(seconds, [this, member] { (static_cast<Scene*>(this)->*member)(); });
  }
  // A repeat row that Activate does not start, started now.
  void StartRepeat(int event, int desc = -1);

  // ---- doors (named by their hover event) ----
  // Shows a door open (its pictures, its light when due, its sound when it
  // was closed, the direction cursor), as its hover does.
  void ShowDoor(const cDoorRow& door);
  void HideDoor(const cDoorRow& door);

  // ---- the shared protocols ----
  // One of the scene's components shown (at alpha 1), hidden, enabled or
  // disabled `delay` seconds from now (EV_SHOW_COMPONENT and its kin; the
  // frame answers them, and Unload cancels those still queued). `kind` is
  // Show, Hide, Enable or Disable.
  void ChangeComponentLater(eEffect kind, iGUIComponent* component, float delay);
  // Input locked during an animation: no pointer position lies inside the
  // rectangle, and the pointer is dimmed to 20 % on the next queue pass (a
  // short closing step keeps it bright). A chain that locks input is a
  // sequence row, which locks and unlocks through these.
  void LockInput(bool dimCursor = true);
  void UnlockInput();
  // What the scene changes of the screen for the whole game (input
  // rectangle, pointer opacity, draw range, shaking): given back on Unload.
  cSceneScreen& Screen() { return screen; }
  // A radio line played once per profile, marked by `bit` of the own record;
  // false when it was played before.
  bool PlayRadioLineOnce(int bit, int lineId, int journalEntry = -1);
  // EV_PUZZLE_MODE with the scene's help text; the skip record is the scene
  // number unless given. EV_PUZZLE_SOLVED on solving.
  void EnterPuzzleMode(const wchar_t* helpKey, Vec2 helpPosition, int skipRecord = -1);
  // The values' puzzle row: its close-up opened, in puzzle mode while
  // unsolved (else the hint button); and the end of it, by hand or by skip.
  void OpenPuzzle();
  void PuzzleSolved();
  bool IsPuzzleSolved();
  // A close-up scene's first-entry remark: while `bit` is clear, an even
  // chance of remark 63 after `delay`; the bit is set either way.
  void EntryRemark(int bit, float delay);
  // A line of the log naming what the error logged just before is about.
  static void LogDetail(const std::string& text);

  cHintTable hints;  // filled from the values' hint rows and by the scene's constructor
  cTextureList textures;
  std::optional<cTextTable> texts;  // made by Load, dropped by Unload (no growth per visit)
  cTimer sceneClock;                // time base of every flicker
  float radioAlpha = 0.0f;

 private:
  friend class cSceneHelper;
  class cRowBuilder;
  struct cRunning {
    const cSequenceRow* sequence;
    size_t next;  // the step awaited
  };

  // Events.
  bool AnswerFrameEvent(const cEvent& e);  // map, hints, radio light, puzzle, component changes, shake
  bool AnswerHelpers(const cEvent& e);
  bool AnswerKitEvent(const cEvent& e);  // doors, slots, pick-ups, radio rows
  bool Dispatch(const cEvent& e);        // the handler table; false when no row names the event
  void RunStep(int step);
  void RowAction(const cHandlerRow& row);  // a relay row's post or a reveal row's component
  void AnswerMapQuery(void* extraData);
  void AnswerComponentChange(int id, iGUIComponent* component);
  void AnswerDoorClick(const cPlaced<cDoorRow>& door, const cEvent& e);
  void AnswerSlot(const cPlaced<cSlotRow>& slot, const cEvent& e);
  int AcceptedItem(const cSlotRow& slot);
  int SlotBitFor(const cSlotRow& slot, int item);
  void AnswerPickup(const cPlaced<cPickupRow>& pickup, const cEvent& e);
  void AnswerRadio(const cRadioRow& radio, const cEvent& e);
  void AnswerCloseUp(const cCloseUpRow& closeUp, const cEvent& e);
  void AnswerRadioEnded(int line);
  // Sequences.
  void AdvanceSequences(int id, int extraDesc);
  void PostStep(const cStep& step);
  void EndSequence(const cRunning& running);
  void CancelSequences();
  // The scene's own calls later and its repeats.
  bool AnswerLaterCall(const void* call);
  void CancelLaterCalls();
  void PostRepeat(const cRepeatRow& repeat, const cRepeatRow::cSpan& after);
  void StartRepeats();
  void RearmRepeats(const cEvent& e);
  // Doors, rules and the kit's restores.
  void HideDoorsNotHovered();
  void PostRadioChecks();
  void ApplyEffects(const cBitRule& rule, bool restoring);
  void ApplyBitOfKit(int bit);
  bool IsSlotFull(const cSlotRow& slot);
  static bool IsReturned(const cSlotRow& slot);
  bool HasChangedRole(const cSlotRow& slot);
  void ChangeRole(const cPlaced<cSlotRow>& slot);
  bool IsExit(const cDoorRow& door);
  void MakeExit(const cPlaced<cDoorRow>& door);
  void DoorLooks(const cPlaced<cDoorRow>& door, bool shown, bool cursor = true);
  // Look-ups and building.
  void LogMissing(int menuId, int componentId);
  void ForgetBuild();
  cTexture* RowTexture(const wchar_t* picture) const;
  Vec2 RowSize(const cSize& size, const wchar_t* picture) const;
  void PlaceRow(iGUIComponent* component, const cPlace& at);
  void ApplyFlags(iGUIComponent* component, unsigned flags);

  const cSceneValues& values;
  const std::string sourceName;
  const cSceneFiles* folderFiles;  // null: the values give the lists, or the tables make none
  std::span<const cHandlerRow> handlers;
  std::vector<cSceneHelper*> helpers;  // members of the scene, registered as they are made
  std::unique_ptr<cRoomMotion> motion;
  cSceneScreen screen;
  std::vector<int> menus;
  std::vector<int> loadedSounds;
  std::vector<std::pair<std::pair<int, int>, cSparkleDesc>> sparkles;  // by (menu, window), filled by Load
  std::vector<cPlaced<cDoorRow>> doors;
  std::vector<cPlaced<cSlotRow>> slots;
  std::vector<cPlaced<cPickupRow>> pickups;
  std::vector<cPlaced<cJournalPageRow>> journalPages;
  std::vector<cPlaced<cEmitterRow>> startedEmitters;
  std::vector<const wchar_t*> rowPictures;
  std::vector<cRunning> running;
  std::list<std::function<void()>> laterCalls;  // waiting; an entry's address is its queued event's data
  std::vector<std::pair<int, int>> loggedMissing;  // (menu, component) looked up in vain this visit
  int buildMenu = -1;  // the menu the rows go into
  int buildGroup = 0;  // and the sprite layer of their pictures
  int lockedSequences = 0;
  bool inputLocked = false;
  bool radioOn = false;
  bool musicLowered = false;  // a radio row turned the music down and its line has not ended
  bool leaving = false;
  cSceneState scratchRecord;  // stands in for the record while no profile is current
  cRemarkDesc radioRemark;    // the remark queued behind a radio line
  // Stand-ins that a look-up of a missing component answers with.
  std::unique_ptr<cAnimatedWindow> missingWindow;
  std::unique_ptr<cAnimatedWindowUV2> missingGrid;
  std::unique_ptr<cEmitter> missingEmitter;
};
