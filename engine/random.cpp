#include "engine/random.h"

#include <chrono>

#include "engine/engine.h"

namespace ml {

namespace {
uint64_t splitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

Random::Random() {
  auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  seed(now ^ reinterpret_cast<uintptr_t>(this));
}

Random::Random(uint64_t s) { seed(s); }

void Random::seed(uint64_t s) {
  seed_ = s;
  uint64_t x = s;
  state_[0] = splitMix(x);
  state_[1] = splitMix(x);
}

float Random::range(float min, float max) {
  // 24 bits give every float step of [0, 1] with both ends reachable.
  const float unit = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * unit;
}

Random& Random::global() { return Engine::current().random(); }

}  // namespace ml
