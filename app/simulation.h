#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ml {

class Engine;
class ProvinceWatch;

// The outcome of a match played to its end or to a day limit.
struct SimulationResult {
  struct Team {
    int team = 0;
    std::string name;
    int landShare = 0;  // percent, rounded with halves to even
    int knights = 0, walls = 0, farms = 0;
  };
  int winner = 0;               // 0: no winner (the day limit, or nobody left)
  bool finished = false;        // the match ended by its own rules
  bool stalled = false;         // the frame limit was reached: something never ended its day
  std::string brokenInvariant;  // with a province watch: the first problem it found (the match stops there)
  int days = 0;                 // rounds of days played
  long long frames = 0;
  std::string code;  // the shared code of a battle that has one
  std::vector<Team> teams;
  // The match's course: the days it was measured on (its start, each day, its end) and each
  // team's land, income and knights on them.
  struct Course {
    int team = 0;
    std::vector<int> land, income, knights;
  };
  std::vector<int> courseDays;
  std::vector<Course> course;

  std::string text() const;
  std::string json() const;
};

// Runs the loaded level frame by frame with a large time step until the match ends, `maxDays`
// rounds have been played, or `maxFrames` frames have passed. `afterFrame` runs after every frame;
// so does `watch`, which stops the match at the first broken province invariant.
SimulationResult runMatch(Engine& engine, int maxDays, float dt = 1.0f, long long maxFrames = 2'000'000,
                          const std::function<void()>& afterFrame = {}, ProvinceWatch* watch = nullptr);

}  // namespace ml
