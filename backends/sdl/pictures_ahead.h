#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "formats/image.h"
#include "media/picture_cache.h"
#include "media/raster.h"

namespace ml {

// Draws pictures on threads of their own while the caller does something else: the window's
// first frame has its pictures drawn while the renderer opens. A big picture (a screen's
// background) is drawn in bands of rows on several threads at once, or it alone would keep the
// first frame waiting.
class PicturesAhead {
 public:
  // Starts drawing `keys` (the art is only read, and must outlive this).
  PicturesAhead(const ArtLibrary& art, std::vector<PictureKey> keys);
  ~PicturesAhead();
  PicturesAhead(const PicturesAhead&) = delete;
  PicturesAhead& operator=(const PicturesAhead&) = delete;

  // Waits for every drawing; the images are in the order of the keys.
  std::vector<Image> take();
  const std::vector<PictureKey>& keys() const { return keys_; }

 private:
  struct Band {
    size_t picture;
    PixelRows rows;
  };
  void work();
  void join();

  const ArtLibrary& art_;
  std::vector<PictureKey> keys_;
  std::vector<Image> images_;
  std::vector<Band> bands_;
  std::atomic<size_t> next_{0};
  std::vector<std::thread> threads_;
};

}  // namespace ml
