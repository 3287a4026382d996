// The strategy guide's viewer: an open book with the table of contents or a
// numbered page of the walkthrough (up to four screenshots and a bulleted
// text), page turning, a lit contents line under the pointer and an
// enlarged view of a screenshot. It opens over the main screen and over the
// game alike; the page being read is kept in the player's profile.
#include <algorithm>
#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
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
#include "engine/render/cTextureList.h"
#include "game/frontend/FrontendBuild.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/frontend/cStrategyGuide.h"
#include "game/state/CursorEvents.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "platform/window/Geometry.h"

using namespace frontend;

namespace {

// Components of the viewer.
enum : int {
  kShade = 0,
  kBook = 1,
  kTitle = 2,
  kClose = 3,
  kContentsButton = 4,
  kPageNumber = 5,
  kPrevious = 6,
  kNext = 7,
  kHighlight = 9,
  kFirstLine = 10,
  kFirstSlot = 20,
  kFirstFrame = 30,
  kPageText = 50,
  kDarkLayer = 1111,
};
// Component groups: the contents lines, and everything of a numbered page.
enum : int { kContentsGroup = 2, kPageGroup = 3 };
constexpr int kLines = 9;
constexpr int kSlots = 4;
// Components of the enlarged picture.
enum : int { kZoomCatcher = 0, kZoomPicture = 1, kZoomFrame = 2 };

// The joined page text stays within this many characters.
constexpr size_t kPageTextCapacity = 4096;
constexpr int kFormatA8R8G8B8 = 21;

cPlayerProfile* CurrentProfile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

// A centre given in world units, moved up by some design pixels.
Vec2 Up(float x, float y, int pixels) { return Vec2(x, y + Pixels(0, pixels).y); }

void SetLineColour(cText* line, bool lit) {
  if (lit) {
    line->SetColor255(230, 180, 110);
  } else {
    line->SetColor255(200, 160, 90);
  }
}

// The contents line or picture slot a click or hover came from, when it is
// one of the viewer's own.
iGUIComponent* ViewerComponent(void* extraData, int first, int count) {
  iGUIComponent* c = static_cast<iGUIComponent*>(extraData);
  if (c == nullptr || c->GetMenu() == nullptr || c->GetMenu()->GetId() != MENU_STRATEGY_GUIDE) return nullptr;
  return c->GetId() >= first && c->GetId() < first + count ? c : nullptr;
}

// The page text: "- " before each paragraph, a line feed between them, kept
// within the capacity; a paragraph that would not fit is left out with the
// rest (logged).
std::wstring BulletedText(const std::vector<std::wstring>& texts) {
  std::wstring joined;
  for (const std::wstring& text : texts) {
    const std::wstring bullet = (joined.empty() ? L"- " : L"\n- ") + text;
    if (joined.size() + bullet.size() > kPageTextCapacity) {
      LOG_ERROR();
      break;
    }
    joined += bullet;
  }
  return joined;
}

}  // namespace

void cMainMenuCartridge::BuildGuideMenus() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr) return;
  Vec2 origin;
  GetVirtualOriginWorld(&origin);

  // The enlarged picture: a click anywhere closes it.
  if (gui->CreateMenu(MENU_GUIDE_PICTURE_ZOOM) != nullptr) {
    if (cWindow* catcher = AddShade(MENU_GUIDE_PICTURE_ZOOM, kZoomCatcher, 0.0f)) {
      catcher->SetEnabled(false);
      catcher->SetClickEvent(EV_GUIDE_ZOOM_CLOSED);
    }
    Vec2 centre;
    VirtualToWorld(&centre, 512, 364);
    const struct {
      int id, w, h;
    } pieces[] = {{kZoomFrame, 642, 482}, {kZoomPicture, 640, 480}};
    for (const auto& p : pieces) {
      cWindow* window = gui->AddWindow(MENU_GUIDE_PICTURE_ZOOM);
      if (window == nullptr) continue;
      window->Create(0, p.id, nullptr, Vec2(0, 0), Pixels(p.w, p.h));
      window->SetCenter(centre);
      window->SetTextureFilter(kFilterLinear);
      if (p.id == kZoomFrame) {
        window->SetColor255(200, 160, 90);
      } else {
        window->SetPixelHitTest(true, 0.0f);
        window->SetHoverEvent(EV_CURSOR_FINGER);
      }
    }
  }

  if (gui->CreateMenu(MENU_STRATEGY_GUIDE) == nullptr) return;
  if (cWindow* shade = AddShade(MENU_STRATEGY_GUIDE, kShade, 0.75f)) shade->SetEnabled(false);
  if (cWindow* book = gui->AddWindow(MENU_STRATEGY_GUIDE)) {
    cTexture* picture = FindTexture(L"data/ce/guide/back.png");
    book->Create(0, kBook, picture, origin, GetTextureWorldSize(picture));
  }
  if (cText* title = AddText(MENU_STRATEGY_GUIDE, kTitle, FONT_TIMES_20_B, kFormatCentred, Vec2(0, 0),
                             Vec2(0.35f, 0.1f), guideText.Get(L"guide"))) {
    title->SetColor255(22, 20, 16);
    title->SetOutline(1.0f, 1, ColorARGB(255, 110, 108, 90));
    title->SetCenter(Up(-0.0008f, 0.4398f, 22));
  }
  if (cButton* contents = AddButton(MENU_STRATEGY_GUIDE, kContentsButton, L"data/ce/guide/home", EV_GUIDE_CONTENTS)) {
    contents->SetPixelHitTest(true, 0.0f);
    contents->SetCenter(Up(0.0008f, -0.4969f, 20));
  }
  if (cText* number = AddText(MENU_STRATEGY_GUIDE, kPageNumber, FONT_TIMES_20_B, kFormatCentred, Vec2(0, 0),
                              Vec2(0.2f, 0.2f), L"0")) {
    number->SetGroup(kPageGroup);
    number->SetColor(0.0f, 0.0f, 0.0f);
    number->SetCenter(Up(-0.6247f, 0.4278f, 20));
  }
  const struct {
    int id;
    float x, y;
    int event;
  } arrows[] = {{kPrevious, -0.2007f, -0.5029f, EV_GUIDE_PREVIOUS_PAGE}, {kNext, 0.2007f, -0.5044f, EV_GUIDE_NEXT_PAGE}};
  for (const auto& a : arrows) {
    cButton* arrow = AddButton(MENU_STRATEGY_GUIDE, a.id, L"data/ce/guide/prev", a.event);
    if (arrow == nullptr) continue;
    arrow->SetPixelHitTest(true, 0.0f);
    if (a.id == kNext) arrow->GetTransform()->FlipHorizontal();
    arrow->SetCenter(Up(a.x, a.y, 20));
  }
  if (cWindow* bar = gui->AddWindow(MENU_STRATEGY_GUIDE)) {
    bar->Create(0, kHighlight, nullptr, Vec2(0, 0), Pixels(32, 32));
    bar->SetColor255(120, 77, 18);
    bar->PushAlphaModifier(0.4f);
    bar->SetVisible(false);
  }
  const Vec2 lineShadow = Pixels(2, 2);
  for (int k = 0; k < kLines; ++k) {
    Vec2 topLeft;
    VirtualToWorld(&topLeft, 180, 173 + 44 * k - (k == 0 ? 8 : 0));
    // The italic's descenders reach below the line's box: drawn unclipped, a
    // "g" keeps its tail.
    cText* line = AddText(MENU_STRATEGY_GUIDE, kFirstLine + k, FONT_TIMES_35_ITALIC, kFormatMiddleWrappedNoClip, topLeft,
                          Vec2(1.5f, 0.05f), L"-");
    if (line == nullptr) continue;
    line->SetGroup(kContentsGroup);
    SetLineColour(line, false);
    line->SetShadow(0.75f, lineShadow, 0xFF000000u, Vec2(1, 1));
    line->SetHoverEvent(EV_GUIDE_CONTENTS_HOVER);
    line->SetClickEvent(EV_GUIDE_CONTENTS_CLICKED);
  }
  // Frames under the pictures, then the pictures.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < kSlots; ++i) {
      cWindow* window = gui->AddWindow(MENU_STRATEGY_GUIDE);
      if (window == nullptr) continue;
      Vec2 centre;
      VirtualToWorld(&centre, 825, 148 + 141 * i);
      const bool frame = pass == 0;
      window->Create(kPageGroup, (frame ? kFirstFrame : kFirstSlot) + i, nullptr, Vec2(0, 0),
                     frame ? Pixels(180, 134) : Pixels(178, 132));
      window->SetCenter(centre);
      window->SetTextureFilter(kFilterLinear);
      if (frame) {
        window->SetColor255(200, 160, 90);
        continue;
      }
      window->SetPixelHitTest(true, 0.0f);
      window->SetHoverEvent(EV_CURSOR_FINGER);
      window->SetClickEvent(EV_GUIDE_PICTURE_CLICKED);
    }
  }
  // The first slot leaves out the corner where the close button lies.
  if (iGUIComponent* first = Find(MENU_STRATEGY_GUIDE, kFirstSlot)) {
    for (const Vec2& p : {Vec2(0.3345f, 0.4578f), Vec2(0.333f, 0.2563f), Vec2(0.6037f, 0.2563f), Vec2(0.6037f, 0.4187f),
                          Vec2(0.5736f, 0.4563f)}) {
      first->AddHitPoint(p, true);
    }
  }
  Vec2 textTopLeft;
  VirtualToWorld(&textTopLeft, 124, 111);
  if (cText* text = AddText(MENU_STRATEGY_GUIDE, kPageText, FONT_TIMES_21, kFormatLeftWrapped, textTopLeft,
                            Vec2(0.9f, 0.9f), L"-")) {
    text->SetGroup(kPageGroup);
    text->SetColor255(200, 160, 90);
    text->SetShadow(0.75f, lineShadow, 0xFF000000u, Vec2(1, 1));
  }
  if (cWindow* dark = gui->AddWindow(MENU_STRATEGY_GUIDE)) {
    cTexture* picture = FindTexture(L"data/ce/guide/back_dark.png");
    dark->Create(0, kDarkLayer, picture, origin, GetTextureWorldSize(picture) * 4.0f);
    dark->SetTextureFilter(kFilterLinear);
    dark->PushAlphaModifier(0.6f);
    dark->SetVisible(false);
  }
  if (cButton* close = AddButton(MENU_STRATEGY_GUIDE, kClose, L"data/ui/border_close", EV_CLOSE_STRATEGY_GUIDE)) {
    close->SetPixelHitTest(true, 0.0f);
    close->SetCenter(Up(0.6337f, 0.4308f, 20));
  }
}

bool cMainMenuCartridge::OnGuideEvent(int id, void* extraData, int) {
  cGUIManager* gui = cGUIManager::GetInstance();
  switch (id) {
    case EV_OPEN_STRATEGY_GUIDE:
      Post(EV_PLAY_OPEN_SOUND);
      if (gui != nullptr) gui->ShowMenu(MENU_STRATEGY_GUIDE, false, false);
      Post(EV_SHOW_GUIDE_PAGE);
      return true;
    case EV_CLOSE_STRATEGY_GUIDE:
      Post(EV_PLAY_CLOSE_SOUND);
      if (gui != nullptr) gui->HideMenu(MENU_STRATEGY_GUIDE);
      return true;
    case EV_GUIDE_PREVIOUS_PAGE:
    case EV_GUIDE_NEXT_PAGE:
      PlayFromStart(SND_PAGE_TURN, 1.0f);
      TurnGuidePage(id == EV_GUIDE_NEXT_PAGE ? 1 : -1);
      return true;
    case EV_GUIDE_CONTENTS:
      Post(EV_PLAY_CLOSE_SOUND);
      if (cPlayerProfile* profile = CurrentProfile()) profile->strategyGuidePage = 0;
      Post(EV_SHOW_GUIDE_PAGE);
      return true;
    case EV_SHOW_GUIDE_PAGE: {
      const cPlayerProfile* profile = CurrentProfile();
      ShowStrategyGuidePage(profile != nullptr ? profile->strategyGuidePage : 0);
      return true;
    }
    case EV_GUIDE_CONTENTS_HOVER:
      HighlightContentsLine(extraData);
      return true;
    case EV_GUIDE_HIGHLIGHT_DECAY:
      DecayContentsHighlight();
      return true;
    case EV_GUIDE_CONTENTS_CLICKED:
      OpenGuideContentsLine(extraData);
      return true;
    case EV_GUIDE_PICTURE_CLICKED:
      ZoomGuidePicture(extraData);
      return true;
    case EV_GUIDE_ZOOM_ARMED:
      if (iGUIComponent* catcher = Find(MENU_GUIDE_PICTURE_ZOOM, kZoomCatcher)) catcher->SetEnabled(true);
      return true;
    case EV_GUIDE_ZOOM_CLOSED:
      if (iGUIComponent* catcher = Find(MENU_GUIDE_PICTURE_ZOOM, kZoomCatcher)) catcher->SetEnabled(false);
      if (gui != nullptr) gui->HideMenu(MENU_GUIDE_PICTURE_ZOOM);
      if (iGUIComponent* dark = Find(MENU_STRATEGY_GUIDE, kDarkLayer)) dark->SetVisible(false);
      return true;
    default:
      return false;
  }
}

// Paging wraps: before page 1 (or the contents) comes the last page, after
// the last page comes page 1. A guide without pages stays on its contents.
void cMainMenuCartridge::TurnGuidePage(int delta) {
  cPlayerProfile* profile = CurrentProfile();
  cStrategyGuide* guide = cStrategyGuide::GetInstance();
  if (profile == nullptr || guide == nullptr) return;
  const int last = guide->GetPageCount();
  int page = profile->strategyGuidePage + delta;
  if (page < 1) page = last;
  if (page > last) page = last > 0 ? 1 : 0;
  profile->strategyGuidePage = page;
  Post(EV_SHOW_GUIDE_PAGE);
}

void cMainMenuCartridge::ShowStrategyGuidePage(int page) {
  guidePageTextures.ReleaseAll();
  cGUIMenu* viewer = Menu(MENU_STRATEGY_GUIDE);
  cStrategyGuide* guide = cStrategyGuide::GetInstance();
  if (viewer == nullptr || guide == nullptr) return;
  // A page the guide does not have (the guide was changed since the page
  // was stored) shows the contents.
  if (page < 0 || page > guide->GetPageCount()) {
    page = 0;
    if (cPlayerProfile* profile = CurrentProfile()) profile->strategyGuidePage = 0;
  }
  if (cText* number = FindText(MENU_STRATEGY_GUIDE, kPageNumber)) number->SetText(std::to_wstring(page).c_str());
  cText* title = FindText(MENU_STRATEGY_GUIDE, kTitle);

  const cStrategyGuidePage* shown = page > 0 ? guide->GetPage(page) : nullptr;
  const cStrategyGuideChapter* chapter = page > 0 ? guide->GetChapterOfPage(page) : nullptr;
  if (shown != nullptr && chapter != nullptr) {
    if (title != nullptr) title->SetText(chapter->title.c_str());
    viewer->SetGroupEnabled(kContentsGroup, false);
    viewer->SetGroupVisible(kContentsGroup, false);
    viewer->SetGroupEnabled(kPageGroup, true);
    viewer->SetGroupVisible(kPageGroup, true);
    for (int i = 0; i < kSlots; ++i) {
      for (int id : {kFirstSlot + i, kFirstFrame + i}) {
        iGUIComponent* c = viewer->GetComponent(id);
        if (c == nullptr) continue;
        c->SetVisible(false);
        c->SetEnabled(false);
        // The previous page's pictures are released: no slot keeps one.
        if (id == kFirstSlot + i && c->AsWindow() != nullptr) c->AsWindow()->SetTexture(GetNullTexture());
      }
    }
    // A page has room for four pictures; more are not shown.
    const size_t pictures = std::min(shown->pictures.size(), size_t(kSlots));
    for (size_t i = 0; i < pictures; ++i) {
      const std::wstring& path = shown->pictures[i].path;
      guidePageTextures.Load(path.c_str(), kFormatA8R8G8B8);
      iGUIComponent* slot = viewer->GetComponent(kFirstSlot + int(i));
      iGUIComponent* frame = viewer->GetComponent(kFirstFrame + int(i));
      if (slot == nullptr || frame == nullptr || slot->AsWindow() == nullptr) continue;
      slot->AsWindow()->SetTexture(guidePageTextures.Find(path.c_str()));
      for (iGUIComponent* c : {slot, frame}) {
        c->SetVisible(true);
        c->SetEnabled(true);
      }
    }
    if (cText* text = FindText(MENU_STRATEGY_GUIDE, kPageText)) text->SetText(BulletedText(shown->texts).c_str());
    return;
  }

  // The contents: nine lines, one per chapter; lines without an item stay
  // empty and take no pointer.
  viewer->SetGroupEnabled(kContentsGroup, true);
  viewer->SetGroupVisible(kContentsGroup, true);
  viewer->SetGroupEnabled(kPageGroup, false);
  viewer->SetGroupVisible(kPageGroup, false);
  if (title != nullptr) title->SetText(guide->GetContentsTitle().c_str());
  const std::vector<std::wstring>& items = guide->GetContentsItems();
  for (int k = 0; k < kLines; ++k) {
    cText* line = FindText(MENU_STRATEGY_GUIDE, kFirstLine + k);
    if (line == nullptr) continue;
    const bool present = k < int(items.size());
    line->SetText(present ? items[size_t(k)].c_str() : L"");
    line->SetEnabled(present);
  }
}

void cMainMenuCartridge::HighlightContentsLine(void* extraData) {
  iGUIComponent* hovered = ViewerComponent(extraData, kFirstLine, kLines);
  cText* line = hovered != nullptr ? hovered->AsText() : nullptr;
  if (line == nullptr) return;
  SetLineColour(line, true);
  // The channel counts down the queue passes the line stays lit.
  line->SetInputChannel(2);
  Post(EV_GUIDE_HIGHLIGHT_DECAY).NextPass();
  if (iGUIComponent* bar = Find(MENU_STRATEGY_GUIDE, kHighlight)) {
    plat::Rect rect;
    line->GetTextRect(&rect);
    bar->SetPosition(*line->GetPosition() - Vec2(Pixels(3, 0).x, 0.0f));
    bar->SetSize(Pixels(rect.right - rect.left + 8, 32));
    bar->SetVisible(true);
  }
}

void cMainMenuCartridge::DecayContentsHighlight() {
  cEventManager& events = cEventManager::GetInstance();
  events.CancelQueued(EV_GUIDE_HIGHLIGHT_DECAY);
  events.ConsumeFromLog(EV_GUIDE_HIGHLIGHT_DECAY);
  bool anyLit = false;
  for (int k = 0; k < kLines; ++k) {
    cText* line = FindText(MENU_STRATEGY_GUIDE, kFirstLine + k);
    if (line == nullptr) continue;
    line->SetInputChannel(line->GetInputChannel() - 1);
    if (line->GetInputChannel() < 1) SetLineColour(line, false);
    anyLit = anyLit || line->GetInputChannel() > 0;
  }
  if (anyLit) {
    Post(EV_GUIDE_HIGHLIGHT_DECAY).NextPass();
  } else if (iGUIComponent* bar = Find(MENU_STRATEGY_GUIDE, kHighlight)) {
    bar->SetVisible(false);
  }
}

// Contents line k stands for chapter k, by position.
void cMainMenuCartridge::OpenGuideContentsLine(void* extraData) {
  const iGUIComponent* line = ViewerComponent(extraData, kFirstLine, kLines);
  cPlayerProfile* profile = CurrentProfile();
  cStrategyGuide* guide = cStrategyGuide::GetInstance();
  if (line == nullptr || profile == nullptr || guide == nullptr) return;
  profile->strategyGuidePage = guide->GetFirstPageOfChapter(line->GetId() - kFirstLine);
  Post(EV_SHOW_GUIDE_PAGE);
}

void cMainMenuCartridge::ZoomGuidePicture(void* extraData) {
  cEventManager& events = cEventManager::GetInstance();
  // The click that closed the enlarged view or the guide opens nothing.
  if (events.WasPostedThisFrame(EV_GUIDE_ZOOM_CLOSED) || events.WasPostedThisFrame(EV_CLOSE_STRATEGY_GUIDE)) return;
  iGUIComponent* slot = ViewerComponent(extraData, kFirstSlot, kSlots);
  cGUIManager* gui = cGUIManager::GetInstance();
  if (slot == nullptr || slot->AsWindow() == nullptr || gui == nullptr) return;
  gui->ShowMenu(MENU_GUIDE_PICTURE_ZOOM, false, true);
  gui->BringMenuToFront(MENU_GUIDE_PICTURE_ZOOM);
  if (iGUIComponent* picture = Find(MENU_GUIDE_PICTURE_ZOOM, kZoomPicture); picture != nullptr && picture->AsWindow()) {
    picture->AsWindow()->SetTexture(slot->AsWindow()->GetTexture());
  }
  for (int id : {kZoomPicture, kZoomFrame}) {
    iGUIComponent* c = Find(MENU_GUIDE_PICTURE_ZOOM, id);
    if (c == nullptr) continue;
    cGUITransform* tweens = c->GetTransform();
    tweens->StopAll();
    tweens->RotateTo(-0.03f, 0.0f, 0.0f, -1, 0, 0.0f);
    c->SetAlpha(0.0f);
    tweens->Fade(0.0f, 1.0f, 0.0f, -1, 0, 0.0f);
  }
  if (iGUIComponent* dark = Find(MENU_STRATEGY_GUIDE, kDarkLayer)) dark->SetVisible(true);
  // Armed from the next pass, so that the opening click does not close it.
  Post(EV_GUIDE_ZOOM_ARMED).NextPass();
}
