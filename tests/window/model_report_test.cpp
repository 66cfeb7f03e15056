// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The printable report from the window's menu and from trimwell-cli alike: the pages a model uses
// with their values and charts, as HTML and PDF, made without touching the window.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "cli/cli.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

// Loads a model of the type with its own name, one travel value changed and the second program
// mixer in use, then exports the report through the File menu.
std::string ExportedReport(WindowFixture& fixture, ModelType model_type, const char* out) {
  ModelRecord record = MakeRecord(model_type, model_type == ModelType::Heli ? "HELI7" : "PLANE");
  const QString model = WriteModel(fixture.folder / "model.bin", record);
  fixture.dialogs.files.push_back(model);
  fixture.window->acLoadExecute();
  qobject_cast<QDoubleSpinBox*>(
      fixture.window->FindControl(QStringLiteral("edFunctionTrvAdjElevatorUp")))
      ->setValue(95.5);
  qobject_cast<QComboBox*>(
      fixture.window->FindControl(QStringLiteral("cbFunctionProgramMixProgram2Mode")))
      ->setCurrentIndex(1);
  fixture.dialogs.files.push_back(fixture.Path(out));
  fixture.window->findChild<QAction*>(QStringLiteral("miExportReport"))->trigger();
  return ReadText(fixture.Path(out));
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// What a user could tell apart in the window: every bound control's value, enabled state and what
// it remembers (a throttle stick's threshold while switched off), the page in view of every page
// control, and the modified state.
struct WindowState {
  std::map<QString, QString> controls;
  std::map<QString, int> pages;
  bool modified = false;

  bool operator==(const WindowState&) const = default;
};

WindowState StateOf(TfrmDevo7Model& window) {
  WindowState state;
  for (const QWidget* control : window.Pages().binder().ControlByDescriptor()) {
    if (control == nullptr) continue;
    const std::optional<FieldValue> value = ControlBinder::GetControlValue(control);
    state.controls[control->objectName()] =
        QString::fromStdString(value ? ValueText(*value) : std::string()) +
        (control->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off")) +
        QStringLiteral(" tag ") + control->property("tag").toString();
  }
  for (const QTabWidget* pages : window.findChildren<QTabWidget*>()) {
    state.pages[pages->objectName()] = pages->currentIndex();
  }
  state.modified = window.Document().Modified();
  return state;
}

}  // namespace

class ModelReportTest : public QObject {
  Q_OBJECT

 private slots:
  void htmlShowsThePagesTheModelUses_data() {
    QTest::addColumn<bool>("aero");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QStringList both{"<h2>Model</h2>",
                           "<h2>Function</h2>",
                           "<h3>Travel Adjust</h3>",
                           "<h3>Mixers</h3>",
                           "<h5>Program 2</h5>",
                           ">Elevator – Up</td><td width=\"16%\">95.5</td>",
                           "<tr><td><b>File</b></td><td>model.bin</td></tr>"};
    QTest::newRow("heli") << false
                          << both + QStringList{"<h3>Swash</h3>", "<h3>Pitch Curve</h3>",
                                                "<td>HELI7</td>", "<td>Helikopter</td>"}
                          << QStringList{"<h3>Wing</h3>", "<h3>Flap System</h3>"};
    QTest::newRow("aero") << true
                          << both + QStringList{"<h3>Wing</h3>", "<h3>Flap System</h3>",
                                                "<td>PLANE</td>", "<td>Wing</td>"}
                          << QStringList{"<h3>Swash</h3>", "<h3>Pitch Curve</h3>"};
  }

  void htmlShowsThePagesTheModelUses() {
    QFETCH(bool, aero);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    WindowFixture fixture;
    ShowPageOfModel(fixture);
    const std::string html =
        ExportedReport(fixture, aero ? ModelType::Aero : ModelType::Heli, "report.html");
    QVERIFY(html.starts_with("<!DOCTYPE html>"));
    for (const QString& part : present) QVERIFY2(Has(html, qPrintable(part)), qPrintable(part));
    for (const QString& part : absent) QVERIFY2(!Has(html, qPrintable(part)), qPrintable(part));
    // Lists of bytes and unused program mixers are no part of a report.
    QVERIFY(!Has(html, "List view"));
    QVERIFY(!Has(html, "<h5>Program 1</h5>"));
    // The charts travel inside the file.
    QVERIFY(Has(html, "<img src=\"data:image/png;base64,"));
    QVERIFY(!Has(html, "src=\"chart-"));

    // Reading every page leaves the window as it was: same page, same values, still modified.
    QCOMPARE(fixture.window->findChild<QTabWidget*>(QStringLiteral("pcDevo7"))
                 ->currentWidget()
                 ->objectName(),
             QStringLiteral("tsModel"));
    QVERIFY(fixture.window->Document().Modified());
    QCOMPARE(qobject_cast<QDoubleSpinBox*>(
                 fixture.window->FindControl(QStringLiteral("edFunctionTrvAdjElevatorUp")))
                 ->value(),
             95.5);
    QVERIFY(fixture.dialogs.shown.size() == fixture.dialogs.file_dialogs.size());  // no errors
    QVERIFY(fixture.dialogs.file_dialogs.back().confirm_overwrite);
  }

  void pdfIsADocumentWithPages() {
    WindowFixture fixture;
    const std::string pdf = ExportedReport(fixture, ModelType::Heli, "report.pdf");
    QVERIFY(pdf.starts_with("%PDF-"));
    QVERIFY(pdf.find("%%EOF") != std::string::npos);
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    QVERIFY(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())).count(page) >= 2);
  }

  // Reading every page runs rules that may change values (a mate the wing cannot have); the
  // report does that on pages of its own, so the window keeps what the user left, down to the
  // threshold a switched-off throttle stick remembers.
  void exportLeavesTheWindowAsItWas() {
    WindowFixture fixture;
    ModelRecord record = MakeRecord(ModelType::Aero, "WING");
    for (const auto& [control, value] : {std::pair{"cbModelWingType", 1 /* Flaperon */},
                                         {"cbModelOutputGearChannel", 0},
                                         {"cbModelWingAileronMate", 1 /* Gear */}}) {
      const QWidget* bound = fixture.window->FindControl(QLatin1String(control));
      const auto& dictionary = fixture.window->Pages().binder().ControlByDescriptor();
      const auto at = std::find(dictionary.begin(), dictionary.end(), bound);
      QVERIFY(at != dictionary.end());
      const FieldDescriptor& descriptor = DataDictionary()[at - dictionary.begin()];
      SetFieldValue(record, descriptor.offset, descriptor.size, descriptor.value_type, value);
    }
    SetValueAt(record, kChecksumOffset,
               FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
    fixture.dialogs.files.push_back(WriteModel(fixture.folder / "wing.bin", record));
    fixture.window->acLoadExecute();

    // A threshold set on the Throttle Curve page, then switched off: the edit remembers it.
    fixture.window->findChild<QTabWidget*>(QStringLiteral("pcDevo7"))
        ->setCurrentWidget(fixture.window->findChild<QWidget*>(QStringLiteral("tsFunction")));
    fixture.window->findChild<QTabWidget*>(QStringLiteral("pcFunction"))
        ->setCurrentWidget(
            fixture.window->findChild<QWidget*>(QStringLiteral("tsFunctionThrottleCurve")));
    auto* stick =
        Control<QCheckBox>(fixture, QStringLiteral("cbFunctionThrottleCurveThrottleStickEnable"));
    auto* threshold =
        Control<QDoubleSpinBox>(fixture, QStringLiteral("edFunctionThrottleCurveThrottleStick"));
    stick->setChecked(true);
    threshold->setValue(3.5);
    stick->setChecked(false);
    QCOMPARE(threshold->property("tag").toInt(), 35);

    const WindowState before = StateOf(*fixture.window);
    for (const char* out : {"wing.pdf", "wing.html"}) {
      fixture.dialogs.files.push_back(fixture.Path(out));
      fixture.window->acExportReportExecute();
      QVERIFY(std::filesystem::exists(fixture.folder / out));
      QVERIFY(StateOf(*fixture.window) == before);
    }
    // The report shows the model as its pages would once the Wing page's rules ran.
    QVERIFY(Has(ReadText(fixture.Path("wing.html")),
                "<td width=\"32%\" class=\"off\">Aileron mate</td>"
                "<td width=\"16%\" class=\"off\">Inhibit</td>"));
    QCOMPARE(Control<QComboBox>(fixture, QStringLiteral("cbModelWingAileronMate"))->currentIndex(),
             1);
    stick->setChecked(true);
    QCOMPARE(threshold->value(), 3.5);
  }

  // trimwell-cli writes the report the window writes, but for the date it was made; both mark a
  // value the file holds beyond its control's range, until a save writes what the window shows.
  void cliWritesTheWindowsReport() {
    WindowFixture fixture;
    const QString model = WriteModel(fixture.folder / "model.bin",
                                     MakeRecord(ModelType::Aero, "CLI", /*elevator_trim_step=*/25));
    fixture.dialogs.files.push_back(model);
    fixture.window->acLoadExecute();
    fixture.dialogs.files.push_back(fixture.Path("window.html"));
    fixture.window->acExportReportExecute();

    std::ostringstream out;
    std::ostringstream err;
    cli::Output output{out, err, false, {}};
    const std::vector<std::string> args{"report", model.toStdString(), "-o",
                                        fixture.Path("cli.html").toStdString()};
    QCOMPARE(cli::RunCli(args, output), cli::kExitOk);
    QCOMPARE(err.str(), std::string());

    const auto without_date = [](const std::string& html) {
      return QString::fromStdString(html).remove(
          QRegularExpression(QStringLiteral("<tr><td><b>Date</b></td><td>[^<]*</td></tr>")));
    };
    const std::string window_html = ReadText(fixture.Path("window.html"));
    QVERIFY(Has(window_html, "<h3>Wing</h3>"));
    QVERIFY(Has(window_html, ">20 (stored: 25)</td>"));
    QVERIFY(without_date(window_html) == without_date(ReadText(fixture.Path("cli.html"))));
    fixture.dialogs.answers.push_back(true);
    fixture.window->acSaveExecute();
    QVERIFY(!fixture.window->Document().Modified());
    fixture.dialogs.files.push_back(fixture.Path("saved.html"));
    fixture.window->acExportReportExecute();
    const std::string saved_html = ReadText(fixture.Path("saved.html"));
    QVERIFY(Has(saved_html, "<h3>Wing</h3>"));
    QVERIFY(!Has(saved_html, "(stored: "));

    // A file that does not load is said so, and nothing is written.
    const std::vector<std::string> missing{"report", fixture.Path("none.bin").toStdString(), "-o",
                                           fixture.Path("none.html").toStdString()};
    QCOMPARE(cli::RunCli(missing, output), cli::kExitFailed);
    QVERIFY(!std::filesystem::exists(fixture.folder / "none.html"));
  }

 private:
  static void ShowPageOfModel(WindowFixture& fixture) {
    auto* pages = fixture.window->findChild<QTabWidget*>(QStringLiteral("pcDevo7"));
    pages->setCurrentWidget(fixture.window->findChild<QWidget*>(QStringLiteral("tsModel")));
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::ModelReportTest)
#include "model_report_test.moc"
