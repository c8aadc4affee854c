#pragma once

#include <string>
#include <vector>

#include "engine/part.h"
#include "engine/ref.h"
#include "rules/board_kinds.h"
#include "rules/board_registry.h"

namespace ml {

class Area;

// The capital of a province: its treasury. Holds the money and the income per day, pays for
// purchases, receives the income at the start of its team's day and carries a few values for the
// computer opponent.
class City : public PartOf<City> {
 public:
  enum class status { Defend4 = 0, Defend = 1, Expand = 2, Attack = 3 };

  int team = 0;  // preset on the team's capital template
  int money = 0;
  int income = 0;
  bool quitting = false;
  status cityStatus = status::Expand;
  int underAttackByStrength = 0;
  int dangerLevel = 0;
  bool needFarm = false;
  bool citySave = true;
  // The income the last re-partition set, as the cells it updated alone since have changed it.
  int settledIncome = 0;

  static City* newCity(int x, int y, int team, int money);
  void destroyCity();
  void addMoney(int addMoney);
  void addIncome(int addIncome);
  void refreshButton();
  static void setCurrentCity(City* city);
  // The capitals of `team` on the board, in the order they were made.
  static std::vector<City*> getCitiesByTeam(int team);
  // Calls `visit` with each of them in that order; `visit` must not make or remove a capital.
  template <class Visit>
  static void forEachOfTeam(int team, Visit&& visit) {
    capitals_.forEach([&](City* c) {
      if (c->team == team) visit(c);
    });
  }
  static bool teamHasCapital(int team);
  static City* getCityByPosition(int x, int y);
  static City* setCityRandomInProvince(const std::vector<Area*>& list, int team);
  void updateMoney();
  static void showIncomeInfo(int x, int y, int amount, const std::string& key);
  static void checkPulseCities();
  static void deactivateCitiesPulse();
  bool hasCityEnoughMoneyForMerge(int strength1, int strength2) const;

  int cellX() const;
  int cellY() const;
  void setPulse(bool on);

  void wake() override;
  void destroyed() override;
  void applicationQuit() override { quitting = true; }

  // Empties the registry: a new scene (or test) starts without capitals.
  static void resetRegistry() { capitals_.clear(); }

 private:
  // Every capital made on the board and not yet gone (a template is none).
  static inline BoardRegistry<City> capitals_{kinds::City};
};

}  // namespace ml
