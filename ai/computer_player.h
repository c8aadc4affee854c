#pragma once

#include <functional>
#include <optional>

#include "ai/strategy_map_view.h"
#include "engine/part.h"
#include "engine/ref.h"
#include "rules/computer_opponent.h"

namespace ml {

// The computer opponent's turn: plays the day of every computer-controlled team in four phases
// (move knights towards good targets, buy province by province, move again with a lower
// threshold, end the day). The moves (KnightMoves) and the purchases (ProvincePurchases) are
// classes of their own that act on this player; the phases are chained through routines and
// completion callbacks.
class ComputerPlayer : public PartOf<ComputerPlayer, ComputerOpponent> {
 public:
  static inline Ref<ComputerPlayer> computerPlayer;

  // Designer settings.
  bool debugMode = false;  // step by step: each move waits for the debugging control
  Ref<GameObject> debugNextUnitButton;

  ComputerPhase state = ComputerPhase::MoveKnights;
  int maxUnitStrengthForAI = 4;   // the highest level a merge may make
  int targetMinPointsUnit1 = 10;  // points per knight level that end a knight's search early
  int minPointsToMove = 0;        // the least worth of a move target in the current move phase
  int difficultyLevel = 2;        // of the playing team
  bool crawlMapAtNextTrigger = true;

  // The markers of the strategy map's debugging view now on show.
  StrategyMapView view;

  // What the computer has done since the object was made (for the simulator and benchmarks).
  struct Counters {
    int turnsFinished = 0;  // days the computer has ended
    int moves = 0;          // moves started
    int refusedMoves = 0;   // moves refused by their blocking check
    int knightsBought = 0;
    int wall1Built = 0, wall2Built = 0, farmsBuilt = 0;
    int crawls = 0;
  } counters;
  // Called as each day's first phase begins (a benchmark times the days with it).
  std::function<void()> onDayStarted;

  void computerPlay(std::optional<ComputerPhase> phase) override;
  void setStats() override;
  void setDifficulty();
  void nextState();
  // A pending crawl builds a new strategy map for the playing team.
  void triggerCrawlMap();
  // A pending crawl whose map nobody would read (the phase ends before it is looked at): only
  // what the crawl leaves besides its map is done, so that the game goes on as if it had been
  // made. With the debugging view or a log listening, the crawl is made, as they show it.
  void passOverCrawlMap();
  void setAllUnitsMoved();
  void clearAIFlags();

  // Whether the camera glides to each cell where the computer acts.
  bool cameraFollows() const;
  // The income (negative: the upkeep) and the price of the playing team's knight of a level.
  static int knightIncome(int strength, int team);
  static int knightCost(int strength, int team);

  // The phases call each other back on the stack of one frame; past a depth the next step
  // waits for the next frame, so that a day never recurses without bound.
  class Step {
   public:
    explicit Step(ComputerPlayer& player) : depth_(player.depth_) { ++depth_; }
    ~Step() { --depth_; }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    int& depth_;
  };
  bool tooDeep() const { return depth_ >= kMaxCallDepth; }
  // Runs `next` now, or at the next frame when the turn has gone too deep.
  void continueWith(std::function<void()> next);
  Routine nextFrameThen(std::function<void()> next);

  void wake() override;
  void start() override;

 private:
  static constexpr int kMaxCallDepth = 16;
  int depth_ = 0;
};

}  // namespace ml
