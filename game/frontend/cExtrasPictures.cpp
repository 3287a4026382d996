// The picture pages of the extras: concept art (pairs of pictures with a
// morph from one to the other), wallpapers (one of which can become the
// desktop picture in one of three sizes) and story papers, each paged with
// the arrows. The tables say which pictures exist.
#include <cwchar>
#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/ExtrasLog.h"
#include "game/frontend/FrontendBuild.h"
#include "game/frontend/cExtras.h"
#include "game/state/SharedIds.h"
#include "platform/shell/Shell.h"

using namespace frontend;

namespace {

// Runs three picture menus on one scheme: building makes empty windows, an arrow event moves that
// page's index, and the page's Show method releases the old pictures and has ShowPicture load the
// entry the index names. When an entry past the first cannot be loaded, ShowPicture sets the index
// back to 0 and the Show method makes a second attempt. Morph and SetWallpaper work on the entry
// currently shown, so they read the same indices. The table decides where paging forward ends,
// while the counts serve paging backward.
constexpr int kFormatA8R8G8B8 = 21;
constexpr float kMorphSeconds = 0.5f;
constexpr float kNoticeDelay = 0.25f;
constexpr int kPageTurnSound = 4;

// Components of the pages.
enum : int { kPictureA = 1, kPictureB = 2, kPagePicture = 2, kLogo = 3, kCaption = 4 };

// Turns a format and an index into a table key: concept%iA with 3 gives concept3A. A key has to
// fit 48 characters with its terminator; the longest format here, unknownhalvick%i, takes 15
// characters with a one-digit index.
std::wstring Key(const wchar_t* format, int index) {
  wchar_t key[48];
  std::swprintf(key, 48, format, index);
  return key;
}

// A window without a picture that a page entry's picture fills later.
void AddPictureWindow(int menuId, int id, const Vec2& centre) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cWindow* window = gui != nullptr ? gui->AddWindow(menuId) : nullptr;
  if (window == nullptr) return;
  // The size is a stand-by until ShowPicture resizes the window to its picture about the centre,
  // so the centre set here is the one that lasts.
  window->Create(0, id, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  window->SetCenter(centre);
}

// With a null centre the picture stays at the virtual origin, as the wooden backgrounds do; the
// logos pass a centre.
void AddPicture(int menuId, int id, const wchar_t* file, const Vec2* centre) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cWindow* window = gui != nullptr ? gui->AddWindow(menuId) : nullptr;
  if (window == nullptr) return;
  cTexture* texture = FindTexture(file);
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  window->Create(0, id, texture, origin, GetTextureWorldSize(texture));
  if (centre != nullptr) window->SetCenter(*centre);
}

// The description under a concept and the caption of a paper.
void AddCaption(int menuId) {
  cText* text = AddText(menuId, kCaption, FONT_TIMES_23, kFormatCentredBottom, Vec2(0.1992f, -0.4518f),
                        Vec2(0.5f, 0.1f), L"abc");
  if (text == nullptr) return;
  text->SetColor255(198, 161, 114);
  text->SetOutline(1.0f, 1, ColorARGB(255, 29, 24, 21));
  text->SetShadow(0.75f, Vec2(0.002f, 0.002f), 0xFF000000u, Vec2(1, 1));
}

// Without offsetPixels the control's offset is left as it stands, not put back to zero. The
// concept page uses it to move the arrows 40 pixels outwards, one to each side.
void ShowControl(int id, bool offsetPixels, int dx) {
  iGUIComponent* control = Find(cExtras::MENU_EXTRAS, id);
  if (control == nullptr) return;
  if (offsetPixels) control->SetOffset(Vec2(Pixels(dx, 0).x, 0.0f), false);
  control->SetEnabled(true);
  control->SetAlpha(1.0f);
}

}  // namespace

// ---------------------------------------------------------------- building

void cExtras::BuildConceptArtPage() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_EXTRAS_CONCEPT_ART) == nullptr) return;
  AddPicture(MENU_EXTRAS_CONCEPT_ART, 0, L"data/extras/wood.png", nullptr);
  AddPictureWindow(MENU_EXTRAS_CONCEPT_ART, kPictureA, Vec2(0.1556f, 0.0248f));
  // Both pictures share one centre, and B starts at alpha 0, so fading B alone is enough to morph
  // between them.
  AddPictureWindow(MENU_EXTRAS_CONCEPT_ART, kPictureB, Vec2(0.1556f, 0.0248f));
  if (iGUIComponent* b = Find(MENU_EXTRAS_CONCEPT_ART, kPictureB)) b->SetAlpha(0.0f);
  const Vec2 logo(-0.1361f, 0.3556f);
  AddPicture(MENU_EXTRAS_CONCEPT_ART, kLogo, L"data/ce/extras/gamelogo.png", &logo);
  if (iGUIComponent* c = Find(MENU_EXTRAS_CONCEPT_ART, kLogo)) c->SetVisible(false);
  AddCaption(MENU_EXTRAS_CONCEPT_ART);
}

void cExtras::BuildWallpapersPage() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_EXTRAS_WALLPAPERS) == nullptr) return;
  AddPictureWindow(MENU_EXTRAS_WALLPAPERS, kPagePicture, Vec2(0.1601f, 0.0368f));
  const Vec2 logo(-0.1812f, 0.4142f);
  AddPicture(MENU_EXTRAS_WALLPAPERS, kLogo, L"data/ce/extras/gamelogo.png", &logo);
  if (iGUIComponent* c = Find(MENU_EXTRAS_WALLPAPERS, kLogo)) c->SetVisible(false);
}

void cExtras::BuildWallpaperSizeDialog() {
  BuildNotice(MENU_EXTRAS_WALLPAPER_SIZE, PageText(L"wallpaperhint0"), EV_EXTRAS_CLOSE_WALLPAPER_SIZE, false);
  // The three size buttons take their size from this one picture instead of their own, which keeps
  // them equal.
  cTexture* sizeOf = FindTexture(L"data/mainmenu/close0.png");
  const struct {
    int id;
    const wchar_t* stem;
    float cx, cy;
  } sizes[] = {{10, L"data/ce/extras/1024x768", -0.1406f, -0.0113f},
               {11, L"data/ce/extras/1366x768", 0.0023f, -0.094f},
               {12, L"data/ce/extras/1280x800", 0.1436f, -0.0113f}};
  for (const auto& s : sizes) {
    cButton* button = AddButton(MENU_EXTRAS_WALLPAPER_SIZE, s.id, s.stem, EV_EXTRAS_WALLPAPER_SIZE_CHOSEN);
    if (button == nullptr) continue;
    button->SetSize(GetTextureWorldSize(sizeOf));
    button->SetPixelHitTest(true, 0.0f);
    button->SetTextureFilter(kFilterPoint);
    button->SetCenter(Vec2(s.cx, s.cy));
  }
}

void cExtras::BuildStoryPapersPage() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_EXTRAS_STORY_PAPERS) == nullptr) return;
  AddPicture(MENU_EXTRAS_STORY_PAPERS, 0, L"data/extras/wood.png", nullptr);
  // Id 1 is a fixed background here, unlike on the concept page, where it is picture A. The paper
  // itself goes into window 2.
  AddPicture(MENU_EXTRAS_STORY_PAPERS, 1, L"data/ce/extras/halvickpapers.png", nullptr);
  AddPictureWindow(MENU_EXTRAS_STORY_PAPERS, kPagePicture, Vec2(0.1586f, 0.0293f));
  const Vec2 logo(-0.109f, 0.3165f);
  AddPicture(MENU_EXTRAS_STORY_PAPERS, kLogo, L"data/ce/extras/gamelogo.png", &logo);
  if (iGUIComponent* c = Find(MENU_EXTRAS_STORY_PAPERS, kLogo)) c->SetVisible(false);
  AddCaption(MENU_EXTRAS_STORY_PAPERS);
}

// ---------------------------------------------------------------- pages

// Puts entry `index` of the table on the page's picture window. A missing
// key or a picture that does not load starts over at the first entry; at
// the first entry itself it is logged and the window keeps no picture.
bool cExtras::ShowPicture(int menuId, cTextureList& textures, const cTextTable* table, const std::wstring& key,
                          int& index, const cLogLine& missing, const cLogLine& failed) {
  // A table that was not made counts as a missing key, and so does an entry with an empty path.
  const wchar_t* path = table != nullptr ? table->Get(key.c_str()) : nullptr;
  const bool present = path != nullptr && path[0] != L'\0';
  // Loading must succeed and the list must also return something other than the null texture
  // before the picture counts as present.
  const bool loaded = present && textures.Load(path, kFormatA8R8G8B8) && textures.Find(path) != GetNullTexture();
  if (!loaded) {
    // False is returned both for a reset and for a failure at entry 0. Callers therefore save the
    // index beforehand: if it was already 0, a second attempt would fail the same way.
    if (index == 0) {
      LogErrorWithEvents(present ? failed : missing);
      return false;
    }
    index = 0;
    return false;
  }
  // The concept page shows its first picture in window 1, the other two pages use window 2.
  // Picture B of a concept is filled by ShowConceptArtPage itself.
  iGUIComponent* window = Find(menuId, menuId == MENU_EXTRAS_CONCEPT_ART ? kPictureA : kPagePicture);
  if (window == nullptr || window->AsWindow() == nullptr) return false;
  cTexture* texture = textures.Find(path);
  window->AsWindow()->SetTexture(texture);
  window->SetSizeKeepCenter(GetTextureWorldSize(texture));
  return true;
}

void cExtras::ShowConceptArtPage() {
  // Two attempts suffice. With entries 0 to 4, paging on from 4 asks for 5, which is missing and
  // sets the index to 0; the second attempt shows entry 0. If that fails as well, the saved index
  // is 0 and the loop ends.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (iGUIComponent* morph = Find(MENU_EXTRAS, CMP_MORPH)) {
      morph->RestoreState();
      morph->SetEnabled(true);
      morph->SetAlpha(1.0f);
      morph->SetClickEvent(EV_EXTRAS_MORPH);
    }
    ShowControl(CMP_PREVIOUS, true, -40);
    ShowControl(CMP_NEXT, true, 40);
    iGUIComponent* b = Find(MENU_EXTRAS_CONCEPT_ART, kPictureB);
    if (b != nullptr) {
      b->SetAlpha(0.0f);
      // A fade still running from the previous concept would go on raising picture B's alpha over
      // the new picture A.
      b->GetTransform()->StopAll();
      // Picture B never shows a picture released below.
      if (b->AsWindow() != nullptr) b->AsWindow()->SetTexture(GetNullTexture());
    }
    // Old pictures go before new ones load, so the list holds at most the two pictures of one
    // concept.
    conceptPageTextures.ReleaseAll();
    const int before = conceptIndex;
    if (!ShowPicture(MENU_EXTRAS_CONCEPT_ART, conceptPageTextures, conceptTable ? &*conceptTable : nullptr,
                     Key(L"concept%iA", conceptIndex), conceptIndex, extras_log::kConceptMissing, extras_log::kConceptFailed)) {
      if (before == 0) return;
      continue;  // past the last concept: the first one again
    }
    // Read after ShowPicture, when conceptIndex is known to name an entry whose first picture
    // loaded, so A and B belong together.
    const wchar_t* second = conceptTable ? conceptTable->Get(Key(L"concept%iB", conceptIndex).c_str()) : nullptr;
    const bool loaded = second != nullptr && second[0] != L'\0' &&
                        conceptPageTextures.Load(second, kFormatA8R8G8B8) &&
                        conceptPageTextures.Find(second) != GetNullTexture();
    if (b != nullptr && b->AsWindow() != nullptr && loaded) {
      cTexture* texture = conceptPageTextures.Find(second);
      b->AsWindow()->SetTexture(texture);
      b->SetSizeKeepCenter(GetTextureWorldSize(texture));
    }
    if (cText* text = FindText(MENU_EXTRAS_CONCEPT_ART, kCaption)) {
      text->SetText(PageText(Key(L"concept%i", conceptIndex).c_str()));
      // Picture A is in front after each page turn, hence the first tip; Morph swaps the tip along
      // with the picture.
      text->AppendText(PageText(L"conceptTipA"));
    }
    // A concept without its second picture has nothing to morph to.
    if (!loaded) SetUsable(Find(MENU_EXTRAS, CMP_MORPH), false, 0.5f);
    return;
  }
}

void cExtras::ShowWallpapersPage() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    ShowControl(CMP_SET_WALLPAPER, false, 0);
    ShowControl(CMP_PREVIOUS, false, 0);
    ShowControl(CMP_NEXT, false, 0);
    wallpaperPageTextures.ReleaseAll();
    const int before = wallpaperIndex;
    // Both a shown picture and a failure at entry 0 end the loop; a reset from a later entry goes
    // round once more.
    if (ShowPicture(MENU_EXTRAS_WALLPAPERS, wallpaperPageTextures, wallpaperTable ? &*wallpaperTable : nullptr,
                    Key(L"wallpaper%i", wallpaperIndex), wallpaperIndex, extras_log::kWallpaperMissing,
                    extras_log::kWallpaperFailed) ||
        before == 0) {
      return;
    }
  }
}

void cExtras::ShowStoryPapersPage() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    ShowControl(CMP_PREVIOUS, false, 0);
    ShowControl(CMP_NEXT, false, 0);
    paperPageTextures.ReleaseAll();
    const int before = paperIndex;
    if (ShowPicture(MENU_EXTRAS_STORY_PAPERS, paperPageTextures, paperTable ? &*paperTable : nullptr,
                    Key(L"halvick%i", paperIndex), paperIndex, extras_log::kPaperMissing, extras_log::kPaperFailed)) {
      if (cText* text = FindText(MENU_EXTRAS_STORY_PAPERS, kCaption)) {
        // Picture and caption use different keys for one index: paper 2 takes its path from
        // halvick2 in the paper table and its caption from unknownhalvick2 in the page texts.
        text->SetText(PageText(Key(L"unknownhalvick%i", paperIndex).c_str()));
      }
      return;
    }
    if (before == 0) return;
  }
}

// ---------------------------------------------------------------- events

bool cExtras::OnPictureEvent(int id, void* extraData) {
  struct cPaging {
    int next, previous, menu;
    int* index;
    int count;
    void (cExtras::*show)();
  };
  // Built on each call, so the counts are current, while the index pointers let one loop change
  // the member itself.
  const cPaging pages[] = {
      {EV_EXTRAS_CONCEPT_NEXT, EV_EXTRAS_CONCEPT_PREV, MENU_EXTRAS_CONCEPT_ART, &conceptIndex, conceptCount,
       &cExtras::ShowConceptArtPage},
      {EV_EXTRAS_WALLPAPER_NEXT, EV_EXTRAS_WALLPAPER_PREV, MENU_EXTRAS_WALLPAPERS, &wallpaperIndex, wallpaperCount,
       &cExtras::ShowWallpapersPage},
      {EV_EXTRAS_PAPER_NEXT, EV_EXTRAS_PAPER_PREV, MENU_EXTRAS_STORY_PAPERS, &paperIndex, paperCount,
       &cExtras::ShowStoryPapersPage},
  };
  for (const cPaging& p : pages) {
    if (id != p.next && id != p.previous) continue;
    // An arrow event arriving after its page was left changes nothing.
    if (!IsShown(p.menu)) return true;
    PlayFromStart(kPageTurnSound, 1.0f);
    // Next does not compare with the count: stepping past the last entry finds no key, and the
    // Show method restarts at 0. Previous has to wrap here, so with a count of 5 it goes from 0 to
    // 4.
    if (id == p.next) {
      ++*p.index;
    } else if (--*p.index < 0) {
      *p.index = p.count - 1;
    }
    (this->*p.show)();
    return true;
  }
  switch (id) {
    case EV_EXTRAS_MORPH:
      Morph();
      return true;
    case EV_EXTRAS_SET_WALLPAPER:
      Post(EV_PLAY_CLOSE_SOUND);
      // Called directly instead of posted, so the size dialog's event is handled within this call.
      OnNoticeEvent(EV_EXTRAS_SHOW_WALLPAPER_SIZE);
      return true;
    case EV_EXTRAS_WALLPAPER_SIZE_CHOSEN:
      SetWallpaper(extraData);
      return true;
    default:
      return false;
  }
}

// The morph button keeps which picture shows in its channel: -1 picture A,
// 0 picture B; picture B fades in over A and out again.
void cExtras::Morph() {
  PlayFromStart(SND_EXTRAS_MORPH, 1.0f);
  iGUIComponent* component = Find(MENU_EXTRAS, CMP_MORPH);
  cButton* morph = component != nullptr ? component->AsButton() : nullptr;
  iGUIComponent* b = Find(MENU_EXTRAS_CONCEPT_ART, kPictureB);
  if (morph == nullptr || b == nullptr) return;
  const bool toB = morph->GetInputChannel() < 0;
  morph->SetInputChannel(toB ? 0 : -1);
  const wchar_t* idle = toB ? L"data/extras/morph2idle.png" : L"data/extras/morph1idle.png";
  const wchar_t* over = toB ? L"data/extras/morph2over.png" : L"data/extras/morph1over.png";
  morph->SetTextures(FindTexture(idle), FindTexture(over), FindTexture(over));
  // Starting from the present alpha lets a click during a fade turn it round without a jump:
  // caught at 0.4 on the way up, picture B goes from 0.4 back to 0 in half a second.
  b->GetTransform()->Fade(b->GetAlpha(), toB ? 1.0f : 0.0f, kMorphSeconds, -1);
  if (cText* text = FindText(MENU_EXTRAS_CONCEPT_ART, kCaption)) {
    // The description is set afresh before the tip is added; appending alone would pile up one tip
    // per click.
    text->SetText(PageText(Key(L"concept%i", conceptIndex).c_str()));
    text->AppendText(PageText(toB ? L"conceptTipB" : L"conceptTipA"));
  }
}

// The chosen size of the current wallpaper becomes the desktop picture. The
// file lies in the game's data folder (never found through the working
// folder) and is handed to the desktop as it is.
void cExtras::SetWallpaper(void* sizeButton) {
  if (!IsShown(MENU_EXTRAS_WALLPAPERS)) return;
  Post(EV_PLAY_CLOSE_SOUND);
  // The cast from void* is unchecked, so whoever sends the size event must pass an iGUIComponent
  // pointer as its extra data.
  const iGUIComponent* button = static_cast<const iGUIComponent*>(sizeButton);
  if (button == nullptr) {
    LogErrorWithEvents(extras_log::kSizeWithoutButton);
    return;
  }
  const int width = button->GetId() == 10 ? 1024 : button->GetId() == 11 ? 1366 : 1280;
  // Index and width stand side by side in the name: entry 2 at 1366 gives
  // data/ce/extras/wallpaper21366.BMP. The files must be named to match.
  const std::wstring file = L"data/ce/extras/" + Key(L"wallpaper%i", wallpaperIndex) + std::to_wstring(width) + L".BMP";
  const plat::iShell::Result result = plat::GetShell().SetDesktopPicture(file);
  // An unsupported desktop gets a log line in addition to the failure notice, which appears for
  // every result but kDone.
  if (result == plat::iShell::Result::kNotSupported) {
    cLog::GetInstance().Log(L"Desktop picture: not supported on this desktop");
  }
  // The size dialog is told to close first and the result notice follows 0.25 seconds later, which
  // gives the dialog time to go before the next one opens.
  Post(EV_EXTRAS_CLOSE_WALLPAPER_SIZE);
  Post(result == plat::iShell::Result::kDone ? EV_EXTRAS_SHOW_WALLPAPER_SET : EV_EXTRAS_SHOW_WALLPAPER_FAILED)
      .After(kNoticeDelay);
}
