// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The new-model wizard in the window: the Heli and Aero paths end in the record the plan gives,
// Cancel and a No change nothing, and the channel map follows every change of the pages.

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "pages/rules/channel_map.h"
#include "pages/rules/model_plan.h"
#include "window/channel_map_panel.h"
#include "window/new_model_wizard.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

using rules::Flaps;
using rules::ModelChoices;
using rules::Slot;

// Finds a child widget by object name and class; a missing one ends the run, because every check
// after it would dereference null.
template <typename Widget>
Widget* Child(const QWidget& parent, const char* name) {
  auto* widget = parent.findChild<Widget*>(QLatin1String(name));
  if (widget == nullptr) qFatal("no widget %s", name);
  return widget;
}

// Picks an item by keyboard: Home, then Down until it is current. Items that cannot be chosen
// are skipped by the keys, so reaching one fails.
void PickByKeys(QComboBox* combo, const QString& text) {
  // The combo needs focus so that the key clicks reach it.
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Home);
  // The loop is bounded by the item count, so it ends even when the text is never reached, and the
  // comparison below then fails.
  for (int i = 0; i < combo->count() && combo->currentText() != text; ++i) {
    QTest::keyClick(combo, Qt::Key_Down);
  }
  QCOMPARE(combo->currentText(), text);
}

// True only when the item is enabled in the combo's item model and its caption is not in brackets;
// a slot already taken by another function shows as, for example, "[Gear]".
bool ItemOffered(QComboBox* combo, int index) {
  auto* model = qobject_cast<QStandardItemModel*>(combo->model());
  return model->item(index)->isEnabled() && !combo->itemText(index).startsWith(QLatin1Char('['));
}

// Runs the wizard shown, without a modal loop: drive fills the pages, then Finish or Cancel.
TfrmDevo7Model::WizardRunner Drive(std::function<void(NewModelWizard&)> drive, bool finish) {
  // The window calls the returned runner with its own parent widget. The wizard is shown rather
  // than executed, so the test drives it synchronously and hands back the choices itself.
  return [drive = std::move(drive), finish](QWidget* parent) -> std::optional<ModelChoices> {
    NewModelWizard wizard(parent);
    wizard.show();
    drive(wizard);
    if (!finish) {
      // A cancel always yields no choices, whatever drive changed.
      wizard.button(QWizard::CancelButton)->click();
      return std::nullopt;
    }
    while (wizard.currentId() != NewModelWizard::kSummaryPage) wizard.next();
    wizard.button(QWizard::FinishButton)->click();
    // Finish can leave the wizard unaccepted, and then the window receives no choices.
    if (wizard.result() != QDialog::Accepted) return std::nullopt;
    return wizard.Choices();
  };
}

// The record as the controls currently show it: StoreControls writes each bound control into a
// zeroed record, and Hex comparisons then check it byte by byte.
ModelRecord Shown(const WindowFixture& fixture) {
  ModelRecord record{};
  fixture.window->StoreControls(record);
  return record;
}

// Each of the panel's kChannelCount lines must equal the line that rules::ChannelMap derives from
// the record, in channel order.
void CompareMap(const WindowFixture& fixture, const ModelRecord& record) {
  const std::vector<std::string> map = rules::ChannelMap(record);
  for (int channel = 0; channel < rules::kChannelCount; ++channel) {
    QCOMPARE(fixture.window->ChannelMap()->Line(channel), QString::fromStdString(map[channel]));
  }
}

class WizardTest : public QObject {
  Q_OBJECT

 private slots:
  // No type is clicked, so the first next() must land on the Heli page; the expected record is the
  // Heli defaults with only the choices made here changed.
  void heliPathEndsInTheChosenRecordUnsaved() {
    WindowFixture fixture;
    fixture.window->SetWizardRunner(Drive(
        [](NewModelWizard& wizard) {
          wizard.next();
          QCOMPARE(wizard.currentId(), static_cast<int>(NewModelWizard::kHeliPage));
          // In the expected choices below, this item is swash index 2.
          PickByKeys(Child<QComboBox>(wizard, "cbWizardSwash"), QStringLiteral("3 Servos 120°"));
          PickByKeys(Child<QComboBox>(wizard, "cbWizardHeliGyro"), QStringLiteral("Gear"));
          auto* governor = Child<QComboBox>(wizard, "cbWizardGovernor");
          QVERIFY(!ItemOffered(governor, 1));  // Gear carries the gyro
          QCOMPARE(governor->itemText(1), QStringLiteral("[Gear]"));
          PickByKeys(governor, QStringLiteral("Aux2"));
          // Space toggles the focused check box, just as a user would.
          QTest::keyClick(Child<QCheckBox>(wizard, "cbWizardThrottleHold"), Qt::Key_Space);
          wizard.next();
          QTest::keyClicks(Child<QLineEdit>(wizard, "edWizardName"), QStringLiteral("trex"));
          // The name is raised to capitals as it is typed.
          QCOMPARE(Child<QLineEdit>(wizard, "edWizardName")->text(), QStringLiteral("TREX"));
          QVERIFY(Child<QLabel>(wizard, "lblWizardChannelMap")
                      ->text()
                      .contains(QStringLiteral("5 Gear: Gyro\n6 Pitch\n7 Aux2: Governor")));
        },
        true));
    // The window runs the scripted wizard and applies its choices.
    fixture.window->acNewFromWizardExecute();

    ModelChoices expected = rules::DefaultChoices(ModelType::Heli);
    expected.swash = 2;
    expected.gyro = Slot::kGear;
    expected.governor = Slot::kAux2;
    expected.throttle_hold = true;
    expected.name = "TREX";
    const ModelRecord record = rules::BuildRecord(expected);
    // The controls must show exactly the record that BuildRecord makes from the expected choices.
    QCOMPARE(Hex(Shown(fixture)), Hex(record));
    QVERIFY(fixture.window->Document().Modified());
    QVERIFY(fixture.window->Document().FileName().isEmpty());
    // A fresh window is unmodified, so no scripted dialog may appear before the new model replaces
    // it.
    QVERIFY(fixture.dialogs.shown.empty());
    CompareMap(fixture, record);
  }

  // Every pick here is made by keys, so items that are not offered are skipped, and the wing
  // change cascades through the other pages exactly as it does on the window's wing page.
  void aeroPathSettlesAsTheWingPageWould() {
    WindowFixture fixture;
    fixture.window->SetWizardRunner(Drive(
        [](NewModelWizard& wizard) {
          Child<QRadioButton>(wizard, "rbWizardAero")->click();
          wizard.next();
          QCOMPARE(wizard.currentId(), static_cast<int>(NewModelWizard::kAeroPage));
          auto* wing = Child<QComboBox>(wizard, "cbWizardWingType");
          auto* v_tail = Child<QCheckBox>(wizard, "cbWizardVTail");
          auto* aileron = Child<QComboBox>(wizard, "cbWizardAileronMate");
          auto* twin = Child<QComboBox>(wizard, "cbWizardTwin");
          // The default gyro holds Aux2 and the flap system the Flap channel.
          QVERIFY(!ItemOffered(aileron, 3));
          // Aileron item 2, the Flap channel, is held by the flap system.
          QVERIFY(!ItemOffered(aileron, 2));
          PickByKeys(Child<QComboBox>(wizard, "cbWizardAeroGyro"), QStringLiteral("none"));
          PickByKeys(Child<QComboBox>(wizard, "cbWizardFlaps"), QStringLiteral("none"));
          PickByKeys(aileron, QStringLiteral("Flap"));
          PickByKeys(twin, QStringLiteral("Aux2"));
          // With the twin on Aux2 and the aileron mate on Flap, the twin cannot take Flap, but
          // item 1 is offered again; the flaps likewise lose item 1 to the aileron mate.
          QVERIFY(!ItemOffered(twin, 2));
          QVERIFY(ItemOffered(twin, 1));
          QVERIFY(!ItemOffered(Child<QComboBox>(wizard, "cbWizardFlaps"), 1));
          // A delta has no V-Tail and no second aileron: choosing it undoes both.
          QTest::keyClick(v_tail, Qt::Key_Space);
          QVERIFY(v_tail->isChecked());
          PickByKeys(wing, QStringLiteral("Delta"));
          // On the way the keys passed Flaperon, whose Flap channel needs a flap output.
          auto* flaps = Child<QComboBox>(wizard, "cbWizardFlaps");
          QCOMPARE(flaps->currentText(), QStringLiteral("Flap System"));
          PickByKeys(flaps, QStringLiteral("none"));
          // Choosing Delta cleared and disabled the V-Tail, reset the aileron mate to none and
          // withdrew its item 1.
          QVERIFY(!v_tail->isChecked());
          QVERIFY(!v_tail->isEnabled());
          QCOMPARE(aileron->currentText(), QStringLiteral("none"));
          QVERIFY(!ItemOffered(aileron, 1));
          PickByKeys(Child<QComboBox>(wizard, "cbWizardRudderMate"), QStringLiteral("Gear"));
        },
        true));
    fixture.window->acNewFromWizardExecute();

    // Fields not named keep their default values in the expected choices.
    ModelChoices expected{.type = ModelType::Aero,
                          .gyro = Slot::kNone,
                          .wing = rules::kDelta,
                          .flaps = Flaps::kNone,
                          .rudder_mate = Slot::kGear,
                          .twin = Slot::kAux2};
    const ModelRecord record = rules::BuildRecord(expected);
    QCOMPARE(Hex(Shown(fixture)), Hex(record));
    QVERIFY(fixture.window->Document().Modified());
    CompareMap(fixture, record);
    // On a delta the second channel drives the left elevator, which is the same line
    // channelMapFollowsEveryChange expects.
    QCOMPARE(fixture.window->ChannelMap()->Line(1), QStringLiteral("2 Left Elevator"));
  }

  // A loaded file is edited until it is modified; neither a cancelled wizard nor a No to the
  // question may touch the record, the controls, the modified state or the file name.
  void cancelOrNoChangesNothing() {
    WindowFixture fixture;
    const QString path = WriteModel(fixture.folder / "a.bin", MakeRecord(ModelType::Heli, "A"));
    fixture.window->LoadChosenFile(path);
    Child<QComboBox>(*fixture.window, "cbModelOutputGearChannel")->setCurrentIndex(1);
    auto* name = qobject_cast<QLineEdit*>(
        fixture.window->FindControl(QStringLiteral("edModelNameTypeName")));
    name->setText(QStringLiteral("B"));
    QVERIFY(fixture.window->Document().Modified());
    // Both the working record and the controls' record are kept, so each can be compared after the
    // runs.
    const ModelRecord working = fixture.window->Document().Record();
    const ModelRecord shown = Shown(fixture);
    const auto aero = [](NewModelWizard& wizard) {
      Child<QRadioButton>(wizard, "rbWizardAero")->click();
      wizard.next();
    };

    // A cancel ends the command before any question is asked.
    fixture.window->SetWizardRunner(Drive(aero, false));
    fixture.window->acNewFromWizardExecute();
    QVERIFY(fixture.dialogs.shown.empty());

    // A single scripted No answers the "Set default values" question that a finished wizard raises
    // over a modified model.
    fixture.dialogs.answers = {false};
    fixture.window->SetWizardRunner(Drive(aero, true));
    fixture.window->acNewFromWizardExecute();
    const auto asked = fixture.dialogs.TakeShown();
    QCOMPARE(asked.size(), std::size_t{1});
    QCOMPARE(asked[0].caption, QStringLiteral("Set default values"));

    QVERIFY(fixture.window->Document().Record() == working);
    QCOMPARE(Hex(Shown(fixture)), Hex(shown));
    QVERIFY(fixture.window->Document().Modified());
    QCOMPARE(fixture.window->Document().FileName(), path);

    // The same finishing runner is still set, and this time Yes lets the Aero defaults replace the
    // model.
    fixture.dialogs.answers = {true};
    fixture.window->acNewFromWizardExecute();
    QCOMPARE(Hex(Shown(fixture)), Hex(rules::BuildRecord(rules::DefaultChoices(ModelType::Aero))));
    // The defaults of the type are nothing to save.
    QVERIFY(!fixture.window->Document().Modified());
    QVERIFY(fixture.window->Document().FileName().isEmpty());
  }

  // The name takes only what the transmitter's model name holds, raised as typed, and the hint
  // beside it says what that is; a key or paste it cannot take makes the hint stand out.
  void theNameTakesWhatAModelNameHoldsAndSaysSoBesideIt_data() {
    // Each row gives the keys typed, the name that must result, and whether some key was refused.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    // Only the first five characters are kept, with letters in capitals, so "glider 1" becomes
    // "GLIDE".
    QTest::newRow("too long") << QStringLiteral("glider 1") << QStringLiteral("GLIDE") << true;
    QTest::newRow("characters it has not")
        << QStringLiteral("a_b!c") << QStringLiteral("ABC") << true;
    QTest::newRow("all it has") << QStringLiteral("x-1 +") << QStringLiteral("X-1 +") << false;
  }

  void theNameTakesWhatAModelNameHoldsAndSaysSoBesideIt() {
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    // The wizard runs here without a window, because only its name page is under test.
    NewModelWizard wizard;
    wizard.show();
    while (wizard.currentId() != NewModelWizard::kSummaryPage) wizard.next();
    auto* edit = Child<QLineEdit>(wizard, "edWizardName");
    auto* hint = wizard.findChild<QLabel*>(QStringLiteral("lblWizardNameHint"));
    QVERIFY2(hint != nullptr, "nothing beside the name says what it holds");
    QCOMPARE(hint->text(), QStringLiteral("Up to 5 characters: A-Z, 0-9, +, - and space; letters "
                                          "become capitals"));
    // Beside the field: shown, on its row, to its right.
    QVERIFY(hint->isVisible());
    // Both rectangles are mapped into the wizard's coordinates so their edges can be compared.
    const QRect field(edit->mapTo(&wizard, QPoint(0, 0)), edit->size());
    const QRect beside(hint->mapTo(&wizard, QPoint(0, 0)), hint->size());
    QVERIFY(beside.left() > field.right());
    // The vertical spans overlap, so the hint sits on the field's row.
    QVERIFY(beside.top() <= field.bottom() && field.top() <= beside.bottom());
    // A screen reader hears it as the field's description, and the label's key reaches the field.
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description),
             hint->text());
    // The label's buddy and its "&name" mnemonic are what let its key move focus into the field.
    const QList<QLabel*> labels = wizard.findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [edit](const QLabel* label) {
      return label->buddy() == edit && label->text() == QStringLiteral("Model &name:");
    }));
    QVERIFY(!hint->font().bold());

    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), name);
    // The hint turns bold only when some key was refused; "x-1 +" is taken whole, so the hint
    // stays plain.
    QCOMPARE(hint->font().bold(), refused);
    // The wizard's choices carry the name exactly as the field shows it.
    QCOMPARE(QString::fromStdString(wizard.Choices().name), name);
  }

  void reachedFromTheFileMenuAndTheNewButton() {
    WindowFixture fixture;
    auto* file_menu = fixture.window->findChild<QMenu*>(QStringLiteral("miFile"));
    const QList<QAction*> items = file_menu->actions();
    // The wizard's item must come directly after New in the File menu.
    QCOMPARE(items[0]->objectName(), QStringLiteral("acNew"));
    QCOMPARE(items[1]->objectName(), QStringLiteral("acNewFromWizard"));
    QCOMPARE(items[1]->text(), QStringLiteral("New from &wizard..."));
    // The New tool button carries a menu that offers the same wizard action.
    auto* tb_new = fixture.window->findChild<QToolButton*>(QStringLiteral("tbNew"));
    QVERIFY(tb_new->menu() != nullptr);
    QVERIFY(tb_new->menu()->actions().contains(items[1]));
  }

  // Line indexes start at 0 while captions number channels from 1, so Line(4) is channel 5.
  void channelMapFollowsEveryChange() {
    WindowFixture fixture;
    const QString path = WriteModel(fixture.folder / "a.bin", MakeRecord(ModelType::Aero, "A"));
    fixture.window->LoadChosenFile(path);
    QCOMPARE(fixture.window->ChannelMap()->Line(4), QStringLiteral("5 Gear"));
    QCOMPARE(fixture.window->ChannelMap()->Line(6), QStringLiteral("7 Aux2: Gyro"));
    // Gear channel index 0 leaves channel 5 unused.
    Child<QComboBox>(*fixture.window, "cbModelOutputGearChannel")->setCurrentIndex(0);
    QCOMPARE(fixture.window->ChannelMap()->Line(4), QStringLiteral("5 Gear: unused"));
    // Twin index 1 puts the right throttle on channel 3 and the left throttle on the Gear channel.
    Child<QComboBox>(*fixture.window, "cbModelWingTwin")->setCurrentIndex(1);
    QCOMPARE(fixture.window->ChannelMap()->Line(2), QStringLiteral("3 Right Throttle"));
    QCOMPARE(fixture.window->ChannelMap()->Line(4), QStringLiteral("5 Gear: Left Throttle"));
    Child<QComboBox>(*fixture.window, "cbModelWingType")->setCurrentIndex(rules::kDelta);
    QCOMPARE(fixture.window->ChannelMap()->Line(0), QStringLiteral("1 Right Elevator"));
    QCOMPARE(fixture.window->ChannelMap()->Line(1), QStringLiteral("2 Left Elevator"));
    // After all these changes the whole panel must still match the map derived from the controls'
    // record.
    CompareMap(fixture, Shown(fixture));
  }
};

}  // namespace
}  // namespace trimwell::testing

// QTEST_MAIN creates the application object that the wizard's widgets and key events need.
QTEST_MAIN(trimwell::testing::WizardTest)
#include "wizard_test.moc"
