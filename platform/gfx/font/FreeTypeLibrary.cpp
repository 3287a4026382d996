#include "platform/gfx/font/FreeTypeLibrary.h"

namespace plat {

std::shared_ptr<cFreeTypeLibrary> cFreeTypeLibrary::Get() {
  static std::shared_ptr<cFreeTypeLibrary> instance = [] {
    std::shared_ptr<cFreeTypeLibrary> made(new cFreeTypeLibrary());
    if (FT_Init_FreeType(&made->library) != 0) made.reset();
    return made;
  }();
  return instance;
}

cFreeTypeLibrary::~cFreeTypeLibrary() {
  if (library != nullptr) FT_Done_FreeType(library);
}

}  // namespace plat
