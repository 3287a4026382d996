#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "tests/support/LogCapture.h"

namespace testsupport {

// One failure and the error line it must write: its report name and number.
struct ErrorLineCase {
  const char* failure;
  std::function<void()> provoke;
  const char* source;
  int line;
};

inline std::string ErrorLine(const char* source, int line) {
  return std::string("--->Error in file: ") + source + ", on line:" + std::to_string(line) + "\r\n";
}

// Provokes each failure with a log of its own and expects its line there.
inline void ExpectErrorLines(std::initializer_list<ErrorLineCase> cases) {
  for (const ErrorLineCase& c : cases) {
    LogCapture log;
    c.provoke();
    EXPECT_NE(log.Text().find(ErrorLine(c.source, c.line)), std::string::npos) << c.failure << "\n" << log.Text();
  }
}

}  // namespace testsupport
