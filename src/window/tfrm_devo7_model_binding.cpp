// The binding engine: controls found by the names the data dictionary gives, values moved
// between a record and the controls, and the handlers that keep the modified state.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/value_codec.h"
#include "pages/check_group.h"
#include "pages/control_factory.h"
#include "pages/radio_group.h"
#include "window/tfrm_devo7_model.h"
#include "window/user_dialogs.h"
#include "window/window_texts.h"

namespace trimwell {
namespace {

// Property name under which a combo box keeps an index it has no item for. GetControlValue returns
// it while the box shows no item, and SetControlValue clears it once an index fits the list.
constexpr char kStoredIndexProperty[] = "storedIndex";

// Holds a flag set for as long as it lives, also when what it guards throws.
class FlagSetter {
 public:
  explicit FlagSetter(bool& flag) : flag_(flag) { flag_ = true; }
  // Resets to false rather than to the earlier value, so it suits a flag that is false whenever no
  // setter is alive.
  ~FlagSetter() { flag_ = false; }
  FlagSetter(const FlagSetter&) = delete;
  FlagSetter& operator=(const FlagSetter&) = delete;

 private:
  bool& flag_;
};

// An empty optional counts as 0, so a missing group gives Heli. The number 0 gives Heli and any
// other number (1, 2, -1) gives Aero.
ModelType ModelTypeOfIndex(const std::optional<FieldValue>& index) {
  return index.value_or(FieldValue{0}).ToNumber() == 0 ? ModelType::Heli : ModelType::Aero;
}

int ToIndex(const FieldValue& value) {
  // The rounded number is clamped to the int range before the cast, because casting a double
  // outside that range is undefined; for example 1e12 becomes 2147483647.
  const double number = RoundHalfEven(value.ToNumber());
  return static_cast<int>(std::clamp(number, double{std::numeric_limits<int>::min()},
                                     double{std::numeric_limits<int>::max()}));
}

// What a name field holds up to its first zero byte, one character per byte.
QString TextOfBytes(const std::string& bytes) {
  // find gives npos when there is no zero byte, and substr with npos keeps the whole string; for
  // example bytes "AB\0C" show as "AB".
  const std::size_t end = bytes.find('\0');
  const std::string shown = bytes.substr(0, end);
  // fromLatin1 maps each byte to the character with the same code, so the shown text is exactly as
  // long as the kept bytes.
  return QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()));
}

// A control's limits never exceed what its field can hold, so every value the user can set is
// read back unchanged after a save.
template <typename SpinBox>
void KeepWithinField(SpinBox* edit, ValueType type) {
  // Text fields have no numeric range, so their controls keep the limits they were designed with.
  if (type == ValueType::Text) return;
  const ValueRange range = DecodedRange(type);
  // This only narrows: a control designed as 0..1000 on a field that holds 0..255 ends up 0..255,
  // while design limits tighter than the field stay as they are.
  edit->setRange(std::max<double>(edit->minimum(), range.minimum),
                 std::min<double>(edit->maximum(), range.maximum));
}

}  // namespace

// The first cast that matches decides the kind. Null and any unrecognised widget give kNone, which
// every caller treats as having no bound control.
TfrmDevo7Model::ControlKind TfrmDevo7Model::KindOf(const QWidget* control) {
  if (control == nullptr) return ControlKind::kNone;
  if (qobject_cast<const QDoubleSpinBox*>(control)) return ControlKind::kFloatSpinEdit;
  if (qobject_cast<const QSpinBox*>(control)) return ControlKind::kSpinEdit;
  if (qobject_cast<const QCheckBox*>(control)) return ControlKind::kCheckBox;
  if (qobject_cast<const RadioGroup*>(control)) return ControlKind::kRadioGroup;
  if (qobject_cast<const QComboBox*>(control)) return ControlKind::kComboBox;
  if (qobject_cast<const QLineEdit*>(control)) return ControlKind::kEdit;
  if (qobject_cast<const CheckGroup*>(control)) return ControlKind::kCheckGroup;
  return ControlKind::kNone;
}

// Numeric kinds give a number, edits give their bytes, and kNone gives nullopt, which
// StoreControls replaces by the field's default.
std::optional<FieldValue> TfrmDevo7Model::GetControlValue(const QWidget* control) {
  switch (KindOf(control)) {
    case ControlKind::kFloatSpinEdit:
      return static_cast<const QDoubleSpinBox*>(control)->value();
    case ControlKind::kSpinEdit:
      return static_cast<double>(static_cast<const QSpinBox*>(control)->value());
    case ControlKind::kCheckBox:
      // A check box reads as exactly 1 or 0, matching SetControlValue, which checks the box only
      // for the value 1.
      return static_cast<const QCheckBox*>(control)->isChecked() ? 1 : 0;
    case ControlKind::kRadioGroup:
      return static_cast<const RadioGroup*>(control)->ItemIndex();
    case ControlKind::kComboBox: {
      const auto* combo_box = static_cast<const QComboBox*>(control);
      const QVariant stored = combo_box->property(kStoredIndexProperty);
      // With no current item, a stored out-of-list index is returned so it survives a load and
      // save; without a stored index this returns -1.
      if (combo_box->currentIndex() < 0 && stored.isValid()) return stored.toInt();
      return combo_box->currentIndex();
    }
    case ControlKind::kEdit:
      // Converted back to single bytes so the text mirrors TextOfBytes, which built it one
      // character per byte.
      return static_cast<const QLineEdit*>(control)->text().toLatin1().toStdString();
    case ControlKind::kCheckGroup:
      return static_cast<const CheckGroup*>(control)->Bits();
    case ControlKind::kNone:
      break;
  }
  return std::nullopt;
}

void TfrmDevo7Model::SetControlValue(QWidget* control, const FieldValue& value) {
  switch (KindOf(control)) {
    case ControlKind::kFloatSpinEdit:
      static_cast<QDoubleSpinBox*>(control)->setValue(value.ToNumber());
      break;
    case ControlKind::kSpinEdit:
      static_cast<QSpinBox*>(control)->setValue(ToIndex(value));
      break;
    case ControlKind::kCheckBox:
      // Only the value 1 checks the box; 0, 2 or 0.5 all leave it unchecked.
      static_cast<QCheckBox*>(control)->setChecked(value.ToNumber() == 1);
      break;
    case ControlKind::kRadioGroup:
      static_cast<RadioGroup*>(control)->SetItemIndex(ToIndex(value));
      break;
    case ControlKind::kComboBox: {
      auto* combo_box = static_cast<QComboBox*>(control);
      const int index = ToIndex(value);
      // An index the list has no item for is kept, so storing the control gives it back.
      if (index >= 0 && index < combo_box->count()) {
        // The stale stored index is dropped so GetControlValue reads the visible item again. For
        // example, with 3 items the value 5 sets the property to 5 and shows no item, and reading
        // the control gives 5.
        combo_box->setProperty(kStoredIndexProperty, QVariant());
        combo_box->setCurrentIndex(index);
      } else {
        combo_box->setProperty(kStoredIndexProperty, index);
        combo_box->setCurrentIndex(-1);
      }
      break;
    }
    case ControlKind::kEdit:
      // Text fields show up to their first zero byte; numbers bound to an edit are formatted by
      // ValueText.
      static_cast<QLineEdit*>(control)->setText(
          value.IsText() ? TextOfBytes(value.AsText()) : QString::fromStdString(ValueText(value)));
      break;
    case ControlKind::kCheckGroup:
      static_cast<CheckGroup*>(control)->SetBits(ToIndex(value));
      break;
    case ControlKind::kNone:
      break;
  }
}

// Must run once the widgets exist and before InitControls, whose lookups go through FindControl
// and so read this index.
void TfrmDevo7Model::BuildControlIndex() {
  controls_by_name_.clear();
  const QList<QWidget*> widgets = findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    const QString name = widget->objectName();
    // Unnamed widgets cannot be found by the dictionary, so they are not indexed.
    if (name.isEmpty()) continue;
    const QString key = name.toLower();
    // Keys are lower case, so lookups ignore case; when two widgets share a name, the first one in
    // findChildren order is kept.
    if (!controls_by_name_.contains(key)) controls_by_name_.insert(key, widget);
  }
  rg_model_name_type_ = FindControl(QStringLiteral("rgModelNameType"));
  name_edit_ = FindControl(QStringLiteral("edModelNameTypeName"));
  fix_id_edit_ = FindControl(QStringLiteral("edFunctionFixIdId"));
  for (QWidget* edit : {name_edit_, fix_id_edit_}) {
    // Only these two edits get the key filter; eventFilter drops keys they must not take.
    if (edit != nullptr) edit->installEventFilter(this);
  }
}

QWidget* TfrmDevo7Model::FindControl(const QString& name) const {
  // Gives nullptr for an unknown name, so callers test the result before using it.
  return controls_by_name_.value(name.toLower(), nullptr);
}

void TfrmDevo7Model::SetControlEnabledByName(const QString& name, bool enabled) {
  if (QWidget* control = FindControl(name)) control->setEnabled(enabled);
}

// Fills two vectors indexed like the dictionary, so RefreshControls and StoreControls can go from
// descriptor i straight to its control and kind without name lookups.
void TfrmDevo7Model::InitControls() {
  const std::span<const FieldDescriptor> dictionary = DataDictionary();
  control_by_descriptor_.assign(dictionary.size(), nullptr);
  kind_by_descriptor_.assign(dictionary.size(), ControlKind::kNone);
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& descriptor = dictionary[i];
    // Headers and descriptors without a control name keep a null entry and are never shown or read
    // from a control.
    if (descriptor.control_name.empty() || descriptor.IsHeader()) continue;
    const QString name = QString::fromStdString(descriptor.control_name);
    QWidget* control = FindControl(name);
    const ControlKind kind = KindOf(control);
    if (kind == ControlKind::kNone) {
      // A named control that cannot be found or has no known kind is reported and left null. Its
      // field is then not shown, and StoreControls writes its default.
      dialogs_.ShowError(QStringLiteral("InitControls"),
                         FormatText(QStringLiteral("missing control \"%s\""), name));
      continue;
    }
    control_by_descriptor_[i] = control;
    kind_by_descriptor_[i] = kind;
    // Several descriptors may share one control; limits and handlers are applied once, so
    // DataChanged is not connected twice to the same signal.
    if (std::find(set_up_controls_.begin(), set_up_controls_.end(), control) !=
        set_up_controls_.end()) {
      continue;
    }
    set_up_controls_.push_back(control);
    if (kind == ControlKind::kSpinEdit) {
      // Limits are narrowed before SetUpBoundControl so the range hint it builds shows the
      // narrowed limits.
      KeepWithinField(static_cast<QSpinBox*>(control), descriptor.value_type);
    } else if (kind == ControlKind::kFloatSpinEdit) {
      KeepWithinField(static_cast<QDoubleSpinBox*>(control), descriptor.value_type);
    }
    SetUpBoundControl(control, kind);
  }
}

void TfrmDevo7Model::SetUpBoundControl(QWidget* control, ControlKind kind) {
  // The default handler is skipped for controls with a designed handler, which
  // ConnectDesignedHandlers connects, so no control runs both.
  if (DesignedHandlerOf(control) == DesignedHandler::kNone) ConnectDefaultHandler(control, kind);
  if (kind == ControlKind::kSpinEdit) {
    const auto* edit = static_cast<const QSpinBox*>(control);
    // The hint shows the control's range, for example "0..255"; float edits show one decimal, as
    // in "-100.0..100.0".
    SetControlHint(control,
                   FormatText(Tr(texts::kHintRange),
                              QString::asprintf("%d..%d", edit->minimum(), edit->maximum())));
  } else if (kind == ControlKind::kFloatSpinEdit) {
    const auto* edit = static_cast<const QDoubleSpinBox*>(control);
    SetControlHint(control,
                   FormatText(Tr(texts::kHintRange),
                              QString::asprintf("%0.1f..%0.1f", edit->minimum(), edit->maximum())));
  }
  // Only controls with a hint are filtered, so focus in and out shows and hides it in the status
  // bar.
  if (!ControlHint(control).isEmpty()) control->installEventFilter(this);
}

void TfrmDevo7Model::ConnectDefaultHandler(QWidget* control, ControlKind kind) {
  // Each kind's change signal is tied to DataChanged; the signal's argument is dropped because the
  // slot takes none. Check groups react only to itemClicked.
  switch (kind) {
    case ControlKind::kFloatSpinEdit:
      connect(static_cast<QDoubleSpinBox*>(control), &QDoubleSpinBox::valueChanged, this,
              &TfrmDevo7Model::DataChanged);
      break;
    case ControlKind::kSpinEdit:
      connect(static_cast<QSpinBox*>(control), &QSpinBox::valueChanged, this,
              &TfrmDevo7Model::DataChanged);
      break;
    case ControlKind::kCheckBox:
      connect(static_cast<QCheckBox*>(control), &QCheckBox::toggled, this,
              &TfrmDevo7Model::DataChanged);
      break;
    case ControlKind::kRadioGroup:
      connect(static_cast<RadioGroup*>(control), &RadioGroup::itemIndexChanged, this,
              &TfrmDevo7Model::DataChanged);
      break;
    case ControlKind::kComboBox:
      connect(static_cast<QComboBox*>(control), &QComboBox::currentIndexChanged, this,
              &TfrmDevo7Model::DataChanged);
      break;
    case ControlKind::kEdit:
      connect(static_cast<QLineEdit*>(control), &QLineEdit::textChanged, this,
              &TfrmDevo7Model::DataChanged);
      break;
    case ControlKind::kCheckGroup:
      connect(static_cast<CheckGroup*>(control), &CheckGroup::itemClicked, this,
              &TfrmDevo7Model::DataChangedCheckGroup);
      break;
    case ControlKind::kNone:
      break;
  }
}

// Scans every child, not only bound ones, because a designed handler may sit on a control that has
// no field.
void TfrmDevo7Model::ConnectDesignedHandlers() {
  const QList<QWidget*> widgets = findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    if (DesignedHandlerOf(widget) != DesignedHandler::kNone) ConnectDesignedHandler(widget);
  }
}

void TfrmDevo7Model::ConnectDesignedHandler(QWidget* control) {
  std::function<void()> handler;
  // Builds one handler taking no arguments and then connects it below to whatever change signal
  // the control's type has.
  switch (DesignedHandlerOf(control)) {
    case DesignedHandler::kDataChanged:
      handler = [this] { DataChanged(); };
      break;
    case DesignedHandler::kDataChangedImmediateRefresh:
      handler = [this] { DataChangedImmediateRefresh(); };
      break;
    case DesignedHandler::kComboboxDataChangedInhibitTest:
      // On anything but a combo box the handler stays empty, and the check after the switch
      // returns without connecting.
      if (auto* combo_box = qobject_cast<QComboBox*>(control)) {
        handler = [this, combo_box] { ComboboxDataChangedInhibitTest(combo_box); };
      }
      break;
    case DesignedHandler::kSwitchAlwaysOnItemClick:
      if (auto* group = qobject_cast<CheckGroup*>(control)) {
        // This handler needs the clicked index, which the shared connection code below drops, so
        // it connects directly and returns.
        connect(group, &CheckGroup::itemClicked, this,
                [this, group](int index) { cgSwitchAlwaysOnItemClick(group, index); });
      }
      return;
    case DesignedHandler::kModelWingTypeChange:
      handler = [this] { cbModelWingTypeChange(); };
      break;
    case DesignedHandler::kModelNameTypeClick:
      handler = [this] { rgModelNameTypeClick(); };
      break;
    // The curve and D/R editors are opened by handlers of their own dialogs.
    case DesignedHandler::kCurveEditor:
    case DesignedHandler::kBalanceEditor:
    case DesignedHandler::kDrExpEditor:
    case DesignedHandler::kNone:
      return;
  }
  if (!handler) return;
  if (auto* spin_edit = qobject_cast<QSpinBox*>(control)) {
    connect(spin_edit, &QSpinBox::valueChanged, this, handler);
  } else if (auto* float_edit = qobject_cast<QDoubleSpinBox*>(control)) {
    connect(float_edit, &QDoubleSpinBox::valueChanged, this, handler);
  } else if (auto* check_box = qobject_cast<QCheckBox*>(control)) {
    connect(check_box, &QCheckBox::toggled, this, handler);
  } else if (auto* combo_box = qobject_cast<QComboBox*>(control)) {
    connect(combo_box, &QComboBox::currentIndexChanged, this, handler);
  } else if (auto* radio_group = qobject_cast<RadioGroup*>(control)) {
    connect(radio_group, &RadioGroup::itemIndexChanged, this, handler);
  } else if (auto* check_group = qobject_cast<CheckGroup*>(control)) {
    connect(check_group, &CheckGroup::itemClicked, this, handler);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    connect(edit, &QLineEdit::textChanged, this, handler);
  }
}

void TfrmDevo7Model::RefreshControls(const ModelRecord& record) {
  // Works on its own copy, so the values shown stay those of the record as passed, even if code
  // run by the refresh changes the caller's record.
  const ModelRecord copy = record;
  // While set, DataChanged returns at once, so the value signals fired by each SetControlValue do
  // not rebuild a scratch record per control.
  const FlagSetter refreshing(refreshing_);
  try {
    // The lists are rebuilt for the incoming record's model type before any control changes.
    lists_->RebuildRawList();
    lists_->RebuildDetailedList(ModelTypeOf(copy));
    {
      const FlagSetter filling(filling_controls_);
      const std::span<const FieldDescriptor> dictionary = DataDictionary();
      for (std::size_t i = 0; i < dictionary.size(); ++i) {
        // Before InitControls has run, the vector is empty and no control is filled.
        QWidget* control = control_by_descriptor_.empty() ? nullptr : control_by_descriptor_[i];
        if (control == nullptr) continue;
        const FieldDescriptor& descriptor = dictionary[i];
        SetControlValue(control, GetFieldValue(copy, descriptor.offset, descriptor.size,
                                               descriptor.value_type));
      }
    }
    // The rules of the page in view run on the new values, and only then is the modified state
    // cleared.
    RefreshActivePage();
    SetModified(false);
  } catch (const std::exception& error) {
    ShowGeneralError(QString::fromStdString(error.what()));
  }
}

void TfrmDevo7Model::ShowGeneralError(const QString& text) {
  dialogs_.ShowError(QStringLiteral("Trimwell"), text);
}

void TfrmDevo7Model::StoreControls(ModelRecord& record) const {
  // The model type is read first because each descriptor applies to one type or both, and fields
  // of the other type are not written.
  const ModelType model_type = ModelTypeOfIndex(GetControlValue(rg_model_name_type_));
  // Every byte that no written field covers keeps this fill, so two stores of the same controls
  // give equal records, which DataChanged relies on.
  record.fill(0x55);
  const std::span<const FieldDescriptor> dictionary = DataDictionary();
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& descriptor = dictionary[i];
    if (!descriptor.AppliesTo(model_type) || descriptor.IsHeader()) continue;
    const QWidget* control = control_by_descriptor_.empty() ? nullptr : control_by_descriptor_[i];
    const std::optional<FieldValue> value = GetControlValue(control);
    try {
      SetFieldValue(record, descriptor.offset, descriptor.size, descriptor.value_type,
                    value.value_or(FieldValue{static_cast<double>(descriptor.default_value)}));
    } catch (const ValueConversionError&) {
      // An emptied number edit: the field falls back to its default rather than failing a save.
      SetFieldValue(record, descriptor.offset, descriptor.size, descriptor.value_type,
                    FieldValue{static_cast<double>(descriptor.default_value)});
    }
  }
  // The marker is written after all fields, so it wins over any field touching those bytes, and
  // the checksum is taken last, over everything before it.
  SetValueAt(record, kMagicOffset, FieldValue{"DV07"});
  SetValueAt(record, kChecksumOffset,
             FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
}

// Modified means the controls, stored afresh, differ from the working record, so setting a value
// back to its loaded value clears the modified state again.
void TfrmDevo7Model::DataChanged() {
  if (refreshing_) return;
  ModelRecord scratch;
  StoreControls(scratch);
  SetModified(scratch != working_record_);
}

// Check-group clicks reach the same comparison as every other control.
void TfrmDevo7Model::DataChangedCheckGroup() { DataChanged(); }

void TfrmDevo7Model::DataChangedImmediateRefresh() {
  // The active page's rules run first, so the modified state is computed from the controls as the
  // rules left them.
  RefreshActivePage();
  DataChanged();
}

// Items whose data is -1 cannot stay chosen. For example, with item data [0, -1, 2], choosing item
// 1 moves the box to item 0.
void TfrmDevo7Model::ComboboxDataChangedInhibitTest(QComboBox* combo_box) {
  const int index = combo_box->currentIndex();
  // If no item is chosen, or every item is -1, the choice stays and the page refreshes.
  if (index >= 0 && combo_box->itemData(index).toInt() == -1) {
    for (int i = 0; i < combo_box->count(); ++i) {
      if (combo_box->itemData(i).toInt() != -1) {
        // Setting the index runs this handler again for the new item, which refreshes.
        combo_box->setCurrentIndex(i);
        return;
      }
    }
  }
  DataChangedImmediateRefresh();
}

// Item 0 is exclusive. Clicking it unchecks all others, and clicking any other item leaves item 0
// checked exactly when no other item is; for example, unchecking the last checked switch re-checks
// item 0.
void TfrmDevo7Model::cgSwitchAlwaysOnItemClick(CheckGroup* group, int index) {
  if (index == 0) {
    for (int i = 1; i < group->ItemCount(); ++i) group->SetChecked(i, false);
    group->SetChecked(0, true);
  } else {
    bool any_switch = false;
    for (int i = 1; i < group->ItemCount(); ++i) any_switch = any_switch || group->Checked(i);
    group->SetChecked(0, !any_switch);
  }
  DataChanged();
}

void TfrmDevo7Model::cbModelWingTypeChange() {
  constexpr int kDelta = 2;
  const auto* wing_type = qobject_cast<QComboBox*>(FindControl(QStringLiteral("cbModelWingType")));
  auto* v_tail = qobject_cast<QCheckBox*>(FindControl(QStringLiteral("cbModelWingVTail")));
  // If either control is missing, nothing is unchecked, but the page still refreshes and the
  // modified state is still updated.
  if (wing_type != nullptr && v_tail != nullptr && wing_type->currentIndex() == kDelta) {
    v_tail->setChecked(false);
  }
  RefreshActivePage();
  DataChanged();
}

void TfrmDevo7Model::rgModelNameTypeClick() {
  DataChangedImmediateRefresh();
  // RefreshControls has rebuilt the lists for the record whose type the group is being set to.
  if (refreshing_) return;
  // The detailed list follows the model type the group now shows.
  lists_->RebuildDetailedList(ModelTypeOfIndex(GetControlValue(rg_model_name_type_)));
}

void TfrmDevo7Model::ShowControlHint(QWidget* control) {
  // Relies on the status bar already existing, because panel 1 is written without a null test.
  status_panels_[1]->setText(ControlHint(control));
}

void TfrmDevo7Model::HideControlHint() { status_panels_[1]->clear(); }

void TfrmDevo7Model::PointValueBlockEnable(const QString& check_format,
                                           const QString& target_format,
                                           std::span<const char* const> suffixes) {
  // Each suffix fills both formats to name a check box and its target. The target is enabled only
  // while the box is checked; a pair with either name missing is skipped.
  for (const char* suffix : suffixes) {
    const auto* check_box =
        qobject_cast<QCheckBox*>(FindControl(FormatText(check_format, QLatin1String(suffix))));
    QWidget* target = FindControl(FormatText(target_format, QLatin1String(suffix)));
    if (check_box != nullptr && target != nullptr) target->setEnabled(check_box->isChecked());
  }
}

QTabWidget* TfrmDevo7Model::PageControlOf(QWidget* page) const {
  // The walk goes up through several parents because a tab widget holds its pages inside an inner
  // stacked widget, so a page's direct parent is not the tab widget.
  for (QWidget* parent = page->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
    if (auto* page_control = qobject_cast<QTabWidget*>(parent)) return page_control;
  }
  return nullptr;
}

void TfrmDevo7Model::SetTabVisible(QWidget* page, bool visible) {
  if (page == nullptr) return;
  QTabWidget* page_control = PageControlOf(page);
  if (page_control == nullptr) return;
  const int index = page_control->indexOf(page);
  // Nothing changes if the tab is already in the wanted state, so no show handler runs needlessly.
  if (page_control->isTabVisible(index) == visible) return;
  const bool active = page_control->currentIndex() == index;
  if (active && !visible) {
    const int count = page_control->count();
    // Before the active tab is hidden, the nearest visible tab before it becomes current, wrapping
    // around. For example, with 5 tabs and index 1, it tries 0, 4, 3 and then 2; the switch runs
    // that page's show handler.
    for (int step = 1; step < count; ++step) {
      const int previous = (index - step + count) % count;
      if (page_control->isTabVisible(previous)) {
        page_control->setCurrentIndex(previous);
        break;
      }
    }
    page_control->setTabVisible(index, false);
  } else if (active && visible) {
    // Showing the current tab fires no currentChanged, so its show handler is run by hand.
    page_control->setTabVisible(index, true);
    RunShowHandler(page);
  } else {
    page_control->setTabVisible(index, visible);
  }
}

void TfrmDevo7Model::SetShowHandler(const QString& page_name, std::function<void()> handler) {
  // A page name with no widget is ignored, and no handler is stored for it.
  if (QWidget* page = FindControl(page_name)) show_handlers_.insert(page, std::move(handler));
}

void TfrmDevo7Model::RunShowHandler(QWidget* page) {
  const auto handler = show_handlers_.constFind(page);
  // A page without a handler, including a null page, does nothing.
  if (handler != show_handlers_.cend()) (*handler)();
}

void TfrmDevo7Model::RunActiveSubPage(const QString& page_control_name) {
  // A name that is not a tab widget is ignored.
  if (auto* page_control = qobject_cast<QTabWidget*>(FindControl(page_control_name))) {
    RunShowHandler(page_control->currentWidget());
  }
}

void TfrmDevo7Model::RegisterStructuralShowHandlers() {
  // The pages that hold page controls pass the show on to their active page, so a refresh
  // reaches the rules of the page in view.
  SetShowHandler(QStringLiteral("tsModel"),
                 [this] { RunActiveSubPage(QStringLiteral("pcModel")); });
  SetShowHandler(QStringLiteral("tsFunction"),
                 [this] { RunActiveSubPage(QStringLiteral("pcFunction")); });
  SetShowHandler(QStringLiteral("tsFunctionMixers"),
                 [this] { RunActiveSubPage(QStringLiteral("pcFunctionMixers")); });
  SetShowHandler(QStringLiteral("tsFunctionProgramMix"),
                 [this] { RunActiveSubPage(QStringLiteral("pcFunctionProgramMix")); });
}

void TfrmDevo7Model::ConnectPageControls() {
  // Every tab widget, nested ones included, runs the show handler of the page that becomes
  // current, so switching tabs runs that page's rules.
  const QList<QTabWidget*> page_controls = findChildren<QTabWidget*>();
  for (QTabWidget* page_control : page_controls) {
    connect(page_control, &QTabWidget::currentChanged, this,
            [this, page_control](int index) { RunShowHandler(page_control->widget(index)); });
  }
}

// Starts at the top-level tab widget; the structural handlers pass the call down to the active
// nested page.
void TfrmDevo7Model::RefreshActivePage() { RunShowHandler(pc_devo7_->currentWidget()); }

bool TfrmDevo7Model::NameKeyAccepted(const QString& text) const {
  // Only the first character is checked; eventFilter has already made sure the text is not empty.
  const char16_t key = text.at(0).unicode();
  // Codes up to 32 pass, so editing keys and space reach the name; otherwise only ASCII letters,
  // digits, '+' and '-' are taken.
  return key <= 32 || (key >= u'A' && key <= u'Z') || (key >= u'a' && key <= u'z') ||
         (key >= u'0' && key <= u'9') || key == u'+' || key == u'-';
}

bool TfrmDevo7Model::FixIdKeyAccepted(const QString& text) const {
  const char16_t key = text.at(0).unicode();
  // Unlike the name, space is refused here: only codes below 32 and digits pass.
  return key < 32 || (key >= u'0' && key <= u'9');
}

bool TfrmDevo7Model::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  switch (event->type()) {
    // Returning true swallows the key before the edit sees it; keys with no text, such as arrows,
    // always pass.
    case QEvent::KeyPress: {
      const QString text = static_cast<QKeyEvent*>(event)->text();
      if (text.isEmpty()) break;
      if (widget == name_edit_ && !NameKeyAccepted(text)) return true;
      if (widget == fix_id_edit_ && !FixIdKeyAccepted(text)) return true;
      break;
    }
    // Focus in and out show and hide the hint, which only hinted controls and the two filtered
    // edits receive here.
    case QEvent::FocusIn:
      if (widget != nullptr && !ControlHint(widget).isEmpty()) ShowControlHint(widget);
      break;
    case QEvent::FocusOut:
      if (widget != nullptr && !ControlHint(widget).isEmpty()) HideControlHint();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace trimwell
