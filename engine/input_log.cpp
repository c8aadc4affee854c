#include "engine/input_log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace ml {

namespace {
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));  // reads back as the same float
  return buf;
}

std::string eventsText(const Input::Events& e, const std::optional<Vec2>& screen) {
  std::string out;
  if (screen) out += " s " + number(screen->x) + " " + number(screen->y);
  if (e.moved) out += " m " + number(e.pointer.x) + " " + number(e.pointer.y);
  if (e.downs) out += " d " + std::to_string(e.downs);
  if (e.ups) out += " u " + std::to_string(e.ups);
  if (e.wheel != 0) out += " w " + number(e.wheel);
  if (e.touchesSet) {
    out += " t " + std::to_string(e.touches.size());
    for (const Input::Touch& t : e.touches)
      out += " " + number(t.position.x) + " " + number(t.position.y) + " " + number(t.deltaPosition.x) + " " +
             number(t.deltaPosition.y);
  }
  for (const Input::KeyPress& k : e.presses)
    out += " k " + k.key + " " + (k.ctrl ? "c" : "") + (k.repeat ? "r" : "") + (!k.ctrl && !k.repeat ? "-" : "");
  for (const auto& [key, down] : e.keyChanges) out += " v " + key + (down ? " 1" : " 0");
  if (e.allUp) out += " a";
  return out;
}

class LineReader {
 public:
  LineReader(const std::string& line, size_t number) : in_(line), number_(number) {}
  bool next(std::string& word) { return static_cast<bool>(in_ >> word); }
  std::string word(const char* what) {
    std::string w;
    if (!(in_ >> w)) fail(std::string("misses ") + what);
    return w;
  }
  float real(const char* what) {
    const std::string w = word(what);
    char* end = nullptr;
    const float v = std::strtof(w.c_str(), &end);
    if (end == w.c_str() || *end || !std::isfinite(v)) fail(std::string("has no number for ") + what + ": " + w);
    return v;
  }
  int whole(const char* what, int min, int max) {
    const std::string w = word(what);
    char* end = nullptr;
    const long v = std::strtol(w.c_str(), &end, 10);
    if (end == w.c_str() || *end || v < min || v > max)
      fail(std::string("has no whole number in ") + std::to_string(min) + ".." + std::to_string(max) + " for " + what +
           ": " + w);
    return static_cast<int>(v);
  }
  [[noreturn]] void fail(const std::string& problem) const {
    throw InputLogError("input log line " + std::to_string(number_) + " " + problem);
  }

 private:
  std::istringstream in_;
  size_t number_;
};

constexpr int kMostTicks = 60 * InputLog::kTicksPerSecond;  // a frame of a minute
constexpr int kMostRun = 100'000'000;
}  // namespace

int InputLog::ticksOf(float seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::lround(std::min(seconds, 60.0f) * kTicksPerSecond));
}

float InputLog::secondsOf(int ticks) { return static_cast<float>(ticks) / static_cast<float>(kTicksPerSecond); }

InputLog::InputLog(Vec2 screen, bool pointerHeld, std::size_t maxBytes)
    : maxBytes_(maxBytes), screen_(screen), held_(pointerHeld) {}

float InputLog::add(float dt, const Input::Events& events, Vec2 screen) {
  const int ticks = ticksOf(dt);
  if (full_) return secondsOf(ticks);
  Input::Events kept = events;
  // The pointer's place matters where a frame reads it; a move in between only shows a hover.
  if (events.moved) unreadPointer_ = events.pointer;
  if (events.downs) held_ = true;
  if (events.ups) held_ = false;
  kept.moved = false;
  if (unreadPointer_ && (events.downs || events.ups || held_ || events.wheel != 0)) {
    kept.moved = true;
    kept.pointer = *unreadPointer_;
    unreadPointer_.reset();
  }
  std::optional<Vec2> changed;
  if (screen != screen_) changed = screen_ = screen;
  ++frames_;
  if (kept.empty() && !changed) {
    if (ticks != runTicks_) {
      endRun();
      runTicks_ = ticks;
    }
    ++runLength_;
  } else {
    endRun();
    append(std::to_string(ticks) + eventsText(kept, changed));
  }
  return secondsOf(ticks);
}

void InputLog::endRun() {
  if (runLength_ > 0)
    append(std::to_string(runTicks_) + (runLength_ > 1 ? "*" + std::to_string(runLength_) : std::string()));
  runTicks_ = -1;
  runLength_ = 0;
}

void InputLog::append(const std::string& line) {
  if (full_) return;
  if (text_.size() + line.size() + 1 > maxBytes_) {
    full_ = true;
    return;
  }
  text_ += line;
  text_ += '\n';
}

std::string InputLog::text() const {
  if (runLength_ == 0 || full_) return text_;
  std::string out = text_ + std::to_string(runTicks_);
  if (runLength_ > 1) out += "*" + std::to_string(runLength_);
  return out + "\n";
}

std::vector<InputLog::Frame> InputLog::parse(std::string_view text) {
  std::vector<Frame> frames;
  size_t number = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string line(text.substr(at, end - at));
    at = end + 1;
    ++number;
    if (line.empty()) continue;
    LineReader in(line, number);
    const std::string first = in.word("the time step");
    Frame frame;
    int count = 1;
    if (const size_t star = first.find('*'); star != std::string::npos) {
      LineReader run(first.substr(0, star) + " " + first.substr(star + 1), number);
      frame.ticks = run.whole("the time step", 0, kMostTicks);
      count = run.whole("the run's length", 1, kMostRun);
      if (std::string extra; in.next(extra)) in.fail("has events after a run of quiet frames: " + extra);
      frames.insert(frames.end(), static_cast<size_t>(count), frame);
      continue;
    }
    frame.ticks = LineReader(first, number).whole("the time step", 0, kMostTicks);
    Input::Events& e = frame.events;
    for (std::string token; in.next(token);) {
      if (token == "s") {
        const float w = in.real("the screen's width");
        frame.screen = Vec2{w, in.real("the screen's height")};
      } else if (token == "m") {
        e.moved = true;
        e.pointer.x = in.real("the pointer's x");
        e.pointer.y = in.real("the pointer's y");
      } else if (token == "d") {
        e.downs = in.whole("the presses", 1, 1000);
      } else if (token == "u") {
        e.ups = in.whole("the releases", 1, 1000);
      } else if (token == "w") {
        e.wheel = in.real("the wheel");
      } else if (token == "t") {
        e.touchesSet = true;
        const int n = in.whole("the fingers", 0, 20);
        for (int i = 0; i < n; ++i) {
          Input::Touch t;
          t.position.x = in.real("a finger's x");
          t.position.y = in.real("a finger's y");
          t.deltaPosition.x = in.real("a finger's move");
          t.deltaPosition.y = in.real("a finger's move");
          e.touches.push_back(t);
        }
      } else if (token == "k") {
        Input::KeyPress k;
        k.key = in.word("a key");
        const std::string flags = in.word("a key's flags");
        if (flags != "-" && flags != "c" && flags != "r" && flags != "cr") in.fail("has unknown key flags " + flags);
        k.ctrl = flags.find('c') != std::string::npos;
        k.repeat = flags.find('r') != std::string::npos;
        e.presses.push_back(k);
      } else if (token == "v") {
        const std::string key = in.word("a key");
        e.keyChanges.emplace_back(key, in.whole("a key's state", 0, 1) == 1);
      } else if (token == "a") {
        e.allUp = true;
      } else {
        in.fail("has an unknown event " + token);
      }
    }
    frames.push_back(std::move(frame));
  }
  return frames;
}

}  // namespace ml
