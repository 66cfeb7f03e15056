// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The page rules over a record alone against the same rules over the widgets: after a record
// goes in and every page is shown in turn, both hold the same values, captions, visibility,
// enabled states, tabs, choosable items and lowest values, and Find reads the same places.

#include "pages/record_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <string_view>
#include <utility>
#include <vector>

#include "binding/control_binder.h"
#include "binding/page_set.h"
#include "binding/shown_captions.h"
#include "binding/widget_controls.h"
#include "core/model_file.h"
#include "core/value_codec.h"
#include "pages/field_finder.h"
#include "pages/record_pages.h"
#include "support/random_record.h"

// Registering ModelType as a metatype lets it serve as a QTest column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(trimwell::ModelType)

namespace trimwell::testing {
namespace {

// The size is passed explicitly because a string_view need not end in a null character.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const PageNode& NodeAt(std::size_t node) { return PageNodes()[node]; }

// Each page of the tree shown in turn, as a user clicking through every tab would.
void ShowEveryPage(PageSet& pages, QTabWidget* page_control) {
  for (int i = 0; i < page_control->count(); ++i) {
    // Hidden tabs are skipped, as a user could not click them, so their show handlers never run.
    if (!page_control->isTabVisible(i)) continue;
    QWidget* page = page_control->widget(i);
    page_control->setCurrentIndex(i);
    // The page is made current first and its show handler is then run explicitly, so the rules see
    // it as the page in view.
    pages.RunShowHandler(page);
    // The walk descends only into tab widgets that are direct children of the page just shown.
    for (QTabWidget* nested : page->findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly)) {
      ShowEveryPage(pages, nested);
    }
  }
}

// Returns a label's or button's text or a group box's title, and an empty string for any other
// widget.
QString CaptionOf(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  return {};
}

// A tab's page sits in the QTabWidget's inner stack, so the grandparent is checked. The indexOf
// test makes sure the widget is one of its pages; otherwise null is returned.
const QTabWidget* PageControlOf(const QWidget* page) {
  const QWidget* stack = page->parentWidget();
  const auto* tabs =
      qobject_cast<const QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr);
  return tabs != nullptr && tabs->indexOf(const_cast<QWidget*>(page)) >= 0 ? tabs : nullptr;
}

}  // namespace

class RecordControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // Seeds 0 to 6 for each of the two model types give fourteen rows.
  void rulesOverTheRecordDoWhatTheyDoOverTheWidgets_data() {
    QTest::addColumn<ModelType>("type");
    QTest::addColumn<unsigned>("seed");
    // Seed 0: a new model; the others: random bytes, beyond every range and off every step.
    for (unsigned seed = 0; seed <= 6; ++seed) {
      QTest::addRow("heli %u", seed) << ModelType::Heli << seed;
      QTest::addRow("aero %u", seed) << ModelType::Aero << seed;
    }
  }

  void rulesOverTheRecordDoWhatTheyDoOverTheWidgets() {
    QFETCH(ModelType, type);
    QFETCH(unsigned, seed);
    const ModelRecord record = RandomRecord(type, seed);

    // On the widget side, the pages are bound with a change callback that does nothing, filled as
    // if from another model, and then shown so every show-time rule runs.
    PageSet pages;
    (void)pages.Bind([] {}, nullptr);
    pages.Fill(record, RecordOrigin::kOtherModel);
    ShowEveryPage(pages, pages.root());

    // The record side runs the same rules over the same record without any widgets.
    const RecordPages shown(record);
    const RecordControls& controls = shown.controls();

    QCOMPARE(shown.records().Current(), pages.Store());
    // Find reads the places the window shows: the command line finds what the window finds.
    FieldFinder window(ShownCaptions(pages.binder()));
    window.Refresh();
    // The command-line finder gets only a caption function that reads the record-side captions, so
    // its paths depend on RecordControls alone.
    FieldFinder::Texts texts;
    texts.caption = [&controls](std::int16_t node) { return FromView(controls.Caption(node)); };
    FieldFinder command(std::move(texts));
    command.Refresh();
    // Paths are compared index by index, so both finders must also list their fields in the same
    // order.
    QCOMPARE(command.fields().size(), window.fields().size());
    for (std::size_t i = 0; i < window.fields().size(); ++i) {
      QCOMPARE(command.fields()[i].path, window.fields()[i].path);
    }
    for (std::size_t i = 0; i < PageNodes().size(); ++i) {
      const PageNode& node = NodeAt(i);
      if (node.name.empty()) continue;
      const auto at = static_cast<std::int16_t>(i);
      const QWidget* widget = pages.binder().FindBuiltControl(FromView(node.name));
      QVERIFY2(widget != nullptr, node.name.data());
      // The node's name as bytes, used as the message of every failed check below.
      const QByteArray what =
          QByteArray(node.name.data(), static_cast<qsizetype>(node.name.size()));
      // For a tab page, only tab visibility and tab text are compared. The checks after this
      // branch are for ordinary widgets.
      if (const QTabWidget* tabs = PageControlOf(widget)) {
        const int index = tabs->indexOf(const_cast<QWidget*>(widget));
        QVERIFY2(tabs->isTabVisible(index) == controls.TabVisible(at), what);
        QCOMPARE(FromView(controls.Caption(at)), tabs->tabText(index));
        continue;
      }
      if (widget->parentWidget() != nullptr) {
        // Visibility is checked relative to the parent, so a hidden page further up does not count
        // against the widget.
        QVERIFY2(widget->isVisibleTo(widget->parentWidget()) == controls.Visible(at), what);
      }
      // Qt sets WA_ForceDisabled only when the widget itself is disabled, so the widget's own
      // state is compared, not one taken from a disabled ancestor.
      QVERIFY2(!widget->testAttribute(Qt::WA_ForceDisabled) == controls.Enabled(at), what);
      // Captions are compared only for kinds whose widget shows its own text. For any other
      // widget, CaptionOf would give an empty string.
      if (node.kind == PageNodeKind::kCaption || node.kind == PageNodeKind::kGroup ||
          node.control_kind == ControlKind::kCheckBox ||
          node.control_kind == ControlKind::kRadioGroup ||
          node.control_kind == ControlKind::kCheckGroup) {
        QCOMPARE(FromView(controls.Caption(at)), CaptionOf(widget));
      }
      const rules::Control control(at);
      if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        for (int item = 0; item < box->count(); ++item) {
          // A combo item whose data is -1 counts as not available.
          QVERIFY2((box->itemData(item).toInt() != -1) == controls.ItemAvailable(at, item), what);
        }
      } else if (const auto* edit = qobject_cast<const QDoubleSpinBox*>(widget)) {
        QCOMPARE(controls.Minimum(control), edit->minimum());
        QCOMPARE(controls.Value(control), edit->value());
      } else if (const auto* edit = qobject_cast<const QSpinBox*>(widget)) {
        // Integer spin boxes are compared as doubles, since the record side gives every minimum
        // and value as a double.
        QCOMPARE(controls.Minimum(control), double{edit->minimum()});
        QCOMPARE(controls.Value(control), double{edit->value()});
      }
    }
  }

  // Hiding the page in view moves its page control to the previous visible page, from the first
  // to the last; the rules read the page in view afterwards.
  void hidingThePageInViewMovesAsAPageControlDoes() {
    // A fresh PageSet and empty shown records, neither bound nor filled, so only page visibility
    // is at stake.
    PageSet pages;
    WidgetControls& widgets = pages.controls();
    rules::ShownRecords records;
    RecordControls controls(records, [](rules::Control) {});
    auto* function = pages.root()->findChild<QTabWidget*>(QStringLiteral("pcFunction"));
    QVERIFY(function != nullptr);
    // Both sides start with the Gyro page in view before any tab is hidden.
    function->setCurrentWidget(pages.binder().FindBuiltControl(QStringLiteral("tsFunctionGyro")));
    controls.SetActivePage(controls.Find("tsFunctionGyro"));
    const std::vector<std::pair<std::string_view, bool>> steps = {
        {"tsFunctionGyro", false},          {"tsFunctionBalance", false},
        {"tsFunctionDifferential", false},  {"tsFunctionGyro", true},
        {"tsFunctionThrottleCurve", false}, {"tsFunctionReverse", false},
        {"tsFunctionTravel", false},        {"tsFunctionSubTrim", false},
        {"tsFunctionDRExp", false},         {"tsFunctionThrottleHold", false}};
    // Each step changes the tab on both sides. The page each side then has in view must be the
    // same node, compared by object name.
    for (const auto& [page, visible] : steps) {
      widgets.SetTabVisible(widgets.Find(page), visible);
      controls.SetTabVisible(controls.Find(page), visible);
      const QWidget* shown = widgets.Widget(widgets.ActivePage(widgets.Find("pcFunction")));
      const rules::Control active = controls.ActivePage(controls.Find("pcFunction"));
      QVERIFY(shown != nullptr && active.valid());
      QCOMPARE(FromView(NodeAt(static_cast<std::size_t>(active.id())).name), shown->objectName());
    }
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::RecordControlsTest)
#include "record_controls_test.moc"
