#include "engine/gui/cEmitter.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/GlobalTimers.h"
#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "platform/system/Random.h"

namespace {

// The frame step a spawn step counts with: a stall spawns as for 0.5 s.
constexpr float kMaxSpawnStep = 0.5f;
constexpr int kMaskTries = 1001;
constexpr int kPolygonTries = 21;

// The fade factor at f of a particle's life for fade-in and fade-out
// shares (x, y) of it.
inline float Fade(float f, const Vec2& fade) {
  if (f < fade.x) return f / fade.x;
  if (f >= 1 - fade.y) return (1 - f) / fade.y;
  return 1;
}

// Queues a particle 1 + `copies` times.
inline void Queue(std::vector<int>& drawList, int index, int copies) {
  for (int k = 0; k <= copies; ++k) drawList.push_back(index);
}

}  // namespace

cEmitter::cEmitter() { D3DXMatrixIdentity(&rotationMatrix); }

cEmitter* cEmitter::Create(int group, int id, const Vec2& size, const Vec2& center, cTexture* texture,
                           const Vec2& life, const Vec2& startSize, const Vec2& endSize, const Vec2& minSpeed,
                           const Vec2& maxSpeed, const Vec2& fade, float period, int newRate, int burst,
                           int copies, const Vec2& red, const Vec2& green, const Vec2& blue, int maxCount) {
  st.group = group;
  SetId(id);
  areaCenter = center;
  areaSize = size;
  if (size.x <= 0 || size.y <= 0) LOG_ERROR();  // the values stay
  textures.push_back(texture);
  lifeRange = life;
  startSizeRange = startSize;
  endSizeRange = endSize;
  speedMin = minSpeed;
  speedMax = maxSpeed;
  rate = newRate;
  burstCount = burst;
  burstPeriod = period;
  drawCopies = copies;
  fadeInOut = Vec2(std::max(fade.x, 0.0f) + 0.0001f, std::max(fade.y, 0.0f) + 0.0001f);
  redRange = Vec2(red.x / 255.0f, red.y / 255.0f);
  greenRange = Vec2(green.x / 255.0f, green.y / 255.0f);
  blueRange = Vec2(blue.x / 255.0f, blue.y / 255.0f);
  SetMaxParticles(maxCount);
  if (maxCount > 0) particles.reserve(size_t(maxCount));
  // So that the first spawn step is a burst when a burst count is set.
  burstTimer.SetTime(period + 1.0f);
  return this;
}

cTexture* cEmitter::PickTexture() {
  if (textures.empty()) return GetNullTexture();
  return textures[size_t(plat::Rand()) % textures.size()];
}

void cEmitter::ClearEmissionMask() {
  maskAlpha.reset();
  maskWidth = 0;
  maskHeight = 0;
}

void cEmitter::SetEmissionMask(cTexture* mask) {
  if (!mask || !mask->GetD3DTexture()) {
    LOG_ERROR();  // the old mask stays
    return;
  }
  ClearEmissionMask();
  Vec2 px;
  mask->GetPixelSize(&px);
  int w = int(px.x), h = int(px.y);
  if (w <= 0 || h <= 0) {
    LOG_ERROR();
    return;
  }
  maskAlpha.reset(new (std::nothrow) float[size_t(w) * size_t(h)]);
  if (!maskAlpha) {
    LOG_ERROR();
    return;
  }
  if (!mask->Lock()) {
    // A mask that was not read is no mask at all.
    ClearEmissionMask();
    LOG_ERROR();
    return;
  }
  const auto* bits = static_cast<const unsigned char*>(mask->GetLockedRect().bits);
  for (int row = 0; row < h; ++row) {
    const unsigned char* line = bits + size_t(row) * size_t(mask->GetLockedRect().pitch);
    for (int col = 0; col < w; ++col) maskAlpha[size_t(row) * size_t(w) + size_t(col)] = float(line[col * 4 + 3]) / 255.0f;
  }
  maskWidth = w;
  maskHeight = h;
  if (!mask->Unlock()) LOG_ERROR();  // the mask stays filled
}

void cEmitter::AddSpawnPolygonPoint(const Vec2& point) {
  spawnPolygon.push_back(point);
  spawnPolygonOn = true;
}

void cEmitter::ClearSpawnPolygon() {
  spawnPolygon.clear();
  spawnPolygonOn = false;
}

void cEmitter::SetAreaRotation(float angle) {
  if (angle == 0.0f) {
    areaRotationOn = false;
    return;
  }
  D3DXMatrixRotationZ(&rotationMatrix, angle);
  areaRotationOn = true;
}

void cEmitter::ClearParticles() {
  particles.clear();
  drawList.clear();
}

iGUIComponent* cEmitter::SetSize(const Vec2& size) {
  areaSize = size;
  if (size.x <= 0 || size.y <= 0) LOG_ERROR();  // the value stays
  return this;
}

Vec2* cEmitter::GetCenter(Vec2* out) {
  *out = areaCenter;
  return out;
}

void cEmitter::SetCenter(const Vec2& c) { areaCenter = c; }

bool cEmitter::HitTest(float x, float y) {
  float left = areaCenter.x - areaSize.x / 2 + st.offset.x;
  float right = areaCenter.x + areaSize.x / 2 + st.offset.x;
  float top = areaCenter.y + areaSize.y / 2 + st.offset.y;
  float bottom = areaCenter.y - areaSize.y / 2 + st.offset.y;
  return left <= x && x <= right && bottom <= y && y <= top;
}

void cEmitter::SaveState() {
  EnsureClone<cEmitter>();
  iGUIComponent::SaveState();
}

void cEmitter::RestoreState() {
  if (stateClone) iGUIComponent::RestoreState();
}

const cParticle* cEmitter::GetDrawnParticle(int index) const {
  return index >= 0 && index < int(particles.size()) ? &particles[size_t(index)] : nullptr;
}

// ---------------------------------------------------------------- spawning

int cEmitter::TakeSpawnCount() {
  burstTimer.Update();
  if (burstCount > 0 && burstTimer.GetTime() >= burstPeriod) return burstCount;
  float step = std::min(GetParticleTimer().GetDelta(), kMaxSpawnStep);
  spawnAccumulator += float(rate) * step;
  int count = int(spawnAccumulator);
  spawnAccumulator -= float(count);
  return count;
}

cParticle& cEmitter::BeginParticle() {
  particles.emplace_back();
  cParticle& p = particles.back();
  p.texture = PickTexture();
  float r = RandomFloat(redRange.x, redRange.y);
  float g = RandomFloat(greenRange.x, greenRange.y);
  float b = RandomFloat(blueRange.x, blueRange.y);
  p.colour = ColorFromFloats(0, r, g, b);
  return p;
}

void cEmitter::FinishParticle(cParticle& p, bool drawSpeed) {
  p.startSize = RandomFloat(startSizeRange.x, startSizeRange.y);
  p.endSize = RandomFloat(endSizeRange.x, endSizeRange.y);
  p.life = RandomFloat(lifeRange.x, lifeRange.y);
  if (drawSpeed) RandomVec2(&p.speed, &speedMin, &speedMax);
  if (randomStartAge) p.age = RandomFloat(0, p.life);
}

Vec2 cEmitter::DrawOffset() const {
  return Vec2(RandomFloat(-areaSize.x / 2, areaSize.x / 2), RandomFloat(-areaSize.y / 2, areaSize.y / 2));
}

Vec2 cEmitter::Rotated(const Vec2& v) const {
  if (!areaRotationOn) return v;
  D3DXVECTOR3 in(v.x, v.y, 0), out;
  D3DXVec3TransformCoord(&out, &in, &rotationMatrix);
  return Vec2(out.x, out.y);
}

bool cEmitter::PlaceByMask(cParticle& p) {
  const float w = areaSize.x, h = areaSize.y;
  Vec2 offset;
  for (int attempt = 0; attempt < kMaskTries; ++attempt) {
    offset = DrawOffset();
    // A flat area has only its centre line to offer.
    float u = w != 0 ? (offset.x + w / 2) / w : 0.5f;
    float v = h != 0 ? (offset.y + h / 2) / h : 0.5f;
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    int col = int(float(maskWidth - 1) * u);
    int row = (maskHeight - 1) - int(float(maskHeight - 1) * v);
    if (col > maskWidth - 1) {
      LOG_ERROR();
      col = maskWidth - 1;
    }
    if (row > maskHeight - 1) {
      LOG_ERROR();
      row = maskHeight - 1;
    }
    if (col < 0 || row < 0) {
      LOG_ERROR();  // outside the mask: the spawn step ends
      return false;
    }
    float alpha = maskAlpha[size_t(row) * size_t(maskWidth) + size_t(col)];
    if (plat::Rand() % 35000 <= int(alpha * 35000.0f)) {
      p.position = worldSpace ? areaCenter + offset : offset;
      return true;
    }
  }
  LOG_ERROR();  // every try rejected: the particle takes the last one
  p.position = worldSpace ? areaCenter + offset : offset;
  return true;
}

bool cEmitter::PlaceParticle(cParticle& p) {
  if (maskAlpha) return PlaceByMask(p);
  if (!worldSpace) {
    p.position = Rotated(DrawOffset());
    return true;
  }
  for (int attempt = 0; attempt < kPolygonTries; ++attempt) {
    p.position = areaCenter + Rotated(DrawOffset());
    if (!spawnPolygonOn || PointInPolygon(&p.position, &spawnPolygon)) break;
  }
  return true;
}

void cEmitter::Simulate() {
  int count = TakeSpawnCount();
  for (int i = 0; i < count; ++i) {
    cParticle& p = BeginParticle();
    if (!PlaceParticle(p)) {
      particles.pop_back();  // never half a particle
      return;
    }
    FinishParticle(p, true);
  }
  burstTimer.Reset();
}

// ---------------------------------------------------------------- update

void cEmitter::QueueForDrawing(int index) { Queue(drawList, index, drawCopies); }

bool cEmitter::WaitForInterval(float* dt) {
  updateAccumulator += GetParticleTimer().GetDelta();
  if (updateAccumulator < updateInterval) {
    // Every particle's entries again, stored in place as Update does.
    const size_t entries = DrawEntries();
    drawList.resize(particles.size() * entries);
    int* queued = drawList.data();
    for (size_t i = 0; i < particles.size(); ++i)
      for (size_t k = 0; k < entries; ++k) *queued++ = int(i);
    return true;
  }
  *dt = updateAccumulator;
  updateAccumulator = 0;
  return false;
}

float cEmitter::FadeFactor(float f) const { return Fade(f, fadeInOut); }

uint32_t cEmitter::AlphaByte(float factor, int lineAbove, int lineBelow, const char* file) {
  int a = int(factor * 255.0f);
  if (a > 255) {
    LogError(file, lineAbove);
    return 255;
  }
  if (a < 0) {
    LogError(file, lineBelow);
    return 0;
  }
  return uint32_t(a);
}

void cEmitter::Update() {
  iParticleEmitter::Update();
  float dt = 0;
  if (WaitForInterval(&dt)) return;
  drawList.clear();
  if (particles.empty()) return;
  const float alpha = GetEffectiveAlpha();
  // The emitter's settings in locals: a write to a particle could otherwise
  // be one to them, and they would be read again for every particle.
  const Vec2 fade = fadeInOut, centre = areaCenter, offset = st.offset;
  const bool world = worldSpace;
  const int curve = sizeEaseCurve;
  cParticle* const list = particles.data();
  const size_t total = particles.size();
  // Room for every particle's entries, the unused cut off at the end: a
  // store an entry instead of a push that checks the room each time.
  const size_t entries = DrawEntries();
  drawList.resize(total * entries);
  int* queued = drawList.data();
  size_t kept = 0;
  // A particle that lives on is first moved to its place in the kept run,
  // then moved on there: written once and not read back (a copy made after
  // writing it, or out and back, made the processor wait on its own stores).
  // The usual single entry a particle is one store, without the loop over
  // the copies.
  auto advance = [&](auto single) {
    for (size_t i = 0; i < total; ++i) {
      const float age = list[i].age + dt;
      if (age > list[i].life || age == 0.0f) continue;
      if (kept != i) list[kept] = list[i];
      cParticle& p = list[kept];
      p.age = age;
      float f = p.age / p.life;
      p.alphaFactor = Fade(f, fade) * alpha;
      p.colour = (p.colour & 0x00FFFFFFu) | (AlphaByte(p.alphaFactor, __LINE__, __LINE__, __FILE__) << 24);
      p.position = p.position + p.speed * dt;
      p.drawnPosition = (world ? p.position : p.position + centre) + offset;
      if (curve != 0) f = Ease(f, curve, 1);
      float size = Lerp(p.startSize, p.endSize, f);
      p.size = Vec2(size, size);
      if constexpr (decltype(single)::value) {
        *queued++ = int(kept);
      } else {
        for (size_t k = 0; k < entries; ++k) *queued++ = int(kept);
      }
      ++kept;
    }
  };
  if (entries == 1) {
    advance(std::true_type{});
  } else {
    advance(std::false_type{});
  }
  particles.resize(kept);
  drawList.resize(kept * entries);
}
