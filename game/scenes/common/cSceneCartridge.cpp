#include "game/scenes/common/cSceneCartridge.h"

#include <tuple>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/cSoundMood.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/SceneFormulas.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cFlagBinding.h"
#include "game/state/cPuzzleModeDesc.h"

namespace {

constexpr int kPictureFormat = 21;  // 32-bit ARGB
constexpr wchar_t kLineBreak = L'^';
constexpr int kScriptAppliedBit = 20;
constexpr int kRainRecord = 26;
constexpr int kRainingBit = 20;
constexpr int kCursorDimPercent = 20;
constexpr int kEntryRemarkSound = 63;
constexpr int kIdleRemarkLow = 61;
constexpr int kIdleRemarkHigh = 62;
constexpr int kVictimSeenBit = 31;

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

cEventManager& Events() { return cEventManager::GetInstance(); }

}  // namespace

cSceneCartridge::cSceneCartridge(const cSceneValues& v) : values(v) {}

cSceneCartridge::~cSceneCartridge() = default;

// ---------------------------------------------------------------- Load

void cSceneCartridge::Load() {
  ApplyFirstVisitScript();
  LoadSounds();
  LoadTexts();
  LoadPictures();
  BuildMenus();
}

void cSceneCartridge::ApplyFirstVisitScript() {
  if (!values.firstVisitScript || Bit(kScriptAppliedBit)) return;
  if (values.firstVisitHost >= 0) RecordOf(values.firstVisitHost)->SetMapHO(0);
  if (cPlayerProfile* profile = Profile()) profile->ApplyProfileState(values.firstVisitScript);
  SetOwnBit(kScriptAppliedBit);
}

void cSceneCartridge::LoadSounds() {
  cSoundEngine& sound = cSoundEngine::GetInstance();
  for (const cSceneSound& s : values.sounds) {
    const std::wstring file = s.file ? Path(s.file) : Path((std::to_wstring(s.id) + L".ogg").c_str());
    sound.LoadSound(file.c_str(), s.id, false, false);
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

void cSceneCartridge::LoadPictures() {
  for (const cScenePicture& p : values.pictures) {
    const std::wstring atlas = p.atlas ? Path(p.atlas) : std::wstring();
    textures.Load(Path(p.file).c_str(), kPictureFormat, p.atlas ? atlas.c_str() : nullptr);
  }
}

// ---------------------------------------------------------------- Activate

void cSceneCartridge::Activate() {
  PlaySceneMood();
  PostVisited();
  ShowMainMenu();
  PostBackTarget();
  PostHintMode();
  ResetVisit();
  ActivateScene();
}

void cSceneCartridge::PlaySceneMood() {
  const auto& t = values.tracks;
  // A local record: the sound engine keeps its own copy.
  cSoundMood mood(t[0], t[1], t[2], t[3], t[4], t[5], values.ambience, SND_MOOD_SETTINGS_SCENE, IntroTrack());
  cSoundEngine::GetInstance().PlayMood(mood);
}

void cSceneCartridge::PostVisited() { Events().PostEvent(EV_SCENE_VISITED, nullptr, values.location); }

void cSceneCartridge::ShowMainMenu() {
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->ShowMenu(values.mainMenu, false, false);
}

void cSceneCartridge::PostBackTarget() {
  Events().PostEvent(values.hiddenObjectBack ? EV_HO_BACK_TARGET : EV_SCENE_BACK_TARGET, nullptr, values.backTarget);
}

void cSceneCartridge::PostHintMode() { Events().PostEvent(EV_HINT_MODE, nullptr, -1); }

void cSceneCartridge::ResetVisit() {
  sceneClock.Reset();
  radioOn = false;
  radioAlpha = 0.0f;
}

// ---------------------------------------------------------------- Update

void cSceneCartridge::Update() {
  sceneClock.Update();
  const float t = sceneClock.GetTime();
  if (radioOn) {
    radioAlpha = RadioFlicker(t);
    if (iGUIComponent* light = Component(values.radioLightMenu, values.radioLightComponent)) light->SetAlpha(radioAlpha);
  }
  UpdateScene(t);
}

// ---------------------------------------------------------------- OnEvent

void cSceneCartridge::OnEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_QUERY_MAP_LOCATION:
      AnswerMapQuery(extraData);
      return;
    case EV_HINT_REQUEST:
      AnswerHintRequest(extraData, extraDesc);
      return;
    case EV_RADIO_LIGHT_ON:
      if (values.radioLightComponent < 0) break;
      radioOn = true;
      if (iGUIComponent* light = Component(values.radioLightMenu, values.radioLightComponent)) light->SetVisible(true);
      return;
    default:
      break;
  }
  if (hasVictimView && AnswerVictimView(id, extraData)) return;
  HandleEvent(id, extraData, extraDesc);
}

void cSceneCartridge::AnswerMapQuery(void* extraData) {
  if (!extraData) {
    LogErrorWithEvents(values.sourceName, values.mapQueryLine);
    return;
  }
  int* answer = static_cast<int*>(extraData);
  answer[0] = values.location;
  answer[1] = values.mapPage;
}

// ---------------------------------------------------------------- Unload

void cSceneCartridge::Unload() {
  Events().PostEvent(EV_LEAVE_SCENE_SOUND, nullptr, values.leaveSound);
  textures.ReleaseAll();
  if (cGUIManager* gui = cGUIManager::GetInstance())
    for (int menu : menus) gui->QueueDeleteMenu(menu);
  menus.clear();
  if (texts) {
    texts->Unregister();
    texts.reset();
  }
  UnloadScene();
  for (int id : values.cancelOnUnload) Events().CancelQueued(id);
  if (hasVictimView) {
    // The flash loop acts on the view's menu, which is gone with the visit.
    Events().CancelQueued(EV_VICTIM_FLICKER_ON);
    Events().CancelQueued(EV_VICTIM_FLICKER_OFF);
    hasVictimView = false;
    victimPopupRunning = false;
  }
  cSoundEngine& sound = cSoundEngine::GetInstance();
  for (int id : loadedSounds) sound.UnloadSound(id);
  loadedSounds.clear();
  // The event that would have lifted the lock may just have been cancelled.
  if (inputLocked) UnlockInput();
  radioOn = false;
}

// ---------------------------------------------------------------- the profile

cSceneState* cSceneCartridge::RecordOf(int scene) {
  cPlayerProfile* profile = Profile();
  cSceneState* record = profile ? profile->GetSceneState(scene) : nullptr;
  if (record) return record;
  LogErrorWithEvents(values.sourceName, __LINE__);  // no current profile, or no such record
  return &scratchRecord;
}

bool cSceneCartridge::BitOf(int scene, int bit) { return TestBit(RecordOf(scene)->bits, bit); }

void cSceneCartridge::SetOwnBit(int bit, bool on) { SetBit(&Record()->bits, bit, on); }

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
  std::wstring path = values.folder ? values.folder : L"";
  if (name) path += name;
  return path;
}

cTexture* cSceneCartridge::Tex(const wchar_t* name) const { return FindTexture(Path(name).c_str()); }

const wchar_t* cSceneCartridge::Text(const wchar_t* key) const { return texts ? texts->Get(key) : nullptr; }

void cSceneCartridge::ShowMessage(const wchar_t* key) const {
  // The interface copies the text during the synchronous delivery.
  Events().PostEvent(EV_SHOW_MESSAGE, const_cast<wchar_t*>(Text(key)), 0);
}

// ---------------------------------------------------------------- building menus

cGUIMenu* cSceneCartridge::CreateSceneMenu(int menuId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (!gui) return nullptr;
  menus.push_back(menuId);
  return gui->CreateMenu(menuId);
}

iGUIComponent* cSceneCartridge::Component(int menuId, int componentId) const {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui ? gui->GetMenu(menuId) : nullptr;
  return menu ? menu->GetComponent(componentId) : nullptr;
}

cWindow* cSceneCartridge::AddPicture(int menuId, int id, const wchar_t* name, Vec2 topLeft) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cWindow* window = gui ? gui->AddWindow(menuId) : nullptr;
  if (!window) return nullptr;
  cTexture* texture = Tex(name);
  Vec2 size;
  texture->GetWorldSize(&size);
  return window->Create(0, id, texture, topLeft, size);
}

cWindow* cSceneCartridge::AddPictureCentred(int menuId, int id, const wchar_t* name, Vec2 centre) {
  cWindow* window = AddPicture(menuId, id, name, Vec2(0.0f, 0.0f));
  if (window) window->SetCenter(centre);
  return window;
}

cWindow* cSceneCartridge::AddPictureOnPixel(int menuId, int id, const wchar_t* name, int x, int y) {
  Vec2 centre;
  VirtualToWorld(&centre, x, y);
  return AddPictureCentred(menuId, id, name, centre);
}

cWindow* cSceneCartridge::AddBackground(int menuId, int id, const wchar_t* name, int pixelsDown) {
  Vec2 topLeft;
  GetVirtualOriginWorld(&topLeft);
  Vec2 down;
  PixelsToWorldSize(&down, 0, pixelsDown);
  topLeft.y -= down.y;
  return AddPicture(menuId, id, name, topLeft);
}

cHotlink* cSceneCartridge::AddHotspot(int menuId, int id, const Rect4f& hit, int clickEvent, int hoverEvent,
                                      int channel) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cHotlink* spot = gui ? gui->AddHotlink(menuId) : nullptr;
  if (!spot) return nullptr;
  spot->Create(0, id, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
  spot->SetClipRect(hit, false);
  spot->SetClickEvent(clickEvent);
  spot->SetHoverEvent(hoverEvent);
  spot->SetInputChannel(channel);
  return spot;
}

cWindow* cSceneCartridge::AddItem(int menuId, int itemId, const wchar_t* name, Vec2 topLeft, int clickEvent) {
  cWindow* item = AddPicture(menuId, itemId, name, topLeft);
  if (!item) return nullptr;
  item->SetTextureFilter(2);
  item->SetPixelHitTest(true, 0.0f);
  item->SetClickEvent(clickEvent);
  item->SetHoverEvent(EV_CURSOR_HAND);
  return item;
}

cAnimatedWindow* cSceneCartridge::AddFlipbook(int menuId, int id, Vec2 topLeft, Vec2 size, float duration,
                                              std::initializer_list<const wchar_t*> frames) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cAnimatedWindow* book = gui ? gui->AddAnimatedWindow(menuId) : nullptr;
  if (!book) return nullptr;
  book->Create(0, id, topLeft, size, duration, 0);
  for (const wchar_t* frame : frames) book->AddFrame(Tex(frame), 1);
  return book;
}

cSparkleDesc cSceneCartridge::AddSparkle(int menuId, int windowId, iGUIComponent* target, Vec2 position,
                                         bool postNow) {
  cSparkleDesc desc = MakeSparkle(target, AddZeroWindow(menuId, windowId), position, values.sparkle);
  if (postNow) PostSparkle(desc);
  return desc;
}

void cSceneCartridge::FrameCloseUp(int menuId, int width, int height) const {
  PostDialogFrame(menuId, width, height, values.frame);
}

// ---------------------------------------------------------------- shared protocols

void cSceneCartridge::LockInput() {
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->SetInputRect(-1.0f, -1.0f, -1.0f, -1.0f);
  Events().QueueEvent(EV_SET_CURSOR_OPACITY, nullptr, kCursorDimPercent);
  inputLocked = true;
}

void cSceneCartridge::UnlockInput() {
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->SetInputRect(-1.0f, 1.0f, 1.0f, -1.0f);
  // A dimming still queued would come after the restore and leave the cursor dim.
  Events().CancelQueued(EV_SET_CURSOR_OPACITY);
  Events().PostEvent(EV_RESTORE_CURSOR_OPACITY, nullptr, -1);
  inputLocked = false;
}

bool cSceneCartridge::PlayRadioLineOnce(int bit, int lineId, int journalEntry) {
  if (Bit(bit)) return false;
  SetOwnBit(bit);
  PostRadioLine(lineId, values.radioLightComponent, values.radioLightMenu, journalEntry);
  return true;
}

void cSceneCartridge::EnterPuzzleMode(const wchar_t* helpKey, Vec2 helpPosition, int skipRecord) {
  cPuzzleModeDesc desc;
  desc.skipRecord = skipRecord >= 0 ? skipRecord : values.scene;
  desc.skipLockTime = 60.0f;
  desc.helpText = Text(helpKey);
  desc.helpTextPos = helpPosition;
  Events().PostEvent(EV_PUZZLE_MODE, &desc, -1);
}

void cSceneCartridge::PostPuzzleSolved() { Events().PostEvent(EV_PUZZLE_SOLVED, nullptr, -1); }

void cSceneCartridge::RequestRain(int descNow) {
  if (BitOf(kRainRecord, kRainingBit))
    Events().PostEvent(EV_RAIN_START, nullptr, descNow);
  else
    Events().PostEvent(EV_RAIN_START, nullptr, -1, RandomFloat(20.0f, 22.0f));
}

void cSceneCartridge::AnswerRainStart(int rainOnEvent, int soundVariant, int volumeDesc) {
  Events().PostEvent(rainOnEvent, nullptr, -1);
  if (soundVariant >= 0) Events().PostEvent(EV_SET_RAIN_SOUND_VARIANT, nullptr, soundVariant);
  Events().CancelQueued(EV_PLAY_RAIN_SOUND);
  Events().PostEvent(EV_PLAY_RAIN_SOUND, nullptr, volumeDesc);
}

void cSceneCartridge::AnswerIdleTick() { PostRemark(RandomInt(kIdleRemarkLow, kIdleRemarkHigh)); }

void cSceneCartridge::EntryRemark(int bit, float delay) {
  if (!Bit(bit) && RandomInt(0, 10000) < 5000) PostRemark(kEntryRemarkSound, delay);
  SetOwnBit(bit);
}

// ---------------------------------------------------------------- journal page

void cSceneCartridge::BuildJournalPage(const wchar_t* pagePicture, Vec2 pageTopLeft, Vec2 glint,
                                       const wchar_t* largePage) {
  cWindow* page = AddPicture(values.mainMenu, CMP_DOCUMENT, pagePicture, pageTopLeft);
  if (!page) return;
  page->SetHoverEvent(EV_CURSOR_ZOOM);
  page->SetClickEvent(EV_TAKE_JOURNAL_PAGE);
  AddSparkle(values.mainMenu, CMP_GLINT_SPOT, page, glint, true);

  CreateSceneMenu(MENU_DOCUMENT_CLOSEUP);
  cGUIManager* gui = cGUIManager::GetInstance();
  cWindow* large = gui ? gui->AddWindow(MENU_DOCUMENT_CLOSEUP) : nullptr;
  if (!large) return;
  cTexture* texture = FindTexture(largePage);
  Vec2 size;
  texture->GetWorldSize(&size);
  Vec2 centre;
  VirtualToWorld(&centre, 512, 340);
  large->Create(0, 0, texture, Vec2(0.0f, 0.0f), size);
  large->SetCenter(centre);
  large->SetPixelHitTest(true, 0.0f);
  large->SetHoverEvent(EV_CURSOR_ZOOM);
  large->SetClickEvent(EV_READ_JOURNAL_PAGE);
}

void cSceneCartridge::TakeJournalPage(int journalEntry) {
  Events().PostEvent(EV_ADD_JOURNAL_ENTRY, nullptr, journalEntry, 0.25f);
  if (iGUIComponent* page = Component(values.mainMenu, CMP_DOCUMENT)) {
    page->SetVisible(false)->SetEnabled(false);
    if (cPlayerProfile* profile = Profile()) profile->StoreObjectState(page);
  }
  OpenCloseUp(MENU_DOCUMENT_CLOSEUP);
}

// ---------------------------------------------------------------- victim view

void cSceneCartridge::BuildVictimView(const cVictimPictures& p) {
  CreateSceneMenu(MENU_VICTIM_VIEW);
  const struct {
    int id;
    const wchar_t* picture;
    int pixelsDown;
  } layers[] = {{0, p.upper, 0},     {1, p.lower, 512},     {2, p.upper, 0},
                {3, p.lower, 512},   {10, p.blurUpper, 0},  {11, p.blurLower, 512}};
  for (const auto& layer : layers) {
    cWindow* w = AddBackground(MENU_VICTIM_VIEW, layer.id, layer.picture, layer.pixelsDown);
    if (!w) continue;
    if (layer.id == 2 || layer.id == 3) {
      w->SetRenderStates(3, 5, 2, 4, 2, 0);  // the flash: additive
      w->SetTextureFilter(2);
      w->SetAlpha(0.0f);
    }
    if (layer.id >= 10) w->SetAlpha(0.0f);
  }

  CreateSceneMenu(MENU_VICTIM_CLOSEUP);
  for (auto [id, picture, y] : {std::tuple{10, p.upper, 256}, std::tuple{11, p.lower, 448}}) {
    cWindow* w = AddPictureOnPixel(MENU_VICTIM_CLOSEUP, id, picture, 512, y);
    if (!w) continue;
    w->SetSizeKeepCenter(Vec2(w->GetSize()->x * 0.5f, w->GetSize()->y * 0.5f));
    if (id == 10) {
      Vec2 c;
      w->GetCenter(&c);
      const Vec2 half(w->GetSize()->x * 0.5f, w->GetSize()->y * 0.5f);
      w->SetClipRect(Rect4f{c.x - half.x, c.y + half.y, c.x + half.x, c.y - half.y}, false);
      w->SetClickEvent(EV_VICTIM_ZOOM_CLICKED);
      w->SetHoverEvent(EV_CURSOR_ZOOM);
    }
  }
  FrameCloseUp(MENU_VICTIM_CLOSEUP, p.frameWidth, p.frameHeight);
  hasVictimView = true;
  victimPopupRunning = false;
}

bool cSceneCartridge::ShowVictimViewOnce() {
  if (Bit(kVictimSeenBit)) return false;
  victimPopupRunning = false;
  cFlagBinding binding;
  binding.menuId = MENU_VICTIM_VIEW;
  binding.flags = &Record()->bits;
  binding.bit = kVictimSeenBit;
  binding.pulse = true;
  Events().PostEvent(EV_SHOW_POPUP_ONCE, &binding, -1);
  return true;
}

bool cSceneCartridge::AnswerVictimView(int id, void* extraData) {
  auto fade = [this](int component, float from, float to, float seconds, int endEvent, int ease) {
    if (iGUIComponent* c = Component(MENU_VICTIM_VIEW, component))
      c->GetTransform()->Fade(from, to, seconds, endEvent, ease);
  };
  switch (id) {
    case EV_SHOW_POPUP_ONCE: {
      const cFlagBinding* binding = static_cast<const cFlagBinding*>(extraData);
      if (!binding || binding->menuId != MENU_VICTIM_VIEW) return false;
      victimPopupRunning = true;
      Events().PostEvent(EV_VICTIM_FLICKER_ON, nullptr, -1);
      // Ease 106 goes out and back: the blur is full at 1.5 s and gone at 3 s.
      fade(10, 0.0f, 1.0f, 3.0f, -1, 106);
      fade(11, 0.0f, 1.0f, 3.0f, -1, 106);
      return false;  // the scene may start more on it
    }
    case EV_VICTIM_FLICKER_ON:
      fade(2, 0.0f, 1.0f, 0.05f, -1, 0);
      fade(3, 0.0f, 1.0f, 0.05f, EV_VICTIM_FLICKER_OFF, 0);
      return true;
    case EV_VICTIM_FLICKER_OFF:
      fade(2, 1.0f, 0.0f, 0.15f, -1, 0);
      fade(3, 1.0f, 0.0f, 0.15f, -1, 0);
      if (victimPopupRunning) Events().PostEvent(EV_VICTIM_FLICKER_ON, nullptr, -1, RandomFloat(0.65f, 1.15f));
      return true;
    case EV_POPUP_CLOSING:
      victimPopupRunning = false;  // the loop ends after its current flash
      return false;
    case EV_OPEN_VICTIM_ZOOM:
      OpenCloseUp(MENU_VICTIM_CLOSEUP);
      return true;
    case EV_VICTIM_ZOOM_CLICKED:
      ShowMessage(L"victimhint");
      return true;
    default:
      return false;
  }
}
