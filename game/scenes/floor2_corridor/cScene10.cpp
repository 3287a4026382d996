#include "game/scenes/floor2_corridor/cScene10.h"

#include <cmath>

#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "engine/render/cTexture.h"
#include "engine/sound/cSoundEngine.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/scenes/common/SceneFormulas.h"
#include "game/state/SceneRegistry.h"

namespace {

enum : int {
  EV_GOTO_SCENE_7 = 110074,
  EV_GOTO_SCENE_11 = 110082,

  // The room's own events: the block 108038 to 108064, with the radio check
  // 108176 and the exit 109130.
  EV_SCENE_10_OPEN_DOOR_ZOOM = 108038,
  EV_SCENE_10_OPEN_SAFE_ZOOM = 108040,
  EV_SCENE_10_MOVE_PAINTING = 108048,
  EV_SCENE_10_ENABLE_SAFE_HOTSPOT = 108049,
  EV_SCENE_10_DIAL_HELD = 108050,
  EV_SCENE_10_DIAL_FAILED = 108051,
  EV_SCENE_10_DIAL_RESET = 108052,
  EV_SCENE_10_SAFE_SOLVED = 108055,
  EV_SCENE_10_DIAL_RELEASED = 108056,
  EV_SCENE_10_SAFE_OPENING = 108057,
  EV_SCENE_10_TAKE_EYE = 108061,
  EV_SCENE_10_USE_HORN = 108062,
  EV_SCENE_10_CLOSE_DOOR_ZOOM = 108063,
  EV_SCENE_10_OPEN_DOOR = 108064,
  EV_SCENE_10_RADIO_LINE = 108176,
  EV_SCENE_10_EXIT = 109130,

  ITEM_AIRBLOWER = 210,
  ITEM_MECH_EYE = 270,
  ITEM_B9 = 402,
  ITEM_HORN_LEFT = 500,
  ITEM_HORN_RIGHT = 1122330,

  SND_SCENE_10_PAINTING = 135,
  SND_SCENE_10_DIAL_CLICK = 136,
  SND_SCENE_10_DIAL_CLICK_B = 13600,
  SND_SCENE_10_LIGHT = 137,
  SND_SCENE_10_WRONG = 138,
  SND_SCENE_10_SAFE_OPEN = 139,
  SND_SCENE_10_HORN = 140,
  SND_SCENE_10_DOOR = 141,
  SND_AMBIENCE_09_HUNTERS_ROOM = 105008,

  RADIO_LINE_DOOR = 10019,
  JOURNAL_ENTRY = 10,

  // Components.
  CMP_DOOR = 1,
  CMP_PAINTING = 9,
  CMP_PAINTING_SPOT = 10,
  CMP_SAFE = 3,
  CMP_RADIO_LIGHT = 8,
  CMP_OPEN_DOOR = 15,
  CMP_EXIT = 16,
  CMP_SOCKETS = 1,
  CMP_DIAL = 1,
  CMP_SAFE_DOOR = 1000,
  CMP_EYE_SPARKLE = 2233,

  // The room's own steps of its bit rules.
  STEP_LEFT_HORN = 1,
  STEP_RIGHT_HORN = 2,
  STEP_DOOR_OPEN = 3,
};

constexpr int kRoom = cScene10::MENU_SCENE_10;
constexpr int kDoorZoom = cScene10::MENU_SCENE_10_DOOR_ZOOM;
constexpr int kSafeZoom = cScene10::MENU_SCENE_10_SAFE_ZOOM;
constexpr int kLights[] = {10, 11, 12};  // of the safe close-up: steps 11, 14 and the open safe

constexpr int kMapQueryLine = 832;
constexpr int kDialPointerLine = 568;

// ---------------------------------------------------------------- files

constexpr cSceneSound kSounds[] = {
    {SND_SCENE_10_PAINTING},
    {SND_SCENE_10_DIAL_CLICK, nullptr, true},
    // The same click as a second sound, so that a quick turn plays two at once.
    {SND_SCENE_10_DIAL_CLICK_B, L"136.ogg", true},
    {SND_SCENE_10_LIGHT},
    {SND_SCENE_10_WRONG},
    {SND_SCENE_10_SAFE_OPEN},
    {SND_SCENE_10_HORN},
    {SND_SCENE_10_DOOR},
};

constexpr cScenePicture kPictures[] = {
    {L"back.jpg"},       {L"painting0.png"},   {L"painting1.png"},  {L"painting2.png"},  {L"painting3.png"},
    {L"painting4.png"},  {L"painting5.png"},   {L"painting6.png"},  {L"painting7.png"},  {L"light0.png"},
    {L"light1.png"},     {L"light2.png"},      {L"greenlight.png"}, {L"hairdryer.png"},  {L"b9.png"},
    {L"lefthorns.png"},  {L"righthorns.png"},  {L"dooropen.png"},   {L"journal0.png"},   {L"door_zoomer.png"},
    {L"lefthorn.png"},   {L"righthorn.png"},   {L"safe_zoomer.png"}, {L"arrow.png"},     {L"arrow1.png"},
    {L"safelight.png"},  {L"safedark.png"},    {L"safeopen0.png"},  {L"safeopen1.png"},  {L"safeopen2.png"},
    {L"safeopen3.png"},  {L"mech_eye.png"},    {L"b9i.png"},        {L"mech_eye_i.png"}, {L"dryer.png"},
};

constexpr const wchar_t* kPaintingFrames[] = {L"painting0.png", L"painting2.png", L"painting4.png",
                                              L"painting5.png"};
constexpr const wchar_t* kSafeDoorFrames[] = {L"safeopen0.png", L"safeopen1.png", L"safeopen2.png",
                                              L"safeopen3.png"};

// ---------------------------------------------------------------- the menus, in drawing order

constexpr Rect4f kPaintingHit{0.2488f, 0.1075f, 0.4488f, -0.0594f};

constexpr cBuildRow kRoomRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"back.jpg", .at = AtOrigin()},
    cHotspotRow{.id = CMP_DOOR, .hit = {-0.548f, -0.0068f, -0.3255f, -0.2518f}, .click = EV_SCENE_10_OPEN_DOOR_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 2, .target = CMP_DOOR, .at = {-0.4308f, -0.127f}},
    cFlipbookRow{.id = CMP_PAINTING, .frames = kPaintingFrames, .duration = 0.35f, .at = CentreAt(0.327f, 0.0218f)},
    cHotspotRow{.id = CMP_PAINTING_SPOT, .hit = kPaintingHit, .click = EV_SCENE_10_MOVE_PAINTING,
                .hover = EV_CURSOR_HAND},
    // The safe behind the painting lies under the painting's own hot spot.
    cHotspotRow{.id = CMP_SAFE, .hit = kPaintingHit, .click = EV_SCENE_10_OPEN_SAFE_ZOOM, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM, .flags = kDisabled},
    // It glints while the safe's hot spot is there at all, painting or not.
    cSparkleRow{.window = 4, .target = CMP_SAFE, .at = {0.3601f, 0.0158f}, .keepWhile = 0},
    cPictureRow{.id = 5, .picture = L"light0.png", .at = CentreAt(0.112f, -0.124f), .flags = kAdditive},
    cPictureRow{.id = 6, .picture = L"light1.png", .at = CentreAt(0.4623f, 0.0068f), .flags = kAdditive},
    cPictureRow{.id = 7, .picture = L"light2.png", .at = AtOrigin(), .flags = kAdditive},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenlight.png", .at = CentreAt(-0.127f, 0.2293f), .flags = kHidden},
    cPickupRow{.item = ITEM_AIRBLOWER, .picture = L"hairdryer.png", .at = CentreAt(-0.0849f, -0.2443f)},
    cSparkleRow{.window = 11, .target = ITEM_AIRBLOWER, .at = {-0.0834f, -0.2278f}},
    cPickupRow{.item = ITEM_B9, .picture = L"b9.png", .at = CentreAt(-0.6803f, -0.2714f)},
    cSparkleRow{.window = 12, .target = ITEM_B9, .at = {-0.6758f, -0.2699f}},
    cPictureRow{.id = cScene10::BIT_LEFT_HORN, .picture = L"lefthorns.png", .at = At(-0.5871f, 0.0128f), .alpha = 0.0f},
    cPictureRow{.id = cScene10::BIT_RIGHT_HORN, .picture = L"righthorns.png", .at = At(-0.4293f, -0.0323f),
                .alpha = 0.0f},
    cPictureRow{.id = CMP_OPEN_DOOR, .picture = L"dooropen.png", .at = CentreAt(-0.4413f, -0.1286f), .alpha = 0.0f},
    cHotspotRow{.id = CMP_EXIT, .hit = {-0.5826f, 0.1301f, -0.2909f, -0.3496f}, .click = EV_SCENE_10_EXIT,
                .hover = EV_CURSOR_NORTHWEST, .flags = kDisabled},
    // The journal page lies on top of everything in the room.
    cJournalPageRow{.picture = L"journal0.png", .at = CentreAt(-0.0744f, -0.3811f),
                    .hit = {-0.1301f, -0.3451f, -0.0143f, -0.4022f}, .glintAt = {-0.0744f, -0.3811f},
                    .large = L"data/journal/scene10a.png", .entry = JOURNAL_ENTRY, .readKey = L"tip1"},
};

// The close-ups' frames: the door's has its top-left ornament, the safe's not.
constexpr cFrameLook kDoorFrame{.centerY = 330, .decorTopLeft = true, .decorBottomRight = true};
constexpr cFrameLook kSafeFrame{.centerY = 330, .decorBottomRight = true};

constexpr cBuildRow kDoorZoomRows[] = {
    cMenuRow{kDoorZoom},
    cPictureRow{.id = 0, .picture = L"door_zoomer.png", .at = OnPixel(512, 330)},
    cHotspotRow{.id = CMP_SOCKETS, .hit = {-0.1691f, 0.2007f, 0.2969f, -0.1917f}, .click = EV_SCENE_10_USE_HORN,
                .hover = EV_CURSOR_GEARS, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 2, .target = CMP_SOCKETS, .at = {0.0459f, 0.0158f}},
    cPictureRow{.id = cScene10::BIT_LEFT_HORN, .picture = L"lefthorn.png", .at = CentreAt(-0.1586f, 0.1992f),
                .alpha = 0.0f},
    cPictureRow{.id = cScene10::BIT_RIGHT_HORN, .picture = L"righthorn.png", .at = CentreAt(0.1992f, 0.1706f),
                .alpha = 0.0f},
    cFrameRow{.width = 486, .height = 402, .look = &kDoorFrame},
};

// The safe close-up up to the dial (a button, made by BuildMenus), then the rest.
constexpr cBuildRow kSafeZoomBack[] = {
    cMenuRow{kSafeZoom},
    // A release of the button anywhere over the close-up ends a turn of the dial.
    cPictureRow{.id = 0, .picture = L"safe_zoomer.png", .at = OnPixel(512, 330), .click = EV_SCENE_10_DIAL_RELEASED},
};

constexpr cBuildRow kSafeZoomFront[] = {
    cInMenuRow{kSafeZoom},
    cPictureRow{.id = 10, .picture = L"safelight.png", .at = CentreAt(-0.0729f, 0.312f), .alpha = 0.0f},
    cPictureRow{.id = 11, .picture = L"safelight.png", .at = CentreAt(0.0053f, 0.3135f), .alpha = 0.0f},
    cPictureRow{.id = 12, .picture = L"safelight.png", .at = CentreAt(0.0819f, 0.315f), .alpha = 0.0f},
    cPictureRow{.id = 999, .picture = L"safedark.png", .at = OnPixel(512, 330)},
    cFlipbookRow{.id = CMP_SAFE_DOOR, .frames = kSafeDoorFrames, .duration = 0.4f, .at = OnPixel(512, 330),
                 .flags = kHidden},
    cPickupRow{.item = ITEM_MECH_EYE, .picture = L"mech_eye.png", .at = CentreAt(0.0534f, -0.1556f),
               .flags = kHidden | kDisabled, .click = EV_SCENE_10_TAKE_EYE, .takenBit = cScene10::BIT_EYE_TAKEN,
               .closeCloseUp = true},
    cSparkleRow{.window = CMP_EYE_SPARKLE, .target = ITEM_MECH_EYE, .at = {0.0534f, -0.1556f}, .postNow = false},
    cFrameRow{.width = 470, .height = 514, .look = &kSafeFrame},
};

// ---------------------------------------------------------------- what the bits restore

constexpr cEffect kPaintingMoved[] = {Disable(kRoom, CMP_PAINTING_SPOT), Enable(kRoom, CMP_SAFE).OnRestore()};
constexpr cEffect kSafeOpen[] = {Disable(kSafeZoom, CMP_DIAL), Show(kSafeZoom, CMP_SAFE_DOOR).OnRestore()};
constexpr cEffect kEyeOffered[] = {Show(kSafeZoom, ITEM_MECH_EYE).OnRestore(), Enable(kSafeZoom, ITEM_MECH_EYE).OnRestore(),
                                   SparkleOf(kSafeZoom, CMP_EYE_SPARKLE).OnRestore()};
constexpr cEffect kEyeTaken[] = {Hide(kRoom, CMP_SAFE), Disable(kRoom, CMP_SAFE)};
constexpr cEffect kLeftHorn[] = {SceneStep(STEP_LEFT_HORN).OnRestore()};
constexpr cEffect kRightHorn[] = {SceneStep(STEP_RIGHT_HORN).OnRestore()};
constexpr cEffect kBothHorns[] = {Disable(kDoorZoom, CMP_SOCKETS), Disable(kRoom, CMP_DOOR),
                                  Enable(kRoom, CMP_EXIT).OnRestore(), SceneStep(STEP_DOOR_OPEN).OnRestore()};

constexpr cBitRule kRules[] = {
    {IsSet(cScene10::BIT_PAINTING_MOVED), {}, kPaintingMoved},
    {IsSet(cScene10::BIT_SAFE_OPEN), {}, kSafeOpen},
    {IsSet(cScene10::BIT_SAFE_OPEN), IsClear(cScene10::BIT_EYE_TAKEN), kEyeOffered},
    {IsSet(cScene10::BIT_EYE_TAKEN), {}, kEyeTaken},
    {IsSet(cScene10::BIT_LEFT_HORN), {}, kLeftHorn},
    {IsSet(cScene10::BIT_RIGHT_HORN), {}, kRightHorn},
    {IsSet(cScene10::BIT_LEFT_HORN), IsSet(cScene10::BIT_RIGHT_HORN), kBothHorns},
};

// ---------------------------------------------------------------- timed sequences

// The dial solved or skipped: the safe door opens half a second later.
constexpr cStep kSafeOpensSteps[] = {{EV_SCENE_10_SAFE_SOLVED, 0.5f, 0}};
constexpr int kSafeOpensSide[] = {EV_SCENE_10_SAFE_OPENING};
constexpr cSequenceRow kSafeOpens{.steps = kSafeOpensSteps, .sideEvents = kSafeOpensSide};

// A wrong entry judged on the release: the lights flash red, the dial locks
// and turns back to stop 0.
constexpr cStep kDialFailsSteps[] = {{EV_SCENE_10_DIAL_FAILED}, {EV_SCENE_10_DIAL_RESET, 0.26f, 0}};
constexpr cSequenceRow kDialFails{.steps = kDialFailsSteps};

// Both horns in: the close-up closes, then the door opens.
constexpr cStep kDoorOpensSteps[] = {{EV_SCENE_10_CLOSE_DOOR_ZOOM, 0.4f, 0}, {EV_SCENE_10_OPEN_DOOR, 0.5f, 0}};
constexpr cSequenceRow kDoorOpens{.steps = kDoorOpensSteps};

constexpr const cSequenceRow* kSequences[] = {&kSafeOpens, &kDialFails, &kDoorOpens};

// Every own event that may still be queued when the visit ends.
constexpr int kCancelOnUnload[] = {EV_SCENE_10_ENABLE_SAFE_HOTSPOT};

// ---------------------------------------------------------------- hints

constexpr cHintRow kHints[] = {
    {.notFound = ITEM_B9, .menu = kRoom, .spot = {-0.6818f, -0.2729f}},
    {.notFound = ITEM_AIRBLOWER, .menu = kRoom, .spot = {-0.0865f, -0.2278f}},
    {.notFound = ITEM_MECH_EYE, .menu = kRoom, .spot = {0.3451f, 0.0248f}},
    {.found = ITEM_HORN_LEFT, .notUsed = ITEM_HORN_LEFT, .menu = kRoom, .spot = {-0.4323f, -0.1301f},
     .closeUp = kDoorZoom, .inside = {0.0474f, 0.0098f}},
    {.found = ITEM_HORN_RIGHT, .notUsed = ITEM_HORN_RIGHT, .menu = kRoom, .spot = {-0.4323f, -0.1301f},
     .closeUp = kDoorZoom, .inside = {0.0474f, 0.0098f}},
};

constexpr cIdRange kOwnIds[] = {{108038, 108064}, {108176, 108176}, {109130, 109130}, {kDoorZoom, kSafeZoom}};

constexpr cSceneValues kValues{
    .scene = 10,
    .location = 10,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_7,
    .ambience = SND_AMBIENCE_09_HUNTERS_ROOM,
    .moodAt = eMoodAt::First,
    .leaveSound = 1,
    .folder = L"data/scene10/",
    .sourceName = "cScene10",
    .mapQueryLine = kMapQueryLine,
    .sounds = kSounds,
    .pictures = kPictures,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightMenu = kRoom,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 1.0f, 1.0f},
    .frame = {.centerY = 330},
    // The map's puzzle marker stays until the eye is taken: the scene keeps it.
    .puzzle = {.menu = kSafeZoom, .helpKey = L"help", .helpAt = {-0.3255f, 0.4413f},
               .solvedBit = cScene10::BIT_SAFE_OPEN},
    .rules = kRules,
    .sequences = kSequences,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

const cSafeDial::cSequence cScene10::kDialSequence = {0, 1, 2, 3, 4,  5,  6,  7,  8,  9,  10, 11,
                                                      10, 9, 8, 9, 10, 11, 12, 13, 14, 15, 16};

cScene10::cScene10() : cSceneCartridge(kValues), dial(kDialSequence) {}

// ---------------------------------------------------------------- Load

void cScene10::BuildMenus() {
  Build(kRoomRows);
  Build(kDoorZoomRows);
  Build(kSafeZoomBack);
  // The dial: a button that posts its held event every frame the left
  // button is down over it, hit only where its picture is.
  if (cButton* button = cGUIManager::GetInstance()->AddButton(kSafeZoom)) {
    cTexture* normal = Tex(L"arrow.png");
    button->Create(0, CMP_DIAL, normal, Tex(L"arrow1.png"), Tex(L"arrow1.png"), Vec2(0.0f, 0.0f),
                   GetTextureWorldSize(normal));
    button->SetCenter(Vec2(-0.0023f, 0.0744f));
    button->SetTextureFilter(kFilterLinear);
    button->SetPixelHitTest(true, 0.0f);
    button->SetHoverEvent(EV_CURSOR_FINGER);
    button->SetHeldEvent(EV_SCENE_10_DIAL_HELD);
  }
  Build(kSafeZoomFront);
}

void cScene10::AfterBuild() {
  // The painting and the safe door as the bits left them.
  if (Bit(BIT_PAINTING_MOVED)) ShowPainting(L"painting5.png");
  if (Bit(BIT_SAFE_OPEN)) {
    ShowPainting(L"painting7.png");
    cAnimatedWindow* door = Flipbook(kSafeZoom, CMP_SAFE_DOOR);
    door->ClearFrames();
    door->AddFrame(Tex(L"safeopen3.png"), 1);
  }
  if (Bit(BIT_EYE_TAKEN)) ShowPainting(L"painting6.png");
}

void cScene10::ShowPainting(const wchar_t* picture) {
  cAnimatedWindow* painting = Flipbook(kRoom, CMP_PAINTING);
  painting->ClearFrames();
  painting->AddFrame(Tex(picture), 1);
}

void cScene10::RuleStep(int step) {
  switch (step) {
    case STEP_LEFT_HORN:
    case STEP_RIGHT_HORN: {
      const int horn = step == STEP_LEFT_HORN ? BIT_LEFT_HORN : BIT_RIGHT_HORN;
      Component(kDoorZoom, horn)->SetAlpha(1.0f);
      Component(kRoom, horn)->SetAlpha(1.0f);
      break;
    }
    case STEP_DOOR_OPEN:
      Component(kRoom, CMP_OPEN_DOOR)->SetAlpha(1.0f);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- Activate and Update

void cScene10::ActivateScene() {
  ResetDial();
  UpdateDialDrag();
  dial.ClearWrong();
  RefreshDialTextures();
  Post(EV_SCENE_10_RADIO_LINE);
}

void cScene10::UpdateScene(float /*t*/) {
  flickerClock.Update();
  flicker = LampFlicker(flickerClock.GetTime(), {.base = 0.3f});
  Component(kRoom, 5)->SetAlpha(flicker * 0.7f);
  Component(kRoom, 6)->SetAlpha(flicker * 0.8f);
  Component(kRoom, 7)->SetAlpha(flicker);
}

// ---------------------------------------------------------------- OnEvent

void cScene10::HandleEvent(int id, void* /*extraData*/, int /*extraDesc*/) {
  if (HandleDial(id) || HandleDoor(id)) return;
  switch (id) {
    case EV_SCENE_10_MOVE_PAINTING:
      RestartSound(SND_SCENE_10_PAINTING);
      Flipbook(kRoom, CMP_PAINTING)->Restart();
      SetOwnBit(BIT_PAINTING_MOVED);
      // Every enabled component under the pointer takes the click, and the
      // safe lies under the painting: it answers from the next pass on.
      Component(kRoom, CMP_SAFE)->SetEnabled(false);
      Post(EV_SCENE_10_ENABLE_SAFE_HOTSPOT).NextPass();
      return;
    case EV_SCENE_10_ENABLE_SAFE_HOTSPOT:
      if (!Bit(BIT_EYE_TAKEN)) Component(kRoom, CMP_SAFE)->SetEnabled(true);
      return;
    case EV_SCENE_10_OPEN_SAFE_ZOOM:
      // An open safe offers no skip: a skip there would hand the eye out again.
      OpenPuzzle();
      dial.ClearWrong();
      RefreshDialTextures();
      Record()->SetMapPuzzle(0);
      return;
    case EV_CLOSE_CLOSEUP:  // the kit brings the hint button back
      if (dial.IsWrong() && !Bit(BIT_SAFE_OPEN)) {
        ResetDial();
        UpdateDialDrag();
        dial.ClearWrong();
        RefreshDialTextures();
      }
      return;
    case EV_SCENE_10_RADIO_LINE:
      if (Bit(BIT_LEFT_HORN) && Bit(BIT_RIGHT_HORN)) PlayRadioLineOnce(BIT_RADIO_DOOR, RADIO_LINE_DOOR);
      return;
    case EV_SCENE_10_EXIT:
      Post(EV_GOTO_SCENE_11);
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------- the safe

bool cScene10::HandleDial(int id) {
  switch (id) {
    case EV_SCENE_10_DIAL_HELD:
      if (Bit(BIT_SAFE_OPEN)) return true;
      Post(EV_CURSOR_FINGER);
      UpdateDialDrag();
      CheckDialSequence();
      return true;
    case EV_SCENE_10_DIAL_RELEASED:
      if (Bit(BIT_SAFE_OPEN)) return true;
      if (dial.IsWrong()) {
        Component(kSafeZoom, CMP_DIAL)->SetEnabled(false);
        Start(kDialFails);
        RestartSound(SND_SCENE_10_WRONG);
      }
      // A release with no wrong step keeps the entry: the next drag goes on.
      dial.ClearWrong();
      RefreshDialTextures();
      return true;
    case EV_SCENE_10_DIAL_FAILED: {
      if (Bit(BIT_SAFE_OPEN)) return true;
      for (int light : kLights) Component(kSafeZoom, light)->SetColor255(255, 128, 128);
      // A lit light fades out; with none lit the first blinks red once.
      iGUIComponent* first = Component(kSafeZoom, kLights[0]);
      if (cGUITransform* fade = first->GetTransform()) {
        if (first->GetAlpha() > 0.0f)
          fade->Fade(first->GetAlpha(), 0.0f, 0.25f, -1, 0);
        else
          fade->Fade(0.0f, 0.5f, 0.25f, -1, 125);
      }
      for (int light : {kLights[1], kLights[2]}) {
        iGUIComponent* c = Component(kSafeZoom, light);
        if (cGUITransform* fade = c->GetTransform()) fade->Fade(c->GetAlpha(), 0.0f, 0.25f, -1, 0);
      }
      return true;
    }
    case EV_SCENE_10_DIAL_RESET:
      if (Bit(BIT_SAFE_OPEN)) return true;
      dial.Reset();
      UpdateDialDrag();  // the dial is still disabled: it only turns back to stop 0
      for (int light : kLights) Component(kSafeZoom, light)->SetAlpha(0.0f);
      Component(kSafeZoom, CMP_DIAL)->SetEnabled(true);
      return true;  // the sequence's end gives the input back
    case EV_SCENE_10_SAFE_SOLVED: {
      cAnimatedWindow* door = Flipbook(kSafeZoom, CMP_SAFE_DOOR);
      door->SetVisible(true);
      door->Restart();
      Post(EV_SCENE_10_SAFE_OPENING);
      return true;
    }
    case EV_SCENE_10_SAFE_OPENING: {
      // The eye comes out once the door is two thirds open.
      const cTexture* shown = Flipbook(kSafeZoom, CMP_SAFE_DOOR)->GetCurrentTexture();
      if (shown != Tex(L"safeopen2.png") && shown != Tex(L"safeopen3.png")) {
        Post(EV_SCENE_10_SAFE_OPENING).NextPass();
        return true;
      }
      if (Bit(BIT_EYE_TAKEN)) return true;
      Component(kSafeZoom, ITEM_MECH_EYE)->SetVisible(true)->SetEnabled(true);
      PostSparkleOf(kSafeZoom, CMP_EYE_SPARKLE);
      return true;
    }
    default:
      return false;
  }
}

void cScene10::ResetDial() {
  if (Bit(BIT_SAFE_OPEN)) return;
  dial.Reset();
  for (int light : kLights) Component(kSafeZoom, light)->SetAlpha(0.0f);
}

void cScene10::RefreshDialTextures() {
  if (cButton* button = Component(kSafeZoom, CMP_DIAL)->AsButton())
    button->SetTextures(Tex(L"arrow.png"), Tex(L"arrow1.png"), Tex(L"arrow1.png"));
}

void cScene10::UpdateDialDrag() {
  if (Bit(BIT_SAFE_OPEN)) return;
  iGUIComponent* button = Component(kSafeZoom, CMP_DIAL);
  Vec2 pointer;
  GetMouseWorldPos(&pointer);
  cGUIManager* gui = cGUIManager::GetInstance();
  const bool over = gui && gui->IsMenuShown(kSafeZoom) && button->HitTest(pointer.x, pointer.y);
  if (over) {
    if (!dial.Follow(pointer)) {
      LogErrorWithEvents("cScene10", kDialPointerLine);  // no stop is near a pointer that is not a number
      return;
    }
  } else if (button->IsEnabled()) {
    ResetDial();
  }
  if (!button->IsEnabled()) dial.Reset();
  const float angle = dial.GetAngle();
  if (std::fabs(button->GetRotation() - angle) > 0.01f && cEventManager::GetInstance().WasPostedThisFrame(EV_CURSOR_FINGER)) {
    cSoundEngine& sound = cSoundEngine::GetInstance();
    // The click plays again over itself through its second copy.
    if (!sound.IsSoundPlaying(SND_SCENE_10_DIAL_CLICK))
      sound.PlaySound(SND_SCENE_10_DIAL_CLICK, 1.0f, 0.0f, 0.0f, 0, false);
    else
      RestartSound(SND_SCENE_10_DIAL_CLICK_B);
  }
  button->SetRotationAbout(angle, cSafeDial::kPivot);
}

void cScene10::LightOn(int light) {
  iGUIComponent* c = Component(kSafeZoom, light);
  c->SetColor255(255, 255, 255);
  c->SetAlpha(1.0f);
}

void cScene10::CheckDialSequence() {
  if (Bit(BIT_SAFE_OPEN)) return;
  switch (dial.Check()) {
    case cSafeDial::eCheck::FirstLight:
      LightOn(kLights[0]);
      RestartSound(SND_SCENE_10_LIGHT);
      break;
    case cSafeDial::eCheck::SecondLight:
      LightOn(kLights[1]);
      RestartSound(SND_SCENE_10_LIGHT);
      break;
    case cSafeDial::eCheck::Open:
      LightOn(kLights[2]);
      OpenSafe();
      PostPuzzleSolved();
      RestartSound(SND_SCENE_10_LIGHT);
      RestartSound(SND_SCENE_10_SAFE_OPEN);
      break;
    default:
      break;
  }
}

void cScene10::OpenSafe() {
  Start(kSafeOpens);  // locks the input until the door starts to open
  // The door stays hidden until then; the bit shows it on later visits.
  SetOwnBit(BIT_SAFE_OPEN);
  Component(kSafeZoom, CMP_SAFE_DOOR)->SetVisible(false);
  ShowPainting(L"painting7.png");
}

// The skip: the open safe as the dial leaves it, but the interface counts
// no solve of its own.
void cScene10::SolvePuzzle() {
  dial.Reset();
  for (int light : kLights) LightOn(light);
  Component(kSafeZoom, CMP_DIAL)->SetRotation(0.0f);
  OpenSafe();
  RestartSound(SND_SCENE_10_SAFE_OPEN);
}

void cScene10::OnPickedUp(const cPickupRow& /*pickup*/, iGUIComponent* /*item*/) {
  // The mechanical eye: the safe is empty now, and its hot spot goes (a rule of the bit).
  ShowPainting(L"painting6.png");
  Record()->ClearMapPuzzle(0);
}

// ---------------------------------------------------------------- the door

bool cScene10::HandleDoor(int id) {
  switch (id) {
    case EV_SCENE_10_OPEN_DOOR_ZOOM:
      OpenCloseUp(kDoorZoom);
      return true;
    case EV_SCENE_10_USE_HORN:
      UseHorn();
      return true;
    case EV_SCENE_10_CLOSE_DOOR_ZOOM:
      Post(EV_CLOSE_CLOSEUP);
      return true;
    case EV_SCENE_10_OPEN_DOOR:
      RestartSound(SND_SCENE_10_DOOR);
      if (cGUITransform* fade = Component(kRoom, CMP_OPEN_DOOR)->GetTransform()) {
        fade->Fade(Component(kRoom, CMP_OPEN_DOOR)->GetAlpha(), 1.0f, 0.1f, -1, 0, 0.05f);
      }
      Component(kRoom, CMP_EXIT)->SetEnabled(true);
      Post(EV_SCENE_10_RADIO_LINE).After(0.5f);
      return true;  // the sequence's end gives the input back
    default:
      return false;
  }
}

void cScene10::UseHorn() {
  if (CheckHeldItem(ITEM_HORN_LEFT) == eHeldItem::Nothing) {
    ShowMessage(L"tip0");
    return;
  }
  int horn = -1;
  if (CheckHeldItem(ITEM_HORN_LEFT) == eHeldItem::Accepted) horn = BIT_LEFT_HORN;
  if (CheckHeldItem(ITEM_HORN_RIGHT) == eHeldItem::Accepted) horn = BIT_RIGHT_HORN;
  if (horn >= 0) {
    RestartSound(SND_SCENE_10_HORN);
    Post(EV_HELD_ITEM_USED);
    for (int menu : {kDoorZoom, kRoom}) {
      iGUIComponent* picture = Component(menu, horn);
      if (cGUITransform* fade = picture->GetTransform()) fade->Fade(picture->GetAlpha(), 1.0f, 0.1f, -1, 0, 0.05f);
    }
    SetOwnBit(horn);
  }
  // Any other item is refused by the interface; with both horns in, the door opens.
  if (horn >= 0 && Bit(BIT_LEFT_HORN) && Bit(BIT_RIGHT_HORN)) {
    Start(kDoorOpens);
    Record()->ClearMapLock(0);
  }
}

REGISTER_CARTRIDGE(cScene10, cScene10::CART_SCENE_10)
