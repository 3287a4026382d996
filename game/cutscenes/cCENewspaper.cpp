/*
 * Plays a timed sequence of layered pictures with rain, falling leaves and a slow zoom, then hands
 * over to the credits. Load fills the texture set and builds the components from it; Activate
 * posts the events that start the parallel strands, and OnEvent keeps them going. The end of the
 * zoom and the skip button lead to the same ending: fade to black, reset the zoom, write the
 * profile, go on. Components are looked up by id when needed, except the sky mesh, which is held
 * by pointer together with its resting vertices. Unload has to stop whatever is still queued or
 * ticking.
 */
#include "game/cutscenes/cCENewspaper.h"

#include <cmath>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cMesh.h"
#include "engine/gui/cWindow.h"
#include "engine/render/RenderStates.h"
#include "engine/render/cPicturePrefetch.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "engine/render/cTexture.h"
#include "engine/sound/SoundIds.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/cSoundMood.h"
#include "game/cutscenes/EpilogueIds.h"
#include "game/state/SceneFlowProfile.h"
#include "game/state/SceneRegistry.h"

namespace {

constexpr int kMenu = MENU_CE_NEWSPAPER;
// The zoom scales this layer alone. The skip button and the black cover sit on layer 0 and so keep
// their size and place.
constexpr int kZoomLayer = 1005;
constexpr int kFormatArgb = 21;

enum : int {
  CMP_SKY = 0,
  CMP_BACK = 1,
  CMP_BACK_LOWER = 2,
  CMP_EDGE_A = 3,
  CMP_EDGE_B = 4,
  CMP_PAPER = 5,
  CMP_LEAF_1 = 6,
  CMP_LEAF_2 = 7,
  CMP_LEAF_3 = 8,
  CMP_RAYS = 9,
  CMP_COVER = 10,
  CMP_SKIP = 11,
  CMP_PIECES = 555,
};

constexpr const wchar_t* kFolder = L"data/ce/Newspaper/";
// Load prefetches exactly these, and the Create methods look them up by the same path, so a
// picture used there through `textures` needs its name here.
constexpr const wchar_t* kPictures[] = {L"back0.png", L"back1.jpg", L"clouds.jpg", L"edge0.png", L"edge1.png",
                                        L"drop0.png", L"drop1.png", L"drop2.png", L"drop3.png", L"drop4.png",
                                        L"paper0.png", L"p0.png",  L"p1.png",     L"p2.png",    L"rays.png"};

// The leaf atlases live in the same folder, spelled in lower case by their
// descriptions; the file layer finds either spelling.
struct cLeafRow {
  int id;
  // Serves both as the path to load and as the key CreateLeaves looks the texture up by.
  const wchar_t* picture;
  const wchar_t* atlas;
  float duration;
};
constexpr cLeafRow kLeaves[] = {
    {CMP_LEAF_1, L"data/ce/Newspaper/leaf0.png", L"data/ce/newspaper/leaf0.xml", 0.85f},
    {CMP_LEAF_2, L"data/ce/Newspaper/leaf1.png", L"data/ce/newspaper/leaf1.xml", 0.75f},
    {CMP_LEAF_3, L"data/ce/Newspaper/leaf2.png", L"data/ce/newspaper/leaf2.xml", 1.0f},
};

// The paper pieces' loop, in frames of p0, p1 and p2.
constexpr int kPieceFrames[] = {0, 0, 0, 0, 1, 2, 0, 1, 2, 1, 0, 0, 0, 0};

std::wstring Path(const wchar_t* name) { return std::wstring(kFolder) + name; }

cGUIMenu* Menu() { return cGUIManager::GetInstance()->GetMenu(kMenu); }

iGUIComponent* Component(int id) {
  cGUIMenu* menu = Menu();
  return menu ? menu->GetComponent(id) : nullptr;
}

// When the component is missing nothing fades and endEvent is not posted, so a chain that hangs on
// the fade stops here.
void FadeComponent(int id, float from, float to, float duration, int endEvent) {
  if (iGUIComponent* c = Component(id)) c->GetTransform()->Fade(from, to, duration, endEvent, 0, 0);
}

void NeutralDrawRange() { cGUIManager::GetInstance()->GetSpriteEngine()->SetDrawRange(-100, -100, 1.0f, Vec2(0, 0)); }

}  // namespace

// ---------------------------------------------------------------- Load

void cCENewspaper::Load() {
  // Decoded on the picture workers, made into textures here in order.
  std::vector<cPicturePrefetch::cRequest> pictures;
  for (const wchar_t* name : kPictures) pictures.push_back({Path(name), kFormatArgb, {}});
  for (const cLeafRow& leaf : kLeaves) pictures.push_back({leaf.picture, kFormatArgb, leaf.atlas});
  cPicturePrefetch ahead(std::move(pictures));
  textures.ReleaseAll();
  ahead.LoadAll(textures);
  // The Create methods add to this menu by id and take their pictures from `textures`, so both
  // must be ready before they run.
  cGUIManager::GetInstance()->CreateMenu(kMenu);
  CreateLayers();
  CreateRain();
  CreateLeaves();
  CreateOverlays();
}

void cCENewspaper::CreateLayers() {
  cGUIManager* gui = cGUIManager::GetInstance();
  Vec2 origin;
  GetVirtualOriginWorld(&origin);

  cTexture* sky = textures.Find(Path(L"clouds.jpg").c_str());
  const Vec2 skySize = GetTextureWorldSize(sky);
  clouds = gui->AddMesh(kMenu);
  cloudVertices.clear();
  if (clouds) {
    clouds->Create(kZoomLayer, CMP_SKY, sky, origin, skySize, kGrid);
    // The 2% spills 1% over each side. RippleSky pushes vertices to the right, which draws the
    // left border inwards.
    clouds->SetSizeKeepCenter(Vec2(skySize.x * 1.02f, skySize.y * 1.02f));
    clouds->SetBlendMode(true, false, false, false);
    clouds->SetTextureFilter(kFilterLinear);
    // Resting positions, row by row, read after the resize. RippleSky offsets these and not the
    // live vertices, so the shifts do not add up from frame to frame.
    cloudVertices.reserve(size_t(kGrid) * kGrid);
    for (int row = 0; row < kGrid; ++row)
      for (int col = 0; col < kGrid; ++col) cloudVertices.push_back(clouds->GetVertex(row, col));
  }

  auto window = [&](int id, const wchar_t* name, const Vec2& pos) {
    cTexture* t = textures.Find(Path(name).c_str());
    if (cWindow* w = gui->AddWindow(kMenu)) {
      w->Create(kZoomLayer, id, t, pos, GetTextureWorldSize(t));
      w->SetTextureFilter(kFilterLinear);
    }
  };
  window(CMP_BACK, L"back0.png", origin);
  Vec2 below;
  VirtualToWorld(&below, 0, 256);
  window(CMP_BACK_LOWER, L"back1.jpg", Vec2(origin.x, below.y));

  auto edge = [&](int id, const wchar_t* name) {
    cTexture* t = textures.Find(Path(name).c_str());
    if (cAnimatedWindow* a = gui->AddAnimatedWindow(kMenu)) {
      // Both edges take the size of edge0.png, so the two pictures cover the same area while they
      // cross-fade.
      a->Create(kZoomLayer, id, Vec2(-0.7706f, 0.5781f), GetTextureWorldSize(textures.Find(Path(L"edge0.png").c_str())),
                0.2f, 0);
      a->AddFrame(t, 1);
      a->SetTextureFilter(kFilterLinear);
      return a;
    }
    // The cast gives both returns one type; a bare nullptr would conflict with the pointer above
    // when the lambda's return type is deduced.
    return static_cast<cAnimatedWindow*>(nullptr);
  };
  edge(CMP_EDGE_A, L"edge0.png");
  if (cAnimatedWindow* b = edge(CMP_EDGE_B, L"edge1.png")) b->SetAlpha(0.0f);

  cTexture* paper = textures.Find(Path(L"paper0.png").c_str());
  if (cAnimatedWindow* a = gui->AddAnimatedWindow(kMenu)) {
    a->Create(kZoomLayer, CMP_PAPER, origin, GetTextureWorldSize(paper), 5.5f, 0);
    a->AddFrame(paper, 1);
    a->SetLoop(true);
    a->SetTextureFilter(kFilterLinear);
  }

  cTexture* pieces[] = {textures.Find(Path(L"p0.png").c_str()), textures.Find(Path(L"p1.png").c_str()),
                        textures.Find(Path(L"p2.png").c_str())};
  if (cAnimatedWindow* a = gui->AddAnimatedWindow(kMenu)) {
    a->Create(kZoomLayer, CMP_PIECES, origin, GetTextureWorldSize(pieces[0]), 1.5f, 0);
    // Each entry gets the same count of 1, so a picture is held by repeating its index. The list
    // starts and ends with four zeros, which makes eight p0 frames in a row where the loop closes.
    for (int frame : kPieceFrames) a->AddFrame(pieces[frame], 1);
    a->SetCenter(Vec2(-0.0564f, 0.2954f));
    a->SetLoop(true);
    a->SetTextureFilter(kFilterLinear);
  }
}

void cCENewspaper::CreateRain() {
  const std::wstring points = Path(L"rain.txt");
  rain.Setup(kMenu, 1500000, 300, FindTexture(L"data/ui/drop0.png"), kZoomLayer);
  rain.SetSplashScale(0.85f);
  rain.InitSplashes(kMenu, 1600000, 0.25f, 0.55f, textures.Find(Path(L"drop0.png").c_str()), kZoomLayer);
  for (const wchar_t* name : {L"drop1.png", L"drop2.png", L"drop3.png", L"drop4.png"})
    rain.AddSplashTexture(textures.Find(Path(name).c_str()));
  rain.LoadSplashPoints(points.c_str(), L"rain0", L"<end>");
  rain.SetAlpha(0.5f, 0.5f);

  // The second emitter reads another section of the same points file. Its data/ui pictures come
  // from FindTexture and are not among those Load puts into `textures`.
  splashes.Setup(kMenu, 2500000, 2, FindTexture(L"data/ui/drop0.png"), kZoomLayer);
  splashes.InitSplashes(kMenu, 2600000, 0.25f, 0.55f, FindTexture(L"data/ui/splash0.png"), kZoomLayer);
  for (const wchar_t* name : {L"data/ui/splash1.png", L"data/ui/splash2.png", L"data/ui/splash3.png",
                              L"data/ui/splash4.png"})
    splashes.AddSplashTexture(FindTexture(name));
  splashes.LoadSplashPoints(points.c_str(), L"rain1", L"<end>");
  splashes.SetAlpha(0.0f, 0.6f);
}

void cCENewspaper::CreateLeaves() {
  cGUIManager* gui = cGUIManager::GetInstance();
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  for (const cLeafRow& leaf : kLeaves) {
    cAnimatedWindowUV2* a = gui->AddAnimatedWindowUV2(kMenu);
    if (!a) continue;
    a->CreateFromAtlas(kZoomLayer, leaf.id, textures.Find(leaf.picture), origin, leaf.duration, 0);
    a->SetLoop(false);
    // Sent to its end at once, so the leaf does not play until StartLeaf restarts it.
    a->Finish();
    a->SetTextureFilter(kFilterLinear);
  }
}

void cCENewspaper::CreateOverlays() {
  cGUIManager* gui = cGUIManager::GetInstance();
  cTexture* raysPicture = textures.Find(Path(L"rays.png").c_str());
  if (cWindow* rays = gui->AddWindow(kMenu)) {
    rays->Create(kZoomLayer, CMP_RAYS, raysPicture, Vec2(0, 0), GetTextureWorldSize(raysPicture));
    rays->SetCenter(Vec2(0.3841f, 0.1917f));
    rays->SetBlendMode(false, true, false, false);
    rays->SetTextureFilter(kFilterLinear);
    // An endless slow pulse between 0 and 0.5.
    rays->GetTransform()->Fade(0.0f, 0.5f, 100000.0f, -1, 102, 0);
  }

  cTexture* normal = FindTexture(L"data/ui/csskip0.png");
  if (cButton* skip = gui->AddButton(kMenu)) {
    skip->Create(0, CMP_SKIP, normal, FindTexture(L"data/ui/csskip1.png"), FindTexture(L"data/ui/csskip2.png"),
                 Vec2(0, 0), GetTextureWorldSize(normal));
    skip->SetCenter(Vec2(0.0f, -0.5119f));
    skip->SetAlpha(0.0f);
    skip->SetEnabled(true);
    skip->SetClickEvent(EV_CE_NEWSPAPER_SKIP);
  }

  Vec2 origin, screen;
  GetVirtualOriginWorld(&origin);
  PixelsToWorldSize(&screen, 1024, 768);
  if (cWindow* cover = gui->AddWindow(kMenu)) {
    cover->Create(0, CMP_COVER, GetNullTexture(), origin, screen);
    cover->SetColor(0, 0, 0);
    cover->SetAlpha(1.0f);
  }
}

// ---------------------------------------------------------------- Activate

void cCENewspaper::Activate() {
  cSoundEngine::GetInstance().PlayMood(
      cSoundMood(-1, -1, -1, -1, -1, -1, SND_CE_AMBIENCE_17_NEWSPAPER, SND_MOOD_SETTINGS_SCENE, -1));
  cGUIManager::GetInstance()->ShowMenu(kMenu, false, false);
  // 1980 over 100000 averages 0.0198 texture coordinates a second, for far longer than the scene
  // lasts.
  if (clouds) clouds->GetTransform()->ScrollTexCoords(Vec2(1980.0f, 0.0f), 100000.0f, -1, -1, 0);
  Post(EV_CE_NEWSPAPER_EDGE_A);
  Post(EV_CE_NEWSPAPER_RAIN);
  // With the durations in kLeaves the leaves run from 3 to 3.85, 6 to 6.75 and 8 to 9 seconds, so
  // no two overlap. The zoom ends at 13 and the automatic ending begins at 16.
  Post(EV_CE_NEWSPAPER_LEAF_1).After(3.0f);
  Post(EV_CE_NEWSPAPER_LEAF_2).After(6.0f);
  Post(EV_CE_NEWSPAPER_LEAF_3).After(8.0f);
  Post(EV_CE_NEWSPAPER_ZOOM);
  Post(EV_CE_NEWSPAPER_SKIP_IN).After(1.25f);
  Post(EV_CE_NEWSPAPER_SKIP_OUT).After(14.25f);
  FadeComponent(CMP_COVER, 1.0f, 0.0f, 1.0f, -1);
}

// ---------------------------------------------------------------- events

void cCENewspaper::CrossFadeEdges(float edgeFrom, int endEvent) {
  // The two alphas add up to 1: an edgeFrom of 1 takes A from 1 to 0 and B from 0 to 1. Only B's
  // fade carries the end event, so each swap posts one successor. The edge events call each other
  // every half second until Unload cancels them.
  FadeComponent(CMP_EDGE_A, edgeFrom, 1.0f - edgeFrom, 0.5f, -1);
  FadeComponent(CMP_EDGE_B, 1.0f - edgeFrom, edgeFrom, 0.5f, endEvent);
}

// The done event is timed by the leaf's own duration and hides it again. A missing leaf, or a
// component of another kind, plays nothing and posts nothing.
void cCENewspaper::StartLeaf(int leafId, int doneEvent) {
  iGUIComponent* c = Component(leafId);
  cAnimatedWindowUV2* leaf = c ? c->AsAnimatedWindowUV2() : nullptr;
  if (!leaf) return;
  leaf->SetVisible(true);
  leaf->Restart();
  Post(doneEvent).After(leaf->GetDuration());
}

void cCENewspaper::OnEvent(int id, void* extraData, int) {
  switch (id) {
    case EV_CE_NEWSPAPER_EDGE_A:
      CrossFadeEdges(1.0f, EV_CE_NEWSPAPER_EDGE_B);
      break;
    case EV_CE_NEWSPAPER_EDGE_B:
      CrossFadeEdges(0.0f, EV_CE_NEWSPAPER_EDGE_A);
      break;
    case EV_CE_NEWSPAPER_RAIN:
      rain.Start();
      splashes.Start();
      break;
    case EV_CE_NEWSPAPER_ZOOM:
      zoomTimer.Start(13.0f, 0.01f, EV_CE_NEWSPAPER_ZOOM_TICK, nullptr, -1, EV_CE_NEWSPAPER_ZOOM_DONE);
      break;
    case EV_CE_NEWSPAPER_ZOOM_TICK: {
      // Shrinks the layer from 1.0 to 0.8 of its size; where the eased progress is 0.5 the scale
      // is 1 - 0.1 = 0.9.
      const float scale = 1.0f + Lerp(0.0f, -0.2f, Ease(zoomTimer.GetProgress(), 103, 1.0f));
      cGUIManager::GetInstance()->GetSpriteEngine()->SetDrawRange(kZoomLayer, kZoomLayer, scale, Vec2(0, 0));
      break;
    }
    case EV_CE_NEWSPAPER_ZOOM_DONE:
      // Posts the button's own click event after a three-second hold, so the automatic end takes
      // the same path as a click.
      Post(EV_CE_NEWSPAPER_SKIP).After(3.0f);
      break;
    case EV_CE_NEWSPAPER_LEAF_1:
      StartLeaf(CMP_LEAF_1, EV_CE_NEWSPAPER_LEAF_1_DONE);
      break;
    case EV_CE_NEWSPAPER_LEAF_2:
      StartLeaf(CMP_LEAF_2, EV_CE_NEWSPAPER_LEAF_2_DONE);
      break;
    case EV_CE_NEWSPAPER_LEAF_3:
      StartLeaf(CMP_LEAF_3, EV_CE_NEWSPAPER_LEAF_3_DONE);
      break;
    case EV_CE_NEWSPAPER_LEAF_1_DONE:
    case EV_CE_NEWSPAPER_LEAF_2_DONE:
    case EV_CE_NEWSPAPER_LEAF_3_DONE: {
      const int leaf = id == EV_CE_NEWSPAPER_LEAF_1_DONE   ? CMP_LEAF_1
                       : id == EV_CE_NEWSPAPER_LEAF_2_DONE ? CMP_LEAF_2
                                                           : CMP_LEAF_3;
      if (iGUIComponent* c = Component(leaf)) c->SetVisible(false);
      break;
    }
    case EV_CE_NEWSPAPER_SKIP:
      BeginEnding(extraData);
      break;
    case EV_CE_NEWSPAPER_FADED:
      OnFaded();
      break;
    case EV_CE_NEWSPAPER_END:
      WriteFinishedProfile();
      Post(EV_GOTO_ENDING_TITRES);
      break;
    case EV_CE_NEWSPAPER_SKIP_IN:
      FadeComponent(CMP_SKIP, -1.0f, 1.0f, 2.0f, -1);
      break;
    case EV_CE_NEWSPAPER_SKIP_OUT:
      FadeComponent(CMP_SKIP, -1.0f, 0.0f, 2.0f, -1);
      break;
    default:
      break;
  }
}

// The skip button stays enabled (also while invisible) until the ending
// begins; disabling it makes the ending run once, whichever comes first of
// a click and the automatic end.
void cCENewspaper::BeginEnding(void* clickedButton) {
  iGUIComponent* skip = Component(CMP_SKIP);
  if (!skip || !skip->IsEnabled()) return;
  // The event posted when the zoom ends is given no extra data, so only a click asks for the close
  // sound.
  if (clickedButton) Post(EV_PLAY_CLOSE_SOUND);
  skip->SetEnabled(false);
  FadeComponent(CMP_COVER, 0.0f, 1.0f, 2.0f, EV_CE_NEWSPAPER_FADED);
}

void cCENewspaper::OnFaded() {
  // The timer stops before the draw range is reset, since a later tick would scale the layer
  // again. By now the cover is opaque, so the jump back to full size is not seen.
  zoomTimer.Stop();
  cGUIManager::GetInstance()->SetInputRect(-1.0f, 1.0f, 1.0f, -1.0f);
  NeutralDrawRange();
  Post(EV_CE_NEWSPAPER_END);
}

// Starts from the stored fields, so those not named here keep their values. Without a current
// profile nothing is written, yet the caller still goes on to the credits.
void cCENewspaper::WriteFinishedProfile() {
  iSceneFlowProfile& profile = SceneFlowProfile();
  if (!profile.HasCurrentProfile()) return;
  cResumeFields f = profile.GetFields();
  f.chapterExtraDesc = 0;
  f.chapterindex = 2;
  f.lastScene = -1;
  f.prevLastScene = -1;
  f.lastSceneEvent = -1;
  f.prevLastSceneEvent = -1;
  f.lastChapter = -1;
  profile.SetFields(f);
}

// ---------------------------------------------------------------- Update

void cCENewspaper::Update() {
  rain.Update();
  splashes.Update();
  RippleSky();
}

// Row 0 stays still and the ripple grows towards the last row; the outer
// row and column of vertices are left where Load put them.
void cCENewspaper::RippleSky() {
  clock.Update();
  // The vertex list stays empty when the mesh could not be created, and the size check keeps the
  // index below in range.
  if (!clouds || cloudVertices.size() != size_t(kGrid) * kGrid) return;
  const float s = clock.GetTime();
  for (int i = 0; i < kGrid; ++i) {
    // Runs from 0 in row 0 to just under 1 in the last row handled; halfway down it is 0.5 to the
    // power 0.75, about 0.59.
    const float a = std::pow(float(i) / float(kGrid), 0.75f);
    // Adding 1 and halving turns the sine into 0 to 1, so the shift never changes sign: vertices
    // move only down here and only right below. Halfway down the most is about 0.003 down and
    // 0.009 right.
    const float dy = 0.005f * a * (std::sin(11.0f * s + 1.4f * float(i)) + 1.0f) / 2.0f;
    for (int j = 0; j < kGrid; ++j) {
      const Vec3& v = cloudVertices[size_t(i) * kGrid + size_t(j)];
      const float dx = 0.015f * a * (std::sin(10.0f * s + 3.0f * float(j)) + 1.0f) / 2.0f;
      clouds->SetVertex(i, j, v.x + dx, v.y - dy, v.z);
    }
  }
}

// ---------------------------------------------------------------- Unload

void cCENewspaper::Unload() {
  textures.ReleaseAll();
  cGUIManager::GetInstance()->QueueDeleteMenu(kMenu);
  // The mesh goes with the menu queued for deletion; a null pointer makes RippleSky return early
  // if Update still runs.
  clouds = nullptr;
  cEventManager& events = cEventManager::GetInstance();
  events.CancelQueued(EV_CE_NEWSPAPER_END);
  // Sweeps the whole number range from the first edge event past the last leaf event. A new event
  // inside it is covered without a change; one outside needs its own line, as the skip and faded
  // events have.
  for (int id = EV_CE_NEWSPAPER_EDGE_A; id <= 108992; ++id) events.CancelQueued(id);
  events.CancelQueued(EV_CE_NEWSPAPER_SKIP_IN);
  events.CancelQueued(EV_CE_NEWSPAPER_SKIP_OUT);
  // Left early (the game closed during the zoom), the zoom must neither go
  // on ticking nor leave its layer scaled for whatever is shown next; the
  // automatic end must not fire into the next screen either.
  zoomTimer.Stop();
  events.CancelQueued(EV_CE_NEWSPAPER_SKIP);
  events.CancelQueued(EV_CE_NEWSPAPER_FADED);
  NeutralDrawRange();
}

REGISTER_CARTRIDGE(cCENewspaper, CART_CE_NEWSPAPER)
