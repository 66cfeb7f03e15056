// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Whole-process start of the program against a bare Qt window: the wall time from the spawn of
// the process to the first top-level window the X server maps for it, the moment a user sees
// the window appear. The in-process benchmarks cannot see loading shared libraries, plugins and
// fonts, which is half the start.
//
// Runs by hand under an X display, e.g.
//   Xvfb :84 -screen 0 1366x768x24 &
//   DISPLAY=:84 ./build/bench/start_bench [--runs 9] [--lang en|de|both]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "load_average.h"

// Read by ChildEnvironment, which starts from this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultRuns = 9;
// How long StartToMap waits for a mapped window before giving up on the run.
constexpr auto kMapTimeout = std::chrono::seconds(60);

struct Options {
  int runs = kDefaultRuns;
  std::vector<std::string> languages{"en", "de"};
  std::string program = TRIMWELL_PROGRAM_PATH;
  std::string bare = BARE_WINDOW_PATH;
};

// StartToMap returns either ms or a non-empty error, never both and never neither.
struct Sample {
  std::optional<double> ms;
  std::string error;
};

void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: start_bench [--runs N] [--lang en|de|both] [--program PATH] [--bare PATH]\n"
               "Starts the program and the bare Qt window in turns under $DISPLAY and prints the\n"
               "median time from spawn to the first mapped top-level window (default %d runs\n"
               "each, English and German).\n",
               kDefaultRuns);
}

// Returns nothing for an unknown argument, a flag with no value after it, a language other than
// en, de or both, or a run count below 1; atoi gives 0 for non-numeric text, so "--runs x" is
// rejected. A later flag overrides an earlier one.
std::optional<Options> ParseOptions(int argc, char* argv[]) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (argument == "--help" || argument == "-h") {
      PrintUsage(stdout);
      // Help exits at once, before any display is opened.
      std::exit(EXIT_SUCCESS);
    } else if (argument == "--runs" && has_value) {
      options.runs = std::atoi(argv[++i]);
      if (options.runs < 1) return std::nullopt;
    } else if (argument == "--lang" && has_value) {
      const std::string value = argv[++i];
      if (value == "both") {
        options.languages = {"en", "de"};
      } else if (value == "en" || value == "de") {
        options.languages = {value};
      } else {
        return std::nullopt;
      }
    } else if (argument == "--program" && has_value) {
      options.program = argv[++i];
    } else if (argument == "--bare" && has_value) {
      options.bare = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// A fresh home per run: the settings file, Qt's caches and anything a previous run wrote must
// not make one run start differently from the next.
class FreshHome {
 public:
  FreshHome() {
    // mkdtemp fills in the X's in place; on failure path_ stays empty and ok() reports it.
    std::string pattern = (fs::temp_directory_path() / "start-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~FreshHome() {
    std::error_code ignored;
    // An empty path means nothing was created, so nothing is removed.
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  FreshHome(const FreshHome&) = delete;
  FreshHome& operator=(const FreshHome&) = delete;

  bool ok() const { return !path_.empty(); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::vector<std::string> ChildEnvironment(const fs::path& home) {
  // Each prefix ends with '=', so only that exact variable is dropped, never one that merely
  // starts with the same letters.
  static const char* const kReplaced[] = {
      "HOME=",           "XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "XDG_DATA_HOME=",
      "XDG_STATE_HOME=", "QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR="};
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const bool replaced = std::any_of(std::begin(kReplaced), std::end(kReplaced),
                                      [&](const char* name) { return text.starts_with(name); });
    if (!replaced) environment.emplace_back(text);
  }
  // Every dropped variable is added back pointing into the fresh home; with a home of
  // /tmp/start-bench-XXXXXX, XDG_CONFIG_HOME becomes /tmp/start-bench-XXXXXX/.config.
  environment.push_back("HOME=" + home.string());
  environment.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
  environment.push_back("XDG_CACHE_HOME=" + (home / ".cache").string());
  environment.push_back("XDG_DATA_HOME=" + (home / ".local/share").string());
  environment.push_back("XDG_STATE_HOME=" + (home / ".local/state").string());
  environment.push_back("XDG_RUNTIME_DIR=" + home.string());
  // A developer's offscreen setting would start a window that is never mapped.
  environment.push_back("QT_QPA_PLATFORM=xcb");
  return environment;
}

// Reads the window's _NET_WM_PID as one 32-bit CARDINAL. A window without that property, or with a
// reply of any other format or length, gives nothing, which never equals a spawned pid.
std::optional<pid_t> WindowPid(xcb_connection_t* connection, xcb_window_t window,
                               xcb_atom_t pid_atom) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, window, pid_atom, XCB_ATOM_CARDINAL, 0, 1);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  if (reply == nullptr) return std::nullopt;
  std::optional<pid_t> pid;
  // Length is in bytes: one 32-bit item is 4.
  if (reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
    pid = static_cast<pid_t>(*static_cast<const uint32_t*>(xcb_get_property_value(reply)));
  }
  // xcb replies are malloc'd and must be released with free.
  std::free(reply);
  return pid;
}

// At most the first 2000 characters of the child's log, for error messages; empty if the file
// cannot be read.
std::string ReadSome(const fs::path& file) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.size() > 2000) text.resize(2000);
  return text;
}

class Display {
 public:
  Display() = default;
  ~Display() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
  }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool Open(std::string* error) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
      *error =
          "no X display: DISPLAY is not set. Start one, e.g.\n"
          "  Xvfb :84 -screen 0 1366x768x24 &\n"
          "and run again with DISPLAY=:84.";
      return false;
    }
    // A null name makes xcb read DISPLAY itself. xcb returns a connection object even when it
    // fails; it is still disconnected by the destructor.
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) {
      *error = std::string("cannot connect to the X display '") + name + "'";
      return false;
    }
    // The first screen's root window.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // Substructure notification on the root delivers a MapNotify for each child of the root, that
    // is for each top-level window.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    // The checked request makes a refusal show up here rather than as a silent lack of events
    // later.
    if (xcb_generic_error_t* failure = xcb_request_check(connection_, selected)) {
      std::free(failure);
      *error = "cannot watch the root window of the X display";
      return false;
    }
    // The length excludes the terminating null.
    const char kPidName[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, sizeof kPidName - 1, kPidName), nullptr);
    if (atom == nullptr) {
      *error = "cannot look up _NET_WM_PID on the X display";
      return false;
    }
    pid_atom_ = atom->atom;
    std::free(atom);
    return true;
  }

  // Maps from earlier runs' windows must not be taken for this run's.
  void Drain() {
    // Flushing first sends any queued requests before the pending events are thrown away.
    xcb_flush(connection_);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
  }

  // One start: spawn, wait for the first top-level window of that process to be mapped, kill.
  Sample StartToMap(const std::string& program, const std::vector<std::string>& arguments) {
    Sample sample;
    FreshHome home;
    if (!home.ok()) {
      sample.error = "cannot create a temporary home folder";
      return sample;
    }
    // The log lives in the fresh home and is removed with it at the end of the run.
    const fs::path output = home.path() / "output.log";
    std::vector<std::string> environment = ChildEnvironment(home.path());
    std::vector<char*> envp;
    // The pointers refer into environment's strings, which must stay alive until the spawn is
    // done.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> argument_texts{program};
    argument_texts.insert(argument_texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argument_texts) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdout goes to the log first, and stderr is then made a copy of it; the actions run in this
    // order, so both streams land in the same file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    // Drained immediately before the clock starts, so only maps that happen after the spawn are
    // examined.
    Drain();
    pid_t pid = 0;
    // Taken before the spawn, so the time spawning itself takes is counted.
    const Clock::time_point spawned = Clock::now();
    const int spawn_error =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawn_error != 0) {
      sample.error = "cannot start " + program + ": " + std::strerror(spawn_error);
      return sample;
    }

    const int fd = xcb_get_file_descriptor(connection_);
    while (!sample.ms && sample.error.empty()) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The time is taken as each event is read, not when the loop started polling.
        const Clock::time_point seen = Clock::now();
        // The top bit marks events sent by another client; masking it keeps those from being
        // missed as MapNotify.
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
          const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
          // Tooltips and menus are override-redirect; the window a user waits for is not.
          if (map->event == root_ && map->override_redirect == 0 && !sample.ms &&
              WindowPid(connection_, map->window, pid_atom_) == pid) {
            sample.ms = std::chrono::duration<double, std::milli>(seen - spawned).count();
          }
        }
        std::free(event);
      }
      if (sample.ms) break;
      if (xcb_connection_has_error(connection_) != 0) {
        sample.error = "lost the connection to the X display";
        break;
      }
      int status = 0;
      // WNOHANG reaps an exited child without blocking; pid is cleared so it is not killed below.
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = 0;
        sample.error = program + " ended before it mapped a window (" +
                       (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                          : "signal " + std::to_string(WTERMSIG(status))) +
                       "); its output:\n" + ReadSome(output);
        break;
      }
      if (Clock::now() - spawned > kMapTimeout) {
        sample.error = program + " mapped no window within 60 s; its output:\n" + ReadSome(output);
        break;
      }
      pollfd wait_for{fd, POLLIN, 0};
      // Waits at most 20 ms for X traffic, so the child's exit and the timeout are checked at
      // least that often.
      poll(&wait_for, 1, 20);
    }
    // The child is killed once timed, and reaped so that it is gone before the next start.
    if (pid != 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    return sample;
  }

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  xcb_atom_t pid_atom_ = XCB_NONE;
};

struct Summary {
  double median = 0;
  double low = 0;
  double high = 0;
};

// Needs at least one value; main only calls it after every run succeeded and runs is at least 1.
// For 30, 10, 40, 20 the sorted list is 10, 20, 30, 40, giving a median of (20 + 30) / 2 = 25, a
// low of 10 and a high of 40.
Summary Summarize(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

std::string Describe(const Summary& summary) {
  char text[96];
  std::snprintf(text, sizeof text, "%7.1f ms  (%.1f to %.1f)", summary.median, summary.low,
                summary.high);
  return text;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    PrintUsage(stderr);
    return 2;
  }
  Display display;
  std::string error;
  if (!display.Open(&error)) {
    std::fprintf(stderr, "start_bench: %s\n", error.c_str());
    return 2;
  }

  std::printf("spawn to first mapped top-level window, %d runs each, interleaved\n", options->runs);
  std::printf("program: %s\nbare Qt: %s\n", options->program.c_str(), options->bare.c_str());
  std::printf("load average before: %s\n", LoadAverage().c_str());
  std::fflush(stdout);

  bool failed = false;
  for (const std::string& language : options->languages) {
    // Only the program gets the language; the bare window is started with no arguments.
    const std::vector<std::string> program_arguments{"--lang", language};
    std::vector<double> program_ms;
    std::vector<double> bare_ms;
    // The first start of each reads its libraries from disk; that is not what is compared.
    for (int run = -1; run < options->runs && !failed; ++run) {
      const Sample program = display.StartToMap(options->program, program_arguments);
      const Sample bare = display.StartToMap(options->bare, {});
      // Both samples are checked, so an error in each is printed before the loop stops.
      for (const Sample* sample : {&program, &bare}) {
        if (!sample->error.empty()) {
          std::fprintf(stderr, "start_bench: %s\n", sample->error.c_str());
          failed = true;
        }
      }
      if (failed || run < 0) continue;
      // Reaching here means neither sample has an error, and StartToMap then always set ms.
      program_ms.push_back(*program.ms);
      bare_ms.push_back(*bare.ms);
    }
    if (failed) break;
    const Summary program = Summarize(program_ms);
    const Summary bare = Summarize(bare_ms);
    std::printf("%s  program %s\n", language.c_str(), Describe(program).c_str());
    std::printf("%s  bare Qt %s\n", language.c_str(), Describe(bare).c_str());
    // Above 1 means the program takes longer than the bare window to show its first window.
    std::printf("%s  ratio of medians %.2f\n", language.c_str(), program.median / bare.median);
    std::fflush(stdout);
  }
  std::printf("load average after: %s\n", LoadAverage().c_str());
  return failed ? 1 : 0;
}
