/*
 * Runs a hidden-object room built from constant tables, where three of the finds must be prepared
 * first: ice cubes from a tray put into the freezer, a canape speared piece by piece on a stick,
 * and whipped cream made over a cup. A dolphin is uncovered by lifting three covers off a bowl.
 * Input arrives in HandleGameEvent, which passes it through the handlers until one claims it. They
 * play sounds and fades and set progress bits, and the rules turn those bits into what is shown
 * and clickable, both during play and on a later visit. The fades chain through their end events,
 * so their order matters.
 */
#include "game/scenes/floor1_kitchen/cScene67.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene67;

namespace {

constexpr int kRoom = MENU_SCENE_67;
constexpr int kDolphinSet = SET_DOLPHIN;
constexpr int kFuseSet = SET_FUSE;

// The freezer, and where the carried pieces are let go of by themselves.
constexpr Rect4f kFreezer{-0.7435f, 0.5781f, -0.0504f, 0.3601f};
// World y grows upwards, so this is a line low in the picture, near design row 616. The three rows
// of kPieces share it.
constexpr float kLetGoBelow = -0.3481f;
// Corners are left, top, right, bottom. Each of the three spots is centred on its piece's picture
// in kRows: here (-0.5736 - 0.3751) / 2 = -0.47435 and (0.4864 + 0.3691) / 2 = 0.42775, the place
// of CMP_SALAMI. Move a picture and its spot together, or the stick will spear beside the piece.
constexpr Rect4f kSalamiSpot{-0.5736f, 0.4864f, -0.3751f, 0.3691f};
constexpr Rect4f kTomatoSpot{0.1451f, 0.1887f, 0.3511f, 0.0654f};
constexpr Rect4f kCheeseSpot{-0.3481f, -0.1842f, -0.1466f, -0.3015f};
// Where the whipper has to be let go; it encloses kCup, the centre of the empty cup.
constexpr Vec2 kCupPolygon[] = {
    {0.4653f, 0.0669f}, {0.5195f, 0.0925f}, {0.5721f, 0.0519f}, {0.5405f, -0.0594f}, {0.4683f, -0.0504f}};

constexpr Vec2 kTrayHome{0.2218f, 0.4473f};
// Shared by the freezer's ice, the ice cubes to be found and their later hint point, so the fading
// find covers the ice already lying there.
constexpr Vec2 kIceInFreezer{-0.2954f, 0.4894f};
constexpr Vec2 kStickHome{0.5961f, -0.0955f};    // design pixel (909, 448)
constexpr Vec2 kWhipperHome{-0.0459f, 0.2503f};  // design pixel (482, 218)
constexpr Vec2 kWhipping{0.5119f, 0.0459f};
// The cream's row first hints at (-0.0459, 0.2503), which is kWhipperHome, as the whipper is what
// the player needs then. This point replaces it once there is cream in the cup.
constexpr Vec2 kCreamHint{0.4894f, -0.0549f};
constexpr Vec2 kCup{0.4999f, 0.0068f};
constexpr Vec2 kFoam{0.4909f, -0.0459f};
constexpr Vec2 kBowl{-0.4157f, 0.1526f};
constexpr Vec2 kStraw{0.0714f, -0.1286f};
// An octagon reaching 0.0225 from kStraw in x and in y; it has to be moved along with kStraw.
constexpr Vec2 kStrawPolygon[] = {{0.0564f, -0.1061f}, {0.0789f, -0.1061f}, {0.0939f, -0.1211f}, {0.0939f, -0.1361f},
                                  {0.0789f, -0.1511f}, {0.0564f, -0.1511f}, {0.0489f, -0.1361f}, {0.0489f, -0.1211f}};
// The bowl and its covers share one hit area.
constexpr Vec2 kBowlQuad[] = {{-0.4157f, 0.1976f}, {-0.3707f, 0.1526f}, {-0.4157f, 0.1076f}, {-0.4607f, 0.1526f}};
// Where the freezer's cold vapour rises.
constexpr Vec2 kVapourPolygon[] = {
    {-0.5165f, 0.5781f}, {-0.6638f, 0.5375f}, {-0.6473f, 0.3481f}, {-0.1571f, 0.4744f}, {-0.1195f, 0.5781f}};
constexpr float kIceFade = 1.0f;
constexpr float kFoamFade = 3.0f;
// Used for the whipper fading out and for the cream fading in, so that both end together and the
// foam beneath can be hidden without a visible jump.
constexpr float kWhipperFade = 0.5f;

// Work a rule cannot express as a plain show, hide or enable. An effect names the step through
// SceneStep and RuleStep carries it out.
enum eStep : int { STEP_ICE_HINT, STEP_CANAPE_AT_HOME, STEP_CREAM_HINT, STEP_VAPOUR, STEP_DOLPHIN_SET };

// ---------------------------------------------------------------- the refrigerator

// A plain object: its picture "<name>_1_H.png", its found picture
// "<name>_0_F.png", hit where it is opaque, found by its click.
#define OBJECT(id, group, name, x, y) HOObject(id, group, HO_OBJECT_PICTURES(_1_H, _0_F, name), CentreAt(x, y))
// An object of one picture, which it also shows when found.
#define SINGLE(id, group, picture, key, x, y) HOObject(id, group, picture, picture, key, CentreAt(x, y))

// A picture without a click event. Spearing tests the pointer against rectangles instead, so the
// pieces on the table need none.
constexpr cPictureRow Piece(int id, const wchar_t* picture, Vec2 at, unsigned flags = 0, int group = 0) {
  return {.id = id, .picture = picture, .at = CentreAt(at.x, at.y), .flags = flags, .group = group};
}
// Adds kPixelHit to the flags and the hand cursor on hover. The doors pass an explicit size, while
// the tray, the stick and the whipper leave it empty.
constexpr cPictureRow Clickable(int id, const wchar_t* picture, cPlace at, cSize size, int click, int group,
                                unsigned flags = 0) {
  return {.id = id, .picture = picture, .at = at, .size = size, .flags = kPixelHit | flags, .click = click,
          .hover = EV_CURSOR_HAND, .group = group};
}

constexpr const wchar_t* kWhippingFrames[] = {L"cream_whipper_anim_0.png", L"cream_whipper_anim_1.png"};
// Rows flagged kHidden wait for a rule or a handler to show them. The carried stick, its three
// pieces and the whole canape start at the same centre, kStickHome, because their pictures are
// laid over one another by centre alone; the bowl, its covers and the dolphin share kBowl in the
// same way.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACKGROUND, .picture = L"back.jpg", .at = AtOrigin()},
    OBJECT(OBJ_WAFER, 0, wafer, 0.4007f, -0.0549f),
    HOObject(OBJ_STRAW, 1, L"straw_1_H.png", L"straw_0_F.png", L"straw", CentreAt(kStraw.x, kStraw.y))
        .HitPolygon(kStrawPolygon),
    OBJECT(OBJ_ONION, 1, onion, 0.1977f, -0.2503f),
    OBJECT(OBJ_SUSHKA, 0, sushka, -0.3556f, 0.2789f),
    OBJECT(OBJ_FISH, 0, fish, -0.548f, 0.1872f),
    OBJECT(OBJ_FOIL, 1, foil, -0.5255f, 0.1436f),
    HOObject(OBJ_CHICKEN, 0, L"chicken_1_H.png", L"chicken_0_F.png", L"chicken", At(-0.4187f, 0.5886f))
        .HintAt(-0.3887f, 0.5676f),
    OBJECT(OBJ_OLIVES, 1, olives, 0.3165f, -0.3255f),
    OBJECT(OBJ_BUTTER, 1, butter, -0.1797f, 0.539f),
    OBJECT(OBJ_ICE_CREAM, 0, ice_cream, 0.1872f, 0.1977f),
    OBJECT(OBJ_GINGER_MAN, 1, ginger_man, -0.4939f, 0.0985f),
    OBJECT(OBJ_PUMPKIN, 0, pumpkin, -0.5255f, -0.1225f),
    OBJECT(OBJ_CARROT, 1, carrot, -0.4668f, -0.1917f),
    OBJECT(OBJ_BEER, 0, beer, -0.53f, 0.4954f),
    OBJECT(OBJ_KIWI, 0, kiwi, -0.4488f, -0.3759f).HintAt(-0.4488f, -0.4142f),
    SINGLE(OBJ_CUCUMBER, 0, L"cucumber_H.png", L"cucumber", -0.1646f, -0.3135f),
    OBJECT(OBJ_CABBAGE, 1, cabbage, -0.2909f, -0.3436f),
    HOObject(OBJ_WICK, 1, L"wick_1_H.png", L"wick_0_F.png", L"wick", CentreAt(-0.094f, -0.3842f)),
    OBJECT(OBJ_STRAWBERRY, 0, strawberry, 0.1481f, 0.1f),
    OBJECT(OBJ_PEAR, 1, pear, -0.5345f, -0.2278f),
    HOObject(OBJ_CORN, 1, L"corn_1.png", L"corn_0_F.png", L"corn", CentreAt(-0.5886f, 0.4473f)),
    OBJECT(OBJ_CHOCOLATE, 0, chocolate, 0.2323f, 0.0639f),
    OBJECT(OBJ_GARLIC_PRESS, 1, garlic_press, 0.2097f, 0.0068f),
    Piece(CMP_FREEZER_ICE, L"icecubes1.png", kIceInFreezer, kHidden),
    HOObject(OBJ_ICE_CUBES, kDolphinSet, L"icecubes2.png", nullptr, L"icecubes", CentreAt(kIceInFreezer.x, kIceInFreezer.y))
        .Flags(kPixelHit | kHidden | kDisabled)
        .Click(EV_SCENE_67_ICE_CLICKED)
        .Highlighted()
        .HintAt(0.2278f, 0.4593f),
    SINGLE(OBJ_PLUMS, 0, L"plum_H.png", L"plums", 0.3075f, 0.3917f),
    OBJECT(OBJ_PUDDING, 1, pudding, 0.3736f, 0.3511f),
    OBJECT(OBJ_EGGS, 0, eggs, 0.4909f, 0.2368f),
    Piece(CMP_SALAMI, L"kanape_salami.png", {-0.47435f, 0.42775f}, 0, kFuseSet),
    Piece(CMP_TOMATO, L"kanape_tomato.png", {0.2481f, 0.12705f}, 0, kFuseSet),
    Piece(CMP_CHEESE, L"kanape_cheese.png", {-0.24735f, -0.24285f}, 0, kFuseSet),
    cPictureRow{.id = CMP_BOWL, .picture = L"dolphin_bowl_base.png", .at = CentreAt(kBowl.x, kBowl.y),
                .click = EV_SCENE_67_BOWL_CLICKED},
    HOObject(OBJ_DOLPHIN, kDolphinSet, L"dolphin_F.png", nullptr, L"dolphin", CentreAt(kBowl.x, kBowl.y))
        .Highlighted(),
    cPictureRow{.id = CMP_COVER_BOTTOM, .picture = L"dolphin_bowl_layer1.png", .at = CentreAt(kBowl.x, kBowl.y),
                .click = EV_SCENE_67_BOWL_CLICKED},
    cPictureRow{.id = CMP_COVER_MIDDLE, .picture = L"dolphin_bowl_layer2.png", .at = CentreAt(kBowl.x, kBowl.y),
                .click = EV_SCENE_67_BOWL_CLICKED},
    cPictureRow{.id = CMP_COVER_TOP, .picture = L"dolphin_bowl_layer3.png", .at = CentreAt(kBowl.x, kBowl.y),
                .click = EV_SCENE_67_BOWL_CLICKED, .hover = EV_CURSOR_HAND},
    SINGLE(OBJ_POMEGRANATE, 1, L"pomegranate_H.png", L"pomegranate", -0.3315f, 0.0985f),
    SINGLE(OBJ_HONEY, 0, L"honey_H.png", L"honey", -0.4187f, 0.0444f),
    Piece(CMP_EMPTY_CUP, L"cream_cup_1_H.png", kCup, 0, kFuseSet),
    HOObject(OBJ_WHIPPED_CREAM, kFuseSet, L"cream_cup_0_F.png", nullptr, L"whipped_cream", CentreAt(kCup.x, kCup.y))
        .Flags(kPixelHit | kHidden)
        .Click(EV_SCENE_67_CREAM_CLICKED)
        .Highlighted()
        .HintAt(-0.0459f, 0.2503f),
    OBJECT(OBJ_JAM, 0, jam, 0.5059f, -0.1346f),
    cEmitterRow{.id = CMP_VAPOUR, .picture = L"data/ui/smoke128.dds", .area = {0.5f, 0.25f},
                .centre = {-0.3861f, 0.4518f}, .life = {5.5f, 6.5f}, .startSize = {0.07f, 0.09f},
                .endSize = {0.11f, 0.12f}, .speedMin = {0.015f, -0.01f}, .speedMax = {0.02f, -0.015f},
                .fade = {0.2f, 0.8f}, .rate = 50, .colour = {220.0f, 253.0f, 253.0f}, .maxParticles = 1024,
                .alpha = 0.1f, .flags = kNormalBlend, .polygon = kVapourPolygon},
    cEmitterRow{.id = CMP_VAPOUR_BURST, .picture = L"data/ui/smoke128.dds", .area = {0.5f, 0.25f},
                .centre = {-0.3861f, 0.4518f}, .life = {3.0f, 4.0f}, .startSize = {0.07f, 0.09f},
                .endSize = {0.11f, 0.12f}, .speedMin = {0.02f, -0.01f}, .speedMax = {0.07f, -0.05f},
                .fade = {0.2f, 0.8f}, .burstPeriod = 100000.0f, .burst = 200, .colour = {220.0f, 253.0f, 253.0f},
                .maxParticles = 1024, .alpha = 0.1f, .flags = kNormalBlend, .polygon = kVapourPolygon,
                .randomStartAge = true},
    Clickable(CMP_LEFT_DOOR_CLOSED, L"door_left_closed.png", OnPixel(247, 77), Pixels(470, 150),
              EV_SCENE_67_LEFT_DOOR_CLICKED, 2),
    Clickable(CMP_TRAY, L"icecubes0.png", CentreAt(kTrayHome.x, kTrayHome.y), {}, EV_SCENE_67_TRAY_CLICKED, 0),
    Clickable(CMP_RIGHT_DOOR_CLOSED, L"door_right_closed.png", OnPixel(760, 120), Pixels(280, 240),
              EV_SCENE_67_RIGHT_DOOR_CLICKED, 2),
    Clickable(CMP_STICK, L"kanape_stick.png", CentreAt(kStickHome.x, kStickHome.y), {}, EV_SCENE_67_STICK_CLICKED,
              kFuseSet),
    Clickable(CMP_WHIPPER, L"cream_whipper_H.png", CentreAt(kWhipperHome.x, kWhipperHome.y), {},
              EV_SCENE_67_WHIPPER_CLICKED, kFuseSet),
    cFlipbookRow{.id = CMP_WHIPPING, .frames = kWhippingFrames, .duration = 0.2f,
                 .at = CentreAt(kWhipperHome.x, kWhipperHome.y), .flags = kHidden, .group = kFuseSet},
    Piece(CMP_FOAM, L"cream_foam.png", kFoam, kHidden, kFuseSet),
    Piece(CMP_CARRIED_STICK, L"kanape_combo_stick.png", kStickHome, kHidden, kFuseSet),
    Piece(CMP_CARRIED_SALAMI, L"kanape_combo_salami.png", kStickHome, kHidden, kFuseSet),
    Piece(CMP_CARRIED_TOMATO, L"kanape_combo_tomato.png", kStickHome, kHidden, kFuseSet),
    Piece(CMP_CARRIED_CHEESE, L"kanape_combo_cheese.png", kStickHome, kHidden, kFuseSet),
    // Once assembled it is offered the find until it is taken, and takes
    // a click besides, so that a refused find never leaves it out of reach.
    HOObject(OBJ_CANAPE, kFuseSet, L"kanape_combo_all.png", nullptr, L"kanape", CentreAt(kStickHome.x, kStickHome.y))
        .Flags(kPixelHit | kHidden | kDisabled)
        .Highlighted()
        .HintAt(kStickHome.x, kStickHome.y),
    cPictureRow{.id = CMP_SHADOW, .picture = L"shadow_pass.png", .at = AtOrigin(), .flags = kNoHit, .group = 2},
    cPictureRow{.id = CMP_LEFT_DOOR_OPEN, .picture = L"door_left_opened.png", .at = OnPixel(20, 150),
                .size = Pixels(40, 300), .flags = kHidden, .click = EV_SCENE_67_LEFT_DOOR_CLICKED, .group = 2},
    cPictureRow{.id = CMP_RIGHT_DOOR_OPEN, .picture = L"door_right_opened.png", .at = OnPixel(994, 150),
                .size = Pixels(60, 300), .flags = kHidden, .click = EV_SCENE_67_RIGHT_DOOR_CLICKED, .group = 2},
};
#undef OBJECT
#undef SINGLE

// ---------------------------------------------------------------- the games and the steps

// Each set is played while it is due and its reward still owed, the
// dolphin's first.
constexpr cHOGameRow kGames[] = {
    {.reward = REWARD_DOLPHIN, .group = kDolphinSet, .forced = {OBJ_ICE_CUBES, OBJ_DOLPHIN},
     .opens = IsSet(shared::kColourBlocksSolved)},
    {.reward = REWARD_FUSE, .group = kFuseSet, .forced = {OBJ_CANAPE, OBJ_WHIPPED_CREAM, OBJ_WICK},
     .opens = IsSet(shared::kBlastRoomVisited)},
};

// Links the prepared finds to their progress bits. The handlers name just the object, in
// ObjectReady and OfferFind, while kRules is keyed on the bits given here, so a changed bit has to
// be changed in both tables. The canape has no doneBit and no click event in its row: selfFind has
// it offered without waiting for a click.
constexpr cHOStepRow kSteps[] = {
    {.object = OBJ_ICE_CUBES, .readyBit = BIT_TRAY_PLACED, .doneBit = BIT_ICE_CLICKED},
    {.object = OBJ_CANAPE, .readyBit = BIT_CANAPE_READY, .selfFind = true},
    {.object = OBJ_WHIPPED_CREAM, .readyBit = BIT_CREAM_WHIPPED, .doneBit = BIT_CREAM_CLICKED},
};

// The tray is aimed at a rectangle and the whipper at a polygon. The stick has neither, since
// StickReleased judges its releases. What is clicked and what is carried may differ: CMP_STICK is
// the trigger for CMP_CARRIED_STICK, and the resting CMP_WHIPPER gives way to the flipbook
// CMP_WHIPPING.
constexpr cCarriedPieceRow kPieces[] = {
    {.pickEvent = EV_SCENE_67_TRAY_CLICKED, .pieces = {CMP_TRAY}, .target = kFreezer, .dropBelow = kLetGoBelow,
     .home = kTrayHome, .glideEase = kEaseCubicInOut, .returnedEvent = EV_SCENE_67_TRAY_RETURNED,
     .placedEvent = EV_SCENE_67_TRAY_PLACED, .sound = SND_TRAY_PICKED, .missLine = L"traymiss",
     .refusedLine = L"trayshut"},
    // The stick is let go by the scene (it spears a piece on each release
    // over one); the pieces on it follow it.
    {.pickEvent = EV_SCENE_67_STICK_CLICKED, .pieces = {CMP_CARRIED_STICK}, .trigger = CMP_STICK, .releaseEvent = -1,
     .dropBelow = kLetGoBelow, .home = kStickHome, .glideEase = kEaseCubicInOut, .returnedEvent = EV_SCENE_67_STICK_RETURNED,
     .droppedEvent = EV_SCENE_67_STICK_DROPPED, .sound = SND_STICK_PICKED},
    {.pickEvent = EV_SCENE_67_WHIPPER_CLICKED, .pieces = {CMP_WHIPPING}, .rest = CMP_WHIPPER, .polygon = kCupPolygon,
     .dropBelow = kLetGoBelow, .home = kWhipperHome, .glideEase = kEaseCubicInOut,
     .returnedEvent = EV_SCENE_67_WHIPPER_RETURNED, .placedEvent = EV_SCENE_67_WHIPPER_PLACED,
     .sound = SND_WHIPPER_PICKED, .missLine = L"whippermiss"},
};

// What a click on a component keeps from the same click.
constexpr cHOShieldRow kShields[] = {
    {OBJ_FOIL, {OBJ_FISH}},
    {OBJ_OLIVES, {OBJ_ONION}},
    {OBJ_BUTTER, {OBJ_CHICKEN}},
    {OBJ_GINGER_MAN, {OBJ_FOIL}},
    {OBJ_CARROT, {OBJ_PUMPKIN}},
    {OBJ_BEER, {OBJ_CHICKEN}},
    {OBJ_CABBAGE, {OBJ_CUCUMBER}},
    {OBJ_WICK, {OBJ_CUCUMBER}},
    {OBJ_STRAWBERRY, {OBJ_ICE_CREAM}},
    {OBJ_PEAR, {OBJ_CARROT, OBJ_PUMPKIN}},
    {OBJ_CORN, {OBJ_BEER}},
    {OBJ_GARLIC_PRESS, {OBJ_CHOCOLATE}},
    {OBJ_PLUMS, {CMP_TRAY}},
    {OBJ_PUDDING, {OBJ_PLUMS}},
    {OBJ_EGGS, {OBJ_PUDDING}},
    {OBJ_HONEY, {OBJ_POMEGRANATE}},
    {OBJ_WHIPPED_CREAM, {OBJ_WAFER}},
    {OBJ_JAM, {OBJ_WHIPPED_CREAM}},
    {CMP_BOWL, {OBJ_FOIL, OBJ_FISH, OBJ_GINGER_MAN}},
    {CMP_COVER_BOTTOM, {OBJ_FOIL, OBJ_FISH, OBJ_GINGER_MAN}},
    {CMP_COVER_BOTTOM, {CMP_BOWL, OBJ_DOLPHIN}},
    {CMP_COVER_MIDDLE, {OBJ_FOIL, OBJ_FISH, OBJ_GINGER_MAN}},
    {CMP_COVER_MIDDLE, {CMP_BOWL, OBJ_DOLPHIN, CMP_COVER_BOTTOM}},
    {CMP_COVER_TOP, {OBJ_FOIL, OBJ_FISH, OBJ_GINGER_MAN}},
    {CMP_COVER_TOP, {CMP_BOWL, OBJ_DOLPHIN, CMP_COVER_BOTTOM}},
    {CMP_COVER_TOP, {CMP_COVER_MIDDLE}},
    {CMP_LEFT_DOOR_CLOSED, {OBJ_FOIL, OBJ_BEER, OBJ_CHICKEN}},
    {CMP_LEFT_DOOR_CLOSED, {OBJ_BUTTER}},
    {CMP_RIGHT_DOOR_CLOSED, {CMP_TRAY, OBJ_PLUMS, OBJ_PUDDING}},
    {CMP_RIGHT_DOOR_CLOSED, {OBJ_EGGS}},
    {CMP_LEFT_DOOR_OPEN, {OBJ_BUTTER}},
    {CMP_RIGHT_DOOR_OPEN, {OBJ_PUDDING, OBJ_EGGS}},
};

// ---------------------------------------------------------------- the rules

constexpr cEffect kTrayPlaced[] = {Hide(kRoom, CMP_TRAY), Disable(kRoom, CMP_TRAY)};
// Showing and enabling the ice cubes is left to a later visit because, during play, TrayPlaced
// fades them in and EV_SCENE_67_ICE_SHOWN enables them at the end. Done at once here, they would
// take a click while still transparent.
constexpr cEffect kIceWaiting[] = {Show(kRoom, CMP_FREEZER_ICE), Show(kRoom, OBJ_ICE_CUBES).OnRestore(),
                                   Enable(kRoom, OBJ_ICE_CUBES).OnRestore(), SceneStep(STEP_ICE_HINT)};
constexpr cEffect kIceTaken[] = {Hide(kRoom, CMP_FREEZER_ICE)};
// In play the pieces on the table were hidden as they were speared. Hiding them again matters on a
// later visit, when the rows have built them visible.
constexpr cEffect kCanapeReady[] = {Hide(kRoom, CMP_STICK), Disable(kRoom, CMP_STICK), Hide(kRoom, CMP_SALAMI),
                                    Hide(kRoom, CMP_TOMATO), Hide(kRoom, CMP_CHEESE)};
// The canape was assembled wherever the pointer happened to be. A later visit has no such place,
// so it waits at the stick's home, where its hint points too.
constexpr cEffect kCanapeWaiting[] = {Show(kRoom, OBJ_CANAPE).OnRestore(), Enable(kRoom, OBJ_CANAPE).OnRestore(),
                                      SceneStep(STEP_CANAPE_AT_HOME).OnRestore()};
// A cover lifted: the one below is enabled on a later visit only, so that
// the click that lifts a cover does not reach the one below it.
constexpr cEffect kTopCoverOff[] = {Hide(kRoom, CMP_COVER_TOP), Disable(kRoom, CMP_COVER_TOP),
                                    Enable(kRoom, CMP_COVER_MIDDLE).OnRestore()};
constexpr cEffect kMiddleCoverOff[] = {Hide(kRoom, CMP_COVER_MIDDLE), Disable(kRoom, CMP_COVER_MIDDLE),
                                       Enable(kRoom, CMP_COVER_BOTTOM).OnRestore()};
constexpr cEffect kBottomCoverOff[] = {Hide(kRoom, CMP_COVER_BOTTOM), Disable(kRoom, CMP_COVER_BOTTOM),
                                       Enable(kRoom, OBJ_DOLPHIN).OnRestore()};
// These apply at once as well as on a later visit: by the time WhipperFaded reports the cream
// ready, it has already faded in.
constexpr cEffect kCreamWhipped[] = {Hide(kRoom, CMP_WHIPPER), Disable(kRoom, CMP_WHIPPER),
                                     Show(kRoom, OBJ_WHIPPED_CREAM), Enable(kRoom, OBJ_WHIPPED_CREAM),
                                     SceneStep(STEP_CREAM_HINT)};
// The empty cup stands under the cream from the start, so it has to go with the find or a cup
// would be left behind.
constexpr cEffect kCreamTaken[] = {Hide(kRoom, CMP_EMPTY_CUP), Disable(kRoom, CMP_EMPTY_CUP)};
// The step starts the steady vapour whenever the door is open, on a later visit too. The single
// burst belongs to the click and is made in OpenDoor.
constexpr cEffect kLeftDoorOpen[] = {Show(kRoom, CMP_LEFT_DOOR_OPEN), Enable(kRoom, CMP_LEFT_DOOR_OPEN),
                                     Hide(kRoom, CMP_LEFT_DOOR_CLOSED), Disable(kRoom, CMP_LEFT_DOOR_CLOSED),
                                     SceneStep(STEP_VAPOUR)};
constexpr cEffect kRightDoorOpen[] = {Show(kRoom, CMP_RIGHT_DOOR_OPEN), Enable(kRoom, CMP_RIGHT_DOOR_OPEN),
                                      Hide(kRoom, CMP_RIGHT_DOOR_CLOSED), Disable(kRoom, CMP_RIGHT_DOOR_CLOSED)};
constexpr cEffect kDolphinSetLooks[] = {SceneStep(STEP_DOLPHIN_SET)};
// The first piece of a step takes no click while its object is not to be found.
constexpr cEffect kNoTray[] = {Disable(kRoom, CMP_TRAY)};
constexpr cEffect kNoStick[] = {Disable(kRoom, CMP_STICK)};
constexpr cEffect kNoCover[] = {Disable(kRoom, CMP_COVER_TOP)};
constexpr cEffect kNoWhipper[] = {Disable(kRoom, CMP_WHIPPER)};

// Both conditions of a row must hold. A bit may have two rows: one for what stays true, one for
// what lasts until the find. With BIT_TRAY_PLACED set and BIT_ICE_CLICKED clear, the tray is gone
// and the freezer's ice shows; once BIT_ICE_CLICKED is set too, the second row no longer holds and
// the third hides the ice.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_TRAY_PLACED), {}, kTrayPlaced},
    {IsSet(BIT_TRAY_PLACED), IsClear(BIT_ICE_CLICKED), kIceWaiting},
    {IsSet(BIT_ICE_CLICKED), {}, kIceTaken},
    {IsSet(BIT_CANAPE_READY), {}, kCanapeReady},
    {IsSet(BIT_CANAPE_READY), Listed(OBJ_CANAPE), kCanapeWaiting},
    {IsSet(BIT_TOP_COVER), {}, kTopCoverOff},
    {IsSet(BIT_MIDDLE_COVER), {}, kMiddleCoverOff},
    {IsSet(BIT_BOTTOM_COVER), {}, kBottomCoverOff},
    {IsSet(BIT_CREAM_WHIPPED), {}, kCreamWhipped},
    {IsSet(BIT_CREAM_CLICKED), {}, kCreamTaken},
    {IsSet(BIT_LEFT_DOOR), {}, kLeftDoorOpen},
    {IsSet(BIT_RIGHT_DOOR), {}, kRightDoorOpen},
    {InGame(kDolphinSet), {}, kDolphinSetLooks},
    {NotListed(OBJ_ICE_CUBES), {}, kNoTray},
    {NotListed(OBJ_CANAPE), {}, kNoStick},
    {NotListed(OBJ_DOLPHIN), {}, kNoCover},
    {NotListed(OBJ_WHIPPED_CREAM), {}, kNoWhipper},
};

constexpr cIdRange kOwnIds[] = {{120130, 120150}};

constexpr cSceneValues kValues{
    .scene = 67,
    .location = HOST,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_51,
    .hiddenObjectBack = true,
    .ambience = SND_AMBIENCE_32_REFRIGERATOR,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/scene67/",
    .mapQueryLine = MAP_QUERY_LINE,
    .rows = kRows,
    .rules = kRules,
    .ownIds = kOwnIds,
};

constexpr cHOValues kHO{.host = HOST,
                        .games = kGames,
                        .owedGames = true,
                        .steps = kSteps,
                        .pieces = kPieces,
                        .shields = kShields,
                        .unshieldEvent = EV_SCENE_67_UNSHIELD};

// These lie behind the two doors, which the dolphin's set leaves for the player to open; for the
// other set ResetGameVisit opens them.
constexpr int kHighlightedInDolphinSet[] = {OBJ_CHICKEN, OBJ_BUTTER, OBJ_BEER, OBJ_CORN,
                                            OBJ_PLUMS,   OBJ_PUDDING, OBJ_EGGS};

bool Inside(const Rect4f& r, Vec2 p) { return PointInRect(&p, &r); }

}  // namespace

cScene67::cScene67() : cHOGameCartridge(kValues, kHO) {}

// ---------------------------------------------------------------- Load and Activate

void cScene67::AfterBuild() {
  // The diamond reaches 0.045 from kBowl each way, x from -0.4607 to -0.3707 and y from 0.1076 to
  // 0.1976. With one area for the four parts, the place to click stays the same as the covers come
  // off. It needs the built components, hence AfterBuild.
  for (int id : {int(CMP_BOWL), int(CMP_COVER_BOTTOM), int(CMP_COVER_MIDDLE), int(CMP_COVER_TOP)})
    Component(kRoom, id)->SetHitQuad(kBowlQuad[0], kBowlQuad[1], kBowlQuad[2], kBowlQuad[3], false);
}

// The second set opens both doors; a canape half speared when the last
// visit ended (its pieces gliding home) starts again from the table.
void cScene67::ResetGameVisit() {
  if (GetGame() == kFuseSet) {
    // The bits are enough: the door rules swap the pictures and start the vapour, without the
    // sound and the burst of a door opened by hand.
    SetOwnBit(BIT_LEFT_DOOR);
    SetOwnBit(BIT_RIGHT_DOOR);
  }
  // A bit left over would make Spear pass over a piece that is back on the table. With salami and
  // tomato still set, spearing the cheese alone would complete the canape. Once the canape is
  // ready, the bits are left as they are.
  if (!Bit(BIT_CANAPE_READY))
    for (int bit : {int(BIT_SALAMI), int(BIT_TOMATO), int(BIT_CHEESE)}) SetOwnBit(bit, false);
}

// Called for the SceneStep effects of the rules, so a step may run during play or while a visit is
// being restored, and should give the same result if it is repeated.
void cScene67::RuleStep(int step) {
  switch (step) {
    case STEP_ICE_HINT:
      // Until now the hint pointed at (0.2278, 0.4593), close to the tray's home.
      SetHintPoint(OBJ_ICE_CUBES, kIceInFreezer);
      break;
    case STEP_CANAPE_AT_HOME:
      Component(kRoom, OBJ_CANAPE)->SetCenter(kStickHome);
      break;
    case STEP_CREAM_HINT:
      SetHintPoint(OBJ_WHIPPED_CREAM, kCreamHint);
      break;
    case STEP_VAPOUR:
      Emitter(kRoom, CMP_VAPOUR)->Start();
      break;
    case STEP_DOLPHIN_SET:
      // An object that FindObject does not return is skipped.
      for (int id : kHighlightedInDolphinSet)
        if (cHiddenObject* object = hoManager.FindObject(id)) object->SetHighlightColour();
      break;
    default:
      break;
  }
}

// The stick's row in kPieces carries just CMP_CARRIED_STICK, so the pieces have to be moved after
// it on each update.
void cScene67::UpdateGame(float /*t*/) {
  // The pieces speared on the stick go with it.
  if (!IsStickCarried()) return;
  // The three pieces are moved whether speared or not. One still hidden is therefore already in
  // position when Spear makes it visible.
  const Vec2 at = CentreOf(Component(kRoom, CMP_CARRIED_STICK));
  for (int id : {int(CMP_CARRIED_SALAMI), int(CMP_CARRIED_TOMATO), int(CMP_CARRIED_CHEESE)})
    Component(kRoom, id)->SetCenter(at);
}

// ---------------------------------------------------------------- events

void cScene67::HandleGameEvent(int id, void* extraData, int /*extraDesc*/) {
  // A handler returns true when the event was its own, which stops the chain. HandleStick claims
  // every EV_MOUSE_LEFT_UP, even with no stick in the hand, so HandleCream does not see that
  // event.
  if (HandleDoorsAndBowl(id, extraData) || HandleTray(id, extraData) || HandleStick(id)) return;
  HandleCream(id, extraData);
}

bool cScene67::HandleDoorsAndBowl(int id, void* extraData) {
  // For the click events extraData is the clicked component. The pointer is used in those cases
  // alone, so other events may carry something else.
  iGUIComponent* sender = static_cast<iGUIComponent*>(extraData);
  switch (id) {
    case EV_SCENE_67_LEFT_DOOR_CLICKED:
    case EV_SCENE_67_RIGHT_DOOR_CLICKED:
      OpenDoor(id == EV_SCENE_67_LEFT_DOOR_CLICKED, sender);
      return true;
    case EV_SCENE_67_BOWL_CLICKED:
      LiftCover(sender);
      return true;
    default:
      return false;
  }
}

// Doors open on a click, never close, and shield what lies behind their
// edge whether open or shut.
void cScene67::OpenDoor(bool left, iGUIComponent* clicked) {
  // Comes before the early return so that a click on an open door, or one made while the scene is
  // busy, is still kept from the objects behind it.
  Shield(clicked);
  if (IsBusy() || Bit(left ? BIT_LEFT_DOOR : BIT_RIGHT_DOOR)) return;
  RestartSound(left ? SND_LEFT_DOOR : SND_RIGHT_DOOR);
  SetOwnBit(left ? BIT_LEFT_DOOR : BIT_RIGHT_DOOR);  // the open picture replaces the shut one
  // The freezer is behind the left door, so the right one has no vapour to let out.
  if (!left) return;
  cEmitter* burst = Emitter(kRoom, CMP_VAPOUR_BURST);
  // The emitter's row asks for random start ages. The flag is cleared after Simulate, not before,
  // so that the burst is made with it still on.
  burst->Simulate();
  burst->SetRandomStartAge(false);
}

// The covers come off top down while the dolphin is to be found.
void cScene67::LiftCover(iGUIComponent* cover) {
  Shield(cover);
  // The bowl sends the same event as its covers but cannot be lifted; a click on it does no more
  // than shield what lies behind. Covers also stay on while the dolphin is not an active object.
  if (!cover || !hoManager.IsActive(OBJ_DOLPHIN) || IsBusy() || cover->GetId() == CMP_BOWL) return;
  RestartSound(SND_COVER_LIFTED);
  switch (cover->GetId()) {
    case CMP_COVER_TOP:
      SetOwnBit(BIT_TOP_COVER);
      // The middle and bottom covers are built without a hover event, so the hand cursor appears
      // on each when it becomes the next to lift.
      Component(kRoom, CMP_COVER_MIDDLE)->SetHoverEvent(EV_CURSOR_HAND);
      break;
    case CMP_COVER_MIDDLE:
      SetOwnBit(BIT_MIDDLE_COVER);
      Component(kRoom, CMP_COVER_BOTTOM)->SetHoverEvent(EV_CURSOR_HAND);
      break;
    case CMP_COVER_BOTTOM:
      SetOwnBit(BIT_BOTTOM_COVER);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- the ice cubes

bool cScene67::HandleTray(int id, void* extraData) {
  switch (id) {
    case EV_SCENE_67_TRAY_CLICKED:
      // Picking up, carrying and dropping the tray follow from its row in kPieces; the click needs
      // nothing here but the shield.
      Shield(static_cast<iGUIComponent*>(extraData));
      return true;
    case EV_SCENE_67_TRAY_PLACED:
      TrayPlaced();
      return true;
    case EV_SCENE_67_ICE_SHOWN:
      // End of the fade begun in TrayPlaced. The ice cubes were built disabled and can be clicked
      // from here on.
      Component(kRoom, OBJ_ICE_CUBES)->SetEnabled(true);
      return true;
    case EV_SCENE_67_ICE_CLICKED:
      Shield(static_cast<iGUIComponent*>(extraData));
      OfferFind(OBJ_ICE_CUBES);  // the found ice takes the freezer's ice with it
      return true;
    default:
      return false;
  }
}

// Compares addresses, so it relies on being handed the very piece that Piece returns, not a copy.
// With the left door shut the tray is refused over kFreezer, the case for which its row has the
// line "trayshut". The whipper is not restricted.
bool cScene67::MayPlace(const cCarriedPiece& piece) {
  // The tray goes only into an open freezer.
  return &piece != &Piece(PIECE_TRAY) || Bit(BIT_LEFT_DOOR);
}

void cScene67::TrayPlaced() {
  RestartSound(SND_TRAY_PLACED);
  // Goes before the fade, so the freezer's ice is already lying there when the ice cubes start to
  // appear over it.
  ObjectReady(OBJ_ICE_CUBES);  // the tray leaves, the freezer's ice shows
  iGUIComponent* ice = Component(kRoom, OBJ_ICE_CUBES);
  // Alpha drops to zero before the component becomes visible, or it could show at full strength
  // before the fade begins.
  ice->SetAlpha(0.0f)->SetVisible(true);
  if (cGUITransform* fade = ice->GetTransform()) fade->Fade(0.0f, 1.0f, kIceFade, EV_SCENE_67_ICE_SHOWN);
}

// ---------------------------------------------------------------- the canape

bool cScene67::HandleStick(int id) {
  switch (id) {
    case EV_SCENE_67_STICK_CLICKED:
      // A click on the stick does not prove that it was picked up, so the pictures are swapped
      // after asking IsStickCarried.
      if (IsStickCarried()) StickPicked();
      return true;
    case EV_MOUSE_LEFT_UP:
      if (IsStickCarried()) StickReleased();
      return true;
    case EV_SCENE_67_STICK_DROPPED:
      StickDropped();
      return true;
    case EV_SCENE_67_STICK_RETURNED:
      StickBack();
      return true;
    default:
      return false;
  }
}

// Swaps the resting stick for the carried one. The pieces are then brought to the front in turn,
// which puts them over the stick with the cheese foremost.
void cScene67::StickPicked() {
  Component(kRoom, CMP_STICK)->SetVisible(false);
  Component(kRoom, CMP_CARRIED_STICK)->SetVisible(true)->SetEnabled(true);
  cGUIManager* gui = Gui();
  if (cGUIMenu* room = gui ? gui->GetMenu(kRoom) : nullptr)
    for (int id : {int(CMP_CARRIED_SALAMI), int(CMP_CARRIED_TOMATO), int(CMP_CARRIED_CHEESE)}) room->BringToFront(id);
}

// Over a piece still on the table the stick spears it and stays in the
// hand; anywhere else it is let go with all it carries.
void cScene67::StickReleased() {
  if (!Spear()) {
    // Letting go leads to StickDropped and, when the stick is home, to StickBack. The speared bits
    // stay set until then.
    Piece(PIECE_STICK).SendHome();
    return;
  }
  // Reached after a successful spearing, so the canape can be completed on the very release that
  // takes the third piece, whatever the order.
  if (Bit(BIT_SALAMI) && Bit(BIT_TOMATO) && Bit(BIT_CHEESE)) CanapeAssembled();
}

// Tries the pointer against each spot and takes at most one piece per release; the spots do not
// overlap. A release at (0.25, 0.12) falls in the tomato's spot, sets BIT_TOMATO and returns true.
// A second release there finds the bit set and returns false, upon which StickReleased sends the
// stick home with all it holds.
bool cScene67::Spear() {
  const Vec2 p = PointerInWorld();
  const struct {
    const Rect4f& spot;
    int bit;
    int onTable;
    int onStick;
    bool reachable;
  } pieces[] = {
      {kSalamiSpot, BIT_SALAMI, CMP_SALAMI, CMP_CARRIED_SALAMI, Bit(BIT_LEFT_DOOR)},  // it lies in the freezer
      {kTomatoSpot, BIT_TOMATO, CMP_TOMATO, CMP_CARRIED_TOMATO, true},
      {kCheeseSpot, BIT_CHEESE, CMP_CHEESE, CMP_CARRIED_CHEESE, true},
  };
  for (const auto& piece : pieces) {
    // A piece that is already speared or behind the shut door counts as a miss, just like empty
    // table.
    if (!Inside(piece.spot, p) || !piece.reachable || Bit(piece.bit)) continue;
    SetOwnBitWithSound(piece.bit, SND_PIECE_SPEARED);
    Component(kRoom, piece.onTable)->SetVisible(false)->SetEnabled(false);
    Component(kRoom, piece.onStick)->SetVisible(true);
    return true;
  }
  return false;
}

// Let go: the stick is back in its place at once, the speared pieces fall
// back onto the table and fade.
void cScene67::StickDropped() {
  Component(kRoom, CMP_CARRIED_STICK)->SetVisible(false)->SetEnabled(false);
  Component(kRoom, CMP_STICK)->SetVisible(true);
  const struct {
    int onStick, onTable;
  } pieces[] = {{CMP_CARRIED_SALAMI, CMP_SALAMI}, {CMP_CARRIED_TOMATO, CMP_TOMATO}, {CMP_CARRIED_CHEESE, CMP_CHEESE}};
  for (const auto& piece : pieces) {
    iGUIComponent* carried = Component(kRoom, piece.onStick);
    // The glide takes 0.25 and the fade 0.2, so a piece is down to 0.1 alpha shortly before it
    // lands. Neither sends an event (-1); StickBack does the tidying. Pieces that were not speared
    // move as well, but they are hidden.
    if (cGUITransform* back = carried->GetTransform()) {
      back->MoveTo(CentreOf(carried), CentreOf(Component(kRoom, piece.onTable)), 0.25f, -1, kEaseCubicInOut, true);
      back->Fade(carried->GetAlpha(), 0.1f, 0.2f, -1);
    }
  }
}

// Puts everything back to the state before the stick was picked up, so the player starts over with
// all three pieces on the table.
void cScene67::StickBack() {
  Component(kRoom, CMP_STICK)->SetEnabled(true);
  for (int id : {int(CMP_SALAMI), int(CMP_TOMATO), int(CMP_CHEESE)}) Component(kRoom, id)->SetVisible(true);
  // StickDropped left the carried pieces at 0.1 alpha. Without the reset they would be almost
  // invisible the next time they are speared.
  for (int id : {int(CMP_CARRIED_SALAMI), int(CMP_CARRIED_TOMATO), int(CMP_CARRIED_CHEESE)})
    Component(kRoom, id)->SetVisible(false)->SetAlpha(1.0f);
  for (int bit : {int(BIT_SALAMI), int(BIT_TOMATO), int(BIT_CHEESE)}) SetOwnBit(bit, false);
}

// The three pieces on the stick make the canape, which is found at once,
// or, when that find is refused, as soon as it may be (and by its click).
void cScene67::CanapeAssembled() {
  for (int id : {int(CMP_CARRIED_STICK), int(CMP_CARRIED_SALAMI), int(CMP_CARRIED_TOMATO), int(CMP_CARRIED_CHEESE)})
    Component(kRoom, id)->SetVisible(false);
  iGUIComponent* canape = Component(kRoom, OBJ_CANAPE);
  // The last piece was speared under the pointer, so the canape appears where the stick was being
  // held.
  canape->SetCenter(PointerInWorld());
  canape->SetVisible(true)->SetEnabled(true);
  // Ends the carrying as a success. The stick must no longer count as carried, or the next release
  // of the button would be taken for another attempt to spear.
  Piece(PIECE_STICK).Place();
  // Comes last because the find may be offered at once, and the canape has to be visible, enabled
  // and in position by then.
  ObjectReady(OBJ_CANAPE, canape->GetInputChannel());
}

// ---------------------------------------------------------------- the whipped cream

bool cScene67::HandleCream(int id, void* extraData) {
  switch (id) {
    case EV_SCENE_67_WHIPPER_CLICKED:
      Shield(static_cast<iGUIComponent*>(extraData));
      return true;
    case EV_SCENE_67_WHIPPER_PLACED:
      WhipperPlaced();
      return true;
    case EV_SCENE_67_FOAM_DONE:
      FoamDone();
      return true;
    case EV_SCENE_67_WHIPPER_FADED:
      WhipperFaded();
      return true;
    case EV_SCENE_67_CREAM_CLICKED:
      Shield(static_cast<iGUIComponent*>(extraData));
      // The cream is already visible while it fades in, before it is ready. A click in that time
      // is shielded but offers no find.
      if (Bit(BIT_CREAM_WHIPPED)) OfferFind(OBJ_WHIPPED_CREAM);  // the empty cup goes with the find
      return true;
    default:
      return false;
  }
}

// First of three stages: the foam fades in over kFoamFade while the whipper runs, FoamDone then
// swaps the whipper for the cream over kWhipperFade, and WhipperFaded reports the object ready.
// That makes 3.0 + 0.5 = 3.5 from placing to a cup that can be taken.
void cScene67::WhipperPlaced() {
  RestartSound(SND_WHIPPING);
  cAnimatedWindow* whipping = Flipbook(kRoom, CMP_WHIPPING);
  whipping->SetLoop(true);
  whipping->Restart();
  // The whipper may be let go anywhere inside kCupPolygon; it is moved to one fixed place so that
  // it lines up with the cup and the foam.
  whipping->SetCenter(kWhipping);
  // It must not be picked up again while it whips, as the later stages count on it staying over
  // the cup.
  whipping->SetEnabled(false);
  iGUIComponent* foam = Component(kRoom, CMP_FOAM);
  foam->SetAlpha(0.0f)->SetVisible(true);
  if (cGUITransform* fade = foam->GetTransform()) fade->Fade(0.0f, 1.0f, kFoamFade, EV_SCENE_67_FOAM_DONE);
}

void cScene67::FoamDone() {
  iGUIComponent* whipping = Component(kRoom, CMP_WHIPPING);
  whipping->SetEnabled(false);
  if (cGUITransform* fade = whipping->GetTransform()) fade->Fade(1.0f, 0.0f, kWhipperFade, EV_SCENE_67_WHIPPER_FADED);
  iGUIComponent* cream = Component(kRoom, OBJ_WHIPPED_CREAM);
  cream->SetAlpha(0.0f)->SetVisible(true);
  // No end event is needed: the whipper's fade has the same length and its event closes this stage
  // for both.
  if (cGUITransform* fade = cream->GetTransform()) fade->Fade(0.0f, 1.0f, kWhipperFade, -1);
  // The rule sets the same point when the cream is ready, and again on a later visit. Setting it
  // here keeps a hint from pointing at the whipper's empty place during the fade.
  SetHintPoint(OBJ_WHIPPED_CREAM, kCreamHint);
}

void cScene67::WhipperFaded() {
  // The cream is opaque by now and takes the place of the foam, so the foam can vanish at once.
  Component(kRoom, CMP_FOAM)->SetVisible(false);
  cAnimatedWindow* whipping = Flipbook(kRoom, CMP_WHIPPING);
  whipping->SetLoop(false);
  whipping->Finish();
  whipping->SetEnabled(false)->SetVisible(false);
  // Kept for the end: it lets the click on the cup offer the find and has the rules put the
  // resting whipper away for good.
  ObjectReady(OBJ_WHIPPED_CREAM);  // whipped: the cup takes its click
}

REGISTER_CARTRIDGE(cScene67, cScene67::CART_SCENE_67)
