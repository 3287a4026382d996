// The deformable mesh and the animated windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cAnimatedWindowUV.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cMesh.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/render/cSpriteRenderEngine.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Returns the pointer it was given, so a texture can be sized inside a call's arguments. The
// pixels are opaque white.
cTexture* Sized(cTexture* t, int w, int h) {
  t->SetPixels(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0xFFFFFFFFu));
  return t;
}

// Sets up one mesh of 4 by 4 cells over a 0.4 by 0.4 square, so cells are 0.1 wide and there are 5
// by 5 vertices. Rows go down, which is negative y. Vertex (row, col) has index row * 5 + col,
// while a cell has row * 4 + col.
class cMeshTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    gui->CreateMenu(1);
    gui->ShowMenu(1);
    mesh = gui->AddMesh(1)->Create(2, 1, Sized(&tex, 8, 8), Vec2(0, 0), Vec2(0.4f, 0.4f), 4);
  }
  // Counts the cell corners that lie exactly on a point. A vertex is shared by up to four cells,
  // so the count tells whether a change reached each of them. The comparison is exact and so suits
  // values passed in or read back, not computed ones.
  int CornersAt(float x, float y) {
    int n = 0;
    for (int i = 0; i < 16; ++i)
      for (const D3DXVECTOR3& c : mesh->GetCell(i)->corners) n += (c.x == x && c.y == y);
    return n;
  }
  cTexture tex;
  cMesh* mesh = nullptr;
};

TEST_F(cMeshTest, MovingAVertexMovesItInEveryCellThatHasIt) {
  D3DXVECTOR3 v = mesh->GetVertex(2, 2);
  EXPECT_FLOAT_EQ(v.x, 0.2f);
  EXPECT_FLOAT_EQ(v.y, -0.2f);
  mesh->SetVertex(2, 2, 0.25f, -0.25f, 0);
  EXPECT_EQ(CornersAt(0.25f, -0.25f), 4);
  // On the edges a vertex belongs to two cells, at the corners to one.
  const struct {
    int row, col, cells;
  } edges[] = {{0, 0, 1}, {0, 2, 2}, {2, 0, 2}, {4, 4, 1}, {4, 1, 2}, {3, 4, 2}, {0, 4, 1}, {4, 0, 1}};
  for (const auto& e : edges) {
    // Offsets of 1 and 2 put each vertex on a point outside the flat mesh that no other case uses,
    // so the count has no strays.
    const float x = 1.0f + float(e.row), y = 2.0f + float(e.col);
    mesh->SetVertex(e.row, e.col, x, y, 0);
    EXPECT_EQ(CornersAt(x, y), e.cells) << e.row << "," << e.col;
    EXPECT_FLOAT_EQ(mesh->GetVertex(e.row, e.col).x, x) << e.row << "," << e.col;
  }
  mesh->SetPosition(Vec2(0, 0));  // flat again
  D3DXVECTOR3 first = mesh->GetVertex(0, 0), last = mesh->GetVertex(4, 4);
  EXPECT_EQ(first, (D3DXVECTOR3{0, 0, 0}));
  EXPECT_FLOAT_EQ(last.x, 0.4f);
  EXPECT_FLOAT_EQ(last.y, -0.4f);
  mesh->SetPosition(Vec2(0.1f, 0));  // flat again at the new place
  EXPECT_EQ(CornersAt(0.25f, -0.25f), 0);
  EXPECT_FLOAT_EQ(mesh->GetVertex(2, 2).x, 0.3f);
  EXPECT_EQ(mesh->GetVertex(5, 0), (D3DXVECTOR3{0, 0, 0}));  // logged
}

// Placing a mesh where it already lies flat leaves its grid as it is; any
// write to a vertex since, or another size or depth, lays it out again.
TEST_F(cMeshTest, PlacedAgainWhereItLiesItIsFlatAfterAnyChange) {
  const Vec2 at(0.1f, -0.05f);
  // The expected grid: column steps of 0.1 to the right, row steps of 0.1 down. It is worked out
  // apart from the mesh, hence the tolerance on x and y below.
  const auto flat = [&](int row, int col) {
    return D3DXVECTOR3(at.x + 0.1f * float(col), at.y - 0.1f * float(row), mesh->GetZ());
  };
  const struct {
    const char* name;
    void (*change)(cMesh*);
  } changes[] = {
      {"nothing", [](cMesh*) {}},
      {"a vertex moved", [](cMesh* m) { m->SetVertex(1, 2, 0.7f, 0.7f, 0.3f); }},
      {"a depth", [](cMesh* m) { m->SetVertexDepth(3, 3, 0.5f); }},
      {"edited in place", [](cMesh* m) { m->EditVertices()[7].y += 0.25f; }},
      {"depths edited in place", [](cMesh* m) { m->EditVertices()[0].z = 2.0f; }},
  };
  for (const auto& c : changes) {
    mesh->SetPosition(at);
    c.change(mesh);
    const uint64_t stamp = mesh->GetShapeStamp();
    // Same place again: a mesh that compared only positions would skip the layout here and keep
    // the changed vertices.
    mesh->SetPosition(at);
    for (int r = 0; r <= 4; ++r)
      for (int col = 0; col <= 4; ++col) {
        const D3DXVECTOR3 v = mesh->GetVertex(r, col), want = flat(r, col);
        ASSERT_NEAR(v.x, want.x, 1e-6f) << c.name << " " << r << "," << col;
        ASSERT_NEAR(v.y, want.y, 1e-6f) << c.name << " " << r << "," << col;
        ASSERT_EQ(v.z, want.z) << c.name << " " << r << "," << col;
      }
    const D3DXVECTOR3 inner = mesh->GetVertex(1, 2);
    // The cells' corners have to be put back as well as the vertices; an inner point belongs to
    // four cells.
    EXPECT_EQ(CornersAt(inner.x, inner.y), 4) << c.name;
    if (std::string(c.name) == "nothing") {
      // Nothing was written, so the second placing must not mark the shape as new.
      EXPECT_EQ(mesh->GetShapeStamp(), stamp);
    }
  }
  mesh->SetSize(Vec2(0.8f, 0.8f));
  EXPECT_NEAR(mesh->GetVertex(4, 4).x, at.x + 0.8f, 1e-6f);
  mesh->SetZ(0.25f);
  EXPECT_EQ(mesh->GetVertex(2, 2).z, 0.25f);
}

// A cell lies where the last layout put it, with the layout's cell size,
// whatever has moved its vertices since; the next layout moves it.
TEST_F(cMeshTest, CellsLieWhereTheLastLayoutPutThem) {
  // Comparing bit patterns allows no rounding, and would tell 0 from -0.
  const auto bits = [](float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  const auto expectCellsOnTheGrid = [&](const char* when, const std::vector<D3DXVECTOR3>& flat, const Vec2& size) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        const cMesh::cCell* cell = mesh->GetCell(r * 4 + c);
        // The vertex at the cell's upper left: cell 6 is row 1, column 2, and its vertex is
        // flat[7].
        const D3DXVECTOR3& v = flat[size_t(r * 5 + c)];
        EXPECT_EQ(bits(cell->position.x), bits(v.x)) << when << " " << r << "," << c;
        EXPECT_EQ(bits(cell->position.y), bits(v.y)) << when << " " << r << "," << c;
        EXPECT_EQ(bits(cell->size.x), bits(size.x / 4)) << when << " " << r << "," << c;
        EXPECT_EQ(bits(cell->size.y), bits(size.y / 4)) << when << " " << r << "," << c;
      }
  };
  // Reads the vertices straight after the layout, before a test moves them; later checks compare
  // with this copy.
  const auto layoutAt = [&](const Vec2& at) {
    mesh->SetPosition(at);
    std::vector<D3DXVECTOR3> flat;
    for (int r = 0; r <= 4; ++r)
      for (int c = 0; c <= 4; ++c) flat.push_back(mesh->GetVertex(r, c));
    return flat;
  };
  std::vector<D3DXVECTOR3> flat = layoutAt(Vec2(0.13f, -0.07f));
  mesh->SetVertex(1, 1, 0.9f, 0.9f, 0);
  mesh->EditVertices()[0].x = -5;
  expectCellsOnTheGrid("after vertex moves", flat, Vec2(0.4f, 0.4f));
  flat = layoutAt(Vec2(-0.31f, 0.2f));
  expectCellsOnTheGrid("laid out again", flat, Vec2(0.4f, 0.4f));
  mesh->SetSize(Vec2(0.3f, 0.7f));
  flat = layoutAt(Vec2(-0.31f, 0.2f));
  expectCellsOnTheGrid("another size", flat, Vec2(0.3f, 0.7f));
  // Drawn cell by cell, each quad's box is its cell's.
  mesh->SetCellAlpha(0, 1, 0.5f);
  gui->Render();
  const cSprite* quad = mesh->GetCellSprite(6);  // row 1, column 2
  EXPECT_EQ(bits(quad->left), bits(flat[7].x));
  EXPECT_EQ(bits(quad->top), bits(flat[7].y));
  // The right side is the left plus the cell width; the next vertex, flat[8], could differ from it
  // in the last bit.
  EXPECT_EQ(bits(quad->right), bits(flat[7].x + 0.3f / 4));
  gui->EndRender();
}

// Every write to a vertex, depth included, gives the mesh a vertex stamp
// it never had (nor did any other mesh); reading leaves it.
TEST_F(cMeshTest, EveryVertexWriteGivesANewVertexStamp) {
  const struct {
    const char* name;
    void (*write)(cMesh*);
  } writes[] = {
      {"a layout", [](cMesh* m) { m->SetPosition(Vec2(0.5f, 0)); }},
      {"a vertex", [](cMesh* m) { m->SetVertex(1, 1, 0.2f, 0.2f, 0); }},
      {"the same vertex again", [](cMesh* m) { m->SetVertex(1, 1, 0.2f, 0.2f, 0); }},
      {"a depth", [](cMesh* m) { m->SetVertexDepth(2, 2, 0.1f); }},
      {"vertices edited in place", [](cMesh* m) { m->EditVertices(); }},
      {"another depth for the whole mesh", [](cMesh* m) { m->SetZ(0.5f); }},
  };
  std::vector<uint64_t> seen = {mesh->GetVertexStamp()};
  for (const auto& w : writes) {
    w.write(mesh);
    const uint64_t stamp = mesh->GetVertexStamp();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), stamp), 0) << w.name;
    seen.push_back(stamp);
    (void)mesh->GetVertex(1, 1);
    (void)mesh->GetCell(3);
    EXPECT_EQ(mesh->GetVertexStamp(), stamp) << w.name;
  }
  cMesh* other = gui->AddMesh(1)->Create(2, 2, &tex, Vec2(0, 0), Vec2(0.4f, 0.4f), 4);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), other->GetVertexStamp()), 0);
}

TEST_F(cMeshTest, CellsCarryTheirShareOfThePictureAndTheirAlpha) {
  const cSprite* s = mesh->GetCellSprite(5);  // row 1, column 1
  EXPECT_EQ(s->uv[1], (Vec2{0.25f, 0.25f}));
  EXPECT_EQ(s->layer, 2);
  mesh->SetCellAlpha(1, 1, 0.5f);
  mesh->SetCellAlpha(4, 0, 0.1f);  // logged, nothing changes
  gui->Render();
  EXPECT_EQ(gui->GetSpriteEngine()->GetCount(), 16);
  // 0.5 * 255 = 127.5 is cut to 127, and alpha sits in the top byte.
  EXPECT_EQ(mesh->GetCellSprite(5)->colour >> 24, 127u);
  gui->EndRender();
  mesh->SetTexCoord(1, Vec2(0.5f, 0));  // a scroll moves every cell's corner
  EXPECT_EQ(mesh->GetCellSprite(5)->uv[1], (Vec2{0.75f, 0.25f}));
}

// A mesh drawn whole must look exactly as its cells drawn one quad each:
// the indexed draw's triangles, vertex for vertex and bit for bit, are the
// ones the batcher makes from each cell's own corners and coordinates.
TEST_F(cMeshTest, DrawnWholeItDrawsTheTrianglesOfItsCells) {
  const struct {
    const char* name;
    void (*change)(cMesh*);
  } cases[] = {
      {"flat", [](cMesh*) {}},
      {"moved", [](cMesh* m) {
         m->SetVertex(2, 2, 0.23f, -0.17f, 0.01f);
         m->SetVertex(4, 0, -0.05f, -0.45f, 0);
         m->SetVertexDepth(1, 3, 0.02f);
       }},
      {"scrolled and faded", [](cMesh* m) {
         Vec2 uv;
         // The four corners shift by the same amount, so the picture keeps its shape and
         // neighbouring cells still agree on the coordinates at their common points.
         for (int k = 0; k < 4; ++k) m->SetTexCoord(k, *m->GetTexCoord(k, &uv) + Vec2(0.25f, 0.5f));
         m->SetAlpha(0.5f);
       }},
      {"one alpha over every cell", [](cMesh* m) {
         for (int r = 0; r < 4; ++r)
           for (int c = 0; c < 4; ++c) m->SetCellAlpha(r, c, 0.25f);
       }},
      {"one alpha over every row", [](cMesh* m) {
         for (int r = 0; r < 4; ++r) m->SetRowAlpha(r, 0.25f);
       }},
      {"a row fainter, looked at, and back", [](cMesh* m) {
         m->SetRowAlpha(1, 0.5f);
         // Asking in between could settle an answer; setting the row back must make the mesh work
         // it out afresh.
         EXPECT_FALSE(m->DrawsAsGrid());
         m->SetRowAlpha(1, 1.0f);
         m->SetRowAlpha(4, 0.5f);   // logged, nothing changes
         m->SetRowAlpha(-1, 0.5f);  // logged, nothing changes
       }},
      {"turned about a pivot", [](cMesh* m) { m->SetRotationAbout(0.4f, Vec2(0.1f, -0.1f)); }},
      {"tumbling corner by corner", [](cMesh* m) {
         // With the billboard setting left on, a turn in 3-D needs a quad per cell, as the next
         // test shows.
         m->SetBillboard(false);
         m->SetRotation3D(0.3f, 0.5f, 0.2f, D3DXVECTOR3(0.1f, -0.1f, 0));
       }},
  };
  plat::iDevice* device = cDirect3D9Graphics::GetInstance()->GetDevice();
  cSpriteRenderEngine* engine = gui->GetSpriteEngine();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mesh = gui->AddMesh(1)->Create(2, 10, Sized(&tex, 8, 8), Vec2(-0.1f, 0.05f), Vec2(0.4f, 0.3f), 4);
    c.change(mesh);
    EXPECT_TRUE(mesh->DrawsAsGrid());
    device->BeginScene();
    Recorder()->Clear();
    mesh->Render();
    ASSERT_EQ(engine->GetCount(), 1);
    // Copied while it is queued; the quads built below take their turning from it.
    const cSprite turned = *engine->GetQueued(0);  // how the cells are turned, if at all
    gui->EndRender();
    const auto whole = Recorder()->Of(plat::CALL_DRAWINDEXED);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0]->a[2], 32);  // two triangles a cell
    EXPECT_EQ(whole[0]->a[3], 25);  // one vertex a grid point
    EXPECT_EQ(Recorder()->Count(plat::CALL_DRAW), 0u);
    // A copy, because the recorder is cleared before the second drawing and the recorded calls go
    // with it.
    const std::vector<plat::Vertex> drawn = whole[0]->vertices;
    // The same cells as quads of their own, in the colour the grid drew.
    std::vector<cSprite> quads(16);
    // Both vectors get their full size now and must not grow: the sprites point into corners, and
    // the engine is given the quads' addresses before EndRender draws them.
    std::vector<std::array<Vec3, 4>> corners(16);
    for (int i = 0; i < 16; ++i) {
      quads[size_t(i)] = *mesh->GetCellSprite(i);
      for (int k = 0; k < 4; ++k) corners[size_t(i)][size_t(k)] = mesh->GetCell(i)->corners[k];
      quads[size_t(i)].corners = corners[size_t(i)].data();
      quads[size_t(i)].colour = drawn[0].colour;
      // Taken from the mesh's one sprite, so both drawings go through the same turn.
      quads[size_t(i)].rotation = turned.rotation;
      quads[size_t(i)].pivot = turned.pivot;
      quads[size_t(i)].transform3D = turned.transform3D;
      quads[size_t(i)].anchor3D = turned.anchor3D;
      quads[size_t(i)].billboard = turned.billboard;
      engine->Add(&quads[size_t(i)]);
    }
    Recorder()->Clear();
    gui->EndRender();
    device->EndScene();
    const auto cells = Recorder()->Of(plat::CALL_DRAW);
    ASSERT_EQ(cells.size(), 1u);
    ASSERT_EQ(cells[0]->vertices.size(), drawn.size());
    // Bytes are compared, not floats, so even a last-bit difference in a corner fails.
    EXPECT_EQ(std::memcmp(cells[0]->vertices.data(), drawn.data(), drawn.size() * sizeof(plat::Vertex)), 0);
  }
  EXPECT_EQ(Recorder()->Count(plat::CALL_DRAWINDEXED), 0u);
}

// Cells of different alpha, coordinates a cell apart, or a turned mesh:
// a quad a cell, as before.
TEST_F(cMeshTest, CellsThatDifferAreDrawnOneQuadEach) {
  const struct {
    const char* name;
    void (*change)(cMesh*);
  } cases[] = {
      {"one cell fainter", [](cMesh* m) { m->SetCellAlpha(3, 1, 0.5f); }},
      {"one row fainter", [](cMesh* m) { m->SetRowAlpha(2, 0.5f); }},
      {"one corner's coordinates moved", [](cMesh* m) { m->SetTexCoord(2, Vec2(1.2f, 1.0f)); }},
      {"turned about each cell's centre", [](cMesh* m) { m->SetRotation(0.3f); }},
      {"turned in 3-D as a billboard", [](cMesh* m) { m->SetRotation3D(0.3f, 0.5f, 0.2f, D3DXVECTOR3(0, 0, 0)); }},
  };
  plat::iDevice* device = cDirect3D9Graphics::GetInstance()->GetDevice();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mesh = gui->AddMesh(1)->Create(2, 10, Sized(&tex, 8, 8), Vec2(0, 0), Vec2(0.4f, 0.4f), 4);
    c.change(mesh);
    EXPECT_FALSE(mesh->DrawsAsGrid());
    device->BeginScene();
    Recorder()->Clear();
    mesh->Render();
    EXPECT_EQ(gui->GetSpriteEngine()->GetCount(), 16);
    gui->EndRender();
    device->EndScene();
    EXPECT_EQ(Recorder()->Count(plat::CALL_DRAWINDEXED), 0u);
    const auto draws = Recorder()->Of(plat::CALL_DRAW);
    int triangles = 0;
    // Summed over the draws, so the test does not depend on how the quads are batched: 16 cells of
    // 2 triangles give 32.
    for (const auto* d : draws) triangles += d->a[2];
    EXPECT_EQ(triangles, 32);
  }
}

TEST_F(cMeshTest, GridSizeZeroLeavesNoGrid) {
  // The last argument is the grid size; at 0 the mesh does not report the texture it was given but
  // the null texture.
  cMesh* empty = gui->AddMesh(1)->Create(1, 2, &tex, Vec2(0, 0), Vec2(0.1f, 0.1f), 0);
  EXPECT_EQ(empty->GetGridSize(), 0);
  EXPECT_EQ(empty->GetTexture(), GetNullTexture());
  EXPECT_EQ(mesh->GetTexture(), &tex);
}

class AnimatedTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    gui->CreateMenu(1);
    gui->ShowMenu(1);
  }
  // Steps are relative and add up: At(0.3) followed by At(0.69) puts an animation at 0.99 s.
  // Update comes after the clock moves, so that it sees the new time.
  void At(double seconds, iGUIComponent* c) {
    Advance(seconds);
    c->Update();
  }
};

TEST_F(AnimatedTest, FlipbookFramesFollowTheElapsedTime) {
  cTexture f[4];
  for (int reverse = 0; reverse < 2; ++reverse) {
    cAnimatedWindow* a = gui->AddAnimatedWindow(1)->Create(1, 1, Vec2(0, 0), Vec2(0.1f, 0.1f), 1, 0);
    for (cTexture& t : f) a->AddFrame(&t, 1);
    EXPECT_EQ(a->GetCurrentTexture(), &f[0]);
    a->SetReverse(reverse == 1);
    a->Restart();
    // Four frames in one second last 0.25 s each: 0.3 s is slot 1, which reversed is frame 3 - 1 =
    // 2. The later steps reach 0.99 s, slot 3, and then 1.2 s, past the end, where play stops and
    // the last shown frame stays.
    At(0.3, a);
    EXPECT_EQ(a->GetCurrentTexture(), reverse ? &f[2] : &f[1]);
    At(0.69, a);
    EXPECT_EQ(a->GetCurrentTexture(), reverse ? &f[0] : &f[3]);
    At(0.21, a);
    EXPECT_FALSE(a->IsPlaying());
    At(0.5, a);
    EXPECT_EQ(a->GetCurrentTexture(), reverse ? &f[0] : &f[3]);
  }
}

TEST_F(AnimatedTest, RepeatedFramesAndShortDurations) {
  cTexture t, u;
  cAnimatedWindow* a = gui->AddAnimatedWindow(1)->Create(1, 1, Vec2(0, 0), Vec2(0.1f, 0.1f), 1, 0);
  a->AddFrame(&t, 3);
  a->AddFrame(&u, 1);
  a->Restart();
  // The counts make four slots, t t t u: 0.7 * 4 = 2.8 is slot 2, and 0.76 * 4 = 3.04 is slot 3.
  At(0.7, a);
  EXPECT_EQ(a->GetCurrentTexture(), &t);
  At(0.06, a);
  EXPECT_EQ(a->GetCurrentTexture(), &u);
  a->SetDuration(0.01f);
  a->Restart();
  // No time passes, yet the last frame shows: a duration this short counts as already finished.
  At(0, a);
  EXPECT_EQ(a->GetCurrentTexture(), &u);
}

TEST_F(AnimatedTest, StripNeverPassesItsMaximumProgress) {
  cTexture strip;
  cAnimatedWindowUV* a = gui->AddAnimatedWindowUV(1)->Create(1, 1, Sized(&strip, 512, 64), 8, Vec2(0, 0),
                                                             Vec2(0.1f, 0.1f), 1, 0);
  EXPECT_FALSE(a->IsVertical());
  a->SetMaxProgress(0.5f);
  a->SetLoop(false);
  a->Restart();
  // Eight frames are 1/8 = 0.125 wide. Time alone would give slot 7 at 0.875; the limit holds the
  // strip at 0.5, so its right edge is 0.625.
  At(0.9, a);
  Vec2 uv;
  EXPECT_FLOAT_EQ(a->GetTexCoord(1, &uv)->x, 0.5f);
  EXPECT_FLOAT_EQ(a->GetTexCoord(3, &uv)->x, 0.625f);
  cTexture tall, square;
  a->SetTexture(Sized(&tall, 64, 512));
  EXPECT_TRUE(a->IsVertical());
  a->SetTexture(Sized(&square, 64, 64));
  EXPECT_FALSE(a->IsVertical());
}

TEST_F(AnimatedTest, GridFramesAndReverseSequence) {
  cTexture sheet;
  cAnimatedWindowUV2* a = gui->AddAnimatedWindowUV2(1)->CreateFromGrid(1, 1, Sized(&sheet, 512, 200), 4,
                                                                        Vec2(0, 0), 100, 100, 1, 0);
  // 512 / 100 rounds down to 5 columns, and 200 / 100 gives 2 rows, so frames 0 to 9 can be shown
  // though the sequence plays four.
  EXPECT_EQ(a->GetColumns(), 5);
  a->ShowFrame(7);  // row 1, column 2
  Vec2 uv;
  // Coordinates are column over column count, 2 / 5 = 0.4, and not pixels over width, which would
  // be 200 / 512.
  EXPECT_FLOAT_EQ(a->GetTexCoord(1, &uv)->x, 0.4f);
  EXPECT_FLOAT_EQ(a->GetTexCoord(1, &uv)->y, 0.5f);
  a->ShowFrame(10);  // beyond the grid: logged, unchanged
  EXPECT_FLOAT_EQ(a->GetTexCoord(1, &uv)->x, 0.4f);
  a->SetReverse(true);
  a->SetLoop(false);
  a->Restart();
  // Frames 0 to 3 run backwards: 0.1 s is slot 0, frame 3, and 0.9 s is slot 3, frame 0.
  At(0.1, a);
  EXPECT_EQ(a->GetCurrentFrame(), 3);
  At(0.8, a);
  EXPECT_EQ(a->GetCurrentFrame(), 0);
}

// A grid whose texture is narrower than one cell (or failed to load) has
// no columns to divide by: it is refused.
TEST_F(AnimatedTest, GridNarrowerThanACellIsRefused) {
  cTexture narrow, empty;
  cAnimatedWindowUV2* a = gui->AddAnimatedWindowUV2(1)->CreateFromGrid(1, 1, Sized(&narrow, 50, 200), 4,
                                                                        Vec2(0, 0), 100, 100, 1, 0);
  EXPECT_TRUE(a->GetSequence().empty());
  // These three have nothing to cut: a texture without pixels, no texture, and a cell width of
  // zero.
  a->CreateFromGrid(1, 1, &empty, 4, Vec2(0, 0), 100, 100, 1, 0);
  a->CreateFromGrid(1, 1, nullptr, 4, Vec2(0, 0), 100, 100, 1, 0);
  a->CreateFromGrid(1, 1, Sized(&narrow, 50, 200), 4, Vec2(0, 0), 0, 100, 1, 0);
  EXPECT_TRUE(a->GetSequence().empty());
  a->Update();
  EXPECT_EQ(a->GetCurrentFrame(), -1);
  // More frames asked for than the grid holds: only the grid's own.
  a->CreateFromGrid(1, 1, Sized(&narrow, 200, 100), 9, Vec2(0, 0), 100, 100, 1, 0);
  // Two columns by one row hold 2 of the 9 frames.
  EXPECT_EQ(a->GetSequence().size(), 2u);
}

TEST_F(AnimatedTest, AtlasFramesDrawTrimmedWhereTheySat) {
  cMultiTexture atlas;
  Sized(&atlas, 128, 64);
  cAtlasFrame f0;
  f0.rect[0] = 0; f0.rect[1] = 0; f0.rect[2] = 64; f0.rect[3] = 64;
  f0.origWidth = 64; f0.origHeight = 64;
  cAtlasFrame f1 = f0;
  // The rect is x, y, width and height in pixels: a 32 by 32 piece of a 64 by 64 frame, 16 pixels
  // in from its left and top.
  f1.rect[0] = 64; f1.rect[2] = 32; f1.rect[3] = 32;
  f1.cutOffsetX = 16; f1.cutOffsetY = 16;
  atlas.frames = {f0, f1};
  cAnimatedWindowUV2* a = gui->AddAnimatedWindowUV2(1)->CreateFromAtlas(1, 1, &atlas, Vec2(0, 0), 1, 0);
  ASSERT_EQ(a->GetSequence().size(), 2u);
  a->ShowFrame(1);
  Vec2 uv;
  // The right edge is (64 + 32) / 128 = 0.75.
  EXPECT_FLOAT_EQ(a->GetTexCoord(3, &uv)->x, 0.75f);
  // Rendering shifts the quad by the cut offset and sizes it by the piece, so it lies where it sat
  // in the full frame. Its top is negative because y points up.
  gui->Render();
  Vec2 off, size;
  PixelsToWorldSize(&off, 16, 16);
  PixelsToWorldSize(&size, 32, 32);
  EXPECT_FLOAT_EQ(a->GetSprite().left, off.x);
  EXPECT_FLOAT_EQ(a->GetSprite().top, -off.y);
  EXPECT_FLOAT_EQ(a->GetSprite().right - a->GetSprite().left, size.x);
  gui->EndRender();
  a->ShowFrame(5);  // the atlas lacks it: logged, unchanged
  EXPECT_FLOAT_EQ(a->GetTexCoord(3, &uv)->x, 0.75f);
  cTexture plain;
  // A texture that is not a cMultiTexture carries no frame list, so the sequence stays empty.
  cAnimatedWindowUV2* b = gui->AddAnimatedWindowUV2(1)->CreateFromAtlas(1, 2, &plain, Vec2(0, 0), 1, 0);
  EXPECT_TRUE(b->GetSequence().empty());
}

// A sequence that names a frame its atlas lacks plays on without it; the
// damage is said once for the animation, with its picture, not every frame.
TEST_F(AnimatedTest, AMissingFrameIsLoggedOncePerAnimation) {
  cMultiTexture atlas;
  Sized(&atlas, 64, 64);
  cAtlasFrame f0;
  f0.rect[2] = 64;
  f0.rect[3] = 64;
  f0.origWidth = 64;
  f0.origHeight = 64;
  atlas.frames = {f0};
  cAnimatedWindowUV2* a = gui->AddAnimatedWindowUV2(1)->CreateFromAtlas(1, 1, &atlas, Vec2(0, 0), 1, 0);
  testsupport::LogCapture log;
  // The atlas has frame 0 alone, so 3 names nothing.
  a->AddFrame(3, 1);
  // Two seconds in 120 updates, long enough that a report per update would repeat.
  for (int i = 0; i < 120; ++i) At(1.0 / 60, a);
  const std::string text = log.Text();
  const size_t first = text.find("--->Error");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("--->Error", first + 1), std::string::npos);
  // A new animation on the same window may say it again.
  a->CreateFromAtlas(1, 1, &atlas, Vec2(0, 0), 1, 0);
  a->AddFrame(4, 1);
  // No Update has run since AddFrame, so the report does not wait for the frame to be shown.
  EXPECT_NE(log.Text().find("--->Error", first + 1), std::string::npos);
}

}  // namespace
