// The wardrobe machine of location 18: its close-up, the scanner's start-up,
// the tickets, the carrier's deliveries and its return.
#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor1_first/Scene18Machine.h"
#include "game/scenes/floor1_first/cScene18.h"

using namespace scene18;

namespace {

constexpr int kHall = MENU_SCENE_18;
constexpr int kZoom = MENU_SCENE_18_ZOOM;

// The machine's window: the carrier and its front and shadow show only inside it.
constexpr Rect4f kWindow{-0.0804f, 0.0233f, 0.106f, -0.124f};
// Where a delivered thing can be clicked and is seen.
constexpr Rect4f kTray{-0.0519f, 0.0729f, 0.0549f, -0.0053f};
// The scanner flipbook, the ticket plates and the glow all take this centre, so they lie exactly
// over one another. SlideTicket later moves a plate away from it.
constexpr Vec2 kScanner{0.0038f, -0.0504f};
// CarrierArrived tilts the carrier about this point and FollowCarrier turns the followers about
// the same one. With two different pivots the door, the front and the thing inside would drift off
// the carrier during the tilt.
constexpr Vec2 kCarrierPivot{-0.0474f, 0.2624f};
constexpr Vec2 kItemSparkle{0.0068f, 0.0478f};
// The carrier is built at x 100, so a delivery stops it at 100 + 416 = 516, and the leaving run
// takes it the same distance on, to 932.
constexpr int kCarrierTravel = 416;  // design pixels from the start to the window
constexpr float kCarrierTime = 1.15f;
// Frames count from 0 to 13. Frame 13 is the shut door and frame 0 the open one.
constexpr int kTrayFrames = 14;
// These copy the carrier's centre and turn in FollowCarrier. The carrier itself is left out
// because it leads; anything new that rides on it belongs here and in kSaved.
constexpr int kFollowers[] = {CMP_TRAY_DOOR, CMP_SHADOW, CMP_CARRIER_FRONT, ITEM_BOTTLE_OPENER, ITEM_KNOB, ITEM_SWITCH};
// The carrier and its followers. Deliver puts them all back before a new run, since the run before
// it left them displaced.
constexpr int kSaved[] = {CMP_CARRIER, CMP_TRAY_DOOR, CMP_SHADOW, CMP_CARRIER_FRONT, ITEM_BOTTLE_OPENER, ITEM_KNOB,
                          ITEM_SWITCH};
constexpr int kPlates[] = {CMP_PLATE_17, CMP_PLATE_44, CMP_PLATE_71};
// The part of the close-up's picture that shows, in its pixels.
// The scanner takes any of the tickets held on the pointer, one per round,
// setting the bit that its thing waits in the tray; the scene enables it
// while the machine takes tickets.
constexpr cSlotItem kTicketItems[] = {{ITEM_TICKET_17, BIT_BOTTLE_OPENER_WAITING},
                                      {ITEM_TICKET_44, BIT_KNOB_WAITING},
                                      {ITEM_TICKET_71, BIT_SWITCH_WAITING}};

// SetScannerFrames uses its arguments as indexes into this array, so they must stay within 0 to 3.
// Frame 0 is the shut scanner, frame 3 the open one.
constexpr const wchar_t* kScannerFrames[] = {L"scanner0.png", L"scanner1.png", L"scanner2.png", L"scanner3.png"};
constexpr const wchar_t* kGlowFrames[] = {L"scanner4.png"};

constexpr cPictureRow Item(int item, const wchar_t* picture, int click) {
  // A thing starts hidden and disabled: it must not be seen or clicked before its own delivery.
  // OpenTray switches on just the one that was delivered. The start pixel matches the carrier's,
  // so the two line up from the outset.
  return {.id = item, .picture = picture, .at = OnPixel(100, 310), .flags = kHidden | kDisabled, .click = click,
          .hover = EV_CURSOR_HAND, .group = 1, .hit = kTray};
}
constexpr cPictureRow Plate(int id, const wchar_t* picture) {
  // The plates take no pointer, so they cannot block the slot that lies under them. HandInTicket
  // shows the one that belongs to the ticket.
  return {.id = id, .picture = picture, .at = CentreAt(kScanner.x, kScanner.y), .flags = kHidden | kNoHit};
}

// Behind the tray door.
constexpr cBuildRow kMachineBack[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_BACK, .picture = L"zoomerback.jpg", .at = OnPixel(512, 330),
                .textureRect = {170, 0, 853, 512}},
    cPictureRow{.id = CMP_PIPE, .picture = L"pipe.png", .at = OnPixel(512, 320), .flags = kNoHit},
    cPictureRow{.id = CMP_CARRIER, .picture = L"m_back.png", .at = OnPixel(100, 310), .flags = kNoHit, .group = 1},
    Item(ITEM_BOTTLE_OPENER, L"m_bottleopener.png", EV_SCENE_18_TAKE_BOTTLE_OPENER),
    cSparkleRow{.window = SPARKLE_BOTTLE_OPENER, .target = ITEM_BOTTLE_OPENER, .at = kItemSparkle, .postNow = false},
    Item(ITEM_KNOB, L"m_knob.png", EV_SCENE_18_TAKE_KNOB),
    cSparkleRow{.window = SPARKLE_KNOB, .target = ITEM_KNOB, .at = kItemSparkle, .postNow = false},
    Item(ITEM_SWITCH, L"m_handle.png", EV_SCENE_18_TAKE_SWITCH),
    cSparkleRow{.window = SPARKLE_SWITCH, .target = ITEM_SWITCH, .at = kItemSparkle, .postNow = false},
    cPictureRow{.id = CMP_SHADOW, .picture = L"m_doorshadow.png", .at = OnPixel(100, 310), .flags = kNoHit, .group = 1},
};
// In front of it.
constexpr cBuildRow kMachineFront[] = {
    cPictureRow{.id = CMP_CARRIER_FRONT, .picture = L"m_top.png", .at = OnPixel(100, 310), .flags = kNoHit, .group = 1},
    cEmitterRow{.id = CMP_SPARKS, .picture = L"spark.png", .area = {0.002f, 0.002f}, .centre = {0.097f, 0.4874f},
                .life = {0.25f, 0.5f}, .startSize = {0.003f, 0.005f}, .endSize = {0.001f, 0.002f},
                .speedMin = {-0.01f, -0.25f}, .speedMax = {0.01f, -0.15f}, .fade = {0.1f, 0.3f}, .rate = 30,
                .copies = 5, .maxParticles = 256, .flags = kLinear},
    cPictureRow{.id = CMP_OVER0, .picture = L"over0.png", .at = OnPixel(512, 330), .flags = kNoHit},
    cPictureRow{.id = CMP_OVER1, .picture = L"over1.png", .at = OnPixel(512, 330), .flags = kDisabled},
    cFlipbookRow{.id = CMP_SCANNER, .frames = kScannerFrames, .duration = 0.35f, .at = CentreAt(kScanner.x, kScanner.y),
                 .flags = kNoHit},
    cSlotRow{.id = CMP_SCANNER_SLOT, .hit = kWindow, .click = EV_SCENE_18_SCANNER_CLICK, .items = kTicketItems,
             .hint = L"hint1", .sound = SND_TICKET, .use = eItemUse::Used},
    cSparkleRow{.window = CMP_SCANNER_SPARKLE, .target = CMP_SCANNER_SLOT, .at = {0.0023f, -0.0368f}, .postNow = false},
    Plate(CMP_PLATE_17, L"17.png"),
    Plate(CMP_PLATE_44, L"44.png"),
    Plate(CMP_PLATE_71, L"71.png"),
    cFlipbookRow{.id = CMP_GLOW, .frames = kGlowFrames, .duration = 0.5f, .at = CentreAt(kScanner.x, kScanner.y),
                 .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_LAMP, .picture = L"lamp.png", .at = CentreAt(0.0023f, -0.2037f), .flags = kAdditive | kNoHit,
                .alpha = 0.0f},
    cFrameRow{.width = 700, .height = 520},
};

}  // namespace

void cScene18::BuildMachine() {
  // The door strip has no build row, so it is added by hand between the two tables. That order
  // puts it in front of the things in the tray and behind the carrier's front.
  Build(kMachineBack);
  if (cAnimatedWindowUV2* door = AddGridStrip(kZoom, 1, CMP_TRAY_DOOR, Tex(L"m_door.png"), kTrayFrames, 256, 128,
                                              Vec2(0.0f, 0.0f), 0.5f)) {
    // The strip comes with its own frames. They are replaced by the shut one alone, so the door
    // stays closed during the ride until OpenTray gives it new frames.
    door->ClearFrames();
    door->AddFrame(kTrayFrames - 1, 1);  // shut
    door->SetLoop(false);
    // The reverse setting stays on for good: OpenTray adds frames 0 to 13 in rising order and
    // relies on it to play them from 13 down to 0.
    door->SetReverse(true);
    Vec2 centre;
    VirtualToWorld(&centre, 100, 310);
    door->SetCenter(centre);
  }
  Build(kMachineFront);
  for (int id : {CMP_CARRIER, CMP_CARRIER_FRONT, CMP_SHADOW}) Component(kZoom, id)->SetClipRect(kWindow, false);
  Component(kZoom, CMP_OVER0)->SetClipRect(kWindow, false);
  Component(kZoom, CMP_OVER1)->SetClipRect(Rect4f{-0.521f, 0.4698f, 0.5135f, -0.2924f}, false);
  // The tray door and its shadow hang a little left of and below the carrier.
  const Vec2 offset = PixelsToWorldSize(-4, -14);
  // The shift is set once as an offset, so FollowCarrier can hand the door and the shadow the same
  // centre as the other followers.
  for (int id : {CMP_TRAY_DOOR, CMP_SHADOW}) Component(kZoom, id)->SetOffset(offset, true);
  Flipbook(kZoom, CMP_SCANNER)->SetLoop(false);
  Component(kZoom, CMP_SCANNER_SLOT)->SetEnabled(false);  // until the start-up is over
  SetScannerFrames(0, 0, false);
  // The saved state is what every delivery starts from, so this has to come after the clipping,
  // the offsets and the shut door are set.
  for (int id : kSaved) Component(kZoom, id)->SaveState();
}

// Replaces the scanner's frames with first to last, both included; equal numbers give a still
// picture. It does not start playback, so callers that want movement call Restart afterwards.
void cScene18::SetScannerFrames(int first, int last, bool reverse) {
  cAnimatedWindow* scanner = Flipbook(kZoom, CMP_SCANNER);
  scanner->ClearFrames();
  for (int k = first; k <= last; ++k) scanner->AddFrame(Tex(kScannerFrames[k]), 1);
  scanner->SetReverse(reverse);
}

void cScene18::OpenMachine() {
  OpenCloseUp(kZoom);
  Post(EV_SCENE_18_SCANNER_BOOT);
  // Sparks left over from an earlier look at the machine would otherwise still hang in the window
  // when it opens again.
  Emitter(kZoom, CMP_SPARKS)->ClearParticles();
  Record()->SetMapMinigame(0);
}

void cScene18::BootScanner() {
  // The start-up can be queued twice, by OpenMachine and by CloseScanner 0.25 s after a return.
  // Dropping the queued one keeps it from running again over this one.
  Events().CancelQueued(EV_SCENE_18_SCANNER_BOOT);
  // No ticket may be taken during the start-up; ScannerReady enables the slot at its end.
  Component(kZoom, CMP_SCANNER_SLOT)->SetEnabled(false);
  if (machine.Open() != cWardrobeMachine::eState::Starting) {
    // A thing waits (or all are out): the scanner shows open and takes nothing.
    SetScannerFrames(3, 3, false);
    return;
  }
  RestartSound(SND_BOOT);
  SetScannerFrames(0, 0, false);
  // From here the boot is driven by events: the end of the lamp's first fade raises the first
  // step's event, and Blink carries on from there.
  Start(kBootSequence);
  FadeLamp(kBlinks[0], kBootSteps[0].event);
}

// Up to full at half time and back: one blink of the scanner's lamp.
void cScene18::FadeLamp(float seconds, int endEvent) {
  if (cGUITransform* fade = Component(kZoom, CMP_LAMP)->GetTransform())
    fade->Fade(0.0f, 1.0f, seconds, endEvent, kEaseThereAndBack);
}

// The boot's step k is the end of blink k and starts blink k + 1.
void cScene18::Blink(const cEvent& e) {
  // BLINK_2 gives 1 and BLINK_3 gives 2, the index of the blink to start now, as blink 0 was
  // started by BootScanner. The event ids must therefore stay consecutive and in the order of
  // kBlinks and kBootSteps.
  const int next = e.id - EV_SCENE_18_BLINK_2 + 1;
  FadeLamp(kBlinks[next], kBootSteps[next].event);
}

void cScene18::OpenScanner() {
  SetScannerFrames(0, 3, false);
  Flipbook(kZoom, CMP_SCANNER)->Restart();
}

void cScene18::ScannerReady() {
  // The machine's state changes before the slot is enabled, so a ticket handed in at once meets a
  // machine that is ready for it.
  machine.Ready();
  EnableWithSparkle(kZoom, CMP_SCANNER_SLOT, CMP_SCANNER_SPARKLE);
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.5f);
}

// The slot took the ticket (its sound played, its use reported).
void cScene18::HandInTicket(const cEvent& e) {
  // The machine decides whether the ticket counts. A null row leaves the scene as it was;
  // otherwise the row names the plate, the thing and the hall's picture that belong together.
  const cWardrobeMachine::cTicket* row = machine.HandIn(e.item);
  if (!row) return;
  Record()->bits = machine.Bits();
  iGUIComponent* plate = Component(kZoom, row->plate);
  plate->SetVisible(true);
  StoreComponentState(plate);
  iGUIComponent* slot = Component(kZoom, CMP_SCANNER_SLOT);
  // One ticket per round: the slot stays shut until the carrier has gone back and the scanner has
  // started up again. Storing the state keeps it shut beyond this moment.
  slot->SetEnabled(false);
  StoreComponentState(slot);
  animated = true;
  timeScale = 1.0f;
  // The thing's id travels in the event's description, where Deliver reads it. At full speed the
  // tray opens 0.5 + 1.15 + 0.15 = 1.8 s after the ticket.
  Post(EV_SCENE_18_DELIVER).Desc(row->item).After(0.5f);
  // The hall gets its picture now rather than on arrival, so it already agrees with the machine's
  // bits if the player leaves during the ride.
  ShowWaiting(row->roomPicture);
}

void cScene18::MoveCarrier(float seconds, int endEvent) {
  iGUIComponent* carrier = Component(kZoom, CMP_CARRIER);
  cGUITransform* move = carrier->GetTransform();
  if (!move) return;
  move->SetEnabled(false);  // stepped by the scene, so that its followers keep up in the same frame
  // The run starts from wherever the carrier is at the moment. That lets the same method serve the
  // arrival and the departure, but a delivery must restore the carrier first.
  Vec2 from;
  carrier->GetCenter(&from);
  const Vec2 travel = PixelsToWorldSize(kCarrierTravel, 0);
  move->MoveTo(from, Vec2(from.x + travel.x, from.y), seconds, endEvent, kEaseLinear, true, 0.02f);
}

void cScene18::Deliver(const cEvent& e) {
  pendingItem = e.desc;
  // This must come before MoveCarrier, which measures from the current centre. Without it a second
  // delivery would start at x 932, where the last carrier stopped.
  for (int id : kSaved) Component(kZoom, id)->RestoreState();
  MoveCarrier(kCarrierTime * timeScale, EV_SCENE_18_CARRIER_ARRIVED);
  if (animated) {
    carrierMoving = true;
    return;
  }
  // In the quick restore the thing is already visible while the carrier moves and no sparks fly.
  // It cannot be clicked yet: OpenTray enables it after the arrival.
  if (const cWardrobeMachine::cTicket* waiting = machine.Waiting()) {
    Component(kZoom, CMP_SHADOW)->SetAlpha(0.0f);
    GridFlipbook(kZoom, CMP_TRAY_DOOR)->ShowFrame(0);
    Component(kZoom, waiting->item)->SetVisible(true);
  }
}

void cScene18::CarrierArrived() {
  carrierMoving = false;
  iGUIComponent* carrier = Component(kZoom, CMP_CARRIER);
  cGUITransform* jolt = carrier->GetTransform();
  if (!jolt) return;
  Vec2 from;
  carrier->GetCenter(&from);
  const Vec2 nudge = PixelsToWorldSize(8, 0);
  const float seconds = 0.15f * timeScale;
  // Ease 106 goes out and back: the carrier bumps and tilts, then settles.
  jolt->MoveTo(from, Vec2(from.x + nudge.x, from.y), seconds, EV_SCENE_18_TRAY_OPEN, kEaseThereAndBack, true, 0.02f);
  // The tilt has no end event (-1) because the bump above, which lasts just as long, already
  // raises the one that opens the tray.
  jolt->RotateAbout(kCarrierPivot, 0.0f, -0.03f, seconds, -1, kEaseThereAndBack);
}

void cScene18::OpenTray() {
  cAnimatedWindowUV2* door = GridFlipbook(kZoom, CMP_TRAY_DOOR);
  door->ClearFrames();
  if (animated) {
    for (int frame = 0; frame < kTrayFrames; ++frame) door->AddFrame(frame, 1);  // backwards: the door opens
  } else {
    door->AddFrame(0, 1);
  }
  door->Restart();
  iGUIComponent* shadow = Component(kZoom, CMP_SHADOW);
  if (cGUITransform* fade = shadow->GetTransform(); animated && fade)
    fade->Fade(1.0f, 0.0f, 0.5f * timeScale, -1, kEaseQuadIn);
  else
    shadow->SetAlpha(0.0f);
  // The value is -1 until a first Deliver. Stopping here keeps a negative id from being looked up
  // and the machine from being told of a delivery that did not happen.
  if (pendingItem < 0) {
    LogErrorWithEvents("cScene18", LINE_NO_DELIVERY);
    return;
  }
  Component(kZoom, pendingItem)->SetVisible(true)->SetEnabled(true);
  for (const cWardrobeMachine::cTicket& row : cWardrobeMachine::kTickets)
    if (row.item == pendingItem) PostSparkleOf(kZoom, row.sparkle);
  // Reported last, once the thing can be seen and clicked.
  machine.Delivered();
}

void cScene18::TakeItem(const cEvent& e) {
  // The machine is asked by the id of the clicked thing. If it refuses, nothing is posted and no
  // bit changes, so a repeated click cannot give the thing twice.
  if (!e.Sender() || !machine.Take(e.Sender()->GetId())) return;
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  Record()->bits = machine.Bits();
  Component(kHall, CMP_WAITING)->SetVisible(false);
  // With things still to come the hall's hot spot stays usable. After the last one it is disabled
  // for good and the map's marker goes.
  if (!machine.AllTaken()) return;
  iGUIComponent* spot = Component(kHall, CMP_MACHINE);
  spot->SetEnabled(false);
  StoreComponentState(spot);
  Record()->ClearMapMinigame(0);
}

void cScene18::ReturnCarrier() {
  const cWardrobeMachine::eState state = machine.State();
  // The carrier may leave only after a thing was taken; in any other state the event is ignored,
  // so a waiting thing is not carried off.
  if (state != cWardrobeMachine::eState::Returning && state != cWardrobeMachine::eState::Finished) return;
  for (int plate : kPlates) KeepState(kZoom, plate, false, false, 1.0f);
  Post(EV_SCENE_18_CARRIER_LEAVE);
  // The ticket starts 0.15 s after the carrier and slides for 0.25 s. CloseScanner follows at 0.4
  // s and, if tickets remain, the next start-up at 0.65 s.
  Post(EV_SCENE_18_TICKET_SLIDE).Desc(0).After(0.15f);
  if (machine.AllTaken()) {
    Post(EV_CLOSE_CLOSEUP);
    Post(EV_SCENE_18_RADIO_CHECK).After(0.35f);
  } else {
    RestartSound(SND_CARRIER);
  }
}

void cScene18::SlideTicket() {
  bool sliding = false;
  for (int id : kPlates) {
    iGUIComponent* plate = Component(kZoom, id);
    // The visible plate is the one for the ticket just used, so it must stay visible until this
    // runs.
    if (!plate->IsVisible()) continue;
    Component(kZoom, CMP_GLOW)->SetVisible(true);
    Vec2 from;
    plate->GetCenter(&from);
    const Vec2 down = PixelsToWorldSize(0, 32);
    if (cGUITransform* slide = plate->GetTransform())
      slide->MoveTo(from, Vec2(from.x, from.y - down.y), 0.25f, EV_SCENE_18_SCANNER_CLOSE, kEaseLinear, true);
    sliding = true;
  }
  // With no plate to draw in, the scanner closes at once.
  if (!sliding) Post(EV_SCENE_18_SCANNER_CLOSE);
}

void cScene18::CloseScanner() {
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (int id : {int(CMP_GLOW), int(CMP_PLATE_17), int(CMP_PLATE_44), int(CMP_PLATE_71)})
    Component(kZoom, id)->SetVisible(false);
  SetScannerFrames(0, 3, true);
  Flipbook(kZoom, CMP_SCANNER)->Restart();
  // The machine must know of the return before the next start-up, because BootScanner lets the
  // state that Open gives decide whether it boots.
  machine.Returned();
  if (!machine.AllTaken()) Post(EV_SCENE_18_SCANNER_BOOT).Desc(0).After(0.25f);
}

void cScene18::FollowCarrier() {
  iGUIComponent* carrier = Component(kZoom, CMP_CARRIER);
  // The carrier's tween is stepped first and its result copied afterwards; the other way round the
  // followers would lag one frame behind.
  if (cGUITransform* move = carrier->GetTransform()) move->Update();
  Vec2 centre;
  carrier->GetCenter(&centre);
  const float turn = carrier->GetRotation();
  for (int id : kFollowers) {
    iGUIComponent* follower = Component(kZoom, id);
    follower->SetCenter(centre);
    follower->SetRotationAbout(turn, kCarrierPivot);
  }
  cEmitter* sparks = Emitter(kZoom, CMP_SPARKS);
  const Vec2 above = PixelsToWorldSize(-2, 85);
  sparks->SetCenter(Vec2(centre.x + above.x, centre.y + above.y));
  // The sparks follow carrierMoving, and the checks make Start and Stop run on a change alone, not
  // on each call.
  if (carrierMoving && !sparks->IsRunning()) sparks->Start();
  if (!carrierMoving && sparks->IsRunning()) sparks->Stop();
}

void cScene18::CarrierLeaves() {
  carrierMoving = true;
  // The carrier goes on in the same direction and out of the window. It uses the plain time
  // without timeScale, as a departure is not shortened.
  MoveCarrier(kCarrierTime, EV_SCENE_18_CARRIER_GONE);
}

void cScene18::CarrierGone() { carrierMoving = false; }

void cScene18::CloseUpClosed() {
  cSoundEngine& sound = Sound();
  // Closing during the start-up would leave its sound running in the hall, so it fades out over
  // 0.25 s.
  if (sound.IsSoundPlaying(SND_BOOT)) sound.StopSound(SND_BOOT, 0.25f);
}
