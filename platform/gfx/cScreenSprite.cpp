/*
 * Draws textured or plain coloured rectangles in pixel coordinates on the current render target.
 * Begin saves the device's states and sets those for 2D drawing, Draw turns each rectangle into
 * four transformed vertices and queues them, and Flush sends the queue as triangle lists, one per
 * run of equal textures. End flushes and puts the saved states back. Draw, Flush and End are
 * refused outside a Begin and End pair, and pairs cannot be nested.
 */
#include "platform/gfx/cScreenSprite.h"

#include <algorithm>
#include <array>

namespace plat {

// The device state that Begin changes and End restores. Sampler and stage states are those of
// stage 0, the only one used here.
struct cScreenSprite::SavedStates {
  std::array<int, RS_COUNT> render{};
  std::array<int, SAMP_COUNT> sampler{};
  std::array<int, TSS_COUNT> stage{};
  std::array<Matrix, TS_COUNT> transforms{};
  std::shared_ptr<iTexture> texture;
};

cScreenSprite::cScreenSprite(iDevice* device) : device_(device) {}

// Defined here, where SavedStates is a complete type, because destroying saved_ needs its
// definition.
cScreenSprite::~cScreenSprite() = default;

Result cScreenSprite::Begin(unsigned flags) {
  // A second Begin would save the sprite's own states over the caller's, and End could then no
  // longer restore them.
  if (device_ == nullptr || begun_) return GFX_E_INVALIDCALL;
  std::shared_ptr<iSurface> target;
  // The target is looked up before anything is saved or set, so a failed Begin leaves the device
  // untouched.
  if (Failed(device_->GetRenderTarget(0, &target)) || !target) return GFX_E_INVALIDCALL;
  const SurfaceDesc desc = target->GetDesc();

  saved_ = std::make_unique<SavedStates>();
  for (int i = 0; i < RS_COUNT; ++i) saved_->render[size_t(i)] = device_->GetRenderState(RenderState(i));
  for (int i = 0; i < SAMP_COUNT; ++i) saved_->sampler[size_t(i)] = device_->GetSamplerState(0, SamplerState(i));
  for (int i = 0; i < TSS_COUNT; ++i) saved_->stage[size_t(i)] = device_->GetTextureStageState(0, TextureStageState(i));
  for (int i = 0; i < TS_COUNT; ++i) saved_->transforms[size_t(i)] = device_->GetTransform(TransformType(i));
  saved_->texture = device_->GetTexture(0);

  const bool blend = (flags & SPRITE_ALPHABLEND) != 0;
  device_->SetRenderState(RS_ALPHABLENDENABLE, blend ? 1 : 0);
  // Without blending the factors are not used, so they are left as the caller had them.
  if (blend) {
    device_->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    device_->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
  }
  device_->SetRenderState(RS_ALPHATESTENABLE, 0);
  device_->SetRenderState(RS_CULLMODE, CULL_NONE);
  device_->SetRenderState(RS_ZENABLE, 0);
  device_->SetRenderState(RS_LIGHTING, 0);
  device_->SetSamplerState(0, SAMP_ADDRESSU, TADDRESS_CLAMP);
  device_->SetSamplerState(0, SAMP_ADDRESSV, TADDRESS_CLAMP);
  device_->SetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR);
  device_->SetSamplerState(0, SAMP_MINFILTER, TEXF_LINEAR);
  device_->SetSamplerState(0, SAMP_MIPFILTER, TEXF_NONE);
  device_->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
  device_->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  device_->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
  device_->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
  device_->SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
  device_->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
  Matrix identity, projection;
  device_->SetTransform(TS_WORLD, identity);
  device_->SetTransform(TS_VIEW, identity);
  // Maps pixels to clip space with y pointing down. On a 1024x768 target (0, 0) lands at (-1, 1),
  // the top left, and (1024, 768) at (1, -1). The size is that of the target at Begin, so changing
  // the target before End leaves the scale wrong for a different size.
  MatrixOrthoOffCenterLH(&projection, 0.0f, float(desc.width), float(desc.height), 0.0f, 0.0f, 1.0f);
  device_->SetTransform(TS_PROJECTION, projection);

  flags_ = flags;  // the transform set before Begin stays
  quads_.clear();
  begun_ = true;
  return GFX_OK;
}

Result cScreenSprite::SetTransform(const Matrix& transform) {
  // Applied when Draw is called, so quads already queued keep the transform they were made with.
  transform_ = transform;
  return GFX_OK;
}

// Corners come out as top left, top right, bottom left, bottom right. With an identity transform,
// rect {0, 0, 32, 16} of a 64x64 texture at (10, 20) covers x 10 to 42 and y 20 to 36, with u from
// 0 to 0.5 and v from 0 to 0.25. A zero tw or th means no texture, which avoids the division and
// sets u and v to 0.
void MakeSpriteQuad(const Matrix& transform, const Rect& rect, float tw, float th, float x, float y,
                    uint32_t colour, Vertex out[4]) {
  const bool textured = tw > 0.0f && th > 0.0f;
  const float w = float(rect.Width()), h = float(rect.Height());
  const float u0 = textured ? rect.left / tw : 0.0f, v0 = textured ? rect.top / th : 0.0f;
  const float u1 = textured ? rect.right / tw : 0.0f, v1 = textured ? rect.bottom / th : 0.0f;
  const Vec3 corners[4] = {{x, y, 0}, {x + w, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}};
  const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    Vec3 p;
    Vec3TransformCoord(&p, &corners[i], &transform);
    out[i] = {p.x, p.y, p.z, colour, us[i], vs[i]};
  }
}

Result cScreenSprite::Draw(const std::shared_ptr<iTexture>& texture, const Rect* source, float x, float y,
                           uint32_t colour) {
  if (!begun_) return GFX_E_INVALIDCALL;
  float tw = 0.0f, th = 0.0f;
  Rect rect;
  if (texture) {
    SurfaceDesc desc;
    if (Failed(texture->GetLevelDesc(0, &desc))) return GFX_E_INVALIDCALL;
    tw = float(desc.width);
    th = float(desc.height);
    rect = source != nullptr ? *source : Rect{0, 0, desc.width, desc.height};
  } else {
    // Without a texture the source rectangle is the only thing that gives a size, so it is
    // required.
    if (source == nullptr) return GFX_E_INVALIDCALL;
    rect = *source;
  }
  Quad quad;
  quad.texture = texture;
  MakeSpriteQuad(transform_, rect, tw, th, x, y, colour, quad.v);
  quads_.push_back(std::move(quad));
  return GFX_OK;
}

Result cScreenSprite::Flush() {
  if (!begun_) return GFX_E_INVALIDCALL;
  if ((flags_ & SPRITE_SORT_TEXTURE) != 0) {
    // Stable, so quads of one texture keep their order. Textures A, B, A take three draws unsorted
    // and two sorted, but quads of different textures may then overlap in another order than they
    // were drawn.
    std::stable_sort(quads_.begin(), quads_.end(),
                     [](const Quad& a, const Quad& b) { return a.texture.get() < b.texture.get(); });
  }
  // Per run of quads with one texture: a texture change and one draw.
  const int colourOp = device_->GetTextureStageState(0, TSS_COLOROP);
  Result result = GFX_OK;
  std::vector<Vertex> vertices;
  for (size_t first = 0; first < quads_.size();) {
    size_t end = first;
    vertices.clear();
    while (end < quads_.size() && quads_[end].texture == quads_[first].texture) {
      const Vertex* v = quads_[end].v;
      // Two triangles share the edge from top right to bottom left, so each quad gives six
      // vertices.
      vertices.insert(vertices.end(), {v[0], v[1], v[2], v[2], v[1], v[3]});
      ++end;
    }
    device_->SetTexture(0, quads_[first].texture);
    // With no texture to modulate, the second argument, which Begin set to the diffuse colour, is
    // used alone. Textured runs get the operation found at the start of Flush, so one the caller
    // set after Begin is respected.
    device_->SetTextureStageState(0, TSS_COLOROP, quads_[first].texture ? colourOp : TOP_SELECTARG2);
    const Result r = device_->DrawPrimitiveUP(PT_TRIANGLELIST, int(vertices.size() / 3), vertices.data());
    // A failed run does not stop the others; the last failure is what the caller sees.
    if (Failed(r)) result = r;
    first = end;
  }
  device_->SetTextureStageState(0, TSS_COLOROP, colourOp);
  quads_.clear();
  return result;
}

Result cScreenSprite::End() {
  if (!begun_) return GFX_E_INVALIDCALL;
  // Must come before the restoring below, since the queued quads need the states set by Begin. The
  // states are restored even if drawing failed.
  const Result r = Flush();
  for (int i = 0; i < RS_COUNT; ++i) device_->SetRenderState(RenderState(i), saved_->render[size_t(i)]);
  for (int i = 0; i < SAMP_COUNT; ++i) device_->SetSamplerState(0, SamplerState(i), saved_->sampler[size_t(i)]);
  for (int i = 0; i < TSS_COUNT; ++i) device_->SetTextureStageState(0, TextureStageState(i), saved_->stage[size_t(i)]);
  for (int i = 0; i < TS_COUNT; ++i) device_->SetTransform(TransformType(i), saved_->transforms[size_t(i)]);
  device_->SetTexture(0, saved_->texture);
  saved_.reset();
  begun_ = false;
  return r;
}

void cScreenSprite::OnLostDevice() {
  // Ends an open pair so that begun_ is cleared and a later Begin is accepted; the result of the
  // last flush is dropped.
  if (begun_) End();
}

void cScreenSprite::OnResetDevice() {}

}  // namespace plat
