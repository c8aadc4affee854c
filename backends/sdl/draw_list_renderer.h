#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/art_textures.h"
#include "backends/sdl/text_textures.h"
#include "media/draw_list.h"
#include "media/ground_memory.h"

namespace ml {

// Draws a draw list with an SDL renderer: a window's or a software one on a surface.
class DrawListRenderer {
 public:
  // None, and `error` says why, when the font cannot be opened.
  static std::unique_ptr<DrawListRenderer> create(SDL_Renderer* renderer, const ArtLibrary& art,
                                                  const std::string& fontPath, std::string* error);

  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  // The drawings of pictures that drawing `list` needs (for a software renderer or not), each
  // once, in the list's order: a back end may draw them ahead and give them to art().
  static std::vector<PictureKey> drawingsOf(const DrawList& list, float pixelScale, const ArtLibrary& art,
                                            bool software = false);

  // Clears the target and draws the list; `pixelScale` is the target's pixels per logical pixel.
  void draw(const DrawList& list, float pixelScale);
  // The kept drawing of the board's ground is lost (the renderer's targets were reset).
  void forgetGround() { ground_.forget(); }

  ArtTextures& art() { return art_; }
  // Whether the renderer draws in software (and gets pictures at their exact sizes).
  bool software() const { return software_; }

 private:
  DrawListRenderer(SDL_Renderer* renderer, const ArtLibrary& art, std::unique_ptr<TextTextures> text);
  void drawGround(const DrawList& list, float scale);
  void clear(Color background);
  void drawItem(const DrawItem& item, float scale);
  void drawPicture(const DrawItem& item, float scale);
  void drawGlow(const DrawItem& item, float scale);
  void drawText(const DrawItem& item, float scale);
  void drawFill(const DrawItem& item, float scale);
  void fill(const SDL_FRect& rect, Color color, SDL_BlendMode mode);

  SDL_Renderer* renderer_;
  // A software renderer scales pictures slowly: it gets them drawn at their exact size, on whole pixels.
  bool software_ = false;
  ArtTextures art_;
  std::unique_ptr<TextTextures> text_;
  // The board's ground as last drawn, kept in a texture while its items stay the same.
  SDL_Texture* groundTexture_ = nullptr;
  int groundW_ = 0, groundH_ = 0;  // the texture's size
  SDL_Rect groundBounds_{};        // where in it the ground lies; around that, the background
  GroundMemory ground_;
};

}  // namespace ml
