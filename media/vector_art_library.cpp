#include "media/vector_art_library.h"

#include <algorithm>
#include <filesystem>

#include "formats/content_file.h"

namespace ml {

namespace fs = std::filesystem;

std::vector<TeamLook> ArtLibrary::readTeams(const ContentFile& file) {
  std::vector<TeamLook> teams;
  for (const ContentRecord& r : file.records()) {
    if (r.type != "team") file.fail(r, "unknown record \"" + r.type + "\" (only \"team\" lines belong here)");
    auto colour = [&](const char* key) {
      const std::string text = file.text(r, key);
      auto c = ArtColor::parse(text);
      if (!c || c->role != ArtColor::Role::Fixed)
        file.fail(r, "the field \"" + std::string(key) + "\" must be a colour #rrggbb, not \"" + text + "\"");
      return c->fixed;
    };
    TeamLook t{file.integer(r, "id"),  colour("color"),        colour("dark"), colour("light"),
               colour("emblem-color"), file.text(r, "emblem"), colour("land")};
    if (t.id != static_cast<int>(teams.size()) + 1) file.fail(r, "the teams must be numbered 1, 2, 3, ... in order");
    teams.push_back(std::move(t));
  }
  return teams;
}

ArtLibrary ArtLibrary::load(const std::string& folder) {
  ArtLibrary library;
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".art") files.push_back(entry.path());
  if (ec) throw ContentError(folder, 0, "the folder cannot be read");
  for (const fs::path& p : files) {
    ArtPicture picture = ArtPicture::load(p.string());
    library.pictures_.emplace(picture.name(), std::move(picture));
  }
  const std::string teamsPath = (fs::path(folder) / "teams.txt").string();
  const ContentFile teamsFile = ContentFile::load(teamsPath);
  library.teams_ = readTeams(teamsFile);
  for (size_t i = 0; i < library.teams_.size(); ++i)
    if (!library.picture(library.teams_[i].emblem))
      teamsFile.fail(teamsFile.records()[i], "there is no picture \"" + library.teams_[i].emblem + ".art\"");
  return library;
}

const ArtPicture* ArtLibrary::picture(std::string_view name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

std::vector<std::string> ArtLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, picture] : pictures_) out.push_back(name);
  return out;
}

TeamColors ArtLibrary::teamColors(int id) const {
  if (id < 1 || id > static_cast<int>(teams_.size())) return {};
  const TeamLook& t = teams_[id - 1];
  return {t.color, t.dark, t.light, t.emblemColor, picture(t.emblem), t.land};
}

Image ArtLibrary::render(std::string_view name, int pixelSize, int teamId) const {
  const ArtPicture* p = picture(name);
  return p ? renderArt(*p, pixelSize, teamColors(teamId)) : Image();
}

void ArtLibrary::renderRows(std::string_view name, int teamId, Image& image, PixelRows rows) const {
  if (const ArtPicture* p = picture(name))
    drawArt(image, *p, {0, 0}, static_cast<float>(image.width()), teamColors(teamId), rows);
}

}  // namespace ml
