/*
 * Runs one room from a table of values and a table of handler rows. Load reads pictures, sounds
 * and texts and then builds the menus, Activate starts a visit on them, Update moves it on from
 * one scene clock, and Unload releases it and cancels what is still queued. OnEvent passes an
 * event along a chain that stops at the first taker: the frame, the helpers, the kit, the handler
 * table, then the scene's own HandleEvent. The kit's lists belong to a single build, so they are
 * emptied both before a Load and during Unload.
 */
#include "game/scenes/common/cSceneCartridge.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cComponentRef.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cMesh.h"
#include "engine/render/cPicturePrefetch.h"
#include "engine/render/cTexture.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/cSoundMood.h"
#include "engine/sound/cSoundPrefetch.h"
#include "game/state/SceneEvents.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/scenes/common/SceneFiles.h"
#include "game/scenes/common/SceneFormulas.h"
#include "game/scenes/common/cRoomMotion.h"
#include "game/scenes/common/cSceneHelper.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cPlayerProfile.h"

namespace {

constexpr int kPictureFormat = 21;  // 32-bit ARGB
constexpr wchar_t kLineBreak = L'^';
constexpr float kJournalDelay = 0.25f;


}  // namespace

// The folder's file lists are used only when the values name neither pictures nor sounds; a single
// listed sound is enough to turn them off. The motion looks components up through Component, so it
// gets a spare window instead of null for a missing one. Both lambdas hold `this`, so the object
// must stay at its address.
cSceneCartridge::cSceneCartridge(const cSceneValues& v, std::span<const cHandlerRow> table)
    : values(v),
      sourceName(v.sourceName ? v.sourceName : "cScene" + std::to_string(v.scene)),
      folderFiles(v.pictures.empty() && v.sounds.empty() && v.folder ? SceneFilesIn(v.folder) : nullptr),
      handlers(table),
      motion(std::make_unique<cRoomMotion>([this](int menu, int id) { return Component(menu, id); },
                                           [this](int condition) { return HoldsCondition(condition); })) {
  for (const cHintRow& row : values.hints) hints.Add(row, values.scene);
}

// Defined here because deleting through the unique_ptr needs the complete cRoomMotion.
cSceneCartridge::~cSceneCartridge() = default;

std::span<const cScenePicture> cSceneCartridge::Pictures() const {
  return folderFiles ? folderFiles->pictures : values.pictures;
}

std::span<const cSceneSound> cSceneCartridge::Sounds() const {
  return folderFiles ? folderFiles->sounds : values.sounds;
}

// ---------------------------------------------------------------- Load

void cSceneCartridge::Load() {
  ForgetBuild();
  // Runs before the texts and menus are made, so a build that reads the profile already finds the
  // changed state.
  ApplyFirstVisitScript();
  if (values.bitOnLoad >= 0) SetOwnBit(values.bitOnLoad);
  // The room's pictures, atlases included, in the table's order: read and
  // decoded on the picture workers while its sounds load, a few ahead of
  // the textures made from them.
  if (values.folder && !folderFiles && values.pictures.empty() && values.sounds.empty()) {
    // A folder the build wrote no lists for loads nothing: every picture of
    // the room would draw as the null texture.
    LOG_ERROR();
    LogDetail(sourceName + ": no pictures or sounds are listed for its folder " +
              std::string(values.folder, values.folder + std::wcslen(values.folder)));
  }
  // One request per picture, in the order LoadPictures walks later; both go through Pictures(), so
  // they can't drift apart.
  std::vector<cPicturePrefetch::cRequest> requests;
  for (const cScenePicture& p : Pictures())
    requests.push_back({Path(p.file), kPictureFormat, p.atlas ? Path(p.atlas) : std::wstring()});
  cPicturePrefetch pictures(std::move(requests));
  if (values.textsBeforeSounds) LoadTexts();
  LoadSounds();
  if (!values.textsBeforeSounds) LoadTexts();
  LoadPictures(pictures);
  BuildMenus();
  AfterBuild();
  // Only now do the meshes exist with the vertices the build and AfterBuild gave them; the helpers
  // come last and find the finished room.
  motion->TakeRest();
  for (cSceneHelper* helper : helpers) helper->OnLoad();
}

void cSceneCartridge::ApplyFirstVisitScript() {
  // The bit makes this a one-time script. It is set at the end, after the host's record, the
  // profile state and the hunts have been changed.
  if (!values.firstVisitScript || Bit(values.firstVisitBit)) return;
  if (values.firstVisitHost >= 0) RecordOf(values.firstVisitHost)->SetMapHO(0);
  if (cPlayerProfile* profile = Profile()) profile->ApplyProfileState(values.firstVisitScript);
  for (int hunt : values.firstVisitHunts) OpenHunt(hunt);
  SetOwnBit(values.firstVisitBit);
}

// The room's sounds are opened and decoded on the sound workers, a few
// ahead of their loads here, in the table's order.
void cSceneCartridge::LoadSounds() {
  // Request i belongs to sound i, and the loop below reads its path again, so the vector is not
  // moved away. A sound without a file name is named after its id: 1204 becomes 1204.ogg in the
  // room's folder.
  std::vector<cSoundPrefetch::cRequest> requests;
  const std::span<const cSceneSound> sounds = Sounds();
  for (const cSceneSound& s : sounds)
    requests.push_back({s.file ? Path(s.file) : Path((std::to_wstring(s.id) + L".ogg").c_str()), false});
  cSoundPrefetch ahead(requests);
  for (size_t i = 0; i < requests.size(); ++i) {
    const cSceneSound& s = sounds[i];
    ahead.LoadInto(requests[i].path.c_str(), s.id, s.strictId, false);
    loadedSounds.push_back(s.id);  // unloaded again even when the file was missing
  }
}

void cSceneCartridge::LoadTexts() {
  if (!values.hasTexts) return;
  // A fresh table per visit: loading into the old one would append a second
  // copy of every text on each visit.
  texts.reset();
  texts.emplace();
  texts->LoadText(Path(L"text.txt").c_str(), kLineBreak);
}

void cSceneCartridge::LoadPictures(cPicturePrefetch& prefetch) {
  for (const cScenePicture& p : Pictures()) {
    const std::wstring file = Path(p.file);
    const std::wstring atlas = p.atlas ? Path(p.atlas) : std::wstring();
    prefetch.LoadInto(textures, file.c_str(), kPictureFormat, p.atlas ? atlas.c_str() : nullptr);
  }
}

// ---------------------------------------------------------------- Activate

void cSceneCartridge::Activate() {
  // The mood starts at one of three points, depending on moodAt; each test names a different
  // value, so it plays at most once per Activate.
  if (values.moodAt == eMoodAt::First) PlaySceneMood();
  if (values.activateJournalEntry >= 0) Post(EV_ADD_JOURNAL_ENTRY).Desc(values.activateJournalEntry).After(kJournalDelay);
  PostVisited();
  if (values.moodAt == eMoodAt::AfterVisited) PlaySceneMood();
  ShowMainMenu();
  if (values.clearBackTarget) Post(EV_CLEAR_BACK_TARGET);
  PostBackTarget();
  for (const Rect4f& block : values.backZoneBlocks) Post(EV_BLOCK_BACK_ZONE).Data(&block);
  ActivateMode();
  if (values.moodAt == eMoodAt::AfterHintMode) PlaySceneMood();
  // The scene clock goes back to 0 before the motion starts, because the motion's paced lights
  // begin again from time 0 too.
  ResetVisit();
  ResetVisitState();
  ApplyRules();
  motion->Activate();
  for (const cPlaced<cEmitterRow>& e : startedEmitters) Emitter(e.menu, e.row->id)->Start();
  if (LeavesOnEntry()) {
    // The move on that closing the game cut short: made now, and nothing of
    // the visit (remarks, marks, radio lines) starts.
    Post(values.backTarget);
    return;
  }
  ActivateScene();
  StartRepeats();
  for (cSceneHelper* helper : helpers) helper->OnActivate();
  PostRadioChecks();
}

void cSceneCartridge::PlaySceneMood() {
  const std::array<int, 6> t = MoodTracks();
  // A local record: the sound engine keeps its own copy.
  cSoundMood mood(t[0], t[1], t[2], t[3], t[4], t[5], values.ambience, SND_MOOD_SETTINGS_SCENE, IntroTrack());
  Sound().PlayMood(mood);
}

void cSceneCartridge::PostVisited() { Post(EV_SCENE_VISITED).Desc(Location()); }

void cSceneCartridge::ShowMainMenu() {
  if (cGUIManager* gui = Gui()) gui->ShowMenu(values.mainMenu, false, false);
}

void cSceneCartridge::PostBackTarget() {
  Post(values.hiddenObjectBack ? EV_HO_BACK_TARGET : EV_SCENE_BACK_TARGET).Desc(values.backTarget);
}

void cSceneCartridge::PostHintMode() { Post(EV_HINT_MODE); }

void cSceneCartridge::ResetVisit() {
  // A visit must not inherit the radio light or the leaving state of the one before it.
  sceneClock.Reset();
  radioOn = false;
  radioAlpha = 0.0f;
  leaving = false;
}

// ---------------------------------------------------------------- Update

void cSceneCartridge::Update() {
  if (!leaving) HideDoorsNotHovered();
  sceneClock.Update();
  // One reading of the clock serves the radio light, the motion and UpdateScene, so they agree on
  // the time within a frame.
  const float t = sceneClock.GetTime();
  // Set by the radio light event and cleared by ResetVisit and Unload; until that event comes the
  // light's alpha is left alone.
  if (radioOn) {
    radioAlpha = RadioFlicker(t);
    Component(RadioLightMenu(), values.radioLightComponent)->SetAlpha(radioAlpha);
  }
  motion->Update(t);
  for (cSceneHelper* helper : helpers) helper->OnUpdate();
  UpdateScene(t);
}

// ---------------------------------------------------------------- OnEvent

void cSceneCartridge::OnEvent(int id, void* extraData, int extraDesc) {
  const cEvent e{id, extraData, extraDesc};
  // An event taken by the frame or a helper ends here and neither rearms a repeat nor advances a
  // sequence. One taken by the kit or the table still reaches both calls at the end, which run
  // after the handler so that they follow its effects.
  if (AnswerFrameEvent(e)) return;
  if (AnswerHelpers(e)) return;
  if (!AnswerKitEvent(e) && !Dispatch(e)) HandleEvent(id, extraData, extraDesc);
  RearmRepeats(e);
  AdvanceSequences(id, extraDesc);
}

// The frame's own events; true when the event is the frame's alone.
bool cSceneCartridge::AnswerFrameEvent(const cEvent& e) {
  // Tested apart from the switch because its id comes from the values, not from a constant.
  // Without a light component the event is left to the later handlers.
  if (e.id == values.radioLightEvent) {
    if (values.radioLightComponent < 0) return false;
    radioOn = true;
    Component(RadioLightMenu(), values.radioLightComponent)->SetVisible(true);
    return true;
  }
  switch (e.id) {
    case EV_QUERY_MAP_LOCATION:
      AnswerMapQuery(e.data);
      return true;
    case EV_HINT_REQUEST:
      AnswerHintRequest(e.data, e.desc);
      return true;
    case EV_SCENE_CALL:
      // This answers true even for a call that is not on the list, so EV_SCENE_CALL goes no
      // further in this scene.
      return AnswerLaterCall(e.data);
    case EV_SHOW_COMPONENT:
    case EV_HIDE_COMPONENT:
    case EV_ENABLE_COMPONENT:
    case EV_DISABLE_COMPONENT:
      AnswerComponentChange(e.id, e.Sender());
      return true;
    case EV_SKIP_PUZZLE:
      if (values.puzzle.menu < 0) return false;
      // Only while the puzzle is in front of the player and unsolved: a
      // skip that comes late (the close-up closed meanwhile, or the puzzle
      // solved while the interface still showed its button) is dropped.
      if (cGUIManager* gui = Gui();
          gui && gui->IsMenuShown(values.puzzle.menu) && !IsPuzzleSolved()) {
        // A puzzle with its own skip event is left to answer that event; otherwise it is solved
        // directly. A dropped skip still counts as the frame's, so no handler row sees it.
        if (values.puzzle.skipEvent >= 0)
          Post(values.puzzle.skipEvent);
        else
          SolvePuzzle();
      }
      return true;
    case EV_CLOSE_CLOSEUP:
      // False on purpose: the close-up's closing must still reach the helpers and the room's
      // handlers.
      if (values.puzzle.menu >= 0) PostHintMode();  // the hint button comes back
      return false;
    case EV_RADIO_LINE_ENDED:
      AnswerRadioEnded(e.desc);
      return false;
    default:
      return screen.AnswerTick(e.id);
  }
}

bool cSceneCartridge::AnswerHelpers(const cEvent& e) {
  // Helpers are asked in list order and the first to answer true hides the event from those after
  // it.
  for (cSceneHelper* helper : helpers)
    if (helper->OnEvent(e)) return true;
  return false;
}

bool cSceneCartridge::Dispatch(const cEvent& e) {
  // The first matching row wins, so a row for one desc must stand before a kAnyDesc row of the
  // same event. With rows (E, any) and then (E, 3), the second would never run.
  for (const cHandlerRow& row : handlers) {
    if (row.kind != cHandlerRow::eKind::Event || row.key != e.id) continue;
    if (row.desc != kAnyDesc && row.desc != e.desc) continue;
    // A row may have both handlers: the one that takes the event runs first, then the plain one,
    // then the row's reveal and post.
    if (row.withEvent) (this->*row.withEvent)(e);
    if (row.plain) (this->*row.plain)();
    RowAction(row);
    return true;
  }
  return false;
}

void cSceneCartridge::RowAction(const cHandlerRow& row) {
  if (row.revealMenu >= 0) EnableWithSparkle(row.revealMenu, row.revealId, row.revealSparkle);
  if (row.posts < 0) return;
  // A maximum above postAfter gives a random delay between the two: 2 and 5 wait somewhere from 2
  // to 5 seconds. With 2 and 0 the delay is exactly 2.
  const float after = row.postAfterMax > row.postAfter ? RandomFloat(row.postAfter, row.postAfterMax) : row.postAfter;
  Post(row.posts).Desc(row.postDesc).After(after);
}

void cSceneCartridge::RunStep(int step) {
  // Steps share the table with events but match by step number alone. A step has no event to pass,
  // so only `plain` is called; a step without a row goes to RuleStep.
  for (const cHandlerRow& row : handlers) {
    if (row.kind != cHandlerRow::eKind::Step || row.key != step) continue;
    if (row.plain) (this->*row.plain)();
    RowAction(row);
    return;
  }
  RuleStep(step);
}

void cSceneCartridge::AnswerMapQuery(void* extraData) {
  if (!extraData) {
    LogErrorWithEvents(SourceName(), values.mapQueryLine);
    return;
  }
  // The sender must offer room for two ints: the location goes into the first, the map page into
  // the second.
  int* answer = static_cast<int*>(extraData);
  answer[0] = Location();
  answer[1] = MapPage();
}

// ---------------------------------------------------------------- calls later and repeats

void cSceneCartridge::Later(float seconds, std::function<void()> call) {
  if (!call) return;
  laterCalls.push_back(std::move(call));
  // The queued event carries the address of the stored call, so the element must stay where it is
  // until the event arrives or is cancelled. That address is also how AnswerLaterCall recognises
  // it.
  Post(EV_SCENE_CALL).Data(&laterCalls.back()).After(seconds);
}

// Only a call of this scene's own list runs: another scene's (two may be
// active) is left to it, known by its address alone.
bool cSceneCartridge::AnswerLaterCall(const void* call) {
  auto it = std::find_if(laterCalls.begin(), laterCalls.end(),
                         [call](const std::function<void()>& waiting) { return &waiting == call; });
  if (it == laterCalls.end()) return true;
  // Off the list before it runs, so that what it schedules stands alone.
  std::function<void()> run = std::move(*it);
  // Only this element may go: the other waiting calls are still known to the queue by their
  // addresses.
  laterCalls.erase(it);
  run();
  return true;
}

void cSceneCartridge::CancelLaterCalls() {
  // Cancelled while the elements still exist, since the queue knows them by address; clearing
  // first would leave events pointing at destroyed calls.
  for (const std::function<void()>& call : laterCalls) Events().CancelQueuedData(&call);
  laterCalls.clear();
}

void cSceneCartridge::PostRepeat(const cRepeatRow& repeat, const cRepeatRow::cSpan& after) {
  // Equal ends mean a fixed delay: 4 to 4 waits exactly 4 seconds, 4 to 9 a random time between
  // them.
  const float seconds = after.to != after.from ? RandomFloat(after.from, after.to) : after.from;
  Post(repeat.event).Desc(repeat.desc).After(seconds);
}

void cSceneCartridge::StartRepeats() {
  // The first round uses the `first` span, later ones `every`. Rows without onActivate wait until
  // StartRepeat names their event and desc.
  for (const cRepeatRow& repeat : values.repeats)
    if (repeat.onActivate) PostRepeat(repeat, repeat.first);
}

void cSceneCartridge::StartRepeat(int event, int desc) {
  for (const cRepeatRow& repeat : values.repeats)
    if (repeat.event == event && repeat.desc == desc) PostRepeat(repeat, repeat.first);
}

// After the handler that ends a round: the next round.
void cSceneCartridge::RearmRepeats(const cEvent& e) {
  for (const cRepeatRow& repeat : values.repeats) {
    // Without a roundEnd the repeat's own event ends its round. With event 50 and roundEnd 51, the
    // next 50 is queued only once 51 has arrived with the same desc, so a long round never
    // overlaps the next.
    const int end = repeat.roundEnd >= 0 ? repeat.roundEnd : repeat.event;
    if (e.id == end && e.desc == repeat.desc) PostRepeat(repeat, repeat.every);
  }
}

// ---------------------------------------------------------------- Unload

void cSceneCartridge::Unload() {
  if (values.cancelRemarkOnUnload) Events().CancelQueued(EV_PLAY_REMARK);
  // A negative answer means the room has no leaving sound.
  if (const int leave = LeaveSound(); leave >= 0) Post(EV_LEAVE_SCENE_SOUND).Desc(leave);
  textures.ReleaseAll();
  // The helpers are told while the menus are still listed and the kit's lists still filled; both
  // are emptied just below.
  for (cSceneHelper* helper : helpers) helper->OnUnload();
  if (cGUIManager* gui = Gui())
    for (int menu : menus) gui->QueueDeleteMenu(menu);
  menus.clear();
  ForgetBuild();
  if (texts) {
    // Unregistered before it is destroyed, so that the registration doesn't outlive the table.
    texts->Unregister();
    texts.reset();
  }
  // The cancelling below comes after the helpers and the scene have had their last word, so a
  // queued event they post here under one of these ids is dropped too.
  UnloadScene();
  CancelSequences();
  for (int id : CancelledOnUnload()) Events().CancelQueued(id);
  for (const cRepeatRow& repeat : values.repeats) Events().CancelQueued(repeat.event);
  CancelLaterCalls();
  // Their components go with the menus.
  for (int id : {EV_SHOW_COMPONENT, EV_HIDE_COMPONENT, EV_ENABLE_COMPONENT, EV_DISABLE_COMPONENT})
    Events().CancelQueued(id);
  cSoundEngine& sound = Sound();
  // The list was filled by LoadSounds, one entry per load, so an id loaded twice is unloaded
  // twice.
  for (int id : loadedSounds) sound.UnloadSound(id);
  loadedSounds.clear();
  // The event that would have lifted a lock may just have been cancelled.
  screen.GiveBack();
  // A line that turned the music down and is cut short by leaving ends
  // after the scene has gone: the music comes back now.
  if (musicLowered) Sound().ClearMusicVolumeFactors();
  musicLowered = false;
  inputLocked = false;
  lockedSequences = 0;
  radioOn = false;
}

// Joins the listed ids with the room's own ranges, less the ones to keep. With 101 and 200 listed,
// the range 100 to 103 and 102 kept, the answer is 100, 101, 103, 200. Keeping applies to the
// ranges only: an id listed in cancelOnUnload is cancelled even if it is also in keepOnUnload.
std::vector<int> cSceneCartridge::CancelledOnUnload() const {
  std::vector<int> ids(values.cancelOnUnload.begin(), values.cancelOnUnload.end());
  if (values.cancelOwnIds)
    for (const cIdRange& range : values.ownIds)
      for (int id = range.first; id <= range.last; ++id)
        if (std::find(values.keepOnUnload.begin(), values.keepOnUnload.end(), id) == values.keepOnUnload.end())
          ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

// The kit's lists point into the menus of one visit.
void cSceneCartridge::ForgetBuild() {
  // Emptied with the rest, so a component still missing on the next visit is logged once more.
  loggedMissing.clear();
  doors.clear();
  slots.clear();
  pickups.clear();
  journalPages.clear();
  startedEmitters.clear();
  rowPictures.clear();
  sparkles.clear();
  // The motion's wavers and rest vertices belong to the meshes of this build, so they go with it.
  motion->Forget();
  buildMenu = -1;
  buildGroup = 0;
}

// ---------------------------------------------------------------- the profile

cSceneState* cSceneCartridge::RecordOf(int scene) {
  // Never null, so callers use the result without a test. When the profile or record is missing
  // they get scratchRecord, one object shared by all failed look-ups whatever the scene; what is
  // written there doesn't reach a profile.
  cPlayerProfile* profile = Profile();
  cSceneState* record = profile ? profile->GetSceneState(scene) : nullptr;
  if (record) return record;
  LOG_ERROR_EVENTS();  // no current profile, or no such record
  return &scratchRecord;
}

// A hunt counts as open while its record is not marked passed.
void cSceneCartridge::OpenHunt(int scene) { RecordOf(scene)->passed = false; }

bool cSceneCartridge::Bit(int ownBit) { return TestBit(Record()->bits, ownBit); }

bool cSceneCartridge::Bit(cSceneBit other) { return TestBit(RecordOf(other.record)->bits, other.bit); }

void cSceneCartridge::SetOtherBit(cSceneBit other, bool on) { SetBit(&RecordOf(other.record)->bits, other.bit, on); }

cPlayerProfile* cSceneCartridge::Profile() const { return CurrentProfile(); }

bool cSceneCartridge::ScenePassed(int scene) const {
  cPlayerProfile* profile = Profile();
  return profile && profile->IsScenePassed(scene);
}

int cSceneCartridge::HeldItem() const {
  const cPlayerProfile* profile = Profile();
  const cInventoryObject* held = profile ? profile->GetSelectedInvObject() : nullptr;
  // −1 stands for an empty hand as well as for no profile.
  return held ? held->GetId() : -1;
}

void cSceneCartridge::KeepState(int menuId, int componentId, bool shown, bool enabled, float alpha) {
  if (cPlayerProfile* profile = Profile()) profile->SetObjectState(menuId, componentId, shown, enabled, alpha);
}

bool cSceneCartridge::Found(int itemId) const {
  const cPlayerProfile* profile = Profile();
  return profile && profile->IsInvObjectFound(itemId);
}

bool cSceneCartridge::Used(int itemId) const {
  const cPlayerProfile* profile = Profile();
  return profile && profile->IsInvObjectUsed(itemId);
}

// ---------------------------------------------------------------- texts and pictures

std::wstring cSceneCartridge::Path(const wchar_t* name) const {
  // Nothing is put between folder and name, so the folder must end with its own separator: "a/"
  // and "b.png" give "a/b.png". A null name gives the folder alone.
  std::wstring path = values.folder ? values.folder : L"";
  if (name) path += name;
  return path;
}

// Looks up the same full path that LoadPictures loaded the picture under, so the name must be
// spelled as in the picture table.
cTexture* cSceneCartridge::Tex(const wchar_t* name) const { return FindTexture(Path(name).c_str()); }

// Null before LoadTexts has run, after Unload, and in a room without texts.
const wchar_t* cSceneCartridge::Text(const wchar_t* key) const { return texts ? texts->Get(key) : nullptr; }

void cSceneCartridge::ShowMessage(const wchar_t* key) const {
  // The interface copies the text during the synchronous delivery.
  Post(EV_SHOW_MESSAGE).Data(Text(key)).Desc(0);
}

// ---------------------------------------------------------------- components

// Scenes ask for the same components every frame: the kept look-ups answer
// them while no menu or component has changed.
iGUIComponent* cSceneCartridge::FindComponent(int menuId, int componentId) const {
  return FindKept(menuId, componentId);
}

void cSceneCartridge::LogMissing(int menuId, int componentId) {
  // Once per visit: a per-frame look-up must not fill the log.
  const std::pair<int, int> key(menuId, componentId);
  // The key is menu and component together, so the same component id missing from two menus is
  // logged twice.
  if (std::find(loggedMissing.begin(), loggedMissing.end(), key) != loggedMissing.end()) return;
  loggedMissing.push_back(key);
  LOG_ERROR();
  LogDetail(sourceName + ": menu " + std::to_string(menuId) + " has no component " +
            std::to_string(componentId));
}

void cSceneCartridge::LogDetail(const std::string& text) {
  // Each char is widened by itself, which suits plain ASCII text such as source names and numbers.
  cLog::GetInstance().Log(std::wstring(text.begin(), text.end()).c_str());
}

// Never null. A missing component is logged and answered with one spare window, made at the first
// miss and kept, so a caller's change lands on an object that is in no menu. Its state is shared
// between misses, so nothing should be read back from it.
iGUIComponent* cSceneCartridge::Component(int menuId, int componentId) {
  if (iGUIComponent* found = FindComponent(menuId, componentId)) return found;
  LogMissing(menuId, componentId);
  if (!missingWindow) missingWindow = std::make_unique<cAnimatedWindow>();
  return missingWindow.get();
}

cAnimatedWindow* cSceneCartridge::Flipbook(int menuId, int componentId) {
  iGUIComponent* found = FindComponent(menuId, componentId);
  // A component of another kind counts as missing too. The spare window is the same one Component
  // hands out.
  if (found && found->AsAnimatedWindow()) return found->AsAnimatedWindow();
  LogMissing(menuId, componentId);
  if (!missingWindow) missingWindow = std::make_unique<cAnimatedWindow>();
  return missingWindow.get();
}

cAnimatedWindowUV2* cSceneCartridge::GridFlipbook(int menuId, int componentId) {
  iGUIComponent* found = FindComponent(menuId, componentId);
  if (found && found->AsAnimatedWindowUV2()) return found->AsAnimatedWindowUV2();
  LogMissing(menuId, componentId);
  // A spare of its own type is needed here, since callers use the members of cAnimatedWindowUV2.
  if (!missingGrid) missingGrid = std::make_unique<cAnimatedWindowUV2>();
  return missingGrid.get();
}

// Unlike its neighbours this one answers null for a missing component or one that is no mesh, so
// callers must test the result.
cMesh* cSceneCartridge::Mesh(int menuId, int componentId) {
  iGUIComponent* found = FindComponent(menuId, componentId);
  if (found && found->AsMesh()) return found->AsMesh();
  LogMissing(menuId, componentId);
  return nullptr;
}

cEmitter* cSceneCartridge::Emitter(int menuId, int componentId) {
  iGUIComponent* found = FindComponent(menuId, componentId);
  // Activate calls Start on the result without a test, which is why a miss gives a spare emitter
  // and not null.
  if (found && found->AsEmitter()) return found->AsEmitter();
  LogMissing(menuId, componentId);
  if (!missingEmitter) missingEmitter = std::make_unique<cEmitter>();
  return missingEmitter.get();
}
