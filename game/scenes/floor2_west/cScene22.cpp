/*
 * Builds a bathroom scene with a close-up of its water, and declares the tables that drive both.
 * Constant row tables describe pictures, click slots and sparkles; BuildMenus feeds them to the
 * engine, interleaved with flip-book strips, bubble emitters and deformable meshes made in code.
 * The saved bits are the shared state: kRules turns combinations of them into visible, hidden or
 * disabled components and into numbered steps, and kHandlers maps events and those steps to member
 * functions. The constructor hands kValues and kHandlers to the base class and adds hints whose
 * conditions the hint table does not cover. Component ids tie the tables, the rules and the
 * building code together, so a changed id must change in all of them.
 */
#include "game/scenes/floor2_west/cScene22.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor2_west/Scene22Ids.h"

using namespace scene22;

namespace {

constexpr int kRoom = cScene22::MENU_SCENE_22;
constexpr int kZoom = cScene22::MENU_SCENE_22_SNAKE_ZOOM;

// ---------------------------------------------------------------- the close-up of the water

constexpr Vec2 kZoomWaterLine[] = {{-0.3345f, -0.0128f}, {-0.1842f, 0.0158f}, {-0.0564f, -0.0263f},
                                   {0.0789f, -0.0654f},  {0.1346f, -0.0338f}, {0.3315f, -0.1105f},
                                   {0.3345f, -0.1887f},  {-0.3345f, -0.1917f}};

// Both back pictures share one position and one texture rectangle, 452 by 382 pixels (482 - 30 by
// 447 - 65), so swapping them causes no jump. One starts hidden, and kEye exchanges the two when
// the eye is set; a change to one rectangle must be made to the other.
constexpr cBuildRow kZoomRowsA[] = {
    cMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_BACK, .picture = L"zoomerback.jpg", .at = OnPixel(512, 330),
                .textureRect = {30, 65, 482, 447}},
    cPictureRow{.id = CMP_ZOOM_BACK_EYE, .picture = L"zoomerback1.jpg", .at = OnPixel(512, 330), .flags = kHidden,
                .textureRect = {30, 65, 482, 447}},
};
// Kept apart from the rows above because BuildZoom adds the water mesh, the snake strip and the
// snake mesh between the two tables. The hidden snake picture uses the same image and centre as
// the mesh with id CMP_ZOOM_SNAKE_MESH, so one can replace the other without a shift.
constexpr cBuildRow kZoomRowsB[] = {
    cInMenuRow{kZoom},
    cPictureRow{.id = CMP_ZOOM_SNAKE_PICTURE, .picture = L"snakebig.png", .at = CentreAt(-0.5555f, -0.5210f),
                .flags = kHidden},
    cPictureRow{.id = CMP_ZOOM_EYE, .picture = L"zoomerback2.png", .at = CentreAt(0.0263f, 0.1225f), .flags = kHidden},
    cSlotRow{.id = CMP_EYE_SOCKET, .hit = {-0.1255f, 0.3345f, 0.1722f, -0.0203f},
             .click = EV_SCENE_22_EYE_TARGET_CLICKED, .item = ITEM_SNAKE_EYE, .hint = L"hint1", .sound = SND_EYE,
             .bit = cScene22::BIT_EYE_SET, .use = eItemUse::Used},
    cSparkleRow{.window = 2222, .target = CMP_EYE_SOCKET, .at = {0.0113f, 0.2308f}},
    cHotspotRow{.id = CMP_ZOOM_WATER, .click = EV_SCENE_22_ZOOM_WATER_CLICKED, .hover = EV_CURSOR_HAND,
                .polygon = kZoomWaterLine},
    cPictureRow{.id = 8, .picture = L"over2.png", .at = CentreAt(-0.4202f, -0.3526f), .flags = kNoHit},
    cPictureRow{.id = 9, .picture = L"over3.png", .at = CentreAt(0.5540f, 0.3481f), .flags = kNoHit},
};

// ---------------------------------------------------------------- the room

constexpr cEmitterRow Bubbles(int id, Vec2 centre, Vec2 life, Vec2 startPixels, Vec2 endPixels) {
  // The sizes arrive already converted to world units: BuildBubbles runs its pixel counts through
  // PixelsToWorldSize before the call. Both vertical speeds are positive and both horizontal ones
  // negative, so a bubble climbs at 0.02 to 0.03 while drifting slightly to the left.
  return {.id = id, .picture = L"bubble0.png", .area = {0.0015f, 0.0015f}, .centre = centre, .life = life,
          .startSize = startPixels, .endSize = endPixels, .speedMin = {-0.003f, 0.02f}, .speedMax = {-0.001f, 0.03f},
          .fade = {0.025f, 0.025f}, .rate = 1, .copies = 1, .flags = kNormalBlend | kLinear};
}

// Outline of the water in room coordinates, given to the CMP_ROOM_WATER slot in place of a hit
// rectangle because the surface is slanted.
constexpr Vec2 kRoomWaterLine[] = {{-0.6037f, -0.1376f}, {-0.1135f, -0.0278f}, {-0.0323f, -0.0594f},
                                   {-0.0308f, -0.1045f}, {-0.4308f, -0.2383f}, {-0.6638f, -0.1827f}};

constexpr cBuildRow kRoomRowsA[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"back0.jpg", .at = CentreAt(-0.3766f, 0.3300f)},
};
// The steelmark is added before the lifting picture, and its hint waits until both the sack and
// eye bits are set, the state in which kBoth has that picture hidden. The shelf sparkle has
// postNow off because the kShelfShut rule posts it; posting it at build time would make an already
// opened shelf glint too.
constexpr cBuildRow kRoomRowsB[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = 2, .picture = L"back1.png", .at = CentreAt(-0.3661f, 0.3481f)},
    cPictureRow{.id = ITEM_STEELMARK, .picture = L"steelmark_scene.png", .at = CentreAt(-0.1797f, 0.2639f),
                .click = EV_SCENE_22_STEELMARK_CLICKED, .hover = EV_SCENE_22_STEELMARK_HOVER},
    cPictureRow{.id = CMP_LIFTING_PICTURE, .picture = L"back2.png", .at = CentreAt(-0.3947f, 0.3405f),
                .flags = kLinear},
    cSparkleRow{.window = 514, .target = ITEM_STEELMARK, .at = {-0.1857f, 0.2594f}},
    cPictureRow{.id = 4, .picture = L"back3.png", .at = AtOrigin(), .flags = kPixelHit},
    cPictureRow{.id = 5, .picture = L"back4.jpg", .at = AtOrigin(512)},
    // The opened shelf takes clicks while hidden: clicking the closed shelf opens it.
    cPictureRow{.id = CMP_SHELF, .picture = L"shelfopened.png", .at = CentreAt(0.2443f, 0.2458f), .flags = kHidden,
                .click = EV_SCENE_22_SHELF_CLICKED, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_SHELF, .target = CMP_SHELF, .at = {0.2969f, 0.2488f}, .postNow = false},
};
// A table of its own so that the eye picture is added after the room water mesh and before the
// room snake strip.
constexpr cBuildRow kRoomRowsC[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_EYE_IN_PLACE, .picture = L"over1.png", .at = CentreAt(0.0413f, -0.0188f), .flags = kHidden},
};
constexpr cBuildRow kRoomRowsD[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = 11, .picture = L"over0.png", .at = CentreAt(-0.2173f, -0.2067f)},
    cHotspotRow{.id = CMP_ZOOM_OPENER, .hit = {-0.0293f, 0.0774f, 0.1030f, -0.0880f}, .click = EV_SCENE_22_OPEN_ZOOM,
                .hover = EV_CURSOR_ZOOM, .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = 13, .target = CMP_ZOOM_OPENER, .at = {0.0413f, 0.0353f}},
    // The sack goes into the water; an empty hand ripples it.
    cSlotRow{.id = CMP_ROOM_WATER, .click = EV_SCENE_22_WATER_CLICKED, .item = ITEM_SACK, .hint = L"hint2",
             .sound = SND_SACK, .bit = cScene22::BIT_SACK_EMPTIED, .use = eItemUse::Used, .actEmpty = true,
             .polygon = kRoomWaterLine},
    cSparkleRow{.window = 15, .target = CMP_ROOM_WATER, .at = {-0.3075f, -0.1255f}, .scale = 0.65f},
    // The mirror part makes the mirror uncover the picklock and the handle;
    // an empty hand earns the mirror's journal entry.
    cSlotRow{.id = CMP_MIRROR_SPOT, .hit = {0.4954f, 0.3917f, 0.6849f, 0.0263f}, .click = EV_SCENE_22_MIRROR_CLICKED,
             .item = ITEM_MIRROR_PART, .hint = L"hint5", .sound = SND_MIRROR, .bit = cScene22::BIT_MIRROR_PART,
             .use = eItemUse::Used, .actEmpty = true},
    cSparkleRow{.window = 17, .target = CMP_MIRROR_SPOT, .at = {0.5931f, 0.2097f}},
};
// The two items start both hidden and disabled. Hiding alone is not enough, as the shelf shows: a
// hidden component can still take clicks, and the items could then be collected before the mirror
// has uncovered them. Whatever reveals them has to undo both flags.
constexpr cBuildRow kRoomRowsE[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_NO_PICKLOCK, .picture = L"nopicklock.png", .at = At(0.4052f, 0.3857f), .flags = kHidden},
    cPictureRow{.id = ITEM_PICKLOCK, .picture = L"picklock_scene.png", .at = At(0.5871f, 0.2143f),
                .flags = kHidden | kDisabled, .click = EV_SCENE_22_PICKLOCK_CLICKED, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_PICKLOCK, .target = ITEM_PICKLOCK, .at = {0.5992f, 0.1105f}, .scale = 0.85f},
    cPictureRow{.id = CMP_NO_HANDLE, .picture = L"nohandle.png", .at = At(0.4954f, 0.2112f), .flags = kHidden},
    cPictureRow{.id = ITEM_HANDLE, .picture = L"handle_scene.png", .at = At(0.5285f, 0.2684f),
                .flags = kHidden | kDisabled, .click = EV_SCENE_22_HANDLE_CLICKED, .hover = EV_CURSOR_HAND},
    cSparkleRow{.window = SPARKLE_HANDLE, .target = ITEM_HANDLE, .at = {0.5796f, 0.2398f}, .scale = 0.85f},
};
constexpr cBuildRow kRoomRowsF[] = {
    cInMenuRow{kRoom},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"greenlight.png", .at = CentreAt(-0.0609f, 0.4729f),
                .flags = kHidden},
};

// ---------------------------------------------------------------- what the bits restore

enum : int { STEP_SHELF_EXIT = 1, STEP_MIRROR_DONE = 2, STEP_SHELF_SPARKLES = 3, STEP_MIRROR_MARKER = 4,
             // These numbers link two tables: SceneStep in the effects below names a step, and an
             // OnStep row in kHandlers gives the member function that carries it out. A new step
             // needs an entry in both.
             STEP_WALL_SNAKES = 5 };

// The shelf shut glints; open, it leads to the hidden-object scene under
// its entrance sparkles until that scene is passed.
constexpr cEffect kShelfShut[] = {SparkleOf(kRoom, SPARKLE_SHELF)};
constexpr cEffect kShelfOpen[] = {Show(kRoom, CMP_SHELF), SceneStep(STEP_SHELF_EXIT).OnRestore(),
                                  SceneStep(STEP_SHELF_SPARKLES).OnRestore()};
// The mirror's map marker stands until the mirror part is in.
constexpr cEffect kMirrorWaits[] = {SceneStep(STEP_MIRROR_MARKER).OnRestore()};
// One of the two items in: what it brought stays where the player left it.
constexpr cEffect kSackOnly[] = {Show(kRoom, CMP_ROOM_WATER_MESH).OnRestore(), Show(kRoom, CMP_ROOM_SNAKE).OnRestore(),
                                 Show(kZoom, CMP_ZOOM_SNAKE).OnRestore()};
// Separate from kSackOnly because it must hold whether or not the eye is set: the sack is used up,
// so the room water stops being a target.
constexpr cEffect kSack[] = {Disable(kRoom, CMP_ROOM_WATER)};
// Hide and Show on the two backs belong together; dropping one would leave both backs visible or
// neither. The socket is disabled because the eye it accepts is already in it.
constexpr cEffect kEye[] = {Hide(kZoom, CMP_ZOOM_BACK).OnRestore(), Show(kZoom, CMP_ZOOM_BACK_EYE).OnRestore(),
                            Show(kZoom, CMP_ZOOM_EYE).OnRestore(), Show(kRoom, CMP_EYE_IN_PLACE),
                            Disable(kZoom, CMP_EYE_SOCKET)};
// Both in: the snakes are gone, the picture lifted, the water still.
constexpr cEffect kBoth[] = {Hide(kRoom, CMP_LIFTING_PICTURE).OnRestore(), Disable(kRoom, CMP_ZOOM_OPENER),
                             Hide(kRoom, CMP_ROOM_WATER_MESH).OnRestore(), Hide(kZoom, CMP_ZOOM_WATER_MESH).OnRestore(),
                             Hide(kRoom, CMP_ROOM_SNAKE).OnRestore(), Hide(kZoom, CMP_ZOOM_SNAKE).OnRestore(),
                             Disable(kZoom, CMP_ZOOM_WATER), SceneStep(STEP_WALL_SNAKES).OnRestore()};
// Nothing here shows the picklock or the handle directly; that state is left to the
// STEP_MIRROR_DONE step.
constexpr cEffect kMirror[] = {Disable(kRoom, CMP_MIRROR_SPOT), SceneStep(STEP_MIRROR_DONE).OnRestore()};

// Several rules can match at once, and an empty second condition leaves the first to decide alone.
// With the sack and eye bits set and the shelf and mirror bits clear, the lists that apply are
// kShelfShut, kMirrorWaits, kSack, kEye and kBoth. kSackOnly drops out because it demands a clear
// eye bit, so it never shows the snakes that kBoth hides.
constexpr cBitRule kRules[] = {
    {IsClear(cScene22::BIT_SHELF_OPEN), {}, kShelfShut},
    {IsSet(cScene22::BIT_SHELF_OPEN), {}, kShelfOpen},
    {IsClear(cScene22::BIT_MIRROR_PART), {}, kMirrorWaits},
    {IsSet(cScene22::BIT_SACK_EMPTIED), IsClear(cScene22::BIT_EYE_SET), kSackOnly},
    {IsSet(cScene22::BIT_SACK_EMPTIED), {}, kSack},
    {IsSet(cScene22::BIT_EYE_SET), {}, kEye},
    {IsSet(cScene22::BIT_SACK_EMPTIED), IsSet(cScene22::BIT_EYE_SET), kBoth},
    {IsSet(cScene22::BIT_MIRROR_PART), {}, kMirror},
};

// Each row covers an item that has been found but not yet used, and its spot lies inside the
// target that accepts the item. The eye needs two places: the room spot falls within the zoom
// opener, and the inside spot falls within the socket of the close-up. Moving a target means
// moving its hint as well.
constexpr cHintRow kHints[] = {
    {.found = ITEM_SACK, .notUsed = ITEM_SACK, .menu = kRoom, .spot = {-0.3150f, -0.1270f}},
    {.found = ITEM_SNAKE_EYE, .notUsed = ITEM_SNAKE_EYE, .menu = kRoom, .spot = {0.0368f, 0.0188f}, .closeUp = kZoom,
     .inside = {0.0068f, 0.2278f}},
    {.found = ITEM_MIRROR_PART, .notUsed = ITEM_MIRROR_PART, .menu = kRoom, .spot = {0.5886f, 0.2112f}},
};

// A lone id is written as a range with equal ends, so both ends count: the first range covers
// 108298 to 108322, which is 25 ids.
constexpr cIdRange kOwnIds[] = {{108298, 108322}, {108906, 108906}, {103222, 103222}};

constexpr const cSequenceRow* kSequences[] = {&cScene22::kSnakesInZoom, &cScene22::kSnakesFromRoom};

// Ties the open event to the close-up menu, which is why EV_SCENE_22_OPEN_ZOOM has no member
// function in kHandlers. The close-up counts as done with both bits, the same pair that makes
// kBoth disable its opener.
constexpr cCloseUpRow kCloseUps[] = {
    {.event = EV_SCENE_22_OPEN_ZOOM, .menu = kZoom, .minigame = 0,
     .doneBits = {cScene22::BIT_SACK_EMPTIED, cScene22::BIT_EYE_SET}},
};

// Gathers the tables above into the one object the base constructor receives. They must be
// declared before it, and their static storage keeps them valid for as long as the scene refers to
// them.
constexpr cSceneValues kValues{
    .scene = 22,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_21,
    .ambience = SND_AMBIENCE_22_BATHROOM,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 3,
    .folder = L"data/scene22/",
    .mapQueryLine = kLineMapQuery,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 1.0f, 0.95f},
    .rules = kRules,
    .sequences = kSequences,
    .hints = kHints,
    .ownIds = kOwnIds,
    .closeUps = kCloseUps,
};

}  // namespace

// The cloud over the opened shelf: a darkening smoke in bursts of four
// every second, micro particles and three layers of rising sparks.
cEntranceSparkles ShelfSparkles() { return cEntranceSparkles(cEntranceSparkles::Faint(22)); }

namespace {

// A run of frames of a flip-book sequence: first to last, each `repeat` times.
struct cRun {
  // Both ends are inclusive, so a single held frame has equal ends: {17, 17, 40} is frame 17 with
  // a repeat of 40, while {0, 16} is seventeen frames shown once each.
  int first, last, repeat = 1;
};

// An atlas flip-book of the scene, its sequence rebuilt from runs, hidden.
cAnimatedWindowUV2* Strip(cAnimatedWindowUV2* strip, bool loop, bool reverse, std::initializer_list<cRun> runs) {
  // Lets callers pass the result of AddAtlasStrip straight in, even when no strip was made.
  if (!strip) return nullptr;
  strip->SetLoop(loop);
  strip->SetReverse(reverse);
  // The old sequence has to go first, because AddFrame appends; otherwise the runs would play
  // after the frames the strip already had.
  strip->ClearFrames();
  // For {0, 8}, {10, 10, 7} this makes ten AddFrame calls: frames 0 to 8 once each, then frame 10
  // with a repeat of 7. Frame 9 is skipped. A run whose first exceeds its last adds nothing.
  for (const cRun& run : runs)
    for (int f = run.first; f <= run.last; ++f) strip->AddFrame(f, run.repeat);
  strip->SetVisible(false);
  return strip;
}

// Makes a hidden grid mesh at the world size of its texture, or returns null when there is no GUI
// manager or it yields no mesh. The callers keep the pointer in a member, and TakeRestGrids checks
// it before use. The grid value passed here must agree with the vector sizes there.
cMesh* AddMesh(int menu, int id, cTexture* texture, int grid, Vec2 centre) {
  cGUIManager* gui = Gui();
  cMesh* mesh = gui ? gui->AddMesh(menu) : nullptr;
  if (!mesh) return nullptr;
  mesh->Create(0, id, texture, Vec2(0.0f, 0.0f), GetTextureWorldSize(texture), grid);
  mesh->SetCenter(centre);
  mesh->SetTextureFilter(kFilterLinear);
  mesh->SetVisible(false);
  return mesh;
}

}  // namespace

// Relay rows pass one event on as another, which chains the stages. After the close-up shuts,
// ZOOM_CLOSED becomes LIFT_PICTURE, and kLift names PICTURE_LIFTED as its end event, which leads
// to PictureLifted. The picklock and handle clicks share one function, so it has to tell the two
// events apart.
const cHandlerRow cScene22::kHandlers[] = {
    On(EV_SCENE_22_WATER_CLICKED, &cScene22::WaterClicked),
    On(EV_SCENE_22_ZOOM_WATER_CLICKED, &cScene22::ZoomWaterClicked),
    On(EV_SCENE_22_EYE_TARGET_CLICKED, &cScene22::EyeIntoSocket),
    On(EV_SCENE_22_EYE_SET, &cScene22::EyeSet),
    On(EV_SCENE_22_SNAKES_DONE, &cScene22::SnakesDone),
    Relay(EV_SCENE_22_SHOW_ZOOM, EV_SCENE_22_OPEN_ZOOM),
    On(EV_SCENE_22_SNAKE_FADES, &cScene22::SnakeFades),
    On(EV_SCENE_22_SNAKE_SLIDES, &cScene22::SnakeSlides),
    On(EV_SCENE_22_CLOSE_ZOOM, &cScene22::CloseZoom),
    Relay(EV_SCENE_22_ZOOM_CLOSED, EV_SCENE_22_LIFT_PICTURE),
    On(EV_SCENE_22_LIFT_PICTURE, &cScene22::LiftPicture),
    On(EV_SCENE_22_PICTURE_LIFTED, &cScene22::PictureLifted),
    On(EV_SCENE_22_RADIO_CHECK, &cScene22::RadioCheck),
    On(EV_SCENE_22_SHELF_CLICKED, &cScene22::OpenShelf),
    On(EV_SCENE_22_SHELF_OPENED, &cScene22::ShelfOpened),
    On(EV_SCENE_22_START_SPARKLES, &cScene22::StartEntranceSparkles),
    On(EV_SCENE_22_STEELMARK_HOVER, &cScene22::SteelmarkHover),
    On(EV_SCENE_22_STEELMARK_CLICKED, &cScene22::SteelmarkClicked),
    On(EV_SCENE_22_MIRROR_CLICKED, &cScene22::MirrorClicked),
    On(EV_SCENE_22_PICKLOCK_CLICKED, &cScene22::TakeMirrorItem),
    On(EV_SCENE_22_HANDLE_CLICKED, &cScene22::TakeMirrorItem),
    OnStep(STEP_SHELF_EXIT, &cScene22::ShelfLeadsOn),
    OnStep(STEP_SHELF_SPARKLES, &cScene22::ShelfSparklesWhileDue),
    OnStep(STEP_MIRROR_MARKER, &cScene22::MirrorMarker),
    OnStep(STEP_WALL_SNAKES, &cScene22::WallSnakesPlay),
    OnStep(STEP_MIRROR_DONE, &cScene22::MirrorStaysDone),
};

// The wall picture rises to the ceiling, its lower left corner lifting off first.
const cCornerLiftValues cScene22::kLift{.menu = kRoom,
                                        .id = CMP_LIFTING_PICTURE,
                                        .target = {-0.4137f, 0.6881f},
                                        .rise = 0.09f,
                                        .seconds = 1.5f,
                                        .endEvent = EV_SCENE_22_PICTURE_LIFTED,
                                        .ease = kEasePowerOneAndHalf,
                                        .interval = 0.04f};

// These hints point at things to pick up or enter, which depend on scene bits rather than on an
// item being carried, so they are conditions in code. The lambdas capture this and are evaluated
// later, when the bits may have changed; they must not outlive the scene object.
cScene22::cScene22() : cSceneCartridge(kValues, kHandlers) {
  hints.Add([this] { return Bit(BIT_SACK_EMPTIED) && Bit(BIT_EYE_SET) && !Found(ITEM_STEELMARK); }, kRoom,
            Vec2(-0.1857f, 0.2624f));
  hints.Add([this] { return Bit(BIT_MIRROR_PART) && !Found(ITEM_PICKLOCK); }, kRoom, Vec2(0.5992f, 0.1075f));
  hints.Add([this] { return Bit(BIT_MIRROR_PART) && !Found(ITEM_HANDLE); }, kRoom, Vec2(0.5766f, 0.2473f));
  // Profile() is tested before ScenePassed, so the passed state is not queried without a profile.
  // The hint ends once scene 63 is passed.
  hints.Add([this] { return Bit(BIT_SHELF_OPEN) && Profile() && !ScenePassed(63); }, kRoom, Vec2(0.3075f, 0.2488f));
}

// ---------------------------------------------------------------- Load

void cScene22::BuildMenus() {
  // The order of calls in this function is the order in which components join the menus, so moving
  // one changes what is added over what. The last two calls depend on the earlier ones: clipping
  // looks up pictures by id, and the rest grids are copied from finished meshes.
  BuildZoom();
  Build(kRoomRowsA);
  // Both wall snakes have the same total of 74 counts (17 + 17 + 40), but their runs are ordered
  // differently. The moving frames 0 to 16 come between the two holds here and after both holds in
  // the other strip, so the pair does not move in unison.
  Strip(AddAtlasStrip(kRoom, 0, CMP_WALL_SNAKE_A, Tex(L"snake1.png"), Vec2(-0.7487f, 0.3781f), 7.0f), true, true,
        {{17, 17, 17}, {0, 16}, {17, 17, 40}});
  Strip(AddAtlasStrip(kRoom, 0, CMP_WALL_SNAKE_B, Tex(L"snake0.png"), Vec2(-0.8225f, 0.4293f), 7.0f), true, true,
        {{17, 17, 17}, {17, 17, 40}, {0, 16}});
  BuildBubbles();
  Build(kRoomRowsB);
  roomWater = AddMesh(kRoom, CMP_ROOM_WATER_MESH, Tex(L"water.png"), 64, Vec2(-0.3135f, -0.1286f));
  Build(kRoomRowsC);
  // Starting at frame 50 and wrapping to 0 to 49 still uses all 101 frames once per loop; only the
  // starting point is moved to the middle.
  Strip(AddAtlasStrip(kRoom, 0, CMP_ROOM_SNAKE, Tex(L"snake2.png"), Vec2(-0.6653f, 0.0639f), 7.0f), true, true,
        {{50, 100}, {0, 49}});
  Build(kRoomRowsD);
  // Does not loop, unlike the snakes: the mirror animation is a single run that ends on the held
  // frame 10.
  Strip(AddAtlasStrip(kRoom, 0, CMP_MIRROR_ANIM, Tex(L"mirror_anim.png"), Vec2(0.3992f, 0.5871f), 1.6f), false, true,
        {{0, 8}, {10, 10, 7}});
  Build(kRoomRowsE);
  drip = AddGridStrip(kRoom, 0, CMP_DRIP, Tex(L"drop_anim.png"), 9, 16, 128, Vec2(0.3992f, 0.5871f), 2.5f);
  if (drip) {
    // Replaces the position given at creation, which is the same one the mirror animation uses.
    drip->SetCenter(Vec2(0.5661f, -0.0714f));
    drip->SetLoop(true);
    // Appended without clearing the sequence first, so the strip keeps its own frames and gains
    // frame 9 with a repeat of 20, a pause before the loop starts again.
    drip->AddFrame(9, 20);
  }
  Build(kRoomRowsF);
  ShelfSparkles().CreateEntranceSparkles(kRoom, Vec2(0.2984f, 0.2503f));
  ClipRoomPictures();
  TakeRestGrids();
}

// The back rows come first because they open with cMenuRow, while the later table uses cInMenuRow
// for the same menu. The meshes and the snake strip are added in between, after the backs and
// before the eye, the socket and the overlay pictures.
void cScene22::BuildZoom() {
  Build(kZoomRowsA);
  zoomWater = AddMesh(kZoom, CMP_ZOOM_WATER_MESH, Tex(L"water2.png"), 32, Vec2(-0.0008f, -0.0940f));
  Strip(AddAtlasStrip(kZoom, 0, CMP_ZOOM_SNAKE, Tex(L"snake3.png"), Vec2(-0.3646f, -0.0489f), 7.0f), true, true,
        {{50, 100}, {0, 49}});
  bigSnake = AddMesh(kZoom, CMP_ZOOM_SNAKE_MESH, Tex(L"snakebig.png"), 32, Vec2(-0.5555f, -0.5210f));
  Build(kZoomRowsB);
  PostDialogFrame(kZoom, 480, 400, cFrameLook{512, 512, 330, false, true, true, true, true, false});
}

// The bubbles rise from the water all the time.
void cScene22::BuildBubbles() {
  // Start and end sizes are in pixels. Emitter 8000, for example, grows its bubbles from 3 by 8 to
  // 8 by 12, with a life between 10.5 and 13.
  const struct {
    int id;
    Vec2 centre, life;
    int startW, startH, endW, endH;
  } bubbles[] = {{8000, {-0.5420f, 0.1827f}, {10.5f, 13.0f}, 3, 8, 8, 12},
                 {8001, {-0.4428f, 0.1767f}, {8.5f, 9.0f}, 3, 8, 8, 10},
                 {8002, {-0.3436f, 0.2082f}, {10.5f, 13.0f}, 5, 7, 8, 10},
                 {8003, {-0.2443f, 0.2082f}, {8.5f, 9.0f}, 6, 10, 8, 12}};
  for (const auto& b : bubbles) {
    const cBuildRow row[] = {cInMenuRow{kRoom}, Bubbles(b.id, b.centre, b.life, PixelsToWorldSize(b.startW, b.startH),
                                                         PixelsToWorldSize(b.endW, b.endH))};
    Build(row);
    cEmitter* e = Emitter(kRoom, b.id);
    // Set before Start, so the bubbles begin at mixed ages instead of all setting out from the
    // bottom together.
    e->SetRandomStartAge(true);
    e->Start();
  }
}

void cScene22::ClipRoomPictures() {
  for (int id : {ITEM_STEELMARK, ITEM_PICKLOCK, ITEM_HANDLE}) Component(kRoom, id)->SetTextureFilter(kFilterLinear);
  Component(kRoom, ITEM_STEELMARK)->SetClipRect(Rect4f{-0.2428f, 0.3210f, -0.1255f, 0.2112f}, false);
  Component(kRoom, CMP_SHELF)->SetClipRect(Rect4f{0.2143f, 0.3451f, 0.4232f, 0.1270f}, false);
  Component(kRoom, ITEM_PICKLOCK)->SetClipRect(Rect4f{0.5616f, 0.1872f, 0.6382f, 0.0519f}, false);
  Component(kRoom, ITEM_HANDLE)->SetClipRect(Rect4f{0.5285f, 0.2894f, 0.6322f, 0.2037f}, false);
}

// Keeps a copy of the undeformed vertices of each mesh that exists, taken while the meshes are
// still at rest. Called after a mesh had been bent, it would record the bent shape as the rest
// shape.
void cScene22::TakeRestGrids() {
  // One entry per grid vertex: 64 by 64 makes 4096, matching the grid of 64 that BuildMenus passed
  // to AddMesh. The two close-up meshes use 32, hence 1024. The vectors get their size before
  // CopyRestVertices fills them.
  if (roomWater) roomWaterRest.assign(size_t(64) * 64, D3DXVECTOR3{});
  if (zoomWater) zoomWaterRest.assign(size_t(32) * 32, D3DXVECTOR3{});
  if (bigSnake) bigSnakeRest.assign(size_t(32) * 32, D3DXVECTOR3{});
  if (roomWater) CopyRestVertices(roomWater, roomWaterRest);
  if (zoomWater) CopyRestVertices(zoomWater, zoomWaterRest);
  if (bigSnake) {
    CopyRestVertices(bigSnake, bigSnakeRest);
    // The big snake also needs its centre remembered, because vertex positions alone would not
    // bring back a mesh that has been moved as a whole.
    bigSnake->GetCenter(&bigSnakeRestCentre);
  }
}

REGISTER_CARTRIDGE(cScene22, cScene22::CART_SCENE_22)
