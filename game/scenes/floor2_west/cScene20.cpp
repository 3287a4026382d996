#include "game/scenes/floor2_west/cScene20.h"

#include "engine/core/Ease.h"
#include "engine/core/cPost.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUITransform.h"
#include "game/scenes/common/SceneEvents.h"
#include "game/state/SceneRegistry.h"

namespace {

enum : int {
  EV_GOTO_SCENE_16 = 110092,

  EV_SCENE_20_CHAIN_PULLED = 120096,
  EV_SCENE_20_CHAIN_DOWN = 120097,
  EV_SCENE_20_MIRROR_CLICKED = 120098,
  EV_SCENE_20_MIRROR_SWUNG = 120099,
  EV_SCENE_20_MIRROR_SETTLED = 120100,
  EV_SCENE_20_DRIP_STOP = 120105,

  ITEM_HOOK = 4000,
  ITEM_MOSAIC_PART = 4001,

  SND_CHAIN = 280,
  SND_MIRROR = 281,
  SND_AMBIENCE_27_WC = 105026,

  CMP_SPEECH_LIGHT = 852456,
  CMP_CHAIN = 2,
  CMP_LIGHT = 4,
  CMP_MIRROR_GLOW = 5,
  CMP_SHARD = 6,
  CMP_PAGE = 8,
  CMP_MIRROR = 9,
  CMP_DRIP = 22,
  SPARKLE_PAGE = 14002,

  JOURNAL_ENTRY_PAGE = 20,
};

constexpr int kRoom = cScene20::MENU_SCENE_20;

constexpr Vec2 kChainLow{-0.5119f, 0.2218f};
constexpr Vec2 kShardRest{0.1165f, -0.0413f};
constexpr float kDripTime = 3.0f;     // how long one drip runs, and the least time between two starts
constexpr float kDripClockStart = 8.0f;  // so that the first pull of a visit starts the drip
constexpr float kChainTime = 0.4f;
constexpr float kSwingTime = 0.3f;

constexpr cSceneSound kSounds[] = {{SND_CHAIN}, {SND_MIRROR}};

constexpr cScenePicture kPictures[] = {
    {L"bg0.png"},         {L"bg1.png"},         {L"barrel_chain.png"}, {L"barrel_mask.png"},
    {L"light.png"},       {L"mirror_wall.png"}, {L"mirror_to_drop.png"}, {L"mask_to_drop.png"},
    {L"paper_small.png"}, {L"mirror.png"},      {L"letter_big.png"},   {L"green_light.png"},
    {L"hook.png"},        {L"hook_reward.png"}, {L"mosaic.png"},       {L"mosaic_reward.png"},
    {L"drop.png"},        {L"over_mist.png"},
};

constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = 0, .picture = L"bg0.png", .at = AtOrigin()},
    cPictureRow{.id = 1, .picture = L"bg1.png", .at = CentreAt(-0.0008f, -0.3841f)},
    // The room has a radio light's place but never lights it.
    cPictureRow{.id = CMP_SPEECH_LIGHT, .picture = L"green_light.png", .at = CentreAt(-0.2729f, 0.2233f),
                .alpha = 0.0f},
    cPictureRow{.id = CMP_CHAIN, .picture = L"barrel_chain.png", .at = CentreAt(-0.5119f, 0.2909f),
                .click = EV_SCENE_20_CHAIN_PULLED, .hover = EV_CURSOR_HAND},
    cPictureRow{.id = 3, .picture = L"barrel_mask.png", .at = CentreAt(-0.5135f, 0.3947f)},
    cPictureRow{.id = CMP_MIRROR, .picture = L"mirror.png", .at = CentreAt(0.1286f, 0.1887f),
                .flags = kLinear | kPixelHit, .click = EV_SCENE_20_MIRROR_CLICKED, .hover = EV_CURSOR_HAND},
    cPictureRow{.id = CMP_MIRROR_GLOW, .picture = L"mirror_wall.png", .at = CentreAt(0.1616f, 0.2609f),
                .flags = kLinear | kAdditive},
    cSparkleRow{.window = 14001, .target = CMP_MIRROR, .at = {0.127f, 0.1992f}},
    cPictureRow{.id = CMP_PAGE, .picture = L"paper_small.png", .at = CentreAt(0.1075f, 0.1255f),
                .flags = kHidden | kDisabled, .click = EV_TAKE_JOURNAL_PAGE, .hover = EV_CURSOR_ZOOM},
    cSparkleRow{.window = SPARKLE_PAGE, .target = CMP_PAGE, .at = {0.0849f, 0.1225f}, .postNow = false},
    cPictureRow{.id = CMP_SHARD, .picture = L"mirror_to_drop.png", .at = CentreAt(0.0985f, 0.1316f),
                .flags = kLinear},
    cPictureRow{.id = 7, .picture = L"mask_to_drop.png", .at = CentreAt(0.1225f, -0.0609f)},
    cPickupRow{.item = ITEM_HOOK, .picture = L"hook.png", .at = CentreAt(-0.1045f, 0.0729f)},
    cSparkleRow{.window = 14000, .target = ITEM_HOOK, .at = {-0.1105f, 0.0789f}},
    cPickupRow{.item = ITEM_MOSAIC_PART, .picture = L"mosaic.png", .at = CentreAt(-0.1917f, -0.3075f)},
    cSparkleRow{.window = 14005, .target = ITEM_MOSAIC_PART, .at = {-0.1932f, -0.324f}},
    cPictureRow{.id = CMP_LIGHT, .picture = L"light.png", .at = CentreAt(0.0353f, 0.1346f), .size = Scaled(4.0f),
                .flags = kLinear | kAdditive},
    // The drip under the barrel. Its life range is written high to low, as the
    // emitter has always been given it.
    cEmitterRow{.id = CMP_DRIP, .picture = L"drop.png", .area = {0.12f, 0.01f}, .centre = {-0.3796f, -0.315f},
                .life = {1.6f, 1.5f}, .startSize = {0.04f, 0.05f}, .endSize = {0.05f, 0.06f},
                .speedMin = {-0.0f, 0.01f}, .speedMax = {0.001f, 0.03f}, .fade = {0.3f, 0.7f}, .rate = 70,
                .maxParticles = 128, .alpha = 1.0f, .flags = kAdditive},
    cPictureRow{.id = 10022, .picture = L"over_mist.png", .at = CentreAt(-0.3887f, -0.33f)},
};

// The mirror swung: it takes no more clicks, the shard is gone and the page
// lies there (shown by the swing's end in the visit that swings it).
constexpr cEffect kMirrorSwung[] = {
    Disable(kRoom, CMP_MIRROR),
    Show(kRoom, CMP_PAGE).OnRestore(),
    Enable(kRoom, CMP_PAGE).OnRestore(),
    Hide(kRoom, CMP_SHARD).OnRestore(),
    SparkleOf(kRoom, SPARKLE_PAGE).OnRestore(),
};
constexpr cEffect kPageTaken[] = {Hide(kRoom, CMP_PAGE), Disable(kRoom, CMP_PAGE)};

constexpr cBitRule kRules[] = {
    {IsSet(cScene20::BIT_MIRROR_SWUNG), {}, kMirrorSwung},
    {IsSet(cScene20::BIT_PAGE_TAKEN), {}, kPageTaken},
};

// The chain, the mirror and the page give no hint.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_HOOK, .menu = kRoom, .spot = {-0.1075f, 0.0804f}},
    {.notFound = ITEM_MOSAIC_PART, .menu = kRoom, .spot = {-0.1932f, -0.306f}},
};

constexpr cIdRange kOwnIds[] = {{120096, 120100}, {120105, 120105}};

constexpr cSceneValues kValues{
    .scene = 20,
    .location = 20,
    .mapPage = 2,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_16,
    .ambience = SND_AMBIENCE_27_WC,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 0,
    .folder = L"data/scene20/",
    .sourceName = "cScene20",
    .mapQueryLine = 1,
    .sounds = kSounds,
    .pictures = kPictures,
    .sparkle = {4.0f, 1, 1.0f, 1.0f},
    .rows = kRows,
    .rules = kRules,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

cScene20::cScene20() : cSceneCartridge(kValues) {}

void cScene20::AfterBuild() {
  Emitter(kRoom, CMP_DRIP)->PushAlphaModifier(0.1f);
  BuildDocumentCloseUp(L"data/journal/scene20a.png");
}

void cScene20::ResetVisitState() {
  dripReady = 0;
  dripClock.Reset();
  dripClock.SetTime(kDripClockStart);
}

void cScene20::UpdateScene(float /*t*/) {
  // Both lights pulse on the scene clock: a slow sine between 0.25 and 0.75.
  pulse = Ease(1.0f, 105, sceneClock.GetTime() / 2.0f);
  const float alpha = pulse * 0.5f + 0.25f;
  Component(kRoom, CMP_LIGHT)->SetAlpha(alpha);
  Component(kRoom, CMP_MIRROR_GLOW)->SetAlpha(alpha);
  dripClock.Update();
}

void cScene20::PullChain() {
  RestartSound(SND_CHAIN);
  iGUIComponent* chain = Component(kRoom, CMP_CHAIN);
  chain->SetEnabled(false);
  Vec2 from;
  chain->GetCenter(&from);
  // Ease 106 goes there and back: the chain is down at half time and back at the end.
  if (cGUITransform* move = chain->GetTransform())
    move->MoveTo(from, kChainLow, kChainTime, EV_SCENE_20_CHAIN_DOWN, 106, true);
  // A pull starts the drip only when the last start lies 3 s back or more.
  if (dripReady == 0 && dripClock.GetTime() >= kDripTime) dripReady = 1;
  if (dripReady == 1) {
    dripReady = 0;
    dripClock.Reset();
    cEmitter* drip = Emitter(kRoom, CMP_DRIP);
    drip->SetRandomStartAge(true);
    drip->SetUpdateInterval(0.03f);
    drip->Start();
    Post(EV_SCENE_20_DRIP_STOP).After(kDripTime);
  }
}

void cScene20::SwingMirror(float to, int endEvent) {
  iGUIComponent* mirror = Component(kRoom, CMP_MIRROR);
  Vec2 pivot;
  mirror->GetCenter(&pivot);
  if (cGUITransform* swing = mirror->GetTransform()) swing->RotateAbout(pivot, 0.0f, to, kSwingTime, endEvent, 106);
  if (cGUITransform* shard = Component(kRoom, CMP_SHARD)->GetTransform())
    shard->RotateAbout(pivot, 0.0f, to, kSwingTime, -1, 106);
}

void cScene20::HandleEvent(int id, void* /*extraData*/, int /*extraDesc*/) {
  switch (id) {
    case EV_SCENE_20_CHAIN_PULLED:
      PullChain();
      break;
    case EV_SCENE_20_CHAIN_DOWN:
      Component(kRoom, CMP_CHAIN)->SetEnabled(true);
      break;
    case EV_SCENE_20_DRIP_STOP:
      Emitter(kRoom, CMP_DRIP)->Stop();
      break;
    case EV_SCENE_20_MIRROR_CLICKED:
      RestartSound(SND_MIRROR);
      SetOwnBit(BIT_MIRROR_SWUNG);  // disables the mirror, which ends its sparkle
      SwingMirror(0.1428f, EV_SCENE_20_MIRROR_SWUNG);
      break;
    case EV_SCENE_20_MIRROR_SWUNG:
      SwingMirror(-0.1309f, EV_SCENE_20_MIRROR_SETTLED);
      break;
    case EV_SCENE_20_MIRROR_SETTLED: {
      Component(kRoom, CMP_PAGE)->SetVisible(true)->SetEnabled(true);
      PostSparkleOf(kRoom, SPARKLE_PAGE);
      iGUIComponent* shard = Component(kRoom, CMP_SHARD);
      Vec2 from;
      shard->GetCenter(&from);
      if (cGUITransform* fall = shard->GetTransform()) {
        fall->MoveTo(from, kShardRest, 0.4f, -1, 0, true);
        fall->RotateBy(0.8976f, 0.3f, -1, 112);
      }
      break;
    }
    case EV_TAKE_JOURNAL_PAGE:
      SetOwnBit(BIT_PAGE_TAKEN);
      if (cGUIManager* gui = cGUIManager::GetInstance()) gui->SetInputRect(-1.0f, 1.0f, 1.0f, -1.0f);
      TakeJournalPage(JOURNAL_ENTRY_PAGE, CMP_PAGE);
      break;
    case EV_READ_JOURNAL_PAGE:
      ShowMessage(L"tip0");
      break;
    default:
      break;
  }
}

REGISTER_CARTRIDGE(cScene20, cScene20::CART_SCENE_20)
