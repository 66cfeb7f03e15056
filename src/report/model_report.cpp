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
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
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

// The width of the text on a printed A4 page in the document's pixels (96 to the inch): 210 mm
// less the 2 cm margins a document takes on either side when it is printed.
constexpr double kPrintableWidth = (210.0 - 2 * 20.0) / 25.4 * 96.0;
// What a chart's cell takes beside its image: the spacing and padding of the table.
constexpr double kChartCellRoom = 12.0;

class ReportWriter {
 public:
  ReportWriter(PageSet& pages, ModelReport& report, const ModelRecord& record)
      : pages_(pages), report_(report) {
    for (QWidget* control : pages.binder().ControlByDescriptor()) {
      if (control != nullptr &&
          std::find(controls_.begin(), controls_.end(), control) == controls_.end()) {
        controls_.push_back(control);
      }
    }
    NoteStoredValues(record);
  }

  // A page that holds sub-pages gets its heading only when one of them has something to show.
  void PageControl(QTabWidget* pages, int level) {
    for (int i = 0; i < pages->count(); ++i) {
      QWidget* page = pages->widget(i);
      if (!pages->isTabVisible(i) || IsListPage(page)) continue;
      // Selected first, as the user would select it: a show handler may rule the page by which
      // tab is selected (a program mixer's does), not by the page it is run for.
      pages->setCurrentIndex(i);
      pages_.RunShowHandler(page);
      if (IsUnusedProgramMixer(pages_.binder(), page)) continue;
      const qsizetype start = html_.size();
      const int heading = std::min(level, 5);
      html_ += QStringLiteral("<h%1>%2</h%1>\n")
                   .arg(heading)
                   .arg(PlainCaption(pages->tabText(i)).toHtmlEscaped());
      const qsizetype body = html_.size();
      if (QTabWidget* nested = NestedPageControl(page)) {
        PageControl(nested, level + 1);
      } else {
        Page(page);
      }
      if (html_.size() == body) html_.truncate(start);
    }
  }

  [[nodiscard]] const QString& html() const { return html_; }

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

  void Page(QWidget* page) {
    std::vector<std::pair<QWidget*, QString>> shown;
    QHash<QString, int> uses;
    for (QWidget* control : controls_) {
      if (!page->isAncestorOf(control) || !control->isVisibleTo(page)) continue;
      shown.emplace_back(control, CaptionOf(control));
      ++uses[shown.back().second];
    }
    QString rows;
    for (const auto& [control, page_caption] : shown) {
      // Where the page's own caption names several values (the points of several curves), the
      // field's name tells them apart.
      const QString caption = uses.value(page_caption) > 1 && !control->accessibleName().isEmpty()
                                  ? control->accessibleName()
                                  : page_caption;
      const bool enabled = control->isEnabledTo(page) && control->isEnabled();
      rows += QStringLiteral("<tr%1><td>%2</td><td>%3</td></tr>\n")
                  .arg(enabled ? QString() : QStringLiteral(" class=\"off\""),
                       caption.toHtmlEscaped(), ShownValueOf(control).toHtmlEscaped());
    }
    if (!rows.isEmpty()) {
      html_ += QStringLiteral("<table class=\"values\" cellspacing=\"0\" cellpadding=\"2\">\n") +
               rows + QStringLiteral("</table>\n");
    }
    // Rows of as many charts as a printed page is wide: one long row would run off the paper.
    QString charts;
    double row_width = 0;
    const QList<ShapePreview*> previews = page->findChildren<ShapePreview*>();
    for (ShapePreview* preview : previews) {
      if (!preview->isVisibleTo(page)) continue;
      const QString name = QStringLiteral("chart-%1.png").arg(report_.charts.size());
      report_.charts.push_back(Render(*preview));
      const QImage& chart = report_.charts.back();
      const double width = chart.width() / chart.devicePixelRatio() + kChartCellRoom;
      if (row_width > 0 && row_width + width > kPrintableWidth) {
        charts += QStringLiteral("</tr><tr>\n");
        row_width = 0;
      }
      row_width += width;
      charts += QStringLiteral("<td class=\"chart\"><img src=\"%1\" alt=\"%2\"><br>%2</td>\n")
                    .arg(name, preview->accessibleName().toHtmlEscaped());
    }
    if (!charts.isEmpty()) {
      html_ += QStringLiteral("<table class=\"charts\" cellspacing=\"4\"><tr>\n") + charts +
               QStringLiteral("</tr></table>\n");
    }
  }

  // Drawn at twice the size the page shows, so print and PDF stay sharp.
  static QImage Render(ShapePreview& preview) {
    const QSize size = preview.sizeHint();
    if (preview.size() != size) preview.resize(size);
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2.0);
    image.fill(Qt::white);
    QPainter painter(&image);
    preview.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return image;
  }

  PageSet& pages_;
  ModelReport& report_;
  std::vector<QWidget*> controls_;
  QHash<const QWidget*, QString> stored_;
  QString html_;
};

constexpr char kStyle[] =
    "body { font-family: sans-serif; font-size: 10pt; color: black; background: white; }\n"
    "h1 { font-size: 16pt; } h2 { font-size: 14pt; margin-top: 16px; }\n"
    "h3 { font-size: 12pt; } h4 { font-size: 11pt; } h5 { font-size: 10pt; }\n"
    "table.values td { border-bottom: 1px solid #ccc; padding-right: 16px; }\n"
    "tr.off td { color: #999; }\n"
    "td.chart { text-align: center; font-size: 8pt; }\n";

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

  ReportWriter writer(pages, report, record);
  writer.PageControl(pages.root(), 2);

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
                head + writer.html() + QStringLiteral("</body></html>\n");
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
    writer.setResolution(300);
    const std::unique_ptr<QTextDocument> document = ReportDocument(report);
    document->print(&writer);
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
