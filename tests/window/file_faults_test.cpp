// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Faults of the file system met by the window's file commands: the user reads the system's
// message or the program's own text, the working record stays as it was, and every file is
// either the old one or the complete new one.

#include <sys/stat.h>

#include <QSpinBox>
#include <QTest>

#include "support/plain_user.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptedUserDialogs::Kind;

// Each save test loads a model file owned by the plain user, changes the record, breaks the file
// system in one way and saves as the plain user, then checks that the user sees an error or gets a
// complete save. Each load test makes a path the plain user cannot load and opens it through the
// Load command or the command line, then checks the message, the record and the load history. The
// window runs against scripted dialogs: file names are queued in `dialogs.files`, and each message
// shown is collected for `TakeShown`.
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read;
// Read and search without write on a folder: the file inside can still be opened and rewritten,
// but no entry can be created, removed or renamed there.
constexpr fs::perms kFolderReadOnly = fs::perms::owner_read | fs::perms::owner_exec;

enum class Fault { kReadOnlyFile, kReadOnlyFolder, kLongName, kMissingFolder };
enum class LoadFault { kUnreadable, kFifo, kFolder };

// Copies the record's bytes so that they can be compared with `ReadBytes` byte for byte.
std::vector<std::uint8_t> Bytes(const ModelRecord& record) {
  return {record.begin(), record.end()};
}

// A folder of the plain user's, with a model file of the plain user's in it.
fs::path PlainUsersModel(const WindowFixture& fixture, const std::string& name,
                         const ModelRecord& record) {
  // The folder is owned before the file is written, and the file afterwards, so both belong to the
  // plain user.
  const fs::path work = fixture.folder / "work";
  fs::create_directories(work);
  PlainFileUser::Own(work);
  WriteModel(work / name, record);
  PlainFileUser::Own(work / name);
  return work / name;
}

QString ToQString(const fs::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

class FileFaultsTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows with an empty message expect the save to succeed despite the fault.
  void saveFaults_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");  // empty: the file is saved
    QTest::newRow("read-only file") << Fault::kReadOnlyFile << "Permission denied";
    QTest::newRow("writable file in a read-only folder") << Fault::kReadOnlyFolder << "";
    QTest::newRow("name near the system's limit") << Fault::kLongName << "";
    QTest::newRow("missing folder") << Fault::kMissingFolder << "No such file or directory";
  }

  void saveFaults() {
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    WindowFixture fixture;
    const ModelRecord old_record = MakeRecord(ModelType::Heli, "OLD");
    // 246 characters plus ".dv7" make a name of 250 characters.
    const std::string name = fault == Fault::kLongName ? std::string(246, 'n') + ".dv7" : "m.dv7";
    const fs::path file = PlainUsersModel(fixture, name, old_record);
    // The file is loaded first so that the document starts from it, and `ChangeSomething` then
    // gives the save something to write.
    fixture.dialogs.files.push_back(ToQString(file));
    fixture.window->acLoadExecute();
    ChangeSomething(*fixture.window);
    // The faults are set only after the load, so they touch only the save.
    if (fault == Fault::kReadOnlyFile) fs::permissions(file, kReadOnly);
    if (fault == Fault::kReadOnlyFolder) fs::permissions(file.parent_path(), kFolderReadOnly);
    // The folder "gone" is never created, so the target's folder is missing.
    const fs::path target =
        fault == Fault::kMissingFolder ? file.parent_path() / "gone" / "m.dv7" : file;
    fixture.dialogs.files.push_back(ToQString(target));
    // Messages from the load are dropped, so `shown` holds only what the save showed.
    fixture.dialogs.shown.clear();
    {
      // The save runs only within this object's lifetime, and the block ends that lifetime before
      // the folder's rights are restored.
      const PlainFileUser user;
      fixture.window->acSaveAsExecute();
    }
    // Restoring the folder's rights lets the checks below list it and lets the fixture remove it.
    fs::permissions(file.parent_path(), fs::perms::owner_all);

    const auto shown = fixture.dialogs.TakeShown();
    if (message.isEmpty()) {
      QVERIFY(!fixture.window->Document().Modified());
      QVERIFY(ReadBytes(file) == Bytes(fixture.window->Document().Record()));
      // Exactly one entry means the save left no second file beside the saved one.
      QCOMPARE(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
    } else {
      QVERIFY(!shown.empty());
      QVERIFY(shown.back().kind == Kind::kError);
      QCOMPARE(shown.back().caption, QStringLiteral("Error saving data"));
      QVERIFY2(shown.back().text.contains(message), qPrintable(shown.back().text));
      QVERIFY(fixture.window->Document().Modified());
      QVERIFY(ReadBytes(file) == Bytes(old_record));
      // A failed save may not create a file at a new target, and a save onto the old file must
      // leave its old bytes.
      QVERIFY(!fs::exists(target) || target == file);
    }
  }

  void exportToAReadOnlyFileIsRefused() {
    WindowFixture fixture;
    // Any content serves, since the export only has to be refused and the file left unchanged.
    const fs::path csv = PlainUsersModel(fixture, "list.csv", MakeRecord(ModelType::Heli, "X"));
    const std::vector<std::uint8_t> before = ReadBytes(csv);
    fs::permissions(csv, kReadOnly);
    fixture.dialogs.files.push_back(ToQString(csv));
    {
      const PlainFileUser user;
      fixture.window->acExportToCSVExecute();
    }
    const auto shown = fixture.dialogs.TakeShown();
    QVERIFY(shown.back().kind == Kind::kError);
    QVERIFY2(shown.back().text.contains(QStringLiteral("Permission denied")),
             qPrintable(shown.back().text));
    QVERIFY(ReadBytes(csv) == before);
  }

  // Each fault appears twice: once through the Load command and once as a command-line argument.
  void loadFaults_data() {
    QTest::addColumn<LoadFault>("fault");
    QTest::addColumn<bool>("on_command_line");
    QTest::addColumn<QString>("message");  // empty: nothing is shown
    for (const bool command_line : {false, true}) {
      const char* how = command_line ? "command line" : "load";
      QTest::addRow("unreadable file, %s", how)
          << LoadFault::kUnreadable << command_line << "Permission denied";
      // The command line loads only what names a file; anything else is skipped in silence.
      QTest::addRow("FIFO, %s", how)
          << LoadFault::kFifo << command_line << (command_line ? "" : "File size error");
      QTest::addRow("folder, %s", how)
          << LoadFault::kFolder << command_line << (command_line ? "" : "Is a directory");
    }
  }

  void loadFaults() {
    QFETCH(LoadFault, fault);
    QFETCH(bool, on_command_line);
    QFETCH(QString, message);
    TempDir folder;
    const fs::path file = folder / "m.dv7";
    switch (fault) {
      case LoadFault::kUnreadable:
        WriteModel(file, MakeRecord(ModelType::Aero, "HIDE"));
        PlainFileUser::Own(file);
        // Write without read, on a file owned by the plain user, so that only opening it for
        // reading fails.
        fs::permissions(file, fs::perms::owner_write);
        break;
      case LoadFault::kFifo:
        // 0600 lets the owner read and write the FIFO.
        QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
        break;
      case LoadFault::kFolder:
        fs::create_directory(file);
        break;
    }
    // This object lives until the test ends, so the window, and any command-line load it makes, is
    // created within its lifetime.
    const PlainFileUser user;
    WindowFixture fixture(on_command_line ? QStringList{ToQString(file)} : QStringList{});
    // A zeroed record set up as heli; after each failed load the window's record must still equal
    // it.
    ModelRecord fresh{};
    InitRecord(fresh, ModelType::Heli);
    if (!on_command_line) {
      fixture.dialogs.files.push_back(ToQString(file));
      fixture.window->acLoadExecute();
    }
    const auto shown = fixture.dialogs.TakeShown();
    if (message.isEmpty()) {
      QVERIFY(shown.empty());
    } else {
      QVERIFY(!shown.empty());
      QVERIFY(shown.back().kind == Kind::kError);
      QCOMPARE(shown.back().caption, QStringLiteral("Error loading data"));
      QVERIFY2(shown.back().text.contains(message), qPrintable(shown.back().text));
    }
    QVERIFY(fixture.window->Document().Record() == fresh);
    // A failed load adds nothing to the load history.
    QVERIFY(fixture.window->LoadHistory().Files().isEmpty());
  }
};

}  // namespace trimwell::testing

// Runs each private slot, calling a slot's `_data` companion first to supply its rows.
QTEST_MAIN(trimwell::testing::FileFaultsTest)
#include "file_faults_test.moc"
