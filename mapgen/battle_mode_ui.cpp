#include "mapgen/battle_mode_ui.h"

#include <algorithm>
#include <cctype>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/ui.h"
#include "mapgen/battle_code.h"
#include "mapgen/battle_mode.h"
#include "rules/game_board.h"

namespace ml {

namespace {
template <class T>
T* partOf(const Ref<GameObject>& o) {
  return o ? o->get<T>() : nullptr;
}
void setText(const Ref<GameObject>& o, const std::string& text) {
  if (Label* l = partOf<Label>(o)) l->text = text;
}
Ref<GameObject> codeCaption(const Ref<GameObject>& field) {
  return field ? Ref<GameObject>(field->findChild("Label")) : Ref<GameObject>();
}
void setColor(const Ref<GameObject>& o, Color c) {
  if (Label* l = partOf<Label>(o)) l->color = c;
}
float sliderValue(const Ref<GameObject>& o) {
  const Slider* s = partOf<Slider>(o);
  return s ? s->value : 0;
}
int dropdownValue(const Ref<GameObject>& o) {
  const Dropdown* d = partOf<Dropdown>(o);
  return d ? d->value : 0;
}
// A drop-down's caption shows the entry its value was set to.
void showChoice(Dropdown& d) {
  if (GameObject* caption = d.gameObject().findChild("Label"))
    if (Label* l = caption->get<Label>(); l && d.value >= 0 && d.value < static_cast<int>(d.options.size()))
      l->text = d.options[static_cast<size_t>(d.value)];
}
}  // namespace

int BattleModeUI::mapSizeIndex() const { return static_cast<int>(sliderValue(mapSizeSlider)); }
int BattleModeUI::landSizeIndex() const { return static_cast<int>(sliderValue(landSizeSlider)); }
int BattleModeUI::playerAmount() const { return static_cast<int>(sliderValue(playerAmountSlider)); }

void BattleModeUI::start() {
  mapSeed = Random::global().next() % BattleCode::kSeedLimit;  // each visit offers a new map
  for (int size : {6, 8, 10, 12, 14, 16, 18, 20}) mapSizeSteps.push_back(size);
  for (int land : {50, 60, 70, 80}) landSizeSteps.push_back(land);
  BattleMode* config = BattleMode::battleMode.get();
  for (size_t i = 0; i < playerObjects.size(); ++i) {
    Dropdown* player = partOf<Dropdown>(playerObjects[i].playerDropdown);
    Dropdown* difficulty = partOf<Dropdown>(playerObjects[i].difficultyDropdown);
    if (!player || !difficulty) continue;
    player->onValueChanged = [this, player](int) { playerTypeChange(*player); };
    difficulty->onValueChanged = [this, difficulty](int) { difficultyChange(*difficulty, -1); };
    if (config && i < config->playerObjects.size()) {
      player->value = config->playerObjects[i].playerType;
      difficulty->value = config->playerObjects[i].difficulty;
      for (Dropdown* d : {player, difficulty}) showChoice(*d);
    }
    difficultyChange(*difficulty, -1);
    playerTypeChange(*player);
  }
  setColor(errorText, errorColor);
  if (config && config->mapSize != -1)
    if (Slider* s = partOf<Slider>(mapSizeSlider)) {
      auto it = std::find(mapSizeSteps.begin(), mapSizeSteps.end(), config->mapSize);
      if (it != mapSizeSteps.end()) s->value = static_cast<float>(it - mapSizeSteps.begin());
    }
  if (config && config->landSize != -1)
    if (Slider* s = partOf<Slider>(landSizeSlider)) {
      auto it = std::find(landSizeSteps.begin(), landSizeSteps.end(), config->landSize);
      if (it != landSizeSteps.end()) s->value = static_cast<float>(it - landSizeSteps.begin());
    }
  const size_t stored = config ? config->playerObjects.size() : 0;
  logLine("From last round player:" + std::to_string(stored));
  if (stored > 0)
    if (Slider* s = partOf<Slider>(playerAmountSlider)) s->value = static_cast<float>(stored);
  if (config && config->mapStyle == "continent") mapStyleChange("continent");
  mapSizeChange(sliderValue(mapSizeSlider));
  landSizeChange(sliderValue(landSizeSlider));
  playerAmountChange(sliderValue(playerAmountSlider));
  if (config) config->playerObjects.clear();
}

void BattleModeUI::mapSizeChange(float sizeF) {
  const int index = static_cast<int>(sizeF);
  if (index < 0 || index >= static_cast<int>(mapSizeSteps.size())) return;
  const std::string size = std::to_string(mapSizeSteps[static_cast<size_t>(index)]);
  setText(mapSizeText, size + "x" + size);
  checkError();
}

void BattleModeUI::landSizeChange(float sizeF) {
  const int index = static_cast<int>(sizeF);
  if (index < 0 || index >= static_cast<int>(landSizeSteps.size())) return;
  setText(landSizeText, std::to_string(landSizeSteps[static_cast<size_t>(index)]) + "%");
}

void BattleModeUI::mapStyleChange(const std::string& style) {
  mapStyleValue = style;
  if (Picture* p = partOf<Picture>(mapStyleIsland)) p->picture = style == "island" ? buttonSelected : button;
  if (Picture* p = partOf<Picture>(mapStyleContinent)) p->picture = style == "continent" ? buttonSelected : button;
}

void BattleModeUI::playerAmountChange(float amount) {
  setText(playerAmountText, std::to_string(static_cast<int>(amount)));
  for (size_t i = 0; i < playerObjects.size(); ++i)
    if (GameObject* row = playerObjects[i].playerBox.get()) row->setActive(static_cast<float>(i) < amount);
  if (UiRect* box = partOf<UiRect>(battleModeBox)) box->size.y = (amount - 2) * 40 + 400;
  checkError();
}

void BattleModeUI::playerTypeChange(Dropdown& dropdown) {
  const DropdownParameter* row = dropdown.gameObject().get<DropdownParameter>();
  if (!row || row->team < 0 || row->team >= static_cast<int>(playerObjects.size())) return;
  logLine("PlayerChange team:" + std::to_string(row->team));
  PlayerObject& p = playerObjects[static_cast<size_t>(row->team)];
  GameObject* unit = p.unitImage.get();
  Picture* picture = unit ? unit->get<Picture>() : nullptr;
  Dropdown* difficulty = partOf<Dropdown>(p.difficultyDropdown);
  const GameBoard* board = GameBoard::gameboard.get();
  const int teamColour = board && row->team < static_cast<int>(board->teamObjects.size())
                             ? board->teamObjects[static_cast<size_t>(row->team)].recolorMaterial
                             : row->team + 1;
  if (dropdown.value == BattleMode::kOff) {
    if (unit) unit->setFlag("unitMoveable", false);
    if (picture) picture->greyscale = true;
    if (p.difficultyDropdown) p.difficultyDropdown->setActive(false);
  } else {
    if (unit) unit->setFlag("unitMoveable", true);
    if (picture) {
      picture->greyscale = false;
      picture->recolorTeam = teamColour;
    }
    const bool computer = dropdown.value == BattleMode::kComputer;
    if (p.difficultyDropdown) p.difficultyDropdown->setActive(computer);
    if (difficulty) difficultyChange(*difficulty, computer ? -1 : 0);
  }
  checkError();
}

void BattleModeUI::difficultyChange(Dropdown& dropdown, int overrideDifficulty) {
  const DropdownParameter* row = dropdown.gameObject().get<DropdownParameter>();
  const int value = overrideDifficulty == -1 ? dropdown.value : overrideDifficulty;
  // The Expert shows the strongest knight, as the Master does.
  if (row && row->team >= 0 && row->team < static_cast<int>(playerObjects.size()) && value >= 0 && value <= 4)
    if (Picture* p = partOf<Picture>(playerObjects[static_cast<size_t>(row->team)].unitImage))
      p->picture = "knight" + std::to_string(std::min(value, 3) + 1);
  checkError();
}

void BattleModeUI::checkError() {
  int players = 0;
  const int shown = playerAmount();
  for (int i = 0; i < shown && i < static_cast<int>(playerObjects.size()); ++i)
    if (dropdownValue(playerObjects[static_cast<size_t>(i)].playerDropdown) != BattleMode::kOff) ++players;
  std::string message;
  if (players < 2) message = "There need to be 2 player.";
  const int index = mapSizeIndex();
  const int size =
      index >= 0 && index < static_cast<int>(mapSizeSteps.size()) ? mapSizeSteps[static_cast<size_t>(index)] : 0;
  if (size <= 7 && players > 4) message = "With " + std::to_string(players) + " player the map must be at least 8x8.";
  setText(errorText, message);
  if (errorText) errorText->setActive(!message.empty());
  if (Button* fight = partOf<Button>(fightButton)) fight->interactable = message.empty();
  if (!editingCode) setText(codeCaption(codeField), code());
  setColor(mapSizeText, defaultColor);
  setColor(playerAmountText, defaultColor);
  for (auto& p : playerObjects)
    if (GameObject* d = p.difficultyDropdown.get())
      if (GameObject* label = d->findChild("Label")) {
        if (Label* l = label->get<Label>()) l->color = defaultColor;
      }
}

void BattleModeUI::startBattle() {
  BattleMode* config = BattleMode::battleMode.get();
  if (!config) return;
  const int sizeIndex = std::clamp(mapSizeIndex(), 0, static_cast<int>(mapSizeSteps.size()) - 1);
  const int landIndex = std::clamp(landSizeIndex(), 0, static_cast<int>(landSizeSteps.size()) - 1);
  const int count = playerAmount();
  int players = 0, humans = 0;
  for (int i = 0; i < count && i < static_cast<int>(playerObjects.size()); ++i) {
    const int type = dropdownValue(playerObjects[static_cast<size_t>(i)].playerDropdown);
    config->addPlayer(type, dropdownValue(playerObjects[static_cast<size_t>(i)].difficultyDropdown));
    players += type != BattleMode::kOff;
    humans += type == BattleMode::kHuman;
  }
  config->mapSize = mapSizeSteps[static_cast<size_t>(sizeIndex)];
  config->landSize = landSizeSteps[static_cast<size_t>(landIndex)];
  config->mapStyle = mapStyleValue;
  config->mapSeed = mapSeed;
  logLine("MapSize: " + std::to_string(config->mapSize));
  logLine("LandSize: " + std::to_string(config->landSize));
  logLine("MapStyle: " + config->mapStyle);
  logLine("PlayerAmount: " + std::to_string(players));
  logLine("PlayerHumanAmount: " + std::to_string(humans));
  Engine& engine = Engine::current();
  engine.services().analytics.send("BattleGame", {{"Mapsize", config->mapSize},
                                                  {"Mapstyle", config->mapStyle},
                                                  {"Landsize", config->landSize},
                                                  {"PlayerAmount", players},
                                                  {"PlayerHumanAmount", humans}});
  if (GameBoard* board = GameBoard::gameboard.get()) board->lastGameWasBattleMode = true;
  engine.loadScene("BattleLevel");
}

std::string BattleModeUI::code() const {
  BattleCode battle;
  const int sizeIndex = std::clamp(mapSizeIndex(), 0, static_cast<int>(mapSizeSteps.size()) - 1);
  const int landIndex = std::clamp(landSizeIndex(), 0, static_cast<int>(landSizeSteps.size()) - 1);
  if (mapSizeSteps.empty() || landSizeSteps.empty()) return "";
  battle.mapSize = mapSizeSteps[static_cast<size_t>(sizeIndex)];
  battle.landSize = landSizeSteps[static_cast<size_t>(landIndex)];
  battle.mapStyle = mapStyleValue;
  for (int i = 0; i < playerAmount() && i < static_cast<int>(playerObjects.size()); ++i)
    battle.players.push_back({dropdownValue(playerObjects[static_cast<size_t>(i)].playerDropdown),
                              dropdownValue(playerObjects[static_cast<size_t>(i)].difficultyDropdown)});
  battle.seed = mapSeed;
  return battle.text();
}

void BattleModeUI::newMap() {
  mapSeed = Random::global().next() % BattleCode::kSeedLimit;
  editingCode = false;
  checkError();
}

void BattleModeUI::editCode() {
  // A player without keys (a phone) answers the device's own question, which starts from the
  // panel's code: to share it, or to put another in its place.
  const TextEntry& entry = Engine::current().services().textEntry;
  if (entry.asks()) {
    editingCode = false;
    if (const auto typed = entry.ask("The battle's code", code()))
      enterCode(*typed);
    else
      checkError();
    return;
  }
  editingCode = true;
  typedCode.clear();
  setText(codeCaption(codeField), "_");
  setText(errorText, "Type a code, then Enter");
  setColor(errorText, defaultColor);
  if (errorText) errorText->setActive(true);
}

bool BattleModeUI::enterCode(const std::string& text) {
  editingCode = false;
  BattleCode battle;
  try {
    battle = BattleCode::parse(text);
  } catch (const BattleCodeError& e) {
    checkError();
    // The field shows the code of the battle that Fight starts; the reason names the typed one.
    setText(codeCaption(codeField), code());
    std::string why = e.what();
    if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    setText(errorText, why);
    setColor(errorText, errorColor);
    if (errorText) errorText->setActive(true);
    return false;
  }
  auto setSlider = [](const Ref<GameObject>& o, const std::vector<int>& steps, int value) {
    const auto it = std::find(steps.begin(), steps.end(), value);
    if (Slider* s = partOf<Slider>(o); s && it != steps.end()) s->setValue(static_cast<float>(it - steps.begin()));
  };
  setSlider(mapSizeSlider, mapSizeSteps, battle.mapSize);
  setSlider(landSizeSlider, landSizeSteps, battle.landSize);
  mapStyleChange(battle.mapStyle);
  if (Slider* s = partOf<Slider>(playerAmountSlider)) s->setValue(static_cast<float>(battle.players.size()));
  for (size_t i = 0; i < battle.players.size() && i < playerObjects.size(); ++i) {
    Dropdown* player = partOf<Dropdown>(playerObjects[i].playerDropdown);
    Dropdown* difficulty = partOf<Dropdown>(playerObjects[i].difficultyDropdown);
    if (!player || !difficulty) continue;
    difficulty->value = battle.players[i].difficulty;
    player->value = battle.players[i].playerType;
    for (Dropdown* d : {player, difficulty}) showChoice(*d);
    difficultyChange(*difficulty, -1);
    playerTypeChange(*player);
  }
  mapSeed = battle.seed;
  checkError();
  return true;
}

// While a code is typed, the keyboard's letters, digits and '-' go into it.
void BattleModeUI::update() {
  if (!editingCode) return;
  Input& input = Engine::current().input();
  for (const Input::KeyPress& k : input.keyPresses()) {
    if (k.ctrl) continue;
    if (k.key == "Enter") {
      enterCode(typedCode);
      break;
    }
    if (k.key == "Escape") {
      editingCode = false;
      checkError();
      break;
    }
    if (k.key == "Backspace") {
      if (!typedCode.empty()) typedCode.pop_back();
    } else if (k.key == "Minus") {
      typedCode += '-';
    } else if (k.key.size() == 1 && std::isalnum(static_cast<unsigned char>(k.key[0]))) {
      typedCode += k.key;
    }
  }
  for (const char* key : {"Escape", "Enter", "Space", "Backspace"}) input.consumeKey(key);
  if (editingCode) setText(codeCaption(codeField), typedCode + "_");
}

}  // namespace ml
