#pragma once

#include <rapidxml.hpp>

#include <string>
#include <vector>

#include "game/state/IntPoint.h"

// Shared reading rules of the story tables and the profile-state scripts:
// the file is read whole as 8-bit text and parsed with rapidxml; the root is
// found by its exact name; every child of the root is a record and every
// child of a record a field whose value is its text.
class cStoryXml {
 public:
  // False (logged) when the file is missing or empty, cannot be parsed, or
  // has no root element of that name. A reader that reports a missing or
  // empty file under a source name of its own passes false for
  // `logMissing` and logs it itself.
  bool Load(const wchar_t* file, const char* rootName, bool logMissing = true);
  // Whether the last Load found the file missing or empty.
  bool WasMissing() const { return missing; }
  rapidxml::xml_node<>* GetRoot() const { return root; }
  // The file of the last Load, for error lines that name the data.
  const std::wstring& GetPath() const { return path; }

  static bool NameIs(const rapidxml::xml_node<>* node, const char* name);  // letter case ignored
  static int ToInt(const rapidxml::xml_node<>* node);        // decimal, blanks and sign allowed
  static float ToFloat(const rapidxml::xml_node<>* node);
  // "x,y": up to four numbers, missing ones -1, the first two cut to integers.
  static IntPoint ToPoint(const rapidxml::xml_node<>* node);
  static int FirstOfPoint(const rapidxml::xml_node<>* node);
  // The value widened character by character, at most maxChars long (a
  // longer value is cut, with a logged error).
  static std::wstring ToText(const rapidxml::xml_node<>* node, size_t maxChars);

 private:
  std::wstring path;
  std::vector<char> text;
  rapidxml::xml_document<> document;
  rapidxml::xml_node<>* root = nullptr;
  bool missing = false;
};
