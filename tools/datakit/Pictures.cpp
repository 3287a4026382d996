// Pictures of the kit: PNG, JPEG, DDS and cursor files, and atlas descriptions.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/CursorFile.h"
#include "tools/datakit/Makers.h"

namespace datakit {

namespace {

// One labelled cell of a strip that the game scrolls to uneven offsets (a
// counter's digits): its top row and what it says.
struct StripMark {
  int y = 0;
  std::string label;
};

// A thing the real art draws into a backdrop, where the scene relies on the
// player seeing it (a closed box that a step opens): a labelled box.
// A place the player clicks that has no picture of its own (a door in the
// wall, a spot that opens a close-up) is an outline with its words instead,
// the backdrop left showing through.
struct PicturePart {
  int width = 0, height = 0, x = 0, y = 0;
  int rgb[3] = {-1, -1, -1};  // its own colour, where its words name one
  std::string label;
  bool outline = false;  // "spot=": an outline, not a box
};

// What one cell of a strip or atlas shows, where a puzzle reads it (which
// kind a tile is, what colour a piece has): its words written large, in its
// own colour when one is given.
struct CellLook {
  int cell = 0;
  int rgb[3] = {-1, -1, -1};
  std::string label;
};

// A line out from a point, as a dial's scale draws it: about (x, y), from
// `from` to `to` pixels out at `degrees` clockwise from straight up, with
// its words past its end.
struct Spoke {
  int x = 0, y = 0, from = 0, to = 0, degrees = 0;
  std::string label;
};

// A clear window cut through the picture (a cover that shows one digit of
// the wheel behind it).
struct Hole {
  int width = 0, height = 0, x = 0, y = 0;
};

// Picture arguments: "WxH" and optional "cells=WxH:N" (a grid of N numbered
// cells, the layout of animation strips and atlases), "hotspot=X,Y",
// "show=WxH" (the part the layout shows, centred; the rest stays clear),
// "fill=N" (the fill's opacity in percent, for art that is mostly
// see-through: panels, overlays, lights), "edge=dark" (a dark rim around
// the shape, for pointers, which must show over rooms of any colour),
// "blend=multiply" (white around the shape and no name: the game multiplies
// the picture onto the room), "name=none" (no file name in the corner: a
// tile the player sees by the dozen, where one name on each reads as noise),
// "label=Words" (written large across the shape: what a button does, where
// the real art says it), "words=faint" (its label, parts and cells written
// faintly: decor the player sees but does not click), any number of
// "part=WxH@X,Y:label" (a labelled box drawn into the picture),
// "marks=H:label@Y,..." (only labelled cells H pixels high at the rows a
// scrolled strip shows, clear between them), "clip=X,Y/X,Y/X,Y..." (the
// picture drawn only inside the polygon through these pixels, with a light
// rim along it: a button that takes its clicks in a slanted outline shows
// that outline) and, for
// atlases, "place=C:P" or "place=C:P:mirror" (each frame's cut offset puts
// its cell on a grid of C columns P pixels apart, all frames sharing one
// origin; mirrored, frame k lies in the grid's row k / C and column
// C - 1 - k % C) or "cut=X,Y:WxH" (every frame was cut from a picture of
// W x H pixels at X, Y: a strip drawn from the design area's corner shows
// its frames in place), or "cut=X,Y>X2,Y2:WxH" (the frames were cut at
// corners evenly apart from X, Y for the first to X2, Y2 for the last: a
// coin that runs up a track, a drop that falls).
struct PictureArgs {
  int width = 0, height = 0;
  int cellW = 0, cellH = 0, cells = 0;
  int hotX = 0, hotY = 0;
  int showW = 0, showH = 0;
  int showX = -1, showY = -1;  // top-left of the shown part; -1: centred
  int fill = 100;
  int band = 0;        // the frame's band in pixels; 0: an eighth of the shorter side
  int red = -1, green = -1, blue = -1;  // "color=R,G,B"; -1: a colour from the name
  bool frame = false;  // "shape=frame": only a band along the edges (overlays)
  bool disc = false;   // "shape=disc": a round shape (a dial, a turning disc)
  bool glow = false;   // "shape=glow": a light's round glow, fading from its middle to nothing
  bool darkEdge = false;  // "edge=dark"
  bool unnamed = false;   // "name=none": no file name in the corner
  bool faintWords = false;  // "words=faint": its label, parts and cells written faintly (decor)
  std::string pointer;    // "pointer=KIND": one of the pointer's shapes
  bool multiply = false;  // "blend=multiply"
  std::string label;      // "label=Words"
  int placeColumns = 0, placePitch = 0;  // "place=C:P": frames placed on a grid by their cut offsets
  bool placeMirror = false;
  int cutX = -1, cutY = -1, cutW = 0, cutH = 0;  // "cut=X,Y:WxH": every frame's cut offset and untrimmed size
  int cutEndX = -1, cutEndY = -1;                 // "cut=X,Y>X2,Y2:WxH": the last frame's cut offset
  std::vector<PicturePart> parts;
  std::vector<CellLook> cellLooks;
  std::vector<Spoke> spokes;
  std::vector<Hole> holes;
  std::vector<std::pair<float, float>> clip;  // "clip=X,Y/X,Y/...": drawn only inside this polygon
  int markHeight = 0;  // "marks=H:label@Y,...": cells H pixels high at the rows the game scrolls to
  std::vector<StripMark> marks;
};

// The part "show" draws of a box of `width` x `height` pixels (the whole
// picture, or one cell of a strip): the shown size, at its X, Y or centred,
// kept inside the box; the whole box without "show".
struct ShownPart {
  int x, y, w, h;
};
ShownPart Shown(const PictureArgs& args, int width, int height) {
  const int w = args.showW > 0 ? std::min(args.showW, width) : width;
  const int h = args.showH > 0 ? std::min(args.showH, height) : height;
  return {args.showX >= 0 ? std::min(args.showX, width - w) : (width - w) / 2,
          args.showY >= 0 ? std::min(args.showY, height - h) : (height - h) / 2, w, h};
}

// How a picture row is drawn: the first of these its arguments ask for.
// Only a plain picture writes its "label" over the whole of its shown part.
enum class Look { kPointer, kStrip, kCells, kFrame, kGlow, kClear, kPlain };
Look LookOf(const PictureArgs& args, bool opaque) {
  if (!args.pointer.empty()) return Look::kPointer;
  if (!args.marks.empty()) return Look::kStrip;
  if (args.cells > 0) return Look::kCells;
  if (args.frame) return Look::kFrame;
  if (args.glow) return Look::kGlow;
  if (args.fill == 0 && !opaque) return Look::kClear;
  return Look::kPlain;
}

// A JPEG or BMP has no clear pixels.
bool IsOpaqueKind(const std::string& kind) { return kind == "jpg" || kind == "bmp"; }

// "marks=H:label@Y,label@Y,...": each cell spans the picture's width and H
// rows from Y, and must lie inside the picture.
bool ParseMarks(const std::string& a, PictureArgs& args) {
  const size_t colon = a.find(':');
  if (colon == std::string::npos || std::sscanf(a.c_str(), "marks=%d", &args.markHeight) != 1 || args.markHeight < 4)
    return false;
  size_t from = colon + 1;
  while (from <= a.size()) {
    const size_t comma = std::min(a.find(',', from), a.size());
    const std::string mark = a.substr(from, comma - from);
    const size_t at = mark.rfind('@');
    StripMark m;
    if (at == std::string::npos || at == 0 || std::sscanf(mark.c_str() + at + 1, "%d", &m.y) != 1 || m.y < 0 ||
        m.y + args.markHeight > args.height)
      return false;
    m.label = mark.substr(0, at);
    args.marks.push_back(m);
    from = comma + 1;
  }
  return !args.marks.empty();
}

// "name=WxH@X,Y...": the box after the argument's name, inside the picture.
// A spot may run on past the picture's top or bottom edge onto the picture
// stacked there (a door standing over both halves of a room's backdrop):
// each picture gives the whole box in its own pixels and draws its share.
// "clip=X,Y/X,Y/X,Y...": three or more corners, each inside the picture.
bool ParseClip(const std::string& a, PictureArgs& args) {
  std::stringstream corners(a.substr(5));
  std::string corner;
  while (std::getline(corners, corner, '/')) {
    float x = 0.0f, y = 0.0f;
    char end = 0;
    if (std::sscanf(corner.c_str(), "%f,%f%c", &x, &y, &end) != 2 || x < 0.0f || y < 0.0f ||
        x > float(args.width) || y > float(args.height))
      return false;
    args.clip.emplace_back(x, y);
  }
  return args.clip.size() >= 3;
}

bool ParseBox(const std::string& a, const PictureArgs& args, int& width, int& height, int& x, int& y,
              bool mayRunOn = false) {
  const size_t from = a.find('=') + 1, at = a.find('@');
  return at != std::string::npos && at > from && ParseSize(a.substr(from, at - from), width, height) &&
         std::sscanf(a.c_str() + at + 1, "%d,%d", &x, &y) == 2 && x >= 0 && x + width <= args.width &&
         (mayRunOn ? y < args.height && y > -height : y >= 0 && y + height <= args.height);
}

bool ParsePart(const std::string& a, const PictureArgs& args, PicturePart& part) {
  const size_t at = a.find('@'), colon = a.find(':');
  if (at == std::string::npos || colon == std::string::npos || colon < at) return false;
  if (!ParseBox(a, args, part.width, part.height, part.x, part.y, part.outline)) return false;
  part.label = a.substr(colon + 1);
  // "part=WxH@X,Y:R,G,B:Words": a box of that colour.
  int r = 0, g = 0, b = 0, used = 0;
  if (std::sscanf(part.label.c_str(), "%d,%d,%d:%n", &r, &g, &b, &used) == 3 && used > 0) {
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return false;
    part.rgb[0] = r, part.rgb[1] = g, part.rgb[2] = b;
    part.label = part.label.substr(size_t(used));
  }
  return !part.label.empty();
}

// "cell=K:Words" or "cell=K:R,G,B:Words" (words may be left out after a colour).
bool ParseCellLook(const std::string& a, const PictureArgs& args, CellLook& look) {
  const size_t colon = a.find(':');
  if (colon == std::string::npos || std::sscanf(a.c_str(), "cell=%d", &look.cell) != 1 || look.cell < 0 ||
      look.cell >= args.cells)
    return false;
  std::string rest = a.substr(colon + 1);
  int r = 0, g = 0, b = 0, used = 0;
  if (std::sscanf(rest.c_str(), "%d,%d,%d%n", &r, &g, &b, &used) == 3 &&
      (size_t(used) == rest.size() || rest[size_t(used)] == ':')) {
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return false;
    look.rgb[0] = r, look.rgb[1] = g, look.rgb[2] = b;
    rest = size_t(used) < rest.size() ? rest.substr(size_t(used) + 1) : std::string();
    look.label = rest;
    return true;
  }
  look.label = rest;
  return !rest.empty();
}

// "spoke=X,Y,FROM,TO,DEGREES" or with ":Words"; the point lies in the picture.
bool ParseSpoke(const std::string& a, const PictureArgs& args, Spoke& spoke) {
  if (std::sscanf(a.c_str(), "spoke=%d,%d,%d,%d,%d", &spoke.x, &spoke.y, &spoke.from, &spoke.to, &spoke.degrees) != 5)
    return false;
  const size_t colon = a.find(':');
  if (colon != std::string::npos) spoke.label = a.substr(colon + 1);
  return spoke.x >= 0 && spoke.y >= 0 && spoke.x < args.width && spoke.y < args.height && spoke.from >= 0 &&
         spoke.to > spoke.from && spoke.to <= std::max(args.width, args.height);
}

bool ParsePictureArgs(const Row& row, PictureArgs& args, std::string& error) {
  if (row.args.empty() || !ParseSize(row.args[0], args.width, args.height)) {
    error = "needs a size WxH";
    return false;
  }
  for (size_t i = 1; i < row.args.size(); ++i) {
    const std::string& a = row.args[i];
    if (a.rfind("cells=", 0) == 0) {
      if (std::sscanf(a.c_str(), "cells=%dx%d:%d", &args.cellW, &args.cellH, &args.cells) != 3 || args.cellW <= 0 ||
          args.cellH <= 0 || args.cells <= 0 || (args.width / args.cellW) * (args.height / args.cellH) < args.cells) {
        error = "bad cells " + a;
        return false;
      }
    } else if (a.rfind("place=", 0) == 0) {
      char mirror[8] = {};
      const int n = std::sscanf(a.c_str(), "place=%d:%d:%7s", &args.placeColumns, &args.placePitch, mirror);
      args.placeMirror = n == 3 && std::string(mirror) == "mirror";
      if (n < 2 || (n == 3 && !args.placeMirror) || args.placeColumns <= 0 || args.placePitch <= 0) {
        error = "bad place " + a;
        return false;
      }
    } else if (a.rfind("cut=", 0) == 0) {
      const size_t colon = a.find(':');
      const bool moves = a.find('>') != std::string::npos && a.find('>') < colon;
      const bool ok =
          colon != std::string::npos &&
          (moves ? std::sscanf(a.c_str(), "cut=%d,%d>%d,%d", &args.cutX, &args.cutY, &args.cutEndX, &args.cutEndY) == 4
                 : std::sscanf(a.c_str(), "cut=%d,%d", &args.cutX, &args.cutY) == 2) &&
          ParseSize(a.substr(colon + 1), args.cutW, args.cutH);
      if (!moves) args.cutEndX = args.cutX, args.cutEndY = args.cutY;
      if (!ok || args.cutX < 0 || args.cutY < 0 || args.cutEndX < 0 || args.cutEndY < 0) {
        error = "bad cut " + a;
        return false;
      }
    } else if (a == "shape=frame") {
      args.frame = true;
    } else if (a == "shape=disc") {
      args.disc = true;
    } else if (a == "shape=glow") {
      args.glow = true;
    } else if (a == "name=none") {
      args.unnamed = true;
    } else if (a == "words=faint") {
      args.faintWords = true;
    } else if (a == "edge=dark") {
      args.darkEdge = true;
    } else if (a.rfind("pointer=", 0) == 0) {
      args.pointer = a.substr(8);
      if (!IsPointerKind(args.pointer)) {
        error = "unknown pointer shape " + a;
        return false;
      }
    } else if (a == "blend=multiply") {
      args.multiply = true;
    } else if (a.rfind("label=", 0) == 0 && a.size() > 6) {
      args.label = a.substr(6);
    } else if (a.rfind("show=", 0) == 0) {
      // "show=WxH" centred, or "show=WxH@X,Y" with its top-left corner at X, Y.
      const size_t at = a.find('@');
      bool ok = ParseSize(a.substr(5, at == std::string::npos ? std::string::npos : at - 5), args.showW, args.showH);
      if (ok && at != std::string::npos) {
        ok = std::sscanf(a.c_str() + at + 1, "%d,%d", &args.showX, &args.showY) == 2 && args.showX >= 0 &&
             args.showY >= 0;
      }
      const int x = args.showX < 0 ? 0 : args.showX, y = args.showY < 0 ? 0 : args.showY;
      if (!ok || x + args.showW > args.width || y + args.showH > args.height) {
        error = "bad shown size " + a;
        return false;
      }
    } else if (a.rfind("band=", 0) == 0) {
      if (std::sscanf(a.c_str(), "band=%d", &args.band) != 1 || args.band < 2 ||
          2 * args.band > std::min(args.width, args.height)) {
        error = "bad band " + a;
        return false;
      }
    } else if (a.rfind("color=", 0) == 0) {
      if (std::sscanf(a.c_str(), "color=%d,%d,%d", &args.red, &args.green, &args.blue) != 3 || args.red < 0 ||
          args.red > 255 || args.green < 0 || args.green > 255 || args.blue < 0 || args.blue > 255) {
        error = "bad colour " + a;
        return false;
      }
    } else if (a.rfind("fill=", 0) == 0) {
      if (std::sscanf(a.c_str(), "fill=%d", &args.fill) != 1 || args.fill < 0 || args.fill > 100) {
        error = "bad fill " + a;
        return false;
      }
    } else if (a.rfind("marks=", 0) == 0) {
      if (!ParseMarks(a, args)) {
        error = "bad marks " + a;
        return false;
      }
    } else if (a.rfind("part=", 0) == 0 || a.rfind("spot=", 0) == 0) {
      PicturePart part;
      part.outline = a[0] == 's';
      if (!ParsePart(a, args, part)) {
        error = "bad " + a.substr(0, 4) + " " + a;
        return false;
      }
      args.parts.push_back(part);
    } else if (a.rfind("cell=", 0) == 0) {
      CellLook look;
      if (args.cells <= 0 || !ParseCellLook(a, args, look)) {
        error = "bad cell look " + a + " (after cells=, a cell of the strip)";
        return false;
      }
      args.cellLooks.push_back(look);
    } else if (a.rfind("spoke=", 0) == 0) {
      Spoke spoke;
      if (!ParseSpoke(a, args, spoke)) {
        error = "bad spoke " + a;
        return false;
      }
      args.spokes.push_back(spoke);
    } else if (a.rfind("clip=", 0) == 0) {
      if (!ParseClip(a, args)) {
        error = "bad clip " + a;
        return false;
      }
    } else if (a.rfind("hole=", 0) == 0) {
      Hole hole;
      if (!ParseBox(a, args, hole.width, hole.height, hole.x, hole.y)) {
        error = "bad hole " + a;
        return false;
      }
      args.holes.push_back(hole);
    } else if (a.rfind("hotspot=", 0) == 0) {
      // The cursor file stores the hot spot in 16 bits: one outside the
      // picture would come back as another point.
      if (std::sscanf(a.c_str(), "hotspot=%d,%d", &args.hotX, &args.hotY) != 2 || args.hotX < 0 || args.hotY < 0 ||
          args.hotX >= args.width || args.hotY >= args.height) {
        error = "bad hot spot " + a;
        return false;
      }
    } else {
      error = "unknown argument " + a;
      return false;
    }
  }
  return true;
}

struct FontFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string file;
  ~FontFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

FT_Face ThreadFace(const std::string& file) {
  thread_local FontFace font;
  if (font.face && font.file == file) return font.face;
  if (font.face) FT_Done_Face(font.face), font.face = nullptr;
  if (!font.library && FT_Init_FreeType(&font.library)) return nullptr;
  if (FT_New_Face(font.library, file.c_str(), 0, &font.face)) return font.face = nullptr;
  font.file = file;
  return font.face;
}

void Blend(Image& image, int x, int y, uint8_t r, uint8_t g, uint8_t b, int alpha) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height || alpha <= 0) return;
  uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  const int a = std::min(alpha, 255);
  p[0] = static_cast<uint8_t>((r * a + p[0] * (255 - a)) / 255);
  p[1] = static_cast<uint8_t>((g * a + p[1] * (255 - a)) / 255);
  p[2] = static_cast<uint8_t>((b * a + p[2] * (255 - a)) / 255);
  p[3] = static_cast<uint8_t>(std::max<int>(p[3], a));
}

// Measures the text at the face's current size: width, ascent and descent in pixels.
void Measure(FT_Face face, const std::string& text, int& width, int& ascent, int& descent) {
  width = ascent = descent = 0;
  for (unsigned char c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT)) continue;
    width += static_cast<int>(face->glyph->advance.x >> 6);
    ascent = std::max(ascent, static_cast<int>(face->glyph->metrics.horiBearingY >> 6));
    descent = std::max(descent, static_cast<int>((face->glyph->metrics.height - face->glyph->metrics.horiBearingY) >> 6));
  }
}

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t size) {
        auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + size);
      },
      nullptr);
  // Plain shapes compress well at the fastest level; generation stays quick.
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, const_cast<png_bytep>(&image.rgba[static_cast<size_t>(y) * image.width * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<uint8_t> EncodeJpeg(const Image& image) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = image.width;
  cinfo.image_height = image.height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 85, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* src = &image.rgba[static_cast<size_t>(cinfo.next_scanline) * image.width * 4];
    for (int x = 0; x < image.width; ++x) std::memcpy(&row[x * 3], &src[x * 4], 3);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}

// Uncompressed 32-bit DDS (A8R8G8B8: blue, green, red, alpha in memory), one level.
std::string EncodeDds(const Image& image) {
  std::string s = "DDS ";
  Put32(s, 124);
  Put32(s, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
  Put32(s, image.height);
  Put32(s, image.width);
  Put32(s, image.width * 4);
  Put32(s, 0);  // depth
  Put32(s, 0);  // mip levels
  for (int i = 0; i < 11; ++i) Put32(s, 0);
  Put32(s, 32);    // pixel format size
  Put32(s, 0x41);  // RGB with alpha
  Put32(s, 0);
  Put32(s, 32);
  Put32(s, 0x00ff0000);
  Put32(s, 0x0000ff00);
  Put32(s, 0x000000ff);
  Put32(s, 0xff000000);
  Put32(s, 0x1000);  // texture
  for (int i = 0; i < 4; ++i) Put32(s, 0);
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    s += static_cast<char>(image.rgba[i + 2]);
    s += static_cast<char>(image.rgba[i + 1]);
    s += static_cast<char>(image.rgba[i]);
    s += static_cast<char>(image.rgba[i + 3]);
  }
  return s;
}

// An uncompressed 8-bit Windows bitmap on a 3-3-2 colour palette (desktop
// pictures, which the game only hands to the desktop): a quarter of the
// bytes of a true-colour one.
std::string EncodeBmp(const Image& image) {
  const uint32_t rowBytes = (static_cast<uint32_t>(image.width) + 3) & ~3u;
  const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(image.height);
  const uint32_t offset = 14 + 40 + 256 * 4;
  std::string s = "BM";
  Put32(s, offset + pixelBytes);
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(image.width));
  Put32(s, static_cast<uint32_t>(image.height));  // rows bottom up
  Put16(s, 1);
  Put16(s, 8);
  Put32(s, 0);  // no compression
  Put32(s, pixelBytes);
  Put32(s, 2835);  // 72 dots an inch
  Put32(s, 2835);
  Put32(s, 256);
  Put32(s, 0);
  for (uint32_t i = 0; i < 256; ++i) {
    s += static_cast<char>((i & 3) * 255 / 3);          // blue
    s += static_cast<char>(((i >> 2) & 7) * 255 / 7);   // green
    s += static_cast<char>(((i >> 5) & 7) * 255 / 7);   // red
    s += '\0';
  }
  for (int y = image.height - 1; y >= 0; --y) {
    const uint8_t* row = &image.rgba[static_cast<size_t>(y) * image.width * 4];
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = row + x * 4;
      s += static_cast<char>((p[0] >> 5) << 5 | (p[1] >> 5) << 2 | (p[2] >> 6));
    }
    s.append(rowBytes - static_cast<uint32_t>(image.width), '\0');
  }
  return s;
}

// A Windows cursor file through the program's own cursor writer.
std::string EncodeCursor(const Image& image, int hotX, int hotY) {
  plat::CursorPicture picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.hotX = hotX;
  picture.hotY = hotY;
  for (size_t i = 0; i < image.rgba.size(); i += 4)
    picture.pixels.push_back(static_cast<uint32_t>(image.rgba[i + 3]) << 24 | image.rgba[i] << 16 |
                             image.rgba[i + 1] << 8 | image.rgba[i + 2]);
  const std::vector<uint8_t> bytes = plat::WriteCursorFile(picture);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void DrawShape(Image& image, uint64_t seed, int x0, int y0, int w, int h, bool opaqueGround, int shape, int fillAlpha,
               const int* rgb) {
  const uint8_t r = static_cast<uint8_t>(rgb != nullptr ? rgb[0] : 60 + (seed & 0x7f));
  const uint8_t g = static_cast<uint8_t>(rgb != nullptr ? rgb[1] : 60 + ((seed >> 8) & 0x7f));
  const uint8_t b = static_cast<uint8_t>(rgb != nullptr ? rgb[2] : 60 + ((seed >> 16) & 0x7f));
  if (shape < 0 || shape > 2) shape = static_cast<int>((seed >> 24) % 3);
  const float cx = x0 + w / 2.0f, cy = y0 + h / 2.0f;
  const auto insideAt = [&](int x, int y) {
    if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) return false;
    const float dx = (x + 0.5f - cx) / (w / 2.0f), dy = (y + 0.5f - cy) / (h / 2.0f);
    if (shape == 1) return dx * dx + dy * dy <= 1.0f;
    if (shape == 2) return std::fabs(dx) + std::fabs(dy) <= 1.0f;
    return true;
  };
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const bool inside = insideAt(x, y);
      // The outline follows the shape: a round or slanted shape keeps no
      // square rim round it (which would show its box as it turns).
      const bool edge = shape == 0 || opaqueGround
                            ? x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1
                            : inside && (!insideAt(x - 1, y) || !insideAt(x + 1, y) || !insideAt(x, y - 1) ||
                                         !insideAt(x, y + 1));
      if (inside) {
        // A soft vertical shade so the picture reads as a shape, not a flat fill.
        const float shade = 0.75f + 0.25f * (1.0f - (y - y0) / static_cast<float>(h));
        Blend(image, x, y, static_cast<uint8_t>(r * shade), static_cast<uint8_t>(g * shade),
              static_cast<uint8_t>(b * shade), opaqueGround ? 255 : fillAlpha);
      } else if (opaqueGround) {
        Blend(image, x, y, r / 3, g / 3, b / 3, 255);
      }
      // A light outline keeps a see-through shape visible.
      if (edge && (opaqueGround || fillAlpha < 255)) Blend(image, x, y, 255, 255, 255, opaqueGround ? 255 : 160);
    }
}

namespace {

// Clears every pixel whose centre lies outside the polygon and draws a
// light rim along the inside of its edges, so that the slanted outline
// reads as the edge of what is drawn.
void ClipToPolygon(Image& image, const std::vector<std::pair<float, float>>& corners) {
  const size_t n = corners.size();
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      bool inside = false;
      float nearest = 1e9f;
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto [xi, yi] = corners[i];
        const auto [xj, yj] = corners[j];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
        const float ex = xj - xi, ey = yj - yi, length2 = ex * ex + ey * ey;
        const float t = length2 > 0.0f ? std::clamp(((px - xi) * ex + (py - yi) * ey) / length2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, std::hypot(px - (xi + t * ex), py - (yi + t * ey)));
      }
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      if (!inside)
        std::fill_n(p, 4, uint8_t{0});
      else if (nearest < 1.5f && p[3] > 0)
        Blend(image, x, y, 255, 255, 255, 160);
    }
}

// A light band with a dark line on each side along the inside of the box:
// it shows on a backdrop of any colour and hides nothing inside it.
void DrawOutline(Image& image, int x0, int y0, int w, int h) {
  // Narrower round a small place (a gap between two pegs), so that it stays an outline.
  const int band = std::max(3, std::min(5, std::min(w, h) / 4));
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const int in = std::min(std::min(x - x0, x0 + w - 1 - x), std::min(y - y0, y0 + h - 1 - y));
      if (in >= band) continue;
      const bool dark = in == 0 || in == band - 1;
      if (dark) Blend(image, x, y, 20, 20, 20, 255);
      else Blend(image, x, y, 255, 236, 140, 255);
    }
}

// Darkens the rim of the shape: every drawn pixel within `width` pixels of
// a clear one (or of the picture's border) turns near black and opaque.
void DarkenEdges(Image& image, int width) {
  const Image drawn = image;
  const auto clear = [&drawn](int x, int y) {
    return x < 0 || y < 0 || x >= drawn.width || y >= drawn.height ||
           drawn.rgba[(static_cast<size_t>(y) * drawn.width + x) * 4 + 3] == 0;
  };
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (clear(x, y)) continue;
      bool rim = false;
      for (int dy = -width; dy <= width && !rim; ++dy)
        for (int dx = -width; dx <= width && !rim; ++dx) rim = clear(x + dx, y + dy);
      if (!rim) continue;
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      p[0] = p[1] = p[2] = 24;
      p[3] = 255;
    }
}

// The text in the face at a pixel size, its pen starting at penX on the
// baseline. Bright: a dark outline one pixel around, then white letters.
// Faint: only the letters, pale and half see-through, so that they name a
// thing without the look of one to click.
void DrawRun(Image& image, FT_Face face, const std::string& text, int penX, int baseline, Ink ink) {
  constexpr int kFaintPercent = 45;
  for (unsigned char c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot g = face->glyph;
    for (int pass = ink == Ink::kFaint ? 1 : 0; pass < 2; ++pass) {
      const int offsets = pass == 0 ? 8 : 1;
      static const int ox[8] = {-1, 1, 0, 0, -1, 1, -1, 1}, oy[8] = {0, 0, -1, 1, -1, -1, 1, 1};
      for (int o = 0; o < offsets; ++o)
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
          for (unsigned col = 0; col < g->bitmap.width; ++col) {
            const int a = g->bitmap.buffer[row * g->bitmap.pitch + col];
            const int px = penX + g->bitmap_left + static_cast<int>(col) + (pass == 0 ? ox[o] : 0);
            const int py = baseline - g->bitmap_top + static_cast<int>(row) + (pass == 0 ? oy[o] : 0);
            if (pass == 0) Blend(image, px, py, 0, 0, 0, a);
            else if (ink == Ink::kFaint) Blend(image, px, py, 235, 235, 225, a * kFaintPercent / 100);
            else Blend(image, px, py, 255, 255, 255, a);
          }
    }
    penX += static_cast<int>(g->advance.x >> 6);
  }
}

// A dial's line: dark under light, so that it reads on any ground, and its
// words in a box past its end.
void DrawSpoke(Image& image, const std::string& fontFile, const Spoke& spoke) {
  const float radians = static_cast<float>(spoke.degrees) * 3.14159265f / 180.0f;
  const float dx = std::sin(radians), dy = -std::cos(radians);
  for (int pass = 0; pass < 2; ++pass) {
    const float radius = pass == 0 ? 2.5f : 1.2f;
    const uint8_t tone = pass == 0 ? 16 : 255;
    for (float t = static_cast<float>(spoke.from); t <= static_cast<float>(spoke.to); t += 0.5f) {
      const float cx = static_cast<float>(spoke.x) + dx * t, cy = static_cast<float>(spoke.y) + dy * t;
      for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius) + 1; ++y)
        for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius) + 1; ++x) {
          const float ex = static_cast<float>(x) + 0.5f - cx, ey = static_cast<float>(y) + 0.5f - cy;
          if (ex * ex + ey * ey <= radius * radius) Blend(image, x, y, tone, tone, tone, 255);
        }
    }
  }
  if (spoke.label.empty()) return;
  const int boxW = 56, boxH = 18;
  const float reach = static_cast<float>(spoke.to) + 12.0f;
  const int cx = spoke.x + static_cast<int>(std::lround(dx * reach)), cy = spoke.y + static_cast<int>(std::lround(dy * reach));
  DrawLabel(image, fontFile, spoke.label, cx - boxW / 2, cy - boxH / 2, boxW, boxH, boxH - 2);
}

}  // namespace

void DrawLabel(Image& image, const std::string& fontFile, const std::string& text, int x0, int y0, int w, int h,
               int startSize, Ink ink) {
  FT_Face face = ThreadFace(fontFile);
  if (!face || text.empty() || w < 4 || h < 4) return;
  // '^' breaks the text into lines, which share one size: the widest must
  // fit the box, and all of them its height.
  std::vector<std::string> lines;
  for (size_t from = 0;;) {
    const size_t caret = text.find('^', from);
    lines.push_back(text.substr(from, caret == std::string::npos ? std::string::npos : caret - from));
    if (caret == std::string::npos) break;
    from = caret + 1;
  }
  const int count = static_cast<int>(lines.size());
  int size = std::max(4, std::min(startSize > 0 ? startSize : h / (3 * count), 64));
  int width = 0, ascent = 0, descent = 0;
  for (;;) {
    FT_Set_Pixel_Sizes(face, 0, size);
    width = ascent = descent = 0;
    for (const std::string& line : lines) {
      int lineWidth = 0, lineAscent = 0, lineDescent = 0;
      Measure(face, line, lineWidth, lineAscent, lineDescent);
      width = std::max(width, lineWidth);
      ascent = std::max(ascent, lineAscent);
      descent = std::max(descent, lineDescent);
    }
    if ((width <= w - 2 && count * (ascent + descent + 2) - 2 <= h) || size <= 4) break;
    size = std::max(4, std::min(size - 1, size * std::max(1, w - 2) / std::max(width, 1) - 1));
  }
  const int pitch = ascent + descent + 2;
  int top = y0 + (h - (count * pitch - 2)) / 2;
  for (const std::string& line : lines) {
    int lineWidth = 0, lineAscent = 0, lineDescent = 0;
    Measure(face, line, lineWidth, lineAscent, lineDescent);
    DrawRun(image, face, line, x0 + (w - lineWidth) / 2, top + ascent, ink);
    top += pitch;
  }
}

void DrawCornerLabel(Image& image, const std::string& fontFile, const std::string& text, int x0, int y0, int w,
                     int h) {
  // At most 12 pixels high, in the top-left corner, and faint: it names the
  // picture without hiding what lies under it, and without the bright look
  // of a thing the player clicks.
  // Tiles too small to hold a readable name (border pieces) stay plain.
  FT_Face face = ThreadFace(fontFile);
  if (!face || text.empty() || w < 40 || h < 12) return;
  int size = std::min(12, std::max(7, h - 2));
  int width = 0, ascent = 0, descent = 0;
  for (;;) {
    FT_Set_Pixel_Sizes(face, 0, size);
    Measure(face, text, width, ascent, descent);
    if (width <= w - 6 || size <= 7) break;
    --size;
  }
  DrawRun(image, face, text, x0 + 3, y0 + 2 + ascent, Ink::kFaint);
}

bool ColourOfName(const std::string& name, int& red, int& green, int& blue) {
  static const struct {
    const char* word;
    int rgb[3];
  } kColours[] = {{"red", {215, 45, 40}},    {"green", {45, 175, 65}},   {"blue", {50, 90, 225}},
                  {"yellow", {235, 210, 45}}, {"orange", {245, 145, 30}}, {"cyan", {45, 200, 220}},
                  {"brown", {135, 85, 40}},   {"purple", {140, 50, 180}}, {"violet", {150, 60, 200}},
                  {"pink", {240, 120, 180}},  {"black", {35, 35, 38}},    {"white", {235, 235, 230}},
                  {"grey", {128, 128, 128}},  {"gray", {128, 128, 128}}};
  // The name's words: split at anything but letters, and where a capital
  // follows a small letter ("radioGreenLight", "green_light", "red-light_1").
  std::vector<std::string> words(1);
  for (size_t i = 0; i < name.size() && name[i] != '.'; ++i) {
    const char c = name[i];
    const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
    const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
    if (!letter || (upper && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1])) != 0)) {
      if (!words.back().empty()) words.emplace_back();
      if (!letter) continue;
    }
    words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const int* found = nullptr;
  for (const std::string& word : words)
    for (const auto& colour : kColours)
      if (word == colour.word) {
        if (found != nullptr && found != colour.rgb) return false;  // two colours: neither
        found = colour.rgb;
      }
  if (found == nullptr) return false;
  red = found[0], green = found[1], blue = found[2];
  return true;
}

namespace {

// Where words go: a box, the size the writing starts from (0: DrawLabel's
// own) and how they are written.
struct WordsBox {
  std::string words;
  int x = 0, y = 0, w = 0, h = 0, startSize = 0;
  Ink ink = Ink::kBright;
};

// The ink of a row's label, parts and cells: faint on decor ("words=faint").
Ink InkOf(const PictureArgs& args) { return args.faintWords ? Ink::kFaint : Ink::kBright; }

// A plain picture's "label": below the corner name; a picture too small for
// one takes its words across the whole of it, as large as they fit.
WordsBox PictureLabelBox(const PictureArgs& args, int x, int y, int w, int h) {
  if (w >= 40 && h >= 12) return {args.label, x, y + h / 5, w, h - h / 5, 0, InkOf(args)};
  return {args.label, x, y, w, h, h * 2 / 3, InkOf(args)};
}

// A part's words fill its box; a spot's are of a size that reads, not as
// large as a whole door. A spot marks a place the player clicks: its words
// are always bright.
WordsBox PartLabelBox(const PicturePart& part, const PictureArgs& args) {
  return {part.label,
          part.x,
          part.y,
          part.width,
          part.height,
          part.outline ? std::min(26, part.height / 2) : 0,
          part.outline ? Ink::kBright : InkOf(args)};
}

// A spot that runs on over two pictures says its words once, in the one
// that holds its middle.
bool WritesWords(const PicturePart& part, int pictureHeight) {
  const int middle = part.y + part.height / 2;
  return !part.outline || (middle >= 0 && middle < pictureHeight);
}

}  // namespace

std::vector<DrawnWords> WordsDrawn(const Row& row, const std::string& fontFile) {
  PictureArgs args;
  std::string error;
  std::vector<DrawnWords> drawn;
  if (!ParsePictureArgs(row, args, error)) return drawn;
  std::vector<WordsBox> boxes;
  if (LookOf(args, IsOpaqueKind(row.kind)) == Look::kPlain && !args.label.empty()) {
    const auto [x, y, w, h] = Shown(args, args.width, args.height);
    boxes.push_back(PictureLabelBox(args, x, y, w, h));
  }
  for (const PicturePart& part : args.parts)
    if (WritesWords(part, args.height)) boxes.push_back(PartLabelBox(part, args));
  // The letters' own box: the words written on a clear scratch picture.
  for (const WordsBox& box : boxes) {
    Image scratch;
    scratch.width = box.w, scratch.height = box.h;
    scratch.rgba.assign(size_t(box.w) * size_t(box.h) * 4, 0);
    // Measured as bright words are written (their outline too), so that the
    // place words take does not change with their ink.
    DrawLabel(scratch, fontFile, box.words, 0, 0, box.w, box.h, box.startSize);
    int left = box.w, top = box.h, right = -1, bottom = -1;
    for (int y = 0; y < box.h; ++y)
      for (int x = 0; x < box.w; ++x)
        if (scratch.rgba[(size_t(y) * size_t(box.w) + size_t(x)) * 4 + 3] > 0)
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    if (right >= 0)
      drawn.push_back({box.x + left, box.y + top, right - left + 1, bottom - top + 1, box.words, box.ink == Ink::kFaint});
  }
  return drawn;
}

std::vector<DrawnPlace> DrawnPlaces(const Row& row) {
  PictureArgs args;
  std::string error;
  std::vector<DrawnPlace> places;
  if (!ParsePictureArgs(row, args, error)) return places;
  // A spot that runs on over the picture's edge: the share drawn here.
  for (const PicturePart& part : args.parts) {
    const int top = std::max(part.y, 0), bottom = std::min(part.y + part.height, args.height);
    places.push_back({part.x, top, part.width, bottom - top, part.label, part.outline});
  }
  return places;
}

DrawnPlace ShownPlace(const Row& row) {
  PictureArgs args;
  std::string error;
  if (!ParsePictureArgs(row, args, error) || args.cells > 0 || args.showW <= 0) return {};
  const ShownPart shown = Shown(args, args.width, args.height);
  if (shown.w == args.width && shown.h == args.height) return {};
  return {shown.x, shown.y, shown.w, shown.h, ""};
}

bool MakePicture(const KitFile& file, const Options& options, std::string& bytes, std::string& error) {
  PictureArgs args;
  if (!ParsePictureArgs(file.rows[0], args, error)) return false;
  Image image;
  image.width = args.width;
  image.height = args.height;
  image.rgba.assign(static_cast<size_t>(args.width) * args.height * 4, 0);
  const uint64_t seed = Hash(file.path);
  const bool opaque = IsOpaqueKind(file.kind);
  const std::string name = BaseName(file.path);
  if (args.red < 0) ColourOfName(name, args.red, args.green, args.blue);
  const int fill = args.fill * 255 / 100;
  const int colour[3] = {args.red, args.green, args.blue};
  const Look look = LookOf(args, opaque);
  if (look == Look::kPointer) {
    // The frame of an animated shape is the digit its name ends in ("north2.png").
    const std::string stem = name.substr(0, name.rfind('.'));
    const int frame = !stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back())) ? stem.back() - '0' : 0;
    DrawPointer(image, args.pointer, frame, args.red >= 0 ? colour : nullptr);
  } else if (look == Look::kStrip) {
    // A scrolled strip: only its labelled cells, clear between them, so that
    // the one the game scrolls into view reads alone.
    for (const StripMark& m : args.marks) {
      DrawShape(image, Hash(m.label, seed), 0, m.y, args.width, args.markHeight, false, 0, fill);
      DrawLabel(image, options.labelFont, m.label, 0, m.y, args.width, args.markHeight, args.markHeight + 2);
    }
  } else if (look == Look::kCells) {
    // Numbered cells in rows, left to right: frame k shows its number. With
    // "show", each cell draws only that part of itself (the part of a frame
    // that takes the click), the rest clear.
    const int columns = args.width / args.cellW;
    const ShownPart shown = Shown(args, args.cellW, args.cellH);
    const int cellW = shown.w, cellH = shown.h, insetX = shown.x, insetY = shown.y;
    const Ink ink = InkOf(args);
    for (int k = 0; k < args.cells; ++k) {
      const int x = (k % columns) * args.cellW + insetX, y = (k / columns) * args.cellH + insetY;
      const auto look = std::find_if(args.cellLooks.begin(), args.cellLooks.end(),
                                     [k](const CellLook& l) { return l.cell == k; });
      // A cell's own look, else the strip's label and colour (every cell of
      // a kind's atlas says the kind), else a shape and colour of its own.
      const bool own = look != args.cellLooks.end();
      const int* rgb = own && look->rgb[0] >= 0 ? look->rgb : (args.red >= 0 ? colour : nullptr);
      const std::string& words = own ? look->label : args.label;
      const bool read = own || !words.empty() || rgb != nullptr;
      // A cell without words drawn only in part is a plain panel, as a plain
      // picture sized for its layout is (a shutter's half that must hide
      // all it is drawn over).
      const int shape = read ? 1 : (args.showW > 0 ? 0 : -1);
      DrawShape(image, Hash(std::to_string(k), seed), x, y, cellW, cellH, opaque, shape, fill, rgb);
      const std::string label = cellW >= 64 ? name + " " + std::to_string(k) : std::to_string(k);
      if (!args.unnamed) DrawCornerLabel(image, options.labelFont, label, x, y, cellW, cellH);
      // Below the corner name where there is one, else across the whole cell.
      const bool named = cellW >= 40 && cellH >= 12;
      const int top = named ? cellH / 5 : 0;
      if (!words.empty())
        DrawLabel(image, options.labelFont, words, x, y + top, cellW, cellH - top, named ? 0 : cellH * 2 / 3, ink);
    }
  } else if (look == Look::kFrame) {
    // An overlay: the band along the edges of its shown part, the middle
    // (and whatever lies outside the shown part) left clear, so that the
    // picture does not hide what is drawn below it.
    const auto [x, y, w, h] = Shown(args, args.width, args.height);
    const int band = args.band > 0 ? args.band : std::max(2, std::min(w, h) / 8);
    const int* rgb = args.red >= 0 ? colour : nullptr;
    DrawShape(image, seed, x, y, w, band, false, 0, fill, rgb);
    DrawShape(image, seed, x, y + h - band, w, band, false, 0, fill, rgb);
    DrawShape(image, seed, x, y + band, band, h - 2 * band, false, 0, fill, rgb);
    DrawShape(image, seed, x + w - band, y + band, band, h - 2 * band, false, 0, fill, rgb);
    DrawCornerLabel(image, options.labelFont, name, x, y, w, band);
  } else if (look == Look::kGlow) {
    // A light the game adds onto a room: round, brightest in the middle of
    // its shown part and fading to nothing at the rim, with no outline and
    // no name, which would be added onto the room as a bright box and a
    // caption over whatever lies under the light.
    const auto [x, y, w, h] = Shown(args, args.width, args.height);
    static constexpr int kLamplight[3] = {110, 100, 70};  // without a colour of its own
    const int* tint = args.red >= 0 ? colour : kLamplight;
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px) {
        const float dx = (px + 0.5f - x - w / 2.0f) / (w / 2.0f), dy = (py + 0.5f - y - h / 2.0f) / (h / 2.0f);
        const float near = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
        const float strength = near * near;
        uint8_t* p = &image.rgba[(static_cast<size_t>(py) * image.width + px) * 4];
        // A JPEG has no clear pixels: its glow is dark where it adds nothing.
        for (int c = 0; c < 3; ++c)
          p[c] = static_cast<uint8_t>(opaque ? float(tint[c]) * strength : float(tint[c]));
        p[3] = static_cast<uint8_t>(opaque ? 255.0f : float(fill) * strength);
      }
  } else if (look == Look::kClear) {
    // A wholly clear picture (a button's invisible normal state): no
    // outline and no name, which would show wherever it is stretched.
  } else {
    // The shown part, centred; around it the picture stays clear (a JPEG,
    // which has no clear parts, is dark there).
    const auto [x, y, w, h] = Shown(args, args.width, args.height);
    static constexpr int kDark[3] = {18, 18, 18};
    // (without a rim: the layout shows none of it, and a light drawn so
    // would add the rim onto the room)
    if (opaque && (w < args.width || h < args.height))
      DrawShape(image, seed, 0, 0, args.width, args.height, false, 0, 255, kDark);
    // The game multiplies this picture onto the room: white leaves the room
    // as it is, where a clear or dark pixel would black it out.
    if (args.multiply) std::fill(image.rgba.begin(), image.rgba.end(), uint8_t{255});
    // A picture sized or faded for its layout is a plain panel; others take
    // their shape from their name.
    const int shape = args.disc ? 1 : (args.showW > 0 || args.fill < 100 ? 0 : -1);
    DrawShape(image, seed, x, y, w, h, opaque, shape, fill, args.red >= 0 ? colour : nullptr);
    if (args.darkEdge) DarkenEdges(image, std::max(1, std::min(w, h) / 16));
    // Below the corner name; a picture too small for one takes its words
    // across the whole of it, as large as they fit.
    if (!args.label.empty()) {
      const WordsBox box = PictureLabelBox(args, x, y, w, h);
      DrawLabel(image, options.labelFont, box.words, box.x, box.y, box.w, box.h, box.startSize, box.ink);
    }
    // A pointer goes everywhere with the player, who would read its file
    // name as a caption: it carries none; nor does a multiplied picture,
    // whose dark letters would black out the room under them.
    if (!args.darkEdge && !args.multiply && !args.unnamed) DrawCornerLabel(image, options.labelFont, name, x, y, w, h);
  }
  for (const PicturePart& part : args.parts) {
    if (part.outline) DrawOutline(image, part.x, part.y, part.width, part.height);
    else
      DrawShape(image, Hash(part.label, seed), part.x, part.y, part.width, part.height, true, 0, 255,
                part.rgb[0] >= 0 ? part.rgb : nullptr);
    if (!WritesWords(part, image.height)) continue;
    const WordsBox box = PartLabelBox(part, args);
    DrawLabel(image, options.labelFont, box.words, box.x, box.y, box.w, box.h, box.startSize, box.ink);
  }
  for (const Spoke& spoke : args.spokes) DrawSpoke(image, options.labelFont, spoke);
  if (!args.clip.empty()) ClipToPolygon(image, args.clip);
  for (const Hole& hole : args.holes)
    for (int y = hole.y; y < hole.y + hole.height; ++y)
      std::fill_n(&image.rgba[(static_cast<size_t>(y) * image.width + hole.x) * 4], static_cast<size_t>(hole.width) * 4,
                  uint8_t{0});
  std::vector<uint8_t> encoded;
  if (file.kind == "png" || file.kind == "atlaspng") encoded = EncodePng(image);
  else if (file.kind == "jpg" || file.kind == "atlasjpg") encoded = EncodeJpeg(image);
  else if (file.kind == "dds") bytes = EncodeDds(image);
  else if (file.kind == "cur") bytes = EncodeCursor(image, args.hotX, args.hotY);
  else if (file.kind == "bmp") bytes = EncodeBmp(image);
  if (file.kind == "dds" || file.kind == "cur" || file.kind == "bmp") return true;
  if (encoded.empty()) {
    error = "encoding failed";
    return false;
  }
  bytes.assign(encoded.begin(), encoded.end());
  return true;
}

// The atlas description beside an atlas picture: one element per cell, with
// its rectangle, untrimmed size and a zero cut offset.
bool MakeAtlasXml(const KitFile& file, std::string& bytes, std::string& error) {
  PictureArgs args;
  if (!ParsePictureArgs(file.rows[0], args, error)) return false;
  if (args.cells <= 0) {
    error = "an atlas needs cells=WxH:N";
    return false;
  }
  if (args.cutX >= 0 && (args.placeColumns > 0 || std::max(args.cutX, args.cutEndX) + args.cellW > args.cutW ||
                         std::max(args.cutY, args.cutEndY) + args.cellH > args.cutH)) {
    error = "an atlas's cut frame must lie inside its untrimmed size, without place=";
    return false;
  }
  const int columns = args.width / args.cellW;
  bytes = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
  char line[200];
  // Placed frames share one origin: each frame's untrimmed size is the whole
  // grid, and its cut offset is its cell's corner in it.
  const int placeRows = args.placeColumns > 0 ? (args.cells + args.placeColumns - 1) / args.placeColumns : 0;
  for (int k = 0; k < args.cells; ++k) {
    int origW = args.cellW, origH = args.cellH, cutX = 0, cutY = 0;
    if (args.placeColumns > 0) {
      const int column = k % args.placeColumns;
      cutX = (args.placeMirror ? args.placeColumns - 1 - column : column) * args.placePitch;
      cutY = (k / args.placeColumns) * args.placePitch;
      origW = (args.placeColumns - 1) * args.placePitch + args.cellW;
      origH = (placeRows - 1) * args.placePitch + args.cellH;
    } else if (args.cutX >= 0) {
      // Evenly from the first frame's corner to the last one's, rounded.
      const double f = args.cells > 1 ? double(k) / double(args.cells - 1) : 0.0;
      cutX = int(std::lround(args.cutX + f * (args.cutEndX - args.cutX)));
      cutY = int(std::lround(args.cutY + f * (args.cutEndY - args.cutY)));
      origW = args.cutW;
      origH = args.cutH;
    }
    std::snprintf(line, sizeof line,
                  "  <frame index=\"%d\" rect=\"%d,%d,%d,%d\" origsize=\"%d,%d\" cut_offset=\"%d,%d\"/>\n", k,
                  (k % columns) * args.cellW, (k / columns) * args.cellH, args.cellW, args.cellH, origW, origH, cutX,
                  cutY);
    bytes += line;
  }
  bytes += "</root>\n";
  return true;
}

}  // namespace datakit
