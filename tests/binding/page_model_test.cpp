// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The page model against the pages the builders make: every control where the model says, of
// the kind it says, under the captions it says; and a control of a page not built yet made by
// building that page alone.

#include "pages/page_model.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <span>

#include "binding/control_binder.h"
#include "binding/page_set.h"
#include "binding/shown_captions.h"
#include "core/data_dictionary.h"
#include "pages/check_group.h"
#include "pages/control_factory.h"
#include "pages/curve_preview.h"
#include "pages/field_finder.h"
#include "pages/radio_group.h"

namespace trimwell::testing {
namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QTabWidget* PageControlOf(const QWidget* page) {
  const QWidget* stack = page->parentWidget();
  const auto* tabs =
      qobject_cast<const QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr);
  return tabs != nullptr && tabs->indexOf(const_cast<QWidget*>(page)) >= 0 ? tabs : nullptr;
}

QString CaptionOf(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  return {};
}

// The captions on the way to a control read off the widgets, walking up its parents.
QString PathOfWidget(const QWidget* control) {
  QStringList captions;
  for (const QWidget* widget = control->parentWidget(); widget != nullptr;
       widget = widget->parentWidget()) {
    if (const QTabWidget* tabs = PageControlOf(widget)) {
      captions.prepend(tabs->tabText(tabs->indexOf(const_cast<QWidget*>(widget))));
    } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
      captions.prepend(box->title());
    }
  }
  for (const QWidget* heading : HeadingsOf(control)) captions.append(CaptionOf(heading));
  captions.append(CaptionOf(control));
  return JoinedPath(captions);
}

QString PathOfNode(std::int16_t node) {
  QStringList captions;
  for (const std::int16_t step : CaptionPath(node)) {
    captions.append(FromView(PageNodes()[static_cast<std::size_t>(step)].caption));
  }
  return JoinedPath(captions);
}

// The deferred page holding widget, or null.
const DeferredPage* PageOf(const QWidget* widget) {
  for (const QWidget* outer = widget->parentWidget(); outer != nullptr;
       outer = outer->parentWidget()) {
    if (const auto* page = dynamic_cast<const DeferredPage*>(outer)) return page;
  }
  return nullptr;
}

QSet<const DeferredPage*> BuiltPages(const QWidget& root) {
  QSet<const DeferredPage*> built;
  for (const DeferredPage* page : DeferredPagesOf(root)) {
    if (page->IsBuilt()) built.insert(page);
  }
  return built;
}

}  // namespace

class PageModelTest : public QObject {
  Q_OBJECT

 private slots:
  // Every control a field names: the model's kind is the widget's class and the one the field's
  // name, type and list say (told apart by other means), its page holds it, and its captions are
  // those a user reads on the way.
  void everyBoundControlAgreesWithTheBuiltTree() {
    const PageSet pages;
    int checked = 0;
    for (const FieldDescriptor& descriptor : DataDictionary()) {
      if (descriptor.IsHeader() || descriptor.control_name.empty()) continue;
      const QString name = QString::fromUtf8(descriptor.control_name);
      const QWidget* widget = pages.binder().FindBuiltControl(name);
      const std::int16_t node = FindPageNode(descriptor.control_name);
      if (widget == nullptr) {
        QCOMPARE(node, kNoNode);
        continue;
      }
      QVERIFY2(node != kNoNode, qPrintable(name));
      const PageNode& design = PageNodes()[static_cast<std::size_t>(node)];
      QCOMPARE(FromView(design.name), widget->objectName());
      QCOMPARE(design.kind, PageNodeKind::kControl);
      QCOMPARE(design.control_kind, ControlBinder::KindOf(widget));
      QCOMPARE(design.control_kind, rules::KindOfControl(descriptor));
      const DeferredPage* page = PageOf(widget);
      QVERIFY(page != nullptr);
      QCOMPARE(PageHolding(descriptor.control_name),
               FindPageNode(page->objectName().toStdString()));
      QCOMPARE(PathOfNode(node), PathOfWidget(widget));
      ++checked;
    }
    QVERIFY2(checked > 800, qPrintable(QString::number(checked)));
  }

  // The named widgets the rules reach (panels, labels, pages) are where the model says, and
  // those hidden as designed are hidden.
  void everyNamedWidgetIsOnItsPage() {
    const PageSet pages;
    for (std::size_t i = 0; i < PageNodes().size(); ++i) {
      const PageNode& design = PageNodes()[i];
      if (design.name.empty()) continue;
      const QWidget* widget = pages.binder().FindBuiltControl(FromView(design.name));
      QVERIFY2(widget != nullptr, design.name.data());
      const DeferredPage* page = PageOf(widget);
      const std::int16_t holder =
          page != nullptr ? FindPageNode(page->objectName().toStdString()) : kNoNode;
      QCOMPARE(design.page, holder);
      QCOMPARE(design.deferred, dynamic_cast<const DeferredPage*>(widget) != nullptr);
      // Hidden on purpose: it would stay hidden when what holds it shows.
      if (PageControlOf(widget) == nullptr && widget->parentWidget() != nullptr) {
        QCOMPARE(design.hidden, !widget->isVisibleTo(widget->parentWidget()));
      }
    }
  }

  // The items each choice offers and what each preview draws from, as the builders made them.
  void choicesAndPreviewsAgreeWithTheBuiltTree() {
    const PageSet pages;
    int choices = 0;
    for (const PageNode& design : PageNodes()) {
      if (design.name.empty()) continue;
      const QWidget* widget = pages.binder().FindBuiltControl(FromView(design.name));
      QStringList items;
      if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
      } else if (const auto* group = qobject_cast<const RadioGroup*>(widget)) {
        for (int i = 0; i < group->ItemCount(); ++i) items.append(group->Item(i)->text());
      } else if (const auto* group = qobject_cast<const CheckGroup*>(widget)) {
        for (int i = 0; i < group->ItemCount(); ++i) items.append(group->Item(i)->text());
      }
      QStringList designed;
      for (const std::string_view item : design.items) designed.append(FromView(item));
      QCOMPARE(designed, items);
      if (!items.isEmpty()) ++choices;
    }
    QVERIFY2(choices > 100, qPrintable(QString::number(choices)));

    const QList<ShapePreview*> previews = pages.root()->findChildren<ShapePreview*>();
    QCOMPARE(PagePreviews().size(), static_cast<std::size_t>(previews.size()));
    for (const PagePreview& preview : PagePreviews()) {
      const PageNode& design = PageNodes()[static_cast<std::size_t>(preview.node)];
      const auto* widget =
          qobject_cast<const ShapePreview*>(pages.binder().FindBuiltControl(FromView(design.name)));
      QVERIFY2(widget != nullptr, design.name.data());
      QCOMPARE(FromView(design.caption), widget->accessibleName());
      QCOMPARE(preview.shape == PreviewShape::kCurve,
               qobject_cast<const CurvePreview*>(widget) != nullptr);
      QStringList inputs;
      for (const std::int16_t input : preview.inputs) {
        inputs.append(input == kNoNode
                          ? QString()
                          : FromView(PageNodes()[static_cast<std::size_t>(input)].name));
      }
      QStringList drawn_from;
      for (const QWidget* input : widget->Inputs()) {
        drawn_from.append(input != nullptr ? input->objectName() : QString());
      }
      QCOMPARE(inputs, drawn_from);
      for (const std::int16_t control : preview.block) {
        const QWidget* in_block = pages.binder().FindBuiltControl(
            FromView(PageNodes()[static_cast<std::size_t>(control)].name));
        QVERIFY(widget->parentWidget()->isAncestorOf(in_block));
      }
    }
  }

  // Asking a window that builds its pages when shown for a control builds the page holding it
  // and no other.
  void findingAControlBuildsItsPageAlone() {
    PageSet pages(PageBuilding::kWhenShown);
    const QWidget& root = *pages.root();
    for (const std::string& name :
         {std::string("edFunctionTimerTime"), std::string("cbFunctionProgramMixHProgram7Main"),
          std::string("edFunctionTrvAdjElevatorUp")}) {
      const QSet<const DeferredPage*> before = BuiltPages(root);
      const QWidget* control = pages.binder().FindControl(QString::fromStdString(name));
      QVERIFY2(control != nullptr, name.c_str());
      const QSet<const DeferredPage*> built = BuiltPages(root) - before;
      QCOMPARE(built.size(), 1);
      QCOMPARE((*built.begin())->objectName(),
               FromView(PageNodes()[static_cast<std::size_t>(PageHolding(name))].name));
    }
    const QSet<const DeferredPage*> before = BuiltPages(root);
    QVERIFY(pages.binder().FindControl(QStringLiteral("edNoSuchControl")) == nullptr);
    QCOMPARE(BuiltPages(root), before);
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::PageModelTest)
#include "page_model_test.moc"
