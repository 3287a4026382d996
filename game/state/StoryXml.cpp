/*
 * Loads one XML file into a member buffer and turns node text into numbers, points and wide
 * strings. The parsed tree points into that buffer instead of copying from it, so the root and its
 * nodes are good only until the next Load or the end of the object. The converters are static and
 * read a null node as an empty value; NameIs needs a real node.
 */
#include "game/state/StoryXml.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "platform/system/Text.h"

namespace {

std::string_view ValueOf(const rapidxml::xml_node<>* node) {
  return node != nullptr ? std::string_view(node->value(), node->value_size()) : std::string_view();
}

}  // namespace

bool cStoryXml::Load(const wchar_t* file, const char* rootName, bool logMissing) {
  root = nullptr;
  // The old tree goes before the buffer it points into is refilled.
  document.clear();
  path = file != nullptr ? file : L"";
  const long size = ReadWholeFile(file, nullptr, 0);
  missing = size <= 0;
  if (missing) {
    if (logMissing) {
      LOG_ERROR();
      LogDataFile(path);
    }
    return false;
  }
  // The extra byte is the terminating zero that rapidxml needs to find the end of the text.
  text.assign(static_cast<size_t>(size) + 1, '\0');
  if (ReadWholeFile(file, text.data(), text.size()) != 0) {
    LOG_ERROR();
    LogDataFile(path);
    return false;
  }
  try {
    document.parse<0>(text.data());
  } catch (const rapidxml::parse_error&) {
    LOG_ERROR();  // not well-formed XML
    LogDataFile(path);
    return false;
  }
  root = document.first_node(rootName);
  if (root == nullptr) {
    LOG_ERROR();
    LogDataFile(path);
    return false;
  }
  return true;
}

bool cStoryXml::NameIs(const rapidxml::xml_node<>* node, const char* name) {
  return plat::EqualNoCase(std::string_view(node->name(), node->name_size()), std::string_view(name));
}

int cStoryXml::ToInt(const rapidxml::xml_node<>* node) {
  const std::string value(ValueOf(node));
  const long long number = std::strtoll(value.c_str(), nullptr, 10);
  // Clamped before the narrowing cast: 3000000000 becomes 2147483647. An empty or non-numeric
  // value gives 0.
  return static_cast<int>(number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : number);
}

float cStoryXml::ToFloat(const rapidxml::xml_node<>* node) {
  return ParseFloat(plat::FromUtf8(std::string(ValueOf(node))).c_str());
}

IntPoint cStoryXml::ToPoint(const rapidxml::xml_node<>* node) {
  float numbers[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
  const std::string_view value = ValueOf(node);
  const std::wstring wide(value.begin(), value.end());
  // Extra numbers beyond the four are dropped without an error: they are
  // allowed in the files.
  std::wstring firstFour;
  int commas = 0;
  for (wchar_t c : wide) {
    // The fourth comma ends the copy: "1,2,3,4,5" goes on as "1,2,3,4".
    if (c == L',' && ++commas == 4) break;
    firstFour += c;
  }
  ParseFloats(numbers, 4, firstFour.c_str(), L',');
  return {CutToInt(numbers[0]), CutToInt(numbers[1])};
}

int cStoryXml::FirstOfPoint(const rapidxml::xml_node<>* node) { return ToPoint(node).x; }

std::wstring cStoryXml::ToText(const rapidxml::xml_node<>* node, size_t maxChars) {
  const std::string_view value = ValueOf(node);
  std::wstring wide;
  // Going through unsigned char keeps bytes above 127 positive: 0xE9 becomes 0x00E9 and is not
  // sign-extended.
  for (char c : value) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  if (wide.size() > maxChars) {
    LOG_ERROR();
    wide.resize(maxChars);
  }
  return wide;
}
