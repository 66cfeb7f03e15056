// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The window's CSV export and `trimwell-cli list` read the same model through the same writer:
// for the same files and options their bytes must agree once the List view page has been shown.

#include <QAction>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "window/window_fixture.h"

namespace trimwell::testing {

// Each data row opens a window with the given settings, exports its List view to CSV, and runs
// trimwell-cli list with the matching flags on the same files; the two outputs are then compared.
class ListExportCliTest : public QObject {
  Q_OBJECT

 private slots:
  // trimwell-cli writes "." whatever the locale; the window shows the locale's separator.
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  // The settings column configures the window's List view, and options holds the equivalent CLI
  // flags. The aero flag picks aero.bin or heli.bin as the listed file, and compare names the
  // files loaded as comparisons.
  void windowExportEqualsCliList_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("options");  // the same options for trimwell-cli list
    QTest::addColumn<bool>("aero");            // the model type of the listed file
    QTest::addColumn<QStringList>("compare");
    QTest::newRow("defaults, the other model type compared")
        << "" << QStringList{} << false << QStringList{"aero.bin"};
    QTest::newRow("offset and raw, two comparisons")
        << "[ListView]\nShowOffset=1\nShowRawData=1\n"
        << QStringList{"--offset", "--raw"} << false << QStringList{"aero.bin", "heli 2.bin"};
    QTest::newRow("every row by offset, aero")
        << "[ListView]\nSortColumn=0\nShowAllData=1\nShowUnknownData=1\n"
        << QStringList{"--sort", "offset", "--all", "--unknown"} << true
        << QStringList{"heli 2.bin"};
    QTest::newRow("differences only, two comparisons by offset")
        << "[ListView]\nSortColumn=0\nDifferencesOnly=1\n"
        << QStringList{"--sort", "offset", "--differences-only"} << false
        << QStringList{"aero.bin", "heli 2.bin"};
    QTest::newRow("differences only, one comparison, every row")
        << "[ListView]\nShowAllData=1\nShowUnknownData=1\nShowRawData=1\nDifferencesOnly=1\n"
        << QStringList{"--all", "--unknown", "--raw", "--differences-only"} << true
        << QStringList{"heli 2.bin"};
    QTest::newRow("differences only without comparisons lists everything")
        << "[ListView]\nDifferencesOnly=1\n"
        << QStringList{"--differences-only"} << false << QStringList{};
    QTest::newRow("every option, no comparison")
        << "[ListView]\nSortColumn=0\nShowOffset=1\nShowRawData=1\nShowAllData=1\n"
        << QStringList{"--sort", "offset", "--offset", "--raw", "--all"} << false << QStringList{};
  }

  // Each file dialog takes the next path from dialogs.files, so the pushes must happen in the same
  // order as the load, compare and export calls.
  void windowExportEqualsCliList() {
    QFETCH(QString, settings);
    QFETCH(QStringList, options);
    QFETCH(bool, aero);
    QFETCH(QStringList, compare);
    WindowFixture fixture({}, settings.toStdString());
    WriteModel(fixture.folder / "heli.bin", MakeRecord(ModelType::Heli, "HELI", 5));
    WriteModel(fixture.folder / "heli 2.bin", MakeRecord(ModelType::Heli, "HELI2", 7));
    WriteModel(fixture.folder / "aero.bin", MakeRecord(ModelType::Aero, "AERO", 2));
    const QString listed = fixture.Path(aero ? "aero.bin" : "heli.bin");

    fixture.dialogs.files.push_back(listed);
    fixture.window->acLoadExecute();
    for (const QString& file : compare) {
      fixture.dialogs.files.push_back(fixture.Path(qPrintable(file)));
      fixture.window->acLoadCompareExecute();
    }
    // The export runs only after tsDetailedList has been made the current page.
    fixture.window->findChild<QTabWidget*>(QStringLiteral("pcDevo7"))
        ->setCurrentWidget(fixture.window->findChild<QWidget*>(QStringLiteral("tsDetailedList")));
    const QString exported = fixture.Path("window.csv");
    fixture.dialogs.files.push_back(exported);
    fixture.window->acExportToCSVExecute();
    // Every dialog shown was a scripted file dialog, so no error or message box came up during
    // loading or export.
    QVERIFY(fixture.dialogs.shown.size() == fixture.dialogs.file_dialogs.size());  // no errors

    std::vector<std::string> args{"list", listed.toStdString()};
    for (const QString& file : compare) {
      args.push_back("--compare");
      args.push_back(fixture.Path(qPrintable(file)).toStdString());
    }
    for (const QString& option : options) args.push_back(option.toStdString());
    std::ostringstream out;
    std::ostringstream err;
    cli::Output output{out, err, false, {}};
    // The CLI writes into string streams, so its output can be compared byte for byte with the
    // exported file, and its error text must be empty.
    QCOMPARE(cli::RunCli(args, output), cli::kExitOk);
    QCOMPARE(err.str(), std::string());

    const std::string window_text = ReadText(exported);
    // The export must contain at least one line break, so an empty file cannot match an empty CLI
    // output.
    QVERIFY(window_text.find("\n") != std::string::npos);
    QVERIFY2(window_text == out.str(), "the window's export and trimwell-cli list differ");

    // Both really left rows out where there was something to compare with.
    if (options.contains(QStringLiteral("--differences-only"))) {
      // Removing the flag and running the CLI again gives the full listing to measure against.
      args.erase(std::find(args.begin(), args.end(), "--differences-only"));
      std::ostringstream everything;
      cli::Output all_output{everything, err, false, {}};
      QCOMPARE(cli::RunCli(args, all_output), cli::kExitOk);
      // Counts newline characters, so each CSV row counts as one line.
      const auto lines = [](const std::string& text) {
        return std::count(text.begin(), text.end(), '\n');
      };
      // With no comparison there is nothing to differ from, so the filtered export must equal the
      // full listing. With comparisons, the filtered export must have fewer lines than the full
      // one, for example 40 rows against 300.
      if (compare.isEmpty()) {
        QVERIFY(everything.str() == window_text);
      } else {
        QVERIFY(lines(window_text) < lines(everything.str()));
      }
    }
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::ListExportCliTest)
#include "list_export_cli_test.moc"
