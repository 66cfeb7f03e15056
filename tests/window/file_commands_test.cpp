// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The file commands and the load history, driven through the window's actions with the dialogs
// answered from a script.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "window/qt_user_dialogs.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

using Kind = ScriptedUserDialogs::Kind;

// Tests the window's file commands (New, Load, Reload, Save, Save As, text export and import,
// dropping a file) and its load history, by calling `TfrmDevo7Model`'s action slots directly. Most
// tests use a `WindowFixture` whose `ScriptedUserDialogs` hands out file names from `files` and
// answers from `answers`, and records every box and file dialog it shows. A question with nothing
// queued is answered No, which several tests rely on. Each test writes records with `WriteModel`
// into the fixture's folder and loads them by queuing a name before running `acLoadExecute`. It
// then checks the document's record and modified flag, the title, which actions are enabled, and
// the history in three places: the history object, its menu and the stored config. Two tests
// change the process's current folder with `InFolder`, and one answers Qt's real file dialog from
// a polling timer.
QAction* Action(const WindowFixture& fixture, const char* name) {
  return fixture.window->findChild<QAction*>(QLatin1String(name));
}

// The file names as listed in the history menu, read through `NumberedItems`.
QStringList MenuItems(const TfrmDevo7Model& window) {
  return NumberedItems(*window.LoadHistory().menu());
}

// The history as the config keeps it, in its stored order.
QStringList StoredHistory(const TDevo7Config& config) {
  QStringList history;
  for (const std::string& entry : config.LoadHistory())
    history.append(QString::fromStdString(entry));
  return history;
}

// The name is queued first, so the open dialog that `acLoadExecute` shows takes it. A question
// asked before that dialog still takes its answer from `answers`.
void Load(WindowFixture& fixture, const QString& file_name) {
  fixture.dialogs.files.push_back(file_name);
  fixture.window->acLoadExecute();
}

// The record with each named control's field of its model type set to the value, checksum fresh.
ModelRecord WithFields(ModelRecord record, const std::vector<std::pair<const char*, int>>& fields) {
  // Fields are looked up for this record's model type, so a control name reaches the field of that
  // type.
  const ModelType model_type = ModelTypeOf(record);
  for (const auto& [control, value] : fields) {
    const auto dictionary = DataDictionary();
    const auto field = std::find_if(dictionary.begin(), dictionary.end(), [&](const auto& d) {
      return !d.IsHeader() && d.AppliesTo(model_type) && d.control_name == control;
    });
    // An unknown control name aborts the whole run instead of leaving the record unchanged and
    // letting a test pass.
    if (field == dictionary.end()) qFatal("no field is shown by %s", control);
    SetFieldValue(record, field->offset, field->size, field->value_type, FieldValue{value});
  }
  // The checksum is recomputed after every field is written, so the file passes the load's
  // checksum check; a stale checksum would make the load report "File checksum error".
  SetValueAt(record, kChecksumOffset,
             FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
  return record;
}

// Does `answer` to the next file dialog that opens, from inside its modal loop.
void AnswerFileDialog(std::function<void(QFileDialog&)> answer) {
  // Must be called before the action that opens the dialog, because the action blocks inside the
  // dialog's modal loop. The timer has no parent and checks every 10 ms until the active modal
  // widget is a `QFileDialog`. It then stops and deletes itself, so `answer` runs exactly once.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, answer = std::move(answer)] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    poll->stop();
    poll->deleteLater();
    answer(*dialog);
  });
  poll->start(10);
}

// The process works in another folder while it lives.
struct InFolder {
  // Members are initialised before the constructor body runs, so `old` records the folder before
  // it is changed.
  explicit InFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
  // Restores the folder on destruction, including when a failed `QCOMPARE` returns early from the
  // test.
  ~InFolder() { std::filesystem::current_path(old); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  std::filesystem::path old = std::filesystem::current_path();
};

// The expected title: the program name alone when there is no file, otherwise the name followed by
// " - " and the file name.
QString Title(const QString& file_name) {
  return file_name.isEmpty() ? QStringLiteral("Trimwell V 0.53")
                             : QStringLiteral("Trimwell V 0.53 - ") + file_name;
}

}  // namespace

class FileCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test below runs once for each row given here, and every window is built with
  // `RowBuilding()`.
  void initTestCase_data() { PageBuildingRows(); }

  void loadShowsTheFileAndRemembersIt() {
    WindowFixture fixture(RowBuilding());
    // The 9 is expected back as the value of `edModelTrimStepElevator` below.
    const ModelRecord record = MakeRecord(ModelType::Aero, "PLANE", 9);
    const QString path = WriteModel(fixture.folder / "plane.bin", record);
    Load(fixture, path);

    QVERIFY(fixture.window->Document().Record() == record);
    QCOMPARE(fixture.window->windowTitle(), Title(path));
    QVERIFY(!fixture.window->Document().Modified());
    QVERIFY(Action(fixture, "acReload")->isEnabled());
    QVERIFY(Action(fixture, "acSave")->isEnabled());
    QCOMPARE(fixture.window->LoadHistory().Files(), QStringList{path});
    QCOMPARE(MenuItems(*fixture.window), QStringList{path});
    // The history reaches the config as soon as the load succeeds, not only when the window
    // closes.
    QCOMPARE(StoredHistory(fixture.config), QStringList{path});
    const auto* step = qobject_cast<QSpinBox*>(
        fixture.window->FindControl(QStringLiteral("edModelTrimStepElevator")));
    QCOMPARE(step->value(), 9);
    // The open dialog is set up as designed and offers nothing when first shown.
    QCOMPARE(fixture.dialogs.file_dialogs.front().filter,
             QStringLiteral("Devo 7 Modell Data (*.dv7)|*.dv7|Binary (*.bin)|*.bin|All (*.*)|*.*"));
    QCOMPARE(fixture.dialogs.file_dialogs.front().filter_index, 2);
    QCOMPARE(fixture.dialogs.file_dialogs.front().default_extension, QStringLiteral(".bin"));
  }

  void loadFailuresLeaveEverythingAsItWas_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const ModelRecord good = MakeRecord(ModelType::Heli, "GOOD");
    const QByteArray record(reinterpret_cast<const char*>(good.data()), good.size());
    QByteArray wrong_magic = record;
    // Only the first byte changes, so the size check passes and the magic check fails.
    wrong_magic[0] = 'X';
    QByteArray wrong_checksum = record;
    // One bit is flipped at offset 788, which the load reports as a checksum error.
    wrong_checksum[788] = static_cast<char>(wrong_checksum[788] ^ 0x01);
    // Bytes are left empty so nothing is written and the file is missing. Only this message embeds
    // the path, through `%1`.
    QTest::newRow("missing file") << "missing.bin" << QByteArray() << "File not found: \"%1\"";
    // The first 791 bytes of a valid record give the size error.
    QTest::newRow("791 bytes") << "short.bin" << record.left(791) << "File size error";
    QTest::newRow("wrong magic") << "magic.bin" << wrong_magic << "File magic error";
    QTest::newRow("wrong checksum") << "crc.bin" << wrong_checksum << "File checksum error";
  }

  void loadFailuresLeaveEverythingAsItWas() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    WindowFixture fixture(RowBuilding());
    const QString first =
        WriteModel(fixture.folder / "first.bin", MakeRecord(ModelType::Heli, "ONE"));
    Load(fixture, first);
    // The document is made modified, so the load must ask before discarding it.
    ChangeSomething(*fixture.window);
    const ModelRecord before = fixture.window->Document().Record();
    const QString path = fixture.Path(file.toLatin1().constData());
    if (!bytes.isEmpty()) {
      WriteBytes(path.toStdString(), std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               static_cast<std::size_t>(bytes.size())));
    }
    // Cleared so that only the boxes of this second load are counted.
    fixture.dialogs.shown.clear();
    // Yes to the discard question; the open dialog then returns `path`, queued by `Load`.
    fixture.dialogs.answers.push_back(true);
    Load(fixture, path);

    const auto shown = fixture.dialogs.TakeShown();
    QCOMPARE(static_cast<int>(shown.size()), 3);  // question, open dialog, error
    QCOMPARE(shown[0].caption, QStringLiteral("Load data"));
    QCOMPARE(shown[0].text, QStringLiteral("Discard changes and load new data?"));
    QVERIFY(shown[2].kind == Kind::kError);
    QCOMPARE(shown[2].caption, QStringLiteral("Error loading data"));
    QCOMPARE(shown[2].text, message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    // A failed load keeps the record, the title, the modified flag and the history; the failed
    // file is not added to the history.
    QVERIFY(fixture.window->Document().Record() == before);
    QCOMPARE(fixture.window->windowTitle(), Title(first));
    QVERIFY(fixture.window->Document().Modified());
    QCOMPARE(fixture.window->LoadHistory().Files(), QStringList{first});
  }

  // Of the files given on the command line, the one that fails is named in the box's details;
  // its text stays the load's own message.
  void aFileThatFailsAtTheStartIsNamedInTheDetails() {
    // The files are named relative to this folder on the command line, so the process works in it
    // during the test.
    TempDir start;
    ModelRecord bad = MakeRecord(ModelType::Heli, "BAD");
    bad[0] = 'X';
    WriteModel(start / "bad.dv7", bad);
    const ModelRecord good = MakeRecord(ModelType::Aero, "GOOD");
    WriteModel(start / "good.dv7", good);
    // Set before the fixture is built, because the window opens the command-line files while it is
    // constructed.
    const InFolder in_start(start.path());
    WindowFixture fixture({QStringLiteral("bad.dv7"), QStringLiteral("good.dv7")}, {},
                          RowBuilding());
    const auto shown = fixture.dialogs.TakeShown();
    // Only the bad file gives a box. The good one is loaded after it, and its record is the one
    // shown.
    QCOMPARE(static_cast<int>(shown.size()), 1);
    QVERIFY(shown[0].kind == Kind::kError);
    QCOMPARE(shown[0].caption, QStringLiteral("Error loading data"));
    QCOMPARE(shown[0].text, QStringLiteral("File magic error"));
    // The details give the full path with native separators, although the command line named the
    // file relatively.
    QCOMPARE(shown[0].details,
             QDir::toNativeSeparators(QString::fromStdString((start / "bad.dv7").string())));
    QVERIFY(fixture.window->Document().Record() == good);
  }

  void aFileLayerErrorIsShownWithItsOwnText() {
    WindowFixture fixture(RowBuilding());
    // A folder named like a model file, so the error comes from the file layer rather than from
    // the record checks.
    std::filesystem::create_directory(fixture.folder / "folder.bin");
    Load(fixture, fixture.Path("folder.bin"));
    const auto shown = fixture.dialogs.TakeShown();
    QVERIFY(shown.back().kind == Kind::kError);
    QCOMPARE(shown.back().caption, QStringLiteral("Error loading data"));
    QCOMPARE(shown.back().text,
             QStringLiteral("Unable to read \"%1\": Is a directory").arg(fixture.Path("folder.bin")));
    // Nothing was loaded before, so the title still has no file name.
    QCOMPARE(fixture.window->windowTitle(), Title({}));
  }

  void questionsAnsweredNoOrCancelledDialogsChangeNothing() {
    WindowFixture fixture(RowBuilding());
    const QString path = WriteModel(fixture.folder / "a.bin", MakeRecord(ModelType::Heli, "A"));
    Load(fixture, path);
    ChangeSomething(*fixture.window);
    const ModelRecord before = fixture.window->Document().Record();
    // Cleared so that the captions below cover only the five commands.
    fixture.dialogs.shown.clear();

    // No answers are queued, so each question here gets No.
    fixture.window->acNewExecute();     // asked, answered No
    fixture.window->acLoadExecute();    // asked, answered No
    fixture.window->acReloadExecute();  // asked, answered No
    fixture.window->acSaveExecute();    // asked, answered No
    // No file name is queued, so the Save As dialog comes back cancelled. Its entry has an empty
    // caption, the `{}` at the end of the list below.
    fixture.window->acSaveAsExecute();  // dialog cancelled
    QVERIFY(fixture.window->Document().Record() == before);
    QVERIFY(fixture.window->Document().Modified());
    QCOMPARE(fixture.window->windowTitle(), Title(path));
    // The file on disk still holds a whole record; the refused Save did not touch it.
    QCOMPARE(ReadBytes(path.toStdString()).size(), kRecordSize);

    const auto shown = fixture.dialogs.TakeShown();
    QStringList captions;
    for (const auto& box : shown) captions.append(box.caption);
    QCOMPARE(captions, (QStringList{QStringLiteral("Set default values"),
                                    QStringLiteral("Load data"),
                                    QStringLiteral("Reload data"),
                                    QStringLiteral("Save"),
                                    {}}));
    QCOMPARE(shown[2].text, QStringLiteral("Discard changes and reload data?"));
    QCOMPARE(shown[3].text, QStringLiteral("Save changes?"));
  }

  // Values a file holds beyond the editor's ranges show as the nearest the controls offer: the
  // window says how many at once and is modified, and the next save writes them in range.
  void valuesBeyondTheRangesAreNamedAtLoad_data() {
    // The model type is an int column, cast to `ModelType` in the test.
    QTest::addColumn<int>("model_type");
    QTest::addColumn<int>("elevator_trim");
    QTest::addColumn<int>("aileron_step");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("saved_trim");
    // The trim is read back from offset 20 after saving. Here -200 and a step of 20 are both in
    // range, so nothing is named and the saved value stays -200.
    QTest::newRow("in range") << 1 << -200 << 20 << QString() << -200;
    // -1155 lies beyond the range and is saved as -200, the nearest value offered; the step is in
    // range, so the count is 1.
    QTest::newRow("one beyond") << 0 << -1155 << 20
                                << QStringLiteral(
                                       "Values outside the editor's ranges in this "
                                       "model: 1; saving brings them into range.")
                                << -200;
    // Both 201 and a step of 21 lie beyond their ranges, so the count is 2 and the trim is saved
    // as 200.
    QTest::newRow("two beyond") << 1 << 201 << 21
                                << QStringLiteral(
                                       "Values outside the editor's ranges in this "
                                       "model: 2; saving brings them into range.")
                                << 200;
  }

  void valuesBeyondTheRangesAreNamedAtLoad() {
    QFETCH(int, model_type);
    QFETCH(int, elevator_trim);
    QFETCH(int, aileron_step);
    QFETCH(QString, message);
    QFETCH(int, saved_trim);
    WindowFixture fixture(RowBuilding());
    const ModelRecord record = WithFields(
        MakeRecord(static_cast<ModelType>(model_type), "RANGE"),
        {{"edModelTrimElevatorNormal", elevator_trim}, {"edModelTrimStepAileron", aileron_step}});
    const QString path = WriteModel(fixture.folder / "range.dv7", record);
    Load(fixture, path);

    QCOMPARE(fixture.window->StatusNotice(), message);
    // Only values brought into range make a fresh load modified, and status panel 0 says so.
    QCOMPARE(fixture.window->Document().Modified(), !message.isEmpty());
    QCOMPARE(fixture.window->StatusText(0),
             message.isEmpty() ? QString() : QStringLiteral("modified"));
    // The document keeps the file's bytes until the next save, even though the controls show the
    // values brought into range.
    QVERIFY(fixture.window->Document().Record() == record);

    // Yes to "Save changes?".
    fixture.dialogs.answers.push_back(true);
    fixture.window->acSaveExecute();
    ModelRecord saved{};
    QVERIFY(LoadModelFile(saved, path.toStdString()) == LoadResult::Loaded);
    QCOMPARE(static_cast<int>(GetValueAt(saved, 20).ToNumber()), saved_trim);
    // The saved file differs from the loaded record exactly when some value was brought into
    // range.
    QCOMPARE(saved == record, message.isEmpty());
    QCOMPARE(fixture.window->StatusNotice(), QString());  // the save brought them into range

    // A file named on the command line comes in the same way.
    WindowFixture started({WriteModel(fixture.folder / "started.dv7", record)}, {}, RowBuilding());
    QCOMPARE(started.window->StatusNotice(), message);
    QCOMPARE(started.window->Document().Modified(), !message.isEmpty());

    // A file in range loaded next takes the message away.
    Load(fixture, WriteModel(fixture.folder / "plain.dv7", MakeRecord(ModelType::Heli, "PLAIN")));
    QCOMPARE(fixture.window->StatusNotice(), QString());
    QVERIFY(!fixture.window->Document().Modified());
  }

  void newShowsAHeliDefaultRecordWithoutAskingWhenUnmodified() {
    // The config asks for `DefaultType=1`, yet New is expected to give a Heli record.
    WindowFixture fixture({}, "[Config]\nDefaultType=1\n", RowBuilding());
    const QString path = WriteModel(fixture.folder / "a.bin", MakeRecord(ModelType::Aero, "A"));
    Load(fixture, path);
    fixture.dialogs.shown.clear();
    // The document is unmodified after the load, so New asks nothing, as the empty `shown` list
    // checks.
    fixture.window->acNewExecute();
    QVERIFY(fixture.dialogs.shown.empty());
    ModelRecord heli{};
    // The expected record is zero-filled first, then set up by `InitRecord`.
    InitRecord(heli, ModelType::Heli);
    QVERIFY(fixture.window->Document().Record() == heli);
    QCOMPARE(fixture.window->windowTitle(), Title({}));
    QVERIFY(!Action(fixture, "acReload")->isEnabled());
    QVERIFY(!Action(fixture, "acSave")->isEnabled());
  }

  void saveWritesAFileOfThisProgramBackByteForByte() {
    WindowFixture fixture(RowBuilding());
    const ModelRecord record = MakeRecord(ModelType::Aero, "SAME", 7);
    const QString path = WriteModel(fixture.folder / "same.bin", record);
    Load(fixture, path);
    // The file is removed, so the comparison below can only see bytes that the save wrote.
    std::filesystem::remove(path.toStdString());
    fixture.dialogs.answers.push_back(true);
    fixture.window->acSaveExecute();  // asks even when nothing is modified
    QCOMPARE(fixture.dialogs.shown.back().text, QStringLiteral("Save changes?"));
    const std::vector<std::uint8_t> written = ReadBytes(path.toStdString());
    // The four-iterator `std::equal` also compares lengths, so a longer or shorter file fails.
    QVERIFY(std::equal(written.begin(), written.end(), record.begin(), record.end()));
  }

  void aChangedModelIsSavedAndNoLongerModified() {
    WindowFixture fixture(RowBuilding());
    const QString path = WriteModel(fixture.folder / "m.bin", MakeRecord(ModelType::Heli, "M", 4));
    Load(fixture, path);
    ChangeSomething(*fixture.window);
    fixture.dialogs.answers.push_back(true);
    fixture.window->acSaveExecute();
    QVERIFY(!fixture.window->Document().Modified());
    ModelRecord saved{};
    QVERIFY(LoadModelFile(saved, path.toStdString()) == LoadResult::Loaded);
    // A record made with 4 is expected to hold 5 at offset 12 after `ChangeSomething`.
    QCOMPARE(static_cast<int>(saved[12]), 5);
    QVERIFY(saved == fixture.window->Document().Record());
  }

  void aFailedSaveLeavesTheWindowModified() {
    WindowFixture fixture(RowBuilding());
    ChangeSomething(*fixture.window);
    // The folder does not exist, so writing the file fails.
    fixture.dialogs.files.push_back(fixture.Path("no-such-folder/x.bin"));
    fixture.window->acSaveAsExecute();
    const auto shown = fixture.dialogs.TakeShown();
    QVERIFY(shown.back().kind == Kind::kError);
    QCOMPARE(shown.back().caption, QStringLiteral("Error saving data"));
    QCOMPARE(shown.back().text, QStringLiteral("Unable to write \"%1\": No such file or directory")
                                    .arg(fixture.Path("no-such-folder/x.bin")));
    QVERIFY(fixture.window->Document().Modified());
    // A failed Save As does not take the chosen name, so the title stays without a file.
    QCOMPARE(fixture.window->windowTitle(), Title({}));
  }

  void saveAsProposesTheModelNameAndTakesTheChosenFile() {
    WindowFixture fixture(RowBuilding());
    const QString path = fixture.Path("NEW.bin");
    fixture.dialogs.files.push_back(path);
    fixture.window->acSaveAsExecute();
    // With no file yet, the dialog is preset to the model's name without an extension, and it
    // confirms overwrites.
    QCOMPARE(fixture.dialogs.file_dialogs.back().file_name, QStringLiteral("NEW"));
    QVERIFY(fixture.dialogs.file_dialogs.back().confirm_overwrite);
    QCOMPARE(fixture.window->windowTitle(), Title(path));
    QVERIFY(Action(fixture, "acSave")->isEnabled());
    // Saving does not add to the load history.
    QVERIFY(fixture.window->LoadHistory().Files().isEmpty());
    ModelRecord saved{};
    QVERIFY(LoadModelFile(saved, path.toStdString()) == LoadResult::Loaded);
    QVERIFY(saved == fixture.window->Document().Record());

    // With a file, Save As starts from it, and pointing it at that file again asks first.
    fixture.window->acSaveAsExecute();
    // Nothing is queued this time, so the dialog is cancelled; it was preset to the full path of
    // the current file.
    QCOMPARE(fixture.dialogs.file_dialogs.back().file_name, path);
    QVERIFY(fixture.dialogs.file_dialogs.back().confirm_overwrite);

    // Opening a file replaces nothing on disk, so its dialog never asks.
    Load(fixture, path);
    QCOMPARE(fixture.dialogs.file_dialogs.back().file_name, QString());
    QVERIFY(!fixture.dialogs.file_dialogs.back().confirm_overwrite);
  }

  // The window's file named on the command line relative to the folder the program started
  // in; an Open dialog cancelled in another folder must not move Save As there, or accepting it
  // would write a new file in that folder. Run with Qt's own file dialog, which remembers the
  // folder it showed last.
  void saveAsOpensInTheFolderOfTheWindowsFile() {
    // This test uses Qt's real dialogs and a config file of its own inside `start`, not a
    // `WindowFixture`.
    TempDir start;
    std::filesystem::create_directory(start / "adir");
    WriteModel(start / "m3.dv7", MakeRecord(ModelType::Heli, "M3"));
    const InFolder in_start(start.path());
    TDevo7Config config(start / "trimwell.cfg", {});
    QtUserDialogs dialogs;
    ScriptedEditorDialogs editor_dialogs;
    TfrmDevo7Model window(config, dialogs, editor_dialogs, {QStringLiteral("m3.dv7")}, nullptr,
                          RowBuilding());
    // The dialogs get the window as their parent only once the window exists.
    dialogs.SetParent(&window);
    window.show();
    // The window keeps the command-line name as it was given, relative to `start`.
    QCOMPARE(window.Document().FileName(), QStringLiteral("m3.dv7"));

    const QString adir = QString::fromStdString((start / "adir").string());
    // Moves the Open dialog to `adir` and cancels it; Qt's dialog would remember `adir` as the
    // folder it showed last.
    AnswerFileDialog([&adir](QFileDialog& dialog) {
      dialog.setDirectory(adir);
      dialog.reject();
    });
    window.acLoadExecute();
    QString folder;
    QStringList files;
    // Records where the Save As dialog opened, and what it had selected, then cancels it.
    AnswerFileDialog([&](QFileDialog& dialog) {
      folder = dialog.directory().canonicalPath();
      files = dialog.selectedFiles();
      dialog.reject();
    });
    window.acSaveAsExecute();
    // Both sides are made canonical, so a temp folder reached through a symbolic link still
    // compares equal.
    QCOMPARE(folder, QDir(QString::fromStdString(start.path().string())).canonicalPath());
    QCOMPARE(files.size(), 1);
    QCOMPARE(QFileInfo(files.first()).canonicalFilePath(),
             QFileInfo(QString::fromStdString((start / "m3.dv7").string())).canonicalFilePath());
    // Nothing was written into `adir`.
    QVERIFY(!std::filesystem::exists(start / "adir" / "m3.dv7"));
  }

  void reloadOfADeletedFileKeepsTheControls() {
    WindowFixture fixture(RowBuilding());
    const QString path = WriteModel(fixture.folder / "r.bin", MakeRecord(ModelType::Heli, "R"));
    Load(fixture, path);
    ChangeSomething(*fixture.window);
    // The file is deleted after the change, so the reload finds nothing to read.
    std::filesystem::remove(path.toStdString());
    fixture.dialogs.answers.push_back(true);
    fixture.window->acReloadExecute();
    QCOMPARE(fixture.dialogs.shown.back().text, QStringLiteral("File not found: \"%1\"").arg(path));
    QVERIFY(fixture.window->Document().Modified());
    const auto* step = qobject_cast<QSpinBox*>(
        fixture.window->FindControl(QStringLiteral("edModelTrimStepElevator")));
    // After the failed reload the control still shows the changed value, 5, not a reset one.
    QCOMPARE(step->value(), 5);
  }

  void reloadDiscardsChanges() {
    WindowFixture fixture(RowBuilding());
    const ModelRecord record = MakeRecord(ModelType::Heli, "R");
    const QString path = WriteModel(fixture.folder / "r.bin", record);
    Load(fixture, path);
    ChangeSomething(*fixture.window);
    fixture.dialogs.answers.push_back(true);
    fixture.window->acReloadExecute();
    QVERIFY(!fixture.window->Document().Modified());
    QVERIFY(fixture.window->Document().Record() == record);
    // Reloading does not add a second history entry for the same file.
    QCOMPARE(fixture.window->LoadHistory().Files(), QStringList{path});
  }

  void historyKeepsTheThreeNewestDistinctFiles() {
    WindowFixture fixture(RowBuilding());
    QStringList paths;
    for (const char* name : {"1.bin", "2.bin", "3.bin", "4.bin"}) {
      paths.append(WriteModel(fixture.folder / name, MakeRecord(ModelType::Heli, "H")));
    }
    // Files 1 to 4 are loaded, then 3 again. The history keeps three files, newest first: 3, 4, 2.
    // File 1 drops out, and file 3 moves to the top instead of appearing twice.
    for (const QString& path : paths) Load(fixture, path);
    Load(fixture, paths[2]);
    const QStringList newest = {paths[2], paths[3], paths[1]};
    QCOMPARE(fixture.window->LoadHistory().Files(), newest);
    QCOMPARE(MenuItems(*fixture.window), newest);
    QCOMPARE(StoredHistory(fixture.config), newest);
  }

  void historyMatchesNamesWithoutRegardToCaseButTheMenuExactly() {
    WindowFixture fixture(RowBuilding());
    const QString lower =
        WriteModel(fixture.folder / "model.bin", MakeRecord(ModelType::Heli, "L"));
    const QString upper =
        WriteModel(fixture.folder / "MODEL.bin", MakeRecord(ModelType::Heli, "U"));
    Load(fixture, lower);
    // The history matches `MODEL.bin` to `model.bin` and keeps only the upper-case name, but the
    // menu compares names exactly and lists both.
    Load(fixture, upper);
    QCOMPARE(fixture.window->LoadHistory().Files(), QStringList{upper});
    QCOMPARE(MenuItems(*fixture.window), (QStringList{upper, lower}));
  }

  void loadAgainLoadsTheItemAndMovesItToTheTop() {
    WindowFixture fixture(RowBuilding());
    const ModelRecord first_record = MakeRecord(ModelType::Heli, "FIRST");
    const QString first = WriteModel(fixture.folder / "first.bin", first_record);
    const QString second =
        WriteModel(fixture.folder / "second.bin", MakeRecord(ModelType::Aero, "SEC"));
    Load(fixture, first);
    Load(fixture, second);
    // Index 0 is the newest item; each item's text starts with "&" and its 1-based position.
    QAction* item = fixture.window->LoadHistory().menu()->actions().at(1);
    QCOMPARE(item->text(), QStringLiteral("&2 ") + first);
    // Triggering a history item loads that file without a file dialog and moves it to the top.
    item->trigger();
    QVERIFY(fixture.window->Document().Record() == first_record);
    QCOMPARE(fixture.window->windowTitle(), Title(first));
    QCOMPARE(MenuItems(*fixture.window), (QStringList{first, second}));

    // A file that has gone stays in the history and says so each time.
    std::filesystem::remove(second.toStdString());
    // After the reorder, index 1 is the removed second file.
    fixture.window->LoadHistory().menu()->actions().at(1)->trigger();
    QCOMPARE(fixture.dialogs.shown.back().text,
             QStringLiteral("File not found: \"%1\"").arg(second));
    // The failed item keeps its place and stays in the menu, and the window keeps the first file.
    QCOMPARE(MenuItems(*fixture.window), (QStringList{first, second}));
    QCOMPARE(fixture.window->windowTitle(), Title(first));
  }

  void anAmpersandInAFileNameShowsAsItIs() {
    WindowFixture fixture(RowBuilding());
    const ModelRecord record = MakeRecord(ModelType::Heli, "AMP");
    const QString path = WriteModel(fixture.folder / "wing & rotor.bin", record);
    Load(fixture, path);
    Load(fixture, WriteModel(fixture.folder / "other.bin", MakeRecord(ModelType::Aero, "O")));
    QAction* item = fixture.window->LoadHistory().menu()->actions().at(1);
    // Menus would take a single "&" as the mark of a shortcut letter.
    QCOMPARE(item->text(),
             QStringLiteral("&2 ") + QString(path).replace(QLatin1Char('&'), QLatin1String("&&")));
    item->trigger();
    QVERIFY(fixture.window->Document().Record() == record);
    // The document's file name keeps the single ampersand; only the menu text doubles it.
    QCOMPARE(fixture.window->Document().FileName(), path);
  }

  void aModelGoesToTextAndBackWhole() {
    WindowFixture fixture(RowBuilding());
    const ModelRecord record = MakeRecord(ModelType::Aero, "TEXT", 7);
    Load(fixture, WriteModel(fixture.folder / "text.bin", record));
    const QString text = fixture.Path("text.yaml");
    fixture.dialogs.files.push_back(text);
    fixture.window->acExportTextExecute();
    QCOMPARE(fixture.dialogs.shown.back().text, QStringLiteral("text.yaml"));  // the preset

    // The document is unmodified after the export, so New asks nothing before the import.
    fixture.window->acNewExecute();
    fixture.dialogs.files.push_back(text);
    fixture.window->acImportTextExecute();
    QVERIFY(fixture.window->Document().Record() == record);
    QVERIFY(!fixture.window->Document().Modified());
    // Saving asks for a model file: the text is never overwritten with bytes.
    QVERIFY(fixture.window->Document().FileName().isEmpty());
  }

  void aBrokenTextNamesItsLineAndChangesNothing() {
    WindowFixture fixture(RowBuilding());
    const ModelRecord before = fixture.window->Document().Record();
    const QString text = fixture.Path("broken.yaml");
    const std::string broken = "format version: 1\nmodel type: Heli\nnot a field: 3\n...\n";
    WriteBytes(text.toStdString(),
               std::span(reinterpret_cast<const std::uint8_t*>(broken.data()), broken.size()));
    fixture.dialogs.files.push_back(text);
    fixture.window->acImportTextExecute();
    QCOMPARE(fixture.dialogs.shown.back().caption, QStringLiteral("Error loading data"));
    QVERIFY(fixture.dialogs.shown.back().text.startsWith(QStringLiteral("line ")));
    QVERIFY(fixture.window->Document().Record() == before);
  }

  void aTextThatIsNoModelTextIsCalledSo() {
    WindowFixture fixture(RowBuilding());
    const ModelRecord before = fixture.window->Document().Record();
    const QString text = fixture.Path("notes.yaml");
    // There is no "format version" line at all, so the text is not taken for a model text.
    const std::string notes = "shopping: eggs\nmore: milk\n";
    WriteBytes(text.toStdString(),
               std::span(reinterpret_cast<const std::uint8_t*>(notes.data()), notes.size()));
    fixture.dialogs.files.push_back(text);
    fixture.window->acImportTextExecute();
    QCOMPARE(fixture.dialogs.shown.back().caption, QStringLiteral("Error loading data"));
    QCOMPARE(fixture.dialogs.shown.back().text,
             QStringLiteral("line 1: not a model text: a model text starts with the line "
                            "\"format version: 1\" (comment lines may come before it)"));
    // The details give the text file's path with native separators.
    QCOMPARE(fixture.dialogs.shown.back().details, QDir::toNativeSeparators(text));
    QVERIFY(fixture.window->Document().Record() == before);
  }

  void droppingAModelFileLoadsIt() {
    WindowFixture fixture(RowBuilding());
    const ModelRecord record = MakeRecord(ModelType::Aero, "DROP");
    const QString path = WriteModel(fixture.folder / "drop.dv7", record);
    ChangeSomething(*fixture.window);

    // No answer is queued, so the question gets No; the drag itself is still accepted, so
    // `DropFile` returns true.
    QVERIFY(DropFile(*fixture.window, path));  // the question is answered No
    QVERIFY(fixture.window->Document().Modified());
    QCOMPARE(fixture.dialogs.shown.back().caption, QStringLiteral("Load data"));

    // Yes this time, so the drop loads the file and adds it to the history.
    fixture.dialogs.answers.push_back(true);
    QVERIFY(DropFile(*fixture.window, path));
    QVERIFY(fixture.window->Document().Record() == record);
    QCOMPARE(fixture.window->windowTitle(), Title(path));
    QCOMPARE(fixture.window->LoadHistory().Files(), QStringList{path});
  }

 private:
  // Drags a file over the window and drops it; false when the window refuses the drag.
  static bool DropFile(TfrmDevo7Model& window, const QString& path) {
    // `sendEvent` delivers each event before returning, so the mime data on the stack outlives
    // both events.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // The drop is sent only once the window has accepted the drag-enter event.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return true;
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::FileCommandsTest)
#include "file_commands_test.moc"
