// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Taking values from a compared model in the List view: the items per comparison in the popup
// and the Listview menu, the edit they make (one undo step, the same bytes trimwell-cli take
// writes), the message naming what was not taken, and the differences-only list afterwards.

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "cli/cli.h"
#include "cli/cli_runner.h"
#include "core/model_file.h"
#include "window/window_fixture.h"

Q_DECLARE_METATYPE(std::vector<std::string>)

namespace trimwell::testing {
namespace {

namespace fs = std::filesystem;
using cli::Cli;

ModelRecord Load(const fs::path& path) {
  ModelRecord record{};
  if (LoadModelFile(record, path) != LoadResult::Loaded) qFatal("cannot load %s", path.c_str());
  return record;
}

// A working heli with the gyro on Aux2; a tuned one with the gyro on Gear, other travels and
// trim step; a wild one with a travel beyond the editor's range.
void WriteModels(const fs::path& dir) {
  const auto path = [&dir](const char* name) { return (dir / name).string(); };
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"new", "heli", path("working.dv7")},
           {"new", "heli", path("tuned.dv7"), "--gyro", "gear"},
           {"set", path("tuned.dv7"), "Travel Adjust Elevator Up=95.5",
            "Travel Adjust Aileron Left=80", "Trim Step Elevator=6"},
           {"new", "heli", path("wild.dv7")},
           {"set", path("wild.dv7"), "Travel Adjust Aileron Left=80"}}) {
    if (Cli(args).code != cli::kExitOk) qFatal("cannot make the models");
  }
  ModelRecord wild = Load(dir / "wild.dv7");
  SetValueAt(wild, 80, FieldValue{200.0});  // Travel Adjust Elevator Up, beyond 0..150
  SetValueAt(wild, kChecksumOffset, ComputeChecksum(wild));
  SaveModelFile(wild, dir / "wild.dv7");
}

QTreeView* DetailedView(const TfrmDevo7Model& window) {
  return window.findChild<QTreeView*>(QStringLiteral("lvDetailed"));
}

int RowOf(const TfrmDevo7Model& window, const QString& content) {
  const QAbstractItemModel* model = DetailedView(window)->model();
  for (int r = 0; r < model->rowCount(); ++r) {
    if (model->index(r, kContentColumn).data().toString() == content) return r;
  }
  qFatal("no row %s", qPrintable(content));
  return -1;
}

QList<QAction*> TakeItems(const TfrmDevo7Model& window, const char* name) {
  QList<QAction*> items;
  const QList<QAction*> all = window.findChildren<QAction*>(QLatin1String(name));
  for (QAction* item : all) items.append(item);
  // In menu order: the popup's and the Listview menu's own order of actions.
  QMenu* menu = QLatin1String(name) == QLatin1String("miDVTakeValues")
                    ? const_cast<TfrmDevo7Model&>(window).List().popup()
                    : window.findChild<QMenu*>(QStringLiteral("miListview"));
  QList<QAction*> ordered;
  for (QAction* item : menu->actions()) {
    if (items.contains(item)) ordered.append(item);
  }
  return ordered;
}

class TakeValuesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase_data() { PageBuildingRows(); }

  void takesTheSelectedRowsAsOneStep_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("item");
    // What trimwell-cli take is given for the values the window takes.
    QTest::addColumn<std::vector<std::string>>("cli");
    QTest::addColumn<QStringList>("not_taken");

    QTest::newRow("rows, from the popup")
        << "tuned.dv7" << QStringList{"Travel Adjust Elevator Up", "Trim Step Elevator"}
        << "miDVTakeValues"
        << std::vector<std::string>{"--field", "Travel Adjust Elevator Up", "--field",
                                    "Trim Step Elevator"}
        << QStringList{};
    QTest::newRow("a section, from the Listview menu")
        << "tuned.dv7" << QStringList{"----- Travel Adjust -----"} << "miTakeValues"
        << std::vector<std::string>{"--section", "Travel Adjust"} << QStringList{};
    QTest::newRow("the gyro moving with its section")
        << "tuned.dv7" << QStringList{"----- Output -----", "Trim Step Elevator"}
        << "miDVTakeValues"
        << std::vector<std::string>{"--section", "Output", "--field", "Trim Step Elevator"}
        << QStringList{};
    QTest::newRow("a value beyond the range stays, the rest is taken")
        << "wild.dv7" << QStringList{"----- Travel Adjust -----"} << "miDVTakeValues"
        << std::vector<std::string>{"--field", "Travel Adjust Aileron Left"}
        << QStringList{"Travel Adjust Elevator Up"};
    QTest::newRow("a second gyro stays, the rest is taken")
        << "tuned.dv7" << QStringList{"Output Gear Channel", "Trim Step Elevator"} << "miTakeValues"
        << std::vector<std::string>{"--field", "Trim Step Elevator"}
        << QStringList{"Output Gear Channel"};
  }

  void takesTheSelectedRowsAsOneStep() {
    QFETCH(QString, from);
    QFETCH(QStringList, rows);
    QFETCH(QString, item);
    QFETCH(std::vector<std::string>, cli);
    QFETCH(QStringList, not_taken);

    WindowFixture fixture(RowBuilding());
    WriteModels(fixture.folder.path());
    TfrmDevo7Model& window = *fixture.window;
    fixture.dialogs.files.push_back(fixture.Path("working.dv7"));
    window.acLoadExecute();
    fixture.dialogs.files.push_back(fixture.Path(from.toUtf8().constData()));
    window.acLoadCompareExecute();
    ShowPage(fixture, "tsDetailedList");
    window.List().SetOption(ListOption::DifferencesOnly, true);
    const ModelRecord loaded = window.Pages().Store();
    (void)fixture.dialogs.TakeShown();

    QTreeView* view = DetailedView(window);
    for (const QString& row : rows) {
      view->selectionModel()->select(view->model()->index(RowOf(window, row), kContentColumn),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    window.List().pmDetailedListPopup();
    window.List().miListviewClick();
    const QList<QAction*> items = TakeItems(window, item.toLatin1().constData());
    QCOMPARE(items.size(), 1);
    QVERIFY(items[0]->isEnabled());
    items[0]->trigger();

    // The window holds what trimwell-cli take writes for the values it took.
    const fs::path copy = fixture.folder / "cli.dv7";
    fs::copy_file(fixture.folder / "working.dv7", copy);
    std::vector<std::string> args = {"take", (fixture.folder / from.toStdString()).string(),
                                     copy.string()};
    args.insert(args.end(), cli.begin(), cli.end());
    QCOMPARE(Cli(args).code, cli::kExitOk);
    const ModelRecord taken = window.Pages().Store();
    QCOMPARE(Hex(taken), Hex(Load(copy)));
    QVERIFY(window.Document().Modified());

    const std::vector<ScriptedUserDialogs::Shown> shown = fixture.dialogs.TakeShown();
    QCOMPARE(shown.size(), std::size_t(not_taken.isEmpty() ? 0 : 1));
    for (const QString& field : not_taken) {
      QCOMPARE(shown[0].kind, ScriptedUserDialogs::Kind::kInformation);
      QVERIFY2(shown[0].text.contains(field + QLatin1Char(':')) ||
                   shown[0].text.contains(QLatin1String(" for ") + field),
               qPrintable(shown[0].text));
      QVERIFY(shown[0].text.contains(from));
    }

    // The rows stay selected for another comparison; taken rows agree with the comparison now
    // and leave the differences, refused ones stay.
    for (const QString& row : rows) {
      QVERIFY2(view->selectionModel()->isRowSelected(RowOf(window, row), QModelIndex()),
               qPrintable(row));
    }
    for (const QString& row : rows) {
      if (row.startsWith(QLatin1String("-----"))) continue;
      QCOMPARE(view->isRowHidden(RowOf(window, row), QModelIndex()), !not_taken.contains(row));
    }
    for (const QString& row : not_taken) {
      QVERIFY2(!view->isRowHidden(RowOf(window, row), QModelIndex()), qPrintable(row));
    }

    window.acUndoExecute();
    QCOMPARE(Hex(window.Pages().Store()), Hex(loaded));
    QVERIFY(!window.Document().Modified());
    window.acRedoExecute();
    QCOMPARE(Hex(window.Pages().Store()), Hex(taken));
  }

  // One item per comparison in each menu, numbered for the keyboard, enabled only with a row
  // selected; they follow the comparisons as files are added and removed.
  void itemsFollowTheComparisons() {
    WindowFixture fixture(RowBuilding());
    WriteModels(fixture.folder.path());
    TfrmDevo7Model& window = *fixture.window;
    QVERIFY(TakeItems(window, "miDVTakeValues").isEmpty());
    QVERIFY(TakeItems(window, "miTakeValues").isEmpty());
    for (const char* file : {"tuned.dv7", "wild.dv7"}) {
      fixture.dialogs.files.push_back(fixture.Path(file));
      window.acLoadCompareExecute();
    }
    ShowPage(fixture, "tsDetailedList");
    DetailedView(window)->selectionModel()->clear();
    window.List().pmDetailedListPopup();
    window.List().miListviewClick();
    for (const char* name : {"miDVTakeValues", "miTakeValues"}) {
      const QList<QAction*> items = TakeItems(window, name);
      QCOMPARE(items.size(), 2);
      QCOMPARE(items[0]->text(), QStringLiteral("&1 Take values from tuned.dv7"));
      QCOMPARE(items[1]->text(), QStringLiteral("&2 Take values from wild.dv7"));
      for (const QAction* item : items) QVERIFY(!item->isEnabled());
    }

    QMenu* remove = window.findChild<QMenu*>(QStringLiteral("miRemoveCompare"));
    window.List().miRemoveCompareClick(remove->actions().constFirst());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char* name : {"miDVTakeValues", "miTakeValues"}) {
      const QList<QAction*> items = TakeItems(window, name);
      QCOMPARE(items.size(), 1);
      QCOMPARE(items[0]->text(), QStringLiteral("&1 Take values from wild.dv7"));
    }
  }
};

}  // namespace
}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::TakeValuesTest)
#include "take_values_test.moc"
