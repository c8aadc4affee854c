#pragma once

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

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
  void frames(int count);
  void settle(int maxFrames);
  void tapWorld(float x, float y);
  void pressControl(const std::string& name);
  [[noreturn]] void fail(const std::string& problem) const;

  Engine& engine_;
  std::ostream& out_;
  std::string file_ = "script";
  int line_ = 0;
  float dt_ = 1.0f / 60;
};

}  // namespace ml
