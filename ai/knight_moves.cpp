#include "ai/knight_moves.h"

#include <algorithm>

#include "ai/computer_player.h"
#include "ai/expert_rating.h"
#include "ai/knight_target_rating.h"
#include "ai/province_survey.h"
#include "ai/reach_search.h"
#include "ai/strategy_map.h"
#include "engine/engine.h"
#include "presentation/camera_control.h"
#include "rules/city.h"
#include "rules/computer_opponent.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/level_board.h"
#include "rules/unit.h"

namespace ml {

namespace {
constexpr size_t kExpertTargetsWeighed = 3;  // the Expert's best targets it weighs against its guard
int playingTeam() {
  const GameBoard* board = GameBoard::gameboard.get();
  return board ? board->currentTeam : 0;
}
int stepsPerDay() {
  const GameBoard* board = GameBoard::gameboard.get();
  return board ? board->unitsMovingDistance : 3;
}
}  // namespace

namespace {
bool movable(const Unit& u, int team) { return u.team == team && !u.computerChecked && !u.moved; }
}  // namespace

Unit* KnightMoves::firstMovableKnight() {
  const int team = playingTeam();
  for (auto& ref : Unit::allUnits)
    if (Unit* u = ref.get(); u && movable(*u, team)) return u;
  return nullptr;
}

void KnightMoves::setMovableKnightsMoved() {
  const int team = playingTeam();
  for (auto& ref : Unit::allUnits)  // marking a knight moved leaves the registry as it is
    if (Unit* u = ref.get(); u && movable(*u, team)) u->setMoved(true);
}

void KnightMoves::setAllUnitsUnchecked() {
  const int team = playingTeam();
  for (auto& ref : Unit::allUnits)
    if (Unit* u = ref.get(); u && (team == 0 || u->team == team)) u->computerChecked = false;
}

void KnightMoves::moveNextUnit() {
  if (player_.tooDeep()) {
    player_.continueWith([self = Ref<ComputerPlayer>(&player_)] {
      if (self) KnightMoves(*self).moveNextUnit();
    });
    return;
  }
  const ComputerPlayer::Step step(player_);
  const int d = stepsPerDay();
  ProvinceSurvey::WeakestBorders borders;  // until a move: the knights set aside change nothing
  for (;;) {
    if (const GameBoard* board = GameBoard::gameboard.get(); !board || board->gameOver) return;
    logLine("MoveNextUnit");
    Unit* knight = firstMovableKnight();
    if (!knight) {
      player_.passOverCrawlMap();  // the next phase crawls afresh before it looks
      player_.nextState();
      player_.computerPlay(std::nullopt);
      return;
    }
    player_.triggerCrawlMap();
    logLine("Move next unit");
    const int x = knight->cellX(), y = knight->cellY();
    // The search ends with the day on which it first finds a cell worth the knight's level in tens.
    auto found = ReachSearch::reachableFields(x, y, knight->team, knight->strength,
                                              knight->strength * player_.targetMinPointsUnit1, 0);
    const bool searched = found.has_value();
    std::vector<StrategyMapField*> cells = found ? std::move(*found) : std::vector<StrategyMapField*>{};
    StrategyMap::writeFixDistanceToAllFields();  // the merge planning searches in the working fields
    StrategyMap* map = StrategyMap::current();
    StrategyMapField* best = nullptr;  // the Expert chooses anew below, on its own worths
    if (map) {
      KnightTargetRating rating(*map);
      const KnightTargetRating::KnightReach reach{cells, knight->team, knight->strength};
      rating.getUnitsBestFieldForOptionalMerge(x, y, searched ? &reach : nullptr);
      best = rating.setSumPointsForUnit(cells);
      // The Expert looks at the reply: a cell taken where a stronger enemy knight can strike
      // tomorrow likely costs the knight, and is worth less to it.
      if (player_.difficultyLevel == kExpertComputer)
        for (StrategyMapField* c : cells)
          if (c->team != knight->team && (c->enemyReach > knight->strength || c->enemyReach == 4))
            c->sumPointsForUnit = c->sumPointsForUnit * 3 / 10;
    }
    if (!cells.empty()) {
      // The best cell is the first of the cells in order of their worth for the knight; the
      // whole list is put in that order only where more of it is read.
      bool sorted = false;
      auto inOrder = [&]() -> std::vector<StrategyMapField*>& {
        if (!sorted) sortFields(cells, StrategyMapField::sortByUnitPoints);
        sorted = true;
        return cells;
      };
      if (!best) best = *std::min_element(cells.begin(), cells.end(), StrategyMapField::sortByUnitPoints);
      // The Expert weighs its few best targets against half the guard worth of the own cells
      // leaving would open (those at or beside the cell it stops on today stay guarded), and
      // stays when none is worth more.
      if (player_.difficultyLevel == kExpertComputer && map) {
        const ExpertRating expert(*map);
        int bestNet = 0;
        best = nullptr;
        for (size_t i = 0; i < std::min(cells.size(), kExpertTargetsWeighed); ++i) {
          StrategyMapField* c = inOrder()[i];
          const StrategyMapField* stop = c->distance > d ? getNearestField(c, knight->team, knight->strength) : c;
          const int net = c->sumPointsForUnit - expert.stayWorth(x, y, knight->strength, stop->x, stop->y) / 2;
          if (net > bestNet) bestNet = net, best = c;
        }
        if (!best) {
          knight->computerChecked = true;
          continue;
        }
      }
      StrategyMapField* candidate = nullptr;
      if (best->sumPoints <= 0) {
        candidate = getMergeField(*knight, cells, borders, !sorted);
      } else {
        candidate = best->distance > d ? getNearestField(best, knight->team, knight->strength) : best;
        if (best->sumPoints < 5)
          if (StrategyMapField* join = getMergeField(*knight, cells, borders, !sorted)) candidate = join;
      }
      // The tests read a cell's worth on the board; the order reads its worth per day of travel.
      if (candidate && candidate->sumPoints >= player_.minPointsToMove && !(candidate->x == x && candidate->y == y)) {
        knight->moved = true;    // the flag only: the knight's look changes with the next day
        setAllUnitsUnchecked();  // the board changes: knights set aside are decided again
        PlannedMove move{knight, candidate->x - x, candidate->y - y, candidate->x, candidate->y};
        if (player_.debugMode && map)
          player_.view.showHeatMapByDistancePositions(inOrder(), {map->getFieldByWorldPos(x, y), candidate, best});
        if (player_.cameraFollows())
          CameraControl::cameraControl->goToPosition(x, y,
                                                     [self = Ref<ComputerPlayer>(&player_), move = std::move(move)] {
                                                       if (self) KnightMoves(*self).makeMove(move);
                                                     });
        else
          makeMove(move);
        return;
      }
    }
    knight->computerChecked = true;  // nothing worth doing: decided again after another move
  }
}

StrategyMapField* KnightMoves::getNearestField(StrategyMapField* targetField, int team, int strength) {
  const int d = stepsPerDay();
  StrategyMapField* cell = targetField;
  while (cell->prevPosition && (cell->distance > d || !cell->isMoveable(team, strength) || cell->unitStrength > 0))
    cell = cell->prevPosition;
  return cell;
}

StrategyMapField* KnightMoves::getMergeField(const Unit& unit, const std::vector<StrategyMapField*>& found,
                                             ProvinceSurvey::WeakestBorders& borders, bool byDistance) {
  const IngameObject* piece = unit.gameObject().get<IngameObject>();
  const City* capital = piece ? piece->city.get() : nullptr;
  if (!capital) return nullptr;
  const int team = playingTeam();
  const int today = stepsPerDay();
  // (A cell with no knight, the most of them, fails on its first test.)
  auto ownKnightToday = [&](const StrategyMapField* c) {
    return c->unitStrength > 0 && c->team == team && c->distance <= today;
  };
  // Only an own knight that could make at most level 4 with this one can be the answer; without
  // one in reach the border of the province need not be measured.
  const auto end = byDistance ? std::find_if(found.begin(), found.end(),
                                             [&](const StrategyMapField* c) { return c->distance > today; })
                              : found.end();
  const auto first = std::find_if(found.begin(), end, [&](const StrategyMapField* c) {
    return ownKnightToday(c) && c->unitStrength + unit.strength <= 4;
  });
  if (first == end) return nullptr;
  const int weakest = borders.of(*capital);
  const LevelBoard* level = LevelBoard::levelBoard.get();
  const int levelLimit = level ? level->aiMaxUnitStrengthForAI : 4;
  if (levelLimit < weakest + 1) return nullptr;
  const int need = weakest + 1 == 5 ? 4 : weakest + 1;  // the level that can expand the province
  if (need > 5) return nullptr;
  // The partner: of the own knights in today's reach that make at most that level, the strongest;
  // among equals the one worth most to the knight, then the one found first. (No cell before the
  // first that makes at most 4 makes at most that level.)
  StrategyMapField* partner = nullptr;
  for (auto it = first; it != end; ++it) {
    StrategyMapField* c = *it;
    if (!ownKnightToday(c) || c->unitStrength + unit.strength > need) continue;
    if (!partner || c->unitStrength > partner->unitStrength ||
        (c->unitStrength == partner->unitStrength && StrategyMapField::sortByUnitPoints(c, partner)))
      partner = c;
  }
  if (!partner) return nullptr;
  if (capital->income + ComputerPlayer::knightIncome(need, team) - piece->income -
          ComputerPlayer::knightIncome(partner->unitStrength, team) <
      0)
    return nullptr;
  return partner;
}

void KnightMoves::makeMove(const PlannedMove& move) {
  const ComputerPlayer::Step step(player_);
  const Ref<ComputerPlayer> self(&player_);
  std::function<void()> then;
  if (player_.debugMode)
    then = [self] {
      if (self) KnightMoves(*self).pauseUntilNextUnitPressed();
    };
  else
    then = [self, x = move.x, y = move.y] {
      if (self) KnightMoves(*self).checkMerge(x, y);
    };
  Unit* knight = move.knight.get();
  if (knight && knight->attemptMove(move.dx, move.dy, move.x, move.y, knight->team, std::move(then))) {
    ++player_.counters.moves;
    return;
  }
  // A refused move ends in no callback: the knight stays (it has used its day) and the phase
  // goes on with the next knight at the next frame.
  logLine("Move refused");
  ++player_.counters.refusedMoves;
  if (player_.debugMode) return;
  player_.startRoutine(player_.nextFrameThen([self] {
    if (!self) return;
    self->crawlMapAtNextTrigger = true;
    KnightMoves(*self).moveNextUnit();
  }));
}

void KnightMoves::checkMerge(int x, int y) {
  const ComputerPlayer::Step step(player_);
  if (Unit::checkForMerge(nullptr)) {
    player_.startRoutine(waitForAnimation(Ref<ComputerPlayer>(&player_), x, y));
    return;
  }
  player_.crawlMapAtNextTrigger = true;
  moveNextUnit();
}

Routine KnightMoves::waitForAnimation(Ref<ComputerPlayer> player, int x, int y) {
  const GameBoard* board = GameBoard::gameboard.get();
  co_await Unit::showAnimation(board ? board->levelUpAnimation.get() : nullptr, x, y);
  if (!player) co_return;
  player->crawlMapAtNextTrigger = true;
  KnightMoves(*player).moveNextUnit();
}

void KnightMoves::moveNextUnitStepByStep() {
  const GameBoard* board = GameBoard::gameboard.get();
  if (board && board->moveUnit) return;
  player_.view.clearHeatMap();
  moveNextUnit();
}

void KnightMoves::pauseUntilNextUnitPressed() {
  Unit::checkForMerge(nullptr);
  player_.crawlMapAtNextTrigger = true;
}

}  // namespace ml
