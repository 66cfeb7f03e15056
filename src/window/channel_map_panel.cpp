// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/channel_map_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "binding/window_text_walk.h"

namespace trimwell {

ChannelMapPanel::ChannelMapPanel(QWidget* parent)
    : QDockWidget(QStringLiteral("Channel map"), parent) {
  setObjectName(QStringLiteral("dkChannelMap"));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  // One label per channel, named from 1, so channel 0 gets lblChannelMap1.
  for (int channel = 0; channel < rules::kChannelCount; ++channel) {
    auto* label = new QLabel(body);
    label->setObjectName(QStringLiteral("lblChannelMap%1").arg(channel + 1));
    MarkAsShowingData(*label);
    layout->addWidget(label);
    // The labels are owned by body through their Qt parent; lines_ only keeps pointers to them.
    lines_[channel] = label;
  }
  layout->addStretch();
  // Wide enough for the title and the longest line ("6 Flap: Right Aileron") at any font size.
  body->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("6 Flap: Right Aileron")) +
                        2 * layout->contentsMargins().left());
  setWidget(body);
}

void ChannelMapPanel::Show(const std::vector<std::string>& lines) {
  // Stops at the shorter of the two lists: extra lines are ignored, and labels with no line keep
  // their old text.
  for (std::size_t channel = 0; channel < lines_.size() && channel < lines.size(); ++channel) {
    const QString text = QString::fromStdString(lines[channel]);
    if (lines_[channel]->text() != text) lines_[channel]->setText(text);
  }
}

QString ChannelMapPanel::Line(int channel) const {
  // A channel outside 0 to kChannelCount minus 1 gives an empty string instead of indexing past
  // the array.
  return channel >= 0 && channel < rules::kChannelCount ? lines_[channel]->text() : QString();
}

}  // namespace trimwell
