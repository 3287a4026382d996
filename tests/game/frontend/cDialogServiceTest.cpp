// The dialog service on the real GUI manager over the recording device: the
// border frame's pieces and placement, opening and closing in two steps, the
// open and close sounds, and a dialog opened again while its close is
// pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cFMODPlayer.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/iSoundPlayer.h"
#include "game/frontend/cDialogService.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/sound/Sound.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MediaTools.h"
#include "tests/support/TempFolder.h"

namespace {

// Drives the dialog service through the global event manager and checks what it leaves in the GUI
// manager, the log and the list of posted events. The fixture registers one static listener that
// hands every event to the current test's service and then to the sound engine, so an event the
// service posts while handling another comes back through the same listener. A test posts an
// event, may step the program by frames of 1/60 s, and then reads menus, components or sound
// channels. The two tests that need real sound skip themselves when the tones or the output cannot
// be had.
constexpr int kMenu = 500;
// Piece n of a border frame has the id kFirst + n, so a full frame of 15 pieces takes 512 to 526.
constexpr int kFirst = 512;
// Given to a frame as its closeEvent; it comes back as the close button's input channel and as the
// id of the event posted after the close sound.
constexpr int kCloseCloseup = 107434;

// What Forward saw of a dialog's menu between the first and the second step of opening it.
struct MenuState {
  bool visible = false, enabled = false;
};

class DialogServiceTest : public GuiFixture {
 protected:
  // The data root must be set before Picture runs, because files written under the temp folder are
  // loaded by the relative name data/ui/. The service pointer is set before the listener is
  // registered, so the first event forwarded finds it.
  void SetUp() override {
    GuiFixture::SetUp();
    plat::SetDataRoot(folder.WFile("data"));
    std::filesystem::create_directories(folder.File("data/ui"));
    service = &dialogs;
    cEventManager::GetInstance().AddListener(&Forward);
  }
  // The listener goes first: Forward asks for the sound engine's instance, which must not happen
  // once that instance is destroyed. The engine in turn is destroyed before the sound output is
  // closed.
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&Forward);
    service = nullptr;
    pictures.ReleaseAll();
    cSoundEngine::DestroyInstance();
    plat::sound::Close();
    plat::SetDataRoot(L"");
    GuiFixture::TearDown();
  }

  // The main menu hands the service every event; so does the framework's
  // listener hand the sound engine its own.
  static void Forward(int id, void* data, int desc) {
    // Taken before the service sees the event, since handling it is the step that makes the menu
    // visible and enabled; afterwards the hidden state could no longer be observed.
    if (id == cDialogService::EV_ENABLE_DIALOG && data != nullptr) {
      // The event carries the transform of the dialog's first component, not the menu, so the menu
      // is reached through the component that owns the transform.
      cGUIMenu* menu = static_cast<cGUITransform*>(data)->GetComponent()->GetMenu();
      stateBeforeEnable = {menu->IsVisible(), menu->IsEnabled()};
    }
    if (service != nullptr) service->OnEvent(id, data, desc);
    cSoundEngine::GetInstance().OnEvent(id, data, desc);
  }

  // Writes a single-coloured PNG of the given size and loads it by its relative name. A failed
  // ASSERT leaves just this helper, not the calling test.
  void Picture(const std::string& name, int w, int h) {
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFF804020u);
    ASSERT_TRUE(plat::WritePng(folder.File("data/ui/" + name), pixels.data(), w, h));
    ASSERT_TRUE(pictures.Load(plat::FromUtf8("data/ui/" + name).c_str(), 21));
  }

  // One frame of the program: time, sound output, players, GUI update with
  // the event queue.
  void Frame() {
    // The clock moves first, so everything updated below works with the new time.
    Advance(1.0 / 60.0);
    // 735 sample frames of two values each make 44100 a second at 60 frames a second, which keeps
    // the sound in step with the clock. The mixed samples are thrown away; the mixing itself is
    // what moves the tones forward.
    std::vector<int16_t> mix(2 * 735);
    plat::sound::MixFrames(mix.data(), 735);
    cSoundEngine::GetInstance().Update();
    iSoundPlayer::UpdateAll(&cEventManager::GetInstance());
    gui->Update();
    cEventManager::GetInstance().ClearFrameLog();
  }

  // Makes a menu with two small windows, ids 1 and 2, and does not show it. The windows matter:
  // the second opening step is sent with the first component's transform.
  cGUIMenu* Dialog(int menuId) {
    gui->CreateMenu(menuId);
    for (int id : {1, 2}) gui->AddWindow(menuId)->Create(0, id, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
    return gui->GetMenu(menuId);
  }
  // Takes desc before data, the reverse of PostEvent, because most posts here carry no data.
  void Post(int id, int desc, void* data = nullptr) { cEventManager::GetInstance().PostEvent(id, data, desc); }

  // Starts the sound engine with short tones as the open and close sounds.
  bool StartSound() {
    // False means that sox is missing, a tone could not be made or loaded, or the engine did not
    // start; the callers then skip their test.
    if (!testsupport::ToolExists("sox")) return false;
    cSoundEngine& engine = cSoundEngine::GetInstance();
    engine.Init(1);
    for (int id : {cDialogService::SND_DIALOG_OPEN, cDialogService::SND_DIALOG_CLOSE}) {
      const std::string tone = testsupport::MakeTone(folder.Path(), std::to_string(id) + ".ogg", 0.5, 22050, 1, 0.5);
      if (tone.empty() || !engine.LoadSound(plat::FromUtf8(tone).c_str(), id, true, false)) return false;
    }
    return engine.HasEngine();
  }
  // Volume of the first record with this id that holds a channel, or -1 when none does. A check
  // for more than 0 therefore fails for a silent sound as well as for one without a channel.
  static int ChannelVolume(int id) {
    for (const cFMODPlayer::SoundRecord& record : cFMODPlayer::SharedRecords()) {
      if (record.id == id && record.channel >= 0) return plat::sound::GetVolume(record.channel);
    }
    return -1;
  }

  // Kept from test to test, so it means something only after an EV_ENABLE_DIALOG in the same test.
  static inline MenuState stateBeforeEnable;
  // Static because Forward is a static function without a fixture object; null outside the span
  // from SetUp to TearDown.
  static inline cDialogService* service = nullptr;

  // Declared before the pictures and the service, so the folder is destroyed after them.
  testsupport::TempFolder folder;
  cTextureList pictures;
  cDialogService dialogs;
};

void ExpectNear(const Vec2& actual, const Vec2& expected, const char* what, int id) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what << " of " << id;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what << " of " << id;
}

// Scales the world size of a single pixel, so negative offsets work too. No sign is turned: a
// positive y stays positive.
Vec2 Px(float x, float y) {
  Vec2 one;
  PixelsToWorldSize(&one, 1, 1);
  return Vec2(x * one.x, y * one.y);
}

TEST_F(DialogServiceTest, Builds15PiecesAroundTheCentre) {
  Picture("border_0.png", 64, 64);
  Picture("border_1.png", 16, 32);
  Picture("border_2.png", 32, 32);
  Picture("border_close0.png", 32, 16);
  Picture("border_decor_topright.png", 128, 128);  // named "topRIGHT" by the frame
  gui->CreateMenu(kMenu);
  cDialogFrameDesc desc;
  // Half of 476 puts the left side at -238, and 476 less two corners of 64 leaves 348 for the
  // upper and lower edges. The height of 516 gives 258 and 388 in the same way.
  desc.width = 476;
  desc.height = 516;
  desc.menuId = kMenu;
  desc.firstComponentId = kFirst;
  // The horizontal centre keeps its default, which the expected centre below takes as 512.
  desc.centerY = 390;
  desc.closeEvent = kCloseCloseup;
  // The menu is checked without running a frame, so the frame must be built inside this call,
  // while the local record still exists.
  cEventManager::GetInstance().PostEvent(EV_BUILD_DIALOG_FRAME, &desc, -1);

  cGUIMenu* menu = gui->GetMenu(kMenu);
  ASSERT_EQ(menu->GetComponentCount(), 15);
  Vec2 centre;
  VirtualToWorld(&centre, 512, 390);
  // Top-left corners and sizes in design pixels from the frame's centre,
  // y up: L = -238, T = 258, the edges 348 x 32 and 16 x 388 pixels.
  const struct {
    // Serves both as the position in the menu's creation order and as the offset from kFirst.
    int piece;
    // The corner ornaments do not overhang evenly: the left ones start at -278, 40 pixels beyond
    // -238, while the right ones end at 148 + 128 = 276, 38 beyond 238. Likewise the upper ones
    // reach 40 above the frame and the lower ones 38 below it.
    float x, y, w, h;
    const wchar_t* texture;
  } pieces[] = {
      {0, -238, 258, 64, 64, L"data/ui/border_0.png"},
      {1, -174, 258, 348, 32, L"data/ui/border_2.png"},
      {2, -238, 194, 16, 388, L"data/ui/border_1.png"},
      {3, -174, -226, 348, 32, L"data/ui/border_2.png"},
      {4, 222, 194, 16, 388, L"data/ui/border_1.png"},
      {5, 174, 258, 64, 64, L"data/ui/border_0.png"},
      {6, 174, -194, 64, 64, L"data/ui/border_0.png"},
      {7, -238, -194, 64, 64, L"data/ui/border_0.png"},
      {8, 186, 270, 32, 16, L"data/ui/border_close0.png"},  // the close button's picture at its own size
      {9, -128, 384, 256, 128, L"data/ui/border_decor_upper.png"},
      {10, -278, 298, 128, 128, L"data/ui/border_decor_topleft.png"},
      {11, 148, 298, 128, 128, L"data/ui/border_decor_topright.png"},
      {12, -278, -168, 128, 128, L"data/ui/border_decor_bottomleft.png"},
      {13, 148, -168, 128, 128, L"data/ui/border_decor_bottomright.png"},
      {14, -128, 276, 256, 64, L"data/ui/border_title.png"},
  };
  for (const auto& p : pieces) {
    iGUIComponent* c = menu->GetComponentAt(p.piece);  // made in id order
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetId(), kFirst + p.piece);
    EXPECT_EQ(c->GetGroup(), 0);
    Vec2 expected = centre + Px(p.x, p.y);
    // The close button has a further small offset in world units, so it is added after the pixel
    // conversion.
    if (p.piece == 8) expected = expected + Vec2(0.001f, 0.002f);
    ExpectNear(*c->GetPosition(), expected, "position", p.piece);
    ExpectNear(*c->GetSize(), Px(p.w, p.h), "size", p.piece);
    cTexture* texture = c->AsButton() != nullptr ? c->AsButton()->GetNormalTexture() : c->AsWindow()->GetTexture();
    EXPECT_EQ(texture, FindTexture(p.texture)) << p.piece;
  }

  // The edges repeat their picture every 32 pixels (348 / 32 = 10.875,
  // 388 / 32 = 12.125) in wrap mode; bottom and right are turned over, and
  // the corners are the one picture flipped.
  const struct {
    int piece;
    // Against piece 0, piece 5 swaps u, piece 7 swaps v and piece 6 swaps both. Piece 4 is
    // mirrored by running u from 0 to -1, which repeats the picture just as 0 to 1 does in wrap
    // mode.
    Vec2 uv[4];
    // The edges run past 1 and need the repeating mode, 1 here; the corners stay between 0 and 1
    // and use 3.
    int addressMode;
  } coords[] = {
      {0, {{0, 1}, {0, 0}, {1, 1}, {1, 0}}, 3},
      {1, {{0, 1}, {0, 0}, {10.875f, 1}, {10.875f, 0}}, 1},
      {3, {{0, 0}, {0, 1}, {10.875f, 0}, {10.875f, 1}}, 1},
      {2, {{0, 12.125f}, {0, 0}, {1, 12.125f}, {1, 0}}, 1},
      {4, {{0, 12.125f}, {0, 0}, {-1, 12.125f}, {-1, 0}}, 1},
      {5, {{1, 1}, {1, 0}, {0, 1}, {0, 0}}, 3},
      {6, {{1, 0}, {1, 1}, {0, 0}, {0, 1}}, 3},
      {7, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 3},
  };
  for (const auto& c : coords) {
    iGUIComponent* piece = menu->GetComponent(kFirst + c.piece);
    for (int corner = 0; corner < 4; ++corner) {
      Vec2 uv;
      piece->GetTexCoord(corner, &uv);
      ExpectNear(uv, c.uv[corner], "texture corner", c.piece);
    }
    EXPECT_EQ(piece->AsWindow()->GetSprite().addressMode, c.addressMode) << c.piece;
  }

  cButton* close = menu->GetComponent(kFirst + 8)->AsButton();
  ASSERT_NE(close, nullptr);
  // The click event does not depend on the frame; what differs is the input channel checked next,
  // which carries the frame's own close event.
  EXPECT_EQ(close->iGUIComponent::GetState().clickEvent, cDialogService::EV_DIALOG_FRAME_CLOSE_CLICKED);
  EXPECT_EQ(close->GetInputChannel(), kCloseCloseup);
  EXPECT_TRUE(close->IsPixelHitTest());
  EXPECT_EQ(close->GetHoverTexture(), FindTexture(L"data/ui/border_close1.png"));
}

TEST_F(DialogServiceTest, OptionsLeaveTheirIdsFreeAndAnOddWidthReachesOnePixelFurther) {
  gui->CreateMenu(kMenu);
  cDialogFrameDesc desc;
  desc.width = 257;
  desc.menuId = kMenu;
  desc.firstComponentId = kFirst;
  desc.closeButton = false;
  desc.decorTopLeft = false;
  desc.title = false;
  cDialogService::BuildDialogFrame(&desc);
  cGUIMenu* menu = gui->GetMenu(kMenu);
  EXPECT_EQ(menu->GetComponentCount(), 12);
  for (int piece = 0; piece < cDialogService::PIECE_COUNT; ++piece) {
    // The ids of the close button, the upper left ornament and the title. The pieces after them
    // keep their numbers instead of moving down.
    const bool off = piece == 8 || piece == 10 || piece == 14;
    EXPECT_EQ(menu->HasComponent(kFirst + piece), !off) << piece;
  }
  // L = -128: the right edge ends at L + w = 129, the corners at -L = 128.
  iGUIComponent* rightEdge = menu->GetComponent(kFirst + 4);
  iGUIComponent* corner = menu->GetComponent(kFirst + 5);
  // The frame's centre is part of both ends and drops out of their difference, so it need not be
  // computed.
  const float edgeEnd = rightEdge->GetPosition()->x + rightEdge->GetSize()->x;
  const float cornerEnd = corner->GetPosition()->x + corner->GetSize()->x;
  EXPECT_NEAR(edgeEnd - cornerEnd, Px(1, 0).x, 1e-5f);
}

TEST_F(DialogServiceTest, NothingIsBuiltWithoutARecordOrItsMenu) {
  cDialogFrameDesc desc;
  desc.menuId = 404;
  desc.firstComponentId = kFirst;
  testsupport::LogCapture log;
  // This call has a record whose menu 404 was never created; the post after it has no record at
  // all.
  cDialogService::BuildDialogFrame(&desc);
  cEventManager::GetInstance().PostEvent(EV_BUILD_DIALOG_FRAME, nullptr, -1);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_EQ(gui->GetMenu(404), nullptr);
  // Components bring transforms with them, so a count of zero shows that no piece was made and
  // left behind.
  EXPECT_EQ(gui->GetTransformCount(), 0);
}

TEST_F(DialogServiceTest, OpensInTwoStepsAndClosesTwoFramesLater) {
  cGUIMenu* dialog = Dialog(600);
  gui->ShowMenu(700);  // no such menu: nothing
  gui->CreateMenu(700);
  // Another menu is already shown, so the dialog has to be placed above it, and closing the dialog
  // must leave this one shown.
  gui->ShowMenu(700, true, true);

  Post(cDialogService::EV_OPEN_DIALOG, 600);
  // The first step showed it on top hidden and without input; the second,
  // delivered at once, made it visible and gave it input.
  EXPECT_FALSE(stateBeforeEnable.visible);
  EXPECT_FALSE(stateBeforeEnable.enabled);
  EXPECT_EQ(gui->GetTopMenu(), dialog);
  EXPECT_FALSE(gui->HasAlwaysInput(600));
  EXPECT_FALSE(gui->PassesInputThrough(600));
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_TRUE(dialog->IsEnabled());
  // The open event and the enable event that the service posted while handling it.
  ASSERT_EQ(Posted().size(), 2u);
  EXPECT_EQ(Posted()[1].id, cDialogService::EV_ENABLE_DIALOG);
  EXPECT_EQ(Posted()[1].data, dialog->GetComponentAt(0)->PeekTransform());

  Post(cDialogService::EV_CLOSE_DIALOG, 600);
  EXPECT_FALSE(dialog->IsEnabled());  // input goes at once
  EXPECT_TRUE(dialog->IsVisible());
  Frame();
  EXPECT_TRUE(gui->IsMenuShown(600));  // still drawn for the first frame
  Frame();
  EXPECT_FALSE(gui->IsMenuShown(600));
  EXPECT_TRUE(gui->IsMenuShown(700));
}

TEST_F(DialogServiceTest, ADialogOpenedAgainBeforeItsCloseEndsStaysOpen) {
  cGUIMenu* a = Dialog(600);
  Dialog(601);
  Post(cDialogService::EV_OPEN_DIALOG, 600);
  Post(cDialogService::EV_OPEN_DIALOG, 601);
  Post(cDialogService::EV_CLOSE_DIALOG, 600);
  Post(cDialogService::EV_CLOSE_DIALOG, 601);
  // One of the two frames a close takes: both closes are now pending and half done when 600 is
  // opened again.
  Frame();
  Post(cDialogService::EV_OPEN_DIALOG, 600);
  // Four frames are more than a close needs, so a close of 600 that was still pending would have
  // hidden it by now.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(gui->IsMenuShown(600));
  EXPECT_TRUE(a->IsVisible());
  EXPECT_TRUE(a->IsEnabled());
  EXPECT_FALSE(gui->IsMenuShown(601));  // the other dialog's close still ends

  // Closed again, it is hidden as usual.
  Post(cDialogService::EV_CLOSE_DIALOG, 600);
  Frame();
  Frame();
  EXPECT_FALSE(gui->IsMenuShown(600));
}

TEST_F(DialogServiceTest, AClosedDialogWhoseMenuIsDeletedMeanwhileIsLeftAlone) {
  Dialog(600);
  Post(cDialogService::EV_OPEN_DIALOG, 600);
  Post(cDialogService::EV_CLOSE_DIALOG, 600);
  gui->DeleteMenu(600);  // its components and their controllers go with it
  // Two frames carry the test past the moment when the pending close would have hidden the menu.
  Frame();
  Frame();
  EXPECT_FALSE(gui->IsMenuShown(600));
}

TEST_F(DialogServiceTest, UnknownOrHiddenMenusAreLoggedAndChangeNothing) {
  cGUIMenu* dialog = Dialog(600);
  testsupport::LogCapture log;
  Post(cDialogService::EV_CLOSE_DIALOG, 600);  // not shown
  EXPECT_TRUE(log.HasErrors());
  // A refused close must not take the input away, as the first step of a real close does at once.
  EXPECT_TRUE(dialog->IsEnabled());
  // Empties the list so that the count below covers just the two posts that follow.
  Posted().clear();
  Post(cDialogService::EV_OPEN_DIALOG, 999);
  Post(cDialogService::EV_CLOSE_DIALOG, 999);
  EXPECT_EQ(gui->CountShownMenus(), 0);
  EXPECT_EQ(Posted().size(), 2u);  // no second step
}

TEST_F(DialogServiceTest, HidesTheComponentOfAFinishedFade) {
  cGUIMenu* dialog = Dialog(600);
  iGUIComponent* picture = dialog->GetComponent(2);
  // The last argument is the event sent when the fade ends. At 60 frames a second 0.1 s is about 6
  // frames, so the limit of 10 below leaves some room and still ends the loop if the event never
  // comes.
  picture->GetTransform()->Fade(1.0f, 0.0f, 0.1f, cDialogService::EV_HIDE_FADED_COMPONENT);
  for (int i = 0; i < 10 && picture->IsVisible(); ++i) Frame();
  EXPECT_FALSE(picture->IsVisible());
  EXPECT_TRUE(dialog->GetComponent(1)->IsVisible());
  testsupport::LogCapture log;
  // The same event without a component: there is nothing to hide, and that is logged.
  Post(cDialogService::EV_HIDE_FADED_COMPONENT, -1);
  EXPECT_TRUE(log.HasErrors());
}

TEST_F(DialogServiceTest, FrameCloseButtonPlaysTheCloseSoundThenPostsItsOwnEvent) {
  if (!StartSound()) GTEST_SKIP() << "no sound output or sox";
  gui->CreateMenu(kMenu);
  cDialogFrameDesc desc;
  desc.menuId = kMenu;
  desc.firstComponentId = kFirst;
  desc.closeEvent = kCloseCloseup;
  cDialogService::BuildDialogFrame(&desc);
  iGUIComponent* button = gui->GetMenu(kMenu)->GetComponent(kFirst + 8);

  // Posts what a click on the button would send: the input channel as desc and the button as data.
  Post(cDialogService::EV_DIALOG_FRAME_CLOSE_CLICKED, button->GetInputChannel(), button);
  // The click itself, then the sound request, then the frame's own event, in that order.
  ASSERT_EQ(Posted().size(), 3u);
  EXPECT_EQ(Posted()[1].id, EV_PLAY_CLOSE_SOUND);
  EXPECT_EQ(Posted()[2].id, kCloseCloseup);
  EXPECT_EQ(Posted()[2].data, nullptr);
  EXPECT_EQ(Posted()[2].desc, -1);
  EXPECT_TRUE(cSoundEngine::GetInstance().IsSoundPlaying(cDialogService::SND_DIALOG_CLOSE));

  // A frame without a close event only sounds; a click without the button
  // does nothing.
  Posted().clear();
  // An input channel of -1 stands for a frame without a close event.
  Post(cDialogService::EV_DIALOG_FRAME_CLOSE_CLICKED, -1, button);
  Post(cDialogService::EV_DIALOG_FRAME_CLOSE_CLICKED, kCloseCloseup, nullptr);
  // Covers both posts above: the first click is followed by the sound request, the second by
  // nothing.
  std::vector<int> ids = PostedIds();
  EXPECT_EQ(ids, (std::vector<int>{cDialogService::EV_DIALOG_FRAME_CLOSE_CLICKED, EV_PLAY_CLOSE_SOUND,
                                   cDialogService::EV_DIALOG_FRAME_CLOSE_CLICKED}));
}

TEST_F(DialogServiceTest, OpenAndCloseSoundsRestartAtTheirVolumes) {
  if (!StartSound()) GTEST_SKIP() << "no sound output or sox";
  cSoundEngine& engine = cSoundEngine::GetInstance();
  Post(EV_PLAY_OPEN_SOUND, -1);
  Post(EV_PLAY_CLOSE_SOUND, -1);
  EXPECT_TRUE(engine.IsSoundPlaying(cDialogService::SND_DIALOG_OPEN));
  EXPECT_TRUE(engine.IsSoundPlaying(cDialogService::SND_DIALOG_CLOSE));
  const int open = ChannelVolume(cDialogService::SND_DIALOG_OPEN);
  const int close = ChannelVolume(cDialogService::SND_DIALOG_CLOSE);
  EXPECT_GT(close, 0);
  // The open sound plays at half the volume of the close sound; the tolerance of 1 allows for
  // rounding to whole volume steps.
  EXPECT_NEAR(open, close / 2, 1);

  // 0.3 s into the 0.5 s tone a second request starts it again, so it still
  // sounds 0.3 s later.
  for (int i = 0; i < 18; ++i) Frame();
  Post(EV_PLAY_OPEN_SOUND, -1);
  for (int i = 0; i < 18; ++i) Frame();
  EXPECT_TRUE(engine.IsSoundPlaying(cDialogService::SND_DIALOG_OPEN));
  EXPECT_GT(ChannelVolume(cDialogService::SND_DIALOG_OPEN), 0);  // really sounding, not only listed
  // The close sound was not requested again, so its 0.5 s ran out within the 36 frames, 0.6 s,
  // that have passed.
  EXPECT_FALSE(engine.IsSoundPlaying(cDialogService::SND_DIALOG_CLOSE));
}

TEST_F(DialogServiceTest, BuildsTheBonusNotice) {
  Picture("bonus.png", 8, 8);  // any picture: the notice's own is missing and shows the null texture
  // An empty font is enough, since the test just compares its address with the one the text holds.
  cGridFont font;
  cDialogService::BuildBonusNotice(&font, L"Later");
  cGUIMenu* notice = gui->GetMenu(cDialogService::MENU_BONUS_NOTICE);
  ASSERT_NE(notice, nullptr);
  ASSERT_EQ(notice->GetComponentCount(), 4);
  // Building the notice does not show it.
  EXPECT_FALSE(gui->IsMenuShown(cDialogService::MENU_BONUS_NOTICE));

  iGUIComponent* shade = notice->GetComponent(0);
  EXPECT_EQ(shade->GetGroup(), 1);
  EXPECT_FALSE(shade->IsEnabled());
  EXPECT_NEAR(shade->GetEffectiveAlpha(), 0.75f, 1e-6f);
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  ExpectNear(*shade->GetPosition(), origin, "position", 0);
  // The shade is a square of 1024 design pixels laid from the virtual origin, not centred on the
  // notice.
  ExpectNear(*shade->GetSize(), Px(1024, 1024), "size", 0);

  cText* text = notice->GetComponent(2)->AsText();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->GetText(), L"Later");
  EXPECT_EQ(text->GetFont(), &font);
  EXPECT_EQ(text->GetFormat(), 17);
  Vec2 centre;
  // GetCenter fills the vector passed to it and returns a pointer to the result, so one local
  // serves both checks.
  ExpectNear(*text->GetCenter(&centre), Vec2(0.0113f, -0.3691f), "centre", 2);
  EXPECT_EQ(notice->GetComponent(3)->GetState().clickEvent, cDialogService::EV_CLOSE_BONUS_NOTICE);
  ExpectNear(*notice->GetComponent(3)->GetCenter(&centre), Vec2(0.0f, -0.4894f), "centre", 3);
}

}  // namespace
