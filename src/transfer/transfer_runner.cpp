// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "transfer/transfer_runner.h"

#include <QThread>
#include <memory>
#include <utility>

#include "link/qt_serial_port.h"

namespace trimwell {

// The thread starts here and stays idle between transfers; worker_ is moved onto it, so lambdas
// queued to worker_ run there.
TransferRunner::TransferRunner(QObject* parent)
    : QObject(parent), thread_(new QThread), worker_(new QObject) {
  // SlotStage is registered so that slotFailed can carry it across threads in a queued signal.
  qRegisterMetaType<link::SlotStage>("link::SlotStage");
  thread_->setObjectName(QStringLiteral("transfer"));
  worker_->moveToThread(thread_);
  thread_->start();
}

TransferRunner::~TransferRunner() {
  // Cancelling first lets the queued work stop early, and quit takes effect only once that work
  // returns, so wait blocks until then.
  RequestCancel();
  thread_->quit();
  thread_->wait();
  delete worker_;
  delete thread_;
}

bool TransferRunner::Start(const QString& port, Work work) {
  if (running_) return false;
  running_ = true;
  // The flag is cleared before the work is queued, so a cancel left over from an earlier transfer
  // cannot stop this one.
  cancel_requested_ = false;
  // The tool and its port are made on the transfer thread: a serial port belongs to the thread
  // that created it.
  QMetaObject::invokeMethod(
      worker_,
      [this, port_name = port.toStdString(), work = std::move(work)] {
        std::function<void()> step;
        {
          // The tool lives only inside this block, so it is destroyed before the step is queued
          // back.
          link::TUP02Tool tool(std::make_unique<link::QtSerialPort>());
          if (tool.Connect(port_name)) {
            step = work(tool, *this);
          } else {
            emit connectFailed(QString::fromStdString(tool.LastError()));
          }
        }
        QMetaObject::invokeMethod(
            this,
            [this, step = std::move(step)] {
              // running_ is cleared before the step runs, so the step itself may call Start again.
              running_ = false;
              if (step) step();
              emit ended();
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
  return true;
}

void TransferRunner::InformationRead(const std::string& text) {
  emit informationRead(QString::fromStdString(text));
}

void TransferRunner::SlotStarted(int slot) { emit slotStarted(slot); }

void TransferRunner::BlocksDone(int slot, int done, int count) {
  emit blocksDone(slot, done, count);
}

void TransferRunner::SlotSucceeded(int slot, const std::string& name) {
  emit slotSucceeded(slot, QString::fromStdString(name));
}

void TransferRunner::SlotFailed(int slot, link::SlotStage stage, const std::string& message) {
  emit slotFailed(slot, stage, QString::fromStdString(message));
}

}  // namespace trimwell
