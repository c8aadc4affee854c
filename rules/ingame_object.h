#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/kind.h"
#include "engine/part.h"
#include "engine/ref.h"

namespace ml {

class City;
class ShieldAnimation;

// The common part of every piece on the board (knight, capital, wall, farm, bush, gravestone),
// the piece registry and the per-cell queries.
class IngameObject : public PartOf<IngameObject> {
 public:
  int strength = 0;
  int team = 0;
  bool protectNeighbourField = false;
  int cost = 0;
  int income = 0;
  Ref<City> city;
  bool incomeAdded = false;

  // Every registered piece, in registration order.
  static inline std::vector<Ref<IngameObject>> allPieces;

  // --- registry and cell queries ---
  void updateIngameObject(int x, int y, int tileId, int brushId, int myTeam, City* myCity, bool drawNewTile,
                          bool spareKnights = false);
  void updateIngameObject(int myTeam, City* myCity);
  void killOtherIngameObjectsAtPosition(bool spareKnights = false);
  void killIngameObject(bool destroyTile);
  static void destroyAllPieces();
  static IngameObject* getIngameObjectAtPosition(int x, int y);
  static std::vector<IngameObject*> getIngameObjectsAtPosition(int x, int y);
  static std::vector<IngameObject*> getIngameObjectsByName(const std::string& name);
  static IngameObject* getIngameObjectsByPositionAndTag(float x, float y, Kind kind);

  // The cell of the piece: its position truncated towards zero.
  int cellX() const;
  int cellY() const;
  Kind kind() const { return gameObject().kind(); }
  bool isKind(Kind kind) const { return this->kind() == kind; }

  bool registered() const { return registered_; }  // in allPieces

  void destroyed() override;

 private:
  void removeFromPool();
  void noteChange() const;   // for the next re-partition
  bool registered_ = false;  // in allPieces
};

}  // namespace ml
