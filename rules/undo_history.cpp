#include "rules/undo_history.h"

#include "engine/engine.h"
#include "rules/game_board.h"
#include "rules/level_snapshot.h"
#include "rules/tutorial.h"

namespace ml {

namespace {
// A board kept for undo or redo, with what the running tutorial kept of it.
struct Kept {
  LevelData board;
  Tutorial::SnapshotNote tutorial;
};

Kept boardNow() {
  Kept kept{LevelData::ofCurrentBoard(), {}};
  if (const Tutorial* tutorial = Tutorial::tutorial.get()) kept.tutorial = tutorial->lastSnapshotNote();
  return kept;
}

// The board comes back, and the level's file follows it once it has settled.
void bringBack(const Kept& kept) {
  if (Tutorial* tutorial = Tutorial::tutorial.get()) tutorial->rememberSnapshot(kept.tutorial);
  kept.board.load();
  if (LevelSnapshot* snapshot = LevelSnapshot::levelSnapshot.get()) snapshot->keepWhenSettled();
}

struct History {
  std::vector<Kept> undo, redo;
  std::pair<int, int> day{-1, -1};  // the day and team the lists belong to
};
History g_history;

const SceneStateReset resetHistory{[] { g_history = {}; }};

// The board kept last on `from` comes back; the board it replaces goes on `to`.
bool travel(std::vector<Kept>& from, std::vector<Kept>& to) {
  to.push_back(boardNow());
  const Kept back = std::move(from.back());
  from.pop_back();
  bringBack(back);
  return true;
}

std::pair<int, int> today() {
  const GameBoard* board = GameBoard::gameboard.get();
  return board ? std::pair{board->day, board->currentTeam} : std::pair{-1, -1};
}
}  // namespace

bool UndoHistory::sameDay() { return g_history.day == today(); }

void UndoHistory::forget() { g_history = {}; }

void UndoHistory::beforeAction() {
  if (!sameDay()) {
    forget();
    g_history.day = today();
  }
  g_history.undo.push_back(boardNow());
  g_history.redo.clear();
}

bool UndoHistory::canUndo() { return sameDay() && !g_history.undo.empty(); }

bool UndoHistory::canRedo() { return sameDay() && !g_history.redo.empty(); }

bool UndoHistory::undo() { return canUndo() && travel(g_history.undo, g_history.redo); }

bool UndoHistory::redo() { return canRedo() && travel(g_history.redo, g_history.undo); }

}  // namespace ml
