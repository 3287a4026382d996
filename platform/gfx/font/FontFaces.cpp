#include "platform/gfx/font/FontFaces.h"

#include <sys/stat.h>

#include <vector>

#include "platform/gfx/font/FreeTypeLibrary.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

namespace plat {
namespace {

struct Registration {
  std::string path;                 // native path, as given to FreeType
  std::vector<FontFaceFile> faces;  // every face the file holds
};

std::vector<Registration>& Registrations() {
  static std::vector<Registration> list;
  return list;
}

// The Windows faces the game asks for and the free faces with the same
// metrics that stand in for them.
struct StandIn {
  const wchar_t* family;
  const char* regular;
  const char* italic;
};
constexpr StandIn kStandIns[] = {
    {L"Times New Roman", "LiberationSerif-Regular.ttf", "LiberationSerif-Italic.ttf"},
    {L"Arial", "LiberationSans-Regular.ttf", "LiberationSans-Italic.ttf"},
    {L"Courier New", "LiberationMono-Regular.ttf", "LiberationMono-Italic.ttf"},
};

// Where distributions install the Liberation faces.
std::vector<std::string> DistributionFolders() {
  return {
      "/usr/share/fonts/truetype/liberation/",
      "/usr/share/fonts/liberation/",
      "/usr/share/fonts/liberation-fonts/",
      "/usr/share/fonts/TTF/",
  };
}

std::vector<std::string>& StandInFolders() {
  static std::vector<std::string> folders = DistributionFolders();
  return folders;
}

// The stand-in a family is drawn with: its own, else the default's.
const StandIn& StandInOf(std::wstring_view family) {
  for (const StandIn& standIn : kStandIns) {
    if (EqualNoCase(family, standIn.family)) return standIn;
  }
  return kStandIns[0];
}

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<FontFaceFile> StandInFile(const StandIn& standIn, bool italic) {
  for (const std::string& folder : StandInFolders()) {
    if (italic) {
      const std::string path = folder + standIn.italic;
      if (IsFile(path)) return FontFaceFile{path, 0, true, standIn.family};
    }
    const std::string path = folder + standIn.regular;
    if (IsFile(path)) return FontFaceFile{path, 0, false, standIn.family};
  }
  return std::nullopt;
}

// Reads the family name and style of every face in the file.
std::vector<FontFaceFile> ReadFaces(const std::string& path) {
  std::vector<FontFaceFile> faces;
  const std::shared_ptr<cFreeTypeLibrary> library = cFreeTypeLibrary::Get();
  if (!library || !IsFile(path)) return faces;
  const FontBytes bytes = ReadFontFile(path);
  if (!bytes) return faces;
  long count = 1;
  for (long index = 0; index < count; ++index) {
    FT_Face face = nullptr;
    if (OpenMemoryFace(library->Handle(), bytes, index, &face) != 0) break;
    count = face->num_faces;
    // Only scalable faces can be drawn at the heights the game asks for.
    if (face->family_name != nullptr && FT_IS_SCALABLE(face)) {
      FontFaceFile file;
      file.path = path;
      file.index = index;
      file.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
      file.family = FromUtf8(face->family_name);
      faces.push_back(std::move(file));
    }
    FT_Done_Face(face);
  }
  return faces;
}

}  // namespace

int AddFontFile(std::wstring_view path) {
  Registration registration;
  registration.path = NativePath(path);
  registration.faces = ReadFaces(registration.path);
  const int added = static_cast<int>(registration.faces.size());
  if (added > 0) Registrations().push_back(std::move(registration));
  return added;
}

bool RemoveFontFile(std::wstring_view path) {
  const std::string native = NativePath(path);
  std::vector<Registration>& list = Registrations();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->path == native) {
      list.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

std::optional<FontFaceFile> FindFontFace(std::wstring_view family, bool italic) {
  // The newest registration wins, as a font added later hides an older one.
  const FontFaceFile* other = nullptr;  // the family in the other style
  const std::vector<Registration>& list = Registrations();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    for (const FontFaceFile& face : it->faces) {
      if (!EqualNoCase(face.family, family)) continue;
      if (face.italic == italic) return face;
      if (other == nullptr) other = &face;
    }
  }
  if (other != nullptr) return *other;
  for (const StandIn& standIn : kStandIns) {
    if (EqualNoCase(family, standIn.family)) return StandInFile(standIn, italic);
  }
  return std::nullopt;
}

std::optional<FontFaceFile> DefaultFontFace(bool italic) { return StandInFile(kStandIns[0], italic); }

std::wstring StandInFilesSought(std::wstring_view family, bool italic) {
  const StandIn& standIn = StandInOf(family);
  std::string text = italic ? std::string(standIn.italic) + " or " + standIn.regular : standIn.regular;
  const std::vector<std::string>& folders = StandInFolders();
  for (size_t i = 0; i < folders.size(); ++i) text += (i == 0 ? " in " : ", ") + folders[i];
  return FromUtf8(text);
}

void SetStandInFontFolders(std::vector<std::string> folders) {
  StandInFolders() = folders.empty() ? DistributionFolders() : std::move(folders);
}

}  // namespace plat
