// The glyph batch: quads written into the place a frame gives them, moved
// into the batch's own array when they outgrow it, and that array bounded
// by the largest frame however many frames outgrow their place.
#include "platform/gfx/font/cTextBatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using plat::cTextBatch;
using plat::Vertex;

void AddQuads(cTextBatch& batch, int quads) {
  Vertex corners[4] = {};
  for (int q = 0; q < quads; ++q) {
    corners[0].x = float(q);  // tells the quads apart
    batch.AddQuad(nullptr, corners);
  }
}

TEST(TextBatch, QuadsOutgrowingTheirPlaceMoveAsideInOrder) {
  cTextBatch batch;
  std::vector<Vertex> place(12);
  batch.Clear(place.data(), int(place.size()));
  AddQuads(batch, 2);
  EXPECT_TRUE(batch.InPlace());
  EXPECT_EQ(batch.Vertices(), place.data());
  AddQuads(batch, 1);  // a third quad does not fit
  EXPECT_FALSE(batch.InPlace());
  ASSERT_EQ(batch.VertexCount(), 18);
  for (int q = 0; q < 3; ++q) EXPECT_EQ(batch.Vertices()[q * 6].x, float(q == 2 ? 0 : q));
}

// Every frame outgrows its small place by the same text: the batch's own
// array stays the size that text needs, where it doubled each frame before.
TEST(TextBatch, ItsOwnArrayFollowsTheLargestFrameNotTheCountOfFrames) {
  cTextBatch batch;
  std::vector<Vertex> place(60);
  size_t first = 0;
  for (int frame = 0; frame < 40; ++frame) {
    batch.Clear(place.data(), int(place.size()));
    AddQuads(batch, 100);
    ASSERT_FALSE(batch.InPlace());
    ASSERT_EQ(batch.VertexCount(), 600);
    if (frame == 0) first = batch.OwnRoom();
    EXPECT_EQ(batch.OwnRoom(), first) << "frame " << frame;
  }
  EXPECT_LE(first, 2u * 600 + 6);
}

}  // namespace
