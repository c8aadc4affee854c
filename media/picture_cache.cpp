#include "media/picture_cache.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace ml {

namespace {
constexpr int kMaxSide = 2048;
}  // namespace

int pictureSizeStep(float pixels) {
  const int n = std::clamp(static_cast<int>(std::ceil(pixels)), 1, kMaxSide);
  if (n <= 24) return n;
  const int step = 1 << (std::bit_width(static_cast<unsigned>(n)) - 4);
  return std::min(kMaxSide, (n + step - 1) / step * step);
}

int pictureExactSize(float pixels) { return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxSide); }

PictureLook PictureLook::of(const Image& image) {
  const std::vector<Rgba8>& drawn = image.pixels();
  PictureLook look;
  if (drawn.empty()) return look;
  look.opaque = std::all_of(drawn.begin(), drawn.end(), [](Rgba8 p) { return p.a == 255; });
  look.flat = std::all_of(drawn.begin(), drawn.end(), [&](Rgba8 p) { return p == drawn.front(); });
  look.color = drawn.front();
  return look;
}

std::optional<PictureKey> pictureKey(const ArtLibrary& art, const std::string& name, float pixels, int team, bool grey,
                                     bool exact) {
  const ArtPicture* picture = art.picture(name);
  if (!picture) return std::nullopt;
  return PictureKey{name, exact ? pictureExactSize(pixels) : pictureSizeStep(pixels), picture->usesTeam() ? team : 0,
                    grey};
}

Image drawPicture(const ArtLibrary& art, const PictureKey& key) {
  Image image = art.render(key.name, key.size, key.team);
  return key.grey ? greyscale(image) : image;
}

Image glowImage(int side) {
  Image light(side, side);
  const float c = (side - 1) / 2.f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d = std::hypot(x - c, y - c) / c;
      const float a = d >= 1 ? 0 : (1 - d) * (1 - d) * (1 + 2 * d);  // smooth towards the rim
      light.at(x, y) = {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))};
    }
  return light;
}

}  // namespace ml
