#include "backends/web/web_page.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "backends/web/canvas_renderer.h"
#include "backends/web/page_input.h"
#include "backends/web/page_js.h"
#include "backends/web/page_sound.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "media/loaded_art.h"

namespace ml {

namespace {

// The page's game: one for the page's whole life.
struct Page {
  Engine& engine;
  PageOptions options;
  CanvasRenderer renderer;
  std::unique_ptr<PageSound> sound;
  PageInput input;
  FrameLoop loop;
  double size[4] = {0, 0, 0, 0};  // the canvas: logical width and height, pixel width and height

  Page(Engine& e, PageOptions o, const ArtLibrary& art, double now)
      : engine(e), options(std::move(o)), renderer(art), loop(drawOptionsFor(art), options.rates, now) {}

  double frame(double now) {
    double measured[4];
    ml_canvas_measure(measured);
    const bool resized = !std::equal(measured, measured + 4, size);
    std::copy(measured, measured + 4, size);
    const bool touched = input.endFrame(engine.input()) || resized;
    const float step = loop.begin(now, touched);
    engine.setScreenSize({static_cast<float>(size[0]), static_cast<float>(size[1])});
    engine.frame(step);
    Display& display = engine.services().display;
    if (const auto fullscreen = display.takeFullscreenRequest()) ml_page_fullscreen(*fullscreen);
    display.reportFullscreen(ml_page_is_fullscreen() != 0);
    AudioMixer& mixer = engine.services().mixer;
    if (sound) {
      sound->sync(mixer);
    } else {
      mixer.started().clear();
      mixer.stopped().clear();
    }
    const float scale = size[0] > 0 ? static_cast<float>(size[2] / size[0]) : 1.f;
    renderer.draw(loop.build(engine), static_cast<int>(size[2]), static_cast<int>(size[3]), scale);
    loop.end(engine);
    // The sounds are made after the first frame: no page may play any before the player's
    // first tap, and the first frame comes sooner without them.
    if (options.sound && !sound) {
      std::string why;
      sound = std::make_unique<PageSound>(options.assetsDir + "/sounds", &why);
      if (!why.empty()) engine.log().write("Page: some sounds are missing: " + why);
    }
    return loop.wait(now);
  }
};

std::unique_ptr<Page>& thePage() {
  static std::unique_ptr<Page> page;
  return page;
}

}  // namespace

bool startWebPage(Engine& engine, PageOptions options, std::string* error) {
  const ArtLibrary* art = loadArt(options.assetsDir, error);
  if (!art) return false;
  // Errors and warnings go to the page's console, once.
  engine.log().setProblemsToStandardError(false);
  engine.log().addSink([](std::string_view line, Log::Level level) {
    if (level != Log::Level::Info) ml_page_log_error(std::string(line).c_str());
  });
  engine.services().links.systemOpener = [](const std::string& url) { return ml_page_open(url.c_str()) != 0; };
  engine.services().textEntry.setAsk([](const std::string& question, const std::string& text) {
    char answer[256];
    const int length = ml_page_ask(question.c_str(), text.c_str(), answer, sizeof answer);
    return length < 0 ? std::nullopt : std::optional<std::string>(std::string(answer, static_cast<size_t>(length)));
  });
  thePage() = std::make_unique<Page>(engine, std::move(options), *art, emscripten_get_now() / 1000);
  ml_page_start();
  return true;
}

}  // namespace ml

// The page calls these (web_library.js).
extern "C" {

// Returns the seconds the page may wait before the next frame; below 0: no more frames (the
// game stopped on an error, which the console shows, as the desktop game ends on one).
EMSCRIPTEN_KEEPALIVE double ml_web_frame(double now) {
  ml::Page* page = ml::thePage().get();
  if (!page) return 1;
  try {
    return page->frame(now);
  } catch (const std::exception& e) {
    ml_page_log_error((std::string("Marchlands stopped: ") + e.what()).c_str());
    ml::thePage().reset();
    return -1;
  }
}

EMSCRIPTEN_KEEPALIVE void ml_web_pointer(int what, int touch, int id, int primary, double x, double y) {
  ml::Page* page = ml::thePage().get();
  if (!page) return;
  // A finger's tap says the player may have no keys: a text is then asked for (a phone's
  // keyboard comes with the browser's question); a mouse's click or a key says there are keys.
  if (static_cast<ml::PageInput::Pointer>(what) == ml::PageInput::Pointer::Down)
    page->engine.services().textEntry.reportKeys(touch == 0);
  page->input.pointer(page->engine.input(), static_cast<ml::PageInput::Pointer>(what), touch != 0, id, primary != 0,
                      {static_cast<float>(x), static_cast<float>(y)});
}

EMSCRIPTEN_KEEPALIVE void ml_web_wheel(double notches) {
  if (ml::Page* page = ml::thePage().get()) page->input.wheel(page->engine.input(), static_cast<float>(notches));
}

// A key by the game's name for it ("Enter", "Z"; see Input::KeyPress), down (1) or up (0).
EMSCRIPTEN_KEEPALIVE void ml_web_key(const char* name, int down, int ctrl, int repeat) {
  ml::Page* page = ml::thePage().get();
  if (!page) return;
  page->engine.services().textEntry.reportKeys(true);
  page->input.key(page->engine.input(), name, down != 0, ctrl != 0, repeat != 0);
}

EMSCRIPTEN_KEEPALIVE void ml_web_keys_released() {
  if (ml::Page* page = ml::thePage().get()) page->input.keysReleased(page->engine.input());
}
}
