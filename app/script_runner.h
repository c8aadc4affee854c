#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/headless_driver.h"

namespace ml {

class Engine;

// A mistake in a script, or an expectation that failed: "session.txt:4: ...".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Drives a session through the real input path from a text script (see docs/headless.md): load a
// level or scene, tap world points, press named controls, pass frames or seconds, settle, undo,
// end the day, dump the state as JSON, check expectations.
class ScriptRunner {
 public:
  ScriptRunner(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

  // Renders the current frame to a PNG (installed by a build with a renderer).
  std::function<bool(const std::string& path, int width, int height, std::string* error)> render;

  void run(const std::string& text, const std::string& fileName);
  void runLine(const std::string& line);  // one command, for tests

 private:
  // One line of a script: its words, and its numbers read with the script's place in errors.
  struct Line {
    const ScriptRunner& runner;
    std::vector<std::string> words;
    float number(size_t i) const;
    int integer(size_t i) const;
  };
  using Command = void (ScriptRunner::*)(const Line&);
  // The commands by their first word.
  static const std::map<std::string, Command, std::less<>>& commands();

  void load(const Line& line);
  void battle(const Line& line);
  void tap(const Line& line);
  void press(const Line& line);
  void undo(const Line& line);
  void redo(const Line& line);
  void nextDay(const Line& line);
  void passFrames(const Line& line);
  void passSeconds(const Line& line);
  void step(const Line& line);
  void settleLine(const Line& line);
  void dump(const Line& line);
  void printLog(const Line& line);
  void renderLine(const Line& line);
  void setting(const Line& line);
  void screen(const Line& line);
  void expect(const Line& line);
  void key(const Line& line);
  void hold(const Line& line);
  void slide(const Line& line);
  // The expectations of what the camera shows and of named controls.
  bool expectView(const Line& line);
  bool expectControl(const Line& line);
  // The expectations of the screen shown, and of a campaign map's nodes and figure.
  bool expectScreen(const Line& line);
  void follow(const Line& line);
  void computer(const Line& line);
  void wait(const Line& line);
  void expectTutorial(const Line& line);

  void settle(int maxFrames);
  void pressControl(const std::string& name);
  [[noreturn]] void fail(const std::string& problem) const;

  Engine& engine_;
  std::ostream& out_;
  std::string file_ = "script";
  int line_ = 0;
  HeadlessDriver driver_{engine_};
};

}  // namespace ml
