#include "game/scenes/floor1_first/cScene18.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor1_first/Scene18Machine.h"

using namespace scene18;

namespace {

constexpr int kHall = MENU_SCENE_18;
constexpr int kZoom = MENU_SCENE_18_ZOOM;

// The two lights flicker on quick sines of their own and four slow terms
// they share, held within 0..1 (the base takes in the quick sines' offset).
constexpr cLampFlicker Light(float base, float fast, float slow) {
  return {.base = base,
          .lastTerm = 1.0f,
          .rates = {fast, slow, 4.0f, 1.75f, 1.0f, 1.0f},
          .weights = {0.2f, 0.4f, 0.25f, 0.35f, 0.05f, 0.05f},
          .floor = 0.0f};
}
constexpr cLightTarget kLeftLight[] = {{CMP_LIGHT_LEFT}};
constexpr cLightTarget kRightLight[] = {{CMP_LIGHT_RIGHT}};

constexpr Vec2 kSpotPolygon[] = {{-0.6200f, 0.2100f}, {-0.4400f, 0.2600f}, {-0.3600f, 0.0500f},
                                 {-0.4600f, -0.1800f}, {-0.6400f, -0.1000f}};

constexpr cBuildRow kHallRows[] = {
    cMenuRow{kHall},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_DOOR, .picture = L"openeddoor.png", .at = OnPixel(860, 360), .flags = kNoHit},
    cDoorRow{.id = CMP_DOORWAY, .hit = {0.4100f, 0.3600f, 0.7500f, -0.3300f}, .hover = EV_SCENE_18_DOOR_HOVER,
             .click = EV_SCENE_18_DOOR_CLICK, .pictures = {CMP_DOOR, -1, -1}, .sound = SND_DOOR, .volume = 1.0f,
             .cursor = EV_CURSOR_NORTHWEST, .gotoEvent = EV_GOTO_SCENE_50},
    cHotspotRow{.id = CMP_SPOT, .click = EV_SCENE_18_SPOT_CLICK, .hover = EV_CURSOR_ZOOM, .polygon = kSpotPolygon},
    cHotspotRow{.id = CMP_MACHINE, .hit = {-0.1600f, 0.1200f, 0.0400f, -0.2900f}, .click = EV_SCENE_18_MACHINE_CLICK,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cPictureRow{.id = CMP_LIGHT_LEFT, .picture = L"light_left.png", .at = OnPixel(230, 200), .flags = kNoHit},
    cPictureRow{.id = CMP_LIGHT_RIGHT, .picture = L"light_right.png", .at = OnPixel(700, 200), .flags = kNoHit},
    cFlickerRow{.lights = kLeftLight, .lamp = Light(0.3f, 29.0f, 12.0f), .clock = eClock::Run, .every = 0.07f},
    cFlickerRow{.lights = kRightLight, .lamp = Light(0.5f, 28.0f, 11.0f), .clock = eClock::Run, .every = 0.07f},
    cPictureRow{.id = CMP_WAITING, .picture = L"bottleopener.png", .at = CentreAt(-0.0609f, -0.1500f),
                .flags = kHidden | kNoHit},
    cSparkleRow{.window = CMP_MACHINE_SPARKLE, .target = CMP_MACHINE, .at = {-0.0609f, -0.1932f}, .scale = 0.8f},
    cPictureRow{.id = CMP_RADIO, .picture = L"radio.png", .at = OnPixel(140, 470), .flags = kNoHit},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = OnPixel(150, 450),
                .flags = kHidden | kNoHit},
};

constexpr Vec2 kMachineSpot{-0.0594f, -0.1887f};
constexpr Vec2 kTraySpot{0.0023f, 0.0459f};
constexpr Vec2 kScannerSpot{0.0008f, -0.0353f};

// A thing left waiting is brought back at once, quietly, on the next visit.
constexpr int kStepWaiting = 1;
constexpr cEffect kWaiting[] = {SceneStep(kStepWaiting).OnRestore()};
constexpr cBitRule kRules[] = {
    {IsSet(BIT_BOTTLE_OPENER_WAITING), {}, kWaiting},
    {IsSet(BIT_KNOB_WAITING), {}, kWaiting},
    {IsSet(BIT_SWITCH_WAITING), {}, kWaiting},
};

constexpr int kCancelled[] = {
    EV_SCENE_18_DOOR_HOVER,    EV_SCENE_18_DOOR_CLICK,      EV_SCENE_18_SPOT_CLICK,     EV_SCENE_18_MACHINE_CLICK,
    EV_SCENE_18_DELIVER,       EV_SCENE_18_CARRIER_ARRIVED, EV_SCENE_18_TRAY_OPEN,      EV_SCENE_18_CARRIER_LEAVE,
    EV_SCENE_18_TICKET_SLIDE,  EV_SCENE_18_SCANNER_CLOSE,   EV_SCENE_18_SCANNER_BOOT,   EV_SCENE_18_SCANNER_CLICK,
    EV_SCENE_18_TAKE_BOTTLE_OPENER, EV_SCENE_18_TAKE_KNOB,  EV_SCENE_18_TAKE_SWITCH,
};

constexpr cIdRange kOwnIds[] = {{EV_SCENE_18_DOOR_HOVER, EV_SCENE_18_CARRIER_GONE},
                                {EV_SCENE_18_RADIO_CHECK, EV_SCENE_18_RADIO_CHECK},
                                {kZoom, kZoom}};

constexpr cSceneValues kValues{
    .scene = 18,
    .mapPage = 1,
    .mainMenu = kHall,
    .backTarget = EV_GOTO_SCENE_17,
    .ambience = SND_AMBIENCE_29_HALL,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 3,
    .folder = L"data/scene18/",
    .mapQueryLine = 405,
    .cancelOnUnload = kCancelled,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 1.0f, 0.9f},
    .frame = kCornerFrame,
    .rows = kHallRows,
    .rules = kRules,
    .sequences = kMachineSequences,
    .ownIds = kOwnIds,
};

}  // namespace

const cHandlerRow cScene18::kHandlers[] = {
    On(EV_SCENE_18_SPOT_CLICK, &cScene18::ClickSpot),
    On(EV_SCENE_18_RADIO_CHECK, &cScene18::CheckRadio),
    On(EV_SCENE_18_MACHINE_CLICK, &cScene18::OpenMachine),
    On(EV_SCENE_18_SCANNER_BOOT, &cScene18::BootScanner),
    On(EV_SCENE_18_BLINK_2, &cScene18::Blink),
    On(EV_SCENE_18_BLINK_2 + 1, &cScene18::Blink),
    On(EV_SCENE_18_BLINK_2 + 2, &cScene18::Blink),
    On(EV_SCENE_18_BLINK_2 + 3, &cScene18::Blink),
    On(EV_SCENE_18_BLINK_2 + 4, &cScene18::Blink),
    On(EV_SCENE_18_BLINK_7, &cScene18::Blink),
    On(EV_SCENE_18_SCANNER_OPEN, &cScene18::OpenScanner),
    On(EV_SCENE_18_SCANNER_READY, &cScene18::ScannerReady),
    On(EV_SCENE_18_SCANNER_CLICK, &cScene18::HandInTicket),
    On(EV_SCENE_18_DELIVER, &cScene18::Deliver),
    On(EV_SCENE_18_CARRIER_ARRIVED, &cScene18::CarrierArrived),
    On(EV_SCENE_18_TRAY_OPEN, &cScene18::OpenTray),
    On(EV_SCENE_18_TAKE_BOTTLE_OPENER, &cScene18::TakeItem),
    On(EV_SCENE_18_TAKE_KNOB, &cScene18::TakeItem),
    On(EV_SCENE_18_TAKE_SWITCH, &cScene18::TakeItem),
    On(EV_REWARD_CLOSED, &cScene18::ReturnCarrier),
    On(EV_SCENE_18_CARRIER_LEAVE, &cScene18::CarrierLeaves),
    On(EV_SCENE_18_CARRIER_GONE, &cScene18::CarrierGone),
    On(EV_SCENE_18_TICKET_SLIDE, &cScene18::SlideTicket),
    On(EV_SCENE_18_SCANNER_CLOSE, &cScene18::CloseScanner),
    On(EV_CLOSE_CLOSEUP, &cScene18::CloseUpClosed),
    OnStep(kStepWaiting, &cScene18::RestoreWaiting),
};

cScene18::cScene18() : cSceneCartridge(kValues, kHandlers) {
  // A thing waiting in the tray first, then each ticket at hand, the
  // bottle-opener's last: free at the machine, then at the tray or scanner.
  hints.AddCloseUp([this] { return machine.Waiting() != nullptr; }, kHall, kMachineSpot, kZoom, kTraySpot);
  for (int ticket : {ITEM_TICKET_44, ITEM_TICKET_71, ITEM_TICKET_17})
    hints.AddCloseUp([this, ticket] { return Found(ticket) && !Used(ticket); }, kHall, kMachineSpot, kZoom,
                     kScannerSpot);
}

void cScene18::BuildMenus() {
  BuildMachine();
  Build(kHallRows);
}

void cScene18::ShowWaiting(const wchar_t* picture) {
  iGUIComponent* waiting = Component(kHall, CMP_WAITING);
  if (cWindow* window = waiting->AsWindow()) window->SetTexture(Tex(picture));
  waiting->SetVisible(true);
}

void cScene18::ResetVisitState() {
  machine = cWardrobeMachine(Record()->bits);
  pendingItem = -1;
  carrierMoving = false;
}

void cScene18::ActivateScene() { Post(EV_SCENE_18_RADIO_CHECK).After(0.5f); }

// The thing waiting in the tray shows in the hall too, and the carrier
// brings it back at once, quietly.
void cScene18::RestoreWaiting() {
  const cWardrobeMachine::cTicket* waiting = machine.Waiting();
  if (!waiting) return;
  ShowWaiting(waiting->roomPicture);
  animated = false;
  timeScale = 0.1f;
  Post(EV_SCENE_18_DELIVER).Desc(waiting->item);
}

void cScene18::UpdateScene(float /*t*/) { FollowCarrier(); }

void cScene18::ClickSpot() {
  RestartSound(SND_SPOT);
  ShowMessage(L"hint0");
}

void cScene18::CheckRadio() {
  if (machine.AllTaken()) PlayRadioLineOnce(BIT_RADIO_PLAYED, RADIO_LINE);
}

REGISTER_CARTRIDGE(cScene18, cScene18::CART_SCENE_18)
