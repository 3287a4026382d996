#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Rect4f.h"
#include "engine/core/Vec2.h"
#include "engine/core/cTextTable.h"
#include "engine/core/cTimer.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "game/scenes/common/ScenePayloads.h"
#include "game/scenes/common/cHintTable.h"
#include "game/scenes/common/cSceneValues.h"
#include "game/state/cSceneState.h"

class cAnimatedWindow;
class cGUIMenu;
class cHotlink;
class cTexture;
class cWindow;
class iGUIComponent;

// The pictures of a victim view, from the scene's folder.
struct cVictimPictures {
  const wchar_t* upper = L"victim.jpg";  // each picture in two parts, the lower 512 px down
  const wchar_t* lower = L"victim1.jpg";
  const wchar_t* blurUpper = L"victim_blur.jpg";
  const wchar_t* blurLower = L"victim_blur1.jpg";
  int frameWidth = 560;  // the close-up's frame, design pixels
  int frameHeight = 450;
};

// The frame every location is built on. A scene is its table of values
// (cSceneValues) plus the handlers that are really its own: the frame does
// the standard steps of the slots, the answers every scene gives, and keeps
// the scene's resources (pictures, texts, sounds, menus) from Load to Unload.
//
// The scene host owns each scene by value for the whole run; the object is
// loaded, activated and unloaded once per visit. The constructor touches no
// file, menu, sound or profile. A visit's state is set again by Load and
// Activate; what outlasts the visit lives in the profile.
//
// Slots:
//   Load: first-visit script, sounds, texts, pictures, then BuildMenus
//     (menus in drawing order, sparkles that run from the start, frames).
//   Activate: mood, EV_SCENE_VISITED, main menu shown, back target,
//     EV_HINT_MODE, scene clock reset and radio off, then ActivateScene
//     (restore from the bits, delayed self-events). A scene that orders
//     these differently overrides Activate and calls the steps itself.
//   Update: scene clock, the radio light (formula A), then UpdateScene(t).
//   OnEvent: the map query, the hint request and the radio light are
//     answered here, and the victim view's events in a scene that built
//     one; everything else goes to HandleEvent.
//   Unload: leave sound, pictures released, every menu the scene created
//     queued for deletion, texts dropped, UnloadScene, own delayed events
//     cancelled, sounds unloaded; an input lock the scene still holds is
//     lifted (cursor and input rectangle restored), so a visit cut short
//     never leaves the game without a mouse.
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
  bool IsVictimPopupRunning() const { return victimPopupRunning; }
  float GetSceneTime() const { return sceneClock.GetTime(); }

 protected:
  // ---- what each scene supplies ----
  virtual void BuildMenus() = 0;
  virtual void ActivateScene() {}
  virtual void UpdateScene(float /*t*/) {}
  virtual void HandleEvent(int /*id*/, void* /*extraData*/, int /*extraDesc*/) {}
  virtual void UnloadScene() {}
  virtual int IntroTrack() const { return values.introTrack; }
  // EV_HINT_REQUEST: the scene's hint table by default; a hidden-object
  // scene hands the request to its object manager instead.
  virtual void AnswerHintRequest(void* /*extraData*/, int /*extraDesc*/) { hints.Answer(); }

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
  void ResetVisit();  // scene clock reset, radio off

  // ---- the profile ----
  cSceneState* Record() { return RecordOf(values.scene); }
  // Never null: without a current profile (logged) a scratch record answers.
  cSceneState* RecordOf(int scene);
  bool Bit(int bit) { return BitOf(values.scene, bit); }
  bool BitOf(int scene, int bit);
  void SetOwnBit(int bit, bool on = true);
  bool Found(int itemId) const;
  bool Used(int itemId) const;

  // ---- texts and pictures of the scene's folder ----
  std::wstring Path(const wchar_t* name) const;
  cTexture* Tex(const wchar_t* name) const;  // the null texture when missing
  const wchar_t* Text(const wchar_t* key) const;  // null when missing
  void ShowMessage(const wchar_t* key) const;

  // ---- building menus (group 0 throughout) ----
  cGUIMenu* CreateSceneMenu(int menuId);  // deleted again by Unload
  iGUIComponent* Component(int menuId, int componentId) const;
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
  // filled record; posted at once when `postNow`.
  cSparkleDesc AddSparkle(int menuId, int windowId, iGUIComponent* target, Vec2 position, bool postNow);
  void FrameCloseUp(int menuId, int width, int height) const;

  // ---- the shared protocols ----
  // Input locked during an animation: no pointer position lies inside the
  // rectangle, and the cursor is dimmed to 20 % on the next queue pass.
  void LockInput();
  void UnlockInput();
  // A radio line played once per profile, marked by `bit` of the own record;
  // false when it was played before.
  bool PlayRadioLineOnce(int bit, int lineId, int journalEntry = -1);
  // EV_PUZZLE_MODE with the scene's help text; the skip record is the scene
  // number unless given. EV_PUZZLE_SOLVED on solving.
  void EnterPuzzleMode(const wchar_t* helpKey, Vec2 helpPosition, int skipRecord = -1);
  void PostPuzzleSolved();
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
  // EV_TAKE_JOURNAL_PAGE: the journal entry 0.25 s later, the page hidden and
  // disabled for good (stored in the profile), the close-up opened.
  void TakeJournalPage(int journalEntry);

  // ---- the victim view, shown once per profile ----
  // MENU_VICTIM_VIEW (0, 1 the picture; 2, 3 its additive flash layer; 10, 11
  // the blur) and MENU_VICTIM_CLOSEUP (the picture at half size, framed). From
  // then on the frame answers the view's events: the flash loop while the
  // pop-up is open, the close-up, and "victimhint" when it is clicked.
  void BuildVictimView(const cVictimPictures& pictures = {});
  // While bit 31 of the own record is clear: EV_SHOW_POPUP_ONCE bound to it
  // (the interface shows the view and sets the bit). True when posted, so
  // that the scene plays its mood with the intro track.
  bool ShowVictimViewOnce();

  cHintTable hints;  // filled by the scene's constructor, answered by the frame
  cTextureList textures;
  std::optional<cTextTable> texts;  // made by Load, dropped by Unload (no growth per visit)
  cTimer sceneClock;                // time base of every flicker
  float radioAlpha = 0.0f;

 private:
  void AnswerMapQuery(void* extraData);
  bool AnswerVictimView(int id, void* extraData);  // true when the event is the view's alone

  const cSceneValues& values;
  std::vector<int> menus;
  std::vector<int> loadedSounds;
  bool inputLocked = false;
  bool radioOn = false;
  bool hasVictimView = false;
  bool victimPopupRunning = false;
  cSceneState scratchRecord;  // stands in for the record while no profile is current
};
