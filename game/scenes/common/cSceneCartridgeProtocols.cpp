// The protocols a scene shares with the interface: the input lock, radio
// lines, puzzle mode, rain, remarks, the journal page and the victim view.
#include <tuple>
#include <utility>

#include "engine/core/Utils.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cText.h"
#include "engine/render/cFont.h"
#include "game/state/SharedIds.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "game/state/SceneEvents.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/cFlagBinding.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cPuzzleModeDesc.h"

namespace {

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

// ---------------------------------------------------------------- shared protocols

void cSceneCartridge::ChangeComponentLater(eEffect kind, iGUIComponent* component, float delay) {
  static constexpr std::pair<eEffect, int> kEvents[] = {{eEffect::Show, EV_SHOW_COMPONENT},
                                                         {eEffect::Hide, EV_HIDE_COMPONENT},
                                                         {eEffect::Enable, EV_ENABLE_COMPONENT},
                                                         {eEffect::Disable, EV_DISABLE_COMPONENT}};
  for (const auto& [k, id] : kEvents)
    if (k == kind) Post(id).Data(component).After(delay);
}

void cSceneCartridge::AnswerComponentChange(int id, iGUIComponent* component) {
  if (!component) {
    LOG_ERROR_EVENTS();  // a change that names no component
    return;
  }
  switch (id) {
    case EV_SHOW_COMPONENT:
      component->SetVisible(true)->SetAlpha(1.0f);
      break;
    case EV_HIDE_COMPONENT:
      component->SetVisible(false);
      break;
    case EV_ENABLE_COMPONENT:
      component->SetEnabled(true);
      break;
    default:
      component->SetEnabled(false);
      break;
  }
}

void cSceneCartridge::LockInput(bool dimCursor) {
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->SetInputRect(-1.0f, -1.0f, -1.0f, -1.0f);
  if (dimCursor) Post(EV_SET_CURSOR_OPACITY).Desc(kCursorDimPercent).NextPass();
  inputLocked = true;
}

void cSceneCartridge::UnlockInput() {
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->SetInputRect(-1.0f, 1.0f, 1.0f, -1.0f);
  // A dimming still queued would come after the restore and leave the cursor dim.
  Events().CancelQueued(EV_SET_CURSOR_OPACITY);
  Post(EV_RESTORE_CURSOR_OPACITY);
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
  Post(EV_PUZZLE_MODE).Data(&desc);
}

void cSceneCartridge::PostPuzzleSolved() { Post(EV_PUZZLE_SOLVED); }

bool cSceneCartridge::IsPuzzleSolved() { return values.puzzle.solvedBit >= 0 && Bit(values.puzzle.solvedBit); }

void cSceneCartridge::OpenPuzzle() {
  const cPuzzleRow& p = values.puzzle;
  OpenCloseUp(p.menu);
  if (IsPuzzleSolved()) {
    PostHintMode();
    return;
  }
  EnterPuzzleMode(p.helpKey, p.helpAt, p.skipRecord);
  if (p.mapPuzzle >= 0) Record()->SetMapPuzzle(p.mapPuzzle);
}

void cSceneCartridge::PuzzleSolved() {
  const cPuzzleRow& p = values.puzzle;
  if (p.solvedBit >= 0) SetOwnBit(p.solvedBit);
  PostPuzzleSolved();
  if (p.mapPuzzle >= 0) Record()->ClearMapPuzzle(p.mapPuzzle);
}

void cSceneCartridge::RequestRain(int descNow) {
  if (BitOf(kRainRecord, kRainingBit))
    Post(EV_RAIN_START).Desc(descNow);
  else
    Post(EV_RAIN_START).After(RandomFloat(20.0f, 22.0f));
}

void cSceneCartridge::AnswerRainStart(int rainOnEvent, int soundVariant, int volumeDesc) {
  Post(rainOnEvent);
  if (soundVariant >= 0) Post(EV_SET_RAIN_SOUND_VARIANT).Desc(soundVariant);
  Events().CancelQueued(EV_PLAY_RAIN_SOUND);
  Post(EV_PLAY_RAIN_SOUND).Desc(volumeDesc);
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
  BuildDocumentCloseUp(largePage);
}

void cSceneCartridge::BuildDocumentCloseUp(const wchar_t* largePage) {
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

void cSceneCartridge::TakeJournalPage(int journalEntry, int pageId) {
  Post(EV_ADD_JOURNAL_ENTRY).Desc(journalEntry).After(0.25f);
  iGUIComponent* page = Component(values.mainMenu, pageId >= 0 ? pageId : int(CMP_DOCUMENT));
  page->SetVisible(false)->SetEnabled(false);
  if (cPlayerProfile* profile = Profile(); profile && page->GetMenu()) profile->StoreObjectState(page);
  OpenCloseUp(MENU_DOCUMENT_CLOSEUP);
}

// ---------------------------------------------------------------- victim view

namespace {

int Or(int own, int shared) { return own >= 0 ? own : shared; }

}  // namespace

void cSceneCartridge::BuildVictimView(const cVictimPictures& p) {
  victim = p;
  victim.viewMenu = Or(p.viewMenu, MENU_VICTIM_VIEW);
  victim.closeUpMenu = Or(p.closeUpMenu, MENU_VICTIM_CLOSEUP);
  victim.flashOn = Or(p.flashOn, EV_VICTIM_FLICKER_ON);
  victim.flashOff = Or(p.flashOff, EV_VICTIM_FLICKER_OFF);
  victim.openCloseUp = Or(p.openCloseUp, EV_OPEN_VICTIM_ZOOM);
  victim.closeUpClicked = Or(p.closeUpClicked, EV_VICTIM_ZOOM_CLICKED);
  const int view = victim.viewMenu;
  const int closeUp = victim.closeUpMenu;

  CreateSceneMenu(view);
  const struct {
    int id;
    const wchar_t* picture;
    int pixelsDown;
  } layers[] = {{0, p.upper, 0},
                {1, p.lower, 512},
                {2, p.flashUpper ? p.flashUpper : p.upper, 0},
                {3, p.flashLower ? p.flashLower : p.lower, 512},
                {10, p.blurUpper, 0},
                {11, p.blurLower, 512}};
  for (const auto& layer : layers) {
    cWindow* w = AddBackground(view, layer.id, layer.picture, layer.pixelsDown);
    if (!w) continue;
    if (layer.id == 2 || layer.id == 3) {
      w->SetRenderStates(3, 5, 2, 4, 2, 0);  // the flash: additive
      w->SetTextureFilter(2);
      w->SetAlpha(0.0f);
    }
    if (layer.id >= 10) w->SetAlpha(0.0f);
  }
  hasVictimView = true;
  victimPopupRunning = false;
  if (!p.closeUp) return;

  CreateSceneMenu(closeUp);
  for (auto [id, picture, y] : {std::tuple{10, p.upper, 256}, std::tuple{11, p.lower, 448}}) {
    cWindow* w = AddPictureOnPixel(closeUp, id, picture, 512, y);
    if (!w) continue;
    w->SetSizeKeepCenter(Vec2(w->GetSize()->x * 0.5f, w->GetSize()->y * 0.5f));
    if (id == 10) {
      Vec2 c;
      w->GetCenter(&c);
      const Vec2 half(w->GetSize()->x * 0.5f, w->GetSize()->y * 0.5f);
      const Rect4f box{c.x - half.x, c.y + half.y, c.x + half.x, c.y - half.y};
      w->SetClipRect(HasHitRect(p.closeUpHit) ? p.closeUpHit : box, false);
      w->SetClickEvent(victim.closeUpClicked);
      w->SetHoverEvent(EV_CURSOR_ZOOM);
    }
  }
  if (p.fog) {
    cWindow* fog = AddPictureOnPixel(closeUp, 12, p.fog, p.fogCentreX, p.fogCentreY);
    if (fog) {
      fog->SetSizeKeepCenter(PixelsToWorldSize(p.fogWidth, p.fogHeight));
      fog->SetRenderStates(1, 5, 6, 4, 2, 0);  // wrapping, so that it can scroll
      fog->SetTextureFilter(2);
    }
  }
  FrameCloseUp(closeUp, p.frameWidth, p.frameHeight);
}

bool cSceneCartridge::ShowVictimViewOnce() {
  if (Bit(kVictimSeenBit)) return false;
  PostVictimView();
  return true;
}

bool cSceneCartridge::ActivateVictimRoom(int radioCheck) {
  victimIntroDue = ShowVictimViewOnce();
  PlaySceneMood();
  if (victimIntroDue)
    Post(radioCheck).Desc(0).After(5.0f);
  else
    Post(radioCheck);
  return victimIntroDue;
}

void cSceneCartridge::PostVictimView() {
  victimPopupRunning = false;
  cFlagBinding binding;
  binding.menuId = hasVictimView ? victim.viewMenu : int(MENU_VICTIM_VIEW);
  binding.flags = &Record()->bits;
  binding.bit = kVictimSeenBit;
  binding.pulse = true;
  Post(EV_SHOW_POPUP_ONCE).Data(&binding);
}

bool cSceneCartridge::AnswerVictimView(int id, void* extraData) {
  auto fade = [this](int component, float from, float to, float seconds, int endEvent, int ease) {
    if (cGUITransform* t = Component(victim.viewMenu, component)->GetTransform()) t->Fade(from, to, seconds, endEvent, ease);
  };
  if (id == EV_SHOW_POPUP_ONCE) {
    const cFlagBinding* binding = static_cast<const cFlagBinding*>(extraData);
    if (!binding || binding->menuId != victim.viewMenu) return false;
    victimPopupRunning = true;
    Post(victim.flashOn);
    // Ease 106 goes out and back: the blur is full at 1.5 s and gone at 3 s.
    fade(10, 0.0f, 1.0f, 3.0f, -1, 106);
    fade(11, 0.0f, 1.0f, 3.0f, -1, 106);
    return false;  // the scene may start more on it
  }
  if (id == victim.flashOn) {
    fade(2, 0.0f, 1.0f, 0.05f, -1, 0);
    fade(3, 0.0f, 1.0f, 0.05f, victim.flashOff, 0);
    return true;
  }
  if (id == victim.flashOff) {
    fade(2, 1.0f, 0.0f, 0.15f, -1, 0);
    fade(3, 1.0f, 0.0f, 0.15f, -1, 0);
    if (victimPopupRunning) Post(victim.flashOn).After(RandomFloat(0.65f, 1.15f));
    return true;
  }
  if (id == EV_POPUP_CLOSING) {
    victimPopupRunning = false;  // the loop ends after its current flash
    return false;
  }
  if (id == victim.openCloseUp) {
    OpenCloseUp(victim.closeUpMenu);
    return true;
  }
  if (id == victim.closeUpClicked) {
    ShowMessage(victim.hintKey);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- tips pop-up

void cSceneCartridge::BuildTipsPopup(const cTipsPopupValues& tips) {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (!gui || !CreateSceneMenu(tips.menu)) return;
  Vec2 origin, centre;
  GetVirtualOriginWorld(&origin);
  VirtualToWorld(&centre, tips.centreX, tips.centreY);

  cWindow* backdrop = gui->AddWindow(tips.menu)->Create(1, 0, GetNullTexture(), origin, PixelsToWorldSize(1024, 1024));
  backdrop->SetColor(0.0f, 0.0f, 0.0f);
  backdrop->PushAlphaModifier(0.0f);

  cTexture* panelTexture = FindTexture(tips.panel);
  cWindow* panel = gui->AddWindow(tips.menu)->Create(0, 1, panelTexture, origin, GetTextureWorldSize(panelTexture));
  panel->SetCenter(centre);
  panel->SetPixelHitTest(true, 0.0f);

  cTexture* first = Tex(tips.illustration[0]);
  cAnimatedWindow* picture = gui->AddAnimatedWindow(tips.menu);
  picture->Create(0, 2, origin, GetTextureWorldSize(first), tips.illustrationTime, 0);
  for (const wchar_t* frame : tips.illustration) picture->AddFrame(Tex(frame), 1);
  picture->SetLoop(true);
  const Vec2 nudge = PixelsToWorldSize(1, 2);
  picture->SetCenter(Vec2(tips.illustrationCentre.x + nudge.x, tips.illustrationCentre.y - nudge.y));
  picture->SetPixelHitTest(true, 0.0f);

  cTexture* close[3] = {FindTexture(L"data/mainmenu/close0.png"), FindTexture(L"data/mainmenu/close1.png"),
                        FindTexture(L"data/mainmenu/close2.png")};
  cButton* button = gui->AddButton(tips.menu);
  button->Create(0, 3, close[0], close[1], close[2], origin, GetTextureWorldSize(close[0]));
  button->SetCenter(tips.closeCentre);
  button->SetPixelHitTest(true, 0.0f);
  button->SetClickEvent(tips.closeEvent);

  // Texts in the interface's colour with a drop shadow one pixel down right.
  auto text = [&](int id, int font, int format, Vec2 box, const wchar_t* key, Vec2 at) {
    cText* label = gui->AddText(tips.menu);
    label->Create(0, id, cFont::Find(font), format, origin, box, cTextTable::FindInAll(key));
    label->SetColor255(223, 193, 130);
    label->SetShadow(0.75f, PixelsToWorldSize(1, 1), ColorARGB(255, 0, 0, 0), Vec2(1.0f, 1.0f));
    label->SetCenter(at);
  };
  constexpr int kWordBreak = 16;
  constexpr int kCentredWordBreak = 21;
  text(4, FONT_TIMES_23, kWordBreak, Vec2(0.4f, 0.2f), tips.textKeys[0], tips.textCentres[0]);
  text(5, FONT_TIMES_23, kWordBreak, Vec2(0.4f, 0.2f), tips.textKeys[1], tips.textCentres[1]);
  cFrameLook look;
  look.centerX = tips.centreX;
  look.centerY = tips.centreY;
  look.decorUpper = look.decorTopLeft = look.decorTopRight = look.decorBottomLeft = look.decorBottomRight =
      look.title = true;
  cDialogFrameDesc frame = MakeDialogFrame(tips.menu, tips.frameWidth, tips.frameHeight, look);
  frame.closeButton = false;
  Post(EV_BUILD_DIALOG_FRAME).Data(&frame);
  text(6, FONT_TIMES_30, kCentredWordBreak, Vec2(0.3f, 0.1f), tips.titleKey, tips.titleCentre);

  cTexture* arrow = Tex(tips.arrow);
  cWindow* pointer = gui->AddWindow(tips.menu)->Create(0, 7, arrow, origin, GetTextureWorldSize(arrow));
  pointer->SetCenter(tips.arrowCentre);
}
