/*
 * Builds the keypad passage from constexpr tables and leaves the keypad, its lamps and the timed
 * reactions to the class. kValues gathers the tables: rows build three menus, rules turn bits into
 * looks, sequences space events out in time. The card in the slot starts kCard, which arms the
 * keypad; a key press goes through PressKey to cKeypad, whose answer leads to a blink, a lamp
 * count, Accept or Refuse. BIT_CARD_IN and BIT_DOOR_OPEN carry progress between visits, while the
 * keypad is cleared for a visit and armed again by a restore step.
 */
#include "game/scenes/floor1_first/cScene49.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene49;

namespace {

constexpr int kRoom = MENU_SCENE_49;
constexpr int kKeypad = MENU_SCENE_49_KEYPAD_ZOOM;
constexpr int kPainting = MENU_SCENE_49_PAINTING_ZOOM;

// A design pixel's rectangle `halfWidth` x `halfHeight` about (x, y), in world units.
constexpr float kPixel = 0.001505f;
// Pixel y grows downwards and world y upwards, with the origin at pixel (512, 384), so the result
// reads left, top, right, bottom. The card slot, (511, 215) with halves 60 and 22, gives -61, 191,
// 59 and 147 pixels, about -0.092, 0.287, 0.089 and 0.221.
constexpr Rect4f AroundPixel(int x, int y, int halfWidth, int halfHeight) {
  return {float(x - 512 - halfWidth) * kPixel, float(384 - y + halfHeight) * kPixel, float(x - 512 + halfWidth) * kPixel,
          float(384 - y - halfHeight) * kPixel};
}

// A key: its button id, the picture it shows pressed, its centre.
constexpr cButtonRow Key(int id, const wchar_t* pressed, int x, int y) {
  // All twelve keys post the same event, so the id is what tells them apart in PressKey. The
  // normal and hovered pictures are transparent and leave the panel's own drawing in view; the 68
  // x 46 hit area is set apart from the 64 x 48 picture.
  return {.id = id, .normal = L"transparent.png", .hovered = L"transparent.png", .pressed = pressed,
          .at = OnPixel(x, y), .size = Pixels(64, 48), .click = EV_SCENE_49_KEY, .hit = AroundPixel(x, y, 34, 23)};
}

// The lamps of all three colours share one position and start hidden; kNoHit keeps them from
// catching clicks meant for the keys.
constexpr cPictureRow Light(int id, const wchar_t* picture) {
  return {.id = id, .picture = picture, .at = OnPixel(511, 309), .flags = kHidden | kNoHit};
}

constexpr cLightTarget kLamp[] = {{CMP_LAMP}};

// Corners run clockwise from the top left, in world units. This quad lies wholly inside kDoorQuad,
// so the keypad and the door exit must not both be enabled: kDoorOpen disables the one as it
// enables the other.
constexpr Vec2 kKeypadQuad[] = {{0.3180f, 0.0300f}, {0.3900f, 0.0300f}, {0.3900f, -0.1200f}, {0.3180f, -0.1200f}};
constexpr Vec2 kPaintingQuad[] = {{-0.4200f, 0.1200f}, {-0.1800f, 0.1200f}, {-0.1800f, -0.1300f}, {-0.4200f, -0.1300f}};
constexpr Vec2 kDoorQuad[] = {{0.2400f, 0.2500f}, {0.5300f, 0.2500f}, {0.5300f, -0.3300f}, {0.2400f, -0.3300f}};
constexpr Vec2 kWestQuad[] = {{-0.0900f, 0.2600f}, {0.1100f, 0.2600f}, {0.1100f, -0.2200f}, {-0.0900f, -0.2200f}};

// A cMenuRow opens a menu and the rows after it belong to it, so moving a row past one changes the
// menu its id is looked up in. Build order is also layering: the card stands between the panel's
// top and bottom so that it slides down behind the bottom part. The lamp ids must run on by one
// within a colour, because SetLights and PressKey count up from the first.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_CARD_IN_DOOR, .picture = L"card-in-scene.png", .at = OnPixel(742, 405),
                .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_CAMEL_ON_PAINTING, .picture = L"camel-scene.png", .at = OnPixel(311, 393), .flags = kNoHit},
    cPictureRow{.id = CMP_DOOR_OPEN, .picture = L"door-opened.png", .at = OnPixel(754, 435), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_LAMP, .picture = L"lamp-light.png", .at = OnPixel(587, 289), .flags = kNoHit},
    cFlickerRow{.lights = kLamp, .lamp = {.base = 0.5f, .lastTerm = 1.0f, .extra = 0.1f}, .clock = eClock::Run,
                .every = 0.04f},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio-light.png", .at = OnPixel(280, 184), .flags = kHidden | kNoHit},
    cHotspotRow{.id = CMP_KEYPAD, .click = EV_SCENE_49_OPEN_KEYPAD, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM,
                .polygon = kKeypadQuad},
    cSparkleRow{.window = SPARKLE_KEYPAD, .target = CMP_KEYPAD, .at = {0.3541f, -0.0444f}},
    cHotspotRow{.id = CMP_PAINTING, .click = EV_SCENE_49_OPEN_PAINTING, .hover = EV_CURSOR_ZOOM,
                .channel = CHAN_HELD_ITEM, .polygon = kPaintingQuad},
    cSparkleRow{.window = SPARKLE_PAINTING, .target = CMP_PAINTING, .at = {-0.3015f, -0.0038f}},
    cHotspotRow{.id = CMP_DOOR_EXIT, .click = EV_GOTO_SCENE_53, .hover = EV_CURSOR_EAST, .flags = kDisabled,
                .polygon = kDoorQuad},
    cHotspotRow{.id = CMP_WEST_EXIT, .click = EV_GOTO_SCENE_47, .hover = EV_CURSOR_NORTH, .polygon = kWestQuad},

    cMenuRow{kKeypad},
    cPictureRow{.id = CMP_PANEL_TOP, .picture = L"panel-top.png", .at = OnPixel(511, 156), .flags = kNoHit},
    cPictureRow{.id = CMP_CARD, .picture = L"keycard.png", .at = OnPixel(511, 204), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_PANEL_BOTTOM, .picture = L"panel-bottom.png", .at = OnPixel(511, 412), .flags = kNoHit},
    Key(cKeypad::kDigit0 + 1, L"button-pushed_1.png", 427, 349),
    Key(cKeypad::kDigit0 + 2, L"button-pushed_2.png", 505, 351),
    Key(cKeypad::kDigit0 + 3, L"button-pushed_3.png", 580, 353),
    Key(cKeypad::kDigit0 + 4, L"button-pushed_4.png", 426, 402),
    Key(cKeypad::kDigit0 + 5, L"button-pushed_5.png", 504, 401),
    Key(cKeypad::kDigit0 + 6, L"button-pushed_6.png", 580, 402),
    Key(cKeypad::kDigit0 + 7, L"button-pushed_7.png", 428, 453),
    Key(cKeypad::kDigit0 + 8, L"button-pushed_8.png", 504, 452),
    Key(cKeypad::kDigit0 + 9, L"button-pushed_9.png", 580, 452),
    Key(cKeypad::kReset, L"button-pushed_reset.png", 430, 503),
    Key(cKeypad::kDigit0, L"button-pushed_0.png", 505, 504),
    Key(cKeypad::kBack, L"button-pushed_back.png", 580, 505),
    cPictureRow{.id = CMP_SLOT_LIGHT, .picture = L"keycard-light.png", .at = OnPixel(510, 273), .flags = kHidden | kNoHit},
    Light(CMP_FIRST_GREEN, L"green-light_1.png"),      Light(CMP_FIRST_GREEN + 1, L"green-light_2.png"),
    Light(CMP_FIRST_GREEN + 2, L"green-light_3.png"),  Light(CMP_FIRST_GREEN + 3, L"green-light_4.png"),
    Light(CMP_FIRST_GREEN + 4, L"green-light_5.png"),  Light(CMP_FIRST_GREEN + 5, L"green-light_6.png"),
    Light(CMP_FIRST_RED, L"red-light_1.png"),          Light(CMP_FIRST_RED + 1, L"red-light_2.png"),
    Light(CMP_FIRST_RED + 2, L"red-light_3.png"),      Light(CMP_FIRST_RED + 3, L"red-light_4.png"),
    Light(CMP_FIRST_RED + 4, L"red-light_5.png"),      Light(CMP_FIRST_RED + 5, L"red-light_6.png"),
    Light(CMP_FIRST_YELLOW, L"yellow-light_1.png"),    Light(CMP_FIRST_YELLOW + 1, L"yellow-light_2.png"),
    Light(CMP_FIRST_YELLOW + 2, L"yellow-light_3.png"), Light(CMP_FIRST_YELLOW + 3, L"yellow-light_4.png"),
    Light(CMP_FIRST_YELLOW + 4, L"yellow-light_5.png"), Light(CMP_FIRST_YELLOW + 5, L"yellow-light_6.png"),
    cSlotRow{.id = CMP_CARD_SLOT, .hit = AroundPixel(511, 215, 60, 22), .click = EV_SCENE_49_CARD_SLOT,
             .item = ITEM_KEYCARD, .hint = L"tip0", .sound = SND_CARD, .bit = BIT_CARD_IN, .use = eItemUse::Used},
    cSparkleRow{.window = SPARKLE_CARD_SLOT, .target = CMP_CARD_SLOT, .at = {-0.0008f, 0.2203f}},
    cFrameRow{.width = 390, .height = 542},

    cMenuRow{kPainting},
    cPictureRow{.id = CMP_PAINTING_BACK, .picture = L"painting-zoomer.png", .at = OnPixel(512, 330)},
    cPickupRow{.item = ITEM_CAMEL, .picture = L"camel-zoomer.png", .at = CentreAt(0.1812f, -0.0008f),
               .click = EV_SCENE_49_TAKE_CAMEL, .hit = {0.1212f, 0.0592f, 0.2412f, -0.0608f},
               .takenBit = BIT_CAMEL_TAKEN, .closeCloseUp = true},
    cSparkleRow{.window = SPARKLE_CAMEL, .target = ITEM_CAMEL, .at = {0.1812f, -0.0008f}},
    cFrameRow{.width = 654, .height = 491},
};

// Joins the SceneStep in kCardIn to the OnStep row in kHandlers; the number has to be the same in
// both, or a restored keypad stays without power.
constexpr int kStepCardIn = 1;

// With the camel gone the painting's hotspot is disabled too, so its close-up can't be opened
// again.
constexpr cEffect kCamelTaken[] = {Hide(kRoom, CMP_CAMEL_ON_PAINTING), Disable(kRoom, CMP_PAINTING)};
// The card in: its picture in the slot and in the door, the slot light on
// (the card's slide shows them as it goes); a later visit finds the keypad
// powered and its slot taking nothing more.
constexpr cEffect kCardIn[] = {Show(kKeypad, CMP_CARD).OnRestore(), Show(kKeypad, CMP_SLOT_LIGHT).OnRestore(),
                               Show(kRoom, CMP_CARD_IN_DOOR), SceneStep(kStepCardIn).OnRestore()};
// The door open (faded in by the acceptance).
constexpr cEffect kDoorOpen[] = {Show(kRoom, CMP_DOOR_OPEN).OnRestore(), Disable(kRoom, CMP_KEYPAD),
                                 Enable(kRoom, CMP_DOOR_EXIT), Hide(kRoom, CMP_CARD_IN_DOOR)};
// Unmarked effects apply when the bit is set, those marked OnRestore on a later visit. The door's
// rule stands after the card's: with both bits set, kCardIn shows the card in the door and
// kDoorOpen then hides it.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_CAMEL_TAKEN), {}, kCamelTaken},
    {IsSet(BIT_CARD_IN), {}, kCardIn},
    {IsSet(BIT_DOOR_OPEN), {}, kDoorOpen},
};

// The card slides in; 0.2 s later the keypad is powered and the slot lights.
constexpr cStep kCardSteps[] = {{EV_SCENE_49_ARM_KEYPAD, 0.2f}, {EV_SCENE_49_SLOT_LIGHT_ON, 0.0f}};
// The first step's 0.2 s equals the length of the slide in CardIn, so the keypad gets its power as
// the card comes to rest. Change the two together.
constexpr cSequenceRow kCard{.steps = kCardSteps, .lockInput = false};
// A key without power or without the note: the slot light blinks twice.
constexpr cStep kBlinkSteps[] = {{EV_SCENE_49_SLOT_LIGHT_ON, 0.06f},
                                 {EV_SCENE_49_SLOT_LIGHT_OFF, 0.06f},
                                 {EV_SCENE_49_SLOT_LIGHT_ON, 0.06f},
                                 {EV_SCENE_49_SLOT_LIGHT_OFF, 0.06f}};
// Each step waits its own time before it fires, so the light goes on at 0.06 s, off at 0.12 s, on
// at 0.18 s and off at 0.24 s.
constexpr cSequenceRow kBlink{.steps = kBlinkSteps, .lockInput = false};
// The right code: the yellow lamps go, the green ones come, the close-up
// shuts and the door fades open.
constexpr cStep kAcceptSteps[] = {{EV_SCENE_49_HIDE_LIGHTS, 0.1f, CMP_FIRST_YELLOW},
                                  {EV_SCENE_49_SHOW_LIGHTS, 0.1f, CMP_FIRST_GREEN},
                                  {EV_CLOSE_CLOSEUP, 0.8f},
                                  {EV_SCENE_49_OPEN_DOOR, 0.0f}};
constexpr cSequenceRow kAccept{.steps = kAcceptSteps, .lockInput = false};
// A wrong code: the red lamps blink twice; the keys count again after 0.6 s.
constexpr cStep kRefuseSteps[] = {{EV_SCENE_49_HIDE_LIGHTS, 0.1f, CMP_FIRST_YELLOW},
                                  {EV_SCENE_49_SHOW_LIGHTS, 0.1f, CMP_FIRST_RED},
                                  {EV_SCENE_49_HIDE_LIGHTS, 0.1f, CMP_FIRST_RED},
                                  {EV_SCENE_49_SHOW_LIGHTS, 0.1f, CMP_FIRST_RED},
                                  {EV_SCENE_49_HIDE_LIGHTS, 0.1f, CMP_FIRST_RED},
                                  {EV_SCENE_49_ARM_KEYPAD, 0.1f}};
// Red is lit from 0.2 to 0.3 s and again from 0.4 to 0.5 s. The last step must stay an arming one,
// as nothing else in the refusal gives the keys back.
constexpr cSequenceRow kRefuse{.steps = kRefuseSteps, .lockInput = false};
constexpr const cSequenceRow* kSequences[] = {&kCard, &kBlink, &kAccept, &kRefuse};

// BIT_RADIO_PLAYED marks the line as played, and BIT_DOOR_OPEN holds it back until the code is
// accepted. The check may therefore be posted at each closing of a close-up without the line
// coming early.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_49_RADIO_CHECK, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
                                 .needBit = BIT_DOOR_OPEN, .onActivate = 0.5f}};

// Both spots repeat the places of the sparkles on the painting and on the camel; if a hotspot or
// the figure moves, the sparkle row and this row must follow.
constexpr cHintRow kHints[] = {{.notFound = ITEM_CAMEL, .menu = kRoom, .spot = {-0.3015f, -0.0038f}, .free = true,
                                .closeUp = kPainting, .inside = {0.1812f, -0.0008f}}};

// Exceptions to cancelOwnIds: these ids are spared when the location's own events are cancelled on
// unload.
constexpr int kKeptOnUnload[] = {EV_SCENE_49_RADIO_CHECK, kKeypad, 120206, MENU_SCENE_49_PAINTING_ZOOM};

// Both ends of a range belong to it, so the radio check, a single id, is written as a range from
// itself to itself. The first range depends on the order of the enumerators in the ids header.
constexpr cIdRange kOwnIds[] = {{kKeypad, EV_SCENE_49_TAKE_CAMEL}, {EV_SCENE_49_RADIO_CHECK, EV_SCENE_49_RADIO_CHECK}};

constexpr cSceneValues kValues{
    .scene = 49,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_50,
    .ambience = SND_AMBIENCE_34_PASSAGE1,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 1,
    .folder = L"data/scene49/",
    .mapQueryLine = 580,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .frame = kCornerFrame,
    .rows = kRows,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

// The keypad and slot spots match their sparkles in kRows. The keys' spot falls at about pixel
// (511, 421), amid the digit keys.
constexpr Vec2 kKeypadSpot{0.3541f, -0.0444f};
constexpr Vec2 kKeysSpot{-0.0008f, -0.0564f};
constexpr Vec2 kSlotSpot{-0.0008f, 0.2203f};

}  // namespace

// Closing a close-up, by the player or by kAccept, leads to a radio check 0.35 s later. The OnStep
// row is reached through kCardIn's restore effect and not through a click.
const cHandlerRow cScene49::kHandlers[] = {
    On(EV_SCENE_49_OPEN_KEYPAD, &cScene49::OpenKeypad),
    On(EV_SCENE_49_OPEN_PAINTING, &cScene49::OpenPainting),
    On(EV_SCENE_49_CARD_SLOT, &cScene49::CardIn),
    On(EV_SCENE_49_KEY, &cScene49::PressKey),
    On(EV_SCENE_49_SHOW_LIGHTS, &cScene49::ShowLights),
    On(EV_SCENE_49_HIDE_LIGHTS, &cScene49::HideLights),
    On(EV_SCENE_49_ARM_KEYPAD, &cScene49::Arm),
    On(EV_SCENE_49_SLOT_LIGHT_ON, &cScene49::SlotLightOn),
    On(EV_SCENE_49_SLOT_LIGHT_OFF, &cScene49::SlotLightOff),
    On(EV_SCENE_49_OPEN_DOOR, &cScene49::OpenDoor),
    RelayLater(EV_CLOSE_CLOSEUP, EV_SCENE_49_RADIO_CHECK, 0.35f),
    OnStep(kStepCardIn, &cScene49::Powered),
};

cScene49::cScene49() : cSceneCartridge(kValues, kHandlers), keypad(kKeypadCode) {
  // The keypad, once the card is found and until the door is open: free at
  // the keypad from the room, then at the slot or at the keys.
  auto keypadDue = [this] { return Found(ITEM_KEYCARD) && !(Bit(BIT_CARD_IN) && Bit(BIT_DOOR_OPEN)); };
  hints.Add(keypadDue, kRoom, kKeypadSpot, eHintKind::Free);
  // keypadDue is captured by value because the local is gone once the constructor returns, while
  // the condition is tested later. This hint and the next split on BIT_CARD_IN, so at most one of
  // them holds at a time.
  hints.Add([this, keypadDue] { return keypadDue() && Bit(BIT_CARD_IN); }, kKeypad, kKeysSpot);
  hints.Add([this, keypadDue] { return keypadDue() && !Bit(BIT_CARD_IN); }, kKeypad, kSlotSpot);
}

// Digits typed on an earlier visit don't carry over. The reset has to come before the restore
// step, because Powered arms the keypad again and a later Clear could undo it.
void cScene49::ResetVisitState() { keypad.Clear(); }

// A card put in before: the keypad is powered, its slot takes nothing more.
void cScene49::Powered() {
  keypad.Arm();
  // -1 takes the hover event away, so the pointer no longer reacts to the slot as to a place for
  // an item.
  Component(kKeypad, CMP_CARD_SLOT)->SetHoverEvent(-1);
}

void cScene49::OpenKeypad() {
  OpenCloseUp(kKeypad);
  // Posted at each opening, with or without the card; the half second lets the close-up appear
  // first.
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.5f);
}

void cScene49::OpenPainting() { OpenCloseUp(kPainting); }

// The card slides into the slot; 0.2 s later the keypad is powered. The
// slot is looked up by its id: a click posted without its component takes
// the card all the same.
void cScene49::CardIn() {
  // BIT_CARD_IN is not set here: the slot's row names it as its bit. This handler adds the slide
  // and the power.
  Component(kKeypad, CMP_CARD_SLOT)->SetHoverEvent(-1);
  iGUIComponent* card = Component(kKeypad, CMP_CARD);
  card->SetVisible(true);
  Vec2 from;
  card->GetCenter(&from);
  // The card moves 0.021 units down, about 14 design pixels, from wherever its row put it. Without
  // a transform it is simply shown in place, and the sequence below starts all the same.
  if (cGUITransform* slide = card->GetTransform())
    slide->MoveTo(from, Vec2(from.x, from.y - 0.021f), 0.2f, -1, kEaseQuadIn, true);
  Start(kCard);
}

void cScene49::SetLights(int first, bool shown) {
  // `first` must be the first lamp of a colour: CMP_FIRST_RED covers CMP_FIRST_RED to
  // CMP_FIRST_RED + 5. Another id would run on into components that aren't lamps of that colour.
  for (int id = first; id < first + cKeypad::kLength; ++id) Component(kKeypad, id)->SetVisible(shown);
}

// The event's desc is the third value of the sequence step, the first lamp id of the colour to
// switch.
void cScene49::ShowLights(const cEvent& e) { SetLights(e.desc, true); }
void cScene49::HideLights(const cEvent& e) { SetLights(e.desc, false); }
// Used twice: when the card has slid in, and at the end of kRefuse to let the keys count again.
void cScene49::Arm() { keypad.Arm(); }
void cScene49::SlotLightOn() { Component(kKeypad, CMP_SLOT_LIGHT)->SetVisible(true); }
void cScene49::SlotLightOff() { Component(kKeypad, CMP_SLOT_LIGHT)->SetVisible(false); }

void cScene49::BlinkSlotLight() {
  RestartSound(SND_REFUSED);
  Start(kBlink);
}

void cScene49::Accept() {
  RestartSound(SND_ACCEPTED);
  // Set before the sequence starts, so the door counts as open even if the player leaves during
  // the second it takes. Its picture is an OnRestore effect and waits for OpenDoor.
  SetOwnBit(BIT_DOOR_OPEN);  // the keypad retires, the door becomes the way on
  Start(kAccept);
  Record()->ClearMapLock(0);
}

void cScene49::Refuse() {
  RestartSound(SND_WRONG);
  Start(kRefuse);
}

void cScene49::PressKey(const cEvent& e) {
  const iGUIComponent* button = e.Sender();
  // An event without a sender passes -1 for the key. The card and note bits are read afresh at
  // each press, so a note taken later counts without any further call.
  const cKeypad::ePress press =
      keypad.Press(button ? button->GetId() : -1, Bit(BIT_CARD_IN), Bit(shared::kNoteTaken));
  if (press == cKeypad::ePress::Ignored) return;
  // Returns before the lamps are touched, so a refused key leaves the yellow row as it was and
  // makes no key sound.
  if (press == cKeypad::ePress::Refused) {
    BlinkSlotLight();
    return;
  }
  RestartSound(SND_KEY);
  // A wrong sixth digit shows all six lamps until the red blink; the entry is empty already.
  const int lit = press == cKeypad::ePress::Wrong ? cKeypad::kLength : keypad.Lit();
  // Redraws the whole row instead of adding one lamp, so the same loop serves a digit, the back
  // key and the reset key. With Lit() at 3, lamps 0 to 2 show and 3 to 5 are hidden.
  for (int k = 0; k < cKeypad::kLength; ++k) Component(kKeypad, CMP_FIRST_YELLOW + k)->SetVisible(k < lit);
  if (press == cKeypad::ePress::Accepted) Accept();
  if (press == cKeypad::ePress::Wrong) Refuse();
}

void cScene49::OpenDoor() {
  iGUIComponent* door = Component(kRoom, CMP_DOOR_OPEN);
  // Alpha goes to zero before the picture is made visible; the other way round the open door could
  // flash at full strength before its 0.1 s fade.
  door->SetAlpha(0.0f);
  door->SetVisible(true);
  if (cGUITransform* fade = door->GetTransform()) fade->Fade(0.0f, 1.0f, 0.1f, -1, kEaseQuadIn);
}

REGISTER_CARTRIDGE(cScene49, cScene49::CART_SCENE_49)
