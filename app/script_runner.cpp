#include "app/script_runner.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "app/game.h"
#include "app/state_dump.h"
#include "app/tutorial_follower.h"
#include "backends/headless/headless_driver.h"
#include "campaign/campaign_map.h"
#include "campaign/level_node.h"
#include "campaign/map_player.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "formats/content_file.h"
#include "mapgen/battle_code.h"
#include "mapgen/battle_mode.h"
#include "presentation/camera_control.h"
#include "rules/area.h"
#include "rules/city.h"
#include "rules/computer_pace.h"
#include "rules/game_board.h"
#include "rules/ingame_object.h"
#include "rules/level_board.h"
#include "rules/turn_cycle.h"
#include "rules/unit.h"
#include "tutorial/click_at.h"
#include "tutorial/speech_bubble.h"
#include "tutorial/speech_bubbles.h"
#include "tutorial/tutorial_canvas.h"
#include "tutorial/tutorial_steps.h"

namespace ml {

namespace {
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) {
    if (w[0] == '#') break;
    out.push_back(w);
  }
  return out;
}

// The players of a "battle" line: human, computer:D or off, separated by commas.
std::vector<BattleMode::PlayerObject> playersOf(const std::string& value,
                                                const std::function<void(std::string)>& fail) {
  std::vector<BattleMode::PlayerObject> players;
  std::istringstream list(value);
  std::string p;
  while (std::getline(list, p, ',')) {
    const auto colon = p.find(':');
    const std::string type = p.substr(0, colon);
    int difficulty = 0;
    if (colon != std::string::npos) difficulty = ContentFile::parseInt(p.substr(colon + 1)).value_or(-1);
    if (difficulty < 0 || difficulty > 4) fail("a difficulty lies in 0 to 4 (4: the Expert)");
    if (type == "human")
      players.push_back({BattleMode::kHuman, difficulty});
    else if (type == "computer")
      players.push_back({BattleMode::kComputer, difficulty});
    else if (type == "off")
      players.push_back({BattleMode::kOff, difficulty});
    else
      fail("a player is human, computer or off, not \"" + type + "\"");
  }
  return players;
}

// The node of the campaign map shown, by its level number or path point name ("12", "t1a").
GameObject* mapNode(const std::string& id) {
  for (const Ref<LevelNode>& ref : LevelNode::levelList)
    if (LevelNode* node = ref.get()) {
      const std::string& name = node->gameObject().name();
      if (name == "Level" + id || name == "Path-" + id) return &node->gameObject();
    }
  return nullptr;
}

std::string stateOf(const GameObject& node) {
  const LevelNode* n = node.get<LevelNode>();
  if (!node.activeSelf()) return "hidden";
  return n->completed ? "completed" : n->isNew ? "new" : "shown";
}

// The words from `first` on, joined by spaces.
std::string rest(const std::vector<std::string>& w, size_t first) {
  std::string out;
  for (size_t i = first; i < w.size(); ++i) out += (i > first ? " " : "") + w[i];
  return out;
}

// The text of the speech bubble on show (empty for none).
std::string bubbleText() {
  for (auto& ref : SpeechBubbles::currentSpeechBubbles)
    if (const SpeechBubble* b = ref ? ref->get<SpeechBubble>() : nullptr) return b->text;
  return "";
}
}  // namespace

float ScriptRunner::Line::number(size_t i) const {
  if (i >= words.size()) runner.fail("\"" + words[0] + "\" needs more numbers");
  auto v = ContentFile::parseReal(words[i]);
  if (!v) runner.fail("\"" + words[i] + "\" is not a number");
  return *v;
}

int ScriptRunner::Line::integer(size_t i) const {
  if (i >= words.size()) runner.fail("\"" + words[0] + "\" needs more numbers");
  auto v = ContentFile::parseInt(words[i]);
  if (!v) runner.fail("\"" + words[i] + "\" is not a whole number");
  return *v;
}

void ScriptRunner::fail(const std::string& problem) const {
  throw ScriptError(file_ + ":" + std::to_string(line_) + ": " + problem);
}

void ScriptRunner::run(const std::string& text, const std::string& fileName) {
  file_ = fileName;
  engine_.log().startCapture();
  std::istringstream in(text);
  std::string line;
  line_ = 0;
  while (std::getline(in, line)) {
    ++line_;
    runLine(line);
  }
}

void ScriptRunner::settle(int maxFrames) {
  auto busy = [this] {
    const GameBoard* board = GameBoard::gameboard.get();
    const MapPlayer* figure = MapPlayer::player.get();
    return (board && (board->moveUnit || board->crawlArea)) || engine_.sceneLoadPending() || (figure && figure->target);
  };
  // The tutorial box waits for the player: the conversation behind it goes on once it is closed.
  for (int i = 0; i < maxFrames; ++i) {
    driver_.frames(1);
    if (!busy() && (engine_.routines().running() == 0 || TutorialCanvas::boxShown())) return;
  }
  fail("the game did not settle within " + std::to_string(maxFrames) + " frames");
}

void ScriptRunner::pressControl(const std::string& name) {
  const std::string scene = engine_.sceneName();
  if (const std::string why = driver_.pressControl(name); !why.empty()) fail(why);
  if (engine_.sceneName() != scene) driver_.frames(1);  // a screen the press opened starts
}

const std::map<std::string, ScriptRunner::Command, std::less<>>& ScriptRunner::commands() {
  static const std::map<std::string, Command, std::less<>> table = {
      {"load", &ScriptRunner::load},
      {"battle", &ScriptRunner::battle},
      {"tap", &ScriptRunner::tap},
      {"press", &ScriptRunner::press},
      {"undo", &ScriptRunner::undo},
      {"redo", &ScriptRunner::redo},
      {"nextday", &ScriptRunner::nextDay},
      {"frames", &ScriptRunner::passFrames},
      {"seconds", &ScriptRunner::passSeconds},
      {"step", &ScriptRunner::step},
      {"settle", &ScriptRunner::settleLine},
      {"dump", &ScriptRunner::dump},
      {"log", &ScriptRunner::printLog},
      {"render", &ScriptRunner::renderLine},
      {"setting", &ScriptRunner::setting},
      {"screen", &ScriptRunner::screen},
      {"expect", &ScriptRunner::expect},
      {"key", &ScriptRunner::key},
      {"hold", &ScriptRunner::hold},
      {"slide", &ScriptRunner::slide},
      {"follow", &ScriptRunner::follow},
      {"computer", &ScriptRunner::computer},
      {"wait", &ScriptRunner::wait},
  };
  return table;
}

void ScriptRunner::runLine(const std::string& text) {
  const Line line{*this, words(text)};
  if (line.words.empty()) return;
  auto it = commands().find(line.words[0]);
  if (it == commands().end()) fail("unknown command \"" + line.words[0] + "\"");
  (this->*(it->second))(line);
}

void ScriptRunner::load(const Line& line) {
  const auto& w = line.words;
  if (w.size() != 3 || (w[1] != "level" && w[1] != "scene")) fail("write \"load level FILE\" or \"load scene NAME\"");
  std::string scene = w[2];
  if (w[1] == "level") {
    try {
      scene = Game::addLevelFile(engine_, w[2]);
    } catch (const ContentError& e) {
      fail(e.what());
    }
  } else if (!engine_.hasScene(scene)) {
    fail("there is no scene \"" + scene + "\"");
  }
  engine_.loadScene(scene);
  driver_.frames(2);  // the scene loads at the end of a frame; its setup runs at the start of the next
}

void ScriptRunner::battle(const Line& line) {
  BattleMode* battle = BattleMode::battleMode.get();
  if (!battle) fail("the game has not started");
  std::vector<BattleMode::PlayerObject> players;
  battle->mapSeed.reset();
  for (size_t i = 1; i < line.words.size(); ++i) {
    const std::string& setting = line.words[i];
    const auto eq = setting.find('=');
    if (eq == std::string::npos) fail("battle settings are key=value");
    const std::string key = setting.substr(0, eq), value = setting.substr(eq + 1);
    auto whole = [&] {
      auto v = ContentFile::parseInt(value);
      if (!v) fail("\"" + key + "\" needs a whole number");
      return *v;
    };
    if (key == "size")
      battle->mapSize = whole();
    else if (key == "land")
      battle->landSize = whole();
    else if (key == "style")
      battle->mapStyle = value;
    else if (key == "players")
      players = playersOf(value, [this](const std::string& problem) { fail(problem); });
    else if (key == "seed")
      battle->mapSeed = static_cast<uint32_t>(whole()) % BattleCode::kSeedLimit;
    else if (key == "code")
      try {
        BattleCode::parse(value).applyTo(*battle);
      } catch (const BattleCodeError& e) {
        fail(e.what());
      }
    else
      fail("unknown battle setting \"" + key + "\"");
  }
  if (!players.empty()) battle->playerObjects = players;
  engine_.loadScene("BattleLevel");
  driver_.frames(2);
}

// "tap X Y" taps a world point; "tap node ID" a node of the campaign map shown.
void ScriptRunner::tap(const Line& line) {
  if (line.words.size() == 3 && line.words[1] == "node") {
    if (!CampaignMap::map) fail("no campaign map is shown");
    const GameObject* node = mapNode(line.words[2]);
    if (!node) fail("the map has no node \"" + line.words[2] + "\"");
    driver_.tapWorld({node->position().x, node->position().y});
    return;
  }
  driver_.tapWorld({line.number(1), line.number(2)});
}

// "slide volumeSlider 0.35": moves a shown slider as a drag of its knob would.
void ScriptRunner::slide(const Line& line) {
  if (line.words.size() != 3) fail("write \"slide NAME VALUE\"");
  GameObject* control = engine_.findByName(line.words[1]);
  Slider* slider = control ? control->get<Slider>() : nullptr;
  if (!slider) fail("no slider named \"" + line.words[1] + "\" is shown");
  slider->setValue(line.number(2));
  driver_.frames(1);
}

void ScriptRunner::press(const Line& line) {
  if (line.words.size() != 2) fail("write \"press NAME\"");
  pressControl(line.words[1]);
}

void ScriptRunner::undo(const Line&) { pressControl("UndoButton"); }

void ScriptRunner::redo(const Line&) { pressControl("RedoButton"); }

void ScriptRunner::nextDay(const Line&) { pressControl("NextDayButton"); }

void ScriptRunner::passFrames(const Line& line) { driver_.frames(line.integer(1)); }

void ScriptRunner::passSeconds(const Line& line) {
  const float seconds = line.number(1);
  driver_.seconds(seconds);
}

void ScriptRunner::step(const Line& line) {
  const float step = line.number(1);
  if (step <= 0) fail("the time step must be positive");
  driver_.setStep(step);
}

void ScriptRunner::settleLine(const Line& line) { settle(line.words.size() > 1 ? line.integer(1) : 5000); }

void ScriptRunner::dump(const Line&) { out_ << dumpState(engine_) << '\n'; }

void ScriptRunner::printLog(const Line&) {
  for (const std::string& logged : engine_.log().captured()) out_ << logged << '\n';
  engine_.log().clearCaptured();
}

void ScriptRunner::renderLine(const Line& line) {
  const auto& w = line.words;
  if (w.size() != 2 && w.size() != 4) fail("write \"render FILE\" or \"render FILE WIDTH HEIGHT\"");
  if (!render) fail("this build has no renderer (build with the desktop back end)");
  std::string error;
  const int width = w.size() == 4 ? line.integer(2) : static_cast<int>(engine_.screenSize().x);
  const int height = w.size() == 4 ? line.integer(3) : static_cast<int>(engine_.screenSize().y);
  // The screen takes the picture's size for a frame first, so that the layout follows it.
  const Vec2 screen = engine_.screenSize();
  engine_.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
  engine_.frame(0);
  const bool rendered = render(w[1], width, height, &error);
  engine_.setScreenSize(screen);
  engine_.frame(0);
  if (!rendered) fail("cannot render: " + error);
}

void ScriptRunner::setting(const Line& line) {
  const auto& w = line.words;
  GameBoard* board = GameBoard::gameboard.get();
  if (w.size() != 3 || !board) fail("write \"setting cameraFollow|showAnimation on|off\" or \"setting volume 0.5\"");
  const bool on = w[2] == "on";
  if (w[1] == "cameraFollow")
    board->configurationCameraFollow = on;
  else if (w[1] == "showAnimation")
    board->configurationShowAnimation = on;
  else if (w[1] == "volume")
    board->setVolume(line.number(2));
  else if (w[1] == "computerSpeed") {
    const auto speed = ComputerPace::named(w[2]);
    if (!speed) fail("the computers' speed is normal, fast or instant, not \"" + w[2] + "\"");
    board->configurationComputerSpeed = *speed;
  } else
    fail("unknown setting \"" + w[1] + "\"");
}

void ScriptRunner::screen(const Line& line) { engine_.setScreenSize({line.number(1), line.number(2)}); }

void ScriptRunner::expect(const Line& line) {
  const auto& w = line.words;
  if (w.size() < 3) fail("write \"expect WHAT ...\"");
  if (expectScreen(line) || expectView(line) || expectControl(line)) return;
  const GameBoard* board = GameBoard::gameboard.get();
  if (!board) fail("no board");
  const std::string& what = w[1];
  if (what == "day") {
    if (board->day != line.integer(2)) fail("the day is " + std::to_string(board->day));
  } else if (what == "team") {
    if (board->currentTeam != line.integer(2)) fail("team " + std::to_string(board->currentTeam) + " is playing");
  } else if (what == "owner") {
    const Area* a = Area::getAreaWithPosition(line.integer(2), line.integer(3));
    const int owner = a ? a->team : 0;
    if (owner != line.integer(4)) fail("the cell belongs to team " + std::to_string(owner));
  } else if (what == "piece") {
    const IngameObject* p = IngameObject::getIngameObjectAtPosition(line.integer(2), line.integer(3));
    const std::string kind = p ? p->kind().name() : "none";
    if (w.size() < 5 || kind != w[4]) fail("the cell holds " + kind);
  } else if (what == "money") {
    const City* c = City::getCityByPosition(line.integer(2), line.integer(3));
    if (!c) fail("no capital stands there");
    if (c->money != line.integer(4)) fail("the capital has " + std::to_string(c->money));
  } else if (what == "gameover") {
    const Label* l = board->gameOverText ? board->gameOverText->get<Label>() : nullptr;
    const std::string title = board->gameOver && l ? l->text : "none";
    std::string wanted;
    for (size_t i = 2; i < w.size(); ++i) wanted += (i > 2 ? " " : "") + w[i];
    if (title != wanted) fail("the match's end reads \"" + title + "\"");
  } else if (what == "bubble" || what == "step" || what == "forced") {
    expectTutorial(line);
  } else {
    fail("unknown expectation \"" + what + "\"");
  }
}

void ScriptRunner::expectTutorial(const Line& line) {
  const auto& w = line.words;
  const std::string& what = w[1];
  if (what == "bubble") {
    const std::string wanted = rest(w, 2), shown = bubbleText();
    if (wanted == "none" ? !shown.empty() : shown.find(wanted) == std::string::npos)
      fail(shown.empty() ? "no bubble is shown" : "the bubble says \"" + shown + "\"");
    return;
  }
  const TutorialSteps* t = TutorialSteps::current();
  if (!t) fail("the level has no tutorial");
  if (what == "step") {
    if (t->currentTutorialId != line.integer(2))
      fail("the tutorial is at step " + std::to_string(t->currentTutorialId));
    return;
  }
  std::string forced = "none";
  if (t->hasCurrentForceClickPosition)
    forced = t->currentForceClickButton == Tutorial::ForceButtons::None
                 ? "cell " + std::to_string(t->currentForceClickPosition.x) + " " +
                       std::to_string(t->currentForceClickPosition.y)
                 : std::string("control ") + ClickAt::nameOf(t->currentForceClickButton);
  if (forced != rest(w, 2)) fail("the forced click is " + forced);
}

// The forced click (or, with "all", every forced click until none is left), as a player told by
// the tutorial makes it.
void ScriptRunner::follow(const Line& line) {
  const auto& w = line.words;
  if (w.size() > 2 || (w.size() == 2 && w[1] != "all")) fail("write \"follow\" or \"follow all\"");
  const bool all = w.size() == 2;
  int made = 0;
  do {
    if (!Tutorial::forcedClickActive()) {
      if (made == 0) fail("no click is forced");
      break;
    }
    if (const std::string problem = TutorialFollower::follow(engine_); !problem.empty())
      fail("the forced click cannot be made: " + problem);
    ++made;
  } while (all && made < 500);
}

// "computer", "computer 2": from now on team 1 plays as a computer of that strength (4, the
// strongest, when none is given), its day starting at once if it is its turn.
void ScriptRunner::computer(const Line& line) {
  LevelBoard* level = LevelBoard::levelBoard.get();
  GameBoard* board = GameBoard::gameboard.get();
  if (!level || !board) fail("no level is running");
  const int strength = line.words.size() > 1 ? line.integer(1) : 4;
  if (strength < 1 || strength > 5) fail("a computer's strength lies in 1 to 5 (5: the Expert)");
  if (level->playerType.empty()) level->playerType.push_back(LevelBoard::PlayerType::Human);
  level->playerType[0] = LevelBoard::PlayerType::Computer;
  if (level->playerDifficultyLevel.empty()) level->playerDifficultyLevel.push_back(0);
  level->playerDifficultyLevel[0] = strength;
  board->setComputerState();
  if (board->currentTeam == 1 && !board->gameOver) TurnCycle::startComputerDay();
}

void ScriptRunner::wait(const Line& line) {
  const auto& w = line.words;
  if (w.size() < 3 || w[1] != "bubble") fail("write \"wait bubble TEXT\"");
  const std::string wanted = rest(w, 2);
  for (float t = 0; bubbleText().find(wanted) == std::string::npos; t += driver_.step()) {
    if (t > 120) fail("no bubble saying \"" + wanted + "\" came within two minutes");
    driver_.frames(1);
  }
}

// "key Enter", "key ctrl+Z": pressed and let go within one frame.
void ScriptRunner::key(const Line& line) {
  if (line.words.size() != 2) fail("write \"key NAME\" or \"key ctrl+NAME\"");
  const std::string& w = line.words[1];
  const bool ctrl = w.rfind("ctrl+", 0) == 0;
  const std::string name = ctrl ? w.substr(5) : w;
  engine_.input().queueKeyDown(name, ctrl);
  engine_.input().queueKeyUp(name);
  driver_.frames(1);
}

void ScriptRunner::hold(const Line& line) {
  if (line.words.size() != 3) fail("write \"hold NAME SECONDS\"");
  const float seconds = line.number(2);
  engine_.input().queueKeyDown(line.words[1]);
  driver_.seconds(seconds);
  engine_.input().queueKeyUp(line.words[1]);
  driver_.frames(1);
}

// "expect inview X Y", "expect landinview T": whole cells inside the open part of the screen,
// between the bars.
bool ScriptRunner::expectView(const Line& line) {
  const std::string& what = line.words[1];
  if (what != "inview" && what != "landinview") return false;
  const CameraControl* camera = CameraControl::cameraControl.get();
  if (!camera) fail("no camera");
  CellArea cells;
  if (what == "inview") {
    cells = {line.number(2), line.number(3), line.number(2), line.number(3)};
  } else {
    bool any = false;
    for (const Area* a : Area::land())
      if (a->team == line.integer(2)) {
        const float x = static_cast<float>(a->cellX()), y = static_cast<float>(a->cellY());
        cells = any ? CellArea{std::min(cells.minX, x), std::min(cells.minY, y), std::max(cells.maxX, x),
                               std::max(cells.maxY, y)}
                    : CellArea{x, y, x, y};
        any = true;
      }
    if (!any) fail("team " + line.words[2] + " has no land");
  }
  if (!camera->isAreaInView(cells)) {
    std::ostringstream view;
    view << "not in view: the open view spans x " << camera->cameraLeftBorder << " to " << camera->cameraRightBorder
         << ", y " << camera->cameraBottomBorder << " to " << camera->cameraTopBorder;
    fail(view.str());
  }
  return true;
}

// "expect scene NAME", "expect node ID hidden|shown|new|completed", "expect figure ID".
bool ScriptRunner::expectScreen(const Line& line) {
  const auto& w = line.words;
  const std::string& what = w[1];
  if (what == "scene") {
    if (engine_.sceneName() != w[2]) fail("the scene is \"" + engine_.sceneName() + "\"");
    return true;
  }
  if (what == "node") {
    const GameObject* node = CampaignMap::map ? mapNode(w[2]) : nullptr;
    if (!node || w.size() < 4) fail("write \"expect node ID hidden|shown|new|completed\" on a campaign map");
    if (stateOf(*node) != w[3]) fail("the node is " + stateOf(*node));
    return true;
  }
  if (what != "figure") return false;
  const CampaignMap* map = CampaignMap::map.get();
  const LevelNode* on = map ? map->getCurrentLevel() : nullptr;
  const std::string name = on ? on->gameObject().name() : "nothing";
  if (name != "Level" + w[2] && name != "Path-" + w[2]) fail("the figure stands on " + name);
  return true;
}

// "expect shown NAME", "expect hidden NAME", "expect text NAME WORDS..."; a name may be a path
// of names ("buttonUnit1/PriceText").
bool ScriptRunner::expectControl(const Line& line) {
  const auto& w = line.words;
  const std::string& what = w[1];
  auto named = [&](const std::string& path) -> GameObject* {
    std::istringstream parts(path);
    std::string part;
    GameObject* o = nullptr;
    while (std::getline(parts, part, '/')) {
      o = o ? o->findChild(part) : engine_.findByName(part);
      if (!o) return nullptr;
    }
    return o;
  };
  if (what == "shown" || what == "hidden") {
    const GameObject* o = named(w[2]);
    const bool shown = o && o->activeInHierarchy();
    if (shown != (what == "shown")) fail("\"" + w[2] + "\" is " + (shown ? "shown" : "hidden"));
    return true;
  }
  if (what != "text") return false;
  const GameObject* o = named(w[2]);
  const Label* l = o ? o->get<Label>() : nullptr;
  if (!l) fail("no text named \"" + w[2] + "\"");
  std::string wanted;
  for (size_t i = 3; i < w.size(); ++i) wanted += (i > 3 ? " " : "") + w[i];
  if (l->text != wanted) fail("\"" + w[2] + "\" reads \"" + l->text + "\"");
  return true;
}

}  // namespace ml
