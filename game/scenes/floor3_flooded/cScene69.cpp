/*
 * Runs the tile puzzle board from constexpr tables (pictures, rules, sequences, radio) and a
 * handler table that routes events to the methods. Arrow clicks change the one cSymbolTiles state
 * first, and the pictures and caption are then redrawn from it. A turn that completes the target
 * faces, or a skip, goes through Finish, which settles the result and starts a sequence. That
 * sequence leads to PlayEnd, UpdateScene watches the clip, and EndVideo leaves for scene 42. The
 * flags reset on each visit keep the cue, the clip's end and the ending from being started twice.
 */
#include "game/scenes/floor3_flooded/cScene69.h"

#include "game/scenes/common/SceneKit.h"
#include "game/scenes/floor3_flooded/Scene69Ids.h"

using namespace scene69;

namespace {

constexpr int kBoard = MENU_SCENE_69;
constexpr int kPondMarker = 0;  // entry of the pond's puzzle and lock map markers
constexpr float kCueAt = 2.6f;
constexpr float kClipEnd = 16.0f;

// Where each tile's caption settles; the tile itself stands above it.
constexpr Vec2 kCaptionAt[kTiles] = {{-0.4653f, 0.0579f}, {-0.339f, 0.1797f},  {-0.1586f, -0.0173f},
                                     {0.1105f, -0.0218f},  {0.2503f, -0.0368f}, {0.6292f, 0.0699f},
                                     {0.5059f, -0.1676f}};
constexpr float kTileAbove = 0.09f;
constexpr Vec2 kHole{-0.0023f, -0.3436f};
constexpr Vec2 kCrossBase{0.0008f, -0.3616f};
// The bricked hole: square below, its top corners cut off.
constexpr Vec2 kHoleOutline[] = {{-0.0443f, -0.3226f}, {-0.0233f, -0.3016f}, {0.0187f, -0.3016f},
                                 {0.0397f, -0.3226f},  {0.0397f, -0.3856f},  {-0.0443f, -0.3856f}};

constexpr const wchar_t* kSymbols[kTiles] = {L"character0.png", L"character1.png", L"character2.png",
                                             L"character3.png", L"character4.png", L"character5.png",
                                             L"character6.png"};
constexpr const wchar_t* kFirstFaces[kTiles] = {L"c00.png", L"c10.png", L"c20.png", L"c30.png",
                                                L"c40.png", L"c50.png", L"c60.png"};

// Each tile stands above its caption: its symbol (flashed when chosen), its
// face and the flash over the face.
constexpr auto kTileRows = [] {
  // The size and the stride belong together: row 0 picks the menu, tile t fills rows 1 + 3t to 3 +
  // 3t, so tile 6 ends at row 21 of 22. A fourth picture per tile would need both changed.
  std::array<cBuildRow, 1 + 3 * kTiles> rows{};
  rows[0] = cInMenuRow{kBoard};
  for (int t = 0; t < kTiles; ++t) {
    const cPlace at = CentreAt(kCaptionAt[t].x, kCaptionAt[t].y + kTileAbove);
    rows[size_t(1 + 3 * t)] = cPictureRow{.id = TileSymbol(t), .picture = kSymbols[t], .at = at,
                                          .flags = kAdditive | kNoHit, .alpha = 0.0f};
    rows[size_t(2 + 3 * t)] = cPictureRow{.id = TileFace(t), .picture = kFirstFaces[t], .at = at,
                                          .flags = kLinear | kNoHit};
    rows[size_t(3 + 3 * t)] = cPictureRow{.id = TileFlash(t), .picture = kFirstFaces[t], .at = at,
                                          .flags = kLinear | kAdditive | kNoHit, .alpha = 0.0f};
  }
  return rows;
}();

// The arrows start both hidden and disabled, so bringing one into play takes a Show and an Enable,
// as kCrossIn does.
constexpr cBuildRow kHoleRows[] = {
    cInMenuRow{kBoard},
    cPictureRow{.id = CMP_BRICKS_LOOK, .picture = L"bricks.png", .at = CentreAt(kHole.x, kHole.y), .flags = kNoHit},
    cSlotRow{.id = CMP_BRICKS, .click = EV_SCENE_69_BRICKS_CLICKED,
             .item = ITEM_CROSS, .hint = L"tip0", .sound = SND_CROSS, .bit = BIT_CROSS_IN, .use = eItemUse::Used,
             .polygon = kHoleOutline},
    cSparkleRow{.window = CMP_BRICKS_SPARKLE, .target = CMP_BRICKS, .at = {-0.0008f, -0.3436f}, .period = 4.0f,
                .scale = 0.9f},
    cPictureRow{.id = CMP_CROSS_BASE, .picture = L"crossbase.png", .at = CentreAt(kCrossBase.x, kCrossBase.y),
                .flags = kHidden | kNoHit},
    cButtonRow{.id = CMP_LEFT, .normal = L"left0.png", .hovered = L"left1.png", .pressed = L"left2.png",
               .at = CentreAt(-0.0413f, -0.3481f), .flags = kHidden | kDisabled, .click = EV_SCENE_69_LEFT_CLICKED,
               .hit = {-0.0819f, -0.3255f, -0.0248f, -0.3676f}},
    cButtonRow{.id = CMP_UP, .normal = L"up0.png", .hovered = L"up1.png", .pressed = L"up2.png",
               .at = CentreAt(-0.0008f, -0.309f), .flags = kHidden | kDisabled, .click = EV_SCENE_69_UP_CLICKED,
               .hit = {-0.0248f, -0.2714f, 0.0233f, -0.3195f}},
    cButtonRow{.id = CMP_RIGHT, .normal = L"right0.png", .hovered = L"right1.png", .pressed = L"right2.png",
               .at = CentreAt(0.0383f, -0.3481f), .flags = kHidden | kDisabled, .click = EV_SCENE_69_RIGHT_CLICKED,
               .hit = {0.0188f, -0.3255f, 0.0759f, -0.3661f}},
    cButtonRow{.id = CMP_DOWN, .normal = L"down0.png", .hovered = L"down1.png", .pressed = L"down2.png",
               .at = CentreAt(0.0008f, -0.3826f), .flags = kHidden | kDisabled, .click = EV_SCENE_69_DOWN_CLICKED,
               .hit = {-0.0248f, -0.3751f, 0.0233f, -0.4187f}},
    cPictureRow{.id = CMP_RADIO_LIGHT, .at = At(4.0f, 4.0f), .size = Pixels(2, 2), .flags = kNoHit},
};

// The cross in: its base and the arrows stand; solved: the arrows are still.
constexpr int kArrows[] = {CMP_LEFT, CMP_UP, CMP_RIGHT, CMP_DOWN};
constexpr cEffect kCrossIn[] = {Show(kBoard, CMP_CROSS_BASE), Show(kBoard, CMP_LEFT),  Enable(kBoard, CMP_LEFT),
                                Show(kBoard, CMP_UP),         Enable(kBoard, CMP_UP),  Show(kBoard, CMP_RIGHT),
                                Enable(kBoard, CMP_RIGHT),    Show(kBoard, CMP_DOWN),  Enable(kBoard, CMP_DOWN)};
// The arrows are disabled but not hidden, so they stay in view on the solved board.
constexpr cEffect kArrowsStill[] = {Disable(kBoard, CMP_LEFT), Disable(kBoard, CMP_UP), Disable(kBoard, CMP_RIGHT),
                                    Disable(kBoard, CMP_DOWN)};
// On a board solved with the cross in, both conditions hold and the lists disagree: the first
// enables the arrows, the second disables them. Keep the solved rule last.
constexpr cBitRule kRules[] = {
    {.when = IsSet(BIT_CROSS_IN), .effects = kCrossIn},
    {.when = IsSet(BIT_SOLVED), .effects = kArrowsStill},
};

// The end: the clip a quarter second after the solving turn (at once after
// a skip), then back to the pond; the pointer rests the while.
constexpr cStep kSolvedSteps[] = {{EV_SCENE_69_SOLVED, 0.25f, 0}, {EV_SCENE_69_VIDEO_END, kByTween}};
// The second step has no fixed time: it waits for EV_SCENE_69_VIDEO_END, which UpdateScene posts
// when the clip is over, or PlayEnd when there is no clip.
constexpr cStep kSkippedSteps[] = {{EV_SCENE_69_SOLVED, 0.0f, -1}, {EV_SCENE_69_VIDEO_END, kByTween}};
constexpr cSequenceRow kSolvedEnd{.steps = kSolvedSteps};
constexpr cSequenceRow kSkippedEnd{.steps = kSkippedSteps};
constexpr const cSequenceRow* kSequences[] = {&kSolvedEnd, &kSkippedEnd};

// Finish sets BIT_SOLVED before the clip starts, so needBit is already met when UpdateScene posts
// the cue.
constexpr cRadioRow kRadio[] = {
    {.event = EV_SCENE_69_VIDEO_CUE, .line = RADIO_LINE, .playedBit = BIT_RADIO_PLAYED, .needBit = BIT_SOLVED},
};

// The caption events come from a tween and a delayed relay, so they can still be pending when the
// player leaves.
constexpr int kCancelled[] = {EV_SCENE_69_CAPTION_SHOWN, EV_SCENE_69_CAPTION_HIDE, EV_SCENE_69_VIDEO_CUE};

// The arrows lie in the back zone's strip.
constexpr Rect4f kArrowStrip[] = {{-0.2127f, -0.2458f, 0.2022f, -0.4608f}};

constexpr cIdRange kOwnIds[] = {{108642, 108658}, {108938, 108938}, {103085, 103085}};

// The blocks in kArrowStrip keep the back zone off the arrows until Finish posts
// EV_CLEAR_BACK_ZONE_BLOCKS.
constexpr cSceneValues kValues{
    .scene = 69,
    .location = LOCATION,
    .mapPage = 3,
    .mainMenu = kBoard,
    .backTarget = EV_GOTO_SCENE_42,
    .backZoneBlocks = kArrowStrip,
    .tracks = {SND_TRACK_RAZORS_EDGE, SND_TRACK_PUPPETEER, SND_TRACK_FALSE_CALM, -1, -1, -1},
    .ambience = SND_AMBIENCE_101_PUPPET_PUZZLE,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 10,
    .folder = L"data/scene69/",
    .mapQueryLine = 515,
    .cancelOnUnload = kCancelled,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .puzzle = {.menu = kBoard, .solvedBit = BIT_SOLVED},
    .rows = kHoleRows,
    .rules = kRules,
    .sequences = kSequences,
    .radio = kRadio,
    .ownIds = kOwnIds,
};

// World y grows upwards, so subtracting the height of six pixels lowers the point. ShowCaption
// starts here and HideCaption ends here.
Vec2 Below(Vec2 at) { return {at.x, at.y - PixelsToWorldSize(0, 6).y}; }

// "c<tile><face>", the key of a face's caption and its picture's name.
std::wstring FaceKey(int tile, int face) {
  // Tiles run 0 to 6 and faces 0 to 3, one digit each: tile 2 with face 3 gives "c23", four
  // characters with the terminator.
  wchar_t key[8];
  std::swprintf(key, 8, L"c%i%i", tile, face);
  return key;
}

}  // namespace

// EV_SCENE_69_PUZZLE_OPEN is the common way into the puzzle: the bricks' click is relayed to it,
// and ActivateMode posts it directly when the cross is already in.
const cHandlerRow cScene69::kHandlers[] = {
    Relay(EV_SCENE_69_BRICKS_CLICKED, EV_SCENE_69_PUZZLE_OPEN),
    On(EV_SCENE_69_PUZZLE_OPEN, &cScene69::EnterPuzzle),
    On(EV_SCENE_69_LEFT_CLICKED, &cScene69::Left),
    On(EV_SCENE_69_RIGHT_CLICKED, &cScene69::Right),
    On(EV_SCENE_69_UP_CLICKED, &cScene69::Up),
    On(EV_SCENE_69_DOWN_CLICKED, &cScene69::Down),
    RelayLater(EV_SCENE_69_CAPTION_SHOWN, EV_SCENE_69_CAPTION_HIDE, 0.35f, 0),
    On(EV_SCENE_69_CAPTION_HIDE, &cScene69::HideCaption),
    On(EV_SCENE_69_SOLVED, &cScene69::PlayEnd),
    On(EV_SCENE_69_VIDEO_END, &cScene69::EndVideo),
    On(EV_IDLE_TICK, &cScene69::Idle),
};

cScene69::cScene69() : cSceneCartridge(kValues, kHandlers) {
  // The hint points at the hole only between finding the cross and using it.
  hints.Add([this] { return Found(ITEM_CROSS) && !Used(ITEM_CROSS); }, kBoard, kHole);
}

// ---------------------------------------------------------------- Load

void cScene69::BuildMenus() {
  // The row that makes kBoard has to be built first, since the tiles, caption, clip and hole are
  // all added to that menu.
  const cBuildRow back[] = {cMenuRow{kBoard}, cPictureRow{.id = CMP_BACK, .picture = L"back.jpg", .at = AtOrigin()}};
  Build(back);
  BuildTiles();
  BuildCaption();
  BuildVideo();
  Build(kHoleRows);
}

// The tiles' faces and flashes keep their first state to come back to.
void cScene69::BuildTiles() {
  Build(kTileRows);
  for (int t = 0; t < kTiles; ++t) {
    // Turn restores this state before each new tween; without it, a resize cut off midway would
    // leave its size to the next one.
    Component(kBoard, TileFace(t))->SaveState();
    Component(kBoard, TileFlash(t))->SaveState();
  }
}

void cScene69::BuildCaption() {
  cGUIManager* gui = Gui();
  cText* caption = gui ? gui->AddText(kBoard) : nullptr;
  if (!caption) return;
  // The text given here is never seen: the caption stays transparent until ShowCaption sets the
  // real words.
  caption->Create(0, CMP_CAPTION, cFont::Find(FONT_ODSTEMPLIK_23), 21, Vec2(0.0f, 0.0f), Vec2(0.5f, 0.1f),
                  L"Flower floris");
  caption->SetColor255(170, 160, 120);
  caption->SetShadow(0.5f, PixelsToWorldSize(2, 2), ColorARGB(255, 0, 0, 0), Vec2(1.0f, 1.0f));
  // Alpha goes to zero before SaveState, so each RestoreState in ShowCaption brings back a
  // transparent caption.
  caption->SetAlpha(0.0f);
  caption->SaveState();
}

// The end clip fills 1024 x 512 design pixels from 38 below the top; it is
// opened only while the puzzle waits to be solved.
void cScene69::BuildVideo() {
  // On a board already solved the clip stays closed, and PlayEnd then takes its branch without a
  // video.
  if (!Bit(BIT_SOLVED)) video.Open(textures, Path(L"anim.ogg").c_str(), L"cutscene0");
  cWindow* clip = video.AddWindow(kBoard, CMP_VIDEO, 0, 1.0f);
  if (!clip) return;
  if (video.IsOpen()) {
    clip->SetSize(PixelsToWorldSize(1024, 512));
    Vec2 centre;
    // The centre is half of each side: 1024 / 2 = 512 across, and 38 + 512 / 2 = 294 down from the
    // top.
    VirtualToWorld(&centre, 512, 38 + 256);
    clip->SetCenter(centre);
  }
  clip->SetVisible(false);
}

// ---------------------------------------------------------------- Activate

void cScene69::ResetVisitState() {
  // The faces start over on each visit even when the board is solved; only the bits outlast it. A
  // stale `ending` would block both ways into Finish.
  tiles.Reset();
  playing = cueSent = videoEnded = ending = false;
}

void cScene69::ActivateMode() {
  if (Bit(BIT_CROSS_IN))
    Post(EV_SCENE_69_PUZZLE_OPEN);
  else
    PostHintMode();
}

void cScene69::ActivateScene() {
  EntryRemark(BIT_ENTRY_REMARK, 1.35f);
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.5f);
  RecordOf(SCENE_42)->SetMapPuzzle(kPondMarker);
}

// ---------------------------------------------------------------- the board

void cScene69::Select(int tile) {
  Component(kBoard, TileSymbol(tile))->GetTransform()->Fade(0.0f, 1.0f, 0.5f, -1, kEaseThereAndBack);
  ShowCaption(tile);
}

// The model turns first, then face and flash get the same new picture and the same short growth
// from 0.9 to full size. The flash alone fades out, leaving the plain face.
void cScene69::Turn(bool up) {
  const int t = tiles.Selected();
  const int face = up ? tiles.TurnUp() : tiles.TurnDown();
  cTexture* picture = Tex((FaceKey(t, face) + L".png").c_str());
  for (int id : {TileFace(t), TileFlash(t)}) {
    iGUIComponent* w = Component(kBoard, id);
    // Running tweens must stop before the state is restored, or a quick second click would have
    // the old tween overwrite it.
    w->GetTransform()->StopAll();
    w->RestoreState();
    w->SetVisible(true)->SetAlpha(1.0f);
    if (cWindow* window = w->AsWindow()) window->SetTexture(picture);
    Vec2 centre;
    w->GetCenter(&centre);
    w->GetTransform()->ResizeAbout(centre, Vec2(0.9f, 0.9f), Vec2(1.0f, 1.0f), 0.25f, -1, 0, 0.01f);
  }
  Component(kBoard, TileFlash(t))->GetTransform()->Fade(1.0f, 0.0f, 0.25f, -1);
  ShowCaption(t);
  // From all faces 0 the target needs at least eight turns, since a face 3 is one turn down.
  // `ending` keeps a further turn from starting the end again.
  if (tiles.Solved() && !ending) Finish(kSolvedEnd);
}

// A caption rises into place, stays 0.35 s and sinks out; a newer one cuts
// an older one short.
void cScene69::ShowCaption(int tile) {
  // One caption object serves all seven tiles, so the previous use is stopped and undone before
  // new words go in. Undisturbed, it shows for 0.25 + 0.35 + 0.25 = 0.85 s.
  iGUIComponent* caption = Component(kBoard, CMP_CAPTION);
  caption->GetTransform()->StopAll();
  caption->RestoreState();
  if (cText* text = caption->AsText()) {
    const wchar_t* words = Text(FaceKey(tile, tiles.Face(tile)).c_str());
    text->SetText(words ? words : L"");
  }
  const Vec2 at = kCaptionAt[tile];
  caption->SetCenter(Below(at));
  caption->GetTransform()->Fade(0.0f, 1.0f, 0.25f, -1);
  caption->GetTransform()->MoveTo(Below(at), at, 0.25f, EV_SCENE_69_CAPTION_SHOWN, 0, true);
  // Drops what an older caption left queued; its late hide would otherwise sink the new caption
  // too early.
  for (int id : {EV_SCENE_69_CAPTION_SHOWN, EV_SCENE_69_CAPTION_HIDE}) Events().CancelQueued(id);
}

void cScene69::HideCaption() {
  iGUIComponent* caption = Component(kBoard, CMP_CAPTION);
  // The selected tile is the captioned one, because Select and Turn both show the caption of the
  // tile selected at that moment.
  const Vec2 at = kCaptionAt[tiles.Selected()];
  caption->GetTransform()->Fade(1.0f, 0.0f, 0.25f, -1);
  caption->GetTransform()->MoveTo(at, Below(at), 0.25f, -1, 0, true);
}

// ---------------------------------------------------------------- the end

void cScene69::SolvePuzzle() {
  // A skip needs the cross in place and leaves the tiles as they stand; it does not turn them to
  // their targets.
  if (Bit(BIT_CROSS_IN) && !ending) Finish(kSkippedEnd);
}

// Everything the solve settles is settled now, before the clip.
void cScene69::Finish(const cSequenceRow& end) {
  ending = true;
  // The bit guards the one-time results. Reaching the end again on a solved board replays only the
  // ending, without a second solved event.
  if (!Bit(BIT_SOLVED)) {
    SetOwnBit(BIT_SOLVED);
    Post(EV_PUZZLE_SOLVED);
    RecordOf(SCENE_42)->ClearMapPuzzle(kPondMarker);
    RecordOf(SCENE_42)->ClearMapLock(kPondMarker);
  }
  Post(EV_CLEAR_BACK_ZONE_BLOCKS);
  Start(end);
}

void cScene69::PlayEnd() {
  RestartSound(SND_END);
  if (!video.IsOpen()) {
    // After this step's handler, so that the end sequence awaits it.
    Post(EV_SCENE_69_VIDEO_END).NextPass();
    return;
  }
  iGUIComponent* clip = Component(kBoard, CMP_VIDEO);
  clip->SetVisible(true)->SetAlpha(0.0f);
  clip->GetTransform()->Fade(0.0f, 1.0f, 0.3f, -1);
  video.Play();
  video.Update();
  playing = true;
}

// The radio line once the clip is 2.6 s in, the way back at its end (16 s,
// or the clip's own end when it is shorter).
void cScene69::UpdateScene(float /*t*/) {
  if (!playing) return;
  video.Update();
  const bool done = video.IsDone() || video.GetTime() >= kClipEnd;
  // Testing `done` as well lets a short clip still send its cue: one of 2 s never reaches 2.6, so
  // cue and end are posted in the same update, cue first.
  if (!cueSent && (done || video.GetTime() >= kCueAt)) {
    cueSent = true;
    Post(EV_SCENE_69_VIDEO_CUE);
  }
  // `playing` stays true until EndVideo handles the event, so without `videoEnded` further updates
  // could post the end again.
  if (done && !videoEnded) {
    videoEnded = true;
    Post(EV_SCENE_69_VIDEO_END);
  }
}

void cScene69::EndVideo() {
  // `playing` is false when no clip was shown, and then there is nothing to fade. Test it before
  // clearing it.
  if (playing) Component(kBoard, CMP_VIDEO)->GetTransform()->Fade(1.0f, 0.0f, 2.0f, -1);
  playing = false;
  Post(EV_GOTO_SCENE_42);
}

// ---------------------------------------------------------------- events

void cScene69::EnterPuzzle() { EnterPuzzleMode(L"help", Vec2(-0.6849f, 0.4999f)); }

// The selection moves before Select runs, so symbol and caption belong to the new tile. From tile
// 0 it wraps to (0 + 7 - 1) % 7 = 6.
void cScene69::Left() {
  RestartSound(SND_SELECT);
  Select(tiles.SelectPrevious());
}

void cScene69::Right() {
  RestartSound(SND_SELECT);
  Select(tiles.SelectNext());
}

void cScene69::Up() {
  RestartSound(SND_TURN);
  Turn(true);
}

void cScene69::Down() {
  RestartSound(SND_TURN);
  Turn(false);
}

void cScene69::Idle() { AnswerIdleTick(); }

// Closes what BuildVideo opened; clearing `playing` keeps UpdateScene away from the closed clip.
void cScene69::UnloadScene() {
  video.Close();
  playing = false;
}

REGISTER_CARTRIDGE(cScene69, CART_SCENE_69)
