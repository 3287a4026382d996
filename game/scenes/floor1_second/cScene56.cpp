/*
 * Drives two separate machines in one room: a light that alternates between dark and lit, and a
 * door raised in steps. The light runs on events that post themselves again, with the dark flag
 * telling Sparks and LampFlash which half is on. The door's state lives in bits: handlers set a
 * bit and play the animation, while kRules turns the same bits into pictures, enabled spots and
 * the opening step. The jack sets the first raised bit and LeverClicked the later ones, strictly
 * in order, which Raised and the rules rely on.
 */
#include "game/scenes/floor1_second/cScene56.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene56;

namespace {

constexpr int kRoom = MENU_SCENE_56;
constexpr int STEP_OPEN = 1;
constexpr float kDarkSeconds = 6.0f;
constexpr float kLitSeconds = 4.0f;
constexpr float kLeverSeconds = 0.6f;
constexpr float kLeverTurn = 40.0f * kPi / 180.0f;
constexpr Vec2 kLeverPivot{-0.0549f, -0.3255f};

constexpr cPictureRow Hidden(int id, const wchar_t* picture, int x, int y) {
  return {.id = id, .picture = picture, .at = OnPixel(x, y), .flags = kHidden};
}

constexpr Vec2 kDoorQuad[] = {{-0.1391f, -0.3706f}, {0.1646f, -0.3872f}, {0.1586f, 0.2308f}, {-0.1376f, 0.2097f}};

// CMP_DOOR_1 + k holds the picture numbered k + 1, and LeverClicked and the rules count on these
// ids being consecutive. The lever's spot and the exit start disabled and wait for kLeverFree and
// kOpen; the jack's slot is held back by kNotDropped.
constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_FIGURE_BACK, .picture = L"halvick_back.png", .at = OnPixel(537, 464)},
    cPictureRow{.id = CMP_SMOKE, .picture = L"halvick_smoke.png", .at = OnPixel(531, 426), .flags = kLinear},
    cPictureRow{.id = CMP_FIGURE, .picture = L"halvick_figure.png", .at = OnPixel(543, 467)},
    Hidden(CMP_DOOR_DOWN, L"door_back.png", 494, 430),
    Hidden(CMP_DOOR_1 + 4, L"door_lifted_5.png", 494, 395),
    Hidden(CMP_DOOR_1 + 3, L"door_lifted_4.png", 494, 402),
    Hidden(CMP_DOOR_1 + 2, L"door_lifted_3.png", 494, 417),
    Hidden(CMP_DOOR_1 + 1, L"door_lifted_2.png", 494, 426),
    Hidden(CMP_DOOR_1, L"door_lifted_1.png", 494, 438),
    cPictureRow{.id = CMP_LIT_ROOM, .picture = L"room-lit-back.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_DARK_ROOM, .picture = L"room-dark-back.png", .at = AtOrigin()},
    Hidden(CMP_LEVER, L"jack_lever.png", 475, 556),
    cHotspotRow{.id = CMP_LEVER_SPOT, .hit = {-0.1391f, -0.1406f, 0.0444f, -0.3857f},
                .click = EV_SCENE_56_LEVER_CLICKED, .hover = EV_CURSOR_HAND, .flags = kDisabled},
    cSparkleRow{.window = CMP_LEVER_SPARKLE, .target = CMP_LEVER_SPOT, .at = {-0.0504f, -0.2173f}, .postNow = false},
    Hidden(CMP_JACK, L"jack-base.png", 482, 625),
    Hidden(CMP_DARK_ILLUM, L"room_dark_illum.png", 511, 383),
    Hidden(CMP_DARK_VIGNETTE, L"room_dark_vignette.png", 511, 383),
    Hidden(CMP_WIRE_GLOW, L"room_dark_wire_glow.png", 385, 236),
    Hidden(CMP_SPARK_1, L"room_dark_wire_spark_1.png", 383, 238),
    Hidden(CMP_SPARK_1 + 1, L"room_dark_wire_spark_2.png", 383, 238),
    Hidden(CMP_SPARK_1 + 2, L"room_dark_wire_spark_3.png", 383, 238),
    Hidden(CMP_SPARK_1 + 3, L"room_dark_wire_spark_4.png", 384, 238),
    Hidden(CMP_LIT_ILLUM, L"room_lit_illum.png", 511, 383),
    Hidden(CMP_LIT_VIGNETTE, L"room_lit_vignette.png", 511, 383),
    Hidden(CMP_RADIO_LIGHT, L"radio_light.png", 159, 237),
    cSlotRow{.id = CMP_DOOR, .click = EV_SCENE_56_DOOR_ITEM, .item = ITEM_JACK, .hint = L"tip0", .sound = SND_JACK,
             .bit = BIT_JACK_USED, .use = eItemUse::Used, .hintOnWrongItem = true, .polygon = kDoorQuad},
    cHotspotRow{.id = CMP_EXIT, .hit = {-0.1526f, 0.2097f, 0.1737f, -0.3992f}, .click = EV_GOTO_SCENE_59,
                .hover = EV_CURSOR_NORTH, .flags = kDisabled},
};

// The door as the bits leave it: dropped (the figure shut out), set on the
// jack, raised step by step, and open at the fifth step. The drop and the
// lever's steps play as animations; a visit restores where they ended.
constexpr cEffect kNotDropped[] = {Disable(kRoom, CMP_DOOR)};
// These effects are for restoring only, because DoorDrop sets the bit while the door is still in
// the air: applied live, they would hide the figure before it lands. DoorDrop and DoorDown make
// the same changes at their own time.
constexpr cEffect kDown[] = {Show(kRoom, CMP_DOOR_DOWN).OnRestore(), Enable(kRoom, CMP_DOOR).OnRestore(),
                             Hide(kRoom, CMP_FIGURE).OnRestore()};
// Without OnRestore, as setting the jack has no animation: these apply as soon as DoorItem sets
// BIT_RAISED_1, and so do kLeverFree and kAt1.
constexpr cEffect kOnJack[] = {Hide(kRoom, CMP_FIGURE),    Hide(kRoom, CMP_DOOR_DOWN), Disable(kRoom, CMP_DOOR),
                               Show(kRoom, CMP_JACK),      Show(kRoom, CMP_LEVER),     SparkleOf(kRoom, CMP_LEVER_SPARKLE)};
constexpr cEffect kLeverFree[] = {Enable(kRoom, CMP_LEVER_SPOT)};
constexpr cEffect kAt1[] = {Show(kRoom, CMP_DOOR_1)};
constexpr cEffect kAt2[] = {Show(kRoom, CMP_DOOR_1 + 1).OnRestore()};
constexpr cEffect kAt3[] = {Show(kRoom, CMP_DOOR_1 + 2).OnRestore()};
constexpr cEffect kAt4[] = {Show(kRoom, CMP_DOOR_1 + 3).OnRestore()};
// Just the picture waits for a restore. The spot, the exit and the step take effect when the fifth
// bit is set, which is at the click and not at the end of the lever's turn.
constexpr cEffect kOpen[] = {Show(kRoom, CMP_DOOR_1 + 4).OnRestore(), Disable(kRoom, CMP_LEVER_SPOT),
                             Enable(kRoom, CMP_EXIT), SceneStep(STEP_OPEN)};
// The raised bits fill from BIT_RAISED_1 upwards, so the pairs of set and clear single out one
// height. With three set, kAt3 matches (the third set, the fourth clear) along with kOnJack and
// kLeverFree, and the other rows do not.
constexpr cBitRule kRules[] = {
    {IsClear(BIT_DOOR_DROPPED), {}, kNotDropped},
    {IsSet(BIT_DOOR_DROPPED), IsClear(BIT_RAISED_1), kDown},
    {IsSet(BIT_RAISED_1), {}, kOnJack},
    {IsSet(BIT_RAISED_1), IsClear(BIT_RAISED_1 + 4), kLeverFree},
    {IsSet(BIT_RAISED_1), IsClear(BIT_RAISED_1 + 1), kAt1},
    {IsSet(BIT_RAISED_1 + 1), IsClear(BIT_RAISED_1 + 2), kAt2},
    {IsSet(BIT_RAISED_1 + 2), IsClear(BIT_RAISED_1 + 3), kAt3},
    {IsSet(BIT_RAISED_1 + 3), IsClear(BIT_RAISED_1 + 4), kAt4},
    {IsSet(BIT_RAISED_1 + 4), {}, kOpen},
};

constexpr cHintRow kHints[] = {
    // The lever (design pixel 475, 556), then the door (515, 430).
    {.bitSet = BIT_JACK_USED, .bitClear = BIT_RAISED_1 + 4, .menu = kRoom, .spot = {-0.0564f, -0.2582f}},
    {.found = ITEM_JACK, .bitClear = BIT_RAISED_1 + 4, .menu = kRoom, .spot = {0.0038f, -0.0685f}, .free = true},
};

// The light, spark and smoke events stay out of this list: they post themselves again and are
// started afresh in each visit, so one that outlived a visit would run beside the new one.
constexpr int kKeptOnUnload[] = {EV_SCENE_56_DOOR_ITEM, EV_SCENE_56_LEVER_CLICKED, EV_SCENE_56_LAMP_FLASH};
// The lit lamp flashes 1 to 5 s into the visit, then every 5 to 8 s.
constexpr cRepeatRow kRepeats[] = {{.event = EV_SCENE_56_LAMP_FLASH, .first = {1.0f, 5.0f}, .every = {5.0f, 8.0f}}};

constexpr cIdRange kOwnIds[] = {{1202160, 1202160}, {120217, 120225}};

constexpr cSceneValues kValues{
    .scene = 56,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_19,
    .ambience = SND_AMBIENCE_55_PASS_THROUGH,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .cancelRemarkOnUnload = true,
    .folder = L"data/scene56/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .repeats = kRepeats,
    .rows = kRows,
    .rules = kRules,
    .hints = kHints,
    .ownIds = kOwnIds,
};

Vec2 Pixel(int x, int y) {
  Vec2 p;
  VirtualToWorld(&p, x, y);
  return p;
}

}  // namespace

const cHandlerRow cScene56::kHandlers[] = {
    On(EV_SCENE_56_LIGHT_CYCLE, &cScene56::LightCycle),
    On(EV_SCENE_56_SPARKS, &cScene56::Sparks),
    On(EV_SCENE_56_DOOR_DROP, &cScene56::DoorDrop),
    On(EV_SCENE_56_DOOR_DOWN, &cScene56::DoorDown),
    On(EV_SCENE_56_DOOR_ITEM, &cScene56::DoorItem),
    On(EV_SCENE_56_LEVER_CLICKED, &cScene56::LeverClicked),
    On(EV_SCENE_56_LEVER_DONE, &cScene56::LeverDone),
    On(EV_SCENE_56_SMOKE_DRIFT, &cScene56::SmokeDrift),
    On(EV_SCENE_56_LAMP_FLASH, &cScene56::LampFlash),
    OnStep(STEP_OPEN, &cScene56::DoorOpen),
};

cScene56::cScene56() : cSceneCartridge(kValues, kHandlers) {}

// Counts up to the first clear bit, so a bit beyond a gap adds nothing: set, set, clear, set gives
// 2.
int cScene56::Raised() {
  int n = 0;
  while (n < POSITIONS && Bit(BIT_RAISED_1 + n)) ++n;
  return n;
}

// The room goes dark at once; on the first visit the door drops a second in.
void cScene56::ActivateScene() {
  Post(EV_SCENE_56_LIGHT_CYCLE);
  // DoorDrop sets the bit, not this method, so a visit that ends before the fall leaves it clear
  // and the next one plays the drop again.
  if (!Bit(BIT_DOOR_DROPPED)) {
    remark = {};
    remark.soundIds[0] = RandomInt(REMARK_FIRST_A, REMARK_FIRST_B + 1);
    remark.soundIds[1] = REMARK_FIRST_AFTER;
    Post(EV_PLAY_REMARK).Data(&remark).Desc(0).After(0.5f);  // a member: read when it fires
    RestartSound(SND_DOOR_DROP);
    Post(EV_SCENE_56_DOOR_DROP).After(1.0f);
  }
  Post(EV_SCENE_56_SMOKE_DRIFT);
}

// The hum starts with the dark half and is otherwise stopped by the next LightCycle; leaving in
// the dark could let it play on.
void cScene56::UnloadScene() { Sound().StopSoundNow(SND_DARK_HUM); }

// ---------------------------------------------------------------- the light

// The dark vignette, once shown, stays over the lit room too: only the
// dark room, the wire and the sparks' light go when the lamp comes on.
constexpr int kDarkLooks[] = {CMP_DARK_ROOM, CMP_DARK_VIGNETTE};
constexpr int kLitLooks[] = {CMP_LIT_ROOM, CMP_LIT_VIGNETTE, CMP_LIT_ILLUM};
// The four sparks belong here because Sparks just returns once the light is on and would leave the
// last ones showing.
constexpr int kDarkOnly[] = {CMP_DARK_ROOM,   CMP_WIRE_GLOW,   CMP_SPARK_1,   CMP_SPARK_1 + 1,
                             CMP_SPARK_1 + 2, CMP_SPARK_1 + 3, CMP_DARK_ILLUM};

// Dark for 6 s with the wire sparking and humming, lit for 4 s.
void cScene56::LightCycle() {
  cSoundEngine& sound = Sound();
  sound.StopSoundNow(SND_DARK_HUM);
  // ResetVisitState clears the flag, so the first call of a visit takes this branch and goes dark.
  if (!dark) {
    for (int id : kLitLooks) Component(kRoom, id)->SetVisible(false);
    for (int id : kDarkLooks) Component(kRoom, id)->SetVisible(true);
    for (int id : {CMP_WIRE_GLOW, CMP_DARK_ILLUM}) Component(kRoom, id)->SetAlpha(0.0f)->SetVisible(true);
    sound.PlaySound(SND_DARK_HUM, 1.0f, 0.0f, 0.0f, 0, true);
    dark = true;
    Post(EV_SCENE_56_SPARKS);
    Post(EV_SCENE_56_LIGHT_CYCLE).After(kDarkSeconds);
    return;
  }
  RestartSound(SND_LIGHT_ON);
  for (int id : kDarkOnly) Component(kRoom, id)->SetVisible(false);
  for (int id : kLitLooks) Component(kRoom, id)->SetVisible(true);
  dark = false;
  Post(EV_SCENE_56_LIGHT_CYCLE).After(kLitSeconds);
}

// Each spark shows at random; the glow follows how many show.
void cScene56::Sparks() {
  // Ends the chain of posts. The next wait is about 0.06 s at most and the lit half lasts 4 s, so
  // the old chain is gone before LightCycle starts a new one.
  if (!dark) return;
  float sum = 0.0f;
  // Four sparks at 0.25 each: three showing give the glow an alpha of 0.75, none gives 0.
  for (int k = 0; k < 4; ++k) {
    const bool on = RandomInt(0, 2) == 1;
    Component(kRoom, CMP_SPARK_1 + k)->SetVisible(on);
    if (on) sum += 0.25f;
  }
  for (int id : {CMP_WIRE_GLOW, CMP_DARK_ILLUM}) Component(kRoom, id)->SetAlpha(sum);
  Post(EV_SCENE_56_SPARKS).After(RandomFloat(0.05f, 0.06f));
}

void cScene56::LampFlash() {
  if (!dark)
    if (cGUITransform* flash = Component(kRoom, CMP_LIT_ILLUM)->GetTransform())
      flash->Fade(0.1f, 1.0f, 0.08f, -1, kEaseSqrtOut);
}

void cScene56::SmokeDrift() {
  if (cGUITransform* drift = Component(kRoom, CMP_SMOKE)->GetTransform())
    drift->MoveTo(Pixel(600, 426), Pixel(550, 426), 40.0f, -1, kEaseGentleThereAndBack, true);
  Post(EV_SCENE_56_SMOKE_DRIFT).After(43.0f);
}

// ---------------------------------------------------------------- the door

void cScene56::DoorDrop() {
  // Set at the start of the fall, so a visit cut short during these 0.3 s finds the door down next
  // time.
  SetOwnBit(BIT_DOOR_DROPPED);
  iGUIComponent* door = Component(kRoom, CMP_DOOR_DOWN);
  door->SetCenter(Pixel(494, 80));
  door->SetVisible(true);
  if (cGUITransform* drop = door->GetTransform())
    drop->MoveTo(Pixel(494, 80), Pixel(494, 430), 0.3f, EV_SCENE_56_DOOR_DOWN, kEaseCubicIn, true);
}

void cScene56::DoorDown() {
  Component(kRoom, CMP_DOOR)->SetEnabled(true);
  Component(kRoom, CMP_FIGURE)->SetVisible(false);
}

// The kit took the jack: the door sits on it at the first step.
void cScene56::DoorItem(const cEvent& e) {
  if (e.item == ITEM_JACK) SetOwnBit(BIT_RAISED_1);
}

// One turn of the lever lifts the door a step; the pointer hides while the
// lever turns (the kit gives it back if the visit ends first).
void cScene56::LeverClicked() {
  const int from = Raised();
  // At 0 the jack is not in yet, at POSITIONS the door is fully up; the offsets below hold for the
  // steps between.
  if (from < 1 || from >= POSITIONS) return;
  Screen().SetPointerOpacity(0);
  // Blocks a second click during the 0.6 s turn, which would raise the door another step in
  // mid-animation.
  Component(kRoom, CMP_LEVER_SPOT)->SetEnabled(false);
  // With two steps up, from is 2: BIT_RAISED_1 + 2 is set, picture CMP_DOOR_1 + 1 fades out and
  // CMP_DOOR_1 + 2 shows, making three.
  SetOwnBitWithSound(BIT_RAISED_1 + from, SND_LEVER);
  if (cGUITransform* fade = Component(kRoom, CMP_DOOR_1 + from - 1)->GetTransform())
    fade->Fade(1.0f, 0.0f, kLeverSeconds, -1);
  // At full alpha at once while the lower one fades, so the doorway does not look empty between
  // the two.
  Component(kRoom, CMP_DOOR_1 + from)->SetAlpha(1.0f)->SetVisible(true);
  if (cGUITransform* turn = Component(kRoom, CMP_LEVER)->GetTransform())
    turn->RotateAbout(kLeverPivot, 0.0f, kLeverTurn, kLeverSeconds, EV_SCENE_56_LEVER_DONE, kEaseThereAndBack);
}

void cScene56::LeverDone() {
  Screen().RestorePointer();
  const bool open = Raised() >= POSITIONS;
  // The bit was set at the click, so Raised already counts this step; after the fifth the spot
  // stays off, in line with kOpen.
  Component(kRoom, CMP_LEVER_SPOT)->SetEnabled(!open);
  PostSparkleOf(kRoom, CMP_LEVER_SPARKLE);
}

// The way on is open: the map's lock goes.
void cScene56::DoorOpen() { Record()->ClearMapLock(0); }

REGISTER_CARTRIDGE(cScene56, cScene56::CART_SCENE_56)
