// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Faults of the file system met by the commands that read and write files. In every case the
// user reads the system's message or the program's own text, and every file is either the old
// one or the complete new one.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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

// Every file below `folder` with its bytes; anything else by its name and kind, so a FIFO that
// became a file shows.
Snapshot Files(const fs::path& folder) {
  // Entries are keyed by their path relative to `folder`, so snapshots taken at different times
  // compare entry by entry.
  Snapshot files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    // symlink_status does not follow links, so a symlink is recorded as a link, not as the bytes
    // of its target.
    const fs::file_status status = entry.symlink_status();
    if (fs::is_regular_file(status)) {
      files[name] = ReadBytes(entry.path());
    } else {
      // A non-regular entry is stored as "kind " followed by its numeric file_type. If a FIFO is
      // replaced by a regular file, its value changes. Folders are stored this way too; their
      // contents appear as their own entries through the recursive iterator.
      const std::string kind = "kind " + std::to_string(static_cast<int>(status.type()));
      files[name] = std::vector<std::uint8_t>(kind.begin(), kind.end());
    }
  }
  return files;
}

// A valid model file of the plain user's.
std::string Model(const fs::path& path) {
  // The file is made by the tool itself and then handed to the plain user, so the permission
  // faults below apply to the user who runs the command.
  EXPECT_EQ(Cli({"new", "aero", path.string()}).code, kExitOk);
  PlainFileUser::Own(path);
  return path.string();
}

// Owner may read but not write. kFolderReadOnly lets the owner list and enter a folder but not add
// or remove entries in it.
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read;
constexpr fs::perms kFolderReadOnly = fs::perms::owner_read | fs::perms::owner_exec;

class FileFaultTest : public ::testing::Test {
 protected:
  // The work folder belongs to the plain user so that user's runs can write in it. dir_ is
  // declared before work_, so it exists when work_ is built from it.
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
  // Compared as a substring: it may be the system's text, such as "Permission denied", or the
  // program's own, such as "is a folder".
  const char* message;  // what the error stream says
};

TEST_F(FileFaultTest, EachFaultIsReportedAndLeavesTheFilesAsTheyWere) {
  const Fault faults[] = {
      {"unreadable file",
       [](const fs::path& work) {
         const std::string file = Model(work / "a.dv7");
         // Write-only permission, so the plain user cannot open the file to read it.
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
         // --force gets past the existing-file check, so the failure comes from the permissions.
         return std::vector<std::string>{"new", "heli", file, "--force"};
       },
       "Permission denied"},
      {"read-only export",
       [](const fs::path& work) {
         const std::string file = Model(work / "a.dv7");
         // The old list exists, and --force lets the command reach the write, which the read-only
         // file refuses.
         std::ofstream(work / "list.csv") << "old list";
         PlainFileUser::Own(work / "list.csv");
         fs::permissions(work / "list.csv", kReadOnly);
         return std::vector<std::string>{"list", file, "-o", (work / "list.csv").string(),
                                         "--force"};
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
         // The parent folder does not exist, so creating the file fails with the system's message.
         return std::vector<std::string>{"new", "heli", (work / "no" / "b.dv7").string()};
       },
       "No such file or directory"},
      {"missing file",
       [](const fs::path& work) {
         // A missing input gets the program's own "File not found", not the system's text.
         return std::vector<std::string>{"set", (work / "b.dv7").string(), "Timer Time=35"};
       },
       "File not found"},
      {"folder in place of a file, check",
       [](const fs::path& work) {
         // "check" passes on the system's message for reading a folder.
         fs::create_directory(work / "x.dv7");
         return std::vector<std::string>{"check", (work / "x.dv7").string()};
       },
       "Is a directory"},
      {"folder in place of a file, new",
       [](const fs::path& work) {
         // "new" detects the folder itself and says so in its own words.
         fs::create_directory(work / "x.dv7");
         return std::vector<std::string>{"new", "heli", (work / "x.dv7").string()};
       },
       "is a folder"},
      {"name too long",
       [](const fs::path& work) {
         // A 300-character name is longer than any single name the system accepts.
         return std::vector<std::string>{"new", "heli", (work / (std::string(300, 'n'))).string()};
       },
       "File name too long"},
  };
  // Each fault starts from an empty work folder, so no case depends on another.
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    fs::remove_all(work_);
    fs::create_directory(work_);
    PlainFileUser::Own(work_);
    const std::vector<std::string> args = fault.prepare(work_);
    // The snapshot covers all of dir_, not only work_, so a file left beside the work folder would
    // also show.
    const Snapshot before = Files(dir_.path());
    CliResult run;
    {
      // Only the command runs within the plain user's scope; the snapshots and the clean-up run
      // outside it.
      const PlainFileUser user;
      run = Cli(args);
    }
    EXPECT_EQ(run.code, kExitFailed);
    EXPECT_THAT(run.err, HasSubstr(fault.message));
    // The whole tree must be exactly as before: nothing added, removed or changed.
    EXPECT_EQ(Files(dir_.path()), before);
    // Restores write access to the folder so the next remove_all can empty it.
    fs::permissions(work_, fs::perms::owner_all);
  }
}

// The other end of a FIFO, as another process would hold it: it writes `text` into the FIFO, or
// reads what comes out of it until the writer closes.
class FifoPeer {
 public:
  FifoPeer(const fs::path& fifo, std::optional<std::string> text) : fifo_(fifo) {
    // A thread is used because opening a FIFO blocks until its other end is opened. Here that is
    // the command under test. The lambda copies fifo and text, so it does not depend on the
    // caller's arguments.
    thread_ = std::thread([this, fifo, text] {
      const int fd = ::open(fifo.c_str(), text ? O_WRONLY : O_RDONLY);
      if (text) {
        static_cast<void>(::write(fd, text->data(), text->size()));
      } else {
        char buffer[4096];
        // Reads until read returns 0, which happens once the writer has closed, or until an error.
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
          received_.append(buffer, got);
      }
      ::close(fd);
    });
  }
  ~FifoPeer() { Join(); }
  const std::string& Received() {
    // Joins first, so received_ is complete and no longer being written by the thread.
    Join();
    return received_;
  }

 private:
  // A command that never opened the FIFO leaves the peer waiting in its open: a brief opening of
  // both ends releases it, and is harmless after a command that did.
  void Join() {
    // Once joined, the thread is no longer joinable. This makes Join a no-op when the destructor
    // follows Received.
    if (!thread_.joinable()) return;
    // O_NONBLOCK keeps this open from blocking the test itself.
    const int fd = ::open(fifo_.c_str(), O_RDWR | O_NONBLOCK);
    ::close(fd);
    thread_.join();
  }
  fs::path fifo_;
  std::thread thread_;
  std::string received_;
};

// Standard input is a pipe filled with `text` while this lives, as after "cat x |".
class PipedStandardInput {
 public:
  explicit PipedStandardInput(std::string text) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    // Keeps a copy of the real standard input so the destructor can put it back.
    saved_ = ::dup(0);
    ::dup2(fds[0], 0);
    ::close(fds[0]);
    // Writes from a thread because a text larger than the pipe's buffer would block until the
    // command reads it. Closing the write end gives the command end of file.
    writer_ = std::thread([fd = fds[1], text = std::move(text)] {
      static_cast<void>(::write(fd, text.data(), text.size()));
      ::close(fd);
    });
  }
  ~PipedStandardInput() {
    // Joins the writer before restoring descriptor 0, so the writer has closed the pipe by then.
    writer_.join();
    ::dup2(saved_, 0);
    ::close(saved_);
  }

 private:
  int saved_;
  std::thread writer_;
};

// Copies the bytes unchanged into a string, which is what the peers and the piped input take.
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Every target a command may be given: what is not a file to replace is written as a plain write
// would; "-" and the names of standard input and output are the streams; an input is never an
// output; an existing file is replaced only with --force.
TEST_F(FileFaultTest, EachTargetIsReadOrWrittenAsAPlainCommandWould) {
  struct Case {
    const char* name;
    std::vector<std::string> args;  // "W/" starts a name in the work folder
    int code;
    const char* message;               // on the error stream; "" when it says nothing
    const char* written;               // the one file in the work folder that changes, if any
    const char* stdin_file = nullptr;  // the work file that is piped to standard input
    const char* fifo_input = nullptr;  // the work file written into the FIFO "fifo"
    bool fifo_output = false;          // "fifo" is read while the command runs
    const char* out = "";              // what standard output holds, in part
  };
  // A peer that stops reading early must not end the tests.
  std::signal(SIGPIPE, SIG_IGN);
  // The fields after the message are positional. For example, "FIFO as model file" sets only
  // fifo_input to "m.dv7", so the peer writes the model file's bytes into "fifo". "FIFO as a short
  // model file" feeds it the text instead, which fails the size check.
  const Case cases[] = {
      {"FIFO as -o, list",
       {"list", "W/m.dv7", "-o", "W/fifo"},
       kExitOk,
       "",
       nullptr,
       nullptr,
       nullptr,
       true},
      {"FIFO as -o, export",
       {"export", "W/m.dv7", "-o", "W/fifo"},
       kExitOk,
       "",
       nullptr,
       nullptr,
       nullptr,
       true},
      {"FIFO as -o, new",
       {"new", "heli", "W/fifo"},
       kExitOk,
       "",
       nullptr,
       nullptr,
       nullptr,
       true,
       "new Heli model written"},
      {"FIFO as model file",
       {"check", "W/fifo"},
       kExitOk,
       "",
       nullptr,
       nullptr,
       "m.dv7",
       false,
       ": OK (Aero"},
      {"FIFO as a short model file",
       {"check", "W/fifo"},
       kExitFailed,
       "File size error",
       nullptr,
       nullptr,
       "m.yaml"},
      {"FIFO as model text",
       {"import", "W/fifo", "-o", "W/new.dv7"},
       kExitOk,
       "",
       "new.dv7",
       nullptr,
       "m.yaml"},
      {"/dev/null as -o", {"export", "W/m.dv7", "-o", "/dev/null"}, kExitOk, "", nullptr},
      {"/dev/null as -o, new", {"new", "aero", "/dev/null"}, kExitOk, "", nullptr},
      {"/dev/full as -o",
       {"list", "W/m.dv7", "-o", "/dev/full"},
       kExitFailed,
       "Unable to write \"/dev/full\": No space left on device",
       nullptr},
      {"\"-\" as -o",
       {"export", "W/m.dv7", "-o", "-"},
       kExitOk,
       "",
       nullptr,
       nullptr,
       nullptr,
       false,
       "model type: Aero"},
      {"/dev/stdout as -o",
       {"list", "W/m.dv7", "-o", "/dev/stdout"},
       kExitOk,
       "",
       nullptr,
       nullptr,
       nullptr,
       false,
       "Model Type"},
      {"/proc/self/fd/1 as -o",
       {"export", "W/m.dv7", "-o", "/proc/self/fd/1"},
       kExitOk,
       "",
       nullptr,
       nullptr,
       nullptr,
       false,
       "model type: Aero"},
      {"\"-\" as -o of new",
       {"new", "heli", "-"},
       kExitOk,
       "-: new Heli model written",
       nullptr,
       nullptr,
       nullptr,
       false,
       "DV07"},
      {"\"-\" as model text", {"import", "-", "-o", "W/new.dv7"}, kExitOk, "", "new.dv7", "m.yaml"},
      {"a pipe as model text",
       {"import", "/dev/stdin", "-o", "W/new.dv7"},
       kExitOk,
       "",
       "new.dv7",
       "m.yaml"},
      {"\"-\" as model text to diff", {"diff", "-", "W/m.dv7"}, kExitOk, "", nullptr, "m.yaml"},
      {"\"-\" as model file to diff", {"diff", "W/m.yaml", "-"}, kExitOk, "", nullptr, "m.dv7"},
      {"\"-\" as model file",
       {"show", "-"},
       kExitOk,
       "",
       nullptr,
       "m.dv7",
       nullptr,
       false,
       "Model Type"},
      {"\"-\" as a text where a model file is read",
       {"channels", "-"},
       kExitFailed,
       "standard input: File size error",
       nullptr,
       "m.yaml"},
      {"input as output",
       {"list", "W/m.dv7", "-o", "W/m.dv7"},
       kExitFailed,
       "/m.dv7: is the input",
       nullptr},
      {"input as output, with --force",
       {"export", "W/m.yaml", "-o", "W/m.yaml", "--force"},
       kExitFailed,
       "is the input",
       nullptr},
      {"input as output, other spelling",
       {"report", "W/m.dv7", "-o", "W/../work/m.dv7"},
       kExitFailed,
       "is the input",
       nullptr},
      {"input as output, through a link",
       {"import", "W/m.yaml", "-o", "W/link.yaml", "--force"},
       kExitFailed,
       "/link.yaml: is the input",
       nullptr},
      {"input as output, a hard link",
       {"list", "--compare", "W/hard.dv7", "W/copy.dv7", "-o", "W/m.dv7", "--force"},
       kExitFailed,
       "is the input",
       nullptr},
      {"existing file, new",
       {"new", "heli", "W/m.dv7"},
       kExitFailed,
       "/m.dv7: the file exists; --force replaces it",
       nullptr},
      {"existing file, list",
       {"list", "W/m.dv7", "-o", "W/list.csv"},
       kExitFailed,
       "the file exists; --force replaces it",
       nullptr},
      {"existing file, export",
       {"export", "W/m.dv7", "-o", "W/copy.dv7"},
       kExitFailed,
       "the file exists; --force replaces it",
       nullptr},
      {"existing file, report",
       {"report", "W/m.dv7", "-o", "W/list.csv"},
       kExitFailed,
       "the file exists; --force replaces it",
       nullptr},
      {"existing file with --force, new",
       {"new", "heli", "W/copy.dv7", "--force"},
       kExitOk,
       "",
       "copy.dv7",
       nullptr,
       nullptr,
       false,
       "new Heli model written"},
      {"existing file with --force, list",
       {"list", "W/m.dv7", "-o", "W/list.csv", "--force"},
       kExitOk,
       "",
       "list.csv"},
      {"folder as -o",
       {"import", "W/m.yaml", "-o", "W/folder", "--force"},
       kExitFailed,
       "/folder: is a folder; give the name of a file to write",
       nullptr},
      {"folder as new",
       {"new", "heli", "W/folder", "--force"},
       kExitFailed,
       "is a folder",
       nullptr},
      {"model text as model file",
       {"show", "W/m.yaml"},
       kExitFailed,
       "/m.yaml: a model text, not a model file; 'trimwell-cli import ",
       nullptr},
  };
  // Each case builds the same fresh work folder: m.dv7, its text m.yaml, a copy, a hard link, a
  // symlink, an old list.csv, a folder and a FIFO.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work_);
    fs::create_directory(work_);
    PlainFileUser::Own(work_);
    Model(work_ / "m.dv7");
    ASSERT_EQ(Cli({"export", (work_ / "m.dv7").string(), "-o", (work_ / "m.yaml").string()}).code,
              kExitOk);
    fs::copy_file(work_ / "m.dv7", work_ / "copy.dv7");
    // hard.dv7 is the same file as m.dv7 under another name. The hard-link case must still see "-o
    // W/m.dv7" as its input.
    fs::create_hard_link(work_ / "m.dv7", work_ / "hard.dv7");
    // The link target is relative, so it resolves inside the work folder wherever that is.
    fs::create_symlink("m.yaml", work_ / "link.yaml");
    std::ofstream(work_ / "list.csv") << "old list";
    fs::create_directory(work_ / "folder");
    ASSERT_EQ(::mkfifo((work_ / "fifo").c_str(), 0666), 0);
    for (const auto& entry : fs::directory_iterator(work_)) PlainFileUser::Own(entry.path());
    std::vector<std::string> args;
    for (const std::string& arg : c.args) {
      // For example, "W/m.dv7" becomes work_/"m.dv7". "-", "/dev/null" and the other names pass
      // through unchanged.
      args.push_back(arg.starts_with("W/") ? (work_ / arg.substr(2)).string() : arg);
    }
    // The snapshot is taken after the folder is set up and before any peer starts, so only the
    // command's effects can differ.
    const Snapshot before = Files(work_);
    CliResult run;
    std::string fifo_received;
    {
      // The optionals end in reverse order at the close of this block: the peer joins first (and
      // is released if the command never opened the FIFO), then standard input is restored.
      std::optional<PipedStandardInput> input;
      if (c.stdin_file) input.emplace(Text(ReadBytes(work_ / c.stdin_file)));
      std::optional<FifoPeer> peer;
      // The peer is started before the command runs, so the command's open of the FIFO finds its
      // other end. No case sets both FIFO fields.
      if (c.fifo_input) peer.emplace(work_ / "fifo", Text(ReadBytes(work_ / c.fifo_input)));
      if (c.fifo_output) peer.emplace(work_ / "fifo", std::nullopt);
      {
        const PlainFileUser user;
        run = Cli(args);
      }
      // Received joins the reader, so everything the command wrote into the FIFO has been read by
      // now.
      if (c.fifo_output) fifo_received = peer->Received();
    }
    EXPECT_EQ(run.code, c.code) << run.err;
    // An empty expected message means the error stream must be empty, not merely contain "".
    if (*c.message == '\0') {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_THAT(run.err, HasSubstr(c.message));
    }
    // HasSubstr("") always matches, so this checks standard output only in cases that set `out`.
    EXPECT_THAT(run.out, HasSubstr(c.out));
    if (c.fifo_output) EXPECT_FALSE(fifo_received.empty());
    Snapshot after = Files(work_);
    if (c.written) {
      // A file that did not exist before, such as new.dv7, is compared against empty bytes, so it
      // must now hold something.
      EXPECT_NE(after[c.written],
                before.count(c.written) ? before.at(c.written) : Snapshot::mapped_type{});
      // A written model file must also be complete enough to pass "check".
      if (std::string_view(c.written).ends_with(".dv7")) {
        EXPECT_EQ(Cli({"check", (work_ / c.written).string()}).code, kExitOk);
      }
      after.erase(c.written);
    }
    // Apart from the one written file, every entry must match exactly, including the FIFO still
    // being a FIFO and the link still being a link.
    Snapshot unchanged = before;
    if (c.written) unchanged.erase(c.written);
    EXPECT_EQ(after, unchanged);
  }
  // The device cases must leave /dev/null and /dev/full as devices, not replace them with regular
  // files.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A stream buffer that refuses every byte, as a full disk or a closed descriptor would.
class RefusingBuffer : public std::streambuf {
 protected:
  // Returning eof fails single-character writes and a zero count fails bulk writes, so the
  // stream's first output sets its failure state.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Every command that prints fails loudly when standard output takes nothing.
TEST_F(FileFaultTest, AFailedStandardOutputFailsTheCommand) {
  const std::string model = Model(work_ / "m.dv7");
  const std::string text = (work_ / "m.yaml").string();
  ASSERT_EQ(Cli({"export", model, "-o", text}).code, kExitOk);
  const std::string heli = (work_ / "h.dv7").string();
  ASSERT_EQ(Cli({"new", "heli", heli}).code, kExitOk);
  const std::vector<std::vector<std::string>> commands = {
      {"show", model},
      {"list", model},
      {"export", model},
      {"channels", model},
      {"check", model},
      {"diff", heli, text},
      {"export", model, "-o", "-"},
      {"import", text, "-o", "-"},
      {"--help"},
      {"new", "heli", (work_ / "n.dv7").string()},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(::testing::PrintToString(args));
    // With out_failure_reason set, the message carries its text. Without it, the command falls
    // back to "Input/output error".
    for (const bool knows_reason : {true, false}) {
      RefusingBuffer refusing;
      std::ostream out(&refusing);
      std::ostringstream err;
      Output output{out, err, false, {}};
      if (knows_reason) output.out_failure_reason = [] { return "No space left on device"; };
      // Removes n.dv7 left by the previous pass, so "new" does not fail on an existing file
      // instead of on the output.
      fs::remove(work_ / "n.dv7");
      EXPECT_EQ(RunCli(args, output), kExitFailed);
      EXPECT_THAT(err.str(),
                  ::testing::EndsWith(knows_reason ? "Unable to write standard output: No space "
                                                     "left on device\n"
                                                   : "Unable to write standard output: "
                                                     "Input/output error\n"));
    }
  }
}

// The built tool, run with its standard output as given: what a shell does with "> /dev/full",
// ">&-" and ">>".
struct ChildRun {
  int code;
  std::string err;
};

// Runs the built binary rather than RunCli, so the real descriptor 1 and the system's own errors
// are exercised.
ChildRun RunTool(const std::vector<std::string>& args, int stdout_fd) {
  std::vector<std::string> argv_text = {TRIMWELL_CLI_PATH};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers point into argv_text, which must outlive the posix_spawn call.
  for (std::string& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int err_pipe[2];
  EXPECT_EQ(::pipe(err_pipe), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A negative descriptor closes 1 in the child, as ">&-" does. Otherwise the given descriptor
  // becomes standard output.
  if (stdout_fd < 0) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else {
    posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
  }
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  // The child keeps only the write end of the error pipe, on descriptor 2.
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
  pid_t pid = 0;
  EXPECT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(err_pipe[1]);
  ChildRun run{-1, {}};
  char buffer[4096];
  // The error stream is drained before waitpid, so a child that writes much is not left blocked on
  // a full pipe.
  for (ssize_t got; (got = ::read(err_pipe[0], buffer, sizeof buffer)) > 0;) {
    run.err.append(buffer, got);
  }
  ::close(err_pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1 rather than an exit status.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST_F(FileFaultTest, TheToolReportsTheSystemsReasonForAFailedStandardOutput) {
  const std::string model = Model(work_ / "m.dv7");
  // Every write to /dev/full fails with ENOSPC, which gives the expected "No space left on
  // device".
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0) << "the system has no /dev/full";
  struct Case {
    const char* name;
    int fd;
    const char* reason;
  };
  // A closed descriptor 1 fails with EBADF, shown as "Bad file descriptor".
  const Case targets[] = {{"full disk", full, "No space left on device"},
                          {"closed", -1, "Bad file descriptor"}};
  for (const Case& target : targets) {
    for (const char* command : {"show", "list", "export", "channels", "check"}) {
      SCOPED_TRACE(std::string(target.name) + ", " + command);
      const ChildRun run = RunTool({command, model}, target.fd);
      EXPECT_EQ(run.code, kExitFailed);
      // The whole error stream is compared, so the reason must be printed once and nothing else
      // with it.
      EXPECT_EQ(run.err, std::string("Unable to write standard output: ") + target.reason + "\n");
    }
  }
  ::close(full);
}

TEST_F(FileFaultTest, StandardOutputByNameKeepsTheShellsAppend) {
  const std::string model = Model(work_ / "m.dv7");
  const fs::path log = work_ / "log.yaml";
  std::ofstream(log) << "# kept\n";
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "-"}) {
    SCOPED_TRACE(name);
    // O_APPEND stands for the shell's ">>". Each run gets its own freshly opened descriptor.
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
    const ChildRun run = RunTool({"export", model, "-o", name}, fd);
    ::close(fd);
    EXPECT_EQ(run.code, kExitOk) << run.err;
  }
  const std::string text = Cli({"export", model}).out;
  // Four appended exports follow the kept line. Truncating the target or writing from offset 0
  // would lose the earlier content.
  EXPECT_EQ(Text(ReadBytes(log)), "# kept\n" + text + text + text + text);
}

TEST_F(FileFaultTest, FilesAPlainWriteCouldSaveAreSaved) {
  struct Case {
    const char* name;
    std::string file;
    bool close_folder;
  };
  // A read-only folder leaves no room to create a file beside the target. 246 characters plus
  // ".dv7" makes a 250-character name, leaving little room for a longer name derived from it.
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
    // The first entry the folder lists must be the saved file itself.
    EXPECT_EQ(fs::directory_iterator(work_)->path().filename(), c.file) << "nothing left beside it";
    // Restores the folder's write access so the file can be removed and the next case can create
    // its own.
    fs::permissions(work_, fs::perms::owner_all);
    fs::remove(file);
  }
}

TEST(FileNamesTest, NamesOfAnyScriptAreReadWrittenAndShown) {
  TempDir dir;
  // Each name is used as a folder, a model file and a list file. "check" must repeat the path
  // exactly as given.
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
    // The missing file's path appears twice: as the prefix and in the quoted message.
    EXPECT_EQ(Cli({"check", missing}).err, missing + ": File not found: \"" + missing + "\"\n");
  }
}

// A small file system of its own, filled up: the write fails part-way and the old file stays.
TEST_F(FileFaultTest, AFullDiskKeepsTheOldFile) {
  const fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  // Mounting needs root, so other users skip the test. The 64k limit is small enough to fill
  // quickly.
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
    // Writes blocks until a write or flush fails, so the small disk has no free space. The filler
    // is closed at the end of the block.
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  const Snapshot before = Files(disk);
  const CliResult set = Cli({"set", file, "Timer Time=35"});
  const CliResult list = Cli({"list", file, "-o", csv, "--force"});
  const Snapshot after = Files(disk);
  ::umount(disk.c_str());
  EXPECT_EQ(set.code, kExitFailed);
  EXPECT_THAT(set.err, HasSubstr("No space left on device"));
  EXPECT_EQ(list.code, kExitFailed);
  EXPECT_THAT(list.err, HasSubstr("No space left on device"));
  // Both failed commands must leave a.dv7 and the old list.csv byte for byte as they were.
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace trimwell::cli
