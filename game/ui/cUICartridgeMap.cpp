// The map: a dark frame with a legend over one of three stacked floor pages
// of the main story (each with a tab that brings it to the top) or the
// single page of the bonus chapter. Every page shows the locations already
// discovered and the markers the scenes switch on through the profile; what
// was discovered since the page was last shown fades in, oldest first.
#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/core/cTextTable.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/cMapTable.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIMap.h"
#include "game/ui/UIMapIds.h"
#include "game/ui/cUICartridge.h"
#include "game/ui/UIHelpers.h"
#include "game/state/SharedIds.h"

namespace {

constexpr int kLegendFont = FONT_ODSTEMPLIK_23;
constexpr int kLegendFormat = 20;    // vertically centred, word break
constexpr int kMarkerGroup = 1;      // location pictures, markers and the arrow
constexpr int kTextureFilterLinear = 2;
// Marker k of a kind takes id base + index x 200 + k: more markers than that
// on one location would take the next location's ids.
constexpr size_t kMaxMarkersPerKind = 200;
constexpr float kDefaultReveal = 2.0f;  // also every direction marker's fade

// A picture the main menu preloaded; a missing one is logged and the piece
// is built plain (the null texture), so that the map still opens.
cTexture* Picture(const wchar_t* file) {
  cTexture* texture = FindTexture(file);
  if (texture == GetNullTexture()) cLog::GetInstance().LogText(L"Interface picture not loaded: ", file);
  return texture;
}

Vec2 WorldSizeOf(cTexture* texture) {
  Vec2 size(0, 0);
  texture->GetWorldSize(&size);
  return size;
}

// Design pixels as a world offset: positive y moves up.
Vec2 PixelOffset(int dx, int dy) {
  Vec2 v;
  PixelsToWorldSize(&v, dx, dy);
  return v;
}

Vec2 DesignPoint(const IntPoint& p) {
  Vec2 v;
  VirtualToWorld(&v, p.x, p.y);
  return v;
}

cWindow* AddWindow(int menuId, int group, int id, cTexture* texture, const Vec2& topLeft, const Vec2& size) {
  cWindow* window = cGUIManager::GetInstance()->AddWindow(menuId);
  if (window != nullptr) window->Create(group, id, texture, topLeft, size);
  return window;
}

// A picture at its texture's size centred on a world point.
cWindow* AddCentred(int menuId, int group, int id, const wchar_t* file, const Vec2& centre) {
  cTexture* texture = Picture(file);
  cWindow* window = AddWindow(menuId, group, id, texture, Vec2(0, 0), WorldSizeOf(texture));
  if (window != nullptr) window->SetCenter(centre);
  return window;
}

struct cLegendRow {
  const wchar_t* icon;
  Vec2 iconCentre;
  int iconDx, iconDy;
  const wchar_t* textKey;
  Vec2 textTopLeft;
  int textDx, textDy;
};

// clang-format off
const cLegendRow kLegend[] = {
  {L"data/ui/map_player.png",    {-0.4293f, 0.3977f}, 0, 3,   L"map_player",   {-0.4052f, 0.4413f}, 0, 3},
  {L"data/ui/map_direction.png", {-0.2819f, 0.3992f}, 0, 3,   L"map_area",     {-0.2594f, 0.4413f}, 0, 3},
  {L"data/ui/map_ho.png",        {-0.1195f, 0.3977f}, 0, 3,   L"map_ho",       {-0.093f, 0.4413f},  0, 3},
  {L"data/ui/map_lock.png",      { 0.0128f, 0.3977f}, 0, 3,   L"map_lock",     { 0.0353f, 0.4413f}, 0, 3},
  {L"data/ui/map_puzzle.png",    { 0.1676f, 0.3977f}, -6, 3,  L"map_puzzle",   { 0.1932f, 0.4413f}, -6, 3},
  {L"data/ui/map_minigame.png",  { 0.315f, 0.3977f},  -18, 3, L"map_minigame", { 0.3436f, 0.445f},  -18, 6},
};

struct cPageLayout {
  int page;
  int menuId;
  const wchar_t* picture;
  Vec2 pictureCentre;
  const wchar_t* tab;  // null: the page has no tab
  Vec2 tabCentre;
  Vec2 tabQuad[4];
};

// In the order Load builds them.
const cPageLayout kPages[] = {
  {4, MENU_MAP_PAGE_4, L"data/ce/ui/map_4.png", {0.0023f, -0.0053f}, nullptr, {0, 0}, {}},
  {3, MENU_MAP_PAGE_3, L"data/ui/map_3.png", {0.0023f, -0.0053f}, L"data/ui/map_3button.png", {-0.6217f, -0.0579f},
   {{-0.6773f, 0.0038f}, {-0.6849f, -0.112f}, {-0.5961f, -0.1165f}, {-0.5976f, -0.0023f}}},
  {2, MENU_MAP_PAGE_2, L"data/ui/map_2.png", {-0.0113f, 0.0083f}, L"data/ui/map_2button.png", {-0.6217f, 0.0849f},
   {{-0.6773f, 0.1436f}, {-0.6818f, 0.0278f}, {-0.5916f, 0.0293f}, {-0.5946f, 0.1421f}}},
  {1, MENU_MAP_PAGE_1, L"data/ui/map_1.png", {-0.0023f, 0.0128f}, L"data/ui/map_1button.png", {-0.6307f, 0.2233f},
   {{-0.6909f, 0.2759f}, {-0.6864f, 0.1616f}, {-0.5886f, 0.1661f}, {-0.5961f, 0.2834f}}},
};
// clang-format on

int PageMenu(int page) {
  for (const cPageLayout& layout : kPages)
    if (layout.page == page) return layout.menuId;
  return -1;
}

const cPageLayout* LayoutOfMenu(int menuId) {
  for (const cPageLayout& layout : kPages)
    if (layout.menuId == menuId) return &layout;
  return nullptr;
}

// The marker kinds a scene record switches, with their list in the map
// entry, their flags in the record and their ids.
struct cMarkerKind {
  const wchar_t* texture;
  std::vector<IntPoint> cMapEntry::*positions;
  std::vector<int> cSceneState::*flags;
  int (*id)(int page, int index, int k);
};

// The order of building: locks, puzzles, hidden-object scenes, directions, mini-games.
const cMarkerKind kBuildOrder[] = {
    {L"data/ui/map_lock.png", &cMapEntry::lockpos, &cSceneState::map_lock, &cUICartridge::MapLockId},
    {L"data/ui/map_puzzle.png", &cMapEntry::puzzlepos, &cSceneState::map_puzzle, &cUICartridge::MapPuzzleId},
    {L"data/ui/map_ho.png", &cMapEntry::hopos, &cSceneState::map_ho, &cUICartridge::MapHiddenObjectId},
    {L"data/ui/map_direction.png", &cMapEntry::dirpos, &cSceneState::map_dir, &cUICartridge::MapDirectionId},
    {L"data/ui/map_minigame.png", &cMapEntry::minigamepos, &cSceneState::map_minigame,
     &cUICartridge::MapMinigameId},
};
const cMarkerKind& kLockKind = kBuildOrder[0];
const cMarkerKind& kPuzzleKind = kBuildOrder[1];
const cMarkerKind& kHiddenObjectKind = kBuildOrder[2];
const cMarkerKind& kDirectionKind = kBuildOrder[3];
const cMarkerKind& kMinigameKind = kBuildOrder[4];

bool OnPage(const cMapEntry& entry, int page) { return entry.floor == page; }

bool HasEntryOnPage(int location, int page) {
  for (const cMapEntry& entry : cMapTable::GetInstance().GetEntries())
    if (entry.index == location && OnPage(entry, page)) return true;
  return false;
}

// Shown at once, or faded in from nothing over `seconds`.
void ShowPiece(iGUIComponent* piece, bool fade, float seconds) {
  piece->SetVisible(true);
  cGUITransform* tweens = piece->GetTransform();
  if (tweens != nullptr) tweens->StopAll();
  if (fade && tweens != nullptr) {
    tweens->Fade(0.0f, 1.0f, seconds, -1);
  } else {
    piece->SetAlpha(1.0f);
  }
}

// Each flag k of a record's list shows or hides marker k. A flag without
// its marker on the page (the record is longer than the map table) is skipped.
void ShowMarkers(cGUIMenu* menu, const cMarkerKind& kind, const cSceneState& record, int page, int index,
                 bool fade, float seconds) {
  const std::vector<int>& flags = record.*kind.flags;
  for (size_t k = 0; k < flags.size() && k < kMaxMarkersPerKind; ++k) {
    iGUIComponent* marker = menu->GetComponent(kind.id(page, index, int(k)));
    if (marker == nullptr) continue;
    if (flags[k] != 0) {
      ShowPiece(marker, fade, seconds);
    } else {
      marker->SetVisible(false);
    }
  }
}

// Asks the active scene where the player is: {location, page}, {-1, 1}
// when no scene answers.
void QueryLocation(int (&query)[2]) {
  query[0] = -1;
  query[1] = 1;
  Post(EV_QUERY_MAP_LOCATION).Data(query);
}

// Whether the pointer is on a picture of the menu, shown or not (the dark
// back, component 0, left out when asked).
bool PictureAt(int menuId, float x, float y, bool skipBack = false) {
  cGUIMenu* menu = cGUIManager::GetInstance()->GetMenu(menuId);
  if (menu == nullptr) return false;
  for (int i = 0; i < menu->GetComponentCount(); ++i) {
    iGUIComponent* c = menu->GetComponentAt(i);
    if (c == nullptr || (skipBack && c->GetId() == 0)) continue;
    if (c->HitTestPixel(x, y)) return true;
  }
  return false;
}

void BuildFrame(const cTextTable& texts) {
  // The dark back: a click anywhere over the open map comes here.
  Vec2 origin, size;
  GetVirtualOriginWorld(&origin);
  PixelsToWorldSize(&size, 1024, 1024);
  if (cWindow* back = AddWindow(MENU_MAP, 0, 0, nullptr, origin, size)) {
    back->SetColor(0.0f, 0.0f, 0.0f);
    back->PushAlphaModifier(0.8f);
    back->SetClickEvent(EV_MAP_CLICKED);
  }
  cTexture* frame = Picture(L"data/ui/map_back.png");
  AddWindow(MENU_MAP, 0, 1, frame, Vec2(-0.769f, 0.4518f), WorldSizeOf(frame));
  for (int i = 0; i < int(std::size(kLegend)); ++i) {
    const cLegendRow& row = kLegend[i];
    AddCentred(MENU_MAP, 0, 2 + i, row.icon, row.iconCentre + PixelOffset(row.iconDx, row.iconDy));
  }
  Vec2 box;
  PixelsToWorldSize(&box, 128, 64);
  for (int i = 0; i < int(std::size(kLegend)); ++i) {
    const cLegendRow& row = kLegend[i];
    cText* text = cGUIManager::GetInstance()->AddText(MENU_MAP);
    if (text == nullptr) continue;
    const wchar_t* caption = texts.Get(row.textKey);
    text->Create(0, 10 + i, cFont::Find(kLegendFont), kLegendFormat, row.textTopLeft + PixelOffset(row.textDx, row.textDy),
                 box, caption != nullptr ? caption : L"");
    text->SetColor(0.0f, 0.0f, 0.0f);
  }
}

// A page: its picture (component 0) and, on the stacked pages, the tab that
// brings it to the top and the tab's highlight (component 1).
void BuildPage(const cPageLayout& layout) {
  cTexture* picture = Picture(layout.picture);
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  cWindow* page = AddWindow(layout.menuId, 0, 0, picture, origin, WorldSizeOf(picture));
  if (page == nullptr) return;
  page->SetCenter(layout.pictureCentre);
  if (layout.tab == nullptr) return;
  const Vec2* q = layout.tabQuad;
  // Only the tab reacts: the picture's hit area is the tab's shape.
  page->SetHoverEvent(EV_CURSOR_FINGER);
  page->SetClickEvent(EV_MAP_TAB_CLICKED);
  page->SetHitQuad(q[0], q[1], q[2], q[3], true);
  cTexture* tab = Picture(layout.tab);
  cButton* highlight = cGUIManager::GetInstance()->AddButton(layout.menuId);
  if (highlight == nullptr) return;
  highlight->Create(0, 1, Picture(L"data/ui/clear_alpha_texture.png"), tab, tab, Vec2(-0.7f, 0.4f), WorldSizeOf(tab));
  highlight->SetBlendMode(false, true, false, false);
  highlight->SetCenter(layout.tabCentre);
  highlight->PushAlphaModifier(0.32f);
  highlight->SetHitQuad(q[0], q[1], q[2], q[3], true);
}

}  // namespace

namespace uimap {

void BuildMapButton() {
  cTexture* normal = Picture(L"data/ui/map0.png");
  cTexture* hover = Picture(L"data/ui/map1.png");
  cTexture* pressed = Picture(L"data/ui/map2.png");
  cButton* button = cGUIManager::GetInstance()->AddButton(MENU_UI_PANEL);
  if (button == nullptr) return;
  button->Create(0, CMP_MAP_BUTTON, normal, hover, pressed, Vec2(0, 0), WorldSizeOf(normal));
  button->SetCenter(Vec2(0.5901f, -0.4278f));
  button->SetClickEvent(EV_OPEN_MAP);
  // Placed after centring: the shape is kept relative to the button.
  button->SetHitQuad(Vec2(0.5375f, -0.5074f), Vec2(0.5871f, -0.3511f), Vec2(0.6608f, -0.3571f),
                     Vec2(0.6022f, -0.5225f), true);
  button->SaveState();
}

}  // namespace uimap

// Called by Load right after it creates each menu: fills the map's.
void cUICartridge::BuildMapMenu(int menuId) {
  if (menuId == MENU_MAP) {
    BuildFrame(journalTexts);
    return;
  }
  const cPageLayout* layout = LayoutOfMenu(menuId);
  if (layout == nullptr) return;
  BuildPage(*layout);
  BuildMapMarkers(layout->page);
}

void cUICartridge::BuildMapMarkers(int page) {
  const int menuId = PageMenu(page);
  if (menuId < 0) return;
  for (const cMapEntry& entry : cMapTable::GetInstance().GetEntries()) {
    if (!OnPage(entry, page)) continue;
    if (entry.index < 0 || entry.index >= cPlayerProfile::kSceneCount) {
      uihelp::LogError(__LINE__);  // no scene record belongs to it
      continue;
    }
    AddCentred(menuId, kMarkerGroup, MapLocationId(page, entry.index), entry.texture.c_str(), DesignPoint(entry.pos));
    for (const cMarkerKind& kind : kBuildOrder) {
      const std::vector<IntPoint>& positions = entry.*kind.positions;
      if (positions.size() > kMaxMarkersPerKind) uihelp::LogError(__LINE__);  // the rest would take others' ids
      for (size_t k = 0; k < positions.size() && k < kMaxMarkersPerKind; ++k)
        AddCentred(menuId, kMarkerGroup, kind.id(page, entry.index, int(k)), kind.texture, DesignPoint(positions[k]));
    }
  }
  // The arrow is turned, so it is drawn with the smooth filter.
  if (cWindow* arrow = AddCentred(menuId, kMarkerGroup, MapPlayerId(page), L"data/ui/map_player.png", Vec2(0, 0)))
    arrow->SetTextureFilter(kTextureFilterLinear);
}

void cUICartridge::ShowMapPage(int page, int location) {
  if (page < 1) page = 1;
  if (page > 4) {
    uihelp::LogError(__LINE__);  // the map has four pages: the first one stands in
    page = 1;
  }
  cGUIManager* gui = cGUIManager::GetInstance();
  for (int menuId : {MENU_MAP_PAGE_4, MENU_MAP_PAGE_3, MENU_MAP_PAGE_2, MENU_MAP_PAGE_1}) gui->HideMenu(menuId);
  if (page != 4) {
    for (int p = 1; p <= 3; ++p)
      if (cGUIMenu* menu = gui->GetMenu(PageMenu(p))) menu->SetGroupVisible(kMarkerGroup, false);
  }
  // The chosen page on top; the tabs of the other two stay visible below it.
  static constexpr int kStacking[5][3] = {{}, {3, 2, 1}, {3, 1, 2}, {2, 1, 3}, {4, 0, 0}};
  for (int p : kStacking[page])
    if (p > 0) gui->ShowMenu(PageMenu(p), false, true);
  cGUIMenu* menu = gui->GetMenu(PageMenu(page));
  if (menu == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  menu->SetGroupVisible(kMarkerGroup, true);
  iGUIComponent* arrow = menu->GetComponent(MapPlayerId(page));
  if (arrow != nullptr) arrow->SetVisible(false);

  // What was discovered since this page was last shown fades in, in the
  // order of discovery; the rest of the timeline waits for its own page.
  cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  if (profile == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  std::vector<int> revealed, others;
  for (int discovered : profile->map_discoveredScenesTimeline)
    (HasEntryOnPage(discovered, page) ? revealed : others).push_back(discovered);

  for (const cMapEntry& entry : cMapTable::GetInstance().GetEntries()) {
    if (!OnPage(entry, page)) continue;
    cSceneState* record = profile->GetSceneState(entry.index);  // logs an index outside the records
    if (record == nullptr) continue;
    if (location >= 0 && location == entry.index && arrow != nullptr) {
      arrow->SetVisible(true);
      arrow->SetCenter(DesignPoint(entry.playerpos.x < 0 ? entry.pos : entry.playerpos));
      arrow->SetRotation(entry.playerang);
    }
    const auto at = std::find(revealed.begin(), revealed.end(), entry.index);
    const bool fade = at != revealed.end();
    const float seconds =
        fade ? 2.0f * float(at - revealed.begin()) / float(revealed.size()) + 0.5f : kDefaultReveal;
    if (iGUIComponent* picture = menu->GetComponent(MapLocationId(page, entry.index))) {
      if (record->map_sceneDiscoveredFlag != 0) {
        ShowPiece(picture, fade, seconds);
      } else {
        picture->SetVisible(false);
      }
    }
    for (const cMarkerKind* kind : {&kLockKind, &kMinigameKind, &kPuzzleKind, &kHiddenObjectKind})
      ShowMarkers(menu, *kind, *record, page, entry.index, fade, seconds);
    ShowMarkers(menu, kDirectionKind, *record, page, entry.index, fade, kDefaultReveal);
  }
  // Each location is revealed once, on its own page.
  profile->map_discoveredScenesTimeline = others;
}

bool cUICartridge::OnMapEvent(int id, void* extraData) {
  switch (id) {
    case EV_OPEN_MAP:
      OnOpenMap();
      return true;
    case EV_MAP_TAB_CLICKED:
      OnMapTabClicked(extraData);
      return true;
    case EV_MAP_CLICKED:
      OnMapClicked();
      return true;
    default:
      return false;
  }
}

void cUICartridge::OnOpenMap() {
  uihelp::RestartSound(SND_UI_MAP_OPEN, 1.0f);
  cGUIManager::GetInstance()->ShowMenu(MENU_MAP, false, false);
  int query[2];
  QueryLocation(query);
  ShowMapPage(query[1], query[0]);
}

void cUICartridge::OnMapTabClicked(void* extraData) {
  auto* picture = static_cast<iGUIComponent*>(extraData);
  if (picture == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  int query[2];
  QueryLocation(query);  // only the location of the answer counts: the tab chose the page
  uihelp::RestartSound(SND_UI_MAP_TAB, 0.8f);
  cGUIMenu* menu = picture->GetMenu();
  const int menuId = menu != nullptr ? menu->GetId() : -1;
  const int page = menuId == MENU_MAP_PAGE_3 ? 3 : menuId == MENU_MAP_PAGE_2 ? 2 : 1;
  ShowMapPage(page, query[0]);
}

// A click on any picture of the map (the frame, the legend, a page, a tab,
// a location or a marker, shown or not) keeps it open; anywhere else closes it.
void cUICartridge::OnMapClicked() {
  cGUIManager* gui = cGUIManager::GetInstance();
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  bool onMap = PictureAt(MENU_MAP, pointer.x, pointer.y, true);
  if (!onMap && gui->IsMenuShown(MENU_MAP_PAGE_1)) {
    for (int menuId : {MENU_MAP_PAGE_1, MENU_MAP_PAGE_2, MENU_MAP_PAGE_3})
      onMap = onMap || PictureAt(menuId, pointer.x, pointer.y);
  }
  if (!onMap && gui->IsMenuShown(MENU_MAP_PAGE_4)) onMap = PictureAt(MENU_MAP_PAGE_4, pointer.x, pointer.y);
  if (onMap) return;
  for (int menuId : {MENU_MAP, MENU_MAP_PAGE_4, MENU_MAP_PAGE_3, MENU_MAP_PAGE_2, MENU_MAP_PAGE_1}) gui->HideMenu(menuId);
}
