#include "game/scenes/floor2_corridor/cScene10.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene10;

namespace {

constexpr int kRoom = MENU_SCENE_10;
constexpr int kDoorZoom = MENU_SCENE_10_DOOR_ZOOM;
constexpr int kSafeZoom = MENU_SCENE_10_SAFE_ZOOM;
constexpr int kLights[] = {CMP_LIGHT_FIRST, CMP_LIGHT_SECOND, CMP_LIGHT_OPEN};

constexpr int kMapQueryLine = 832;
constexpr int kDialPointerLine = 568;

// The room's own steps of its bit rules.
enum : int {
  STEP_PAINTING_ASIDE = 1,
  STEP_SAFE_LEFT_OPEN,
  STEP_SAFE_EMPTIED,
  STEP_LEFT_HORN,
  STEP_RIGHT_HORN,
  STEP_DOOR_OPEN,
  STEP_DIAL_AT_REST,
};

// ---------------------------------------------------------------- files

constexpr const wchar_t* kPaintingFrames[] = {L"painting0.png", L"painting2.png", L"painting4.png",
                                              L"painting5.png"};
constexpr const wchar_t* kSafeDoorFrames[] = {L"safeopen0.png", L"safeopen1.png", L"safeopen2.png",
                                              L"safeopen3.png"};

// ---------------------------------------------------------------- the menus, in drawing order

constexpr Rect4f kPaintingHit{0.2488f, 0.1075f, 0.4488f, -0.0594f};

// The lamps' flicker runs on from visit to visit.
constexpr cLightTarget kLamps[] = {{CMP_LAMP_LEFT, 0.7f}, {CMP_LAMP_RIGHT, 0.8f}, {CMP_LAMP_GLOW, 1.0f}};

// The close-ups' frames: the door's has its top-left ornament, the safe's not.
constexpr cFrameLook kDoorFrame{.centerY = 330, .decorTopLeft = true, .decorBottomRight = true};
constexpr cFrameLook kSafeFrame{.centerY = 330, .decorBottomRight = true};

// Both horns, each into its own socket.
constexpr cSlotItem kHorns[] = {{ITEM_HORN_LEFT, BIT_LEFT_HORN}, {ITEM_HORN_RIGHT, BIT_RIGHT_HORN}};

constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin()},
    cHotspotRow{.id = CMP_DOOR, .hit = {-0.548f, -0.0068f, -0.3255f, -0.2518f}, .click = EV_SCENE_10_OPEN_DOOR_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_DOOR, .target = CMP_DOOR, .at = {-0.4308f, -0.127f}},
    cFlipbookRow{.id = CMP_PAINTING, .frames = kPaintingFrames, .duration = 0.35f, .at = CentreAt(0.327f, 0.0218f)},
    cHotspotRow{.id = CMP_PAINTING_SPOT, .hit = kPaintingHit, .click = EV_SCENE_10_MOVE_PAINTING,
                .hover = EV_CURSOR_HAND},
    // The safe behind the painting lies under the painting's own hot spot.
    cHotspotRow{.id = CMP_SAFE, .hit = kPaintingHit, .click = EV_SCENE_10_OPEN_SAFE_ZOOM, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM, .flags = kDisabled},
    // It glints while the safe's hot spot is there at all, painting or not.
    cSparkleRow{.window = SPARKLE_SAFE, .target = CMP_SAFE, .at = {0.3601f, 0.0158f}, .keepWhile = 0},
    cPictureRow{.id = CMP_LAMP_LEFT, .picture = L"light0.png", .at = CentreAt(0.112f, -0.124f), .flags = kAdditive},
    cPictureRow{.id = CMP_LAMP_RIGHT, .picture = L"light1.png", .at = CentreAt(0.4623f, 0.0068f), .flags = kAdditive},
    cPictureRow{.id = CMP_LAMP_GLOW, .picture = L"light2.png", .at = AtOrigin(), .flags = kAdditive},
    cFlickerRow{.lights = kLamps, .lamp = {.base = 0.3f}, .clock = eClock::Run},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenlight.png", .at = CentreAt(-0.127f, 0.2293f), .flags = kHidden},
    cPickupRow{.item = ITEM_AIRBLOWER, .picture = L"hairdryer.png", .at = CentreAt(-0.0849f, -0.2443f)},
    cSparkleRow{.window = SPARKLE_AIRBLOWER, .target = ITEM_AIRBLOWER, .at = {-0.0834f, -0.2278f}},
    cPickupRow{.item = ITEM_B9, .picture = L"b9.png", .at = CentreAt(-0.6803f, -0.2714f)},
    cSparkleRow{.window = SPARKLE_B9, .target = ITEM_B9, .at = {-0.6758f, -0.2699f}},
    cPictureRow{.id = CMP_LEFT_HORN, .picture = L"lefthorns.png", .at = At(-0.5871f, 0.0128f), .alpha = 0.0f},
    cPictureRow{.id = CMP_RIGHT_HORN, .picture = L"righthorns.png", .at = At(-0.4293f, -0.0323f), .alpha = 0.0f},
    cPictureRow{.id = CMP_OPEN_DOOR, .picture = L"dooropen.png", .at = CentreAt(-0.4413f, -0.1286f), .alpha = 0.0f},
    cHotspotRow{.id = CMP_EXIT, .hit = {-0.5826f, 0.1301f, -0.2909f, -0.3496f}, .click = EV_SCENE_10_EXIT,
                .hover = EV_CURSOR_NORTHWEST, .flags = kDisabled},
    // The journal page lies on top of everything in the room.
    cJournalPageRow{.picture = L"journal0.png", .at = CentreAt(-0.0744f, -0.3811f),
                    .hit = {-0.1301f, -0.3451f, -0.0143f, -0.4022f}, .glintAt = {-0.0744f, -0.3811f},
                    .large = L"data/journal/scene10a.png", .entry = JOURNAL_ENTRY, .readKey = L"tip1"},

    cMenuRow{kDoorZoom},
    cPictureRow{.id = CMP_DOOR_ZOOM_BACK, .picture = L"door_zoomer.png", .at = OnPixel(512, 330)},
    cSlotRow{.id = CMP_SOCKETS, .hit = {-0.1691f, 0.2007f, 0.2969f, -0.1917f}, .click = EV_SCENE_10_USE_HORN,
             .items = kHorns, .hint = L"tip0", .sound = SND_SCENE_10_HORN, .use = eItemUse::Used},
    cSparkleRow{.window = SPARKLE_SOCKETS, .target = CMP_SOCKETS, .at = {0.0459f, 0.0158f}},
    cPictureRow{.id = CMP_LEFT_HORN, .picture = L"lefthorn.png", .at = CentreAt(-0.1586f, 0.1992f), .alpha = 0.0f},
    cPictureRow{.id = CMP_RIGHT_HORN, .picture = L"righthorn.png", .at = CentreAt(0.1992f, 0.1706f), .alpha = 0.0f},
    cFrameRow{.width = 486, .height = 402, .look = &kDoorFrame},

    cMenuRow{kSafeZoom},
    // A release of the button anywhere over the close-up ends a turn of the dial.
    cPictureRow{.id = CMP_SAFE_ZOOM_BACK, .picture = L"safe_zoomer.png", .at = OnPixel(512, 330), .click = EV_SCENE_10_DIAL_RELEASED},
    // The dial: its held event comes every frame the left button is down
    // over it, hit only where its picture is.
    cButtonRow{.id = CMP_DIAL, .normal = L"arrow.png", .hovered = L"arrow1.png", .pressed = L"arrow1.png",
               .at = CentreAt(-0.0023f, 0.0744f), .flags = kLinear | kPixelHit, .hover = EV_CURSOR_FINGER,
               .held = EV_SCENE_10_DIAL_HELD},
    cPictureRow{.id = CMP_LIGHT_FIRST, .picture = L"safelight.png", .at = CentreAt(-0.0729f, 0.312f), .alpha = 0.0f},
    cPictureRow{.id = CMP_LIGHT_SECOND, .picture = L"safelight.png", .at = CentreAt(0.0053f, 0.3135f), .alpha = 0.0f},
    cPictureRow{.id = CMP_LIGHT_OPEN, .picture = L"safelight.png", .at = CentreAt(0.0819f, 0.315f), .alpha = 0.0f},
    cPictureRow{.id = CMP_SAFE_DARK, .picture = L"safedark.png", .at = OnPixel(512, 330)},
    cFlipbookRow{.id = CMP_SAFE_DOOR, .frames = kSafeDoorFrames, .duration = 0.4f, .at = OnPixel(512, 330),
                 .flags = kHidden},
    cPickupRow{.item = ITEM_MECH_EYE, .picture = L"mech_eye.png", .at = CentreAt(0.0534f, -0.1556f),
               .flags = kHidden | kDisabled, .click = EV_SCENE_10_TAKE_EYE, .takenBit = BIT_EYE_TAKEN,
               .closeCloseUp = true},
    cSparkleRow{.window = CMP_EYE_SPARKLE, .target = ITEM_MECH_EYE, .at = {0.0534f, -0.1556f}, .postNow = false},
    cFrameRow{.width = 470, .height = 514, .look = &kSafeFrame},
};

// ---------------------------------------------------------------- what the bits restore

// Rules apply in order, so the painting shows the last state reached.
constexpr cEffect kPaintingMoved[] = {Disable(kRoom, CMP_PAINTING_SPOT), Enable(kRoom, CMP_SAFE).OnRestore(),
                                      SceneStep(STEP_PAINTING_ASIDE).OnRestore()};
constexpr cEffect kSafeShut[] = {SceneStep(STEP_DIAL_AT_REST).OnRestore()};
constexpr cEffect kSafeOpen[] = {Disable(kSafeZoom, CMP_DIAL), Show(kSafeZoom, CMP_SAFE_DOOR).OnRestore(),
                                 SceneStep(STEP_SAFE_LEFT_OPEN).OnRestore()};
constexpr cEffect kEyeOffered[] = {Show(kSafeZoom, ITEM_MECH_EYE).OnRestore(), Enable(kSafeZoom, ITEM_MECH_EYE).OnRestore(),
                                   SparkleOf(kSafeZoom, CMP_EYE_SPARKLE).OnRestore()};
constexpr cEffect kEyeTaken[] = {Hide(kRoom, CMP_SAFE), Disable(kRoom, CMP_SAFE), SceneStep(STEP_SAFE_EMPTIED).OnRestore()};
constexpr cEffect kLeftHorn[] = {SceneStep(STEP_LEFT_HORN).OnRestore()};
constexpr cEffect kRightHorn[] = {SceneStep(STEP_RIGHT_HORN).OnRestore()};
constexpr cEffect kBothHorns[] = {Disable(kRoom, CMP_DOOR), Enable(kRoom, CMP_EXIT).OnRestore(),
                                  SceneStep(STEP_DOOR_OPEN).OnRestore()};

constexpr cBitRule kRules[] = {
    {IsSet(BIT_PAINTING_MOVED), {}, kPaintingMoved},
    {IsClear(BIT_SAFE_OPEN), {}, kSafeShut},
    {IsSet(BIT_SAFE_OPEN), {}, kSafeOpen},
    {IsSet(BIT_SAFE_OPEN), IsClear(BIT_EYE_TAKEN), kEyeOffered},
    {IsSet(BIT_EYE_TAKEN), {}, kEyeTaken},
    {IsSet(BIT_LEFT_HORN), {}, kLeftHorn},
    {IsSet(BIT_RIGHT_HORN), {}, kRightHorn},
    {IsSet(BIT_LEFT_HORN), IsSet(BIT_RIGHT_HORN), kBothHorns},
};

// ---------------------------------------------------------------- timed sequences

// The dial solved or skipped: the safe door opens half a second later.
constexpr cStep kSafeOpensSteps[] = {{EV_SCENE_10_SAFE_SOLVED, 0.5f, 0}};
constexpr int kSafeOpensSide[] = {EV_SCENE_10_SAFE_OPENING};
constexpr cSequenceRow kSafeOpens{.steps = kSafeOpensSteps, .dimPointer = false, .sideEvents = kSafeOpensSide};

// A wrong entry judged on the release: the lights flash red, the dial locks
// and turns back to stop 0.
constexpr cStep kDialFailsSteps[] = {{EV_SCENE_10_DIAL_FAILED}, {EV_SCENE_10_DIAL_RESET, 0.26f, 0}};
constexpr cSequenceRow kDialFails{.steps = kDialFailsSteps, .dimPointer = false};

// Both horns in: the close-up closes, then the door opens.
constexpr cStep kDoorOpensSteps[] = {{EV_SCENE_10_CLOSE_DOOR_ZOOM, 0.4f, 0}, {EV_SCENE_10_OPEN_DOOR, 0.5f, 0}};
constexpr cSequenceRow kDoorOpens{.steps = kDoorOpensSteps, .dimPointer = false};

constexpr const cSequenceRow* kSequences[] = {&kSafeOpens, &kDialFails, &kDoorOpens};

// Every own event that may still be queued when the visit ends.
constexpr int kCancelOnUnload[] = {EV_SCENE_10_ENABLE_SAFE_HOTSPOT};

// ---------------------------------------------------------------- radio line and hints

// Once both horns are in: on entering, and half a second after the door opens.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_10_RADIO_LINE, .line = RADIO_LINE_DOOR, .playedBit = BIT_RADIO_DOOR,
                                 .needBit = BIT_LEFT_HORN, .alsoBit = BIT_RIGHT_HORN, .onActivate = 0.0f}};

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
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_7,
    .ambience = SND_AMBIENCE_09_HUNTERS_ROOM,
    .moodAt = eMoodAt::First,
    .leaveSound = 1,
    .folder = L"data/scene10/",
    .mapQueryLine = kMapQueryLine,
    .cancelOnUnload = kCancelOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = {.centerY = 330},
    // The map's puzzle marker stays until the eye is taken: the scene keeps
    // it. The close-up is in puzzle mode on every opening and a skip while
    // it is shown opens the safe again: the interface locks its skip button
    // once the safe is solved, and a taken eye stays taken.
    .puzzle = {.menu = kSafeZoom, .helpKey = L"help", .helpAt = {-0.3255f, 0.4413f}},
    .rows = kRows,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

const cSafeDial::cSequence cScene10::kDialSequence = {0, 1, 2, 3, 4,  5,  6,  7,  8,  9,  10, 11,
                                                      10, 9, 8, 9, 10, 11, 12, 13, 14, 15, 16};

const cHandlerRow cScene10::kHandlers[] = {
    On(EV_SCENE_10_OPEN_DOOR_ZOOM, &cScene10::OpenDoorZoom),
    On(EV_SCENE_10_MOVE_PAINTING, &cScene10::MovePainting),
    On(EV_SCENE_10_ENABLE_SAFE_HOTSPOT, &cScene10::EnableSafe),
    On(EV_SCENE_10_OPEN_SAFE_ZOOM, &cScene10::OpenSafeZoom),
    On(EV_CLOSE_CLOSEUP, &cScene10::CloseUpClosed),
    On(EV_SCENE_10_TAKE_EYE, &cScene10::EyeTaken),
    Relay(EV_SCENE_10_EXIT, EV_GOTO_SCENE_11),
    On(EV_SCENE_10_DIAL_HELD, &cScene10::DialHeld),
    On(EV_SCENE_10_DIAL_RELEASED, &cScene10::DialReleased),
    On(EV_SCENE_10_DIAL_FAILED, &cScene10::DialFailed),
    On(EV_SCENE_10_DIAL_RESET, &cScene10::DialReset),
    On(EV_SCENE_10_SAFE_SOLVED, &cScene10::SafeSolved),
    On(EV_SCENE_10_SAFE_OPENING, &cScene10::SafeOpening),
    On(EV_SCENE_10_USE_HORN, &cScene10::HornIn),
    Relay(EV_SCENE_10_CLOSE_DOOR_ZOOM, EV_CLOSE_CLOSEUP),
    On(EV_SCENE_10_OPEN_DOOR, &cScene10::OpenDoor),
    OnStep(STEP_PAINTING_ASIDE, &cScene10::PaintingAside),
    OnStep(STEP_SAFE_LEFT_OPEN, &cScene10::SafeLeftOpen),
    OnStep(STEP_SAFE_EMPTIED, &cScene10::SafeEmptied),
    OnStep(STEP_LEFT_HORN, &cScene10::LeftHornIn),
    OnStep(STEP_RIGHT_HORN, &cScene10::RightHornIn),
    OnStep(STEP_DOOR_OPEN, &cScene10::DoorLeftOpen),
    OnStep(STEP_DIAL_AT_REST, &cScene10::DialAtRest),
};

cScene10::cScene10() : cSceneCartridge(kValues, kHandlers), dial(kDialSequence) {}

// ---------------------------------------------------------------- Activate and the restores

void cScene10::ActivateScene() {
  dial.ClearWrong();
  RefreshDialTextures();
}

void cScene10::ShowPainting(const wchar_t* picture) {
  cAnimatedWindow* painting = Flipbook(kRoom, CMP_PAINTING);
  painting->ClearFrames();
  painting->AddFrame(Tex(picture), 1);
}

void cScene10::PaintingAside() { ShowPainting(L"painting5.png"); }

void cScene10::SafeLeftOpen() {
  ShowPainting(L"painting7.png");
  cAnimatedWindow* door = Flipbook(kSafeZoom, CMP_SAFE_DOOR);
  door->ClearFrames();
  door->AddFrame(Tex(L"safeopen3.png"), 1);
}

void cScene10::SafeEmptied() { ShowPainting(L"painting6.png"); }

void cScene10::LeftHornIn() {
  for (int menu : {kDoorZoom, kRoom}) Component(menu, CMP_LEFT_HORN)->SetAlpha(1.0f);
}

void cScene10::RightHornIn() {
  for (int menu : {kDoorZoom, kRoom}) Component(menu, CMP_RIGHT_HORN)->SetAlpha(1.0f);
}

void cScene10::DoorLeftOpen() { Component(kRoom, CMP_OPEN_DOOR)->SetAlpha(1.0f); }

// A shut safe's dial stands at stop 0 with its lights out on every visit.
void cScene10::DialAtRest() {
  ResetDial();
  UpdateDialDrag();
}

// ---------------------------------------------------------------- the room

void cScene10::OpenDoorZoom() { OpenCloseUp(kDoorZoom); }

void cScene10::MovePainting() {
  RestartSound(SND_SCENE_10_PAINTING);
  Flipbook(kRoom, CMP_PAINTING)->Restart();
  SetOwnBit(BIT_PAINTING_MOVED);
  // Every enabled component under the pointer takes the click, and the
  // safe lies under the painting: it answers from the next pass on.
  Component(kRoom, CMP_SAFE)->SetEnabled(false);
  Post(EV_SCENE_10_ENABLE_SAFE_HOTSPOT).NextPass();
}

void cScene10::EnableSafe() {
  if (!Bit(BIT_EYE_TAKEN)) Component(kRoom, CMP_SAFE)->SetEnabled(true);
}

void cScene10::OpenSafeZoom() {
  OpenPuzzle();
  dial.ClearWrong();
  RefreshDialTextures();
  Record()->SetMapPuzzle(0);
}

// The kit brings the hint button back; a wrong step left pending goes.
void cScene10::CloseUpClosed() {
  if (!dial.IsWrong() || Bit(BIT_SAFE_OPEN)) return;
  ResetDial();
  UpdateDialDrag();
  dial.ClearWrong();
  RefreshDialTextures();
}

// The mechanical eye: the safe is empty now, and its hot spot goes (a rule of the bit).
void cScene10::EyeTaken() {
  ShowPainting(L"painting6.png");
  Record()->ClearMapPuzzle(0);
}

// ---------------------------------------------------------------- the safe

void cScene10::DialHeld() {
  if (Bit(BIT_SAFE_OPEN)) return;
  Post(EV_CURSOR_FINGER);
  UpdateDialDrag();
  CheckDialSequence();
}

// A release with no wrong step keeps the entry: the next drag goes on.
void cScene10::DialReleased() {
  if (Bit(BIT_SAFE_OPEN)) return;
  if (dial.IsWrong()) {
    Component(kSafeZoom, CMP_DIAL)->SetEnabled(false);
    Start(kDialFails);
    RestartSound(SND_SCENE_10_WRONG);
  }
  dial.ClearWrong();
  RefreshDialTextures();
}

// A lit light fades out; with none lit the first blinks red once.
void cScene10::DialFailed() {
  if (Bit(BIT_SAFE_OPEN)) return;
  for (int light : kLights) Component(kSafeZoom, light)->SetColor255(255, 128, 128);
  iGUIComponent* first = Component(kSafeZoom, kLights[0]);
  if (cGUITransform* fade = first->GetTransform()) {
    if (first->GetAlpha() > 0.0f)
      fade->Fade(first->GetAlpha(), 0.0f, 0.25f, -1, kEaseLinear);
    else
      fade->Fade(0.0f, 0.5f, 0.25f, -1, kEaseGentleThereAndBack);
  }
  for (int light : {kLights[1], kLights[2]}) {
    iGUIComponent* c = Component(kSafeZoom, light);
    if (cGUITransform* fade = c->GetTransform()) fade->Fade(c->GetAlpha(), 0.0f, 0.25f, -1, kEaseLinear);
  }
}

// The dial is still disabled: it only turns back to stop 0. The sequence's
// end gives the input back.
void cScene10::DialReset() {
  if (Bit(BIT_SAFE_OPEN)) return;
  dial.Reset();
  UpdateDialDrag();
  for (int light : kLights) Component(kSafeZoom, light)->SetAlpha(0.0f);
  Component(kSafeZoom, CMP_DIAL)->SetEnabled(true);
}

void cScene10::SafeSolved() {
  cAnimatedWindow* door = Flipbook(kSafeZoom, CMP_SAFE_DOOR);
  door->SetVisible(true);
  door->Restart();
  Post(EV_SCENE_10_SAFE_OPENING);
}

// The eye comes out once the door is two thirds open.
void cScene10::SafeOpening() {
  const cTexture* shown = Flipbook(kSafeZoom, CMP_SAFE_DOOR)->GetCurrentTexture();
  if (shown != Tex(L"safeopen2.png") && shown != Tex(L"safeopen3.png")) {
    Post(EV_SCENE_10_SAFE_OPENING).NextPass();
    return;
  }
  if (Bit(BIT_EYE_TAKEN)) return;
  Component(kSafeZoom, ITEM_MECH_EYE)->SetVisible(true)->SetEnabled(true);
  PostSparkleOf(kSafeZoom, CMP_EYE_SPARKLE);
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
  cGUIManager* gui = Gui();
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
  if (std::fabs(button->GetRotation() - angle) > 0.01f && Events().WasPostedThisFrame(EV_CURSOR_FINGER))
    PlayDialClick();
  button->SetRotationAbout(angle, cSafeDial::kPivot);
}

// The click plays again over itself through its second copy.
void cScene10::PlayDialClick() {
  cSoundEngine& sound = Sound();
  if (!sound.IsSoundPlaying(SND_SCENE_10_DIAL_CLICK))
    sound.PlaySound(SND_SCENE_10_DIAL_CLICK, 1.0f, 0.0f, 0.0f, 0, false);
  else
    RestartSound(SND_SCENE_10_DIAL_CLICK_B);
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
      Post(EV_PUZZLE_SOLVED);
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

// ---------------------------------------------------------------- the door

// A horn in its socket (the kit took it): it shows here and in the room;
// with both in, the door opens.
void cScene10::HornIn(const cEvent& e) {
  const int horn = e.item == ITEM_HORN_LEFT ? CMP_LEFT_HORN : CMP_RIGHT_HORN;
  for (int menu : {kDoorZoom, kRoom}) {
    iGUIComponent* picture = Component(menu, horn);
    if (cGUITransform* fade = picture->GetTransform())
      fade->Fade(picture->GetAlpha(), 1.0f, 0.1f, -1, kEaseLinear, 0.05f);
  }
  if (!Bit(BIT_LEFT_HORN) || !Bit(BIT_RIGHT_HORN)) return;
  Start(kDoorOpens);
  Record()->ClearMapLock(0);
}

// The sequence's end gives the input back.
void cScene10::OpenDoor() {
  RestartSound(SND_SCENE_10_DOOR);
  iGUIComponent* open = Component(kRoom, CMP_OPEN_DOOR);
  if (cGUITransform* fade = open->GetTransform()) fade->Fade(open->GetAlpha(), 1.0f, 0.1f, -1, kEaseLinear, 0.05f);
  Component(kRoom, CMP_EXIT)->SetEnabled(true);
  Post(EV_SCENE_10_RADIO_LINE).After(0.5f);
}

REGISTER_CARTRIDGE(cScene10, cScene10::CART_SCENE_10)
