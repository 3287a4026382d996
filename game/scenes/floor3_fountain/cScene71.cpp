#include "game/scenes/floor3_fountain/cScene71.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene71;

namespace {

constexpr int kPool = MENU_SCENE_71;
constexpr int kZoom = MENU_SCENE_71_VICTIM_ZOOM;

constexpr int SND_AMBIENCE_39_FOUNTAIN = 105038;
constexpr int kHoRecord = 54;
constexpr int kStudy = 68;  // the hidden-object scene behind it, whose second game the solve makes due
constexpr int kJournalEntry = 71;
constexpr const wchar_t* kScript = L"data/scripts/71.xml";

enum : int { STEP_FISH_PLACED = 1, STEP_CRAB_PLACED, STEP_SEAHORSE_PLACED };
enum : int { COND_ALL_PLACED = 0 };  // a condition the scene answers

// Per figure: its item, its bit, its atlas, where it stands and the segment
// its stream leaves from at stops 0 and 6.
struct cFigureLook {
  int item;
  int bit;
  const wchar_t* atlas;
  Vec2 centre;
  Rect4f dropSpot;
  Vec2 from0, from6;
  Vec2 sparkleOffset;
};
constexpr cFigureLook kLooks[kFigures] = {
    {ITEM_FISH, BIT_FISH_PLACED, L"fish_anim.png", {-0.32f, -0.35f}, {-0.42f, -0.28f, -0.22f, -0.45f},
     {-0.34f, -0.27f}, {-0.30f, -0.25f}, {0.0f, 0.01f}},
    {ITEM_STONECRAB, BIT_CRAB_PLACED, L"crab_anim.png", {0.0f, -0.37f}, {-0.10f, -0.28f, 0.10f, -0.45f},
     {-0.02f, -0.29f}, {0.02f, -0.29f}, {0.0f, 0.01f}},
    {ITEM_SEAHORSE, BIT_SEAHORSE_PLACED, L"seahorse_anim.png", {0.32f, -0.35f}, {0.22f, -0.28f, 0.42f, -0.45f},
     {0.30f, -0.25f}, {0.34f, -0.27f}, {0.0f, 0.01f}},
};
// Where the stream of stop k lands, the same for every figure.
Vec2 Landing(int stop) { return Vec2(-0.27f + 0.09f * float(stop), -0.02f); }
// The bend of figure c's stream at stop k.
Vec2 Bend(int c, int k) {
  const float back = float(6 - k);
  switch (c) {
    case 0: return Vec2(-0.03f - 0.003f * float(k), 0.08f + 0.005f * float(k));
    case 1: return Vec2(0.03f + 0.003f * back, 0.06f + 0.03f * back);
    default: return Vec2(0.003f + 0.003f * back, 0.08f + 0.03f * back);
  }
}

// The three layers of a stream: first id, rate per figure, alpha modifier per figure (0: none).
struct cStreamLayer {
  int firstId;
  int rate[kFigures];
  float alpha[kFigures];
  bool normalBlend;
};
constexpr cStreamLayer kLayers[3] = {
    {126, {16, 26, 16}, {0.25f, 0.15f, 0.15f}, true},
    {1126, {45, 55, 45}, {0.55f, 0.45f, 0.45f}, true},
    {1226, {20, 30, 20}, {0.0f, 0.0f, 0.0f}, false},
};
constexpr int kFirstSplash = 1326;
constexpr int kFirstFigureSparkle = 1026;
constexpr int kWaterSounds[3] = {SND_WATER, SND_WATER_2, SND_WATER_3};
constexpr Rect4f kDropStrip{-0.77f, -0.2714f, 0.77f, -0.47f};

constexpr cBuildRow kPoolRows[] = {
    cMenuRow{kPool},
    cPictureRow{.id = 19, .picture = L"clouds.png", .at = AtOrigin(), .flags = kLinear | kNoHit | kWrap},
    cScrollRow{.id = 19, .by = {-100.0f, 0.0f}},
    cPictureRow{.id = 22, .picture = L"back0.png", .at = AtOrigin()},
    cPictureRow{.id = 23, .picture = L"back1.jpg", .at = AtOrigin(256)},
    cPictureRow{.id = CMP_BLOCK_ON, .picture = L"blockOn.png", .at = OnPixel(512, 600), .flags = kNoHit},
    cPictureRow{.id = CMP_BLOCK_OFF, .picture = L"blockOff.png", .at = OnPixel(512, 600), .flags = kHidden | kNoHit},
    cPictureRow{.id = CMP_BLOCK, .picture = L"block.png", .at = OnPixel(860, 560), .flags = kNoHit},
    cMeshRow{.id = CMP_WATER, .picture = L"water.png", .grid = 16, .at = OnPixel(512, 400), .flags = kLinear},
    // The water sways a thousandth of a unit about its rest, columns and rows
    // out of step.
    cMeshWaveRow{.id = CMP_WATER,
                 .x = {.amplitude = 0.001f, .rate = 2.0f, .perColumn = 1.1f, .rowPower = 0.0f},
                 .y = {.amplitude = 0.001f, .rate = 3.0f, .perRow = 1.1f, .phase = kPi / 2.0f, .rowPower = 0.1f}},
};
// Any of the three spots takes any of the three figures, each once.
constexpr cSlotItem kFigureSlots[] = {
    {kLooks[0].item, kLooks[0].bit}, {kLooks[1].item, kLooks[1].bit}, {kLooks[2].item, kLooks[2].bit}};
constexpr cBuildRow kPoolFrontRows[] = {
    cInMenuRow{kPool},
    cPictureRow{.id = 29, .picture = L"shadow.png", .at = AtOrigin(), .size = Scaled(2.0f), .flags = kLinear | kNoHit},
    cSlotRow{.id = CMP_FIRST_DROP_SPOT + 0, .hit = kLooks[0].dropSpot, .click = EV_SCENE_71_USE_ON_POOL,
             .hover = EV_CURSOR_GEARS, .items = kFigureSlots, .hint = L"hint0", .sound = SND_FIGURE_PLACED},
    cSparkleRow{.window = 1030, .target = CMP_FIRST_DROP_SPOT + 0, .at = {-0.32f, -0.36f}},
    cSlotRow{.id = CMP_FIRST_DROP_SPOT + 1, .hit = kLooks[1].dropSpot, .click = EV_SCENE_71_USE_ON_POOL,
             .hover = EV_CURSOR_GEARS, .items = kFigureSlots, .hint = L"hint0", .sound = SND_FIGURE_PLACED},
    cSparkleRow{.window = 1031, .target = CMP_FIRST_DROP_SPOT + 1, .at = {0.0f, -0.36f}},
    cSlotRow{.id = CMP_FIRST_DROP_SPOT + 2, .hit = kLooks[2].dropSpot, .click = EV_SCENE_71_USE_ON_POOL,
             .hover = EV_CURSOR_GEARS, .items = kFigureSlots, .hint = L"hint0", .sound = SND_FIGURE_PLACED},
    cSparkleRow{.window = 1032, .target = CMP_FIRST_DROP_SPOT + 2, .at = {0.32f, -0.36f}},
};
constexpr cBuildRow kVictimRows[] = {
    cInMenuRow{kPool},
    cHotspotRow{.id = CMP_VICTIM, .hit = {-0.15f, 0.22f, 0.12f, 0.05f}, .click = EV_SCENE_71_OPEN_VICTIM_ZOOM,
                .hover = EV_CURSOR_ZOOM},
};

constexpr cPlace kHairPlaces[] = {OnPixel(400, 260), OnPixel(520, 250), OnPixel(450, 380), OnPixel(600, 360)};

constexpr auto kHairRows = JoinRows(
    cInMenuRow{kZoom},
    Rows<L"v_hair%d.png">(cMeshRow{.id = 36, .grid = 16, .flags = kLinear}, kHairPlaces)
);
constexpr cBuildRow kVictimTopRows[] = {
    cInMenuRow{kZoom},
    cHotspotRow{.id = CMP_VICTIM_ZOOMED, .hit = {-0.3f, 0.25f, 0.3f, -0.2f}, .click = EV_SCENE_71_VICTIM_CLICKED,
                .hover = EV_CURSOR_ZOOM},
    cFrameRow{.width = 660, .height = 500},
};

// A figure placed stands in the pool, its spot taking nothing more; with all
// three the strip over the spots is the back zone again.
constexpr cEffect kFish[] = {Disable(kPool, CMP_FIRST_DROP_SPOT + 0), SceneStep(STEP_FISH_PLACED).OnRestore()};
constexpr cEffect kCrab[] = {Disable(kPool, CMP_FIRST_DROP_SPOT + 1), SceneStep(STEP_CRAB_PLACED).OnRestore()};
constexpr cEffect kSeahorse[] = {Disable(kPool, CMP_FIRST_DROP_SPOT + 2),
                                 SceneStep(STEP_SEAHORSE_PLACED).OnRestore()};
constexpr cEffect kAllPlaced[] = {Posts(EV_CLEAR_BACK_ZONE_BLOCKS).OnRestore()};
// The blocks as the yards of locations 34 and 35 left them.
constexpr cEffect kBlockMoved[] = {Hide(kPool, CMP_BLOCK_ON), Show(kPool, CMP_BLOCK_OFF)};
constexpr cEffect kDoorOpen[] = {Hide(kPool, CMP_BLOCK)};
constexpr cBitRule kRules[] = {
    {IsSet(shared::kPumpPlaced), {}, kBlockMoved},
    {IsSet(shared::kPumpHouseOpen), {}, kDoorOpen},
    {IsSet(BIT_FISH_PLACED), {}, kFish},
    {IsSet(BIT_CRAB_PLACED), {}, kCrab},
    {IsSet(BIT_SEAHORSE_PLACED), {}, kSeahorse},
    {Condition(COND_ALL_PLACED), {}, kAllPlaced},
};

// Solved: the room takes no input for half a second, then goes back to 34.
constexpr cStep kSolvedSteps[] = {{EV_SCENE_71_SOLVED_LEAVE, 0.5f}};
constexpr cSequenceRow kSolvedLeave{.steps = kSolvedSteps};
constexpr const cSequenceRow* kSequences[] = {&kSolvedLeave};

constexpr cRainLook kRain{.emitterId = 12220,
                          .dropsPerSecond = 290,
                          .drop = L"data/ui/drop0.png",
                          .splashScale = 0.3f,
                          .firstSplashId = 12260,
                          .splashTime = 0.25f,
                          .splashLife = 0.3f,
                          .dropAlpha = 0.35f,
                          .splashAlpha = 0.8f};
constexpr int kRings[] = {8018, 9018};
constexpr cRainValues kRainValues{.look = kRain,
                                   .menu = kPool,
                                   .onEvent = EV_SCENE_71_RAIN_ON,
                                   .offEvent = EV_SCENE_71_RAIN_OFF,
                                   .soundVariant = 0,
                                   .emitters = kRings};
constexpr cFallingLeavesValues kLeaves{
    .event = EV_SCENE_71_LEAVES,
    .look = {.firstLeafId = 7777, .scale = 0.85f, .jitter = {1.5f, 0.75f}, .fallDuration = 7.0f}};

constexpr cHintRow kHints[] = {
    {.found = ITEM_FISH, .notUsed = ITEM_FISH, .menu = kPool, .spot = kLooks[0].centre},
    {.found = ITEM_STONECRAB, .notUsed = ITEM_STONECRAB, .menu = kPool, .spot = kLooks[1].centre},
    {.found = ITEM_SEAHORSE, .notUsed = ITEM_SEAHORSE, .menu = kPool, .spot = kLooks[2].centre},
};

constexpr int kKeptOnUnload[] = {MENU_SCENE_71_VICTIM_ZOOM};

constexpr cIdRange kOwnIds[] = {{116718, 116728}, {1167281, 1167281}};
constexpr Rect4f kBackZoneBlocks[] = {kDropStrip};

constexpr cSceneValues kValues{
    .scene = 71,
    .location = LOCATION_34,
    .mapPage = 3,
    .mainMenu = kPool,
    .backTarget = EV_GOTO_SCENE_34,
    .backZoneBlocks = kBackZoneBlocks,
    .leaveOnEntryBit = BIT_SOLVED,  // solved, the way back to 34 cut
    .tracks = {105052, 105053, 105056, -1, -1, -1},
    .ambience = SND_AMBIENCE_39_FOUNTAIN,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 4,
    .folder = L"data/scene71/",
    .cancelOwnIds = true,
    .keepOnUnload = kKeptOnUnload,
    .sparkle = {4.0f, 1, 0.95f, 0.875f},
    .frame = {512, 512, 318, false, true, true, true, true, false},
    .rows = kPoolRows,
    .rules = kRules,
    .sequences = kSequences,
    .hints = kHints,
    .ownIds = kOwnIds,
};

}  // namespace

const cHandlerRow cScene71::kHandlers[] = {
    On(EV_SCENE_71_USE_ON_POOL, &cScene71::PlaceFigure),
    On(EV_SCENE_71_CREATURE_CLICKED, &cScene71::TurnFigure),
    On(EV_SCENE_71_START_STREAM, &cScene71::StartStream),
    On(EV_SCENE_71_START_SPLASH, &cScene71::StartSplash),
    On(EV_SCENE_71_CHECK, &cScene71::Check),
    On(EV_SCENE_71_SOLVED_LEAVE, &cScene71::SolvedLeave),
    On(EV_SCENE_71_VICTIM_CLICKED, &cScene71::VictimText),
    On(EV_SCENE_71_OPEN_VICTIM_ZOOM, &cScene71::OpenVictimZoom),
    OnStep(STEP_FISH_PLACED, &cScene71::FishStands),
    OnStep(STEP_CRAB_PLACED, &cScene71::CrabStands),
    OnStep(STEP_SEAHORSE_PLACED, &cScene71::SeahorseStands),
};

cScene71::cScene71() : cSceneCartridge(kValues, kHandlers), rain(*this, kRainValues), leaves(*this, kLeaves) {
  // With all three figures in place, one of them picked at random: the
  // first rule draws, each rule answers for its own figure.
  for (int c = 0; c < kFigures; ++c)
    hints.Add(
        [this, c]() {
          if (c == 0) hintPick = RandomInt(0, kFigures);
          return hintPick == c && AllPlaced() && Gui() && Gui()->MenuReceivesInput(kPool);
        },
        kPool, kLooks[c].centre);
}

// ---------------------------------------------------------------- Load

void cScene71::AfterBuild() {
  BuildFigures();
  BuildStreams();
  Build(kPoolFrontRows);
  rain.Build();
  leaves.Setup(kPool);
  Build(kVictimRows);
  BuildVictimZoom();
}

void cScene71::BuildFigures() {
  for (int c = 0; c < kFigures; ++c) {
    const cStripRow figure{.menu = kPool, .id = CMP_FIRST_FIGURE + c, .picture = kLooks[c].atlas,
                           .at = CentreAt(kLooks[c].centre), .duration = 2.0f, .hidden = true, .disabled = true,
                           .waiting = true, .click = EV_SCENE_71_CREATURE_CLICKED, .hover = EV_CURSOR_HAND,
                           .hit = kLooks[c].dropSpot};
    BuildAtlasStrip(figure, Tex(figure.picture));
    figureSparkles[size_t(c)] = MakeSparkle(Component(kPool, CMP_FIRST_FIGURE + c),
                                            AddZeroWindow(kPool, kFirstFigureSparkle + c),
                                            kLooks[c].centre + kLooks[c].sparkleOffset, GetValues().sparkle);
  }
}

// Per figure three layers of stream particles, then a splash each, then the
// rain's rings on the water.
void cScene71::BuildStreams() {
  cGUIManager* gui = Gui();
  if (!gui) return;
  const Vec2 full(255.0f, 255.0f);
  for (const cStreamLayer& layer : kLayers)
    for (int c = 0; c < kFigures; ++c)
      if (cEmitterB* stream = gui->AddEmitterB(kPool)) {
        stream->Create(0, layer.firstId + c, Tex(L"drop.png"), 0, Vec2(1.0f, 1.25f), Vec2(0.006f, 0.009f),
                       Vec2(0.004f, 0.006f), Vec2(0.1f, 0.1f), 1.0f, layer.rate[c], 0, 0, full, full, full, 1024);
        if (layer.normalBlend) stream->SetRenderStates(kRenderBlend);
        if (layer.alpha[c] > 0.0f) stream->PushAlphaModifier(layer.alpha[c]);
      }
  for (int c = 0; c < kFigures; ++c)
    if (cEmitter* splash = gui->AddEmitter(kPool)) {
      splash->Create(0, kFirstSplash + c, Vec2(0.02f, 0.02f), Landing(0), Tex(L"drop.png"), Vec2(1.0f, 2.0f),
                     Vec2(0.004f, 0.006f), Vec2(0.001f, 0.002f), Vec2(-0.02f, 0.0f), Vec2(0.02f, 0.03f),
                     Vec2(0.1f, 0.3f), 0.0f, 20, 0, 0, full, full, full, 256);
      splash->SetRenderStates(kRenderBlend);
      splash->SetTextureFilter(kFilterLinear);
      splash->PushAlphaModifier(0.25f);
    }
  AddRainCircles(kPool, Tex(L"rainCircle.png"), Path(L"emitter.txt").c_str(), L"emitter0", L"emitter1");
}

void cScene71::BuildVictimZoom() {
  CreateSceneMenu(kZoom);
  constexpr int kLeft[4] = {0, 20, 512, 492}, kRight[4] = {0, 20, 128, 492};
  auto part = [&](int id, const wchar_t* picture, const int rect[4], int x) {
    if (cWindow* w = AddPictureOnPixel(kZoom, id, picture, x, 320)) {
      SetTextureRect(w, rect);
      Vec2 centre;
      VirtualToWorld(&centre, x, 320);
      w->SetCenter(centre);
    }
  };
  part(34, L"v_back0.jpg", kLeft, 448);
  part(35, L"v_back1.jpg", kRight, 768);
  Build(kHairRows);
  for (int i = 0; i < 4; ++i)
    if (cMesh* mesh = Mesh(kZoom, 36 + i)) {
      Vec2 centre;
      mesh->GetCenter(&centre);
      hair[size_t(i)].Setup(mesh, centre, 2048.0f, 3.0f, 0.05f, 1.0f, 1);
    }
  part(40, L"v_overVictim0.png", kLeft, 448);
  part(41, L"v_overVictim1.png", kRight, 768);
  Build(kVictimTopRows);
}

// ---------------------------------------------------------------- Activate

void cScene71::ResetVisitState() { figures.Reset(); }

bool cScene71::AllPlaced() { return Bit(BIT_FISH_PLACED) && Bit(BIT_CRAB_PLACED) && Bit(BIT_SEAHORSE_PLACED); }

bool cScene71::HoldsCondition(int id) { return id == COND_ALL_PLACED && AllPlaced(); }

void cScene71::ActivateScene() {
  Post(EV_ADD_JOURNAL_ENTRY).Desc(kJournalEntry).After(0.85f);
  RecordOf(LOCATION_34)->SetMapMinigame(0);
}

// ---------------------------------------------------------------- what the bits restore

void cScene71::FishStands() { Restore(0); }
void cScene71::CrabStands() { Restore(1); }
void cScene71::SeahorseStands() { Restore(2); }

// A figure placed before stands at its first stop and spouts at once.
void cScene71::Restore(int c) {
  ShowFigure(c);
  Post(EV_SCENE_71_START_STREAM).Desc(110 + c);
}

// ---------------------------------------------------------------- the figures

void cScene71::ShowFigure(int c) {
  auto* figure = static_cast<cAnimatedWindowUV2*>(Component(kPool, CMP_FIRST_FIGURE + c));
  figure->ClearFrames();
  figure->AddFrame(figures.Stop(c), 1);
  figure->SetVisible(true);
  figure->SetEnabled(true);
  PostSparkle(figureSparkles[size_t(c)]);
}

// The figure taken by a spot (the slot set its bit) goes to its own place
// in the pool.
void cScene71::PlaceFigure(const cEvent& e) {
  for (int c = 0; c < kFigures; ++c) {
    if (kLooks[c].item != e.item) continue;
    ShowFigure(c);
    Post(EV_SCENE_71_START_STREAM).Desc(10 + c);
  }
  if (AllPlaced()) Post(EV_CLEAR_BACK_ZONE_BLOCKS);
}

void cScene71::TurnFigure(const cEvent& e) {
  RestartSound(SND_FIGURE_TURNED);
  for (int c = 0; c < kFigures; ++c)
    if (Component(kPool, CMP_FIRST_FIGURE + c)->IsVisible()) Component(kPool, CMP_FIRST_FIGURE + c)->SetEnabled(false);
  const int c = e.Sender() ? e.Sender()->GetId() - CMP_FIRST_FIGURE : -1;
  if (c < 0 || c >= kFigures) return;
  figures.Turn(c);
  auto* figure = static_cast<cAnimatedWindowUV2*>(Component(kPool, CMP_FIRST_FIGURE + c));
  figure->ClearFrames();
  figure->AddFrame(figures.Stop(c), 1);
  for (const cStreamLayer& layer : kLayers)
    if (iParticleEmitter* p = Component(kPool, layer.firstId + c)->AsParticleEmitter()) p->Stop();
  if (iParticleEmitter* p = Component(kPool, kFirstSplash + c)->AsParticleEmitter()) p->Stop();
  Post(EV_SCENE_71_START_STREAM).Desc(c);
}

// desc c: a turned figure's stream; 10 + c: a figure just placed (its splash
// a second later); 110 + c: a figure of an earlier visit (at full flow at once).
void cScene71::StartStream(const cEvent& e) {
  for (int id : kWaterSounds)  // one water loop per stream, at most three at once
    if (!Sound().IsSoundPlaying(id)) {
      Sound().PlaySound(id, 1.0f, 0.0f, 0.0f, 0, true);
      break;
    }
  const bool restoring = e.desc > 100;
  const int desc = restoring ? e.desc - 100 : e.desc;
  const int c = desc < 10 ? desc : desc - 10;
  if (c < 0 || c >= kFigures) return;
  StartStreamSplash(c, desc < 10, restoring);
  const int k = figures.Stop(c);
  const float t = float(k) / 6.0f;
  const Vec2 p0 = kLooks[c].from0 + (kLooks[c].from6 - kLooks[c].from0) * t, p3 = Landing(k);
  const Vec2 p1 = p0 + (p3 - p0) * (1.0f / 3.0f) + Bend(c, k), p2 = p0 + (p3 - p0) * (2.0f / 3.0f) + Bend(c, k);
  constexpr int kBurst[3] = {40, 70, 25};
  for (int layer = 0; layer < 3; ++layer) {
    cEmitterB* stream = Component(kPool, kLayers[layer].firstId + c)->AsEmitterB();
    if (!stream) continue;
    SetJetPaths(*stream, p0, p1, p2, p3);
    stream->SetBurstCount(0);
    if (restoring) WarmUp(*stream, kBurst[layer]);
    stream->Start();
  }
  Post(EV_SCENE_71_CHECK);
}

void cScene71::StartStreamSplash(int c, bool turned, bool restoring) {
  if (turned) {
    Post(EV_SCENE_71_START_SPLASH).Desc(c);
    return;
  }
  cEmitter* splash = Component(kPool, kFirstSplash + c)->AsEmitter();
  if (!splash) return;
  splash->SetBurstCount(0);
  if (!restoring) {
    Post(EV_SCENE_71_START_SPLASH).Desc(c).After(1.0f);
    return;
  }
  Post(EV_SCENE_71_START_SPLASH).Desc(c);
  WarmUp(*splash, 25);
}

void cScene71::StartSplash(const cEvent& e) {
  const int c = e.desc;
  if (c < 0 || c >= kFigures) return;
  if (cEmitter* splash = Component(kPool, kFirstSplash + c)->AsEmitter()) {
    splash->SetCenter(Landing(figures.Stop(c)));
    splash->Start();
  }
}

// After each stream settles: the figures take clicks again, or, all three on
// their targets, the pool applies its script and the room is left.
void cScene71::Check() {
  if (!figures.IsSolved() || !AllPlaced()) {
    for (int c = 0; c < kFigures; ++c)
      if (Component(kPool, CMP_FIRST_FIGURE + c)->IsVisible()) Component(kPool, CMP_FIRST_FIGURE + c)->SetEnabled(true);
    return;
  }
  if (IsSequenceRunning(kSolvedLeave)) return;
  RecordOf(kHoRecord)->SetMapHO(0);
  if (cPlayerProfile* p = Profile()) p->ApplyProfileState(kScript);
  OpenHunt(kStudy);  // a game under way there keeps its finds
  // Solved is saved with the script, not half a second later as the room
  // is left: the figures' stops are not kept, so a game closed in between
  // would come back to the puzzle with its script applied. Entered solved,
  // the pool goes on to 34 at once.
  SetOwnBit(BIT_SOLVED);
  RecordOf(LOCATION_34)->ClearMapMinigame(0);
  Start(kSolvedLeave);
}

void cScene71::SolvedLeave() { Post(EV_GOTO_SCENE_34); }

void cScene71::VictimText() { ShowMessage(L"hint1"); }

void cScene71::OpenVictimZoom() { OpenCloseUp(kZoom); }

// ---------------------------------------------------------------- Update

void cScene71::UpdateScene(float /*t*/) {
  for (cVFXMeshRipple& ripple : hair) ripple.Update();
}

REGISTER_CARTRIDGE(cScene71, cScene71::CART_SCENE_71)
