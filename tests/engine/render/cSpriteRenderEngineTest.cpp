#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/render/cFont.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "engine/render/cTexture.h"
#include "platform/gfx/TextureLoader.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

using testsupport::RenderFixture;

namespace {

std::vector<cText*> textsDrawn;

class SpriteBatcher : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Desktop(1920, 1080);
    Modes({{1024, 768}});
    Start(false);
    engine = cResourceManager::GetInstance()->CreateSpriteRenderEngine();
    engine->Reserve(16384);
    std::vector<uint32_t> white(16, ~0u);
    plat::WritePng(folder.File("a.png"), white.data(), 4, 4);
    for (cTexture*& t : textures) {
      t = cResourceManager::GetInstance()->CreateTexture();
      t->Load(folder.WFile("a.png").c_str(), plat::FMT_A8R8G8B8, false);
    }
    textsDrawn.clear();
    cSpriteRenderEngine::SetTextDrawer([](cText* text) { textsDrawn.push_back(text); });
  }

  void TearDown() override {
    cSpriteRenderEngine::SetTextDrawer(nullptr);
    RenderFixture::TearDown();
  }

  cSprite Quad(cTexture* texture, float left = -0.1f, float top = 0.1f) {
    cSprite s;
    s.texture = texture;
    s.left = left;
    s.top = top;
    s.right = left + 0.2f;
    s.bottom = top - 0.2f;
    return s;
  }

  void Draw() {
    cDirect3D9Graphics* g = cDirect3D9Graphics::GetInstance();
    Recorder()->Clear();
    g->GetDevice()->BeginScene();
    engine->Render(&g->GetCamera().GetEye(), &g->GetViewMatrix());
    g->GetDevice()->EndScene();
    engine->Clear();
  }

  std::vector<const plat::RecordedCall*> Draws() { return Recorder()->Of(plat::CALL_DRAW); }

  cSpriteRenderEngine* engine = nullptr;
  cTexture* textures[2] = {};
  testsupport::TempFolder folder;
};

}  // namespace

TEST_F(SpriteBatcher, RunsOfOneStateShareADrawAndTextSplitsThem) {
  std::vector<cSprite> sprites(5, Quad(textures[0]));
  cSprite text;
  text.text = reinterpret_cast<cText*>(&text);  // any non-null component
  for (int i = 0; i < 3; ++i) engine->Add(&sprites[size_t(i)]);
  engine->Add(&text);
  engine->Add(&sprites[3]);
  engine->Add(&sprites[4]);
  Draw();
  const auto draws = Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0]->a[1], 0);
  EXPECT_EQ(draws[0]->a[2], 6);
  EXPECT_EQ(draws[1]->a[1], 18);
  EXPECT_EQ(draws[1]->a[2], 4);
  ASSERT_EQ(textsDrawn.size(), 1u);
  // The quad lies in the plane z = 1 where the camera sees it.
  EXPECT_FLOAT_EQ(draws[0]->vertices[0].z, 1.0f);
  EXPECT_FLOAT_EQ(draws[0]->vertices[0].x, -0.1f);
  EXPECT_FLOAT_EQ(draws[0]->vertices[0].y, -0.1f);  // left-bottom first
}

TEST_F(SpriteBatcher, FilterIsNotPartOfTheStateButTextureAndBlendAre) {
  cSprite a = Quad(textures[0]), b = Quad(textures[0]), c = Quad(textures[1]), d = Quad(textures[1]);
  b.filter = plat::TEXF_LINEAR;  // drawn with a's point filter
  d.srcBlend = plat::BLEND_ONE;
  for (cSprite* s : {&a, &b, &c, &d}) engine->Add(s);
  Draw();
  ASSERT_EQ(Draws().size(), 3u);
  EXPECT_EQ(Draws()[0]->a[2], 4);
  const auto filters = Recorder()->Of(plat::CALL_SAMPLERSTATE);
  for (const auto* f : filters) {
    if (f->a[1] == plat::SAMP_MAGFILTER) {
      EXPECT_EQ(f->a[2], plat::TEXF_POINT);
    }
  }
}

// A record that differs from its run in any one of the six states starts
// a draw of its own, wherever it lies in the run; one that differs in its
// layer, colour or place does not.
TEST_F(SpriteBatcher, EachRenderStateSplitsARunAndOtherValuesDoNot) {
  int cSprite::*const states[] = {&cSprite::addressMode, &cSprite::srcBlend,   &cSprite::destBlend,
                                  &cSprite::colourOp,    &cSprite::colourArg1, &cSprite::colourArg2};
  for (int cSprite::*state : states) {
    for (size_t odd : {size_t(0), size_t(1), size_t(3)}) {
      std::vector<cSprite> run(4, Quad(textures[0]));
      run[odd].*state += 1;
      for (cSprite& s : run) engine->Add(&s);
      Draw();
      EXPECT_EQ(Draws().size(), odd == 1 ? 3u : 2u) << "state at " << (&(run[0].*state) - &run[0].addressMode);
    }
  }
  std::vector<cSprite> run(4, Quad(textures[0], 0.2f));
  run[1].layer = 7;
  run[2].colour = 0x80402010u;
  run[3].left = -0.3f;
  for (cSprite& s : run) engine->Add(&s);
  Draw();
  ASSERT_EQ(Draws().size(), 1u);
  EXPECT_EQ(Draws()[0]->a[2], 8);
}

TEST_F(SpriteBatcher, UntexturedSpritesDrawTheirColourAlone) {
  cSprite textured = Quad(textures[0]), plain1 = Quad(nullptr), plain2 = Quad(GetNullTexture());
  for (cSprite* s : {&textured, &plain1, &plain2}) engine->Add(s);
  Draw();
  const auto draws = Draws();
  ASSERT_EQ(draws.size(), 3u);  // null and the null texture are different textures
  const auto ops = Recorder()->Of(plat::CALL_STAGESTATE);
  int disables = 0;
  for (const auto* op : ops) disables += (op->a[1] == plat::TSS_COLOROP && op->a[2] == plat::TOP_DISABLE) ? 1 : 0;
  EXPECT_EQ(disables, 2);  // sent every time, not cached away
  EXPECT_EQ(draws[1]->object, textures[0]->GetD3DTexture());  // the texture stays bound
}

TEST_F(SpriteBatcher, RedundantStatesAreNotSentAgainUntilTheCacheIsReset) {
  cSprite a = Quad(textures[0]);
  engine->Add(&a);
  Draw();
  EXPECT_EQ(Recorder()->Count(plat::CALL_SETTEXTURE), 1u);
  engine->Add(&a);
  Draw();
  EXPECT_EQ(Recorder()->Count(plat::CALL_SETTEXTURE), 0u);
  engine->ResetStateCache();
  engine->Add(&a);
  Draw();
  EXPECT_EQ(Recorder()->Count(plat::CALL_SETTEXTURE), 1u);
}

TEST_F(SpriteBatcher, QueueGrowsBy4096WhenTheLastSlotIsTaken) {
  std::vector<cSprite> sprites(16384, Quad(textures[0]));
  for (int i = 0; i < 16383; ++i) engine->Add(&sprites[size_t(i)]);
  EXPECT_EQ(engine->GetCapacity(), 16384);
  engine->Add(&sprites[16383]);
  EXPECT_EQ(engine->GetCapacity(), 20480);
  EXPECT_EQ(engine->GetCount(), 16384);
  Draw();
  ASSERT_EQ(Draws().size(), 1u);
  EXPECT_EQ(Draws()[0]->a[2], 2 * 16384);
}

TEST_F(SpriteBatcher, RangeAcrossTheLastSlotGrowsAndKeepsEveryRecordInOrder) {
  std::vector<cSprite> sprites(16390, Quad(textures[0]));
  for (int i = 0; i < 16000; ++i) engine->Add(&sprites[size_t(i)]);
  engine->AddRange(&sprites[16000], 0);
  EXPECT_EQ(engine->GetCount(), 16000);
  engine->AddRange(&sprites[16000], 390);
  EXPECT_EQ(engine->GetCapacity(), 20480);
  ASSERT_EQ(engine->GetCount(), 16390);
  for (int i : {16000, 16383, 16384, 16389}) EXPECT_EQ(engine->GetQueued(i), &sprites[size_t(i)]) << i;
}

TEST_F(SpriteBatcher, DrawRangePushesItsLayersDeeperAndShiftsThem) {
  cSprite zoomed = Quad(textures[0]), plain = Quad(textures[1]);
  zoomed.layer = 1005;
  engine->SetDrawRange(1005, 1005, 0.5f, Vec2{0.1f, 0});
  engine->Add(&zoomed);
  engine->Add(&plain);
  Draw();
  ASSERT_EQ(Draws().size(), 2u);
  EXPECT_FLOAT_EQ(Draws()[0]->vertices[0].z, 0.5f);
  EXPECT_FLOAT_EQ(Draws()[0]->vertices[0].x, 0.0f);  // -0.1 moved by 0.1
  EXPECT_FLOAT_EQ(Draws()[1]->vertices[0].z, 1.0f);
  engine->SetDrawRange(-100, -100, 1, Vec2{});
  engine->Add(&zoomed);
  Draw();
  EXPECT_FLOAT_EQ(Draws()[0]->vertices[0].z, 1.0f);
}

// A sprite given its own corners (a mesh's cell) is drawn from them, in the
// order left-bottom, left-top, right-bottom twice, left-top, right-top, each
// with its depth, its colour and its texture corner; in the draw range too.
TEST_F(SpriteBatcher, CornerSpritesDrawTheirOwnFourCorners) {
  Vec3 corners[4] = {{-0.3f, -0.2f, 0.25f}, {-0.3f, 0.1f, 0}, {0.2f, -0.25f, 0}, {0.25f, 0.15f, 0.5f}};
  cSprite s = Quad(textures[0]);
  s.corners = corners;
  s.colour = 0x80402010u;
  for (int k = 0; k < 4; ++k) s.uv[k] = Vec2{float(k) / 4, 1.0f - float(k) / 4};
  cSprite zoomed = s;
  zoomed.layer = 1005;
  engine->SetDrawRange(1005, 1005, 0.5f, Vec2{0.1f, 0});
  engine->Add(&s);
  engine->Add(&zoomed);
  Draw();
  ASSERT_EQ(Draws().size(), 1u);
  const plat::Vertex* v = Draws()[0]->vertices.data();
  const int order[6] = {0, 1, 2, 2, 1, 3};
  for (int i = 0; i < 6; ++i) {
    const Vec3& c = corners[order[i]];
    EXPECT_FLOAT_EQ(v[i].x, c.x) << i;
    EXPECT_FLOAT_EQ(v[i].y, c.y) << i;
    EXPECT_FLOAT_EQ(v[i].z, 1.0f + c.z) << i;
    EXPECT_EQ(v[i].colour, 0x80402010u) << i;
    EXPECT_FLOAT_EQ(v[i].u, s.uv[order[i]].x) << i;
    EXPECT_FLOAT_EQ(v[i].v, s.uv[order[i]].y) << i;
    EXPECT_FLOAT_EQ(v[6 + i].x, c.x + 0.1f) << i;  // the zoomed copy, moved and pushed
    EXPECT_FLOAT_EQ(v[6 + i].z, 0.5f + c.z) << i;
  }
}

TEST_F(SpriteBatcher, RotationTurnsAboutTheCentreAndTextOnlyFramesSetNoVertices) {
  cSprite s = Quad(textures[0], -0.1f, 0.1f);
  plat::Matrix quarter;
  plat::MatrixRotationZ(&quarter, 3.14159265f / 2);
  s.rotation = &quarter;
  engine->Add(&s);
  Draw();
  const plat::Vertex v = Draws()[0]->vertices[0];  // left-bottom (-0.1, -0.1) turned a quarter
  EXPECT_NEAR(v.x, 0.1f, 1e-5f);
  EXPECT_NEAR(v.y, -0.1f, 1e-5f);

  cSprite text;
  text.text = reinterpret_cast<cText*>(&text);
  engine->Add(&text);
  Draw();
  EXPECT_EQ(Draws().size(), 0u);
  EXPECT_EQ(Recorder()->Count(plat::CALL_STREAMSOURCE), 0u);
  EXPECT_EQ(textsDrawn.size(), 1u);
}

namespace {

// What each text record of the test below draws: with which font and filter.
struct cTextRecord {
  cFont* font;
  const wchar_t* text;
  int filter;
};
std::map<const cText*, cTextRecord> textRecords;

}  // namespace

// Text records go through the batcher's vertex buffer: a run of them draws
// one call per glyph page and filter, whatever their fonts, with the font
// sprite's states around it; a sprite between two texts keeps its place.
TEST_F(SpriteBatcher, RunsOfTextsDrawOncePerPageAndFilter) {
  cFont* small = cResourceManager::GetInstance()->CreateFont();
  small->Create(1, 20, L"Times New Roman", false);
  cFont* large = cResourceManager::GetInstance()->CreateFont();
  large->Create(2, 34, L"Times New Roman", true);
  cSpriteRenderEngine::SetTextDrawer([](cText* text) {
    const cTextRecord& r = textRecords.at(text);
    r.font->SetNextFilter(r.filter);
    r.font->DrawText(r.text, -0.5f, 0.4f, 0.8f, 0.2f, 0, 0xFFFFFFFF, true);
  });
  std::vector<cSprite> texts(5);
  const cTextRecord kinds[5] = {{small, L"Abc", plat::TEXF_LINEAR},
                                {large, L"Def", plat::TEXF_LINEAR},
                                {small, L"Ghi", plat::TEXF_POINT},
                                {large, L"Jkl", plat::TEXF_LINEAR},
                                {small, L"Mno", plat::TEXF_LINEAR}};
  for (size_t i = 0; i < texts.size(); ++i) {
    texts[i].text = reinterpret_cast<cText*>(&texts[i]);
    textRecords[texts[i].text] = kinds[i];
  }
  cSprite before = Quad(textures[0]), between = Quad(textures[0]);
  for (cSprite* s : {&before, &texts[0], &texts[1], &texts[2], &texts[3], &between, &texts[4]}) engine->Add(s);
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  const int blendBefore = device->GetRenderState(plat::RS_ALPHABLENDENABLE);
  const int filterBefore = device->GetSamplerState(0, plat::SAMP_MAGFILTER);
  Draw();
  textRecords.clear();

  const auto draws = Draws();
  ASSERT_EQ(draws.size(), 6u);  // the sprite, three runs of texts 0-3, the sprite, text 4
  EXPECT_EQ(draws[0]->object, textures[0]->GetD3DTexture());
  EXPECT_EQ(draws[4]->object, textures[0]->GetD3DTexture());
  const void* page = draws[1]->object;
  ASSERT_NE(page, nullptr);
  for (int d : {1, 2, 3, 5}) EXPECT_EQ(draws[size_t(d)]->object, page) << d;  // both fonts share the page
  EXPECT_EQ(draws[1]->a[2], 2 * 6);  // "AbcDef": six glyphs
  EXPECT_EQ(draws[2]->a[2], 2 * 3);
  // The glyphs follow the sprites in the buffer, in the texts' order.
  EXPECT_EQ(draws[1]->a[1], 2 * 6);
  EXPECT_EQ(draws[2]->a[1], draws[1]->a[1] + 6 * 6);
  EXPECT_EQ(Recorder()->Count(plat::CALL_TEXT), 5u);
  EXPECT_EQ(Recorder()->Count(plat::CALL_DRAWUP), 0u);
  // Each run is drawn with its own filter and with blending on.
  const auto& calls = Recorder()->Calls();
  std::vector<int> filterAtDraw, blendAtDraw;
  int filter = filterBefore, blend = blendBefore;
  for (const auto& c : calls) {
    if (c.type == plat::CALL_SAMPLERSTATE && c.a[1] == plat::SAMP_MAGFILTER) filter = c.a[2];
    if (c.type == plat::CALL_RENDERSTATE && c.a[0] == plat::RS_ALPHABLENDENABLE) blend = c.a[1];
    if (c.type == plat::CALL_DRAW) {
      filterAtDraw.push_back(filter);
      blendAtDraw.push_back(blend);
    }
  }
  EXPECT_EQ(filterAtDraw, (std::vector<int>{plat::TEXF_POINT, plat::TEXF_LINEAR, plat::TEXF_POINT, plat::TEXF_LINEAR,
                                            plat::TEXF_POINT, plat::TEXF_LINEAR}));
  for (int d : {1, 2, 3, 5}) EXPECT_EQ(blendAtDraw[size_t(d)], 1) << d;
  // Every state the texts changed is given back.
  EXPECT_EQ(device->GetRenderState(plat::RS_ALPHABLENDENABLE), blendBefore);
}

// The glyphs go straight into the locked buffer once a frame has shown how
// many there are, and aside (then copied) when the texts outgrow that room:
// either way each draw gets the same vertices, after however many sprites
// the frame has.
TEST_F(SpriteBatcher, TextsWrittenInPlaceOrAsideDrawTheSameVertices) {
  cFont* font = cResourceManager::GetInstance()->CreateFont();
  font->Create(1, 20, L"Times New Roman", false);
  static const wchar_t* shown = L"";
  cSpriteRenderEngine::SetTextDrawer(
      [](cText*) { cFont::Find(1)->DrawText(shown, -1.0f, 0.4f, 2.0f, 0.2f, 0, 0xFFFFFFFF, true); });
  cSprite text;
  text.text = reinterpret_cast<cText*>(&text);
  cSprite sprites[3] = {Quad(textures[0]), Quad(textures[0], 0.2f), Quad(textures[0], 0.4f)};
  // The text's vertices as drawn, with the sprites' count before them.
  const auto frame = [&](const wchar_t* words, int spriteCount) {
    shown = words;
    for (int i = 0; i < spriteCount; ++i) engine->Add(&sprites[i]);
    engine->Add(&text);
    Draw();
    const auto draws = Draws();
    EXPECT_EQ(draws.size(), spriteCount > 0 ? 2u : 1u);
    if (draws.empty()) return std::vector<plat::Vertex>{};
    EXPECT_EQ(draws.back()->a[1], spriteCount * 6);
    return draws.back()->vertices;
  };
  const auto same = [](const std::vector<plat::Vertex>& a, const std::vector<plat::Vertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(plat::Vertex)) == 0;
  };
  const std::wstring longer(60, L'i');
  const auto aside = frame(L"Abc", 3);  // no room yet
  EXPECT_EQ(aside.size(), 3u * 6);
  EXPECT_TRUE(same(frame(L"Abc", 3), aside));  // in place
  EXPECT_TRUE(same(frame(L"Abc", 1), aside));  // in place, after fewer sprites
  EXPECT_TRUE(same(frame(L"Abc", 0), aside));
  const auto grown = frame(longer.c_str(), 2);  // outgrows the room: aside
  EXPECT_GT(grown.size(), 30u * 6);
  EXPECT_TRUE(same(frame(longer.c_str(), 2), grown));  // in place
  EXPECT_TRUE(same(frame(L"Abc", 3), aside));
}

namespace {

// A camera turned so that every axis counts, and a draw range's offset and
// scale, for the tests that work the vertices out by hand.
plat::Matrix ViewAlong(const plat::Vec3& right, const plat::Vec3& up, const plat::Vec3& look) {
  plat::Matrix view;
  plat::MatrixIdentity(&view);
  view._11 = right.x, view._21 = right.y, view._31 = right.z;
  view._12 = up.x, view._22 = up.y, view._32 = up.z;
  view._13 = look.x, view._23 = look.y, view._33 = look.z;
  return view;
}

struct cTurnedCamera {
  plat::Vec3 eye{0.3f, -0.2f, -1.1f}, right{0.8f, 0.6f, 0.0f}, up{-0.6f, 0.8f, 0.05f}, look{0.01f, -0.02f, 0.9f};
  plat::Matrix view = ViewAlong(right, up, look);
  Vec3 eyeAt{eye.x, eye.y, eye.z};
  Vec2 offset{0.1f, -0.07f};
  float scale = 0.55f;
};

}  // namespace

// Every vertex is its corner's sum base + right·h + up·v (depth added), in
// that order, to the bit, whatever kind of record it comes from: upright
// sprites, sprites in the draw range, sprites given their own corners, and
// grids of every length (the vertices are written several at a time, and a
// grid's last few apart). Colours whose bits read as odd floats stay as they
// are. The camera is turned so that every axis counts.
TEST_F(SpriteBatcher, VerticesAreTheirCornersSumsToTheBit) {
  const cTurnedCamera camera;
  const plat::Vec3 &eye = camera.eye, &right = camera.right, &up = camera.up, &look = camera.look;
  const Vec2& offset = camera.offset;
  const float scale = camera.scale;
  engine->SetDrawRange(1005, 1006, scale, offset);
  const plat::Vec3 plainBase = eye + look;
  const plat::Vec3 zoomedBase = (eye + right * offset.x + up * offset.y) + look * scale;

  std::vector<plat::Vertex> expected;
  const auto vertex = [&](const plat::Vec3& base, float h, float v, float depth, uint32_t colour, Vec2 uv) {
    plat::Vec3 c = (base + right * h) + up * v;
    c.z += depth;
    expected.push_back({c.x, c.y, c.z, colour, uv.x, uv.y});
  };
  const uint32_t colours[] = {0xFFFFFFFFu, 0xFF800001u, 0x7F800001u, 0x00000001u, 0x80402010u};
  std::vector<cSprite> sprites(40);
  std::vector<std::vector<Vec3>> places(10);
  std::vector<std::vector<Vec2>> uvs(10);
  std::vector<uint32_t> indices(30, 0);
  std::vector<cSpriteGrid> grids(10);
  Vec3 corners[4] = {{-0.3f, -0.2f, 0.25f}, {-0.31f, 0.1f, 0}, {0.2f, -0.25f, -0.125f}, {0.25f, 0.15f, 0.5f}};
  for (size_t i = 0; i < sprites.size(); ++i) {
    cSprite& s = sprites[i];
    s = Quad(textures[i % 2], -0.7f + 0.031f * float(i), 0.6f - 0.017f * float(i));
    s.z = 0.001f * float(i % 7);
    s.colour = colours[i % 5];
    for (int k = 0; k < 4; ++k) s.uv[k] = Vec2{0.1f * float(k) + 0.01f * float(i), 1.0f - 0.2f * float(k)};
    if (i % 3 == 1) s.layer = 1005 + int(i % 2);
    const plat::Vec3& base = s.layer >= 1005 ? zoomedBase : plainBase;
    const int order[6] = {0, 1, 2, 2, 1, 3};
    if (i % 4 == 2 && i / 4 < grids.size()) {  // a grid of 1 to 10 vertices
      const size_t g = i / 4, n = g + 1;
      for (size_t k = 0; k < n; ++k) {
        places[g].push_back(Vec3{0.05f * float(k) - 0.2f, 0.3f - 0.04f * float(k * k), 0.01f * float(k)});
        uvs[g].push_back(Vec2{0.09f * float(k), 1.0f - 0.08f * float(k)});
        vertex(base, places[g][k].x, places[g][k].y, places[g][k].z, s.colour, uvs[g][k]);
      }
      grids[g] = {places[g].data(), uvs[g].data(), int(n), indices.data(), 1};
      s.corners = places[g].data();
      s.grid = &grids[g];
    } else if (i % 4 == 3) {  // its own corners
      s.corners = corners;
      for (int k : order) vertex(base, corners[k].x, corners[k].y, corners[k].z, s.colour, s.uv[k]);
    } else {
      const float h[4] = {s.left, s.left, s.right, s.right}, v[4] = {s.bottom, s.top, s.bottom, s.top};
      for (int k : order) vertex(base, h[k], v[k], s.z, s.colour, s.uv[k]);
    }
    engine->Add(&s);
  }
  ASSERT_EQ(engine->BuildVertices(&camera.eyeAt, &camera.view), int(expected.size()));
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(std::memcmp(&engine->GetVertices()[k], &expected[k], sizeof(plat::Vertex)), 0) << k;
  }
  engine->Clear();
}

// Under the game's upright camera grids take a shorter road (every product
// by a zero left out); their vertices, and the plain sprites' beside them,
// are still the full sums to the bit: grids of every length from odd and
// even starts, in and out of the draw range, sides and places holding -0
// and zeros, sides, depths and places that are not finite (at the start,
// inside and at the end of a grid), and an eye and look at -0, where leaving
// the zeros out would change a sign.
TEST_F(SpriteBatcher, UprightSpritesAndGridsAreTheirSumsToTheBit) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    plat::Vec3 eye, look;
  };
  const Case cameras[] = {{{0, 0, 0}, {0, 0, 1}}, {{0.25f, -0.5f, -1}, {0, 0, 1}}, {{-0.0f, -0.0f, -0.0f}, {-0.0f, -0.0f, 1}}};
  for (const Case& camera : cameras) {
    const plat::Vec3 right{1, 0, 0}, up{0, 1, 0};
    const plat::Matrix view = ViewAlong(right, up, camera.look);
    const Vec2 offset{0.1f, -0.07f};
    const float scale = 0.55f;
    engine->SetDrawRange(7, 7, scale, offset);
    const plat::Vec3 plainBase = camera.eye + camera.look;
    const plat::Vec3 zoomedBase = (camera.eye + right * offset.x + up * offset.y) + camera.look * scale;
    std::vector<plat::Vertex> expected;
    std::vector<std::vector<Vec3>> places(16);
    std::vector<std::vector<Vec2>> uvs(places.size());
    std::vector<cSpriteGrid> grids(places.size());
    std::vector<cSprite> sprites(places.size()), quads(places.size());
    std::vector<uint32_t> indices(3, 0);
    for (size_t g = 0; g < places.size(); ++g) {
      const size_t n = g < 12 ? g + 1 : 9;
      for (size_t k = 0; k < n; ++k) {
        Vec3 p{0.05f * float(k) - 0.2f, 0.3f - 0.04f * float(k * k), 0.01f * float(k)};
        if (k % 3 == 1) p = {-0.0f, -0.0f, -0.0f};
        if (k % 4 == 2) p = {0.0f, -0.0f, 0.0f};
        places[g].push_back(p);
        uvs[g].push_back(Vec2{0.09f * float(k), 1.0f - 0.08f * float(k)});
      }
      if (g == 12) places[g][0].x = inf;
      if (g == 13) places[g][4].y = -inf;
      if (g == 14) places[g][8].z = nan;
      if (g == 15) places[g][5] = {nan, 1e38f, inf};
      cSprite& s = sprites[g];
      s.colour = 0xFF800001u - uint32_t(g);
      s.layer = g % 3 == 0 ? 7 : 1;
      const plat::Vec3& base = s.layer == 7 ? zoomedBase : plainBase;
      for (size_t k = 0; k < n; ++k) {
        plat::Vec3 c = (base + right * places[g][k].x) + up * places[g][k].y;
        c.z += places[g][k].z;
        expected.push_back({c.x, c.y, c.z, s.colour, uvs[g][k].x, uvs[g][k].y});
      }
      grids[g] = {places[g].data(), uvs[g].data(), int(n), indices.data(), 1};
      s.corners = places[g].data();
      s.grid = &grids[g];
      engine->Add(&s);
      // A plain sprite after each grid.
      cSprite& q = quads[g];
      q = Quad(textures[g % 2], -0.5f + 0.03f * float(g), 0.4f - 0.02f * float(g));
      q.z = 0.001f * float(g % 5);
      q.colour = s.colour;
      q.layer = g % 4 == 1 ? 7 : 2;
      for (int k = 0; k < 4; ++k) q.uv[k] = Vec2{0.1f * float(k) + 0.01f * float(g), 1.0f - 0.2f * float(k)};
      if (g == 3) q.left = q.right = -0.0f;
      if (g == 4) q.top = q.z = -0.0f;
      if (g == 5) q.bottom = 0.0f;
      if (g == 6) q.left = -inf;
      if (g == 7) q.bottom = nan;
      if (g == 8) q.z = inf;
      const plat::Vec3& at = q.layer == 7 ? zoomedBase : plainBase;
      const float h[4] = {q.left, q.left, q.right, q.right}, v[4] = {q.bottom, q.top, q.bottom, q.top};
      for (int k : {0, 1, 2, 2, 1, 3}) {
        plat::Vec3 c = (at + right * h[k]) + up * v[k];
        c.z += q.z;
        expected.push_back({c.x, c.y, c.z, q.colour, q.uv[k].x, q.uv[k].y});
      }
      engine->Add(&q);
    }
    const Vec3 eyeAt{camera.eye.x, camera.eye.y, camera.eye.z};
    ASSERT_EQ(engine->BuildVertices(&eyeAt, &view), int(expected.size()));
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(std::memcmp(&engine->GetVertices()[k], &expected[k], sizeof(plat::Vertex)), 0) << k;
    }
    engine->Clear();
  }
}

// A sprite drawn once and changed before the next frame draws as a record
// never drawn before with the same values: nothing of the last frame's
// vertices or batches is kept for it.
TEST_F(SpriteBatcher, ADrawnSpriteChangedBeforeTheNextFrameDrawsItsNewValues) {
  Vec3 corners[4] = {{-0.3f, -0.2f, 0.25f}, {-0.3f, 0.1f, 0}, {0.2f, -0.25f, 0}, {0.25f, 0.15f, 0.5f}};
  plat::Matrix quarter;
  plat::MatrixRotationZ(&quarter, 1.0f);
  const std::vector<std::pair<const char*, void (*)(cSprite&, void*)>> changes = {
      {"left", [](cSprite& s, void*) { s.left -= 0.05f; }},
      {"top", [](cSprite& s, void*) { s.top += 0.05f; }},
      {"right", [](cSprite& s, void*) { s.right += 0.05f; }},
      {"bottom", [](cSprite& s, void*) { s.bottom -= 0.05f; }},
      {"depth", [](cSprite& s, void*) { s.z = 0.25f; }},
      {"colour", [](cSprite& s, void*) { s.colour = 0x80FF0000u; }},
      {"texture rect", [](cSprite& s, void*) { s.uv[3] = Vec2{0.5f, 0.5f}; }},
      {"draw range", [](cSprite& s, void*) { s.layer = 1005; }},
      {"rotation", [](cSprite& s, void* m) { s.rotation = static_cast<plat::Matrix*>(m); }},
      {"corners", [](cSprite& s, void* c) { s.corners = static_cast<Vec3*>(c); }},
  };
  engine->SetDrawRange(1005, 1005, 0.5f, Vec2{0.1f, 0});
  for (const auto& [name, change] : changes) {
    cSprite sprite = Quad(textures[0]), other = Quad(textures[0], 0.3f);
    void* with = std::string(name) == "corners" ? static_cast<void*>(corners) : static_cast<void*>(&quarter);
    engine->Add(&other);
    engine->Add(&sprite);
    Draw();
    const std::vector<plat::Vertex> before = Draws().at(0)->vertices;
    change(sprite, with);
    engine->Add(&other);
    engine->Add(&sprite);
    Draw();
    const std::vector<plat::Vertex> after = Draws().at(0)->vertices;
    cSprite fresh = sprite;
    engine->Add(&other);
    engine->Add(&fresh);
    Draw();
    const std::vector<plat::Vertex> expected = Draws().at(0)->vertices;
    ASSERT_EQ(after.size(), expected.size()) << name;
    EXPECT_EQ(std::memcmp(after.data(), expected.data(), after.size() * sizeof(plat::Vertex)), 0) << name;
    EXPECT_NE(std::memcmp(after.data(), before.data(), after.size() * sizeof(plat::Vertex)), 0) << name;
  }
  // A change of state splits the run the sprite shared.
  cSprite sprite = Quad(textures[0]), other = Quad(textures[0], 0.3f);
  engine->Add(&other);
  engine->Add(&sprite);
  Draw();
  EXPECT_EQ(Draws().size(), 1u);
  sprite.srcBlend = plat::BLEND_ONE;
  engine->Add(&other);
  engine->Add(&sprite);
  Draw();
  EXPECT_EQ(Draws().size(), 2u);
  sprite.srcBlend = other.srcBlend;
  sprite.texture = textures[1];
  engine->Add(&other);
  engine->Add(&sprite);
  Draw();
  EXPECT_EQ(Draws().size(), 2u);
}

// A turned record's corners are moved as the scalar transform moves them, to
// the bit: the rotation about the pivot (the centre unless one is named),
// then the 3-D transform about the anchor (a billboard shifted by its
// centre's move), each through the matrix and its divide. Quads, sprites
// with their own corners and grids of every tail length, short and past
// one and two blocks of sixteen, under a turned camera and a draw range,
// with projective matrices and one whose divisor is always 0.
TEST_F(SpriteBatcher, TurnedRecordsMoveTheirCornersAsTheTransformDoesToTheBit) {
  const cTurnedCamera camera;
  const plat::Vec3 &eye = camera.eye, &right = camera.right, &up = camera.up, &look = camera.look;
  const Vec2& offset = camera.offset;
  const float scale = camera.scale;
  engine->SetDrawRange(1005, 1005, scale, offset);

  plat::Matrix turn, projective, flat;
  plat::MatrixRotationZ(&turn, 0.7f);
  plat::MatrixRotationY(&projective, -0.4f);
  projective._14 = 0.3f, projective._24 = -0.2f, projective._34 = 0.45f, projective._44 = 1.1f;
  plat::MatrixRotationX(&flat, 0.2f);
  flat._44 = 0;  // every divisor 0: the places are taken undivided
  Vec2 pivot{0.05f, -0.1f};
  Vec3 anchor{0.1f, 0.2f, 0.3f};
  const auto move = [](const plat::Vec3& p, const plat::Matrix* m, const plat::Vec3& about) {
    const plat::Vec3 d = p - about;
    plat::Vec3 out;
    plat::Vec3TransformCoord(&out, &d, m);
    return out + about;
  };

  struct cCase {
    plat::Matrix* rotation;
    bool pivot;
    plat::Matrix* transform3D;
    bool billboard;
  };
  const cCase cases[] = {{&turn, false, nullptr, false},      {&turn, true, nullptr, false},
                         {nullptr, false, &projective, true}, {nullptr, false, &projective, false},
                         {&turn, true, &projective, false},   {&flat, false, &turn, true},
                         {nullptr, false, &flat, false}};
  const uint32_t colours[] = {0xFFFFFFFFu, 0x7F800001u, 0x00000001u, 0x80402010u};
  Vec3 corners[4] = {{-0.3f, -0.2f, 0.25f}, {-0.31f, 0.1f, 0}, {0.2f, -0.25f, -0.125f}, {0.25f, 0.15f, 0.5f}};
  constexpr int kKinds = 9;  // a quad, own corners, grids of 1 to 5 vertices, of 21 and of 37
  std::vector<cSprite> sprites(std::size(cases) * kKinds * 2);
  std::vector<std::vector<Vec3>> places(sprites.size());
  std::vector<std::vector<Vec2>> uvs(sprites.size());
  std::vector<cSpriteGrid> grids(sprites.size());
  std::vector<uint32_t> indices(3, 0);
  std::vector<plat::Vertex> expected;
  for (size_t i = 0; i < sprites.size(); ++i) {
    const cCase& c = cases[i / (kKinds * 2)];
    const int kind = int(i / 2) % kKinds;
    const bool zoomed = i % 2 == 1;
    cSprite& s = sprites[i];
    s = Quad(textures[i % 2], -0.4f + 0.013f * float(i), 0.3f - 0.007f * float(i));
    s.z = 0.002f * float(i % 5);
    s.colour = colours[i % 4];
    for (int k = 0; k < 4; ++k) s.uv[k] = Vec2{0.1f * float(k) + 0.01f * float(i), 1.0f - 0.2f * float(k)};
    s.layer = zoomed ? 1005 : 3;
    s.rotation = c.rotation;
    s.pivot = c.pivot ? &pivot : nullptr;
    s.transform3D = c.transform3D;
    s.anchor3D = c.transform3D != nullptr ? &anchor : nullptr;
    s.billboard = c.billboard;

    const plat::Vec3 origin = zoomed ? eye + right * offset.x + up * offset.y : eye;
    const plat::Vec3 forward = zoomed ? look * scale : look;
    const plat::Vec3 base = origin + forward;
    const plat::Vec3 centre = base + right * ((s.left + s.right) / 2) + up * ((s.top + s.bottom) / 2);
    const plat::Vec3 turnAbout = c.pivot ? base + right * pivot.x + up * pivot.y : centre;
    const plat::Vec3 anchorAt = origin + forward * (anchor.z + 1) + right * anchor.x + up * anchor.y;
    const auto vertex = [&](float h, float v, float depth, Vec2 uv) {
      plat::Vec3 p = (base + right * h) + up * v;
      p.z += depth;
      if (c.rotation != nullptr) p = move(p, c.rotation, turnAbout);
      if (c.transform3D != nullptr && c.billboard) {
        const plat::Vec3 centreDeep =
            origin + forward * (s.z + 1) + right * ((s.left + s.right) / 2) + up * ((s.top + s.bottom) / 2);
        const plat::Vec3 d = centreDeep - anchorAt;
        plat::Vec3 moved;
        plat::Vec3TransformCoord(&moved, &d, c.transform3D);
        p = p + (moved - d);
      } else if (c.transform3D != nullptr) {
        p = move(p, c.transform3D, anchorAt);
      }
      expected.push_back({p.x, p.y, p.z, s.colour, uv.x, uv.y});
    };
    const int order[6] = {0, 1, 2, 2, 1, 3};
    if (kind >= 2) {
      const size_t n = kind <= 6 ? size_t(kind - 1) : kind == 7 ? 21 : 37;
      for (size_t k = 0; k < n; ++k) {
        places[i].push_back(Vec3{0.05f * float(k) - 0.2f, 0.3f - 0.04f * float(k * k), 0.01f * float(k)});
        uvs[i].push_back(Vec2{0.09f * float(k), 1.0f - 0.08f * float(k)});
        vertex(places[i][k].x, places[i][k].y, places[i][k].z, uvs[i][k]);
      }
      grids[i] = {places[i].data(), uvs[i].data(), int(n), indices.data(), 1};
      s.corners = places[i].data();
      s.grid = &grids[i];
    } else if (kind == 1) {
      s.corners = corners;
      for (int k : order) vertex(corners[k].x, corners[k].y, corners[k].z, s.uv[k]);
    } else {
      const float h[4] = {s.left, s.left, s.right, s.right}, v[4] = {s.bottom, s.top, s.bottom, s.top};
      for (int k : order) vertex(h[k], v[k], s.z, s.uv[k]);
    }
    engine->Add(&s);
  }
  ASSERT_EQ(engine->BuildVertices(&camera.eyeAt, &camera.view), int(expected.size()));
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(std::memcmp(&engine->GetVertices()[k], &expected[k], sizeof(plat::Vertex)), 0) << k;
  }
  engine->Clear();
}

namespace {

// Records of every kind the batcher writes, and what they point at, for the
// table of changes below.
struct cKeptWorld {
  static constexpr int kLong = 150, kTurned = 70;
  std::vector<cSprite> sprites = std::vector<cSprite>(14);
  Vec3 cells[2][4] = {{{-0.3f, -0.2f, 0.25f}, {-0.31f, 0.1f, 0}, {0.2f, -0.25f, -0.125f}, {0.25f, 0.15f, 0.5f}},
                      {{-0.1f, -0.1f, 0}, {-0.1f, 0.1f, 0.5f}, {0.1f, -0.1f, 0}, {0.1f, 0.1f, 0}}};
  Vec3 otherCells[4] = {{-0.2f, -0.2f, 0}, {-0.2f, 0.2f, 0}, {0.2f, -0.2f, 0}, {0.2f, 0.2f, 0.125f}};
  std::vector<Vec3> places[3];
  std::vector<Vec2> uvs[3];
  std::vector<Vec3> otherPlaces;
  std::vector<Vec2> otherUv;
  std::vector<uint32_t> indices = std::vector<uint32_t>(30, 0);
  cSpriteGrid grids[3];
  plat::Matrix rotation, tilt;
  Vec2 pivot{0.05f, -0.1f};
  Vec3 anchor{0.1f, 0.2f, 0.3f};
  cTurnedCamera camera;
  int drawMin = 1005, drawMax = 1005;
  float drawScale = 0.55f;
  std::vector<cSprite*> queue;

  explicit cKeptWorld(cTexture* const (&textures)[2]) {
    plat::MatrixRotationZ(&rotation, 0.7f);
    plat::MatrixRotationY(&tilt, -0.4f);
    const int sizes[3] = {kLong, kTurned, 5};
    for (int g = 0; g < 3; ++g) {
      for (int k = 0; k < sizes[g]; ++k) {
        places[g].push_back(Vec3{0.004f * float(k) - 0.3f, 0.2f - 0.003f * float(k % 17), 0.001f * float(k % 5)});
        uvs[g].push_back(Vec2{k % 9 == 0 ? 0.0f : 0.01f * float(k), 1.0f - 0.005f * float(k)});
      }
      grids[g] = {places[g].data(), uvs[g].data(), sizes[g], indices.data(), 10};
    }
    otherPlaces = places[0];
    for (Vec3& p : otherPlaces) p.y += 0.01f;
    otherUv = uvs[0];
    for (Vec2& t : otherUv) t.x += 0.25f;
    grids[2].triangleCount = 0;  // draws nothing until it has triangles
    for (size_t i = 0; i < sprites.size(); ++i) {
      cSprite& s = sprites[i];
      s.texture = textures[i % 3 == 0 ? 1 : 0];
      s.left = -0.6f + 0.05f * float(i);
      s.top = 0.5f - 0.03f * float(i);
      s.right = s.left + 0.1f;
      s.bottom = s.top - 0.12f;
      s.z = 0.01f * float(i % 3);
      s.colour = 0xFF102030u + uint32_t(i);
    }
    sprites[1].layer = 1005;
    sprites[2].corners = cells[0];
    Grid(sprites[3], 0);
    sprites[4].text = reinterpret_cast<cText*>(&sprites[4]);
    sprites[5].rotation = &rotation;
    sprites[5].pivot = &pivot;
    sprites[6].corners = cells[1];
    sprites[6].transform3D = &tilt;
    sprites[6].anchor3D = &anchor;
    sprites[6].billboard = false;
    Grid(sprites[7], 1);
    sprites[7].rotation = &rotation;
    sprites[7].transform3D = &tilt;
    sprites[7].layer = 1005;
    Grid(sprites[8], 2);
    sprites[10].transform3D = &tilt;  // a billboard
    for (size_t i = 0; i < 12; ++i) queue.push_back(&sprites[i]);
  }

  // Moves the first grid's places (where it reads them now): all, or one.
  void MoveGrid(float dx, int only = -1) {
    Vec3* p = const_cast<Vec3*>(grids[0].places);
    for (int k = 0; k < grids[0].vertexCount; ++k) {
      if (only < 0 || k == only) p[k].x += dx;
    }
  }

  void Grid(cSprite& s, int g) {
    s.corners = places[g].data();
    s.grid = &grids[g];
  }
};

}  // namespace

// The batcher keeps the vertices a grid or turned record wrote when the
// record in its place next frame reads the same values (a grid's places
// by blocks). After any one value the writers read changes (a field of the
// record, what it points at, the camera, the draw range), while a grid
// keeps moving wholly and after it stops, and after any change of the
// queue, the vertices are those of a batcher that never drew before, to the
// bit: built into the batcher's own array under a turned camera and drawn
// through the device (its buffer kept from frame to frame) under the
// game's.
TEST_F(SpriteBatcher, VerticesKeptFromTheLastFrameAreAFreshBuildsToTheBit) {
  cFont* font = cResourceManager::GetInstance()->CreateFont();
  font->Create(1, 20, L"Times New Roman", false);
  static cFont* textFont = font;
  static const wchar_t* textOf = L"Abc";
  cSpriteRenderEngine::SetTextDrawer([](cText*) { textFont->DrawText(textOf, -0.5f, 0.4f, 0.8f, 0.2f, 0, ~0u, true); });
  cKeptWorld w(textures);
  cDirect3D9Graphics* g = cDirect3D9Graphics::GetInstance();
  const auto nanBits = [](uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  };
  cSprite extra = w.sprites[0];
  extra.left += 0.2f;
  std::vector<cSprite> many(40, w.sprites[9]);
  for (size_t k = 0; k < many.size(); ++k) many[k].top += 0.001f * float(k);
  using Change = void (*)(cKeptWorld&, cSprite&, std::vector<cSprite>&, float (*)(uint32_t));
  const std::vector<std::pair<const char*, Change>> changes = {
      {"nothing", [](cKeptWorld&, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) {}},
      {"left", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[0].left -= 0.01f; }},
      {"top", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[0].top += 0.01f; }},
      {"right", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[1].right = 0.4f; }},
      {"bottom", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[5].bottom = -0.4f; }},
      {"depth", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[0].z = 0.3f; }},
      {"colour", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[2].colour = 7; }},
      {"texture rect -0",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[0].uv[1].x = -0.0f; }},
      {"texture rect NaN",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*nan)(uint32_t)) { w.sprites[9].uv[3].y = nan(0x7FC00001u); }},
      {"texture rect other NaN",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*nan)(uint32_t)) { w.sprites[9].uv[3].y = nan(0x7FC00002u); }},
      {"layer into the range",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[0].layer = 1005; }},
      {"corner", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.cells[0][2].x = 0.21f; }},
      {"corners elsewhere",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[2].corners = w.otherCells; }},
      {"grid place, last block",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.places[0][140].y = 0.33f; }},
      {"grid place, first block",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.places[0][3].z = -0.25f; }},
      {"grid place NaN",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*nan)(uint32_t)) { w.places[0][70].x = nan(0x7FC00003u); }},
      {"grid place other NaN",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*nan)(uint32_t)) { w.places[0][70].x = nan(0x7FC00004u); }},
      {"grid texture coordinate -0",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.uvs[0][99].x = -0.0f; }},
      {"grid colour", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[3].colour = 1; }},
      {"grid shorter",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.grids[0].vertexCount = 120; }},
      {"grid places elsewhere",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.grids[0].places = w.otherPlaces.data(); }},
      {"grid texture coordinates elsewhere",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.grids[0].uv = w.otherUv.data(); }},
      {"rotation", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.rotation._21 += 0.01f; }},
      {"rotation elsewhere",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[5].rotation = &w.tilt; }},
      {"pivot", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.pivot.y = 0.2f; }},
      {"no pivot", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[5].pivot = nullptr; }},
      {"transform", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.tilt._13 += 0.01f; }},
      {"anchor", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.anchor.x = -0.3f; }},
      {"no anchor",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[6].anchor3D = nullptr; }},
      {"billboard", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[6].billboard = true; }},
      {"grid moved wholly",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.MoveGrid(0.01f); }},
      {"grid moved wholly, again",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.MoveGrid(0.01f); }},
      {"grid moved wholly, a third time",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.MoveGrid(0.01f); }},
      {"grid moved in one block after moving wholly",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.MoveGrid(0.01f, 5); }},
      {"turned quad's texture rect",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[5].uv[2].x = 0.75f; }},
      {"turned cell's colour",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[6].colour = 5; }},
      {"turned grid place",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.places[1][66].x += 0.02f; }},
      {"turned grid texture coordinate",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.uvs[1][2].y = 0.5f; }},
      {"turned grid leaves the range",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[7].layer = -1; }},
      {"a grid gets triangles",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.grids[2].triangleCount = 1; }},
      {"billboard's centre",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.sprites[10].left -= 0.05f; }},
      {"camera eye", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.camera.eyeAt.x += 0.01f; }},
      {"camera view", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.camera.view._22 = 0.7f; }},
      {"draw range", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.drawScale = 0.6f; }},
      {"draw range wider", [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.drawMin = -5; }},
      {"text longer", [](cKeptWorld&, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { textOf = L"Abcdefghijklmnop"; }},
      {"record inserted",
       [](cKeptWorld& w, cSprite& extra, std::vector<cSprite>&, float (*)(uint32_t)) {
         w.queue.insert(w.queue.begin() + 2, &extra);
       }},
      {"record removed",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.queue.erase(w.queue.begin() + 1); }},
      {"records swapped",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { std::swap(w.queue[0], w.queue[5]); }},
      {"grids swapped",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { std::swap(w.queue[2], w.queue[6]); }},
      {"fewer records",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { w.queue.resize(w.queue.size() - 3); }},
      {"more records, past the capacity",
       [](cKeptWorld& w, cSprite&, std::vector<cSprite>& many, float (*)(uint32_t)) {
         for (cSprite& s : many) w.queue.push_back(&s);
       }},
      {"text shorter", [](cKeptWorld&, cSprite&, std::vector<cSprite>&, float (*)(uint32_t)) { textOf = L"A"; }},
      {"a record at the end changed",
       [](cKeptWorld&, cSprite&, std::vector<cSprite>& many, float (*)(uint32_t)) { many.back().colour = 3; }},
  };

  // Two batchers kept from frame to frame, a fresh one each frame.
  cSpriteRenderEngine* built = cResourceManager::GetInstance()->CreateSpriteRenderEngine();
  cSpriteRenderEngine* drawn = cResourceManager::GetInstance()->CreateSpriteRenderEngine();
  built->Reserve(20);
  drawn->Reserve(20);
  const auto queue = [&](cSpriteRenderEngine* e) {
    e->SetDrawRange(w.drawMin, w.drawMax, w.drawScale, w.camera.offset);
    for (cSprite* s : w.queue) e->Add(s);
  };
  const auto build = [&](cSpriteRenderEngine* e, bool gameCamera = false) {
    queue(e);
    const int n = gameCamera ? e->BuildVertices(&g->GetCamera().GetEye(), &g->GetViewMatrix())
                             : e->BuildVertices(&w.camera.eyeAt, &w.camera.view);
    std::vector<plat::Vertex> v(e->GetVertices(), e->GetVertices() + n);
    e->Clear();
    return v;
  };
  const auto draw = [&](cSpriteRenderEngine* e) {
    queue(e);
    Recorder()->Clear();
    g->GetDevice()->BeginScene();
    e->Render(&g->GetCamera().GetEye(), &g->GetViewMatrix());
    g->GetDevice()->EndScene();
    e->Clear();
    std::vector<plat::Vertex> v;
    for (const plat::RecordedCall& c : Recorder()->Calls()) {
      if (c.type == plat::CALL_DRAW || c.type == plat::CALL_DRAWINDEXED) {
        v.insert(v.end(), c.vertices.begin(), c.vertices.end());
      }
    }
    return v;
  };
  const auto same = [](const std::vector<plat::Vertex>& a, const std::vector<plat::Vertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(plat::Vertex)) == 0;
  };
  std::vector<plat::Vertex> lastBuilt = build(built), lastDrawn = draw(drawn);
  for (const auto& [name, change] : changes) {
    change(w, extra, many, nanBits);
    cSpriteRenderEngine fresh;
    fresh.Reserve(20);
    const std::vector<plat::Vertex> expected = build(&fresh);
    EXPECT_TRUE(same(build(built), expected)) << name;
    cSpriteRenderEngine freshDrawn;
    freshDrawn.Reserve(20);
    const std::vector<plat::Vertex> expectedDrawn = draw(&freshDrawn);
    EXPECT_TRUE(same(draw(drawn), expectedDrawn)) << name;
    // Every change shows in the vertices (else it would prove nothing).
    if (std::string(name) != "nothing") {
      EXPECT_FALSE(same(expected, lastBuilt) && same(expectedDrawn, lastDrawn)) << name;
    }
    lastBuilt = expected;
    lastDrawn = expectedDrawn;
    // Two frames without a change: a record that changed wholly is kept
    // again, so that the next change meets its kept values (a grid that
    // keeps moving is changed again at once).
    if (std::string(name).rfind("grid moved wholly", 0) == 0) continue;
    for (int quiet = 0; quiet < 2; ++quiet) {
      EXPECT_TRUE(same(build(built), expected)) << name << ", then unchanged";
      EXPECT_TRUE(same(draw(drawn), expectedDrawn)) << name << ", then unchanged";
    }
  }
  // One batcher building into its own array and drawing through the
  // device in turn, under one camera: what lies in either was not built
  // from the other's frame.
  for (int quiet = 0; quiet < 3; ++quiet) build(built, true);
  w.MoveGrid(0.02f, 3);
  cSpriteRenderEngine freshDrawn, fresh;
  freshDrawn.Reserve(20);
  fresh.Reserve(20);
  EXPECT_TRUE(same(draw(built), draw(&freshDrawn)));
  EXPECT_TRUE(same(build(built, true), build(&fresh, true)));
  textOf = L"Abc";
}

// Every vertex writer the build and processor have (SSE2, AVX-512) gives
// the scalar reference's vertices to the bit, for every kind of record,
// values that are not finite or are signed zeros among them (in turned
// records too, through a rotation and a perspective), built into the
// batcher's array under a turned camera and drawn under the game's.
TEST_F(SpriteBatcher, EveryWriterGivesTheScalarWritersVertices) {
  cKeptWorld w(textures);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<cSprite> odd(10, w.sprites[0]);
  odd[0].left = -0.0f;
  odd[1].top = inf;
  odd[2].right = -inf;
  odd[3].bottom = nan;
  odd[4].z = -0.0f;
  odd[5].uv[3] = Vec2{nan, -0.0f};
  odd[6].colour = 0;
  odd[7].left = 1e-45f;  // subnormal
  odd[8].layer = w.drawMin;
  odd[9].z = inf;
  for (cSprite& s : odd) w.queue.push_back(&s);
  // Cells drawn from their own corners, with the same kinds of values among
  // them, one in the draw range.
  Vec3 oddCorners[4][4] = {{{-0.0f, 0.1f, 0.0f}, {-0.0f, 0.2f, -0.0f}, {0.1f, 0.1f, 0.01f}, {0.1f, 0.2f, 0.02f}},
                           {{inf, 0.1f, 0.0f}, {0.0f, -inf, 0.0f}, {0.1f, 0.1f, nan}, {0.1f, 0.2f, 0.0f}},
                           {{nan, nan, nan}, {1e-45f, 0.2f, 0.0f}, {0.1f, -0.0f, 0.0f}, {0.1f, 0.2f, inf}},
                           {{-0.2f, 0.1f, 0.0f}, {-0.2f, 0.3f, 0.0f}, {0.2f, 0.1f, 0.0f}, {0.2f, 0.3f, -0.0f}}};
  std::vector<cSprite> oddCells(4, w.sprites[0]);
  for (size_t c = 0; c < oddCells.size(); ++c) {
    oddCells[c].corners = oddCorners[c];
    w.queue.push_back(&oddCells[c]);
  }
  oddCells[3].layer = w.drawMin;
  // Long grids (written eight and sixteen vertices at a time) upright, in
  // the draw range, and turned through a perspective, each with places
  // that are not finite or are signed zeros in the middle of a run; and
  // eight more upright, each with one place not finite, at each place of
  // a run of eight.
  plat::Matrix perspective;
  plat::MatrixRotationX(&perspective, 0.3f);
  perspective._14 = 0.25f;
  perspective._24 = -0.5f;
  constexpr int kLength = 61;
  constexpr int kLongs = 12;
  std::vector<Vec3> places[kLongs];
  std::vector<Vec2> uvs[kLongs];
  cSpriteGrid longGrids[kLongs];
  std::vector<cSprite> longs(kLongs, w.sprites[0]);
  for (int g = 0; g < kLongs; ++g) {
    for (int k = 0; k < kLength; ++k) {
      places[g].push_back(Vec3{0.01f * float(k) - 0.3f, 0.2f - 0.002f * float(k * k % 23), 0.003f * float(k % 4)});
      uvs[g].push_back(Vec2{0.015f * float(k), 1.0f - 0.01f * float(k)});
    }
    places[g][20] = {-0.0f, -0.0f, -0.0f};
    places[g][33].y = g == 1 ? inf : -0.0f;
    if (g == 3) places[g][45].z = nan;
    if (g >= 4) places[g][size_t(20 + g)].x = g % 2 == 0 ? inf : nan;
    uvs[g][50] = Vec2{nan, -0.0f};
    longGrids[g] = {places[g].data(), uvs[g].data(), kLength, w.indices.data(), 10};
    longs[g].corners = places[g].data();
    longs[g].grid = &longGrids[g];
    longs[g].colour = 0x80402010u + uint32_t(g);
  }
  longs[1].layer = w.drawMin;
  longs[2].rotation = &w.rotation;
  longs[2].transform3D = &perspective;
  longs[2].anchor3D = &w.anchor;
  longs[2].billboard = false;
  longs[3].transform3D = &perspective;
  longs[3].anchor3D = &w.anchor;
  longs[3].billboard = false;
  for (cSprite& s : longs) w.queue.push_back(&s);
  // The odd records and three of the grids with a place not finite again,
  // turned by a rotation, through the perspective, and through a tilt out
  // of the plane, which has no divide either (a corner infinitely deep
  // moves to an infinite place, not to one that is not a number).
  std::vector<cSprite> turned(odd);
  turned.insert(turned.end(), oddCells.begin(), oddCells.end());
  turned.push_back(longs[4]);
  turned.push_back(longs[5]);
  turned.insert(turned.end(), 2, longs[1]);  // its y alone, through the perspective and the tilt
  turned.insert(turned.end(), 3, odd[9]);  // one of each turn
  for (size_t k = 0; k < turned.size(); ++k) {
    if (k % 3 == 0) {
      turned[k].rotation = &w.rotation;
    } else {
      turned[k].transform3D = k % 3 == 1 ? &perspective : &w.tilt;
      turned[k].anchor3D = &w.anchor;
      turned[k].billboard = false;
    }
    w.queue.push_back(&turned[k]);
  }
  using Writer = cSpriteRenderEngine::VertexWriter;
  cDirect3D9Graphics* g = cDirect3D9Graphics::GetInstance();
  const Writer was = cSpriteRenderEngine::GetVertexWriter();
  // Built under the turned camera (0) and the game's (1), drawn (2).
  const auto frame = [&](Writer writer, int how) {
    cSpriteRenderEngine::SetVertexWriter(writer);
    cSpriteRenderEngine e;
    e.Reserve(20);
    e.SetDrawRange(w.drawMin, w.drawMax, w.drawScale, w.camera.offset);
    for (cSprite* s : w.queue) e.Add(s);
    std::vector<plat::Vertex> v;
    if (how == 2) {
      Recorder()->Clear();
      g->GetDevice()->BeginScene();
      e.Render(&g->GetCamera().GetEye(), &g->GetViewMatrix());
      g->GetDevice()->EndScene();
      for (const plat::RecordedCall& c : Recorder()->Calls()) {
        if (c.type == plat::CALL_DRAW || c.type == plat::CALL_DRAWINDEXED) {
          v.insert(v.end(), c.vertices.begin(), c.vertices.end());
        }
      }
    } else {
      const int n = how == 0 ? e.BuildVertices(&w.camera.eyeAt, &w.camera.view)
                             : e.BuildVertices(&g->GetCamera().GetEye(), &g->GetViewMatrix());
      v.assign(e.GetVertices(), e.GetVertices() + n);
    }
    return v;
  };
  for (const Writer writer : {Writer::Sse2, Writer::Wide}) {
    if (!cSpriteRenderEngine::HasVertexWriter(writer)) continue;
    const char* name = cSpriteRenderEngine::VertexWriterName(writer);
    for (int how : {0, 1, 2}) {
      const std::vector<plat::Vertex> reference = frame(Writer::Scalar, how), written = frame(writer, how);
      ASSERT_EQ(written.size(), reference.size()) << name << ' ' << how;
      ASSERT_GT(reference.size(), 0u);
      for (size_t k = 0; k < reference.size(); ++k) {
        EXPECT_EQ(std::memcmp(&written[k], &reference[k], sizeof(plat::Vertex)), 0) << name << ' ' << how << ' ' << k;
      }
    }
  }
  cSpriteRenderEngine::SetVertexWriter(was);
}

// The environment's GAME_VERTEX_WRITER chooses the writer (the test program
// runs once for each with it set; see tests/CMakeLists.txt): one the build
// or processor lacks gives the widest there is below it.
TEST_F(SpriteBatcher, TheEnvironmentChoosesTheWriter) {
  using Writer = cSpriteRenderEngine::VertexWriter;
  const char* asked = std::getenv("GAME_VERTEX_WRITER");
  if (asked == nullptr) GTEST_SKIP() << "GAME_VERTEX_WRITER is not set";
  // Narrowest first: the widest there is up to the one asked for.
  Writer expected = Writer::Scalar;
  for (const Writer w : {Writer::Scalar, Writer::Sse2, Writer::Wide}) {
    if (cSpriteRenderEngine::HasVertexWriter(w)) expected = w;
    if (std::string(asked) == cSpriteRenderEngine::VertexWriterName(w)) break;
  }
  EXPECT_STREQ(cSpriteRenderEngine::VertexWriterName(cSpriteRenderEngine::GetVertexWriter()),
               cSpriteRenderEngine::VertexWriterName(expected));
}

// The glyphs of text records are laid out for the records the build met, a
// group for each run of them in the draws: two texts with a record between
// them that draws nothing (a grid without triangles) draw as two texts side
// by side do.
TEST_F(SpriteBatcher, TextsEitherSideOfARecordThatDrawsNothingAreBothDrawn) {
  cFont* font = cResourceManager::GetInstance()->CreateFont();
  font->Create(1, 20, L"Times New Roman", false);
  cSpriteRenderEngine::SetTextDrawer(
      [](cText*) { cFont::Find(1)->DrawText(L"Abc", -1.0f, 0.4f, 2.0f, 0.2f, 0, 0xFFFFFFFF, true); });
  cSprite first, second;
  first.text = reinterpret_cast<cText*>(&first);
  second.text = reinterpret_cast<cText*>(&second);
  std::vector<Vec3> places(3, Vec3{});
  std::vector<Vec2> uv(3, Vec2{});
  std::vector<uint32_t> indices(3, 0);
  const cSpriteGrid empty{places.data(), uv.data(), 3, indices.data(), 0};
  cSprite nothing;
  nothing.corners = places.data();
  nothing.grid = &empty;
  const auto glyphVertices = [&](std::vector<cSprite*> queue) {
    for (int frame = 0; frame < 2; ++frame) {  // the second in place
      for (cSprite* s : queue) engine->Add(s);
      Draw();
    }
    size_t n = 0;
    for (const plat::RecordedCall* d : Draws()) n += d->vertices.size();
    return n;
  };
  const size_t sideBySide = glyphVertices({&first, &second});
  EXPECT_GT(sideBySide, 0u);
  EXPECT_EQ(glyphVertices({&first, &nothing, &second}), sideBySide);
}

// A picture loaded for its first use is decoded when it is first drawn, once.
TEST_F(SpriteBatcher, APictureWaitingForItsFirstUseIsDecodedWhenFirstDrawn) {
  cTexture* waiting = cResourceManager::GetInstance()->CreateTexture();
  ASSERT_TRUE(waiting->LoadDeferred(folder.WFile("a.png").c_str(), plat::FMT_A8R8G8B8, false));
  cSprite quad = Quad(waiting);
  for (int round = 0; round < 2; ++round) {
    engine->Add(&quad);
    Draw();
    EXPECT_EQ(Recorder()->Count(plat::CALL_CREATETEXTURE), round == 0 ? 1u : 0u) << round;
    if (round == 0) {
      const std::vector<const plat::RecordedCall*> bound = Recorder()->Of(plat::CALL_SETTEXTURE);
      ASSERT_FALSE(bound.empty());
      EXPECT_EQ(bound.back()->object, waiting->GetD3DTexture());
    }
  }
  EXPECT_FALSE(waiting->IsDecodePending());
}
