#pragma once

#include <array>
#include <span>

#include "engine/core/Rect4f.h"
#include "game/scenes/common/ScenePayloads.h"
#include "game/scenes/common/SceneRows.h"

// A sound of a scene: file K.ogg of the scene's folder under id K, or a file
// of its own name under the given id.
struct cSceneSound {
  int id = -1;
  const wchar_t* file = nullptr;  // null: "<id>.ogg"
  // A file loaded under two ids plays as two independent sounds only when
  // the second is loaded strictly (else it shares the first one's sample).
  bool strictId = false;
};

// A picture of a scene's folder, with its atlas description for strips.
struct cScenePicture {
  const wchar_t* file = nullptr;
  const wchar_t* atlas = nullptr;
};

// Where Activate plays the mood among its standard steps.
enum class eMoodAt : char {
  First,          // before EV_SCENE_VISITED (floor 2's opening rooms; floor 3 scenes 26, 29, 30)
  AfterVisited,   // between EV_SCENE_VISITED and the main menu (the other floors)
  AfterHintMode,  // after EV_HINT_MODE, when the mood depends on the restored state (scenes 9, 27, 28, 31, 34)
  ByScene,        // not by the frame: the scene plays it from ActivateScene (victim scenes)
};

// Everything of the common frame that differs from scene to scene: a scene
// is this table (written as one constexpr cSceneValues) plus the handlers
// that are really its own. The README lists which floors use which option.
struct cSceneValues {
  int scene = -1;         // number of its own record in the profile
  int location = -1;      // reported with EV_SCENE_VISITED and to the map (a close-up's parent); -1: `scene`
  int mapPage = 2;        // 1 to 4
  int mainMenu = -1;      // MENU_SCENE_N
  int backTarget = -1;    // go-to event of the back exit; -1 none
  bool hiddenObjectBack = false;  // the back target goes as EV_HO_BACK_TARGET
  bool clearBackTarget = false;   // EV_CLEAR_BACK_TARGET before the back target (location 0)
  std::span<const Rect4f> backZoneBlocks{};  // EV_BLOCK_BACK_ZONE after the back target
  // A close-up whose end moves the player on (this bit of the own record
  // set, then a go-to) is entered with the bit set only by resuming a game
  // closed during that move: it then goes on by its back target at once.
  // -1: none.
  int leaveOnEntryBit = -1;
  int activateJournalEntry = -1;  // EV_ADD_JOURNAL_ENTRY 0.25 s after Activate (location 0: 0)
  // The mood of Activate: up to six music tracks, the ambience loop, the
  // intro track (-1 none), and where among the standard steps it plays.
  std::array<int, 6> tracks{105051, 105052, 105053, 105054, -1, -1};
  int ambience = -1;
  int introTrack = -1;
  eMoodAt moodAt = eMoodAt::First;
  int leaveSound = 0;     // n of EV_LEAVE_SCENE_SOUND; -1: none (a last scene that fades out in silence)
  bool cancelRemarkOnUnload = false;  // a remark of the scene may still be queued
  const wchar_t* folder = nullptr;  // "data/scene0/": pictures, sounds and text.txt
  bool hasTexts = true;
  bool textsBeforeSounds = false;  // scene 7
  const char* sourceName = nullptr;  // for logged errors; null: "cScene<scene>"
  int mapQueryLine = 0;   // the line logged for a map query without its array
  // First-visit profile script ("data/scripts/0.xml"), applied once, marked
  // by its own guard bit of the own record.
  const wchar_t* firstVisitScript = nullptr;
  int firstVisitBit = 20;
  int firstVisitHost = -1;  // record whose hidden-object marker 0 the script prepares; -1 none
  // Hidden-object scenes whose games are owed (cHOValues::owedGames), one
  // of each of which this first visit makes due: the visit opens each again
  // (cSceneCartridge::OpenHunt), and a search under way there keeps its
  // finds, which a script's "passed 0" would empty.
  std::span<const int> firstVisitHunts{};
  int bitOnLoad = -1;       // a bit of the own record set by every Load, after the script (location 0: 21)
  std::span<const cSceneSound> sounds{};
  std::span<const cScenePicture> pictures{};
  // The queued events Unload cancels besides the sequences' steps, the
  // repeats and the calls later: with `cancelOwnIds`, every id of the
  // scene's own blocks (`ownIds`) but those of `keepOnUnload` (events that
  // must still arrive after the scene has gone); and each of `cancelOnUnload`.
  bool cancelOwnIds = false;
  std::span<const int> keepOnUnload{};
  std::span<const int> cancelOnUnload{};
  std::span<const cRepeatRow> repeats{};  // ambient events that come round while the scene is shown
  // The radio light that EV_RADIO_LIGHT_ON shows and formula A drives; -1 none.
  int radioLightMenu = -1;  // -1: the main menu
  int radioLightComponent = -1;
  // The event that lights it: EV_RADIO_LIGHT_ON, or an own id of the
  // scene's block that it answers instead (scenes 9 and 30).
  int radioLightEvent = EV_RADIO_LIGHT_ON;
  cSparkleLook sparkle{};
  cFrameLook frame{};
  // EV_HINT_REQUEST is answered (with null when no rule holds); a scene
  // that gives no hints and no answer sets false.
  bool answerHints = true;
  // The scene's close-up puzzle; menu -1: none.
  cPuzzleRow puzzle{};

  // ---- the kit's tables ----
  std::span<const cBuildRow> rows{};                  // built by Load (BuildMenus) in order
  std::span<const cBitRule> rules{};
  std::span<const cSequenceRow* const> sequences{};
  std::span<const cRadioRow> radio{};
  std::span<const cHintRow> hints{};
  std::span<const cIdRange> ownIds{};  // the scene's own block of events and menus
  std::span<const cCloseUpRow> closeUps{};
};
