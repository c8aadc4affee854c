#include "app/replay/match_recorder.h"

#include "app/game.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "formats/files.h"
#include "mapgen/battle_mode.h"
#include "rules/board_signature.h"
#include "rules/computer_speed.h"
#include "rules/data_manager.h"
#include "rules/game_board.h"
#include "rules/level_snapshot.h"

namespace ml {

namespace {
std::shared_ptr<const ReplayFile> g_next;  // the recording the next level plays
std::shared_ptr<const ReplayFile> g_last;  // the newest recording of this run
MatchRecorder::Verdict g_verdict;

const SceneStateReset resetCurrent{[] { MatchRecorder::current = nullptr; }};

std::string describe(const ReplayFile::Mark& m) {
  return "day " + std::to_string(m.day) + " (team " + std::to_string(m.team) + "), frame " + std::to_string(m.frame);
}
}  // namespace

void MatchRecorder::replayNext(std::shared_ptr<const ReplayFile> replay) { g_next = std::move(replay); }

std::shared_ptr<const ReplayFile> MatchRecorder::lastRecording() { return g_last; }

const MatchRecorder::Verdict& MatchRecorder::verdict() { return g_verdict; }

void MatchRecorder::atLevelBuild(Engine& engine, bool record) {
  std::shared_ptr<const ReplayFile> replay = std::exchange(g_next, nullptr);
  if (!replay && !record) return;
  MatchRecorder& recorder = engine.create("MatchRecorder").add<MatchRecorder>();
  current = &recorder;
  if (replay) {
    g_verdict = {};
    recorder.expected_ = std::move(replay);
    recorder.putBack(engine);
  } else {
    recorder.capture(engine);
  }
}

// What the level is built from, before anything of it is built.
void MatchRecorder::capture(Engine& engine) {
  ReplayFile& f = file_;
  f.version = engine.services().app.version;
  const GameOptions& options = Game::options();
  f.watchable = options.watchable;
  f.computersOnly = options.computersOnly;
  f.firstTeamStrength = options.firstTeamStrength;
  f.scene = engine.sceneName();
  if (const GameBoard* board = GameBoard::gameboard.get()) {
    f.mapId = board->mapId;
    f.cameraFollow = board->configurationCameraFollow;
    f.showAnimation = board->configurationShowAnimation;
    f.volume = board->configurationVolume;
    f.computerSpeed = static_cast<int>(board->configurationComputerSpeed);
  }
  if (const DataManager* progress = DataManager::dataManager.get())
    f.levelIdOfMap = progress->getCurrentLevelIdByMap(f.mapId);
  if (const BattleMode* battle = BattleMode::battleMode.get(); battle && f.scene == "BattleLevel")
    f.battle =
        ReplayFile::Battle{battle->mapSize, battle->landSize, battle->mapStyle, battle->playerObjects, battle->mapSeed};
  // The board the level resumes from: a battle's is the one it is about to be laid from (left
  // earlier, or its start to play it again), whatever the file holds; a level's is the file's.
  if (const LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get()) {
    if (f.scene == "BattleLevel")
      f.resumed = snapshot->battleToResume;
    else if (auto stored = snapshot->stored(); stored && stored->levelId != 0)
      f.resumed = std::move(stored);
  }
  f.screen = engine.screenSize();
  f.input = engine.input().lasting();
  f.random = engine.random().state();
  f.clockFrames = engine.frameCount();
  f.clockTime = engine.time();
  log_ = std::make_shared<InputLog>(f.screen, f.input.held, ReplayFile::kMaxFrameBytes);
  engine.setInputLog(log_.get());
}

// The same, from the recording: the level then builds as it did.
void MatchRecorder::putBack(Engine& engine) {
  const ReplayFile& f = *expected_;
  if (GameBoard* board = GameBoard::gameboard.get()) {
    board->mapId = f.mapId;
    board->configurationCameraFollow = f.cameraFollow;
    board->configurationShowAnimation = f.showAnimation;
    board->configurationVolume = f.volume;
    board->configurationComputerSpeed = static_cast<ComputerSpeed>(f.computerSpeed);
  }
  if (DataManager* progress = DataManager::dataManager.get()) progress->setCurrentLevelIdByMap(f.mapId, f.levelIdOfMap);
  if (BattleMode* battle = BattleMode::battleMode.get(); battle && f.battle) {
    battle->mapSize = f.battle->mapSize;
    battle->landSize = f.battle->landSize;
    battle->mapStyle = f.battle->mapStyle;
    battle->playerObjects = f.battle->players;
    battle->mapSeed = f.battle->seed;
  }
  if (LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get()) {
    snapshot->keepInMemory(f.resumed);
    if (f.scene == "BattleLevel") snapshot->battleToResume = f.resumed;
  }
  engine.setScreenSize(f.screen);
  engine.input().setLasting(f.input);
  engine.random().setState(f.random);
  engine.setClock(f.clockFrames, f.clockTime);
}

void MatchRecorder::countFrame() { ++framesPlayed_; }

uint64_t MatchRecorder::framesSoFar() const { return log_ ? log_->frames() : framesPlayed_; }

ReplayFile::Mark MatchRecorder::markNow() const {
  ReplayFile::Mark m;
  m.frame = framesSoFar();
  if (const GameBoard* board = GameBoard::gameboard.get()) {
    m.day = board->day;
    m.team = board->currentTeam;
  }
  m.board = BoardSignature::ofCurrentBoard();
  return m;
}

void MatchRecorder::update() {
  if (finished_) return;
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board) return;
  const std::pair<int, int> day{board->day, board->currentTeam};
  if (lastDay_ != day) {
    lastDay_ = day;
    addMark();
  }
  // Leaving a level ends its match too, with the next scene on its way.
  if (board->gameOver) finish(Engine::current().sceneLoadPending() ? "left" : "over");
}

void MatchRecorder::addMark() {
  const ReplayFile::Mark m = markNow();
  if (!expected_) {
    file_.marks.push_back(m);
    if (const GameBoard* board = GameBoard::gameboard.get(); board && !board->computer) write();
    return;
  }
  const auto& marks = expected_->marks;
  if (g_verdict.divergence.empty() && nextMark_ < marks.size() && marks[nextMark_] != m) {
    g_verdict.divergence =
        "the recording has " + describe(marks[nextMark_]) + " where this game reaches " + describe(m);
    g_verdict.partedAt = describe(marks[nextMark_]);
  }
  ++nextMark_;
}

void MatchRecorder::finish(const char* endedBy) {
  if (finished_) return;
  finished_ = true;
  const ReplayFile::Mark end = markNow();
  if (expected_) {
    g_verdict.ended = true;
    g_verdict.endMatched = expected_->end && *expected_->end == end;
    if (g_verdict.divergence.empty() && !g_verdict.endMatched) {
      g_verdict.divergence =
          expected_->end ? "the recording ends at " + describe(*expected_->end) + ", this game at " + describe(end)
                         : "the recording has no end to compare with";
      g_verdict.partedAt = "its end";
    }
    return;
  }
  file_.end = end;
  file_.endedBy = endedBy;
  if (Engine::exists() && Engine::current().inputLog() == log_.get()) Engine::current().setInputLog(nullptr);
  write();
}

void MatchRecorder::write() {
  if (!log_) return;
  file_.frames = log_->text();
  file_.complete = !log_->full();
  g_last = std::make_shared<ReplayFile>(file_);
  const Files& files = Engine::current().services().files;
  if (files.dataFolder().empty()) return;
  const std::string text = file_.text();
  std::string why;
  if (!Files::writeAtomic(files.path(kFileName), std::vector<unsigned char>(text.begin(), text.end()), &why))
    Engine::current().log().error("The match's recording could not be kept: " + why);
}

void MatchRecorder::destroyed() {
  // A level left for another scene ends its match; an engine that ends without quitting (a
  // test) takes its board down first, so nothing is kept of it beyond the last write.
  if (Engine::exists() && Engine::current().unloadingScene() && !Engine::current().quitting()) finish("left");
  if (log_ && Engine::exists() && Engine::current().inputLog() == log_.get()) Engine::current().setInputLog(nullptr);
  if (current.get() == this) current = nullptr;
}

void MatchRecorder::applicationQuit() { finish("quit"); }

}  // namespace ml
