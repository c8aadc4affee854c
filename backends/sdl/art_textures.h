#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <utility>

#include "media/picture_cache.h"

namespace ml {

// The game's pictures as SDL textures (see PictureCache), and the glow's light.
class ArtTextures {
 public:
  ArtTextures(SDL_Renderer* renderer, const ArtLibrary& art, size_t budgetBytes = 96u << 20);
  ~ArtTextures();
  ArtTextures(const ArtTextures&) = delete;
  ArtTextures& operator=(const ArtTextures&) = delete;

  using Texture = PictureCache<SDL_Texture*>::Picture;
  // The texture of `name` for at least `pixels` pixels a side; none for an unknown picture.
  // `exact`: just `pixels` (rounded), for a renderer that would have to scale it by hand.
  Texture get(const std::string& name, float pixels, int team, bool grey, bool exact = false) {
    return pictures_.get(name, pixels, team, grey, exact);
  }
  // The image of a drawing made ahead: uploaded when first asked for instead of drawn then.
  void give(const PictureKey& key, Image image) { pictures_.give(key, std::move(image)); }
  // A soft round white light, for glows.
  SDL_Texture* glow();
  // Marks the start of a frame: what was used in the last frames is kept first.
  void nextFrame() { pictures_.nextFrame(); }

  size_t bytes() const { return pictures_.bytes(); }

 private:
  SDL_Texture* upload(const Image& image);

  SDL_Renderer* renderer_;
  PictureCache<SDL_Texture*> pictures_;
  SDL_Texture* glow_ = nullptr;
};

}  // namespace ml
