// Text files of the kit: UTF-16 text tables, point lists and copied files.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/system/Text.h"
#include "tools/datakit/Makers.h"

namespace datakit {

namespace {

// The program's record files: UTF-16 little endian, a byte-order mark first,
// every record "key=value" ended by a single line feed.
void AppendUtf16(std::string& bytes, const std::string& utf8) {
  for (char16_t unit : plat::ToUtf16(plat::FromUtf8(utf8))) {
    bytes += static_cast<char>(unit & 0xff);
    bytes += static_cast<char>(unit >> 8);
  }
}

}  // namespace

// Rows: "text, path, key[, value]". Without a value the key is written as a
// short readable text. A key or value must hold neither "=" nor a line break
// (the record reader would split it); "^" stands for a line break.
bool MakeTextTable(const KitFile& file, std::string& bytes, std::string& error) {
  bytes = "\xff\xfe";
  for (const Row& row : file.rows) {
    if (row.args.empty() || row.args[0].empty()) {
      error = row.where + ": a text row needs a key";
      return false;
    }
    const std::string& key = row.args[0];
    const std::string value = row.args.size() > 1 && !row.args[1].empty() ? row.args[1] : ReadableText(key);
    if (key.find('=') != std::string::npos || value.find('=') != std::string::npos) {
      error = row.where + ": \"=\" in a key or value";
      return false;
    }
    AppendUtf16(bytes, key + "=" + value + "\n");
  }
  return true;
}

// Rows: "points, path, section, count". Each section is its name, the points
// "x;y" in world units (spread over the screen from the section's name) and
// "<end>".
bool MakePointList(const KitFile& file, std::string& bytes, std::string& error) {
  bytes = "\xff\xfe";
  for (const Row& row : file.rows) {
    int count = 0;
    if (row.args.size() < 2 || row.args[0].empty() || std::sscanf(row.args[1].c_str(), "%d", &count) != 1 ||
        count < 1 || count > 10000) {
      error = row.where + ": a point row needs a section name and a count";
      return false;
    }
    std::string text = row.args[0] + "\n";
    uint64_t h = Hash(file.path + "/" + row.args[0]);
    char line[64];
    for (int i = 0; i < count; ++i) {
      h = Hash(std::to_string(i), h);
      const double x = static_cast<double>(h % 10000) / 10000.0 - 0.5;
      const double y = static_cast<double>((h >> 20) % 10000) / 10000.0 * 0.75 - 0.375;
      std::snprintf(line, sizeof line, "%.4f;%.4f\n", x, y);
      text += line;
    }
    text += "<end>\n";
    AppendUtf16(bytes, text);
  }
  return true;
}

// Rows: "copy, path, source": a file of the tables folder (XML tables and
// scripts written by hand), or "@face" for the free TrueType face.
bool MakeCopy(const KitFile& file, const Options& options, std::string& bytes, std::string& error) {
  const Row& row = file.rows[0];
  if (row.args.empty() || row.args[0].empty() || row.args[0].find("..") != std::string::npos) {
    error = "a copy row needs a source inside the tables folder";
    return false;
  }
  const std::string source = row.args[0] == "@face" ? options.faceFont : options.tables + "/" + row.args[0];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    error = "cannot read " + source;
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  bytes = content.str();
  return true;
}

}  // namespace datakit
