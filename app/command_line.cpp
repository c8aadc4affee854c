#include "app/command_line.h"

#include <algorithm>
#include <charconv>

namespace ml {

CommandLine::CommandLine(std::vector<std::string> words, std::vector<std::string> valueOptions,
                         std::vector<std::string> flags) {
  auto known = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.rfind("--", 0) != 0) {
      arguments_.push_back(w);
      continue;
    }
    std::string name = w.substr(2), inlineValue;
    const auto eq = name.find('=');
    const bool hasInline = eq != std::string::npos;
    if (hasInline) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (known(flags, name)) {
      if (hasInline) throw UsageError("--" + name + " takes no value");
      flags_.push_back(name);
    } else if (known(valueOptions, name)) {
      if (hasInline) {
        values_[name] = inlineValue;
      } else {
        if (i + 1 >= words.size()) throw UsageError("--" + name + " needs a value");
        values_[name] = words[++i];
      }
    } else {
      throw UsageError("unknown option --" + name);
    }
  }
}

bool CommandLine::flag(const std::string& name) const {
  return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

std::optional<std::string> CommandLine::value(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string CommandLine::value(const std::string& name, const std::string& fallback) const {
  return value(name).value_or(fallback);
}

std::optional<long long> CommandLine::number(const std::string& name, long long min, long long max) const {
  auto v = value(name);
  if (!v) return std::nullopt;
  long long n = 0;
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
  if (ec != std::errc() || p != v->data() + v->size())
    throw UsageError("--" + name + " needs a whole number, not \"" + *v + "\"");
  if (n < min || n > max)
    throw UsageError("--" + name + " must lie in " + std::to_string(min) + " to " + std::to_string(max));
  return n;
}

}  // namespace ml
