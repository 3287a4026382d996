#include "engine/render/cSpriteRenderEngine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/cLog.h"
#include "engine/render/SpriteVertexLoop.h"
#include "engine/render/cD3DXSprite.h"
#include "engine/render/cFont.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cTexture.h"

using spritevertex::GridRoom;
using spritevertex::kAhead;
using spritevertex::KeptVertices;

namespace {

cSpriteRenderEngine::TextDrawer textDrawer = nullptr;

plat::Vec3 P(const Vec3& v) { return {v.x, v.y, v.z}; }

// How many draws ahead the drawing loop fetches a draw's picture.
constexpr int kPictureAhead = 3;

// The start of a picture, where the state its drawing reads lies.
void PrefetchPicture(const cTexture* t) {
  if (t == nullptr) return;
  __builtin_prefetch(t);
  __builtin_prefetch(reinterpret_cast<const char*>(t) + 64);
  __builtin_prefetch(reinterpret_cast<const char*>(t) + 127);
}

}  // namespace

struct cSpriteRenderEngine::Retained : KeptVertices {};

void cSpriteRenderEngine::SetTextDrawer(TextDrawer drawer) { textDrawer = drawer; }

cSpriteRenderEngine::cSpriteRenderEngine() : retained(std::make_unique<Retained>()) { ResetStateCache(); }

cSpriteRenderEngine::~cSpriteRenderEngine() { FreeBuffers(true); }

void cSpriteRenderEngine::ReleaseDeviceObjects() {
  vertexBuffer.reset();
  vertexBufferBytes = 0;
  retained->Forget();
}

void cSpriteRenderEngine::ResetStateCache() {
  cache = {plat::TADDRESS_CLAMP, plat::BLEND_SRCALPHA, plat::BLEND_INVSRCALPHA, plat::TOP_MODULATE,
           plat::TA_TEXTURE,     plat::TA_DIFFUSE,     nullptr,                 plat::TEXF_LINEAR};
}

void cSpriteRenderEngine::FreeBuffers(bool freeQueue) {
  vertices = {};
  retained->Free();
  ReleaseDeviceObjects();
  batches = {};
  vertexCapacity = 0;
  if (freeQueue) {
    queue = {};
    capacity = 0;
    count = 0;
  }
}

void cSpriteRenderEngine::Reserve(int newCapacity) {
  if (newCapacity < 1) {
    LOG_ERROR();
    return;
  }
  FreeBuffers(false);
  queue.resize(size_t(newCapacity), nullptr);
  capacity = newCapacity;
  count = std::min(count, capacity);
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  if (device == nullptr || plat::Failed(device->CreateVertexBuffer(newCapacity * 144, 0, plat::FVF_XYZ_DIFFUSE_TEX1,
                                                                   plat::POOL_MANAGED, &vertexBuffer))) {
    LOG_ERROR();
  }
  vertexBufferBytes = vertexBuffer ? newCapacity * 144 : 0;
  vertices.resize(size_t(newCapacity) * 6);
  batches.assign(size_t(newCapacity), Batch{});
  vertexCapacity = newCapacity * 6;
}

void cSpriteRenderEngine::AddRange(cSprite* first, int n) {
  while (n > 0 && count < capacity) {
    const int room = std::min(n, capacity - count);
    cSprite** to = queue.data() + count;
    for (int i = 0; i < room; ++i) to[i] = first + i;
    first += room;
    n -= room;
    count += room;
    if (count == capacity) Reserve(capacity + kGrowth);
  }
}

void cSpriteRenderEngine::Clear() {
  std::fill(queue.begin(), queue.begin() + count, nullptr);
  count = 0;
}

void cSpriteRenderEngine::SetDrawRange(int minLayer, int maxLayer, float scale, Vec2 offset) {
  drawMin = minLayer;
  drawMax = maxLayer;
  drawScale = scale;
  drawOffset = offset;
}

// What the vertex loop reads of every record lies in its first two cache
// lines (see cSprite).
static_assert(alignof(cSprite) == 64 && offsetof(cSprite, colour) < 64 && offsetof(cSprite, uv) == 64 &&
              offsetof(cSprite, colourArg2) < 128);

int cSpriteRenderEngine::VertexRoom() const {
  int room = 0;
  for (int i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(queue[size_t(i + kAhead)]);
    const cSprite* s = queue[size_t(i)];
    if (s->text == nullptr) room += s->corners != nullptr && s->grid != nullptr ? GridRoom(s->grid) : 6;
  }
  return room;
}

int cSpriteRenderEngine::BuildVertices(const Vec3* eye, const plat::Matrix* view) {
  int built = BuildVertices(eye, view, vertices.data(), int(vertices.size()));
  if (built < 0) {
    vertices.resize(size_t(VertexRoom()));
    built = BuildVertices(eye, view, vertices.data(), int(vertices.size()));
  }
  return built;
}

namespace {

using Writer = cSpriteRenderEngine::VertexWriter;

// The widest writer there is at or below `w`.
Writer Available(Writer w) {
  if (w == Writer::Wide && !cSpriteRenderEngine::HasVertexWriter(w)) w = Writer::Sse2;
  if (w == Writer::Sse2 && !cSpriteRenderEngine::HasVertexWriter(w)) w = Writer::Scalar;
  return w;
}

std::wstring Widened(const std::string& text) {
  std::wstring out;
  for (const char c : text) out += c >= 0x20 && c < 0x7F ? wchar_t(c) : L'?';
  return out;
}

// The writer GAME_VERTEX_WRITER names, with a line in the log, else the
// widest there is.
Writer FromEnvironment() {
  const Writer widest = Available(Writer::Wide);
  const char* asked = std::getenv("GAME_VERTEX_WRITER");
  if (asked == nullptr || *asked == '\0') return widest;
  const std::string name(asked);
  cLog& log = cLog::GetInstance();
  for (const Writer w : {Writer::Scalar, Writer::Sse2, Writer::Wide}) {
    if (name != cSpriteRenderEngine::VertexWriterName(w)) continue;
    const Writer got = Available(w);
    const std::wstring used = Widened(cSpriteRenderEngine::VertexWriterName(got));
    if (got == w) {
      log.Log((L"Sprite vertices: the " + used + L" writer, as GAME_VERTEX_WRITER asks").c_str());
    } else {
      log.Log((L"GAME_VERTEX_WRITER=" + Widened(name) + L": not on this build or processor; the " + used +
               L" writer instead")
                  .c_str());
    }
    return got;
  }
  log.Log((L"GAME_VERTEX_WRITER=" + Widened(name) + L" is none of scalar, sse2 and wide; the " +
           Widened(cSpriteRenderEngine::VertexWriterName(widest)) + L" writer instead")
              .c_str());
  return widest;
}

constexpr int kNotSet = -1;
std::atomic<int> setWriter{kNotSet};

}  // namespace

bool cSpriteRenderEngine::HasVertexWriter(VertexWriter writer) {
  switch (writer) {
    case VertexWriter::Scalar:
      return true;
    case VertexWriter::Sse2:
#if defined(__SSE2__)
      return true;
#else
      return false;
#endif
    case VertexWriter::Wide: {
#if defined(GAME_WIDE_VERTICES)
      static const bool has = spritevertex::ProcessorHasWide();
      return has;
#else
      return false;
#endif
    }
  }
  return false;
}

cSpriteRenderEngine::VertexWriter cSpriteRenderEngine::SetVertexWriter(VertexWriter writer) {
  const VertexWriter got = Available(writer);
  setWriter.store(int(got), std::memory_order_relaxed);
  return got;
}

cSpriteRenderEngine::VertexWriter cSpriteRenderEngine::GetVertexWriter() {
  const int set = setWriter.load(std::memory_order_relaxed);
  if (set != kNotSet) return VertexWriter(set);
  static const VertexWriter fromEnvironment = FromEnvironment();
  return fromEnvironment;
}

const char* cSpriteRenderEngine::VertexWriterName(VertexWriter writer) {
  switch (writer) {
    case VertexWriter::Scalar:
      return "scalar";
    case VertexWriter::Sse2:
      return "sse2";
    case VertexWriter::Wide:
      return "wide";
  }
  return "?";
}

int cSpriteRenderEngine::BuildVertices(const Vec3* eye, const plat::Matrix* view, plat::Vertex* into, int room) {
  const plat::Vec3 right{view->_11, view->_21, view->_31};
  const plat::Vec3 up{view->_12, view->_22, view->_32};
  const plat::Vec3 look{view->_13, view->_23, view->_33};
  const plat::Vec3 eyePos = P(*eye);
  // The two places a sprite can be drawn from: normally, and pushed by the
  // draw range.
  const plat::Vec3 zoomedOrigin = eyePos + right * drawOffset.x + up * drawOffset.y;
  const plat::Vec3 zoomedForward = look * drawScale;
  // What is in place from last frame, if the frame reads as it did.
  Retained& keep = *retained;
  Retained::Frame frame;
  std::memset(&frame, 0, sizeof frame);
  std::memcpy(frame.eye, eye, sizeof frame.eye);
  std::memcpy(frame.view, &view->_11, sizeof frame.view);
  frame.drawMin = drawMin;
  frame.drawMax = drawMax;
  frame.drawScale = drawScale;
  frame.drawOffset[0] = drawOffset.x;
  frame.drawOffset[1] = drawOffset.y;
  frame.into = into;
  const int placed = keep.haveFrame && std::memcmp(&frame, &keep.frame, sizeof frame) == 0 ? keep.count : 0;
  std::memcpy(&keep.frame, &frame, sizeof frame);
  keep.haveFrame = true;
  const uint32_t rangeFirst = uint32_t(drawMin);
  const spritevertex::LoopIn in{queue.data(),
                                count,
                                batches.data(),
                                &keep,
                                placed,
                                into,
                                into != nullptr ? room : 0,
                                {eyePos, look, zoomedOrigin, zoomedForward, right, up},
                                rangeFirst,
                                drawMax >= drawMin ? uint64_t(uint32_t(drawMax) - rangeFirst) + 1 : 0};
  spritevertex::LoopOut out;
  switch (GetVertexWriter()) {
#if defined(GAME_WIDE_VERTICES)
    case VertexWriter::Wide:
      out = spritevertex::WideLoop(in);
      break;
#endif
#if defined(__SSE2__)
    case VertexWriter::Sse2:
      out = spritevertex::Sse2Loop(in);
      break;
#endif
    default:
      out = spritevertex::ScalarLoop(in);
      break;
  }
  if (!out.fits) {
    // Built again with more room: nothing written this time counts.
    batchTotal = 0;
    keep.Forget();
    return -1;
  }
  batchTotal = out.batches;
  keep.count = out.kept;
  gridExtra = std::max(0, out.gridExtra);
  return out.written;
}

// Inline in the drawing loop, its one caller, which runs it for every draw.
[[gnu::always_inline]] inline void cSpriteRenderEngine::ApplyBatchStates(plat::iDevice* device, const Batch& batch) {
  if (batch.srcBlend != cache.srcBlend) device->SetRenderState(plat::RS_SRCBLEND, cache.srcBlend = batch.srcBlend);
  if (batch.destBlend != cache.destBlend) device->SetRenderState(plat::RS_DESTBLEND, cache.destBlend = batch.destBlend);
  if (batch.colourArg1 != cache.colourArg1) {
    device->SetTextureStageState(0, plat::TSS_COLORARG1, cache.colourArg1 = batch.colourArg1);
  }
  if (batch.colourArg2 != cache.colourArg2) {
    device->SetTextureStageState(0, plat::TSS_COLORARG2, cache.colourArg2 = batch.colourArg2);
  }
  cTexture* texture = batch.texture;
  const std::shared_ptr<plat::iTexture>* picture = texture != nullptr ? &texture->GetD3DTextureRef() : nullptr;
  if (picture != nullptr && *picture != nullptr) {
    if (batch.filter != cache.filter) {
      device->SetSamplerState(0, plat::SAMP_MAGFILTER, batch.filter);
      device->SetSamplerState(0, plat::SAMP_MINFILTER, cache.filter = batch.filter);
    }
    if (batch.addressMode != cache.addressMode) {
      device->SetSamplerState(0, plat::SAMP_ADDRESSU, batch.addressMode);
      device->SetSamplerState(0, plat::SAMP_ADDRESSV, cache.addressMode = batch.addressMode);
    }
    if (batch.colourOp != cache.colourOp) {
      device->SetTextureStageState(0, plat::TSS_COLOROP, cache.colourOp = batch.colourOp);
    }
    if (texture != cache.texture) {
      if (plat::Failed(device->SetTexture(0, *picture))) LOG_ERROR();
      cache.texture = texture;
    }
  } else {
    device->SetTextureStageState(0, plat::TSS_COLOROP, cache.colourOp = plat::TOP_DISABLE);
  }
}

void cSpriteRenderEngine::GatherTexts() {
  textGroups.clear();
  cD3DXSprite* shared = cFont::GetSharedSprite();  // none: no font exists, the texts draw nothing
  const bool gather = textDrawer != nullptr;
  if (!gather) return;
  if (shared != nullptr) shared->SetTextBatch(&textBatch);
  bool open = false;
  for (int b = 0; b < batchTotal; ++b) {
    const Batch& batch = batches[size_t(b)];
    if (batch.quads != 0) {
      open = false;
      continue;
    }
    if (!open) {
      textBatch.BreakRun();
      const int runs = int(textBatch.Runs().size());
      textGroups.emplace_back(runs, runs);
      open = true;
    }
    textDrawer(batch.first->text);
    textGroups.back().second = int(textBatch.Runs().size());
  }
  if (shared != nullptr) shared->SetTextBatch(nullptr);
}

bool cSpriteRenderEngine::EnsureVertexBuffer(int bytes) {
  if (!vertexBuffer) return false;
  if (bytes <= vertexBufferBytes) return true;
  // Text took more room than the sprites leave: a larger buffer.
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  const int grown = std::max(bytes, vertexBufferBytes + vertexBufferBytes / 2);
  std::shared_ptr<plat::iVertexBuffer> larger;
  if (device == nullptr ||
      plat::Failed(device->CreateVertexBuffer(grown, 0, plat::FVF_XYZ_DIFFUSE_TEX1, plat::POOL_MANAGED, &larger))) {
    return false;
  }
  vertexBuffer = std::move(larger);
  vertexBufferBytes = grown;
  retained->Forget();
  return true;
}

// A run of text records: the glyph runs gathered for it, with the font
// sprite's states (which it sets at Begin and gives back at End) and the
// filter each text asked for.
void cSpriteRenderEngine::DrawTextGroup(plat::iDevice* device, int group, int firstVertex) {
  cache.texture = nullptr;  // the sprite gives its own texture back
  if (group >= int(textGroups.size())) return;
  const auto [first, end] = textGroups[size_t(group)];
  cD3DXSprite* shared = cFont::GetSharedSprite();
  plat::cScreenSprite* sprite = shared != nullptr ? shared->GetObject() : nullptr;
  if (first == end || sprite == nullptr || plat::Failed(sprite->Begin(plat::SPRITE_ALPHABLEND))) return;
  int filter = plat::TEXF_LINEAR;  // the sprite's own
  for (int r = first; r < end; ++r) {
    const plat::cTextBatch::Run& run = textBatch.Runs()[size_t(r)];
    if (run.filter != filter) {
      device->SetSamplerState(0, plat::SAMP_MAGFILTER, run.filter);
      device->SetSamplerState(0, plat::SAMP_MINFILTER, run.filter);
      filter = run.filter;
    }
    device->SetTexture(0, run.texture);
    if (plat::Failed(device->DrawPrimitive(plat::PT_TRIANGLELIST, firstVertex + run.firstVertex, run.vertexCount / 3))) {
      LOG_ERROR();
    }
  }
  sprite->End();
}

void cSpriteRenderEngine::Render(const Vec3* eye, const plat::Matrix* view) {
  if (count == 0 || queue.empty() || eye == nullptr || view == nullptr) return;
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  if (device == nullptr) return;
  // The vertices go straight into the locked buffer: the sprites' quads and
  // grids (text records take no room), then the glyphs, which the texts
  // write there as they lay them out once the sprites are built. The lock
  // leaves six vertices a record and what grids took beyond that last frame
  // (a queue that needs more, where a grid has grown, is measured and built
  // again into a larger lock), and room for as many glyphs as the last frame
  // had and a little more; texts that outgrow it are gathered aside and
  // copied in once the buffer has room.
  const int lastText = textBatch.VertexCount();  // the last frame's, until Clear below
  const int textRoom = textDrawer != nullptr && lastText > 0 ? lastText + lastText / 8 + 6 * 16 : 0;
  void* data = nullptr;
  bool locked = false, failed = false;
  const auto lock = [&](int vertexCount) {
    const int bytes = vertexCount * int(sizeof(plat::Vertex));
    if (bytes <= 0 || failed) return;
    if (!EnsureVertexBuffer(bytes) || plat::Failed(vertexBuffer->Lock(0, bytes, &data, 0))) {
      LOG_ERROR();
      failed = true;
    } else {
      locked = true;
    }
  };
  const auto unlock = [&] {
    if (locked) vertexBuffer->Unlock();
    locked = false;
  };
  // Into the lock, else (no buffer) into the batcher's own array.
  const auto build = [&](int room) {
    if (locked) return BuildVertices(eye, view, static_cast<plat::Vertex*>(data), room);
    if (size_t(room) > vertices.size()) vertices.resize(size_t(room));
    return BuildVertices(eye, view, vertices.data(), int(vertices.size()));
  };
  int room = 6 * count + gridExtra;
  lock(room + textRoom);
  int built = build(room);
  if (built < 0) {
    unlock();
    room = VertexRoom();
    lock(room + textRoom);
    built = build(room);
  }
  // The glyphs go after the sprites, in what the lock has left.
  textBatch.Clear(locked ? static_cast<plat::Vertex*>(data) + built : nullptr, locked ? room + textRoom - built : 0);
  GatherTexts();
  const int textVertices = textBatch.VertexCount();
  if (textVertices > 0 && !textBatch.InPlace() && !failed) {
    // Locked again with room for them: the sprites are built again there.
    unlock();
    lock(built + textVertices);
    if (locked) {
      built = build(built);
      std::memcpy(static_cast<plat::Vertex*>(data) + built, textBatch.Vertices(),
                  size_t(textVertices) * sizeof(plat::Vertex));
    }
  }
  unlock();
  if (built > 0 || textVertices > 0) {
    device->SetStreamSource(0, vertexBuffer, 0, sizeof(plat::Vertex));
    device->SetFVF(plat::FVF_XYZ_DIFFUSE_TEX1);
  }
  int group = 0;
  bool inText = false;
  for (int b = 0; b < batchTotal; ++b) {
    // A draw reads its picture, which the vertices and the texts' layout
    // have mostly pushed out of the cache by now: fetched a few draws ahead.
    if (b + kPictureAhead < batchTotal) PrefetchPicture(batches[size_t(b + kPictureAhead)].texture);
    const Batch& batch = batches[size_t(b)];
    if (batch.quads == 0) {
      if (!inText) DrawTextGroup(device, group++, built);
      inText = true;
      continue;
    }
    inText = false;
    ApplyBatchStates(device, batch);
    if (batch.grid != nullptr) {
      const cSpriteGrid& g = *batch.grid;
      if (plat::Failed(device->DrawIndexedPrimitive(plat::PT_TRIANGLELIST, batch.firstVertex, g.vertexCount,
                                                    g.triangleCount, g.indices))) {
        LOG_ERROR();
      }
    } else if (plat::Failed(device->DrawPrimitive(plat::PT_TRIANGLELIST, batch.firstVertex, batch.quads * 2))) {
      LOG_ERROR();
    }
  }
}
