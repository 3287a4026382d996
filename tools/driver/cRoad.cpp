#include "tools/driver/cRoad.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "game/scenes/common/cHOGameCartridge.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cMapTable.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cSceneState.h"
#include "tools/driver/cTestDriver.h"

namespace {

bool ReadText(const std::filesystem::path& file, std::string* text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream bytes;
  bytes << in.rdbuf();
  *text = bytes.str();
  return true;
}

// The first step of a stretch: whether it starts (or resumes) a game itself.
bool StartsAGame(std::string_view stretch) {
  std::vector<cPlaythrough::cStep> steps;
  if (!cPlaythrough::Parse(stretch, &steps).ok) return false;
  for (const cPlaythrough::cStep& step : steps) {
    if (step.command == "part" || step.command == "fixture" || step.command == "player" || step.command == "sound")
      continue;
    return step.command == "new-game" || step.command == "resume";
  }
  return false;
}

// The room the player stands in, as its map page shows it (none while the
// leg ended on the way into a room: it is discovered as it comes).
void NoteMap(const cTestDriver& driver, const std::string& where, std::vector<std::string>* notes, size_t* checked) {
  if (cMapTable::GetInstance().IsEmpty()) {
    notes->push_back(where + ": the map has no locations");
    return;
  }
  const cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  if (!profile || profile->lastScene < 0 || size_t(profile->lastScene) >= profile->sceneStates.size()) return;
  const int scene = profile->lastScene;
  const cSceneRow* row = scenes::FindByScene(scene);
  if (!row || !driver.IsCartridgeActive(row->cartridgeId)) return;
  const cSceneState& record = profile->sceneStates[size_t(scene)];
  const std::string room = where + ": location " + std::to_string(scene);
  for (const cMapEntry& entry : cMapTable::GetInstance().GetEntries()) {
    if (entry.index != scene) continue;
    ++*checked;
    const bool inTimeline = std::find(profile->map_discoveredScenesTimeline.begin(),
                                      profile->map_discoveredScenesTimeline.end(), scene) !=
                            profile->map_discoveredScenesTimeline.end();
    if (record.map_sceneDiscoveredFlag == 0 || !inTimeline) notes->push_back(room + " is not discovered on its map page");
    const std::pair<const char*, std::pair<const std::vector<int>*, size_t>> kinds[] = {
        {"lock", {&record.map_lock, entry.lockpos.size()}},     {"direction", {&record.map_dir, entry.dirpos.size()}},
        {"puzzle", {&record.map_puzzle, entry.puzzlepos.size()}}, {"hidden-object", {&record.map_ho, entry.hopos.size()}},
        {"minigame", {&record.map_minigame, entry.minigamepos.size()}},
    };
    for (const auto& [kind, flags] : kinds)
      for (size_t i = flags.second; i < flags.first->size(); ++i)
        if ((*flags.first)[i] != 0)
          notes->push_back(room + ": its " + kind + " marker " + std::to_string(i) + " is on, with no place on the page");
    return;
  }
}

// The scene a click on `component` leads into, or -1: a door row of the
// room (whose own click event is not the go-to), or a passage whose click
// posts a scene's go-to. `why` says what keeps the player out, or stays
// empty when the click enters the room now.
int WayInto(const cSceneCartridge& scene, const cPlayerProfile& profile, int menu, const iGUIComponent& component,
            std::string* why) {
  int gotoEvent = component.GetState().clickEvent;
  for (const cSceneCartridge::cPlaced<cDoorRow>& door : scene.GetDoors()) {
    if (door.menu != menu || door.row->id != component.GetId()) continue;
    gotoEvent = door.row->gotoEvent;
    const int own = scene.GetValues().scene;
    const bool known = own >= 0 && size_t(own) < profile.sceneStates.size();
    const bool exit = door.row->exitBit < 0 || (known && TestBit(profile.sceneStates[size_t(own)].bits, door.row->exitBit));
    // A door that is no exit yet opens its close-up: the hint leads there, not in.
    if (!exit && door.row->closeUp >= 0) return -1;
    if (!exit) *why = "its door is locked";
    break;
  }
  const cSceneRow* target = scenes::FindByGoto(gotoEvent);
  if (!target || target->scene < 0) return -1;
  if (why->empty() && !component.IsEnabled()) *why = "the way is disabled";
  const std::vector<cCartridgeRegistration> built = scenes::Registered();
  const bool registered = std::any_of(built.begin(), built.end(), [target](const cCartridgeRegistration& r) {
    return r.cartridgeId == target->cartridgeId;
  });
  if (why->empty() && !registered) *why = "it is not built";
  return target->scene;
}

}  // namespace

// A room whose hints come from elsewhere (a hidden-object scene's object
// list) is passed over. Scenes that refine the table's answer (a message in
// place of a spot) are read through their table: a spot it would give is
// checked all the same.
void cRoad::NoteHint(const cTestDriver& driver, const std::string& where, cResult* result) {
  const cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  cGUIManager* gui = cGUIManager::GetInstance();
  if (!profile || !gui || profile->lastScene < 0) return;
  const cSceneRow* row = scenes::FindByScene(profile->lastScene);
  if (!row || !driver.IsCartridgeActive(row->cartridgeId)) return;
  const auto* scene = dynamic_cast<const cSceneCartridge*>(cCartridgeManager::GetInstance().Find(row->cartridgeId));
  if (!scene || dynamic_cast<const cHOGameCartridge*>(scene) || !scene->GetValues().answerHints) return;
  ++result->hintChecked;
  const cHintRule* rule = scene->GetHints().Choose([gui](int menu) { return gui->MenuReceivesInput(menu); });
  cGUIMenu* menu = rule ? gui->GetMenu(rule->menu) : nullptr;
  if (!menu) return;
  // A click at the hint's spot reaches the enabled components there; only
  // where none of them answers a click does the hint point at what lies
  // there disabled (a way the player cannot take yet).
  std::vector<iGUIComponent*> reached;  // what the menu hands a click there
  menu->ComponentsAt(rule->spot.x, rule->spot.y, reached);
  const bool enabledHit =
      std::any_of(reached.begin(), reached.end(), [](iGUIComponent* c) { return c->GetState().clickEvent >= 0; });
  for (int i = 0; i < menu->GetComponentCount(); ++i) {
    iGUIComponent* component = menu->GetComponentAt(i);
    if (!component || (enabledHit && !component->IsEnabled()) || !component->HitTest(rule->spot.x, rule->spot.y))
      continue;
    std::string why;
    const int room = WayInto(*scene, *profile, rule->menu, *component, &why);
    if (room < 0) continue;
    ++result->hintOnWays;
    if (!why.empty())
      result->hintNotes.push_back(where + ": location " + std::to_string(row->scene) + "'s hint points at the way into location " +
                                  std::to_string(room) + ", which cannot be entered yet (" + why + ")");
    return;
  }
}

cPlaythrough::cResult cRoad::ParseList(std::string_view list, std::vector<cLeg>* legs) {
  const cRoadList::cError error = cRoadList::Parse(list, legs);
  return {error.ok, error.line, error.message};
}

bool cRoad::Cut(std::string_view script, const std::string& part, std::string* stretch) {
  return cRoadList::Cut(script, part, stretch);
}

cRoad::cRoad(std::string f, std::string home) : folder(std::move(f)), userDataHome(std::move(home)) {}

void cRoad::KeepSnapshots(std::string f, size_t first) {
  snapshots = std::move(f);
  firstLeg = std::max<size_t>(1, first);
}

void cRoad::StartFromFixture(size_t first) {
  firstLeg = std::max<size_t>(1, first);
  fromFixture = true;
}

void cRoad::PlayThrough(size_t last) { lastLeg = last; }

cRoad::cResult cRoad::Play(const std::vector<cLeg>& legs) {
  cResult result;
  namespace fs = std::filesystem;
  std::error_code error;
  if (fromFixture) {
    if (firstLeg > legs.size()) {
      result.ok = false;
      result.message = "no leg " + std::to_string(firstLeg);
      return result;
    }
    fs::remove_all(userDataHome, error);
    if (!ApplyFirstFixture(legs[firstLeg - 1], &result)) {
      result.ok = false;
      return result;
    }
    result.legsPlayed = firstLeg - 1;
  } else if (!snapshots.empty() && firstLeg > 1) {
    fs::remove_all(userDataHome, error);
    fs::copy(fs::path(snapshots) / std::to_string(firstLeg - 1), userDataHome, fs::copy_options::recursive, error);
    if (error) {
      result.ok = false;
      result.message = "no snapshot after leg " + std::to_string(firstLeg - 1) + " in " + snapshots;
      return result;
    }
    result.legsPlayed = firstLeg - 1;
  }
  const auto playable = [&](size_t i) { return lastLeg > 0 ? i < lastLeg : legs[i].joined; };
  for (size_t i = result.legsPlayed; i < legs.size() && playable(i); ++i) {
    if (!PlayLeg(legs[i], &result)) {
      result.ok = false;
      return result;
    }
    ++result.legsPlayed;
    if (snapshots.empty()) continue;
    const fs::path copy = fs::path(snapshots) / std::to_string(result.legsPlayed);
    fs::remove_all(copy, error);
    fs::create_directories(copy, error);
    fs::copy(userDataHome, copy, fs::copy_options::recursive, error);
  }
  return result;
}

bool cRoad::ReadStretch(const cStretch& stretch, std::string* steps, cResult* result) {
  result->where = stretch.script + (stretch.part.empty() ? "" : " " + stretch.part);
  std::string script;
  if (!ReadText(std::filesystem::path(folder) / (stretch.script + ".play"), &script)) {
    result->message = "no script " + stretch.script + ".play";
    return false;
  }
  if (!Cut(script, stretch.part, steps)) {
    result->message = "no part " + stretch.part + " in " + stretch.script + ".play";
    return false;
  }
  return true;
}

// The fixture steps of the leg's first script, played on a program of their
// own and saved as it closes: the profile its segment starts from.
bool cRoad::ApplyFirstFixture(const cLeg& leg, cResult* result) {
  std::string script;
  result->where = leg.stretches.front().script;
  if (!ReadText(std::filesystem::path(folder) / (leg.stretches.front().script + ".play"), &script)) {
    result->message = "no script " + leg.stretches.front().script + ".play";
    return false;
  }
  std::vector<cPlaythrough::cStep> steps;
  if (!cPlaythrough::Parse(script, &steps).ok) {
    result->message = "the script does not parse";
    return false;
  }
  std::string fixtures;
  for (const cPlaythrough::cStep& step : steps) {
    if (step.command != "fixture") continue;
    fixtures += step.command;
    for (const std::string& word : step.words) fixtures += " " + word;
    fixtures += "\n";
  }
  if (fixtures.empty()) {
    result->message = "the script has no fixture to start from";
    return false;
  }
  cTestDriver::cOptions options;
  options.userDataHome = userDataHome;
  cTestDriver driver(options);
  cPlaythrough runner(driver, folder);
  const cPlaythrough::cResult played = runner.Run(fixtures);
  if (driver.IsRunning()) driver.Close();
  if (!played.ok) result->message = played.message;
  return played.ok;
}

// One leg on a program started for it and closed after it: what the leg
// leaves behind reaches the next only through the saved files.
bool cRoad::PlayLeg(const cLeg& leg, cResult* result) {
  cTestDriver::cOptions options;
  options.userDataHome = userDataHome;
  cTestDriver driver(options);
  cPlaythrough::cOptions playOptions;
  playOptions.restarts = restarts;
  if (stepWatcher)
    playOptions.afterStep = [&](const cPlaythrough::cStep& step) {
      stepWatcher(result->where + ":" + std::to_string(step.line));
    };
  cPlaythrough runner(driver, folder, playOptions);
  runner.SetRoad(true);
  bool ok = true;
  for (size_t i = 0; ok && i < leg.stretches.size(); ++i) {
    std::string steps;
    if (!ReadStretch(leg.stretches[i], &steps, result)) {
      ok = false;
      break;
    }
    // A leg that does not start a game goes on where the last one saved.
    const bool resumed = i == 0 && !StartsAGame(steps);
    if (resumed) steps = "resume\n" + steps;
    const cPlaythrough::cResult played = runner.Run(steps);
    if (!played.ok) {
      const int line = played.line - (resumed ? 1 : 0);  // the script's own numbering
      result->where += ":" + (line > 0 ? std::to_string(line) : std::string(played.line == 1 ? "resume" : "start"));
      result->message = played.message;
      ok = false;
    }
  }
  if (ok) {
    NoteMap(driver, result->where, &result->mapNotes, &result->mapChecked);
    NoteHint(driver, result->where, result);
  }
  result->restarts += runner.Restarts();
  for (const std::string& line : runner.RestartLog()) result->restartLog.push_back(result->where + ": " + line);
  result->ticks += driver.Ticks();
  result->gameSeconds += double(driver.Ticks()) * options.stepSeconds;
  if (driver.IsRunning()) driver.Close();
  return ok;
}
