#include "media/picture_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "formats/content_file.h"
#include "support/game_art.h"

namespace ml {
namespace {

// A cache whose handles number the images it was given to upload, kept in `uploaded`.
struct CountingCache {
  std::vector<Image> uploaded;
  PictureCache<int> cache{test::gameArt(),
                          [this](const Image& image) {
                            uploaded.push_back(image);
                            return static_cast<int>(uploaded.size());
                          },
                          [](int) {}};
};

struct Wanted {
  std::string name;
  float pixels;
  int team;
  bool grey, exact;
};

// Team pictures and plain ones, grey or not, at stepped and exact sizes.
const std::vector<Wanted> kWanted = {
    {"knight1", 58, 2, false, false}, {"knight1", 58, 3, true, false}, {"capital", 61.4f, 1, false, true},
    {"undo", 56, 4, false, false},    {"next-day", 30, 0, true, true},
};

TEST(PictureCache, ADrawingNamedAheadIsTheOneTheCacheDrawsAndAGivenImageIsUploadedInsteadOfDrawn) {
  for (const Wanted& w : kWanted) {
    SCOPED_TRACE(w.name + " " + std::to_string(w.pixels));
    const std::optional<PictureKey> key = pictureKey(test::gameArt(), w.name, w.pixels, w.team, w.grey, w.exact);
    ASSERT_TRUE(key);
    CountingCache drawn;
    ASSERT_TRUE(drawn.cache.get(w.name, w.pixels, w.team, w.grey, w.exact));
    ASSERT_EQ(drawn.uploaded.size(), 1u);
    const Image ahead = drawPicture(test::gameArt(), *key);
    EXPECT_EQ(ahead.width(), drawn.uploaded[0].width());
    EXPECT_EQ(ahead.pixels(), drawn.uploaded[0].pixels());
    EXPECT_TRUE(drawn.cache.has(*key));

    CountingCache given;
    const Image marker(3, 3, {255, 0, 0, 255});
    given.cache.give(*key, marker);
    EXPECT_TRUE(given.cache.has(*key));
    const auto picture = given.cache.get(w.name, w.pixels, w.team, w.grey, w.exact);
    ASSERT_EQ(given.uploaded.size(), 1u);
    EXPECT_EQ(given.uploaded[0].pixels(), marker.pixels());
    EXPECT_TRUE(picture.opaque && picture.flat);
    given.cache.get(w.name, w.pixels, w.team, w.grey, w.exact);  // kept: not uploaded again
    EXPECT_EQ(given.uploaded.size(), 1u);
  }
  EXPECT_FALSE(pictureKey(test::gameArt(), "no-such-picture", 40, 1, false));
  // A picture that takes no team's colours is one drawing for every team.
  EXPECT_EQ(pictureKey(test::gameArt(), "undo", 40, 3, false), pictureKey(test::gameArt(), "undo", 40, 5, false));
}

}  // namespace
}  // namespace ml
