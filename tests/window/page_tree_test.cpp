// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The page designs as built, before any window binds them.

#include "pages/page_tree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <map>
#include <memory>

#include "pages/check_group.h"
#include "pages/control_factory.h"
#include "pages/radio_group.h"

namespace trimwell::testing {

// One test object runs every slot below against a single page tree, built once in initTestCase and
// held in pages_, so a slot that changed a widget would change what later slots see.
class PageTreeTest : public QObject {
  Q_OBJECT

 private slots:
  // The unique_ptr takes the returned tree and frees it when the test object is destroyed after
  // the last slot.
  void initTestCase() { pages_.reset(BuildPageTree()); }

  void designedHandlersAsTheDesignsGiveThem() {
    // Keyed by the pair of widget kind and handler, so the final QCOMPARE fails on any pair that
    // is missing, extra or off by one in its count.
    std::map<std::pair<QString, DesignedHandler>, int> counts;
    for (const QWidget* widget : pages_->findChildren<QWidget*>()) {
      const DesignedHandler handler = DesignedHandlerOf(widget);
      // Widgets without a designed handler, such as labels and containers, never enter the counts.
      if (handler == DesignedHandler::kNone) continue;
      // The casts below all run and a later match overwrites an earlier one; a widget matching
      // none stays "other", as the timer's spin edit and the rudder trim step do.
      QString kind = QStringLiteral("other");
      if (qobject_cast<const QCheckBox*>(widget)) kind = QStringLiteral("check box");
      if (qobject_cast<const QComboBox*>(widget)) kind = QStringLiteral("combo box");
      if (qobject_cast<const CheckGroup*>(widget)) kind = QStringLiteral("check group");
      if (qobject_cast<const RadioGroup*>(widget)) kind = QStringLiteral("radio group");
      if (qobject_cast<const QToolButton*>(widget)) kind = QStringLiteral("button");
      ++counts[{kind, handler}];
    }
    // The 35 curve-editor buttons here match the 35 curve blocks whose end points
    // theEndPointsOfEveryCurveAreAlwaysUsed counts, and the 2 balance editors match its 2 balance
    // blocks.
    const std::map<std::pair<QString, DesignedHandler>, int> expected = {
        {{"check box", DesignedHandler::kDataChangedImmediateRefresh}, 277},
        {{"combo box", DesignedHandler::kDataChangedImmediateRefresh}, 25},
        {{"radio group", DesignedHandler::kDataChangedImmediateRefresh}, 1},
        {{"combo box", DesignedHandler::kComboboxDataChangedInhibitTest}, 24},
        {{"check group", DesignedHandler::kSwitchAlwaysOnItemClick}, 11},
        {{"radio group", DesignedHandler::kModelNameTypeClick}, 1},
        {{"combo box", DesignedHandler::kModelWingTypeChange}, 1},
        {{"other", DesignedHandler::kTimerTimeChange}, 1},  // the timer's spin edit
        {{"other", DesignedHandler::kDataChanged}, 1},      // the rudder trim step
        {{"button", DesignedHandler::kCurveEditor}, 35},
        {{"button", DesignedHandler::kBalanceEditor}, 2},
        {{"button", DesignedHandler::kDrExpEditor}, 12}};
    QCOMPARE(counts, expected);
  }

  // Each row pairs a tool button's object name with the help keyword it must carry, which is also
  // the title its editor dialog opens with.
  void editorButtonsNameTheBlockAndTheDialogTitle_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("throttle curve") << "sbFunctionThrottleCurveStunt1"
                                    << "Throttle Curve Stunt 1";
    QTest::newRow("second engine") << "sbFunctionThrottleCurveEng2Pos1"
                                   << "Throttle Curve 2nd Engine Pos 1";
    QTest::newRow("pitch curve") << "sbFunctionPitchCurveThrottleHold"
                                 << "Pitch Curve Throttle Hold";
    QTest::newRow("heli mixer") << "sbFunctionProgramMixHProgram8Curve"
                                << "Mixer Program 8 Curve";
    QTest::newRow("aero mixer") << "sbFunctionProgramMixAProgram3CurvePos1"
                                << "Mixer Program 3 Curve Pos 1";
    QTest::newRow("balance") << "sbFunctionBalanceRudder"
                             << "Balance Curve Rudder";
    QTest::newRow("dual rate") << "sbFunctionDRExpAileronPos3"
                               << "D/R Exp Aileron Pos 3";
  }

  void editorButtonsNameTheBlockAndTheDialogTitle() {
    QFETCH(QString, button);
    QFETCH(QString, title);
    // findChild searches the whole tree by object name, so a row whose button was renamed fails
    // here on null instead of in HelpKeyword.
    const auto* found = pages_->findChild<QToolButton*>(button);
    QVERIFY(found != nullptr);
    QCOMPARE(HelpKeyword(found), title);
  }

  void theEndPointsOfEveryCurveAreAlwaysUsed() {
    int end_points = 0;
    for (const QCheckBox* box : pages_->findChildren<QCheckBox*>()) {
      const QString name = box->objectName();
      // A balance curve has a point "Pos L" inside; its ends lie beyond the right and left.
      const bool end = name.startsWith(QLatin1String("cbFunctionBalance"))
                           ? name.endsWith(QLatin1String("PBelowREnable")) ||
                                 name.endsWith(QLatin1String("PAboveLEnable"))
                           : name.endsWith(QLatin1String("PLEnable")) ||
                                 name.endsWith(QLatin1String("PHEnable"));
      if (!end) continue;
      // The message names the box, so a failure shows which end point was left enabled.
      QVERIFY2(!box->isEnabled(), qPrintable(name));
      ++end_points;
    }
    // 35 curve blocks and 2 balance blocks, two ends each.
    QCOMPARE(end_points, 74);
  }

  void pageCaptionsInTabOrder() {
    // When no tab widget has the name, the lambda returns an empty list, so the comparisons below
    // fail on a mismatch instead of dereferencing null.
    const auto captions = [this](const char* name) {
      QStringList texts;
      const auto* pages = pages_->findChild<QTabWidget*>(QLatin1String(name));
      for (int i = 0; pages != nullptr && i < pages->count(); ++i) texts.append(pages->tabText(i));
      return texts;
    };
    // In Qt tab text "&&" stands for one literal ampersand, since a single "&" would mark a
    // mnemonic.
    QCOMPARE(captions("pcModel"), (QStringList{"Name, Type && Fix ID", "Stick Trim", "Input",
                                               "Output", "Swash", "Wing"}));
    QCOMPARE(captions("pcFunctionMixers"),
             (QStringList{"Swash Mix", "Mix To Throttle", "Aileron To Rudder Mix",
                          "Elevator To Flap Mix", "Rudder To Aileron/Elevator Mix",
                          "Aileron To Flap Mix", "Program Mix"}));
    // Sixteen function pages, with "Mixers" at index 10, which holds the pcFunctionMixers pages
    // checked above.
    QCOMPARE(captions("pcFunction").size(), 16);
    QCOMPARE(captions("pcFunction").at(10), QStringLiteral("Mixers"));
    QCOMPARE(captions("pcFunctionProgramMix").last(), QStringLiteral("Program 8"));
  }

 private:
  // Owns the tree built by BuildPageTree for the lifetime of the test object.
  std::unique_ptr<QTabWidget> pages_;
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::PageTreeTest)
#include "page_tree_test.moc"
