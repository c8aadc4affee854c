#include "board/save_file.h"

#include "platform/nrbf/nrbf_error.h"
#include "platform/nrbf/nrbf_value.h"

namespace ml {

namespace {
// Members that an older file lacks keep their defaults; a member of the wrong type is an error.
void readInt(const nrbf::ClassObject& r, const char* name, int& out) {
  if (!r.member(name)) return;
  auto v = r.int32(name);
  if (!v) throw nrbf::NrbfError(std::string("the member ") + name + " is not a whole number");
  out = *v;
}
void readBool(const nrbf::ClassObject& r, const char* name, bool& out) {
  if (!r.member(name)) return;
  auto v = r.boolean(name);
  if (!v) throw nrbf::NrbfError(std::string("the member ") + name + " is not yes or no");
  out = *v;
}
void readList(const nrbf::ClassObject& r, const char* name, std::vector<int>& out) {
  if (!r.member(name)) return;
  auto v = r.intList(name);
  if (!v) throw nrbf::NrbfError(std::string("the member ") + name + " is not a list of whole numbers");
  out = *v;
}
}  // namespace

nrbf::ClassObject SaveFile::toRecord() const {
  nrbf::ClassObject r("SaveFile", kRecordLibrary);
  r.addInt32("saveFileVersion", saveFileVersion)
      .addIntList("completedLevel", completedLevel)
      .addInt32("currentLevelId", currentLevelId)
      .addInt32("currentMap", currentMap)
      .addIntList("Map1completedLevel", Map1completedLevel)
      .addIntList("Map2completedLevel", Map2completedLevel)
      .addIntList("Map3completedLevel", Map3completedLevel)
      .addInt32("Map1currentLevelId", Map1currentLevelId)
      .addInt32("Map2currentLevelId", Map2currentLevelId)
      .addInt32("Map3currentLevelId", Map3currentLevelId)
      .addBool("rateboxShowed", rateboxShowed)
      .addBool("feedbackinfoShowed", feedbackinfoShowed)
      .addInt32("configurationVolume", configurationVolume)
      .addBool("configurationShowAnimation", configurationShowAnimation)
      .addBool("configurationCameraFollow", configurationCameraFollow);
  return r;
}

SaveFile SaveFile::fromRecord(const nrbf::ClassObject& r) {
  if (r.className != "SaveFile") throw nrbf::NrbfError("the file holds a " + r.className + ", not a SaveFile");
  SaveFile s;
  // A file without a version is of the first format.
  s.saveFileVersion = 0;
  readInt(r, "saveFileVersion", s.saveFileVersion);
  readList(r, "completedLevel", s.completedLevel);
  readInt(r, "currentLevelId", s.currentLevelId);
  readInt(r, "currentMap", s.currentMap);
  readList(r, "Map1completedLevel", s.Map1completedLevel);
  readList(r, "Map2completedLevel", s.Map2completedLevel);
  readList(r, "Map3completedLevel", s.Map3completedLevel);
  readInt(r, "Map1currentLevelId", s.Map1currentLevelId);
  readInt(r, "Map2currentLevelId", s.Map2currentLevelId);
  readInt(r, "Map3currentLevelId", s.Map3currentLevelId);
  readBool(r, "rateboxShowed", s.rateboxShowed);
  readBool(r, "feedbackinfoShowed", s.feedbackinfoShowed);
  readInt(r, "configurationVolume", s.configurationVolume);
  readBool(r, "configurationShowAnimation", s.configurationShowAnimation);
  readBool(r, "configurationCameraFollow", s.configurationCameraFollow);
  return s;
}

}  // namespace ml
