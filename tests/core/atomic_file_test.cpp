#include "core/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace trimwell {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFileTest, CreatesAndReplacesWithoutLeavingTemporaries) {
  TempDir dir;
  WriteFileAtomically(dir / "a.txt", "first version, longer");
  WriteFileAtomically(dir / "a.txt", "second");
  EXPECT_EQ(ReadBytes(dir / "a.txt"), Bytes("second"));
  EXPECT_THAT(Entries(dir.path()), ::testing::ElementsAre("a.txt"));
}

TEST(AtomicFileTest, KeepsThePermissionsOfTheFileItReplaces) {
  TempDir dir;
  WriteFileAtomically(dir / "a.txt", "x");
  fs::permissions(dir / "a.txt",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WriteFileAtomically(dir / "a.txt", "y");
  EXPECT_EQ(fs::status(dir / "a.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(AtomicFileTest, ReplacesTheTargetOfASymbolicLinkAndKeepsTheLink) {
  TempDir dir;
  fs::create_directory(dir / "real");
  WriteFileAtomically(dir / "real" / "model.dv7", "old");
  fs::create_symlink("real/model.dv7", dir / "link.dv7");
  WriteFileAtomically(dir / "link.dv7", "new");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.dv7")));
  EXPECT_EQ(ReadBytes(dir / "real" / "model.dv7"), Bytes("new"));
  EXPECT_THAT(Entries(dir / "real"), ::testing::ElementsAre("model.dv7"));
}

TEST(AtomicFileTest, AFailedReplaceLeavesWhatWasThere) {
  TempDir dir;
  // A folder cannot be replaced by a file: the rename fails after the data was written.
  fs::create_directory(dir / "taken");
  WriteFileAtomically(dir / "taken" / "inside.txt", "keep");
  EXPECT_THAT([&] { WriteFileAtomically(dir / "taken", "data"); },
              ::testing::ThrowsMessage<FileError>(
                  ::testing::AllOf(::testing::HasSubstr("\"" + (dir / "taken").string() + "\""),
                                   ::testing::HasSubstr("Is a directory"))));
  EXPECT_EQ(ReadBytes(dir / "taken" / "inside.txt"), Bytes("keep"));
  EXPECT_THAT(Entries(dir.path()), ::testing::ElementsAre("taken"));
}

TEST(AtomicFileTest, AMissingFolderIsReportedWithTheSystemMessage) {
  TempDir dir;
  EXPECT_THAT(
      [&] { WriteFileAtomically(dir / "missing" / "a.txt", "x"); },
      ::testing::ThrowsMessage<FileError>(::testing::HasSubstr("No such file or directory")));
}

}  // namespace
}  // namespace trimwell
