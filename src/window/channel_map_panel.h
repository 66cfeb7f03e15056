// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_CHANNEL_MAP_PANEL_H_
#define TRIMWELL_WINDOW_CHANNEL_MAP_PANEL_H_

#include <QDockWidget>
#include <array>
#include <string>
#include <vector>

#include "pages/rules/channel_model.h"

class QLabel;

namespace trimwell {

// What the seven channels carry now, beside the pages: one line per channel, from the record the
// controls hold, so it follows every change and says what the saved file will carry.
class ChannelMapPanel : public QDockWidget {
  Q_OBJECT

 public:
  explicit ChannelMapPanel(QWidget* parent = nullptr);

  // Sets only the lines that differ, so an unchanged map costs no repaint.
  void Show(const std::vector<std::string>& lines);
  [[nodiscard]] QString Line(int channel) const;

 private:
  std::array<QLabel*, rules::kChannelCount> lines_{};
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_CHANNEL_MAP_PANEL_H_
