#include "mapgen/battle_code.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "mapgen/battle_map_scene.h"
#include "mapgen/battle_map_text.h"

namespace ml {
namespace {

constexpr BattleMode::PlayerObject kHuman{BattleMode::kHuman, 0}, kOff{BattleMode::kOff, 0};
BattleMode::PlayerObject computer(int difficulty) { return {BattleMode::kComputer, difficulty}; }

BattleCode codeOf(int size, const char* style, int land, std::vector<BattleMode::PlayerObject> players, uint32_t seed) {
  BattleCode c;
  c.mapSize = size;
  c.mapStyle = style;
  c.landSize = land;
  c.players = std::move(players);
  c.seed = seed;
  return c;
}

// The seed of the letters "7Q4K": 7, 23, 4 and 19 in the code's alphabet.
constexpr uint32_t kExampleSeed = (7u << 15) | (23u << 10) | (4u << 5) | 19u;
const BattleCode kExample = codeOf(20, "continent", 70, {kHuman, computer(1), computer(2)}, kExampleSeed);

std::string errorOf(const std::string& text) {
  try {
    BattleCode::parse(text);
  } catch (const BattleCodeError& e) {
    return e.what();
  }
  return "";
}

TEST(BattleCode, ReadsBackEverySettingAndSeed) {
  Random random(7);
  for (int size = 6; size <= 20; size += 2)
    for (const char* style : {"island", "continent"})
      for (int land = 50; land <= 80; land += 10)
        for (size_t slots = 2; slots <= 6; ++slots) {
          std::vector<BattleMode::PlayerObject> players{kHuman, computer(random.range(0, 5))};
          while (players.size() < slots) {
            const int kind = random.range(0, 3);
            players.push_back(size == 6 && players.size() >= 4 ? kOff
                              : kind == 0                      ? kHuman
                              : kind == 1                      ? kOff
                                                               : computer(random.range(0, 5)));
          }
          const BattleCode code = codeOf(size, style, land, players, random.next() % BattleCode::kSeedLimit);
          const BattleCode read = BattleCode::parse(code.text());
          EXPECT_EQ(read.mapSize, size);
          EXPECT_EQ(read.mapStyle, style);
          EXPECT_EQ(read.landSize, land);
          EXPECT_EQ(read.seed, code.seed);
          ASSERT_EQ(read.players.size(), players.size());
          for (size_t i = 0; i < players.size(); ++i) {
            EXPECT_EQ(read.players[i].playerType, players[i].playerType) << code.text();
            if (players[i].playerType == BattleMode::kComputer) {
              EXPECT_EQ(read.players[i].difficulty, players[i].difficulty) << code.text();
            }
          }
        }
  for (uint32_t seed : {0u, 1u, 31u, 32u, BattleCode::kSeedLimit - 1})
    EXPECT_EQ(BattleCode::parse(codeOf(12, "island", 60, {kHuman, computer(3)}, seed).text()).seed, seed);
}

TEST(BattleCode, IsShortAndReadsAsTyped) {
  const std::string text = kExample.text();
  EXPECT_EQ(text.substr(0, 18), "M1-20C-70-H23-7Q4K");
  ASSERT_EQ(text.size(), 19u);  // and its check letter
  EXPECT_EQ(BattleCode::parse("  " + text + "\n").text(), text);
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(BattleCode::parse(lower).text(), text);
  EXPECT_EQ(codeOf(6, "island", 50, {kOff, kHuman, computer(0)}, 0).text().substr(0, 17), "M1-6S-50-XH1-0000");
  // The Expert's letter is 5; the codes of the four older strengths stay what they were.
  EXPECT_EQ(codeOf(6, "island", 50, {kHuman, computer(4)}, 0).text().substr(0, 16), "M1-6S-50-H5-0000");
}

// A player who mistypes one letter, or swaps two, gets the check's refusal, never another map.
TEST(BattleCode, RefusesEveryMistypedLetterAndEverySwap) {
  const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  for (const BattleCode& code : {kExample, codeOf(8, "island", 80, {computer(3), kOff, kHuman, kHuman}, 12345)}) {
    const std::string text = code.text();
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '-') continue;
      for (char c : alphabet) {
        if (c == text[i]) continue;
        std::string typo = text;
        typo[i] = c;
        EXPECT_FALSE(errorOf(typo).empty()) << typo << " was taken for a code";
      }
      // The next letter, over a '-' too: the check reads the letters without them.
      const size_t j = text[i + 1 < text.size() ? i + 1 : i] == '-' ? i + 2 : i + 1;
      if (j >= text.size() || text[j] == text[i]) continue;
      std::string swapped = text;
      std::swap(swapped[i], swapped[j]);
      EXPECT_FALSE(errorOf(swapped).empty()) << swapped << " was taken for a code";
    }
  }
  EXPECT_NE(errorOf(kExample.text().substr(0, 18) + (kExample.text().back() == 'A' ? 'B' : 'A')).find("mistyped"),
            std::string::npos);
}

TEST(BattleCode, SaysWhatIsWrongWithACodeThatIsNone) {
  // Codes whose check letter matches, so that the reason is the setting itself.
  auto signedCode = [](std::string body) {
    for (char c : std::string("0123456789ABCDEFGHJKMNPQRSTVWXYZ"))
      if (errorOf(body + c).find("mistyped") == std::string::npos) return body + c;
    return body;
  };
  const struct {
    std::string code;
    std::string says;
  } cases[] = {
      {"", "empty"},
      {"M1-20C-70-H2O-7Q4K8", "no letter 'O'"},
      {"M1-20C-70", "five parts"},
      {"M2-20C-70-H23-7Q4K8", "format"},
      {"M1-20C-70-H23-7Q4", "5 letters"},
      {signedCode("M1-22C-70-H23-7Q4K"), "map size 22"},
      {signedCode("M1-20K-70-H23-7Q4K"), "map style"},
      {signedCode("M1-20C-75-H23-7Q4K"), "land share 75"},
      {signedCode("M1-20C-70-H6-7Q4K"), "a strength 1 to 5, not 6"},
      {signedCode("M1-20C-70-HXXX-7Q4K"), "at least 2 players"},
      {signedCode("M1-20C-70-H233321-7Q4K"), "at most six"},
      {signedCode("M1-6C-70-H2341-7Q4K"), "at least 8x8"},
  };
  for (const auto& c : cases)
    EXPECT_NE(errorOf(c.code).find(c.says), std::string::npos) << c.code << ": " << errorOf(c.code);
}

// The same code draws the same map, whatever the random source held before.
TEST(BattleCode, TheSameCodeDrawsTheSameMap) {
  auto mapOf = [](const std::string& code, uint64_t engineSeed) {
    Engine engine;
    engine.random().seed(engineSeed);
    BattleMapScene scene = setUpBattleMapScene(engine);
    BattleCode::parse(code).applyTo(*scene.battleMode);
    engine.frame(0);
    scene.battleMode->generateMap();
    return battleMapText(*scene.mapBuilder);
  };
  const std::string code = kExample.text();
  EXPECT_EQ(mapOf(code, 1), mapOf(code, 99));
  BattleCode other = kExample;
  other.seed += 1;
  EXPECT_NE(mapOf(code, 1), mapOf(other.text(), 1));
}

}  // namespace
}  // namespace ml
