// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// What the report reads of a record without a widget, held to what the window's controls show
// of the same record when a user clicks through every tab: the same controls, each with the text
// its control shows and in the same state.

#include "report/report_contents.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include "binding/control_binder.h"
#include "binding/page_set.h"
#include "binding/window_texts.h"
#include "core/model_file.h"
#include "core/value_codec.h"
#include "pages/check_group.h"
#include "pages/radio_group.h"
#include "support/random_record.h"

Q_DECLARE_METATYPE(trimwell::ModelType)

namespace trimwell::testing {
namespace {

QString WithoutMarks(QString text) {
  text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text.trimmed();
}

// The value a control shows, read off the widget.
QString WidgetText(const QWidget* control) {
  if (const auto* edit = qobject_cast<const QAbstractSpinBox*>(control)) return edit->text();
  if (const auto* box = qobject_cast<const QComboBox*>(control)) return box->currentText();
  if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
    return Tr(box->isChecked() ? TextId::kReportYes : TextId::kReportNo);
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* group = qobject_cast<const RadioGroup*>(control)) {
    for (int i = 0; i < group->ItemCount(); ++i) {
      if (group->Item(i)->isChecked()) return WithoutMarks(group->Item(i)->text());
    }
    return {};
  }
  if (const auto* group = qobject_cast<const CheckGroup*>(control)) {
    QStringList checked;
    for (int i = 0; i < group->ItemCount(); ++i) {
      if (group->Checked(i)) checked.append(WithoutMarks(group->Item(i)->text()));
    }
    return checked.join(QStringLiteral(", "));
  }
  return QStringLiteral("?");
}

struct Seen {
  QString text;
  bool enabled;
};

// A program mixer set to Inhibit does nothing, and a report leaves it out.
bool IsInhibitedMixer(const ControlBinder& binder, const QWidget* page) {
  const QString name = page->objectName();
  if (!name.startsWith(QLatin1String("tsFunctionProgramMixProgram"))) return false;
  const auto* mode = qobject_cast<const QComboBox*>(
      binder.FindBuiltControl(QStringLiteral("cb") + name.mid(2) + QStringLiteral("Mode")));
  return mode != nullptr && mode->currentIndex() == 0;
}

// Each page shown in turn as a user clicking through every tab would, and what each bound
// control shows on a page of controls just as that page comes into view.
void ShowEveryPage(PageSet& pages, QTabWidget* page_control, QHash<QString, Seen>& seen) {
  for (int i = 0; i < page_control->count(); ++i) {
    if (!page_control->isTabVisible(i)) continue;
    QWidget* page = page_control->widget(i);
    page_control->setCurrentIndex(i);
    pages.RunShowHandler(page);
    const QList<QTabWidget*> nested = page->findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly);
    for (QTabWidget* inner : nested) ShowEveryPage(pages, inner, seen);
    if (!nested.isEmpty() || IsInhibitedMixer(pages.binder(), page) ||
        page->objectName() == QLatin1String("tsDetailedList") ||
        page->objectName() == QLatin1String("tsRaw")) {
      continue;
    }
    for (const QWidget* control : pages.binder().ControlByDescriptor()) {
      if (control != nullptr && page->isAncestorOf(control) && control->isVisibleTo(page)) {
        seen.insert(control->objectName(), {WidgetText(control), control->isEnabled()});
      }
    }
  }
}

}  // namespace

class ReportContentsTest : public QObject {
  Q_OBJECT

 private slots:
  void theReportShowsWhatTheControlsShow_data() {
    QTest::addColumn<ModelType>("type");
    QTest::addColumn<unsigned>("seed");
    // Seed 0: a new model; the others: random bytes, beyond every range and off every step.
    for (unsigned seed = 0; seed <= 4; ++seed) {
      QTest::addRow("heli %u", seed) << ModelType::Heli << seed;
      QTest::addRow("aero %u", seed) << ModelType::Aero << seed;
    }
  }

  void theReportShowsWhatTheControlsShow() {
    QFETCH(ModelType, type);
    QFETCH(unsigned, seed);
    const ModelRecord record = RandomRecord(type, seed);

    PageSet pages;
    (void)pages.Bind([] {}, nullptr);
    pages.Fill(record, RecordOrigin::kSameModel);
    QHash<QString, Seen> seen;
    ShowEveryPage(pages, pages.root(), seen);

    const ReportContents contents = ReadModelReport(record, rules::ValuesNotShown(record));
    QHash<QString, ReportValue> reported;
    for (const ReportSection& section : contents.sections) {
      for (const ReportValue& value : section.values) reported.insert(value.control, value);
      for (const ReportChart& chart : section.charts) {
        for (const ReportValue& value : chart.values) reported.insert(value.control, value);
        for (const ReportPoint& point : chart.points) {
          reported.insert(point.used.control, point.used);
          reported.insert(point.value.control, point.value);
        }
      }
    }
    QCOMPARE(QSet<QString>(reported.keyBegin(), reported.keyEnd()),
             QSet<QString>(seen.keyBegin(), seen.keyEnd()));
    for (auto value = reported.cbegin(); value != reported.cend(); ++value) {
      const Seen& control = seen[value.key()];
      // What the file holds beside it, where the control cannot show that.
      const QString shown = value->value.section(QStringLiteral(" (stored: "), 0, 0);
      QVERIFY2(shown == control.text,
               qPrintable(value.key() + ": " + value->value + " against " + control.text));
      QVERIFY2(value->enabled == control.enabled, qPrintable(value.key()));
    }
    const auto* name = qobject_cast<const QLineEdit*>(
        pages.binder().FindControl(QStringLiteral("edModelNameTypeName")));
    QCOMPARE(contents.model_name, name->text());
    QCOMPARE(contents.model_type,
             WidgetText(pages.binder().FindControl(QStringLiteral("rgModelNameType"))));
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::ReportContentsTest)
#include "report_contents_test.moc"
