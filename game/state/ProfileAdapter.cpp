// The player profiles behind the start-up's and the scene host's seams.
#include "game/state/ProfileAdapter.h"

#include "engine/core/FrameworkSeams.h"
#include "engine/core/cApplication.h"
#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "game/state/SceneFlowProfile.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cProfileCartridge.h"
#include "game/state/cSceneState.h"

namespace {

// The id under which Start both adds the profile cartridge and activates it; the two calls must
// agree on it.
constexpr int kProfileCartridgeId = 102100;

// The profile cartridge: a global object of its own, not a member of the
// framework's tree.
cProfileCartridge& ProfileCartridge() {
  // Made on the first call and never deleted, so the pointer handed to the cartridge manager stays
  // valid up to the end of the process.
  static cProfileCartridge* cartridge = new cProfileCartridge();
  return *cartridge;
}

// Asks the database anew at each call, so a change of the current profile shows at the next one.
// The result may be null, and each caller below tests it before use.
cPlayerProfile* Current() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

// One object serves both seams and holds no data: each call is passed on to the current profile or
// the global settings.
class cProfileAdapter : public iFrameworkProfiles, public iSceneFlowProfile {
 public:
  // ---- start-up and framework ----
  void Start() override {
    // The folder and the settings table are set first, so that the cartridge already has them when
    // it is added and activated.
    cProfileCartridge& cartridge = ProfileCartridge();
    cartridge.SetUserFolder(GetUserDataFolder());
    cartridge.SetSettingsTable(&GetSettingsTable());
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    cartridges.Add(&cartridge, kProfileCartridgeId);
    cartridges.Activate(kProfileCartridgeId);
  }
  bool HasCurrentProfile() override { return Current() != nullptr; }
  std::wstring GetCurrentProfileName() override {
    cPlayerProfile* profile = Current();
    return profile ? profile->playerName : std::wstring();
  }
  cFrameworkOptions& GlobalOptions() override { return cGameSettings::GetInstance(); }
  void CopyProfileOptionsToGlobal() override {
    // Assigns the whole options block at once; without a current profile the global options stay
    // as they are.
    if (cPlayerProfile* profile = Current()) cGameSettings::GetInstance() = profile->options;
  }
  void CopyGlobalOptionsToProfile() override {
    if (cPlayerProfile* profile = Current()) profile->options = cGameSettings::GetInstance();
  }

  // ---- scene flow ----
  cResumeFields GetFields() override {
    // Without a profile the defaults go back: chapter 0, progress 0 and -1 in the other fields, as
    // for a new profile.
    cResumeFields f;
    if (cPlayerProfile* p = Current()) {
      // The values are matched by position, so their order must follow the declaration of
      // cResumeFields.
      f = {p->chapterindex, p->chapterExtraDesc, p->lastChapter, p->lastScene,
           p->lastSceneEvent, p->prevLastScene, p->prevLastSceneEvent};
    }
    return f;
  }
  void SetFields(const cResumeFields& f) override {
    cPlayerProfile* p = Current();
    if (p == nullptr) return;
    p->chapterindex = f.chapterindex;
    p->chapterExtraDesc = f.chapterExtraDesc;
    p->lastChapter = f.lastChapter;
    p->lastScene = f.lastScene;
    p->lastSceneEvent = f.lastSceneEvent;
    p->prevLastScene = f.prevLastScene;
    p->prevLastSceneEvent = f.prevLastSceneEvent;
  }
  std::wstring ProfileFile() override {
    cPlayerProfile* p = Current();
    return p != nullptr ? p->sourceFile : std::wstring();
  }
  bool IsScenePassed(int scene) override {
    cPlayerProfile* p = Current();
    return p != nullptr && p->IsScenePassed(scene);
  }
  bool TestSceneBit(int scene, int bit) override {
    cPlayerProfile* p = Current();
    // Either the profile or the scene's record can be missing; both cases answer false, the same
    // as a clear bit.
    cSceneState* state = p ? p->GetSceneState(scene) : nullptr;
    return state != nullptr && TestBit(state->bits, bit);
  }
  void SyncInventory() override {
    if (cPlayerProfile* p = Current()) p->SyncInventory();
  }
};

cProfileAdapter& Adapter() {
  static cProfileAdapter* adapter = new cProfileAdapter();
  return *adapter;
}

}  // namespace

iFrameworkProfiles& PlayerProfilesForFramework() { return Adapter(); }
iSceneFlowProfile& PlayerProfilesForScenes() { return Adapter(); }
