#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/iGUIComponent.h"

// A picture cut into a square grid of cells whose corners can be moved one
// by one, so the picture bends, waves or sways. The grid keeps one place
// per vertex; a cell's corners are those of its four vertices. It is drawn
// as one grid record (its vertices written once, one indexed draw) while
// every cell shows the same alpha and each vertex has one texture
// coordinate in all its cells, and otherwise, or when turned, as a quad a
// cell, each from its own corners. Both draw the same triangles from the
// same vertices. Position, size, depth and offset changes lay the grid out
// flat again.
class cMesh : public iGUIComponent {
 public:
  struct cCell {
    float alpha = 1;
    Vec2 position;
    Vec2 size;
    D3DXVECTOR3 corners[4];  // left-bottom, left-top, right-bottom, right-top
    int vertices[4] = {-1, -1, -1, -1};
  };

  cMesh* Create(int group, int id, cTexture* texture, const Vec2& pos, const Vec2& size, int gridSize);
  int GetGridSize() const { return gridSize; }
  // Vertices are rows and columns 0 .. n of a grid of n cells; one out of
  // the grid is logged, reads as 0 and is not set. (Effects move every
  // vertex every frame: these are inline.)
  D3DXVECTOR3 GetVertex(int row, int col) const {
    if (!InGrid(row, col)) return OutOfGrid();
    return places[Number(row, col)];
  }
  void SetVertex(int row, int col, float x, float y, float z) {
    if (!InGrid(row, col)) {
      OutOfGrid();
      return;
    }
    Vec3& place = places[Number(row, col)];
    const bool moved = place.x != x || place.y != y;
    place = Vec3(x, y, z);
    cornersStale = true;
    flatLayoutHolds = false;
    vertexStamp = NextShapeStamp();
    if (moved) shapeStamp = NextShapeStamp();
  }
  // Only the depth of a vertex: the grid's shape (SetVertex, layouts) is
  // left as it is, and so is its stamp.
  void SetVertexDepth(int row, int col, float z) {
    if (!InGrid(row, col)) {
      OutOfGrid();
      return;
    }
    places[Number(row, col)].z = z;
    cornersStale = true;
    flatLayoutHolds = false;
    vertexStamp = NextShapeStamp();
  }
  // Every vertex, row by row ((n + 1)^2; empty without a grid), for an
  // effect that moves many of them each frame without a call a vertex.
  // Taking them marks the cells' corners stale; an effect that moved any
  // vertex in x or y calls ShapeChanged afterwards.
  std::span<Vec3> EditVertices() {
    cornersStale = true;
    flatLayoutHolds = false;
    vertexStamp = NextShapeStamp();
    return {places.get(), gridSize > 0 ? size_t(gridSize + 1) * size_t(gridSize + 1) : 0};
  }
  void ShapeChanged() { shapeStamp = NextShapeStamp(); }
  // Every vertex, row by row, to read (the stamps are left as they are).
  std::span<const Vec3> GetVertices() const {
    return {places.get(), gridSize > 0 ? size_t(gridSize + 1) * size_t(gridSize + 1) : 0};
  }
  // Changes whenever a vertex may have moved in x or y (a layout, or
  // SetVertex), to a number no mesh had before: effects that work out
  // tables from the vertices' places know when to work them out again.
  uint64_t GetShapeStamp() const { return shapeStamp; }
  // Changes whenever any vertex may have been written, depth included (a
  // layout, SetVertex, SetVertexDepth, EditVertices), to a number no mesh
  // had before: an effect that read it right after its own write knows,
  // while it holds, that the vertices are still as it left them.
  uint64_t GetVertexStamp() const { return vertexStamp; }
  void SetCellAlpha(int row, int col, float alpha);
  // Every cell of one row: one check of the row, and nothing written (nor
  // the shared alpha looked at again) when each cell has those bits already.
  void SetRowAlpha(int row, float alpha);
  cTexture* GetTexture() const;
  cMesh* SetTexture(cTexture* texture);
  const cCell* GetCell(int index) const;
  const cSprite* GetCellSprite(int index) const {
    return index >= 0 && index < gridSize * gridSize ? &sprites[index] : nullptr;
  }
  // Whether the next Render queues the one grid record (else a quad a cell).
  bool DrawsAsGrid();

  void Render() override;
  using iGUIComponent::SetRenderStates;
  void SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                       int colorArg2) override;
  void SetTextureFilter(int filter) override;
  void SetTexCoord(int corner, const Vec2& uv) override;
  void SetOffset(const Vec2& v, bool permanent) override;
  iGUIComponent* SetPosition(const Vec2& pos) override;
  iGUIComponent* SetSize(const Vec2& size) override;
  iGUIComponent* SetZ(float z) override;
  cMesh* AsMesh() override { return this; }

 private:
  bool InGrid(int row, int col) const {
    return gridSize > 0 && unsigned(row) <= unsigned(gridSize) && unsigned(col) <= unsigned(gridSize);
  }
  size_t Number(int row, int col) const { return size_t(row) * size_t(gridSize + 1) + size_t(col); }
  static D3DXVECTOR3 OutOfGrid();  // logs
  // Shape stamps of every mesh come from one count, so that a mesh made
  // where another was deleted never shows a stamp an effect has seen.
  static uint64_t NextShapeStamp() { return ++lastShapeStamp; }
  static inline uint64_t lastShapeStamp = 0;
  void Layout(bool full);
  // Whether the grid still lies exactly as a flat layout from these would
  // put it (nothing moved a vertex since), so that laying it out again from
  // the same place, size and depth can be left out.
  bool FlatLayoutHolds(const Vec2& origin) const;
  Vec3& Place(int row, int col) { return places[Number(row, col)]; }
  // Copies the vertices' places into the cells' corners when they moved.
  void SyncCorners() const;
  // Works out the cells' places and sizes from the last layout when it
  // has not been done since (they are read only to draw cell by cell).
  void SyncCells() const;
  // Works out again whether the cells agree on alpha and texture
  // coordinates, and the grid's coordinates when they do.
  void CheckShared();
  void RenderCells(float alpha);

  Vec2 cornerUV[4];
  int gridSize = 0;
  uint64_t shapeStamp = 0;
  uint64_t vertexStamp = 0;
  std::unique_ptr<Vec3[]> places;       // (gridSize + 1)^2, row by row
  std::unique_ptr<Vec2[]> placeUV;      // the same, while the cells agree on them
  std::unique_ptr<uint32_t[]> indices;  // six a cell: corners 0 1 2, 2 1 3
  mutable std::unique_ptr<cCell[]> cells;
  mutable bool cornersStale = false;
  // The last layout's origin and cell size, which the cells' places and
  // sizes follow: laid out in SyncCells while cellsStale.
  mutable bool cellsStale = false;
  Vec2 cellOrigin;
  float cellWidth = 0, cellHeight = 0;
  bool sharedStale = true;  // an alpha or texture coordinate changed
  bool uvShared = false, alphaShared = false;
  // What the last layout laid the grid out from; valid while
  // flatLayoutHolds (every write to a vertex clears it).
  bool flatLayoutHolds = false;
  Vec2 flatOrigin, flatSize;
  float flatZ = 0;
  std::unique_ptr<cSprite[]> sprites;
  cSprite gridSprite;
  cSpriteGrid grid;
};
