// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/file_reading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/atomic_file.h"
#include "support/temp_dir.h"

namespace trimwell {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Checks that whole inputs are read under a byte limit. ReadFileOrStream is tried on pipes, FIFOs,
// files, folders and missing paths, ReadStandardInput on a piped or closed standard input, and
// ReadRegularFile on a FIFO, which it refuses. FilledPipe feeds a pipe from a thread so the reader
// sees end of file once the text is written, and PipedStandardInput puts that pipe on descriptor 0
// and restores it afterwards. A failed outcome leaves bytes empty, while a folder or a failed read
// throws FileError.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A pipe whose write end is filled and closed by a thread, as a writing process would.
class FilledPipe {
 public:
  explicit FilledPipe(std::string text) {
    EXPECT_EQ(::pipe(fds_), 0);
    // The writer runs on its own thread because a text larger than the pipe's buffer would block
    // in write until the reader drains it; closing the write end is what gives the reader end of
    // file.
    writer_ = std::thread([fd = fds_[1], text = std::move(text)] {
      // Short writes are enough here: the texts are small and the reader takes them all.
      EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
      ::close(fd);
    });
  }
  ~FilledPipe() {
    // Joining first makes sure the writer has finished and closed its end before the read end is
    // closed.
    writer_.join();
    ::close(fds_[0]);
  }
  [[nodiscard]] int read_end() const { return fds_[0]; }
  // The /dev/fd path lets the path-based reader open this same pipe.
  [[nodiscard]] fs::path name() const { return "/dev/fd/" + std::to_string(fds_[0]); }

 private:
  int fds_[2] = {-1, -1};
  std::thread writer_;
};

// Standard input is the read end of a pipe while this lives.
class PipedStandardInput {
 public:
  explicit PipedStandardInput(std::string text) : pipe_(std::move(text)) {
    // Descriptor 0 is duplicated before dup2 replaces it with the pipe's read end, so the
    // destructor can put it back. The destructor's body restores it before pipe_ is destroyed, so
    // fd 0 is off the pipe before the pipe's read end is closed.
    saved_ = ::dup(0);
    ::dup2(pipe_.read_end(), 0);
  }
  ~PipedStandardInput() {
    ::dup2(saved_, 0);
    ::close(saved_);
  }

 private:
  FilledPipe pipe_;
  int saved_;
};

TEST(FileOrStreamTest, PipesAreReadToTheEndWithinTheLimit) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t limit;
    ReadOutcome outcome;
  };
  // Exactly the limit is still Read, and one byte over is TooLarge.
  const Case cases[] = {
      {"shorter than the limit", "model: text\n", 64, ReadOutcome::Read},
      {"exactly the limit", std::string(64, 'x'), 64, ReadOutcome::Read},
      {"one byte too many", std::string(65, 'x'), 64, ReadOutcome::TooLarge},
      {"far too many", std::string(40000, 'x'), 64, ReadOutcome::TooLarge},
      {"empty", "", 64, ReadOutcome::Read},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool standard_input : {false, true}) {
      SCOPED_TRACE(standard_input ? "standard input" : "/dev/fd/N");
      FileContent content;
      if (standard_input) {
        // It is scoped to the branch, so standard input is restored before the next case.
        const PipedStandardInput input(c.text);
        content = ReadStandardInput(c.limit);
      } else {
        const FilledPipe pipe(c.text);
        content = ReadFileOrStream(pipe.name(), c.limit);
      }
      EXPECT_EQ(content.outcome, c.outcome);
      EXPECT_EQ(content.bytes,
                c.outcome == ReadOutcome::Read ? Bytes(c.text) : std::vector<std::uint8_t>{});
    }
  }
}

TEST(FileOrStreamTest, AFifoIsReadOnceItsWriterComes) {
  TempDir dir;
  const fs::path fifo = dir / "model.yaml";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for reading waits for a writer, so the writer is started on another thread
  // before the read.
  std::thread writer([&] { WriteFileAtomically(fifo, "from the writer"); });
  const FileContent content = ReadFileOrStream(fifo, 100);
  writer.join();
  EXPECT_EQ(content.outcome, ReadOutcome::Read);
  EXPECT_EQ(content.bytes, Bytes("from the writer"));
  // The window's reader refuses the same FIFO at once, without a writer.
  EXPECT_EQ(ReadRegularFile(fifo, 100).outcome, ReadOutcome::NotRegular);
}

TEST(FileOrStreamTest, FilesAndFoldersAreReadAsTheRegularReaderReadsThem) {
  TempDir dir;
  WriteFileAtomically(dir / "a.dv7", "12345");
  fs::create_directory(dir / "folder");
  EXPECT_EQ(ReadFileOrStream(dir / "a.dv7", 5).bytes, Bytes("12345"));
  // A limit of 4 on the five-byte file is TooLarge. A missing file is reported as an outcome,
  // while a folder throws with the system's text.
  EXPECT_EQ(ReadFileOrStream(dir / "a.dv7", 4).outcome, ReadOutcome::TooLarge);
  EXPECT_EQ(ReadFileOrStream(dir / "gone.dv7", 5).outcome, ReadOutcome::NotFound);
  EXPECT_THAT([&] { static_cast<void>(ReadFileOrStream(dir / "folder", 5)); },
              ::testing::ThrowsMessage<FileError>(::testing::HasSubstr("Is a directory")));
}

TEST(FileOrStreamTest, AFailedReadOfStandardInputSaysSo) {
  // With descriptor 0 closed the read fails with EBADF, whose text ends the message; the saved
  // copy puts standard input back afterwards.
  const int saved = ::dup(0);
  ::close(0);
  EXPECT_THAT([] { static_cast<void>(ReadStandardInput(10)); },
              ::testing::ThrowsMessage<FileError>(
                  ::testing::StrEq("Unable to read standard input: Bad file descriptor")));
  ::dup2(saved, 0);
  ::close(saved);
}

}  // namespace
}  // namespace trimwell
