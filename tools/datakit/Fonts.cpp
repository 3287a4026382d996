// The game's own face: a free TrueType face copied into the kit under the
// family name the program asks for, so that the face registered from the data
// folder answers that name.
#include <algorithm>
#include <cstring>
#include <tuple>
#include <fstream>
#include <sstream>

#include "tools/datakit/Makers.h"

namespace datakit {

namespace {

uint32_t Read32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8 | static_cast<uint8_t>(s[at + 3]);
}
uint16_t Read16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) << 8 | static_cast<uint8_t>(s[at + 1]));
}
void Write32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
}
void Write16(std::string& s, uint16_t v) {
  s += static_cast<char>(v >> 8);
  s += static_cast<char>(v & 0xff);
}
void Set32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
}

uint32_t TableChecksum(const std::string& data) {
  std::string padded = data;
  padded.append((4 - padded.size() % 4) % 4, '\0');
  uint32_t sum = 0;
  for (size_t i = 0; i < padded.size(); i += 4) sum += Read32(padded, i);
  return sum;
}

struct NameRecord {
  uint16_t platform, encoding, language, nameId;
  std::string text;  // as stored
};

std::string Utf16BigEndian(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out += '\0';
    out += c;
  }
  return out;
}

// A new "name" table: the face's own records (copyright, licence, vendor...)
// are kept; the names that identify the face are replaced by `family`.
bool RenameTable(const std::string& name, const std::string& family, std::string& out) {
  if (name.size() < 6) return false;
  const uint16_t count = Read16(name, 2), stringOffset = Read16(name, 4);
  if (6 + static_cast<size_t>(count) * 12 > name.size()) return false;
  std::vector<NameRecord> records;
  for (uint16_t i = 0; i < count; ++i) {
    const size_t at = 6 + static_cast<size_t>(i) * 12;
    NameRecord r{Read16(name, at), Read16(name, at + 2), Read16(name, at + 4), Read16(name, at + 6), {}};
    const size_t length = Read16(name, at + 8), offset = stringOffset + static_cast<size_t>(Read16(name, at + 10));
    if (offset + length > name.size()) return false;
    static const uint16_t replaced[] = {1, 2, 3, 4, 6, 16, 17, 18, 21, 22};
    if (std::find(std::begin(replaced), std::end(replaced), r.nameId) != std::end(replaced)) continue;
    r.text = name.substr(offset, length);
    records.push_back(r);
  }
  const std::pair<uint16_t, std::string> names[] = {
      {1, family}, {2, "Regular"}, {3, family + " Regular"}, {4, family}, {6, family}};
  for (const auto& [id, text] : names) {
    records.push_back({1, 0, 0, id, text});                        // Macintosh, Roman, English
    records.push_back({3, 1, 0x409, id, Utf16BigEndian(text)});    // Windows, Unicode, English
  }
  std::sort(records.begin(), records.end(), [](const NameRecord& a, const NameRecord& b) {
    return std::tie(a.platform, a.encoding, a.language, a.nameId) < std::tie(b.platform, b.encoding, b.language, b.nameId);
  });
  out.clear();
  Write16(out, 0);
  Write16(out, static_cast<uint16_t>(records.size()));
  Write16(out, static_cast<uint16_t>(6 + records.size() * 12));
  std::string strings;
  for (const NameRecord& r : records) {
    Write16(out, r.platform);
    Write16(out, r.encoding);
    Write16(out, r.language);
    Write16(out, r.nameId);
    Write16(out, static_cast<uint16_t>(r.text.size()));
    Write16(out, static_cast<uint16_t>(strings.size()));
    strings += r.text;
  }
  out += strings;
  return true;
}

// Rebuilds a TrueType file with its "name" table replaced: tables in the
// order of the directory, each on a four-byte boundary with its checksum, and
// the whole-file checksum adjustment of "head" set afresh.
bool RenameFace(const std::string& font, const std::string& family, std::string& out) {
  if (font.size() < 12) return false;
  const uint16_t numTables = Read16(font, 4);
  if (12 + static_cast<size_t>(numTables) * 16 > font.size()) return false;
  std::vector<std::pair<uint32_t, std::string>> tables;
  bool renamed = false;
  for (uint16_t i = 0; i < numTables; ++i) {
    const size_t at = 12 + static_cast<size_t>(i) * 16;
    const uint32_t tag = Read32(font, at), offset = Read32(font, at + 8), length = Read32(font, at + 12);
    if (static_cast<size_t>(offset) + length > font.size()) return false;
    std::string data = font.substr(offset, length);
    if (tag == 0x6e616d65) {  // "name"
      std::string renamedTable;
      if (!RenameTable(data, family, renamedTable)) return false;
      data = renamedTable;
      renamed = true;
    }
    if (tag == 0x68656164 && data.size() >= 12) Set32(data, 8, 0);  // "head": adjustment counted as 0
    tables.emplace_back(tag, data);
  }
  if (!renamed) return false;
  out = font.substr(0, 12);
  size_t offset = 12 + tables.size() * 16;
  std::string body;
  size_t headAt = 0;
  for (const auto& [tag, data] : tables) {
    Write32(out, tag);
    Write32(out, TableChecksum(data));
    Write32(out, static_cast<uint32_t>(offset + body.size()));
    Write32(out, static_cast<uint32_t>(data.size()));
    if (tag == 0x68656164) headAt = offset + body.size();
    body += data;
    body.append((4 - body.size() % 4) % 4, '\0');
  }
  out += body;
  if (headAt) Set32(out, headAt + 8, 0xB1B0AFBA - TableChecksum(out));
  return true;
}

}  // namespace

// Rows: "font, path, source, family": the face file ("@face" for the one the
// build names) with its family name replaced.
bool MakeFont(const KitFile& file, const Options& options, std::string& bytes, std::string& error) {
  const Row& row = file.rows[0];
  if (row.args.size() < 2 || row.args[1].empty() || row.args[1].size() > 60) {
    error = "a font row needs a source and a family name";
    return false;
  }
  KitFile copy = file;
  copy.rows[0].args.resize(1);
  std::string font;
  if (!MakeCopy(copy, options, font, error)) return false;
  if (!RenameFace(font, row.args[1], bytes)) {
    error = "not a TrueType face with a name table";
    return false;
  }
  return true;
}

}  // namespace datakit
