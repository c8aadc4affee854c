#include "backends/sdl/art_textures.h"

#include <vector>

namespace ml {

namespace {
constexpr int kGlowSide = 128;
}  // namespace

ArtTextures::ArtTextures(SDL_Renderer* renderer, const ArtLibrary& art, size_t budgetBytes)
    : renderer_(renderer),
      pictures_(
          art, [this](const Image& image) { return upload(image); }, SDL_DestroyTexture, budgetBytes) {}

ArtTextures::~ArtTextures() {
  if (glow_) SDL_DestroyTexture(glow_);
}

// ARGB words: the format SDL's own blitters are fastest with, and most renderers' native one.
// A software renderer's texture is a surface that can be written in place; another renderer
// takes the words from a buffer of their own.
SDL_Texture* ArtTextures::upload(const Image& image) {
  SDL_RendererInfo info;
  const bool inPlace = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     inPlace ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, image.width(),
                                     image.height());
  if (!t) return nullptr;
  auto write = [&](Uint32* words, int pitch) {
    for (int y = 0; y < image.height(); ++y) {
      const Rgba8* from = &image.pixels()[static_cast<size_t>(y) * image.width()];
      Uint32* to = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(words) + static_cast<ptrdiff_t>(y) * pitch);
      for (int x = 0; x < image.width(); ++x)
        to[x] = static_cast<Uint32>(from[x].a) << 24 | static_cast<Uint32>(from[x].r) << 16 |
                static_cast<Uint32>(from[x].g) << 8 | from[x].b;
    }
  };
  void* pixels = nullptr;
  int pitch = 0;
  if (inPlace && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
    write(static_cast<Uint32*>(pixels), pitch);
    SDL_UnlockTexture(t);
  } else {
    std::vector<Uint32> words(image.pixels().size());
    write(words.data(), image.width() * 4);
    SDL_UpdateTexture(t, nullptr, words.data(), image.width() * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* ArtTextures::glow() {
  if (!glow_) glow_ = upload(glowImage(kGlowSide));
  return glow_;
}

}  // namespace ml
