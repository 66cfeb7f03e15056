// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "transfer/transfer_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "link/qt_serial_port.h"
#include "settings/devo7_config.h"
#include "window/scripted_user_dialogs.h"
#include "window/transfer_fixture.h"

namespace trimwell::testing {
namespace {

using Kind = ScriptedUserDialogs::Kind;

// The dialog over its own settings file, as the window opens it.
struct DialogFixture {
  // Default arguments give a dialog with no unsaved changes and seed record 900. The settings file
  // lives in the fixture's own temporary folder, which is declared before config so that it exists
  // when config is built from it.
  explicit DialogFixture(bool modified = false, const ModelRecord& record = SeedRecord(900))
      : config(folder / "trimwell.cfg", {}) {
    // Passes config and dialogs by reference, so both must outlive the dialog; they do, because
    // the dialog member is declared last and is therefore destroyed first.
    dialog = std::make_unique<TfrmDevo7Transfer>(config, dialogs, modified, record);
    // Shown at once, so that Closed() can be read from visibility; result() then tells which way
    // the dialog closed.
    dialog->show();
  }

  // The radio button text for slot n reads "n : name", for example "9 : MOD 9" before any names
  // have been read.
  [[nodiscard]] QString Item(int slot) const {
    return Child<QRadioButton>(*dialog, ("rgModelsItem" + std::to_string(slot)).c_str())->text();
  }
  [[nodiscard]] QAbstractButton* Button(const char* name) const {
    return Child<QAbstractButton>(*dialog, name);
  }
  // Hiding is all this tells. A cancel and a finished transfer both hide the dialog, so the tests
  // read result() to tell them apart.
  [[nodiscard]] bool Closed() const { return !dialog->isVisible(); }

  TempDir folder;
  TDevo7Config config;
  ScriptedUserDialogs dialogs;
  std::unique_ptr<TfrmDevo7Transfer> dialog;
};

}  // namespace

// Almost every case here runs against a SimulatorProcess over its own slot folder. FillSlots(dir,
// b) leaves slot n holding SeedRecord(b + n), so FillSlots(dir, 100) gives slot 4 the bytes of
// SeedRecord(104).
class TransferDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void firstOpeningWithoutConfiguration() {
    // No port has been saved and no slot is chosen, so this is the dialog as a first run shows it.
    DialogFixture fixture;
    TfrmDevo7Transfer& dialog = *fixture.dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Devo7 Transfer"));
    auto* port = Child<QComboBox>(dialog, "cbPort");
    QStringList present;
    for (const std::string& name : link::QtSerialPort().ListPorts()) {
      present.append(QString::fromStdString(name));
    }
    QStringList items;
    for (int i = 0; i < port->count(); ++i) items.append(port->itemText(i));
    // The port list is exactly what the serial port layer enumerates now, in its order, with no
    // saved port added.
    QCOMPARE(items, present);
    QCOMPARE(port->currentText(), QString());
    QCOMPARE(Child<QLabel>(dialog, "stDevoInfo")->text(), QString());
    for (int slot = 1; slot <= 15; ++slot) {
      // Without a settings entry each slot falls back to "MOD n".
      QCOMPARE(fixture.Item(slot), QStringLiteral("%1 : MOD %1").arg(slot));
    }
    // Both transfers need a slot; SelectSlot below is what enables them.
    QVERIFY(!fixture.Button("btnDownload")->isEnabled());
    QVERIFY(!fixture.Button("btnUpload")->isEnabled());
    SelectSlot(dialog, 9);
    QVERIFY(fixture.Button("btnDownload")->isEnabled());
    QVERIFY(fixture.Button("btnUpload")->isEnabled());
  }

  // Each way of closing is encoded as an int: 0 is the Cancel button, 1 is Escape, 2 is close().
  void typedPortIsSavedHoweverTheDialogCloses_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Escape key") << 1;
    QTest::newRow("close box") << 2;
  }
  void typedPortIsSavedHoweverTheDialogCloses() {
    QFETCH(int, way);
    DialogFixture fixture;
    // The port is not in the enumerated list, so the test shows that a typed name is kept and not
    // only a picked one.
    TypePort(*fixture.dialog, "/dev/ttyNotListed7");
    if (way == 0) fixture.Button("btnClose")->click();
    if (way == 1) QTest::keyClick(fixture.dialog.get(), Qt::Key_Escape);
    if (way == 2) fixture.dialog->close();
    QVERIFY(fixture.Closed());
    QCOMPARE(fixture.dialog->result(), int{TfrmDevo7Transfer::kCancel});
    QCOMPARE(fixture.config.Port(), std::string("/dev/ttyNotListed7"));
    // Reopening the file shows that the port was written to disk and is not only held in memory.
    TDevo7Config reread = TDevo7Config::Open(fixture.config.FileName());
    QCOMPARE(reread.Port(), std::string("/dev/ttyNotListed7"));
    // Closing without a transfer shows no box at all.
    QVERIFY(fixture.dialogs.shown.empty());
  }

  void downloadReplacesTheRecordAndStoresTheName_data() {
    QTest::addColumn<bool>("modified");
    QTest::newRow("unchanged window") << false;
    QTest::newRow("unsaved changes, Yes") << true;
  }
  void downloadReplacesTheRecordAndStoresTheName() {
    QFETCH(bool, modified);
    TempDir slot_dir;
    FillSlots(slot_dir, 100);
    SimulatorProcess simulator({"--dir", slot_dir.path().string()});
    // With modified true the dialog asks first, and the single scripted Yes lets the download go
    // on.
    DialogFixture fixture(modified);
    fixture.dialogs.answers = {true};
    TypePort(*fixture.dialog, simulator.port());
    SelectSlot(*fixture.dialog, 4);
    QVERIFY(RunTransfer(*fixture.dialog, "btnDownload"));
    QVERIFY(fixture.Closed());
    // A download that succeeds closes the dialog with kOk, which is how the window knows to take
    // DownloadedRecord().
    QCOMPARE(fixture.dialog->result(), int{TfrmDevo7Transfer::kOk});
    QVERIFY(fixture.dialog->DownloadedRecord().has_value());
    QCOMPARE(Bytes(*fixture.dialog->DownloadedRecord()), Bytes(SeedRecord(104)));
    QCOMPARE(fixture.config.ModelName(4), SeedName(104));
    // Only the slot that was read gets its name stored; its neighbour keeps the default.
    QCOMPARE(fixture.config.ModelName(5), std::string("MOD 5"));
    const auto shown = fixture.dialogs.TakeShown();
    QCOMPARE(shown.size(), std::size_t{modified ? 1u : 0u});
    if (modified) {
      QCOMPARE(shown[0].caption, QStringLiteral("Download data"));
      QCOMPARE(shown[0].text, QStringLiteral("Discard changes and download data?"));
    }
  }

  void downloadWithUnsavedChangesAndNoOpensNoPort() {
    // These counters are totals for the whole process. They are sampled before the fixture is
    // built, so only this case's tools and port openings can change them.
    const int tools_before = link::TUP02Tool::MadeSoFar();
    const int ports_before = link::QtSerialPort::OpenAttempts();
    DialogFixture fixture(true);
    // A No to the question about unsaved changes must stop everything before a port is touched.
    fixture.dialogs.answers = {false};
    TypePort(*fixture.dialog, "/dev/ttyTrimwellDeclined");
    SelectSlot(*fixture.dialog, 2);
    fixture.Button("btnDownload")->click();
    // A transfer started would show as busy at once, before its thread makes the tool.
    QVERIFY(!fixture.dialog->Busy());
    QVERIFY(!fixture.Closed());
    QVERIFY(!fixture.dialog->DownloadedRecord());
    QCOMPARE(fixture.dialogs.shown.size(), std::size_t{1});
    QCOMPARE(fixture.dialogs.shown[0].kind, Kind::kQuestion);
    // Neither a tool nor an open attempt was made, so declining never reached the line.
    QCOMPARE(link::TUP02Tool::MadeSoFar(), tools_before);
    QCOMPARE(link::QtSerialPort::OpenAttempts(), ports_before);
  }

  void downloadRefusesAnUnsoundRecord_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    // The int selects how the stored slot or the simulator is spoiled; the message is what the
    // dialog must report, prefixed with "Slot 8: ".
    QTest::newRow("wrong checksum") << 0 << QStringLiteral("Data checksum error");
    QTest::newRow("foreign magic") << 1 << QStringLiteral("Data magic error");
    // A block left out is reported as a checksum error, not as a timeout.
    QTest::newRow("block left out") << 2 << QStringLiteral("Data checksum error");
    QTest::newRow("line drops after block 3") << 3 << QStringLiteral("Timeout reading data");
  }
  void downloadRefusesAnUnsoundRecord() {
    QFETCH(int, fault);
    QFETCH(QString, message);
    TempDir slot_dir;
    FillSlots(slot_dir, 100);
    ModelRecord record = SeedRecord(108);
    // Flipping one bit of the body leaves the stored checksum wrong.
    if (fault == 0) record[300] ^= 0x01;
    if (fault == 1) {
      // The first byte is changed and then Seal is called, so the checksum fits again and only the
      // magic check can refuse the record.
      record[0] = 'X';
      Seal(record);
    }
    WriteBytes(slot_dir / SlotFile(8), record);
    std::vector<std::string> options{"--dir", slot_dir.path().string()};
    if (fault == 2) options.insert(options.end(), {"--skip-block", "3"});
    if (fault == 3) options.insert(options.end(), {"--hang-up-after", "3"});
    SimulatorProcess simulator(options);
    DialogFixture fixture;
    TypePort(*fixture.dialog, simulator.port());
    SelectSlot(*fixture.dialog, 8);
    QVERIFY(RunTransfer(*fixture.dialog, "btnDownload"));
    // A refused download leaves the dialog open with no record and the slot name unchanged, and
    // the button stays enabled so the user can retry.
    QVERIFY(!fixture.Closed());
    QVERIFY(!fixture.dialog->DownloadedRecord());
    QCOMPARE(fixture.config.ModelName(8), std::string("MOD 8"));
    const auto shown = fixture.dialogs.TakeShown();
    QCOMPARE(shown.size(), std::size_t{1});
    QCOMPARE(shown[0].kind, Kind::kError);
    QCOMPARE(shown[0].caption, QStringLiteral("Transfer error"));
    QCOMPARE(shown[0].text, QStringLiteral("Slot 8: ") + message);
    QVERIFY(fixture.Button("btnDownload")->isEnabled());
  }

  void uploadAsksWithTheSlotNumber() {
    // The simulator is given no slot folder, because nothing should ever reach it.
    SimulatorProcess simulator({});
    DialogFixture fixture;
    TypePort(*fixture.dialog, simulator.port());
    SelectSlot(*fixture.dialog, 4);
    fixture.Button("btnUpload")->click();
    // No answer is scripted, so no transfer starts after the question; the question must still
    // name slot 4.
    QVERIFY(!fixture.dialog->Busy());
    QCOMPARE(fixture.dialogs.shown.size(), std::size_t{1});
    QCOMPARE(fixture.dialogs.shown[0].caption, QStringLiteral("Upload data"));
    QCOMPARE(fixture.dialogs.shown[0].text, QStringLiteral("Upload and overwrite model data #4?"));
    // The short wait shows that nothing reached the simulator after the question.
    QVERIFY(!simulator.WaitForLog("TOOL is UP02", std::chrono::milliseconds(300)));
  }

  void anUploadWhoseLineDropsLeavesTheSlotAsItWas() {
    TempDir slot_dir;
    FillSlots(slot_dir, 100);
    // The line is dropped after two units, part way through the write.
    SimulatorProcess simulator({"--dir", slot_dir.path().string(), "--hang-up-after", "2"});
    DialogFixture fixture(false, SeedRecord(777));
    fixture.dialogs.answers = {true};
    TypePort(*fixture.dialog, simulator.port());
    SelectSlot(*fixture.dialog, 7);
    QVERIFY(RunTransfer(*fixture.dialog, "btnUpload"));
    QVERIFY(!fixture.Closed());
    const auto shown = fixture.dialogs.TakeShown();
    QCOMPARE(shown.back().kind, Kind::kError);
    QCOMPARE(shown.back().caption, QStringLiteral("Transfer error"));
    QCOMPARE(fixture.config.ModelName(7), std::string("MOD 7"));
    // The slot still holds its old bytes, so the partly sent record never replaced it.
    QVERIFY(ReadBytes(slot_dir / SlotFile(7)) == Bytes(SeedRecord(107)));
  }

  void uploadThenDownloadGivesTheSameBytes() {
    TempDir slot_dir;
    SimulatorProcess simulator({"--dir", slot_dir.path().string()});
    const ModelRecord record = SeedRecord(777);
    {
      DialogFixture upload(false, record);
      upload.dialogs.answers = {true};
      TypePort(*upload.dialog, simulator.port());
      SelectSlot(*upload.dialog, 7);
      QVERIFY(RunTransfer(*upload.dialog, "btnUpload"));
      QVERIFY(upload.Closed());
      // An upload closes with kClose, not kOk, and gives no record, so the window does not replace
      // its own record after an upload.
      QCOMPARE(upload.dialog->result(), int{TfrmDevo7Transfer::kClose});
      QVERIFY(!upload.dialog->DownloadedRecord());
      // A successful upload also stores the uploaded record's name for that slot.
      QCOMPARE(upload.config.ModelName(7), SeedName(777));
      QVERIFY(simulator.WaitForLog("stored slot 7"));
    }
    DialogFixture download;
    TypePort(*download.dialog, simulator.port());
    SelectSlot(*download.dialog, 7);
    QVERIFY(RunTransfer(*download.dialog, "btnDownload"));
    QVERIFY(download.dialog->DownloadedRecord().has_value());
    // The bytes read back equal the bytes sent, so upload and download are exact inverses through
    // the simulator.
    QCOMPARE(Bytes(*download.dialog->DownloadedRecord()), Bytes(record));
  }

  void namesStopAtTheFirstFailure() {
    TempDir slot_dir;
    FillSlots(slot_dir, 100);
    ModelRecord damaged = SeedRecord(106);
    damaged[300] ^= 0x01;
    WriteBytes(slot_dir / SlotFile(6), damaged);
    // --info gives the text that the dialog must show in stDevoInfo after reading the names.
    SimulatorProcess simulator({"--dir", slot_dir.path().string(), "--info", "DEVO-7 v1"});
    DialogFixture fixture;
    TypePort(*fixture.dialog, simulator.port());
    QVERIFY(RunTransfer(*fixture.dialog, "btnGetModels"));
    QCOMPARE(Child<QLabel>(*fixture.dialog, "stDevoInfo")->text(), QStringLiteral("DEVO-7 v1"));
    for (int slot = 1; slot <= 15; ++slot) {
      // Slots 1 to 5 read cleanly and get seed names; the damaged slot 6 stops the run, so it and
      // every later slot keep "MOD n".
      const std::string name = slot < 6 ? SeedName(100 + slot) : "MOD " + std::to_string(slot);
      QCOMPARE(fixture.config.ModelName(slot), name);
      QCOMPARE(fixture.Item(slot), QStringLiteral("%1 : %2").arg(slot).arg(name.c_str()));
    }
    const auto shown = fixture.dialogs.TakeShown();
    QCOMPARE(shown.size(), std::size_t{1});
    // One error box, naming the first failed slot, and the dialog stays open.
    QCOMPARE(shown[0].text, QStringLiteral("Slot 6: Data checksum error"));
    QVERIFY(!fixture.Closed());
    QVERIFY(simulator.Log().find("ReadE2p 6") == std::string::npos);
  }

  // Names from the cable go into the settings file as text of one line.
  void namesAreCutAtZeroAndFreedOfControlBytes() {
    TempDir slot_dir;
    FillSlots(slot_dir, 100);
    // The name holds a zero byte in its middle, and only the text before the zero is kept.
    WriteBytes(slot_dir / SlotFile(2), SlotRecord(std::string_view("AB\0CD", 5), 2));
    // The newline would start a new line in the settings file that reads like a section header, so
    // it is replaced with '?'.
    WriteBytes(slot_dir / SlotFile(3), SlotRecord("A\n[X]", 3));
    SimulatorProcess simulator({"--dir", slot_dir.path().string()});
    DialogFixture fixture;
    TypePort(*fixture.dialog, simulator.port());
    QVERIFY(RunTransfer(*fixture.dialog, "btnGetModels"));
    QVERIFY(fixture.dialogs.shown.empty());
    QCOMPARE(fixture.config.ModelName(2), std::string("AB"));
    QCOMPARE(fixture.config.ModelName(3), std::string("A?[X]"));
    QCOMPARE(fixture.Item(3), QStringLiteral("3 : A?[X]"));
    const std::string text = fixture.config.Text();
    QVERIFY(text.find("\n[X]") == std::string::npos);
    // Reading the file again still finds slot 15's name, so the odd names did not break the file's
    // structure.
    QCOMPARE(TDevo7Config::Open(fixture.config.FileName()).ModelName(15), SeedName(115));
  }

  // While names are read the transfer buttons and the closing are held; closing cancels, keeps
  // the names read so far and closes once the transfer has stopped.
  void cancelDuringReadModelNames() {
    TempDir slot_dir;
    FillSlots(slot_dir, 100);
    // --paced slows the simulator so that the test can act mid-transfer.
    SimulatorProcess simulator({"--dir", slot_dir.path().string(), "--paced"});
    DialogFixture fixture;
    TypePort(*fixture.dialog, simulator.port());
    SelectSlot(*fixture.dialog, 1);
    QSignalSpy ended(fixture.dialog.get(), &TfrmDevo7Transfer::transferEnded);
    fixture.Button("btnGetModels")->click();
    auto* progress = Child<QProgressBar>(*fixture.dialog, "pbTransfer");
    // Once one slot is read whole the bar stands at 7, so 2 * 7 + 3 is three steps into slot 3.
    // The status line below confirms that reading.
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 2 * 7 + 3, 20000);
    QVERIFY(fixture.dialog->Busy());
    for (const char* name :
         {"btnGetModels", "btnDownload", "btnUpload", "btnBackup", "btnRestore"}) {
      QVERIFY2(!fixture.Button(name)->isEnabled(), name);
    }
    QVERIFY(Child<QLabel>(*fixture.dialog, "stStatus")->text().startsWith("Reading slot 3 of 15"));
    // close() during a transfer only asks to cancel; the dialog stays up until transferEnded.
    fixture.dialog->close();
    QVERIFY(!fixture.Closed());
    QVERIFY(ended.wait(20000));
    QVERIFY(fixture.Closed());
    QCOMPARE(fixture.dialog->result(), int{TfrmDevo7Transfer::kCancel});
    QVERIFY(fixture.dialogs.shown.empty());
    // Slot 2 finished before the cancel and keeps its name. Slot 3 was in flight and is not
    // stored, nor is anything after it.
    QCOMPARE(fixture.config.ModelName(2), SeedName(102));
    QCOMPARE(fixture.config.ModelName(3), std::string("MOD 3"));
    QCOMPARE(fixture.config.ModelName(15), std::string("MOD 15"));
    // The port is saved even when the transfer was cancelled.
    QCOMPARE(fixture.config.Port(), simulator.port());
  }

  void cancelDuringDownloadChangesNothing() {
    TempDir slot_dir;
    FillSlots(slot_dir, 100);
    SimulatorProcess simulator({"--dir", slot_dir.path().string(), "--paced"});
    DialogFixture fixture;
    TypePort(*fixture.dialog, simulator.port());
    SelectSlot(*fixture.dialog, 5);
    QSignalSpy ended(fixture.dialog.get(), &TfrmDevo7Transfer::transferEnded);
    fixture.Button("btnDownload")->click();
    auto* progress = Child<QProgressBar>(*fixture.dialog, "pbTransfer");
    // Two steps in, the read is running but not finished.
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 2, 20000);
    fixture.Button("btnClose")->click();
    QVERIFY(ended.wait(20000));
    QVERIFY(fixture.Closed());
    QCOMPARE(fixture.dialog->result(), int{TfrmDevo7Transfer::kCancel});
    // The cancelled read gives no record and stores no name.
    QVERIFY(!fixture.dialog->DownloadedRecord());
    QCOMPARE(fixture.config.ModelName(5), std::string("MOD 5"));
    QVERIFY(fixture.dialogs.shown.empty());
  }

  void cancelDuringBackupLeavesTheFolderAsItWas() {
    TempDir slot_dir, backup;
    FillSlots(slot_dir, 100);
    const ModelRecord old = SeedRecord(1);
    // A slot file already in the backup folder, to check that a cancelled backup does not
    // overwrite it.
    WriteBytes(backup / SlotFile(1), old);
    SimulatorProcess simulator({"--dir", slot_dir.path().string(), "--paced"});
    DialogFixture fixture;
    fixture.dialogs.folders = {QString::fromStdString(backup.path().string())};
    // This Yes answers the question about replacing files that already exist in the folder.
    fixture.dialogs.answers = {true};
    TypePort(*fixture.dialog, simulator.port());
    QSignalSpy ended(fixture.dialog.get(), &TfrmDevo7Transfer::transferEnded);
    fixture.Button("btnBackup")->click();
    QVERIFY(fixture.dialog->Busy());
    auto* progress = Child<QProgressBar>(*fixture.dialog, "pbTransfer");
    // With seven steps per slot, 7 + 2 is already inside slot 2.
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 7 + 2, 20000);
    fixture.dialog->reject();
    QVERIFY(ended.wait(20000));
    QVERIFY(fixture.Closed());
    QCOMPARE(ReadBytes(backup / SlotFile(1)), Bytes(old));
    // Still exactly one file in the folder, so the cancel left behind neither partial files nor an
    // index.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(backup.path()),
                           std::filesystem::directory_iterator()),
             std::ptrdiff_t{1});
    QCOMPARE(fixture.config.ModelName(1), std::string("MOD 1"));
    const auto shown = fixture.dialogs.TakeShown();
    QCOMPARE(shown.size(), std::size_t{2});  // the folder and the question to replace
    QCOMPARE(shown[1].kind, Kind::kQuestion);
  }

  void backupAndRestoreThroughTheDialog() {
    TempDir source_slots, target_slots, backup;
    FillSlots(source_slots, 100);
    ModelRecord damaged = SeedRecord(109);
    damaged[300] ^= 0x01;
    WriteBytes(source_slots / SlotFile(9), damaged);
    FillSlots(target_slots, 200);
    const QString folder = QString::fromStdString((backup / "all").string());
    {
      SimulatorProcess source({"--dir", source_slots.path().string()});
      DialogFixture fixture;
      fixture.dialogs.folders = {folder};
      TypePort(*fixture.dialog, source.port());
      QVERIFY(RunTransfer(*fixture.dialog, "btnBackup"));
      const auto shown = fixture.dialogs.TakeShown();
      QCOMPARE(shown.size(), std::size_t{2});
      QCOMPARE(shown[1].kind, Kind::kInformation);
      // The report lists the saved slots first and ends with the failed ones; slot 9, whose
      // checksum is wrong, appears only under "Failed".
      QVERIFY(shown[1].text.startsWith(QStringLiteral("Saved in %1:\n1 : R0101\n").arg(folder)));
      QVERIFY(!shown[1].text.contains(QStringLiteral("9 : R0109")));
      QVERIFY(shown[1].text.endsWith(QStringLiteral("Failed:\nslot 9: Data checksum error")));
      QCOMPARE(fixture.config.ModelName(15), std::string("R0115"));
      // The failed slot keeps its default name, while the others take the names read.
      QCOMPARE(fixture.config.ModelName(9), std::string("MOD 9"));
    }
    for (int slot = 1; slot <= 15; ++slot) {
      if (slot == 9) {
        // A slot that failed gets no file in the backup.
        QVERIFY(!std::filesystem::exists(backup / "all" / SlotFile(9)));
      } else {
        QCOMPARE(ReadBytes(backup / "all" / SlotFile(slot)), Bytes(SeedRecord(100 + slot)));
      }
    }
    // slots.txt is the index written beside the slot files, one "n : name" line per saved slot.
    const auto index = ReadBytes(backup / "all" / "slots.txt");
    QVERIFY(std::string(index.begin(), index.end()).starts_with("1 : R0101\n2 : R0102\n"));

    SimulatorProcess target({"--dir", target_slots.path().string()});
    DialogFixture fixture;
    fixture.dialogs.folders = {folder};
    // The chooser lists only the 14 saved slots (1 to 8, then 10 to 15), so index 0 is slot 1,
    // index 2 is slot 3 and index 13 is slot 15.
    fixture.dialogs.item_choices = {std::vector<int>{0, 2, 13}};  // slot_dir 1, 3 and 15
    fixture.dialogs.answers = {true};
    TypePort(*fixture.dialog, target.port());
    QVERIFY(RunTransfer(*fixture.dialog, "btnRestore"));
    const auto shown = fixture.dialogs.TakeShown();
    // Four boxes: the folder, the slot chooser, the question to overwrite and the final report.
    QCOMPARE(shown.size(), std::size_t{4});
    QCOMPARE(shown[1].kind, Kind::kItems);
    QVERIFY(shown[1].text.startsWith(QStringLiteral("1 : R0101\n2 : R0102\n")));
    QVERIFY(!shown[1].text.contains(QStringLiteral("9 : ")));
    QCOMPARE(shown[2].text, QStringLiteral("Upload and overwrite model data #1, #3, #15?"));
    QCOMPARE(shown[3].text,
             QStringLiteral("Written to the transmitter:\n1 : R0101\n3 : R0103\n15 : R0115"));
    QVERIFY(target.WaitForLog("stored slot 15"));
    // Only the three chosen slots take the backup's bytes; every other slot keeps the target's own
    // SeedRecord(200 + n).
    for (int slot = 1; slot <= 15; ++slot) {
      const bool chosen = slot == 1 || slot == 3 || slot == 15;
      QCOMPARE(ReadBytes(target_slots / SlotFile(slot)),
               Bytes(SeedRecord((chosen ? 100 : 200) + slot)));
    }
    QCOMPARE(fixture.config.ModelName(3), std::string("R0103"));
    // A restore leaves the dialog open, unlike a single upload.
    QVERIFY(!fixture.Closed());
  }

  // A cancel tells what it waits for: a read stops after the block on the line, a write goes on
  // to the end of its slot, with the bar still following it, and a run over slots stops before
  // the next one.
  void cancelSaysWhatItWaitsFor_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("cancelling");
    QTest::addColumn<bool>("writing");
    const QString read = QStringLiteral("Cancelling after the block in flight...");
    // Slot 0 means no slot is selected. Reading names and restore do not use the selection, since
    // restore takes the slots from the backup folder.
    QTest::newRow("read model names") << QByteArray("btnGetModels") << 0 << read << false;
    QTest::newRow("download") << QByteArray("btnDownload") << 5 << read << false;
    QTest::newRow("upload") << QByteArray("btnUpload") << 7
                            << QStringLiteral("Cancelling after slot 7...") << true;
    // The folder holds only slots 2 and 3, so with the Yes answers the restore writes slot 2 and
    // then slot 3.
    QTest::newRow("restore of slots 2 and 3")
        << QByteArray("btnRestore") << 0 << QStringLiteral("Cancelling after slot 2...") << true;
  }
  void cancelSaysWhatItWaitsFor() {
    QFETCH(QByteArray, button);
    QFETCH(int, slot);
    QFETCH(QString, cancelling);
    QFETCH(bool, writing);
    TempDir slot_dir, backup;
    FillSlots(slot_dir, 100);
    // These backup files exist for the restore row; the other rows never read them.
    WriteBytes(backup / SlotFile(2), SeedRecord(502));
    WriteBytes(backup / SlotFile(3), SeedRecord(503));
    SimulatorProcess simulator({"--dir", slot_dir.path().string(), "--paced"});
    DialogFixture fixture(false, SeedRecord(777));
    fixture.dialogs.answers = {true};
    fixture.dialogs.folders = {QString::fromStdString(backup.path().string())};
    TypePort(*fixture.dialog, simulator.port());
    if (slot > 0) SelectSlot(*fixture.dialog, slot);
    QSignalSpy ended(fixture.dialog.get(), &TfrmDevo7Transfer::transferEnded);
    fixture.Button(button.constData())->click();
    auto* progress = Child<QProgressBar>(*fixture.dialog, "pbTransfer");
    auto* status = Child<QLabel>(*fixture.dialog, "stStatus");
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 2, 20000);
    fixture.dialog->close();
    // The status changes at once on close(), before the transfer has stopped.
    QCOMPARE(status->text(), cancelling);
    const int at_cancel = progress->value();
    if (writing) {
      // The blocks still going out move the bar; the status keeps saying what will happen.
      QTRY_VERIFY_WITH_TIMEOUT(progress->value() > at_cancel || !fixture.dialog->Busy(), 20000);
      QVERIFY(progress->value() > at_cancel);
      if (fixture.dialog->Busy()) QCOMPARE(status->text(), cancelling);
    }
    QVERIFY(ended.count() > 0 || ended.wait(20000));
    QVERIFY(fixture.Closed());
    if (!writing) {
      QVERIFY(fixture.dialogs.shown.size() <= 1);  // at most the question
      return;
    }
    // The slot in flight was written whole, and nothing after it.
    QCOMPARE(progress->value(), 7);
    // An upload sends the dialog's record, SeedRecord(777); a restore sends the backup's slot 2,
    // SeedRecord(502).
    const ModelRecord first = button == "btnUpload" ? SeedRecord(777) : SeedRecord(502);
    QVERIFY(simulator.WaitForLog("stored slot " + std::to_string(slot > 0 ? slot : 2)));
    QCOMPARE(ReadBytes(slot_dir / SlotFile(slot > 0 ? slot : 2)), Bytes(first));
    QCOMPARE(ReadBytes(slot_dir / SlotFile(3)), Bytes(SeedRecord(103)));
    QCOMPARE(fixture.dialogs.shown.back().kind, Kind::kInformation);
  }

  // When a transfer ends, the status line says what was done or where it failed.
  void theEndSaysWhatWasDoneAndWhereItFailed_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("damage_slot_6");
    QTest::addColumn<QString>("status");
    // The box kind is stored as an int so that -1 can stand for no box, with the enum values used
    // otherwise.
    QTest::addColumn<int>("message");  // the kind of the last box shown, -1 for none
    QTest::addColumn<bool>("closed");
    const int none = -1;
    const int error = static_cast<int>(Kind::kError);
    const int information = static_cast<int>(Kind::kInformation);
    QTest::newRow("names read") << QByteArray("btnGetModels") << 0 << QStringList() << false
                                << QStringLiteral("Read 15 names") << none << false;
    QTest::newRow("names stop at a damaged slot")
        << QByteArray("btnGetModels") << 0 << QStringList() << true
        << QStringLiteral("Slot 6: Data checksum error") << error << false;
    QTest::newRow("download read") << QByteArray("btnDownload") << 4 << QStringList() << false
                                   << QStringLiteral("Slot 4 read") << none << true;
    QTest::newRow("download of a damaged slot")
        << QByteArray("btnDownload") << 6 << QStringList() << true
        << QStringLiteral("Slot 6: Data checksum error") << error << false;
    QTest::newRow("upload written") << QByteArray("btnUpload") << 4 << QStringList() << false
                                    << QStringLiteral("Slot 4 written") << information << true;
    // The line drops after three units, so the upload fails part way and is reported as possibly
    // incomplete.
    QTest::newRow("upload whose line drops")
        << QByteArray("btnUpload") << 4 << QStringList({"--hang-up-after", "3"}) << false
        << QStringLiteral("Slot 4 may be incomplete: Timeout reading data") << error << false;
  }
  void theEndSaysWhatWasDoneAndWhereItFailed() {
    QFETCH(QByteArray, button);
    QFETCH(int, slot);
    QFETCH(QStringList, options);
    QFETCH(bool, damage_slot_6);
    QFETCH(QString, status);
    QFETCH(int, message);
    QFETCH(bool, closed);
    TempDir slot_dir;
    FillSlots(slot_dir, 100);
    // Damage is wanted only in rows that name slot 6, whether read as names or downloaded.
    if (damage_slot_6) {
      ModelRecord damaged = SeedRecord(106);
      damaged[300] ^= 0x01;
      WriteBytes(slot_dir / SlotFile(6), damaged);
    }
    std::vector<std::string> arguments{"--dir", slot_dir.path().string()};
    for (const QString& option : options) arguments.push_back(option.toStdString());
    SimulatorProcess simulator(arguments);
    DialogFixture fixture;
    fixture.dialogs.answers = {true};
    TypePort(*fixture.dialog, simulator.port());
    if (slot > 0) SelectSlot(*fixture.dialog, slot);
    QVERIFY(RunTransfer(*fixture.dialog, button.constData()));
    QCOMPARE(Child<QLabel>(*fixture.dialog, "stStatus")->text(), status);
    auto* progress = Child<QProgressBar>(*fixture.dialog, "pbTransfer");
    // Only error rows count as failed; an information box follows a success.
    const bool failed = message == static_cast<int>(Kind::kError);
    // The bar keeps what went over the line: full after a success, short of empty after a failure.
    QVERIFY(failed ? progress->value() > 0 : progress->value() == progress->maximum());
    QCOMPARE(fixture.Closed(), closed);
    const auto shown = fixture.dialogs.TakeShown();
    // Only an upload asks a question, because the dialog here was opened without unsaved changes.
    const bool asked = button == "btnUpload";
    // For an upload that is written: one question plus one information box makes two.
    QCOMPARE(shown.size(), std::size_t{asked ? 1u : 0u} + (message < 0 ? 0u : 1u));
    if (message >= 0) {
      QCOMPARE(static_cast<int>(shown.back().kind), message);
      // A box that ends a transfer repeats the status line word for word.
      QCOMPARE(shown.back().text, status);
    }
  }

  // The dialog's questions, reports and folder choices are modal over the dialog, not over the
  // window that opened it; once the dialog is gone they are over that window again.
  void messageBoxesAreModalOverTheDialog() {
    QWidget window;
    TempDir empty;
    auto fixture = std::make_unique<DialogFixture>();
    ScriptedUserDialogs& dialogs = fixture->dialogs;
    // The first dialog is dropped so that a new one can be built after over points at the outer
    // window; that is the owner the dialog must put back when it is destroyed.
    fixture->dialog.reset();
    dialogs.over = &window;
    fixture->dialog =
        std::make_unique<TfrmDevo7Transfer>(fixture->config, dialogs, true, SeedRecord(900));
    TfrmDevo7Transfer* dialog = fixture->dialog.get();
    dialog->show();
    // A path inside an empty temporary folder, so that opening the port fails.
    TypePort(*dialog, (empty / "no-such-port").string());
    SelectSlot(*dialog, 3);
    // The first No declines the download; the Yes lets the upload go on to the failing port.
    dialogs.answers = {false, true};
    // The first folder choice is cancelled; the second is the empty folder for the restore.
    dialogs.folders = {std::nullopt, QString::fromStdString(empty.path().string())};
    fixture->Button("btnDownload")->click();     // the question about unsaved changes, No
    QVERIFY(RunTransfer(*dialog, "btnUpload"));  // the question, Yes, then the port fails
    fixture->Button("btnBackup")->click();       // the folder, cancelled
    fixture->Button("btnRestore")->click();      // a folder without slot files
    const auto shown = dialogs.TakeShown();
    // Six boxes: the download question, the upload question and its port error, the cancelled
    // backup folder, the restore folder and the restore error.
    QCOMPARE(shown.size(), std::size_t{6});
    for (const auto& box : shown) QCOMPARE(box.over, static_cast<QWidget*>(dialog));
    QCOMPARE(shown[2].kind, Kind::kError);
    QCOMPARE(shown[5].kind, Kind::kError);
    fixture->dialog.reset();
    // Once the dialog is destroyed, boxes go over the window again.
    QCOMPARE(dialogs.over, &window);
  }

  // A model file's path typed as the port is never opened, so nothing can be written into it.
  void aModelFileTypedAsThePortIsLeftAlone() {
    TempDir files;
    const std::filesystem::path model = files / "heli.dv7";
    // A real file with known bytes sits at the typed path.
    WriteBytes(model, SeedRecord(5));
    DialogFixture fixture;
    fixture.dialogs.answers = {true};
    TypePort(*fixture.dialog, model.string());
    SelectSlot(*fixture.dialog, 1);
    QVERIFY(RunTransfer(*fixture.dialog, "btnUpload"));
    const auto shown = fixture.dialogs.TakeShown();
    QCOMPARE(shown.size(), std::size_t{2});
    // The port is refused before any write, so the error names the path and the file's bytes stay
    // the same.
    QCOMPARE(shown[1].text, QStringLiteral("Cannot open port %1").arg(model.c_str()));
    QCOMPARE(ReadBytes(model), Bytes(SeedRecord(5)));
    QVERIFY(!fixture.Closed());
  }
};

}  // namespace trimwell::testing

// Builds the application object and runs every private slot, each with its data rows.
QTEST_MAIN(trimwell::testing::TransferDialogTest)
#include "transfer_dialog_test.moc"
