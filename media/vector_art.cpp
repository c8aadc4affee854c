#include "media/vector_art.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "formats/content_file.h"
#include "media/raster.h"
#include "media/raster_stroke.h"

namespace ml {

namespace {

constexpr float kPi = 3.14159265358979f;

const std::set<std::string> kStyleFields = {"fill", "stroke", "width", "shade", "opacity"};

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

Vec2 rotated(Vec2 p, Vec2 centre, float degrees) {
  const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  const Vec2 d = p - centre;
  return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

// Curves are kept as polygons with sides of about a canvas unit, so they stay round when a
// picture is drawn large; small curves get fewer sides.
void addArc(std::vector<Vec2>& out, Vec2 centre, float rx, float ry, float fromDeg, float toDeg) {
  const float sweep = toDeg - fromDeg;
  const float sidesPerTurn = std::clamp(2 * kPi * std::max(rx, ry), 12.f, 64.f);
  const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / 360 * sidesPerTurn)));
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDeg + sweep * i / steps) * kPi / 180;
    out.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
}

std::vector<Vec2> roundedRect(float x, float y, float w, float h, float r) {
  r = std::clamp(r, 0.f, std::min(w, h) / 2);
  if (r <= 0) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  std::vector<Vec2> out;
  addArc(out, {x + r, y + r}, r, r, 180, 270);
  addArc(out, {x + w - r, y + r}, r, r, 270, 360);
  addArc(out, {x + w - r, y + h - r}, r, r, 0, 90);
  addArc(out, {x + r, y + h - r}, r, r, 90, 180);
  return out;
}

// Reads one picture file's records into shapes, with the file's errors.
class ArtReader {
 public:
  explicit ArtReader(const ContentFile& file) : file_(file) {}

  std::vector<ArtShape> read() {
    std::vector<ArtShape> shapes;
    for (const ContentRecord& r : file_.records()) {
      if (!r.words.empty()) file_.fail(r, "unexpected word \"" + r.words.front() + "\" (fields are written key=value)");
      if (r.type == "style") {
        allowOnly(r, {});
        style_ = withStyleFields(r, style_);
        continue;
      }
      shapes.push_back(shape(r));
    }
    return shapes;
  }

 private:
  ArtShape shape(const ContentRecord& r) {
    ArtShape s = withStyleFields(r, style_);
    if (r.type == "rect") {
      allowOnly(r, {"x", "y", "w", "h", "r", "angle"});
      const float x = number(r, "x"), y = number(r, "y"), w = positive(r, "w"), h = positive(r, "h");
      s.points = roundedRect(x, y, w, h, file_.real(r, "r", 0));
      rotate(s, r, {x + w / 2, y + h / 2});
    } else if (r.type == "circle") {
      allowOnly(r, {"cx", "cy", "r"});
      const float radius = positive(r, "r");
      addArc(s.points, centre(r), radius, radius, 0, 360);
      s.points.pop_back();
    } else if (r.type == "ellipse") {
      allowOnly(r, {"cx", "cy", "rx", "ry", "angle"});
      addArc(s.points, centre(r), positive(r, "rx"), positive(r, "ry"), 0, 360);
      s.points.pop_back();
      rotate(s, r, centre(r));
    } else if (r.type == "polygon") {
      allowOnly(r, {"points"});
      s.points = points(r, 3);
    } else if (r.type == "line") {
      allowOnly(r, {"points"});
      s.kind = ArtShape::Kind::Line;
      s.points = points(r, 2);
    } else if (r.type == "arc") {
      allowOnly(r, {"cx", "cy", "r", "rx", "ry", "from", "to"});
      const bool round = r.has("r");
      const float rx = round ? positive(r, "r") : positive(r, "rx"), ry = round ? rx : positive(r, "ry");
      const float from = number(r, "from"), to = number(r, "to");
      if (from == to) file_.fail(r, "an arc needs \"from\" and \"to\" angles that differ");
      addArc(s.points, centre(r), rx, ry, from, to);
      if (s.fill.role == ArtColor::Role::None) s.kind = ArtShape::Kind::Line;
    } else if (r.type == "emblem") {
      allowOnly(r, {"cx", "cy", "size"}, false);
      s.kind = ArtShape::Kind::Emblem;
      s.emblemCentre = centre(r);
      s.emblemSize = positive(r, "size");
      return s;
    } else {
      file_.fail(r, "unknown shape \"" + r.type + "\" (rect, circle, ellipse, polygon, line, arc, emblem or style)");
    }
    const bool stroked = s.stroke.role != ArtColor::Role::None && s.strokeWidth > 0;
    if (s.kind == ArtShape::Kind::Line && !stroked)
      file_.fail(
          r, r.type == "arc" ? "an arc without a fill needs stroke= and width=" : "a line needs stroke= and width=");
    if (s.kind == ArtShape::Kind::Area && s.fill.role == ArtColor::Role::None && !stroked)
      file_.fail(r, "the " + r.type + " draws nothing: it has no fill and no stroke");
    return s;
  }

  ArtShape withStyleFields(const ContentRecord& r, ArtShape s) const {
    if (auto v = r.get("fill")) s.fill = color(r, *v);
    if (auto v = r.get("stroke")) s.stroke = color(r, *v);
    s.strokeWidth = file_.real(r, "width", s.strokeWidth);
    s.shade = file_.real(r, "shade", s.shade);
    s.opacity = file_.real(r, "opacity", s.opacity);
    if (s.strokeWidth < 0) file_.fail(r, "the width must not be negative");
    if (s.opacity < 0 || s.opacity > 1) file_.fail(r, "the opacity must be between 0 and 1");
    if (s.shade < 0 || s.shade > 1) file_.fail(r, "the shade must be between 0 and 1");
    return s;
  }

  ArtColor color(const ContentRecord& r, const std::string& text) const {
    auto c = ArtColor::parse(text);
    if (!c)
      file_.fail(r,
                 "\"" + text +
                     "\" is not a colour (#rrggbb, #rrggbbaa, none, team, team-dark, team-light, emblem or team-land)");
    return *c;
  }

  void allowOnly(const ContentRecord& r, std::set<std::string> shapeFields, bool styled = true) const {
    for (const auto& [key, value] : r.fields)
      if (!shapeFields.count(key) && !(styled && kStyleFields.count(key)))
        file_.fail(r, "the " + r.type + " has no field \"" + key + "\"");
  }

  float number(const ContentRecord& r, const std::string& key) const {
    if (!r.get(key)) file_.fail(r, "the " + r.type + " needs the field \"" + key + "\"");
    return file_.real(r, key, 0);
  }

  float positive(const ContentRecord& r, const std::string& key) const {
    const float v = number(r, key);
    if (v <= 0) file_.fail(r, "the field \"" + key + "\" must be greater than 0");
    return v;
  }

  Vec2 centre(const ContentRecord& r) const { return {number(r, "cx"), number(r, "cy")}; }

  void rotate(ArtShape& s, const ContentRecord& r, Vec2 about) const {
    const float angle = file_.real(r, "angle", 0);
    if (angle != 0)
      for (Vec2& p : s.points) p = rotated(p, about, angle);
  }

  std::vector<Vec2> points(const ContentRecord& r, size_t atLeast) const {
    const std::string text = file_.text(r, "points");
    std::vector<float> values;
    size_t start = 0;
    while (start <= text.size()) {
      const size_t comma = std::min(text.find(',', start), text.size());
      auto v = ContentFile::parseReal(std::string_view(text).substr(start, comma - start));
      if (!v) file_.fail(r, "the points must be numbers separated by commas");
      values.push_back(*v);
      start = comma + 1;
    }
    if (values.size() % 2 != 0) file_.fail(r, "the points have an x without its y");
    if (values.size() / 2 < atLeast)
      file_.fail(r, "a " + r.type + " needs at least " + std::to_string(atLeast) + " points");
    std::vector<Vec2> out;
    for (size_t i = 0; i < values.size(); i += 2) out.push_back({values[i], values[i + 1]});
    return out;
  }

  const ContentFile& file_;
  ArtShape style_;
};

Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
  auto m = [t](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), a.a};
}

void paint(Image& target, const CoverageMask& mask, Rgba8 base, float opacity, float shade, Vec2 boxMin, Vec2 boxMax) {
  base.a = static_cast<std::uint8_t>(std::lround(base.a * opacity));
  const Vec2 mid = (boxMin + boxMax) * 0.5f;
  const float hx = std::max(0.5f, (boxMax.x - boxMin.x) / 2), hy = std::max(0.5f, (boxMax.y - boxMin.y) / 2);
  const float* coverage = mask.coverage.data();
  for (int y = mask.top; y < mask.top + mask.height; ++y)
    for (int x = mask.left; x < mask.left + mask.width; ++x) {
      const float cov = *coverage++;
      if (cov <= 0) continue;
      Rgba8 c = base;
      if (shade > 0) {
        // -1 at the top-left corner of the shape's box, +1 at the bottom right: light comes from the top left.
        const float t = std::clamp(((x + 0.5f - mid.x) / hx + (y + 0.5f - mid.y) / hy) / 2, -1.f, 1.f);
        c = t < 0 ? mix(base, {255, 255, 255, 255}, -t * shade) : mix(base, {0, 0, 0, 255}, t * shade * 0.6f);
      }
      target.blend(x, y, c, cov);
    }
}

void drawShapes(Image& target, const ArtPicture& picture, Vec2 topLeft, float size, const TeamColors& team,
                PixelRows rows, bool nested) {
  const float scale = size / ArtPicture::kCanvas;
  for (const ArtShape& s : picture.shapes()) {
    if (s.kind == ArtShape::Kind::Emblem) {
      // An emblem picture's own emblem lines would draw it inside itself; they are left out.
      if (!team.emblemPicture || nested) continue;
      const Vec2 corner = s.emblemCentre - Vec2{s.emblemSize / 2, s.emblemSize / 2};
      drawShapes(target, *team.emblemPicture, topLeft + corner * scale, s.emblemSize * scale, team, rows, true);
      continue;
    }
    Contour contour;
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vec2 p : s.points) {
      const Vec2 q = topLeft + p * scale;
      contour.push_back(q);
      lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
      hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    const bool area = s.kind == ArtShape::Kind::Area;
    if (area && s.fill.role != ArtColor::Role::None)
      paint(target, rasterize({contour}, target.width(), target.height(), rows), s.fill.resolve(team), s.opacity,
            s.shade, lo, hi);
    if (s.stroke.role != ArtColor::Role::None && s.strokeWidth > 0)
      paint(target,
            rasterize(strokeContours(contour, area, s.strokeWidth * scale), target.width(), target.height(), rows),
            s.stroke.resolve(team), s.opacity, 0, lo, hi);
  }
}

}  // namespace

std::optional<ArtColor> ArtColor::parse(std::string_view text) {
  if (text == "none") return ArtColor{Role::None, {}};
  if (text == "team") return ArtColor{Role::Team, {}};
  if (text == "team-dark") return ArtColor{Role::TeamDark, {}};
  if (text == "team-light") return ArtColor{Role::TeamLight, {}};
  if (text == "emblem") return ArtColor{Role::Emblem, {}};
  if (text == "team-land") return ArtColor{Role::TeamLand, {}};
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  std::uint8_t channel[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    auto hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
    if (!hi || !lo) return std::nullopt;
    channel[i] = static_cast<std::uint8_t>(*hi * 16 + *lo);
  }
  return ArtColor{Role::Fixed, {channel[0], channel[1], channel[2], channel[3]}};
}

Rgba8 ArtColor::resolve(const TeamColors& team) const {
  switch (role) {
    case Role::Fixed:
      return fixed;
    case Role::Team:
      return team.team;
    case Role::TeamDark:
      return team.dark;
    case Role::TeamLight:
      return team.light;
    case Role::Emblem:
      return team.emblem;
    case Role::TeamLand:
      return team.land;
    case Role::None:
      break;
  }
  return {};
}

ArtPicture ArtPicture::fromContent(const ContentFile& file) {
  ArtPicture picture;
  picture.name_ = std::filesystem::path(file.fileName()).stem().string();
  picture.shapes_ = ArtReader(file).read();
  return picture;
}

ArtPicture ArtPicture::parse(std::string_view text, const std::string& fileName) {
  return fromContent(ContentFile::parse(text, fileName));
}

ArtPicture ArtPicture::load(const std::string& path) { return fromContent(ContentFile::load(path)); }

bool ArtPicture::usesTeam() const {
  return std::any_of(shapes_.begin(), shapes_.end(), [](const ArtShape& s) {
    return s.kind == ArtShape::Kind::Emblem || s.fill.isTeamRole() || s.stroke.isTeamRole();
  });
}

Image renderArt(const ArtPicture& picture, int pixelSize, const TeamColors& team) {
  Image image(pixelSize, pixelSize);
  drawArt(image, picture, {0, 0}, static_cast<float>(pixelSize), team);
  return image;
}

void drawArt(Image& target, const ArtPicture& picture, Vec2 topLeft, float size, const TeamColors& team,
             PixelRows rows) {
  drawShapes(target, picture, topLeft, size, team, rows, false);
}

}  // namespace ml
