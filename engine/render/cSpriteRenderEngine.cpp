#include "engine/render/cSpriteRenderEngine.h"

#include <algorithm>
#include <cstring>

#include "engine/core/cLog.h"
#include "engine/render/cResourceManager.h"
#include "engine/render/cTexture.h"

namespace {

cSpriteRenderEngine::TextDrawer textDrawer = nullptr;

plat::Vec3 P(const Vec3& v) { return {v.x, v.y, v.z}; }

plat::Vec3 Transform(const plat::Vec3& v, const plat::Matrix* m) {
  plat::Vec3 out;
  plat::Vec3TransformCoord(&out, &v, m);
  return out;
}

}  // namespace

void cSpriteRenderEngine::SetTextDrawer(TextDrawer drawer) { textDrawer = drawer; }

cSpriteRenderEngine::cSpriteRenderEngine() { ResetStateCache(); }

void cSpriteRenderEngine::ResetStateCache() {
  cache = {plat::TADDRESS_CLAMP, plat::BLEND_SRCALPHA, plat::BLEND_INVSRCALPHA, plat::TOP_MODULATE,
           plat::TA_TEXTURE,     plat::TA_DIFFUSE,     nullptr,                 plat::TEXF_LINEAR};
}

void cSpriteRenderEngine::FreeBuffers(bool freeQueue) {
  vertices = {};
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
  vertices.resize(size_t(newCapacity) * 6);
  batches.assign(size_t(newCapacity), Batch{});
  vertexCapacity = newCapacity * 6;
}

void cSpriteRenderEngine::Add(cSprite* sprite) {
  if (count >= capacity) return;  // only when growing failed
  queue[size_t(count++)] = sprite;
  if (count == capacity) Reserve(capacity + kGrowth);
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

bool cSpriteRenderEngine::SameState(const cSprite* a, const cSprite* b) {
  return a->texture == b->texture && a->addressMode == b->addressMode && a->srcBlend == b->srcBlend &&
         a->destBlend == b->destBlend && a->colourOp == b->colourOp && a->colourArg1 == b->colourArg1 &&
         a->colourArg2 == b->colourArg2;
}

int cSpriteRenderEngine::BuildVertices(const Vec3* eye, const plat::Matrix* view) {
  const plat::Vec3 right{view->_11, view->_21, view->_31};
  const plat::Vec3 up{view->_12, view->_22, view->_32};
  const plat::Vec3 look{view->_13, view->_23, view->_33};
  const plat::Vec3 eyePos = P(*eye);
  // The two places a sprite can be drawn from: normally, and pushed by the
  // draw range.
  const plat::Vec3 zoomedOrigin = eyePos + right * drawOffset.x + up * drawOffset.y;
  const plat::Vec3 zoomedForward = look * drawScale;
  int quads = 0, batchCount = 0;
  bool newBatch = true;
  plat::Vertex* v = vertices.data();
  for (int i = 0; i < count; ++i) {
    cSprite* s = queue[size_t(i)];
    if (s->text != nullptr) {
      batches[size_t(batchCount++)] = {s, 0};
      newBatch = true;
      continue;
    }
    const bool zoomed = s->layer >= drawMin && s->layer <= drawMax;
    const plat::Vec3 origin = zoomed ? zoomedOrigin : eyePos;
    const plat::Vec3 forward = zoomed ? zoomedForward : look;
    const plat::Vec3 base = origin + forward;
    plat::Vec3 c[4];
    if (s->corners[0] != nullptr) {
      for (int k = 0; k < 4; ++k) {
        const Vec3& p = *s->corners[k];
        c[k] = base + right * p.x + up * p.y;
        c[k].z += p.z;
      }
    } else {
      const plat::Vec3 l = base + right * s->left, r = base + right * s->right;
      const plat::Vec3 b = up * s->bottom, t = up * s->top;
      c[0] = l + b;
      c[1] = l + t;
      c[2] = r + b;
      c[3] = r + t;
      for (plat::Vec3& corner : c) corner.z += s->z;
    }
    // Two triangles: left-bottom, left-top, right-bottom and right-bottom,
    // left-top, right-top.
    const uint32_t colour = s->colour;
    const Vec2* uv = s->uv;
    v[0] = {c[0].x, c[0].y, c[0].z, colour, uv[0].x, uv[0].y};
    v[1] = {c[1].x, c[1].y, c[1].z, colour, uv[1].x, uv[1].y};
    v[2] = {c[2].x, c[2].y, c[2].z, colour, uv[2].x, uv[2].y};
    v[3] = v[2];
    v[4] = v[1];
    v[5] = {c[3].x, c[3].y, c[3].z, colour, uv[3].x, uv[3].y};
    if (s->rotation != nullptr) {
      const plat::Vec3 pivot = s->pivot != nullptr
                                   ? base + right * s->pivot->x + up * s->pivot->y
                                   : base + right * ((s->left + s->right) / 2) + up * ((s->top + s->bottom) / 2);
      for (int k = 0; k < 6; ++k) {
        const plat::Vec3 moved = Transform(plat::Vec3{v[k].x, v[k].y, v[k].z} - pivot, s->rotation) + pivot;
        v[k].x = moved.x;
        v[k].y = moved.y;
        v[k].z = moved.z;
      }
    }
    if (s->transform3D != nullptr) {
      const Vec3 a = s->anchor3D != nullptr ? *s->anchor3D : Vec3{};
      const plat::Vec3 anchor = origin + forward * (a.z + 1) + right * a.x + up * a.y;
      if (s->billboard) {
        const plat::Vec3 centre = origin + forward * (s->z + 1) + right * ((s->left + s->right) / 2) +
                                  up * ((s->top + s->bottom) / 2);
        const plat::Vec3 d = centre - anchor;
        const plat::Vec3 shift = Transform(d, s->transform3D) - d;
        for (int k = 0; k < 6; ++k) {
          v[k].x += shift.x;
          v[k].y += shift.y;
          v[k].z += shift.z;
        }
      } else {
        for (int k = 0; k < 6; ++k) {
          const plat::Vec3 moved = Transform(plat::Vec3{v[k].x, v[k].y, v[k].z} - anchor, s->transform3D) + anchor;
          v[k].x = moved.x;
          v[k].y = moved.y;
          v[k].z = moved.z;
        }
      }
    }
    v += 6;
    if (!newBatch && SameState(batches[size_t(batchCount - 1)].first, s)) {
      ++batches[size_t(batchCount - 1)].quads;
    } else {
      batches[size_t(batchCount++)] = {s, 1};
    }
    newBatch = false;
    ++quads;
  }
  batchTotal = batchCount;
  return quads;
}

void cSpriteRenderEngine::ApplyBatchStates(plat::iDevice* device, const cSprite* s) {
  if (s->srcBlend != cache.srcBlend) device->SetRenderState(plat::RS_SRCBLEND, cache.srcBlend = s->srcBlend);
  if (s->destBlend != cache.destBlend) device->SetRenderState(plat::RS_DESTBLEND, cache.destBlend = s->destBlend);
  if (s->colourArg1 != cache.colourArg1) {
    device->SetTextureStageState(0, plat::TSS_COLORARG1, cache.colourArg1 = s->colourArg1);
  }
  if (s->colourArg2 != cache.colourArg2) {
    device->SetTextureStageState(0, plat::TSS_COLORARG2, cache.colourArg2 = s->colourArg2);
  }
  cTexture* texture = s->texture;
  if (texture != nullptr && texture->GetD3DTexture() != nullptr) {
    if (s->filter != cache.filter) {
      device->SetSamplerState(0, plat::SAMP_MAGFILTER, s->filter);
      device->SetSamplerState(0, plat::SAMP_MINFILTER, cache.filter = s->filter);
    }
    if (s->addressMode != cache.addressMode) {
      device->SetSamplerState(0, plat::SAMP_ADDRESSU, s->addressMode);
      device->SetSamplerState(0, plat::SAMP_ADDRESSV, cache.addressMode = s->addressMode);
    }
    if (s->colourOp != cache.colourOp) device->SetTextureStageState(0, plat::TSS_COLOROP, cache.colourOp = s->colourOp);
    if (texture != cache.texture) {
      if (plat::Failed(device->SetTexture(0, texture->GetD3DTextureRef()))) LOG_ERROR();
      cache.texture = texture;
    }
  } else {
    device->SetTextureStageState(0, plat::TSS_COLOROP, cache.colourOp = plat::TOP_DISABLE);
  }
}

void cSpriteRenderEngine::Render(const Vec3* eye, const plat::Matrix* view) {
  if (count == 0 || queue.empty() || eye == nullptr || view == nullptr) return;
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  if (device == nullptr) return;
  const int quads = BuildVertices(eye, view);
  if (quads > 0) {
    void* data = nullptr;
    if (!vertexBuffer || plat::Failed(vertexBuffer->Lock(0, quads * 144, &data, 0))) {
      LOG_ERROR();
    } else {
      std::memcpy(data, vertices.data(), size_t(quads) * 144);
      vertexBuffer->Unlock();
    }
    device->SetStreamSource(0, vertexBuffer, 0, sizeof(plat::Vertex));
    device->SetFVF(plat::FVF_XYZ_DIFFUSE_TEX1);
  }
  int drawn = 0;
  bool streamTaken = false;
  for (int b = 0; b < batchTotal; ++b) {
    const Batch& batch = batches[size_t(b)];
    if (batch.quads == 0) {
      cache.texture = nullptr;  // the text draws through its own sprite
      if (textDrawer != nullptr) textDrawer(batch.first->text);
      streamTaken = true;  // drawing from memory unsets the stream
      continue;
    }
    if (streamTaken) {
      device->SetStreamSource(0, vertexBuffer, 0, sizeof(plat::Vertex));
      device->SetFVF(plat::FVF_XYZ_DIFFUSE_TEX1);
      streamTaken = false;
    }
    ApplyBatchStates(device, batch.first);
    if (plat::Failed(device->DrawPrimitive(plat::PT_TRIANGLELIST, drawn * 6, batch.quads * 2))) LOG_ERROR();
    drawn += batch.quads;
  }
}
