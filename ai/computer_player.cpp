// The computer's turn: the phase sequence, the difficulty of the playing team, the pending
// crawl of the strategy map and the clean-up at the end of the day.
#include "ai/computer_player.h"

#include "ai/knight_moves.h"
#include "ai/province_purchases.h"
#include "ai/strategy_map.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "presentation/camera_control.h"
#include "rules/board_kinds.h"
#include "rules/button_control.h"
#include "rules/city.h"
#include "rules/computer_pace.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/level_board.h"
#include "rules/turn_cycle.h"
#include "rules/unit.h"

namespace ml {

void ComputerPlayer::wake() {
  computerPlayer = this;
  if (GameBoard* board = GameBoard::gameboard.get()) board->ai = this;
}

void ComputerPlayer::start() {
  if (GameObject* button = debugNextUnitButton.get()) {
    button->setActive(debugMode);
    if (Button* control = button->get<Button>(); control && !control->onClick)
      control->onClick = [self = Ref<ComputerPlayer>(this)] {
        if (self) KnightMoves(*self).moveNextUnitStepByStep();
      };
  }
}

void ComputerPlayer::setStats() {
  if (const LevelBoard* level = LevelBoard::levelBoard.get(); level && level->aiOverrideConfig)
    maxUnitStrengthForAI = level->aiMaxUnitStrengthForAI;
}

void ComputerPlayer::setDifficulty() {
  const LevelBoard* level = LevelBoard::levelBoard.get();
  const GameBoard* board = GameBoard::gameboard.get();
  difficultyLevel = level ? level->defaultDifficultyLevel : 2;
  const int t = board ? board->currentTeam : 1;
  if (level && t >= 1 && static_cast<int>(level->playerDifficultyLevel.size()) >= t &&
      level->playerDifficultyLevel[static_cast<size_t>(t - 1)] >= 1)
    difficultyLevel = level->playerDifficultyLevel[static_cast<size_t>(t - 1)];
}

void ComputerPlayer::nextState() {
  if (state != ComputerPhase::EndDay) state = static_cast<ComputerPhase>(static_cast<int>(state) + 1);
}

void ComputerPlayer::computerPlay(std::optional<ComputerPhase> phase) {
  // Once the match is over no team acts: the day of the team that ended it ends there.
  if (const GameBoard* board = GameBoard::gameboard.get(); !board || board->gameOver) return;
  if (tooDeep()) {
    continueWith([this, phase] { computerPlay(phase); });
    return;
  }
  const Step step(*this);
  if (phase == ComputerPhase::MoveKnights && onDayStarted) onDayStarted();
  setDifficulty();
  if (phase) state = *phase;
  if (state == ComputerPhase::MoveKnights || state == ComputerPhase::MoveKnightsAgain) {
    minPointsToMove = state == ComputerPhase::MoveKnights ? 5 : 0;
    KnightMoves::setAllUnitsUnchecked();
    crawlMapAtNextTrigger = true;
    KnightMoves(*this).moveNextUnit();
  } else if (state == ComputerPhase::Buy) {
    startRoutine(ProvincePurchases::phase(*this));
  } else {
    setAllUnitsMoved();
    clearAIFlags();
    ++counters.turnsFinished;
    TurnCycle::endDay();
  }
}

void ComputerPlayer::triggerCrawlMap() {
  if (!crawlMapAtNextTrigger) return;
  StrategyMap::create(difficultyLevel);
  ++counters.crawls;
  crawlMapAtNextTrigger = false;
}

void ComputerPlayer::passOverCrawlMap() {
  if (!crawlMapAtNextTrigger) return;
  if (debugMode || logListening()) {
    triggerCrawlMap();
    return;
  }
  StrategyMap::passOver(difficultyLevel);
  crawlMapAtNextTrigger = false;
}

void ComputerPlayer::setAllUnitsMoved() { KnightMoves::setMovableKnightsMoved(); }

void ComputerPlayer::clearAIFlags() {
  const GameBoard* board = GameBoard::gameboard.get();
  const int team = board ? board->currentTeam : 0;
  for (auto& ref : IngameObject::allPieces) {
    IngameObject* piece = ref.get();
    if (!piece || !piece->isKind(kinds::City)) continue;
    City* capital = piece->gameObject().get<City>();
    if (!capital || capital->team != team) continue;
    capital->underAttackByStrength = 0;
    capital->dangerLevel = 0;
    capital->needFarm = false;
    capital->citySave = true;
  }
}

void ComputerPlayer::continueWith(std::function<void()> next) {
  if (!tooDeep()) {
    next();
    return;
  }
  startRoutine(nextFrameThen(std::move(next)));
}

Routine ComputerPlayer::nextFrameThen(std::function<void()> next) {
  co_await nextFrame();
  next();
}

bool ComputerPlayer::cameraFollows() const {
  const GameBoard* board = GameBoard::gameboard.get();
  return board && board->configurationCameraFollow && CameraControl::cameraControl && ComputerPace::watched();
}

namespace {
const IngameObject* knightTemplate(int strength, int team) {
  const Unit* templ = Unit::getUnitByStrength(strength, team);
  return templ ? templ->gameObject().get<IngameObject>() : nullptr;
}
}  // namespace

int ComputerPlayer::knightIncome(int strength, int team) {
  const IngameObject* piece = knightTemplate(strength, team);
  return piece ? piece->income : 0;
}

int ComputerPlayer::knightCost(int strength, int team) {
  const IngameObject* piece = knightTemplate(strength, team);
  return piece ? piece->cost : 0;
}

}  // namespace ml
