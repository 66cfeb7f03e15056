// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The page rules in the running window: what a pilot sees as pages change and records load, and
// that no rule changes a loaded or saved value behind the user's back.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <set>

#include "core/data_dictionary.h"
#include "pages/radio_group.h"
#include "window/channel_map_panel.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

// A QTabWidget keeps its pages in an inner stack, so the page's grandparent is the tab widget
// whose tab visibility is read.
bool TabShown(const WindowFixture& fixture, const char* page) {
  QWidget* widget = fixture.window->FindControl(QLatin1String(page));
  auto* pages = qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget());
  return pages->isTabVisible(pages->indexOf(widget));
}

// The first descriptor of the model type that names the control.
const FieldDescriptor& FieldOf(const char* control, ModelType model_type) {
  // Returns the first descriptor that both names the control and applies to the type. When none is
  // found, qFatal aborts the whole test run.
  for (const FieldDescriptor& descriptor : DataDictionary()) {
    if (descriptor.control_name == control && descriptor.AppliesTo(model_type)) return descriptor;
  }
  qFatal("no field for %s", control);
}

// The checksum is recomputed after every field, so a record built from several fields ends with a
// checksum that matches all of them.
void SetField(ModelRecord& record, const char* control, double value) {
  const FieldDescriptor& field = FieldOf(control, ModelTypeOf(record));
  SetFieldValue(record, field.offset, field.size, field.value_type, FieldValue{value});
  SetValueAt(record, kChecksumOffset,
             FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
}

// Fields are set in the order given on a base record named "RULE", so a later pair for the same
// control wins.
ModelRecord Record(ModelType model_type,
                   std::initializer_list<std::pair<const char*, double>> fields) {
  ModelRecord record = MakeRecord(model_type, "RULE");
  for (const auto& [control, value] : fields) SetField(record, control, value);
  return record;
}

// Reads what the window's controls would write, into a zeroed record, rather than what the
// document holds. This lets tests see the effect of rules on the controls alone.
ModelRecord Stored(const WindowFixture& fixture) {
  ModelRecord stored{};
  fixture.window->StoreControls(stored);
  return stored;
}

// The path is queued as the next file-dialog answer, and acLoadExecute takes it, so no dialog is
// shown.
QString Load(WindowFixture& fixture, const char* file, const ModelRecord& record) {
  const QString path = WriteModel(fixture.folder / file, record);
  fixture.dialogs.files.push_back(path);
  fixture.window->acLoadExecute();
  return path;
}

// Every page of every page control, in tab order, depth first.
void WalkPages(QTabWidget* pages) {
  // Making each visible tab current runs that page's rules; hidden tabs are skipped, as a user
  // cannot reach them.
  for (int i = 0; i < pages->count(); ++i) {
    if (!pages->isTabVisible(i)) continue;
    pages->setCurrentIndex(i);
    for (QTabWidget* inner : pages->widget(i)->findChildren<QTabWidget*>()) {
      // findChildren searches all descendants. Only tab widgets placed on the page itself, or one
      // container down, are walked here; deeper ones are reached through the recursion from their
      // own parent page.
      if (inner->parentWidget()->parentWidget() == pages->widget(i) ||
          inner->parentWidget() == pages->widget(i)) {
        WalkPages(inner);
      }
    }
  }
}

// The record offsets pageWalksChangeOnlyWhatTheRulesMay allows to change, and only to 0; offset 69
// is the aileron mate checked in deltaClearsVTailAndTheMates.
constexpr std::array<int, 5> kMateOffsets = {68, 69, 70, 71, 72};

}  // namespace

class PageRulesWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void theModelTypeChangesTheTabsAtOnce() {
    WindowFixture fixture;
    ShowPage(fixture, "tsModelNameType");
    QVERIFY(TabShown(fixture, "tsModelSwash"));
    QVERIFY(!TabShown(fixture, "tsModelWing"));
    // Clicking type item 1 hides the Swash tab and shows the Wing tab at once, without leaving the
    // page; the Function tabs follow too.
    Control<RadioGroup>(fixture, "rgModelNameType")->Item(1)->click();
    QVERIFY(!TabShown(fixture, "tsModelSwash"));
    QVERIFY(TabShown(fixture, "tsModelWing"));
    ShowPage(fixture, "tsFunctionReverse");
    QVERIFY(!TabShown(fixture, "tsFunctionPitchCurve"));
    QVERIFY(TabShown(fixture, "tsFunctionAileronToRudderMix"));
  }

  void deltaClearsVTailAndTheMates() {
    // The config starts the new model with type 1, the type that shows the Wing page above.
    WindowFixture fixture({}, "[Config]\nDefaultType=1\n");
    ShowPage(fixture, "tsModelWing");
    // Gear channel 0 is chosen before the aileron mate, so index 1 of the mate list can be taken
    // and kept, as checked just after.
    Control<QComboBox>(fixture, "cbModelOutputGearChannel")->setCurrentIndex(0);
    Control<QComboBox>(fixture, "cbModelWingAileronMate")->setCurrentIndex(1);
    Control<QCheckBox>(fixture, "cbModelWingVTail")->setChecked(true);
    QCOMPARE(Control<QComboBox>(fixture, "cbModelWingAileronMate")->currentIndex(), 1);
    // Wing type 2 is the delta. The rules clear and disable V-Tail, reset the aileron mate to 0
    // and disable the elevator mate.
    Control<QComboBox>(fixture, "cbModelWingType")->setCurrentIndex(2);
    QVERIFY(!Control<QCheckBox>(fixture, "cbModelWingVTail")->isChecked());
    QVERIFY(!Control<QCheckBox>(fixture, "cbModelWingVTail")->isEnabled());
    QCOMPARE(Control<QComboBox>(fixture, "cbModelWingAileronMate")->currentIndex(), 0);
    QVERIFY(!Control<QComboBox>(fixture, "cbModelWingElevatorMate")->isEnabled());
    // Bytes 64 and 69 show the rules' changes reach what the controls store, not just what they
    // display.
    const ModelRecord stored = Stored(fixture);
    QCOMPARE(static_cast<int>(stored[64]), 0);  // V-Tail
    QCOMPARE(static_cast<int>(stored[69]), 0);  // aileron mate
    ShowPage(fixture, "tsFunctionTravel");
    // With the delta the travel captions change as well, once the Travel page is shown.
    QCOMPARE(Control<QLabel>(fixture, "lblFunctionTravelAdjustElevator")->text(),
             QStringLiteral("Right Elevator"));
    QCOMPARE(Control<QLabel>(fixture, "lblFunctionTravelAdjustAileronMore")->text(),
             QStringLiteral("Up"));
  }

  void gearAsTheAileronMateEnablesAndCaptionsTheGearRows() {
    WindowFixture fixture({}, "[Config]\nDefaultType=1\n");
    Control<QComboBox>(fixture, "cbModelOutputGearChannel")->setCurrentIndex(0);
    ShowPage(fixture, "tsFunctionReverse");
    // Before the aileron mate uses gear, the gear reverse row is disabled.
    QVERIFY(!Control<QCheckBox>(fixture, "cbFunctionReverseGear")->isEnabled());
    ShowPage(fixture, "tsModelWing");
    Control<QComboBox>(fixture, "cbModelWingAileronMate")->setCurrentIndex(1);
    ShowPage(fixture, "tsFunctionReverse");
    QVERIFY(Control<QCheckBox>(fixture, "cbFunctionReverseGear")->isEnabled());
    // With gear as the mate, the gear row carries the left aileron and the aileron row the right.
    QCOMPARE(Control<QCheckBox>(fixture, "cbFunctionReverseGear")->text(),
             QStringLiteral("Left Aileron"));
    QCOMPARE(Control<QCheckBox>(fixture, "cbFunctionReverseAileron")->text(),
             QStringLiteral("Right Aileron"));
    ShowPage(fixture, "tsModelOutput");
    // The Output page's gear panel is disabled once gear carries an aileron.
    QVERIFY(!Control<QWidget>(fixture, "pnlModelOutputGear")->isEnabled());
  }

  void theThrottleStickKeepsItsThresholdOverRuleRuns() {
    WindowFixture fixture({}, "[Config]\nDefaultType=1\n");
    ShowPage(fixture, "tsFunctionThrottleCurve");
    auto* box = Control<QCheckBox>(fixture, "cbFunctionThrottleCurveThrottleStickEnable");
    auto* edit = Control<QDoubleSpinBox>(fixture, "edFunctionThrottleCurveThrottleStick");
    QVERIFY(!box->isChecked());
    QVERIFY(!edit->isEnabled());
    box->click();
    QVERIFY(edit->isEnabled());
    QCOMPARE(fixture.window->StatusText(1), QString());
    // Checking the box enables the edit with no status message and announces its range.
    QCOMPARE(edit->accessibleDescription(), QStringLiteral("Range: 0.0..63.0"));
    edit->setValue(32.5);
    box->click();
    // Unchecking shows -0.5 but keeps 32.5 in the control's tag, as exportLeavesTheWindowAsItWas
    // reads it.
    QCOMPARE(edit->value(), -0.5);
    // Tab changes and refreshes in between.
    ShowPage(fixture, "tsFunctionReverse");
    ShowPage(fixture, "tsFunctionThrottleCurve");
    // Page changes and a refresh rerun the rules; the remembered threshold must survive them, so
    // checking again restores 32.5.
    fixture.window->RefreshActivePage();
    box->click();
    QCOMPARE(edit->value(), 32.5);
    // The stored byte follows the restored 32.5, not the -0.5 shown while the box was off.
    QCOMPARE(
        Stored(fixture)[FieldOf("edFunctionThrottleCurveThrottleStick", ModelType::Aero).offset],
        std::uint8_t{66});
  }

  // Loading, reloading and saving a record gives back its bytes, whatever the page in view and
  // whatever the record shown before.
  void loadingNeverChangesWhatWasLoaded_data() {
    // Five pages times four record pairs make twenty rows.
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("case_index");
    for (const char* page : {"tsModelOutput", "tsModelWing", "tsFunctionThrottleCurve",
                             "tsFunctionAileronToRudderMix", "tsFunctionTimer"}) {
      for (int i = 0; i < 4; ++i) {
        QTest::newRow(qPrintable(QStringLiteral("%1 case %2").arg(QLatin1String(page)).arg(i)))
            << QString::fromLatin1(page) << i;
      }
    }
  }

  void loadingNeverChangesWhatWasLoaded() {
    QFETCH(QString, page);
    QFETCH(int, case_index);
    // Pairs of records: the one shown first, then the one loaded.
    const std::array<std::pair<ModelRecord, ModelRecord>, 4> kCases = {{
        // A second gyro stored by the transmitter; the Aux2 list was opened before.
        {Record(ModelType::Heli, {}), Record(ModelType::Heli, {{"cbModelOutputGearChannel", 2},
                                                               {"cbModelOutputAux2Channel", 2}})},
        // Throttle sticks off after a record that had them on.
        {Record(ModelType::Aero, {{"edFunctionThrottleCurveThrottleStick", 30},
                                  {"edFunctionAileronToRudderMixThrottleStick", 12.5}}),
         Record(ModelType::Aero, {})},
        // Throttle sticks on after a record that had them off.
        {Record(ModelType::Aero, {}),
         Record(ModelType::Aero, {{"edFunctionThrottleCurveThrottleStick", 30},
                                  {"edFunctionAileronToRudderMixThrottleStick", 0}})},
        // A delta with V-Tail from elsewhere keeps both.
        {Record(ModelType::Aero, {}),
         Record(ModelType::Aero, {{"cbModelWingType", 2}, {"cbModelWingVTail", 1}})},
    }};
    WindowFixture fixture;
    // The first record is shown straight into the controls, without the document, so only the
    // controls carry the earlier state.
    fixture.window->RefreshControls(kCases[case_index].first);
    ShowPage(fixture, qPrintable(page));
    if (page == QLatin1String("tsModelOutput")) {
      // Opening and closing the Aux2 list is the "opened before" of the first case.
      Control<QComboBox>(fixture, "cbModelOutputAux2Channel")->showPopup();
      Control<QComboBox>(fixture, "cbModelOutputAux2Channel")->hidePopup();
    }
    const ModelRecord& loaded = kCases[case_index].second;
    const QString path = Load(fixture, "loaded.dv7", loaded);
    QVERIFY(!fixture.window->Document().Modified());
    // After a load the controls store exactly the loaded bytes and the model is not modified. The
    // same must hold after reload and after a confirmed save read back from disk.
    QCOMPARE(Hex(Stored(fixture)), Hex(loaded));
    fixture.window->acReloadExecute();
    QVERIFY(!fixture.window->Document().Modified());
    // The queued answer confirms the save's question so acSaveExecute writes the file.
    fixture.dialogs.answers.push_back(true);
    fixture.window->acSaveExecute();
    ModelRecord saved{};
    QCOMPARE(LoadModelFile(saved, path.toStdString()), LoadResult::Loaded);
    QCOMPARE(Hex(saved), Hex(loaded));
  }

  void aLoadedChoiceTheRulesWouldNotOfferStaysInBrackets() {
    WindowFixture fixture;
    ShowPage(fixture, "tsModelOutput");
    Load(fixture, "two-gyros.dv7",
         Record(ModelType::Heli,
                {{"cbModelOutputGearChannel", 2}, {"cbModelOutputAux2Channel", 2}}));
    auto* aux2 = Control<QComboBox>(fixture, "cbModelOutputAux2Channel");
    // Aux2 holds Gyro while gear is also Gyro, a pair the rules would not offer, so it is shown in
    // brackets at index 2.
    QCOMPARE(aux2->currentIndex(), 2);
    QCOMPARE(aux2->currentText(), QStringLiteral("[Gyro]"));
    // Until the user chooses again.
    aux2->setCurrentIndex(1);
    // Choosing it again is not taken: the list falls to 0.
    aux2->setCurrentIndex(2);
    QCOMPARE(aux2->currentIndex(), 0);
  }

  void aRuleThatChangesALoadedValueShowsModified() {
    // A delta cannot have a rudder mate while V-Tail is set: on the Wing page the rules set it to
    // "Inhibit", and the window says the model is no longer what the file holds.
    const ModelRecord loaded = Record(ModelType::Aero, {{"cbModelOutputGearChannel", 0},
                                                        {"cbModelWingType", 2},
                                                        {"cbModelWingVTail", 1},
                                                        {"cbModelWingRudderMate", 1}});
    WindowFixture fixture;
    ShowPage(fixture, "tsModelWing");
    Load(fixture, "delta.dv7", loaded);
    // The Wing page's rules reset the rudder mate, so the window counts as modified. The
    // document's record still holds the file's bytes, though, because the change lives only in the
    // controls.
    QVERIFY(fixture.window->Document().Modified());
    QCOMPARE(Control<QComboBox>(fixture, "cbModelWingRudderMate")->currentIndex(), 0);
    QCOMPARE(Hex(fixture.window->Document().Record()), Hex(loaded));

    // On another page nothing is changed, and the timer does not touch V-Tail.
    WindowFixture other;
    ShowPage(other, "tsFunctionTimer");
    Load(other, "delta.dv7", loaded);
    // On the Timer page no Wing rule runs, so the same file loads unmodified.
    QVERIFY(!other.window->Document().Modified());
    Control<QSpinBox>(other, "edFunctionTimerTime")->setValue(125);
    // 125 seconds shows as 2 minutes 5 seconds.
    QCOMPARE(Control<QLineEdit>(other, "edFunctionTimerTimeMMSS")->text(), QStringLiteral("02:05"));
    QVERIFY(Control<QCheckBox>(other, "cbModelWingVTail")->isChecked());
  }

  // A V-Tail Aero whose mates sit on outputs still in use, as older files hold them: the dock
  // names both things each of those channels carries, until the Wing page's rules reset the mates.
  void theChannelMapNamesBothUsesOfADoublyUsedChannel() {
    // V-Tail with rudder mate 1 and elevator mate 3, outputs that the gear and gyro also use.
    const ModelRecord loaded = Record(
        ModelType::Aero,
        {{"cbModelWingVTail", 1}, {"cbModelWingRudderMate", 1}, {"cbModelWingElevatorMate", 3}});
    WindowFixture fixture;
    ShowPage(fixture, "tsFunctionTimer");
    Load(fixture, "vtail.dv7", loaded);
    // Lines are counted from 0, so Line(4) is channel 5 and Line(6) channel 7.
    QCOMPARE(fixture.window->ChannelMap()->Line(4), QStringLiteral("5 Gear: Gear + Left Rudder"));
    QCOMPARE(fixture.window->ChannelMap()->Line(6), QStringLiteral("7 Aux2: Gyro + Left Elevator"));

    ShowPage(fixture, "tsModelWing");
    // Showing the Wing page runs its rules, which reset the mates, so each channel keeps one name.
    QCOMPARE(fixture.window->ChannelMap()->Line(4), QStringLiteral("5 Gear"));
    QCOMPARE(fixture.window->ChannelMap()->Line(6), QStringLiteral("7 Aux2: Gyro"));
  }

  // Walking every page of a random record changes nothing but what the rules may change: mates
  // the wing cannot have become "Inhibit".
  void pageWalksChangeOnlyWhatTheRulesMay_data() {
    // Type 0 is Heli and 1 is Aero; six seeds each give twelve rows.
    QTest::addColumn<int>("model_type");
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 6; ++seed) {
      QTest::newRow(qPrintable(QStringLiteral("heli %1").arg(seed))) << 0 << seed;
      QTest::newRow(qPrintable(QStringLiteral("aero %1").arg(seed))) << 1 << seed;
    }
  }

  void pageWalksChangeOnlyWhatTheRulesMay() {
    QFETCH(int, model_type);
    QFETCH(unsigned, seed);
    WindowFixture fixture;
    const ModelRecord record =
        RecordWithRandomControlValues(*fixture.window, static_cast<ModelType>(model_type), seed);
    fixture.window->RefreshControls(record);
    const ModelRecord before = Stored(fixture);
    WalkPages(fixture.window->findChild<QTabWidget*>(QStringLiteral("pcDevo7")));
    // The second walk gives pages visited early a run with the values later pages changed.
    WalkPages(fixture.window->findChild<QTabWidget*>(QStringLiteral("pcDevo7")));
    const ModelRecord after = Stored(fixture);
    const std::set<int> mates(kMateOffsets.begin(), kMateOffsets.end());
    // The checksum is left out, as it follows any changed byte.
    for (int offset = 0; offset < kChecksumOffset; ++offset) {
      if (before[offset] == after[offset]) continue;
      // Any byte that differs must be a mate offset and must now be 0.
      QVERIFY2(mates.count(offset) == 1 && after[offset] == 0,
               qPrintable(QStringLiteral("offset %1: %2 -> %3")
                              .arg(offset)
                              .arg(before[offset])
                              .arg(after[offset])));
    }
  }

  void aListValueBeyondItsItemsShowsInBracketsAndIsKept() {
    WindowFixture fixture;
    const ModelRecord loaded =
        Record(ModelType::Heli, {{"cbFunctionGyroSwitch", 6}, {"cbModelOutputGearChannel", 4}});
    Load(fixture, "beyond.dv7", loaded);
    auto* gyro_switch = Control<QComboBox>(fixture, "cbFunctionGyroSwitch");
    // A stored 6 is beyond the switch list, so nothing is selected and the placeholder shows the
    // value in brackets. The bytes stay as loaded.
    QCOMPARE(gyro_switch->currentIndex(), -1);
    QCOMPARE(gyro_switch->placeholderText(), QStringLiteral("[AUX2]"));
    QCOMPARE(Control<QComboBox>(fixture, "cbModelOutputGearChannel")->placeholderText(),
             QStringLiteral("[System]"));
    QCOMPARE(Hex(Stored(fixture)), Hex(loaded));
  }

  void everyBoundControlIsAnnouncedByItsField() {
    WindowFixture fixture;
    const auto dictionary = DataDictionary();
    for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
      fixture.window->RefreshControls(MakeRecord(type, "A"));
      std::map<const QWidget*, std::set<QString>> names;
      // All descriptors bound to a control add their names. A descriptor that applies to the
      // current type replaces the names gathered so far, so the announced name must be among
      // these.
      for (std::size_t i = 0; i < dictionary.size(); ++i) {
        const QWidget* control = fixture.window->Pages().binder().ControlByDescriptor()[i];
        if (control == nullptr) continue;
        names[control].insert(QString::fromUtf8(dictionary[i].name));
        if (dictionary[i].AppliesTo(type)) {
          names[control] = {QString::fromUtf8(dictionary[i].name)};
        }
      }
      for (const auto& [control, allowed] : names) {
        QVERIFY2(
            allowed.count(control->accessibleName()) == 1,
            qPrintable(control->objectName() + QStringLiteral(": ") + control->accessibleName()));
      }
    }
    // The box's text is short, so its accessible name must carry the page it sits on.
    QCOMPARE(Control<QCheckBox>(fixture, "cbFunctionThrottleCurveNormalP1Enable")->text(),
             QStringLiteral("P-1"));
    QVERIFY(Control<QCheckBox>(fixture, "cbFunctionThrottleCurveNormalP1Enable")
                ->accessibleName()
                .contains(QStringLiteral("Throttle Curve")));
    QCOMPARE(Control<QSpinBox>(fixture, "edModelTrimElevatorNormal")->accessibleDescription(),
             QStringLiteral("Range: -200..200"));
  }
};

}  // namespace trimwell::testing

// QTEST_MAIN creates a QApplication, which the window's widgets need.
QTEST_MAIN(trimwell::testing::PageRulesWindowTest)
#include "page_rules_window_test.moc"
