#include "mapgen/battle_mode_panel.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "mapgen/battle_mode_ui.h"

namespace ml {

namespace {
const Color kBox = Color::rgb(43, 36, 32, 0.97f);
const Color kControl = Color::rgb(92, 76, 62);
const Color kFight = Color::rgb(63, 143, 79);
const Color kText = Color::rgb(255, 248, 230);
const Color kDim = Color::rgb(214, 200, 176);
constexpr float kWidth = 420, kInner = 380;
constexpr float kRowTop = 228, kRowStep = 40;  // the box is 400 high with two rows, 40 more a row

GameObject& rectObject(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
  GameObject& o = Engine::current().create(name, "", parent);
  UiRect& r = o.add<UiRect>();
  r.anchor = anchor, r.pivot = pivot, r.offset = offset, r.size = size;
  return o;
}

GameObject& textObject(GameObject* parent, const std::string& name, Vec2 offset, Vec2 size, const std::string& text,
                       float px, Color color = kText, Label::Align align = Label::Align::Centre) {
  GameObject& o = rectObject(parent, name, {0, 0}, {0, 0}, offset, size);
  o.get<UiRect>()->blocksPointer = false;
  Label& l = o.add<Label>();
  l.text = text;
  l.fontSize = px;
  l.color = color;
  l.align = align;
  return o;
}

GameObject& pressable(GameObject* parent, const std::string& name, Vec2 offset, Vec2 size, const std::string& caption,
                      std::function<void()> onClick, Color face = kControl, float px = 18) {
  GameObject& b = rectObject(parent, name, {0, 0}, {0, 0}, offset, size);
  Picture& p = b.add<Picture>();
  p.picture = "button";
  p.color = face;
  p.size = size;
  b.add<Button>().onClick = std::move(onClick);
  if (!caption.empty()) textObject(&b, "Label", {0, 0}, {size.x, size.y - 4}, caption, px);
  return b;
}

// A slider of whole steps with its title and value text.
Slider& stepper(GameObject* box, const std::string& name, float y, const std::string& caption, float min, float max,
                float value, Ref<GameObject>& textOut, std::function<void(float)> changed) {
  GameObject& row = rectObject(box, name + "Row", {0, 0}, {0, 0}, {20, y}, {kInner, 40});
  row.get<UiRect>()->blocksPointer = false;
  textObject(&row, "Title", {0, 0}, {150, 40}, caption, 19, kDim, Label::Align::Left);
  // The value's place among its steps: a thin bar under its text.
  GameObject& sliderObject = rectObject(&row, name, {0, 0}, {0, 0}, {206, 33}, {118, 5});
  sliderObject.get<UiRect>()->blocksPointer = false;
  Slider& slider = sliderObject.add<Slider>();
  slider.minValue = min, slider.maxValue = max, slider.wholeNumbers = true, slider.value = value;
  slider.onValueChanged = std::move(changed);
  Slider* s = &slider;
  pressable(
      &row, name + "Less", {150, 0}, {48, 40}, "\u2212", [s] { s->setValue(s->value - 1); }, kControl, 24);
  pressable(
      &row, name + "More", {332, 0}, {48, 40}, "+", [s] { s->setValue(s->value + 1); }, kControl, 24);
  textOut = &textObject(&row, name + "Text", {198, 0}, {134, 40}, "", 21);
  return slider;
}

GameObject& listButton(GameObject* parent, const std::string& name, Vec2 offset, float width,
                       std::vector<std::string> options, int row) {
  GameObject& b = pressable(parent, name, offset, {width, 36}, "", {});
  textObject(&b, "Label", {12, 0}, {width - 40, 32}, options.front(), 17, kText, Label::Align::Left);
  Dropdown& d = b.add<Dropdown>();
  d.options = std::move(options);
  b.add<DropdownParameter>().team = row;
  Dropdown* dropdown = &d;
  GameObject* caption = b.findChild("Label");
  b.get<Button>()->onClick = [dropdown, caption] {
    dropdown->setValue((dropdown->value + 1) % static_cast<int>(dropdown->options.size()));
    if (Label* l = caption->get<Label>()) l->text = dropdown->options[static_cast<size_t>(dropdown->value)];
  };
  return b;
}
}  // namespace

BattleModeUI& buildBattlePanel(GameObject* parent) {
  GameObject& box = rectObject(parent, "battleModeBox", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, 480});
  Picture& background = box.add<Picture>();
  background.picture = "box";
  background.color = kBox;
  BattleModeUI& ui = box.add<BattleModeUI>();
  BattleModeUI* self = &ui;
  ui.battleModeBox = &box;
  textObject(&box, "Title", {20, 8}, {90, 38}, "Battle", 28, Color::rgb(242, 193, 78), Label::Align::Left);
  // The battle's code, to share it or to type one, and another map.
  ui.codeField = &pressable(
      &box, "codeField", {110, 10}, {196, 34}, "code", [self] { self->editCode(); }, kControl, 15);
  ui.newMapButton = &pressable(
      &box, "newMapButton", {312, 10}, {52, 34}, "New", [self] { self->newMap(); }, kControl, 15);
  ui.mapSizeSlider = &stepper(&box, "mapSizeSlider", 50, "Map size", 0, 7, 2, ui.mapSizeText, [self](float v) {
                        self->mapSizeChange(v);
                      }).gameObject();
  ui.landSizeSlider = &stepper(&box, "landSizeSlider", 94, "Land", 0, 3, 2, ui.landSizeText, [self](float v) {
                         self->landSizeChange(v);
                       }).gameObject();
  textObject(&box, "StyleTitle", {20, 138}, {150, 40}, "Map", 19, kDim, Label::Align::Left);
  ui.mapStyleIsland =
      &pressable(&box, "mapStyleIsland", {170, 138}, {111, 40}, "Islands", [self] { self->mapStyleChange("island"); });
  ui.mapStyleContinent = &pressable(&box, "mapStyleContinent", {289, 138}, {111, 40}, "Continent",
                                    [self] { self->mapStyleChange("continent"); });
  ui.playerAmountSlider =
      &stepper(&box, "playerAmountSlider", 182, "Players", 2, 6, 3, ui.playerAmountText, [self](float v) {
         self->playerAmountChange(v);
       }).gameObject();
  for (int i = 0; i < 6; ++i) {
    BattleModeUI::PlayerObject p;
    GameObject& row =
        rectObject(&box, "Player" + std::to_string(i + 1), {0, 0}, {0, 0}, {20, kRowTop + i * kRowStep}, {kInner, 36});
    row.get<UiRect>()->blocksPointer = false;
    p.playerBox = &row;
    // The knight stands in the lower part of its picture: drawn larger and raised, it fills the
    // row's height beside the player's choices.
    GameObject& unit = rectObject(&row, "unitImage", {0, 0}, {0, 0}, {-6, -16}, {52, 52});
    unit.get<UiRect>()->blocksPointer = false;
    Picture& picture = unit.add<Picture>();
    picture.picture = "knight1";
    picture.recolorTeam = i + 1;
    picture.size = {52, 52};
    p.unitImage = &unit;
    p.playerDropdown = &listButton(&row, "playerDropdown", {50, 0}, 160, {"Off", "Human", "Computer"}, i);
    p.difficultyDropdown =
        &listButton(&row, "difficultyDropdown", {220, 0}, 160, {"Easy", "Normal", "Hard", "Master", "Expert"}, i);
    // The first battle: the player against computers.
    p.playerDropdown->get<Dropdown>()->value = i == 0 ? 1 : 2;
    p.playerDropdown->findChild("Label")->get<Label>()->text = i == 0 ? "Human" : "Computer";
    ui.playerObjects.push_back(p);
  }
  GameObject& error = rectObject(&box, "errorText", {0.5f, 1}, {0.5f, 1}, {0, -64}, {kInner, 22});
  error.get<UiRect>()->blocksPointer = false;
  Label& errorLabel = error.add<Label>();
  errorLabel.fontSize = 16;
  ui.errorText = &error;
  ui.fightButton = &pressable(
      &box, "fightButton", {0, 0}, {220, 50}, "Fight!", [self] { self->startBattle(); }, kFight, 22);
  UiRect& fight = *ui.fightButton->get<UiRect>();
  fight.anchor = {0.5f, 1};
  fight.pivot = {0.5f, 1};
  fight.offset = {0, -8};
  return ui;
}

}  // namespace ml
