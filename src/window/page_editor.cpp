// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/page_editor.h"

#include <QAbstractButton>
#include <QComboBox>

#include "binding/control_binder.h"
#include "binding/page_set.h"
#include "binding/widget_controls.h"
#include "editors/editor_opener.h"
#include "pages/check_group.h"
#include "pages/control_factory.h"
#include "pages/rules/page_rules.h"

namespace trimwell {
namespace {

// Holds a flag set for as long as it lives, also when what it guards throws.
class FlagSetter {
 public:
  explicit FlagSetter(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~FlagSetter() { flag_ = was_; }
  FlagSetter(const FlagSetter&) = delete;
  FlagSetter& operator=(const FlagSetter&) = delete;

 private:
  bool& flag_;
  const bool was_;
};

}  // namespace

PageEditor::PageEditor(PageSet& pages, ModelDocument& document, EditorDialogs& editor_dialogs,
                       QObject* parent)
    : QObject(parent),
      pages_(pages),
      document_(document),
      editor_opener_(std::make_unique<EditorOpener>(
          [&pages](const QString& name) { return pages.binder().FindControl(name); },
          editor_dialogs)) {}

PageEditor::~PageEditor() = default;

QStringList PageEditor::InitControls() {
  return pages_.Bind([this] { DataChanged(); }, this);
}

void PageEditor::ConnectDesignedHandlers(const QWidget& within) {
  const QList<QWidget*> widgets = within.findChildren<QWidget*>();
  for (QWidget* control : widgets) {
    std::function<void()> handler;
    switch (DesignedHandlerOf(control)) {
      case DesignedHandler::kDataChanged:
        handler = [this] { DataChanged(); };
        break;
      case DesignedHandler::kDataChangedImmediateRefresh:
        handler = [this] { DataChangedImmediateRefresh(); };
        break;
      case DesignedHandler::kComboboxDataChangedInhibitTest:
        if (auto* combo_box = qobject_cast<QComboBox*>(control)) {
          handler = [this, combo_box] { ComboboxDataChangedInhibitTest(combo_box); };
        }
        break;
      case DesignedHandler::kSwitchAlwaysOnItemClick:
        if (auto* group = qobject_cast<CheckGroup*>(control)) {
          connect(group, &CheckGroup::itemClicked, this,
                  [this, group](int index) { cgSwitchAlwaysOnItemClick(group, index); });
        }
        break;
      case DesignedHandler::kModelWingTypeChange:
        handler = [this] { cbModelWingTypeChange(); };
        break;
      case DesignedHandler::kTimerTimeChange:
        handler = [this] { edFunctionTimerTimeChange(); };
        break;
      case DesignedHandler::kModelNameTypeClick:
        handler = [this] { rgModelNameTypeClick(); };
        break;
      case DesignedHandler::kCurveEditor:
      case DesignedHandler::kBalanceEditor:
      case DesignedHandler::kDrExpEditor:
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
          connect(button, &QAbstractButton::clicked, this,
                  [this, button] { (void)editor_opener_->OpenEditorOf(button); });
        }
        break;
      case DesignedHandler::kNone:
        break;
    }
    if (handler) ControlBinder::ConnectChange(control, this, std::move(handler));
  }
}

RecordView::Shown PageEditor::ShowRecord(const ModelRecord& record, RecordOrigin origin) {
  const FlagSetter refreshing(refreshing_);
  emit modelTypeShowing(ModelTypeOf(record), true);
  ModelRecord filled{};
  {
    const FlagSetter filling(filling_);
    pages_.Fill(record, origin);
    filled = pages_.Store();
  }
  ModelTypeShown(pages_.binder().ControlsModelType());
  RefreshActivePage();
  // The rules of the page in view may have had to change a value of the record (a mate that
  // the wing cannot have).
  Shown shown{pages_.Store(), false};
  shown.changed_by_rules = shown.record != filled;
  emit controlsChanged();
  return shown;
}

void PageEditor::EditRecord(const ModelRecord& record, const QObject* source) {
  {
    const FlagSetter refreshing(refreshing_);
    {
      const FlagSetter filling(filling_);
      pages_.Fill(record, RecordOrigin::kSameModel);
    }
    RefreshActivePage();
  }
  // A step of its own: neither merged into the edit before it nor into the next one.
  document_.EndStep();
  document_.NoteEdit(pages_.Store(), source);
  document_.EndStep();
  emit controlsChanged();
}

void PageEditor::RefreshActivePage() {
  if (filling_ || running_rules_) return;
  const FlagSetter running(running_rules_);
  pages_.RunShowHandler(pages_.root()->currentWidget());
}

void PageEditor::ModelTypeShown(ModelType model_type) {
  if (accessible_names_type_ == model_type) return;
  accessible_names_type_ = model_type;
  pages_.binder().UpdateAccessibleNames(model_type);
}

void PageEditor::DataChanged() {
  if (refreshing_) return;
  document_.NoteEdit(pages_.Store(), sender());
  emit controlsChanged();
}

void PageEditor::DataChangedImmediateRefresh() {
  if (filling_) return;
  RefreshActivePage();
  DataChanged();
}

void PageEditor::ComboboxDataChangedInhibitTest(QComboBox* combo_box) {
  if (filling_) return;
  // Only a choice the user makes is undone; a record's choice stays, shown in brackets.
  if (!refreshing_) {
    // What can be chosen is worked out afresh, so the test never rests on old markers.
    if (!pages_.rules().UpdateAvailability(pages_.controls().ControlOf(combo_box))) {
      RefreshActivePage();
    }
    const int index = combo_box->currentIndex();
    if (index >= 0 && combo_box->itemData(index).toInt() == -1) {
      for (int i = 0; i < combo_box->count(); ++i) {
        if (combo_box->itemData(i).toInt() != -1) {
          // Setting the index runs this handler again for the new item, which refreshes.
          combo_box->setCurrentIndex(i);
          return;
        }
      }
    }
  }
  DataChangedImmediateRefresh();
}

void PageEditor::cgSwitchAlwaysOnItemClick(CheckGroup* group, int index) {
  pages_.rules().SwitchAlwaysOnItemClick(pages_.controls().Find(group->objectName().toStdString()),
                                         index);
  DataChanged();
}

void PageEditor::cbModelWingTypeChange() {
  if (filling_) return;
  pages_.rules().cbModelWingTypeChange();
  RefreshActivePage();
  DataChanged();
}

void PageEditor::edFunctionTimerTimeChange() {
  if (filling_) return;
  pages_.rules().function().tsFunctionTimerShow();
  DataChanged();
}

void PageEditor::rgModelNameTypeClick() {
  if (filling_) return;
  DataChangedImmediateRefresh();
  const ModelType model_type = pages_.binder().ControlsModelType();
  ModelTypeShown(model_type);
  // A record being shown has had the lists rebuilt for its own type already.
  if (!refreshing_) emit modelTypeShowing(model_type, false);
}

}  // namespace trimwell
