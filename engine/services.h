#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio.h"
#include "engine/link_opener.h"
#include "formats/files.h"

#ifndef MARCHLANDS_APP_ID
#define MARCHLANDS_APP_ID "org.marchlands.game"
#endif
#ifndef MARCHLANDS_VERSION
#define MARCHLANDS_VERSION "0.0.0"
#endif
#ifndef MARCHLANDS_WEBSITE_HOST
#define MARCHLANDS_WEBSITE_HOST "marchlands.example.org"
#endif
#ifndef MARCHLANDS_STORE_ADDRESS
#define MARCHLANDS_STORE_ADDRESS ""
#endif

namespace ml {

// The application's identity and the settings of its outside links, set when it is built.
struct AppInfo {
  std::string identifier = MARCHLANDS_APP_ID;
  std::string version = MARCHLANDS_VERSION;
  std::string websiteHost = MARCHLANDS_WEBSITE_HOST;  // the host of the game's website pages
  // The store page's address up to the application's identifier ("https://store.../app/");
  // empty: the game has no store page and its store links do nothing.
  std::string storeAddress = MARCHLANDS_STORE_ADDRESS;
  std::string adGameId = "0000000";
  bool adTestMode = true;
};

// Analytics: events go to the log and, when a file is set, to a JSON-lines file. Nothing is
// ever sent anywhere.
class Analytics {
 public:
  using Value = std::variant<int, std::string>;
  using Params = std::vector<std::pair<std::string, Value>>;
  void send(const std::string& event, const Params& params);
  void setFile(std::string path) { file_ = std::move(path); }
  const std::string& file() const { return file_; }
  struct Event {
    std::string name;
    Params params;
  };
  const std::vector<Event>& sent() const { return sent_; }

 private:
  std::string file_;
  std::vector<Event> sent_;
};

// Adverts: the game's rules ask for them; this build never has one ready. Tests install a
// double that does.
class Adverts {
 public:
  enum class Result { Failed, Skipped, Finished, Other };
  virtual ~Adverts() = default;
  virtual void initialise(const std::string& /*gameId*/, bool /*testMode*/) {}
  virtual bool isReady(const std::string& /*placement*/) { return false; }
  virtual void show(const std::string& /*placement*/, std::function<void(Result)> /*done*/) {}
};

// The window the game is shown in, as far as the game asks things of it: full screen or not.
// The back end takes the requests and reports the window's state.
class Display {
 public:
  void toggleFullscreen() {
    wanted_ = !fullscreen_;
    pending_ = true;
  }
  bool fullscreen() const { return fullscreen_; }
  // For the back end.
  std::optional<bool> takeFullscreenRequest() {
    if (!pending_) return std::nullopt;
    pending_ = false;
    return wanted_;
  }
  void reportFullscreen(bool on) { fullscreen_ = on; }

 private:
  bool fullscreen_ = false, wanted_ = false, pending_ = false;
};

// Messages the player must see, such as a save that failed; the screens show the latest for a
// while. `count` tells a new one from the one already shown.
class PlayerNotices {
 public:
  void notify(std::string text) {
    latest_ = std::move(text);
    ++count_;
  }
  const std::string& latest() const { return latest_; }
  int count() const { return count_; }

 private:
  std::string latest_;
  int count_ = 0;
};

// A line of text asked of the player through the device's own text entry (a browser's prompt,
// which brings a phone's keyboard up), for a player who has no keys to type on. The back end
// installs the asking and reports what the player used last: keys, or a finger (no keys).
class TextEntry {
 public:
  using Ask = std::function<std::optional<std::string>(const std::string& question, const std::string& text)>;
  void setAsk(Ask ask) { ask_ = std::move(ask); }
  void reportKeys(bool keys) { keys_ = keys; }
  // Whether a text is asked for instead of typed on keys.
  bool asks() const { return ask_ && !keys_; }
  // The answer, starting from `text`; nothing when the player gave up.
  std::optional<std::string> ask(const std::string& question, const std::string& text) const {
    return ask_ ? ask_(question, text) : std::nullopt;
  }

 private:
  Ask ask_;
  bool keys_ = true;
};

class Services {
 public:
  Services();
  AppInfo app;
  Files files;
  Analytics analytics;
  AudioMixer mixer;
  LinkOpener links;
  Display display;
  PlayerNotices notices;
  TextEntry textEntry;
  Adverts& adverts() { return *adverts_; }
  void setAdverts(std::unique_ptr<Adverts> adverts) { adverts_ = std::move(adverts); }
  // After a change of `app`: the links take its hosts, the adverts its game identifier.
  void configure();

 private:
  std::unique_ptr<Adverts> adverts_;
};

}  // namespace ml
