/*
 * Describes one video cutscene as a table of sounds, timed cues and ids, and puts a title card in
 * front of the clip. The base class runs the video; this class adds the card's components in
 * LoadExtras and sets its own start in Begin. From there a chain of posted events leads from the
 * title, through its fade-out, to PlayClipAndMusic. Events it does not handle go on to the base
 * class.
 */
#include "game/cutscenes/cCEIntroMovie.h"

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cTexture.h"
#include "game/cutscenes/CutsceneIds.h"
#include "game/state/SceneRegistry.h"

namespace {

using cSound = cVideoCutsceneData::cSound;
using cCue = cVideoCutsceneData::cCue;

constexpr cSound kSounds[] = {
    {105100, L"105100.ogg", true},  {105101, L"105101.ogg", false}, {105102, L"105102.ogg", false},
    {105103, L"105103.ogg", false}, {105107, L"105107.ogg", false}, {105108, L"105108.ogg", false},
    {105109, L"105109.ogg", false}, {105110, L"105110.ogg", false}, {SND_CUTSCENE_MUSIC, L"ceintro.ogg", true},
};

// Frames count from the clip's start after the title card.
constexpr cCue kCues[] = {
    {105107, 135, 135, 145, L"video0_1"}, {105100, 150, 160, 250, L"video0_2"},
    {105108, 258, 258, 310, L"video0_3"}, {105101, 320, 320, 404, L"video0_4"},
    {105109, 408, 408, 423, L"video0_5"}, {105102, 428, 428, 955, L"video0_6"},
    {105110, 964, 964, 1000, L"video0_7"}, {105103, 1003, 1003, 1060, L"video0_8"},
};

// Names the same nine ids as kSounds, so a sound added to one list belongs in the other.
constexpr int kUnloaded[] = {105100, 105101, 105102, 105103, 105107, 105108, 105109, 105110, SND_CUTSCENE_MUSIC};
constexpr int kCancelled[] = {EV_CUTSCENE_VIDEO_END,       EV_CE_INTRO_MOVIE_TITLE,    EV_CE_INTRO_MOVIE_TITLE_OUT,
                              EV_CE_INTRO_MOVIE_PLAY,      EV_CE_INTRO_MOVIE_SKIP_IN, EV_CE_INTRO_MOVIE_SKIP_OUT};
constexpr int kFormatCentredWrapped = 17;  // DT_CENTER | DT_WORDBREAK
constexpr float kCoverFade = 1.2f;
constexpr float kCaptionFade = 0.5f;

const cVideoCutsceneData kData = {
    L"data/ce/Video/Intro/", L"ceintrohi.ogg", MENU_CE_INTRO_MOVIE, kSounds, kCues,
    8, 8, 1.0f, {1.4f, 0.4f},
    EV_CE_INTRO_MOVIE_SKIP_IN, EV_CE_INTRO_MOVIE_SKIP_OUT, 6.0f, 45.0f,
    kUnloaded, kCancelled,
    80, -1, EV_GOTO_SCENE_80,
};

}  // namespace

cCEIntroMovie::cCEIntroMovie() : cVideoCutscene(kData) {}

void cCEIntroMovie::Load() {
  // Set before the base class loads, so each load starts from 3.2 seconds again.
  titleHold = 3.2f;
  cVideoCutscene::Load();
}

void cCEIntroMovie::LoadExtras() {
  const int menu = GetData().menuId;
  cGUIManager* gui = cGUIManager::GetInstance();
  if (iGUIComponent* skip = Component(kSkipButton)) skip->SetEnabled(false);

  Vec2 origin, screen;
  GetVirtualOriginWorld(&origin);
  PixelsToWorldSize(&screen, 1024, 768);
  cWindow* cover = gui->AddWindow(menu);
  cover->Create(0, kCover, GetNullTexture(), origin, screen);
  cover->SetColor(0, 0, 0);

  // World y points up, so the box's top left corner lies half a width left of the centre and half
  // a height above it: with the centre at (0, 0) it is (-0.45, 0.05).
  const Vec2 box{0.9f, 0.1f};
  Vec2 centre;
  VirtualToWorld(&centre, 512, 384);
  cText* caption = gui->AddText(menu);
  caption->Create(0, kCaption, cFont::Find(FONT_ODSTEMPLIK_32), kFormatCentredWrapped,
                  {centre.x - box.x / 2, centre.y + box.y / 2}, box, Text(L"text0"));
  caption->SetColor255(125, 100, 85);
}

void cCEIntroMovie::Begin() {
  Post(EV_CE_INTRO_MOVIE_TITLE);
  // Both skip delays count from the title card, not from the start of the clip.
  Post(EV_CE_INTRO_MOVIE_SKIP_IN).Desc(0).After(GetData().skipInDelay);
  Post(EV_CE_INTRO_MOVIE_SKIP_OUT).Desc(0).After(GetData().skipOutDelay);
}

void cCEIntroMovie::OnEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_CE_INTRO_MOVIE_TITLE:
      Post(EV_CE_INTRO_MOVIE_TITLE_OUT).Desc(0).After(titleHold);
      return;
    case EV_CE_INTRO_MOVIE_TITLE_OUT:
      if (iGUIComponent* skip = Component(kSkipButton)) skip->SetEnabled(true);
      if (iGUIComponent* cover = Component(kCover)) cover->GetTransform()->Fade(1.0f, 0.0f, kCoverFade, -1);
      if (iGUIComponent* caption = Component(kCaption)) {
        // The shorter of the two fades starts the clip: it begins 0.5 seconds after the hold while
        // the cover needs 1.2, so the first 0.7 seconds show through the clearing black. The play
        // event hangs on this fade, so the caption has to exist.
        caption->GetTransform()->Fade(1.0f, 0.0f, kCaptionFade, EV_CE_INTRO_MOVIE_PLAY);
      }
      return;
    case EV_CE_INTRO_MOVIE_PLAY:
      PlayClipAndMusic();
      return;
    default:
      cVideoCutscene::OnEvent(id, extraData, extraDesc);
  }
}

REGISTER_CARTRIDGE(cCEIntroMovie, CART_CE_INTRO_MOVIE)
