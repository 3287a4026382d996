#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Where a typeface comes from. Fonts are asked for by a Windows face name
// ("Times New Roman") or by the family name of a TrueType file the program
// registered itself at run time.
struct FontFaceFile {
  std::string path;    // native path of the font file
  long index = 0;      // face within the file (collections hold several)
  bool italic = false;  // the face itself is italic; otherwise italic is slanted
  std::wstring family;
};

// Makes every face of a TrueType (or OpenType) file findable by its family
// name for the rest of the run, as adding a font resource does on Windows.
// Answers the number of faces added; 0 when the file is missing or not a
// font. Adding the same file twice registers it twice; each removal takes
// one registration back.
int AddFontFile(std::wstring_view path);
bool RemoveFontFile(std::wstring_view path);

// The face for a family name, letter case ignored: faces registered at run
// time first, then the system's stand-ins for the Windows faces ("Times New
// Roman" is Liberation Serif, which has the same metrics). With `italic` an
// italic face of the family is preferred. Empty when nothing matches.
std::optional<FontFaceFile> FindFontFace(std::wstring_view family, bool italic);

// The face used when a family is unknown (Windows substitutes one as well):
// the stand-in for "Times New Roman". Empty when even that is not installed.
std::optional<FontFaceFile> DefaultFontFace(bool italic);

// For the log when no face could be found for a family: the stand-in's file
// (the default's for a family the program does not know) and the folders it
// was looked for in: "LiberationSerif-Regular.ttf in /usr/share/fonts/...".
std::wstring StandInFilesSought(std::wstring_view family, bool italic);

// Tests: looks for the stand-in faces in these folders (each ending with
// "/") from now on; empty restores the distributions' folders.
void SetStandInFontFolders(std::vector<std::string> folders);

}  // namespace plat
