#include "engine/ui.h"
#include "presentation/pulse.h"
#include "support/board_fixture.h"

namespace ml::test {
namespace {

using Treasury = BoardFixture;

TEST_F(Treasury, DayStartPayment) {
  const struct {
    int income, money;
    int moneyAfter;
    const char* popup;
    bool knightsLive;
  } cases[] = {
      {5, 3, 8, "+5", true},    // income added
      {-4, 2, 0, "-4", false},  // would be -2: the knights die and the money is 0
      {-2, 2, 0, "-2", true},   // exactly 0 is no debt: the knights live
      {1, 3, 4, "+1", true},    // 1 keeps the popup template's own text
      {-3, 1, 0, "-3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("income " + std::to_string(c.income) + ", money " + std::to_string(c.money));
    unloadLevel();
    load(levelText("...\n...\n", "111\n22.\n", "C1.\nC..\n"));
    City* capital = capitalAt(0, 1);
    capital->income = c.income;
    capital->money = c.money;
    for (GameObject* o : engine.findByName("InfoLayer")->children()) engine.destroy(*o);
    capital->updateMoney();
    frame();
    EXPECT_EQ(capital->money, c.moneyAfter);
    EXPECT_EQ(popupTexts(), std::vector<std::string>{c.popup});
    EXPECT_EQ(Unit::getUnitByPosition(1, 1) != nullptr, c.knightsLive);
  }
}

TEST_F(Treasury, CapitalsOfThePlayingTeamPulseWhenTheyCanBuy) {
  load(levelText("...\n", "11.\n", "C..\n"));
  City* capital = capitalAt(0, 0);
  for (const auto& [money, pulses] : {std::pair{10, true}, {9, false}}) {
    capital->money = money;
    City::checkPulseCities();
    EXPECT_EQ(capital->gameObject().get<Pulse>()->activated(), pulses) << "money " << money;
  }
}

TEST_F(Treasury, MergeAffordability) {
  load(levelText("....\n", "1111\n", "C...\n"));
  City* capital = capitalAt(0, 0);
  // Upkeep 2, 6, 18, 36 for levels 1 to 4: two level-2 knights become one level-4 knight,
  // which costs 36 - 12 = 24 more a day.
  capital->income = 24;
  EXPECT_FALSE(capital->hasCityEnoughMoneyForMerge(2, 2));
  capital->income = 25;
  EXPECT_TRUE(capital->hasCityEnoughMoneyForMerge(2, 2));
  capital->income = 1000;
  EXPECT_FALSE(capital->hasCityEnoughMoneyForMerge(3, 2));
}

}  // namespace
}  // namespace ml::test
