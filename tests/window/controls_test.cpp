// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The change handlers, key filters, hints and tab operations of the binding engine.

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "pages/check_group.h"
#include "pages/radio_group.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

// Collects the texts of the checked items in item order, ready to compare with a QStringList.
QStringList Checked(const CheckGroup& group) {
  QStringList items;
  for (int i = 0; i < group.ItemCount(); ++i) {
    if (group.Checked(i)) items.append(group.Item(i)->text());
  }
  return items;
}

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // The model is loaded through the load action with a scripted file dialog. One step up and one
  // step down bring the value back to what was loaded, so the modified state comes from the values
  // shown, not from a count of edits. Status pane 0 shows "modified" or nothing.
  void aStepAndBackClearsTheModifiedState() {
    WindowFixture fixture;
    const QString path = WriteModel(fixture.folder / "m.bin", MakeRecord(ModelType::Heli, "M"));
    fixture.dialogs.files.push_back(path);
    fixture.window->acLoadExecute();
    auto* trim = Control<QSpinBox>(fixture, QStringLiteral("edModelTrimRudderStunt1"));
    trim->stepUp();
    QCOMPARE(fixture.window->StatusText(0), QStringLiteral("modified"));
    trim->stepDown();
    QCOMPARE(fixture.window->StatusText(0), QString());
  }

  // The name asked for ends in "ID" while the widget's object name ends in "Id", so the lookup
  // ignores letter case. An unknown name gives null.
  void findControlIgnoresLetterCase() {
    WindowFixture fixture;
    QWidget* fix_id = fixture.window->FindControl(QStringLiteral("edFunctionFixIdID"));
    QVERIFY(fix_id != nullptr);
    QCOMPARE(fix_id->objectName(), QStringLiteral("edFunctionFixIdId"));
    QVERIFY(fixture.window->FindControl(QStringLiteral("edNoSuchControl")) == nullptr);
    fixture.window->Pages().binder().SetControlEnabledByName(QStringLiteral("EDFUNCTIONFIXIDID"),
                                                             false);
    QVERIFY(!fix_id->isEnabled());
    // Enabling or disabling an unknown name must simply do nothing.
    fixture.window->Pages().binder().SetControlEnabledByName(QStringLiteral("edNoSuchControl"),
                                                             false);
  }

  void keyFiltersOfTheTwoEdits_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The name edit raises letters to capitals.
    QTest::newRow("name in capitals") << "edModelNameTypeName"
                                      << "a"
                                      << "A";
    // The name edit drops characters it does not take, here * and ., and keeps the rest.
    QTest::newRow("name refuses * and .") << "edModelNameTypeName"
                                          << "a*.b"
                                          << "AB";
    QTest::newRow("name takes space, digits, + and -") << "edModelNameTypeName"
                                                       << "1 +-"
                                                       << "1 +-";
    // The name edit stops taking characters after five.
    QTest::newRow("name stops at five") << "edModelNameTypeName"
                                        << "abcdefg"
                                        << "ABCDE";
    // The fix ID edit takes digits only.
    QTest::newRow("fix id refuses space and letters") << "edFunctionFixIdId"
                                                      << "1 a2"
                                                      << "12";
  }

  void keyFiltersOfTheTwoEdits() {
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    WindowFixture fixture;
    // The fix ID takes input while it is enabled.
    Control<QCheckBox>(fixture, QStringLiteral("cbFunctionFixIdEnable"))->setChecked(true);
    auto* line = Control<QLineEdit>(fixture, edit);
    line->clear();
    // keyClicks sends each character as a separate key press, so every one goes through the key
    // filter.
    QTest::keyClicks(line, typed);
    QCOMPARE(line->text(), shown);
  }

  // Text put in by paste or drop passes the same rules as typed text; editing keys always work,
  // whatever character the platform sends with them (X11 sends U+007F with Delete).
  void enteredTextFollowsTheRulesOfTheField_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("before");
    // An empty inserted string makes the slot press Delete at the start instead of inserting.
    QTest::addColumn<QString>("inserted");  // empty: Delete at the start instead
    QTest::addColumn<QString>("shown");
    QTest::newRow("name: Delete") << "edModelNameTypeName"
                                  << "ABC"
                                  << ""
                                  << "BC";
    QTest::newRow("fix id: Delete") << "edFunctionFixIdId"
                                    << "123"
                                    << ""
                                    << "23";
    QTest::newRow("name: pasted text is raised and filtered") << "edModelNameTypeName"
                                                              << ""
                                                              << "ab*.c d"
                                                              << "ABC D";
    QTest::newRow("name: pasted text stops at five") << "edModelNameTypeName"
                                                     << "AB"
                                                     << "cdefg"
                                                     << "ABCDE";
    QTest::newRow("fix id: a pasted sign is dropped") << "edFunctionFixIdId"
                                                      << ""
                                                      << "-1"
                                                      << "1";
    // A paste that would go beyond 99999 is refused whole, leaving the edit empty.
    QTest::newRow("fix id: beyond 99999 is refused") << "edFunctionFixIdId"
                                                     << ""
                                                     << "123456"
                                                     << "";
    // Leading zeros are stripped: "007" becomes "7".
    QTest::newRow("fix id: leading zeros go") << "edFunctionFixIdId"
                                              << ""
                                              << "007"
                                              << "7";
    // A lone "0" stays as typed.
    QTest::newRow("fix id: a lone zero is no id") << "edFunctionFixIdId"
                                                  << ""
                                                  << "0"
                                                  << "0";
  }

  void enteredTextFollowsTheRulesOfTheField() {
    QFETCH(QString, edit);
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, shown);
    WindowFixture fixture;
    Control<QCheckBox>(fixture, QStringLiteral("cbFunctionFixIdEnable"))->setChecked(true);
    auto* line = Control<QLineEdit>(fixture, edit);
    line->setText(before);
    if (inserted.isEmpty()) {
      line->setCursorPosition(0);
      // The key event carries U+007F as its text, as X11 sends it with Delete. The filter must let
      // the key through whatever its text.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
      QApplication::sendEvent(line, &press);
    } else {
      // The cursor moves to the end without selecting, and the text is inserted there as a paste
      // or drop would insert it.
      line->end(false);
      line->insert(inserted);
    }
    QCOMPARE(line->text(), shown);
  }

  // A new model shows the fix ID as "0".
  void aLongFixIdIsShownAndSavedWhole() {
    WindowFixture fixture;
    QCOMPARE(Control<QLineEdit>(fixture, QStringLiteral("edFunctionFixIdId"))->text(),
             QStringLiteral("0"));  // a new model has none
    ModelRecord record = MakeRecord(ModelType::Heli, "ID");
    // 1234567 is beyond the edit's hint range of 1..99999, but it must be shown and stored whole.
    SetValueAt(record, 784, FieldValue{std::int64_t{1234567}});
    fixture.window->RefreshControls(record);
    QCOMPARE(Control<QLineEdit>(fixture, QStringLiteral("edFunctionFixIdId"))->text(),
             QStringLiteral("1234567"));
    // An unrelated field is changed, so the store runs on a modified window, and the fix ID must
    // still come out unchanged.
    Control<QCheckBox>(fixture, QStringLiteral("cbModelTrimStepElevatorLimited"))->click();
    ModelRecord stored{};
    fixture.window->StoreControls(stored);
    QCOMPARE(GetValueAt(stored, 784), FieldValue{std::int64_t{1234567}});
  }

  // An emptied fix ID stores 0, the value a new model has. The stored record matches the defaults,
  // so the document stays unmodified.
  void anEmptiedFixIdIsSavedAsItsDefault() {
    WindowFixture fixture;
    Control<QLineEdit>(fixture, QStringLiteral("edFunctionFixIdId"))->clear();
    ModelRecord stored{};
    fixture.window->StoreControls(stored);
    QCOMPARE(GetValueAt(stored, 784), FieldValue{0});
    QVERIFY(!fixture.window->Document().Modified());
  }

  void focusShowsTheHintInTheStatusBar_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("spin edit") << "edModelTrimElevatorNormal"
                               << "Range: -200..200";
    QTest::newRow("float spin edit") << "edFunctionTrvAdjElevatorUp"
                                     << "Range: 0.0..150.0";
    QTest::newRow("model name") << "edModelNameTypeName"
                                << "valid chars: 0..9,A..Z,+,-,SPACE";
    QTest::newRow("fix id") << "edFunctionFixIdId"
                            << "Range: 1..99999";
    // A check box has no hint, so the hint pane stays empty.
    QTest::newRow("check box") << "cbFunctionReverseElevator"
                               << "";
  }

  void focusShowsTheHintInTheStatusBar() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    WindowFixture fixture;
    QWidget* widget = fixture.window->FindControl(control);
    QFocusEvent focus_in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &focus_in);
    // Status pane 1 is the hint pane.
    QCOMPARE(fixture.window->StatusText(1), hint);
    // Another control's hint, shown while this one still has the focus, is not this one's to
    // clear.
    QFocusEvent other_in(QEvent::FocusIn, Qt::TabFocusReason);
    // A second control takes the focus and shows its own hint before the first control loses the
    // focus.
    QApplication::sendEvent(Control<QSpinBox>(fixture, QStringLiteral("edModelTrimStepElevator")),
                            &other_in);
    QFocusEvent focus_out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &focus_out);
    // When the first control had a hint, the second control's hint must still be in the pane after
    // the first one's focus-out.
    QCOMPARE(fixture.window->StatusText(1).isEmpty(), !hint.isEmpty());
  }

  void alwaysOnExcludesTheSwitches_data() {
    QTest::addColumn<QString>("group");
    QTest::newRow("mix to throttle") << "cgFunctionMixToThrottleElevatorSwitch";
    QTest::newRow("heli program mixer") << "cgFunctionProgramMixHProgram5Switch";
  }

  // Item 0, "always on", and the switch items exclude each other. Choosing a switch clears "always
  // on", and choosing "always on" clears every switch. Clearing the last switch brings "always on"
  // back, so the group never ends up with nothing checked.
  void alwaysOnExcludesTheSwitches() {
    QFETCH(QString, group);
    WindowFixture fixture;
    auto* switches = Control<CheckGroup>(fixture, group);
    QCOMPARE(Checked(*switches), QStringList{"always on"});
    switches->Item(2)->click();  // Stunt 1
    QCOMPARE(Checked(*switches), QStringList{"Stunt 1"});
    QVERIFY(fixture.window->Document().Modified());
    switches->Item(1)->click();  // Normal
    QCOMPARE(Checked(*switches), (QStringList{"Normal", "Stunt 1"}));
    switches->Item(0)->click();  // always on clears every switch
    QCOMPARE(Checked(*switches), QStringList{"always on"});
    // Back at "always on" the group again matches the new model, so the document is no longer
    // modified.
    QVERIFY(!fixture.window->Document().Modified());
    switches->Item(0)->click();  // and stays on when clicked again
    QCOMPARE(Checked(*switches), QStringList{"always on"});
    switches->Item(2)->click();
    switches->Item(2)->click();  // clearing the last switch turns always on back on
    QCOMPARE(Checked(*switches), QStringList{"always on"});
  }

  // The config makes new models Aero. Items 0 and 3 give bits 0b1001 = 9, which an ordinary switch
  // group stores as they are, at byte 662.
  void anOrdinarySwitchGroupTakesAnySet() {
    WindowFixture fixture({}, "[Config]\nDefaultType=1\n");
    auto* switches =
        Control<CheckGroup>(fixture, QStringLiteral("cgFunctionAileronToRudderMixSwitch"));
    switches->Item(0)->click();
    switches->Item(3)->click();
    QCOMPARE(switches->Bits(), 0b1001);
    QVERIFY(fixture.window->Document().Modified());
    ModelRecord stored{};
    fixture.window->StoreControls(stored);
    QCOMPARE(stored[662], std::uint8_t{0b1001});
  }

  // New models have Gear "Active" and Aux2 "Gyro".
  void aBracketedChoiceOfTheUserIsUndone_data() {
    QTest::addColumn<int>("model_type");
    // Each step is "control=index" and runs in order before the combo box under test is changed.
    QTest::addColumn<QStringList>("setup");  // "control=index", in order
    QTest::addColumn<QString>("combo_box");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("selected");
    QTest::newRow("a second gyro moves to the first item")
        << 0 << QStringList{} << "cbModelOutputGearChannel" << 2 << 0;
    QTest::newRow("a flaperon skips its bracketed inhibit")
        << 1 << QStringList{"cbModelWingType=1"} << "cbModelOutputFlapChannel" << 2 << 1;
    QTest::newRow("a plain item stays")
        << 0 << QStringList{} << "cbModelOutputGearChannel" << 3 << 3;
    QTest::newRow("a channel taken by another mate")
        << 1 << QStringList{"cbModelOutputGearChannel=0", "cbModelWingRudderMate=1"}
        << "cbModelWingTwin" << 1 << 0;
    QTest::newRow("a free channel as a mate")
        << 1 << QStringList{"cbModelOutputGearChannel=0"} << "cbModelWingTwin" << 1 << 1;
  }

  void aBracketedChoiceOfTheUserIsUndone() {
    QFETCH(int, model_type);
    QFETCH(QStringList, setup);
    QFETCH(QString, combo_box);
    QFETCH(int, chosen);
    QFETCH(int, selected);
    WindowFixture fixture({}, model_type == 1 ? "[Config]\nDefaultType=1\n" : "");
    for (const QString& step : setup) {
      // The part before '=' is the control name and the part after it is the index.
      const QStringList parts = step.split(QLatin1Char('='));
      Control<QComboBox>(fixture, parts[0])->setCurrentIndex(parts[1].toInt());
    }
    auto* box = Control<QComboBox>(fixture, combo_box);
    // Choosing a bracketed item is undone. The combo moves to another item, as each row's selected
    // column gives; a plain item stays where it was chosen.
    box->setCurrentIndex(chosen);
    QCOMPARE(box->currentIndex(), selected);
  }

  void anEditorButtonWritesBackOnOkAndThePageRulesFollow() {
    WindowFixture fixture;
    // The pages are made current first, so the page's rules run: the Stunt 1 point 2 output stays
    // disabled while its point is off.
    QWidget* page = fixture.window->FindControl(QStringLiteral("tsFunctionPitchCurve"));
    auto* pages = qobject_cast<QTabWidget*>(fixture.window->FindControl(QStringLiteral("pcDevo7")));
    pages->setCurrentWidget(fixture.window->FindControl(QStringLiteral("tsFunction")));
    qobject_cast<QTabWidget*>(fixture.window->FindControl(QStringLiteral("pcFunction")))
        ->setCurrentWidget(page);
    auto* output = Control<QSpinBox>(fixture, QStringLiteral("edFunctionPitchCurveStunt1P2Output"));
    QVERIFY(!output->isEnabled());
    // The scripted curve dialog turns point 2 on, sets it to -40 and returns true, as the OK
    // button would. The window then writes both back and applies the page's rules again.
    fixture.editor_dialogs.curve_script = [](TfmCurve& dialog) {
      dialog.PointCheckBox(2)->setChecked(true);
      dialog.PointEdit(2)->setValue(-40);
      return true;
    };
    Control<QToolButton>(fixture, QStringLiteral("sbFunctionPitchCurveStunt1"))->click();
    QCOMPARE(fixture.editor_dialogs.titles.back(), QStringLiteral("Pitch Curve Stunt 1"));
    QCOMPARE(output->value(), -40);
    QVERIFY(output->isEnabled());
    QVERIFY(fixture.window->Document().Modified());

    // This script changes the expo but returns false, as Cancel would, so the control must keep
    // its old value.
    fixture.editor_dialogs.dr_expo_script = [](TfmDRExpo& dialog) {
      dialog.ExpoEdit()->setValue(30);
      return false;
    };
    auto* expo = Control<QSpinBox>(fixture, QStringLiteral("edFunctionDRExpRudderPos1Exp"));
    const int before = expo->value();
    Control<QToolButton>(fixture, QStringLiteral("sbFunctionDRExpRudderPos1"))->click();
    QCOMPARE(expo->value(), before);
  }

  // The show handler counts how often the Name/Type page's rules run. Toggling the fix ID enable
  // box runs them once, while an ordinary field only recomputes the modified state.
  void aDesignedRefreshReRunsTheActivePageRules() {
    WindowFixture fixture;
    int runs = 0;
    fixture.window->Pages().SetShowHandler(
        fixture.window->FindControl(QStringLiteral("tsModelNameType")), [&runs] { ++runs; });
    Control<QCheckBox>(fixture, QStringLiteral("cbFunctionFixIdEnable"))->click();
    QCOMPARE(runs, 1);
    QVERIFY(fixture.window->Document().Modified());
    Control<QCheckBox>(fixture, QStringLiteral("cbFunctionReverseElevator"))->click();
    QCOMPARE(runs, 1);  // an ordinary field only recomputes the modified state
  }

  void hidingTheActivePageSelectsThePreviousVisibleOne() {
    WindowFixture fixture;
    auto* pages = fixture.window->findChild<QTabWidget*>(QStringLiteral("pcModel"));
    const auto page = [&](const char* name) {
      return fixture.window->FindControl(QLatin1String(name));
    };
    // Output is current. Input and Output are hidden, so the selection falls back to the nearest
    // visible page before them, Step.
    pages->setCurrentWidget(page("tsModelOutput"));
    fixture.window->Pages().controls().SetTabVisible(page("tsModelInput"), false);
    fixture.window->Pages().controls().SetTabVisible(page("tsModelOutput"), false);
    QCOMPARE(pages->currentWidget(), page("tsModelStep"));

    pages->setCurrentWidget(page("tsModelNameType"));
    fixture.window->Pages().controls().SetTabVisible(page("tsModelNameType"), false);
    // Before Name/Type comes Wing, which a Heli hides, so the selection falls back further, to
    // Swash.
    QCOMPARE(pages->currentWidget(), page("tsModelSwash"));  // a Heli has no Wing page

    int runs = 0;
    fixture.window->Pages().SetShowHandler(
        fixture.window->FindControl(QStringLiteral("tsModelOutput")), [&runs] { ++runs; });
    // Making a page visible again does not select it and does not run its rules. They run once the
    // page becomes current.
    fixture.window->Pages().controls().SetTabVisible(page("tsModelOutput"), true);
    QVERIFY(pages->isTabVisible(pages->indexOf(page("tsModelOutput"))));
    QCOMPARE(pages->currentWidget(), page("tsModelSwash"));
    QCOMPARE(runs, 0);
    pages->setCurrentWidget(page("tsModelOutput"));
    QCOMPARE(runs, 1);
  }

  // A screen reader hears the items of a radio group as radio buttons of one group, as the
  // wizard's and the transfer dialog's: not as check boxes.
  void radioItemsAreRadioButtonsOfOneGroup_data() {
    QTest::addColumn<int>("default_type");
    QTest::newRow("Heli") << 0;
    QTest::newRow("Aero") << 1;
  }

  // For each radio group, the items must sit in one exclusive button group of exactly their
  // number. Each item must be announced as a radio button inside its group, and the group must
  // carry the Grouping role and a name. Faults are collected and joined, so one comparison reports
  // them all.
  void radioItemsAreRadioButtonsOfOneGroup() {
    QFETCH(int, default_type);
    WindowFixture fixture({}, "[Config]\nDefaultType=" + std::to_string(default_type) + "\n");
    QStringList faults;
    QStringList items;
    const QList<RadioGroup*> groups = fixture.window->findChildren<RadioGroup*>();
    for (const RadioGroup* group : groups) {
      const QButtonGroup* buttons = group->Item(0)->group();
      if (buttons == nullptr || !buttons->exclusive() ||
          buttons->buttons().size() != group->ItemCount()) {
        faults.append(group->objectName() + QStringLiteral(": items not in one exclusive group"));
      }
      for (int i = 0; i < group->ItemCount(); ++i) {
        QRadioButton* item = group->Item(i);
        items.append(item->text());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        if (accessible->role() != QAccessible::RadioButton) {
          faults.append(group->objectName() + QStringLiteral(": \"") + item->text() +
                        QStringLiteral("\" is announced as role ") +
                        QString::number(accessible->role()));
        }
        if (item->group() != buttons) {
          faults.append(group->objectName() + QStringLiteral(": \"") + item->text() +
                        QStringLiteral("\" is in another group"));
        }
        // The items sit in their group, which is named (by its field, as the binder names it).
        QAccessibleInterface* parent = accessible->parent();
        if (parent == nullptr || parent->object() != group ||
            parent->role() != QAccessible::Grouping || parent->text(QAccessible::Name).isEmpty()) {
          faults.append(group->objectName() + QStringLiteral(": \"") + item->text() +
                        QStringLiteral("\" is not inside its named group"));
        }
      }
    }
    QCOMPARE(faults.join(QLatin1Char('\n')), QString());
    // These labels must appear among the items of the window's radio groups.
    for (const char* expected : {"Helikopter", "Wing", "+10 dBm (10 mW)"}) {
      QVERIFY2(items.contains(QLatin1String(expected)), qPrintable(items.join(QLatin1Char('|'))));
    }
  }

  // Being one group keeps what the control was: an index outside the items shows no mark, and
  // a click or the arrow keys choose an item, never clear one.
  void aRadioGroupOfOneGroupStillShowsAnyIndex() {
    RadioGroup group(QStringLiteral("Power"),
                     {QStringLiteral("Low"), QStringLiteral("Mid"), QStringLiteral("High")});
    QList<int> changes;
    connect(&group, &RadioGroup::itemIndexChanged, this, [&changes](int i) { changes.append(i); });
    group.show();
    group.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&group));
    const auto marks = [&group] {
      QString shown;
      for (int i = 0; i < group.ItemCount(); ++i) shown += group.Item(i)->isChecked() ? 'x' : '-';
      return shown;
    };
    group.SetItemIndex(1);
    QCOMPARE(marks(), QStringLiteral("-x-"));
    // Index 7 is beyond the three items: no item is marked, yet ItemIndex still reports 7.
    group.SetItemIndex(7);
    QCOMPARE(marks(), QStringLiteral("---"));
    QCOMPARE(group.ItemIndex(), 7);
    group.Item(2)->click();
    QCOMPARE(marks(), QStringLiteral("--x"));
    // The buttons are exclusive, so clicking the checked item leaves it checked and emits no
    // change.
    group.Item(2)->click();  // a click on the chosen item keeps it
    QCOMPARE(marks(), QStringLiteral("--x"));
    group.Item(2)->setFocus();
    // Up moves from item 2 to item 1 and chooses it.
    QTest::keyClick(group.Item(2), Qt::Key_Up);
    QCOMPARE(marks(), QStringLiteral("-x-"));
    QCOMPARE(group.ItemIndex(), 1);
    group.SetItemIndex(-1);
    QCOMPARE(marks(), QStringLiteral("---"));
    // The signal fires once for each change of index, and the second click on item 2 adds nothing:
    // 1, 7, 2, 1, -1.
    QCOMPARE(changes, (QList<int>{1, 7, 2, 1, -1}));
  }

  // The MM:SS read-out of the Timer page shows the Timer Time field, and is named by it.
  void theTimerReadOutIsNamedByItsField_data() {
    QTest::addColumn<int>("default_type");
    QTest::newRow("Heli") << 0;
    QTest::newRow("Aero") << 1;
  }

  void theTimerReadOutIsNamedByItsField() {
    QFETCH(int, default_type);
    WindowFixture fixture({}, "[Config]\nDefaultType=" + std::to_string(default_type) + "\n");
    auto* read_out =
        fixture.window->findChild<QLineEdit*>(QStringLiteral("edFunctionTimerTimeMMSS"));
    QVERIFY(read_out != nullptr);
    const QString field = QAccessible::queryAccessibleInterface(
                              fixture.window->FindControl(QStringLiteral("edFunctionTimerTime")))
                              ->text(QAccessible::Name);
    QCOMPARE(field, QStringLiteral("Timer Time"));
    // The read-out's accessible name is the field's name followed by " (MM:SS)".
    QCOMPARE(QAccessible::queryAccessibleInterface(read_out)->text(QAccessible::Name),
             field + QStringLiteral(" (MM:SS)"));
  }

  void aHeliRecordSavedAsAeroTakesTheAeroDefaultsForHeliFunctions() {
    WindowFixture fixture;
    ModelRecord heli = MakeRecord(ModelType::Heli, "H");
    // Byte 238 is set away from the Aero default, so the test can show that storing replaces it.
    heli[238] = 0;  // the first pitch curve point, a Heli function
    fixture.window->RefreshControls(heli);
    // The Aero wing type control is set before the type switches.
    Control<QComboBox>(fixture, QStringLiteral("cbModelWingType"))->setCurrentIndex(1);
    // Item 1 of the type radio group makes the record Aero.
    qobject_cast<RadioGroup*>(fixture.window->FindControl(QStringLiteral("rgModelNameType")))
        ->SetItemIndex(1);
    ModelRecord stored{};
    fixture.window->StoreControls(stored);
    ModelRecord aero{};
    InitRecord(aero, ModelType::Aero);
    // Byte 238 is a Heli-only byte and gets the Aero default. Byte 12 is shared by both types and
    // keeps the value its control showed.
    QCOMPARE(static_cast<int>(stored[kModelTypeOffset]), 1);
    QCOMPARE(static_cast<int>(stored[63]), 1);  // the Aero wing type from its control
    QCOMPARE(stored[238], aero[238]);           // Heli pitch curve bytes: Aero defaults
    QCOMPARE(stored[12], heli[12]);             // shared fields as the controls show them
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::ControlsTest)
#include "controls_test.moc"
