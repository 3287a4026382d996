#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/cSprite.h"
#include "engine/render/iResource.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/font/cTextBatch.h"

class cTexture;

// One draw of the batcher: a run of quads in one state from `first`, a grid
// record (quads 1), or a text record (quads 0). The picture and states of
// `first` are copied in as the vertices are built (the draws then read the
// batches alone, in a row, not the records wherever they lie).
struct cSpriteBatch {
  cSprite* first = nullptr;
  int quads = 0;  // 0: a text record
  int firstVertex = 0;
  const cSpriteGrid* grid = nullptr;  // a grid record (quads 1)
  cTexture* texture = nullptr;
  // cSprite's addressMode .. filter, in its order.
  int addressMode = 0, srcBlend = 0, destBlend = 0, colourOp = 0, colourArg1 = 0, colourArg2 = 0, filter = 0;
};

// Turns the frame's queue of sprite records into triangles in one vertex
// buffer and draws them with as few device calls as the states allow: one
// lock a frame, one draw a run of records with the same state, no state
// sent twice. Text records are drawn at their place in the order: once the
// sprites are built, the fonts lay the texts' glyphs out into a text batch
// that goes into the same vertex buffer after them, so that a run of text
// records draws with the font sprite's states, one draw per glyph page and
// filter. A grid record (a mesh) writes its shared vertices once and draws
// with one indexed call. A draw range pushes the layers in it deeper (zoom)
// and shifts them.
class cSpriteRenderEngine : public iResource {
 public:
  static constexpr int kGrowth = 4096;

  cSpriteRenderEngine();
  ~cSpriteRenderEngine() override;

  void OnLostDevice() override {}
  void ReleaseDeviceObjects() override;
  void OnResetDevice() override {}

  void Reserve(int capacity);
  bool HasVertexBuffer() const { return vertexBuffer != nullptr; }
  // Queues a record for this frame (inline: every visible record of a
  // frame comes through here, most of them particles).
  void Add(cSprite* sprite) {
    if (count >= capacity) return;  // only when growing failed
    queue[size_t(count++)] = sprite;
    if (count == capacity) Reserve(capacity + kGrowth);
  }
  // Adds the `n` records of an array in order, as that many Add calls.
  void AddRange(cSprite* first, int n);
  void Clear();
  void SetDrawRange(int minLayer, int maxLayer, float scale, Vec2 offset);
  void GetDrawRange(int* minLayer, int* maxLayer, float* scale, Vec2* offset) const {
    *minLayer = drawMin;
    *maxLayer = drawMax;
    *scale = drawScale;
    *offset = drawOffset;
  }
  void ResetStateCache();
  void Render(const Vec3* eye, const plat::Matrix* view);
  void FreeBuffers(bool freeQueue);

  int GetCount() const { return count; }
  int GetCapacity() const { return capacity; }
  cSprite* GetQueued(int i) const { return (i >= 0 && i < count) ? queue[size_t(i)] : nullptr; }
  // Builds the vertices of the queue into the batcher's own array without
  // drawing (Render builds them straight into the locked vertex buffer; the
  // benchmarks time this): six a quad, a grid's own count for a grid
  // record. Answers the number of vertices.
  int BuildVertices(const Vec3* eye, const plat::Matrix* view);
  const plat::Vertex* GetVertices() const { return vertices.data(); }
  // The glyphs the texts of the last frame gathered.
  const plat::cTextBatch& GetTextBatch() const { return textBatch; }

  // What writes the vertices: the scalar reference, SSE2, or AVX-512
  // ("wide"); each gives the same vertices to the bit. The widest the build
  // and the processor have, unless the environment's GAME_VERTEX_WRITER
  // names one ("scalar", "sse2" or "wide"; logged once, at the first build).
  enum class VertexWriter { Scalar, Sse2, Wide };
  static bool HasVertexWriter(VertexWriter writer);
  // For every batcher from now on; one the build or processor lacks gives
  // the widest there is below it. Answers the writer set.
  static VertexWriter SetVertexWriter(VertexWriter writer);
  static VertexWriter GetVertexWriter();
  static const char* VertexWriterName(VertexWriter writer);

  // How a text record is drawn; the GUI sets it (the batcher knows no text
  // component).
  using TextDrawer = void (*)(cText* text);
  static void SetTextDrawer(TextDrawer drawer);

 private:
  using Batch = cSpriteBatch;
  struct StateCache {
    int addressMode, srcBlend, destBlend, colourOp, colourArg1, colourArg2;
    cTexture* texture;
    int filter;
  };
  // Into `into`, which has room for `room` vertices: answers the vertices
  // built, or -1 when the queue needs more room (nothing built counts).
  int BuildVertices(const Vec3* eye, const plat::Matrix* view, plat::Vertex* into, int room);
  // The vertices the queue takes: its sprites' (text records none).
  int VertexRoom() const;
  void ApplyBatchStates(plat::iDevice* device, const Batch& batch);
  // Has the text records of the built queue lay out their glyphs into
  // textBatch, a group of runs for each run of consecutive text records.
  void GatherTexts();
  void DrawTextGroup(plat::iDevice* device, int group, int firstVertex);
  bool EnsureVertexBuffer(int bytes);

  int drawMin = -100, drawMax = -100;
  float drawScale = 1.0f;
  Vec2 drawOffset;
  std::vector<cSprite*> queue;
  int capacity = 0;
  int count = 0;
  std::vector<Batch> batches;
  int batchTotal = 0;
  std::shared_ptr<plat::iVertexBuffer> vertexBuffer;
  int vertexBufferBytes = 0;
  plat::cTextBatch textBatch;
  std::vector<std::pair<int, int>> textGroups;  // [first, end) runs of textBatch
  std::vector<plat::Vertex> vertices;
  int vertexCapacity = 0;
  int gridExtra = 0;  // what the last frame's grids took beyond six vertices each
  StateCache cache{};
  // What the vertices in place were built from, position by position.
  struct Retained;
  std::unique_ptr<Retained> retained;
};
