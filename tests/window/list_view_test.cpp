// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The List view and Raw Data pages: rows and columns as the views show them, the colours of the
// cells, sorting from the header, options from both menus, Compare, jumping to controls and the
// CSV export.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "listview/csv_export.h"
#include "pages/palette_colours.h"
#include "pages/radio_group.h"
#include "support/dark_palette.h"
#include "window/control_jump.h"
#include "window/list_highlight_delegate.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

using Kind = ScriptedUserDialogs::Kind;

// Looks a tree view up among the window's children by object name; findChild gives nullptr when no
// child has that name, and the callers dereference the result without checking it.
QTreeView* View(const TfrmDevo7Model& window, const char* name) {
  return window.findChild<QTreeView*>(QLatin1String(name));
}

// The widest text of a column as the view's font draws it.
int WidestText(const QTreeView& view, int column) {
  // Scans every row of the model, not only the rows the view shows, so hidden rows count too; an
  // empty model gives 0.
  int widest = 0;
  for (int row = 0; row < view.model()->rowCount(); ++row) {
    const QString text = view.model()->index(row, column).data().toString();
    widest = std::max(widest, view.fontMetrics().horizontalAdvance(text));
  }
  return widest;
}

// Drags the right edge of a section with the mouse, as a user widens or narrows a column.
void DragSectionEdge(QHeaderView& header, int section, int width) {
  // The press lands one pixel inside the section's right edge, where the header offers resizing.
  // The target moves that point by the gap between the wanted and the current width: a 100-pixel
  // section at x 0 has its edge at 99, and a width of 300 moves the mouse to 299.
  QWidget* surface = header.viewport();
  const int y = header.height() / 2;
  const int edge = header.sectionViewportPosition(section) + header.sectionSize(section) - 1;
  const QPoint from(edge, y);
  const QPoint to(edge + width - header.sectionSize(section), y);
  QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
  // The move event carries LeftButton in its button state, so the header takes it as a drag that
  // is still going on rather than a hover.
  QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(surface, &move);
  QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);
}

// Menu items are QActions with object names, so one lookup serves both the popup and the main
// menu; the result is nullptr for an unknown name.
QAction* Item(const TfrmDevo7Model& window, const QString& name) {
  return window.findChild<QAction*>(name);
}

// Finds a page control by object name; ShowPage and ActivePage use it for the outer control and
// for nested ones.
QTabWidget* PageControl(const TfrmDevo7Model& window, const char* name) {
  return window.findChild<QTabWidget*>(QLatin1String(name));
}

// Makes a page current on the outermost page control "pcDevo7" by handing it the page widget found
// by name.
void ShowPage(TfrmDevo7Model& window, const char* page) {
  QTabWidget* pages = PageControl(window, "pcDevo7");
  pages->setCurrentWidget(window.findChild<QWidget*>(QLatin1String(page)));
}

// Reports the object name of the page that is current on the named page control, which is how the
// tests check where a jump or Compare ended up.
QString ActivePage(const TfrmDevo7Model& window, const char* page_control) {
  return PageControl(window, page_control)->currentWidget()->objectName();
}

// Reads the detailed list model straight from the window's lists, bypassing the view, so rows the
// view hides are still counted.
const DetailedListModel& Detailed(const TfrmDevo7Model& window) {
  return window.Lists().detailed();
}

// A linear search of the model's row storage, comparing the Content cell; it returns the first
// match and -1 when no row has that content.
int RowWithContent(const TfrmDevo7Model& window, std::string_view content) {
  const auto& rows = Detailed(window).rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].cells[kContentColumn] == content) return static_cast<int>(r);
  }
  return -1;
}

// data() without a role reads Qt::DisplayRole, so this is the text the view would draw.
QString Cell(const TfrmDevo7Model& window, int row, int column) {
  return Detailed(window).index(row, column).data().toString();
}

// Gives one caption per model column, hidden columns included, so index c here is column c of the
// model.
QStringList HeaderCaptions(const QTreeView& view) {
  QStringList captions;
  for (int c = 0; c < view.model()->columnCount(); ++c) {
    captions.append(view.model()->headerData(c, Qt::Horizontal).toString());
  }
  return captions;
}

// Gives logical section indices in logical order, not the order in which a user may have dragged
// the columns.
QList<int> VisibleSections(const QTreeView& view) {
  QList<int> visible;
  for (int c = 0; c < view.header()->count(); ++c) {
    if (!view.header()->isSectionHidden(c)) visible.append(c);
  }
  return visible;
}

// Collects the row ids in the model's current order, so two calls can be compared to tell whether
// a sort changed the order.
std::vector<std::uint32_t> RowIds(const TfrmDevo7Model& window) {
  std::vector<std::uint32_t> ids;
  for (const DetailedRow& row : Detailed(window).rows()) ids.push_back(row.id);
  return ids;
}

// Gives an empty string unless exactly one row is selected; otherwise it gives the Control cell of
// that row.
QString SelectedControl(const TfrmDevo7Model& window) {
  const QModelIndexList rows = View(window, "lvDetailed")->selectionModel()->selectedRows();
  if (rows.size() != 1) return {};
  return Cell(window, rows.constFirst().row(), kControlColumn);
}

// Reads the captions of the remove-comparison submenu through NumberedItems; the tests compare
// them with the Qt-escaped names, for example "a&&b.bin".
QStringList RemoveCompareItems(const TfrmDevo7Model& window) {
  return NumberedItems(*window.findChild<QMenu*>(QStringLiteral("miRemoveCompare")));
}

// Putting a newline before the text and around the line means only whole lines match, the first
// line included. For example, "a\nb\n" becomes "\na\nb\n", which contains "\nb\n". A last line
// without a trailing newline does not match.
bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// The list options as the window shows them: sort column, offset columns, raw columns, all
// data, unknown data, differences only.
QList<int> ShownOptions(const TfrmDevo7Model& window) {
  // The order must stay the same as in StoredOptions and in OptionItem::option. Column visibility
  // is read from the header itself, and the booleans become 0 or 1 in the list.
  const QTreeView& view = *View(window, "lvDetailed");
  const RowOptions rows = window.Lists().row_options();
  return {window.Lists().sort_column(),
          !view.header()->isSectionHidden(kOffsetColumn),
          !view.header()->isSectionHidden(kRawColumn),
          rows.show_all_data,
          rows.show_unknown_data,
          window.Lists().differences_only()};
}

// Uses the same six positions as ShownOptions, so the window's state and the stored config can be
// compared with one QCOMPARE.
QList<int> StoredOptions(const TDevo7Config& config) {
  return {config.SortColumn(),  config.ShowOffset(),      config.ShowRawData(),
          config.ShowAllData(), config.ShowUnknownData(), config.DifferencesOnly()};
}

// Every option item of both menus, with the option it shows (index into ShownOptions) and, for
// the sort items, the column it stands for.
struct OptionItem {
  // Object name of the QAction to look up.
  const char* name;
  // Index into the list ShownOptions returns.
  int option;
  // Stays -1 for check items, which are expected to be checked when their option is nonzero; a
  // sort item is expected to be checked only when the sort column equals this value.
  int sort_column = -1;
};
// Each option appears twice, once as a popup item and once as a main-menu item, so a change made
// through one menu can be checked on both.
constexpr OptionItem kOptionItems[] = {
    {"miShowOffset", 1},          {"miMMShowOffset", 1},          {"miShowRawData", 2},
    {"miMMShowRawData", 2},       {"miShowAllData", 3},           {"miMMShowNonMatching", 3},
    {"miShowUnknownData", 4},     {"miMMShowUnknownData", 4},     {"miDVSortByOffset", 0, 0},
    {"miSortByOffset", 0, 0},     {"miDVSortByContext", 0, 3},    {"miSortByContext", 0, 3},
    {"miShowDifferencesOnly", 5}, {"miMMShowDifferencesOnly", 5},
};

// With the default options {3,0,0,0,0,0}, miDVSortByOffset is expected unchecked (3 != 0),
// miSortByContext checked (3 == 3) and every check item unchecked; QVERIFY2 reports the name of
// the first item that disagrees.
void VerifyOptionItemsShow(const TfrmDevo7Model& window, const QList<int>& options) {
  for (const OptionItem& item : kOptionItems) {
    const int value = options[item.option];
    const bool expected = item.sort_column < 0 ? value != 0 : value == item.sort_column;
    QVERIFY2(Item(window, QLatin1String(item.name))->isChecked() == expected, item.name);
  }
}

}  // namespace

// Each test slot builds its own WindowFixture, so no window, config or dialog script carries from
// one test into the next. Each slot ending in _data supplies rows for the slot of the same name
// without the suffix.
class ListViewTest : public QObject {
  Q_OBJECT

 private slots:
  // The fixture is started with the argument "-D"; the counts checked here are those of the
  // fixture's own record under the default options.
  void viewsShowTheListsAsDesigned() {
    WindowFixture fixture({QStringLiteral("-D")});
    const QTreeView& detailed = *View(*fixture.window, "lvDetailed");
    QCOMPARE(detailed.model()->rowCount(), 453);
    QCOMPARE(HeaderCaptions(detailed),
             (QStringList{"Offset", "Control", "Len", "Content", "Raw", "Value"}));
    // By default only the Content and Value sections are shown; Offset, Control, Len and Raw stay
    // hidden.
    QCOMPARE(VisibleSections(detailed), (QList<int>{kContentColumn, kValueColumn}));
    const QTreeView& raw = *View(*fixture.window, "lvRaw");
    QCOMPARE(raw.model()->rowCount(), 792);
    QCOMPARE(HeaderCaptions(raw), (QStringList{"Offset", "Value"}));
    QCOMPARE(raw.header()->sectionSize(1), raw.header()->sectionSize(0));
    // The raw offsets are shown in hex and then in decimal, so row 791 reads "0x0317 0791".
    QCOMPARE(raw.model()->index(791, 0).data().toString(), QStringLiteral("0x0317 0791"));
    // The values follow the first showing of the List view page.
    QCOMPARE(raw.model()->index(9, 1).data().toString(), QString());
    ShowPage(*fixture.window, "tsDetailedList");
    // Once the List view page has shown, the raw value cells are filled in.
    QCOMPARE(raw.model()->index(9, 1).data().toString(), QStringLiteral("0x00 00"));

    // The designed widths grow alike until the widest offset text fits, and a column grows
    // further where a cell would be cut.
    QHeaderView& header = *View(*fixture.window, "lvDetailed")->header();
    // Turning Offset on makes its section visible, so its width can be measured against the sample
    // offset text.
    fixture.window->List().SetOption(ListOption::ShowOffset, true);
    QVERIFY(header.sectionSize(kOffsetColumn) >=
            detailed.fontMetrics().horizontalAdvance(QStringLiteral("0xDDDD 0000")));
    // Every visible column must be at least as wide as its widest cell; the caption names the
    // failing column.
    for (const int column : {kOffsetColumn, kLenColumn, kContentColumn, kValueColumn}) {
      QVERIFY2(header.sectionSize(column) >= WidestText(detailed, column),
               qPrintable(HeaderCaptions(detailed)[column]));
    }
    // The Content cells are wider than the designed width from kColumnWidthRole, so the check
    // above only holds because the column grew.
    QVERIFY(WidestText(detailed, kContentColumn) >
            detailed.model()->headerData(kContentColumn, Qt::Horizontal, kColumnWidthRole).toInt());
    // A rebuild resets the rows but keeps the widths the user set, narrower ones too.
    DragSectionEdge(header, kContentColumn, 300);
    DragSectionEdge(header, kValueColumn, 40);
    // New rebuilds the rows, which is the rebuild the widths must survive.
    fixture.window->acNewExecute();
    QCOMPARE(header.sectionSize(kContentColumn), 300);
    QCOMPARE(header.sectionSize(kValueColumn), 40);
    // Rows are selected whole, several at a time, and no cell can be edited.
    QCOMPARE(detailed.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(detailed.selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(detailed.editTriggers(), QAbstractItemView::NoEditTriggers);
  }

  // Loading an Aero record gives 618 rows, against 453 for the Heli list.
  void rowsFollowTheModelTypeOfTheRecordAndOfTheGroup() {
    WindowFixture fixture;
    const QString aero =
        WriteModel(fixture.folder / "aero.bin", MakeRecord(ModelType::Aero, "AERO"));
    fixture.dialogs.files.push_back(aero);
    fixture.window->acLoadExecute();
    QCOMPARE(Detailed(*fixture.window).rowCount(), 618);

    auto* model_type =
        qobject_cast<RadioGroup*>(fixture.window->FindControl(QStringLiteral("rgModelNameType")));
    // Changing the model type group rebuilds the rows for Heli even though the loaded record is
    // still Aero.
    model_type->SetItemIndex(0);
    QCOMPARE(Detailed(*fixture.window).rowCount(), 453);
    QCOMPARE(Detailed(*fixture.window).model_type(), ModelType::Heli);

    // The scripted answer confirms Reload, which throws the change of type away.
    fixture.dialogs.answers.push_back(true);  // discard the change of type
    fixture.window->acReloadExecute();
    // Reload brings the file's own type back, and with it the Aero rows.
    QCOMPARE(Detailed(*fixture.window).rowCount(), 618);
  }

  // Each row gives the control to jump to, the page-control/page pairs expected afterwards,
  // whether focus must land on the control, and a tab to hide beforehand.
  void jumpActivatesEveryPageOnTheWay_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("pages");  // page control and page, outermost first
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("hidden");    // a page whose tab is hidden first
    QTest::addColumn<bool>("by_keyboard");  // Enter on the row instead of a double-click
    QTest::newRow("nested program mixer page")
        << "cbFunctionProgramMixProgram3Mode" << QStringList{"pcDevo7",
                                                             "tsFunction",
                                                             "pcFunction",
                                                             "tsFunctionMixers",
                                                             "pcFunctionMixers",
                                                             "tsFunctionProgramMix",
                                                             "pcFunctionProgramMix",
                                                             "tsFunctionProgramMixProgram3"}
        << true << "" << false;
    QTest::newRow("model page") << "edModelTrimStepAileron"
                                << QStringList{"pcDevo7", "tsModel", "pcModel", "tsModelStep"}
                                << true << "" << false;
    QTest::newRow("model page by Enter")
        << "edModelTrimStepAileron" << QStringList{"pcDevo7", "tsModel", "pcModel", "tsModelStep"}
        << true << "" << true;
    // The jump still opens the pages, but the disabled control cannot take the focus.
    QTest::newRow("disabled curve end point")
        << "cbFunctionThrottleCurveNormalPLEnable"
        << QStringList{"pcDevo7", "tsFunction", "pcFunction", "tsFunctionThrottleCurve"} << false
        << "" << false;
    // With the tab of tsModelStep hidden, pcModel is expected to end on tsModelNameType and the
    // control does not get the focus.
    QTest::newRow("page with a hidden tab")
        << "edModelTrimStepAileron"
        << QStringList{"pcDevo7", "tsModel", "pcModel", "tsModelNameType"} << false << "tsModelStep"
        << false;
  }

  void jumpActivatesEveryPageOnTheWay() {
    QFETCH(QString, control);
    QFETCH(QStringList, pages);
    QFETCH(bool, focused);
    QFETCH(QString, hidden);
    QFETCH(bool, by_keyboard);
    WindowFixture fixture;
    // The tab is hidden before the list page is shown, so the jump meets it already hidden.
    if (!hidden.isEmpty())
      fixture.window->Pages().controls().SetTabVisible(fixture.window->FindControl(hidden), false);
    ShowPage(*fixture.window, "tsDetailedList");
    QTreeView* view = View(*fixture.window, "lvDetailed");
    const int row = Detailed(*fixture.window).RowOfControl(control.toStdString());
    QVERIFY(row >= 0);
    const QModelIndex index = Detailed(*fixture.window).index(row, kContentColumn);
    // Scrolling first makes sure the cell's visual rectangle lies in the viewport, so the clicks
    // hit the row.
    view->scrollTo(index);

    const QPoint at = view->visualRect(index).center();
    // The single click selects the row; Enter or the double-click then triggers the jump on that
    // selection.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    if (by_keyboard) {
      QTest::keyClick(view, Qt::Key_Return);
    } else {
      QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    // The expected list alternates page control and page, so even indices name a page control and
    // the next entry its expected page, from the outside in.
    for (qsizetype i = 0; i + 1 < pages.size(); i += 2) {
      QCOMPARE(ActivePage(*fixture.window, qPrintable(pages[i])), pages[i + 1]);
    }
    QCOMPARE(fixture.window->focusWidget() == fixture.window->FindControl(control), focused);
    // Outlined for the eye, reachable or not.
    QVERIFY(ControlHighlight(fixture.window->FindControl(control)) != nullptr);
  }

  void jumpNeedsASelectedRowWithAControl() {
    WindowFixture fixture;
    ShowPage(*fixture.window, "tsDetailedList");
    QTreeView* view = View(*fixture.window, "lvDetailed");
    QAction* jump = Item(*fixture.window, QStringLiteral("miDVJump"));
    QMenu* popup = fixture.window->List().popup();

    // Emitting aboutToShow directly runs the code that enables the popup's items, without opening
    // a modal menu.
    emit popup->aboutToShow();
    QVERIFY(!jump->isEnabled());
    // Triggering the disabled item must leave the List view page current.
    jump->trigger();
    QCOMPARE(ActivePage(*fixture.window, "pcDevo7"), QStringLiteral("tsDetailedList"));

    // "Magic" is a field without a control.
    view->setCurrentIndex(
        Detailed(*fixture.window).index(RowWithContent(*fixture.window, "Magic"), kContentColumn));
    emit popup->aboutToShow();
    QVERIFY(!jump->isEnabled());
    jump->trigger();
    QCOMPARE(ActivePage(*fixture.window, "pcDevo7"), QStringLiteral("tsDetailedList"));

    view->setCurrentIndex(
        Detailed(*fixture.window)
            .index(RowWithContent(*fixture.window, "Model Type"), kContentColumn));
    emit popup->aboutToShow();
    QVERIFY(jump->isEnabled());
    // A row with a control also makes Jump the popup's default action.
    QCOMPARE(popup->defaultAction(), jump);
  }

  // Separators are recorded as "|" and submenus by their menu's object name, so the order of the
  // whole popup can be compared as one list.
  void popupHoldsItsItemsInOrder() {
    WindowFixture fixture;
    QStringList names;
    for (const QAction* item : fixture.window->List().popup()->actions()) {
      names.append(item->isSeparator()       ? QStringLiteral("|")
                   : item->menu() != nullptr ? item->menu()->objectName()
                                             : item->objectName());
    }
    QCOMPARE(names, (QStringList{"miDVJump", "|", "miCompare", "miRemoveCompare", "miDVExport", "|",
                                 "miShowData", "miSortOrder"}));
  }

  // A page control takes the focus on its tab bar, and a radio group on one of its items; the last
  // row focuses a control that has no row in the list.
  void focusedControlsRowIsSelectedWhenThePageShows_data() {
    QTest::addColumn<QString>("focus");  // a control, or a page control whose tabs take the focus
    QTest::addColumn<QString>("page");   // the Model page the control is on
    QTest::addColumn<int>("item");       // the item of a radio group to focus, -1 for none
    QTest::addColumn<QString>("selected");
    QTest::newRow("spin edit") << "edModelTrimStepAileron"
                               << "tsModelStep" << -1 << "edModelTrimStepAileron";
    QTest::newRow("item of a radio group") << "rgModelNameType"
                                           << "tsModelNameType" << 1 << "rgModelNameType";
    QTest::newRow("tabs of a page control") << "pcModel"
                                            << "tsModelStep" << -1 << "tsModelStep";
    // The button has no row, so nothing may stay selected.
    QTest::newRow("control without a row") << "btnSetDefaults"
                                           << "tsModelNameType" << -1 << "";
  }

  void focusedControlsRowIsSelectedWhenThePageShows() {
    QFETCH(QString, focus);
    QFETCH(QString, page);
    QFETCH(int, item);
    QFETCH(QString, selected);
    WindowFixture fixture;
    // The window is made active first, so setFocus is reported by QApplication::focusWidget.
    QVERIFY(QTest::qWaitForWindowActive(fixture.window.get()));
    QTreeView* view = View(*fixture.window, "lvDetailed");
    // A row selected before must not survive when the focused control has another or none.
    view->setCurrentIndex(Detailed(*fixture.window).index(0, kContentColumn));
    view->scrollToBottom();

    PageControl(*fixture.window, "pcModel")
        ->setCurrentWidget(fixture.window->findChild<QWidget*>(page));
    QWidget* target = fixture.window->findChild<QWidget*>(focus);
    // For a page control the focus goes to its tab bar; a radio group then hands on to the button
    // at index item.
    if (auto* pages = qobject_cast<QTabWidget*>(target)) target = pages->tabBar();
    if (item >= 0) target = qobject_cast<RadioGroup*>(target)->Item(item);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    ShowPage(*fixture.window, "tsDetailedList");

    QCOMPARE(SelectedControl(*fixture.window), selected);
    // A selected row must also have been scrolled fully into the viewport.
    if (!selected.isEmpty()) {
      const QRect rect = view->visualRect(view->currentIndex());
      QVERIFY(view->viewport()->rect().contains(rect));
    }
  }

  // The spin box is changed without showing the list page; the list must show the control's value.
  void listShowsTheControlsNotTheWorkingRecord() {
    WindowFixture fixture;
    qobject_cast<QSpinBox*>(fixture.window->FindControl(QStringLiteral("edModelTrimStepElevator")))
        ->setValue(9);
    ShowPage(*fixture.window, "tsDetailedList");
    QCOMPARE(
        Cell(*fixture.window, RowWithContent(*fixture.window, "Trim Step Elevator"), kValueColumn),
        QStringLiteral("9"));
    // The working record's byte at index 12 still reads 4, so the 9 shown above came from the
    // control and not from the record.
    QCOMPARE(fixture.window->Document().Record()[12], std::uint8_t{4});
  }

  // Views are addressed by name. Columns 6 and 7 are the comparison's raw and value columns in the
  // detailed view; in the raw view, column 2 is the comparison byte.
  void cellsAreDrawnInTheirHighlightColours_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("row");  // the Content of a detailed row, the offset of a raw row
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("colour");  // a CellHighlight: the colour it stands for in the palette
    QTest::addColumn<bool>("bold");
    const int none = kHighlightNone;
    const int blue = kHighlightOtherModelType;
    const int red = kHighlightDiffers;
    const QString aero_row = QStringLiteral("@AERO: Output Flap Actuator");
    // On a row of the other model type, the caption and Control columns keep the plain text
    // colour.
    QTest::newRow("other model type, caption") << "lvDetailed" << aero_row << 0 << none << false;
    QTest::newRow("other model type, control") << "lvDetailed" << aero_row << 1 << none << false;
    // The Len, Content and comparison columns turn blue and bold.
    QTest::newRow("other model type, len") << "lvDetailed" << aero_row << 2 << blue << true;
    QTest::newRow("other model type, content") << "lvDetailed" << aero_row << 3 << blue << true;
    QTest::newRow("other model type, comparison") << "lvDetailed" << aero_row << 7 << blue << true;
    // A value that differs from the main one colours only the comparison cells red, not bold; the
    // main Value cell stays plain.
    QTest::newRow("differing comparison value") << "lvDetailed"
                                                << "Trim Step Elevator" << 7 << red << false;
    QTest::newRow("differing comparison raw") << "lvDetailed"
                                              << "Trim Step Elevator" << 6 << red << false;
    QTest::newRow("main value of a differing row") << "lvDetailed"
                                                   << "Trim Step Elevator" << 5 << none << false;
    QTest::newRow("equal comparison value") << "lvDetailed"
                                            << "Trim Step Aileron" << 7 << none << false;
    // In the raw view only the comparison byte of a differing row is red, never the main byte.
    QTest::newRow("differing byte") << "lvRaw"
                                    << "12" << 2 << red << false;
    QTest::newRow("equal byte") << "lvRaw"
                                << "13" << 2 << none << false;
    QTest::newRow("main byte") << "lvRaw"
                               << "12" << 1 << none << false;
  }

  void cellsAreDrawnInTheirHighlightColours() {
    QFETCH(QString, view);
    QFETCH(QString, row);
    QFETCH(int, column);
    QFETCH(int, colour);
    QFETCH(bool, bold);
    // The stored config turns ShowAllData on before the window starts.
    WindowFixture fixture({}, "[ListView]\nShowAllData=1\n");
    const QString other =
        WriteModel(fixture.folder / "other.bin", MakeRecord(ModelType::Heli, "OTHER", 7));
    fixture.dialogs.files.push_back(other);
    // The comparison record is built with 7 where the fixture's own record has another value.
    fixture.window->acLoadCompareExecute();

    const QTreeView& shown = *View(*fixture.window, qPrintable(view));
    // Raw rows are addressed by their row number and detailed rows by their Content.
    const int r = view == QLatin1String("lvRaw")
                      ? row.toInt()
                      : RowWithContent(*fixture.window, row.toStdString());
    QVERIFY(r >= 0);
    const auto* delegate = qobject_cast<ListHighlightDelegate*>(shown.itemDelegate());
    QVERIFY(delegate != nullptr);
    // The same cell on a light and on a dark desktop: its colour is chosen against each.
    for (const QPalette& palette : {shown.palette(), DarkPalette()}) {
      QStyleOptionViewItem base;
      base.palette = palette;
      base.font = shown.font();
      // CellOption returns the style option the delegate would paint with, so colour and font can
      // be checked without painting.
      const QStyleOptionViewItem option =
          delegate->CellOption(shown.model()->index(r, column), base);
      const PaletteColours colours = ColoursFor(palette);
      const QColor expected = colour == kHighlightDiffers          ? colours.differs
                              : colour == kHighlightOtherModelType ? colours.other_model_type
                                                                   : palette.color(QPalette::Text);
      QCOMPARE(option.palette.color(QPalette::Text), expected);
      // Each chosen text colour must reach kTextContrast against the base colour of the same
      // palette.
      QVERIFY(ContrastRatio(option.palette.color(QPalette::Text), palette.color(QPalette::Base)) >=
              kTextContrast);
      if (colour == kHighlightDiffers) {
        // A differing cell also has its own text colour for when it is selected.
        QCOMPARE(option.palette.color(QPalette::HighlightedText), colours.differs_selected);
      }
      QCOMPARE(option.font.bold(), bold);
    }
  }

  // Only a click on Content switches the sort to column 3; every other visible column leaves it at
  // 0.
  void headerClicksSortOnlyByOffsetOrContent_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("sort_column");
    QTest::newRow("Len") << int{kLenColumn} << 0;
    QTest::newRow("Raw") << int{kRawColumn} << 0;
    QTest::newRow("Value") << int{kValueColumn} << 0;
    QTest::newRow("comparison raw") << 6 << 0;
    QTest::newRow("comparison value") << 7 << 0;
    QTest::newRow("Content") << int{kContentColumn} << 3;
  }

  void headerClicksSortOnlyByOffsetOrContent() {
    QFETCH(int, column);
    QFETCH(int, sort_column);
    // Offset and Raw are stored as shown, so their sections, and those of the comparison, can be
    // clicked.
    WindowFixture fixture({}, "[ListView]\nSortColumn=0\nShowOffset=1\nShowRawData=1\n");
    const QString other =
        WriteModel(fixture.folder / "other.bin", MakeRecord(ModelType::Aero, "OTHER"));
    fixture.dialogs.files.push_back(other);
    fixture.window->acLoadCompareExecute();
    const std::vector<std::uint32_t> offset_order = RowIds(*fixture.window);
    // In offset order, "Magic" is the second row.
    QCOMPARE(Cell(*fixture.window, 1, kContentColumn), QStringLiteral("Magic"));

    QHeaderView* header = View(*fixture.window, "lvDetailed")->header();
    QVERIFY(!header->isSectionHidden(column));
    // The click lands 5 pixels into the section, away from its edges, so it sorts instead of
    // starting a resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));

    QCOMPARE(fixture.window->Lists().sort_column(), sort_column);
    // The row order may change only when the sort column changes.
    QCOMPARE(RowIds(*fixture.window) == offset_order, sort_column == 0);
    // Nothing is written for a refused column.
    QCOMPARE(std::filesystem::exists(fixture.config.FileName()), sort_column != 0);
    QCOMPARE(fixture.config.SortColumn(), sort_column);
    // The menu item follows the new sort column.
    QCOMPARE(Item(*fixture.window, QStringLiteral("miSortByContext"))->isChecked(),
             sort_column == 3);
  }

  void storedOptionsAreAppliedWithoutStoringThemBack() {
    // Every option is stored as on, with SortColumn 0.
    WindowFixture fixture({},
                          "[ListView]\nSortColumn=0\nShowOffset=1\nShowRawData=1\n"
                          "ShowAllData=1\nShowUnknownData=1\nDifferencesOnly=1\n");
    QCOMPARE(ShownOptions(*fixture.window), (QList<int>{0, 1, 1, 1, 1, 1}));
    VerifyOptionItemsShow(*fixture.window, {0, 1, 1, 1, 1, 1});
    // With every row option on, the list holds 757 rows and begins with a section header row.
    QCOMPARE(Detailed(*fixture.window).rowCount(), 757);
    QCOMPARE(Cell(*fixture.window, 0, kContentColumn),
             QStringLiteral("----- Name,Type & Power -----"));
    QCOMPARE(VisibleSections(*View(*fixture.window, "lvDetailed")),
             (QList<int>{kOffsetColumn, kLenColumn, kContentColumn, kRawColumn, kValueColumn}));
    // Applying stored options at startup must not write the config file back.
    QVERIFY(!std::filesystem::exists(fixture.config.FileName()));
  }

  void optionItemsChangeTheListAndStoreIt_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<int>>("options");
    QTest::addColumn<int>("rows");
    // The expected lists follow the order of ShownOptions; each one differs from the defaults
    // {3,0,0,0,0,0} in exactly one position.
    const QList<int> offset{3, 1, 0, 0, 0, 0};
    const QList<int> raw{3, 0, 1, 0, 0, 0};
    const QList<int> all{3, 0, 0, 1, 0, 0};
    const QList<int> unknown{3, 0, 0, 0, 1, 0};
    const QList<int> by_offset{0, 0, 0, 0, 0, 0};
    const QList<int> differences{3, 0, 0, 0, 0, 1};
    // The column options change the sections shown, not the rows, so the count stays at 453.
    QTest::newRow("popup offset") << "miShowOffset" << offset << 453;
    QTest::newRow("menu offset") << "miMMShowOffset" << offset << 453;
    QTest::newRow("popup raw") << "miShowRawData" << raw << 453;
    QTest::newRow("menu raw") << "miMMShowRawData" << raw << 453;
    QTest::newRow("popup all") << "miShowAllData" << all << 739;
    QTest::newRow("menu all") << "miMMShowNonMatching" << all << 739;
    QTest::newRow("popup unknown") << "miShowUnknownData" << unknown << 499;
    QTest::newRow("menu unknown") << "miMMShowUnknownData" << unknown << 499;
    // Sort by offset is the one item that changes the first position, from 3 to 0.
    QTest::newRow("popup sort") << "miDVSortByOffset" << by_offset << 453;
    QTest::newRow("menu sort") << "miSortByOffset" << by_offset << 453;
    QTest::newRow("popup differences") << "miShowDifferencesOnly" << differences << 453;
    QTest::newRow("menu differences") << "miMMShowDifferencesOnly" << differences << 453;
  }

  void optionItemsChangeTheListAndStoreIt() {
    QFETCH(QString, item);
    QFETCH(QList<int>, options);
    QFETCH(int, rows);
    WindowFixture fixture;
    // The menus start out showing the default options.
    VerifyOptionItemsShow(*fixture.window, {3, 0, 0, 0, 0, 0});

    Item(*fixture.window, item)->trigger();

    QCOMPARE(ShownOptions(*fixture.window), options);
    // A single trigger both changes the window and stores the option, so the two lists match.
    QCOMPARE(StoredOptions(fixture.config), options);
    QCOMPARE(Detailed(*fixture.window).rowCount(), rows);
    VerifyOptionItemsShow(*fixture.window, options);
  }

  // The view hides what the list leaves out, follows edits of the working model, and shows
  // everything again when the option is cleared.
  void differencesOnlyHidesTheRowsNoComparisonChanges() {
    WindowFixture fixture;
    const QString model =
        WriteModel(fixture.folder / "model.bin", MakeRecord(ModelType::Heli, "M", 4));
    const QString other =
        WriteModel(fixture.folder / "other.bin", MakeRecord(ModelType::Heli, "M", 6));
    fixture.dialogs.files.push_back(model);
    fixture.window->acLoadExecute();
    ShowPage(*fixture.window, "tsDetailedList");
    const QTreeView& view = *View(*fixture.window, "lvDetailed");
    // Gives the Content of the rows the view does not hide, in model order.
    const auto shown_contents = [&] {
      QStringList contents;
      for (int r = 0; r < Detailed(*fixture.window).rowCount(); ++r) {
        if (!view.isRowHidden(r, QModelIndex()))
          contents.append(Cell(*fixture.window, r, kContentColumn));
      }
      return contents;
    };
    // Without a comparison nothing differs, and the view hides no row.
    Item(*fixture.window, QStringLiteral("miMMShowDifferencesOnly"))->trigger();
    QCOMPARE(shown_contents().size(), Detailed(*fixture.window).rowCount());

    fixture.dialogs.files.push_back(other);
    // The comparison's record is built with 6 where the loaded model has 4.
    fixture.window->acLoadCompareExecute();
    const QStringList differing = shown_contents();
    QVERIFY(differing.contains(QStringLiteral("Trim Step Elevator")));
    // A section header stays shown while one of its fields differs; a section without differing
    // fields is hidden together with its header.
    QVERIFY(differing.contains(QStringLiteral("----- Trim Step -----")));
    QVERIFY(!differing.contains(QStringLiteral("Trim Step Aileron")));
    QVERIFY(!differing.contains(QStringLiteral("----- Name,Type & Power -----")));

    // Giving the working model the comparison's value takes the row away once the list shows.
    ShowPage(*fixture.window, "tsModel");
    qobject_cast<QSpinBox*>(fixture.window->FindControl(QStringLiteral("edModelTrimStepElevator")))
        ->setValue(6);
    // The hidden rows are worked out again when the list page shows.
    ShowPage(*fixture.window, "tsDetailedList");
    QVERIFY(!shown_contents().contains(QStringLiteral("Trim Step Elevator")));
    QVERIFY(!shown_contents().contains(QStringLiteral("----- Trim Step -----")));

    // Export writes what is shown.
    const QString csv = fixture.Path("differences.csv");
    fixture.dialogs.files.push_back(csv);
    Item(*fixture.window, QStringLiteral("miDVExport"))->trigger();
    const std::string text = ReadText(csv);
    // One line for each shown row plus the header line.
    QCOMPARE(std::count(text.begin(), text.end(), '\n'), qsizetype{shown_contents().size() + 1});

    // The popup item clears the option that was set through the main menu, since both show one
    // option.
    Item(*fixture.window, QStringLiteral("miShowDifferencesOnly"))->trigger();
    QCOMPARE(shown_contents().size(), Detailed(*fixture.window).rowCount());
  }

  void compareAddsTheOtherModelTypesColumns() {
    WindowFixture fixture;
    const QString heli =
        WriteModel(fixture.folder / "heli.bin", MakeRecord(ModelType::Heli, "HELI"));
    const QString aero =
        WriteModel(fixture.folder / "aero.bin", MakeRecord(ModelType::Aero, "AERO"));
    fixture.dialogs.files.push_back(heli);
    fixture.window->acLoadExecute();
    const ModelRecord working = fixture.window->Document().Record();
    // The dialog log is cleared, so the count at the end covers only what Compare showed.
    fixture.dialogs.shown.clear();

    fixture.dialogs.files.push_back(aero);
    Item(*fixture.window, QStringLiteral("miCompare"))->trigger();

    QCOMPARE(ActivePage(*fixture.window, "pcDevo7"), QStringLiteral("tsDetailedList"));
    const QTreeView& view = *View(*fixture.window, "lvDetailed");
    // Each comparison adds two columns, raw and value, both captioned with the file's name.
    QCOMPARE(HeaderCaptions(view).mid(6), (QStringList{"aero.bin", "aero.bin"}));
    // Only the comparison's value column shows, since Raw is off by default, and it takes the
    // width of Value.
    QCOMPARE(VisibleSections(view), (QList<int>{kContentColumn, kValueColumn, 7}));
    QCOMPARE(view.header()->sectionSize(7), view.header()->sectionSize(kValueColumn));
    const int fm_switch = RowWithContent(*fixture.window, "Input FMD Switch");
    // The same byte, read with the descriptors of each record's own model type.
    QCOMPARE(Cell(*fixture.window, fm_switch, kRawColumn), QStringLiteral("0x00"));
    QCOMPARE(Cell(*fixture.window, fm_switch, 6), QStringLiteral("0x00"));
    QCOMPARE(Cell(*fixture.window, fm_switch, kValueColumn), QStringLiteral("FMD"));
    QCOMPARE(Cell(*fixture.window, fm_switch, 7), QStringLiteral("Inhibit"));
    QCOMPARE(RemoveCompareItems(*fixture.window), QStringList{"aero.bin"});
    // The open dialog is the one Load uses, starting on the file chosen last.
    QCOMPARE(fixture.dialogs.file_dialogs.back().file_name, heli);

    // Compare leaves the working document untouched: same record, same file name, not modified,
    // and no new entry in the load history.
    QVERIFY(fixture.window->Document().Record() == working);
    QCOMPARE(fixture.window->Document().FileName(), heli);
    QVERIFY(!fixture.window->Document().Modified());
    QCOMPARE(fixture.window->LoadHistory().Files(), QStringList{heli});
    QCOMPARE(static_cast<int>(fixture.dialogs.shown.size()), 1);  // the open dialog alone
  }

  void compareOfAFileThatDoesNotLoadAddsNothing() {
    WindowFixture fixture;
    fixture.dialogs.files.push_back(fixture.Path("missing.bin"));
    fixture.window->acLoadCompareExecute();

    // The failed load shows the error dialog and leaves the list at its six own columns, with no
    // comparison and the page unchanged.
    QCOMPARE(fixture.dialogs.shown.back().caption, QStringLiteral("Error loading data"));
    QCOMPARE(Detailed(*fixture.window).columnCount(), 6);
    QVERIFY(fixture.window->Lists().comparisons().empty());
    QCOMPARE(ActivePage(*fixture.window, "pcDevo7"), QStringLiteral("tsModel"));
  }

  void removeCompareDataRemovesItsOwnColumns() {
    WindowFixture fixture;
    const QString first =
        WriteModel(fixture.folder / "first.bin", MakeRecord(ModelType::Heli, "FIRST", 5));
    const QString second =
        WriteModel(fixture.folder / "a&b.bin", MakeRecord(ModelType::Heli, "SECND", 6));
    for (const QString& file : {first, second}) {
      fixture.dialogs.files.push_back(file);
      fixture.window->acLoadCompareExecute();
    }
    // A load rebuilds the rows; the comparisons are read again and keep their places.
    fixture.dialogs.files.push_back(
        WriteModel(fixture.folder / "main.bin", MakeRecord(ModelType::Heli, "MAIN")));
    fixture.window->acLoadExecute();
    // After the new main model is loaded, both comparisons keep their order and their columns.
    QCOMPARE(RemoveCompareItems(*fixture.window), (QStringList{"first.bin", "a&&b.bin"}));
    QCOMPARE(HeaderCaptions(*View(*fixture.window, "lvDetailed")).mid(6),
             (QStringList{"first.bin", "first.bin", "a&b.bin", "a&b.bin"}));

    QMenu* remove = fixture.window->findChild<QMenu*>(QStringLiteral("miRemoveCompare"));
    // The first item removes the first comparison, along with its two columns.
    remove->actions().constFirst()->trigger();

    QCOMPARE(RemoveCompareItems(*fixture.window), QStringList{"a&&b.bin"});
    QCOMPARE(HeaderCaptions(*View(*fixture.window, "lvDetailed")).mid(6),
             (QStringList{"a&b.bin", "a&b.bin"}));
    const int step = RowWithContent(*fixture.window, "Trim Step Elevator");
    // The remaining comparison moved to columns 6 and 7 and still shows its own value, 6.
    QCOMPARE(Cell(*fixture.window, step, 7), QStringLiteral("6"));

    remove->actions().constFirst()->trigger();
    QCOMPARE(Detailed(*fixture.window).columnCount(), 6);
    // aboutToShow updates the popup, and with no comparison left the remove submenu is disabled.
    emit fixture.window->List().popup()->aboutToShow();
    QVERIFY(!remove->menuAction()->isEnabled());
  }

  void exportWritesTheListAsShown() {
    WindowFixture fixture;
    const QString model =
        WriteModel(fixture.folder / "model.bin", MakeRecord(ModelType::Heli, "M"));
    fixture.dialogs.files.push_back(model);
    fixture.window->acLoadExecute();
    const QString csv = fixture.Path("model.csv");

    // Loaded while the Model page shows: the main cells are still empty.
    fixture.dialogs.files.push_back(csv);
    Item(*fixture.window, QStringLiteral("acExportToCSV"))->trigger();
    const FileDialogSetup& dialog = fixture.dialogs.file_dialogs.back();
    // The suggested name is the loaded model's name with ".csv", and the filter is given in the
    // form "caption|pattern|caption|pattern", with the first filter selected.
    QCOMPARE(dialog.file_name, QStringLiteral("model.csv"));
    QCOMPARE(dialog.filter, QStringLiteral("Comma Separated Value (*.csv)|*.csv|All (*.*)|*.*"));
    QCOMPARE(dialog.filter_index, 1);
    QCOMPARE(dialog.default_extension, QStringLiteral(".csv"));
    QVERIFY(dialog.confirm_overwrite);
    std::string text = ReadText(csv);
    // Only the visible columns are written, separated by semicolons; the Value cells are still
    // empty here.
    QVERIFY(text.starts_with("Offset;Content;Value\n0x0000 0000;----- Name,Type & Power -----;\n"));
    QVERIFY(HasLine(text, "0x0050 0080;Travel Adjust Elevator Up;"));

    ShowPage(*fixture.window, "tsDetailedList");
    fixture.dialogs.files.push_back(csv);
    Item(*fixture.window, QStringLiteral("miDVExport"))->trigger();
    text = ReadText(csv);
    QVERIFY(HasLine(text, "0x0050 0080;Travel Adjust Elevator Up;100"));
    // The file matches DetailedListCsv of the model byte for byte.
    QVERIFY(text == DetailedListCsv(Detailed(*fixture.window)));

    // The dialog keeps the name chosen last, also after another model is loaded.
    fixture.dialogs.files.push_back(
        WriteModel(fixture.folder / "other.bin", MakeRecord(ModelType::Heli, "O")));
    fixture.window->acLoadExecute();
    // No file is queued this time, so the dialog is cancelled and only its setup is recorded.
    fixture.window->acExportToCSVExecute();  // cancelled
    // The dialog offered the full path of the CSV chosen before, not a name taken from the newly
    // loaded model.
    QCOMPARE(fixture.dialogs.file_dialogs.back().file_name, csv);
  }

  void exportThatCannotWriteShowsTheSystemsMessage() {
    WindowFixture fixture;
    ShowPage(*fixture.window, "tsDetailedList");
    // The CSV text is taken before the failed export so it can be compared afterwards.
    const std::string before = DetailedListCsv(Detailed(*fixture.window));
    const QString csv = fixture.Path("no such folder/list.csv");
    fixture.dialogs.files.push_back(csv);
    fixture.window->acExportToCSVExecute();

    QCOMPARE(fixture.dialogs.file_dialogs.back().file_name, QString());  // no file to name it after
    // The error is shown with the application's caption and a message that is not empty.
    QVERIFY(fixture.dialogs.shown.back().kind == Kind::kError);
    QCOMPARE(fixture.dialogs.shown.back().caption, QStringLiteral("Trimwell"));
    QVERIFY(!fixture.dialogs.shown.back().text.isEmpty());
    QVERIFY(DetailedListCsv(Detailed(*fixture.window)) == before);
    // Export does not create the missing folder.
    QVERIFY(!std::filesystem::exists(fixture.folder / "no such folder"));
  }

  void valuesShowTheLocalesDecimalSeparator() {
    // The destructor puts the C locale back even when a QCOMPARE fails and leaves the test early,
    // so later tests don't run under German formatting.
    struct RestoreLocale {
      ~RestoreLocale() { QLocale::setDefault(QLocale::c()); }
    } restore;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    WindowFixture fixture;
    ModelRecord record = MakeRecord(ModelType::Heli, "COMMA");
    // The value is written at byte 80, then the checksum is computed again over the changed record
    // and stored at kChecksumOffset.
    SetValueAt(record, 80, 95.5);
    SetValueAt(record, kChecksumOffset, static_cast<std::int64_t>(ComputeChecksum(record)));
    fixture.dialogs.files.push_back(WriteModel(fixture.folder / "comma.bin", record));
    fixture.window->acLoadExecute();
    ShowPage(*fixture.window, "tsDetailedList");

    // Under the German locale the decimal separator is a comma.
    QCOMPARE(Cell(*fixture.window, RowWithContent(*fixture.window, "Travel Adjust Elevator Up"),
                  kValueColumn),
             QStringLiteral("95,5"));
    // A value with a sign and a unit is shown with both.
    QCOMPARE(
        Cell(*fixture.window, RowWithContent(*fixture.window, "Amplifier Power"), kValueColumn),
        QStringLiteral("+20 dB"));
  }
};

}  // namespace trimwell::testing

// QTEST_MAIN creates the application and runs every private slot in turn; the moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(trimwell::testing::ListViewTest)
#include "list_view_test.moc"
