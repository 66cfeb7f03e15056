// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_CHANNEL_MAP_H_
#define TRIMWELL_PAGES_RULES_CHANNEL_MAP_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model_record.h"
#include "pages/rules/channel_model.h"
#include "pages/rules/control_access.h"

namespace trimwell::rules {

// What the seven channels carry, one line each, numbered from 1 as the transmitter numbers its
// outputs: "1 Elevator", "2 Left Elevator" for a delta, "5 Gear: Gyro", "6 Flap: Left Aileron",
// "7 Aux2: unused". The optional channels name themselves first, since what they carry changes.
// A channel a file puts to two uses names both: "5 Gear: Gyro + Left Rudder".
// Each name in a line ("Gear", "Left Aileron", "unused") passes through `name_text`, so a window
// can show the lines in the language of its run.
using NameText = std::function<std::string(std::string_view english)>;
[[nodiscard]] std::string ChannelMapLine(const ChannelModel& channels, int channel,
                                         const NameText& name_text = {});
[[nodiscard]] std::vector<std::string> ChannelMap(const ChannelModel& channels,
                                                  const NameText& name_text = {});

// The controls' state as a record would put it into them: each control the data dictionary
// names reads its field, the field of the record's model type where both types name it. No
// other control exists. Lets the channel model and the rules read a record without a window.
class RecordControls : public ControlState {
 public:
  explicit RecordControls(const ModelRecord& record);

  [[nodiscard]] Control Find(std::string_view name) const override;
  [[nodiscard]] double Value(Control control) const override;
  [[nodiscard]] double Minimum(Control) const override { return 0; }
  [[nodiscard]] int Tag(Control) const override { return 0; }
  [[nodiscard]] Control ActivePage(Control) const override { return {}; }

 private:
  const ModelRecord& record_;
  ModelType type_;
};

// The channel map of a record.
[[nodiscard]] std::vector<std::string> ChannelMap(const ModelRecord& record,
                                                  const NameText& name_text = {});

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_CHANNEL_MAP_H_
