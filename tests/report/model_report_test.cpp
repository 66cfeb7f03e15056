// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The printable report, read from a page set of its own: every program mixer in use with its own
// settings, every chart on paper, captions as the pages head their controls, each curve's points as
// one table, and pages that part nothing that belongs together.

#include "report/model_report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "binding/page_set.h"
#include "binding/window_text_walk.h"
#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "core/value_codec.h"
#include "pages/curve_preview.h"
#include "pages/palette_colours.h"
#include "support/temp_dir.h"

namespace trimwell::testing {
namespace {

using Fields = std::vector<std::pair<std::string, FieldValue>>;

// Sets the field that the named control shows for the model type, as the window stores it.
void SetField(ModelRecord& record, ModelType model_type, const std::string& control,
              const FieldValue& value) {
  for (const FieldDescriptor& descriptor : DataDictionary()) {
    if (descriptor.IsHeader() || !descriptor.AppliesTo(model_type) ||
        QString::fromUtf8(descriptor.control_name)
                .compare(QString::fromStdString(control), Qt::CaseInsensitive) != 0) {
      continue;
    }
    SetFieldValue(record, descriptor.offset, descriptor.size, descriptor.value_type, value);
    return;
  }
  qFatal("no field is shown by %s", control.c_str());
}

ModelRecord Record(ModelType model_type, const Fields& fields) {
  ModelRecord record{};
  InitRecord(record, model_type);
  for (const auto& [control, value] : fields) SetField(record, model_type, control, value);
  SetValueAt(record, kChecksumOffset,
             FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
  return record;
}

ModelReport Report(const ModelRecord& record) {
  return BuildModelReport(record, QStringLiteral("model.bin"),
                          QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
}

// The part of the report from a heading up to the next heading; empty when it is missing.
QString Section(const QString& html, const QString& heading) {
  const qsizetype start = html.indexOf(heading);
  if (start < 0) return {};
  const qsizetype end = html.indexOf(QStringLiteral("<h"), start + heading.size());
  return html.mid(start, end < 0 ? -1 : end - start);
}

// A caption and its value side by side in the report's two columns of values.
QString Row(const QString& caption, const QString& value) {
  return QStringLiteral("<td width=\"32%\">%1</td><td width=\"16%\">%2</td>").arg(caption, value);
}

// The cells of the first row of a curve's points table that the label heads, in point order.
QStringList PointCells(const QString& html, const QString& label) {
  const QString start = QStringLiteral("<tr><td class=\"label\">%1</td>").arg(label);
  const qsizetype from = html.indexOf(start);
  if (from < 0) return {};
  const qsizetype to = html.indexOf(QStringLiteral("</tr>"), from);
  const QString row = html.mid(from + start.size(), to - from - start.size());
  QStringList cells;
  const QRegularExpression cell(QStringLiteral("<td[^>]*>[^<]*</td>"));
  for (const QRegularExpressionMatch& match : cell.globalMatch(row)) cells.append(match.captured());
  return cells;
}

QString ProgramHeading(int program) { return QStringLiteral("<h5>Program %1</h5>").arg(program); }

// The settings of an Aero's program mixer n in mode Normal: main and slave channel, the four rates,
// the offset, the switches and the throttle stick.
Fields NormalProgram(int n, int main, int slave, int rate, int switches, double stick) {
  const auto name = [n](const char* pattern) {
    return QString::fromLatin1(pattern).arg(n).toStdString();
  };
  return {{name("cbFunctionProgramMixProgram%1Mode"), 1},
          {name("cbFunctionProgramMixAProgram%1Main"), main},
          {name("cbFunctionProgramMixAProgram%1Slave"), slave},
          {name("edFunctionProgramMixAProgram%1NormalPos0UpLeftHighPlus"), rate + 1},
          {name("edFunctionProgramMixAProgram%1NormalPos0DownRightLowMinus"), -(rate + 2)},
          {name("edFunctionProgramMixAProgram%1NormalPos1UpLeftHighPlus"), rate + 3},
          {name("edFunctionProgramMixAProgram%1NormalPos1DownRightLowMinus"), -(rate + 4)},
          {name("edFunctionProgramMixAProgram%1NormalOffset"), rate + 5},
          {name("cgFunctionProgramMixAProgram%1Switch"), switches},
          {name("edFunctionProgramMixAProgram%1NormalThrottleStick"), stick}};
}

// The PDF's text as pdftotext reads it, whitespace folded: what is off the page is not in it.
QString PdfText(const QByteArray& pdf, const std::filesystem::path& folder) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) {
    qWarning("pdftotext (poppler-utils) is missing; scripts/install-deps.sh installs it");
    return {};
  }
  const std::filesystem::path file = folder / "report.pdf";
  WriteBytes(file, std::span(reinterpret_cast<const std::uint8_t*>(pdf.constData()),
                             static_cast<std::size_t>(pdf.size())));
  QProcess process;
  process.start(pdftotext, {QString::fromStdString(file.string()), QStringLiteral("-")});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  QString text = QString::fromUtf8(process.readAllStandardOutput());
  text.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
  return text.simplified();
}

// What the layout says of a document laid out on pages.
class Pages {
 public:
  explicit Pages(const QTextDocument& document)
      : layout_(*document.documentLayout()), height_(document.pageSize().height()) {}

  [[nodiscard]] int Top(const QTextBlock& block) const {
    return static_cast<int>(std::floor(layout_.blockBoundingRect(block).top() / height_));
  }
  [[nodiscard]] int Bottom(const QTextBlock& block) const {
    return static_cast<int>(std::floor((layout_.blockBoundingRect(block).bottom() - 1) / height_));
  }

 private:
  const QAbstractTextDocumentLayout& layout_;
  double height_;
};

bool HoldsImage(const QTextBlock& block) {
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    if (it.fragment().charFormat().isImageFormat()) return true;
  }
  return false;
}

// Where a laid-out report parts what belongs together, in words; empty when nothing is.
QStringList Partings(const QTextDocument& document) {
  const Pages pages(document);
  QStringList partings;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() > 0) {
      // What the heading heads is the next text that is not a heading, in a table or not.
      QTextBlock next = block.next();
      while (next.isValid() &&
             (next.text().trimmed().isEmpty() || next.blockFormat().headingLevel() > 0)) {
        next = next.next();
      }
      if (next.isValid() && pages.Top(block) != pages.Bottom(next)) {
        partings.append(QStringLiteral("heading \"%1\" ends a page").arg(block.text()));
      }
    }
    if (HoldsImage(block)) {
      // The chart's own table holds its caption, its points and the rest of its block.
      const QTextTable* chart = QTextCursor(block).currentTable();
      if (chart == nullptr) {
        partings.append(QStringLiteral("a chart outside a table"));
        continue;
      }
      for (QTextBlock part = document.findBlock(chart->firstPosition());
           part.isValid() && part.position() <= chart->lastPosition(); part = part.next()) {
        if (pages.Top(part) != pages.Top(block) || pages.Bottom(part) != pages.Top(block)) {
          partings.append(QStringLiteral("chart parted from \"%1\"").arg(part.text()));
          break;
        }
      }
    }
  }
  return partings;
}

}  // namespace

class ModelReportTest : public QObject {
  Q_OBJECT

 private slots:
  // Each program page is read with its own tab selected, so its rules caption the rates after
  // its own main channel and enable what its own mode uses.
  void everyProgramMixerInUseReportsItsOwnSettings() {
    Fields fields = NormalProgram(1, 1 /* Aileron */, 3 /* Rudder */, 10, 1 << 2 /* FM 1 */, 2.5);
    const Fields second =
        NormalProgram(2, 2 /* Throttle */, 5 /* Flaps */, 20, (1 << 6) | (1 << 9), 4.0);
    fields.insert(fields.end(), second.begin(), second.end());
    const Fields curve = {{"cbFunctionProgramMixProgram6Mode", 2},
                          {"cbFunctionProgramMixAProgram6Main", 3},
                          {"cbFunctionProgramMixAProgram6Slave", 1},
                          {"cgFunctionProgramMixAProgram6Switch", 1},
                          {"edFunctionProgramMixAProgram6CurvePos0PMOutput", 42},
                          // Program 3 keeps settings but is switched off.
                          {"cbFunctionProgramMixAProgram3Main", 2}};
    fields.insert(fields.end(), curve.begin(), curve.end());
    const QString html = Report(Record(ModelType::Aero, fields)).html;

    const std::vector<std::pair<int, QStringList>> expected = {
        {1,
         {Row("Program", "Normal"), Row("Main", "Aileron"), Row("Slave", "Rudder"),
          Row("Left – Pos 0", "11"), Row("Right – Pos 0", "-12"), Row("Left – Pos 1", "13"),
          Row("Right – Pos 1", "-14"), Row("Offset – Normal", "15"), Row("Switch", "FM 1"),
          Row("Throttle Stick", "2.5")}},
        {2,
         {Row("Program", "Normal"), Row("Main", "Throttle"), Row("Slave", "Flaps"),
          Row("High – Pos 0", "21"), Row("Low – Pos 0", "-22"), Row("High – Pos 1", "23"),
          Row("Low – Pos 1", "-24"), Row("Offset – Normal", "25"),
          Row("Switch", "Flaps Land, Gear"), Row("Throttle Stick", "4.0")}},
        {6,
         {Row("Program", "Curve"), Row("Main", "Rudder"), Row("Slave", "Aileron"),
          Row("Switch", "POS 0/1"),
          QStringLiteral("<td width=\"32%\" class=\"off\">Left – Pos 0</td>")}},
    };
    for (const auto& [program, rows] : expected) {
      const QString section = Section(html, ProgramHeading(program));
      QVERIFY2(!section.isEmpty(), qPrintable(ProgramHeading(program)));
      for (const QString& row : rows) {
        QVERIFY2(section.contains(row),
                 qPrintable(ProgramHeading(program) + QLatin1Char(' ') + row));
      }
    }
    // The curve's points are in use in mode Curve, and not in mode Normal; P-M is the fourth.
    const QStringList used_curve =
        PointCells(Section(html, ProgramHeading(6)), QStringLiteral("Output"));
    QCOMPARE(used_curve.size(), 7);
    QCOMPARE(used_curve[3], QStringLiteral("<td>42</td>"));
    const QStringList unused =
        PointCells(Section(html, ProgramHeading(1)), QStringLiteral("Output"));
    QCOMPARE(unused.size(), 7);
    QVERIFY(unused[3].startsWith(QStringLiteral("<td class=\"off\">")));
    // A mixer set to Inhibit does nothing, whatever it holds.
    for (int program : {3, 4, 5, 7, 8}) {
      QVERIFY2(!html.contains(ProgramHeading(program)), qPrintable(ProgramHeading(program)));
    }
  }

  // A row of charts wider than the page lost its last charts on paper; whatever the HTML shows
  // must be in the PDF's text.
  void pdfHoldsEveryChartTheHtmlHas() {
    const ModelReport report = Report(Record(ModelType::Heli, {}));
    QStringList captions;
    const QRegularExpression chart(
        QStringLiteral("<img src=\"chart-\\d+\\.png\" alt=\"([^\"]*)\""));
    for (const QRegularExpressionMatch& match : chart.globalMatch(report.html)) {
      captions.append(match.captured(1));
    }
    QCOMPARE(captions.size(), static_cast<qsizetype>(report.charts.size()));
    QCOMPARE(captions.filter(QStringLiteral("D/R Exp")).size(), 12);

    // What the PDF export writes, and what the window's print gives a printer (another page,
    // another resolution, the printer's own margins).
    const TempDir folder;
    const QString printed_file = QString::fromStdString((folder / "printed.pdf").string());
    {
      const std::unique_ptr<QTextDocument> document = ReportDocument(report);
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      printer.setOutputFileName(printed_file);
      PrintReportDocument(*document, printer);
    }
    QFile printed(printed_file);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    for (const QByteArray& pdf : {ReportPdf(report), printed.readAll()}) {
      const QString text = PdfText(pdf, folder.path());
      QVERIFY2(!text.isEmpty(), "the PDF has no text");
      for (const QString& caption : captions) {
        QVERIFY2(text.contains(caption), qPrintable(caption));
      }
      // Every heading is printed, in its order: none is lost under the table before it.
      const QRegularExpression heading(QStringLiteral("<h\\d>([^<]*)</h\\d>"));
      qsizetype from = 0;
      for (const QRegularExpressionMatch& match : heading.globalMatch(report.html)) {
        const QString shown =
            match.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const qsizetype at = text.indexOf(shown, from);
        QVERIFY2(at >= 0, qPrintable(shown));
        from = at + shown.size();
      }
      // Each page carries its number and the count.
      QStringList numbers;
      const QRegularExpression number(QStringLiteral("\\b\\d+ ?/ ?\\d+\\b"));
      for (const QRegularExpressionMatch& match : number.globalMatch(text)) {
        numbers.append(match.captured().remove(QLatin1Char(' ')));
      }
      QVERIFY(numbers.size() > 1);
      for (qsizetype page = 0; page < numbers.size(); ++page) {
        QCOMPARE(numbers[page], QStringLiteral("%1/%2").arg(page + 1).arg(numbers.size()));
      }
    }
  }

  // On paper a chart never parts from its caption and table, no heading ends a page, and the
  // tables take the page's width, on any page the printer has.
  void printedPagesKeepTogetherWhatBelongsTogether() {
    const std::vector<std::pair<const char*, ModelRecord>> models = {
        {"a Heli with Throttle Hold",
         Record(ModelType::Heli, {{"cbFunctionThrottleHoldEnable", 1}})},
        {"an Aero with program mixers",
         Record(ModelType::Aero,
                [] {
                  Fields fields = NormalProgram(1, 1, 3, 10, 0, 0.0);
                  fields.push_back({"cbFunctionProgramMixProgram2Mode", 2});
                  fields.push_back({"cbFunctionProgramMixProgram5Mode", 2});
                  return fields;
                }())},
    };
    const std::vector<std::pair<QPageSize::PageSizeId, QPageLayout::Orientation>> papers = {
        {QPageSize::A4, QPageLayout::Portrait},
        {QPageSize::A5, QPageLayout::Landscape},
        {QPageSize::Letter, QPageLayout::Portrait},
    };
    for (const auto& [what, record] : models) {
      const ModelReport report = Report(record);
      const std::unique_ptr<QTextDocument> document = ReportDocument(report);
      for (const auto& [size, orientation] : papers) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(size));
        writer.setPageOrientation(orientation);
        writer.setResolution(300);
        // Laid out again on another paper: the breaks found for the last one must not stay.
        PaginateReportDocument(*document, writer);
        const QString paper =
            QStringLiteral("%1 on %2").arg(QLatin1String(what), QPageSize::name(size));
        QVERIFY2(document->pageCount() > 1, qPrintable(paper));
        const std::unique_ptr<QTextDocument> fresh = ReportDocument(report);
        PaginateReportDocument(*fresh, writer);
        QVERIFY2(document->pageCount() == fresh->pageCount(), qPrintable(paper));
        const QStringList partings = Partings(*document);
        QVERIFY2(partings.isEmpty(),
                 qPrintable(paper + QStringLiteral(": ") + partings.join(QStringLiteral("; "))));
        // The model's pages, after the file's name and date on top, use the page's right half
        // as much as its left: a good part of what is written there starts right of the middle.
        const double middle = document->pageSize().width() / 2;
        int texts = 0;
        int right = 0;
        bool pages = false;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
          if (block.blockFormat().headingLevel() == 2) pages = true;
          if (!pages || block.text().trimmed().isEmpty()) continue;
          ++texts;
          if (document->documentLayout()->blockBoundingRect(block).left() > middle) ++right;
        }
        QVERIFY2(
            right * 4 > texts,
            qPrintable(paper +
                       QStringLiteral(": %1 of %2 right of the middle").arg(right).arg(texts)));
      }
    }
  }

  // Each chart is the picture the window's preview of its block shows for the same record, on
  // paper colours: a curve's used points, values and "Exponential", a D/R pair's rate and expo.
  void chartsAreThePicturesOfThePreviews() {
    struct Case {
      const char* what;
      ModelType model_type;
      Fields fields;
      const char* preview;
    };
    const Case cases[] = {
        {"smoothed throttle curve",
         ModelType::Heli,
         {{"cbFunctionThrottleCurveNormalP2Enable", 1},
          {"edFunctionThrottleCurveNormalP2Output", 25.5},
          {"cbFunctionThrottleCurveNormalP4Enable", 1},
          {"edFunctionThrottleCurveNormalP4Output", 80.0},
          {"cbFunctionThrottleCurveNormalExpEnable", 1}},
         "pvFunctionThrottleCurveNormal"},
        {"straight throttle curve",
         ModelType::Heli,
         {{"cbFunctionThrottleCurveNormalP1Enable", 1},
          {"edFunctionThrottleCurveNormalP1Output", 70.0}},
         "pvFunctionThrottleCurveNormal"},
        {"D/R pair",
         ModelType::Aero,
         {{"edFunctionDRExpElevatorPos0DR", 60}, {"edFunctionDRExpElevatorPos0Exp", -35}},
         "pvFunctionDRExpElevatorPos0"},
    };
    for (const Case& test : cases) {
      const ModelRecord record = Record(test.model_type, test.fields);
      const ModelReport report = Report(record);

      PageSet pages;
      pages.root()->setPalette(PaperPalette());
      (void)pages.Bind([] {}, nullptr);
      pages.Fill(record, RecordOrigin::kSameModel);
      auto* preview = pages.root()->findChild<ShapePreview*>(QLatin1String(test.preview));
      QVERIFY2(preview != nullptr, test.what);
      preview->resize(preview->sizeHint());
      QImage shown(preview->size() * 2, QImage::Format_ARGB32_Premultiplied);
      shown.setDevicePixelRatio(2.0);
      shown.fill(Qt::white);
      {
        QPainter painter(&shown);
        preview->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
      }

      const QString alt = QStringLiteral(" alt=\"%1\">").arg(preview->accessibleName());
      QCOMPARE(report.html.count(alt), 1);
      const QRegularExpressionMatch chart =
          QRegularExpression(QStringLiteral("src=\"chart-(\\d+)\\.png\"") +
                             QRegularExpression::escape(alt))
              .match(report.html);
      QVERIFY2(chart.hasMatch(), test.what);
      const std::size_t index = chart.captured(1).toULongLong();
      QVERIFY2(index < report.charts.size(), test.what);
      QVERIFY2(report.charts[index].convertToFormat(QImage::Format_ARGB32_Premultiplied) == shown,
               test.what);
    }
  }

  // A curve is one table beside its chart, its points as columns; none of its points is a row
  // among the values, and a D/R pair's rate and expo stand beside its chart.
  void eachCurveIsOneTableOfItsPoints() {
    const QString html =
        Report(Record(ModelType::Heli, {{"cbFunctionThrottleCurveNormalP2Enable", 1},
                                        {"edFunctionThrottleCurveNormalP2Output", 25.0}}))
            .html;
    const QString points = QStringLiteral(
        "<tr><th></th><th>P-L</th><th>P-1</th><th>P-2</th><th>P-M</th><th>P-3</th><th>P-4</th>"
        "<th>P-H</th></tr>");
    const QString curves = Section(html, QStringLiteral("<h3>Throttle Curve</h3>"));
    QVERIFY(curves.count(points) >= 3);
    QCOMPARE(curves.count(points), curves.count(QStringLiteral("<img ")));
    for (const QString& label : {QStringLiteral("Point"), QStringLiteral("Output")}) {
      QCOMPARE(PointCells(curves, label).size(), 7);
    }
    // The first curve is the Normal one: its P-2 used with its value, P-1 not and greyed.
    const QStringList used = PointCells(curves, QStringLiteral("Point"));
    const QStringList values = PointCells(curves, QStringLiteral("Output"));
    QCOMPARE(used.mid(1, 2), QStringList({"<td>No</td>", "<td>Yes</td>"}));
    QCOMPARE(values[2], QStringLiteral("<td>25.0</td>"));
    QVERIFY(values[1].startsWith(QStringLiteral("<td class=\"off\">")));
    QVERIFY2(
        !html.contains(QRegularExpression(QStringLiteral("width=\"32%\"[^>]*>[^<]*P-[L1-4MH]"))),
        "a point among the values");
    const QString pairs = Section(html, QStringLiteral("<h3>D/R Exp</h3>"));
    QVERIFY(pairs.contains(QRegularExpression(QStringLiteral(
        "alt=\"D/R Exp Elevator Pos 0\"></td>\\s*<td><table class=\"block\"[^>]*>\\s*"
        "<tr><td>D/R</td><td>100</td></tr>\\s*<tr><td>Exp</td><td>0</td></tr>"))));
  }

  // A value the file holds beyond its control's range is reported as the control shows it, which
  // a save writes, marked with what the file holds; a value in range carries no mark.
  void aValueBeyondItsControlsRangeShowsWhatTheFileHolds() {
    struct Case {
      const char* what;
      ModelType model_type;
      Fields fields;
      QString section;
      QString value;
    };
    const std::vector<Case> cases = {
        {"a trim far below its range",
         ModelType::Heli,
         {{"edModelTrimElevatorNormal", -1155}},
         QStringLiteral("<h3>Stick Trim</h3>"),
         QStringLiteral(">-200 (stored: -1155)</td>")},
        {"a trim step above its range",
         ModelType::Aero,
         {{"edModelTrimStepAileron", 25}},
         QStringLiteral("<h3>Stick Trim</h3>"),
         QStringLiteral(">20 (stored: 25)</td>")},
        {"an output use the gear channel does not offer, named by its list",
         ModelType::Heli,
         {{"cbModelOutputGearChannel", 4}},
         QStringLiteral("<h3>Output</h3>"),
         QStringLiteral(" (stored: System)</td>")},
    };
    for (const Case& test : cases) {
      const QString html = Report(Record(test.model_type, test.fields)).html;
      QVERIFY2(Section(html, test.section).contains(test.value), test.what);
      QVERIFY2(html.count(QStringLiteral("(stored: ")) == 1, test.what);
    }
    for (ModelType model_type : {ModelType::Heli, ModelType::Aero}) {
      QVERIFY(!Report(Record(model_type, {})).html.contains(QStringLiteral("stored")));
    }
  }

  // Captions come from what a page records as each control's headings, as the rules and the
  // translation left them; where a control stands in the layout does not matter.
  void captionsAreThePagesHeadings() {
    struct Case {
      const char* what;
      ModelType model_type;
      Fields fields;
      QString section;
      QString row;
    };
    const std::vector<Case> cases = {
        {"a combo box after its neighbour's in a grid row", ModelType::Aero,
         NormalProgram(1, 1, 3, 10, 0, 0.0), ProgramHeading(1), Row("Slave", "Rudder")},
        {"a combo box beside its label in a row box", ModelType::Aero,
         NormalProgram(1, 1, 3, 10, 0, 0.0), ProgramHeading(1), Row("Program", "Normal")},
        {"the model name beside its label in a row box",
         ModelType::Heli,
         {},
         QStringLiteral("<h3>Name, Type &amp; Fix ID</h3>"),
         QStringLiteral(">Model Name</td>")},
        {"a check box under its row's label",
         ModelType::Heli,
         {},
         QStringLiteral("<h3>Stick Trim</h3>"),
         QStringLiteral(">Aileron – Limited</td>")},
        {"a travel row the rules caption after the aileron mate",
         ModelType::Aero,
         {{"cbModelOutputGearChannel", 0}, {"cbModelWingAileronMate", 1}},
         QStringLiteral("<h3>Travel Adjust</h3>"),
         Row("Left Aileron – Left", "100.0")},
        {"a profile choice under its axis, the flight mode captioned by the rules",
         ModelType::Aero,
         {},
         QStringLiteral("<h3>D/R Exp</h3>"),
         QStringLiteral(">Rudder – FM 2</td>")},
    };
    for (const Case& test : cases) {
      const QString html = Report(Record(test.model_type, test.fields)).html;
      QVERIFY2(Section(html, test.section).contains(test.row), test.what);
    }
  }

  void captionsSpeakTheLanguageOfTheRun() {
    const TempDir folder;
    std::filesystem::create_directories(folder / "languages/de");
    std::filesystem::copy_file(TRIMWELL_GERMAN_CATALOGUE, folder / "languages/de/trimwell.po");
    const QString english =
        Report(Record(ModelType::Aero, NormalProgram(1, 1, 3, 10, 0, 0.0))).html;
    QString german;
    {
      const ProgramTranslation translation(folder / "trimwell", "de");
      QVERIFY(translation.translator() != nullptr);
      german = Report(Record(ModelType::Aero, NormalProgram(1, 1, 3, 10, 0, 0.0))).html;
    }
    QVERIFY(english.contains(QStringLiteral("<h2>Function</h2>")));
    QVERIFY(german.contains(QStringLiteral("<h2>Funktion</h2>")));
    QVERIFY(german.contains(QStringLiteral(">Modellname</td>")));
    QVERIFY(Section(german, QStringLiteral("<h5>Mischer 1</h5>"))
                .contains(QStringLiteral(">Master</td>")));
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::ModelReportTest)
#include "model_report_test.moc"
