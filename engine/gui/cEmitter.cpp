#include "engine/gui/cEmitter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <numeric>
#include <type_traits>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/GlobalTimers.h"
#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/gui/EmitterLog.h"
#include "platform/system/Random.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#include <emmintrin.h>
#endif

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

// The alpha byte of a truncated fade factor times 255, clamped to 0..255
// with an error logged at `above` or `below`.
inline uint32_t ClampedAlpha(int a, const cLogLine& above, const cLogLine& below) {
  if (a > 255) {
    LogError(above);
    return 255;
  }
  if (a < 0) {
    LogError(below);
    return 0;
  }
  return uint32_t(a);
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
  if (size.x <= 0 || size.y <= 0) LogError(emitter_log::kCreateEmptyArea);  // the values stay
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
    LogError(emitter_log::kMaskWithoutTexture);  // the old mask stays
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
    LogError(emitter_log::kMaskNoMemory);
    return;
  }
  if (!mask->Lock()) {
    // A mask that was not read is no mask at all.
    ClearEmissionMask();
    LogError(emitter_log::kMaskLockFailed);
    return;
  }
  const auto* bits = static_cast<const unsigned char*>(mask->GetLockedRect().bits);
  for (int row = 0; row < h; ++row) {
    const unsigned char* line = bits + size_t(row) * size_t(mask->GetLockedRect().pitch);
    for (int col = 0; col < w; ++col) maskAlpha[size_t(row) * size_t(w) + size_t(col)] = float(line[col * 4 + 3]) / 255.0f;
  }
  maskWidth = w;
  maskHeight = h;
  if (!mask->Unlock()) LogError(emitter_log::kMaskUnlockFailed);  // the mask stays filled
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
  particlesChanged = true;
}

bool cEmitter::GetPictureStamp(uint64_t* stamp) const {
  // A particle draws a texture of the list or, born while it was empty,
  // the null texture.
  constexpr size_t kNullBit = 63;
  if (textures.size() > kNullBit) return false;
  const cTexture* none = GetNullTexture();
  uint64_t bits = none && none->HasPicture() ? uint64_t(1) << kNullBit : 0;
  for (size_t i = 0; i < textures.size(); ++i)
    if (textures[i] && textures[i]->HasPicture()) bits |= uint64_t(1) << i;
  *stamp = bits;
  return true;
}

iGUIComponent* cEmitter::SetSize(const Vec2& size) {
  areaSize = size;
  if (size.x <= 0 || size.y <= 0) LogError(emitter_log::kSetSizeEmpty);  // the value stays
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
      LogError(emitter_log::kMaskColumnPastLast);
      col = maskWidth - 1;
    }
    if (row > maskHeight - 1) {
      LogError(emitter_log::kMaskRowPastLast);
      row = maskHeight - 1;
    }
    if (col < 0 || row < 0) {
      LogError(emitter_log::kOutsideMask);  // outside the mask: the spawn step ends
      return false;
    }
    float alpha = maskAlpha[size_t(row) * size_t(maskWidth) + size_t(col)];
    if (plat::Rand() % 35000 <= int(alpha * 35000.0f)) {
      p.position = worldSpace ? areaCenter + offset : offset;
      return true;
    }
  }
  LogError(emitter_log::kMaskTriesRejected);  // every try rejected: the particle takes the last one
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
    QueueAgain();
    return true;
  }
  *dt = updateAccumulator;
  updateAccumulator = 0;
  particlesChanged = true;  // the step moves them
  return false;
}

void cEmitter::QueueAgain() {
  // Every particle's entries again, stored in place as a step does.
  const size_t entries = DrawEntries(), total = particles.size();
  drawList.resize(total * entries);
  int* queued = drawList.data();
  if (entries == 1) {
    std::iota(queued, queued + total, 0);  // the usual single entry: a run the compiler widens
  } else {
    for (size_t i = 0; i < total; ++i)
      for (size_t k = 0; k < entries; ++k) *queued++ = int(i);
  }
}

float cEmitter::FadeFactor(float f) const { return Fade(f, fadeInOut); }

uint32_t cEmitter::AlphaByte(float factor, const cLogLine& above, const cLogLine& below) {
  return ClampedAlpha(int(factor * 255.0f), above, below);
}

void cEmitter::Update() {
  iParticleEmitter::Update();
  float dt = 0;
  if (WaitForInterval(&dt)) return;
  drawList.clear();
  if (!particles.empty()) Step(dt);
}

void cEmitter::Step(float dt) {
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
  // then given its new values there: written once and not read back (a
  // copy made after writing it, or out and back, made the processor wait on
  // its own stores). Its age, fade, alpha byte and size come in `age`,
  // `factor`, `alphaByte` and `size`. The usual single entry a particle is
  // one store, without the loop over the copies.
  auto keep = [&](size_t i, float age, float factor, int alphaByte, float size, auto single) {
    if (kept != i) list[kept] = list[i];
    cParticle& p = list[kept];
    p.age = age;
    p.alphaFactor = factor;
    p.colour = (p.colour & 0x00FFFFFFu) |
               (ClampedAlpha(alphaByte, emitter_log::kAlphaAbove, emitter_log::kAlphaBelow) << 24);
    p.position = p.position + p.speed * dt;
    p.drawnPosition = (world ? p.position : p.position + centre) + offset;
    p.size = Vec2(size, size);
    if constexpr (decltype(single)::value) {
      *queued++ = int(kept);
    } else {
      for (size_t k = 0; k < entries; ++k) *queued++ = int(kept);
    }
    ++kept;
  };
#if defined(__SSE2__)
  // `keep` for the live ones of four particles from i whose alpha bytes
  // need no clamping, with their new age, end and start size and fade in
  // `stored0` to `stored3` (one particle each), their alpha bytes in the top byte of
  // `alphaBits` and their sizes in `size`: the record is written in four
  // blocks built in registers, each from the particle's old block where
  // it has values that stay. The same operations on the same values as
  // `keep`, so the same bits.
  static_assert(offsetof(cParticle, size) == offsetof(cParticle, drawnPosition) + 2 * sizeof(float) &&
                offsetof(cParticle, colour) == offsetof(cParticle, texture) + sizeof(cTexture*) &&
                offsetof(cParticle, life) == offsetof(cParticle, texture) + sizeof(cTexture*) + sizeof(uint32_t) &&
                offsetof(cParticle, age) == offsetof(cParticle, texture) + 16 &&
                offsetof(cParticle, alphaFactor) == offsetof(cParticle, age) + 3 * sizeof(float) &&
                offsetof(cParticle, position) == offsetof(cParticle, speed) + 2 * sizeof(float));
  const __m128 stepPair = _mm_set1_ps(dt);
  const __m128 centrePair = _mm_setr_ps(centre.x, centre.y, 0, 0), offsetPair = _mm_setr_ps(offset.x, offset.y, 0, 0);
  // The alpha byte of the colour in the block from the texture on.
  const __m128i alphaLane = _mm_setr_epi32(0, 0, int(0xFF000000u), 0);
  auto keepFour = [&](size_t i, int live, __m128 stored0, __m128 stored1, __m128 stored2, __m128 stored3,
                      __m128i alphaBits, __m128 size, auto single) {
    auto place = [&](auto lane, __m128 stored) {
      constexpr int k = decltype(lane)::value;
      if ((live & (1 << k)) == 0) return;
      const cParticle& from = list[i + size_t(k)];
      cParticle& to = list[kept];
      // Texture and life as they were, the colour's alpha byte anew.
      const __m128i alphaBit = _mm_shuffle_epi32(alphaBits, _MM_SHUFFLE(k, k, k, k));
      const __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&from.texture));
      const __m128i shown = _mm_or_si128(_mm_andnot_si128(alphaLane, held), _mm_and_si128(alphaLane, alphaBit));
      // Speed as it was, then the position moved by it: p + s * dt.
      const __m128 course = _mm_loadu_ps(&from.speed.x);
      const __m128 moved = _mm_add_ps(course, _mm_mul_ps(_mm_movelh_ps(course, course), stepPair));
      const __m128 travelled = _mm_shuffle_ps(course, moved, _MM_SHUFFLE(3, 2, 1, 0));
      const int path = from.path;
      __m128 drawn = _mm_movehl_ps(moved, moved);
      if (!world) drawn = _mm_add_ps(drawn, centrePair);
      drawn = _mm_add_ps(drawn, offsetPair);
      const __m128 sides = _mm_shuffle_ps(size, size, _MM_SHUFFLE(k, k, k, k));
      _mm_storeu_ps(&to.drawnPosition.x, _mm_movelh_ps(drawn, sides));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(&to.texture), shown);
      _mm_storeu_ps(&to.age, stored);
      _mm_storeu_ps(&to.speed.x, travelled);
      to.path = path;
      if constexpr (decltype(single)::value) {
        *queued++ = int(kept);
      } else {
        for (size_t c = 0; c < entries; ++c) *queued++ = int(kept);
      }
      ++kept;
    };
    place(std::integral_constant<int, 0>{}, stored0);
    place(std::integral_constant<int, 1>{}, stored1);
    place(std::integral_constant<int, 2>{}, stored2);
    place(std::integral_constant<int, 3>{}, stored3);
  };
#endif
  auto advance = [&](auto single) {
    size_t i = 0;
#if defined(__SSE2__)
    // Four particles at a time: their life, age, end and start size side by
    // side in one record each, turned into one register each, and the
    // same operations as the one-by-one loop below in every lane, so the
    // same bits. Only the records of the particles that live on are
    // written, one after the other, as below.
    static_assert(offsetof(cParticle, age) == offsetof(cParticle, life) + sizeof(float) &&
                  offsetof(cParticle, endSize) == offsetof(cParticle, life) + 2 * sizeof(float) &&
                  offsetof(cParticle, startSize) == offsetof(cParticle, life) + 3 * sizeof(float));
    const __m128 step = _mm_set1_ps(dt), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const __m128 fadeIn = _mm_set1_ps(fade.x), fadeOut = _mm_set1_ps(fade.y);
    const __m128 fadeOutFrom = _mm_set1_ps(1 - fade.y), scale = _mm_set1_ps(alpha);
    alignas(16) float ages[4], factors[4], fractions[4], sizes[4];
    alignas(16) int bytes[4];
    for (; i + 4 <= total; i += 4) {
      __m128 life = _mm_loadu_ps(&list[i].life), age = _mm_loadu_ps(&list[i + 1].life);
      __m128 end = _mm_loadu_ps(&list[i + 2].life), start = _mm_loadu_ps(&list[i + 3].life);
      _MM_TRANSPOSE4_PS(life, age, end, start);
      age = _mm_add_ps(age, step);
      // Not past its life and not at age 0 (a NaN age lives on).
      const int live = _mm_movemask_ps(_mm_and_ps(_mm_cmpngt_ps(age, life), _mm_cmpneq_ps(age, zero)));
      if (live == 0) continue;
      __m128 f = _mm_div_ps(age, life);
      const __m128 in = _mm_div_ps(f, fadeIn), out = _mm_div_ps(_mm_sub_ps(one, f), fadeOut);
      const __m128 isIn = _mm_cmplt_ps(f, fadeIn), isOut = _mm_cmpge_ps(f, fadeOutFrom);
      const __m128 faded = _mm_or_ps(_mm_and_ps(isOut, out), _mm_andnot_ps(isOut, one));
      const __m128 factor = _mm_mul_ps(_mm_or_ps(_mm_and_ps(isIn, in), _mm_andnot_ps(isIn, faded)), scale);
      const __m128i alphaBytes = _mm_cvttps_epi32(_mm_mul_ps(factor, _mm_set1_ps(255.0f)));
      if (curve != 0) {
        _mm_store_ps(fractions, f);
        for (int k = 0; k < 4; ++k)
          if (live & (1 << k)) fractions[k] = Ease(fractions[k], curve, 1);
        f = _mm_load_ps(fractions);
      }
      // Lerp(start, end, f).
      const __m128 size = _mm_add_ps(_mm_mul_ps(end, f), _mm_mul_ps(_mm_sub_ps(one, f), start));
      // An alpha byte outside 0..255 is clamped and logged one particle at
      // a time, in order.
      const __m128i outside = _mm_or_si128(_mm_cmpgt_epi32(alphaBytes, _mm_set1_epi32(255)),
                                           _mm_cmplt_epi32(alphaBytes, _mm_setzero_si128()));
      if ((_mm_movemask_ps(_mm_castsi128_ps(outside)) & live) != 0) {
        _mm_store_si128(reinterpret_cast<__m128i*>(bytes), alphaBytes);
        _mm_store_ps(ages, age);
        _mm_store_ps(factors, factor);
        _mm_store_ps(sizes, size);
        for (int k = 0; k < 4; ++k)
          if (live & (1 << k)) keep(i + size_t(k), ages[k], factors[k], bytes[k], sizes[k], single);
        continue;
      }
      // Each particle's age, end and start size and fade side by side, as
      // its record holds them.
      __m128 stored0 = age, stored1 = end, stored2 = start, stored3 = factor;
      _MM_TRANSPOSE4_PS(stored0, stored1, stored2, stored3);
      const __m128i alphaBits = _mm_slli_epi32(alphaBytes, 24);
      keepFour(i, live, stored0, stored1, stored2, stored3, alphaBits, size, single);
    }
#endif
    for (; i < total; ++i) {
      const float age = list[i].age + dt;
      if (age > list[i].life || age == 0.0f) continue;
      float f = age / list[i].life;
      const float factor = Fade(f, fade) * alpha;
      if (curve != 0) f = Ease(f, curve, 1);
      keep(i, age, factor, int(factor * 255.0f), Lerp(list[i].startSize, list[i].endSize, f), single);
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
