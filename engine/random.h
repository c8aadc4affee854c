#pragma once

#include <cstdint>

namespace ml {

// The one random source of the game. Its own generator and its own mappings from bits to
// ranges, so that a seed gives the same game on every compiler and platform.
class Random {
 public:
  Random();  // unseeded: a seed from the clock and the address space
  explicit Random(uint64_t seed);

  void seed(uint64_t seed);
  uint64_t seedUsed() const { return seed_; }

  // Uniform integer in the half-open range [min, max); min when min >= max.
  int range(int min, int max);
  // Uniform real in the closed range [min, max].
  float range(float min, float max);
  // Uniform 32 random bits.
  uint32_t next();

  // The whole state: a replay starts its match from the state its recording started in.
  struct State {
    uint64_t seed = 0, s0 = 0, s1 = 0;
  };
  State state() const { return {seed_, state_[0], state_[1]}; }
  void setState(const State& s) {
    seed_ = s.seed;
    state_[0] = s.s0;
    state_[1] = s.s1;
  }

  // The game-wide source (owned by the running engine).
  static Random& global();

 private:
  uint64_t seed_ = 0;
  uint64_t state_[2] = {};
};

}  // namespace ml
