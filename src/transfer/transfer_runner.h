// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TRANSFER_TRANSFER_RUNNER_H_
#define TRIMWELL_TRANSFER_TRANSFER_RUNNER_H_

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <string>

#include "link/slot_transfer.h"
#include "link/tup02_tool.h"

class QThread;

namespace trimwell {

// Runs one transfer at a time on a thread of its own, so the thread of the windows never waits
// on the cable: repaints and the Cancel button stay live while a record crawls over at 38400
// baud. Each transfer makes its own tool, connects it, runs its work and disconnects. What the
// work reports arrives as signals on the runner's thread, in the order it happened, followed by
// the step the work handed back and then by ended(). Nothing on the runner's thread ever waits
// for the transfer thread, except the destructor.
class TransferRunner : public QObject, private link::SlotObserver {
  Q_OBJECT

 public:
  // Runs on the transfer thread with a connected tool; the observer passes its reports on. The
  // returned step runs on the runner's thread once the tool is closed.
  using Work =
      std::function<std::function<void()>(link::TUP02Tool& tool, link::SlotObserver& observer)>;

  explicit TransferRunner(QObject* parent = nullptr);
  // Cancels a running transfer and waits for it.
  ~TransferRunner() override;
  TransferRunner(const TransferRunner&) = delete;
  TransferRunner& operator=(const TransferRunner&) = delete;

  // Starts a transfer over the named port; false when one is still running.
  bool Start(const QString& port, Work work);
  [[nodiscard]] bool Running() const { return running_; }

  // Stops a read after the block in flight, a run over slots before its next slot.
  void RequestCancel() { cancel_requested_ = true; }
  [[nodiscard]] bool CancelRequested() const override { return cancel_requested_; }

 signals:
  void connectFailed(const QString& error);
  void informationRead(const QString& text);
  void slotStarted(int slot);
  void blocksDone(int slot, int done, int count);
  void slotSucceeded(int slot, const QString& name);
  void slotFailed(int slot, link::SlotStage stage, const QString& message);
  void ended();

 private:
  void InformationRead(const std::string& text) override;
  void SlotStarted(int slot) override;
  void BlocksDone(int slot, int done, int count) override;
  void SlotSucceeded(int slot, const std::string& name) override;
  void SlotFailed(int slot, link::SlotStage stage, const std::string& message) override;

  QThread* thread_;
  // Lives on the transfer thread; work is queued to it.
  QObject* worker_;
  bool running_ = false;
  std::atomic<bool> cancel_requested_{false};
};

}  // namespace trimwell

#endif  // TRIMWELL_TRANSFER_TRANSFER_RUNNER_H_
