// The pointer's shapes: each kind a player must tell apart at a glance (the
// plain arrow, a way on, stepping back, looking closer, taking, using a
// thing, using the held thing here) drawn as a light figure with a dark rim, so that it shows over
// a room of any colour.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tools/datakit/Makers.h"

namespace datakit {

namespace {

// A point of the shape's drawing, on a 64 x 64 grid that is scaled to the
// picture's size.
struct P {
  float x, y;
};

// One piece of a shape, given by its signed distance (negative inside).
// Pieces are laid on one after the other like cut-outs, each with its own
// rim, so that a finger in front of the fist still reads as a finger; a cut
// clears what lies inside it and rims the edge it leaves.
struct Piece {
  enum Kind { kPolygon, kCapsule, kRing } kind = kPolygon;
  std::vector<P> points;  // polygon corners; a capsule's two ends
  float radius = 0;       // capsule's half-width; ring's outer radius
  float inner = 0;        // ring's inner radius (0: a disc)
  bool cut = false;

  float Distance(P p) const {
    if (kind == kRing) {
      const float d = std::hypot(p.x - points[0].x, p.y - points[0].y);
      return inner > 0 ? std::max(d - radius, inner - d) : d - radius;
    }
    if (kind == kCapsule) return SegmentDistance(p, points[0], points[1]) - radius;
    float nearest = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const P a = points[i], b = points[j];
      nearest = std::min(nearest, SegmentDistance(p, a, b));
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
  }

  static float SegmentDistance(P p, P a, P b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    const float t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
  }
};

Piece Polygon(std::vector<P> points) {
  Piece piece;
  piece.points = std::move(points);
  return piece;
}

Piece Capsule(P a, P b, float radius) {
  Piece piece;
  piece.kind = Piece::kCapsule;
  piece.points = {a, b};
  piece.radius = radius;
  return piece;
}

Piece Disc(P centre, float radius, float inner = 0) {
  Piece piece;
  piece.kind = Piece::kRing;
  piece.points = {centre};
  piece.radius = radius;
  piece.inner = inner;
  return piece;
}

// A bold arrow pointing up, turned `degrees` clockwise about the middle and
// moved `step` units the way it points (the frames of its animation).
std::vector<Piece> Arrow(float degrees, float step) {
  const float a = degrees * 3.14159265f / 180.0f, s = std::sin(a), c = std::cos(a);
  std::vector<P> points = {{32, 6}, {56, 30}, {42, 30}, {42, 56}, {22, 56}, {22, 30}, {8, 30}};
  for (P& p : points) {
    const float x = p.x - 32, y = p.y - 32 - step;
    p = {32 + x * c - y * s, 32 + x * s + y * c};
  }
  return {Polygon(points)};
}

// A magnifying glass: a ring the room shows through, its handle to the
// lower right (to the lower left when mirrored).
std::vector<Piece> Look(int frame, bool mirrored) {
  const float m = mirrored ? -1.0f : 1.0f;
  const auto x = [m](float v) { return 32 + m * (v - 32); };
  const float grow = 0.75f * float(frame);
  return {Capsule({x(38), 34}, {x(54), 51}, 6), Disc({x(25), 20}, 18 + grow, 8 + grow)};
}

// An open hand, the index finger's tip at the top (taking), or the same
// hand with its fingers curled in (holding fast).
std::vector<Piece> Hand(bool closed) {
  const float top = closed ? 20 : 0;
  std::vector<Piece> pieces = {Capsule({21.5f, 31}, {21.5f, std::max(12.0f, top)}, 3.5f),
                               Capsule({28.5f, 31}, {28.5f, std::max(10.0f, top)}, 3.5f),
                               Capsule({35.5f, 31}, {35.5f, std::max(13.0f, top + 2)}, 3.5f),
                               Capsule({42.5f, 33}, {42.5f, std::max(19.0f, top + 5)}, 3.5f),
                               Capsule({closed ? 19.0f : 18.0f, 44}, {closed ? 14.0f : 7.0f, closed ? 34.0f : 29.0f}, 4.5f),
                               Polygon({{18, 28}, {46, 28}, {46, 44}, {41, 56}, {23, 56}, {18, 44}})};
  // The palm is laid last, over the fingers' roots; its rim is their knuckles.
  return pieces;
}

// A fist with its index finger pointing up (using a thing), or pressed down
// with short strokes about its tip (pressing it).
std::vector<Piece> Finger(bool pressed) {
  std::vector<Piece> pieces = {Capsule({25, 44}, {40, 44}, 13), Capsule({27, 37}, {46, 37}, 4),
                               Capsule({27, 46}, {46, 46}, 4), Capsule({13, 48}, {25, 40}, 5),
                               Capsule({19.5f, 36}, {19.5f, pressed ? 17.0f : 10.0f}, 5)};
  if (pressed) {
    pieces.push_back(Capsule({19.5f, 3}, {19.5f, 9}, 2));
    pieces.push_back(Capsule({8, 8}, {12, 12}, 2));
    pieces.push_back(Capsule({31, 8}, {27, 12}, 2));
  }
  return pieces;
}

// Using the held thing here: an arrow pointing down into an open tray,
// moving a little further in each frame. It shows the action, not a thing
// (a gear would read as "the gear goes here").
std::vector<Piece> UseHere(int frame) {
  const float s = 2.5f * float(frame);
  return {Capsule({9, 38}, {9, 56}, 3.5f), Capsule({9, 56}, {55, 56}, 3.5f), Capsule({55, 56}, {55, 38}, 3.5f),
          Polygon({{32, 46 + s}, {49, 27 + s}, {38, 27 + s}, {38, 4 + s}, {26, 4 + s}, {26, 27 + s}, {15, 27 + s}})};
}

// The plain pointer: an arrow whose tip is the picture's top-left corner,
// where the game puts the mouse.
std::vector<Piece> PlainArrow() {
  return {Polygon({{2, 2}, {2, 50}, {14, 39}, {23, 58}, {32, 54}, {23, 35}, {39, 35}})};
}

bool ShapeOf(const std::string& kind, int frame, std::vector<Piece>& pieces) {
  static const std::map<std::string, float> kWays = {{"north", 0},       {"northeast", 45}, {"east", 90},
                                                     {"southeast", 135}, {"south", 180},    {"southwest", 225},
                                                     {"west", 270},      {"northwest", 315}};
  const auto way = kWays.find(kind);
  if (way != kWays.end()) pieces = Arrow(way->second, 3.0f * float(frame));
  else if (kind == "arrow") pieces = PlainArrow();
  else if (kind == "look" || kind == "flippedlook") pieces = Look(frame, kind == "flippedlook");
  else if (kind == "hand" || kind == "grab") pieces = Hand(kind == "grab");
  else if (kind == "finger" || kind == "press") pieces = Finger(kind == "press");
  else if (kind == "use") pieces = UseHere(frame);
  else return false;
  return true;
}

}  // namespace

bool IsPointerKind(const std::string& kind) {
  std::vector<Piece> pieces;
  return ShapeOf(kind, 0, pieces);
}

void DrawPointer(Image& image, const std::string& kind, int frame, const int* rgb) {
  std::vector<Piece> pieces;
  if (!ShapeOf(kind, frame, pieces) || image.width <= 0 || image.height <= 0) return;
  const float size = float(std::min(image.width, image.height));
  const float scale = 64.0f / size;
  // The rim in grid units: two pixels on a 64-pixel pointer, not under one
  // and a half on a small one.
  const float rim = std::max(1.6f, 2.0f * size / 64.0f) * scale;
  const uint8_t light[3] = {uint8_t(rgb != nullptr ? rgb[0] : 236), uint8_t(rgb != nullptr ? rgb[1] : 232),
                            uint8_t(rgb != nullptr ? rgb[2] : 220)};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const P p{(float(x) + 0.5f) * scale, (float(y) + 0.5f) * scale};
      uint8_t* px = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
      for (const Piece& piece : pieces) {
        const float d = piece.Distance(p);
        if (piece.cut) {
          if (d < 0) px[0] = px[1] = px[2] = px[3] = 0;
          else if (d < rim && px[3] != 0) px[0] = px[1] = px[2] = 24;
          continue;
        }
        if (d >= 0) continue;
        const bool edge = d > -rim;
        for (int i = 0; i < 3; ++i) px[i] = edge ? 24 : light[i];
        px[3] = 255;
      }
    }
}

}  // namespace datakit
