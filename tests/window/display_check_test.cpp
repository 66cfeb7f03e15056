// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Starting the window where there is no display: one line that says so and how to run without
// one, exit 1, instead of Qt's abort.

#include "app/display_check.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "support/temp_dir.h"

namespace trimwell::testing {
namespace {

// Tests the display check in two ways: as library functions, and by starting the built program as
// a child process. LacksDisplay is fed a table of platform, DISPLAY and WAYLAND_DISPLAY
// combinations, and PlatformArgument is fed a few argument lists. The end-to-end tests run
// kProgram, the path the build supplies through TRIMWELL_PATH. They use an environment stripped of
// display variables, with its home and config folders inside a TempDir. The tests check the crash
// status, the exit code and the exact text written to standard error or to the catalogue file.
const QString kProgram = QStringLiteral(TRIMWELL_PATH);

// The environment of a session without a display, its settings in a folder of the test's.
QProcessEnvironment WithoutDisplay(const TempDir& home) {
  // Starts from the runner's own environment so that variables such as PATH survive. The three
  // display-related variables are removed so that a display present on the test machine cannot
  // leak into the child.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QLatin1String(name));
  }
  // HOME and XDG_CONFIG_HOME are both redirected, so any settings the program writes land in the
  // temporary folder.
  environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.path().string()));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                     QString::fromStdString((home / "config").string()));
  return environment;
}

// The defaults, code -1 and crashed true, are what a process that never finished reports, so a
// hang fails the same checks as a crash.
struct Run {
  int code = -1;
  bool crashed = true;
  QString out;
  QString err;
};

Run Start(const QProcessEnvironment& environment, const QStringList& arguments) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(kProgram, arguments);
  Run run;
  // The test waits up to 60 seconds. On a timeout the child is killed and reaped before returning
  // the default Run.
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.code = process.exitCode();
  // Any exit status other than NormalExit, such as an abort, sets crashed, which the tests then
  // assert against.
  run.crashed = process.exitStatus() != QProcess::NormalExit;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

}  // namespace

class DisplayCheckTest : public QObject {
  Q_OBJECT

 private slots:
  // An empty string stands for a variable that is not set. A platform named after a colon keeps
  // only its name for the check, and a list separated by semicolons has no display only when every
  // entry needs one. For example, "xcb;offscreen" can fall back and does not lack a display, while
  // "xcb;xcb" does.
  void whetherTheWindowHasADisplay_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("lacks");
    const struct {
      const char* name;
      const char* platform;
      const char* display;
      const char* wayland;
      bool lacks;
    } kRows[] = {
        {"nothing set", "", "", "", true},
        {"an X11 display", "", ":0", "", false},
        {"a Wayland display", "", "", "wayland-0", false},
        {"X11 named, no display", "xcb", "", "wayland-0", true},
        {"X11 with options, no display", "xcb:nomitshm", "", "", true},
        {"X11 named with a display", "xcb", ":1", "", false},
        {"offscreen", "offscreen", "", "", false},
        {"vnc with options", "vnc:size=800x600", "", "", false},
        {"Wayland named, left to Qt", "wayland", "", "", false},
        {"X11, then offscreen", "xcb;offscreen", "", "", false},
        {"X11 twice", "xcb;xcb", "", "", true},
    };
    for (const auto& row : kRows) {
      QTest::newRow(row.name) << QString::fromLatin1(row.platform)
                              << QString::fromLatin1(row.display)
                              << QString::fromLatin1(row.wayland) << row.lacks;
    }
  }

  void whetherTheWindowHasADisplay() {
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, lacks);
    // LacksDisplay takes its three strings in the order platform, DISPLAY, WAYLAND_DISPLAY.
    QCOMPARE(LacksDisplay({platform.toStdString(), display.toStdString(), wayland.toStdString()}),
             lacks);
  }

  // Both the "-platform" and "--platform" spellings are accepted, and the value is the following
  // argument. A trailing "-platform" with nothing after it, or no platform option at all, yields
  // an empty string.
  void thePlatformArgumentIsReadAsQtReadsIt() {
    QCOMPARE(PlatformArgument({"-platform", "offscreen", "m.dv7"}), std::string("offscreen"));
    QCOMPARE(PlatformArgument({"m.dv7", "--platform", "vnc"}), std::string("vnc"));
    QCOMPARE(PlatformArgument({"m.dv7", "-platform"}), std::string());
    QCOMPARE(PlatformArgument({"-D", "m.dv7"}), std::string());
  }

  // The program itself, started as the README's first command starts it on a machine without a
  // display.
  void withoutADisplayTheProgramSaysSoInOneLine() {
    TempDir home;
    // No arguments and no display: the program must exit normally with code 1. It must print
    // nothing on stdout and exactly one line on stderr that names both variables and suggests
    // xvfb-run with the program's own path.
    const Run run = Start(WithoutDisplay(home), {});
    QVERIFY2(!run.crashed, qPrintable(run.err));
    QCOMPARE(run.code, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err,
             QStringLiteral("trimwell needs a display to show its window (neither DISPLAY nor "
                            "WAYLAND_DISPLAY is set); to run it without one: xvfb-run -a ") +
                 kProgram + QLatin1Char('\n'));

    // When xcb is named explicitly, only DISPLAY matters. The message must mention only DISPLAY
    // even though WAYLAND_DISPLAY is set.
    QProcessEnvironment x11 = WithoutDisplay(home);
    x11.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    x11.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    const Run named = Start(x11, {});
    QVERIFY2(!named.crashed, qPrintable(named.err));
    QCOMPARE(named.code, 1);
    QVERIFY2(named.err.contains(QLatin1String("(DISPLAY is not set)")), qPrintable(named.err));
  }

  // A platform that needs no display starts as before: the program gets as far as writing its
  // catalogue template.
  void aPlatformWithoutADisplayStillStarts_data() {
    // Each row supplies offscreen one way: through the environment variable, or through the
    // command-line option with the variable left empty.
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("QT_QPA_PLATFORM") << "offscreen" << QStringList{};
    QTest::newRow("-platform") << "" << QStringList{"-platform", "offscreen"};
  }

  void aPlatformWithoutADisplayStillStarts() {
    QFETCH(QString, environment);
    QFETCH(QStringList, arguments);
    TempDir home;
    QProcessEnvironment started = WithoutDisplay(home);
    // An empty column leaves QT_QPA_PLATFORM unset, because WithoutDisplay already removed it.
    if (!environment.isEmpty()) started.insert(QStringLiteral("QT_QPA_PLATFORM"), environment);
    const QString pot = QString::fromStdString((home / "trimwell.pot").string());
    // The platform arguments come first, followed by the catalogue-template option and its output
    // path inside the temporary folder.
    const Run run = Start(started, arguments + QStringList{"--write-catalogue-template", pot});
    QVERIFY2(!run.crashed, qPrintable(run.err));
    QCOMPARE(run.code, 0);
    // A zero exit together with the written file shows that the program got past the display
    // check.
    QVERIFY(QFile::exists(pot));
  }
};

}  // namespace trimwell::testing

// Generates main(), which creates the application and runs every private slot, calling the _data
// functions for table-driven slots.
QTEST_MAIN(trimwell::testing::DisplayCheckTest)
#include "display_check_test.moc"
