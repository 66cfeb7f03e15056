// trimwell-cli report: the window's printable report of a model, made on the offscreen platform.

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "binding/file_names.h"
#include "cli/cli.h"
#include "cli/model_io.h"
#include "core/atomic_file.h"
#include "report/model_report.h"

namespace trimwell::cli {
namespace {

constexpr std::string_view kReportHelp =
    "Usage: trimwell-cli report FILE -o OUT.html|OUT.pdf\n"
    "\n"
    "Writes the model as a person reads it: the pages the model uses with their captions, each\n"
    "value as the window shows it, and every curve and D/R pair as a small chart; the same report\n"
    "as the window's File > Export report. OUT ending in .pdf gets a PDF, any other name HTML.\n"
    "Needs no display.\n";

// The offscreen platform's notes about window hints mean nothing on a command line; only
// critical messages get through while the report is made.
class QuietQtMessages {
 public:
  QuietQtMessages() : previous_(qInstallMessageHandler(&Filter)) {}
  ~QuietQtMessages() { qInstallMessageHandler(previous_); }
  QuietQtMessages(const QuietQtMessages&) = delete;
  QuietQtMessages& operator=(const QuietQtMessages&) = delete;

 private:
  static void Filter(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "%s\n", qPrintable(message));
  }
  QtMessageHandler previous_;
};

// The widgets need an application; a command line has no display, so it gets the offscreen one.
std::unique_ptr<QApplication> EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "trimwell-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

int RunReport(std::span<const std::string> args, Output& output) {
  std::optional<std::filesystem::path> file;
  std::optional<std::filesystem::path> out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 >= args.size()) throw UsageError("-o needs a value");
      out = args[++i];
    } else if (args[i].size() > 1 && args[i].front() == '-') {
      throw UsageError("unknown option \"" + args[i] + "\"");
    } else if (file) {
      throw UsageError("only one FILE can be reported");
    } else {
      file = args[i];
    }
  }
  if (!file) throw UsageError("FILE is missing");
  if (!out) throw UsageError("-o OUT is missing");
  const std::optional<ModelRecord> record = LoadOrReport(*file, output);
  if (!record) return kExitFailed;

  const QuietQtMessages quiet;
  const std::unique_ptr<QApplication> application = EnsureApplication();
  const QString file_name = FromPath(*file);
  const ModelReport report =
      BuildModelReport(*record, QFileInfo(file_name).fileName(), QDateTime::currentDateTime());
  try {
    ExportModelReport(report, *out);
  } catch (const FileError& error) {
    output.err << error.what() << '\n';
    return kExitFailed;
  }
  return kExitOk;
}

constexpr std::array kReportCommands{
    Command{"report", "write a printable report of a model file as HTML or PDF", kReportHelp,
            RunReport},
};

}  // namespace

std::span<const Command> ReportCommands() { return kReportCommands; }

}  // namespace trimwell::cli
