#ifdef MARCHLANDS_HAS_SDL
#include "backends/sdl/pictures_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/loaded_art.h"

namespace ml {
namespace {

TEST(PicturesAhead, DrawsEveryPictureAsTheCacheWouldInTheOrderAsked) {
  std::string error;
  const ArtLibrary* art = loadArt(MARCHLANDS_SOURCE_DIR "/assets", &error);
  ASSERT_TRUE(art) << error;
  // More pictures than threads, so that threads take turns; one key twice.
  std::vector<PictureKey> keys;
  for (const char* name : {"knight1", "knight2", "capital", "decor-tree", "undo", "wall1"})
    for (int team : {1, 4}) keys.push_back(*pictureKey(*art, name, 40.f + team * 7, team, team == 4));
  keys.push_back(keys.front());
  PicturesAhead ahead(*art, keys);
  EXPECT_EQ(ahead.keys(), keys);
  const std::vector<Image> images = ahead.take();
  ASSERT_EQ(images.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i].name);
    EXPECT_EQ(images[i].pixels(), drawPicture(*art, keys[i]).pixels());
    EXPECT_FALSE(images[i].empty());
  }
  EXPECT_TRUE(PicturesAhead(*art, {}).take().empty());
}

// A big picture is drawn in bands of rows on several threads: put together, and turned grey
// after, they are still the picture the cache would draw.
TEST(PicturesAhead, DrawsBigPicturesInBandsAsTheCacheWould) {
  std::string error;
  const ArtLibrary* art = loadArt(MARCHLANDS_SOURCE_DIR "/assets", &error);
  ASSERT_TRUE(art) << error;
  const std::vector<PictureKey> keys = {*pictureKey(*art, "home-background", 900, 0, false),  // many bands
                                        *pictureKey(*art, "capital", 333, 3, true),           // a few, grey
                                        *pictureKey(*art, "coin", 1, 0, false)};              // a single row
  const std::vector<Image> images = PicturesAhead(*art, keys).take();
  ASSERT_EQ(images.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(images[i].pixels(), drawPicture(*art, keys[i]).pixels()) << keys[i].name;
}

}  // namespace
}  // namespace ml
#endif
