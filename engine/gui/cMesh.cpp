#include "engine/gui/cMesh.h"

#include <algorithm>
#include <new>

#include "engine/core/cLog.h"
#include "engine/gui/cGUIManager.h"

namespace {

// Shape stamps of every mesh come from one count, so that a mesh made
// where another was deleted never shows a stamp an effect has seen.
uint64_t lastShapeStamp = 0;

}  // namespace

cMesh* cMesh::Create(int group, int id, cTexture* texture, const Vec2& pos, const Vec2& size, int grid) {
  for (int i = 0; i < 4; ++i) cornerUV[i] = st.texCoords[i];
  if (grid <= 0) {
    LOG_ERROR_EVENTS();
    return this;
  }
  cells.reset();
  sprites.reset();
  gridSize = 0;
  size_t n = size_t(grid) * size_t(grid);
  cells.reset(new (std::nothrow) cCell[n]);
  if (!cells) {
    LOG_ERROR_EVENTS();
    return this;
  }
  sprites.reset(new (std::nothrow) cSprite[n]);
  if (!sprites) {
    cells.reset();
    LOG_ERROR_EVENTS();
    return this;
  }
  gridSize = grid;
  iGUIComponent::SetPosition(pos);
  iGUIComponent::SetSize(size);
  st.id = id;
  st.group = group;
  SetTexture(texture);
  Layout(true);
  for (size_t i = 0; i < n; ++i) {
    sprites[i].layer = group;
    sprites[i].corners = cells[i].corners;
  }
  return this;
}

// Lays the cells out flat from the position (plus the drawing offset when
// rebuilding). The first layout also numbers the vertices and gives each
// cell its share of the picture.
void cMesh::Layout(bool full) {
  if (gridSize <= 0) return;
  shapeStamp = ++lastShapeStamp;
  Vec2 origin = full ? st.position : st.position + st.offset;
  float z = st.z;
  float w = st.size.x / float(gridSize), h = st.size.y / float(gridSize);
  float s = 1.0f / float(gridSize);
  Vec2 a = origin;
  for (int r = 0; r < gridSize; ++r) {
    for (int c = 0; c < gridSize; ++c) {
      cCell& cell = cells[r * gridSize + c];
      cell.position = a;
      cell.size = Vec2(w, h);
      cell.corners[0] = D3DXVECTOR3(a.x, a.y - h, z);
      cell.corners[1] = D3DXVECTOR3(a.x, a.y, z);
      cell.corners[2] = D3DXVECTOR3(a.x + w, a.y - h, z);
      cell.corners[3] = D3DXVECTOR3(a.x + w, a.y, z);
      if (full) {
        int row = gridSize + 1;
        cell.vertices[0] = (r + 1) * row + c;
        cell.vertices[1] = r * row + c;
        cell.vertices[2] = (r + 1) * row + c + 1;
        cell.vertices[3] = r * row + c + 1;
        float u = float(c) * s, v = float(r) * s;
        cSprite& sp = sprites[r * gridSize + c];
        sp.uv[0] = Vec2(u, v + s);
        sp.uv[1] = Vec2(u, v);
        sp.uv[2] = Vec2(u + s, v + s);
        sp.uv[3] = Vec2(u + s, v);
      }
      a.x += w;
    }
    a.x = origin.x;
    a.y -= h;
  }
}

D3DXVECTOR3 cMesh::GetVertex(int row, int col) const {
  if (row < 0 || col < 0 || row > gridSize || col > gridSize || gridSize <= 0) {
    LOG_ERROR_EVENTS();
    return D3DXVECTOR3(0, 0, 0);
  }
  const cCell& cell = cells[std::max(row - 1, 0) * gridSize + std::max(col - 1, 0)];
  int number = row * (gridSize + 1) + col;
  for (int k = 0; k < 4; ++k)
    if (cell.vertices[k] == number) return cell.corners[k];
  return D3DXVECTOR3(0, 0, 0);
}

// A vertex is a corner of up to four cells: the right-top of the cell below
// and to its left, the left-top of the one below and to its right, and so
// on (cells and their corners as Layout numbers them).
template <typename Set>
void cMesh::ForCornersOf(int row, int col, Set set) {
  const auto corner = [&](int r, int c, int k) {
    if (r >= 0 && c >= 0 && r < gridSize && c < gridSize) set(cells[r * gridSize + c].corners[k]);
  };
  corner(row, col, 1);          // left-top of the cell it starts
  corner(row, col - 1, 3);      // right-top of the cell to its left
  corner(row - 1, col, 0);      // left-bottom of the cell above
  corner(row - 1, col - 1, 2);  // right-bottom of the cell above and left
}

void cMesh::SetVertex(int row, int col, float x, float y, float z) {
  if (row < 0 || col < 0 || row > gridSize || col > gridSize || gridSize <= 0) {
    LOG_ERROR_EVENTS();
    return;
  }
  const D3DXVECTOR3 at(x, y, z);
  bool moved = false;
  ForCornersOf(row, col, [&at, &moved](D3DXVECTOR3& corner) {
    moved = moved || corner.x != at.x || corner.y != at.y;
    corner = at;
  });
  if (moved) shapeStamp = ++lastShapeStamp;
}

void cMesh::SetVertexDepth(int row, int col, float z) {
  if (row < 0 || col < 0 || row > gridSize || col > gridSize || gridSize <= 0) {
    LOG_ERROR_EVENTS();
    return;
  }
  ForCornersOf(row, col, [z](D3DXVECTOR3& corner) { corner.z = z; });
}

void cMesh::SetCellAlpha(int row, int col, float alpha) {
  if (row >= gridSize) { LOG_ERROR_EVENTS(); return; }
  if (col >= gridSize) { LOG_ERROR_EVENTS(); return; }
  if (row < 0) { LOG_ERROR_EVENTS(); return; }
  if (col < 0) { LOG_ERROR_EVENTS(); return; }
  cells[row * gridSize + col].alpha = alpha;
}

cTexture* cMesh::GetTexture() const {
  if (gridSize <= 0) {
    LOG_ERROR_EVENTS();
    return GetNullTexture();
  }
  return sprites[0].texture;
}

cMesh* cMesh::SetTexture(cTexture* texture) {
  bool picture = texture && texture->GetD3DTexture();
  for (int i = 0; i < gridSize * gridSize; ++i) {
    cSprite& sp = sprites[i];
    sp.texture = texture;
    sp.colourOp = picture ? 4 : 3;
    if (picture) sp.colourArg1 = 2;
    sp.colourArg2 = 0;
  }
  return this;
}

void cMesh::Render() {
  float alpha = GetEffectiveAlpha();
  if (alpha <= 0.001f || gridSize <= 0) return;
  cGUIManager* manager = cGUIManager::GetInstance();
  const uint32_t rgb = ColorFromFloats(0.0f, st.red, st.green, st.blue);
  // Cells mostly share one alpha: its colour is worked out again only when
  // a cell's alpha differs from the cell before.
  float colourAlpha = cells[0].alpha;
  uint32_t colour = ColorWithAlpha(alpha * colourAlpha, rgb);
  for (int i = 0; i < gridSize * gridSize; ++i) {
    cSprite& sp = sprites[i];
    const cCell& cell = cells[i];
    sp.billboard = st.billboard;
    sp.left = cell.position.x;
    sp.top = cell.position.y;
    sp.right = cell.position.x + cell.size.x;
    sp.bottom = cell.position.y - cell.size.y;
    if (cell.alpha != colourAlpha) {
      colourAlpha = cell.alpha;
      colour = ColorWithAlpha(alpha * colourAlpha, rgb);
    }
    sp.colour = colour;
    sp.rotation = st.rotated ? &st.rotationMatrix : nullptr;
    sp.pivot = st.rotated && st.pivotSet ? &st.rotationPivot : nullptr;
    if (st.rotation3DOn) {
      sp.transform3D = &st.rotation3D;
      sp.anchor3D = &st.pivot3D;
    }
    if (manager) manager->QueueSprite(&sp);
  }
}

void cMesh::SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                            int colorArg2) {
  for (int i = 0; i < gridSize * gridSize; ++i) {
    sprites[i].SetRenderStates(addressMode, srcBlend, destBlend, colorOp, colorArg1, colorArg2);
  }
}

void cMesh::SetTextureFilter(int filter) {
  for (int i = 0; i < gridSize * gridSize; ++i) sprites[i].filter = filter;
}

// A change of one corner moves that corner in every cell by the same
// amount, so a scroll of all four scrolls the whole picture.
void cMesh::SetTexCoord(int corner, const Vec2& uv) {
  corner = std::clamp(corner, 0, 3);
  Vec2 delta = uv - cornerUV[corner];
  cornerUV[corner] = uv;
  for (int i = 0; i < gridSize * gridSize; ++i) sprites[i].uv[corner] = sprites[i].uv[corner] + delta;
}

void cMesh::SetOffset(const Vec2& v, bool permanent) {
  iGUIComponent::SetOffset(v, permanent);
  if (!permanent) Layout(false);
}

iGUIComponent* cMesh::SetPosition(const Vec2& pos) {
  iGUIComponent::SetPosition(pos);
  Layout(false);
  return this;
}

iGUIComponent* cMesh::SetSize(const Vec2& size) {
  iGUIComponent::SetSize(size);
  Layout(false);
  return this;
}

iGUIComponent* cMesh::SetZ(float z) {
  iGUIComponent::SetZ(z);
  Layout(false);
  return this;
}
