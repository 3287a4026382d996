#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gfx/Graphics.h"

namespace plat {

// Glyph quads of several text draws gathered for one vertex stream: six
// vertices a quad (two triangles, as the sprite batcher writes its
// sprites), in the order they were added, and the runs that can each be
// drawn with one call: consecutive quads of one texture and one filter.
//
// The vertices can go straight where they are drawn from: Clear takes the
// place (a locked vertex buffer) and how many vertices fit there. Quads are
// written there while they fit; the first that does not moves what was
// written into the batch's own array, and that one and the rest go there
// too, for the caller to copy once it has made room.
class cTextBatch {
 public:
  struct Run {
    std::shared_ptr<iTexture> texture;
    int filter = TEXF_LINEAR;
    int firstVertex = 0;
    int vertexCount = 0;
  };

  // Starts again; the quads from now on go into `out` (room for `room`
  // vertices) while they fit, or into the batch's own array (`out` null).
  void Clear(Vertex* out = nullptr, int room = 0) {
    count_ = 0;
    runs_.clear();
    breakRun_ = true;
    if (out != nullptr && room > 0) {
      data_ = out;
      room_ = room;
      inOut_ = true;
    } else {
      data_ = own_.data();
      room_ = int(own_.size());
      inOut_ = false;
    }
  }
  // The next quad starts a run of its own.
  void BreakRun() { breakRun_ = true; }
  // The filter of the quads added from now on.
  void SetFilter(int filter) { filter_ = filter; }
  // A quad of corners left-top, right-top, left-bottom, right-bottom.
  // A frame of text adds thousands of these: two checks, then plain stores,
  // written out where the glyph's corners are made.
  [[gnu::always_inline]] void AddQuad(const std::shared_ptr<iTexture>& texture, const Vertex corners[4]) {
    Vertex* v = Next(texture);
    v[0] = corners[0];
    v[1] = corners[1];
    v[2] = corners[2];
    v[3] = corners[2];
    v[4] = corners[1];
    v[5] = corners[3];
  }
  // An upright quad from (x0, y0) to (x1, y1) at depth z, its texture from
  // (u0, v0) to (u1, v1), in one colour: each vertex stored from the values
  // themselves, with no corners put together in memory first (reading
  // those back whole waits for the stores of their parts).
  [[gnu::always_inline]] void AddRect(const std::shared_ptr<iTexture>& texture, float x0, float y0, float x1,
                                      float y1, float z, uint32_t colour, float u0, float v0, float u1, float v1) {
    Vertex* v = Next(texture);
    v[0] = {x0, y0, z, colour, u0, v0};
    v[1] = {x1, y0, z, colour, u1, v0};
    v[2] = {x0, y1, z, colour, u0, v1};
    v[3] = {x0, y1, z, colour, u0, v1};
    v[4] = {x1, y0, z, colour, u1, v0};
    v[5] = {x1, y1, z, colour, u1, v1};
  }

  // Room for `quads` quads of one texture (six vertices each, as AddQuad
  // writes them), counted in: the caller writes them all there at once.
  [[gnu::always_inline]] Vertex* AddQuads(const std::shared_ptr<iTexture>& texture, int quads) {
    return Next(texture, 6 * quads);
  }

  // The vertices added since Clear, VertexCount() of them: in the place
  // Clear gave while InPlace(), else in the batch's own array. Those in the
  // place are read through it, so only while it is still there.
  const Vertex* Vertices() const { return data_; }
  int VertexCount() const { return count_; }
  bool InPlace() const { return inOut_; }
  // How many vertices the batch's own array holds.
  size_t OwnRoom() const { return own_.size(); }
  const std::vector<Run>& Runs() const { return runs_; }

 private:
  // Where the next `vertices` vertices (a quad's six, or several quads') go,
  // counted in.
  [[gnu::always_inline]] Vertex* Next(const std::shared_ptr<iTexture>& texture, int vertices = 6) {
    if (breakRun_ || runs_.back().texture != texture || runs_.back().filter != filter_) StartRun(texture);
    if (room_ - count_ < vertices) MakeRoom(vertices);
    Vertex* v = data_ + count_;
    count_ += vertices;
    runs_.back().vertexCount += vertices;
    return v;
  }
  [[gnu::noinline]] void StartRun(const std::shared_ptr<iTexture>& texture) {
    runs_.push_back({texture, filter_, count_, 0});
    breakRun_ = false;
  }
  // Room for `vertices` more.
  [[gnu::noinline]] void MakeRoom(int vertices) {
    if (inOut_) {
      // Out of room in the place: what was written there moves here, into
      // an array that holds it and as much again. Its size follows the
      // largest frame of text, however many frames outgrow their place.
      const size_t wanted = std::max<size_t>(384, size_t(count_) * 2 + size_t(vertices));
      if (own_.size() < wanted) own_.resize(wanted);
      if (count_ > 0) std::memcpy(own_.data(), data_, size_t(count_) * sizeof(Vertex));
      inOut_ = false;
    } else {
      own_.resize(std::max<size_t>({384, size_t(count_) + size_t(vertices), own_.size() * 2}));
    }
    data_ = own_.data();
    room_ = int(own_.size());
  }

  std::vector<Vertex> own_;  // its size is the room; count_ of them in use
  Vertex* data_ = nullptr;
  int room_ = 0;
  int count_ = 0;
  bool inOut_ = false;
  std::vector<Run> runs_;
  int filter_ = TEXF_LINEAR;
  bool breakRun_ = true;
};

}  // namespace plat
