/*
 * Builds bordered dialog frames and the bonus notice out of GUI components, and opens and closes
 * dialogs in steps that it posts to itself as events. OpenDialog puts a menu in the shown list but
 * keeps it invisible until EV_ENABLE_DIALOG comes back. CloseDialog disables the menu at once and
 * hides it some frames later through EV_HIDE_CLOSED_DIALOG. Both share pendingHides, the list of
 * closes still under way, so that reopening a dialog cancels its hiding. The menu of a frame or
 * dialog has to exist before these calls.
 */
#include "game/frontend/cDialogService.h"

#include <algorithm>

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
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/MainMenuCartridgeLog.h"

namespace {

// Design pixels (x right, y up) as a world-space vector.

// One picture of a frame: its texture and its box in design pixels, the
// top-left corner relative to the frame's centre.
struct cFramePiece {
  // The piece number is added to the request's firstComponentId to give the component's id, and it
  // also decides how the piece is turned or tiled.
  int piece;
  const wchar_t* texture;
  int x, y, width, height;
  bool wanted;
};

// The edges repeat their texture once per 32 pixels of length; the bottom
// and right edges show it turned over, so that the frame is symmetric.
void SetEdgeTexCoords(iGUIComponent* c, int piece, int w, int h) {
  // The 128 pixels taken off are the two 64-pixel corners. A frame 512 wide has a top edge of 384
  // pixels, which shows its texture 12 times.
  const float along = static_cast<float>(w - 128) / 32.0f;
  const float down = static_cast<float>(h - 128) / 32.0f;
  // Called for every piece, so corners, decorations and the rest leave here. The test needs the
  // four edges to lie together in the enum, from PIECE_TOP to PIECE_RIGHT.
  if (piece < cDialogService::PIECE_TOP || piece > cDialogService::PIECE_RIGHT) return;
  c->SetBlendMode(true, false, false, false);
  switch (piece) {
    case cDialogService::PIECE_TOP:
    case cDialogService::PIECE_BOTTOM:
      c->SetTexCoord(0, Vec2(0, 1));
      c->SetTexCoord(1, Vec2(0, 0));
      c->SetTexCoord(2, Vec2(along, 1));
      c->SetTexCoord(3, Vec2(along, 0));
      if (piece == cDialogService::PIECE_BOTTOM) c->GetTransform()->FlipVertical();
      break;
    case cDialogService::PIECE_LEFT:
    case cDialogService::PIECE_RIGHT: {
      // On the right edge u runs from 0 to -1 instead of 0 to 1, which mirrors the repeating
      // texture.
      const float u = piece == cDialogService::PIECE_LEFT ? 1.0f : -1.0f;
      c->SetTexCoord(0, Vec2(0, down));
      c->SetTexCoord(1, Vec2(0, 0));
      c->SetTexCoord(2, Vec2(u, down));
      c->SetTexCoord(3, Vec2(u, 0));
      break;
    }
    default:
      break;
  }
}

// The corners are one picture turned four ways.
void TurnCorner(iGUIComponent* c, int piece) {
  cGUITransform* t = c->GetTransform();
  if (t == nullptr) return;
  // The picture is used as it is for the top left. The bottom right passes both tests and is
  // flipped both ways, and pieces that are not corners pass neither.
  if (piece == cDialogService::PIECE_TOP_RIGHT || piece == cDialogService::PIECE_BOTTOM_RIGHT) t->FlipHorizontal();
  if (piece == cDialogService::PIECE_BOTTOM_RIGHT || piece == cDialogService::PIECE_BOTTOM_LEFT) t->FlipVertical();
}

iGUIComponent* AddCloseButton(cGUIManager* gui, const cDialogFrameDesc& desc, int x, int y) {
  cButton* button = gui->AddButton(desc.menuId);
  if (button == nullptr) return nullptr;
  cTexture* normal = FindTexture(L"data/ui/border_close0.png");
  // The button takes its size from its normal picture, which is why the frame's table gives it a
  // width and height of 0.
  Vec2 size;
  normal->GetWorldSize(&size);
  button->Create(0, desc.firstComponentId + cDialogService::PIECE_CLOSE, normal,
                 FindTexture(L"data/ui/border_close1.png"), FindTexture(L"data/ui/border_close2.png"),
                 PixelsToWorldSize(x, y) + Vec2(0.001f, 0.002f), size);
  button->SetPixelHitTest(true, 0.0f);
  button->SetClickEvent(cDialogService::EV_DIALOG_FRAME_CLOSE_CLICKED);
  // The channel only stores the requester's close event: every frame's
  // button posts the same click event, and the service posts this one.
  button->SetInputChannel(desc.closeEvent);
  return button;
}

}  // namespace

void cDialogService::BuildDialogFrame(const cDialogFrameDesc* desc) {
  if (desc == nullptr) {
    LogError(mainmenucartridge_log::kFrameWithoutRequest);
    return;
  }
  cGUIManager* gui = cGUIManager::GetInstance();
  // The frame is added to a menu the requester has already created, and none is created here.
  if (gui == nullptr || gui->GetMenu(desc->menuId) == nullptr) {
    LOG_ERROR();
    return;
  }
  const int w = desc->width;
  const int h = desc->height;
  const int left = -(w / 2);  // truncated toward zero: an odd width's right edge ends a pixel further
  const int top = h / 2;
  const wchar_t* corner = L"data/ui/border_0.png";
  const wchar_t* side = L"data/ui/border_1.png";
  const wchar_t* edge = L"data/ui/border_2.png";
  // With 512 x 384, left is -256 and top 192. The top edge starts at -192, is 384 long and ends at
  // 192, where the right corner begins. The bottom edge starts at 192 + 32 - 384 = -160 and
  // reaches down to -192. Width and height have to be above 128 for the edges to have any length.
  const cFramePiece pieces[] = {
      {PIECE_TOP_LEFT, corner, left, top, 64, 64, true},
      {PIECE_TOP, edge, left + 64, top, w - 128, 32, true},
      {PIECE_LEFT, side, left, top - 64, 16, h - 128, true},
      {PIECE_BOTTOM, edge, left + 64, top + 32 - h, w - 128, 32, true},
      {PIECE_RIGHT, side, left + w - 16, top - 64, 16, h - 128, true},
      {PIECE_TOP_RIGHT, corner, -left - 64, top, 64, 64, true},
      {PIECE_BOTTOM_RIGHT, corner, -left - 64, -top + 64, 64, 64, true},
      {PIECE_BOTTOM_LEFT, corner, left, -top + 64, 64, 64, true},
      {PIECE_CLOSE, nullptr, -left - 52, top + 12, 0, 0, desc->closeButton},
      {PIECE_DECOR_UPPER, L"data/ui/border_decor_upper.png", -128, top + 126, 256, 128, desc->decorUpper},
      {PIECE_DECOR_TOP_LEFT, L"data/ui/border_decor_topleft.png", left - 40, top + 40, 128, 128, desc->decorTopLeft},
      {PIECE_DECOR_TOP_RIGHT, L"data/ui/border_decor_topRIGHT.png", -left - 90, top + 40, 128, 128,
       desc->decorTopRight},
      {PIECE_DECOR_BOTTOM_LEFT, L"data/ui/border_decor_bottomleft.png", left - 40, 90 - top, 128, 128,
       desc->decorBottomLeft},
      {PIECE_DECOR_BOTTOM_RIGHT, L"data/ui/border_decor_bottomRIGHT.png", -left - 90, 90 - top, 128, 128,
       desc->decorBottomRight},
      {PIECE_TITLE, L"data/ui/border_title.png", -128, top + 18, 256, 64, desc->title},
  };
  Vec2 centre;
  VirtualToWorld(&centre, desc->centerX, desc->centerY);

  for (const cFramePiece& p : pieces) {
    if (!p.wanted) continue;  // its id stays free; the next pieces keep their own
    iGUIComponent* component = nullptr;
    if (p.piece == PIECE_CLOSE) {
      component = AddCloseButton(gui, *desc, p.x, p.y);
    } else if (cWindow* window = gui->AddWindow(desc->menuId)) {
      component = window->Create(0, desc->firstComponentId + p.piece, FindTexture(p.texture), PixelsToWorldSize(p.x, p.y),
                                 PixelsToWorldSize(p.width, p.height));
    }
    // The first piece that cannot be created ends the work, and those added before it stay in the
    // menu.
    if (component == nullptr) return;
    // The boxes in the table are relative to the frame's centre, and this offset moves them to the
    // requested place on the screen.
    component->SetOffset(centre, true);
    SetEdgeTexCoords(component, p.piece, w, h);
    TurnCorner(component, p.piece);
  }
}

// Creates a menu of its own with four components: 0 the dark shade, 1 the picture, 2 the text and
// 3 the close button. A part that cannot be added is left out, and a null text becomes an empty
// one.
void cDialogService::BuildBonusNotice(cFont* font, const wchar_t* text) {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_BONUS_NOTICE) == nullptr) {
    LOG_ERROR();
    return;
  }
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  if (cWindow* shade = gui->AddWindow(MENU_BONUS_NOTICE)) {
    shade->Create(1, 0, nullptr, origin, PixelsToWorldSize(1024, 1024));
    shade->SetColor(0.0f, 0.0f, 0.0f);
    // Black at three quarters strength darkens what lies behind the notice without covering it
    // fully.
    shade->PushAlphaModifier(0.75f);
    shade->SetEnabled(false);
  }
  if (cWindow* picture = gui->AddWindow(MENU_BONUS_NOTICE)) {
    cTexture* texture = FindTexture(L"data/extras/bonusna.png");
    Vec2 size, centre;
    texture->GetWorldSize(&size);
    VirtualToWorld(&centre, 512, 355);
    picture->Create(0, 1, texture, Vec2(0, 0), size);
    // Placed by its centre, so a picture of another size stays in the same spot. The close button
    // below is handled the same way.
    picture->SetCenter(centre);
  }
  if (cText* label = gui->AddText(MENU_BONUS_NOTICE)) {
    static constexpr int kCentredWrapped = 17;
    label->Create(0, 2, font, kCentredWrapped, Vec2(0, 0), Vec2(0.9f, 0.1f), text != nullptr ? text : L"");
    label->SetCenter(Vec2(0.0113f, -0.3691f));
    label->SetColor255(25, 20, 17);
    label->SetOutline(0.99f, 1, ColorARGB(255, 156, 128, 86));
  }
  if (cButton* close = gui->AddButton(MENU_BONUS_NOTICE)) {
    cTexture* normal = FindTexture(L"data/mainmenu/close0.png");
    Vec2 size;
    normal->GetWorldSize(&size);
    close->Create(0, 3, normal, FindTexture(L"data/mainmenu/close1.png"), FindTexture(L"data/mainmenu/close2.png"),
                  Vec2(0, 0), size);
    close->SetCenter(Vec2(0.0f, -0.4894f));
    close->SetClickEvent(EV_CLOSE_BONUS_NOTICE);
  }
}

// True means that the event belongs to this service, even when handling it failed and was logged.
// False tells the caller that it was not dealt with here.
bool cDialogService::OnEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_BUILD_DIALOG_FRAME:
      BuildDialogFrame(static_cast<const cDialogFrameDesc*>(extraData));
      return true;
    case EV_DIALOG_FRAME_CLOSE_CLICKED:
      if (extraData == nullptr) return true;
      Post(EV_PLAY_CLOSE_SOUND);
      // For example, a request with closeEvent 500 stores 500 in its button's channel, a click
      // brings it here as extraDesc, and 500 is posted after the sound.
      Post(extraDesc);  // the requester's close event, kept as the button's channel
      return true;
    case EV_OPEN_DIALOG:
      OpenDialog(extraDesc);
      return true;
    case EV_ENABLE_DIALOG: {
      // The event carries the transform of the menu's first component, and the menu is reached
      // from it through that component.
      const cGUITransform* transform = static_cast<const cGUITransform*>(extraData);
      iGUIComponent* first = transform != nullptr ? transform->GetComponent() : nullptr;
      cGUIMenu* menu = first != nullptr ? first->GetMenu() : nullptr;
      if (menu == nullptr) {
        LOG_ERROR();
        return true;
      }
      menu->SetVisible(true);
      menu->SetEnabled(true);
      return true;
    }
    case EV_CLOSE_DIALOG:
      CloseDialog(extraDesc);
      return true;
    case EV_HIDE_CLOSED_DIALOG:
      HideClosedDialog(extraData, extraDesc);
      return true;
    case EV_PLAY_OPEN_SOUND:
    case EV_PLAY_CLOSE_SOUND: {
      // Stopped first: playing a sound that still plays would be ignored,
      // and a second request must start it again.
      const int sound = id == EV_PLAY_OPEN_SOUND ? SND_DIALOG_OPEN : SND_DIALOG_CLOSE;
      cSoundEngine& engine = cSoundEngine::GetInstance();
      engine.StopSound(sound, 0.0f);
      engine.PlaySound(sound, id == EV_PLAY_OPEN_SOUND ? 0.5f : 1.0f, 0.0f, 0.0f, 0, false);
      return true;
    }
    case EV_HIDE_FADED_COMPONENT: {
      const cGUITransform* transform = static_cast<const cGUITransform*>(extraData);
      iGUIComponent* component = transform != nullptr ? transform->GetComponent() : nullptr;
      if (component == nullptr) {
        LOG_ERROR();
        return true;
      }
      component->SetVisible(false);
      return true;
    }
    default:
      return false;
  }
}

void cDialogService::OpenDialog(int menuId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui != nullptr ? gui->GetMenu(menuId) : nullptr;
  if (menu == nullptr) {
    LOG_ERROR();
    return;
  }
  // A dialog opened again before its close has hidden it stays open.
  std::erase_if(pendingHides, [menuId](const auto& pending) { return pending.first == menuId; });
  // The menu joins the shown list first and is then held back, disabled and invisible, until the
  // posted EV_ENABLE_DIALOG is handled.
  gui->ShowMenu(menuId, false, false);
  menu->SetEnabled(false);
  menu->SetVisible(false);
  iGUIComponent* first = menu->GetComponentAt(0);
  if (first == nullptr) {
    // Nothing to carry the second step: an empty menu is opened at once.
    menu->SetVisible(true);
    menu->SetEnabled(true);
    return;
  }
  Post(EV_ENABLE_DIALOG).Data(first->GetTransform());
}

void cDialogService::CloseDialog(int menuId) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cGUIMenu* menu = gui != nullptr ? gui->GetMenu(menuId) : nullptr;
  if (menu == nullptr || !gui->IsMenuShown(menuId)) {
    LOG_ERROR();
    return;
  }
  // Disabled straight away, while hiding waits for the posted event.
  menu->SetEnabled(false);
  iGUIComponent* first = menu->GetComponentAt(0);
  cGUITransform* transform = first != nullptr ? first->GetTransform() : nullptr;
  // An earlier close of the same menu is replaced, so the list holds at most one entry per menu.
  std::erase_if(pendingHides, [menuId](const auto& pending) { return pending.first == menuId; });
  // The transform is the key by which HideClosedDialog finds the menu again. A menu without
  // components is entered with null and found by null.
  pendingHides.emplace_back(menuId, transform);
  Post(EV_HIDE_CLOSED_DIALOG).Data(transform);
}

void cDialogService::HideClosedDialog(void* extraData, int extraDesc) {
  // The event passes here twice. The first time its number is below 1, and it is posted again with
  // 1 to arrive two frames later; the second time the menu is really hidden.
  if (extraDesc < 1) {
    Post(EV_HIDE_CLOSED_DIALOG).Data(extraData).Desc(1).AfterFrames(2);
    return;
  }
  // The pointer is compared but never followed here, so the search does not depend on the
  // transform still existing.
  auto pending = std::find_if(pendingHides.begin(), pendingHides.end(),
                              [extraData](const auto& p) { return p.second == extraData; });
  if (pending == pendingHides.end()) return;  // opened again since
  // Copied out first, because erasing the entry makes the iterator invalid.
  const int menuId = pending->first;
  pendingHides.erase(pending);
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->HideMenu(menuId);
}
