#include "backends/sdl/desktop.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <system_error>

#include "backends/sdl/draw_list_renderer.h"
#include "backends/sdl/pictures_ahead.h"
#include "backends/sdl/sound_player.h"
#include "backends/sdl/window_fit.h"
#include "backends/sdl/window_input.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "media/frame_loop.h"

namespace ml {

namespace {

// The window and its renderer, closed in the right order.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<DrawListRenderer> drawer;
  std::unique_ptr<SoundPlayer> sound;
  ~Window() {
    sound.reset();
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  // Logical pixels are window points; the renderer draws in the drawable's pixels (the window's
  // pixels until there is a renderer).
  float pixelScale(Engine& engine) const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (renderer)
      SDL_GetRendererOutputSize(renderer, &pw, &ph);
    else
      SDL_GetWindowSizeInPixels(window, &pw, &ph);
    engine.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    return w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.f;
  }
};

int failure(Engine& engine, const std::string& why) {
  engine.log().error("Desktop: " + why);
  std::fprintf(stderr, "marchlands: %s\n", why.c_str());
  return 1;
}

double seconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

std::string sdlError(const char* what) { return std::string(what) + SDL_GetError(); }

// The art, read on a thread of its own while SDL opens the video: each takes some milliseconds
// before the first frame. Read in place when there is no thread to be had.
class ArtAhead {
 public:
  explicit ArtAhead(const std::string& assetsDir) : assetsDir_(assetsDir) {
    try {
      reading_ = std::async(std::launch::async, [this] { return loadArt(assetsDir_, &error_); });
    } catch (const std::system_error&) {
    }
  }
  // The art, or none and `error` says why.
  const ArtLibrary* take(std::string& error) {
    const ArtLibrary* art = reading_.valid() ? reading_.get() : loadArt(assetsDir_, &error_);
    if (!art) error = error_;
    return art;
  }

 private:
  std::string assetsDir_, error_;
  std::future<const ArtLibrary*> reading_;  // waited for when dropped
};

// Opens the window and the sound; false, and `error` says why.
bool openWindow(Window& w, const DesktopOptions& options, Engine& engine, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  WindowSize size{options.width, options.height};
  if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0)
    size = fitWindowToScreen(size, {usable.w, usable.h});
  w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                              size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    error = sdlError("no window: ");
    return false;
  }
  if (options.sound) {
    std::string why;
    w.sound = std::make_unique<SoundPlayer>(options.render.assetsDir + "/sounds", &why);
    if (!w.sound->open()) engine.log().write("Desktop: playing without sound: " + why);
  }
  return true;
}

// Whether the window is drawn in software on its own surface: SDL's software renderer draws a
// frame in a few milliseconds and shows it with one copy, and opening it loads no OpenGL driver,
// which takes longer than the whole first frame (and where OpenGL itself is drawn in software,
// every frame costs more through it). Not where the surface would have fewer pixels than the
// window shows (a high-DPI screen that scales windows), nor when the player names a driver.
bool drawsOnSurface(SDL_Window* window) {
  if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && *driver) return false;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  return w == pw && h == ph;
}

SDL_Renderer* createRenderer(SDL_Window* window, bool onSurface) {
  if (onSurface) {
    // The system's own surface for the window, not a texture of an OpenGL renderer behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return r;
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) return r;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Opens the renderer and the drawing for the first frame's `list`, whose pictures are drawn
// meanwhile on other threads (opening an OpenGL renderer takes about as long as drawing them);
// false, and `error` says why.
bool openRenderer(Window& w, const DesktopOptions& options, const ArtLibrary& art, const DrawList& list, float scale,
                  std::string& error) {
  const bool onSurface = drawsOnSurface(w.window);
  PicturesAhead ahead(art, DrawListRenderer::drawingsOf(list, scale, art, onSurface));
  w.renderer = createRenderer(w.window, onSurface);
  if (!w.renderer) {
    error = sdlError("no renderer: ");
    return false;
  }
  w.drawer = DrawListRenderer::create(w.renderer, art, options.render.fontPath, &error);
  if (!w.drawer) return false;
  std::vector<Image> images = ahead.take();
  // A software renderer draws pictures at their exact sizes, another one at stepped sizes: the
  // drawings made for the other kind would stay unused.
  if (w.drawer->software() != onSurface) return true;
  for (size_t i = 0; i < images.size(); ++i) w.drawer->art().give(ahead.keys()[i], std::move(images[i]));
  return true;
}

}  // namespace

int runDesktop(Engine& engine, const DesktopOptions& options) {
  const auto asked = std::chrono::steady_clock::now();
  std::string error;
  ArtAhead artAhead(options.render.assetsDir);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return failure(engine, sdlError("no video: "));
  Window w;
  const ArtLibrary* art = artAhead.take(error);
  if (!art || !openWindow(w, options, engine, error)) return failure(engine, error);

  WindowInput input;
  FrameRates rates;
  rates.ambientFps = options.ambientFps;
  rates.idleMotionSeconds = options.idleMotionSeconds;
  FrameLoop loop(drawOptionsFor(*art), rates, seconds());
  for (int frames = 0; options.maxFrames <= 0 || frames < options.maxFrames; ++frames) {
    // Wait for the next frame: at once when busy, a little when only glows move, and until
    // the player does something when nothing moves.
    const double wait = loop.wait(seconds());
    if (wait > 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000));

    DesktopFrame frame;
    bool touched = false;
    bool deviceLost = false;
    for (SDL_Event e; SDL_PollEvent(&e);) {
      touched = input.handle(e, engine.input(), frame, w.window) || touched;
      if (e.type == SDL_WINDOWEVENT) touched = true;  // resized, shown, exposed: draw again now
      if (e.type == SDL_RENDER_TARGETS_RESET && w.drawer) {
        w.drawer->forgetGround();
        touched = true;  // what the window showed may be gone
      }
      if (e.type == SDL_RENDER_DEVICE_RESET) deviceLost = touched = true;
    }
    if (deviceLost && w.drawer) {  // every texture is gone: start the drawing afresh
      w.drawer.reset();
      w.drawer = DrawListRenderer::create(w.renderer, *art, options.render.fontPath, &error);
      if (!w.drawer) return failure(engine, error);
    }
    input.endFrame(engine.input());
    frame.dt = loop.begin(seconds(), touched);
    frame.close = frame.closeRequested;
    float scale = w.pixelScale(engine);

    if (options.everyFrame) options.everyFrame(engine, frame);
    if (frame.close) break;
    engine.frame(frame.dt);
    if (w.sound) {
      w.sound->sync(engine.services().mixer);
    } else {
      engine.services().mixer.started().clear();
      engine.services().mixer.stopped().clear();
    }

    if (const auto fullscreen = engine.services().display.takeFullscreenRequest())
      SDL_SetWindowFullscreen(w.window, *fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    engine.services().display.reportFullscreen((SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN) != 0);

    // A frame that looks like the last one is not drawn again: the window keeps showing it.
    const DrawList& list = loop.build(engine);
    if (!w.drawer) {
      if (!openRenderer(w, options, *art, list, scale, error)) return failure(engine, error);
      scale = w.pixelScale(engine);
    }
    if (loop.mustDraw()) {
      w.drawer->draw(list, scale);
      SDL_RenderPresent(w.renderer);
      if (frames == 0)  // how soon the window shows the game (tools/window-cost reads it)
        engine.log().write("Desktop: first frame shown, " +
                           std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - asked)
                                              .count()) +
                           " ms after the window was asked for");
      loop.drawn();
      // The sounds are made one a frame once the window shows the game (or when first played).
      if (w.sound) w.sound->prepareOne();
    }
    loop.end(engine, options.animating && options.animating(engine));
  }
  engine.quit();
  return 0;
}

}  // namespace ml
