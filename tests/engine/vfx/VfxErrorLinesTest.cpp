// The visual effects' failures are reported under fixed source names and
// numbers, whatever the file and line of the code that reports them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/gui/cMesh.h"
#include "engine/vfx/cVFXShadowTransform.h"
#include "engine/vfx/cWanderSteering.h"
#include "tests/engine/vfx/VfxFixture.h"
#include "tests/support/ErrorLineCases.h"
#include "tests/support/TempFolder.h"

namespace {

class VfxErrorLines : public VfxFixture {
 protected:
  // Steering over a wide area, wandering, with the given wander radius.
  void Steer(cWanderSteering& steer, int baseId, float wanderRadius) {
    const Vec2 pos{0, 0}, size{0.1f, 0.05f};
    const Rect4f area{-1, 1, 1, -1};
    steer.Create(1, baseId, &pos, &size, 0.1f, wanderRadius, 0.05f, 0.2f, 0.5f, &area, true, true, true);
  }
  // Steering made with the working folder at `folder` (gone before, when
  // asked), then the test's own working folder again.
  auto SteerIn(const std::string& folder, bool gone) {
    return [this, folder, gone] {
      const std::filesystem::path back = std::filesystem::current_path();
      std::filesystem::create_directories(folder);
      std::filesystem::current_path(folder);
      if (gone) std::filesystem::remove(folder);
      cWanderSteering steer;
      Steer(steer, 500, 0.1f);
      std::filesystem::current_path(back);
    };
  }
  testsupport::TempFolder dir;
};

TEST_F(VfxErrorLines, ShadowSwayAndWanderSteering) {
  testsupport::ExpectErrorLines({
      {"a shadow without a mesh", [] { cVFXShadowTransform().SetupMode101(nullptr, 1); }, "cVFXShadowTransform", 22},
      {"a shadow on a mesh of three by three",
       [this] {
         cMesh* mesh = gui->AddMesh(1)->Create(0, 90, nullptr, Vec2(0, 0), Vec2(0.2f, 0.2f), 3);
         cVFXShadowTransform().SetupMode101(mesh, 1);
       },
       "cVFXShadowTransform", 16},
      {"steering with a negative base id",
       [this] {
         cWanderSteering steer;
         Steer(steer, -1, 0.1f);
       },
       "cWanderSteering", 105},
      {"a working folder that is gone", SteerIn(dir.File("gone"), true), "cWanderSteering", 47},
      {"a working folder of a long name", SteerIn(dir.File(std::string(140, 'a') + "/" + std::string(140, 'b')), false),
       "cWanderSteering", 54},
      {"a mover frame without a base id", [] { cWanderSteering().AddMoverFrame(nullptr); }, "cWanderSteering", 272},
      {"a jump without a wander radius",
       [this] {
         cWanderSteering steer;
         Steer(steer, 500, 0);
         steer.Start();
         for (int i = 0; i < 30; ++i) {
           Advance(1.0 / 60.0);
           steer.Update();
         }
       },
       "cWanderSteering", 473},
  });
}

}  // namespace
