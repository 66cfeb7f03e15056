// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_REPORT_MODEL_REPORT_H_
#define TRIMWELL_REPORT_MODEL_REPORT_H_

#include <QDateTime>
#include <QImage>
#include <QString>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "core/model_record.h"
#include "pages/rules/shown_record.h"
#include "report/printed_pages.h"

class QTextDocument;

namespace trimwell {

// The model as a person reads it: the pages the model uses with the captions its rules give them,
// each value as its control shows it, and every curve and D/R pair as a small chart. The HTML
// names the charts "chart-N.png", N counting from 0 in the order of charts.
struct ModelReport {
  QString title;
  QString html;
  std::vector<QImage> charts;
};

// Reads every page the model uses as it shows once its rules have run (ReadModelReport) and lays
// it out. No widget is made, so a window showing the same model keeps its pages, values and what
// they remember. Needs a QGuiApplication; no display.
//
// The record as a file holds it: the values its controls cannot show are marked with what it
// holds.
[[nodiscard]] ModelReport BuildModelReport(const ModelRecord& record, const QString& file_name,
                                           const QDateTime& date);
// The record as the controls show it, and what its file holds where they cannot show that.
[[nodiscard]] ModelReport BuildModelReport(const ModelRecord& shown, const QString& file_name,
                                           const QDateTime& date,
                                           std::span<const rules::ValueNotShown> stored);

// One HTML file with the charts inside it.
[[nodiscard]] QString StandaloneReportHtml(const ModelReport& report);
// A document for printing and PDF, the charts added as its resources.
[[nodiscard]] std::unique_ptr<QTextDocument> ReportDocument(const ModelReport& report);
[[nodiscard]] QByteArray ReportPdf(const ModelReport& report);

// ".pdf" (any case) writes a PDF, every other name HTML. The file is replaced atomically; throws
// FileError with the system's message.
void ExportModelReport(const ModelReport& report, const std::filesystem::path& path);

}  // namespace trimwell

#endif  // TRIMWELL_REPORT_MODEL_REPORT_H_
