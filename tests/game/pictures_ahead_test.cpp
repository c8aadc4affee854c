// Pictures drawn ahead for the window's first frame, a big one in bands on several threads, are
// the pictures the cache would draw itself.
#include <gtest/gtest.h>

#ifdef MARCHLANDS_HAS_SDL
#include "backends/sdl/pictures_ahead.h"
#include "support/game_art.h"

namespace ml::test {
namespace {

TEST(PicturesAhead, DrawsEachPictureAsTheCacheWouldBigOnesInBandsGreyOnesGrey) {
  const std::vector<PictureKey> keys = {
      {"home-background", 900, 0, false},  // many bands
      {"capital", 333, 3, false},          // a team's picture with its emblem, a few bands
      {"knight2", 40, 2, true},            // one band, grey
      {"coin", 1, 0, false},               // a single row
  };
  PicturesAhead ahead(gameArt(), keys);
  const std::vector<Image> images = ahead.take();
  ASSERT_EQ(images.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_TRUE(images[i].pixels() == drawPicture(gameArt(), keys[i]).pixels()) << keys[i].name;
}

}  // namespace
}  // namespace ml::test
#endif
