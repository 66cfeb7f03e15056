// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_LINK_SIMULATOR_PROCESS_H_
#define TRIMWELL_TESTS_LINK_SIMULATOR_PROCESS_H_

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// posix_spawn takes the environment explicitly, so the parent's environ is passed through.
extern char** environ;

namespace trimwell::testing {

// trimwell-txsim running as a child process. Its port path is read from its first output line;
// its log (standard error) is collected on demand. The process is killed when this object goes,
// whatever state the test left it in.
class SimulatorProcess {
 public:
  // All three pipes are close-on-exec. The dup2 actions give the child new copies on its standard
  // descriptors, and dup2 clears that flag on the copy, so only those ends survive into the child.
  explicit SimulatorProcess(const std::vector<std::string>& options, bool keep_log = true) {
    std::array<int, 2> input{};
    std::array<int, 2> output{};
    std::array<int, 2> log{};
    if (pipe2(input.data(), O_CLOEXEC) != 0 || pipe2(output.data(), O_CLOEXEC) != 0 ||
        pipe2(log.data(), O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe2 failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // Without keep_log, the write end of the log pipe never reaches the child and is closed below.
    // The log pipe then hits end of file at once, and no log text is ever collected.
    if (keep_log) {
      posix_spawn_file_actions_adddup2(&actions, log[1], STDERR_FILENO);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // posix_spawn does no PATH search, so argv[0] must be the full program path.
    std::vector<std::string> args{TRIMWELL_TXSIM_PATH};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // argv points into the strings in args, so args must stay alive until posix_spawn returns.
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the child's ends. Without this, end of file on output or log would never
    // be seen after the child exits.
    close(input[0]);
    close(output[1]);
    close(log[1]);
    input_fd_ = input[1];
    output_fd_ = output[0];
    log_fd_ = log[0];
    // pid_ is cleared first, so Stop only closes the descriptors and sends no signal.
    if (spawned != 0) {
      pid_ = -1;
      Stop();
      throw std::runtime_error("cannot start " + args[0]);
    }
    // Construction blocks until the first output line arrives, for at most ten seconds.
    port_ = ReadPortLine();
  }

  ~SimulatorProcess() { Stop(); }
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;

  [[nodiscard]] const std::string& port() const { return port_; }

  // Everything the simulator logged so far.
  [[nodiscard]] const std::string& Log() {
    // With a zero bound and no wanted text, this reads whatever is ready and returns as soon as
    // poll finds nothing more.
    DrainLog(std::chrono::milliseconds::zero(), {});
    return log_;
  }

  // Waits, within the bound, until the log holds text (the simulator may finish its side of a
  // transfer after the program has already returned).
  bool WaitForLog(std::string_view text,
                  std::chrono::milliseconds bound = std::chrono::milliseconds(5000)) {
    return DrainLog(bound, text);
  }

 private:
  // Reading one byte at a time keeps anything after the newline unread. The remaining time is
  // recomputed for each byte, so the ten seconds cover the whole line. A timeout, end of file or
  // read error kills the child before throwing. Only the final '\n' is stripped.
  std::string ReadPortLine() {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.empty() || line.back() != '\n') {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd entry{output_fd_, POLLIN, 0};
      char c = 0;
      if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0 ||
          read(output_fd_, &c, 1) != 1) {
        Stop();
        throw std::runtime_error("the simulator printed no port");
      }
      line.push_back(c);
    }
    line.pop_back();
    return line;
  }

  // Returns true once wanted appears in the collected log. With empty wanted, it drains until poll
  // times out or end of file and then returns true. A negative remaining time is clamped to zero,
  // so a late pass still polls without blocking.
  bool DrainLog(std::chrono::milliseconds bound, std::string_view wanted) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
      if (!wanted.empty() && log_.find(wanted) != std::string::npos) {
        return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd entry{log_fd_, POLLIN, 0};
      if (log_fd_ < 0 ||
          poll(&entry, 1, static_cast<int>(std::max<long long>(0, left.count()))) <= 0) {
        return wanted.empty();
      }
      std::array<char, 4096> chunk{};
      const ssize_t n = read(log_fd_, chunk.data(), chunk.size());
      if (n <= 0) {
        return wanted.empty() || log_.find(wanted) != std::string::npos;
      }
      log_.append(chunk.data(), static_cast<std::size_t>(n));
    }
  }

  // Stop can be called more than once, because the pid and every descriptor are reset to -1.
  // waitpid after SIGKILL reaps the child, so it does not linger as a zombie.
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    for (int* fd : {&input_fd_, &output_fd_, &log_fd_}) {
      if (*fd >= 0) {
        close(*fd);
        *fd = -1;
      }
    }
  }

  pid_t pid_ = -1;
  int input_fd_ = -1;
  int output_fd_ = -1;
  int log_fd_ = -1;
  std::string port_;
  std::string log_;
};

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_LINK_SIMULATOR_PROCESS_H_
