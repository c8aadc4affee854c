// What the page tells its test (and a bug report) about the running game, through the page's
// Module.ccall: the whole state as the headless `dump` writes it, and where a cell or a button is
// on the canvas, so that a test can click there as a player would.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "app/state_dump.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "formats/json.h"
#include "rules/game_board.h"

namespace {
const char* kept(std::string text) {
  static std::string last;
  last = std::move(text);
  return last.c_str();
}

const char* point(ml::Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "[%.2f,%.2f]", p.x, p.y);
  return kept(text);
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ml_probe_state() {
  return ml::Engine::exists() ? kept(ml::dumpState(ml::Engine::current(), false)) : "null";
}

// 1 while something is under way (a knight's slide, a province's crawl, a routine such as the
// computer's turn or a glide of the camera, a scene to load), else 0: what a script's `settle`
// waits for.
EMSCRIPTEN_KEEPALIVE int ml_probe_busy() {
  if (!ml::Engine::exists()) return 1;
  ml::Engine& engine = ml::Engine::current();
  const ml::GameBoard* board = ml::GameBoard::gameboard.get();
  const bool moving = board && (board->moveUnit || board->crawlArea);
  return moving || engine.routines().running() > 0 || engine.sceneLoadPending() ? 1 : 0;
}

// The centre of cell (x, y) in the canvas's logical pixels, as "[x,y]".
EMSCRIPTEN_KEEPALIVE const char* ml_probe_cell(int x, int y) {
  const ml::Camera* camera = ml::Engine::exists() ? ml::Camera::main() : nullptr;
  if (!camera) return "null";
  return point(camera->worldToScreen({static_cast<float>(x), static_cast<float>(y)}));
}

// The centre of the named button, when it is shown and nothing covers it; else null.
EMSCRIPTEN_KEEPALIVE const char* ml_probe_button(const char* name) {
  ml::GameObject* button = ml::Engine::exists() ? ml::Engine::current().findByName(name) : nullptr;
  if (!button || !button->get<ml::Button>()) return "null";
  const ml::ScreenRect r = ml::screenRectOf(*button);
  const ml::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  if (ml::controlAt(centre) != button) return "null";
  return point(centre);
}

// The text of the named object's label, or of its child "Label" (a button's caption), as JSON;
// null when there is none.
EMSCRIPTEN_KEEPALIVE const char* ml_probe_text(const char* name) {
  ml::GameObject* object = ml::Engine::exists() ? ml::Engine::current().findByName(name) : nullptr;
  const ml::Label* label = object ? object->get<ml::Label>() : nullptr;
  if (!label && object)
    if (ml::GameObject* caption = object->findChild("Label")) label = caption->get<ml::Label>();
  if (!label) return "null";
  return kept(ml::JsonWriter::quote(label->text));
}
}
