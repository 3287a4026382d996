#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace plat {

// The one FreeType library instance of the program. Every open face holds a
// share of it, so the library goes only after the last face, whatever order
// static objects are destroyed in at exit.
class cFreeTypeLibrary {
 public:
  static std::shared_ptr<cFreeTypeLibrary> Get();  // null when FreeType cannot start
  ~cFreeTypeLibrary();
  cFreeTypeLibrary(const cFreeTypeLibrary&) = delete;
  cFreeTypeLibrary& operator=(const cFreeTypeLibrary&) = delete;

  FT_Library Handle() const { return library; }

 private:
  cFreeTypeLibrary() = default;
  FT_Library library = nullptr;
};

}  // namespace plat
