#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/cell_lists.h"
#include "engine/vec.h"

namespace ml {

class GameObject;

// Layer masks: bit n selects collider layer n.
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The shapes of all active objects with an enabled collider, indexed by grid cell so that
// cell, point and segment queries cost O(1) per cell. Results are in creation order.
class PhysicsIndex {
 public:
  void add(GameObject* object);
  void remove(GameObject* object);
  void moved(GameObject* object);  // after a position or shape change

  // Objects whose boxes overlap the circle.
  std::vector<GameObject*> overlapCircle(Vec2 centre, float radius, uint32_t mask = kAllLayers) const;
  // The object under the point: highest hit priority, then the oldest.
  GameObject* overlapPoint(Vec2 point, uint32_t mask = kAllLayers) const;
  // Every object under the point, in creation order.
  std::vector<GameObject*> overlapPointAll(Vec2 point, uint32_t mask = kAllLayers) const;
  // The first object (nearest to `from`) whose box the straight segment touches.
  GameObject* linecast(Vec2 from, Vec2 to, uint32_t mask = kAllLayers) const;
  // The objects standing on a cell (GameObject::standingCell), in creation order.
  const std::vector<GameObject*>& standingOn(int x, int y) const;

  size_t size() const { return entries_.size(); }

  // The cells whose standing objects changed since the last call (added, removed or moved onto
  // or off them), appended to `out` in no set order, maybe more than once; false when more
  // changed than were kept, and then any cell may have.
  bool takeStandingChanges(std::vector<Cell>& out);

 private:
  struct Box {
    float minX, minY, maxX, maxY;
  };
  struct Entry {
    Box box;
    int cx0, cy0, cx1, cy1;  // covered bucket range
    Cell cell;               // the cell it stands on
  };
  static int bucketOf(float v);
  static Box boxOf(const GameObject* object);
  void insertInto(int cx, int cy, GameObject* object);
  void eraseFrom(int cx, int cy, GameObject* object);
  void noteStanding(Cell cell);
  void gather(float minX, float minY, float maxX, float maxY, uint32_t mask, std::vector<GameObject*>& out) const;

  // Bucketed and standing objects per cell, each list in creation order.
  CellLists buckets_;
  CellLists standing_;
  std::unordered_map<const GameObject*, Entry> entries_;
  // Kept until asked for, up to a bound: a scene that never asks keeps no more.
  static constexpr size_t kMaxStandingChanges = 4096;
  std::vector<Cell> standingChanges_;
  bool standingChangesLost_ = false;
};

}  // namespace ml
