#pragma once

// The makers of each kind of kit file; each returns the file's bytes.

#include <ogg/ogg.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/Kit.h"

namespace datakit {

bool MakePicture(const KitFile& file, const Options& options, std::string& bytes, std::string& error);
bool MakeAtlasXml(const KitFile& file, std::string& bytes, std::string& error);
bool MakeTextTable(const KitFile& file, std::string& bytes, std::string& error);
bool MakePointList(const KitFile& file, std::string& bytes, std::string& error);
bool MakeCopy(const KitFile& file, const Options& options, std::string& bytes, std::string& error);
bool MakeFont(const KitFile& file, const Options& options, std::string& bytes, std::string& error);
bool MakeSound(const KitFile& file, std::string& bytes, std::string& error);
bool MakeVideo(const KitFile& file, const Options& options, std::string& bytes, std::string& error);

// A picture in memory: rows top to bottom, four bytes a pixel (R, G, B, A).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// How words are written. Bright: white with a dark outline, the look of a
// thing the player clicks (to take, to use something on, a way on) and of
// what a puzzle gives to read. Faint: pale letters, half see-through and
// without an outline, the look of decor that takes no click and of a
// picture's file name.
enum class Ink { kBright, kFaint };

// Draws `text` centred in the box in the largest size that fits, starting
// from `startSize` pixels (0: a third of the box's height, for words across
// a button; with n lines, a 3n-th). A '^' starts a new line. Each thread
// keeps its own FreeType face.
void DrawLabel(Image& image, const std::string& fontFile, const std::string& text, int x, int y, int w, int h,
               int startSize = 0, Ink ink = Ink::kBright);

// The plain shape of a picture: a panel (0), a disc (1) or a diamond (2), in
// a colour taken from the seed, on a transparent ground (or a dark one when
// opaque); shape -1 takes the shape from the seed too. On a transparent
// ground the fill has the given opacity (0..255); a see-through fill gets a
// light outline. An explicit colour (three values 0..255) replaces the seed's.
void DrawShape(Image& image, uint64_t seed, int x, int y, int w, int h, bool opaqueGround, int shape = -1,
               int fillAlpha = 255, const int* rgb = nullptr);

// The colour a picture's name says ("radioGreenLight", "ball_red"): true with
// it when the name's words hold one colour word; false, unchanged, when they
// hold none or two different ones.
bool ColourOfName(const std::string& name, int& red, int& green, int& blue);

// The picture's name, small and faint, in the top-left corner of the box.
void DrawCornerLabel(Image& image, const std::string& fontFile, const std::string& text, int x, int y, int w, int h);

// The pointer shapes "pointer=KIND" names: arrow (the plain pointer, its tip
// in the top-left corner), north, northeast, east, southeast, south,
// southwest, west, northwest (ways on and back, the tutorial's arrows), look and flippedlook (a magnifying glass), hand and
// grab (taking), finger and press (using), gears (operating). Frame k of an
// animation moves an arrow k steps its way, widens the glass, turns the gear.
bool IsPointerKind(const std::string& kind);
void DrawPointer(Image& image, const std::string& kind, int frame, const int* rgb);

// Appends one Ogg page (header, then body) to a file being built in memory.
void AppendPage(std::string& bytes, const ogg_page& page);

}  // namespace datakit
