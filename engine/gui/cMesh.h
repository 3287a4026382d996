#pragma once

#include <cstdint>
#include <memory>

#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/iGUIComponent.h"

// A picture cut into a square grid of cells whose corners can be moved one
// by one, so the picture bends, waves or sways. Each cell is drawn as its
// own quad from its own copy of its four corners; moving a grid vertex
// moves it in every cell that has it. Position, size, depth and offset
// changes lay the grid out flat again.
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
  D3DXVECTOR3 GetVertex(int row, int col) const;
  void SetVertex(int row, int col, float x, float y, float z);
  // Only the depth of a vertex: the grid's shape (SetVertex, layouts) is
  // left as it is, and so is its stamp.
  void SetVertexDepth(int row, int col, float z);
  // Changes whenever a vertex may have moved in x or y (a layout, or
  // SetVertex), to a number no mesh had before: effects that work out
  // tables from the vertices' places know when to work them out again.
  uint64_t GetShapeStamp() const { return shapeStamp; }
  void SetCellAlpha(int row, int col, float alpha);
  cTexture* GetTexture() const;
  cMesh* SetTexture(cTexture* texture);
  const cCell* GetCell(int index) const { return index >= 0 && index < gridSize * gridSize ? &cells[index] : nullptr; }
  const cSprite* GetCellSprite(int index) const {
    return index >= 0 && index < gridSize * gridSize ? &sprites[index] : nullptr;
  }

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
  void Layout(bool full);
  template <typename Set>
  void ForCornersOf(int row, int col, Set set);

  Vec2 cornerUV[4];
  int gridSize = 0;
  uint64_t shapeStamp = 0;
  std::unique_ptr<cCell[]> cells;
  std::unique_ptr<cSprite[]> sprites;
};
