#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/random.h"
#include "mapgen/battle_mode.h"
#include "rules/level_data.h"

namespace ml {

// A replay file that cannot be read: the message names the line and the problem.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A recorded match: everything its level started from (the scene, a battle's settings, the
// random source, the clock, the screen, the pointer, the player's settings, a resumed snapshot),
// the input of every frame since (InputLog), and marks along the way (at each team's day and at
// the end: the frame, the day, the team and the board's signature) that a replay must meet
// exactly. Kept as text: "/lastMatch.replay" in the data folder.
struct ReplayFile {
  static constexpr int kFormat = 1;
  static constexpr std::size_t kMaxFrameBytes = 4u << 20;  // the input log's bound
  static constexpr std::size_t kMaxFileBytes = kMaxFrameBytes + (1u << 20);

  struct Battle {
    int mapSize = 0, landSize = 0;
    std::string mapStyle;
    std::vector<BattleMode::PlayerObject> players;
    std::optional<uint32_t> seed;
  };
  struct Mark {
    uint64_t frame = 0;  // frames of the log run when it was taken (from 1)
    int day = 0, team = 0;
    uint64_t board = 0;  // BoardSignature
    friend bool operator==(const Mark&, const Mark&) = default;
  };

  std::string version;                           // the game's version that recorded it
  bool watchable = true, computersOnly = false;  // how the game was set up (GameOptions)
  int firstTeamStrength = 0;
  std::string scene;  // "Map1Level3", "BattleLevel", "file:PATH"
  int mapId = 1, levelIdOfMap = 1;
  std::optional<Battle> battle;
  Random::State random;
  uint64_t clockFrames = 0;
  double clockTime = 0;
  Vec2 screen;
  Input::Lasting input;
  bool cameraFollow = true, showAnimation = true;
  float volume = 1;
  int computerSpeed = 0;
  std::optional<LevelData> resumed;
  std::string frames;    // the input log's text
  bool complete = true;  // false: the match outgrew the log's bound, which kept its start
  std::vector<Mark> marks;
  std::optional<Mark> end;  // where the match ended or was left
  std::string endedBy;      // "over" (the match ended), "left" (its level was left), "quit"

  // The shared code of a battle with a seed; empty otherwise.
  std::string battleCode() const;

  std::string text() const;
  // Throws ReplayError for a file that is not a replay or has a line it cannot read.
  static ReplayFile parse(std::string_view text);
  // Reads and parses a file; throws ReplayError naming the file.
  static ReplayFile load(const std::string& path);
};

}  // namespace ml
