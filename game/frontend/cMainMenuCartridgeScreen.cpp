// The main screen of the main menu: the swaying backdrop with its flickering
// light, flame and embers, the buttons with their hover sounds, the welcome
// line with the player's name and the lights around the bonus-chapter button.
#include <cmath>
#include <cwchar>
#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cEditbox.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/FrontendBuild.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "platform/system/Text.h"
#include "platform/window/Geometry.h"
#include "platform/window/LeftButton.h"

namespace {

constexpr int kFilterSmooth = 2;
constexpr int kWelcomeText = 107492;
constexpr int kBonusButton = 7;
// UpdateMainScreen and the event handlers look these components up again by id, so the numbers
// must agree with those used while building. The lights take ids 20 to 27.
constexpr int kFlickerLight = 4;
constexpr int kFlame = 3;
constexpr int kFirstLight = 20;
constexpr int kLightCount = 8;
// Widest welcome line in world units before a smaller face is taken.
constexpr float kWelcomeMaxWidth = 0.31f;
// One round of the lights takes about 2.35 seconds: five toggles spaced 0.25 seconds apart make
// 1.25 seconds up to the fade, then come 0.6 seconds of fading and 0.5 seconds of rest.
constexpr float kLightFadeSeconds = 0.6f;
constexpr float kLightBlinkSeconds = 0.25f;
constexpr float kLightRestSeconds = 0.5f;
// The count runs down to and including 0, so 4 gives five toggles, for the values 4, 3, 2, 1 and
// 0. Together with the swap made by the fade that is an even number, and each round starts from
// the same pattern.
constexpr int kLightBlinks = 4;

// One of the screen's buttons: pictures, centre, hit area and events.
struct cScreenButton {
  int id;
  int group;
  const wchar_t* normal;
  const wchar_t* hover;
  const wchar_t* pressed;
  float cx, cy;
  float left, top, right, bottom;  // absolute world units; all 0: the picture
  int hoverEvent;
  // A value of -1 leaves the button without a click event.
  int clickEvent;
};

// Buttons 5, 7, 8 and 9 sway with the backdrop (group 0); the five main
// buttons (group 1) stay still and are lowered by s, 32 design pixels.
void AddButtons(cGUIManager* gui, float s, bool mainButtons) {
  const cScreenButton side[] = {
      {5, 0, L"data/mainmenu/vane_welcome0.png", L"data/mainmenu/vane_welcome1.png", L"data/mainmenu/vane_welcome1.png",
       -0.097f, -0.3345f, 0, 0, 0, 0, EV_MAIN_BUTTON_HOVER, -1},
      {7, 0, L"data/mainmenu/vane_bonus0.png", L"data/mainmenu/vane_bonus1.png", L"data/mainmenu/vane_bonus1.png",
       -0.5886f, -0.4022f, -0.7706f, -0.2699f, -0.3225f, -0.5751f, EV_BONUS_BUTTON_HOVER, EV_BONUS_CHAPTER_CLICKED},
  };
  const cScreenButton main[] = {
      {10, 1, L"data/mainmenu/vane_play0.png", L"data/mainmenu/vane_play1.png", L"data/mainmenu/vane_play2.png",
       -0.4729f, 0.2548f - s, -0.5856f, 0.3015f - s, -0.3511f, 0.2097f - s, EV_MAIN_BUTTON_HOVER, EV_PLAY},
      {11, 1, L"data/mainmenu/vane_players0.png", L"data/mainmenu/vane_players1.png",
       L"data/mainmenu/vane_players2.png", -0.4729f, 0.1511f - s, -0.6082f, 0.1947f - s, -0.3436f, 0.106f - s,
       EV_MAIN_BUTTON_HOVER, EV_OPEN_PLAYERS},
      {12, 1, L"data/mainmenu/vane_credits0.png", L"data/mainmenu/vane_credits1.png",
       L"data/mainmenu/vane_credits2.png", -0.4729f, -0.0474f - s, -0.6007f, -0.0143f - s, -0.3436f, -0.091f - s,
       EV_MAIN_BUTTON_HOVER, EV_CREDITS_CLICKED},
      {13, 1, L"data/mainmenu/vane_options0.png", L"data/mainmenu/vane_options1.png",
       L"data/mainmenu/vane_options2.png", -0.4729f, 0.0534f - s, -0.6127f, 0.094f - s, -0.336f, 0.0068f - s,
       EV_MAIN_BUTTON_HOVER, EV_OPEN_OPTIONS},
      {14, 1, L"data/mainmenu/vane_quit0.png", L"data/mainmenu/vane_quit1.png", L"data/mainmenu/vane_quit2.png",
       -0.4729f, -0.1526f - s, -0.5646f, -0.115f - s, -0.3661f, -0.1992f - s, EV_MAIN_BUTTON_HOVER, EV_QUIT_CLICKED},
  };
  // The size comes from the normal picture, so the hover and pressed pictures are expected to have
  // the same dimensions. A button that cannot be added is skipped, and the others are still built.
  auto add = [gui](const cScreenButton& b) {
    cButton* button = gui->AddButton(MENU_MAIN_SCREEN);
    if (button == nullptr) return;
    cTexture* normal = FindTexture(b.normal);
    button->Create(b.group, b.id, normal, FindTexture(b.hover), FindTexture(b.pressed), Vec2(0, 0), GetTextureWorldSize(normal));
    button->SetCenter(Vec2(b.cx, b.cy));
    if (b.group == 0) button->SetTextureFilter(kFilterSmooth);
    // The clip rectangle replaces the pixel test: it is the button's hit area.
    if (b.group == 1) button->SetPixelHitTest(true, 0.0f);
    // Button 5 has all zeros and keeps its picture as its area. The y axis points up, so top is
    // the larger value, as in 0.3015 against 0.2097 for the play button.
    if (b.left != 0 || b.top != 0 || b.right != 0 || b.bottom != 0) {
      button->SetClipRect(Rect4f{b.left, b.top, b.right, b.bottom}, false);
    }
    button->SetHoverEvent(b.hoverEvent);
    if (b.clickEvent > 0) button->SetClickEvent(b.clickEvent);
  };
  // BuildMainScreen calls this twice so that the lights and the right-hand buttons can be added
  // between the side buttons and the main ones.
  if (mainButtons) {
    for (const cScreenButton& b : main) add(b);
  } else {
    for (const cScreenButton& b : side) add(b);
  }
}

// These entries all have a hit area and a click event, so neither is tested as it is in
// AddButtons. Building stops at the first button that cannot be added.
void AddRightButtons(cGUIManager* gui) {
  const cScreenButton right[] = {
      {8, 0, L"data/mainmenu/vane_extras0.png", L"data/mainmenu/vane_extras1.png", L"data/mainmenu/vane_extras1.png",
       0.5405f, -0.4714f, 0.4202f, -0.4127f, 0.6397f, -0.524f, EV_MAIN_BUTTON_HOVER, EV_OPEN_EXTRAS},
      {9, 0, L"data/mainmenu/vane_sg0.png", L"data/mainmenu/vane_sg1.png", L"data/mainmenu/vane_sg1.png", 0.5044f,
       -0.324f, 0.2894f, -0.2939f, 0.7149f, -0.3706f, EV_MAIN_BUTTON_HOVER, EV_OPEN_STRATEGY_GUIDE},
  };
  for (const cScreenButton& b : right) {
    cButton* button = gui->AddButton(MENU_MAIN_SCREEN);
    if (button == nullptr) return;
    cTexture* normal = FindTexture(b.normal);
    button->Create(b.group, b.id, normal, FindTexture(b.hover), FindTexture(b.pressed), Vec2(0, 0), GetTextureWorldSize(normal));
    button->SetCenter(Vec2(b.cx, b.cy));
    button->SetTextureFilter(kFilterSmooth);
    button->SetClipRect(Rect4f{b.left, b.top, b.right, b.bottom}, false);
    button->SetHoverEvent(b.hoverEvent);
    button->SetClickEvent(b.clickEvent);
  }
}

// Pictures go into group 0 and so drift with the backdrop. The window is returned so that callers
// can recentre it; they must check for null.
cWindow* AddPicture(cGUIManager* gui, int id, const wchar_t* file, const Vec2& topLeft) {
  cWindow* window = gui->AddWindow(MENU_MAIN_SCREEN);
  if (window == nullptr) return nullptr;
  cTexture* texture = FindTexture(file);
  window->Create(0, id, texture, topLeft, GetTextureWorldSize(texture));
  window->SetTextureFilter(kFilterSmooth);
  return window;
}

// The lights in the order the blinking starts from: even places lit, odd
// places dark.
constexpr int kLightOrder[kLightCount] = {21, 27, 23, 20, 26, 24, 22, 25};

}  // namespace

// Only creates and places components. The movement comes from UpdateMainScreen, the name from
// UpdateWelcomeText and the blinking from the light events, which find the components through
// their ids.
void cMainMenuCartridge::BuildMainScreen() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_MAIN_SCREEN) == nullptr) return;
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  const float s = PixelsToWorldSize(0, 32).y;

  AddPicture(gui, 0, L"data/mainmenu/vane_back.jpg", origin);
  // These two pictures extend the backdrop 64 design pixels to the left and above. The sway moves
  // the group right and down, which would otherwise uncover those two edges.
  AddPicture(gui, 1, L"data/mainmenu/vane_back1.jpg", origin + Vec2(-PixelsToWorldSize(64, 0).x, PixelsToWorldSize(0, 64).y));
  AddPicture(gui, 2, L"data/mainmenu/vane_back2.jpg", origin + Vec2(0, PixelsToWorldSize(0, 64).y));

  // The flame runs its 40 cells forward and back in one 2.5 s pass.
  if (cAnimatedWindowUV2* flame = gui->AddAnimatedWindowUV2(MENU_MAIN_SCREEN)) {
    flame->CreateFromGrid(0, kFlame, FindTexture(L"data/mainmenu/flame.jpg"), 40, Vec2(0, 0), 128, 128, 2.5f, 0);
    // The grid supplies cells 0 to 39 and the loop appends 38 down to 0, 79 entries in all. The
    // sequence ends on the cell it starts with, so the repeat shows no jump.
    for (int frame = 38; frame >= 0; --frame) flame->AddFrame(frame, 1);
    flame->SetLoop(true);
    flame->SetTextureFilter(kFilterSmooth);
    flame->SetCenter(Vec2(0.2984f, 0.0849f));
  }
  if (cWindow* over = AddPicture(gui, 6, L"data/mainmenu/vane_flame_over.png", Vec2(0, 0))) {
    over->SetCenter(Vec2(0.3f, 0.0834f));
  }
  // UpdateMainScreen drives this picture's alpha each frame; it covers the backdrop from the same
  // origin, so both must keep the same placement.
  AddPicture(gui, kFlickerLight, L"data/mainmenu/vane_back3.png", origin);

  if (cEmitter* embers = gui->AddEmitter(MENU_MAIN_SCREEN)) {
    embers->Create(0, 16, Vec2(0.5f, 0.5f), Vec2(0.2864f, 0.124f), FindTexture(L"data/ui/vane_ho_microparticle.png"),
                   Vec2(1, 2), Vec2(0.0066f, 0.0099f), Vec2(0.0069f, 0.01035f), Vec2(0.007f, -0.003f),
                   Vec2(0.015f, -0.0035f), Vec2(0.5f, 0.5f), 0.0f, 200, 0, 0, Vec2(255, 255), Vec2(255, 255),
                   Vec2(255, 255), 512);
    embers->SetBlendMode(false, true, false, false);
    embers->SetAlpha(0.5f);
  }

  AddButtons(gui, s, false);

  static const float kLightCentres[kLightCount][2] = {
      {-0.6548f, -0.5119f}, {-0.312f, -0.4247f}, {-0.7465f, -0.2879f}, {-0.5285f, -0.5751f},
      {-0.7706f, -0.4202f}, {-0.6382f, -0.2308f}, {-0.6879f, -0.3992f}, {-0.4774f, -0.5074f}};
  for (int i = 0; i < kLightCount; ++i) {
    wchar_t file[64];
    // The picture number is the light's index, so light 20 uses file 0 and light 27 uses file 7.
    std::swprintf(file, 64, L"data/mainmenu/bonuschapterlight%d.png", i);
    cWindow* light = AddPicture(gui, kFirstLight + i, file, Vec2(0, 0));
    if (light == nullptr) continue;
    Vec2 centre(kLightCentres[i][0], kLightCentres[i][1]);
    // Two of the table's centres are corrected in design pixels: light 4 moves 40 left and 40 up,
    // light 6 moves 86 left and 48 down.
    if (i == 4) centre = centre + Vec2(-PixelsToWorldSize(40, 0).x, PixelsToWorldSize(0, 40).y);
    if (i == 6) centre = centre + Vec2(-PixelsToWorldSize(86, 0).x, -PixelsToWorldSize(0, 48).y);
    light->SetCenter(centre);
    light->SetBlendMode(false, true, false, false);
  }

  AddRightButtons(gui);
  AddButtons(gui, s, true);

  if (cWindow* logo = gui->AddWindow(MENU_MAIN_SCREEN)) {
    cTexture* texture = FindTexture(L"data/mainmenu/vane_logo.png");
    logo->Create(1, 15, texture, Vec2(0, 0), GetTextureWorldSize(texture));
    logo->SetCenter(Vec2(-0.1812f, 0.4593f));
  }

  if (cText* welcome = gui->AddText(MENU_MAIN_SCREEN)) {
    static constexpr int kCentredOneLine = 5;
    // The text is replaced by UpdateWelcomeText once a profile is known. The box is 0.32 wide,
    // slightly more than kWelcomeMaxWidth, so a line that passes the width test also fits here.
    welcome->Create(0, kWelcomeText, cFont::Find(FONT_TIMES_35_ITALIC), kCentredOneLine, Vec2(0, 0),
                    Vec2(0.32f, 0.2f), L"Player !");
    welcome->SetColor(0.0f, 0.0f, 0.0f);
    const Vec2 centre = Vec2(-0.1301f, -0.4052f) + Vec2(PixelsToWorldSize(4, 0).x, -PixelsToWorldSize(0, 1).y);
    welcome->SetCenter(centre);
    // The line is tilted about its own centre to follow the sign. The hit area is therefore given
    // as four separate corners, since an upright rectangle would not match the tilted text.
    welcome->SetRotationAbout(-0.22f, centre);
    welcome->SetHitQuad(Vec2(-0.2293f, -0.2473f), Vec2(-0.2864f, -0.3887f), Vec2(0.0323f, -0.4638f),
                        Vec2(0.0729f, -0.309f), false);
    // Button 5 shows the hover picture but has no click event; this text is what opens the players
    // dialog.
    welcome->SetClickEvent(EV_OPEN_PLAYERS);
  }

  if (cWindow* sign = gui->AddWindow(MENU_MAIN_SCREEN)) {
    cTexture* texture = FindTexture(L"data/ce/branding/ce_sign.png");
    sign->Create(1, 17, texture, Vec2(0, 0), GetTextureWorldSize(texture));
    sign->SetCenter(Vec2(-0.2624f, 0.333f));
  }
}

// Returns the first id in the list that is under the pointer, or -1. The bonus button is left out
// because it has its own sound and its own remembered state.
int cMainMenuCartridge::GetHoveredMainButton() {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* screen = gui != nullptr ? gui->GetMenu(MENU_MAIN_SCREEN) : nullptr;
  if (screen == nullptr) return -1;
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  for (int id : {5, 8, 9, 10, 11, 12, 13, 14}) {
    iGUIComponent* button = screen->GetComponent(id);
    if (button != nullptr && button->HitTest(pointer.x, pointer.y)) return id;
  }
  return -1;
}

int cMainMenuCartridge::GetHoveredBonusButton() {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* screen = gui != nullptr ? gui->GetMenu(MENU_MAIN_SCREEN) : nullptr;
  iGUIComponent* button = screen != nullptr ? screen->GetComponent(kBonusButton) : nullptr;
  if (button == nullptr) return -1;
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  // The 5 is only a mark for "hovered": callers compare the result with the stored one or test it
  // for being at least 0, and never use it as a component id.
  return button->HitTest(pointer.x, pointer.y) ? 5 : -1;
}

// Runs once per frame and does nothing while the screen is hidden. It stores the hover state
// first, since the light offsets at the end depend on it.
void cMainMenuCartridge::UpdateMainScreen() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || !gui->IsMenuShown(MENU_MAIN_SCREEN)) return;
  cGUIMenu* screen = gui->GetMenu(MENU_MAIN_SCREEN);
  // This also resets the value to -1 when the pointer leaves, so entering the same button again
  // counts as a new hover and plays the sound.
  hoveredMainButton = GetHoveredMainButton();
  hoveredBonusButton = GetHoveredBonusButton();

  // A button held and dragged into the left side bar of a wide screen is
  // released there, as if the player had let go.
  Vec2 pointer, designOrigin;
  GetMouseWorldPos(&pointer);
  GetVirtualOriginWorld(&designOrigin);
  if (plat::IsLeftButtonHeld() && pointer.x < designOrigin.x) {
    // The held state is cleared before the release is posted, so the condition fails on the next
    // frame and the release is not sent again.
    plat::ClearLeftButtonHeld();
    Post(EV_MOUSE_LEFT_UP).Unique();
  }
  // The players dialog's create button follows the name being typed.
  if (const cEditbox* box = frontend::FindEditbox(MENU_PLAYERS, 1); box != nullptr && box->HasFocus()) {
    OnEvent(EV_POLL_PLAYERS, nullptr, -1);
  }

  // The light flickers from a sum of waves; it is capped above only.
  animTimer.Update();
  const float t = animTimer.GetTime();
  // The fast waves have the larger weights and give the flicker, the slow cosines shift the
  // overall level. At t = 0 the terms add up to 0.125 + 0.125 + 0.1 + 0.2 + 0.05 + 0.02875 =
  // 0.62875.
  float r = (std::sin(25 * t) + 1) * 0.125f + (std::sin(10 * t) + 1) * 0.125f + (std::sin(5 * t) + 1) * 0.1f +
            (std::cos(1.5f * t) + 1) * 0.1f + (std::cos(t) + 1) * 0.025f + (std::cos(t) + 0.15f) * 0.025f;
  if (r > 1) r = 1;
  if (iGUIComponent* light = screen->GetComponent(kFlickerLight)) light->SetAlpha(r);
  // The flame follows the same value at half strength so that it never goes out: 0.62875 gives an
  // alpha of about 0.81.
  if (iGUIComponent* flame = screen->GetComponent(kFlame)) flame->SetAlpha(0.5f * r + 0.5f);

  // The backdrop drifts between (0.09, 0) and (0, -0.03), about 21 s a period.
  const float e = (std::sin(0.3f * t) + 1) / 2;
  const Vec2 sway(Lerp(0.09f, 0.0f, e), Lerp(0.0f, -0.03f, e));
  screen->SetOffsetGroup(0, sway, false);

  // While the bonus button is hovered, each light gets an offset of its own. The sway is part of
  // the sum so that the lights still move with the backdrop.
  if (hoveredBonusButton >= 0) {
    for (int i = 0; i < kLightCount; ++i) {
      if (iGUIComponent* light = screen->GetComponent(kFirstLight + i)) light->SetOffset(sway + lightJitter[i], false);
    }
  }
}

bool cMainMenuCartridge::OnMainScreenEvent(int id, int extraDesc) {
  cSoundEngine& sound = cSoundEngine::GetInstance();
  switch (id) {
    case EV_UPDATE_WELCOME_TEXT:
      UpdateWelcomeText();
      return true;
    case EV_MAIN_BUTTON_HOVER: {
      // The hover is routed before Update stores this frame's button, so a
      // sound plays once when the pointer enters a button.
      const int hovered = GetHoveredMainButton();
      // Hover events that arrive while the pointer stays on one button find the same id and make
      // no sound.
      if (hovered == hoveredMainButton) return true;
      hoveredMainButton = hovered;
      // Two quick hovers overlap on two copies of the sound.
      const int effect =
          sound.IsSoundPlaying(SND_MAIN_HOVER) && !sound.IsSoundPlaying(SND_MAIN_HOVER_2) ? SND_MAIN_HOVER_2
                                                                                          : SND_MAIN_HOVER;
      sound.StopSound(effect, 0.0f);
      sound.PlaySound(effect, 0.5f, 0.0f, 0.0f, 0, false);
      return true;
    }
    case EV_BONUS_BUTTON_HOVER: {
      const int hovered = GetHoveredBonusButton();
      if (hovered == hoveredBonusButton) return true;
      hoveredBonusButton = hovered;
      sound.StopSound(SND_BONUS_HOVER, 0.0f);
      sound.PlaySound(SND_BONUS_HOVER, 1.0f, 0.0f, 0.0f, 0, false);
      return true;
    }
    case EV_RESTART_BONUS_LIGHTS:
      RestartBonusLights();
      return true;
    case EV_BONUS_LIGHTS_FLICKER:
      FlickerBonusLights(extraDesc);
      return true;
    case EV_BONUS_LIGHTS_FADE:
      FadeBonusLights();
      return true;
    case EV_BONUS_LIGHTS_SETTLE:
      SettleBonusLights();
      return true;
    default:
      return false;
  }
}

// Called after each change of the current player. It does nothing without a screen or a profile,
// and the old text then remains.
void cMainMenuCartridge::UpdateWelcomeText() {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* screen = gui != nullptr ? gui->GetMenu(MENU_MAIN_SCREEN) : nullptr;
  iGUIComponent* component = screen != nullptr ? screen->GetComponent(kWelcomeText) : nullptr;
  cText* welcome = component != nullptr ? component->AsText() : nullptr;
  const cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  if (welcome == nullptr || profile == nullptr) return;
  const std::wstring text = profile->playerName + L" !";
  auto width = [welcome] {
    plat::Rect rect;
    welcome->GetTextRect(&rect);
    return PixelsToWorldSize(rect.right - rect.left, 0).x;
  };
  // The line must fit the sign: smaller italic faces for long names.
  welcome->SetFont(cFont::Find(FONT_TIMES_35_ITALIC));
  welcome->SetText(text.c_str());
  if (width() > kWelcomeMaxWidth) {
    welcome->SetFont(cFont::Find(FONT_TIMES_28_ITALIC));
    // The width is measured again in the middle face. The smallest face is the last choice and is
    // used without another test.
    if (width() > kWelcomeMaxWidth) welcome->SetFont(cFont::Find(FONT_TIMES_23_ITALIC));
  }
  // The placeholder profile of a first start has no name to greet.
  welcome->SetVisible(!plat::EqualNoCase(profile->playerName, cPlayerProfile::kDefaultName));
}

// Puts the lights into a known state and starts one new chain of events. It runs when the current
// player changes, because the chapter index decides whether the lights can be seen.
void cMainMenuCartridge::RestartBonusLights() {
  const cPlayerProfile* profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
  bonusLightsOn = profile != nullptr && profile->chapterindex == 1;
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* screen = gui != nullptr ? gui->GetMenu(MENU_MAIN_SCREEN) : nullptr;
  cEventManager& events = cEventManager::GetInstance();
  // Cancels six consecutive ids starting with this event. The chain's events have to be numbered
  // inside that run; one outside it would survive a restart, and two chains would blink at once.
  for (int id = EV_RESTART_BONUS_LIGHTS; id < EV_RESTART_BONUS_LIGHTS + 6; ++id) {
    events.CancelQueued(id);
  }
  if (screen == nullptr) return;
  for (int i = 0; i < kLightCount; ++i) {
    iGUIComponent* light = screen->GetComponent(kLightOrder[i]);
    if (light == nullptr) continue;
    light->ClearAlphaModifiers();
    // Off lights keep blinking unseen.
    if (!bonusLightsOn) light->PushAlphaModifier(0.0f);
    // Places 0, 2, 4 and 6 of kLightOrder start lit, which are lights 21, 23, 26 and 22; the
    // others start hidden.
    light->SetVisible(i % 2 == 0);
    // A fade may still be running from the interrupted round. It is stopped before the alpha is
    // set, so it cannot overwrite the new value.
    light->GetTransform()->StopAll();
    light->SetAlpha(1.0f);
  }
  Post(EV_BONUS_LIGHTS_FLICKER).Desc(kLightBlinks);
}

// Each call is one step that toggles the lights and posts the next with a count one lower. A
// negative count ends the blinking and hands over to the fade.
void cMainMenuCartridge::FlickerBonusLights(int blinksLeft) {
  if (blinksLeft < 0) {
    Post(EV_BONUS_LIGHTS_FADE).Desc(kLightBlinks);
    return;
  }
  cGUIManager* gui = cGUIManager::GetInstance();
  if (cGUIMenu* screen = gui != nullptr ? gui->GetMenu(MENU_MAIN_SCREEN) : nullptr) {
    for (int i = 0; i < kLightCount; ++i) {
      // Only visibility changes here, with alpha at 1, so lit and dark lights swap places on each
      // step.
      if (iGUIComponent* light = screen->GetComponent(kFirstLight + i)) light->SetVisible(!light->IsVisible());
    }
  }
  // Posted even if the screen was not found, so the chain does not break and picks up again when
  // the screen exists.
  Post(EV_BONUS_LIGHTS_FLICKER).Desc(blinksLeft - 1).After(kLightBlinkSeconds);
}

// Performs the swap of a blink gradually: lit lights fade out while dark ones fade in over the
// same time.
void cMainMenuCartridge::FadeBonusLights() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (cGUIMenu* screen = gui != nullptr ? gui->GetMenu(MENU_MAIN_SCREEN) : nullptr) {
    for (int i = 0; i < kLightCount; ++i) {
      iGUIComponent* light = screen->GetComponent(kFirstLight + i);
      if (light == nullptr) continue;
      if (light->IsVisible()) {
        light->GetTransform()->Fade(1.0f, 0.0f, kLightFadeSeconds, -1);
      } else {
        // A hidden light must be made visible to be seen fading in. Its alpha goes to 0 in the
        // same step so that it does not flash at full strength first.
        light->SetVisible(true);
        light->SetAlpha(0.0f);
        light->GetTransform()->Fade(0.0f, 1.0f, kLightFadeSeconds, -1);
      }
    }
  }
  Post(EV_BONUS_LIGHTS_SETTLE).Desc(0).After(kLightFadeSeconds);
}

// Turns the result of the fade back into plain visibility with full alpha, which is the form
// FlickerBonusLights works on.
void cMainMenuCartridge::SettleBonusLights() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (cGUIMenu* screen = gui != nullptr ? gui->GetMenu(MENU_MAIN_SCREEN) : nullptr) {
    for (int i = 0; i < kLightCount; ++i) {
      iGUIComponent* light = screen->GetComponent(kFirstLight + i);
      if (light == nullptr) continue;
      // The event is timed to the end of the fade, but the last step may not have quite landed.
      // The middle threshold tolerates that: 0.97 counts as lit and 0.03 as dark. It must be read
      // before the alpha is reset below.
      light->SetVisible(light->GetAlpha() >= 0.5f);
      light->GetTransform()->StopAll();
      light->SetAlpha(1.0f);
    }
  }
  // Closes the circle: after the rest the blinking starts again with the full count and goes on
  // until a restart cancels the queued event.
  Post(EV_BONUS_LIGHTS_FLICKER).Desc(kLightBlinks).After(kLightRestSeconds);
}
