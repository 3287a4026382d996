/*
 * Runs a hidden-object scene with two hunts and three chains of steps: mixing two dyes in a bag,
 * copying a map with paper and pencil, and shooting an arrow at a target. The tables hold the
 * components, the effects that progress bits bring about, and the pieces that can be carried.
 * Events reach the methods through kHandlers; a method starts fades and sounds, posts the next
 * timed event and sets a bit, whose rule then switches components. The same rules rebuild the
 * scene on a restored visit. UpdateGame moves the trees and the bow, and BendBow relies on the
 * string length measured in AfterBuild.
 */
#include "game/scenes/bonus_first/cScene95.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene95;

namespace {

constexpr int kRoom = MENU_SCENE_95;

// ---------------------------------------------------------------- where things lie (world units, y up)

constexpr Vec2 kRedHome{-0.58f, 0.26f};
constexpr Vec2 kBlueHome{0.62f, 0.02f};
constexpr Vec2 kPaperHome{-0.075f, 0.05f};
constexpr Vec2 kPencilHome{0.66f, -0.15f};
constexpr Vec2 kArrowHome{-0.327f, 0.439f};
constexpr Vec2 kMapAt{-0.42f, 0.18f};
constexpr Vec2 kBagAt{-0.39f, -0.03f};
constexpr Vec2 kBottleInBag{-0.43f, -0.03f};
constexpr Vec2 kTargetAt{-0.61f, 0.41f};
constexpr Vec2 kPourPoint{-0.3887f, -0.0233f};
constexpr Vec2 kNockPoint{0.2729f, 0.4052f};
constexpr Vec2 kArrowInTarget{-0.524f, 0.4037f};
constexpr Vec2 kDiscardPoint{0.0f, 0.59f};
constexpr Vec2 kUpperPivot{0.4052f, 0.4172f};
constexpr Vec2 kLowerPivot{0.4052f, 0.3887f};
constexpr float kPanelTop = -0.4157f;  // a piece carried below it is let go

// Rectangles run left, top, right, bottom. With y growing upward the second number is larger than
// the fourth, here 0.0383 against -0.118; keep that order when editing one.
constexpr Rect4f kBagTarget{-0.5074f, 0.0383f, -0.3451f, -0.118f};
constexpr Rect4f kBowTarget{0.2579f, 0.5661f, 0.6277f, 0.2428f};
constexpr Rect4f kMapTarget{-0.524f, 0.2774f, -0.321f, 0.0804f};
constexpr Rect4f kPaperTarget{-0.4909f, 0.2293f, -0.2654f, -0.0519f};

constexpr Vec2 kPaperSpot[] = {{-0.0865f, 0.1225f}, {-0.115f, 0.0699f}, {-0.1346f, -0.0098f}, {-0.0564f, -0.0248f},
                               {-0.0383f, -0.0038f}, {-0.0158f, 0.0669f}, {-0.0549f, 0.0895f}, {-0.0444f, 0.1075f}};
constexpr Vec2 kBagSpot[] = {{-0.533f, 0.0413f},  {-0.5586f, -0.118f}, {-0.5119f, -0.1616f},
                             {-0.2278f, -0.106f}, {-0.2293f, 0.0383f}, {-0.2759f, 0.0714f},
                             {-0.3195f, 0.0654f}, {-0.3977f, 0.1015f}, {-0.4804f, 0.0624f}};

// The pencil's sixteen strokes over the paper.
constexpr Vec2 kStrokes[] = {{-0.4202f, 0.1075f}, {-0.4518f, 0.0203f}, {-0.3947f, 0.0985f}, {-0.4338f, -0.0053f},
                             {-0.3781f, 0.0925f}, {-0.4112f, -0.0008f}, {-0.3691f, 0.0925f}, {-0.3902f, 0.0053f},
                             {-0.3511f, 0.0925f}, {-0.3721f, 0.0053f}, {-0.3375f, 0.0819f}, {-0.3541f, 0.0128f},
                             {-0.324f, 0.0819f},  {-0.3436f, 0.0113f}, {-0.3195f, 0.0594f}, {-0.3255f, 0.0278f}};
// Index of the last entry in kStrokes, used by PencilStroke both as its bound and as its end, so
// it must change with the table. Even entries lie high and odd ones low while x creeps to the
// right, which makes the pencil scribble in a zigzag across the paper.
constexpr int kLastStroke = 15;

// ---------------------------------------------------------------- the rows

constexpr cPictureRow Pic(int id, const wchar_t* picture, Vec2 at, unsigned flags = 0, float alpha = 1.0f) {
  return {.id = id, .picture = picture, .at = CentreAt(at.x, at.y), .flags = flags, .alpha = alpha};
}
constexpr cHotspotRow Spot(int id, const Rect4f& hit, int click, unsigned flags = 0) {
  return {.id = id, .hit = hit, .click = click, .hover = EV_CURSOR_HAND, .flags = flags};
}
// A plain object of the hunt, placed by its centre.
constexpr cHOObjectRow Obj(int id, int group, const wchar_t* picture, const wchar_t* found, const wchar_t* key,
                           Vec2 at) {
  return HOObject(id, group, picture, found, key, CentreAt(at.x, at.y));
}
// An object hit anywhere in its picture rather than where it is opaque.
constexpr cHOObjectRow Box(int id, int group, const wchar_t* picture, const wchar_t* found, const wchar_t* key,
                           Vec2 at) {
  return Obj(id, group, picture, found, key, at).Flags(0);
}
// An object found at the end of its steps: listed in the highlight colour.
constexpr cHOObjectRow Stepped(int id, int group, const wchar_t* picture, const wchar_t* found, const wchar_t* key,
                               Vec2 at, int click, Vec2 hint) {
  // The object starts hidden and disabled, and its chain switches it on. Its click goes to a
  // handler of this scene, which ends in OfferFind. The hint point given here covers the chain's
  // first step only; kHintSteps moves it as the chain advances.
  return Obj(id, group, picture, found, key, at).Flags(kHidden | kDisabled).Click(click).Highlighted().HintAt(hint.x,
                                                                                                          hint.y);
}

// Pictures that fade in during play (the laid paper, the traced map, the dyes in the bag) are not
// hidden here but start at alpha 0, so a fade alone reveals them. The same choice means that
// showing them on a restored visit is not enough: their alpha must be raised too, which is what
// Full does.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_SKY, .picture = L"sky.jpg", .at = AtOrigin(), .flags = kLinear},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.png", .at = AtOrigin(), .flags = kWrap},
    cPictureRow{.id = CMP_TREE_LEFT, .picture = L"tree_left.png", .at = AtPixel(44, -110), .flags = kLinear},
    cPictureRow{.id = CMP_TREE_RIGHT, .picture = L"tree_right.png", .at = AtPixel(599, -100), .flags = kLinear},
    cPictureRow{.id = CMP_BACKDROP, .picture = L"bg.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_STALL, .picture = L"main_with_decoys.png", .at = AtOrigin()},
    Pic(CMP_TARGET, L"target.png", kTargetAt, kDisabled),
    Stepped(OBJ_BULLSEYE, GAME_CODE_SLIDE, L"bullseye.png", L"bullseye_F.png", L"bullseye", kTargetAt,
            EV_SCENE_95_BULLSEYE_CLICKED, {-0.3616f, 0.4398f}),
    Box(119, GAME_CODE_SLIDE, L"cup_and_ball.png", L"cup_and_ball.png", L"cup_and_ball", {-0.22f, 0.30f}),
    Box(120, GAME_RIFLE, L"french_curve.png", L"french_curve.png", L"french_curve", {-0.10f, 0.30f}),
    Box(121, GAME_CODE_SLIDE, L"straw_bale.png", L"straw_bale_F.png", L"straw_bale", {0.02f, 0.30f}),
    Box(122, GAME_RIFLE, L"toy_train.png", L"toy_train_F.png", L"toy_train", {0.14f, 0.30f}),
    Box(123, GAME_CODE_SLIDE, L"torch.png", L"torch_F.png", L"torch", {-0.22f, 0.18f}),
    Box(124, GAME_RIFLE, L"ships_wheel.png", L"ships_wheel_F.png", L"ships_wheel", {-0.10f, 0.18f}),
    Obj(125, GAME_CODE_SLIDE, L"horse_cloth.png", L"horse_cloth_F.png", L"horse_cloth", {0.02f, 0.18f}),
    Box(126, GAME_RIFLE, L"alarm_clock.png", L"alarm_clock_F.png", L"alarm_clock", {0.14f, 0.18f}),
    Box(127, GAME_CODE_SLIDE, L"belt.png", L"belt_F.png", L"belt", {0.26f, 0.18f}),
    Obj(128, GAME_RIFLE, L"weight.png", L"weight_F.png", L"weight", {0.54f, 0.18f}),
    Box(129, GAME_CODE_SLIDE, L"spurs.png", L"spurs_F.png", L"spurs", {0.10f, 0.04f}),
    Obj(130, GAME_RIFLE, L"honey_dipper.png", L"honey_dipper.png", L"honey_dipper", {0.22f, 0.04f}),
    Box(131, GAME_CODE_SLIDE, L"fishing_rod.png", L"fishing_rod_F.png", L"fishing_rod", {0.34f, 0.04f}),
    Obj(132, GAME_CODE_SLIDE, L"playing_cards.png", L"playing_cards_F.png", L"playing_cards", {0.46f, 0.04f}),
    Box(133, GAME_CODE_SLIDE, L"tuning_fork.png", L"tuning_fork.png", L"tuning_fork", {-0.14f, -0.10f}),
    Obj(134, GAME_RIFLE, L"ink_bottle.png", L"ink_bottle.png", L"ink_bottle", {-0.02f, -0.10f}),
    Box(135, GAME_CODE_SLIDE, L"hula_hoop.png", L"hula_hoop_F.png", L"hula_hoop", {0.10f, -0.10f}),
    Obj(136, GAME_RIFLE, L"yoyo.png", L"yoyo.png", L"yoyo", {0.22f, -0.10f}),
    Box(137, GAME_CODE_SLIDE, L"medal.png", L"medal.png", L"medal", {0.34f, -0.10f}),
    Obj(138, GAME_RIFLE, L"horse_comb.png", L"horse_comb_F.png", L"horse_comb", {0.46f, -0.10f}),
    Box(139, GAME_CODE_SLIDE, L"monocle.png", L"monocle.png", L"monocle", {-0.50f, -0.26f}),
    Box(140, GAME_RIFLE, L"picture_frame.png", L"picture_frame.png", L"picture_frame", {-0.38f, -0.26f}),
    Obj(141, GAME_CODE_SLIDE, L"lance.png", L"lance_F.png", L"lance", {-0.26f, -0.26f}),
    Obj(142, GAME_RIFLE, L"balloon.png", L"balloon_F.png", L"balloon", {-0.14f, -0.26f}),
    Box(OBJ_RIFLE, GAME_RIFLE, L"rifle.png", L"rifle.png", L"rifle", {0.06f, -0.26f}),
    // The old map, and the paper and the pencil that copy it.
    cPictureRow{.id = CMP_OLD_MAP, .picture = L"map_orig.png", .at = CentreAt(kMapAt.x, kMapAt.y),
                .click = EV_SCENE_95_NEED_MESSAGE},
    Pic(CMP_PENCIL_CARRIED, L"pencil_full.png", kPencilHome, kHidden | kDisabled),
    Pic(CMP_PENCIL, L"pencil_scene.png", kPencilHome, kDisabled),
    Spot(CMP_PENCIL_SPOT, {0.6307f, -0.0233f, 0.733f, -0.2819f}, EV_SCENE_95_TAKE_PENCIL, kDisabled),
    Pic(CMP_PAPER_CREASE_1, L"paper_crease_1.png", kMapAt, kHidden | kDisabled),
    Pic(CMP_PAPER_CREASE_2, L"paper_crease_2.png", kMapAt, kHidden | kDisabled),
    Pic(CMP_PAPER_CARRIED, L"paper_full.png", kPaperHome, kHidden | kDisabled),
    Pic(CMP_PAPER, L"paper_scene.png", kPaperHome, kDisabled),
    cHotspotRow{.id = CMP_PAPER_SPOT, .click = EV_SCENE_95_TAKE_PAPER, .hover = EV_CURSOR_HAND, .polygon = kPaperSpot},
    Pic(CMP_PAPER_LAID, L"paper_ready.png", kMapAt, kDisabled, 0.0f),
    Pic(CMP_MAP_TRACED, L"map_transferred.png", kMapAt, kDisabled, 0.0f),
    Stepped(OBJ_PAPER_MAP, GAME_RIFLE, L"paper_map.png", L"paper_map.png", L"paper_map", kMapAt,
            EV_SCENE_95_MAP_CLICKED, {-0.0684f, 0.0564f}),
    // The painter's bag.
    Pic(CMP_BAG_BELT, L"bag_belt.png", kBagAt, kDisabled),
    Pic(CMP_BAG_BELT_SHADOW, L"bag_belt_shadow.png", kBagAt, kDisabled),
    Pic(CMP_BAG_OPEN, L"bag_opened.png", kBagAt, kHidden | kDisabled),
    Pic(CMP_BAG_BLUE_DYE, L"bag_blue_dye.png", kBottleInBag, kDisabled, 0.0f),
    Pic(CMP_BAG_RED_DYE, L"bag_red_dye.png", kBottleInBag, kDisabled, 0.0f),
    Pic(CMP_BAG_PURPLE_DYE, L"bag_purple_dye.png", kBottleInBag, kDisabled, 0.0f),
    Stepped(OBJ_PURPLE_DYE, GAME_RIFLE, L"purple_dye.png", L"purple_dye.png", L"purple_dye", kBottleInBag,
            EV_SCENE_95_PURPLE_DYE_CLICKED, {-0.5766f, 0.2609f}),
    Obj(OBJ_CODE_SLIDE, GAME_CODE_SLIDE, L"bag_code_slide.png", L"bag_code_slide.png", L"code_slide",
        {-0.31f, -0.01f})
        .Highlighted(),
    Pic(CMP_BAG_EMPTY_BOTTLE, L"bag_empty_bottle.png", kBottleInBag, kDisabled),
    Box(OBJ_STETHOSCOPE, GAME_CODE_SLIDE, L"bag_stethoscope.png", L"bag_stethoscope.png", L"stethoscope",
        {-0.33f, -0.08f})
        .Highlighted(),
    Pic(CMP_BAG_CLOSED, L"bag_closed.png", kBagAt, kDisabled),
    cHotspotRow{.id = CMP_BAG_SPOT, .click = EV_SCENE_95_OPEN_BAG, .hover = EV_CURSOR_HAND, .polygon = kBagSpot},
    // The two bottles.
    Pic(CMP_RED_DYE, L"red_dye.png", kRedHome, kDisabled),
    Pic(CMP_RED_BOTTLE, L"red_bottle.png", kRedHome, kDisabled),
    Spot(CMP_RED_SPOT, {-0.6127f, 0.3255f, -0.548f, 0.1962f}, EV_SCENE_95_TAKE_RED_BOTTLE),
    Pic(CMP_BLUE_DYE, L"blue_dye.png", kBlueHome, kDisabled),
    Pic(CMP_BLUE_BOTTLE, L"blue_bottle.png", kBlueHome, kDisabled),
    Pic(CMP_BLUE_SHADOW, L"blue_shadow.png", {kBlueHome.x, kBlueHome.y - 0.05f}, kDisabled),
    Spot(CMP_BLUE_SPOT, {0.5916f, 0.0669f, 0.6488f, -0.0248f}, EV_SCENE_95_TAKE_BLUE_BOTTLE),
    // The bow and its arrow.
    Pic(CMP_STRING_BOTTOM, L"string_bottom.png", {0.40f, 0.30f}, kDisabled),
    Pic(CMP_STRING_TOP, L"string_top.png", {0.40f, 0.47f}, kDisabled),
    Pic(CMP_BOW_BOTTOM, L"bow_bottom.png", {0.40f, 0.28f}, kLinear | kDisabled),
    Pic(CMP_BOW_MIDDLE, L"bow_middle.png", {0.405f, 0.403f}, kDisabled),
    Pic(CMP_BOW_TOP, L"bow_top.png", {0.40f, 0.47f}, kLinear | kDisabled),
    Pic(CMP_ARROW_CARRIED, L"arrow_free.png", kArrowHome, kHidden | kDisabled),
    Pic(CMP_ARROW, L"arrow_scene.png", kArrowHome, kDisabled),
    Spot(CMP_ARROW_SPOT, {-0.5165f, 0.4894f, -0.1376f, 0.3887f}, EV_SCENE_95_TAKE_ARROW),
    // The string's anchors at the bow's tips.
    cPictureRow{.id = CMP_ANCHOR_TOP, .at = OnPixel(814, -18), .size = Pixels(0, 0),
                .flags = kHidden | kDisabled | kLinear},
    cPictureRow{.id = CMP_ANCHOR_BOTTOM, .at = OnPixel(819, 251), .size = Pixels(0, 0),
                .flags = kHidden | kDisabled | kLinear},
    cScrollRow{.id = CMP_CLOUDS, .by = {510.0f, 0.0f}},
};

// ---------------------------------------------------------------- what the bits restore

// Hint points that move with the chains; steps with a component's id
// (from 100 on) instead raise that component to full alpha on a restored
// visit.
constexpr int kFirstAlphaStep = 100;
enum eStep : int {
  STEP_HINT_RED_ONLY = 1,
  STEP_HINT_BLUE_ONLY,
  STEP_HINT_BOTH_DYES,
  STEP_HINT_PAPER_LAID,
  STEP_HINT_MAP_TRACED,
  STEP_HINT_ARROW_HIT,
};
// Ties a step number to the object whose hint moves and to the place it then points at.
struct cHintStep {
  int step;
  int object;
  Vec2 point;
};
// These replace the points set in kRows. The purple dye's hint, for example, begins at the red
// bottle; once red alone is poured it moves to the blue bottle, and with both poured it moves to
// the bag, where the mixed dye is clicked.
constexpr cHintStep kHintSteps[] = {
    {STEP_HINT_RED_ONLY, OBJ_PURPLE_DYE, {0.6247f, 0.0173f}},     // to the blue bottle
    {STEP_HINT_BLUE_ONLY, OBJ_PURPLE_DYE, {-0.5796f, 0.2624f}},   // to the red bottle
    {STEP_HINT_BOTH_DYES, OBJ_PURPLE_DYE, {-0.4323f, -0.0353f}},  // to the bag
    {STEP_HINT_PAPER_LAID, OBJ_PAPER_MAP, {0.6698f, -0.103f}},    // to the pencil
    {STEP_HINT_MAP_TRACED, OBJ_PAPER_MAP, {-0.4097f, 0.1722f}},   // to the copy
    {STEP_HINT_ARROW_HIT, OBJ_BULLSEYE, {-0.6803f, 0.4052f}},     // to the target
};

// Hides a component only when a visit is restored. In live play the same component is still fading
// or flying off when its bit is set, and hiding it at once would cut that short.
constexpr cEffect Gone(int id) { return Hide(kRoom, id).OnRestore(); }
constexpr cEffect Full(int id) { return SceneStep(id).OnRestore(); }  // shown at alpha 1

// Nothing here is marked for restore only, because OpenBag merely sets the bit and leaves the swap
// of pictures to this list.
constexpr cEffect kBagOpen[] = {Hide(kRoom, CMP_BAG_CLOSED), Show(kRoom, CMP_BAG_OPEN), Disable(kRoom, CMP_BAG_SPOT)};
// Applies while red is the only dye poured. The bottle and its dye go on restore only, since
// DyePoured and DiscardPiece fade them in live play; the spot is disabled in both cases so the
// bottle can't be taken again.
constexpr cEffect kRedOnly[] = {Gone(CMP_RED_BOTTLE),          Gone(CMP_RED_DYE),
                                Disable(kRoom, CMP_RED_SPOT),  Show(kRoom, CMP_BAG_RED_DYE),
                                Full(CMP_BAG_RED_DYE),         SceneStep(STEP_HINT_RED_ONLY)};
constexpr cEffect kBlueOnly[] = {Gone(CMP_BLUE_BOTTLE),        Gone(CMP_BLUE_DYE),
                                 Gone(CMP_BLUE_SHADOW),        Disable(kRoom, CMP_BLUE_SPOT),
                                 Show(kRoom, CMP_BAG_BLUE_DYE), Full(CMP_BAG_BLUE_DYE),
                                 SceneStep(STEP_HINT_BLUE_ONLY)};
// Repeats what the two single-dye lists do to the bottles, because with both bits set neither of
// those rules matches and nothing else would clear them away. OBJ_PURPLE_DYE is enabled but stays
// hidden: it takes the click over the bag's own picture, and PurpleDyeClicked then shows it.
constexpr cEffect kBothDyes[] = {
    Gone(CMP_RED_BOTTLE),  Gone(CMP_RED_DYE),           Gone(CMP_BLUE_BOTTLE),        Gone(CMP_BLUE_DYE),
    Gone(CMP_BLUE_SHADOW), Gone(CMP_BAG_RED_DYE),       Gone(CMP_BAG_BLUE_DYE),       Disable(kRoom, CMP_RED_SPOT),
    Disable(kRoom, CMP_BLUE_SPOT), Show(kRoom, CMP_BAG_PURPLE_DYE), Full(CMP_BAG_PURPLE_DYE),
    Enable(kRoom, OBJ_PURPLE_DYE), SceneStep(STEP_HINT_BOTH_DYES)};
// Both pour bits remain set after the find, so kBothDyes still shows the purple dye and enables
// its object on a restored visit. This list takes that back.
constexpr cEffect kPurpleDyeFound[] = {Hide(kRoom, CMP_BAG_PURPLE_DYE), Hide(kRoom, CMP_BAG_EMPTY_BOTTLE),
                                       Hide(kRoom, OBJ_PURPLE_DYE), Disable(kRoom, OBJ_PURPLE_DYE)};
// The pencil's spot starts disabled and is enabled here, which is what forces the order of the
// chain: the pencil can't be picked up before the paper lies on the map.
constexpr cEffect kPaperLaid[] = {Gone(CMP_PAPER_CARRIED),          Gone(CMP_PAPER),
                                  Show(kRoom, CMP_PAPER_LAID),      Full(CMP_PAPER_LAID),
                                  Disable(kRoom, CMP_PAPER_SPOT),   Enable(kRoom, CMP_PENCIL_SPOT),
                                  SceneStep(STEP_HINT_PAPER_LAID)};
// The copy is enabled here on restore only. In live play the bit is set when tracing starts, and
// enabling the copy then would let it be clicked under the moving pencil; PencilStroke enables it
// at the last stroke instead.
constexpr cEffect kMapTraced[] = {Show(kRoom, CMP_MAP_TRACED), Full(CMP_MAP_TRACED), Disable(kRoom, CMP_PENCIL_SPOT),
                                  Enable(kRoom, OBJ_PAPER_MAP).OnRestore(), Gone(CMP_PENCIL),
                                  SceneStep(STEP_HINT_MAP_TRACED)};
constexpr cEffect kPaperMapFound[] = {Hide(kRoom, CMP_PAPER_LAID), Hide(kRoom, CMP_MAP_TRACED),
                                      Disable(kRoom, OBJ_PAPER_MAP)};
constexpr cEffect kArrowHit[] = {
    Hide(kRoom, CMP_TARGET),      Show(kRoom, OBJ_BULLSEYE),       Enable(kRoom, OBJ_BULLSEYE),
    Hide(kRoom, CMP_ARROW_CARRIED), Hide(kRoom, CMP_ARROW),          Gone(CMP_STRING_BOTTOM),
    Gone(CMP_STRING_TOP),         Gone(CMP_BOW_BOTTOM),            Gone(CMP_BOW_MIDDLE),
    Gone(CMP_BOW_TOP),            Disable(kRoom, CMP_ARROW_SPOT),  SceneStep(STEP_HINT_ARROW_HIT)};
constexpr cEffect kBullseyeFound[] = {Hide(kRoom, OBJ_BULLSEYE), Disable(kRoom, OBJ_BULLSEYE)};
// A chain whose object is not to be found in this hunt takes no clicks.
constexpr cEffect kDyesOut[] = {Disable(kRoom, CMP_RED_SPOT), Disable(kRoom, CMP_BLUE_SPOT)};
// The pencil's spot is disabled as well as the paper's, since kPaperLaid may have enabled it from
// a bit that was set earlier.
constexpr cEffect kMapOut[] = {Disable(kRoom, CMP_PAPER_SPOT), Disable(kRoom, CMP_PENCIL_SPOT)};
constexpr cEffect kStethoscopeOut[] = {Disable(kRoom, OBJ_STETHOSCOPE)};
// The bullseye belongs to the code slide group, so during the rifle hunt this is the list that
// keeps the arrow from being taken.
constexpr cEffect kArrowOut[] = {Disable(kRoom, CMP_ARROW_SPOT)};

// Each row pairs one or two conditions with a list; an empty second condition adds nothing. The
// first three pour rules exclude one another, so at most one of them holds. Later rows undo parts
// of earlier ones, so keep the order: with paper laid and map traced, kPaperLaid enables the
// pencil's spot and kMapTraced then disables it. The NotListed rows come last so that they win
// over whatever the bits enabled.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_BAG_OPEN), {}, kBagOpen},
    {IsSet(BIT_RED_POURED), IsClear(BIT_BLUE_POURED), kRedOnly},
    {IsSet(BIT_BLUE_POURED), IsClear(BIT_RED_POURED), kBlueOnly},
    {IsSet(BIT_RED_POURED), IsSet(BIT_BLUE_POURED), kBothDyes},
    {IsSet(BIT_PURPLE_DYE_FOUND), {}, kPurpleDyeFound},
    {IsSet(BIT_PAPER_LAID), {}, kPaperLaid},
    {IsSet(BIT_MAP_TRACED), {}, kMapTraced},
    {IsSet(BIT_PAPER_MAP_FOUND), {}, kPaperMapFound},
    {IsSet(BIT_ARROW_HIT), {}, kArrowHit},
    {IsSet(BIT_BULLSEYE_FOUND), {}, kBullseyeFound},
    {NotListed(OBJ_PURPLE_DYE), {}, kDyesOut},
    {NotListed(OBJ_PAPER_MAP), {}, kMapOut},
    {NotListed(OBJ_STETHOSCOPE), {}, kStethoscopeOut},
    {NotListed(OBJ_BULLSEYE), {}, kArrowOut},
};

// ---------------------------------------------------------------- the hunts, the steps, the pieces

constexpr cHOGameRow kGames[] = {
    {.reward = ITEM_RIFLE, .group = GAME_RIFLE, .forced = {OBJ_RIFLE, OBJ_PURPLE_DYE, OBJ_PAPER_MAP}},
    {.group = GAME_CODE_SLIDE, .forced = {OBJ_CODE_SLIDE, OBJ_STETHOSCOPE, OBJ_BULLSEYE}},
};
// The last click of each chain is a find like any other: its bit (what the
// restore hides) is set only when the find is accepted.
constexpr cHOStepRow kSteps[] = {
    {.object = OBJ_PURPLE_DYE, .doneBit = BIT_PURPLE_DYE_FOUND},
    {.object = OBJ_PAPER_MAP, .doneBit = BIT_PAPER_MAP_FOUND},
    {.object = OBJ_BULLSEYE, .doneBit = BIT_BULLSEYE_FOUND},
};
// A bottle poured into the bag keeps the pointer hidden until its dye is
// in; the arrow, the paper and the pencil give it back as they land.
constexpr cCarriedPieceRow Piece(int pick, cIds<4> pieces, int rest, int trigger, Rect4f target, Vec2 home,
                                 int sound, bool hold) {
  // Only held pieces, the bottles, announce their landing with an event; the others get -1 and are
  // noticed by Released, which looks at their state. All pieces share one returned event, so its
  // handler can't tell from it which piece came back. Within the class's methods, Piece with a
  // single argument is the class's own accessor and not this builder.
  return {.pickEvent = pick, .pieces = pieces, .rest = rest, .trigger = trigger, .target = target,
          .holdOnPlace = hold, .dropBelow = kPanelTop, .home = home, .glideSeconds = 0.2f,
          .glideEase = kEaseQuadIn, .returnedEvent = EV_SCENE_95_PIECE_RETURNED,
          .placedEvent = hold ? EV_SCENE_95_POUR_DYE : -1, .droppedEvent = EV_SCENE_95_RETURN_PIECE,
          .sound = sound, .blockInput = true};
}
// MayPlace finds the bottles by indexing this table with PIECE_RED and PIECE_BLUE, so the order of
// the rows must agree with those constants. The bottles have -1 for the resting picture because
// the same pictures serve at rest and in the hand; the arrow, paper and pencil swap a resting
// picture for a carried one.
constexpr cCarriedPieceRow kPieces[] = {
    Piece(EV_SCENE_95_TAKE_RED_BOTTLE, {CMP_RED_DYE, CMP_RED_BOTTLE}, -1, CMP_RED_SPOT, kBagTarget, kRedHome,
          SND_BOTTLE_UP, true),
    Piece(EV_SCENE_95_TAKE_BLUE_BOTTLE, {CMP_BLUE_DYE, CMP_BLUE_BOTTLE}, -1, CMP_BLUE_SPOT, kBagTarget, kBlueHome,
          SND_BOTTLE_UP, true),
    Piece(EV_SCENE_95_TAKE_ARROW, {CMP_ARROW_CARRIED}, CMP_ARROW, CMP_ARROW_SPOT, kBowTarget, kArrowHome,
          SND_ARROW_UP, false),
    Piece(EV_SCENE_95_TAKE_PAPER, {CMP_PAPER_CARRIED}, CMP_PAPER, CMP_PAPER_SPOT, kMapTarget, kPaperHome,
          SND_PAPER_UP, false),
    Piece(EV_SCENE_95_TAKE_PENCIL, {CMP_PENCIL_CARRIED}, CMP_PENCIL, CMP_PENCIL_SPOT, kPaperTarget, kPencilHome,
          SND_PENCIL_UP, false),
};
constexpr int kHandCursors[] = {CMP_BAG_SPOT,   CMP_RED_SPOT,    CMP_BLUE_SPOT,
                                CMP_PAPER_SPOT, CMP_PENCIL_SPOT, CMP_ARROW_SPOT};

constexpr cIdRange kOwnIds[] = {{120730, 120749}};

constexpr cSceneValues kValues{
    .scene = 95,
    .location = LOCATION,
    .mapPage = 4,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_82,
    .hiddenObjectBack = true,
    .tracks = {SND_TRACK_DAYS_GONE_BY, SND_TRACK_IDLE_MADNESS, -1, -1, -1, -1},
    .ambience = SND_CE_AMBIENCE_03_CAROUSEL_HO,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 6,
    .folder = L"data/ce/scene95/",
    .mapQueryLine = 1490,
    .cancelOwnIds = true,
    .rows = kRows,
    .rules = kRules,
    .ownIds = kOwnIds,
};

// The end of a hunt keeps the carousel's entrance on the map: the stall
// opens again for its second hunt.
constexpr cHOValues kHO{.host = LOCATION, .clearsHostMarker = false, .games = kGames, .steps = kSteps,
                        .pieces = kPieces, .handCursors = kHandCursors};

// Seconds that must pass after the last action before a find, the opening of the bag or a message
// is accepted. It keeps one click from counting twice, for instance as dropping a piece and
// finding what lies beneath it.
constexpr float kFindWait = 0.1f;
// From landing on the bow to the hit takes about 0.9 s: a wait of 0.2 s in NockArrow, 0.4 s of
// drawing, 0.1 s of release and 0.2 s of flight. Frame steps add a little.
constexpr float kDrawSeconds = 0.4f;
constexpr float kReleaseSeconds = 0.1f;
const float kBendLimit = DegToRad(14.0f);

}  // namespace

// Picking up and returning are the work of the carried pieces; most of those events come here just
// to restart the click timer, so that the click that moved a piece isn't also taken as a find. The
// blue bottle has its own handler because of its separate shadow.
const cHandlerRow cScene95::kHandlers[] = {
    On(EV_SCENE_95_SKY_FLICKER, &cScene95::SkyFlicker),
    On(EV_SCENE_95_OPEN_BAG, &cScene95::OpenBag),
    On(EV_SCENE_95_TAKE_RED_BOTTLE, &cScene95::ResetClickTimer),
    On(EV_SCENE_95_TAKE_BLUE_BOTTLE, &cScene95::TakeBlueBottle),
    On(EV_SCENE_95_TAKE_ARROW, &cScene95::ResetClickTimer),
    On(EV_SCENE_95_TAKE_PAPER, &cScene95::ResetClickTimer),
    On(EV_SCENE_95_TAKE_PENCIL, &cScene95::ResetClickTimer),
    On(EV_SCENE_95_RETURN_PIECE, &cScene95::ResetClickTimer),
    On(EV_SCENE_95_PIECE_RETURNED, &cScene95::PieceReturned),
    On(EV_SCENE_95_POUR_DYE, &cScene95::PourDye),
    On(EV_SCENE_95_DYE_POURED, &cScene95::DyePoured),
    On(EV_SCENE_95_DISCARD_PIECE, &cScene95::DiscardPiece),
    On(EV_SCENE_95_PURPLE_DYE_CLICKED, &cScene95::PurpleDyeClicked),
    On(EV_SCENE_95_NEED_MESSAGE, &cScene95::NeedMessage),
    On(EV_SCENE_95_PENCIL_STROKE, &cScene95::PencilStroke),
    On(EV_SCENE_95_MAP_CLICKED, &cScene95::MapClicked),
    On(EV_SCENE_95_DRAW_BOW, &cScene95::DrawBow),
    On(EV_SCENE_95_ARROW_SHOT, &cScene95::ArrowShot),
    On(EV_SCENE_95_ARROW_HIT, &cScene95::ArrowHit),
    On(EV_SCENE_95_BULLSEYE_CLICKED, &cScene95::BullseyeClicked),
    On(EV_MOUSE_LEFT_UP, &cScene95::Released),
};

cScene95::cScene95() : cHOGameCartridge(kValues, kHO, kHandlers) {}

// Callers use the result without testing it, so the id must be one that kRows builds.
iGUIComponent* cScene95::Room(int id) { return Component(kRoom, id); }

// ---------------------------------------------------------------- Load and Activate

void cScene95::AfterBuild() {
  // Measured while the anchors are still unturned, so this is the length of the straight string.
  // BendBow compares every later distance between the tips with it; measuring after a bend would
  // give a string that is too short.
  stringLength = std::hypot(CentreOf(Room(CMP_ANCHOR_TOP)).x - CentreOf(Room(CMP_ANCHOR_BOTTOM)).x,
                            CentreOf(Room(CMP_ANCHOR_TOP)).y - CentreOf(Room(CMP_ANCHOR_BOTTOM)).y);
}

void cScene95::ResetGameVisit() {
  // Only BIT_ARROW_HIT records a shot. One that was cut off before the hit leaves no trace, and
  // these two must be cleared so that the arrow can be nocked again.
  bowState = 0;
  arrowNocked = false;
}

void cScene95::ActivateGame() {
  // Once the arrow has hit, the bow is hidden and needs no strings laid out.
  if (!Bit(BIT_ARROW_HIT)) BendBow(0.0f);  // the strings at rest between the tips
  // Starts the sky's chain of events; from then on SkyFlicker posts its own successor.
  Post(EV_SCENE_95_SKY_FLICKER).After(RandomFloat(3.0f, 5.0f));
}

void cScene95::RuleStep(int step) {
  for (const cHintStep& h : kHintSteps)
    if (h.step == step) SetHintPoint(h.object, h.point);
  // Step numbers of 100 and up are component ids and match no row in the loop above. The fade that
  // would have brought the component in was played on an earlier visit, so its alpha is set
  // directly.
  if (step >= kFirstAlphaStep) Room(step)->SetAlpha(1.0f);
}

// ---------------------------------------------------------------- guards

// The click timer shows the time since the scene's last action.
bool cScene95::ClickTimerAtLeast(float seconds, bool strictly) {
  // The timer is brought up to date first, since the time read would otherwise be that of its last
  // update. The flag decides the boundary: at exactly 0.1 s OpenBag goes ahead, while MayFind,
  // which asks strictly, still refuses.
  clickTimer.Update();
  const float t = clickTimer.GetTime();
  return strictly ? t > seconds : t >= seconds;
}

bool cScene95::MayFind(iGUIComponent* /*object*/) { return ClickTimerAtLeast(kFindWait, true); }

// A hint request counts as an action of the scene.
void cScene95::AnswerHintRequest(void* extraData, int extraDesc) {
  ResetClickTimer();
  cHOGameCartridge::AnswerHintRequest(extraData, extraDesc);
}

// A bottle goes into the bag only when it is open.
bool cScene95::MayPlace(const cCarriedPiece& piece) {
  // The rows are compared by address, which works only while Row() refers to the entries of
  // kPieces themselves. Pieces other than the bottles are never refused here.
  const bool bottle = &piece.Row() == &kPieces[PIECE_RED] || &piece.Row() == &kPieces[PIECE_BLUE];
  return !bottle || Bit(BIT_BAG_OPEN);
}

// ---------------------------------------------------------------- the bag and the dyes

void cScene95::OpenBag() {
  RestartSound(SND_BAG);
  // The sound has already played, so a click that comes too soon is heard but leaves the bag
  // closed.
  if (!ClickTimerAtLeast(kFindWait, false)) return;
  SetOwnBit(BIT_BAG_OPEN);
  // Restarting the timer stops the click that opened the bag from also finding something inside
  // it.
  ResetClickTimer();
}

void cScene95::TakeBlueBottle() {
  ResetClickTimer();
  // Whether the bottle was really taken is read from the piece, so the piece must have handled the
  // pick event before this runs. If it wasn't taken, the shadow stays under the bottle.
  if (Piece(PIECE_BLUE).IsCarried()) Room(CMP_BLUE_SHADOW)->SetVisible(false);
}

// The bottle let go over the open bag glides to the pouring point.
void cScene95::PourDye() {
  // The event doesn't say which bottle landed, so the one in the Holding state is looked for. The
  // resulting 1 or 2 travels as the desc of the following events, through DyePoured to
  // DiscardPiece.
  const int which = Piece(PIECE_RED).State() == cCarriedPiece::eState::Holding    ? 1
                    : Piece(PIECE_BLUE).State() == cCarriedPiece::eState::Holding ? 2
                                                                                  : 0;
  if (which == 0) return;
  RestartSound(SND_POUR);
  ResetClickTimer();
  for (int id : which == 1 ? std::array{CMP_RED_BOTTLE, CMP_RED_DYE} : std::array{CMP_BLUE_BOTTLE, CMP_BLUE_DYE}) {
    iGUIComponent* c = Room(id);
    c->GetTransform()->MoveTo(CentreOf(c), kPourPoint, 0.2f, -1, kEaseGentleInOut, true);
  }
  // The delay equals the length of the glide, so the dye starts to run when the bottle has
  // arrived.
  Post(EV_SCENE_95_DYE_POURED).Desc(which).After(0.2f);
}

void cScene95::DyePoured(const cEvent& e) {
  const bool red = e.desc == 1;
  if (e.desc != 1 && e.desc != 2) return;
  // Looks at the other bottle's bit to choose between a first pour and a mix. For example, desc 2
  // with red already poured gives other = true: the blue bottle's dye and the red dye in the bag
  // fade out while the purple fades in. With red not yet poured, blue simply fades in.
  const bool other = Bit(red ? BIT_BLUE_POURED : BIT_RED_POURED);
  SetOwnBit(red ? BIT_RED_POURED : BIT_BLUE_POURED);
  Room(red ? CMP_RED_DYE : CMP_BLUE_DYE)->GetTransform()->Fade(1.0f, 0.0f, 1.0f, -1);
  if (other) {
    Room(red ? CMP_BAG_BLUE_DYE : CMP_BAG_RED_DYE)->GetTransform()->Fade(1.0f, 0.0f, 1.0f, -1);
    Room(CMP_BAG_PURPLE_DYE)->GetTransform()->Fade(0.0f, 1.0f, 1.0f, -1);
  } else {
    Room(red ? CMP_BAG_RED_DYE : CMP_BAG_BLUE_DYE)->GetTransform()->Fade(0.0f, 1.0f, 1.0f, -1);
  }
  // Ends the hold that began when the bottle landed; until then the pointer stays hidden.
  Piece(red ? PIECE_RED : PIECE_BLUE).Finish();
  // Waits out the one-second fades, so the bottle is seen to empty before it flies off.
  Post(EV_SCENE_95_DISCARD_PIECE).Desc(e.desc).After(1.0f);
}

// An emptied bottle, or the pencil once it has traced, flies off.
void cScene95::DiscardPiece(const cEvent& e) {
  const int desc = e.desc;
  // The numbers are places in kPieces counted from one: 1 and 2 are the bottles, 5 the pencil. Any
  // other value is ignored, as the arrow and the paper don't leave this way.
  const int piece = desc == 1 ? CMP_RED_BOTTLE : desc == 2 ? CMP_BLUE_BOTTLE : desc == 5 ? CMP_PENCIL_CARRIED : -1;
  if (piece < 0) return;
  Room(desc == 1 ? CMP_RED_SPOT : desc == 2 ? CMP_BLUE_SPOT : CMP_PENCIL_SPOT)->SetEnabled(false);
  iGUIComponent* c = Room(piece);
  cGUITransform* t = c->GetTransform();
  t->Fade(1.0f, 0.0f, 0.3f, -1);
  t->MoveTo(CentreOf(c), kDiscardPoint, 0.3f, -1, kEaseQuadIn, true);
}

// A piece is back in its place: the blue bottle's shadow with it.
void cScene95::PieceReturned() {
  // Every returning piece posts this event, so the blue bottle's own state is checked. The bit
  // keeps the shadow from coming back when, say, the paper returns after the blue bottle has been
  // emptied.
  if (Piece(PIECE_BLUE).State() == cCarriedPiece::eState::Resting && !Bit(BIT_BLUE_POURED))
    Room(CMP_BLUE_SHADOW)->SetVisible(true);
}

// The purple dye shows in the bag's bottle as it is clicked; its bit waits
// for the find to be accepted.
void cScene95::PurpleDyeClicked(const cEvent& e) {
  // The dye and the empty bottle are separate pictures in the bag, and both give way to the
  // object's own picture, which was hidden until now, so that the find starts from something
  // visible.
  Room(CMP_BAG_PURPLE_DYE)->SetVisible(false);
  Room(CMP_BAG_EMPTY_BOTTLE)->SetVisible(false);
  Room(OBJ_PURPLE_DYE)->SetVisible(true);
  OfferFind(e.Sender(), e.desc);
}

// ---------------------------------------------------------------- the paper, the pencil and the map

// A release the pieces took: what landed on its target goes on from there.
void cScene95::Released() {
  using enum cCarriedPiece::eState;
  // A piece may still be in the Placed state at a later release, so each line also tests what its
  // step records; without that, any further click would lay the paper or trace the map again. The
  // arrow needs arrowNocked besides its bit, because the bit is set only when the arrow hits,
  // nearly a second later.
  if (Piece(PIECE_PAPER).State() == Placed && !Bit(BIT_PAPER_LAID)) LayPaper();
  if (Piece(PIECE_PENCIL).State() == Placed && Bit(BIT_PAPER_LAID) && !Bit(BIT_MAP_TRACED)) TraceMap();
  if (Piece(PIECE_ARROW).State() == Placed && !arrowNocked && !Bit(BIT_ARROW_HIT)) NockArrow();
}

void cScene95::LayPaper() {
  RestartSound(SND_PAPER_LAID);
  ResetClickTimer();
  SetOwnBit(BIT_PAPER_LAID);
  // The carried sheet and the one on the map change places in a cross-fade, and the bit's rule has
  // made the pencil available in the same moment.
  Room(CMP_PAPER_CARRIED)->GetTransform()->Fade(1.0f, 0.0f, 0.2f, -1);
  Room(CMP_PAPER_LAID)->GetTransform()->Fade(0.0f, 1.0f, 0.2f, -1);
}

// The tracing is recorded as it starts: a visit left in the middle finds
// the copy made.
void cScene95::TraceMap() {
  RestartSound(SND_TRACED);
  ResetClickTimer();
  SetOwnBit(BIT_MAP_TRACED);
  // Starts the strokes at once. They take about 1.6 s in all, so the one-second fade of the copy
  // is finished before the pencil leaves.
  Post(EV_SCENE_95_PENCIL_STROKE).Desc(0);
  Room(CMP_MAP_TRACED)->GetTransform()->Fade(0.0f, 1.0f, 1.0f, -1);
}

void cScene95::PencilStroke(const cEvent& e) {
  const int k = e.desc;
  if (k < 0 || k > kLastStroke) return;
  iGUIComponent* pencil = Room(CMP_PENCIL_CARRIED);
  // Each stroke starts from where the pencil is, so the first one joins smoothly from the point
  // where it was let go.
  pencil->GetTransform()->MoveTo(CentreOf(pencil), kStrokes[k], 0.1f, -1, kEaseLinear, true);
  if (k < kLastStroke) {
    // Each stroke posts the next after its own 0.1 s: stroke 0 runs at once, stroke 1 after 0.1 s,
    // stroke 15 after about 1.5 s.
    Post(EV_SCENE_95_PENCIL_STROKE).Desc(k + 1).After(0.1f);
    return;
  }
  Post(EV_SCENE_95_DISCARD_PIECE).Desc(5).After(0.1f);
  // Only now can the copy be clicked; the rule for the traced map enables it just on restored
  // visits.
  Room(OBJ_PAPER_MAP)->SetEnabled(true);
}

void cScene95::MapClicked(const cEvent& e) {
  // The laid paper and the tracing are two layers that together look like the copy. The object's
  // single picture replaces both before the find is offered.
  Room(CMP_PAPER_LAID)->SetVisible(false);
  Room(CMP_MAP_TRACED)->SetVisible(false);
  Room(OBJ_PAPER_MAP)->SetVisible(true);
  OfferFind(e.Sender(), e.desc);
}

// The old map says what it still needs: the paper, then the pencil.
void cScene95::NeedMessage() {
  // Once the map is traced there is nothing left to ask for. The wait also keeps quiet a click
  // that follows directly on another action, such as dropping the paper here.
  if (Bit(BIT_MAP_TRACED) || !ClickTimerAtLeast(kFindWait, false)) return;
  ShowMessage(Bit(BIT_PAPER_LAID) ? L"need_pencil" : L"need_paper");
  ResetClickTimer();
}

// ---------------------------------------------------------------- the bow

void cScene95::NockArrow() {
  // Does two jobs: it keeps Released from nocking the arrow again, and it makes BendBow carry the
  // arrow along with the string.
  arrowNocked = true;
  ResetClickTimer();
  Room(CMP_ARROW_SPOT)->SetEnabled(false);
  Room(CMP_ARROW_CARRIED)->SetCenter(kNockPoint);
  RestartSound(SND_ARROW_NOCKED);
  Post(EV_SCENE_95_DRAW_BOW).After(0.2f);
}

void cScene95::DrawBow() {
  // 0 is idle, 1 drawing and 2 releasing. UpdateBow moves on from 1 to 2 and back to 0.
  bowState = 1;
  bowTimer.Reset();
}

// Drawn over 0.4 s, released over 0.1 s, then shot.
void cScene95::UpdateBow() {
  if (bowState == 0) return;
  bowTimer.Update();
  const float t = bowTimer.GetTime();
  // The share of the full bend. Drawing, 0.2 s gives 0.5 and so 7 degrees; releasing, 0.025 s
  // gives 0.75 and so 10.5 degrees.
  const float r = bowState == 1 ? t / kDrawSeconds : 1.0f - t / kReleaseSeconds;
  BendBow(r * kBendLimit);
  // The tests are strict and come after the bend, so the last frame of each phase goes slightly
  // past its end: at 0.41 s the share is 1.025. In the same way the release ends a little below
  // zero, and BendBow must accept a small negative angle.
  if (bowState == 1 && r > 1.0f) {
    bowState = 2;
    bowTimer.Reset();
  } else if (bowState == 2 && r < 0.0f) {
    bowState = 0;
    Post(EV_SCENE_95_ARROW_SHOT);
  }
}

// The limbs turn about their pivots, the string's halves follow the tips,
// and a nocked arrow is pulled back as far as the string gives.
void cScene95::BendBow(float angle) {
  // The limbs turn in opposite directions by the same angle. The hidden anchors of zero size turn
  // with them about the same pivots, so their rotated centres tell where the bow's tips are.
  Room(CMP_BOW_TOP)->SetRotationAbout(-angle, kUpperPivot);
  Room(CMP_ANCHOR_TOP)->SetRotationAbout(-angle, kUpperPivot);
  Room(CMP_BOW_BOTTOM)->SetRotationAbout(angle, kLowerPivot);
  Room(CMP_ANCHOR_BOTTOM)->SetRotationAbout(angle, kLowerPivot);
  Vec2 top, bottom;
  Room(CMP_ANCHOR_TOP)->GetRotatedCenter(&top);
  Room(CMP_ANCHOR_BOTTOM)->GetRotatedCenter(&bottom);
  const float d = std::hypot(top.x - bottom.x, top.y - bottom.y);
  // Past the rest angle the tips come closer than the string is long: the
  // string stays straight rather than take no angle at all.
  const float ratio = stringLength > 0.0f ? std::clamp(d / stringLength, -1.0f, 1.0f) : 1.0f;
  // Half the string and half the distance between the tips form a right triangle, so the angle at
  // the tip has the cosine d / stringLength. At rest the ratio is 1 and the angle 0.
  const float s = std::acos(ratio);
  // The offsets are in window pixels, so the point is converted to pixels, shifted and converted
  // back to world units.
  auto raised = [](Vec2 world, float pixels) {
    Vec2 px, out;
    WorldToWindowPixel(&world, &px);
    px.y -= pixels;
    WindowPixelToWorld(&px, &out);
    return out;
  };
  Room(CMP_STRING_TOP)->SetPosition(raised(top, 64.0f));
  // Each half turns about its tip and not about its own centre, so it stays attached to the limb
  // while it swings.
  Room(CMP_STRING_TOP)->SetRotationAbout(s, top);
  Room(CMP_STRING_BOTTOM)->SetPosition(raised(bottom, 196.0f));
  Room(CMP_STRING_BOTTOM)->SetRotationAbout(-0.9f * s, bottom);
  if (arrowNocked) {
    // sin(s) times half the string is how far its middle moves off the line between the tips; the
    // arrow goes 1.5 times that. With a ratio of 0.8, sin(s) is 0.6 and the arrow shifts by 0.45
    // of the string's length to the right. At rest it sits exactly on kNockPoint.
    const float draw = 1.5f * (stringLength / 2.0f) * std::sin(s);
    Room(CMP_ARROW_CARRIED)->SetCenter(Vec2(kNockPoint.x + draw, kNockPoint.y));
  }
}

void cScene95::ArrowShot() {
  for (int id : {CMP_BOW_TOP, CMP_BOW_BOTTOM, CMP_BOW_MIDDLE, CMP_STRING_TOP, CMP_STRING_BOTTOM})
    Room(id)->GetTransform()->Fade(1.0f, 0.0f, 0.4f, -1);
  // The flight begins at the nock point, where the released string has just brought the arrow
  // back, and lasts as long as the delay of the hit event below.
  Room(CMP_ARROW_CARRIED)->GetTransform()->MoveTo(kNockPoint, kArrowInTarget, 0.2f, -1, kEasePowerOneAndHalf, true);
  Post(EV_SCENE_95_ARROW_HIT).After(0.2f);
}

// Setting the bit is enough: kArrowHit swaps the target for the bullseye, removes the arrow and
// moves the hint.
void cScene95::ArrowHit() { SetOwnBit(BIT_ARROW_HIT); }

// Unlike the dye and the map, the bullseye was already shown by the rule for the hit, so nothing
// has to be uncovered first.
void cScene95::BullseyeClicked(const cEvent& e) { OfferFind(e.Sender(), e.desc); }

// ---------------------------------------------------------------- the sky and the trees

// The sky's light drifts to a new brightness, rests, and drifts again.
void cScene95::SkyFlicker() {
  const float value = RandomFloat(0.3f, 1.0f);
  const float drift = RandomFloat(2.0f, 6.0f);
  const float pause = RandomFloat(2.0f, 4.0f);
  iGUIComponent* sky = Room(CMP_SKY);
  // The fade starts from the present alpha, so the light never jumps.
  sky->GetTransform()->Fade(sky->GetAlpha(), value, drift, -1, kEaseGentleInOut);
  // Each run posts the next, between 4 and 10 s later. A drift of 3 s with a pause of 2.5 s, for
  // instance, brings the next change after 5.5 s, when the fade is long over.
  Post(EV_SCENE_95_SKY_FLICKER).After(drift + pause);
}

void cScene95::SwayTrees() {
  runClock.Update();
  const float c = runClock.GetTime();
  constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
  Vec2 left, right;
  VirtualToWorld(&left, 172, 396);
  VirtualToWorld(&right, 727, 410);
  // Adding 1 and halving maps the sine to 0 to 1, so the tree leans to one side only, between 0
  // and 1.3 degrees. It starts at 0.65, reaches 1.3 after 2 s and is upright at 6 s. The right
  // tree's period of 11.82 s against 8 s keeps the two from swaying in step.
  Room(CMP_TREE_LEFT)->SetRotationAbout(DegToRad(1.3f * (std::sin(kTwoPi * c / 8.0f) + 1.0f) / 2.0f), left);
  Room(CMP_TREE_RIGHT)->SetRotationAbout(DegToRad(0.8f * (std::sin(kTwoPi * c / 11.82f) + 1.0f) / 2.0f), right);
}

void cScene95::UpdateGame(float /*t*/) {
  // Both calls read timers of their own, so the time passed in goes unused.
  SwayTrees();
  UpdateBow();
}

void cScene95::HandleGameEvent(int id, void* /*extraData*/, int /*extraDesc*/) {
  if (id == EV_IDLE_TICK) AnswerIdleTick();
}

REGISTER_CARTRIDGE(cScene95, CART_SCENE_95)
