// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_MODEL_PLAN_H_
#define TRIMWELL_PAGES_RULES_MODEL_PLAN_H_

#include <optional>
#include <string>
#include <string_view>

#include "core/model_record.h"
#include "pages/rules/channel_model.h"

namespace trimwell::rules {

// One of the three optional channels a function can be put on, or none.
enum class Slot : int { kNone = 0, kGear = 1, kFlap = 2, kAux2 = 3 };
// How an Aero's flaps are driven: not at all, by hand on the Flap channel with an actuator, or by
// the flap system.
enum class Flaps : int { kNone = 0, kManual = 1, kSystem = 2 };

// The choices a new model is made from. Options of the other model type are left at their
// defaults; giving one is a refusal, not silently ignored.
struct ModelChoices {
  ModelType type = ModelType::Heli;
  std::string name{};  // empty: the default name

  // Heli.
  std::optional<int> swash{};  // index of the Swash page's list
  Slot governor = Slot::kNone;

  // Both.
  Slot gyro = Slot::kNone;
  bool throttle_hold = false;
  bool fm_trims = false;

  // Aero.
  std::optional<int> wing{};  // WingTypeValue; Normal when not given
  bool v_tail = false;
  Flaps flaps = Flaps::kNone;
  Slot aileron_mate = Slot::kNone;
  Slot elevator_mate = Slot::kNone;
  Slot rudder_mate = Slot::kNone;
  Slot twin = Slot::kNone;
  Slot flaps_mate = Slot::kNone;

  friend bool operator==(const ModelChoices&, const ModelChoices&) = default;
};

// The choices a type's default record holds: the gyro on Aux2, an Aero's flaps on the flap
// system. Building them gives that record unchanged.
[[nodiscard]] ModelChoices DefaultChoices(ModelType type);

// The choices that put a function on a channel, in the order they claim it: the first to claim a
// channel keeps it, a later one is the conflict.
enum class SlotChoice : int {
  kGyro,
  kGovernor,
  kAileronMate,
  kElevatorMate,
  kRudderMate,
  kTwin,
  kFlapsMate,
};
inline constexpr int kSlotChoiceCount = 7;

[[nodiscard]] Slot& SlotOf(ModelChoices& choices, SlotChoice which);
[[nodiscard]] Slot SlotOf(const ModelChoices& choices, SlotChoice which);
// "Gear", "Flap", "Aux2"; "none" for no channel.
[[nodiscard]] std::string_view SlotName(Slot slot);
// What a choice puts on its channel, as the conflict messages name it: "gyro", "second aileron
// servo".
[[nodiscard]] std::string_view SlotChoiceName(SlotChoice which);

// Why the editor's rules would not keep these choices (the first conflict found, naming it:
// "Gear already carries the gyro"), or nothing when they are sound.
[[nodiscard]] std::optional<std::string> Refusal(const ModelChoices& choices);

// The choices a finished record holds, read as the Model pages read its controls. A record can
// hold what no choices express (two gyros, a mate on a channel whose output is in use); those are
// left for PlanRefusal.
[[nodiscard]] ModelChoices ChoicesOf(const ModelRecord& record);

// Why the editor's rules would not keep the channel plan of a finished record, in the words of
// Refusal, or nothing when they would. Only the plan is judged: the model type, wing, V-Tail, the
// three outputs and the five mates.
[[nodiscard]] std::optional<std::string> PlanRefusal(const ModelRecord& record);

// The choices with everything the rules would undo undone, as the Model pages do it: options of
// the other model type dropped, V-Tail and mates the wing type does not allow set to none, the
// later of two claims on one channel set to none, a flaperon given the flap system. The result
// has no refusal; sound choices come back unchanged.
[[nodiscard]] ModelChoices Settled(ModelChoices choices);

// Whether a choice can be offered beside the others: changing just it keeps sound choices sound.
[[nodiscard]] bool Offered(const ModelChoices& choices, SlotChoice which, Slot slot);
[[nodiscard]] bool OfferedVTail(const ModelChoices& choices);
[[nodiscard]] bool OfferedFlaps(const ModelChoices& choices, Flaps flaps);

// A new record of the choices' model type: the type's defaults, the chosen fields set and a
// fresh checksum. Precondition: Refusal(choices) is empty.
[[nodiscard]] ModelRecord BuildRecord(const ModelChoices& choices);

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_MODEL_PLAN_H_
