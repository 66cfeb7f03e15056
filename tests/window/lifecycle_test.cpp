// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Start-up, placement, closing and the window-level commands.

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "pages/radio_group.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

// Looks the action up by object name, and a missing action counts the same as an unchecked one, so
// a false result alone does not show that the item exists.
bool Checked(const TfrmDevo7Model& window, const char* item) {
  const auto* action = window.findChild<QAction*>(QLatin1String(item));
  return action != nullptr && action->isChecked();
}

// Returns the object name of the page the named QTabWidget currently shows. The caller must name a
// tab widget that exists under the window, because the lookup result is dereferenced directly.
QString ActivePage(const TfrmDevo7Model& window, const char* page_control) {
  const auto* pages = window.findChild<QTabWidget*>(QLatin1String(page_control));
  return pages->currentWidget()->objectName();
}

// Finds the page widget by object name, gets its index inside the named tab widget, and asks that
// tab widget whether the tab at that index is visible.
bool TabVisible(const TfrmDevo7Model& window, const char* page_control, const char* page) {
  const auto* pages = window.findChild<QTabWidget*>(QLatin1String(page_control));
  return pages->isTabVisible(pages->indexOf(window.findChild<QWidget*>(QLatin1String(page))));
}

// Builds a settings text with only a [Window] section and leaves out any key whose value is -1.
// For example, Placement(20, 30, 700, -1) gives "[Window]\nLeft=20\nTop=30\nWidth=700\n" with no
// Height line, which the "no height" row relies on.
std::string Placement(int left, int top, int width, int height) {
  std::string text = "[Window]\n";
  const auto add = [&text](const char* key, int value) {
    if (value != -1) text += std::string(key) + "=" + std::to_string(value) + "\n";
  };
  add("Left", left);
  add("Top", top);
  add("Width", width);
  add("Height", height);
  return text;
}

}  // namespace

// Each test slot builds its own WindowFixture, so settings, scripted answers and shown dialogs
// never carry over from one test to the next.
class LifecycleTest : public QObject {
  Q_OBJECT

 private slots:
  // With no settings text, the window must start exactly like a freshly initialised heli record,
  // with English and the toolbar checked, the raw page hidden, the model page showing, and no
  // dialog shown.
  void startWithoutSettingsShowsANewHeliModel() {
    WindowFixture fixture;
    ModelRecord heli{};
    InitRecord(heli, ModelType::Heli);
    QVERIFY(fixture.window->Document().Record() == heli);
    QVERIFY(Checked(*fixture.window, "miHeli"));
    QVERIFY(Checked(*fixture.window, "miEnglish"));
    QVERIFY(Checked(*fixture.window, "miShowToolbar"));
    QVERIFY(fixture.window->findChild<QToolBar*>(QStringLiteral("tbDevo7"))->isVisible());
    // No file has been loaded, so the title has no " - path" suffix; the load tests below expect
    // that suffix once a file is open.
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Trimwell V 0.53"));
    QCOMPARE(fixture.window->StatusText(0), QString());
    // 819x676 is the default size, and the placement test below uses it as the sign that stored
    // geometry was refused.
    QCOMPARE(fixture.window->size(), QSize(819, 676));
    QVERIFY(!fixture.window->findChild<QAction*>(QStringLiteral("acSave"))->isEnabled());
    QVERIFY(fixture.window->LoadHistory().menu()->actions().isEmpty());
    QVERIFY(!fixture.window->DeveloperMode());
    QVERIFY(!TabVisible(*fixture.window, "pcDevo7", "tsRaw"));
    QCOMPARE(ActivePage(*fixture.window, "pcDevo7"), QStringLiteral("tsModel"));
    QCOMPARE(ActivePage(*fixture.window, "pcFunction"), QStringLiteral("tsFunctionReverse"));
    QVERIFY(fixture.dialogs.shown.empty());
  }

  // DefaultType=7 is read here as the aero type, while choosing miWing later stores 1.
  // ShowToolbar=yes leaves the toolbar hidden. The history entries must appear in the menu in
  // File0, File1, File2 order.
  void settingsAreAppliedAtStart() {
    WindowFixture fixture({},
                          "[Config]\nDefaultType=7\nLanguage=de\n[Window]\nShowToolbar=yes\n"
                          "[LoadHistory]\nFile0=c.bin\nFile1=b.bin\nFile2=a.bin\n");
    ModelRecord aero{};
    InitRecord(aero, ModelType::Aero);
    QVERIFY(fixture.window->Document().Record() == aero);
    QVERIFY(Checked(*fixture.window, "miWing"));
    QVERIFY(Checked(*fixture.window, "miGerman"));
    QVERIFY(!Checked(*fixture.window, "miEnglish"));
    QVERIFY(!fixture.window->findChild<QToolBar*>(QStringLiteral("tbDevo7"))->isVisible());
    QCOMPARE(NumberedItems(*fixture.window->LoadHistory().menu()),
             (QStringList{"c.bin", "b.bin", "a.bin"}));
  }

  // An unrecognised language code leaves both language items unchecked rather than checking
  // English.
  void anUnknownLanguageChecksNoLanguageItem() {
    WindowFixture fixture({}, "[Config]\nLanguage=fr\n");
    QVERIFY(!Checked(*fixture.window, "miEnglish"));
    QVERIFY(!Checked(*fixture.window, "miGerman"));
  }

  // The rows with applied=false expect the default size. A stored left or top 100 pixels short of
  // the screen edge is refused. A negative left is moved to the available area's left edge. An
  // oversized window lands at the available area's top-left.
  void storedPlacementIsAppliedOnlyWhenPlausible_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QPoint>("position");
    // The full screen size builds the rows that sit too far right or down, and the available
    // geometry, which leaves out reserved areas, gives where a moved window is expected to land.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("plausible") << 20 << 30 << 700 << 500 << true << QPoint(20, 30);
    QTest::newRow("negative left, brought onto the screen")
        << -8 << 0 << 700 << 500 << true << QPoint(available.left(), 0);
    // The whole frame, not only the client area, is cut to the screen.
    QTest::newRow("oversized, cut to the screen")
        << 0 << 0 << 100000 << 100000 << true << available.topLeft();
    QTest::newRow("left at screen width - 100")
        << screen.width() - 100 << 0 << 700 << 500 << false << QPoint();
    QTest::newRow("top at screen height - 100")
        << 0 << screen.height() - 100 << 700 << 500 << false << QPoint();
    QTest::newRow("no height") << 20 << 30 << 700 << -1 << false << QPoint();
  }

  // A refused placement is checked only by the default size. An accepted one must have the
  // expected position, plus either the stored size or, when that size does not fit, a whole frame
  // equal to the available area.
  void storedPlacementIsAppliedOnlyWhenPlausible() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, applied);
    QFETCH(QPoint, position);
    WindowFixture fixture({}, Placement(left, top, width, height));
    if (!applied) {
      QCOMPARE(fixture.window->size(), QSize(819, 676));
      return;
    }
    QCOMPARE(fixture.window->pos(), position);
    const QRect available = fixture.window->screen()->availableGeometry();
    // boundedTo keeps the smaller value in each dimension, so an unchanged result means both sides
    // fit. For example, 700x500 on a 1920x1040 area stays 700x500, while 100000x100000 shrinks to
    // 1920x1040 and the else branch runs.
    if (QSize(width, height).boundedTo(available.size()) == QSize(width, height)) {
      QCOMPARE(fixture.window->size(), QSize(width, height));
    } else {
      QCOMPARE(fixture.window->frameGeometry(), available);
    }
  }

  // Only "-D" and "/D" switch developer mode on; the lower-case "-d" and the doubled "-DD" leave
  // it off.
  void developerModeFollowsTheExactSwitch_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("developer");
    QTest::newRow("-D") << "-D" << true;
    QTest::newRow("/D") << "/D" << true;
    QTest::newRow("-d") << "-d" << false;
    QTest::newRow("-DD") << "-DD" << false;
  }

  void developerModeFollowsTheExactSwitch() {
    QFETCH(QString, argument);
    QFETCH(bool, developer);
    // The single argument becomes the fixture's command line, the same way file paths are passed
    // in commandLineFilesAreLoadedInTurn.
    WindowFixture fixture({argument});
    QCOMPARE(fixture.window->DeveloperMode(), developer);
    QCOMPARE(TabVisible(*fixture.window, "pcDevo7", "tsRaw"), developer);
    // As designed the window opens on the first program mixer; otherwise on the first pages.
    QCOMPARE(ActivePage(*fixture.window, "pcDevo7"),
             developer ? QStringLiteral("tsFunction") : QStringLiteral("tsModel"));
    // In developer mode the mixer tab control also opens on the program mixer page instead of the
    // swash mixer page.
    QCOMPARE(
        ActivePage(*fixture.window, "pcFunctionMixers"),
        developer ? QStringLiteral("tsFunctionProgramMix") : QStringLiteral("tsFunctionSwashMix"));
    QVERIFY(fixture.dialogs.shown.empty());
  }

  // The files are loaded in argument order, so the second readable file ends up in the editor. The
  // missing third path changes nothing and shows no dialog. Command-line loads add nothing to the
  // load history and leave the document unmodified.
  void commandLineFilesAreLoadedInTurn() {
    TempDir folder;
    const ModelRecord first = MakeRecord(ModelType::Heli, "ONE");
    const ModelRecord second = MakeRecord(ModelType::Aero, "TWO");
    const QString one = WriteModel(folder / "one.bin", first);
    const QString two = WriteModel(folder / "two.bin", second);
    const QString missing = QString::fromStdString((folder / "missing.bin").string());
    WindowFixture fixture({one, two, missing});
    QVERIFY(fixture.window->Document().Record() == second);
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Trimwell V 0.53 - ") + two);
    QVERIFY(fixture.dialogs.shown.empty());
    QVERIFY(fixture.window->LoadHistory().Files().isEmpty());
    QVERIFY(!fixture.window->Document().Modified());
  }

  // A file of 100 zero bytes is rejected with a single "File size error" box. The default heli
  // record stays in place and the title keeps no file name.
  void aBadCommandLineFileShowsItsErrorAndKeepsTheRecord() {
    TempDir folder;
    const std::filesystem::path bad = folder / "bad.bin";
    WriteBytes(bad, std::vector<std::uint8_t>(100, 0));
    WindowFixture fixture({QString::fromStdString(bad.string())});
    ModelRecord heli{};
    InitRecord(heli, ModelType::Heli);
    QVERIFY(fixture.window->Document().Record() == heli);
    QCOMPARE(static_cast<int>(fixture.dialogs.shown.size()), 1);
    QCOMPARE(fixture.dialogs.shown[0].caption, QStringLiteral("Error loading data"));
    QCOMPARE(fixture.dialogs.shown[0].text, QStringLiteral("File size error"));
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Trimwell V 0.53"));
  }

  // Switching rgModelNameType to index 1 makes the document modified. With no scripted answer
  // queued, the exit question gets No, close() returns false, and Width stays -1, so the placement
  // is not stored.
  void closingAsksOnlyWhenModified() {
    WindowFixture fixture;
    auto* model_type =
        qobject_cast<RadioGroup*>(fixture.window->FindControl(QStringLiteral("rgModelNameType")));
    model_type->SetItemIndex(1);
    QVERIFY(fixture.window->Document().Modified());
    QVERIFY(!fixture.window->close());  // answered No
    QCOMPARE(fixture.dialogs.shown.back().caption, QStringLiteral("Exit Program"));
    QCOMPARE(fixture.dialogs.shown.back().text,
             QStringLiteral("Discard changes and exit program?"));
    QVERIFY(fixture.window->isVisible());
    QCOMPARE(fixture.config.Width(), -1);

    // Switching back to index 0 clears the modified state, so the exit below is not asked about.
    // Closing the window stores its moved position and its default size.
    model_type->SetItemIndex(0);
    QVERIFY(!fixture.window->Document().Modified());
    fixture.dialogs.shown.clear();
    fixture.window->move(12, 34);
    fixture.window->findChild<QAction*>(QStringLiteral("acExit"))->trigger();
    QVERIFY(!fixture.window->isVisible());
    QVERIFY(fixture.dialogs.shown.empty());
    QCOMPARE(fixture.config.Left(), 12);
    QCOMPARE(fixture.config.Top(), 34);
    QCOMPARE(fixture.config.Width(), 819);
    QCOMPARE(fixture.config.Height(), 676);
  }

  // The file is loaded through the scripted open dialog, and the shown list is cleared so that
  // back() refers only to the reset question. The reset asks even though nothing is modified, and
  // a No keeps the loaded file's title.
  void setDefaultValuesAlwaysAsksAndForgetsTheFile() {
    WindowFixture fixture;
    const QString path =
        WriteModel(fixture.folder / "h.bin", MakeRecord(ModelType::Heli, "HELI", 9));
    fixture.dialogs.files.push_back(path);
    fixture.window->acLoadExecute();
    fixture.dialogs.shown.clear();

    fixture.window->btnSetDefaultsClick();  // answered No
    QCOMPARE(fixture.dialogs.shown.back().caption, QStringLiteral("Set default values"));
    QCOMPARE(fixture.dialogs.shown.back().text,
             QStringLiteral("Discard changes and reset to default values?"));
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Trimwell V 0.53 - ") + path);

    // The model type comes from the radio group, not from the record.
    qobject_cast<RadioGroup*>(fixture.window->FindControl(QStringLiteral("rgModelNameType")))
        ->SetItemIndex(1);
    // After a Yes, the record is rebuilt for the type the radio group shows (aero here). The file
    // is forgotten: the title loses its path, Reload and Save are disabled, and the document is
    // not modified.
    fixture.dialogs.answers.push_back(true);
    fixture.window->btnSetDefaultsClick();
    ModelRecord aero{};
    InitRecord(aero, ModelType::Aero);
    QVERIFY(fixture.window->Document().Record() == aero);
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Trimwell V 0.53"));
    QVERIFY(!fixture.window->findChild<QAction*>(QStringLiteral("acReload"))->isEnabled());
    QVERIFY(!fixture.window->findChild<QAction*>(QStringLiteral("acSave"))->isEnabled());
    QVERIFY(!fixture.window->Document().Modified());
  }

  // Choosing miWing stores DefaultType=1 but leaves the current record unchanged. Each toggle of
  // miShowToolbar shows or hides the toolbar and stores the new state.
  void optionsAreStoredWhenChosen() {
    WindowFixture fixture;
    const ModelRecord before = fixture.window->Document().Record();
    fixture.window->findChild<QAction*>(QStringLiteral("miWing"))->trigger();
    QCOMPARE(fixture.config.DefaultType(), 1);
    QVERIFY(fixture.window->Document().Record() == before);

    fixture.window->findChild<QAction*>(QStringLiteral("miShowToolbar"))->trigger();
    QVERIFY(!fixture.window->findChild<QToolBar*>(QStringLiteral("tbDevo7"))->isVisible());
    QVERIFY(!fixture.config.ShowToolbar());
    fixture.window->findChild<QAction*>(QStringLiteral("miShowToolbar"))->trigger();
    QVERIFY(fixture.config.ShowToolbar());
  }

  void aboutShowsAnInformationBox() {
    WindowFixture fixture;
    fixture.window->findChild<QAction*>(QStringLiteral("acAbout"))->trigger();
    QCOMPARE(static_cast<int>(fixture.dialogs.shown.size()), 1);
    QVERIFY(fixture.dialogs.shown[0].kind == ScriptedUserDialogs::Kind::kInformation);
    QCOMPARE(fixture.dialogs.shown[0].caption, QStringLiteral("About"));
  }

  // Separators are skipped when counting, so exactly 8 commands must each have an icon. QVERIFY2
  // names the first command that lacks one.
  void theToolBarHasAnIconForEveryCommand() {
    WindowFixture fixture;
    const auto* tool_bar = fixture.window->findChild<QToolBar*>(QStringLiteral("tbDevo7"));
    int commands = 0;
    for (const QAction* action : tool_bar->actions()) {
      if (action->isSeparator()) continue;
      ++commands;
      QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
    }
    QCOMPARE(commands, 8);
  }
};

}  // namespace trimwell::testing

// QTEST_MAIN creates the application and runs every private slot, feeding each *_data slot's rows
// to the test of the same name.
QTEST_MAIN(trimwell::testing::LifecycleTest)
#include "lifecycle_test.moc"
