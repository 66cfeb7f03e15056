// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The floor cli_bench holds the command line to: a Qt program that reads one file and says how
// many bytes it holds, with a QCoreApplication as a Qt command-line tool has.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
  const QCoreApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: bare_reader FILE\n");
    return 2;
  }
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) return 1;
  std::printf("%lld bytes\n", static_cast<long long>(file.readAll().size()));
  return 0;
}
