/*
 * Builds a rainy yard in which a snake guards the door, and runs its strike, its capture and the
 * light. A click on the door, or on the snake without the net, posts a strike; StartStrike begins
 * it, and StepStrike copies the corners it computes onto the body, flip-book and sack in each
 * update. CatchSnake ends this for good: it sets BIT_SNAKE_CAUGHT, stores the hidden parts and
 * frees the door, which from then on leads to scene 15. AfterBuild must read the resting corners
 * before a strike moves them. The rain shares its state with UpdateLight through raining and
 * lightClock.
 */
#include "game/scenes/floor2_corridor/cScene14.h"

#include "game/scenes/common/SceneKit.h"

using namespace scene14;

namespace {

constexpr int kYard = MENU_SCENE_14;
constexpr int kMapQueryLine = 2171;
constexpr Rect4f kSnakeHit{0.3150f, -0.2879f, 0.4894f, -0.4443f};
// The snake's hit area during a strike; StartStrike puts it in place and StepStrike returns to
// kSnakeHit at the end.
constexpr Rect4f kStrikingHit{0.3105f, -0.2428f, 0.4804f, -0.4398f};
// Encloses the whole of kSnakeHit with a margin, so clicks on the resting snake do not fall to the
// back zone.
constexpr Rect4f kSnakeBlock{0.3045f, -0.2639f, 0.5901f, -0.4789f};

// ---------------------------------------------------------------- the yard, in drawing order

// The sky and the far tree; the rain falls between it and the rest.
constexpr cBuildRow kSky[] = {
    cMenuRow{kYard},
    cPictureRow{.id = CMP_CLOUDS, .picture = L"clouds.jpg", .at = AtOrigin(), .flags = kLinear},
    cPictureRow{.id = CMP_HOUSES, .picture = L"back0.png", .at = AtOrigin(256)},
    cMeshRow{.id = CMP_TREE0, .picture = L"tree0.png", .grid = 6, .at = CentreAt(-0.5450f, -0.2804f), .flags = kLinear},
    cScrollRow{.id = CMP_CLOUDS, .by = {220.0f, 0.0f}},
};

// The curtain hangs from its last row and column: the lower rows and the
// cells away from the wall wave most.
constexpr cWave kCurtainWave{.amplitude = 0.03f, .rate = 3.0f, .perColumn = 0.1f, .lift = 1.0f, .rowPower = 4.0f,
                             .columnPower = 1.0f, .fromLastColumn = true};

// Everything in front of the rain, as far as the snake's flip-book.
constexpr cBuildRow kYardFront[] = {
    cInMenuRow{kYard},
    cPictureRow{.id = CMP_WALLS, .picture = L"back1.png", .at = AtOrigin()},
    cMeshRow{.id = CMP_TREE1, .picture = L"tree1.png", .grid = 6, .at = CentreAt(0.2398f, 0.0038f), .flags = kLinear},
    cMeshRow{.id = CMP_CURTAIN, .picture = L"curtain.png", .grid = cScene14::kCurtainCells,
             .at = CentreAt(-0.0880f, -0.2894f), .flags = kLinear},
    cMeshWaveRow{.id = CMP_CURTAIN, .x = kCurtainWave, .clock = eClock::Run},
    cPictureRow{.id = CMP_BUSHES, .picture = L"over0.png", .at = CentreAt(-0.1902f, -0.3420f)},
    cPickupRow{.item = ITEM_HOUSETOP, .picture = L"housetop_scene.png", .at = CentreAt(0.0158f, -0.2112f)},
    cSparkleRow{.window = SPARKLE_HOUSETOP, .target = ITEM_HOUSETOP, .at = {0.0068f, -0.2037f}},
    cPictureRow{.id = CMP_STONES, .picture = L"over1.png", .at = CentreAt(-0.0624f, -0.2278f)},
    cPictureRow{.id = CMP_DOOR, .picture = L"dooropen.png", .at = CentreAt(0.4473f, 0.0008f), .flags = kHidden,
                .click = EV_SCENE_14_DOOR_CLICK, .hover = EV_SCENE_14_DOOR_HOVER,
                .hit = {0.3721f, 0.2879f, 0.5766f, -0.2880f}},
    cPictureRow{.id = CMP_RADIO_LIGHT, .picture = L"radiogreenlight.png", .at = CentreAt(0.4443f, 0.3045f),
                .flags = kHidden},
    cPictureRow{.id = CMP_SNAKE_HEAD, .picture = L"snake0.png", .at = At(0.3721f, -0.3826f)},
    cPictureRow{.id = CMP_SNAKE, .picture = L"snake1.png", .at = At(0.3706f, -0.2833f), .size = Scaled(0.5f),
                .flags = kLinear, .click = EV_SCENE_14_SNAKE_CLICK, .hover = EV_CURSOR_GEARS, .hit = kSnakeHit,
                .channel = CHAN_HELD_ITEM},
    cSparkleRow{.window = SPARKLE_SNAKE, .target = CMP_SNAKE, .at = {0.4127f, -0.3601f}},
};

// Drawn over the flip-book from BuildSnake, so the tail, the sack and the front tree cover the
// striking body.
constexpr cBuildRow kYardLast[] = {
    cInMenuRow{kYard},
    cPictureRow{.id = CMP_SNAKE_TAIL, .picture = L"snake2.png", .at = At(0.3090f, -0.3796f)},
    cPictureRow{.id = CMP_SACK, .picture = L"snake3.png", .at = At(0.4097f, -0.3932f), .flags = kLinear},
    cPictureRow{.id = CMP_LIGHT, .picture = L"light.png", .at = AtOrigin(), .flags = kAdditive, .opacity = 0.75f},
    cPictureRow{.id = CMP_FRONT_TREE, .picture = L"tree2.png", .at = At(0.4172f, -0.3120f)},
    // Only the hand-over of the sack: it gives its picture and its place.
    cPictureRow{.id = ITEM_SACK_WITH_SNAKE, .picture = L"tree2.png", .at = At(0.6112f, -0.1481f),
                .flags = kHidden | kDisabled, .click = EV_TAKE_ITEM},
};

// ---------------------------------------------------------------- restores, radio and hints

// Until the snake is caught the back zone keeps clear of it.
constexpr cEffect kSnakeLoose[] = {SceneStep(STEP_BLOCK_BACK_ZONE).OnRestore()};
// There is no rule for the caught snake: CatchSnake clears the block at once, and later visits do
// not set it.
constexpr cBitRule kRules[] = {{IsClear(BIT_SNAKE_CAUGHT), {}, kSnakeLoose}};

// The line follows the first strike: Activate and every strike ask for it.
constexpr cRadioRow kRadio[] = {{.event = EV_SCENE_14_RADIO_LINE, .line = RADIO_LINE_SNAKE, .playedBit = BIT_RADIO_LINE,
                                 .needBit = BIT_SNAKE_STRUCK, .journal = JOURNAL_ENTRY}};

// The snake is hinted at only while the net is found and still unused; before that the scene has
// no hint for it.
constexpr cHintRow kHints[] = {
    {.notFound = ITEM_HOUSETOP, .menu = kYard, .spot = {0.0038f, -0.2052f}},
    {.found = ITEM_NET, .notUsed = ITEM_NET, .menu = kYard, .spot = {0.4087f, -0.3621f}},
};

// The door's remark only: the ambience loop, the snake's remark and the
// radio check may stay queued (no other scene answers them, and the next
// visit's first ambience cancels any copy left).
constexpr int kCancelOnUnload[] = {EV_SCENE_14_DOOR_REMARK};
// The yard's ambience comes again every 10 to 20 s.
constexpr cRepeatRow kRepeats[] = {
    {.event = EV_SCENE_14_AMBIENT_SOUND, .desc = 0, .first = {10.0f, 20.0f}, .every = {10.0f, 20.0f}, .onActivate = false}};

constexpr cIdRange kOwnIds[] = {{108368, 108369}, {108375, 108377}, {108382, 108385}, {108388, 108388},
                                {108899, 108899}};

constexpr cRainLook kRain{.emitterId = 2220,
                          .dropsPerSecond = 400,
                          .drop = L"data/ui/drop0.png",
                          .splashScale = 0.85f,
                          .firstSplashId = 2260,
                          .splashTime = 0.25f,
                          .splashLife = 0.6f,
                          .dropAlpha = 0.35f,
                          .splashAlpha = 0.65f};

constexpr cSceneValues kValues{
    .scene = 14,
    .mapPage = 2,
    .mainMenu = kYard,
    .backTarget = EV_GOTO_SCENE_13,
    .ambience = SND_AMBIENCE_18_BALCONY,
    .moodAt = eMoodAt::AfterVisited,
    .leaveSound = 3,
    .folder = L"data/scene14/",
    .mapQueryLine = kMapQueryLine,
    .cancelOnUnload = kCancelOnUnload,
    .repeats = kRepeats,
    .radioLightComponent = CMP_RADIO_LIGHT,
    .sparkle = {4.0f, 1, 1.0f, 0.95f},
    .rules = kRules,
    .radio = kRadio,
    .hints = kHints,
    .ownIds = kOwnIds,
};

// The light's flicker L (its first term has no + 1).
float YardLight(float s) {
  // The sum runs from 0.3875 to 0.9875. At s = 0 it is about 0.948, since the cosine terms start
  // at their highest.
  const float l = 0.4f + std::sin(7.0f * s + 1.0f) * 0.025f / 2.0f + (std::sin(6.0f * s) + 1.0f) * 0.025f / 2.0f +
                  (std::sin(5.75f * s) + 1.0f) * 0.05f / 2.0f + (std::cos(4.5f * s) + 1.0f) * 0.05f / 2.0f +
                  (std::cos(3.25f * s) + 1.0f) * 0.2f / 2.0f + (std::cos(2.05f * s) + 1.0f) * 0.25f / 2.0f;
  // Keeps the result usable as an alpha if the amplitudes are raised; with the present ones the
  // sum stays below 1.
  return l < 1.0f ? l : 1.0f;
}

}  // namespace

// The strike is an event, not a direct call, so the door and the snake can both ask for it in the
// same way.
const cHandlerRow cScene14::kHandlers[] = {
    On(EV_SCENE_14_DOOR_HOVER, &cScene14::HoverDoor),
    On(EV_SCENE_14_DOOR_CLICK, &cScene14::ClickDoor),
    On(EV_SCENE_14_DOOR_REMARK, &cScene14::DoorRemark),
    On(EV_SCENE_14_SNAKE_REMARK, &cScene14::SnakeRemark),
    On(EV_SCENE_14_SNAKE_STRIKE, &cScene14::StartStrike),
    On(EV_SCENE_14_SNAKE_CLICK, &cScene14::ClickSnake),
    On(EV_SCENE_14_DOOR_FREE, &cScene14::FreeDoor),
    On(EV_SCENE_14_AMBIENT_SOUND, &cScene14::PlayAmbience),
    On(EV_IDLE_TICK, &cScene14::IdleRemark),
    On(EV_RAIN_START, &cScene14::RainStart),
    Relay(EV_RAIN_STOP, EV_SCENE_14_RAIN_OFF),
    On(EV_SCENE_14_RAIN_ON, &cScene14::RainOn),
    On(EV_SCENE_14_RAIN_OFF, &cScene14::RainOff),
    OnStep(STEP_BLOCK_BACK_ZONE, &cScene14::BlockBackZone),
};

cScene14::cScene14() : cSceneCartridge(kValues, kHandlers) {}

// ---------------------------------------------------------------- Load

void cScene14::BuildMenus() {
  Build(kSky);
  Component(kYard, CMP_CLOUDS)->SetBlendMode(true, false, false, false);
  // Built between the two tables, so the rain falls in front of the sky and the far tree and
  // behind the walls.
  SetupSceneRain(rain, kYard, kRain, Path(L"rain.txt"));
  Build(kYardFront);
  // The flip-book has to come after the body, which it covers, and before the tail and the sack.
  BuildSnake();
  Build(kYardLast);
}

void cScene14::AfterBuild() {
  StartTrees();
  // UpdateScene looks for this same cursor event to tell whether the pointer is still on the door.
  Component(kYard, CMP_DOOR)->SetHeldEvent(EV_CURSOR_NORTHEAST);
  Vec3 c[4];
  Component(kYard, CMP_SACK)->GetCorners(&c[0], &c[1], &c[2], &c[3]);
  // Converted before the next call, which fills c again with the snake's corners. Both shapes are
  // read at rest, as the strike works from them.
  const cSnakeStrike::cCorners sack = cSnakeStrike::FromComponentOrder(c[0], c[1], c[2], c[3]);
  Component(kYard, CMP_SNAKE)->GetCorners(&c[0], &c[1], &c[2], &c[3]);
  strike.SetRest(cSnakeStrike::FromComponentOrder(c[0], c[1], c[2], c[3]), sack);
}

// The two trees sway about their roots and ripple in the wind.
void cScene14::StartTrees() {
  // The swing and the ripple are set up only if the mesh exists.
  if (cMesh* tree = Mesh(kYard, CMP_TREE0)) {
    tree0Swing.Start(tree, Vec2(-0.7706f, -0.5751f), 0.02f, 0.0f, 1.3f, 14);
    tree0Ripple.Setup(tree, Vec2(0.0819f, 0.0985f), 2048.0f, 0.2f, 0.75f, 1.0f, 1);
  }
  if (cMesh* tree = Mesh(kYard, CMP_TREE1)) {
    tree1Swing.Start(tree, Vec2(0.2293f, -0.1361f), -0.01f, 0.015f, 1.4f, 14);
    tree1Ripple.Setup(tree, Vec2(0.3135f, -0.0849f), 2048.0f, 0.3f, 0.05f, 1.0f, 1);
  }
}

// The flip-book shown on the body while it strikes: the tongue flickers.
void cScene14::BuildSnake() {
  cGUIManager* gui = Gui();
  cAnimatedWindow* book = gui ? gui->AddAnimatedWindow(kYard) : nullptr;
  if (!book) return;
  // The same place and half size as the row of CMP_SNAKE, so the flip-book lies exactly over the
  // body.
  const Vec2 size = GetTextureWorldSize(Tex(L"snake1.png")) * 0.5f;
  book->Create(0, CMP_SNAKE_FLIPBOOK, Vec2(0.3706f, -0.2833f), size, 2.0f, 0);
  cTexture* a = Tex(L"snake1_0.png");
  cTexture* b = Tex(L"snake1_1.png");
  cTexture* clear = FindTexture(L"data/ui/clear_alpha_texture.png");
  // One round is 19 counts: two quick flicks with a pause of 4, two with a pause of 1, then four
  // with a pause of 6. In the pauses the clear picture lets the plain body show through.
  const std::pair<cTexture*, int> frames[] = {{a, 1}, {b, 1}, {clear, 4}, {a, 1}, {b, 1}, {clear, 1},
                                              {a, 1}, {b, 1}, {a, 1},     {b, 1}, {clear, 6}};
  for (auto [picture, repeat] : frames) book->AddFrame(picture, repeat);
  book->SetTextureFilter(kFilterLinear);
  book->SetLoop(true);
  book->SetVisible(false);
}

// ---------------------------------------------------------------- Activate and Update

void cScene14::ResetVisitState() {
  strike.Reset();
  // The light's clocks are not reset here; with raining at 0, UpdateLight brings the light up from
  // whatever level it has.
  raining = 0;
}

// The event carries a pointer, so the rectangle must outlive the call; kSnakeBlock is a constant
// of the whole program. The cast only fits the parameter, and the rectangle must not be written
// to.
void cScene14::BlockBackZone() { Post(EV_BLOCK_BACK_ZONE).Data(const_cast<Rect4f*>(&kSnakeBlock)); }

void cScene14::ActivateScene() {
  RequestRain();
  // Needed because kRepeats sets onActivate to false. The first sound comes after 10 to 20 s.
  StartRepeat(EV_SCENE_14_AMBIENT_SOUND, 0);
  // On a first visit BIT_SNAKE_STRUCK is clear and the row holds the line back. Asking here gives
  // a line earned earlier but not yet heard another chance.
  Post(EV_SCENE_14_RADIO_LINE);
}

void cScene14::UpdateScene(float /*t*/) {
  rain.Update();
  tree0Swing.Update();
  tree0Ripple.Update();
  tree1Swing.Update();
  tree1Ripple.Update();
  StepStrike();
  cEventManager& events = Events();
  // The door is shut in a frame in which neither its hover nor its cursor event was posted.
  // HoverDoor posts the cursor event itself, so a click keeps the door open too.
  if (!events.WasPostedThisFrame(EV_SCENE_14_DOOR_HOVER) && !events.WasPostedThisFrame(EV_CURSOR_NORTHEAST))
    Component(kYard, CMP_DOOR)->SetVisible(false);
  UpdateLight();
}

// The flicker times the rain's dimming: the light goes out in 1.33 s of
// rain and comes back as quickly.
void cScene14::UpdateLight() {
  flickerClock.Update();
  const float l = YardLight(flickerClock.GetTime());
  // lightClock holds the light's level, not a time: it runs down in rain and up otherwise. The
  // stops at 0 and 1 keep it a valid alpha however long the weather lasts.
  if (raining == 1) {
    lightClock.UpdateDown();
    if (lightClock.GetTime() <= 0.0f) lightClock.SetTime(0.0f);
  } else {
    lightClock.Update();
    if (lightClock.GetTime() >= 1.0f) lightClock.SetTime(1.0f);
  }
  // The level scales the flicker: at level 0.5 and a flicker of 0.8 the alpha is 0.4.
  Component(kYard, CMP_LIGHT)->SetAlpha(lightClock.GetTime() * l);
}

// ---------------------------------------------------------------- the door

void cScene14::HoverDoor() {
  iGUIComponent* door = Component(kYard, CMP_DOOR);
  // The sound plays only when the door was shut, not on each hover event while it stands open.
  if (!door->IsVisible()) RestartSound(SND_DOOR);
  door->SetVisible(true);
  Post(EV_CURSOR_NORTHEAST);
}

// The way on once the snake is caught; until then the door provokes it.
void cScene14::ClickDoor() {
  if (Bit(BIT_SNAKE_CAUGHT)) {
    HoverDoor();
    Post(EV_GOTO_SCENE_15);
    return;
  }
  Post(EV_SCENE_14_SNAKE_STRIKE);
  // The remark waits a second so that the strike is seen first. It is cancelled if the player
  // leaves.
  Post(EV_SCENE_14_DOOR_REMARK).Desc(0).After(1.0f);
}

void cScene14::DoorRemark() { ShowMessage(L"hint0"); }
void cScene14::SnakeRemark() { ShowMessage(L"hint1"); }
void cScene14::FreeDoor() { Component(kYard, CMP_DOOR)->SetEnabled(true); }

// ---------------------------------------------------------------- the snake

// Only the net catches it: an empty hand or any other item makes it strike,
// so the snake answers every click itself rather than as a slot.
void cScene14::ClickSnake() {
  // The test is on the item in the hand, so owning the net is not enough.
  if (HeldItem() == ITEM_NET) {
    CatchSnake();
    return;
  }
  Post(EV_SCENE_14_SNAKE_STRIKE);
  Post(EV_SCENE_14_SNAKE_REMARK).Desc(0).After(1.0f);
}

void cScene14::StartStrike() {
  // If the strike does not start, nothing below happens: no second sound, no new radio request and
  // no restart of the flip-book.
  if (!strike.Start()) return;
  // Set before the radio event is posted, because the line needs this bit.
  SetOwnBit(BIT_SNAKE_STRUCK);
  Post(EV_SCENE_14_RADIO_LINE).After(1.25f);
  RestartSound(SND_STRIKE);
  Component(kYard, CMP_SNAKE)->SetClipRect(kStrikingHit, false);
  // Closed to clicks for the length of the strike; StepStrike opens it again, or FreeDoor if the
  // snake is caught.
  Component(kYard, CMP_DOOR)->SetEnabled(false);
  Component(kYard, CMP_SNAKE_FLIPBOOK)->SetVisible(true);
  // Starts each strike at the first flick of the tongue.
  Flipbook(kYard, CMP_SNAKE_FLIPBOOK)->Restart();
}

void cScene14::StepStrike() {
  const cSnakeStrike::cStepResult step = strike.Step();
  if (step.hideFlipbook) Component(kYard, CMP_SNAKE_FLIPBOOK)->SetVisible(false);
  // Handled before the early return below, so the door is freed even if the last step moves
  // nothing.
  if (step.ended) {
    Component(kYard, CMP_DOOR)->SetEnabled(true);
    Component(kYard, CMP_SNAKE)->SetClipRect(kSnakeHit, false);
  }
  if (!step.moved) return;
  const cSnakeStrike::cCorners& body = strike.GetBody();
  const cSnakeStrike::cCorners& sack = strike.GetSack();
  Component(kYard, CMP_SNAKE)->SetCorners(body[0], body[1], body[2], body[3]);
  // The flip-book takes the body's corners, or the tongue would part from the head as the body
  // stretches.
  Component(kYard, CMP_SNAKE_FLIPBOOK)->SetCorners(body[0], body[1], body[2], body[3]);
  Component(kYard, CMP_SACK)->SetCorners(sack[0], sack[1], sack[2], sack[3]);
}

// The snake and its sack leave the yard for good; the sack goes to the bar.
void cScene14::CatchSnake() {
  // The snake can be caught in the middle of a strike, so its sound is cut first.
  Sound().StopSound(SND_STRIKE, 0.0f);
  SetOwnBitWithSound(BIT_SNAKE_CAUGHT, SND_CAUGHT);
  Post(EV_HELD_ITEM_USED);
  Post(EV_CLEAR_BACK_ZONE_BLOCKS);
  cPlayerProfile* profile = Profile();
  for (int id : {int(CMP_SNAKE), int(CMP_SNAKE_FLIPBOOK), int(CMP_SNAKE_HEAD), int(CMP_SNAKE_TAIL), int(CMP_SACK)}) {
    iGUIComponent* c = Component(kYard, id);
    c->SetVisible(false);
    // Of these five parts only the body and its flip-book are disabled as well; the head, tail and
    // sack have no click of their own.
    if (id == CMP_SNAKE || id == CMP_SNAKE_FLIPBOOK) c->SetEnabled(false);
    // Stored after the changes, so it is the hidden state that is kept for later visits.
    if (profile && c->GetMenu()) profile->StoreObjectState(c);
  }
  strike.Stop();
  // A strike cut short may have left the door disabled. It is freed in the next pass, once the
  // events of this one are done.
  Post(EV_SCENE_14_DOOR_FREE).NextPass();
  iGUIComponent* sack = Component(kYard, ITEM_SACK_WITH_SNAKE);
  // Enabled just for the posting of its take event and disabled straight after.
  sack->SetEnabled(true);
  Post(EV_TAKE_ITEM).Data(sack);
  sack->SetEnabled(false);
  Record()->ClearMapLock(0);
}

// ---------------------------------------------------------------- sounds and rain

void cScene14::PlayAmbience() {
  cSoundEngine& sound = Sound();
  // Ends the previous run before the next begins, so the repeats do not pile up.
  sound.StopAmbientSound(SND_AMBIENT, 0.6f);
  sound.PlayAmbientSound(SND_AMBIENT, 0.6f, 0.0f, 0.0f, 0, false);
}

void cScene14::IdleRemark() { PostRemark(REMARK_IDLE); }
void cScene14::RainStart() { AnswerRainStart(EV_SCENE_14_RAIN_ON, 2, -1); }

void cScene14::RainOn() {
  raining = 1;
  // The dimming starts from full light at 0.75 a second, so the light is out after 1 / 0.75 = 1.33
  // s.
  lightClock.Reset().SetTime(1.0f).SetSpeed(0.75f);
  rain.Start();
}

void cScene14::RainOff() {
  raining = 0;
  // The clock starts again and UpdateLight runs it up to 1 at the same speed as it fell.
  lightClock.Reset().SetSpeed(0.75f);
  rain.Stop();
}

REGISTER_CARTRIDGE(cScene14, cScene14::CART_SCENE_14)
