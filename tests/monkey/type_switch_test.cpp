// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Switching the model type on the Model page, then saving and loading: sequences the randomized
// run of the window found at fault. The channel map must say what the saved file carries, and a
// file saved after the switch must load as it was saved, not modified.

#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "pages/rules/channel_map.h"
#include "pages/rules/stored_values.h"
#include "window/channel_map_panel.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

// A model of the type with one byte changed.
ModelRecord Changed(ModelType model_type, int offset, int value) {
  ModelRecord record = MakeRecord(model_type, "SWITCH");
  SetValueAt(record, static_cast<std::uint16_t>(offset), FieldValue{std::int64_t{value}});
  SetValueAt(record, kChecksumOffset,
             FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
  return record;
}

// Loads the record, clicks the model type items in turn, and saves as "saved.dv7".
ModelRecord LoadSwitchAndSave(WindowFixture& fixture, const ModelRecord& record,
                              const std::vector<int>& type_items) {
  fixture.dialogs.files.push_back(WriteModel(fixture.folder / "loaded.dv7", record));
  fixture.window->acLoadExecute();
  auto* type = Control<RadioGroup>(fixture, QStringLiteral("rgModelNameType"));
  ShowPage(fixture, "tsModelName");
  for (int item : type_items) type->Item(item)->click();
  QCoreApplication::sendPostedEvents();
  fixture.dialogs.files.push_back(fixture.Path("saved.dv7"));
  fixture.window->acSaveAsExecute();
  ModelRecord saved{};
  if (LoadModelFile(saved, fixture.folder / "saved.dv7") != LoadResult::Loaded) {
    qFatal("the model was not saved");
  }
  return saved;
}

}  // namespace

class TypeSwitchTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase_data() { PageBuildingRows(); }

  void cases_data() {
    QTest::addColumn<int>("model_type");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<std::vector<int>>("type_items");
    // Wing Mate Aileron on Gear; Program Mix Prog 3 Main on a source only a heli offers.
    const auto aileron_mate_on_gear = std::make_pair(69, 1);
    const auto heli_only_mix_source = std::make_pair(308, 15);
    QTest::newRow("aero with a mate, as it is")
        << int(ModelType::Aero) << aileron_mate_on_gear.first << aileron_mate_on_gear.second
        << std::vector<int>{};
    QTest::newRow("aero with a mate, switched to heli")
        << int(ModelType::Aero) << aileron_mate_on_gear.first << aileron_mate_on_gear.second
        << std::vector<int>{0};
    QTest::newRow("aero with a mate, switched to heli and back")
        << int(ModelType::Aero) << aileron_mate_on_gear.first << aileron_mate_on_gear.second
        << std::vector<int>{0, 1};
    QTest::newRow("heli with a mix source only a heli has, as it is")
        << int(ModelType::Heli) << heli_only_mix_source.first << heli_only_mix_source.second
        << std::vector<int>{};
    QTest::newRow("heli with a mix source only a heli has, switched to aero")
        << int(ModelType::Heli) << heli_only_mix_source.first << heli_only_mix_source.second
        << std::vector<int>{1};
  }

  // The channel map says what the saved file carries; the saved file loads back unmodified and
  // shown as it holds.
  void cases() {
    QFETCH(int, model_type);
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(std::vector<int>, type_items);
    WindowFixture fixture(RowBuilding());
    const ModelRecord saved = LoadSwitchAndSave(
        fixture, Changed(static_cast<ModelType>(model_type), offset, value), type_items);

    // The switch saves nothing the new type's fields cannot hold.
    QVERIFY(rules::ValuesOutOfRange(saved).empty());
    const std::vector<std::string> map = rules::ChannelMap(saved);
    for (int channel = 0; channel < rules::kChannelCount; ++channel) {
      QCOMPARE(fixture.window->ChannelMap()->Line(channel), QString::fromStdString(map[channel]));
    }

    fixture.dialogs.files.push_back(fixture.Path("saved.dv7"));
    fixture.window->acLoadExecute();
    QCOMPARE(Hex(fixture.window->Pages().Store()), Hex(saved));
    QVERIFY(!fixture.window->Document().Modified());
    QCOMPARE(fixture.window->StatusText(0), QString());
  }

  // Undo and redo put the whole record into the controls, those of the other type too: a Heli
  // mix source chosen before must not become an Aero source the Aero list does not have.
  void aHeliChoiceIsNoAeroValueAfterUndoAndRedo() {
    WindowFixture fixture(RowBuilding());
    ShowPage(fixture, "tsFunctionProgramMixProgram8");
    auto* main = Control<QComboBox>(fixture, QStringLiteral("cbFunctionProgramMixHProgram8Main"));
    main->setCurrentIndex(main->findText(QStringLiteral("P-Throttle")));
    QCoreApplication::sendPostedEvents();
    fixture.window->acUndoExecute();
    fixture.window->acRedoExecute();
    QCOMPARE(main->currentText(), QStringLiteral("P-Throttle"));
    ShowPage(fixture, "tsModelName");
    Control<RadioGroup>(fixture, QStringLiteral("rgModelNameType"))->Item(1)->click();
    const ModelRecord aero = fixture.window->Pages().Store();
    QCOMPARE(ModelTypeOf(aero), ModelType::Aero);
    QVERIFY(rules::ValuesOutOfRange(aero).empty());
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::TypeSwitchTest)
#include "type_switch_test.moc"
