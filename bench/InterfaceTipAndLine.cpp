// The in-game interface's two heaviest moments: one whole reward-tip cycle
// (the object taken and its tip opened, shown, closed, the pick-up picture
// flown into the bar, the input given back) and one whole radio line (the
// line's text measured and shown with its light and grain, shown for a
// second, stopped by a click, the bar faded out). Each frame runs as the
// framework runs it: the interface's timer, the pointer routed, the
// interface's update, the GUI's update with the event queue, and the draw
// of every shown menu through the sprite batcher onto the headless
// backend's recording device (recording off). The interface is the real
// one, built on the data kit's pictures and the game's fonts; the dialogs
// open through the main menu's dialog service.
//
// Reports the thread's CPU time per frame: the mean, the 99th percentile,
// and the frames that open and close the tip or the line; each must stay
// under 1 ms.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GlobalTimers.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cTextTable.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cTextureList.h"
#include "game/frontend/cDialogService.h"
#include "game/frontend/cSharedResources.h"
#include "game/state/SceneEvents.h"
#include "game/state/ItemTables.h"
#include "game/state/cDialogueRequest.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cRecordingTable.h"
#include "game/ui/UIIds.h"
#include "game/ui/UITopBarIds.h"
#include "game/ui/cUICartridge.h"
#include "platform/gfx/cRecorder.h"
#include "platform/system/Backend.h"
#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "platform/window/Window.h"

namespace {

constexpr int kSceneMenu = 777100;
constexpr int kLight = 21;
constexpr int kTuner = 200;
constexpr int kLine = 10003;
constexpr int kLineFrames = 60;  // a second of the line on the bar

double ThreadCpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// The CPU time of every frame of a run, and of the frames in which the tip
// or the line starts and in which it is closed.
struct FrameTimes {
  std::vector<double> all;
  double opening = 0, closing = 0;
  FrameTimes() { all.reserve(1 << 20); }
  void Add(double us) { all.push_back(us); }
};

// The interface on the kit's pictures and the game's fonts, in a user
// folder and a data folder of its own for the line's table and text. Made
// once for the program.
class cWorld;
cWorld* gWorld = nullptr;  // the world events are delivered to, once made

class cWorld {
 public:
  static cWorld& Get();

  // One frame as the framework runs it; the thread's CPU time it took.
  double Frame(FrameTimes& times) {
    const double start = ThreadCpuMicroseconds();
    clock.Tick();
    GetInterfaceTimer().Update();
    cGUIManager* gui = cGUIManager::GetInstance();
    gui->OnHover(pointer.x, pointer.y);
    ui.Update();
    gui->Update();
    plat::iDevice* device = cDirect3D9Graphics::GetInstance()->GetDevice();
    device->BeginScene();
    gui->Render();
    gui->EndRender();
    device->EndScene();
    cEventManager::GetInstance().ClearFrameLog();
    const double us = ThreadCpuMicroseconds() - start;
    times.Add(us);
    return us;
  }

  cUICartridge ui;
  cDialogService dialogs;
  iGUIComponent* tuner = nullptr;
  Vec2 pointer{0.0f, 0.0f};

 private:
  cWorld() {
    gWorld = this;
    plat::SetHeadless(true);
    plat::SetClock(&clock);
    plat::ResetRecordingConfig();
    cDirect3D9Graphics* graphics = cDirect3D9Graphics::GetInstance();
    plat::iWindow* window = plat::GetWindowSystem().CreateWindow(L"bench", plat::STYLE_WINDOWED, 0, 0, 1024, 768);
    graphics->Init(window, false);
    graphics->GetDevice()->GetRecorder()->SetEnabled(false);

    // The kit's pictures, items and fonts, as the main menu and the scene host load them.
    plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
    cSharedResources::CreateFonts();
    cSharedResources::PreloadPictures(pictures, guideText, [] {});
    BuildItemSets(&itemPictures, &itemTexts[0], &itemTexts[1], &itemTexts[2]);
    uiTexts.LoadText(L"data/Text/ui.txt", L'^');

    // The line: a full-length radio text of about 250 characters.
    const std::filesystem::path own = std::filesystem::temp_directory_path() / "bench-interface-tip-line";
    std::filesystem::create_directories(own / "data" / "scripts");
    std::filesystem::create_directories(own / "data" / "recordings");
    std::ofstream(own / "data" / "scripts" / "rec.xml")
        << "<rec><recording><soundfileindex>" << kLine
        << "</soundfileindex><soundfilepath>nothing</soundfilepath><titleID>t</titleID>"
           "<fullTextID>x</fullTextID></recording></rec>";
    const std::wstring text =
        L"x=Can you hear me? Listen carefully, there is not much time. The door behind you is locked, and the "
        L"key is not in this room. Look around: the tuner on the shelf will let me reach you on the other "
        L"radios of the house, and the ball on the floor is not what it seems.\n";
    std::string bytes = "\xff\xfe";
    for (wchar_t c : text) {
      bytes += char(c & 0xFF);
      bytes += char((c >> 8) & 0xFF);
    }
    std::ofstream(own / "data" / "recordings" / "text.txt", std::ios::binary) << bytes;
    plat::SetDataRoot((own / "data").wstring());
    cRecordingTable::GetInstance().Load(L"data/scripts/rec.xml");

    cPlayerProfileDB& db = cPlayerProfileDB::GetInstance();
    db.SetFolder((own.wstring() + L"/").c_str());
    db.CreateProfile(L"bench");

    cEventManager::GetInstance().AddListener(&Deliver);
    // The interface loads after the dialog service listens: its frames are built.
    ui.Load();
    cGUIManager* gui = cGUIManager::GetInstance();
    gui->CreateMenu(kSceneMenu);
    gui->ShowMenu(kSceneMenu);
    cWindow* tunerWindow = gui->AddWindow(kSceneMenu);
    tunerWindow->Create(0, kTuner, FindTexture(L"data/scene0/tuner.png"), Vec2(-0.6638f, -0.2503f),
                        Vec2(0.12f, 0.12f));
    tuner = tunerWindow;
    cWindow* light = gui->AddWindow(kSceneMenu);
    light->Create(0, kLight, GetNullTexture(), Vec2(0.0594f, 0.1902f), Vec2(0.05f, 0.05f));
    ui.Activate();
    cEventManager::GetInstance().Update();
  }

  // Every event reaches the main menu's dialog service, then the interface.
  static void Deliver(int id, void* data, int desc) {
    if (gWorld == nullptr) return;
    gWorld->dialogs.OnEvent(id, data, desc);
    gWorld->ui.OnEvent(id, data, desc);
  }

  plat::cVirtualClock clock{1.0 / 60.0};
  cTextureList pictures;
  cTextureList itemPictures;
  cTextTable itemTexts[3];
  cTextTable guideText;
  cTextTable uiTexts;
};

std::unique_ptr<cWorld> gWorldOwner;

cWorld& cWorld::Get() {
  if (gWorldOwner == nullptr) gWorldOwner.reset(new cWorld());
  return *gWorldOwner;
}

// Per frame: the mean, the 99th percentile (a loaded machine charges a
// frame now and then with time of its own), and the mean of the frames that
// open and that close.
void Report(benchmark::State& state, FrameTimes& times) {
  std::vector<double>& all = times.all;
  double total = 0;
  for (double us : all) total += us;
  std::sort(all.begin(), all.end());
  const double cycles = double(state.iterations());
  state.counters["frames_per_cycle"] = double(all.size()) / cycles;
  state.counters["frame_mean_us"] = total / double(all.size());
  state.counters["frame_p99_us"] = all[all.size() * 99 / 100];
  state.counters["open_frame_us"] = times.opening / cycles;
  state.counters["close_frame_us"] = times.closing / cycles;
}

// Take, show, close, fly, and the input back.
void TipCycle(cWorld& world, FrameTimes& times) {
  cPlayerProfile& profile = *cPlayerProfileDB::GetInstance().GetCurrentProfile();
  world.tuner->SetVisible(true)->SetEnabled(true);
  profile.RemoveInventoryItem(kTuner);
  profile.foundInvObjects.clear();
  cEventManager::GetInstance().PostEvent(EV_TAKE_ITEM, world.tuner, -1);
  times.opening += world.Frame(times);
  world.Frame(times);
  cEventManager::GetInstance().PostEvent(EV_REWARD_CLOSED, nullptr, -1);
  times.closing += world.Frame(times);
  cGUIManager* gui = cGUIManager::GetInstance();
  while (gui->IsMenuShown(MENU_FLAG_ITEM_EFFECT) || !gui->IsInsideInputRect(0, 0)) world.Frame(times);
}

// Take, show, close, fly, and the input back.
void BM_RewardTipCycle(benchmark::State& state) {
  cWorld& world = cWorld::Get();
  FrameTimes warmUp, times;
  TipCycle(world, warmUp);  // the tip's picture window is made the first time
  for (auto _ : state) TipCycle(world, times);
  Report(state, times);
}
BENCHMARK(BM_RewardTipCycle)->Unit(benchmark::kMillisecond);

void LineCycle(cWorld& world, FrameTimes& times) {
  cDialogueRequest request;
  request.lineId = kLine;
  request.lightComponentId = kLight;
  request.lightMenuId = kSceneMenu;
  cEventManager::GetInstance().PostEvent(EV_PLAY_RADIO_LINE, &request, -1);
  times.opening += world.Frame(times);
  for (int i = 1; i < kLineFrames; ++i) world.Frame(times);
  cEventManager::GetInstance().PostEvent(EV_STOP_RADIO_LINE, nullptr, -1);
  times.closing += world.Frame(times);
  while (cGUIManager::GetInstance()->IsMenuShown(MENU_SPEECH_BAR)) world.Frame(times);
}

// A line with its light and grain: shown, a second on the bar, stopped by a
// click on the bar, faded out.
void BM_SpeechLineCycle(benchmark::State& state) {
  cWorld& world = cWorld::Get();
  FrameTimes warmUp, times;
  LineCycle(world, warmUp);  // the line's glyphs are drawn into the font the first time
  for (auto _ : state) LineCycle(world, times);
  Report(state, times);
}
BENCHMARK(BM_SpeechLineCycle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
