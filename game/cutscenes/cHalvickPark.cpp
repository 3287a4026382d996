/*
 * Plays a scripted epilogue: a pan along a wide panorama, a zoom into it, a close-up in a
 * thunderstorm and a fade to black. Load builds all the pictures in one menu, and Activate posts
 * the first event. After that the script is a chain of events and timers whose steps move whole
 * layers through the sprite engine's draw range. The link from pan to zoom is not timed: the pan
 * starts the figure's animation, and the frames of that animation, watched in Update, start the
 * door, the chain and the zoom. The timed finish and the skip button meet in OnFinish, which leads
 * through the fade to OnEnd, where the profile is updated and the main menu called.
 */
#include "game/cutscenes/cHalvickPark.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/render/cPicturePrefetch.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "engine/render/cTexture.h"
#include "engine/sound/SoundIds.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/cSoundMood.h"
#include "engine/sound/cSoundPrefetch.h"
#include "game/cutscenes/EpilogueIds.h"
#include "game/state/SceneFlowProfile.h"
#include "game/state/SceneRegistry.h"
#include "game/state/SharedIds.h"

namespace {

constexpr int kMenu = MENU_HALVICK_PARK;
constexpr int kFormatArgb = 21;
constexpr int kFormatR5G6B5 = 23;
constexpr int kLinear = 2;

// The numeric order matters: the draw range takes a first and a last layer, and OnCloseUpShown
// hides each component whose group is below LAYER_CLOSEUP. The cover's layer has to stay above
// that value to survive the hiding.
enum : int {
  LAYER_PANORAMA = 1001,
  LAYER_PANORAMA_DROPS = 1002,
  LAYER_CLOSEUP = 2001,
  LAYER_COVER = 2005,
};

// Further ids are written as plain numbers where the pictures are added (0 to 2, 4 to 7, 16, 18,
// 19, 500, 501 and 503), so a new id must avoid those too. The close-up ids 500 to 508 must stay
// consecutive, because OnCloseUp walks from the first to the last.
enum : int {
  CMP_CLOUDS = 3,
  CMP_LAMP_4 = 9,
  CMP_LAMP_3 = 10,
  CMP_LAMP_2 = 11,
  CMP_LAMP_1 = 12,
  CMP_WHEEL = 13,
  CMP_FIGURE = 14,
  CMP_DOOR = 15,
  CMP_CHAIN = 17,
  CMP_MOONLIGHT = 20,
  CMP_DOOR_LAST = 21,
  CMP_CLOSEUP_FIRST = 500,
  CMP_CLOSEUP_CLOUDS = 502,
  CMP_CLOSEUP_CHAIN_A = 504,
  CMP_CLOSEUP_CHAIN_B = 505,
  CMP_LIGHTNING = 506,
  CMP_LIGHTNING_GLOW = 507,
  CMP_CLOSEUP_LAST = 508,
  CMP_SKIP = 999,
  CMP_COVER = 1000,
  CMP_CAPTION = 1001,
  CMP_CLOSEUP_DROPS = 3000,
  CMP_CLOSEUP_SPLASH_FIRST = 3001,
};

// The caption's face, FONT_ODSTEMPLIK_32 of the main menu's font list (that
// list cannot share a unit with the scenes' event list, which gives this
// file its close-sound event).
constexpr int kCaptionFont = FONT_ODSTEMPLIK_32;

constexpr float kFigureDuration = 12.639f;
constexpr int kFigureLastFrame = 132;
constexpr int kFigureHoldEntries = 21;

const std::wstring kFolder = L"data/HalvickPark/";
std::wstring Path(const wchar_t* name) { return kFolder + name; }

cGUIMenu* Menu() { return cGUIManager::GetInstance()->GetMenu(kMenu); }

// Gives null when the menu does not exist, so callers test the result and a late event does no
// harm to a deleted menu.
iGUIComponent* Component(int id) {
  cGUIMenu* menu = Menu();
  return menu ? menu->GetComponent(id) : nullptr;
}

cAnimatedWindowUV2* Animation(int id) {
  iGUIComponent* c = Component(id);
  return c ? c->AsAnimatedWindowUV2() : nullptr;
}

// Coordinates may lie outside the screen: the panorama's pictures are placed at negative x, down
// to -4096, and the pan brings them into view.
Vec2 Pixel(int x, int y) {
  Vec2 p;
  VirtualToWorld(&p, x, y);
  return p;
}

cSpriteRenderEngine* Sprites() { return cGUIManager::GetInstance()->GetSpriteEngine(); }
// Names a layer that no component here uses, with scale 1 and no offset, so that none of the
// scene's layers stays moved or scaled.
void NeutralDrawRange() { Sprites()->SetDrawRange(-100, -100, 1.0f, Vec2(0, 0)); }

// With no such component nothing is started, and then endEvent is not posted from here either.
// OnFinish relies on that event to get from the cover's fade to OnFaded.
void Fade(int id, float from, float to, float duration, int endEvent = -1) {
  if (iGUIComponent* c = Component(id)) c->GetTransform()->Fade(from, to, duration, endEvent, 0, 0);
}

// A fade whose first value shows in the frame it starts.
void FadeNow(iGUIComponent* c, float from, float to, float duration) {
  if (!c) return;
  cGUITransform* t = c->GetTransform();
  t->Fade(from, to, duration, -1, 0, 0);
  t->Update();
}

// weight x (wave + 1) / 2, summed over a lamp's terms on top of its base,
// capped at 1.
struct cLampTerm {
  bool cosine;
  float frequency;
  float weight;
};
struct cLamp {
  float step;
  float base;
  cLampTerm terms[6];
};
// The weights of each lamp add up to 1, so before the cap this one ranges from 0.4 to 1.4 and the
// other two from 0.53 to 1.53. The base is thus the darkest a lamp can get, and the cap holds it
// at full brightness for part of the time.
constexpr cLamp kLampA = {0.05f, 0.4f, {{false, 25, 0.15f}, {false, 10, 0.25f}, {false, 5, 0.2f},
                                        {true, 1.5f, 0.3f}, {true, 1, 0.05f}, {true, 1, 0.05f}}};
constexpr cLamp kLampB = {0.07f, 0.53f, {{false, 23, 0.15f}, {false, 11, 0.25f}, {false, 5, 0.2f},
                                         {true, 1.5f, 0.3f}, {true, 1.2f, 0.05f}, {true, 1, 0.05f}}};
constexpr cLamp kLampC = {0.06f, 0.53f, {{false, 21, 0.15f}, {false, 11, 0.25f}, {false, 6, 0.2f},
                                         {true, 1.5f, 0.3f}, {true, 1.2f, 0.05f}, {true, 1, 0.05f}}};

// Each wave is moved from -1..1 to 0..1 before it is weighted. For kLampA at t = 0 the sines give
// half their weights, 0.3, and the cosines their full 0.4, so 0.4 + 0.3 + 0.4 = 1.1 is cut to 1.
float LampValue(const cLamp& lamp, float t) {
  float v = lamp.base;
  for (const cLampTerm& term : lamp.terms) {
    const float wave = term.cosine ? std::cos(term.frequency * t) : std::sin(term.frequency * t);
    v += term.weight * (wave + 1.0f) / 2.0f;
  }
  return std::min(v, 1.0f);
}

}  // namespace

// ================================================================ layout

void cHalvickPark::SetMembers() {
  // Several of these values are used up while the scene plays: wheelStart, figureStart and the
  // frame triggers become -1 once they have fired. Load sets them afresh, so each new showing has
  // to go through it.
  zoomInScale = 0.65f;
  zoomInOffset = Vec2(0.1f, 0.1f);
  zoomInDuration = 4.0f;
  panDelay = 3.25f;
  panDuration = 13.0f;
  panDistance = 3260;
  wheelStart = 0.32f;
  figureStart = 0.83f;
  // Higher than the figure's first frame, 132, so the sound starts with the first frame shown. The
  // later triggers follow in falling order because the animation runs backwards: chain 84, door
  // 76, fade 70, door swap 55, move back 50.
  figureSoundFrame = 144;
  chainFrame = 84;
  doorFrame = 76;
  figureFadeFrame = 70;
  doorSwapFrame = 55;
  figureBackFrame = 50;
}

void cHalvickPark::Load() {
  // The files come before the components, which look up their textures and the caption's text
  // while being created. The order of the Create calls is also the drawing order within the menu,
  // and UpdateFigureTriggers counts on it.
  SetMembers();
  LoadFiles();
  cGUIManager::GetInstance()->CreateMenu(kMenu);
  CreatePanorama();
  CreateFigureAndDoor();
  CreateLamps();
  CreateRains();
  CreateCloseUp();
  CreateCover();
}

void cHalvickPark::LoadFiles() {
  // The pictures are read and decoded on the picture workers, and the two
  // effects on the sound workers, while this thread loads what comes before
  // them; the textures and records are then made here in the same order.
  std::vector<cPicturePrefetch::cRequest> pictures;
  // R5G6B5 takes 16 bits a pixel and has no alpha channel, which suits these opaque backgrounds;
  // the pictures in the next list get 32 bits with alpha.
  for (const wchar_t* name : {L"back0.jpg", L"back1.jpg", L"back2.jpg", L"back5.jpg"})
    pictures.push_back({Path(name), kFormatR5G6B5, {}});
  for (const wchar_t* name :
       {L"back3.png", L"back4.png", L"clouds.png", L"darken.png", L"over0.png", L"over1.png", L"light1.png",
        L"light2.png", L"light3.png", L"light4.png", L"moonlight.png", L"door_over.png", L"door_over_ce.png",
        L"z_back0.jpg", L"z_back1.jpg", L"z_back2.png", L"z_clouds.png", L"z_chain0.png", L"z_chain1.png",
        L"z_light0.png", L"z_light1.jpg", L"z_textse.png", L"z_textce.png"})
    pictures.push_back({Path(name), kFormatArgb, {}});
  // Each animation is a pair of files with the same base name: the atlas picture and the XML
  // passed along with it.
  for (const wchar_t* name : {L"wheel_anim", L"halvick_anim", L"door_anim", L"chain_anim"}) {
    const std::wstring base = Path(name);
    pictures.push_back({base + L".png", kFormatArgb, base + L".xml"});
  }
  cPicturePrefetch ahead(std::move(pictures));

  struct cSoundRow {
    const wchar_t* file;
    int id;
    bool stream;
  };
  constexpr cSoundRow kSounds[] = {{L"Park.ogg", SND_HALVICK_PARK_MUSIC, true},
                                   {L"Rain.ogg", SND_HALVICK_PARK_RAIN, true},
                                   {L"547.ogg", SND_HALVICK_PARK_FIGURE, false},
                                   {L"548.ogg", SND_HALVICK_PARK_THUNDER, false}};
  std::vector<cSoundPrefetch::cRequest> sounds;
  // Filled in the order of kSounds, because the loop below takes the path from this list and the
  // id and stream flag from the table by the same index. The list is still needed there, so it is
  // not moved into the prefetch as the pictures are.
  for (const cSoundRow& row : kSounds) sounds.push_back({Path(row.file), row.stream});
  cSoundPrefetch soundsAhead(sounds);
  for (size_t i = 0; i < sounds.size(); ++i)
    soundsAhead.LoadInto(sounds[i].path.c_str(), kSounds[i].id, false, kSounds[i].stream);
  // The table keeps what it read (loading appends), so a second showing
  // reads the file only when the first found nothing.
  if (texts.IsEmpty()) texts.LoadText(Path(L"text.txt").c_str(), L'^');

  // Drops what an earlier showing left in the list before the new textures are added.
  textures.ReleaseAll();
  ahead.LoadAll(textures);
}

namespace {

// A picture of the epilogue's folder, scaled, placed by its top-left corner
// (or its centre), linear filtering.
cWindow* AddPicture(cTextureList& textures, int group, int id, const wchar_t* name, const Vec2& place,
                    bool byCentre, float scale = 1.0f) {
  cTexture* t = textures.Find(Path(name).c_str());
  cWindow* w = cGUIManager::GetInstance()->AddWindow(kMenu);
  if (!w) return nullptr;
  // The size comes from the texture, so scale keeps the proportions. The window is first created
  // with place as its corner, and SetCenter then shifts it when place is meant as the centre.
  const Vec2 size = GetTextureWorldSize(t);
  w->Create(group, id, t, place, Vec2(size.x * scale, size.y * scale));
  if (byCentre) w->SetCenter(place);
  w->SetTextureFilter(kLinear);
  return w;
}

cAnimatedWindowUV2* AddAnimation(cTextureList& textures, int id, const wchar_t* atlas, const Vec2& topLeft,
                                 float duration) {
  cAnimatedWindowUV2* a = cGUIManager::GetInstance()->AddAnimatedWindowUV2(kMenu);
  if (!a) return nullptr;
  a->CreateFromAtlas(LAYER_PANORAMA, id, textures.Find((Path(atlas) + L".png").c_str()), topLeft, duration, 0);
  a->SetLoop(false);
  a->SetTextureFilter(kLinear);
  return a;
}

void Additive(iGUIComponent* c) {
  if (c) c->SetBlendMode(false, true, false, false);
}

}  // namespace

void cHalvickPark::CreatePanorama() {
  const int P = LAYER_PANORAMA;
  // The panorama is laid out to the left of the screen, from x = 0 back to -4096, so an unshifted
  // view shows the end of the pan. Later pictures lie over earlier ones, which puts the wheel in
  // front of the clouds and behind the back3 to back5 pictures.
  AddPicture(textures, P, 0, L"back0.jpg", Pixel(-1024, 0), false);
  AddPicture(textures, P, 1, L"back1.jpg", Pixel(-3072, 0), false);
  AddPicture(textures, P, 2, L"back2.jpg", Pixel(-4096, 0), false);
  AddPicture(textures, P, CMP_CLOUDS, L"clouds.png", Pixel(-1024, 384), true, 3.76f);
  // Stretched to 9.2 times the size of the clouds picture, not of its own, so replacing clouds.png
  // with one of another size changes this area too.
  if (cWindow* darken = AddPicture(textures, P, 4, L"darken.png", Pixel(-3676, -32), false)) {
    const Vec2 clouds = GetTextureWorldSize(textures.Find(Path(L"clouds.png").c_str()));
    darken->SetSize(Vec2(clouds.x * 9.2f, clouds.y * 9.2f));
  }
  AddAnimation(textures, CMP_WHEEL, L"wheel_anim", Pixel(-1275, 0), 3.5f);
  AddPicture(textures, P, 5, L"back3.png", Pixel(-1024, 0), false);
  AddPicture(textures, P, 6, L"back4.png", Pixel(-1280, 0), false);
  AddPicture(textures, P, 7, L"back5.jpg", Pixel(-3328, 0), false);
}

void cHalvickPark::CreateFigureAndDoor() {
  const int P = LAYER_PANORAMA;
  const Vec2 doorPlace(-0.0098f, 0.2684f);
  AddAnimation(textures, CMP_DOOR, L"door_anim", doorPlace, 0.7f);
  // Sized by the plain overlay, showing the bonus chapter's version.
  if (cWindow* w = AddPicture(textures, P, 16, L"door_over.png", Vec2(-0.0008f, -0.1f), true))
    w->SetTexture(textures.Find(Path(L"door_over_ce.png").c_str()));
  if (cAnimatedWindowUV2* chain = AddAnimation(textures, CMP_CHAIN, L"chain_anim", Vec2(-0.0519f, -0.1947f), 1.0f)) {
    chain->ClearFrames();
    // Thirteen entries: the chain runs up to frame 8, back to 5 and comes to rest on 6.
    for (int f : {0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 6}) chain->AddFrame(f, 1);
    // Stands on its first frame until the figure's trigger plays it.
    chain->Restart();
    chain->Update();
    chain->Finish();
  }
  AddPicture(textures, P, 18, L"over0.png", Vec2(0.545f, -0.1767f), true);
}

void cHalvickPark::CreateLamps() {
  const int P = LAYER_PANORAMA;
  Additive(AddPicture(textures, P, CMP_LAMP_4, L"light4.png", Pixel(812, 378), true, 4.0f));
  Additive(AddPicture(textures, P, CMP_LAMP_3, L"light3.png", Pixel(469, 388), true, 1.474609375f));
  Additive(AddPicture(textures, P, CMP_LAMP_2, L"light2.png", Pixel(-227, 384), true, 1.619140625f));
  Additive(AddPicture(textures, P, CMP_LAMP_1, L"light1.png", Pixel(-1314, 151), true, 1.1796875f));
  // Created after the lamps, so at first it is drawn over them, the chain and the door; it is
  // moved back later in UpdateFigureTriggers.
  if (cAnimatedWindowUV2* figure =
          AddAnimation(textures, CMP_FIGURE, L"halvick_anim", Vec2(-0.094f, -0.0789f), kFigureDuration)) {
    figure->ClearFrames();
    for (int f = 0; f <= kFigureLastFrame; ++f) figure->AddFrame(f, 1);
    // The last frame is added again with a longer hold. Since the playback is reversed, this hold
    // comes at the beginning, and the figure stands still before it moves.
    figure->AddFrame(kFigureLastFrame, kFigureHoldEntries);
    figure->SetReverse(true);
    figure->Restart();
    figure->Finish();
  }
  // A still of frame 4 from the door's atlas, at the same place as the animated door. It is
  // created after the figure and so covers it once the two doors are swapped, which the animated
  // door, created before the figure, could not do.
  if (cAnimatedWindowUV2* last = AddAnimation(textures, CMP_DOOR_LAST, L"door_anim", Vec2(-0.0098f, 0.2684f), 1.0f)) {
    last->ClearFrames();
    last->AddFrame(4, 1);
    last->SetVisible(false);
  }
  AddPicture(textures, P, 19, L"over1.png", Vec2(0.0128f, -0.3646f), true);
  Additive(AddPicture(textures, P, CMP_MOONLIGHT, L"moonlight.png", Vec2(-0.5901f, 0.1361f), true, 2.26171875f));
}

void cHalvickPark::CreateRains() {
  const std::wstring points = Path(L"rain.txt");
  // The drops get a layer of their own, which the pan leaves out and the zoom includes: falling
  // rain stays with the screen during the pan, while the splashes below belong to the panorama and
  // travel with it.
  rainDrops.Setup(kMenu, 2000, 385, FindTexture(L"data/ui/drop0.png"), LAYER_PANORAMA_DROPS);
  rainDrops.SetAlpha(0.25f, 0.5f);

  struct cSplashLayer {
    cVFXRain* rain;
    int emitterId;
    float sizeFactor;
    const wchar_t* section;
  };
  // The layers differ in splash size and in the section of the points file they read. The emitter
  // ids are 100 apart, which leaves 2002 to 2100 free between them for the first layer's splashes.
  const cSplashLayer layers[] = {{&rainSplashesA, 2001, 0.6f, L"rain1"}, {&rainSplashesB, 2101, 0.9f, L"rain2"}};
  for (const cSplashLayer& layer : layers) {
    layer.rain->Setup(kMenu, layer.emitterId, 0, FindTexture(L"data/ui/drop0.png"), LAYER_PANORAMA);
    layer.rain->SetSplashScale(layer.sizeFactor);
    layer.rain->InitSplashes(kMenu, layer.emitterId + 1, 0.25f, 0.35f, FindTexture(L"data/ui/splash0.png"),
                             LAYER_PANORAMA);
    for (const wchar_t* frame : {L"data/ui/splash1.png", L"data/ui/splash2.png", L"data/ui/splash3.png",
                                 L"data/ui/splash4.png"})
      layer.rain->AddSplashTexture(FindTexture(frame));
    layer.rain->LoadSplashPoints(points.c_str(), layer.section, L"<end>");
    layer.rain->SetAlpha(0.0f, 0.5f);
  }
}

void cHalvickPark::CreateCloseUp() {
  const int C = LAYER_CLOSEUP;
  struct cPictureRow {
    int id;
    const wchar_t* name;
    Vec2 place;
    bool byCentre;
  };
  const cPictureRow rows[] = {
      {500, L"z_back0.jpg", Pixel(0, 0), false},
      {501, L"z_back1.jpg", Pixel(0, 256), false},
      {CMP_CLOSEUP_CLOUDS, L"z_clouds.png", Pixel(0, 0), false},
      {503, L"z_back2.png", Pixel(0, 0), false},
      {CMP_CLOSEUP_CHAIN_A, L"z_chain0.png", Vec2(0.0218f, -0.3195f), true},
      {CMP_CLOSEUP_CHAIN_B, L"z_chain1.png", Vec2(0.2293f, -0.315f), true},
      {CMP_LIGHTNING, L"z_light0.png", Pixel(0, 0), false},
      {CMP_LIGHTNING_GLOW, L"z_light1.jpg", Pixel(0, 512), false},
      {CMP_CLOSEUP_LAST, L"z_textse.png", Vec2(-0.1857f, -0.2473f), true},
  };
  for (const cPictureRow& row : rows) {
    cWindow* w = AddPicture(textures, C, row.id, row.name, row.place, row.byCentre);
    if (!w) continue;
    // The close-up waits fully transparent above the panorama until OnCloseUp fades it in. The two
    // lightning pictures are hidden as well, and stay so until the lightning itself starts in
    // OnCloseUpShown.
    w->SetAlpha(0.0f);
    if (row.id == CMP_LIGHTNING || row.id == CMP_LIGHTNING_GLOW) w->SetVisible(false);
    // Sized by the main story's text picture, showing the bonus chapter's.
    if (row.id == CMP_CLOSEUP_LAST) w->SetTexture(textures.Find(Path(L"z_textce.png").c_str()));
  }

  closeUpRain.Setup(kMenu, CMP_CLOSEUP_DROPS, 300, FindTexture(L"data/ui/drop0.png"), C);
  closeUpRain.SetSplashScale(0.6f);
  closeUpRain.InitSplashes(kMenu, CMP_CLOSEUP_SPLASH_FIRST, 0.25f, 0.35f, FindTexture(L"data/ui/splash0.png"), 0);
  for (const wchar_t* frame :
       {L"data/ui/splash1.png", L"data/ui/splash2.png", L"data/ui/splash3.png", L"data/ui/splash4.png"})
    closeUpRain.AddSplashTexture(FindTexture(frame));
  closeUpRain.LoadSplashPoints(Path(L"rain.txt").c_str(), L"rain0", L"<end>");
  closeUpRain.SetAlpha(0.0f, 0.0f);
}

void cHalvickPark::CreateCover() {
  cGUIManager* gui = cGUIManager::GetInstance();
  cTexture* normal = FindTexture(L"data/ui/csskip0.png");
  // Created in the order button, cover, caption: the black cover hides the skip button when it
  // closes the scene, while the caption can be read on top of the black at the start.
  if (cButton* skip = gui->AddButton(kMenu)) {
    skip->Create(LAYER_COVER, CMP_SKIP, normal, FindTexture(L"data/ui/csskip1.png"),
                 FindTexture(L"data/ui/csskip2.png"), Vec2(0, 0), GetTextureWorldSize(normal));
    skip->SetCenter(Vec2(0.0f, -0.5119f));
    skip->SetClickEvent(EV_HALVICK_PARK_FINISH);
    skip->SetEnabled(false);
    skip->SetAlpha(0.0f);
  }
  Vec2 origin, screen;
  GetVirtualOriginWorld(&origin);
  GetWorldScreenSize(&screen);
  if (cWindow* cover = gui->AddWindow(kMenu)) {
    cover->Create(LAYER_COVER, CMP_COVER, GetNullTexture(), origin, screen);
    cover->SetColor(0, 0, 0);
    // The scene opens on black; OnPan fades the cover away, and OnFinish brings it back.
    cover->SetAlpha(1.0f);
  }
  if (cText* caption = gui->AddText(kMenu)) {
    caption->Create(LAYER_COVER, CMP_CAPTION, cFont::Find(kCaptionFont), 17, Vec2(0, 0), Vec2(0.9f, 0.1f),
                    texts.Get(L"text0"));
    caption->SetCenter(Pixel(512, 384));
    caption->SetColor255(125, 100, 85);
  }
}

// ================================================================ Update

void cHalvickPark::Update() {
  // The first Update resets the clock, so the lamps and the moonlight count their time from the
  // first frame and not from the loading.
  if (!effectClockStarted) {
    effectClock.Reset();
    effectClockStarted = true;
  }
  effectClock.Update();
  UpdateLamps();
  if (iGUIComponent* moon = Component(CMP_MOONLIGHT)) {
    const float t = effectClock.GetTime();
    // A slow pulse between 0.35 and 1 that repeats every 2 pi, about 6.3 s; at t = 0 it stands in
    // the middle, at 0.675.
    moon->SetAlpha(std::clamp(0.35f + 0.65f * (std::sin(t) + 1.0f) / 2.0f, 0.0f, 1.0f));
  }
  // The switch happens in OnCloseUp, as the close-up begins to fade in. For the 1.6 s until
  // OnCloseUpShown stops them, the panorama's rains are not updated and stand still.
  if (closeUpShown) {
    closeUpRain.Update();
  } else {
    rainDrops.Update();
    rainSplashesA.Update();
    rainSplashesB.Update();
  }
  if (lightningOn) UpdateLightning();
  UpdateFigureTriggers();
}

// Each lamp changes only when its clock shows its step; in between it
// holds its alpha.
void cHalvickPark::UpdateLamps() {
  const float t = effectClock.GetTime();
  struct cLampDrive {
    cTimer* clock;
    const cLamp* lamp;
    int targets[2];
  };
  // The steps of 0.05, 0.07 and 0.06 s are measured by separate clocks, so the lamps do not
  // flicker in unison. LAMP_4 and LAMP_1 share a drive and always get the same value; -1 marks an
  // unused target.
  const cLampDrive drives[] = {{&lightClockA, &kLampA, {CMP_LAMP_3, -1}},
                               {&lightClockB, &kLampB, {CMP_LAMP_4, CMP_LAMP_1}},
                               {&lightClockC, &kLampC, {CMP_LAMP_2, -1}}};
  for (const cLampDrive& d : drives) {
    d.clock->Update();
    // The step clocks only decide when a lamp changes; the value comes from the shared effect
    // clock. Resetting drops any overshoot, so at 30 frames a second a 0.05 s step takes two
    // frames, about 0.067 s.
    if (d.clock->GetTime() < d.lamp->step) continue;
    d.clock->Reset();
    const float alpha = LampValue(*d.lamp, t);
    for (int id : d.targets)
      if (iGUIComponent* c = id >= 0 ? Component(id) : nullptr) c->SetAlpha(alpha);
  }
}

// Only the first three flashes thunder.
void cHalvickPark::UpdateLightning() {
  if (lightning.Update()) {
    ++thunderCount;
    if (thunderCount <= 3) {
      cSoundEngine& sound = cSoundEngine::GetInstance();
      // Stopped first, so that a flash following quickly starts the thunder from its beginning and
      // does not add a second one on top.
      sound.StopSound(SND_HALVICK_PARK_THUNDER, 0.0f);
      sound.PlaySound(SND_HALVICK_PARK_THUNDER, 1.0f, 0.0f, 0.0f, 0, false);
    }
  }
  iGUIComponent* flash = Component(CMP_LIGHTNING);
  iGUIComponent* glow = Component(CMP_LIGHTNING_GLOW);
  // The glow has no timing of its own: it copies the flash's alpha after the flash has been
  // updated, so both light up together.
  if (flash && glow) glow->SetAlpha(flash->GetAlpha());
}

// The figure plays in reverse, so its frames count down: 132 for the first
// entries, then 131 to 0. A trigger fires once, when the frame shown is at or
// below its value.
void cHalvickPark::UpdateFigureTriggers() {
  cAnimatedWindowUV2* figure = Animation(CMP_FIGURE);
  if (!figure || !figure->IsPlaying()) return;
  const int f = figure->GetCurrentFrame();
  // Right after a restart no frame has been shown yet (-1), which would
  // pass every trigger at once.
  if (f < 0) return;
  // Comparing with "at or below" catches frames that were skipped: if the shown frame jumps from
  // 78 to 69, the triggers at 76 and 70 both fire in the same pass. Zero or less counts as spent,
  // so frame 0 cannot serve as a trigger.
  auto due = [f](int& trigger) {
    if (trigger <= 0 || f > trigger) return false;
    trigger = -1;
    return true;
  };
  if (due(figureSoundFrame)) {
    cSoundEngine& sound = cSoundEngine::GetInstance();
    sound.StopSound(SND_HALVICK_PARK_FIGURE, 0.0f);
    sound.PlaySound(SND_HALVICK_PARK_FIGURE, 1.0f, 0.0f, 0.0f, 0, false);
  }
  if (due(chainFrame))
    if (cAnimatedWindowUV2* chain = Animation(CMP_CHAIN)) chain->Restart();
  if (due(doorFrame))
    if (cAnimatedWindowUV2* door = Animation(CMP_DOOR)) door->Restart();
  // The animated door is hidden and its still shown in the same pass, so no frame is drawn without
  // a door.
  if (due(doorSwapFrame)) {
    if (iGUIComponent* door = Component(CMP_DOOR)) door->SetVisible(false);
    if (iGUIComponent* last = Component(CMP_DOOR_LAST)) last->SetVisible(true);
  }
  if (due(figureFadeFrame)) {
    Fade(CMP_FIGURE, 1.0f, 0.0f, 4.0f);
    // The zoom begins half a second into the figure's 4 s fade, so the figure goes on vanishing
    // while the view closes in.
    Post(EV_HALVICK_PARK_ZOOM).After(0.5f);
  }
  // Six is the number of components created between the door overlay and the figure: the chain,
  // picture 18 and the four lamps. Adding or removing one there calls for a different count.
  if (due(figureBackFrame)) {
    // Behind the chain, the overlay and the lamps, right after the door
    // overlay.
    if (cGUIMenu* menu = Menu())
      for (int i = 0; i < 6; ++i) menu->MoveBackward(CMP_FIGURE);
  }
}

// ================================================================ script

void cHalvickPark::Activate() {
  cSoundEngine::GetInstance().PlayMood(
      cSoundMood(SND_HALVICK_PARK_MUSIC, -1, -1, -1, -1, -1, SND_HALVICK_PARK_RAIN, SND_MOOD_SETTINGS_SCENE, -1));
  cGUIManager::GetInstance()->ShowMenu(kMenu, false, false);
  Post(EV_HALVICK_PARK_BEGIN);
  if (iGUIComponent* clouds = Component(CMP_CLOUDS)) {
    Vec2 centre, shift;
    clouds->GetCenter(&centre);
    PixelsToWorldSize(&shift, 512, 0);
    clouds->GetTransform()->MoveTo(centre, Vec2(centre.x - shift.x, centre.y), 30.0f, -1, 0, true, 0);
  }
  // Only the flags and the thunder count start over here; the one-shot start values and frame
  // triggers are set by Load.
  closeUpShown = false;
  lightningOn = false;
  finished = false;
  thunderCount = 0;
  rainDrops.Start();
  rainSplashesA.Start();
  rainSplashesB.Start();
  Post(EV_HALVICK_PARK_SKIP_IN).After(5.5f);
  Post(EV_HALVICK_PARK_SKIP_OUT).After(31.5f);
}

float cHalvickPark::PanWidth() const {
  Vec2 w;
  PixelsToWorldSize(&w, panDistance, 0);
  return w.x;
}

void cHalvickPark::OnEvent(int id, void* extraData, int) {
  switch (id) {
    case EV_HALVICK_PARK_BEGIN: OnBegin(); break;
    case EV_HALVICK_PARK_PAN: OnPan(); break;
    case EV_HALVICK_PARK_PAN_STEP: OnPanStep(); break;
    case EV_HALVICK_PARK_ZOOM: OnZoom(); break;
    case EV_HALVICK_PARK_ZOOM_STEP: OnZoomStep(); break;
    case EV_HALVICK_PARK_CLOSEUP: OnCloseUp(); break;
    case EV_HALVICK_PARK_CLOSEUP_SHOWN: OnCloseUpShown(); break;
    case EV_HALVICK_PARK_PUSH: OnPush(); break;
    case EV_HALVICK_PARK_PUSH_STEP: OnPushStep(); break;
    case EV_HALVICK_PARK_FINISH: OnFinish(extraData); break;
    case EV_HALVICK_PARK_FADED: OnFaded(); break;
    case EV_HALVICK_PARK_END: OnEnd(); break;
    case EV_HALVICK_PARK_PAN_END:
    case EV_HALVICK_PARK_ZOOM_END:
    case EV_HALVICK_PARK_PUSH_END:
      NeutralDrawRange();
      break;
    case EV_HALVICK_PARK_SKIP_IN: Fade(CMP_SKIP, -1.0f, 1.0f, 2.0f); break;
    case EV_HALVICK_PARK_SKIP_OUT: Fade(CMP_SKIP, -1.0f, 0.0f, 2.0f); break;
    default: break;
  }
}

// The panorama starts out of sight (scale 0 puts it in the camera's plane),
// shifted by the pan's width; the first pan step brings it into view.
void cHalvickPark::OnBegin() {
  // Scale acts like a distance: 0 is at the camera, 1 the normal view, and values in between bring
  // the layer closer.
  Sprites()->SetDrawRange(LAYER_PANORAMA, LAYER_PANORAMA, 0.0f, Vec2(PanWidth(), 0.0f));
  Post(EV_HALVICK_PARK_PAN).After(panDelay);
}

void cHalvickPark::OnPan() {
  if (iGUIComponent* skip = Component(CMP_SKIP)) skip->SetEnabled(true);
  Fade(CMP_COVER, 1.0f, 0.0f, 1.2f);
  Fade(CMP_CAPTION, 1.0f, 0.0f, 0.5f);
  // The timer posts the step event while it runs and the end event when it is done; OnPanStep
  // reads the progress back from the timer.
  panTimer.Start(panDuration, 0.0f, EV_HALVICK_PARK_PAN_STEP, nullptr, -1, EV_HALVICK_PARK_PAN_END);
}

// Restarted and updated once at once, so that the animation shows its first
// frame now and the frame triggers never read the "no frame yet" value.
void cHalvickPark::StartAnimationNow(int componentId) {
  if (cAnimatedWindowUV2* a = Animation(componentId)) {
    a->Restart();
    a->Update();
  }
}

void cHalvickPark::OnPanStep() {
  const float e = Ease(panTimer.GetProgress(), 104, 1.0f);
  rainDrops.SetAlpha(0.2f + 0.15f * e, 0.0f);
  // The eased progress may step over the exact value, so the test is "reached or passed", and -1
  // then keeps the animation from being restarted on each later step. The wheel starts at 0.32 of
  // the way, the figure at 0.83.
  if (wheelStart > 0 && wheelStart <= e) {
    wheelStart = -1;
    StartAnimationNow(CMP_WHEEL);
  }
  if (figureStart > 0 && figureStart <= e) {
    figureStart = -1;
    StartAnimationNow(CMP_FIGURE);
  }
  // The offset shrinks from the full pan width to zero, so the view travels from the far left of
  // the panorama to its unshifted place: halfway, at e = 0.5, the layer is still shifted by 1630
  // pixels.
  Sprites()->SetDrawRange(LAYER_PANORAMA, LAYER_PANORAMA, 1.0f, Vec2(Lerp(PanWidth(), 0.0f, e), 0.0f));
}

void cHalvickPark::OnZoom() {
  zoomInTimer.Start(zoomInDuration, 0.0f, EV_HALVICK_PARK_ZOOM_STEP, nullptr, -1, EV_HALVICK_PARK_ZOOM_END);
  // Overlaps the 4 s zoom on purpose of the numbers: the close-up starts at 2.4 s, has faded in by
  // 3.9 s and is reported as shown at 4.0 s, just as the zoom runs out.
  Post(EV_HALVICK_PARK_CLOSEUP).After(2.4f);
}

void cHalvickPark::OnZoomStep() {
  const float e = Ease(zoomInTimer.GetProgress(), 104, 1.0f);
  Vec2 offset;
  const Vec2 none(0, 0);
  LerpVec2(&offset, &none, &zoomInOffset, e);
  // Moves towards the camera as the scale falls from 1 to 0.65. At e = 0.5 the scale is 0.825 and
  // the offset (0.05, 0.05). The range covers the panorama and its drops, so the close-up fading
  // in above is not scaled.
  Sprites()->SetDrawRange(LAYER_PANORAMA, LAYER_PANORAMA_DROPS, Lerp(1.0f, zoomInScale, e), offset);
}

void cHalvickPark::OnCloseUp() {
  closeUpRain.Start();
  // FadeNow is used so that each picture shows the fade's first value in this very frame. The loop
  // includes the lightning pictures, which stay invisible during their fade.
  for (int id = CMP_CLOSEUP_FIRST; id <= CMP_CLOSEUP_LAST; ++id) FadeNow(Component(id), 0.0f, 1.0f, 1.5f);
  // The splashes the close-up rain made (52 with the epilogue's point file);
  // a point file with fewer points simply has fewer to fade.
  for (int i = 0; i < closeUpRain.GetSplashCount(); ++i)
    FadeNow(Component(closeUpRain.GetSplash(i).id), 0.0f, 0.4f, 1.5f);
  FadeNow(Component(CMP_CLOSEUP_DROPS), 0.0f, 0.35f, 1.5f);
  // Slightly longer than the 1.5 s fades. OnCloseUpShown sets the lightning pictures' alpha to 0,
  // and a fade still running would overwrite that.
  Post(EV_HALVICK_PARK_CLOSEUP_SHOWN).After(1.6f);
  if (iGUIComponent* chain = Component(CMP_CLOSEUP_CHAIN_A))
    chain->GetTransform()->RotateAbout(Vec2(0.0188f, -0.2007f), -0.025f, 0.025f, 100000.0f, -1, 105, 0);
  if (iGUIComponent* chain = Component(CMP_CLOSEUP_CHAIN_B))
    chain->GetTransform()->RotateAbout(Vec2(0.2263f, -0.2173f), -0.025f, 0.025f, 100000.0f, -1, 102, 0);
  if (iGUIComponent* clouds = Component(CMP_CLOSEUP_CLOUDS)) {
    Vec2 centre, shift;
    clouds->GetCenter(&centre);
    PixelsToWorldSize(&shift, 150, 0);
    clouds->GetTransform()->MoveTo(centre, Vec2(centre.x - shift.x, centre.y), 30.0f, -1, 0, true, 0);
  }
  closeUpShown = true;
}

void cHalvickPark::OnCloseUpShown() {
  Post(EV_HALVICK_PARK_PUSH).After(0.01f);
  // The whole panorama goes, and with it the close-up's splashes (group 0),
  // which the close-up rain shows again one by one as each replays.
  if (cGUIMenu* menu = Menu()) {
    for (int i = 0; i < menu->GetComponentCount(); ++i) {
      iGUIComponent* c = menu->GetComponentAt(i);
      // Groups 0, 1001 and 1002 fall below the limit; the close-up at 2001 and the cover, button
      // and caption at 2005 stay.
      if (c && c->GetGroup() < LAYER_CLOSEUP) c->SetVisible(false);
    }
  }
  lightning.Start(Component(CMP_LIGHTNING), 4, 0.0f);
  rainDrops.Stop();
  rainSplashesA.Stop();
  rainSplashesB.Stop();
  lightningOn = true;
  for (int id : {CMP_LIGHTNING, CMP_LIGHTNING_GLOW}) {
    if (iGUIComponent* c = Component(id)) {
      // Made visible only now, with alpha 0 after their fade had taken them to 1; otherwise the
      // storm would open with both pictures fully lit.
      c->SetVisible(true);
      c->SetAlpha(0.0f);
    }
  }
}

void cHalvickPark::OnPush() {
  // The push is set for 6 x 4 = 24 s but is not meant to run out: the finish comes after 10 s and
  // its fade takes 1.5 s, so OnFaded stops the timer at 11.5 s, a little before the halfway point,
  // and the view is still moving as it goes dark.
  pushTimer.Start(6.0f * zoomInDuration, 0.0f, EV_HALVICK_PARK_PUSH_STEP, nullptr, -1, EV_HALVICK_PARK_PUSH_END);
  Post(EV_HALVICK_PARK_FINISH).After(10.0f);
}

void cHalvickPark::OnPushStep() {
  const float scale = Lerp(1.0f, zoomInScale, Ease(pushTimer.GetProgress(), 104, 1.0f));
  Sprites()->SetDrawRange(LAYER_CLOSEUP, LAYER_CLOSEUP, scale, Vec2(0, 0));
}

// A click on the skip button carries the button; the timed finish carries
// nothing. Whichever comes first ends the epilogue, once.
void cHalvickPark::OnFinish(void* clickedButton) {
  // After a click the timed finish may still be queued, or the other way round. The flag stops the
  // second one from starting the fade again and ending the scene twice.
  if (finished) return;
  if (clickedButton) Post(EV_PLAY_CLOSE_SOUND);
  Fade(CMP_COVER, -1.0f, 1.0f, 1.5f, EV_HALVICK_PARK_FADED);
  if (iGUIComponent* skip = Component(CMP_SKIP)) skip->SetEnabled(false);
  finished = true;
}

void cHalvickPark::OnFaded() {
  // The timers stop before the draw range is made neutral, since another step would move a layer
  // again.
  panTimer.Stop();
  zoomInTimer.Stop();
  pushTimer.Stop();
  cSoundEngine::GetInstance().StopMood();
  Post(EV_HALVICK_PARK_END).After(1.0f);
  NeutralDrawRange();
}

void cHalvickPark::OnEnd() {
  iSceneFlowProfile& profile = SceneFlowProfile();
  if (profile.HasCurrentProfile()) {
    // A copy of all the fields is changed and written back whole, so the fields not named here
    // keep their values. Without a current profile nothing is stored, and the scene just returns
    // to the main menu.
    cResumeFields f = profile.GetFields();
    f.chapterExtraDesc = 0;
    f.chapterindex = 1;
    f.lastScene = -1;
    f.prevLastScene = -1;
    f.lastSceneEvent = -1;
    f.prevLastSceneEvent = -1;
    f.lastChapter = -1;
    profile.SetFields(f);
  }
  Post(EV_RETURN_TO_MAIN_MENU);
}

// ================================================================ Unload

void cHalvickPark::Unload() {
  cEventManager& events = cEventManager::GetInstance();
  // Cancels each id value from BEGIN to FADED, so it relies on the order in which the events are
  // declared. An event with an id outside that span has to be cancelled by name, as the two skip
  // events and the end event are below.
  for (int id = EV_HALVICK_PARK_BEGIN; id <= EV_HALVICK_PARK_FADED; ++id) events.CancelQueued(id);
  textures.ReleaseAll();
  cGUIManager::GetInstance()->QueueDeleteMenu(kMenu);
  texts.Unregister();
  cSoundEngine& sound = cSoundEngine::GetInstance();
  for (int id : {SND_HALVICK_PARK_MUSIC, SND_HALVICK_PARK_RAIN, SND_HALVICK_PARK_FIGURE, SND_HALVICK_PARK_THUNDER})
    sound.UnloadSound(id);
  events.CancelQueued(EV_HALVICK_PARK_SKIP_IN);
  events.CancelQueued(EV_HALVICK_PARK_SKIP_OUT);
  // Left before the end (the game closed mid-epilogue): no timer may go on
  // posting steps, no layer may stay moved for the next screen, and the end
  // must not switch the profile from wherever the player is by then.
  events.CancelQueued(EV_HALVICK_PARK_END);
  panTimer.Stop();
  zoomInTimer.Stop();
  pushTimer.Stop();
  lightningOn = false;
  NeutralDrawRange();
}

REGISTER_CARTRIDGE(cHalvickPark, CART_HALVICK_PARK)
