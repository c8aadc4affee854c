#include "rules/level_snapshot.h"

#include "engine/engine.h"
#include "engine/services.h"
#include "formats/files.h"
#include "formats/nrbf/nrbf_error.h"
#include "formats/nrbf/nrbf_file.h"
#include "rules/file_trouble.h"
#include "rules/game_board.h"
#include "rules/level_data.h"

namespace ml {

namespace {
constexpr const char* kFileName = "/currentLevel.sav";

Files& files() { return Engine::current().services().files; }
// Without a data folder (tests, the simulator) the snapshot lives only in memory.
bool onDisk() { return !files().dataFolder().empty(); }
}  // namespace

void LevelSnapshot::wake() { levelSnapshot = this; }

void LevelSnapshot::write(const LevelData& data) {
  if (!onDisk()) {
    stored_ = data;
    return;
  }
  if (fileBlocked_) {
    reportSaveFailure("The level", files().path(kFileName) + " holds a file that could not be read nor moved aside");
    return;
  }
  try {
    nrbf::writeFile(files().path(kFileName), data.toRecord());
  } catch (const nrbf::NrbfError& e) {
    reportSaveFailure("The level", e.what());
  }
}

std::optional<LevelData> LevelSnapshot::read() const {
  if (!onDisk()) return stored_;
  const std::string path = files().path(kFileName);
  if (!Files::exists(path)) return std::nullopt;
  try {
    return LevelData::fromRecord(nrbf::readFile(path));
  } catch (const nrbf::NrbfError& e) {
    // A snapshot that cannot be read is kept aside, never overwritten.
    fileBlocked_ = !keepUnusableFileAside(path, std::string("cannot be read (") + e.what() + ")",
                                          "the level is not resumed from it");
    return std::nullopt;
  }
}

void LevelSnapshot::save() {
  undoPoint_ = LevelData::ofCurrentBoard();
  keepPending_ = false;
  write(*undoPoint_);
}

namespace {
// Whether the board stands still in a player's day: no knight slides, no re-partitioning waits,
// no level is being built, the match goes on and no computer plays.
bool settled() {
  const GameBoard* board = GameBoard::gameboard.get();
  return board && !board->moveUnit && !board->crawlArea && !board->configureGame && !board->gameOver &&
         !board->computer;
}
}  // namespace

void LevelSnapshot::keepNow() {
  if (!keepPending_ || !settled()) return;
  keepPending_ = false;
  write(LevelData::ofCurrentBoard());
}

void LevelSnapshot::update() { keepNow(); }

void LevelSnapshot::clear() {
  undoPoint_.reset();
  keepPending_ = false;
  write(LevelData{});
  battleCode.removeFile();
}

void LevelSnapshot::restore() {
  auto data = undoPoint_ ? undoPoint_ : read();
  if (!data) {
    logError("Save file not found in " + files().path(kFileName));
    return;
  }
  // Without an undo point the board comes from the file, which is checked as on resuming.
  if (const std::string problem = data->problem(); !problem.empty()) {
    setAside("does not fit the level (" + problem + ")");
    return;
  }
  data->load();
  keepWhenSettled();
}

bool LevelSnapshot::resume() {
  auto data = read();
  if (!data) {
    logError("Save file not found in " + files().path(kFileName));
    return false;
  }
  // A snapshot that does not fit the level's board is kept aside like an unreadable one, and
  // the level goes on as it stands.
  if (const std::string problem = data->problem(); !problem.empty()) {
    setAside("does not fit the level (" + problem + ")");
    return false;
  }
  data->load();
  undoPoint_.reset();
  return true;
}

void LevelSnapshot::setAside(const std::string& problem) {
  battleToResume.reset();
  if (!onDisk()) {
    stored_.reset();
    logWarning("The level's snapshot " + problem + "; the level goes on without it");
    return;
  }
  fileBlocked_ = !keepUnusableFileAside(files().path(kFileName), problem, "the level goes on without it");
}

int LevelSnapshot::levelId() const {
  auto data = read();
  return data ? data->levelId : 0;
}

int LevelSnapshot::mapId() const {
  auto data = read();
  return data ? data->mapId : 0;
}

std::string LevelSnapshot::levelName() const {
  auto data = read();
  return data ? data->levelName : std::string();
}

}  // namespace ml
