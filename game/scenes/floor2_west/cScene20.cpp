#include "game/scenes/floor2_west/cScene20.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene20;

namespace {

constexpr int kRoom = MENU_SCENE_20;

constexpr Vec2 kChainLow{-0.5119f, 0.2218f};
constexpr Vec2 kShardRest{0.1165f, -0.0413f};
constexpr float kDripTime = 3.0f;        // how long one drip runs, and the least time between two starts
constexpr float kDripClockStart = 8.0f;  // so that the first pull of a visit starts the drip
constexpr float kChainTime = 0.4f;
constexpr float kSwingTime = 0.3f;

// ---------------------------------------------------------------- the room, in drawing order

// Both lights pulse slowly between 0.25 and 0.75.
constexpr cLightTarget kPulsing[] = {{CMP_LIGHT}, {CMP_MIRROR_GLOW}};

constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"bg0.png", .at = AtOrigin()},
    cPictureRow{.id = CMP_FLOOR, .picture = L"bg1.png", .at = CentreAt(-0.0008f, -0.3841f)},
    // The room has a radio light's place but never lights it.
    cPictureRow{.id = CMP_SPEECH_LIGHT, .picture = L"green_light.png", .at = CentreAt(-0.2729f, 0.2233f),
                .alpha = 0.0f},
    cPictureRow{.id = CMP_CHAIN, .picture = L"barrel_chain.png", .at = CentreAt(-0.5119f, 0.2909f),
                .click = EV_SCENE_20_CHAIN_PULLED, .hover = EV_CURSOR_HAND},
    cPictureRow{.id = CMP_BARREL_MASK, .picture = L"barrel_mask.png", .at = CentreAt(-0.5135f, 0.3947f)},
    cPictureRow{.id = CMP_MIRROR, .picture = L"mirror.png", .at = CentreAt(0.1286f, 0.1887f),
                .flags = kLinear | kPixelHit, .click = EV_SCENE_20_MIRROR_CLICKED, .hover = EV_CURSOR_HAND},
    cPictureRow{.id = CMP_MIRROR_GLOW, .picture = L"mirror_wall.png", .at = CentreAt(0.1616f, 0.2609f),
                .flags = kLinear | kAdditive},
    cSparkleRow{.window = SPARKLE_MIRROR, .target = CMP_MIRROR, .at = {0.127f, 0.1992f}},
    // Behind the mirror until it swings.
    cJournalPageRow{.id = CMP_PAGE, .picture = L"paper_small.png", .at = CentreAt(0.1075f, 0.1255f),
                    .flags = kHidden | kDisabled, .glint = SPARKLE_PAGE, .glintAt = {0.0849f, 0.1225f},
                    .glintNow = false, .large = L"data/journal/scene20a.png", .entry = JOURNAL_ENTRY_PAGE,
                    .readKey = L"tip0", .takenBit = BIT_PAGE_TAKEN},
    cPictureRow{.id = CMP_SHARD, .picture = L"mirror_to_drop.png", .at = CentreAt(0.0985f, 0.1316f),
                .flags = kLinear},
    cPictureRow{.id = CMP_MASK_SHARD, .picture = L"mask_to_drop.png", .at = CentreAt(0.1225f, -0.0609f)},
    cPickupRow{.item = ITEM_HOOK, .picture = L"hook.png", .at = CentreAt(-0.1045f, 0.0729f),
               .hit = {-0.1511f, 0.1932f, -0.0699f, -0.0429f}},
    cSparkleRow{.window = SPARKLE_HOOK, .target = ITEM_HOOK, .at = {-0.1105f, 0.0789f}},
    cPickupRow{.item = ITEM_MOSAIC_PART, .picture = L"mosaic.png", .at = CentreAt(-0.1917f, -0.3075f),
               .hit = {-0.2293f, -0.2518f, -0.1526f, -0.3646f}},
    cSparkleRow{.window = SPARKLE_MOSAIC_PART, .target = ITEM_MOSAIC_PART, .at = {-0.1932f, -0.324f}},
    cPictureRow{.id = CMP_LIGHT, .picture = L"light.png", .at = CentreAt(0.0353f, 0.1346f), .size = Scaled(4.0f),
                .flags = kLinear | kAdditive},
    cPulseRow{.lights = kPulsing, .rate = 1.33f, .low = 0.25f, .range = 0.5f},
    // The drip under the barrel. Its life range is written high to low, as the
    // emitter has always been given it.
    cEmitterRow{.id = CMP_DRIP, .picture = L"drop.png", .area = {0.12f, 0.01f}, .centre = {-0.3796f, -0.315f},
                .life = {1.6f, 1.5f}, .startSize = {0.04f, 0.05f}, .endSize = {0.05f, 0.06f},
                .speedMin = {-0.0f, 0.01f}, .speedMax = {0.001f, 0.03f}, .fade = {0.3f, 0.7f}, .rate = 70,
                .maxParticles = 128, .alpha = 1.0f, .flags = kAdditive, .opacity = 0.1f, .randomStartAge = true,
                .updateInterval = 0.03f},
    cPictureRow{.id = CMP_MIST, .picture = L"over_mist.png", .at = CentreAt(-0.3887f, -0.33f)},
};

// ---------------------------------------------------------------- what the bits restore

// The mirror swung: it takes no more clicks, the shard is gone and the page
// lies there (shown by the swing's end in the visit that swings it).
constexpr cEffect kMirrorSwung[] = {
    Disable(kRoom, CMP_MIRROR),
    Show(kRoom, CMP_PAGE).OnRestore(),
    Enable(kRoom, CMP_PAGE).OnRestore(),
    Hide(kRoom, CMP_SHARD).OnRestore(),
    SparkleOf(kRoom, SPARKLE_PAGE).OnRestore(),
};

constexpr cBitRule kRules[] = {
    {IsSet(BIT_MIRROR_SWUNG), {}, kMirrorSwung},
};

// A drip runs for three seconds; it is not a chain that locks the room.
constexpr cStep kDripSteps[] = {{EV_SCENE_20_DRIP_STOP, kDripTime}};
constexpr cSequenceRow kDrip{.steps = kDripSteps, .lockInput = false};
constexpr const cSequenceRow* kSequences[] = {&kDrip};

// The chain, the mirror and the page give no hint.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_HOOK, .menu = kRoom, .spot = {-0.1075f, 0.0804f}},
    {.notFound = ITEM_MOSAIC_PART, .menu = kRoom, .spot = {-0.1932f, -0.306f}},
};

constexpr cIdRange kOwnIds[] = {{120096, 120100}, {120105, 120105}};

constexpr cSceneValues kValues{
    .scene = 20,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_16,
    .ambience = SND_AMBIENCE_27_WC,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .folder = L"data/scene20/",
    .mapQueryLine = 1,
    .rows = kRows,
    .rules = kRules,
    .sequences = kSequences,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

const cHandlerRow cScene20::kHandlers[] = {
    On(EV_SCENE_20_CHAIN_PULLED, &cScene20::PullChain),
    On(EV_SCENE_20_CHAIN_DOWN, &cScene20::ChainDown),
    On(EV_SCENE_20_DRIP_STOP, &cScene20::StopDrip),
    On(EV_SCENE_20_MIRROR_CLICKED, &cScene20::ClickMirror),
    On(EV_SCENE_20_MIRROR_SWUNG, &cScene20::SwingBack),
    On(EV_SCENE_20_MIRROR_SETTLED, &cScene20::MirrorSettled),
    On(EV_TAKE_JOURNAL_PAGE, &cScene20::PageTaken),
};

cScene20::cScene20() : cSceneCartridge(kValues, kHandlers) {}

void cScene20::ResetVisitState() {
  dripClock.Reset();
  dripClock.SetTime(kDripClockStart);
}

void cScene20::UpdateScene(float /*t*/) { dripClock.Update(); }

// ---------------------------------------------------------------- the chain

void cScene20::PullChain() {
  RestartSound(SND_CHAIN);
  iGUIComponent* chain = Component(kRoom, CMP_CHAIN);
  chain->SetEnabled(false);
  Vec2 from;
  chain->GetCenter(&from);
  // There and back: the chain is down at half time and back at the end.
  if (cGUITransform* move = chain->GetTransform())
    move->MoveTo(from, kChainLow, kChainTime, EV_SCENE_20_CHAIN_DOWN, kEaseThereAndBack, true);
  // A pull starts the drip only when the last start lies 3 s back or more.
  if (dripClock.GetTime() < kDripTime) return;
  dripClock.Reset();
  Emitter(kRoom, CMP_DRIP)->Start();
  Start(kDrip);
}

void cScene20::ChainDown() { Component(kRoom, CMP_CHAIN)->SetEnabled(true); }

void cScene20::StopDrip() { Emitter(kRoom, CMP_DRIP)->Stop(); }

// ---------------------------------------------------------------- the mirror

void cScene20::SwingMirror(float to, int endEvent) {
  iGUIComponent* mirror = Component(kRoom, CMP_MIRROR);
  Vec2 pivot;
  mirror->GetCenter(&pivot);
  if (cGUITransform* swing = mirror->GetTransform())
    swing->RotateAbout(pivot, 0.0f, to, kSwingTime, endEvent, kEaseThereAndBack);
  if (cGUITransform* shard = Component(kRoom, CMP_SHARD)->GetTransform())
    shard->RotateAbout(pivot, 0.0f, to, kSwingTime, -1, kEaseThereAndBack);
}

void cScene20::ClickMirror() {
  RestartSound(SND_MIRROR);
  SetOwnBit(BIT_MIRROR_SWUNG);  // disables the mirror, which ends its sparkle
  SwingMirror(0.1428f, EV_SCENE_20_MIRROR_SWUNG);
}

void cScene20::SwingBack() { SwingMirror(-0.1309f, EV_SCENE_20_MIRROR_SETTLED); }

// The page lies uncovered and the shard falls to the floor.
void cScene20::MirrorSettled() {
  Component(kRoom, CMP_PAGE)->SetVisible(true)->SetEnabled(true);
  PostSparkleOf(kRoom, SPARKLE_PAGE);
  iGUIComponent* shard = Component(kRoom, CMP_SHARD);
  Vec2 from;
  shard->GetCenter(&from);
  if (cGUITransform* fall = shard->GetTransform()) {
    fall->MoveTo(from, kShardRest, 0.4f, -1, kEaseLinear, true);
    fall->RotateBy(0.8976f, 0.3f, -1, kEaseSqrtOut);
  }
}

// The journal page is the helper's; its close-up takes input over the whole screen.
void cScene20::PageTaken() { Screen().FullInput(); }

REGISTER_CARTRIDGE(cScene20, cScene20::CART_SCENE_20)
