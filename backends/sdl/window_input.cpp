#include "backends/sdl/window_input.h"

#include <string>
#include <vector>

#include "backends/sdl/desktop.h"

namespace ml {

namespace {
// The game's name of a key (see Input::KeyPress), or empty for keys the game does not use.
std::string keyName(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "Enter";
    case SDLK_SPACE:
      return "Space";
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back button
      return "Escape";
    case SDLK_BACKSPACE:
      return "Backspace";
    case SDLK_TAB:
      return "Tab";
    case SDLK_HOME:
      return "Home";
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_PLUS:
    case SDLK_EQUALS:  // + without Shift on most layouts
    case SDLK_KP_PLUS:
      return "Plus";
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return "Minus";
    default:
      return {};
  }
}

// Fingers are reported as shares of the window.
Vec2 toPoints(SDL_Window* window, float x, float y) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return {x * static_cast<float>(w), y * static_cast<float>(h)};
}
}  // namespace

bool WindowInput::handle(const SDL_Event& e, Input& input, DesktopFrame& frame, SDL_Window* window) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      input.queuePointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_X1) {  // the mouse's back button: the same as a phone's back key
        input.queueKeyDown("Escape");
        input.queueKeyUp("Escape");
        return true;
      }
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      input.queuePointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      input.queuePointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      return true;
    case SDL_MOUSEWHEEL: {
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      input.queueWheel(e.wheel.preciseY * flip);
      return true;
    }
    case SDL_FINGERDOWN:
      fingers_.press(e.tfinger.fingerId, toPoints(window, e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      fingers_.move(e.tfinger.fingerId, toPoints(window, e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERUP:
      fingers_.release(e.tfinger.fingerId);
      return true;
    case SDL_KEYDOWN: {
      const std::string key = keyName(e.key.keysym.sym);
      if (key.empty()) return false;
      input.queueKeyDown(key, (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0, e.key.repeat != 0);
      return true;
    }
    case SDL_KEYUP: {
      const std::string key = keyName(e.key.keysym.sym);
      if (!key.empty()) input.queueKeyUp(key);
      return !key.empty();
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.queueAllKeysUp();
      return false;
    case SDL_QUIT:
      frame.closeRequested = true;
      return false;
    default:
      return false;
  }
}

void WindowInput::endFrame(Input& input) { fingers_.endFrame(input); }

}  // namespace ml
