#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vec.h"
#include "formats/image.h"
#include "media/raster.h"

namespace ml {

class ArtPicture;
class ContentFile;

// The colours a picture takes from the team it is drawn for.
struct TeamColors {
  Rgba8 team{150, 150, 150, 255};
  Rgba8 dark{90, 90, 90, 255};
  Rgba8 light{215, 215, 215, 255};
  Rgba8 emblem{255, 255, 255, 255};           // the emblem's own colour, clear against `team`
  const ArtPicture* emblemPicture = nullptr;  // drawn where a picture has an "emblem" line
  Rgba8 land{215, 215, 215, 255};             // the colour of the team's land
};

// A colour of a picture: fixed, none, or a role filled in from the team when it is drawn.
struct ArtColor {
  enum class Role { None, Fixed, Team, TeamDark, TeamLight, Emblem, TeamLand };
  Role role = Role::None;
  Rgba8 fixed;

  // "#rrggbb", "#rrggbbaa", "none", "team", "team-dark", "team-light", "emblem", "team-land".
  static std::optional<ArtColor> parse(std::string_view text);
  bool isTeamRole() const { return role != Role::None && role != Role::Fixed; }
  Rgba8 resolve(const TeamColors& team) const;
};

// One shape of a picture, in canvas units (the canvas is kCanvas units square, y down).
struct ArtShape {
  enum class Kind { Area, Line, Emblem };
  Kind kind = Kind::Area;
  std::vector<Vec2> points;  // the outline of an area, or the points of a line
  ArtColor fill, stroke;
  float strokeWidth = 0;
  float opacity = 1;
  // How much an area's fill lightens towards its top left and darkens towards its bottom right.
  float shade = 0;
  Vec2 emblemCentre;  // where an emblem goes, and the side of its square
  float emblemSize = 0;
};

// A picture made of shapes, read from an ".art" file. Each line is one record:
//
//   style   [fill=] [stroke=] [width=] [shade=] [opacity=]   defaults for the lines that follow
//   rect    x= y= w= h= [r=corner radius] [angle=degrees]
//   circle  cx= cy= r=
//   ellipse cx= cy= rx= ry= [angle=degrees]
//   polygon points=x,y,x,y,...
//   line    points=x,y,x,y,...                              a stroke with round ends
//   arc     cx= cy= (r= | rx= ry=) from=degrees to=degrees  a stroke; with a fill, closed by its chord
//   emblem  cx= cy= size=                                   the team's emblem, in a square of that side
//
// Every shape takes fill=, stroke=, width= (of the stroke), shade= and opacity=. Angles go
// clockwise from +x, as the y axis points down.
class ArtPicture {
 public:
  static constexpr float kCanvas = 100;

  // Throws ContentError naming the file, the line and the problem.
  static ArtPicture parse(std::string_view text, const std::string& fileName);
  static ArtPicture load(const std::string& path);
  static ArtPicture fromContent(const ContentFile& file);

  const std::string& name() const { return name_; }  // the file name without folder and ".art"
  const std::vector<ArtShape>& shapes() const { return shapes_; }
  // Whether the picture looks different for each team.
  bool usesTeam() const;

 private:
  std::string name_;
  std::vector<ArtShape> shapes_;
};

// The picture as a square image of `pixelSize` pixels, transparent where nothing is drawn.
Image renderArt(const ArtPicture& picture, int pixelSize, const TeamColors& team = {});

// Paints the picture over `target`, its canvas mapped onto the square at (x, y) of side `size`;
// only the pixels of `rows`.
void drawArt(Image& target, const ArtPicture& picture, Vec2 topLeft, float size, const TeamColors& team,
             PixelRows rows = {});

}  // namespace ml
