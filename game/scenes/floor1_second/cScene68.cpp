/*
 * Runs a hidden-object room that holds two games in one set of rows, each with its own reward, and
 * the object sequences played inside them. Constant tables describe the pictures, the restore
 * rules, the games and the carried pieces, and go to the base class through the constructor.
 * Clicks and releases arrive through kHandlers, and a timed sequence moves on by posting, or
 * ending a fade with, the event of its next step. Own bits record progress, and kRules turns the
 * same bits into pictures, so a sequence and its effects must end in the same state. Three step
 * states keep a later mouse release from starting a sequence twice.
 */
#include "game/scenes/floor1_second/cScene68.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene68;

namespace {

constexpr int kRoom = MENU_SCENE_68;

// ---------------------------------------------------------------- where things lie (world units, y up)

constexpr Vec2 kGlass{-0.69f, 0.16f};
constexpr Vec2 kLamp{-0.45f, 0.46f};
constexpr Vec2 kCord{-0.25f, 0.36f};
constexpr Vec2 kSharpener{0.5946f, 0.091f};
constexpr Vec2 kCase{0.05f, 0.20f};
constexpr Vec2 kPouring{-0.5206f, 0.3471f};
// The three carried pieces share this height as their dropBelow, so a change here alters how the
// bottle, the pencil and the bulb all behave.
constexpr float kLetGoBelow = -0.3165f;
constexpr Vec2 kBottleOffset{-0.07f, 0.0f};

// A polygon in world units that serves as the bottle's drop target. It is wider than the glass
// picture's centre point, so the bottle need not be placed exactly.
constexpr Vec2 kGlassTarget[] = {{-0.4398f, 0.3496f}, {-0.7645f, 0.521f}, {-0.6743f, -0.0113f}, {-0.4037f, -0.0158f}};
constexpr Rect4f kSharpenerTarget{0.5059f, 0.2278f, 0.7435f, 0.0759f};
constexpr Vec2 kLampTarget[] = {{-0.3962f, 0.1571f}, {-0.4548f, 0.1842f}, {-0.5495f, 0.4683f},
                                {-0.4804f, 0.5465f}, {-0.3706f, 0.5059f}, {-0.3345f, 0.2323f}};
// Corners run left, top, right, bottom with y up, so top is the larger number. Around kCase (0.05,
// 0.20) this gives 0.002, 0.248, 0.098, 0.152, a square 0.096 wide that follows kCase when it
// moves.
constexpr Rect4f kCaseSpot{kCase.x - 0.048f, kCase.y + 0.048f, kCase.x + 0.048f, kCase.y - 0.048f};

// Hint points that move with the steps.
constexpr Vec2 kGlassHintFilled{-0.6608f, 0.2684f};
// Lies by the cord at (-0.25, 0.36), not by the lamp: once the bulb is in, the cord is what may
// still be missing. When the lamp lights, kLampHintLit takes over.
constexpr Vec2 kLampHintBulbIn{-0.2127f, 0.3586f};
constexpr Vec2 kLampHintLit{-0.4533f, 0.4383f};
constexpr Vec2 kPencilHintSharp{0.5976f, 0.1045f};

// The glow's flicker: the common lamp with faster terms and a full last term.
constexpr cLampFlicker kGlowFlicker{.base = 0.5f, .lastTerm = 1.0f, .rates = {35.0f, 20.0f, 5.0f, 1.5f, 1.0f, 1.0f}};
constexpr float kFlickerPace = 0.04f;

// ---------------------------------------------------------------- the rows

constexpr cPictureRow Pic(int id, int group, const wchar_t* picture, cPlace at, unsigned flags = 0,
                          float alpha = 1.0f) {
  return {.id = id, .picture = picture, .at = at, .flags = flags, .alpha = alpha, .group = group};
}
// A picture that takes clicks by its pixels and shows the hand. It starts a step and is not itself
// an object on the list, hence a picture row and not an HOObject.
constexpr cPictureRow Trigger(int id, int group, const wchar_t* picture, cPlace at, int click) {
  return {.id = id, .picture = picture, .at = at, .flags = kPixelHit, .click = click, .hover = EV_CURSOR_HAND,
          .group = group};
}
// A plain object: "<name>_H.png", found as "<name>_F.png".
#define OBJECT(id, group, name, x, y) HOObject(id, group, HO_OBJECT_PICTURES(_H, _F, name), CentreAt(x, y))
// An object that keeps its own picture when found.
#define SINGLE(id, group, picture, key, x, y) HOObject(id, group, picture, picture, key, CentreAt(x, y))
// An object found at the end of its steps: listed in the highlight colour.
constexpr cHOObjectRow Stepped(cHOObjectRow row, unsigned flags, int click, Vec2 hint) {
  // The hint given here is the one for the first step. The whisky and soda, for example, starts
  // with (0.4804, 0.4142), inside the bottle's hit rectangle, and RuleStep moves it to the glass
  // after the pouring.
  return row.Flags(flags).Click(click).Highlighted().HintAt(hint.x, hint.y);
}
// Starts an object at alpha 0 so that it can be faded in later, as PourDone does with the filled
// glass.
constexpr cHOObjectRow Transparent(cHOObjectRow row) {
  row.window.alpha = 0.0f;
  return row;
}

constexpr float kRow1 = -0.10f, kRow2 = -0.22f;
// Column i of the object grid: Col(0) is -0.72 and Col(12) is 0.72, so thirteen columns lie evenly
// about the middle of the room.
constexpr float Col(int i) { return -0.72f + 0.12f * float(i); }

// Rows that share a centre are pictures of one thing, swapped or faded over each other: the empty
// glass, the filled one and the running whisky all stand on kGlass. They must keep the same
// position or the thing jumps when the picture changes. The frames from CMP_WINDER_FIRST and
// CMP_CRANK_FIRST need consecutive ids, because WindStep and SharpenStep compute the id from the
// step number.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACKGROUND, .picture = L"back.jpg", .at = AtOrigin()},
    OBJECT(OBJ_SLIPPERS, GAME_PUMP, slippers, Col(0), kRow1),
    OBJECT(OBJ_FAN, GAME_LEO, fan, Col(1), kRow1),
    OBJECT(OBJ_BOAT, GAME_PUMP, boat, Col(2), kRow1),
    OBJECT(OBJ_CALENDAR, GAME_LEO, calendar, Col(3), kRow1),
    OBJECT(OBJ_CLOTHES_BRUSH, GAME_PUMP, clothes_brush, Col(4), kRow1),
    OBJECT(OBJ_EYEGLASSES, GAME_LEO, eyeglasses, Col(5), kRow1),
    OBJECT(OBJ_PLAYING_CARDS, GAME_PUMP, playing_cards, Col(6), kRow1),
    OBJECT(OBJ_GONG, GAME_LEO, gong, Col(7), kRow1),
    OBJECT(OBJ_MAGNIFYING_GLASS, GAME_PUMP, magnifying_glass, Col(8), kRow1),
    // The alarm clock, wound by its first click, found by its click while it rings.
    Stepped(OBJECT(OBJ_ALARM_CLOCK, GAME_LEO, alarm_clock, 0.0f, 0.0f), kPixelHit, EV_SCENE_68_CLOCK_CLICKED,
            {-0.5931f, 0.3586f}),
    Pic(CMP_RINGER, GAME_LEO, L"alarm_clock_ringer.png", OnPixel(113, 176), kDisabled),
    Pic(CMP_WINDER_FIRST, GAME_LEO, L"alarm_clock_winder1.png", OnPixel(113, 176), kDisabled),
    Pic(CMP_WINDER_FIRST + 1, GAME_LEO, L"alarm_clock_winder2.png", OnPixel(113, 176), kHidden | kDisabled),
    Pic(CMP_WINDER_FIRST + 2, GAME_LEO, L"alarm_clock_winder3.png", OnPixel(113, 176), kHidden | kDisabled),
    Pic(CMP_WINDER_FIRST + 3, GAME_LEO, L"alarm_clock_winder4.png", OnPixel(113, 176), kHidden | kDisabled),
    Pic(CMP_WINDER_FIRST + 4, GAME_LEO, L"alarm_clock_winder5.png", OnPixel(113, 176), kHidden | kDisabled),
    // The whisky and soda.
    Pic(CMP_GLASS_EMPTY, GAME_PUMP, L"whisky_glass_H.png", CentreAt(kGlass.x, kGlass.y), kDisabled),
    Pic(CMP_BOTTLE_CARRIED, GAME_PUMP, L"whisky_bottle_F.png", OnPixel(787, 138), kHidden | kDisabled | kLinear),
    Stepped(Transparent(HOObject(OBJ_WHISKY_SODA, GAME_PUMP, L"whisky_glass_F.png", L"whisky_glass_F.png",
                                 L"whisky_soda", CentreAt(kGlass.x, kGlass.y))),
            kDisabled, EV_SCENE_68_GLASS_CLICKED, {0.4804f, 0.4142f}),
    Pic(CMP_WHISKY_RUNNING, GAME_PUMP, L"whisky_glass_anim.png", CentreAt(kGlass.x, kGlass.y), kHidden),
    // The bottle takes its clicks where it stands on the shelf, a part of its picture.
    cPictureRow{.id = CMP_BOTTLE, .picture = L"whisky_bottle_H.png", .at = OnPixel(787, 138),
                .click = EV_SCENE_68_BOTTLE_CLICKED, .hover = EV_CURSOR_HAND, .group = GAME_PUMP,
                .hit = {0.4398f, 0.53f, 0.5135f, 0.2774f}},
    OBJECT(OBJ_RULER, GAME_LEO, ruler, Col(9), kRow1),
    SINGLE(OBJ_SCISSORS, GAME_PUMP, L"scissors_H.png", L"scissors", Col(10), kRow1),
    // The desk lamp.
    Pic(CMP_CORD_IN, GAME_PUMP, L"lamp_cord_in.png", CentreAt(kCord.x, kCord.y), 0, 0.0f),
    Trigger(CMP_CORD_OUT, GAME_PUMP, L"lamp_cord_out.png", CentreAt(kCord.x, kCord.y), EV_SCENE_68_CORD_CLICKED),
    Pic(CMP_LAMP_BASE, GAME_PUMP, L"lamp_base.png", CentreAt(kLamp.x, kLamp.y)),
    Pic(CMP_BULB_IN, GAME_PUMP, L"lamp_bulb_in.png", CentreAt(kLamp.x, kLamp.y), kHidden),
    Pic(CMP_LAMP_GLOW, GAME_PUMP, L"lamp_glow.png", CentreAt(kLamp.x, kLamp.y), kHidden | kAdditive),
    Stepped(SINGLE(OBJ_DESK_LAMP, GAME_PUMP, L"lamp_F.png", L"desk_lamp", kLamp.x, kLamp.y),
            kPixelHit | kHidden | kDisabled, EV_SCENE_68_LAMP_CLICKED, {-0.5586f, 0.2188f}),
    Trigger(CMP_BULB, GAME_PUMP, L"bulb_down_H.png", OnPixel(143, 245), EV_SCENE_68_BULB_CLICKED),
    Pic(CMP_BULB_CARRIED, GAME_PUMP, L"bulb_down_F.png", OnPixel(143, 245), kHidden | kDisabled),
    OBJECT(OBJ_HOLE_PUNCH, GAME_LEO, hole_punch, Col(11), kRow1),
    OBJECT(OBJ_CANDLE, GAME_PUMP, candle, Col(12), kRow1),
    OBJECT(OBJ_THEATER_TICKET, GAME_LEO, theater_ticket, Col(0), kRow2),
    SINGLE(OBJ_PAPERCLIP, GAME_PUMP, L"paperclip_H.png", L"paperclip", Col(1), kRow2),
    // The pencil and the sharpener.
    Trigger(CMP_PENCIL, GAME_LEO, L"sharp_pencil_H.png", OnPixel(251, 358), EV_SCENE_68_PENCIL_CLICKED),
    Stepped(OBJECT(OBJ_SHARP_PENCIL, GAME_LEO, sharp_pencil, kSharpener.x, kSharpener.y),
            kPixelHit | kHidden | kDisabled, EV_SCENE_68_SHARP_PENCIL_CLICKED, {-0.3992f, 0.0398f}),
    Pic(CMP_PENCIL_IN, GAME_LEO, L"sharp_pencil_in.png", CentreAt(kSharpener.x, kSharpener.y), kHidden | kDisabled),
    Pic(CMP_CRANK_FIRST, GAME_LEO, L"sharp_pencil_anim_1.png", CentreAt(kSharpener.x, kSharpener.y), kDisabled),
    Pic(CMP_CRANK_FIRST + 1, GAME_LEO, L"sharp_pencil_anim_2.png", CentreAt(kSharpener.x, kSharpener.y),
        kHidden | kDisabled),
    Pic(CMP_CRANK_FIRST + 2, GAME_LEO, L"sharp_pencil_anim_3.png", CentreAt(kSharpener.x, kSharpener.y),
        kHidden | kDisabled),
    Pic(CMP_CRANK_FIRST + 3, GAME_LEO, L"sharp_pencil_anim_4.png", CentreAt(kSharpener.x, kSharpener.y),
        kHidden | kDisabled),
    OBJECT(OBJ_INKWELL, GAME_PUMP, inkwell, Col(2), kRow2),
    OBJECT(OBJ_HAIR_BRUSH, GAME_LEO, hair_brush, Col(3), kRow2),
    OBJECT(OBJ_WALLET, GAME_PUMP, wallet, Col(4), kRow2),
    OBJECT(OBJ_COMPASS, GAME_LEO, compass, Col(5), kRow2),
    OBJECT(OBJ_SEAL, GAME_PUMP, seal, Col(6), kRow2),
    OBJECT(OBJ_CHESS_PIECE, GAME_LEO, chess_piece, Col(7), kRow2),
    SINGLE(OBJ_ERASER, GAME_LEO, L"eraser_H.png", L"eraser", Col(8), kRow2),
    OBJECT(OBJ_DICE, GAME_PUMP, dice, Col(9), kRow2),
    OBJECT(OBJ_ASHTRAY, GAME_LEO, ashtray, Col(10), kRow2),
    // The thermometer's case: closed, a hot spot; open, a picture.
    Pic(CMP_CASE_OPEN, GAME_PUMP, L"thermometer_open.png", CentreAt(kCase.x, kCase.y), kHidden),
    cHotspotRow{.id = CMP_CASE_SPOT, .hit = kCaseSpot, .click = EV_SCENE_68_CASE_CLICKED, .hover = EV_CURSOR_HAND},
    Stepped(OBJECT(OBJ_THERMOMETER, GAME_LEO, thermometer, kCase.x, kCase.y), kPixelHit | kHidden | kDisabled,
            EV_SCENE_68_THERMOMETER_CLICKED, kCase),
    SINGLE(OBJ_LEO, GAME_LEO, L"leo.png", L"leo", Col(11), kRow2),
    OBJECT(OBJ_PUMP, GAME_PUMP, pump, Col(12), kRow2),
};
#undef OBJECT
#undef SINGLE

// ---------------------------------------------------------------- what the bits restore

enum eStep : int { STEP_GLASS_FILLED = 1, STEP_CORD_IN, STEP_BULB_IN, STEP_LAMP_LIT, STEP_PENCIL_SHARP };

// The effects marked OnRestore are those the live sequence does at its own pace: GlassFilled hides
// the carried bottle and enables the filled glass once the fades are over. Unmarked, they would
// cut the pouring short.
constexpr cEffect kPoured[] = {Hide(kRoom, CMP_BOTTLE),          Disable(kRoom, CMP_BOTTLE),
                               Hide(kRoom, CMP_BOTTLE_CARRIED).OnRestore(), Disable(kRoom, CMP_BOTTLE_CARRIED),
                               Show(kRoom, CMP_WHISKY_RUNNING),  Show(kRoom, OBJ_WHISKY_SODA),
                               Enable(kRoom, OBJ_WHISKY_SODA).OnRestore(), SceneStep(STEP_GLASS_FILLED)};
// Takes away the whole stack on kGlass, the empty glass included, since the filled glass was drawn
// together with it and not in its place.
constexpr cEffect kGlassFound[] = {Hide(kRoom, CMP_GLASS_EMPTY), Disable(kRoom, CMP_GLASS_EMPTY),
                                   Hide(kRoom, CMP_WHISKY_RUNNING), Hide(kRoom, OBJ_WHISKY_SODA),
                                   Disable(kRoom, OBJ_WHISKY_SODA)};
// The plugged cord is built with alpha 0, so showing it is not enough. STEP_CORD_IN sets its alpha
// to 1 on a restore, while in play CordClicked fades it in.
constexpr cEffect kCordIn[] = {Show(kRoom, CMP_CORD_IN), Disable(kRoom, CMP_CORD_IN), SceneStep(STEP_CORD_IN).OnRestore(),
                               Hide(kRoom, CMP_CORD_OUT).OnRestore(), Disable(kRoom, CMP_CORD_OUT)};
// Nothing here waits for a restore, because BulbInLamp has no fade of its own: the bulb in the
// hand gives way to the bulb in the lamp as soon as the bit is set.
constexpr cEffect kBulbIn[] = {Show(kRoom, CMP_BULB_IN),      Disable(kRoom, CMP_BULB_IN),
                               Hide(kRoom, CMP_BULB),         Disable(kRoom, CMP_BULB),
                               Hide(kRoom, CMP_BULB_CARRIED), Disable(kRoom, CMP_BULB_CARRIED),
                               SceneStep(STEP_BULB_IN)};
// Kept for the restore, since in play LampOn fades the glow in and LampLit then enables the lamp.
constexpr cEffect kLampLit[] = {SceneStep(STEP_LAMP_LIT).OnRestore()};
// The lit lamp is built from separate pictures of base, bulb, cord and glow, so all of them have
// to go when the lamp is found.
constexpr cEffect kLampFound[] = {Hide(kRoom, CMP_LAMP_GLOW), Hide(kRoom, CMP_LAMP_BASE), Hide(kRoom, CMP_BULB_IN),
                                  Hide(kRoom, CMP_CORD_IN),   Hide(kRoom, CMP_CORD_OUT),  Hide(kRoom, OBJ_DESK_LAMP)};
// Hiding the first winder frame is enough. The other four start hidden, and WindStep ends its last
// turn with the first frame showing.
constexpr cEffect kClockFound[] = {Hide(kRoom, OBJ_ALARM_CLOCK), Disable(kRoom, OBJ_ALARM_CLOCK),
                                   Hide(kRoom, CMP_RINGER), Hide(kRoom, CMP_WINDER_FIRST),
                                   Disable(kRoom, CMP_WINDER_FIRST)};
// CaseClicked sets the bit and plays a sound but touches no picture. These effects swap the closed
// case for the open one, in play as on a later visit.
constexpr cEffect kCaseOpen[] = {Show(kRoom, CMP_CASE_OPEN), Disable(kRoom, CMP_CASE_OPEN), Disable(kRoom, CMP_CASE_SPOT),
                                 Show(kRoom, OBJ_THERMOMETER), Enable(kRoom, OBJ_THERMOMETER)};
constexpr cEffect kThermometerFound[] = {Hide(kRoom, OBJ_THERMOMETER), Disable(kRoom, OBJ_THERMOMETER)};
constexpr cEffect kPencilIn[] = {Disable(kRoom, CMP_PENCIL), Hide(kRoom, CMP_PENCIL), Show(kRoom, CMP_PENCIL_IN)};
// The bit is set before the crank turns, so the effects that bring out the sharp pencil are left
// to the restore. In play SharpenStep does the same after the last crank frame.
constexpr cEffect kSharpened[] = {Disable(kRoom, CMP_CRANK_FIRST), Show(kRoom, OBJ_SHARP_PENCIL).OnRestore(),
                                  Enable(kRoom, OBJ_SHARP_PENCIL).OnRestore(), Hide(kRoom, CMP_PENCIL_IN).OnRestore(),
                                  SceneStep(STEP_PENCIL_SHARP).OnRestore()};
// Hides the picture of the pencil in the sharpener, which kPencilIn shows whenever its bit is set.
constexpr cEffect kPencilFound[] = {Hide(kRoom, CMP_PENCIL_IN)};
// Each game keeps the other's reward out of the picture.
constexpr cEffect kNoLeo[] = {Hide(kRoom, OBJ_LEO), Disable(kRoom, OBJ_LEO)};
constexpr cEffect kNoPump[] = {Hide(kRoom, OBJ_PUMP), Disable(kRoom, OBJ_PUMP)};
// A step whose object is not to be found in this game takes no clicks.
constexpr cEffect kNoCase[] = {Disable(kRoom, CMP_CASE_SPOT)};
constexpr cEffect kNoPencil[] = {Disable(kRoom, CMP_PENCIL)};
// Both ways into the lamp are closed, the bulb and the cord, because either may be the first step.
constexpr cEffect kNoLamp[] = {Disable(kRoom, CMP_BULB), Disable(kRoom, CMP_CORD_OUT)};
constexpr cEffect kNoBottle[] = {Disable(kRoom, CMP_BOTTLE)};
constexpr cEffect kNoClock[] = {Disable(kRoom, OBJ_ALARM_CLOCK)};

// Each game restores only its own steps.
constexpr cBitTest kPumpGame = InGame(GAME_PUMP);
constexpr cBitTest kLeoGame = InGame(GAME_LEO);
// Later rows undo earlier ones, so the order follows the play: kPoured shows the filled glass and
// kGlassFound, further down, hides it again. In the same way kBulbIn puts the lamp's hint by the
// cord before kLampLit moves it to the lamp. A rule for a later step belongs below the rules of
// the steps before it.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_POURED), kPumpGame, kPoured},
    {IsSet(BIT_GLASS_FOUND), kPumpGame, kGlassFound},
    {IsSet(BIT_CORD_IN), kPumpGame, kCordIn},
    {IsSet(BIT_BULB_IN), kPumpGame, kBulbIn},
    {IsSet(BIT_CORD_IN), IsSet(BIT_BULB_IN), kLampLit},  // the game is asked by the step
    {IsSet(BIT_LAMP_FOUND), kPumpGame, kLampFound},
    {IsSet(BIT_CLOCK_FOUND), kLeoGame, kClockFound},
    {IsSet(BIT_CASE_OPEN), kLeoGame, kCaseOpen},
    {IsSet(BIT_THERMOMETER_FOUND), kLeoGame, kThermometerFound},
    {IsSet(BIT_PENCIL_IN), kLeoGame, kPencilIn},
    {IsSet(BIT_SHARPENED), kLeoGame, kSharpened},
    {IsSet(BIT_PENCIL_FOUND), kLeoGame, kPencilFound},
    {kPumpGame, {}, kNoLeo},
    {kLeoGame, {}, kNoPump},
    {NotListed(OBJ_THERMOMETER), {}, kNoCase},
    {NotListed(OBJ_SHARP_PENCIL), {}, kNoPencil},
    {NotListed(OBJ_DESK_LAMP), {}, kNoLamp},
    {NotListed(OBJ_WHISKY_SODA), {}, kNoBottle},
    {NotListed(OBJ_ALARM_CLOCK), {}, kNoClock},
};

// ---------------------------------------------------------------- the games, the steps, the pieces

// Each game is played while it is due and its reward still owed, the
// pump's first.
constexpr cHOGameRow kGames[] = {
    {.reward = ITEM_PUMP, .group = GAME_PUMP, .forced = {OBJ_WHISKY_SODA, OBJ_DESK_LAMP, OBJ_PUMP},
     .opens = IsSet(shared::kBlastRoomVisited)},
    {.reward = ITEM_LEO, .group = GAME_LEO, .forced = {OBJ_ALARM_CLOCK, OBJ_SHARP_PENCIL, OBJ_LEO},
     .opens = IsSet(shared::kFountainSolved)},
};
// The last click of each step object is a find like any other: the bit
// that remembers it (what the restore hides) is set only when the find is
// accepted, so that a refused click leaves the object to be clicked again.
constexpr cHOStepRow kSteps[] = {
    {.object = OBJ_WHISKY_SODA, .doneBit = BIT_GLASS_FOUND},
    {.object = OBJ_DESK_LAMP, .doneBit = BIT_LAMP_FOUND},
    {.object = OBJ_SHARP_PENCIL, .doneBit = BIT_PENCIL_FOUND},
    {.object = OBJ_ALARM_CLOCK, .doneBit = BIT_CLOCK_FOUND},
    {.object = OBJ_THERMOMETER, .doneBit = BIT_THERMOMETER_FOUND},
};
// The bottle over the glass keeps the pointer hidden until the glass is
// filled; the pencil and the bulb give it back as they land.
constexpr cCarriedPieceRow kPieces[] = {
    {.pickEvent = EV_SCENE_68_BOTTLE_CLICKED, .pieces = {CMP_BOTTLE_CARRIED}, .rest = CMP_BOTTLE,
     .offset = kBottleOffset, .polygon = kGlassTarget, .holdOnPlace = true, .dropBelow = kLetGoBelow,
     .glideEase = kEaseQuadIn, .returnedEvent = EV_SCENE_68_BOTTLE_RETURNED, .sound = SND_BOTTLE_PICKED},
    {.pickEvent = EV_SCENE_68_PENCIL_CLICKED, .pieces = {CMP_PENCIL}, .target = kSharpenerTarget,
     .dropBelow = kLetGoBelow, .glideEase = kEaseCubicInOut, .returnedEvent = EV_SCENE_68_PENCIL_RETURNED,
     .sound = SND_PENCIL_PICKED},
    {.pickEvent = EV_SCENE_68_BULB_CLICKED, .pieces = {CMP_BULB_CARRIED}, .rest = CMP_BULB, .polygon = kLampTarget,
     .dropBelow = kLetGoBelow, .glideEase = kEaseCubicInOut, .returnedEvent = EV_SCENE_68_BULB_RETURNED,
     .sound = SND_BULB_PICKED},
};
// These are the things that start a sequence. The objects that end one are left out, apart from
// the alarm clock, which does both.
constexpr int kHandCursors[] = {OBJ_ALARM_CLOCK, CMP_BOTTLE, CMP_PENCIL, CMP_CORD_OUT, CMP_BULB, CMP_CASE_SPOT};

constexpr cIdRange kOwnIds[] = {{120151, 120174}};

constexpr cSceneValues kValues{
    .scene = 68,
    .location = HOST,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_54,
    .hiddenObjectBack = true,
    .ambience = SND_AMBIENCE_54_CABINET_MINIBAR,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/scene68/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOwnIds = true,
    .rows = kRows,
    .rules = kRules,
    .ownIds = kOwnIds,
};

constexpr cHOValues kHO{.host = HOST,
                        .games = kGames,
                        .owedGames = true,
                        .steps = kSteps,
                        .pieces = kPieces,
                        .handCursors = kHandCursors};

// Must be a multiple of the four crank frames: 20 steps make five turns and leave the first frame
// showing, as the room was built.
constexpr int kSharpenSteps = 20;
// Must be a multiple of the five winder frames: 25 steps make five turns and end on the first
// frame, the one kClockFound hides.
constexpr int kWindSteps = 25;

// Turns a position given in design pixels, as in the OnPixel rows, into world units. The
// conversion writes through a pointer at run time, so its results are filled in by AfterBuild and
// are not constants.
Vec2 DesignPixel(float x, float y) {
  const Vec2 pixel{x, y};
  Vec2 world{};
  PixelToWorld(&pixel, &world);
  return world;
}

}  // namespace

// The clicks that pick up the bottle, the pencil and the bulb are not here: kPieces names them as
// pick events. The events for a piece that has returned are taken by HandleGameEvent. The five
// last clicks of the step objects share FinalClick.
const cHandlerRow cScene68::kHandlers[] = {
    On(EV_MOUSE_LEFT_UP, &cScene68::Released),
    On(EV_SCENE_68_BOTTLE_AT_GLASS, &cScene68::BottleAtGlass),
    On(EV_SCENE_68_POUR_DONE, &cScene68::PourDone),
    On(EV_SCENE_68_GLASS_FILLED, &cScene68::GlassFilled),
    On(EV_SCENE_68_GLASS_CLICKED, &cScene68::FinalClick),
    On(EV_SCENE_68_CLOCK_CLICKED, &cScene68::ClockClicked),
    On(EV_SCENE_68_CLOCK_WIND_STEP, &cScene68::WindStep),
    On(EV_SCENE_68_CLOCK_RING_STEP, &cScene68::RingStep),
    On(EV_SCENE_68_RINGING_CLOCK_CLICKED, &cScene68::FinalClick),
    On(EV_SCENE_68_CASE_CLICKED, &cScene68::CaseClicked),
    On(EV_SCENE_68_THERMOMETER_CLICKED, &cScene68::FinalClick),
    On(EV_SCENE_68_PENCIL_INSERTED, &cScene68::PencilInserted),
    On(EV_SCENE_68_SHARPEN_STEP, &cScene68::SharpenStep),
    On(EV_SCENE_68_SHARP_PENCIL_CLICKED, &cScene68::FinalClick),
    On(EV_SCENE_68_CORD_CLICKED, &cScene68::CordClicked),
    On(EV_SCENE_68_LAMP_ON, &cScene68::LampOn),
    On(EV_SCENE_68_LAMP_LIT, &cScene68::LampLit),
    On(EV_SCENE_68_LAMP_CLICKED, &cScene68::FinalClick),
};

cScene68::cScene68() : cHOGameCartridge(kValues, kHO, kHandlers) {}

// Callers use the result without testing it, so the id must belong to a component that kRows
// builds in this room.
iGUIComponent* cScene68::Room(int id) { return Component(kRoom, id); }

// The end event is handed to the transform. A component without one is neither faded nor heard
// from again, and a sequence waiting for that event, such as the pouring, would stop there.
void cScene68::Fade(int id, float from, float to, float seconds, int endEvent) {
  if (cGUITransform* t = Room(id)->GetTransform()) t->Fade(from, to, seconds, endEvent);
}

// ---------------------------------------------------------------- Load, Activate, Update

void cScene68::AfterBuild() {
  // The pixel positions of the bottle and the ringer repeat those in kRows and must change with
  // them: TiltBottle measures from shelf, and RingStep shakes the ringer about ringerRest.
  glass = DesignPixel(64, 208);
  shelf = DesignPixel(787, 138);
  ringerRest = DesignPixel(113, 176);
  cGUIManager* gui = Gui();
  // The order saved here is what HandleGameEvent and GlassFilled go back to after a piece has been
  // carried.
  if (cGUIMenu* room = gui ? gui->GetMenu(kRoom) : nullptr) room->SaveOrder();
}

// The states live for one visit, while the bits outlast it. A pencil put in on an earlier visit
// starts at 4, past the limit of 1 that Released checks, so its insertion is not played again.
void cScene68::ResetGameVisit() {
  whiskyState = 0;
  bulbState = 0;
  pencilState = GetGame() == GAME_LEO && Bit(BIT_PENCIL_IN) ? 4 : 0;
}

// A wound clock that was never clicked while it rang is wound anew.
void cScene68::ActivateGame() { Room(OBJ_ALARM_CLOCK)->SetClickEvent(EV_SCENE_68_CLOCK_CLICKED); }

// Does what the effect tables cannot say: alphas, positions and hint points. SceneStep effects
// lead here, some of them in play as well as on a restore, so a case must give the same result
// whenever it runs.
void cScene68::RuleStep(int step) {
  switch (step) {
    case STEP_GLASS_FILLED:
      SetHintPoint(OBJ_WHISKY_SODA, kGlassHintFilled);
      break;
    case STEP_CORD_IN:
      Room(CMP_CORD_IN)->SetAlpha(1.0f);
      break;
    case STEP_BULB_IN:
      SetHintPoint(OBJ_DESK_LAMP, kLampHintBulbIn);
      break;
    case STEP_LAMP_LIT:
      // The rule for this step spends both its tests on the cord and the bulb, so the game has to
      // be checked here. Without this the lamp would glow and take clicks in the other game too.
      if (GetGame() != GAME_PUMP) break;
      Room(CMP_LAMP_GLOW)->SetVisible(true)->SetEnabled(true)->SetAlpha(1.0f);
      Room(OBJ_DESK_LAMP)->SetEnabled(true);
      SetHintPoint(OBJ_DESK_LAMP, kLampHintLit);
      break;
    case STEP_PENCIL_SHARP:
      // The sharp pencil is set on the sharpener here because a restored visit does not pass
      // through SharpenStep, which places it in play.
      Room(OBJ_SHARP_PENCIL)->SetCenter(kSharpener);
      SetHintPoint(OBJ_SHARP_PENCIL, kPencilHintSharp);
      break;
    default:
      break;
  }
}

// The step states follow the pieces: 1 in the hand, 2 on the way home, 0
// at rest again; a piece left on its target keeps its sequence's state.
void cScene68::SyncPieceStates() {
  using enum cCarriedPiece::eState;
  // The order must match kPieces: bottle, pencil, bulb.
  int* states[] = {&whiskyState, &pencilState, &bulbState};
  for (size_t i = 0; i < 3; ++i) {
    const cCarriedPiece::eState s = Piece(i).State();
    int& state = *states[i];
    if (s == Carried) state = 1;
    else if (s == Gliding) state = 2;
    else if (s == Resting && (state == 1 || state == 2)) state = 0;
  }
}

// The states are synchronised first, and the bottle is tilted only while it is in the hand. Once
// it is held over the glass, BottleAtGlass and its transform own the rotation.
void cScene68::UpdateGame(float /*t*/) {
  SyncPieceStates();
  if (Piece(PIECE_BOTTLE).IsCarried()) TiltBottle();
  Flicker();
}

void cScene68::HandleGameEvent(int id, void* /*extraData*/, int /*extraDesc*/) {
  SyncPieceStates();
  cGUIManager* gui = Gui();
  cGUIMenu* room = gui ? gui->GetMenu(kRoom) : nullptr;
  // A piece that came back without reaching its target leaves the room's pictures in a changed
  // order, so the saved one is put back. For a bottle that was emptied GlassFilled does this
  // instead.
  if (room && (id == EV_SCENE_68_BOTTLE_RETURNED || id == EV_SCENE_68_PENCIL_RETURNED ||
               id == EV_SCENE_68_BULB_RETURNED))
    room->RestoreOrder();
}

// The ringing belongs to the clock alone, so finding it is what ends the sound. Other finds leave
// the sounds as they are.
void cScene68::OnFound(int id) {
  if (id != OBJ_ALARM_CLOCK) return;
  Sound().StopSoundNow(SND_CLOCK_RINGS);
}

// The object is only offered here. Its bit is left to the kSteps row, so a click that is dropped
// or refused changes nothing and can be repeated.
void cScene68::FinalClick(const cEvent& e) {
  if (IsBusy()) return;
  OfferFind(e.Sender(), e.desc);
}

// A release the pieces took: what landed on its target goes on from there.
void cScene68::Released() {
  using enum cCarriedPiece::eState;
  // The bottle is tested for Holding and the others for Placed, because only the bottle's row sets
  // holdOnPlace. A piece stays in that state after landing, and each later release comes through
  // here again; the test for a state of at most 1 lets the sequence start once.
  if (Piece(PIECE_BOTTLE).State() == Holding && whiskyState <= 1) BottleOverGlass();
  if (Piece(PIECE_PENCIL).State() == Placed && pencilState <= 1) PencilInSharpener();
  if (Piece(PIECE_BULB).State() == Placed && bulbState <= 1) BulbInLamp();
  SyncPieceStates();
}

// ---------------------------------------------------------------- the whisky and soda

// Upright far from the glass, tilted by up to 0.8 rad over it.
void cScene68::TiltBottle() {
  iGUIComponent* bottle = Room(CMP_BOTTLE_CARRIED);
  const Vec2 c = CentreOf(bottle);
  const float span = std::hypot(shelf.x - glass.x, shelf.y - glass.y);
  // Nearness is 1 at the glass and 0 at the shelf's distance from it. Halfway it is 0.5, which
  // tilts the bottle by 0.4 rad. Farther away than the shelf it turns negative and is cut to 0, so
  // the bottle never leans the other way.
  const float near = span > 0.0f ? 1.0f - std::hypot(c.x - glass.x, c.y - glass.y) / span : 0.0f;
  bottle->SetRotationAbout(0.8f * std::max(0.0f, near), c);
}

void cScene68::BottleOverGlass() {
  // State 3 is one that SyncPieceStates leaves alone, and it keeps Released from starting the
  // pouring again while the bottle is held.
  whiskyState = 3;
  RestartSound(SND_BOTTLE_OVER_GLASS);
  Fade(CMP_BOTTLE_CARRIED, 1.0f, 0.0f, 0.2f, EV_SCENE_68_BOTTLE_AT_GLASS);
}

void cScene68::BottleAtGlass() {
  iGUIComponent* bottle = Room(CMP_BOTTLE_CARRIED);
  // The bottle has just faded out, so its tilt can be cleared and its place changed unseen before
  // it fades in at the pouring point.
  bottle->SetRotation(0.0f);
  bottle->SetCenter(kPouring);
  if (cGUITransform* t = bottle->GetTransform()) {
    // This fade reports no end. The turn that runs beside it is the one whose end event leads to
    // PourDone.
    t->Fade(0.0f, 1.0f, 0.2f, -1);
    t->RotateTo(1.2f, 2.1f, 0.8f, EV_SCENE_68_POUR_DONE);
  }
}

void cScene68::PourDone() {
  Fade(CMP_BOTTLE_CARRIED, 1.0f, 0.0f, 1.2f);
  for (int id : {int(CMP_BOTTLE_CARRIED), int(CMP_WHISKY_RUNNING), int(OBJ_WHISKY_SODA)}) Room(id)->SetVisible(true);
  // The running whisky was made visible a line earlier, so its alpha goes to 0 before the fade to
  // keep it from flashing at full strength.
  Room(CMP_WHISKY_RUNNING)->SetAlpha(0.0f);
  Fade(CMP_WHISKY_RUNNING, 0.0f, 1.0f, 1.2f, EV_SCENE_68_GLASS_FILLED);
  Fade(OBJ_WHISKY_SODA, 0.0f, 1.0f, 1.2f);
  // Set while the fades still run: a visit left from here on comes back to a filled glass with no
  // bottle on the shelf.
  SetOwnBit(BIT_POURED);
}

void cScene68::GlassFilled() {
  Room(CMP_BOTTLE)->SetVisible(false)->SetEnabled(false);
  Room(CMP_BOTTLE_CARRIED)->SetVisible(false);
  // The bottle's row holds the piece on its target, so the hold has to be ended by hand. Without
  // this call the pointer would stay hidden.
  Piece(PIECE_BOTTLE).Finish();  // the pointer back
  whiskyState = 6;
  // The filled glass takes clicks from here on, after its fade is complete, and not from PourDone
  // where it first becomes visible.
  Room(OBJ_WHISKY_SODA)->SetEnabled(true);
  cGUIManager* gui = Gui();
  if (cGUIMenu* room = gui ? gui->GetMenu(kRoom) : nullptr) room->RestoreOrder();
}

// ---------------------------------------------------------------- the desk lamp

// The cord and the bulb in either order; the second lights the lamp.
void cScene68::CordClicked() {
  // The loose cord is still there while it fades, so a second click must not replay the plugging.
  if (Bit(BIT_CORD_IN)) return;
  SetOwnBit(BIT_CORD_IN);
  Fade(CMP_CORD_IN, 0.0f, 1.0f, 0.2f);
  Fade(CMP_CORD_OUT, 1.0f, 0.0f, 0.2f);
  RestartSound(SND_CORD_PLUGGED);
  // Whichever part comes second finds the other's bit set and posts the event. With the cord first
  // this test fails and BulbInLamp posts it; with the bulb first it is the other way round.
  if (Bit(BIT_BULB_IN)) Post(EV_SCENE_68_LAMP_ON);
  Room(CMP_CORD_OUT)->SetHoverEvent(0);
}

void cScene68::BulbInLamp() {
  // Past 1, so the bulb, which stays placed, does not go in again at the next release.
  bulbState = 4;
  SetOwnBit(BIT_BULB_IN);
  RestartSound(SND_BULB_IN);
  if (Bit(BIT_CORD_IN)) Post(EV_SCENE_68_LAMP_ON);
}

void cScene68::LampOn() {
  Room(CMP_LAMP_GLOW)->SetVisible(true);
  // The lamp can be clicked only when the glow's fade has ended, through LampLit. The lamp's own
  // found picture stays hidden, as LampLit enables it without showing it.
  Fade(CMP_LAMP_GLOW, 0.0f, 1.0f, 0.2f, EV_SCENE_68_LAMP_LIT);
  SetHintPoint(OBJ_DESK_LAMP, kLampHintLit);
  RestartSound(SND_LAMP_LIGHTS);
}

void cScene68::LampLit() { Room(OBJ_DESK_LAMP)->SetEnabled(true); }

// The glow's alpha, every 0.04 s, whether it shows or not.
void cScene68::Flicker() {
  flickerClock.Update();
  flickerTimer.Update();
  // The clock runs on while the timer waits, so a slow frame skips flicker values and does not
  // slow the flicker down.
  if (flickerTimer.GetTime() < kFlickerPace) return;
  flickerTimer.Reset();
  const float v = std::min(1.0f, LampFlicker(flickerClock.GetTime(), kGlowFlicker));
  // The flicker is capped at 1 and scaled into the upper part of the range: a value of 0.5 gives
  // alpha 0.8, and 1 gives full strength.
  if (iGUIComponent* glow = FindComponent(kRoom, CMP_LAMP_GLOW)) glow->SetAlpha(0.6f + 0.4f * v);
}

// ---------------------------------------------------------------- the pencil

// Dropped into the sharpener, it is sharpened at once: a visit left in the
// middle finds it sharp.
void cScene68::PencilInSharpener() {
  pencilState = 4;
  SetOwnBit(BIT_PENCIL_IN);
  Post(EV_SCENE_68_PENCIL_INSERTED);
  RestartSound(SND_PENCIL_IN);
}

void cScene68::PencilInserted() {
  if (IsBusy()) return;
  SetOwnBit(BIT_SHARPENED);
  pencilState = 5;
  Room(CMP_CRANK_FIRST)->SetEnabled(false);
  Post(EV_SCENE_68_SHARPEN_STEP).Desc(0).After(0.1f);
  SetHintPoint(OBJ_SHARP_PENCIL, kPencilHintSharp);
}

// Four crank frames, five turns; then the sharp pencil fades in.
void cScene68::SharpenStep(const cEvent& e) {
  const int k = e.desc;
  if (k < 0) return;
  if (k < kSharpenSteps) {
    // Frames wrap round: step 3 hides the fourth and shows the first. Each step posts the next
    // with its number in desc, 0.1 s apart, so the twenty steps take about 2 s.
    Room(CMP_CRANK_FIRST + k % 4)->SetVisible(false);
    Room(CMP_CRANK_FIRST + (k + 1) % 4)->SetVisible(true);
    Post(EV_SCENE_68_SHARPEN_STEP).Desc(k + 1).After(0.1f);
    return;
  }
  Fade(CMP_PENCIL_IN, 1.0f, 0.0f, 0.2f);
  iGUIComponent* pencil = Room(OBJ_SHARP_PENCIL);
  pencil->SetVisible(true)->SetEnabled(true);
  pencil->SetCenter(kSharpener);
  Fade(OBJ_SHARP_PENCIL, 0.0f, 1.0f, 0.2f);
  // Set after the fade is started, so the sharp pencil, visible since a few lines up, does not
  // show at full strength before the fade takes hold.
  pencil->SetAlpha(0.0f);
}

// ---------------------------------------------------------------- the alarm clock

void cScene68::ClockClicked() {
  if (IsBusy()) return;
  // Disabled while it is wound, so a second click cannot start another chain of wind steps beside
  // the first. RingStep enables it again.
  Room(OBJ_ALARM_CLOCK)->SetEnabled(false)->SetHoverEvent(0);
  Post(EV_SET_CURSOR_OPACITY).Desc(100);
  Post(EV_SCENE_68_CLOCK_WIND_STEP).Desc(0).After(0.1f);
  RestartSound(SND_CLOCK_WOUND);
}

// Five turns of five frames, a pause after each turn; then it rings.
void cScene68::WindStep(const cEvent& e) {
  const int k = e.desc;
  if (k < 0) return;
  if (k < kWindSteps) {
    Room(CMP_WINDER_FIRST + k % 5)->SetVisible(false);
    Room(CMP_WINDER_FIRST + (k + 1) % 5)->SetVisible(true);
    // A turn takes four steps of 0.05 s and one of 0.2 s, 0.4 s in all. With the first delay of
    // 0.1 s and the 0.7 s before the ring, the clock starts ringing about 2.8 s after the click.
    Post(EV_SCENE_68_CLOCK_WIND_STEP).Desc(k + 1).After((k + 1) % 5 == 0 ? 0.2f : 0.05f);
    return;
  }
  Sound().StopSoundNow(SND_CLOCK_RINGS);
  Post(EV_SCENE_68_CLOCK_RING_STEP).Desc(1).After(0.7f);
  SetOwnBit(BIT_CLOCK_WOUND);
}

// The ringer jumps about its rest every 0.03 s until the scene unloads.
void cScene68::RingStep(const cEvent& e) {
  iGUIComponent* clock = Room(OBJ_ALARM_CLOCK);
  // The new click event sends the next click to FinalClick, where the clock is found, and no
  // longer to the winding. ActivateGame sets the first one back.
  clock->SetEnabled(true)->SetClickEvent(EV_SCENE_68_RINGING_CLOCK_CLICKED);
  // The first step comes with desc 1 and starts the sound; the steps it posts carry 0, so the
  // sound is not started anew every 0.03 s.
  if (e.desc == 1)
    Sound().PlaySound(SND_CLOCK_RINGS, 1.0f, 0.0f, 0.0f, 0, true);
  if (!clock->IsEnabled()) return;
  const float dy = RandomFloat(-0.0015f, 0.0015f);
  const float dx = RandomFloat(-0.003f, 0.003f);
  // The offset is added to the fixed rest position and not to the present one, so the ringer
  // shakes in place and cannot drift away.
  Room(CMP_RINGER)->SetCenter({ringerRest.x + dx, ringerRest.y + dy});
  Post(EV_SCENE_68_CLOCK_RING_STEP).Desc(0).After(0.03f);
}

// ---------------------------------------------------------------- the thermometer

void cScene68::CaseClicked() {
  // The bit is tested as well, so a late click on an open case does not play its sound again.
  if (IsBusy() || Bit(BIT_CASE_OPEN)) return;
  SetOwnBit(BIT_CASE_OPEN);
  RestartSound(SND_CASE_OPENS);
}

REGISTER_CARTRIDGE(cScene68, cScene68::CART_SCENE_68)
