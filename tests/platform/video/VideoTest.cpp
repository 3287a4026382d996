#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>
#include <memory>

#include "platform/video/FrameRing.h"
#include "platform/video/VideoManager.h"
#include "tests/support/MediaTools.h"
#include "tests/support/TempFolder.h"

using plat::VideoClip;
using plat::VideoFrame;
using plat::VideoManager;
using testsupport::TempFolder;

namespace {

constexpr int kWait = 10000;  // real milliseconds; only reached when something hangs

class Video : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_TOOL("ffmpeg");
    manager = std::make_unique<VideoManager>(1);
  }

  std::string Clip(const std::string& name, int fps, double seconds, bool withSound = false,
                   const std::string& source = "testsrc", int width = 64, int height = 48) {
    std::string path = testsupport::MakeClip(folder.Path(), name, width, height, fps, seconds, withSound, source);
    EXPECT_FALSE(path.empty()) << "ffmpeg could not make " << name;
    return path;
  }

  // Shows the frame due now, as a player does once per game frame.
  static int ShowFrame(VideoClip* clip) {
    if (!clip->WaitForReadyFrames(1, kWait)) return -1;
    VideoFrame* frame = clip->NextFrame();
    if (frame == nullptr) return -1;
    const int number = frame->FrameNumber();
    clip->PopFrame();
    return number;
  }

  TempFolder folder;
  std::unique_ptr<VideoManager> manager;
};

TEST_F(Video, PlaysEveryFrameInOrderAndEnds) {
  for (bool withSound : {false, true}) {
    SCOPED_TRACE(withSound ? "with a sound track" : "picture only");
    VideoClip* clip = manager->CreateClip(Clip("clip.ogv", 25, 2.0, withSound));
    ASSERT_NE(clip, nullptr) << manager->LastError();
    EXPECT_EQ(clip->Width(), 64);
    EXPECT_EQ(clip->Height(), 48);
    EXPECT_EQ(clip->FrameCount(), 50);
    EXPECT_FLOAT_EQ(clip->Duration(), 2.0f);
    EXPECT_EQ(clip->QueueSize(), VideoManager::kDefaultQueueSize);
    EXPECT_TRUE(clip->WaitForReadyFrames(clip->QueueSize() / 2, kWait));
    EXPECT_TRUE(clip->IsPaused());

    clip->Play();
    for (int i = 0; i < 50; ++i) {
      ASSERT_EQ(ShowFrame(clip), i);
      EXPECT_FALSE(clip->IsDone());
      clip->Update(1.0f / 25.0f);
      // Nothing is due before the clock reaches the next frame.
      if (i < 49) {
        ASSERT_TRUE(clip->WaitForReadyFrames(1, kWait));
      }
    }
    EXPECT_FLOAT_EQ(clip->TimePosition(), 2.0f);
    clip->WaitForReadyFrames(1, 50);
    EXPECT_TRUE(clip->IsDone());
    EXPECT_EQ(clip->NextFrame(), nullptr);
    manager->DestroyClip(clip);
  }
}

TEST_F(Video, FramesAreBgrxPixelsOfTheRightColour) {
  VideoClip* clip = manager->CreateClip(Clip("blue.ogv", 10, 0.5, false, "color=c=0x3366CC"));
  ASSERT_NE(clip, nullptr) << manager->LastError();
  ASSERT_TRUE(clip->WaitForReadyFrames(1, kWait));
  VideoFrame* frame = clip->NextFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->FrameNumber(), 0);
  for (int at : {0, 31 * 64 + 20, 64 * 48 - 1}) {
    const uint8_t* pixel = frame->Buffer() + 4 * at;
    EXPECT_NEAR(pixel[0], 0xCC, 6) << "blue at " << at;
    EXPECT_NEAR(pixel[1], 0x66, 6) << "green at " << at;
    EXPECT_NEAR(pixel[2], 0x33, 6) << "red at " << at;
    EXPECT_EQ(pixel[3], 255);
  }
  manager->DestroyClip(clip);
}

TEST_F(Video, PauseRestartSeekAndAutomaticRestart) {
  VideoClip* clip = manager->CreateClip(Clip("steps.ogv", 10, 2.0), 8);
  ASSERT_NE(clip, nullptr) << manager->LastError();
  EXPECT_EQ(clip->QueueSize(), 8);

  // Paused, the clock stands still.
  clip->Update(1.0f);
  EXPECT_FLOAT_EQ(clip->TimePosition(), 0.0f);
  clip->Play();
  clip->Update(0.55f);
  // Frames whose time has passed are dropped when a later one is also due.
  ASSERT_TRUE(clip->WaitForReadyFrames(8, kWait));
  EXPECT_EQ(ShowFrame(clip), 5);

  clip->Seek(1.2f);
  EXPECT_NEAR(clip->TimePosition(), 1.2f, 1e-6);
  EXPECT_EQ(ShowFrame(clip), 12);
  clip->Restart();
  EXPECT_FLOAT_EQ(clip->TimePosition(), 0.0f);
  EXPECT_FALSE(clip->IsPaused());
  EXPECT_EQ(ShowFrame(clip), 0);

  // Run past the end with automatic restart: frame numbers start again.
  clip->SetAutoRestart(true);
  EXPECT_TRUE(clip->GetAutoRestart());
  int last = 0;
  int restarts = 0;
  for (int step = 0; step < 45; ++step) {
    clip->Update(0.1f);
    const int number = ShowFrame(clip);
    ASSERT_GE(number, 0) << "at step " << step;
    if (number < last) ++restarts;
    last = number;
    EXPECT_FALSE(clip->IsDone());
  }
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(last, 5);
  EXPECT_NEAR(clip->TimePosition(), 0.5f, 1e-3);

  clip->Pause();
  EXPECT_TRUE(clip->IsPaused());
  clip->Update(1.0f);
  EXPECT_NEAR(clip->TimePosition(), 0.5f, 1e-3);
  manager->DestroyClip(clip);
}

TEST_F(Video, DamagedOrMissingFilesFailToOpenAndCutFilesEnd) {
  const std::string good = Clip("good.ogv", 10, 2.0);
  const std::string bytes = testsupport::ReadFileBytes(good);
  std::string garbage(20000, '\0');
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
  std::string mangled = bytes;
  for (size_t i = 60; i < 3000 && i < mangled.size(); ++i) mangled[i] = static_cast<char>(mangled[i] ^ 0x33);

  const std::string sound = testsupport::ToolExists("sox")
                                ? testsupport::MakeTone(folder.Path(), "tone.ogg", 0.2, 44100, 1, 0.5)
                                : std::string();
  int index = 0;
  for (const std::string& broken : {garbage, bytes.substr(0, 100), bytes.substr(0, 2000), mangled}) {
    const std::string path = folder.File("broken" + std::to_string(index++) + ".ogv");
    testsupport::WriteFileBytes(path, broken);
    EXPECT_EQ(manager->CreateClip(path), nullptr) << path;
    EXPECT_FALSE(manager->LastError().empty());
  }
  EXPECT_EQ(manager->CreateClip(folder.File("missing.ogv")), nullptr);
  if (!sound.empty()) {
    EXPECT_EQ(manager->CreateClip(sound), nullptr) << "a file without pictures";
  }

  // Cut in the middle, the clip plays what it has and then is done.
  testsupport::WriteFileBytes(folder.File("cut.ogv"), bytes.substr(0, bytes.size() / 2));
  VideoClip* clip = manager->CreateClip(folder.File("cut.ogv"));
  ASSERT_NE(clip, nullptr) << manager->LastError();
  EXPECT_LT(clip->FrameCount(), 20);
  clip->Play();
  int shown = 0;
  for (int step = 0; step < 40 && !clip->IsDone(); ++step) {
    if (ShowFrame(clip) >= 0) ++shown;
    clip->Update(0.1f);
  }
  EXPECT_TRUE(clip->IsDone());
  EXPECT_GT(shown, 0);
  EXPECT_LE(shown, clip->FrameCount());
  manager->DestroyClip(clip);
}

// One worker serves several clips; a clip can go while the worker decodes
// for it, and the manager takes the clips left with it. Run under
// ThreadSanitizer too (GAME_TSAN).
TEST_F(Video, OneWorkerServesSeveralClipsAndShutsDownCleanly) {
  EXPECT_EQ(VideoManager::Instance(), manager.get());
  const std::string path = Clip("shared.ogv", 25, 1.0, false, "testsrc", 160, 120);
  VideoClip* a = manager->CreateClip(path, 4);
  VideoClip* b = manager->CreateClip(path, 4);
  VideoClip* c = manager->CreateClip(path, 4);
  ASSERT_TRUE(a && b && c);
  a->Play();
  b->Play();
  for (int i = 0; i < 25; ++i) {
    ASSERT_EQ(ShowFrame(a), i);
    ASSERT_EQ(ShowFrame(b), i);
    a->Update(0.04f);
    b->Update(0.04f);
    if (i == 10) {
      c->Seek(0.5f);  // the worker is probably busy with it: the destroy waits
      manager->DestroyClip(c);
    }
  }
  b->Restart();
  manager.reset();  // a and b go with their manager
  EXPECT_EQ(VideoManager::Instance(), nullptr);
}

// The worker rests until half the queue is free; whoever waits for more
// frames than are ready still gets them.
TEST_F(Video, TheQueueRefillsForAnyWaitAndAnyNumberOfFramesTaken) {
  VideoClip* clip = manager->CreateClip(Clip("refill.ogv", 10, 3.0), 8);
  ASSERT_NE(clip, nullptr) << manager->LastError();
  ASSERT_TRUE(clip->WaitForReadyFrames(8, kWait));
  clip->Play();
  int expected = 0;
  for (int taken : {1, 1, 3, 4, 8}) {
    SCOPED_TRACE(taken);
    for (int i = 0; i < taken; ++i) {
      ASSERT_EQ(ShowFrame(clip), expected++);
      clip->Update(0.1f);
    }
    EXPECT_TRUE(clip->WaitForReadyFrames(8, kWait));
    EXPECT_EQ(clip->ReadyFrames(), 8);
  }
  manager->DestroyClip(clip);
}

// A jump of the clock past every frame in the queue: the wait frees the
// late frames and wakes the worker for the ones after them, however the two
// threads interleave. On one processor the woken worker tends to run at
// once, refill the queue and rest before the waiting thread looks again, and
// the frames it then finds late free slots that the worker must be woken for
// once more.
TEST_F(Video, TheDueFrameWaitWakesTheWorkerForEverySlotItFrees) {
  // The test's thread on one processor, and the worker made below with it.
  struct cOneProcessor {
    cpu_set_t before;
    bool pinned = false;
    cOneProcessor() {
      if (sched_getaffinity(0, sizeof before, &before) != 0) return;
      cpu_set_t one;
      CPU_ZERO(&one);
      for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&one) == 0; ++cpu)
        if (CPU_ISSET(cpu, &before)) CPU_SET(cpu, &one);
      pinned = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~cOneProcessor() {
      if (pinned) sched_setaffinity(0, sizeof before, &before);
    }
  } pin;
  ASSERT_TRUE(pin.pinned);
  manager = std::make_unique<VideoManager>(1);  // its worker shares the processor
  VideoClip* clip = manager->CreateClip(Clip("jumps.ogv", 50, 20.0, false, "testsrc", 16, 16), 2);
  ASSERT_NE(clip, nullptr) << manager->LastError();
  clip->Play();
  int late = 0;
  for (int jump = 0; jump < 40; ++jump) {
    ASSERT_TRUE(clip->WaitForReadyFrames(2, kWait));
    clip->Update(0.3f);  // fifteen frames on
    if (!clip->WaitForDueFrame(500)) ++late;
    ASSERT_NE(clip->NextFrame(), nullptr);
    clip->PopFrame();
  }
  EXPECT_EQ(late, 0) << "waits that ran out";
  manager->DestroyClip(clip);
}

// A closed clip's frame ring serves the next clip of its size; that clip
// shows only its own pictures, never one left in the ring by the clip before.
TEST_F(Video, TheNextClipOfTheSameSizeTakesTheRingAndShowsOnlyItsOwnFrames) {
  plat::FrameRing::ReleaseKeptRing();
  const size_t small = size_t(VideoManager::kDefaultQueueSize) * 64 * 48 * 4;
  struct Colour {
    const char* file;
    const char* source;
    int blue, green, red;
  };
  for (const Colour& colour : {Colour{"blue.ogv", "color=c=0x3366CC", 0xCC, 0x66, 0x33},
                               Colour{"red.ogv", "color=c=0xCC3322", 0x22, 0x33, 0xCC}}) {
    SCOPED_TRACE(colour.file);
    VideoClip* clip = manager->CreateClip(Clip(colour.file, 10, 2.0, false, colour.source));
    ASSERT_NE(clip, nullptr) << manager->LastError();
    EXPECT_EQ(plat::FrameRing::KeptBytes(), 0u) << "the open clip holds the ring";
    clip->Play();
    int shown = 0;
    while (!clip->IsDone() && clip->WaitForReadyFrames(1, kWait)) {
      if (VideoFrame* frame = clip->NextFrame()) {
        for (int at : {0, 64 * 48 - 1}) {
          const uint8_t* pixel = frame->Buffer() + 4 * at;
          ASSERT_NEAR(pixel[0], colour.blue, 6) << "frame " << frame->FrameNumber();
          ASSERT_NEAR(pixel[1], colour.green, 6) << "frame " << frame->FrameNumber();
          ASSERT_NEAR(pixel[2], colour.red, 6) << "frame " << frame->FrameNumber();
        }
        clip->PopFrame();
        ++shown;
      }
      clip->Update(0.1f);
    }
    EXPECT_GT(shown, 10);  // an unchanging picture may repeat a frame instead of sending it
    manager->DestroyClip(clip);
    EXPECT_EQ(plat::FrameRing::KeptBytes(), small);
  }

  // Another size: the kept ring goes, and the new clip's ring is kept after it.
  VideoClip* large = manager->CreateClip(Clip("large.ogv", 10, 0.5, false, "testsrc", 160, 120), 4);
  ASSERT_NE(large, nullptr) << manager->LastError();
  EXPECT_EQ(plat::FrameRing::KeptBytes(), 0u);
  manager->DestroyClip(large);
  EXPECT_EQ(plat::FrameRing::KeptBytes(), size_t(4) * 160 * 120 * 4);
  plat::FrameRing::ReleaseKeptRing();
  EXPECT_EQ(plat::FrameRing::KeptBytes(), 0u);
}

}  // namespace

// At most one ring is kept, only for the same frame size and no more frames
// than it has, and never one over the bound.
TEST(VideoFrameRing, KeptRingServesOnlyWhatFitsIt) {
  using plat::FrameRing;
  FrameRing::ReleaseKeptRing();
  FrameRing::KeepRing(FrameRing(1000, 8));
  {
    FrameRing fewer = FrameRing::TakeRing(1000, 4);
    EXPECT_EQ(fewer.Frames(), 8) << "the kept ring has room for four";
    EXPECT_EQ(FrameRing::KeptBytes(), 0u);
  }
  struct Case {
    size_t frameBytes;
    int frames;
  };
  for (const Case& c : {Case{1000, 9}, Case{2000, 8}}) {
    FrameRing::KeepRing(FrameRing::TakeRing(1000, 8));
    ASSERT_EQ(FrameRing::KeptBytes(), 8000u);
    FrameRing other = FrameRing::TakeRing(c.frameBytes, c.frames);
    ASSERT_FALSE(other.Empty());
    EXPECT_EQ(other.Frames(), c.frames);
    EXPECT_EQ(other.FrameBytes(), c.frameBytes);
    EXPECT_EQ(FrameRing::KeptBytes(), 0u) << "a ring that does not fit is released";
    other.Frame(c.frames - 1)[c.frameBytes - 1] = 1;  // the whole ring is writable
  }
  FrameRing::KeepRing(FrameRing(1000, 8));
  FrameRing::KeepRing(FrameRing(FrameRing::kMaxKeptBytes / 4 + 1, 4));
  EXPECT_EQ(FrameRing::KeptBytes(), 8000u) << "too large to keep: the one kept before stays";
  FrameRing::ReleaseKeptRing();
  EXPECT_EQ(FrameRing::KeptBytes(), 0u);
}

// A header claiming a huge picture would otherwise size a queue of gigabytes.
TEST(VideoQueue, HugePicturesGetFewerQueueSlots) {
  struct Case {
    int width, height, asked, slots;
  };
  const Case cases[] = {
      {640, 360, 0, VideoManager::kDefaultQueueSize},  // the default
      {640, 360, 4, 4},
      {4096, 4096, 0, 4},     // 64 MB frames: four fit in 256 MB
      {8192, 8192, 0, 2},     // never fewer than two
      {2048, 2048, 3, 3},     // a small request stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VideoManager::FitQueue(c.width, c.height, c.asked), c.slots) << c.width << "x" << c.height;
  }
}
