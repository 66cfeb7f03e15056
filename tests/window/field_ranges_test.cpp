// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Every control the pages build for a field offers exactly the values of the range table, so the
// window, trimwell-cli set and the model text accept the same values.

#include "core/field_ranges.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMap>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/data_dictionary.h"
#include "pages/check_group.h"
#include "pages/page_tree.h"
#include "pages/radio_group.h"

// Checks that each control the page tree builds for a dictionary field lets the user enter exactly
// the range `InputRange` gives for that field. The test runs once for Heli and once for Aero. The
// tree is built once, and every named widget is indexed by its lower-cased object name. Each field
// that applies to the model type is then looked up by its control name, and `OfferedRange` turns
// the widget's own limits into a `FieldRange`. Text fields have no table range: the check there is
// that a line edit accepts exactly `field.size` characters. All mismatches are gathered into one
// failure message instead of stopping at the first.
Q_DECLARE_METATYPE(trimwell::ModelType)

namespace trimwell::testing {

class FieldRangesTest : public QObject {
  Q_OBJECT

 private slots:
  // The tree is built once for both data rows, so the widgets keep whatever state the first row
  // left them in.
  void initTestCase() {
    pages_.reset(BuildPageTree());
    for (QWidget* widget : pages_->findChildren<QWidget*>()) {
      // Keys are lower-cased so lookups ignore case, and unnamed widgets are skipped. If two
      // widgets lower-case to the same name, the one found later replaces the earlier.
      if (!widget->objectName().isEmpty()) by_name_[widget->objectName().toLower()] = widget;
    }
  }

  void everyBoundControlOffersTheTablesRange_data() {
    QTest::addColumn<ModelType>("model_type");
    QTest::newRow("heli") << ModelType::Heli;
    QTest::newRow("aero") << ModelType::Aero;
  }

  void everyBoundControlOffersTheTablesRange() {
    QFETCH(ModelType, model_type);
    QStringList mismatches;
    int checked = 0;
    // Header entries, fields shown by no control and fields of the other model type are not
    // checked and not counted.
    for (const FieldDescriptor& field : DataDictionary()) {
      if (field.IsHeader() || field.control_name.empty() || !field.AppliesTo(model_type)) continue;
      const QString name = QString::fromUtf8(field.control_name);
      QWidget* control = by_name_.value(name.toLower());
      // A field whose control name matches no widget is reported and is not counted in `checked`.
      if (control == nullptr) {
        mismatches.append(name + QStringLiteral(": not built"));
        continue;
      }
      const std::optional<FieldRange> range = InputRange(field);
      const std::optional<FieldRange> offered = OfferedRange(control);
      if (field.value_type == ValueType::Text) {
        // `LongestAccepted` returns -1 for anything that is not a line edit, so a text field built
        // as another kind of control also fails here.
        if (range || LongestAccepted(control) != field.size) {
          mismatches.append(name + QStringLiteral(": not a name edit of the field's size"));
        }
      } else if (!offered || !range || !(*offered == *range)) {
        mismatches.append(QStringLiteral("%1: offers %2, the table says %3")
                              .arg(name, Describe(offered), Describe(range)));
      }
      ++checked;
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    // This fails if the filter or the name lookup stops matching, so the loop can't pass by
    // checking almost nothing; each model type needs more than 400 checked fields.
    QVERIFY(checked > 400);
  }

 private:
  // What a control lets the user enter, in the table's terms.
  static std::optional<FieldRange> OfferedRange(const QWidget* control) {
    // The spin box's step and decimals are compared as well as its bounds, so a matching range
    // with a different step is still a mismatch.
    if (const auto* edit = qobject_cast<const QDoubleSpinBox*>(control)) {
      return FieldRange{edit->minimum(), edit->maximum(), edit->singleStep(), edit->decimals()};
    }
    if (const auto* edit = qobject_cast<const QSpinBox*>(control)) {
      return FieldRange{static_cast<double>(edit->minimum()), static_cast<double>(edit->maximum()),
                        static_cast<double>(edit->singleStep()), 0};
    }
    // A check box stands for a field that takes only 0 or 1.
    if (qobject_cast<const QCheckBox*>(control)) return FieldRange{0, 1, 1, 0};
    if (const auto* box = qobject_cast<const QComboBox*>(control)) {
      // The range is the item index, so a combo box with 5 items offers 0..4.
      return FieldRange{0, static_cast<double>(box->count() - 1), 1, 0};
    }
    if (const auto* group = qobject_cast<const RadioGroup*>(control)) {
      return FieldRange{0, static_cast<double>(group->ItemCount() - 1), 1, 0};
    }
    if (const auto* group = qobject_cast<const CheckGroup*>(control)) {
      // Each item is one bit, so 4 items offer 0..15. `ldexp` keeps the power in floating point,
      // where an integer shift could overflow.
      return FieldRange{0, std::ldexp(1.0, group->ItemCount()) - 1, 1, 0};
    }
    if (qobject_cast<const QLineEdit*>(control)) {
      // The fix id edit takes digits only: the largest number of the longest text it accepts.
      const int digits = LongestAccepted(control);
      // For example, an edit that takes 3 digits offers 0..999.
      return FieldRange{0, std::pow(10.0, digits) - 1, 1, 0};
    }
    return std::nullopt;
  }

  // The length of the longest text of nines (or letters, for a name) the edit accepts as entered.
  static int LongestAccepted(const QWidget* control) {
    const auto* edit = qobject_cast<const QLineEdit*>(control);
    if (edit == nullptr) return -1;
    // The filler depends on whether the object name contains "Name", with that exact case. Other
    // edits are probed with nines.
    const QChar filler =
        edit->objectName().contains(QStringLiteral("Name")) ? QLatin1Char('A') : QLatin1Char('9');
    int longest = 0;
    // Lengths 1 to 12 are tried, and the probe stops at the first the validator calls Invalid;
    // Intermediate counts as accepted. `validate` may rewrite the text, so the length is measured
    // after it, capped at `maxLength`. An edit with no validator and a `maxLength` of 8 gives 8;
    // no edit can give more than 12.
    for (int length = 1; length <= 12; ++length) {
      QString text(length, filler);
      int position = length;
      if (edit->validator() != nullptr &&
          edit->validator()->validate(text, position) == QValidator::Invalid) {
        break;
      }
      if (text.size() > edit->maxLength()) text.truncate(edit->maxLength());
      longest = std::max(longest, static_cast<int>(text.size()));
    }
    return longest;
  }

  // Turns a range into the words used in a mismatch message; an absent range reads as "nothing".
  static QString Describe(const std::optional<FieldRange>& range) {
    if (!range) return QStringLiteral("nothing");
    return QStringLiteral("%1..%2 step %3 decimals %4")
        .arg(range->minimum)
        .arg(range->maximum)
        .arg(range->step)
        .arg(range->decimals);
  }

  // Owns the tree; the pointers in `by_name_` are its children and stay valid only while it lives.
  std::unique_ptr<QTabWidget> pages_;
  QMap<QString, QWidget*> by_name_;
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::FieldRangesTest)
#include "field_ranges_test.moc"
