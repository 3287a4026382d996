/*
 * Runs the cinema's puzzle from recorded bits: with both items in the projector the code shows on
 * the screen and the lock's wheels take clicks, and the solved lock opens the exit. One table
 * builds the hall and its two close-ups, another sends events to the handlers, and the bit rules
 * switch hotspots. The lamp, the slide, the code and the door each have a live handler that fades
 * or times the change and a restore step that sets the end state at once, so the two must agree.
 * UpdateScene adds the flicker and the tremble on top.
 */
#include "game/scenes/bonus_second/cScene89.h"

#include "game/scenes/bonus_second/BonusLook.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene89;

namespace {

constexpr int kHall = MENU_SCENE_89;
constexpr int kProjector = MENU_SCENE_89_PROJECTOR;
constexpr int kLock = MENU_SCENE_89_DOOR_LOCK;

// Same columns as kDoorDigitsPlaces. The table's row at y 64 is just where the wheels are built;
// OpenLock moves them to kWheelTop before they are used.
constexpr int kWheelX[cWheelLock::kWheels] = {418, 464, 510, 556, 601};
constexpr int kWheelTop = 215;
// Where the slide ends up in world units. SlideIn moves to it and SlideStandsIn sets it, so a
// restored slide stands where the animated one stopped.
constexpr float kSlideX = 0.0393f;

constexpr cSize kScreen = Pixels(1024, 768);
constexpr cPlace kDoorDigitsPlaces[] = {AtPixel(418, 64), AtPixel(464, 64), AtPixel(510, 64), AtPixel(556, 64),
    AtPixel(601, 64)};
// Hit boxes are left, top, right, bottom in world units with y growing upwards, while AtPixel
// counts design pixels downwards. Pictures that merely fade in are built at alpha 0; those built
// with kHidden need SetVisible or a Show effect as well. The wheel spots must keep consecutive
// ids, because Roll turns an id into a wheel index by subtraction.
constexpr auto kHallRows = JoinRows(
    cMenuRow{kHall},
    cPictureRow{.id = 0, .picture = L"bg_dark.jpg", .at = AtOrigin(), .size = kScreen},
    cPictureRow{.id = CMP_HALL_LIT, .picture = L"bg_lit.jpg", .at = AtOrigin(), .size = kScreen},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_light.png", .at = CentreAt(0.1165f, 0.4172f),
                .flags = kHidden | kAdditive},
    cPickupRow{.item = ITEM_BENT_STARTER, .picture = L"bent_starter_scene.png", .at = AtPixel(155, 556),
               .click = EV_SCENE_89_TAKE_STARTER, .hit = {-0.5059f, -0.2443f, -0.3661f, -0.3646f},
               .takenBit = BIT_STARTER_TAKEN},
    cSparkleRow{.window = SPARKLE_STARTER, .target = CMP_STARTER, .at = {-0.4278f, -0.3105f}},
    cPictureRow{.id = CMP_LAMP_IN_HALL, .picture = L"lamp_in_scene.png", .at = AtPixel(126, 406), .alpha = 0.0f},
    cPictureRow{.id = CMP_SCREEN_CANVAS, .picture = L"screen_canvas.png", .at = AtPixel(165, 32), .alpha = 0.0f},
    cPictureRow{.id = CMP_SCREEN_CODE_BG, .picture = L"screen_code_bg.png", .at = AtPixel(165, 32), .alpha = 0.0f},
    cPictureRow{.id = CMP_SCREEN_CODE, .picture = L"screen_code.png", .at = AtPixel(299, 237), .flags = kLinear,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_SCREEN_LIGHT, .picture = L"screen_light.png", .at = AtPixel(-61, 43), .flags = kAdditive,
                .alpha = 0.0f},
    cPictureRow{.id = CMP_DOOR_OPEN, .picture = L"door_open.png", .at = AtPixel(685, 232), .flags = kHidden},
    cHotspotRow{.id = CMP_EXIT, .hit = {0.2699f, 0.1827f, 0.4488f, -0.112f}, .click = EV_GOTO_SCENE_92,
                .hover = EV_CURSOR_NORTHEAST, .flags = kDisabled},
    cStripRow{.id = CMP_CEILING_TILE, .picture = L"ceiling_tile_anim.png", .at = AtOrigin(), .duration = 2.0f,
              .waiting = true},
    cStripRow{.id = CMP_POPCORN, .picture = L"popcorn_anim.png", .at = AtOrigin(), .duration = 2.0f, .waiting = true},
    cHotspotRow{.id = CMP_SCREEN_SPOT, .hit = {-0.4839f, 0.3736f, 0.2f, -0.0865f}, .click = EV_SCENE_89_SCREEN_TIP,
                .hover = EV_CURSOR_ZOOM, .flags = kDisabled},
    cHotspotRow{.id = CMP_PROJECTOR_SPOT, .hit = {-0.7706f, 0.1737f, -0.4683f, -0.2081f},
                .click = EV_SCENE_89_OPEN_PROJECTOR, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_PROJECTOR, .target = CMP_PROJECTOR_SPOT, .at = {-0.5676f, -0.0564f}},
    // The projector.
    cMenuRow{kProjector},
    cPictureRow{.id = 48, .picture = L"projector_bg.jpg", .at = OnPixel(512, 330), .textureRect = {205, 0, 819, 512}},
    cPictureRow{.id = CMP_SLIDE, .picture = L"projector_slide.png", .at = AtPixel(548, 305), .flags = kHidden},
    cPictureRow{.id = 45, .picture = L"projector_mask.png", .at = AtPixel(442, 279)},
    cPictureRow{.id = CMP_LAMP_OFF, .picture = L"projector_lamp_off.png", .at = AtPixel(404, 290), .flags = kHidden},
    cPictureRow{.id = CMP_LAMP_ON, .picture = L"projector_lamp_on.png", .at = AtPixel(397, 278), .alpha = 0.0f},
    cPictureRow{.id = CMP_PROJECTOR_LIGHT, .picture = L"projector_light.png", .at = AtPixel(432, 84),
                .flags = kAdditive, .alpha = 0.0f},
    cPictureRow{.id = 46, .picture = L"projector_shadow.png", .at = AtPixel(0, 74)},
    cSlotRow{.id = CMP_LAMP_SOCKET, .hit = {-0.2173f, 0.1376f, -0.0023f, -0.0143f}, .click = EV_SCENE_89_USE_LAMP,
             .item = ITEM_PROJECTOR_LAMP, .hint = L"need_lamp", .sound = SND_LAMP, .bit = BIT_LAMP_IN,
             .use = eItemUse::Used, .hintOnWrongItem = true},
    cSparkleRow{.window = SPARKLE_SOCKET, .target = CMP_LAMP_SOCKET, .at = {-0.1361f, 0.0609f}},
    cSlotRow{.id = CMP_SLIDE_HOLDER, .hit = {-0.0023f, 0.1421f, 0.1601f, -0.0023f}, .click = EV_SCENE_89_USE_SLIDE,
             .item = ITEM_CODE_SLIDE, .hint = L"need_slide", .sound = SND_SLIDE, .bit = BIT_SLIDE_IN,
             .use = eItemUse::Used, .hintOnWrongItem = true},
    cSparkleRow{.window = SPARKLE_HOLDER, .target = CMP_SLIDE_HOLDER, .at = {0.0699f, 0.0729f}},
    cFrameRow{.width = 644, .height = 532},
    cInMenuRow{kHall},
    cHotspotRow{.id = CMP_DOOR_SPOT, .hit = {0.2753f, 0.2143f, 0.4653f, -0.097f}, .click = EV_SCENE_89_OPEN_DOOR_LOCK,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_DOOR, .target = CMP_DOOR_SPOT, .at = {0.4037f, 0.0128f}},
    // The door's lock: the wheels under the lock's picture.
    cMenuRow{kLock},
    cPictureRow{.id = 56, .picture = L"door_bgcol.png", .at = AtPixel(397, 227)},
    Rows(cPictureRow{.id = 49, .picture = L"door_digits.png", .flags = kLinear}, kDoorDigitsPlaces),
    cPictureRow{.id = 54, .picture = L"door_locked.png", .at = AtPixel(-1, 74)},
    cPictureRow{.id = CMP_UNLOCKED, .picture = L"door_unlocked.png", .at = AtPixel(-1, 74), .flags = kHidden},
    cHotspotRow{.id = CMP_FIRST_WHEEL_SPOT, .hit = {-0.1376f, 0.2143f, -0.0955f, 0.0699f},
                .click = EV_SCENE_89_ROLL_DIGIT, .hover = EV_CURSOR_FINGER, .flags = kDisabled},
    cHotspotRow{.id = CMP_FIRST_WHEEL_SPOT + 1, .hit = {-0.0699f, 0.2112f, -0.0278f, 0.0699f},
                .click = EV_SCENE_89_ROLL_DIGIT, .hover = EV_CURSOR_FINGER, .flags = kDisabled},
    cHotspotRow{.id = CMP_FIRST_WHEEL_SPOT + 2, .hit = {-0.0008f, 0.2097f, 0.0429f, 0.0669f},
                .click = EV_SCENE_89_ROLL_DIGIT, .hover = EV_CURSOR_FINGER, .flags = kDisabled},
    cHotspotRow{.id = CMP_FIRST_WHEEL_SPOT + 3, .hit = {0.0669f, 0.2112f, 0.112f, 0.0699f},
                .click = EV_SCENE_89_ROLL_DIGIT, .hover = EV_CURSOR_FINGER, .flags = kDisabled},
    cHotspotRow{.id = CMP_FIRST_WHEEL_SPOT + 4, .hit = {0.1376f, 0.2097f, 0.1782f, 0.0684f},
                .click = EV_SCENE_89_ROLL_DIGIT, .hover = EV_CURSOR_FINGER, .flags = kDisabled},
    cHotspotRow{.id = CMP_LOCK_SPOT, .hit = {-0.5525f, 0.4578f, 0.4774f, -0.2879f}, .click = EV_SCENE_89_NEED_CODE,
                .hover = EV_CURSOR_ZOOM},
    cFrameRow{.width = 769, .height = 532}
);

// Links the rules to the handlers: a rule's effects name a step, and the matching OnStep row in
// kHandlers runs the method that rebuilds that state.
enum eStep : int { kStepLampIn = 1, kStepSlideIn, kStepCodeShown, kStepDoorOpen };

constexpr cEffect kLampIn[] = {SceneStep(kStepLampIn).OnRestore()};
constexpr cEffect kSlideIn[] = {SceneStep(kStepSlideIn).OnRestore()};
// Swaps the lock from its one large spot, which answers with a message, to the five wheel spots
// inside that same area. The projector has nothing left to take, so its spot goes off, and the
// screen gets one of its own.
constexpr cEffect kCodeLive[] = {Disable(kHall, CMP_PROJECTOR_SPOT),        Enable(kLock, CMP_FIRST_WHEEL_SPOT),
                                 Enable(kLock, CMP_FIRST_WHEEL_SPOT + 1),    Enable(kLock, CMP_FIRST_WHEEL_SPOT + 2),
                                 Enable(kLock, CMP_FIRST_WHEEL_SPOT + 3),    Enable(kLock, CMP_FIRST_WHEEL_SPOT + 4),
                                 Disable(kLock, CMP_LOCK_SPOT),              Enable(kHall, CMP_SCREEN_SPOT),
                                 SceneStep(kStepCodeShown).OnRestore()};
// Takes back the wheel and screen spots that kCodeLive enables. The exit is not enabled here,
// because Unlocked delays it until the door is seen open.
constexpr cEffect kUnlocked[] = {Disable(kHall, CMP_DOOR_SPOT),               Disable(kLock, CMP_FIRST_WHEEL_SPOT),
                                 Disable(kLock, CMP_FIRST_WHEEL_SPOT + 1),    Disable(kLock, CMP_FIRST_WHEEL_SPOT + 2),
                                 Disable(kLock, CMP_FIRST_WHEEL_SPOT + 3),    Disable(kLock, CMP_FIRST_WHEEL_SPOT + 4),
                                 Disable(kHall, CMP_SCREEN_SPOT),             SceneStep(kStepDoorOpen).OnRestore()};
// A solved door leaves the lamp and slide bits set, so the third and fourth rules both hold then.
// kUnlocked has to have the last word on the wheel and screen spots, hence its place after
// kCodeLive.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_LAMP_IN), {}, kLampIn},
    {IsSet(BIT_SLIDE_IN), {}, kSlideIn},
    {IsSet(BIT_LAMP_IN), IsSet(BIT_SLIDE_IN), kCodeLive},
    {IsSet(BIT_DOOR_UNLOCKED), {}, kUnlocked},
};

// The check arrives 1.7 seconds after a close-up closes, whichever one it was. The two bits tie
// the line to a working projector, so closing the projector with one item missing does not
// qualify.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_89_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .needBit = BIT_LAMP_IN, .alsoBit = BIT_SLIDE_IN, .onActivate = 0.5f}};

constexpr int kKeptOnUnload[] = {EV_SCENE_89_RADIO_CHECK, MENU_SCENE_89_PROJECTOR, MENU_SCENE_89_DOOR_LOCK};

constexpr cIdRange kOwnIds[] = {{120320, 120329}, {120331, 120331}, {108966, 108966}};

constexpr cSceneValues kValues{
    .scene = 89,
    .mapPage = bonus::kMapPage,
    .mainMenu = kHall,
    .backTarget = EV_GOTO_SCENE_87,
    .tracks = bonus::kTracks,
    .ambience = SND_AMBIENCE_12_CINEMA,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/ce/scene89/",
    .mapQueryLine = MAP_QUERY_LINE,
    .firstVisitScript = L"data/scripts/89.xml",
    .firstVisitHost = RECORD_HO_HOST,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = bonus::kSparkle,
    .frame = bonus::kFrame,
    .rules = kRules,
    .radio = kRadio,
    .ownIds = kOwnIds,
};

// Wraps the out-parameter call so that a design pixel can be used directly inside an expression.
Vec2 DesignPoint(int x, int y) {
  Vec2 world{};
  VirtualToWorld(&world, x, y);
  return world;
}

}  // namespace

// The On rows serve the current visit and the OnStep rows a restored one. RelayLater turns any
// closing of a close-up into a radio check, including the closings posted by FinishProjector and
// Unlocked.
const cHandlerRow cScene89::kHandlers[] = {
    On(EV_SCENE_89_OPEN_PROJECTOR, &cScene89::OpenProjector),
    On(EV_SCENE_89_USE_LAMP, &cScene89::LampIn),
    On(EV_SCENE_89_USE_SLIDE, &cScene89::SlideIn),
    OnStep(kStepLampIn, &cScene89::LampStandsIn),
    OnStep(kStepSlideIn, &cScene89::SlideStandsIn),
    OnStep(kStepCodeShown, &cScene89::CodeShownBefore),
    OnStep(kStepDoorOpen, &cScene89::DoorStandsOpen),
    On(EV_SCENE_89_PLAY_ANIMATION, &cScene89::PlayAnimation),
    RelayLater(EV_CLOSE_CLOSEUP, EV_SCENE_89_RADIO_CHECK, 1.7f, 0),
    On(EV_SCENE_89_OPEN_DOOR_LOCK, &cScene89::OpenLock),
    On(EV_SCENE_89_ROLL_DIGIT, &cScene89::Roll),
    On(EV_SCENE_89_NEED_CODE, &cScene89::NeedCode),
    On(EV_SCENE_89_SCREEN_TIP, &cScene89::ScreenTip),
};

cScene89::cScene89() : cSceneCartridge(kValues, kHandlers) { AddHints(); }

void cScene89::BuildMenus() {
  Build(kHallRows);
}

// Every visit's wheels start at 1 1 1 1 1; the solved door lives in the record.
void cScene89::ResetVisitState() { lock.Reset(); }

// ---------------------------------------------------------------- the projector

void cScene89::OpenProjector() {
  OpenCloseUp(kProjector);
  // The minigame stays marked on the map while either item is missing; FinishProjector clears the
  // same index.
  if (!(Bit(BIT_LAMP_IN) && Bit(BIT_SLIDE_IN))) Record()->SetMapMinigame(0);
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.5f);
}

// The lamp lights the projector and the hall goes dark.
void cScene89::LampIn() {
  // The unlit lamp is built hidden, so it is shown first and then fades out while the lit one
  // fades in over it.
  iGUIComponent* off = Component(kProjector, CMP_LAMP_OFF);
  off->SetVisible(true);
  FadeFromNow(off, 1.0f, 0.0f, 2.5f);
  for (int id : {CMP_LAMP_ON, CMP_PROJECTOR_LIGHT}) FadeFromNow(Component(kProjector, id), 0.0f, 1.0f, 2.0f);
  for (int id : {CMP_SCREEN_LIGHT, CMP_SCREEN_CANVAS, CMP_LAMP_IN_HALL}) FadeFromNow(Component(kHall, id), 0.0f, 1.0f, 2.0f);
  // The dark picture already lies in the hall at full size, so fading out the lit one is enough to
  // dim the room.
  FadeFromNow(Component(kHall, CMP_HALL_LIT), 1.0f, 0.0f, 3.0f);
  // Each handler tests the other item's bit. Lamp first: this returns, and SlideIn later finds the
  // lamp bit set and finishes. Slide first: SlideIn returns, and the code fades in here. Either
  // way FinishProjector is reached with the second item.
  if (!Bit(BIT_SLIDE_IN)) return;
  for (int id : {CMP_SCREEN_CODE_BG, CMP_SCREEN_CODE}) FadeFromNow(Component(kHall, id), 0.0f, 1.0f, 2.0f);
  FinishProjector();
}

void cScene89::SlideIn() {
  iGUIComponent* slide = Component(kProjector, CMP_SLIDE);
  slide->SetVisible(true);
  Vec2 c{};
  slide->GetCenter(&c);
  // Only x changes: the slide keeps the height the table gave it and glides for one second.
  if (cGUITransform* t = slide->GetTransform()) t->MoveTo(c, Vec2(kSlideX, c.y), 1.0f, -1, 0, true);
  if (!Bit(BIT_LAMP_IN)) return;
  // The lamp is already burning, so the code appears at once instead of fading in with the light.
  for (int id : {CMP_SCREEN_CODE_BG, CMP_SCREEN_CODE}) Component(kHall, id)->SetAlpha(1.0f);
  FinishProjector();
}

// Counted from the second item: the close-up closes at 1.3 s, the ceiling tile falls due at 2.0 s,
// and the popcorn and the relayed radio check at 3.0 s (1.3 + 1.7). Both animations are therefore
// due after the hall is back in view.
void cScene89::FinishProjector() {
  Record()->ClearMapMinigame(0);
  Post(EV_CLOSE_CLOSEUP).After(1.3f);
  // Set when the animations are scheduled, not when they play. If the player leaves during the
  // delay, the next visit shows them at their ends.
  SetOwnBit(BIT_ANIMATIONS_PLAYED);
  Post(EV_SCENE_89_PLAY_ANIMATION).Desc(CMP_CEILING_TILE).After(2.0f);
  Post(EV_SCENE_89_PLAY_ANIMATION).Desc(CMP_POPCORN).After(3.0f);
}

// The lamp went in on an earlier visit: everything it lit stands lit.
void cScene89::LampStandsIn() {
  // Sets the values LampIn's fades end on. The unlit lamp needs nothing, since it is built hidden.
  for (int id : {CMP_LAMP_ON, CMP_PROJECTOR_LIGHT}) Component(kProjector, id)->SetAlpha(1.0f);
  for (int id : {CMP_SCREEN_LIGHT, CMP_SCREEN_CANVAS, CMP_LAMP_IN_HALL}) Component(kHall, id)->SetAlpha(1.0f);
  Component(kHall, CMP_HALL_LIT)->SetAlpha(0.0f);
}

// Placed by its centre, as in SlideIn, because kSlideX is a centre and not a left edge.
void cScene89::SlideStandsIn() {
  iGUIComponent* slide = Component(kProjector, CMP_SLIDE);
  slide->SetVisible(true);
  Vec2 c{};
  slide->GetCenter(&c);
  slide->SetCenter({kSlideX, c.y});
}

// Both items in on an earlier visit: the code on the screen, the two
// animations at their ends (or played now, the first time).
void cScene89::CodeShownBefore() {
  for (int id : {CMP_SCREEN_CODE_BG, CMP_SCREEN_CODE}) Component(kHall, id)->SetAlpha(1.0f);
  // Reached when both items are recorded but the animations were never scheduled; the bit is set
  // now so that this happens once.
  if (!Bit(BIT_ANIMATIONS_PLAYED)) {
    SetOwnBit(BIT_ANIMATIONS_PLAYED);
    Post(EV_SCENE_89_PLAY_ANIMATION).Desc(CMP_CEILING_TILE).After(2.0f);
    Post(EV_SCENE_89_PLAY_ANIMATION).Desc(CMP_POPCORN).After(3.0f);
    return;
  }
  StandAtEnd(GridFlipbook(kHall, CMP_CEILING_TILE));
  StandAtEnd(GridFlipbook(kHall, CMP_POPCORN));
}

void cScene89::PlayAnimation(const cEvent& e) {
  // The event's desc carries the component to play; any other id is ignored before it can reach
  // the flipbook lookup.
  if (e.desc != CMP_CEILING_TILE && e.desc != CMP_POPCORN) return;
  GridFlipbook(kHall, e.desc)->Restart();
  if (!(Bit(BIT_LAMP_IN) && Bit(BIT_SLIDE_IN))) return;
  // The two animations start one second apart, so the second lets a sound that is still running go
  // on instead of cutting it off.
  if (!Sound().IsSoundPlaying(SND_ANIMATION)) RestartSound(SND_ANIMATION);
  // Kept in a member because the event carries its address and is due 0.25 s later, when a local
  // would be gone. The second animation comes a full second after the first, so it does not
  // overwrite a remark still waiting.
  remark = {{RandomInt(51, 53), 64, -1, -1}};
  Post(EV_PLAY_REMARK).Data(&remark).After(0.25f);
}

// ---------------------------------------------------------------- the door's lock

void cScene89::OpenLock() {
  // The wheels are laid out from the lock's digits at every opening, which also undoes the
  // downward shift that the last roll left on a wheel.
  OpenCloseUp(kLock);
  LayoutCodeDigits();
}

// Each wheel shows the slice of its digit through the lock's window.
void cScene89::LayoutCodeDigits() {
  cTexture* strip = Tex(L"door_digits.png");
  for (int i = 0; i < cWheelLock::kWheels; ++i) {
    iGUIComponent* wheel = Component(kLock, CMP_FIRST_WHEEL + i);
    wheel->SetSize(GetTextureWorldSize(strip));
    const cWheelLock::cSlice s = cWheelLock::DigitRect(lock.Digit(i));
    const int rect[4] = {s.left, s.top, s.right, s.bottom};
    SetTextureRect(wheel, rect);
    wheel->SetPosition(DesignPoint(kWheelX[i], kWheelTop));
  }
}

// Slides the slice of the current digit by that digit's roll distance. A click without a sender,
// or from an id outside the wheel spots, does nothing.
void cScene89::Roll(const cEvent& e) {
  iGUIComponent* spot = e.Sender();
  if (!spot) return;
  const int i = spot->GetId() - CMP_FIRST_WHEEL_SPOT;
  if (i < 0 || i >= cWheelLock::kWheels) return;
  RestartSound(SND_WHEEL);
  // Read before lock.Roll below, so that the slice and the distance belong to the digit shown
  // before this click.
  const int d = lock.Digit(i);
  iGUIComponent* wheel = Component(kLock, CMP_FIRST_WHEEL + i);
  wheel->SetSize(GetTextureWorldSize(Tex(L"door_digits.png")));
  const cWheelLock::cSlice s = cWheelLock::DigitRect(d);
  const int rect[4] = {s.left, s.top, s.right, s.bottom};
  SetTextureRect(wheel, rect);
  // The distance is in design pixels and is added before the conversion to world units. Each move
  // starts from kWheelTop, so a quick second click does not start from a half-finished roll.
  if (cGUITransform* t = wheel->GetTransform())
    t->MoveTo(DesignPoint(kWheelX[i], kWheelTop), DesignPoint(kWheelX[i], kWheelTop + cWheelLock::RollDistance(d)),
              0.2f, -1);
  // The lock is updated at once, without waiting for the 0.2 s movement; a true result means the
  // door is solved.
  if (lock.Roll(i)) Unlocked();
}

// The unlocked picture waits 0.45 s, so the last wheel's 0.2 s roll can be seen to its end. The
// close-up closes at 1.0 s, and the door opens in the hall at 1.6 s, together with its exit. If
// the player leaves sooner, the bit is already recorded and DoorStandsOpen does the rest on the
// next visit.
void cScene89::Unlocked() {
  RestartSound(SND_CODE);
  Record()->ClearMapLock(0);
  SetOwnBit(BIT_DOOR_UNLOCKED);
  ChangeComponentLater(eEffect::Show, Component(kLock, CMP_UNLOCKED), 0.45f);
  Post(EV_CLOSE_CLOSEUP).After(1.0f);
  ChangeComponentLater(eEffect::Show, Component(kHall, CMP_DOOR_OPEN), 1.6f);
  ChangeComponentLater(eEffect::Enable, Component(kHall, CMP_EXIT), 1.6f);
}

// Leaves the lock's own picture alone: kUnlocked disables the door spot, which is the way into
// that close-up.
void cScene89::DoorStandsOpen() {
  Component(kHall, CMP_DOOR_OPEN)->SetVisible(true);
  Component(kHall, CMP_EXIT)->SetEnabled(true);
}

// Answers clicks on the lock until both the lamp and the slide are in, when kCodeLive disables its
// spot.
void cScene89::NeedCode() { ShowMessage(L"need_code"); }
void cScene89::ScreenTip() { ShowMessage(L"must_be_passcode"); }

// ---------------------------------------------------------------- the projector's light

void cScene89::UpdateScene(float) {
  // Both due times are measured on this clock. Resetting it alone would leave them in the future
  // and freeze the light until the clock caught up.
  flickerClock.Update();
  const float t = flickerClock.GetTime();
  if (Bit(BIT_LAMP_IN) && t >= flickerDue) {
    // At most 25 flicker steps a second, whatever the frame rate.
    flickerDue = t + 0.04f;
    const float v = std::min(1.0f, LampFlicker(t, {.base = 0.5f, .lastTerm = 1.0f, .extra = 0.2f}));
    // One modifier each, replaced every step: the list never grows.
    for (int id : {CMP_SCREEN_LIGHT, CMP_SCREEN_CANVAS, CMP_LAMP_IN_HALL}) {
      // A modifier is used rather than SetAlpha, so the flicker does not overwrite the alpha that
      // LampIn may still be fading.
      Component(kHall, id)->ClearAlphaModifiers();
      Component(kHall, id)->PushAlphaModifier(v);
    }
    for (int id : {CMP_LAMP_ON, CMP_PROJECTOR_LIGHT}) {
      Component(kProjector, id)->ClearAlphaModifiers();
      Component(kProjector, id)->PushAlphaModifier(v);
    }
  }
  if (Bit(BIT_LAMP_IN) && Bit(BIT_SLIDE_IN) && t >= trembleDue) {
    trembleDue = t + 0.1f;
    // Starts again from the design position in the table at each step, so the random offsets never
    // add up and the code stays within 0.0005 of its place.
    const Vec2 at = DesignPoint(299, 237);
    Component(kHall, CMP_SCREEN_CODE)
        ->SetPosition({at.x + RandomFloat(-0.0005f, 0.0005f), at.y + RandomFloat(-0.0005f, 0.0005f)});
  }
}

// ---------------------------------------------------------------- hints

void cScene89::AddHints() {
  // In the inventory but not yet placed. The lambdas below copy this helper, and codeLive, because
  // they outlive this call; capturing by reference would leave them dangling.
  auto ready = [this](int item) { return Found(item) && !Used(item); };
  auto codeLive = [this] { return Bit(BIT_LAMP_IN) && Bit(BIT_SLIDE_IN); };
  // The conditions are lambdas because this runs in the constructor, before the menus are built.
  // Except for the lock's, the points repeat the sparkle positions in the table and should move
  // with them.
  hints.Add([this] { return !Bit(BIT_STARTER_TAKEN); }, kHall, Vec2(-0.4278f, -0.3105f));
  hints.Add([=, this] {
    return Component(kHall, CMP_PROJECTOR_SPOT)->IsEnabled() && (ready(ITEM_CODE_SLIDE) || ready(ITEM_PROJECTOR_LAMP));
  }, kHall, Vec2(-0.5676f, -0.0564f), eHintKind::Free);
  hints.Add([=, this] { return Component(kHall, CMP_DOOR_SPOT)->IsEnabled() && codeLive(); }, kHall,
            Vec2(0.4037f, 0.0128f), eHintKind::Free);
  hints.Add([this] { return !Bit(BIT_LAMP_IN) && Found(ITEM_PROJECTOR_LAMP); }, kProjector, Vec2(-0.1361f, 0.0609f));
  hints.Add([this] { return !Bit(BIT_SLIDE_IN) && Found(ITEM_CODE_SLIDE); }, kProjector, Vec2(0.0699f, 0.0729f));
  // The lock has no sparkle row; this point lies on the middle wheel.
  hints.Add(codeLive, kLock, Vec2(0.0218f, 0.1391f), eHintKind::Free);
}

REGISTER_CARTRIDGE(cScene89, cScene89::CART_SCENE_89)
