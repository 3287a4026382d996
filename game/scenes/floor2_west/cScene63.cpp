/*
 * Builds a bathroom-cabinet hidden-object scene from constant tables and adds the moves that the
 * tables cannot express. Rows place the pictures and name the events their clicks raise, kHandlers
 * sends those events to the methods, and most longer actions are chains in which one handler posts
 * an event or starts an animation that names the next event. Progress is kept in bits: a handler
 * sets a bit when its step is taken, and the rules rebuild the matching look when the scene is
 * restored. Only the count of origami folds lives in the object itself. Several finds start with a
 * click event of their own and get the common EV_HO_OBJECT_CLICKED once their step is done.
 */
#include "game/scenes/floor2_west/cScene63.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene63;

namespace {

enum : int {
  SND_DOOR = 270,
  SND_BRUSH = 271,
  SND_TOOTH = 272,
  SND_BUBBLE = 273,
  SND_BATTERIES = 274,
  SND_RAZOR = 275,
  SND_BUZZ = 276,
  SND_ORIGAMI = 277,
  SND_AMBIENCE_22_BATHROOM = 105021,

  // The rules' steps that a table cannot say.
  STEP_DOOR_OPEN = 1,
  STEP_RAZOR_BUZZ,
  STEP_TOOTH_HINT,
  STEP_BUBBLE_FLOAT,
  STEP_ORIGAMI_FOLDED,
};

constexpr int kRoom = MENU_SCENE_63;
// Below this the carried tool is let go.
constexpr float kLetGoBelow = -0.3285f;
// Around the targets of the tools (left, top, right, bottom): a press
// inside keeps the tool, since the press or click there uses it.
constexpr Rect4f kToothArea{-0.1992f, 0.0444f, -0.0654f, -0.0368f};
// Encloses the razor's centre at (0.6593, 0.2819). The razor's row and this area have to move
// together, or the batteries are let go where the click should use them.
constexpr Rect4f kRazorArea{0.5841f, 0.3841f, 0.6909f, 0.1947f};
// Lies below and to the left of the razor's centre, so the shake swings the razor about this point
// instead of spinning it in place.
constexpr Vec2 kRazorPivot{0.6037f, 0.1962f};
// Shared by the bubble's row and ReleaseBubble, so the stretch starts from the place where the
// bubble was built.
constexpr Vec2 kBubbleCentre{0.5871f, 0.0143f};

// ---------------------------------------------------------------- the cabinet

constexpr Vec2 kOrigamiQuad[] = {{0.4638f, -0.3405f}, {0.4007f, -0.3947f}, {0.4924f, -0.4323f}, {0.5676f, -0.3781f}};
constexpr Vec2 kScissorsQuad[] = {{0.5119f, -0.2518f}, {0.4879f, -0.3345f}, {0.5886f, -0.3661f}, {0.6022f, -0.2684f}};
constexpr cPlace kOrigami = CentreAt(0.4804f, -0.3917f);

// First and Second differ only in the group they give, and kGames ties each group to a round. The
// found picture may be null, as for the bandage.
constexpr cHOObjectRow First(int id, const wchar_t* picture, const wchar_t* found, const wchar_t* key, float x,
                             float y) {
  return HOObject(id, FIRST_GROUP, picture, found, key, CentreAt(x, y));
}
constexpr cHOObjectRow Second(int id, const wchar_t* picture, const wchar_t* found, const wchar_t* key, float x,
                              float y) {
  return HOObject(id, SECOND_GROUP, picture, found, key, CentreAt(x, y));
}
// A picture of the cabinet that is no object (its box is its hit area).
constexpr cPictureRow Plain(int id, const wchar_t* picture, cPlace at, unsigned flags = 0) {
  return {.id = id, .picture = picture, .at = at, .flags = flags};
}
// A tool lying in its place, taken by a click.
constexpr cPictureRow Tool(int id, const wchar_t* picture, float x, float y, int click) {
  // The click raises the pick event that a row of kPieces waits for, so the two must name the same
  // event.
  return {.id = id, .picture = picture, .at = CentreAt(x, y), .flags = kPixelHit, .click = click,
          .hover = EV_CURSOR_HAND};
}

// Pictures that stand in for one another share a centre: the dirty and the clean tooth, each lying
// tool and its held twin, and the origami's stages. Moving one without the other would make the
// picture jump at the swap.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"bg0.png", .at = AtOrigin()},
    cPictureRow{.id = 1, .picture = L"bg1.png", .at = AtOrigin(512)},
    First(11, L"bandaje.png", nullptr, L"bandaje", -0.4458f, 0.3315f),
    Second(OBJ_HAT, L"bathroomHatc.png", L"bathroomHatu.png", L"bathroomHat", 0.3751f, -0.0053f),
    Second(OBJ_COTTON_BUDS, L"cottonBuds.png", nullptr, L"cottonBuds", 0.4533f, -0.1556f).Flags(0),
    Tool(CMP_BATTERIES, L"battarec.png", 0.4668f, -0.1872f, EV_SCENE_63_BATTERIES_PICKED),
    First(OBJ_PIPETTE, L"pipettec.png", L"pipetteu.png", L"pipette", 0.6367f, -0.0188f)
        .Click(EV_SCENE_63_PIPETTE_CLICKED),
    Second(OBJ_BUBBLE, L"buble.png", nullptr, L"buble", kBubbleCentre.x, kBubbleCentre.y)
        .Click(EV_SCENE_63_BUBBLE_CLICKED, EV_CURSOR_HAND)
        .Flags(kPixelHit | kLinear)
        .Highlighted(),
    Second(OBJ_CANDLE, L"candlec.png", L"candleu.png", L"candle", 0.4443f, -0.3255f)
        .HitRect({0.3345f, -0.2323f, 0.3947f, -0.4157f}),
    First(16, L"chalc.png", nullptr, L"chalc", 0.1511f, -0.3060f),
    First(17, L"clothePinc.png", L"clothePinu.png", L"clothePin", 0.0849f, 0.0714f),
    First(19, L"cottonc.png", L"cottonu.png", L"cotton", -0.1767f, -0.2428f),
    Second(OBJ_GLASSES, L"glassesc.png", L"glassesu.png", L"glasses", 0.5119f, 0.2248f),
    First(21, L"glovec.png", L"gloveu.png", L"glove", -0.0594f, 0.1737f),
    Second(OBJ_HAIRBRUSH, L"hairbtushc.png", L"hairbtushu.png", L"hairbtush", 0.6007f, 0.3541f),
    First(23, L"hairHoopc.png", L"hairHoopu.png", L"hairHoop", -0.5195f, 0.4774f),
    Second(24, L"nailFilec.png", L"nailFileu.png", L"nailFile", 0.2112f, 0.3526f),
    HOObject(OBJ_ORIGAMI, FIRST_GROUP, L"origami4.png", nullptr, L"origami", kOrigami)
        .Flags(kHidden)
        .HitPolygon(kOrigamiQuad)
        .Click(EV_SCENE_63_ORIGAMI_CLICKED, EV_CURSOR_HAND)
        .Highlighted(),
    Plain(CMP_ORIGAMI_STEP, L"origami0.png", kOrigami),
    Plain(27, L"origami1.png", kOrigami, kHidden),
    Plain(28, L"origami2.png", kOrigami, kHidden),
    Plain(29, L"origami3.png", kOrigami, kHidden),
    Second(30, L"parfumec.png", L"parfumeu.png", L"parfume", -0.0699f, -0.2143f),
    First(31, L"pencilc.png", L"pencilu.png", L"pencil", 0.2849f, 0.2127f).HintAt(0.2067f, 0.2248f),
    Second(32, L"pinc.png", L"pinu.png", L"pin", 0.2879f, 0.3150f).Flags(0),
    First(OBJ_SUCKER, L"prisoska.png", nullptr, L"sucker", -0.5165f, -0.0038f),
    First(OBJ_RAZOR, L"razor.png", nullptr, L"razor", 0.6593f, 0.2819f)
        .Click(EV_SCENE_63_RAZOR_CLICKED)
        .Flags(kPixelHit | kLinear)
        .Highlighted()
        .HintAt(0.4653f, -0.1526f),
    Plain(CMP_RAZOR_COVER, L"razorCover1.png", CentreAt(0.6037f, 0.3000f)),
    cPictureRow{.id = CMP_RAZOR_LOADED, .picture = L"battar_razor.png", .at = CentreAt(0.6142f, 0.2939f),
                .flags = kHidden, .group = SECOND_GROUP},
    Second(38, L"rulerc.png", L"ruleru.png", L"ruler", 0.2037f, -0.0849f),
    First(OBJ_SCISSORS, L"scissorsc.png", L"scissorsu.png", L"scissors", 0.5480f, -0.3060f)
        .HitPolygon(kScissorsQuad)
        .Click(EV_SCENE_63_SCISSORS_CLICKED),
    Second(40, L"scrunchyc.png", L"scrunchyu.png", L"scrunchy", 0.1135f, 0.0459f),
    First(41, L"shavingBrushc.png", L"shavingBrushu.png", L"shavingBrush", 0.1962f, 0.2714f),
    Second(OBJ_CLEAN_TOOTH, L"toothCleen.png", nullptr, L"toothCleen", -0.1210f, -0.0023f)
        .Flags(kPixelHit | kDisabled)
        .Highlighted()
        .HintAt(0.0489f, 0.0985f),
    Plain(CMP_DIRTY_TOOTH, L"toothDirty.png", CentreAt(-0.1210f, -0.0023f)),
    Tool(CMP_BRUSH, L"toothBrushc.png", 0.0489f, 0.0579f, EV_SCENE_63_BRUSH_PICKED),
    Second(45, L"toothPastec.png", L"toothPasteu.png", L"toothPaste", -0.0308f, -0.2864f),
    First(OBJ_TWEEZERS, L"tweezersc.png", L"tweezersu.png", L"tweezers", 0.3721f, 0.3420f),
    Second(OBJ_TOILET_MAN, L"toletManc.png", L"toletManu.png", L"toletMan", 0.0940f, 0.3766f),
    First(48, L"showerc.png", L"showeru.png", L"shower", 0.0308f, 0.3676f),
    Second(49, L"termometer.png", nullptr, L"termometer", 0.2759f, 0.0023f),
    Second(OBJ_AMPOULE, L"ampoulec.png", L"ampouleu.png", L"ampoule", 0.6082f, 0.1872f),
    // The cabinet door, six frames of its strip over 0.7 s, shut at first.
    cGridFlipbookRow{.id = CMP_DOOR, .picture = L"door_animation.png", .count = 6, .cellWidth = 512,
                     .cellHeight = 1024, .duration = 0.7f, .at = CentreAt(0.3841f, 0.0023f),
                     .click = EV_SCENE_63_DOOR_CLICKED, .hover = EV_CURSOR_HAND},
    Plain(CMP_BRUSH_HELD, L"toothBrushu.png", CentreAt(0.0489f, 0.0579f), kHidden | kLinear),
    Plain(CMP_BATTERIES_HELD, L"battareu.png", CentreAt(0.4668f, -0.1872f), kHidden),
};

// ---------------------------------------------------------------- the steps, as restored and as taken

constexpr cEffect kDoorOpen[] = {Disable(kRoom, CMP_DOOR), SceneStep(STEP_DOOR_OPEN).OnRestore()};
// Must list the same twelve components that DoorOpened enables over both rounds. One missing here
// can be clicked through the shut door, and one missing there stays dead after the door is opened.
// The scissors are in neither list, because FindBehindDoor guards their click by the bit instead.
constexpr cEffect kBehindShutDoor[] = {
    Disable(kRoom, OBJ_HAT),      Disable(kRoom, CMP_BATTERIES), Disable(kRoom, OBJ_CANDLE),
    Disable(kRoom, OBJ_GLASSES),  Disable(kRoom, OBJ_HAIRBRUSH), Disable(kRoom, OBJ_ORIGAMI),
    Disable(kRoom, OBJ_PIPETTE),  Disable(kRoom, CMP_RAZOR_LOADED), Disable(kRoom, OBJ_TWEEZERS),
    Disable(kRoom, OBJ_COTTON_BUDS), Disable(kRoom, OBJ_AMPOULE), Disable(kRoom, OBJ_BUBBLE)};
// Applied in the first round. The brush and the bubble lead only to finds of the second group, the
// clean tooth and the bubble itself.
constexpr cEffect kSecondRoundSteps[] = {Disable(kRoom, CMP_BRUSH), Disable(kRoom, OBJ_BUBBLE)};
// Applied in the second round, since the razor and the origami are finds of the first group and
// the batteries serve only the razor.
constexpr cEffect kFirstRoundSteps[] = {Disable(kRoom, CMP_BATTERIES), Disable(kRoom, OBJ_ORIGAMI),
                                        Disable(kRoom, OBJ_RAZOR)};
// Removes the batteries both as lying and as held, so they cannot be taken again after a restore.
// The loaded razor and its cover show only until ShakeLeft hides them.
constexpr cEffect kRazorLoaded[] = {Hide(kRoom, CMP_BATTERIES_HELD), Disable(kRoom, CMP_BATTERIES_HELD),
                                    Hide(kRoom, CMP_BATTERIES),      Disable(kRoom, CMP_BATTERIES),
                                    Show(kRoom, CMP_RAZOR_LOADED),   Show(kRoom, CMP_RAZOR_COVER),
                                    SceneStep(STEP_RAZOR_BUZZ).OnRestore()};
// Leaves out the buzz step, so a razor already found stays silent when the scene is restored.
constexpr cEffect kRazorFound[] = {Hide(kRoom, CMP_RAZOR_COVER), Hide(kRoom, CMP_BATTERIES),
                                   Disable(kRoom, CMP_BATTERIES)};
constexpr cEffect kToothBrushed[] = {SceneStep(STEP_TOOTH_HINT).OnRestore()};
constexpr cEffect kBubbleReleased[] = {SceneStep(STEP_BUBBLE_FLOAT).OnRestore()};
// This step is not marked OnRestore, unlike the others. FoldOrigami only sets the bit and relies
// on the step to turn the origami into an ordinary find. Hiding the first stage is enough here, as
// the later stages are built hidden.
constexpr cEffect kOrigamiFolded[] = {Hide(kRoom, CMP_ORIGAMI_STEP), SceneStep(STEP_ORIGAMI_FOLDED)};
constexpr cEffect kOrigamiShown[] = {Show(kRoom, OBJ_ORIGAMI)};

// Loaded and found are separate bits. With loaded set and found clear, the razor is shown loaded
// and buzzes; once found is set too, that rule no longer holds and kRazorFound applies. In the
// same way a folded origami is shown again only while it is still listed.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_DOOR_OPEN), {}, kDoorOpen},
    {IsClear(BIT_DOOR_OPEN), {}, kBehindShutDoor},
    {InGame(FIRST_ROUND), {}, kSecondRoundSteps},  // the other round's steps stay out of reach
    {InGame(SECOND_ROUND), {}, kFirstRoundSteps},
    {IsSet(BIT_TOOTH_BRUSHED), {}, kToothBrushed},
    {IsSet(BIT_RAZOR_LOADED), IsClear(BIT_RAZOR_FOUND), kRazorLoaded},
    {IsSet(BIT_RAZOR_FOUND), {}, kRazorFound},
    {IsSet(BIT_BUBBLE_RELEASED), InGame(SECOND_ROUND), kBubbleReleased},
    {IsSet(BIT_ORIGAMI_FOLDED), {}, kOrigamiFolded},
    {IsSet(BIT_ORIGAMI_FOLDED), Listed(OBJ_ORIGAMI), kOrigamiShown},
};

// ---------------------------------------------------------------- the rounds and the tools

constexpr cHOGameRow kGames[] = {
    {.group = FIRST_GROUP, .forced = {OBJ_RAZOR, OBJ_ORIGAMI, OBJ_SUCKER}},
    {.reward = REWARD_SECOND_ROUND, .group = SECOND_GROUP, .forced = {OBJ_CLEAN_TOOTH, OBJ_BUBBLE, OBJ_TOILET_MAN}},
};
// No handler below sets BIT_RAZOR_FOUND. This row names it as the razor's done bit, and the rules
// above read it.
constexpr cHOStepRow kSteps[] = {{.object = OBJ_RAZOR, .doneBit = BIT_RAZOR_FOUND}};

// Pressed onto what they work on, the tools stay in the hand: the tooth's
// press and the razor's click use them.
constexpr cCarriedPieceRow kPieces[] = {
    {.pickEvent = EV_SCENE_63_BRUSH_PICKED, .pieces = {CMP_BRUSH_HELD}, .rest = CMP_BRUSH, .target = kToothArea,
     .keepOnTarget = true, .releaseEvent = EV_MOUSE_LEFT_PRESSED, .dropBelow = kLetGoBelow,
     .home = Vec2(0.0579f, 0.0474f), .returnedEvent = EV_SCENE_63_BRUSH_BACK,
     .droppedEvent = EV_SCENE_63_BRUSH_DROPPED, .sound = SND_BRUSH},
    {.pickEvent = EV_SCENE_63_BATTERIES_PICKED, .pieces = {CMP_BATTERIES_HELD}, .rest = CMP_BATTERIES,
     .target = kRazorArea, .keepOnTarget = true, .releaseEvent = EV_MOUSE_LEFT_PRESSED, .dropBelow = kLetGoBelow,
     .returnedEvent = EV_SCENE_63_BATTERIES_BACK, .droppedEvent = EV_SCENE_63_BATTERIES_DROPPED,
     .sound = SND_BATTERIES},
};

constexpr cIdRange kOwnIds[] = {{120106, 120127}, {109127, 109128}};

constexpr cSceneValues kValues{
    .scene = 63,
    .location = HOST,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_22,
    .hiddenObjectBack = true,
    .ambience = SND_AMBIENCE_22_BATHROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 3,
    .folder = L"data/scene63/",
    .mapQueryLine = 1,
    .rows = kRows,
    .rules = kRules,
    .ownIds = kOwnIds,
};

constexpr cHOValues kHO{.host = HOST, .games = kGames, .steps = kSteps, .pieces = kPieces};

}  // namespace

const cHandlerRow cScene63::kHandlers[] = {
    On(EV_SCENE_63_DOOR_CLICKED, &cScene63::OpenDoor),
    On(EV_SCENE_63_DOOR_OPENED, &cScene63::DoorOpened),
    On(EV_SCENE_63_PIPETTE_CLICKED, &cScene63::FindBehindDoor),
    On(EV_SCENE_63_SCISSORS_CLICKED, &cScene63::FindBehindDoor),
    On(EV_SCENE_63_TOOTH_PRESSED, &cScene63::PressTooth),
    On(EV_SCENE_63_BRUSH_AT_TOOTH, &cScene63::BrushAtTooth),
    On(EV_SCENE_63_BRUSHING, &cScene63::Scrub),
    On(EV_SCENE_63_BRUSH_DONE, &cScene63::BrushDone),
    On(EV_SCENE_63_BRUSH_DROPPED, &cScene63::BrushDropped),
    On(EV_SCENE_63_RAZOR_CLICKED, &cScene63::LoadRazor),
    On(EV_SCENE_63_RAZOR_SHAKE_LEFT, &cScene63::ShakeLeft),
    On(EV_SCENE_63_RAZOR_SHAKE_RIGHT, &cScene63::ShakeRight),
    On(EV_SCENE_63_BATTERIES_DROPPED, &cScene63::BatteriesDropped),
    On(EV_SCENE_63_BUBBLE_CLICKED, &cScene63::ReleaseBubble),
    On(EV_SCENE_63_BUBBLE_STRETCH, &cScene63::StretchBubble),
    On(EV_SCENE_63_BUBBLE_SHRINK, &cScene63::ShrinkBubble),
    On(EV_SCENE_63_BUBBLE_FLOAT, &cScene63::FloatBubble),
    On(EV_SCENE_63_ORIGAMI_CLICKED, &cScene63::FoldOrigami),
    OnStep(STEP_DOOR_OPEN, &cScene63::DoorStandsOpen),
    OnStep(STEP_RAZOR_BUZZ, &cScene63::RazorBuzzes),
    OnStep(STEP_TOOTH_HINT, &cScene63::ToothBrushedHint),
    OnStep(STEP_BUBBLE_FLOAT, &cScene63::BubbleFloats),
    OnStep(STEP_ORIGAMI_FOLDED, &cScene63::OrigamiFolded),
};

cScene63::cScene63() : cHOGameCartridge(kValues, kHO, kHandlers) {}

void cScene63::AfterBuild() {
  // The dirty tooth takes the press that ends the brushing.
  Component(kRoom, CMP_DIRTY_TOOTH)->SetPressEvent(EV_SCENE_63_TOOTH_PRESSED);
  // The clickable area is a slanted quad given corner by corner, not the upright cell of the
  // flipbook.
  Component(kRoom, CMP_DOOR)
      ->SetHitQuad(Vec2(0.4037f, 0.4503f), Vec2(0.3120f, -0.4157f), Vec2(0.6833f, -0.3105f), Vec2(0.7675f, 0.4894f),
                   true);
}

void cScene63::OnFound(int id) {
  if (id == OBJ_CLEAN_TOOTH) {
    // BrushAtTooth stored the clean tooth as present, so finding it has to overwrite that entry,
    // or the profile would still hold it as there to be found.
    if (cPlayerProfile* profile = Profile())
      profile->SetObjectState(kRoom, OBJ_CLEAN_TOOTH, false, false, 0.0f);
  } else if (id == OBJ_RAZOR) {
    // The buzz started by LoadRazor or RazorBuzzes is ended here, when the razor is taken.
    Sound().StopSound(SND_BUZZ, 0.0f);
  }
}

iGUIComponent* cScene63::Room(int id) { return Component(kRoom, id); }

// ---------------------------------------------------------------- the cabinet

void cScene63::OpenDoor() {
  RestartSound(SND_DOOR);
  GridFlipbook(kRoom, CMP_DOOR)->Restart();
  // Setting the bit before the door has finished moving means that leaving during the 0.7 s still
  // counts as opened. FindBehindDoor therefore checks the animation as well as the bit.
  SetOwnBit(BIT_DOOR_OPEN);
  // Despite its name, the event comes on the next pass and not at the end of the strip, so the
  // objects behind are enabled while the door is still swinging.
  Post(EV_SCENE_63_DOOR_OPENED).NextPass();
}

// Reached only on restore. Run at the click, the zero duration would cut off the opening that
// OpenDoor has just started.
void cScene63::DoorStandsOpen() {
  cAnimatedWindowUV2* door = GridFlipbook(kRoom, CMP_DOOR);
  door->SetDuration(0.0f);  // stands on its last frame
  door->Restart();
}

void cScene63::DoorOpened() {
  Room(OBJ_HAT)->SetEnabled(true);
  // Keeps the split that the round rules make. Enabling the batteries, origami or bubble
  // regardless of the round would undo those rules as soon as the door opens.
  if (IsFirstRound()) {
    // The razor can be reached with the door shut, but its batteries cannot; once they are in it
    // they must not become clickable again.
    Room(CMP_BATTERIES)->SetEnabled(!Bit(BIT_RAZOR_LOADED));
    Room(OBJ_ORIGAMI)->SetEnabled(true);
  } else {
    Room(OBJ_BUBBLE)->SetEnabled(true);
  }
  for (int behind : {OBJ_CANDLE, OBJ_GLASSES, OBJ_HAIRBRUSH, OBJ_PIPETTE, CMP_RAZOR_LOADED, OBJ_TWEEZERS,
                     OBJ_AMPOULE, OBJ_COTTON_BUDS})
    Room(behind)->SetEnabled(true);
}

// Found only once the door is open and has come to rest (a door whose
// strip did not load has no frames to play).
void cScene63::FindBehindDoor(const cEvent& e) {
  cAnimatedWindowUV2* door = GridFlipbook(kRoom, CMP_DOOR);
  // For example, a click on the scissors 0.3 s after the door was clicked finds the bit set but
  // the strip still playing, and is dropped; after 0.7 s the same click is offered as a find.
  if (Bit(BIT_DOOR_OPEN) && (!door->IsPlaying() || door->GetSequence().empty())) OfferFind(e.Sender(), e.desc);
}

// ---------------------------------------------------------------- the toothbrush

void cScene63::PressTooth() {
  // Without the brush in hand, a press on the dirty tooth does nothing. The tool's release event
  // is a press too, so the tooth listens for the press and not for the click that follows it.
  if (!IsBrushHeld()) return;
  SetOwnBitWithSound(BIT_TOOTH_BRUSHED, SND_TOOTH);
  Post(EV_SCENE_63_BRUSH_AT_TOOTH);
}

// The brush leaves the hand on the tooth and scrubs it clean.
void cScene63::BrushAtTooth() {
  // Ends the carrying, after which IsBrushHeld fails and a further press on the tooth cannot start
  // the brushing again.
  Piece(PIECE_BRUSH).Place();
  SetHintPoint(OBJ_CLEAN_TOOTH, Vec2(-0.1316f, -0.0023f));
  // The profile receives the final state before the animation begins: dirty tooth and both brushes
  // gone, clean tooth present. Leaving halfway through the scrubbing then loses nothing, although
  // BrushDone never ran.
  if (cPlayerProfile* profile = Profile()) {
    profile->SetObjectState(kRoom, CMP_DIRTY_TOOTH, false, false, 0.0f);
    profile->SetObjectState(kRoom, CMP_BRUSH_HELD, false, false, 0.0f);
    profile->SetObjectState(kRoom, CMP_BRUSH, false, false, 0.0f);
    profile->SetObjectState(kRoom, OBJ_CLEAN_TOOTH, true, true, 1.0f);
  }
  iGUIComponent* brush = Room(CMP_BRUSH_HELD);
  brush->SetEnabled(false);
  if (cGUITransform* move = brush->GetTransform()) {
    // Turns the brush by about 64 degrees (1.1219975 rad) over 0.2 s. The move below takes only
    // 0.1 s and starts the scrubbing, so the turn ends during the first strokes.
    move->RotateBy(1.1219975f, 0.2f, -1);
    move->MoveTo(CentreOf(brush), Vec2(0.0038f, -0.0398f), 0.1f, EV_SCENE_63_BRUSHING, kEaseLinear, true);
  }
}

// The dirty tooth fades in 2.0 s while the brush works for 2.5 s. The clean one beneath is thus
// fully uncovered half a second before BrushDone lets it be clicked.
void cScene63::Scrub() {
  if (cGUITransform* fade = Room(CMP_DIRTY_TOOTH)->GetTransform()) fade->Fade(1.0f, 0.0f, 2.0f, -1);
  if (cGUITransform* scrub = Room(CMP_BRUSH_HELD)->GetTransform())
    scrub->MoveTo(Vec2(0.0038f, -0.0398f), Vec2(-0.1030f, -0.0173f), 2.5f, EV_SCENE_63_BRUSH_DONE, kEaseWobble7,
                  true);
}

void cScene63::BrushDone() {
  // The clean tooth is built disabled, so it cannot be found through the dirty one; this is where
  // it opens up during play.
  Room(OBJ_CLEAN_TOOTH)->SetEnabled(true);
  if (cGUITransform* away = Room(CMP_BRUSH_HELD)->GetTransform()) {
    away->ScaleBy(Vec2(0.1f, 0.1f), 0.3f, -1);
    away->Fade(1.0f, 0.0f, 0.3f, -1);
  }
}

// Puts back the hint point from the tooth's row, just above where the brush lies, because the
// brush is again the next thing to take.
void cScene63::BrushDropped() { SetHintPoint(OBJ_CLEAN_TOOTH, Vec2(0.0489f, 0.0985f)); }

void cScene63::ToothBrushedHint() { SetHintPoint(OBJ_CLEAN_TOOTH, Vec2(-0.1406f, 0.0038f)); }

// ---------------------------------------------------------------- the razor

// The batteries go into the razor, which buzzes and soon shakes.
void cScene63::LoadRazor() {
  // A click on the razor without the batteries in hand ends here. So does one in the quarter
  // second after loading, while the razor still raises this event.
  if (!AreBatteriesHeld()) return;
  Piece(PIECE_BATTERIES).Place();
  RestartSound(SND_RAZOR);
  Buzz();
  SetOwnBit(BIT_RAZOR_LOADED);
  // The delay leaves the loaded razor still for a moment. ShakeLeft then also switches the click
  // event, so the razor can be found only from that point on.
  Post(EV_SCENE_63_RAZOR_SHAKE_LEFT).After(0.25f);
  SetHintPoint(OBJ_RAZOR, Vec2(0.6202f, 0.2924f));
}

// The restored counterpart of LoadRazor: no loading sound and no delay, and the click event is
// switched at once instead of waiting for the first shake.
void cScene63::RazorBuzzes() {
  Buzz();
  Post(EV_SCENE_63_RAZOR_SHAKE_LEFT);
  Room(OBJ_RAZOR)->SetClickEvent(EV_HO_OBJECT_CLICKED);
  SetHintPoint(OBJ_RAZOR, Vec2(0.6202f, 0.2924f));
}

void cScene63::Buzz() {
  // Stopping first keeps a second buzz from being laid over one that is still sounding.
  Sound().StopSound(SND_BUZZ, 0.0f);
  Sound().PlaySound(SND_BUZZ, 1.0f, 0.25f, 0.0f, 0, true);
}

void cScene63::ShakeLeft() {
  // Both pictures lie over the razor in fixed places and would not turn with it, so they go before
  // the shaking starts. These calls repeat on each swing to the left, but only the first changes
  // anything.
  Room(CMP_RAZOR_COVER)->SetVisible(false);
  Room(CMP_RAZOR_LOADED)->SetVisible(false);
  iGUIComponent* razor = Room(OBJ_RAZOR);
  razor->SetClickEvent(EV_HO_OBJECT_CLICKED);
  if (cGUITransform* shake = razor->GetTransform())
    shake->RotateAboutBy(kRazorPivot, -kPi / 128.0f, 0.01f, EV_SCENE_63_RAZOR_SHAKE_RIGHT);
}

// Undoes ShakeLeft's turn and starts it again. Each swing is pi/128, about 1.4 degrees, in 0.01 s,
// so a full shake takes about 0.02 s and adds up to no turn. The two angles must stay equal and
// opposite, or the razor would creep round.
void cScene63::ShakeRight() {
  if (cGUITransform* shake = Room(OBJ_RAZOR)->GetTransform())
    shake->RotateAboutBy(kRazorPivot, kPi / 128.0f, 0.01f, EV_SCENE_63_RAZOR_SHAKE_LEFT);
}

// Points the hint back at the batteries, which must be fetched again before the razor can be used.
void cScene63::BatteriesDropped() { SetHintPoint(OBJ_RAZOR, CentreOf(Room(CMP_BATTERIES))); }

// ---------------------------------------------------------------- the bubble and the origami

void cScene63::ReleaseBubble() {
  Post(EV_SCENE_63_BUBBLE_STRETCH);
  Room(OBJ_BUBBLE)->SetCenter(kBubbleCentre);
  // From here a click on the bubble is a find, so this release runs once and cannot restart the
  // animation.
  Room(OBJ_BUBBLE)->SetClickEvent(EV_HO_OBJECT_CLICKED);
  SetOwnBit(BIT_BUBBLE_RELEASED);
  RestartSound(SND_BUBBLE);
}

void cScene63::StretchBubble() {
  iGUIComponent* bubble = Room(OBJ_BUBBLE);
  // Doubles the width alone over 0.1 s and leaves the height as it is; ShrinkBubble follows when
  // it ends.
  if (cGUITransform* t = bubble->GetTransform())
    t->ResizeAbout(*bubble->GetPosition(), Vec2(1.0f, 1.0f), Vec2(2.0f, 1.0f), 0.1f, EV_SCENE_63_BUBBLE_SHRINK);
}

void cScene63::ShrinkBubble() {
  // The fixed point lies to the right of kBubbleCentre (0.6593 against 0.5871), so halving the
  // width draws the bubble towards x = 0.6458, where it then floats.
  if (cGUITransform* t = Room(OBJ_BUBBLE)->GetTransform())
    t->ResizeAbout(Vec2(0.6593f, 0.0158f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f), 0.1f, EV_SCENE_63_BUBBLE_FLOAT);
}

// With this curve the bubble bobs between the two heights for as long as it is there.
void cScene63::FloatBubble() {
  // The start point is given outright and not read from the bubble, so the floating begins in the
  // same place after the shrink and after a restore.
  if (cGUITransform* t = Room(OBJ_BUBBLE)->GetTransform())
    t->MoveTo(Vec2(0.6458f, -0.0143f), Vec2(0.6458f, 0.0519f), 1000000.0f, -1, kEaseWobbleSlow, true);
}

// On restore the stretch and shrink are skipped and the bubble goes straight to floating.
void cScene63::BubbleFloats() {
  Room(OBJ_BUBBLE)->SetClickEvent(EV_HO_OBJECT_CLICKED);
  Post(EV_SCENE_63_BUBBLE_FLOAT);
}

// Four clicks: three folds, then the folded origami can be found.
void cScene63::FoldOrigami() {
  // The clicks come from the origami object itself, which is hidden but enabled; the stage
  // pictures carry no click event. The count is set back to 0 for a new visit, so a half-folded
  // origami starts over, while a finished one is kept by its bit.
  if (origamiStep < 3) {
    RestartSound(SND_ORIGAMI);
    // Relies on the four stage ids being consecutive from CMP_ORIGAMI_STEP. With origamiStep at 2,
    // for example, the third picture is hidden and the fourth, id 29, is shown.
    Room(CMP_ORIGAMI_STEP + origamiStep)->SetVisible(false);
    ++origamiStep;
    Room(CMP_ORIGAMI_STEP + origamiStep)->SetVisible(true);
    return;
  }
  Room(CMP_ORIGAMI_STEP + 3)->SetVisible(false);
  Room(OBJ_ORIGAMI)->SetVisible(true);
  // Set last, once the finished origami is visible; the rule on this bit then runs OrigamiFolded,
  // which makes the next click a find.
  SetOwnBit(BIT_ORIGAMI_FOLDED);
}

void cScene63::OrigamiFolded() {
  // Drops the hand cursor that marked the origami as something to fold, since it is now an
  // ordinary object to be found.
  Room(OBJ_ORIGAMI)->SetHoverEvent(-1);
  Room(OBJ_ORIGAMI)->SetClickEvent(EV_HO_OBJECT_CLICKED);
}

REGISTER_CARTRIDGE(cScene63, cScene63::CART_SCENE_63)
