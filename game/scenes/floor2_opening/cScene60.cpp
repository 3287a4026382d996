/*
 * Runs a hidden-object dressing room in which some objects first have to be uncovered, gathered or
 * wound up. The tables describe the room's pictures, the two games played in it and the rules that
 * turn saved bits into looks; the constructor hands them to the base class. A click on a step
 * posts an event, its handler sets a bit and plays a sound, and the rules for that bit change the
 * pictures, both at once and when a later visit restores the room. The basket and the music box
 * need several clicks, so they keep their progress in component visibility and in keyTurns until
 * their bit is set. A tutorial pop-up is layered on top and narrows the room's input while it is
 * open.
 */
#include "game/scenes/floor2_opening/cScene60.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene60;

namespace {

enum : int {
  SND_SCENE_60_GLASSES_TRAY = 119,
  SND_SCENE_60_GEAR_BASE = 120,
  SND_SCENE_60_THREAD = 121,
  SND_SCENE_60_WARMER_TRAY = 198,
  SND_SCENE_60_GLOVES = 199,
  SND_SCENE_60_KEY_TURN = 274,
  SND_SCENE_60_MUSIC_BOX = 275,
  SND_AMBIENCE_03_DRESSING_ROOM = 105002,

  // Handed to CloseStep together with the event's data when the pop-up closes.
  TUTORIAL_10_NULL_LINE = 1000,
  TUT_SETTLED = 0,
  TUT_ON = 1,
  TUT_STEP10_ARMED = 20,
  TUT_STEP10_DONE = 21,
  TUT_OFFERED = 31,

  STEP_BASKET_SHOWN = 1,  // the rules' step: the complete basket as restored
};

constexpr int kRoom = MENU_SCENE_60;
// Turns are counted from 0: turns 0 to 5 each swap the key's picture and turn 6 starts the dance.
// kKeySwaps therefore needs exactly kKeyTurnsToPlay - 1 entries; raising this number alone would
// make TurnKey read past the table.
constexpr int kKeyTurnsToPlay = 7;
// Left, top, right, bottom, with y growing upwards, so top is the larger number. The area lies
// around the gear base's hot spot, which leaves that step within reach while the tutorial points
// at it.
constexpr Rect4f kGearBaseOnly{0.4714f, -0.091f, 0.6172f, -0.2699f};
constexpr Rect4f kEverywhere{-1.0f, 1.0f, 1.0f, -1.0f};
// The ids go up in twos because each loose thread is followed by its gathered twin. The last entry
// has to equal CMP_FIRST_THREAD + 10, the id that Loose(5) builds, or the sixth thread would be
// refused by TakeThread.
constexpr int kLooseThreads[] = {CMP_FIRST_THREAD,     CMP_FIRST_THREAD + 2, CMP_FIRST_THREAD + 4,
                                 CMP_FIRST_THREAD + 6, CMP_FIRST_THREAD + 8, CMP_LAST_THREAD};
// The key's picture before and after each of the first six turns.
constexpr std::pair<int, int> kKeySwaps[] = {{CMP_KEY_0, CMP_KEY_1}, {CMP_KEY_1, CMP_KEY_2}, {CMP_KEY_2, CMP_KEY_0},
                                             {CMP_KEY_0, CMP_KEY_1}, {CMP_KEY_1, CMP_KEY_2}, {CMP_KEY_2, CMP_KEY_1}};

// ---------------------------------------------------------------- files

constexpr const wchar_t* kDanceFrames[] = {
    L"ballerinaF0.png", L"ballerinaF1.png", L"ballerinaF2.png", L"ballerinaF3.png", L"ballerinaF4.png",
    L"ballerinaF5.png", L"ballerinaF6.png", L"ballerinaF7.png", L"ballerinaF8.png", L"ballerinaF9.png",
    L"ballerinaF10.png", L"ballerinaF11.png"};

// ---------------------------------------------------------------- the room

constexpr cPlace kGloves = CentreAt(-0.6307f, 0.0594f);
// Shared by the plain basket and the findable complete one, so that CompleteBasket can exchange
// them without a visible jump.
constexpr cPlace kBasket = CentreAt(-0.6082f, -0.0895f);
constexpr cPlace kWarmer = CentreAt(0.1429f, -0.3083f);
constexpr cPlace kGlasses = CentreAt(-0.0812f, -0.2263f);
constexpr cPlace kGearBase = CentreAt(0.548f, -0.1527f);
// One centre for all three key pictures: turning the key is done by showing one and hiding
// another, so exactly one should be visible at a time.
constexpr cPlace kKeys = CentreAt(0.5195f, 0.2007f);
// Rows with these flags need both a Show and an Enable before they can be found; the matching
// rules, or CompleteBasket for the basket, supply the pair.
constexpr unsigned kStep = kPixelHit | kDisabled | kHidden;  // an object behind its step

// A picture whose hot spot takes a step (`hit`, hover hand).
constexpr cPictureRow Step(int id, const wchar_t* picture, cPlace at, Rect4f hit, int click, unsigned flags = 0) {
  // With kHidden passed in, the picture starts unseen but not disabled, so its hot spot is live
  // before the picture appears. The rule for the step then does the reverse: it shows the picture
  // and disables it.
  return {.id = id, .picture = picture, .at = at, .flags = flags, .click = click, .hover = EV_CURSOR_HAND, .hit = hit};
}
// Loose thread k, and thread k gathered into the basket.
constexpr cPictureRow Loose(int k, const wchar_t* picture, float x, float y) {
  // Thread k gets the even offset 2k and its gathered twin the odd one after it: k = 3 gives
  // offsets 6 and 7. TakeThread, CheckBasket and CompleteBasket all depend on this pairing.
  return {.id = CMP_FIRST_THREAD + 2 * k, .picture = picture, .at = CentreAt(x, y), .flags = kPixelHit,
          .click = EV_SCENE_60_TAKE_THREAD, .hover = EV_CURSOR_HAND};
}
constexpr cPictureRow Gathered(int k, const wchar_t* picture) {
  // Spreads the six threads evenly over the basket: x runs from -0.6582 for k = 0 to -0.5582 for k
  // = 5, whose middle is the basket's own x, -0.6082.
  return {.id = CMP_FIRST_THREAD + 1 + 2 * k, .picture = picture, .at = CentreAt(-0.6582f + 0.02f * float(k), -0.0595f),
          .flags = kHidden};
}
// The group ties the object to the row of kGames with the same group, so moving an object to the
// other game means changing Gear to Fan here and checking the forced lists and InGame rules.
constexpr cHOObjectRow Gear(int id, const wchar_t* picture, const wchar_t* found, const wchar_t* key, cPlace at) {
  return HOObject(id, GEAR_GROUP, picture, found, key, at);
}
constexpr cHOObjectRow Fan(int id, const wchar_t* picture, const wchar_t* found, const wchar_t* key, cPlace at) {
  return HOObject(id, FAN_GROUP, picture, found, key, at);
}

// An object behind a step shares its centre with the step's picture. The warmer bottle is the
// exception among them in its start state: it is disabled but not hidden, since the tray over it
// is what conceals it. The key starts on picture 0, with 1 and 2 hidden, which is where kKeySwaps
// begins.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 10, .picture = L"back0.jpg", .at = AtOrigin()},
    cPictureRow{.id = 11, .picture = L"back1.jpg", .at = AtOrigin(512)},
    Gear(101, L"paddlec.png", L"paddleu.png", L"paddle", CentreAt(-0.66f, 0.46f)),
    Fan(102, L"candlestickc.png", L"candlesticku.png", L"candlestick", CentreAt(-0.44f, 0.46f)),
    Fan(103, L"brushc.png", L"brushu.png", L"brush", CentreAt(0.0f, 0.46f)),
    Fan(104, L"braceletc.png", L"braceletu.png", L"bracelet", CentreAt(0.22f, 0.46f)),
    Gear(105, L"shirtc.png", L"shirtu.png", L"shirt", CentreAt(0.22f, 0.29f)),
    Gear(106, L"walkstickc.png", L"walksticku.png", L"walkstick", CentreAt(0.333f, 0.0068f)),
    Gear(107, L"mirrorc.png", L"mirroru.png", L"mirror", CentreAt(-0.66f, 0.29f)),
    Gear(108, L"heartc.png", L"heartu.png", L"heart", CentreAt(-0.44f, 0.29f)),
    Fan(109, L"cottonBuds.png", nullptr, L"cottonBuds", CentreAt(0.339f, -0.3834f))
        .HitRect({0.2789f, -0.3375f, 0.3992f, -0.4293f}),
    Gear(110, L"bootc.png", L"bootu.png", L"boot", CentreAt(-0.22f, 0.29f)),
    Fan(111, L"hatc.png", L"hatu.png", L"hat", CentreAt(0.0f, 0.29f)),
    Gear(112, L"embroidery.png", nullptr, L"embroidery", CentreAt(-0.44f, 0.12f)),
    Fan(113, L"umbrellac.png", L"umbrellau.png", L"umbrella", CentreAt(-0.2428f, -0.1421f)),
    Gear(114, L"hanger.png", nullptr, L"hanger", CentreAt(-0.22f, 0.12f)),
    Fan(115, L"skkipingrope.png", nullptr, L"skkipingrope", CentreAt(0.0f, 0.12f)),
    Gear(116, L"pencil.png", nullptr, L"pencil", CentreAt(0.22f, 0.12f)).Flags(0),
    Gear(117, L"pinc.png", L"pinu.png", L"pin", CentreAt(-0.44f, -0.05f)).Flags(0),
    Fan(118, L"lipstickc.png", L"lipsticku.png", L"lipstick", CentreAt(0.0f, -0.05f)).Flags(0),
    Step(CMP_GLOVES_STEP, L"glovesc.png", kGloves, {-0.7706f, 0.1541f, -0.4954f, -0.0038f}, EV_SCENE_60_OPEN_GLOVES,
         kHidden),
    Fan(OBJ_GLOVES, L"glovesu.png", nullptr, L"gloves", kGloves).Highlighted().Flags(kStep),
    Fan(OBJ_WARMER_BOTTLE, L"warmerBotlec.png", L"warmerBotleu.png", L"warmerBotle", kWarmer)
        .Highlighted()
        .Flags(kPixelHit | kDisabled),
    Step(CMP_WARMER_TRAY, L"warmerTray.png", kWarmer, {0.0684f, -0.2278f, 0.2173f, -0.3887f},
         EV_SCENE_60_OPEN_WARMER_TRAY),
    Step(CMP_GLASSES_TRAY, L"glassesTray.png", kGlasses, {-0.2067f, -0.1857f, 0.0444f, -0.2669f},
         EV_SCENE_60_OPEN_GLASSES_TRAY, kHidden),
    Gear(OBJ_GLASSES, L"glassesc.png", L"glassesu.png", L"glasses", kGlasses).Highlighted().Flags(kDisabled | kHidden),
    Gear(OBJ_BASKET, L"basketcComplete.png", L"basketu.png", L"basket", kBasket).Highlighted().Flags(kStep),
    cPictureRow{.id = CMP_BASKET, .picture = L"basketc.png", .at = kBasket},
    Loose(0, L"thread0c.png", -0.55f, 0.375f),
    Gathered(0, L"thread0u.png"),
    Loose(1, L"thread1c.png", 0.11f, 0.375f),
    Gathered(1, L"thread1u.png"),
    Loose(2, L"thread2c.png", -0.33f, 0.205f),
    Gathered(2, L"thread2u.png"),
    Loose(3, L"thread3c.png", 0.11f, 0.035f),
    Gathered(3, L"thread3u.png"),
    Loose(4, L"thread4c.png", -0.33f, -0.05f),
    Gathered(4, L"thread4u.png"),
    Loose(5, L"thread5c.png", 0.55f, 0.375f),
    Gathered(5, L"thread5u.png"),
    cPictureRow{.id = CMP_MUSIC_BOX, .picture = L"ballerinaBase.png", .at = CentreAt(0.42f, 0.1f), .flags = kPixelHit},
    cFlipbookRow{.id = CMP_DANCER, .frames = kDanceFrames, .duration = 1.5f, .at = CentreAt(0.42f, 0.2f)},
    cPictureRow{.id = CMP_KEY_0, .picture = L"keyF0.png", .at = kKeys},
    cPictureRow{.id = CMP_KEY_1, .picture = L"keyF1.png", .at = kKeys, .flags = kHidden},
    cPictureRow{.id = CMP_KEY_2, .picture = L"keyF2.png", .at = kKeys, .flags = kHidden},
    Fan(OBJ_BALLERINA, L"ballerina.png", nullptr, L"ballerina", CentreAt(0.42f, 0.2f))
        .Highlighted()
        .Flags(kDisabled | kHidden),
    cHotspotRow{.id = CMP_KEY, .hit = {0.4774f, 0.3496f, 0.5345f, 0.1797f}, .click = EV_SCENE_60_TURN_KEY,
                .hover = EV_CURSOR_HAND, .held = EV_CURSOR_HAND},
    Step(CMP_GEAR_BASE, L"gearBase.png", kGearBase, {0.4774f, -0.0895f, 0.6187f, -0.2158f},
         EV_SCENE_60_OPEN_GEAR_BASE, kHidden),
    Gear(OBJ_GEAR, L"gearHO.png", nullptr, L"gearHO", kGearBase).Highlighted().Flags(kStep),
    Fan(OBJ_NOOSE, L"nooseHO.png", nullptr, L"nooseHO", CentreAt(-0.309f, 0.45f)).HintAt(-0.321f, 0.5345f),
    Gear(126, L"scarfc.png", L"scarfu.png", L"scarf", CentreAt(0.22f, -0.05f)),
    Fan(127, L"brac.png", nullptr, L"bra", CentreAt(0.66f, 0.29f)),
    Gear(OBJ_BELT, L"beltc.png", nullptr, L"belt", CentreAt(0.4698f, 0.55f)),
    Fan(129, L"handbagc.png", L"handbagu.png", L"handbag", CentreAt(0.66f, 0.46f)),
    Fan(OBJ_FAN, L"fan.png", L"fanu.png", L"fan", CentreAt(0.66f, 0.12f)),
};

// ---------------------------------------------------------------- the steps, as restored and as taken

#define THREADS(effect)                                                                          \
  effect(kRoom, kLooseThreads[0]), effect(kRoom, kLooseThreads[1]), effect(kRoom, kLooseThreads[2]), \
      effect(kRoom, kLooseThreads[3]), effect(kRoom, kLooseThreads[4]), effect(kRoom, kLooseThreads[5])
// The scene step is limited to restoring because CheckBasket posts its own delayed event when the
// last thread is taken. Without the step, a restored room would hide the loose threads but keep
// the plain basket in place of the complete one.
constexpr cEffect kThreadsGathered[] = {THREADS(Hide), THREADS(Disable), SceneStep(STEP_BASKET_SHOWN).OnRestore()};
// Without the basket in the list the threads stay visible as decoration but cannot be gathered.
// Being disabled, they are also passed over by UpdateBasketHint.
constexpr cEffect kThreadsStill[] = {THREADS(Disable)};
#undef THREADS
constexpr cEffect kGlovesStepShown[] = {Show(kRoom, CMP_GLOVES_STEP), Disable(kRoom, CMP_GLOVES_STEP)};
constexpr cEffect kGlovesShown[] = {Show(kRoom, OBJ_GLOVES), Enable(kRoom, OBJ_GLOVES)};
// Unlike the gloves, glasses and gear steps, whose pictures appear once opened, this tray starts
// visible and disappears.
constexpr cEffect kWarmerTrayGone[] = {Hide(kRoom, CMP_WARMER_TRAY), Disable(kRoom, CMP_WARMER_TRAY)};
constexpr cEffect kWarmerBottleFree[] = {Enable(kRoom, OBJ_WARMER_BOTTLE).OnRestore()};  // the take: two frames on
constexpr cEffect kGearBaseShown[] = {Show(kRoom, CMP_GEAR_BASE), Disable(kRoom, CMP_GEAR_BASE)};
constexpr cEffect kGearShown[] = {Show(kRoom, OBJ_GEAR), Enable(kRoom, OBJ_GEAR)};
constexpr cEffect kGlassesTrayShown[] = {Show(kRoom, CMP_GLASSES_TRAY), Disable(kRoom, CMP_GLASSES_TRAY)};
constexpr cEffect kGlassesShown[] = {Show(kRoom, OBJ_GLASSES), Enable(kRoom, OBJ_GLASSES)};
// Hides key picture 0 because that is the one a freshly built room shows. At the end of a live
// dance picture 1 is showing instead, and DanceDone hides that one itself.
constexpr cEffect kMusicBoxPlayed[] = {Hide(kRoom, CMP_KEY_0),      Hide(kRoom, CMP_MUSIC_BOX),
                                       Hide(kRoom, CMP_DANCER),     Hide(kRoom, OBJ_BALLERINA),
                                       Disable(kRoom, OBJ_BALLERINA), Disable(kRoom, CMP_KEY)};
constexpr cEffect kNoGlovesStep[] = {Disable(kRoom, CMP_GLOVES_STEP)};
// Takes away the clicks and leaves the picture, so the tray still covers the bottle.
constexpr cEffect kNoWarmerTray[] = {Disable(kRoom, CMP_WARMER_TRAY)};
constexpr cEffect kNoGlassesTray[] = {Disable(kRoom, CMP_GLASSES_TRAY)};
constexpr cEffect kNoGearBase[] = {Disable(kRoom, CMP_GEAR_BASE)};
// The key's turns lead up to the ballerina's find, so without her in the list the key is dead.
constexpr cEffect kNoKey[] = {Disable(kRoom, CMP_KEY)};

// The looks of a step belong to the game of its object; a step whose
// object is not to be found takes no clicks.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_BASKET_COMPLETE), {}, kThreadsGathered},
    {IsClear(BIT_BASKET_COMPLETE), NotListed(OBJ_BASKET), kThreadsStill},
    {IsSet(BIT_GLOVES_UNCOVERED), InGame(FAN_GAME), kGlovesStepShown},
    {IsSet(BIT_GLOVES_UNCOVERED), Listed(OBJ_GLOVES), kGlovesShown},
    {IsSet(BIT_WARMER_TRAY_MOVED), InGame(FAN_GAME), kWarmerTrayGone},
    {IsSet(BIT_WARMER_TRAY_MOVED), Listed(OBJ_WARMER_BOTTLE), kWarmerBottleFree},
    {IsSet(BIT_GEAR_BASE_OPEN), InGame(GEAR_GAME), kGearBaseShown},
    {IsSet(BIT_GEAR_BASE_OPEN), Listed(OBJ_GEAR), kGearShown},
    {IsSet(BIT_GLASSES_TRAY_OPEN), InGame(GEAR_GAME), kGlassesTrayShown},
    {IsSet(BIT_GLASSES_TRAY_OPEN), Listed(OBJ_GLASSES), kGlassesShown},
    {IsSet(BIT_MUSIC_BOX_PLAYED), {}, kMusicBoxPlayed},
    {NotListed(OBJ_GLOVES), {}, kNoGlovesStep},
    {NotListed(OBJ_WARMER_BOTTLE), {}, kNoWarmerTray},
    {NotListed(OBJ_GLASSES), {}, kNoGlassesTray},
    {NotListed(OBJ_GEAR), {}, kNoGearBase},
    {NotListed(OBJ_BALLERINA), {}, kNoKey},
};

// ---------------------------------------------------------------- the games

constexpr cHOGameRow kGames[] = {
    {.reward = REWARD_GEAR, .group = GEAR_GROUP, .forced = {OBJ_GEAR, OBJ_BASKET, OBJ_GLASSES}},
    // The fan first, then nine with the three objects of the fan game's steps.
    {.group = FAN_GROUP, .forced = {OBJ_FAN, -1, -1}, .count = 3,
     .moreForced = {OBJ_GLOVES, OBJ_BALLERINA, OBJ_WARMER_BOTTLE}, .moreCount = 9},
};
// The music box's dance ends in the ballerina's find.
constexpr cHOStepRow kSteps[] = {{.object = OBJ_BALLERINA, .readyBit = BIT_MUSIC_BOX_PLAYED, .selfFind = true}};

// ---------------------------------------------------------------- tutorial pop-up 10

constexpr Vec2 kPanelStripLow[] = {
    {-0.7706f, -0.5751f}, {0.6037f, -0.5751f}, {0.6037f, -0.5285f}, {0.7675f, -0.5225f}, {0.7645f, -0.3345f},
    {0.6037f, -0.339f},   {0.5405f, -0.4247f}, {-0.5195f, -0.4262f}, {-0.5736f, -0.3541f}, {-0.7706f, -0.3601f},
};
// The close event is the same one that BeforeFind and SkipAllTutorials post by hand, so every way
// of closing the pop-up ends in CloseTutorial.
constexpr cTutorialPopupValues kStep10{.step = 10, .centreX = 424, .centreY = 470, .frameHeight = 314,
                                       .background = L"data/UI/uitutorialbg.png", .closeEvent = EV_TUTORIAL_10_CLOSE,
                                       .closeArea = kPanelStripLow, .text = {-0.1346f, -0.0804f},
                                       .title = {-0.1346f, 0.0865f}, .close = {-0.2864f, -0.2669f},
                                       .skipAll = {0.0143f, -0.2669f}, .arrow = L"arrow0.png",
                                       .arrowCentre = {0.3706f, -0.2067f}};

// Queued posts of these events are dropped when the scene unloads, so that a delayed one does not
// come due after the room's components are gone.
constexpr int kQueuedOwn[] = {110268, 110269, 110270, 110271, 110272, 110273, 110274, 110275, 110276, 110277};

// Ranges include both ends, as the single id in the second one shows. The first covers the same
// ten ids as kQueuedOwn, so a change to one list usually concerns the other.
constexpr cIdRange kOwnIds[] = {{110268, 110277}, {119277, 119277}};

constexpr cSceneValues kValues{
    .scene = 60,
    .location = 1,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_1,
    .hiddenObjectBack = true,
    .ambience = SND_AMBIENCE_03_DRESSING_ROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 1,
    .folder = L"data/scene60/",
    .mapQueryLine = 586,
    .cancelOnUnload = kQueuedOwn,
    .rows = kRows,
    .rules = kRules,
    .ownIds = kOwnIds,
};

// The ballerina's entry in kSteps has selfFind set: her find is started by DanceDone through
// ObjectReady, not by a click on her.
constexpr cHOValues kHO{.host = HOST, .games = kGames, .steps = kSteps};

// Without a GUI manager the answer is false, so callers need no check of their own.
bool IsShown(int menuId) {
  cGUIManager* gui = Gui();
  return gui && gui->IsMenuShown(menuId);
}

// Resizes the room's menu to limit where it takes input. CheckTutorial narrows it and
// TutorialClosed widens it again; the two must stay paired, or most of the room would remain out
// of reach. Does nothing when the GUI manager or the room is absent.
void SetRoomInput(const Rect4f& r) {
  cGUIManager* gui = Gui();
  if (cGUIMenu* room = gui ? gui->GetMenu(kRoom) : nullptr) room->SetRect(r.left, r.top, r.right, r.bottom);
}

}  // namespace

// CompleteBasket is bound twice: to the event posted two frames after the last thread, and to the
// scene step the rules run on a restore.
const cHandlerRow cScene60::kHandlers[] = {
    On(EV_SCENE_60_OPEN_GLOVES, &cScene60::UncoverGloves),
    On(EV_SCENE_60_OPEN_WARMER_TRAY, &cScene60::MoveWarmerTray),
    On(EV_SCENE_60_WARMER_READY, &cScene60::FreeWarmerBottle),
    On(EV_SCENE_60_OPEN_GLASSES_TRAY, &cScene60::OpenGlassesTray),
    On(EV_SCENE_60_OPEN_GEAR_BASE, &cScene60::OpenGearBase),
    On(EV_SCENE_60_TAKE_THREAD, &cScene60::TakeThread),
    On(EV_SCENE_60_CHECK_BASKET, &cScene60::CheckBasket),
    On(EV_SCENE_60_BASKET_COMPLETE, &cScene60::CompleteBasket),
    On(EV_SCENE_60_UPDATE_BASKET_HINT, &cScene60::UpdateBasketHint),
    On(EV_SCENE_60_TURN_KEY, &cScene60::TurnKey),
    On(EV_SCENE_60_DANCE_DONE, &cScene60::DanceDone),
    On(EV_TUTORIAL_CHECK, &cScene60::CheckTutorial),
    On(EV_TUTORIAL_10_CLOSE, &cScene60::CloseTutorial),
    On(EV_TUTORIAL_10_CLOSED, &cScene60::TutorialClosed),
    On(EV_SKIP_ALL_TUTORIALS, &cScene60::SkipAllTutorials),
    OnStep(STEP_BASKET_SHOWN, &cScene60::CompleteBasket),
};

cScene60::cScene60() : cHOGameCartridge(kValues, kHO, kHandlers) {}

// Needs the components to exist already, since Component's result is used unchecked. The noose and
// the belt get their bottom centre set by hand: x is that of their row, y lies about 0.05 below
// the row's centre, from 0.45 to 0.3992 and from 0.55 to 0.4984.
void cScene60::AfterBuild() {
  Component(kRoom, OBJ_NOOSE)->SetBottomCenter(Vec2(-0.309f, 0.3992f));
  Component(kRoom, OBJ_BELT)->SetBottomCenter(Vec2(0.4698f, 0.4984f));
  tutorial.BuildStep(kStep10);
}

void cScene60::ActivateGame() {
  // The hint target is not stored; it is worked out from the threads that are enabled now.
  UpdateBasketHint();
  tutorial.PostCheck();
}

// Otherwise the pop-up would stay open, with the room narrowed to the gear base, after the gear it
// leads to has gone. The close component travels as the event's data because CloseTutorial passes
// that on to CloseStep.
void cScene60::BeforeFind(int id) {
  // Finding the gear closes the tutorial's step that points at it.
  if (id == OBJ_GEAR && IsShown(MENU_TUTORIAL_10))
    Post(EV_TUTORIAL_10_CLOSE).Data(FindComponent(MENU_TUTORIAL_10, CMP_TUTORIAL_CLOSE));
}

// ---------------------------------------------------------------- the steps (their looks are rules)

void cScene60::UncoverGloves() {
  // Touches no component: setting the bit is enough, since kGlovesStepShown and kGlovesShown do
  // the rest. The same holds for the glasses tray and the gear base.
  SetOwnBitWithSound(BIT_GLOVES_UNCOVERED, SND_SCENE_60_GLOVES);
}

void cScene60::MoveWarmerTray() {
  RestartSound(SND_SCENE_60_WARMER_TRAY);
  // The bottle lies right under the tray, so it becomes clickable two frames after the tray's
  // click and not in the same one. The rule that enables it works on a restore only, so a live
  // move depends on this event.
  Post(EV_SCENE_60_WARMER_READY).AfterFrames(2);
  SetOwnBit(BIT_WARMER_TRAY_MOVED);
}

void cScene60::FreeWarmerBottle() { Component(kRoom, OBJ_WARMER_BOTTLE)->SetEnabled(true); }

void cScene60::OpenGlassesTray() {
  SetOwnBit(BIT_GLASSES_TRAY_OPEN);
  RestartSound(SND_SCENE_60_GLASSES_TRAY);
}

void cScene60::OpenGearBase() {
  SetOwnBit(BIT_GEAR_BASE_OPEN);
  RestartSound(SND_SCENE_60_GEAR_BASE);
}

// ---------------------------------------------------------------- the basket

void cScene60::TakeThread(const cEvent& e) {
  iGUIComponent* loose = e.Sender();
  // Accepts the six loose ids and nothing else, because the id plus one is used below; any other
  // sender would make an unrelated component visible.
  if (!loose || std::find(std::begin(kLooseThreads), std::end(kLooseThreads), loose->GetId()) == std::end(kLooseThreads))
    return;
  RestartSound(SND_SCENE_60_THREAD);
  // Hidden and disabled each matter to a different reader: CheckBasket looks at visibility,
  // UpdateBasketHint at whether the thread is enabled.
  loose->SetEnabled(false)->SetVisible(false);
  // Thread 2, for example, has id CMP_FIRST_THREAD + 4 and its gathered picture CMP_FIRST_THREAD +
  // 5.
  Component(kRoom, loose->GetId() + 1)->SetVisible(true);
  Post(EV_SCENE_60_CHECK_BASKET);
  Post(EV_SCENE_60_UPDATE_BASKET_HINT);
}

// One loose thread still visible means the basket is not complete, so the first five takes end in
// the loop and the sixth gets through.
void cScene60::CheckBasket() {
  for (int thread : kLooseThreads)
    if (Component(kRoom, thread)->IsVisible()) return;
  SetOwnBit(BIT_BASKET_COMPLETE);
  // The delay keeps the last gathered thread on view for a moment before the complete basket
  // replaces all six.
  Post(EV_SCENE_60_BASKET_COMPLETE).AfterFrames(2);
}

// The complete basket in place of the threads, as the take shows it and a
// visit restores it.
void cScene60::CompleteBasket() {
  // When the basket is not active in the running game its findable picture stays hidden, yet the
  // threads and the plain basket below are removed all the same, which leaves the spot empty.
  if (hoManager.IsActive(OBJ_BASKET)) Component(kRoom, OBJ_BASKET)->SetEnabled(true)->SetVisible(true);
  for (int thread : kLooseThreads) Component(kRoom, thread + 1)->SetVisible(false);
  Component(kRoom, CMP_BASKET)->SetVisible(false);
}

// A hint on the basket leads to the next thread still to gather.
void cScene60::UpdateBasketHint() {
  // Goes in table order, not by distance: with threads 0 and 1 gathered, the hint points at thread
  // 2 near (-0.33, 0.205).
  for (int thread : kLooseThreads) {
    if (!Component(kRoom, thread)->IsEnabled()) continue;
    SetHintPoint(OBJ_BASKET, CentreOf(Component(kRoom, thread)));
    return;
  }
  // Reached when no thread is enabled, which is so once all are gathered and also when
  // kThreadsStill has disabled them.
  SetHintPoint(OBJ_BASKET, CentreOf(Component(kRoom, OBJ_BASKET)));
}

// ---------------------------------------------------------------- the music box

void cScene60::TurnKey() {
  // Holds the count before this click, so the first turn is 0 and can index kKeySwaps directly.
  const int turn = keyTurns++;
  if (Bit(BIT_MUSIC_BOX_PLAYED)) return;
  RestartSound(SND_SCENE_60_KEY_TURN);
  if (turn < kKeyTurnsToPlay - 1) {
    // Turn 2 hides picture 2 and shows picture 0, closing the first round. Turn 5 goes from 2 to
    // 1, so picture 1 is what remains during the dance.
    Component(kRoom, kKeySwaps[turn].first)->SetVisible(false);
    Component(kRoom, kKeySwaps[turn].second)->SetVisible(true);
  } else if (turn == kKeyTurnsToPlay - 1) {
    cSoundEngine& sound = Sound();
    sound.StopSound(SND_SCENE_60_MUSIC_BOX, 0.0f);
    sound.PlaySound(SND_SCENE_60_MUSIC_BOX, 1.0f, 0.0f, 0.0f, 0, true);
    cAnimatedWindow* dancer = Flipbook(kRoom, CMP_DANCER);
    dancer->SetVisible(true);
    // DanceDone may put itself off while something lies in front of the room; looping keeps the
    // dancer moving for as long as that lasts.
    dancer->SetLoop(true);
    dancer->Restart();
    // Matches the duration in the dancer's flipbook row; change the two together, or the find cuts
    // the dance short or comes late.
    Post(EV_SCENE_60_DANCE_DONE).After(1.5f);
    // Stops further turns during the dance, which would restart the key's sound over the music.
    Component(kRoom, CMP_KEY)->SetEnabled(false);
  }
}

void cScene60::DanceDone() {
  cGUIManager* gui = Gui();
  if (gui && !gui->MenuReceivesInput(kRoom)) {
    Post(EV_SCENE_60_DANCE_DONE).NextPass();  // waits until nothing lies in front
    return;
  }
  // Tested after the wait, so that an event arriving once the ballerina's step is done cannot
  // start her find again.
  if (Bit(BIT_MUSIC_BOX_PLAYED)) return;
  Sound().StopSound(SND_SCENE_60_MUSIC_BOX, 0.0f);
  // Picture 1 is the one the sixth turn left showing.
  Component(kRoom, CMP_KEY_1)->SetVisible(false);
  // The ballerina is found as if clicked (the find's rules apply).
  ObjectReady(OBJ_BALLERINA, Component(kRoom, OBJ_BALLERINA)->GetInputChannel());
}

// ---------------------------------------------------------------- the tutorial's last step

void cScene60::CheckTutorial() {
  // Returns without posting another check, so the polling ends here if the tutorial was not
  // offered.
  if (!tutorial.Bit(TUT_OFFERED)) return;
  // Removes other checks still in the queue; the retry below then leaves a single one pending
  // instead of letting them pile up.
  Events().CancelQueued(EV_TUTORIAL_CHECK);
  if (cGUIManager* gui = Gui(); !gui || !gui->MenuReceivesInput(kRoom)) {
    tutorial.PostCheck();
    return;
  }
  // The step opens when it is settled, on and armed but not yet done. If one of these fails, no
  // new check is posted, so something else has to post one for the step to get another chance.
  if (!tutorial.Bit(TUT_SETTLED) || !tutorial.Bit(TUT_ON) || !tutorial.Bit(TUT_STEP10_ARMED) ||
      tutorial.Bit(TUT_STEP10_DONE))
    return;
  tutorial.OpenStep(MENU_TUTORIAL_10);
  SetRoomInput(kGearBaseOnly);
}

void cScene60::CloseTutorial(const cEvent& e) {
  // A refused close changes no bit, so the step still counts as not done.
  if (!tutorial.CloseStep(MENU_TUTORIAL_10, e.data, TUTORIAL_10_NULL_LINE, EV_TUTORIAL_10_CLOSED)) return;
  tutorial.SetBit(TUT_STEP10_DONE);
  // The tutorial ends here, as after skipping it all.
  tutorial.SetBit(TUT_SETTLED);
  // With this bit cleared, CheckTutorial no longer opens the step, even if a check is posted
  // later.
  tutorial.SetBit(TUT_ON, false);
}

// Waits for the closed event and not for the click on close, so the room stays narrowed until
// then.
void cScene60::TutorialClosed() { SetRoomInput(kEverywhere); }

void cScene60::SkipAllTutorials() {
  Post(EV_PLAY_CLOSE_SOUND);
  // Goes through the normal close event, so the bits are set and the room's input is widened as in
  // any other close. With the pop-up not shown there is nothing to undo here.
  if (IsShown(MENU_TUTORIAL_10)) Post(EV_TUTORIAL_10_CLOSE).Data(FindComponent(MENU_TUTORIAL_10, CMP_TUTORIAL_CLOSE));
}

REGISTER_CARTRIDGE(cScene60, cScene60::CART_SCENE_60)
