/*
 * Checks the engine's small helpers against values worked out by hand: coordinates, colors,
 * numbers, random draws, parsing, paths, files and polygons. The conversions read one shared
 * screen, which ScreenScope replaces for a test, and the random tests reseed the shared generator
 * to replay its numbers. Tests of bad input hold a LogCapture and look at both the result and the
 * logged error. Since a capture collects errors over its whole life, checks that nothing was
 * logged must come before the failing calls.
 */
#include "engine/core/Utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/cFixedScreenMetrics.h"
#include "platform/system/Random.h"
#include "tests/engine/core/FilesTestSupport.h"

namespace {

using filestest::LogCapture;
using filestest::Utf16Le;

// Installs a screen for the life of the object.
class ScreenScope {
 public:
  explicit ScreenScope(Vec2 virtualSize, Vec2 backBuffer) : metrics(virtualSize, backBuffer) {
    SetScreenMetrics(&metrics);
  }
  // Runs before the member `metrics` is destroyed, so the shared pointer does not outlive the
  // object it points to.
  ~ScreenScope() { SetScreenMetrics(nullptr); }
  cFixedScreenMetrics metrics;
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Coordinates, DefaultScreenIsTheDesignScreen) {
  const iScreenMetrics& screen = GetScreenMetrics();
  EXPECT_EQ(screen.GetVirtualSize(), (Vec2{1024, 768}));
  EXPECT_FALSE(screen.IsWidescreen());
  EXPECT_NEAR(screen.GetProjection22(), 1.7320508f, 1e-5f);
  // The horizontal factor is the vertical one times height over width: 1.7320508 * 0.75 =
  // 1.2990381.
  EXPECT_NEAR(screen.GetProjection11(), 1.7320508f * 768.0f / 1024.0f, 1e-5f);
  Vec2 a, b;
  VirtualToWorld(&a, 0, 0);
  GetVirtualOriginWorld(&b);
  EXPECT_EQ(a, b);
  // PixelToWorld takes half a pixel off, so the middle of the screen, 512,384, is reached from
  // 512.5,384.5.
  const Vec2 centre{512.5f, 384.5f};
  PixelToWorld(&centre, &a);
  ExpectNear(a, {0, 0});
  Vec2 size, whole;
  GetWorldScreenSize(&size);
  ExpectNear(size, {2.0f / screen.GetProjection11(), 2.0f / screen.GetProjection22()});
  PixelsToWorldSize(&whole, 1024, 768);
  ExpectNear(whole, size);
  GetScreenOriginWorld(&a);
  // The world's origin is in the middle and y grows upwards, so the top left corner has a negative
  // x and a positive y, each half the screen size.
  ExpectNear(a, {-size.x / 2, size.y / 2});
}

TEST(Coordinates, ConversionsRoundTripOnEveryScreen) {
  // The third screen draws 1280 x 1024 virtual pixels into a 640 x 512 buffer, so mixing up
  // virtual and window pixels shows as a factor of two.
  const Vec2 screens[][2] = {{{1024, 768}, {1024, 768}}, {{1366, 768}, {1366, 768}}, {{1280, 1024}, {640, 512}}};
  const Vec2 pixels[] = {{0, 0}, {1, 767}, {333.25f, 100}, {1023, 0}};
  for (const auto& s : screens) {
    ScreenScope scope(s[0], s[1]);
    for (const Vec2 pixel : pixels) {
      Vec2 world, back;
      PixelToWorldExact(&pixel, &world);
      WorldToPixel(&world, &back);
      ExpectNear(back, pixel);
      PixelToWorld(&pixel, &world);
      WorldToPixel(&world, &back);
      // PixelToWorldExact comes back unchanged, while PixelToWorld leaves its half pixel in:
      // 333.25,100 returns as 332.75,99.5.
      ExpectNear(back, {pixel.x - 0.5f, pixel.y - 0.5f});
      WindowPixelToWorld(&pixel, &world);
      WorldToWindowPixel(&world, &back);
      ExpectNear(back, {pixel.x - 0.5f, pixel.y - 0.5f});
    }
  }
}

TEST(Coordinates, WidescreenCentresTheDesignArea) {
  ScreenScope scope({1366, 868}, {1366, 868});
  Vec2 origin, expected, corner;
  GetVirtualOriginWorld(&origin);
  // Half of what the screen has beyond 1024 x 768: (1366 - 1024) / 2 = 171 and (868 - 768) / 2 =
  // 50.
  const Vec2 offset{171, 50};
  PixelToWorld(&offset, &expected);
  EXPECT_EQ(origin, expected);
  VirtualToWorld(&corner, 0, 0);
  EXPECT_EQ(corner, origin);
}

TEST(Coordinates, SnapMovesToAWholeWindowPixelAndMouseUsesTheClientArea) {
  ScreenScope scope({1024, 768}, {800, 600});
  Vec2 snapped, pixel;
  SnapToPixel(&snapped, 0.1234f, -0.3f);
  WorldToWindowPixel(&snapped, &pixel);
  // WorldToWindowPixel answers half a pixel low for a snapped point, so it is the value plus 0.5
  // that must be whole.
  EXPECT_NEAR(pixel.x + 0.5f, std::round(pixel.x + 0.5f), 1e-3f);
  EXPECT_NEAR(pixel.y + 0.5f, std::round(pixel.y + 0.5f), 1e-3f);

  scope.metrics.SetClientOrigin(10, 20);
  scope.metrics.SetCursorScreenPos(110, 220);
  // The client origin is taken off the screen position: 110 - 10 = 100 and 220 - 20 = 200.
  const MousePos mouse = GetMousePos();
  EXPECT_EQ(mouse.x, 100);
  EXPECT_EQ(mouse.y, 200);
  Vec2 world, expected;
  GetMouseWorldPos(&world);
  const Vec2 client{100, 200};
  WindowPixelToWorld(&client, &expected);
  EXPECT_EQ(world, expected);
}

// The fraction is cut towards zero, values beyond the range stop at its ends and NaN becomes 0.
// 2147483520 is the largest float below 2^31 and must pass unchanged.
TEST(Numbers, CutToIntHoldsFileNumbersInTheIntRange) {
  struct Case {
    double value;
    int expected;
  } cases[] = {{3.9, 3},          {-3.9, -3},           {3.22222e13, INT_MAX}, {-1e300, INT_MIN},
               {NAN, 0},          {INFINITY, INT_MAX},  {2147483647.5, INT_MAX}, {-2147483648.0, INT_MIN},
               {2147483520.0, 2147483520}};
  for (const Case& c : cases) EXPECT_EQ(CutToInt(c.value), c.expected) << c.value;
}

TEST(Colors, PackAndUnpack) {
  EXPECT_EQ(ColorARGB(255, 1, 2, 3), 0xFF010203u);
  // The parts come in the order alpha, red, green, blue and are cut, not rounded: 0.5 * 255 =
  // 127.5 gives 0x7F.
  EXPECT_EQ(ColorFromFloats(1.0f, 0.5f, 0.0f, 1.0f), 0xFF7F00FFu);
  // 2 * 255 = 510 is 0x1FE and keeps 0xFE; -255 ends in the byte 0x01.
  EXPECT_EQ(ColorFromFloats(0.0f, 2.0f, -1.0f, 0.0f), 0x00FE0100u) << "out-of-range parts are masked";
  // Each byte is the low byte of ToInt(part * 255), also at its ends: NaN
  // and from -2^31 down 0, from ToInt's top (8421504 * 255) up 0xFF.
  const float top = 8421504.0f, belowTop = 8421503.0f;
  EXPECT_EQ(ColorFromFloats(NAN, -INFINITY, -1e30f, -8421504.0f), 0x00000080u);  // -2^31 + 128: 0x80
  // 8421503 * 255 = 2147483265, which a float rounds to 2147483264.
  EXPECT_EQ(ColorFromFloats(INFINITY, 1e30f, top, belowTop), 0xFFFFFF80u);  // 2^31 - 384: 0x80
  // The products are 254.745, 0.4845, 1.0455 and 255.765, cut to 254, 0, 1 and 255.
  EXPECT_EQ(ColorFromFloats(0.999f, 0.0019f, 0.0041f, 1.003f), 0xFE0001FFu);
  char r = 0, g = 0, b = 0;
  // The alpha byte 0x80 is dropped. The other parts stay below 0x80, so the comparisons hold
  // whether char is signed or not.
  ColorToRGB(static_cast<int>(0x80102030u), &r, &g, &b);
  EXPECT_EQ(r, 0x10);
  EXPECT_EQ(g, 0x20);
  EXPECT_EQ(b, 0x30);
}

TEST(Numbers, LerpBitsRectsAndAngles) {
  EXPECT_FLOAT_EQ(Lerp(2, 4, 0.25f), 2.5f);
  Vec3 v3;
  const Vec3 from{0, 0, 0}, to{2, 4, 8};
  LerpVec3(&v3, &from, &to, 0.5f);
  EXPECT_EQ(v3, (Vec3{1, 2, 4}));
  int flags = 0;
  SetBit(&flags, 31, true);
  SetBit(&flags, 33, true);  // the bit number wraps at 32
  EXPECT_TRUE(TestBit(flags, 31));
  EXPECT_TRUE(TestBit(flags, 1));
  SetBit(&flags, 1, false);
  EXPECT_FALSE(TestBit(flags, 1));
  // The edges do not belong to the rectangle: 0.01,9.99 is inside, but 0,5 and 5,10 are outside.
  const Rect4f rect{0, 10, 10, 0};
  for (const Vec2 p : {Vec2{5, 5}, Vec2{0.01f, 9.99f}}) EXPECT_TRUE(PointInRect(&p, &rect));
  for (const Vec2 p : {Vec2{0, 5}, Vec2{5, 10}, Vec2{10, 5}, Vec2{5, 0}, Vec2{-1, 5}}) EXPECT_FALSE(PointInRect(&p, &rect));
  EXPECT_FLOAT_EQ(DegToRad(180), 3.1415927f);
  const Vec2 a{3, 4}, o{0, 0};
  EXPECT_FLOAT_EQ(Vec2Distance(&a, &o), 5);
  Vec2 n;
  Vec2Normalize(&n, &a);
  ExpectNear(n, {0.6f, 0.8f});
  // A vector of length zero stays zero instead of being divided by its length.
  Vec2Normalize(&n, &o);
  EXPECT_EQ(n, o);
}

TEST(Numbers, MinutesAndSeconds) {
  float h, m, s;
  SplitSeconds(3725.5f, &h, &m, &s);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 2);
  EXPECT_FLOAT_EQ(s, 5.5f);
  // Minutes do not roll over into hours, so 3725 seconds give 62:05. Fractions are cut, negative
  // times show as zero, and the text ends with a space.
  const std::pair<float, const wchar_t*> cases[] = {
      {65, L"01:05 "}, {600, L"10:00 "}, {5.9f, L"00:05 "}, {3725, L"62:05 "}, {659, L"10:59 "}, {-3, L"00:00 "}};
  for (const auto& [seconds, text] : cases) {
    wchar_t out[16];
    FormatMinutesSeconds(out, 16, seconds);
    EXPECT_STREQ(out, text) << seconds;
  }
}

TEST(Random, FormulasOverTheProjectGenerator) {
  // With an empty or reversed range the second argument is returned, so 5 and 2 give 2.
  EXPECT_EQ(RandomInt(3, 3), 3);
  EXPECT_EQ(RandomInt(5, 2), 2);
  EXPECT_EQ(RandomFloat(1, 1), 1);
  bool seen[2] = {false, false};
  for (int i = 0; i < 200; ++i) {
    const int value = RandomInt(0, 2);
    // The upper bound is excluded, so a range of 0 to 2 yields 0 and 1.
    ASSERT_TRUE(value == 0 || value == 1);
    seen[value] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  plat::SeedRand(99);
  // These two draws are replayed after reseeding: RandomFloat must use up r1 alone for RandomInt
  // to meet r2. The float's largest step is 32766 of 32767, which keeps it below 3, and r2 % 7
  // gives 10 to 16.
  const int r1 = plat::Rand(), r2 = plat::Rand();
  plat::SeedRand(99);
  EXPECT_FLOAT_EQ(RandomFloat(-1, 3), -1 + static_cast<float>(r1 % 32767) * (4.0f / 32767));
  EXPECT_EQ(RandomInt(10, 17), 10 + r2 % 7);
  EXPECT_EQ(RandomInt(INT32_MIN, INT32_MAX) < INT32_MAX, true) << "a range wider than int does not overflow";
}

// Filling many values at once draws the same numbers in the same order as
// one call each, and gives the same bits: across the draw buffer's chunk
// edge too, and nothing drawn for an empty range.
TEST(Random, ManyFloatsAtOnceMatchOneCallEach) {
  const struct {
    float min, max;
    size_t count;
  } cases[] = {{0, 255, 0}, {0, 255, 1}, {200, 255, 300}, {-1.5f, 3.25f, 513}, {7, 7, 40}};
  for (const auto& c : cases) {
    plat::SeedRand(4242);
    std::vector<float> one(c.count);
    for (float& v : one) v = RandomFloat(c.min, c.max);
    // One more draw shows how far the generator has moved; the filled version must leave it at the
    // same place. For the range 7 to 7 this shows that nothing was drawn.
    const int nextAfterOne = plat::Rand();
    plat::SeedRand(4242);
    std::vector<float> many(c.count, -99.0f);
    RandomFloats(c.min, c.max, many.data(), many.size());
    EXPECT_EQ(plat::Rand(), nextAfterOne) << c.count;
    // The bytes are compared, so a difference in the last bit counts. An empty vector is left out
    // because its data pointer may be null, which memcmp does not accept.
    EXPECT_TRUE(c.count == 0 || std::memcmp(one.data(), many.data(), c.count * sizeof(float)) == 0)
        << c.min << " " << c.count;
  }
}

TEST(Parsing, NumberListsTakeOnlyFinishedNumbers) {
  // A number is taken when a further character ends it, so "12,7" yields 12 alone. A character
  // other than a digit will do, as in "a1b22c", and empty pieces add nothing.
  const std::pair<const wchar_t*, std::vector<int>> cases[] = {
      {L"12,7,", {12, 7}}, {L"12,7", {12}}, {L"a1b22c", {1, 22}}, {L"", {}}, {L",,3;", {3}}};
  for (const auto& [text, numbers] : cases) {
    std::vector<int> out;
    ParseNumberVector(text, &out);
    EXPECT_EQ(out, numbers) << std::wstring(text).size();
    std::list<int> list;
    ParseNumberList(text, &list);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), numbers);
  }
  LogCapture log;
  std::vector<int> out;
  ParseNumberVector(L"12345678901234567890,", &out);
  ASSERT_EQ(out.size(), 1u);
  // A number too large for int is still stored, as the largest int, besides being logged.
  EXPECT_EQ(out[0], INT32_MAX);
  EXPECT_TRUE(log.HasErrors());
  // Null text leaves the list as it was, with its one number.
  ParseNumberVector(nullptr, &out);
  EXPECT_EQ(out.size(), 1u);
}

TEST(Parsing, FloatsAndVectors) {
  Vec3 v;
  ParseVec3(&v, L"2;3", L';');
  // A third part that is absent becomes 1, but an empty second part, as in "2;", becomes 0. A
  // fourth part is dropped.
  EXPECT_EQ(v, (Vec3{2, 3, 1}));
  ParseVec3(&v, L"2;", L';');
  EXPECT_EQ(v, (Vec3{2, 0, 1}));
  ParseVec3(&v, L"1;2;3;4", L';');
  EXPECT_EQ(v, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(ParseFloat(L"  +2.5e1x"), 25.0f);
  EXPECT_FLOAT_EQ(ParseFloat(L"-0.75"), -0.75f);
  EXPECT_FLOAT_EQ(ParseFloat(L"abc"), 0.0f);
  // A German locale writes decimals with a comma, and the parser must still read the point. The
  // check is skipped where the locale is not installed, and the "C" locale is put back for later
  // tests.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
    EXPECT_FLOAT_EQ(ParseFloat(L"1.5"), 1.5f);
    std::setlocale(LC_ALL, "C");
  }
  float two[3] = {0, 0, -99};
  EXPECT_EQ(ParseFloats(two, 3, L"1;2;", L';'), 2);
  EXPECT_EQ(two[2], -99) << "an empty last piece is not stored";
}

TEST(Parsing, MoreNumbersThanRoomAreDroppedAndLogged) {
  LogCapture log;
  // The call is told of two places while the array has three, so a write past the limit would
  // overwrite the -99.
  float point[3] = {0, 0, -99};  // room for two, then a canary
  EXPECT_EQ(ParseFloats(point, 2, L"1.5;2.5;3.5;4.5", L';'), 2);
  EXPECT_EQ(point[0], 1.5f);
  EXPECT_EQ(point[1], 2.5f);
  EXPECT_EQ(point[2], -99);
  EXPECT_TRUE(log.HasErrors());
}

TEST(Paths, SplitPathCutsAtTheLastSeparator) {
  struct Case {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* name;
  };
  // Both kinds of slash separate, and the last one decides. Without a folder part, or with just a
  // leading slash, the folder buffer is not written at all, which the "(untouched)" text shows.
  const Case cases[] = {{L"data/scene0/text.txt", L"data/scene0", L"text.txt"},
                        {L"data\\a/b\\c.png", L"data\\a/b", L"c.png"},
                        {L"plain.txt", L"(untouched)", L"plain.txt"},
                        {L"/root.txt", L"(untouched)", L"root.txt"},
                        {L"dir/", L"dir", L""}};
  for (const Case& c : cases) {
    wchar_t folder[64] = L"(untouched)";
    wchar_t name[64] = L"(untouched)";
    SplitPathW(c.path, folder, 64, name, 64);
    EXPECT_STREQ(folder, c.folder) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
  }
  char folder[8] = "", name[8] = "";
  SplitPathA("ab/cd", folder, 8, name, 8);
  EXPECT_STREQ(folder, "ab");
  EXPECT_STREQ(name, "cd");
  LogCapture log;
  wchar_t small[4];
  // Four places hold three characters and the end mark, so the name is cut to "lon" and the cut is
  // logged. A null folder buffer of size 0 means that part is not wanted.
  SplitPathW(L"x/longname.txt", nullptr, 0, small, 4);
  EXPECT_STREQ(small, L"lon");
  EXPECT_TRUE(log.HasErrors());
  SplitPathW(nullptr, nullptr, 0, small, 4);
}

TEST(Paths, BoundedCopiesCutAndLog) {
  LogCapture log;
  wchar_t wide[6];
  // "short" and its end mark fill the six places exactly; "longer" needs seven, loses its last
  // letter and returns false.
  EXPECT_TRUE(CopyText(wide, 6, L"short"));
  EXPECT_STREQ(wide, L"short");
  EXPECT_FALSE(log.HasErrors());
  EXPECT_FALSE(CopyText(wide, 6, L"longer"));
  EXPECT_STREQ(wide, L"longe");
  EXPECT_TRUE(log.HasErrors());
  char narrow[3];
  // A null source counts as empty text and is no failure.
  EXPECT_TRUE(CopyText(narrow, 3, nullptr));
  EXPECT_STREQ(narrow, "");
}

TEST(Files, ReadWholeFileAsksSizeThenReadsBounded) {
  testsupport::TempFolder dir;
  testsupport::WriteFileBytes(dir.File("x.xml"), "<a/>");
  const std::wstring path = dir.WFile("x.xml");
  // Without a buffer the answer is the file's size, 4, not counting the end mark. The caller
  // therefore needs one byte more, and a read into a buffer answers 0 even when the text was cut.
  ASSERT_EQ(ReadWholeFile(path.c_str(), nullptr, 0), 4);
  char buffer[5];
  EXPECT_EQ(ReadWholeFile(path.c_str(), buffer, sizeof(buffer)), 0);
  EXPECT_STREQ(buffer, "<a/>");
  LogCapture log;
  char small[3];
  EXPECT_EQ(ReadWholeFile(path.c_str(), small, sizeof(small)), 0);
  EXPECT_STREQ(small, "<a");
  EXPECT_EQ(ReadWholeFile(dir.WFile("missing").c_str(), nullptr, 0), -1);
  EXPECT_EQ(ReadWholeFile(dir.WPath().c_str(), nullptr, 0), -1) << "a folder is not a file";
  EXPECT_TRUE(log.HasErrors());
  EXPECT_TRUE(PathExists(dir.WPath().c_str()));
  EXPECT_FALSE(PathExists(dir.WFile("missing").c_str()));
}

TEST(Files, LoadPointSectionReadsTheLinesBetweenTheKeys) {
  testsupport::TempFolder dir;
  // The literal is split after \xFEFF, the byte order mark, because the digit 1 that follows would
  // otherwise be read as part of the hex escape.
  testsupport::WriteFileBytes(dir.File("p.txt"),
                              Utf16Le(L"\xFEFF" L"1;1\n[Path]\n0.5;-1\n2;3;9\n[end]\n7;7\n"));
  const std::wstring path = dir.WFile("p.txt");
  Vec2 points[3] = {};
  // Keys match without regard to case. The lines outside the section are left out, and of "2;3;9"
  // the third number is dropped, so two points remain.
  EXPECT_EQ(LoadPointSection(path.c_str(), L"[PATH]", L"[End]", points, 3), 2);
  EXPECT_EQ(points[0], (Vec2{0.5f, -1}));
  EXPECT_EQ(points[1], (Vec2{2, 3}));
  LogCapture log;
  Vec2 one[1];
  // The section has two points but there is room for one, and the answer is the number stored.
  EXPECT_EQ(LoadPointSection(path.c_str(), L"[path]", L"[end]", one, 1), 1);
  EXPECT_EQ(LoadPointSection(path.c_str(), L"[none]", L"[end]", points, 3), 0);
  EXPECT_EQ(LoadPointSection(dir.WFile("missing").c_str(), L"a", L"b", points, 3), 0);
  EXPECT_EQ(LoadPointSection(nullptr, L"a", L"b", points, 3), 0);
  EXPECT_TRUE(log.HasErrors());
}

TEST(Polygons, CrossingNumberTest) {
  // An odd number of sides crossed on the way towards larger x means inside. From -1,5 both
  // upright sides are crossed, the left one being the closing side from the last corner back to
  // the first.
  const std::vector<Vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::pair<Vec2, bool> cases[] = {
      {{5, 5}, true},   {{15, 5}, false}, {{-1, 5}, false}, {{5, 0}, false},  // lower horizontal edge
      {{5, 10}, true},   // on the top edge: the upper ends of the sides count
      {{0, 5}, false},   // on the left edge: both sides count, an even number
      {{10, 5}, true}, {{5, 11}, false}};
  for (const auto& [point, inside] : cases) {
    EXPECT_EQ(PointInPolygon(&point, &square), inside) << point.x << "," << point.y;
  }
  // The offset moves the polygon, not the point: 105 - 100 = 5 is inside, while 5 - 100 = -95 is
  // far outside.
  const Vec2 offset{100, 100}, moved{105, 105}, original{5, 5};
  EXPECT_TRUE(PointInPolygonOffset(&moved, &square, &offset));
  EXPECT_FALSE(PointInPolygonOffset(&original, &square, &offset));
  const std::vector<Vec2> none;
  EXPECT_FALSE(PointInPolygon(&original, &none));
  const std::vector<Vec2> triangle = {{0, 0}, {10, 0}, {5, 10}};
  // At height 8 the triangle reaches from x = 4 to 6, so 1,8 is outside although it lies within
  // the triangle's bounding box.
  const Vec2 inTriangle{5, 2}, outTriangle{1, 8};
  EXPECT_TRUE(PointInPolygon(&inTriangle, &triangle));
  EXPECT_FALSE(PointInPolygon(&outTriangle, &triangle));
}

}  // namespace
