// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_CONTROL_FACTORY_H_
#define TRIMWELL_PAGES_CONTROL_FACTORY_H_

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <span>
#include <string_view>

#include "pages/rules/shown_record.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace trimwell {

class CheckGroup;
class RadioGroup;

// The window handler a control's event is wired to by the page design. Controls without one get
// the binding engine's default handler when they are bound.
enum class DesignedHandler {
  kNone = 0,
  kDataChanged,
  kDataChangedImmediateRefresh,
  kComboboxDataChangedInhibitTest,
  kSwitchAlwaysOnItemClick,
  kModelWingTypeChange,
  kTimerTimeChange,  // refreshes the timer's read-out and the modified state
  kModelNameTypeClick,
  kCurveEditor,    // sbFunctionThrottleCurveNormalClick
  kBalanceEditor,  // sbEditBalanceCurve
  kDrExpEditor,    // sbFunctionDRExpClick
};

void SetDesignedHandler(QWidget* control, DesignedHandler handler);

// The page control that shows page as one of its tabs; null for any other widget.
[[nodiscard]] QTabWidget* PageControlShowing(const QWidget* page);
// The caption a widget shows now: a tab page its tab's text, a label or button its text, a group
// its title; empty for any other widget.
[[nodiscard]] QString CaptionShown(const QWidget* widget);

// The kind of value-carrying control the widget is, by its class; kNone for any other widget.
[[nodiscard]] ControlKind KindOfWidget(const QWidget* widget);
[[nodiscard]] DesignedHandler DesignedHandlerOf(const QWidget* control);

// The text shown in the status bar while the control has the focus; empty for none.
void SetControlHint(QWidget* control, const QString& hint);
[[nodiscard]] QString ControlHint(const QWidget* control);

// The title of the dialog a small editor button opens.
[[nodiscard]] QString HelpKeyword(const QWidget* button);

// The widgets that head a control where its page places it: the label of its row and the heading
// of its column (a label, a check box or a group's title), either of them null. Whatever shows a
// control's caption reads these, so the caption follows the headings' texts as translated or set
// by the rules, wherever the layout puts them.
void RecordHeadings(QWidget* control, QWidget* row, QWidget* column = nullptr);
// The recorded headings that still exist, the row's first.
[[nodiscard]] QList<QWidget*> HeadingsOf(const QWidget* control);
// Each of them alone; null for none.
[[nodiscard]] QWidget* RowHeadingOf(const QWidget* control);
[[nodiscard]] QWidget* ColumnHeadingOf(const QWidget* control);
// Places a label in a grid and the control it names in the next column, and records the label as
// the control's row heading and column_heading as its column's.
void AddLabelledControl(QGridLayout* grid, int row, int column, QLabel* label, QWidget* control,
                        QWidget* column_heading = nullptr);

// Controls named and set up as the page designs give them. A spin edit takes its range, step and
// decimals from the table of field ranges (core/field_ranges.h), so the window accepts what
// trimwell-cli and the model text accept; a name the table lacks is a design error and throws
// std::logic_error.
QSpinBox* MakeSpinEdit(const QString& name);
QDoubleSpinBox* MakeFloatSpinEdit(const QString& name);
QCheckBox* MakeCheckBox(const QString& name, const QString& caption,
                        DesignedHandler handler = DesignedHandler::kNone);
QComboBox* MakeComboBox(const QString& name, const QStringList& items,
                        DesignedHandler handler = DesignedHandler::kNone);
RadioGroup* MakeRadioGroup(const QString& name, const QString& caption, const QStringList& items,
                           DesignedHandler handler = DesignedHandler::kNone);
CheckGroup* MakeCheckGroup(const QString& name, const QString& caption, const QStringList& items,
                           int columns = 1, DesignedHandler handler = DesignedHandler::kNone);
QLineEdit* MakeEdit(const QString& name, int max_length);
QLabel* MakeLabel(const QString& text, const QString& name = {});
// A fixed explanatory text that wraps instead of widening the page.
QLabel* MakeNote(const QString& text);
// A bordered panel; its caption, when given, is a bold label at its top named caption_name.
QFrame* MakePanel(const QString& name);
QLabel* MakeCaption(const QString& text, const QString& name = {});
QToolButton* MakeEditorButton(const QString& name, const QString& help_keyword,
                              DesignedHandler handler);

// Sets the Tab order of the controls inside root to the order its layouts place them in: a grid by
// rows, then columns; a box in its direction; a nested layout or a panel as one block where it
// stands. Builders create controls in the order that is convenient to them (a point's check box,
// then the value below it), so the order of creation is no reading order.
void SetTabOrderByLayout(QWidget* root);

// Makes the controls of a page.
using PageContent = std::function<QWidget*()>;

// A page whose controls are made when it is first shown, or asked for with Build: most pages of
// a session are never opened, and making the controls of all of them is most of a start. It is
// the page the tab shows from the start, so its name, caption and place never change.
class DeferredPage : public QWidget {
 public:
  DeferredPage(PageContent content, bool scrolls);

  [[nodiscard]] bool IsBuilt() const { return !content_; }
  // Makes the controls now, gives them the Tab order of their layouts and runs the handler set
  // with OnBuilt; nothing when they are made.
  void Build();
  void OnBuilt(std::function<void(DeferredPage& page)> handler) { built_ = std::move(handler); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  PageContent content_;
  QScrollArea* scroll_ = nullptr;
  std::function<void(DeferredPage& page)> built_;
};

// Every deferred page under root, in the order of the tree.
[[nodiscard]] QList<DeferredPage*> DeferredPagesOf(const QWidget& root);
// Builds every deferred page under root that is not built yet.
void BuildDeferredPages(const QWidget& root);

// A page of a page control; its controls are given the Tab order of their layouts. Leaf pages
// scroll, so they stay usable when scaled up; a page that holds another page control fills its page
// instead. The first form makes the content now; the second when the page is first shown or built.
QWidget* AddTabPage(QTabWidget* page_control, const QString& name, const QString& caption,
                    QWidget* content, bool scrolls = true);
DeferredPage* AddTabPage(QTabWidget* page_control, const QString& name, const QString& caption,
                         PageContent content, bool scrolls = true);
QTabWidget* MakePageControl(const QString& name);

[[nodiscard]] QStringList ToStringList(std::span<const std::string_view> texts);

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_CONTROL_FACTORY_H_
