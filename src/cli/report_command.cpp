// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// trimwell-cli report: the window's printable report of a model, made on the offscreen platform.
// Run in-process by trimwell-cli-report and by the tests; trimwell-cli itself hands the command
// to trimwell-cli-report (report_launcher.cpp).

#include "cli/report_command.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "binding/file_names.h"
#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/model_io.h"
#include "cli/offscreen_application.h"
#include "core/atomic_file.h"
#include "report/model_report.h"

namespace trimwell::cli {
namespace {

// The extension is compared without regard to letter case, so OUT.PDF gets a PDF. A name with any
// other extension, or with none, gets HTML.
bool IsPdfName(const std::string& name) {
  return FromPath(PathFromText(name).extension())
             .compare(QLatin1String(".pdf"), Qt::CaseInsensitive) == 0;
}

int RunReport(std::span<const std::string> args, Output& output) {
  constexpr OptionSpec kOptions[] = {{"-o", true}, {"--force"}};
  const ParsedArguments parsed = ParseArguments(args, kOptions);
  if (parsed.operands.empty()) throw UsageError("FILE is missing");
  if (parsed.operands.size() > 1) throw UsageError("only one FILE can be reported");
  const std::string& file = parsed.operands[0];
  const std::optional<std::string> out = parsed.Value("-o");
  if (!out) throw UsageError("-o OUT is missing");
  // The output is checked before FILE is read, and FILE is passed as an input, so "-o" naming FILE
  // itself is refused before anything is opened.
  if (!MayWriteOrReport(*out, parsed.operands, parsed.Has("--force"), output)) return kExitFailed;
  const std::optional<ModelRecord> record = LoadOrReport(file, output);
  if (!record) return kExitFailed;

  // quiet is built before application, so it is destroyed after it. Messages from the
  // application's teardown are therefore still filtered.
  const QuietQtMessages quiet;
  const std::unique_ptr<QGuiApplication> application = EnsureApplication();
  // Standard input is named "-" in the report. A file is named by its last path part only, as
  // QFileInfo::fileName gives it.
  const QString file_name =
      IsStandardStream(file) ? QStringLiteral("-") : FromPath(PathFromText(file));
  const ModelReport report =
      BuildModelReport(*record, QFileInfo(file_name).fileName(), QDateTime::currentDateTime());
  // The PDF goes out as raw bytes. Any other name gets the HTML as a std::string from toStdString,
  // which is UTF-8.
  if (IsPdfName(*out)) {
    const QByteArray bytes = ReportPdf(report);
    return WriteOrReport(
               *out, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
               output)
               ? kExitOk
               : kExitFailed;
  }
  return WriteOrReport(*out, StandaloneReportHtml(report).toStdString(), output) ? kExitOk
                                                                                 : kExitFailed;
}

constexpr std::array kReportCommands{
    Command{"report", kReportSummary, kReportHelp, RunReport},
};

}  // namespace

std::span<const Command> ReportCommands() { return kReportCommands; }

}  // namespace trimwell::cli
