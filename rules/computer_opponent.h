#pragma once

#include <optional>

#include "engine/part.h"

namespace ml {

// The phases of a computer team's day, in order: move the knights towards good targets, buy
// province by province, move again with a lower threshold, end the day.
enum class ComputerPhase { MoveKnights, Buy, MoveKnightsAgain, EndDay };

// A computer's strength as levels and battles give it: 1 (the weakest) up to 4, the strongest of
// the plain computers, and 5, the Expert, which plays like 4 but looks ahead before it acts.
constexpr int kWeakestComputer = 1;
constexpr int kExpertComputer = 5;

// The computer opponent as the match sees it: the turn cycle starts its day, the level setup
// lets it prepare. It lives with the computer opponent's own code, above the rules.
class ComputerOpponent : public Part {
 public:
  // Runs `phase`, or the current phase when none is given.
  virtual void computerPlay(std::optional<ComputerPhase> phase) = 0;
  virtual void setStats() = 0;
};

}  // namespace ml
