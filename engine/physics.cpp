#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"

namespace ml {

namespace {
bool bySerial(const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); }
bool inMask(const GameObject* o, uint32_t mask) { return (mask >> (o->collider().layer & 31)) & 1u; }
}  // namespace

// Bucket n holds the boxes that reach into the square [n - 0.5, n + 0.5).
int PhysicsIndex::bucketOf(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

PhysicsIndex::Box PhysicsIndex::boxOf(const GameObject* o) {
  const Vec3 p = o->position();
  const Collider& c = o->collider();
  return {p.x - c.halfWidth, p.y - c.halfHeight, p.x + c.halfWidth, p.y + c.halfHeight};
}

namespace {
void insertSorted(std::vector<GameObject*>& list, GameObject* object) {
  list.insert(std::upper_bound(list.begin(), list.end(), object, bySerial), object);
}
void eraseValue(CellLists& lists, int x, int y, GameObject* object) {
  if (std::vector<GameObject*>* list = lists.find(x, y)) std::erase(*list, object);
}
}  // namespace

void PhysicsIndex::insertInto(int cx, int cy, GameObject* object) { insertSorted(buckets_(cx, cy), object); }

void PhysicsIndex::eraseFrom(int cx, int cy, GameObject* object) { eraseValue(buckets_, cx, cy, object); }

void PhysicsIndex::noteStanding(Cell cell) {
  if (standingChanges_.size() < kMaxStandingChanges)
    standingChanges_.push_back(cell);
  else
    standingChangesLost_ = true;
}

bool PhysicsIndex::takeStandingChanges(std::vector<Cell>& out) {
  const bool complete = !standingChangesLost_;
  out.insert(out.end(), standingChanges_.begin(), standingChanges_.end());
  standingChanges_.clear();
  standingChangesLost_ = false;
  return complete;
}

const std::vector<GameObject*>& PhysicsIndex::standingOn(int x, int y) const { return standing_.at(x, y); }

void PhysicsIndex::add(GameObject* object) {
  if (entries_.count(object)) return moved(object);
  Entry e;
  e.cell = object->standingCell();
  insertSorted(standing_(e.cell.x, e.cell.y), object);
  noteStanding(e.cell);
  e.box = boxOf(object);
  e.cx0 = bucketOf(e.box.minX);
  e.cy0 = bucketOf(e.box.minY);
  e.cx1 = bucketOf(e.box.maxX);
  e.cy1 = bucketOf(e.box.maxY);
  for (int x = e.cx0; x <= e.cx1; ++x)
    for (int y = e.cy0; y <= e.cy1; ++y) insertInto(x, y, object);
  entries_.emplace(object, e);
}

void PhysicsIndex::remove(GameObject* object) {
  auto it = entries_.find(object);
  if (it == entries_.end()) return;
  const Entry& e = it->second;
  for (int x = e.cx0; x <= e.cx1; ++x)
    for (int y = e.cy0; y <= e.cy1; ++y) eraseFrom(x, y, object);
  eraseValue(standing_, e.cell.x, e.cell.y, object);
  noteStanding(e.cell);
  entries_.erase(it);
}

void PhysicsIndex::moved(GameObject* object) {
  auto it = entries_.find(object);
  if (it == entries_.end()) return add(object);
  Entry& e = it->second;
  if (const Cell cell = object->standingCell(); cell != e.cell) {
    eraseValue(standing_, e.cell.x, e.cell.y, object);
    insertSorted(standing_(cell.x, cell.y), object);
    noteStanding(e.cell);
    noteStanding(cell);
    e.cell = cell;
  }
  const Box box = boxOf(object);
  const int cx0 = bucketOf(box.minX), cy0 = bucketOf(box.minY);
  const int cx1 = bucketOf(box.maxX), cy1 = bucketOf(box.maxY);
  if (cx0 != e.cx0 || cy0 != e.cy0 || cx1 != e.cx1 || cy1 != e.cy1) {
    for (int x = e.cx0; x <= e.cx1; ++x)
      for (int y = e.cy0; y <= e.cy1; ++y) eraseFrom(x, y, object);
    for (int x = cx0; x <= cx1; ++x)
      for (int y = cy0; y <= cy1; ++y) insertInto(x, y, object);
    e.cx0 = cx0, e.cy0 = cy0, e.cx1 = cx1, e.cy1 = cy1;
  }
  e.box = box;
}

void PhysicsIndex::gather(float minX, float minY, float maxX, float maxY, uint32_t mask,
                          std::vector<GameObject*>& out) const {
  const int cx0 = bucketOf(minX), cy0 = bucketOf(minY), cx1 = bucketOf(maxX), cy1 = bucketOf(maxY);
  for (int x = cx0; x <= cx1; ++x)
    for (int y = cy0; y <= cy1; ++y) {
      for (GameObject* o : buckets_.at(x, y))
        if (inMask(o, mask)) out.push_back(o);
    }
  if (cx0 != cx1 || cy0 != cy1) {
    std::sort(out.begin(), out.end(), bySerial);
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
}

std::vector<GameObject*> PhysicsIndex::overlapCircle(Vec2 c, float r, uint32_t mask) const {
  std::vector<GameObject*> candidates;
  gather(c.x - r, c.y - r, c.x + r, c.y + r, mask, candidates);
  std::vector<GameObject*> out;
  out.reserve(candidates.size());
  for (GameObject* o : candidates) {
    const Box& b = entries_.at(o).box;
    const float nx = std::clamp(c.x, b.minX, b.maxX);
    const float ny = std::clamp(c.y, b.minY, b.maxY);
    const float dx = c.x - nx, dy = c.y - ny;
    if (dx * dx + dy * dy <= r * r) out.push_back(o);
  }
  return out;
}

std::vector<GameObject*> PhysicsIndex::overlapPointAll(Vec2 p, uint32_t mask) const {
  std::vector<GameObject*> candidates;
  gather(p.x, p.y, p.x, p.y, mask, candidates);
  std::vector<GameObject*> out;
  for (GameObject* o : candidates) {
    const Box& b = entries_.at(o).box;
    if (p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY) out.push_back(o);
  }
  return out;
}

GameObject* PhysicsIndex::overlapPoint(Vec2 p, uint32_t mask) const {
  GameObject* best = nullptr;
  for (GameObject* o : overlapPointAll(p, mask))
    if (!best || o->collider().hitPriority > best->collider().hitPriority) best = o;
  return best;
}

GameObject* PhysicsIndex::linecast(Vec2 a, Vec2 b, uint32_t mask) const {
  std::vector<GameObject*> candidates;
  gather(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), mask, candidates);
  GameObject* best = nullptr;
  float bestT = std::numeric_limits<float>::infinity();
  const float dx = b.x - a.x, dy = b.y - a.y;
  for (GameObject* o : candidates) {
    const Box& box = entries_.at(o).box;
    // Slab test of the segment a + t (b - a), t in [0, 1], against the box.
    float t0 = 0, t1 = 1;
    bool hit = true;
    for (int axis = 0; axis < 2 && hit; ++axis) {
      const float start = axis == 0 ? a.x : a.y;
      const float d = axis == 0 ? dx : dy;
      const float lo = axis == 0 ? box.minX : box.minY;
      const float hi = axis == 0 ? box.maxX : box.maxY;
      if (d == 0) {
        hit = start >= lo && start <= hi;
      } else {
        float ta = (lo - start) / d, tb = (hi - start) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        hit = t0 <= t1;
      }
    }
    if (hit && t0 < bestT) {
      bestT = t0;
      best = o;
    }
  }
  return best;
}

}  // namespace ml
