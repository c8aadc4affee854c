#include "backends/sdl/pictures_ahead.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace ml {

PicturesAhead::PicturesAhead(const ArtLibrary& art, std::vector<PictureKey> keys)
    : art_(art), keys_(std::move(keys)), images_(keys_.size()) {
  // Every core but the caller's; each thread takes the next picture not yet taken.
  const size_t cores = std::max(2u, std::thread::hardware_concurrency());
  const size_t count = std::min(keys_.size(), std::min<size_t>(cores - 1, 8));
  try {
    for (size_t t = 0; t < count; ++t) threads_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    // No more threads to be had: those running, and the caller in take(), draw the rest.
  }
}

void PicturesAhead::work() {
  for (size_t i; (i = next_.fetch_add(1)) < keys_.size();) images_[i] = drawPicture(art_, keys_[i]);
}

PicturesAhead::~PicturesAhead() { join(); }

void PicturesAhead::join() {
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

std::vector<Image> PicturesAhead::take() {
  work();  // what no thread has begun yet
  join();
  return std::move(images_);
}

}  // namespace ml
