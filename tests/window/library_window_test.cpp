// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "library_window/library_window.h"

#include <QAction>
#include <QComboBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <QUrl>
#include <filesystem>

#include "library/slot_folder.h"
#include "library_window/slot_table_model.h"
#include "listview/record_lists.h"
#include "window/transfer_fixture.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

namespace fs = std::filesystem;

// Opens the library window through the File menu on a folder holding SeedRecord(seed_base +
// slot) in each of the slots given.
TransmitterLibraryWindow& OpenLibrary(WindowFixture& fixture, const TempDir& folder,
                                      std::initializer_list<int> filled, int seed_base) {
  for (const int slot : filled) WriteBytes(folder / SlotFile(slot), SeedRecord(seed_base + slot));
  fixture.dialogs.folders = {QString::fromStdString(folder.path().string())};
  fixture.window->findChild<QAction*>(QStringLiteral("acTransmitterLibrary"))->trigger();
  TransmitterLibraryWindow* library = fixture.window->LibraryWindow();
  if (library == nullptr) qFatal("no library window");
  return *library;
}

void Trigger(TransmitterLibraryWindow& library, const char* action) {
  auto* found = library.findChild<QAction*>(QString::fromLatin1(action));
  if (found == nullptr) qFatal("no action %s", action);
  found->trigger();
}

void SelectSlot(TransmitterLibraryWindow& library, int slot) {
  library.Table().setCurrentIndex(library.Model().index(slot - 1, 0));
}

QString Cell(TransmitterLibraryWindow& library, int slot, int column) {
  return library.Model().index(slot - 1, column).data().toString();
}

// Drops onto a row as the view does at the end of a drag.
void DropSlot(TransmitterLibraryWindow& library, int from, int to, Qt::DropAction action) {
  QMimeData data;
  data.setData(QString::fromLatin1(SlotTableModel::kSlotMimeType), QByteArray::number(from));
  library.Model().dropMimeData(&data, action, -1, -1, library.Model().index(to - 1, 0));
}

std::vector<std::uint8_t> SlotBytes(const TempDir& folder, int slot) {
  return fs::exists(folder / SlotFile(slot)) ? ReadBytes(folder / SlotFile(slot))
                                             : std::vector<std::uint8_t>{};
}

}  // namespace

class LibraryWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The first use asks for the folder and remembers it; the window is one, brought back by the
  // command; a slot opens in the editor, compares in the List view, and takes the editor's model.
  void opensComparesAndTakesTheEditorsModel() {
    WindowFixture fixture;
    TempDir folder;
    TransmitterLibraryWindow& library = OpenLibrary(fixture, folder, {2, 3}, 40);
    QVERIFY(library.isVisible());
    QCOMPARE(fixture.config.LibraryFolder(), folder.path().string());
    QCOMPARE(Cell(library, 2, SlotTableModel::kName), QString::fromStdString(SeedName(42)));
    QCOMPARE(Cell(library, 3, SlotTableModel::kType), ModelTypeOf(SeedRecord(43)) == ModelType::Heli
                                                          ? QStringLiteral("Heli")
                                                          : QStringLiteral("Aero"));
    QCOMPARE(Cell(library, 1, SlotTableModel::kName), QString());
    fixture.window->findChild<QAction*>(QStringLiteral("acTransmitterLibrary"))->trigger();
    QCOMPARE(fixture.window->LibraryWindow(), &library);
    QCOMPARE(fixture.dialogs.shown.size(), std::size_t{1});  // the folder, asked once

    SelectSlot(library, 2);
    Trigger(library, "acOpenSlot");
    QCOMPARE(Bytes(fixture.window->Document().Record()), Bytes(SeedRecord(42)));
    QCOMPARE(fixture.window->Document().FileName(),
             QString::fromStdString((folder / SlotFile(2)).string()));
    QVERIFY(fixture.window->windowTitle().contains(QStringLiteral("slot02.bin")));

    SelectSlot(library, 3);
    Trigger(library, "acCompareEditor");
    QCOMPARE(fixture.window->Lists().comparisons().size(), std::size_t{1});
    QCOMPARE(fixture.window->Lists().comparisons()[0].path, folder / SlotFile(3));

    SelectSlot(library, 7);
    Trigger(library, "acPutEditor");
    QCOMPARE(SlotBytes(folder, 7), Bytes(SeedRecord(42)));
    QCOMPARE(Cell(library, 7, SlotTableModel::kName), QString::fromStdString(SeedName(42)));
  }

  // Dragging a row onto another swaps them, Ctrl-dragging copies, a file from the file manager
  // is put into the slot; each is one step that Undo takes back and that kept what it replaced.
  void dragsAreUndoableStepsThatKeepWhatTheyReplace() {
    WindowFixture fixture;
    TempDir folder;
    TransmitterLibraryWindow& library = OpenLibrary(fixture, folder, {1, 3, 5}, 60);
    ModelRecord damaged = SeedRecord(68);
    damaged[200] ^= 0x01;
    WriteBytes(folder / SlotFile(8), damaged);
    library.Model().Refresh();

    DropSlot(library, 1, 3, Qt::MoveAction);
    QCOMPARE(SlotBytes(folder, 3), Bytes(SeedRecord(61)));
    QCOMPARE(SlotBytes(folder, 1), Bytes(SeedRecord(63)));
    QCOMPARE(Cell(library, 1, SlotTableModel::kName), QString::fromStdString(SeedName(63)));
    DropSlot(library, 5, 2, Qt::CopyAction);
    QCOMPARE(SlotBytes(folder, 2), Bytes(SeedRecord(65)));
    const QString model = QString::fromStdString((folder / "dropped.dv7").string());
    WriteBytes(folder / "dropped.dv7", SeedRecord(99));
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(model)});
    library.Model().dropMimeData(&file, Qt::CopyAction, -1, -1, library.Model().index(4, 0));
    QCOMPARE(SlotBytes(folder, 5), Bytes(SeedRecord(99)));
    QCOMPARE(library.UndoStack().count(), 3);

    // A damaged slot is never written anywhere: the drag is refused and said.
    DropSlot(library, 8, 4, Qt::CopyAction);
    DropSlot(library, 8, 4, Qt::MoveAction);
    QVERIFY(SlotBytes(folder, 4).empty());
    QCOMPARE(library.UndoStack().count(), 3);
    QCOMPARE(fixture.dialogs.TakeShown().back().kind, ScriptedUserDialogs::Kind::kError);

    Trigger(library, "acUndo");
    Trigger(library, "acUndo");
    Trigger(library, "acUndo");
    for (const int slot : {1, 3, 5})
      QCOMPARE(SlotBytes(folder, slot), Bytes(SeedRecord(60 + slot)));
    QVERIFY(SlotBytes(folder, 2).empty());
    Trigger(library, "acRedo");
    QCOMPARE(SlotBytes(folder, 1), Bytes(SeedRecord(63)));

    // Every record a step replaced is kept, the undone ones too.
    const std::vector<library::HistoryEntry> kept = library::SlotFolder(folder.path()).History();
    QVERIFY(kept.size() >= 6);
    QVERIFY(std::any_of(kept.begin(), kept.end(), [](const library::HistoryEntry& e) {
      return e.slot == 5 && e.name == SeedName(65);
    }));

    // The keyboard's way: Alt+Down moves the slot one down, and the selection goes with it.
    SelectSlot(library, 1);
    Trigger(library, "acMoveDown");
    QCOMPARE(SlotBytes(folder, 2), Bytes(SeedRecord(63)));
    QCOMPARE(library.Table().currentIndex().row(), 1);
  }

  // Read the transmitter, see which slots differ, write exactly those after one question.
  void writesOnlyTheSlotsThatDiffer() {
    TempDir transmitter;
    FillSlots(transmitter, 300);
    SimulatorProcess simulator({"--dir", transmitter.path().string()});
    WindowFixture fixture;
    TempDir folder;
    TransmitterLibraryWindow& library =
        OpenLibrary(fixture, folder, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 300);
    WriteBytes(folder / SlotFile(4), SeedRecord(504));
    WriteBytes(folder / SlotFile(9), SeedRecord(509));
    library.Model().Refresh();
    library.findChild<QComboBox*>(QStringLiteral("cbPort"))
        ->setEditText(QString::fromStdString(simulator.port()));

    QSignalSpy ended(&library, &TransmitterLibraryWindow::transferEnded);
    Trigger(library, "acReadTransmitter");
    QVERIFY(ended.wait(30000));
    for (int slot = 1; slot <= 15; ++slot) {
      QCOMPARE(Cell(library, slot, SlotTableModel::kState),
               slot == 4 || slot == 9 ? QStringLiteral("differs") : QStringLiteral("same"));
    }
    QCOMPARE(library.statusBar()->currentMessage(),
             QStringLiteral("Transmitter read: 2 slots differ, 0 have no file in the folder"));
    QCOMPARE(Cell(library, 4, SlotTableModel::kTransmitter), QString::fromStdString(SeedName(304)));

    fixture.dialogs.answers = {true};
    Trigger(library, "acWriteChanges");
    QVERIFY(ended.wait(30000));
    const auto shown = fixture.dialogs.TakeShown();
    QCOMPARE(shown.back().kind, ScriptedUserDialogs::Kind::kQuestion);
    QCOMPARE(
        shown.back().text,
        QStringLiteral("Write these slots to the transmitter?\nSlot 4: %1 replaces %2\n"
                       "Slot 9: %3 replaces %4")
            .arg(QString::fromStdString(SeedName(504)), QString::fromStdString(SeedName(304)),
                 QString::fromStdString(SeedName(509)), QString::fromStdString(SeedName(309))));
    QVERIFY(simulator.WaitForLog("stored slot 9"));
    QVERIFY(simulator.Log().find("stored slot 1 ") == std::string::npos);
    QCOMPARE(ReadBytes(transmitter / SlotFile(4)), Bytes(SeedRecord(504)));
    QCOMPARE(ReadBytes(transmitter / SlotFile(5)), Bytes(SeedRecord(305)));
    for (int slot = 1; slot <= 15; ++slot) {
      QCOMPARE(Cell(library, slot, SlotTableModel::kState), QStringLiteral("same"));
    }
    const std::vector<library::HistoryEntry> kept = library::SlotFolder(folder.path()).History();
    QCOMPARE(kept.size(), std::size_t{2});
    QCOMPARE(kept[0].name, SeedName(304));

    // Nothing differs any more: nothing is asked and nothing is written.
    Trigger(library, "acWriteChanges");
    QCOMPARE(fixture.dialogs.TakeShown().back().kind, ScriptedUserDialogs::Kind::kInformation);
    QVERIFY(!library.Busy());
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::LibraryWindowTest)
#include "library_window_test.moc"
