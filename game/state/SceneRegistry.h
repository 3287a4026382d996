#pragma once

#include <memory>
#include <span>
#include <vector>

class iFrameworkCartridge;

// Every scene and cutscene of the game has a cartridge id and three events:
// the go-to event (record the location, capture the screen, load two queue
// passes later), the load event (remove every scene cartridge and add this
// one) and the start event (activate it and fade the captured picture out).
// Scenes, cutscenes and the interface change location only by posting a
// go-to event of this table.

// How a start event starts its cartridge.
enum class eSceneStart : char {
  Full = 'A',        // the scene, the in-game interface and the found-object effects
  NoInterface = 'B', // the scene alone
  Movie = 'C',       // the scene alone, and no EV_SCENE_STARTING (no particle-timer reset)
};

struct cSceneRow {
  const char* name;  // the cartridge class
  int scene;         // scene number; the cutscenes use -1
  int cartridgeId;
  int gotoEvent;
  int loadEvent;
  int startEvent;
  int location;      // the location the go-to event records in the profile
  eSceneStart start;
};

namespace scenes {

// The 98 rows in the scene host's member order: scenes 0 to 73, 80 to 96,
// then the cutscenes. UnloadAllScenes removes the cartridges in this order.
std::span<const cSceneRow> Registry();

const cSceneRow* FindByGoto(int eventId);
const cSceneRow* FindByLoad(int eventId);
const cSceneRow* FindByStart(int eventId);
const cSceneRow* FindByCartridge(int cartridgeId);
const cSceneRow* FindByScene(int sceneNumber);  // scenes only, not cutscenes
int IndexOf(const cSceneRow* row);              // -1 for a row not of the table

constexpr int kRowCount = 98;

}  // namespace scenes

// Scenes and cutscenes register themselves: each class's source file holds a
// REGISTER_CARTRIDGE line that records how to make it under its cartridge
// id. The scene host makes one of each when it is built and owns them for
// the whole run, so it includes no scene header. The game's scene and
// cutscene objects are linked whole (see game/CMakeLists.txt), or a static
// library would drop these unreferenced registrations.
using CartridgeFactory = std::unique_ptr<iFrameworkCartridge> (*)();

struct cCartridgeRegistration {
  int cartridgeId;
  const char* name;  // the class
  CartridgeFactory make;
};

namespace scenes {

// Called during static initialisation; always true, so that it can stand
// in a namespace-scope initialiser.
bool RegisterCartridge(int cartridgeId, const char* name, CartridgeFactory make);
// Every registration, ordered by the registry's row order (registrations
// of cartridge ids that have no row come last, by id), so that the order
// does not depend on the link order.
std::vector<cCartridgeRegistration> Registered();

}  // namespace scenes

#define REGISTER_CARTRIDGE(Class, cartridgeId)                                                      \
  namespace {                                                                                       \
  [[maybe_unused]] const bool kRegistered##Class = scenes::RegisterCartridge(                      \
      cartridgeId, #Class, []() -> std::unique_ptr<iFrameworkCartridge> { return std::make_unique<Class>(); }); \
  }

// Ids of the scene flow.
enum : int {
  CART_UI = 102101,
  CART_ENTRY = 102102,

  CART_INTRO_MOVIE = 110180,
  CART_CE_INTRO_MOVIE = 102108,
  CART_SE_OUTRO_MOVIE = 102109,
  CART_HALVICK_SEWERAGE = 102128,
  CART_HALVICK_PARK = 102129,
  CART_CE_NEWSPAPER = 102130,
  CART_ENDING_TITRES = 102131,

  EV_GOTO_SCENE_0 = 110060,
  EV_GOTO_SCENE_12 = 110084,
  EV_GOTO_SCENE_80 = 108765,
  EV_GOTO_INTRO_MOVIE = 110182,
  EV_GOTO_CE_INTRO_MOVIE = 108759,
  EV_GOTO_SE_OUTRO_MOVIE = 108762,
  EV_GOTO_HALVICK_SEWERAGE = 108876,
  EV_GOTO_HALVICK_PARK = 108879,
  EV_GOTO_CE_NEWSPAPER = 108882,
  EV_GOTO_ENDING_TITRES = 108885,

  EV_LOAD_INTRO_MOVIE = 110183,
  EV_START_INTRO_MOVIE = 116468,

  MENU_TRANSITION = 103001,
  MENU_FOUND_EFFECTS = 103178,

  EV_CAPTURE_TRANSITION = 107023,
  EV_TRANSITION_FADED = 107593,
  EV_SCENES_UNLOADED = 109099,
  EV_ADD_SPARKLE = 107084,
  EV_SYNC_INVENTORY = 107429,
  EV_SCENE_STARTING = 108997,
  EV_RETURN_TO_MAIN_MENU = 107513,

  SND_RAIN_0 = 105075,  // the six ambient loops a scene change stops: 105075 to 105080
};
