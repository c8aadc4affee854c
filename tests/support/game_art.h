#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "formats/content_file.h"
#include "media/vector_art_library.h"

namespace ml::test {

// The game's own art, loaded once for every test of a program; a broken art folder fails the
// test that asks first and stops the program.
inline const ArtLibrary& gameArt() {
  static const std::optional<ArtLibrary> loaded = []() -> std::optional<ArtLibrary> {
    try {
      return ArtLibrary::load(MARCHLANDS_ASSETS_DIR "/art");
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
      return std::nullopt;
    }
  }();
  if (!loaded) std::abort();
  return *loaded;
}

}  // namespace ml::test
