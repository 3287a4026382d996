/*
 * Starts FreeType once for all callers and lets the faces of one font file share a single copy of
 * its bytes.
 */
#include "platform/gfx/font/FreeTypeLibrary.h"

#include <map>
#include <mutex>

#include "platform/system/Files.h"

namespace plat {

std::shared_ptr<cFreeTypeLibrary> cFreeTypeLibrary::Get() {
  static std::shared_ptr<cFreeTypeLibrary> instance = [] {
    std::shared_ptr<cFreeTypeLibrary> made(new cFreeTypeLibrary());
    // A failed start is kept as null as well, so later calls do not try again.
    if (FT_Init_FreeType(&made->library) != 0) made.reset();
    return made;
  }();
  return instance;
}

cFreeTypeLibrary::~cFreeTypeLibrary() {
  if (library != nullptr) FT_Done_FreeType(library);
}

FontBytes ReadFontFile(const std::string& nativePath) {
  static std::mutex mutex;
  // Weak entries let the bytes go with their last holder; a later read finds the entry expired and
  // loads the file again.
  static std::map<std::string, std::weak_ptr<const std::vector<unsigned char>>> open;
  const std::lock_guard<std::mutex> lock(mutex);
  std::weak_ptr<const std::vector<unsigned char>>& cached = open[nativePath];
  if (FontBytes shared = cached.lock()) return shared;
  auto bytes = std::make_shared<std::vector<unsigned char>>();
  if (!ReadWholeNativeFile(nativePath, *bytes, FileKind::Font) || bytes->empty()) {
    // Removes the entry that open[nativePath] has just made, so paths that fail do not pile up.
    open.erase(nativePath);
    return nullptr;
  }
  FontBytes shared = std::move(bytes);
  cached = shared;
  return shared;
}

FT_Error OpenMemoryFace(FT_Library library, const FontBytes& bytes, long index, FT_Face* face) {
  if (library == nullptr || !bytes || bytes->empty()) return FT_Err_Cannot_Open_Resource;
  return FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), index, face);
}

}  // namespace plat
