// The soundtrack page of the extras: the twelve pieces of the score, each
// row with a copy-to-desktop button, a play box and its title. One piece
// plays at a time; the playing row and the row under the pointer are lit.
#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cCheckbox.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cText.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/ExtrasLog.h"
#include "game/frontend/FrontendBuild.h"
#include "game/frontend/cExtras.h"
#include "game/state/SharedIds.h"
#include "platform/shell/Shell.h"

using namespace frontend;

namespace {


// A row's components: copy button k, play box 100 + k, title 200 + k. The
// title's channel keeps the row's state.
enum : int { kFirstBox = 100, kFirstTitle = 200 };
enum : int { kRowNormal = -1, kRowPlaying = 0, kRowLit = 1 };

void SetRow(int row, int state) {
  cText* title = FindText(cExtras::MENU_EXTRAS_SOUNDTRACK, kFirstTitle + row);
  if (title == nullptr) return;
  title->SetInputChannel(state);
  if (state == kRowNormal) {
    title->SetColor255(100, 91, 70);
  } else {
    title->SetColor255(200, 182, 140);
  }
}

int RowState(int row) {
  const cText* title = FindText(cExtras::MENU_EXTRAS_SOUNDTRACK, kFirstTitle + row);
  return title != nullptr ? title->GetInputChannel() : kRowNormal;
}

// The row of a clicked or hovered component of this page, or -1.
int RowOf(void* extraData, int first) {
  iGUIComponent* c = static_cast<iGUIComponent*>(extraData);
  if (c == nullptr || c->GetMenu() == nullptr || c->GetMenu()->GetId() != cExtras::MENU_EXTRAS_SOUNDTRACK) return -1;
  const int row = c->GetId() - first;
  return row >= 0 && row < cExtras::kTrackCount ? row : -1;
}

}  // namespace

void cExtras::BuildSoundtrackPage() {
  cGUIManager* gui = cGUIManager::GetInstance();
  if (gui == nullptr || gui->CreateMenu(MENU_EXTRAS_SOUNDTRACK) == nullptr) return;
  const float x0 = -0.1286f;
  const float x1 = x0 + Pixels(48, 0).x;
  const float x2 = x1 + Pixels(64, 0).x;
  cTexture* played = FindTexture(L"data/ce/extras/control1.png");
  cTexture* stopped = FindTexture(L"data/ce/extras/control0.png");
  for (int k = 0; k < kTrackCount; ++k) {
    const float y = 0.4278f - float(k) * Pixels(0, 43).y;
    if (cButton* copy = AddButton(MENU_EXTRAS_SOUNDTRACK, k, L"data/ce/extras/download", EV_EXTRAS_TRACK_COPY)) {
      copy->SetPosition(Vec2(x0, y));
      copy->SetClipFromSize(Vec2(0.6f, 0.6f), false);
    }
    if (cCheckbox* box = gui->AddCheckbox(MENU_EXTRAS_SOUNDTRACK)) {
      box->Create(0, kFirstBox + k, played, stopped, Vec2(x1, y), GetTextureWorldSize(stopped));
      box->SetHoverEvent(EV_EXTRAS_TRACK_HOVER);
      box->SetClickEvent(EV_EXTRAS_TRACK_CLICK);
      // The hit area reaches over the title, which thus works as the box.
      box->SetClipRect(Rect4f{x1 + 0.02f, y - 0.025f, x1 + 0.5f, y - 0.07f}, false);
    }
    wchar_t key[16];
    std::swprintf(key, 16, L"ost%i", k);
    if (cText* title = AddText(MENU_EXTRAS_SOUNDTRACK, kFirstTitle + k, FONT_TIMES_20_B, kFormatMiddleWrapped,
                               Vec2(x2, y), Vec2(0.5f, 0.1f), PageText(key))) {
      title->SetColor255(100, 91, 70);
      title->SetShadow(0.75f, Vec2(0.002f, 0.002f), 0xFF000000u, Vec2(1, 1));
    }
  }
}

void cExtras::SelectTrack(int row) {
  if (row < 0 || row >= kTrackCount) return;
  const bool wasPlaying = RowState(row) == kRowPlaying;
  ResetTracks();
  // A click on the playing row stops the music.
  if (wasPlaying) return;
  if (cCheckbox* box = FindCheckbox(MENU_EXTRAS_SOUNDTRACK, kFirstBox + row)) box->SetChecked(true);
  SetRow(row, kRowPlaying);
  currentTrack = SND_TRACK_FIRST + row;
  cSoundEngine::GetInstance().PlayMusicCue(currentTrack, 1.0f, 0.0f, 0.0f, 0, false);
}

void cExtras::ResetTracks() {
  for (int row = 0; row < kTrackCount; ++row) {
    if (cCheckbox* box = FindCheckbox(MENU_EXTRAS_SOUNDTRACK, kFirstBox + row)) box->SetChecked(false);
    SetRow(row, kRowNormal);
  }
  currentTrack = -1;
  cSoundEngine& sound = cSoundEngine::GetInstance();
  for (int row = 0; row < kTrackCount; ++row) sound.StopMusicCue(SND_TRACK_FIRST + row, 0.0f);
}

bool cExtras::OnSoundtrackEvent(int id, void* extraData) {
  switch (id) {
    case EV_EXTRAS_TRACK_CLICK: {
      const int row = RowOf(extraData, kFirstBox);
      if (row < 0) {
        LogErrorWithEvents(extras_log::kClickWithoutBox);
        return true;
      }
      PlayFromStart(SND_UI_CLICK, 1.0f);
      SelectTrack(row);
      return true;
    }
    case EV_EXTRAS_TRACK_HOVER: {
      const int row = RowOf(extraData, kFirstBox);
      if (row < 0) {
        LogErrorWithEvents(extras_log::kHoverWithoutBox);
        return true;
      }
      if (RowState(row) != kRowPlaying) SetRow(row, kRowLit);
      return true;
    }
    case EV_EXTRAS_TRACK_COPY:
      CopyTrack(extraData);
      return true;
    default:
      return false;
  }
}

void cExtras::UpdateSoundtrack() {
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  for (int row = 0; row < kTrackCount; ++row) {
    if (RowState(row) != kRowLit) continue;
    iGUIComponent* box = Find(MENU_EXTRAS_SOUNDTRACK, kFirstBox + row);
    if (box == nullptr || !box->HitTest(pointer.x, pointer.y)) SetRow(row, kRowNormal);
  }
  // A piece that played to its end leaves its row.
  if (currentTrack >= 0 && !cSoundEngine::GetInstance().IsMusicCuePlaying(currentTrack)) ResetTracks();
}

// Copies the piece's music file from the game's data folder onto the
// player's desktop, replacing a file of that name.
void cExtras::CopyTrack(void* copyButton) {
  const int row = RowOf(copyButton, 0);
  if (row < 0) {
    LogErrorWithEvents(extras_log::kCopyWithoutButton);
    return;
  }
  plat::iShell& shell = plat::GetShell();
  const std::wstring desktop = shell.GetDesktopFolder();
  const std::wstring& file = trackFiles[size_t(row)];
  const bool copied =
      !desktop.empty() && shell.CopyFile(L"data/audio/cues/" + file, desktop + L"/" + file);
  Post(copied ? EV_EXTRAS_SHOW_COPY_DONE : EV_EXTRAS_SHOW_COPY_FAILED);
}
