/*
 * Shows a list of credits one at a time, driven by delayed events that it posts to itself instead
 * of per-frame work. Load reads the texts and builds a menu in which one heading box and one
 * description box serve every credit. Activate posts the start event, which leads to the first
 * "next" event. From then on each "next" shows a credit and posts its fade-out, and the fade-out
 * posts the following "next". When the list runs out or the button is clicked, Close stops the
 * sound mood and posts the variant's end event.
 */
#include "game/cutscenes/cEndingTitres.h"

#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cPicturePrefetch.h"
#include "engine/sound/SoundIds.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/cSoundMood.h"
#include "game/cutscenes/CutsceneIds.h"
#include "game/state/SceneRegistry.h"

namespace {

constexpr int kFormatA8R8G8B8 = 21;
constexpr int kCentredWrapped = 21;  // DT_CENTER | DT_VCENTER | DT_WORDBREAK
constexpr int kLinearFilter = 2;
constexpr const wchar_t* kTextFile = L"data/titres/text.txt";
constexpr const wchar_t* kBackFile = L"data/titres/back0.jpg";
constexpr const wchar_t* kEndFile = L"data/titres/theend.png";
const Vec2 kBase{-0.000752f, 0.000752f};  // where every credit is centred
const Vec2 kTextBox{1.5f, 0.8f};
constexpr float kCloseButtonY = -0.4789f;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// Timings of the roll, in seconds.
constexpr float kCoverFade = 1.5f;
constexpr float kEndPictureFade = 1.5f;
constexpr float kCreditFadeIn = 1.0f;
// A credit's whole turn takes 3.0 + 1.25 = 4.25 s: the 1 s fade-in lies inside the hold, and the 1
// s fade-out is over 0.25 s before the next credit comes. A full list of 15 takes 63.75 s.
constexpr float kCreditHold = 3.0f;  // from the fade-in's start to the fade-out
constexpr float kCreditFadeOut = 1.0f;
constexpr float kNextAfterFadeOut = 1.25f;
constexpr float kCloseAfterLast = 1.0f;
constexpr float kCloseButtonIn = 2.0f, kCloseButtonInFade = 1.75f;
constexpr float kCloseButtonOut = 53.0f, kCloseButtonOutFade = 1.5f;
constexpr float kEndEventDelay = 0.5f;

// World y grows upwards, so the top edge is the centre plus half the height: centre (0, 0) with
// size (1.5, 0.8) gives (-0.75, 0.4).
Vec2 TopLeft(const Vec2& centre, const Vec2& size) { return {centre.x - size.x / 2, centre.y + size.y / 2}; }

float WorldHeight(int pixels) {
  Vec2 size;
  PixelsToWorldSize(&size, 0, pixels);
  return size.y;
}

std::wstring Key(const wchar_t* prefix, int i) { return prefix + std::to_wstring(i); }

}  // namespace

cEndingTitres::cEndingTitres() : cEndingTitres(cVariant{true, 3.5f, EV_RETURN_TO_MAIN_MENU}) {}

cEndingTitres::cEndingTitres(const cVariant& v) : variant(v) {}

// Gives null when the menu does not exist, which is why the callers test the result before using
// it.
iGUIComponent* cEndingTitres::Component(int id) const {
  cGUIMenu* menu = cGUIManager::GetInstance()->GetMenu(MENU_ENDING_TITRES);
  return menu != nullptr ? menu->GetComponent(id) : nullptr;
}

// ---------------------------------------------------------------- load

void cEndingTitres::Load() {
  // The pictures are decoded on the picture workers while the texts load.
  std::vector<cPicturePrefetch::cRequest> pictures{{kBackFile, kFormatA8R8G8B8, {}}};
  // Requested under the same condition as the window built from it further down, so a roll without
  // the picture neither loads it nor looks it up.
  if (variant.endPicture) pictures.push_back({kEndFile, kFormatA8R8G8B8, {}});
  cPicturePrefetch ahead(std::move(pictures));
  // A fresh table each time, so that the credits seen again do not append a
  // second copy of their texts.
  texts.emplace();
  texts->LoadText(kTextFile, L'^');
  // The records keep text pointers handed out by the table, so they must not outlive it. They are
  // cleared here once the table is replaced, and again in Unload.
  credits.clear();
  // Keys run from head0 to head14, each paired with the desc of the same number. With head0, head1
  // and head3 in the file, two credits are kept.
  for (int i = 0; i < kMaxCredits; ++i) {
    const wchar_t* head = texts->Get(Key(L"head", i).c_str());
    if (head == nullptr) break;  // a gap in the numbering ends the list
    credits.push_back({head, texts->Get(Key(L"desc", i).c_str())});
  }

  // Has to run before the Find calls below, which look the pictures up in the list filled here.
  ahead.LoadAll(textures);

  cGUIManager* gui = cGUIManager::GetInstance();
  gui->CreateMenu(MENU_ENDING_TITRES);
  Vec2 origin, size;
  GetVirtualOriginWorld(&origin);
  cTexture* back = textures.Find(kBackFile);
  gui->AddWindow(MENU_ENDING_TITRES)->Create(0, kBackground, back, origin, *back->GetWorldSize(&size));
  if (variant.endPicture) {
    cTexture* end = textures.Find(kEndFile);
    end->GetWorldSize(&size);
    gui->AddWindow(MENU_ENDING_TITRES)->Create(0, kEndPicture, end, TopLeft(kBase, size), size);
  }

  struct cLine {
    int id, font;
    const wchar_t* text;
    int r, g, b;
  };
  // Both boxes share one centre and start transparent. The texts given here are placeholders that
  // NextCredit replaces before it fades a box in.
  for (const cLine& line : {cLine{kHeading, FONT_TIMES_25, L"Heading", 210, 180, 150},
                            cLine{kDescription, FONT_ODSTEMPLIK_32, L"Desc", 220, 172, 143}}) {
    cText* text = gui->AddText(MENU_ENDING_TITRES);
    text->Create(0, line.id, cFont::Find(line.font), kCentredWrapped, TopLeft(kBase, kTextBox), kTextBox, line.text);
    text->SetColor255(line.r, line.g, line.b);
    text->SetOutline(1.0f, 1, kOpaqueBlack);
    text->SetAlpha(0);
  }

  PixelsToWorldSize(&size, 1024, 768);
  cWindow* cover = gui->AddWindow(MENU_ENDING_TITRES);
  cover->Create(0, kCover, GetNullTexture(), origin, size);
  cover->SetColor(0, 0, 0);
  cover->SetAlpha(1);

  cTexture* normal = FindTexture(L"data/mainmenu/close0.png");
  normal->GetWorldSize(&size);
  size = {size.x * 0.75f, size.y * 0.75f};
  cButton* close = gui->AddButton(MENU_ENDING_TITRES);
  close->Create(0, kCloseButton, normal, FindTexture(L"data/mainmenu/close1.png"),
                FindTexture(L"data/mainmenu/close2.png"), TopLeft({0, kCloseButtonY}, size), size);
  close->SetColor255(200, 200, 200);
  close->SetTextureFilter(kLinearFilter);
  close->SetAlpha(0);
  // Disabled as well as transparent, so that it takes no click until the button-in event enables
  // it 2 s into the roll.
  close->SetEnabled(false);
  close->SetClickEvent(EV_ENDING_TITRES_CLOSE);
}

// ---------------------------------------------------------------- roll

void cEndingTitres::Activate() {
  cGUIManager::GetInstance()->ShowMenu(MENU_ENDING_TITRES, false, false);
  cSoundEngine::GetInstance().PlayMood(cSoundMood(SND_TRACK_5, -1, -1, -1, -1, -1, -1, SND_MOOD_SETTINGS_SCENE, -1));
  if (iGUIComponent* cover = Component(kCover)) cover->GetTransform()->Fade(1.0f, 0.0f, kCoverFade, -1);
  Post(EV_ENDING_TITRES_START).Desc(0).After(variant.startDelay);
  // One before the first credit, because NextCredit increments the index before looking the record
  // up.
  currentCredit = -1;
  closing = false;
  Post(EV_ENDING_TITRES_CLOSE_BUTTON_IN).Desc(0).After(kCloseButtonIn);
  Post(EV_ENDING_TITRES_CLOSE_BUTTON_OUT).Desc(0).After(kCloseButtonOut);
}

void cEndingTitres::OnEvent(int id, void* extraData, int) {
  switch (id) {
    case EV_ENDING_TITRES_CLOSE:
      Close(extraData);
      break;
    case EV_ENDING_TITRES_START:
      // Both branches lead to the same "next" event, at once or when the picture's fade ends. With
      // the default variant the first credit therefore comes about 3.5 + 1.5 = 5 s after Activate.
      if (!variant.endPicture) {
        Post(EV_ENDING_TITRES_NEXT);
      } else if (iGUIComponent* end = Component(kEndPicture)) {
        end->GetTransform()->Fade(1.0f, 0.0f, kEndPictureFade, EV_ENDING_TITRES_NEXT);
      }
      break;
    case EV_ENDING_TITRES_NEXT:
      NextCredit();
      break;
    case EV_ENDING_TITRES_FADE_OUT:
      // Both boxes are faded whether or not this credit had a description; without one, that box
      // is transparent already.
      for (int line : {kHeading, kDescription}) {
        if (iGUIComponent* c = Component(line)) c->GetTransform()->Fade(-1.0f, 0.0f, kCreditFadeOut, -1);
      }
      Post(EV_ENDING_TITRES_NEXT).Desc(0).After(kNextAfterFadeOut);
      break;
    case EV_ENDING_TITRES_CLOSE_BUTTON_IN:
      if (iGUIComponent* close = Component(kCloseButton)) {
        close->GetTransform()->Fade(0.0f, 1.0f, kCloseButtonInFade, -1);
        close->SetEnabled(true);
      }
      break;
    case EV_ENDING_TITRES_CLOSE_BUTTON_OUT:
      if (iGUIComponent* close = Component(kCloseButton)) {
        close->GetTransform()->Fade(-1.0f, 0.0f, kCloseButtonOutFade, -1);
        close->SetEnabled(false);
      }
      break;
    default:
      break;
  }
}

// Each turn of the roll shows its own credit. (Looking the record up by its
// heading's text instead would show the first credit's description for
// every credit that repeats a heading.)
const cEndingTitres::Credit* cEndingTitres::FindCredit(int index) const {
  if (index < 0 || index >= int(credits.size())) return nullptr;
  return &credits[size_t(index)];
}

void cEndingTitres::NextCredit() {
  ++currentCredit;
  const Credit* credit = FindCredit(currentCredit);
  // Reached after the last credit, and on the very first turn if the list is empty; either way the
  // roll closes 1 s later.
  if (credit == nullptr) {
    Post(EV_ENDING_TITRES_CLOSE).Desc(0).After(kCloseAfterLast);
    return;
  }
  iGUIComponent* heading = Component(kHeading);
  iGUIComponent* description = Component(kDescription);
  if (heading == nullptr || description == nullptr || heading->AsText() == nullptr ||
      description->AsText() == nullptr) {
    return;
  }
  cText* head = heading->AsText();
  head->SetText(credit->head);
  if (credit->desc != nullptr) {
    cText* desc = description->AsText();
    desc->SetText(credit->desc);
    plat::Rect headRect, descRect;
    head->GetTextRect(&headRect);
    desc->GetTextRect(&descRect);
    const int hHead = headRect.bottom - headRect.top;
    const int hDesc = descRect.bottom - descRect.top;
    // The heading goes up by half the joint height and the description down by the heading's
    // height less 5 pixels, which leaves a gap of hHead - 5 between them. With heights 40 and 100
    // the centres move up 70 and down 35: the heading ends 50 above the base, the description
    // begins 15 above it, and the gap is 35.
    head->SetCenter({kBase.x, kBase.y + WorldHeight((hHead + hDesc) / 2)});
    desc->SetCenter({kBase.x, kBase.y - WorldHeight(hHead - 5)});
    desc->GetTransform()->Fade(0.0f, 1.0f, kCreditFadeIn, -1);
  } else {
    head->SetCenter(kBase);
  }
  head->GetTransform()->Fade(0.0f, 1.0f, kCreditFadeIn, -1);
  Post(EV_ENDING_TITRES_FADE_OUT).Desc(0).After(kCreditHold);
}

void cEndingTitres::Close(void* extraData) {
  // A click can arrive while the close posted by NextCredit is still queued; the flag keeps the
  // end event from being posted twice.
  if (closing) return;
  // A click carries the button, while the close posted by NextCredit carries nothing and so plays
  // no click sound.
  if (extraData != nullptr) {
    if (iGUIComponent* close = Component(kCloseButton)) close->SetEnabled(false);
    Post(EV_PLAY_CLOSE_SOUND);
  }
  closing = true;
  cSoundEngine::GetInstance().StopMood();
  Post(variant.endEvent).Desc(0).After(kEndEventDelay);
}

// ---------------------------------------------------------------- unload

void cEndingTitres::Unload() {
  textures.ReleaseAll();
  cGUIManager::GetInstance()->QueueDeleteMenu(MENU_ENDING_TITRES);
  if (texts) texts->Unregister();
  credits.clear();
  // A close already queued and the end event already posted still come.
  cEventManager& events = cEventManager::GetInstance();
  // Each of these events posts or triggers a further step, so cancelling them keeps the roll from
  // going on after its menu is gone.
  for (int id : {EV_ENDING_TITRES_START, EV_ENDING_TITRES_NEXT, EV_ENDING_TITRES_FADE_OUT,
                 EV_ENDING_TITRES_CLOSE_BUTTON_IN, EV_ENDING_TITRES_CLOSE_BUTTON_OUT}) {
    events.CancelQueued(id);
  }
}

REGISTER_CARTRIDGE(cEndingTitres, CART_ENDING_TITRES)
