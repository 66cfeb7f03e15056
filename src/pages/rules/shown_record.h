// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_SHOWN_RECORD_H_
#define TRIMWELL_PAGES_RULES_SHOWN_RECORD_H_

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/data_dictionary.h"
#include "core/field_value.h"
#include "core/model_record.h"

namespace trimwell {

// The class of a control that carries a field value.
enum class ControlKind {
  kNone,
  kFloatSpinEdit,
  kSpinEdit,
  kCheckBox,
  kRadioGroup,
  kComboBox,
  kEdit,
  kCheckGroup
};

namespace rules {

// The kind of control the pages make for the field, told from its control's name, value type,
// value list and designed range; kNone for a field no control edits.
[[nodiscard]] ControlKind KindOfControl(const FieldDescriptor& descriptor);

// The descriptors that name each control, in dictionary order, one list per control; and the
// list of the control that edits a descriptor (null for a header or a field no control edits).
[[nodiscard]] const std::vector<std::vector<std::size_t>>& ControlDescriptors();
[[nodiscard]] const std::vector<std::size_t>* ControlDescriptorsOf(std::size_t descriptor);
// The same by the control's name, letter case ignored.
[[nodiscard]] const std::vector<std::size_t>* ControlDescriptorsNamed(std::string_view name);

// What the descriptor's control shows when given value: a spin edit rounds to its decimals and
// keeps within its range, a check box knows only 1 and 0, a switch group only its switches' bits,
// an edit a name up to its first zero byte; a choice keeps any whole number.
[[nodiscard]] FieldValue AsControlShows(std::size_t descriptor, const FieldValue& value);

// The record's bytes of the field as its control is given them. A control of the other model
// type shows the record's bytes too, so switching the type keeps what they mean there; a byte
// that is no value of that field (a Heli mix source beyond the Aero list) is no setting of it,
// and the control takes the field's default.
[[nodiscard]] FieldValue RecordValue(const ModelRecord& record, std::size_t descriptor);

// The value the control that descriptors name shows for the record: a control both model types
// name shows its later descriptor's value.
[[nodiscard]] FieldValue ShownValue(const ModelRecord& record,
                                    const std::vector<std::size_t>& descriptors);

// The complete record of model_type that the controls hold once record went into them: every
// field of the type as its control shows it (a field no control edits takes its default), the
// bytes of no field 0x55, the magic and the checksum.
[[nodiscard]] ModelRecord RecordAsShown(const ModelRecord& record, ModelType model_type);

// A value of the record's model type that its control cannot show as it is: beyond the range,
// or off the control's step or decimals. A choice keeps a value none of its items shows
// (changed false); any other control shows another value (changed true).
struct ValueNotShown {
  std::size_t field;  // index in DataDictionary()
  FieldValue stored;
  bool changed;
};
[[nodiscard]] std::vector<ValueNotShown> ValuesNotShown(const ModelRecord& record);

// The record of each model type as the controls hold it: the one the type radio group chooses is
// the model; the other is what its controls keep while the type is switched, so switching back
// brings the values back. Controls write their fields here and read them back from here, built or
// not.
class ShownRecords {
 public:
  ShownRecords();

  // Both records anew from record, as its values go into every control.
  void Show(const ModelRecord& record);
  // The record of the chosen model type, complete with magic and checksum.
  [[nodiscard]] const ModelRecord& Current() const { return records_[IndexOf(type_)]; }
  [[nodiscard]] ModelType Type() const { return type_; }

  // What the control that descriptors name holds.
  [[nodiscard]] FieldValue Value(const std::vector<std::size_t>& descriptors) const;
  // The control now holds value: each of its fields takes it in the record of each model type it
  // applies to (a value a field cannot take leaves its default). The model type's own field
  // chooses the record.
  void Write(const std::vector<std::size_t>& descriptors, const FieldValue& value);

 private:
  static std::size_t IndexOf(ModelType type) { return type == ModelType::Aero ? 1 : 0; }

  std::array<ModelRecord, 2> records_{};
  ModelType type_ = ModelType::Heli;
};

}  // namespace rules
}  // namespace trimwell

#endif  // TRIMWELL_PAGES_RULES_SHOWN_RECORD_H_
