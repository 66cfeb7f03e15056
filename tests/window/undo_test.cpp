// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Undo and redo of the window's edits: steps, the modified state they leave, and the commands that
// start the history afresh.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

QAction* Action(const WindowFixture& fixture, const char* name) {
  return fixture.window->findChild<QAction*>(QLatin1String(name));
}

// A change becomes a step once the event that made it has run to its end.
void FinishEvent() { QCoreApplication::sendPostedEvents(); }

void TypeInto(QWidget* edit, const QString& text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
  FinishEvent();
}

void PressKeys(const WindowFixture& fixture, QKeyCombination keys) {
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target != nullptr ? target : fixture.window.get(), keys.key(),
                  keys.keyboardModifiers());
  FinishEvent();
}

// A loaded model, its window active so its shortcuts reach it.
struct LoadedModel {
  LoadedModel() {
    path = WriteModel(fixture.folder / "model.bin", MakeRecord(ModelType::Heli, "UNDO", 4));
    fixture.dialogs.files.push_back(path);
    fixture.window->acLoadExecute();
    fixture.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.window.get()));
    trim_step = Control<QSpinBox>(fixture, "edModelTrimStepElevator");
    travel = Control<QDoubleSpinBox>(fixture, "edFunctionTrvAdjElevatorUp");
  }
  bool CanUndo() const { return Action(fixture, "acUndo")->isEnabled(); }
  bool CanRedo() const { return Action(fixture, "acRedo")->isEnabled(); }

  WindowFixture fixture{RowBuilding()};
  QString path;
  QSpinBox* trim_step = nullptr;
  QDoubleSpinBox* travel = nullptr;
};

}  // namespace

class UndoTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase_data() { PageBuildingRows(); }

  // A throttle stick switched off remembers its threshold for when it is switched on again; an
  // undo step is the same model, so it must not forget it.
  void aThresholdSwitchedOffSurvivesUndoAndRedo() {
    LoadedModel model;
    ShowPage(model.fixture, "tsFunctionThrottleCurve");
    auto* box = Control<QCheckBox>(model.fixture, "cbFunctionThrottleCurveThrottleStickEnable");
    auto* edit = Control<QDoubleSpinBox>(model.fixture, "edFunctionThrottleCurveThrottleStick");
    box->click();
    edit->setValue(20.5);
    box->click();
    FinishEvent();
    QCOMPARE(edit->value(), -0.5);
    model.trim_step->stepUp();
    FinishEvent();

    model.fixture.window->acUndoExecute();
    QCOMPARE(model.trim_step->value(), 4);
    box->click();
    QCOMPARE(edit->value(), 20.5);
    box->click();
    FinishEvent();
    model.fixture.window->acUndoExecute();
    model.fixture.window->acRedoExecute();
    QVERIFY(!box->isChecked());
    box->click();
    QCOMPARE(edit->value(), 20.5);
  }

  void editsAreUndoneAndRedoneStepByStep() {
    LoadedModel model;
    QVERIFY(!model.CanUndo());
    QVERIFY(!model.CanRedo());
    const double loaded_travel = model.travel->value();

    model.trim_step->stepUp();
    FinishEvent();
    QVERIFY(model.CanUndo());
    // Typing a number key by key is one step.
    TypeInto(model.travel, QStringLiteral("95.5"));
    QCOMPARE(model.travel->value(), 95.5);
    QCOMPARE(model.fixture.window->Document().History().UndoCount(), std::size_t{2});

    model.fixture.window->acUndoExecute();
    QCOMPARE(model.travel->value(), loaded_travel);
    QCOMPARE(model.trim_step->value(), 5);
    QVERIFY(model.fixture.window->Document().Modified());
    QVERIFY(model.CanRedo());

    // Undoing every edit of a loaded file leaves it unmodified.
    model.fixture.window->acUndoExecute();
    QCOMPARE(model.trim_step->value(), 4);
    QVERIFY(!model.fixture.window->Document().Modified());
    QCOMPARE(model.fixture.window->StatusText(0), QString());
    QVERIFY(!model.CanUndo());

    model.fixture.window->acRedoExecute();
    model.fixture.window->acRedoExecute();
    QCOMPARE(model.trim_step->value(), 5);
    QCOMPARE(model.travel->value(), 95.5);
    QVERIFY(model.fixture.window->Document().Modified());
    QVERIFY(!model.CanRedo());

    // A new edit after an undo drops what could have been redone.
    model.fixture.window->acUndoExecute();
    model.trim_step->stepUp();
    FinishEvent();
    QVERIFY(!model.CanRedo());
    QCOMPARE(model.travel->value(), loaded_travel);
    QCOMPARE(model.trim_step->value(), 6);
  }

  // The keys reach the model's history also from inside an edit, whose own text undo would
  // otherwise take them.
  void theKeysUndoAndRedoFromWithinAnEdit() {
    LoadedModel model;
    auto* name = Control<QLineEdit>(model.fixture, "edModelNameTypeName");
    TypeInto(name, QStringLiteral("ABC"));
    TypeInto(model.travel, QStringLiteral("90"));
    QCOMPARE(model.fixture.window->Document().History().UndoCount(), std::size_t{2});

    PressKeys(model.fixture, QKeyCombination(Qt::ControlModifier, Qt::Key_Z));
    QCOMPARE(model.travel->value(), 100.0);
    QCOMPARE(name->text(), QStringLiteral("ABC"));
    PressKeys(model.fixture, QKeyCombination(Qt::ControlModifier, Qt::Key_Z));
    QCOMPARE(name->text(), QStringLiteral("UNDO"));
    QVERIFY(!model.fixture.window->Document().Modified());

    PressKeys(model.fixture, QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
    QCOMPARE(name->text(), QStringLiteral("ABC"));
    QCOMPARE(model.travel->value(), 100.0);
    QCOMPARE(model.fixture.window->Document().History().UndoCount(), std::size_t{1});
  }

  // The commands that replace the working record start the history afresh; a save keeps it, and
  // undoing past a save leaves the window modified against what was saved.
  void historyAfterFileCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("keeps_history");
    QTest::newRow("load") << "load" << false;
    QTest::newRow("reload") << "reload" << false;
    QTest::newRow("new") << "new" << false;
    QTest::newRow("set default values") << "defaults" << false;
    QTest::newRow("save") << "save" << true;
  }

  void historyAfterFileCommands() {
    QFETCH(QString, command);
    QFETCH(bool, keeps_history);
    LoadedModel model;
    TfrmDevo7Model& window = *model.fixture.window;
    model.trim_step->stepUp();
    FinishEvent();
    QVERIFY(model.CanUndo());

    model.fixture.dialogs.answers.push_back(true);
    if (command == QLatin1String("load")) {
      const QString other =
          WriteModel(model.fixture.folder / "other.bin", MakeRecord(ModelType::Aero, "OTHER"));
      model.fixture.dialogs.files.push_back(other);
      window.acLoadExecute();
    } else if (command == QLatin1String("reload")) {
      window.acReloadExecute();
    } else if (command == QLatin1String("new")) {
      window.acNewExecute();
    } else if (command == QLatin1String("defaults")) {
      window.btnSetDefaultsClick();
    } else {
      window.acSaveExecute();
    }
    QVERIFY(!window.Document().Modified());
    QCOMPARE(model.CanUndo(), keeps_history);
    QCOMPARE(window.Document().History().UndoCount(), std::size_t{keeps_history ? 1u : 0u});
    QVERIFY(!model.CanRedo());

    window.acUndoExecute();
    QCOMPARE(window.Document().Modified(), keeps_history);
    if (keeps_history) QCOMPARE(model.trim_step->value(), 4);
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::UndoTest)
#include "undo_test.moc"
