// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Edit > Find field: typing finds fields, the keyboard or a click jumps to their controls, Esc
// leaves everything where it was, and a German window finds by German captions as well.

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "binding/window_text_walk.h"
#include "binding/window_texts.h"
#include "window/control_jump.h"
#include "window/find_field_popup.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

namespace fs = std::filesystem;

// Tests the Find field popup, opened with Ctrl+F through `OpenFind`, by typing words into its box
// and reading its results tree. Each top-level result keeps its control's object name as
// `Qt::UserRole` data in column 0. Column 0 holds the field's caption, column 1 its place and
// column 2 the control's current value. A jump, by Down and Enter or by a click, must close the
// popup, select each page control's page along the way, and highlight the target, focusing it only
// if it takes input. `DefaultLocale` and `ProgramTranslation` are declared before the fixture, so
// the window is built under them and they outlive it.
QString ActivePage(const TfrmDevo7Model& window, const QString& page_control) {
  return window.findChild<QTabWidget*>(page_control)->currentWidget()->objectName();
}

// Returns null when the popup was not created or is hidden, so every caller checks the result
// before using it.
FindFieldPopup* OpenFind(TfrmDevo7Model& window) {
  QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
  auto* popup = window.findChild<FindFieldPopup*>();
  if (popup == nullptr || !popup->isVisible()) return nullptr;
  return popup;
}

// The results' controls, in the order shown.
QStringList ResultControls(const FindFieldPopup& popup) {
  // Reads the `Qt::UserRole` data of column 0 from each top-level item, top to bottom.
  QStringList names;
  for (int row = 0; row < popup.results()->topLevelItemCount(); ++row) {
    names.append(popup.results()->topLevelItem(row)->data(0, Qt::UserRole).toString());
  }
  return names;
}

// The user's locale for as long as it lives.
struct DefaultLocale {
  // `before` is built ahead of this body, so its default-constructed `QLocale` holds the default
  // that was in force before `setDefault` replaces it.
  explicit DefaultLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
  ~DefaultLocale() { QLocale::setDefault(before); }
  // Copying is disabled so that only one object restores the saved locale.
  DefaultLocale(const DefaultLocale&) = delete;
  DefaultLocale& operator=(const DefaultLocale&) = delete;
  const QLocale before;
};

}  // namespace

class FindFieldTest : public QObject {
  Q_OBJECT

 private slots:
  void jumpSelectsEveryPageOnTheWay_data() {
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("control");
    // Pairs of page control and page name, checked two entries at a time.
    QTest::addColumn<QStringList>("pages");  // page control and page, outermost first
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("hidden");  // a page whose tab is hidden first
    QTest::addColumn<bool>("by_click");   // a click on the result instead of Down and Enter
    // The path runs four page controls deep, from the main pages down to program mixer 3.
    const QStringList program3{"pcDevo7",
                               "tsFunction",
                               "pcFunction",
                               "tsFunctionMixers",
                               "pcFunctionMixers",
                               "tsFunctionProgramMix",
                               "pcFunctionProgramMix",
                               "tsFunctionProgramMixProgram3"};
    const QStringList trim_step{"pcDevo7", "tsModel", "pcModel", "tsModelStep"};
    QTest::newRow("nested program mixer page")
        << "program 3 mode"
        << "cbFunctionProgramMixProgram3Mode" << program3 << true << "" << false;
    QTest::newRow("model page") << "aileron trim step"
                                << "edModelTrimStepAileron" << trim_step << true << "" << false;
    QTest::newRow("model page by click")
        << "aileron trim step"
        << "edModelTrimStepAileron" << trim_step << true << "" << true;
    // `focused` is false: this control takes no input, so the jump highlights it without focusing
    // it, and the note says it is unavailable.
    QTest::newRow("disabled curve end point")
        << "throttle curve normal"
        << "cbFunctionThrottleCurveNormalPLEnable"
        << QStringList{"pcDevo7", "tsFunction", "pcFunction", "tsFunctionThrottleCurve"} << false
        << "" << false;
    // With the `tsModelStep` tab hidden, the jump must leave the model pages on `tsModelNameType`,
    // and the control is not focused.
    QTest::newRow("page with a hidden tab")
        << "aileron trim step"
        << "edModelTrimStepAileron"
        << QStringList{"pcDevo7", "tsModel", "pcModel", "tsModelNameType"} << false << "tsModelStep"
        << false;
  }

  void jumpSelectsEveryPageOnTheWay() {
    QFETCH(QString, words);
    QFETCH(QString, control);
    QFETCH(QStringList, pages);
    QFETCH(bool, focused);
    QFETCH(QString, hidden);
    QFETCH(bool, by_click);
    WindowFixture fixture;
    TfrmDevo7Model& window = *fixture.window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The tab is hidden before the popup opens, so the search already sees it hidden.
    if (!hidden.isEmpty())
      window.Pages().controls().SetTabVisible(window.FindControl(hidden), false);
    // Somewhere else than the way to the control.
    window.findChild<QTabWidget*>(QStringLiteral("pcDevo7"))
        ->setCurrentWidget(window.FindControl(QStringLiteral("tsDetailedList")));

    FindFieldPopup* popup = OpenFind(window);
    QVERIFY(popup != nullptr);
    // Opening the popup puts the keyboard focus in its search box.
    QCOMPARE(QApplication::focusWidget(), popup->box());
    QTest::keyClicks(popup->box(), words);
    const qsizetype row = ResultControls(*popup).indexOf(control);
    // If the control is missing, the failure message lists every control found.
    QVERIFY2(row >= 0, qPrintable(ResultControls(*popup).join(u' ')));
    QTreeWidgetItem* item = popup->results()->topLevelItem(static_cast<int>(row));
    if (by_click) {
      const QRect rect = popup->results()->visualItemRect(item);
      // The item's rectangle is in viewport coordinates, so the click goes to the viewport at its
      // centre.
      QTest::mouseClick(popup->results()->viewport(), Qt::LeftButton, {}, rect.center());
    } else {
      // After `row` presses of Down the current item must be the row at index `row`. This holds
      // only if the first result is current before any press; with a row of 0, no key is pressed.
      for (qsizetype i = 0; i < row; ++i) QTest::keyClick(popup->box(), Qt::Key_Down);
      QCOMPARE(popup->results()->currentItem(), item);
      // The place of a control that takes no input says so before the jump.
      const QString note = popup->findChild<QLabel*>(QStringLiteral("lbFindFieldNote"))->text();
      QCOMPARE(note.contains(Tr(TextId::kFindUnavailable)), !focused);
      QTest::keyClick(popup->box(), Qt::Key_Return);
    }

    QVERIFY(!popup->isVisible());
    // `i + 1 < size` keeps the loop on whole pairs.
    for (qsizetype i = 0; i + 1 < pages.size(); i += 2) {
      QCOMPARE(ActivePage(window, pages[i]), pages[i + 1]);
    }
    QWidget* target = window.FindControl(control);
    // Focus lands on the target exactly when the row expects it.
    QCOMPARE(QApplication::focusWidget() == target, focused);
    // Both a focused and an unfocused target must get a highlight.
    QVERIFY(ControlHighlight(target) != nullptr);
  }

  void escapeLeavesTheFocusWhereItWas() {
    WindowFixture fixture;
    TfrmDevo7Model& window = *fixture.window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* start = window.FindControl(QStringLiteral("edFunctionTrvAdjElevatorUp"));
    // The jump puts both the focus and the function pages on the travel control, and Esc must
    // change neither.
    JumpToControl(start);
    QCOMPARE(QApplication::focusWidget(), start);

    FindFieldPopup* popup = OpenFind(window);
    QVERIFY(popup != nullptr);
    QTest::keyClicks(popup->box(), QStringLiteral("trim step aileron"));
    QVERIFY(popup->results()->topLevelItemCount() > 0);
    QTest::keyClick(popup->box(), Qt::Key_Escape);

    QVERIFY(!popup->isVisible());
    QCOMPARE(QApplication::focusWidget(), start);
    QCOMPARE(ActivePage(window, QStringLiteral("pcFunction")), QStringLiteral("tsFunctionTravel"));
  }

  // The results follow the model type in view and show the values the controls hold now.
  void resultsShowTheModelTypesFieldsWithTheirValues_data() {
    // 0 selects heli and 1 selects aero as the window's model type, written into the configuration
    // text below.
    QTest::addColumn<int>("default_type");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("absent");
    QTest::newRow("heli") << 0 << "travel up"
                          << "edFunctionTrvAdjElevatorUp"
                          << "edFunctionTrvAdjPitchFlapsMore";
    QTest::newRow("aero") << 1 << "travel up"
                          << "edFunctionTrvAdjElevatorUp"
                          << "edFunctionTrvAdjAileronLeft";
  }

  void resultsShowTheModelTypesFieldsWithTheirValues() {
    QFETCH(int, default_type);
    QFETCH(QString, words);
    QFETCH(QString, control);
    QFETCH(QString, absent);
    // The second argument is the configuration's INI text.
    WindowFixture fixture({}, "[Config]\nDefaultType=" + std::to_string(default_type) + "\n");
    TfrmDevo7Model& window = *fixture.window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The value is set before the popup opens, so the results must read what the control holds
    // now.
    ControlBinder::SetControlValue(window.FindControl(control), FieldValue{87});

    FindFieldPopup* popup = OpenFind(window);
    QVERIFY(popup != nullptr);
    QTest::keyClicks(popup->box(), words);
    const QStringList found = ResultControls(*popup);
    QVERIFY(!found.contains(absent));
    const qsizetype row = found.indexOf(control);
    QVERIFY(row >= 0);
    const QString value = popup->results()->topLevelItem(static_cast<int>(row))->text(2);
    // A spin edit with decimals may show "87.0", so a decimal tail after "87." is accepted.
    QVERIFY2(value == u"87" || value.startsWith(u"87."), qPrintable(value));
    // Aero's flap travel shares the control of heli's pitch travel, under its own name.
    const bool heli = default_type == 0;
    const qsizetype shared = found.indexOf(QStringLiteral("edFunctionTrvAdjPitchFlapsMore"));
    QCOMPARE(shared >= 0, !heli);
    if (!heli) {
      QCOMPARE(popup->results()->topLevelItem(static_cast<int>(shared))->text(0),
               QStringLiteral("Travel Adjust Flap Up"));
    }

    // Adding a word that matches nothing empties the results, so a field must match every word.
    QTest::keyClicks(popup->box(), QStringLiteral(" xyzzy"));
    QCOMPARE(popup->results()->topLevelItemCount(), 0);
    QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("lbFindFieldNote"))->text(),
             Tr(TextId::kFindNoMatch));
  }

  // The value column shows each value as its control does: a spin edit every decimal, in the
  // separator of the user's locale; a choice its item; a check box the name of its state.
  void valuesAreShownAsTheirControlsShowThem_data() {
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("spin edit with one decimal, a whole value")
        << "travel adjust elevator up"
        << "edFunctionTrvAdjElevatorUp" << 100.0 << "en_US"
        << "100.0";
    QTest::newRow("spin edit with one decimal, a decimal comma")
        << "travel adjust elevator up"
        << "edFunctionTrvAdjElevatorUp" << 87.5 << "de_DE"
        << "87,5";
    QTest::newRow("spin edit of whole numbers") << "aileron trim step"
                                                << "edModelTrimStepAileron" << 7.0 << "de_DE"
                                                << "7";
    QTest::newRow("choice") << "program 3 mode"
                            << "cbFunctionProgramMixProgram3Mode" << 1.0 << "en_US"
                            << "Normal";
    QTest::newRow("check box") << "fixid enable"
                               << "cbFunctionFixIdEnable" << 1.0 << "en_US"
                               << "Active";
  }

  void valuesAreShownAsTheirControlsShowThem() {
    QFETCH(QString, words);
    QFETCH(QString, control);
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    // Set before the fixture, so the window's controls are created under this locale; the default
    // is restored only after the fixture is gone.
    const DefaultLocale user_locale(locale);
    WindowFixture fixture;
    TfrmDevo7Model& window = *fixture.window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* target = window.FindControl(control);
    ControlBinder::SetControlValue(target, FieldValue{value});
    // The control itself is checked first, so that column 2 is compared with what the control
    // shows. A check box is checked only for its state, since its own text does not hold the
    // value.
    if (const auto* box = qobject_cast<QCheckBox*>(target)) {
      QCOMPARE(box->isChecked(), value != 0);
    } else if (const auto* edit = qobject_cast<QAbstractSpinBox*>(target)) {
      QCOMPARE(edit->text(), shown);
    } else {
      QCOMPARE(qobject_cast<QComboBox*>(target)->currentText(), shown);
    }

    FindFieldPopup* popup = OpenFind(window);
    QVERIFY(popup != nullptr);
    QTest::keyClicks(popup->box(), words);
    const qsizetype row = ResultControls(*popup).indexOf(control);
    QVERIFY2(row >= 0, qPrintable(ResultControls(*popup).join(u' ')));
    QCOMPARE(popup->results()->topLevelItem(static_cast<int>(row))->text(2), shown);
  }

  void germanWindowFindsGermanAndEnglishCaptions_data() {
    QTest::addColumn<QString>("words");
    QTest::newRow("German page") << "servoweg höhe";
    QTest::newRow("English name") << "travel adjust elevator up";
    QTest::newRow("both") << "Servoweg elevator up";
  }

  void germanWindowFindsGermanAndEnglishCaptions() {
    QFETCH(QString, words);
    TempDir program;
    fs::create_directories(program / "languages/de");
    // The catalogue is placed under "languages/de" beside the program path passed to
    // `ProgramTranslation`.
    fs::copy_file(TRIMWELL_GERMAN_CATALOGUE, program / "languages/de/trimwell.po");
    const ProgramTranslation translation(program / "trimwell", "de");
    // A null translator means the German catalogue was not loaded, and every later check would
    // fail on English text.
    QVERIFY(translation.translator() != nullptr);
    WindowFixture fixture({}, "[Config]\nLanguage=de\n");
    TfrmDevo7Model& window = *fixture.window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The action's German text shows that the window uses the translation.
    QCOMPARE(window.findChild<QAction*>(QStringLiteral("acFindField"))->text(),
             QStringLiteral("&Feld suchen..."));

    FindFieldPopup* popup = OpenFind(window);
    QVERIFY(popup != nullptr);
    QCOMPARE(popup->box()->accessibleName(), QStringLiteral("Gesuchte Wörter"));
    // QTest types Latin-1 keys only; the umlaut comes as an input method would give it.
    popup->box()->insert(words);
    const qsizetype row = ResultControls(*popup).indexOf(u"edFunctionTrvAdjElevatorUp");
    QVERIFY2(row >= 0, qPrintable(ResultControls(*popup).join(u' ')));
    // The place is shown as the window shows it.
    QVERIFY2(popup->results()->topLevelItem(static_cast<int>(row))->text(1).contains(u"Servoweg"),
             qPrintable(popup->results()->topLevelItem(static_cast<int>(row))->text(1)));
  }
};

}  // namespace trimwell::testing

// Runs each private slot, calling a slot's `_data` companion first to supply its rows.
QTEST_MAIN(trimwell::testing::FindFieldTest)
#include "find_field_test.moc"
