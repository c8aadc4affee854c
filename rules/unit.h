#pragma once

#include <functional>
#include <vector>

#include "engine/ref.h"
#include "rules/moving_object.h"

namespace ml {

class City;
class GameObject;

// A knight: level 1 to 4, a team, a province that pays its upkeep; acts once a day.
class Unit : public PartOf<Unit, MovingObject> {
 public:
  bool focus = false;
  bool moved = false;
  bool computerChecked = false;
  bool noGravestone = false;
  int team = 0;      // from the template
  int strength = 0;  // from the template
  bool quitting = false;

  static inline std::vector<Ref<Unit>> allUnits;
  static inline Ref<Unit> lastUnitCreated;

  static Unit* newUnit(int strength, int team, int x, int y, City* city, bool payForIt, bool moved);
  static Routine newUnitWithAnimation(int strength, int team, int x, int y, City* city, bool payForIt, bool moved,
                                      bool enforceLevelUpAnimation);
  static Routine showAnimation(const GameObject* effect, int x, int y);
  static std::vector<Unit*> getUnitsByTeam(int team);
  static std::vector<Unit*> getUnitsByCity(const City* city);
  // Calls `visit` with each of them in registry order; `visit` must not add or remove a knight.
  template <class Visit>
  static void forEachOfCity(const City* city, Visit&& visit) {
    for (auto& ref : allUnits)
      if (Unit* u = ref.get(); u && u->belongsTo(city)) visit(u);
  }
  static Unit* getUnitByPosition(int x, int y);
  static std::vector<Unit*> getUnitsByPosition(int x, int y);
  static Unit* getUnitByFocus();
  static Unit* getUnitByStrength(int strength, int team);
  static void setAllMoved(bool update, int team);
  static void removeFocusOnUnit();
  static void killAllUnitsInCity(const City* city);
  static void clearFieldForUnit(int x, int y, int team, City* city, int attackedByStrength);
  static bool checkForMerge(Unit* newUnit);
  static void updateUnitsList();

  void setMoved(bool update);
  void setFocus(bool update);
  void clickOnUnit();
  bool attemptMove(int xDir, int yDir, int targetX, int targetY, int team, std::function<void()> doAfter) override;
  void mergeUnits(int addStrength, bool mergeMoved);
  void killUnit();
  int getCost() const;
  int getMaintenance() const;

  int cellX() const;
  int cellY() const;

  void destroyed() override;
  void applicationQuit() override { quitting = true; }

 private:
  bool belongsTo(const City* city) const;  // its piece's capital is `city`
  bool removedWhileConfiguring_ = false;   // removal handling does nothing for it
};

// The knight a designed level draws on a tile: the level setup turns it into a knight piece.
class CarriedKnight : public PartOf<CarriedKnight> {
 public:
  int team = 1;
  int strength = 1;
};

}  // namespace ml
