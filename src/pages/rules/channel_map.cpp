// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/channel_map.h"

#include <algorithm>
#include <cctype>

#include "core/data_dictionary.h"

namespace trimwell::rules {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view OwnName(const ChannelModel& channels, int channel) {
  switch (channel) {
    case kGearChannel:
      return "Gear";
    case kFlapChannel:
      return channels.IsHeli() ? "Pitch" : "Flap";
    default:
      return "Aux2";
  }
}

// The mate code that names an optional channel: Gear 1, Flap 2, Aux2 3.
int MateCodeOf(int channel) { return channel - kGearChannel + kGearMate; }

}  // namespace

std::string ChannelMapLine(const ChannelModel& channels, int channel, const NameText& name_text) {
  const auto text = [&name_text](std::string_view english) {
    return name_text ? name_text(english) : std::string(english);
  };
  std::string line = std::to_string(channel + 1) + " ";
  const std::string_view caption = channels.ChannelCaption(channel);
  if (channel < kGearChannel) return line + text(caption);
  const std::string_view own = OwnName(channels, channel);
  line += text(own);
  // A Heli's flap channel is its pitch channel, whatever its output use says.
  if (channels.IsHeli() && channel == kFlapChannel) return line;
  if (!channels.ChannelInUse(channel)) return line + ": " + text("unused");
  // A mate's channel should be at Inhibit; a file can still hold an output in use there. The
  // channel then carries both, and the caption, which names only the pair, would be empty.
  const int own_row = channels.ChannelFunction(channel);
  if (channels.IsMateChannel(channel) && channels.OutputUse(channel) != kInhibit) {
    const int mate_row = channels.MateFunction(MateCodeOf(channel));
    if (mate_row != own_row) {
      return line + ": " + text(FunctionName(own_row)) + " + " + text(SecondOfPair(mate_row));
    }
  }
  if (caption.empty()) return line + ": " + text(FunctionName(own_row));
  if (caption != own) line += ": " + text(caption);
  return line;
}

std::vector<std::string> ChannelMap(const ChannelModel& channels, const NameText& name_text) {
  std::vector<std::string> lines;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    lines.push_back(ChannelMapLine(channels, channel, name_text));
  }
  return lines;
}

RecordControls::RecordControls(const ModelRecord& record)
    : record_(record), type_(ModelTypeOf(record)) {}

Control RecordControls::Find(std::string_view name) const {
  const auto dictionary = DataDictionary();
  int found = -1;
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& d = dictionary[i];
    if (d.IsHeader() || !SameName(d.control_name, name)) continue;
    if (d.AppliesTo(type_)) return Control(static_cast<int>(i));
    if (found < 0) found = static_cast<int>(i);
  }
  return Control(found);
}

double RecordControls::Value(Control control) const {
  if (!control.valid()) return 0;
  const FieldDescriptor& d = DataDictionary()[static_cast<std::size_t>(control.id())];
  const FieldValue value = GetFieldValue(record_, d.offset, d.size, d.value_type);
  return value.IsText() ? 0 : value.ToNumber();
}

std::vector<std::string> ChannelMap(const ModelRecord& record, const NameText& name_text) {
  const RecordControls controls(record);
  return ChannelMap(ChannelModel(controls), name_text);
}

}  // namespace trimwell::rules
