#include "rules/running_battle_code.h"

#include "engine/engine.h"
#include "engine/services.h"
#include "formats/files.h"
#include "rules/file_trouble.h"

namespace ml {

namespace {
constexpr const char* kFileName = "/currentBattle.code";
// A code is some twenty letters; a longer file is no code.
constexpr std::size_t kMaxBytes = 256;

Files& files() { return Engine::current().services().files; }
// Without a data folder (tests, the simulator, a replay) the code is kept in memory only.
bool onDisk() { return !files().dataFolder().empty(); }
}  // namespace

void RunningBattleCode::keep(std::string code) {
  code_ = std::move(code);
  if (!onDisk() || fileBlocked_) return;
  std::string error;
  const std::string path = files().path(kFileName);
  const bool kept =
      code_.empty() ? Files::remove(path, &error) : Files::writeAtomic(path, {code_.begin(), code_.end()}, &error);
  if (!kept) reportSaveFailure("The battle's code", error);
}

void RunningBattleCode::removeFile() {
  if (!onDisk() || fileBlocked_) return;
  if (std::string error; !Files::remove(files().path(kFileName), &error)) reportSaveFailure("The battle's code", error);
}

void RunningBattleCode::readFile() {
  code_.clear();
  if (!onDisk()) return;
  const std::string path = files().path(kFileName);
  if (!Files::exists(path)) return;
  std::string error;
  const auto bytes = Files::read(path, kMaxBytes, &error);
  if (!bytes) {
    fileBlocked_ =
        !keepUnusableFileAside(path, "cannot be read (" + error + ")", "the battle cannot start again on its map");
    return;
  }
  code_.assign(bytes->begin(), bytes->end());
}

void RunningBattleCode::setAside(const std::string& problem) {
  code_.clear();
  if (!onDisk()) return;
  fileBlocked_ = !keepUnusableFileAside(files().path(kFileName), problem, "the battle cannot start again on its map");
}

}  // namespace ml
