// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "binding/page_set.h"

#include <QTabWidget>

#include "binding/control_binder.h"
#include "binding/widget_controls.h"
#include "pages/combo_box.h"
#include "pages/control_factory.h"
#include "pages/page_tree.h"
#include "pages/rules/page_rules.h"

namespace trimwell {
namespace {

// Returns the root page control. With kWhenShown, every page except the name-and-type one stays a
// deferred page until something builds it.
QTabWidget* BuildTree(PageBuilding building) {
  if (building == PageBuilding::kAll) return BuildPageTree();
  QTabWidget* root = BuildDeferredPageTree();
  // The model's name and type: a start shows them, and the type decides what the rest mean.
  if (auto* start = root->findChild<DeferredPage*>(QStringLiteral("tsModelNameType"))) {
    start->Build();
  }
  return root;
}

}  // namespace

// The members are set up in the header's declaration order, and this chain depends on it. records_
// binds to the caller's records or to own_records_, which stays null when records are given.
// binder_, controls_ and rules_ each take the parts made before them.
PageSet::PageSet(PageBuilding building, rules::ShownRecords* records)
    : root_(BuildTree(building)),
      own_records_(records != nullptr ? nullptr : std::make_unique<rules::ShownRecords>()),
      records_(records != nullptr ? *records : *own_records_),
      binder_(std::make_unique<ControlBinder>(root_, records_)),
      controls_(std::make_unique<WidgetControls>(*binder_,
                                                 [this](QWidget* page) { RunShowHandler(page); })),
      rules_(std::make_unique<rules::PageRules>(*controls_, *controls_,
                                                static_cast<rules::ShowDispatcher*>(this))) {
  // Registers the rules' show handlers only for pages FindBuiltControl returns now. A page it does
  // not return gets none here, though SetShowHandler can add one.
  for (const rules::RuleBinding& binding : rules_->bindings()) {
    if (binding.event != rules::RuleEvent::kShow) continue;
    QWidget* page = binder_->FindBuiltControl(QString::fromLatin1(
        binding.control.data(), static_cast<qsizetype>(binding.control.size())));
    if (page != nullptr) show_handlers_.insert(page, binding.run);
  }
  // The last step reads data_changed_ and receiver_ when it runs, so it needs Bind to have stored
  // them. Because the change events are connected only after the fill step, filling a subtree runs
  // no data_changed for it.
  set_up_ = {
      [this](QWidget& subtree) { binder_->Bind(subtree); },
      [this](QWidget& subtree) { ConnectListOpen(subtree); },
      [this](QWidget& subtree) { ShowRecordIn(subtree); },
      [this](QWidget& subtree) { binder_->ConnectChanges(subtree, data_changed_, receiver_); },
  };
  // Pages built already, like the name-and-type page, are set up by Bind's pass over the root.
  // Only unbuilt pages need the callback.
  for (DeferredPage* page : DeferredPagesOf(*root_)) {
    if (!page->IsBuilt()) page->OnBuilt([this](DeferredPage& built) { PageBuilt(built); });
  }
}

// Goes through every list-open binding but connects only the drop-downs inside within. Each
// subtree set up therefore connects its own. With the combo box as context, the connection goes
// when the combo box is destroyed.
void PageSet::ConnectListOpen(const QWidget& within) {
  for (const rules::RuleBinding& binding : rules_->bindings()) {
    if (binding.event != rules::RuleEvent::kListOpen) continue;
    auto* combo_box = qobject_cast<ComboBox*>(binder_->FindBuiltControl(QString::fromLatin1(
        binding.control.data(), static_cast<qsizetype>(binding.control.size()))));
    if (combo_box != nullptr && (&within == combo_box || within.isAncestorOf(combo_box))) {
      QObject::connect(combo_box, &ComboBox::aboutToShowPopup, combo_box, binding.run);
    }
  }
}

void PageSet::ShowRecordIn(const QWidget& within) {
  // As a record goes in: the throttle-stick edits take "off" as well, and once the values are in
  // each pair follows its edit. Pairs elsewhere keep what they hold.
  rules_->PrepareForRecord();
  binder_->Fill(within);
  // True takes the record as one of the same model, as Fill does for RecordOrigin::kSameModel.
  rules_->RecordShown(true);
}

void PageSet::PageBuilt(DeferredPage& page) {
  // Indexing comes first so the set-up steps, which look controls up by name, find the new page's
  // controls.
  binder_->IndexPage(&page);
  // A page built before the binding is set up with the rest of the tree.
  if (bound_) SetUp(page);
}

void PageSet::SetUp(QWidget& subtree) {
  for (const SetUpStep& step : set_up_) step(subtree);
}

void PageSet::AddSetUpStep(SetUpStep step) { set_up_.push_back(std::move(step)); }

void PageSet::BuildAll() { binder_->BuildAllPages(); }

PageSet::~PageSet() {
  // The pages go before the parts that point into them.
  delete root_.data();
  rules_.reset();
  controls_.reset();
  binder_.reset();
}

QStringList PageSet::Bind(const std::function<void()>& data_changed, QObject* receiver) {
  data_changed_ = data_changed;
  receiver_ = receiver;
  // bound_ is set before SetUp, so any page built from here on is set up by PageBuilt.
  bound_ = true;
  SetUp(*root_);
  return binder_->MissingControls();
}

void PageSet::SetShowHandler(QWidget* page, std::function<void()> handler) {
  // QHash::insert replaces a handler the page already has. A null page is never a key, so a lookup
  // for null finds nothing.
  if (page != nullptr) show_handlers_.insert(page, std::move(handler));
}

void PageSet::RunShowHandler(QWidget* page) {
  const auto handler = show_handlers_.constFind(page);
  if (handler != show_handlers_.cend()) (*handler)();
}

// A control with no widget maps to null, which has no handler, so nothing runs.
void PageSet::RunShowHandler(rules::Control page) { RunShowHandler(controls_->Widget(page)); }

void PageSet::ConnectPageControls() {
  // findChildren returns only descendants, so the root is added at the front. An index of -1 gives
  // a null widget, which runs no handler.
  QList<QTabWidget*> page_controls = root_->findChildren<QTabWidget*>();
  page_controls.prepend(root_.data());
  for (QTabWidget* page_control : page_controls) {
    QObject::connect(
        page_control, &QTabWidget::currentChanged, page_control,
        [this, page_control](int index) { RunShowHandler(page_control->widget(index)); });
  }
}

// The record is shown before the controls refresh, so they read the new values. The origin only
// tells the rules whether the model stayed the same.
void PageSet::Fill(const ModelRecord& record, RecordOrigin origin) {
  records_.Show(record);
  rules_->PrepareForRecord();
  binder_->RefreshControls();
  rules_->RecordShown(origin == RecordOrigin::kSameModel);
}

}  // namespace trimwell
