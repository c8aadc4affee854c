#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "app/replay/replay_file.h"

namespace ml {

// A recording played again headless in a game of its own, to its end, and compared along the
// way and at the end with what was recorded.
struct ReplayCheck {
  bool matched = false;    // every mark and the end as recorded (up to the bound, if it was reached)
  std::string problem;     // why not: where it went another way, or that it did not reach its end
  std::size_t frames = 0;  // frames played

  // Throws ReplayError when the recording cannot be played.
  static ReplayCheck of(std::shared_ptr<const ReplayFile> replay);
};

}  // namespace ml
