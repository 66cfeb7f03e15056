// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The model document without any widget: replacing, editing, undoing and saving, and what it
// tells its listeners.

#include "window/model_document.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <optional>

namespace trimwell::testing {
namespace {

// Builds a zeroed record with only byte 20 set, so that every test can tell which step is in view
// by comparing the single byte 20 of what the view shows.
ModelRecord RecordWith(std::uint8_t byte_20) {
  ModelRecord record{};
  record[20] = byte_20;
  return record;
}

// Shows records as they come, or, like page rules that must correct a value, with byte 20 set.
class FakeView : public RecordView {
 public:
  // Keeps the record and origin as given, then overwrites byte 20 when a correction is set. The
  // second member of the result is true only when what is shown differs from what was passed in.
  // For example, correction 99 on RecordWith(1) shows 99, not 1, so it reports a change.
  Shown ShowRecord(const ModelRecord& record, RecordOrigin origin) override {
    shown = record;
    last_origin = origin;
    if (correction) shown[20] = *correction;
    return {shown, shown != record};
  }
  // Stands in for the widgets' current contents: Fixture::Edit changes it in place and hands it
  // back to the document.
  ModelRecord shown{};
  std::optional<RecordOrigin> last_origin;
  std::optional<std::uint8_t> correction;
};

// A change becomes a step once the event that made it has run to its end.
void FinishEvent() { QCoreApplication::sendPostedEvents(); }

// The view is set in the constructor, before any Replace or edit, so every call on the document
// reaches FakeView.
struct Fixture {
  Fixture() { document.SetView(&view); }
  // An edit of byte 20 by a control.
  void Edit(std::uint8_t value, const QObject* source) {
    // Changes only byte 20 of what is already shown and passes the whole record, so an edit keeps
    // whatever the view or an earlier step holds in other bytes.
    view.shown[20] = value;
    document.NoteEdit(view.shown, source);
  }
  FakeView view;
  ModelDocument document;
  QObject control_a;
  QObject control_b;
};

}  // namespace

class ModelDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void replacingStartsAfreshAndSaysWhetherTheRulesChangedIt_data() {
    QTest::addColumn<bool>("rules_correct");
    QTest::newRow("shown as it is") << false;
    QTest::newRow("corrected by the rules") << true;
  }

  // An edit is finished first so there is history to lose; Replace must leave nothing to undo,
  // whichever row runs.
  void replacingStartsAfreshAndSaysWhetherTheRulesChangedIt() {
    QFETCH(bool, rules_correct);
    Fixture fixture;
    fixture.Edit(7, &fixture.control_a);
    FinishEvent();
    QVERIFY(fixture.document.History().CanUndo());
    // The correction is set after the edit, so the edit's step is uncorrected and only Replace
    // sees 99 against 1, which is what makes Modified true in that row.
    if (rules_correct) fixture.view.correction = 99;
    QSignalSpy replaced(&fixture.document, &ModelDocument::replaced);
    QSignalSpy file_names(&fixture.document, &ModelDocument::fileNameChanged);

    fixture.document.Replace(RecordWith(1), QStringLiteral("a.dv7"));
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(file_names.count(), 1);
    QCOMPARE(file_names.at(0).at(0).toString(), QStringLiteral("a.dv7"));
    QCOMPARE(fixture.document.FileName(), QStringLiteral("a.dv7"));
    // The document keeps the record it was given, while History().Current() holds what the view
    // showed, corrected or not.
    QVERIFY(fixture.document.Record() == RecordWith(1));
    QCOMPARE(fixture.view.last_origin, std::optional(RecordOrigin::kOtherModel));
    QCOMPARE(fixture.document.Modified(), rules_correct);
    QVERIFY(!fixture.document.History().CanUndo());
    QVERIFY(fixture.document.History().Current() == fixture.view.shown);
  }

  void editsBecomeStepsThatUndoBackToTheLoadedModel() {
    Fixture fixture;
    fixture.document.Replace(RecordWith(1), QStringLiteral("a.dv7"));
    QSignalSpy modified(&fixture.document, &ModelDocument::modifiedChanged);

    // Everything one event changes is one step, and the same control typing on merges into it.
    fixture.Edit(2, &fixture.control_a);
    // Control_b's edit in the same event joins the open step, and nothing is undoable until the
    // event ends.
    fixture.Edit(3, &fixture.control_b);
    QVERIFY(!fixture.document.History().CanUndo());
    FinishEvent();
    // The same control editing again in a later event still merges, so one step covers values 2, 3
    // and 4.
    fixture.Edit(4, &fixture.control_a);
    FinishEvent();
    QCOMPARE(fixture.document.History().UndoCount(), std::size_t{1});
    // EndStep closes the step, so the next edit of control_a starts a second one even though the
    // control is the same.
    fixture.document.EndStep();
    fixture.Edit(5, &fixture.control_a);
    FinishEvent();
    QCOMPARE(fixture.document.History().UndoCount(), std::size_t{2});
    QVERIFY(fixture.document.Modified());
    QCOMPARE(modified.last().at(0).toBool(), true);

    // Undo goes back one step to 4, and the view is told the record comes from the same model
    // rather than a new one.
    fixture.document.Undo();
    QCOMPARE(fixture.view.shown[20], std::uint8_t{4});
    QCOMPARE(fixture.view.last_origin, std::optional(RecordOrigin::kSameModel));
    fixture.document.Undo();
    // Back at the loaded record, Modified becomes false because it is measured against what
    // Replace gave.
    QCOMPARE(fixture.view.shown[20], std::uint8_t{1});
    QVERIFY(!fixture.document.Modified());
    QCOMPARE(modified.last().at(0).toBool(), false);
    fixture.document.Undo();  // nothing left: stays
    QCOMPARE(fixture.view.shown[20], std::uint8_t{1});

    // One redo restores the whole first step (value 4), not the later edit 5.
    fixture.document.Redo();
    QCOMPARE(fixture.view.shown[20], std::uint8_t{4});
    QVERIFY(fixture.document.Modified());
  }

  void anEditPendingWhenUndoIsPressedIsUndoneFirst() {
    Fixture fixture;
    fixture.document.Replace(RecordWith(1), {});
    fixture.Edit(2, &fixture.control_a);
    // The edit is still open because no event finished, yet Undo both closes it and undoes it,
    // leaving a step to redo.
    fixture.document.Undo();
    QCOMPARE(fixture.view.shown[20], std::uint8_t{1});
    QVERIFY(fixture.document.History().CanRedo());
  }

  void savingMakesTheSavedRecordTheMeasureOfModified() {
    Fixture fixture;
    fixture.document.Replace(RecordWith(1), {});
    fixture.Edit(2, &fixture.control_a);
    FinishEvent();
    // After MarkSaved, the saved record, not the one loaded, decides Modified, and the file name
    // becomes the saved one.
    fixture.document.MarkSaved(fixture.view.shown, QStringLiteral("b.dv7"));
    QVERIFY(!fixture.document.Modified());
    QCOMPARE(fixture.document.FileName(), QStringLiteral("b.dv7"));
    // A save keeps the history; undoing past it is a change of the saved file.
    QVERIFY(fixture.document.History().CanUndo());
    fixture.document.Undo();
    QVERIFY(fixture.document.Modified());
    fixture.document.Redo();
    QVERIFY(!fixture.document.Modified());
  }

  void aModelFromChoicesIsAnUnsavedEditOfItsDefaults() {
    Fixture fixture;
    fixture.document.Replace(RecordWith(1), QStringLiteral("a.dv7"));
    // The first record becomes Record(), the second is what the view shows. Together with the
    // cleared file name, this makes the model an unsaved edit with no step to undo.
    fixture.document.ReplaceEdited(RecordWith(0), RecordWith(9));
    QVERIFY(fixture.document.Modified());
    QVERIFY(fixture.document.FileName().isEmpty());
    QVERIFY(fixture.document.Record() == RecordWith(0));
    QCOMPARE(fixture.view.shown[20], std::uint8_t{9});
    QVERIFY(!fixture.document.History().CanUndo());
  }
};

}  // namespace trimwell::testing

// A QCoreApplication is enough because no widget is created. FinishEvent relies on its
// posted-event queue.
QTEST_GUILESS_MAIN(trimwell::testing::ModelDocumentTest)
#include "model_document_test.moc"
