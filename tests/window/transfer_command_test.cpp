// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "window/transfer_fixture.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

// Runs the window's transfer command; once its dialog is up, play does what a user would.
void RunTransferCommand(TfrmDevo7Model& window,
                        const std::function<void(TfrmDevo7Transfer&)>& play) {
  QTimer::singleShot(0, [play] {
    auto* dialog = qobject_cast<TfrmDevo7Transfer*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QFAIL("the transfer dialog is not shown");
      return;
    }
    play(*dialog);
  });
  window.findChild<QAction*>(QStringLiteral("acDevoTransfer"))->trigger();
}

}  // namespace

class TransferCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase_data() { PageBuildingRows(); }

  void aDownloadReplacesTheRecordAndClearsModified() {
    TempDir slot_dir;
    FillSlots(slot_dir, 300);
    SimulatorProcess simulator({"--dir", slot_dir.path().string()});
    WindowFixture fixture(RowBuilding());
    ChangeSomething(*fixture.window);
    fixture.dialogs.answers = {true};
    RunTransferCommand(*fixture.window, [&](TfrmDevo7Transfer& dialog) {
      TypePort(dialog, simulator.port());
      SelectSlot(dialog, 3);
      Child<QAbstractButton>(dialog, "btnDownload")->click();
    });
    QCOMPARE(Bytes(fixture.window->Document().Record()), Bytes(SeedRecord(303)));
    QVERIFY(!fixture.window->Document().Modified());
    ModelRecord shown{};
    fixture.window->StoreControls(shown);
    QCOMPARE(Bytes(shown), Bytes(SeedRecord(303)));
    QCOMPARE(fixture.dialogs.shown.size(), std::size_t{1});  // the question about the changes
  }

  // The working record stays the baseline of "modified": neither Cancel nor an upload makes
  // unsaved edits look saved.
  void cancelAndUploadKeepTheRecordAndTheModifiedState_data() {
    QTest::addColumn<bool>("upload");
    QTest::newRow("Cancel") << false;
    QTest::newRow("upload") << true;
  }
  void cancelAndUploadKeepTheRecordAndTheModifiedState() {
    QFETCH(bool, upload);
    TempDir slot_dir;
    SimulatorProcess simulator({"--dir", slot_dir.path().string()});
    WindowFixture fixture(RowBuilding());
    const ModelRecord before = fixture.window->Document().Record();
    ChangeSomething(*fixture.window);
    ModelRecord edited{};
    fixture.window->StoreControls(edited);
    fixture.dialogs.answers = {true};
    RunTransferCommand(*fixture.window, [&](TfrmDevo7Transfer& dialog) {
      if (!upload) {
        Child<QAbstractButton>(dialog, "btnClose")->click();
        return;
      }
      TypePort(dialog, simulator.port());
      SelectSlot(dialog, 11);
      Child<QAbstractButton>(dialog, "btnUpload")->click();
    });
    QCOMPARE(Bytes(fixture.window->Document().Record()), Bytes(before));
    QVERIFY(fixture.window->Document().Modified());
    if (upload) {
      QVERIFY(simulator.WaitForLog("stored slot 11"));
      QCOMPARE(ReadBytes(slot_dir / SlotFile(11)), Bytes(edited));
    }
    // Undoing the edit by hand makes the window unmodified again: the baseline did not move.
    auto* step = qobject_cast<QSpinBox*>(
        fixture.window->FindControl(QStringLiteral("edModelTrimStepElevator")));
    step->stepDown();
    QVERIFY(!fixture.window->Document().Modified());
  }

  // Cancel changes when an upload stops, never whether its failure is told: the line drops after
  // the cancel, and the pilot learns over the transfer dialog, which stays open, that the slot
  // may be half-written.
  void anUploadThatFailsAfterCancelIsReported() {
    TempDir slot_dir;
    FillSlots(slot_dir, 300);
    SimulatorProcess simulator(
        {"--dir", slot_dir.path().string(), "--paced", "--hang-up-after", "4"});
    WindowFixture fixture(RowBuilding());
    fixture.dialogs.answers = {true};
    QString cancelling;
    QString status_after;
    bool open_after_failure = false;
    RunTransferCommand(*fixture.window, [&](TfrmDevo7Transfer& dialog) {
      TypePort(dialog, simulator.port());
      SelectSlot(dialog, 4);
      QSignalSpy ended(&dialog, &TfrmDevo7Transfer::transferEnded);
      Child<QAbstractButton>(dialog, "btnUpload")->click();
      auto* progress = Child<QProgressBar>(dialog, "pbTransfer");
      QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 2 || !dialog.Busy(), 20000);
      Child<QAbstractButton>(dialog, "btnClose")->click();
      cancelling = Child<QLabel>(dialog, "stStatus")->text();
      QVERIFY(ended.count() > 0 || ended.wait(30000));
      open_after_failure = dialog.isVisible();
      status_after = Child<QLabel>(dialog, "stStatus")->text();
      for (const auto& shown : fixture.dialogs.shown) {
        QCOMPARE(shown.over, static_cast<QWidget*>(&dialog));
      }
      dialog.reject();
    });
    QCOMPARE(cancelling, QStringLiteral("Cancelling after slot 4..."));
    QVERIFY(open_after_failure);
    const auto shown = fixture.dialogs.TakeShown();
    QCOMPARE(shown.size(), std::size_t{2});  // the question and the error
    QCOMPARE(shown[1].kind, ScriptedUserDialogs::Kind::kError);
    QCOMPARE(shown[1].caption, QStringLiteral("Transfer error"));
    QVERIFY2(shown[1].text.startsWith(QStringLiteral("Slot 4 may be incomplete: ")),
             qPrintable(shown[1].text));
    QCOMPARE(status_after, shown[1].text);
    QCOMPARE(fixture.config.ModelName(4), std::string("MOD 4"));
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::TransferCommandTest)
#include "transfer_command_test.moc"
