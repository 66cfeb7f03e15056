// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "monkey/monkey_run.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QWizard>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string_view>

#include "binding/window_text_walk.h"
#include "core/field_ranges.h"
#include "listview/detailed_list_model.h"
#include "pages/rules/channel_map.h"
#include "pages/rules/shown_record.h"
#include "pages/rules/stored_values.h"
#include "window/channel_map_panel.h"
#include "window/new_model_wizard.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

// Indexed by the MonkeyAct value in MonkeyActName, so the order of the names must follow the order
// of the enum.
constexpr std::array<const char*, kMonkeyActKindCount> kActNames = {"kLoadRandomModel",
                                                                    "kTypeValue",
                                                                    "kStepValue",
                                                                    "kChooseItem",
                                                                    "kClickBox",
                                                                    "kClickRadio",
                                                                    "kClickSwitch",
                                                                    "kTypeName",
                                                                    "kShowTab",
                                                                    "kEditCurve",
                                                                    "kUndo",
                                                                    "kRedo",
                                                                    "kNew",
                                                                    "kWizard",
                                                                    "kSetDefaults",
                                                                    "kSave",
                                                                    "kSaveAs",
                                                                    "kReload",
                                                                    "kLoadSaved",
                                                                    "kExportImportText",
                                                                    "kLoadCompare",
                                                                    "kRemoveCompare",
                                                                    "kDifferencesOnly",
                                                                    "kTakeValues",
                                                                    "kChooseLanguage"};

// A change becomes an undo step once the event that made it has run to its end.
void FinishEvent() { QCoreApplication::sendPostedEvents(); }

// Picks uniformly from 0 to count - 1; for example, Pick(random, 5) gives 0 to 4. A count of zero
// or less gives 0, so callers that index a list with the result check that the list is not empty
// first.
int Pick(std::mt19937& random, int count) {
  return count <= 0 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(random);
}

// Where two records first differ, named as the detailed list names the field.
QString FirstDifference(const ModelRecord& expected, const ModelRecord& actual) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    QString field = QStringLiteral("?");
    for (const FieldDescriptor& descriptor : DataDictionary()) {
      if (!descriptor.IsHeader() && i >= descriptor.offset &&
          i < std::size_t{descriptor.offset} + descriptor.size &&
          descriptor.AppliesTo(ModelTypeOf(expected))) {
        field = QString::fromUtf8(descriptor.name);
        break;
      }
    }
    return QStringLiteral("byte %1 (%2) is %3, expected %4")
        .arg(i)
        .arg(field)
        .arg(actual[i])
        .arg(expected[i]);
  }
  return {};
}

// Empty unless LoadModelFile reports Loaded.
std::optional<ModelRecord> ReadRecord(const QString& path) {
  ModelRecord record{};
  if (LoadModelFile(record, path.toStdString()) != LoadResult::Loaded) return std::nullopt;
  return record;
}

// The corrections the rules of a page make when it comes into view, to a record shown while
// another page was: a wing mate or V-Tail the wing cannot have is set to Inhibit.
bool RuleCorrection(const FieldDescriptor& field, const FieldValue& now) {
  static constexpr std::array<std::string_view, 6> kCorrected = {
      "cbModelWingElevatorMate", "cbModelWingAileronMate", "cbModelWingRudderMate",
      "cbModelWingFlapsMate",    "cbModelWingTwin",        "cbModelWingVTail"};
  return std::find(kCorrected.begin(), kCorrected.end(), field.control_name) != kCorrected.end() &&
         now.ToNumber() == 0;
}

// Where actual differs from expected other than by the rules' corrections; empty when nowhere.
QString DifferenceBeyondRules(const ModelRecord& expected, const ModelRecord& actual) {
  ModelRecord corrected = expected;
  for (const FieldDescriptor& field : DataDictionary()) {
    if (field.IsHeader() || !field.AppliesTo(ModelTypeOf(expected))) continue;
    const FieldValue now = GetFieldValue(actual, field.offset, field.size, field.value_type);
    if (RuleCorrection(field, now)) {
      SetFieldValue(corrected, field.offset, field.size, field.value_type, now);
    }
  }
  SetValueAt(corrected, kChecksumOffset,
             FieldValue{static_cast<std::int64_t>(ComputeChecksum(corrected))});
  return FirstDifference(corrected, actual);
}

// Quotes text values and prints numbers plainly, for failure messages.
QString FieldText(const FieldValue& value) {
  return value.IsText() ? QStringLiteral("\"%1\"").arg(QString::fromStdString(value.AsText()))
                        : QString::number(value.ToNumber());
}

// A control counts as reachable only when it is both visible and enabled.
bool Reachable(const QWidget* control) { return control->isVisible() && control->isEnabled(); }

}  // namespace

const char* MonkeyActName(MonkeyAct act) { return kActNames[static_cast<std::size_t>(act)]; }

// check_every_ sets how many steps pass between undo and redo checks. setup_ keeps the window
// options, languages and pages, for each Run.
MonkeyRun::MonkeyRun(int check_every, MonkeyWindow window)
    : check_every_(check_every), setup_(window) {}

MonkeyRun::~MonkeyRun() = default;

// When the window builds every page, its own page set is used. Otherwise a full page set is built
// once, bound with a callback that does nothing, and cached, so random model values cover controls
// the window itself may lack.
const PageSet& MonkeyRun::ReferencePages() {
  if (setup_.pages == PageBuilding::kAll) return fixture_->window->Pages();
  if (!reference_pages_) {
    reference_pages_ = std::make_unique<PageSet>(PageBuilding::kAll);
    (void)reference_pages_->Bind([] {}, nullptr);
  }
  return *reference_pages_;
}

// Gathers the record from what the controls hold, starting from an all-zero record.
ModelRecord MonkeyRun::Shown() const {
  ModelRecord record{};
  fixture_->window->StoreControls(record);
  return record;
}

// which % 3 limits save-as to three file names, so later saves overwrite earlier ones and loads
// pick among at most three files.
QString MonkeyRun::SavedPath(std::uint32_t which) const {
  return fixture_->Path(("saved" + std::to_string(which % 3) + ".dv7").c_str());
}

// Builds a fresh window, runs each action in order and checks the state after each one. On the
// first broken step it destroys the window and returns that step's index with the reason; it
// returns empty when every step passes.
std::optional<MonkeyFailure> MonkeyRun::Run(const std::vector<MonkeyAction>& actions) {
  // A German window takes its catalogue from beside the program, as an installed one does.
  const bool german = setup_.language == MonkeyLanguage::kGerman;
  // For German, the catalogue is copied into a temporary program folder and loaded from there. The
  // run stops at once if no translator comes of it.
  TempDir program;
  std::optional<ProgramTranslation> translation;
  if (german) {
    std::filesystem::create_directories(program / "languages/de");
    std::filesystem::copy_file(TRIMWELL_GERMAN_CATALOGUE, program / "languages/de/trimwell.po");
    translation.emplace(program / "trimwell", "de");
    if (translation->translator() == nullptr) qFatal("the German catalogue was not taken");
  }
  fixture_ = std::make_unique<WindowFixture>(
      QStringList{}, german ? "[Config]\nLanguage=de\n" : std::string(), setup_.pages);
  fixture_->window->activateWindow();
  (void)QTest::qWaitForWindowActive(fixture_->window.get());
  ModelDocument& document = fixture_->window->Document();
  // The connection catches only later replacements, so the record that is current now is taken
  // directly below.
  QObject::connect(&document, &ModelDocument::replaced, &document,
                   [this, &document] { replaced_record_ = document.Record(); });
  replaced_record_ = document.Record();
  // replaced_shown_ is what undoing every step must lead back to; it is renewed at each
  // replacement by NoteReplacement.
  replaced_shown_ = Shown();
  log_.clear();
  saved_files_.clear();

  for (std::size_t step = 0; step < actions.size(); ++step) {
    // Seeding each step from its own parameter makes a step's random choices depend only on that
    // action, not on earlier steps.
    random_.seed(actions[step].param);
    step_log_.clear();
    action_fault_.clear();
    fixture_->dialogs.answers.clear();
    fixture_->dialogs.files.clear();
    fixture_->dialogs.item_choices.clear();
    fixture_->editor_dialogs.curve_script = nullptr;
    fixture_->editor_dialogs.dr_expo_script = nullptr;
    (void)fixture_->dialogs.TakeShown();

    Do(actions[step]);
    FinishEvent();
    log_.push_back(step_log_);

    QString broken = action_fault_;
    // A fault found by the action comes first. Otherwise the first error dialog is reported, then
    // the result of Check.
    for (const ScriptedUserDialogs::Shown& shown : fixture_->dialogs.TakeShown()) {
      if (broken.isEmpty() && shown.kind == ScriptedUserDialogs::Kind::kError) {
        broken = QStringLiteral("error shown: ") + shown.text;
      }
    }
    if (broken.isEmpty()) broken = Check();
    const bool last = step + 1 == actions.size();
    // Undo and redo are checked every check_every_ steps and after the last one: with check_every_
    // 4, after steps 3, 7, 11 counted from 0.
    if (broken.isEmpty() && ((step + 1) % check_every_ == 0 || last)) broken = CheckUndoRedo();
    if (!broken.isEmpty()) {
      // The window is destroyed before returning, on failure as well as at the end.
      fixture_.reset();
      return MonkeyFailure{step, broken};
    }
  }
  fixture_.reset();
  return std::nullopt;
}

// Prepares scripted answers and the change tracking, runs one action, then fails the step if a
// field changed that the action did not allow.
void MonkeyRun::Do(const MonkeyAction& action) {
  ModelDocument& document = fixture_->window->Document();
  bool replaced = false;
  const QMetaObject::Connection watch = QObject::connect(
      &document, &ModelDocument::replaced, &document, [&replaced] { replaced = true; });
  // Questions ("discard the changes?") are answered Yes mostly.
  for (int i = 0; i < 3; ++i) fixture_->dialogs.answers.push_back(Pick(random_, 5) != 0);
  // A step that replaces the model, goes back in its history or sets many values at once may
  // change any field; every other step only the fields of what it edits.
  switch (action.act) {
    case MonkeyAct::kLoadRandomModel:
    case MonkeyAct::kUndo:
    case MonkeyAct::kRedo:
    case MonkeyAct::kNew:
    case MonkeyAct::kWizard:
    case MonkeyAct::kSetDefaults:
    case MonkeyAct::kReload:
    case MonkeyAct::kLoadSaved:
    case MonkeyAct::kExportImportText:
    case MonkeyAct::kTakeValues:
      // With no tracking set, UntouchedChange is skipped; otherwise there is one flag per record
      // byte, all false until AllowChangesOf marks the bytes of the edited controls.
      may_change_.reset();
      break;
    default:
      may_change_.emplace(kRecordSize, false);
      break;
  }
  const ModelRecord before = Shown();

  switch (action.act) {
    case MonkeyAct::kLoadRandomModel: {
      const auto type = Pick(random_, 2) == 0 ? ModelType::Heli : ModelType::Aero;
      // Writes a random record of the chosen type to start.dv7, using the full reference pages so
      // that every control gets a value.
      const QString path =
          WriteModel(fixture_->folder / "start.dv7",
                     RecordWithRandomControlValues(ReferencePages().binder(), type,
                                                   static_cast<unsigned>(random_()),
                                                   /*off_step=*/true));
      // push_front puts a sure Yes ahead of the random answers, so a "discard the changes?"
      // question cannot stop the load.
      fixture_->dialogs.answers.push_front(true);
      fixture_->dialogs.files.push_back(path);
      Trigger("acLoad");
      Note(QStringLiteral("load a random %1 model").arg(type == ModelType::Heli ? "heli" : "aero"));
      action_fault_ = ExpectFileShown(path);
      break;
    }
    case MonkeyAct::kTypeValue:
    case MonkeyAct::kStepValue:
    case MonkeyAct::kChooseItem:
    case MonkeyAct::kClickBox:
    case MonkeyAct::kClickRadio:
    case MonkeyAct::kClickSwitch:
    case MonkeyAct::kTypeName:
      EditControl(action.act);
      break;
    case MonkeyAct::kShowTab:
      ShowTab();
      break;
    case MonkeyAct::kEditCurve:
      EditCurve();
      break;
    case MonkeyAct::kUndo:
      Trigger("acUndo");
      Note(QStringLiteral("Undo"));
      break;
    case MonkeyAct::kRedo:
      Trigger("acRedo");
      Note(QStringLiteral("Redo"));
      break;
    case MonkeyAct::kNew:
      Trigger("acNew");
      Note(QStringLiteral("New"));
      break;
    case MonkeyAct::kWizard:
      Wizard();
      break;
    case MonkeyAct::kSetDefaults: {
      auto* button = fixture_->window->findChild<QPushButton*>(QStringLiteral("btnSetDefaults"));
      // Brings the button's page into view first, and clicks only if the button can be reached
      // there.
      ShowPagesAround(button);
      if (Reachable(button)) button->click();
      Note(QStringLiteral("Set default values"));
      break;
    }
    case MonkeyAct::kSave:
      Save(false);
      break;
    case MonkeyAct::kSaveAs:
      Save(true);
      break;
    case MonkeyAct::kReload:
      Reload();
      break;
    case MonkeyAct::kLoadSaved:
      LoadSaved();
      break;
    case MonkeyAct::kExportImportText:
      ExportImportText();
      break;
    case MonkeyAct::kLoadCompare:
      LoadCompare();
      break;
    case MonkeyAct::kRemoveCompare:
      RemoveCompare();
      break;
    case MonkeyAct::kDifferencesOnly: {
      auto* item = fixture_->window->findChild<QAction*>(QStringLiteral("miMMShowDifferencesOnly"));
      if (item != nullptr) item->trigger();
      Note(QStringLiteral("differences only %1")
               .arg(item != nullptr && item->isChecked() ? "on" : "off"));
      break;
    }
    case MonkeyAct::kTakeValues:
      TakeValues();
      break;
    case MonkeyAct::kChooseLanguage:
      ChooseLanguage();
      break;
  }
  // Posted events are handled before the signal watch is dropped, so a replacement they make is
  // still counted.
  FinishEvent();
  QObject::disconnect(watch);
  NoteReplacement(replaced);
  // Skipped when the model was replaced or the action already failed, since any field may then
  // differ.
  if (may_change_ && !replaced && action_fault_.isEmpty()) {
    action_fault_ = UntouchedChange(before, Shown());
  }
}

// Marks the bytes of every descriptor bound to this control; a control bound to several
// descriptors marks them all. Editing the model type field allows every change. For example, a
// descriptor at offset 12 with size 2 marks bytes 12 and 13.
void MonkeyRun::AllowChangesOf(const QWidget* control) {
  if (!may_change_) return;
  const ControlBinder& binder = fixture_->window->Pages().binder();
  const auto dictionary = DataDictionary();
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    if (binder.ControlByDescriptor()[i] != control) continue;
    // The model type decides what every other byte means.
    if (dictionary[i].offset == kModelTypeOffset) {
      may_change_.reset();
      return;
    }
    for (std::size_t b = 0; b < dictionary[i].size; ++b)
      (*may_change_)[dictionary[i].offset + b] = true;
  }
}

// A change of model type fails first. Then each applying field, except headers and the checksum,
// is compared as a typed value unless at least one of its bytes is marked. Rule corrections are
// tolerated, and the first other change is reported.
QString MonkeyRun::UntouchedChange(const ModelRecord& before, const ModelRecord& after) const {
  if (ModelTypeOf(before) != ModelTypeOf(after)) {
    return QStringLiteral("the model type changed, though the step did not edit it");
  }
  for (const FieldDescriptor& field : DataDictionary()) {
    if (field.IsHeader() || !field.AppliesTo(ModelTypeOf(after)) ||
        field.offset == kChecksumOffset) {
      continue;
    }
    bool allowed = false;
    for (std::size_t b = 0; b < field.size; ++b) allowed |= (*may_change_)[field.offset + b];
    if (allowed) continue;
    const FieldValue was = GetFieldValue(before, field.offset, field.size, field.value_type);
    const FieldValue now = GetFieldValue(after, field.offset, field.size, field.value_type);
    if (was == now || RuleCorrection(field, now)) continue;
    return QStringLiteral(
               "%1 changed from %2 to %3, though neither the step nor a rule that may "
               "change it touched it")
        .arg(QString::fromUtf8(field.name), FieldText(was), FieldText(now));
  }
  return {};
}

// Triggers a random Language menu item. Exactly one information dialog must follow. The configured
// language must change unless the chosen item's data already equals it. The window's texts are not
// checked.
void MonkeyRun::ChooseLanguage() {
  auto* menu = fixture_->window->findChild<QMenu*>(QStringLiteral("miLanguage"));
  if (menu == nullptr || menu->actions().isEmpty()) qFatal("no Language menu");
  QAction* item = menu->actions()[Pick(random_, static_cast<int>(menu->actions().size()))];
  const std::string configured = fixture_->config.Language();
  Note(QStringLiteral("choose the language %1").arg(item->text()));
  item->trigger();
  // The choice is kept for the next start and said so; this window's texts stay.
  const std::vector<ScriptedUserDialogs::Shown> shown = fixture_->dialogs.TakeShown();
  if (shown.size() != 1 || shown[0].kind != ScriptedUserDialogs::Kind::kInformation) {
    action_fault_ = QStringLiteral(
        "choosing a language did not say once that it takes effect at "
        "the next start");
  } else if (fixture_->config.Language() == configured &&
             item->data().toString().toStdString() != configured) {
    action_fault_ = QStringLiteral("the chosen language was not kept");
  }
}

void MonkeyRun::NoteReplacement(bool replaced) {
  if (!replaced) return;
  // The wizard's choices are one edit over the defaults: what undo leads back to is then the
  // defaults as shown, known only by undoing, so the check takes it as it finds it.
  const std::size_t steps = fixture_->window->Document().History().UndoCount();
  // After a replacement with no undo steps, the shown record becomes the target for undoing
  // everything. With undo steps, as after the wizard, the target is unknown and CheckUndoRedo
  // skips that comparison.
  replaced_shown_ = steps == 0 ? std::optional<ModelRecord>(Shown()) : std::nullopt;
}

// A missing action stops the run at once, while a disabled one is silently left untriggered.
void MonkeyRun::Trigger(const char* action) {
  QAction* item = fixture_->window->findChild<QAction*>(QLatin1String(action));
  if (item == nullptr) qFatal("no action %s", action);
  if (item->isEnabled()) item->trigger();
}

// Candidates are descriptor indexes whose control has the kind the act edits. A control bound to
// several descriptors is kept once, under its first index.
void MonkeyRun::EditControl(MonkeyAct act) {
  const auto dictionary = DataDictionary();
  const std::vector<QWidget*>& controls = fixture_->window->Pages().binder().ControlByDescriptor();
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    QWidget* control = controls[i];
    if (control == nullptr) continue;
    const ControlKind kind = ControlBinder::KindOf(control);
    const bool fits = [&] {
      switch (act) {
        case MonkeyAct::kTypeValue:
        case MonkeyAct::kStepValue:
          return kind == ControlKind::kSpinEdit || kind == ControlKind::kFloatSpinEdit;
        case MonkeyAct::kChooseItem:
          return kind == ControlKind::kComboBox;
        case MonkeyAct::kClickBox:
          return kind == ControlKind::kCheckBox;
        case MonkeyAct::kClickRadio:
          return kind == ControlKind::kRadioGroup;
        case MonkeyAct::kClickSwitch:
          return kind == ControlKind::kCheckGroup;
        case MonkeyAct::kTypeName:
          return kind == ControlKind::kEdit;
        default:
          return false;
      }
    }();
    if (fits && std::find_if(candidates.begin(), candidates.end(), [&](std::size_t c) {
                  return controls[c] == control;
                }) == candidates.end()) {
      candidates.push_back(i);
    }
  }
  if (candidates.empty()) return;
  const std::size_t index =
      candidates[static_cast<std::size_t>(Pick(random_, static_cast<int>(candidates.size())))];
  QWidget* control = controls[index];
  // The control's page is brought into view and its events are handled before reachability is
  // judged. An unreachable control is noted and left unedited.
  ShowPagesAround(control);
  FinishEvent();
  const QString name = control->objectName();
  if (!Reachable(control)) {
    Note(QStringLiteral("%1 is out of reach").arg(name));
    return;
  }
  AllowChangesOf(control);
  switch (act) {
    case MonkeyAct::kTypeValue: {
      // A double spin box gets the number formatted by its own locale with its number of decimals,
      // so a German window receives its decimal comma. Ctrl+A selects the old text, and Return
      // commits the new one.
      const FieldValue value = RandomValueFor(control, dictionary[index], random_);
      auto* spin = static_cast<QAbstractSpinBox*>(control);
      const auto* real = qobject_cast<QDoubleSpinBox*>(control);
      const QString text = real != nullptr
                               ? spin->locale().toString(value.ToNumber(), 'f', real->decimals())
                               : QString::number(static_cast<long long>(value.ToNumber()));
      spin->setFocus();
      QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(spin, text);
      QTest::keyClick(spin, Qt::Key_Return);
      Note(QStringLiteral("type %1 into %2").arg(text, name));
      break;
    }
    case MonkeyAct::kStepValue: {
      static constexpr std::array<Qt::Key, 4> kKeys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                                                       Qt::Key_PageDown};
      // One of the four keys is pressed one to three times.
      const Qt::Key key = kKeys[static_cast<std::size_t>(Pick(random_, 4))];
      const int times = 1 + Pick(random_, 3);
      control->setFocus();
      for (int i = 0; i < times; ++i) QTest::keyClick(control, key);
      Note(QStringLiteral("press %1 %2 times on %3")
               .arg(QKeySequence(key).toString())
               .arg(times)
               .arg(name));
      break;
    }
    case MonkeyAct::kChooseItem: {
      auto* combo = static_cast<QComboBox*>(control);
      // Opening the list runs its rules, which bracket the items the model cannot take now.
      combo->showPopup();
      FinishEvent();
      // Items disabled in a QStandardItemModel are skipped; with any other model every item is
      // eligible.
      const auto* items = qobject_cast<QStandardItemModel*>(combo->model());
      std::vector<int> enabled;
      for (int i = 0; i < combo->count(); ++i) {
        if (items == nullptr || items->item(i)->isEnabled()) enabled.push_back(i);
      }
      combo->hidePopup();
      if (enabled.empty()) return;
      const int item =
          enabled[static_cast<std::size_t>(Pick(random_, static_cast<int>(enabled.size())))];
      combo->setCurrentIndex(item);
      // setCurrentIndex does not emit activated, which Qt sends only on user choice, so it is
      // emitted here to run what a user's pick would.
      emit combo->activated(item);
      Note(QStringLiteral("choose %1 \"%2\" in %3").arg(item).arg(combo->itemText(item), name));
      break;
    }
    case MonkeyAct::kClickBox:
      static_cast<QCheckBox*>(control)->click();
      Note(QStringLiteral("click %1").arg(name));
      break;
    case MonkeyAct::kClickRadio: {
      auto* group = static_cast<RadioGroup*>(control);
      // The item is clicked only if reachable; the note is written either way.
      const int item = Pick(random_, group->ItemCount());
      if (Reachable(group->Item(item))) group->Item(item)->click();
      Note(QStringLiteral("click item %1 of %2").arg(item).arg(name));
      break;
    }
    case MonkeyAct::kClickSwitch: {
      auto* group = static_cast<CheckGroup*>(control);
      const int item = Pick(random_, group->ItemCount());
      if (Reachable(group->Item(item))) group->Item(item)->click();
      Note(QStringLiteral("click switch %1 of %2").arg(item).arg(name));
      break;
    }
    // No Return is pressed, unlike for spin boxes.
    case MonkeyAct::kTypeName: {
      auto* edit = static_cast<QLineEdit*>(control);
      const FieldValue value = RandomValueFor(control, dictionary[index], random_);
      const QString text = value.IsText()
                               ? QString::fromStdString(value.AsText())
                               : QString::number(static_cast<long long>(value.ToNumber()));
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(edit, text);
      Note(QStringLiteral("type \"%1\" into %2").arg(text, name));
      break;
    }
    default:
      break;
  }
}

// Picks a random visible tab widget, the root or one nested in it, then a random visible and
// enabled tab in it.
void MonkeyRun::ShowTab() {
  QTabWidget* root = fixture_->window->Pages().root();
  QList<QTabWidget*> page_controls = root->findChildren<QTabWidget*>();
  page_controls.prepend(root);
  QList<QTabWidget*> shown;
  for (QTabWidget* pages : page_controls) {
    if (pages->isVisible()) shown.append(pages);
  }
  if (shown.isEmpty()) return;
  QTabWidget* pages = shown[Pick(random_, static_cast<int>(shown.size()))];
  std::vector<int> tabs;
  for (int i = 0; i < pages->count(); ++i) {
    if (pages->isTabVisible(i) && pages->isTabEnabled(i)) tabs.push_back(i);
  }
  if (tabs.empty()) return;
  const int tab = tabs[static_cast<std::size_t>(Pick(random_, static_cast<int>(tabs.size())))];
  pages->setCurrentIndex(tab);
  Note(QStringLiteral("show tab %1").arg(pages->widget(tab)->objectName()));
}

// Buttons whose names start with "sb" open an editor dialog that a script fills in. Every bound
// control under the button's parent may change. OK is chosen two times in three.
void MonkeyRun::EditCurve() {
  QList<QToolButton*> buttons;
  for (QToolButton* button : fixture_->window->Pages().root()->findChildren<QToolButton*>()) {
    if (button->objectName().startsWith(QLatin1String("sb"))) buttons.append(button);
  }
  if (buttons.isEmpty()) return;
  QToolButton* button = buttons[Pick(random_, static_cast<int>(buttons.size()))];
  ShowPagesAround(button);
  FinishEvent();
  if (!Reachable(button)) {
    Note(QStringLiteral("%1 is out of reach").arg(button->objectName()));
    return;
  }
  // The editor changes the block the button belongs to.
  for (const QWidget* control : fixture_->window->Pages().binder().ControlByDescriptor()) {
    if (control != nullptr && button->parentWidget()->isAncestorOf(control)) {
      AllowChangesOf(control);
    }
  }
  const bool ok = Pick(random_, 3) != 0;
  // Both scripts start from this one seed, so whichever editor the button opens, its moves depend
  // only on the step's parameter.
  const unsigned inner = static_cast<unsigned>(random_());
  fixture_->editor_dialogs.curve_script = [ok, inner](TfmCurve& dialog) {
    std::mt19937 random(inner);
    for (int moves = 1 + Pick(random, 3); moves > 0; --moves) {
      const int point = Pick(random, 7);
      if (Pick(random, 4) == 0) dialog.PointCheckBox(point)->click();
      QDoubleSpinBox* edit = dialog.PointEdit(point);
      if (!edit->isEnabled()) continue;
      // Values stay on the spin box's step grid: with a minimum of -100, a maximum of 100 and a
      // step of 0.5, steps is 400, and the value is -100 + k * 0.5 for k from 0 to 400.
      const int steps = static_cast<int>((edit->maximum() - edit->minimum()) / edit->singleStep());
      edit->setValue(edit->minimum() + Pick(random, steps + 1) * edit->singleStep());
    }
    return ok;
  };
  fixture_->editor_dialogs.dr_expo_script = [ok, inner](TfmDRExpo& dialog) {
    std::mt19937 random(inner);
    for (QSpinBox* edit : {dialog.DualRateEdit(), dialog.ExpoEdit()}) {
      // Each of the two edits gets a random value from minimum to maximum, one time in two.
      if (Pick(random, 2) == 0) {
        edit->setValue(edit->minimum() + Pick(random, edit->maximum() - edit->minimum() + 1));
      }
    }
    return ok;
  };
  button->click();
  Note(QStringLiteral("edit with %1, %2").arg(button->objectName(), ok ? "OK" : "Cancel"));
}

// Replaces the window's wizard with a scripted one, then starts it. Finish is chosen three times
// in four.
void MonkeyRun::Wizard() {
  const bool finish = Pick(random_, 4) != 0;
  const unsigned inner = static_cast<unsigned>(random_());
  fixture_->window->SetWizardRunner([finish,
                                     inner](QWidget* parent) -> std::optional<rules::ModelChoices> {
    std::mt19937 random(inner);
    NewModelWizard wizard(parent);
    wizard.show();
    // Each page: a random choice in every list, box and radio item it shows.
    for (int pages = 0; pages < 6 && wizard.currentId() != NewModelWizard::kSummaryPage; ++pages) {
      QWidget* page = wizard.currentPage();
      for (QRadioButton* radio : page->findChildren<QRadioButton*>()) {
        if (Reachable(radio) && Pick(random, 2) == 0) radio->click();
      }
      for (QComboBox* combo : page->findChildren<QComboBox*>()) {
        if (!Reachable(combo)) continue;
        const auto* items = qobject_cast<QStandardItemModel*>(combo->model());
        const int item = Pick(random, combo->count());
        if (items == nullptr || items->item(item)->isEnabled()) combo->setCurrentIndex(item);
      }
      for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
        if (Reachable(box) && Pick(random, 2) == 0) box->click();
      }
      for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        if (Reachable(edit) && Pick(random, 2) == 0) QTest::keyClicks(edit, QStringLiteral("m1"));
      }
      wizard.next();
    }
    // Cancels when told to or when the summary was not reached in six pages. Choices come back
    // only from an accepted Finish.
    if (!finish || wizard.currentId() != NewModelWizard::kSummaryPage) {
      wizard.button(QWizard::CancelButton)->click();
      return std::nullopt;
    }
    wizard.button(QWizard::FinishButton)->click();
    if (wizard.result() != QDialog::Accepted) return std::nullopt;
    return wizard.Choices();
  });
  Trigger("acNewFromWizard");
  Note(QStringLiteral("wizard, %1").arg(finish ? "Finish" : "Cancel"));
}

// Reads the file back and compares it, as the page rules would show it, with the controls,
// tolerating only rule corrections. Returns empty when they match.
QString MonkeyRun::ExpectFileShown(const QString& path) {
  const std::optional<ModelRecord> file = ReadRecord(path);
  if (!file) return QStringLiteral("%1 cannot be read back").arg(path);
  // The page in view may hold rules the file was saved without (it was saved while another page
  // was in view): their corrections are the only difference allowed.
  // A value between a spin edit's steps shows rounded to its step.
  const QString difference =
      DifferenceBeyondRules(rules::RecordAsShown(*file, ModelTypeOf(*file)), Shown());
  if (difference.isEmpty()) return {};
  return QStringLiteral("%1 is shown otherwise than it holds: %2")
      .arg(QFileInfo(path).fileName(), difference);
}

// A plain save of a document with a file name gets a Yes first. Save as picks one of the three
// saved paths and lets the file dialog return it. A plain save with no file name returns
// unchecked.
void MonkeyRun::Save(bool as) {
  ModelDocument& document = fixture_->window->Document();
  const ModelRecord before = Shown();
  QString path = document.FileName();
  if (as) {
    path = SavedPath(static_cast<std::uint32_t>(random_()));
    fixture_->dialogs.files.push_back(path);
  } else {
    fixture_->dialogs.answers.push_front(true);
  }
  const bool had_file = !path.isEmpty();
  Trigger(as ? "acSaveAs" : "acSave");
  Note(QStringLiteral("%1 %2").arg(as ? "Save as" : "Save", QFileInfo(path).fileName()));
  if (!had_file) return;
  if (std::find(saved_files_.begin(), saved_files_.end(), path) == saved_files_.end()) {
    saved_files_.push_back(path);
  }
  // What was saved is what the controls held, with a valid checksum, and it is no longer a
  // change.
  const std::optional<ModelRecord> file = ReadRecord(path);
  if (!file || !ChecksumValid(*file)) {
    action_fault_ = QStringLiteral("the saved file has no valid checksum");
  } else if (*file != before) {
    action_fault_ = QStringLiteral("the saved file differs from the controls: ") +
                    FirstDifference(before, *file);
  } else if (document.Modified()) {
    action_fault_ = QStringLiteral("still modified after saving");
  }
}

void MonkeyRun::Reload() {
  const QString path = fixture_->window->Document().FileName();
  fixture_->dialogs.answers.push_front(true);
  Trigger("acReload");
  Note(QStringLiteral("Reload %1").arg(QFileInfo(path).fileName()));
  // Only a document that has a file name is checked against that file.
  if (!path.isEmpty()) action_fault_ = ExpectFileShown(path);
}

void MonkeyRun::LoadSaved() {
  if (saved_files_.empty()) return;
  const QString path =
      saved_files_[static_cast<std::size_t>(Pick(random_, static_cast<int>(saved_files_.size())))];
  fixture_->dialogs.answers.push_front(true);
  fixture_->dialogs.files.push_back(path);
  Trigger("acLoad");
  Note(QStringLiteral("Load %1").arg(QFileInfo(path).fileName()));
  action_fault_ = ExpectFileShown(path);
}

// Exports to model.yaml and imports the same file, answering Yes to the import question. The
// controls must then be unchanged byte for byte.
void MonkeyRun::ExportImportText() {
  const ModelRecord before = Shown();
  const QString path = fixture_->Path("model.yaml");
  fixture_->dialogs.files.push_back(path);
  Trigger("miExportText");
  fixture_->dialogs.answers.push_front(true);
  fixture_->dialogs.files.push_back(path);
  Trigger("miImportText");
  Note(QStringLiteral("export the text and import it"));
  const ModelRecord after = Shown();
  if (after != before) {
    action_fault_ = QStringLiteral("the imported text shows otherwise than was exported: ") +
                    FirstDifference(before, after);
  }
}

// Adds a comparison only from files this run has saved. Check later verifies the list it affects.
void MonkeyRun::LoadCompare() {
  if (saved_files_.empty()) return;
  const QString path =
      saved_files_[static_cast<std::size_t>(Pick(random_, static_cast<int>(saved_files_.size())))];
  fixture_->dialogs.files.push_back(path);
  Trigger("acLoadCompare");
  Note(QStringLiteral("compare with %1").arg(QFileInfo(path).fileName()));
}

void MonkeyRun::RemoveCompare() {
  auto* menu = fixture_->window->findChild<QMenu*>(QStringLiteral("miRemoveCompare"));
  if (menu == nullptr || menu->actions().isEmpty()) return;
  QAction* item = menu->actions()[Pick(random_, static_cast<int>(menu->actions().size()))];
  Note(QStringLiteral("remove comparison %1").arg(item->text()));
  item->trigger();
}

// Needs a comparison. Selects one to three random shown rows, possibly the same one again, builds
// the detailed list popup, and triggers one of its enabled take-values items at random.
void MonkeyRun::TakeValues() {
  TfrmDevo7Model& window = *fixture_->window;
  if (window.Lists().comparisons().empty()) return;
  ShowPagesAround(window.List().detailed_page());
  FinishEvent();
  auto* view = window.findChild<QTreeView*>(QStringLiteral("lvDetailed"));
  QAbstractItemModel* rows = view->model();
  std::vector<int> shown;
  for (int r = 0; r < rows->rowCount(); ++r) {
    if (!view->isRowHidden(r, QModelIndex())) shown.push_back(r);
  }
  if (shown.empty()) return;
  view->clearSelection();
  QStringList names;
  for (int n = 1 + Pick(random_, 3); n > 0; --n) {
    const int r = shown[static_cast<std::size_t>(Pick(random_, static_cast<int>(shown.size())))];
    view->selectionModel()->select(rows->index(r, kContentColumn),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    names.append(rows->index(r, kContentColumn).data().toString());
  }
  window.List().pmDetailedListPopup();
  QList<QAction*> items;
  for (QAction* item : window.List().popup()->actions()) {
    if (item->objectName() == QLatin1String("miDVTakeValues") && item->isEnabled()) {
      items.append(item);
    }
  }
  if (items.isEmpty()) return;
  QAction* item = items[Pick(random_, static_cast<int>(items.size()))];
  Note(QStringLiteral("%1: %2").arg(item->text(), names.join(QStringLiteral(", "))));
  item->trigger();
}

// Checks the state after a step: a valid checksum, and the modified flag equal to whether the
// controls differ from the working record. Values out of range only add detail to the message;
// they do not excuse a mismatch.
QString MonkeyRun::Check() {
  TfrmDevo7Model& window = *fixture_->window;
  const ModelDocument& document = window.Document();
  const ModelRecord shown = Shown();

  if (!ChecksumValid(shown)) return QStringLiteral("the controls give an invalid checksum");

  const bool differs = shown != document.Record();
  if (document.Modified() != differs) {
    // A value the controls could not show is the one reason besides a difference.
    QStringList beyond;
    for (const rules::StoredOutOfRange& value : rules::ValuesOutOfRange(document.Record())) {
      beyond.append(QString::fromUtf8(DataDictionary()[value.field].name) + QStringLiteral(" = ") +
                    QString::number(value.stored.ToNumber()));
    }
    return QStringLiteral("modified is %1 but the controls %2 the working record%3%4")
        .arg(document.Modified() ? "set" : "clear", differs ? "differ from" : "equal",
             differs ? QStringLiteral(": ") + FirstDifference(document.Record(), shown) : QString(),
             beyond.isEmpty()
                 ? QString()
                 : QStringLiteral("; out of range: ") + beyond.join(QStringLiteral(", ")));
  }
  // The first status field must be empty exactly when the document is unmodified.
  if (window.StatusText(0).isEmpty() == document.Modified()) {
    return QStringLiteral("the status bar does not say what modified is");
  }

  const ModelType type = ModelTypeOf(shown);
  for (const FieldDescriptor& descriptor : DataDictionary()) {
    if (descriptor.IsHeader() || !descriptor.AppliesTo(type)) continue;
    const std::optional<FieldRange> range = InputRange(descriptor);
    if (!range) continue;
    const FieldValue value =
        GetFieldValue(shown, descriptor.offset, descriptor.size, descriptor.value_type);
    // A number outside its input range passes only when the last replaced record held that same
    // value.
    if (value.IsText() || range->Contains(value.ToNumber())) continue;
    const FieldValue loaded =
        GetFieldValue(replaced_record_, descriptor.offset, descriptor.size, descriptor.value_type);
    if (!loaded.IsText() && loaded.ToNumber() == value.ToNumber()) continue;
    return QStringLiteral("%1 holds %2, outside %3, and the loaded model held %4")
        .arg(QString::fromUtf8(descriptor.name))
        .arg(value.ToNumber())
        .arg(QString::fromStdString(RangeText(*range)))
        .arg(loaded.ToNumber());
  }

  // Each channel map line must equal the line the rules compute from the shown record with
  // translated names.
  const std::vector<std::string> map = rules::ChannelMap(shown, &TranslatedName);
  for (int channel = 0; channel < rules::kChannelCount; ++channel) {
    if (window.ChannelMap()->Line(channel) != QString::fromStdString(map[channel])) {
      return QStringLiteral("channel map line %1 is \"%2\", the record's is \"%3\"")
          .arg(channel)
          .arg(window.ChannelMap()->Line(channel), QString::fromStdString(map[channel]));
    }
  }

  // The List view shows the values when it is in view.
  if (window.List().detailed_page()->isVisible()) {
    const DetailedListModel& listed = window.Lists().detailed();
    // A fresh model with the same row options, filled from the controls, gives the expected value
    // per offset. Listed rows are matched to it by offset, and header rows, with their negative
    // offset, are skipped.
    DetailedListModel expected;
    expected.Rebuild(type, window.Lists().row_options());
    expected.FillValues(shown, kRawColumn, kValueColumn);
    std::map<int, QString> values;
    for (int r = 0; r < expected.rowCount(); ++r) {
      const int offset = expected.index(r, 0).data(kOffsetRole).toInt();
      if (offset >= 0) values[offset] = expected.index(r, kValueColumn).data().toString();
    }
    for (int r = 0; r < listed.rowCount(); ++r) {
      const int offset = listed.index(r, 0).data(kOffsetRole).toInt();
      const auto value = values.find(offset);
      if (offset < 0 || value == values.end()) continue;
      const QString cell = listed.index(r, kValueColumn).data().toString();
      if (cell != value->second) {
        return QStringLiteral("the List view shows %1 = \"%2\", the controls hold \"%3\"")
            .arg(listed.index(r, kContentColumn).data().toString(), cell, value->second);
      }
    }
  }
  return {};
}

// Undoes every step, compares the result with replaced_shown_ when it is known, and checks that
// state. It then redoes the same number of steps and requires the record, the modified flag and
// the redo count to be as before. For example, 2 undo steps and 1 redo step give 3 redo steps
// after undoing and 1 again after redoing.
QString MonkeyRun::CheckUndoRedo() {
  TfrmDevo7Model& window = *fixture_->window;
  const ModelDocument& document = window.Document();
  const ModelRecord now = Shown();
  const bool modified = document.Modified();
  const std::size_t steps = document.History().UndoCount();
  const std::size_t redo_steps = document.History().RedoCount();
  for (std::size_t i = 0; i < steps; ++i) {
    Trigger("acUndo");
    FinishEvent();
  }
  // The page in view runs its rules on the state undo puts back, so a correction they made when
  // the page came into view stays.
  const ModelRecord first = Shown();
  if (replaced_shown_) {
    if (const QString difference = DifferenceBeyondRules(*replaced_shown_, first);
        !difference.isEmpty()) {
      return QStringLiteral("undoing %1 steps does not give back the replacement: %2")
          .arg(steps)
          .arg(difference);
    }
  }
  if (QString broken = Check(); !broken.isEmpty()) {
    return QStringLiteral("after undoing every step: ") + broken;
  }
  for (std::size_t i = 0; i < steps; ++i) {
    Trigger("acRedo");
    FinishEvent();
  }
  const ModelRecord again = Shown();
  // The record must come back exactly: redo restores what was shown, with no rule tolerance.
  if (again != now) {
    return QStringLiteral("redoing %1 steps does not give back the record: %2")
        .arg(steps)
        .arg(FirstDifference(now, again));
  }
  if (document.Modified() != modified || document.History().RedoCount() != redo_steps) {
    return QStringLiteral("undo and redo of every step change the modified state or the redo list");
  }
  return {};
}

}  // namespace trimwell::testing
