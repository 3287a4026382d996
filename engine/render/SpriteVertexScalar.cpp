// The scalar vertex writer: the reference the vector writers match to the
// bit, one float at a time, and the writer on processors without SSE2.
//
// A corner is base + right·h + up·v, summed in that order, with its depth
// then added to z; a turned record's corners then go through its steps
// (p - origin, through the matrix, plus origin again; see TurnOf). A
// matrix with no perspective (every rotation) divides by 1, which the vector
// writers leave out and so does this one: for a finite place the two are
// the same, for one that is not they would differ.

#include "engine/render/SpriteVertexLoop.h"

namespace spritevertex {
namespace {

struct ScalarWriter {
  static constexpr bool kKeepsUprightGrids = true;
  static constexpr bool kPrefetchesRecords = true;
  plat::Vec3 right, up;

  ScalarWriter(const plat::Vec3& r, const plat::Vec3& u) : right(r), up(u) {}

  static plat::Vec3 Base(const plat::Vec3& b) { return b; }

  void Write(const cSprite* s, const plat::Vec3& base, plat::Vertex* v, const Turn* turn = nullptr) const {
    const plat::Vec3 l = base + right * s->left, r = base + right * s->right;
    const plat::Vec3 b = up * s->bottom, t = up * s->top;
    plat::Vec3 c[4] = {l + b, l + t, r + b, r + t};
    for (plat::Vec3& corner : c) {
      corner.z += s->z;
      corner = Move(corner, turn);
    }
    Store(c, s, v);
  }

  void WriteCorners(const cSprite* s, const plat::Vec3& base, plat::Vertex* v, const Turn* turn = nullptr) const {
    plat::Vec3 c[4];
    for (int k = 0; k < 4; ++k) {
      const Vec3& p = s->corners[k];
      c[k] = base + right * p.x + up * p.y;
      c[k].z += p.z;
      c[k] = Move(c[k], turn);
    }
    Store(c, s, v);
  }

  void WriteGrid(const cSprite* s, const cSpriteGrid& g, const plat::Vec3& base, plat::Vertex* v,
                 const Turn* turn = nullptr) const {
    for (int k = 0; k < g.vertexCount; ++k) {
      const Vec3& p = g.places[k];
      plat::Vec3 c = base + right * p.x + up * p.y;
      c.z += p.z;
      c = Move(c, turn);
      v[k] = {c.x, c.y, c.z, s->colour, g.uv[k].x, g.uv[k].y};
    }
  }

  void WriteTurned(const cSprite* s, const cSpriteGrid* grid, const plat::Vec3& base, plat::Vertex* v,
                   const Turn& turn) const {
    if (grid != nullptr) {
      WriteGrid(s, *grid, base, v, &turn);
    } else if (s->corners != nullptr) {
      WriteCorners(s, base, v, &turn);
    } else {
      Write(s, base, v, &turn);
    }
  }

  static plat::Vec3 Move(plat::Vec3 p, const Turn* turn) {
    for (int k = 0; turn != nullptr && k < turn->count; ++k) {
      const Step& t = turn->steps[k];
      if (t.matrix == nullptr) {
        p = p + t.origin;
        continue;
      }
      const plat::Matrix* m = t.matrix;
      if (m->_14 == 0 && m->_24 == 0 && m->_34 == 0 && m->_44 == 1) {
        const plat::Vec3 d = p - t.origin;
        p = plat::Vec3{d.x * m->_11 + d.y * m->_21 + d.z * m->_31 + m->_41,
                       d.x * m->_12 + d.y * m->_22 + d.z * m->_32 + m->_42,
                       d.x * m->_13 + d.y * m->_23 + d.z * m->_33 + m->_43} +
            t.origin;
      } else {
        p = Transform(p - t.origin, m) + t.origin;
      }
    }
    return p;
  }

  // Two triangles: left-bottom, left-top, right-bottom and right-bottom,
  // left-top, right-top.
  static void Store(const plat::Vec3 (&c)[4], const cSprite* s, plat::Vertex* v) {
    const uint32_t colour = s->colour;
    const Vec2* uv = s->uv;
    v[0] = {c[0].x, c[0].y, c[0].z, colour, uv[0].x, uv[0].y};
    v[1] = {c[1].x, c[1].y, c[1].z, colour, uv[1].x, uv[1].y};
    v[2] = {c[2].x, c[2].y, c[2].z, colour, uv[2].x, uv[2].y};
    v[3] = v[2];
    v[4] = v[1];
    v[5] = {c[3].x, c[3].y, c[3].z, colour, uv[3].x, uv[3].y};
  }
};

// The loop's kept records with this writer (found by the loop through the
// writer's type).
[[gnu::noinline]] bool Kept(const ScalarWriter& writer, KeptVertices& keep, int k, bool placed, const cSprite* s,
                            plat::Vec3 base, bool zoomed, int written, int made, plat::Vertex* v, const Axes& axes) {
  return KeptBody(writer, keep, k, placed, s, base, zoomed, written, made, v, axes);
}

}  // namespace

LoopOut ScalarLoop(const LoopIn& in) { return VertexLoop<ScalarWriter>(in); }

}  // namespace spritevertex
