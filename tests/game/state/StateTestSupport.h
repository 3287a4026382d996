#pragma once

#include <string>

#include "game/state/cMapTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace statetest {

using testsupport::LogCapture;
using testsupport::Utf16Le;

// Loads a map table for the life of the object; an empty table afterwards.
class MapScope {
 public:
  explicit MapScope(const std::string& xml) {
    testsupport::WriteFileBytes(dir.File("map.xml"), xml);
    cMapTable::GetInstance().Load(dir.WFile("map.xml").c_str());
  }
  ~MapScope() {
    LogCapture quiet;
    cMapTable::GetInstance().Load(dir.WFile("none.xml").c_str());
  }

 private:
  testsupport::TempFolder dir;
};

}  // namespace statetest
