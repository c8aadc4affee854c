#include "formats/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace ml {

namespace fs = std::filesystem;

namespace {

std::string describe(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::strerror(error);
}

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string folderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// A name no other writer uses: this process's id and a count within the process.
int createTemporary(const std::string& path, std::string* temp) {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    *temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;  // EEXIST: left by an earlier process of this id
  }
}

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes a rename in the folder durable. Folders that cannot be synced (EINVAL) need not be.
bool syncFolder(const std::string& folder, std::string* error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    setError(error, describe("cannot open the folder", folder, errno));
    return false;
  }
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  const int syncError = errno;
  ::close(fd);
  if (!synced) setError(error, describe("cannot sync the folder", folder, syncError));
  return synced;
}

std::function<void(const std::string&)>& changeListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

void changed(const std::string& path) {
  if (changeListener()) changeListener()(path);
}

// Renames `from` to `to` only when `to` does not exist; otherwise fails with EEXIST.
bool renameNoReplace(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;  // EINVAL: the file system cannot do it
#endif
  // A hard link is made only under a free name.
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
  if (errno == EEXIST) return false;
  // File systems without hard links: the name is checked first.
  std::error_code ec;
  if (fs::exists(to, ec)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

void Files::setChangeListener(std::function<void(const std::string& path)> listener) {
  changeListener() = std::move(listener);
}

bool Files::setDataFolder(std::string folder, std::string* error) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  dataFolder_ = folder;
  if (folder.empty()) return true;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    setError(error, "cannot make the data folder " + folder + ": " + ec.message());
    return false;
  }
  if (!fs::is_directory(folder, ec)) {
    setError(error, "the data folder " + folder + " is not a folder");
    return false;
  }
  return true;
}

bool Files::exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::optional<std::vector<unsigned char>> Files::read(const std::string& path, std::size_t maxBytes,
                                                      std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    setError(error, path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::vector<unsigned char> bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) <= maxBytes)
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  // Read to one byte past the limit: the size a file claims is not trusted (it may grow, or
  // be a device that never ends).
  unsigned char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      setError(error, path + ": " + std::strerror(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (bytes.size() > maxBytes) {
      setError(error, path + ": the file holds more than " + std::to_string(maxBytes) + " bytes, more than it may");
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return bytes;
}

bool Files::writeAtomic(const std::string& path, const std::vector<unsigned char>& bytes, std::string* error) {
  std::string temp;
  const int fd = createTemporary(path, &temp);
  if (fd < 0) {
    setError(error, describe("cannot write", path, errno));
    return false;
  }
  // The errors name the file the player knows, not the temporary one.
  auto fail = [&](const char* what) {
    setError(error, describe(what, path, errno));
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  if (!writeAll(fd, bytes.data(), bytes.size())) return fail("cannot write");
  if (::fsync(fd) != 0) return fail("cannot write");
  if (::close(fd) != 0) {
    setError(error, describe("cannot write", path, errno));
    ::unlink(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    setError(error, describe("cannot replace", path, errno));
    ::unlink(temp.c_str());
    return false;
  }
  const bool synced = syncFolder(folderOf(path), error);
  changed(path);  // replaced, whether or not the folder could be made durable
  return synced;
}

bool Files::remove(const std::string& path, std::string* error) {
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return true;
    setError(error, describe("cannot remove", path, errno));
    return false;
  }
  const bool synced = syncFolder(folderOf(path), error);
  changed(path);
  return synced;
}

std::optional<std::string> Files::keepAside(const std::string& path, const std::string& tag, std::string* error) {
  for (unsigned long n = 1; n <= 1'000'000; ++n) {
    std::string aside = path + "." + tag + "-" + std::to_string(n);
    if (renameNoReplace(path, aside)) {
      changed(aside);
      return aside;
    }
    if (errno != EEXIST) {
      setError(error, describe("cannot move " + path + " to", aside, errno));
      return std::nullopt;
    }
  }
  setError(error, "no free name to keep " + path + " aside");
  return std::nullopt;
}

}  // namespace ml
