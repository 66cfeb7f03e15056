// Faults of the file system met by the commands that read and write files. In every case the
// user reads the system's message or the program's own text, and every file is either the old
// one or the complete new one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_runner.h"
#include "core/model_file.h"
#include "support/plain_user.h"
#include "support/temp_dir.h"
#include "support/unicode_names.h"

namespace trimwell::cli {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using trimwell::testing::PlainFileUser;
using trimwell::testing::ReadBytes;
using trimwell::testing::TempDir;

using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;

// Every file below `folder` with its bytes (a FIFO or folder by its name only).
Snapshot Files(const fs::path& folder) {
  Snapshot files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    files[name] = entry.is_regular_file() ? ReadBytes(entry.path()) : std::vector<std::uint8_t>{};
  }
  return files;
}

// A valid model file of the plain user's.
std::string Model(const fs::path& path) {
  EXPECT_EQ(Cli({"new", "aero", path.string()}).code, kExitOk);
  PlainFileUser::Own(path);
  return path.string();
}

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read;
constexpr fs::perms kFolderReadOnly = fs::perms::owner_read | fs::perms::owner_exec;

class FileFaultTest : public ::testing::Test {
 protected:
  FileFaultTest() {
    fs::create_directory(work_);
    PlainFileUser::Own(work_);
  }
  TempDir dir_;
  fs::path work_ = dir_ / "work";
};

struct Fault {
  const char* name;
  // Prepares the folder and gives the command line to run.
  std::function<std::vector<std::string>(const fs::path& work)> prepare;
  const char* message;  // what the error stream says
};

TEST_F(FileFaultTest, EachFaultIsReportedAndLeavesTheFilesAsTheyWere) {
  const Fault faults[] = {
      {"unreadable file",
       [](const fs::path& work) {
         const std::string file = Model(work / "a.dv7");
         fs::permissions(file, fs::perms::owner_write);
         return std::vector<std::string>{"check", file};
       },
       "Permission denied"},
      {"read-only file, set",
       [](const fs::path& work) {
         const std::string file = Model(work / "a.dv7");
         fs::permissions(file, kReadOnly);
         return std::vector<std::string>{"set", file, "Timer Time=35"};
       },
       "Permission denied"},
      {"read-only file, new",
       [](const fs::path& work) {
         const std::string file = Model(work / "a.dv7");
         fs::permissions(file, kReadOnly);
         return std::vector<std::string>{"new", "heli", file};
       },
       "Permission denied"},
      {"read-only export",
       [](const fs::path& work) {
         const std::string file = Model(work / "a.dv7");
         std::ofstream(work / "list.csv") << "old list";
         PlainFileUser::Own(work / "list.csv");
         fs::permissions(work / "list.csv", kReadOnly);
         return std::vector<std::string>{"list", file, "-o", (work / "list.csv").string()};
       },
       "Permission denied"},
      {"new file in a read-only folder",
       [](const fs::path& work) {
         fs::permissions(work, kFolderReadOnly);
         return std::vector<std::string>{"new", "heli", (work / "b.dv7").string()};
       },
       "Permission denied"},
      {"missing folder",
       [](const fs::path& work) {
         return std::vector<std::string>{"new", "heli", (work / "no" / "b.dv7").string()};
       },
       "No such file or directory"},
      {"missing file",
       [](const fs::path& work) {
         return std::vector<std::string>{"set", (work / "b.dv7").string(), "Timer Time=35"};
       },
       "File not found"},
      {"FIFO",
       [](const fs::path& work) {
         EXPECT_EQ(::mkfifo((work / "fifo.dv7").c_str(), 0600), 0);
         PlainFileUser::Own(work / "fifo.dv7");
         return std::vector<std::string>{"check", (work / "fifo.dv7").string()};
       },
       "File size error"},
      {"FIFO as model text",
       [](const fs::path& work) {
         EXPECT_EQ(::mkfifo((work / "fifo.yaml").c_str(), 0600), 0);
         PlainFileUser::Own(work / "fifo.yaml");
         return std::vector<std::string>{"import", (work / "fifo.yaml").string(), "-o",
                                         (work / "b.dv7").string()};
       },
       "not a regular file"},
      {"folder in place of a file, check",
       [](const fs::path& work) {
         fs::create_directory(work / "x.dv7");
         return std::vector<std::string>{"check", (work / "x.dv7").string()};
       },
       "Is a directory"},
      {"folder in place of a file, new",
       [](const fs::path& work) {
         fs::create_directory(work / "x.dv7");
         return std::vector<std::string>{"new", "heli", (work / "x.dv7").string()};
       },
       "Is a directory"},
      {"name too long",
       [](const fs::path& work) {
         return std::vector<std::string>{"new", "heli", (work / (std::string(300, 'n'))).string()};
       },
       "File name too long"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    fs::remove_all(work_);
    fs::create_directory(work_);
    PlainFileUser::Own(work_);
    const std::vector<std::string> args = fault.prepare(work_);
    const Snapshot before = Files(dir_.path());
    CliResult run;
    {
      const PlainFileUser user;
      run = Cli(args);
    }
    EXPECT_EQ(run.code, kExitFailed);
    EXPECT_THAT(run.err, HasSubstr(fault.message));
    EXPECT_EQ(Files(dir_.path()), before);
    fs::permissions(work_, fs::perms::owner_all);
  }
}

TEST_F(FileFaultTest, FilesAPlainWriteCouldSaveAreSaved) {
  struct Case {
    const char* name;
    std::string file;
    bool close_folder;
  };
  const Case cases[] = {
      {"writable file in a read-only folder", "a.dv7", true},
      {"name near the system's limit", std::string(246, 'n') + ".dv7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Model(work_ / c.file);
    if (c.close_folder) fs::permissions(work_, kFolderReadOnly);
    CliResult set, check;
    {
      const PlainFileUser user;
      set = Cli({"set", file, "Timer Time=35"});
      check = Cli({"check", file});
    }
    EXPECT_EQ(set.code, kExitOk) << set.err;
    EXPECT_EQ(check.code, kExitOk) << check.err;
    EXPECT_EQ(fs::directory_iterator(work_)->path().filename(), c.file) << "nothing left beside it";
    fs::permissions(work_, fs::perms::owner_all);
    fs::remove(file);
  }
}

TEST(FileNamesTest, NamesOfAnyScriptAreReadWrittenAndShown) {
  TempDir dir;
  for (const char* name : trimwell::testing::kUnicodeNames) {
    SCOPED_TRACE(name);
    fs::create_directory(dir / name);
    const std::string file = (dir / name / (std::string(name) + ".dv7")).string();
    const std::string csv = (dir / name / (std::string(name) + ".csv")).string();
    EXPECT_EQ(Cli({"new", "heli", file}).code, kExitOk);
    EXPECT_EQ(Cli({"set", file, "Timer Time=35"}).code, kExitOk);
    EXPECT_EQ(Cli({"list", file, "-o", csv}).code, kExitOk);
    EXPECT_EQ(Cli({"check", file}).out, file + ": OK (Heli, \"NEW\")\n");
    const std::string missing = (dir / name / "gone.dv7").string();
    EXPECT_EQ(Cli({"check", missing}).err, missing + ": File not found: \"" + missing + "\"\n");
  }
}

// A small file system of its own, filled up: the write fails part-way and the old file stays.
TEST_F(FileFaultTest, AFullDiskKeepsTheOldFile) {
  const fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  if (::geteuid() != 0 || ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "a small file system can only be mounted by root";
  }
  const std::string file = (disk / "a.dv7").string();
  const std::string csv = (disk / "list.csv").string();
  ASSERT_EQ(Cli({"new", "aero", file}).code, kExitOk);
  std::ofstream(csv) << "old list";
  {
    std::ofstream filler(disk / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  const Snapshot before = Files(disk);
  const CliResult set = Cli({"set", file, "Timer Time=35"});
  const CliResult list = Cli({"list", file, "-o", csv});
  const Snapshot after = Files(disk);
  ::umount(disk.c_str());
  EXPECT_EQ(set.code, kExitFailed);
  EXPECT_THAT(set.err, HasSubstr("No space left on device"));
  EXPECT_EQ(list.code, kExitFailed);
  EXPECT_THAT(list.err, HasSubstr("No space left on device"));
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace trimwell::cli
