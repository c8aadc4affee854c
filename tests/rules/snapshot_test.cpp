#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/services.h"
#include "engine/ui.h"
#include "formats/nrbf/nrbf_file.h"
#include "rules/level_data.h"
#include "rules/level_snapshot.h"
#include "rules/province_invariants.h"
#include "rules/turn_cycle.h"
#include "support/play_fixture.h"
#include "support/temp_folder.h"

namespace ml::test {
namespace {

class Snapshot : public PlayFixture {
 protected:
  TempFolder folder;
  GameObject* undoButton = nullptr;
  GameObject* redoButton = nullptr;

  void SetUp() override {
    engine.services().files.setDataFolder(folder.path());
    PlayFixture::SetUp();
  }
  LevelBoard& playWithUndo(const std::string& text) {
    LevelBoard& level = play(text);
    undoButton = &engine.create("Undo");
    undoButton->add<Button>().interactable = false;
    controls->undoButton = undoButton;
    redoButton = &engine.create("Redo");
    redoButton->add<Button>().interactable = false;
    controls->redoButton = redoButton;
    return level;
  }
  bool undoEnabled() const { return undoButton->get<Button>()->interactable; }
  bool redoEnabled() const { return redoButton->get<Button>()->interactable; }
};

TEST_F(Snapshot, RecordsLandFirstThenPiecesInRegistrationOrder) {
  play(levelText("...\n", "11.\n", "C..\n", "money x=0 y=0 amount=20\n"));
  capitalAt(0, 0)->money = 12;
  Unit::newUnit(2, 1, 1, 0, capitalAt(0, 0), false, true);  // registered after the capital
  const LevelData data = LevelData::ofCurrentBoard();
  EXPECT_EQ(data.mapobjects,
            (std::vector<std::string>{"area_0_0_1", "area_1_0_1", "city_0_0_1_12", "unit_1_0_1_2_True"}));
  EXPECT_EQ(data.currentCityPos, (std::vector<int>{0, 0}));
  EXPECT_EQ(data.levelId, 1);
  EXPECT_EQ(data.mapId, 1);
}

TEST_F(Snapshot, WritesAndReadsTheFile) {
  play(levelText("....\n", "11.2\n", "C1b.\n", "money x=0 y=0 amount=20\n"));
  LevelSnapshot::levelSnapshot->save();
  const LevelData written = LevelData::ofCurrentBoard();
  const LevelData read = LevelData::fromRecord(nrbf::readFile(folder.file("currentLevel.sav")));
  EXPECT_EQ(read, written);
}

TEST_F(Snapshot, UndoTakesBackAConquestAndTheProvincesItJoined) {
  playWithUndo(levelText(".....\n.....\n", "...22\n11.11\n", "....C\nC1..C\n", moneyForCapitals("....C\nC1..C\n", 30)));
  const LevelData before = LevelData::ofCurrentBoard();
  const int joinedMoney = capitalAt(4, 0)->money;
  tapMoveByInput(1, 0, 2, 0);
  ASSERT_EQ(landTeam(2, 0), 1);
  ASSERT_EQ(capitalAt(4, 0), nullptr);  // the provinces joined
  EXPECT_TRUE(undoEnabled());
  controls->clickUndo();
  settle();
  EXPECT_FALSE(undoEnabled());
  EXPECT_EQ(landTeam(2, 0), 0);
  ASSERT_NE(capitalAt(4, 0), nullptr);
  EXPECT_EQ(capitalAt(4, 0)->money, joinedMoney);
  ASSERT_NE(Unit::getUnitByPosition(1, 0), nullptr);
  EXPECT_FALSE(Unit::getUnitByPosition(1, 0)->moved);
  EXPECT_EQ(LevelData::ofCurrentBoard().mapobjects, before.mapobjects);
  EXPECT_TRUE(Plant::getAllPlants().empty());  // no gravestones from clearing the board
  EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});
}

TEST_F(Snapshot, UndoAfterBuyingAFarmReturnsTheMoney) {
  playWithUndo(levelText("...\n", "111\n", "C..\n", "money x=0 y=0 amount=30\n"));
  City* capital = capitalAt(0, 0);
  const int money = capital->money;
  controls->focusBuildBuilding(BuildingType::Farm);
  tap(2, 0);
  settle();
  ASSERT_EQ(kindAt(2, 0), "Building");
  controls->clickUndo();
  settle();
  EXPECT_EQ(pieceAt(2, 0), nullptr);
  EXPECT_EQ(capitalAt(0, 0)->money, money);
}

// Undo goes back through the whole day, one action at a time, to the day's start exactly; redo
// does the actions again until a new one is taken. The snapshot file follows the board all the
// while, so that a level left after an undo resumes as the player saw it.
TEST_F(Snapshot, UndoAndRedoGoThroughTheWholeDay) {
  playWithUndo(levelText("........\n........\n", "1111..22\n111...22\n", "C1.1...C\n........\n",
                         "money x=0 y=1 amount=60\nmoney x=7 y=1 amount=5\n"));
  settle();
  auto boardNow = [] { return LevelData::ofCurrentBoard().mapobjects; };
  auto onDisk = [&] { return LevelData::fromRecord(nrbf::readFile(folder.file("currentLevel.sav"))).mapobjects; };
  std::vector<std::vector<std::string>> states{boardNow()};
  const std::function<void()> actions[] = {
      [&] { tapMoveByInput(1, 1, 4, 1); },  // a conquest
      [&] {
        controls->focusBuildUnit(1);
        tap(1, 0);
        settle();
      },
      [&] {
        controls->focusBuildBuilding(BuildingType::Farm);
        tap(2, 0);
        settle();
      },
      [&] { tapMoveByInput(3, 1, 5, 1); },
  };
  for (const auto& act : actions) {
    act();
    ASSERT_NE(boardNow(), states.back());
    states.push_back(boardNow());
    EXPECT_EQ(onDisk(), states.back());
  }
  for (size_t back = 1; back <= 4; ++back) {
    EXPECT_TRUE(undoEnabled());
    controls->clickUndo();
    settle();
    frame();
    EXPECT_EQ(boardNow(), states[4 - back]) << back << " undone";
    EXPECT_EQ(onDisk(), states[4 - back]);
    EXPECT_TRUE(redoEnabled());
  }
  EXPECT_FALSE(undoEnabled()) << "back at the day's start";
  controls->clickUndo();
  settle();
  EXPECT_EQ(boardNow(), states[0]);
  EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});

  for (size_t again = 1; again <= 2; ++again) {
    controls->clickRedo();
    settle();
    frame();
    EXPECT_EQ(boardNow(), states[again]);
    EXPECT_EQ(onDisk(), states[again]);
  }
  EXPECT_TRUE(redoEnabled());
  tapMoveByInput(3, 1, 5, 1);  // a new action: the farm cannot be bought again by a redo
  EXPECT_FALSE(redoEnabled());
  controls->clickRedo();
  settle();
  EXPECT_NE(Unit::getUnitByPosition(5, 1), nullptr);
  EXPECT_EQ(kindAt(2, 0), "");
  EXPECT_TRUE(undoEnabled());
  TurnCycle::endDay();  // the day is over: nothing of it can be taken back in the next
  EXPECT_FALSE(undoEnabled());
  EXPECT_FALSE(redoEnabled());
}

const char* kLevelOnMapTwo =
    "\ngrid Floor\n......\nend\ngrid Area\n11.222\nend\ngrid Objects\nC1..2C\nend\n"
    "option playerType=Human,Human\nmoney x=0 y=0 amount=30\nmoney x=5 y=0 amount=30\n";

TEST_F(Snapshot, ALevelResumesOnlyOnItsOwnMapAndLevel) {
  board->mapId = 2;
  DataManager::dataManager->setCurrentLevelIdByMap(2, 5);
  play(kLevelOnMapTwo);
  tapMoveByInput(1, 0, 2, 0);
  for (int i = 0; i < 10; ++i) TurnCycle::endDay();  // day 5, team 1's day begins: written
  ASSERT_EQ(board->day, 5);
  const auto stored = LevelData::ofCurrentBoard().mapobjects;

  const struct {
    int map, level;
    bool resumes;
  } starts[] = {{2, 5, true}, {1, 5, false}, {2, 4, false}};
  for (const auto& s : starts) {
    SCOPED_TRACE("map " + std::to_string(s.map) + " level " + std::to_string(s.level));
    engine.registerScene("empty", [](Engine&) {});
    engine.loadSceneNow("empty");  // leaving keeps the snapshot
    board->gameOver = false;
    board->mapId = s.map;
    DataManager::dataManager->setCurrentLevelIdByMap(s.map, s.level);
    play(kLevelOnMapTwo);
    settle();
    EXPECT_EQ(board->day == 5, s.resumes);
    EXPECT_EQ(landTeam(2, 0) == 1, s.resumes);
  }
}

TEST_F(Snapshot, ABattleSnapshotNeverResumesACampaignLevel) {
  LevelBoard& battle = play(kLevelOnMapTwo);
  battle.isBattleScene = true;
  LevelSnapshot::levelSnapshot->save();
  EXPECT_EQ(LevelSnapshot::levelSnapshot->levelId(), 1000);
  EXPECT_EQ(LevelSnapshot::levelSnapshot->mapId(), 0);
}

TEST_F(Snapshot, AnUnreadableSnapshotIsKeptAsideAndNothingIsRestored) {
  {
    std::ofstream broken(folder.file("currentLevel.sav"), std::ios::binary);
    broken << '\0' << "broken";
  }
  engine.log().startCapture();
  play(levelText("...\n", "11.\n", "C1.\n", "money x=0 y=0 amount=20\n"));
  EXPECT_EQ(LevelSnapshot::levelSnapshot->levelId(), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.file("currentLevel.sav.unreadable-1")));
  ASSERT_NE(Unit::getUnitByPosition(1, 0), nullptr);
}

// A snapshot of this level (the same numbers and name) whose contents play cannot reach is kept
// aside like an unreadable one, and the level starts from its own board.
TEST_F(Snapshot, ASnapshotBeyondTheBoardOrItsLimitsIsKeptAsideAndTheLevelStartsAfresh) {
  const std::vector<std::string> fine = {"area_0_0_1", "area_1_0_1", "city_0_0_1_7", "unit_1_0_1_2_True"};
  auto with = [&](std::string record) {
    LevelData d;
    d.mapobjects = fine;
    d.mapobjects.push_back(std::move(record));
    d.levelId = 1;
    return d;
  };
  LevelData late = with("area_2_0_1"), tutorial = with("area_2_0_1"), many = with("area_2_0_1");
  late.day = 2000000000;
  tutorial.currentTutorialId = 5000;
  many.mapobjects.resize(100000, "area_2_0_1");
  const struct {
    const char* name;
    LevelData data;
    bool resumes;
  } cases[] = {
      {"a sound snapshot", with("plant_2_0_0_bush"), true},
      {"a cell far off the board", with("city_2000000000_0_1_5"), false},
      {"a cell without floor", with("area_0_5_1"), false},
      {"a knight of level 9", with("unit_2_0_1_9_False"), false},
      {"money beyond the limit", with("city_2_0_1_2147483647"), false},
      {"team 7", with("area_2_0_7"), false},
      {"a record of no kind", with("tower_2_0_1"), false},
      {"a record cut short", with("city_2_0_1"), false},
      {"the day", late, false},
      {"the tutorial step", tutorial, false},
      {"the number of records", many, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unloadLevel();
    std::filesystem::remove(folder.file("currentLevel.sav.unreadable-1"));
    nrbf::writeFile(folder.file("currentLevel.sav"), c.data.toRecord());
    engine.log().startCapture();
    play(levelText("...\n", "11.\n", "C1.\n", "money x=0 y=0 amount=20\n"));
    settle();
    EXPECT_EQ(std::filesystem::exists(folder.file("currentLevel.sav.unreadable-1")), !c.resumes);
    EXPECT_EQ(Unit::getUnitByPosition(1, 0)->moved, c.resumes);  // the snapshot's knight has moved
    EXPECT_EQ(capitalAt(0, 0)->money == 7, c.resumes);
    const auto& lines = engine.log().captured();
    EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("does not fit the level") != std::string::npos; }),
              !c.resumes);
    EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});
  }
}

// Going back without an undo point takes the board from the file: a file that does not fit is
// kept aside the same way, and the board stays as it stands.
TEST_F(Snapshot, GoingBackToASnapshotThatDoesNotFitKeepsItAsideAndTheBoard) {
  play(levelText("...\n", "11.\n", "C1.\n", "money x=0 y=0 amount=20\n"));
  settle();
  LevelData far;
  far.mapobjects = {"area_0_0_1", "area_1_0_1", "city_40_0_1_5"};
  far.levelId = 1;
  nrbf::writeFile(folder.file("currentLevel.sav"), far.toRecord());
  LevelSnapshot::levelSnapshot->restore();
  settle();
  EXPECT_TRUE(std::filesystem::exists(folder.file("currentLevel.sav.unreadable-1")));
  EXPECT_EQ(capitalAt(0, 0)->money, 20);
  EXPECT_EQ(provinceProblems(true), std::vector<std::string>{});
}

}  // namespace
}  // namespace ml::test
