// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The page rules are tested over fake controls, where every name exists and nothing nests. This
// runs the same rules over the fake and over the real page tree and holds the tree to what the
// fake lets the rules assume: every name they ask for is there, and a control they enable can
// be used, not greyed out or hidden by a panel around it.

#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "binding/control_binder.h"
#include "binding/page_set.h"
#include "binding/recording_controls.h"
#include "binding/widget_controls.h"
#include "core/model_file.h"
#include "pages/fake_controls.h"
#include "pages/rule_walk.h"
#include "pages/rules/page_rules.h"

namespace trimwell::testing {
namespace {

// Names the rules ask for that the page tree leaves out on purpose. Keep each with its reason;
// a name that turns up in the tree or is no longer asked for fails the test, so this list
// cannot go stale.
const std::set<std::string> kDeliberatelyAbsent = {};

// Containers the rules disable so that everything in them is off, whatever the rules set on the
// controls inside.
const std::set<QString> kCoveringContainers = {
    // Without a second engine its throttle curves are unused, points and all.
    QStringLiteral("pnlFunctionThrottleCurveEng2"),
};

struct ModelState {
  const char* name;
  ModelType type;
  int mode;  // of program mixer 1: Inhibit, Normal, Curve
};

constexpr std::array<ModelState, 6> kModelStates = {{
    {"heli, program inhibit", ModelType::Heli, 0},
    {"heli, program normal", ModelType::Heli, 1},
    {"heli, program curve", ModelType::Heli, 2},
    {"aero, program inhibit", ModelType::Aero, 0},
    {"aero, program normal", ModelType::Aero, 1},
    {"aero, program curve", ModelType::Aero, 2},
}};

// Beyond the new model of its type: program mixer 1 in the state's mode with a curve point and
// the Aero throttle stick switched on, so the rules have something to enable in every part of
// the mixer.
std::vector<std::pair<std::string, double>> Settings(const ModelState& state) {
  return {{"cbFunctionProgramMixProgram1Mode", state.mode},
          {"cbFunctionProgramMixHProgram1CurveP2Enable", 1},
          {"cbFunctionProgramMixAProgram1CurvePos0P2Enable", 1},
          {"cbFunctionProgramMixAProgram1NormalThrottleStickEnable", 1}};
}

ModelRecord NewRecord(ModelType type) {
  ModelRecord record{};
  InitRecord(record, type);
  return record;
}

struct RuleRun {
  std::set<std::string> asked;
  std::map<std::string, bool> enabled;
};

// The one body both sides run: the state's settings, then every handler the rules bind.
RuleRun RunEveryRule(const rules::ControlState& state, rules::ControlEffects& effects,
                     const ModelState& model) {
  for (const auto& [name, value] : Settings(model)) effects.SetValue(state.Find(name), value);
  RecordingControls recording(state, effects);
  rules::PageRules page_rules(recording, recording);
  for (const rules::RuleBinding& binding : page_rules.bindings()) binding.run();
  return {recording.asked(), recording.enabled()};
}

RuleRun RunOverFake(const ModelState& model) {
  rules::testing::FakeControls fake;
  rules::testing::Fill(fake, NewRecord(model.type));
  // The tree shows the first program in its page control; the fake has no page in view.
  fake.ShowPage("pcFunctionProgramMix", "tsFunctionProgramMixProgram1");
  return RunEveryRule(fake, fake, model);
}

// A page set with a new record of the state's type in its controls.
class Tree {
 public:
  explicit Tree(ModelType type) {
    set_.Bind([] {}, nullptr);
    set_.Fill(NewRecord(type), RecordOrigin::kOtherModel);
  }
  RuleRun Run(const ModelState& model) {
    return RunEveryRule(set_.controls(), set_.controls(), model);
  }
  [[nodiscard]] QWidget* Find(const std::string& name) const {
    return set_.binder().FindControl(QString::fromStdString(name));
  }

 private:
  PageSet set_;
};

// The names `a` has and `b` lacks, for a failure message.
QString Missing(const std::map<std::string, bool>& a, const std::map<std::string, bool>& b) {
  QStringList names;
  for (const auto& entry : a) {
    if (!b.contains(entry.first)) names << QString::fromStdString(entry.first);
  }
  return names.join(QStringLiteral(", "));
}

bool IsTabPage(const QWidget* widget) {
  const QWidget* stack = widget->parentWidget();
  return qobject_cast<const QStackedWidget*>(stack) != nullptr &&
         qobject_cast<const QTabWidget*>(stack->parentWidget()) != nullptr;
}

// Hidden by a call, not merely not yet shown: the tree is never put on screen.
bool HiddenOnPurpose(const QWidget* widget) {
  return widget->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
         widget->testAttribute(Qt::WA_WState_Hidden);
}

// Why a control the rules enabled cannot be used, or empty. A tab page out of view is hidden by
// its page control, so only the containers within the control's own page can hide it.
QString Blocked(const QWidget* control) {
  bool within_page = true;
  for (const QWidget* widget = control; widget != nullptr; widget = widget->parentWidget()) {
    const bool container = widget != control;
    if (container && kCoveringContainers.contains(widget->objectName())) return {};
    if (widget->testAttribute(Qt::WA_ForceDisabled)) {
      return container ? QStringLiteral("disabled by ") + widget->objectName()
                       : QStringLiteral("disabled");
    }
    if (IsTabPage(widget)) within_page = false;
    if (container && within_page && HiddenOnPurpose(widget)) {
      return QStringLiteral("hidden by ") + widget->objectName();
    }
  }
  return {};
}

void AddModelStates() {
  QTest::addColumn<int>("state");
  for (std::size_t i = 0; i < kModelStates.size(); ++i) {
    QTest::newRow(kModelStates[i].name) << static_cast<int>(i);
  }
}

}  // namespace

class ControlContractTest : public QObject {
  Q_OBJECT

 private slots:
  void everyNameTheRulesAskForIsInThePageTree() {
    const ModelState& model = kModelStates[0];
    Tree tree(model.type);
    const RuleRun run = tree.Run(model);
    QStringList missing;
    for (const std::string& name : run.asked) {
      if (tree.Find(name) == nullptr && !kDeliberatelyAbsent.contains(name)) {
        missing << QString::fromStdString(name);
      }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    for (const std::string& name : kDeliberatelyAbsent) {
      QVERIFY2(run.asked.contains(name), ("no longer asked for: " + name).c_str());
      QVERIFY2(tree.Find(name) == nullptr, ("in the tree after all: " + name).c_str());
    }
  }

  // The fake and the adapter over the widgets must read the controls alike (a check box's
  // state, a list's index, a radio group's choice), or the rule tables test other decisions
  // than the window makes.
  void theRulesDecideAlikeOverTheFakeAndTheTree_data() { AddModelStates(); }
  void theRulesDecideAlikeOverTheFakeAndTheTree() {
    QFETCH(int, state);
    const ModelState& model = kModelStates[state];
    const RuleRun fake = RunOverFake(model);
    Tree tree(model.type);
    const RuleRun real = tree.Run(model);
    QStringList differing;
    for (const auto& [name, enabled] : fake.enabled) {
      if (tree.Find(name) == nullptr) continue;
      const auto found = real.enabled.find(name);
      if (found == real.enabled.end()) {
        differing << QString::fromStdString(name) + QStringLiteral(" untouched");
      } else if (found->second != enabled) {
        differing << QString::fromStdString(name) +
                         (enabled ? QStringLiteral(" disabled") : QStringLiteral(" enabled"));
      }
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral(", "))));
    QVERIFY2(real.enabled.size() <= fake.enabled.size(),
             qPrintable(Missing(real.enabled, fake.enabled)));
  }

  void everyControlTheRulesEnableCanBeUsed_data() { AddModelStates(); }
  void everyControlTheRulesEnableCanBeUsed() {
    QFETCH(int, state);
    const ModelState& model = kModelStates[state];
    const RuleRun fake = RunOverFake(model);
    Tree tree(model.type);
    tree.Run(model);
    QStringList blocked;
    int checked = 0;
    for (const auto& [name, enabled] : fake.enabled) {
      const QWidget* control = tree.Find(name);
      if (!enabled || control == nullptr) continue;
      ++checked;
      const QString why = Blocked(control);
      if (!why.isEmpty()) blocked << QString::fromStdString(name) + QStringLiteral(": ") + why;
    }
    QVERIFY(checked > 0);
    QVERIFY2(blocked.isEmpty(), qPrintable(blocked.join(QStringLiteral("; "))));
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::ControlContractTest)
#include "control_contract_test.moc"
