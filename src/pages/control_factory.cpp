// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/control_factory.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/field_ranges.h"
#include "pages/check_group.h"
#include "pages/combo_box.h"
#include "pages/page_control.h"
#include "pages/radio_group.h"

namespace trimwell {
namespace {

// Builds the page controls and keeps their design data on them as dynamic Qt properties (designed
// handler, status hint, help keyword, row and column headings), each read back by a matching
// accessor. Spin edits take their limits from the field range table, and a name missing from it
// throws std::logic_error. The Tab order of a page is set from its layouts, walked recursively and
// sorted by grid position. DeferredPage holds a function that makes its controls and calls it
// once, when the page is first shown or built. AddTabPage adds either an eager or a deferred page
// to a page control.
constexpr char kHandlerProperty[] = "designedHandler";
constexpr char kHintProperty[] = "controlHint";
constexpr char kHelpKeywordProperty[] = "helpKeyword";
constexpr char kRowHeadingProperty[] = "rowHeading";
constexpr char kColumnHeadingProperty[] = "columnHeading";

// Sets the object name and returns the same pointer with its own type, so a control can be made
// and named in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// Looks the control's name up in the field range table. integral is set by MakeSpinEdit, which
// casts bounds and step to int; a range with decimals there would lose its fractions, so it throws
// instead.
FieldRange DesignedRange(const QString& name, bool integral) {
  const std::optional<FieldRange> range = ControlRange(name.toStdString());
  if (!range) throw std::logic_error("no designed range for " + name.toStdString());
  if (integral && range->decimals != 0) {
    throw std::logic_error(name.toStdString() + " is designed with decimals");
  }
  return *range;
}

}  // namespace

void SetDesignedHandler(QWidget* control, DesignedHandler handler) {
  // Stored as the enum's int value; DesignedHandlerOf casts it back.
  control->setProperty(kHandlerProperty, static_cast<int>(handler));
}

QTabWidget* PageControlShowing(const QWidget* page) {
  // A QTabWidget keeps its pages in an internal QStackedWidget, so a page's parent is the stack
  // and the stack's parent is the tab widget.
  QWidget* stack = page->parentWidget();
  auto* tabs = qobject_cast<QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr);
  // indexOf rules out other widgets that happen to sit at the same depth under a tab widget.
  return tabs != nullptr && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

QString CaptionShown(const QWidget* widget) {
  // A tab page's tab text is checked first, before its own class.
  if (const QTabWidget* tabs = PageControlShowing(widget)) {
    return tabs->tabText(tabs->indexOf(widget));
  }
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  return {};
}

ControlKind KindOfWidget(const QWidget* widget) {
  if (widget == nullptr) return ControlKind::kNone;
  if (qobject_cast<const QDoubleSpinBox*>(widget)) return ControlKind::kFloatSpinEdit;
  if (qobject_cast<const QSpinBox*>(widget)) return ControlKind::kSpinEdit;
  if (qobject_cast<const QCheckBox*>(widget)) return ControlKind::kCheckBox;
  if (qobject_cast<const RadioGroup*>(widget)) return ControlKind::kRadioGroup;
  // Only the ComboBox subclass counts; a plain QComboBox falls through to kNone.
  if (qobject_cast<const ComboBox*>(widget)) return ControlKind::kComboBox;
  if (qobject_cast<const QLineEdit*>(widget)) return ControlKind::kEdit;
  if (qobject_cast<const CheckGroup*>(widget)) return ControlKind::kCheckGroup;
  return ControlKind::kNone;
}

DesignedHandler DesignedHandlerOf(const QWidget* control) {
  // A control never given a handler has no property; the invalid QVariant gives 0, which is kNone.
  return static_cast<DesignedHandler>(control->property(kHandlerProperty).toInt());
}

void SetControlHint(QWidget* control, const QString& hint) {
  control->setProperty(kHintProperty, hint);
}

// Empty when no hint was set, since the invalid property converts to an empty string.
QString ControlHint(const QWidget* control) { return control->property(kHintProperty).toString(); }

QString HelpKeyword(const QWidget* button) {
  return button->property(kHelpKeywordProperty).toString();
}

void RecordHeadings(QWidget* control, QWidget* row, QWidget* column) {
  // Guarded pointers: a heading removed later leaves no dangling reference behind.
  control->setProperty(kRowHeadingProperty, QVariant::fromValue(QPointer<QWidget>(row)));
  control->setProperty(kColumnHeadingProperty, QVariant::fromValue(QPointer<QWidget>(column)));
}

QWidget* RowHeadingOf(const QWidget* control) {
  // The guarded pointer converts to a raw one: null when no heading was recorded or the heading
  // has been destroyed.
  return control->property(kRowHeadingProperty).value<QPointer<QWidget>>();
}

QWidget* ColumnHeadingOf(const QWidget* control) {
  return control->property(kColumnHeadingProperty).value<QPointer<QWidget>>();
}

QList<QWidget*> HeadingsOf(const QWidget* control) {
  QList<QWidget*> headings;
  // Row heading first, then column; null entries are dropped, so the list holds zero to two
  // widgets.
  for (QWidget* heading : {RowHeadingOf(control), ColumnHeadingOf(control)}) {
    if (heading != nullptr) headings.append(heading);
  }
  return headings;
}

void AddLabelledControl(QGridLayout* grid, int row, int column, QLabel* label, QWidget* control,
                        QWidget* column_heading) {
  // The label takes the given column and the control the one to its right, so each pair fills two
  // grid columns.
  grid->addWidget(label, row, column);
  grid->addWidget(control, row, column + 1);
  RecordHeadings(control, label, column_heading);
}

QSpinBox* MakeSpinEdit(const QString& name) {
  const FieldRange range = DesignedRange(name, true);
  auto* edit = Named(new QSpinBox, name);
  // The casts keep no fractions; DesignedRange has already refused a range with decimals.
  edit->setRange(static_cast<int>(range.minimum), static_cast<int>(range.maximum));
  edit->setSingleStep(static_cast<int>(range.step));
  edit->setAlignment(Qt::AlignRight);
  // valueChanged fires on each keystroke, not only when editing finishes.
  edit->setKeyboardTracking(true);
  return edit;
}

QDoubleSpinBox* MakeFloatSpinEdit(const QString& name) {
  const FieldRange range = DesignedRange(name, false);
  auto* edit = Named(new QDoubleSpinBox, name);
  // Decimals are set before the range because QDoubleSpinBox rounds its bounds and step to its
  // decimals; with the default count, finer bounds would be cut.
  edit->setDecimals(range.decimals);
  edit->setRange(range.minimum, range.maximum);
  edit->setSingleStep(range.step);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

QCheckBox* MakeCheckBox(const QString& name, const QString& caption, DesignedHandler handler) {
  auto* box = Named(new QCheckBox(caption), name);
  // kNone stores no property; it reads back as kNone anyway.
  if (handler != DesignedHandler::kNone) SetDesignedHandler(box, handler);
  return box;
}

QComboBox* MakeComboBox(const QString& name, const QStringList& items, DesignedHandler handler) {
  // Made as ComboBox, though returned as QComboBox, so KindOfWidget reports kComboBox and values
  // beyond the items are kept.
  auto* box = Named(new ComboBox, name);
  // Item data 0 marks a selectable item, -1 one the page rules have ruled out.
  for (const QString& item : items) box->addItem(item, 0);
  // The box widens to fit its longest item.
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  if (handler != DesignedHandler::kNone) SetDesignedHandler(box, handler);
  return box;
}

RadioGroup* MakeRadioGroup(const QString& name, const QString& caption, const QStringList& items,
                           DesignedHandler handler) {
  auto* group = Named(new RadioGroup(caption, items), name);
  if (handler != DesignedHandler::kNone) SetDesignedHandler(group, handler);
  return group;
}

CheckGroup* MakeCheckGroup(const QString& name, const QString& caption, const QStringList& items,
                           int columns, DesignedHandler handler) {
  auto* group = Named(new CheckGroup(caption, items, columns), name);
  if (handler != DesignedHandler::kNone) SetDesignedHandler(group, handler);
  return group;
}

QLineEdit* MakeEdit(const QString& name, int max_length) {
  auto* edit = Named(new QLineEdit, name);
  edit->setMaxLength(max_length);
  return edit;
}

QLabel* MakeLabel(const QString& text, const QString& name) {
  auto* label = new QLabel(text);
  // An empty name leaves the label without an object name.
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

QLabel* MakeNote(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  return label;
}

QFrame* MakePanel(const QString& name) {
  auto* panel = new QFrame;
  if (!name.isEmpty()) panel->setObjectName(name);
  panel->setFrameShape(QFrame::StyledPanel);
  return panel;
}

QLabel* MakeCaption(const QString& text, const QString& name) {
  auto* label = MakeLabel(text, name);
  // Copies the label's font so its family and size stay, and only boldness changes.
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QToolButton* MakeEditorButton(const QString& name, const QString& help_keyword,
                              DesignedHandler handler) {
  auto* button = Named(new QToolButton, name);
  button->setText(QStringLiteral("..."));
  // Read back by HelpKeyword.
  button->setProperty(kHelpKeywordProperty, help_keyword);
  // Unlike the other make functions, the handler is stored even when it is kNone.
  SetDesignedHandler(button, handler);
  return button;
}

namespace {

// The widget and layout overloads call each other, descending through nested layouts and widgets.
void CollectTabStops(QWidget* widget, QList<QWidget*>& stops);

// Orders a layout's items by row, then column, then recurses into each. A non-grid layout counts
// each item as column i of row 0, so it keeps index order. Example: grid items added at (1,0),
// (0,1), (0,0) come out (0,0), (0,1), (1,0).
void CollectTabStops(QLayout* layout, QList<QWidget*>& stops) {
  struct Placed {
    int row;
    int column;
    QLayoutItem* item;
  };
  std::vector<Placed> items;
  auto* grid = qobject_cast<QGridLayout*>(layout);
  for (int i = 0; i < layout->count(); ++i) {
    int row = 0;
    int column = i;
    if (grid != nullptr) {
      int row_span = 0;
      int column_span = 0;
      // Only the top-left cell of a spanning item counts; the spans are discarded.
      grid->getItemPosition(i, &row, &column, &row_span, &column_span);
    }
    items.push_back({row, column, layout->itemAt(i)});
  }
  // A stable sort keeps items sharing a cell in the order they were added.
  std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
    return std::pair(a.row, a.column) < std::pair(b.row, b.column);
  });
  // Box layout indexes run in the layout's direction, so a right-to-left or bottom-to-top box is
  // reversed to read left to right and top to bottom.
  if (auto* box = qobject_cast<QBoxLayout*>(layout);
      box != nullptr && (box->direction() == QBoxLayout::RightToLeft ||
                         box->direction() == QBoxLayout::BottomToTop)) {
    std::reverse(items.begin(), items.end());
  }
  for (const Placed& placed : items) {
    // Items that are neither widget nor layout, such as spacers and stretches, are skipped.
    if (QWidget* widget = placed.item->widget()) {
      CollectTabStops(widget, stops);
    } else if (QLayout* inner = placed.item->layout()) {
      CollectTabStops(inner, stops);
    }
  }
}

void CollectTabStops(QWidget* widget, QList<QWidget*>& stops) {
  // The scroll area itself is never a stop; only the widget it scrolls is walked.
  if (auto* scroll = qobject_cast<QScrollArea*>(widget)) {
    if (scroll->widget() != nullptr) CollectTabStops(scroll->widget(), stops);
    return;
  }
  // A widget with a layout of its own holds controls; one without is a control (a spin box's
  // line edit is its own part, reached through the spin box).
  if (widget->layout() != nullptr) {
    CollectTabStops(widget->layout(), stops);
  } else if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
    stops.append(widget);
  }
}

}  // namespace

void SetTabOrderByLayout(QWidget* root) {
  QList<QWidget*> stops;
  CollectTabStops(root, stops);
  // Chains each stop after the one before; with fewer than two stops nothing changes.
  for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

namespace {

// The scroll area of a page that scrolls, in the page's layout.
QScrollArea* AddScrollArea(QWidget* page) {
  // The page must already have a layout, because the area is added to it.
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  // The scrolled content is resized to the area, so it stretches to the page's width.
  scroll->setWidgetResizable(true);
  // Tab goes to the page's first control, not to the area around them; focusing a control
  // scrolls it into view.
  scroll->setFocusPolicy(Qt::NoFocus);
  page->layout()->addWidget(scroll);
  return scroll;
}

// Puts the content into the page, in a scroll area when it scrolls.
void PlaceContent(QWidget* page, QWidget* content, bool scrolls) {
  // A page that does not scroll drops its layout margins, so the content fills the page.
  QLayout* layout = page->layout();
  if (!scrolls) {
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return;
  }
  AddScrollArea(page)->setWidget(content);
}

}  // namespace

// content_ being non-empty is what marks the page unbuilt; an empty PageContent makes it built
// from the start, and Build then does nothing.
DeferredPage::DeferredPage(PageContent content, bool scrolls) : content_(std::move(content)) {
  auto* layout = new QVBoxLayout(this);
  // The scroll area is there from the start: the smallest size of the page, and so of the window,
  // must not change when its controls are made.
  if (scrolls) {
    scroll_ = AddScrollArea(this);
  } else {
    layout->setContentsMargins(0, 0, 0, 0);
  }
}

void DeferredPage::Build() {
  if (IsBuilt()) return;
  // content_ is emptied before the call, so IsBuilt is already true while the controls are made
  // and a Build reached from inside returns at once.
  const PageContent content = std::exchange(content_, nullptr);
  QWidget* made = content();
  if (scroll_ != nullptr) {
    scroll_->setWidget(made);
  } else {
    layout()->addWidget(made);
  }
  // Runs after the content is placed, since it walks the page's own layouts.
  SetTabOrderByLayout(this);
  // A page being shown has shown its children already; what it gains now shows with it.
  if (isVisible()) made->show();
  // The handler runs last, after the Tab order is set and the controls are shown.
  if (built_) built_(*this);
}

void DeferredPage::showEvent(QShowEvent* event) {
  // Build runs before the base handler, so the controls exist when the page appears; later shows
  // find the page built and return.
  Build();
  QWidget::showEvent(event);
}

namespace {

void CollectDeferredPages(const QObject& parent, QList<DeferredPage*>& pages) {
  // A page control keeps its pages in stacking order, the last added first; the order of the
  // tabs is the one a reader follows.
  QObjectList children = parent.children();
  if (const auto* stack = qobject_cast<const QStackedWidget*>(&parent)) {
    children.clear();
    for (int i = 0; i < stack->count(); ++i) children.append(stack->widget(i));
  }
  for (QObject* child : children) {
    // dynamic_cast because DeferredPage declares no Q_OBJECT, so qobject_cast would not see it.
    if (auto* page = dynamic_cast<DeferredPage*>(child)) pages.append(page);
    // Only widget children are walked, including deferred pages themselves, so pages nested in a
    // built page are found too.
    if (child->isWidgetType()) CollectDeferredPages(*child, pages);
  }
}

}  // namespace

QList<DeferredPage*> DeferredPagesOf(const QWidget& root) {
  QList<DeferredPage*> pages;
  CollectDeferredPages(root, pages);
  return pages;
}

void BuildDeferredPages(const QWidget& root) {
  // The list is taken before any page is built, so deferred pages created by these builds are not
  // built in this call. Built pages return at once.
  for (DeferredPage* page : DeferredPagesOf(root)) page->Build();
}

QWidget* AddTabPage(QTabWidget* page_control, const QString& name, const QString& caption,
                    QWidget* content, bool scrolls) {
  auto* page = new QWidget;
  page->setObjectName(name);
  // The layout must exist before PlaceContent, which adds to page->layout().
  new QVBoxLayout(page);
  PlaceContent(page, content, scrolls);
  // Set before the page joins the tab widget; the walk starts at the page.
  SetTabOrderByLayout(page);
  page_control->addTab(page, caption);
  return page;
}

DeferredPage* AddTabPage(QTabWidget* page_control, const QString& name, const QString& caption,
                         PageContent content, bool scrolls) {
  // Nothing is made yet; the name and caption are set now, so the tab is complete before the page
  // is built.
  auto* page = new DeferredPage(std::move(content), scrolls);
  page->setObjectName(name);
  page_control->addTab(page, caption);
  return page;
}

QTabWidget* MakePageControl(const QString& name) { return Named(new PageControl, name); }

QStringList ToStringList(std::span<const std::string_view> texts) {
  QStringList list;
  for (std::string_view text : texts) {
    // Takes the length from the view, so views need not end in a null character.
    list.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  return list;
}

}  // namespace trimwell
