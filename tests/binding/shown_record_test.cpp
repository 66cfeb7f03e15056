// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The record the controls show is worked out without widgets, for pages not built yet, the
// out-of-range notice and the command line. This holds that work to the real controls: every
// bound control is of the kind the record side assumes, and given any value of a record it shows
// exactly what the record side says it shows.

#include "pages/rules/shown_record.h"

#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <string>

#include "binding/control_binder.h"
#include "binding/page_set.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "core/value_codec.h"
#include "support/random_record.h"

namespace trimwell::testing {
namespace {

// The bytes a value leaves in the descriptor's field: values are compared as a save writes them.
std::string FieldBytes(std::size_t descriptor, const FieldValue& value) {
  const FieldDescriptor& d = DataDictionary()[descriptor];
  ModelRecord record{};
  try {
    SetFieldValue(record, d.offset, d.size, d.value_type, value);
  } catch (const ValueConversionError&) {
    return "not a value";
  }
  return FormatRawBytes(record, d.offset, d.size, d.value_type);
}

}  // namespace

class ShownRecordTest : public QObject {
  Q_OBJECT

 private slots:
  void everyBoundControlIsOfTheKindTheRecordSideAssumes() {
    PageSet pages;
    (void)pages.Bind([] {}, nullptr);
    const auto& controls = pages.binder().ControlByDescriptor();
    int checked = 0;
    QStringList differing;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (controls[i] == nullptr) continue;
      const auto kind = static_cast<int>(rules::KindOfControl(DataDictionary()[i]));
      const auto real = static_cast<int>(ControlBinder::KindOf(controls[i]));
      if (kind != real || rules::ControlDescriptorsOf(i) == nullptr) {
        differing
            << QStringLiteral("%1 (%2, is %3)").arg(controls[i]->objectName()).arg(kind).arg(real);
      }
      ++checked;
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral(", "))));
    QVERIFY(checked > 800);
  }

  void aControlShowsWhatTheRecordSideSays_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 6; ++seed) {
      const auto row = QByteArray("seed ") + QByteArray::number(seed);
      QTest::newRow(row + " heli") << 0 << seed;
      QTest::newRow(row + " aero") << 1 << seed;
    }
  }

  void aControlShowsWhatTheRecordSideSays() {
    QFETCH(int, type);
    QFETCH(unsigned, seed);
    const ModelRecord record = RandomRecord(type == 0 ? ModelType::Heli : ModelType::Aero, seed);
    PageSet pages;
    (void)pages.Bind([] {}, nullptr);
    for (const std::vector<std::size_t>& descriptors : rules::ControlDescriptors()) {
      QWidget* control = pages.binder().ControlByDescriptor()[descriptors.front()];
      if (control == nullptr) continue;
      const std::size_t last = descriptors.back();
      // As the controls were filled before the record side existed: the record's raw value.
      const FieldValue given = rules::RecordValue(record, last);
      ControlBinder::SetControlValue(control, given);
      const std::optional<FieldValue> shown = ControlBinder::GetControlValue(control);
      QVERIFY(shown.has_value());
      const FieldValue expected = rules::AsControlShows(last, given);
      if (FieldBytes(last, *shown) != FieldBytes(last, expected)) {
        QFAIL(qPrintable(QStringLiteral("%1 given %2 shows %3, the record side says %4")
                             .arg(control->objectName(), QString::fromStdString(ValueText(given)),
                                  QString::fromStdString(ValueText(*shown)),
                                  QString::fromStdString(ValueText(expected)))));
      }
    }
  }

  // The whole record as a page set shows it equals the record worked out alone, for both types'
  // records, whatever values the bytes hold.
  void aPageSetHoldsTheRecordAsShown() {
    for (unsigned seed = 11; seed <= 14; ++seed) {
      for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
        const ModelRecord record = RandomRecord(type, seed);
        PageSet pages;
        (void)pages.Bind([] {}, nullptr);
        pages.Fill(record, RecordOrigin::kOtherModel);
        // The throttle-stick pairs' check boxes follow their edits as a record goes in; every
        // other byte is the record as shown.
        const ModelRecord alone = rules::RecordAsShown(record, type);
        const auto dictionary = DataDictionary();
        for (std::size_t i = 0; i < dictionary.size(); ++i) {
          const FieldDescriptor& d = dictionary[i];
          if (d.IsHeader() || !d.AppliesTo(type) || d.offset == kChecksumOffset) continue;
          const std::string_view name = d.control_name;
          if (name.starts_with("cb") && name.find("ThrottleStick") != std::string_view::npos) {
            continue;
          }
          QCOMPARE(FormatRawBytes(pages.Store(), d.offset, d.size, d.value_type),
                   FormatRawBytes(alone, d.offset, d.size, d.value_type));
        }
        QCOMPARE(ModelTypeOf(pages.Store()), type);
      }
    }
  }

  // The notice and the modified state of a replacement: what a control cannot show as it is.
  void valuesNotShownAreThoseAControlChangesOrCannotReach() {
    ModelRecord record{};
    InitRecord(record, ModelType::Heli);
    QVERIFY(rules::ValuesNotShown(record).empty());
    const auto* timer = rules::ControlDescriptorsNamed("edFunctionTimerTime");
    QVERIFY(timer != nullptr);
    const FieldDescriptor& field = DataDictionary()[timer->front()];
    // 12.3 s on a control that shows whole seconds.
    SetFieldValue(record, field.offset, field.size, field.value_type, FieldValue{12.3});
    const auto found = rules::ValuesNotShown(record);
    QCOMPARE(found.size(), std::size_t{1});
    QCOMPARE(found[0].field, timer->front());
    QVERIFY(found[0].changed);
    const ModelRecord shown = rules::RecordAsShown(record, ModelType::Heli);
    QCOMPARE(GetFieldValue(shown, field.offset, field.size, field.value_type).ToNumber(), 12.0);
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::ShownRecordTest)
#include "shown_record_test.moc"
