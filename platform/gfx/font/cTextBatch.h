#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gfx/Graphics.h"

namespace plat {

// Glyph quads of several text draws gathered for one vertex stream: six
// vertices a quad (two triangles, as the sprite batcher writes its
// sprites), in the order they were added, and the runs that can each be
// drawn with one call: consecutive quads of one texture and one filter.
class cTextBatch {
 public:
  struct Run {
    std::shared_ptr<iTexture> texture;
    int filter = TEXF_LINEAR;
    int firstVertex = 0;
    int vertexCount = 0;
  };

  void Clear() {
    vertices_.clear();
    runs_.clear();
    breakRun_ = true;
  }
  // The next quad starts a run of its own.
  void BreakRun() { breakRun_ = true; }
  // The filter of the quads added from now on.
  void SetFilter(int filter) { filter_ = filter; }
  // A quad of corners left-top, right-top, left-bottom, right-bottom.
  void AddQuad(const std::shared_ptr<iTexture>& texture, const Vertex corners[4]) {
    if (breakRun_ || runs_.empty() || runs_.back().texture != texture || runs_.back().filter != filter_) {
      runs_.push_back({texture, filter_, int(vertices_.size()), 0});
      breakRun_ = false;
    }
    // A frame of text adds thousands of these: one capacity check, then
    // plain appends.
    if (vertices_.capacity() - vertices_.size() < 6) vertices_.reserve(std::max<size_t>(384, vertices_.capacity() * 2));
    vertices_.push_back(corners[0]);
    vertices_.push_back(corners[1]);
    vertices_.push_back(corners[2]);
    vertices_.push_back(corners[2]);
    vertices_.push_back(corners[1]);
    vertices_.push_back(corners[3]);
    runs_.back().vertexCount += 6;
  }

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<Run>& Runs() const { return runs_; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  int filter_ = TEXF_LINEAR;
  bool breakRun_ = true;
};

}  // namespace plat
