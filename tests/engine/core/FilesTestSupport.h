#pragma once

#include <string>

#include "tests/support/LogCapture.h"

namespace filestest {

using testsupport::LogCapture;
using testsupport::Utf16Le;

}  // namespace filestest
