// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BINDING_PAGE_SET_H_
#define TRIMWELL_BINDING_PAGE_SET_H_

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "core/model_record.h"
#include "core/record_history.h"
#include "pages/rules/control_access.h"
#include "pages/rules/shown_record.h"

class QObject;
class QTabWidget;
class QWidget;

namespace trimwell {

namespace rules {
class PageRules;
}

class ControlBinder;
class DeferredPage;
class WidgetControls;

// When a page set makes the controls of its pages: all at once, for whatever reads every page
// (the report, the command line, tests that walk the tree), or each page's when it is first
// shown, as a window that starts fast does; the page of the model's name and type is made at once.
enum class PageBuilding { kAll, kWhenShown };

// The editor's page tree with everything that makes it work without a window around it: the
// binder that ties its controls to the data dictionary, the rules' view of the widgets, the page
// rules and the registry of show handlers, run when a page comes into view. The window shows
// one; the report fills a private one.
class PageSet : private rules::ShowDispatcher {
 public:
  // The controls show and write records, the document's when one is given (the window's: the
  // values live in the document), else the set's own.
  explicit PageSet(PageBuilding building = PageBuilding::kAll,
                   rules::ShownRecords* records = nullptr);
  ~PageSet() override;
  PageSet(const PageSet&) = delete;
  PageSet& operator=(const PageSet&) = delete;

  // The page control "pcDevo7". A window that shows it becomes its parent; it is deleted with
  // the set all the same, before the parts that point into it.
  [[nodiscard]] QTabWidget* root() const { return root_; }
  [[nodiscard]] ControlBinder& binder() { return *binder_; }
  [[nodiscard]] const ControlBinder& binder() const { return *binder_; }
  [[nodiscard]] WidgetControls& controls() { return *controls_; }
  [[nodiscard]] rules::PageRules& rules() { return *rules_; }

  // One step of setting up the controls of a subtree, the tree as it stands when the set is bound
  // or a page built after that.
  using SetUpStep = std::function<void(QWidget& subtree)>;
  // Adds a step after those the set has and those added before; steps are added before Bind. The
  // set's own come first: the controls are bound (list names, hints, accessible names), the
  // drop-downs run their list-open rules, the controls show the shown record (the throttle-stick
  // pairs set by it) and their change events write into it and run data_changed. So a step added
  // finds the controls bound and filled, and a handler it connects to a change event runs after
  // the record holds the change.
  void AddSetUpStep(SetUpStep step);
  // Sets up the tree as it stands with every step, once; from now on, each page built is set up
  // the same way before it shows. A control's change runs data_changed in receiver's context,
  // unless its design names a handler of its own. Gives the dictionary's names no control carries.
  QStringList Bind(const std::function<void()>& data_changed, QObject* receiver);

  // Makes the controls of every page not built yet.
  void BuildAll();

  // A page's show handler, in place of the one the rules give it.
  void SetShowHandler(QWidget* page, std::function<void()> handler);
  void RunShowHandler(QWidget* page);
  // Runs each page's show handler when its page control brings it into view.
  void ConnectPageControls();

  // Shows the record: it becomes the shown record, each value as its control shows it, and goes
  // into every built control, with the throttle-stick pairs set on or off by it. No rule runs;
  // change events of the controls do run, so a caller that listens to them guards itself for the
  // time.
  void Fill(const ModelRecord& record, RecordOrigin origin);
  // The record the controls show, with magic and checksum: every change of a control is in it.
  [[nodiscard]] const ModelRecord& Store() const { return records_.Current(); }

 private:
  void RunShowHandler(rules::Control page) override;
  void PageBuilt(DeferredPage& page);
  // Runs the steps in order over subtree.
  void SetUp(QWidget& subtree);
  // Runs the rules' list-open handlers of the drop-downs inside within when their lists open.
  void ConnectListOpen(const QWidget& within);
  // Shows the shown record in the controls within, as a record of the same model goes in.
  void ShowRecordIn(const QWidget& within);

  QPointer<QTabWidget> root_;
  std::unique_ptr<rules::ShownRecords> own_records_;
  rules::ShownRecords& records_;
  std::unique_ptr<ControlBinder> binder_;
  std::unique_ptr<WidgetControls> controls_;
  std::unique_ptr<rules::PageRules> rules_;
  QHash<QWidget*, std::function<void()>> show_handlers_;
  std::vector<SetUpStep> set_up_;
  // Bind has set up the tree: a page built since is set up alone.
  bool bound_ = false;
  std::function<void()> data_changed_;
  QObject* receiver_ = nullptr;
};

}  // namespace trimwell

#endif  // TRIMWELL_BINDING_PAGE_SET_H_
