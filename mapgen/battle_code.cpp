#include "mapgen/battle_code.h"

#include <algorithm>
#include <cctype>

namespace ml {

namespace {
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::string_view kFormat = "M1";
constexpr int kSeedLetters = 4;

int valueOf(char c) {
  const size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Multiplication in the field of 32 elements (x^5 + x^2 + 1).
int timesX(int v) {
  v <<= 1;
  return (v & 32) ? (v ^ 0b100101) : v;
}
int multiply(int a, int b) {
  int product = 0;
  for (; b; b >>= 1, a = timesX(a))
    if (b & 1) product ^= a;
  return product;
}

// The sum of every letter times its own power of x. A letter changed anywhere changes the sum,
// and so does a swap of two different neighbours, because no two places share a power.
char checkLetter(std::string_view letters) {
  int sum = 0, weight = 1;
  for (char c : letters) {
    weight = timesX(weight);
    sum ^= multiply(valueOf(c), weight);
  }
  return kAlphabet[static_cast<size_t>(sum)];
}

std::vector<std::string> partsOf(std::string_view code) {
  std::vector<std::string> parts(1);
  for (char c : code) {
    if (c == '-')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

int wholeNumber(const std::string& digits, const char* what) {
  if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
    throw BattleCodeError(std::string("the ") + what + " \"" + digits + "\" is not a number");
  return std::stoi(digits);
}

std::string playerLetters(const std::vector<BattleMode::PlayerObject>& players) {
  std::string out;
  for (const BattleMode::PlayerObject& p : players)
    out += p.playerType == BattleMode::kOff     ? 'X'
           : p.playerType == BattleMode::kHuman ? 'H'
                                                : static_cast<char>('1' + p.difficulty);
  return out;
}
}  // namespace

std::string BattleCode::text() const {
  std::string seedLetters(kSeedLetters, '0');
  for (int i = kSeedLetters - 1, rest = static_cast<int>(seed); i >= 0; --i, rest >>= 5)
    seedLetters[static_cast<size_t>(i)] = kAlphabet[static_cast<size_t>(rest & 31)];
  const std::string body = std::string(kFormat) + "-" + std::to_string(mapSize) + (mapStyle == "island" ? "S" : "C") +
                           "-" + std::to_string(landSize) + "-" + playerLetters(players) + "-" + seedLetters;
  std::string letters = body;
  std::erase(letters, '-');
  return body + checkLetter(letters);
}

BattleCode BattleCode::parse(std::string_view typed) {
  std::string code;
  for (char c : typed)
    if (!std::isspace(static_cast<unsigned char>(c)))
      code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (code.empty()) throw BattleCodeError("the battle code is empty");
  for (char c : code)
    if (c != '-' && valueOf(c) < 0)
      throw BattleCodeError(std::string("a battle code has no letter '") + c +
                            "' (it uses the digits and the letters but I, L, O and U)");
  const std::vector<std::string> parts = partsOf(code);
  if (parts.size() != 5)
    throw BattleCodeError("a battle code has five parts joined by '-', such as M1-20C-70-H23-7Q4K8; \"" + code +
                          "\" has " + std::to_string(parts.size()));
  if (parts[0] != kFormat)
    throw BattleCodeError("\"" + parts[0] + "\" is not a code format this game knows (it reads " +
                          std::string(kFormat) + ")");
  std::string letters = code;
  std::erase(letters, '-');
  const std::string& last = parts[4];
  if (last.size() != kSeedLetters + 1)
    throw BattleCodeError("the last part of a battle code has " + std::to_string(kSeedLetters + 1) + " letters, not " +
                          std::to_string(last.size()));
  if (checkLetter(std::string_view(letters).substr(0, letters.size() - 1)) != letters.back())
    throw BattleCodeError("the battle code " + code + " is mistyped: its check letter does not match");

  BattleCode battle;
  const std::string& map = parts[1];
  if (map.size() < 2) throw BattleCodeError("the map part \"" + map + "\" needs a size and a style letter");
  const char style = map.back();
  if (style != 'C' && style != 'S')
    throw BattleCodeError(std::string("the map style is C (continent) or S (islands), not ") + style);
  battle.mapStyle = style == 'S' ? "island" : "continent";
  battle.mapSize = wholeNumber(map.substr(0, map.size() - 1), "map size");
  if (battle.mapSize < 6 || battle.mapSize > 20 || battle.mapSize % 2)
    throw BattleCodeError("the map size " + std::to_string(battle.mapSize) + " is not one of 6, 8, ... 20");
  battle.landSize = wholeNumber(parts[2], "land share");
  if (battle.landSize < 50 || battle.landSize > 80 || battle.landSize % 10)
    throw BattleCodeError("the land share " + std::to_string(battle.landSize) + " is not 50, 60, 70 or 80");

  int on = 0;
  for (char c : parts[3]) {
    if (c == 'H')
      battle.players.push_back({BattleMode::kHuman, 0});
    else if (c == 'X')
      battle.players.push_back({BattleMode::kOff, 0});
    else if (c >= '1' && c <= '5')
      battle.players.push_back({BattleMode::kComputer, c - '1'});
    else
      throw BattleCodeError(std::string("a player is H (human), X (off) or a strength 1 to 5, not ") + c);
    on += c != 'X';
  }
  if (battle.players.size() > 6) throw BattleCodeError("a battle has at most six player slots");
  if (on < 2) throw BattleCodeError("a battle needs at least 2 players");
  if (battle.mapSize <= 7 && on > 4)
    throw BattleCodeError("with " + std::to_string(on) + " players the map must be at least 8x8");

  for (int i = 0; i < kSeedLetters; ++i)
    battle.seed = (battle.seed << 5) | static_cast<uint32_t>(valueOf(last[static_cast<size_t>(i)]));
  return battle;
}

BattleCode BattleCode::of(const BattleMode& battle) {
  BattleCode code;
  code.mapSize = battle.mapSize;
  code.landSize = battle.landSize;
  code.mapStyle = battle.mapStyle;
  code.players = battle.playerObjects;
  code.seed = battle.mapSeed.value_or(0) % kSeedLimit;
  return code;
}

void BattleCode::applyTo(BattleMode& battle) const {
  battle.mapSize = mapSize;
  battle.landSize = landSize;
  battle.mapStyle = mapStyle;
  battle.playerObjects = players;
  battle.mapSeed = seed;
}

bool BattleCode::operator==(const BattleCode& other) const { return text() == other.text(); }

}  // namespace ml
