/*
 * Runs the game inside the calling process on a clock and a window system the driver supplies, so
 * that a caller can feed input, step time and read the outcome. Start swaps these in and starts
 * the application; clicks and keys are only queued, and Pump, RunTicks and RunUntil have them
 * handled by calling Pass. When Pass returns false, or on Close, Finish shuts the program down and
 * puts back what Start replaced. The count of running drivers and the recording one are shared by
 * the process, so a driver started during another's run leaves the recording and the common state
 * alone.
 */
#include "tools/driver/cTestDriver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/FrameworkSeams.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/FrameworkAdapters.h"
#include "engine/core/Utils.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "game/frontend/FrontendIds.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "platform/gfx/cRecorder.h"
#include "engine/core/cTimer.h"
#include "game/Game.h"
#include "game/state/ProfileAdapter.h"
#include "game/state/SceneFlowProfile.h"
#include "engine/core/cGameSettings.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "platform/sound/Sound.h"
#include "platform/system/Random.h"
#include "platform/window/VirtualKeys.h"

namespace {

int g_running = 0;  // drivers whose program is running
cTestDriver* g_recording = nullptr;  // the driver whose program runs

std::string MakeTempFolder() {
  // mkdtemp writes the unique name over the six X's in place, so the pattern must be a modifiable
  // string; an empty result means that no folder could be made.
  std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-driver-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// The program's single-instance lock lives in the runtime folder. Driven
// programs keep theirs in a folder of the driver's own, one for the whole
// process: a copy of the game the user runs meanwhile and a driven one
// never stand in each other's way, while a second driven instance still
// meets the first one's lock.
const std::string& LockFolder() {
  // Made at the first call and removed when the process ends, so the folder outlives each single
  // driver; a failed creation is not tried again.
  static const struct cFolder {
    std::string path = MakeTempFolder();
    ~cFolder() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}

}  // namespace

// Keeps a copy of the old value, since setenv may invalidate the pointer getenv gave. `had` tells
// an unset variable from an empty one. A second Set before Restore would save the driver's own
// value as the old one.
void cTestDriver::cSavedVariable::Set(const std::string& to) {
  const char* now = std::getenv(name);
  had = now != nullptr;
  value = had ? now : "";
  ::setenv(name, to.c_str(), 1);
}

void cTestDriver::cSavedVariable::Restore() const {
  if (had) {
    ::setenv(name, value.c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

cTestDriver::cTestDriver() : cTestDriver(cOptions()) {}

// Without a folder from the caller, the user data goes below a temporary one that the destructor
// removes. A folder the caller names is left in place, which is how cRoad hands saved files from
// one leg to the next. The wall clock starts from the seed, so equal seeds start at the same time.
cTestDriver::cTestDriver(const cOptions& opts) : options(opts), clock(opts.stepSeconds) {
  if (options.userDataHome.empty()) {
    tempFolder = MakeTempFolder();
    userDataHome = tempFolder + "/share";
  } else {
    userDataHome = options.userDataHome;
  }
  clock.SetWallStart(options.seed);
}

// The program is closed before its folder is deleted, as it may still write there while shutting
// down.
cTestDriver::~cTestDriver() {
  if (running) Close();
  if (!tempFolder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(tempFolder, ignored);
  }
}

int cTestDriver::Start() {
  dataHome.Set(userDataHome);
  // Without a lock folder the user data folder serves instead, so that the lock still stays out of
  // the user's own runtime folder.
  runtimeDir.Set(LockFolder().empty() ? userDataHome : LockFolder());
  // Another driver's run may be going on (a second instance): its clock
  // and window system are put back afterwards.
  savedClock = &plat::GetClock();
  // Nested runs must end in reverse order: each driver puts back the clock and window system it
  // found here, which for a second instance belong to the first driver.
  savedWindows = &plat::GetWindowSystem();
  plat::SetClock(&clock);
  plat::SetWindowSystem(&windows);
  // What an earlier run in this process may have left behind (not while
  // another run goes on: this one is then a second instance).
  if (g_running == 0) {
    cEventManager::GetInstance().Clear();
    cTimer::SetFrozenKinds(false, 0, 1);
    cTimer::ResyncAll();  // timers made before count from this run's clock
    FrameworkGui().Destroy();
    cGameSettings::GetInstance() = cGameSettings();
  }

  if (g_running == 0) {
    g_recording = this;
    // Removed before it is added, so that a listener left from before does not record each event
    // twice.
    cEventManager::GetInstance().RemoveListener(RecordEvent);
    cEventManager::GetInstance().AddListener(RecordEvent);
  }
  InstallGame();
  app = std::make_unique<cApplication>();
  const int result = app->Startup();
  running = result == cApplication::kGoOn;
  if (running) ++g_running;
  if (!running) {
    exitCode = result;
    // A second instance that fails to start is not the recording driver, so the first one's
    // recording goes on.
    if (g_recording == this) {
      cEventManager::GetInstance().RemoveListener(RecordEvent);
      g_recording = nullptr;
    }
    app.reset();
    RestoreEnvironment();
  }
  return result;
}

void cTestDriver::RecordEvent(int id, void*, int) {
  if (g_recording != nullptr) g_recording->events.push_back(id);
}

// Start does not empty the list, so the count runs on over several runs of the same driver.
int cTestDriver::CountEvents(int id) const {
  int count = 0;
  for (int e : events) count += e == id ? 1 : 0;
  return count;
}

void cTestDriver::Finish() {
  exitCode = app->Shutdown();
  if (g_recording == this) {
    cEventManager::GetInstance().RemoveListener(RecordEvent);
    g_recording = nullptr;
  }
  running = false;
  --g_running;
  // The application is destroyed while this driver's clock and window system are still installed,
  // so its destructor never meets the restored ones.
  app.reset();
  RestoreEnvironment();
}

void cTestDriver::RestoreEnvironment() {
  plat::SetWindowSystem(savedWindows);
  plat::SetClock(savedClock);
  dataHome.Restore();
  runtimeDir.Restore();
}

// The count goes with the application: after Close it is 0, so callers such as cRoad::PlayLeg read
// it first.
long cTestDriver::Ticks() const { return app ? app->GetTickCount() : 0; }

void cTestDriver::Pump() {
  while (running && windows.PendingMessages() > 0) {
    if (!app->Pass()) Finish();
  }
}

bool cTestDriver::RunTicks(int count) {
  if (!running) return false;
  const long target = app->GetTickCount() + count;
  // `running` is tested first, because Finish has already destroyed the application when a pass
  // ends the program.
  while (running && app->GetTickCount() < target) {
    const long before = app->GetTickCount();
    if (!app->Pass()) Finish();
    if (options.mixSound && running) {
      // Sound is mixed for the time the pass really advanced, two samples to a frame. With a step
      // of 1/64 s and a mix rate of 48000, a pass of two ticks gives 1500 frames and 3000 samples;
      // a pass without a tick mixes nothing.
      const size_t frames = size_t(double(app->GetTickCount() - before) * options.stepSeconds * plat::sound::kMixRate);
      mixBuffer.resize(2 * frames);
      if (frames > 0) plat::sound::MixFrames(mixBuffer.data(), frames);
    }
  }
  return running;
}

// Queued input is handled before each look at the condition, which comes ahead of the tick. A
// budget of 0 thus still looks once, and runs one tick if the condition does not hold. The program
// ending counts as failure.
bool cTestDriver::RunUntil(const std::function<bool()>& condition, int tickBudget) {
  for (int i = 0; running && i <= tickBudget; ++i) {
    Pump();
    if (!running) return false;
    if (condition()) return true;
    if (!RunTicks(1)) return false;
  }
  return false;
}

// Passes go on until the program itself agrees to end. On a driver that is not running, this
// returns the exit code kept from the last run or failed start.
int cTestDriver::Close() {
  if (!running) return exitCode;
  app->RequestClose();
  while (app->Pass()) {
  }
  Finish();
  return exitCode;
}

// ---------------------------------------------------------------- input

void cTestDriver::Push(plat::MessageType type, int code, bool active, bool altDown) {
  plat::WindowMessage message;
  message.type = type;
  message.code = code;
  message.active = active;
  message.altDown = altDown;
  windows.Push(message);
}

void cTestDriver::MoveTo(int x, int y) { windows.SetCursorClientPos(x, y); }
void cTestDriver::Click(int x, int y) { windows.PushClick(x, y); }
// True means that the click was queued at the component's centre, not that the component reacted;
// the caller still has to run the program.
bool cTestDriver::ClickComponent(int menuId, int componentId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui ? gui->GetMenu(menuId) : nullptr;
  iGUIComponent* component = menu ? menu->GetComponent(componentId) : nullptr;
  if (component == nullptr) return false;
  Vec2 centre;
  component->GetCenter(&centre);
  Vec2 pixel;
  WorldToWindowPixel(&centre, &pixel);
  Click(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  return true;
}

void cTestDriver::PressLeft() { windows.PushLeftDown(); }
void cTestDriver::ReleaseLeft() { windows.PushLeftUp(); }
void cTestDriver::PressRight() { windows.PushRightDown(); }
void cTestDriver::ReleaseRight() { windows.PushRightUp(); }
void cTestDriver::Type(wchar_t character) { Push(plat::MSG_CHAR, static_cast<int>(character)); }
void cTestDriver::KeyUp(int virtualKey) { Push(plat::MSG_KEYUP, virtualKey); }

void cTestDriver::AltEnter() {
  Push(plat::MSG_SYSKEYDOWN, plat::VK_KEY_RETURN, false, true);
  Push(plat::MSG_SYSKEYUP, plat::VK_KEY_RETURN, false, true);
}

void cTestDriver::LoseFocus() { Push(plat::MSG_ACTIVATEAPP, 0, false); }
void cTestDriver::GainFocus() { Push(plat::MSG_ACTIVATEAPP, 0, true); }
void cTestDriver::BeginWindowMove() { Push(plat::MSG_MOVING); }
void cTestDriver::EndWindowMove() { Push(plat::MSG_EXITSIZEMOVE); }

// ---------------------------------------------------------------- state

std::string cTestDriver::UserFolder() const { return userDataHome + "/Tarnwick/Tessaly CE/"; }

// A missing file reads as an empty string, just like an empty one; UserFileExists tells them
// apart.
std::string cTestDriver::ReadUserFile(const std::string& name) const {
  std::ifstream in(UserFolder() + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool cTestDriver::UserFileExists(const std::string& name) const {
  return std::filesystem::exists(UserFolder() + name);
}

std::string cTestDriver::Log() const { return ReadUserFile("TESVANE-log.txt"); }

bool cTestDriver::LogContains(const std::string& text) const { return Log().find(text) != std::string::npos; }

bool cTestDriver::HasCartridge(int id) const { return cCartridgeManager::GetInstance().Find(id) != nullptr; }

// An id with no cartridge counts as inactive, so callers need not ask HasCartridge first.
bool cTestDriver::IsCartridgeActive(int id) const {
  const iFrameworkCartridge* cartridge = cCartridgeManager::GetInstance().Find(id);
  return cartridge != nullptr && cartridge->IsActive();
}

std::vector<int> cTestDriver::ShownMenus() const { return FrameworkGui().GetShownMenuIds(); }

cResumeFields cTestDriver::ProfileFields() const { return SceneFlowProfile().GetFields(); }

const plat::cRecorder* cTestDriver::Recorder() const {
  cDirect3D9Graphics* graphics = cDirect3D9Graphics::GetInstance();
  plat::iDevice* device = graphics ? graphics->GetDevice() : nullptr;
  return device ? device->GetRecorder() : nullptr;
}

// Success is judged by the current player's name, whichever way the player was made, so a prompt
// that stays open past the tick budget is not itself a failure.
bool cTestDriver::CreateProfile(const std::wstring& name) {
  cPlayerProfileDB& db = cPlayerProfileDB::GetInstance();
  cGUIManager* gui = cGUIManager::GetInstance();
  auto prompting = [gui] { return gui != nullptr && gui->IsMenuShown(MENU_NEW_PLAYER); };
  if (prompting()) {
    // A first start asks for the name: it is typed there, as a player does,
    // and Enter makes the player and closes the prompt.
    for (wchar_t c : name) Type(c);
    RunTicks(1);  // the prompt checks the name once a frame
    Type(L'\r');
    KeyUp(plat::VK_KEY_RETURN);
    RunUntil([&] { return !prompting(); }, 120);
  } else {
    db.CreateProfile(name.c_str());
  }
  return db.GetCurrentProfile() != nullptr && db.GetCurrentProfile()->playerName == name;
}

cPlayerProfile* cTestDriver::CurrentProfile() const { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }
