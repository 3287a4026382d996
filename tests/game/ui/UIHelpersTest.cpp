// The interface's shared helpers where they hold a rule of their own.
#include <gtest/gtest.h>

#include "game/ui/UIHelpers.h"
#include "tests/game/ui/UIStoryFixture.h"

namespace {

using uitest::UIStoryFixture;

class UIHelpersTest : public UIStoryFixture {};

// A sound restarted while it plays starts again, ends, and can be played
// once more: the restart's stop also takes it off the engine's list of
// playing sounds, which a play of a listed sound would be ignored for.
TEST_F(UIHelpersTest, ASoundRestartedWhileItPlaysEndsAndPlaysAgain) {
  if (!StartSound()) GTEST_SKIP() << "sox is needed for the sounds";
  const int id = kFirstLine;
  cSoundEngine& sound = cSoundEngine::GetInstance();
  uihelp::RestartSound(id);
  StoryRun(0.1);
  uihelp::RestartSound(id);
  EXPECT_TRUE(sound.IsSoundPlaying(id));
  StoryRun(kVoiceSeconds + 0.2);
  EXPECT_FALSE(sound.IsSoundPlaying(id));
  uihelp::RestartSound(id);
  EXPECT_TRUE(sound.IsSoundPlaying(id));
}

}  // namespace
