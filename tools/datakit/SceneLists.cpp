// The scenes' file lists, written from the kit tables: a scene loads every
// picture and sound the tables make in its folder, so the tables name each
// of its files once and the build turns them into the lists the scene loads.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tools/datakit/Kit.h"

namespace datakit {

namespace {

// "scene9.tsv:12" -> "scene9"
std::string TableStem(const std::string& where) {
  const size_t dot = where.find(".tsv:");
  return dot == std::string::npos ? std::string() : where.substr(0, dot);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file name as a wide literal; false for a name the lists cannot spell.
bool WideLiteral(const std::string& name, std::string& literal) {
  literal = "L\"";
  for (const char c : name) {
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
    literal += c;
  }
  literal += '"';
  return true;
}

bool ParseId(const std::string& text, int& id) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0 || value > 99999999) return false;
  id = static_cast<int>(value);
  return true;
}

// A sound row's ids: "ids=A[,B...]" among its arguments, else the number its
// name is.
bool SoundIds(const KitFile& file, std::vector<int>& ids, std::string& error) {
  const Row& row = file.rows[0];
  for (const std::string& arg : row.args) {
    if (arg.compare(0, 4, "ids=") != 0) continue;
    size_t start = 4;
    while (start <= arg.size()) {
      const size_t comma = std::min(arg.find(',', start), arg.size());
      int id = 0;
      if (!ParseId(arg.substr(start, comma - start), id)) {
        error = row.where + ": " + arg + " is not a list of sound ids";
        return false;
      }
      ids.push_back(id);
      start = comma + 1;
    }
    return true;
  }
  const std::string name = BaseName(file.path);
  int id = 0;
  if (name.size() > 4 && ParseId(name.substr(0, name.size() - 4), id)) {
    ids.push_back(id);
    return true;
  }
  error = row.where + ": " + file.path + " needs its sound id (ids=N), its name is not a number";
  return false;
}

struct Lists {
  std::vector<std::string> pictures;  // initialisers of cScenePicture
  std::vector<std::string> sounds;    // initialisers of cSceneSound
};

void AddFile(const KitFile& file, Lists& lists, std::vector<std::string>& errors) {
  const std::string name = BaseName(file.path);
  std::string literal;
  if (!WideLiteral(name, literal)) {
    errors.push_back(file.rows[0].where + ": a scene file needs a plain ASCII name: " + file.path);
    return;
  }
  const std::string& k = file.kind;
  if (k == "png" || k == "jpg" || k == "dds") {
    lists.pictures.push_back("{" + literal + "}");
  } else if (k == "atlaspng" || k == "atlasjpg") {
    std::string xml;
    WideLiteral(name.substr(0, name.size() - 4) + ".xml", xml);
    lists.pictures.push_back("{" + literal + ", " + xml + "}");
  } else if (k == "ogg") {
    std::vector<int> ids;
    std::string error;
    if (!SoundIds(file, ids, error)) {
      errors.push_back(error);
      return;
    }
    // One file under several ids plays as that many sounds of their own
    // only when each is loaded strictly.
    const bool strict = ids.size() > 1;
    const std::string stem = name.substr(0, name.size() - 4);
    for (const int id : ids) {
      if (!strict && std::to_string(id) == stem) lists.sounds.push_back("{" + std::to_string(id) + "}");
      else lists.sounds.push_back("{" + std::to_string(id) + ", " + literal + (strict ? ", true}" : "}"));
    }
  }
}

void WriteArray(std::string& out, const char* type, const std::string& name, const std::vector<std::string>& items) {
  out += "constexpr " + std::string(type) + " " + name + "[] = {\n";
  for (const std::string& item : items) out += "    " + item + ",\n";
  out += "};\n";
}

}  // namespace

std::string SceneListsSource(const std::vector<KitFile>& files, std::vector<std::string>& errors) {
  // A scene's folder is the one its own table names after itself:
  // scene9.tsv makes data/scene9/ (and the bonus chapter's data/ce/scene80/).
  std::map<std::string, Lists> folders;
  for (const KitFile& file : files) {
    const std::string stem = TableStem(file.rows[0].where);
    const std::string folder = FolderOf(file.path);
    if (stem.compare(0, 5, "scene") == 0 && folder.size() > stem.size() + 1 &&
        folder.compare(folder.size() - stem.size() - 1, stem.size() + 1, stem + "/") == 0)
      folders[folder];
  }
  // Every picture and sound directly in such a folder, from whichever table
  // (the items' pick-up pictures lie in their scene's folder), in table order.
  for (const KitFile& file : files) {
    const auto found = folders.find(FolderOf(file.path));
    if (found != folders.end()) AddFile(file, found->second, errors);
  }

  std::string out =
      "// Made by the data kit generator (datakit --scene-lists) from its tables:\n"
      "// the pictures and sounds of each scene's folder. Not to be edited.\n"
      "#include \"game/scenes/common/SceneFiles.h\"\n\nnamespace {\n\n";
  std::string table = "constexpr cSceneFiles kFolders[] = {\n";
  int index = 0;
  for (const auto& [folder, lists] : folders) {
    std::string literal;
    WideLiteral(folder, literal);
    const std::string pictures = "kPictures" + std::to_string(index);
    const std::string sounds = "kSounds" + std::to_string(index);
    if (!lists.pictures.empty()) WriteArray(out, "cScenePicture", pictures, lists.pictures);
    if (!lists.sounds.empty()) WriteArray(out, "cSceneSound", sounds, lists.sounds);
    table += "    {" + literal + ", " + (lists.pictures.empty() ? "{}" : pictures) + ", " +
             (lists.sounds.empty() ? "{}" : sounds) + "},\n";
    ++index;
  }
  out += "\n" + table + "};\n\n}  // namespace\n\nstd::span<const cSceneFiles> SceneFileLists() { return kFolders; }\n";
  return out;
}

}  // namespace datakit
