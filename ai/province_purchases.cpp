#include "ai/province_purchases.h"

#include <algorithm>

#include "ai/computer_player.h"
#include "ai/knight_moves.h"
#include "ai/province_survey.h"
#include "ai/strategy_map.h"
#include "engine/engine.h"
#include "presentation/camera_control.h"
#include "rules/area.h"
#include "rules/building.h"
#include "rules/city.h"
#include "rules/computer_opponent.h"
#include "rules/defence_rule.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/level_board.h"
#include "rules/unit.h"

namespace ml {

namespace {
int playingTeam() {
  const GameBoard* board = GameBoard::gameboard.get();
  return board ? board->currentTeam : 0;
}

const IngameObject* buildingTemplate(BuildingType type) {
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board) return nullptr;
  const GameObject* templ = type == BuildingType::Wall1   ? board->wall1Template.get()
                            : type == BuildingType::Wall2 ? board->wall2Template.get()
                                                          : board->farmTemplate.get();
  return templ ? templ->get<IngameObject>() : nullptr;
}
int buildingCost(BuildingType type) {
  const IngameObject* piece = buildingTemplate(type);
  return piece ? piece->cost : 0;
}
int buildingStrength(BuildingType type) {
  const IngameObject* piece = buildingTemplate(type);
  return piece ? piece->strength : 0;
}
int farmsOf(const City& city) { return Building::countByCity(&city, BuildingType::Farm); }

// The camera's glide to a cell before a purchase, when the camera follows the play (a finished
// handle otherwise).
RoutineHandle glideTo(bool follow, int x, int y) {
  CameraControl* camera = follow ? CameraControl::cameraControl.get() : nullptr;
  if (!camera) return {};
  return camera->startRoutine(camera->goToPositionRoutine(x, y, nullptr));
}

// The cells where a knight of strength `s` may be bought for a province: a cell of the province
// that a strength-1 knight may stand on, and each neighbour that a strength-s knight may enter.
std::vector<StrategyMapField*> knightCandidates(StrategyMap& map, const City& city, int s) {
  std::vector<StrategyMapField*> out;
  const int width = map.mapMaxX - map.mapMinX + 1, height = map.mapMaxY - map.mapMinY + 1;
  // Per cell: taken, or found closed to a strength-s knight of the capital's team (a neighbour
  // of several cells of the province is judged once).
  constexpr char kTaken = 1, kClosedToS = 2;
  std::vector<char> marks(static_cast<size_t>(std::max(0, width * height)), 0);
  const int mergeLimit = StrategyMapField::mergeLimit();  // the same for every cell of the run
  Area::forEachOfCity(&city, [&](const Area* land) {
    const int x0 = land->cellX(), y0 = land->cellY();
    // The cell itself for a strength-1 knight, then its neighbours in the game's numbering.
    const Cell offered[5] = {{x0, y0}, {x0 - 1, y0}, {x0 + 1, y0}, {x0, y0 - 1}, {x0, y0 + 1}};
    for (int i = 0; i < 5; ++i) {
      const int x = offered[i].x, y = offered[i].y;
      if (!map.isWorldPositionInWorld(x, y)) continue;
      char& mark = marks[static_cast<size_t>((x - map.mapMinX) * height + (y - map.mapMinY))];
      const bool judgedOnce = i > 0 && land->team == city.team;
      if (mark & (judgedOnce ? kTaken | kClosedToS : kTaken)) continue;
      StrategyMapField* cell = map.getFieldByWorldPos(x, y);
      if (!cell->isMoveableWithin(land->team, i > 0 ? s : 1, mergeLimit)) {
        if (judgedOnce) mark |= kClosedToS;
        continue;
      }
      mark |= kTaken;
      out.push_back(cell);
    }
  });
  return out;
}
// Once the match is over no team buys anything more.
bool matchOver() {
  const GameBoard* board = GameBoard::gameboard.get();
  return !board || board->gameOver;
}
}  // namespace

Routine ProvincePurchases::phase(ComputerPlayer& player) {
  if (matchOver()) co_return;
  logLine("Start Computer play");
  std::vector<Ref<City>> capitals;
  City::forEachOfTeam(playingTeam(), [&](City* c) { capitals.emplace_back(c); });
  // A province with too little money buys nothing and looks at no map.
  player.crawlMapAtNextTrigger = true;
  if (std::any_of(capitals.begin(), capitals.end(), [](const Ref<City>& c) { return c && c->money > 4; }))
    player.triggerCrawlMap();
  else
    player.passOverCrawlMap();
  const LevelBoard* level = LevelBoard::levelBoard.get();
  const bool wallsDisabled = level && level->aiDisableWall, farmsDisabled = level && level->aiDisableFarm;
  for (const Ref<City>& ref : capitals) {
    if (matchOver()) co_return;
    City* city = ref.get();
    if (!city || city->money <= 4) continue;  // a province lost in this phase, or one without money

    const ProvinceSurvey::Statistics stats = ProvinceSurvey::statistics(StrategyMap::current(), *city);
    int amountUnits = stats.knights();
    if (amountUnits < 2) amountUnits = 1;
    // The Expert floods free land while it has a free cell for each knight, and walls itself
    // unless it is far richer than its richest neighbour.
    const bool expert = player.difficultyLevel == kExpertComputer;
    const int freeCellsPerKnight = expert ? 0 : 3, richerBy = expert ? -20 : 5;
    if (city->underAttackByStrength == 4 && stats.enemyUnitAmount[4] >= 1 && stats.unitAmount[4] == 0)
      city->cityStatus = City::status::Defend4;
    else if (stats.freeCells / amountUnits > freeCellsPerKnight)
      city->cityStatus = City::status::Expand;
    else if (player.difficultyLevel >= 2 && !wallsDisabled && !farmsDisabled &&
             stats.maxRawIncomeEnemy > stats.rawIncome + richerBy)
      city->cityStatus = City::status::Defend;
    else
      city->cityStatus = City::status::Attack;
    co_await purchasesOfPlan(player, ref, stats.farmAmount, amountUnits);
  }
  co_await nextFrame();
  if (matchOver()) co_return;
  logLine("Finish Computer play");
  player.nextState();
  player.computerPlay(std::nullopt);
}

Routine ProvincePurchases::purchasesOfPlan(ComputerPlayer& player, Ref<City> city, int farmAmount, int amountUnits) {
  const LevelBoard* level = LevelBoard::levelBoard.get();
  const bool farmsDisabled = level && level->aiDisableFarm;
  auto attackedBy = [&] { return city ? city->underAttackByStrength : 0; };
  switch (city ? city->cityStatus : City::status::Attack) {
    case City::status::Defend4: {
      logLine("buildUnit #1");
      bool bought = false;
      co_await buildUnits(player, city, 4, 4, false, &bought);
      if (bought) {
        co_await buildBuilding(player, city, BuildingType::Wall1);
        logLine("buildUnit #2");
        co_await buildUnits(player, city, 1, 4, true);
      }
      if (city && city->needFarm) co_await buildBuilding(player, city, BuildingType::Farm);
      break;
    }
    case City::status::Expand:
      co_await buildBuilding(player, city, BuildingType::Wall1);
      if (attackedBy() == 3) co_await buildBuilding(player, city, BuildingType::Wall2);
      logLine("buildUnit #3");
      co_await buildUnits(player, city, 1, 1, true);
      break;
    case City::status::Defend: {
      if (attackedBy() == 3) co_await buildBuilding(player, city, BuildingType::Wall2);
      co_await buildBuilding(player, city, BuildingType::Wall1);
      if (city && !city->citySave && attackedBy() >= 1) {
        logLine("buildUnit #4");
        co_await buildUnits(player, city, 1, 4, true);
      }
      bool farmed = false;
      co_await buildBuilding(player, city, BuildingType::Farm, &farmed);
      if (!farmed) {
        logLine("buildUnit #5");
        co_await buildUnits(player, city, 1, 4, true);
      }
      break;
    }
    case City::status::Attack:
      if ((farmAmount >= amountUnits - 1 && (amountUnits < 2 || (city && city->income > 9))) || farmsDisabled) {
        logLine("buildUnit #6");
        co_await buildUnits(player, city, 1, 4, true);
        if (city && city->needFarm) co_await buildBuilding(player, city, BuildingType::Farm);
      } else {
        co_await buildBuilding(player, city, BuildingType::Farm);
      }
      break;
  }
}

Routine ProvincePurchases::buildUnits(ComputerPlayer& player, Ref<City> cityRef, int buildMinStrength,
                                      int buildMaxStrength, bool loop, bool* boughtOne) {
  if (boughtOne) *boughtOne = false;
  logLine("Call buildUnits");
  GameBoard* board = GameBoard::gameboard.get();
  const LevelBoard* level = LevelBoard::levelBoard.get();
  if (level && level->aiMaxUnitStrengthForAI < buildMaxStrength) buildMaxStrength = level->aiMaxUnitStrengthForAI;
  if (!cityRef || !board) co_return;
  const int weakest = ProvinceSurvey::weakestDefenceNearby(*cityRef);
  const int need = weakest == 4 ? 4 : weakest + 1;  // a strength-4 knight beats a defence of 4
  if (need > 5) co_return;                          // no foreign land borders the province
  if (buildMinStrength < need && need <= buildMaxStrength) buildMinStrength = need;
  logLine("minStrengthToExpand" + std::to_string(need));
  const int team = playingTeam();
  bool placedAny = false;
  for (int s = buildMinStrength; s <= buildMaxStrength;) {
    City* city = cityRef.get();
    if (!city || matchOver()) co_return;
    player.triggerCrawlMap();
    StrategyMap* map = StrategyMap::current();
    if (!map) co_return;
    std::vector<StrategyMapField*> candidates = knightCandidates(*map, *city, s);
    if (candidates.empty()) co_return;
    // The best cell by worth; the list is put in that order only for the search of a partner.
    StrategyMapField* target = *std::min_element(candidates.begin(), candidates.end(), StrategyMapField::sortByPoints);
    int buy = s;
    int income = ComputerPlayer::knightIncome(s, team);
    if (s > 1) {
      // Joining: a weaker own knight that can still act today becomes the strength-s knight.
      KnightMoves::setAllUnitsUnchecked();
      if (KnightMoves::firstMovableKnight()) {
        sortFields(candidates, StrategyMapField::sortByPoints);
        sortFields(candidates, StrategyMapField::sortByMergeStrengthMax);
        for (StrategyMapField* c : candidates) {
          if (c->team != team || c->unitStrength <= 0 || c->unitStrength >= s) continue;
          if (!c->occupant) {
            logLine("ERROR: igo not found at pos: " + std::to_string(c->x) + "/" + std::to_string(c->y));
            continue;
          }
          const Unit* partner = Unit::getUnitByPosition(c->x, c->y);
          if (!partner || partner->moved) continue;
          buy = s - c->unitStrength;
          target = c;
          target->sumPoints = 100;
          income = ComputerPlayer::knightIncome(s, team) - ComputerPlayer::knightIncome(c->unitStrength, team);
          break;
        }
      }
    }
    if (income + city->income < 0) {
      if (!placedAny) city->needFarm = true;
      co_return;
    }
    if (city->money < ComputerPlayer::knightCost(buy, team)) co_return;
    if (target->sumPoints <= 5) {
      ++s;
      continue;
    }
    const int x = target->x, y = target->y;
    co_await glideTo(player.cameraFollows(), x, y);
    city = cityRef.get();
    if (!city || matchOver()) co_return;
    Unit::clearFieldForUnit(x, y, team, city, buy);
    Unit::newUnit(buy, team, x, y, city, true, true);
    ++player.counters.knightsBought;
    const bool merged = Unit::checkForMerge(nullptr);
    co_await Unit::showAnimation(merged ? board->levelUpAnimation.get() : board->createAnimation.get(), x, y);
    if (board->crawlArea) {
      Area::crawlAreas();
      board->crawlArea = false;
    }
    player.crawlMapAtNextTrigger = true;
    placedAny = true;
    if (!loop) {
      if (boughtOne) *boughtOne = true;
      co_return;
    }
    s = buildMinStrength;
  }
  logLine("Finish buildUnits");
}

Routine ProvincePurchases::buildBuilding(ComputerPlayer& player, Ref<City> cityRef, BuildingType type,
                                         bool* placedOrFound) {
  if (placedOrFound) *placedOrFound = false;
  const GameBoard* board = GameBoard::gameboard.get();
  const LevelBoard* level = LevelBoard::levelBoard.get();
  const bool wall = type == BuildingType::Wall1 || type == BuildingType::Wall2;
  if (!cityRef || !board || !buildingTemplate(type) || matchOver()) co_return;
  if (cityRef->money < buildingCost(type) || (wall && level && level->aiDisableWall) ||
      (type == BuildingType::Farm && level && level->aiDisableFarm))
    co_return;
  player.triggerCrawlMap();
  const int wall1Cost = buildingCost(BuildingType::Wall1);
  if (cityRef->money <= wall1Cost) co_return;  // for all three kinds
  // Every cell is judged on the map of this moment: the run does not crawl again.
  const std::shared_ptr<StrategyMap> heldMap = StrategyMap::holdCurrent();
  StrategyMap* map = heldMap.get();
  if (!map) co_return;
  const int team = playingTeam();
  const int farmCost = buildingCost(BuildingType::Farm), wallCost = buildingCost(type),
            wallStrength = buildingStrength(type);
  int addCostFarm = farmsOf(*cityRef) * board->addCostForEachFarm;
  bool result = false;
  std::vector<Ref<Area>> land;
  Area::forEachOfCity(cityRef.get(), [&](Area* a) { land.emplace_back(a); });
  for (const Ref<Area>& ref : land) {
    const Area* a = ref.get();
    if (!a || !map->isWorldPositionInWorld(a->cellX(), a->cellY())) continue;
    const StrategyMapField& cell = *map->getFieldByWorldPos(a->cellX(), a->cellY());
    const int x = cell.x, y = cell.y;
    if (wall) {
      const bool threatened = cell.fieldStrength < cell.dangerLevel &&
                              (type == BuildingType::Wall1 ? cell.wall2ndFrontMinStrength <= 0
                                                           : cell.wall2ndFrontMinStrength < wallStrength);
      if (threatened) {
        if (type == BuildingType::Wall1 ? cell.isBuildable(team) : cell.isBuildableWall2(team)) {
          co_await glideTo(player.cameraFollows(), x, y);
          if (!cityRef || matchOver()) co_return;
          co_await Building::newBuildingWithAnimation(type, team, x, y, cityRef.get(), true, true);
          ++(type == BuildingType::Wall1 ? player.counters.wall1Built : player.counters.wall2Built);
          player.crawlMapAtNextTrigger = true;
          if (!cityRef || cityRef->money < wallCost) co_return;
        } else {
          logLine(type == BuildingType::Wall1 ? "City is no safe1" : "City is no safe2");
          cityRef->citySave = false;
        }
      }
      result = true;
    } else if (cell.dangerLevel == 0 && cityRef->money > farmCost + addCostFarm &&
               DefenceRule::isMoveable(x, y, team, 0, true, false, false, true)) {  // the dearest test last
      co_await glideTo(player.cameraFollows(), x, y);
      if (!cityRef || matchOver()) co_return;
      co_await Building::newBuildingWithAnimation(BuildingType::Farm, team, x, y, cityRef.get(), true, true);
      ++player.counters.farmsBuilt;
      player.crawlMapAtNextTrigger = true;
      if (!cityRef) co_return;
      addCostFarm = farmsOf(*cityRef) * board->addCostForEachFarm;
      result = true;
      if (cityRef->money < farmCost + addCostFarm) {
        if (placedOrFound) *placedOrFound = true;
        co_return;
      }
    }
  }
  if (placedOrFound) *placedOrFound = result;
}

}  // namespace ml
