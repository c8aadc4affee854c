#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "media/draw_list_parts.h"

namespace ml {

namespace {

// A control that cannot be used now is drawn darker and without colour.
constexpr float kDimmedLight = 0.55f, kDimmedAlpha = 0.8f;
const Color kTrack{0, 0, 0, 0.45f};
const Color kFilled = Color::rgb(0xff, 0xd5, 0x4a);
const Color kKnob = Color::rgb(0xff, 0xfb, 0xf0);
const Color kBox = Color::rgb(0x2a, 0x22, 0x1e, 0.85f);

Color dim(Color c, bool dimmed) {
  return dimmed ? Color{c.r * kDimmedLight, c.g * kDimmedLight, c.b * kDimmedLight, c.a * kDimmedAlpha} : c;
}

// A colour mixed towards white (share > 0) or black (share < 0).
Color shaded(Color c, float share) {
  const float to = share > 0 ? 1.f : 0.f, s = std::abs(share);
  return {c.r + (to - c.r) * s, c.g + (to - c.g) * s, c.b + (to - c.b) * s, c.a};
}

// The looks of a button, whose picture is "button" (or "button-selected" when it is the chosen
// one of a few): a raised face on a darker rim, lighter under the pointer, darker while held.
enum class ButtonLook { Rest, Hovered, Held };
const Color kSelectedRim = Color::rgb(0xf2, 0xc1, 0x4e);
constexpr float kButtonRadius = 9, kBoxRadius = 14;
// Whole pixels, so that the pieces of a rounded shape meet without seams or overlaps.
DrawRect snapped(DrawRect r) {
  const float x = std::round(r.x), y = std::round(r.y);
  return {x, y, std::round(r.x + r.w) - x, std::round(r.y + r.h) - y};
}

struct ControlDraw {
  DrawContext& context;
  DrawRect rect;
  bool dimmed;

  void fill(DrawRect r, Color color) const {
    if (color.a <= 0) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Fill;
    item.rect = r;
    item.color = dim(color, dimmed);
    context.list.items.push_back(std::move(item));
  }
  void corner(DrawRect r, const char* picture, Color color) const {
    DrawItem item;
    item.rect = r;
    item.picture = picture;
    item.color = dim(color, dimmed);
    item.greyscale = dimmed;
    context.list.items.push_back(std::move(item));
  }

  // A rectangle with round corners: three rectangles and four quarter discs that do not overlap,
  // so that a translucent colour stays even. Without the corner pictures the corners stay square.
  void rounded(DrawRect r, float radius, Color color) const {
    if (color.a <= 0 || r.w <= 0 || r.h <= 0) return;
    r = snapped(r);
    const float k = std::floor(std::min({radius, r.w / 2, r.h / 2}));
    const auto& has = context.options.hasPicture;
    if (k < 2 || (has && !has("ui-corner-tl"))) {
      fill(r, color);
      return;
    }
    fill({r.x + k, r.y, r.w - 2 * k, r.h}, color);
    fill({r.x, r.y + k, k, r.h - 2 * k}, color);
    fill({r.x + r.w - k, r.y + k, k, r.h - 2 * k}, color);
    corner({r.x, r.y, k, k}, "ui-corner-tl", color);
    corner({r.x + r.w - k, r.y, k, k}, "ui-corner-tr", color);
    corner({r.x, r.y + r.h - k, k, k}, "ui-corner-bl", color);
    corner({r.x + r.w - k, r.y + r.h - k, k, k}, "ui-corner-br", color);
  }

  void raisedButton(Color face, bool selected, ButtonLook look) const {
    face.a = 1;  // a button hides what lies under it
    if (look == ButtonLook::Hovered) face = shaded(face, 0.16f);
    if (look == ButtonLook::Held) face = shaded(face, -0.25f);
    const float lip = std::clamp(std::round(rect.h * 0.07f), 2.f, 5.f);
    rounded(rect, kButtonRadius, selected ? kSelectedRim : shaded(face, -0.55f));
    const DrawRect top{rect.x + 2, rect.y + (look == ButtonLook::Held ? lip : 2), rect.w - 4, rect.h - lip - 4};
    rounded(top, kButtonRadius - 2, selected ? shaded(face, 0.12f) : face);
    fill(snapped({top.x + kButtonRadius, top.y + 1, top.w - 2 * kButtonRadius, 2}), shaded(face, 0.3f));
  }

  // A dialog's box: the box's colour inside a thin lighter rim.
  void box(Color color) const {
    rounded(rect, kBoxRadius, shaded({color.r, color.g, color.b, std::min(1.f, color.a + 0.05f)}, 0.3f));
    rounded({rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4}, kBoxRadius - 2, color);
  }

  void text(DrawRect r, const std::string& s, float px, Label::Align align, Color color, bool outlined = false) const {
    if (s.empty() || color.a <= 0) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.rect = r;
    item.text = s;
    item.fontPx = px;
    item.align = align;
    item.color = dim(color, dimmed);
    item.shrinkToFit = true;
    item.outlined = outlined;
    context.list.items.push_back(std::move(item));
  }

  // A picture fills its control's rectangle, over the control's background colour if it has
  // one; the plain shapes ("panel", "button") and a picture without a name are that colour.
  void picture(const Picture& p) const {
    const GameObject& o = p.gameObject();
    if (o.get<Button>() && (p.picture == "button" || p.picture == "button-selected")) {
      const ButtonLook look = dimmed                  ? ButtonLook::Rest
                              : heldButton() == &o    ? ButtonLook::Held
                              : hoveredButton() == &o ? ButtonLook::Hovered
                                                      : ButtonLook::Rest;
      raisedButton(p.color, p.picture == "button-selected", look);
      return;
    }
    if (p.picture == "box") {
      box(p.color);
      return;
    }
    const auto bg = p.colorParams.find("_BackgroundColor");
    if (bg != p.colorParams.end()) fill(rect, {bg->second.r, bg->second.g, bg->second.b, bg->second.a * p.color.a});
    if (p.picture.empty() || isPlainShape(p.picture)) {
      if (bg == p.colorParams.end()) fill(rect, p.color);
      return;
    }
    if (p.color.a <= 0) return;
    if (context.options.hasPicture && !context.options.hasPicture(p.picture)) return;
    DrawItem item;
    item.rect = rect;
    item.picture = p.picture;
    item.team = p.recolorTeam;
    item.color = dim(p.color, dimmed);
    item.glow = std::clamp(p.glow.value_or(0.f), 0.f, 1.f);
    item.greyscale = p.greyscale || dimmed;
    context.list.items.push_back(std::move(item));
  }

  // A label's size is in pixels; a size below one pixel (as a label's default is) is read as
  // a share of its rectangle's height, so that an unsized label still reads.
  void label(const Label& l) const {
    const float px =
        l.fontSize >= 1 ? l.fontSize * uiScale(context.engine.screenSize()) : std::max(1.f, l.fontSize * rect.h);
    text(rect, l.text, px, l.align, l.color, l.outlined);
  }

  void slider(const Slider& s) const {
    const float span = s.maxValue - s.minValue;
    const float share = span > 0 ? std::clamp((s.value - s.minValue) / span, 0.f, 1.f) : 0;
    const float trackH = std::max(4.f, rect.h * 0.3f), knob = rect.h;
    const DrawRect track{rect.x + knob / 2, rect.y + (rect.h - trackH) / 2, std::max(0.f, rect.w - knob), trackH};
    rounded(track, trackH / 2, kTrack);
    rounded({track.x, track.y, track.w * share, track.h}, trackH / 2, kFilled);
    rounded({track.x + track.w * share - knob / 2, rect.y, knob, knob}, knob / 2, shaded(kFilled, -0.45f));
    rounded({track.x + track.w * share - knob / 2 + 2, rect.y + 2, knob - 4, knob - 4}, knob / 2 - 2, kKnob);
  }

  void toggle(const Toggle& t) const {
    const float side = rect.h;
    rounded({rect.x, rect.y, side, side}, side * 0.22f, shaded(kBox, 0.35f));
    rounded({rect.x + 2, rect.y + 2, side - 4, side - 4}, side * 0.22f - 2, kBox);
    if (t.isOn) corner({rect.x + side * 0.12f, rect.y + side * 0.12f, side * 0.76f, side * 0.76f}, "ui-check", kFilled);
  }

  // Each series as steps: a level for each day, joined by risers, over a faint base line.
  void chart(const Chart& c) const {
    fill({rect.x, rect.y + rect.h - 1, rect.w, 1}, kTrack);
    float top = 1;
    size_t steps = 2;
    for (const Chart::Series& s : c.series) {
      steps = std::max(steps, s.values.size());
      for (float v : s.values) top = std::max(top, v);
    }
    const float w = c.lineWidth, dx = (rect.w - w) / static_cast<float>(steps - 1);
    auto yOf = [&](float v) { return rect.y + (rect.h - w) * (1 - std::max(0.f, v) / top); };
    const auto& teams = context.options.teams;
    for (const Chart::Series& s : c.series) {
      const bool teamColoured = s.team >= 1 && s.team <= static_cast<int>(teams.size());
      const Color color = teamColoured ? toColor(teams[static_cast<size_t>(s.team - 1)].color) : s.color;
      for (size_t i = 0; i < s.values.size(); ++i) {
        const float x = rect.x + dx * static_cast<float>(i), y = yOf(s.values[i]);
        if (i + 1 < s.values.size()) {
          fill({x, y, dx + w, w}, color);
          const float next = yOf(s.values[i + 1]);
          fill({x + dx, std::min(y, next), w, std::abs(next - y) + w}, color);
        } else if (s.values.size() == 1) {
          fill({x, y, rect.w, w}, color);
        }
      }
    }
  }

  void dropdown(const Dropdown& d) const {
    if (d.gameObject().get<Picture>()) {  // a button that steps through the entries: it shows its own caption
      const float px = rect.h * 0.45f;
      text({rect.x + rect.w - px * 1.6f, rect.y, px, rect.h}, "\u25B8", px, Label::Align::Centre, kFilled);
      return;
    }
    fill(rect, kBox);
    const float px = rect.h * 0.5f, pad = rect.h * 0.3f;
    if (d.value >= 0 && d.value < static_cast<int>(d.options.size()))
      text({rect.x + pad, rect.y, rect.w - 2 * pad - px, rect.h}, d.options[static_cast<size_t>(d.value)], px,
           Label::Align::Left, kKnob);
    text({rect.x + rect.w - pad - px, rect.y, px, rect.h}, "\u25BE", px, Label::Align::Centre, kFilled);
  }
};

}  // namespace

void addControlTree(DrawContext& context, const GameObject& o, bool dimmed) {
  if (!o.activeSelf()) return;
  if (const Button* button = o.get<Button>(); button && !button->interactable) dimmed = true;
  const ScreenRect r = screenRectOf(o);
  const ControlDraw draw{context, {r.x, r.y, r.w, r.h}, dimmed};
  for (const auto& part : o.parts()) {
    const Part& each = *part;  // named first: clang warns of typeid on an expression with effects
    const std::type_info& type = typeid(each);
    if (type == typeid(Picture))
      draw.picture(static_cast<const Picture&>(*part));
    else if (type == typeid(Label))
      draw.label(static_cast<const Label&>(*part));
    else if (type == typeid(Slider))
      draw.slider(static_cast<const Slider&>(*part));
    else if (type == typeid(Toggle))
      draw.toggle(static_cast<const Toggle&>(*part));
    else if (type == typeid(Dropdown))
      draw.dropdown(static_cast<const Dropdown&>(*part));
    else if (type == typeid(Chart))
      draw.chart(static_cast<const Chart&>(*part));
  }
  for (const GameObject* child : o.children()) addControlTree(context, *child, dimmed);
}

}  // namespace ml
