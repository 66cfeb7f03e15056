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
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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

// The writer's faults for as long as the object lives (see WriteFaults).
class ScopedWriteFaults {
 public:
  explicit ScopedWriteFaults(WriteFaults faults) { SetWriteFaultsForTesting(std::move(faults)); }
  ~ScopedWriteFaults() { SetWriteFaultsForTesting(std::nullopt); }
  ScopedWriteFaults(const ScopedWriteFaults&) = delete;
  ScopedWriteFaults& operator=(const ScopedWriteFaults&) = delete;
};

// A disk that fills after `fail_after` bytes of each file.
WriteFaults FullDisk(std::size_t fail_after, bool refuse_unnamed_temporary = false,
                     int error = ENOSPC) {
  WriteFaults faults;
  faults.fail_after = fail_after;
  faults.error = error;
  faults.refuse_unnamed_temporary = refuse_unnamed_temporary;
  return faults;
}

// Every write call takes at most `most_per_call` bytes.
WriteFaults ShortWrites(std::size_t most_per_call, bool refuse_unnamed_temporary = false) {
  WriteFaults faults;
  faults.most_per_call = most_per_call;
  faults.refuse_unnamed_temporary = refuse_unnamed_temporary;
  return faults;
}

// The writer's message for a failed write of `path`: exactly the system's words on POSIX systems;
// Windows words its messages its own way.
::testing::Matcher<std::string> WriteFailure(const fs::path& path, const std::string& posix_text) {
  const std::string start = "Unable to write \"" + path.string() + "\": ";
#ifdef _WIN32
  static_cast<void>(posix_text);
  return ::testing::StartsWith(start);
#else
  return ::testing::Eq(start + posix_text);
#endif
}

// What a write ended with: "written", or the error's message.
std::string Outcome(const fs::path& path, std::string_view text) {
  try {
    WriteFileAtomically(path, text);
    return "written";
  } catch (const FileError& error) {
    return error.what();
  }
}

// The two ways of the rename path: through an unnamed temporary file (Linux's O_TMPFILE) and,
// where the file system has none, through a named one beside the target. Elsewhere both are the
// named way.
struct Way {
  const char* name;
  bool refuse_unnamed_temporary;
};
constexpr Way kWays[] = {{"unnamed temporary", false}, {"named temporary", true}};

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

// A full disk part-way through the new content, as the system reports one: the write that
// reaches the last free block is cut short, the next fails. The old file stays byte for byte, a
// new one never appears, and no temporary file is left.
TEST(AtomicFileTest, AFullDiskPartWayLeavesTheOldFileAndNothingElse) {
  struct Fault {
    std::size_t fail_after;
    int error;
    const char* message;
  };
  const Fault faults[] = {{0, ENOSPC, "No space left on device"},
                          {100, ENOSPC, "No space left on device"},
                          {791, EIO, "Input/output error"}};
  const std::string old_content(792, 'o');
  const std::string new_content(792, 'n');
  for (const Way& way : kWays) {
    for (const Fault& fault : faults) {
      for (const bool exists : {true, false}) {
        SCOPED_TRACE(std::string(way.name) + ", after " + std::to_string(fault.fail_after) +
                     " bytes, " + (exists ? "replacing a file" : "a new file"));
        TempDir dir;
        const fs::path path = dir / "model.dv7";
        if (exists) WriteFileAtomically(path, old_content);
        {
          const ScopedWriteFaults faulty(
              FullDisk(fault.fail_after, way.refuse_unnamed_temporary, fault.error));
          EXPECT_THAT(Outcome(path, new_content), WriteFailure(path, fault.message));
        }
        if (exists) {
          EXPECT_EQ(ReadBytes(path), Bytes(old_content));
          EXPECT_THAT(Entries(dir.path()), ::testing::ElementsAre("model.dv7"));
        } else {
          EXPECT_THAT(Entries(dir.path()), ::testing::IsEmpty());
        }
      }
    }
  }
}

// Writes the system cuts short (a signal, a pipe) are carried on until every byte is written.
TEST(AtomicFileTest, ShortWritesAreCarriedOnToTheEnd) {
  const std::string content = "a model's bytes, handed over seven at a time";
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    TempDir dir;
    WriteFileAtomically(dir / "model.dv7", "old");
    {
      const ScopedWriteFaults faulty(ShortWrites(7, way.refuse_unnamed_temporary));
      WriteFileAtomically(dir / "model.dv7", content);
      WriteFileAtomically(dir / "new.dv7", content);
    }
    EXPECT_EQ(ReadBytes(dir / "model.dv7"), Bytes(content));
    EXPECT_EQ(ReadBytes(dir / "new.dv7"), Bytes(content));
    EXPECT_THAT(Entries(dir.path()), ::testing::ElementsAre("model.dv7", "new.dv7"));
  }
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

// In place, a full disk part-way leaves the file its length: the new bytes up to the fault, the
// old ones after it, never a file cut short (it is overwritten before it is truncated).
TEST_F(PermissionTest, AFullDiskPartWayInPlaceLeavesTheFileItsLength) {
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write;
  struct Case {
    std::size_t fail_after;
    const char* new_content;
    const char* left;
  };
  const Case cases[] = {{0, "NEW CONTENT OF THE SAME SIZE", "old content of the same size"},
                        {9, "NEW CONTENT OF THE SAME SIZE", "NEW CONTEnt of the same size"},
                        {9, "SHORTER NEW ONE", "SHORTER Nnt of the same size"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.new_content + std::string(", fault after ") + std::to_string(c.fail_after));
    const fs::path path = OwnFile("model.dv7", "old content of the same size", mode);
    CloseFolder();
    {
      const ScopedWriteFaults faulty(FullDisk(c.fail_after));
      EXPECT_THAT(SaveAsPlainUser(path, c.new_content),
                  WriteFailure(path, "No space left on device"));
    }
    EXPECT_EQ(ReadBytes(path), Bytes(c.left));
    EXPECT_EQ(fs::status(path).permissions(), mode);
    EXPECT_THAT(Entries(work_), ::testing::ElementsAre("model.dv7"));
    fs::permissions(work_, fs::perms::owner_all);
    fs::remove(path);
  }
}

TEST_F(PermissionTest, ShortWritesInPlaceAreCarriedOnToTheEnd) {
  const fs::path path = OwnFile("model.dv7", "a longer old content than the new one",
                                fs::perms::owner_read | fs::perms::owner_write);
  CloseFolder();
  const ScopedWriteFaults faulty(ShortWrites(3));
  EXPECT_EQ(SaveAsPlainUser(path, "new content, three bytes a call"), "saved");
  EXPECT_EQ(ReadBytes(path), Bytes("new content, three bytes a call"));
  EXPECT_THAT(Entries(work_), ::testing::ElementsAre("model.dv7"));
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
  TempDir dir;
  // The null and full devices: for root under names of their own, so the system's are never at
  // stake; a plain user writes the system's, which that user could not replace.
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    unsigned minor;
    const char* failure;  // empty when the write succeeds
  };
  const Case cases[] = {{"null", 3, ""}, {"full", 7, "No space left on device"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path device = root ? dir / c.name : fs::path("/dev") / c.name;
    if (root && ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, c.minor)) != 0) {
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
  if (root) {
    EXPECT_THAT(Entries(dir.path()), ::testing::ElementsAre("full", "null"));
  }
}

// A FIFO takes the bytes of short writes to the end, and a fault part-way is reported as a plain
// write would report it.
TEST(AtomicFileTest, AFifoTakesShortWritesAndReportsAFault) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    WriteFaults faults;
    const char* received;
    std::string outcome;
  };
  const Case cases[] = {
      {ShortWrites(2), "through the fifo", "written"},
      {FullDisk(7),
       "through",
       "Unable to write \"" + (dir / "fifo").string() + "\": No space left on device"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.received);
    std::string received;
    std::thread reader([&] {
      const int fd = ::open((dir / "fifo").c_str(), O_RDONLY);
      char buffer[64];
      for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        received.append(buffer, got);
      ::close(fd);
    });
    {
      const ScopedWriteFaults faulty(c.faults);
      EXPECT_EQ(Outcome(dir / "fifo", "through the fifo"), c.outcome);
    }
    reader.join();
    EXPECT_EQ(received, c.received);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "fifo")));
  }
}

// A new file gets the permissions the umask leaves of 0666, as any new file would.
TEST(AtomicFileTest, ANewFileGetsTheUsualPermissions) {
  const mode_t umask_before = ::umask(027);
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    TempDir dir;
    {
      const ScopedWriteFaults faulty(ShortWrites(1000, way.refuse_unnamed_temporary));
      WriteFileAtomically(dir / "new.dv7", "x");
    }
    EXPECT_EQ(fs::status(dir / "new.dv7").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  }
  ::umask(umask_before);
}

// Whether the folder's file system makes unnamed temporary files (Linux's O_TMPFILE).
bool MakesUnnamedFiles(const fs::path& folder) {
#ifdef O_TMPFILE
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
#else
  static_cast<void>(folder);
  return false;
#endif
}

// A write killed part-way (SIGKILL in a child, at the seam's fault) leaves the old file whole, or
// no file where there was none, and no temporary file a user would have to clean up. Only the
// named way, kept for file systems without unnamed files, leaves its temporary behind.
TEST(AtomicFileTest, AWriteKilledPartWayLeavesNothingBehind) {
  TempDir probe;
  if (!MakesUnnamedFiles(probe.path())) {
    GTEST_SKIP() << "the temporary folder's file system makes no unnamed files (O_TMPFILE)";
  }
  const std::string old_content(792, 'o');
  for (const Way& way : kWays) {
    for (const std::size_t fail_after : {0, 500}) {
      for (const bool exists : {true, false}) {
        SCOPED_TRACE(std::string(way.name) + ", killed after " + std::to_string(fail_after) +
                     " bytes, " + (exists ? "replacing a file" : "a new file"));
        TempDir dir;
        const fs::path path = dir / "model.dv7";
        if (exists) WriteFileAtomically(path, old_content);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          WriteFaults killed = FullDisk(fail_after, way.refuse_unnamed_temporary);
          killed.at_failure = [] { ::raise(SIGKILL); };
          SetWriteFaultsForTesting(killed);
          try {
            WriteFileAtomically(path, std::string(792, 'n'));
          } catch (...) {
          }
          ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        std::vector<std::string> expected;
        if (exists) expected.push_back("model.dv7");
        if (way.refuse_unnamed_temporary) {
          // The comparison that shows the check would see a stray file.
          EXPECT_EQ(Entries(dir.path()).size(), expected.size() + 1);
          continue;
        }
        EXPECT_EQ(Entries(dir.path()), expected);
        if (exists) {
          EXPECT_EQ(ReadBytes(path), Bytes(old_content));
        }
      }
    }
  }
}
#endif

}  // namespace
}  // namespace trimwell
