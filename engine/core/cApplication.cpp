#include "engine/core/cApplication.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/SaveNotices.h"
#include "engine/core/TarnengineLog.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cException.h"
#include "engine/core/cFramework.h"
#include "engine/core/cIniFileWriter.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "platform/gfx/Display.h"
#include "platform/system/Backend.h"
#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Random.h"
#include "platform/system/Text.h"
#include "platform/window/LeftButton.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"

const wchar_t* const kWindowTitle = L"Tessaly CE";

cApplication* cApplication::current = nullptr;

namespace {

constexpr size_t kPathCapacity = 512;

std::wstring g_userFolder = L"data/core/";
// The folder the game meant to save in when it could not be made and the
// fall-back is used instead; empty otherwise.
std::wstring g_unmadeFolder;
std::wstring g_settingsPath;
cTextTable* g_settings = nullptr;

// The window procedure's own flags (the left button's lives with the
// window, where the main menu can clear it).
bool g_rightHeld = false;
bool g_active = true;

volatile std::sig_atomic_t g_closeSignal = 0;
void OnCloseSignal(int) { g_closeSignal = 1; }


// The application-data folder of a fresh account may not exist yet (a
// desktop always has it): make every missing level of it.
void CreateFolders(const std::wstring& path) {
  for (size_t slash = path.find(L'/', 1); slash != std::wstring::npos; slash = path.find(L'/', slash + 1)) {
    plat::CreateFolder(path.substr(0, slash));
  }
  plat::CreateFolder(path);
}

// The error lines of one application-data folder, in the order BuildUnder
// meets the levels.
struct cFolderLines {
  cLogLine companyFolder, gameFolderNew, gameFolder;
};

// Builds <base>/Tarnwick/Tessaly CE. False when a level cannot be made; the
// error lines are those of the folder asked for (user or all users).
bool BuildUnder(const std::wstring& base, const cFolderLines& lines) {
  CreateFolders(base);
  SafeStrCopy(g_userFolder, base.c_str());
  SafeStrCat(g_userFolder, L"/Tarnwick");
  if (plat::FileExists(g_userFolder)) {
    SafeStrCat(g_userFolder, L"/Tessaly CE");
    if (!plat::FileExists(g_userFolder) && !plat::CreateFolder(g_userFolder)) {
      LogError(lines.gameFolder);
      return false;
    }
    return true;
  }
  if (!plat::CreateFolder(g_userFolder)) {
    LogError(lines.companyFolder);
    return false;
  }
  SafeStrCat(g_userFolder, L"/Tessaly CE");
  if (!plat::CreateFolder(g_userFolder)) {
    LogError(lines.gameFolderNew);
    return false;
  }
  return true;
}

// The files the last save left unwritten: each named in the log (which goes
// to standard error when it cannot be written either).
bool ReportFailedSaves() {
  const std::vector<std::wstring> failed = plat::FilesLastWriteFailed();
  for (const std::wstring& path : failed) {
    cLog::GetInstance().LogText(L"Not saved", plat::FromUtf8(plat::NativePath(path)).c_str());
  }
  return !failed.empty();
}

}  // namespace

// ---------------------------------------------------------------- user files

void SafeStrCopy(std::wstring& destination, const wchar_t* source) {
  destination.clear();
  SafeStrCat(destination, source);
}

void SafeStrCat(std::wstring& destination, const wchar_t* source) {
  if (source == nullptr) return;
  const std::wstring_view text(source);
  const size_t room = destination.size() < kPathCapacity - 1 ? kPathCapacity - 1 - destination.size() : 0;
  destination.append(text.substr(0, room));
}

void BuildUserDataFolder() {
  using namespace tarnengine_log;
  static constexpr cFolderLines kUserLines{kUserCompanyFolder, kUserGameFolderNew, kUserGameFolder};
  static constexpr cFolderLines kCommonLines{kCommonCompanyFolder, kCommonGameFolderNew, kCommonGameFolder};
  const std::wstring user = plat::AppDataFolder();
  const std::wstring common = plat::CommonAppDataFolder();
  g_unmadeFolder.clear();
  bool built;
  if (!user.empty()) {
    built = BuildUnder(user, kUserLines);
  } else if (!common.empty()) {
    built = BuildUnder(common, kCommonLines);
  } else {
    LogError(tarnengine_log::kNoAppDataFolder);
    SafeStrCopy(g_userFolder, L"data/core/");
    return;
  }
  if (!built) {
    SafeStrCopy(g_unmadeFolder, (user.empty() ? common : user).c_str());
    SafeStrCat(g_unmadeFolder, L"/Tarnwick/Tessaly CE/");
    SafeStrCopy(g_userFolder, L"data/core");
  }
  SafeStrCat(g_userFolder, L"/");
}

void CreateDefaultSettings() {
  cIniFileWriter writer;
  writer.Open(g_settingsPath.c_str(), false, -1);
  writer.WriteInt(L"Dummy", 0);
  writer.Close();
}

const std::wstring& GetUserDataFolder() { return g_userFolder; }
const std::wstring& GetSettingsPath() { return g_settingsPath; }

cTextTable& GetSettingsTable() {
  if (g_settings == nullptr) g_settings = new cTextTable();
  return *g_settings;
}

// ---------------------------------------------------------------- window procedure

void WndProc(const plat::WindowMessage& message) {
  plat::iWindowSystem& windows = plat::GetWindowSystem();
  switch (message.type) {
    case plat::MSG_DESTROY:
      windows.PostQuitMessage(0);
      break;
    case plat::MSG_MOVE:
      if (cFramework* framework = cFramework::GetInstance()) framework->RefreshWindowInfo();
      break;
    case plat::MSG_CLOSE:
      Post(EV_SAVE);
      windows.DestroyWindow(message.window);
      break;
    case plat::MSG_ACTIVATEAPP:
      if (cFramework* framework = cFramework::GetInstance()) framework->SetAppActive(message.active);
      g_active = message.active;
      Post(message.active ? EV_APP_ACTIVATED : EV_APP_DEACTIVATED);
      break;
    case plat::MSG_DISPLAYCHANGE: {
      cFramework* framework = cFramework::GetInstance();
      if (framework == nullptr) break;
      // The change that follows the game's own switch records nothing.
      const bool record = !framework->IsToggling() && !g_active;
      iFrameworkGraphics& graphics = FrameworkGraphics();
      if (graphics.IsInitialised()) {
        if (!graphics.IsFullscreen() && !framework->IsToggling()) framework->RequestSkipFrame();
        framework->ClearToggling();
      }
      if (record) graphics.OnDisplayChange(message.x, message.y);
      break;
    }
    case plat::MSG_KEYUP:
    case plat::MSG_SYSKEYUP:
      Post(message.code).Desc(EV_KEY_UP);
      break;
    case plat::MSG_CHAR:
      Post(message.code).Desc(EV_CHAR_TYPED);
      break;
    case plat::MSG_SYSKEYDOWN:
      if (message.altDown && message.code == plat::VK_KEY_RETURN) {
        if (cFramework* framework = cFramework::GetInstance()) framework->RequestFullscreenToggle();
      } else if (message.altDown && message.code == plat::VK_KEY_F4) {
        windows.DestroyWindow(message.window);  // the save comes after the loop
      }
      break;
    case plat::MSG_COMMAND:
      if (message.code == 105) windows.DestroyWindow(message.window);
      break;
    case plat::MSG_LBUTTONDOWN:
      if (!plat::IsLeftButtonHeld()) Post(EV_MOUSE_LEFT_PRESSED).Unique();
      plat::SetLeftButtonHeld(true);
      Post(EV_MOUSE_LEFT_DOWN).Unique();
      break;
    case plat::MSG_LBUTTONUP:
      plat::ClearLeftButtonHeld();
      Post(EV_MOUSE_LEFT_UP).Unique();
      break;
    case plat::MSG_RBUTTONDOWN:
      if (!g_rightHeld) Post(EV_MOUSE_RIGHT_PRESSED).Unique();
      g_rightHeld = true;
      Post(EV_MOUSE_RIGHT_DOWN).Unique();
      break;
    case plat::MSG_RBUTTONUP:
      g_rightHeld = false;
      Post(EV_MOUSE_RIGHT_UP).Unique();
      break;
    case plat::MSG_MOUSEWHEEL:
      Post(EV_MOUSE_WHEEL).Unique();
      break;
    case plat::MSG_MOVING:
      Post(EV_PAUSE_REQUEST);
      break;
    case plat::MSG_EXITSIZEMOVE:
      Post(EV_RESUME_REQUEST);
      break;
    default:  // paint, key presses, system commands: nothing to do
      break;
  }
}

// ---------------------------------------------------------------- the program

cApplication::cApplication() { current = this; }

cApplication::~cApplication() {
  if (current == this) current = nullptr;
}

int cApplication::Run() {
  cApplication app;
  std::signal(SIGINT, OnCloseSignal);
  std::signal(SIGTERM, OnCloseSignal);
  if (plat::IsHeadless()) {
    // A headless run has no one to close it: it ends after its tick budget.
    const char* budget = std::getenv("GAME_MAX_TICKS");
    app.SetTickBudget(budget != nullptr ? std::atol(budget) : 3600);
  }
  const int early = app.Startup();
  if (early != kGoOn) return early;
  while (app.Pass()) {
  }
  return app.Shutdown();
}

bool cApplication::CreateMainWindow() {
  cFrameworkOptions& options = FrameworkProfiles().GlobalOptions();
  if (options.wndPosX < 0) options.wndPosX = 0;
  if (options.wndPosY < 0) options.wndPosY = 0;
  float width = 0.0f;
  float height = 0.0f;
  FrameworkGraphics().GetWindowSize(width, height);
  plat::iWindowSystem& windows = plat::GetWindowSystem();
  const plat::Rect client{0, 0, static_cast<int>(width), static_cast<int>(height)};
  const plat::Rect outer = windows.AdjustWindowRect(client, plat::STYLE_WINDOWED);
  // A saved position off every display (a damaged or hand-edited profile,
  // a display since removed) would open the window where nobody sees it:
  // the window is moved onto the display that holds its corner, else the
  // primary one, whole where it fits.
  const plat::Rect display = plat::DisplayBoundsAt(options.wndPosX, options.wndPosY);
  options.wndPosX = std::clamp(options.wndPosX, display.left, std::max(display.left, display.right - outer.Width()));
  options.wndPosY = std::clamp(options.wndPosY, display.top, std::max(display.top, display.bottom - outer.Height()));
  window = windows.CreateWindow(kWindowTitle, plat::STYLE_WINDOWED, options.wndPosX, options.wndPosY, outer.Width(),
                                outer.Height());
  if (window == nullptr) return false;
  window->Show();
  return true;
}

int cApplication::Startup() {
  const auto alreadyRunning = [] {
    plat::ShowMessageBox(L"This game is already running!", L"Error", plat::MessageIcon::Information);
    return 1;
  };
  if (mutex.Create(L"TVANE_MUTEX") == plat::cNamedMutex::Result::AlreadyExists) return alreadyRunning();
  plat::KeepFreedMemoryForReuse();
  plat::SeedRand(static_cast<uint32_t>(plat::GetClock().WallSeconds()));
  plat::ClearLeftButtonHeld();
  g_rightHeld = false;
  g_active = true;
  plat::GetWindowSystem().RegisterWindowProc(WndProc);

  BuildUserDataFolder();
  // A game of another login of this user (which has a runtime folder of its
  // own) plays in this same folder: the last to write its profiles would
  // win. Met before the log is cleared, which is that game's log too.
  if (mutex.CoverFolder(g_userFolder) == plat::cNamedMutex::Result::AlreadyExists) return alreadyRunning();
  plat::ForgetWriteOutcomes();
  ForgetSaveWarning();
  const bool canSave = plat::CanWriteInFolder(g_userFolder);
  cLog& log = cLog::GetInstance();
  std::wstring logPath;
  SafeStrCopy(logPath, g_userFolder.c_str());
  SafeStrCat(logPath, L"TESVANE-log.txt");
  log.SetPath(logPath.c_str());
  plat::DeleteFile(logPath);

  log.Log(L"Vlm:Tessalyne(EN)");
  // The folder named is the one the player's saves were meant for, even
  // where the fall-back could not be written either.
  if (!canSave) WarnUnwritableUserFolder(g_unmadeFolder.empty() ? g_userFolder : g_unmadeFolder);
  log.Log(L"Generating settings filename...");
  SafeStrCopy(g_settingsPath, g_userFolder.c_str());
  SafeStrCat(g_settingsPath, L"settings.ini");
  // What a save killed before its rename left behind.
  plat::RemoveLeftoverTempFiles(g_userFolder, L"settings.ini");
  if (!plat::FileExists(g_settingsPath)) {
    log.Log(L"Settings file not found, creating file...");
    CreateDefaultSettings();
  }
  log.Log(L"Loading settings...");
  delete g_settings;  // a new table for every start
  g_settings = nullptr;
  GetSettingsTable().Load(g_settingsPath.c_str());

  log.Log(L"Loading profiles...");
  iFrameworkProfiles& profiles = FrameworkProfiles();
  profiles.Start();
  if (profiles.HasCurrentProfile()) profiles.CopyProfileOptionsToGlobal();
  const bool windowed = profiles.GlobalOptions().windowed;
  if (profiles.GlobalOptions().wp_fallback1024x768 == 1) FrameworkGraphics().SetCompatibilityMode();

  cFramework::AllowNewInstance();
  if (!CreateMainWindow()) return 0;

  try {
    log.Log(L"Initializing Direct3D9...");
    if (cFramework::GetInstance()->Init(window, windowed) != 0) {
      cFramework::DestroyInstance();
      plat::ShowMessageBox(L"Unhandled error during initialization of Direct3D9", L"Fatal error",
                           plat::MessageIcon::None);
      return 0;
    }
    FrameworkGraphics().LogAdapterInfo();
  } catch (const cException& e) {
    cFramework::DestroyInstance();
    plat::ShowMessageBox(e.GetMessage(), L"Fatal error", plat::MessageIcon::None);
    return 1;
  }
  log.Log(L"Entering game loop...");
  started = true;
  return kGoOn;
}

void cApplication::RequestClose() {
  if (closeRequested || window == nullptr) return;
  closeRequested = true;
  plat::WindowMessage close;
  close.type = plat::MSG_CLOSE;
  close.window = window;
  plat::GetWindowSystem().PostMessage(close);
}

bool cApplication::Pass() {
  if (g_closeSignal != 0) RequestClose();
  plat::iWindowSystem& windows = plat::GetWindowSystem();
  plat::WindowMessage message;
  if (windows.PeekMessage(message)) {
    if (message.type == plat::MSG_QUIT) {
      exitCode = message.code;
      return false;
    }
    if (message.type == plat::MSG_DESTROY && message.window == window) window = nullptr;
    windows.DispatchMessage(message);
    return true;
  }
  cFramework* framework = cFramework::GetInstance();
  if (framework == nullptr) return false;
  if (framework->IsQuitRequested()) {
    if (window != nullptr) windows.DestroyWindow(window);
    return true;
  }
  framework->Tick();
  plat::GetClock().Tick();
  ++ticks;
  if (tickBudget > 0 && ticks >= tickBudget) RequestClose();
  return true;
}

int cApplication::Shutdown() {
  if (!started) return exitCode;
  started = false;
  Post(EV_SAVE);
  cFramework::DestroyInstance();
  cLog::GetInstance().Log(L"Exiting game...");
  mutex.Release();
  g_closeSignal = 0;
  // A player whose progress was not kept must not be told all went well.
  if (ReportFailedSaves() && exitCode == 0) exitCode = kSaveFailed;
  return exitCode;
}
