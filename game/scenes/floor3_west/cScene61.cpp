/*
 * Runs a hidden-object room that holds two hunts, one per object group, with four finds kept
 * behind gadgets: coins in a piggy bank, a rabbit in a hat, a boxing glove behind a button and a
 * balloon on a bellows. A click on a gadget starts a chain of delayed events that animates the
 * room and at last makes the find clickable. Progress is kept in the scene's own bits, and the
 * rule table turns those bits, the hunt in play and the object list back into looks on a revisit.
 * So a gadget's end state is described twice, in its event chain and in its restoring look, and
 * the two must agree.
 */
#include "game/scenes/floor3_west/cScene61.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene61;

namespace {

constexpr int kRoom = MENU_SCENE_61;
constexpr int kBand = cScene61::BAND_GAME;
constexpr int kValve = cScene61::VALVE_GAME;
// Tied to the balloon's five frames: 0 is the start and pumps 1 to 4 add frames 1 to 4.
// BalloonFullLook names frame 4 directly, so a change here has to reach it and the strip as well.
constexpr int kPumpsToFill = 4;
// Used both as the strip's duration and as the delay before the bellows can be clicked again, so
// the two stay in step.
constexpr float kPumpTime = 0.5f;   // one pump of the bellows
constexpr float kPunchTime = 0.6f;  // the glove's punch out of its box

// Steps raised by the rules with OnRestore and bound to the Look methods in kHandlers. They set an
// end state at once instead of playing the animation.
enum eStep : int { kStepPigBroken, kStepGloveOut, kStepBalloonFull };

// Start of the whole pig, its falling copy and the unseen coins, and the coins' hint point until
// the pig is broken.
constexpr Vec2 kPig{-0.2082f, 0.4503f};
constexpr Vec2 kPigBroken{-0.0258f, -0.2744f};
// Shared by PigClick, PigBreak and PigBrokenLook, so the coins and their hint land on the same
// spot in play and on a revisit.
constexpr Vec2 kCoinsAfter{-0.0308f, -0.333f};
// The glove's hit rectangle is written out in numbers around this centre: 0.6195 to 0.7155 is
// 0.6675 plus and minus 0.048. After the punch the centre is 0.2 further left, at 0.4675, and the
// second rectangle runs from 0.4195 to 0.5155. Moving the glove means changing both rectangles
// too.
constexpr Vec2 kGloveAt{0.6675f, 0.0023f};
constexpr Vec2 kGlovePivot{0.6475f, 0.0023f};
// Doubles as the glove's hint point, because the glove cannot be found before the button is
// pressed. The button's hit square is this point plus and minus 0.024, given as plain numbers in
// its row.
constexpr Vec2 kButton{0.7164f, 0.1947f};
constexpr Vec2 kHat{-0.3187f, -0.3548f};
// kBellowsHit follows this point: its top is -0.37 + 0.09 = -0.28 and its bottom -0.37 + 0.031 =
// -0.339, so the clickable band lies wholly above the centre.
constexpr Vec2 kBellows{-0.5443f, -0.37f};
// The click outline in kBalloonOutline is given in absolute numbers and does not follow a change
// made here.
constexpr Vec2 kBalloon{-0.5443f, -0.1595f};
// The bellows' upper part: below it lie the interface's guide button and
// back zone, which would take a click on the lower part.
constexpr Rect4f kBellowsHit{kBellows.x - 0.045f, kBellows.y + 0.09f, kBellows.x + 0.045f, kBellows.y + 0.031f};
constexpr int kFind = EV_HO_OBJECT_CLICKED;

constexpr cHOObjectRow Band(int id, const wchar_t* picture, const wchar_t* found, const wchar_t* key, float x,
                            float y) {
  return HOObject(id, GROUP_BAND_HUNT, picture, found, key, CentreAt(x, y));
}
constexpr cHOObjectRow Valve(int id, const wchar_t* picture, const wchar_t* found, const wchar_t* key, float x,
                             float y) {
  return HOObject(id, GROUP_VALVE_HUNT, picture, found, key, CentreAt(x, y));
}
// The coins lie unseen in the piggy bank until it breaks.
constexpr cHOObjectRow Coins() {
  // Built disabled but not hidden; the zero alpha set below keeps the coins out of sight, and
  // PigBreak fades them in from there.
  cHOObjectRow coins = Valve(OBJ_COINS, L"coins.png", nullptr, L"coins", kPig.x, kPig.y)
                           .Highlighted()
                           .HintAt(kPig.x, kPig.y)
                           .Flags(kPixelHit | kDisabled);
  coins.window.alpha = 0.0f;
  return coins;
}

constexpr Vec2 kBalloonOutline[] = {{-0.6f, -0.075f}, {-0.49f, -0.075f}, {-0.49f, -0.245f}, {-0.6f, -0.245f}};

constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK_UPPER, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = CMP_BACK_LOWER, .picture = L"back1.jpg", .at = AtOrigin(512)},
    Band(OBJ_DOOR, L"doorc.png", L"dooru.png", L"door", -0.5894f, 0.3518f),
    Valve(OBJ_HOCKEY_STICK, L"hockeyStickc.png", L"hockeySticku.png", L"hockeyStick", 0.0631f, 0.1564f)
        .HintAt(0.0639f, 0.1571f),
    Band(OBJ_RACKET, L"racketc.png", L"racketu.png", L"racket", 0.5127f, 0.2932f).HintAt(0.5135f, 0.2939f),
    Valve(OBJ_VALVE, L"valvec.png", L"valveu.png", L"valve", -0.3939f, 0.1263f),
    Valve(OBJ_SLINKY, L"slinkyc.png", L"slinkyu.png", L"slinky", -0.1684f, -0.2646f),
    Band(OBJ_TRUMPET, L"trumpetc.png", L"trumpetu.png", L"trumpet", 0.2827f, 0.3969f),
    Valve(OBJ_BINOCULARS, L"binocularsc.png", L"binocularsu.png", L"binoculars", -0.5142f, -0.0541f),
    Band(OBJ_TOASTER, L"toasterc.png", L"toasteru.png", L"toaster", 0.45f, 0.15f),
    Valve(OBJ_PERPETUUM_MOBILE, L"perpetuum_mobilec.png", L"perpetuum_mobileu.png", L"perpetuum_mobile", 0.1624f,
          -0.0692f),
    Valve(OBJ_TELEPHONE, L"telephonec.png", L"telephoneu.png", L"telephone", -0.2736f, 0.3067f),
    Band(OBJ_WHEEL, L"wheelc.png", L"wheelu.png", L"wheel", 0.4029f, -0.3299f),
    Band(OBJ_KITE, L"kitec.png", L"kiteu.png", L"kite", -0.0932f, 0.4571f),
    Band(OBJ_RUBBER_BAND, L"rubber_bandc.png", L"rubber_bandu.png", L"rubber_band", 0.1022f, -0.3548f),
    Valve(OBJ_MEDAL, L"medalc.png", L"medalu.png", L"medal", -0.409f, -0.3199f),
    Band(OBJ_RUGBY_BALL, L"rugbyBallc.png", L"rugbyBallu.png", L"rugbyBall", 0.6435f, -0.1443f),
    Valve(OBJ_GARLIC, L"garlic.png", L"garlic.png", L"garlic", -0.6345f, -0.2646f),
    Band(OBJ_CUP, L"cupc.png", L"cupu.png", L"cup", 0.2526f, 0.1263f),
    Valve(OBJ_SKATES, L"skatesc.png", L"skatesu.png", L"skates", -0.3187f, -0.1293f),
    Valve(OBJ_JERRYCAN, L"jerrycanc.png", L"jerrycanu.png", L"jerrycan", 0.4631f, -0.0842f),
    Band(OBJ_GLOBE, L"globec.png", L"globeu.png", L"globe", -0.0782f, 0.0662f),
    Band(OBJ_BASIN, L"basinc.png", L"basinu.png", L"basin", -0.5443f, 0.2015f),
    Valve(OBJ_BOOK, L"book.png", L"book.png", L"book", 0.012f, -0.1744f),
    Band(OBJ_MICROPHONE, L"microphonec.png", L"microphoneu.png", L"microphone", 0.7036f, 0.3969f),
    Valve(OBJ_CHAIN, L"chainc.png", L"chainu.png", L"chain", 0.3127f, -0.2345f),
    Band(OBJ_PINCE_NEZ, L"pince_nez.png", L"pince_nez.png", L"pince_nez", -0.1684f, 0.2015f),
    Valve(OBJ_BELL, L"bell.png", L"bell.png", L"bell", 0.5232f, -0.3248f),
    // The hat and its rabbit.
    cPictureRow{.id = CMP_HAT, .picture = L"hatu.png", .at = CentreAt(kHat.x, kHat.y), .flags = kPixelHit | kDisabled,
                .click = EV_SCENE_61_HAT_CLICK, .hover = EV_CURSOR_HAND},
    Valve(OBJ_RABBIT, L"rabitc.png", L"rabitu.png", L"rabbit", kHat.x, kHat.y + 0.05f)
        .Highlighted()
        .Click(EV_SCENE_61_RABBIT_CLICK)
        .Flags(kPixelHit | kHidden | kDisabled),
    cPictureRow{.id = CMP_EMPTY_HAT, .picture = L"hatc.png", .at = CentreAt(kHat.x, kHat.y), .flags = kHidden | kNoHit},
    // The boxing glove and its button.
    cGridFlipbookRow{.id = CMP_GLOVE_PUNCH, .picture = L"glove_anim.png", .count = 3, .cellWidth = 64,
                     .cellHeight = 256, .duration = kPunchTime, .at = CentreAt(0.61f, 0.05f),
                     .flags = kLinear | kDisabled | kNoHit, .reverse = true},
    cPictureRow{.id = CMP_GLOVE_FRAME, .picture = L"overGlove.png", .at = CentreAt(0.61f, 0.05f), .flags = kNoHit},
    Band(OBJ_GLOVE, L"glove.png", L"glove.png", L"glove", kGloveAt.x, kGloveAt.y)
        .Highlighted()
        .HintAt(kButton.x, kButton.y)
        .Flags(kDisabled)
        .HitRect({0.6195f, 0.0343f, 0.7155f, -0.0297f})
        .Click(EV_SCENE_61_GLOVE_CLICK),
    cButtonRow{.id = CMP_BUTTON, .normal = L"button.png", .hovered = L"button_over.png", .pressed = L"button_click.png",
               .at = CentreAt(kButton.x, kButton.y), .click = EV_SCENE_61_BUTTON_CLICK, .hover = EV_CURSOR_FINGER,
               .hit = {0.6924f, 0.2187f, 0.7404f, 0.1707f}},
    cPictureRow{.id = CMP_BUTTON_BASE, .picture = L"buttonBase.png", .at = CentreAt(kButton.x, kButton.y - 0.04f),
                .flags = kNoHit},
};

// The bellows and the balloon come between the button and the piggy bank.
constexpr cBuildRow kBalloonRows[] = {
    cInMenuRow{kRoom},
    cGridFlipbookRow{.id = OBJ_BALLOON, .picture = L"baloon.png", .count = 5, .cellWidth = 128, .cellHeight = 128,
                     .duration = 1.0f, .at = CentreAt(kBalloon.x, kBalloon.y), .click = kFind},
    HOObjectOf(OBJ_BALLOON, GROUP_BAND_HUNT, L"baloon.png", L"baloon").Highlighted(),
};

// The pig has three pictures: the whole one, a hidden copy that does the falling, and the broken
// one, which is present from the start at alpha 0 so that it can be faded in.
constexpr cBuildRow kPigRows[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_PIG, .picture = L"pig.png", .at = CentreAt(kPig.x, kPig.y),
                .flags = kPixelHit | kLinear | kDisabled, .click = EV_SCENE_61_PIG_CLICK, .hover = EV_CURSOR_HAND},
    cPictureRow{.id = CMP_FALLING_PIG, .picture = L"pigu.png", .at = CentreAt(kPig.x, kPig.y),
                .flags = kLinear | kHidden | kNoHit},
    cPictureRow{.id = CMP_BROKEN_PIG, .picture = L"brokenPig.png", .at = CentreAt(kPigBroken.x, kPigBroken.y),
                .flags = kNoHit, .alpha = 0.0f},
    Coins(),
    cEmitterRow{.id = CMP_DUST, .picture = L"dust.png", .life = {1.0f, 2.0f}, .startSize = {0.04f, 0.05f},
                .endSize = {0.07f, 0.09f}, .speedMin = {-0.005f, 0.03f}, .speedMax = {0.005f, 0.05f},
                .fade = {0.1f, 0.3f}, .burstPeriod = 1.0f, .burst = 20, .colour = {148.0f, 143.0f, 121.0f},
                .alpha = 0.85f, .flags = kNormalBlend, .points = {L"emitter.txt", L"emitter0"}},
};

// ---- the steps' looks, by the game and the bits ----

constexpr cEffect kPigBrokenLook[] = {SceneStep(kStepPigBroken).OnRestore()};
constexpr cEffect kPigWaits[] = {Enable(kRoom, CMP_PIG), Show(kRoom, CMP_PIG)};
// The rabbit or the empty hat takes the hat's place, depending on whether the rabbit is still on
// the list.
constexpr cEffect kHatEmptied[] = {Disable(kRoom, CMP_HAT), Hide(kRoom, CMP_HAT)};
constexpr cEffect kRabbitOut[] = {Enable(kRoom, OBJ_RABBIT), Show(kRoom, OBJ_RABBIT)};
constexpr cEffect kRabbitFound[] = {Show(kRoom, CMP_EMPTY_HAT)};
constexpr cEffect kHatWaits[] = {Enable(kRoom, CMP_HAT), Show(kRoom, CMP_HAT)};
constexpr cEffect kGloveOut[] = {SceneStep(kStepGloveOut).OnRestore()};
constexpr cEffect kButtonWaits[] = {Enable(kRoom, CMP_BUTTON)};
constexpr cEffect kBalloonFull[] = {Disable(kRoom, CMP_BELLOWS), SceneStep(kStepBalloonFull).OnRestore()};
// The balloon must not be found while it is still being filled, so it stays disabled until
// BalloonFull enables it.
constexpr cEffect kBellowsWait[] = {Enable(kRoom, CMP_BELLOWS), Disable(kRoom, OBJ_BALLOON)};
// The hat and the pig hide finds of the valve hunt, so they take no clicks in the band hunt;
// kValveGame does the same for the button and the bellows the other way round.
constexpr cEffect kBandGame[] = {Disable(kRoom, CMP_HAT), Disable(kRoom, CMP_PIG)};
constexpr cEffect kValveGame[] = {Disable(kRoom, CMP_BUTTON), Disable(kRoom, CMP_BELLOWS)};

// The first two columns are the conditions and the third the effects. For example, with
// BIT_RABBIT_OUT set the hat goes; if the rabbit is still listed it is shown and enabled,
// otherwise the empty hat appears. The waiting looks also ask for the gadget's own hunt, while the
// looks for a set bit hold in either hunt.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_PIG_BROKEN), {}, kPigBrokenLook},
    {IsClear(BIT_PIG_BROKEN), InGame(kValve), kPigWaits},
    {IsSet(BIT_RABBIT_OUT), {}, kHatEmptied},
    {IsSet(BIT_RABBIT_OUT), Listed(OBJ_RABBIT), kRabbitOut},
    {IsSet(BIT_RABBIT_OUT), NotListed(OBJ_RABBIT), kRabbitFound},
    {IsClear(BIT_RABBIT_OUT), InGame(kValve), kHatWaits},
    {IsSet(BIT_BUTTON_PRESSED), {}, kGloveOut},
    {IsClear(BIT_BUTTON_PRESSED), InGame(kBand), kButtonWaits},
    {IsSet(BIT_BALLOON_FULL), {}, kBalloonFull},
    {IsClear(BIT_BALLOON_FULL), InGame(kBand), kBellowsWait},
    {InGame(kBand), {}, kBandGame},
    {InGame(kValve), {}, kValveGame},
};

// Each forced object belongs to its row's own group. Coins, rabbit, glove and balloon are the four
// that need a gadget worked first.
constexpr cHOGameRow kGames[] = {
    {.reward = REWARD_RUBBER_BAND, .group = GROUP_BAND_HUNT, .forced = {OBJ_GLOVE, OBJ_RUBBER_BAND, OBJ_BALLOON}},
    {.group = GROUP_VALVE_HUNT, .forced = {OBJ_COINS, OBJ_RABBIT, OBJ_VALVE}},
};

constexpr cIdRange kOwnIds[] = {{110411, 110422}, {108179, 108179}};

// The same twelve ids as the first range of kOwnIds, written out singly for cancelOnUnload; keep
// the two in step.
constexpr int kCancelled[] = {110411, 110412, 110413, 110414, 110415, 110416,
                              110417, 110418, 110419, 110420, 110421, 110422};

// The rows named here are just the first part of the room: kBalloonRows and kPigRows are built by
// BuildMenus afterwards.
constexpr cSceneValues kValues{
    .scene = 61,
    .location = HOST_SCENE,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_26,
    .hiddenObjectBack = true,
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 2,
    .folder = L"data/scene61/",
    .mapQueryLine = 1,
    .cancelOnUnload = kCancelled,
    .rows = kRows,
    .rules = kRules,
    .ownIds = kOwnIds,
};

constexpr cHOValues kHO{.host = HOST_SCENE, .games = kGames};

}  // namespace

// The chains run as follows. Pig: click, fall, break, coins ready. Glove: button click, out,
// ready, then the glove's own click. Bellows: click, then ready after pumps one to three or full
// after the fourth.
const cHandlerRow cScene61::kHandlers[] = {
    On(EV_SCENE_61_HAT_CLICK, &cScene61::HatClick),
    On(EV_SCENE_61_RABBIT_CLICK, &cScene61::RabbitClick),
    On(EV_SCENE_61_PIG_CLICK, &cScene61::PigClick),
    On(EV_SCENE_61_PIG_FALL, &cScene61::PigFall),
    On(EV_SCENE_61_PIG_BREAK, &cScene61::PigBreak),
    On(EV_SCENE_61_COINS_READY, &cScene61::CoinsReady),
    On(EV_SCENE_61_BUTTON_CLICK, &cScene61::ButtonClick),
    On(EV_SCENE_61_GLOVE_OUT, &cScene61::GloveOut),
    On(EV_SCENE_61_GLOVE_READY, &cScene61::GloveReady),
    On(EV_SCENE_61_GLOVE_CLICK, &cScene61::GloveClick),
    On(EV_SCENE_61_BELLOWS_CLICK, &cScene61::BellowsClick),
    On(EV_SCENE_61_BELLOWS_READY, &cScene61::BellowsReady),
    On(EV_SCENE_61_BALLOON_FULL, &cScene61::BalloonFull),
    OnStep(kStepPigBroken, &cScene61::PigBrokenLook),
    OnStep(kStepGloveOut, &cScene61::GloveOutLook),
    OnStep(kStepBalloonFull, &cScene61::BalloonFullLook),
};

cScene61::cScene61() : cHOGameCartridge(kValues, kHO, kHandlers) {}

// The rows are the scene's; the bellows (an atlas strip), the balloon
// (found in its outline) and the piggy bank's dust follow them.
void cScene61::BuildMenus() {
  // Must come first: it builds kRows, and the lines below reach into the room and look up the
  // glove's flipbook by id.
  cSceneCartridge::BuildMenus();
  GridFlipbook(kRoom, CMP_GLOVE_PUNCH)->AddFrame(2, 1);
  if (cAnimatedWindowUV2* bellows = AddAtlasStrip(kRoom, 0, CMP_BELLOWS, Tex(L"bellows.png"), {}, kPumpTime)) {
    bellows->ClearFrames();
    // One stroke goes 2, 1, 0 and back to 1, so a restart at 2 carries on without a jump.
    for (int frame : {2, 1, 0, 1}) bellows->AddFrame(frame, 1);
    bellows->SetCenter(kBellows);
    bellows->SetClipRect(kBellowsHit, false);
    // Starts disabled; kBellowsWait enables it when the band hunt is on and the balloon is not yet
    // full.
    bellows->SetClickEvent(EV_SCENE_61_BELLOWS_CLICK)->SetHoverEvent(EV_CURSOR_HAND)->SetEnabled(false);
  }
  Build(kBalloonRows);
  cAnimatedWindowUV2* balloon = GridFlipbook(kRoom, OBJ_BALLOON);
  // The row set up all five frames; the list is cut to frame 0 so that the balloon stays flat
  // until BellowsClick appends the next ones.
  balloon->ClearFrames();
  balloon->AddFrame(0, 1);
  for (const Vec2& p : kBalloonOutline) balloon->AddHitPoint(p, false);
  Build(kPigRows);
}

// ---------------------------------------------------------------- Activate

// The game's own scripts always give the record a reward id; a record
// without one still plays (the valve's hunt) but says so in the log.
void cScene61::ActivateGame() {
  // Zero counts as a valid reward id; a negative one goes on to the log.
  if (Record()->rewardid >= 0) return;
  LOG_ERROR();
  LogDetail("cScene61: record 61 has no reward id; the valve's hunt is played");
}

// A revisit after the break: the broken pig, and the coins ready at once
// while they are still to find.
void cScene61::PigBrokenLook() {
  Component(kRoom, CMP_PIG)->SetEnabled(false)->SetVisible(false);
  Component(kRoom, CMP_FALLING_PIG)->SetVisible(false);
  // Visibility alone would not do, as the row gives the broken pig an alpha of 0.
  Component(kRoom, CMP_BROKEN_PIG)->SetVisible(true)->SetAlpha(1.0f);
  // Coins already found, or not part of this hunt, keep the zero alpha and disabled state of their
  // row.
  if (!hoManager.IsActive(OBJ_COINS)) return;
  iGUIComponent* coins = Component(kRoom, OBJ_COINS);
  coins->SetAlpha(1.0f);
  coins->SetVisible(true)->SetEnabled(true);
  coins->SetCenter(kCoinsAfter);
  SetHintPoint(OBJ_COINS, kCoinsAfter);
}

void cScene61::GloveOutLook() {
  cAnimatedWindowUV2* punch = GridFlipbook(kRoom, CMP_GLOVE_PUNCH);
  // A duration close to zero takes the punch to its end at once, without a replay the player could
  // see.
  punch->SetDuration(0.0001f);
  punch->Restart();
  Component(kRoom, CMP_BUTTON)->SetEnabled(false);
  if (!hoManager.IsActive(OBJ_GLOVE)) return;
  iGUIComponent* glove = Component(kRoom, OBJ_GLOVE);
  // The same 0.2 shift that GloveOut plays as a move; the hit rectangle below has to go with it.
  glove->SetCenter(Vec2(kGloveAt.x - 0.2f, kGloveAt.y));
  glove->SetClipRect(Rect4f{0.4195f, 0.0343f, 0.5155f, -0.0297f}, false);
  glove->SetEnabled(true);
}

void cScene61::BalloonFullLook() {
  cAnimatedWindowUV2* balloon = GridFlipbook(kRoom, OBJ_BALLOON);
  balloon->ClearFrames();
  // Frame 4 is the last of the five, the one the fourth pump reaches in play.
  balloon->AddFrame(4, 1);
  if (hoManager.IsActive(OBJ_BALLOON)) balloon->SetEnabled(true);
}

// ---------------------------------------------------------------- events

void cScene61::OnFound(int id) {
  // Covers the moment of the find; on a later visit kRabbitFound shows the empty hat from the
  // list.
  if (id == OBJ_RABBIT) Component(kRoom, CMP_EMPTY_HAT)->SetVisible(true);
}

// The hat lets the rabbit out; the rabbit's own click is its find.
void cScene61::HatClick() {
  // No component is touched here: what the hat and the rabbit look like once the bit is set is
  // laid down in kRules.
  SetOwnBit(BIT_RABBIT_OUT);
  RestartSound(SND_RABBIT);
}

void cScene61::RabbitClick(const cEvent& e) { OfferFind(OBJ_RABBIT, e.desc); }

// ---------------------------------------------------------------- the piggy bank

void cScene61::PigClick() {
  // The bit is set at the click and not at the break, so leaving in mid-fall still gives the
  // broken pig on return.
  SetOwnBitWithSound(BIT_PIG_BROKEN, SND_PIG);
  SetHintPoint(OBJ_COINS, kCoinsAfter);
  Component(kRoom, CMP_PIG)->SetEnabled(false);
  // The hidden copy slides along with the visible pig so that it is in the right place when
  // PigFall swaps them. The end event is given to the falling copy alone; on both it would start
  // the fall twice.
  for (int id : {CMP_PIG, CMP_FALLING_PIG}) {
    iGUIComponent* pig = Component(kRoom, id);
    const Vec2 p = *pig->GetPosition();
    if (cGUITransform* slide = pig->GetTransform())
      slide->MoveTo(p, Vec2(p.x + 0.1f, p.y), 0.55f, id == CMP_FALLING_PIG ? EV_SCENE_61_PIG_FALL : -1, kEaseCubicIn);
  }
}

void cScene61::PigFall() {
  Component(kRoom, CMP_PIG)->SetVisible(false);
  iGUIComponent* falling = Component(kRoom, CMP_FALLING_PIG);
  falling->SetVisible(true)->SetEnabled(false);
  if (cGUITransform* fall = falling->GetTransform()) {
    fall->MoveTo(CentreOf(falling), kPigBroken, 1.0f, -1, kEaseCubicIn, true);
    fall->RotateBy(-1.0f, 1.0f, -1, kEaseCubicIn);
  }
  // Fires 0.05 s before the one-second fall ends. The cross-fade in PigBreak takes 0.05 s, so it
  // finishes just as the pig lands: 0.95 + 0.05 = 1.0.
  Post(EV_SCENE_61_PIG_BREAK).After(0.95f);
}

void cScene61::PigBreak() {
  Emitter(kRoom, CMP_DUST)->Simulate();
  // Moved while still at alpha 0, so the jump from the pig's old place is not seen.
  Component(kRoom, OBJ_COINS)->SetCenter(kCoinsAfter);
  const struct {
    int id;
    float from, to;
  } fades[] = {{CMP_FALLING_PIG, 1.0f, 0.0f}, {CMP_BROKEN_PIG, 0.0f, 1.0f}, {OBJ_COINS, 0.0f, 1.0f}};
  for (const auto& f : fades) {
    iGUIComponent* c = Component(kRoom, f.id);
    c->SetVisible(true);
    if (cGUITransform* fade = c->GetTransform()) fade->Fade(f.from, f.to, 0.05f, -1, 0);
  }
  // Matches the length of the fades, so the coins take clicks once they are fully visible.
  Post(EV_SCENE_61_COINS_READY).After(0.05f);
}

void cScene61::CoinsReady() { Component(kRoom, OBJ_COINS)->SetEnabled(true); }

// ---------------------------------------------------------------- the boxing glove

void cScene61::ButtonClick() {
  // Set at once, as with the pig: a visit left during the punch comes back with the glove out.
  SetOwnBitWithSound(BIT_BUTTON_PRESSED, SND_BUTTON);
  Component(kRoom, CMP_BUTTON)->SetEnabled(false);
  GridFlipbook(kRoom, CMP_GLOVE_PUNCH)->Restart();
  Post(EV_SCENE_61_GLOVE_OUT).After(kPunchTime);
}

void cScene61::GloveOut() {
  iGUIComponent* glove = Component(kRoom, OBJ_GLOVE);
  const Vec2 p = *glove->GetPosition();
  // The wobble and the move start together but last 1.2 s and 0.2 s. The ready event hangs on the
  // move, so the glove can be clicked about 0.8 s after the button (0.6 for the punch, 0.2 for the
  // move) while it is still swinging.
  if (cGUITransform* tween = glove->GetTransform()) {
    tween->RotateAbout(kGlovePivot, 0.05f, -0.05f, 1.2f, -1, kEaseWobble7);
    tween->MoveTo(p, Vec2(p.x - 0.2f, p.y), 0.2f, EV_SCENE_61_GLOVE_READY, kEaseCubicIn);
  }
}

void cScene61::GloveReady() {
  iGUIComponent* glove = Component(kRoom, OBJ_GLOVE);
  // The rectangle is in absolute coordinates and still lies around the resting place, so it is set
  // anew 0.2 further left before clicks are allowed.
  glove->SetClipRect(Rect4f{0.4195f, 0.0343f, 0.5155f, -0.0297f}, false);
  glove->SetEnabled(true);
}

// Only a glove punched out, and only in its own hunt, is found.
void cScene61::GloveClick(const cEvent& e) {
  if (Bit(BIT_BUTTON_PRESSED) && GetGame() == kBand) OfferFind(OBJ_GLOVE, e.desc);
}

// ---------------------------------------------------------------- the bellows

// Four pumps blow the balloon up a frame each; the pumps of a visit left
// early are lost.
void cScene61::BellowsClick() {
  RestartSound(SND_BELLOWS);
  cAnimatedWindowUV2* bellows = GridFlipbook(kRoom, CMP_BELLOWS);
  const float d = kPumpTime;
  ++pumps;
  // No second pump can start during a stroke. BellowsReady lifts this after pumps one to three;
  // after the fourth BalloonFull comes instead and the bellows stay off.
  bellows->SetEnabled(false);
  bellows->Restart();
  cAnimatedWindowUV2* balloon = GridFlipbook(kRoom, OBJ_BALLOON);
  // Keeps the frame number within the strip. After the third pump, for example, the balloon's list
  // is 0, 1, 2, 3.
  if (pumps <= kPumpsToFill) {
    balloon->AddFrame(pumps, 1);
    Post(pumps < kPumpsToFill ? EV_SCENE_61_BELLOWS_READY : EV_SCENE_61_BALLOON_FULL).After(d);
  }
  balloon->SetDuration(1.0f);
}

void cScene61::BellowsReady() { Component(kRoom, CMP_BELLOWS)->SetEnabled(true); }

void cScene61::BalloonFull() {
  // Set here and not at the fourth click, so a visit left during the last half second still counts
  // as unfilled.
  SetOwnBit(BIT_BALLOON_FULL);
  Component(kRoom, OBJ_BALLOON)->SetEnabled(true);
}

REGISTER_CARTRIDGE(cScene61, cScene61::CART_SCENE_61)
