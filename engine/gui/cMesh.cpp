#include "engine/gui/cMesh.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "engine/core/cLog.h"
#include "engine/gui/MeshLog.h"
#include "engine/gui/cGUIManager.h"

cMesh* cMesh::Create(int group, int id, cTexture* texture, const Vec2& pos, const Vec2& size, int grid) {
  for (int i = 0; i < 4; ++i) cornerUV[i] = st.texCoords[i];
  if (grid <= 0) {
    LogErrorWithEvents(mesh_log::kBadGridSize);
    return this;
  }
  const auto release = [this] {
    cells.reset();
    sprites.reset();
    places.reset();
    placeUV.reset();
    indices.reset();
  };
  release();
  gridSize = 0;
  const size_t n = size_t(grid) * size_t(grid), points = size_t(grid + 1) * size_t(grid + 1);
  cells.reset(new (std::nothrow) cCell[n]);
  sprites.reset(new (std::nothrow) cSprite[n]);
  places.reset(new (std::nothrow) Vec3[points]);
  placeUV.reset(new (std::nothrow) Vec2[points]);
  indices.reset(new (std::nothrow) uint32_t[n * 6]);
  if (!cells || !sprites || !places || !placeUV || !indices) {
    const cLogLine& failed = cells ? mesh_log::kNoSprites : mesh_log::kNoCells;
    release();
    LogErrorWithEvents(failed);
    return this;
  }
  gridSize = grid;
  iGUIComponent::SetPosition(pos);
  iGUIComponent::SetSize(size);
  SetId(id);
  st.group = group;
  SetTexture(texture);
  Layout(true);
  for (size_t i = 0; i < n; ++i) {
    sprites[i].layer = group;
    sprites[i].corners = cells[i].corners;
  }
  return this;
}

// Lays the grid out flat from the position (plus the drawing offset when
// rebuilding): each vertex lies where the cells before it in its row and
// column end. The first layout also numbers the cells' vertices, gives each
// cell its share of the picture and lists the triangles.
void cMesh::Layout(bool full) {
  if (gridSize <= 0) return;
  const Vec2 origin = full ? st.position : st.position + st.offset;
  // A tween and an effect that both step a curve each frame place the mesh
  // twice at the same point: the second layout would give the same grid.
  if (!full && FlatLayoutHolds(origin)) return;
  shapeStamp = NextShapeStamp();
  vertexStamp = NextShapeStamp();
  cornersStale = true;
  flatLayoutHolds = true;
  flatOrigin = origin;
  flatSize = st.size;
  flatZ = st.z;
  float z = st.z;
  float w = st.size.x / float(gridSize), h = st.size.y / float(gridSize);
  float s = 1.0f / float(gridSize);
  cellsStale = true;
  cellOrigin = origin;
  cellWidth = w;
  cellHeight = h;
  // Every row has the first row's x, summed once; the rows after it copy
  // them, which leaves no chain of sums to wait on there.
  float y = origin.y, x = origin.x;
  for (int c = 0; c <= gridSize; ++c) {
    Place(0, c) = Vec3(x, y, z);
    x += w;
  }
  const Vec3* const first = &Place(0, 0);
  for (int r = 1; r <= gridSize; ++r) {
    y -= h;
    Vec3* const row = &Place(r, 0);
    for (int c = 0; c <= gridSize; ++c) row[c] = Vec3(first[c].x, y, z);
  }
  if (!full) return;
  sharedStale = true;
  const int row = gridSize + 1;
  static constexpr int kTriangles[6] = {0, 1, 2, 2, 1, 3};
  for (int r = 0; r < gridSize; ++r) {
    for (int c = 0; c < gridSize; ++c) {
      const int i = r * gridSize + c;
      cCell& cell = cells[i];
      cell.vertices[0] = (r + 1) * row + c;
      cell.vertices[1] = r * row + c;
      cell.vertices[2] = (r + 1) * row + c + 1;
      cell.vertices[3] = r * row + c + 1;
      for (int k = 0; k < 6; ++k) indices[size_t(i) * 6 + size_t(k)] = uint32_t(cell.vertices[kTriangles[k]]);
      float u = float(c) * s, v = float(r) * s;
      cSprite& sp = sprites[i];
      sp.uv[0] = Vec2(u, v + s);
      sp.uv[1] = Vec2(u, v);
      sp.uv[2] = Vec2(u + s, v + s);
      sp.uv[3] = Vec2(u + s, v);
    }
  }
}

// Compared bit for bit: a layout from -0 and one from +0 differ in a sign.
bool cMesh::FlatLayoutHolds(const Vec2& origin) const {
  const auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
  return flatLayoutHolds && same(origin.x, flatOrigin.x) && same(origin.y, flatOrigin.y) &&
         same(st.size.x, flatSize.x) && same(st.size.y, flatSize.y) && same(st.z, flatZ);
}

// The same sums as the layout's, so the same places to the bit.
void cMesh::SyncCells() const {
  if (!cellsStale) return;
  cellsStale = false;
  float y = cellOrigin.y;
  for (int r = 0; r < gridSize; ++r) {
    float x = cellOrigin.x;
    for (int c = 0; c < gridSize; ++c) {
      cCell& cell = cells[r * gridSize + c];
      cell.position = Vec2(x, y);
      cell.size = Vec2(cellWidth, cellHeight);
      x += cellWidth;
    }
    y -= cellHeight;
  }
}

void cMesh::SyncCorners() const {
  if (!cornersStale) return;
  cornersStale = false;
  for (int i = 0; i < gridSize * gridSize; ++i) {
    cCell& cell = cells[i];
    for (int k = 0; k < 4; ++k) cell.corners[k] = places[size_t(cell.vertices[k])];
  }
}

const cMesh::cCell* cMesh::GetCell(int index) const {
  if (index < 0 || index >= gridSize * gridSize) return nullptr;
  SyncCells();
  SyncCorners();
  return &cells[index];
}

D3DXVECTOR3 cMesh::OutOfGrid() {
  LogErrorWithEvents(mesh_log::kVertexOutOfGrid);
  return D3DXVECTOR3(0, 0, 0);
}

void cMesh::SetCellAlpha(int row, int col, float alpha) {
  if (row >= gridSize) { LogErrorWithEvents(mesh_log::kRowTooLarge); return; }
  if (col >= gridSize) { LogErrorWithEvents(mesh_log::kColumnTooLarge); return; }
  if (row < 0) { LogErrorWithEvents(mesh_log::kRowNegative); return; }
  if (col < 0) { LogErrorWithEvents(mesh_log::kColumnNegative); return; }
  float& now = cells[row * gridSize + col].alpha;
  if (std::bit_cast<uint32_t>(now) == std::bit_cast<uint32_t>(alpha)) return;  // the same, bit for bit
  now = alpha;
  sharedStale = true;
}

void cMesh::SetRowAlpha(int row, float alpha) {
  if (row < 0 || row >= gridSize) {
    LOG_ERROR_EVENTS();
    return;
  }
  cCell* const first = &cells[size_t(row) * size_t(gridSize)];
  const uint32_t bits = std::bit_cast<uint32_t>(alpha);
  uint32_t differ = 0;
  for (int c = 0; c < gridSize; ++c) differ |= std::bit_cast<uint32_t>(first[c].alpha) ^ bits;
  if (differ == 0) return;
  for (int c = 0; c < gridSize; ++c) first[c].alpha = alpha;
  sharedStale = true;
}

cTexture* cMesh::GetTexture() const {
  if (gridSize <= 0) {
    LogErrorWithEvents(mesh_log::kTextureWithoutGrid);
    return GetNullTexture();
  }
  return sprites[0].texture;
}

cMesh* cMesh::SetTexture(cTexture* texture) {
  bool picture = texture && texture->HasPicture();
  for (int i = 0; i < gridSize * gridSize; ++i) {
    cSprite& sp = sprites[i];
    sp.texture = texture;
    sp.colourOp = picture ? 4 : 3;
    if (picture) sp.colourArg1 = 2;
    sp.colourArg2 = 0;
  }
  return this;
}

namespace {

bool SameBits(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

}  // namespace

// Equal to the bit: the grid's vertices must be the ones each cell's quad
// would have.
void cMesh::CheckShared() {
  if (!sharedStale) return;
  sharedStale = false;
  const int n = gridSize * gridSize;
  alphaShared = true;
  for (int i = 1; i < n && alphaShared; ++i) alphaShared = SameBits(&cells[i].alpha, &cells[0].alpha, sizeof(float));
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 4; ++k) placeUV[size_t(cells[i].vertices[k])] = sprites[i].uv[k];
  uvShared = true;
  for (int i = 0; i < n && uvShared; ++i)
    for (int k = 0; k < 4; ++k)
      uvShared = uvShared && SameBits(&placeUV[size_t(cells[i].vertices[k])], &sprites[i].uv[k], sizeof(Vec2));
}

bool cMesh::DrawsAsGrid() {
  // Turned without a pivot, or in 3-D as a billboard, each cell turns about
  // its own centre; about a pivot, or tumbling corner by corner, every
  // vertex moves the same way in each of its cells.
  if (gridSize <= 0 || (st.rotated && !st.pivotSet) || (st.rotation3DOn && st.billboard)) return false;
  CheckShared();
  return alphaShared && uvShared;
}

void cMesh::Render() {
  float alpha = GetEffectiveAlpha();
  if (alpha <= 0.001f || gridSize <= 0) return;
  if (!DrawsAsGrid()) {
    RenderCells(alpha);
    return;
  }
  const uint32_t rgb = ColorFromFloats(0.0f, st.red, st.green, st.blue);
  const cSprite& first = sprites[0];  // every cell has the same states
  cSprite& sp = gridSprite;
  sp.texture = first.texture;
  sp.SetRenderStates(first.addressMode, first.srcBlend, first.destBlend, first.colourOp, first.colourArg1,
                     first.colourArg2);
  sp.filter = first.filter;
  sp.layer = first.layer;
  sp.billboard = st.billboard;
  sp.left = st.position.x;
  sp.top = st.position.y;
  sp.right = st.position.x + st.size.x;
  sp.bottom = st.position.y - st.size.y;
  sp.colour = ColorWithAlpha(alpha * cells[0].alpha, rgb);
  grid.places = places.get();
  grid.uv = placeUV.get();
  grid.vertexCount = (gridSize + 1) * (gridSize + 1);
  grid.indices = indices.get();
  grid.triangleCount = 2 * gridSize * gridSize;
  sp.corners = places.get();
  sp.grid = &grid;
  // As each cell would be turned (RenderCells).
  sp.rotation = st.rotated ? &st.rotationMatrix : nullptr;
  sp.pivot = st.rotated && st.pivotSet ? &st.rotationPivot : nullptr;
  if (st.rotation3DOn) {
    sp.transform3D = &st.rotation3D;
    sp.anchor3D = &st.pivot3D;
  }
  if (cGUIManager* manager = cGUIManager::GetInstance()) manager->QueueSprite(&sp);
}

void cMesh::RenderCells(float alpha) {
  SyncCells();
  SyncCorners();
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
  sharedStale = true;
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
