// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "binding/control_binder.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "binding/window_text_walk.h"
#include "binding/window_texts.h"
#include "core/data_dictionary.h"
#include "core/value_codec.h"
#include "pages/check_group.h"
#include "pages/combo_box.h"
#include "pages/control_factory.h"
#include "pages/page_model.h"
#include "pages/radio_group.h"

namespace trimwell {

// How one class of control gives and takes a field value and reports a change; looked up once
// per control, so storing a record never asks a widget for its class again.
struct ControlAdapter {
  // Returned by ControlBinder::KindOf, so it always equals the case of KindOfWidget that picked
  // this adapter.
  ControlKind kind;
  // WriteControl writes the record only when this gives a value.
  std::optional<FieldValue> (*get)(const QWidget* control);
  void (*set)(QWidget* control, const FieldValue& value);
  // Hooks handler to the class's own change signal; context is the receiver whose deletion ends
  // the connection.
  void (*connect_change)(QWidget* control, QObject* context, std::function<void()> handler);
};

namespace {

// Clamped into int range before the cast, since a double out of that range cannot be cast to int;
// 1e12 becomes 2147483647 and -1e12 becomes -2147483648.
int ToIndex(const FieldValue& value) {
  const double number = RoundHalfEven(value.ToNumber());
  return static_cast<int>(std::clamp(number, double{std::numeric_limits<int>::min()},
                                     double{std::numeric_limits<int>::max()}));
}

// What a name field holds up to its first zero byte, one character per byte.
QString TextOfBytes(const std::string& bytes) {
  // For "AB\0C" shows "AB"; with no zero byte, find gives npos and substr keeps the whole string.
  // Latin-1 maps each byte to one character, the same mapping kEdit's get reverses with toLatin1.
  const std::string shown = bytes.substr(0, bytes.find('\0'));
  return QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()));
}

// Casts to the concrete class so the pointer-to-member signal fits; the caller must already know
// the class, as AdapterOf does.
template <typename Widget, typename Signal>
void Connect(QWidget* control, Signal signal, QObject* context, std::function<void()> handler) {
  QObject::connect(static_cast<Widget*>(control), signal, context, std::move(handler));
}

// One constant adapter per control class; the binder stores pointers to these per descriptor.
constexpr ControlAdapter kFloatSpinEdit{
    ControlKind::kFloatSpinEdit,
    [](const QWidget* c) -> std::optional<FieldValue> {
      return static_cast<const QDoubleSpinBox*>(c)->value();
    },
    [](QWidget* c, const FieldValue& v) {
      static_cast<QDoubleSpinBox*>(c)->setValue(v.ToNumber());
    },
    [](QWidget* c, QObject* context, std::function<void()> handler) {
      Connect<QDoubleSpinBox>(c, &QDoubleSpinBox::valueChanged, context, std::move(handler));
    }};

constexpr ControlAdapter kSpinEdit{
    ControlKind::kSpinEdit,
    [](const QWidget* c) -> std::optional<FieldValue> {
      // The spin box's integer is stored as a double, the number a FieldValue holds.
      return static_cast<double>(static_cast<const QSpinBox*>(c)->value());
    },
    [](QWidget* c, const FieldValue& v) { static_cast<QSpinBox*>(c)->setValue(ToIndex(v)); },
    [](QWidget* c, QObject* context, std::function<void()> handler) {
      Connect<QSpinBox>(c, &QSpinBox::valueChanged, context, std::move(handler));
    }};

constexpr ControlAdapter kCheckBox{ControlKind::kCheckBox,
                                   [](const QWidget* c) -> std::optional<FieldValue> {
                                     // Checked stores 1 and unchecked 0; set checks the box only
                                     // for exactly 1, so a stored 2 shows unchecked.
                                     return static_cast<const QCheckBox*>(c)->isChecked() ? 1 : 0;
                                   },
                                   [](QWidget* c, const FieldValue& v) {
                                     static_cast<QCheckBox*>(c)->setChecked(v.ToNumber() == 1);
                                   },
                                   [](QWidget* c, QObject* context, std::function<void()> handler) {
                                     Connect<QCheckBox>(c, &QCheckBox::toggled, context,
                                                        std::move(handler));
                                   }};

constexpr ControlAdapter kRadioGroup{
    ControlKind::kRadioGroup,
    [](const QWidget* c) -> std::optional<FieldValue> {
      return static_cast<const RadioGroup*>(c)->ItemIndex();
    },
    [](QWidget* c, const FieldValue& v) { static_cast<RadioGroup*>(c)->SetItemIndex(ToIndex(v)); },
    [](QWidget* c, QObject* context, std::function<void()> handler) {
      Connect<RadioGroup>(c, &RadioGroup::itemIndexChanged, context, std::move(handler));
    }};

constexpr ControlAdapter kComboBox{
    ControlKind::kComboBox,
    [](const QWidget* c) -> std::optional<FieldValue> {
      return static_cast<const ComboBox*>(c)->Value();
    },
    [](QWidget* c, const FieldValue& v) { static_cast<ComboBox*>(c)->SetValue(ToIndex(v)); },
    [](QWidget* c, QObject* context, std::function<void()> handler) {
      Connect<ComboBox>(c, &ComboBox::currentIndexChanged, context, std::move(handler));
    }};

constexpr ControlAdapter kEdit{
    ControlKind::kEdit,
    [](const QWidget* c) -> std::optional<FieldValue> {
      // Characters outside Latin-1 do not survive toLatin1; the field keeps bytes.
      return static_cast<const QLineEdit*>(c)->text().toLatin1().toStdString();
    },
    [](QWidget* c, const FieldValue& v) {
      // A text value shows up to its zero byte; any other value shows in its ValueText form.
      static_cast<QLineEdit*>(c)->setText(v.IsText() ? TextOfBytes(v.AsText())
                                                     : QString::fromStdString(ValueText(v)));
    },
    [](QWidget* c, QObject* context, std::function<void()> handler) {
      Connect<QLineEdit>(c, &QLineEdit::textChanged, context, std::move(handler));
    }};

constexpr ControlAdapter kCheckGroup{
    ControlKind::kCheckGroup,
    [](const QWidget* c) -> std::optional<FieldValue> {
      return static_cast<const CheckGroup*>(c)->Bits();
    },
    [](QWidget* c, const FieldValue& v) { static_cast<CheckGroup*>(c)->SetBits(ToIndex(v)); },
    [](QWidget* c, QObject* context, std::function<void()> handler) {
      Connect<CheckGroup>(c, &CheckGroup::itemClicked, context, std::move(handler));
    }};

// Picks by KindOfWidget; kNone gives null, which every caller here takes as a control it cannot
// bind.
const ControlAdapter* AdapterOf(const QWidget* control) {
  switch (KindOfWidget(control)) {
    case ControlKind::kFloatSpinEdit:
      return &kFloatSpinEdit;
    case ControlKind::kSpinEdit:
      return &kSpinEdit;
    case ControlKind::kCheckBox:
      return &kCheckBox;
    case ControlKind::kRadioGroup:
      return &kRadioGroup;
    case ControlKind::kComboBox:
      return &kComboBox;
    case ControlKind::kEdit:
      return &kEdit;
    case ControlKind::kCheckGroup:
      return &kCheckGroup;
    case ControlKind::kNone:
      break;
  }
  return nullptr;
}

// On Linux, Qt's accessibility bridge names a combo box by its current text and ignores its
// accessible name, so a screen reader would announce "Inhibit, combo box" with no word of which
// field it is; it looks for the field's name in a label whose buddy the box is, a sibling of it.
// The label stays hidden (the page shows its own captions) and is left out of the translated
// texts: it carries the field's name as the detailed list shows it.
QLabel* AddNameLabel(QWidget* control, const QString& name) {
  // A control with no parent widget gets no label. The label is a child of that parent, so Qt
  // deletes it along with the parent.
  QWidget* parent = control->parentWidget();
  if (parent == nullptr) return nullptr;
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setVisible(false);
  label->setText(name);
  label->setBuddy(control);
  MarkAsShowingData(*label);
  return label;
}

// True for the subtree itself as well as for its descendants, so a single control can be passed as
// the subtree.
bool Within(const QWidget& subtree, const QWidget& control) {
  return &subtree == &control || subtree.isAncestorOf(&control);
}

}  // namespace

// Both per-descriptor vectors are sized to the dictionary once and indexed by a descriptor's
// position; null marks a descriptor not bound.
ControlBinder::ControlBinder(QWidget* root, rules::ShownRecords& records, QObject* parent)
    : QObject(parent),
      control_by_descriptor_(DataDictionary().size(), nullptr),
      adapter_by_descriptor_(DataDictionary().size(), nullptr),
      records_(records) {
  Index(root);
  // Pages already built were indexed along with root; only unbuilt ones are kept, for FindControl
  // to build on demand.
  for (DeferredPage* page : DeferredPagesOf(*root)) {
    if (!page->IsBuilt()) unbuilt_pages_.append(page);
  }
}

void ControlBinder::Index(QWidget* widget) {
  // Bumped on every call, even when nothing new is found, so a caller holding an older generation
  // knows to retry a lookup that failed.
  ++index_generation_;
  QList<QWidget*> widgets = widget->findChildren<QWidget*>();
  widgets.prepend(widget);
  for (QWidget* named : widgets) {
    const QString name = named->objectName();
    if (name.isEmpty()) continue;
    // Keys are lower case, which makes lookup case-insensitive. The first widget with a key wins:
    // root first, then findChildren order, so a later page never replaces a name already indexed.
    const QString key = name.toLower();
    if (!controls_by_name_.contains(key)) controls_by_name_.insert(key, named);
  }
}

QWidget* ControlBinder::FindBuiltControl(const QString& name) const {
  return controls_by_name_.value(name.toLower(), nullptr);
}

QWidget* ControlBinder::FindControl(const QString& name) const {
  // A row of the lists with no control (the magic, the checksum) asks for none.
  if (name.isEmpty()) return nullptr;
  if (QWidget* control = FindBuiltControl(name)) return control;
  // The page model knows the page that holds it; building that page indexes it (IndexPage, run
  // by whoever builds it).
  const std::int16_t holder = PageHolding(name.toStdString());
  if (holder == kNoNode) return nullptr;
  // holder indexes PageNodes; that node's name is compared with each deferred page's objectName.
  const QString page_name = QString::fromUtf8(PageNodes()[static_cast<std::size_t>(holder)].name);
  // Iterates a copy because building may run IndexPage, which removes the page from unbuilt_pages_
  // during the loop; QPointer turns null for a page already deleted.
  for (const QPointer<DeferredPage>& page : QList<QPointer<DeferredPage>>(unbuilt_pages_)) {
    if (page && page->objectName() == page_name) page->Build();
  }
  // Still null when no waiting page matched or the built page has no widget of that name.
  return FindBuiltControl(name);
}

bool ControlBinder::HasUnbuiltPages() const {
  // A page counts only while alive and unbuilt; the list can still hold built or deleted entries
  // when IndexPage was not called for them.
  return std::any_of(unbuilt_pages_.begin(), unbuilt_pages_.end(),
                     [](const QPointer<DeferredPage>& page) { return page && !page->IsBuilt(); });
}

void ControlBinder::BuildAllPages() const {
  for (const QPointer<DeferredPage>& page : QList<QPointer<DeferredPage>>(unbuilt_pages_)) {
    if (page) page->Build();
  }
}

void ControlBinder::IndexPage(QWidget* page) {
  // dynamic_cast gives null for a widget that is no DeferredPage; removeAll then drops only null
  // entries, those of pages already deleted.
  unbuilt_pages_.removeAll(QPointer<DeferredPage>(dynamic_cast<DeferredPage*>(page)));
  Index(page);
}

void ControlBinder::Bind(const QWidget& subtree) {
  const std::span<const FieldDescriptor> dictionary = DataDictionary();
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& descriptor = dictionary[i];
    // Descriptors already bound are skipped, so calling Bind for a later page binds only its new
    // controls; header rows and rows without a control name never bind.
    if (control_by_descriptor_[i] != nullptr || descriptor.control_name.empty() ||
        descriptor.IsHeader()) {
      continue;
    }
    QWidget* control = FindBuiltControl(QString::fromUtf8(descriptor.control_name));
    // An indexed control outside subtree waits for the Bind call of its own subtree.
    if (control != nullptr && Within(subtree, *control)) BindDescriptor(i, control);
  }
  // Names the new controls after the last type passed to UpdateAccessibleNames, Heli before any
  // call.
  UpdateAccessibleNames(named_type_);
}

QStringList ControlBinder::MissingControls() const {
  const std::span<const FieldDescriptor> dictionary = DataDictionary();
  QStringList missing;
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& descriptor = dictionary[i];
    if (control_by_descriptor_[i] != nullptr || descriptor.control_name.empty() ||
        descriptor.IsHeader()) {
      continue;
    }
    const QString name = QString::fromUtf8(descriptor.control_name);
    // A page not built yet is bound when it is.
    if (FindBuiltControl(name) == nullptr && HasUnbuiltPages()) continue;
    missing.append(name);
  }
  return missing;
}

void ControlBinder::Fill(const QWidget& subtree) {
  for (QWidget* control : bound_controls_) {
    if (Within(subtree, *control)) ShowInControl(control);
  }
}

void ControlBinder::ShowInControl(QWidget* control) {
  // Null for a control no descriptor bound.
  const std::vector<std::size_t>* descriptors = descriptors_of_.value(control);
  if (descriptors == nullptr) return;
  // The flag is saved and restored rather than cleared, so a fill nested inside another does not
  // end the outer one early.
  const bool was_filling = filling_;
  filling_ = true;
  // The adapter comes from the first descriptor the control edits; records_ gives one value for
  // the whole list of its descriptors.
  adapter_by_descriptor_[descriptors->front()]->set(control, records_.Value(*descriptors));
  filling_ = was_filling;
}

void ControlBinder::ConnectChanges(const QWidget& subtree,
                                   const std::function<void()>& data_changed, QObject* receiver) {
  for (QWidget* control : bound_controls_) {
    if (!Within(subtree, *control)) continue;
    // The record takes the value before anything else hears of the change: the designed
    // handlers, connected after this, and data_changed read the record.
    const bool designed = DesignedHandlerOf(control) != DesignedHandler::kNone;
    // With no receiver the binder is the context, so deleting the binder ends these connections.
    ConnectChange(control, receiver != nullptr ? receiver : this,
                  [this, control, designed, data_changed] {
                    // While filling_, WriteControl writes nothing, yet data_changed still runs
                    // next for a control without a designed handler.
                    WriteControl(control);
                    // A control with a designed handler leaves the reaction to that handler.
                    if (!designed) data_changed();
                  });
  }
}

void ControlBinder::SetControlEnabledByName(const QString& name, bool enabled) {
  if (QWidget* control = FindControl(name)) control->setEnabled(enabled);
}

// These static helpers work on any widget by its class, bound or not.
ControlKind ControlBinder::KindOf(const QWidget* control) {
  const ControlAdapter* adapter = AdapterOf(control);
  return adapter != nullptr ? adapter->kind : ControlKind::kNone;
}

std::optional<FieldValue> ControlBinder::GetControlValue(const QWidget* control) {
  const ControlAdapter* adapter = AdapterOf(control);
  if (adapter == nullptr) return std::nullopt;
  return adapter->get(control);
}

void ControlBinder::SetControlValue(QWidget* control, const FieldValue& value) {
  if (const ControlAdapter* adapter = AdapterOf(control)) adapter->set(control, value);
}

void ControlBinder::ConnectChange(QWidget* control, QObject* context,
                                  std::function<void()> handler) {
  if (const ControlAdapter* adapter = AdapterOf(control)) {
    adapter->connect_change(control, context, std::move(handler));
  }
}

void ControlBinder::UpdateRangeHint(QWidget* control) {
  QString range;
  // Limits -100 and 100 show as "-100.0..100.0" for a double spin box and "-100..100" for an
  // integer one; any other class returns with its hint unchanged.
  if (const auto* edit = qobject_cast<const QDoubleSpinBox*>(control)) {
    range = QString::asprintf("%0.1f..%0.1f", edit->minimum(), edit->maximum());
  } else if (const auto* edit = qobject_cast<const QSpinBox*>(control)) {
    range = QString::asprintf("%d..%d", edit->minimum(), edit->maximum());
  } else {
    return;
  }
  const QString hint = FormatText(Tr(texts::kHintRange), range);
  SetControlHint(control, hint);
  control->setAccessibleDescription(hint);
}

// Both per-descriptor entries are set even when the control is already bound; only the per-control
// setup below runs once for it.
bool ControlBinder::BindDescriptor(std::size_t descriptor_index, QWidget* control) {
  const ControlAdapter* adapter = AdapterOf(control);
  if (adapter == nullptr) return false;
  control_by_descriptor_[descriptor_index] = control;
  adapter_by_descriptor_[descriptor_index] = adapter;
  // A control named by both model types' descriptors is set up once.
  if (descriptors_of_.contains(control)) return false;
  // The pointer ControlDescriptorsOf returns is stored as is; ShowInControl and WriteControl read
  // through it.
  descriptors_of_.insert(control, rules::ControlDescriptorsOf(descriptor_index));
  bound_controls_.push_back(control);
  const FieldDescriptor& descriptor = DataDictionary()[descriptor_index];
  // Only a ComboBox gets value names from the descriptor's value list, plus the hidden name label.
  if (auto* combo_box = qobject_cast<ComboBox*>(control)) {
    QStringList names;
    for (std::string_view entry : ValueListEntries(descriptor.value_list)) {
      names.append(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
    }
    combo_box->SetValueNames(names);
    if (QLabel* label = AddNameLabel(combo_box, QString::fromUtf8(descriptor.name))) {
      name_labels_.insert(combo_box, label);
    }
  }
  // Runs before the hint test, so a spin box's range hint counts. Only controls with a hint get
  // the event filter that reports focus changes.
  UpdateRangeHint(control);
  if (!ControlHint(control).isEmpty()) {
    control->installEventFilter(this);
    control->setAccessibleDescription(ControlHint(control));
  }
  return true;
}

void ControlBinder::WriteControl(const QWidget* control) {
  // During a fill the control shows what the record already holds, so nothing is written back.
  if (filling_) return;
  const std::vector<std::size_t>* descriptors = descriptors_of_.value(control);
  if (descriptors == nullptr) return;
  const std::optional<FieldValue> value =
      adapter_by_descriptor_[descriptors->front()]->get(control);
  // An adapter that gives no value leaves the record untouched.
  if (value) records_.Write(*descriptors, *value);
}

void ControlBinder::RefreshControls() {
  // Covers every bound control regardless of subtree, including those of the other model type.
  for (QWidget* control : bound_controls_) ShowInControl(control);
}

ModelType ControlBinder::ControlsModelType() const { return records_.Type(); }

void ControlBinder::UpdateAccessibleNames(ModelType model_type) {
  // Remembered so later Bind calls name new controls the same way.
  named_type_ = model_type;
  const std::span<const FieldDescriptor> dictionary = DataDictionary();
  // A control of the other model type keeps its own field's name; a control both types share is
  // named after the field of the type in view.
  for (const bool applying : {false, true}) {
    for (std::size_t i = 0; i < control_by_descriptor_.size(); ++i) {
      QWidget* control = control_by_descriptor_[i];
      if (control == nullptr || dictionary[i].AppliesTo(model_type) != applying) continue;
      const QString name = QString::fromUtf8(dictionary[i].name);
      // Already equal: nothing is set and the label is left as it is.
      if (control->accessibleName() == name) continue;
      control->setAccessibleName(name);
      // A combo box's hidden label follows, so the bridge reads the same name.
      if (QLabel* label = name_labels_.value(control)) label->setText(name);
    }
  }
}

bool ControlBinder::eventFilter(QObject* watched, QEvent* event) {
  // Only controls with a hint have this filter installed, by BindDescriptor.
  auto* widget = qobject_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::FocusIn:
      if (widget != nullptr && !ControlHint(widget).isEmpty())
        emit hintChanged(ControlHint(widget));
      break;
    case QEvent::FocusOut:
      if (widget != nullptr && !ControlHint(widget).isEmpty()) emit hintChanged(QString());
      break;
    default:
      break;
  }
  // The base QObject::eventFilter returns false, so the control still receives its focus events.
  return QObject::eventFilter(watched, event);
}

}  // namespace trimwell
