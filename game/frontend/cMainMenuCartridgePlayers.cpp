// The main menu's side of the player profiles: the players dialog (create,
// select, delete), the first-player dialog of a first start, the delete
// confirmation, the typing clicks of the name boxes and the notice that
// names the profile files that could not be read. The profile database
// does the work on files.
#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cCheckbox.h"
#include "engine/gui/cEditbox.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/FrontendBuild.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/MainMenuCartridgeLog.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "platform/system/Text.h"

using namespace frontend;

namespace {

// Errors whose place the player's support needs to find.

// Components of the players dialog.
enum : int {
  // The bases kFirstLabel, kFirstSlot and kFirstDelete are added to a slot index, so slot 2 owns
  // label 12, checkbox 22 and delete button 32. Each base needs at least kSlots unused ids from
  // its own value on. kNameBox and kCreate also serve the first-player dialog, which builds its
  // box and button under the same ids.
  kTitle = 0,
  kNameBox = 1,
  kCreate = 2,
  kClose = 3,
  kNewPlayerText = 4,
  kFirstLabel = 10,
  kFirstSlot = 20,
  kFirstDelete = 30,
  kFullWarning = 44,
  kDialogTitle = 50,
  kPollArea = 111,
};
// Components of the first-player dialog and the delete confirmation.
enum : int { kNewPlayerPrompt = 0, kConfirmText = 2 };
constexpr int kSlots = cPlayerProfileDB::kMaxProfiles;

constexpr float kCreateDimmed = 0.35f;      // the players dialog's create button
constexpr float kFirstCreateDimmed = 0.5f;  // the first-player dialog's
// During these delays the dialog is still on screen while its menu is already disabled, so the
// player sees the result but cannot click a second time before the close event runs.
constexpr float kSelectCloseSeconds = 0.3f;
constexpr float kCreateCloseSeconds = 0.45f;
constexpr float kFirstCreateCloseSeconds = 0.5f;
// ComposeDroppedProfileNotice shuts the input rectangle, and the notice event opens it again, so
// these delays also bound how long the notice blocks clicks.
constexpr float kNoticeAfterFirstPrompt = 1.5f;
constexpr float kNoticeAfterWelcome = 0.5f;

const Vec2 kShadow(0.001f, 0.001f);

// Changes the colour alone; the caller keeps the label's text and the checkbox in step. The
// lighter colour is also the one BuildPlayersDialog gives the labels, so a change has to be made
// in both places.
void SetLabelColour(int slot, bool current) {
  cText* label = FindText(MENU_PLAYERS, kFirstLabel + slot);
  if (label == nullptr) return;
  if (current) {
    label->SetColor255(69, 60, 43);
  } else {
    label->SetColor255(223, 193, 130);
  }
}

// The pointer refers to the profile's own string, so it must be used or copied before that profile
// is deleted or renamed.
const wchar_t* Name(const cPlayerProfile* profile) { return profile != nullptr ? profile->playerName.c_str() : L""; }

bool HasFocus(int menuId) {
  const cEditbox* box = FindEditbox(menuId, kNameBox);
  return box != nullptr && box->HasFocus();
}

void ClearNameBox(int menuId) {
  if (cEditbox* box = FindEditbox(menuId, kNameBox)) box->Clear();
}

void SetMenuInput(int menuId, bool on) {
  if (cGUIMenu* menu = Menu(menuId)) menu->SetEnabled(on);
}

// The shut rectangle has all its edges at -1 and so has no width or height. Whoever shuts it must
// make sure that a later event opens it again, as ClosePlayers and the notice event do.
void SetInputRect(bool open) {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr) return;
  if (open) {
    gui->SetInputRect(-1, 1, 1, -1);
  } else {
    gui->SetInputRect(-1, -1, -1, -1);
  }
}

// The player whose delete button was clicked last, or null.
const cPlayerProfile* PendingPlayer(const iGUIComponent* button) {
  if (button == nullptr) return nullptr;
  cPlayerProfileDB& profiles = cPlayerProfileDB::GetInstance();
  // Turns the button's id back into a slot: button 32 gives 32 - 30 = slot 2. The slot is looked
  // up at the moment of the call, so the answer is the clicked player only as long as the profile
  // list keeps its order between the click and the use.
  const int slot = button->GetId() - kFirstDelete;
  return slot >= 0 && slot < profiles.GetProfileCount() ? profiles.GetProfile(slot) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- building

void cMainMenuCartridge::BuildCorruptedNotice() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_CORRUPTED_NOTICE) == nullptr) return;
  // A dark band along the bottom edge with the message in red.
  if (cWindow* band = gui->AddWindow(MENU_CORRUPTED_NOTICE)) {
    band->Create(0, 0, nullptr, Vec2(-0.77f, -0.48f), Vec2(1.6f, 0.3f));
    band->SetColor(0.0f, 0.0f, 0.0f);
    band->SetAlpha(0.85f);
  }
  // ComposeDroppedProfileNotice finds this text by its id 1 and replaces the string, so the one
  // set here merely stands in until a notice is composed.
  if (cText* text = AddText(MENU_CORRUPTED_NOTICE, 1, FONT_TIMES_23, kFormatLeftWrapped, Vec2(-0.75f, -0.495f),
                            Vec2(1.5f, 0.2f), uiText.Get(L"corrupted0"))) {
    text->SetColor255(255, 0, 0);
    text->SetAlpha(0.85f);
  }
}

// A name box of the two player dialogs: letters and digits only, no wider
// than nameBoxWidth pixels in its face.
void cMainMenuCartridge::AddNameBox(int menuId, const Vec2& centre) {
  cGUIManager* gui = cGUIManager::GetInstance();
  cEditbox* box = gui != nullptr ? gui->AddEditbox(menuId) : nullptr;
  if (box == nullptr) return;
  cTexture* background = FindTexture(L"data/mainmenu/editbox.png");
  box->Create(0, kNameBox, background, Vec2(-0.1932f, -0.0008f), GetTextureWorldSize(background), Vec2(0.85f, 0.45f),
              cFont::Find(FONT_TIMES_30), kFormatSingleLineNoClip, L"");
  box->GetTextComponent()->SetColor255(243, 218, 136);
  box->GetTextComponent()->SetPixelSnap(true);
  box->SetTextureFilter(kFilterPoint);
  // The ranges limit what can be typed. IsNewName still checks the finished text, because an empty
  // or already used name passes the character filter.
  box->AddCharRange(L'A', L'Z');
  box->AddCharRange(L'a', L'z');
  box->AddCharRange(L'0', L'9');
  // The slot labels are made 5 pixels wider than this limit and use a smaller face, so a name
  // accepted here has room in its slot.
  box->SetMaxTextWidth(nameBoxWidth);
  box->SetCenter(centre);
}

// Builds the dialog once with all slots marked as free. OpenPlayers and RefreshPlayers look the
// components up by id later and fill in the real state, so the ids used here must match theirs.
void cMainMenuCartridge::BuildPlayersDialog() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_PLAYERS) == nullptr) return;
  AddShade(MENU_PLAYERS, 99, 0.8f);
  AddPanel(MENU_PLAYERS, 100, L"data/UI/uioptionsbg.png");
  if (cText* title = AddText(MENU_PLAYERS, kTitle, FONT_TIMES_28, kFormatCentred, Vec2(-0.1f, 0.2736f),
                             Vec2(0.4f, 0.2f), uiText.Get(L"profilemenu"))) {
    title->SetCenter(Vec2(0.0f, 0.2834f));
    StyleText(title, 0.75f, kShadow);
  }
  // A click anywhere checks the typed name again.
  if (cHotlink* everywhere = gui->AddHotlink(MENU_PLAYERS)) {
    Vec2 origin, size;
    GetScreenOriginWorld(&origin);
    GetWorldScreenSize(&size);
    everywhere->Create(0, kPollArea, origin, size);
    everywhere->SetClickEvent(EV_POLL_PLAYERS);
  }
  AddNameBox(MENU_PLAYERS, Vec2(-0.0008f, -0.1591f));
  const struct {
    int id;
    const wchar_t* stem;
    float cx, cy;
    int event;
    bool filter;
  } buttons[] = {
      {kCreate, L"data/mainmenu/create", -0.1361f, -0.2714f, EV_PLAYERS_CREATE, true},
      {kClose, L"data/mainmenu/close", 0.1361f, -0.2714f, EV_CLOSE_PLAYERS, true},
  };
  for (const auto& b : buttons) {
    if (cButton* button = AddButton(MENU_PLAYERS, b.id, b.stem, b.event)) {
      button->SetPixelHitTest(true, 0.0f);
      button->SetTextureFilter(kFilterPoint);
      button->SetCenter(Vec2(b.cx, b.cy));
    }
  }
  if (cText* prompt = AddText(MENU_PLAYERS, kNewPlayerText, FONT_TIMES_28, kFormatCentredWrapped, Vec2(0, 0),
                              Vec2(0.6f, 0.1f), uiText.Get(L"new player"))) {
    prompt->SetCenter(Vec2(0.0008f, -0.1215f));
    StyleText(prompt, 0.75f, kShadow);
  }
  if (cText* full = AddText(MENU_PLAYERS, kFullWarning, FONT_TIMES_25, kFormatCentred, Vec2(0, 0), Vec2(0.6f, 0.3f),
                            uiText.Get(L"prowarn"))) {
    full->SetCenter(Vec2(0.0023f, -0.1331f));
    StyleText(full, 0.45f, kShadow);
  }
  // Rows are 0.07 world units apart. The list holds four heights; if kSlots grew, the added
  // elements would be zero and those rows would land at height 0, so this table and deleteY must
  // be extended together with it.
  const float slotY[kSlots] = {0.2143f, 0.1443f, 0.0743f, 0.0043f};
  cTexture* checked = FindTexture(L"data/mainmenu/cc0.png");
  cTexture* unchecked = FindTexture(L"data/mainmenu/cu0.png");
  for (int i = 0; i < kSlots; ++i) {
    if (cCheckbox* slot = gui->AddCheckbox(MENU_PLAYERS)) {
      slot->Create(0, kFirstSlot + i, checked, unchecked, Vec2(0, 0), GetTextureWorldSize(checked));
      slot->SetCenter(Vec2(0.0f, slotY[i]));
      slot->SetPixelHitTest(true, 0.0f);
      slot->SetClickEvent(EV_PLAYER_SLOT_CLICKED);
    }
  }
  // Each delete button sits 0.0031 below the centre of its row's checkbox, for example 0.2143 -
  // 0.0031 = 0.2112 for the first.
  const float deleteY[kSlots] = {0.2112f, 0.1412f, 0.0712f, 0.0012f};
  for (int i = 0; i < kSlots; ++i) {
    if (cButton* remove = AddButton(MENU_PLAYERS, kFirstDelete + i, L"data/mainmenu/delete", EV_PLAYER_DELETE_CLICKED)) {
      remove->SetPixelHitTest(true, 0.0f);
      remove->SetCenter(Vec2(0.2684f, deleteY[i]));
    }
  }
  for (int i = 0; i < kSlots; ++i) {
    cText* label = AddText(MENU_PLAYERS, kFirstLabel + i, FONT_TIMES_25, kFormatCentred, Vec2(0, 0),
                           Pixels(nameBoxWidth + 5, 32), uiText.Get(L"available"));
    if (label == nullptr) continue;
    label->SetGroup(2);
    label->SetColor255(223, 193, 130);
    label->SetCenter(Vec2(0.0f, slotY[i] - 0.005f));
  }
  // The frame receives the same close event as the close button, so both ways out run
  // ClosePlayers.
  BuildFrame(MENU_PLAYERS, 476, 516, EV_CLOSE_PLAYERS, eOrnaments::kAll);
  if (cText* title = AddText(MENU_PLAYERS, kDialogTitle, FONT_TIMES_30, kFormatCentred, Vec2(0, 0), Vec2(0.3f, 0.1f),
                             uiText.Get(L"players"))) {
    title->SetCenter(Vec2(-0.0008f, 0.3676f));
    StyleText(title, 0.75f, kShadow);
  }
  // Saved last, when the components added above are all in the menu.
  if (cGUIMenu* menu = Menu(MENU_PLAYERS)) menu->SaveAllStates();
}

// Yes and no share one handler, DeletePlayer, which tells them apart by the event id. Only the
// question is set here; FillDeleteConfirm adds the player's name before the dialog is opened.
void cMainMenuCartridge::BuildDeleteConfirm() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_DELETE_CONFIRM) == nullptr) return;
  AddShade(MENU_DELETE_CONFIRM, 99, 0.8f);
  AddPanel(MENU_DELETE_CONFIRM, 100, L"data/UI/uigenericmenubg.png");
  const struct {
    int id;
    const wchar_t* stem;
    float cx;
    int event;
  } buttons[] = {{0, L"data/mainmenu/yes", -0.1451f, EV_DELETE_YES}, {1, L"data/mainmenu/no", 0.1481f, EV_DELETE_NO}};
  for (const auto& b : buttons) {
    if (cButton* button = AddButton(MENU_DELETE_CONFIRM, b.id, b.stem, b.event)) {
      button->SetPixelHitTest(true, 0.0f);
      button->SetTextureFilter(kFilterPoint);
      button->SetCenter(Vec2(b.cx, -0.0774f));
    }
  }
  if (cText* text = AddText(MENU_DELETE_CONFIRM, kConfirmText, FONT_TIMES_28, kFormatCentred, Vec2(0, 0),
                            Vec2(0.5f, 0.3f), uiText.Get(L"delplayer"))) {
    text->SetCenter(Vec2(0.0038f, 0.0474f));
    StyleText(text, 0.75f, kShadow);
  }
  // Closing through the frame sends the no event, so leaving the dialog that way deletes nothing
  // and brings the players dialog back.
  BuildFrame(MENU_DELETE_CONFIRM, 468, 238, EV_DELETE_NO, eOrnaments::kTopRightOnly);
  if (cGUIMenu* menu = Menu(MENU_DELETE_CONFIRM)) menu->SaveAllStates();
}

void cMainMenuCartridge::BuildNewPlayerDialog() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_NEW_PLAYER) == nullptr) return;
  AddShade(MENU_NEW_PLAYER, 99, 0.8f);
  AddPanel(MENU_NEW_PLAYER, 100, L"data/UI/uigenericmenubg.png");
  AddNameBox(MENU_NEW_PLAYER, Vec2(0.0f, 0.0218f));
  if (cButton* create = AddButton(MENU_NEW_PLAYER, kCreate, L"data/mainmenu/create", EV_NEW_PLAYER_CREATE)) {
    create->SetPixelHitTest(true, 0.0f);
    create->SetTextureFilter(kFilterPoint);
    create->SetCenter(Vec2(0.0f, -0.0669f));
    // The hotkey sends the create event without a click on the button, which is why
    // CreateFirstPlayer checks for itself whether the button is enabled.
    create->AddHotkey(13, EV_NEW_PLAYER_CREATE);
  }
  if (cText* prompt = AddText(MENU_NEW_PLAYER, kNewPlayerPrompt, FONT_TIMES_28, kFormatCentred, Vec2(0, 0),
                              Vec2(0.6f, 0.05f), uiText.Get(L"newplayer"))) {
    prompt->SetCenter(Vec2(0.0f, 0.0925f));
    StyleText(prompt, 0.75f, kShadow);
  }
  // The other two dialogs pass their close event here; this one passes -1, since a first start
  // needs a player before the menu can be used.
  BuildFrame(MENU_NEW_PLAYER, 468, 238, -1, eOrnaments::kTopRightOnly);
  if (cGUIMenu* menu = Menu(MENU_NEW_PLAYER)) menu->SaveAllStates();
}

// ---------------------------------------------------------------- events

bool cMainMenuCartridge::OnPlayersEvent(int id, void* extraData, int extraDesc) {
  // Handlers use OnEvent when the result is needed before the next statement and Post when the
  // work may wait for the queue. Unknown ids return false, which leaves them to the caller.
  switch (id) {
    case EV_OPEN_PLAYERS:
      OpenPlayers(extraDesc);
      return true;
    case EV_REFRESH_PLAYERS:
      RefreshPlayers();
      return true;
    case EV_POLL_PLAYERS:
      PollPlayers();
      // The second check catches a focus or text change that the same click makes after the first
      // one. It has an event of its own that posts nothing further; reposting this event here
      // would make the pair run forever.
      Post(EV_POLL_PLAYERS_AGAIN).NextPass();
      return true;
    case EV_POLL_PLAYERS_AGAIN:
      PollPlayers();
      return true;
    case EV_PLAYERS_CREATE:
      CreatePlayer();
      return true;
    case EV_CLOSE_PLAYERS:
      ClosePlayers(extraDesc);
      return true;
    case EV_PLAYER_SLOT_CLICKED:
      SelectPlayer(extraData);
      return true;
    case EV_CLOSE_PLAYERS_AFTER_SELECT:
      // Second half of SelectPlayer, run after its delay. Unlike ClosePlayers it plays no close
      // sound and leaves the input rectangle alone, as selecting a player never shuts it.
      SetMenuInput(MENU_PLAYERS, false);
      Post(cDialogService::EV_CLOSE_DIALOG).Desc(MENU_PLAYERS);
      Post(EV_REAPPLY_PROFILE_OPTIONS);
      Post(EV_UPDATE_WELCOME_TEXT);
      return true;
    case EV_REAPPLY_PROFILE_OPTIONS:
      Post(EV_APPLY_OPTIONS);
      return true;
    case EV_PLAYER_DELETE_CLICKED:
      DeletePlayerClicked(extraData);
      return true;
    case EV_PREPARE_DELETE_CONFIRM:
      // Both steps run at once and in this order: the apply event is queued first, then the text
      // is filled and the dialog change is posted.
      OnEvent(EV_REAPPLY_PROFILE_OPTIONS, nullptr, -1);
      OnEvent(EV_FILL_DELETE_CONFIRM, nullptr, -1);
      return true;
    case EV_FILL_DELETE_CONFIRM:
      FillDeleteConfirm();
      return true;
    case EV_DELETE_YES:
    case EV_DELETE_NO:
      DeletePlayer(id == EV_DELETE_YES);
      return true;
    case EV_OPEN_NEW_PLAYER:
      SetInputRect(true);
      SetMenuInput(MENU_NEW_PLAYER, true);
      Post(cDialogService::EV_OPEN_DIALOG).Desc(MENU_NEW_PLAYER);
      return true;
    case EV_POLL_NEW_PLAYER:
      PollNewPlayer();
      return true;
    case EV_NEW_PLAYER_CREATE:
      CreateFirstPlayer();
      return true;
    case EV_SHOW_CORRUPTED_NOTICE:
      // Ends the block on input that ComposeDroppedProfileNotice began.
      SetInputRect(true);
      // Over the screen without taking its clicks.
      if (cGUIManager* gui = cGUIManager::GetInstance()) gui->ShowMenu(MENU_CORRUPTED_NOTICE, false, true);
      return true;
    case EV_CHAR_TYPED:
      // At most the box that holds the focus answers, so keys typed while no name box is active
      // stay silent.
      if (HasFocus(MENU_PLAYERS)) Post(EV_NAME_KEY_SOUND);
      if (HasFocus(MENU_NEW_PLAYER)) Post(EV_NAME_KEY_SOUND);
      return true;
    case EV_NAME_KEY_SOUND:
      PlayTypingSound();
      return true;
    default:
      return false;
  }
}

// Steps through three neighbouring sounds, 0, 1, 2 and back to 0, so fast typing does not repeat
// one sample. The chosen sound is stopped first so that it starts afresh if it is still playing,
// and its volume varies between 0.4 and 0.6.
void cMainMenuCartridge::PlayTypingSound() {
  typingSound = (typingSound + 1) % 3;
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.StopSound(SND_TYPING_FIRST + typingSound, 0.0f);
  sound.PlaySound(SND_TYPING_FIRST + typingSound, RandomFloat(0.4f, 0.6f), 0.0f, 0.0f, 0, false);
}

// The single test behind both create buttons and both create handlers. Null is refused before the
// database is asked, and a name must be both well formed and not yet taken.
bool cMainMenuCartridge::IsNewName(const wchar_t* name) const {
  return name != nullptr && cPlayerProfileDB::IsValidName(name) && !cPlayerProfileDB::GetInstance().NameExists(name);
}

// A descriptor of 1 suppresses the open sound; DeletePlayer uses it when it brings the dialog
// back. The dialog state is set here and the rows are then filled by RefreshPlayers.
void cMainMenuCartridge::OpenPlayers(int extraDesc) {
  if (extraDesc != 1) Post(EV_PLAY_OPEN_SOUND);
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->HideMenu(MENU_CORRUPTED_NOTICE);
  ClearNameBox(MENU_PLAYERS);
  SetMenuInput(MENU_PLAYERS, true);
  Post(cDialogService::EV_OPEN_DIALOG).Desc(MENU_PLAYERS);

  // Full until a free slot is found: no name box, the warning instead.
  SetUsable(Find(MENU_PLAYERS, kCreate), false, kCreateDimmed);
  cEditbox* box = FindEditbox(MENU_PLAYERS, kNameBox);
  if (box != nullptr) {
    box->SetEnabled(false);
    box->SetVisible(false);
  }
  if (iGUIComponent* prompt = Find(MENU_PLAYERS, kNewPlayerText)) prompt->SetVisible(false);
  if (iGUIComponent* warning = Find(MENU_PLAYERS, kFullWarning)) warning->SetVisible(true);
  if (cPlayerProfileDB::GetInstance().GetProfileCount() < kSlots) {
    if (box != nullptr) {
      box->SetEnabled(true);
      // The focus must be set before the poll posted below runs, because PollPlayers treats a box
      // without focus as abandoned and clears it.
      box->SetFocus(true);
      box->SetVisible(true);
    }
    SetUsable(Find(MENU_PLAYERS, kCreate), true, 0.0f);
    if (iGUIComponent* prompt = Find(MENU_PLAYERS, kNewPlayerText)) prompt->SetVisible(true);
    if (iGUIComponent* warning = Find(MENU_PLAYERS, kFullWarning)) warning->SetVisible(false);
  }
  OnEvent(EV_REFRESH_PLAYERS, nullptr, -1);
  // RefreshPlayers enables the create button whenever there is room, without looking at the name.
  // This poll then dims it again, since the box has just been emptied.
  Post(EV_POLL_PLAYERS).NextPass();
}

// Rows follow the order of the database: with two profiles, slots 0 and 1 show names and slots 2
// and 3 are marked free. It has to run after each change to the list, because the slot index is
// the only link between a row and its player.
void cMainMenuCartridge::RefreshPlayers() {
  cPlayerProfileDB& profiles = cPlayerProfileDB::GetInstance();
  const cPlayerProfile* current = profiles.GetCurrentProfile();
  for (int i = 0; i < kSlots; ++i) {
    const cPlayerProfile* profile = i < profiles.GetProfileCount() ? profiles.GetProfile(i) : nullptr;
    cText* label = FindText(MENU_PLAYERS, kFirstLabel + i);
    cCheckbox* slot = FindCheckbox(MENU_PLAYERS, kFirstSlot + i);
    iGUIComponent* remove = Find(MENU_PLAYERS, kFirstDelete + i);
    if (label == nullptr || slot == nullptr || remove == nullptr) continue;
    // Free slots push a modifier of 0.5 further down. Without this reset each refresh would add
    // another one, and a slot that became occupied would stay faded.
    label->ClearAlphaModifiers();
    if (profile != nullptr) {
      label->SetText(Name(profile));
      slot->SetChecked(profile == current);
      SetLabelColour(i, profile == current);
      SetUsable(remove, true, 0.0f);
      SetUsable(slot, true, 0.0f);
      continue;
    }
    // A free slot: its label says so, its box and delete button take no clicks.
    label->SetText(uiText.Get(L"available") != nullptr ? uiText.Get(L"available") : L"");
    slot->SetChecked(false);
    SetUsable(remove, false, 0.0f);
    SetUsable(slot, false, 1.0f);
    label->PushAlphaModifier(0.5f);
  }
  // The last player cannot be deleted.
  if (profiles.GetProfileCount() <= 1) SetUsable(Find(MENU_PLAYERS, kFirstDelete), false, 0.5f);
  iGUIComponent* box = Find(MENU_PLAYERS, kNameBox);
  const bool room = profiles.GetProfileCount() < kSlots;
  SetUsable(Find(MENU_PLAYERS, kCreate), room, kCreateDimmed);
  if (box != nullptr) {
    // Removed before it is added, so repeated refreshes leave one hotkey at most, and a full list
    // leaves none.
    box->RemoveHotkey(13);
    if (room) box->AddHotkey(13, EV_PLAYERS_CREATE);
  }
}

// The create button follows the typed name while the box has the focus.
void cMainMenuCartridge::PollPlayers() {
  cEditbox* box = FindEditbox(MENU_PLAYERS, kNameBox);
  iGUIComponent* create = Find(MENU_PLAYERS, kCreate);
  if (box == nullptr) return;
  // Losing the focus discards the typed text. A caller that disables or closes the dialog
  // therefore need not save what was in the box.
  if (!box->HasFocus()) {
    box->Clear();
    SetUsable(create, false, kCreateDimmed);
    return;
  }
  SetUsable(create, IsNewName(box->GetText()), kCreateDimmed);
}

// Reached from the create button and from the name box's hotkey. On success it creates the
// profile, redraws the rows, blocks input and leaves the closing to a delayed event.
void cMainMenuCartridge::CreatePlayer() {
  Post(EV_PLAY_CLOSE_SOUND);
  Post(EV_STORE_OPTIONS);
  iGUIComponent* create = Find(MENU_PLAYERS, kCreate);
  cEditbox* box = FindEditbox(MENU_PLAYERS, kNameBox);
  if (box == nullptr) return;
  // The hotkey belongs to the box and can fire while the button is disabled. In that case nothing
  // is created and the player is put back into the box.
  if (create == nullptr || !create->IsEnabled()) {
    box->SetFocus(true);
    return;
  }
  const wchar_t* typed = box->GetText();
  // Only a name the box would accept makes a profile file.
  if (typed == nullptr || !IsNewName(typed)) return;
  // A copy is taken because the text belongs to the box, which is cleared below.
  const std::wstring name = typed;
  cPlayerProfileDB::GetInstance().CreateProfile(name.c_str());
  OnEvent(EV_REFRESH_PLAYERS, nullptr, -1);
  box->Clear();
  // The dialog closes shortly, and no click gets through meanwhile.
  SetMenuInput(MENU_PLAYERS, false);
  SetInputRect(false);
  // Descriptor 0 keeps ClosePlayers from playing the close sound that was already posted above.
  // That handler also reopens the input rectangle shut here, so the event must not be dropped.
  Post(EV_CLOSE_PLAYERS).Desc(0).After(kCreateCloseSeconds);
  SetUsable(create, false, kCreateDimmed);
  OnEvent(EV_POLL_PLAYERS, nullptr, -1);
  Post(EV_RESTART_BONUS_LIGHTS);
}

// The common way out for the close button, the frame and the delayed close after CreatePlayer.
// Opening the input rectangle is harmless when it was never shut, so no caller has to say whether
// it was.
void cMainMenuCartridge::ClosePlayers(int extraDesc) {
  SetInputRect(true);
  if (extraDesc != 0) Post(EV_PLAY_CLOSE_SOUND);
  ClearNameBox(MENU_PLAYERS);
  SetMenuInput(MENU_PLAYERS, false);
  Post(cDialogService::EV_CLOSE_DIALOG).Desc(MENU_PLAYERS);
  Post(EV_REAPPLY_PROFILE_OPTIONS);
  Post(EV_UPDATE_WELCOME_TEXT);
}

// The checkbox has already toggled itself when this runs, so a clicked box that is now unchecked
// was the checked one before. The loop then makes the boxes behave like radio buttons, with one
// player chosen at a time.
void cMainMenuCartridge::SelectPlayer(void* checkbox) {
  iGUIComponent* clicked = static_cast<iGUIComponent*>(checkbox);
  // Comparing the menu guards the cast's use: a component of another menu could carry an id that
  // means something else there.
  if (clicked == nullptr || clicked->GetMenu() != Menu(MENU_PLAYERS)) {
    LOG_ERROR_EVENTS();
    return;
  }
  PlayFromStart(SND_CHECKBOX_CLICK, 1.0f);
  Post(EV_STORE_OPTIONS);
  // All labels go back to the plain colour first, so only the chosen row has to be coloured
  // afterwards, on the early return as well.
  for (int i = 0; i < kSlots; ++i) SetLabelColour(i, false);
  cPlayerProfileDB& profiles = cPlayerProfileDB::GetInstance();
  for (int i = 0; i < kSlots; ++i) {
    cCheckbox* slot = FindCheckbox(MENU_PLAYERS, kFirstSlot + i);
    if (slot == nullptr) continue;
    if (slot != clicked) {
      slot->SetChecked(false);
      continue;
    }
    if (!slot->IsChecked()) {
      // The current player's box was clicked: it stays the choice and the
      // dialog stays open.
      slot->SetChecked(true);
      SetLabelColour(i, true);
      return;
    }
    cPlayerProfile* chosen = i < profiles.GetProfileCount() ? profiles.GetProfile(i) : nullptr;
    if (chosen == nullptr) {
      slot->SetChecked(false);
      continue;
    }
    // The wide-screen fall-back belongs to the machine, not to a player.
    cPlayerProfile* previous = profiles.GetCurrentProfile();
    // Read before SelectProfile changes the current player and written to the new one afterwards.
    // If the previous player had 1 and the chosen one had 0 stored, the chosen one continues with
    // 1.
    const int fallback = previous != nullptr ? previous->options.wp_fallback1024x768 : 0;
    // The name is copied because the original string lives inside the database that the next call
    // works on.
    const std::wstring name = chosen->playerName;
    profiles.SelectProfile(name.c_str(), true);
    Post(EV_UPDATE_WELCOME_TEXT);
    slot->SetChecked(true);
    SetLabelColour(i, true);
    Post(EV_RESTART_BONUS_LIGHTS);
    if (cPlayerProfile* now = profiles.GetCurrentProfile()) now->options.wp_fallback1024x768 = fallback;
  }
  SetMenuInput(MENU_PLAYERS, false);
  Post(EV_CLOSE_PLAYERS_AFTER_SELECT).After(kSelectCloseSeconds);
}

// Checks the sender's menu and slot range before anything is remembered, so button 33 is accepted
// as slot 3, while an id below kFirstDelete gives a negative slot and is logged.
void cMainMenuCartridge::DeletePlayerClicked(void* button) {
  iGUIComponent* clicked = static_cast<iGUIComponent*>(button);
  const int slot = clicked != nullptr ? clicked->GetId() - kFirstDelete : -1;
  if (clicked == nullptr || clicked->GetMenu() != Menu(MENU_PLAYERS) || slot < 0 || slot >= kSlots) {
    LOG_ERROR_EVENTS();
    return;
  }
  Post(EV_PLAY_OPEN_SOUND);
  // The button is kept rather than the profile. PendingPlayer resolves it again for the question
  // and once more for the deletion, and disabling the menu below keeps another delete click from
  // replacing it meanwhile.
  pendingDeleteButton = clicked;
  SetMenuInput(MENU_PLAYERS, false);
  Post(EV_PREPARE_DELETE_CONFIRM);
}

void cMainMenuCartridge::FillDeleteConfirm() {
  if (cText* text = FindText(MENU_DELETE_CONFIRM, kConfirmText)) {
    const wchar_t* question = uiText.Get(L"delplayer");
    // For a player called Player1 the text is the question, a line break and "Player1 ?". Missing
    // text or a missing player gives an empty piece instead of a null pointer.
    const std::wstring line =
        std::wstring(question != nullptr ? question : L"") + L"\n" + Name(PendingPlayer(pendingDeleteButton)) + L" ?";
    text->SetText(line.c_str());
  }
  SetMenuInput(MENU_DELETE_CONFIRM, true);
  // The confirmation opens two frames later, while the close of the players dialog is posted
  // without delay, so the two do not overlap. DeletePlayer uses the same spacing on the way back.
  Post(cDialogService::EV_OPEN_DIALOG).Desc(MENU_DELETE_CONFIRM).AfterFrames(2);
  Post(cDialogService::EV_CLOSE_DIALOG).Desc(MENU_PLAYERS);
}

void cMainMenuCartridge::DeletePlayer(bool confirmed) {
  if (confirmed) {
    Post(EV_PLAY_CLOSE_SOUND);
    Post(EV_STORE_OPTIONS);
    if (const cPlayerProfile* player = PendingPlayer(pendingDeleteButton)) {
      // The deletion destroys the profile that owns this string, so the call is given a copy.
      const std::wstring name = player->playerName;
      cPlayerProfileDB::GetInstance().DeleteProfile(name.c_str());
    }
    // Forgotten after a yes, because the rows move up and the same button may then stand for
    // another player. After a no the next delete click overwrites it.
    pendingDeleteButton = nullptr;
  } else {
    Post(EV_PLAY_CLOSE_SOUND);
  }
  SetMenuInput(MENU_DELETE_CONFIRM, false);
  Post(cDialogService::EV_CLOSE_DIALOG).Desc(MENU_DELETE_CONFIRM);
  // The players dialog comes back, without its open sound.
  Post(EV_OPEN_PLAYERS).Desc(1).AfterFrames(2);
}

void cMainMenuCartridge::PollNewPlayer() {
  // The poll keeps itself alive by posting its successor first, so it goes on even when the box is
  // not found. Only CreateFirstPlayer stops it here, by cancelling the event.
  Post(EV_POLL_NEW_PLAYER).NextPass();
  cEditbox* box = FindEditbox(MENU_NEW_PLAYER, kNameBox);
  if (box == nullptr) return;
  // Focus is taken back on each poll, since this dialog has nothing else to type into. A click
  // elsewhere therefore does not lose the name, unlike in the players dialog.
  box->SetFocus(true);
  SetUsable(Find(MENU_NEW_PLAYER, kCreate), IsNewName(box->GetText()), kFirstCreateDimmed);
}

void cMainMenuCartridge::CreateFirstPlayer() {
  Post(EV_PLAY_CLOSE_SOUND);
  if (cGUIManager* gui = cGUIManager::GetInstance()) gui->HideMenu(MENU_CORRUPTED_NOTICE);
  Post(EV_STORE_OPTIONS);
  iGUIComponent* create = Find(MENU_NEW_PLAYER, kCreate);
  cEditbox* box = FindEditbox(MENU_NEW_PLAYER, kNameBox);
  if (box == nullptr) return;
  // The hotkey can send this event while the name is still unusable; the player then simply goes
  // on typing.
  if (create == nullptr || !create->IsEnabled()) {
    box->SetFocus(true);
    return;
  }
  const wchar_t* typed = box->GetText();
  if (typed == nullptr || !IsNewName(typed)) return;
  const std::wstring name = typed;
  cPlayerProfileDB& profiles = cPlayerProfileDB::GetInstance();
  // The new profile is created before the placeholder is deleted, so the database is not left
  // empty in between. A failed deletion is only logged, and the new player is kept.
  profiles.CreateProfile(name.c_str());
  if (profiles.DeleteProfile(cPlayerProfile::kDefaultName) == -1) LogError(mainmenucartridge_log::kDefaultProfileKept);
  box->GetTextComponent()->PushAlphaModifier(0.5f);
  cEventManager& events = cEventManager::GetInstance();
  // The poll reposts itself, so it has to be removed from both the log and the queue. A surviving
  // one would put the focus back into the box that is being closed.
  events.ConsumeFromLog(EV_POLL_NEW_PLAYER);
  events.CancelQueued(EV_POLL_NEW_PLAYER);
  box->SetFocus(false);
  SetMenuInput(MENU_NEW_PLAYER, false);
  Post(cDialogService::EV_CLOSE_DIALOG).Desc(MENU_NEW_PLAYER).After(kFirstCreateCloseSeconds);
  SetUsable(create, false, kFirstCreateDimmed);
  Post(EV_UPDATE_WELCOME_TEXT);
}

// The notice is composed when the main menu first shows: the profile files
// that could not be read, then either the first-player prompt's hint or the
// player who is current now. It shows a moment later, over the screen.
void cMainMenuCartridge::ComposeDroppedProfileNotice() {
  // Clearing the dropped list at the end makes this run once for each set of unreadable files; a
  // later call returns here.
  cPlayerProfileDB& profiles = cPlayerProfileDB::GetInstance();
  if (!profiles.HasDroppedProfiles()) return;
  SetInputRect(false);
  auto text = [this](const wchar_t* key) {
    const wchar_t* value = uiText.Get(key);
    return std::wstring(value != nullptr ? value : L"");
  };
  // The heading comes first, then the file names and a line break, then the sentence that depends
  // on the current player.
  std::wstring notice = text(L"corrupted0") + profiles.GetDroppedProfileNames() + L"\n";
  const cPlayerProfile* current = profiles.GetCurrentProfile();
  // With the placeholder as current player, corrupted1 follows and the notice waits 1.5 seconds.
  // Otherwise corrupted2 and the player's name follow after 0.5 seconds; without a current player
  // the name is left out.
  if (current != nullptr && plat::EqualNoCase(current->playerName, cPlayerProfile::kDefaultName)) {
    notice += text(L"corrupted1");
    Post(EV_SHOW_CORRUPTED_NOTICE).After(kNoticeAfterFirstPrompt);
  } else {
    notice += text(L"corrupted2");
    if (current != nullptr) notice += current->playerName;
    Post(EV_SHOW_CORRUPTED_NOTICE).After(kNoticeAfterWelcome);
  }
  if (cText* label = FindText(MENU_CORRUPTED_NOTICE, 1)) label->SetText(notice.c_str());
  profiles.ClearDroppedProfiles();
}
