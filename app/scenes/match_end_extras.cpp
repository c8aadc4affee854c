#include "app/scenes/match_end_extras.h"

#include "app/replay/match_recorder.h"
#include "app/replay/replay_viewer.h"
#include "app/scenes/match_charts.h"
#include "app/scenes/ui_builder.h"
#include "engine/engine.h"
#include "mapgen/battle_code.h"
#include "mapgen/battle_mode.h"
#include "rules/game_board.h"
#include "rules/level_board.h"
#include "rules/match_history.h"

namespace ml {

namespace {
// The recording of the match on the board now, if there is one.
std::shared_ptr<const ReplayFile> recordingOfThisMatch() {
  auto replay = MatchRecorder::lastRecording();
  return replay && replay->scene == Engine::current().sceneName() ? replay : nullptr;
}
}  // namespace

void MatchEndExtras::build(GameObject& box, float top) {
  box.add<MatchEndExtras>();
  MatchCharts::build(&box, ui::topLeft({20, top}, {MatchCharts::kWidth, MatchCharts::kHeight}));
  GameObject& watch = ui::button(
      &box, "WatchReplayButton", ui::topLeft({364, top + 26}, {140, 56}), "",
      [] {
        if (auto replay = recordingOfThisMatch()) ReplayViewer::open(Engine::current(), replay);
      },
      16);
  ui::text(&watch, "Caption", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -2}, {132, 40}}, "Watch the replay", 15);
  ui::text(&box, "gameOverCode", ui::topCentre(top + MatchCharts::kHeight + 6, {480, 22}), "", 15);
}

// Once the match is over: its course, its code and its replay.
void MatchEndExtras::update() {
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board || !board->gameOver) {
    filled_ = false;
    return;
  }
  if (filled_) return;
  filled_ = true;
  GameObject& box = gameObject();
  if (GameObject* charts = box.findChild("MatchCharts")) MatchCharts::fill(*charts, MatchHistory::current.get());
  std::string code;
  if (const BattleMode* battle = BattleMode::battleMode.get(); battle && battle->mapSeed && LevelBoard::battleRunning())
    code = "Map code  " + BattleCode::of(*battle).text();
  if (GameObject* line = box.findChild("gameOverCode"))
    if (Label* label = line->get<Label>()) label->text = code;
  if (GameObject* watch = box.findChild("WatchReplayButton")) watch->setActive(recordingOfThisMatch() != nullptr);
}

}  // namespace ml
