#pragma once

#include <string>
#include <vector>

#include "engine/part.h"
#include "engine/ref.h"
#include "rules/board_kinds.h"
#include "rules/board_registry.h"
#include "rules/building_type.h"

namespace ml {

class City;

// A wooden wall, a stone wall or a farm.
class Building : public PartOf<Building> {
 public:
  BuildingType type = BuildingType::Farm;  // set on the template

  static inline Ref<Building> lastBuildingCreated;

  static Building* newBuilding(BuildingType type, int team, int x, int y, City* city, bool payForIt, bool drawNewTile);
  static Routine newBuildingWithAnimation(BuildingType type, int team, int x, int y, City* city, bool payForIt,
                                          bool drawNewTile);
  // The buildings of `type` in the province of `city`, in the order they were made.
  static std::vector<Building*> getBuildingsByCity(const City* city, BuildingType type);
  static int countByCity(const City* city, BuildingType type);
  static int getBrushId(BuildingType type, int team);
  int getMaintenance() const;
  int getCost() const;

  void wake() override { buildings_.add(this); }
  void destroyed() override { buildings_.remove(this); }
  // Empties the registry: a new scene (or test) starts without buildings.
  static void resetRegistry() { buildings_.clear(); }

 private:
  // Every building made on the board and not yet gone (a template is none).
  static inline BoardRegistry<Building> buildings_{kinds::Building};
};

}  // namespace ml
