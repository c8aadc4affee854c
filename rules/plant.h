#pragma once

#include <string>
#include <vector>

#include "engine/part.h"
#include "rules/board_kinds.h"
#include "rules/board_registry.h"
#include "rules/plant_type.h"

namespace ml {

class City;

// A bush or a gravestone: a piece of nobody that burdens the province it is charged to.
// Gravestones turn into bushes; bushes spread over free land.
class Plant : public PartOf<Plant> {
 public:
  int team = 0;                      // the side whose day start makes it grow; not an owner
  PlantType type = PlantType::Bush;  // set on the template

  // Creating a plant retires every other piece on its cell; `spareKnights` keeps knights.
  static Plant* newPlant(int x, int y, int team, City* city, PlantType type, bool spareKnights = false);
  static Plant* findPlantWithPosition(int x, int y);
  static std::vector<Plant*> getAllPlants();
  static void growPlants(int team);
  void killPlant();

  void wake() override { plants_.add(this); }
  void start() override;
  void destroyed() override;
  // Empties the registry: a new scene (or test) starts without plants.
  static void resetRegistry() { plants_.clear(); }

 private:
  // Every plant made on the board and not yet gone (a template is none).
  static inline BoardRegistry<Plant> plants_{kinds::Plant};
};

}  // namespace ml
