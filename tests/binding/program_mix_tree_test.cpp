// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The program mixers' rules on the real page tree, where what a user can reach depends on the
// panels around a control as much as on the control itself.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTabWidget>
#include <QTest>

#include "binding/control_binder.h"
#include "binding/page_set.h"
#include "core/model_file.h"
#include "pages/rules/page_rules.h"

namespace trimwell::testing {

class ProgramMixTreeTest : public QObject {
  Q_OBJECT

 private slots:
  // The box is on offer in every mode but Inhibit, and its edit follows the box alone, also in
  // Inhibit. Neither may be greyed out by the Normal panel, which is off in Curve and Inhibit.
  void aeroThrottleStickFollowsTheModeAndItsBox_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("box_enabled");
    QTest::addColumn<bool>("edit_enabled");
    QTest::newRow("inhibit, cleared") << 0 << false << false << false;
    QTest::newRow("inhibit, checked") << 0 << true << false << true;
    QTest::newRow("normal, cleared") << 1 << false << true << false;
    QTest::newRow("normal, checked") << 1 << true << true << true;
    QTest::newRow("curve, cleared") << 2 << false << true << false;
    QTest::newRow("curve, checked") << 2 << true << true << true;
  }
  void aeroThrottleStickFollowsTheModeAndItsBox() {
    QFETCH(int, mode);
    QFETCH(bool, checked);
    QFETCH(bool, box_enabled);
    QFETCH(bool, edit_enabled);
    PageSet set;
    set.Bind([] {}, nullptr);
    ModelRecord record{};
    InitRecord(record, ModelType::Aero);
    set.Fill(record, RecordOrigin::kOtherModel);
    auto* programs = Find<QTabWidget>(set, "pcFunctionProgramMix");
    programs->setCurrentWidget(Find<QWidget>(set, "tsFunctionProgramMixProgram3"));
    Find<QComboBox>(set, "cbFunctionProgramMixProgram3Mode")->setCurrentIndex(mode);
    auto* box = Find<QCheckBox>(set, "cbFunctionProgramMixAProgram3NormalThrottleStickEnable");
    auto* edit = Find<QDoubleSpinBox>(set, "edFunctionProgramMixAProgram3NormalThrottleStick");
    box->setChecked(checked);

    set.rules().programs().tsFunctionProgramMixProgramPageShow();

    QCOMPARE(box->isEnabled(), box_enabled);
    QCOMPARE(edit->isEnabled(), edit_enabled);
    // The other parts of the set still follow the mode.
    QCOMPARE(Find<QWidget>(set, "pnlFunctionProgramMixAProgram3Normal")->isEnabled(), mode == 1);
    QCOMPARE(Find<QWidget>(set, "pnlFunctionProgramMixAProgram3Curve")->isEnabled(), mode == 2);
  }

  // A threshold typed in Curve mode is what the record gets, and it comes back after the box is
  // cleared and checked again.
  void aeroThrottleStickThresholdIsEditableInCurveMode() {
    PageSet set;
    set.Bind([] {}, nullptr);
    ModelRecord record{};
    InitRecord(record, ModelType::Aero);
    set.Fill(record, RecordOrigin::kOtherModel);
    Find<QComboBox>(set, "cbFunctionProgramMixProgram1Mode")->setCurrentIndex(2);
    auto* box = Find<QCheckBox>(set, "cbFunctionProgramMixAProgram1NormalThrottleStickEnable");
    auto* edit = Find<QDoubleSpinBox>(set, "edFunctionProgramMixAProgram1NormalThrottleStick");
    rules::ProgramMixRules& rules = set.rules().programs();
    box->setChecked(true);
    rules.tsFunctionProgramMixProgramPageShow();
    QVERIFY(edit->isEnabled());
    edit->setValue(42.5);
    box->setChecked(false);
    rules.tsFunctionProgramMixProgramPageShow();
    QCOMPARE(edit->value(), -0.5);
    box->setChecked(true);
    rules.tsFunctionProgramMixProgramPageShow();
    QCOMPARE(edit->value(), 42.5);
    QVERIFY(edit->isEnabled());
  }

 private:
  template <typename Widget>
  static Widget* Find(PageSet& set, const char* name) {
    auto* widget = qobject_cast<Widget*>(set.binder().FindControl(QLatin1String(name)));
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::ProgramMixTreeTest)
#include "program_mix_tree_test.moc"
