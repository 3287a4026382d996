// Location 92, the back yard: the handle onto the container and the crank
// through their hot spots, the clip that starts half a second into the
// crank and gives the door back when it ends, a crank without a clip that
// never shuts the door, a visit cut short during the clip, the container's
// two items, revisits, the arcs' lanes and the hints.
#include "game/scenes/bonus_second/cScene92.h"

#include <filesystem>

#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/MediaTools.h"

using namespace scene92;

namespace {

constexpr int kYard = MENU_SCENE_92;
constexpr int kInside = MENU_SCENE_92_CONTAINER;
constexpr int kSomeItem = 245;

class Scene92Test : public SceneTest<cScene92> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    settleOnEnter = 0.05;
    WriteText("data/ce/scene92/text.txt", L"need_container_handle=handle\n");
    WriteAtlas("ce/scene92", "handle_anim", 8);
    WriteAtlas("ce/scene92", "lid_anim", 6);
    for (const char* item : {"trash_deactivator_part", "trash_rope_reel"})
      WritePicture(std::string("data/ce/scene92/") + item + ".png");
  }
  // A clip of one second where the yard looks for it.
  bool MakeClip() {
    // The clip has to be in place before Enter, since the scene is asked for it with HasClip as
    // soon as the visit has begun. An empty result from the tool means that no clip was made, and
    // the callers assert on that.
    const std::string clips = folder.File("data/ce/scene92");
    std::filesystem::create_directories(clips);
    return !testsupport::MakeClip(clips, "anim.ogg", 64, 32, 10, 1.0, false).empty();
  }
  void HandleOn() {
    profile->AddFoundInvObject(ITEM_CONTAINER_HANDLE);
    ClickOn(kYard, CMP_CONTAINER_SLOT, ITEM_CONTAINER_HANDLE);
  }
  bool DoorEnabled() { return Enabled(kYard, CMP_DOOR); }
};

}  // namespace

TEST_F(Scene92Test, TheContainerWantsItsHandleThenCranksOpenWithoutAClipAndTheDoorStaysOpen) {
  testsupport::LogCapture quiet;  // no clip in this folder: logged
  Enter();
  // The rest of the test rests on this: with a clip present the crank shuts the door at once, and
  // the loop over the frames below would fail at its first step.
  ASSERT_FALSE(scene.HasClip());
  for (const int item : {-1, kSomeItem}) {  // nothing held, another item
    // Reset on both passes, so the flag found afterwards was set by this click and not by the one
    // before it. Both passes want the same result: the handle's text, the flag up and the handle's
    // bit still unset.
    Record()->map_minigame[MINIGAME_CONTAINER] = 0;
    Posted().clear();
    ClickOn(kYard, CMP_CONTAINER_SLOT, item);
    EXPECT_TRUE(MessageIs(L"handle")) << item;
    EXPECT_TRUE(Record()->map_minigame[MINIGAME_CONTAINER]) << item;
    EXPECT_FALSE(Bit(BIT_HANDLE_ON));
  }
  EXPECT_FALSE(Enabled(kYard, CMP_CRANK));

  Posted().clear();
  HandleOn();
  EXPECT_TRUE(Bit(BIT_HANDLE_ON));
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_FALSE(Record()->map_minigame[MINIGAME_CONTAINER]);
  EXPECT_TRUE(Shown(kYard, CMP_HANDLE));
  EXPECT_FALSE(Enabled(kYard, CMP_CONTAINER_SLOT));
  ASSERT_TRUE(Enabled(kYard, CMP_CRANK));

  ClickOn(kYard, CMP_CRANK);
  EXPECT_TRUE(Bit(BIT_CONTAINER_OPEN));
  EXPECT_FALSE(Enabled(kYard, CMP_CRANK));
  EXPECT_FALSE(Enabled(kYard, CMP_CONTAINER_ZOOM));
  // 120 frames are two seconds at 60 frames a second. The door is checked in each of them, because
  // one check at the end would miss a door that shuts and opens again in between.
  for (int frame = 0; frame < 120; ++frame) {  // two seconds: the door never shuts without a clip
    Step();
    ASSERT_TRUE(DoorEnabled()) << "frame " << frame;
  }
  EXPECT_TRUE(Enabled(kYard, CMP_CONTAINER_ZOOM)) << "the container takes clicks 1.5 s after the crank";
}

TEST_F(Scene92Test, TheClipStartsHalfASecondIntoTheCrankAndGivesTheDoorBackWhenItEnds) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_TRUE(MakeClip());
  SetBits({BIT_HANDLE_ON});
  Enter();
  ASSERT_TRUE(scene.HasClip());
  // One second is as long as the clip itself, so a clip that ran from the moment it was opened
  // would be at its end by now instead of at zero.
  RunFor(1.0);
  EXPECT_FLOAT_EQ(scene.Clip().GetTime(), 0.0f) << "opened, the clip waits at its start";
  ClickOn(kYard, CMP_CRANK);
  // The door is taken away by the crank's click, about half a second before the clip starts, so
  // the player can't walk out in the gap.
  EXPECT_FALSE(DoorEnabled()) << "the door is held while the clip plays";
  // The start is bracketed between 0.45 and 0.55 s after the click. The extra Step after it gives
  // the scene one frame in which to set the clip going.
  EXPECT_FALSE(RunUntil(EV_SCENE_92_PLAY_VIDEO, 0.45));
  EXPECT_FALSE(scene.Clip().IsPlaying());
  ASSERT_TRUE(RunUntil(EV_SCENE_92_PLAY_VIDEO, 0.1));
  Step();
  EXPECT_TRUE(scene.Clip().IsPlaying());
  EXPECT_FLOAT_EQ(Alpha(kYard, CMP_VIDEO), 1.0f);
  // The end is reported at nine tenths of the clip, about 0.9 s of its one second; the bound of
  // 0.85 leaves a little room below that. The door comes back later than this event, within the
  // half second in which the picture fades out.
  ASSERT_TRUE(RunUntil(EV_SCENE_92_VIDEO_END, 1.2));
  EXPECT_GE(scene.Clip().GetTime(), 0.85f) << "nine tenths of the clip";
  EXPECT_FALSE(DoorEnabled());
  RunFor(0.5);
  EXPECT_TRUE(DoorEnabled());
  EXPECT_LT(Alpha(kYard, CMP_VIDEO), 0.05f);
}

TEST_F(Scene92Test, AVisitLeftDuringTheClipLeavesNothingQueuedAndFindsTheDoorOpen) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_TRUE(MakeClip());
  SetBits({BIT_HANDLE_ON});
  // 0.2 s leaves while the clip's start is still waiting. The negative value is a marker for
  // running until EV_SCENE_92_VIDEO_END, which leaves while the door's return is waiting. Between
  // them the two passes cover both kinds of delayed change.
  for (double leaveAfter : {0.2, -1.0}) {  // before the clip starts, and as it ends
    SCOPED_TRACE(leaveAfter);
    // The whole field is overwritten, not added to: the first pass has set BIT_CONTAINER_OPEN, and
    // with that bit the crank would take no click on the second.
    Record()->bits = 1 << BIT_HANDLE_ON;
    Enter();
    ClickOn(kYard, CMP_CRANK);
    if (leaveAfter > 0.0) RunFor(leaveAfter);
    else ASSERT_TRUE(RunUntil(EV_SCENE_92_VIDEO_END, 2.0));
    Leave();
    // The casts give the list a single type. Each id gets two seconds of its own, longer than the
    // 1.5 s after which the container would have opened, so an event that was merely late would
    // still be caught.
    for (int id : {int(EV_SCENE_92_PLAY_VIDEO), int(EV_SCENE_92_VIDEO_END), int(EV_ENABLE_COMPONENT),
                   int(EV_SCENE_92_CONTAINER_OPENED)})
      EXPECT_FALSE(FiresWithin(id, 2.0)) << id;
    Enter();
    EXPECT_TRUE(DoorEnabled());
    EXPECT_TRUE(Enabled(kYard, CMP_CONTAINER_ZOOM));
    EXPECT_FALSE(Enabled(kYard, CMP_CRANK));
    Leave();
  }
}

TEST_F(Scene92Test, InsideTheContainerBothItemsAreTakenAndTheSecondClosesIt) {
  SetBits({BIT_HANDLE_ON, BIT_CONTAINER_OPEN});
  testsupport::LogCapture quiet;
  Enter();
  RunFor(0.6);  // the visit's radio check
  ASSERT_EQ(RadioRequest().lineId, RADIO_LINE);
  EXPECT_TRUE(Bit(BIT_RADIO_PLAYED));
  ClickOn(kYard, CMP_CONTAINER_ZOOM);
  ASSERT_EQ(OpenedCloseUp(), kInside);
  Posted().clear();
  ClickOn(kInside, CMP_ROPE_REEL);
  EXPECT_TRUE(Bit(BIT_REEL_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  // The wait of 1.5 s goes well past the 0.9 to 1.1 s at which the close-up shuts after the second
  // item, so a close wrongly started by the first item would show here.
  EXPECT_FALSE(FiresWithin(EV_CLOSE_CLOSEUP, 1.5)) << "one item left";
  EXPECT_TRUE(Enabled(kYard, CMP_CONTAINER_ZOOM));
  ClickOn(kInside, CMP_DEACTIVATOR_PART);
  EXPECT_TRUE(Bit(BIT_PART_TAKEN));
  EXPECT_FALSE(Enabled(kYard, CMP_CONTAINER_ZOOM));
  EXPECT_FALSE(RunUntil(EV_CLOSE_CLOSEUP, 0.9));
  EXPECT_TRUE(RunUntil(EV_CLOSE_CLOSEUP, 0.2));
}

TEST_F(Scene92Test, EachStageIsRestoredOnAVisitAndAfterARestart) {
  struct cStage {
    // The expected state, in the order of the checks below: the handle shown, then the slot, the
    // crank and the way inside enabled, then the two items both shown and enabled. Both items are
    // expected in place from the first row on, although the way inside is still shut there.
    std::initializer_list<int> bits;
    bool handle, slot, crank, zoom, part, reel;
  };
  const cStage stages[] = {
      {{}, false, true, false, false, true, true},
      {{BIT_HANDLE_ON}, true, false, true, false, true, true},
      {{BIT_HANDLE_ON, BIT_CONTAINER_OPEN}, true, false, false, true, true, true},
      {{BIT_HANDLE_ON, BIT_CONTAINER_OPEN, BIT_PART_TAKEN}, true, false, false, true, false, true},
      {{BIT_HANDLE_ON, BIT_CONTAINER_OPEN, BIT_PART_TAKEN, BIT_REEL_TAKEN}, true, false, false, false, false, false},
  };
  testsupport::LogCapture quiet;
  for (const cStage& s : stages) {
    SCOPED_TRACE(s.bits.size());
    // Cleared so that a row starts from its own bits alone and does not depend on the order of the
    // table.
    Record()->bits = 0;
    SetBits(s.bits);
    Enter();
    EXPECT_EQ(Shown(kYard, CMP_HANDLE), s.handle);
    EXPECT_EQ(Enabled(kYard, CMP_CONTAINER_SLOT), s.slot);
    EXPECT_EQ(Enabled(kYard, CMP_CRANK), s.crank);
    EXPECT_EQ(Enabled(kYard, CMP_CONTAINER_ZOOM), s.zoom);
    EXPECT_EQ(Shown(kInside, CMP_DEACTIVATOR_PART) && Enabled(kInside, CMP_DEACTIVATOR_PART), s.part);
    EXPECT_EQ(Shown(kInside, CMP_ROPE_REEL) && Enabled(kInside, CMP_ROPE_REEL), s.reel);
    EXPECT_TRUE(DoorEnabled());
    Leave();
  }
  // A restart in the middle of the crank: the profile saved and read back,
  // the scene made anew, the container stands open.
  Record()->bits = 1 << BIT_HANDLE_ON;
  Enter();
  ClickOn(kYard, CMP_CRANK);
  // The crank needs 1.5 s before the container takes clicks, so 0.2 s leaves in the middle of it.
  // What the reloaded profile carries over is the bit set by the click.
  RunFor(0.2);
  Leave();
  ASSERT_TRUE(profile->Save(folder.WPath().c_str()));
  cPlayerProfile loaded;
  ASSERT_TRUE(loaded.Load((folder.WPath() + profile->playerName + L".pro").c_str()));
  *profile = loaded;
  // A new object has none of the first scene's members, so what it shows can come only from the
  // loaded profile.
  cScene92 fresh;
  SceneFixture::Enter(fresh, kCart);
  gui->ShowMenu(kYard);
  EXPECT_TRUE(Enabled(kYard, CMP_CONTAINER_ZOOM));
  EXPECT_FALSE(Enabled(kYard, CMP_CRANK));
  EXPECT_TRUE(DoorEnabled());
  // The fresh scene is a local that ends with this test, so its entry is taken out of the shared
  // manager first.
  cCartridgeManager::GetInstance().Remove(kCart);
}

TEST_F(Scene92Test, EachArcLaneShowsOnePictureAtATimeAndOnlyWhileLit) {
  testsupport::LogCapture quiet;
  Enter();
  bool lit[ARC_LANES] = {};
  for (int frame = 0; frame < 600; ++frame) {  // ten seconds
    Step();
    for (int lane = 0; lane < ARC_LANES; ++lane) {
      int shown = 0;
      // The pictures are grouped by letter, three to a group, with the lane as the place within
      // it: letter 1 in lane 2 is CMP_FIRST_ARC + 5. Counting over the letters shows how many
      // pictures one lane has up in this frame.
      for (int letter = 0; letter < 3; ++letter) shown += Shown(kYard, CMP_FIRST_ARC + 3 * letter + lane) ? 1 : 0;
      ASSERT_LE(shown, 1) << "lane " << lane << " frame " << frame;
      if (scene.ArcVariant(lane) == 0) {
        ASSERT_EQ(shown, 0) << "a dark lane shows nothing";
      }
      // A lane with a letter may still show nothing in a given frame, so the letter is checked
      // only when a picture is up. A variant of 'B' gives index 1, and the picture shown must be
      // that one.
      if (shown == 1) {
        const int letter = scene.ArcVariant(lane) - 'A';
        ASSERT_TRUE(Shown(kYard, CMP_FIRST_ARC + 3 * letter + lane)) << "the picture of its letter";
        lit[lane] = true;
      }
    }
  }
  for (bool l : lit) EXPECT_TRUE(l) << "every lane arcs within ten seconds";
}

TEST_F(Scene92Test, HintsFollowTheTable) {
  Enter();
  constexpr float kContainer = -0.3541f, kInsideSpot = -0.2594f;
  // From the yard there is no spot until the handle is found. The slot and the crank then share
  // one position, and the open container has another with a free answer that lasts until both
  // items are taken. Inside, the position moves on to the second item once the first is gone.
  ExpectHints({{{}, {}, {}, -1, EV_HINT_ANSWER, std::nullopt},
               {{ITEM_CONTAINER_HANDLE}, {}, {}, -1, EV_HINT_ANSWER, kContainer},
               {{ITEM_CONTAINER_HANDLE}, {}, {BIT_HANDLE_ON}, -1, EV_HINT_ANSWER, kContainer},
               {{ITEM_CONTAINER_HANDLE}, {}, {BIT_HANDLE_ON, BIT_CONTAINER_OPEN}, -1, EV_FREE_HINT_ANSWER, kInsideSpot},
               {{ITEM_CONTAINER_HANDLE}, {}, {BIT_HANDLE_ON, BIT_CONTAINER_OPEN, BIT_PART_TAKEN}, -1,
                EV_FREE_HINT_ANSWER, kInsideSpot},
               {{ITEM_CONTAINER_HANDLE},
                {},
                {BIT_HANDLE_ON, BIT_CONTAINER_OPEN, BIT_PART_TAKEN, BIT_REEL_TAKEN},
                -1,
                EV_HINT_ANSWER,
                std::nullopt},
               {{}, {}, {BIT_CONTAINER_OPEN}, kInside, EV_HINT_ANSWER, 0.2007f},
               {{}, {}, {BIT_CONTAINER_OPEN, BIT_PART_TAKEN}, kInside, EV_HINT_ANSWER, -0.0068f}},
              {kInside});
}
