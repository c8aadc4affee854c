#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "formats/image.h"
#include "media/vector_art_library.h"

namespace ml {

// The pixel size a picture shown `pixels` pixels a side is drawn at: every size up to 24
// pixels, above that 8 to 16 steps per doubling (at most an eighth larger than asked), so that
// zooming does not draw every size; at most 2048.
int pictureSizeStep(float pixels);
// `pixels` rounded, for a back end that would have to scale pictures by hand (1 to 2048).
int pictureExactSize(float pixels);

// What may spare drawing a picture pixel by pixel: whether it covers every pixel, and whether it
// is a single colour (a wash) that a filled rectangle draws as well.
struct PictureLook {
  bool opaque = false;
  bool flat = false;
  Rgba8 color;
  static PictureLook of(const Image& image);
};

// A soft round white light, brightest in the middle, for glows.
Image glowImage(int side);

// One drawing of a picture: its name, the pixel size it is drawn at, the team whose colours it
// takes (0 for a picture that takes none) and whether it is grey.
struct PictureKey {
  std::string name;
  int size = 0, team = 0;
  bool grey = false;
  friend bool operator==(const PictureKey&, const PictureKey&) = default;
};
// The drawing of `name` shown `pixels` pixels a side (see pictureSizeStep; `exact`: just
// `pixels`, rounded); none when the art has no such picture.
std::optional<PictureKey> pictureKey(const ArtLibrary& art, const std::string& name, float pixels, int team, bool grey,
                                     bool exact = false);
// The image of a drawing, as the art library draws it (on any thread: the art is only read).
Image drawPicture(const ArtLibrary& art, const PictureKey& key);

// The game's pictures as a back end's images (`Handle`: an SDL texture, a page's image number),
// drawn by the art library at the size they are shown at (see pictureSizeStep) and kept per
// picture, size, team and grey; the least recently used go when the budget is spent. The back
// end says how an image becomes a handle and how a handle is let go.
template <class Handle>
class PictureCache {
 public:
  using Upload = std::function<Handle(const Image&)>;  // a handle equal to Handle{}: none
  using Release = std::function<void(Handle)>;

  struct Picture {
    Handle image{};
    bool opaque = false, flat = false;
    Rgba8 color;
    explicit operator bool() const { return image != Handle{}; }
  };

  PictureCache(const ArtLibrary& art, Upload upload, Release release, size_t budgetBytes = 96u << 20)
      : art_(art), upload_(std::move(upload)), release_(std::move(release)), budget_(budgetBytes) {}
  ~PictureCache() {
    for (auto& [key, entry] : entries_) release_(entry.picture.image);
  }
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The image of `name` for at least `pixels` pixels a side; none for an unknown picture.
  // `exact`: just `pixels` (rounded).
  Picture get(const std::string& name, float pixels, int team, bool grey, bool exact = false) {
    auto uses = usesTeam_.find(name);
    if (uses == usesTeam_.end()) {
      const ArtPicture* p = art_.picture(name);
      uses = usesTeam_.emplace(name, p && p->usesTeam()).first;
    }
    PictureKey key{name, exact ? pictureExactSize(pixels) : pictureSizeStep(pixels), uses->second ? team : 0, grey};
    if (auto it = entries_.find(key); it != entries_.end()) {
      it->second.lastUse = frame_;
      return it->second.picture;
    }
    if (!art_.picture(name)) return {};
    Image image;
    if (auto ready = ready_.find(key); ready != ready_.end()) {
      image = std::move(ready->second);
      ready_.erase(ready);
    } else {
      image = drawPicture(art_, key);
    }
    const size_t bytes = static_cast<size_t>(image.width()) * image.height() * 4;
    evictFor(bytes);
    Picture picture;
    picture.image = upload_(image);
    if (!picture) return {};
    const PictureLook look = PictureLook::of(image);
    picture.opaque = look.opaque;
    picture.flat = look.flat;
    picture.color = look.color;
    bytes_ += bytes;
    entries_.emplace(std::move(key), Entry{picture, bytes, frame_});
    return picture;
  }

  // Whether the drawing is kept (or given) already.
  bool has(const PictureKey& key) const { return entries_.count(key) || ready_.count(key); }
  // The image of a drawing made elsewhere (ahead, on other threads): `get` uploads it instead of
  // drawing it again.
  void give(const PictureKey& key, Image image) { ready_.insert_or_assign(key, std::move(image)); }

  // Marks the start of a frame: what the latest frames used is kept first.
  void nextFrame() { ++frame_; }
  size_t bytes() const { return bytes_; }

 private:
  struct KeyHash {
    size_t operator()(const PictureKey& k) const {
      return std::hash<std::string>()(k.name) ^ (static_cast<size_t>(k.size) << 8) ^
             (static_cast<size_t>(k.team) << 4) ^ (k.grey ? 1u : 0u);
    }
  };
  struct Entry {
    Picture picture;
    size_t bytes = 0;
    unsigned long long lastUse = 0;
  };

  void evictFor(size_t bytes) {
    while (bytes_ + bytes > budget_ && !entries_.empty()) {
      auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                     [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
      if (oldest->second.lastUse == frame_) return;  // all in use by this frame: go over the budget
      bytes_ -= oldest->second.bytes;
      release_(oldest->second.picture.image);
      entries_.erase(oldest);
    }
  }

  const ArtLibrary& art_;
  Upload upload_;
  Release release_;
  size_t budget_;
  size_t bytes_ = 0;
  unsigned long long frame_ = 0;
  std::unordered_map<PictureKey, Entry, KeyHash> entries_;
  std::unordered_map<PictureKey, Image, KeyHash> ready_;  // given, not yet asked for
  std::unordered_map<std::string, bool> usesTeam_;
};

}  // namespace ml
