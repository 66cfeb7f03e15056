// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Finding fields of the real page tree by words of their names and of the captions on their way.

#include "pages/field_finder.h"

#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <span>

#include "binding/control_binder.h"
#include "binding/page_set.h"
#include "binding/shown_captions.h"
#include "core/data_dictionary.h"

// Registering ModelType as a metatype lets the rows below use it as a QTest column and lets the
// test read it back with QFETCH.
Q_DECLARE_METATYPE(trimwell::ModelType)

namespace trimwell::testing {
namespace {

// Keeps the control name of each found place, in the finder's order. The tests use it both to look
// for a control that must be absent and, joined with spaces, as the failure message.
QStringList ControlNames(const QList<const FieldPlace*>& places) {
  QStringList names;
  for (const FieldPlace* place : places) names.append(place->control);
  return names;
}

// Returns the first found place whose name equals the given one exactly, case included, or null
// when none does.
const FieldPlace* FieldNamed(const QList<const FieldPlace*>& places, const QString& name) {
  for (const FieldPlace* place : places) {
    if (place->name == name) return place;
  }
  return nullptr;
}

// A tab page's parent is the tab widget's inner stack, and the stack's parent is the QTabWidget.
// That is why the code takes two parentWidget steps before renaming the tab that shows this page.
void RenameTab(QWidget* page, const QString& caption) {
  auto* page_control = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
  QVERIFY(page_control != nullptr);
  page_control->setTabText(page_control->indexOf(page), caption);
}

}  // namespace

class FieldFinderTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the words and the model type, a field that must be among those found with its
  // control, and a control that no found field may have.
  void wordsFindFields_data() {
    QTest::addColumn<QString>("words");
    QTest::addColumn<ModelType>("model_type");
    QTest::addColumn<QString>("field");    // a field among those found; empty: nothing is found
    QTest::addColumn<QString>("control");  // its control
    QTest::addColumn<QString>("absent");   // a control none of the found fields has
    QTest::newRow("name in order")
        << "travel adjust elevator up" << ModelType::Heli << "Travel Adjust Elevator Up"
        << "edFunctionTrvAdjElevatorUp"
        << "edFunctionTrvAdjElevatorDown";
    // Words are matched in any order and any case. A partial word such as "Trav" still finds the
    // field whose name holds "Travel".
    QTest::newRow("any order, any case")
        << "UP elevator Trav" << ModelType::Aero << "Travel Adjust Elevator Up"
        << "edFunctionTrvAdjElevatorUp"
        << "edFunctionTrvAdjAileronLeft";
    // One control, edFunctionTrvAdjPitchFlapsMore, carries two field names. Heli words reach it as
    // "Travel Adjust Pitch High", and in the next row aero words reach it as "Travel Adjust Flap
    // Up".
    QTest::newRow("shared control under the heli name")
        << "pitch high travel" << ModelType::Heli << "Travel Adjust Pitch High"
        << "edFunctionTrvAdjPitchFlapsMore"
        << "edFunctionTrvAdjElevatorUp";
    QTest::newRow("shared control under the aero name")
        << "flap up travel" << ModelType::Aero << "Travel Adjust Flap Up"
        << "edFunctionTrvAdjPitchFlapsMore"
        << "edFunctionTrvAdjElevatorUp";
    QTest::newRow("heli field") << "swash type" << ModelType::Heli << "Swash Type"
                                << "rgModelSwashType"
                                << "cbModelWingVTail";
    QTest::newRow("aero field") << "v-tail" << ModelType::Aero << "Wing V-Tail"
                                << "cbModelWingVTail"
                                << "rgModelSwashType";
    // A field of one model type must not be offered for the other. The field column is empty, and
    // only the absent control is checked.
    QTest::newRow("heli field not offered for aero") << "swash type" << ModelType::Aero << ""
                                                     << ""
                                                     << "rgModelSwashType";
    QTest::newRow("aero field not offered for heli") << "wing v-tail" << ModelType::Heli << ""
                                                     << ""
                                                     << "cbModelWingVTail";
    // "function" is the tab caption and not part of the field's name, so words are matched against
    // the whole path of captions.
    QTest::newRow("words of the place, not the name")
        << "function elevator up travel" << ModelType::Heli << "Travel Adjust Elevator Up"
        << "edFunctionTrvAdjElevatorUp"
        << "edFunctionTrvAdjElevatorDown";
    // With the absent control also empty, the result must be empty altogether: an unknown word, or
    // words that are only blanks, find nothing.
    QTest::newRow("no such word") << "travel xyzzy" << ModelType::Heli << ""
                                  << ""
                                  << "";
    QTest::newRow("no words") << " \t " << ModelType::Heli << ""
                              << ""
                              << "";
  }

  void wordsFindFields() {
    QFETCH(QString, words);
    QFETCH(ModelType, model_type);
    QFETCH(QString, field);
    QFETCH(QString, control);
    QFETCH(QString, absent);
    const FieldFinder finder(ShownCaptions(pages_.binder()));
    const QList<const FieldPlace*> found = finder.Match(words, model_type);
    // An empty field column means no field is expected. The result may be empty, or it may hold
    // other fields but never the absent control.
    if (field.isEmpty()) {
      QVERIFY2(found.isEmpty() || !ControlNames(found).contains(absent),
               qPrintable(ControlNames(found).join(u' ')));
      if (absent.isEmpty()) QCOMPARE(found.size(), 0);
      return;
    }
    const FieldPlace* place = FieldNamed(found, field);
    QVERIFY2(place != nullptr, qPrintable(ControlNames(found).join(u' ')));
    QCOMPARE(place->control, control);
    QVERIFY(!ControlNames(found).contains(absent));
    // Every found field must belong to the asked model type or to both.
    for (const FieldPlace* each : found) {
      QVERIFY(each->model_type == model_type || each->model_type == ModelType::Both);
    }
  }

  void placeNamesEveryCaptionOnTheWay_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("path");
    // Paths list the captions from the outermost tab down to the control's own caption, joined by
    // " > ".
    QTest::newRow("row and column of a grid") << "edFunctionTrvAdjElevatorUp"
                                              << "Function > Travel Adjust > Elevator > Up";
    QTest::newRow("nested pages, row under column")
        << "edFunctionProgramMixHProgram3NormalOffset"
        << "Function > Mixers > Program Mix > Program 3 > Offset > Normal";
    QTest::newRow("tab and the control's own caption") << "cbModelWingVTail"
                                                       << "Model > Wing > V-Tail";
  }

  // As the page model designs it, and as the built pages show it.
  void placeNamesEveryCaptionOnTheWay() {
    QFETCH(QString, control);
    QFETCH(QString, path);
    FieldFinder finder(ShownCaptions(pages_.binder()));
    // The first pass reads the paths the finder holds from the start. The second calls Refresh so
    // the finder reads the built pages, and both must give the same path.
    for (const bool read_from_pages : {false, true}) {
      if (read_from_pages) finder.Refresh();
      const auto place =
          std::find_if(finder.fields().begin(), finder.fields().end(),
                       [&control](const FieldPlace& field) { return field.control == control; });
      QVERIFY(place != finder.fields().end());
      QCOMPARE(place->path, path);
    }
  }

  // Folding, splitting and the per-type index together: nothing may hide a field from its own
  // name.
  void everyFieldIsFoundByItsOwnName() {
    const FieldFinder finder(ShownCaptions(pages_.binder()));
    // This lower bound keeps the loop from passing with almost no fields indexed.
    QVERIFY(finder.fields().size() > 600);
    for (const FieldPlace& place : finder.fields()) {
      for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
        // Each field is tried only under the model types it belongs to, since the other type's
        // search must hide it.
        if (place.model_type != type && place.model_type != ModelType::Both) continue;
        // The name is upper-cased to test case folding. contains(&place) compares pointers, so
        // Match must return places held inside fields() itself.
        QVERIFY2(finder.Match(place.name.toUpper(), type).contains(&place), qPrintable(place.name));
      }
    }
  }

  // Untranslated, the captions read later replace the first: words the pages no longer show find
  // nothing. (A translated window keeps both; the window's tests start one in German.)
  void captionsReadLaterReplaceTheFirst() {
    const QString target = QStringLiteral("edFunctionTrvAdjElevatorUp");
    // The test builds its own PageSet, because renaming a tab would change the shared pages_ that
    // the other tests read.
    PageSet pages;
    FieldFinder finder(ShownCaptions(pages.binder()));
    QVERIFY(ControlNames(finder.Match(u"function adjust elevator up", ModelType::Heli))
                .contains(target));
    RenameTab(pages.binder().FindControl(QStringLiteral("tsFunction")), QStringLiteral("Settings"));
    // Until Refresh runs, the finder keeps the captions it read first, so the new tab caption
    // finds nothing.
    QVERIFY(finder.Match(u"settings adjust elevator up", ModelType::Heli).isEmpty());

    finder.Refresh();
    const QList<const FieldPlace*> found = finder.Match(u"up settings elevator", ModelType::Heli);
    const FieldPlace* place = FieldNamed(found, QStringLiteral("Travel Adjust Elevator Up"));
    QVERIFY2(place != nullptr, qPrintable(ControlNames(found).join(u' ')));
    QCOMPARE(place->path, QStringLiteral("Settings > Travel Adjust > Elevator > Up"));
    // "Function" was in the path alone.
    QVERIFY(!ControlNames(finder.Match(u"function adjust elevator up", ModelType::Heli))
                 .contains(target));
  }

 private:
  // The page tree shared by the tests that only read captions.
  PageSet pages_;
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::FieldFinderTest)
#include "field_finder_test.moc"
