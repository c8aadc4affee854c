#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "formats/content_file.h"
#include "formats/image_png.h"
#include "media/vector_art_library.h"
#include "media/vector_art_sheet.h"
#include "support/game_art.h"

namespace ml {
namespace {

int opaquePixels(const Image& image) {
  int n = 0;
  for (const Rgba8& p : image.pixels()) n += p.a > 128;
  return n;
}

// Pixels within a small distance of `c`: the shading only lightens or darkens a colour a little.
int pixelsNear(const Image& image, Rgba8 c) {
  int n = 0;
  for (const Rgba8& p : image.pixels())
    n += p.a > 200 && std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 40;
  return n;
}

TEST(ArtAssets, EveryPictureTheGameUsesExistsAndDraws) {
  const char* needed[] = {"land",
                          "water",
                          "forest",
                          "mountain",
                          "stony",
                          "bridge",
                          "bridge-y",
                          "capital",
                          "wall1",
                          "wall2",
                          "farm1",
                          "bush",
                          "gravestone",
                          "knight1",
                          "knight2",
                          "knight3",
                          "knight4",
                          "emblem1",
                          "emblem2",
                          "emblem3",
                          "emblem4",
                          "emblem5",
                          "emblem6",
                          "range-marker",
                          "attack-marker",
                          "centre-board",
                          "placement-marker",
                          "team-land",
                          "highlight",
                          "sword",
                          "shield",
                          "coin",
                          "icon-money",
                          "icon-income-add",
                          "icon-income-sub",
                          "buy-mark",
                          "no-money-mark",
                          "create-effect",
                          "levelup-effect"};
  for (const char* name : needed) EXPECT_TRUE(test::gameArt().picture(name)) << name;
  for (const std::string& name : test::gameArt().names()) {
    const Image image = test::gameArt().render(name, 32, 1);
    EXPECT_GT(opaquePixels(image), 32 * 32 / 20) << name << " draws (almost) nothing";
  }
}

// A big picture is drawn in bands of rows on several threads: put together, the bands must be
// the picture drawn whole, pixel for pixel (an edge or a shade that a band cut would show as a seam).
TEST(ArtAssets, EveryPictureDrawnInBandsOfRowsIsThePictureDrawnWhole) {
  constexpr int kSide = 61, kBand = 7;  // bands that end at odd rows, inside shapes
  for (const std::string& name : test::gameArt().names()) {
    const Image whole = test::gameArt().render(name, kSide, 2);  // a team's picture with its emblem
    Image banded(kSide, kSide);
    for (int from = 0; from < kSide; from += kBand) test::gameArt().renderRows(name, 2, banded, {from, from + kBand});
    EXPECT_TRUE(banded.pixels() == whole.pixels()) << name;
  }
}

TEST(ArtAssets, TheSixTeamColours) {
  const Rgba8 expected[] = {{0xd5, 0x5e, 0x00, 255}, {0x00, 0x72, 0xb2, 255}, {0xf0, 0xe4, 0x42, 255},
                            {0x00, 0x9e, 0x73, 255}, {0xcc, 0x79, 0xa7, 255}, {0x56, 0xb4, 0xe9, 255}};
  ASSERT_EQ(test::gameArt().teams().size(), 6u);
  for (int t = 0; t < 6; ++t) {
    EXPECT_EQ(test::gameArt().teams()[t].color, expected[t]) << "team " << t + 1;
    EXPECT_EQ(test::gameArt().teamColors(t + 1).team, expected[t]);
    EXPECT_TRUE(test::gameArt().teamColors(t + 1).emblemPicture);
  }
}

TEST(ArtAssets, KnightsAndCapitalsWearTheirTeamsColour) {
  for (const char* name : {"knight1", "knight2", "knight3", "knight4", "capital"})
    for (int team = 1; team <= 6; ++team) {
      const Rgba8 colour = test::gameArt().teamColors(team).team;
      const int own = pixelsNear(test::gameArt().render(name, 64, team), colour);
      const int other = pixelsNear(test::gameArt().render(name, 64, team % 6 + 1), colour);
      EXPECT_GT(own, 40) << name << " for team " << team;
      EXPECT_LT(other * 4, own) << name << " for team " << team % 6 + 1 << " looks like team " << team;
    }
}

TEST(ArtAssets, StrongerKnightsAreClearlyBigger) {
  int previous = 0;
  for (int level = 1; level <= 4; ++level) {
    const int area = opaquePixels(test::gameArt().render("knight" + std::to_string(level), 64, 2));
    EXPECT_GT(area, previous * 6 / 5) << "knight" << level << " is not clearly bigger than the level below";
    previous = area;
  }
}

TEST(ArtAssets, EmblemsDifferInShapeNotOnlyInColour) {
  std::vector<Image> shapes;
  for (int e = 1; e <= 6; ++e) shapes.push_back(test::gameArt().render("emblem" + std::to_string(e), 32, e));
  for (size_t a = 0; a < shapes.size(); ++a)
    for (size_t b = a + 1; b < shapes.size(); ++b) {
      int differ = 0, either = 0;
      for (size_t i = 0; i < shapes[a].pixels().size(); ++i) {
        const bool inA = shapes[a].pixels()[i].a > 128, inB = shapes[b].pixels()[i].a > 128;
        differ += inA != inB;
        either += inA || inB;
      }
      EXPECT_GT(differ * 6, either) << "emblem" << a + 1 << " and emblem" << b + 1 << " are nearly the same shape";
    }
}

// The first lesson's picture shows the ring the board lays on free land a knight can take: red
// with a cross, not the white ring of a move within the own land.
TEST(ArtAssets, TheFirstLessonShowsTheRingOfLandToTake) {
  const Rgba8 attackRed{0xc0, 0x28, 0x1a, 255};
  EXPECT_GT(pixelsNear(test::gameArt().render("attack-marker", 100, 1), attackRed), 200);
  EXPECT_GT(pixelsNear(test::gameArt().render("tutorial-move", 300, 1), attackRed), 100);
}

// The lessons' pictures show a team's land in the land colour the board gives it.
TEST(ArtAssets, TheLessonsShowTheTeamsLandAsTheBoardDoes) {
  const struct {
    const char* lesson;
    int team;  // whose land it shows most
  } lessons[] = {{"tutorial-move", 1},    {"tutorial-capital", 1}, {"tutorial-income", 1}, {"tutorial-merge", 1},
                 {"tutorial-defence", 2}, {"tutorial-farm", 1},    {"tutorial-day", 1}};
  for (const auto& l : lessons)
    EXPECT_GT(pixelsNear(test::gameArt().render(l.lesson, 300, 1), test::gameArt().teamColors(l.team).land), 2000)
        << l.lesson;
}

TEST(ArtAssets, ContactSheetIsWrittenForReview) {
  const Image sheet = renderContactSheet(test::gameArt());
  ASSERT_FALSE(sheet.empty());
  const auto folder = std::filesystem::path(MARCHLANDS_BINARY).parent_path();
  std::string error;
  EXPECT_TRUE(writePng((folder / "contact-sheet.png").string(), sheet, &error)) << error;
  EXPECT_TRUE(writePng((folder / "contact-sheet-grey.png").string(), greyscale(sheet), &error)) << error;
}

}  // namespace
}  // namespace ml
