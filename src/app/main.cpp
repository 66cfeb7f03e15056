// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/display_check.h"
#include "binding/window_text_walk.h"
#include "editors/qt_editor_dialogs.h"
#include "settings/config_path.h"
#include "settings/devo7_config.h"
#include "settings/language_choice.h"
#include "window/catalogue_template.h"
#include "window/qt_user_dialogs.h"
#include "window/tfrm_devo7_model.h"

namespace {

// The switch that, followed by exactly one file name and nothing else, writes the translation
// catalogue template instead of opening the window; main tests for it only after QApplication
// exists.
constexpr char kTemplateSwitch[] = "--write-catalogue-template";

// Collects the program's catalogue entries from the config and from dialog objects built as the
// window builds them, then writes them as a PO template. QSaveFile replaces file_name only when
// commit succeeds, so a failed or short write leaves any existing file as it was. A failure
// reports the file and Qt's error text.
int WriteCatalogueTemplate(trimwell::TDevo7Config& config, const QString& file_name) {
  trimwell::QtUserDialogs dialogs;
  trimwell::QtEditorDialogs editor_dialogs;
  const std::string po =
      trimwell::PoTemplate(trimwell::ProgramCatalogueEntries(config, dialogs, editor_dialogs));
  QSaveFile file(file_name);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(po.data(), static_cast<qint64>(po.size())) != static_cast<qint64>(po.size()) ||
      !file.commit()) {
    qCritical("%s: %s", qPrintable(file_name), qPrintable(file.errorString()));
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

#if !defined(_WIN32) && !defined(__APPLE__)
// An unset variable reads as empty, so LacksDisplay treats unset and set-but-empty alike.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}
#endif

}  // namespace

int main(int argc, char* argv[]) {
  // Empty when the system passes no argv[0]; feeds the no-display message, the config path and the
  // executable path.
  const std::string argv0 = argc > 0 ? argv[0] : "";
#if !defined(_WIN32) && !defined(__APPLE__)
  // Said before Qt starts: without a display its platform plugin aborts with a core dump.
  {
    // Skips argv[0] when there is one; std::min keeps the start of the range valid when argc is 0.
    const std::vector<std::string> given(argv + std::min(argc, 1), argv + argc);
    std::string platform = trimwell::PlatformArgument(given);
    // The command line wins over QT_QPA_PLATFORM, the order DisplaySetting describes.
    if (platform.empty()) platform = Environment("QT_QPA_PLATFORM");
    const trimwell::DisplaySetting setting{platform, Environment("DISPLAY"),
                                           Environment("WAYLAND_DISPLAY")};
    if (trimwell::LacksDisplay(setting)) {
      std::fprintf(stderr, "%s\n", trimwell::NoDisplayMessage(setting, argv0).c_str());
      return EXIT_FAILURE;
    }
  }
#endif
  // The settings exist before any window and outlive it.
  trimwell::TDevo7Config config =
      trimwell::TDevo7Config::Open(trimwell::DefaultConfigFilePath(argv0));

  // QApplication takes argc and argv by reference and strips the options Qt handles itself, such
  // as -platform, before QApplication::arguments is read below.
  QApplication application(argc, argv);
  QIcon built_in;
  // One resource PNG per size; a desktop theme icon named trimwell is preferred when the theme has
  // one, and this set is the fallback.
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    built_in.addFile(QStringLiteral(":/icons/trimwell-%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("trimwell"), built_in));
  QStringList arguments = QApplication::arguments();
  // Drops the program name, so arguments hold only what the user typed.
  if (!arguments.isEmpty()) arguments.removeFirst();
  std::vector<std::string> plain_arguments;
  for (const QString& argument : arguments) plain_arguments.push_back(argument.toStdString());

  // Only the exact form "--write-catalogue-template FILE" takes this path; any other argument
  // count goes on to the language choice and the window.
  if (arguments.size() == 2 && arguments[0] == QLatin1String(kTemplateSwitch)) {
    return WriteCatalogueTemplate(config, arguments[1]);
  }

  // ChooseLanguage gets the saved setting, the arguments, and two functions it can call for LANG
  // and for the system locale's name.
  const std::string language = trimwell::ChooseLanguage(
      config.Language(), plain_arguments,
      [] {
        const char* lang = std::getenv("LANG");
        return std::string(lang != nullptr ? lang : "");
      },
      [] { return QLocale::system().name().toStdString(); });
  // Lives as long as main, and so as long as the event loop below.
  const trimwell::ProgramTranslation translation(trimwell::CurrentExecutablePath(argv0), language);

  QStringList window_arguments;
  // The language switches are used up here; the window gets only the remaining arguments.
  for (const std::string& argument : trimwell::WithoutLanguageSwitches(plain_arguments)) {
    window_arguments.append(QString::fromStdString(argument));
  }
  trimwell::QtUserDialogs dialogs;
  trimwell::QtEditorDialogs editor_dialogs;
  trimwell::TfrmDevo7Model window(config, dialogs, editor_dialogs, window_arguments, nullptr,
                                  trimwell::PageBuilding::kWhenShown);
  // The dialog objects exist before the window, so they get it as parent only now.
  dialogs.SetParent(&window);
  editor_dialogs.SetParent(&window);
  window.show();
  // Runs the event loop; its result becomes the exit status.
  return QApplication::exec();
}
