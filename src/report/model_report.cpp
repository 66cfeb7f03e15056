// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "report/model_report.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

#include "binding/control_binder.h"
#include "binding/page_set.h"
#include "binding/window_text_walk.h"
#include "binding/window_texts.h"
#include "core/atomic_file.h"
#include "core/data_dictionary.h"
#include "core/value_codec.h"
#include "pages/check_group.h"
#include "pages/control_factory.h"
#include "pages/curve_preview.h"
#include "pages/palette_colours.h"
#include "pages/radio_group.h"
#include "pages/rules/stored_values.h"
#include "pages/shape_painter.h"

namespace trimwell {
namespace {

// The list pages show bytes, not the model; they have no place in a report.
bool IsListPage(const QWidget* page) {
  return page->objectName() == QLatin1String("tsDetailedList") ||
         page->objectName() == QLatin1String("tsRaw");
}

// A caption without its mnemonic marks; "&&" is a real ampersand.
QString PlainCaption(QString text) {
  text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  text = text.trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

// What a heading shows, unless it is hidden: a rule hides the label of a control it hides.
QString HeadingText(const QWidget* heading) {
  if (heading->isHidden()) return {};
  if (const auto* label = qobject_cast<const QLabel*>(heading)) return PlainCaption(label->text());
  if (const auto* button = qobject_cast<const QAbstractButton*>(heading)) {
    return PlainCaption(button->text());
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(heading)) {
    return PlainCaption(group->title());
  }
  return {};
}

// The caption the page shows for the control: the headings its page recorded for it (its row's
// label, its column's heading) and its own text, as the rules and the translation left them.
// Where a page gives none, the field's name, its accessible name, is what is left.
QString CaptionOf(const QWidget* control) {
  QStringList parts;
  const auto add = [&parts](const QString& part) {
    if (!part.isEmpty() && !parts.contains(part)) parts.append(part);
  };
  for (const QWidget* heading : HeadingsOf(control)) add(HeadingText(heading));
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
    add(PlainCaption(button->text()));
  } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
    add(PlainCaption(group->title()));
  }
  if (parts.isEmpty()) return control->accessibleName();
  return parts.join(QStringLiteral(" – "));
}

QString ValueOf(const QWidget* control) {
  if (const auto* edit = qobject_cast<const QAbstractSpinBox*>(control)) return edit->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
    return Tr(box->isChecked() ? TextId::kReportYes : TextId::kReportNo);
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* group = qobject_cast<const RadioGroup*>(control)) {
    const int index = group->ItemIndex();
    return index >= 0 && index < group->ItemCount() ? PlainCaption(group->Item(index)->text())
                                                    : QString();
  }
  if (const auto* group = qobject_cast<const CheckGroup*>(control)) {
    QStringList checked;
    for (int i = 0; i < group->ItemCount(); ++i) {
      if (group->Checked(i)) checked.append(PlainCaption(group->Item(i)->text()));
    }
    return checked.join(QStringLiteral(", "));
  }
  return {};
}

// The page control that a page holds directly, if any: pages either hold sub-pages or controls.
QTabWidget* NestedPageControl(QWidget* page) {
  const QList<QTabWidget*> nested = page->findChildren<QTabWidget*>();
  for (QTabWidget* candidate : nested) {
    QWidget* ancestor = candidate->parentWidget();
    while (ancestor != nullptr && qobject_cast<QTabWidget*>(ancestor) == nullptr) {
      ancestor = ancestor->parentWidget();
    }
    // Its closest page control above is the one that holds page.
    if (ancestor != nullptr && ancestor->isAncestorOf(page)) return candidate;
  }
  return nullptr;
}

// A program mixer set to Inhibit does nothing; the report leaves it out.
bool IsUnusedProgramMixer(const ControlBinder& binder, const QWidget* page) {
  const QString name = page->objectName();
  if (!name.startsWith(QLatin1String("tsFunctionProgramMixProgram"))) return false;
  const auto* mode = qobject_cast<const QComboBox*>(
      binder.FindControl(QStringLiteral("cb") + name.mid(2) + QStringLiteral("Mode")));
  return mode != nullptr && mode->currentIndex() == 0;
}

// What the report shows, gathered from the pages before anything is laid out, so the layout does
// not depend on how the values are read.
struct ReportValue {
  QString caption;
  QString value;
  bool enabled = true;
};

// A point of a curve: whether it is used and its value, headed by the point's name.
struct ReportPoint {
  QString name;
  ReportValue used;
  ReportValue value;
};

// A chart with the controls of its block: the points of a curve, and the rest (its "Exponential",
// a D/R pair's rate and expo).
struct ReportChart {
  QString caption;
  std::size_t image = 0;
  QString used_heading;
  QString value_heading;
  std::vector<ReportPoint> points;
  std::vector<ReportValue> values;
};

struct ReportSection {
  int level = 2;
  QString heading;
  std::vector<ReportValue> values;
  std::vector<ReportChart> charts;
};

// The first label that heads the control: its row's caption inside a block ("D/R", "Output").
QString LabelHeading(const QWidget* control) {
  for (const QWidget* heading : HeadingsOf(control)) {
    if (qobject_cast<const QLabel*>(heading) != nullptr) return HeadingText(heading);
  }
  return {};
}

bool IsEnabledOn(const QWidget* control, const QWidget* page) {
  return control->isEnabledTo(page) && control->isEnabled();
}

class ReportReader {
 public:
  ReportReader(PageSet& pages, ModelReport& report, const ModelRecord& record)
      : pages_(pages), report_(report) {
    for (QWidget* control : pages.binder().ControlByDescriptor()) {
      if (control != nullptr &&
          std::find(controls_.begin(), controls_.end(), control) == controls_.end()) {
        controls_.push_back(control);
      }
    }
    NoteStoredValues(record);
  }

  // A page that holds sub-pages keeps its heading only when one of them has something to show.
  void PageControl(QTabWidget* pages, int level) {
    for (int i = 0; i < pages->count(); ++i) {
      QWidget* page = pages->widget(i);
      if (!pages->isTabVisible(i) || IsListPage(page)) continue;
      // Selected first, as the user would select it: a show handler may rule the page by which
      // tab is selected (a program mixer's does), not by the page it is run for.
      pages->setCurrentIndex(i);
      pages_.RunShowHandler(page);
      if (IsUnusedProgramMixer(pages_.binder(), page)) continue;
      const std::size_t start = sections_.size();
      sections_.push_back({std::min(level, 5), PlainCaption(pages->tabText(i)), {}, {}});
      if (QTabWidget* nested = NestedPageControl(page)) {
        PageControl(nested, level + 1);
      } else {
        Page(page, sections_.back());
      }
      const ReportSection& own = sections_[start];
      if (sections_.size() == start + 1 && own.values.empty() && own.charts.empty()) {
        sections_.pop_back();
      }
    }
  }

  [[nodiscard]] const std::vector<ReportSection>& sections() const { return sections_; }

 private:
  // A value the file holds beyond its control's range shows as the control shows it, which is
  // what a save writes; the report adds what the file holds, so it never passes one for the other.
  void NoteStoredValues(const ModelRecord& record) {
    const auto controls = pages_.binder().ControlByDescriptor();
    const QString decimal_point = QLocale().decimalPoint();
    const char separator = decimal_point.size() == 1 ? decimal_point.front().toLatin1() : '.';
    for (const rules::StoredOutOfRange& value : rules::ValuesOutOfRange(record)) {
      const QWidget* control = value.field < controls.size() ? controls[value.field] : nullptr;
      if (control == nullptr) continue;
      const FieldDescriptor& d = DataDictionary()[value.field];
      std::string text = ValueListText(d, value.stored);
      if (text.empty()) text = ValueText(value.stored, separator);
      stored_.insert(control, QString::fromStdString(text));
    }
  }

  QString ShownValueOf(const QWidget* control) const {
    const auto stored = stored_.constFind(control);
    if (stored == stored_.constEnd()) return ValueOf(control);
    return FormatText(Tr(TextId::kReportStored), {ValueOf(control), *stored});
  }

  ReportValue Value(const QWidget* control, const QWidget* page, const QString& caption) const {
    return {caption, ShownValueOf(control), IsEnabledOn(control, page)};
  }

  void Page(QWidget* page, ReportSection& section) {
    std::vector<QWidget*> shown;
    for (QWidget* control : controls_) {
      if (page->isAncestorOf(control) && control->isVisibleTo(page)) shown.push_back(control);
    }
    // A chart takes the controls of its block, so they are read beside it, not among the rows.
    QSet<const QWidget*> charted;
    for (ShapePreview* preview : page->findChildren<ShapePreview*>()) {
      if (!preview->isVisibleTo(page)) continue;
      ReportChart chart;
      chart.caption = preview->accessibleName();
      chart.image = report_.charts.size();
      report_.charts.push_back(Render(*preview));
      std::vector<QWidget*> block;
      for (QWidget* control : shown) {
        if (preview->parentWidget()->isAncestorOf(control)) block.push_back(control);
      }
      ReadBlock(block, page, chart);
      charted.unite(QSet<const QWidget*>(block.begin(), block.end()));
      section.charts.push_back(std::move(chart));
    }

    std::vector<std::pair<QWidget*, QString>> rows;
    QHash<QString, int> uses;
    for (QWidget* control : shown) {
      if (charted.contains(control)) continue;
      rows.emplace_back(control, CaptionOf(control));
      ++uses[rows.back().second];
    }
    for (const auto& [control, page_caption] : rows) {
      // Where the page's own caption names several values, the field's name tells them apart.
      const QString caption = uses.value(page_caption) > 1 && !control->accessibleName().isEmpty()
                                  ? control->accessibleName()
                                  : page_caption;
      section.values.push_back(Value(control, page, caption));
    }
  }

  // A point is a value headed by a check box of the same block, which says whether it is used.
  void ReadBlock(const std::vector<QWidget*>& block, const QWidget* page, ReportChart& chart) {
    QSet<const QWidget*> point_checks;
    for (QWidget* control : block) {
      const QCheckBox* check = nullptr;
      for (const QWidget* heading : HeadingsOf(control)) {
        const auto* box = qobject_cast<const QCheckBox*>(heading);
        if (box != nullptr && std::find(block.begin(), block.end(), box) != block.end()) {
          check = box;
        }
      }
      if (check == nullptr) continue;
      if (chart.points.empty()) {
        chart.used_heading = LabelHeading(check);
        chart.value_heading = LabelHeading(control);
      }
      const QString name = PlainCaption(check->text());
      chart.points.push_back({name, Value(check, page, name), Value(control, page, name)});
      point_checks.insert(check);
      point_checks.insert(control);
    }
    for (QWidget* control : block) {
      if (point_checks.contains(control)) continue;
      const QString label = LabelHeading(control);
      chart.values.push_back(Value(control, page, label.isEmpty() ? CaptionOf(control) : label));
    }
  }

  // The size the page shows, in the preview's own colours and state.
  static QImage Render(const ShapePreview& preview) {
    return ShapeImage(preview.Shape(), preview.sizeHint(), preview.Colours(), preview.isEnabled());
  }

  PageSet& pages_;
  ModelReport& report_;
  std::vector<QWidget*> controls_;
  QHash<const QWidget*, QString> stored_;
  std::vector<ReportSection> sections_;
};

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

QString ChartsHtml(const std::vector<ReportChart>& charts) {
  QString html;
  QString row;
  int in_row = 0;
  const auto end_row = [&] {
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
  // A page set of its own: the report runs every page's rules, which may change what the pages
  // show and remember, and a window showing the model must keep both.
  PageSet pages;
  // The charts are drawn for paper: a dark desktop theme must not print dark previews.
  pages.root()->setPalette(PaperPalette());
  // The main window's texts in the language of the run, as the window would show these pages.
  TranslatePageTree(*pages.root(), QStringLiteral("TFRMDEVO7MODEL"));
  (void)pages.Bind([] {}, nullptr);
  pages.Fill(record, RecordOrigin::kSameModel);
  pages.binder().UpdateAccessibleNames(pages.binder().ControlsModelType());

  ModelReport report;
  const auto* name = qobject_cast<const QLineEdit*>(
      pages.binder().FindControl(QStringLiteral("edModelNameTypeName")));
  const QString model_name = name != nullptr ? name->text() : QString();
  const auto* type = qobject_cast<const RadioGroup*>(
      pages.binder().FindControl(QStringLiteral("rgModelNameType")));
  const QString model_type = type != nullptr ? ValueOf(type) : QString();
  report.title = model_name.isEmpty() ? Tr(TextId::kReportTitle)
                                      : FormatText(Tr(TextId::kReportTitleNamed), model_name);

  ReportReader reader(pages, report, record);
  reader.PageControl(pages.root(), 2);

  QString head;
  head += QStringLiteral("<h1>%1</h1>\n").arg(report.title.toHtmlEscaped());
  head += QStringLiteral("<table class=\"header\" cellspacing=\"0\" cellpadding=\"2\">\n");
  const auto line = [&head](TextId caption, const QString& value) {
    head += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>\n")
                .arg(Tr(caption).toHtmlEscaped(), value.toHtmlEscaped());
  };
  line(TextId::kReportFile, file_name.isEmpty() ? Tr(TextId::kReportNotSaved) : file_name);
  line(TextId::kReportModelName, model_name);
  line(TextId::kReportModelType, model_type);
  line(TextId::kReportDate, QLocale().toString(date, QLocale::ShortFormat));
  head += QStringLiteral("</table>\n");

  report.html = QStringLiteral(
                    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>%1</title>\n"
                    "<style>\n%2</style></head>\n<body>\n")
                    .arg(report.title.toHtmlEscaped(), QLatin1String(kStyle)) +
                head + SectionsHtml(reader.sections()) + QStringLiteral("</body></html>\n");
  return report;
}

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
    writer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    writer.setResolution(300);
    const std::unique_ptr<QTextDocument> document = ReportDocument(report);
    PrintReportDocument(*document, writer);
  }
  return pdf;
}

void ExportModelReport(const ModelReport& report, const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  const bool pdf = extension.size() == 4 && QString::fromStdString(extension).compare(
                                                QLatin1String(".pdf"), Qt::CaseInsensitive) == 0;
  if (pdf) {
    const QByteArray bytes = ReportPdf(report);
    WriteFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } else {
    WriteFileAtomically(path, std::string_view(StandaloneReportHtml(report).toStdString()));
  }
}

}  // namespace trimwell
