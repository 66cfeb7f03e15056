// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The binding of the data dictionary to the window's controls, and records through the controls.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <map>
#include <random>
#include <set>

#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "core/value_codec.h"
#include "pages/check_group.h"
#include "pages/radio_group.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

using Kind = ControlKind;

}  // namespace

// Each slot builds its own WindowFixture, so no window state carries over from one test to the
// next.
class BindingTest : public QObject {
  Q_OBJECT

 private slots:
  // Counts both the bindings and the distinct widgets. 901 descriptors share 891 controls, so ten
  // descriptors are bound to a control that another descriptor already uses.
  void everyNamedControlIsBoundWithoutError() {
    WindowFixture fixture;
    QVERIFY(fixture.dialogs.shown.empty());
    const auto dictionary = DataDictionary();
    int bound_descriptors = 0;
    std::set<const QWidget*> controls;
    std::map<Kind, int> controls_by_kind;
    std::map<std::pair<ValueType, Kind>, int> descriptors_by_type_and_kind;
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
      // ControlByDescriptor runs in step with the dictionary, and a null entry means a descriptor
      // without a control.
      const QWidget* control = fixture.window->Pages().binder().ControlByDescriptor()[i];
      if (control == nullptr) continue;
      ++bound_descriptors;
      const Kind kind = ControlBinder::KindOf(control);
      ++descriptors_by_type_and_kind[{dictionary[i].value_type, kind}];
      // insert(...).second is true only the first time a widget is seen. controls_by_kind
      // therefore counts each widget once, while the map above counts every binding.
      if (controls.insert(control).second) ++controls_by_kind[kind];
    }
    QCOMPARE(bound_descriptors, 901);
    QCOMPARE(static_cast<int>(controls.size()), 891);

    // The kinds sum to 891: 371 + 90 + 81 + 27 + 3 + 317 + 2.
    const std::map<Kind, int> expected_controls = {
        {Kind::kSpinEdit, 371},  {Kind::kFloatSpinEdit, 90}, {Kind::kComboBox, 81},
        {Kind::kCheckGroup, 27}, {Kind::kRadioGroup, 3},     {Kind::kCheckBox, 317},
        {Kind::kEdit, 2}};
    QCOMPARE(controls_by_kind, expected_controls);

    // These sum to 901. Check boxes show 319 descriptors on 317 widgets and float spin edits 95 on
    // 90, so those kinds are where descriptors share a control.
    const std::map<std::pair<ValueType, Kind>, int> expected_descriptors = {
        {{ValueType::Byte, Kind::kCheckBox}, 319},
        {{ValueType::Byte, Kind::kComboBox}, 82},
        {{ValueType::Byte, Kind::kSpinEdit}, 16},
        {{ValueType::Byte, Kind::kRadioGroup}, 3},
        {{ValueType::Byte, Kind::kCheckGroup}, 3},
        {{ValueType::HalfWord, Kind::kFloatSpinEdit}, 24},
        {{ValueType::SignedByte, Kind::kSpinEdit}, 339},
        {{ValueType::Word, Kind::kCheckGroup}, 24},
        {{ValueType::HalfByte, Kind::kFloatSpinEdit}, 5},
        {{ValueType::StickByte, Kind::kFloatSpinEdit}, 13},
        {{ValueType::SignedWord, Kind::kSpinEdit}, 16},
        {{ValueType::CurveByte, Kind::kFloatSpinEdit}, 53},
        {{ValueType::Text, Kind::kEdit}, 1},
        {{ValueType::PowerByte, Kind::kRadioGroup}, 1},
        {{ValueType::TenthWord, Kind::kSpinEdit}, 1},
        {{ValueType::DWord, Kind::kEdit}, 1}};
    QCOMPARE(descriptors_by_type_and_kind, expected_descriptors);
  }

  void everyValueControlOfTheWindowIsBound() {
    // A value control that no descriptor names would silently edit nothing.
    WindowFixture fixture;
    const std::set<const QWidget*> bound(
        fixture.window->Pages().binder().ControlByDescriptor().begin(),
        fixture.window->Pages().binder().ControlByDescriptor().end());
    const QList<QWidget*> widgets = fixture.window->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
      const Kind kind = ControlBinder::KindOf(widget);
      // Kinds that are not value controls are passed over, and so are check boxes and edits.
      if (kind == Kind::kNone || kind == Kind::kCheckBox || kind == Kind::kEdit) continue;
      // A combo box's own line editor is a child widget of the combo and is not bound itself.
      if (qobject_cast<const QComboBox*>(widget->parentWidget())) continue;  // a combo's editor
      // The failure message names the unbound widget by its object name.
      QVERIFY2(bound.count(widget) == 1, qPrintable(widget->objectName()));
    }
  }

  // Seed 0 gives a type's defaults and seeds 1..3 give random control values, for each of the two
  // types: eight rows.
  void recordRoundTripsThroughTheControls_data() {
    QTest::addColumn<int>("model_type");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("heli defaults") << 0 << 0u;
    QTest::newRow("aero defaults") << 1 << 0u;
    for (unsigned seed = 1; seed <= 3; ++seed) {
      QTest::newRow(qPrintable(QStringLiteral("heli random %1").arg(seed))) << 0 << seed;
      QTest::newRow(qPrintable(QStringLiteral("aero random %1").arg(seed))) << 1 << seed;
    }
  }

  void recordRoundTripsThroughTheControls() {
    QFETCH(int, model_type);
    QFETCH(unsigned, seed);
    WindowFixture fixture;
    const auto type = static_cast<ModelType>(model_type);
    ModelRecord record{};
    InitRecord(record, type);
    // For a random row the record is built from values the window's controls can show, so every
    // byte can come back unchanged.
    if (seed != 0) record = RecordWithRandomControlValues(*fixture.window, type, seed);

    fixture.window->RefreshControls(record);
    ModelRecord stored{};
    fixture.window->StoreControls(stored);
    // The records are compared as hex, so a failure shows which bytes differ.
    QCOMPARE(Hex(stored), Hex(record));
    // Showing a record and storing it again must not mark the document modified.
    QVERIFY(!fixture.window->Document().Modified());
  }

  void valuesOutsideTheControlAreStoredAsShown_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("stored");
    // Trim step: a spin edit from 0 to 20 shows 200 at its limit.
    QTest::newRow("spin edit above its range") << "edModelTrimStepElevator" << 200 << 20;
    // A check box is checked only by 1.
    QTest::newRow("check box holding 2") << "cbModelTrimStepElevatorLimited" << 2 << 0;
    // Any value other than 1 shows the box unchecked, and storing writes 0.
    QTest::newRow("check box holding 255") << "cbModelTrimStepElevatorLimited" << 255 << 0;
  }

  void valuesOutsideTheControlAreStoredAsShown() {
    QFETCH(QString, control);
    QFETCH(int, raw);
    QFETCH(int, stored);
    WindowFixture fixture;
    ModelRecord record{};
    InitRecord(record, ModelType::Heli);
    const auto dictionary = DataDictionary();
    const FieldDescriptor* descriptor = nullptr;
    // The descriptor is found by its control name; if two share a name, the last one wins.
    for (const FieldDescriptor& candidate : dictionary) {
      if (QString::fromUtf8(candidate.control_name) == control) descriptor = &candidate;
    }
    QVERIFY(descriptor != nullptr);
    // The raw value goes into a single byte at the field's offset, without going through the value
    // codec.
    record[descriptor->offset] = static_cast<std::uint8_t>(raw);
    fixture.window->RefreshControls(record);
    ModelRecord out{};
    fixture.window->StoreControls(out);
    // The byte that comes out is what the control shows, not the raw value that went in.
    QCOMPARE(static_cast<int>(out[descriptor->offset]), stored);
  }

  void controlsNeverOfferValuesTheirFieldCannotHold() {
    // D/R rates are unsigned bytes and mixer throttle-stick points signed half-steps: the edits
    // stop where the bytes would wrap.
    WindowFixture fixture;
    const auto* rate = qobject_cast<QSpinBox*>(
        fixture.window->FindControl(QStringLiteral("edFunctionDRExpElevatorPos0DR")));
    QVERIFY(rate != nullptr);
    // The D/R rate edit runs 0..125.
    QCOMPARE(rate->minimum(), 0);
    QCOMPARE(rate->maximum(), 125);
    const auto* stick = qobject_cast<QDoubleSpinBox*>(
        fixture.window->FindControl(QStringLiteral("edFunctionAileronToRudderMixThrottleStick")));
    QVERIFY(stick != nullptr);
    // The throttle-stick edit runs -0.5..63.0.
    QCOMPARE(stick->minimum(), -0.5);
    QCOMPARE(stick->maximum(), 63.0);
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::BindingTest)
#include "binding_test.moc"
