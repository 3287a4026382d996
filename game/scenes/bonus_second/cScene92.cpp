/*
 * Drives a rainy yard where a container is cranked open, a clip plays and two items are taken from
 * inside, while electric arcs wander along three lanes. Constant tables describe the menus, the
 * bit rules, the crank sequence and the hints; the base class gets the rules through kValues, and
 * the methods below answer the events that the tables post. Bits carry progress from one visit to
 * the next, so the cranked lid also has a restored form in kRules. The arcs keep going by posting
 * their own next events, with arcVariant recording what a lane shows.
 */
#include "game/scenes/bonus_second/cScene92.h"

#include "game/scenes/bonus_second/BonusLook.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene92;

namespace {

constexpr int kYard = MENU_SCENE_92;
constexpr int kInside = MENU_SCENE_92_CONTAINER;

constexpr float kHandleSeconds = 0.5f;
// Three handle turns of 0.5 s fill the lid's 1.5 s. Keep this at least twice kHandleSeconds, or
// the last delay in kCrankSteps turns negative.
constexpr float kLidSeconds = 1.5f;
constexpr float kClipFadeIn = 0.5f;
// The fade takes this long whatever the clip's length; the door is given back when it ends.
constexpr float kClipFadeOut = 0.4f;
constexpr float kClipShownPart = 0.9f;  // the clip fades out over its last tenth
constexpr float kRadioAfter = 0.5f;
constexpr float kBuzzCovered = 0.25f;  // the buzz's volume while a close-up covers the yard
constexpr Vec2 kTreePivot{0.7209f, -0.2353f};
constexpr Vec2 kContainerSpot{-0.3541f, -0.306f};
constexpr Vec2 kInsideSpot{-0.2594f, -0.2609f};
// One click area serves the handle slot, the crank and the zoom spot. The crank and the zoom start
// disabled, and the progress bits decide when they take over.
constexpr Rect4f kContainer{-0.4638f, -0.1857f, -0.1436f, -0.3857f};

// An arc runs between a point of the lane's upper segment and one of its
// lower segment (world units).
struct cLane {
  // The first pair bounds the segment for the arc's upper end, the second pair the segment for its
  // lower end.
  Vec2 upperFrom, upperTo, lowerFrom, lowerTo;
};
constexpr cLane kLanes[ARC_LANES] = {
    {{-0.6112f, -0.0008f}, {-0.6127f, -0.0714f}, {-0.6142f, -0.2639f}, {-0.6157f, -0.3481f}},
    {{-0.5495f, -0.0188f}, {-0.551f, -0.1225f}, {-0.551f, -0.2143f}, {-0.5525f, -0.324f}},
    {{-0.4999f, -0.0609f}, {-0.4984f, -0.1571f}, {-0.4984f, -0.2383f}, {-0.4984f, -0.2744f}},
};
// Index i is the picture group that starts 3 * i ids after CMP_FIRST_ARC; within a group the lane
// is the offset. ArcStart and ShowArc both rely on this layout, so the arc rows in kYardB must
// keep it.
constexpr char kArcLetters[] = {'A', 'B', 'C'};

// ---------------------------------------------------------------- the yard

constexpr cBuildRow kYardA[] = {
    cMenuRow{kYard},
    cPictureRow{.id = CMP_MOON, .picture = L"moon.png", .at = AtPixel(-91, -46)},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.png", .at = AtPixel(0, 0), .flags = kWrap | kLinear},
    cPictureRow{.id = CMP_MAIN, .picture = L"main.png", .at = AtPixel(0, -128)},
    cPictureRow{.id = CMP_DOOR_CLOSED, .picture = L"door_closed.png", .at = AtPixel(546, 391)},
    cPictureRow{.id = CMP_DOOR_OPENED, .picture = L"door_opened.png", .at = AtPixel(561, 390), .flags = kHidden},
};
// Hidden until kHandleOn shows it, then turned by Crank and by the restart steps of kCrank.
constexpr cStripRow kHandleStrip{.id = CMP_HANDLE, .picture = L"handle_anim.png", .at = AtOrigin(),
                                 .duration = kHandleSeconds, .hidden = true, .waiting = true};
constexpr cStripRow kLidStrip{.id = CMP_LID, .picture = L"lid_anim.png", .at = AtOrigin(),
                              .duration = kLidSeconds, .waiting = true};
// After the clip's window: the radio light, the tree, the arcs and the lamp.
constexpr cBuildRow kYardB[] = {
    cInMenuRow{kYard},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radio_light.png", .at = AtPixel(582, 235),
                .flags = kHidden | kAdditive},
    cPictureRow{.id = CMP_TREE, .picture = L"tree.png", .at = AtPixel(869, 329), .flags = kLinear},
    cPictureRow{.id = 90, .picture = L"current_arc_a.png", .size = Scaled(1.15f), .flags = kHidden | kLinear},
    cPictureRow{.id = 91, .picture = L"current_arc_a.png", .flags = kHidden | kLinear},
    cPictureRow{.id = 92, .picture = L"current_arc_a.png", .size = Scaled(0.8f), .flags = kHidden | kLinear},
    cPictureRow{.id = 93, .picture = L"current_arc_b.png", .size = Scaled(1.15f), .flags = kHidden | kLinear},
    cPictureRow{.id = 94, .picture = L"current_arc_b.png", .flags = kHidden | kLinear},
    cPictureRow{.id = 95, .picture = L"current_arc_b.png", .size = Scaled(0.8f), .flags = kHidden | kLinear},
    cPictureRow{.id = 96, .picture = L"current_arc_c.png", .size = Scaled(1.15f), .flags = kHidden | kLinear},
    cPictureRow{.id = 97, .picture = L"current_arc_c.png", .flags = kHidden | kLinear},
    cPictureRow{.id = 98, .picture = L"current_arc_c.png", .size = Scaled(0.8f), .flags = kHidden | kLinear},
    cPictureRow{.id = CMP_LIGHT, .picture = L"light.png", .at = AtPixel(481, 327)},
    // The container's handle and lid: their atlas frames carry where they
    // draw, from the design area's corner.
    kHandleStrip,
    kLidStrip,
    cSlotRow{.id = CMP_CONTAINER_SLOT, .hit = kContainer, .click = EV_SCENE_92_USE_CONTAINER,
             .item = ITEM_CONTAINER_HANDLE, .hint = L"need_container_handle", .sound = SND_HANDLE,
             .bit = BIT_HANDLE_ON, .use = eItemUse::Used, .hintOnWrongItem = true, .actEmpty = true,
             .actOnWrongItem = true},
    cSparkleRow{.window = SPARKLE_SLOT, .target = CMP_CONTAINER_SLOT, .at = kContainerSpot},
    cHotspotRow{.id = CMP_CRANK, .hit = kContainer, .click = EV_SCENE_92_OPEN_CONTAINER, .hover = EV_CURSOR_HAND,
                .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_CRANK, .target = CMP_CRANK, .at = kContainerSpot, .postNow = false},
};
constexpr cRainLook kRain{.emitterId = EMIT_RAIN, .dropsPerSecond = 400, .splashScale = 0.75f,
                          .firstSplashId = CMP_RAIN_SPLASHES, .splashTime = 0.25f, .splashLife = 0.6f,
                          .dropAlpha = 0.38f, .splashAlpha = 0.55f};
constexpr cLightTarget kLamp[] = {{CMP_LIGHT, 0.6f}};
constexpr cBuildRow kYardD[] = {
    cInMenuRow{kYard},
    cDoorRow{.id = CMP_DOOR, .hit = {-0.0143f, -0.0308f, 0.324f, -0.3736f}, .hover = EV_SCENE_92_DOOR_HOVER,
             .click = EV_SCENE_92_DOOR_CLICK, .pictures = {CMP_DOOR_OPENED, -1, -1}, .closed = CMP_DOOR_CLOSED,
             .sound = SND_DOOR, .cursor = EV_CURSOR_NORTH, .gotoEvent = EV_GOTO_SCENE_93},
    cHotspotRow{.id = CMP_CONTAINER_ZOOM, .hit = kContainer, .click = EV_SCENE_92_ZOOM_CONTAINER,
                .hover = EV_CURSOR_ZOOM, .flags = kDisabled},
    cSparkleRow{.window = SPARKLE_ZOOM, .target = CMP_CONTAINER_ZOOM, .at = kInsideSpot, .postNow = false},
};
constexpr const wchar_t* kLeafPictures[] = {L"leaf_1.png", L"leaf_2.png", L"leaf_3.png",  L"leaf_4.png",
                                            L"leaf_5.png", L"leaf_6.png", L"leaf_7.png",  L"leaf_8.png",
                                            L"leaf_9.png", L"leaf_10.png", L"leaf_11.png", L"leaf_12.png"};
// The first leaves come after 2 s, later ones at gaps between 5 and 15 s.
constexpr cFallingLeavesValues kLeaves{.event = EV_SCENE_92_LEAVES, .firstAfter = 2.0f, .every = 5.0f,
                                       .everyMax = 15.0f,
                                       .look = {.firstLeafId = CMP_FIRST_LEAF, .scale = 0.25f,
                                                .pictures = kLeafPictures}};
// The clouds cover 1510 units in 100000 s, about 0.015 a second, so they barely creep. The lamp
// flickers 25 times a second.
constexpr cBuildRow kYardE[] = {
    cInMenuRow{kYard},
    cPictureRow{.id = CMP_VIGNETTE, .picture = L"vignette.png", .at = AtPixel(0, -128), .flags = kNoHit},
    cScrollRow{.id = CMP_CLOUDS, .by = {1510.0f, 0.0f}, .seconds = 100000.0f},
    cFlickerRow{.lights = kLamp, .lamp = {.base = 0.5f, .lastTerm = 1.0f}, .every = 0.04f},
};

// ---------------------------------------------------------------- the container's inside

constexpr cBuildRow kInsideRows[] = {
    cMenuRow{kInside},
    cPictureRow{.id = CMP_TRASH_BG, .picture = L"trash_bg.jpg", .at = OnPixel(512, 330),
                .textureRect = {29, 0, 482, 512}},
    cPickupRow{.item = ITEM_DEACTIVATOR_PART, .picture = L"trash_deactivator_part.png", .at = AtPixel(617, 265),
               .click = EV_SCENE_92_TAKE_DEACTIVATOR_PART, .hit = {0.1571f, 0.1917f, 0.2563f, 0.112f},
               .takenBit = BIT_PART_TAKEN},
    cSparkleRow{.window = SPARKLE_DEACTIVATOR_PART, .target = CMP_DEACTIVATOR_PART, .at = {0.2007f, 0.1526f}},
    cPickupRow{.item = ITEM_ROPE_REEL, .picture = L"trash_rope_reel.png", .at = AtPixel(393, 283),
               .click = EV_SCENE_92_TAKE_ROPE_REEL, .hit = {-0.1105f, 0.1406f, 0.0834f, -0.0143f},
               .takenBit = BIT_REEL_TAKEN},
    cSparkleRow{.window = SPARKLE_ROPE_REEL, .target = CMP_ROPE_REEL, .at = {-0.0068f, 0.0579f}},
    cFrameRow{.width = 483, .height = 532},
};

// ---------------------------------------------------------------- rules, sequences, radio, hints

enum eStep : int { kStepLidOpen = 1 };

constexpr cEffect kHandleOn[] = {Show(kYard, CMP_HANDLE)};
// Needs the handle on and the container still shut, so a visit after the cranking does not enable
// the crank again.
constexpr cEffect kReadyToCrank[] = {Enable(kYard, CMP_CRANK), SparkleOf(kYard, SPARKLE_CRANK)};
// The OnRestore effects are for a return to an opened container. During the cranking itself the
// lid plays its strip, and the last step of kCrank reveals the zoom spot once the lid is up.
constexpr cEffect kOpened[] = {Disable(kYard, CMP_CRANK), SceneStep(kStepLidOpen).OnRestore(),
                               Enable(kYard, CMP_CONTAINER_ZOOM).OnRestore(), SparkleOf(kYard, SPARKLE_ZOOM).OnRestore()};
// With both items gone there is nothing left to zoom in on. On a return visit kOpened enables the
// same spot, so this rule has to stay listed after it.
constexpr cEffect kEmptied[] = {Disable(kYard, CMP_CONTAINER_ZOOM)};
constexpr cBitRule kRules[] = {
    {IsSet(BIT_HANDLE_ON), {}, kHandleOn},
    {IsSet(BIT_HANDLE_ON), IsClear(BIT_CONTAINER_OPEN), kReadyToCrank},
    {IsSet(BIT_CONTAINER_OPEN), {}, kOpened},
    {IsSet(BIT_PART_TAKEN), IsSet(BIT_REEL_TAKEN), kEmptied},
};

// The crank turns the handle three times while the lid lifts; the clip
// starts half a second in, and the opened container takes clicks at the end.
constexpr cStep kCrankSteps[] = {{EV_SCENE_92_RESTART_ANIM, kHandleSeconds, CMP_HANDLE},
                                 {EV_SCENE_92_PLAY_VIDEO, 0.0f},
                                 {EV_SCENE_92_RESTART_ANIM, kHandleSeconds, CMP_HANDLE},
                                 {EV_SCENE_92_CONTAINER_OPENED, kLidSeconds - 2.0f * kHandleSeconds}};
// Delays count from the step before: the handle restarts at 0.5 s, the clip starts with it, the
// handle restarts at 1.0 s and the container opens at 1.5 s. Input stays unlocked, so Crank
// disables the door by itself.
constexpr cSequenceRow kCrank{.steps = kCrankSteps, .lockInput = false};
constexpr const cSequenceRow* kSequences[] = {&kCrank};

// The check is posted on arrival and again by ZoomContainer. It needs the container open, and the
// played bit keeps the line from repeating.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_92_RADIO_CHECK, .line = RADIO_LINE,
                                 .playedBit = BIT_RADIO_PLAYED, .needBit = BIT_CONTAINER_OPEN,
                                 .onActivate = kRadioAfter}};

// The conditions overlap: with the handle found and the container shut, the rows for the items
// inside hold as well. The rows for placing and cranking the handle therefore come first.
constexpr cHintRow kHints[] = {
    {.found = ITEM_CONTAINER_HANDLE, .bitClear = BIT_HANDLE_ON, .menu = kYard, .spot = kContainerSpot},
    {.found = ITEM_CONTAINER_HANDLE, .bitClear = BIT_CONTAINER_OPEN, .menu = kYard, .spot = kContainerSpot},
    {.found = ITEM_CONTAINER_HANDLE, .bitClear = BIT_PART_TAKEN, .menu = kYard, .spot = kInsideSpot, .free = true},
    {.found = ITEM_CONTAINER_HANDLE, .bitClear = BIT_REEL_TAKEN, .menu = kYard, .spot = kInsideSpot, .free = true},
    {.bitClear = BIT_PART_TAKEN, .menu = kInside, .spot = {0.2007f, 0.1526f}},
    {.bitClear = BIT_REEL_TAKEN, .menu = kInside, .spot = {-0.0068f, 0.0579f}},
};

// Leaving cancels every own event but the radio check; the delayed component
// changes are the kit's, which cancels them itself.
constexpr int kKeptOnUnload[] = {EV_SCENE_92_RADIO_CHECK, MENU_SCENE_92_CONTAINER};

// Both ends belong to a range, as the single id written twice shows. An event added to this
// location must fall inside one to be cancelled on leaving.
constexpr cIdRange kOwnIds[] = {{120340, 120355}, {108967, 108967}};

// Rules, sequences, radio rows and hints take effect by being named here; the menu rows are handed
// over separately in BuildMenus.
constexpr cSceneValues kValues{
    .scene = 92,
    .mapPage = bonus::kMapPage,
    .mainMenu = kYard,
    .backTarget = EV_GOTO_SCENE_89,
    .tracks = bonus::kTracks,
    .ambience = SND_AMBIENCE_13_BACKSTREET,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/ce/scene92/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = bonus::kSparkle,
    .frame = bonus::kFrame,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

// Linear step from one point to the other; k is not clamped, so callers keep it in 0 to 1. For the
// first lane's upper segment, k = 0.5 gives y = -0.0008 - 0.0706 * 0.5 = -0.0361.
Vec2 Along(Vec2 from, Vec2 to, float k) { return {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}; }

// Turns a pixel position of the design area into the world units that windows are placed in.
Vec2 DesignPoint(int x, int y) {
  Vec2 world{};
  VirtualToWorld(&world, x, y);
  return world;
}

}  // namespace

// The opened event needs no method, since Reveal names the zoom spot and its sparkle directly.
// Both pickups share ItemTaken, which looks at the bits and not at which item came.
const cHandlerRow cScene92::kHandlers[] = {
    On(EV_SCENE_92_USE_CONTAINER, &cScene92::UseContainer),
    On(EV_SCENE_92_OPEN_CONTAINER, &cScene92::Crank),
    On(EV_SCENE_92_RESTART_ANIM, &cScene92::RestartAnimation),
    Reveal(EV_SCENE_92_CONTAINER_OPENED, kYard, CMP_CONTAINER_ZOOM, SPARKLE_ZOOM),
    OnStep(kStepLidOpen, &cScene92::LidStandsOpen),
    On(EV_SCENE_92_ZOOM_CONTAINER, &cScene92::ZoomContainer),
    On(EV_SCENE_92_TAKE_DEACTIVATOR_PART, &cScene92::ItemTaken),
    On(EV_SCENE_92_TAKE_ROPE_REEL, &cScene92::ItemTaken),
    On(EV_SCENE_92_PLAY_VIDEO, &cScene92::PlayVideo),
    On(EV_SCENE_92_VIDEO_END, &cScene92::VideoEnd),
    On(EV_SCENE_92_ARC_START, &cScene92::ArcStart),
    On(EV_SCENE_92_ARC_FLICKER, &cScene92::ArcFlicker),
    On(EV_SCENE_92_ARC_END, &cScene92::ArcEnd),
};

cScene92::cScene92() : cSceneCartridge(kValues, kHandlers), leaves(*this, kLeaves) {}

// A lane out of range answers 0, the same as a dark one.
char cScene92::ArcVariant(int lane) const { return lane >= 0 && lane < ARC_LANES ? arcVariant[size_t(lane)] : 0; }

// ---------------------------------------------------------------- Load and Activate

void cScene92::BuildMenus() {
  // The yard is built in pieces because the clip window, the rain and the leaves are made by calls
  // of their own between the row tables. Later tables start with cInMenuRow to go on with the same
  // menu.
  Build(kYardA);
  // Opened before the window is added, because HasClip decides how that window is set up.
  clip.Open();
  const Vec2 size = GetTextureWorldSize(textures.Find(L"cutscene0"));
  if (cWindow* window = clip.AddWindow(kYard, CMP_VIDEO, HasClip() ? 1000 : 0, DesignPoint(288, 515), size)) {
    // The window stays invisible until Crank fades it in, whether or not the clip could be opened.
    window->SetAlpha(0.0f);
    if (HasClip()) window->SetTextureFilter(kFilterLinear);
  }
  Build(kYardB);
  SetupSceneRain(rain, kYard, kRain, Path(L"rain.txt"));
  Build(kYardD);
  leaves.Setup(kYard);
  Build(kYardE);
  Build(kInsideRows);
}

// Zero marks a lane as dark, which also makes ArcFlicker ignore it until ArcStart has run.
void cScene92::ResetVisitState() { arcVariant = {}; }

void cScene92::ActivateScene() {
  // One start per lane, each after its own random 2 to 5 s, so the lanes do not spark together.
  // ArcStart then posts its successor, and Desc carries the lane through the chain.
  for (int lane = 0; lane < ARC_LANES; ++lane) Post(EV_SCENE_92_ARC_START).Desc(lane).After(RandomFloat(2.0f, 5.0f));
  rain.Start();
}

// ---------------------------------------------------------------- the container

// The kit took the handle (or the handle was not held: the map marks the container).
void cScene92::UseContainer(const cEvent& e) {
  // The slot acts on an empty hand and on a wrong item too, so this event also arrives when no
  // handle was accepted. A negative item tells that case apart.
  if (e.item < 0) {
    Record()->SetMapMinigame(MINIGAME_CONTAINER);
    return;
  }
  Record()->ClearMapMinigame(MINIGAME_CONTAINER);
}

// The door is held shut only while the clip plays: without a clip it stays
// open, so that the way on is never lost.
void cScene92::Crank() {
  RestartSound(SND_CRANK);
  // Shut at once and not when the clip starts half a second later, so the player cannot walk out
  // through it in between.
  if (HasClip()) Component(kYard, CMP_DOOR)->SetEnabled(false);
  // Set before the animation runs: a player who leaves halfway comes back to an open container.
  // The bit also makes kOpened disable the crank, so it cannot be turned twice.
  SetOwnBit(BIT_CONTAINER_OPEN);
  GridFlipbook(kYard, CMP_HANDLE)->Restart();
  GridFlipbook(kYard, CMP_LID)->Restart();
  // The strips above cover the first handle turn and the whole lid; the sequence adds the other
  // two turns, the clip and the reveal.
  Start(kCrank);
  // Takes 0.5 s, so the window is fully visible just as PlayVideo starts the clip.
  if (HasClip()) FadeFromNow(Component(kYard, CMP_VIDEO), 0.0f, 1.0f, kClipFadeIn);
}

void cScene92::RestartAnimation(const cEvent& e) {
  // The step's third value arrives as desc and names the strip. Other ids are ignored, since they
  // need not belong to a strip that can restart.
  if (e.desc == CMP_HANDLE || e.desc == CMP_LID) GridFlipbook(kYard, e.desc)->Restart();
}

// Runs when an opened container is restored. The strip is cut down to its open frame, so there is
// no lifting to play; without ClearFrames the frame would only be added to the old ones.
void cScene92::LidStandsOpen() {
  cAnimatedWindowUV2* lid = GridFlipbook(kYard, CMP_LID);
  lid->ClearFrames();
  lid->AddFrame(LID_OPEN_FRAME, 1);
}

void cScene92::ZoomContainer() {
  OpenCloseUp(kInside);
  // The same half second as on arrival, so the radio line can also come for a player who opened
  // the container during this visit.
  Post(EV_SCENE_92_RADIO_CHECK).Desc(0).After(kRadioAfter);
}

// The kit set the item's bit and handed it on; the second one closes the
// container's inside.
void cScene92::ItemTaken() {
  // The first pickup finds the other bit clear and changes nothing. After the second, one second
  // passes before the close-up shuts.
  if (Bit(BIT_PART_TAKEN) && Bit(BIT_REEL_TAKEN)) Post(EV_CLOSE_CLOSEUP).After(1.0f);
}

// ---------------------------------------------------------------- the clip

void cScene92::PlayVideo() {
  // The crank sequence posts this step even without a clip, and then the door was never disabled.
  if (!HasClip()) return;
  Component(kYard, CMP_DOOR)->SetEnabled(false);
  Component(kYard, CMP_VIDEO)->SetAlpha(1.0f);
  clip.Play();
  // For a clip of 10 s the end event comes at 9 s. VideoEnd is what enables the door again, so the
  // cue must not be dropped.
  clip.Cue(kClipShownPart * clip.GetDuration(), EV_SCENE_92_VIDEO_END);
}

void cScene92::VideoEnd() {
  FadeFromNow(Component(kYard, CMP_VIDEO), 1.0f, 0.0f, kClipFadeOut);
  // Waits for the fade: in the 10 s example the door works again at 9.4 s.
  ChangeComponentLater(eEffect::Enable, Component(kYard, CMP_DOOR), kClipFadeOut);
}

// ---------------------------------------------------------------- the arcs

void cScene92::ArcStart(const cEvent& e) {
  const int k = e.desc;
  // The lane indexes both kLanes and arcVariant, so a bad desc must stop here.
  if (k < 0 || k >= ARC_LANES) return;
  const cLane& lane = kLanes[k];
  Vec2 from = Along(lane.upperFrom, lane.upperTo, RandomFloat(0.0f, 1.0f));
  Vec2 to = Along(lane.lowerFrom, lane.lowerTo, RandomFloat(0.0f, 1.0f));
  // An even draw lets the arc travel upward as often as downward.
  if (RandomInt(0, 2) == 1) std::swap(from, to);
  // The next start comes 1 to 5 s after this one. With a run of 1.2 s and a pause of 2 s the lane
  // goes dark at 1.2 s and starts again at 3.2 s.
  const float run = RandomFloat(0.5f, 1.5f), pause = RandomFloat(0.5f, 3.5f);
  // The three pictures of the lane move together although at most one shows, so ArcFlicker can
  // swap them in mid-flight without a jump.
  for (int letter = 0; letter < 3; ++letter) {
    iGUIComponent* arc = Component(kYard, CMP_FIRST_ARC + 3 * letter + k);
    arc->SetCenter(from);
    if (cGUITransform* t = arc->GetTransform()) t->MoveTo(from, to, run, -1, 0, true);
  }
  // Nothing is shown yet. The value only has to be nonzero, so that the flicker posted next does
  // not take the lane for a dark one; that flicker picks the first visible picture.
  arcVariant[size_t(k)] = 'A';
  Post(EV_SCENE_92_ARC_FLICKER).Desc(k);
  Post(EV_SCENE_92_ARC_END).Desc(k).After(run);
  Post(EV_SCENE_92_ARC_START).Desc(k).After(run + pause);
}

// Another of the three pictures (five draws at most to differ from the last).
void cScene92::ArcFlicker(const cEvent& e) {
  const int k = e.desc;
  // A flicker that reaches a dark lane posts no successor, which is how the chain ends after
  // ArcEnd.
  if (k < 0 || k >= ARC_LANES || arcVariant[size_t(k)] == 0) return;
  // The letters have indices 0 to 2, so the upper bound of RandomInt has to be exclusive. With
  // even draws all five repeat the last letter once in 243 times, and the picture then just stays.
  char letter = kArcLetters[RandomInt(0, 3)];
  for (int draw = 1; draw < 5 && letter == arcVariant[size_t(k)]; ++draw) letter = kArcLetters[RandomInt(0, 3)];
  ShowArc(k, letter);
  Post(EV_SCENE_92_ARC_FLICKER).Desc(k).After(RandomFloat(0.2f, 0.9f));
}

void cScene92::ArcEnd(const cEvent& e) {
  if (e.desc < 0 || e.desc >= ARC_LANES) return;
  // Letter 0 matches none of the three pictures, so they are all hidden and the lane is marked
  // dark.
  ShowArc(e.desc, 0);
}

// Lane `lane` shows the picture of `letter`, or none for 0.
void cScene92::ShowArc(int lane, char letter) {
  // The lane is not checked here; ArcFlicker and ArcEnd do that before calling.
  arcVariant[size_t(lane)] = letter;
  // For lane 1 and letter 'B' the offsets 1, 4 and 7 are visited, and only 4 is shown.
  for (int i = 0; i < 3; ++i) Component(kYard, CMP_FIRST_ARC + 3 * i + lane)->SetVisible(letter == kArcLetters[i]);
}

// The arcs buzz while one shows, softer while a close-up covers the yard.
void cScene92::UpdateBuzz() {
  bool shown = false;
  // Reads the windows themselves, so one arc in any lane is enough to keep the single buzz going.
  for (int i = 0; i < 3 * ARC_LANES; ++i) shown = shown || Component(kYard, CMP_FIRST_ARC + i)->IsVisible();
  SoundWhileShown(SND_BUZZ, shown, kYard, 1.0f, kBuzzCovered);
}

// ---------------------------------------------------------------- the yard's life

void cScene92::UpdateScene(float t) {
  UpdateBuzz();
  rain.Update();
  // The sine is shifted to 0 to 1, so the tree leans to one side only, by 0 to 1.8 degrees over
  // 5.9 s. At t = 0 it stands at 0.9 degrees, at about 1.5 s at 1.8.
  const float sway = 1.8f * (std::sin(2.0f * std::numbers::pi_v<float> * t / 5.9f) + 1.0f) / 2.0f;
  Component(kYard, CMP_TREE)->SetRotationAbout(DegToRad(sway), kTreePivot);
}

REGISTER_CARTRIDGE(cScene92, cScene92::CART_SCENE_92)
