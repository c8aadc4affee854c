#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "media/draw_list_parts.h"

namespace ml {

namespace {

constexpr float kMinWorldFontPx = 12;  // board numbers stay readable on a phone
// The idle motion of a knight that can still act: a small hop, out of step with its neighbours.
constexpr float kHopHeight = 0.06f;  // cells
constexpr float kHopsPerSecond = 0.7f;
// The light under the feet of a knight that can still act; it stays while the knight is still.
const Color kReadyLight{1.0f, 1.0f, 0.92f, 1.0f};
constexpr float kReadyShine = 0.15f;  // and the knight itself a little brighter
// A glowing capital's halo reaches past its cell.
constexpr float kHaloSize = 1.7f;

const char* const kReadyFlag = "unitMoveable";

float fadeOf(const Picture& p) { return std::clamp(p.glow.value_or(0.f), 0.f, 1.f); }

bool offScreen(const DrawRect& r, const WorldView& view) {
  return r.x > view.screen.x || r.y > view.screen.y || r.x + r.w < 0 || r.y + r.h < 0;
}

DrawRect centred(Vec2 centre, float w, float h) { return {centre.x - w / 2, centre.y - h / 2, w, h}; }

float hop(const DrawContext& context, Vec3 at) {
  if (!context.options.idleMotion) return 0;
  const double phase = std::fmod(std::abs(at.x * 0.37 + at.y * 0.61), 1.0);
  const double s = std::sin(std::numbers::pi * (context.options.time * kHopsPerSecond + phase));
  return static_cast<float>(std::abs(s)) * kHopHeight * context.view.pixelsPerUnit;
}

}  // namespace

bool isPlainShape(const std::string& picture) {
  return picture == "panel" || picture == "button" || picture == "button-selected" || picture == "box" ||
         picture == "heat-cell";
}

void addWorldPicture(DrawContext& context, const Picture& p) {
  const GameObject& o = p.gameObject();
  const Vec3 at = o.position();
  const float ppu = context.view.pixelsPerUnit;
  const Vec2 centre = context.view.toScreen(at.xy());
  const float glow = fadeOf(p);

  // A picture without a name is only its glow (a capital that can still buy).
  if (p.picture.empty()) {
    if (!p.glow) return;
    DrawItem halo;
    halo.kind = DrawItem::Kind::Glow;
    halo.rect = centred(centre, p.size.x * kHaloSize * ppu, p.size.y * kHaloSize * ppu);
    const auto& teams = context.options.teams;
    const bool teamColoured = p.recolorTeam >= 1 && p.recolorTeam <= static_cast<int>(teams.size());
    halo.color = teamColoured ? toColor(teams[p.recolorTeam - 1].light) : p.color;
    halo.color.a = std::min(1.f, glow * 1.8f) * p.color.a;
    if (!offScreen(halo.rect, context.view)) context.list.items.push_back(std::move(halo));
    return;
  }
  if (p.color.a <= 0) return;
  DrawItem item;
  item.rect = centred(centre, p.size.x * ppu, p.size.y * ppu);
  if (offScreen(item.rect, context.view)) return;
  if (isPlainShape(p.picture)) {
    item.kind = DrawItem::Kind::Fill;
    item.color = p.color;
    context.list.items.push_back(std::move(item));
    return;
  }
  if (context.options.hasPicture && !context.options.hasPicture(p.picture)) return;
  item.picture = p.picture;
  item.team = p.recolorTeam;
  item.color = p.color;
  item.glow = glow;
  item.greyscale = p.greyscale;
  if (o.flag(kReadyFlag)) {
    DrawItem light;
    light.kind = DrawItem::Kind::Glow;
    light.rect = centred({centre.x, centre.y + 0.33f * ppu * p.size.y}, 1.0f * ppu * p.size.x, 0.42f * ppu * p.size.y);
    light.color = kReadyLight;
    light.color.a *= p.color.a;
    context.list.items.push_back(std::move(light));
    item.lift = hop(context, at);
    item.glow = std::max(item.glow, kReadyShine);
    context.list.idleMotion = context.list.idleMotion || context.options.idleMotion;
  }
  context.list.items.push_back(std::move(item));
}

void addWorldLabel(DrawContext& context, const Label& label) {
  if (label.text.empty() || label.color.a <= 0) return;
  const Vec2 at = context.view.toScreen(label.gameObject().position().xy());
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.fontPx = std::max(kMinWorldFontPx, label.fontSize * context.view.pixelsPerUnit);
  // A rectangle of no width at the label's point: the alignment says which end of the text
  // (or its middle) sits there.
  item.rect = {at.x, at.y - item.fontPx / 2, 0, item.fontPx};
  if (offScreen({at.x - item.fontPx * label.text.size(), item.rect.y, 2 * item.fontPx * label.text.size(), item.rect.h},
                context.view))
    return;
  item.text = label.text;
  item.color = label.color;
  item.align = label.align;
  item.outlined = true;
  context.list.items.push_back(std::move(item));
}

}  // namespace ml
