// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/plain_user.h"
#include "support/system_message.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <thread>
#endif

namespace trimwell {
namespace {

namespace fs = std::filesystem;
using testing::PlainFileUser;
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

#ifndef _WIN32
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

#endif

TEST(AtomicFileTest, AFailedReplaceLeavesWhatWasThere) {
  TempDir dir;
  // A folder cannot be replaced by a file: the rename fails after the data was written.
  fs::create_directory(dir / "taken");
  WriteFileAtomically(dir / "taken" / "inside.txt", "keep");
  EXPECT_THAT([&] { WriteFileAtomically(dir / "taken", "data"); },
              ::testing::ThrowsMessage<FileError>(
                  ::testing::AllOf(::testing::HasSubstr("\"" + (dir / "taken").string() + "\""),
                                   testing::HasSystemMessage("Is a directory"))));
  EXPECT_EQ(ReadBytes(dir / "taken" / "inside.txt"), Bytes("keep"));
  EXPECT_THAT(Entries(dir.path()), ::testing::ElementsAre("taken"));
}

TEST(AtomicFileTest, AMissingFolderIsReportedWithTheSystemMessage) {
  TempDir dir;
  EXPECT_THAT(
      [&] { WriteFileAtomically(dir / "missing" / "a.txt", "x"); },
      ::testing::ThrowsMessage<FileError>(testing::HasSystemMessage("No such file or directory")));
}

#ifndef _WIN32
// Saving where a plain write would meet the file's permissions: a file the user may not write is
// refused and kept; a file the user may write is saved, even where no temporary file can be made
// beside it.
class PermissionTest : public ::testing::Test {
 protected:
  PermissionTest() {
    fs::create_directory(work_);
    PlainFileUser::Own(work_);
  }
  // A file of the plain user's holding `text`, with the given permissions.
  fs::path OwnFile(std::string_view name, std::string_view text, fs::perms perms) {
    const fs::path path = work_ / name;
    WriteFileAtomically(path, text);
    PlainFileUser::Own(path);
    fs::permissions(path, perms);
    return path;
  }
  void CloseFolder() {
    fs::permissions(work_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec);
  }
  static std::string SaveAsPlainUser(const fs::path& path, std::string_view text) {
    const PlainFileUser user;
    try {
      WriteFileAtomically(path, text);
      return "saved";
    } catch (const FileError& error) {
      return error.what();
    }
  }

  TempDir dir_;
  fs::path work_ = dir_ / "work";
};

TEST_F(PermissionTest, AFileTheUserMayNotWriteIsRefusedAndKept) {
  const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read;
  for (const bool folder_writable : {true, false}) {
    const fs::path path = OwnFile("model.dv7", "old", read_only);
    if (!folder_writable) CloseFolder();
    EXPECT_THAT(SaveAsPlainUser(path, "new"),
                ::testing::AllOf(::testing::HasSubstr("\"" + path.string() + "\""),
                                 ::testing::HasSubstr("Permission denied")))
        << "folder writable: " << folder_writable;
    EXPECT_EQ(ReadBytes(path), Bytes("old"));
    EXPECT_EQ(fs::status(path).permissions(), read_only);
    EXPECT_THAT(Entries(work_), ::testing::ElementsAre("model.dv7"));
    fs::permissions(work_, fs::perms::owner_all);
    fs::remove(path);
  }
}

TEST_F(PermissionTest, AWritableFileInAFolderTheUserMayNotWriteIsSavedInPlace) {
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write;
  const fs::path path = OwnFile("model.dv7", "a longer old content", mode);
  CloseFolder();
  EXPECT_EQ(SaveAsPlainUser(path, "new"), "saved");
  EXPECT_EQ(ReadBytes(path), Bytes("new"));
  EXPECT_EQ(fs::status(path).permissions(), mode);
  EXPECT_THAT(Entries(work_), ::testing::ElementsAre("model.dv7"));
  EXPECT_THAT(SaveAsPlainUser(work_ / "other.dv7", "x"), ::testing::HasSubstr("Permission denied"));
  EXPECT_THAT(Entries(work_), ::testing::ElementsAre("model.dv7"));
}

#endif

TEST(AtomicFileTest, ANameNearTheSystemLimitIsSaved) {
  TempDir dir;
  // 250 characters, within the usual limit of 255 that a longer temporary name would pass.
  const fs::path path = dir / (std::string(246, 'm') + ".dv7");
  WriteFileAtomically(path, "first");
  WriteFileAtomically(path, "second");
  EXPECT_EQ(ReadBytes(path), Bytes("second"));
  EXPECT_THAT(Entries(dir.path()), ::testing::ElementsAre(path.filename().string()));
}

#ifndef _WIN32
TEST(AtomicFileTest, KeepsTheOwnerAndGroupOfTheFileItReplaces) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  TempDir dir;
  WriteFileAtomically(dir / "a.txt", "x");
  PlainFileUser::Own(dir / "a.txt");
  fs::permissions(dir / "a.txt", fs::perms::owner_read | fs::perms::owner_write |
                                     fs::perms::set_gid | fs::perms::group_read);
  WriteFileAtomically(dir / "a.txt", "y");
  struct stat replaced {};
  ASSERT_EQ(::stat((dir / "a.txt").c_str(), &replaced), 0);
  EXPECT_EQ(replaced.st_uid, PlainFileUser::kNobody);
  EXPECT_EQ(replaced.st_gid, PlainFileUser::kNobody);
  // A change of owner clears the set-group bit unless the mode is set after it.
  EXPECT_EQ(replaced.st_mode & 07777, 02640u);
  EXPECT_EQ(ReadBytes(dir / "a.txt"), Bytes("y"));
}

// What is not a file to replace is written as a plain write would write it, and stays what it
// was: a FIFO passes the bytes to its reader, a device takes them.
TEST(AtomicFileTest, AFifoIsWrittenNotReplaced) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("fifo", dir / "link");
  for (const char* name : {"fifo", "link"}) {
    SCOPED_TRACE(name);
    std::string received;
    std::thread reader([&] {
      const int fd = ::open((dir / "fifo").c_str(), O_RDONLY);
      char buffer[64];
      for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        received.append(buffer, got);
      ::close(fd);
    });
    WriteFileAtomically(dir / name, "through the fifo");
    reader.join();
    EXPECT_EQ(received, "through the fifo");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "fifo")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link")));
    EXPECT_THAT(Entries(dir.path()), ::testing::ElementsAre("fifo", "link"));
  }
}

TEST(AtomicFileTest, APipeIsWrittenThroughItsDescriptorsName) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  WriteFileAtomically("/dev/fd/" + std::to_string(fds[1]), "into the pipe");
  ::close(fds[1]);
  char buffer[64];
  const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
  ::close(fds[0]);
  EXPECT_EQ(std::string(buffer, std::max<ssize_t>(got, 0)), "into the pipe");
}

TEST(AtomicFileTest, ADeviceIsWrittenNotReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may make device nodes";
  TempDir dir;
  // The null and full devices, under names of their own so the system's are never at stake.
  struct Case {
    const char* name;
    unsigned minor;
    const char* failure;  // empty when the write succeeds
  };
  const Case cases[] = {{"null", 3, ""}, {"full", 7, "No space left on device"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path device = dir / c.name;
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, c.minor)) != 0) {
      GTEST_SKIP() << "device nodes cannot be made here";
    }
    std::string outcome = "written";
    try {
      WriteFileAtomically(device, "model bytes");
    } catch (const FileError& error) {
      outcome = error.what();
    }
    if (*c.failure == '\0') {
      EXPECT_EQ(outcome, "written");
    } else {
      EXPECT_THAT(outcome, ::testing::AllOf(::testing::HasSubstr("\"" + device.string() + "\""),
                                            ::testing::HasSubstr(c.failure)));
    }
    struct stat after {};
    ASSERT_EQ(::stat(device.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, makedev(1, c.minor));
  }
  EXPECT_THAT(Entries(dir.path()), ::testing::ElementsAre("full", "null"));
}
#endif

}  // namespace
}  // namespace trimwell
