#pragma once

#include <string>

namespace ml {

class Engine;

// The whole state of a running level as JSON: the board's cells (floor, owner, province), every
// piece, the teams and the day, the selection, the markers, the texts of the money, income and
// detail controls, the end of the match, and the log lines written since the last dump.
std::string dumpState(Engine& engine, bool pretty = true);

}  // namespace ml
