// What a player sees of the data kit: pictures that show only the part the
// layout places (the rest clear), see-through fills, a small name in one
// corner, desktop pictures the desktop can read, and sounds that leave
// headroom when several play together.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/scenes/bonus_first/cPlayBoard.h"
#include "game/scenes/bonus_first/cRhombusLock.h"
#include "game/scenes/bonus_second/Scene89Ids.h"
#include "game/scenes/bonus_second/cFaceBoard.h"
#include "game/scenes/bonus_second/cWheelLock.h"
#include "game/scenes/floor1_first/cFigureTable.h"
#include "game/scenes/floor1_second/cScene59.h"
#include "game/scenes/floor2_corridor/cScene8.h"
#include "game/scenes/floor2_opening/cScene6.h"
#include "game/scenes/floor2_west/Scene21Puzzles.h"
#include "game/scenes/floor2_west/Scene62Puzzle.h"
#include "game/scenes/floor3_flooded/Scene66Ids.h"
#include "game/scenes/floor3_flooded/cBalanceMachine.h"
#include "game/scenes/floor3_flooded/cScene66.h"
#include "game/scenes/floor3_flooded/cSymbolTiles.h"
#include "game/scenes/floor3_fountain/Scene71Figures.h"
#include "game/scenes/floor3_fountain/Scene72Disc.h"
#include "game/state/ItemTables.h"
#include "game/ui/UIInventoryBar.h"
#include "game/state/cMapTable.h"
#include "platform/gfx/PngRows.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "platform/window/CursorFile.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/datakit/Guide.h"
#include "tools/datakit/Kit.h"

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

datakit::Options Generate(const TempFolder& temp, const std::string& table) {
  fs::create_directories(temp.File("tables"));
  WriteFileBytes(temp.File("tables/kit.tsv"), table);
  datakit::Options options;
  options.tables = temp.File("tables");
  options.out = temp.File("out/data");
  options.labelFont = KIT_LABEL_FONT;
  const datakit::Result result = datakit::Generate(options);
  EXPECT_TRUE(result.errors.empty()) << result.errors[0];
  return options;
}

plat::Image Decode(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  plat::Image image;
  EXPECT_TRUE(plat::DecodeImage(bytes.data(), bytes.size(), &image)) << path;
  return image;
}

uint32_t Alpha(const plat::Image& image, int x, int y) { return image.pixels[size_t(y) * image.width + x] >> 24; }

int Luma(uint32_t argb) {
  return (299 * int((argb >> 16) & 255) + 587 * int((argb >> 8) & 255) + 114 * int(argb & 255)) / 1000;
}

// How many opaque pixels are light and how many dark: a picture with many
// of both shows over a background of any colour.
struct Contrast {
  int light = 0, dark = 0;
};
Contrast OpaqueContrast(const std::vector<uint32_t>& argb) {
  Contrast c;
  for (uint32_t p : argb) {
    if ((p >> 24) < 250) continue;
    c.light += Luma(p) > 200 ? 1 : 0;
    c.dark += Luma(p) < 48 ? 1 : 0;
  }
  return c;
}

// The smallest box that holds every pixel more opaque than the threshold.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};
Box OpaqueBox(const plat::Image& image, uint32_t threshold = 0) {
  Box box;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (Alpha(image, x, y) <= threshold) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  return box;
}

// Light pixels across the middle third of a picture's opaque part, from a
// little above its middle down (where a label's words lie, below the
// corner name): of a luma over `luma`, or with `overFill` that much lighter
// than the fill there (the middle luma of the part).
int LettersAcross(const plat::Image& image, int luma, bool overFill = false) {
  const Box shown = OpaqueBox(image);
  std::vector<int> lumas;
  for (int y = shown.top + shown.Height() * 45 / 100; y <= shown.bottom; ++y)
    for (int x = shown.left + shown.Width() / 3; x < shown.left + shown.Width() * 2 / 3; ++x) {
      const uint32_t p = image.pixels[size_t(y) * image.width + x];
      if ((p >> 24) == 255) lumas.push_back(Luma(p));
    }
  if (lumas.empty()) return 0;
  std::vector<int> sorted = lumas;
  std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
  const int threshold = overFill ? sorted[sorted.size() / 2] + luma : luma;
  return int(std::count_if(lumas.begin(), lumas.end(), [threshold](int l) { return l > threshold; }));
}

// The loudest sample of an Ogg Vorbis file, in dB of full scale.
double PeakDbfs(const std::string& path) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return 0.0;
  float peak = 0.0f;
  for (;;) {
    float** channels = nullptr;
    int section = 0;
    const long n = ov_read_float(&file, &channels, 4096, &section);
    if (n <= 0) break;
    for (long i = 0; i < n; ++i) peak = std::max(peak, std::fabs(channels[0][i]));
  }
  ov_clear(&file);
  return 20.0 * std::log10(std::max(peak, 1e-6f));
}

}  // namespace

TEST(KitLook, APictureShowsOnlyItsLaidOutPartWithItsNameSmallInACorner) {
  TempFolder temp;
  const datakit::Options options = Generate(temp,
                                            "png\tdata/button.png\t256x64\tshow=150x40\n"
                                            "png\tdata/bar.png\t256x256\tshow=256x100@0,156\tfill=40\n"
                                            "png\tdata/tile.png\t32x32\n"
                                            "atlas\tdata/valve\t256x128\tcells=128x128:2\tshow=70x50@30,2\n");
  const plat::Image button = Decode(options.out + "/button.png");
  const Box box = OpaqueBox(button);
  EXPECT_EQ(box.Width(), 150);
  EXPECT_EQ(box.Height(), 40);
  EXPECT_EQ(box.left, 53);
  EXPECT_EQ(box.top, 12);
  // The name sits in the top rows of the shown part, faint (lighter than the
  // fill, never the white of words to click); below them is the plain fill.
  auto lighterIn = [&button](int top, int bottom, int above) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 54; x < 202; ++x) count += Luma(button.pixels[size_t(y) * 256 + x]) > Luma(button.pixels[size_t(y) * 256 + 53]) + above ? 1 : 0;
    return count;
  };
  EXPECT_GT(lighterIn(box.top + 1, box.top + 16, 20), 0);
  EXPECT_EQ(lighterIn(box.top + 1, box.top + 16, 150), 0) << "the file name is written faintly";
  EXPECT_EQ(lighterIn(box.top + 18, box.bottom, 20), 0);

  // A see-through panel along the bottom: clear above, faint inside.
  const plat::Image bar = Decode(options.out + "/bar.png");
  EXPECT_EQ(Alpha(bar, 128, 100), 0u);
  EXPECT_NEAR(double(Alpha(bar, 128, 230)), 0.4 * 255, 3);
  EXPECT_EQ(OpaqueBox(bar).top, 156);

  // A tile too small for a readable name stays plain.
  const plat::Image tile = Decode(options.out + "/tile.png");
  for (uint32_t p : tile.pixels) EXPECT_NE(p & 0xFFFFFF, 0xFFFFFFu);

  // Each frame of a strip draws only the shown part of its cell, where the
  // thing takes its click.
  const plat::Image valve = Decode(options.out + "/valve.png");
  for (int cell = 0; cell < 2; ++cell) {
    int drawn = 0, outside = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const bool shown = x >= 30 && x < 100 && y >= 2 && y < 52;
        (shown ? drawn : outside) += Alpha(valve, cell * 128 + x, y) > 0 ? 1 : 0;
      }
    EXPECT_GT(drawn, 70 * 50 / 2) << cell;
    EXPECT_EQ(outside, 0) << cell;
  }
}

// A JPEG has no clear pixels: around the part its layout shows it is dark,
// so that a scene that draws the whole picture (a close-up's back larger
// than its frame) shows no coloured panel past the part meant to be seen.
TEST(KitLook, AJpegIsDarkAroundThePartItsLayoutShows) {
  TempFolder temp;
  const datakit::Options options = Generate(temp, "jpg\tdata/back.jpg\t128x128\tshow=64x48@0,0\n");
  const plat::Image back = Decode(options.out + "/back.jpg");
  auto sum = [&back](int x, int y) {
    const uint32_t p = back.pixels[size_t(y) * back.width + x];
    return int(p & 0xFF) + int((p >> 8) & 0xFF) + int((p >> 16) & 0xFF);
  };
  EXPECT_LT(sum(100, 100), 3 * 40) << "past the shown part";
  EXPECT_LT(sum(100, 20), 3 * 40) << "beside the shown part";
  EXPECT_GT(sum(32, 30), sum(100, 100) + 60) << "the shown part stands out";
}

// A light the game adds onto a room glows round its middle and fades to
// nothing at its rim: no outline and no name, which would be added onto the
// room as a bright box and a caption over the words under the light.
TEST(KitLook, ALightGlowsFromItsMiddleWithoutOutlineOrName) {
  TempFolder temp;
  const datakit::Options options = Generate(temp,
                                            "jpg\tdata/lamp.jpg\t128x128\tshape=glow\tcolor=100,80,40\n"
                                            "png\tdata/beam.png\t128x64\tshape=glow\tfill=40\tcolor=255,240,170\n");
  const plat::Image lamp = Decode(options.out + "/lamp.jpg");
  const auto red = [](const plat::Image& image, int x, int y) { return int((image.pixels[size_t(y) * image.width + x] >> 16) & 255); };
  EXPECT_NEAR(red(lamp, 64, 64), 100, 6) << "its colour in the middle";
  EXPECT_GT(red(lamp, 64, 64), red(lamp, 64, 32) + 30) << "fading outwards";
  int brightestRim = 0, brightest = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      brightest = std::max(brightest, Luma(lamp.pixels[size_t(y) * 128 + x]));
      if (x < 2 || y < 2 || x > 125 || y > 125) brightestRim = std::max(brightestRim, Luma(lamp.pixels[size_t(y) * 128 + x]));
    }
  EXPECT_LT(brightestRim, 8) << "dark at its rim: no outline";
  EXPECT_LT(brightest, 100) << "nothing lighter than its colour: no name";

  // A see-through one fades out by its opacity, its colour kept.
  const plat::Image beam = Decode(options.out + "/beam.png");
  EXPECT_NEAR(double(Alpha(beam, 64, 32)), 0.4 * 255, 6);
  EXPECT_EQ(Alpha(beam, 1, 1), 0u);
  EXPECT_EQ(Alpha(beam, 64, 1), 0u);
  EXPECT_EQ(beam.pixels[size_t(32) * 128 + 64] & 0xFFFFFF, 0xFFF0AAu);
}

// A shutter's half, a strip's cell drawn only in part and without words,
// is a plain panel over the whole of its part: two halves side by side hide
// all that lies behind them.
TEST(KitLook, AStripsWordlessCellsDrawnInPartArePlainPanels) {
  TempFolder temp;
  const datakit::Options options = Generate(temp, "atlas\tdata/shutter\t128x64\tcells=32x64:4\tshow=24x64@8,0\n");
  const plat::Image shutter = Decode(options.out + "/shutter.png");
  for (int cell = 0; cell < 4; ++cell) {
    int wrong = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 32; ++x) wrong += Alpha(shutter, cell * 32 + x, y) != (x < 8 ? 0u : 255u) ? 1 : 0;
    EXPECT_EQ(wrong, 0) << "cell " << cell;
  }
}

// A thing the art draws into a backdrop (a closed box a step opens) is a
// labelled box in it; a part outside the picture is refused.
TEST(KitLook, ABackdropShowsTheLabelledPartsItsArtDraws) {
  TempFolder temp;
  const datakit::Options options = Generate(temp, "jpg\tdata/room.jpg\t256x128\tpart=96x48@120,60:box\n");
  const plat::Image room = Decode(options.out + "/room.jpg");
  auto at = [&room](int x, int y) { return room.pixels[size_t(y) * room.width + x] & 0xFFFFFF; };
  EXPECT_NE(at(124, 64), at(60, 100)) << "the part stands out of the ground";
  int light = 0;  // the label's letters in the box's middle
  for (int y = 70; y < 98; ++y)
    for (int x = 130; x < 206; ++x) light += (at(x, y) & 0xFF) > 0xE0 && ((at(x, y) >> 8) & 0xFF) > 0xE0;
  EXPECT_GT(light, 20);

  fs::create_directories(temp.File("tables"));
  WriteFileBytes(temp.File("tables/kit.tsv"), "jpg\tdata/bad.jpg\t64x64\tpart=32x32@40,0:box\n");
  datakit::Options bad = options;
  EXPECT_EQ(datakit::Generate(bad).errors.size(), 1u);
}

// A place the player clicks with no picture of its own (a door in a wall)
// is a light outline with a dark line each side and its words, the
// backdrop showing through inside; a spot outside the picture is refused.
TEST(KitLook, ABackdropOutlinesTheSpotsAPlayerClicks) {
  TempFolder temp;
  const datakit::Options options = Generate(
      temp, "png\tdata/plain.png\t256x128\tshow=256x128\tcolor=90,90,90\n"
            "png\tdata/room.png\t256x128\tshow=256x128\tcolor=90,90,90\tspot=120x80@100,30:Door\tpart=20x20@10,90:box\n");
  const plat::Image plain = Decode(options.out + "/plain.png"), room = Decode(options.out + "/room.png");
  auto at = [](const plat::Image& image, int x, int y) { return image.pixels[size_t(y) * image.width + x]; };
  // Across the left side of the outline: dark, light, dark, then the backdrop.
  EXPECT_LT(Luma(at(room, 100, 70)), 48);
  EXPECT_GT(Luma(at(room, 102, 70)), 200);
  EXPECT_LT(Luma(at(room, 104, 70)), 48);
  for (int x : {106, 110}) EXPECT_EQ(at(room, x, 40), at(plain, x, 40)) << x;
  int changed = 0;  // the words in the middle
  for (int y = 50; y < 90; ++y)
    for (int x = 110; x < 210; ++x) changed += at(room, x, y) != at(plain, x, y);
  EXPECT_GT(changed, 30);

  std::vector<std::string> errors;
  const std::vector<datakit::KitFile> files = datakit::ReadTables(temp.File("tables"), errors);
  ASSERT_EQ(files.size(), 2u);
  const std::vector<datakit::DrawnPlace> places = datakit::DrawnPlaces(files[1].rows[0]);
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].words, "Door");
  EXPECT_EQ(places[0].x + places[0].width, 220);
  EXPECT_EQ(places[1].words, "box");

  // Past a side, or wholly above or below the picture: refused.
  WriteFileBytes(temp.File("tables/kit.tsv"), "png\tdata/bad.png\t64x64\tspot=32x32@40,0:Door\n"
                                               "png\tdata/low.png\t64x64\tspot=32x32@0,64:Door\n"
                                               "png\tdata/high.png\t64x64\tspot=32x32@0,-32:Door\n");
  datakit::Options bad = options;
  EXPECT_EQ(datakit::Generate(bad).errors.size(), 3u);
}

// A door standing over both halves of a backdrop (two pictures, one above
// the other) is one outline: each half draws its share, open along the
// seam, and the words stand once, in the half that holds the middle.
TEST(KitLook, ASpotRunsOnOverTwoStackedPictures) {
  TempFolder temp;
  const datakit::Options options = Generate(
      temp, "png\tdata/top.png\t256x128\tshow=256x128\tcolor=90,90,90\tspot=100x120@140,30:Door\n"
            "png\tdata/low.png\t256x64\tshow=256x64\tcolor=90,90,90\tspot=100x120@140,-98:Door\n"
            "png\tdata/plainTop.png\t256x128\tshow=256x128\tcolor=90,90,90\n"
            "png\tdata/plainLow.png\t256x64\tshow=256x64\tcolor=90,90,90\n");
  const plat::Image top = Decode(options.out + "/top.png"), low = Decode(options.out + "/low.png");
  const plat::Image plainTop = Decode(options.out + "/plainTop.png"), plainLow = Decode(options.out + "/plainLow.png");
  auto at = [](const plat::Image& image, int x, int y) { return image.pixels[size_t(y) * image.width + x]; };
  // Both halves draw the sides; neither draws a line along the seam.
  for (const plat::Image* half : {&top, &low}) {
    const int y = half == &top ? 100 : 10;
    EXPECT_LT(Luma(at(*half, 140, y)), 48);
    EXPECT_GT(Luma(at(*half, 142, y)), 200);
  }
  EXPECT_EQ(at(top, 190, 127), at(plainTop, 190, 127));
  EXPECT_EQ(at(low, 190, 0), at(plainLow, 190, 0));
  EXPECT_LT(Luma(at(low, 190, 21)), 48) << "the bottom line, in the lower half";
  int changedTop = 0, changedLow = 0;  // the words, in the upper half only
  for (int y = 40; y < 128; ++y)
    for (int x = 150; x < 230; ++x) changedTop += at(top, x, y) != at(plainTop, x, y);
  for (int y = 0; y < 16; ++y)
    for (int x = 150; x < 230; ++x) changedLow += at(low, x, y) != at(plainLow, x, y);
  EXPECT_GT(changedTop, 30);
  EXPECT_EQ(changedLow, 0);

  // Each half's place is its share of the box, with the words.
  std::vector<std::string> errors;
  const std::vector<datakit::KitFile> files = datakit::ReadTables(temp.File("tables"), errors);
  for (const datakit::KitFile& file : files) {
    if (file.path != "data/low.png") continue;
    const std::vector<datakit::DrawnPlace> places = datakit::DrawnPlaces(file.rows[0]);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].y, 0);
    EXPECT_EQ(places[0].height, 22);
    EXPECT_EQ(places[0].words, "Door");
  }
}

// The balance machine's displays: each digit strip scrolls down by the
// digit's offset and sits 300 pixels above its display, so the rows at the
// display window (14 high) hold that digit's cell whole and nothing else;
// the blank shows nothing.
TEST(KitLook, TheBalanceDisplaysShowOneWholeDigitInTheirWindow) {
  const std::string kit = KIT_DATA_DIR;
  const plat::Image strip = Decode(kit + "/scene66/numbers0.png");
  const int kOffsets[] = {275, 1, 32, 64, 93, 124, 155, 186, 216, 245, 290};  // 0 to 9, then the blank
  for (int digit = 0; digit <= 10; ++digit) {
    const int top = 300 - kOffsets[digit];
    int opaqueRows = 0;
    for (int y = top; y < top + 14; ++y) opaqueRows += Alpha(strip, 8, y) > 0 ? 1 : 0;
    EXPECT_EQ(opaqueRows, digit == 10 ? 0 : 14) << "digit " << digit;
    if (top > 0) {
      EXPECT_EQ(Alpha(strip, 8, top - 1), 0u) << "digit " << digit;
    }
    EXPECT_EQ(Alpha(strip, 8, top + 14), 0u) << "digit " << digit;
  }
}

// A scene built and laid out on the data kit's pictures.
template <class Scene>
class SceneOnTheKit : public SceneTest<Scene> {
 protected:
  void SetUp() override {
    SceneTest<Scene>::SetUp();
    plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
  }
};

// The balance machine as the scene lays it out on the kit: the machine's
// picture hides every digit strip but for its display's window, which
// stands over the strip's rows 300 to 313, where the shown digit's cell
// comes to rest (a row of slack either side).
using BalanceMachineKit = SceneOnTheKit<cScene66>;

TEST_F(BalanceMachineKit, EachDigitStripShowsThroughItsOwnDisplaysWindow) {
  Enter();
  const plat::Image machine = Decode(std::string(KIT_DATA_DIR) + "/scene66/back1.png");
  const Vec2 origin = *Component(scene66::MENU_SCENE_66, scene66::CMP_MACHINE)->GetPosition();
  const Vec2 pixel = PixelsToWorldSize(1, 1);
  for (int i = 0; i < scene66::kBalances; ++i)
    for (int id : {scene66::DigitTens(i), scene66::DigitUnits(i)}) {
      const Vec2 top = *Component(scene66::MENU_SCENE_66, id)->GetPosition();
      const int x = int(std::lround((top.x - origin.x) / pixel.x)) + 8;
      const int y = int(std::lround((origin.y - top.y) / pixel.y));
      ASSERT_TRUE(x >= 0 && x < machine.width && y >= 0) << "strip " << id;
      // From the strip's first cell (row 25) to the foot of the screen.
      std::vector<int> wrong;
      for (int row = 25; y + row < 768; ++row) {
        const bool window = row >= 300 && row < 314, slack = row == 299 || row == 314;
        if (!slack && ::Alpha(machine, x, y + row) != (window ? 0u : 255u)) wrong.push_back(row);
      }
      EXPECT_TRUE(wrong.empty()) << "strip " << id << " at machine " << x << "," << y << ": " << wrong.size()
                                 << " rows shown or hidden wrongly, the first " << wrong.front();
    }
}

// The radio's two rings as the scene lays them out on the kit: the scene
// places each light by its corner and turns it about its knob, so the lamps
// stand a ninth of a turn apart round the knob, in the order the knob brings
// them to the middle, only when each lamp sits in the middle of its picture
// as in the art. Otherwise, after a few turns, the lamp drawn in front of
// the button is not the one the button takes.
using RadioKit = SceneOnTheKit<cScene8>;

TEST_F(RadioKit, EveryTurnBringsTheLampTheButtonTakesInFrontOfIt) {
  Enter();
  const int menu = scene8::MENU_SCENE_8_RADIO_ZOOM;
  for (int side : {0, 1}) {
    const Vec2 knob = CentreOf(menu, side == 0 ? cScene8::CMP_LEFT_KNOB : cScene8::CMP_RIGHT_KNOB);
    const cLightRings::cRing& ring = side == 0 ? cLightRings::kLeftStart : cLightRings::kRightStart;
    for (size_t k = 0; k < ring.size(); ++k) {
      const Vec2 lamp = CentreOf(menu, ring[k]) - knob;
      // Entry k faces the middle after k turns: the left ring's middle lies
      // right of its knob and its entries follow clockwise, the right's
      // lies left and its entries follow counter-clockwise.
      const double degrees = std::atan2(lamp.y, lamp.x) * 180.0 / std::numbers::pi;
      const double wanted = side == 0 ? -40.0 * double(k) : 180.0 + 40.0 * double(k);
      EXPECT_LT(std::abs(std::remainder(degrees - wanted, 360.0)), 10.0)
          << (side == 0 ? "left" : "right") << " ring entry " << k << " (light " << ring[k] << ") stands at "
          << degrees << " degrees";
    }
  }
}

// The smoke over a hidden-object scene's entrance is multiplied onto the
// room: it is light all over, its corners and the place of a picture's
// name included (a clear or dark pixel would multiply the room to black),
// and nearly white, as a few dozen puffs overlap and darken each other, so
// the entrance's outline and name show through it.
TEST(KitLook, EntranceSmokeOnlyDimsTheRoom) {
  for (const char* smoke : {"/ui/vane_ho_smoke0.png", "/ui/vane_ho_smoke1.png"}) {
    const plat::Image image = Decode(std::string(KIT_DATA_DIR) + smoke);
    ASSERT_GT(image.width, 0) << smoke;
    for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, {0.25f, 0.75f}, {0.75f, 0.25f}, {0.75f, 0.9f}, {0.02f, 0.02f},
                                {0.1f, 0.05f}, {0.02f, 0.98f}, {0.98f, 0.98f}}) {
      const uint32_t p = image.pixels[size_t(fy * float(image.height)) * image.width + size_t(fx * float(image.width))];
      const uint32_t darkest = std::min({(p >> 16) & 255u, (p >> 8) & 255u, p & 255u});
      EXPECT_GE(darkest, 240u) << smoke << " at " << fx << "," << fy;
    }
  }
}

// Pictures drawn over a whole screen or panel: a layer over a room or a
// menu that the player still acts in is see-through in its middle; a
// front layer is clear where the layers under it show (its point, in parts
// of its width and height); a backdrop that everything of its screen is
// drawn over stays opaque, for the reason given.
// Lights a room adds onto itself over most of its area (location 44's
// lamps, its big light and the water's masks, the water channel's light
// shafts, the fairground square's lamps over its ways and booths): a bright
// one turns the room white, its outlines and names with it, so they are
// dark.
TEST(KitLook, LightsAddedOverARoomOnlyBrightenIt) {
  for (const char* light : {"/scene44/lightBig.jpg", "/scene44/lampLight1.jpg", "/scene44/waterSFX0_mask0.jpg",
                            "/scene58/light.jpg", "/scene58/light1.jpg", "/ce/scene80/lightCaroussel.jpg",
                            "/ce/scene80/leftLight.jpg", "/ce/scene80/lampLight.jpg", "/ce/scene80/lightTreeLamp.jpg"}) {
    const plat::Image image = Decode(std::string(KIT_DATA_DIR) + light);
    ASSERT_FALSE(image.pixels.empty()) << light;
    double sum = 0;
    for (uint32_t p : image.pixels) sum += (((p >> 16) & 255u) + ((p >> 8) & 255u) + (p & 255u)) / 3.0;
    EXPECT_LT(sum / double(image.pixels.size()), 64.0) << light;
  }
}

TEST(KitLook, FullScreenLayersShowWhatLiesUnderThem) {
  const std::string kit = KIT_DATA_DIR;
  constexpr float kMiddle = -1.0f;  // the middle of the drawn part
  const struct {
    const char* picture;
    const char* opaqueBecause;  // null: see-through at the point
    float x = kMiddle, y = kMiddle;
  } kLayers[] = {
      {"/scene0/tut3_fade.png", nullptr},  // the tutorial asks for a click in the room under it
      {"/scene0/tut4_fade.png", nullptr},
      {"/scene1/tut9_fade.png", nullptr},  // points at the entrance behind the curtains
      {"/mainmenu/vane_back3.png", nullptr},  // the flickering light over the main menu
      {"/ui/uitutorialbg.png", nullptr},      // a pop-up's plate: only its panel is drawn
      // The park's panorama: front layers over the backgrounds' sky, a
      // shade, clouds, overlays and lamp glows over all of it.
      {"/HalvickPark/back3.png", nullptr, 0.5f, 0.3f},
      {"/HalvickPark/back4.png", nullptr, 0.5f, 0.3f},
      {"/HalvickPark/darken.png", nullptr},
      {"/HalvickPark/clouds.png", nullptr},
      {"/HalvickPark/over0.png", nullptr},
      {"/HalvickPark/over1.png", nullptr},
      {"/HalvickPark/light1.png", nullptr},
      {"/HalvickPark/moonlight.png", nullptr},
      // Its close-up: clouds and light over the sky, the gate's front layer.
      {"/HalvickPark/z_clouds.png", nullptr},
      {"/HalvickPark/z_back2.png", nullptr, 0.5f, 0.2f},
      {"/HalvickPark/z_light0.png", nullptr},
      // The newspaper: the skyline under the sky, the paper inside its edges.
      {"/ce/Newspaper/back0.png", nullptr, 0.5f, 0.2f},
      {"/ce/Newspaper/paper0.png", nullptr, 0.05f, 0.05f},
      {"/ce/Newspaper/rays.png", nullptr},
      // The hint and skip clocks over every room's lower-left corner: a
      // see-through face, the rest of the corner clear (location 0's tuner
      // lies there).
      {"/ui/clock_base.png", nullptr},
      {"/ui/clock_base.png", nullptr, 0.9f, 0.5f},
      {"/ui/clock_filling30.png", nullptr},
      {"/ui/clock_filling0.png", nullptr, 0.9f, 0.5f},
      {"/ui/clock_tags.png", nullptr},
      {"/ui/clock_glass.png", nullptr},
      {"/ui/clock_open2.png", nullptr},
      {"/ui/clock_close2.png", nullptr, 0.5f, 0.1f},
      // Location 31's grill opens by sliding its picture down four fifths of
      // its height, its top row stretched over the grid it leaves.
      {"/scene31/grill.png", nullptr, 0.5f, 0.1f},
      // The mask over the grill's window leaves the grid's outer cells in sight.
      {"/scene31/grill_mask.png", nullptr, 0.07f, 0.5f},
      // Location 2's tuner: its case frames the screen and the needle.
      {"/scene2/zmG_tunerCase.png", nullptr},
      // Location 15's open flower, frame 9 (second column, third row), over
      // the ring's middle.
      {"/scene15/openFlower.png", nullptr, 0.375f, 0.625f},
      // Location 43's box: its front's two halves are open over the lattice
      // where their bands met across it, and its shadow leaves the top
      // row's lights in sight.
      {"/scene43/p_back0.png", nullptr, 0.5f, 0.94f},
      {"/scene43/p_back1.png", nullptr, 0.5f, 0.06f},
      {"/scene43/p_shadow.png", nullptr, 0.74f, 0.05f},
      // The frozen room's vignette: the block of ice and the fan lie partly
      // under its left and right bands.
      {"/scene52/vignette.png", nullptr, 0.05f, 0.5f},
      // The flickering room's vignettes, dark and lit, over the room's edges.
      {"/scene56/room_dark_vignette.png", nullptr, 0.05f, 0.5f},
      {"/scene56/room_lit_vignette.png", nullptr, 0.05f, 0.5f},
      // The trunk close-up's vignette over its left latch.
      {"/ce/scene90/trunk_vignette.png", nullptr, 0.05f, 0.5f},
      // The curiosities' shade: the hunt's top row of objects (the teapot's
      // place) and those along the sides lie under its edges.
      {"/scene65/shadow_pass.png", nullptr, 0.08f, 0.09f},
      {"/scene65/shadow_pass.png", nullptr, 0.9f, 0.54f},
      // Location 21's machine: its doors, opening and wide open, show the
      // launcher and the locks; the puzzles' help disc leaves its picture's
      // corners clear (the machine's green lock lies under one).
      {"/scene21/p_doorLeft.png", nullptr},
      {"/scene21/p_doorRight.png", nullptr},
      {"/scene21/p_doorLeft1.png", nullptr},
      {"/scene21/p_doorRight1.png", nullptr},
      {"/ui/phelp0.png", nullptr, 0.85f, 0.85f},
      {"/ui/map_back.png", "the map's book under a dark shade: its pages and legend are drawn over it"},
      {"/ui/map_1.png", "a page of the map: it hides the pages under it, its rooms and markers lie on it"},
      {"/ui/map_2.png", "a page of the map"},
      {"/ui/map_3.png", "a page of the map"},
      {"/ce/ui/map_4.png", "a page of the map"},
      {"/ui/journal_rec_back0.png", "the recordings tab: its rows, reels and buttons are drawn over it"},
      {"/ui/journal_rec_back1.png", "the recordings tab's lower half"},
  };
  for (const auto& layer : kLayers) {
    const plat::Image image = Decode(kit + layer.picture);
    const Box shown = OpaqueBox(image);
    ASSERT_GT(shown.Width(), 0) << layer.picture;
    const uint32_t at = layer.x == kMiddle
                            ? Alpha(image, shown.left + shown.Width() / 2, shown.top + shown.Height() / 2)
                            : Alpha(image, int(layer.x * float(image.width)), int(layer.y * float(image.height)));
    if (layer.opaqueBecause == nullptr) {
      EXPECT_LT(at, 240u) << layer.picture;
    } else {
      EXPECT_EQ(at, 255u) << layer.picture << ": " << layer.opaqueBecause;
    }
  }
}

// Every item's icon says the item's in-game name across its middle (the
// only light pixels of a kit picture below its corner name are letters).
TEST(KitLook, EveryItemPictureCarriesItsName) {
  const std::vector<datakit::ItemRow> rows = datakit::ReadItemRows(KIT_ITEM_TABLE);
  EXPECT_EQ(rows.size(), size_t(kItemTableRows));
  for (const datakit::ItemRow& row : rows) {
    const std::string path = std::string(KIT_DATA_DIR) + "/" + row.folder.substr(5) + row.icon;
    const plat::Image image = Decode(path);
    int letters = 0;
    for (int y = image.height / 4; y < image.height * 3 / 4; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint32_t p = image.pixels[size_t(y) * image.width + x];
        letters += (p >> 24) == 255 && Luma(p) > 200 ? 1 : 0;
      }
    EXPECT_GT(letters, 0) << path;
  }
}

// Every PNG of the kit takes the loader's quick path and gives, byte for
// byte, what the general decoder gives.
TEST(KitLook, EveryKitPictureDecodesQuicklyToTheGeneralDecodersPixels) {
  size_t pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(KIT_DATA_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    const std::string path = entry.path().string();
    const std::string bytes = ReadFileBytes(path);
    plat::Image general;
    ASSERT_EQ(plat::DecodePngGeneral(bytes.data(), bytes.size(), &general), plat::PictureProblem::None) << path;
    std::vector<uint8_t> quick(general.pixels.size() * 4 + plat::PngRowsSpare(general.height));
    ASSERT_TRUE(plat::DecodePngRgba8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), general.width,
                                     general.height, quick.data()))
        << path;
    ASSERT_EQ(std::memcmp(quick.data(), general.pixels.data(), general.pixels.size() * 4), 0) << path;
    ++pictures;
  }
  EXPECT_GT(pictures, 1000u);
}

TEST(KitLook, DesktopPicturesAreBitmapsOfTheirSize) {
  TempFolder temp;
  const datakit::Options options = Generate(temp, "bmp\tdata/wall.BMP\t1366x768\n");
  const std::string bytes = ReadFileBytes(options.out + "/wall.BMP");
  ASSERT_GT(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  auto u32 = [&bytes](size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
           uint32_t(uint8_t(bytes[at + 3])) << 24;
  };
  EXPECT_EQ(u32(2), bytes.size());
  EXPECT_EQ(u32(18), 1366u);
  EXPECT_EQ(u32(22), 768u);
  EXPECT_EQ(uint8_t(bytes[28]), 8);  // bits per pixel
  EXPECT_EQ(bytes.size(), u32(10) + 1368u * 768u);  // rows padded to four bytes
}

TEST(KitLook, EverySoundPeaksNearMinusTwelveDecibels) {
  TempFolder temp;
  const datakit::Options options = Generate(temp,
                                            "ogg\tdata/click.ogg\tclick\t0.2\n"
                                            "ogg\tdata/loop.ogg\tloop\t0.5\n"
                                            "ogg\tdata/voice.ogg\tvoice\t1\n"
                                            "ogg\tdata/music.ogg\tmusic\t2\n"
                                            "ogg\tdata/tone.ogg\ttone\t0.5\t440\n");
  for (const char* name : {"click", "loop", "voice", "music", "tone"}) {
    const double peak = PeakDbfs(options.out + "/" + name + ".ogg");
    EXPECT_NEAR(peak, -12.0, 1.5) << name;
  }
}

// In the kit beside the program: the pictures a player complained about.
TEST(KitLook, TheKitsDialogsFitTheirFramesAndNothingCoversThePlayButton) {
  const std::string kit = KIT_DATA_DIR;
  // The dialog panels lie inside their borders (476 x 516 and 468 x 238).
  const Box options = OpaqueBox(Decode(kit + "/ui/uioptionsbg.png"));
  EXPECT_LE(options.Width(), 476);
  EXPECT_LE(options.Height(), 516);
  const Box notice = OpaqueBox(Decode(kit + "/ui/uigenericmenubg.png"));
  EXPECT_LE(notice.Width(), 468);
  EXPECT_LE(notice.Height(), 238);

  // The logo and the sign above the play button end above its top edge
  // (world y 0.3015 less 32 pixels; one pixel is about 0.0015035).
  const double pixel = 0.0015035;
  const double playTop = 0.3015 - 32 * pixel;
  const struct {
    const char* file;
    double centreY;
  } above[] = {{"/mainmenu/vane_logo.png", 0.4593}, {"/ce/branding/ce_sign.png", 0.333}};
  for (const auto& a : above) {
    const plat::Image image = Decode(kit + a.file);
    const Box box = OpaqueBox(image);
    const double bottom = a.centreY + (image.height / 2.0 - box.bottom) * pixel;
    EXPECT_GT(bottom, playTop) << a.file;
  }

  // The journal's arrival animation stays on its last frame, the clock's
  // empty one, over the map, journal and menu buttons: nothing of it shows.
  const Box arrivalEnd = OpaqueBox(Decode(kit + "/ui/clock_closem3.png"));
  EXPECT_LE(arrivalEnd.Width(), 8);
  EXPECT_LE(arrivalEnd.Height(), 8);

  // The tutorial's pop-up panel lies inside its frame (480 x 314), and the
  // shades of location 0's steps let the room show through: those steps ask
  // for a click in it.
  const Box tutorial = OpaqueBox(Decode(kit + "/ui/uitutorialbg.png"));
  EXPECT_LE(tutorial.Width(), 480);
  EXPECT_LE(tutorial.Height(), 314);
  for (const char* shade : {"/scene0/tut3_fade.png", "/scene0/tut4_fade.png"}) {
    const plat::Image image = Decode(kit + shade);
    EXPECT_LE(Alpha(image, image.width / 2, image.height / 2), 128u) << shade;
  }

  // The speech bar's radio and tape lie over the ends of its lines: the
  // words show through them.
  for (const char* cover : {"/ui/halvickspeech_radio.png", "/ui/halvickspeech_radio1.png", "/ui/halvickspeech_tape.png"}) {
    const plat::Image image = Decode(kit + cover);
    EXPECT_LE(Alpha(image, image.width / 2, image.height / 2), 96u) << cover;
  }

  // The in-game menu button shows where it takes clicks: 99 by 30 pixels,
  // from 48 left of its centre to 51 right and from 14 above to 16 below.
  for (const char* state : {"/ui/uimenu0.png", "/ui/uimenu1.png", "/ui/uimenu2.png"}) {
    const plat::Image image = Decode(kit + state);
    const Box box = OpaqueBox(image);
    EXPECT_EQ(box.left - image.width / 2, -48) << state;
    EXPECT_EQ(box.right + 1 - image.width / 2, 51) << state;
    EXPECT_EQ(box.top - image.height / 2, -14) << state;
    EXPECT_EQ(box.bottom + 1 - image.height / 2, 16) << state;
  }

  // The bottom panel leaves the room above it clear.
  const plat::Image panel = Decode(kit + "/ui/uipanel.png");
  EXPECT_GE(OpaqueBox(panel).top, panel.height / 2);
}

// The dialog frame's pieces as the frame builder places them, in design
// pixels from the frame's top-right corner (R, T): the close button's
// picture at (R - 52, T + 12), the top-right ornament's at (R - 90, T + 40).
TEST(KitLook, TheDialogFramesPiecesLeaveItsButtonsClear) {
  const std::string kit = KIT_DATA_DIR;
  const Box button = OpaqueBox(Decode(kit + "/ui/border_close0.png"));
  const Box ornament = OpaqueBox(Decode(kit + "/ui/border_decor_topright.png"));
  // The button in the ornament's picture: 38 pixels right of its left edge
  // and 28 below its top.
  const bool apart = ornament.left > 38 + button.right || ornament.right < 38 + button.left ||
                     ornament.top > 28 + button.bottom || ornament.bottom < 28 + button.top;
  EXPECT_TRUE(apart);
  // The edges are thin lines along the outside, so buttons laid out near
  // the frame (the options' close button ends 30 pixels above its bottom edge)
  // stay uncovered.
  EXPECT_LE(OpaqueBox(Decode(kit + "/ui/border_2.png")).Height(), 8);
  EXPECT_EQ(OpaqueBox(Decode(kit + "/ui/border_2.png")).top, 0);
  EXPECT_LE(OpaqueBox(Decode(kit + "/ui/border_1.png")).Width(), 8);
  EXPECT_EQ(OpaqueBox(Decode(kit + "/ui/border_1.png")).left, 0);

  // The current player's slot is light: its name is written in dark brown.
  const plat::Image slot = Decode(kit + "/mainmenu/cc0.png");
  const uint32_t p = slot.pixels[size_t(slot.height / 2) * slot.width + slot.width / 2];
  const int luma = (299 * int((p >> 16) & 255) + 587 * int((p >> 8) & 255) + 114 * int(p & 255)) / 1000;
  EXPECT_GT(luma, 150);
}

// The pointer's shapes (the game's own pointer and the system cursors) are
// light with a dark rim: none disappears over a room of its own colour.
TEST(KitLook, EveryPointerShapeIsLightWithADarkRim) {
  const std::string kit = KIT_DATA_DIR;
  std::vector<std::string> pictures;
  for (const char* shape : {"south", "north", "west", "east", "northwest", "northeast", "zoom", "gears"}) {
    for (int frame = 0; frame < 3; ++frame) pictures.push_back(shape + std::to_string(frame));
  }
  for (const char* hand : {"hand0", "hand1", "hand0_v2", "hand0_v2_close"}) pictures.push_back(hand);
  pictures.push_back("cursor_idle");  // the plain pointer, 32 x 32
  // A figure (an arrow, a hand) fills less of its picture than a plain
  // shape would: a sixteenth of it light, a rim the picture's width twice
  // over dark.
  for (const std::string& name : pictures) {
    const plat::Image image = Decode(kit + "/common/" + name + ".png");
    const Contrast c = OpaqueContrast(image.pixels);
    EXPECT_GT(c.light, image.width * image.height / 16) << name;
    EXPECT_GT(c.dark, image.width * 2) << name;
  }
  for (const char* name : {"north", "south", "west", "east", "northwest", "northeast", "zoom", "gears", "zoomflip",
                           "hand", "finger", "fingerclose"}) {
    plat::CursorPicture cursor;
    ASSERT_TRUE(plat::LoadCursorFile(plat::FromUtf8(kit + "/common/" + name + ".cur"), cursor)) << name;
    const Contrast c = OpaqueContrast(cursor.pixels);
    EXPECT_GT(c.light, 32 * 32 / 16) << name;
    EXPECT_GT(c.dark, 32 * 2) << name;
  }
}

// Each pointer shape is told apart from every other at a glance (their drawn
// pixels differ widely), and the point that clicks lies on the drawing: the
// plain arrow's tip in the corner the game puts at the mouse, the middle of
// each way's arrow, the finger tips (the sprite is centred on the mouse plus
// its kind's offset, y up).
TEST(KitLook, ThePointersShapesAreToldApartAndPointWhereTheyClick) {
  const std::string kit = KIT_DATA_DIR;
  struct Shape {
    const char* name;
    int offsetX, offsetY;  // the sprite's centre from the mouse, design pixels, y up
    bool clicksOnDrawing;
    bool aMoveOfTheOneBefore;  // the closing hand, the pressed finger: alike on purpose
  };
  const Shape shapes[] = {{"north0", 0, 0, true, false},      {"south0", 0, 0, true, false},
                          {"west0", 0, 0, true, false},       {"east0", 0, 0, true, false},
                          {"northwest0", 0, 0, true, false},  {"northeast0", 0, 0, true, false},
                          {"zoom0", 8, -16, false, false},    {"gears0", 3, 1, true, false},
                          {"hand0", 8, -21, true, false},     {"hand1", 8, -21, false, true},
                          {"hand0_v2", 13, -25, true, false}, {"hand0_v2_close", 13, -25, true, true}};
  std::vector<std::vector<bool>> drawn;
  for (const Shape& shape : shapes) {
    const plat::Image image = Decode(kit + "/common/" + shape.name + ".png");
    ASSERT_EQ(image.width, 64) << shape.name;
    drawn.emplace_back();
    for (int i = 0; i < 64 * 64; ++i) drawn.back().push_back((image.pixels[size_t(i)] >> 24) > 128);
    const int hotX = 32 - shape.offsetX, hotY = 32 + shape.offsetY;
    if (shape.clicksOnDrawing) {
      EXPECT_GT(Alpha(image, hotX, hotY), 128u) << shape.name;
    }
  }
  for (size_t a = 0; a < drawn.size(); ++a)
    for (size_t b = a + 1; b < drawn.size(); ++b) {
      if (b == a + 1 && shapes[b].aMoveOfTheOneBefore) continue;
      int differ = 0, either = 0;
      for (size_t i = 0; i < drawn[a].size(); ++i) {
        differ += drawn[a][i] != drawn[b][i] ? 1 : 0;
        either += drawn[a][i] || drawn[b][i] ? 1 : 0;
      }
      EXPECT_GT(differ * 4, either) << shapes[a].name << " looks like " << shapes[b].name;
    }
  const plat::Image idle = Decode(kit + "/common/cursor_idle.png");
  const Box tip = OpaqueBox(idle, 128);
  EXPECT_LE(tip.left, 1);
  EXPECT_LE(tip.top, 1);
  for (const char* name : {"north", "gears", "zoom", "hand", "finger", "fingerclose"}) {
    plat::CursorPicture cursor;
    ASSERT_TRUE(plat::LoadCursorFile(plat::FromUtf8(kit + "/common/" + name + ".cur"), cursor)) << name;
    const bool clear = std::string(name) == "zoom";  // the glass
    EXPECT_EQ((cursor.pixels[size_t(cursor.hotY) * cursor.width + cursor.hotX] >> 24) > 128, !clear) << name;
  }
}

// The main menu's buttons say what they do (their word is written large
// and bright across the middle), not only their file name in a corner.
// The same holds for the items' icons, which say the item's name; the
// reward tip's pictures say it faintly, as decor (the tip names the item
// in its text, and the picture takes no click).
TEST(KitLook, TheMainMenusButtonsAndTheItemsCarryTheirWords) {
  const std::string kit = KIT_DATA_DIR;
  for (const char* button : {"/mainmenu/vane_play0", "/mainmenu/vane_players0", "/mainmenu/vane_credits0",
                             "/mainmenu/vane_options0", "/mainmenu/vane_quit0", "/mainmenu/vane_extras0",
                             "/mainmenu/vane_sg0", "/mainmenu/vane_bonus0", "/globalv/mallet", "/globals/tuner",
                             // the dialogs' buttons, the extras' page buttons and the guide's
                             "/mainmenu/create0", "/mainmenu/close0", "/mainmenu/yes0", "/mainmenu/no0",
                             "/ui/mainmenu0", "/ui/play0", "/ui/skipall0", "/extras/conceptart0", "/extras/ost1",
                             "/ce/guide/home0"}) {
    EXPECT_GT(LettersAcross(Decode(kit + button + ".png"), 240), 10) << button;
  }
  for (const char* tip : {"/scene0/ball", "/scene1/scissors", "/scene61/rubber_bandInv"}) {
    const plat::Image image = Decode(kit + tip + ".png");
    EXPECT_GT(LettersAcross(image, 40, true), 10) << tip;
    EXPECT_EQ(LettersAcross(image, 240), 0) << tip << ": written faintly";
  }
}

// The map as the game lays it out: the legend (MENU_MAP components 2-7 and
// 10-15) along the top of the book, three stacked pages each with a tab at
// the left, the bonus chapter's page alone. A page is drawn over the legend
// and over the pages under it: it must be clear there, so that the legend
// and the other tabs show. Each room lies on its page's paper, apart from
// the other rooms and out of the legend's band, with its markers and the
// player's arrow inside it, and says in words which location it is.
namespace {

constexpr double kWorldPerPixel = 1.0 / (1.7320508 * 384.0);  // design pixels at 1024 x 768

struct DesignRect {
  int left, top, right, bottom;  // inclusive
  bool Meets(const DesignRect& o) const {
    return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
  bool Holds(const DesignRect& o) const {
    return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
  }
};

int DesignX(double worldX) { return int(std::lround(512.0 + worldX / kWorldPerPixel)); }
int DesignY(double worldY) { return int(std::lround(384.0 - worldY / kWorldPerPixel)); }

// The legend's icons and text boxes lie inside this band.
constexpr DesignRect kLegend{214, 82, 851, 152};

struct MapPage {
  int floor;
  const char* picture;
  double centreX, centreY;  // world units
  DesignRect tab;           // design pixels; empty: no tab
};
const MapPage kMapPages[] = {
    {1, "/ui/map_1.png", -0.0023, 0.0128, {53, 196, 120, 276}},
    {2, "/ui/map_2.png", -0.0113, 0.0083, {59, 289, 118, 365}},
    {3, "/ui/map_3.png", 0.0023, -0.0053, {57, 382, 115, 461}},
    {4, "/ce/ui/map_4.png", 0.0023, -0.0053, {0, 0, -1, -1}},
};

// A picture drawn at its texture's size centred on a design point: the
// design rectangle of its opaque pixels.
DesignRect ShownAt(const plat::Image& image, int x, int y) {
  const Box box = OpaqueBox(image);
  const int left = x - image.width / 2, top = y - image.height / 2;
  return {left + box.left, top + box.top, left + box.right, top + box.bottom};
}

}  // namespace

TEST(KitLook, TheMapsPagesLeaveTheLegendAndTheOtherTabsInSight) {
  const std::string kit = KIT_DATA_DIR;
  for (const MapPage& page : kMapPages) {
    const plat::Image image = Decode(kit + page.picture);
    const int left = DesignX(page.centreX) - image.width / 2, top = DesignY(page.centreY) - image.height / 2;
    auto alphaAt = [&](int x, int y) { return Alpha(image, x - left, y - top); };
    int covered = 0;
    for (int y = kLegend.top; y <= kLegend.bottom; y += 5)
      for (int x = kLegend.left; x <= kLegend.right; x += 5) covered += alphaAt(x, y) > 0 ? 1 : 0;
    EXPECT_EQ(covered, 0) << page.picture << " hides the legend";
    for (const MapPage& other : kMapPages) {
      if (other.tab.right < 0) continue;
      const int x = (other.tab.left + other.tab.right) / 2, y = (other.tab.top + other.tab.bottom) / 2;
      if (&other == &page) {
        EXPECT_EQ(alphaAt(x, y), 255u) << page.picture << " shows its own tab";
      } else {
        EXPECT_EQ(alphaAt(x, y), 0u) << page.picture << " hides the tab of page " << other.floor;
      }
    }
  }
}

TEST(KitLook, TheMapsRoomsLieApartOnTheirPagesAndSayWhichLocationTheyAre) {
  const std::string kit = KIT_DATA_DIR;
  plat::SetDataRoot(plat::FromUtf8(kit));
  cMapTable map;
  ASSERT_TRUE(map.Load(L"data/scripts/map.xml"));
  plat::SetDataRoot(L"");
  std::vector<std::string> errors;
  const std::vector<datakit::KitFile> tables = datakit::ReadTables(KIT_TABLES_DIR, errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  auto labelOf = [&tables](const std::string& path) {
    for (const datakit::KitFile& file : tables)
      if (file.path == path)
        for (const std::string& arg : file.rows[0].args)
          if (arg.rfind("label=", 0) == 0) return arg.substr(6);
    return std::string();
  };
  auto picture = [&kit](const std::string& path) { return Decode(kit + path.substr(4)); };
  const plat::Image arrow = picture("data/ui/map_player.png");
  const struct {
    std::vector<IntPoint> cMapEntry::*positions;
    plat::Image image;
  } kMarkers[] = {{&cMapEntry::lockpos, picture("data/ui/map_lock.png")},
                  {&cMapEntry::dirpos, picture("data/ui/map_direction.png")},
                  {&cMapEntry::puzzlepos, picture("data/ui/map_puzzle.png")},
                  {&cMapEntry::hopos, picture("data/ui/map_ho.png")},
                  {&cMapEntry::minigamepos, picture("data/ui/map_minigame.png")}};

  // Each page's alpha at a design point.
  std::map<int, std::function<uint32_t(int, int)>> papers;
  for (const MapPage& page : kMapPages) {
    auto image = std::make_shared<plat::Image>(Decode(kit + page.picture));
    const int left = DesignX(page.centreX) - image->width / 2, top = DesignY(page.centreY) - image->height / 2;
    papers[page.floor] = [image, left, top](int x, int y) { return Alpha(*image, x - left, y - top); };
  }
  std::map<int, std::vector<std::pair<int, DesignRect>>> roomsOfPage;
  for (const cMapEntry& entry : map.GetEntries()) {
    const std::string path = plat::ToUtf8(entry.texture);
    const std::string name = "location " + std::to_string(entry.index);
    const plat::Image image = picture(path);
    const DesignRect room = ShownAt(image, entry.pos.x, entry.pos.y);
    EXPECT_FALSE(room.Meets(kLegend)) << name << " lies under the legend";
    for (const auto& [other, rect] : roomsOfPage[entry.floor])
      EXPECT_FALSE(room.Meets(rect)) << name << " overlaps location " << other;
    roomsOfPage[entry.floor].push_back({entry.index, room});

    // On its page's paper: the page is opaque under each corner.
    const auto paper = papers.find(entry.floor);
    ASSERT_NE(paper, papers.end()) << name << " on page " << entry.floor;
    const std::pair<int, int> corners[] = {
        {room.left, room.top}, {room.right, room.top}, {room.left, room.bottom}, {room.right, room.bottom}};
    for (const auto& [x, y] : corners)
      EXPECT_EQ(paper->second(x, y), 255u) << name << " is off its page at " << x << "," << y;

    // The arrow and the markers inside the room, no marker over another.
    const IntPoint at = entry.playerpos.x < 0 ? entry.pos : entry.playerpos;
    EXPECT_TRUE(room.Holds(ShownAt(arrow, at.x, at.y))) << name << "'s arrow";
    std::vector<DesignRect> markers;
    for (const auto& kind : kMarkers)
      for (const IntPoint& p : entry.*kind.positions) {
        const DesignRect marker = ShownAt(kind.image, p.x, p.y);
        EXPECT_TRUE(room.Holds(marker)) << name << "'s marker at " << p.x << "," << p.y;
        for (const DesignRect& other : markers) EXPECT_FALSE(marker.Meets(other)) << name << " at " << p.x << "," << p.y;
        markers.push_back(marker);
      }

    // Its words: which location, then what it is, written across the picture.
    const std::string label = labelOf(path);
    const std::string first = "Location " + std::to_string(entry.index) + "^";
    EXPECT_EQ(label.rfind(first, 0), 0u) << path << ": " << label;
    EXPECT_GT(label.size(), first.size() + 2) << path;
    int letters = 0;
    const Box box = OpaqueBox(image);
    for (int y = box.top + box.Height() / 4; y < box.bottom - box.Height() / 5; ++y)
      for (int x = box.left; x <= box.right; ++x) {
        const uint32_t p = image.pixels[size_t(y) * image.width + x];
        letters += (p >> 24) == 255 && Luma(p) > 240 ? 1 : 0;
      }
    EXPECT_GT(letters, 40) << path;
  }
  EXPECT_EQ(roomsOfPage.size(), 4u);
}

// A label breaks into lines at each '^': two runs of letters with a clear
// band between them, and no caret drawn.
TEST(KitLook, ALabelBreaksIntoLinesAtACaret) {
  TempFolder temp;
  const datakit::Options options = Generate(temp, "png\tdata/two.png\t256x128\tshow=200x100\tlabel=Upper^Lower\n");
  const plat::Image image = Decode(options.out + "/two.png");
  std::vector<int> rows;  // rows with letters, below the corner name
  for (int y = 36; y < 114; ++y) {
    int white = 0;
    for (int x = 28; x < 228; ++x) white += Luma(image.pixels[size_t(y) * image.width + x]) > 240 ? 1 : 0;
    if (white > 0) rows.push_back(y);
  }
  ASSERT_FALSE(rows.empty());
  int runs = 1;
  for (size_t i = 1; i < rows.size(); ++i) runs += rows[i] > rows[i - 1] + 1 ? 1 : 0;
  EXPECT_EQ(runs, 2);
}

// Location 92's container: the yard's picture draws it where it takes
// clicks, and every frame of the handle's and the lid's strips (placed by
// their cut offsets from the design area's corner) lies over it,
// see-through so that the container shows under them.
TEST(KitLook, TheBackYardsHandleAndLidFramesLieOverItsContainer) {
  const std::string kit = KIT_DATA_DIR;
  const DesignRect container{DesignX(-0.4638), DesignY(-0.1857), DesignX(-0.1436), DesignY(-0.3857)};
  const plat::Image yard = Decode(kit + "/ce/scene92/main.png");  // drawn 128 px up
  EXPECT_EQ(Alpha(yard, (container.left + container.right) / 2, (container.top + container.bottom) / 2 + 128), 255u);
  for (const char* strip : {"handle_anim", "lid_anim"}) {
    const std::string xml = ReadFileBytes(kit + "/ce/scene92/" + strip + ".xml");
    int frames = 0;
    for (size_t at = xml.find("<frame"); at != std::string::npos; at = xml.find("<frame", at + 1), ++frames) {
      int x = 0, y = 0, w = 0, h = 0, cutX = -1, cutY = -1;
      ASSERT_EQ(std::sscanf(xml.c_str() + xml.find("rect=\"", at) + 6, "%d,%d,%d,%d", &x, &y, &w, &h), 4);
      ASSERT_EQ(std::sscanf(xml.c_str() + xml.find("cut_offset=\"", at) + 12, "%d,%d", &cutX, &cutY), 2);
      EXPECT_TRUE(container.Meets({cutX, cutY, cutX + w - 1, cutY + h - 1})) << strip << " frame " << frames;
    }
    EXPECT_GT(frames, 0) << strip;
    const plat::Image image = Decode(kit + "/ce/scene92/" + strip + ".png");
    EXPECT_LT(Alpha(image, 64, 64), 255u) << strip;
  }
}

// The journal's entries are written dark blue (20, 21, 50) on its book, over
// its stains: the page is light and the stains faint.
TEST(KitLook, TheJournalsTextCanBeReadOnItsPages) {
  const std::string kit = KIT_DATA_DIR;
  for (const char* page : {"/ui/journal_agenda_back0.png", "/ui/journal_agenda_back1.png"}) {
    const plat::Image image = Decode(kit + page);
    EXPECT_GT(Luma(image.pixels[size_t(image.height / 2) * image.width + image.width / 2]), 150) << page;
  }
  // The backs of its tab buttons are tabs at the book's edges: the recordings
  // tab's back takes clicks by its pixels, and a click beside the book must
  // still reach the backdrop, which closes the journal.
  for (const char* tab : {"/ui/recorder_recorder_back.png", "/ui/recorder_notes_back.png"}) {
    const Box box = OpaqueBox(Decode(kit + tab));
    EXPECT_LE(box.Width(), 104) << tab;
    EXPECT_LE(box.Height(), 160) << tab;
  }
  for (const char* stain : {"/ui/journal_leftgrunge0.png", "/ui/journal_rightgrunge2.png"}) {
    const plat::Image image = Decode(kit + stain);
    EXPECT_LE(Alpha(image, image.width / 2, image.height / 2), 96u) << stain;
  }
}

// What a new player met on a real display. A thing the player clicks is
// drawn where the click lands, inside the design area; the pictures beside
// words leave them readable.
namespace {

// A point inside a four-cornered area given corner by corner (design pixels).
bool InsideQuad(const double (&quad)[4][2], double x, double y) {
  bool inside = false;
  for (int i = 0, j = 3; i < 4; j = i++) {
    const double xi = quad[i][0], yi = quad[i][1], xj = quad[j][0], yj = quad[j][1];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// A picture placed by its top-left corner (design pixels): the design
// rectangle of its opaque pixels.
DesignRect ShownFrom(const plat::Image& image, int left, int top) {
  const Box box = OpaqueBox(image);
  return {left + box.left, top + box.top, left + box.right, top + box.bottom};
}

constexpr DesignRect kDesignArea{0, 0, 1023, 767};

}  // namespace

TEST(KitLook, ClickedThingsAreDrawnWhereTheirClicksLandInsideTheDesignArea) {
  const std::string kit = KIT_DATA_DIR;
  // Location 0's open front door fills its hot spot, not only its left part.
  const DesignRect frontSpot{DesignX(-0.0083), DesignY(0.1361), DesignX(0.1752), DesignY(-0.1496)};
  const DesignRect door = ShownFrom(Decode(kit + "/scene0/frontDoor.png"), DesignX(-0.0113), DesignY(0.1571));
  EXPECT_TRUE(frontSpot.Holds(door));
  EXPECT_GT((door.right - door.left) * 10, (frontSpot.right - frontSpot.left) * 9);

  // The store's third book is drawn inside the slanted area its click takes.
  const auto px = [](double world) { return double(DesignX(world)); };
  const auto py = [](double world) { return double(DesignY(world)); };
  const double quad[4][2] = {{px(-0.1015), py(-0.2789)}, {px(-0.2067), py(-0.3541)},
                             {px(-0.1015), py(-0.4232)}, {px(0.0038), py(-0.3436)}};
  const DesignRect book = ShownFrom(Decode(kit + "/ce/scene96/book_3_scene.png"), 312, 529);
  for (int x : {book.left, book.right})
    for (int y : {book.top, book.bottom}) EXPECT_TRUE(InsideQuad(quad, x, y)) << "book corner " << x << "," << y;

  // Objects whose pictures start beyond the design area's edges: what is
  // drawn lies inside it, on the object's hint point where one is given (the
  // submarine's would need a picture over the rag's middle).
  const plat::Image belt = Decode(kit + "/scene60/beltc.png");  // bottom centre given
  const struct {
    const char* name;
    DesignRect shown;
    double hintX, hintY;  // world units; 9: none
  } kEdges[] = {
      {"thermometer", ShownFrom(Decode(kit + "/ce/scene96/thermometer_H.png"), 560, -29), 0.2609, 0.524},
      {"submarine", ShownFrom(Decode(kit + "/ce/scene96/submarine_H.png"), -29, 530), 9, 9},
      {"belt", ShownFrom(belt, DesignX(0.4698) - belt.width / 2, DesignY(0.4984) - belt.height), 9, 9},
  };
  for (const auto& e : kEdges) {
    EXPECT_TRUE(kDesignArea.Holds(e.shown)) << e.name;
    EXPECT_GT(e.shown.bottom - e.shown.top, 20) << e.name;
    if (e.hintX < 9) {
      const DesignRect hint{DesignX(e.hintX), DesignY(e.hintY), DesignX(e.hintX), DesignY(e.hintY)};
      EXPECT_TRUE(e.shown.Holds(hint)) << e.name;
    }
  }

  // The main menu's bonus-chapter button shows inside its clip rectangle,
  // which starts at the design area's left edge.
  const DesignRect bonusClip{DesignX(-0.7706), DesignY(-0.2699), DesignX(-0.3225), DesignY(-0.5751)};
  for (const char* picture : {"/mainmenu/vane_bonus0.png", "/mainmenu/vane_bonus1.png"})
    EXPECT_TRUE(bonusClip.Holds(ShownAt(Decode(kit + picture), DesignX(-0.5886), DesignY(-0.4022)))) << picture;
}

// The reward tip shows an item's picture at the item table's size, centred on
// the tip and moved by the row's offset, between "You have found" (100
// pixels above the centre) and the item's name (100 below), whose 42-pixel
// boxes hold one line each, with the close button under the name.
TEST(KitLook, TheRewardTipsPicturesLeaveItsWordsClear) {
  const std::string kit = KIT_DATA_DIR;
  const std::vector<datakit::ItemRow> rows = datakit::ReadItemRows(KIT_ITEM_TABLE);
  ASSERT_EQ(rows.size(), size_t(kItemTableRows));
  const int wordsAbove = 384 - 100 + 21, wordsBelow = 384 + 100 - 21;
  for (const datakit::ItemRow& row : rows) {
    ASSERT_FALSE(row.picture.empty()) << row.key;
    const plat::Image image = Decode(kit + "/" + row.picture);
    const Box box = OpaqueBox(image);
    const double scaleY = double(row.pictureHeight) / image.height;
    const double centreY = 384.0 - row.offsetY;
    const double top = centreY + (box.top - image.height / 2.0) * scaleY;
    const double bottom = centreY + (box.bottom + 1 - image.height / 2.0) * scaleY;
    EXPECT_GE(top, wordsAbove) << row.picture;
    EXPECT_LE(bottom, wordsBelow) << row.picture;
  }
}

TEST(KitLook, PicturesBesideWordsLeaveThemReadable) {
  const std::string kit = KIT_DATA_DIR;
  // The panel's sign ends above the item bar's slots, and in hidden-object
  // mode above the list's top row.
  for (const char* mode : {"/ui/mode0_idle.png", "/ui/mode1_idle.png"}) {
    const DesignRect sign = ShownAt(Decode(kit + mode), DesignX(-0.0038), DesignY(-0.4127));
    EXPECT_LT(sign.bottom, DesignY(-0.452)) << mode;
    EXPECT_LT(sign.bottom, DesignY(uiinvbar::kSlotOrigin.y)) << mode;
  }
  // A tutorial step's skip-all button sits below three lines of its text
  // (the 25-pixel face), beside the close button, as in location 0's first step.
  const DesignRect skip = ShownAt(Decode(kit + "/ui/skipall0.png"), DesignX(0.1496), DesignY(-0.0915));
  EXPECT_GT(skip.top, DesignY(0.0353) + 45);
  EXPECT_FALSE(skip.Meets(ShownAt(Decode(kit + "/mainmenu/close0.png"), DesignX(-0.1556), DesignY(-0.0915))));
  // Location 2's lower-left tutorial step: its see-through plate lies inside
  // its 382 x 314 frame centred on (224, 413), within the design area.
  const plat::Image plate = Decode(kit + "/scene2/uitutorialbg.png");
  const DesignRect shown = ShownAt(plate, 224, 413);
  EXPECT_TRUE(DesignRect({224 - 191, 413 - 157, 224 + 191, 413 + 157}).Holds(shown));
  EXPECT_LT(Alpha(plate, plate.width / 2, plate.height / 2), 240u);
  // Rain falls by the hundred a second over rooms, the finale's clip and the
  // newspaper: a drop is a faint streak, a splash a faint fleck.
  for (const char* picture : {"/ui/drop0.png", "/ui/drop1.png", "/ui/splash0.png", "/ui/splash4.png",
                              "/ce/Newspaper/drop0.png", "/ce/Newspaper/drop4.png"}) {
    const plat::Image image = Decode(kit + picture);
    const Box box = OpaqueBox(image);
    EXPECT_LE(box.Width() * box.Height(), 100) << picture;
    EXPECT_LT(Alpha(image, box.left + box.Width() / 2, box.top + box.Height() / 2), 200u) << picture;
  }
  // The journal's fold and ornaments lie between its pages' words: small and faint.
  for (const char* ornament : {"/ui/journal_agenda_fade.png", "/ui/journal_attribute0.png", "/ui/journal_attribute1.png"}) {
    const plat::Image image = Decode(kit + ornament);
    const Box box = OpaqueBox(image);
    EXPECT_LE(std::min(box.Width(), box.Height()), 24) << ornament;
    EXPECT_LT(Alpha(image, box.left + box.Width() / 2, box.top + box.Height() / 2), 200u) << ornament;
  }
  // The hint's ring leaves the place it points at in sight.
  for (const char* ring : {"/ui/hintwindow0.png", "/ui/hintwindow1.png", "/ui/hintwindow2.png"}) {
    const plat::Image image = Decode(kit + ring);
    EXPECT_EQ(Alpha(image, image.width / 2, image.height / 2), 0u) << ring;
    EXPECT_GT(OpaqueBox(image).Width(), 100) << ring;
  }
}

// Texts a player reads are written in the tables: no journal entry, radio
// line or item name is left to be its key made readable ("Journal 9",
// "Rec 10006text", "B 3").
TEST(KitLook, TheJournalTheRadioAndTheItemsSayWordsNotKeys) {
  std::vector<std::string> errors;
  const std::vector<datakit::KitFile> tables = datakit::ReadTables(KIT_TABLES_DIR, errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  int checked = 0;
  for (const datakit::KitFile& file : tables) {
    const bool read = file.path == "data/journal/text.txt" || file.path == "data/ce/journal/text.txt" ||
                      file.path == "data/recordings/text.txt" || file.path == "data/ce/recordings/text.txt" ||
                      file.path.rfind("data/global", 0) == 0;
    if (file.kind != "text" || !read) continue;
    for (const datakit::Row& row : file.rows) {
      ++checked;
      ASSERT_FALSE(row.args.empty()) << row.where;
      EXPECT_TRUE(row.args.size() > 1 && !row.args[1].empty()) << row.where;
    }
  }
  EXPECT_GT(checked, 300);
}

// ---------------------------------------------------------------- puzzles and hidden objects

namespace {

// One argument of a kit row, split into the parts the tables write.
struct KitPart {
  int width = 0, height = 0, x = 0, y = 0;
  std::string words;
};

class KitTables {
 public:
  KitTables() {
    std::vector<std::string> errors;
    files = datakit::ReadTables(KIT_TABLES_DIR, errors);
    EXPECT_TRUE(errors.empty()) << errors[0];
  }
  const datakit::KitFile* File(const std::string& path) const {
    for (const datakit::KitFile& file : files)
      if (file.path == path) return &file;
    ADD_FAILURE() << "no row for " << path;
    return nullptr;
  }
  // The values of a file's arguments that start with `prefix`, in order.
  std::vector<std::string> Args(const std::string& path, const std::string& prefix) const {
    std::vector<std::string> values;
    if (const datakit::KitFile* file = File(path))
      for (const std::string& arg : file->rows[0].args)
        if (arg.rfind(prefix, 0) == 0) values.push_back(arg.substr(prefix.size()));
    return values;
  }
  std::string Label(const std::string& path) const {
    const std::vector<std::string> labels = Args(path, "label=");
    return labels.empty() ? std::string() : labels[0];
  }
  // What a picture says it is: its label, or else the words of its spot (a
  // thing that writes its name in a corner, clear of what is laid over its
  // middle), a line break read as a space.
  std::string Says(const std::string& path) const {
    std::string words = Label(path);
    if (const std::vector<std::string> spots = Args(path, "spot="); words.empty() && !spots.empty())
      words = spots[0].substr(spots[0].rfind(':') + 1);
    std::replace(words.begin(), words.end(), '^', ' ');
    return words;
  }
  // "WxH@X,Y:[R,G,B:]Words", the colour left out.
  std::vector<KitPart> Parts(const std::string& path) const {
    std::vector<KitPart> parts;
    for (const std::string& arg : Args(path, "part=")) {
      KitPart p;
      EXPECT_EQ(std::sscanf(arg.c_str(), "%dx%d@%d,%d", &p.width, &p.height, &p.x, &p.y), 4) << arg;
      p.words = arg.substr(arg.rfind(':') + 1);
      parts.push_back(p);
    }
    return parts;
  }
  // A text table's key, as the kit writes it.
  std::string Text(const std::string& path, const std::string& key) const {
    for (const datakit::KitFile& file : files)
      if (file.path == path)
        for (const datakit::Row& row : file.rows)
          if (row.args.size() >= 2 && row.args[0] == key) return row.args[1];
    return std::string();
  }
  std::vector<datakit::KitFile> files;
};

// White letter pixels in a box of a picture: words written there.
int LettersIn(const plat::Image& image, int left, int top, int width, int height) {
  int letters = 0;
  for (int y = std::max(0, top); y < std::min(image.height, top + height); ++y)
    for (int x = std::max(0, left); x < std::min(image.width, left + width); ++x) {
      const uint32_t p = image.pixels[size_t(y) * image.width + x];
      letters += (p >> 24) == 255 && Luma(p) > 230 ? 1 : 0;
    }
  return letters;
}

// The colour of a picture's opaque pixels, letters and rims left out, with
// a see-through fill's own colour restored from its opacity.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb MeanColour(const plat::Image& image) {
  Rgb sum;
  int n = 0;
  for (uint32_t p : image.pixels) {
    const uint32_t a = p >> 24;
    if (a < 24) continue;
    const double r = ((p >> 16) & 255) * 255.0 / a, g = ((p >> 8) & 255) * 255.0 / a, b = (p & 255) * 255.0 / a;
    const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
    if (luma > 235 || luma < 24) continue;
    sum.r += r, sum.g += g, sum.b += b, ++n;
  }
  if (n > 0) sum.r /= n, sum.g /= n, sum.b /= n;
  return sum;
}

// The nearest of the colours a name may say.
std::string NearestColourWord(const Rgb& c) {
  static const struct {
    const char* word;
    double r, g, b;
  } kWords[] = {{"red", 215, 45, 40},   {"green", 45, 175, 65}, {"blue", 50, 90, 225}, {"yellow", 235, 210, 45},
                {"orange", 245, 145, 30}, {"cyan", 45, 200, 220}, {"brown", 135, 85, 40}, {"purple", 140, 50, 180},
                {"grey", 128, 128, 128}};
  std::string best;
  double bestDistance = 1e30;
  for (const auto& w : kWords) {
    // Shading darkens a fill by up to a quarter: compare hues at one brightness.
    const double scale = (w.r + w.g + w.b) / std::max(1.0, c.r + c.g + c.b);
    const double d = std::pow(c.r * scale - w.r, 2) + std::pow(c.g * scale - w.g, 2) + std::pow(c.b * scale - w.b, 2);
    if (d < bestDistance) bestDistance = d, best = w.word;
  }
  return best;
}

}  // namespace

// The generator's means for puzzles: a strip whose cells say their kind (or
// each its own piece) in its colour, a cover with windows cut through it, a
// dial's lines with words, a box of its own colour, a picture in the colour
// its name says, and one cut to a slanted outline; arguments that leave the
// picture are refused.
TEST(KitLook, TheKitDrawsKindsWindowsDialsAndTheColoursNamesSay) {
  TempFolder temp;
  const datakit::Options options =
      Generate(temp,
               "png\tdata/kinds.png\t64x32\tcells=32x32:2\tcolor=40,140,50\tlabel=T\tcell=1:200,40,40:R\n"
               "png\tdata/cover.png\t64x64\thole=16x16@8,8\n"
               "png\tdata/slanted.png\t64x64\tclip=32,0/64,64/0,64\n"
               "png\tdata/dial.png\t64x64\tfill=0\tspoke=32,32,8,30,90\n"
               "png\tdata/plate.png\t64x64\tpart=32x16@0,0:40,70,200:B\n"
               "png\tdata/lamp_blue.png\t32x32\n"
               "png\tdata/radioRedLight.png\t32x32\tfill=50\n");
  const plat::Image kinds = Decode(options.out + "/kinds.png");
  ASSERT_EQ(kinds.pixels.size(), 64u * 32u);
  const uint32_t tree = kinds.pixels[size_t(28) * 64 + 16], red = kinds.pixels[size_t(28) * 64 + 48];
  EXPECT_GT((tree >> 8) & 255, (tree >> 16) & 255) << "cell 0 takes the strip's colour";
  EXPECT_GT((red >> 16) & 255, ((red >> 8) & 255) + 60) << "cell 1 its own";
  EXPECT_GT(LettersIn(kinds, 0, 0, 32, 32), 10);
  EXPECT_GT(LettersIn(kinds, 32, 0, 32, 32), 10);

  const plat::Image cover = Decode(options.out + "/cover.png");
  ASSERT_EQ(cover.pixels.size(), 64u * 64u);
  EXPECT_EQ(Alpha(cover, 15, 15), 0u);
  EXPECT_EQ(Alpha(cover, 40, 40), 255u);

  const plat::Image slanted = Decode(options.out + "/slanted.png");
  ASSERT_EQ(slanted.pixels.size(), 64u * 64u);
  EXPECT_EQ(Alpha(slanted, 4, 4), 0u) << "outside the clip";
  EXPECT_EQ(Alpha(slanted, 60, 8), 0u) << "outside the clip";
  EXPECT_GT(Alpha(slanted, 32, 48), 0u) << "inside it";

  const plat::Image dial = Decode(options.out + "/dial.png");
  ASSERT_EQ(dial.pixels.size(), 64u * 64u);
  EXPECT_GT(Luma(dial.pixels[size_t(32) * 64 + 52]), 200) << "the line points right";
  EXPECT_EQ(Alpha(dial, 32, 12), 0u) << "and nowhere else";
  EXPECT_EQ(Alpha(dial, 34, 32), 0u) << "from 8 pixels out";

  const plat::Image plate = Decode(options.out + "/plate.png");
  ASSERT_EQ(plate.pixels.size(), 64u * 64u);
  const uint32_t box = plate.pixels[size_t(14) * 64 + 2];
  EXPECT_GT(box & 255, ((box >> 16) & 255) + 80);
  EXPECT_EQ(NearestColourWord(MeanColour(Decode(options.out + "/lamp_blue.png"))), "blue");
  EXPECT_EQ(NearestColourWord(MeanColour(Decode(options.out + "/radioRedLight.png"))), "red");

  for (const char* bad : {"png\tdata/a.png\t64x64\thole=32x32@40,40\n", "png\tdata/b.png\t64x32\tcells=32x32:2\tcell=2:X\n",
                          "png\tdata/c.png\t64x64\tspoke=70,0,1,5,0\n", "png\tdata/d.png\t64x64\tcell=0:X\n",
                          "png\tdata/e.png\t64x64\tclip=0,0/64,64\n", "png\tdata/f.png\t64x64\tclip=0,0/70,0/0,64\n"}) {
    WriteFileBytes(temp.File("tables/kit.tsv"), bad);
    datakit::Options again = options;
    EXPECT_EQ(datakit::Generate(again).errors.size(), 1u) << bad;
  }
}

// Pictures whose names say a colour are in that colour: the tuner's lights,
// the balls and locks of the ball machine, the keypad's lamps, the sticks,
// the rooms' radio lights.
TEST(KitLook, PicturesWhoseNamesSayAColourHaveIt) {
  const std::string kit = KIT_DATA_DIR;
  const struct {
    const char* picture;
    const char* colour;
  } kNamed[] = {
      {"/scene2/zmG_greenLight.png", "green"}, {"/scene2/zmG_orangeLight.png", "orange"},
      {"/scene21/ballRed.png", "red"},         {"/scene21/ballCyan.png", "cyan"},
      {"/scene21/lockYellow0.png", "yellow"},  {"/scene49/red-light_1.png", "red"},
      {"/scene49/green-light_4.png", "green"}, {"/scene43/p_brownItem.png", "brown"},
      {"/scene43/p_blueLEDtop.png", "blue"},   {"/scene0/greenRadioLight.png", "green"},
      {"/scene6/red_button0.png", "red"},      {"/ce/scene90/light_blue_2.png", "blue"},
      {"/ui/recorderYellowLight.png", "yellow"}, {"/scene34/redcross.png", "red"},
  };
  for (const auto& named : kNamed)
    EXPECT_EQ(NearestColourWord(MeanColour(Decode(kit + named.picture))), named.colour) << named.picture;
}

// Location 89's lock: each wheel's strip holds the digits at the rows the
// lock scrolls to, and the cover hides all but one digit of each wheel;
// the cinema screen shows the code the lock opens to.
TEST(KitLook, TheCinemaLocksWheelsShowOneDigitEachAndTheScreenItsCode) {
  const std::string kit = KIT_DATA_DIR;
  const plat::Image strip = Decode(kit + "/ce/scene89/door_digits.png");
  for (int d = 1; d <= 10; ++d) {  // 10: the 1 above the 9
    const int low = cWheelLock::kBounds[size_t(d)], high = cWheelLock::kBounds[size_t(d - 1)];
    EXPECT_EQ(Alpha(strip, 16, (low + high) / 2), 255u) << d;
    EXPECT_EQ(Alpha(strip, 16, low), 0u) << d << ": a gap between two digits";
    EXPECT_GT(LettersIn(strip, 0, low + 1, 32, high - low - 2), 10) << d;
  }
  // The wheels' windows: the digit's slice stands 51 to 98 rows below a
  // wheel's top (design row 215); the cover is drawn from design (-1, 74).
  const plat::Image cover = Decode(kit + "/ce/scene89/door_locked.png");
  for (int x : {418, 464, 510, 556, 601}) {
    EXPECT_EQ(Alpha(cover, x + 1 + 16, 215 - 74 + 75), 0u) << x;
    EXPECT_EQ(Alpha(cover, x + 1 + 16, 215 - 74 + 30), 255u) << x << ": the digit above is hidden";
    EXPECT_EQ(Alpha(cover, x + 1 - 6, 215 - 74 + 75), 255u) << x << ": so is the space between wheels";
  }
  KitTables tables;
  EXPECT_EQ(plat::FromUtf8(tables.Label("data/ce/scene89/screen_code.png")), scene89::kDoorCode);
}

// The item bar's scroll buttons are arrows, drawn inside the places that
// take their clicks: the left button's picture points left, and the right
// button shows it mirrored.
TEST(KitLook, TheItemBarsScrollButtonsAreArrowsOverTheirClickPlaces) {
  const std::string kit = KIT_DATA_DIR;
  const DesignRect leftClicks{DesignX(-0.548), DesignY(-0.4729), DesignX(-0.4834), DesignY(-0.5435)};
  const DesignRect rightClicks{DesignX(0.4819), DesignY(-0.4729), DesignX(0.5435), DesignY(-0.5435)};
  for (const char* state : {"/ui/uiscrollleft.png", "/ui/uiscrollleft1.png", "/ui/uiscrollleft2.png"}) {
    const plat::Image arrow = Decode(kit + state);
    const DesignRect left = ShownAt(arrow, DesignX(-0.5119), DesignY(-0.5074));
    EXPECT_TRUE(leftClicks.Holds(left)) << state;
    // Mirrored about the picture's middle on the right.
    const DesignRect shown = ShownAt(arrow, DesignX(0.5119), DesignY(-0.5074));
    const int middle = DesignX(0.5119);
    EXPECT_TRUE(rightClicks.Holds({2 * middle - shown.right, shown.top, 2 * middle - shown.left, shown.bottom})) << state;
    // The sign's strokes: its point, the leftmost stroke of its middle rows,
    // lies left of the leftmost stroke of its top rows (where its arms start).
    std::vector<int> leftmost;  // by row of the picture, the width where none
    for (int y = 0; y < arrow.height; ++y) {
      leftmost.push_back(arrow.width);
      for (int x = 0; x < arrow.width && leftmost.back() == arrow.width; ++x)
        if (LettersIn(arrow, x, y, 1, 1) > 0) leftmost.back() = x;
    }
    const auto drawn = [&](int y) { return leftmost[size_t(y)] < arrow.width; };
    int top = 0, bottom = arrow.height - 1;
    while (top < arrow.height && !drawn(top)) ++top;
    while (bottom > top && !drawn(bottom)) --bottom;
    ASSERT_LT(top, arrow.height) << state << ": no sign drawn";
    const int rows = bottom - top + 1;
    const int point = *std::min_element(leftmost.begin() + top + rows / 3, leftmost.begin() + bottom - rows / 3 + 1);
    const int arms = *std::min_element(leftmost.begin() + top, leftmost.begin() + top + std::max(1, rows / 5));
    EXPECT_LT(point + 4, arms) << state;
  }
}

// The boards and tables name what their solutions ask for, in agreement
// with the puzzles' models.
TEST(KitLook, ThePuzzlesCluesAgreeWithTheirSolutions) {
  KitTables tables;
  auto byX = [](std::vector<KitPart> parts) {
    std::sort(parts.begin(), parts.end(), [](const KitPart& a, const KitPart& b) { return a.x < b.x; });
    return parts;
  };
  // Location 6: ball K and the number of the place that wants it both say
  // K (place k shows frame k of the numbers), and the board draws one line
  // for each pair of linked places.
  const cBallPuzzle balls = cBallPuzzle::Start();
  std::set<std::pair<int, int>> links;
  for (int k = 0; k < cBallPuzzle::kNodes; ++k) {
    EXPECT_EQ(tables.Label("data/scene6/b" + std::to_string(k) + ".png"), std::to_string(k)) << "ball " << k;
    EXPECT_EQ(tables.Args("data/scene6/clues.png", "cell=" + std::to_string(k) + ":"),
              std::vector<std::string>{std::to_string(k)})
        << "place " << k;
    for (int other = 0; other < cBallPuzzle::kNodes; ++other)
      if (balls.nodes[size_t(k)].IsNeighbour(other)) links.insert({std::min(k, other), std::max(k, other)});
  }
  EXPECT_EQ(tables.Args("data/scene6/puzzle_bg.png", "spoke=").size(), links.size());

  // Location 47: the slots from left to right name the figures of the target.
  const char* kFigureNames[] = {"Camel", "Dolphin", "Dog", "Eagle", "Bear"};
  const std::vector<KitPart> slots = byX(tables.Parts("data/scene47/table_bg.png"));
  ASSERT_EQ(slots.size(), size_t(cFigureTable::kSlots));
  for (int k = 0; k < cFigureTable::kSlots; ++k)
    EXPECT_EQ(slots[size_t(k)].words, kFigureNames[cFigureTable::kTarget[size_t(k)] - cFigureTable::kFirstFigure]) << k;

  // Location 69: each tile's symbol names the face it must show.
  for (int t = 0; t < scene69::kTiles; ++t) {
    const std::string key = "c" + std::to_string(t) + std::to_string(scene69::kTargetFaces[size_t(t)]);
    const std::string name = tables.Text("data/scene69/text.txt", key);
    EXPECT_FALSE(name.empty()) << key;
    EXPECT_EQ(tables.Says("data/scene69/character" + std::to_string(t) + ".png"), name) << t;
    int written = 0;
    for (const KitPart& part : tables.Parts("data/scene69/back.jpg")) written += part.words == name ? 1 : 0;
    EXPECT_EQ(written, 1) << name;
  }

  // Location 71: the pool's floor numbers the points the streams land on,
  // 1 to 7 from the left, and names each figure under the point of its
  // target; frame k of a figure names it and the point its stream lands on
  // at stop k. The streams land as the scene places them.
  const char* kPoolFigures[] = {"Fish", "Crab", "Horse"};
  const char* kFigureStrips[] = {"data/scene71/fish_anim.png", "data/scene71/crab_anim.png",
                                 "data/scene71/seahorse_anim.png"};
  auto landingX = [](int stop) { return DesignX(-0.27 + 0.09 * stop); };  // the pool's floor is drawn from x 0
  std::map<std::string, KitPart> poolParts;
  for (const KitPart& part : tables.Parts("data/scene71/back1.jpg")) poolParts[part.words] = part;
  auto under = [&](const std::string& words, int stop) {
    const KitPart& part = poolParts[words];
    return part.x < landingX(stop) && landingX(stop) < part.x + part.width;
  };
  for (int k = 0; k < scene71::kStops; ++k) EXPECT_TRUE(under(std::to_string(k + 1), k)) << "point " << k + 1;
  for (int f = 0; f < scene71::kFigures; ++f) {
    EXPECT_TRUE(under(kPoolFigures[f], scene71::kTargetStops[size_t(f)])) << kPoolFigures[f];
    for (int k = 0; k < scene71::kStops; ++k)
      EXPECT_EQ(tables.Args(kFigureStrips[f], "cell=" + std::to_string(k) + ":"),
                std::vector<std::string>{std::string(kPoolFigures[f]) + "^" + std::to_string(k + 1)})
          << kFigureStrips[f] << " frame " << k;
  }

  // Location 62: the panel's face draws a pipe's end out of each outer side
  // of the corners the flow must reach, from the corner tile's middle
  // (tile (i, j) stands at 540 + 51 j, 153 + 51 i of the face); the cross
  // the flow comes in by is a round hub of a colour no other kind has.
  const std::vector<std::string> ends = tables.Args("data/scene62/p_back.png", "spoke=");
  const int kSideDegrees[] = {270, 90, 0, 180};  // scene62::eSide: left, right, up, down
  for (const scene62::cCorner& corner : scene62::kCorners)
    for (scene62::eSide side : corner.outlets) {
      const int x = 540 + 51 * (corner.place % scene62::kSize), y = 153 + 51 * (corner.place / scene62::kSize);
      const std::string prefix = std::to_string(x) + "," + std::to_string(y) + ",";
      const std::string degrees = "," + std::to_string(kSideDegrees[side]) + ":Out";
      EXPECT_TRUE(std::any_of(ends.begin(), ends.end(), [&](const std::string& end) {
        return end.rfind(prefix, 0) == 0 && end.find(degrees) != std::string::npos;
      })) << "corner " << corner.place << " side " << side;
    }
  for (const std::string lit : {"_a.png", "_b.png"}) {
    const std::string cross = "data/scene62/type0" + lit;
    EXPECT_EQ(tables.Args(cross, "shape="), std::vector<std::string>{"disc"}) << cross;
    for (int kind = 1; kind < 7; ++kind)
      EXPECT_NE(tables.Args(cross, "color="), tables.Args("data/scene62/type" + std::to_string(kind) + lit, "color="))
          << cross << " and kind " << kind;
  }

  // Location 85: piece 62 + k bears the k-th letter on every strip (frame f
  // shows piece 79 - f), and each row's plate names a pair it accepts.
  for (const char* strip : {"data/ce/scene85/p_buttonLeft", "data/ce/scene85/p_buttonRight", "data/ce/scene85/p_buttonDrag"})
    for (int f = 0; f < cPlayBoard::kPieces; ++f) {
      const std::string letter(1, char('A' + (79 - f - cPlayBoard::kFirstPiece)));
      const std::vector<std::string> cells = tables.Args(std::string(strip) + ".png", "cell=" + std::to_string(f) + ":");
      ASSERT_EQ(cells.size(), 1u) << strip << " frame " << f;
      EXPECT_EQ(cells[0], letter) << strip << " frame " << f;
    }
  std::vector<KitPart> plates = tables.Parts("data/ce/scene85/p_playBoard.png");
  std::sort(plates.begin(), plates.end(), [](const KitPart& a, const KitPart& b) { return a.y < b.y; });
  ASSERT_EQ(plates.size(), size_t(cPlayBoard::kRows));
  for (int row = 0; row < cPlayBoard::kRows; ++row) {
    const std::string& w = plates[size_t(row)].words;  // "A + F"
    ASSERT_EQ(w.size(), 5u) << w;
    const int a = cPlayBoard::kFirstPiece + (w[0] - 'A'), b = cPlayBoard::kFirstPiece + (w[4] - 'A');
    bool accepted = false;
    for (const cPlayBoard::cPair& pair : cPlayBoard::kPairings[size_t(row)])
      accepted = accepted || (pair[0] == a && pair[1] == b) || (pair[0] == b && pair[1] == a);
    EXPECT_TRUE(accepted) << "row " << row << ": " << w;
  }

  // Location 21: each ball's own hole names its colour and the notches that
  // drop a ball into it, from that hole; the hammer's scale numbers the
  // notches where the hammer's middle stands at each power (the backdrop's
  // left half and the wide-open left door are drawn from x -0.5135, its
  // right half from 0.1917).
  const char* kBallColours[] = {"Green", "Red", "Blue", "Yellow", "Cyan"};  // balls 25 to 29
  int named = 0;
  for (const auto& [picture, left] : {std::pair{"data/scene21/p_back0.jpg", -0.5135}, {"data/scene21/p_back1.png", 0.1917}})
    for (const std::string& arm : tables.Args(picture, "spoke=")) {
      int x = 0, y = 0, from = 0, to = 0, degrees = 0;
      char colour[16] = {};
      int notches = 0;
      ASSERT_EQ(std::sscanf(arm.c_str(), "%d,%d,%d,%d,%d:%15s %d", &x, &y, &from, &to, &degrees, colour, &notches), 7)
          << arm;
      const int ball = int(std::find_if(std::begin(kBallColours), std::end(kBallColours),
                                        [&](const char* c) { return std::string(c) == colour; }) -
                           std::begin(kBallColours));
      ASSERT_LT(ball, 5) << arm;
      const int record = scene21::RollShot(notches, 1.0f / 60.0f);
      ASSERT_GE(record, 0) << arm;
      const scene21::cHoleSpot& hole = scene21::kHoles[size_t(record)];
      EXPECT_EQ(hole.component, 25 + ball + scene21::kOwnHoleOffset) << arm;
      EXPECT_NEAR(x, DesignX(hole.position.x) - DesignX(left), 1) << arm;
      EXPECT_NEAR(y, DesignY(hole.position.y) - DesignY(0.4819), 1) << arm;
      ++named;
    }
  EXPECT_EQ(named, 5);
  const std::vector<std::string> scale = tables.Args("data/scene21/p_doorLeft1.png", "spoke=");
  for (int power = 0; power <= 10; power += 2) {
    const int x = DesignX(scene21::ReleaseXFor(power)) - DesignX(-0.5135);
    EXPECT_TRUE(std::any_of(scale.begin(), scale.end(), [&](const std::string& tick) {
      int at = 0;
      return std::sscanf(tick.c_str(), "%d", &at) == 1 && std::abs(at - x) <= 1 &&
             tick.substr(tick.find(':') + 1) == std::to_string(power);
    })) << "notch " << power;
  }

  // Location 80: the board's rhombi, in their order, bear their symbols.
  const std::vector<KitPart> rhombi = tables.Parts("data/ce/scene80/p_back0.jpg");
  ASSERT_EQ(rhombi.size(), size_t(cRhombusLock::kRhombi));
  for (int k = 0; k < cRhombusLock::kRhombi; ++k)
    EXPECT_EQ(rhombi[size_t(k)].words, std::to_string(cRhombusLock::SymbolOf(k))) << k;

  // Location 66: the post between each balance's pans bears the total the
  // two pans must hold together (the machine is drawn from the corner).
  std::vector<KitPart> posts;
  for (const KitPart& part : tables.Parts("data/scene66/back1.png"))
    if (std::isdigit(static_cast<unsigned char>(part.words[0]))) posts.push_back(part);
  posts = byX(posts);
  ASSERT_EQ(posts.size(), size_t(scene66::kBalances));
  for (int i = 0; i < scene66::kBalances; ++i) {
    const KitPart& post = posts[size_t(i)];
    EXPECT_EQ(post.words, std::to_string(scene66::kTargetTotals[size_t(i)])) << "balance " << i;
    EXPECT_LT(DesignX(scene66::kPanX[size_t(2 * i)]), post.x) << "balance " << i;
    EXPECT_GT(DesignX(scene66::kPanX[size_t(2 * i + 1)]), post.x + post.width) << "balance " << i;
  }

  // Location 72: in line with rod k, the sign it must hold.
  const std::vector<KitPart> signs = tables.Parts("data/scene72/back.jpg");
  ASSERT_EQ(signs.size(), size_t(scene72::kRods));
  for (int k = 0; k < scene72::kRods; ++k) {
    std::string name = scene72::kPrefixes[size_t(scene72::kTargets[size_t(k)].sign)];
    name[0] = char(std::toupper(name[0]));
    EXPECT_EQ(signs[size_t(k)].words, name) << "rod " << k;
  }

  // Location 59: beside each row of each gauge's buttons (right of the pair,
  // level with it) the machine's front says the row's step up and down; the
  // scale right of each bar marks the levels 4 to 7 where the bar's top
  // stands at that pressure.
  const std::vector<KitPart> steps = tables.Parts("data/scene59/steamPipes1.png");
  const int frontX = DesignX(0.0) - 256, frontY = DesignY(scene59::kFrontY) - 128;
  for (int r = 0; r < cPressurePuzzle::kRows; ++r)
    for (int c = 0; c < cPressurePuzzle::kColumns; ++c) {
      const int step = cPressurePuzzle::kGame.steps[size_t(r)][size_t(c)];
      const std::string words = "+" + std::to_string(step) + "^-" + std::to_string(step);
      const int buttonX = DesignX(scene59::ButtonX(c));
      const int top = DesignY(scene59::UpButtonY(r)), bottom = DesignY(scene59::DownButtonY(r)) + 32;
      EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [&](const KitPart& part) {
                  const int x = frontX + part.x, y = frontY + part.y;
                  return part.words == words && x >= buttonX + 52 && x + part.width <= buttonX + 80 && y >= top &&
                         y + part.height <= bottom;
                }), 1)
          << "row " << r << " column " << c;
    }
  const std::vector<KitPart> levels = tables.Parts("data/scene59/overPressure.png");
  const int scaleX = DesignX(0.0) - 256, scaleY = DesignY(scene59::kGaugesY) - 128;
  const double barStep = (scene59::kBarHigh - scene59::kBarLow) / cPressurePuzzle::kMaxPressure;
  for (int c = 0; c < cPressurePuzzle::kColumns; ++c)
    for (int level = 4; level <= 7; ++level) {
      const int barRight = DesignX(scene59::BarX(c)) + 32, barTop = DesignY(scene59::kBarLow + barStep * level);
      EXPECT_EQ(std::count_if(levels.begin(), levels.end(), [&](const KitPart& part) {
                  const int x = scaleX + part.x, middle = scaleY + part.y + part.height / 2;
                  return part.words == std::to_string(level) && x >= barRight && x < barRight + 8 &&
                         std::abs(middle - barTop) <= 1;
                }), 1)
          << "column " << c << " level " << level;
    }
}

// Location 91: the clue map beside the board splits its 8 x 4 cells into
// the regions of the target's lit bars, one letter a region.
TEST(KitLook, TheHorrorHousesClueMapDrawsTheTargetSplit) {
  KitTables tables;
  std::vector<KitPart> cells;
  for (const KitPart& part : tables.Parts("data/ce/scene91/puzz_back0.jpg"))
    if (part.words.size() == 1) cells.push_back(part);
  ASSERT_EQ(cells.size(), size_t(cFaceBoard::kRows * cFaceBoard::kColumns));
  std::sort(cells.begin(), cells.end(),
            [](const KitPart& a, const KitPart& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  auto letter = [&cells](int r, int c) { return cells[size_t(r * cFaceBoard::kColumns + c)].words; };
  // Two neighbours share a letter exactly when no lit bar of the target parts them.
  for (int r = 0; r < cFaceBoard::kRows; ++r)
    for (int c = 0; c < cFaceBoard::kColumns; ++c) {
      if (c + 1 < cFaceBoard::kColumns) {
        EXPECT_EQ(letter(r, c) == letter(r, c + 1), !cFaceBoard::kTargetVertical[size_t(r)][size_t(c)]) << r << "," << c;
      }
      if (r + 1 < cFaceBoard::kRows) {
        EXPECT_EQ(letter(r, c) == letter(r + 1, c), !cFaceBoard::kTargetHorizontal[size_t(r)][size_t(c)]) << r << "," << c;
      }
    }
  std::set<std::string> regions;
  for (const KitPart& cell : cells) regions.insert(cell.words);
  EXPECT_EQ(regions.size(), size_t(cFaceBoard::kFaces));

  // The map stands clear of the board, left of its lights: the backdrop
  // shows its picture from x 55 at design pixel 311, and the board's
  // leftmost lights (along its top and bottom rows) begin at x -0.1661.
  for (const KitPart& part : tables.Parts("data/ce/scene91/puzz_back0.jpg"))
    EXPECT_LE(311 - 55 + part.x + part.width, DesignX(-0.1661)) << part.words << " at " << part.x << "," << part.y;
}

// Every object of a hidden-object room says its name from the room's list:
// each picture named by a list key (with its unfound or found ending) is
// labelled with that key's text.
TEST(KitLook, HiddenObjectsCarryTheirListNames) {
  KitTables tables;
  const char* kEndings[] = {"", "c", "u", "_H", "_F", "_1_H", "_0_F"};
  for (const std::string folder :
       {"data/scene60/", "data/scene61/", "data/scene63/", "data/scene65/", "data/scene67/", "data/ce/scene95/"}) {
    std::map<std::string, std::string> list;
    for (const datakit::KitFile& file : tables.files)
      if (file.path == folder + "text.txt")
        for (const datakit::Row& row : file.rows)
          if (row.args.size() >= 2) list[row.args[0]] = row.args[1];
    int named = 0;
    for (const datakit::KitFile& file : tables.files) {
      if (file.path.rfind(folder, 0) != 0 || file.kind != "png") continue;
      const std::string base = file.path.substr(folder.size());
      for (const auto& [key, text] : list)
        for (const char* ending : kEndings)
          if (base == key + ending + ".png" && tables.Args(file.path, "cells=").empty()) {
            EXPECT_EQ(tables.Says(file.path), text) << file.path;
            ++named;
          }
    }
    EXPECT_GE(named, 15) << folder;
  }
}
