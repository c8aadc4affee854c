#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/part.h"
#include "engine/vec.h"

namespace ml {

// Pictures and texts are drawn at their object's world position, or laid out on the screen
// when the object also has a UiRect. The back end draws them; the rules only set them.

// A picture by name (see assets/art), with a colour tint, a team recolouring, a glow and named
// colours ("_BackgroundColor" fills a panel).
class Picture : public PartOf<Picture> {
 public:
  std::string picture;
  Color color;
  Vec2 size{1, 1};      // world units, or pixels inside a UiRect
  int order = 0;        // drawing order among pictures
  int recolorTeam = 0;  // 1..6: drawn in that team's colours; 0: as painted
  bool greyscale = false;
  // How strongly the picture glows, 0 to 1 (a pulse or a marker sets it each frame); none: a
  // picture that never glows. A picture without a name is only its glow.
  std::optional<float> glow;
  std::map<std::string, Color> colorParams;
};

class Label : public PartOf<Label> {
 public:
  enum class Align { Left, Centre, Right };
  std::string text;
  Color color;
  float fontSize = 0.4f;  // world units, or pixels inside a UiRect
  Align align = Align::Centre;
  int order = 0;
  bool outlined = false;  // a screen text with a dark rim, to read over the board
};

// A rectangle on the screen relative to its parent's rectangle (the screen for a root). All
// screen coordinates run in logical pixels from the top-left corner, y down: anchors and pivots
// are fractions (0, 0 = top-left; 1, 1 = bottom-right).
class UiRect : public PartOf<UiRect> {
 public:
  Vec2 anchor{0.5f, 0.5f};  // where in the parent the pivot sits
  Vec2 pivot{0.5f, 0.5f};   // which point of this rectangle sits there
  Vec2 offset;              // pixels from the anchor
  Vec2 size{100, 40};
  Vec2 stretch;               // 1: that side of the rectangle spans the parent's (size is added)
  bool blocksPointer = true;  // a tap on it does not reach the board
};

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// The controls' scale: 1 on a screen of at least 640 x 600 logical pixels, smaller on a phone,
// so that a row of controls made for 640 pixels fits (never below 0.5).
float uiScale(Vec2 screenSize);

// Where a control lies on the screen now (its offsets and size scaled by uiScale).
ScreenRect screenRectOf(const GameObject& control);
// The topmost shown control under a screen point that takes the pointer, or none.
GameObject* controlAt(Vec2 screen);
// Presses the button under the pointer when it goes down and up on it (run once per frame).
void dispatchPointerToControls();
// Whether the pointer went down on a control in this frame, as the dispatch (before every
// part's update) found it: the tap is the control's even when pressing it hid the control.
bool pointerWentDownOnControl();
// For the buttons' looks: the button under the pointer, and the one held down now (none when
// the pointer has left it).
const GameObject* hoveredButton();
const GameObject* heldButton();

// A control that can be pressed.
class Button : public PartOf<Button> {
 public:
  bool interactable = true;
  std::function<void()> onClick;
  // Runs `onClick` when usable, telling the press listener first.
  void press();
  // Told of every press that acts (a tap or a key): where the game makes its click heard.
  static void setPressListener(std::function<void(const Button&)> listener);
};

class Slider : public PartOf<Slider> {
 public:
  float minValue = 0, maxValue = 1, value = 0;
  bool wholeNumbers = false;
  std::function<void(float)> onValueChanged;
  void setValue(float v);
};

class Dropdown : public PartOf<Dropdown> {
 public:
  std::vector<std::string> options;
  int value = 0;
  std::function<void(int)> onValueChanged;
  void setValue(int v);
};

// A small chart of a few series over the same steps (a match's days), drawn inside the
// control's rectangle: each series as a line of steps in its team's colour (or its own), the
// largest value of all at the top, nothing below zero.
class Chart : public PartOf<Chart> {
 public:
  struct Series {
    int team = 0;  // 1..6: the team's colour; 0: `color`
    Color color;
    std::vector<float> values;
  };
  std::vector<Series> series;
  float lineWidth = 2;
};

class Toggle : public PartOf<Toggle> {
 public:
  bool isOn = false;
  std::function<void(bool)> onValueChanged;
  void setIsOn(bool on);
};

inline void Slider::setValue(float v) {
  if (v < minValue) v = minValue;
  if (v > maxValue) v = maxValue;
  if (wholeNumbers) v = static_cast<float>(static_cast<int>(v + 0.5f));
  if (v == value) return;
  value = v;
  if (onValueChanged) onValueChanged(value);
}

inline void Dropdown::setValue(int v) {
  if (v < 0) v = 0;
  if (!options.empty() && v >= static_cast<int>(options.size())) v = static_cast<int>(options.size()) - 1;
  if (v == value) return;
  value = v;
  if (onValueChanged) onValueChanged(value);
}

inline void Toggle::setIsOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  if (onValueChanged) onValueChanged(isOn);
}

}  // namespace ml
