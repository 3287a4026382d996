#include "tools/datakit/Kit.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>

#include "platform/system/Thread.h"
#include "tools/datakit/Guide.h"
#include "tools/datakit/Makers.h"

namespace fs = std::filesystem;

namespace datakit {

namespace {

// Raise when a maker's output changes, so every file is made again.
constexpr const char* kGeneratorVersion = "datakit-2";
constexpr const char* kManifestName = ".datakit-manifest";

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> columns;
  std::string column;
  std::istringstream in(line);
  while (std::getline(in, column, '\t')) columns.push_back(column);
  while (!columns.empty() && columns.back().empty()) columns.pop_back();
  return columns;
}

// Numbers keep the width of the range's first bound when it has leading zeros
// ("{01..16}" gives 01, 02, ...).
std::vector<std::string> ExpandGroup(const std::string& inner) {
  std::vector<std::string> items;
  const size_t dots = inner.find("..");
  // A list whose items are ranges or numbers ("{1..3,7,9..10}").
  if (dots != std::string::npos && inner.find(',') != std::string::npos) {
    std::string part;
    std::istringstream in(inner);
    while (std::getline(in, part, ','))
      for (std::string& item : ExpandGroup(part)) items.push_back(std::move(item));
    return items;
  }
  if (dots != std::string::npos) {
    const std::string a = inner.substr(0, dots), b = inner.substr(dots + 2);
    char* endA = nullptr;
    char* endB = nullptr;
    const long from = std::strtol(a.c_str(), &endA, 10), to = std::strtol(b.c_str(), &endB, 10);
    // Bounds far apart (or beyond what strtol holds) are left as written.
    constexpr long kMaxBound = 1000000000L;
    const auto inRange = [](long n) { return n >= -kMaxBound && n <= kMaxBound; };
    if (a.empty() || b.empty() || *endA || *endB || !inRange(from) || !inRange(to) || std::labs(to - from) > 100000)
      return {"{" + inner + "}"};
    const int width = (a.size() > 1 && a[0] == '0') ? static_cast<int>(a.size()) : 0;
    const long step = from <= to ? 1 : -1;
    for (long n = from;; n += step) {
      std::string s = std::to_string(n);
      if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
      items.push_back(s);
      if (n == to) break;
    }
    return items;
  }
  std::string item;
  std::istringstream in(inner);
  while (std::getline(in, item, ',')) items.push_back(item);
  if (!inner.empty() && inner.back() == ',') items.push_back("");
  return items;
}

std::string RowKey(const KitFile& file, const Options& options) {
  std::string key = kGeneratorVersion;
  key += '\n' + options.generatorStamp;
  key += '\n' + file.kind + '\n' + file.path;
  for (const Row& row : file.rows) {
    key += '\n';
    for (const std::string& arg : row.args) key += arg + '\t';
  }
  // Pictures depend on the face that writes their names, copies on their source.
  if (file.kind == "png" || file.kind == "jpg" || file.kind == "dds" || file.kind == "cur" || file.kind == "bmp" ||
      file.kind == "ogv")
    key += "\nlabel:" + options.labelFont;
  if ((file.kind == "copy" || file.kind == "font") && !file.rows.empty() && !file.rows[0].args.empty()) {
    std::string source = file.rows[0].args[0];
    source = source == "@face" ? options.faceFont : options.tables + "/" + source;
    std::ifstream in(source, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    key += "\ncopy:" + std::to_string(Hash(content.str()));
  }
  if (!file.made.empty()) key += "\nmade:" + std::to_string(Hash(file.made));
  return key;
}

std::map<std::string, std::string> ReadManifest(const std::string& path) {
  std::map<std::string, std::string> manifest;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) manifest[line.substr(tab + 1)] = line.substr(0, tab);
  }
  return manifest;
}

std::string HexHash(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

bool SafeRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  return path.rfind("data/", 0) == 0;
}

// Folders take the first spelling the tables give them: a row that names a
// folder in other letter case ("data/UI/x.png" after "data/ui/...") lands in
// the same folder, which the program finds without regard to case. Two
// folders differing only in case would not survive a copy to a file system
// that ignores case.
std::string FolderSpelling(const std::string& path, std::map<std::string, std::string>& folders) {
  std::string result;
  size_t start = 0;
  for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
    std::string folder = result + path.substr(start, slash - start);
    std::string lower = folder;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    auto found = folders.emplace(lower, folder).first;
    result = found->second + "/";
    start = slash + 1;
  }
  return result + path.substr(start);
}

}  // namespace

bool WriteAtomic(const fs::path& target, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  const fs::path temp = target.string() + ".datakit-tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(temp, target, ec);
  return !ec;
}

uint64_t Hash(const std::string& text, uint64_t seed) {
  uint64_t h = seed;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0 && width <= 8192 &&
         height <= 8192;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReadableText(const std::string& key) {
  std::string text;
  for (size_t i = 0; i < key.size(); ++i) {
    char c = key[i];
    if (c == '_' || c == '-') c = ' ';
    // "cantusetip0" reads "Cantusetip 0": a blank before the trailing number.
    if (i > 0 && std::isdigit(static_cast<unsigned char>(c)) && std::isalpha(static_cast<unsigned char>(key[i - 1])))
      text += ' ';
    text += c;
  }
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::vector<std::string> ExpandBraces(const std::string& text) {
  const size_t open = text.find('{');
  if (open == std::string::npos) return {text};
  const size_t close = text.find('}', open);
  if (close == std::string::npos) return {text};
  std::vector<std::string> result;
  const std::string head = text.substr(0, open);
  for (const std::string& item : ExpandGroup(text.substr(open + 1, close - open - 1)))
    for (const std::string& tail : ExpandBraces(text.substr(close + 1))) result.push_back(head + item + tail);
  return result;
}

std::vector<KitFile> ReadTables(const std::string& folder, std::vector<std::string>& errors) {
  std::vector<fs::path> tables;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".tsv") tables.push_back(entry.path());
  if (ec) errors.push_back("cannot read the table folder " + folder);
  std::sort(tables.begin(), tables.end());

  std::vector<KitFile> files;
  std::map<std::string, size_t> byPath;
  std::map<std::string, std::string> folders;
  auto add = [&](const std::string& kind, const std::string& path, const Row& row) {
    auto found = byPath.find(path);
    if (found == byPath.end()) {
      byPath[path] = files.size();
      files.push_back({kind, path, {row}, {}});
    } else if (files[found->second].kind != kind || (kind != "text" && kind != "points" && kind != "guide")) {
      errors.push_back(row.where + ": " + path + " is already made by another row");
    } else {
      files[found->second].rows.push_back(row);
    }
  };

  static const std::set<std::string> kinds = {"png", "jpg",  "bmp", "dds",    "cur",  "atlas", "text",
                                              "points", "copy", "font", "ogg", "ogv", "guide"};
  for (const fs::path& table : tables) {
    std::ifstream in(table);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      const std::vector<std::string> columns = SplitTabs(line);
      const std::string where = table.filename().string() + ":" + std::to_string(number);
      if (columns.size() < 2 || !kinds.count(columns[0])) {
        errors.push_back(where + ": unknown kind or missing path");
        continue;
      }
      // Braces expand in every column; the rows are every combination, so
      // "points data/scene{1,2}/emitter.txt emitter{0..7} 8" makes 16 sections.
      std::vector<std::vector<std::string>> combos{{}};
      for (size_t i = 1; i < columns.size(); ++i) {
        std::vector<std::vector<std::string>> grown;
        for (const auto& combo : combos)
          for (const std::string& item : ExpandBraces(columns[i])) {
            grown.push_back(combo);
            grown.back().push_back(item);
          }
        combos.swap(grown);
      }
      for (const auto& combo : combos) {
        Row row;
        row.kind = columns[0];
        row.path = FolderSpelling(combo[0], folders);
        row.where = where;
        row.args.assign(combo.begin() + 1, combo.end());
        if (!SafeRelativePath(row.path)) {
          errors.push_back(where + ": path must stay under data/: " + row.path);
          continue;
        }
        if (row.kind == "atlas") {
          // An atlas picture is a PNG unless its path names a JPEG ("flame.jpg").
          const bool jpeg = row.path.size() > 4 && row.path.compare(row.path.size() - 4, 4, ".jpg") == 0;
          const std::string stem = jpeg ? row.path.substr(0, row.path.size() - 4) : row.path;
          add(jpeg ? "atlasjpg" : "atlaspng", jpeg ? row.path : stem + ".png", row);
          add("atlasxml", stem + ".xml", row);
        } else {
          add(row.kind, row.path, row);
        }
      }
    }
  }
  return files;
}

bool MakeFile(const KitFile& file, const Options& options, std::string& bytes, std::string& error) {
  const std::string& k = file.kind;
  if (k == "png" || k == "jpg" || k == "bmp" || k == "dds" || k == "cur" || k == "atlaspng" || k == "atlasjpg") {
    return MakePicture(file, options, bytes, error);
  }
  if (k == "atlasxml") return MakeAtlasXml(file, bytes, error);
  if (k == "text") return MakeTextTable(file, bytes, error);
  if (k == "points") return MakePointList(file, bytes, error);
  if (k == "copy") return MakeCopy(file, options, bytes, error);
  if (k == "font") return MakeFont(file, options, bytes, error);
  if (k == "ogg") return MakeSound(file, bytes, error);
  if (k == "ogv") return MakeVideo(file, options, bytes, error);
  if (k == "guide") {
    bytes = file.made;
    return true;
  }
  error = "unknown kind " + k;
  return false;
}

namespace {

// An item's picture says the item's name as the game shows it: its text in
// the name table of the item set beside it ("data/globalv/text.txt" names
// "data/globalv/mallet.png"), line breaks read as blanks.
// Every name of the kit's item name tables: set folder plus key -> name.
std::map<std::string, std::string> ItemNames(const std::vector<KitFile>& files) {
  std::map<std::string, std::string> names;
  for (const KitFile& f : files) {
    constexpr std::string_view kTable = "/text.txt";
    if (f.kind != "text" || !f.path.ends_with(kTable)) continue;
    const std::string folder = f.path.substr(0, f.path.size() - kTable.size() + 1);
    for (const Row& row : f.rows) {
      if (row.args.empty()) continue;
      std::string name = row.args.size() > 1 && !row.args[1].empty() ? row.args[1] : ReadableText(row.args[0]);
      std::replace(name.begin(), name.end(), '^', ' ');
      names[folder + row.args[0]] = name;
    }
  }
  return names;
}

}  // namespace

void LabelItemPictures(std::vector<KitFile>& files, const std::string& itemTable) {
  std::map<std::string, std::string> names = ItemNames(files);  // path without extension -> name
  // An icon named otherwise than its item's key ("dryer.png" of "airblower")
  // takes the key's name, as the game's item table pairs them.
  // The reward tip's picture of an item says its name too, faintly: the tip
  // names the item below it, and the picture takes no click (nor does it as
  // it flies to the bar when the item is taken).
  std::set<std::string> closeUps;
  for (const ItemRow& row : ReadItemRows(itemTable)) {
    const auto name = names.find(row.folder + row.key);
    if (name == names.end()) continue;
    const std::string icon = row.folder + row.icon.substr(0, row.icon.rfind('.'));
    if (!names.count(icon)) names[icon] = name->second;
    if (row.picture.empty()) continue;
    const std::string picture = "data/" + row.picture.substr(0, row.picture.rfind('.'));
    names.emplace(picture, name->second);
    if (picture != icon) closeUps.insert(picture);
  }
  for (KitFile& f : files) {
    if (f.kind != "png" || f.rows.empty() || f.rows[0].where.rfind("items.tsv", 0) != 0) continue;
    const std::string path = f.path.substr(0, f.path.rfind('.'));
    const auto name = names.find(path);
    if (name == names.end()) continue;
    f.rows[0].args.push_back("label=" + name->second);
    if (closeUps.count(path)) f.rows[0].args.push_back("words=faint");
  }
}

namespace {

// The guide is written from files outside the tables (the scripts), so it is
// made here and its content is part of its fingerprint.
void WriteGuides(std::vector<KitFile>& files, const Options& options, std::vector<std::string>& errors) {
  GuideItems items;
  bool itemsRead = false;
  for (KitFile& f : files) {
    if (f.kind != "guide") continue;
    if (!itemsRead) items = ReadItemIds(options.itemTable, ItemNames(files)), itemsRead = true;
    std::string error;
    if (!BuildGuide(f, options, items, f.made, error)) errors.push_back(f.rows[0].where + ": " + f.path + ": " + error);
  }
}

}  // namespace

Result Generate(const Options& options) {
  Result result;
  std::vector<KitFile> files = ReadTables(options.tables, result.errors);
  LabelItemPictures(files, options.itemTable);
  WriteGuides(files, options, result.errors);
  const fs::path out(options.out);
  std::error_code ec;
  fs::create_directories(out, ec);

  const std::map<std::string, std::string> old = ReadManifest((out / kManifestName).string());
  std::map<std::string, std::string> manifest;
  std::vector<size_t> todo;
  std::vector<std::string> hashes(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    // The path relative to the data folder: rows name it from "data/".
    const std::string relative = files[i].path.substr(5);
    hashes[i] = HexHash(Hash(RowKey(files[i], options)));
    auto found = old.find(relative);
    if (found != old.end() && found->second == hashes[i] && fs::exists(out / relative)) {
      manifest[relative] = hashes[i];
      ++result.unchanged;
    } else {
      todo.push_back(i);
    }
  }

  // Files that an earlier run made and no table names any more.
  std::set<std::string> named;
  for (const KitFile& f : files) named.insert(f.path.substr(5));
  for (const auto& [relative, hash] : old)
    if (!named.count(relative) && fs::remove(out / relative, ec)) ++result.removed;

  std::mutex lock;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t n = next++; n < todo.size(); n = next++) {
      const KitFile& file = files[todo[n]];
      std::string bytes, error;
      const bool made = MakeFile(file, options, bytes, error);
      const std::string relative = file.path.substr(5);
      const bool stored = made && WriteAtomic(out / relative, bytes);
      std::lock_guard<std::mutex> guard(lock);
      if (!made) {
        result.errors.push_back(file.rows[0].where + ": " + file.path + ": " + error);
      } else if (!stored) {
        result.errors.push_back(file.path + ": cannot write");
      } else {
        manifest[relative] = hashes[todo[n]];
        ++result.written;
      }
    }
  };
  int jobs = options.jobs > 0 ? options.jobs : plat::UsableProcessors();
  jobs = std::clamp(jobs, 1, 64);
  std::vector<std::thread> workers;
  for (int j = 1; j < jobs; ++j) workers.emplace_back(work);
  work();
  for (auto& worker : workers) worker.join();

  std::string text;
  for (const auto& [relative, hash] : manifest) text += hash + "\t" + relative + "\n";
  if (!WriteAtomic(out / kManifestName, text)) result.errors.push_back("cannot write the manifest");
  return result;
}

}  // namespace datakit
