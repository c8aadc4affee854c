#pragma once

#include <array>
#include <vector>

#include "engine/part.h"
#include "engine/ref.h"

namespace ml {

// What a match keeps of its course: each team's land (cells), income (coins a day, after
// upkeep) and knights, taken when the match starts, at the start of every day (a round of all
// teams' turns) and when it ends. The end screen and the replay draw it as charts; the simulator
// reports it.
class MatchHistory : public PartOf<MatchHistory> {
 public:
  static constexpr int kTeams = 6;
  struct Sample {
    int day = 0;
    std::array<int, kTeams + 1> land{}, income{}, knights{};  // entry team (1..6)
  };

  static inline Ref<MatchHistory> current;

  const std::vector<Sample>& samples() const { return samples_; }
  // The teams that held land at some time of the match, in order.
  std::vector<int> teams() const;

  void wake() override { current = this; }
  bool hasUpdate() const override { return true; }
  void update() override;

 private:
  void take(int day);
  std::vector<Sample> samples_;
  int lastDay_ = -1;
  bool ended_ = false;
};

}  // namespace ml
