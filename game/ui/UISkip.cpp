/*
 * Builds the skip button of the bottom panel and the dialog that asks the player to confirm a
 * skip. Nothing here answers a click: each button only carries the event it raises, and the
 * confirm frame itself is requested by event. Both builders share one button helper, which leaves
 * placing to its caller. A component that cannot be added is skipped, and the rest is still built.
 */
#include "game/ui/UISkip.h"

#include "engine/core/Utils.h"
#include "engine/core/cPost.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "game/state/cDialogFrameDesc.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIRewardIds.h"

namespace uiskip {

namespace {

constexpr int kFormatCentredWrapped = 21;

cButton* AddButton(int menuId, int id, const wchar_t* normal, const wchar_t* hover, const wchar_t* pressed) {
  cButton* button = cGUIManager::GetInstance()->AddButton(menuId);
  if (button == nullptr) return nullptr;
  cTexture* picture = uihelp::Picture(normal);
  // The normal picture alone sets the size for all three states. The zero position is provisional,
  // so callers must centre the button afterwards.
  button->Create(0, id, picture, uihelp::Picture(hover), uihelp::Picture(pressed), Vec2(0, 0),
                 GetTextureWorldSize(picture));
  return button;
}

void AddConfirmFrame() {
  cDialogFrameDesc frame;
  frame.width = 468;
  frame.height = 238;
  frame.menuId = MENU_SKIP_CONFIRM;
  frame.firstComponentId = CMP_SKIP_CONFIRM_FRAME_FIRST;
  frame.centerX = 512;
  frame.centerY = 384;
  frame.closeButton = true;
  // The frame's close button raises the same event as the No button, so closing the dialog counts
  // as declining.
  frame.closeEvent = EV_SKIP_CONFIRM_NO;
  frame.decorUpper = false;
  frame.decorTopLeft = false;
  frame.decorTopRight = true;
  frame.decorBottomLeft = false;
  frame.decorBottomRight = false;
  frame.title = false;
  Post(EV_BUILD_DIALOG_FRAME).Data(&frame);
}

}  // namespace

void BuildSkipButton() {
  cButton* button =
      AddButton(MENU_UI_PANEL, CMP_SKIP_BUTTON, L"data/ui/uiskip.png", L"data/ui/uiskip1.png", L"data/ui/uiskip2.png");
  if (button == nullptr) return;
  button->SetClickEvent(EV_SKIP_BUTTON_CLICKED);
  // Hidden and disabled before the state is saved, so returning to the saved state also puts the
  // button away.
  button->SetVisible(false);
  button->SetEnabled(false);
  button->SetCenter(Vec2(-0.6894f, -0.5495f));
  button->SaveState();
}

void BuildSkipConfirm() {
  cGUIManager* gui = cGUIManager::GetInstance();
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  if (cWindow* shade = gui->AddWindow(MENU_SKIP_CONFIRM)) {
    shade->Create(0, CMP_SKIP_CONFIRM_SHADE, GetNullTexture(), origin, PixelsToWorldSize(1024, 1024));
    shade->SetColor(0, 0, 0);
    // Black at 0.8 opacity lets a fifth of the picture beneath show through.
    shade->PushAlphaModifier(0.8f);
  }
  if (cWindow* panel = gui->AddWindow(MENU_SKIP_CONFIRM)) {
    cTexture* picture = uihelp::Picture(L"data/UI/uigenericmenubg.png");
    panel->Create(1, CMP_SKIP_CONFIRM_PANEL, picture, Vec2(0, 0), GetTextureWorldSize(picture));
    Vec2 centre;
    // The same design pixel as the frame's centre; move both together or the frame no longer
    // surrounds the panel.
    VirtualToWorld(&centre, 512, 384);
    panel->SetCenter(centre);
  }
  if (cButton* yes = AddButton(MENU_SKIP_CONFIRM, CMP_SKIP_CONFIRM_YES, L"data/mainmenu/yes0.png",
                               L"data/mainmenu/yes1.png", L"data/mainmenu/yes2.png")) {
    yes->SetClickEvent(EV_SKIP_CONFIRM_YES);
    yes->SetPixelHitTest(true, 0.0f);
    yes->SetCenter(Vec2(-0.1451f, -0.0774f));
  }
  if (cButton* no = AddButton(MENU_SKIP_CONFIRM, CMP_SKIP_CONFIRM_NO, L"data/mainmenu/no0.png",
                              L"data/mainmenu/no1.png", L"data/mainmenu/no2.png")) {
    no->SetClickEvent(EV_SKIP_CONFIRM_NO);
    no->SetPixelHitTest(true, 0.0f);
    no->SetCenter(Vec2(0.1481f, -0.0774f));
  }
  if (cText* question = gui->AddText(MENU_SKIP_CONFIRM)) {
    question->Create(0, CMP_SKIP_CONFIRM_TEXT, cFont::Find(FONT_TIMES_28), kFormatCentredWrapped, Vec2(0, 0),
                     Vec2(0.45f, 0.25f), uihelp::Text(L"skipconfirm"));
    // Centring puts the box's lower edge at 0.0474 - 0.125 = -0.0776, level with the button
    // centres, so a longer question can run into the buttons.
    question->SetCenter(Vec2(0.0068f, 0.0474f));
    question->SetColor255(223, 193, 130);
    question->SetShadow(0.75f, Vec2(0.001f, 0.001f), 0xFF000000u, Vec2(1, 1));
  }
  AddConfirmFrame();
  // Saved last, so that the states hold the final positions and colours.
  if (cGUIMenu* menu = gui->GetMenu(MENU_SKIP_CONFIRM)) menu->SaveAllStates();
}

}  // namespace uiskip
