#pragma once

#include <array>
#include <span>

#include "game/scenes/common/ScenePayloads.h"

// A sound of a scene: file K.ogg of the scene's folder under id K, or a file
// of its own name under the given id.
struct cSceneSound {
  int id = -1;
  const wchar_t* file = nullptr;  // null: "<id>.ogg"
};

// A picture of a scene's folder, with its atlas description for strips.
struct cScenePicture {
  const wchar_t* file = nullptr;
  const wchar_t* atlas = nullptr;
};

// Everything of the common frame that differs from scene to scene. Each
// scene is this table plus the handlers that are really its own.
struct cSceneValues {
  int scene = -1;         // number of its own record in the profile
  int location = -1;      // reported with EV_SCENE_VISITED and to the map (a close-up's parent)
  int mapPage = 2;        // 1 to 4
  int mainMenu = -1;      // MENU_SCENE_N
  int backTarget = -1;    // go-to event of the back exit; -1 none
  bool hiddenObjectBack = false;  // the back target goes as EV_HO_BACK_TARGET
  // The mood of Activate: up to six music tracks, the ambience loop, the
  // intro track (-1 none).
  std::array<int, 6> tracks{105051, 105052, 105053, 105054, -1, -1};
  int ambience = -1;
  int introTrack = -1;
  int leaveSound = 0;     // n of EV_LEAVE_SCENE_SOUND
  const wchar_t* folder = nullptr;  // "data/scene0/": pictures, sounds and text.txt
  bool hasTexts = true;
  const char* sourceName = "cScene";  // for logged errors
  int mapQueryLine = 0;   // the line logged for a map query without its array
  // First-visit profile script ("data/scripts/0.xml"), applied once, marked by bit 20.
  const wchar_t* firstVisitScript = nullptr;
  int firstVisitHost = -1;  // record whose hidden-object marker 0 the script prepares; -1 none
  std::span<const cSceneSound> sounds;
  std::span<const cScenePicture> pictures;
  std::span<const int> cancelOnUnload;  // own delayed events Unload cancels
  // The radio light that EV_RADIO_LIGHT_ON shows and formula A drives; -1 none.
  int radioLightMenu = -1;
  int radioLightComponent = -1;
  cSparkleLook sparkle;
  cFrameLook frame;
};
