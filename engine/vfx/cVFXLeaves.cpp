#include "engine/vfx/cVFXLeaves.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/core/cPointListFile.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cMesh.h"
#include "engine/render/cResourceManager.h"
#include "platform/system/Random.h"

namespace {

Vec2 Jittered(const Vec2& p, const Vec2& jitter) {
  float dx = RandomFloat(-0.25f, 0.25f) * jitter.x;
  float dy = RandomFloat(-0.25f, 0.25f) * jitter.y;
  return Vec2(p.x + dx, p.y + dy);
}

}  // namespace

cGUIMenu* cVFXLeaves::Menu() const {
  cGUIManager* manager = cGUIManager::GetInstance();
  return manager && menuId >= 0 ? manager->GetMenu(menuId) : nullptr;
}

cGUIMenu* cVFXLeaves::MenuWithFreeId(int id) const {
  cGUIMenu* menu = Menu();
  return menu && !menu->HasComponent(id) ? menu : nullptr;
}

// Found afresh on every use, so a menu deleted under the effect never
// leaves it holding freed components.
cMesh* cVFXLeaves::GetLeafMesh(int k) const {
  cGUIMenu* menu = Menu();
  if (!menu || k < 0 || k >= int(leaves.size())) return nullptr;
  std::vector<iGUIComponent*> meshes, pivots;
  FindLeaves(*menu, meshes, pivots);
  return meshes[size_t(k)] ? meshes[size_t(k)]->AsMesh() : nullptr;
}

cHotlink* cVFXLeaves::GetLeafPivot(int k) const {
  cGUIMenu* menu = Menu();
  if (!menu || k < 0 || k >= int(leaves.size())) return nullptr;
  std::vector<iGUIComponent*> meshes, pivots;
  FindLeaves(*menu, meshes, pivots);
  return pivots[size_t(k)] ? pivots[size_t(k)]->AsHotlink() : nullptr;
}

// Each leaf's mesh and pivot by the menu's own index of ids (the first of
// an id in drawing order): two look-ups a leaf cost less than a pass over
// every component of a room's menu. Nothing in a frame's walk over the
// leaves delivers an event (their falls end with none), so the frame's
// finds hold through it.
void cVFXLeaves::FindLeaves(cGUIMenu& menu, std::vector<iGUIComponent*>& meshes,
                            std::vector<iGUIComponent*>& pivots) const {
  const size_t count = leaves.size();
  meshes.assign(count, nullptr);
  pivots.assign(count, nullptr);
  for (size_t k = 0; k < count; ++k) {
    const int64_t id = int64_t(firstLeafId) + int64_t(k);
    if (id <= INT_MAX) meshes[k] = menu.GetComponent(int(id));
    if (id + kPivotIdOffset <= INT_MAX) pivots[k] = menu.GetComponent(int(id + kPivotIdOffset));
  }
}

void cVFXLeaves::FindLeavesKept() {
  const unsigned long long stamp = cGUIMenu::GetLookupStamp();
  if (stamp == foundStamp && foundLeaves == leaves.size()) return;
  const size_t count = leaves.size();
  meshesNow.assign(count, nullptr);
  pivotsNow.assign(count, nullptr);
  if (cGUIMenu* menu = Menu()) {
    std::vector<iGUIComponent*> meshes, pivots;
    FindLeaves(*menu, meshes, pivots);
    for (size_t k = 0; k < count; ++k) {
      meshesNow[k] = meshes[k] ? meshes[k]->AsMesh() : nullptr;
      pivotsNow[k] = pivots[k] ? pivots[k]->AsHotlink() : nullptr;
    }
  }
  foundStamp = stamp;
  foundLeaves = count;
}

void cVFXLeaves::Setup(int newMenuId, int firstId, cTexture* texture, const Vec2*, const Vec2& newJitter,
                       int divisor, float height) {
  running = false;
  animationTimer.Reset();
  leaves.clear();
  flatStamps.clear();
  foundStamp = 0;
  menuId = newMenuId;
  firstLeafId = firstId;
  jitter = newJitter;
  gridDivisor = divisor;
  if (gridDivisor < 1) {
    LOG_ERROR_EVENTS();  // the mesh resolution divides by it
    gridDivisor = 1;
  }
  waveHeight = height;
  cGUIMenu* menu = Menu();
  if (menuId < 0 || firstLeafId < 0 || !menu || menu->HasComponent(firstLeafId) ||
      menu->HasComponent(firstLeafId + kPivotIdOffset)) {
    LOG_ERROR_EVENTS();
    return;
  }
  SpawnLeaf(texture);
}

void cVFXLeaves::SpawnLeaf(cTexture* texture) {
  if (firstLeafId < 0) {
    LOG_ERROR_EVENTS();
    return;
  }
  if (int(leaves.size()) >= kMaxLeaves) {
    LOG_ERROR_EVENTS();  // the effect holds at most 100 leaves
    return;
  }
  const int id = firstLeafId + int(leaves.size());
  cGUIMenu* menu = MenuWithFreeId(id);
  if (!menu || menu->HasComponent(id + kPivotIdOffset)) {
    LOG_ERROR_EVENTS();
    return;
  }
  Vec2 pixels, world;
  if (texture) texture->GetPixelSize(&pixels);
  GetTextureWorldSize(&world, texture);
  int a = int(pixels.x) / gridDivisor;
  int b = int(world.y) / gridDivisor;
  int n = std::clamp((a + b) / 2, 2, 9);
  cGUIManager* manager = cGUIManager::GetInstance();
  cMesh* mesh = manager->AddMesh(menuId);
  mesh->Create(0, id, texture, Vec2(0, 0), world * leafScale, n);
  mesh->SetTextureFilter(2);
  mesh->SetBillboard(false);  // every corner follows the tumble
  mesh->SetVisible(false);
  cHotlink* pivot = manager->AddHotlink(menuId);
  pivot->Create(0, id + kPivotIdOffset, Vec2(0, 0), Vec2(0, 0));
  pivot->SetVisible(false);
  cLeafState leaf;
  leaf.id = id;
  leaf.spin[0] = RandomFloat(1.5f, 2.0f);
  if (plat::Rand() % 2 == 0) leaf.spin[0] = -leaf.spin[0];
  leaf.spin[1] = 0;
  leaf.spin[2] = RandomFloat(1.0f, 1.5f);
  if (plat::Rand() % 2 == 0) leaf.spin[2] = -leaf.spin[2];
  leaf.fallShare = RandomFloat(0.5f, 1.0f);
  leaves.push_back(leaf);
}

void cVFXLeaves::LoadPath(const wchar_t* file, const wchar_t* beginName, const wchar_t* endName) {
  cPointListFile& source =
      cResourceManager::GetInstance()->GetPointListFile(cResourceManager::ePointListReader::LeafPath);
  if (!source.OpenOrReport(file)) return;
  int n = 0;
  source.ReadSection(beginName, endName, [&](const Vec2& p) {
    if (n < 4) path[n] = p;
    ++n;
  });
  // A path is a curve of four points: fewer leave the rest where they were.
  if (n > 0 && n < 4) source.ReportDamage(L"Point list: fewer than the four points of a leaf path, in section", beginName);
}

void cVFXLeaves::SetLeafColor255(int r, int g, int b) {
  cGUIMenu* menu = Menu();
  if (!menu) return;
  std::vector<iGUIComponent*> meshes, pivots;
  FindLeaves(*menu, meshes, pivots);
  for (iGUIComponent* c : meshes)
    if (cMesh* mesh = c ? c->AsMesh() : nullptr) mesh->SetColor255(r, g, b);
}

void cVFXLeaves::Launch(const cLeafState& leaf) {
  cGUIMenu* menu = Menu();
  iGUIComponent* meshComponent = menu->GetComponent(leaf.id);
  iGUIComponent* pivot = menu->GetComponent(leaf.id + kPivotIdOffset);
  if (!meshComponent || !pivot) return;
  meshComponent->SetRotation3D(0, 0, 0, meshComponent->GetCenter3D());
  meshComponent->SetVisible(true);
  pivot->SetVisible(true);
  meshComponent->SetCenter(path[0]);
  pivot->SetCenter(path[0]);
  const float duration = leaf.fallShare * fallDuration;
  // The leaf and its pivot start and end together but wander apart between.
  for (iGUIComponent* c : {pivot, meshComponent}) {
    Vec2 p1 = Jittered(path[1], jitter);
    Vec2 p2 = Jittered(path[2], jitter);
    cGUITransform* t = c->GetTransform();
    if (!t) continue;
    t->MoveAlongCurve(path[0], p1, p2, path[3], duration, -1, 0, true, 0);
    t->UpdateCurveMove();
  }
}

void cVFXLeaves::Start() {
  animationTimer.Reset();
  if (menuId < 0 || firstLeafId < 0) return;
  cGUIMenu* menu = Menu();
  if (!menu || !menu->HasComponent(firstLeafId)) {
    LOG_ERROR_EVENTS();
  } else {
    for (const cLeafState& leaf : leaves) Launch(leaf);
  }
  running = true;
}

void cVFXLeaves::Stop() {
  running = false;
  cGUIMenu* menu = Menu();
  if (!menu) return;
  for (const cLeafState& leaf : leaves) {
    iGUIComponent* mesh = menu->GetComponent(leaf.id);
    iGUIComponent* pivot = menu->GetComponent(leaf.id + kPivotIdOffset);
    if (mesh) mesh->SetVisible(false);
    if (mesh && mesh->PeekTransform()) mesh->PeekTransform()->StopAll();
    if (pivot && pivot->PeekTransform()) pivot->PeekTransform()->StopAll();
  }
}

// Depth (sin(10 t + i j) + 1) · height for rows and columns 0 .. n − 1. The
// angle's clock part is wrapped, so that the sine stays on its fast path
// however long the fall runs; a product i j shared by several vertices (and
// by every leaf this frame) takes its sine once.
void cVFXLeaves::Wave(cMesh& mesh, float clockPhase, bool laidOutFlat, uint64_t& flatStamp) {
  const int n = mesh.GetGridSize();
  if (waveHeight == 0.0f) {
    // sin + 1 is never negative, so every depth is the height itself. A
    // leaf its fall has just laid out flat at that depth has it already,
    // and is left so: its layout then holds when its tween places it again.
    if (laidOutFlat && std::bit_cast<uint32_t>(mesh.GetZ()) == std::bit_cast<uint32_t>(waveHeight)) return;
    // Nor is a leaf whose vertices nothing has written since it last laid
    // them flat here (a leaf at rest after its fall): they hold these
    // depths, and writing them again would change nothing.
    if (flatStamp != 0 && mesh.GetVertexStamp() == flatStamp) return;
    const std::span<Vec3> places = mesh.EditVertices();
    const size_t row = size_t(n) + 1;
    if (places.size() < row * row) return;
    for (size_t i = 0; i < size_t(n); ++i)
      for (size_t j = 0; j < size_t(n); ++j) places[i * row + j].z = waveHeight;
    flatStamp = mesh.GetVertexStamp();
    return;
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const size_t product = size_t(i) * size_t(j);
      float sine;
      if (product < kWaveSines && sineKnown[product]) {
        sine = waveSines[product];
      } else {
        sine = std::sin(clockPhase + float(i * j));
        if (product < kWaveSines) {
          waveSines[product] = sine;
          sineKnown[product] = true;
        }
      }
      mesh.SetVertexDepth(i, j, (sine + 1) * waveHeight);
    }
}

void cVFXLeaves::Update() {
  waveTimer.Update();
  animationTimer.Update();
  if (running && leaves.empty()) return;
  if (running) {
    const float t = animationTimer.GetTime();
    animationTime = t;
    const bool wave = waveTimer.GetTime() > 0.01f;
    const float clockPhase = WrappedPhase(10.0f, t);
    sineKnown.fill(false);
    FindLeavesKept();
    flatStamps.resize(leaves.size(), 0);
    for (int k = 0; k < int(leaves.size()); ++k) {
      cLeafState& leaf = leaves[size_t(k)];
      for (int axis = 0; axis < 3; ++axis) leaf.angles[axis] = leaf.spin[axis] * t;
      cMesh* mesh = meshesNow[size_t(k)];
      cHotlink* pivot = pivotsNow[size_t(k)];
      if (!mesh || !pivot) continue;
      // A new shape stamp from the leaf's own step is a flat layout: its
      // place is all the step sets.
      const uint64_t stamp = mesh->GetShapeStamp();
      if (mesh->PeekTransform()) mesh->PeekTransform()->UpdateCurveMove();
      const bool laidOutFlat = mesh->GetShapeStamp() != stamp;
      if (pivot->PeekTransform()) pivot->PeekTransform()->UpdateCurveMove();
      // The leaf swings around a point that moves beside it.
      mesh->SetRotation3D(leaf.angles[0], leaf.angles[1], leaf.angles[2], pivot->GetCenter3D());
      if (wave) Wave(*mesh, clockPhase, laidOutFlat, flatStamps[size_t(k)]);
    }
  }
  if (waveTimer.GetTime() > 0.05f) waveTimer.Reset();
}
