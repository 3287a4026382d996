/*
 * Resumes play from the profile and moves between scenes by a chain of posted events. OnEvent
 * looks an id up among the go-to, load and start events of the registry, and each handler posts or
 * prepares the next step, so a switch is spread over several queue passes. Each handler checks
 * again that the row has a cartridge, because any of these events can arrive by itself. The
 * profile's resume fields are shared state: Activate reads and rewrites them, and every accepted
 * go-to shifts them through SetLastScene.
 */
#include "game/state/cEntryCartridge.h"

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"
#include "engine/core/GlobalTimers.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/core/cLog.h"
#include "engine/render/cPicturePrefetch.h"
#include "game/state/EntryCartridgeLog.h"
#include "game/state/ItemTables.h"
#include "game/state/SceneFlowProfile.h"

namespace {


// The intro cutscenes set bit 21 of their scene's record when they end.
constexpr int kIntroSeenBit = 21;

// The line that names a profile field the resume could not follow.
struct cResumeFaultLine {
  eResumeFault fault;
  const wchar_t* label;
};
constexpr cResumeFaultLine kResumeFaultLines[] = {
    {eResumeFault::ChapterOutOfRange, L"Resume: chapter out of range, the main story is played"},
    {eResumeFault::ProgressNotUsed, L"Resume: ending progress the chapter does not use, cleared"},
    {eResumeFault::NotEnterable, L"Resume: not the go-to event of a scene of this build, the chapter starts"},
    {eResumeFault::CutsceneOutOfPlace, L"Resume: a cutscene outside its place in the chapter, the chapter starts"},
    {eResumeFault::FirstSceneNotEnterable, L"Resume: the chapter's first scene is not in this build"},
};

// A fault with no line in the table is passed over without a log entry.
void LogResumeFault(const cResumeFaultRecord& record) {
  for (const cResumeFaultLine& line : kResumeFaultLines) {
    if (line.fault == record.fault) cLog::GetInstance().LogInt(line.label, record.value);
  }
}

}  // namespace

cEntryCartridge::cEntryCartridge() {
  for (const cCartridgeRegistration& registration : scenes::Registered()) {
    const cSceneRow* row = scenes::FindByCartridge(registration.cartridgeId);
    // A second registration of one row, or one without a row, is not made
    // (the scene kit's test names both).
    if (row == nullptr || GetRowCartridge(*row) != nullptr) continue;
    // The object is owned before its raw pointer goes into the row table. The pointer stays good
    // when the vector grows, since only the unique_ptr moves.
    owned.push_back(registration.make());
    AttachCartridge(registration.cartridgeId, owned.back().get());
  }
}

bool cEntryCartridge::AttachCartridge(int cartridgeId, iFrameworkCartridge* cartridge) {
  const int index = scenes::IndexOf(scenes::FindByCartridge(cartridgeId));
  if (index < 0) return false;
  // The row does not own this pointer. A registered object that is replaced here stays in owned
  // until the host goes.
  rowCartridges[index] = cartridge;
  return true;
}

iFrameworkCartridge* cEntryCartridge::GetRowCartridge(const cSceneRow& row) const {
  const int index = scenes::IndexOf(&row);
  return index < 0 ? nullptr : rowCartridges[index];
}

// ---------------------------------------------------------------- resume

void cEntryCartridge::Activate() {
  UnloadAllScenes();
  Post(EV_SYNC_INVENTORY);
  FrameworkGui().SetInputRect(-1.0f, 1.0f, 1.0f, -1.0f);
  // Runs before the profile check, so the item tables are rebuilt even when there is no profile to
  // resume.
  BuildItemTables();
  iSceneFlowProfile& profile = SceneFlowProfile();
  if (!profile.HasCurrentProfile()) {
    LOG_ERROR_EVENTS();
    return;
  }
  cResumeFields fields = profile.GetFields();
  // Asked of the rows' cartridges now, not of a fixed list: whatever scenes
  // this build registers can be resumed.
  const auto canEnter = [this](int gotoEvent) {
    // The intro is asked about in place of its scene: with bit 21 of scene 0 clear,
    // EV_GOTO_SCENE_0 counts as enterable only if the row of EV_GOTO_INTRO_MOVIE has a cartridge.
    // OnGoto makes the same exchange later.
    const cSceneRow* row = scenes::FindByGoto(IntroInstead(gotoEvent));
    return row != nullptr && GetRowCartridge(*row) != nullptr;
  };
  const cResumeDecision decision =
      DecideResume(fields, [&profile](int scene) { return profile.IsScenePassed(scene); }, canEnter);
  // Stored before the go-to event is posted, because SetLastScene reads the fields from the
  // profile again when that event is handled.
  profile.SetFields(fields);
  if (!decision.faults.empty()) {
    LOG_ERROR_EVENTS();
    LogDataFile(profile.ProfileFile());
  }
  for (const cResumeFaultRecord& record : decision.faults) LogResumeFault(record);
  if (decision.gotoEvent != -1) Post(decision.gotoEvent);
}

void cEntryCartridge::BuildItemTables() {
  // Every Activate runs this on the same members, so the old pictures and texts are let go before
  // new ones are made.
  itemTextures.ReleaseAll();
  itemTextsS.Unregister();
  itemTextsV.Unregister();
  itemTextsD.Unregister();
  // The icons are decoded on the picture workers while this thread reads the
  // text tables and makes the textures, in the order of loading one by one.
  const std::unique_ptr<cPicturePrefetch> icons = PrefetchItemIcons();
  BuildItemSets(&itemTextures, &itemTextsV, &itemTextsD, &itemTextsS, icons.get());
}

// ---------------------------------------------------------------- switching

void cEntryCartridge::OnEvent(int id, void*, int) {
  if (id == EV_SCENE_STARTING) {
    GetParticleTimer().Reset();
  } else if (id == EV_SYNC_INVENTORY) {
    // Activate posts this event before its own profile check, so it can arrive with no current
    // profile and is then ignored.
    if (SceneFlowProfile().HasCurrentProfile()) SceneFlowProfile().SyncInventory();
  } else if (const cSceneRow* row = scenes::FindByGoto(id)) {
    OnGoto(*row);
  } else if (const cSceneRow* row = scenes::FindByLoad(id)) {
    OnLoad(*row);
  } else if (const cSceneRow* row = scenes::FindByStart(id)) {
    OnStart(*row);
  }
}

// For scene 80 with bit 21 clear the result is EV_GOTO_CE_INTRO_MOVIE; once the bit is set,
// EV_GOTO_SCENE_80 comes back unchanged. Events outside the table pass straight through.
int cEntryCartridge::IntroInstead(int gotoEvent) {
  struct cIntroCheck {
    int gotoEvent;
    int scene;
    int introGoto;
  };
  static constexpr cIntroCheck kChecks[] = {{EV_GOTO_SCENE_0, 0, EV_GOTO_INTRO_MOVIE},
                                            {EV_GOTO_SCENE_80, 80, EV_GOTO_CE_INTRO_MOVIE}};
  for (const cIntroCheck& check : kChecks) {
    if (check.gotoEvent == gotoEvent && !SceneFlowProfile().TestSceneBit(check.scene, kIntroSeenBit)) {
      return check.introGoto;
    }
  }
  return gotoEvent;
}

void cEntryCartridge::OnGoto(const cSceneRow& row) {
  // Returning here keeps the postponed scene out of the profile's last-scene fields. The intro's
  // event comes back through OnEvent and is recorded as the place reached.
  if (const int intro = IntroInstead(row.gotoEvent); intro != row.gotoEvent) {
    Post(intro);
    return;
  }
  if (GetRowCartridge(row) == nullptr) {
    // The scene is not part of this build: stay where we are.
    LOG_ERROR_EVENTS();
    return;
  }
  SetLastScene(row.location, row.gotoEvent);
  Post(EV_CAPTURE_TRANSITION);
  // The frame drawn between now and the load is the one captured.
  Post(row.loadEvent).Desc(0).AfterFrames(2);
  iFrameworkGui& gui = FrameworkGui();
  gui.ShowMenu(MENU_TRANSITION, false, false);
  // The transition menu is up but fully transparent until OnLoad sets its alpha to 1.
  gui.SetAlpha(MENU_TRANSITION, 0, 0.0f);
}

void cEntryCartridge::OnLoad(const cSceneRow& row) {
  iFrameworkCartridge* cartridge = GetRowCartridge(row);
  if (cartridge == nullptr) {
    LOG_ERROR_EVENTS();
    return;
  }
  // Unloading first is what keeps two scenes from being in the cartridge manager together.
  UnloadAllScenes();
  iFrameworkGui& gui = FrameworkGui();
  gui.HideAllMenus();
  cCartridgeManager::GetInstance().Add(cartridge, row.cartridgeId);
  Post(row.startEvent).NextPass();
  // HideAllMenus took the transition menu down as well, so it is shown again, now opaque, to cover
  // the change.
  gui.ShowMenu(MENU_TRANSITION, false, false);
  gui.SetAlpha(MENU_TRANSITION, 0, 1.0f);
}

// The row's start kind decides what wakes up with the scene. A Movie skips EV_SCENE_STARTING, and
// with it the particle timer reset; only Full activates CART_UI and shows MENU_FOUND_EFFECTS,
// which stays hidden for the others.
void cEntryCartridge::OnStart(const cSceneRow& row) {
  if (GetRowCartridge(row) == nullptr) {
    LOG_ERROR_EVENTS();
    return;
  }
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  if (row.start != eSceneStart::Movie) Post(EV_SCENE_STARTING);
  cartridges.Activate(row.cartridgeId);
  const bool full = row.start == eSceneStart::Full;
  if (full) cartridges.Activate(CART_UI);
  iFrameworkGui& gui = FrameworkGui();
  gui.HideMenu(MENU_FOUND_EFFECTS);
  if (full) gui.ShowMenu(MENU_FOUND_EFFECTS, true, true);
  // Hidden and shown again, so that the overlay ends on top of everything.
  gui.HideMenu(MENU_TRANSITION);
  gui.ShowMenu(MENU_TRANSITION, false, false);
  gui.SetAlpha(MENU_TRANSITION, 0, 1.0f);
  gui.Fade(MENU_TRANSITION, 0, 1.0f, 0.0f, fadeTime, EV_TRANSITION_FADED, 0, 0.0f);
}

void cEntryCartridge::SetLastScene(int sceneNumber, int gotoEvent) {
  iSceneFlowProfile& profile = SceneFlowProfile();
  if (!profile.HasCurrentProfile()) {
    LOG_ERROR_EVENTS();
    return;
  }
  // Negative values are logged but still stored.
  if (sceneNumber < 0) LogErrorWithEvents(entrycartridge_log::kNegativeLastScene);
  if (gotoEvent < 0) LogErrorWithEvents(entrycartridge_log::kNegativeLastSceneEvent);
  cResumeFields f = profile.GetFields();
  // Each previous field is filled before its current one is overwritten. With last 5 and previous
  // 3, going to 80 leaves last 80 and previous 5.
  f.prevLastScene = f.lastScene;
  f.lastScene = sceneNumber;
  f.prevLastSceneEvent = f.lastSceneEvent;
  f.lastSceneEvent = gotoEvent;
  profile.SetFields(f);
}

void cEntryCartridge::UnloadAllScenes() {
  iFrameworkSound& sound = FrameworkSound();
  sound.ClearVolumeFactors();
  for (int id = SND_RAIN_0; id <= SND_RAIN_0 + 5; ++id) sound.StopAmbientSound(id, 0.0f);
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  if (iFrameworkCartridge* ui = cartridges.Find(CART_UI)) ui->SetActive(true);
  Post(EV_SCENES_UNLOADED);
  cEventManager& events = cEventManager::GetInstance();
  // Sparkle requests still waiting are dropped so that they do not carry over into the next scene.
  events.CancelQueued(EV_ADD_SPARKLE);
  events.ConsumeFromLog(EV_ADD_SPARKLE);
  // Every row is removed, loaded or not, so callers need not know which scene is in. The objects
  // themselves stay in owned and can be added again.
  for (const cSceneRow& row : scenes::Registry()) cartridges.Remove(row.cartridgeId);
  Post(EV_SAVE);
}
