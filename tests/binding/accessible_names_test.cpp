// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// What a screen reader hears of each bound control, read through the accessibility interfaces
// the way Qt's bridge on Linux reads them: the control's name, or the name of a label related to
// it. Setting an accessible name is not enough: the bridge names a combo box by its current text.

#include <QAccessible>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <map>
#include <set>
#include <span>

#include "binding/control_binder.h"
#include "binding/page_set.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "core/record_history.h"
#include "pages/control_factory.h"

Q_DECLARE_METATYPE(trimwell::ModelType)

namespace trimwell::testing {
namespace {

ModelRecord NewRecord(ModelType type) {
  ModelRecord record{};
  InitRecord(record, type);
  return record;
}

// A page set showing a new model of the type, its controls named for that type.
void Show(PageSet& set, ModelType type) {
  set.Fill(NewRecord(type), RecordOrigin::kOtherModel);
  set.binder().UpdateAccessibleNames(type);
}

// The control's own name as the bridge gives it, then the names of its labels.
QStringList SpokenNames(QWidget* control) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  if (accessible == nullptr) return {};
  QStringList names{accessible->text(QAccessible::Name)};
  for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
    names.append(label->text(QAccessible::Name));
  }
  return names;
}

QString Describe(QWidget* control, const QStringList& spoken) {
  return control->objectName() + QStringLiteral(" says [") + spoken.join(QStringLiteral(" | ")) +
         QLatin1Char(']');
}

}  // namespace

class AccessibleNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void everyBoundControlIsNamedAfterItsField_data() {
    QTest::addColumn<ModelType>("model_type");
    QTest::newRow("heli") << ModelType::Heli;
    QTest::newRow("aero") << ModelType::Aero;
  }

  void everyBoundControlIsNamedAfterItsField() {
    QFETCH(ModelType, model_type);
    PageSet set;
    set.Bind([] {}, nullptr);
    // A record of the other type first, so that names must follow a change of model type.
    const ModelType other = model_type == ModelType::Heli ? ModelType::Aero : ModelType::Heli;
    Show(set, other);
    Show(set, model_type);

    const std::span<const FieldDescriptor> dictionary = DataDictionary();
    const std::vector<QWidget*>& controls = set.binder().ControlByDescriptor();
    std::map<ControlKind, int> checked;
    QStringList unnamed;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      QWidget* control = controls[i];
      if (control == nullptr || !dictionary[i].AppliesTo(model_type)) continue;
      const QStringList spoken = SpokenNames(control);
      if (!spoken.contains(QString::fromUtf8(dictionary[i].name))) {
        unnamed.append(Describe(control, spoken));
      }
      ++checked[ControlBinder::KindOf(control)];
    }
    QCOMPARE(unnamed.join(QLatin1Char('\n')), QString());
    // Every class of bound control was met, so none escaped the check.
    for (ControlKind kind :
         {ControlKind::kFloatSpinEdit, ControlKind::kSpinEdit, ControlKind::kCheckBox,
          ControlKind::kRadioGroup, ControlKind::kComboBox, ControlKind::kEdit,
          ControlKind::kCheckGroup}) {
      QVERIFY2(checked[kind] > 0, QByteArray::number(static_cast<int>(kind)).constData());
    }
  }

  void aComboBoxIsNamedThroughOneHiddenLabel() {
    PageSet set;
    set.Bind([] {}, nullptr);
    Show(set, ModelType::Heli);
    auto* output = qobject_cast<QComboBox*>(
        set.binder().FindControl(QStringLiteral("cbModelOutputAux2Channel")));
    QVERIFY(output != nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(output);
    const auto labels = accessible->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QAccessibleInterface* label = labels.first().first;
    QCOMPARE(label->text(QAccessible::Name), QStringLiteral("Output AUX2 Channel"));
    // Hidden, so the page shows nothing twice; a reader still follows the relation.
    QVERIFY(label->state().invisible);
    // The relation holds both ways.
    const auto labelled = label->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), output);
  }

  void aControlWithAHintIsDescribedByIt() {
    PageSet set;
    set.Bind([] {}, nullptr);
    Show(set, ModelType::Heli);
    QStringList undescribed;
    int hinted = 0;
    for (QWidget* control : set.binder().ControlByDescriptor()) {
      if (control == nullptr || ControlHint(control).isEmpty()) continue;
      ++hinted;
      const QString description =
          QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
      if (description != ControlHint(control)) {
        undescribed.append(control->objectName() + QStringLiteral(": ") + description);
      }
    }
    QVERIFY(hinted > 400);
    QCOMPARE(undescribed.join(QLatin1Char('\n')), QString());
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::AccessibleNamesTest)
#include "accessible_names_test.moc"
