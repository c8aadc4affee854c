#include <iostream>

#include "app/command_line.h"
#include "app/commands/commands.h"

namespace ml {

int runBenchCommand(const std::vector<std::string>& args) {
  CommandLine line(args, {"seed"}, {});
  std::cout << "the benchmark suite comes with the computer opponent\n";
  return 0;
}

}  // namespace ml
