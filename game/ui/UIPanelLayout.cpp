#include "game/ui/UIPanelLayout.h"

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "game/ui/UICartridgeLog.h"
#include "game/ui/UIGameMenu.h"
#include "game/ui/UIHint.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIInventoryBar.h"
#include "game/ui/UIJournal.h"
#include "game/ui/UIMap.h"
#include "game/ui/UINavigation.h"
#include "game/ui/UIPanelSlide.h"
#include "game/ui/UISkip.h"
#include "game/ui/cHOHintPick.h"
#include "game/ui/cHOList.h"

namespace uipanel {

namespace {

// clang-format off
constexpr int kOrder[] = {
  999, 998,                                 // back zone, the band drawn over it
  1, 25,                                    // hint-pick shade and its prompt
  0, 5000,                                  // panel picture, its hidden alpha mask
  kLeftEnd, kRightEnd,                      // end pieces
  1003, 1023, 1004,                         // journal button, its unread marker, map button
  kGuideButton,                             // strategy-guide button
  1006, 1007, 1008, 1009, 1010, 1011, 1012, // hint clock
  2006, 2007, 2008, 2009, 2010, 2011, 2012, // skip clock
  1013, 1020, 1021, 1022,                   // journal arrival effects
  30, 26,                                   // hint button, skip button
  110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121,  // hidden-object list entries
  122,                                      // the list's cross-fade text
  130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141,  // crossouts (group 1011)
  100, 200, 101, 201,                       // task texts of the list panel
  6, 1002,                                  // inventory frame, panel-mode indicator
  10, 11, 12, 13, 14, 15, 16, 17,           // inventory slots
  810, 811, 812, 813, 814, 815, 816, 817,   // their amounts
  7, 8,                                     // scroll arrows
  5,                                        // menu button
  504,                                      // item label
};

const Vec2 kOutline[] = {
  {-0.7706f, -0.3466f}, {-0.5435f, -0.3511f}, {-0.5195f, -0.5119f}, {-0.1631f, -0.5104f},
  {-0.1301f, -0.4638f}, {0.1225f, -0.4668f},  {0.1797f, -0.518f},   {0.5135f, -0.5089f},
  {0.5751f, -0.339f},   {0.7675f, -0.3481f},  {0.7675f, -0.5751f},  {-0.7706f, -0.5751f},
};
// clang-format on

// A picture the main menu preloaded; a missing one is logged and the piece
// is built plain (the null texture), so that the panel still works.
cTexture* Picture(const wchar_t* file) {
  cTexture* texture = FindTexture(file);
  if (texture == GetNullTexture()) cLog::GetInstance().LogText(L"Interface picture not loaded: ", file);
  return texture;
}

// A picture at its own size with its top-left corner on a design pixel.
cWindow* AddPicture(int id, const wchar_t* file, int x, int y) {
  cTexture* texture = Picture(file);
  Vec2 topLeft, size;
  VirtualToWorld(&topLeft, x, y);
  texture->GetWorldSize(&size);
  cWindow* window = cGUIManager::GetInstance()->AddWindow(MENU_UI_PANEL);
  if (window != nullptr) window->Create(0, id, texture, topLeft, size);
  return window;
}

void AddEndPieces() {
  if (cWindow* left = AddPicture(kLeftEnd, L"data/ui/uipanel_left.png", 0, 512)) {
    for (const Vec2& p : kOutline) left->AddHitPoint(p, true);
  }
  AddPicture(kRightEnd, L"data/ui/uipanel_right.png", 768, 512);
}

// Opens the strategy guide during play (the main menu answers the click).
void AddGuideButton() {
  cTexture* normal = Picture(L"data/ui/tasks0.png");
  cTexture* hover = Picture(L"data/ui/tasks1.png");
  cTexture* pressed = Picture(L"data/ui/tasks2.png");
  cButton* button = cGUIManager::GetInstance()->AddButton(MENU_UI_PANEL);
  if (button == nullptr) return;
  Vec2 size;
  normal->GetWorldSize(&size);
  button->Create(0, kGuideButton, normal, hover, pressed, Vec2(0, 0), size);
  button->SetCenter(Vec2(-0.5931f, -0.4518f));
  button->SetClickEvent(EV_OPEN_STRATEGY_GUIDE);
  // Placed after centring: the shape is kept relative to the button.
  button->SetHitQuad(Vec2(-0.6367f, -0.4849f), Vec2(-0.6187f, -0.3841f), Vec2(-0.5255f, -0.3977f),
                     Vec2(-0.5525f, -0.515f), true);
  button->SaveState();
}

// The panel's buttons and the bar's slots and arrows are drawn over the
// room: a click on one of them is theirs alone and never also reaches a hot
// spot of the room under it, though the panel passes the rest of its input
// through to the room. A slot does so shown or not: the bar's frame draws
// its box, empty or with its item on the pointer.
constexpr int kButtons[] = {1003, 1004, kGuideButton, 30, 26, 5, 7, 8};  // journal, map, guide, hint, skip,
                                                                          // menu, scroll arrows
constexpr int kSlots[] = {10, 11, 12, 13, 14, 15, 16, 17};

void StopInputAtButtons(cGUIMenu* panel) {
  for (int id : kButtons)
    if (iGUIComponent* c = panel->GetComponent(id)) c->SetStopsInput(true);
  for (int id : kSlots)
    if (iGUIComponent* c = panel->GetComponent(id)) c->SetStopsInput(true, true);
}

}  // namespace

std::span<const int> ComponentOrder() { return kOrder; }
std::span<const Vec2> Outline() { return kOutline; }

void Build() {
  cGUIMenu* panel = cGUIManager::GetInstance()->GetMenu(MENU_UI_PANEL);
  if (panel == nullptr) {
    LogErrorWithEvents(uicartridge_log::kSource, __LINE__);
    return;
  }
  uinav::BuildBackZone();
  uinav::BuildBackZoneMark();
  cHOHintPick::BuildShade();
  cHOHintPick::BuildPrompt();
  uislide::BuildPanelPicture();
  AddEndPieces();
  uijournal::BuildButton();
  uimap::BuildMapButton();
  AddGuideButton();
  uihint::BuildHintClock();
  uihint::BuildSkipClock();
  uijournal::BuildArrivalEffects();
  uihint::BuildHintButton();
  uiskip::BuildSkipButton();
  cHOList::Build();
  uiinvbar::BuildFrame();
  uislide::BuildModeIndicator();
  uiinvbar::BuildSlots();
  uigamemenu::BuildMenuButton();
  uiinvbar::BuildLabel();
  StopInputAtButtons(panel);
  panel->SaveAllStates();
  panel->SaveOrder();
}

}  // namespace uipanel
