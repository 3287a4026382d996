/*
 * Runs a hidden-object room as a set of tables plus a handful of step handlers. The tables
 * describe the windows, what the saved bits restore, the two hunts, the multi-step objects and the
 * carried pieces, and the base class receives them through the constructor. Clicks come in at
 * HandleGameEvent and go on to HandleSteps, which plays a step's motion and then sets its bit or
 * posts a follow-up event. A set bit is the lasting record: the rules rebuild the room from it,
 * and the handlers test it so that a step does not count twice. The water stands apart, redrawn on
 * every update from rest positions copied after the build.
 */
#include "game/scenes/floor3_flooded/cScene65.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene65Layout.h"

using namespace scene65;

namespace {

constexpr int kRoom = MENU_SCENE_65;
// Also the row stride of waterRest. The ripple moves vertices 0 to 31 in both directions, so the
// mesh row, the stored rest grid and the loops must share this number.
constexpr int kGrid = 32;
// Ties the SceneStep effect in kGlueOn to the test in RuleStep; the two have to agree.
constexpr int STEP_GLUE_ON = 1;

// ---------------------------------------------------------------- the room

constexpr Rect4f Around(Vec2 at, float half = 0.045f) { return {at.x - half, at.y + half, at.x + half, at.y - half}; }

constexpr cHOObjectRow Obj(int id, int set, const wchar_t* picture, const wchar_t* found, const wchar_t* key, Vec2 at) {
  return HOObject(id, set, picture, found, key, CentreAt(at.x, at.y));
}
// An object hit in a quad round its place rather than where it is opaque.
constexpr cHOObjectRow Quad(int id, int set, const wchar_t* picture, const wchar_t* found, const wchar_t* key, Vec2 at) {
  // With the default half of 0.045 the clickable square is 0.09 wide, which suits thin things such
  // as the whip or the ring, where hitting an opaque spot would be hard.
  return Obj(id, set, picture, found, key, at).HitRect(Around(at));
}
// A step's hot spot: a cobweb, a pin, the glue, the statue's top.
constexpr cPictureRow Step(int id, int set, const wchar_t* picture, Vec2 at, int click, unsigned flags = 0,
                           float half = 0.045f) {
  // The picture and its hit square share one centre. The abacus cobwebs pass 0.06 for half, the
  // same as the abacus beneath them, so the clickable area stays 0.12 wide as the layers come off.
  return {.id = id, .picture = picture, .at = CentreAt(at.x, at.y), .flags = flags, .click = click,
          .hover = EV_CURSOR_HAND, .group = set, .hit = Around(at, half)};
}
// A look without a click of its own: a step's handler or a rule shows, moves or hides it.
constexpr cPictureRow Part(int id, int set, const wchar_t* picture, Vec2 at, unsigned flags = 0) {
  return {.id = id, .picture = picture, .at = CentreAt(at.x, at.y), .flags = flags, .group = set};
}
// The pins stand in a row 0.02 apart and 0.03 above the cushion's centre: pin 1 at x - 0.02, pin 3
// at x + 0.02, pin 5 at x + 0.06.
constexpr Vec2 InCushion(int k) { return {kCushionSpot.x - 0.04f + 0.02f * float(k), kCushionSpot.y + 0.03f}; }
// Lying pins and cushion pins take alternate ids, hence the step of two. PinClicked finds a pin's
// twin as its own id minus 1, so CMP_PIN_IN_FIRST has to stay one below CMP_PIN_LYING_FIRST.
constexpr int LyingPin(int k) { return CMP_PIN_LYING_FIRST + 2 * (k - 1); }  // k = 1 to 5
constexpr int CushionPin(int k) { return CMP_PIN_IN_FIRST + 2 * (k - 1); }
// The inverse of LyingPin: pin 3 lies at the first id + 4, and 4 / 2 + 1 gives 3 again. An id
// between two lying pins would round down to the lower one, so PinPlaced checks for an even offset
// first.
constexpr int PinOf(int lying) { return (lying - CMP_PIN_LYING_FIRST) / 2 + 1; }

// Starts hidden and disabled, since StatueWhole brings it in when the top is set. Its hint begins
// at the glue bottle, the first thing to fetch, and RuleStep moves it to the top once the glue is
// on.
constexpr cHOObjectRow Statue() {
  return Obj(CMP_STATUE, SET_SEAHORSE, L"statue_F.png", nullptr, L"statue", kStatueSpot)
      .Flags(kPixelHit | kHidden | kDisabled)
      .Click(-1)
      .Highlighted()
      .HintAt(kGlueSpot.x, kGlueSpot.y);
}
// Starts hidden behind its five steps, while CMP_CUSHION_EMPTY stands in its place. The hint given
// here is pin 1; PointAtNextPin moves it on as pins land.
constexpr cHOObjectRow Cushion() {
  cHOObjectRow r = Obj(CMP_CUSHION, SET_ARCHER, L"pin_cushion_F.png", nullptr, L"pin_cushion", kCushionSpot)
                       .Flags(kHidden | kDisabled)
                       .Click(-1)
                       .Highlighted()
                       .HintAt(kPinSpots[0].x, kPinSpots[0].y);
  // The size comes from the picture the empty cushion uses, not from this row's own picture, so
  // the full cushion takes over at the same size and spot.
  r.window.size = SizeOf(L"pin_cushion_H.png");
  return r;
}

// A pile is listed from the bottom up: the object, then cobwebs 3, 2 and 1, because cobweb 1 comes
// off first. Cobweb 1 alone starts visible and enabled; the other two wait hidden, and the object
// is in view but disabled until the last web's rule frees it. A carried piece has two windows, one
// at rest that takes the click and a hidden one that travels.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin()},
    Obj(CMP_ABACUS, SET_ARCHER, L"abacus_H.png", L"abacus_F.png", L"abacus", kAbacusSpot)
        .Flags(kDisabled)
        .HitRect(Around(kAbacusSpot, 0.06f))
        .Click(EV_SCENE_65_ABACUS_CLICKED)
        .Highlighted()
        .HintAt(kAbacusSpot.x, kAbacusSpot.y - 0.02f),
    Step(CMP_ABACUS_COBWEB_FIRST + 2, SET_ARCHER, L"abacus_cobweb_3.png", kAbacusSpot,
         EV_SCENE_65_ABACUS_COBWEB_CLICKED, kHidden | kDisabled, 0.06f),
    Step(CMP_ABACUS_COBWEB_FIRST + 1, SET_ARCHER, L"abacus_cobweb_2.png", kAbacusSpot,
         EV_SCENE_65_ABACUS_COBWEB_CLICKED, kHidden | kDisabled, 0.06f),
    Step(CMP_ABACUS_COBWEB_FIRST, SET_ARCHER, L"abacus_cobweb_1.png", kAbacusSpot, EV_SCENE_65_ABACUS_COBWEB_CLICKED,
         0, 0.06f),
    Obj(14, SET_ARCHER, L"teapot_H.png", L"teapot_F.png", L"teapot", {-0.64f, 0.44f}),
    Obj(17, SET_SEAHORSE, L"camera_H.png", L"camera_F.png", L"camera", {-0.64f, 0.30f}),
    Obj(18, SET_ARCHER, L"telephone_H.png", L"telephone_F.png", L"telephone", {-0.46f, 0.44f}),
    Quad(8, SET_SEAHORSE, L"whip.png", L"whip.png", L"whip", {-0.46f, 0.30f}),
    Quad(1, SET_ARCHER, L"toy_cannon_H.png", L"toy_cannon_F.png", L"toy_cannon", {-0.28f, 0.44f}),
    Obj(5, SET_SEAHORSE, L"doll_H.png", L"doll_F.png", L"doll", {-0.28f, 0.30f}),
    Obj(15, SET_ARCHER, L"glass_eye.png", L"glass_eye.png", L"glass_eye", {-0.10f, 0.44f}),
    Obj(6, SET_SEAHORSE, L"chain_H.png", L"chain_F.png", L"chain", {-0.10f, 0.30f}).HintAt(-0.11f, 0.29f),
    Obj(20, SET_ARCHER, L"sewing_machine_H.png", L"sewing_machine_F.png", L"sewing_machine", {0.08f, 0.44f})
        .HintAt(0.09f, 0.43f),
    Obj(7, SET_SEAHORSE, L"domino_piece.png", L"domino_piece.png", L"domino_piece", {0.08f, 0.30f}),
    Obj(CMP_MEDALLION, SET_SEAHORSE, L"medallion_H.png", L"medallion_F.png", L"medallion", kMedallionSpot)
        .Flags(kPixelHit | kDisabled)
        .Click(EV_SCENE_65_MEDALLION_CLICKED)
        .Highlighted(),
    Step(CMP_MEDALLION_COBWEB_FIRST + 2, SET_SEAHORSE, L"medallion_cobweb_3.png", kMedallionSpot,
         EV_SCENE_65_MEDALLION_COBWEB_CLICKED, kHidden | kDisabled),
    Step(CMP_MEDALLION_COBWEB_FIRST + 1, SET_SEAHORSE, L"medallion_cobweb_2.png", kMedallionSpot,
         EV_SCENE_65_MEDALLION_COBWEB_CLICKED, kHidden | kDisabled),
    Step(CMP_MEDALLION_COBWEB_FIRST, SET_SEAHORSE, L"medallion_cobweb_1.png", kMedallionSpot,
         EV_SCENE_65_MEDALLION_COBWEB_CLICKED),
    Obj(3, SET_ARCHER, L"spyglass_H.png", L"spyglass_F.png", L"spyglass", {0.26f, 0.44f}),
    Obj(21, SET_SEAHORSE, L"sealing_wax.png", L"sealing_wax.png", L"sealing_wax", {0.26f, 0.30f}),
    Quad(22, SET_ARCHER, L"ring.png", L"ring.png", L"ring", {0.44f, 0.44f}),
    Obj(19, SET_SEAHORSE, L"brush_H.png", L"brush_F.png", L"brush", {0.44f, 0.30f}),
    Obj(16, SET_ARCHER, L"coffee_grinder_H.png", L"coffee_grinder_F.png", L"coffee_grinder", {0.62f, 0.44f})
        .HintAt(0.61f, 0.43f),
    Obj(26, SET_SEAHORSE, L"gas_lamp_H.png", L"gas_lamp_F.png", L"gas_lamp", {0.62f, 0.30f}).HintAt(0.61f, 0.29f),
    Quad(23, SET_ARCHER, L"flower_H.png", L"flower_F.png", L"flower", {-0.64f, 0.16f}),
    Obj(13, SET_SEAHORSE, L"coin_H.png", L"coin_F.png", L"coin", {-0.46f, 0.02f}),
    Quad(25, SET_ARCHER, L"protractor_H.png", L"protractor_F.png", L"protractor", {0.62f, 0.16f}),
    Quad(10, SET_SEAHORSE, L"spoon_H.png", L"spoon_F.png", L"spoon", {-0.28f, 0.02f}),
    Obj(24, SET_ARCHER, L"bug_H.png", L"bug_F.png", L"bug", {-0.64f, 0.02f}),
    Obj(4, SET_SEAHORSE, L"lady_shoe_H.png", L"lady_shoe_F.png", L"lady_shoe", {-0.10f, 0.02f}),
    Obj(12, SET_ARCHER, L"earring_H.png", L"earring_F.png", L"earring", {0.62f, -0.12f}),
    Step(CMP_GLUE, SET_SEAHORSE, L"glue_bottle_H.png", kGlueSpot, EV_SCENE_65_GLUE_CLICKED),
    Part(CMP_GLUE_CARRIED, SET_SEAHORSE, L"glue_bottle_F.png", kGlueSpot, kHidden | kDisabled),
    Part(CMP_STATUE_BASE, SET_SEAHORSE, L"statue_base.png", kStatueSpot),
    Statue(),
    Part(CMP_GLUE_SPREAD, SET_SEAHORSE, L"statue_glue_spread.png", {0.16f, 0.05f}, kHidden),
    cPictureRow{.id = CMP_TOP, .picture = L"statue_top_H.png", .at = CentreAt(kTopSpot.x, kTopSpot.y),
                .flags = kPixelHit, .click = EV_SCENE_65_STATUE_TOP_CLICKED, .hover = EV_CURSOR_HAND,
                .group = SET_SEAHORSE},
    cPictureRow{.id = CMP_TOP_CARRIED, .picture = L"statue_top_F.png", .at = CentreAt(kTopSpot.x, kTopSpot.y),
                .size = SizeOf(L"statue_top_H.png"), .flags = kHidden | kDisabled, .group = SET_SEAHORSE},
    Obj(2, SET_SEAHORSE, L"flask_H.png", L"flask_F.png", L"flask", {0.44f, -0.12f}),
    Obj(CMP_SEAHORSE, SET_SEAHORSE, L"seahorse_H.png", L"seahorse_F.png", L"seahorse", {0.26f, -0.355f}),
    Part(CMP_CUSHION_EMPTY, SET_ARCHER, L"pin_cushion_H.png", kCushionSpot),
    Cushion(),
    Part(CushionPin(1), SET_ARCHER, L"pin1_F.png", InCushion(1), kHidden | kDisabled),
    Step(LyingPin(1), SET_ARCHER, L"pin1_H.png", kPinSpots[0], EV_SCENE_65_PIN_CLICKED),
    Part(CushionPin(2), SET_ARCHER, L"pin2_F.png", InCushion(2), kHidden | kDisabled),
    Step(LyingPin(2), SET_ARCHER, L"pin2_H.png", kPinSpots[1], EV_SCENE_65_PIN_CLICKED),
    Part(CushionPin(3), SET_ARCHER, L"pin3_F.png", InCushion(3), kHidden | kDisabled),
    Step(LyingPin(3), SET_ARCHER, L"pin3_H.png", kPinSpots[2], EV_SCENE_65_PIN_CLICKED),
    Part(CushionPin(4), SET_ARCHER, L"pin4_F.png", InCushion(4), kHidden | kDisabled),
    Step(LyingPin(4), SET_ARCHER, L"pin4_H.png", kPinSpots[3], EV_SCENE_65_PIN_CLICKED),
    Part(CushionPin(5), SET_ARCHER, L"pin5_F.png", InCushion(5), kHidden | kDisabled),
    Step(LyingPin(5), SET_ARCHER, L"pin5_H.png", kPinSpots[4], EV_SCENE_65_PIN_CLICKED),
    Quad(CMP_ARCHER, SET_ARCHER, L"archer.png", L"archer.png", L"archer", {0.44f, -0.355f}),
    cPictureRow{.id = CMP_SHADOW, .picture = L"shadow_pass.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_GLOW, .picture = L"glow_pass.png", .at = AtOrigin(), .flags = kAdditive},
    cMeshRow{.id = CMP_WATER, .picture = L"water.png", .grid = kGrid, .at = CentreAt(kWaterCentre.x, kWaterCentre.y),
             .flags = kLinear},
    cPictureRow{.id = CMP_CAUSTICS, .picture = L"caustics.png", .at = CentreAt(kCausticsCentre.x, kCausticsCentre.y),
                .size = Pixels(1212, 681), .flags = kLinear | kNoHit},
};

// ---------------------------------------------------------------- what the bits restore, set by set

#define PIN_RULE(k)                                                                                               \
  constexpr cEffect kPin##k[] = {Hide(kRoom, LyingPin(k)), Disable(kRoom, LyingPin(k)), Show(kRoom, CushionPin(k))};
// Each use defines one array, kPin1 to kPin5, for a row of kRules. It describes the same end state
// that PinClicked leaves: the lying pin gone and dead to clicks, its twin in the cushion visible.
PIN_RULE(1)
PIN_RULE(2)
PIN_RULE(3)
PIN_RULE(4)
PIN_RULE(5)
#undef PIN_RULE
constexpr cEffect kCushionFull[] = {Hide(kRoom, CushionPin(1)), Hide(kRoom, CushionPin(2)), Hide(kRoom, CushionPin(3)),
                                    Hide(kRoom, CushionPin(4)), Hide(kRoom, CushionPin(5)),
                                    Hide(kRoom, CMP_CUSHION_EMPTY)};
// Returns the effect itself, so that OnRestore can still be chained to it in kStatueWhole.
constexpr cEffect Off(int id) { return Hide(kRoom, id); }
#define COBWEB_RULE(name, gone, next)                                                                             \
  constexpr cEffect name[] = {Hide(kRoom, gone), Disable(kRoom, gone), Show(kRoom, next), Enable(kRoom, next)};
// The rules form a chain: web 1 gone brings up web 2, web 2 gone brings up web 3, and the third
// names the object itself as next, which is what makes the abacus or the medallion clickable.
COBWEB_RULE(kAbacusWeb1, CMP_ABACUS_COBWEB_FIRST, CMP_ABACUS_COBWEB_FIRST + 1)
COBWEB_RULE(kAbacusWeb2, CMP_ABACUS_COBWEB_FIRST + 1, CMP_ABACUS_COBWEB_FIRST + 2)
COBWEB_RULE(kAbacusWeb3, CMP_ABACUS_COBWEB_FIRST + 2, CMP_ABACUS)
COBWEB_RULE(kMedallionWeb1, CMP_MEDALLION_COBWEB_FIRST, CMP_MEDALLION_COBWEB_FIRST + 1)
COBWEB_RULE(kMedallionWeb2, CMP_MEDALLION_COBWEB_FIRST + 1, CMP_MEDALLION_COBWEB_FIRST + 2)
COBWEB_RULE(kMedallionWeb3, CMP_MEDALLION_COBWEB_FIRST + 2, CMP_MEDALLION)
#undef COBWEB_RULE
constexpr cEffect kGlueOn[] = {Show(kRoom, CMP_GLUE_SPREAD).OnRestore(), Hide(kRoom, CMP_GLUE),
                               Disable(kRoom, CMP_GLUE), SceneStep(STEP_GLUE_ON)};
// The whole statue: the statue's top and base, the glue and the bottle
// gone into it (the steps fade them as they happen).
constexpr cEffect kStatueWhole[] = {Show(kRoom, CMP_STATUE).OnRestore(), Off(CMP_STATUE_BASE).OnRestore(),
                                    Off(CMP_TOP_CARRIED).OnRestore(),    Off(CMP_GLUE_SPREAD).OnRestore(),
                                    Hide(kRoom, CMP_TOP),               Disable(kRoom, CMP_TOP),
                                    Hide(kRoom, CMP_GLUE),              Disable(kRoom, CMP_GLUE)};
// A multi-step object not to be found in this game: its steps take no clicks.
constexpr cEffect kPinsOut[] = {Disable(kRoom, LyingPin(1)), Disable(kRoom, LyingPin(2)), Disable(kRoom, LyingPin(3)),
                                Disable(kRoom, LyingPin(4)), Disable(kRoom, LyingPin(5))};
// Disabled but not hidden, so the cobwebs stay in view as part of the room when the abacus is not
// among the objects asked for.
constexpr cEffect kAbacusOut[] = {Disable(kRoom, CMP_ABACUS_COBWEB_FIRST), Disable(kRoom, CMP_ABACUS_COBWEB_FIRST + 1),
                                  Disable(kRoom, CMP_ABACUS_COBWEB_FIRST + 2)};
constexpr cEffect kMedallionOut[] = {Disable(kRoom, CMP_MEDALLION_COBWEB_FIRST),
                                     Disable(kRoom, CMP_MEDALLION_COBWEB_FIRST + 1),
                                     Disable(kRoom, CMP_MEDALLION_COBWEB_FIRST + 2)};
// With both resting pieces dead to clicks, neither can be picked up, and the broken base simply
// stays in the room.
constexpr cEffect kStatueOut[] = {Disable(kRoom, CMP_GLUE), Disable(kRoom, CMP_TOP)};

// Second condition of the rules below: a saved bit of one set changes nothing while the other set
// is being played.
constexpr cBitTest kArcher = InGame(SET_ARCHER);
constexpr cBitTest kSeahorse = InGame(SET_SEAHORSE);
// The order of the rows matters, as later ones correct earlier ones. With the first two abacus
// bits set, the first rule shows web 2, the second hides it again and shows web 3; swapped, web 2
// would come back. For the same reason the full cushion follows the five pins it hides, and the
// rows for unlisted objects come last, to disable webs that an earlier row enabled.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_PIN_FIRST), kArcher, kPin1},
    {IsSet(BIT_PIN_FIRST + 1), kArcher, kPin2},
    {IsSet(BIT_PIN_FIRST + 2), kArcher, kPin3},
    {IsSet(BIT_PIN_FIRST + 3), kArcher, kPin4},
    {IsSet(BIT_PIN_FIRST + 4), kArcher, kPin5},
    {IsSet(BIT_CUSHION_FULL), kArcher, kCushionFull},
    {IsSet(BIT_ABACUS_COBWEB_FIRST), kArcher, kAbacusWeb1},
    {IsSet(BIT_ABACUS_COBWEB_FIRST + 1), kArcher, kAbacusWeb2},
    {IsSet(BIT_ABACUS_COBWEB_FIRST + 2), kArcher, kAbacusWeb3},
    {IsSet(BIT_GLUE_ON), kSeahorse, kGlueOn},
    {IsSet(BIT_STATUE_WHOLE), kSeahorse, kStatueWhole},
    {IsSet(BIT_MEDALLION_COBWEB_FIRST), kSeahorse, kMedallionWeb1},
    {IsSet(BIT_MEDALLION_COBWEB_FIRST + 1), kSeahorse, kMedallionWeb2},
    {IsSet(BIT_MEDALLION_COBWEB_FIRST + 2), kSeahorse, kMedallionWeb3},
    {NotListed(CMP_CUSHION), {}, kPinsOut},
    {NotListed(CMP_ABACUS), {}, kAbacusOut},
    {NotListed(CMP_MEDALLION), {}, kMedallionOut},
    {NotListed(CMP_STATUE), {}, kStatueOut},
};

// ---------------------------------------------------------------- the games, the steps, the pieces

// Each hunt is played while it is due and its reward still owed, the
// seahorse's first.
constexpr cHOGameRow kGames[] = {
    {.reward = ITEM_SEAHORSE, .group = SET_SEAHORSE, .forced = {CMP_MEDALLION, CMP_STATUE, CMP_SEAHORSE},
     .opens = IsSet(shared::kBlastRoomVisited)},
    {.reward = ITEM_ARCHER, .group = SET_ARCHER, .forced = {CMP_CUSHION, CMP_ABACUS, CMP_ARCHER},
     .opens = IsSet(shared::kStarInLock)},
};
// The cushion and the statue are found by their last step; the abacus and
// the medallion by a click once their cobwebs are off.
constexpr cHOStepRow kSteps[] = {
    {.object = CMP_CUSHION, .readyBit = BIT_CUSHION_FULL, .selfFind = true},
    {.object = CMP_STATUE, .readyBit = BIT_STATUE_WHOLE, .selfFind = true},
    {.object = CMP_ABACUS, .doneBit = BIT_ABACUS_CLICKED},
    {.object = CMP_MEDALLION, .doneBit = BIT_MEDALLION_CLICKED},
};
// The glue stays on the statue's edge with the pointer hidden until its
// dabs are spread; the top goes on only once the glue is there.
constexpr cCarriedPieceRow kPieces[] = {
    {.pickEvent = EV_SCENE_65_GLUE_CLICKED, .pieces = {CMP_GLUE_CARRIED}, .rest = CMP_GLUE, .target = kGlueTarget,
     .holdOnPlace = true, .dropBelow = kDropLine, .home = kGlueSpot, .glideEase = 110,
     .returnedEvent = EV_SCENE_65_GLUE_RETURNED, .sound = SND_GLUE_UP},
    {.pickEvent = EV_SCENE_65_STATUE_TOP_CLICKED, .pieces = {CMP_TOP_CARRIED}, .rest = CMP_TOP, .polygon = kTopTarget,
     .dropBelow = kDropLine, .home = kTopSpot, .glideEase = 110, .returnedEvent = EV_SCENE_65_STATUE_TOP_RETURNED,
     .sound = SND_TOP_UP},
};
// The windows whose click is a step and not a find: the twelve Step rows and the statue's top. A
// new step window has to be added here as well as in kRows.
constexpr int kHandCursors[] = {LyingPin(1), LyingPin(2), LyingPin(3), LyingPin(4), LyingPin(5),
                                CMP_GLUE, CMP_TOP, CMP_MEDALLION_COBWEB_FIRST, CMP_MEDALLION_COBWEB_FIRST + 1,
                                CMP_MEDALLION_COBWEB_FIRST + 2, CMP_ABACUS_COBWEB_FIRST, CMP_ABACUS_COBWEB_FIRST + 1,
                                CMP_ABACUS_COBWEB_FIRST + 2};

// Two ranges because 120177 lies between them and belongs to neither.
constexpr cIdRange kOwnIds[] = {{120175, 120176}, {120178, 120188}};

constexpr cSceneValues kValues{
    .scene = 65,
    .location = LOCATION,
    .mapPage = 3,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_46,
    .hiddenObjectBack = true,
    .tracks = {SND_TRACK_RAZORS_EDGE, SND_TRACK_PUPPETEER, SND_TRACK_FALSE_CALM, -1, -1, -1},
    .ambience = SND_AMBIENCE_44_CRYPT,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 12,
    .folder = L"data/scene65/",
    .mapQueryLine = 842,
    .cancelOwnIds = true,
    .rows = kRows,
    .rules = kRules,
    .ownIds = kOwnIds,
};

// The order of kPieces is part of the contract: PIECE_GLUE and PIECE_TOP index it in MayPlace and
// name the same pieces in Released and GlueStep.
constexpr cHOValues kHO{.host = SCENE_46, .games = kGames, .owedGames = true, .steps = kSteps, .pieces = kPieces,
                        .handCursors = kHandCursors};

}  // namespace

cScene65::cScene65() : cHOGameCartridge(kValues, kHO) {}

// ---------------------------------------------------------------- Load and Activate

void cScene65::AfterBuild() {
  iGUIComponent* caustics = Component(kRoom, CMP_CAUSTICS);
  // Minus 27 degrees turned into radians, about -0.471.
  caustics->SetRotation(-27.0f * std::numbers::pi_v<float> / 180.0f);
  caustics->SetBlendMode(true, true, false, false);
  waterMesh = Mesh(kRoom, CMP_WATER);
  // Makes room for 32 x 32 = 1024 rest positions before they are copied. RippleWater adds its sway
  // to these and not to the current vertices, so the surface cannot drift away over time.
  waterRest.assign(size_t(kGrid) * kGrid, D3DXVECTOR3{});
  if (waterMesh) CopyRestVertices(waterMesh, waterRest);
}

void cScene65::ActivateGame() {
  // The pins' bits outlast a visit, so the cushion's hint is worked out afresh from them here.
  PointAtNextPin();
  // A shift of -500 spread over 100000 seconds is a slow drift of 0.005 a second, and at nearly 28
  // hours it outlasts a visit.
  Component(kRoom, CMP_CAUSTICS)->GetTransform()->ScrollTexCoords(Vec2(-500.0f, 0.0f), 100000.0f, -1, -1);
}

// Reached through the SceneStep in kGlueOn. The statue's next need is then its top, so its hint
// leaves the glue bottle.
void cScene65::RuleStep(int step) {
  if (step == STEP_GLUE_ON) SetHintPoint(CMP_STATUE, kTopSpot);
}

// The cushion's hint goes to the first pin still lying about.
void cScene65::PointAtNextPin() {
  // Pins count from 1, their bits and spots from 0. With pins 1 and 2 placed, k = 3 is the first
  // clear bit and the hint goes to kPinSpots[2]. A pin in flight still counts as lying, since its
  // bit is set on landing. With all five placed the hint is left as it was.
  for (int k = 1; k <= 5; ++k) {
    if (Bit(BIT_PIN_FIRST + k - 1)) continue;
    SetHintPoint(CMP_CUSHION, kPinSpots[k - 1]);
    return;
  }
}

// ---------------------------------------------------------------- Update

// Row 0 sways only sideways; row and column 32 of the vertices stay.
void cScene65::UpdateGame(float /*t*/) { RippleWater(); }

void cScene65::RippleWater() {
  // Updated before the early return, so the clock keeps pace even when there is no mesh to move.
  waterClock.Update();
  if (!waterMesh || waterRest.empty()) return;
  const float t = waterClock.GetTime();
  // The sideways sway depends on the column alone, the upward one on the row.
  std::array<float, kGrid> sideways;
  // Worked out once per column, 32 sines in place of 1024. The sway repeats about every 2.1
  // seconds, and the phase step of 1.4 puts a full wave across roughly 4.5 columns.
  for (int j = 0; j < kGrid; ++j) sideways[size_t(j)] = 0.002f * std::sin(3 * t + 1.4f * float(j));
  for (int i = 0; i < kGrid; ++i) {
    // The power term is 0 for row 0, which pins its height, then rises steeply: about 0.71 at row
    // 1, 0.93 at row 16 and almost 1 at row 31. The effect is a still edge with nearly full motion
    // right beside it.
    const float upwards = 0.002f * std::cos(4 * t + 1.4f * float(i)) * std::pow(float(i) / kGrid, 0.1f);
    for (int j = 0; j < kGrid; ++j) {
      // Row by row with a stride of 32: row 2, column 5 is entry 69.
      const D3DXVECTOR3& v = waterRest[size_t(i) * kGrid + size_t(j)];
      waterMesh->SetVertex(i, j, v.x + sideways[size_t(j)], v.y + upwards, v.z);
    }
  }
}

// ---------------------------------------------------------------- the steps

void cScene65::HandleGameEvent(int id, void* extraData, int extraDesc) {
  // True means that the event was one of the room's own, even if a busy scene ignored it, so the
  // idle answer is tried just for the rest.
  if (HandleSteps(id, extraData, extraDesc)) return;
  if (id == EV_IDLE_TICK) AnswerIdleTick();
}

bool cScene65::HandleSteps(int id, void* extraData, int extraDesc) {
  // Meaningful for the events that carry a window. The mouse release and the glue step do not use
  // it.
  iGUIComponent* clicked = static_cast<iGUIComponent*>(extraData);
  switch (id) {
    case EV_SCENE_65_PIN_CLICKED:
      // PinClicked uses the pointer without a test of its own, so an empty click has to stop here.
      if (!clicked || IsBusy()) return true;
      PinClicked(clicked);
      // The delay equals the flight time in PinClicked, so the bit is set as the pin reaches the
      // cushion. Change both together.
      Post(EV_SCENE_65_PIN_PLACED).Data(clicked).Desc(extraDesc).After(0.25f);
      return true;
    case EV_SCENE_65_PIN_PLACED:
      PinPlaced(clicked);
      return true;
    case EV_SCENE_65_ABACUS_COBWEB_CLICKED:
      // The busy test belongs to the click alone; once posted, the removal goes through on the
      // next pass without asking again.
      if (!IsBusy()) Post(EV_SCENE_65_ABACUS_COBWEB_REMOVED).Data(clicked).Desc(extraDesc).NextPass();
      return true;
    case EV_SCENE_65_MEDALLION_COBWEB_CLICKED:
      if (!IsBusy()) Post(EV_SCENE_65_MEDALLION_COBWEB_REMOVED).Data(clicked).Desc(extraDesc).NextPass();
      return true;
    case EV_SCENE_65_ABACUS_COBWEB_REMOVED:
    case EV_SCENE_65_MEDALLION_COBWEB_REMOVED:
      // One handler serves both piles, as the cobweb's id tells which it came from.
      CobwebRemoved(clicked);
      return true;
    case EV_SCENE_65_ABACUS_CLICKED:
    case EV_SCENE_65_MEDALLION_CLICKED:
      // Freed, the object asks the find like any other click.
      OfferFind(clicked, extraDesc);
      return true;
    case EV_MOUSE_LEFT_UP:
      // Any release of the button arrives here, whether or not something was carried, so Released
      // goes by the state of the pieces.
      Released();
      return true;
    case EV_SCENE_65_GLUE_STEP:
      // The description carries the number of the dab, 0 to 4, or 5 for the end.
      GlueStep(extraDesc);
      return true;
    default:
      return false;
  }
}

// The pin flies into the cushion; pins do not make the scene busy, so
// several can fly at once.
void cScene65::PinClicked(iGUIComponent* pin) {
  RestartSound(SND_PIN);
  pin->GetTransform()->Fade(1.0f, 0.0f, 0.1f, -1);
  // Disabled at once, so a second click cannot start the same pin again during its flight.
  pin->SetVisible(false)->SetEnabled(false);
  // The twin already has its final place in the cushion. The flight therefore starts from the
  // lying pin's centre and ends at the twin's own, read before the move begins.
  iGUIComponent* inCushion = Component(kRoom, pin->GetId() - 1)->SetVisible(true);
  cGUITransform* t = inCushion->GetTransform();
  t->MoveTo(CentreOf(pin), CentreOf(inCushion), 0.25f, -1, kEaseQuadIn, true);
  t->Fade(0.0f, 1.0f, 0.25f, -1);
}

void cScene65::PinPlaced(iGUIComponent* pin) {
  const int id = pin ? pin->GetId() : -1;
  // Accepts the five lying pins and nothing else: the offset must be 0, 2, 4, 6 or 8. Offset 2 is
  // pin 2 and sets BIT_PIN_FIRST + 1. A missing pin gives id -1 and sets no bit.
  if (id >= LyingPin(1) && id <= LyingPin(5) && (id - LyingPin(1)) % 2 == 0)
    SetOwnBit(BIT_PIN_FIRST + PinOf(id) - 1);
  // Has to follow the bit, or the hint would stay on the pin that has just landed.
  PointAtNextPin();
  // Pins may land in any order, so the test is for five set bits and not for a particular last
  // pin.
  for (int k = 1; k <= 5; ++k)
    if (!Bit(BIT_PIN_FIRST + k - 1)) return;
  // BIT_CUSHION_FULL is the cushion's readyBit in kSteps; testing it keeps the cushion from being
  // reported ready again.
  if (!Bit(BIT_CUSHION_FULL)) ObjectReady(CMP_CUSHION);
}

// Only the top cobweb of a pile takes clicks; each off shows the next.
void cScene65::CobwebRemoved(iGUIComponent* cobweb) {
  if (!cobweb) return;
  const int id = cobweb->GetId();
  const bool abacus = id >= CMP_ABACUS_COBWEB_FIRST && id <= CMP_ABACUS_COBWEB_FIRST + 2;
  const int first = abacus ? CMP_ABACUS_COBWEB_FIRST : CMP_MEDALLION_COBWEB_FIRST;
  // An id outside the abacus range is taken for a medallion web, and this turns away one that fits
  // neither pile.
  if (id < first || id > first + 2) return;
  cobweb->SetVisible(false)->SetEnabled(false);
  // Cobwebs and bits run in the same order: the medallion's second web has offset 1 and sets the
  // second medallion bit, whose rule brings up the third web. The last bit of a pile frees the
  // object.
  SetOwnBitWithSound((abacus ? BIT_ABACUS_COBWEB_FIRST : BIT_MEDALLION_COBWEB_FIRST) + (id - first), SND_COBWEB);
}

// A release that the pieces took: the glue landing on the statue's edge,
// or the top set onto the glued statue.
void cScene65::Released() {
  // The glue reaches Holding and not Placed because its row asks for holdOnPlace. It stays so
  // until GlueStep finishes it, and releases in between would start the dabs again without the
  // test of the bit.
  if (Piece(PIECE_GLUE).State() == cCarriedPiece::eState::Holding && !Bit(BIT_GLUE_ON)) {
    // Setting the bit is what opens the way for the top in MayPlace; its rule also retires the
    // resting bottle and moves the statue's hint.
    SetOwnBitWithSound(BIT_GLUE_ON, SND_GLUE_ON);
    iGUIComponent* glue = Component(kRoom, CMP_GLUE_SPREAD)->SetVisible(true);
    glue->GetTransform()->Fade(0.0f, 1.0f, 0.4f, -1);
    // Starts the chain at dab 0; GlueStep posts the following ones itself.
    Post(EV_SCENE_65_GLUE_STEP).Desc(0);
  }
  if (Piece(PIECE_TOP).State() == cCarriedPiece::eState::Placed && !Bit(BIT_STATUE_WHOLE)) StatueWhole();
}

bool cScene65::MayPlace(const cCarriedPiece& piece) {
  // Tells the piece by the address of its row, so this holds as long as Row() refers to the entry
  // in kPieces and not to a copy. The glue may be placed at any time, the top once BIT_GLUE_ON is
  // set.
  return &piece.Row() != &kPieces[PIECE_TOP] || Bit(BIT_GLUE_ON);
}

// Five dabs of glue, then the bottle is gone for good and the pointer back.
void cScene65::GlueStep(int step) {
  iGUIComponent* bottle = Component(kRoom, CMP_GLUE_CARRIED);
  if (step >= 0 && step < 5) {
    // A move takes 0.15 seconds and the next step comes after 0.16, so one dab ends before another
    // begins. Five of them bring step 5 after about 0.8 seconds. kGluePoints needs an entry for
    // every step from 0 to 4.
    bottle->GetTransform()->MoveTo(CentreOf(bottle), kGluePoints[step], 0.15f, -1, kEaseProgress, true);
    Post(EV_SCENE_65_GLUE_STEP).Desc(step + 1).After(0.16f);
    return;
  }
  if (step != 5) return;
  // Ends the hold before the bottle moves off, so the farewell flight is no longer tied to the
  // pointer.
  Piece(PIECE_GLUE).Finish();
  bottle->SetEnabled(false);
  cGUITransform* t = bottle->GetTransform();
  t->MoveTo(CentreOf(bottle), kGlueGone, 0.4f, -1, kEaseQuadInThenLinear, true);
  t->Fade(1.0f, 0.0f, 0.4f, -1);
}

// Called from Released while BIT_STATUE_WHOLE is still clear. The matching effects in kStatueWhole
// are marked OnRestore, which leaves the fades here undisturbed and gives the same end state on a
// later visit.
void cScene65::StatueWhole() {
  // The carried top fades out over the same 0.4 seconds in which the whole statue fades in, so one
  // seems to turn into the other.
  Component(kRoom, CMP_TOP_CARRIED)->GetTransform()->Fade(1.0f, 0.0f, 0.4f, -1);
  iGUIComponent* statue = Component(kRoom, CMP_STATUE)->SetVisible(true)->SetEnabled(true);
  for (int id : {CMP_STATUE_BASE, CMP_GLUE_SPREAD}) Component(kRoom, id)->SetVisible(false)->SetEnabled(false);
  statue->GetTransform()->Fade(0.0f, 1.0f, 0.4f, -1);
  // Comes last, when the statue is visible and enabled. It counts as found from here without a
  // click, as its row in kSteps has selfFind.
  ObjectReady(CMP_STATUE);
}

REGISTER_CARTRIDGE(cScene65, CART_SCENE_65)
