// The data kit: its tables, its incremental generation, and the kit the build
// made beside the program read back through the program's own readers.
#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cJournalTable.h"
#include "game/state/cMapTable.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cRecordingTable.h"
#include "engine/render/cAtlasFrame.h"
#include "engine/render/cMultiTexture.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/state/StateTestSupport.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <variant>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/core/cIniFileReader.h"
#include "engine/core/cTextTable.h"
#include "platform/gfx/font/FontFaces.h"
#include "platform/gfx/font/cGlyphFont.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/sound/Sound.h"
#include "platform/video/VideoManager.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "platform/window/CursorFile.h"
#include "tests/support/TempFolder.h"
#include "tools/datakit/Kit.h"

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// The numbers of the kit's profile scripts ("data/scripts/<n>.xml").
constexpr int kProfileScripts[] = {0, 4, 29, 37, 38, 45, 70, 71, 80, 87, 89, 93};

// The tables and the output lie side by side in the test's own folder. A table path begins with
// "data/" and the output folder stands for that part, so the row "data/pics/shape.png" is found at
// out + "/pics/shape.png".
datakit::Options OptionsFor(const TempFolder& folder) {
  datakit::Options options;
  options.tables = folder.File("tables");
  options.out = folder.File("out/data");
  options.labelFont = KIT_LABEL_FONT;
  options.faceFont = KIT_LABEL_FONT;
  options.jobs = 2;
  return options;
}

// Decodes a picture with the program's texture decoder and answers its size.
bool PictureSize(const std::string& bytes, int& width, int& height) {
  // The decoder must also deliver one pixel for each position: a 64x32 picture needs 2048 of them.
  // The cast comes before the multiplication so that the product is formed in size_t. Width and
  // height are set even when the answer is false, so callers check the answer too.
  plat::Image image;
  const bool decoded = plat::DecodeImage(bytes.data(), bytes.size(), &image);
  width = image.width;
  height = image.height;
  return decoded && static_cast<size_t>(width) * height == image.pixels.size();
}

// The length of a sound through the program's sound layer: effects load as
// samples, longer sounds open as streams. -1 when it does not load.
double SoundSeconds(const std::string& path, bool sample) {
  // A sample's length is counted in frames, so dividing by its rate gives seconds: 4410 frames at
  // 44100 Hz are 0.1. The answer -1 lies far outside the 0.01 tolerance of the callers, so a sound
  // that does not load fails their length check.
  if (sample) {
    plat::sound::Sample* loaded = plat::sound::LoadSampleFile(path.c_str());
    int frequency = 0;
    if (!loaded || !plat::sound::GetSampleDefaults(loaded, &frequency) || frequency <= 0) return -1;
    const double seconds = static_cast<double>(plat::sound::SampleLength(loaded)) / frequency;
    plat::sound::FreeSample(loaded);
    return seconds;
  }
  plat::sound::Stream* stream = plat::sound::OpenStreamFile(path.c_str());
  if (!stream) return -1;
  // Dividing by 1000.0 and not 1000 keeps the fraction: 500 ms become 0.5, not 0.
  const double seconds = plat::sound::StreamLengthMs(stream) / 1000.0;
  plat::sound::CloseStream(stream);
  return seconds;
}

// Maps each regular file's path, relative to the folder, to its bytes. Two trees under different
// roots therefore compare equal exactly when they hold the same files with the same content;
// folders themselves, empty ones included, are not compared.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadFileBytes(entry.path().string());
  return files;
}

// ---------------------------------------------------------------- tables

TEST(DataKitTables, BracesExpandIntoEveryItem) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  // With several groups the leftmost one changes slowest. Ranges run either way and keep leading
  // zeros, and list items are plain text, so "+1" keeps its sign. What is not a proper range stays
  // as written, and so does the last case, whose bounds are the ends of the signed 64-bit range:
  // its item count would not even fit in that type.
  const Case cases[] = {
      {"a.png", {"a.png"}},
      {"a{0..2}.png", {"a0.png", "a1.png", "a2.png"}},
      {"a{2..0}", {"a2", "a1", "a0"}},
      {"{01..03}", {"01", "02", "03"}},
      {"{x,y}{0..1}", {"x0", "x1", "y0", "y1"}},
      {"s{1..3,7,9..10}", {"s1", "s2", "s3", "s7", "s9", "s10"}},
      {"K({-1,0,+1})", {"K(-1)", "K(0)", "K(+1)"}},
      {"open{", {"open{"}},
      {"bad{a..b}", {"bad{a..b}"}},
      {"far{-9223372036854775808..9223372036854775807}", {"far{-9223372036854775808..9223372036854775807}"}},
  };
  for (const Case& c : cases) EXPECT_EQ(datakit::ExpandBraces(c.text), c.expected) << c.text;
}

// Table a.tsv is good throughout and b.tsv is wrong in every row, so the errors can be counted and
// traced to their table. The picture named in both shows which one wins: the row read first keeps
// the file, and the later one is reported.
TEST(DataKitTables, RowsGroupByFileAndFoldersKeepTheirFirstSpelling) {
  TempFolder temp;
  fs::create_directories(temp.File("tables"));
  WriteFileBytes(temp.File("tables/a.tsv"),
                 "# comment\n"
                 "png\tdata/ui/a.png\t64x64\n"
                 "png\tdata/UI/b.png\t64x64\n"
                 "text\tdata/scene{1,2}/text.txt\thint{0..2}\n"
                 "text\tdata/scene1/text.txt\thelp\tHelp me^now\n"
                 "atlas\tdata/ui/anim\t256x256\tcells=64x64:5\n");
  WriteFileBytes(temp.File("tables/b.tsv"),
                 "png\tdata/ui/a.png\t32x32\n"         // made twice
                 "wav\tdata/x.wav\t1\n"                 // unknown kind
                 "png\tdata/../escape.png\t8x8\n"       // leaves the data folder
                 "png\t/etc/passwd\t8x8\n"
                 "png\tother/x.png\t8x8\n");
  std::vector<std::string> errors;
  const std::vector<datakit::KitFile> files = datakit::ReadTables(temp.File("tables"), errors);
  std::map<std::string, const datakit::KitFile*> byPath;
  // The pointers lead into `files`, which is const and outlives the map, so they stay valid.
  for (const auto& f : files) byPath[f.path] = &f;

  ASSERT_TRUE(byPath.count("data/ui/b.png"));  // "UI" lands in the first spelling's folder
  ASSERT_TRUE(byPath.count("data/scene1/text.txt"));
  // Three rows from hint{0..2}, which both scenes share, plus the separate "help" row that only
  // scene1 gets.
  EXPECT_EQ(byPath["data/scene1/text.txt"]->rows.size(), 4u);
  EXPECT_EQ(byPath["data/scene2/text.txt"]->rows.size(), 3u);
  // The arguments start after the kind and path columns, so args[0] is the key and args[1] its
  // text. The "^" passes through here untouched; it turns into a line break only when a text table
  // is loaded.
  EXPECT_EQ(byPath["data/scene1/text.txt"]->rows[3].args[1], "Help me^now");
  // One atlas row stands for two files, the picture and its frame description, each with a kind of
  // its own.
  EXPECT_EQ(byPath["data/ui/anim.png"]->kind, "atlaspng");
  EXPECT_EQ(byPath["data/ui/anim.xml"]->kind, "atlasxml");
  EXPECT_EQ(byPath["data/ui/a.png"]->rows[0].args[0], "64x64");
  // One error for each of the five rows of b.tsv.
  EXPECT_EQ(errors.size(), 5u);
  for (const std::string& e : errors) EXPECT_EQ(e.rfind("b.tsv:", 0), 0u) << e;
}

// ------------------------------------------------------------ generating

const char* const kFixtureTable =
    "png\tdata/pics/shape.png\t64x32\n"
    "png\tdata/pics/strip.png\t128x64\tcells=16x64:8\n"
    "jpg\tdata/pics/back.jpg\t64x64\n"
    "dds\tdata/pics/smoke.dds\t16x16\n"
    "cur\tdata/pics/hand.cur\t32x32\thotspot=8,2\n"
    "atlas\tdata/pics/logo\t128x128\tcells=64x32:6\n"
    "text\tdata/Text/ui.txt\tcantusetip{0..1}\n"
    "text\tdata/Text/ui.txt\tgamedonenotice\tThe end.^Thank you!\n"
    "text\tdata/Text/ui.txt\tnew player\n"
    "points\tdata/scene1/emitter.txt\temitter{0..1}\t3\n"
    "copy\tdata/scripts/1.xml\tone.xml\n"
    "font\tdata/fonts/face.ttf\t@face\tkitface\n"
    "ogg\tdata/audio/click.ogg\tclick\t0.1\n"
    "ogg\tdata/audio/loop.ogg\tloop\t0.5\n"
    "ogg\tdata/audio/tone.ogg\ttone\t0.25\t440\n"
    "ogv\tdata/video/clip.ogg\t0.4\t64x48\n";

// Overwrites the tables, so a test can call it again with a changed table and generate anew into
// the same output. The small one.xml is the source of the fixture's "copy" row, and in the test of
// bad rows it serves as a font file that is no font.
void WriteFixture(const TempFolder& temp, const std::string& table) {
  fs::create_directories(temp.File("tables"));
  WriteFileBytes(temp.File("tables/kit.tsv"), table);
  WriteFileBytes(temp.File("tables/one.xml"), "<profilestate><r><index>1</index></r></profilestate>\n");
}

// Runs the generator repeatedly over one output folder, so each result depends on what the run
// before left there. The order of the steps matters.
TEST(DataKitGenerate, MakesEveryKindAndRewritesOnlyWhatChanged) {
  TempFolder temp;
  WriteFixture(temp, kFixtureTable);
  const datakit::Options options = OptionsFor(temp);
  datakit::Result first = datakit::Generate(options);
  // The streamed message is evaluated only when the check fails, so errors[0] is not touched while
  // the list is empty.
  EXPECT_TRUE(first.errors.empty()) << first.errors[0];
  // The table has 17 rows but makes 15 files: the three rows for ui.txt share one file, which
  // takes two away, the atlas row makes two, which adds one, and the one remaining difference is
  // the strip of cells, which is a single picture like any other.
  EXPECT_EQ(first.written, 15);

  const datakit::Result again = datakit::Generate(options);
  EXPECT_EQ(again.written, 0);
  EXPECT_EQ(again.unchanged, 15);

  // One changed row remakes its file alone; a dropped row's file goes; a
  // deleted file comes back.
  std::string table = kFixtureTable;
  // The text replaced is 16 characters long. The wider range adds the key cantusetip2, which
  // changes ui.txt and no other file.
  table.replace(table.find("cantusetip{0..1}"), 16, "cantusetip{0..2}");
  // Erases from here to the end of the table, which drops just the video row because it is the
  // last one. A row added after it in the fixture would vanish as well and upset the counts below.
  table.erase(table.find("ogv\t"));
  WriteFixture(temp, table);
  fs::remove(temp.File("out/data/pics/back.jpg"));
  const datakit::Result changed = datakit::Generate(options);
  // The two files written are ui.txt, whose rows changed, and back.jpg, which was deleted above;
  // the one removed is the clip whose row is gone.
  EXPECT_EQ(changed.written, 2);
  EXPECT_EQ(changed.removed, 1);
  EXPECT_FALSE(fs::exists(temp.File("out/data/video/clip.ogg")));
  EXPECT_TRUE(fs::exists(temp.File("out/data/pics/back.jpg")));

  // The same tables give the same bytes in another folder.
  datakit::Options other = options;
  other.out = temp.File("second/data");
  // One job here against two before, so the comparison also shows that the bytes do not depend on
  // how the work is shared out.
  other.jobs = 1;
  datakit::Generate(other);
  EXPECT_EQ(Snapshot(options.out), Snapshot(other.out));
}

// A JPEG atlas keeps its name; placed frames share one origin, their cut
// offsets putting each cell on the grid (mirrored: columns right to left).
TEST(DataKitGenerate, AtlasesAsJpegAndPlacedOnAGrid) {
  TempFolder temp;
  WriteFixture(temp,
               "atlas\tdata/pics/flame.jpg\t128x64\tcells=64x32:4\n"
               "atlas\tdata/pics/cells\t128x64\tcells=32x32:6\tplace=3:40\n"
               "atlas\tdata/pics/mirror\t128x64\tcells=32x32:6\tplace=3:40:mirror\n"
               "atlas\tdata/pics/bad\t128x64\tcells=32x32:6\tplace=3:40:sideways\n");
  const datakit::Options options = OptionsFor(temp);
  const datakit::Result result = datakit::Generate(options);
  // The bad row is refused for each file it makes (its picture and its frames' table).
  ASSERT_FALSE(result.errors.empty());
  // Checking each message, and not just their presence, makes the test fail if one of the three
  // good rows is refused too.
  for (const std::string& error : result.errors) {
    EXPECT_NE(error.find("bad place"), std::string::npos) << error;
    EXPECT_NE(error.find("data/pics/bad"), std::string::npos) << error;
  }
  int w = 0, h = 0;
  EXPECT_TRUE(PictureSize(ReadFileBytes(options.out + "/pics/flame.jpg"), w, h));
  EXPECT_TRUE(fs::exists(options.out + "/pics/flame.xml"));
  // Answers one "origsize cut_offset" string for each frame, in document order, so the index in
  // the list is the frame's number.
  const auto offsets = [&](const std::string& file) {
    std::string xml = ReadFileBytes(options.out + "/pics/" + file);
    rapidxml::xml_document<> doc;
    // rapidxml parses in place: it writes into this buffer and its nodes point there. The buffer
    // must therefore be writable and outlive the use of the nodes; the values are copied into
    // strings before both go.
    doc.parse<0>(xml.data());
    std::vector<std::string> cuts;
    for (auto* f = doc.first_node("root")->first_node(); f; f = f->next_sibling())
      cuts.push_back(std::string(f->first_attribute("origsize")->value()) + " " + f->first_attribute("cut_offset")->value());
    return cuts;
  };
  // Six 32x32 cells in 3 columns, 40 apart, make 2 rows. The shared area is 2*40+32 = 112 wide and
  // 40+32 = 72 high. Frame 4 is column 1 of row 1, hence the offset 40,40.
  EXPECT_EQ(offsets("cells.xml"), (std::vector<std::string>{"112,72 0,0", "112,72 40,0", "112,72 80,0", "112,72 0,40",
                                                             "112,72 40,40", "112,72 80,40"}));
  // Mirrored, frame 0 takes the rightmost column, at 2*40 = 80, and frame 5, the last of the
  // second row, ends at the left edge: 0,40.
  EXPECT_EQ(offsets("mirror.xml")[0], "112,72 80,0");
  EXPECT_EQ(offsets("mirror.xml")[5], "112,72 0,40");
}

// Frames cut from a picture of the whole design area carry where they were
// cut, so that a strip placed at the area's corner draws them in place; a
// cut that leaves its untrimmed picture, or a malformed one, is refused.
TEST(DataKitGenerate, AtlasFramesCutFromALargerPicture) {
  TempFolder temp;
  // The lid fits: 300+64 = 364 of 1024 across and 420+32 = 452 of 768 down. The second row reaches
  // 1000+64 = 1064 and leaves the picture on the right. The third gives only one coordinate before
  // the colon.
  WriteFixture(temp,
               "atlas\tdata/pics/lid\t128x64\tcells=64x32:3\tcut=300,420:1024x768\n"
               "atlas\tdata/pics/outside\t128x64\tcells=64x32:3\tcut=1000,420:1024x768\n"
               "atlas\tdata/pics/garbled\t128x64\tcells=64x32:3\tcut=300:1024x768\n");
  const datakit::Options options = OptionsFor(temp);
  const datakit::Result result = datakit::Generate(options);
  std::string errors;
  for (const std::string& error : result.errors) errors += error + "\n";
  EXPECT_NE(errors.find("data/pics/outside"), std::string::npos) << errors;
  EXPECT_NE(errors.find("bad cut"), std::string::npos) << errors;
  // The good row must not be named in any error, since all messages were joined into one string.
  EXPECT_EQ(errors.find("data/pics/lid"), std::string::npos) << errors;
  std::string xml = ReadFileBytes(options.out + "/pics/lid.xml");
  rapidxml::xml_document<> doc;
  doc.parse<0>(xml.data());
  int frames = 0;
  // All three frames were cut at the same spot of the larger picture, so they carry the same size
  // and the same offset; only their place in the atlas differs.
  for (auto* f = doc.first_node("root")->first_node(); f; f = f->next_sibling(), ++frames) {
    EXPECT_STREQ(f->first_attribute("origsize")->value(), "1024,768");
    EXPECT_STREQ(f->first_attribute("cut_offset")->value(), "300,420");
  }
  EXPECT_EQ(frames, 3);
}

// Generates the whole fixture once and hands each file to the reader the program itself uses, so
// that a file which is well formed but unreadable to the program still fails.
TEST(DataKitGenerate, EachKindReadsBack) {
  TempFolder temp;
  WriteFixture(temp, kFixtureTable);
  const datakit::Options options = OptionsFor(temp);
  // Fatal, because the checks that follow need all of the files.
  ASSERT_TRUE(datakit::Generate(options).errors.empty());
  const std::string data = options.out + "/";

  int w = 0, h = 0;
  EXPECT_TRUE(PictureSize(ReadFileBytes(data + "pics/shape.png"), w, h));
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(64, 32));
  EXPECT_TRUE(PictureSize(ReadFileBytes(data + "pics/back.jpg"), w, h));
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(64, 64));

  EXPECT_TRUE(PictureSize(ReadFileBytes(data + "pics/smoke.dds"), w, h));
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(16, 16));

  plat::CursorPicture cursor;
  ASSERT_TRUE(plat::LoadCursorFile(plat::FromUtf8(data + "pics/hand.cur"), cursor));
  EXPECT_EQ(cursor.width, 32);
  EXPECT_EQ(cursor.hotX, 8);
  EXPECT_EQ(cursor.hotY, 2);

  // The atlas description names every cell inside the picture.
  std::string xml = ReadFileBytes(data + "pics/logo.xml");
  rapidxml::xml_document<> doc;
  doc.parse<0>(xml.data());
  int frames = 0;
  for (auto* f = doc.first_node("root")->first_node(); f; f = f->next_sibling(), ++frames) {
    int x = -1, y = -1, fw = -1, fh = -1;
    // The rectangle is written as x, y, width, height, so the far edges are x + fw and y + fh;
    // they may touch the picture's border at 128 but not pass it.
    std::sscanf(f->first_attribute("rect")->value(), "%d,%d,%d,%d", &x, &y, &fw, &fh);
    EXPECT_LE(x + fw, 128);
    EXPECT_LE(y + fh, 128);
  }
  EXPECT_EQ(frames, 6);

  // Text tables: the program's table reader finds each key; "^" is a line break.
  plat::SetDataRoot(plat::FromUtf8(options.out));
  {
    cTextTable texts;
    texts.LoadText(L"data/Text/ui.txt", L'^');
    // Two keys from cantusetip{0..1}, then gamedonenotice and "new player".
    EXPECT_EQ(texts.GetCount(), 4);
    ASSERT_NE(texts.Get(L"new player"), nullptr);
    EXPECT_STREQ(texts.Get(L"gamedonenotice"), L"The end.\nThank you!");
    // A row without a text of its own gets one made from its key: the first letter is raised and
    // the number set apart.
    EXPECT_STREQ(texts.Get(L"cantusetip1"), L"Cantusetip 1");
  }
  // The face is looked up by the name in the row's last column, "kitface", and not by its file
  // name. The registration is undone below, while the data root still leads to the file.
  ASSERT_GT(plat::AddFontFile(L"data/fonts/face.ttf"), 0);
  EXPECT_TRUE(plat::FindFontFace(L"kitface", false).has_value());
  EXPECT_TRUE(plat::RemoveFontFile(L"data/fonts/face.ttf"));
  plat::SetDataRoot(L"");

  // The click and the tone are loaded as samples and the loop is opened as a stream, which covers
  // both ways the sound layer takes a file.
  EXPECT_NEAR(SoundSeconds(data + "audio/click.ogg", true), 0.1, 0.01);
  EXPECT_NEAR(SoundSeconds(data + "audio/loop.ogg", false), 0.5, 0.01);
  EXPECT_NEAR(SoundSeconds(data + "audio/tone.ogg", true), 0.25, 0.01);

  // The clip plays through the program's video layer, frame after frame.
  plat::VideoManager videos;
  plat::VideoClip* clip = videos.CreateClip(data + "video/clip.ogg");
  ASSERT_NE(clip, nullptr) << videos.LastError();
  // The row asks for 0.4 seconds, and at 25 frames a second that makes 10. The loop below advances
  // the clip by the same 1/25 second for each frame.
  EXPECT_EQ(clip->FrameCount(), 10);
  EXPECT_EQ(std::make_pair(clip->Width(), clip->Height()), std::make_pair(64, 48));
  clip->Play();
  for (int frame = 0; frame < 10; ++frame) {
    // Waits until a frame is ready before asking for it, so the test does not depend on how fast
    // decoding runs. The frame's number is read before PopFrame, and the pointer is not used after
    // it.
    ASSERT_TRUE(clip->WaitForReadyFrames(1, 5000));
    plat::VideoFrame* shown = clip->NextFrame();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->FrameNumber(), frame);
    clip->PopFrame();
    clip->Update(1.0f / 25.0f);
  }
  videos.DestroyClip(clip);
}

// Each row but the last breaks one rule, such as a zero width, a cell larger than its picture, an
// unknown sound, a count that is no number or a missing source file. For the cursors, a hotspot
// must lie within 0 to 31 on a picture 32 wide, so both -1 and 32 are refused.
TEST(DataKitGenerate, BadRowsAreReportedAndTheRestIsMade) {
  TempFolder temp;
  WriteFixture(temp,
               "png\tdata/a.png\t0x10\n"
               "png\tdata/b.png\t64x64\tcells=128x64:1\n"
               "ogg\tdata/c.ogg\tbuzz\t1\n"
               "ogv\tdata/d.ogg\t1\t30x30\n"
               "text\tdata/e.txt\tkey=x\n"
               "points\tdata/f.txt\temitter0\tmany\n"
               "copy\tdata/g.xml\tmissing.xml\n"
               "font\tdata/h.ttf\tone.xml\tname\n"
               "cur\tdata/i.cur\t32x32\thotspot=-1,4\n"
               "cur\tdata/j.cur\t32x32\thotspot=32,0\n"
               "png\tdata/k.png\t16x64\tmarks=14:1@1,2@60\n"
               "png\tdata/l.png\t16x64\tmarks=14:1@1,@20\n"
               "png\tdata/ok.png\t8x8\n");
  const datakit::Result result = datakit::Generate(OptionsFor(temp));
  // Twelve bad rows give one error each, as every one of them makes a single file; a bad atlas row
  // would be reported for both of its files.
  EXPECT_EQ(result.errors.size(), 12u);
  EXPECT_EQ(result.written, 1);
  EXPECT_TRUE(fs::exists(temp.File("out/data/ok.png")));
  EXPECT_FALSE(fs::exists(temp.File("out/data/a.png")));
}

// ------------------------------------------ the kit beside the program

class GeneratedKit : public ::testing::Test {
 protected:
  // Reads the tables the kit was built from and points the data root at the finished kit, so the
  // tests can hold each file against its row. A fatal failure here keeps the test body from
  // running, but TearDown still resets the root.
  void SetUp() override {
    plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
    std::vector<std::string> errors;
    files = datakit::ReadTables(KIT_TABLES_DIR, errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_FALSE(files.empty());
  }
  void TearDown() override { plat::SetDataRoot(L""); }

  // Turns a table path such as "data/ui/x.png" into the real path under the current data root, so
  // it gives the kit's files only after SetUp has set that root.
  std::string Native(const std::string& path) const { return plat::NativePath(plat::FromUtf8(path)); }
  // The pointers lead into the `files` member and hold as long as that vector is left alone, which
  // it is after SetUp.
  std::vector<const datakit::KitFile*> OfKind(const std::string& kind) const {
    std::vector<const datakit::KitFile*> result;
    for (const auto& f : files)
      if (f.kind == kind) result.push_back(&f);
    return result;
  }
  std::vector<datakit::KitFile> files;
};

TEST_F(GeneratedKit, EveryTableRowHasItsFile) {
  for (const auto& f : files) EXPECT_TRUE(fs::is_regular_file(Native(f.path))) << f.path;
  // Rows spelled "data/UI/..." share the folder "data/ui"; the program finds
  // them under either spelling.
  EXPECT_TRUE(plat::FileExists(L"data/UI/crossout0.png"));
  EXPECT_TRUE(plat::FileExists(L"data/ui/crossout0.png"));
}

TEST_F(GeneratedKit, PicturesDecodeAtTheSizeOfTheirRow) {
  for (const auto* f : OfKind("png")) {
    int w = 0, h = 0, ew = 0, eh = 0;
    // For a picture the first argument is its size, as in "64x32". Only the plain PNG rows are
    // held to it; the kinds in the second loop need only decode completely.
    ASSERT_TRUE(datakit::ParseSize(f->rows[0].args[0], ew, eh));
    EXPECT_TRUE(PictureSize(ReadFileBytes(Native(f->path)), w, h)) << f->path;
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(ew, eh)) << f->path;
  }
  for (const char* kind : {"jpg", "dds", "atlaspng"}) {
    for (const auto* f : OfKind(kind)) {
      int w = 0, h = 0;
      EXPECT_TRUE(PictureSize(ReadFileBytes(Native(f->path)), w, h)) << f->path;
    }
  }
}

TEST_F(GeneratedKit, TextTablesHoldEveryKeyOfTheirRows) {
  for (const auto* f : OfKind("text")) {
    cTextTable table;
    table.LoadText(plat::FromUtf8(f->path).c_str(), L'^');
    // The count must equal the number of rows, so a key that got lost or an extra one shows up
    // even if every lookup below succeeds.
    EXPECT_EQ(table.GetCount(), static_cast<int>(f->rows.size())) << f->path;
    for (const auto& row : f->rows) {
      const wchar_t* text = table.Get(plat::FromUtf8(row.args[0]).c_str());
      // A key must be there and its text must not be empty.
      EXPECT_TRUE(text && *text) << f->path << " " << row.args[0];
    }
  }
}

// Walks each file as a small state machine: while `section` is empty the next line is a section's
// name, then each line is a point "x;y", and "<end>" closes the section. The points counted for
// each section are compared with the number its row asks for.
TEST_F(GeneratedKit, PointListsReadAsSectionsThroughTheRecordReader) {
  for (const auto* f : OfKind("points")) {
    cIniFileReader reader;
    ASSERT_TRUE(reader.Open(plat::FromUtf8(f->path).c_str(), -1)) << f->path;
    std::map<std::wstring, int> points;
    std::wstring section;
    while (reader.NextRecord()) {
      const std::wstring line = reader.GetValue();
      // These lines have no key: the reader answers an empty one and gives the whole line as the
      // value.
      EXPECT_EQ(*reader.GetKey(), L'\0') << f->path;
      if (line == L"<end>") {
        section.clear();
      } else if (section.empty()) {
        section = line;
      } else {
        const size_t semicolon = line.find(L';');
        ASSERT_NE(semicolon, std::wstring::npos) << f->path;
        // wcstod stops at the first character that is not part of a number, so the x value ends by
        // itself at the semicolon. The line "0.25;-0.1" gives x = 0.25 and y = -0.1.
        const double x = std::wcstod(line.c_str(), nullptr), y = std::wcstod(line.c_str() + semicolon + 1, nullptr);
        // The limits describe an area 1 wide and 0.75 high centred on zero, the same 4:3 shape as
        // 1024x768.
        EXPECT_TRUE(std::fabs(x) <= 0.5 && std::fabs(y) <= 0.375) << f->path;
        ++points[section];
      }
    }
    // Looking up a section that never appeared adds it with the count 0, so a missing section
    // fails against any row that asks for points.
    for (const auto& row : f->rows) EXPECT_EQ(points[plat::FromUtf8(row.args[0])], std::stoi(row.args[1])) << f->path;
  }
}

TEST_F(GeneratedKit, CursorsLoadThroughTheCursorReader) {
  const auto cursors = OfKind("cur");
  EXPECT_EQ(cursors.size(), 12u);
  for (const auto* f : cursors) {
    plat::CursorPicture picture;
    EXPECT_TRUE(plat::LoadCursorFile(plat::FromUtf8(f->path), picture)) << f->path;
    EXPECT_EQ(picture.width, 32);
  }
}

// The shipped face answers the family name the fonts are created with.
TEST_F(GeneratedKit, TheGameFaceRegistersUnderItsFamilyName) {
  // The file name and the family name are spelled differently, "oldstemplik" and "odstemplik". The
  // lookup goes by the family name, so correcting either spelling alone would break the pair.
  ASSERT_GT(plat::AddFontFile(L"data/fonts/oldstemplik.ttf"), 0);
  const auto face = plat::FindFontFace(L"odstemplik", false);
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(face->path, Native("data/fonts/oldstemplik.ttf"));
  auto font = plat::cGlyphFont::Create(23, L"odstemplik", false);
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->IsSubstitute());
  EXPECT_TRUE(plat::RemoveFontFile(L"data/fonts/oldstemplik.ttf"));
}

TEST_F(GeneratedKit, SoundsDecodeToTheLengthOfTheirRow) {
  for (const auto* f : OfKind("ogg")) {
    const double seconds = std::stod(f->rows[0].args[1]);
    // A sound row's first argument is its sort and the second its length in seconds. Clicks and
    // tones are loaded whole as samples, and the other sorts are opened as streams.
    const bool sample = f->rows[0].args[0] == "click" || f->rows[0].args[0] == "tone";
    EXPECT_NEAR(SoundSeconds(Native(f->path), sample), seconds, 0.01) << f->path;
  }
}

// Every sound of the kit opened as a stream reports, from its first page
// and then from its decoder opened at first use, the rate and the lengths
// the decoding library gives when it opens the file whole.
TEST_F(GeneratedKit, StreamsOpenedLazilyReportWhatTheDecoderReports) {
  for (const auto* f : OfKind("ogg")) {
    const std::string path = Native(f->path);
    OggVorbis_File vf{};
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0) << f->path;
    // Rate and length are taken out before ov_clear, which releases everything the file structure
    // holds. The -1 asks for the length of the whole file and not of a single logical stream.
    const long rate = ov_info(&vf, -1)->rate;
    const auto frames = static_cast<uint32_t>(ov_pcm_total(&vf, -1));
    ov_clear(&vf);
    plat::sound::Stream* stream = plat::sound::OpenStreamFile(path.c_str());
    ASSERT_NE(stream, nullptr) << f->path;
    EXPECT_EQ(plat::sound::StreamFrequency(stream), rate) << f->path;
    EXPECT_EQ(plat::sound::StreamLength(stream), frames) << f->path;
    // The product is formed in 64 bits because in 32 it would overflow beyond 4294967 frames,
    // about 97 seconds at 44100 Hz. The division rounds down: 22051 frames at that rate are 500
    // ms.
    EXPECT_EQ(plat::sound::StreamLengthMs(stream), static_cast<uint32_t>(uint64_t{frames} * 1000 / rate)) << f->path;
    // The rate is asked for again after the lengths, so that the answer is compared both before
    // and after the stream had to look further into the file.
    EXPECT_EQ(plat::sound::StreamFrequency(stream), rate) << f->path;
    plat::sound::CloseStream(stream);
  }
}

// The game's own readers take every story table and profile script of the
// kit without a single error line.
TEST_F(GeneratedKit, StoryTablesAndScriptsLoadThroughTheGameReaders) {
  // Created before the first table is loaded, so that it catches the lines of every reader below.
  statetest::LogCapture log;
  cRecordingTable recordings;
  recordings.Load(L"data/scripts/rec.xml");
  // The numbers 10000 to 10086, which another test looks for one by one, are 87 recordings; more
  // are allowed.
  EXPECT_GE(recordings.GetCount(), 87);
  cMapTable map;
  EXPECT_TRUE(map.Load(L"data/scripts/map.xml"));
  EXPECT_EQ(map.GetEntries().size(), 75u);
  cJournalTable journal;
  journal.Load(L"data/scripts/journal.xml");
  EXPECT_GT(journal.GetCount(), 0);
  for (int n : kProfileScripts) {
    // A fresh profile for each script, so that none depends on what an earlier one has set.
    cPlayerProfile profile;
    profile.ApplyProfileState((L"data/scripts/" + std::to_wstring(n) + L".xml").c_str());
  }
  EXPECT_FALSE(log.HasErrors());
}

// Every atlas of the kit loads through the texture atlas reader with the
// number of frames its row asks for.
class GeneratedAtlases : public testsupport::RenderFixture {
 protected:
  // The kit's data root is set after the base's set-up and cleared before its tear-down, so it is
  // in force only for the test between them.
  void SetUp() override {
    RenderFixture::SetUp();
    plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
  }
  void TearDown() override {
    plat::SetDataRoot(L"");
    RenderFixture::TearDown();
  }
};

TEST_F(GeneratedAtlases, LoadWithTheirFrames) {
  std::vector<std::string> errors;
  const auto files = datakit::ReadTables(KIT_TABLES_DIR, errors);
  ASSERT_TRUE(errors.empty());
  Start();
  int atlases = 0;
  for (const auto& f : files) {
    // An atlas row appears as two files, and taking only the description counts each atlas once.
    // The picture's path is made from it by swapping the four characters ".xml" for ".png".
    if (f.kind != "atlasxml") continue;
    ++atlases;
    const std::wstring xml = plat::FromUtf8(f.path);
    const std::wstring base = xml.substr(0, xml.size() - 4);
    auto* atlas = cResourceManager::GetInstance()->CreateMultiTexture();
    ASSERT_TRUE(atlas->LoadAtlas((base + L".png").c_str(), plat::FMT_A8R8G8B8, false, xml.c_str())) << f.path;
    EXPECT_GT(atlas->GetFrameCount(), 0) << f.path;
  }
  EXPECT_GT(atlases, 0);
}

// An animation built at the design area's corner shows each frame where its
// cut offset puts it: inside the design area, on the thing it shows (the
// striker's track, the hall of the cinema, the dinosaur and the tee, the
// container, the tap's column), never in the corner.
struct cPlacedAtlas {
  const char* atlas;  // without extension
  // The right and bottom values are limits for a frame's far edge, which may reach them but not
  // pass them.
  int left, top, right, bottom;  // where its frames belong, design pixels
};
// A new strip that a scene builds at the corner needs an entry here, or the last loop of the test
// below reports it.
constexpr cPlacedAtlas kPlacedAtlases[] = {
    {"data/ce/scene88/coin_anim", 25, 100, 228, 640},
    {"data/ce/scene89/ceiling_tile_anim", 680, 0, 1024, 768},
    {"data/ce/scene89/popcorn_anim", 0, 520, 210, 768},
    {"data/ce/scene90/hammer_anim", 600, 200, 980, 768},
    {"data/ce/scene90/golf_club_anim", 440, 390, 760, 656},  // the tee, above the bottom panel
    {"data/ce/scene92/handle_anim", 200, 400, 420, 700},
    {"data/ce/scene92/lid_anim", 200, 400, 420, 700},
    {"data/ce/scene96/drop_anim", 500, 0, 590, 600},
};

TEST_F(GeneratedAtlases, FramesDrawnFromTheCornerLandOnWhatTheyShow) {
  Start();
  for (const cPlacedAtlas& placed : kPlacedAtlases) {
    const std::wstring base = plat::FromUtf8(placed.atlas);
    auto* atlas = cResourceManager::GetInstance()->CreateMultiTexture();
    ASSERT_TRUE(atlas->LoadAtlas((base + L".png").c_str(), plat::FMT_A8R8G8B8, false, (base + L".xml").c_str()))
        << placed.atlas;
    ASSERT_GT(atlas->GetFrameCount(), 0) << placed.atlas;
    for (int k = 0; k < atlas->GetFrameCount(); ++k) {
      const cAtlasFrame* f = atlas->GetFrame(k);
      // A frame cut from the whole design area records that area as its original size; only then
      // does its cut offset count from the design area's corner.
      EXPECT_EQ(f->origWidth, 1024) << placed.atlas << " frame " << k;
      EXPECT_EQ(f->origHeight, 768) << placed.atlas << " frame " << k;
      EXPECT_GE(f->cutOffsetX, placed.left) << placed.atlas << " frame " << k;
      EXPECT_GE(f->cutOffsetY, placed.top) << placed.atlas << " frame " << k;
      // The last two values of `rect` are the frame's width and height, so offset plus size is its
      // far edge. For the coin, a frame 64 wide at offset 150 would end at 214, within the limit
      // of 228.
      EXPECT_LE(f->cutOffsetX + f->rect[2], placed.right) << placed.atlas << " frame " << k;
      EXPECT_LE(f->cutOffsetY + f->rect[3], placed.bottom) << placed.atlas << " frame " << k;
    }
  }
  // Every strip a scene's own table builds at the corner is one of them.
  for (const cCartridgeRegistration& r : scenes::Registered()) {
    // `made` owns the scene and must stay alive while the rows are read through the plain pointer.
    // Scenes that are no cSceneCartridge, or that have no folder, have no rows to check here and
    // are passed over.
    auto made = r.make();
    const auto* scene = dynamic_cast<const cSceneCartridge*>(made.get());
    if (!scene || !scene->GetValues().folder) continue;
    for (const cBuildRow& row : scene->GetValues().rows) {
      const auto* strip = std::get_if<cStripRow>(&row);
      // Only strips placed from the origin with no shift are of interest; one placed anywhere else
      // brings its own position and does not depend on the cut offsets.
      if (!strip || strip->at.from != cPlace::eFrom::Origin || strip->at.at.x != 0.0f || strip->at.at.y != 0.0f)
        continue;
      // Folder and picture are joined without a separator, so the folder must end with its slash.
      // The last four characters are then dropped to match the names in kPlacedAtlases, which have
      // no extension.
      std::string atlas = plat::ToUtf8(scene->GetValues().folder) + plat::ToUtf8(strip->picture);
      atlas.resize(atlas.size() - 4);  // ".png"
      EXPECT_TRUE(std::any_of(std::begin(kPlacedAtlases), std::end(kPlacedAtlases),
                              [&](const cPlacedAtlas& p) { return atlas == p.atlas; }))
          << r.name << " draws " << atlas << " from the corner";
    }
  }
}

// The story tables hold together: every file and text key they name is in
// the kit, and the scripts select a scene record before changing it.
class StoryTables : public GeneratedKit {
 protected:
  // The text is a member because the parser works inside it and the nodes point into it. Each call
  // replaces both text and tree, so nodes kept from an earlier call must not be used after it.
  void Parse(const char* path, const char* rootName) {
    text = ReadFileBytes(Native(path));
    ASSERT_FALSE(text.empty()) << path;
    doc.parse<0>(text.data());
    root = doc.first_node(rootName);
    ASSERT_NE(root, nullptr) << path;
  }
  static std::string Field(rapidxml::xml_node<>* record, const char* name) {
    // The 0 lets the parser measure the name itself, and false makes the match ignore case. A
    // missing field gives an empty string, on which std::stoi throws, so a record without its
    // number fails the test.
    rapidxml::xml_node<>* node = record->first_node(name, 0, false);
    return node ? node->value() : "";
  }
  // Loads both tables into one, so a key counts as present when either of them has it.
  bool HasKey(const wchar_t* table1, const wchar_t* table2, const std::string& key) {
    cTextTable table;
    table.LoadText(table1, L'^');
    table.LoadText(table2, L'^');
    return table.Get(plat::FromUtf8(key).c_str()) != nullptr;
  }
  std::string text;
  rapidxml::xml_document<> doc;
  rapidxml::xml_node<>* root = nullptr;
};

TEST_F(StoryTables, RecordingsNameTheirVoicesAndTexts) {
  Parse("data/scripts/rec.xml", "rec");
  std::set<int> numbers;
  for (auto* r = root->first_node(); r; r = r->next_sibling()) {
    numbers.insert(std::stoi(Field(r, "soundfileindex")));
    EXPECT_TRUE(fs::exists(Native(Field(r, "soundfilepath")))) << Field(r, "soundfilepath");
    for (const char* key : {"titleID", "fullTextID"})
      EXPECT_TRUE(HasKey(L"data/recordings/text.txt", L"data/ce/recordings/text.txt", Field(r, key))) << Field(r, key);
  }
  // The range must be complete, but further numbers may exist. Since the numbers are kept in a
  // set, two records with the same one count once.
  for (int n = 10000; n <= 10086; ++n) EXPECT_TRUE(numbers.count(n)) << n;
}

TEST_F(StoryTables, JournalEntriesNameTheirPicturesAndTexts) {
  Parse("data/scripts/journal.xml", "journal");
  std::set<int> numbers;
  for (auto* e = root->first_node(); e; e = e->next_sibling()) {
    numbers.insert(std::stoi(Field(e, "index")));
    const std::string key = Field(e, "text0id");
    EXPECT_LE(key.size(), 31u);
    EXPECT_TRUE(HasKey(L"data/journal/text.txt", L"data/ce/journal/text.txt", key)) << key;
    for (const char* picture : {"img0tex", "img0tex_hires"})
      if (Field(e, picture) != "nothing") {
        // The word "nothing" marks an entry without that picture; any other value must be a file
        // of the kit.
        EXPECT_TRUE(fs::exists(Native(Field(e, picture)))) << Field(e, picture);
      }
  }
  for (int n : {0, 10, 54, 81, 90, 93, 310, 370, 390}) EXPECT_TRUE(numbers.count(n)) << n;
}

TEST_F(StoryTables, MapLocationsHaveTheirPicturesOnPagesOneToFour) {
  Parse("data/scripts/map.xml", "map");
  int locations = 0;
  for (auto* l = root->first_node(); l; l = l->next_sibling(), ++locations) {
    const int floor = std::stoi(Field(l, "floor"));
    EXPECT_TRUE(floor >= 1 && floor <= 4);
    EXPECT_TRUE(fs::exists(Native(Field(l, "texture")))) << Field(l, "texture");
  }
  // The same number the game's own map reader must find, so a location that is dropped while
  // loading shows up there and not here.
  EXPECT_EQ(locations, 75);
}

// The "index" element chooses the scene record that the elements after it change, so it must come
// first in each record. The remaining names are held to a fixed list, which catches a misspelled
// one; here, unlike in Field, case matters.
TEST_F(StoryTables, ScriptsSelectARecordBeforeChangingIt) {
  static const std::set<std::string> known = {"index", "resetallscenes", "passed", "zerooutbits",
                                              "rewardid", "setbittrue", "setbitfalse"};
  for (int n : kProfileScripts) {
    const std::string path = "data/scripts/" + std::to_string(n) + ".xml";
    Parse(path.c_str(), "profilestate");
    for (auto* r = root->first_node(); r; r = r->next_sibling()) {
      auto* first = r->first_node();
      ASSERT_NE(first, nullptr) << path;
      EXPECT_STREQ(first->name(), "index") << path;
      const int index = std::stoi(first->value());
      EXPECT_TRUE(index >= 0 && index <= 99) << path;
      for (auto* e = first; e; e = e->next_sibling()) EXPECT_TRUE(known.count(e->name())) << path << " " << e->name();
    }
  }
}

// A record that two scripts write holds whatever the one run last wrote,
// and the scripts run as the player comes to their rooms, in any order.
// These four are safe by the routes: the first script's reward lies on
// every way to the second's room (60's gear opens location 0's front door,
// 61's 261 comes before locations 28-31, 63's 4631 opens the WC on the way
// to 37, 95's rifle opens the gate to the cinema). A hunt that the order
// could lose plays its games by what is owed instead, and no script writes
// its record.
TEST_F(StoryTables, OnlyRecordsSafeInEveryOrderAreWrittenByTwoScripts) {
  // Maps each scene record to the scripts that write it. The scripts are kept in a set, so one
  // that names the same record several times still counts as a single writer.
  std::map<int, std::set<int>> writers;
  for (int n : kProfileScripts) {
    Parse(("data/scripts/" + std::to_string(n) + ".xml").c_str(), "profilestate");
    for (auto* r = root->first_node(); r; r = r->next_sibling()) writers[std::stoi(Field(r, "index"))].insert(n);
  }
  std::set<int> shared;
  for (const auto& [record, scripts] : writers)
    if (scripts.size() > 1) shared.insert(record);
  // Compares the whole set, so the test fails both when another record gains a second writer and
  // when one of these four loses its own.
  EXPECT_EQ(shared, (std::set<int>{60, 61, 63, 95}));
}

}  // namespace
