#include "tools/driver/cPlaythrough.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/core/Ease.h"
#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTextureList.h"
#include "game/frontend/FrontendIds.h"
#include "game/state/CursorEvents.h"
#include "game/state/SceneEvents.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cInventoryObject.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIInventoryIds.h"
#include "game/ui/UINavigation.h"
#include "game/ui/UITopBarIds.h"
#include "tools/driver/cTestDriver.h"

namespace {

constexpr float kTicksPerSecond = 60.0f;
constexpr float kDefaultWait = 10.0f;
constexpr float kStartWait = 20.0f;
constexpr float kDialogWait = 2.0f;
constexpr float kCloseupCloseWait = 1.0f;  // a close-up fades out within it
constexpr float kResumeSettle = 1.0f;
constexpr int kClickUntilTries = 3;
constexpr int kAimTries = 8;  // the sight's sway moves it a little between two looks
constexpr int kSettleTicks = 2;  // a click is routed and its queued answers delivered

// The interface's and the main screen's controls a step uses.
constexpr int kPlayButton = 10;       // of MENU_MAIN_SCREEN
constexpr int kCasualOption = 2;      // of MENU_DIFFICULTY
constexpr int kNormalOption = 3;
constexpr int kDifficultyOk = 4;
constexpr int kFirstBarSlot = 10;     // of MENU_UI_PANEL: slots 10 to 17
constexpr int kBarSlots = 8;
constexpr int kScrollLeft = 7;        // of MENU_UI_PANEL: the bar's arrows
constexpr int kScrollRight = 8;
constexpr int kBarRestPixels = 4;       // above the picture's bottom edge
constexpr float kBarRiseSeconds = 0.5f; // the panel comes up in about 0.15 s
constexpr int kSkipButton = 26;       // of MENU_UI_PANEL
constexpr int kModalShade = 0;        // of MENU_MODAL_SHADE: the shade behind an open close-up
constexpr int kSkipConfirmYes = 0;    // of MENU_SKIP_CONFIRM
constexpr int kBackTries = 24;        // points of the strip the back step tries
constexpr float kTurnTolerance = 0.02f;  // radians: a turned component stands where asked

// What each command takes: the least and the most arguments.
struct cShape {
  size_t least;
  size_t most;
};
const std::map<std::string, cShape, std::less<>>& Commands() {
  static const std::map<std::string, cShape, std::less<>> commands = {
      {"player", {1, 1}},       {"fixture", {2, 2}},     {"new-game", {1, 1}},    {"goto", {1, 1}},
      {"click", {2, 2}},        {"use", {3, 3}},         {"drag", {5, 5}},        {"wait", {1, 1}},
      {"drag-around", {5, 5}}, {"drag-path", {5, 67}}, {"drag-turn", {6, 6}},  {"drag-from", {5, 67}},
      {"wait-event", {1, 2}},   {"wait-bit", {2, 3}},    {"wait-scene", {1, 2}},  {"wait-shown", {1, 2}},
      {"wait-enabled", {2, 3}}, {"skip-puzzle", {0, 1}}, {"expect-item", {2, 2}}, {"expect-bit", {3, 3}},
      {"expect-scene", {1, 1}}, {"expect-goto", {1, 1}},  {"hover", {2, 3}},       {"back", {0, 0}},
      {"close-closeup", {0, 1}}, {"sound", {1, 1}},
      {"click-at", {4, 4}},     {"resume", {0, 0}},      {"part", {1, 1}},
      {"click-until", {3, 4}},  {"hover-at", {4, 5}},    {"drag-onto", {4, 4}},   {"aim", {5, 5}},
      {"swap-into", {5, 68}},   {"click-if-enabled", {2, 2}},
  };
  return commands;
}

// Which arguments are words rather than numbers.
bool IsWordArgument(const std::string& command, size_t index) {
  if (command == "player" || command == "fixture" || command == "part") return true;
  if (command == "new-game" || command == "sound") return true;
  if (command == "expect-item" && index == 1) return true;
  if (command == "expect-bit" && index == 2) return true;
  return false;
}

bool ToNumber(const std::string& word, float* out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

int Int(const std::string& word) {
  float value = 0.0f;
  ToNumber(word, &value);
  return static_cast<int>(value);
}

float Seconds(const cPlaythrough::cStep& step, size_t index) {
  if (index >= step.words.size()) return kDefaultWait;
  float value = kDefaultWait;
  ToNumber(step.words[index], &value);
  return value;
}

iGUIComponent* FindComponent(int menuId, int componentId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui ? gui->GetMenu(menuId) : nullptr;
  return menu ? menu->GetComponent(componentId) : nullptr;
}

bool MenuShown(int menuId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  return gui != nullptr && gui->IsMenuShown(menuId);
}

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

}  // namespace

Vec2 WorldClickPoint(iGUIComponent* component) {
  Vec2 point;
  const iGUIComponent::cState& state = component->GetState();
  if (state.clipOn) {
    // A relative rectangle is kept less the position and moves with the component.
    const Rect4f& r = state.clipRect;
    point = Vec2((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
    if (state.shapesRelative) point = point + state.position;
  } else if (!state.hitPolygon.empty()) {
    // A hit triangle, quad or circle: its middle (a relative shape moves with the component).
    for (const Vec2& corner : state.hitPolygon) point = point + corner;
    point = Vec2(point.x / float(state.hitPolygon.size()), point.y / float(state.hitPolygon.size()));
    if (state.shapesRelative) point = point + state.position;
  } else {
    component->GetCenter(&point);
  }
  return point;
}

namespace {

Vec2 ClickPoint(iGUIComponent* component) {
  const Vec2 point = WorldClickPoint(component);
  Vec2 pixel;
  WorldToWindowPixel(&point, &pixel);
  return pixel;
}

// What a press at a window pixel (the pointer already there) reaches, for a
// failed step's message.
std::string ReachedAt(int x, int y) {
  Vec2 at;
  GetMouseWorldPos(&at);
  std::string text = "a press at pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") reaches";
  cGUIManager* gui = cGUIManager::GetInstance();
  const std::vector<std::pair<int, int>> reached = gui ? gui->ComponentsAt(at.x, at.y) : std::vector<std::pair<int, int>>{};
  if (reached.empty()) return text + " nothing";
  for (size_t i = 0; i < reached.size(); ++i)
    text += (i ? ", " : " ") + std::to_string(reached[i].first) + "/" + std::to_string(reached[i].second);
  return text + " (menu/component)";
}

const cSceneRow* SceneRow(int scene) { return scenes::FindByScene(scene); }

cPlaythrough::cResult Fail(const cPlaythrough::cStep& step, const std::string& why) {
  return {false, step.line, step.command + ": " + why};
}

// A fixture: what a player has when a segment starts, as lines of
//   items <id>...            found and in the bar, in this order
//   used <id>...             found and used
//   bits <scene> <bit>...    bits of that scene's record
//   passed <scene>...
//   reward <scene> <id>      the reward id of that scene's hidden-object game
//   at <scene>               the scene the game resumes in
//   tutorial <bit>...        bits of the tutorial's flags (0: the question answered)
//   difficulty <n>           1 casual, 2 normal
bool ApplyFixture(const std::filesystem::path& file, std::string* why) {
  std::ifstream in(file);
  cPlayerProfile* profile = Profile();
  if (!in || !profile) {
    *why = "cannot read " + file.string();
    return false;
  }
  cInventoryObjectManager& objects = cInventoryObjectManager::GetInstance();
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (const size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::string key;
    if (!(words >> key)) continue;
    std::vector<int> numbers;
    for (int n; words >> n;) numbers.push_back(n);
    if (!words.eof() || numbers.empty()) {
      *why = file.filename().string() + ":" + std::to_string(line) + ": numbers expected";
      return false;
    }
    cSceneState* record = nullptr;
    if (key == "bits" || key == "reward") {
      record = profile->GetSceneState(numbers[0]);
      if (!record) {
        *why = file.filename().string() + ":" + std::to_string(line) + ": no scene " + std::to_string(numbers[0]);
        return false;
      }
    }
    if (key == "items") {
      for (int id : numbers) {
        objects.AddById(id);
        profile->AddInventoryItem(objects.FindById(id), true);
      }
    } else if (key == "used") {
      for (int id : numbers) {
        profile->AddFoundInvObject(id);
        profile->usedInvObjects.push_back(id);
      }
    } else if (key == "bits" && numbers.size() >= 2) {
      for (size_t i = 1; i < numbers.size(); ++i) SetBit(&record->bits, numbers[i], true);
    } else if (key == "reward" && numbers.size() == 2) {
      record->rewardid = numbers[1];
    } else if (key == "passed") {
      for (int scene : numbers) profile->SetScenePassed(scene);
    } else if (key == "at" && SceneRow(numbers[0]) != nullptr) {
      profile->lastChapter = profile->chapterindex;
      profile->lastScene = numbers[0];
      profile->lastSceneEvent = SceneRow(numbers[0])->gotoEvent;
    } else if (key == "tutorial") {
      for (int bit : numbers) SetBit(&profile->tutbits, bit, true);
    } else if (key == "difficulty") {
      profile->gameDifficulty = numbers[0];
    } else {
      *why = file.filename().string() + ":" + std::to_string(line) + ": unknown \"" + key + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

cPlaythrough::cResult cPlaythrough::Parse(std::string_view script, std::vector<cStep>* steps) {
  std::istringstream lines{std::string(script)};
  std::string text;
  int line = 0;
  while (std::getline(lines, text)) {
    ++line;
    if (const size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    cStep step;
    step.line = line;
    if (!(words >> step.command)) continue;
    for (std::string word; words >> word;) step.words.push_back(word);
    const auto shape = Commands().find(step.command);
    if (shape == Commands().end()) return {false, line, "unknown step \"" + step.command + "\""};
    if (step.words.size() < shape->second.least || step.words.size() > shape->second.most)
      return {false, line, step.command + ": wrong number of arguments"};
    for (size_t i = 0; i < step.words.size(); ++i) {
      float number = 0.0f;
      if (!IsWordArgument(step.command, i) && !ToNumber(step.words[i], &number))
        return {false, line, step.command + ": \"" + step.words[i] + "\" is not a number"};
    }
    if (steps) steps->push_back(std::move(step));
  }
  return {};
}

cPlaythrough::cPlaythrough(cTestDriver& d, std::string f) : driver(d), folder(std::move(f)) {}

cPlaythrough::cResult cPlaythrough::Run(std::string_view script) {
  std::vector<cStep> steps;
  if (cResult parsed = Parse(script, &steps); !parsed.ok) return parsed;
  if (!driver.IsRunning()) {
    if (driver.Start() != cApplication::kGoOn) return {false, 0, "the program did not start"};
    const bool ready = WaitFor(
        [this] { return driver.IsCartridgeActive(CART_MAIN_MENU) && !driver.HasCartridge(CART_IR); }, kStartWait);
    if (!ready) return {false, 0, "the main menu did not come"};
  }
  for (const cStep& step : steps) {
    restarts.line = step.line;
    cResult result = Play(step);
    if (options.restarts && result.ok) NoteCloseUpOpener(step);
    if (options.restarts && result.ok && !WatchForRestart(true)) result = {false, step.line, ""};
    if (!restarts.failure.empty()) {
      result.message = restarts.failure + (result.message.empty() ? "" : "; then " + result.message);
      restarts.failure.clear();
    }
    if (!result.ok) return result;
    if (options.afterStep) options.afterStep(step);
  }
  return {};
}

bool cPlaythrough::WaitFor(const std::function<bool()>& condition, float seconds) {
  if (options.restarts) return WaitWatching(condition, seconds);
  return driver.RunUntil(condition, static_cast<int>(seconds * kTicksPerSecond));
}

bool cPlaythrough::ClickCentre(int menu, int component) {
  iGUIComponent* c = FindComponent(menu, component);
  // A hidden component that is enabled takes clicks as the game routes them
  // (some items are invisible click targets over a picture of the room).
  if (!c || !c->IsEnabled()) return false;
  mark = driver.Events().size();
  const Vec2 pixel = ClickPoint(c);

  driver.Click(int(pixel.x), int(pixel.y));
  driver.RunTicks(kSettleTicks);
  return true;
}

// The panel goes down while the pointer is elsewhere: the pointer rests on
// the strip of it that still shows, at the bottom of the picture, until the
// panel is up again.
void cPlaythrough::RaiseBar() {
  Vec2 origin, screen;
  GetVirtualOriginWorld(&origin);
  GetWorldScreenSize(&screen);
  const Vec2 bottom(origin.x + screen.x / 2.0f, origin.y - screen.y);
  Vec2 pixel;
  WorldToWindowPixel(&bottom, &pixel);
  driver.MoveTo(int(pixel.x), int(pixel.y) - kBarRestPixels);
  driver.RunTicks(static_cast<int>(kBarRiseSeconds * kTicksPerSecond));
}

// The button held on the component while the pointer runs along the
// waypoints (design pixels from the component's middle) at `speed` pixels a
// second, resting a moment on each so that what follows the pointer (a
// dragged block, a carried piece) catches up before the next leg.
bool cPlaythrough::DragPath(const cStep& step, bool pressAtFirst) {
  const std::vector<std::string>& w = step.words;
  iGUIComponent* target = FindComponent(Int(w[0]), Int(w[1]));
  if (!target) {
    dragWhy = "no component " + w[1] + " in menu " + w[0];
    return false;
  }
  if ((w.size() - 3) % 2 != 0 || Int(w[2]) <= 0) {
    dragWhy = "a speed above 0 and waypoints as pairs of numbers expected";
    return false;
  }
  const Vec2 centre = ClickPoint(target);
  // Pressed on the centre, or on the first waypoint (where on a stick the
  // grip is taken decides the end it turns about).
  const Vec2 start = pressAtFirst ? Vec2(centre.x + float(Int(w[3])), centre.y + float(Int(w[4]))) : centre;
  const float perTick = float(Int(w[2])) / kTicksPerSecond;
  const int held = target->GetState().heldEvent;
  mark = driver.Events().size();
  driver.MoveTo(int(start.x), int(start.y));
  const std::string reached = ReachedAt(int(start.x), int(start.y));
  driver.PressLeft();
  driver.RunTicks(1);  // the press lands where it was made, before the pointer sets off
  Vec2 from = start;
  for (size_t i = 3; i + 1 < w.size(); i += 2) {
    const Vec2 to(centre.x + float(Int(w[i])), centre.y + float(Int(w[i + 1])));
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const int ticks = std::max(1, static_cast<int>(std::ceil(length / perTick)));
    for (int t = 1; t <= ticks; ++t) {
      const float f = float(t) / float(ticks);
      driver.MoveTo(int(std::lround(from.x + (to.x - from.x) * f)), int(std::lround(from.y + (to.y - from.y) * f)));
      if (!driver.RunTicks(1)) {
        dragWhy = "the program ended";
        return false;
      }
    }
    driver.RunTicks(kSettleTicks);
    from = to;
  }
  driver.ReleaseLeft();
  driver.RunTicks(kSettleTicks);
  const std::vector<int>& events = driver.Events();
  if (held >= 0 && std::find(events.begin() + std::ptrdiff_t(mark), events.end(), held) == events.end()) {
    dragWhy = "component " + w[1] + " of menu " + w[0] + " never heard the press; " + reached;
    return false;
  }
  return true;
}

// A turned picture is pressed where it is drawn: the point (dx, dy) of its
// unturned picture carried round its pivot. The pointer then turns about
// the same pivot by what separates the component's turn from the one asked
// for, the shorter way, and the button comes up there. The component must
// have heard the press and must stand at the turn asked for at the end.
bool cPlaythrough::DragTurn(const cStep& step) {
  const std::vector<std::string>& w = step.words;
  const int menu = Int(w[0]), component = Int(w[1]);
  auto takesPresses = [menu, component] {
    iGUIComponent* c = FindComponent(menu, component);
    return c != nullptr && c->IsEnabled();
  };
  // A puzzle may give its pieces back a pass or two after the last release.
  if (!WaitFor(takesPresses, kDialogWait)) {
    dragWhy = "component " + w[1] + " of menu " + w[0] + " takes no press";
    return false;
  }
  iGUIComponent* target = FindComponent(menu, component);
  const iGUIComponent::cState& state = target->GetState();
  const int heard = state.pressEvent >= 0 ? state.pressEvent : state.heldEvent;
  Vec2 centre;
  target->GetCenter(&centre);
  const Vec2 pivot = state.pivotSet ? state.rotationPivot : centre;
  const Vec2 unturned = ClickPoint(target);
  Vec2 grip(unturned.x + float(Int(w[2])), unturned.y + float(Int(w[3])));
  WindowPixelToWorld(&grip, &grip);
  target->RotatePoint(&grip.x, &grip.y, false);
  const Vec2 arm = grip - pivot;
  const float wanted = float(Int(w[4])) * kPi / 180.0f;
  float turn = std::remainder(wanted - target->GetRotation(), 2.0f * kPi);
  const int ticks = std::max(1, static_cast<int>(Seconds(step, 5) * kTicksPerSecond));
  auto pointAt = [&](float a) {
    const Vec2 world(pivot.x + arm.x * std::cos(a) - arm.y * std::sin(a), pivot.y + arm.x * std::sin(a) + arm.y * std::cos(a));
    Vec2 pixel;
    WorldToWindowPixel(&world, &pixel);
    driver.MoveTo(int(std::lround(pixel.x)), int(std::lround(pixel.y)));
    return pixel;
  };
  mark = driver.Events().size();
  const Vec2 start = pointAt(0.0f);
  const std::string reached = ReachedAt(int(std::lround(start.x)), int(std::lround(start.y)));
  driver.PressLeft();
  driver.RunTicks(1);  // the press lands where it was made
  for (int t = 1; t <= ticks; ++t) {
    pointAt(turn * float(t) / float(ticks));
    if (!driver.RunTicks(1)) {
      dragWhy = "the program ended";
      return false;
    }
  }
  driver.RunTicks(kSettleTicks);  // what follows the pointer catches up
  driver.ReleaseLeft();
  driver.RunTicks(kSettleTicks);
  const std::vector<int>& events = driver.Events();
  if (heard >= 0 && std::find(events.begin() + std::ptrdiff_t(mark), events.end(), heard) == events.end()) {
    dragWhy = "component " + w[1] + " of menu " + w[0] + " never heard the press; " + reached;
    return false;
  }
  target = FindComponent(menu, component);
  const float stands = target ? target->GetRotation() : 0.0f;
  if (!target || std::fabs(std::remainder(stands - wanted, 2.0f * kPi)) > kTurnTolerance) {
    dragWhy = "component " + w[1] + " of menu " + w[0] + " stands at " +
              std::to_string(int(std::lround(stands * 180.0f / kPi))) + " degrees, not " + w[4];
    return false;
  }
  return true;
}

bool cPlaythrough::HoldItem(int item, std::string* why) {
  cPlayerProfile* profile = Profile();
  if (!profile) {
    *why = "no player";
    return false;
  }
  auto& bar = profile->barItems;
  auto it = std::find_if(bar.begin(), bar.end(), [item](cInventoryObject* o) { return o && o->GetId() == item; });
  if (it == bar.end()) {
    *why = "item " + std::to_string(item) + " is not in the bar";
    return false;
  }
  RaiseBar();
  // The bar shows eight items from a scroll offset: the arrows bring the
  // item into view, and its slot is the one that shows its icon.
  const int index = static_cast<int>(it - bar.begin());
  auto shownFrom = [&bar]() {
    iGUIComponent* first = FindComponent(MENU_UI_PANEL, kFirstBarSlot);
    cWindow* window = first && first->IsVisible() ? first->AsWindow() : nullptr;
    for (size_t i = 0; window && i < bar.size(); ++i)
      if (bar[i] && FindTexture(bar[i]->GetIconPath()) == window->GetTexture()) return static_cast<int>(i);
    return 0;
  };
  for (size_t tries = 0; tries <= bar.size(); ++tries) {
    const int offset = shownFrom();
    if (index >= offset && index < offset + kBarSlots) break;
    if (!ClickCentre(MENU_UI_PANEL, index < offset ? kScrollLeft : kScrollRight)) break;
  }
  const int slot = index - shownFrom();
  if (slot < 0 || slot >= kBarSlots) {
    *why = "item " + std::to_string(item) + " cannot be brought into the bar's view";
    return false;
  }
  if (!ClickCentre(MENU_UI_PANEL, kFirstBarSlot + slot)) {
    *why = "the bar's slot of item " + std::to_string(item) + " cannot be clicked";
    return false;
  }
  const cInventoryObject* held = profile->GetSelectedInvObject();
  if (!held || held->GetId() != item) {
    *why = "item " + std::to_string(item) + " did not come onto the pointer";
    return false;
  }
  return true;
}

// The main screen's play button for a player who has played before: no
// difficulty to choose, the game goes on in the scene it was saved in.
cPlaythrough::cResult cPlaythrough::Resume(const cStep& step) {
  cPlayerProfile* profile = Profile();
  if (!profile) return Fail(step, "no player");
  const cSceneRow* row = SceneRow(profile->lastScene);
  if (!row) return Fail(step, "the player was saved in no scene of the game (" + std::to_string(profile->lastScene) + ")");
  if (!ClickCentre(MENU_MAIN_SCREEN, kPlayButton)) return Fail(step, "no play button");
  if (!WaitFor([this, row] { return driver.IsCartridgeActive(row->cartridgeId); }, kStartWait))
    return Fail(step, "scene " + std::to_string(profile->lastScene) + ", where the game was saved, did not come");
  driver.RunTicks(static_cast<int>(kResumeSettle * kTicksPerSecond));  // the way in fades, the room takes the pointer
  return {};
}

// A puzzle of cells is played as a run of `click-until` lines, one per cell.
// Its layout may be drawn at random (the game's dice), and a cell that
// already shows its picture takes no click: then the click on an earlier
// cell may solve the puzzle, and the cells of the later lines go with it.
// So a line counts the puzzle solved when it was solved anywhere in its
// run (consecutive lines in one menu), not only by its own clicks.
size_t cPlaythrough::ClickUntilRunStart(const cStep& step) {
  if (step.line != clickUntilLine + 1 || step.words[0] != clickUntilMenu ||
      clickUntilFrom > driver.Events().size())
    clickUntilFrom = driver.Events().size();
  clickUntilLine = step.line;
  clickUntilMenu = step.words[0];
  return clickUntilFrom;
}

// A component clicked again and again, each time once it takes clicks
// again, until another of its menu shows: a player turning a tile until it
// shows the picture he wants.
cPlaythrough::cResult cPlaythrough::ClickUntil(const cStep& step) {
  const int menu = Int(step.words[0]), component = Int(step.words[1]), shown = Int(step.words[2]);
  const int tries = step.words.size() > 3 ? Int(step.words[3]) : kClickUntilTries;
  auto isShown = [&] {
    iGUIComponent* target = FindComponent(menu, shown);
    return target != nullptr && target->IsVisible();
  };
  auto takesClicks = [&] {
    iGUIComponent* target = FindComponent(menu, component);
    return target != nullptr && target->IsEnabled();
  };
  // The puzzle's last turn may end it at once, the picture going with it.
  const size_t start = ClickUntilRunStart(step);
  auto solved = [&] {
    const auto& events = driver.Events();
    return std::find(events.begin() + std::ptrdiff_t(std::min(start, events.size())), events.end(), EV_PUZZLE_SOLVED) !=
           events.end();
  };
  for (int i = 0; i <= tries; ++i) {
    if (!WaitFor([&] { return isShown() || solved() || takesClicks(); }, kDefaultWait))
      return Fail(step, "component " + step.words[1] + " takes no click");
    if (isShown() || solved()) return {};
    if (i == tries || !ClickCentre(menu, component)) break;
  }
  return Fail(step, "component " + step.words[2] + " does not show after " + std::to_string(tries) + " clicks");
}

// The pointer rests beside a component, where the picture has no component
// of its own to hover: a part of the scene that follows the pointer (a crane
// over the pan below it) gets there before the click that uses it.
cPlaythrough::cResult cPlaythrough::HoverAt(const cStep& step) {
  const auto& w = step.words;
  iGUIComponent* target = FindComponent(Int(w[0]), Int(w[1]));
  if (!target) return Fail(step, "no component " + w[1] + " of menu " + w[0]);
  const Vec2 pixel = ClickPoint(target);
  mark = driver.Events().size();
  driver.MoveTo(int(pixel.x) + Int(w[2]), int(pixel.y) + Int(w[3]));
  const int ticks = w.size() > 4 ? std::max(1, static_cast<int>(Seconds(step, 4) * kTicksPerSecond)) : kSettleTicks;
  if (!driver.RunTicks(ticks)) return Fail(step, "the program ended");
  return {};
}

// A shot at a mark: the sight follows the pointer with a sway of its own,
// so the pointer is steered by what the sight shows until the sight rests
// on the mark, then the button goes down and up there.
cPlaythrough::cResult cPlaythrough::Aim(const cStep& step) {
  const int menu = Int(step.words[0]), sightId = Int(step.words[1]);
  iGUIComponent* target = FindComponent(menu, Int(step.words[2]));
  if (!target) return Fail(step, "no component " + step.words[2] + " of menu " + step.words[0]);
  Vec2 centre, goal;
  target->GetCenter(&centre);
  WorldToWindowPixel(&centre, &goal);
  goal = Vec2(goal.x + float(Int(step.words[3])), goal.y + float(Int(step.words[4])));
  Vec2 pointer = goal;
  for (int i = 0;; ++i) {
    driver.MoveTo(int(std::lround(pointer.x)), int(std::lround(pointer.y)));
    if (!driver.RunTicks(1)) return Fail(step, "the program ended");
    iGUIComponent* sight = FindComponent(menu, sightId);
    if (!sight || !sight->IsVisible()) return Fail(step, "the sight " + step.words[1] + " does not show");
    Vec2 at, shown;
    sight->GetCenter(&at);
    WorldToWindowPixel(&at, &shown);
    const Vec2 off(goal.x - shown.x, goal.y - shown.y);
    if (std::abs(off.x) < 1.0f && std::abs(off.y) < 1.0f) break;
    if (i == kAimTries) return Fail(step, "the sight does not come to rest on the mark");
    pointer = Vec2(pointer.x + off.x, pointer.y + off.y);
  }
  mark = driver.Events().size();
  driver.Click(int(std::lround(pointer.x)), int(std::lround(pointer.y)));
  driver.RunTicks(kSettleTicks);
  return {};
}

// A grid sorted by swapping two cells at a time, read as the player sees
// it: which piece lies on each cell.
cPlaythrough::cResult cPlaythrough::SwapInto(const cStep& step) {
  const int menu = Int(step.words[0]), firstCell = Int(step.words[1]), firstPiece = Int(step.words[2]);
  const int perKind = std::max(1, Int(step.words[3]));
  std::vector<int> want;
  for (size_t i = 4; i < step.words.size(); ++i) want.push_back(Int(step.words[i]));
  const int cells = int(want.size());
  auto read = [&](std::vector<int>* shown) {
    shown->assign(size_t(cells), -1);
    for (int k = 0; k < cells; ++k) {
      iGUIComponent* cell = FindComponent(menu, firstCell + k);
      if (!cell) return false;
      const Vec2 c = WorldClickPoint(cell);
      float best = 1e9f;
      for (int p = 0; p < cells; ++p) {
        iGUIComponent* piece = FindComponent(menu, firstPiece + p);
        if (!piece || !piece->IsVisible()) continue;
        Vec2 q;
        piece->GetCenter(&q);
        const float d = std::hypot(q.x - c.x, q.y - c.y);
        if (d < best) {
          best = d;
          (*shown)[size_t(k)] = p / perKind;
        }
      }
    }
    return true;
  };
  const size_t start = driver.Events().size();
  auto solved = [&] {
    const auto& events = driver.Events();
    return std::find(events.begin() + std::ptrdiff_t(std::min(start, events.size())), events.end(), EV_PUZZLE_SOLVED) !=
           events.end();
  };
  auto clickCell = [&](int k) {
    auto ready = [&] {
      iGUIComponent* cell = FindComponent(menu, firstCell + k);
      return solved() || (cell && cell->IsEnabled());
    };
    return WaitFor(ready, kDefaultWait) && (solved() || ClickCentre(menu, firstCell + k));
  };
  std::vector<int> shown;
  for (int swaps = 0; swaps <= cells; ++swaps) {
    if (!read(&shown)) return Fail(step, "no cell " + std::to_string(firstCell) + " and on in menu " + step.words[0]);
    if (solved()) return {};
    int i = 0;
    while (i < cells && shown[size_t(i)] == want[size_t(i)]) ++i;
    if (i == cells) return {};
    // A cell that shows the kind wanted here, better one that is wrong itself.
    int j = -1;
    for (int k = i + 1; k < cells; ++k) {
      if (shown[size_t(k)] != want[size_t(i)]) continue;
      if (j < 0 || shown[size_t(k)] != want[size_t(k)]) j = k;
      if (want[size_t(k)] == shown[size_t(i)]) break;
    }
    if (j < 0) return Fail(step, "no cell after " + std::to_string(firstCell + i) + " shows kind " + std::to_string(want[size_t(i)]));
    if (!clickCell(i) || !clickCell(j)) return Fail(step, "the cells take no click");
    const int kind = want[size_t(i)];
    if (!WaitFor([&] { return solved() || (read(&shown) && shown[size_t(i)] == kind); }, kDefaultWait))
      return Fail(step, "cells " + std::to_string(firstCell + i) + " and " + std::to_string(firstCell + j) + " did not swap");
  }
  return Fail(step, "the grid is not sorted after " + std::to_string(cells) + " swaps");
}

cPlaythrough::cResult cPlaythrough::ClickIfEnabled(const cStep& step) {
  const int menu = Int(step.words[0]), component = Int(step.words[1]);
  if (!FindComponent(menu, component)) return Fail(step, "no component " + step.words[1] + " of menu " + step.words[0]);
  ClickCentre(menu, component);  // a disabled component is left alone
  return {};
}

cPlaythrough::cResult cPlaythrough::Play(const cStep& step) {
  const std::string& c = step.command;
  const auto& w = step.words;
  auto sceneActive = [this](int scene) {
    const cSceneRow* row = SceneRow(scene);
    return row != nullptr && driver.IsCartridgeActive(row->cartridgeId);
  };
  auto bit = [](int scene, int b) {
    cPlayerProfile* profile = Profile();
    const cSceneState* record = profile ? profile->GetSceneState(scene) : nullptr;
    return record != nullptr && TestBit(record->bits, b);
  };
  auto deliveredSinceMark = [this](int id) {
    const auto& events = driver.Events();
    if (id == EV_POPUP_CLOSED && restarts.popupClosedAt != std::string::npos && restarts.popupClosedAt >= mark)
      return true;  // a restart closed the pop-up
    if (restarts.sequenceCutAt != std::string::npos && restarts.sequenceCutAt >= mark)
      return true;  // a restart cut the sequence this step waits on
    return std::find(events.begin() + std::ptrdiff_t(std::min(mark, events.size())), events.end(), id) != events.end();
  };

  if (road && (c == "goto" || c == "skip-puzzle")) return Fail(step, "a player cannot do this on the road");
  if (c == "part" || (road && c == "fixture")) return {};
  if (c == "resume") return Resume(step);
  if (c == "click-until") return ClickUntil(step);
  if (c == "hover-at") return HoverAt(step);
  if (c == "aim") return Aim(step);
  if (c == "drag-onto") {
    // A drag from one click point to the other, played as `drag` plays it,
    // once the piece takes the pointer again (the last drop may still move).
    iGUIComponent* from = FindComponent(Int(w[0]), Int(w[1]));
    iGUIComponent* onto = FindComponent(Int(w[0]), Int(w[2]));
    if (!from || !onto) return Fail(step, "no component " + (from ? w[2] : w[1]) + " in menu " + w[0]);
    if (!WaitFor([from] { return from->IsEnabled(); }, kDefaultWait)) return Fail(step, "component " + w[1] + " takes no drag");
    const Vec2 a = ClickPoint(from), b = ClickPoint(onto);
    cStep drag = step;
    drag.command = "drag";
    drag.words = {w[0], w[1], std::to_string(std::lround(b.x - a.x)), std::to_string(std::lround(b.y - a.y)), w[3]};
    return Play(drag);
  }
  if (c == "swap-into") return SwapInto(step);
  if (c == "click-if-enabled") return ClickIfEnabled(step);
  if (c == "player") {
    const std::wstring name(w[0].begin(), w[0].end());
    if (!driver.CreateProfile(name)) return Fail(step, "the player could not be made");
  } else if (c == "fixture") {
    const std::wstring name(w[1].begin(), w[1].end());
    if (!driver.CreateProfile(name)) return Fail(step, "the player could not be made");
    std::string why;
    if (!ApplyFixture(std::filesystem::path(folder) / w[0], &why)) return Fail(step, why);
  } else if (c == "new-game") {
    if (w[0] != "casual" && w[0] != "normal") return Fail(step, "casual or normal");
    if (!ClickCentre(MENU_MAIN_SCREEN, kPlayButton)) return Fail(step, "no play button");
    // A player who chose before goes straight in.
    if (!WaitFor([] { return MenuShown(MENU_DIFFICULTY); }, kDialogWait)) return {};
    driver.RunTicks(kSettleTicks);
    if (!ClickCentre(MENU_DIFFICULTY, w[0] == "casual" ? kCasualOption : kNormalOption))
      return Fail(step, "no difficulty option");
    if (!ClickCentre(MENU_DIFFICULTY, kDifficultyOk)) return Fail(step, "no confirmation");
  } else if (c == "goto") {
    const cSceneRow* row = SceneRow(Int(w[0]));
    if (!row) return Fail(step, "no scene " + w[0]);
    mark = driver.Events().size();
    cEventManager::GetInstance().PostEvent(row->gotoEvent);
  } else if (c == "hover") {
    // The pointer rests on a component that shows only under it (a door
    // drawn open while hovered): hidden is fine, disabled is not.
    iGUIComponent* target = FindComponent(Int(w[0]), Int(w[1]));
    if (!target || !target->IsEnabled()) return Fail(step, "component " + w[1] + " of menu " + w[0] + " cannot be hovered");
    const Vec2 pixel = ClickPoint(target);
    mark = driver.Events().size();
    driver.MoveTo(int(pixel.x), int(pixel.y));
    const int ticks = w.size() > 2 ? std::max(1, static_cast<int>(Seconds(step, 2) * kTicksPerSecond)) : kSettleTicks;
    if (!driver.RunTicks(ticks)) return Fail(step, "the program ended");
  } else if (c == "close-closeup") {
    // A click beside the close-up: on the shade at the screen's left edge,
    // half-way down, where no close-up reaches.
    iGUIComponent* shade = nullptr;
    auto armed = [&shade] {
      shade = FindComponent(MENU_MODAL_SHADE, kModalShade);
      return shade != nullptr && shade->IsEnabled() && MenuShown(MENU_MODAL_SHADE);
    };
    if (!WaitFor(armed, Seconds(step, 0))) return Fail(step, "no close-up is open");
    Vec2 point(shade->GetPosition()->x + shade->GetSize()->x * 0.05f,
               shade->GetPosition()->y - shade->GetSize()->y * 0.5f);
    Vec2 pixel;
    WorldToWindowPixel(&point, &pixel);
    mark = driver.Events().size();
    driver.Click(int(pixel.x), int(pixel.y));
    driver.RunTicks(kSettleTicks);
    // A click a player makes beside a close-up closes it; one that does not
    // leaves the room under the shade, so the step fails here.
    if (!WaitFor([] { return !MenuShown(MENU_MODAL_SHADE); }, kCloseupCloseWait))
      return Fail(step, "the close-up stayed open");
  } else if (c == "click") {
    if (RewardClosedByRestart(Int(w[0]))) {
      restarts.rewardClosed = false;  // its closing click: the tip is done with
      return {};
    }
    if (!ClickCentre(Int(w[0]), Int(w[1]))) return Fail(step, "component " + w[1] + " of menu " + w[0] + " cannot be clicked");
  } else if (c == "click-at") {
    iGUIComponent* target = FindComponent(Int(w[0]), Int(w[1]));
    if (!target) return Fail(step, "no component " + w[1] + " of menu " + w[0]);
    mark = driver.Events().size();
    const Vec2 pixel = ClickPoint(target);
    driver.Click(int(pixel.x) + Int(w[2]), int(pixel.y) + Int(w[3]));
    driver.RunTicks(kSettleTicks);
  } else if (c == "use") {
    std::string why;
    if (!HoldItem(Int(w[0]), &why)) return Fail(step, why);
    if (!ClickCentre(Int(w[1]), Int(w[2])))
      return Fail(step, "component " + w[2] + " of menu " + w[1] + " cannot be clicked");
  } else if (c == "drag") {
    iGUIComponent* target = FindComponent(Int(w[0]), Int(w[1]));
    if (!target) return Fail(step, "no component " + w[1] + " in menu " + w[0]);
    const Vec2 pixel = ClickPoint(target);
    const int held = target->GetState().heldEvent;  // read now: the drag may end the target's menu
    const int ticks = std::max(1, static_cast<int>(Seconds(step, 4) * kTicksPerSecond));
    mark = driver.Events().size();
    driver.MoveTo(int(pixel.x), int(pixel.y));
    const std::string reached = ReachedAt(int(pixel.x), int(pixel.y));
    driver.PressLeft();
    for (int t = 1; t <= ticks; ++t) {
      const float f = float(t) / float(ticks);
      driver.MoveTo(int(pixel.x + Int(w[2]) * f), int(pixel.y + Int(w[3]) * f));
      if (!driver.RunTicks(1)) return Fail(step, "the program ended");
    }
    driver.ReleaseLeft();
    driver.RunTicks(kSettleTicks);
    // A component that answers a held button must have heard it: a press
    // that misses its hit area is a failed step, not a drag.
    const std::vector<int>& events = driver.Events();
    if (held >= 0 && std::find(events.begin() + std::ptrdiff_t(mark), events.end(), held) == events.end())
      return Fail(step, "component " + w[1] + " of menu " + w[0] + " never heard the press; " + reached);
  } else if (c == "drag-path") {
    if (!DragPath(step, false)) return Fail(step, dragWhy);
  } else if (c == "drag-from") {
    if (!DragPath(step, true)) return Fail(step, dragWhy);
  } else if (c == "drag-turn") {
    if (!DragTurn(step)) return Fail(step, dragWhy);
  } else if (c == "drag-around") {
    iGUIComponent* target = FindComponent(Int(w[0]), Int(w[1]));
    if (!target) return Fail(step, "no component " + w[1] + " in menu " + w[0]);
    const Vec2 centre = ClickPoint(target);
    const float radius = float(Int(w[2]));
    const float turn = float(Int(w[3])) * 3.14159265f / 180.0f;
    const int ticks = std::max(1, static_cast<int>(Seconds(step, 4) * kTicksPerSecond));
    // Anticlockwise on the screen for a positive turn (pixel rows grow downwards).
    auto at = [&](float a) {
      driver.MoveTo(int(std::lround(centre.x + radius * std::cos(a))), int(std::lround(centre.y - radius * std::sin(a))));
    };
    mark = driver.Events().size();
    at(0.0f);
    driver.PressLeft();
    for (int t = 1; t <= ticks; ++t) {
      at(turn * float(t) / float(ticks));
      if (!driver.RunTicks(1)) return Fail(step, "the program ended");
    }
    driver.ReleaseLeft();
    driver.RunTicks(kSettleTicks);
  } else if (c == "back") {
    // The strip of the panel goes back where the pointer shows the back
    // arrow: the pointer tries the strip from the right until it does.
    iGUIComponent* zone = FindComponent(MENU_UI_PANEL, uinav::kBackZone);
    if (!zone || !zone->GetState().clipOn) return Fail(step, "no back zone");
    const Rect4f r = zone->GetState().clipRect;
    const float y = (r.top + r.bottom) / 2.0f;
    for (int i = 1; i < kBackTries; ++i) {
      Vec2 point(r.right - (r.right - r.left) * float(i) / float(kBackTries), y), pixel;
      WorldToWindowPixel(&point, &pixel);
      mark = driver.Events().size();
      driver.MoveTo(int(pixel.x), int(pixel.y));
      driver.RunTicks(kSettleTicks);
      if (deliveredSinceMark(EV_CURSOR_SOUTH)) {
        mark = driver.Events().size();
        driver.Click(int(pixel.x), int(pixel.y));
        driver.RunTicks(kSettleTicks);
        return {};
      }
    }
    return Fail(step, "the strip shows no way back");
  } else if (c == "sound") {
    if (w[0] != "on" && w[0] != "off") return Fail(step, "on or off");
    driver.SetMixSound(w[0] == "on");
  } else if (c == "wait") {
    const int ticks = static_cast<int>(Seconds(step, 0) * kTicksPerSecond);
    if (!options.restarts) {
      driver.RunTicks(ticks);
    } else if (!RunWatching(ticks) && !restarts.failure.empty()) {
      return Fail(step, "the game did not come back");
    }
  } else if (c == "wait-event") {
    const int id = Int(w[0]);
    if (!WaitFor([&] { return deliveredSinceMark(id); }, Seconds(step, 1)))
      return Fail(step, "event " + w[0] + " did not come");
  } else if (c == "wait-bit") {
    const auto set = [&] { return bit(Int(w[0]), Int(w[1])); };
    if (!WaitFor(set, Seconds(step, 2)) && !StartCutSequenceAgain(set, Seconds(step, 2)))
      return Fail(step, "bit " + w[1] + " of scene " + w[0] + " was not set");
  } else if (c == "wait-scene") {
    if (!WaitFor([&] { return sceneActive(Int(w[0])); }, Seconds(step, 1))) return Fail(step, "scene " + w[0] + " did not come");
  } else if (c == "wait-shown") {
    if (!WaitFor([&] { return MenuShown(Int(w[0])); }, Seconds(step, 1)) && !RewardClosedByRestart(Int(w[0])))
      return Fail(step, "menu " + w[0] + " was not shown");
  } else if (c == "wait-enabled") {
    auto enabled = [&] {
      iGUIComponent* target = FindComponent(Int(w[0]), Int(w[1]));
      return target && target->IsVisible() && target->IsEnabled();
    };
    if (!WaitFor(enabled, Seconds(step, 2))) return Fail(step, "component " + w[1] + " was not enabled");
  } else if (c == "skip-puzzle") {
    auto ready = [] {
      iGUIComponent* skip = FindComponent(MENU_UI_PANEL, kSkipButton);
      return skip && skip->IsVisible() && skip->IsEnabled();
    };
    if (!WaitFor(ready, Seconds(step, 0))) return Fail(step, "the skip button was not offered");
    ClickCentre(MENU_UI_PANEL, kSkipButton);
    if (!WaitFor([] { return MenuShown(MENU_SKIP_CONFIRM); }, kDefaultWait)) return Fail(step, "no confirmation");
    driver.RunTicks(kSettleTicks);
    if (!ClickCentre(MENU_SKIP_CONFIRM, kSkipConfirmYes)) return Fail(step, "the confirmation cannot be clicked");
  } else if (c == "expect-item") {
    cPlayerProfile* profile = Profile();
    const int id = Int(w[0]);
    bool holds = false;
    if (w[1] == "found") {
      holds = profile && profile->IsInvObjectFound(id);
    } else if (w[1] == "used") {
      holds = profile && profile->IsInvObjectUsed(id);
    } else if (w[1] == "bar") {
      holds = profile && std::any_of(profile->barItems.begin(), profile->barItems.end(),
                                     [id](cInventoryObject* o) { return o && o->GetId() == id; });
    } else {
      return Fail(step, "found, used or bar");
    }
    if (!holds) return Fail(step, "item " + w[0] + " is not " + w[1]);
  } else if (c == "expect-bit") {
    if (w[2] != "set" && w[2] != "clear") return Fail(step, "set or clear");
    if (bit(Int(w[0]), Int(w[1])) != (w[2] == "set")) return Fail(step, "bit " + w[1] + " of scene " + w[0] + " is not " + w[2]);
  } else if (c == "expect-scene") {
    if (!sceneActive(Int(w[0]))) return Fail(step, "scene " + w[0] + " is not the active scene");
  } else if (c == "expect-goto") {
    const cSceneRow* row = SceneRow(Int(w[0]));
    if (!row) return Fail(step, "no scene " + w[0]);
    if (!deliveredSinceMark(row->gotoEvent)) return Fail(step, "the way to scene " + w[0] + " was not taken");
  }
  return {};
}
