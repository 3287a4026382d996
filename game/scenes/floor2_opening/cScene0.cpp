#include "game/scenes/floor2_opening/cScene0.h"

#include <cmath>
#include <utility>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/SceneFormulas.h"

namespace {

enum : int {
  EV_GOTO_SCENE_1 = 110062,
  EV_GOTO_SCENE_2 = 110064,
  EV_GOTO_SCENE_3 = 110066,
  EV_GOTO_SCENE_5 = 110070,

  // The room's own events: the block 110315 to 110347, with 119348 and the
  // radio checks 108159 to 108161 besides.
  EV_SCENE_0_INTRO_START = 119348,
  EV_SCENE_0_INTRO_DOOR_CLOSE = 110334,
  EV_SCENE_0_INTRO_BALL = 110317,
  EV_SCENE_0_BALL_LANDED = 110318,
  EV_SCENE_0_RADIO_INTRO = 108159,
  EV_SCENE_0_RADIO_GEAR = 108160,
  EV_SCENE_0_RADIO_WALL = 108161,
  EV_SCENE_0_HOVER_LEFT_DOOR = 110319,
  EV_SCENE_0_HOVER_RIGHT_DOOR = 110320,
  EV_SCENE_0_HOVER_FAR_LEFT_DOOR = 110321,
  EV_SCENE_0_HOVER_FRONT_DOOR = 110322,
  EV_SCENE_0_LEFT_DOOR_CLICKED = 110323,
  EV_SCENE_0_RIGHT_DOOR_CLICKED = 110324,
  EV_SCENE_0_FAR_LEFT_DOOR_CLICKED = 110325,
  EV_SCENE_0_FRONT_DOOR_CLICKED = 110326,
  EV_SCENE_0_MASK_DOOR_OPEN = 110327,
  EV_SCENE_0_GEAR_DOOR_OPEN = 110328,
  EV_SCENE_0_TURN_HANDLE = 110329,
  EV_SCENE_0_HANDLE_STOPPED = 110330,
  EV_SCENE_0_GEAR_SLOT_CLICKED = 110331,
  EV_SCENE_0_MASK_SLOT_CLICKED = 110332,
  EV_SCENE_0_MASK_EYES = 110333,
  EV_SCENE_0_TAKE_BALL = 110335,
  EV_SCENE_0_OPEN_WALL_ZOOM = 110337,
  EV_SCENE_0_WALL_CLICKED = 110338,
  EV_SCENE_0_HAMMER_START = 110339,
  EV_SCENE_0_HAMMER_STRIKE = 110340,
  EV_SCENE_0_WALL_BROKEN = 110341,
  EV_SCENE_0_WALL_LAYER_OFF = 110342,
  EV_SCENE_0_ROCK_FALL = 110343,
  EV_SCENE_0_DUST_BURST = 110344,
  EV_SCENE_0_ROCK_FADE = 110345,
  EV_SCENE_0_TAKE_SLIDE = 110346,
  EV_SCENE_0_DOOR_OPENED = 110347,

  CMP_SCENE_0_RADIO_LIGHT = 21,

  ITEM_TUNER = 200,
  ITEM_MASK = 213,
  ITEM_SLIDE = 280,
  ITEM_SLEDGEHAMMER = 289,
  ITEM_BALL = 401,
  ITEM_GEAR = 1000,

  SND_FRONT_DOOR_CLOSES = 100,
  SND_FRONT_DOOR = 101,
  SND_HANDLE = 102,
  SND_GEAR = 103,
  SND_DOOR_OPENED = 104,
  SND_WINDOW_LIGHT = 112,
  SND_LEFT_DOOR = 113,
  SND_RIGHT_DOOR = 114,
  SND_SLEDGEHAMMER = 168,
  SND_MASK = 299,

  RADIO_INTRO = 10003,
  RADIO_GEAR = 10004,
  RADIO_WALL = 10005,
  REMARK_AFTER_INTRO_LINE = 57,

  SND_AMBIENCE_01_CORRIDOR = 105000,
  LOCATION1_LIGHTS_ON_BIT = 4,  // of record 1: the light behind the left door
  MAP_QUERY_LINE = 1269,
};

// Which door EV_CLOSE_CLOSEUP's extra desc names after the room's own close.
enum : int { DOOR_FRONT = 0, DOOR_FAR_LEFT = 1 };

const cSceneSound kSounds[] = {
    {SND_FRONT_DOOR_CLOSES, nullptr}, {SND_FRONT_DOOR, nullptr}, {SND_LEFT_DOOR, L"101_L.ogg"},
    {SND_RIGHT_DOOR, L"101_R.ogg"},  {SND_HANDLE, nullptr},     {SND_GEAR, nullptr},
    {SND_DOOR_OPENED, nullptr},      {SND_WINDOW_LIGHT, nullptr}, {SND_SLEDGEHAMMER, nullptr},
    {SND_MASK, nullptr},
};

const cScenePicture kPictures[] = {
    {L"tuner.png"}, {L"back0.jpg"}, {L"back1.jpg"}, {L"rightDoor0.png"}, {L"rightDoor1.png"},
    {L"frontDoor.png"}, {L"frontDoorLight.png"}, {L"farLeftDoor.png"}, {L"farLeftDoorLight.png"},
    {L"leftDoor0.png"}, {L"leftDoor1.png"}, {L"lightLeftDoor.png"}, {L"lightDoorRight.png"},
    {L"wallCrack.png"}, {L"greenRadioLight.png"}, {L"light.png"}, {L"lightFromTheWindow.png"},
    {L"ball0.png"}, {L"ball1.png"}, {L"ball2.png"}, {L"ball3.png"}, {L"ball4.png"}, {L"ball5.png"},
    {L"ball6.png"}, {L"ball7.png"}, {L"zmM_bk.png"}, {L"zmM_mask.png"}, {L"zmM_eyes.png"}, {L"zmG_bk.png"},
    {L"zmG_mech.png"}, {L"zmG_handleF0.png"}, {L"zmG_handleF1.png"}, {L"zmG_handleF2.png"},
    {L"zmG_handleF3.png"}, {L"zmG_gearF0.png"}, {L"zmG_gearF1.png"}, {L"zmG_gearF2.png"},
    {L"zmG_gearF3.png"}, {L"zmG_gearF4.png"}, {L"zmW_bricks.png"}, {L"zmW_wall0.png"}, {L"rock.png"},
    {L"zmW_wall1.png"}, {L"zmW_wall2.png"}, {L"zmW_wall3.png"}, {L"zmW_rocks0.png"}, {L"zmW_rocks1.png"},
    {L"zmW_shadow.png"}, {L"zmW_hammerF0.png"}, {L"zmW_hammerF1.png"}, {L"zmW_hammerF2.png"},
    {L"zmW_hammerF3.png"}, {L"zmW_hammerF4.png"}, {L"zmW_overRock.jpg"}, {L"dust.png"}, {L"tunerInv.png"},
    {L"windowLight.png"}, {L"overWindowLight.png"}, {L"slide.png"}, {L"slideInv.png"}, {L"ball.png"},
    {L"arrow0.png"}, {L"arrow1.png"}, {L"arrow2.png"}, {L"arrow3.png"}, {L"tut3_fade.png"},
    {L"tut4_fade.png"},
};

// Events that act on the room's components: a visit cut short drops them.
// The radio checks and the rest of the block are left to fire.
const int kCancelOnUnload[] = {
    EV_SCENE_0_OPEN_WALL_ZOOM, EV_SCENE_0_WALL_CLICKED,   EV_SCENE_0_HAMMER_START, EV_SCENE_0_HAMMER_STRIKE,
    EV_SCENE_0_WALL_BROKEN,    EV_SCENE_0_WALL_LAYER_OFF, EV_SCENE_0_ROCK_FALL,    EV_SCENE_0_DUST_BURST,
    EV_SCENE_0_ROCK_FADE,      EV_SCENE_0_TAKE_SLIDE,     EV_SCENE_0_DOOR_OPENED,  EV_SCENE_0_INTRO_START,
};

const cSceneValues& Values() {
  static const cSceneValues values = [] {
    cSceneValues v;
    v.scene = 0;
    v.location = 0;
    v.mapPage = 2;
    v.mainMenu = cScene0::MENU_SCENE_0;
    v.backTarget = -1;
    v.ambience = SND_AMBIENCE_01_CORRIDOR;
    v.leaveSound = 1;
    v.folder = L"data/scene0/";
    v.sourceName = "cScene0";
    v.mapQueryLine = MAP_QUERY_LINE;
    v.firstVisitScript = L"data/scripts/0.xml";
    v.sounds = kSounds;
    v.pictures = kPictures;
    v.cancelOnUnload = kCancelOnUnload;
    v.radioLightMenu = cScene0::MENU_SCENE_0;
    v.radioLightComponent = CMP_SCENE_0_RADIO_LIGHT;
    v.sparkle = cSparkleLook{4.0f, 1, 0.95f, 0.875f};
    v.frame = cFrameLook{};  // first id 512, centre (512, 318), top-right and bottom-left ornaments
    return v;
  }();
  return values;
}

constexpr int kRoom = cScene0::MENU_SCENE_0;
constexpr int kMaskZoom = cScene0::MENU_SCENE_0_MASK_ZOOM;
constexpr int kGearZoom = cScene0::MENU_SCENE_0_GEAR_ZOOM;
constexpr int kWallZoom = cScene0::MENU_SCENE_0_WALL_ZOOM;

cEventManager& Events() { return cEventManager::GetInstance(); }

void Post(int id, int desc = -1, float delay = 0.0f) { Events().PostEvent(id, nullptr, desc, delay); }

void SetAdditive(iGUIComponent* c) {
  if (c) c->SetRenderStates(3, 5, 2, 4, 2, 0);
}

}  // namespace

cScene0::cScene0()
    : cSceneCartridge(Values()),
      leftDoor(kRoom, EV_SCENE_0_HOVER_LEFT_DOOR, {16, 17, -1}, SND_LEFT_DOOR, EV_CURSOR_NORTHWEST, 18),
      rightDoor(kRoom, EV_SCENE_0_HOVER_RIGHT_DOOR, {19, 12, 13}, SND_RIGHT_DOOR, EV_CURSOR_NORTHEAST),
      farLeftDoor(kRoom, EV_SCENE_0_HOVER_FAR_LEFT_DOOR, {1015, 15, -1}, SND_LEFT_DOOR, EV_CURSOR_NORTHWEST),
      frontDoor(kRoom, EV_SCENE_0_HOVER_FRONT_DOOR, {1014, 14, -1}, SND_FRONT_DOOR, EV_CURSOR_NORTH) {
  BuildHints();
}

void cScene0::BuildHints() {
  hints.Add([this] { return !Found(ITEM_BALL); }, kRoom, Vec2(0.0323f, -0.2714f));
  hints.Add([this] { return !Found(ITEM_TUNER); }, kRoom, Vec2(-0.5495f, -0.2954f));
  hints.AddCloseUp([this] { return Found(ITEM_SLEDGEHAMMER) && !Used(ITEM_SLEDGEHAMMER); }, kRoom,
                   Vec2(0.336f, 0.0714f), kWallZoom, Vec2(-0.0143f, 0.0549f));
  hints.AddCloseUp([this] { return Used(ITEM_SLEDGEHAMMER) && !Found(ITEM_SLIDE); }, kRoom, Vec2(0.336f, 0.0714f),
                   kWallZoom, Vec2(0.0203f, 0.0895f));
  hints.AddCloseUp([this] { return Found(ITEM_GEAR) && !Used(ITEM_GEAR); }, kRoom, Vec2(0.0368f, -0.0293f),
                   kGearZoom, Vec2(0.0368f, 0.088f));
  hints.AddCloseUp([this] { return Found(ITEM_MASK) && !Used(ITEM_MASK); }, kRoom, Vec2(-0.2007f, -0.0459f),
                   kMaskZoom, Vec2(0.0218f, 0.0744f));
}

// ---------------------------------------------------------------- Load

void cScene0::Load() {
  ApplyFirstVisitScript();
  SetOwnBit(BIT_INTRO_SEEN);  // on every visit
  LoadSounds();
  LoadTexts();
  LoadPictures();
  BuildMenus();
}

void cScene0::BuildMenus() {
  BuildRoom();
  BuildMaskZoom();
  BuildGearZoom();
  AddHotspot(kRoom, 50, Rect4f{0.2684f, 0.2518f, 0.4157f, -0.0308f}, EV_SCENE_0_OPEN_WALL_ZOOM, EV_CURSOR_ZOOM,
             CHAN_HELD_ITEM);
  AddSparkle(kRoom, 1050, Component(kRoom, 50), Vec2(0.3405f, 0.1f), true);
  BuildWallZoom();
  // The tutorial pop-ups of this room are built by the tutorial.
}

void cScene0::BuildRoom() {
  CreateSceneMenu(kRoom);
  AddHotspot(kRoom, 1, Rect4f{-0.527f, 0.3195f, -0.327f, -0.2624f}, EV_SCENE_0_LEFT_DOOR_CLICKED,
             EV_SCENE_0_HOVER_LEFT_DOOR)
      ->SetHeldEvent(EV_SCENE_0_HOVER_LEFT_DOOR);
  AddHotspot(kRoom, 2, Rect4f{0.4443f, 0.4383f, 0.7059f, -0.3075f}, EV_SCENE_0_RIGHT_DOOR_CLICKED,
             EV_SCENE_0_HOVER_RIGHT_DOOR)
      ->SetHeldEvent(EV_SCENE_0_HOVER_RIGHT_DOOR);
  AddHotspot(kRoom, 3, Rect4f{-0.2248f, 0.2263f, -0.121f, -0.1722f}, EV_SCENE_0_FAR_LEFT_DOOR_CLICKED,
             EV_CURSOR_ZOOM, CHAN_HELD_ITEM);
  AddHotspot(kRoom, 4, Rect4f{-0.0083f, 0.1361f, 0.1752f, -0.1496f}, EV_SCENE_0_FRONT_DOOR_CLICKED, EV_CURSOR_ZOOM,
             CHAN_HELD_ITEM);
  AddBackground(kRoom, 10, L"back0.jpg");
  AddBackground(kRoom, 11, L"back1.jpg", 512);

  cWindow* windowLight = AddPicture(kRoom, 8, L"windowLight.png", Vec2(-0.327f, -0.3285f));
  SetAdditive(windowLight);
  windowLight->SetTextureFilter(2);
  windowLight->SetAlpha(0.5f);
  windowLight->GetCenter(&windowLightCentre);
  windowLightSize = *windowLight->GetSize();
  AddPicture(kRoom, 9, L"overWindowLight.png", Vec2(-0.3315f, -0.2443f));

  AddPicture(kRoom, 12, L"rightDoor0.png", Vec2(0.3902f, 0.4518f))->SetVisible(false);
  AddPicture(kRoom, 13, L"rightDoor1.png", Vec2(0.3902f, -0.318f))->SetVisible(false);
  AddPicture(kRoom, 14, L"frontDoor.png", Vec2(-0.0113f, 0.1571f))->SetVisible(false);
  cWindow* frontLight = AddPicture(kRoom, 1014, L"frontDoorLight.png", Vec2(-0.0113f, 0.1571f));
  SetAdditive(frontLight);
  frontLight->SetTextureFilter(2);
  frontLight->PushAlphaModifier(0.5f);
  frontLight->SetVisible(false);
  AddPicture(kRoom, 15, L"farLeftDoor.png", Vec2(-0.2819f, 0.3721f))->SetVisible(false);
  cWindow* farLight = AddPicture(kRoom, 1015, L"farLeftDoorLight.png", Vec2(-0.2819f, 0.3721f));
  farLight->SetTextureFilter(2);
  farLight->SetVisible(false);
  AddPicture(kRoom, 16, L"leftDoor0.png", Vec2(-0.6458f, 0.4548f))->SetVisible(false);
  AddPicture(kRoom, 17, L"leftDoor1.png", Vec2(-0.6458f, -0.315f))->SetVisible(false);
  AddPictureCentred(kRoom, 18, L"lightLeftDoor.png", Vec2(-0.4984f, -0.097f))->SetVisible(false);
  AddPicture(kRoom, 19, L"lightDoorRight.png", Vec2(0.2894f, 0.303f))->SetVisible(false);

  AddItem(kRoom, ITEM_TUNER, L"tuner.png", Vec2(-0.6638f, -0.2503f), EV_TAKE_ITEM);
  AddSparkle(kRoom, 1200, Component(kRoom, ITEM_TUNER), Vec2(-0.5165f, -0.2939f), true);
  AddPicture(kRoom, 20, L"wallCrack.png", Vec2(0.2082f, 0.3781f))->SetVisible(false);
  AddPictureCentred(kRoom, CMP_SCENE_0_RADIO_LIGHT, L"greenRadioLight.png", Vec2(0.0594f, 0.1902f))
      ->SetVisible(false);
  cWindow* lamp = AddPicture(kRoom, 22, L"light.png", Vec2(-0.3616f, 0.4157f));
  SetAdditive(lamp);
  lamp->SetTextureFilter(2);
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  cWindow* daylight = AddPicture(kRoom, 23, L"lightFromTheWindow.png", origin);
  daylight->SetSize(Vec2(daylight->GetSize()->x * 2.0f, daylight->GetSize()->y * 2.0f));
  daylight->SetTextureFilter(2);

  // The ball rolls in during the opening sequence.
  ballStartScale = 0.5f;
  ballRollTime = 2.0f;
  ballFrameTime = ballRollTime * 0.15f;
  const Vec2 ballSize = GetTextureWorldSize(Tex(L"ball0.png"));
  cAnimatedWindow* ball = AddFlipbook(
      kRoom, ITEM_BALL, Vec2(0, 0), Vec2(ballSize.x * ballStartScale, ballSize.y * ballStartScale), ballFrameTime,
      {L"ball3.png", L"ball2.png", L"ball1.png", L"ball0.png", L"ball7.png", L"ball6.png", L"ball5.png", L"ball4.png"});
  ball->SetCenter(Vec2(0.0429f, -0.1406f));
  ball->SetTextureFilter(2);
  ball->SetPixelHitTest(true, 0.0f);
  ball->SetClickEvent(EV_SCENE_0_TAKE_BALL);
  ball->SetHoverEvent(EV_CURSOR_HAND);
  ball->SetVisible(false);
  ball->SetEnabled(false);
  ballSparkle = AddSparkle(kRoom, 1401, ball, Vec2(0.0293f, -0.2654f), false);

  // The shades of the tutorial's first steps.
  Vec2 full;
  PixelsToWorldSize(&full, 1024, 1024);
  cWindow* dark = cGUIManager::GetInstance()->AddWindow(kRoom)->Create(0, 9999, GetNullTexture(), origin, full);
  dark->SetColor(0.0f, 0.0f, 0.0f);
  dark->PushAlphaModifier(0.8f);
  dark->SetVisible(false);
  for (auto [id, name] : {std::pair{9998, L"tut3_fade.png"}, std::pair{9997, L"tut4_fade.png"}}) {
    cWindow* shade = cGUIManager::GetInstance()->AddWindow(kRoom)->Create(0, id, Tex(name), origin, full);
    shade->SetTextureFilter(2);
    shade->PushAlphaModifier(0.0f);
    shade->SetVisible(false);
  }
}

void cScene0::BuildMaskZoom() {
  CreateSceneMenu(kMaskZoom);
  AddPictureOnPixel(kMaskZoom, 25, L"zmM_bk.png", 512, 320);
  AddPicture(kMaskZoom, 26, L"zmM_mask.png", Vec2(-0.1812f, 0.1767f))->SetVisible(false);
  AddPicture(kMaskZoom, 27, L"zmM_eyes.png", Vec2(-0.0714f, 0.1045f))->SetVisible(false);
  cHotlink* slot = AddHotspot(kMaskZoom, 28, Rect4f{-0.1631f, 0.2383f, 0.2082f, -0.0654f},
                              EV_SCENE_0_MASK_SLOT_CLICKED, EV_CURSOR_GEARS, CHAN_HELD_ITEM);
  AddSparkle(kMaskZoom, 1028, slot, Vec2(0.0248f, 0.0744f), true);
  AddSparkle(kRoom, 1128, slot, Vec2(-0.1962f, -0.0474f), true);
  FrameCloseUp(kMaskZoom, 490, 370);
}

void cScene0::BuildGearZoom() {
  CreateSceneMenu(kGearZoom);
  AddPictureOnPixel(kGearZoom, 10, L"zmG_bk.png", 512, 320);
  AddPictureCentred(kGearZoom, 11, L"zmG_mech.png", Vec2(0.0248f, 0.1045f));
  cAnimatedWindow* handle =
      AddFlipbook(kGearZoom, 12, Vec2(-0.0323f, 0.3f), GetTextureWorldSize(Tex(L"zmG_handleF0.png")), 0.6f,
                  {L"zmG_handleF0.png", L"zmG_handleF1.png", L"zmG_handleF2.png", L"zmG_handleF3.png",
                   L"zmG_handleF3.png", L"zmG_handleF2.png", L"zmG_handleF1.png", L"zmG_handleF0.png"});
  handle->SetPixelHitTest(true, 0.0f);
  handle->SetClickEvent(EV_SCENE_0_TURN_HANDLE);
  handle->SetHoverEvent(EV_CURSOR_HAND);
  handleZoomSparkle = AddSparkle(kGearZoom, 1012, handle, Vec2(0.0834f, 0.1812f), false);
  handleRoomSparkle = AddSparkle(kRoom, 1112, handle, Vec2(0.0368f, -0.0248f), true);
  cAnimatedWindow* gear =
      AddFlipbook(kGearZoom, 13, Vec2(0, 0), GetTextureWorldSize(Tex(L"zmG_gearF0.png")), 0.6f,
                  {L"zmG_gearF0.png", L"zmG_gearF1.png", L"zmG_gearF2.png", L"zmG_gearF3.png", L"zmG_gearF4.png",
                   L"zmG_gearF4.png", L"zmG_gearF3.png", L"zmG_gearF2.png", L"zmG_gearF1.png", L"zmG_gearF0.png"});
  gear->SetCenter(Vec2(0.0308f, 0.097f));
  gear->SetVisible(false);
  cHotlink* slot = AddHotspot(kGearZoom, 14, Rect4f{-0.0519f, 0.1331f, 0.115f, 0.0038f},
                              EV_SCENE_0_GEAR_SLOT_CLICKED, EV_CURSOR_GEARS, CHAN_HELD_ITEM);
  AddSparkle(kGearZoom, 1014, slot, Vec2(0.0338f, 0.091f), true);
  FrameCloseUp(kGearZoom, 512, 390);
}

void cScene0::BuildWallZoom() {
  CreateSceneMenu(kWallZoom);
  AddPictureOnPixel(kWallZoom, 10, L"zmW_bricks.png", 512, 320);
  AddPictureOnPixel(kWallZoom, 11, L"zmW_wall0.png", 512, 320);
  cWindow* slide = AddItem(kWallZoom, ITEM_SLIDE, L"slide.png", Vec2(-0.1827f, 0.1827f), EV_SCENE_0_TAKE_SLIDE);
  slide->SetEnabled(false);
  slideSparkle = AddSparkle(kWallZoom, 1280, slide, Vec2(0.0158f, 0.115f), false);
  Vec2 rockSize;
  PixelsToWorldSize(&rockSize, 181, 164);
  cGUIManager* gui = cGUIManager::GetInstance();
  gui->AddWindow(kWallZoom)->Create(0, 21, Tex(L"zmW_overRock.jpg"), Vec2(-0.1992f, -0.2503f), rockSize);
  cWindow* shadow = gui->AddWindow(kWallZoom)->Create(0, 22, GetNullTexture(), Vec2(-0.1992f, -0.2503f), rockSize);
  shadow->SetColor(0.0f, 0.0f, 0.0f);
  shadow->PushAlphaModifier(0.85f);
  AddPictureOnPixel(kWallZoom, 12, L"zmW_wall1.png", 512, 320);
  AddPictureOnPixel(kWallZoom, 13, L"zmW_wall2.png", 512, 320);
  AddPictureOnPixel(kWallZoom, 14, L"zmW_wall3.png", 512, 320);
  AddPictureOnPixel(kWallZoom, 18, L"zmW_shadow.png", 512, 320);
  AddFlipbook(kWallZoom, 19, Vec2(-0.2188f, 0.4187f), GetTextureWorldSize(Tex(L"zmW_hammerF0.png")), 0.6f,
              {L"zmW_hammerF0.png", L"zmW_hammerF1.png", L"zmW_hammerF2.png", L"zmW_hammerF3.png",
               L"zmW_hammerF4.png", L"zmW_hammerF3.png"})
      ->SetVisible(false);
  cHotlink* wall = AddHotspot(kWallZoom, 20, Rect4f{-0.3601f, 0.4232f, 0.3601f, -0.2278f}, EV_SCENE_0_WALL_CLICKED,
                              EV_CURSOR_GEARS, CHAN_HELD_ITEM);
  AddSparkle(kWallZoom, 1020, wall, Vec2(-0.0293f, 0.1361f), true);
  FrameCloseUp(kWallZoom, 530, 480);
  cWindow* rock = AddPicture(kWallZoom, 15, L"rock.png", Vec2(-0.2548f, 0.2158f));
  rock->SetTextureFilter(2);
  rock->SetVisible(false);

  // Dust and stones of each strike: one burst per Simulate, never started.
  struct Burst {
    int id;
    const wchar_t* picture;
    Vec2 life, startSize, endSize, lowest, highest;
    int count;
    int r, g, b;
    float alpha;
  };
  const Burst bursts[] = {
      {23, L"dust.png", {1.0f, 1.5f}, {0.2f, 0.3f}, {0.5f, 0.7f}, {-0.003f, -0.1f}, {0.003f, -0.2f}, 10, 196, 178, 159, 0.85f},
      {24, L"zmW_rocks0.png", {0.5f, 1.0f}, {0.05f, 0.1f}, {0.3f, 0.4f}, {-0.1f, -0.51f}, {0.1f, -0.75f}, 2, 255, 255, 255, 1.0f},
      {25, L"zmW_rocks1.png", {0.5f, 1.0f}, {0.05f, 0.1f}, {0.3f, 0.4f}, {-0.1f, -0.34f}, {0.1f, -0.52f}, 2, 255, 255, 255, 1.0f},
  };
  for (const Burst& b : bursts) {
    cEmitter* e = gui->AddEmitter(kWallZoom);
    if (!e) continue;
    e->Create(0, b.id, Vec2(0.2f, 0.2f), Vec2(-0.0188f, 0.118f), Tex(b.picture), b.life, b.startSize, b.endSize,
              b.lowest, b.highest, Vec2(0.1f, 0.3f), 0.0f, 0, b.count, 0, Vec2(float(b.r), float(b.r)),
              Vec2(float(b.g), float(b.g)), Vec2(float(b.b), float(b.b)), 512);
    e->SetRenderStates(3, 5, 6, 4, 2, 0);
    e->SetTextureFilter(2);
    e->SetAlpha(b.alpha);
  }
}

// ---------------------------------------------------------------- Activate

void cScene0::Activate() {
  PlaySceneMood();
  Post(EV_ADD_JOURNAL_ENTRY, 0, 0.25f);
  PostVisited();
  ShowMainMenu();
  Post(EV_CLEAR_BACK_TARGET);
  PostBackTarget();
  PostHintMode();
  ResetVisit();
  ActivateScene();
}

void cScene0::ActivateScene() {
  leaving = false;
  introRunning = false;
  farLeftDoorOpening = false;
  frontDoorOpening = false;
  windowLightGrowth = 1.3f;
  windowLightShift = Vec2(0.0f, -0.1f);
  RestoreFromBits();
  Events().QueueEvent(EV_SCENE_0_RADIO_GEAR);
  Events().QueueEvent(EV_SCENE_0_RADIO_WALL);
}

void cScene0::RestoreWindowLight() {
  iGUIComponent* light = Component(kRoom, 8);
  if (!light) return;
  const Vec2 centre(windowLightCentre.x + windowLightShift.x, windowLightCentre.y + windowLightShift.y);
  light->SetSize(Vec2(windowLightSize.x * windowLightGrowth, windowLightSize.y * windowLightGrowth));
  light->SetCenter(centre);
}

void cScene0::RestoreFromBits() {
  if (!Bit(BIT_OPENING_DONE)) {
    introRunning = true;
    ShowRoomItem(14, true);
    ShowRoomItem(1014, true);
    LockInput();
    Post(EV_SCENE_0_INTRO_START, -1, 2.0f);
  } else {
    Events().QueueEvent(EV_SCENE_0_RADIO_INTRO);
    RestoreWindowLight();
    iGUIComponent* ball = Component(kRoom, ITEM_BALL);
    if (ball && Bit(BIT_BALL_TAKEN)) {
      ball->SetEnabled(false);
      ball->SetVisible(false);
    } else if (ball) {
      ball->SetSize(GetTextureWorldSize(Tex(L"ball0.png")));
      ball->SetCenter(Vec2(0.0308f, -0.2714f));
      ball->SetEnabled(true);
      ball->SetVisible(true);
      PostSparkle(ballSparkle);
    }
  }
  if (Bit(BIT_GEAR_PLACED)) {
    Component(kGearZoom, 14)->SetEnabled(false);
    Component(kGearZoom, 13)->SetVisible(true);
    PostSparkle(handleZoomSparkle);
    if (Bit(BIT_FRONT_DOOR_OPEN)) {
      Component(kRoom, 4)->SetHoverEvent(EV_SCENE_0_HOVER_FRONT_DOOR)->SetHeldEvent(EV_SCENE_0_HOVER_FRONT_DOOR);
      Component(kRoom, 4)->SetInputChannel(-1);
      Component(kGearZoom, 12)->SetEnabled(false);
    }
  }
  if (Bit(BIT_MASK_PLACED)) {
    Component(kMaskZoom, 28)->SetEnabled(false);
    Component(kMaskZoom, 26)->SetVisible(true);
    Component(kMaskZoom, 27)->SetVisible(true);
    Component(kRoom, 3)->SetHoverEvent(EV_SCENE_0_HOVER_FAR_LEFT_DOOR)->SetHeldEvent(EV_SCENE_0_HOVER_FAR_LEFT_DOOR);
    Component(kRoom, 3)->SetInputChannel(-1);
  }
  if (Bit(BIT_WALL_BROKEN)) {
    Component(kWallZoom, 20)->SetEnabled(false);
    Component(kWallZoom, ITEM_SLIDE)->SetVisible(true)->SetEnabled(true);
    PostSparkle(slideSparkle);
    for (int layer : {12, 13, 14}) Component(kWallZoom, layer)->SetVisible(false);
    ShowRoomItem(20, true);
    if (Bit(BIT_SLIDE_TAKEN)) {
      Component(kWallZoom, ITEM_SLIDE)->SetEnabled(false)->SetVisible(false);
      Component(kRoom, 50)->SetEnabled(false);
    }
  }
}

void cScene0::ShowRoomItem(int id, bool on) {
  if (iGUIComponent* c = Component(kRoom, id)) c->SetVisible(on);
}

// ---------------------------------------------------------------- Update

void cScene0::UpdateScene(float t) {
  if (!leaving) {
    leftDoor.HideUnlessHovered(false);
    rightDoor.HideUnlessHovered(false);
    farLeftDoor.HideUnlessHovered(farLeftDoorOpening);
    frontDoor.HideUnlessHovered(frontDoorOpening || introRunning);
  }
  lampAlpha = LampFlicker(t);
  for (int id : {22, 18, 19, 1014, 1015})
    if (iGUIComponent* c = Component(kRoom, id)) c->SetAlpha(lampAlpha);
  float daylight = ((std::sin(t) + 1.0f) / 2.0f) * 0.65f + 0.35f;
  daylight = daylight < 0.0f ? 0.0f : (daylight > 1.0f ? 1.0f : daylight);
  if (iGUIComponent* c = Component(kRoom, 23)) c->SetAlpha(daylight);
}

// ---------------------------------------------------------------- OnEvent

void cScene0::HandleEvent(int id, void* extraData, int extraDesc) {
  if (HandleOpening(id, extraData, extraDesc) || HandleDoors(id, extraDesc) || HandleMaskZoom(id) || HandleGearZoom(id) ||
      HandleWallZoom(id, extraData, extraDesc) || HandleRadio(id))
    return;
  switch (id) {
    case EV_REWARD_CLOSED:
      if (Used(ITEM_SLEDGEHAMMER)) Post(EV_SCENE_0_RADIO_WALL, -1, 0.5f);
      return;
    case EV_CLOSE_CLOSEUP:
      // Only the room's own closes carry a door; every other sender uses -1.
      if (extraDesc == DOOR_FRONT || extraDesc == DOOR_FAR_LEFT) Post(EV_SCENE_0_DOOR_OPENED, extraDesc, 0.5f);
      return;
    default:
      return;
  }
}

bool cScene0::HandleOpening(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_SCENE_0_INTRO_START: {
      RestartSound(SND_WINDOW_LIGHT);
      iGUIComponent* light = Component(kRoom, 8);
      if (light) {
        Vec2 from;
        light->GetCenter(&from);
        const Vec2 to(from.x + windowLightShift.x, from.y + windowLightShift.y);
        const Vec2 size = *light->GetSize();
        light->GetTransform()->MoveTo(from, to, 0.75f, -1, 0, true);
        light->GetTransform()->ResizeTo(size, Vec2(size.x * windowLightGrowth, size.y * windowLightGrowth), 0.75f, -1);
      }
      Post(EV_SCENE_0_INTRO_DOOR_CLOSE, -1, 1.5f);
      return true;
    }
    case EV_SCENE_0_INTRO_DOOR_CLOSE:
      RestartSound(SND_FRONT_DOOR_CLOSES);
      ShowRoomItem(1014, false);
      if (iGUIComponent* door = Component(kRoom, 14)) door->GetTransform()->Fade(1.0f, 0.0f, 0.25f, -1);
      Post(EV_SCENE_0_INTRO_BALL, -1, 0.25f);
      return true;
    case EV_SCENE_0_INTRO_BALL: {
      SetOwnBit(BIT_OPENING_DONE);
      introRunning = false;
      if (iGUIComponent* door = Component(kRoom, 14)) door->SetAlpha(1.0f)->SetVisible(false);
      UnlockInput();
      iGUIComponent* ball = Component(kRoom, ITEM_BALL);
      if (!ball) return true;
      ball->SetAlpha(0.0f)->SetVisible(true);
      ball->GetTransform()->Fade(0.0f, 1.0f, 0.25f, -1);
      ball->AsAnimatedWindow()->SetLoop(true);
      ball->AsAnimatedWindow()->Restart();
      const Vec2 full = GetTextureWorldSize(Tex(L"ball0.png"));
      ball->GetTransform()->MoveAlongCurve(Vec2(0.0429f, -0.1406f), Vec2(0.0113f, -0.1722f),
                                           Vec2(-0.0188f, -0.2037f), Vec2(0.0308f, -0.2714f), ballRollTime,
                                           EV_SCENE_0_BALL_LANDED, 0, true);
      ball->GetTransform()->ResizeTo(Vec2(full.x * ballStartScale, full.y * ballStartScale), full, ballRollTime, -1);
      return true;
    }
    case EV_SCENE_0_TAKE_BALL:
      if (!extraData) {
        LogErrorWithEvents("cScene0", __LINE__);
        return true;
      }
      SetOwnBit(BIT_BALL_TAKEN);
      Events().PostEvent(EV_TAKE_ITEM, extraData, extraDesc);
      return true;
    case EV_SCENE_0_BALL_LANDED:
      if (iGUIComponent* ball = Component(kRoom, ITEM_BALL)) {
        ball->AsAnimatedWindow()->SetLoop(false);
        ball->AsAnimatedWindow()->Finish();
        ball->SetEnabled(true);
      }
      PostSparkle(ballSparkle);
      Post(EV_SCENE_0_RADIO_INTRO);
      return true;
    default:
      return false;
  }
}

void cScene0::Leave(const cHoverDoor& door, int gotoEvent) {
  Post(door.GetHoverEvent());
  Post(gotoEvent);
  leaving = true;
}

bool cScene0::HandleDoors(int id, int extraDesc) {
  switch (id) {
    case EV_SCENE_0_HOVER_LEFT_DOOR:
      leftDoor.Show(BitOf(1, LOCATION1_LIGHTS_ON_BIT));
      return true;
    case EV_SCENE_0_HOVER_RIGHT_DOOR:
      rightDoor.Show();
      return true;
    case EV_SCENE_0_HOVER_FAR_LEFT_DOOR:
      farLeftDoor.Show();
      return true;
    case EV_SCENE_0_HOVER_FRONT_DOOR:
      frontDoor.Show();
      return true;
    case EV_SCENE_0_LEFT_DOOR_CLICKED:
      Leave(leftDoor, EV_GOTO_SCENE_1);
      return true;
    case EV_SCENE_0_RIGHT_DOOR_CLICKED:
      Leave(rightDoor, EV_GOTO_SCENE_2);
      return true;
    case EV_SCENE_0_FAR_LEFT_DOOR_CLICKED:
      if (Bit(BIT_MASK_PLACED))
        Leave(farLeftDoor, EV_GOTO_SCENE_3);
      else
        OpenCloseUp(kMaskZoom);
      return true;
    case EV_SCENE_0_FRONT_DOOR_CLICKED:
      if (Bit(BIT_FRONT_DOOR_OPEN))
        Leave(frontDoor, EV_GOTO_SCENE_5);
      else
        OpenCloseUp(kGearZoom);
      return true;
    case EV_SCENE_0_DOOR_OPENED:
      OpenDoorInRoom(extraDesc);
      return true;
    default:
      return false;
  }
}

void cScene0::OpenDoorInRoom(int which) {
  UnlockInput();
  if (which == DOOR_FRONT) {
    ShowRoomItem(14, true);
    ShowRoomItem(1014, true);
    Post(EV_SCENE_0_RADIO_GEAR, -1, 0.25f);
  } else if (which == DOOR_FAR_LEFT) {
    ShowRoomItem(15, true);
    ShowRoomItem(1015, true);
  }
  RestartSound(SND_DOOR_OPENED);
}

bool cScene0::HandleMaskZoom(int id) {
  switch (id) {
    case EV_SCENE_0_MASK_SLOT_CLICKED:
      switch (CheckHeldItem(ITEM_MASK)) {
        case eHeldItem::Nothing:
          ShowMessage(L"hint3");
          break;
        case eHeldItem::Other:
          break;  // the interface puts it back
        case eHeldItem::Accepted:
          RestartSound(SND_MASK);
          Record()->ClearMapLock(0);
          SetOwnBit(BIT_MASK_PLACED);
          Post(EV_SCENE_0_MASK_DOOR_OPEN);
          Component(kMaskZoom, 28)->SetEnabled(false);
          Post(EV_USE_HELD_ITEM);
          Component(kMaskZoom, 26)->SetVisible(true);
          LockInput();
          Post(EV_SCENE_0_MASK_EYES, -1, 0.75f);
          break;
      }
      return true;
    case EV_SCENE_0_MASK_DOOR_OPEN:
      Component(kRoom, 3)->SetHoverEvent(EV_SCENE_0_HOVER_FAR_LEFT_DOOR)->SetHeldEvent(EV_SCENE_0_HOVER_FAR_LEFT_DOOR);
      Component(kRoom, 3)->SetInputChannel(-1);
      return true;
    case EV_SCENE_0_MASK_EYES:
      Component(kMaskZoom, 27)->SetVisible(true);
      Post(EV_SCENE_0_MASK_DOOR_OPEN);
      farLeftDoorOpening = true;
      Post(EV_CLOSE_CLOSEUP, DOOR_FAR_LEFT, 1.0f);
      return true;
    default:
      return false;
  }
}

bool cScene0::HandleGearZoom(int id) {
  cAnimatedWindow* handle = nullptr;
  if (iGUIComponent* c = Component(kGearZoom, 12)) handle = c->AsAnimatedWindow();
  switch (id) {
    case EV_SCENE_0_GEAR_SLOT_CLICKED:
      switch (CheckHeldItem(ITEM_GEAR)) {
        case eHeldItem::Nothing:
          ShowMessage(L"hint1");
          break;
        case eHeldItem::Other:
          break;
        case eHeldItem::Accepted:
          Record()->ClearMapLock(1);
          SetOwnBit(BIT_GEAR_PLACED);
          PostSparkle(handleZoomSparkle);
          Component(kGearZoom, 14)->SetEnabled(false);
          Post(EV_USE_HELD_ITEM);
          Component(kGearZoom, 13)->SetVisible(true);
          RestartSound(SND_GEAR);
          break;
      }
      return true;
    case EV_SCENE_0_TURN_HANDLE: {
      if (!handle) return true;
      handle->SetEnabled(false);
      handle->Restart();
      RestartSound(SND_HANDLE);
      const float d = handle->GetDuration();
      if (Bit(BIT_GEAR_PLACED)) {
        SetOwnBit(BIT_FRONT_DOOR_OPEN);
        if (iGUIComponent* gear = Component(kGearZoom, 13)) gear->AsAnimatedWindow()->Restart();
        Post(EV_SCENE_0_GEAR_DOOR_OPEN, -1, d);
        LockInput();
      } else {
        Post(EV_SCENE_0_HANDLE_STOPPED, -1, d);
      }
      return true;
    }
    case EV_SCENE_0_HANDLE_STOPPED:
      if (handle) handle->SetEnabled(true);
      PostSparkle(handleRoomSparkle);
      if (Bit(BIT_GEAR_PLACED)) PostSparkle(handleZoomSparkle);
      ShowMessage(L"hint0");
      return true;
    case EV_SCENE_0_GEAR_DOOR_OPEN:
      frontDoorOpening = true;
      Post(EV_CLOSE_CLOSEUP, DOOR_FRONT, 0.5f);
      Component(kRoom, 4)->SetHoverEvent(EV_SCENE_0_HOVER_FRONT_DOOR)->SetHeldEvent(EV_SCENE_0_HOVER_FRONT_DOOR);
      Component(kRoom, 4)->SetInputChannel(-1);
      return true;
    default:
      return false;
  }
}

bool cScene0::HandleWallZoom(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_SCENE_0_OPEN_WALL_ZOOM:
      OpenCloseUp(kWallZoom);
      Record()->SetMapMinigame(0);
      return true;
    case EV_SCENE_0_WALL_CLICKED:
      switch (CheckHeldItem(ITEM_SLEDGEHAMMER)) {
        case eHeldItem::Nothing:
          ShowMessage(L"hint4");
          break;
        case eHeldItem::Other:
          break;
        case eHeldItem::Accepted:
          RestartSound(SND_SLEDGEHAMMER);
          SetOwnBit(BIT_WALL_BROKEN);
          LockInput();
          Component(kWallZoom, 20)->SetEnabled(false);
          Post(EV_USE_HELD_ITEM);
          Component(kWallZoom, 19)->SetVisible(true);
          ShowRoomItem(20, true);
          Post(EV_SCENE_0_HAMMER_START);
          break;
      }
      return true;
    case EV_SCENE_0_HAMMER_START:
      Post(EV_SCENE_0_HAMMER_STRIKE, 3);
      PostRemarks({58, 59});
      return true;
    case EV_SCENE_0_HAMMER_STRIKE: {
      cAnimatedWindow* hammer = Component(kWallZoom, 19)->AsAnimatedWindow();
      const float d = hammer->GetDuration();
      hammer->Restart();
      const int left = extraDesc - 1;
      if (left >= 0) {
        Post(EV_SCENE_0_WALL_LAYER_OFF, left, d);
      } else {
        Component(kWallZoom, 15)->SetVisible(true);
        Component(kWallZoom, ITEM_SLIDE)->SetVisible(true)->SetEnabled(true);
        PostSparkle(slideSparkle);
        Post(EV_SCENE_0_WALL_BROKEN, -1, d);
      }
      Post(EV_SCENE_0_DUST_BURST, -1, d);
      return true;
    }
    case EV_SCENE_0_WALL_LAYER_OFF:
      Post(EV_SCENE_0_HAMMER_STRIKE, extraDesc);
      if (iGUIComponent* layer = Component(kWallZoom, 12 + extraDesc)) layer->SetVisible(false);
      return true;
    case EV_SCENE_0_DUST_BURST:
      for (int e : {23, 24, 25})
        if (iGUIComponent* c = Component(kWallZoom, e)) c->AsParticleEmitter()->Simulate();
      return true;
    case EV_SCENE_0_WALL_BROKEN: {
      UnlockInput();
      Component(kWallZoom, 19)->GetTransform()->Fade(1.0f, 0.0f, 0.15f, -1);
      iGUIComponent* rock = Component(kWallZoom, 15);
      Vec2 c;
      rock->GetCenter(&c);
      rock->GetTransform()->MoveTo(c, c, 0.0f, EV_SCENE_0_ROCK_FALL, 0, true);
      return true;
    }
    case EV_SCENE_0_ROCK_FALL: {
      Post(EV_SCENE_0_ROCK_FADE, -1, 0.35f);
      iGUIComponent* rock = Component(kWallZoom, 15);
      Vec2 c;
      rock->GetCenter(&c);
      rock->GetTransform()->MoveTo(c, Vec2(c.x, c.y - 0.8f), 1.0f, -1, 0, true);
      rock->GetTransform()->RotateBy(1.8f, 1.0f, -1);
      return true;
    }
    case EV_SCENE_0_ROCK_FADE:
      Component(kWallZoom, 15)->GetTransform()->Fade(1.0f, 0.0f, 0.25f, -1);
      return true;
    case EV_SCENE_0_TAKE_SLIDE:
      if (!extraData) {
        LogErrorWithEvents("cScene0", __LINE__);
        return true;
      }
      Record()->ClearMapMinigame(0);
      SetOwnBit(BIT_SLIDE_TAKEN);
      Component(kRoom, 50)->SetEnabled(false);
      Post(EV_CLOSE_CLOSEUP);
      Events().PostEvent(EV_TAKE_ITEM, extraData, extraDesc);
      return true;
    default:
      return false;
  }
}

bool cScene0::HandleRadio(int id) {
  switch (id) {
    case EV_SCENE_0_RADIO_INTRO:
      // Once the line has played, the tutorial takes the room over from here.
      if (PlayRadioLineOnce(BIT_RADIO_INTRO, RADIO_INTRO)) PostRemark(REMARK_AFTER_INTRO_LINE, 1.0f);
      return true;
    case EV_SCENE_0_RADIO_GEAR:
      if (Bit(BIT_GEAR_PLACED)) PlayRadioLineOnce(BIT_RADIO_GEAR, RADIO_GEAR);
      return true;
    case EV_SCENE_0_RADIO_WALL:
      if (Bit(BIT_WALL_BROKEN)) PlayRadioLineOnce(BIT_RADIO_WALL, RADIO_WALL);
      return true;
    default:
      return false;
  }
}
