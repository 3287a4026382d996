// Taking items. A scene hands the clicked object to the interface
// (EV_TAKE_ITEM); the interface shows the reward tip with the object's large
// picture and its name; when the player closes the tip the object's pick-up
// picture flies from the tip into the inventory bar. Hidden-object scenes
// use the same tip for their reward, and leave the scene when it closes.
// While the tip is open the object waits in the profile, so that a game
// left at that moment gives it on the next load.
#include "engine/core/Utils.h"
#include "engine/core/cPost.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "game/state/SceneEvents.h"  // EV_TAKE_ITEM, EV_REWARD_CLOSED
#include "game/state/cDialogFrameDesc.h"
#include "game/state/HOEvents.h"  // EV_SHOW_HO_LIST
#include "game/state/cHOPanelDesc.h"
#include "game/state/cInventoryObject.h"
#include "game/state/cInventoryObjectManager.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/ui/UIHOIds.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIInventoryIds.h"
#include "game/ui/UIItemEffect.h"
#include "game/ui/UINavigation.h"
#include "game/ui/UIRewardIds.h"
#include "game/ui/cUICartridge.h"

namespace {

// The lines the reward tip reports its errors with.

constexpr float kInputResumeSeconds = 0.85f;  // the closing click reaches nothing meanwhile
constexpr int kFormatCentredWrapped = 21;
constexpr int kTextureFilterLinear = 2;
// A list still this visible is showing when the tip closes.
constexpr float kListShownAlpha = 0.1f;

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

// A text of the tip: 270 by 42 pixels, centred on `centre`, in the tip's colour.
cText* AddTipText(int id, int fontId, const wchar_t* text, Vec2 centre) {
  cText* label = cGUIManager::GetInstance()->AddText(MENU_REWARD_TIP);
  if (label == nullptr) return nullptr;
  label->Create(0, id, cFont::Find(fontId), kFormatCentredWrapped, Vec2(0, 0), PixelsToWorldSize(270, 42), text);
  label->SetColor255(223, 193, 130);
  label->SetShadow(0.75f, Vec2(0.001f, 0.001f), 0xFF000000u, Vec2(1, 1));
  label->SetCenter(centre);
  return label;
}

Vec2 Below(Vec2 centre, int pixels) { return Vec2(centre.x, centre.y - PixelsToWorldSize(0, pixels).y); }

void AddTipFrame() {
  cDialogFrameDesc frame;
  frame.width = 365;
  frame.height = 400;
  frame.menuId = MENU_REWARD_TIP;
  frame.firstComponentId = CMP_REWARD_FRAME_FIRST;
  frame.centerX = 512;
  frame.centerY = 384;
  frame.closeButton = true;
  frame.closeEvent = EV_REWARD_CLOSED;
  frame.decorUpper = false;
  frame.title = false;
  Post(EV_BUILD_DIALOG_FRAME).Data(&frame);
}

}  // namespace

// The shade, the panel, the two headings, the object's name and the close
// button, then the frame the main menu builds (it is active while the
// interface loads, so the frame exists when the request returns). The
// objects' pictures are added the first time each is shown.
void cUICartridge::BuildRewardTip() {
  cGUIManager* gui = cGUIManager::GetInstance();
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  if (cWindow* shade = gui->AddWindow(MENU_REWARD_TIP)) {
    shade->Create(0, CMP_REWARD_SHADE, GetNullTexture(), origin, PixelsToWorldSize(1024, 768));
    shade->SetColor(0, 0, 0);
    shade->PushAlphaModifier(0.8f);
  }
  Vec2 centre;
  VirtualToWorld(&centre, 512, 384);
  if (cWindow* panel = gui->AddWindow(MENU_REWARD_TIP)) {
    cTexture* picture = uihelp::Picture(L"data/UI/uioptionsbg.png");
    const Vec2 size = GetTextureWorldSize(picture);
    panel->Create(0, CMP_REWARD_PANEL, picture, Vec2(0, 0), Vec2(size.x * 0.75f, size.y * 0.75f));
    panel->SetTextureFilter(kTextureFilterLinear);
    panel->SetCenter(centre);
  }
  AddTipText(CMP_REWARD_TITLE, FONT_TIMES_23, uihelp::Text(L"rewardtip0"), Below(centre, -100));
  if (cText* name = AddTipText(CMP_REWARD_NAME, FONT_TIMES_21, uihelp::Text(L"rewardtip0"), Below(centre, 100)))
    name->SaveState();
  if (cButton* close = gui->AddButton(MENU_REWARD_TIP)) {
    cTexture* normal = uihelp::Picture(L"data/mainmenu/close0.png");
    close->Create(0, CMP_REWARD_CLOSE, normal, uihelp::Picture(L"data/mainmenu/close1.png"),
                  uihelp::Picture(L"data/mainmenu/close2.png"), Vec2(0, 0), GetTextureWorldSize(normal));
    close->SetCenter(Below(centre, 135));
    close->SetClickEvent(EV_REWARD_CLOSED);
  }
  AddTipText(CMP_REWARD_HEADING, FONT_TIMES_30, uihelp::Text(L"rewardtip1"), Below(centre, -150));
  AddTipFrame();
  if (cGUIMenu* tip = gui->GetMenu(MENU_REWARD_TIP)) tip->SaveOrder();
}

bool cUICartridge::OnRewardEvent(int id, void* extraData) {
  switch (id) {
    case EV_TAKE_ITEM: OnTakeItem(static_cast<iGUIComponent*>(extraData)); return true;
    case EV_SHOW_REWARD: OnShowReward(static_cast<const cRewardDesc*>(extraData)); return true;
    case EV_REWARD_CLOSED: OnRewardClosed(); return true;
    case EV_REWARD_INPUT_RESUME: OnRewardInputResume(); return true;
    case EV_ITEM_TO_INVENTORY: OnItemToInventory(static_cast<iGUIComponent*>(extraData)); return true;
    default: return false;
  }
}

// The object leaves the scene at once and counts as found before the tip
// shows; an object taken in a location never leaves the location after it.
void cUICartridge::OnTakeItem(iGUIComponent* component) {
  if (component == nullptr) {
    uihelp::LogError(uicartridge_log::kTakeWithoutComponent);
    return;
  }
  component->SetVisible(false);
  component->SetEnabled(false);
  cRewardDesc reward;
  reward.itemId = component->GetId();
  reward.goBackAfter = false;
  if (cPlayerProfile* profile = Profile()) profile->AddFoundInvObject(reward.itemId);
  Post(EV_SHOW_REWARD).Data(&reward);
}

void cUICartridge::OnShowReward(const cRewardDesc* reward) {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui->IsMenuShown(MENU_REWARD_TIP)) return;
  if (reward == nullptr) {
    uihelp::LogError(uicartridge_log::kShowWithoutRecord);
    return;
  }
  // In a hidden-object scene the panel goes out of sight while the tip shows.
  if (panelMode == 1) Post(EV_LOCK_PANEL);
  rewardDesc = *reward;
  Post(EV_OPEN_DIALOG).Desc(MENU_REWARD_TIP);
  cGUIMenu* tip = gui->GetMenu(MENU_REWARD_TIP);
  if (tip == nullptr) return;
  for (int i = 0; i < tip->GetComponentCount(); ++i) {
    iGUIComponent* c = tip->GetComponentAt(i);
    if (c->GetGroup() == REWARD_PICTURE_GROUP) c->SetVisible(false)->SetEnabled(false);
  }
  if (iGUIComponent* close = tip->GetComponent(CMP_REWARD_CLOSE)) close->SetOffset(Vec2(0, 0), false);
  if (reward->itemId < 0) return;  // the tip without a picture, its texts as they are
  cInventoryObject* object = cInventoryObjectManager::GetInstance().FindById(reward->itemId);
  if (object == nullptr) {
    uihelp::LogError(uicartridge_log::kShowUnknownItem);
    return;
  }
  if (cPlayerProfile* profile = Profile()) profile->waitingInvItem = reward->itemId;
  uihelp::RestartSound(SND_UI_REWARD);
  ShowRewardPicture(*tip, *object);
}

// The object's picture (one window per object, kept and reused) on the
// panel, with its name under it; both displaced as the object asks.
void cUICartridge::ShowRewardPicture(cGUIMenu& tip, const cInventoryObject& object) {
  Vec2 centre(0, 0);
  if (iGUIComponent* panel = tip.GetComponent(CMP_REWARD_PANEL)) panel->GetCenter(&centre);
  cTexture* texture = FindTexture(object.GetRewardImagePath());
  iGUIComponent* picture = tip.GetComponent(object.GetId());
  if (picture == nullptr) {
    cWindow* window = cGUIManager::GetInstance()->AddWindow(MENU_REWARD_TIP);
    if (window == nullptr) return;
    window->Create(REWARD_PICTURE_GROUP, object.GetId(), texture, Vec2(0, 0), *object.GetRewardImageSize());
    window->SetTextureFilter(kTextureFilterLinear);
    picture = window;
  } else if (cWindow* window = picture->AsWindow()) {
    window->SetTexture(texture);
    picture->SetSize(*object.GetRewardImageSize());
  }
  picture->SetCenter(centre);
  picture->SetVisible(true)->SetEnabled(true);
  Vec2 offset;
  picture->SetOffset(*object.GetRewardImageOffset(&offset), false);
  if (iGUIComponent* title = tip.GetComponent(CMP_REWARD_TITLE)) title->SetVisible(true);
  if (iGUIComponent* c = tip.GetComponent(CMP_REWARD_NAME)) {
    if (cText* name = c->AsText()) name->SetText(object.GetText() != nullptr ? object.GetText() : L"");
    c->RestoreState();
    c->SetOffset(*object.GetRewardTextOffset(&offset), false);
  }
}

// The close button or the frame's: the object flies into the bar while no
// click reaches anything for 0.85 s, so that the closing click cannot press
// what lies under the tip.
void cUICartridge::OnRewardClosed() {
  Post(EV_PLAY_CLOSE_SOUND);
  cPlayerProfile* profile = Profile();
  if (profile != nullptr) profile->waitingInvItem = -1;
  cGUIManager* gui = cGUIManager::GetInstance();
  if (rewardDesc.itemId >= 0) {
    if (panelMode == 1) {
      // The round is over: the panel comes back in inventory mode.
      Post(EV_SCENE_BACK_TARGET).Desc(uinav::BackTarget());
      Post(EV_LOCK_PANEL);
      UpdatePanelSlide();
      panelReleasePending = false;
    } else {
      Post(EV_LOCK_PANEL);
      UpdatePanelSlide();
      panelReleasePending = true;  // released when the flight lands
    }
    iGUIComponent* picture = uihelp::Find(MENU_REWARD_TIP, rewardDesc.itemId);
    Post(EV_ITEM_TO_INVENTORY).Data(picture).Desc(picture != nullptr ? picture->GetInputChannel() : -1);
    rewardDesc.itemId = -1;
    gui->HideMenu(MENU_REWARD_TIP);
    HideFinishedHOList();
  }
  gui->HideMenu(MENU_REWARD_TIP);
  gui->SetInputRect(-1.0f, -1.0f, -1.0f, -1.0f);
  Post(EV_REWARD_INPUT_RESUME).After(kInputResumeSeconds);
}

// The reward of a finished round hides the list that is still showing.
void cUICartridge::HideFinishedHOList() {
  cHiddenObjectManager* manager = hoList.GetManager();
  iGUIComponent* first = uihelp::Find(MENU_UI_PANEL, CMP_HO_ENTRY_BASE);
  if (manager == nullptr || first == nullptr || !first->IsVisible() || first->GetEffectiveAlpha() <= kListShownAlpha)
    return;
  cHOPanelDesc hide;
  hide.manager = manager;
  Post(EV_SHOW_HO_LIST).Data(&hide);
}

void cUICartridge::OnRewardInputResume() {
  cGUIManager::GetInstance()->SetInputRect(-1.0f, 1.0f, 1.0f, -1.0f);
  if (rewardDesc.goBackAfter) Post(EV_GO_BACK);
}

// The object joins the profile's lists at once and its pick-up picture
// flies from the tip's picture into the bar under the input lock.
void cUICartridge::OnItemToInventory(iGUIComponent* picture) {
  if (picture == nullptr) {
    uihelp::LogError(__LINE__);
    return;
  }
  const int itemId = picture->GetId();
  cPlayerProfile* profile = Profile();
  if (profile != nullptr) profile->AddFoundInvObject(itemId);
  itemFollow = false;
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->ShowMenu(MENU_FLAG_ITEM_EFFECT, false, false);
  if (profile != nullptr && profile->IsInInventoryBar(itemId)) uihelp::LogError(uicartridge_log::kItemAlreadyInBar);
  cInventoryObject* object = cInventoryObjectManager::GetInstance().FindById(itemId);
  if (object == nullptr) {
    // Without the object nothing flies: the lock goes again at once, so
    // that the game stays playable.
    AbandonFlight(uicartridge_log::kUnknownItemToBar);
    return;
  }
  if (profile != nullptr) profile->AddInventoryItem(object, true);
  if (profile == nullptr || profile->heldItems.empty()) {
    AbandonFlight({uicartridge_log::kSource, __LINE__});
    return;
  }
  picture->SetVisible(false)->SetEnabled(false);
  gui->HideMenu(MENU_ITEM_EFFECT);
  gui->ShowMenu(MENU_ITEM_EFFECT, false, true);
  if (iGUIComponent* image = uihelp::Find(MENU_ITEM_EFFECT, uiitemfx::kImage)) {
    image->RestoreState();
    if (cGUITransform* tweens = image->PeekTransform()) tweens->StopAll();
    image->SetVisible(true);
    image->SetSize(*object->GetPickupImageSize());
    Vec2 centre;
    picture->GetCenter(&centre);
    const Vec2* offset = picture->GetOffset();
    image->SetCenter(Vec2(centre.x + offset->x, centre.y + offset->y));
    if (cWindow* window = image->AsWindow()) window->SetTexture(FindTexture(object->GetPickupImagePath()));
    OnEvent(EV_FLY_ITEM_TO_BAR, nullptr, -1);
    image->SetEnabled(false);
  }
  Post(EV_SAVE);
}
