// Every test program starts here: headless backend, a fixed random seed, and
// a private temporary folder as working folder so that files written by the
// code under test (logs, settings, saves) never touch the user's own.
#include <gtest/gtest.h>

#include "platform/system/Backend.h"
#include "platform/system/Random.h"
#include "tests/support/TempFolder.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  plat::SetHeadless(true);
  plat::SeedRand(12345);
  testsupport::EnterPrivateWorkingFolder();
  return RUN_ALL_TESTS();
}
