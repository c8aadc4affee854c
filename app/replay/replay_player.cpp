#include "app/replay/replay_player.h"

#include "app/game.h"
#include "app/replay/match_recorder.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "formats/content_file.h"

namespace ml {

ReplayPlayer::ReplayPlayer(std::shared_ptr<const ReplayFile> replay) : replay_(std::move(replay)) {
  try {
    frames_ = InputLog::parse(replay_->frames);
  } catch (const InputLogError& e) {
    throw ReplayError(std::string("the replay's frames cannot be read: ") + e.what());
  }
}

void ReplayPlayer::begin(Engine& engine) {
  const std::string& scene = replay_->scene;
  if (!engine.hasScene(scene)) {
    if (scene.rfind("file:", 0) != 0) throw ReplayError("the replay's level " + scene + " is not in this game");
    try {
      Game::addLevelFile(engine, scene.substr(5));
    } catch (const ContentError& e) {
      throw ReplayError("the replay's level cannot be read: " + std::string(e.what()));
    }
  }
  MatchRecorder::replayNext(replay_);
  engine.loadSceneNow(scene);
  if (!MatchRecorder::current) throw ReplayError("the replay's scene " + scene + " is no level");
  next_ = 0;
  screen_ = replay_->screen;
}

MatchRecorder* ReplayPlayer::checker() const {
  MatchRecorder* recorder = MatchRecorder::current.get();
  return recorder && recorder->replaying() ? recorder : nullptr;
}

void ReplayPlayer::playFrame(Engine& engine) {
  if (atEnd()) return;
  const InputLog::Frame& f = frames_[next_++];
  if (f.screen) screen_ = *f.screen;
  engine.setScreenSize(screen_);
  engine.input().queue(f.events);
  if (MatchRecorder* recorder = checker()) recorder->countFrame();
  engine.frame(InputLog::secondsOf(f.ticks));
}

void ReplayPlayer::endOfFrames() {
  if (MatchRecorder* recorder = checker(); recorder && !recorder->finished()) recorder->endOfFrames();
}

bool ReplayPlayer::endMatched() const { return MatchRecorder::verdict().endMatched; }

std::string ReplayPlayer::mismatch() const {
  const std::string& found = MatchRecorder::verdict().divergence;
  if (found.empty()) return "";
  const std::string ours = Engine::current().services().app.version;
  if (replay_->version == ours)
    return "This replay was recorded by this version of the game (" + ours + ") but plays differently here from " +
           MatchRecorder::verdict().partedAt + ": " + found + ".";
  const std::string theirs = replay_->version.empty() ? "an unknown version" : "version " + replay_->version;
  return "This replay was recorded by " + theirs + " of the game and no longer matches this one (" + ours +
         "): " + found + ".";
}

}  // namespace ml
