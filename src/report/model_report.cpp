// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "report/model_report.h"

#include <QBuffer>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <utility>

#include "binding/window_texts.h"
#include "core/atomic_file.h"
#include "report/report_contents.h"

namespace trimwell {
namespace {

// A width attribute is written only for a positive width_percent. A disabled value gets class
// "off", which kStyle greys. The text is HTML-escaped.
QString Cell(const ReportValue& value, const QString& text, int width_percent = 0) {
  return QStringLiteral("<td%1%2>%3</td>")
      .arg(width_percent > 0 ? QStringLiteral(" width=\"%1%\"").arg(width_percent) : QString(),
           value.enabled ? QString() : QStringLiteral(" class=\"off\""), text.toHtmlEscaped());
}

// Two columns of caption and value across the page, read down the left one first.
QString ValuesHtml(const std::vector<ReportValue>& values) {
  if (values.empty()) return {};
  QString html = QStringLiteral(
      "<table class=\"values\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n");
  // The number of rows is rounded up. For example, 5 values give 3 rows: row 0 holds values 0 and
  // 3, row 1 holds 1 and 4, and row 2 holds 2 and an empty pair. The widths 32 + 16 + 4 + 32 + 16
  // add up to 100%.
  const std::size_t rows = (values.size() + 1) / 2;
  for (std::size_t row = 0; row < rows; ++row) {
    html += QStringLiteral("<tr>");
    for (std::size_t index : {row, row + rows}) {
      if (index != row) html += QStringLiteral("<td class=\"gap\" width=\"4%\"></td>");
      if (index < values.size()) {
        html += Cell(values[index], values[index].caption, 32) +
                Cell(values[index], values[index].value, 16);
      } else {
        html += QStringLiteral("<td width=\"32%\"></td><td width=\"16%\"></td>");
      }
    }
    html += QStringLiteral("</tr>\n");
  }
  return html + QStringLiteral("</table>\n");
}

// A curve's points as columns, whether each is used over its value.
QString PointsHtml(const ReportChart& chart) {
  // A chart without points adds no table here, and ChartsHtml then treats it as a small chart.
  if (chart.points.empty()) return {};
  QString names = QStringLiteral("<tr><th></th>");
  QString used =
      QStringLiteral("<tr><td class=\"label\">%1</td>").arg(chart.used_heading.toHtmlEscaped());
  QString values =
      QStringLiteral("<tr><td class=\"label\">%1</td>").arg(chart.value_heading.toHtmlEscaped());
  for (const ReportPoint& point : chart.points) {
    names += QStringLiteral("<th>%1</th>").arg(point.name.toHtmlEscaped());
    used += Cell(point.used, point.used.value);
    values += Cell(point.value, point.value.value);
  }
  return QStringLiteral(
             "<table class=\"points\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n") +
         names + QStringLiteral("</tr>\n") + used + QStringLiteral("</tr>\n") + values +
         QStringLiteral("</tr>\n</table>\n");
}

// The caption over the chart, and beside the chart what its block holds.
QString ChartHtml(const ReportChart& chart) {
  QString rest;
  for (const ReportValue& value : chart.values) {
    rest += QStringLiteral("<tr>") + Cell(value, value.caption) + Cell(value, value.value) +
            QStringLiteral("</tr>\n");
  }
  if (!rest.isEmpty()) {
    rest = QStringLiteral("<table class=\"block\" cellspacing=\"0\" cellpadding=\"2\">\n") + rest +
           QStringLiteral("</table>\n");
  }
  // The image is named chart-N.png, with N taken from chart.image. StandaloneReportHtml and
  // ReportDocument resolve that name by the chart's index in report.charts, so the two must agree.
  return QStringLiteral(
             "<table class=\"chart\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n"
             "<tr><td class=\"caption\" colspan=\"2\">%1</td></tr>\n"
             "<tr><td width=\"1\"><img src=\"chart-%2.png\" alt=\"%1\"></td>\n<td>")
             .arg(chart.caption.toHtmlEscaped(), QString::number(chart.image)) +
         PointsHtml(chart) + rest + QStringLiteral("</td></tr>\n</table>\n");
}

// A curve's chart takes a row of its own, its table spread over what the chart leaves; smaller
// charts share rows. Each row is a table of its own, so that print can keep it on one page.
constexpr int kSmallChartsPerRow = 3;

// Traced example: small, small, wide and four small charts give the rows [s, s], [w], [s, s, s]
// and [s].
QString ChartsHtml(const std::vector<ReportChart>& charts) {
  QString html;
  QString row;
  int in_row = 0;
  const auto end_row = [&] {
    // An empty row writes nothing, so the calls before a wide chart, after it and at the end never
    // emit an empty table.
    if (in_row == 0) return;
    html +=
        QStringLiteral(
            "<table class=\"charts\" width=\"100%\" cellspacing=\"0\" cellpadding=\"4\"><tr>\n") +
        row + QStringLiteral("</tr></table>\n");
    row.clear();
    in_row = 0;
  };
  for (const ReportChart& chart : charts) {
    const bool wide = !chart.points.empty();
    if (wide || in_row == kSmallChartsPerRow) end_row();
    // Small charts take 33% each, since 100 / 3 is integer division.
    row += QStringLiteral("<td width=\"%1%\">").arg(wide ? 100 : 100 / kSmallChartsPerRow) +
           ChartHtml(chart) + QStringLiteral("</td>\n");
    ++in_row;
    if (wide) end_row();
  }
  end_row();
  return html;
}

QString SectionsHtml(const std::vector<ReportSection>& sections) {
  QString html;
  for (const ReportSection& section : sections) {
    // The heading level comes from section.level; kStyle sizes levels 1 to 5.
    html += QStringLiteral("<h%1>%2</h%1>\n")
                .arg(QString::number(section.level), section.heading.toHtmlEscaped());
    html += ValuesHtml(section.values);
    html += ChartsHtml(section.charts);
  }
  return html;
}

constexpr char kStyle[] =
    "body { font-family: sans-serif; font-size: 10pt; color: black; background: white; }\n"
    "h1 { font-size: 16pt; } h2 { font-size: 14pt; margin-top: 16px; }\n"
    "h3 { font-size: 12pt; } h4 { font-size: 11pt; } h5 { font-size: 10pt; }\n"
    "table.values td { border-bottom: 1px solid #ccc; }\n"
    "table.values td.gap { border-bottom: none; }\n"
    "table.chart { font-size: 9pt; }\n"
    "td.caption { font-weight: bold; }\n"
    "table.points th { font-weight: normal; text-align: right; white-space: nowrap; }\n"
    "table.points td { text-align: right; border-bottom: 1px solid #ccc; }\n"
    "table.points td.label { text-align: left; }\n"
    ".off { color: #999; }\n";

}  // namespace

ModelReport BuildModelReport(const ModelRecord& record, const QString& file_name,
                             const QDateTime& date) {
  // This overload finds the values the controls cannot show from the record itself.
  return BuildModelReport(record, file_name, date, rules::ValuesNotShown(record));
}

ModelReport BuildModelReport(const ModelRecord& shown, const QString& file_name,
                             const QDateTime& date, std::span<const rules::ValueNotShown> stored) {
  ReportContents contents = ReadModelReport(shown, stored);
  ModelReport report;
  // The title names the model only when the record yields a model name.
  report.title = contents.model_name.isEmpty()
                     ? Tr(TextId::kReportTitle)
                     : FormatText(Tr(TextId::kReportTitleNamed), contents.model_name);
  // The charts move into the report, and its HTML refers to them by their index in this vector.
  report.charts = std::move(contents.charts);

  QString head;
  head += QStringLiteral("<h1>%1</h1>\n").arg(report.title.toHtmlEscaped());
  head += QStringLiteral("<table class=\"header\" cellspacing=\"0\" cellpadding=\"2\">\n");
  const auto line = [&head](TextId caption, const QString& value) {
    head += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>\n")
                .arg(Tr(caption).toHtmlEscaped(), value.toHtmlEscaped());
  };
  // A report of an unsaved record shows the not-saved text in place of a file name.
  line(TextId::kReportFile, file_name.isEmpty() ? Tr(TextId::kReportNotSaved) : file_name);
  line(TextId::kReportModelName, contents.model_name);
  line(TextId::kReportModelType, contents.model_type);
  // The date uses the default locale's short format.
  line(TextId::kReportDate, QLocale().toString(date, QLocale::ShortFormat));
  head += QStringLiteral("</table>\n");

  report.html = QStringLiteral(
                    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>%1</title>\n"
                    "<style>\n%2</style></head>\n<body>\n")
                    .arg(report.title.toHtmlEscaped(), QLatin1String(kStyle)) +
                head + SectionsHtml(contents.sections) + QStringLiteral("</body></html>\n");
  return report;
}

// Each chart is encoded as PNG and inlined as base64 data in place of its chart-N.png reference,
// so the HTML needs no files beside it. A chart whose name appears nowhere in the HTML changes
// nothing.
QString StandaloneReportHtml(const ModelReport& report) {
  QString html = report.html;
  for (std::size_t i = 0; i < report.charts.size(); ++i) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    report.charts[i].save(&buffer, "PNG");
    html.replace(QStringLiteral("src=\"chart-%1.png\"").arg(i),
                 QStringLiteral("src=\"data:image/png;base64,%1\"")
                     .arg(QString::fromLatin1(png.toBase64())));
  }
  return html;
}

std::unique_ptr<QTextDocument> ReportDocument(const ModelReport& report) {
  auto document = std::make_unique<QTextDocument>();
  // The charts are registered under the same names the HTML uses before setHtml, so the document
  // finds its images as it lays out.
  for (std::size_t i = 0; i < report.charts.size(); ++i) {
    document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart-%1.png").arg(i)),
                          report.charts[i]);
  }
  document->setHtml(report.html);
  return document;
}

QByteArray ReportPdf(const ModelReport& report) {
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Trimwell"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The page is A4 at 300 dpi with zero writer margins; PrintReportDocument lays out the page
    // from there.
    writer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    writer.setResolution(300);
    const std::unique_ptr<QTextDocument> document = ReportDocument(report);
    PrintReportDocument(*document, writer);
  }
  return pdf;
}

void ExportModelReport(const ModelReport& report, const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  // Only an extension of exactly ".pdf", in any letter case, gives a PDF. For example,
  // "report.PDF" gives a PDF, while "report.htm" or a path with no extension gives standalone
  // HTML.
  const bool pdf = extension.size() == 4 && QString::fromStdString(extension).compare(
                                                QLatin1String(".pdf"), Qt::CaseInsensitive) == 0;
  if (pdf) {
    const QByteArray bytes = ReportPdf(report);
    WriteFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } else {
    // toStdString gives UTF-8, which matches the charset the HTML head declares.
    WriteFileAtomically(path, std::string_view(StandaloneReportHtml(report).toStdString()));
  }
}

}  // namespace trimwell
