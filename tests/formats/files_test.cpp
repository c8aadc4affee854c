#include "formats/files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace ml {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Files, ReadRefusesFilesLargerThanTheLimit) {
  test::TempFolder folder;
  put(folder.file("level.sav"), std::string(1000, 'x'));
  std::string error;
  EXPECT_EQ(Files::read(folder.file("level.sav"), 1000, &error)->size(), 1000u) << error;
  EXPECT_FALSE(Files::read(folder.file("level.sav"), 999, &error));
  EXPECT_EQ(error, folder.file("level.sav") + ": the file holds more than 999 bytes, more than it may");
  // A device that never ends is cut off at the limit, whatever size it claims.
  EXPECT_FALSE(Files::read("/dev/zero", 100000, &error));
  EXPECT_FALSE(Files::read(folder.file("missing.sav"), 1000, &error));
  EXPECT_EQ(error, folder.file("missing.sav") + ": No such file or directory");
}

TEST(Files, FailedWritesNameTheFileAndLeaveNothingBehind) {
  test::TempFolder folder;
  put(folder.file("plain-file"), "not a folder");
  std::string error;
  EXPECT_FALSE(Files::writeAtomic(folder.file("missing/level.sav"), Bytes{1, 2}, &error));
  EXPECT_EQ(error, "cannot write " + folder.file("missing/level.sav") + ": No such file or directory");
  EXPECT_FALSE(Files::writeAtomic(folder.file("plain-file/level.sav"), Bytes{1, 2}, &error));
  EXPECT_EQ(error, "cannot write " + folder.file("plain-file/level.sav") + ": Not a directory");

  ASSERT_TRUE(Files::writeAtomic(folder.file("level.sav"), Bytes{'o', 'l', 'd'}, &error)) << error;
  ASSERT_TRUE(Files::writeAtomic(folder.file("level.sav"), Bytes{'n', 'e', 'w'}, &error)) << error;
  EXPECT_EQ(contentOf(folder.file("level.sav")), "new");
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"level.sav", "plain-file"}));
}

// Two games saving into one data folder at once: every write succeeds and the file is always
// one of the two whole contents, never a mixture or a part.
TEST(Files, WritesOfTwoProcessesNeverMix) {
  test::TempFolder folder;
  const std::string path = folder.file("level.sav");
  const std::string a(200000, 'a'), b(70000, 'b');
  auto writeMany = [&](const std::string& text) {
    const Bytes bytes(text.begin(), text.end());
    int failures = 0;
    for (int i = 0; i < 60; ++i) {
      if (!Files::writeAtomic(path, bytes)) ++failures;
      const std::string now = contentOf(path);
      if (now != a && now != b) ++failures;
    }
    return failures;
  };
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) ::_exit(writeMany(b) == 0 ? 0 : 1);
  EXPECT_EQ(writeMany(a), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process saw a failure";
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"level.sav"}));
}

TEST(Files, KeptAsideCopiesAreNeverReplaced) {
  test::TempFolder folder;
  const std::string path = folder.file("level.sav");
  for (int i = 1; i <= 999; ++i) put(path + ".unreadable-" + std::to_string(i), "copy " + std::to_string(i));
  put(path, "the bad file");
  std::string error;
  const auto aside = Files::keepAside(path, "unreadable", &error);
  ASSERT_TRUE(aside) << error;
  EXPECT_EQ(*aside, path + ".unreadable-1000");
  EXPECT_EQ(contentOf(*aside), "the bad file");
  EXPECT_FALSE(fs::exists(path));
  for (int i : {1, 500, 999})
    EXPECT_EQ(contentOf(path + ".unreadable-" + std::to_string(i)), "copy " + std::to_string(i));

  EXPECT_FALSE(Files::keepAside(path, "unreadable", &error));
  EXPECT_EQ(error, "cannot move " + path + " to " + path + ".unreadable-1: No such file or directory");
}

TEST(Files, DataFolderIsMadeOrItsProblemNamed) {
  test::TempFolder folder;
  Files files;
  std::string error;
  EXPECT_TRUE(files.setDataFolder(folder.file("data/saves/"), &error)) << error;
  EXPECT_EQ(files.dataFolder(), folder.file("data/saves"));
  EXPECT_TRUE(fs::is_directory(folder.file("data/saves")));

  put(folder.file("occupied"), "a file where the folder should be");
  EXPECT_FALSE(files.setDataFolder(folder.file("occupied"), &error));
  EXPECT_EQ(error, "cannot make the data folder " + folder.file("occupied") + ": Not a directory");
  EXPECT_FALSE(files.setDataFolder(folder.file("occupied/saves"), &error));
  EXPECT_NE(error.find("cannot make the data folder " + folder.file("occupied/saves")), std::string::npos) << error;
  // Kept, so that every save reports that it failed.
  EXPECT_EQ(files.dataFolder(), folder.file("occupied/saves"));
}

// A browser keeps the data folder only as a copy of its lasting storage, and stores it when
// told: every file written, removed or set aside must be told, and nothing else.
TEST(Files, TheChangeListenerHearsOfEveryWriteRemovalAndFileSetAside) {
  test::TempFolder folder;
  std::vector<std::string> heard;
  Files::setChangeListener([&](const std::string& path) { heard.push_back(path); });
  const std::string save = folder.file("level.sav");
  EXPECT_TRUE(Files::writeAtomic(save, Bytes{1, 2, 3}));
  EXPECT_FALSE(Files::writeAtomic(folder.file("no-folder/x.sav"), Bytes{1}));
  const auto aside = Files::keepAside(save, "unreadable");
  const std::string code = folder.file("currentBattle.code");
  EXPECT_TRUE(Files::writeAtomic(code, Bytes{1}));
  EXPECT_TRUE(Files::remove(code));
  EXPECT_TRUE(Files::remove(code)) << "gone already";
  Files::setChangeListener(nullptr);
  ASSERT_TRUE(aside);
  EXPECT_FALSE(fs::exists(code));
  EXPECT_EQ(heard, (std::vector<std::string>{save, *aside, code, code}));
}

}  // namespace
}  // namespace ml
