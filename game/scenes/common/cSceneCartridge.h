#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "engine/core/cTextTable.h"
#include "engine/core/cTimer.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "game/scenes/common/ScenePayloads.h"
#include "game/scenes/common/SceneRows.h"
#include "game/scenes/common/cHintTable.h"
#include "game/scenes/common/cSceneValues.h"
#include "game/state/cRemarkDesc.h"
#include "game/state/cSceneState.h"

class cAnimatedWindow;
class cAnimatedWindowUV2;
class cEmitter;
class cMesh;
class cGUIMenu;
class cHotlink;
class cTexture;
class cWindow;
class iGUIComponent;

// The pictures of a victim view, from the scene's folder, and the ids it
// answers to: the shared menus and events unless a scene has its own.
struct cVictimPictures {
  const wchar_t* upper = L"victim.jpg";  // each picture in two parts, the lower 512 px down
  const wchar_t* lower = L"victim1.jpg";
  const wchar_t* blurUpper = L"victim_blur.jpg";
  const wchar_t* blurLower = L"victim_blur1.jpg";
  int frameWidth = 560;  // the close-up's frame, design pixels
  int frameHeight = 450;
  // -1: the shared ids (MENU_VICTIM_VIEW, MENU_VICTIM_CLOSEUP, and
  // EV_VICTIM_FLICKER_ON, _OFF, EV_OPEN_VICTIM_ZOOM, EV_VICTIM_ZOOM_CLICKED).
  int viewMenu = -1;
  int closeUpMenu = -1;
  int flashOn = -1;
  int flashOff = -1;
  int openCloseUp = -1;
  int closeUpClicked = -1;
  const wchar_t* hintKey = L"victimhint";  // shown when the close-up's picture is clicked
  Rect4f closeUpHit{};  // the picture's hit rectangle in the close-up (empty: its box)
  // A drifting fog over the close-up's picture (wrapping, scrolled by the
  // scene), design pixels and centre; null: none.
  const wchar_t* fog = nullptr;
  int fogWidth = 0;
  int fogHeight = 0;
  int fogCentreX = 512;
  int fogCentreY = 320;
};

// The tips-and-tricks pop-up of a location: a framed panel with an
// illustration that plays in a loop, two texts and a title of the
// interface's text table, an arrow and a close button.
struct cTipsPopupValues {
  int menu = -1;
  int centreX = 777;  // the panel's centre and the frame's, design pixels
  int centreY = 330;
  const wchar_t* panel = L"data/UI/uigenericmenubg.png";
  std::array<const wchar_t*, 2> illustration{};  // pictures of the scene's folder, played in turn
  float illustrationTime = 1.25f;
  Vec2 illustrationCentre{};  // drawn one design pixel right and two down of it
  Vec2 closeCentre{};
  int closeEvent = -1;  // the close button's click (extra data: the button)
  const wchar_t* textKeys[2] = {L"tipstricks0", L"tipstricks1"};
  Vec2 textCentres[2] = {};
  const wchar_t* titleKey = L"tipstricks";
  Vec2 titleCentre{};
  const wchar_t* arrow = nullptr;  // a picture of the scene's folder
  Vec2 arrowCentre{};
  int frameWidth = 480;
  int frameHeight = 260;
};

// The strip of the interface's panel along the bottom of the screen, as
// the close area of most tutorial pop-ups takes it (world points).
inline constexpr Vec2 kTutorialPanelStrip[] = {
    {-0.7706f, -0.3826f}, {-0.5375f, -0.3766f}, {-0.5089f, -0.4458f}, {0.551f, -0.4443f},  {0.5796f, -0.3345f},
    {0.7675f, -0.3466f},  {0.7675f, -0.518f},   {0.6142f, -0.524f},   {0.6142f, -0.5751f}, {-0.7706f, -0.5751f},
};

// A step pop-up of the tutorial, MENU_TUTORIAL_0 + step: 0 the close area
// over the whole screen, which takes a click only inside its polygon (the
// panel strip: a click there closes the step); 1 the background picture,
// pixel hit (a click of the close area over it does not close the step); 2
// the close button; 3 the skip-all button; 4 the step's text ("tutorialK"
// of the interface's table), then the frame; 5 the title ("tutorial"); 6
// the arrow pointing at what the step explains. The question that starts
// the tutorial has the same shape: a dark shade without events for 0, yes
// and no for 2 and 3, and no arrow. Centres are world units unless named in
// design pixels.
struct cTutorialPopupValues {
  int step = -1;
  int centreX = 512;  // the background's centre and the frame's, design pixels
  int centreY = 384;
  int frameWidth = 480;
  int frameHeight = 240;
  const wchar_t* background = L"data/UI/uigenericmenubg.png";  // a full path
  int closeEvent = -1;                // the close button's and the close area's click
  std::span<const Vec2> closeArea = kTutorialPanelStrip;  // empty: the close area takes no click
  float shade = 0.0f;                 // the close area's opacity (the question darkens the room)
  const wchar_t* closeButton = L"data/mainmenu/close";  // pictures <name>0.png to <name>2.png
  const wchar_t* skipAllButton = L"data/ui/skipall";
  int skipAllEvent = 108198;          // EV_SKIP_ALL_TUTORIALS
  int textFont = 101007;              // FONT_TIMES_25
  Vec2 textBox{0.64f, 0.4f};
  Vec2 text{};
  Vec2 title{};
  Vec2 close{};
  Vec2 skipAll{};
  Rect4f closeHit{};    // not empty: the close button hits in this rectangle instead of its pixels
  Rect4f skipAllHit{};  // the same for the skip-all button
  const wchar_t* arrow = nullptr;  // a picture of the scene's folder; null: none
  Vec2 arrowCentre{};
};

// The one frame every scene is built on, and the kit on it. A scene is its
// table of values (cSceneValues, with the kit's tables of SceneRows.h) plus
// the handlers that are really its own; game/scenes/README.md shows how to
// write one, with location 0 as the example.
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
//     that needs code between rows builds them itself) and AfterBuild.
//   Activate: the standard posts (below), the radio off and the scene clock
//     reset, the doors' and the scene's per-visit state (ResetVisitState),
//     every bit rule and the kit's own restores (used slots, exits, taken
//     items), then ActivateScene (the scene's own steps and delayed
//     self-events) and the radio checks of the radio table.
//   Update: the doors' per-frame hide, the scene clock, the radio light
//     (formula A), then UpdateScene(t).
//   OnEvent: the map query, the hint request (AnswerHintRequest), the radio
//     light, EV_SKIP_PUZZLE (SolvePuzzle, only while the puzzle is shown and
//     unsolved), EV_HINT_MODE on every EV_CLOSE_CLOSEUP of a scene with a
//     puzzle, the delayed component changes, the victim view's events, the
//     doors, slots, pick-ups and radio rows; everything else goes to
//     HandleEvent. A step of a running
//     sequence goes to HandleEvent, then the kit posts the next step.
//   Unload: a queued remark (cancelRemarkOnUnload), leave sound, pictures
//     released, every menu the scene made queued for deletion, texts
//     dropped, UnloadScene, every sequence's events and cancelOnUnload
//     cancelled, sounds unloaded; an input lock the scene still holds is
//     lifted, so a visit cut short never leaves the game without a mouse.
//
// What the floors' descriptions of the frame differ in, and the option that
// holds each difference:
//   where Activate plays the mood           moodAt (First: floor 2 opening
//                                           rooms, 26, 29, 30; AfterVisited:
//                                           corridor, west branch, floor 3
//                                           east, floor 1, bonus chapter;
//                                           AfterHintMode: 9, 27, 28, 31, 34;
//                                           ByScene: victim scenes)
//   the mood's tracks                       tracks (105051-105054 most;
//                                           105052, 105053, 105056 floor 3;
//                                           105060, 105061 bonus chapter)
//   map page                                mapPage (2, 3, 1, 4 by floor)
//   data folder                             folder ("data/ce/sceneN/" bonus)
//   sparkle alpha and scale                 sparkle (0.95/0.875 opening rooms,
//                                           1.0/1.0 and other pairs elsewhere)
//   close-up frame: first id, centre,       frame (512 or 112000; 318 or 330;
//   ornaments                               ornaments per floor)
//   texts before sounds                     textsBeforeSounds (scene 7)
//   a queued remark cancelled on Unload     cancelRemarkOnUnload (16, 37, some
//                                           of floor 3 east)
//   back-zone blocks after the back target  backZoneBlocks
//   EV_CLEAR_BACK_TARGET, journal entry     clearBackTarget,
//   in Activate                             activateJournalEntry (location 0)
//   held item reported as used              cSlotRow::use (EV_USE_HELD_ITEM;
//                                           EV_HELD_ITEM_USED: floor 3 west,
//                                           floor 1, bonus chapter)
//   the need text also for a wrong item     cSlotRow::hintOnWrongItem (bonus)
//   "nothing to hint" as a free answer      hints.SetNothingLeftKind (scene 32)
//   hints of a hidden-object scene          AnswerHintRequest (cHOGameCartridge)
//   radio request's journal entry           cRadioRow::journal
//   music down and a remark during a line   cRadioRow::lowerMusic, lineRemark
//                                           (floor 1: 17, 33, 50)
//   skip only while the puzzle is shown,    puzzle (cPuzzleRow), SolvePuzzle
//   EV_HINT_MODE after its close-up closes  (every floor with close-up puzzles)
//   lamp flicker variants                   cLampFlicker (SceneFormulas.h)
//   a component changed after a delay       ChangeComponentLater (floor 1,
//                                           bonus chapter)
//   a clock that runs across visits         a cTimer member the scene never
//                                           resets (scenes 19, 33, 49; 35, 37,
//                                           38)
//   tracks chosen by state, map page by     MoodTracks, MapPage (scene 9)
//   state
//   puzzle mode instead of EV_HINT_MODE     ActivateMode (69, 70)
//   in Activate
//   a second EV_SCENE_VISITED, the entry    ActivateScene (73 posts its own
//   remark between them                     number after the frame's 19)
//   skip told from a real solution          SolvePuzzle knows it is a skip
//                                           (floor 1 posts desc 4321)
//   radio checks cancelled at Unload or     cancelOnUnload: a scene lists
//   left queued (floor 1, bonus chapter)    them or not; a check left queued
//                                           reaches no handler
//   looks set from the bits in Load         applied by Activate, which always
//   (floor 3 east)                          follows Load
//   a queued remark cancelled last in       cancelled first; the leave sound
//   Unload (floor 3 east)                   does not depend on it
class cSceneCartridge : public iFrameworkCartridge {
 public:
  explicit cSceneCartridge(const cSceneValues& values);
  ~cSceneCartridge() override;

  void Load() override;
  void Activate() override;
  void Deactivate() override {}
  void Update() override;
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  const cSceneValues& GetValues() const { return values; }
  const cHintTable& GetHints() const { return hints; }
  bool IsInputLocked() const { return inputLocked; }
  bool IsRadioOn() const { return radioOn; }
  bool IsLeaving() const { return leaving; }
  bool IsVictimPopupRunning() const { return victimPopupRunning; }
  float GetSceneTime() const { return sceneClock.GetTime(); }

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
  bool IsSequenceRunning(const cSequenceRow& sequence) const;
  bool HoldsDoorOpen(const cDoorRow& door) const { return IsDoorHeldOpen(door); }

 protected:
  // ---- what each scene supplies ----
  virtual void BuildMenus() { Build(values.rows); }
  virtual void AfterBuild() {}
  virtual void ResetVisitState() {}  // per-visit members, before the bit rules
  virtual void ActivateScene() {}
  virtual void UpdateScene(float /*t*/) {}
  virtual void HandleEvent(int /*id*/, void* /*extraData*/, int /*extraDesc*/) {}
  virtual void UnloadScene() {}
  virtual int IntroTrack() const { return values.introTrack; }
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
  // EV_SKIP_PUZZLE while the puzzle is shown and unsolved: solve it as the
  // player would, ending with PuzzleSolved.
  virtual void SolvePuzzle() {}
  // A door that its scene keeps open while the pointer is elsewhere (an
  // animation of its own).
  virtual bool IsDoorHeldOpen(const cDoorRow& /*door*/) const { return false; }
  // Before the kit answers a door's click (a tutorial step may close).
  virtual void OnDoorClicked(const cDoorRow& /*door*/, void* /*extraData*/) {}
  virtual void OnSlotUsed(const cSlotRow& /*slot*/, iGUIComponent* /*target*/) {}
  virtual void OnPickedUp(const cPickupRow& /*pickup*/, iGUIComponent* /*item*/) {}
  // A SceneStep effect of a bit rule.
  virtual void RuleStep(int /*step*/) {}
  // After a radio row's check: `played` when its line was asked for now
  // (location 0 offers the tutorial when its first line was played before).
  virtual void OnRadioChecked(const cRadioRow& /*radio*/, bool /*played*/) {}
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
  void LoadPictures();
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
  bool Bit(int bit) { return BitOf(values.scene, bit); }
  bool BitOf(int scene, int bit);
  // Sets (or clears) a bit of the own record; a rule that comes true with
  // it applies its effects at once.
  void SetOwnBit(int bit, bool on = true);
  bool Found(int itemId) const;
  bool Used(int itemId) const;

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
                          float period = -1.0f, int keepWhile = -1, float scale = -1.0f);
  void PostSparkleOf(int menuId, int windowId);
  void FrameCloseUp(int menuId, int width, int height) const;

  // ---- timed sequences ----
  // Locks input when the sequence asks, and posts its first step; a
  // sequence started again while it runs starts over.
  void Start(const cSequenceRow& sequence);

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
  // rectangle, and the cursor is dimmed to 20 % on the next queue pass (a
  // short closing step keeps it bright).
  void LockInput(bool dimCursor = true);
  void UnlockInput();
  // A radio line played once per profile, marked by `bit` of the own record;
  // false when it was played before.
  bool PlayRadioLineOnce(int bit, int lineId, int journalEntry = -1);
  // EV_PUZZLE_MODE with the scene's help text; the skip record is the scene
  // number unless given. EV_PUZZLE_SOLVED on solving.
  void EnterPuzzleMode(const wchar_t* helpKey, Vec2 helpPosition, int skipRecord = -1);
  void PostPuzzleSolved();
  // The values' puzzle row: its close-up opened, in puzzle mode while
  // unsolved (else the hint button); and the end of it, by hand or by skip.
  void OpenPuzzle();
  void PuzzleSolved();
  bool IsPuzzleSolved();
  // Rain scenes: EV_RAIN_START at once while it rains (bit 20 of record 26),
  // else 20 to 22 s later.
  void RequestRain(int descNow = -1);
  // The answer to EV_RAIN_START: the scene's rain-on event, its sound variant
  // (-1: none) and the rain sound at `volumeDesc`.
  void AnswerRainStart(int rainOnEvent, int soundVariant, int volumeDesc);
  // EV_IDLE_TICK: remark 61 (RandomInt's upper bound is exclusive).
  void AnswerIdleTick();
  // A close-up scene's first-entry remark: while `bit` is clear, an even
  // chance of remark 63 after `delay`; the bit is set either way.
  void EntryRemark(int bit, float delay);

  // ---- a journal page lying in the room (the shared document close-up) ----
  // The page CMP_DOCUMENT in the main menu (hover zoom, click
  // EV_TAKE_JOURNAL_PAGE) with its glint window CMP_GLINT_SPOT, and the
  // shared MENU_DOCUMENT_CLOSEUP holding component 0, the large page
  // (`largePage`, a full path such as "data/journal/scene10a.png", loaded by
  // the main menu) centred on design pixel (512, 340), pixel hit test, hover
  // zoom, click EV_READ_JOURNAL_PAGE.
  void BuildJournalPage(const wchar_t* pagePicture, Vec2 pageTopLeft, Vec2 glint, const wchar_t* largePage);
  // The shared close-up alone, for a scene whose page is a row of its own
  // (shown by the scene, with its own id and sparkle).
  void BuildDocumentCloseUp(const wchar_t* largePage);
  // EV_TAKE_JOURNAL_PAGE: the journal entry 0.25 s later, the page hidden and
  // disabled for good (stored in the profile), the close-up opened.
  // `pageId`: the page's component in the main menu (-1: CMP_DOCUMENT).
  void TakeJournalPage(int journalEntry, int pageId = -1);

  // ---- the victim view, shown once per profile ----
  // MENU_VICTIM_VIEW (0, 1 the picture; 2, 3 its additive flash layer; 10, 11
  // the blur) and MENU_VICTIM_CLOSEUP (the picture at half size, framed;
  // 12 the fog when there is one), or the scene's own menus. From then on the
  // frame answers the view's events: the flash loop while the pop-up is
  // open, the close-up, and the hint text when it is clicked. The values
  // are kept until Unload.
  void BuildVictimView(const cVictimPictures& pictures = {});
  // While bit 31 of the own record is clear: EV_SHOW_POPUP_ONCE bound to it
  // (the interface shows the view and sets the bit). True when posted, so
  // that the scene plays its mood with the intro track.
  bool ShowVictimViewOnce();
  // EV_SHOW_POPUP_ONCE bound to bit 31 on every visit: the interface shows the
  // view only while the bit is clear, and the scene's flash loop runs either
  // way (a view seen before flashes unseen until the scene is left).
  void PostVictimView();

  // ---- the tips pop-up, built hidden (the scene shows and hides it) ----
  // 0 an invisible backdrop without events, 1 the panel (pixel hit), 2 the
  // illustration, 3 the close button, 4 and 5 the texts, the frame, 6 the
  // title, 7 the arrow. Unload deletes the menu with the scene's others.
  void BuildTipsPopup(const cTipsPopupValues& tips);

  // ---- the tutorial's step pop-ups (built hidden; Unload deletes them) ----
  // The tutorial's flags live in the profile's `tutbits` word.
  void BuildTutorialPopup(const cTutorialPopupValues& popup);
  // The open sound, and the pop-up shown on top while clicks still reach
  // the menus below it.
  void OpenTutorialStep(int menuId);
  // A step's close event sent by `sender`: null is logged under `nullLine`
  // and nothing else happens; the close area clicked while the pointer lies
  // on the pop-up's picture does nothing; the close or skip-all button plays
  // the close sound. Then the pop-up is hidden and `closedEvent` queued for
  // the next pass (it gives the room its input back after this click has
  // been routed). True when the step closed: the caller sets its bits.
  bool CloseTutorialStep(int menuId, void* sender, int nullLine, int closedEvent);
  // The tutorial check `delay` seconds from now, any queued one cancelled.
  void PostTutorialCheck(float delay = 1.0f);
  bool TutorialBit(int bit) const;
  void SetTutorialBit(int bit, bool on = true);

  cHintTable hints;  // filled from the values' hint rows and by the scene's constructor
  cTextureList textures;
  std::optional<cTextTable> texts;  // made by Load, dropped by Unload (no growth per visit)
  cTimer sceneClock;                // time base of every flicker
  float radioAlpha = 0.0f;

 private:
  struct cRunning {
    const cSequenceRow* sequence;
    size_t next;  // the step awaited
  };

  void AnswerMapQuery(void* extraData);
  bool AnswerVictimView(int id, void* extraData);  // true when the event is the view's alone
  void AnswerComponentChange(int id, iGUIComponent* component);
  bool AnswerKitEvent(int id, void* extraData, int extraDesc);  // doors, slots, pick-ups, radio rows
  void AnswerDoorClick(const cPlaced<cDoorRow>& door, void* extraData);
  void AnswerSlot(const cPlaced<cSlotRow>& slot, void* extraData);
  void AnswerPickup(const cPlaced<cPickupRow>& pickup, void* extraData, int extraDesc);
  void AnswerRadio(const cRadioRow& radio);
  void AnswerRadioEnded(int line);
  void AdvanceSequences(int id, int extraDesc);
  void PostStep(const cStep& step);
  void EndSequence(const cRunning& running);
  void CancelSequences();
  void HideDoorsNotHovered();
  void PostRadioChecks();
  void ApplyEffects(const cBitRule& rule, bool restoring);
  void ApplyBitOfKit(int bit, bool restoring);
  bool Holds(const cBitTest& test);
  bool IsExit(const cDoorRow& door);
  void MakeExit(const cPlaced<cDoorRow>& door);
  void DoorLooks(const cPlaced<cDoorRow>& door, bool shown);
  void LogMissing(int menuId, int componentId);
  static void LogDetail(const std::string& text);  // a line naming what the error above is about
  void ForgetBuild();
  void BuildRow(const cBuildRow& row);
  cTexture* RowTexture(const wchar_t* picture) const;
  Vec2 RowSize(const cSize& size, const wchar_t* picture) const;
  void PlaceRow(iGUIComponent* component, const cPlace& at);
  void ApplyFlags(iGUIComponent* component, unsigned flags);

  const cSceneValues& values;
  std::vector<int> menus;
  std::vector<int> loadedSounds;
  std::vector<std::pair<std::pair<int, int>, cSparkleDesc>> sparkles;  // by (menu, window), filled by Load
  std::vector<cPlaced<cDoorRow>> doors;
  std::vector<cPlaced<cSlotRow>> slots;
  std::vector<cPlaced<cPickupRow>> pickups;
  std::vector<cRunning> running;
  std::vector<std::pair<int, int>> loggedMissing;  // (menu, component) looked up in vain this visit
  int buildMenu = -1;  // the menu the rows go into
  int buildGroup = 0;  // and the sprite layer of their pictures
  int lockedSequences = 0;
  bool inputLocked = false;
  bool radioOn = false;
  bool leaving = false;
  bool hasVictimView = false;
  bool victimPopupRunning = false;
  cVictimPictures victim;  // the view's values, from BuildVictimView
  cSceneState scratchRecord;  // stands in for the record while no profile is current
  cRemarkDesc radioRemark;    // the remark queued behind a radio line
  // Stand-ins that a look-up of a missing component answers with.
  std::unique_ptr<cAnimatedWindow> missingWindow;
  std::unique_ptr<cAnimatedWindowUV2> missingGrid;
  std::unique_ptr<cEmitter> missingEmitter;
};
