#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ml {

// A kind of object ("Unit", "City", "Area", ...) as a small interned number: kinds of the same
// name are equal, so the game compares kinds without comparing texts. The name stays for
// content files, lookups by name and state dumps.
class Kind {
 public:
  Kind() = default;  // no kind (the empty name)
  explicit Kind(std::string_view name);

  const std::string& name() const;
  bool none() const { return id_ == 0; }
  uint32_t id() const { return id_; }  // small: kinds are few

  friend bool operator==(Kind a, Kind b) { return a.id_ == b.id_; }

 private:
  uint32_t id_ = 0;
};

}  // namespace ml
