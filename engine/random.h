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

  // Uniform integer in the half-open range [min, max); min when min >= max. (Inline: with a
  // constant range, as in the computer's crawl, the divisions become multiplications.)
  int range(int min, int max) {
    if (min >= max) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
  }
  // Uniform real in the closed range [min, max].
  float range(float min, float max);
  // Uniform 32 random bits (xoroshiro128+).
  uint32_t next() {
    const uint64_t s0 = state_[0];
    uint64_t s1 = state_[1];
    const uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = rotl(s0, 24) ^ s1 ^ (s1 << 16);
    state_[1] = rotl(s1, 37);
    return static_cast<uint32_t>(result >> 32);
  }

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
  static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  uint64_t seed_ = 0;
  uint64_t state_[2] = {};
};

}  // namespace ml
