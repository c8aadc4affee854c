#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "formats/image.h"
#include "media/vector_art.h"

namespace ml {

class ContentFile;

// One team's look: its colour, the shades of it, and its emblem.
struct TeamLook {
  int id = 0;
  Rgba8 color, dark, light, emblemColor;
  std::string emblem;  // the picture name of the team's emblem
  Rgba8 land;          // the colour of its land on the board
};

// Every picture of a folder ("<name>.art") and the teams' looks ("teams.txt" in the same folder).
class ArtLibrary {
 public:
  // Throws ContentError for the first bad file, or for a team whose emblem picture is missing.
  static ArtLibrary load(const std::string& folder);
  static std::vector<TeamLook> readTeams(const ContentFile& file);

  const ArtPicture* picture(std::string_view name) const;
  std::vector<std::string> names() const;  // in alphabetical order
  const std::vector<TeamLook>& teams() const { return teams_; }

  // The colours a picture takes for team `id` (1..); grey and without an emblem for any other id.
  TeamColors teamColors(int id) const;
  // The picture `name` for team `id` as an image of pixelSize x pixelSize; empty if there is no such picture.
  Image render(std::string_view name, int pixelSize, int teamId) const;
  // The pixel rows `rows` of that image, drawn into `image`, transparent and as wide as the
  // picture is drawn (a band of a big picture, drawn on one of several threads).
  void renderRows(std::string_view name, int teamId, Image& image, PixelRows rows) const;

 private:
  std::map<std::string, ArtPicture, std::less<>> pictures_;
  std::vector<TeamLook> teams_;
};

}  // namespace ml
