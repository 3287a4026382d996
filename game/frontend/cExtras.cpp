// The extras screen itself: what Load builds, the page buttons with their
// locks, the frame over every page, the links page, page switching with
// each page's background music, and the small notice dialogs. The pages'
// own work is in cExtrasPictures.cpp, cExtrasSoundtrack.cpp and
// cExtrasInterview.cpp.
#include "game/frontend/cExtras.h"

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cLibtheoraPlayer.h"
#include "engine/render/cResourceManager.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/ExtrasLog.h"
#include "game/frontend/FrontendBuild.h"
#include "game/frontend/FrontendIds.h"
#include "game/state/cDialogFrameDesc.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "platform/shell/Shell.h"

using namespace frontend;

namespace {


// This is Direct3D 9's D3DFMT_A8R8G8B8 value, 32 bits per pixel with alpha. The .jpg files are
// loaded in it too, so every picture of the screen asks for the same format.
constexpr int kFormatA8R8G8B8 = 21;
constexpr float kThemeFadeSeconds = 0.25f;
constexpr float kCoverSeconds = 0.35f;
// The highest page theme, used both as the loop bound in PlayPageTheme and as the one page whose
// theme that method leaves for others to start.
constexpr int kLastTheme = 5;

// The links page: a page picture and three links, each with its picture and
// its lit picture, and its key in the address file.
constexpr const wchar_t* kLinksPicture = L"data/extras/moregames_page.png";
struct cLink {
  // Component ids start at 2 because BuildLinksPage gives 0 and 1 to the two background pictures
  // of the same menu. OpenLink finds the row again through this id.
  int id;
  const wchar_t* picture;
  const wchar_t* lit;
  const wchar_t* key;
  float cx, cy;  // centre
  // Kept apart from the picture's centre because the round part does not sit in its middle: for
  // link0 the circle's y is 0.2127 against 0.1752 for the picture, a shift of 0.0375.
  float hx, hy;  // centre of the round hit area
};
constexpr cLink kLinks[] = {
    {2, L"data/extras/link0.png", L"data/extras/link0_lit.png", L"link0", -0.1f, 0.1752f, -0.109f, 0.2127f},
    {3, L"data/extras/link1.png", L"data/extras/link1_lit.png", L"link1", 0.4022f, 0.1767f, 0.4037f, 0.2143f},
    {4, L"data/extras/link2.png", L"data/extras/link2_lit.png", L"link2", 0.1376f, -0.1496f, 0.1526f, -0.1481f},
};
constexpr float kLinkRadius = 0.2f;

// A page button's page: its menu, theme and title.
struct cPage {
  int button;
  int menu;
  // Passed to PlayPageTheme, where it is also the offset from SND_EXTRAS_THEME_0. Wallpapers keep
  // their own number 3 although no sound is loaded for that offset; PlayPageTheme maps it to theme
  // 2.
  int theme;
  const wchar_t* titleKey;
};
// The button column must match the ids BuildMainMenu hands out, which count up from
// CMP_LINKS_BUTTON in the order of its stems array. Reordering one without the other makes a
// button open the wrong page.
constexpr cPage kPages[] = {
    {2, cExtras::MENU_EXTRAS_MORE_GAMES, 0, L"moregames"},  {3, cExtras::MENU_EXTRAS_SOUNDTRACK, 1, L"ost"},
    {4, cExtras::MENU_EXTRAS_CONCEPT_ART, 2, L"concept"},   {5, cExtras::MENU_EXTRAS_WALLPAPERS, 3, L"wallpapers"},
    {6, cExtras::MENU_EXTRAS_STORY_PAPERS, 4, L"halvick"},  {7, cExtras::MENU_EXTRAS_INTERVIEW, 5, L"interview"},
};

// The seven notices: opened, closed, and the follow-up that gives the mouse
// back one pass after the closing click.
struct cNotice {
  int menu;
  int showEvent;
  int closeEvent;
  int closedEvent;
};
// OnNoticeEvent acts on the first row that matches, so the event ids must differ between rows. A
// new notice needs a row here, a BuildNotice call in Load and its menu in kMenus.
constexpr cNotice kNotices[] = {
    {cExtras::MENU_EXTRAS_LOCKED, cExtras::EV_EXTRAS_SHOW_LOCKED, cExtras::EV_EXTRAS_CLOSE_LOCKED,
     cExtras::EV_EXTRAS_LOCKED_CLOSED},
    {cExtras::MENU_EXTRAS_COPY_DONE, cExtras::EV_EXTRAS_SHOW_COPY_DONE, cExtras::EV_EXTRAS_CLOSE_COPY_DONE,
     cExtras::EV_EXTRAS_COPY_DONE_CLOSED},
    {cExtras::MENU_EXTRAS_COPY_FAILED, cExtras::EV_EXTRAS_SHOW_COPY_FAILED, cExtras::EV_EXTRAS_CLOSE_COPY_FAILED,
     cExtras::EV_EXTRAS_COPY_FAILED_CLOSED},
    {cExtras::MENU_EXTRAS_WALLPAPER_SIZE, cExtras::EV_EXTRAS_SHOW_WALLPAPER_SIZE,
     cExtras::EV_EXTRAS_CLOSE_WALLPAPER_SIZE, cExtras::EV_EXTRAS_WALLPAPER_SIZE_CLOSED},
    {cExtras::MENU_EXTRAS_WALLPAPER_SET, cExtras::EV_EXTRAS_SHOW_WALLPAPER_SET, cExtras::EV_EXTRAS_CLOSE_WALLPAPER_SET,
     cExtras::EV_EXTRAS_WALLPAPER_SET_CLOSED},
    {cExtras::MENU_EXTRAS_WALLPAPER_FAILED, cExtras::EV_EXTRAS_SHOW_WALLPAPER_FAILED,
     cExtras::EV_EXTRAS_CLOSE_WALLPAPER_FAILED, cExtras::EV_EXTRAS_WALLPAPER_FAILED_CLOSED},
    {cExtras::MENU_EXTRAS_VIDEO_WARNING, cExtras::EV_EXTRAS_SHOW_VIDEO_WARNING, cExtras::EV_EXTRAS_CLOSE_VIDEO_WARNING,
     cExtras::EV_EXTRAS_VIDEO_WARNING_CLOSED},
};

// The menus Unload deletes.
constexpr int kMenus[] = {cExtras::MENU_EXTRAS,
                          cExtras::MENU_EXTRAS_MORE_GAMES,
                          cExtras::MENU_EXTRAS_CONCEPT_ART,
                          cExtras::MENU_EXTRAS_WALLPAPERS,
                          cExtras::MENU_EXTRAS_STORY_PAPERS,
                          cExtras::MENU_EXTRAS_INTERVIEW,
                          cExtras::MENU_EXTRAS_SOUNDTRACK,
                          cExtras::MENU_EXTRAS_FRAME,
                          cExtras::MENU_EXTRAS_COPY_DONE,
                          cExtras::MENU_EXTRAS_COPY_FAILED,
                          cExtras::MENU_EXTRAS_WALLPAPER_SIZE,
                          cExtras::MENU_EXTRAS_WALLPAPER_FAILED,
                          cExtras::MENU_EXTRAS_WALLPAPER_SET,
                          cExtras::MENU_EXTRAS_VIDEO_WARNING,
                          cExtras::MENU_EXTRAS_LOCKED};

// The menus HideAllPages hides. MENU_EXTRAS and MENU_EXTRAS_FRAME are left out because they stay
// up while the pages change between them.
constexpr int kPageMenus[] = {cExtras::MENU_EXTRAS_MORE_GAMES,   cExtras::MENU_EXTRAS_SOUNDTRACK,
                              cExtras::MENU_EXTRAS_CONCEPT_ART,  cExtras::MENU_EXTRAS_WALLPAPERS,
                              cExtras::MENU_EXTRAS_STORY_PAPERS, cExtras::MENU_EXTRAS_INTERVIEW};

// Mouse input is limited to a rectangle: the full range from -1 to 1 when open, and a rectangle
// with no area when closed. Each closing must be followed by an opening, or the mouse stays dead
// on every menu.
void SetInputOpen(bool open) {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr) return;
  if (open) {
    gui->SetInputRect(-1, 1, 1, -1);
  } else {
    gui->SetInputRect(-1, -1, -1, -1);
  }
}

// The splash screen's black cover, which every fade of the screen uses.
iGUIComponent* Cover() { return Find(MENU_SPLASH, 0); }

}  // namespace

// A table that is not loaded and a key that is not in it both give an empty string, so callers can
// pass the result on without a null test. This also means that a page built before pageTexts is
// loaded shows blank text instead of failing, so the order in Load matters.
const wchar_t* cExtras::PageText(const wchar_t* key) const {
  const wchar_t* text = pageTexts ? pageTexts->Get(key) : nullptr;
  return text != nullptr ? text : L"";
}

// Works as PageText does but reads the other table, the one holding the page titles and the text
// of the locked notice. A key looked up in the wrong one of the two gives an empty string and no
// error.
const wchar_t* cExtras::ExtrasText(const wchar_t* key) const {
  const wchar_t* text = extrasTexts ? extrasTexts->Get(key) : nullptr;
  return text != nullptr ? text : L"";
}

// Tries the ten keys made by putting 0 to 9 into the format, for example concept0A to concept9A,
// and counts those with a non-empty value. A gap does not end the count: with 0, 1 and 3 filled it
// returns 3, not 4. An entry numbered 10 or higher is never seen.
int cExtras::CountEntries(const cTextTable& table, const wchar_t* format) const {
  int count = 0;
  for (int i = 0; i < 10; ++i) {
    wchar_t key[32];
    std::swprintf(key, 32, format, i);
    const wchar_t* value = table.Get(key);
    if (value != nullptr && value[0] != L'\0') ++count;
  }
  return count;
}

// ---------------------------------------------------------------- load

void cExtras::Load() {
  // The order below matters: text tables and textures must be loaded before the Build methods that
  // look them up by key or file name. The first half covers the main menu, the links page, the
  // frame and the locked notice; the second half loads what the other pages and notices need and
  // then builds them.
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.LoadSound(L"data/extras/335.ogg", SND_EXTRAS_LINK_HOVER, false, false);
  sound.LoadSound(L"data/extras/336.ogg", SND_EXTRAS_PAGE_OPEN, false, false);
  sound.LoadSound(L"data/extras/337.ogg", SND_EXTRAS_MORPH, false, false);
  sound.LoadSound(L"data/extras/theme0.ogg", SND_EXTRAS_THEME_0, false, true);

  trackFiles = {L"Main Theme - Tessalyne.ogg", L"The Darkness Inside.ogg", L"The Razor's Edge.ogg",
                L"Puppeteer.ogg",              L"Beyond the Door.ogg",     L"Veilmarch.ogg",
                L"False Calm.ogg",             L"Palpitation.ogg",         L"Prelude to the Danger.ogg",
                L"What's next.ogg",            L"Days gone by.ogg",        L"Idle madness.ogg"};
  // emplace replaces a table left from an earlier Load, so loading again starts from an empty one.
  extrasTexts.emplace();
  extrasTexts->LoadText(L"data/Extras/text.txt", L'^');
  // Must run before BuildMainMenu, BuildLinksPage and BuildFrame, which take these pictures
  // through FindTexture and size their windows by them.
  LoadScreenTextures();
  BuildMainMenu();
  BuildNotice(MENU_EXTRAS_LOCKED, ExtrasText(L"naCE"), EV_EXTRAS_CLOSE_LOCKED, true);
  BuildLinksPage();
  BuildFrame();

  wallpaperTable.emplace();
  wallpaperTable->LoadText(L"data/ce/extras/wallpapers.txt", L'^');
  conceptTable.emplace();
  conceptTable->LoadText(L"data/ce/extras/concepts.txt", L'^');
  paperTable.emplace();
  paperTable->LoadText(L"data/ce/extras/halvick.txt", L'^');
  // PageText reads this table, so it has to be filled before the notices further down are built
  // with its texts.
  pageTexts.emplace();
  pageTexts->LoadText(L"data/ce/extras/text.txt", L'^');
  // Names ending in 0, 1 and 2 are the states of one button. That holds for the size buttons too:
  // 1024x7680.png is state 0 of the 1024x768 button.
  for (const wchar_t* file :
       {L"download0.png", L"download1.png", L"download2.png", L"control0.png", L"control1.png", L"gamelogo.png",
        L"halvickpapers.png", L"1024x7680.png", L"1024x7681.png", L"1024x7682.png", L"1366x7680.png",
        L"1366x7681.png", L"1366x7682.png", L"1280x8000.png", L"1280x8001.png", L"1280x8002.png", L"play0.png",
        L"play1.png", L"play2.png", L"pause0.png", L"pause1.png", L"pause2.png", L"stop0.png", L"stop1.png",
        L"stop2.png", L"video0.jpg", L"subtitlesback.png"}) {
    screenTextures.Load((std::wstring(L"data/ce/extras/") + file).c_str(), kFormatA8R8G8B8);
  }

  sound.LoadSound(L"data/ce/extras/interview.ogg", SND_EXTRAS_INTERVIEW, false, true);
  subtitleList.LoadSubtitles();
  nameList.LoadNames();
  questionList.LoadQuestions();
  sound.LoadSound(L"data/ce/extras/theme1.ogg", SND_EXTRAS_THEME_0 + 1, false, true);
  // One file serves both page 2 and page 3, so it is registered once, at offset 2, and offset 3
  // stays without a sound.
  sound.LoadSound(L"data/ce/extras/theme2_3.ogg", SND_EXTRAS_THEME_0 + 2, false, true);
  sound.LoadSound(L"data/ce/extras/theme4.ogg", SND_EXTRAS_THEME_0 + 4, false, true);
  sound.LoadSound(L"data/ce/extras/theme5.ogg", SND_EXTRAS_THEME_0 + 5, false, true);

  BuildSoundtrackPage();
  BuildNotice(MENU_EXTRAS_COPY_DONE, PageText(L"ostCopySuccess"), EV_EXTRAS_CLOSE_COPY_DONE, true);
  BuildNotice(MENU_EXTRAS_COPY_FAILED, PageText(L"ostCopyFail"), EV_EXTRAS_CLOSE_COPY_FAILED, true);
  conceptCount = CountEntries(*conceptTable, L"concept%iA");
  BuildConceptArtPage();
  wallpaperCount = CountEntries(*wallpaperTable, L"wallpaper%i");
  BuildWallpapersPage();
  BuildWallpaperSizeDialog();
  BuildNotice(MENU_EXTRAS_WALLPAPER_SET, PageText(L"wallpaperhint1"), EV_EXTRAS_CLOSE_WALLPAPER_SET, true);
  BuildNotice(MENU_EXTRAS_WALLPAPER_FAILED, PageText(L"wallpaperhint2"), EV_EXTRAS_CLOSE_WALLPAPER_FAILED, true);
  paperCount = CountEntries(*paperTable, L"halvick%i");
  BuildStoryPapersPage();
  BuildInterviewPage();
  // This text is searched for in all tables rather than in one of the screen's own, and it may be
  // missing; the notice is then built with an empty text.
  const wchar_t* warning = cTextTable::FindInAll(L"videowarning");
  BuildNotice(MENU_EXTRAS_VIDEO_WARNING, warning != nullptr ? warning : L"", EV_EXTRAS_CLOSE_VIDEO_WARNING, true);
}

void cExtras::LoadScreenTextures() {
  std::vector<std::wstring> files = {L"back.jpg", L"topmostborder.png", L"candle_anim.png", L"decor.png",
                                     L"lock.png"};
  for (const wchar_t* stem : {L"moregames", L"ost", L"conceptart", L"wallpapers", L"halvick", L"interview",
                              L"setwallpaper", L"prev", L"play"}) {
    // Each stem stands for three files, so ost adds ost0.png, ost1.png and ost2.png. The nine
    // stems give 27 names.
    for (int i = 0; i < 3; ++i) files.push_back(stem + std::to_wstring(i) + L".png");
  }
  // The morph button has only an idle and an over picture per variant, so these names do not fit
  // the numbered pattern and are listed in full.
  for (const wchar_t* file : {L"morph1idle.png", L"morph1over.png", L"morph2idle.png", L"morph2over.png", L"wood.png"}) {
    files.push_back(file);
  }
  for (const std::wstring& file : files) screenTextures.Load((L"data/extras/" + file).c_str(), kFormatA8R8G8B8);
  screenTextures.Load(kLinksPicture, kFormatA8R8G8B8);
  for (const cLink& link : kLinks) {
    screenTextures.Load(link.picture, kFormatA8R8G8B8);
    screenTextures.Load(link.lit, kFormatA8R8G8B8);
  }
}

void cExtras::BuildMainMenu() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_EXTRAS) == nullptr) return;
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  if (cWindow* back = gui->AddWindow(MENU_EXTRAS)) {
    cTexture* picture = FindTexture(L"data/extras/back.jpg");
    back->Create(0, 0, picture, origin, GetTextureWorldSize(picture));
  }
  if (cButton* leave = AddButton(MENU_EXTRAS, CMP_BACK, L"data/ui/mainmenu", EV_EXTRAS_BACK)) {
    leave->SetCenter(Vec2(-0.2579f, -0.4984f));
  }
  // The page controls wait hidden until a page needs them.
  const struct {
    // A click value of -1 marks a control whose event depends on the page; OpenPage fills it in
    // when a page that uses the control opens. Only the wallpaper button has a fixed event.
    int id;
    const wchar_t* normal;
    const wchar_t* hover;
    float cx;
    int click;
    bool pixelTest, mirrored;
  } controls[] = {
      {CMP_SET_WALLPAPER, L"data/extras/setwallpaper0.png", L"data/extras/setwallpaper1.png", 0.5631f,
       EV_EXTRAS_SET_WALLPAPER, false, false},
      {CMP_MORPH, L"data/extras/morph1idle.png", L"data/extras/morph1over.png", 0.1541f, -1, false, false},
      {CMP_PREVIOUS, L"data/extras/prev0.png", L"data/extras/prev1.png", 0.115f, -1, true, false},
      {CMP_NEXT, L"data/extras/prev0.png", L"data/extras/prev1.png", 0.1932f, -1, true, true},
  };
  for (const auto& c : controls) {
    // The pressed picture is chosen by id: the wallpaper button has its own, the morph button
    // reuses its hover picture, and both arrows share prev2.png.
    const std::wstring pressed = c.id == CMP_SET_WALLPAPER ? L"data/extras/setwallpaper2.png"
                                 : c.id == CMP_MORPH       ? c.hover
                                                           : L"data/extras/prev2.png";
    cButton* button = AddButton(MENU_EXTRAS, c.id, c.normal, c.hover, pressed.c_str(), c.click);
    if (button == nullptr) continue;
    button->SetCenter(Vec2(c.cx, -0.4984f));
    if (c.pixelTest) button->SetPixelHitTest(true, 0.0f);
    // The next arrow uses the same pictures as the previous one, turned around, so there are no
    // separate files for it.
    if (c.mirrored) button->GetTransform()->FlipHorizontal();
    button->SetEnabled(false);
    button->SetAlpha(0.0f);
    // Saved after the button was disabled and made transparent, so that RestoreState in
    // HideAllPages brings back the hidden, disabled control whatever a page did to it. Saving
    // earlier would leave the controls visible after a page change.
    button->SaveState();
  }
  const float pageY[] = {0.2127f, 0.097f, -0.0083f, -0.115f, -0.2188f, -0.3285f};
  const wchar_t* stems[] = {L"data/extras/moregames", L"data/extras/ost", L"data/extras/conceptart",
                            L"data/extras/wallpapers", L"data/extras/halvick", L"data/extras/interview"};
  for (int i = 0; i < 6; ++i) {
    // The ids run on without gaps, which the loops in ShowLocks and HideAllPages rely on when they
    // walk from CMP_LINKS_BUTTON to CMP_LAST_PAGE_BUTTON.
    const int id = CMP_LINKS_BUTTON + i;
    cButton* button = AddButton(MENU_EXTRAS, id, stems[i], EV_EXTRAS_PAGE_BUTTON);
    if (button == nullptr) continue;
    button->SetCenter(Vec2(-0.5901f, pageY[i]));
    button->SetPixelHitTest(true, 0.0f);
    // Saved while the button still has its normal pictures. OpenPage later puts the hover picture
    // into all three states to mark the open page, and HideAllPages undoes that through this
    // state.
    button->SaveState();
    // The links page is open to everyone, so its button gets no lock.
    if (id == CMP_LINKS_BUTTON) continue;
    // The lock of a page that opens once the story is finished.
    if (cWindow* lock = gui->AddWindow(MENU_EXTRAS)) {
      cTexture* picture = FindTexture(L"data/extras/lock.png");
      // The lock's id is derived from its button's, for example 333 for button 3, which keeps it
      // clear of the small control ids and lets ShowLocks find it with the same product. Change
      // both places together.
      lock->Create(0, id * 111, picture, Vec2(0, 0), GetTextureWorldSize(picture));
      lock->SetCenter(Vec2(-0.5901f, pageY[i]) + Vec2(Pixels(86, 0).x, -Pixels(0, 18).y));
      // Locks are always built but start invisible; ShowLocks raises them when the profile has not
      // earned the pages.
      lock->SetAlpha(0.0f);
    }
  }
}

void cExtras::BuildFrame() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_EXTRAS_FRAME) == nullptr) return;
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  if (cWindow* border = gui->AddWindow(MENU_EXTRAS_FRAME)) {
    cTexture* picture = FindTexture(L"data/extras/topmostborder.png");
    border->Create(0, 0, picture, origin, GetTextureWorldSize(picture));
    // The border lies above every page, because OpenPage shows pages below this menu. Testing the
    // pixels lets the pointer through where the picture is transparent; without it the border
    // would take the clicks meant for the page.
    border->SetPixelHitTest(true, 0.0f);
  }
  if (cAnimatedWindowUV2* candle = gui->AddAnimatedWindowUV2(MENU_EXTRAS_FRAME)) {
    candle->CreateFromGrid(0, 1, FindTexture(L"data/extras/candle_anim.png"), 5, Vec2(0, 0), 128, 128, 0.5f, 0);
    candle->SetLoop(true);
    candle->SetCenter(Vec2(-0.5931f, -0.5029f));
  }
  if (cWindow* decor = gui->AddWindow(MENU_EXTRAS_FRAME)) {
    cTexture* picture = FindTexture(L"data/extras/decor.png");
    decor->Create(0, 2, picture, Vec2(0, 0), GetTextureWorldSize(picture));
    decor->SetCenter(Vec2(-0.5946f, -0.5631f));
  }
  // Id 3 is how OpenPage and HideAllPages find the title to change its text and font. The text set
  // here is that of the links page, which Activate opens first.
  if (cText* title = AddText(MENU_EXTRAS_FRAME, 3, FONT_TIMES_30, kFormatCentred, Vec2(0, 0), Vec2(0.5f, 0.1f),
                             ExtrasText(L"moregames"))) {
    title->SetColor255(22, 20, 16);
    title->SetOutline(1.0f, 1, ColorARGB(255, 110, 108, 90));
    title->SetCenter(Vec2(0.1541f, 0.4819f));
  }
}

void cExtras::BuildLinksPage() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_EXTRAS_MORE_GAMES) == nullptr) return;
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  int id = 0;
  // The order sets both the drawing and the ids: the wood gets 0 and the page picture 1, which is
  // why the links in kLinks begin at 2.
  for (const wchar_t* file : {L"data/extras/wood.png", kLinksPicture}) {
    if (cWindow* window = gui->AddWindow(MENU_EXTRAS_MORE_GAMES)) {
      cTexture* picture = FindTexture(file);
      window->Create(0, id, picture, origin, GetTextureWorldSize(picture));
    }
    ++id;
  }
  for (const cLink& link : kLinks) {
    cButton* button = gui->AddButton(MENU_EXTRAS_MORE_GAMES);
    if (button == nullptr) continue;
    cTexture* lit = FindTexture(link.lit);
    // The lit picture serves as hover and pressed state and also gives the button its size, so the
    // plain picture is drawn at the lit one's size and the two should have equal dimensions.
    button->Create(0, link.id, FindTexture(link.picture), lit, lit, Vec2(0, 0), GetTextureWorldSize(lit));
    button->SetCenter(Vec2(link.cx, link.cy));
    // The circle replaces the picture's rectangle as the hit area, so the corners of one link do
    // not react.
    button->SetHitCircle(Vec2(link.hx, link.hy), kLinkRadius, false);
    button->SetClickEvent(EV_EXTRAS_LINK_CLICK);
    button->SetHoverEvent(EV_EXTRAS_LINK_HOVER);
  }
}

// The notices share one look: a shade, the panel, the close button, the
// text and a frame with only its top-right ornament.
void cExtras::BuildNotice(int menuId, const wchar_t* text, int closeEvent, bool closeButton) {
  // The component ids are fixed for every notice: 1 is the close button, 2 the text, 99 the shade
  // and 100 the panel, with the frame pieces from kFirstFramePiece on. OnEvent relies on id 2 to
  // refresh the locked notice's text. If the menu cannot be created, nothing is built.
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(menuId) == nullptr) return;
  const bool video = menuId == MENU_EXTRAS_VIDEO_WARNING;
  AddShade(menuId, 99, 0.8f);
  AddPanel(menuId, 100, L"data/UI/uigenericmenubg.png");
  if (closeButton) {
    if (cButton* close = AddButton(menuId, 1, L"data/mainmenu/close", closeEvent)) {
      close->SetTextureFilter(kFilterPoint);
      if (video) {
        close->SetCenter(Vec2(0.0023f, -0.0955f));
      } else {
        close->SetPosition(Vec2(-0.1917f, -0.0188f));
      }
    }
  }
  // This corner is only the starting position. The video warning and the wallpaper size dialog are
  // moved by SetCenter below, so changing it affects the other notices alone.
  const Vec2 topLeft(-0.2521f, 0.1732f - Pixels(0, 20).y);
  if (cText* label = AddText(menuId, 2, video ? FONT_TIMES_23 : FONT_TIMES_28, kFormatCentred, topLeft,
                             video ? Vec2(0.6f, 0.3f) : Vec2(0.5f, 0.2f), text)) {
    StyleText(label, 0.75f, Vec2(0.001f, 0.001f));
    if (video) label->SetCenter(Vec2(0.0023f, 0.0398f));
    if (menuId == MENU_EXTRAS_WALLPAPER_SIZE) label->SetCenter(Vec2(0.0038f, 0.091f));
  }
  // The record lives on this method's stack and is posted by address, so it must be read before
  // the method returns. The post must not be delayed with NextPass or AfterFrames.
  cDialogFrameDesc frame;
  frame.width = 468;
  frame.height = 238;
  frame.menuId = menuId;
  frame.firstComponentId = kFirstFramePiece;
  frame.closeEvent = closeEvent;
  frame.decorUpper = frame.decorTopLeft = frame.decorBottomLeft = frame.decorBottomRight = frame.title = false;
  // The main menu builds it; the request is read while it is delivered.
  Post(EV_BUILD_DIALOG_FRAME).Data(&frame);
}

// ---------------------------------------------------------------- life

void cExtras::Activate() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui != nullptr) {
    // The frame is shown after the main menu, and OpenPage later slips each page in directly below
    // the frame, which gives the order of buttons, page and border from bottom to top.
    gui->ShowMenu(MENU_EXTRAS, false, false);
    gui->ShowMenu(MENU_EXTRAS_FRAME, true, true);
  }
  // The screen starts afresh on each visit while the loaded data stays. videoOpened is not reset
  // here, since the player is kept until Unload.
  videoPlaying = false;
  currentTrack = -1;
  conceptIndex = wallpaperIndex = paperIndex = 0;
  shownName = shownSubtitle = shownQuestion = nullptr;
  if (gui != nullptr) gui->ShowMenu(MENU_SPLASH, false, false);
  if (iGUIComponent* cover = Cover()) {
    cover->SetAlpha(1.0f);
    // The cover starts opaque and clears in 0.35 seconds; the event at the end hides the splash
    // menu. Without a cover the event is posted directly, so the opening still completes.
    cover->GetTransform()->Fade(1.0f, 0.0f, kCoverSeconds, EV_EXTRAS_OPENED);
  } else {
    Post(EV_EXTRAS_OPENED);
  }
  // Opens the links page through the same path as a click, by sending its button as the event's
  // data. The desc value only suppresses the page sound.
  Post(EV_EXTRAS_PAGE_BUTTON).Data(Find(MENU_EXTRAS, CMP_LINKS_BUTTON)).Desc(EXTRAS_NO_PAGE_SOUND);
  // HideAllPages also shows the locks, but OpenPage returns before reaching it when the page is
  // already shown, so they are set here as well.
  if (GetUnlockLevel() <= 2) ShowLocks();
}

void cExtras::Update() {
  // The interview is only advanced once the video is open and its page is shown; changing to
  // another page stops these updates as well as pausing the player.
  if (videoOpened && videoPlayer != nullptr && IsShown(MENU_EXTRAS_INTERVIEW)) UpdateInterview();
  if (IsShown(MENU_EXTRAS_SOUNDTRACK)) UpdateSoundtrack();
}

void cExtras::Unload() {
  screenTextures.ReleaseAll();
  conceptPageTextures.ReleaseAll();
  wallpaperPageTextures.ReleaseAll();
  paperPageTextures.ReleaseAll();
  if (cGUIManager* gui = cGUIManager::GetInstance()) {
    for (int menu : kMenus) gui->QueueDeleteMenu(menu);
  }
  extrasTexts.reset();
  pageTexts.reset();
  conceptTable.reset();
  wallpaperTable.reset();
  paperTable.reset();
  // The player is handed back to the resource manager, and the pointer is cleared at once because
  // Update and HideAllPages take a non-null pointer to mean a usable player.
  if (videoPlayer != nullptr) {
    cResourceManager::GetInstance()->Remove(videoPlayer);
    videoPlayer = nullptr;
  }
  videoOpened = videoPlaying = false;
  // Cleared together with the three lists, so that no pointer to a name, subtitle or question
  // outlasts its list.
  shownName = currentName = shownSubtitle = currentSubtitle = shownQuestion = currentQuestion = nullptr;
  subtitleList.Clear();
  nameList.Clear();
  questionList.Clear();
  cSoundEngine& sound = cSoundEngine::GetInstance();
  // The list has to name the sounds Load registers under this screen's ids, so a sound or theme
  // added there needs its id here too. Theme 3 has no entry because it has no sound of its own.
  for (int id : {int(SND_EXTRAS_INTERVIEW), 900, 901, 902, 904, 905, int(SND_EXTRAS_LINK_HOVER),
                 int(SND_EXTRAS_PAGE_OPEN), int(SND_EXTRAS_MORPH)}) {
    sound.UnloadSound(id);
  }
}

int cExtras::GetUnlockLevel() const {
  const cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  // Only two results occur: 3 once chapterindex is 1 or more, and 0 otherwise, also when there is
  // no current profile. Callers test for 2 or less, so without a profile every page but the links
  // is locked.
  return profile != nullptr && profile->chapterindex >= 1 ? 3 : 0;
}

void cExtras::ShowLocks() {
  // Starts one past the links button, which is never locked. Buttons are dimmed but stay enabled,
  // because a click on a locked one must still reach OpenPage to bring up the locked notice.
  for (int id = CMP_LINKS_BUTTON + 1; id <= CMP_LAST_PAGE_BUTTON; ++id) {
    if (iGUIComponent* button = Find(MENU_EXTRAS, id)) button->SetAlpha(0.5f);
    if (iGUIComponent* lock = Find(MENU_EXTRAS, id * 111)) lock->SetAlpha(1.0f);
  }
}

void cExtras::ResetTracksIfShown() {
  if (IsShown(MENU_EXTRAS_SOUNDTRACK)) ResetTracks();
}

// ---------------------------------------------------------------- events

void cExtras::OnEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_EXTRAS_BACK:
      Post(EV_PLAY_CLOSE_SOUND);
      // Done before the screen closes, while the soundtrack page still counts as shown.
      ResetTracksIfShown();
      if (cGUIManager* gui = cGUIManager::GetInstance()) gui->ShowMenu(MENU_SPLASH, false, false);
      if (iGUIComponent* cover = Cover()) {
        cover->SetAlpha(0.0f);
        // The reverse of the fade in Activate: the cover goes from clear to black, and
        // EV_EXTRAS_CLOSED follows only when the screen is fully covered. Without a cover it is
        // posted at once, so leaving cannot get stuck.
        cover->GetTransform()->Fade(0.0f, 1.0f, kCoverSeconds, EV_EXTRAS_CLOSED);
      } else {
        Post(EV_EXTRAS_CLOSED);
      }
      PlayPageTheme(-1);
      return;
    case EV_EXTRAS_OPENED:
      if (cGUIManager* gui = cGUIManager::GetInstance()) gui->HideMenu(MENU_SPLASH);
      return;
    case EV_EXTRAS_PAGE_BUTTON:
      OpenPage(extraData, extraDesc);
      return;
    case EV_EXTRAS_LINK_CLICK:
      OpenLink(extraData);
      return;
    case EV_EXTRAS_LINK_HOVER:
      HoverLink();
      return;
    case EV_EXTRAS_SHOW_LOCKED:
      if (cText* text = FindText(MENU_EXTRAS_LOCKED, 2)) text->SetText(ExtrasText(L"naCE"));
      break;  // the notice opens below
    default:
      break;
  }
  // The handlers are asked in turn, and the first to return true ends the search. An id that none
  // of the first three claims goes to the interview.
  if (OnNoticeEvent(id)) return;
  if (OnPictureEvent(id, extraData)) return;
  if (OnSoundtrackEvent(id, extraData)) return;
  OnInterviewEvent(id, extraData);
}

bool cExtras::OnNoticeEvent(int id) {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr) return false;
  for (const cNotice& n : kNotices) {
    if (id == n.showEvent) {
      gui->ShowMenu(n.menu, false, false);
      Post(EV_PLAY_OPEN_SOUND);
      return true;
    }
    if (id == n.closeEvent) {
      // The closing click must not press what lies under the notice.
      Post(EV_PLAY_CLOSE_SOUND);
      gui->HideMenu(n.menu);
      // Input stays shut until the follow-up event one pass later. Opening it in this pass would
      // let the same click reach the page button or picture that the notice was covering.
      SetInputOpen(false);
      Post(n.closedEvent).NextPass();
      return true;
    }
    if (id == n.closedEvent) {
      SetInputOpen(true);
      return true;
    }
  }
  return false;
}

void cExtras::OpenPage(void* extraData, int extraDesc) {
  iGUIComponent* button = static_cast<iGUIComponent*>(extraData);
  if (button == nullptr) {
    LogErrorWithEvents(extras_log::kPageWithoutButton);
    return;
  }
  const cPage* page = nullptr;
  for (const cPage& p : kPages) {
    // Matching by id alone is not enough, since other menus use the same small numbers; the test
    // below also requires the button to belong to MENU_EXTRAS.
    if (p.button == button->GetId()) page = &p;
  }
  if (page == nullptr || button->GetMenu() == nullptr || button->GetMenu()->GetId() != MENU_EXTRAS) return;
  // Checked before any sound, theme or page change, so a click on a locked page leaves the current
  // page as it is and only opens the notice.
  if (page->button != CMP_LINKS_BUTTON && GetUnlockLevel() <= 2) {
    Post(EV_EXTRAS_SHOW_LOCKED);
    return;
  }
  if (extraDesc != EXTRAS_NO_PAGE_SOUND) PlayFromStart(SND_EXTRAS_PAGE_OPEN, 1.0f);
  cGUIManager* gui = cGUIManager::GetInstance();
  // A click on the button of the page already open ends here: the page sound has played, but the
  // theme, the page and its position stay untouched.
  if (gui == nullptr || gui->IsMenuShown(page->menu)) return;
  PlayPageTheme(page->theme);
  // Must come before the new page is set up, since it restores all buttons, controls and the title
  // font. Run later, it would undo the lit button and the arrows made ready below.
  HideAllPages();
  gui->ShowMenuBelow(page->menu, MENU_EXTRAS_FRAME, false, true);
  if (cButton* selected = button->AsButton()) {
    cTexture* lit = selected->GetHoverTexture();
    // The hover picture goes into all three states, so the open page's button looks lit wherever
    // the pointer is, until HideAllPages restores it.
    selected->SetTextures(lit, lit, lit);
  }
  cText* title = FindText(MENU_EXTRAS_FRAME, 3);
  // The story papers' title is set in a smaller face. HideAllPages puts the 30 face back, so the
  // other pages need no case of their own.
  if (title != nullptr && page->menu == MENU_EXTRAS_STORY_PAPERS) title->SetFont(cFont::Find(FONT_TIMES_25));
  if (title != nullptr) title->SetText(ExtrasText(page->titleKey));

  const struct {
    int menu, previous, next;
  } arrows[] = {{MENU_EXTRAS_CONCEPT_ART, EV_EXTRAS_CONCEPT_PREV, EV_EXTRAS_CONCEPT_NEXT},
                {MENU_EXTRAS_WALLPAPERS, EV_EXTRAS_WALLPAPER_PREV, EV_EXTRAS_WALLPAPER_NEXT},
                {MENU_EXTRAS_STORY_PAPERS, EV_EXTRAS_PAPER_PREV, EV_EXTRAS_PAPER_NEXT}};
  // The two arrow buttons are shared by three pages, so their events are pointed at the page being
  // opened. On pages without a row here the arrows keep their old events but are hidden and
  // disabled by RestoreState.
  for (const auto& a : arrows) {
    if (a.menu != page->menu) continue;
    if (iGUIComponent* previous = Find(MENU_EXTRAS, CMP_PREVIOUS)) previous->SetClickEvent(a.previous);
    if (iGUIComponent* next = Find(MENU_EXTRAS, CMP_NEXT)) next->SetClickEvent(a.next);
  }
  switch (page->menu) {
    case MENU_EXTRAS_CONCEPT_ART:
      ShowConceptArtPage();
      if (iGUIComponent* morph = Find(MENU_EXTRAS, CMP_MORPH)) morph->SetClickEvent(EV_EXTRAS_MORPH);
      break;
    case MENU_EXTRAS_WALLPAPERS:
      ShowWallpapersPage();
      break;
    case MENU_EXTRAS_STORY_PAPERS:
      ShowStoryPapersPage();
      break;
    case MENU_EXTRAS_INTERVIEW:
      OpenInterviewPage();
      break;
    default:
      break;
  }
}

void cExtras::HideAllPages() {
  // Has to run before the menus are hidden at the end, because it acts only while the soundtrack
  // page is still shown.
  ResetTracksIfShown();
  if (cText* title = FindText(MENU_EXTRAS_FRAME, 3)) title->SetFont(cFont::Find(FONT_TIMES_30));
  for (int id = CMP_LINKS_BUTTON; id <= CMP_LAST_PAGE_BUTTON; ++id) {
    if (iGUIComponent* button = Find(MENU_EXTRAS, id)) button->RestoreState();
  }
  for (int id = CMP_SET_WALLPAPER; id <= CMP_NEXT; ++id) {
    if (iGUIComponent* control = Find(MENU_EXTRAS, id)) control->RestoreState();
  }
  // The locked look is the buttons' dimming, which their saved state lacks.
  if (GetUnlockLevel() <= 2) ShowLocks();
  // Picture and sound are separate, so both are paused here; pausing the player alone would leave
  // the interview's voice running on the next page.
  if (videoPlayer != nullptr) {
    videoPlaying = false;
    videoPlayer->Pause();
    cSoundEngine::GetInstance().SetSoundPaused(SND_EXTRAS_INTERVIEW, true);
  }
  if (cGUIManager* gui = cGUIManager::GetInstance()) {
    for (int menu : kPageMenus) gui->HideMenu(menu);
  }
}

void cExtras::PlayPageTheme(int page) {
  cSoundEngine& sound = cSoundEngine::GetInstance();
  // The test keeps a fade from being requested for themes that are not playing, which includes
  // offset 3, where no sound is loaded.
  auto fadeOut = [&sound](int id) {
    if (sound.IsMusicCuePlaying(id)) sound.StopMusicCue(id, kThemeFadeSeconds);
  };
  if (page == -1) {
    for (int i = 0; i <= kLastTheme; ++i) fadeOut(SND_EXTRAS_THEME_0 + i);
    return;
  }
  if (page == 3) {
    // The wallpapers share the concept art's theme.
    if (!sound.IsMusicCuePlaying(SND_EXTRAS_THEME_0 + 2)) {
      sound.PlayMusicCue(SND_EXTRAS_THEME_0 + 2, 1.0f, 0.0f, 0.0f, 0, true);
    }
    for (int i : {0, 1, 4, 5}) sound.StopMusicCue(SND_EXTRAS_THEME_0 + i, 0.0f);
    return;
  }
  for (int i = 0; i <= kLastTheme; ++i) {
    const int theme = SND_EXTRAS_THEME_0 + i;
    // For page 5 no cue is started: the other themes fade out over 0.25 seconds and theme 5 is
    // left in whatever state it has. For pages 0, 1, 2 and 4 the page's theme starts unless it is
    // already playing.
    if (i == page && page != kLastTheme && !sound.IsMusicCuePlaying(theme)) {
      sound.PlayMusicCue(theme, 1.0f, 0.0f, 0.0f, 0, true);
    } else if (i != page) {
      fadeOut(theme);
    }
  }
}

// A link opens its address in the browser; the address file is read at the
// click, and only web addresses are ever opened.
void cExtras::OpenLink(void* extraData) {
  const iGUIComponent* button = static_cast<const iGUIComponent*>(extraData);
  if (button == nullptr) {
    LogErrorWithEvents(extras_log::kLinkWithoutButton);
    return;
  }
  const wchar_t* key = nullptr;
  for (const cLink& link : kLinks) {
    if (link.id == button->GetId()) key = link.key;
  }
  // A button that is not one of the links is ignored quietly, as is a missing or empty address
  // below. Only an address that is present but could not be opened is logged.
  if (key == nullptr) return;
  cTextTable urls;
  urls.Load(kUrlsFile);
  const wchar_t* address = urls.Get(key);
  if (address == nullptr || address[0] == L'\0') return;
  if (plat::GetShell().OpenWebAddress(address)) return;
  // The same check tells the two failures apart in the log: a proper web address means the browser
  // did not start, anything else means the address was refused.
  const std::wstring line = std::wstring(plat::IsWebAddress(address) ? L"The browser could not be started for: "
                                                                     : L"Not a web address, not opened: ") +
                            address;
  cLog::GetInstance().Log(line.c_str());
}

// The hover sound plays when the pointer comes onto a link, and again only
// after it has been off every link for two frames.
void cExtras::HoverLink() {
  // The queued guard event serves as the timer, and its presence means a link was hovered a moment
  // ago. If hover events come in frames 10, 11 and 12, only frame 10 plays the sound; each one
  // posts a new guard, so the sound can play again only after the last guard has left the queue.
  if (!cEventManager::GetInstance().IsQueued(EV_EXTRAS_LINK_HOVER_GUARD)) {
    cSoundEngine& sound = cSoundEngine::GetInstance();
    sound.StopSound(SND_EXTRAS_LINK_HOVER, 0.0f);
    sound.PlaySound(SND_EXTRAS_LINK_HOVER, 0.35f, 0.0f, 0.0f, 0, false);
  }
  // Posted on every hover event, also on silent ones. Posting it only together with the sound
  // would let the sound repeat every few frames while the pointer rests on a link.
  Post(EV_EXTRAS_LINK_HOVER_GUARD).Desc(0).AfterFrames(2);
}
