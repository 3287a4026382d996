/*
 * Runs a store searched for hidden objects in two hunts, one for the tool and one for the
 * deactivator part, in which some objects must be put together before they can be found. Constant
 * tables describe pictures, rules, hunts and carried pieces, and the constructor hands them to the
 * hidden-object base class. Progress is kept in bits: a handler sets a bit, and kRules turns it
 * into pictures, clickable spots and hint steps, live as well as on restore. The dripping tap and
 * blinking eyes are events that post themselves again, while the lamp and the held flask are
 * handled in UpdateGame.
 */
#include "game/scenes/bonus_second/cScene96.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene96;

namespace {

constexpr int kRoom = MENU_SCENE_96;

// ---------------------------------------------------------------- where things lie (world units, y up)

constexpr Rect4f kRobotTarget{-0.6172f, 0.5180f, -0.4157f, 0.2639f};
// Rectangles are left, top, right, bottom with y up, so the second number is the greater of the
// two heights: here -0.1361 is above -0.3285.
constexpr Rect4f kBicycleTarget{0.2563f, -0.1361f, 0.4578f, -0.3285f};
constexpr Rect4f kNowhere{9.0f, 9.0f, 9.0f, 9.0f};  // the flask has no target: it always goes back
// Outline of the lying arm, used as a polygon because a rectangle round the slanted arm would also
// take clicks meant for objects beside it.
constexpr Vec2 kArmSpot[] = {{0.6292f, 0.1466f}, {0.6593f, 0.1646f}, {0.6563f, 0.2007f},
                             {0.6773f, 0.2548f}, {0.6578f, 0.2879f}, {0.5676f, 0.2488f}};
// Where the centre of a flying book ends its move in PlaceBook.
constexpr Vec2 kStackPoint{0.2278f, -0.1526f};
constexpr float kListTop = -0.339f;  // a part carried over the list is let go

// The tap's column, and the bands of height under it: the higher the flask
// is held, the fewer frames the drop falls and the sooner it lands.
constexpr float kTapLeft = 0.0368f, kTapRight = 0.0594f, kTapLow = -0.1346f, kTapHigh = 0.4744f;
// One band of heights: it holds for a flask below its bound, unless an earlier row has already
// matched, so the rows must stay in rising order.
struct cDropBand {
  float below;
  int frames;
  // Multiplies kFallSeconds, the fall to the floor.
  float factor;
};
// Drip takes the first row whose bound lies above the flask. Held at 0.1, the flask is not below
// 0.0338 but is below 0.1706, so the drop plays 10 frames in 0.6 * 0.5 = 0.3 s. The bound of 1e9
// in the last row makes sure that the search finds a row.
constexpr cDropBand kDropBands[] = {{-0.1992f, 14, 0.9f}, {-0.103f, 13, 0.8f}, {-0.0504f, 12, 0.7f},
                                    {0.0338f, 11, 0.6f},  {0.1706f, 10, 0.5f}, {0.2503f, 9, 0.4f},
                                    {0.327f, 8, 0.3f},    {1e9f, 7, 0.2f}};
constexpr int kFloorFrames = 15;
constexpr float kFallSeconds = 0.6f;
// Must stay longer than the longest fall plus the 0.05 s after which the drop is hidden, 0.65 s in
// all. Otherwise the late hide of one drop would hit the next, which uses the same component.
constexpr float kDripEvery = 0.7f;
// One more than the 6 drops that show the third water level. Above 8 the eighth drop would no
// longer end the filling, and DropInFlask would work out a level 4, for which there is neither a
// bit rule nor a picture.
constexpr int kDropsToFill = 7;

// The books: each lying book, its bit and the point its hint shows.
struct cBook {
  // The lying book. Its flying picture is reached as id - 1, so the two ids must stay neighbours.
  int id;
  // Set when the book is clicked, before it has reached the stack.
  int bit;
  Vec2 point;
};
// The order decides the hint: ShowStack walks the table and the last book still lying wins. With
// only book 2 on the stack the hint goes to book 1 and then to book 3, where it stays.
constexpr cBook kBooks[] = {{CMP_BOOK_1, BIT_BOOK_1, {0.2849f, -0.0143f}},
                            {CMP_BOOK_2, BIT_BOOK_2, {-0.0985f, 0.1947f}},
                            {CMP_BOOK_3, BIT_BOOK_3, {-0.0955f, -0.3511f}}};

// ---------------------------------------------------------------- the rows

// An object of the store: its picture placed by its top-left design pixel,
// hit anywhere in it, with its hint point.
constexpr cHOObjectRow Obj(int id, int group, const wchar_t* picture, const wchar_t* found, const wchar_t* key,
                           cPlace at, Vec2 hint) {
  // Flags(0) clears the flags that HOObject sets by itself; Pixel leaves them in place and so
  // keeps the test for opaque pixels.
  return HOObject(id, group, picture, found, key, at).Flags(0).HintAt(hint.x, hint.y);
}
// One hit only where its picture is opaque.
constexpr cHOObjectRow Pixel(int id, int group, const wchar_t* picture, const wchar_t* found, const wchar_t* key,
                             cPlace at, Vec2 hint) {
  return HOObject(id, group, picture, found, key, at).HintAt(hint.x, hint.y);
}
// An object put together first: listed in the highlight colour.
constexpr cHOObjectRow Assembled(int id, int group, const wchar_t* picture, const wchar_t* found, const wchar_t* key,
                                 cPlace at, unsigned flags, int click, Vec2 hint) {
  // The flask and the stack pass -1 as their click, since they are found through ObjectReady; the
  // robot and the bicycle name an event that leads to FindAssembled.
  return HOObject(id, group, picture, found, key, at).Flags(flags).Click(click).Highlighted().HintAt(hint.x, hint.y);
}
constexpr cPictureRow Pic(int id, int group, const wchar_t* picture, int x, int y, unsigned flags = 0) {
  return {.id = id, .picture = picture, .at = AtPixel(x, y), .flags = flags, .group = group};
}
// A clickable area without a picture, laid over a part whose own picture is kNoHit, so that the
// click picks up the part and does not count as a find.
constexpr cHotspotRow Spot(int id, int group, const Rect4f& hit, int click) {
  return {.id = id, .hit = hit, .click = click, .hover = EV_CURSOR_HAND, .group = group};
}
constexpr cPictureRow Book(int id, const wchar_t* picture, int x, int y) {
  return {.id = id, .picture = picture, .at = AtPixel(x, y), .flags = kPixelHit, .click = EV_SCENE_96_PLACE_BOOK,
          .hover = EV_CURSOR_HAND, .group = GAME_DEACTIVATOR};
}

// The rows are split in three because the splash and drop strips are built between them. This part
// opens the menu, and the other two add to it, so it has to be built first.
constexpr cBuildRow kStoreA[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"bg.jpg", .at = AtOrigin()},
    Obj(203, GAME_DEACTIVATOR, L"deactivator_H.png", L"deactivator.png", L"deactivator", AtPixel(796, 479), {0.4698f, -0.1857f}),
    Obj(101, GAME_TOOL, L"gas_lamp_H.png", L"gas_lamp.png", L"gas_lamp", AtPixel(326, 467), {-0.2323f, -0.2969f}),
    Obj(102, GAME_DEACTIVATOR, L"record_H.png", L"record.png", L"record", AtPixel(723, 271), {0.3601f, 0.0759f}),
    Obj(103, GAME_TOOL, L"contrabass_H.png", L"contrabass.png", L"contrabass", AtPixel(9, 378), {-0.6458f, -0.1676f}),
};
// Built after the splash and before the drop. A mask follows the object it partly covers, as the
// anchor's does, so keep such pairs in this order when adding rows.
constexpr cBuildRow kStoreB[] = {
    cInMenuRow{kRoom},
    Pic(CMP_MASK, GAME_TOOL, L"mask.png", -44, 304, kNoHit),
    Obj(105, GAME_TOOL, L"scoop_H.png", L"scoop.png", L"scoop", AtPixel(332, 387), {-0.1722f, -0.1165f}),
    Obj(106, GAME_DEACTIVATOR, L"tape_measure_H.png", L"tape_measure.png", L"tape_measure", AtPixel(519, 511), {0.112f, -0.2729f}),
    Obj(299, GAME_TOOL, L"wrench_H.png", L"wrench.png", L"wrench", AtPixel(67, 197), {-0.5646f, 0.2338f}),
    Obj(108, GAME_DEACTIVATOR, L"wallet_H.png", L"wallet.png", L"wallet", AtPixel(-5, 281), {-0.6894f, 0.115f}),
    Obj(109, GAME_TOOL, L"animal_trap_H.png", L"animal_trap.png", L"animal_trap", CentreAt(-0.4323f, -0.3932f), {-0.4007f, -0.3902f}),
    Obj(110, GAME_DEACTIVATOR, L"ski_H.png", L"ski.png", L"ski", AtPixel(415, 190), {0.0489f, 0.0985f}),
    Obj(111, GAME_TOOL, L"suitcase_H.png", L"suitcase.png", L"suitcase", AtPixel(121, 246), {-0.3826f, 0.0308f}),
    Obj(112, GAME_DEACTIVATOR, L"plunger_H.png", L"plunger.png", L"plunger", AtPixel(344, 369), {-0.1511f, -0.0308f}),
    Obj(113, GAME_TOOL, L"duster_H.png", L"duster.png", L"duster", AtPixel(890, 494), {0.6743f, -0.2488f}),
    Obj(114, GAME_DEACTIVATOR, L"tent_drawing_H.png", L"tent_drawing.png", L"tent_drawing", AtPixel(893, 58), {0.6728f, 0.3962f}),
    Obj(115, GAME_TOOL, L"milk_bottle_H.png", L"milk_bottle.png", L"milk_bottle", AtPixel(837, 432), {0.5345f, -0.1661f}),
    Obj(116, GAME_DEACTIVATOR, L"grindstone_H.png", L"grindstone.png", L"grindstone", AtPixel(797, 539), {0.521f, -0.2924f}),
    Pixel(117, GAME_TOOL, L"shovel_H.png", L"shovel.png", L"shovel", AtPixel(218, -54), {-0.1887f, 0.4353f}),
    Obj(118, GAME_DEACTIVATOR, L"thermometer_H.png", L"thermometer.png", L"thermometer", AtPixel(560, -29), {0.2609f, 0.524f}),
    Obj(119, GAME_TOOL, L"umbrella_H.png", L"umbrella.png", L"umbrella", AtPixel(778, 241), {0.4849f, 0.0759f}),
    Obj(120, GAME_DEACTIVATOR, L"rag_H.png", L"rag.png", L"rag", AtPixel(33, 529), {-0.6082f, -0.2954f}),
    Obj(121, GAME_TOOL, L"anchor_H.png", L"anchor.png", L"anchor", AtPixel(315, 240), {-0.1947f, 0.1316f}),
    Pic(CMP_ANCHOR_MASK, GAME_TOOL, L"anchor_mask.png", 334, 297, kNoHit),
    Obj(123, GAME_TOOL, L"pruner_H.png", L"pruner.png", L"pruner", AtPixel(913, 305), {0.6894f, -0.0474f}),
    Obj(124, GAME_DEACTIVATOR, L"submarine_H.png", L"submarine.png", L"submarine", AtPixel(-29, 530), {-0.6382f, -0.342f}),
    Obj(125, GAME_TOOL, L"mop_H.png", L"mop.png", L"mop", AtPixel(512, 254), {0.2654f, 0.0699f}),
    Obj(126, GAME_DEACTIVATOR, L"crayons_H.png", L"crayons.png", L"crayons", AtPixel(93, 221), {-0.53f, 0.1586f}),
    Obj(127, GAME_TOOL, L"spider_H.png", L"spider.png", L"spider", AtPixel(620, 593), {0.2533f, -0.3766f}),
    Obj(128, GAME_DEACTIVATOR, L"brass_cup_H.png", L"brass_cup.png", L"brass_cup", AtPixel(172, 477), {-0.4608f, -0.1827f}),
    Obj(129, GAME_TOOL, L"boxing_glove_H.png", L"boxing_glove.png", L"boxing_glove", AtPixel(922, 215), {0.6969f, 0.1436f}),
    Obj(130, GAME_DEACTIVATOR, L"prize_cup_H.png", L"prize_cup.png", L"prize_cup", AtPixel(95, 363), {-0.5225f, -0.1376f}),
    Pic(CMP_PRIZE_CUP_MASK, GAME_TOOL, L"prize_cup_mask.png", 122, 540, kNoHit),
    Obj(132, GAME_TOOL, L"meter_H.png", L"meter.png", L"meter", AtPixel(435, 486), {-0.0383f, -0.2383f}),
    Obj(133, GAME_DEACTIVATOR, L"watering_can_H.png", L"watering_can.png", L"watering_can", AtPixel(571, 57), {0.3616f, 0.2669f}),
    Obj(134, GAME_TOOL, L"meat_grinder_H.png", L"meat_grinder.png", L"meat_grinder", AtPixel(412, 310), {-0.0444f, 0.0098f}),
    Obj(136, GAME_DEACTIVATOR, L"chain.png", L"chain.png", L"chain", AtPixel(586, -3), {0.1331f, 0.2473f}),
    Obj(137, GAME_TOOL, L"kaleidoscope_H.png", L"kaleidoscope.png", L"kaleidoscope", AtPixel(468, 409), {0.0338f, -0.1165f}),
    Obj(138, GAME_DEACTIVATOR, L"clothes_hanger.png", L"clothes_hanger.png", L"clothes_hanger", AtPixel(250, 4), {-0.2879f, 0.3015f}),
    Obj(139, GAME_TOOL, L"vest_H.png", L"vest.png", L"vest", AtPixel(255, 141), {-0.2864f, 0.2699f}),
    Obj(140, GAME_DEACTIVATOR, L"heart_H.png", L"heart.png", L"heart", AtPixel(259, 87), {-0.2879f, 0.3526f}),
    // The robot and its parts.
    Assembled(OBJ_ROBOT, GAME_TOOL, L"robot_body_scene.png", L"robot_body_done.png", L"robot", AtPixel(86, -3),
              kDisabled, EV_SCENE_96_CLICK_ROBOT, {-0.5044f, 0.0173f}),
    Pic(CMP_ROBOT_EYES, GAME_TOOL, L"robot_eyes.png", 150, 83, kHidden | kNoHit),
    Pic(CMP_ROBOT_NAIL_MASK, GAME_TOOL, L"robot_nail_mask.png", 186, 42, kNoHit),
    Pic(CMP_ARM_ATTACHED, GAME_TOOL, L"robot_arm_attached.png", 92, 87, kHidden | kNoHit),
    Pic(CMP_ARM_CARRIED, GAME_TOOL, L"robot_arm_free.png", 902, 175, kHidden | kNoHit),
    Pic(CMP_ARM, GAME_TOOL, L"robot_arm_scene.png", 908, 178, kNoHit),
    Pic(CMP_LEG_ATTACHED, GAME_TOOL, L"robot_leg_attached.png", 120, 149, kHidden | kNoHit),
    Pic(CMP_LEG_CARRIED, GAME_TOOL, L"robot_leg_free.png", 144, 339, kHidden | kNoHit),
    Pic(CMP_LEG, GAME_TOOL, L"robot_leg_scene.png", 141, 340, kNoHit),
    Spot(CMP_LEG_SPOT, GAME_TOOL, {-0.5480f, 0.0654f, -0.4578f, -0.0338f}, EV_SCENE_96_PICK_LEG),
    cHotspotRow{.id = CMP_ARM_SPOT, .click = EV_SCENE_96_PICK_ARM, .hover = EV_CURSOR_HAND, .group = GAME_TOOL,
                .polygon = kArmSpot},
    // The bicycle and its wheels.
    Assembled(OBJ_BICYCLE, GAME_DEACTIVATOR, L"bicycle_H.png", L"bicycle.png", L"bicycle", AtPixel(626, 452),
              kDisabled, EV_SCENE_96_CLICK_BICYCLE, {-0.2518f, -0.0970f})
        .HitRect({0.2699f, -0.1331f, 0.4563f, -0.3300f}),
    Pic(CMP_BICYCLE_MASK, GAME_DEACTIVATOR, L"bicycle_mask.png", 650, 570, kNoHit),
    Pic(CMP_FRONT_WHEEL_ON, GAME_DEACTIVATOR, L"bicycle_wheel_front.png", 688, 551, kHidden | kNoHit),
    Pic(CMP_FRONT_WHEEL, GAME_DEACTIVATOR, L"bicycle_wheel_front_scene.png", 313, 416, kNoHit),
    Pic(CMP_REAR_WHEEL_ON, GAME_DEACTIVATOR, L"bicycle_wheel_rear.png", 776, 573, kHidden | kNoHit),
    Pic(CMP_REAR_WHEEL, GAME_DEACTIVATOR, L"bicycle_wheel_rear_scene.png", 832, 61, kNoHit),
    Spot(CMP_FRONT_WHEEL_SPOT, GAME_DEACTIVATOR, {-0.2939f, -0.0564f, -0.2143f, -0.1331f},
         EV_SCENE_96_PICK_FRONT_WHEEL),
    Spot(CMP_REAR_WHEEL_SPOT, GAME_DEACTIVATOR, {0.4789f, 0.4909f, 0.5345f, 0.4308f}, EV_SCENE_96_PICK_REAR_WHEEL),
};
// Built after the drop strip, so that the flask and its water come later in the menu than the
// falling drop. The lamp closes the list because it lies over everything.
constexpr cBuildRow kStoreC[] = {
    cInMenuRow{kRoom},
    // The flask, found where it is held once full.
    Assembled(OBJ_FLASK, GAME_TOOL, L"flask_free.png", L"flask_full.png", L"flask", AtPixel(261, 403),
              kHidden | kNoHit, -1, {-0.3165f, -0.1210f}),
    Pic(CMP_FLASK_STANDING, GAME_TOOL, L"flask_scene.png", 261, 403, kNoHit),
    Spot(CMP_FLASK_SPOT, GAME_TOOL, {-0.3721f, -0.0714f, -0.2894f, -0.1737f}, EV_SCENE_96_PICK_FLASK),
    Pic(CMP_WATER_1, GAME_TOOL, L"flask_water_1.png", 261, 403, kHidden | kNoHit),
    Pic(CMP_WATER_2, GAME_TOOL, L"flask_water_2.png", 261, 403, kHidden | kNoHit),
    Pic(CMP_WATER_3, GAME_TOOL, L"flask_water_3.png", 261, 403, kHidden | kNoHit),
    // The books and the stack they go onto, found with the third.
    Pic(CMP_BOOK_1_FLYING, GAME_DEACTIVATOR, L"book_1_free.png", 666, 382, kHidden | kNoHit),
    Book(CMP_BOOK_1, L"book_1_scene.png", 666, 382),
    Pic(CMP_BOOK_2_FLYING, GAME_DEACTIVATOR, L"book_2_free.png", 413, 220, kHidden | kNoHit),
    Book(CMP_BOOK_2, L"book_2_scene.png", 413, 220),
    Pic(CMP_BOOK_3_FLYING, GAME_DEACTIVATOR, L"book_3_free.png", 312, 529, kHidden | kNoHit),
    Book(CMP_BOOK_3, L"book_3_scene.png", 312, 529),
    Assembled(OBJ_BOOKS, GAME_DEACTIVATOR, L"stack_initial.png", L"stack_full.png", L"books", AtPixel(598, 426),
              kNoHit, -1, {-0.0985f, -0.3526f}),
    Pic(CMP_STACK_1, GAME_DEACTIVATOR, L"stack_1.png", 598, 426, kHidden | kNoHit),
    Pic(CMP_STACK_1 + 1, GAME_DEACTIVATOR, L"stack_2.png", 598, 426, kHidden | kNoHit),
    Pic(CMP_STACK_1 + 2, GAME_DEACTIVATOR, L"stack_3.png", 598, 426, kHidden | kNoHit),
    // The hanging lamp over everything.
    Pic(CMP_LAMP, GAME_TOOL, L"light.png", 289, 103, kNoHit),
};

// Both strips are built waiting and are started by Restart, the splash in DropSplash and the drop
// in Drip. The drop's duration here is only its first value: Drip sets a new one for each fall.
constexpr cStripRow kStrips[] = {
    {.menu = kRoom, .id = CMP_SPLASH, .picture = L"splash_anim.png", .at = CentreAt(0.0849f, -0.2112f),
     .duration = 0.2f, .waiting = true},
    {.menu = kRoom, .id = CMP_DROP, .picture = L"drop_anim.png", .at = AtOrigin(), .duration = kFallSeconds,
     .waiting = true},
};
// Indices into kStrips, so the order must be the same as that of its rows.
enum eStrip : int { kSplashStrip, kDropStrip };

// ---------------------------------------------------------------- what the bits restore

enum eStep : int { STEP_HINT_ARM = 1, STEP_ROBOT_DONE, STEP_HINT_REAR_WHEEL, STEP_BICYCLE_DONE, STEP_BOOKS };

// Moves the hint of an object to a new point when a rule reports the step.
struct cHintStep {
  int step;
  int object;
  Vec2 point;
};
constexpr cHintStep kHintSteps[] = {
    {STEP_HINT_ARM, OBJ_ROBOT, {0.6262f, 0.2368f}},             // the leg on: to the arm
    {STEP_HINT_REAR_WHEEL, OBJ_BICYCLE, {0.5059f, 0.4623f}},    // the front wheel on: to the rear one
    {STEP_BICYCLE_DONE, OBJ_BICYCLE, {0.3751f, -0.2383f}},      // both on: to the bicycle
};

// Short form for hiding a component of this room, which keeps the effect lists below readable.
constexpr cEffect Off(int id) { return Hide(kRoom, id); }
// Both the lying and the carried picture go, since a restore has to clear the first and a live
// placement the second. The step then leads the hint on to the arm.
constexpr cEffect kLegOn[] = {Show(kRoom, CMP_LEG_ATTACHED), Off(CMP_LEG), Off(CMP_LEG_CARRIED),
                              Disable(kRoom, CMP_LEG_SPOT), SceneStep(STEP_HINT_ARM)};
// Has no hint step: the robot's own hint point already lies on the leg, which is the part still
// wanted if the arm comes first.
constexpr cEffect kArmOn[] = {Show(kRoom, CMP_ARM_ATTACHED), Off(CMP_ARM), Off(CMP_ARM_CARRIED),
                              Disable(kRoom, CMP_ARM_SPOT)};
// The robot is built disabled and takes clicks only from here on, so it cannot be found while a
// part is missing.
constexpr cEffect kRobotWhole[] = {Show(kRoom, CMP_ROBOT_EYES), Enable(kRoom, OBJ_ROBOT), SceneStep(STEP_ROBOT_DONE)};
constexpr cEffect kRobotFound[] = {Off(CMP_ARM_ATTACHED), Off(CMP_LEG_ATTACHED), Off(CMP_ROBOT_EYES), Off(OBJ_ROBOT),
                                   Disable(kRoom, OBJ_ROBOT)};
constexpr cEffect kFrontWheelOn[] = {Show(kRoom, CMP_FRONT_WHEEL_ON), Off(CMP_FRONT_WHEEL),
                                     Disable(kRoom, CMP_FRONT_WHEEL_SPOT), SceneStep(STEP_HINT_REAR_WHEEL)};
// Has no hint step, because the bicycle's first hint point already lies on the front wheel.
constexpr cEffect kRearWheelOn[] = {Show(kRoom, CMP_REAR_WHEEL_ON), Off(CMP_REAR_WHEEL),
                                    Disable(kRoom, CMP_REAR_WHEEL_SPOT)};
constexpr cEffect kBicycleWhole[] = {Enable(kRoom, OBJ_BICYCLE), SceneStep(STEP_BICYCLE_DONE)};
constexpr cEffect kBicycleFound[] = {Off(CMP_FRONT_WHEEL_ON), Off(CMP_REAR_WHEEL_ON), Disable(kRoom, OBJ_BICYCLE)};
constexpr cEffect kWater1[] = {Show(kRoom, CMP_WATER_1)};
// A higher level hides the one before it, so that a restore with several water bits set ends with
// a single level on view.
constexpr cEffect kWater2[] = {Off(CMP_WATER_1), Show(kRoom, CMP_WATER_2)};
constexpr cEffect kWater3[] = {Off(CMP_WATER_2), Show(kRoom, CMP_WATER_3)};
constexpr cEffect kFlaskFull[] = {Off(CMP_WATER_3).OnRestore(), Off(CMP_FLASK_STANDING),
                                  Disable(kRoom, CMP_FLASK_SPOT)};
// The step that redraws the stack is limited to restore, because in play the book is still flying
// when its bit is set; BookPlaced redraws the stack once it has landed.
#define BOOK_ON(name, book) \
  constexpr cEffect name[] = {Off(book), Disable(kRoom, book), SceneStep(STEP_BOOKS).OnRestore()};
BOOK_ON(kBook1On, CMP_BOOK_1)
BOOK_ON(kBook2On, CMP_BOOK_2)
BOOK_ON(kBook3On, CMP_BOOK_3)
#undef BOOK_ON
// A multi-step object not to be found in this hunt: its spots take no clicks.
constexpr cEffect kRobotOut[] = {Disable(kRoom, CMP_LEG_SPOT), Disable(kRoom, CMP_ARM_SPOT)};
// The standing flask stays in the picture as scenery and merely stops taking clicks.
constexpr cEffect kFlaskOut[] = {Disable(kRoom, CMP_FLASK_SPOT)};
constexpr cEffect kBicycleOut[] = {Disable(kRoom, CMP_FRONT_WHEEL_SPOT), Disable(kRoom, CMP_REAR_WHEEL_SPOT)};
constexpr cEffect kBooksOut[] = {Disable(kRoom, CMP_BOOK_1), Disable(kRoom, CMP_BOOK_2), Disable(kRoom, CMP_BOOK_3)};

// Keep the order when several bits hold at once. The row for the whole robot follows the leg's, so
// the hint that the leg sends to the arm ends on the robot; the rows for found objects follow
// those that show their parts, so the parts are hidden again; and each water level follows the
// lower one.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_LEG_ON), {}, kLegOn},
    {IsSet(BIT_ARM_ON), {}, kArmOn},
    {IsSet(BIT_LEG_ON), IsSet(BIT_ARM_ON), kRobotWhole},
    {IsSet(BIT_ROBOT_FOUND), {}, kRobotFound},
    {IsSet(BIT_FRONT_WHEEL_ON), {}, kFrontWheelOn},
    {IsSet(BIT_REAR_WHEEL_ON), {}, kRearWheelOn},
    {IsSet(BIT_FRONT_WHEEL_ON), IsSet(BIT_REAR_WHEEL_ON), kBicycleWhole},
    {IsSet(BIT_BICYCLE_FOUND), {}, kBicycleFound},
    {IsSet(BIT_WATER_1), {}, kWater1},
    {IsSet(BIT_WATER_2), {}, kWater2},
    {IsSet(BIT_WATER_3), {}, kWater3},
    {IsSet(BIT_FLASK_FULL), {}, kFlaskFull},
    {IsSet(BIT_BOOK_1), {}, kBook1On},
    {IsSet(BIT_BOOK_2), {}, kBook2On},
    {IsSet(BIT_BOOK_3), {}, kBook3On},
    {NotListed(OBJ_ROBOT), {}, kRobotOut},
    {NotListed(OBJ_FLASK), {}, kFlaskOut},
    {NotListed(OBJ_BICYCLE), {}, kBicycleOut},
    {NotListed(OBJ_BOOKS), {}, kBooksOut},
};

// ---------------------------------------------------------------- the hunts, the steps, the parts

// Each hunt is played while it is due and its reward still owed, the
// tool's first.
constexpr cHOGameRow kGames[] = {
    {.reward = ITEM_TOOL, .group = GAME_TOOL, .forced = {OBJ_WRENCH, OBJ_ROBOT, OBJ_FLASK},
     .opens = IsSet(shared::kPlazaManholeOpen)},
    {.reward = ITEM_DEACTIVATOR_PART, .group = GAME_DEACTIVATOR, .forced = {OBJ_DEACTIVATOR, OBJ_BICYCLE, OBJ_BOOKS},
     .opens = IsSet(shared::kPowerStationVisited)},
};
// The robot and the bicycle are found by a click once whole, recorded only
// when the find is accepted; the flask and the stack are found by
// themselves, offered again until the find is taken.
constexpr cHOStepRow kSteps[] = {
    {.object = OBJ_ROBOT, .doneBit = BIT_ROBOT_FOUND},
    {.object = OBJ_BICYCLE, .doneBit = BIT_BICYCLE_FOUND},
    {.object = OBJ_FLASK, .readyBit = BIT_FLASK_FULL, .selfFind = true},
    {.object = OBJ_BOOKS, .readyBit = BIT_STACK_DONE, .selfFind = true},
};
// The values shared by the carried parts. A rest of -1, as for the wheels, means that the lying
// picture is itself the one carried; the arm, the leg and the flask have a separate picture for
// lying in the room.
constexpr cCarriedPieceRow Part(int pick, int piece, int rest, int trigger, Rect4f target, int sound) {
  return {.pickEvent = pick, .pieces = {piece}, .rest = rest, .trigger = trigger, .target = target,
          .dropBelow = kListTop, .glideSeconds = 0.25f, .glideEase = kEaseQuadIn,
          .returnedEvent = EV_SCENE_96_PART_RETURNED, .droppedEvent = EV_SCENE_96_RETURN_PART, .sound = sound,
          .blockInput = true};
}
// The rows are addressed by the PIECE_ indices, in Released and MayPlace among others, so their
// order must match those constants: arm, leg, front wheel, rear wheel, flask.
constexpr cCarriedPieceRow kPieces[] = {
    Part(EV_SCENE_96_PICK_ARM, CMP_ARM_CARRIED, CMP_ARM, CMP_ARM_SPOT, kRobotTarget, SND_ROBOT_PART_UP),
    Part(EV_SCENE_96_PICK_LEG, CMP_LEG_CARRIED, CMP_LEG, CMP_LEG_SPOT, kRobotTarget, SND_ROBOT_PART_UP),
    Part(EV_SCENE_96_PICK_FRONT_WHEEL, CMP_FRONT_WHEEL, -1, CMP_FRONT_WHEEL_SPOT, kBicycleTarget, SND_WHEEL_UP),
    Part(EV_SCENE_96_PICK_REAR_WHEEL, CMP_REAR_WHEEL, -1, CMP_REAR_WHEEL_SPOT, kBicycleTarget, SND_WHEEL_UP),
    Part(EV_SCENE_96_PICK_FLASK, OBJ_FLASK, CMP_FLASK_STANDING, CMP_FLASK_SPOT, kNowhere, SND_FLASK_UP),
};
constexpr int kHandCursors[] = {CMP_LEG_SPOT, CMP_ARM_SPOT, CMP_FRONT_WHEEL_SPOT, CMP_REAR_WHEEL_SPOT,
                                CMP_FLASK_SPOT, CMP_BOOK_1, CMP_BOOK_2, CMP_BOOK_3};

// Spelled out rather than taken from kOwnIds: 120802 and 120805 lie in that range but not in this
// list. A new event that must not outlive the visit has to be entered here too.
constexpr int kCancelOnUnload[] = {120800, 120801, 120803, 120804, 120806, 120807, 120808, 120809, 120810,
                                   120811, 120812, 120813, 120814, 120815, 120816, 120817};
constexpr cIdRange kOwnIds[] = {{120800, 120817}};

constexpr cSceneValues kValues{
    .scene = 96,
    .location = LOCATION,
    .mapPage = 4,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_87,
    .hiddenObjectBack = true,
    .tracks = {SND_TRACK_DAYS_GONE_BY, SND_TRACK_IDLE_MADNESS, -1, -1, -1, -1},
    .ambience = SND_CE_AMBIENCE_18_SEWERAGE,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 6,
    .folder = L"data/ce/scene96/",
    .mapQueryLine = 1,
    .cancelOnUnload = kCancelOnUnload,
    .rows = kStoreA,
    .rules = kRules,
    .ownIds = kOwnIds,
};

// The end of a hunt leaves the plaza's entrance marker as it is.
constexpr cHOValues kHO{.host = LOCATION, .clearsHostMarker = false, .games = kGames, .owedGames = true,
                        .steps = kSteps, .pieces = kPieces, .handCursors = kHandCursors};

// Seconds that must pass after a pick, a return, a placement or a hint request before MayFind
// accepts a find.
constexpr float kGuardWait = 0.1f;

}  // namespace

// Picking up and returning a part restart the guard, so the same click or release is not also
// taken as a find of the object underneath. The flask is included although it is never placed by a
// release.
const cHandlerRow cScene96::kHandlers[] = {
    On(EV_SCENE_96_PICK_LEG, &cScene96::ResetGuard),
    On(EV_SCENE_96_PICK_ARM, &cScene96::ResetGuard),
    On(EV_SCENE_96_PICK_FRONT_WHEEL, &cScene96::ResetGuard),
    On(EV_SCENE_96_PICK_REAR_WHEEL, &cScene96::ResetGuard),
    On(EV_SCENE_96_PICK_FLASK, &cScene96::ResetGuard),
    On(EV_SCENE_96_RETURN_PART, &cScene96::ResetGuard),
    On(EV_MOUSE_LEFT_UP, &cScene96::Released),
    On(EV_SCENE_96_CLICK_ROBOT, &cScene96::FindAssembled),
    On(EV_SCENE_96_CLICK_BICYCLE, &cScene96::FindAssembled),
    On(EV_SCENE_96_BLINK_EYES, &cScene96::BlinkEyes),
    On(EV_SCENE_96_DRIP, &cScene96::Drip),
    On(EV_SCENE_96_DROP_SPLASH, &cScene96::DropSplash),
    On(EV_SCENE_96_DROP_IN_FLASK, &cScene96::DropInFlask),
    On(EV_SCENE_96_FLASK_FULL, &cScene96::FlaskFull),
    On(EV_SCENE_96_PLACE_BOOK, &cScene96::PlaceBook),
    On(EV_SCENE_96_BOOK_PLACED, &cScene96::BookPlaced),
    OnStep(STEP_ROBOT_DONE, &cScene96::RobotDone),
    OnStep(STEP_BOOKS, &cScene96::ShowStack),
};

cScene96::cScene96() : cHOGameCartridge(kValues, kHO, kHandlers) {}

iGUIComponent* cScene96::Room(int id) { return Component(kRoom, id); }

// ---------------------------------------------------------------- Load and Activate

cAnimatedWindowUV2* cScene96::Strip(int index) { return BuildAtlasStrip(kStrips[index], Tex(kStrips[index].picture)); }

// The order of the calls is the order of things in the menu: splash after the first rows, drop
// after the second, flask and lamp last. Moving a call changes what covers what.
void cScene96::BuildMenus() {
  Build(kStoreA);
  Strip(kSplashStrip);
  Build(kStoreB);
  Strip(kDropStrip);
  Build(kStoreC);
}

// The third book lies at a slant: its hit area is a quad of its own.
void cScene96::AfterBuild() {
  // The corners run top, left, bottom, right, that is anticlockwise with y up.
  Room(CMP_BOOK_3)->SetHitQuad(Vec2(-0.1015f, -0.2789f), Vec2(-0.2067f, -0.3541f), Vec2(-0.1015f, -0.4232f),
                               Vec2(0.0038f, -0.3436f), false);
  // The strip waits on a frame of its own and would hang in the air until the first Drip shows it.
  Room(CMP_DROP)->SetVisible(false);
}

// Clears what belongs to a visit only. The water level is not touched here because it is held in
// bits, so the count of drops can start from 0 while water is already showing.
void cScene96::ResetGameVisit() {
  underTap = false;
  flaskHeight = 0.0f;
  drops = 0;
}

// Starts the chain of drips. Drip posts itself again, so this must be posted once per visit: a
// second post would run a second chain on the same strip.
void cScene96::ActivateGame() { Post(EV_SCENE_96_DRIP).After(0.5f); }

// ---------------------------------------------------------------- guards

bool cScene96::MayFind(iGUIComponent* /*object*/) {
  // The timer is brought up to date here because UpdateGame does not do it. A find exactly 0.1 s
  // after the last ResetGuard is still refused.
  guard.Update();
  return guard.GetTime() > kGuardWait;
}

// The flask has no place of its own: it always goes back.
bool cScene96::MayPlace(const cCarriedPiece& piece) { return &piece.Row() != &kPieces[PIECE_FLASK]; }

// A hint request counts as an action like picking up a part, so the guard restarts before the base
// class answers it.
void cScene96::AnswerHintRequest(void* extraData, int extraDesc) {
  ResetGuard();
  cHOGameCartridge::AnswerHintRequest(extraData, extraDesc);
}

// ---------------------------------------------------------------- the robot and the bicycle

// A release the parts took: what landed on the robot or the bicycle goes on.
void cScene96::Released() {
  using enum cCarriedPiece::eState;
  // Placed is a state that lasts, and this handler runs on any release of the left button. The bit
  // is what makes a part count once: after the arm is on, later releases find BIT_ARM_ON set and
  // pass by.
  if (Piece(PIECE_ARM).State() == Placed && !Bit(BIT_ARM_ON)) PartOnRobot(BIT_ARM_ON);
  if (Piece(PIECE_LEG).State() == Placed && !Bit(BIT_LEG_ON)) PartOnRobot(BIT_LEG_ON);
  if (Piece(PIECE_FRONT_WHEEL).State() == Placed && !Bit(BIT_FRONT_WHEEL_ON)) WheelOn(BIT_FRONT_WHEEL_ON);
  if (Piece(PIECE_REAR_WHEEL).State() == Placed && !Bit(BIT_REAR_WHEEL_ON)) WheelOn(BIT_REAR_WHEEL_ON);
}

void cScene96::PartOnRobot(int bit) {
  // Looks at the other part's bit: when the arm arrives, the robot is whole if the leg is already
  // on. Only the sound depends on this; the pictures and the click on the robot come from kRules
  // once the bit is set.
  const bool whole = Bit(bit == BIT_ARM_ON ? BIT_LEG_ON : BIT_ARM_ON);
  RestartSound(whole ? SND_ROBOT_DONE : SND_ROBOT_PART_ON);
  ResetGuard();
  SetOwnBit(bit);
}

// Sets the bit and leaves the rest to kRules, which shows the mounted wheel and, with both wheels
// on, enables the bicycle.
void cScene96::WheelOn(int bit) {
  RestartSound(SND_WHEEL_ON);
  ResetGuard();
  SetOwnBit(bit);
}

// The whole robot or bicycle is found like any other object.
void cScene96::FindAssembled(const cEvent& e) { OfferFind(e.Sender(), e.desc); }

// Steps without a row in kHintSteps, such as STEP_BOOKS, change nothing here and are served by
// their OnStep handlers.
void cScene96::RuleStep(int step) {
  for (const cHintStep& h : kHintSteps)
    if (h.step == step) SetHintPoint(h.object, h.point);
}

void cScene96::RobotDone() {
  // Replaces the hint on the last part, so that the hint now shows the robot, which has to be
  // clicked.
  SetHintPoint(OBJ_ROBOT, {-0.5255f, 0.3826f});
  Post(EV_SCENE_96_BLINK_EYES).After(0.1f);
}

void cScene96::BlinkEyes() {
  iGUIComponent* eyes = Room(CMP_ROBOT_EYES);
  // Ends the chain by not posting again, once the robot is found or is no longer active in the
  // hunt. The eyes are hidden first, since the chain may stop in a phase where they are lit.
  if (Bit(BIT_ROBOT_FOUND) || !hoManager.IsActive(OBJ_ROBOT)) {
    eyes->SetVisible(false);
    return;
  }
  eyes->SetVisible(!eyes->IsVisible());
  Post(EV_SCENE_96_BLINK_EYES).After(0.1f);
}

// ---------------------------------------------------------------- the tap and the flask

void cScene96::FollowFlask() {
  // The water has to stay in the flask during the glide back and after it has been placed, too, so
  // it follows in those states as well. The tap is tested only while the flask is in the hand.
  cCarriedPiece& flask = Piece(PIECE_FLASK);
  if (!flask.IsBusy() && flask.State() != cCarriedPiece::eState::Placed) return;
  const Vec2 at = CentreOf(Room(OBJ_FLASK));
  // All three levels are moved, shown or not, so that a level that appears later is already in the
  // right place.
  for (int id : {CMP_WATER_1, CMP_WATER_2, CMP_WATER_3}) Room(id)->SetCenter(at);
  if (!flask.IsCarried()) return;
  const Vec2 p = PointerInWorld();
  // The pointer is tested, not the edge of the flask picture. The column is only 0.0226 wide, and
  // its height limits are themselves outside it.
  if (p.x >= kTapLeft && p.x <= kTapRight && p.y > kTapLow && p.y < kTapHigh) {
    SetUnderTap(p.y);
  } else {
    ClearUnderTap();
  }
}

void cScene96::SetUnderTap(float height) {
  underTap = true;
  // Renewed on each update under the tap. A drop already falling keeps the band it was given at
  // its start.
  flaskHeight = height;
}

// A drop still falling when the flask leaves the tap is neither counted
// nor splashed.
void cScene96::ClearUnderTap() {
  // FollowFlask calls this on each update away from the tap, so the queue is searched only on the
  // update in which the flask leaves.
  if (!underTap) return;
  underTap = false;
  Events().CancelQueued(EV_SCENE_96_DROP_IN_FLASK);
}

// A drop falls every 0.7 s: to the floor, or into the flask held under it.
void cScene96::Drip() {
  // The values for a fall to the floor, replaced below if the flask is under the tap. The choice
  // is made as the drop starts: a flask moved under it halfway does not catch it.
  int frames = kFloorFrames;
  float fall = kFallSeconds;
  if (underTap) {
    const cDropBand* band = std::find_if(std::begin(kDropBands), std::end(kDropBands),
                                         [this](const cDropBand& b) { return flaskHeight < b.below; });
    frames = band->frames;
    fall = kFallSeconds * band->factor;
    // Timed to the end of the shortened fall. Held at 0.3, the flask falls in the band below
    // 0.327, and the drop arrives after 0.6 * 0.3 = 0.18 s.
    Post(EV_SCENE_96_DROP_IN_FLASK).After(fall);
  } else {
    // The splash comes 0.7 s after the start, when the drop has ended its 0.6 s fall and has been
    // hidden at 0.65 s.
    Post(EV_SCENE_96_DROP_SPLASH).After(kDripEvery);
  }
  cAnimatedWindowUV2* drop = GridFlipbook(kRoom, CMP_DROP);
  drop->SetVisible(true);
  drop->SetDuration(fall);
  // The frames are listed anew for each drop, since their number changes with the height: the
  // strip is played from frame 0 and cut off sooner the higher the flask is held.
  drop->ClearFrames();
  for (int n = 0; n < frames; ++n) drop->AddFrame(n, 1);
  drop->Restart();
  // The extra 0.05 s lets the last frame be seen before the drop disappears.
  ChangeComponentLater(eEffect::Hide, drop, fall + 0.05f);
  Post(EV_SCENE_96_DRIP).After(kDripEvery);
}

void cScene96::DropSplash() {
  RestartSound(SND_SPLASH);
  GridFlipbook(kRoom, CMP_SPLASH)->Restart();
}

void cScene96::DropInFlask() {
  // The flask may have been let go while the drop was falling; such a drop is not counted.
  if (!Piece(PIECE_FLASK).IsCarried()) return;
  RestartSound(SND_DROP_IN_FLASK);
  ++drops;
  // The seventh drop. The bit goes first, so that kRules removes the standing flask and its spot;
  // then drops still queued for the flask are cancelled. Place is called directly, past MayPlace,
  // which refuses the flask on a release.
  if (drops >= kDropsToFill) {
    SetOwnBit(BIT_FLASK_FULL);
    ClearUnderTap();
    Piece(PIECE_FLASK).Place();  // it stays where it is held; the pointer comes back
    Post(EV_SCENE_96_FLASK_FULL).After(0.2f);
    return;
  }
  const int level = drops / 2;  // 2 or 3 drops: level 1, 4 or 5: level 2, 6: level 3
  // Relies on the three water bits being consecutive: level 2 is BIT_WATER_1 + 1. The first drop
  // gives level 0 and changes no picture, and a level whose bit is already set is not set again.
  if (level >= 1 && !Bit(BIT_WATER_1 + level - 1)) {
    SetOwnBit(BIT_WATER_1 + level - 1);
    RestartSound(SND_DROP_IN_FLASK);
  }
}

void cScene96::FlaskFull() {
  // Hidden together with the find, because in play the rule for the full flask leaves this picture
  // alone.
  Room(CMP_WATER_3)->SetVisible(false);
  ObjectReady(OBJ_FLASK);
}

// ---------------------------------------------------------------- the books

void cScene96::PlaceBook(const cEvent& e) {
  // Without a sender the id is -1, which matches no book, and the handler returns.
  const int id = e.Sender() ? e.Sender()->GetId() : -1;
  const cBook* book = std::find_if(std::begin(kBooks), std::end(kBooks), [id](const cBook& b) { return b.id == id; });
  if (book == std::end(kBooks) || Bit(book->bit) || IsBusy()) return;
  // The bit is set before the flight, so a second click on the same book is refused and a visit
  // left in mid-flight still has the book on the stack. The rule hides the lying book at once, and
  // the flying picture takes its place.
  SetOwnBitWithSound(book->bit, SND_BOOK);
  iGUIComponent* flying = Room(id - 1)->SetVisible(true);
  cGUITransform* t = flying->GetTransform();
  // The fade takes 0.25 s of the 0.3 s move, so the book has vanished just before it reaches the
  // stack.
  t->Fade(1.0f, 0.0f, 0.25f, -1);
  t->MoveTo(CentreOf(flying), kStackPoint, 0.3f, -1, kEaseLinear, true);
  // The delay equals the length of the move; change them together, or the stack will grow before
  // or after the book arrives.
  Post(EV_SCENE_96_BOOK_PLACED).Desc(id).After(0.3f);
  ResetGuard();
}

void cScene96::BookPlaced(const cEvent& e) {
  // The id is checked before use because id - 1 would otherwise switch off some unrelated
  // component.
  if (e.desc == CMP_BOOK_1 || e.desc == CMP_BOOK_2 || e.desc == CMP_BOOK_3) Room(e.desc - 1)->SetVisible(false);
  ShowStack();
  if (Bit(BIT_BOOK_1) && Bit(BIT_BOOK_2) && Bit(BIT_BOOK_3)) ObjectReady(OBJ_BOOKS);
}

// The stack shows a book more for each one on it, and the hint leads to the
// last book still lying; with all three the stack is complete.
void cScene96::ShowStack() {
  // Counted afresh from the bits, so the method may be called any number of times. On restore it
  // runs once for each book bit that is set.
  int count = 0;
  for (const cBook& book : kBooks) {
    if (Bit(book.bit)) {
      ++count;
    } else {
      SetHintPoint(OBJ_BOOKS, book.point);
    }
  }
  // With one book the first stack picture shows, with two the first and second, with three none of
  // them, and the line below takes away the initial stack as well.
  for (int k = 0; k < 3; ++k) Room(CMP_STACK_1 + k)->SetVisible(k < count && count < 3);
  if (count == 3) Room(OBJ_BOOKS)->SetVisible(false);
}

// ---------------------------------------------------------------- the lamp

// Every 0.04 s the lamp takes a new brightness from a sum of slow and quick
// waves, between 0.42 and 0.7.
void cScene96::FlickerLamp() {
  // Both clocks are updated before the early return, so that time goes on in the skipped updates.
  // Only lampStep is reset; lampClock carries the phase of the waves, and resetting it would make
  // the light jump.
  lampClock.Update();
  lampStep.Update();
  if (lampStep.GetTime() < 0.04f) return;
  lampStep.Reset();
  const float t = lampClock.GetTime();
  // The constants give 0.5 + 0.1 = 0.6, and the waves add between 0 and 1.0. The sum is capped at
  // 1 before it is scaled, so the lowest alpha is 0.7 * 0.6 = 0.42. At t = 0 the sum is 1.3, which
  // is capped and gives 0.7.
  const float v = 0.5f + (std::sin(25 * t) + 1) * 0.15f / 2 + (std::sin(10 * t) + 1) * 0.25f / 2 +
                  (std::sin(5 * t) + 1) * 0.2f / 2 + (std::cos(1.5f * t) + 1) * 0.3f / 2 +
                  (std::cos(t) + 1) * 0.05f / 2 + (std::cos(t) + 1) * 0.05f / 2 + 0.1f;
  Room(CMP_LAMP)->SetAlpha(0.7f * std::min(v, 1.0f));
}

void cScene96::UpdateGame(float /*t*/) {
  FlickerLamp();
  FollowFlask();
}

REGISTER_CARTRIDGE(cScene96, CART_SCENE_96)
