#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ml {

// The persistent data folder and whole-file access. Writes are atomic: the bytes go to a
// temporary file of this process that then replaces the old one and is made durable with its
// folder, so neither a crash nor a second game writing the same file leaves half a file.
class Files {
 public:
  // "" until set; the game then keeps nothing on disk.
  const std::string& dataFolder() const { return dataFolder_; }
  // Sets the folder and creates it when missing. False (and `error` says why) when it cannot
  // be made or is not a folder; it is set all the same, so that every later write reports
  // its failure instead of the game quietly keeping nothing.
  bool setDataFolder(std::string folder, std::string* error = nullptr);

  // The path of a name in the data folder: "/level.sav" -> "<folder>/level.sav".
  std::string path(const std::string& name) const { return dataFolder_ + name; }

  static bool exists(const std::string& path);
  // The whole file; nothing (and `error` says why, as "<path>: <reason>") when it cannot be
  // read or holds more than `maxBytes`, which keeps a huge or endless file (a device, a crafted
  // save) out of memory.
  static std::optional<std::vector<unsigned char>> read(const std::string& path, std::size_t maxBytes,
                                                        std::string* error = nullptr);
  // Returns false (and leaves the old file as it was) on failure; `error` says why.
  static bool writeAtomic(const std::string& path, const std::vector<unsigned char>& bytes,
                          std::string* error = nullptr);
  // Removes a file; true when it is gone (or never was). `error` says why not.
  static bool remove(const std::string& path, std::string* error = nullptr);
  // Moves a file aside under a name that is free ("level.sav.unreadable-1", "-2", ...) and
  // returns that name. It never replaces a file, so no copy kept aside is ever lost.
  static std::optional<std::string> keepAside(const std::string& path, const std::string& tag,
                                              std::string* error = nullptr);

  // Called after every file written and every file moved aside, with its path: a back end
  // whose folder only mirrors lasting storage (a browser's) stores it then. None by default.
  static void setChangeListener(std::function<void(const std::string& path)> listener);

 private:
  std::string dataFolder_;
};

}  // namespace ml
