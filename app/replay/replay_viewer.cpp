#include "app/replay/replay_viewer.h"

#include <algorithm>
#include <chrono>

#include "app/scenes/match_charts.h"
#include "app/scenes/ui_builder.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "engine/ui.h"
#include "rules/board_signature.h"
#include "rules/computer_speed.h"
#include "rules/data_manager.h"
#include "rules/game_board.h"
#include "rules/match_history.h"

namespace ml {

namespace {
using Clock = std::chrono::steady_clock;
// A frame of the window spends at most this on recorded frames, so that the window stays alive
// while a replay runs instantly or winds back.
constexpr auto kFrameBudget = std::chrono::milliseconds(30);

const Color kBar = Color::rgb(26, 22, 18, 0.9f);

// The bar is two rows of controls under its two lines of text, as narrow as the rows of
// controls made for a phone (640 pixels) allow.
constexpr float kBarWidth = 604;
constexpr float kFirstRow = 52, kSecondRow = 100;

struct Control {
  const char* name;
  const char* caption;
  float x, y, width;
};
constexpr Control kControls[] = {
    {"ReplayDayBack", "|< Day", 12, kFirstRow, 70},     {"ReplayActionBack", "< Move", 86, kFirstRow, 70},
    {"ReplayPlay", "Pause", 160, kFirstRow, 80},        {"ReplayActionForward", "Move >", 244, kFirstRow, 70},
    {"ReplayDayForward", "Day >|", 318, kFirstRow, 70}, {"ReplaySpeed1", "1x", 404, kFirstRow, 50},
    {"ReplaySpeed4", "4x", 458, kFirstRow, 50},         {"ReplayInstant", "Instant", 512, kFirstRow, 80},
    {"ReplayGraphs", "Graphs", 12, kSecondRow, 80},     {"ReplayClose", "Close", 512, kSecondRow, 80},
};

std::size_t lastBefore(const std::vector<std::size_t>& frames, std::size_t frame) {
  std::size_t found = 0;
  for (std::size_t f : frames)
    if (f < frame) found = f;
  return found;
}
}  // namespace

ReplayViewer& ReplayViewer::open(Engine& engine, std::shared_ptr<const ReplayFile> replay) {
  auto player = std::make_shared<ReplayPlayer>(replay);
  if (ReplayViewer* old = viewer.get()) engine.destroy(old->gameObject());
  GameObject& o = engine.create("ReplayViewer");
  o.setPersistent(true);
  ReplayViewer& v = o.add<ReplayViewer>();
  viewer = &v;
  v.engine_ = &engine;
  v.player_ = std::move(player);
  // The days are where the recording marked them.
  for (const ReplayFile::Mark& m : replay->marks) v.dayFrames_.push_back(static_cast<std::size_t>(m.frame));
  Files& files = engine.services().files;
  v.dataFolder_ = files.dataFolder();
  files.setDataFolder("");  // a replay keeps nothing: the player's files stay as they are
  if (const GameBoard* board = GameBoard::gameboard.get())
    v.settings_ = {board->configurationCameraFollow, board->configurationShowAnimation, board->configurationVolume,
                   static_cast<int>(board->configurationComputerSpeed)};
  engine.setFrameDriver([ref = Ref<ReplayViewer>(&v)](float dt) {
    if (ReplayViewer* self = ref.get()) self->drive(dt);
  });
  return v;
}

std::size_t ReplayViewer::lastFrame() const { return player_ ? std::min(player_->frames(), leftAt_) : 0; }

bool ReplayViewer::playable() const { return player_ && player_->frame() < lastFrame() && player_->mismatch().empty(); }

void ReplayViewer::setSpeed(Speed speed) {
  speed_ = speed;
  owed_ = 0;
  seekTo_.reset();
  stepUntil_ = StepUntil::None;
}

void ReplayViewer::stepAction(int direction) { stepTo(actionFrames_, direction, StepUntil::Action); }

void ReplayViewer::stepDay(int direction) { stepTo(dayFrames_, direction, StepUntil::Day); }

// Marks already passed are reached at once; a mark not yet seen is found by playing on.
void ReplayViewer::stepTo(const std::vector<std::size_t>& marks, int direction, StepUntil until) {
  setSpeed(Speed::Paused);
  if (direction < 0) {
    restartTo(lastBefore(marks, frame()));
    return;
  }
  if (const auto next = std::upper_bound(marks.begin(), marks.end(), frame()); next != marks.end()) {
    seekTo_ = *next;
    return;
  }
  stepUntil_ = until;
  stepFrom_ = marks.size();
}

// Backwards is forwards from the start: the recording plays again, at once, to the frame.
void ReplayViewer::restartTo(std::size_t target) {
  player_->begin(*engine_);
  lastBoard_ = 0;
  buildBar();  // after the level's controls, so that it lies over them
  seekTo_.reset();
  if (target > 0) seekTo_ = target;
}

void ReplayViewer::playOne() {
  player_->playFrame(*engine_);
  // The frame where the recorded player left the level is not shown: the replay stays on the
  // board, one frame before it.
  if (engine_->sceneLoadPending() || engine_->sceneName() != player_->file().scene) {
    leftAt_ = player_->frame() - 1;
    restartTo(leftAt_);
    return;
  }
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board) return;
  const std::size_t f = player_->frame();
  const uint64_t now = BoardSignature::ofCurrentBoard();
  if (!board->moveUnit && now != lastBoard_) {
    lastBoard_ = now;
    if (actionFrames_.empty() || f > actionFrames_.back()) actionFrames_.push_back(f);
  }
}

void ReplayViewer::drive(float dt) {
  Engine& engine = *engine_;
  if (!started_) {
    started_ = true;
    restartTo(0);
  }
  handle(engine.input().takeQueued());
  if (closing_) {
    finishClosing();  // nothing of this object is used from here on
    return;
  }
  const Vec2 screen = engine.screenSize();
  if (bar_) bar_->setActive(false);  // the recorded taps meet the level's controls only
  const auto start = Clock::now();
  auto timeLeft = [&] { return Clock::now() - start < kFrameBudget; };
  if (seekTo_) {
    while (playable() && frame() < *seekTo_ && timeLeft()) playOne();
    if (!playable() || frame() >= *seekTo_) seekTo_.reset();
  } else if (stepUntil_ != StepUntil::None) {
    const auto& marks = stepUntil_ == StepUntil::Action ? actionFrames_ : dayFrames_;
    while (playable() && timeLeft() && marks.size() <= stepFrom_) playOne();
    if (!playable() || marks.size() > stepFrom_) stepUntil_ = StepUntil::None;
  } else if (speed_ == Speed::Instant) {
    while (playable() && timeLeft()) playOne();
  } else if (speed_ != Speed::Paused) {
    owed_ += dt * (speed_ == Speed::Fast ? kFastScale : 1);
    while (playable() && timeLeft() && player_->nextStep() <= owed_) {
      owed_ -= player_->nextStep();
      playOne();
    }
  }
  if (!playable()) owed_ = 0;
  engine.setScreenSize(screen);
  if (bar_) bar_->setActive(true);
  refreshBar();
}

void ReplayViewer::handle(const Input::Events& real) {
  for (const Input::KeyPress& key : real.presses) {
    if (key.ctrl) continue;
    if (key.key == "Space")
      setSpeed(speed_ == Speed::Paused ? Speed::Normal : Speed::Paused);
    else if (key.key == "Right")
      stepAction(1);
    else if (key.key == "Left")
      stepAction(-1);
    else if (key.key == "Up")
      stepDay(1);
    else if (key.key == "Down")
      stepDay(-1);
    else if (key.key == "1")
      setSpeed(Speed::Normal);
    else if (key.key == "4")
      setSpeed(Speed::Fast);
    else if (key.key == "I")
      setSpeed(Speed::Instant);
    else if (key.key == "G")
      chartsShown_ = !chartsShown_;
    else if (key.key == "Escape")
      close();
  }
  if (real.moved) pointer_ = real.pointer;
  if (!bar_ || (real.downs == 0 && real.ups == 0)) return;
  GameObject* hit = nullptr;
  for (const Control& c : kControls)
    if (GameObject* button = bar_->findChild(c.name); button && screenRectOf(*button).contains(pointer_)) hit = button;
  if (real.downs) pressed_ = hit;
  if (!real.ups) return;
  const bool clicked = hit && pressed_.get() == hit;
  pressed_ = nullptr;
  if (!clicked) return;
  const std::string& name = hit->name();
  if (name == "ReplayPlay")
    setSpeed(speed_ == Speed::Paused ? Speed::Normal : Speed::Paused);
  else if (name == "ReplayActionForward")
    stepAction(1);
  else if (name == "ReplayActionBack")
    stepAction(-1);
  else if (name == "ReplayDayForward")
    stepDay(1);
  else if (name == "ReplayDayBack")
    stepDay(-1);
  else if (name == "ReplaySpeed1")
    setSpeed(Speed::Normal);
  else if (name == "ReplaySpeed4")
    setSpeed(Speed::Fast);
  else if (name == "ReplayInstant")
    setSpeed(Speed::Instant);
  else if (name == "ReplayGraphs")
    chartsShown_ = !chartsShown_;
  else if (name == "ReplayClose")
    close();
}

void ReplayViewer::close() { closing_ = true; }

// The replayed level goes first, while nothing is kept on disk; then the player's files,
// settings and progress come back, and the menu opens.
void ReplayViewer::finishClosing() {
  Engine& engine = *engine_;
  engine.setFrameDriver({});
  engine.loadSceneNow("Home");
  engine.services().files.setDataFolder(dataFolder_);
  if (GameBoard* board = GameBoard::gameboard.get()) {
    board->configurationCameraFollow = settings_.cameraFollow;
    board->configurationShowAnimation = settings_.showAnimation;
    board->configurationVolume = settings_.volume;
    board->configurationComputerSpeed = static_cast<ComputerSpeed>(settings_.computerSpeed);
  }
  if (DataManager* progress = DataManager::dataManager.get()) progress->load();
  engine.destroy(gameObject());
}

void ReplayViewer::buildBar() {
  Engine& engine = *engine_;
  if (GameObject* old = bar_.get()) engine.destroy(*old);
  GameObject& bar = ui::panel(nullptr, "ReplayBar", {{0.5f, 1}, {0.5f, 1}, {0, -118}, {kBarWidth, 148}}, kBar);
  bar.setPersistent(true);
  bar_ = &bar;
  const float line = kBarWidth - 24;
  ui::text(&bar, "ReplayStatus", {{0, 0}, {0, 0}, {12, 6}, {line, 24}}, "", 16, Label::Align::Left);
  ui::text(&bar, "ReplayMessage", {{0, 0}, {0, 0}, {12, 28}, {line, 20}}, "", 13, Label::Align::Left);
  for (const Control& c : kControls)
    ui::button(&bar, c.name, {{0, 0}, {0, 0}, {c.x, c.y}, {c.width, 40}}, c.caption, {});
  // A battle's code, between Graphs and Close.
  ui::text(&bar, "ReplayCode", {{0.5f, 0}, {0.5f, 0}, {0, kSecondRow + 8}, {320, 24}}, "", 15);
  // The match's course so far, over the top right of the bar.
  GameObject& charts = ui::panel(
      &bar, "ReplayCharts", {{1, 0}, {1, 1}, {0, -8}, {MatchCharts::kWidth + 24, MatchCharts::kHeight + 20}}, kBar);
  MatchCharts::build(&charts, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {MatchCharts::kWidth, MatchCharts::kHeight}});
}

void ReplayViewer::refreshBar() {
  const GameBoard* board = GameBoard::gameboard.get();
  const char* speed = speed_ == Speed::Paused   ? "paused"
                      : speed_ == Speed::Normal ? "1x"
                      : speed_ == Speed::Fast   ? "4x"
                                                : "instant";
  status_ = "Replay";
  // The first day is day 1, as the top bar counts.
  if (board) status_ += "  -  day " + std::to_string(board->day + 1) + ", team " + std::to_string(board->currentTeam);
  status_ += "  -  " + std::to_string(frame()) + " / " + std::to_string(lastFrame()) + " frames  -  " + speed;
  message_ = player_->mismatch();
  if (message_.empty() && seekTo_) message_ = "Winding back...";
  if (message_.empty() && frame() >= lastFrame())
    message_ = player_->file().complete ? "The end of the recording."
                                        : "The recording stops here: the match was too long to keep whole.";
  if (!bar_) return;
  auto setText = [&](const char* name, const std::string& text) {
    if (GameObject* o = bar_->findChild(name))
      if (Label* l = o->get<Label>()) l->text = text;
  };
  setText("ReplayStatus", status_);
  setText("ReplayMessage", message_);
  const std::string code = player_->file().battleCode();
  setText("ReplayCode", code.empty() ? "" : "Map code  " + code);
  if (GameObject* charts = bar_->findChild("ReplayCharts")) {
    charts->setActive(chartsShown_);
    if (GameObject* inside = charts->findChild("MatchCharts")) MatchCharts::fill(*inside, MatchHistory::current.get());
  }
  if (GameObject* play = bar_->findChild("ReplayPlay"))
    if (GameObject* caption = play->findChild("Caption"))
      if (Label* l = caption->get<Label>()) l->text = speed_ == Speed::Paused ? "Play" : "Pause";
  const std::pair<const char*, Speed> speeds[] = {
      {"ReplaySpeed1", Speed::Normal}, {"ReplaySpeed4", Speed::Fast}, {"ReplayInstant", Speed::Instant}};
  for (const auto& [name, s] : speeds)
    if (GameObject* o = bar_->findChild(name))
      if (Picture* p = o->get<Picture>()) p->picture = speed_ == s ? "button-selected" : "button";
}

void ReplayViewer::destroyed() {
  if (GameObject* bar = bar_.get(); bar && Engine::exists() && !Engine::current().unloadingScene())
    Engine::current().destroy(*bar);
  if (viewer.get() == this) viewer = nullptr;
}

}  // namespace ml
