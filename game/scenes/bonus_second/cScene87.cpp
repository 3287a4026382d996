/*
 * Runs a plaza whose ways out are opened with items, with two close-ups for the booth and the
 * door. Tables describe the menus, the rules, the radio lines and the hints; handlers play what
 * follows once an item is accepted. BuildMenus creates everything in drawing order, the rules
 * restore what earlier visits changed, and ActivateScene starts the chains of delayed events that
 * keep lights, fog, neon and leaves going by posting their own next step. UpdateScene handles what
 * needs a fresh value each frame. The flag entranceOpen links the manhole's handlers to the last
 * hint.
 */
#include "game/scenes/bonus_second/cScene87.h"

#include "game/scenes/bonus_second/BonusLook.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene87;

namespace {

constexpr int kRoom = MENU_SCENE_87;
constexpr int kBooth = MENU_SCENE_87_BOOTH_ZOOM;
constexpr int kDoor = MENU_SCENE_87_DOOR_ZOOM;

// The clouds move one texture width (510 units) in this time, and the
// moonlight runs through its curve once in it.
constexpr float kCloudPeriod = 100000.0f / 510.0f;
// Alpha in percent, faded from one entry to the next and from the last back to the first. The
// light thus falls from 30 to 0 at entry 15, and the closing 20 runs on to the opening 50.
constexpr int kLightCurve[20] = {50, 95, 100, 100, 100, 90, 86, 70, 20, 30, 45, 55, 75, 80, 30, 0, 5, 8, 10, 20};
constexpr Vec2 kEntrancePoint{0.0098f, -0.245f};
// These pivots are world points, not offsets inside a picture. A picture that is moved in the rows
// needs its pivot moved as well, or it swings about a point beside its hinge.
constexpr Vec2 kDinoPivot{0.1782f, 0.2563f};
constexpr Vec2 kBranchPivot{0.757f, -0.0895f};
constexpr Vec2 kNeedlePivot{0.0173f, -0.0429f};
constexpr Vec2 kSwordPivot{-0.2864f, 0.1526f};
constexpr float kRadioAfter = 0.5f;
constexpr float kManholeSeconds = 2.9f;
constexpr int kManholeOpenFrame = 16;

constexpr cSize kScreen = Pixels(1024, 768);

// ---------------------------------------------------------------- the plaza

constexpr const wchar_t* kLeafPictures[] = {L"leaves_d1.png", L"leaves_d2.png", L"leaves_d3.png",
                                            L"leaves_d4.png", L"leaves_d5.png", L"l1.png",
                                            L"l2.png",        L"l3.png",        L"l4.png"};
constexpr cLeavesLook kLeaves{.firstLeafId = CMP_FIRST_LEAF, .pictures = kLeafPictures};
constexpr cRainLook kRainA{.emitterId = EMIT_RAIN_A, .dropsPerSecond = 310, .splashScale = 0.75f,
                           .firstSplashId = CMP_RAIN_A_SPLASHES, .splashTime = 0.25f, .splashLife = 0.6f,
                           .dropAlpha = 0.4f, .splashAlpha = 0.5f};
// A rate of 0 asks for no falling drops, so this look adds splashes, in a group of their own, to
// the rain of kRainA.
constexpr cRainLook kRainB{.emitterId = EMIT_RAIN_B, .dropsPerSecond = 0, .splashScale = 0.85f,
                           .firstSplashId = CMP_RAIN_B_SPLASHES, .splashTime = 0.25f, .splashLife = 0.55f,
                           .dropAlpha = 0.5f, .splashAlpha = 0.5f, .splashFrames = bonus::kNewspaperDrops, .group = RAIN_B_GROUP};

// The second run goes backwards: the strip climbs from frame 0 to 7, then steps from 5 down to 0,
// and so ends on the frame where it began.
constexpr cRun kNewspaperRuns[] = {{0, 7}, {5, 0}};
constexpr cRun kManholeRuns[] = {{0, kManholeOpenFrame}};
constexpr cPlace kNeonPlaces[] = {AtPixel(60, 120), AtPixel(190, 150), AtPixel(330, 200), AtPixel(470, 160),
    AtPixel(610, 120), AtPixel(740, 200), AtPixel(860, 170), AtPixel(940, 240)};
// Reflection n belongs to sign n of the list above and has the same x. Their ids are 81 + n and 89
// + n, and Neon fades the two together, so both lists must keep one order and length.
constexpr cPlace kNeonReflPlaces[] = {AtPixel(60, 600), AtPixel(190, 620), AtPixel(330, 640), AtPixel(470, 620),
    AtPixel(610, 600), AtPixel(740, 640), AtPixel(860, 620), AtPixel(940, 650)};
// The sky, the clouds and the wheel come before bg.png, so the scenery covers them. The exits to
// 88 and 90 work from the start; those to 89 and 91 are disabled until kTicketUsed and
// kFragmentUsed enable them, and the way down waits for OpenEntrance. The manhole strip is built
// waiting, so the lid does not move until a handler restarts it or sets it to its end.
constexpr auto kRoomRows = JoinRows(
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_SKY, .picture = L"sky.jpg", .at = AtOrigin(), .size = kScreen},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.png", .at = AtPixel(0, -66), .flags = kWrap | kLinear},
    cPictureRow{.id = CMP_SKY_MASK, .picture = L"sky_mask.png", .at = AtOrigin(), .size = kScreen},
    cStripRow{.id = CMP_FERRIS_WHEEL, .picture = L"ferris_wheel_anim.png", .at = AtPixel(380, 20), .duration = 1.0f,
              .loop = true, .playing = true},
    cPictureRow{.id = CMP_BG, .picture = L"bg.png", .at = AtOrigin(), .size = kScreen},
    cPictureRow{.id = CMP_BRANCH, .picture = L"branch.png", .at = AtPixel(787, 11), .flags = kLinear},
    cPictureRow{.id = CMP_MOON_LIGHT, .picture = L"moon_light.png", .at = AtPixel(-72, -110), .flags = kAdditive},
    cPictureRow{.id = CMP_MAIN, .picture = L"main.png", .at = AtOrigin(), .size = kScreen},
    cPictureRow{.id = CMP_FOG_BACK_2, .picture = L"fog_back_2.png", .at = AtOrigin(), .size = kScreen},
    cPictureRow{.id = CMP_FOG_BACK_1, .picture = L"fog_back_1.png", .at = AtOrigin(), .size = kScreen},
    cPictureRow{.id = 14, .picture = L"fog_back_mask.png", .at = AtOrigin(), .size = kScreen},
    cPictureRow{.id = CMP_CINEMA_DOOR, .picture = L"door_to_cinema.png", .at = AtPixel(351, 296), .flags = kHidden},
    cPictureRow{.id = CMP_HORROR_DOOR, .picture = L"door_to_horr.png", .at = AtPixel(780, 321), .flags = kHidden},
    cPictureRow{.id = CMP_DINO_HEAD, .picture = L"dino_head.png", .at = AtPixel(612, 165), .flags = kLinear},
    cPictureRow{.id = 28, .picture = L"light_left.png", .at = AtPixel(180, 250), .flags = kAdditive},
    cPictureRow{.id = 29, .picture = L"light_panel.png", .at = AtPixel(420, 230), .flags = kAdditive},
    cPictureRow{.id = 30, .picture = L"light_pole.png", .at = AtPixel(560, 200), .flags = kAdditive},
    cPictureRow{.id = 31, .picture = L"light_right.png", .at = AtPixel(880, 250), .flags = kAdditive},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_light.png", .at = AtPixel(343, 225),
                .flags = kHidden | kAdditive},
    Rows<L"neon_%d.png">(cPictureRow{.id = 81, .flags = kAdditive}, kNeonPlaces),
    Rows<L"neon_refl_%d.png">(cPictureRow{.id = 89, .flags = kAdditive}, kNeonReflPlaces),
    cPictureRow{.id = 99, .picture = L"garland_spine.png", .at = AtPixel(300, 80)},
    cPictureRow{.id = CMP_GARLAND_GLINT, .picture = L"garland_glint.png", .at = AtPixel(300, 80), .flags = kAdditive},
    cPictureRow{.id = CMP_GARLAND_COLOURS, .picture = L"garland_colors.png", .at = AtPixel(300, 80),
                .flags = kAdditive},
    cPictureRow{.id = CMP_FOG_FORE, .picture = L"fog_fore.png", .at = AtOrigin(), .size = kScreen},
    cPictureRow{.id = 10, .picture = L"pillars_right.png", .at = AtPixel(896, 0)},
    cPictureRow{.id = 11, .picture = L"pillars_left.png", .at = AtPixel(0, 0)},
    cPictureRow{.id = CMP_RAIN_GLOW, .picture = L"rain_glow.png", .at = AtOrigin(), .size = kScreen,
                .flags = kAdditive},
    cStripRow{.id = CMP_MANHOLE, .picture = L"manhole_anim.png", .at = AtPixel(430, 600), .duration = kManholeSeconds,
              .runs = kManholeRuns, .waiting = true},
    cSlotRow{.id = CMP_MANHOLE_SPOT, .hit = {-0.109f, -0.2458f, 0.1331f, -0.3962f}, .click = EV_SCENE_87_MANHOLE_SPOT,
             .item = ITEM_OPENER, .hint = L"need_manhole_cover_hook", .sound = SND_MANHOLE,
             .bit = BIT_MANHOLE_OPEN, .use = eItemUse::Used, .hintOnWrongItem = true},
    cSparkleRow{.window = SPARKLE_MANHOLE, .target = CMP_MANHOLE_SPOT, .at = {0.0203f, -0.3195f}},
    cHotspotRow{.id = CMP_ENTRANCE, .hit = {-0.0729f, -0.1601f, 0.1301f, -0.3691f}, .click = EV_GOTO_SCENE_96,
                .hover = EV_CURSOR_ZOOM, .flags = kDisabled},
    cHotspotRow{.id = CMP_EXIT_88, .hit = {-0.76f, 0.318f, -0.5044f, -0.2007f}, .click = EV_GOTO_SCENE_88,
                .hover = EV_CURSOR_NORTHWEST},
    cHotspotRow{.id = CMP_EXIT_89, .hit = {-0.4653f, 0.1316f, -0.0459f, -0.1467f}, .click = EV_GOTO_SCENE_89,
                .hover = EV_CURSOR_NORTH, .flags = kDisabled},
    cHotspotRow{.id = CMP_EXIT_90, .hit = {0.0143f, 0.1601f, 0.3676f, -0.1962f}, .click = EV_GOTO_SCENE_90,
                .hover = EV_CURSOR_NORTHEAST},
    cHotspotRow{.id = CMP_EXIT_91, .hit = {0.4563f, 0.1977f, 0.6924f, -0.2383f}, .click = EV_GOTO_SCENE_91,
                .hover = EV_CURSOR_EAST, .flags = kDisabled}
);
constexpr cBuildRow kRoomD[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_SHADOW, .picture = L"shadow.png", .at = AtOrigin(), .size = kScreen},
    cHotspotRow{.id = CMP_BOOTH_SPOT, .hit = {-0.4653f, 0.1316f, -0.0459f, -0.1467f},
                .click = EV_SCENE_87_OPEN_BOOTH_ZOOM, .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cScrollRow{.id = CMP_CLOUDS, .by = {510.0f, 0.0f}, .seconds = 100000.0f},
};

// ---------------------------------------------------------------- the close-ups

constexpr cBuildRow kBoothRows[] = {
    cMenuRow{kBooth},
    cPictureRow{.id = CMP_BOOTH_BG, .picture = L"booth_bg.jpg", .at = OnPixel(512, 330),
                .textureRect = {201, 0, 822, 512}},
    cPictureRow{.id = CMP_NEEDLE, .picture = L"booth_needle.png", .at = AtPixel(545, 216), .flags = kLinear},
    cPictureRow{.id = CMP_TICKET, .picture = L"booth_ticket.png", .at = AtPixel(500, 432), .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_BOOTH_MASK, .picture = L"booth_mask.png", .at = AtPixel(453, 85)},
    cPickupRow{.item = ITEM_PUZZLE_PIECE, .picture = L"booth_puzzle_piece.png", .at = AtPixel(386, 481),
               .click = EV_SCENE_87_TAKE_PIECE, .hit = {-0.1737f, -0.1406f, -0.106f, -0.2037f},
               .takenBit = BIT_PIECE_TAKEN},
    cSparkleRow{.window = SPARKLE_PIECE, .target = CMP_PIECE, .at = {-0.1421f, -0.1691f}},
    cSlotRow{.id = CMP_TICKET_SLOT, .hit = {-0.1105f, 0.0459f, 0.1286f, -0.1661f}, .click = EV_SCENE_87_TICKET_SPOT,
             .item = ITEM_PARK_TICKET, .hint = L"need_ticket", .sound = SND_TICKET, .bit = BIT_TICKET_USED,
             .mapLock = 0, .use = eItemUse::Used, .hintOnWrongItem = true},
    cSparkleRow{.window = SPARKLE_TICKET_SLOT, .target = CMP_TICKET_SLOT, .at = {0.0098f, -0.1195f}},
    cFrameRow{.width = 649, .height = 532},
    cInMenuRow{kRoom},
    cHotspotRow{.id = CMP_DOOR_SPOT, .hit = {0.4563f, 0.1977f, 0.6924f, -0.2383f}, .click = EV_SCENE_87_OPEN_DOOR_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
};
// The latch comes after the sword and the fragment and so covers them where they overlap. The
// fragment stays hidden until it is used. The room hotspot that opens this close-up is built at
// the end of kBoothRows, not here.
constexpr cBuildRow kDoorRows[] = {
    cMenuRow{kDoor},
    cPictureRow{.id = CMP_DOOR_BG, .picture = L"door_bg.jpg", .at = OnPixel(512, 330),
                .textureRect = {87, 16, 937, 495}},
    cPictureRow{.id = CMP_SWORD, .picture = L"door_sword.png", .at = AtPixel(2, 165), .flags = kLinear},
    cPictureRow{.id = CMP_FRAGMENT, .picture = L"door_fragment.png", .at = AtPixel(259, 219),
                .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_LATCH, .picture = L"door_latch.png", .at = AtPixel(597, 170)},
    cSlotRow{.id = CMP_FRAGMENT_SPOT, .hit = {-0.4052f, 0.2759f, -0.1767f, 0.0218f},
             .click = EV_SCENE_87_FRAGMENT_SPOT, .item = ITEM_DOOR_FRAGMENT, .hint = L"need_door_fragment",
             .sound = SND_FRAGMENT, .bit = BIT_FRAGMENT_USED, .mapLock = 1, .use = eItemUse::Used,
             .hintOnWrongItem = true},
    cSparkleRow{.window = SPARKLE_FRAGMENT_SPOT, .target = CMP_FRAGMENT_SPOT, .at = {-0.2834f, 0.1481f}},
    cFrameRow{.width = 879, .height = 499},
};

// Built on its own by BuildAtlasStrip, which is handed the texture, and placed between the
// entrance sparkles and the leaves in drawing order.
constexpr cStripRow kNewspaperStrip{.menu = kRoom, .id = CMP_NEWSPAPER, .picture = L"newspaper_anim.png",
                                    .at = AtPixel(620, 560), .duration = 2.0f, .runs = kNewspaperRuns,
                                    .waiting = true};

// ---------------------------------------------------------------- rules, radio, values

enum eStep : int { kStepManholeOpen = 1, kStepManholeShut };

// For restoring only: when the lid is opened during play, ManholeOpened animates it, and jumping
// to the last frame would cut that short.
constexpr cEffect kManholeOpen[] = {SceneStep(kStepManholeOpen).OnRestore()};
constexpr cEffect kManholeShut[] = {SceneStep(kStepManholeShut)};
// Swapping the hotspots applies during play as well, but the door picture is shown at once only on
// restore. In play ShowCinemaDoor fades it in later, after the close-up has been told to close.
constexpr cEffect kTicketUsed[] = {Disable(kRoom, CMP_BOOTH_SPOT), Enable(kRoom, CMP_EXIT_89),
                                   Show(kRoom, CMP_CINEMA_DOOR).OnRestore()};
constexpr cEffect kFragmentUsed[] = {Disable(kRoom, CMP_DOOR_SPOT), Enable(kRoom, CMP_EXIT_91),
                                     Show(kRoom, CMP_HORROR_DOOR).OnRestore()};
// The first two rules test the same bit both ways, so every visit gets exactly one of the
// manhole's steps. The ticket and the fragment need no opposite rule, because the rows already
// build their closed state.
constexpr cBitRule kRules[] = {
    {IsSet(BIT_MANHOLE_OPEN), {}, kManholeOpen},
    {IsClear(BIT_MANHOLE_OPEN), {}, kManholeShut},
    {IsSet(BIT_TICKET_USED), {}, kTicketUsed},
    {IsSet(BIT_FRAGMENT_USED), {}, kFragmentUsed},
};

// A line becomes due once its needBit is set, and playedBit records that it has been heard. On a
// visit the check comes half a second after activation; the handlers also post the same events
// right after the deed, so a line need not wait for the next visit.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_87_RADIO_CHECK_DOOR, .line = RADIO_DOOR, .playedBit = BIT_RADIO_DOOR,
     .needBit = BIT_FRAGMENT_USED, .onActivate = kRadioAfter},
    {.event = EV_SCENE_87_RADIO_CHECK_MANHOLE, .line = RADIO_MANHOLE, .playedBit = BIT_RADIO_MANHOLE,
     .needBit = BIT_MANHOLE_OPEN, .onActivate = kRadioAfter},
};

// One task can have a row for each menu. With the ticket found and its bit clear, the room's row
// points at the booth and the booth's row at the slot, so the hint leads on after the close-up
// opens. The puzzle piece names no item to be found first, so its rows apply until it is taken.
constexpr cHintRow kHints[] = {
    {.found = ITEM_OPENER, .bitClear = BIT_MANHOLE_OPEN, .menu = kRoom, .spot = {0.0203f, -0.3195f}},
    {.found = ITEM_PARK_TICKET, .bitClear = BIT_TICKET_USED, .menu = kRoom, .spot = {-0.2759f, -0.0338f},
     .free = true},
    {.bitClear = BIT_PIECE_TAKEN, .menu = kRoom, .spot = {-0.2759f, -0.0338f}, .free = true},
    {.found = ITEM_DOOR_FRAGMENT, .bitClear = BIT_FRAGMENT_USED, .menu = kRoom, .spot = {0.5811f, -0.0849f},
     .free = true},
    {.bitClear = BIT_PIECE_TAKEN, .menu = kBooth, .spot = {-0.1421f, -0.1706f}},
    {.found = ITEM_PARK_TICKET, .bitClear = BIT_TICKET_USED, .menu = kBooth, .spot = {0.0098f, -0.118f}},
    {.found = ITEM_DOOR_FRAGMENT, .bitClear = BIT_FRAGMENT_USED, .menu = kDoor, .spot = {-0.2834f, 0.1481f}},
};

// Exceptions to cancelOwnIds, which otherwise withdraws the scene's own events on unload. The
// radio checks are kept so that a line already on its way is not lost when the player leaves
// quickly.
constexpr int kKeptOnUnload[] = {EV_SCENE_87_RADIO_CHECK_DOOR, EV_SCENE_87_RADIO_CHECK_MANHOLE,
                                 MENU_SCENE_87_BOOTH_ZOOM, MENU_SCENE_87_DOOR_ZOOM};

constexpr cIdRange kOwnIds[] = {{120370, 120388}, {108962, 108963}, {109018, 109018}};

constexpr cSceneValues kValues{
    .scene = 87,
    .mapPage = bonus::kMapPage,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_83,
    .tracks = bonus::kTracks,
    .ambience = SND_AMBIENCE_08_SMALL_SQUARE,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/ce/scene87/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = bonus::kSparkle,
    .frame = bonus::kFrame,
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

// The cloud over the manhole's way down: multiplied smoke, fine particles
// and three layers of rising sparks.
cEntranceSparkleValues ManholeEntrance() {
  // Starts from a preset and overrides some of its values. The emitters are addressed by position,
  // smoke at 0 and fine particles at 1, so this depends on the order in which the preset lists
  // them.
  cEntranceSparkleValues v = cEntranceSparkles::Compact(87);
  cEntranceEmitter& smoke = v.emitters[0];
  smoke.area = {0.08f, 0.22f};
  // A design pixel is 2 / 1330.2 world units, so this raises the smoke by 16 pixels, about 0.024.
  smoke.offset = {0.0f, 32.0f / 1330.2f};
  smoke.startSize = PixelsToWorldSize(20, 20);
  smoke.rate = 10;
  smoke.burst = 8;
  cEntranceEmitter& micro = v.emitters[1];
  micro.area = {0.12f, 0.2f};
  micro.rate = 50;
  // Begins at 2 because the first two emitters have their own areas above.
  for (size_t k = 2; k < v.emitters.size(); ++k) v.emitters[k].area = {0.15f, 0.2f};
  return v;
}

}  // namespace

// The manhole, ticket and fragment events are the click events of slot rows. Their handlers check
// neither the item nor the bit, so they rely on the slot having accepted the item first. The two
// OnStep rows are reached from kRules instead of from a click.
const cHandlerRow cScene87::kHandlers[] = {
    On(EV_SCENE_87_LIGHT_STEP, &cScene87::LightStep),
    On(EV_SCENE_87_FOG_DRIFT, &cScene87::FogDrift),
    On(EV_SCENE_87_NEON_SLOW, &cScene87::NeonSlow),
    On(EV_SCENE_87_NEON_FAST, &cScene87::NeonFast),
    On(EV_SCENE_87_LEAVES, &cScene87::Leaves),
    On(EV_SCENE_87_NEWSPAPER, &cScene87::Newspaper),
    On(EV_IDLE_TICK, &cScene87::IdleRemark),
    On(EV_SCENE_87_MANHOLE_SPOT, &cScene87::ManholeOpened),
    On(EV_SCENE_87_OPEN_HO_ENTRANCE, &cScene87::OpenEntrance),
    OnStep(kStepManholeOpen, &cScene87::ManholeStandsOpen),
    OnStep(kStepManholeShut, &cScene87::ManholeShut),
    On(EV_SCENE_87_OPEN_BOOTH_ZOOM, &cScene87::OpenBooth),
    On(EV_SCENE_87_OPEN_DOOR_ZOOM, &cScene87::OpenDoor),
    On(EV_SCENE_87_TICKET_SPOT, &cScene87::TicketUsed),
    On(EV_SCENE_87_INSERT_TICKET, &cScene87::InsertTicket),
    On(EV_SCENE_87_NEEDLE_SWING, &cScene87::SwingNeedle),
    On(EV_SCENE_87_SHOW_CINEMA_DOOR, &cScene87::ShowCinemaDoor),
    On(EV_SCENE_87_FRAGMENT_SPOT, &cScene87::FragmentUsed),
    On(EV_SCENE_87_DOOR_UNLATCH, &cScene87::Unlatch),
    On(EV_SCENE_87_SHOW_HORROR_DOOR, &cScene87::ShowHorrorDoor),
};

// This entrance carries just its host scene; BuildMenus replaces it with the tuned one before its
// components are made.
cScene87::cScene87() : cSceneCartridge(kValues, kHandlers), entrance(cEntranceSparkleValues{.hostScene = 87}) {
  AddHints();
}

// Turns percent into alpha, so entry 6 gives 0.86. An index outside the table gives 0 and reads
// nothing.
float cScene87::TableValue(int i) { return i >= 0 && i < 20 ? float(kLightCurve[i]) / 100.0f : 0.0f; }
// About 9.8 seconds; twenty such steps fill one cloud period.
float cScene87::LightStepSeconds() { return kCloudPeriod / 20.0f; }

// ---------------------------------------------------------------- Load

void cScene87::BuildMenus() {
  entrance = cEntranceSparkles(ManholeEntrance());
  Build(kRoomRows);
  entrance.CreateEntranceSparkles(kRoom, kEntrancePoint);
  BuildAtlasStrip(kNewspaperStrip, Tex(kNewspaperStrip.picture));
  SetupSceneLeaves(leaves, kRoom, kLeaves, GetValues().folder);
  SetupSceneRain(rainA, kRoom, kRainA, Path(L"rain.txt"));
  // The splash frames have to be loaded before rain B is set up, since kRainB refers to them.
  bonus::LoadNewspaperDrops(textures);
  SetupSceneRain(rainB, kRoom, kRainB, Path(L"rain2.txt"));
  Build(kRoomD);
  Build(kBoothRows);
  Build(kDoorRows);
}

// ---------------------------------------------------------------- Activate

void cScene87::ResetVisitState() { entranceOpen = false; }

void cScene87::ActivateScene() {
  rainA.Start();
  rainB.Start();
  // The lights are set to the first entry at once, because the first LightStep fades from that
  // same value and would otherwise begin with a jump.
  const float a = TableValue(0);
  for (int id : {CMP_MOON_LIGHT, CMP_RAIN_GLOW, CMP_GARLAND_GLINT}) Component(kRoom, id)->SetAlpha(a);
  Component(kRoom, CMP_SKY_MASK)->SetAlpha(1.0f - a / 2.0f);
  Post(EV_SCENE_87_LIGHT_STEP).Desc(0);
  // Each fog layer gets its own chain, with its component id carried in the event, so the layers
  // drift independently.
  for (int fog : {CMP_FOG_BACK_1, CMP_FOG_BACK_2, CMP_FOG_FORE}) Post(EV_SCENE_87_FOG_DRIFT).Desc(fog);
  Post(EV_SCENE_87_LEAVES).After(2.0f);
  Post(EV_SCENE_87_NEWSPAPER).After(3.0f);
  // The slow and the fast list together name each of the eight signs once. A sign in both would
  // have two chains fading it against each other. The random delays keep the signs from starting
  // in step.
  for (int n : {0, 2, 4, 6, 7}) Post(EV_SCENE_87_NEON_SLOW).Desc(n).After(RandomFloat(1.0f, 4.0f));
  for (int n : {1, 3, 5}) Post(EV_SCENE_87_NEON_FAST).Desc(n).After(RandomFloat(0.1f, 0.2f));
}

bool cScene87::StorePassed() {
  return ScenePassed(RECORD_HIDDEN_OBJECTS);
}

// The manhole stands open; its way down works until the store is passed.
void cScene87::ManholeStandsOpen() {
  StandAtEnd(GridFlipbook(kRoom, CMP_MANHOLE));
  // With the store passed, the early return leaves entranceOpen false, so neither the sparkles nor
  // the hint for the way down appear.
  if (StorePassed()) {
    Component(kRoom, CMP_ENTRANCE)->SetEnabled(false);
    Record()->ClearMapHO(0);
    return;
  }
  Component(kRoom, CMP_ENTRANCE)->SetEnabled(true);
  Post(EV_SCENE_87_OPEN_HO_ENTRANCE);
}

void cScene87::ManholeShut() { Record()->SetMapMinigame(0); }

// ---------------------------------------------------------------- the room's life

void cScene87::LightStep(const cEvent& e) {
  const int k = std::clamp(e.desc, 0, 19);
  const int next = (k + 1) % 20;
  // Step 19 leads back to 0: the moonlight rises from 0.2 to 0.5 while the sky mask falls from 0.9
  // to 0.75. The mask moves the opposite way by half as much. The next step is posted for the
  // moment this fade ends, which keeps the curve continuous.
  const float a = TableValue(k), b = TableValue(next), seconds = LightStepSeconds();
  for (int id : {CMP_MOON_LIGHT, CMP_RAIN_GLOW, CMP_GARLAND_GLINT}) FadeFromTo(Component(kRoom, id), a, b, seconds);
  FadeFromTo(Component(kRoom, CMP_SKY_MASK), 1.0f - a / 2.0f, 1.0f - b / 2.0f, seconds);
  Post(EV_SCENE_87_LIGHT_STEP).Desc(next).After(seconds);
}

void cScene87::FogDrift(const cEvent& e) {
  const float seconds = RandomFloat(1.0f, 5.0f), target = RandomFloat(0.0f, 1.0f), pause = RandomFloat(1.0f, 3.0f);
  iGUIComponent* fog = Component(kRoom, e.desc);
  // Fades from the alpha the layer has now, so there is no jump. The next drift waits for this
  // fade and a pause, and the chain never overlaps itself.
  FadeFromTo(fog, fog->GetAlpha(), target, seconds);
  Post(EV_SCENE_87_FOG_DRIFT).Desc(e.desc).After(seconds + pause);
}

// The sign drops to low at once and climbs back to full, which gives the flicker. The caller
// passes its own event, so a slow sign stays slow. A number outside 0 to 7 returns before posting,
// and that chain ends there.
void cScene87::Neon(int n, float low, float rise, float pause, int event) {
  if (n < 0 || n > 7) return;
  FadeFromTo(Component(kRoom, CMP_FIRST_NEON + n), low, 1.0f, rise);
  FadeFromTo(Component(kRoom, CMP_FIRST_NEON_REFLECTION + n), low, 1.0f, rise);
  Post(event).Desc(n).After(rise + pause);
}

void cScene87::NeonSlow(const cEvent& e) {
  const float low = RandomFloat(0.2f, 0.6f), rise = RandomFloat(0.2f, 0.9f), pause = RandomFloat(3.1f, 7.3f);
  Neon(e.desc, low, rise, pause, EV_SCENE_87_NEON_SLOW);
}

void cScene87::NeonFast(const cEvent& e) {
  const float low = RandomFloat(0.2f, 0.6f), rise = RandomFloat(0.2f, 0.3f), pause = RandomFloat(0.1f, 0.3f);
  Neon(e.desc, low, rise, pause, EV_SCENE_87_NEON_FAST);
}

void cScene87::Leaves() {
  leaves.Start();
  const float gap = RandomFloat(5.0f, 10.0f);
  Post(EV_SCENE_87_LEAVES).After(gap);
  // The newspaper follows the leaves by a second, as if moved by the same gust. It does not post
  // itself again; this line is what repeats it. With gaps of at least 5 seconds its 2-second strip
  // is over before the next restart.
  Post(EV_SCENE_87_NEWSPAPER).After(gap + 1.0f);
}

void cScene87::Newspaper() { GridFlipbook(kRoom, CMP_NEWSPAPER)->Restart(); }

void cScene87::IdleRemark() { Post(EV_PLAY_REMARK).Desc(RandomInt(bonus::EV_IDLE_REMARK_SOUND, 62)); }

void cScene87::UpdateScene(float) {
  rainA.Update();
  rainB.Update();
  leaves.Update();
  runClock.Update();
  const float t = runClock.GetTime();
  // Halving the factor makes the swing 2.9 degrees to each side, once in 1.2 seconds. The branch
  // below sways 1.9 degrees to each side in 15.2 seconds.
  Component(kRoom, CMP_DINO_HEAD)->SetRotationAbout(DegToRad(5.8f * std::sin(2.0f * kPi * t / 1.2f) / 2.0f), kDinoPivot);
  Component(kRoom, CMP_BRANCH)->SetRotationAbout(DegToRad(3.8f * std::sin(2.0f * kPi * t / 15.2f) / 2.0f), kBranchPivot);
  UpdateLamps();
}

void cScene87::UpdateLamps() {
  const float t = runClock.GetTime();
  // New values are set at most every 0.04 seconds, whatever the frame rate, and the garland has
  // its own slower 0.07.
  if (t >= lampDue) {
    lampDue = t + 0.04f;
    // Each (wave + 1) * x / 2 term runs from 0 to x. The sum therefore lies between 0.6 and 1.6,
    // and the cap at 1 makes the lamps stay full for a while between dips.
    const float l = std::min(1.0f, 0.5f + (std::sin(25 * t) + 1) * 0.15f / 2 + (std::sin(10 * t) + 1) * 0.25f / 2 +
                                       (std::sin(5 * t) + 1) * 0.2f / 2 + (std::cos(1.5f * t) + 1) * 0.3f / 2 +
                                       (std::cos(t) + 1) * 0.05f / 2 + (std::cos(t) + 1) * 0.05f / 2 + 0.1f);
    // Walks the ids from left to right, so the lights must keep consecutive numbers.
    for (int id = CMP_LIGHT_LEFT; id <= CMP_LIGHT_RIGHT; ++id) Component(kRoom, id)->SetAlpha(l);
  }
  if (t >= garlandDue) {
    garlandDue = t + 0.07f;
    // The same method with a lower floor, 0.5, and a wide slow wave of 0.5, so the garland varies
    // more than the lamps.
    const float g = std::min(1.0f, 0.5f + (std::sin(25 * t) + 1) * 0.15f / 2 + (std::sin(2 * t) + 1) * 0.5f / 2 +
                                       (std::sin(8 * t) + 1) * 0.2f / 2 + (std::cos(1.1f * t) + 1) * 0.3f / 2 +
                                       (std::cos(1.6f * t) + 1) * 0.105f / 2);
    Component(kRoom, CMP_GARLAND_COLOURS)->SetAlpha(g);
  }
}

// ---------------------------------------------------------------- the manhole

// The kit took the opener: the store's search is set up, the lid lifts and
// the way down opens a little over halfway through.
void cScene87::ManholeOpened() {
  if (cPlayerProfile* profile = Profile())
    profile->ApplyProfileState(kManholeScript);
  Record()->ClearMapMinigame(0);
  GridFlipbook(kRoom, CMP_MANHOLE)->Restart();
  // The radio check comes at 1.1 seconds and the way down at 0.55 * 2.9, about 1.6 seconds, both
  // while the lid is still moving.
  Post(EV_SCENE_87_RADIO_CHECK_MANHOLE).Desc(0).After(1.1f);
  Post(EV_SCENE_87_OPEN_HO_ENTRANCE).After(0.55f * kManholeSeconds);
}

// Reached by a restored open manhole without delay and by a fresh opening after one. Setting the
// flag here keeps the hint from pointing at an entrance that does not work yet; ResetVisitState
// clears it for the next visit.
void cScene87::OpenEntrance() {
  entrance.StartEntranceSparkles(kRoom);
  Component(kRoom, CMP_ENTRANCE)->SetEnabled(true);
  entranceOpen = true;
}

// ---------------------------------------------------------------- the booth and the door

void cScene87::OpenBooth() { OpenCloseUp(kBooth); }
void cScene87::OpenDoor() { OpenCloseUp(kDoor); }

void cScene87::TicketUsed() {
  Component(kBooth, CMP_TICKET)->SetVisible(true);
  // Delays count from the same moment. The ticket slides from 0.5 to 1.0 seconds, the needle
  // swings until 1.3, the close-up is told to close at 2.3 and the door starts to fade in at 2.7,
  // when the room can be seen again.
  Post(EV_SCENE_87_INSERT_TICKET).After(0.5f);
  Post(EV_CLOSE_CLOSEUP).After(2.3f);
  Post(EV_SCENE_87_SHOW_CINEMA_DOOR).After(2.7f);
}

void cScene87::InsertTicket() {
  iGUIComponent* ticket = Component(kBooth, CMP_TICKET);
  Vec2 from{};
  // The start is read from the ticket itself, so the move keeps its x and changes y alone. The
  // needle's event is posted by the end of the move, not by a delay, so the needle cannot start
  // early.
  ticket->GetCenter(&from);
  if (cGUITransform* t = ticket->GetTransform())
    t->MoveTo(from, Vec2(from.x, -0.125f), 0.5f, EV_SCENE_87_NEEDLE_SWING, 0, true);
}

void cScene87::SwingNeedle() {
  if (cGUITransform* t = Component(kBooth, CMP_NEEDLE)->GetTransform())
    t->RotateAbout(kNeedlePivot, 0.0f, DegToRad(23.0f), 0.3f, -1, kEaseQuadIn);
}

void cScene87::ShowCinemaDoor() {
  iGUIComponent* door = Component(kRoom, CMP_CINEMA_DOOR);
  // Alpha goes to 0 before the door is made visible; the other order could show it at full
  // strength before the fade.
  door->SetAlpha(0.0f)->SetVisible(true);
  FadeFromTo(door, 0.0f, 1.0f, 0.5f);
}

void cScene87::FragmentUsed() {
  Component(kDoor, CMP_FRAGMENT)->SetVisible(true);
  Post(EV_SCENE_87_DOOR_UNLATCH).After(0.2f);
  // The turn starts at 0.2 and takes 1.6 seconds, so the close-up is told to close just as it
  // ends. A longer turn needs a later close.
  Post(EV_CLOSE_CLOSEUP).After(1.8f);
}

void cScene87::Unlatch() {
  if (cGUITransform* t = Component(kDoor, CMP_SWORD)->GetTransform())
    t->RotateAbout(kSwordPivot, 0.0f, DegToRad(-32.0f), 1.6f, -1);
  // The fragment turns about the sword's pivot by the same angle and time, so the two move as one
  // piece. Its turn alone carries the follow-up event, so the door is shown once.
  if (cGUITransform* t = Component(kDoor, CMP_FRAGMENT)->GetTransform())
    t->RotateAbout(kSwordPivot, 0.0f, DegToRad(-32.0f), 1.6f, EV_SCENE_87_SHOW_HORROR_DOOR);
}

void cScene87::ShowHorrorDoor() {
  iGUIComponent* door = Component(kRoom, CMP_HORROR_DOOR);
  door->SetAlpha(0.0f)->SetVisible(true);
  FadeFromTo(door, 0.0f, 1.0f, 0.5f);
  // The radio check waits for the door's half-second fade, and the remark comes half a second
  // after that.
  Post(EV_SCENE_87_RADIO_CHECK_DOOR).Desc(0).After(0.5f);
  Post(EV_PLAY_REMARK).Desc(REMARK_HORROR_DOOR).After(1.0f);
}

// ---------------------------------------------------------------- hints

// The way down, last of the plaza's hints, while it is open this visit.
void cScene87::AddHints() {
  // The condition is read through the captured scene whenever hints are evaluated, so adding it
  // once is enough for later visits. The spot lies inside the rectangle of CMP_ENTRANCE.
  hints.Add([this] { return entranceOpen; }, kRoom, Vec2(0.0143f, -0.2188f), eHintKind::Free);
}

REGISTER_CARTRIDGE(cScene87, cScene87::CART_SCENE_87)
