// The real renderer, drawing known boards offscreen: what the rules put on a cell must show
// there. Also writes screenshots of a level (phone and wide) to the build folder's
// "screenshots", to be looked at.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/services.h"
#include "formats/image_png.h"
#include "game/render_boards.h"
#include "media/colour_vision.h"
#include "media/draw_list.h"
#include "support/play_fixture.h"

#ifdef MARCHLANDS_HAS_SDL
#include <SDL.h>
#include <SDL_mixer.h>

#include "backends/sdl/desktop.h"
#include "backends/sdl/draw_list_renderer.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/sound_player.h"
#include "rules/income_animation.h"
#endif

namespace ml::test {
namespace {

#ifdef MARCHLANDS_HAS_SDL

std::filesystem::path buildDir() { return std::filesystem::path(MARCHLANDS_BINARY).parent_path(); }

int distance(Rgba8 a, Rgba8 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

const ArtLibrary& art() {
  std::string error;
  const ArtLibrary* loaded = loadArt(MARCHLANDS_ASSETS_DIR, &error);
  if (!loaded) {
    ADD_FAILURE() << error;
    std::abort();
  }
  return *loaded;
}

// The colour the middle of a cell of team `team`'s land takes: the team's wash over grass.
Rgba8 landColour(int team) {
  const Image land = art().render("land", 64, 0), wash = art().render("team-land", 64, team);
  return blendOver(land.at(32, 32), wash.at(32, 32));
}

// Screen controls of the kind a level shows: a money bar and a row of buttons, one unusable.
void addControls(Engine& engine) {
  auto control = [&](const char* name, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size) -> GameObject& {
    GameObject& o = engine.create(name, "", parent);
    UiRect& r = o.add<UiRect>();
    r.anchor = r.pivot = anchor;
    r.offset = offset;
    r.size = size;
    return o;
  };
  auto text = [&](GameObject& o, const char* s, float px, Label::Align align = Label::Align::Centre) {
    Label& l = o.add<Label>();
    l.text = s;
    l.fontSize = px;
    l.align = align;
  };
  auto picture = [&](GameObject& o, const char* name) { o.add<Picture>().picture = name; };
  const Color panel = Color::rgb(0x5a, 0x2a, 0x0a, 0.92f);

  const float width = engine.screenSize().x;
  GameObject& top = control("Money bar", nullptr, {0.5f, 0}, {0, 0}, {width, 56});
  top.add<Picture>().colorParams["_BackgroundColor"] = panel;
  picture(control("Money icon", &top, {0, 0.5f}, {12, 0}, {40, 40}), "icon-money");
  text(control("MoneyText", &top, {0, 0.5f}, {60, 0}, {90, 40}), "40", 26, Label::Align::Left);
  picture(control("Income icon", &top, {0, 0.5f}, {150, 0}, {34, 34}), "icon-income-add");
  text(control("IncomeText", &top, {0, 0.5f}, {190, 0}, {90, 40}), "+12", 26, Label::Align::Left);
  text(control("Share", &top, {1, 0.5f}, {-14, 0}, {120, 40}), "38%", 22, Label::Align::Right);

  GameObject& bottom = control("MainPanel", nullptr, {0.5f, 1}, {0, 0}, {width, 96});
  bottom.add<Picture>().colorParams["_BackgroundColor"] = panel;
  const char* icons[] = {"knight2", "wall1", "buy-mark", "coin"};
  const char* captions[] = {"Knights", "Buildings", "Undo", "Next day"};
  for (int i = 0; i < 4; ++i) {
    GameObject& b = control(captions[i], &bottom, {(i + 0.5f) / 4, 0.5f}, {0, 0}, {96, 84});
    b.add<Button>().interactable = i != 2;
    GameObject& image = control("Image", &b, {0.5f, 0}, {0, 4}, {56, 56});
    image.get<UiRect>()->pivot = {0.5f, 0};
    picture(image, icons[i]);
    GameObject& caption = control("Caption", &b, {0.5f, 1}, {0, -2}, {96, 22});
    caption.get<UiRect>()->pivot = {0.5f, 1};
    text(caption, captions[i], 17);
  }
}

class Render : public PlayFixture {
 protected:
  static constexpr int kWidth = 1200, kHeight = 900;

  void sample(const std::string& extra = "") {
    play(levelText(kSampleFloor, kSampleArea, kSampleObjects, extra + moneyForCapitals(kSampleObjects, 40)));
  }

  Image shot(int w = kWidth, int h = kHeight) {
    std::string error;
    if (w == kWidth && h == kHeight) {  // one renderer for the usual size: its pictures are drawn once
      static std::unique_ptr<OffscreenRenderer> usual = OffscreenRenderer::create(kWidth, kHeight, {}, &error);
      EXPECT_TRUE(usual) << error;
      if (usual) return usual->render(engine);
    }
    std::optional<Image> image = renderToImage(engine, w, h, &error);
    EXPECT_TRUE(image) << error;
    return image ? *image : Image(w, h);
  }
  // The world as a screen of that size shows it.
  WorldView view(int w = kWidth, int h = kHeight) {
    const Vec2 screen = engine.screenSize();
    engine.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    const WorldView v = worldViewOf(engine);
    engine.setScreenSize(screen);
    return v;
  }
  // The mean colour of a small square around a world point.
  static Rgba8 at(const Image& image, const WorldView& v, Vec2 world, int radius = 1) {
    const Vec2 s = v.toScreen(world);
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = static_cast<int>(s.y) - radius; y <= static_cast<int>(s.y) + radius; ++y)
      for (int x = static_cast<int>(s.x) - radius; x <= static_cast<int>(s.x) + radius; ++x, ++n) {
        const Rgba8 p = image.at(x, y);
        r += p.r, g += p.g, b += p.b;
      }
    return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 255};
  }
  // How different a cell looks in two pictures: the mean difference of its pixels.
  static double cellDifference(const Image& a, const Image& b, const WorldView& v, Cell c) {
    const Vec2 topLeft = v.toScreen({c.x - 0.45f, c.y + 0.45f}), bottomRight = v.toScreen({c.x + 0.45f, c.y - 0.45f});
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(topLeft.y); y < static_cast<int>(bottomRight.y); ++y)
      for (int x = static_cast<int>(topLeft.x); x < static_cast<int>(bottomRight.x); ++x, ++n)
        sum += distance(a.at(x, y), b.at(x, y));
    return n ? sum / n : 0;
  }
  // How different two cells of one picture look: the mean difference of their pixels.
  static double cellDifferenceBetween(const Image& image, const WorldView& v, Cell a, Cell b) {
    const Vec2 topLeftA = v.toScreen({a.x - 0.45f, a.y + 0.45f}), topLeftB = v.toScreen({b.x - 0.45f, b.y + 0.45f});
    const int side = static_cast<int>(0.9f * v.pixelsPerUnit);
    double sum = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        sum += distance(image.at(static_cast<int>(topLeftA.x) + x, static_cast<int>(topLeftA.y) + y),
                        image.at(static_cast<int>(topLeftB.x) + x, static_cast<int>(topLeftB.y) + y));
    return side > 0 ? sum / (side * side) : 0;
  }
  static int pixelsNear(const Image& image, Rgba8 colour, int tolerance, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y)
      for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
        n += distance(image.at(x, y), colour) <= tolerance;
    return n;
  }
};

TEST_F(Render, EachTeamsLandShowsInThatTeamsColour) {
  sample();
  const Image image = shot();
  const WorldView v = view();
  const struct {
    Cell cell;
    int team;
  } cells[] = {{{3, 7}, 1}, {{4, 7}, 1}, {{6, 7}, 2},  {{10, 6}, 2},
               {{1, 1}, 3}, {{3, 1}, 3}, {{10, 2}, 4}, {{6, 1}, 4}};
  for (const auto& c : cells) {
    const Rgba8 seen = at(image, v, {static_cast<float>(c.cell.x), static_cast<float>(c.cell.y)});
    int nearest = 0;
    for (int t = 1; t <= 6; ++t)
      if (nearest == 0 || distance(seen, landColour(t)) < distance(seen, landColour(nearest))) nearest = t;
    EXPECT_EQ(nearest, c.team) << "cell (" << c.cell.x << ", " << c.cell.y << ")";
    EXPECT_LT(distance(seen, landColour(c.team)), 30) << "cell (" << c.cell.x << ", " << c.cell.y << ")";
  }
  // Land of nobody stays grass, water stays water.
  const Rgba8 grass = at(image, v, {4, 4}), water = at(image, v, {0, 0}, 3);
  EXPECT_LT(distance(grass, {0x8f, 0xbf, 0x5a, 255}), 30);
  EXPECT_GT(water.b, water.r + 40);
}

TEST_F(Render, PiecesShowOnTheirCellsAndKnightsOfEachLevelLookDifferent) {
  sample();
  const Image image = shot();
  const WorldView v = view();
  const Cell emptyTeam2{6, 7};
  const Cell pieces[] = {{9, 7}, {8, 7}, {9, 6}, {8, 5}, {7, 6}};  // capital, knights 2 3 4, stone wall
  // Each piece's cell against an empty cell of the same land: moved onto it for comparison.
  auto cellImage = [&](Cell c) {
    Image out(64, 64);
    const Vec2 s = v.toScreen({c.x - 0.5f, c.y + 0.5f});
    const float k = v.pixelsPerUnit / 64;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        out.at(x, y) = image.at(static_cast<int>(s.x + x * k), static_cast<int>(s.y + y * k));
    return out;
  };
  auto differ = [](const Image& a, const Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) sum += distance(a.pixels()[i], b.pixels()[i]);
    return sum / static_cast<double>(a.pixels().size());
  };
  const Image empty = cellImage(emptyTeam2);
  std::vector<Image> seen;
  for (Cell c : pieces) {
    seen.push_back(cellImage(c));
    EXPECT_GT(differ(seen.back(), empty), 12) << "nothing shows at (" << c.x << ", " << c.y << ")";
  }
  for (size_t a = 1; a < 4; ++a)
    for (size_t b = a + 1; b < 4; ++b)
      EXPECT_GT(differ(seen[a], seen[b]), 6) << "knights " << a + 1 << " and " << b + 1;
}

TEST_F(Render, RangeAndPlacementMarkersShowWhereTheRulesPutThemAndLookApart) {
  sample();
  board->configurationShowAnimation = false;  // no defence symbols over the markers
  const WorldView v = view();
  const Image before = shot();
  Unit::getUnitByPosition(1, 5)->clickOnUnit();
  const std::vector<Cell> ranged = markedCells("Moveable Field");
  ASSERT_FALSE(ranged.empty());
  const Image withRange = shot();
  Unit::getUnitByPosition(1, 5)->setFocus(false);
  controls->focusBuildUnit(1);
  const std::vector<Cell> placed = markedCells("Buildable Field");
  ASSERT_FALSE(placed.empty());
  const Image withPlacement = shot();

  for (Cell c : ranged) EXPECT_GT(cellDifference(before, withRange, v, c), 8) << "(" << c.x << ", " << c.y << ")";
  for (Cell c : placed) EXPECT_GT(cellDifference(before, withPlacement, v, c), 8) << "(" << c.x << ", " << c.y << ")";
  EXPECT_LT(cellDifference(before, withRange, v, {10, 2}), 1) << "a cell without a marker stays as it was";

  // A cell marked both ways: a white dot in a ring, or a golden plus in brackets.
  const Cell both{3, 5};
  ASSERT_NE(std::find(ranged.begin(), ranged.end(), both), ranged.end());
  ASSERT_NE(std::find(placed.begin(), placed.end(), both), placed.end());
  const Rgba8 dot = at(withRange, v, {3, 5}), plus = at(withPlacement, v, {3, 5});
  EXPECT_GT(std::min({dot.r, dot.g, dot.b}), 225);
  EXPECT_GT(plus.r, 200);
  EXPECT_GT(plus.g, 160);
  EXPECT_LT(plus.b, 120);
  EXPECT_GT(cellDifference(withRange, withPlacement, v, both), 15);
}

TEST_F(Render, MovesWithinOwnLandAndAttacksOnOtherLandAreMarkedApart) {
  sample();
  board->configurationShowAnimation = false;  // no defence symbols over the markers
  const WorldView v = view();
  Unit::getUnitByPosition(1, 5)->clickOnUnit();
  const Image image = shot();
  int moves = 0, attacks = 0;
  for (Cell c : markedCells("Moveable Field")) {
    const Rgba8 centre = at(image, v, {static_cast<float>(c.x), static_cast<float>(c.y)});
    if (landTeam(c.x, c.y) == 1) {  // a white dot in a ring
      EXPECT_GT(std::min({centre.r, centre.g, centre.b}), 225) << "(" << c.x << ", " << c.y << ")";
      ++moves;
    } else {  // a red cross in a red ring
      EXPECT_GT(centre.r, 150) << "(" << c.x << ", " << c.y << ")";
      EXPECT_LT(std::max(centre.g, centre.b), 90) << "(" << c.x << ", " << c.y << ")";
      ++attacks;
    }
  }
  EXPECT_GT(moves, 0);
  EXPECT_GT(attacks, 0);
}

TEST_F(Render, TheSelectedProvinceIsOutlinedAlongItsEdgeOnly) {
  sample();
  ASSERT_EQ(provinceOf(1, 7), board->currentCity.get());  // team 1's province is selected at the start
  const Image image = shot();
  const WorldView v = view();
  const Rgba8 outline{0xff, 0xf6, 0xc8, 255};
  const float inside = 0.045f;  // cells in from the edge: on the outline's bright line
  // (4, 7) borders the forest at (5, 7); (3, 7) and (4, 7) are both in the province.
  EXPECT_LT(distance(at(image, v, {4.5f - inside, 7}, 0), outline), 40);
  EXPECT_GT(distance(at(image, v, {3.5f - inside, 7}, 0), outline), 120);
  // Team 3's province is not selected: no outline along its edge at (4, 2) | (5, 2).
  EXPECT_GT(distance(at(image, v, {4.5f - inside, 2}, 0), outline), 120);

  Area::unsetHighlightArea();
  EXPECT_GT(distance(at(shot(), v, {4.5f - inside, 7}, 0), outline), 120);
}

TEST_F(Render, DefenceNumbersAndControlTextsAreWrittenWhereTheyBelong) {
  sample();
  Unit::getUnitByPosition(1, 5)->clickOnUnit();  // a sword with "2" on the knight's own cell
  GameObject& banner = engine.create("Game over");
  UiRect& rect = banner.add<UiRect>();
  rect.size = {400, 120};
  banner.add<Picture>().colorParams["_BackgroundColor"] = Color::rgb(20, 20, 20);
  Label& title = banner.add<Label>();
  title.text = "VICTORY";
  title.fontSize = 64;
  title.color = Color::rgb(255, 255, 255);
  const Image image = shot();
  const WorldView v = view();
  const Rgba8 white{255, 255, 255, 255};

  // The title's letters lie inside its rectangle, the rest of the banner is its dark colour.
  const int x0 = kWidth / 2 - 200, y0 = kHeight / 2 - 60;
  const int letters = pixelsNear(image, white, 60, x0, y0, x0 + 400, y0 + 120);
  EXPECT_GT(letters, 1500);
  EXPECT_LT(letters, 400 * 120 / 3);
  EXPECT_EQ(pixelsNear(image, {20, 20, 20, 255}, 10, x0, y0, x0 + 60, y0 + 120), 60 * 120)
      << "the left margin is empty";

  // The knight's number: white strokes with a dark rim around the middle of its cell.
  const Vec2 c = v.toScreen({1, 5});
  const int half = static_cast<int>(v.pixelsPerUnit * 0.25f);
  const int number = pixelsNear(image, white, 45, static_cast<int>(c.x) - half, static_cast<int>(c.y) - half,
                                static_cast<int>(c.x) + half, static_cast<int>(c.y) + half);
  EXPECT_GT(number, 25);
  EXPECT_GT(pixelsNear(image, {0x1f, 0x18, 0x14, 255}, 60, static_cast<int>(c.x) - half, static_cast<int>(c.y) - half,
                       static_cast<int>(c.x) + half, static_cast<int>(c.y) + half),
            25);

  title.text.clear();
  EXPECT_EQ(pixelsNear(shot(), white, 60, x0, y0, x0 + 400, y0 + 120), 0);
}

TEST_F(Render, AnUnusableButtonLooksDimmedAndGrey) {
  sample();
  GameObject& panel = engine.create("Panel");  // grey, so that only the buttons bring colour
  UiRect& area = panel.add<UiRect>();
  area.anchor = area.pivot = {0, 0};
  area.size = {240, 120};
  panel.add<Picture>().colorParams["_BackgroundColor"] = Color::rgb(128, 128, 128);
  for (bool usable : {true, false}) {
    GameObject& b = engine.create(usable ? "Usable" : "Unusable", "", &panel);
    UiRect& r = b.add<UiRect>();
    r.anchor = r.pivot = {0, 0};
    r.offset = {usable ? 10.f : 120.f, 10};
    r.size = {100, 100};
    b.add<Button>().interactable = usable;
    b.add<Picture>().picture = "coin";
  }
  const Image image = shot();
  auto mean = [&](int x0) {  // of the middle of the coin
    int r = 0, g = 0, b = 0;
    for (int y = 50; y < 70; ++y)
      for (int x = x0 + 40; x < x0 + 60; ++x) r += image.at(x, y).r, g += image.at(x, y).g, b += image.at(x, y).b;
    return Rgba8{static_cast<std::uint8_t>(r / 400), static_cast<std::uint8_t>(g / 400),
                 static_cast<std::uint8_t>(b / 400), 255};
  };
  const Rgba8 bright = mean(10), dim = mean(120);
  auto chroma = [](Rgba8 p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}); };
  EXPECT_GT(chroma(bright), 60) << "the coin is golden";
  EXPECT_LT(chroma(dim), 12) << "the unusable one is grey";
  EXPECT_LT(dim.r + dim.g + dim.b, bright.r + bright.g + bright.b);
}

TEST_F(Render, RenderToPngWritesTheFrameAndSaysWhyItCannot) {
  sample();
  const auto path = buildDir() / "render-test.png";
  std::string error;
  ASSERT_TRUE(renderToPng(engine, path.string(), 320, 240, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::optional<Image> read = decodePng(bytes, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->width(), 320);
  EXPECT_EQ(read->height(), 240);
  EXPECT_EQ(read->pixels(), shot(320, 240).pixels());
  std::filesystem::remove(path);

  const struct {
    std::string path;
    int w, h;
    std::string font;
    std::string says;
  } failures[] = {{(buildDir() / "no-such-folder" / "x.png").string(), 320, 240, "", "no-such-folder"},
                  {(buildDir() / "x.png").string(), 0, 240, "", "pixels"},
                  {(buildDir() / "x.png").string(), 320, 240, "/no/such/font.ttf", "/no/such/font.ttf"}};
  for (const auto& f : failures) {
    RenderSetup setup;
    setup.fontPath = f.font;
    error.clear();
    EXPECT_FALSE(renderToPng(engine, f.path, f.w, f.h, &error, setup)) << f.says;
    EXPECT_NE(error.find(f.says), std::string::npos) << error;
  }
  EXPECT_FALSE(std::filesystem::exists(buildDir() / "x.png"));
}

TEST_F(Render, TheWindowFeedsThePlayersInputToTheEngineAndQuitsWhenClosed) {
#ifdef MARCHLANDS_SANITIZED
  // The window system's own drivers keep memory to the end of the process, which the leak
  // checker cannot tell from ours; the optimised build runs this test.
  GTEST_SKIP() << "opens a window: run in the build without sanitizers";
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no display needed
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  sample();
  int presses = 0;
  GameObject& button = engine.create("Next day");
  UiRect& rect = button.add<UiRect>();
  rect.anchor = rect.pivot = {0, 0};
  rect.offset = {100, 50};
  rect.size = {120, 60};
  button.add<Button>().onClick = [&] { ++presses; };
  int frames = 0;
  Vec2 screenSeen;
  DesktopOptions options;
  options.width = 640;
  options.height = 480;
  options.everyFrame = [&](Engine& e, DesktopFrame&) {
    ++frames;
    screenSeen = e.screenSize();
    if (frames == 1) {  // a click on the button, as the window reports it
      for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event click{};
        click.type = type;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = 150;
        click.button.y = 70;
        SDL_PushEvent(&click);
      }
    }
    if (frames == 4) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  };
  EXPECT_EQ(runDesktop(engine, options), 0);
  EXPECT_EQ(frames, 5) << "the frame with the close request is the last";
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(screenSeen, (Vec2{640, 480}));
  EXPECT_TRUE(engine.quitting());
}

TEST_F(Render, SoundsArePlayedAsTheGameStartsThemAtItsVolume) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  SoundPlayer player(MARCHLANDS_ASSETS_DIR "/sounds", &error);
  ASSERT_TRUE(player.open()) << error;
  EXPECT_EQ(player.clipCount(), 12u);  // every sound of assets/sounds
  AudioSource& channel = engine.create("channel").add<AudioSource>();
  AudioMixer& mixer = engine.services().mixer;
  channel.play({"victory", 1.4f});  // played before its turn to be made: made at once
  player.sync(mixer);
  EXPECT_TRUE(mixer.started().empty());
  EXPECT_EQ(Mix_Playing(-1), 1);
  int made = 0;
  while (player.prepareOne()) ++made;
  EXPECT_EQ(made, 11) << "the other sounds are made one at a time";
  EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);
  channel.stop();
  mixer.setVolumeDb(-80);
  player.sync(mixer);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Mix_Volume(-1, -1), 0);
}

// A colour-blind player tells every team's land from every other's and from nobody's grass:
// the board is drawn, each deficiency simulated on what is drawn, and the land colours
// compared (CIEDE2000).
TEST_F(Render, EveryTeamsLandStandsApartForColourBlindPlayersToo) {
  const std::string objects = colourBoardRows(colourBoardObjects);
  play(levelText(colourBoardRows(colourBoardFloor), colourBoardRows(colourBoardArea), objects,
                 moneyForCapitals(objects, 40)));
  const Image image = shot();
  const WorldView v = view();
  // An empty cell of each team's land (its middle, away from the emblem in its corner), and grass.
  std::vector<std::pair<std::string, Rgba8>> lands;
  for (int team = 1; team <= 6; ++team) {
    const int x = (team - 1) % 2 * 6, y = (team - 1) / 2 * 4 + 3;
    ASSERT_EQ(landTeam(x, y), team);
    lands.push_back({"team " + std::to_string(team), at(image, v, {static_cast<float>(x), static_cast<float>(y)}, 3)});
  }
  lands.push_back({"nobody", at(image, v, {13, 9}, 3)});
  const struct {
    Vision vision;
    const char* name;
  } visions[] = {{Vision::Normal, "normal sight"},
                 {Vision::Protanopia, "protanopia"},
                 {Vision::Deuteranopia, "deuteranopia"},
                 {Vision::Tritanopia, "tritanopia"}};
  for (const auto& vision : visions)
    for (size_t a = 0; a < lands.size(); ++a)
      for (size_t b = a + 1; b < lands.size(); ++b) {
        const double d = colourDifference(simulateVision(lands[a].second, vision.vision),
                                          simulateVision(lands[b].second, vision.vision));
        EXPECT_GE(d, 12) << lands[a].first << " and " << lands[b].first << " with " << vision.name;
      }
}

TEST_F(Render, LandShowsItsTeamsEmblemAndBridgesAndStonesShowThroughEveryTeamsLand) {
  const std::string objects = colourBoardRows(colourBoardObjects);
  play(levelText(colourBoardRows(colourBoardFloor), colourBoardRows(colourBoardArea), objects,
                 moneyForCapitals(objects, 40)));
  const Image image = shot();
  const WorldView v = view();
  for (int team = 1; team <= 6; ++team) {
    SCOPED_TRACE("team " + std::to_string(team));
    const int x0 = (team - 1) % 2 * 6, y0 = (team - 1) / 2 * 4;
    const Cell plain{x0, y0 + 3}, bridge{x0 + 3, y0 + 1}, stony{x0 + 4, y0 + 3};
    ASSERT_EQ(landTeam(bridge.x, bridge.y), team);
    ASSERT_EQ(landTeam(stony.x, stony.y), team);
    // The emblem in the cell's upper left corner.
    const Rgba8 corner = at(image, v, {plain.x - 0.35f, plain.y + 0.35f}, 1);
    const Rgba8 middle = at(image, v, {static_cast<float>(plain.x), static_cast<float>(plain.y)}, 1);
    EXPECT_GT(distance(corner, middle), 60) << "no emblem on the land";
    // Planks and stones read through the land, unlike the plain land around them.
    EXPECT_GT(cellDifferenceBetween(image, v, plain, bridge), 40) << "the bridge is lost in the land";
    EXPECT_GT(cellDifferenceBetween(image, v, plain, stony), 30) << "the stones are lost in the land";
  }
}

TEST_F(Render, AFarmCannotBeMistakenForABush) {
  const ArtLibrary& library = art();
  const Image grass = library.render("land", 64, 0), farm = library.render("farm1", 64, 1),
              bush = library.render("bush", 64, 0);
  // What each picture draws over grass, for every sight: the mean colour and the mean
  // lightness. A farm is light straw and a white barn, a bush dark foliage.
  for (Vision vision : {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
    SCOPED_TRACE("sight " + std::to_string(static_cast<int>(vision)));
    struct Mean {
      double r = 0, g = 0, b = 0, l = 0;
      int n = 0;
      Rgba8 colour() const {
        return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n),
                255};
      }
    } means[2];
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        for (int k = 0; k < 2; ++k) {
          const Rgba8 p = (k == 0 ? farm : bush).at(x, y);
          if (p.a < 128) continue;
          const Rgba8 seen = simulateVision(blendOver(grass.at(x, y), p), vision);
          Mean& m = means[k];
          m.r += seen.r, m.g += seen.g, m.b += seen.b, m.l += toLab(seen).l, ++m.n;
        }
    ASSERT_GT(means[0].n, 0);
    ASSERT_GT(means[1].n, 0);
    EXPECT_GT(colourDifference(means[0].colour(), means[1].colour()), 12);
    EXPECT_GT(means[0].l / means[0].n - means[1].l / means[1].n, 10);
  }
}

// Thin strips (borders, outlines, the lines between cells) fill the pixels whose centres they
// hold, as the accelerated renderer fills them, rather than losing or gaining a pixel to rounding.
TEST_F(Render, AFilledStripCoversThePixelsWhoseCentresItHolds) {
  const struct {
    float x, w;
    int first, count;
  } cases[] = {
      {10.3f, 2.4f, 10, 3},  // centres 10.5 to 12.5 lie in [10.3, 12.7)
      {10.6f, 0.6f, 0, 0},   // no centre in [10.6, 11.2): nothing
      {9.9f, 0.7f, 10, 1},   // the centre 10.5 in [9.9, 10.6)
      {10.5f, 1.0f, 10, 1},  // a centre on the left edge counts, on the right edge not
      {-3.0f, 5.2f, 0, 2},   // cut at the picture's edge
  };
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer) << SDL_GetError();
  std::string error;
  auto drawer = DrawListRenderer::create(renderer, art(), "", &error);
  ASSERT_TRUE(drawer) << error;
  for (const auto& c : cases) {
    DrawList list;
    list.background = Color::rgb(0, 0, 0);
    DrawItem strip;
    strip.kind = DrawItem::Kind::Fill;
    strip.rect = {c.x, 0, c.w, 4};
    strip.color = Color::rgb(255, 255, 255);
    list.items.push_back(strip);
    drawer->draw(list, 1);
    SDL_RenderFlush(renderer);
    std::string filled;
    for (int x = 0; x < surface->w; ++x)
      filled += (static_cast<const Uint32*>(surface->pixels)[x] & 0xffffff) ? '#' : '.';
    const std::string expected =
        std::string(c.first, '.') + std::string(c.count, '#') + std::string(surface->w - c.first - c.count, '.');
    EXPECT_EQ(filled, expected) << "a strip from " << c.x << ", " << c.w << " wide";
  }
  drawer.reset();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// Writes the screenshots (build folder, "screenshots"): a level with a knight chosen, the same
// with a purchase chosen and the day's coins in flight, and a full six-team board; each for a
// phone held upright and for a wide window.
TEST_F(Render, WritesScreenshotsOfALevelForAPhoneAndAWideWindow) {
  const auto dir = buildDir() / "screenshots";
  std::filesystem::create_directories(dir);
  auto write = [&](const std::string& name) {
    for (auto [w, h] : {std::pair{480, 854}, std::pair{1600, 900}}) {
      const Vec2 screen = engine.screenSize();
      engine.setScreenSize({static_cast<float>(w), static_cast<float>(h)});  // the controls lay out for it
      addControls(engine);
      const auto path = dir / (name + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
      std::string error;
      EXPECT_TRUE(renderToPng(engine, path.string(), w, h, &error)) << error;
      for (const char* root : {"Money bar", "MainPanel"}) engine.destroy(*engine.findByName(root));
      engine.setScreenSize(screen);
      EXPECT_TRUE(std::filesystem::exists(path));
    }
  };
  sample();
  Unit::getUnitByPosition(1, 5)->clickOnUnit();
  City::showIncomeInfo(1, 7, 12, "money");
  frame(40);  // the shields slide out, the capital's glow rises
  write("level-knight-chosen");

  Unit::getUnitByPosition(1, 5)->setFocus(false);
  controls->focusBuildUnit(1);
  IncomeAnimation::start();
  frame(20);
  write("level-purchase-chosen");

  unloadLevel();
  const std::string objects = sixTeamRows(20, sixTeamObjects);
  play(levelText(sixTeamRows(20, sixTeamFloor), sixTeamRows(20, sixTeamArea), objects, moneyForCapitals(objects, 40)));
  frame(100);
  write("six-teams");
}

#endif

}  // namespace
}  // namespace ml::test
