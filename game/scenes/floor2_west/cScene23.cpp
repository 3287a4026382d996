/*
 * Runs a room whose cabinets are turned and searched for two hidden objects in a close-up. Tables
 * describe the menus, what the record's bits restore, the radio line and the turns, and the base
 * class receives them through kValues and kHandlers. A button starts a sequence that calls
 * TurnStart, TurnSwap and TurnEnd in that order; they share currentCabinet and nextCabinet, and
 * the next cabinet becomes the current one only at the end. BookOut and BookBack share openBook.
 * Turns and open books both switch off the books and buttons, which keeps one from starting during
 * the other.
 */
#include "game/scenes/floor2_west/cScene23.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor2_west/Scene23Cabinets.h"
#include "game/scenes/floor2_west/Scene23Ids.h"

using namespace scene23;

namespace {

constexpr int kRoom = MENU_SCENE_23;
constexpr int kZoom = MENU_SCENE_23_CABINET_ZOOM;

// Serves both as the length of a slide and as the delay between the steps, so each slide is due to
// end when the next step arrives. The two uses must stay equal.
constexpr float kTurnTime = 1.8f;   // each of a turn's two phases
// How far each cabinet moves from its place. The two go opposite ways, so they end 0.584 apart.
constexpr float kSlideWidth = 0.292f;
constexpr int kTurnEase = 103;     // cubic in and out

// ---------------------------------------------------------------- the room

constexpr cLightTarget kLamps[] = {{CMP_LIGHT_A}, {CMP_LIGHT_B}, {CMP_LAMP_A, 0.5f}, {CMP_LAMP_B, 0.5f}};
constexpr cLightTarget kWindow[] = {{CMP_WINDOW_LIGHT, 0.7f}};

// Rows are built in this order, and a later one is drawn above an earlier one. Of the cabinet
// pictures only the one for cabinet 5 starts visible. TurnStart just hides the current picture and
// shows the next, so the visible one has to match kStartCabinet. The file numbers run one behind
// the cabinets: cabinet 1 shows cab0.png and cabinet 5 cab4.png.
constexpr auto kRoomRows = JoinRows(
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_ROOM_BACK_LEFT, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_ROOM_BACK_RIGHT, .picture = L"back1.jpg", .at = AtOrigin(512)},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radioGreenLight.png", .at = CentreAt(-0.2594f, 0.3360f),
                .flags = kAdditive | kLinear | kHidden},
    cPickupRow{.item = ITEM_VIRGO, .picture = L"virgoSign.png", .at = At(-0.1646f, 0.0053f), .pixelHit = false},
    cSparkleRow{.window = SPARKLE_VIRGO, .target = ITEM_VIRGO, .at = {-0.1346f, -0.0413f}},
    // Which cabinet stands in front in the close-up: 11 + c for cabinet c
    // (cabinet 0 has no picture in the room).
    cPictureRow{.id = kFirstCabinetPicture, .size = Pixels(0, 0)},
    Stacked<L"cab%d.png", 0, 4>(
        cPictureRow{.id = kFirstCabinetPicture + 1, .at = At(0.0880f, 0.4473f), .flags = kHidden}),
    cPictureRow{.id = kFirstCabinetPicture + 5, .picture = L"cab4.png", .at = At(0.0880f, 0.4473f)},
    cPictureRow{.id = CMP_FITTED_SWITCH, .picture = L"switch.png", .at = CentreAt(0.1000f, 0.0098f), .flags = kHidden},
    cPictureRow{.id = CMP_WINDOW_LIGHT, .picture = L"lightWindow.jpg", .at = At(-0.7706f, 0.2293f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_LIGHT_A, .picture = L"light0.jpg", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_LIGHT_B, .picture = L"light1.jpg", .at = AtOrigin(), .size = Scaled(2.0f),
                .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_LAMP_A, .picture = L"lightLamp0.png", .at = CentreAt(-0.0053f, 0.4729f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    cPictureRow{.id = CMP_LAMP_B, .picture = L"lightLamp0.png", .at = CentreAt(0.1737f, 0.5014f),
                .size = Scaled(2.0f), .flags = kAdditive | kLinear},
    // The lights rest while the cabinets' close-up is open.
    cFlickerRow{.lights = kLamps, .restUnder = kZoom},
    cPulseRow{.lights = kWindow, .low = 0.35f, .range = 0.65f, .min = 0.0f, .max = 1.0f, .restUnder = kZoom},
    cHotspotRow{.id = CMP_CABINETS, .hit = {0.0925f, 0.3511f, 0.4563f, -0.2669f}, .click = EV_SCENE_23_OPEN_CABINETS,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_CABINETS, .target = CMP_CABINETS, .at = {0.2954f, 0.0789f}}
);

// ---------------------------------------------------------------- the close-up, up to the books

constexpr auto kZoomRows = JoinRows(
    cMenuRow{kZoom},
    cHotspotRow{.id = CMP_BACKGROUND, .hit = {-0.2744f, 0.4954f, 0.2744f, -0.2864f},
                .click = EV_SCENE_23_BACKGROUND_CLICK, .hover = EV_SCENE_23_BACKGROUND_HOVER},
    Stacked<L"z_cab%d.png", 0, 6>(
        cPictureRow{.id = kFirstCabinetPicture + 0, .at = OnPixel(512, 320), .flags = kLinear | kNoHit}),
    cPictureRow{.id = CMP_LEFT_COVER, .picture = L"overCabsLeft.jpg", .at = At(-0.6262f, 0.5330f), .size = Pixels(228, 614),
                .flags = kNoHit},
    cPictureRow{.id = CMP_LEFT_COVER_SHADE, .at = At(-0.6262f, 0.5330f), .size = Pixels(228, 614), .flags = kNoHit, .opacity = 0.85f,
                .colour = {0.0f, 0.0f, 0.0f}},
    cPictureRow{.id = CMP_RIGHT_COVER, .picture = L"overCabsRight.jpg", .at = At(0.3225f, 0.5210f), .size = Pixels(185, 613),
                .flags = kNoHit},
    cPictureRow{.id = CMP_RIGHT_COVER_SHADE, .at = At(0.3225f, 0.5210f), .size = Pixels(185, 613), .flags = kNoHit, .opacity = 0.85f,
                .colour = {0.0f, 0.0f, 0.0f}},
    cPictureRow{.id = CMP_CABINETS_OVER, .picture = L"cabOver.png", .at = OnPixel(512, 320)},
    cPictureRow{.id = CMP_UPPER_PART, .picture = L"overUpperPart.jpg", .at = At(-0.6262f, 0.5781f), .size = Pixels(817, 40)},
    cPictureRow{.id = CMP_UPPER_SHADE, .at = At(-0.6262f, 0.5781f), .size = Pixels(817, 40), .opacity = 0.85f,
                .colour = {0.0f, 0.0f, 0.0f}},
    cSlotRow{.id = CMP_SLOT, .hit = {-0.3390f, 0.0489f, -0.2293f, -0.0579f}, .click = EV_SCENE_23_SWITCH_SLOT,
             .item = ITEM_SWITCH, .hint = L"hint0", .sound = SND_SWITCH, .bit = BIT_SWITCH_FITTED},
    cSparkleRow{.window = SPARKLE_SLOT, .target = CMP_SLOT, .at = {-0.2834f, -0.0128f}},
    cButtonRow{.id = CMP_LEFT_BUTTON, .normal = L"buttonNeutral.png", .hovered = L"buttonNeutralOverLeft.png",
               .pressed = L"buttonLeft.png", .at = CentreAt(-0.2864f, -0.0008f), .flags = kDisabled | kHidden,
               .click = EV_SCENE_23_LEFT_BUTTON, .hover = EV_CURSOR_FINGER,
               .hit = {-0.3375f, 0.0293f, -0.2879f, -0.0368f}},
    cButtonRow{.id = CMP_RIGHT_BUTTON, .normal = L"buttonNeutralRight.png", .hovered = L"buttonNeutralOverRight.png",
               .pressed = L"buttonRight.png", .at = CentreAt(-0.2864f, -0.0008f),
               .size = SizeOf(L"buttonNeutral.png"), .flags = kDisabled | kHidden,
               .click = EV_SCENE_23_RIGHT_BUTTON, .hover = EV_CURSOR_FINGER,
               .hit = {-0.2879f, 0.0293f, -0.2398f, -0.0368f}},
    cPictureRow{.id = CMP_SHADE, .at = OnPixel(512, 330), .size = Pixels(478, 580), .flags = kHidden | kDisabled,
                .opacity = 0.85f, .colour = {0.0f, 0.0f, 0.0f}, .click = EV_SCENE_23_CLOSE_BOOK,
                .hover = EV_SCENE_23_SHADE_HOVER}
);

// Each hidden object is built right after its book, so that it is drawn above it.
constexpr cBuildRow kBroochRows[] = {
    cInMenuRow{kZoom},
    cPictureRow{.id = ITEM_BROOCH, .picture = L"broch.png", .at = At(-0.0143f, 0.1782f),
                .flags = kLinear | kPixelHit | kDisabled | kHidden, .click = EV_SCENE_23_TAKE_HIDDEN_ITEM,
                .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_BROOCH, .target = ITEM_BROOCH, .at = {0.0940f, 0.0774f}, .postNow = false},
};
// Built hidden and disabled, with its sparkle not yet posted; BookOut does all three when the
// cross's book is pulled out, and BookBack hides the object again if it was not taken.
constexpr cBuildRow kCrossRows[] = {
    cInMenuRow{kZoom},
    cPictureRow{.id = ITEM_CROSS, .picture = L"cross.png", .at = At(-0.0940f, 0.1571f),
                .flags = kLinear | kPixelHit | kDisabled | kHidden, .click = EV_SCENE_23_TAKE_HIDDEN_ITEM,
                .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_CROSS, .target = ITEM_CROSS, .at = {0.0895f, 0.0940f}, .postNow = false},
};
// A table of its own because BuildMenus builds it last, after the books, which puts the frame
// above them.
constexpr cBuildRow kFrameRows[] = {cInMenuRow{kZoom}, cFrameRow{.width = 490, .height = 590}};

// Eight pictures serve eighteen books; BookPicture chooses the one for a book number, and its
// result must stay within 0 to 7.
constexpr const wchar_t* kBookPictures[] = {L"book0.png", L"book1.png", L"book2.png", L"book3.png",
                                            L"book4.png", L"book5.png", L"book6.png", L"book7.png"};
// The books' hit areas, books 25 to 42.
constexpr Rect4f kBookHits[] = {
    {-0.1376f, 0.1737f, -0.0504f, 0.0173f}, {0.0128f, 0.1737f, 0.1180f, 0.0203f},
    {-0.0744f, 0.0068f, 0.0278f, -0.1421f}, {-0.2082f, 0.3300f, -0.1165f, 0.1706f},
    {0.0444f, 0.4849f, 0.1541f, 0.3090f},   {0.0699f, -0.1240f, 0.1902f, -0.2924f},
    {0.0759f, 0.1691f, 0.1661f, 0.0293f},   {0.1270f, 0.0053f, 0.2293f, -0.1346f},
    {-0.2143f, -0.1436f, -0.1105f, -0.2819f}, {-0.2473f, 0.3315f, -0.1646f, 0.1827f},
    {-0.1451f, 0.3270f, -0.0519f, 0.1752f}, {0.0774f, -0.1270f, 0.1812f, -0.2969f},
    {-0.2984f, 0.4864f, -0.2082f, 0.3285f}, {0.1962f, 0.3345f, 0.3120f, 0.1722f},
    {-0.3105f, 0.1691f, -0.2203f, 0.0398f}, {-0.1962f, 0.1706f, -0.1180f, 0.0233f},
    {0.0940f, 0.4729f, 0.1706f, 0.3390f},   {0.1060f, -0.1421f, 0.1992f, -0.2924f},
};
// BuildMenus indexes the areas with book - kFirstBook, so there must be exactly one per book: 42 -
// 25 + 1 = 18. Without this check a short table would be read past its end.
static_assert(std::size(kBookHits) == kLastBook - kFirstBook + 1);

// ---------------------------------------------------------------- what the bits restore

constexpr cEffect kSwitchFitted[] = {Enable(kZoom, CMP_LEFT_BUTTON), Show(kZoom, CMP_LEFT_BUTTON),
                                     Enable(kZoom, CMP_RIGHT_BUTTON), Show(kZoom, CMP_RIGHT_BUTTON),
                                     Show(kRoom, CMP_FITTED_SWITCH)};
// With both objects found there is no reason to return to the close-up, so the room's hot spot
// stays off on later visits.
constexpr cEffect kCabinetsDone[] = {Disable(kRoom, CMP_CABINETS)};

// The same bits also act during play: fitting the switch sets the first through the slot's row,
// and TakeHiddenItem sets the second.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_SWITCH_FITTED), {}, kSwitchFitted},
    {IsSet(BIT_CABINETS_DONE), {}, kCabinetsDone},
};

// Plays on the first arrival after the switch was fitted, or just after the
// first turn's second phase starts.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_23_RADIO_LINE, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED,
     .needBit = BIT_SWITCH_FITTED, .onActivate = 0.5f},
};

// Leaving cancels the turn and book events a close-up leaves queued. The
// radio line is left to fire: it reaches no handler once the scene is gone.
constexpr int kKeptOnUnload[] = {EV_SCENE_23_RADIO_LINE, MENU_SCENE_23_CABINET_ZOOM};

// A button turns the cabinets in two phases: the front one and the next
// slide apart, then change places and slide together. The buttons are off
// meanwhile; the input stays free.
constexpr cStep kTurnLeftSteps[] = {{EV_SCENE_23_TURN_START, 0.0f, TURN_LEFT},
                                    {EV_SCENE_23_TURN_SWAP, kTurnTime, TURN_LEFT},
                                    {EV_SCENE_23_TURN_END, kTurnTime, TURN_LEFT}};
// Differs from the left turn only in the direction value, which the three handlers read from the
// event's desc.
constexpr cStep kTurnRightSteps[] = {{EV_SCENE_23_TURN_START, 0.0f, TURN_RIGHT},
                                     {EV_SCENE_23_TURN_SWAP, kTurnTime, TURN_RIGHT},
                                     {EV_SCENE_23_TURN_END, kTurnTime, TURN_RIGHT}};
// With the input free the player can close the view in the middle of a turn. A second turn is
// prevented by the disabled buttons alone.
constexpr cSequenceRow kTurnLeft{.steps = kTurnLeftSteps, .lockInput = false};
constexpr cSequenceRow kTurnRight{.steps = kTurnRightSteps, .lockInput = false};
constexpr const cSequenceRow* kSequences[] = {&kTurnLeft, &kTurnRight};

// The ids that are cancelled on leaving, apart from those in kKeptOnUnload. A new event of this
// scene has to fall into one of these ranges, or it may stay queued after the scene is gone.
constexpr cIdRange kOwnIds[] = {{MENU_SCENE_23_CABINET_ZOOM, EV_SCENE_23_SHADE_HOVER},
                                {EV_SCENE_23_RADIO_LINE, EV_SCENE_23_RADIO_LINE}};

constexpr cSceneValues kValues{
    .scene = 23,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_21,
    .ambience = SND_AMBIENCE_26_STUDY_LIBRARY,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 1,
    .folder = L"data/scene23/",
    .mapQueryLine = 1,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {512, 512, 330, false, false, true, true, false, false},
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .ownIds = kOwnIds,
};

// A plain function, so that it can be handed to std::none_of as the test.
bool PostedThisFrame(int id) { return Events().WasPostedThisFrame(id); }

// Null without a GUI manager. The callers then leave out the restacking, while the slides and the
// change of cabinet go on.
cGUIMenu* ZoomMenu() {
  cGUIManager* gui = Gui();
  return gui ? gui->GetMenu(kZoom) : nullptr;
}

}  // namespace

const cHandlerRow cScene23::kHandlers[] = {
    On(EV_SCENE_23_OPEN_CABINETS, &cScene23::OpenCabinets),
    On(EV_SCENE_23_LEFT_BUTTON, &cScene23::TurnLeft),
    On(EV_SCENE_23_RIGHT_BUTTON, &cScene23::TurnRight),
    On(EV_SCENE_23_TURN_START, &cScene23::TurnStart),
    On(EV_SCENE_23_TURN_SWAP, &cScene23::TurnSwap),
    On(EV_SCENE_23_TURN_END, &cScene23::TurnEnd),
    On(EV_SCENE_23_BOOK_CLICK, &cScene23::BookOut),
    On(EV_SCENE_23_ENABLE_SHADE, &cScene23::EnableShade),
    On(EV_SCENE_23_CLOSE_BOOK, &cScene23::BookBack),
    On(EV_SCENE_23_TAKE_HIDDEN_ITEM, &cScene23::TakeHiddenItem),
    On(EV_CLOSE_CLOSEUP, &cScene23::CloseUpClosing),
    On(EV_SCENE_23_BACKGROUND_CLICK, &cScene23::BackgroundClicked),
    On(EV_SCENE_23_BACKGROUND_HOVER, &cScene23::BackgroundHovered),
};

// The order of the hints matters: they are a chain in which an earlier step goes before a later
// one, and the entry that is always true closes the chain for its menu.
cScene23::cScene23() : cSceneCartridge(kValues, kHandlers) {
  hints.Add([this] { return !Found(ITEM_VIRGO); }, kRoom, Vec2(-0.1346f, -0.0413f));
  // (The switch still elsewhere and both objects found end the chain: AnswerHintRequest.)
  hints.Add([] { return true; }, kRoom, Vec2(0.2864f, 0.0699f), eHintKind::Free);
  // An object already in sight comes before the books, since its book is out and has nothing more
  // to give.
  hints.Add([this] { return Component(kZoom, ITEM_BROOCH)->IsVisible(); }, kZoom, Vec2(0.0804f, 0.0895f));
  hints.Add([this] { return Component(kZoom, ITEM_CROSS)->IsVisible(); }, kZoom, Vec2(0.0925f, 0.0849f));
  // A book is enabled only while its cabinet stands in front and no book is out, so this points at
  // a book the player can click right now.
  hints.Add([this] { return !Found(ITEM_BROOCH) && Component(kZoom, kBroochBook)->IsEnabled(); }, kZoom,
            Vec2(0.1812f, -0.0639f), eHintKind::Free);
  hints.Add([this] { return !Found(ITEM_CROSS) && Component(kZoom, kCrossBook)->IsEnabled(); }, kZoom,
            Vec2(-0.2563f, 0.4142f), eHintKind::Free);
  // Reached when the front cabinet holds nothing that is still needed: the point lies on the turn
  // buttons, around -0.2864, -0.0008.
  hints.Add([] { return true; }, kZoom, Vec2(-0.2804f, -0.0038f), eHintKind::Free);
}

// ---------------------------------------------------------------- Load

void cScene23::BuildMenus() {
  Build(kRoomRows);
  Build(kZoomRows);
  // One component per book, built in number order above the cabinets and the shade. A later book
  // therefore lies above an earlier one.
  for (int book = kFirstBook; book <= kLastBook; ++book) {
    // A book on its shelf is hidden even when it is enabled: the cabinet's picture already shows
    // it, and the hit area alone catches the click. BookOut makes the large picture visible.
    const cBuildRow row[] = {
        cInMenuRow{kZoom},
        cPictureRow{.id = book, .picture = kBookPictures[BookPicture(book)], .at = OnPixel(512, 320),
                    .flags = kHidden | kDisabled, .click = EV_SCENE_23_BOOK_CLICK, .hover = EV_CURSOR_HAND,
                    .hit = kBookHits[book - kFirstBook]}};
    Build(row);
    // Built inside the loop, because the object must lie above its own book.
    if (book == kBroochBook) Build(kBroochRows);
    if (book == kCrossBook) Build(kCrossRows);
  }
  // Must stay after the loop, or the books would be drawn over the frame.
  Build(kFrameRows);
}

// ---------------------------------------------------------------- Activate

void cScene23::ResetVisitState() {
  // Both start on the same cabinet; they differ only while a turn is running.
  currentCabinet = nextCabinet = kStartCabinet;
  // The books are built disabled, so only the front cabinet's three have to be switched on.
  EnableCabinetBooks(true, kStartCabinet);
  // No book is out at the start of a visit, and BookBack tests for this null.
  openBook = nullptr;
  for (int c = 0; c < kCabinetCount; ++c) {
    // Three books to a cabinet, numbered without gaps: with the first book at 25, cabinet 2 has
    // 31, 32 and 33, and cabinet 5 ends at 42, the last one.
    const int first = kFirstBook + 3 * c;
    cabinets[size_t(c)] = {kFirstCabinetPicture + c, first, first + 1, first + 2};
  }
}

// ---------------------------------------------------------------- OnEvent

void cScene23::EnableCabinetBooks(bool enable, int cabinet) {
  // `cabinet` counts from 0; cabinet 4 gives books 37, 38 and 39. Only their readiness for clicks
  // changes, so a book that is out stays visible.
  for (int i = 0; i < 3; ++i) Component(kZoom, kFirstBook + 3 * cabinet + i)->SetEnabled(enable);
}

// The two go together, since a single one left on could start a second turn over the first. Their
// visibility is left to the rule for the fitted switch.
void cScene23::EnableButtons(bool enable) {
  Component(kZoom, CMP_LEFT_BUTTON)->SetEnabled(enable);
  Component(kZoom, CMP_RIGHT_BUTTON)->SetEnabled(enable);
}

// Also decides whether a pulled book still makes a sound and whether a hint is given.
bool cScene23::BothHiddenItemsFound() const { return Found(ITEM_BROOCH) && Found(ITEM_CROSS); }

void cScene23::Slide(int cabinet, float dx) {
  iGUIComponent* picture = Component(kZoom, kFirstCabinetPicture + cabinet);
  // Starts from where the picture is now, not from a stored home place. A slide out by 0.292 and
  // one back by the same amount cancel out only if the first has ended before the second begins.
  const Vec2 from = *picture->GetPosition();
  if (cGUITransform* move = picture->GetTransform())
    move->MoveTo(from, Vec2(from.x + dx, from.y), kTurnTime, -1, kTurnEase, false, 0.0f);
}

// Only starts the sequence; the work is done in the step handlers. The button is visible and
// enabled only once the switch is fitted.
void cScene23::TurnLeft() { Start(kTurnLeft); }
void cScene23::TurnRight() { Start(kTurnRight); }

// The front cabinet and the next slide apart...
void cScene23::TurnStart(const cEvent& e) {
  const int direction = e.desc;
  RestartSound(SND_TURN);
  // Off until TurnEnd. With the input free, this is what keeps a second sequence from changing
  // currentCabinet halfway.
  EnableButtons(false);
  // The cabinet is about to move away from its books' fixed hit areas, so they must not answer
  // clicks now.
  EnableCabinetBooks(false, currentCabinet);
  // Worked out once here; TurnSwap and TurnEnd rely on the same value.
  nextCabinet = NextCabinet(currentCabinet, direction);
  if (direction == TURN_LEFT) {
    // The next cabinet lies at the bottom of the stack: it comes up right
    // under the front one.
    if (cGUIMenu* menu = ZoomMenu())
      for (int i = 0; i < 4; ++i) menu->MoveForward(kFirstCabinetPicture + nextCabinet);
    // To the left for the front cabinet and to the right for the next. TurnSwap's signs must be
    // the exact reverse.
    Slide(currentCabinet, -kSlideWidth);
    Slide(nextCabinet, kSlideWidth);
  } else {
    // No restacking in this direction: the next cabinet already lies right under the front one.
    Slide(currentCabinet, kSlideWidth);
    Slide(nextCabinet, -kSlideWidth);
  }
  // The room's picture changes at the start of the turn, out of sight behind the close-up. If the
  // view is closed halfway, the room already shows the new front cabinet.
  Component(kRoom, kFirstCabinetPicture + currentCabinet)->SetVisible(false);
  Component(kRoom, kFirstCabinetPicture + nextCabinet)->SetVisible(true);
}

// ...change places and slide together...
void cScene23::TurnSwap(const cEvent& e) {
  const int direction = e.desc;
  // Every turn posts this, but the row's played bit lets the line be heard only once.
  Post(EV_SCENE_23_RADIO_LINE).After(0.05f);
  // One place is enough to put the next cabinet on top, because it lies directly under the front
  // one in both directions. It happens while the two are furthest apart, so the change of order
  // does not show.
  if (cGUIMenu* menu = ZoomMenu()) menu->MoveBackward(kFirstCabinetPicture + currentCabinet);
  // The reverse of TurnStart: on a left turn the old front cabinet went 0.292 to the left and now
  // comes back by 0.292 to the right.
  const float back = direction == TURN_LEFT ? kSlideWidth : -kSlideWidth;
  Slide(currentCabinet, back);
  Slide(nextCabinet, -back);
}

// ...and the next one stands in front.
void cScene23::TurnEnd(const cEvent& e) {
  // The old front cabinet goes to the bottom: of six places it holds the fifth from below after
  // the swap, and four moves take it to the first. After a left turn it stays where it is, right
  // under the new front, ready for a turn to the right.
  if (e.desc == TURN_RIGHT)
    if (cGUIMenu* menu = ZoomMenu())
      for (int i = 0; i < 4; ++i) menu->MoveBackward(kFirstCabinetPicture + currentCabinet);
  // The old cabinet's books were switched off in TurnStart, so just one set of three is enabled
  // again.
  EnableCabinetBooks(true, nextCabinet);
  // From here on the book handlers work on the new front cabinet.
  currentCabinet = nextCabinet;
  EnableButtons(true);
}

void cScene23::BookOut(const cEvent& e) {
  iGUIComponent* book = e.Sender();
  if (!book) return;
  // Books stay silent once both objects are found.
  if (!BothHiddenItemsFound()) RestartSound(SND_BOOK);
  // Kept for BookBack, which is called by a click on the shade and so is not told which book is
  // out.
  openBook = book;
  book->SetVisible(true);
  // An object comes out only with its own book and only while it is not yet found; for the other
  // books, or after the take, the book appears alone.
  if (!Found(ITEM_BROOCH) && book->GetId() == kBroochBook) {
    Component(kZoom, ITEM_BROOCH)->SetEnabled(true)->SetVisible(true);
    PostSparkleOf(kZoom, SPARKLE_BROOCH);
  } else if (!Found(ITEM_CROSS) && book->GetId() == kCrossBook) {
    Component(kZoom, ITEM_CROSS)->SetEnabled(true)->SetVisible(true);
    PostSparkleOf(kZoom, SPARKLE_CROSS);
  }
  // All three go off, including the one just pulled out: it stays visible, and the next click is
  // meant for the shade or for the object.
  EnableCabinetBooks(false, currentCabinet);
  EnableButtons(false);
  // Darkens the cabinet at once but takes no clicks yet.
  Component(kZoom, CMP_SHADE)->SetVisible(true);
  // Clickable from the next queue pass, so the click that pulled the book
  // out does not reach it too.
  Post(EV_SCENE_23_ENABLE_SHADE).NextPass();
}

void cScene23::BookBack() {
  // Null until the first book of the visit is pulled. It is not cleared afterwards, so a repeated
  // call just hides the same book again.
  if (openBook) {
    openBook->SetVisible(false);
    for (int item : {ITEM_BROOCH, ITEM_CROSS}) Component(kZoom, item)->SetEnabled(false)->SetVisible(false);
  }
  EnableCabinetBooks(true, currentCabinet);
  // Before the switch is fitted the buttons are off and hidden, yet books can already be pulled
  // out; without this test, putting one back would switch the buttons on too early. TurnEnd needs
  // no such test, as a turn can only start from a button.
  if (Bit(BIT_SWITCH_FITTED)) EnableButtons(true);
  // Disabling matters as much as hiding: CloseUpClosing takes an enabled shade as the sign that a
  // book is out.
  Component(kZoom, CMP_SHADE)->SetVisible(false)->SetEnabled(false);
}

void cScene23::TakeHiddenItem(const cEvent& e) {
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  // One object alone leaves everything open, so the search goes on with the book still out.
  if (!BothHiddenItemsFound()) return;
  SetOwnBit(BIT_CABINETS_DONE);  // disables the room's hot spot for good
  // The closing event also reaches CloseUpClosing, which puts the open book back.
  Post(EV_CLOSE_CLOSEUP);
  // Takes away the mark that OpenCabinets set. It does not return, since the hot spot that leads
  // there is off from now on.
  Record()->ClearMapMinigame(0);
}

void cScene23::OpenCabinets() {
  OpenCloseUp(kZoom);  // an item on the cursor stays there
  // Set at every opening; setting it again changes nothing while the search goes on.
  Record()->SetMapMinigame(0);
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.5f);
}

void cScene23::EnableShade() { Component(kZoom, CMP_SHADE)->SetEnabled(true); }

// A book that is out goes back first; a running turn goes on to its end.
void cScene23::CloseUpClosing() {
  // During a turn no book is out and the shade is off, so nothing is posted and the turn's
  // remaining steps still arrive.
  if (Component(kZoom, CMP_SHADE)->IsEnabled()) Post(EV_SCENE_23_CLOSE_BOOK);
}

// The background is the lowest component: a click that hit anything above
// it was answered there.
void cScene23::BackgroundClicked() {
  // The click events of the components above the background. A new clickable component in the
  // close-up has to be added here, or a click on it also brings up the hint.
  const int above[] = {EV_SCENE_23_SWITCH_SLOT, EV_SCENE_23_LEFT_BUTTON, EV_SCENE_23_RIGHT_BUTTON,
                       EV_SCENE_23_CLOSE_BOOK,  EV_SCENE_23_BOOK_CLICK,  EV_SCENE_23_TAKE_HIDDEN_ITEM};
  if (std::none_of(std::begin(above), std::end(above), PostedThisFrame)) ShowMessage(L"hint1");
}

void cScene23::BackgroundHovered() {
  // Cursor events that components above may have posted in this frame. The zoom cursor is only the
  // fallback; posted without this test, it would compete with the hand over a book or the finger
  // over a button.
  const int cursors[] = {EV_CURSOR_HAND, EV_CURSOR_FINGER, EV_CURSOR_GEARS, EV_SCENE_23_SHADE_HOVER};
  if (std::none_of(std::begin(cursors), std::end(cursors), PostedThisFrame)) Post(EV_CURSOR_ZOOM);
}

void cScene23::AnswerHintRequest(void* /*extraData*/, int /*extraDesc*/) {
  // After the sign, nothing is shown while the switch is still elsewhere or
  // once both hidden objects are found.
  cGUIManager* gui = Gui();
  // The sign counts only while the room itself takes the input. With the close-up open this is
  // false even if the sign is still missing, and the switch and the two objects decide.
  const bool signStep = !Found(ITEM_VIRGO) && gui && gui->MenuReceivesInput(kRoom);
  // The request is still answered, just without a place. For example, with the close-up open and
  // the switch not yet found, the answer event goes out and no point is shown.
  if (!signStep && (!Found(ITEM_SWITCH) || BothHiddenItemsFound())) {
    Post(EV_HINT_ANSWER);
    return;
  }
  hints.Answer();
}

REGISTER_CARTRIDGE(cScene23, cScene23::CART_SCENE_23)
