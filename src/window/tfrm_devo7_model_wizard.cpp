// The window's new-model wizard and its channel map.

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "core/model_file.h"
#include "pages/rules/channel_map.h"
#include "pages/rules/page_rules.h"
#include "window/channel_map_panel.h"
#include "window/new_model_wizard.h"
#include "window/tfrm_devo7_model.h"
#include "binding/user_dialogs.h"
#include "binding/window_text_walk.h"
#include "binding/window_texts.h"

namespace trimwell {

// The wizard item goes right after New in the File menu and onto a drop-down on the New tool
// button. The channel map is docked on the right, with its show toggle in Options. run_wizard_
// holds the dialog step that acNewFromWizardExecute calls.
void TfrmDevo7Model::CreateWizardParts() {
  ac_new_from_wizard_ = new QAction(QStringLiteral("New from wizard..."), this);
  ac_new_from_wizard_->setObjectName(QStringLiteral("acNewFromWizard"));
  ac_new_from_wizard_->setIcon(ac_new_->icon());
  ac_new_from_wizard_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  connect(ac_new_from_wizard_, &QAction::triggered, this, &TfrmDevo7Model::acNewFromWizardExecute);
  if (auto* mi_file = findChild<QMenu*>(QStringLiteral("miFile"))) {
    const QList<QAction*> items = mi_file->actions();
    // With items [New, separator, Load], New is at 0, so the wizard goes before the separator. If
    // New is missing, indexOf gives -1 and the sum is 0; if New is last, the sum equals the size.
    // In both cases nullptr appends the item.
    const qsizetype after_new = items.indexOf(ac_new_) + 1;
    mi_file->insertAction(after_new > 0 && after_new < items.size() ? items[after_new] : nullptr,
                          ac_new_from_wizard_);
  }
  if (auto* tb_new = qobject_cast<QToolButton*>(tb_devo7_->widgetForAction(ac_new_))) {
    auto* menu = new QMenu(tb_new);
    menu->addAction(ac_new_from_wizard_);
    tb_new->setMenu(menu);
    tb_new->setPopupMode(QToolButton::MenuButtonPopup);
  }

  channel_map_ = new ChannelMapPanel(this);
  addDockWidget(Qt::RightDockWidgetArea, channel_map_);
  if (auto* mi_options = findChild<QMenu*>(QStringLiteral("miOptions"))) {
    QAction* toggle = channel_map_->toggleViewAction();
    toggle->setObjectName(QStringLiteral("miShowChannelMap"));
    toggle->setText(QStringLiteral("Show channel map"));
    mi_options->addAction(toggle);
  }
  run_wizard_ = [](QWidget* parent) -> std::optional<rules::ModelChoices> {
    NewModelWizard wizard(parent);
    if (wizard.exec() != QDialog::Accepted) return std::nullopt;
    return wizard.Choices();
  };
}

void TfrmDevo7Model::acNewFromWizardExecute() {
  // The wizard runs first, so the unsaved-changes question comes only after it is accepted, and
  // cancelling asks nothing.
  const std::optional<rules::ModelChoices> choices = run_wizard_(this);
  if (!choices) return;
  if (modified_ &&
      !dialogs_.Confirm(Tr(texts::kSetDefaultsCaption), Tr(texts::kSetDefaultsMessage))) {
    return;
  }
  NewFromChoices(*choices);
}

void TfrmDevo7Model::NewFromChoices(const rules::ModelChoices& choices) {
  // As New: the defaults of the type are the working record, so the chosen fields show as
  // changes not yet saved.
  SetFileName({});
  InitRecord(working_record_, choices.type);
  // The controls show the record built from the choices, while the working record holds the type's
  // defaults.
  RefreshControls(rules::BuildRecord(choices));
  DataChanged();
}

// Nothing is shown until both the panel and the rules exist.
void TfrmDevo7Model::UpdateChannelMap() {
  if (channel_map_ != nullptr && rules_ != nullptr)
    channel_map_->Show(rules::ChannelMap(rules_->channels(), &TranslatedName));
}

}  // namespace trimwell
