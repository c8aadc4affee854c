#pragma once

#include <optional>

#include "engine/part.h"
#include "engine/ref.h"
#include "rules/level_data.h"
#include "rules/running_battle_code.h"

namespace ml {

// The snapshot of the running level ("/currentLevel.sav"), what a level left in the middle
// resumes from; and the one step that undo takes back. The undo point is taken before every
// move or purchase of the player and at the start of every day of a player; the file follows
// the board: it is written then too, and again once a move or purchase has settled, so that a
// level left or closed resumes as it stood. The computers' days are not kept: a level left or
// closed during them resumes at the player's day as it was ended.
class LevelSnapshot : public PartOf<LevelSnapshot> {
 public:
  static inline Ref<LevelSnapshot> levelSnapshot;

  // The undo point, and the file, of the board as it stands.
  void save();
  // The board changed by the player: the file is written again once nothing moves.
  void keepWhenSettled() { keepPending_ = true; }
  // Writes the board now if a change waits to be kept and nothing moves (the level is left).
  void keepNow();
  void clear();
  // Undo: back to the undo point.
  void restore();
  // A level that starts again where it was left: the board of the file. False when the file
  // held nothing that fits.
  bool resume();
  int levelId() const;
  int mapId() const;
  // The LevelBoard::levelName of the level that wrote the snapshot ("" when there is none).
  std::string levelName() const;
  // What the file holds, if anything.
  std::optional<LevelData> stored() const { return read(); }
  // The stored snapshot cannot be used (`problem` says why): the file is kept aside like an
  // unreadable one, and nothing resumes from it.
  void setAside(const std::string& problem);

  // The board the next battle starts on instead of a new one: the battle left in the middle,
  // or the start of the battle just played, to play its map again.
  std::optional<LevelData> battleToResume;
  // The running battle as it began.
  std::optional<LevelData> battleStart;
  // The running battle's code, beside the file: it goes with the file when the level is cleared.
  RunningBattleCode battleCode;
  // Whether the main menu has offered to resume the stored level in this run of the game.
  bool offeredThisRun = false;
  // Without a data folder the snapshot lives in memory: a replay puts there the one its
  // recording found.
  void keepInMemory(std::optional<LevelData> data) { stored_ = std::move(data); }

  void wake() override;
  bool hasUpdate() const override { return true; }
  void update() override;
  void applicationQuit() override { keepNow(); }

 private:
  void write(const LevelData& data);
  std::optional<LevelData> read() const;
  std::optional<LevelData> stored_;     // the file, without a data folder
  std::optional<LevelData> undoPoint_;  // what undo returns to
  bool keepPending_ = false;
  // The file could not be read nor moved aside: no save replaces it.
  mutable bool fileBlocked_ = false;
};

}  // namespace ml
