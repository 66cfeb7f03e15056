// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// trimwell-cli report: the window's printable report of a model, made on the offscreen platform.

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

constexpr std::string_view kReportHelp =
    "Usage: trimwell-cli report FILE -o OUT.html|OUT.pdf [--force]\n"
    "\n"
    "Writes the model as a person reads it: the pages the model uses with their captions, each\n"
    "value as the window shows it, and every curve and D/R pair as a small chart; the same report\n"
    "as the window's File > Export report. OUT ending in .pdf gets a PDF, any other name HTML.\n"
    "Needs no display.\n"
    "\n"
    "  -o OUT     a new file, or an existing one with --force (replaced atomically); a FIFO or\n"
    "             device is written as it is; never FILE itself. \"-\" is standard output (HTML)\n"
    "  --force    replace OUT when it exists\n"
    "  --         end of options: a following name starting with \"-\" is a file\n"
    "\n"
    "FILE \"-\" is read from standard input.\n";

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
  if (!MayWriteOrReport(*out, parsed.operands, parsed.Has("--force"), output)) return kExitFailed;
  const std::optional<ModelRecord> record = LoadOrReport(file, output);
  if (!record) return kExitFailed;

  const QuietQtMessages quiet;
  const std::unique_ptr<QGuiApplication> application = EnsureApplication();
  const QString file_name =
      IsStandardStream(file) ? QStringLiteral("-") : FromPath(PathFromText(file));
  const ModelReport report =
      BuildModelReport(*record, QFileInfo(file_name).fileName(), QDateTime::currentDateTime());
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
    Command{"report", "write a printable report of a model file as HTML or PDF", kReportHelp,
            RunReport},
};

}  // namespace

std::span<const Command> ReportCommands() { return kReportCommands; }

}  // namespace trimwell::cli
