#include "media/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/tilemap_layer.h"
#include "engine/tileset.h"
#include "media/draw_list_pace.h"

namespace ml {
namespace {

using Kind = DrawItem::Kind;

const Rgba8 kTeam1{0xd5, 0x5e, 0x00, 255}, kTeam1Dark{0x84, 0x3a, 0x00, 255}, kTeam1Light{0xec, 0xb7, 0x8c, 255};
const Rgba8 kTeam2{0x00, 0x72, 0xb2, 255}, kTeam2Dark{0x00, 0x47, 0x6e, 255}, kTeam2Light{0x8c, 0xc0, 0xdc, 255};

Color colorOf(Rgba8 c) { return Color::rgb(c.r, c.g, c.b); }

bool near(Color a, Rgba8 b) {
  auto d = [](float v, std::uint8_t w) { return std::abs(v * 255 - w) <= 1.5f; };
  return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

TileInfo tile(int id, const std::string& look, Color color = {}) {
  TileInfo t;
  t.id = id;
  t.name = look;
  t.look = look;
  t.color = color;
  return t;
}

// An 800 x 600 screen and a tileset like the game's: land, two teams' land, the outline's
// tile, a capital and the two markers.
class DrawListTest : public ::testing::Test {
 protected:
  Engine engine;
  Tileset tileset;
  DrawOptions options;

  DrawListTest() {
    engine.setScreenSize({800, 600});
    tileset.addTile(tile(0, "land", Color::rgb(0x8f, 0xbf, 0x5a)));
    tileset.addTile(tile(21, "team-land", colorOf(kTeam1)));
    tileset.addTile(tile(22, "team-land", colorOf(kTeam2)));
    tileset.addTile(tile(9, "highlight"));
    tileset.addTile(tile(31, "capital"));
    tileset.addTile(tile(7, "range-marker"));
    tileset.addTile(tile(8, "placement-marker"));
    options.teams = {{1, kTeam1, kTeam1Dark, kTeam1Light, {255, 255, 255, 255}, "emblem1", {}},
                     {2, kTeam2, kTeam2Dark, kTeam2Light, {255, 255, 255, 255}, "emblem2", {}}};
  }

  // A camera on (2, 2) showing 8 cells of height: 75 pixels a cell.
  void camera() {
    GameObject& o = engine.create("Main Camera");
    o.setPosition({2, 2, 10});
    o.add<Camera>().orthographicSize = 4;
  }

  // A layer filled from a text grid (first row = highest y); `tiles` maps characters to tile ids.
  TilemapLayer& layer(const std::string& name, float z, const std::vector<std::string>& rows,
                      const std::vector<std::pair<char, int>>& tiles) {
    GameObject& o = engine.create(name);
    o.setPosition({0, 0, z});
    TilemapLayer& t = o.add<TilemapLayer>();
    t.setTileset(&tileset);
    for (size_t row = 0; row < rows.size(); ++row)
      for (size_t x = 0; x < rows[row].size(); ++x)
        for (auto [c, id] : tiles)
          if (rows[row][x] == c) t.setTile(static_cast<int>(x), static_cast<int>(rows.size() - 1 - row), id, -1);
    return t;
  }

  Picture& picture(const std::string& name, Vec3 at, int order = 0, GameObject* parent = nullptr) {
    GameObject& o = engine.create(name, "", parent);
    o.setPosition(at);
    Picture& p = o.add<Picture>();
    p.picture = name;
    p.order = order;
    return p;
  }

  GameObject& control(const std::string& name, GameObject* parent, Vec2 offset, Vec2 size) {
    GameObject& o = engine.create(name, "", parent);
    UiRect& r = o.add<UiRect>();
    r.anchor = r.pivot = {0, 0};
    r.offset = offset;
    r.size = size;
    return o;
  }

  DrawList build() { return buildDrawList(engine, options); }

  static std::vector<std::string> pictures(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawItem& i : list.items)
      if (i.kind == Kind::Picture) out.push_back(i.picture);
    return out;
  }
  static const DrawItem* find(const DrawList& list, const std::string& picture) {
    for (const DrawItem& i : list.items)
      if (i.kind == Kind::Picture && i.picture == picture) return &i;
    return nullptr;
  }
  static std::vector<DrawItem> fills(const DrawList& list, Rgba8 color) {
    std::vector<DrawItem> out;
    for (const DrawItem& i : list.items)
      if (i.kind == Kind::Fill && near(i.color, color)) out.push_back(i);
    return out;
  }
};

TEST_F(DrawListTest, TheCameraPlacesWorldPicturesAndTilesOnTheScreen) {
  camera();
  picture("knight1", {3, 1, 0}).size = {1, 0.5f};
  layer("Floor", 0, {"."}, {{'.', 0}});  // one cell at (0, 0)
  const DrawList list = build();
  EXPECT_FLOAT_EQ(list.view.pixelsPerUnit, 75);
  const DrawItem* knight = find(list, "knight1");
  ASSERT_NE(knight, nullptr);
  // (3, 1) is one cell right of and one below the centre (400, 300); y runs down on the screen.
  EXPECT_EQ(knight->rect, (DrawRect{437.5f, 356.25f, 75, 37.5f}));
  const DrawItem* land = find(list, "land");
  ASSERT_NE(land, nullptr);
  EXPECT_NEAR(land->rect.x, 400 - 2.5f * 75, 1);
  EXPECT_NEAR(land->rect.y, 300 + 1.5f * 75, 1);
  EXPECT_NEAR(land->rect.w, 75, 1);
}

TEST_F(DrawListTest, WithoutACameraTheWholeBoardIsInViewAndCentred) {
  layer("Floor", 0, {"....", "....", "...."}, {{'.', 0}});  // 4 x 3 cells
  const DrawList list = build();
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const DrawItem& i : list.items) {
    minX = std::min(minX, i.rect.x), minY = std::min(minY, i.rect.y);
    maxX = std::max(maxX, i.rect.x + i.rect.w), maxY = std::max(maxY, i.rect.y + i.rect.h);
  }
  EXPECT_EQ(list.items.size(), 12u);
  EXPECT_GE(minX, 0);
  EXPECT_LE(maxX, 800);
  EXPECT_GE(minY, 0);
  EXPECT_LE(maxY, 600);
  EXPECT_NEAR(minX + maxX, 800, 2);  // centred
  EXPECT_NEAR(minY + maxY, 600, 2);
  // And as large as fits with a little room: here the height is the tighter side.
  EXPECT_GT(maxY - minY, 0.7f * 600);
}

TEST_F(DrawListTest, TheWorldIsDrawnFromBackToFrontThenByOrderThenByAge) {
  camera();
  // Created in this order; depth is z, nearer (smaller) drawn later.
  GameObject& info = engine.create("InfoLayer");
  info.setPosition({0, 0, -5});
  layer("Markers", -4, {"7"}, {{'7', 7}});  // the range-marker tile at (0, 0)
  picture("popup", {0, 0, 0}, 30, &info);   // made at depth 0 under the info layer
  picture("knight-late", {1, 1, -3}, 10);
  picture("glow", {1, 1, -3}, 5);           // same depth, lower order: first
  picture("knight-early", {1, 1, -3}, 10);  // same depth and order: by age
  picture("on-the-floor", {1, 1, 0}, 99);   // far back: before the knights whatever its order
  layer("Floor", 0, {"."}, {{'.', 0}});     // as far back, lower order
  EXPECT_EQ(pictures(build()), (std::vector<std::string>{"land", "on-the-floor", "glow", "knight-late", "knight-early",
                                                         "range-marker", "popup"}));
}

TEST_F(DrawListTest, TheBoardsTilesLeadTheListAsItsGround) {
  camera();
  layer("Floor", 0, {".."}, {{'.', 0}});
  picture("map-border", {0, 0, 0});  // art the game lacks: left out, so it ends nothing
  layer("Area", -1, {"1."}, {{'1', 21}});
  layer("Objects", -3, {"C."}, {{'C', 31}});
  picture("knight1", {1, 0, -3}, 10);
  options.hasPicture = [](const std::string& name) { return name != "map-border"; };
  DrawList list = build();
  const std::vector<std::string> drawn = pictures(list);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "map-border"), 0);
  // Two floor tiles, one wash with its four sides, one capital; then the knight.
  EXPECT_EQ(list.groundItems, 2u + 1 + 4 + 1);
  EXPECT_EQ(list.items.at(list.groundItems).picture, "knight1");

  picture("on-the-floor", {1, 0, 0}, 5);  // drawn between the floor and the land: the ground is the floor
  list = build();
  EXPECT_EQ(list.groundItems, 2u);
}

TEST_F(DrawListTest, TeamLandIsAWashWithADarkLineWhereTeamsMeetAndAFaintOneBetweenItsCells) {
  camera();
  layer("Area", -1, {"112", "1.2"}, {{'1', 21}, {'2', 22}});
  const DrawList list = build();
  std::vector<int> washTeams;
  for (const DrawItem& i : list.items)
    if (i.kind == Kind::Picture && i.picture == "team-land") washTeams.push_back(i.team);
  EXPECT_EQ(washTeams, (std::vector<int>{1, 1, 2, 1, 2}));  // rows from the top

  // Upright lines in a team's dark shade that touch the screen point x on the middle row:
  // the solid ones where land ends, the faint ones between cells of the same land.
  const float rowY = list.view.toScreen({1, 1}).y;
  auto linesAt = [&](Rgba8 shade, float x, bool solid) {
    int n = 0;
    for (const DrawItem& f : fills(list, shade))
      n += (f.color.a > 0.5f) == solid && f.rect.h > f.rect.w && f.rect.x <= x && f.rect.x + f.rect.w >= x &&
           f.rect.y <= rowY && f.rect.y + f.rect.h >= rowY;
    return n;
  };
  // Between (1, 1) and (2, 1): team 1's line inside (1, 1), team 2's inside (2, 1).
  const float teamsMeet = list.view.toScreen({1.5f, 1}).x;
  EXPECT_EQ(linesAt(kTeam1Dark, teamsMeet - 2, true), 1);
  EXPECT_EQ(linesAt(kTeam2Dark, teamsMeet + 2, true), 1);
  EXPECT_EQ(linesAt(kTeam1Dark, teamsMeet + 2, true), 0);
  // Between the two team 1 cells (0, 1) and (1, 1): only a faint line, once.
  const float sameLand = list.view.toScreen({0.5f, 1}).x;
  EXPECT_EQ(linesAt(kTeam1Dark, sameLand - 0.5f, true) + linesAt(kTeam1Dark, sameLand + 0.5f, true), 0);
  EXPECT_EQ(linesAt(kTeam1Dark, sameLand - 0.5f, false), 1);
  EXPECT_EQ(linesAt(kTeam1Dark, sameLand + 1.5f, false), 0);
}

TEST_F(DrawListTest, TheSelectedProvinceGetsOneOutlineAroundItsCellsAndNoFill) {
  camera();
  // An L of three cells: eight outer sides and one inner corner.
  layer("AreaHighlight", -2, {"9.", "99"}, {{'9', 9}});
  const DrawList list = build();
  EXPECT_EQ(find(list, "highlight"), nullptr);
  const std::vector<DrawItem> bright = fills(list, {0xff, 0xf6, 0xc8, 255});
  const auto isCorner = [](const DrawItem& i) { return std::abs(i.rect.w - i.rect.h) < 0.01f; };
  EXPECT_EQ(std::count_if(bright.begin(), bright.end(), isCorner), 1);
  EXPECT_EQ(bright.size(), 9u);
  // Every side strip lies on a side of the set: inside its cell, touching the cell's edge.
  const float cell = list.view.pixelsPerUnit;
  for (const DrawItem& s : bright) {
    if (isCorner(s)) {
      // The inner corner is at the top right of (0, 0), where (1, 0) and (0, 1) meet.
      const Vec2 corner = list.view.toScreen({0.5f, 0.5f});
      EXPECT_NEAR(s.rect.x + s.rect.w, corner.x, 1);
      EXPECT_NEAR(s.rect.y, corner.y, 1);
      continue;
    }
    EXPECT_LT(std::min(s.rect.w, s.rect.h), cell / 4);
    EXPECT_NEAR(std::max(s.rect.w, s.rect.h), cell, 1);
  }
}

TEST_F(DrawListTest, PiecesOnTheObjectsLayerTakeTheTeamOfTheLandUnderThem) {
  camera();
  layer("Area", -1, {"2."}, {{'2', 22}});
  layer("Objects", -3, {"CC"}, {{'C', 31}});
  const DrawList list = build();
  std::vector<int> teams;
  for (const DrawItem& i : list.items)
    if (i.picture == "capital") teams.push_back(i.team);
  EXPECT_EQ(teams, (std::vector<int>{2, 0}));
}

TEST_F(DrawListTest, HiddenTransparentEmptyAndOffScreenThingsAreLeftOut) {
  camera();
  GameObject& hidden = engine.create("hidden");
  picture("inside-hidden", {1, 1, 0}, 0, &hidden);
  hidden.setActive(false);
  picture("transparent", {1, 1, 0}).color.a = 0;
  picture("far-away", {40, 1, 0});
  engine.create("empty text").add<Label>().text = "";
  picture("shown", {1, 1, 0});
  const DrawList list = build();
  EXPECT_EQ(pictures(list), std::vector<std::string>{"shown"});
  EXPECT_EQ(list.items.size(), 1u);
}

TEST_F(DrawListTest, BoardTextIsRimmedAndNeverTooSmallToRead) {
  camera();
  GameObject& o = engine.create("Number");
  o.setPosition({2, 2, -5});
  Label& label = o.add<Label>();
  label.text = "3";
  label.fontSize = 0.4f;  // 30 pixels at 75 a cell
  label.align = Label::Align::Left;
  DrawList list = build();
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& text = list.items[0];
  EXPECT_EQ(text.kind, Kind::Text);
  EXPECT_EQ(text.text, "3");
  EXPECT_FLOAT_EQ(text.fontPx, 30);
  EXPECT_TRUE(text.outlined);
  EXPECT_EQ(text.align, Label::Align::Left);
  EXPECT_FLOAT_EQ(text.rect.x, 400);  // the text starts at its point
  EXPECT_FLOAT_EQ(text.rect.y + text.rect.h / 2, 300);

  engine.findParts<Camera>()[0]->orthographicSize = 40;  // far out: 7.5 pixels a cell
  list = build();
  EXPECT_GE(list.items.at(0).fontPx, 12);
}

TEST_F(DrawListTest, AKnightThatCanActHopsOverALightAndOneThatMovedStandsStill) {
  camera();
  Picture& ready = picture("knight2", {1, 1, -3}, 10);
  ready.gameObject().setFlag("unitMoveable", true);
  picture("knight3", {3, 1, -3}, 10);
  float highest = 0;
  DrawList first;
  for (double t = 0; t < 2; t += 0.1) {
    options.time = t;
    DrawList list = build();
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].kind, Kind::Glow);  // under the ready knight
    EXPECT_EQ(list.items[1].picture, "knight2");
    EXPECT_EQ(list.items[2].lift, 0);  // the knight that moved
    EXPECT_TRUE(list.idleMotion);
    highest = std::max(highest, list.items[1].lift);
    if (t == 0)
      first = list;
    else
      EXPECT_NE(compareScenes(first, list), SceneChange::Changed) << "the hop alone changes nothing";
  }
  EXPECT_GT(highest, 2);
  EXPECT_LT(highest, 0.15f * 75);  // a gentle hop

  options.idleMotion = false;  // the player has been away: the knight rests, its light stays
  const DrawList still = build();
  EXPECT_EQ(still.items[1].lift, 0);
  EXPECT_EQ(still.items[0].kind, Kind::Glow);
  EXPECT_FALSE(still.idleMotion);
}

TEST_F(DrawListTest, ACapitalsGlowFollowsItsFadeInTheTeamsLightColour) {
  camera();
  Picture& glow = picture("", {1, 1, -3}, 5);
  glow.recolorTeam = 2;
  DrawList list = build();
  EXPECT_TRUE(list.items.empty()) << "no glow without a fade";
  float previous = -1;
  for (float fade : {0.f, 0.1f, 0.3f, 0.5f}) {
    glow.glow = fade;
    list = build();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& light = list.items[0];
    EXPECT_EQ(light.kind, Kind::Glow);
    EXPECT_TRUE(near(light.color, kTeam2Light));
    EXPECT_GT(light.color.a, previous);
    EXPECT_GT(light.rect.w, list.view.pixelsPerUnit);  // reaches past its cell
    previous = light.color.a;
  }
  EXPECT_EQ(list.items[0].color.a > 0.5f, true);
}

TEST_F(DrawListTest, ControlsAreDrawnInHierarchyOrderAfterTheWorld) {
  camera();
  GameObject& first = control("First", nullptr, {10, 10}, {200, 100});
  GameObject& second = control("Second", nullptr, {300, 10}, {100, 50});
  GameObject& child = control("Child", &first, {20, 10}, {160, 40});  // created after Second
  for (GameObject* o : {&first, &second, &child}) o->add<Picture>().picture = o->name();
  picture("world", {1, 1, 0});
  // A picture under a control is laid out with it, not drawn in the world.
  engine.create("Caption", "", &child).add<Picture>().picture = "caption";
  EXPECT_EQ(pictures(build()), (std::vector<std::string>{"world", "First", "Child", "caption", "Second"}));
}

TEST_F(DrawListTest, AControlsPictureAndTextFillItsRectangleOverItsBackground) {
  GameObject& button = control("Button", nullptr, {100, 50}, {200, 80});
  Picture& icon = button.add<Picture>();
  icon.picture = "coin";
  icon.colorParams["_BackgroundColor"] = Color::rgb(0x5a, 0x2a, 0x0a);
  Label& caption = button.add<Label>();
  caption.text = "Next day";
  caption.fontSize = 24;
  const DrawList list = build();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].kind, Kind::Fill);  // the background colour under the picture
  EXPECT_EQ(list.items[0].rect, (DrawRect{100, 50, 200, 80}));
  EXPECT_TRUE(near(list.items[0].color, {0x5a, 0x2a, 0x0a, 255}));
  EXPECT_EQ(list.items[1].picture, "coin");
  EXPECT_EQ(list.items[1].rect, (DrawRect{100, 50, 200, 80}));
  EXPECT_EQ(list.items[2].text, "Next day");
  EXPECT_EQ(list.items[2].rect, (DrawRect{100, 50, 200, 80}));
  EXPECT_FLOAT_EQ(list.items[2].fontPx, 24);
  EXPECT_TRUE(list.items[2].shrinkToFit);

  caption.fontSize = 0.4f;  // never set: a share of the control's height
  EXPECT_FLOAT_EQ(build().items[2].fontPx, 32);
}

TEST_F(DrawListTest, PanelsAndButtonsAreRectanglesOfTheirColour) {
  const struct {
    std::string picture;
    bool background;
    Rgba8 expected;
  } cases[] = {{"panel", false, {34, 30, 26, 255}},
               {"button", false, {34, 30, 26, 255}},
               {"", false, {34, 30, 26, 255}},
               {"panel", true, {0x0a, 0x2e, 0x4a, 255}}};  // the side's colour replaces the panel's own
  for (const auto& c : cases) {
    GameObject& o = control("Bar", nullptr, {0, 0}, {300, 56});
    Picture& p = o.add<Picture>();
    p.picture = c.picture;
    p.color = Color::rgb(34, 30, 26, 0.5f);
    if (c.background) p.colorParams["_BackgroundColor"] = Color::rgb(0x0a, 0x2e, 0x4a);
    const DrawList list = build();
    ASSERT_EQ(list.items.size(), 1u) << c.picture;
    EXPECT_EQ(list.items[0].kind, Kind::Fill) << c.picture;
    EXPECT_TRUE(near(list.items[0].color, c.expected)) << c.picture;
    EXPECT_FLOAT_EQ(list.items[0].color.a, 0.5f) << c.picture;
    EXPECT_EQ(list.items[0].rect, (DrawRect{0, 0, 300, 56})) << c.picture;
    engine.destroy(o);
  }
}

TEST_F(DrawListTest, AButtonIsARaisedRoundedFaceLighterUnderThePointerAndDarkerWhileHeld) {
  GameObject& button = control("Button", nullptr, {100, 100}, {200, 60});
  button.add<Button>();
  Picture& look = button.add<Picture>();
  look.picture = "button";
  look.color = Color::rgb(90, 80, 70);
  // The face is the last rectangle drawn over the button's middle.
  auto face = [&] {
    const DrawList list = build();
    const DrawItem* found = nullptr;
    for (const DrawItem& i : list.items)
      if (i.kind == Kind::Fill && i.rect.x <= 200 && i.rect.x + i.rect.w >= 200 && i.rect.y <= 130 &&
          i.rect.y + i.rect.h >= 130)
        found = &i;
    EXPECT_TRUE(found);
    return found ? found->color.r + found->color.g + found->color.b : 0.f;
  };
  const std::vector<std::string> corners = pictures(build());
  for (const char* c : {"ui-corner-tl", "ui-corner-tr", "ui-corner-bl", "ui-corner-br"})
    EXPECT_EQ(std::count(corners.begin(), corners.end(), c), 2) << c;  // the rim's and the face's
  const float rest = face();
  engine.input().queuePointerMove({200, 130});
  engine.frame(0);
  const float hovered = face();
  engine.input().queuePointerDown({200, 130});
  engine.frame(0);
  const float held = face();
  engine.input().queuePointerMove({500, 500});  // held, but the pointer has left it
  engine.frame(0);
  EXPECT_GT(hovered, rest);
  EXPECT_LT(held, rest);
  EXPECT_FLOAT_EQ(face(), rest);

  look.picture = "button-selected";  // the chosen one of a few: a golden rim
  const DrawList selected = build();
  EXPECT_TRUE(std::any_of(selected.items.begin(), selected.items.end(), [](const DrawItem& i) {
    return near(i.color, {0xf2, 0xc1, 0x4e, 255});
  }));
}

TEST_F(DrawListTest, AButtonThatCannotBeUsedIsDrawnDimmedWithEverythingOnIt) {
  GameObject& usable = control("Usable", nullptr, {0, 0}, {100, 100});
  GameObject& unusable = control("Unusable", nullptr, {100, 0}, {100, 100});
  for (GameObject* b : {&usable, &unusable}) {
    b->add<Button>();
    engine.create("Image", "", b).add<Picture>().picture = "coin";
    Label& l = engine.create("Caption", "", b).add<Label>();
    l.text = "Go";
    l.fontSize = 20;
  }
  unusable.get<Button>()->interactable = false;
  const DrawList list = build();
  ASSERT_EQ(list.items.size(), 4u);
  const DrawItem &image = list.items[0], &text = list.items[1], &dimImage = list.items[2], &dimText = list.items[3];
  EXPECT_FALSE(image.greyscale);
  EXPECT_TRUE(dimImage.greyscale);
  EXPECT_LT(dimImage.color.r, image.color.r);
  EXPECT_LT(dimText.color.r, text.color.r);
  EXPECT_LT(dimText.color.a, text.color.a);
}

// A chart draws each series as steps in its team's colour inside its rectangle: the largest value
// of all at the top, zero at the bottom.
TEST_F(DrawListTest, AChartDrawsEachSeriesAsStepsInItsTeamsColour) {
  GameObject& o = control("Chart", nullptr, {100, 200}, {202, 102});
  Chart& chart = o.add<Chart>();
  chart.series = {{1, {}, {0, 10, 5}}, {2, {}, {10, 10, 10}}};
  const DrawList list = build();
  std::vector<const DrawItem*> team1, team2;
  for (const DrawItem& item : list.items) {
    ASSERT_EQ(item.kind, Kind::Fill);
    EXPECT_GE(item.rect.x, 100);
    EXPECT_LE(item.rect.x + item.rect.w, 302.01f);
    EXPECT_GE(item.rect.y, 200);
    EXPECT_LE(item.rect.y + item.rect.h, 302.01f);
    if (near(item.color, kTeam1)) team1.push_back(&item);
    if (near(item.color, kTeam2)) team2.push_back(&item);
  }
  ASSERT_EQ(team1.size(), 4u);  // two levels and the risers between them
  ASSERT_EQ(team2.size(), 4u);
  EXPECT_FLOAT_EQ(team1[0]->rect.y, 300) << "0 lies at the bottom";
  EXPECT_FLOAT_EQ(team2[0]->rect.y, 200) << "the largest value at the top";
  EXPECT_FLOAT_EQ(team1[0]->rect.x, 100);
  EXPECT_FLOAT_EQ(team1[2]->rect.x, 200) << "the second day in the middle";
}

TEST_F(DrawListTest, ScenesCompareByWhatTheyShow) {
  camera();
  Picture& knight = picture("knight1", {1, 1, 0});
  Picture& glow = picture("", {2, 2, 0});
  glow.glow = 0.1f;
  const DrawList before = build();
  EXPECT_EQ(compareScenes(before, build()), SceneChange::None);
  glow.glow = 0.2f;
  EXPECT_EQ(compareScenes(before, build()), SceneChange::Ambient);
  knight.gameObject().setPosition({1.1f, 1, 0});
  EXPECT_EQ(compareScenes(before, build()), SceneChange::Changed);
  knight.gameObject().setPosition({1, 1, 0});
  knight.color.a = 0.5f;
  EXPECT_EQ(compareScenes(before, build()), SceneChange::Changed);
  engine.create("more").add<Picture>().picture = "coin";
  EXPECT_EQ(compareScenes(before, build()), SceneChange::Changed);
}

struct Waiter : PartOf<Waiter> {};
Routine waitLong() { co_await waitSeconds(100); }

TEST_F(DrawListTest, FramesAreNeededWhileAnythingMovesOrIsUnderWay) {
  EXPECT_EQ(framePace(engine, SceneChange::None, false), FramePace::Idle);
  EXPECT_EQ(framePace(engine, SceneChange::Ambient, false), FramePace::Ambient);
  EXPECT_EQ(framePace(engine, SceneChange::None, true), FramePace::Ambient);
  EXPECT_EQ(framePace(engine, SceneChange::Changed, false), FramePace::Busy);

  Waiter& waiter = engine.create("computer turn").add<Waiter>();
  RoutineHandle turn = waiter.startRoutine(waitLong());
  EXPECT_EQ(framePace(engine, SceneChange::None, false), FramePace::Busy);
  turn.stop();
  EXPECT_EQ(framePace(engine, SceneChange::None, false), FramePace::Idle);

  engine.registerScene("next", [](Engine&) {});
  engine.loadScene("next");
  EXPECT_EQ(framePace(engine, SceneChange::None, false), FramePace::Busy);
}

}  // namespace
}  // namespace ml
