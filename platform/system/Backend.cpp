#include "platform/system/Backend.h"

#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

int& HeadlessFlag() {
  static int flag = -1;  // -1: not decided yet
  return flag;
}

}  // namespace

bool IsHeadless() {
  int& flag = HeadlessFlag();
  if (flag < 0) {
    const char* value = std::getenv("GAME_BACKEND");
    flag = (value != nullptr && std::strcmp(value, "headless") == 0) ? 1 : 0;
  }
  return flag == 1;
}

void SetHeadless(bool headless) { HeadlessFlag() = headless ? 1 : 0; }

}  // namespace plat
