#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ml {

// A mistake on the command line: the message says what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words after the command: `--name value` options, `--flag` flags and plain arguments.
// Every option a command reads must be declared; anything else is a usage error.
class CommandLine {
 public:
  CommandLine(std::vector<std::string> words, std::vector<std::string> valueOptions, std::vector<std::string> flags);

  const std::vector<std::string>& arguments() const { return arguments_; }
  bool flag(const std::string& name) const;
  std::optional<std::string> value(const std::string& name) const;
  std::string value(const std::string& name, const std::string& fallback) const;
  // A whole number in [min, max]; a usage error names the option otherwise.
  std::optional<long long> number(const std::string& name, long long min, long long max) const;

 private:
  std::vector<std::string> arguments_;
  std::map<std::string, std::string> values_;
  std::vector<std::string> flags_;
};

}  // namespace ml
