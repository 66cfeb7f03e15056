// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/model_plan.h"

#include <array>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/field_input.h"
#include "core/model_file.h"
#include "pages/rules/channel_map.h"

namespace trimwell::rules {
namespace {

// The claim order follows SlotChoice's declared order. ChannelRefusal and Settled both walk it, so
// the gyro claims first and the flaps mate last, and on a shared channel the earlier choice keeps
// it.
constexpr std::array<SlotChoice, kSlotChoiceCount> kClaimOrder = {
    SlotChoice::kGyro,         SlotChoice::kGovernor,   SlotChoice::kAileronMate,
    SlotChoice::kElevatorMate, SlotChoice::kRudderMate, SlotChoice::kTwin,
    SlotChoice::kFlapsMate,
};

// Every choice except the gyro and the governor counts as a mate, the second engine included. A
// mate needs its channel's output at Inhibit, and it may sit on Flap.
bool IsMate(SlotChoice which) {
  return which != SlotChoice::kGyro && which != SlotChoice::kGovernor;
}

// An unset wing counts as Normal, both in the checks and in the built record.
int WingOf(const ModelChoices& choices) { return choices.wing.value_or(kNormalWing); }

// Upper-cases only the first character, so a field-input refusal can start a sentence. The cast to
// unsigned char keeps std::toupper defined for characters with the high bit set.
std::string Capitalized(std::string_view text) {
  std::string result(text);
  if (!result.empty())
    result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
  return result;
}

// Refusals that come from the model type or the wing alone, before any channel is counted.
std::optional<std::string> ShapeRefusal(const ModelChoices& c) {
  // A Heli refuses every Aero option, in the order wing, V-Tail, flaps, then the mates in claim
  // order. For example, a Heli with the twin on Gear gets "The second engine needs model type
  // Aero".
  const bool heli = c.type == ModelType::Heli;
  if (heli) {
    if (c.wing) return "A wing type needs model type Aero";
    if (c.v_tail) return "V-Tail needs model type Aero";
    if (c.flaps != Flaps::kNone) return "Flaps need model type Aero";
    for (SlotChoice which : kClaimOrder) {
      if (IsMate(which) && SlotOf(c, which) != Slot::kNone) {
        return "The " + std::string(SlotChoiceName(which)) + " needs model type Aero";
      }
    }
    return std::nullopt;
  }
  // From here the model is Aero, so any Heli option is refused before the wing rules are checked.
  if (c.swash) return "A swash type needs model type Heli";
  if (c.governor != Slot::kNone) return "The governor needs model type Heli";
  const int wing = WingOf(c);
  if (c.v_tail && wing == kDelta) return "V-Tail needs wing type Normal or Flaperon";
  // A second aileron servo is allowed only on a Normal wing. Flaperon and Delta both refuse it.
  if (c.aileron_mate != Slot::kNone && wing != kNormalWing) {
    return "The second aileron servo needs wing type Normal";
  }
  if (c.elevator_mate != Slot::kNone) {
    // A delta's elevator already has its mate: the aileron channel.
    if (wing == kDelta) return "The second elevator servo needs wing type Normal or Flaperon";
    if (c.v_tail) return "The second elevator servo cannot be combined with V-Tail";
  }
  // V-Tail refuses the second rudder servo here, just as it refuses the second elevator servo
  // above.
  if (c.rudder_mate != Slot::kNone && c.v_tail) {
    return "The second rudder servo cannot be combined with V-Tail";
  }
  // The second flap servo needs flaps that are driven. On a flaperon the Flap channel is already
  // the second aileron.
  if (c.flaps_mate != Slot::kNone) {
    if (wing == kFlaperon) return "The second flap servo needs wing type Normal or Delta";
    if (c.flaps == Flaps::kNone) return "The second flap servo needs flaps manual or system";
  }
  // A flaperon's Flap channel is its second aileron, which the flap output must drive.
  if (wing == kFlaperon && c.flaps == Flaps::kNone) {
    return "A flaperon wing needs flaps manual or system: the Flap channel carries the second "
           "aileron";
  }
  return std::nullopt;
}

// Who holds each of Gear, Flap and Aux2, as the claims come in order.
struct ChannelClaims {
  // Index 0 (Slot::kNone) is never written, because Claim returns at once for kNone.
  std::array<std::string, 4> holder;  // indexed by Slot; empty when free

  // The first claim on a channel records its name, and a later claim is refused with that name.
  // For example, the gyro on Aux2 followed by the twin on Aux2 gives "Aux2 already carries the
  // gyro".
  std::optional<std::string> Claim(Slot slot, std::string_view what) {
    if (slot == Slot::kNone) return std::nullopt;
    std::string& current = holder[static_cast<int>(slot)];
    if (!current.empty()) {
      return std::string(SlotName(slot)) + " already carries the " + current;
    }
    current = what;
    return std::nullopt;
  }
};

// Before any choice is walked, an Aero's Flap channel is taken by the flaperon's second aileron or
// by driven flaps. A mate put on Flap then gets "Flap already carries the flaps". A Heli starts
// with every channel free.
ChannelClaims InitialClaims(const ModelChoices& c) {
  ChannelClaims claims;
  if (c.type == ModelType::Aero) {
    if (WingOf(c) == kFlaperon) {
      claims.holder[static_cast<int>(Slot::kFlap)] = "second aileron servo";
    } else if (c.flaps != Flaps::kNone) {
      claims.holder[static_cast<int>(Slot::kFlap)] = "flaps";
    }
  }
  return claims;
}

// The gyro is the one claim a user may not have made: it sits on Aux2 unless moved. So a channel
// it holds says where it can go instead, to whichever other channel is free, or nowhere.
std::string MoveTheGyro(const ModelChoices& c, Slot held) {
  // The held channel is always Gear or Aux2, because a gyro on Flap is refused before any other
  // choice claims. For example, with the gyro held on Aux2 and nothing else on Gear, the text is "
  // (Aux2 is the gyro's default channel); move the gyro to Gear or none to free Aux2".
  const Slot other = held == Slot::kAux2 ? Slot::kGear : Slot::kAux2;
  bool other_free = true;
  for (SlotChoice which : kClaimOrder) {
    if (which != SlotChoice::kGyro && SlotOf(c, which) == other) other_free = false;
  }
  std::string text = held == Slot::kAux2 ? " (Aux2 is the gyro's default channel)" : "";
  text += "; move the gyro to ";
  if (other_free) text += std::string(SlotName(other)) + " or ";
  return text + "none to free " + std::string(SlotName(held));
}

std::optional<std::string> ChannelRefusal(const ModelChoices& c) {
  ChannelClaims claims = InitialClaims(c);
  for (SlotChoice which : kClaimOrder) {
    const Slot slot = SlotOf(c, which);
    // The flap channel drives flaps or the pitch; it never carries a gyro or a governor.
    if (!IsMate(which) && slot == Slot::kFlap) {
      return "Flap cannot carry the " + std::string(SlotChoiceName(which));
    }
    if (auto refusal = claims.Claim(slot, SlotChoiceName(which))) {
      // The gyro claims first, so a later conflict on its channel is always reported against the
      // gyro. Only then is the advice on where to move it appended.
      if (slot == c.gyro && which != SlotChoice::kGyro) *refusal += MoveTheGyro(c, slot);
      return refusal;
    }
  }
  return std::nullopt;
}

// This is a linear search of the whole dictionary. A control with no field for the type throws
// logic_error, because the names passed in are fixed in the code, not taken from the user.
const FieldDescriptor& FieldOfControl(std::string_view control, ModelType type) {
  for (const FieldDescriptor& d : DataDictionary()) {
    if (!d.IsHeader() && d.AppliesTo(type) && d.control_name == control) return d;
  }
  throw std::logic_error("no field for " + std::string(control));
}

void SetControlField(ModelRecord& record, ModelType type, std::string_view control, int value) {
  const FieldDescriptor& d = FieldOfControl(control, type);
  SetFieldValue(record, d.offset, d.size, d.value_type, FieldValue{value});
}

// Indexed by Slot, so kNone maps to kNoMate.
constexpr int kMateCodes[] = {kNoMate, kGearMate, kFlapMate, kAux2Mate};

int MateCodeOf(Slot slot) { return kMateCodes[static_cast<int>(slot)]; }

// The output use of one optional channel: what is put on it, Inhibit when it serves as a mate
// (a mate's channel must be free), else the channel's own function.
int OutputUse(const ModelChoices& c, Slot slot) {
  // The gyro is tested before the governor, and both before the mates. The flaps only decide
  // Flap's use when nothing else is put on it. With flaps none the Flap output is Inhibit, and
  // Gear or Aux2 with nothing on them are Active.
  if (c.gyro == slot) return kGyro;
  if (c.governor == slot) return kGovernor;
  for (SlotChoice which : kClaimOrder) {
    if (IsMate(which) && SlotOf(c, which) == slot) return kInhibit;
  }
  if (slot == Slot::kFlap) {
    switch (c.flaps) {
      case Flaps::kManual:
        return kActive;
      case Flaps::kSystem:
        return kSystem;
      case Flaps::kNone:
        return kInhibit;
    }
  }
  return kActive;
}

constexpr std::array<Slot, 3> kOptionalSlots = {Slot::kGear, Slot::kFlap, Slot::kAux2};

// Maps Gear to kGearChannel and each later slot to the next channel number: Flap to kGearChannel +
// 1, Aux2 to kGearChannel + 2.
int ChannelOf(Slot slot) { return kGearChannel + static_cast<int>(slot) - 1; }

Slot SlotOfMateCode(int code) {
  // A mate code in range is taken as the Slot value itself. Any other code, kNoMate included,
  // gives none.
  return code >= kGearMate && code <= kAux2Mate ? static_cast<Slot>(code) : Slot::kNone;
}

// A Heli's flap channel is its pitch: its output use is not set up and puts nothing on it.
bool OutputSetUp(const ChannelModel& channels, Slot slot) {
  return slot != Slot::kFlap || channels.IsAero();
}

// Two channels with the same use: the pages offer the gyro and the governor to one channel only.
std::optional<std::string> TwiceCarried(const ChannelModel& channels) {
  // Only the first two holders found are named, in the order Gear, Flap, Aux2. A Heli's Flap is
  // skipped, because its output is not set up.
  for (const SlotChoice which : {SlotChoice::kGyro, SlotChoice::kGovernor}) {
    const int use = which == SlotChoice::kGyro ? kGyro : kGovernor;
    std::vector<Slot> holders;
    for (Slot slot : kOptionalSlots) {
      if (OutputSetUp(channels, slot) && channels.OutputUse(ChannelOf(slot)) == use) {
        holders.push_back(slot);
      }
    }
    if (holders.size() > 1) {
      return std::string(SlotName(holders[0])) + " and " + std::string(SlotName(holders[1])) +
             " both carry the " + std::string(SlotChoiceName(which));
    }
  }
  return std::nullopt;
}

}  // namespace

// The gyro goes on Aux2 for both types. A Heli gets swash index 0, and an Aero gets a Normal wing
// with the flap system.
ModelChoices DefaultChoices(ModelType type) {
  ModelChoices choices{.type = type, .gyro = Slot::kAux2};
  if (type == ModelType::Heli) {
    choices.swash = 0;
  } else {
    choices.wing = kNormalWing;
    choices.flaps = Flaps::kSystem;
  }
  return choices;
}

// kFlapsMate leaves the switch and reaches the final return, so every enumerator yields a
// reference to its own field.
Slot& SlotOf(ModelChoices& choices, SlotChoice which) {
  switch (which) {
    case SlotChoice::kGyro:
      return choices.gyro;
    case SlotChoice::kGovernor:
      return choices.governor;
    case SlotChoice::kAileronMate:
      return choices.aileron_mate;
    case SlotChoice::kElevatorMate:
      return choices.elevator_mate;
    case SlotChoice::kRudderMate:
      return choices.rudder_mate;
    case SlotChoice::kTwin:
      return choices.twin;
    case SlotChoice::kFlapsMate:
      break;
  }
  return choices.flaps_mate;
}

Slot SlotOf(const ModelChoices& choices, SlotChoice which) {
  // The mutable overload only returns a reference, so the const overload reads through it and
  // returns the Slot by value.
  return SlotOf(const_cast<ModelChoices&>(choices), which);
}

std::string_view SlotName(Slot slot) {
  constexpr std::string_view kNames[] = {"none", "Gear", "Flap", "Aux2"};
  return kNames[static_cast<int>(slot)];
}

std::string_view SlotChoiceName(SlotChoice which) {
  constexpr std::string_view kNames[] = {
      "gyro",
      "governor",
      "second aileron servo",
      "second elevator servo",
      "second rudder servo",
      "second engine",
      "second flap servo",
  };
  return kNames[static_cast<int>(which)];
}

// The checks run from cheap to structural: name, swash index 0..4, wing range, the type and wing
// rules, then the channel claims. Only the first refusal found is returned.
std::optional<std::string> Refusal(const ModelChoices& choices) {
  if (!choices.name.empty()) {
    const FieldInput input = ParseFieldInput(*SizedDescriptorAt(kNameOffset), choices.name);
    if (!input.value) return Capitalized(input.refusal);
  }
  if (choices.swash && (*choices.swash < 0 || *choices.swash > 4)) return "No such swash type";
  if (choices.wing && (*choices.wing < kNormalWing || *choices.wing > kDelta)) {
    return "No such wing type";
  }
  if (auto refusal = ShapeRefusal(choices)) return refusal;
  return ChannelRefusal(choices);
}

// Settled mirrors Refusal, but each rule resets the offending value instead of naming it, so its
// result passes Refusal.
ModelChoices Settled(ModelChoices c) {
  if (!c.name.empty() && !ParseFieldInput(*SizedDescriptorAt(kNameOffset), c.name).value) {
    c.name.clear();
  }
  if (c.swash && (*c.swash < 0 || *c.swash > 4)) c.swash.reset();
  if (c.wing && (*c.wing < kNormalWing || *c.wing > kDelta)) c.wing.reset();
  if (c.type == ModelType::Heli) {
    c.wing.reset();
    c.v_tail = false;
    c.flaps = Flaps::kNone;
    for (SlotChoice which : kClaimOrder) {
      if (IsMate(which)) SlotOf(c, which) = Slot::kNone;
    }
  } else {
    c.swash.reset();
    c.governor = Slot::kNone;
    const int wing = WingOf(c);
    if (wing == kDelta) c.v_tail = false;
    if (wing != kNormalWing) c.aileron_mate = Slot::kNone;
    if (wing == kDelta || c.v_tail) c.elevator_mate = Slot::kNone;
    if (c.v_tail) c.rudder_mate = Slot::kNone;
    if (wing == kFlaperon || c.flaps == Flaps::kNone) c.flaps_mate = Slot::kNone;
    // This runs after the flaps mate is cleared. A flaperon therefore ends with the flap system
    // and no flaps mate.
    if (wing == kFlaperon && c.flaps == Flaps::kNone) c.flaps = Flaps::kSystem;
  }
  ChannelClaims claims = InitialClaims(c);
  for (SlotChoice which : kClaimOrder) {
    Slot& slot = SlotOf(c, which);
    // Claim's result is truthy only on a conflict. Because of the short circuit, a gyro or
    // governor on Flap is dropped without ever claiming Flap.
    if ((!IsMate(which) && slot == Slot::kFlap) || claims.Claim(slot, SlotChoiceName(which))) {
      slot = Slot::kNone;
    }
  }
  return c;
}

// The trial is judged by the full Refusal. Any conflict already present elsewhere in the choices
// also makes every offer false.
bool Offered(const ModelChoices& choices, SlotChoice which, Slot slot) {
  ModelChoices trial = choices;
  SlotOf(trial, which) = slot;
  return !Refusal(trial);
}

bool OfferedVTail(const ModelChoices& choices) {
  ModelChoices trial = choices;
  trial.v_tail = true;
  return !Refusal(trial);
}

bool OfferedFlaps(const ModelChoices& choices, Flaps flaps) {
  ModelChoices trial = choices;
  trial.flaps = flaps;
  return !Refusal(trial);
}

ModelRecord BuildRecord(const ModelChoices& c) {
  const ModelType type = c.type;
  ModelRecord record;
  InitRecord(record, type);
  // A name the field input rejects is left out, so the record keeps its default name.
  if (!c.name.empty()) {
    const FieldInput input = ParseFieldInput(*SizedDescriptorAt(kNameOffset), c.name);
    if (input.value) SetValueAt(record, kNameOffset, *input.value);
  }
  SetControlField(record, type, "cbFunctionThrottleHoldEnable", c.throttle_hold ? 1 : 0);
  SetControlField(record, type, "cbModelInputFMTrim", c.fm_trims ? 1 : 0);
  SetControlField(record, type, "cbModelOutputGearChannel", OutputUse(c, Slot::kGear));
  SetControlField(record, type, "cbModelOutputAux2Channel", OutputUse(c, Slot::kAux2));
  // A Heli writes only its swash type. Its Flap output and every wing field keep the record's
  // defaults.
  if (type == ModelType::Heli) {
    SetControlField(record, type, "rgModelSwashType", c.swash.value_or(0));
  } else {
    const int wing = WingOf(c);
    SetControlField(record, type, "cbModelOutputFlapChannel", OutputUse(c, Slot::kFlap));
    SetControlField(record, type, "cbModelWingType", wing);
    SetControlField(record, type, "cbModelWingVTail", c.v_tail ? 1 : 0);
    SetControlField(record, type, "cbModelWingElevatorMate", MateCodeOf(c.elevator_mate));
    SetControlField(record, type, "cbModelWingAileronMate", MateCodeOf(c.aileron_mate));
    SetControlField(record, type, "cbModelWingRudderMate", MateCodeOf(c.rudder_mate));
    SetControlField(record, type, "cbModelWingTwin", MateCodeOf(c.twin));
    SetControlField(record, type, "cbModelWingFlapsMate", MateCodeOf(c.flaps_mate));
  }
  // The checksum is written last, so it covers every field set above.
  SetValueAt(record, kChecksumOffset,
             FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
  return record;
}

ModelChoices ChoicesOf(const ModelRecord& record) {
  const RecordControls controls(record);
  const ChannelModel channels(controls);
  const auto index = [&controls](std::string_view control) {
    return controls.Index(controls.Find(control));
  };
  // Only the type is set at first. Each later field is read from the record's controls.
  ModelChoices c{.type = channels.IsHeli() ? ModelType::Heli : ModelType::Aero};
  c.throttle_hold = channels.ThrottleHoldOn();
  c.fm_trims = controls.Checked(controls.Find("cbModelInputFMTrim"));
  for (Slot slot : kOptionalSlots) {
    if (!OutputSetUp(channels, slot)) continue;
    const int use = channels.OutputUse(ChannelOf(slot));
    // Of several channels with the gyro or the governor, the first in the order Gear, Aux2 is
    // kept. PlanRefusal catches the doubles through TwiceCarried. A Heli's Flap is skipped.
    if (use == kGyro && c.gyro == Slot::kNone) c.gyro = slot;
    if (use == kGovernor && c.governor == Slot::kNone) c.governor = slot;
  }
  if (c.type == ModelType::Heli) {
    c.swash = index("rgModelSwashType");
  } else {
    c.wing = channels.WingType();
    c.v_tail = controls.Checked(controls.Find("cbModelWingVTail"));
    // The flaps are read back from the flap output. Inhibit, Gyro and Governor mean none, System
    // means the flap system, and any other use means manual.
    switch (channels.OutputUse(kFlapChannel)) {
      case kInhibit:
      case kGyro:
      case kGovernor:
        c.flaps = Flaps::kNone;
        break;
      case kSystem:
        c.flaps = Flaps::kSystem;
        break;
      default:
        c.flaps = Flaps::kManual;
    }
  }
  // The mates as their combo boxes hold them, not derived: a flaperon's aileron mate is the
  // wing's, not a choice.
  c.elevator_mate = SlotOfMateCode(index("cbModelWingElevatorMate"));
  c.aileron_mate = SlotOfMateCode(index("cbModelWingAileronMate"));
  c.rudder_mate = SlotOfMateCode(index("cbModelWingRudderMate"));
  c.flaps_mate = SlotOfMateCode(index("cbModelWingFlapsMate"));
  c.twin = SlotOfMateCode(channels.TwinMate());
  return c;
}

// TwiceCarried runs first, because ChoicesOf keeps only one gyro and one governor and would hide a
// second one.
std::optional<std::string> PlanRefusal(const ModelRecord& record) {
  const RecordControls controls(record);
  const ChannelModel channels(controls);
  if (auto refusal = TwiceCarried(channels)) return refusal;
  ModelChoices choices = ChoicesOf(record);
  // The swash type is no part of the plan; a value out of its range is the load's to report.
  choices.swash.reset();
  if (auto refusal = Refusal(choices)) return refusal;
  // Refusal has judged the gyro, the governor and the flaps as claims; an output that is merely
  // active is no claim of the choices, yet the pages offer a channel as a mate only at Inhibit.
  for (SlotChoice which : kClaimOrder) {
    const Slot slot = SlotOf(choices, which);
    if (!IsMate(which) || slot == Slot::kNone) continue;
    // For example, the twin on Gear while Gear's output is Active gives "Gear is in use: set its
    // output to Inhibit to carry the second engine".
    if (channels.OutputUse(ChannelOf(slot)) != kInhibit) {
      return std::string(SlotName(slot)) + " is in use: set its output to Inhibit to carry the " +
             std::string(SlotChoiceName(which));
    }
  }
  return std::nullopt;
}

}  // namespace trimwell::rules
