/*
 * Loads a texture and fills its frame list from an XML description, one frame for each element
 * under the root, in document order. Both loading methods empty the list, load the picture and
 * then hand over to ReadFrames, whose result they return, so it tells about the description alone.
 * Attribute values pass through ReadNumbers and then a clamp before a frame is stored.
 */
#include "engine/render/cMultiTexture.h"

#include <rapidxml.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

namespace {

// Up to four numbers separated by ','; missing ones are -1. Values longer
// than 63 characters are cut there, as the reader's buffer holds no more.
void ReadNumbers(const char* value, size_t size, int out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = -1;
  std::string text(value, std::min<size_t>(size, 63));
  size_t start = 0;
  for (int i = 0; i < 4 && start <= text.size(); ++i) {
    const size_t comma = text.find(',', start);
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // For "10,20,,40" the third part is empty, so out becomes 10, 20, -1, 40. A part without
    // digits does not count as missing: strtod reads it as 0.
    if (!part.empty()) out[i] = CutToInt(std::strtod(part.c_str(), nullptr));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

// Sizes and places no picture can have are brought within the largest
// picture side; false when one had to be.
bool KeepWithinPictureSides(cAtlasFrame& frame) {
  bool sane = true;
  for (int* value : {&frame.rect[0], &frame.rect[1], &frame.rect[2], &frame.rect[3], &frame.origWidth,
                     &frame.origHeight, &frame.cutOffsetX, &frame.cutOffsetY}) {
    // The range is symmetric, so negative offsets and the -1 of a missing number pass unchanged.
    const int kept = std::clamp(*value, -plat::kMaxPictureSide, plat::kMaxPictureSide);
    sane = sane && kept == *value;
    *value = kept;
  }
  return sane;
}

bool NameIs(const rapidxml::xml_attribute<>* a, const char* name) {
  return plat::EqualNoCase(std::string_view(a->name(), a->name_size()), std::string_view(name));
}

}  // namespace

const cAtlasFrame* cMultiTexture::GetFrame(int index) const {
  // The index is a position in the list, not the index attribute of the XML. The pointer holds
  // only until the list is next changed.
  if (frames.empty() || index < 0 || index >= int(frames.size())) return nullptr;
  return &frames[size_t(index)];
}

bool cMultiTexture::LoadAtlas(const wchar_t* file, int fmt, bool keepName, const wchar_t* description) {
  // Cleared first because ReadFrames appends and may return early; the old picture's frames must
  // not remain.
  frames.clear();
  Load(file, fmt, keepName);
  return ReadFrames(description);
}

bool cMultiTexture::LoadAtlasPrepared(const wchar_t* file, int fmt, bool keepName, const wchar_t* description,
                                      plat::PreparedTexture& prepared) {
  frames.clear();
  LoadPrepared(file, fmt, keepName, prepared);
  return ReadFrames(description);
}

bool cMultiTexture::ReadFrames(const wchar_t* description) {
  if (description == nullptr) {
    LOG_ERROR();
    return false;
  }
  std::vector<unsigned char> bytes;
  if (!plat::ReadWholeFile(description, bytes, plat::FileKind::Text) || bytes.empty()) {
    LOG_ERROR();
    LogDataFile(description);
    return false;
  }
  // rapidxml parses zero-terminated text in place, and its nodes point into bytes, which therefore
  // must outlive doc.
  bytes.push_back(0);
  rapidxml::xml_document<> doc;
  try {
    doc.parse<0>(reinterpret_cast<char*>(bytes.data()));
  } catch (const rapidxml::parse_error&) {
    LOG_ERROR();
    LogDataFile(description);
    return false;
  }
  const rapidxml::xml_node<>* root = doc.first_node("root", 4, true);
  bool absurdLogged = false;
  if (root == nullptr) {
    LOG_ERROR();
    LogDataFile(description);
    return false;
  }
  for (const rapidxml::xml_node<>* child = root->first_node(); child != nullptr; child = child->next_sibling()) {
    // Text between the elements can give nodes too; an element counts as a frame whatever its
    // name.
    if (child->type() != rapidxml::node_element) continue;
    cAtlasFrame frame;
    for (const rapidxml::xml_attribute<>* a = child->first_attribute(); a != nullptr; a = a->next_attribute()) {
      int n[4];
      ReadNumbers(a->value(), a->value_size(), n);
      if (NameIs(a, "index")) {
        frame.index = n[0];
      } else if (NameIs(a, "rect")) {
        for (int i = 0; i < 4; ++i) frame.rect[i] = n[i];
      } else if (NameIs(a, "origsize")) {
        frame.origWidth = n[0];
        frame.origHeight = n[1];
      } else if (NameIs(a, "cut_offset")) {
        frame.cutOffsetX = n[0];
        frame.cutOffsetY = n[1];
      }
    }
    // The clamp stands first in the condition so that it runs for every frame, even once the error
    // has been logged.
    if (!KeepWithinPictureSides(frame) && !absurdLogged) {
      absurdLogged = true;  // once for the file
      LOG_ERROR();
      LogDataFile(description);
    }
    frames.push_back(frame);
  }
  return true;
}
