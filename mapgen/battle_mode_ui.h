#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/part.h"
#include "engine/ref.h"
#include "engine/vec.h"

namespace ml {

class Dropdown;

// The row number a drop-down list of the battle panel belongs to.
class DropdownParameter : public PartOf<DropdownParameter> {
 public:
  int team = 0;
};

// The battle-mode panel: map size, land share, map style and the player slots; it checks the
// settings and starts the battle.
class BattleModeUI : public PartOf<BattleModeUI> {
 public:
  struct PlayerObject {
    Ref<GameObject> playerBox;           // the row
    Ref<GameObject> unitImage;           // an animated knight picture
    Ref<GameObject> playerDropdown;      // off, human, computer
    Ref<GameObject> difficultyDropdown;  // five strengths, the last the Expert
  };

  Ref<GameObject> mapSizeSlider, mapSizeText;
  Ref<GameObject> landSizeSlider, landSizeText;
  Ref<GameObject> playerAmountSlider, playerAmountText;
  Ref<GameObject> mapStyleIsland, mapStyleContinent;
  std::string button = "button", buttonSelected = "button-selected";
  std::string mapStyleValue = "island";
  std::vector<PlayerObject> playerObjects;
  Ref<GameObject> battleModeBox, errorText, fightButton;
  // The battle's shared code: shown for the settings as they stand and the map's seed; tapped,
  // it takes a code typed on the keyboard (Enter to take it, Escape to give up), or asks for one
  // through the device's text entry when the player has no keys (TextEntry); "New map" draws
  // another seed.
  Ref<GameObject> codeField, newMapButton;
  uint32_t mapSeed = 0;
  bool editingCode = false;
  std::string typedCode;
  Color defaultColor = Color::rgb(255, 255, 255);
  Color errorColor = Color::rgb(255, 0, 0);
  std::vector<int> mapSizeSteps, landSizeSteps;

  void start() override;

  void mapSizeChange(float sizeF);
  void landSizeChange(float sizeF);
  void playerAmountChange(float amount);
  void mapStyleChange(const std::string& style);
  void playerTypeChange(Dropdown& dropdown);
  void difficultyChange(Dropdown& dropdown, int overrideDifficulty);
  void checkError();
  void startBattle();

  // The code of the settings on the panel and its seed.
  std::string code() const;
  void newMap();
  void editCode();
  // Takes a typed code: the panel shows its settings and seed; false (and the error line says
  // what is wrong) when it is no code.
  bool enterCode(const std::string& text);
  bool hasUpdate() const override { return true; }
  void update() override;

 private:
  int mapSizeIndex() const;
  int landSizeIndex() const;
  int playerAmount() const;
};

}  // namespace ml
