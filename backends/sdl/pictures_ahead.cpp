#include "backends/sdl/pictures_ahead.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace ml {

namespace {
constexpr int kBandPixels = 128 * 1024;  // about what a thread draws in a few milliseconds
}  // namespace

PicturesAhead::PicturesAhead(const ArtLibrary& art, std::vector<PictureKey> keys) : art_(art), keys_(std::move(keys)) {
  for (size_t i = 0; i < keys_.size(); ++i) {
    const int side = keys_[i].size;
    images_.emplace_back(side, side);
    const int rowsPerBand = std::max(1, kBandPixels / std::max(1, side));
    for (int from = 0; from < side; from += rowsPerBand) bands_.push_back({i, {from, from + rowsPerBand}});
  }
  // Every core but the caller's; each thread takes the next band not yet taken.
  const size_t cores = std::max(2u, std::thread::hardware_concurrency());
  const size_t count = std::min(bands_.size(), std::min<size_t>(cores - 1, 8));
  try {
    for (size_t t = 0; t < count; ++t) threads_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    // No more threads to be had: those running, and the caller in take(), draw the rest.
  }
}

// Each band writes only its own rows of its picture's image.
void PicturesAhead::work() {
  for (size_t i; (i = next_.fetch_add(1)) < bands_.size();) {
    const Band& band = bands_[i];
    const PictureKey& key = keys_[band.picture];
    art_.renderRows(key.name, key.team, images_[band.picture], band.rows);
  }
}

PicturesAhead::~PicturesAhead() { join(); }

void PicturesAhead::join() {
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

std::vector<Image> PicturesAhead::take() {
  work();  // what no thread has begun yet
  join();
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].grey) images_[i] = greyscale(images_[i]);
  return std::move(images_);
}

}  // namespace ml
