#pragma once

// The data kit generator: reads the kit tables and writes the placeholder data
// folder they describe. Shared by the datakit program and its tests.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace datakit {

// One row of a kit table, after its braces are expanded: the kind, the path
// under the output folder and the remaining columns.
struct Row {
  std::string kind;
  std::string path;
  std::vector<std::string> args;
  std::string where;  // "table.tsv:12", for messages
};

// Every row that makes one output file, in table order (a text table or a
// point list collects one row per key or section).
struct KitFile {
  std::string kind;
  std::string path;
  std::vector<Row> rows;
  std::string made;  // content written before the makers run (the guide), part of the fingerprint
};

// Reads every "*.tsv" of a folder in name order. Lines are tab-separated
// columns "kind, path, arguments..."; "#" starts a comment line. A path may
// hold "{a..b}" (numbers, ascending or descending) and "{x,y,z}" groups,
// which expand into one row each. Errors are appended to `errors`.
std::vector<KitFile> ReadTables(const std::string& folder, std::vector<std::string>& errors);
// Gives every picture of items.tsv that shows an item (its icon, its close-up
// picture) the item's name as its label, as the kit draws them; the item
// rows come from the game's item table source.
void LabelItemPictures(std::vector<KitFile>& files, const std::string& itemTable);

// The C++ source of every scene's file lists (SceneFileLists() of
// game/scenes/common/SceneFiles.h): the pictures and sounds the tables make
// directly in each folder that a table "sceneN.tsv" names after itself
// ("data/sceneN/", "data/ce/sceneN/"), in table order. A sound loads under
// the number its name is, or under the ids of its "ids=A[,B...]" argument
// (several: each loaded strictly, so that they play over one another).
// Errors are appended to `errors`.
std::string SceneListsSource(const std::vector<KitFile>& files, std::vector<std::string>& errors);

// Writes `bytes` to `target` beside it first and renames over it, so that
// an interrupted run never leaves half a file that a later run would take
// as done. False when the file could not be written.
bool WriteAtomic(const std::filesystem::path& target, const std::string& bytes);

// Expands the brace groups of one column.
std::vector<std::string> ExpandBraces(const std::string& text);

struct Options {
  std::string tables;     // folder of the tables (and of the files "copy" rows name)
  std::string out;        // the data folder to fill
  std::string labelFont;  // TrueType face that writes names on pictures
  std::string faceFont;   // TrueType face copied for "@face" sources
  std::string playthrough;  // folder of the playthrough scripts and road.list (the guide)
  std::string itemTable;    // the game's item table source (item ids for the guide)
  int jobs = 0;           // worker threads; 0 = one per processor
  // Part of every file's fingerprint: the datakit program passes a hash of
  // itself, so that a changed generator makes every file again.
  std::string generatorStamp;
};

struct Result {
  int written = 0;    // files generated in this run
  int unchanged = 0;  // files skipped because their rows did not change
  int removed = 0;    // files of an earlier run that no table names any more
  std::vector<std::string> errors;
};

// Generates the kit. Only files whose rows (or the generator) changed since
// the last run are written; each is written to a temporary file and renamed.
Result Generate(const Options& options);

// The bytes of one file of the kit; false with a message on a bad row.
bool MakeFile(const KitFile& file, const Options& options, std::string& bytes, std::string& error);

// A labelled place a picture row draws into its picture: a box of what the
// art shows ("part=") or an outline round a place the player clicks
// ("spot="), in the picture's pixels (y down) with its words; of a spot that
// runs on past the picture's top or bottom edge, the share drawn on it.
struct DrawnPlace {
  int x = 0, y = 0, width = 0, height = 0;
  std::string words;
  bool outline = false;  // a spot's outline (a place to click), not a box
};
// The places of a picture row, in row order; none for a bad row.
std::vector<DrawnPlace> DrawnPlaces(const Row& row);
// The part of its picture a row of one cell draws with "show=", in the
// picture's pixels; empty when it draws all of it (no "show=", the whole
// size, cells) or for a bad row.
DrawnPlace ShownPlace(const Row& row);

// The words a picture row writes large (its label, its parts' and spots'
// words), each with the box its letters take in the picture's pixels, as
// written in the face of `fontFile`; none for a bad row.
struct DrawnWords {
  int x = 0, y = 0, width = 0, height = 0;
  std::string words;
  bool faint = false;  // written faintly: decor, not a thing to click
};
std::vector<DrawnWords> WordsDrawn(const Row& row, const std::string& fontFile);

// Helpers shared by the makers.
uint64_t Hash(const std::string& text, uint64_t seed = 1469598103934665603ull);
bool ParseSize(const std::string& text, int& width, int& height);  // "256x128"
std::string BaseName(const std::string& path);
std::string ReadableText(const std::string& key);  // "horn_left" -> "Horn left"

}  // namespace datakit
