// The top bar (one line of text at the top of the screen for a few seconds)
// and the puzzle help window (a blinking help button at the place the puzzle
// gives, and a framed modal window with the puzzle's instructions).
#include <cwchar>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/state/cDialogFrameDesc.h"
#include "game/state/SceneEvents.h"  // the requests scenes send
#include "game/state/cPuzzleModeDesc.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UITopBarIds.h"
#include "game/ui/cUICartridge.h"
#include "game/state/SharedIds.h"
#include "platform/system/Text.h"

namespace {

constexpr float kBarFade = 0.25f;     // seconds of each fade of the bar
constexpr float kMessageTime = 5.0f;  // seconds a message stays before it fades out
constexpr float kBlinkStep = 0.25f;   // seconds between two toggles of the help highlight
constexpr int kBlinkToggles = 4;      // three flashes, ending hidden
// Help texts this long or longer take the smaller face.
constexpr size_t kLongHelpText = 245;
// The waiting copy keeps what a 512-character buffer with its terminator held.
constexpr size_t kWaitingMessageMax = 511;
constexpr int kFormatCentredWrapped = 21;
// The faces, by the ids the main menu gives them (kFontTimes23, _22 and
// _20_A of the front end's list, whose header cannot sit beside the
// scenes' list in one file).
constexpr int kFontTimes23 = FONT_TIMES_23;
constexpr int kFontTimes22 = FONT_TIMES_22;
constexpr int kFontTimes20 = FONT_TIMES_20_A;

cEventManager& Events() { return cEventManager::GetInstance(); }

using uihelp::Find;

// A picture the main menu preloaded; a missing one is logged and the piece
// is built plain (the null texture).
cTexture* Picture(const wchar_t* file) {
  cTexture* texture = FindTexture(file);
  if (texture == GetNullTexture()) cLog::GetInstance().LogText(L"Interface picture not loaded: ", file);
  return texture;
}

Vec2 PixelCentre(int x, int y) {
  Vec2 p;
  VirtualToWorld(&p, x, y);
  return p;
}

void SetShownAndEnabled(iGUIComponent* c, bool on) {
  if (c == nullptr) return;
  c->SetVisible(on);
  c->SetEnabled(on);
}

// Fades a component from its current alpha (a start below 0) or from `from`.
void FadeComponent(iGUIComponent* c, float from, float to, float seconds, int endEvent) {
  if (c != nullptr) c->GetTransform()->Fade(from, to, seconds, endEvent, 0, 0);
}

}  // namespace

void cUICartridge::BuildTopBarMenus(int menuId) {
  if (menuId == MENU_TOP_BAR) BuildTopBar();
  if (menuId == MENU_HELP) BuildHelpMenu();
}

// The bar picture hangs half above the screen: only its lower 128 pixels
// show. Both pieces start transparent and fade in with each message.
void cUICartridge::BuildTopBar() {
  cGUIManager* gui = cGUIManager::GetInstance();
  Vec2 topLeft;
  VirtualToWorld(&topLeft, 0, -128);
  if (cWindow* bar = gui->AddWindow(MENU_TOP_BAR)) {
    bar->Create(0, CMP_TOP_BAR_PICTURE, Picture(L"data/ui/topbar.png"), topLeft, PixelsToWorldSize(1024, 256));
    bar->SetAlpha(0);
  }
  if (cText* text = gui->AddText(MENU_TOP_BAR)) {
    text->Create(0, CMP_TOP_BAR_TEXT, cFont::Find(kFontTimes23), kFormatCentredWrapped, Vec2(0, 0),
                 PixelsToWorldSize(950, 64), L"err 1");
    text->SetCenter(Vec2(0, 0.521f));
    text->SetColor255(198, 184, 155);
    text->SetShadow(0.75f, Vec2(0.002f, 0.002f), 0xFF000000u, Vec2(1, 1));
    text->SetAlpha(0);
  }
}

// Created in drawing order: button, highlight, decor, picture, text, then
// the frame the main menu builds (it is active while the interface loads,
// so the frame exists when the request returns).
void cUICartridge::BuildHelpMenu() {
  cGUIManager* gui = cGUIManager::GetInstance();
  cTexture* normal = Picture(L"data/ui/phelp0.png");
  cTexture* hover = Picture(L"data/ui/phelp1.png");
  Vec2 buttonSize;
  normal->GetWorldSize(&buttonSize);
  const Vec2 buttonPos(0.0664f, -0.2839f);
  if (cButton* button = gui->AddButton(MENU_HELP)) {
    button->Create(0, CMP_HELP_BUTTON, normal, hover, Picture(L"data/ui/phelp2.png"), buttonPos, buttonSize);
    button->SetClickEvent(EV_HELP_BUTTON_CLICKED);
    button->SetPixelHitTest(true, 0);
    button->SaveState();
  }
  if (cButton* highlight = gui->AddButton(MENU_HELP)) {
    highlight->Create(0, CMP_HELP_HIGHLIGHT, hover, hover, hover, buttonPos, buttonSize);
    highlight->SetHoverEvent(EV_HELP_HIGHLIGHT_HOVER);
    highlight->PushAlphaModifier(1.0f);
    highlight->SetVisible(false);
    highlight->SaveState();
  }
  if (cWindow* decor = gui->AddWindow(MENU_HELP)) {
    cTexture* picture = Picture(L"data/ui/border_decor_topleft.png");
    Vec2 size;
    decor->Create(0, CMP_HELP_DECOR, picture, Vec2(0, 0), *picture->GetWorldSize(&size));
    decor->SetCenter(Vec2(-0.545f, 0.3601f));
  }
  if (cWindow* window = gui->AddWindow(MENU_HELP)) {
    cTexture* picture = Picture(L"data/ui/uihelp.png");
    Vec2 size;
    window->Create(0, CMP_HELP_PICTURE, picture, Vec2(0, 0), *picture->GetWorldSize(&size));
    window->SetCenter(PixelCentre(512, 317));
    SetShownAndEnabled(window, false);
  }
  if (cText* text = gui->AddText(MENU_HELP)) {
    text->Create(0, CMP_HELP_TEXT, cFont::Find(kFontTimes22), kFormatCentredWrapped, Vec2(0, 0),
                 PixelsToWorldSize(340, 200), L"notex");
    text->SetCenter(PixelCentre(512, 317));
    SetShownAndEnabled(text, false);
    text->SetColor255(223, 193, 130);
    text->SetShadow(0.75f, Vec2(0.001f, 0.001f), 0xFF000000u, Vec2(1, 1));
  }
  cDialogFrameDesc frame;
  frame.width = 424;
  frame.height = 174;
  frame.menuId = MENU_HELP;
  frame.firstComponentId = CMP_HELP_FRAME_FIRST;
  frame.centerX = 512;
  frame.centerY = 318;
  frame.closeButton = true;
  frame.closeEvent = EV_CLOSE_HELP;
  frame.decorUpper = false;
  frame.decorTopLeft = false;
  frame.decorTopRight = true;
  frame.decorBottomLeft = false;
  frame.decorBottomRight = false;
  frame.title = false;
  Post(EV_BUILD_DIALOG_FRAME).Data(&frame);
  for (int id = CMP_HELP_FRAME_FIRST; id <= CMP_HELP_FRAME_LAST; ++id) SetShownAndEnabled(Find(MENU_HELP, id), false);
}

bool cUICartridge::OnTopBarEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_SHOW_MESSAGE:
      OnShowMessage(static_cast<const wchar_t*>(extraData));
      return true;
    case EV_HIDE_MESSAGE:
      OnHideMessage();
      return true;
    case EV_MESSAGE_HIDDEN:
      OnMessageHidden();
      return true;
    case EV_SHOW_PUZZLE_HELP:
      OnShowPuzzleHelp(extraData);
      return true;
    case EV_BLINK_HELP_HIGHLIGHT:
      OnBlinkHelpHighlight(extraDesc);
      return true;
    case EV_HELP_HIGHLIGHT_HOVER:
      OnHelpHighlightHover();
      return true;
    case EV_HELP_BUTTON_CLICKED:
      OnHelpButtonClicked();
      return true;
    case EV_CLOSE_HELP:
      OnCloseHelp();
      return true;
    case EV_HELP_CLOSED:
      OnHelpClosed();
      return true;
    default:
      return false;
  }
}

// A message shows for 5 s. One that arrives while another shows cuts it
// short (0.25 s fade-out) and waits for the bar to go; of several arriving
// during one fade-out only the last is shown. The same text again does not
// extend the display.
void cUICartridge::OnShowMessage(const wchar_t* text) {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui->IsMenuShown(MENU_TOP_BAR)) {
    if (text != nullptr) {
      iGUIComponent* shown = Find(MENU_TOP_BAR, CMP_TOP_BAR_TEXT);
      cText* label = shown != nullptr ? shown->AsText() : nullptr;
      if (label != nullptr && label->GetText() != nullptr && plat::EqualNoCase(label->GetText(), text)) return;
      waitingMessage.assign(text, std::min(std::wcslen(text), kWaitingMessageMax));
    } else {
      uihelp::LogError(uicartridge_log::kMissingTextShown);
    }
    if (topBarState == 2) return;
    Events().CancelQueued(EV_HIDE_MESSAGE);
    Post(EV_HIDE_MESSAGE).Desc(0);
    topBarState = 2;
    return;
  }
  topBarState = 0;
  gui->ShowMenu(MENU_TOP_BAR, true, true);
  if (text == nullptr) {
    uihelp::LogError(uicartridge_log::kMissingTextHidden);
    return;
  }
  iGUIComponent* bar = Find(MENU_TOP_BAR, CMP_TOP_BAR_PICTURE);
  iGUIComponent* label = Find(MENU_TOP_BAR, CMP_TOP_BAR_TEXT);
  for (iGUIComponent* c : {bar, label}) {
    if (c == nullptr) continue;
    c->SetAlpha(0);
    FadeComponent(c, 0, 1, kBarFade, -1);
  }
  if (label != nullptr && label->AsText() != nullptr) label->AsText()->SetText(text);
  Post(EV_HIDE_MESSAGE).Desc(0).After(kMessageTime);
}

void cUICartridge::OnHideMessage() {
  if (topBarState == 0) topBarState = 1;
  FadeComponent(Find(MENU_TOP_BAR, CMP_TOP_BAR_PICTURE), -1, 0, kBarFade, EV_MESSAGE_HIDDEN);
  FadeComponent(Find(MENU_TOP_BAR, CMP_TOP_BAR_TEXT), -1, 0, kBarFade, -1);
}

void cUICartridge::OnMessageHidden() {
  cGUIManager::GetInstance()->HideMenu(MENU_TOP_BAR);
  if (topBarState == 2) Post(EV_SHOW_MESSAGE).Data(const_cast<wchar_t*>(waitingMessage.c_str()));
}

// The help button comes to the place the puzzle gives and blinks; the
// window stays closed until the button is clicked.
void cUICartridge::OnShowPuzzleHelp(void* extraData) {
  auto* desc = static_cast<const cPuzzleModeDesc*>(extraData);
  if (desc == nullptr || desc->helpText == nullptr) return;
  cGUIManager* gui = cGUIManager::GetInstance();
  Events().CancelQueued(EV_BLINK_HELP_HIGHLIGHT);
  gui->ShowMenu(MENU_HELP, true, true);
  if (gui->IsMenuShown(MENU_SPEECH_BAR)) Post(EV_STOP_RADIO_LINE);
  if (gui->IsMenuShown(MENU_TOP_BAR)) {
    gui->BringMenuToFront(MENU_TOP_BAR);
    Post(EV_HIDE_MESSAGE).Desc(0);
  }
  SetShownAndEnabled(Find(MENU_HELP, CMP_HELP_PICTURE), false);
  iGUIComponent* textComponent = Find(MENU_HELP, CMP_HELP_TEXT);
  SetShownAndEnabled(textComponent, false);
  if (cText* text = textComponent != nullptr ? textComponent->AsText() : nullptr) {
    text->SetText(desc->helpText);
    text->SetFont(cFont::Find(std::wcslen(desc->helpText) < kLongHelpText ? kFontTimes22 : kFontTimes20));
  }
  for (int id : {int(CMP_HELP_BUTTON), int(CMP_HELP_HIGHLIGHT)}) {
    if (iGUIComponent* c = Find(MENU_HELP, id)) {
      c->RestoreState();
      c->SetCenter(desc->helpTextPos);
    }
  }
  if (iGUIComponent* decor = Find(MENU_HELP, CMP_HELP_DECOR)) {
    const Vec2 shift = PixelsToWorldSize(3, 4);
    decor->SetCenter(Vec2(desc->helpTextPos.x + shift.x, desc->helpTextPos.y - shift.y));
  }
  Post(EV_BLINK_HELP_HIGHLIGHT).Desc(kBlinkToggles).After(kBlinkStep);
}

// Shown on even counts, hidden on odd ones, down to -1: three flashes.
void cUICartridge::OnBlinkHelpHighlight(int togglesLeft) {
  if (iGUIComponent* highlight = Find(MENU_HELP, CMP_HELP_HIGHLIGHT))
    highlight->SetVisible(togglesLeft % 2 == 0);
  if (togglesLeft >= 0) Post(EV_BLINK_HELP_HIGHLIGHT).Desc(togglesLeft - 1).After(kBlinkStep);
}

// The blinking stops as soon as the pointer is over the button.
void cUICartridge::OnHelpHighlightHover() {
  if (iGUIComponent* highlight = Find(MENU_HELP, CMP_HELP_HIGHLIGHT)) highlight->SetVisible(false);
  Events().CancelQueued(EV_BLINK_HELP_HIGHLIGHT);
}

// The button toggles the window; while open, the window is modal.
void cUICartridge::OnHelpButtonClicked() {
  iGUIComponent* picture = Find(MENU_HELP, CMP_HELP_PICTURE);
  if (picture != nullptr && picture->IsVisible()) {
    Post(EV_CLOSE_HELP);
    return;
  }
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->HideMenu(MENU_HELP);
  gui->ShowMenu(MENU_HELP, true, false);
  SetShownAndEnabled(picture, true);
  SetShownAndEnabled(Find(MENU_HELP, CMP_HELP_TEXT), true);
  for (int id = CMP_HELP_FRAME_FIRST; id <= CMP_HELP_FRAME_LAST; ++id) SetShownAndEnabled(Find(MENU_HELP, id), true);
  Post(EV_PLAY_CLOSE_SOUND);
}

// The frame leaves the screen at once and is hidden two frames later, so
// the closing click reaches nothing below it.
void cUICartridge::OnCloseHelp() {
  SetShownAndEnabled(Find(MENU_HELP, CMP_HELP_PICTURE), false);
  SetShownAndEnabled(Find(MENU_HELP, CMP_HELP_TEXT), false);
  for (int id = CMP_HELP_FRAME_FIRST; id <= CMP_HELP_FRAME_LAST; ++id) {
    if (iGUIComponent* piece = Find(MENU_HELP, id)) {
      piece->SetOffset(Vec2(3, 3), false);
      piece->SetEnabled(false);
    }
  }
  Post(EV_HELP_CLOSED).AfterFrames(2);
}

// Back to the button alone, passing input through to the puzzle.
void cUICartridge::OnHelpClosed() {
  for (int id = CMP_HELP_FRAME_FIRST; id <= CMP_HELP_FRAME_LAST; ++id) {
    if (iGUIComponent* piece = Find(MENU_HELP, id)) {
      piece->SetVisible(false);
      piece->SetOffset(Vec2(0, 0), false);
    }
  }
  Events().CancelQueued(EV_BLINK_HELP_HIGHLIGHT);
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->HideMenu(MENU_HELP);
  gui->ShowMenu(MENU_HELP, true, true);
}
