#include "backends/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>

#include "media/text_placement.h"

namespace ml {

namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

SDL_FRect scaled(const DrawRect& r, float scale, float lift = 0) {
  return {r.x * scale, (r.y - lift) * scale, r.w * scale, r.h * scale};
}

void tint(SDL_Texture* t, Color c, float alpha) {
  SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
  SDL_SetTextureAlphaMod(t, byte(alpha));
}

// The whole pixels of a `w` x `h` target that the ground items may touch, with a pixel to
// spare; the whole target when one of them is a text, which may reach past its rectangle.
SDL_Rect groundBounds(const DrawList& list, float scale, int w, int h) {
  float left = static_cast<float>(w), top = static_cast<float>(h), right = 0, bottom = 0;
  for (size_t i = 0; i < list.groundItems && i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (item.kind == DrawItem::Kind::Text) return {0, 0, w, h};
    const SDL_FRect r = scaled(item.rect, scale, item.lift);
    left = std::min(left, r.x), top = std::min(top, r.y);
    right = std::max(right, r.x + r.w), bottom = std::max(bottom, r.y + r.h);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
  const int x1 = std::min(w, static_cast<int>(std::ceil(right)) + 1);
  const int y1 = std::min(h, static_cast<int>(std::ceil(bottom)) + 1);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The whole pixels that a rectangle covers the way OpenGL fills it: those whose centres lie in
// it (a centre on its left or top edge counts, on its right or bottom edge not). A software
// renderer would cut the rectangle's corners down to whole pixels one by one instead, which
// drops or widens thin strips.
SDL_FRect coveredPixels(const SDL_FRect& r) {
  const float left = std::ceil(r.x - 0.5f), top = std::ceil(r.y - 0.5f);
  return {left, top, std::ceil(r.x + r.w - 0.5f) - left, std::ceil(r.y + r.h - 0.5f) - top};
}

// Where a picture goes on the target; on whole pixels for a software renderer.
SDL_FRect pictureRect(const DrawItem& item, float scale, bool software) {
  SDL_FRect dst = scaled(item.rect, scale, item.lift);
  if (software) {
    const float right = std::round(dst.x + dst.w), bottom = std::round(dst.y + dst.h);
    dst.x = std::round(dst.x), dst.y = std::round(dst.y);
    dst.w = right - dst.x, dst.h = bottom - dst.y;
  }
  return dst;
}

}  // namespace

std::vector<PictureKey> DrawListRenderer::drawingsOf(const DrawList& list, float scale, const ArtLibrary& art,
                                                     bool software) {
  std::vector<PictureKey> keys;
  for (const DrawItem& item : list.items) {
    if (item.kind != DrawItem::Kind::Picture || item.color.a <= 0) continue;
    const SDL_FRect dst = pictureRect(item, scale, software);
    auto key = pictureKey(art, item.picture, std::max(dst.w, dst.h), item.team, item.greyscale, software);
    if (key && std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(std::move(*key));
  }
  return keys;
}

std::unique_ptr<DrawListRenderer> DrawListRenderer::create(SDL_Renderer* renderer, const ArtLibrary& art,
                                                           const std::string& fontPath, std::string* error) {
  std::unique_ptr<TextTextures> text = TextTextures::open(renderer, fontPath, error);
  if (!text) return nullptr;
  return std::unique_ptr<DrawListRenderer>(new DrawListRenderer(renderer, art, std::move(text)));
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const ArtLibrary& art, std::unique_ptr<TextTextures> text)
    : renderer_(renderer), art_(renderer, art), text_(std::move(text)) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

DrawListRenderer::~DrawListRenderer() {
  if (groundTexture_) SDL_DestroyTexture(groundTexture_);
}

void DrawListRenderer::draw(const DrawList& list, float scale) {
  art_.nextFrame();
  text_->nextFrame();
  drawGround(list, scale);
  for (size_t i = list.groundItems; i < list.items.size(); ++i) drawItem(list.items[i], scale);
}

void DrawListRenderer::clear(Color background) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
  SDL_RenderClear(renderer_);
}

// The board's ground is drawn into a texture of its own, and drawn again only when it changes.
// Each frame clears the screen to the background and copies only the part of the texture where
// the ground lies: a software renderer pays for every pixel copied, and a clear costs far less.
void DrawListRenderer::drawGround(const DrawList& list, float scale) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!ground_.same(list, w, h, scale)) {
    if (!groundTexture_ || w != groundW_ || h != groundH_) {
      if (groundTexture_) SDL_DestroyTexture(groundTexture_);
      groundTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      groundW_ = w, groundH_ = h;
      // Copied pixel for pixel: nothing to filter.
      if (groundTexture_) SDL_SetTextureScaleMode(groundTexture_, SDL_ScaleModeNearest);
    }
    const bool kept = groundTexture_ && SDL_SetRenderTarget(renderer_, groundTexture_) == 0;
    clear(list.background);
    for (size_t i = 0; i < list.groundItems; ++i) drawItem(list.items[i], scale);
    if (!kept) {  // no texture to keep it in: drawn straight onto the screen
      ground_.forget();
      return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    ground_.remember(list, w, h, scale);
    groundBounds_ = groundBounds(list, scale, w, h);
  }
  clear(list.background);
  if (groundBounds_.w <= 0 || groundBounds_.h <= 0) return;
  SDL_SetTextureBlendMode(groundTexture_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, groundTexture_, &groundBounds_, &groundBounds_);
}

void DrawListRenderer::drawItem(const DrawItem& item, float scale) {
  if (item.color.a <= 0) return;
  switch (item.kind) {
    case DrawItem::Kind::Picture:
      drawPicture(item, scale);
      break;
    case DrawItem::Kind::Glow:
      drawGlow(item, scale);
      break;
    case DrawItem::Kind::Text:
      drawText(item, scale);
      break;
    case DrawItem::Kind::Fill:
      drawFill(item, scale);
      break;
  }
}

void DrawListRenderer::drawPicture(const DrawItem& item, float scale) {
  const SDL_FRect dst = pictureRect(item, scale, software_);
  const ArtTextures::Texture t = art_.get(item.picture, std::max(dst.w, dst.h), item.team, item.greyscale, software_);
  if (!t) return;
  if (t.flat) {  // one colour: a filled rectangle is the same and much cheaper
    const Color c{item.color.r * t.color.r / 255, item.color.g * t.color.g / 255, item.color.b * t.color.b / 255,
                  item.color.a * t.color.a / 255};
    fill(dst, c, SDL_BLENDMODE_BLEND);
    if (item.glow > 0) fill(dst, {c.r, c.g, c.b, c.a * item.glow}, SDL_BLENDMODE_ADD);
    return;
  }
  // A picture that covers every pixel is copied rather than blended when nothing shows through.
  const bool copy = t.opaque && item.color.a >= 1;
  SDL_SetTextureBlendMode(t.image, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  tint(t.image, item.color, item.color.a);
  SDL_RenderCopyF(renderer_, t.image, nullptr, &dst);
  if (item.glow > 0) {
    // The glow adds the picture's own light over it once more.
    SDL_SetTextureBlendMode(t.image, SDL_BLENDMODE_ADD);
    tint(t.image, item.color, item.color.a * item.glow);
    SDL_RenderCopyF(renderer_, t.image, nullptr, &dst);
  }
}

void DrawListRenderer::fill(const SDL_FRect& rect, Color c, SDL_BlendMode mode) {
  const SDL_FRect covered = software_ ? coveredPixels(rect) : rect;
  if (covered.w <= 0 || covered.h <= 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  SDL_RenderFillRectF(renderer_, &covered);
}

void DrawListRenderer::drawGlow(const DrawItem& item, float scale) {
  SDL_Texture* t = art_.glow();
  if (!t) return;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);  // light adds to what is under it
  const SDL_FRect dst = scaled(item.rect, scale);
  tint(t, item.color, item.color.a);
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

void DrawListRenderer::drawText(const DrawItem& item, float scale) {
  const int px = textPixels(item, scale, [&](int size) { return static_cast<float>(text_->width(item.text, size)); });
  const TextTextures::Texture body = text_->get(item.text, px);
  if (!body.texture) return;
  const Vec2 at = textOrigin(item, scale, {static_cast<float>(body.w), static_cast<float>(body.h)});
  if (item.outlined) {
    const int rim = textRim(px);
    const TextTextures::Texture outline = text_->get(item.text, px, rim);
    if (outline.texture) {
      const Color rimColor = textRimColor();
      tint(outline.texture, rimColor, item.color.a * rimColor.a);
      const SDL_FRect dst{at.x - rim, at.y - rim, static_cast<float>(outline.w), static_cast<float>(outline.h)};
      SDL_RenderCopyF(renderer_, outline.texture, nullptr, &dst);
    }
  }
  tint(body.texture, item.color, item.color.a);
  const SDL_FRect dst{at.x, at.y, static_cast<float>(body.w), static_cast<float>(body.h)};
  SDL_RenderCopyF(renderer_, body.texture, nullptr, &dst);
}

void DrawListRenderer::drawFill(const DrawItem& item, float scale) {
  fill(scaled(item.rect, scale), item.color, SDL_BLENDMODE_BLEND);
}

}  // namespace ml
