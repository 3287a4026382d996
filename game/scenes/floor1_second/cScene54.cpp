/*
 * Runs a room whose hanging leaves swing in a wandering wind, whose light slowly dims and
 * brightens, and whose bottles play one animation. AfterBuild prepares the leaves and the wind
 * point; ActivateScene then starts the event chains, and UpdateScene turns the leaves from the
 * wind point's current place. The wind and light handlers keep going by posting the next event,
 * while the bottles run once, guarded by BIT_BOTTLES_PLAYED. The entrance is clickable, glowing
 * and hinted only while StudyPassed is false.
 */
#include "game/scenes/floor1_second/cScene54.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene54;

namespace {

constexpr int kRoom = MENU_SCENE_54;
// Used by both the hint and the sparkles, so the two stay on the same spot. The clickable area is
// set separately in kRows and has to be moved along with it.
constexpr Vec2 kEntrance{-0.4082f, 0.0038f};
// The pointer over the bottles plays them.
constexpr Rect4f kBottles{0.5255f, 0.3872f, 0.76f, -0.306f};
// Counted from each activation: the bottles play by themselves if the pointer has not set them off
// by then.
constexpr float kBottlesAfter = 60.0f;
// Sets both the flipbook's duration and the delay of EV_SCENE_54_BOTTLES_DONE, which must not come
// before the last frame.
constexpr float kBottlesSeconds = 1.2f;
constexpr float kMinWindTravel = 0.9f;

// ---------------------------------------------------------------- the room

constexpr Vec2 kDustPolygon[] = {
    {-0.2158f, 0.1361f}, {0.1782f, -0.3195f}, {0.5225f, -0.2533f}, {0.5255f, 0.0368f}, {0.3661f, 0.2834f}};

// start and end scale one base size range of 0.003 to 0.0045. The fine dust, with start 1.8,
// begins at 0.0054 to 0.0081; the coarse dust, with 3.2, at 0.0096 to 0.0144.
constexpr cEmitterRow Dust(int id, float start, float end, int rate, int burst) {
  return {.id = id, .picture = L"data/ui/vane_ho_microparticle.png", .area = {0.7f, 0.6f},
          .centre = {0.0609f, -0.103f}, .life = {1.0f, 2.0f}, .startSize = {0.003f * start, 0.0045f * start},
          .endSize = {0.003f * end, 0.0045f * end}, .speedMin = {-0.004f, -0.005f}, .speedMax = {-0.002f, -0.003f},
          .fade = {0.25f, 0.25f}, .burstPeriod = 1.0f, .rate = rate, .burst = burst, .maxParticles = 768,
          .flags = kLinear, .polygon = kDustPolygon, .opacity = 0.3f, .start = true};
}

constexpr cPictureRow Leaf(int id, const wchar_t* picture, int x, int y) {
  return {.id = id, .picture = picture, .at = OnPixel(x, y), .flags = kLinear};
}

constexpr cBuildRow kRows[] = {
    cMenuRow{kRoom},
    cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin()},
    cJournalPageRow{.id = CMP_PAGE, .picture = L"note.png", .at = CentreAt(-0.4007f, -0.318f),
                    .hit = {-0.4383f, -0.2969f, -0.3631f, -0.3496f}, .glintAt = {-0.39f, -0.318f},
                    .glintAlpha = 1.0f, .glintScale = 1.0f, .large = L"data/journal/scene54a.png",
                    .entry = JOURNAL_ENTRY, .readKey = L"tip0"},
    cPictureRow{.id = CMP_LIGHTING, .picture = L"lighting.png", .at = OnPixel(491, 328)},
    Leaf(CMP_LEAF_1, L"tree_leaf_1.png", 99, 444),
    Leaf(CMP_LEAF_2, L"tree_leaf_2.png", 91, 392),
    Leaf(CMP_LEAF_3, L"tree_leaf_3.png", 211, 345),
    Leaf(CMP_LEAF_3_LIT, L"tree_leaf_3_lt.png", 211, 344),
    Leaf(CMP_LEAF_4, L"tree_leaf_4.png", 89, 332),
    Leaf(CMP_LEAF_5, L"tree_leaf_5.png", 95, 368),
    Leaf(CMP_LEAF_6, L"tree_leaf_6.png", 204, 430),
    Leaf(CMP_LEAF_6_LIT, L"tree_leaf_6_lt.png", 206, 432),
    Leaf(CMP_LEAF_7, L"tree_leaf_7.png", 139, 304),
    Leaf(CMP_LEAF_7_LIT, L"tree_leaf_7_lt.png", 143, 301),
    cPictureRow{.id = CMP_COBWEB, .picture = L"tree_cobweb.png", .at = OnPixel(518, 323)},
    Dust(CMP_DUST_FINE, 1.8f, 2.0f, 150, 50),
    Dust(CMP_DUST_COARSE, 3.2f, 3.4f, 20, 3),
    cGridFlipbookRow{.id = CMP_BOTTLES, .picture = L"bottleanim.png", .count = BOTTLES_LAST_FRAME + 1,
                     .cellWidth = 128, .cellHeight = 128, .duration = kBottlesSeconds, .at = At(0.1767f, 0.2248f),
                     .flags = kNoHit},
    cPictureRow{.id = CMP_VIGNETTE, .picture = L"vignette.png", .at = OnPixel(511, 383), .flags = kNoHit},
    cPictureRow{.id = CMP_WIND, .at = AtOrigin(), .size = Pixels(0, 0), .flags = kHidden | kNoHit},
    cHotspotRow{.id = CMP_ENTRANCE, .hit = {-0.6082f, 0.124f, -0.2969f, -0.1752f}, .click = EV_GOTO_SCENE_68,
                .hover = EV_CURSOR_ZOOM},
};

// The light and what catches it dim and brighten together.
constexpr int kLit[] = {CMP_LIGHTING, CMP_LEAF_3_LIT, CMP_LEAF_6_LIT, CMP_LEAF_7_LIT, CMP_DUST_FINE, CMP_DUST_COARSE};
constexpr cLightLoopLook kLightLoop{.dimLevel = {0.1f, 0.3f}, .dimTime = {5.0f, 7.0f}, .dimPause = {2.0f, 4.0f},
                                    .upTime = {5.0f, 7.0f}, .upPause = {2.0f, 12.0f}};

// The pieces: component, lit twin, suspension point and free end (design
// pixels), stiffness.
struct cPieceRow {
  int id, twin;
  int pivotX, pivotY, tipX, tipY;
  // Divides the swing, so it must be above 0 or the piece hangs still. At equal length and wind
  // angle, a leaf with 0.026 turns about 2.3 times as far as one with 0.06.
  float stiffness;
};
constexpr cPieceRow kPieceRows[] = {
    {CMP_LEAF_1, -1, 113, 433, 88, 454, 0.026f},          {CMP_LEAF_2, -1, 111, 371, 75, 410, 0.026f},
    {CMP_LEAF_3, CMP_LEAF_3_LIT, 182, 330, 236, 360, 0.06f}, {CMP_LEAF_4, -1, 114, 333, 67, 340, 0.026f},
    {CMP_LEAF_5, -1, 111, 349, 83, 387, 0.026f},          {CMP_LEAF_6, CMP_LEAF_6_LIT, 184, 411, 228, 449, 0.06f},
    {CMP_LEAF_7, CMP_LEAF_7_LIT, 143, 339, 141, 291, 0.03f},
};

constexpr cIdRange kOwnIds[] = {{120226, 120231}};

constexpr cSceneValues kValues{
    .scene = 54,
    .mapPage = 1,
    .mainMenu = kRoom,
    .backTarget = EV_GOTO_SCENE_19,
    .ambience = SND_AMBIENCE_54_CABINET_MINIBAR,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = LEAVE_SOUND,
    .folder = L"data/scene54/",
    .mapQueryLine = MAP_QUERY_LINE,
    .cancelOwnIds = true,
    .rows = kRows,
    .ownIds = kOwnIds,
};

// The entrance's glow: the reference set with thin dark smoke at the spot
// and the sparks in a narrower cloud.
cEntranceSparkleValues StudyEntrance() {
  return cEntranceSparkles::Faint(54);
}

}  // namespace

// The wind's loop closes here: WindWander's glide ends in WIND_ARRIVED, which the relay turns into
// the next WIND_WANDER after 2 to 3 s. Dropping the relay would leave the wind at its first goal.
const cHandlerRow cScene54::kHandlers[] = {
    On(EV_SCENE_54_WIND_WANDER, &cScene54::WindWander),
    RelayAfterRandom(EV_SCENE_54_WIND_ARRIVED, EV_SCENE_54_WIND_WANDER, 2.0f, 3.0f),
    On(EV_SCENE_54_LIGHT_DIM, &cScene54::LightDim),
    On(EV_SCENE_54_LIGHT_BRIGHTEN, &cScene54::LightBrighten),
    On(EV_SCENE_54_PLAY_BOTTLES, &cScene54::PlayBottles),
    On(EV_SCENE_54_BOTTLES_DONE, &cScene54::BottlesDone),
};

// The sparkles get only their host scene here; AfterBuild replaces them with the full set. The
// hint takes a function, not a value, so that the study's state can be asked for later than at
// construction.
cScene54::cScene54() : cSceneCartridge(kValues, kHandlers), entrance(cEntranceSparkleValues{.hostScene = 54}) {
  // The entrance, for free, until the study's hidden objects are passed;
  // then there is nothing to hint.
  hints.Add([this] { return !StudyPassed(); }, kRoom, kEntrance, eHintKind::Free);
}

bool cScene54::StudyPassed() const {
  return ScenePassed(RECORD_STUDY);
}

// The pieces' points, the entrance's emitters (they draw nothing until
// started) and the wind's first place, a random pixel.
void cScene54::AfterBuild() {
  // Rows and pieces are matched by index, so kPieceRows needs at least as many rows as there are
  // pieces.
  for (size_t i = 0; i < pieces.size(); ++i) {
    const cPieceRow& row = kPieceRows[i];
    cHangingPiece& piece = pieces[i];
    // Assigning the whole piece also zeroes pivot and tip, so both points must be converted after
    // it.
    piece = {.id = row.id, .twin = row.twin, .stiffness = row.stiffness};
    VirtualToWorld(&piece.pivot, row.pivotX, row.pivotY);
    VirtualToWorld(&piece.tip, row.tipX, row.tipY);
  }
  entrance = cEntranceSparkles(StudyEntrance());
  entrance.CreateEntranceSparkles(kRoom, kEntrance);
  // Drawn in its own statement because C++ leaves the order of evaluating arguments open; this way
  // y is always drawn before x. WindWander does the same.
  const int y = RandomInt(0, 768);
  Vec2 wind;
  VirtualToWorld(&wind, RandomInt(0, 1024), y);
  Component(kRoom, CMP_WIND)->SetCenter(wind);
}

void cScene54::ActivateScene() {
  // On a later visit the bottles go straight to their final frame, without the remarks or the
  // sound.
  if (Bit(BIT_BOTTLES_PLAYED)) BottlesDone();
  Post(EV_SCENE_54_WIND_WANDER);
  Post(EV_SCENE_54_LIGHT_DIM).After(RandomFloat(2.0f, 5.0f));
  Post(EV_SCENE_54_PLAY_BOTTLES).After(kBottlesAfter);
  // One answer decides both the glow and the click, so the entrance never glows while it is
  // disabled.
  const bool open = !StudyPassed();
  if (open) entrance.StartEntranceSparkles(kRoom);
  Component(kRoom, CMP_ENTRANCE)->SetEnabled(open);
}

void cScene54::UpdateScene(float /*t*/) {
  Swing();
  const Vec2 pointer = PointerInWorld();
  // The event may be posted again on following frames until its handler sets the bit; PlayBottles
  // ignores the surplus.
  if (!Bit(BIT_BOTTLES_PLAYED) && PointInRect(&pointer, &kBottles)) Post(EV_SCENE_54_PLAY_BOTTLES);
}

// ---------------------------------------------------------------- the wind

// The wind is the invisible point seen from the middle of the screen; a
// gust swells it by a quarter once a second.
void cScene54::Swing() {
  // The timer starts with the first swing, so the gust's sine is not begun at some arbitrary
  // phase.
  if (!gustStarted) {
    gust.Reset();
    gustStarted = true;
  }
  gust.Update();
  Vec2 w;
  Component(kRoom, CMP_WIND)->GetCenter(&w);
  const float strength = std::hypot(w.x, w.y);
  // Ranges from 0.75 to 1.25 times the strength: the peak comes at 0.25 s, the low at 0.75 s.
  const float swell = strength * (1.0f + 0.25f * std::sin(2.0f * kPi * gust.GetTime()));
  // A wind point exactly in the middle has direction 0 but also strength 0, so nothing turns.
  const float direction = DirectionOf(w);
  for (const cHangingPiece& piece : pieces) {
    // Worked out from the rest position, which is never changed here, so the turns do not add up
    // from frame to frame.
    const float turn = piece.SwingOffset(direction, swell);
    Component(kRoom, piece.id)->SetRotationAbout(turn, piece.pivot);
    // The lit twin takes the same turn about the same pivot, or it would slide off its leaf.
    if (piece.twin >= 0) Component(kRoom, piece.twin)->SetRotationAbout(turn, piece.pivot);
  }
}

// A glide of 3 to 5 s to a pixel at least 0.9 away (of ten draws).
void cScene54::WindWander() {
  iGUIComponent* point = Component(kRoom, CMP_WIND);
  Vec2 from;
  point->GetCenter(&from);
  Vec2 to = from;
  // If none of the ten draws is far enough, the last one is used, so the wind still moves on with
  // a shorter glide.
  for (int draw = 0; draw < 10; ++draw) {
    const int y = RandomInt(0, 768);
    VirtualToWorld(&to, RandomInt(0, 1024), y);
    if (std::hypot(to.x - from.x, to.y - from.y) >= kMinWindTravel) break;
  }
  if (cGUITransform* glide = point->GetTransform())
    glide->MoveTo(from, to, RandomFloat(3.0f, 5.0f), EV_SCENE_54_WIND_ARRIVED, kEaseCubicInOut, true);
}

// ---------------------------------------------------------------- the light

void cScene54::LightDim() {
  iGUIComponent* lights[std::size(kLit)];
  for (size_t i = 0; i < std::size(kLit); ++i) lights[i] = Component(kRoom, kLit[i]);
  // DimLights returns the delay until the light may come back, so the two handlers take turns and
  // never run on a fixed beat of their own.
  Post(EV_SCENE_54_LIGHT_BRIGHTEN).After(DimLights(lights, kLightLoop));
}

void cScene54::LightBrighten() {
  iGUIComponent* lights[std::size(kLit)];
  for (size_t i = 0; i < std::size(kLit); ++i) lights[i] = Component(kRoom, kLit[i]);
  Post(EV_SCENE_54_LIGHT_DIM).After(BrightenLights(lights, kLightLoop));
}

// ---------------------------------------------------------------- the bottles

void cScene54::PlayBottles() {
  // Both the hover and the 60 s timer lead here. The bit is set before anything plays, so
  // whichever comes second does nothing.
  if (Bit(BIT_BOTTLES_PLAYED)) return;
  SetOwnBit(BIT_BOTTLES_PLAYED);
  PostRemarks({RandomInt(REMARK_BOTTLES_A, REMARK_BOTTLES_B + 1), REMARK_BOTTLES_AFTER});
  GridFlipbook(kRoom, CMP_BOTTLES)->Restart();
  // The extra 0.01 s lets the animation finish before BottlesDone replaces its frames.
  Post(EV_SCENE_54_BOTTLES_DONE).After(kBottlesSeconds + 0.01f);
  RestartSound(SND_BOTTLES);
}

// Leaves the flipbook with the last frame alone, so it stands still whether it has just played or
// was restored by ActivateScene.
void cScene54::BottlesDone() {
  cAnimatedWindowUV2* bottles = GridFlipbook(kRoom, CMP_BOTTLES);
  bottles->ClearFrames();
  bottles->AddFrame(BOTTLES_LAST_FRAME, 1);
}

REGISTER_CARTRIDGE(cScene54, cScene54::CART_SCENE_54)
